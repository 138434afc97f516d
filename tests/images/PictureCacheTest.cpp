// The picture cache: one read a picture, a new read for another file or digest, failures kept
// while the file is as it was.
#include "images/PictureCache.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "support/TestPicture.h"

namespace velquora {
namespace {

TEST(PictureCache, APictureIsReadOnceAndSharedByEveryAsk) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("cached.png"));
  ASSERT_TRUE(test::QuadrantPicture(16).save(path));
  SceneImage image;
  image.path = path;
  image.sha256 = "a";
  const std::shared_ptr<const MipPicture> first = CachedPicture(image);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->levels.front().width, 16);
  // Threads asking at once (one frame's rows, another window) get the same picture.
  constexpr int kThreads = 4;
  std::vector<std::shared_ptr<const MipPicture>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] { got[t] = CachedPicture(image); });
  for (std::thread& thread : threads) thread.join();
  for (const auto& picture : got) EXPECT_EQ(picture, first);
  // The file replaced by another picture, chosen again (another digest): read again.
  ASSERT_TRUE(test::QuadrantPicture(8).save(path));
  SceneImage chosenAgain = image;
  chosenAgain.sha256 = "b";
  const std::shared_ptr<const MipPicture> second = CachedPicture(chosenAgain);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->levels.front().width, 8);
  // The first is still held by its holders, as it was.
  EXPECT_EQ(first->levels.front().width, 16);
}

TEST(PictureCache, NoPathOrAnUnreadableFileGivesNoPicture) {
  QTemporaryDir folder;
  SceneImage image;
  EXPECT_FALSE(CachedPicture(image));
  image.path = folder.filePath(QStringLiteral("missing.png"));
  EXPECT_FALSE(CachedPicture(image));
  EXPECT_FALSE(CachedPicture(image));
  // Put back under its name, the picture is read.
  ASSERT_TRUE(test::QuadrantPicture(8).save(image.path));
  EXPECT_TRUE(CachedPicture(image));
}

}  // namespace
}  // namespace velquora
