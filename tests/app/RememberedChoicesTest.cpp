// What the dialogs remember across a restart: each file dialog's last folder, and the export
// dialog's choices.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "app/ExportDialog.h"

namespace velquora {
namespace {

class RememberedChoicesTest : public AppFixture {
 protected:
  // The program closed and started again, as SetUp starts it, keeping the settings.
  void Restart() {
    StartProgramAgain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_NE(First(), nullptr);
    Settle();
  }

  // Runs one of the four file dialogs through its menu item, answering it with `answer`
  // (nothing: Cancel); the folder it started in.
  QString StartFolderOf(const char* action, const std::optional<QString>& answer) {
    QString started;
    SetSaveFileHook([&](const SaveFileRequest& r) -> std::optional<QString> {
      started = r.startFolder;
      return answer;
    });
    SetOpenFileHook([&](const OpenFileRequest& r) -> std::optional<QString> {
      started = r.startFolder;
      return answer;
    });
    if (QString::fromLatin1(action) == QLatin1String("actionExportPicture")) AcceptExportDialog({});
    Action(action)->trigger();
    SetSaveFileHook({});
    SetOpenFileHook({});
    return started;
  }

  // OK in the next export dialog, after `configure`.
  void AcceptExportDialog(std::function<void(ExportDialog*)> configure) {
    WhenShown<ExportDialog>([configure](ExportDialog* dialog) {
      if (configure) configure(dialog);
      QTest::mouseClick(
          dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok),
          Qt::LeftButton);
    });
  }

  // The user's folder of that kind where there is one, their home folder otherwise.
  static QString FirstFolderOf(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    return QDir(folder).exists() ? folder : QDir::homePath();
  }

  QTemporaryDir dir;
};

struct FileDialogCase {
  const char* action;
  const char* file;
  QStandardPaths::StandardLocation first;
};

const FileDialogCase kDialogs[] = {
    {"actionSaveTessellationAs", "saved.velquora", QStandardPaths::DocumentsLocation},
    {"actionOpenTessellation", "saved.velquora", QStandardPaths::DocumentsLocation},
    {"actionSaveBitmap", "picture.bmp", QStandardPaths::PicturesLocation},
    {"actionExportPicture", "picture.png", QStandardPaths::PicturesLocation}};

// The first time each dialog starts in the user's Documents or Pictures; then each starts
// where the file chosen in it last lay, after a restart too, whatever the other dialogs
// chose.
TEST_F(RememberedChoicesTest, EachFileDialogStartsWhereItsLastFileWas) {
  ASSERT_TRUE(dir.isValid());
  for (const FileDialogCase& dialog : kDialogs) {
    const QString folder = dir.filePath(QString::fromLatin1(dialog.action));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QString::fromLatin1(dialog.file));
    // The file to open is one saved there before, with no folder remembered.
    if (QString::fromLatin1(dialog.action) == QLatin1String("actionOpenTessellation")) {
      ASSERT_TRUE(QFile::copy(dir.filePath("actionSaveTessellationAs/saved.velquora"), file));
    }
    EXPECT_EQ(StartFolderOf(dialog.action, file), FirstFolderOf(dialog.first)) << dialog.action;
    EXPECT_TRUE(QFileInfo::exists(file)) << dialog.action;
  }
  EXPECT_TRUE(messages.empty());
  Restart();
  for (const FileDialogCase& dialog : kDialogs) {
    const QString folder = dir.filePath(QString::fromLatin1(dialog.action));
    EXPECT_EQ(StartFolderOf(dialog.action, std::nullopt), folder) << dialog.action;
  }
}

// A remembered folder that is gone sends the dialog back to its first folder.
TEST_F(RememberedChoicesTest, AFolderThatIsGoneIsForgotten) {
  const QString folder = dir.filePath("gone");
  ASSERT_TRUE(QDir().mkpath(folder));
  StartFolderOf("actionSaveTessellationAs", QDir(folder).filePath("a.velquora"));
  ASSERT_TRUE(QDir(folder).removeRecursively());
  EXPECT_EQ(StartFolderOf("actionSaveTessellationAs", std::nullopt),
            FirstFolderOf(QStandardPaths::DocumentsLocation));
}

// The export dialog opens with the format, size lock and line width scaling of the one
// last accepted, after a restart too; a cancelled one leaves them; antialiasing is the
// window's.
TEST_F(RememberedChoicesTest, ExportDialogOpensWithTheLastChoices) {
  SetSaveFileHook([this](const SaveFileRequest&) -> std::optional<QString> {
    return dir.filePath("picture.svg");
  });
  AcceptExportDialog([](ExportDialog* dialog) {
    auto* format = dialog->findChild<QComboBox*>("formatCombo");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("lockSizeCheck"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("scaleLineWidthCheck"), Qt::LeftButton);
    auto* unit = dialog->findChild<QComboBox*>("unitCombo");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);  // mm
    QTest::keyClicks(dialog->findChild<QLineEdit*>("resolutionEdit"), "300");
    QTest::keyClicks(dialog->findChild<QLineEdit*>("lineWidthEdit"), "0.1mm");
  });
  Action("actionExportPicture")->trigger();
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("picture.svg")));

  Restart();
  struct Seen {
    QString format;
    bool lock = true;
    bool scale = false;
    bool antialias = true;
    QString unit;
    QString resolution;
    QString lineWidth;
  };
  const auto open = [this](bool changeAndCancel) {
    Seen seen;
    WhenShown<ExportDialog>([&seen, changeAndCancel](ExportDialog* dialog) {
      auto* format = dialog->findChild<QComboBox*>("formatCombo");
      seen = {format->currentText(),
              dialog->findChild<QCheckBox*>("lockSizeCheck")->isChecked(),
              dialog->findChild<QCheckBox*>("scaleLineWidthCheck")->isChecked(),
              dialog->findChild<QCheckBox*>("antialiasCheck")->isChecked(),
              dialog->findChild<QComboBox*>("unitCombo")->currentText(),
              dialog->findChild<QLineEdit*>("resolutionEdit")->text(),
              dialog->findChild<QLineEdit*>("lineWidthEdit")->text()};
      if (changeAndCancel) {
        format->setFocus();
        QTest::keyClick(format, Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<QCheckBox*>("lockSizeCheck"), Qt::LeftButton);
      }
      dialog->reject();
    });
    Action("actionExportPicture")->trigger();
    return seen;
  };
  const Seen first = open(true);
  EXPECT_EQ(first.format, "SVG");
  EXPECT_FALSE(first.lock);
  EXPECT_TRUE(first.scale);
  EXPECT_FALSE(first.antialias);  // the window draws without
  EXPECT_EQ(first.unit, "mm");
  EXPECT_EQ(first.resolution, "300");
  EXPECT_EQ(first.lineWidth, "0.1mm");
  const Seen second = open(false);
  EXPECT_EQ(second.format, "SVG");
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.scale);
}

}  // namespace
}  // namespace velquora
