// The Mouse and Keys page, built from the mouse handling in Navigation.h and the menus' own
// shortcuts, and the About text.
#include "app/HelpWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Application.h"
#include "app/Navigation.h"
#include "platform/Version.h"

namespace velquora {
namespace {

// The window's first size, in pixels.
constexpr int kPageWidth = 520;
constexpr int kPageHeight = 560;

// A menu item's text as the user reads it: no mnemonic marks, no trailing dots.
QString PlainText(const QString& text) {
  QString plain = text;
  // Removes each & that no other & follows, so "&File" becomes "File" and "A && B" is already "A &
  // B" after this step.
  plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  // Needed where a literal & stands before a mnemonic: "&&&Open" is "&&Open" after the removal
  // above, and "&Open" here.
  plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
  while (plain.endsWith(u'.')) plain.chop(1);
  return plain;
}

// Gives an empty string for an action without shortcuts, so both callers test for that first and
// no row has an empty key cell.
QString KeysOf(const QAction& action) {
  QStringList keys;
  for (const QKeySequence& key : action.shortcuts())
    keys.append(key.toString(QKeySequence::NativeText));
  return keys.join(QStringLiteral(", "));
}

// Walks the menu depth first and appends to the caller's list, which keeps menu order. The path
// grows with each submenu: "&Picture..." in "&Export" under "File" is listed as "File > Export >
// Picture". An action that opens a submenu gets no entry itself, only the items below it do.
void AddEntriesOf(const QMenu& menu, const QString& path, QList<KeyEntry>& entries) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const QString where = path + QStringLiteral(" > ") + PlainText(action->text());
    if (action->menu()) {
      AddEntriesOf(*action->menu(), where, entries);
    } else if (!action->shortcuts().isEmpty()) {
      entries.append({where, KeysOf(*action)});
    }
  }
}

// Takes a QWidget because a menu bar and a menu both hold their actions as widgets. Unlike
// AddEntriesOf it gathers everything, with or without a shortcut, including the actions that open
// submenus, so that refresh() can tell what the menu bar already covers.
void CollectActions(const QWidget& menu, QSet<const QAction*>& found) {
  for (QAction* action : menu.actions()) {
    found.insert(action);
    if (action->menu()) CollectActions(*action->menu(), found);
  }
}

// Both texts are escaped because they are plain text going into HTML: the " > " of a menu path or
// an & in a name would otherwise be read as markup. Passing both to one arg() call fills the
// places in a single pass, so a "%2" inside the first text stays as it is.
QString Row(const QString& what, const QString& does) {
  return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
      .arg(what.toHtmlEscaped(), does.toHtmlEscaped());
}

// The mouse in a tessellation window, as TessellationWindow's drag handlers and
// Navigation.h do it.
QString MouseRows() {
  // The arg() call further down belongs to the middle button's text alone; it puts in
  // kRotationPerPixel, so the page follows a change of that constant. The rest is fixed wording.
  return Row(QStringLiteral("Left button drag"),
             QStringLiteral("Moves the plane: the point under the pointer stays under it (up "
                            "to the edge of the disk). The status bar shows the frames drawn "
                            "per second.")) +
         Row(QStringLiteral("Left button drag in Draw mode"),
             QStringLiteral("Draws a stroke instead (Draw on the Faces page of the controls, "
                            "or Draw Motif's key): it appears at once in every copy of the "
                            "fundamental triangle, as it was drawn.")) +
         Row(QStringLiteral("Middle button drag"),
             QStringLiteral("Turns the picture about the centre of the disk, %1 radian for "
                            "every pixel the pointer moves sideways: to the right turns it "
                            "anticlockwise. Moving up or down turns nothing.")
                 .arg(kRotationPerPixel)) +
         Row(QStringLiteral("Right button click or drag"),
             QStringLiteral("Puts the Wythoff point under the pointer; the Truncation list "
                            "then shows no row.")) +
         Row(QStringLiteral("Releasing a button"), QStringLiteral("Ends every drag.")) +
         Row(QStringLiteral("Shift, Ctrl, Alt"),
             QStringLiteral("Change nothing about what the buttons do.")) +
         Row(QStringLiteral("Each drag or click"),
             QStringLiteral("Is one step that Edit > Undo takes back."));
}

// Fixed text, not read from the controls as the menu keys are: a change to how the controls take
// keys has to be written here too.
QString ControlsRows() {
  return Row(QStringLiteral("Tab, Shift+Tab"),
             QStringLiteral("Move to the next or the previous control.")) +
         Row(QStringLiteral("Space, Enter"),
             QStringLiteral("On a colour swatch: open the colour dialog. On a check box or a "
                            "button (Space): switch or press it.")) +
         Row(QStringLiteral("Up, Down"),
             QStringLiteral("In a number box with arrows: step the number."));
}

}  // namespace

