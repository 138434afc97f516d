// An export that cannot write its file shows the error box alone: no progress dialog stays
// or comes back over it, and the box takes the user's click.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "AppFixture.h"
#include "app/ExportDialog.h"

namespace velquora {
namespace {

// Longer than the progress dialog's delay (half a second), so that a dialog whose timer is
// still running would show itself while the error box is up.
constexpr int kLookAtTheBoxMs = 800;

bool AProgressDialogIsVisible() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<const QProgressDialog*>(window) != nullptr && window->isVisible()) return true;
  }
  return false;
}

class ExportErrorTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The real error box, answered by a click.
    recordedMessages_ = SetMessageHook({});
  }
  void TearDown() override {
    SetMessageHook(std::move(recordedMessages_));
    AppFixture::TearDown();
  }

  // Exports at `width` to `path` and answers the error box with a click on OK once it has been
  // up for a while; what was seen then goes into the members below.
  void ExportAndAnswer(const QString& path, const QString& width) {
    WhenShown<ExportDialog>([width](ExportDialog* dialog) {
      QLineEdit* edit = dialog->findChild<QLineEdit*>("widthEdit");
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(edit, width);
      QTest::mouseClick(
          dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok),
          Qt::LeftButton);
    });
    WhenShown<QProgressDialog>([this](QProgressDialog*) { progressShown = true; });
    WhenShown<QMessageBox>([this](QMessageBox* box) {
      boxText = box->text();
      QTest::qWait(kLookAtTheBoxMs);
      progressOverTheBox = AProgressDialogIsVisible();
      boxOnTop = QApplication::activeModalWidget() == box;
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // A box that the click did not close is closed here, so that the test ends and says so.
    QTimer::singleShot(20 * kLookAtTheBoxMs, form.get(), [this] {
      if (QWidget* stuck = QApplication::activeModalWidget()) {
        boxStuck = true;
        stuck->close();
      }
    });
    SetSaveFileHook([path](const SaveFileRequest&) -> std::optional<QString> { return path; });
    ClickFileMenuItem("actionExportPicture");
  }

  bool progressShown = false;
  bool progressOverTheBox = false;
  bool boxOnTop = false;
  bool boxStuck = false;
  QString boxText;
  QTemporaryDir dir;

 private:
  MessageHook recordedMessages_;
};

TEST_F(ExportErrorTest, TheErrorBoxTakesAClickWithNoProgressDialogShown) {
  struct Case {
    QString path;
    QString width;
    bool slow;  // the render takes long enough for the progress dialog to show
  };
  const Case cases[] = {
      {dir.filePath(QStringLiteral("missing/folder/x.png")), QStringLiteral("401"), false},
      {QStringLiteral("/proc/x.png"), QStringLiteral("401"), false},
      {QStringLiteral("/proc/x.png"), QStringLiteral("6000"), true},
  };
  for (const Case& c : cases) {
    Scene scene = First()->scene();
    scene.drawSettings.maxVertices = c.slow ? 200000 : 100;
    scene.drawSettings.highQuality = c.slow;
    First()->setSettings(scene);
    progressShown = progressOverTheBox = boxOnTop = boxStuck = false;
    boxText.clear();
    ExportAndAnswer(c.path, c.width);
    const std::string name = c.path.toStdString() + " at " + c.width.toStdString();
    EXPECT_TRUE(boxText.contains(QStringLiteral("x.png"))) << name << ": " << boxText.toStdString();
    if (c.slow) {
      EXPECT_TRUE(progressShown) << name;
    }
    EXPECT_FALSE(progressOverTheBox) << name;
    EXPECT_TRUE(boxOnTop) << name;
    EXPECT_FALSE(boxStuck) << name;
    EXPECT_FALSE(AProgressDialogIsVisible()) << name;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
  }
}

}  // namespace
}  // namespace velquora
