// The main window: start of the first window, menu commands, status panels.
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWindowStateChangeEvent>
#include <utility>
#include <vector>

#include "app/AnimationExport.h"
#include "app/Application.h"
#include "app/Cascade.h"
#include "app/ControlsWindow.h"
#include "app/DroppedFiles.h"
#include "app/ExportCommand.h"
#include "app/FramePlacement.h"
#include "app/HelpWindow.h"
#include "app/PrintCommand.h"
#include "app/RecentFiles.h"
#include "app/SaveQuestion.h"
#include "app/ScreenCapture.h"
#include "app/StatusPanel.h"
#include "app/TessellationWindow.h"
#include "app/ViewMenu.h"
#include "app/WindowMenu.h"
#include "export/PictureFile.h"
#include "platform/FileRead.h"
#include "platform/dialogs/Clipboard.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "scene/SceneFile.h"
#include "ui_MainWindow.h"

namespace velquora {
namespace {

// The frame starts at this fraction of the screen, a little in from its corner.
constexpr int kScreenNumerator = 3;
constexpr int kScreenDenominator = 4;
constexpr int kScreenInset = 24;

// How long the status bar shows a warning about a file just opened, over its panels.
constexpr int kFileWarningMilliseconds = 15000;

const char* const kSceneFilter = "Velquora Tessellations (*.velquora);;All Files (*)";

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
  ui_->setupUi(this);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    resize(available.size() * kScreenNumerator / kScreenDenominator);
    move(available.topLeft() + QPoint(kScreenInset, kScreenInset));
  }
  // Where the last run left the frame, if it did.
  RestoreMainWindowPlacement(*this);

  panels_[0] = new StatusPanel(0, ui_->statusbar);
  panels_[0]->setFixedWidth(kFramesPanelWidth);
  panels_[1] = new StatusPanel(1, ui_->statusbar);
  panels_[1]->setDrawHandler([this](QPainter& canvas, const StatusPanel& panel, const QRect& rect) {
    drawStatusPanel(canvas, panel, rect);
  });
  ui_->statusbar->addWidget(panels_[0], 0);
  ui_->statusbar->addWidget(panels_[1], 1);

