// The main window: start of the first window, menu commands, status panels.
#include "app/MainForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QUrl>
#include <utility>

#include "app/Cascade.h"
#include "app/ChildForm.h"
#include "app/ExportCommand.h"
#include "app/FramePlacement.h"
#include "app/RecentFiles.h"
#include "app/ScreenCapture.h"
#include "app/StatusPanel.h"
#include "app/ToolWin.h"
#include "graphics/BitmapFile.h"
#include "platform/Clipboard.h"
#include "platform/ErrorDisplay.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Version.h"
#include "scene/SceneFile.h"
#include "ui_MainForm.h"

namespace velquora {
namespace {

// The frame starts at this fraction of the screen, a little in from its corner.
constexpr int kScreenNumerator = 3;
constexpr int kScreenDenominator = 4;
constexpr int kScreenInset = 24;

// The product line carries the version; the three lines after it follow.
const char* const kAboutDetails =
    "\n"
    "The Velquora developers, 2026\n"
    "Home: README.md at the top of the Velquora source repository";

// Both the open and the save dialog take this filter; ";;" parts its two entries.
const char* const kSceneFilter = "Velquora Tessellations (*.velquora);;All Files (*)";

// The local .velquora files among dropped URLs.
QStringList SceneFilesOf(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls()) {
    const QString path = url.toLocalFile();
    // toLocalFile gives an empty path for a URL that is not a file, so web links drop out here.
    // The suffix is what follows the last dot, compared with exact case: "a.b.velquora" passes,
    // "a.velquora.txt" does not.
    if (!path.isEmpty() && QFileInfo(path).suffix() == QLatin1String(kSceneFileSuffix)) {
      paths.append(path);
    }
  }
  return paths;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
  // Has to come first: the steps below reach the status bar, the menus and the MDI area through
  // ui_.
  ui_->setupUi(this);
  windowCount = 0;

  // Without a screen the size from the form stands. With 1920 x 1040 available the frame becomes
  // 1440 x 780, its corner 24 pixels in from the top left.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    resize(available.size() * kScreenNumerator / kScreenDenominator);
    move(available.topLeft() + QPoint(kScreenInset, kScreenInset));
  }
  // Where the last run left the frame, if it did.
  RestoreMainWindowPlacement(*this);

  // The status bar is the parent of both panels and deletes them; panels_ only points at them.
  panels_[0] = new StatusPanel(0, ui_->StatusBar1);
  panels_[0]->setFixedWidth(kFramesPanelWidth);
  panels_[1] = new StatusPanel(1, ui_->StatusBar1);
  panels_[1]->setDrawHandler([this](QPainter& canvas, const StatusPanel& panel, const QRect& rect) {
    StatusBar1DrawPanel(canvas, panel, rect);
  });
  ui_->StatusBar1->addWidget(panels_[0], 0);
  // Stretch 0 keeps the first panel at its fixed width, and stretch 1 gives the second what is
  // left of the bar.
  ui_->StatusBar1->addWidget(panels_[1], 1);

