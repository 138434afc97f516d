// Windows as documents: Save and Ctrl+S, and a file that is already open.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

class DocumentTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    activateFrame();
  }

  // Answers every save dialog with `path`, recording what each one asked.
  void AnswerSave(const QString& path) {
    SetSaveFileHook([this, path](const SaveFileRequest& r) -> std::optional<QString> {
      saveAsked.push_back(r);
      return path;
    });
  }
  void AnswerOpen(const QString& path) {
    SetOpenFileHook([path](const OpenFileRequest&) -> std::optional<QString> { return path; });
  }

  // p as the file holds it; 0 when it cannot be read.
  static int SavedP(const QString& path) {
    Scene scene;
    return LoadSceneFile(path, scene, nullptr) ? scene.p : 0;
  }

  QTemporaryDir dir;
  std::vector<SaveFileRequest> saveAsked;
};

// Ctrl+S on a window without a file is Save As; once it has one, Ctrl+S writes it
// without asking.
TEST_F(DocumentTest, CtrlSSavesAsFirstThenWritesTheWindowsFile) {
  const QString path = dir.filePath("plain.velquora");
  AnswerSave(path);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(saveAsked.size(), 1u);
  EXPECT_EQ(saveAsked[0].title, "Save Tessellation As...");
  EXPECT_EQ(saveAsked[0].proposedName, "Tessellation 1.velquora");
  EXPECT_EQ(SavedP(path), 7);
  EXPECT_EQ(First()->windowTitle(), "plain");
  EXPECT_EQ(First()->filePath(), path);

  TypeInto("pEdit", "9");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveAsked.size(), 1u);
  EXPECT_EQ(SavedP(path), 9);
  EXPECT_TRUE(messages.empty());
}

// Opening a file that a window shows, by its own path or another one (a link), makes
// that window active and opens no other.
TEST_F(DocumentTest, AFileAlreadyOpenActivatesItsWindow) {
  const QString path = dir.filePath("shown.velquora");
  AnswerSave(path);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  const QString link = dir.filePath("link.velquora");
  ASSERT_TRUE(QFile::link(path, link));
  for (const QString& spelling : {path, link, dir.path() + "/./shown.velquora"}) {
    SCOPED_TRACE(spelling.toStdString());
    NewWindow();
    AnswerOpen(spelling);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Active(), First());
    EXPECT_EQ(tools->boundWindow(), First());
  }
  EXPECT_EQ(form->tessellationWindows().size(), 4);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velquora
