// MainWindow: the MDI frame with its menu, status bar and numbered tessellation windows.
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
class QUndoGroup;

namespace Ui {
class MainWindow;
}

namespace velquora {

struct Scene;
class StatusPanel;
class TessellationWindow;
class ControlsWindow;

inline constexpr int kFramesPanelWidth = 240;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The controls window, set by the controls window itself when it is created.
  void setControls(ControlsWindow* controls);
  ControlsWindow* controls() const;
  // Tessellation windows opened by "New" so far; numbers their captions and is never
  // lowered.
  int windowCount() const { return windowCount_; }

  QMdiArea* mdiArea() const;
  QList<TessellationWindow*> tessellationWindows() const;
  // The current tessellation window of the MDI area, or null.
  TessellationWindow* activeChild() const;
  // Makes the child's frame the active one (which binds the controls to it).
  void activateChild(TessellationWindow* child);
  // A new tessellation window of the title, showing `scene` when given, shown, active and
  // fitted to its size, as "New" and opening a file make it.
  TessellationWindow* showNewChild(const QString& title, const Scene* scene = nullptr);
  // Gives a new child's frame its place and size in the MDI area: cascading from the
  // top left, inside the visible workspace.
  void placeNewChild(QMdiSubWindow* frame);

  StatusPanel* panel(int index) const;
  void setPanelText(int index, const QString& text);
  QString panelText(int index) const;

  // Files to open when the frame is first shown, in place of the first empty window.
  void setStartFiles(const QStringList& paths);

  void openStartFiles();
  void newTessellation();
  void openTessellation();
  // Save writes the active window's file, Save As asks for one first (Save too, for a
  // window that has none).
  void saveTessellation();
  void saveTessellationAs();
  // Whether the window's scene was written; a cancelled dialog or a failure (reported)
  // writes nothing and returns false.
  bool saveWindow(TessellationWindow& child);
  bool saveWindowAs(TessellationWindow& child);
  // Before a modified window's changes are lost: asks whether to save them, and saves
  // them when told. False when the user cancels (or the save is cancelled or fails):
  // the window must then stay. An unmodified window is no question.
  bool maySaveChanges(TessellationWindow& child);
  // Opens a tessellation file into a new window, captioned with the file's base name,
  // and puts it first in Recent Files; a file already open in a window (the same
  // canonical path) activates that window instead. A file that cannot be read is
  // reported and opens nothing; returns the file's window or null.
  TessellationWindow* openTessellationFile(const QString& path);
  // Files a later start of the program handed over: the frame comes up (from its icon
  // too) and each file opens as through openTessellationFile; none only raises it.
  void openHandedFiles(const QStringList& paths);
  void copyPicture();
  void saveBitmap();
  void exitApplication();
  void about();
  void drawStatusPanel(QPainter& canvas, const StatusPanel& panel, const QRect& rect);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // .velquora files dropped on the frame are opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void onSubWindowActivated(QMdiSubWindow* frame);
  // Commands that need a tessellation window are enabled only while one is active.
  void updateActions();
  void fillRecentFilesMenu();
  void openRecentFile(const QString& path);
  bool writeWindow(TessellationWindow& child, const QString& path);
  // The window whose file is `path`, or null.
  TessellationWindow* windowOfFile(const QString& path) const;
  // The frame's title names the active window, with its modified mark.
  void updateTitle();

  std::unique_ptr<Ui::MainWindow> ui_;
  int windowCount_ = 0;
  StatusPanel* panels_[2];
  QPointer<ControlsWindow> controls_;
  QPointer<QMdiSubWindow> activated_;
  // Where the last new child was placed; the next one cascades from there.
  std::optional<QPoint> lastPlaced_;
  QStringList startFiles_;
  // One undo stack per tessellation window; the active one is the active window's.
  QUndoGroup* undoGroup_ = nullptr;
};

}  // namespace velquora
