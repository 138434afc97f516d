// The Help menu's pages: the Mouse and Keys window and the text of About Velquora.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QMenuBar;
class QTextBrowser;

namespace velquora {

// One key of the page: where the command is (its menu path, "File > New") and its keys.
struct KeyEntry {
  QString command;
  QString keys;
};

// The commands of a menu bar that have shortcuts, in menu order, each with every one of
// its shortcuts in the platform's own spelling ("Ctrl+Shift+S"); then those of `others`
// (actions that sit in no menu) that have one.
QList<KeyEntry> KeyEntriesOf(const QMenuBar& menus, const QList<QAction*>& others = {});

// The page as rich text: the mouse in a tessellation window, the keys of `keys`, and the
// keys of the controls window.
QString MouseAndKeysPage(const QList<KeyEntry>& keys);

// "Mouse and Keys": a window of its own beside the frame that reads the frame's menus
// each time it is shown, so it lists the shortcuts they have then.
class MouseAndKeysWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MouseAndKeysWindow(QWidget* frame);

  // The page's text as the window shows it.
  QString pageText() const;
  // Reads the frame's menus again.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTextBrowser* page_;
};

// Shows the frame's Mouse and Keys window, made the first time, and brings it forward.
void ShowMouseAndKeys(QWidget& frame);

// About Velquora: the name and version, what the program is, its licence and home page.
QString AboutText();

}  // namespace velquora
