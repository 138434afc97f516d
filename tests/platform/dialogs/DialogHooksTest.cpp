// The dialogs route through the hooks that tests install, and restore them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QString>

#include "platform/dialogs/ErrorDisplay.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"

namespace velquora {
namespace {

// SetMessageHook hands back the hook it replaces, and the test puts that one back before it ends.
// The lambda holds `seen` by reference, so it must not stay installed once the vector is gone.
TEST(Platform, MessageBoxesReachTheHook) {
  std::vector<MessageRequest> seen;
  const MessageHook previous = SetMessageHook([&](const MessageRequest& r) { seen.push_back(r); });
  ShowMessageBox({nullptr, "SetPixelFormat failed", "Error", MessageIcon::Warning});
  ShowStandardError(nullptr, "Cannot write picture.bmp");
  SetMessageHook(previous);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "SetPixelFormat failed");
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].icon, MessageIcon::Warning);
  // Only the icon and the presence of a caption are pinned for ShowStandardError; its caption may
  // be reworded without breaking this test.
  EXPECT_EQ(seen[1].icon, MessageIcon::Error);
  EXPECT_FALSE(seen[1].caption.isEmpty());
}

// A back-end's set-up failure, as the window shows it: a warning box captioned "Error".
TEST(Platform, SetupFailuresAreWarningsCaptionedError) {
  std::vector<MessageRequest> seen;
  const MessageHook previous = SetMessageHook([&](const MessageRequest& r) { seen.push_back(r); });
  // The address of an int stands in for a window, so the pointer may be compared but never
  // dereferenced on the way to the hook.
  int owner = 0;  // any address: the box is not shown
  ShowSetupFailure(reinterpret_cast<QWidget*>(&owner), "ChoosePixelFormat failed");
  SetMessageHook(previous);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "ChoosePixelFormat failed");
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].icon, MessageIcon::Warning);
  EXPECT_EQ(seen[0].owner, reinterpret_cast<QWidget*>(&owner));
}

TEST(Platform, SaveDialogAnswersFromTheHook) {
  SaveFileRequest asked;
  SetSaveFileHook([&](const SaveFileRequest& r) -> std::optional<QString> {
    asked = r;
    // An empty optional is the hook's answer for no file chosen, and AskSaveFileName must pass it
    // on as it is.
    return std::nullopt;
  });
  EXPECT_FALSE(AskSaveFileName({nullptr, "Save Picture As...", "", "bmp", "Tessellation 1.bmp"}));
  // The hook writes into the local `asked`, so an empty hook replaces it before the test returns.
  SetSaveFileHook({});
  EXPECT_EQ(asked.title, "Save Picture As...");
  EXPECT_EQ(asked.proposedName, "Tessellation 1.bmp");
}

TEST(Platform, OpenDialogAnswersFromTheHook) {
  OpenFileRequest asked;
  SetOpenFileHook([&](const OpenFileRequest& r) -> std::optional<QString> {
    // The request is copied out because the reference is only good during the call; the title and
    // filter are checked after the hook is gone.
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
