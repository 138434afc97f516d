// A running main window with its controls window, answered dialogs and a test clock.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/ColorSwatch.h"
#include "app/ControlsWindow.h"
#include "app/MainWindow.h"
#include "app/RadioGroup.h"
#include "app/RecentFiles.h"
#include "app/SaveQuestion.h"
#include "app/TessellationWindow.h"
#include "app/UpDown.h"
#include "platform/TickCount.h"
#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"

namespace velquora {

// Start-up as the program does it: the main window, then the controls window, then the
// main window shown, which opens "Tessellation 1". Recent Files starts empty (in the
// test folder of the settings, tests/app/main.cpp). Message boxes are recorded instead
// of shown, save-changes questions recorded and answered with `saveAnswer` (Discard
// unless a test says otherwise), the clock is the test's, and the first window gets a client area
// whose pixel centre is the disk centre.
// What the screen shows of a widget, read back from the display.
inline QImage ScreenOf(const QWidget& widget) {
  const QPoint at = widget.mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB888);
}

class AppFixture : public ::testing::Test {
 protected:
  static constexpr int kClientSide = 401;

  void SetUp() override {
    StoreRecentFiles({});
    previousMessages_ = SetMessageHook([this](const MessageRequest& r) { messages.push_back(r); });
    previousTicks_ = SetTickSource([this] { return ticks; });
    SetSaveQuestionHook([this](const QString& text) {
      questions.push_back(text);
      return saveAnswer;
    });
    // Every test starts as a first run: nothing remembered from an earlier one.
    QSettings().clear();
    form = std::make_unique<MainWindow>();
    tools = std::make_unique<ControlsWindow>(form.get());
    form->setStartFiles(startFiles);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_NE(First(), nullptr);
    if (resizeFirstWindow) First()->setClientSize(kClientSide, kClientSide);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(First()));
    Settle();
  }

  // Runs the paints that resizes and shows queued, so the screen shows the pictures.
  static void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  void TearDown() override {
    tools.reset();
    form.reset();
    SetMessageHook(std::move(previousMessages_));
    SetTickSource(std::move(previousTicks_));
    SetSaveFileHook({});
    SetOpenFileHook({});
    StoreRecentFiles({});
    SetColorHook({});
    SetSaveQuestionHook({});
  }

  TessellationWindow* First() const {
    const QList<TessellationWindow*> children = form->tessellationWindows();
    return children.isEmpty() ? nullptr : children.front();
  }
  TessellationWindow* Active() const { return form->activeChild(); }

  // A control of the controls window, by its name.
  template <class T>
  T* Control(const char* name) const {
    T* control = tools->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // Replaces a box's whole text by typing, one key at a time.
  void TypeInto(const char* box, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(box);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }

  QAction* Action(const char* name) const {
    QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // Clicks an item of the File menu, the menu opened by a click on its title, as the user
  // does.
  void ClickFileMenuItem(const char* action) {
    QMenuBar* bar = form->menuBar();
    QAction* file = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Action(action)).center());
  }

  // The program's windows made again as main() makes them, the settings kept: a second run.
  void StartProgramAgain() {
    tools.reset();
    form.reset();
    form = std::make_unique<MainWindow>();
    tools = std::make_unique<ControlsWindow>(form.get());
    form->show();
  }

  // Makes the main window the active one, so that its shortcuts and menu keys work.
  void activateFrame() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  TessellationWindow* NewWindow() {
    Action("actionNew")->trigger();
    return Active();
  }

  // Closes a window through its frame, as its close button does, and waits until the
  // frame is gone.
  void CloseWindow(TessellationWindow* window) {
    QPointer<QMdiSubWindow> frame = window->frame();
    frame->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));
  }

  // Moves a drop-down's selection with the arrow keys, one item at a time, as the user
  // does (every step is a user selection).
  void SelectByKeys(const char* combo, int index) {
    QComboBox* box = Control<QComboBox>(combo);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }

  // Clicks the tab of a page of the controls window.
  void ShowPage(int page) {
    QTabWidget* pages = Control<QTabWidget>("tabs");
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    EXPECT_EQ(pages->currentIndex(), page);
  }

  void Click(const char* control) {
    QWidget* widget = Control<QWidget>(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

  // Runs `act` on the first visible modal dialog of type T, as soon as there is one.
  template <class T>
  void WhenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer(form.get());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      act(dialog);
    });
    timer->start();
  }

  // The client pixel (rounded) of a disk point in a window's client area.
  static QPoint PixelOf(const TessellationWindow& window, double x, double y) {
    const double w = window.clientWidth() - 1;
    const double h = window.clientHeight() - 1;
    return QPoint(static_cast<int>(std::lround((x + 1.0) * 0.5 * w)),
                  static_cast<int>(std::lround((1.0 - (y + 1.0) * 0.5) * h)));
  }

  // Off, the first window keeps the size the program gives it.
  bool resizeFirstWindow = true;
  // The files the program is started with (velquora FILE...).
  QStringList startFiles;
  std::unique_ptr<MainWindow> form;
  std::unique_ptr<ControlsWindow> tools;
  std::vector<MessageRequest> messages;
  std::vector<QString> questions;
  SaveAnswer saveAnswer = SaveAnswer::Discard;
  std::uint32_t ticks = 0;

 private:
  MessageHook previousMessages_;
  TickSource previousTicks_;
};

}  // namespace velquora
