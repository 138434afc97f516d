// The windows under a real window manager (openbox): title bar functions, minimising,
// where new windows open. Run by scripts/with-window-manager on a 1280x1024 screen.
#include <xcb/xcb.h>

#include <qguiapplication_platform.h>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace velquora {
namespace {

// How long the window manager may take to answer, on a machine busy with other work.
constexpr int kAnswerMilliseconds = 30000;

// The X connection Qt uses, and what the window manager writes on client windows.
class WindowManagerTest : public AppFixture {
 protected:
  WindowManagerTest() { resizeFirstWindow = false; }

  void SetUp() override {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "the window manager tests need X11";
    connection_ = x11->connection();
    AppFixture::SetUp();
  }

  xcb_atom_t Atom(const char* name) const {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  // The names of an atom-list property of a window, empty when it has none.
  std::vector<std::string> AtomNames(const QWidget& window, const char* property) const {
    std::vector<std::string> names;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window.winId()), Atom(property),
                         XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (!reply) return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
      xcb_get_atom_name_reply_t* name =
          xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atoms[i]), nullptr);
      if (!name) continue;
      names.emplace_back(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
      std::free(name);
    }
    std::free(reply);
    return names;
  }

  // The window a WINDOW-typed property names, or none.
  xcb_window_t WindowNamed(const QWidget& window, xcb_atom_t property) const {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window.winId()), property,
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t)) {
      named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return named;
  }

  static bool Contains(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names) {
      if (n == name) return true;
    }
    return false;
  }

  // The window is mapped and all its ancestors are: the X server shows it.
  bool Viewable(const QWidget& window) const {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_,
        xcb_get_window_attributes(connection_, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
  }

  // A request to the window manager about a client window, as a task bar sends it.
  void SendToWindowManager(const QWidget& window, const char* type, std::uint32_t d0,
                           std::uint32_t d1 = 0) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = Atom(type);
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_send_event(connection_, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

  // The window manager has handled every request sent before this returns true: it
  // answers them in order, and this one leaves a mark on the main window.
  bool WindowManagerCaughtUp() const {
    constexpr std::uint32_t kAdd = 1;
    SendToWindowManager(*form, "_NET_WM_STATE", kAdd, Atom("_NET_WM_STATE_SKIP_PAGER"));
    return QTest::qWaitFor(
        [&] { return Contains(AtomNames(*form, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_PAGER"); },
        kAnswerMilliseconds);
  }

  // Managed: the window manager has decorated the window and said what it allows.
  bool Managed(const QWidget& window) const {
    return QTest::qWaitFor([&] { return !AtomNames(window, "_NET_WM_ALLOWED_ACTIONS").empty(); },
                           kAnswerMilliseconds);
  }

 private:
  xcb_connection_t* connection_ = nullptr;
};

TEST_F(WindowManagerTest, ControlsWindowCannotBeMinimisedOrMaximised) {
  ASSERT_TRUE(Managed(*tools));
  ASSERT_TRUE(Managed(*form));
  const std::vector<std::string> controls = AtomNames(*tools, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_TRUE(Contains(controls, "_NET_WM_ACTION_MOVE"));
  EXPECT_FALSE(Contains(controls, "_NET_WM_ACTION_MINIMIZE"));
  EXPECT_FALSE(Contains(controls, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
  EXPECT_FALSE(Contains(controls, "_NET_WM_ACTION_MAXIMIZE_VERT"));
  // The main window keeps its own.
  EXPECT_TRUE(Contains(AtomNames(*form, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_MINIMIZE"));
}

TEST_F(WindowManagerTest, ControlsComeBackWhenATessellationWindowIsActivated) {
  ASSERT_TRUE(Managed(*tools));
  ASSERT_TRUE(Viewable(*tools));
  const struct {
    const char* how;
    std::function<void()> lose;
  } ways[] = {{"the window manager asked to minimise them",
               [&] {
                 constexpr std::uint32_t kIconicState = 3;
                 SendToWindowManager(*tools, "WM_CHANGE_STATE", kIconicState);
                 ASSERT_TRUE(WindowManagerCaughtUp());
               }},
              {"hidden", [&] { tools->hide(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.lose();
    Settle();
    TessellationWindow* window = First();
    const QPoint centre(window->clientWidth() / 2, window->clientHeight() / 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
    EXPECT_TRUE(tools->isVisible());
    EXPECT_FALSE(tools->isMinimized());
  }
}

// The controls are a tool window of the frame: transient for it (the window manager
// keeps them above it and with it), not above every other program's windows.
TEST_F(WindowManagerTest, ControlsWindowIsTransientForTheFrameAndNotAboveAll) {
  ASSERT_TRUE(Managed(*tools));
  EXPECT_EQ(WindowNamed(*tools, XCB_ATOM_WM_TRANSIENT_FOR),
            static_cast<xcb_window_t>(form->winId()));
  EXPECT_FALSE(Contains(AtomNames(*tools, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(Contains(AtomNames(*tools, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_CLOSE"));
}

// Minimising the frame takes the controls off the screen with it; restoring it brings
// them back.
TEST_F(WindowManagerTest, ControlsGoAndComeBackWithTheMinimisedFrame) {
  ASSERT_TRUE(Managed(*tools));
  ASSERT_TRUE(Managed(*form));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
  constexpr std::uint32_t kIconicState = 3;
  SendToWindowManager(*form, "WM_CHANGE_STATE", kIconicState);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->isMinimized(); }, kAnswerMilliseconds));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Viewable(*tools); }, kAnswerMilliseconds));
  // As a task bar restores a window: data, the source (2, a user's direct action).
  constexpr std::uint32_t kUserSource = 2;
  SendToWindowManager(*form, "_NET_ACTIVE_WINDOW", kUserSource);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMinimized(); }, kAnswerMilliseconds));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
}

// A later start without files brings a minimised frame back up, with its controls.
TEST_F(WindowManagerTest, AStartWithoutFilesBringsTheMinimisedFrameBack) {
  ASSERT_TRUE(Managed(*form));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
  constexpr std::uint32_t kIconicState = 3;
  SendToWindowManager(*form, "WM_CHANGE_STATE", kIconicState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Viewable(*form); }, kAnswerMilliseconds));
  form->openHandedFiles({});
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Viewable(*form) && Viewable(*tools); }, kAnswerMilliseconds));
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Active() != nullptr; }, kAnswerMilliseconds));
}

// The controls' close button hides them and clears View > Show Controls; the menu item
// brings them back.
TEST_F(WindowManagerTest, TheControlsCloseButtonHidesThemAndTheViewMenuShowsThem) {
  ASSERT_TRUE(Managed(*tools));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
  constexpr std::uint32_t kUserSource = 2;
  SendToWindowManager(*tools, "_NET_CLOSE_WINDOW", 0, kUserSource);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Viewable(*tools); }, kAnswerMilliseconds));
  QAction* item = Action("actionShowControls");
  EXPECT_FALSE(item->isChecked());

  activateFrame();
  QMenuBar* bar = form->menuBar();
  QMenu* view = qobject_cast<QMenu*>(item->associatedObjects().front());
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(item).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(*tools); }, kAnswerMilliseconds));
  EXPECT_TRUE(item->isChecked());
}

