// TForm1: the MDI frame with its menu, status bar and numbered tessellation windows.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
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
  // Gives a new child's frame its place and size in the MDI area: cascading from the
  // top left, inside the visible workspace.
  void PlaceNewChild(QMdiSubWindow* frame);

  QStatusBar* StatusBar() const;
  StatusPanel* Panel(int index) const;
  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const;

  void FormShow();
  void mnuNewClick();
  void mnuCopyClick();
  void SaveasWindowsBitmap1Click();
  void mnuExportPictureClick();
  void Exit1Click();
  void mnuAboutClick();
  void StatusBar1DrawPanel(QPainter& canvas, const StatusPanel& panel, const QRect& rect);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SubWindowActivated(QMdiSubWindow* frame);
  // Commands that need a tessellation window are enabled only while one is active.
  void UpdateCommands();

  std::unique_ptr<Ui::TForm1> ui_;
  StatusPanel* panels_[2];
  QPointer<TfrmTools> controls_;
  QPointer<QMdiSubWindow> activated_;
  // Where the last new child was placed; the next one cascades from there.
  std::optional<QPoint> lastPlaced_;
};

}  // namespace velquora
