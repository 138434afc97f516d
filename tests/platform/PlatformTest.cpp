// The platform services route through the hooks that tests install, and restore them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ErrorDisplay.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/TickCount.h"

namespace velquora {
namespace {

TEST(Platform, MessageBoxesReachTheHook) {
  std::vector<MessageRequest> seen;
  const MessageHook previous = SetMessageHook([&](const MessageRequest& r) { seen.push_back(r); });
  ShowMessageBox({nullptr, "SetPixelFormat failed", "Error", MessageIcon::Warning});
  ShowStandardError(nullptr, "Cannot write picture.bmp");
  // The hook writes to the local `seen`, so it is taken out before the test can end; ASSERT_EQ
  // returns at once on a mismatch and would otherwise leave it installed.
  SetMessageHook(previous);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "SetPixelFormat failed");
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].icon, MessageIcon::Warning);
  // ShowStandardError is given only a text, so the icon and caption checked here are its own
  // choice.
  EXPECT_EQ(seen[1].icon, MessageIcon::Error);
  EXPECT_FALSE(seen[1].caption.isEmpty());
}

TEST(Platform, TickDifferencesSurviveTheWrapAround) {
  // 0x100 ticks short of the wrap: adding 0x200 leaves 0x100, and 0x100 - 0xFFFFFF00 is 0x200
  // modulo 2^32.
  std::uint32_t now = 0xFFFFFF00u;
  SetTickSource([&] { return now; });
  const std::uint32_t start = TickCount();
  now += 0x200;  // wraps past zero
  EXPECT_EQ(static_cast<std::uint32_t>(TickCount() - start), 0x200u);
  // The source refers to the local `now`, so it must not outlive this test.
  SetTickSource({});
  const std::uint32_t a = TickCount();
  const std::uint32_t b = TickCount();
  // Unsigned, so a second reading earlier than the first would give a huge difference and fail
  // too.
  EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);
}

TEST(Platform, SaveDialogAnswersFromTheHook) {
  SaveFileRequest asked;
  SetSaveFileHook([&](const SaveFileRequest& r) -> std::optional<QString> {
    // Copied, because the request is a temporary that is gone when the checks below run.
    asked = r;
    return std::nullopt;
  });
  EXPECT_FALSE(AskSaveFileName({nullptr, "Save Picture As...", "", "bmp", "Tessellation 1.bmp"}));
  SetSaveFileHook({});
  EXPECT_EQ(asked.title, "Save Picture As...");
  EXPECT_EQ(asked.proposedName, "Tessellation 1.bmp");
}

TEST(Platform, OpenDialogAnswersFromTheHook) {
  OpenFileRequest asked;
  SetOpenFileHook([&](const OpenFileRequest& r) -> std::optional<QString> {
    asked = r;
    return QStringLiteral("/tmp/a.velquora");
  });
  EXPECT_EQ(AskOpenFileName({nullptr, "Open Tessellation...", "*.velquora"}), "/tmp/a.velquora");
  SetOpenFileHook({});
  EXPECT_EQ(asked.title, "Open Tessellation...");
  EXPECT_EQ(asked.filter, "*.velquora");
}

}  // namespace
}  // namespace velquora