// A controls window left partly below the screen comes back at the next start wholly on
// it, its decorations counted (the window manager's frame is more than the client area
// that Qt knows before the window is shown).
TEST_F(WindowManagerTest, ControlsLeftPartlyOffTheScreenComeBackOnIt) {
  ASSERT_TRUE(Managed(*tools));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tools->frameGeometry().height() > tools->height(); },
                              kAnswerMilliseconds));
  // Its top inside, its bottom a little past the screen's: where a user can leave it.
  const QPoint left(available.left() + 100, available.bottom() - tools->frameGeometry().height() +
                                                tools->frameGeometry().height() / 4);
  tools->move(left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tools->pos() == left; }, kAnswerMilliseconds));
  ASSERT_FALSE(available.contains(tools->frameGeometry()));

  Action("actionExit")->trigger();
  StartProgramAgain();
  ASSERT_TRUE(Managed(*tools));
  ASSERT_TRUE(WindowManagerCaughtUp());
  Settle();
  EXPECT_TRUE(available.contains(tools->frameGeometry()))
      << tools->frameGeometry().bottom() << " past " << available.bottom();
  EXPECT_EQ(tools->x(), left.x());
}

// The frame's close button (the window manager's close request) asks about a changed
// window first: Cancel keeps the frame on screen, Discard lets it close.
TEST_F(WindowManagerTest, TheFramesCloseButtonAsksAboutChangedWindows) {
  ASSERT_TRUE(Managed(*form));
  Click("gridCheck");
  ASSERT_TRUE(First()->isWindowModified());
  // Data: no time stamp, then the source, 2 for a task bar or a user's direct action.
  constexpr std::uint32_t kUserSource = 2;
  saveAnswer = SaveAnswer::Cancel;
  SendToWindowManager(*form, "_NET_CLOSE_WINDOW", 0, kUserSource);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !questions.empty(); }, kAnswerMilliseconds));
  EXPECT_EQ(questions, std::vector<QString>{"Save changes to Tessellation 1?"});
  ASSERT_TRUE(WindowManagerCaughtUp());
  Settle();
  EXPECT_TRUE(form->isVisible());

  saveAnswer = SaveAnswer::Discard;
  SendToWindowManager(*form, "_NET_CLOSE_WINDOW", 0, kUserSource);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, kAnswerMilliseconds));
  EXPECT_EQ(questions.size(), 2u);
}

// Six new windows open cascading from the top left, each one title bar lower and to
// the right, all inside the visible workspace: no scroll bar appears.
TEST_F(WindowManagerTest, NewWindowsCascadeInsideTheWorkspace) {
  for (int i = 0; i < 5; ++i) NewWindow();
  Settle();
  QMdiArea* area = form->mdiArea();
  const QRect workspace(QPoint(0, 0), area->viewport()->size());
  const QList<TessellationWindow*> windows = form->tessellationWindows();
  ASSERT_EQ(windows.size(), 6);
  EXPECT_EQ(windows[0]->frame()->pos(), QPoint(0, 0));
  for (int i = 0; i < windows.size(); ++i) {
    const QRect frame = windows[i]->frame()->geometry();
    EXPECT_TRUE(workspace.contains(frame)) << i;
    EXPECT_EQ(windows[i]->clientWidth(), windows[i]->clientHeight()) << i;
    if (i == 0) continue;
    const QPoint step = frame.topLeft() - windows[i - 1]->frame()->pos();
    // One step down and right, no more than the previous frame's title bar and top
    // border: the previous title stays visible, and the cascade stays compact.
    const int decoration = windows[i - 1]->mapTo(windows[i - 1]->frame(), QPoint(0, 0)).y();
    EXPECT_EQ(step.x(), step.y()) << i;
    EXPECT_GT(step.y(), 10) << i;
    EXPECT_LE(step.y(), decoration) << i;
  }
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace velquora
