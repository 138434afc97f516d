// Files the program is given that are not plain: FIFOs, link loops, names that are no UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "AppFixture.h"
#include "platform/FileName.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

class FileKindsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
    ASSERT_TRUE(dir.isValid());
    folder = QFile::encodeName(dir.path()) + '/';
  }

  // Opens `name` (its bytes) through the Open dialog; the messages it gave.
  std::vector<MessageRequest> Open(const QByteArray& name) {
    SetOpenFileHook([name](const OpenFileRequest&) -> std::optional<QString> {
      return FileNameFromBytes(name);
    });
    messages.clear();
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    return messages;
  }

  QTemporaryDir dir;
  QByteArray folder;
};

// A FIFO is refused before anything is read from it, so the program never waits for a
// writer; a link loop is named as such.
TEST_F(FileKindsTest, AFifoAndALinkLoopAreRefusedWithTheirCause) {
  ASSERT_EQ(::mkfifo(folder + "fifo.velquora", 0600), 0);
  ASSERT_EQ(::symlink("b.velquora", folder + "a.velquora"), 0);
  ASSERT_EQ(::symlink("a.velquora", folder + "b.velquora"), 0);
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {{"fifo.velquora", "not a regular file, not a tessellation file"},
                        {"a.velquora", "Too many levels of symbolic links"}};
  for (const Case& c : cases) {
    const std::vector<MessageRequest> shown = Open(folder + c.name);
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(shown[0].text, QFile::decodeName(folder + c.name) + ": " + c.message);
    EXPECT_EQ(form->tessellationWindows().size(), 1) << c.name;
  }
}

// Names in Latin-1 and with stray bytes open from the dialog and from a drop, whose URL
// carries the name's bytes percent-encoded.
TEST_F(FileKindsTest, NamesThatAreNoUtf8OpenByDialogAndDrop) {
  Scene scene;
  scene.p = 9;
  const QByteArray text = SceneToJson(scene);
  const QByteArray names[] = {"\xe9t\xe9.velquora", "\xff\xfe.velquora"};
  for (const QByteArray& name : names) {
    const int fd = ::open(folder + name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
    ::close(fd);
  }
  EXPECT_TRUE(Open(folder + names[0]).empty());
  ASSERT_EQ(form->tessellationWindows().size(), 2);
  EXPECT_EQ(Active()->scene().p, 9);

  QMimeData files;
  files.setUrls({QUrl(QString::fromLatin1("file://" + folder.toPercentEncoding("/") +
                                          names[1].toPercentEncoding()))});
  const QPoint at = form->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted()) << files.urls().value(0).toString().toStdString();
  QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(form->tessellationWindows().size(), 3);
  EXPECT_EQ(Active()->scene().p, 9);
  EXPECT_EQ(FileNameBytes(Active()->windowTitle()), "\xff\xfe");
  for (const QByteArray& name : names) ::unlink(folder + name);
}

}  // namespace
}  // namespace velquora