// Menu bar entries come first and carry their path; those of `others` carry only the action's own
// text, having no menu path to show.
QList<KeyEntry> KeyEntriesOf(const QMenuBar& menus, const QList<QAction*>& others) {
  QList<KeyEntry> entries;
  for (QAction* top : menus.actions()) {
    if (top->menu()) AddEntriesOf(*top->menu(), PlainText(top->text()), entries);
  }
  for (QAction* action : others) {
    if (action->shortcuts().isEmpty()) continue;
    // Every window has its own Close in its own menu: one row for them all.
    const KeyEntry entry{PlainText(action->text()), KeysOf(*action)};
    // Two actions count as the same only when both text and keys match: a second "Close" with
    // other keys still gets its own row.
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const KeyEntry& e) {
      return e.command == entry.command && e.keys == entry.keys;
    });
    if (!listed) entries.append(entry);
  }
  return entries;
}

// arg() returns a new string and leaves the table template alone, so one template serves all three
// sections. The keys go in the first column and the command in the second. An empty list leaves
// the Keys heading over an empty table.
QString MouseAndKeysPage(const QList<KeyEntry>& keys) {
  QString keyRows;
  for (const KeyEntry& entry : keys) keyRows += Row(entry.keys, entry.command);
  const QString table = QStringLiteral("<table cellspacing=\"4\">%1</table>");
  return QStringLiteral("<h3>The mouse in a tessellation window</h3>") + table.arg(MouseRows()) +
         QStringLiteral("<h3>Keys</h3>") + table.arg(keyRows) +
         QStringLiteral("<h3>Keys in the controls window</h3>") + table.arg(ControlsRows());
}

// The frame is the parent, so it owns this window and refresh() finds the menus through it, while
// Qt::Window keeps it a top-level window. The page stays empty until the first show.
MouseAndKeysWindow::MouseAndKeysWindow(QWidget* frame)
    : QWidget(frame, Qt::Window), page_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("mouseAndKeysWindow"));
  setWindowTitle(QStringLiteral("Mouse and Keys — %1").arg(QLatin1String(kApplicationTitle)));
  // The frame's closing must not wait for this window.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page_);
  resize(kPageWidth, kPageHeight);
}

QString MouseAndKeysWindow::pageText() const {
  return page_->toPlainText();
}

void MouseAndKeysWindow::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void MouseAndKeysWindow::refresh() {
  QList<KeyEntry> keys;
  // Without a parent or a menu bar the key list stays empty, and the page still shows the mouse
  // and controls sections.
  if (const auto* menus = parentWidget() ? parentWidget()->findChild<QMenuBar*>() : nullptr) {
    // Actions outside the menu bar whose keys work all the same: a window's own menu
    // (Close, Ctrl+W), actions put on the frame itself.
    QSet<const QAction*> inMenuBar;
    CollectActions(*menus, inMenuBar);
    QList<QAction*> others;
    for (QAction* action : parentWidget()->findChildren<QAction*>()) {
      // An action added to no widget or menu cannot be triggered by its shortcut, so listing its
      // keys would mislead. Those found in the menu bar are left out because KeyEntriesOf() lists
      // them with their path.
      if (!inMenuBar.contains(action) && !action->associatedObjects().isEmpty())
        others.append(action);
    }
    keys = KeyEntriesOf(*menus, others);
  }
  page_->setHtml(MouseAndKeysPage(keys));
}

void ShowMouseAndKeys(QWidget& frame) {
  auto* window = frame.findChild<MouseAndKeysWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!window) window = new MouseAndKeysWindow(&frame);
  // show() on a window already visible sends no show event, so the page is refreshed here; a
  // hidden one is refreshed by showEvent().
  if (window->isVisible()) window->refresh();
  window->show();
  window->raise();
  window->activateWindow();
}

// The description is decoded as UTF-8 and the other constants as Latin-1, so only the description
// may hold characters beyond Latin-1. The template adds the full stop after it.
QString AboutText() {
  return QStringLiteral(
             "%1 %2\n\n%3.\n\n"
             "The Velquora developers, 2026. All rights reserved: the program "
             "carries no licence yet.\n"
             "Home: %4")
      .arg(QLatin1String(kApplicationTitle), QLatin1String(kVersion),
           QString::fromUtf8(kDescription), QLatin1String(kHomePage));
}

}  // namespace velquora
