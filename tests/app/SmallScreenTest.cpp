// The frame on an 800 x 600 screen under a window manager (openbox): the whole frame,
// its status bar and the controls window on screen, also when a run left them larger.
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "AppFixture.h"

namespace velquora {
namespace {

// How long the window manager may take to decorate a window on a busy machine.
constexpr int kAnswerMilliseconds = 30000;

class SmallScreenTest : public AppFixture {
 protected:
  SmallScreenTest() { resizeFirstWindow = false; }

  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600))
        << "run on an 800 x 600 screen";
  }

  // Runs of the program: each one as main() starts it, ended through the menu.
  void Restart() {
    Action("actionExit")->trigger();
    StartProgramAgain();
    tools->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }

  // Once the window manager has framed a window, its frame is larger than its client.
  static bool Framed(const QWidget& window) {
    return QTest::qWaitFor([&] { return window.frameGeometry().height() > window.height(); },
                           kAnswerMilliseconds);
  }

  void ExpectAllOnScreen() {
    ASSERT_TRUE(Framed(*form));
    ASSERT_TRUE(Framed(*tools));
    Settle();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << "frame " << form->frameGeometry().bottom() << " below " << available.bottom();
    const QStatusBar* status = form->statusBar();
    EXPECT_TRUE(available.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    EXPECT_TRUE(available.contains(tools->frameGeometry()))
        << "controls " << tools->frameGeometry().bottom() << " below " << available.bottom();
  }
};

TEST_F(SmallScreenTest, AFirstRunShowsTheWholeFrameAndTheControls) {
  tools->show();
  ExpectAllOnScreen();
}

// As a run left them: the frame as large as the screen, the controls window dragged
// past the lower right corner.
TEST_F(SmallScreenTest, ARunThatLeftThemLargerOrOffScreenGetsThemBackOnIt) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  form->setGeometry(available);
  tools->show();
  tools->move(available.right() - 100, available.bottom() - 60);
  Settle();
  Restart();
  ExpectAllOnScreen();
}

}  // namespace
}  // namespace velquora
