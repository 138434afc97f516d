// The built program run as a user runs it: a window on OpenGL, the frame closed, a clean exit;
// a second start that hands its file to the first.
//
// In the sanitizer tree this is the run whose leak check must pass: the OpenGL driver is
// loaded, used and unloaded again before LeakSanitizer looks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// How often the program's state is looked at while it starts, and for how long at most: a
// wait, not a measurement (the program's own speed is not what is checked).
constexpr int kPollMilliseconds = 50;
constexpr int kMostPolls = 1200;  // a minute, for a slow sanitizer build on a busy machine

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A 32-bit property's first value, or its text.
QByteArray Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(x, 0, window, property, type, 0, 256);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(x, cookie, nullptr), &std::free);
  if (!reply) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

// The top-level window of process `pid` whose title ends in `title` (the frame's title is
// "NAME — Velquora" with a window open).
std::optional<xcb_window_t> FindWindow(xcb_connection_t* x, qint64 pid, const QByteArray& title) {
  const xcb_atom_t pidAtom = Atom(x, "_NET_WM_PID");
  // In UTF-8; WM_NAME holds a title that is not Latin-1 as compound text.
  const xcb_atom_t nameAtom = Atom(x, "_NET_WM_NAME");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr), &std::free);
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) {
    const QByteArray pidValue = Property(x, children[k], pidAtom, XCB_ATOM_CARDINAL);
    if (pidValue.size() != 4) continue;
    std::uint32_t owner = 0;
    std::memcpy(&owner, pidValue.constData(), 4);
    if (owner == pid &&
        Property(x, children[k], nameAtom, XCB_GET_PROPERTY_TYPE_ANY).endsWith(title)) {
      return children[k];
    }
  }
  return std::nullopt;
}

// What the window manager sends when the user closes a window.
void SendClose(xcb_connection_t* x, xcb_window_t window) {
  xcb_client_message_event_t close{};
  close.response_type = XCB_CLIENT_MESSAGE;
  close.format = 32;
  close.window = window;
  close.type = Atom(x, "WM_PROTOCOLS");
  close.data.data32[0] = Atom(x, "WM_DELETE_WINDOW");
  close.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
  xcb_flush(x);
}

// Whether the process has Mesa's OpenGL driver loaded, as its memory map shows.
bool HasOpenGLDriver(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = maps.readAll();
  return text.contains("_dri.so") || text.contains("libgallium");
}

// A user's run of the program, apart from every other test's: its own settings and its own
// socket for later starts.
QProcessEnvironment ProgramEnvironment(const QTemporaryDir& dir) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("VELQUORA_INSTANCE_SOCKET"),
                     dir.filePath(QStringLiteral("instance")));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  return environment;
}

// Waits (bounded) until `ready` holds while the program runs.
bool WaitWhileRunning(const QProcess& program, const std::function<bool()>& ready) {
  for (int poll = 0; poll < kMostPolls && program.state() == QProcess::Running; ++poll) {
    if (ready()) return true;
    QThread::msleep(kPollMilliseconds);
  }
  return ready();
}

TEST(ProgramExit, AWindowOnOpenGLClosesCleanly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile example(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/example.velquora"));
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  QByteArray scene = example.readAll();
  ASSERT_TRUE(scene.contains("\"driver\": \"software\""));
  scene.replace("\"driver\": \"software\"", "\"driver\": \"opengl\"");
  // Named in Latin-1 ("été"), which only a program that takes its arguments as bytes opens.
  const QByteArray name = QFile::encodeName(dir.path()) + "/\xe9t\xe9.velquora";
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, scene.constData(), scene.size()), scene.size());
  ::close(fd);

  const Connection x(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  ASSERT_EQ(xcb_connection_has_error(x.get()), 0) << "no X display";
  QProcess program;
  program.setProcessEnvironment(ProgramEnvironment(dir));
  // QProcess would pass the name through Qt's decoder; the shell's printf makes its bytes.
  program.start(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1$(printf '\\351t\\351.velquora')\""),
       QStringLiteral(VELQUORA_PROGRAM_PATH), dir.path() + u'/'});
  ASSERT_TRUE(program.waitForStarted(-1));

  std::optional<xcb_window_t> frame;
  for (int poll = 0; poll < kMostPolls && program.state() == QProcess::Running; ++poll) {
    if (!frame) frame = FindWindow(x.get(), program.processId(), "Velquora");
    if (frame && HasOpenGLDriver(program.processId())) break;
    QThread::msleep(kPollMilliseconds);
  }
  ASSERT_TRUE(frame) << "the frame never showed";
  // The file was opened: its window draws with OpenGL.
  EXPECT_TRUE(HasOpenGLDriver(program.processId()));
  SendClose(x.get(), *frame);
  ASSERT_TRUE(program.waitForFinished(-1));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

// `velquora FILE` while the program runs: the file opens in the running program (named
// relative to the second start's folder), and the second start ends with success.
TEST(ProgramExit, ASecondStartHandsItsFileToTheFirst) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/example.velquora"),
                          dir.filePath(QStringLiteral("handed.velquora"))));
  const Connection x(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  ASSERT_EQ(xcb_connection_has_error(x.get()), 0) << "no X display";
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(dir));
  first.start(QStringLiteral(VELQUORA_PROGRAM_PATH), {});
  ASSERT_TRUE(first.waitForStarted(-1));
  std::optional<xcb_window_t> frame;
  ASSERT_TRUE(WaitWhileRunning(first, [&] {
    frame = FindWindow(x.get(), first.processId(), "Velquora");
    return frame && QFile::exists(dir.filePath(QStringLiteral("instance")));
  })) << "the first program never showed its frame";

  QProcess second;
  second.setProcessEnvironment(ProgramEnvironment(dir));
  second.setWorkingDirectory(dir.path());
  second.start(QStringLiteral(VELQUORA_PROGRAM_PATH), {QStringLiteral("handed.velquora")});
  // Bounded: a start that goes on as a program of its own never ends by itself (QProcess
  // kills it when the test gives up).
  ASSERT_TRUE(second.waitForFinished(kMostPolls * kPollMilliseconds))
      << "the second start went on as a program of its own";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  // The frame's title names its active window.
  EXPECT_TRUE(WaitWhileRunning(first, [&] {
    return FindWindow(x.get(), first.processId(), "handed \xe2\x80\x94 Velquora").has_value();
  })) << "the file never opened in the first program";
  ASSERT_EQ(first.state(), QProcess::Running);
  SendClose(x.get(), *frame);
  ASSERT_TRUE(first.waitForFinished(-1));
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
}

}  // namespace