  connect(ui_->mnuNew, &QAction::triggered, this, &TForm1::mnuNewClick);
  connect(ui_->mnuOpenTessellation, &QAction::triggered, this, &TForm1::mnuOpenTessellationClick);
  connect(ui_->mnuSaveTessellation, &QAction::triggered, this, &TForm1::mnuSaveTessellationClick);
  connect(ui_->mnuRecentFiles, &QMenu::aboutToShow, this, &TForm1::FillRecentFilesMenu);
  // Filled once now, so that the submenu has entries before it is first opened.
  FillRecentFilesMenu();
  setAcceptDrops(true);
  connect(ui_->SaveasWindowsBitmap1, &QAction::triggered, this, &TForm1::SaveasWindowsBitmap1Click);
  connect(ui_->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  connect(ui_->mnuCopy, &QAction::triggered, this, &TForm1::mnuCopyClick);
  connect(ui_->mnuAbout, &QAction::triggered, this, &TForm1::mnuAboutClick);
  connect(ui_->mdiArea, &QMdiArea::subWindowActivated, this, &TForm1::SubWindowActivated);
  connect(ui_->mnuExportPicture, &QAction::triggered, this, &TForm1::mnuExportPictureClick);
  // Slots run in the order they were connected, so the child is bound by SubWindowActivated before
  // the commands are updated.
  connect(ui_->mdiArea, &QMdiArea::subWindowActivated, this, &TForm1::UpdateCommands);
  connect(ui_->mnuFile, &QMenu::aboutToShow, this, &TForm1::UpdateCommands);
  UpdateCommands();
}

TForm1::~TForm1() {
  // The MDI children are destroyed after this body; their departures must not
  // activate (and bind) one another any more.
  disconnect(ui_->mdiArea, nullptr, this, nullptr);
}

void TForm1::SetControls(TfrmTools* controls) {
  // Held in a QPointer, which turns null when the controls window is destroyed; that is why
  // SubWindowActivated tests it before use.
  controls_ = controls;
}

TfrmTools* TForm1::Controls() const {
  return controls_;
}

QMdiArea* TForm1::MdiArea() const {
  return ui_->mdiArea;
}

QList<TfrmChild*> TForm1::MdiChildren() const {
  QList<TfrmChild*> children;
  for (QMdiSubWindow* frame : ui_->mdiArea->subWindowList()) {
    if (auto* child = qobject_cast<TfrmChild*>(frame->widget())) children.append(child);
  }
  return children;
}

TfrmChild* TForm1::ActiveChild() const {
  // The current window, unlike the active one, stays set while another top-level window such as
  // the controls has the focus, so menu commands still find their target.
  QMdiSubWindow* frame = ui_->mdiArea->currentSubWindow();
  return frame ? qobject_cast<TfrmChild*>(frame->widget()) : nullptr;
}

void TForm1::ActivateChild(TfrmChild* child) {
  if (!child || !child->Frame()) return;
  ui_->mdiArea->setActiveSubWindow(child->Frame());
  // A frame that became active while its form was still being built was not
  // reported; it is now.
  SubWindowActivated(child->Frame());
}

void TForm1::PlaceNewChild(QMdiSubWindow* frame) {
  QStyleOptionTitleBar option;
  option.initFrom(frame);
  // The title bar height in the frame's own style is the cascade step.
  const int step = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
  const QRect placed =
      CascadeFrame(lastPlaced_, step, ui_->mdiArea->viewport()->size(), frame->size());
  frame->setGeometry(placed);
  // The corner as placed is kept, not where the user later drags the window, so the cascade does
  // not depend on moved or closed windows.
  lastPlaced_ = placed.topLeft();
}

void TForm1::SubWindowActivated(QMdiSubWindow* frame) {
  // Null arrives when the focus leaves the main window (for the controls window,
  // say).
  if (!frame) return;
  // Whatever the window system did to the controls, activating a tessellation
  // window brings them back.
  if (controls_) controls_->ShowAgain();
  // Coming back to the same child is no new activation.
  if (frame == activated_) return;
  auto* child = qobject_cast<TfrmChild*>(frame->widget());
  // Leaves activated_ unchanged for a child still being built; otherwise the later call from
  // ActivateChild would count as a repeat and FormActivate would not run.
  if (!child || !child->Constructed()) return;
  activated_ = frame;
  child->FormActivate();
}

QStatusBar* TForm1::StatusBar() const {
  return ui_->StatusBar1;
}

StatusPanel* TForm1::Panel(int index) const {
  // Any index but 0 and 1 gives null, so SetPanelText does nothing for it and PanelText returns an
  // empty string.
  return index == 0 || index == 1 ? panels_[index] : nullptr;
}

void TForm1::SetPanelText(int index, const QString& text) {
  if (StatusPanel* panel = Panel(index)) panel->setText(text);
}

QString TForm1::PanelText(int index) const {
  const StatusPanel* panel = Panel(index);
  return panel ? panel->text() : QString();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous shows are the window system's (restoring from an icon).
  if (!event->spontaneous()) FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the frame ends the program: the next run opens where this one was.
  SaveFramePlacement(*this, controls_);
  QMainWindow::closeEvent(event);
}

void TForm1::SetStartFiles(const QStringList& paths) {
  // Only stored here; FormShow opens them, so this must be called before the frame is first shown.
  startFiles_ = paths;
}

void TForm1::FormShow() {
  bool opened = false;
  // The exchange empties startFiles_, so a later show does not open the same files again.
  for (const QString& path : std::exchange(startFiles_, {})) {
    // The call stands left of || so that it runs for each path even after one has opened. If the
    // first file opens and the second fails, opened stays true.
    opened = OpenTessellationFile(path) != nullptr || opened;
  }
  if (!opened) mnuNewClick();
}

TfrmChild* TForm1::ShowNewChild(const QString& title, const Scene* scene) {
  auto* child = new TfrmChild(this, controls_);
  // The scene goes in before the frame is shown, and FormResize comes last, once the child is
  // visible and active.
  if (scene != nullptr) child->ApplyScene(*scene);
  child->setWindowTitle(title);
  child->Frame()->show();
  ActivateChild(child);
  child->FormResize();
  return child;
}

void TForm1::mnuNewClick() {
  // Raised before use, so the first caption is "Tessellation 1". Windows opened from files do not
  // count.
  ++windowCount;
  ShowNewChild(QStringLiteral("Tessellation %1").arg(windowCount));
}

TfrmChild* TForm1::OpenTessellationFile(const QString& path) {
  Scene scene;
  QString error;
  // Read before a window is made: a failure leaves no empty window behind and Recent Files
  // untouched.
  if (!LoadSceneFile(path, scene, &error)) {
    ShowStandardError(this, error);
    return nullptr;
  }
  // Only the last suffix is cut: "a.b.velquora" is captioned "a.b".
  TfrmChild* child = ShowNewChild(QFileInfo(path).completeBaseName(), &scene);
  StoreRecentFiles(WithRecentFile(LoadRecentFiles(), path));
  return child;
}

void TForm1::mnuOpenTessellationClick() {
  const std::optional<QString> path = AskOpenFileName(
      {this, QStringLiteral("Open Tessellation..."), QString::fromLatin1(kSceneFilter)});
  if (path) OpenTessellationFile(*path);
}

void TForm1::mnuSaveTessellationClick() {
  TfrmChild* child = ActiveChild();
  if (!child) return;
  SaveFileRequest request;
  request.owner = this;
  request.title = QStringLiteral("Save Tessellation As...");
  request.filter = QString::fromLatin1(kSceneFilter);
  request.defaultSuffix = QString::fromLatin1(kSceneFileSuffix);
  request.proposedName = child->windowTitle() + u'.' + QLatin1String(kSceneFileSuffix);
  const std::optional<QString> path = AskSaveFileName(request);
  if (!path) return;
  QString error;
  // After a failed write the caption and Recent Files stay as they were.
  if (!SaveSceneFile(*path, child->CurrentScene(), &error)) {
    ShowStandardError(this, error);
    return;
  }
  // The window is the file's now, as after opening it.
  child->setWindowTitle(QFileInfo(*path).completeBaseName());
  StoreRecentFiles(WithRecentFile(LoadRecentFiles(), *path));
}

void TForm1::FillRecentFilesMenu() {
  QMenu* menu = ui_->mnuRecentFiles;
  // Clearing deletes the old actions with their connections, so refilling does not pile up
  // entries.
  menu->clear();
  const QStringList files = LoadRecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // "&" makes the number the entry's access key. The path is inserted last, so a "%1" inside it
    // is left alone.
    QAction* item =
        menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    // The path is captured by value, as the list is gone by the time the entry is clicked.
    connect(item, &QAction::triggered, this, [this, path] { RecentFileClick(path); });
  }
  if (files.isEmpty()) menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void TForm1::RecentFileClick(const QString& path) {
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
  OpenTessellationFile(path);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // A drag not accepted here brings no drop event, so other files are refused while still over the
  // frame.
  if (SceneFilesOf(event->mimeData()).isEmpty()) return;
  event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QStringList paths = SceneFilesOf(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  // A file that cannot be read is reported and the rest are still opened.
  for (const QString& path : paths) OpenTessellationFile(path);
}

void TForm1::mnuCopyClick() {
  TfrmChild* child = ActiveChild();
  if (!child) return;
  CopyImageToClipboard(CaptureClientArea(*child));
}

void TForm1::SaveasWindowsBitmap1Click() {
  TfrmChild* child = ActiveChild();
  if (!child) return;
  // Taken before the dialog covers the window.
  const QImage picture = CaptureClientArea(*child);
  SaveFileRequest request;
  request.owner = this;
  request.title = QStringLiteral("Save Picture As...");
  request.filter = QStringLiteral("Bitmap Image Files (*.bmp);;All Files (*.*)");
  request.defaultSuffix = QStringLiteral("bmp");
  request.proposedName = child->windowTitle() + QStringLiteral(".bmp");
  const std::optional<QString> path = AskSaveFileName(request);
  if (!path) return;
  QString error;
  if (!WriteBitmapFile(picture, *path, &error)) ShowStandardError(this, error);
}

void TForm1::mnuExportPictureClick() {
  TfrmChild* child = ActiveChild();
  if (!child) return;
  ExportPicture(this, *child);
}

void TForm1::UpdateCommands() {
  // Copy and the bitmap command are not switched here; they check for an active child themselves.
  const bool window = ActiveChild() != nullptr;
  ui_->mnuExportPicture->setEnabled(window);
  ui_->mnuSaveTessellation->setEnabled(window);
}

void TForm1::Exit1Click() {
  // Goes through closeEvent, so the frame's placement is saved on this way out too.
  close();
}

void TForm1::mnuAboutClick() {
  // This line break and the one that starts kAboutDetails leave an empty line under the version.
  const QString text = QStringLiteral("Velquora %1\n").arg(QString::fromLatin1(kVersion)) +
                       QString::fromUtf8(kAboutDetails);
  ShowMessageBox({this, text, QStringLiteral("About..."), MessageIcon::Information});
}

void TForm1::StatusBar1DrawPanel(QPainter& canvas, const StatusPanel& panel, const QRect& rect) {
  if (panel.index() != 1) return;
  canvas.fillRect(rect, palette().brush(QPalette::Button));
  // The text starts 2 pixels in and 1 down, with the right and bottom edges unmoved: a 300 x 20
  // panel at (240, 0) gives 298 x 19 at (242, 1).
  canvas.drawText(QRect(rect.left() + 2, rect.top() + 1, rect.width() - 2, rect.height() - 1),
                  Qt::AlignLeft | Qt::AlignTop, panel.text());
}

}  // namespace velquora