  connect(ui_->actionNew, &QAction::triggered, this, &MainWindow::newTessellation);
  connect(ui_->actionOpenTessellation, &QAction::triggered, this, &MainWindow::openTessellation);
  connect(ui_->actionSave, &QAction::triggered, this, &MainWindow::saveTessellation);
  connect(ui_->actionSaveTessellationAs, &QAction::triggered, this,
          &MainWindow::saveTessellationAs);
  connect(ui_->menuRecentFiles, &QMenu::aboutToShow, this, &MainWindow::fillRecentFilesMenu);
  fillRecentFilesMenu();
  setAcceptDrops(true);
  connect(ui_->actionSaveBitmap, &QAction::triggered, this, &MainWindow::saveBitmap);
  connect(ui_->actionExit, &QAction::triggered, this, &MainWindow::exitApplication);
  connect(ui_->actionCopy, &QAction::triggered, this, &MainWindow::copyPicture);
  connect(ui_->actionAbout, &QAction::triggered, this, &MainWindow::about);
  connect(ui_->actionMouseAndKeys, &QAction::triggered, this, [this] { ShowMouseAndKeys(*this); });
  connect(ui_->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
  connect(ui_->actionExportPicture, &QAction::triggered, this, [this] {
    if (TessellationWindow* child = activeChild()) ExportPicture(this, *child);
  });
  AddPrintActions(*this, *ui_->menuFile, ui_->separatorBeforeExit,
                  [this] { return activeChild(); });
  connect(ui_->actionExportAnimation, &QAction::triggered, this, [this] {
    if (TessellationWindow* child = activeChild()) ExportAnimation(this, *child);
  });
  connect(ui_->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateActions);
  connect(ui_->menuFile, &QMenu::aboutToShow, this, &MainWindow::updateActions);
  connect(ui_->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateTitle);
  ConnectViewSteps(
      *this, {ui_->actionResetView, ui_->actionZoomIn, ui_->actionZoomOut, ui_->actionResetZoom});
  // Edit > Undo and Redo name the step they undo or redo ("Undo Drag").
  undoGroup_ = new QUndoGroup(this);
  QAction* undo = undoGroup_->createUndoAction(this, QStringLiteral("&Undo"));
  undo->setObjectName(QStringLiteral("actionUndo"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = undoGroup_->createRedoAction(this, QStringLiteral("&Redo"));
  redo->setObjectName(QStringLiteral("actionRedo"));
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  ui_->menuEdit->insertActions(ui_->actionCopy, {undo, redo});
  ui_->menuEdit->insertSeparator(ui_->actionCopy);
  SetUpWindowMenu(*this, *ui_->menuWindow);
  updateActions();
  updateTitle();
}

MainWindow::~MainWindow() {
  // The MDI children are destroyed after this body; their departures must not
  // activate (and bind) one another any more.
  disconnect(ui_->mdiArea, nullptr, this, nullptr);
}

void MainWindow::setControls(ControlsWindow* controls) {
  if (controls_) disconnect(controls_, nullptr, this, nullptr);
  disconnect(ui_->actionShowControls, &QAction::triggered, nullptr, nullptr);
  controls_ = controls;
  ui_->actionShowControls->setEnabled(controls != nullptr);
  if (!controls) return;
  // The check is the user's wish, also while the controls are hidden with the frame.
  ui_->actionShowControls->setChecked(controls->isWanted());
  connect(ui_->actionShowControls, &QAction::triggered, controls, &ControlsWindow::setWanted);
  connect(controls, &ControlsWindow::wantedChanged, ui_->actionShowControls, &QAction::setChecked);
}

ControlsWindow* MainWindow::controls() const {
  return controls_;
}

QMdiArea* MainWindow::mdiArea() const {
  return ui_->mdiArea;
}

QList<TessellationWindow*> MainWindow::tessellationWindows() const {
  QList<TessellationWindow*> children;
  for (QMdiSubWindow* frame : ui_->mdiArea->subWindowList()) {
    if (auto* child = qobject_cast<TessellationWindow*>(frame->widget())) children.append(child);
  }
  return children;
}

TessellationWindow* MainWindow::activeChild() const {
  QMdiSubWindow* frame = ui_->mdiArea->currentSubWindow();
  return frame ? qobject_cast<TessellationWindow*>(frame->widget()) : nullptr;
}

void MainWindow::activateChild(TessellationWindow* child) {
  if (!child || !child->frame()) return;
  ui_->mdiArea->setActiveSubWindow(child->frame());
  // A frame that became active while its form was still being built was not
  // reported; it is now.
  onSubWindowActivated(child->frame());
}

void MainWindow::placeNewChild(QMdiSubWindow* frame) {
  QStyleOptionTitleBar option;
  option.initFrom(frame);
  const int step = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
  std::vector<QPoint> taken;
  for (const QMdiSubWindow* other : ui_->mdiArea->subWindowList()) {
    if (other != frame) taken.push_back(other->pos());
  }
  const QRect placed =
      CascadeFrame(lastPlaced_, step, ui_->mdiArea->viewport()->size(), frame->size(), taken);
  frame->setGeometry(placed);
  lastPlaced_ = placed.topLeft();
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* frame) {
  // Null arrives when the focus leaves the main window (for the controls window,
  // say).
  if (!frame) return;
  // Whatever the window system did to the controls, activating a tessellation
  // window brings them back.
  if (controls_) controls_->showAgain();
  auto* child = qobject_cast<TessellationWindow*>(frame->widget());
  if (child) undoGroup_->setActiveStack(child->undoStack());
  // Coming back to the same child is no new activation.
  if (frame == activated_) return;
  if (!child || !child->isConstructed()) return;
  activated_ = frame;
  child->bindControls();
  // The panels are the active window's; a window closed before this one cleared them.
  child->showPictureSize();
}

StatusPanel* MainWindow::panel(int index) const {
  return index == 0 || index == 1 ? panels_[index] : nullptr;
}

void MainWindow::setPanelText(int index, const QString& text) {
  if (StatusPanel* shown = panel(index)) shown->setText(text);
}

QString MainWindow::panelText(int index) const {
  const StatusPanel* shown = panel(index);
  return shown ? shown->text() : QString();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous shows are the window system's (restoring from an icon).
  if (!event->spontaneous()) openStartFiles();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !controls_) return;
  // The controls go with the frame to its icon and come back with it.
  if (isMinimized()) {
    controls_->hide();
  } else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) {
    controls_->showAgain();
    // The MDI area lost its active window with the frame's activation, and the window
    // manager need not give the focus back (a later start it did not see the user ask for):
    // the window last active is active again all the same, its controls bound.
    const QList<QMdiSubWindow*> frames =
        ui_->mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (!frames.isEmpty() && ui_->mdiArea->currentSubWindow() == nullptr) {
      ui_->mdiArea->setActiveSubWindow(frames.back());
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every modified window is asked about in turn, shown active; a Cancel keeps the
  // program running.
  for (TessellationWindow* child : tessellationWindows()) {
    if (!child->isWindowModified()) continue;
    activateChild(child);
    if (!maySaveChanges(*child)) {
      event->ignore();
      return;
    }
  }
  // Closing the frame ends the program: the next run opens where this one was.
  SaveFramePlacement(*this, controls_);
  QMainWindow::closeEvent(event);
}

void MainWindow::setStartFiles(const QStringList& paths) {
  startFiles_ = paths;
}

void MainWindow::openStartFiles() {
  bool opened = false;
  for (const QString& path : std::exchange(startFiles_, {})) {
    opened = openTessellationFile(path) != nullptr || opened;
  }
  if (!opened) newTessellation();
}

TessellationWindow* MainWindow::showNewChild(const QString& title, const Scene* scene) {
  auto* child = new TessellationWindow(this, controls_);
  if (scene != nullptr) child->setScene(*scene);
  undoGroup_->addStack(child->undoStack());
  connect(child->undoStack(), &QUndoStack::cleanChanged, this, &MainWindow::updateTitle);
  connect(child, &QWidget::windowTitleChanged, this, &MainWindow::updateTitle);
  // After the frame has put its own title in place.
  connect(child->frame(), &QMdiSubWindow::windowStateChanged, this, &MainWindow::updateTitle,
          Qt::QueuedConnection);
  child->setWindowTitle(title);
  TakeCloseShortcut(*child->frame());
  child->frame()->show();
  activateChild(child);
  child->fitPicture();
  return child;
}

void MainWindow::newTessellation() {
  ++windowCount_;
  showNewChild(QStringLiteral("Tessellation %1").arg(windowCount_));
}

TessellationWindow* MainWindow::openTessellationFile(const QString& path) {
  if (TessellationWindow* open = windowOfFile(path)) {
    activateChild(open);
    StoreRecentFiles(WithRecentFile(LoadRecentFiles(), path));
    return open;
  }
  Scene scene;
  QString error;
  QString warning;
  // Only regular files: a FIFO or a device would hand over whatever some other program
  // writes to it, or nothing.
  if (IsSpecialFile(path)) {
    ShowStandardError(this, QStringLiteral("%1: not a regular file, not a tessellation file")
                                .arg(QDir::toNativeSeparators(path)));
    return nullptr;
  }
  if (!LoadSceneFile(path, scene, &error, &warning)) {
    ShowStandardError(this, error);
    return nullptr;
  }
  TessellationWindow* child = showNewChild(QFileInfo(path).completeBaseName(), &scene);
  child->markSaved(path);
  // A file read all the same but not as written says so, without stopping anyone.
  if (!warning.isEmpty()) statusBar()->showMessage(warning, kFileWarningMilliseconds);
  StoreRecentFiles(WithRecentFile(LoadRecentFiles(), path));
  return child;
}

TessellationWindow* MainWindow::windowOfFile(const QString& path) const {
  // A file that is not there (any more) is nobody's.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty()) return nullptr;
  for (TessellationWindow* child : tessellationWindows()) {
    if (child->filePath().isEmpty()) continue;
    if (QFileInfo(child->filePath()).canonicalFilePath() == canonical) return child;
  }
  return nullptr;
}

void MainWindow::openHandedFiles(const QStringList& paths) {
  // Raised first, so that a file that cannot be read is reported over the frame.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  for (const QString& path : paths) openTessellationFile(path);
}

void MainWindow::openTessellation() {
  OpenFileRequest request{this, QStringLiteral("Open Tessellation..."),
                          QString::fromLatin1(kSceneFilter)};
  request.folderKey = QStringLiteral("open");
  const std::optional<QString> path = AskOpenFileName(request);
  if (path) openTessellationFile(*path);
}

void MainWindow::saveTessellation() {
  if (TessellationWindow* child = activeChild()) saveWindow(*child);
}

void MainWindow::saveTessellationAs() {
  if (TessellationWindow* child = activeChild()) saveWindowAs(*child);
}

bool MainWindow::saveWindow(TessellationWindow& child) {
  if (child.filePath().isEmpty()) return saveWindowAs(child);
  return writeWindow(child, child.filePath());
}

bool MainWindow::saveWindowAs(TessellationWindow& child) {
  SaveFileRequest request;
  request.owner = this;
  request.title = QStringLiteral("Save Tessellation As...");
  request.filter = QString::fromLatin1(kSceneFilter);
  request.defaultSuffix = QString::fromLatin1(kSceneFileSuffix);
  request.proposedName = child.windowTitle() + u'.' + QLatin1String(kSceneFileSuffix);
  request.folderKey = QStringLiteral("save");
  const std::optional<QString> path = AskSaveFileName(request);
  return path && writeWindow(child, *path);
}

bool MainWindow::writeWindow(TessellationWindow& child, const QString& path) {
  QString error;
  if (!SaveSceneFile(path, child.scene(), &error)) {
    ShowStandardError(this, error);
    return false;
  }
  // The window is the file's now, as after opening it.
  child.setWindowTitle(QFileInfo(path).completeBaseName());
  child.markSaved(path);
  StoreRecentFiles(WithRecentFile(LoadRecentFiles(), path));
  return true;
}

bool MainWindow::maySaveChanges(TessellationWindow& child) {
  if (!child.isWindowModified()) return true;
  switch (AskSaveChanges(this, child.windowTitle())) {
    case SaveAnswer::Save:
      return saveWindow(child);
    case SaveAnswer::Discard:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

void MainWindow::updateTitle() {
  const QString application = QString::fromLatin1(kApplicationTitle);
  const TessellationWindow* child = activeChild();
  if (!child) {
    setWindowTitle(application);
    setWindowModified(false);
    return;
  }
  // "[*]" is where Qt shows the modified mark. A maximised frame adds its window's
  // name to the title itself ("Velquora - [name]"), and must not find it there already.
  if (child->frame() && child->frame()->isMaximized()) {
    setWindowTitle(application + QStringLiteral("[*]"));
  } else {
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(child->windowTitle(), application));
  }
  setWindowModified(child->isWindowModified());
}

void MainWindow::fillRecentFilesMenu() {
  QMenu* menu = ui_->menuRecentFiles;
  menu->clear();
  const QStringList files = LoadRecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    QAction* item =
        menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
  if (files.isEmpty()) menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void MainWindow::openRecentFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QStringList files = LoadRecentFiles();
    files.removeAll(path);
    StoreRecentFiles(files);
    ShowMessageBox({this,
                    QStringLiteral("%1 is no longer there; it was taken off Recent Files.")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("Recent Files"), MessageIcon::Warning});
    return;
  }
  openTessellationFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (SceneFilesOf(event->mimeData()).isEmpty()) return;
  event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = SceneFilesOf(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  for (const QString& path : paths) openTessellationFile(path);
}

void MainWindow::copyPicture() {
  TessellationWindow* child = activeChild();
  if (!child) return;
  CopyImageToClipboard(CaptureClientArea(*child));
}

void MainWindow::saveBitmap() {
  TessellationWindow* child = activeChild();
  if (!child) return;
  SaveWindowBitmap(this, *child);
}

void MainWindow::updateActions() {
  const bool window = activeChild() != nullptr;
  ui_->actionExportPicture->setEnabled(window);
  ui_->actionExportAnimation->setEnabled(window);
  ui_->actionSave->setEnabled(window);
  ui_->actionSaveTessellationAs->setEnabled(window);
  for (QAction* step :
       {ui_->actionResetView, ui_->actionZoomIn, ui_->actionZoomOut, ui_->actionResetZoom}) {
    step->setEnabled(window);
  }
}

void MainWindow::exitApplication() {
  close();
}

void MainWindow::about() {
  ShowMessageBox({this, AboutText(), QStringLiteral("About Velquora"), MessageIcon::Information});
}

void MainWindow::drawStatusPanel(QPainter& canvas, const StatusPanel& panel, const QRect& rect) {
  if (panel.index() != 1) return;
  canvas.fillRect(rect, palette().brush(QPalette::Button));
  canvas.drawText(QRect(rect.left() + 2, rect.top() + 1, rect.width() - 2, rect.height() - 1),
                  Qt::AlignLeft | Qt::AlignTop, panel.text());
}

}  // namespace velquora
