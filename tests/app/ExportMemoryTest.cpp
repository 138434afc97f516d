// File > Export Picture... when memory runs out while it draws: a message, and the window goes on.
#include <sys/resource.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "AppFixture.h"
#include "app/ExportDialog.h"
#include "platform/dialogs/MessageBox.h"

namespace velquora {
namespace {

// Room the export may take beyond what the test process holds when it starts drawing: far
// less than the labelled SVG of 200000 vertices needs (about 120 MB).
constexpr rlim_t kRoom = 32 * 1024 * 1024;

rlim_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

void LimitAddressSpace(rlim_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_AS, &limit);
}

class ExportMemoryTest : public AppFixture {
 protected:
  // Exports in `format` (its row in the dialog's list) to `path`; the address space is
  // limited from the moment the file is chosen when `limited`, and the limit lifted when
  // a message shows.
  void Export(const QString& path, int format, bool limited) {
    WhenShown<ExportDialog>([format](ExportDialog* dialog) {
      dialog->findChild<QComboBox*>("formatCombo")->setCurrentIndex(format);
      QTest::mouseClick(
          dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok),
          Qt::LeftButton);
    });
    SetSaveFileHook([path, limited](const SaveFileRequest&) -> std::optional<QString> {
      if (limited) LimitAddressSpace(AddressSpace() + kRoom);
      return path;
    });
    ClickFileMenuItem("actionExportPicture");
    LimitAddressSpace(RLIM_INFINITY);
  }

  QTemporaryDir dir;
};

constexpr int kPngRow = 0;
constexpr int kSvgRow = 1;

TEST_F(ExportMemoryTest, AnExportThatRunsOutOfMemorySaysSoAndTheWindowGoesOn) {
  std::vector<MessageRequest> shown;
  const MessageHook before = SetMessageHook([&shown](const MessageRequest& request) {
    LimitAddressSpace(RLIM_INFINITY);
    shown.push_back(request);
  });
  const Scene plain = First()->scene();
  Scene labelled = plain;
  labelled.drawSettings.maxVertices = 200000;
  labelled.drawSettings.labelVertices = labelled.drawSettings.labelAllSegments = true;
  First()->setScene(labelled);
  const QString svg = dir.filePath("labelled.svg");
  Export(svg, kSvgRow, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.contains("Cannot write \"" + svg +
                                     "\": not enough memory for a "
                                     "picture of"))
      << shown[0].text.toStdString();
  EXPECT_TRUE(shown[0].text.endsWith("with 200000 vertices")) << shown[0].text.toStdString();
  EXPECT_EQ(shown[0].icon, MessageIcon::Error);
  EXPECT_FALSE(QFileInfo::exists(svg));

  // The window draws and exports as before.
  First()->setScene(plain);
  First()->update();
  Settle();
  const QString png = dir.filePath("after.png");
  Export(png, kPngRow, false);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(QImage(png).size(), First()->devicePictureSize());
  SetMessageHook(before);
}

}  // namespace
}  // namespace velquora
