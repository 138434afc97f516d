// One program for all windows: files handed over a local socket, a stale socket, the files
// opening in the running program's frame.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <future>

#include "AppFixture.h"
#include "app/SingleInstance.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

// A hand-over from another thread, as from another program: the running program's end
// needs this thread's event loop to answer.
std::future<bool> HandOver(const QString& name, const QStringList& files) {
  return std::async(std::launch::async,
                    [name, files] { return HandFilesToRunningProgram(name, files); });
}

// Runs the event loop until the hand-over has finished, and tells its result.
bool Finish(std::future<bool>& handing) {
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return handing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  return handing.get();
}

// What a program that ended without removing its socket leaves: a socket file that no one
// listens at.
void LeaveStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  ASSERT_LT(static_cast<std::size_t>(bytes.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(path));
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  QString Name() const { return dir.filePath(QStringLiteral("instance")); }
  QTemporaryDir dir;
};

// The files arrive absolute, named from the handing start's current folder; a start
// without files hands an empty list.
TEST_F(SingleInstanceTest, TheRunningProgramGetsTheFilesMadeAbsolute) {
  const std::unique_ptr<InstanceServer> server = InstanceServer::Listen(Name());
  ASSERT_NE(server, nullptr);
  QSignalSpy handed(server.get(), &InstanceServer::filesHanded);
  const struct {
    QStringList files;
    QStringList expected;
  } cases[] = {
      {{"a.velquora", "/x/b.velquora"}, {QDir::currentPath() + "/a.velquora", "/x/b.velquora"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    handed.clear();
    std::future<bool> handing = HandOver(Name(), c.files);
    EXPECT_TRUE(Finish(handing));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 1; }));
    EXPECT_EQ(handed.front().front().toStringList(), c.expected);
  }
}

// With no program running the start goes on by itself; a socket left by one that ended
// is taken over by the next program to start, which then gets the later starts' files.
TEST_F(SingleInstanceTest, NoProgramOrAStaleSocketLeavesTheStartToItself) {
  std::future<bool> handing = HandOver(Name(), {"/x/a.velquora"});
  EXPECT_FALSE(Finish(handing));
  LeaveStaleSocket(Name());
  handing = HandOver(Name(), {"/x/a.velquora"});
  EXPECT_FALSE(Finish(handing));

  const std::unique_ptr<InstanceServer> server = InstanceServer::Listen(Name());
  ASSERT_NE(server, nullptr);
  QSignalSpy handed(server.get(), &InstanceServer::filesHanded);
  handing = HandOver(Name(), {"/x/a.velquora"});
  EXPECT_TRUE(Finish(handing));
  ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 1; }));
  // A program that answers keeps its socket: a second one cannot take it.
  EXPECT_EQ(InstanceServer::Listen(Name()), nullptr);
  handing = HandOver(Name(), {});
  EXPECT_TRUE(Finish(handing));
}

// A start that gave up waiting on a busy program goes on by itself and opens its files:
// the program, when it gets round to the message, opens none of them.
TEST_F(SingleInstanceTest, AStartThatGaveUpLeavesTheProgramNothingToOpen) {
  const std::unique_ptr<InstanceServer> server = InstanceServer::Listen(Name());
  ASSERT_NE(server, nullptr);
  QSignalSpy handed(server.get(), &InstanceServer::filesHanded);
  // Busy: this thread's event loop does not run while the start waits.
  constexpr int kImpatient = 50;
  EXPECT_FALSE(std::async(std::launch::async, [name = Name()] {
                 return HandFilesToRunningProgram(name, {"/x/a.velquora"}, kImpatient);
               }).get());
  QTest::qWait(10 * kImpatient);
  EXPECT_EQ(handed.size(), 0);
  // A patient start is still answered.
  std::future<bool> handing = HandOver(Name(), {"/x/b.velquora"});
  EXPECT_TRUE(Finish(handing));
  ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 1; }));
  EXPECT_EQ(handed.front().front().toStringList(), QStringList{"/x/b.velquora"});
}

// The handed files open in the frame as through File > Open: the same file twice is one
// window, activated; a hand-over without files keeps the windows as they are.
class HandedFilesTest : public AppFixture {};

TEST_F(HandedFilesTest, TheSameFileTwiceIsOneWindow) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("handed.velquora"));
  ASSERT_TRUE(SaveSceneFile(file, Scene{}, nullptr));
  const std::unique_ptr<InstanceServer> server =
      InstanceServer::Listen(dir.filePath(QStringLiteral("instance")));
  ASSERT_NE(server, nullptr);
  QObject::connect(server.get(), &InstanceServer::filesHanded, form.get(),
                   &MainWindow::openHandedFiles);
  const struct {
    QStringList files;
    int windows;
  } cases[] = {{{file}, 2}, {{}, 2}, {{file}, 2}};
  for (const auto& c : cases) {
    if (c.files.isEmpty()) form->activateChild(First());
    std::future<bool> handing = HandOver(dir.filePath(QStringLiteral("instance")), c.files);
    EXPECT_TRUE(Finish(handing));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->tessellationWindows().size() == c.windows; }));
    Settle();
    EXPECT_EQ(form->tessellationWindows().size(), c.windows);
    EXPECT_EQ(Active()->windowTitle(), c.files.isEmpty() ? "Tessellation 1" : "handed");
  }
}

}  // namespace
}  // namespace velquora
