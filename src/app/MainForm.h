// TForm1: the MDI frame with its menu, status bar and numbered tessellation windows.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QPainter;
class QStatusBar;

namespace Ui {
class TForm1;
}

namespace velquora {

struct Scene;
class StatusPanel;
class TfrmChild;
class TfrmTools;

inline constexpr int kFramesPanelWidth = 240;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Tessellation windows opened so far; numbers the captions and is never lowered.
  int windowCount = 0;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls window, set by the controls window itself when it is created.
  void SetControls(TfrmTools* controls);
  TfrmTools* Controls() const;

  QMdiArea* MdiArea() const;
  QList<TfrmChild*> MdiChildren() const;
  // The current tessellation window of the MDI area, or null.
  TfrmChild* ActiveChild() const;
  // Makes the child's frame the active one (which binds the controls to it).
  void ActivateChild(TfrmChild* child);
  // A new tessellation window of the title, showing `scene` when given, shown, active and
  // fitted to its size, as "New" and opening a file make it.
  TfrmChild* ShowNewChild(const QString& title, const Scene* scene = nullptr);
  // Gives a new child's frame its place and size in the MDI area: cascading from the
  // top left, inside the visible workspace.
  void PlaceNewChild(QMdiSubWindow* frame);

  QStatusBar* StatusBar() const;
  StatusPanel* Panel(int index) const;
  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const;

  // Files to open when the frame is first shown, in place of the first empty window.
  void SetStartFiles(const QStringList& paths);

  void FormShow();
  void mnuNewClick();
  void mnuOpenTessellationClick();
  void mnuSaveTessellationClick();
  // Opens a tessellation file into a new window, captioned with the file's base name,
  // and puts it first in Recent Files. A file that cannot be read is reported and
  // opens nothing; returns the new window or null.
  TfrmChild* OpenTessellationFile(const QString& path);
  void mnuCopyClick();
  void SaveasWindowsBitmap1Click();
  void mnuExportPictureClick();
  void Exit1Click();
  void mnuAboutClick();
  void StatusBar1DrawPanel(QPainter& canvas, const StatusPanel& panel, const QRect& rect);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // .velquora files dropped on the frame are opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SubWindowActivated(QMdiSubWindow* frame);
  // Commands that need a tessellation window are enabled only while one is active.
  void UpdateCommands();
  void FillRecentFilesMenu();
  void RecentFileClick(const QString& path);

  std::unique_ptr<Ui::TForm1> ui_;
  StatusPanel* panels_[2];
  QPointer<TfrmTools> controls_;
  QPointer<QMdiSubWindow> activated_;
  // Where the last new child was placed; the next one cascades from there.
  std::optional<QPoint> lastPlaced_;
  QStringList startFiles_;
};

}  // namespace velquora
