// Animation files decoded by FFmpeg's programs: their frames, sizes and rates, each frame
// against the still drawn at its view, and files that are not made.
#include "video/AnimationFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "export/PictureRender.h"
#include "support/SrgbPicture.h"
#include "video/Decoded.h"

namespace velquora {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

Scene SmallScene() {
  Scene scene;
  scene.drawSettings.maxVertices = 300;
  scene.view = Translation({0.1, 0.05});
  return scene;
}

// A picture a video can keep at this size: a few thick lines in greys, magnified. Coloured
// lines one pixel wide at 64 x 48 are all edges, and 4:2:0 video keeps colour at half that
// resolution (FFmpeg's own encode of such a still measures about 20 dB in RGB too).
Scene VideoScene() {
  Scene scene = SmallScene();
  scene.zoom = 2.0;
  scene.lineThickness = 3;
  scene.drawSettings.maxVertices = 60;
  scene.drawSettings.primalColor = MakeColor(230, 230, 230);
  scene.drawSettings.dualColor = MakeColor(140, 140, 140);
  return scene;
}

QImage StillOf(const Scene& scene, const Motion& motion, int frame) {
  return RenderPicture(FrameScene(motion, scene, frame), kWidth, kHeight)
      .convertToFormat(QImage::Format_RGB888);
}

struct FileCase {
  AnimationFormat format;
  const char* name;
  int framesPerSecond;
  bool lossless;
};

class AnimationFiles : public ::testing::TestWithParam<FileCase> {};

// ffprobe counts the frames, size and rate asked for; ffmpeg's frames are the stills drawn
// at each frame's view: the same bytes for the lossless formats, 35 dB or more for videos.
TEST_P(AnimationFiles, DecodeToTheStillsOfEachFrame) {
  const FileCase c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(c.name);
  const Scene scene = c.lossless ? SmallScene() : VideoScene();
  const Motion motion{
      .kind = MotionKind::kRotate, .angle = 0.4, .frames = 4, .framesPerSecond = c.framesPerSecond};
  // No dithering: the few colours of the picture are the palette's, exactly.
  const std::optional<QString> error = WriteAnimationFile(scene, motion, kWidth, kHeight, c.format,
                                                          path, {.dither = false, .loop = {}});
  ASSERT_FALSE(error) << error->toStdString();
  const test::ProbedStream probed = test::Probe(path);
  EXPECT_EQ(probed.width, kWidth);
  EXPECT_EQ(probed.height, kHeight);
  EXPECT_EQ(probed.frameRate, QStringLiteral("%1/1").arg(c.framesPerSecond));
  EXPECT_EQ(probed.frames, motion.frames);
  const std::vector<QImage> frames = test::DecodeFrames(path, kWidth, kHeight);
  ASSERT_EQ(frames.size(), std::size_t(motion.frames));
  for (int k = 0; k < motion.frames; ++k) {
    const QImage still = StillOf(scene, motion, k);
    if (c.lossless) {
      EXPECT_EQ(frames[k], still) << "frame " << k;
    } else {
      EXPECT_GE(test::PeakSignalToNoise(still, frames[k]), 35.0) << "frame " << k;
    }
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.name}) << "nothing beside";
}

INSTANTIATE_TEST_SUITE_P(Formats, AnimationFiles,
                         ::testing::Values(FileCase{AnimationFormat::kMp4, "film.mp4", 24, false},
                                           FileCase{AnimationFormat::kWebm, "film.webm", 30, false},
                                           FileCase{AnimationFormat::kApng, "film.png", 12, true},
                                           FileCase{AnimationFormat::kGif, "film.gif", 25, true}),
                         [](const auto& info) {
                           return QString(info.param.name).replace('.', '_').toStdString();
                         });

TEST(PngSequence, NumberedFramesAreTheStills) {
  QTemporaryDir dir;
  const Scene scene = SmallScene();
  const Motion motion{.kind = MotionKind::kLoop, .loopSymmetry = LoopSymmetry::kFace, .frames = 3};
  ASSERT_FALSE(WriteAnimationFile(scene, motion, kWidth, kHeight, AnimationFormat::kPngSequence,
                                  dir.filePath("%04d.png")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({"0000.png", "0001.png", "0002.png"}));
  for (int k = 0; k < motion.frames; ++k) {
    const QImage read(dir.filePath(QStringLiteral("%1.png").arg(k, 4, 10, QLatin1Char('0'))));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888),
              velquora::test::Srgb(StillOf(scene, motion, k)))
        << k;
  }
}

// Stopped after its second frame, an export leaves nothing in its folder, whatever the format.
TEST(AnimationFile, ACancelLeavesNoFile) {
  const Motion motion{.kind = MotionKind::kTranslate, .distance = 0.5, .frames = 5};
  const struct {
    AnimationFormat format;
    const char* name;
  } cases[] = {{AnimationFormat::kMp4, "a.mp4"},
               {AnimationFormat::kGif, "a.gif"},
               {AnimationFormat::kApng, "a.png"},
               {AnimationFormat::kPngSequence, "a%02d.png"}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    int drawn = 0;
    const AnimationFileSteps steps{.dither = true,
                                   .loop = {.progress = nullptr, .frameDrawn = [&](int done, int) {
                                              drawn = done;
                                              return done < 2;
                                            }}};
    EXPECT_FALSE(WriteAnimationFile(SmallScene(), motion, kWidth, kHeight, c.format,
                                    dir.filePath(c.name), steps))
        << c.name;
    EXPECT_EQ(drawn, 2) << c.name;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << c.name;
  }
}

TEST(AnimationFile, AMissingFolderIsAMessageNamingTheFile) {
  QTemporaryDir dir;
  const Motion motion{.frames = 2};
  for (const char* name : {"none/a.webm", "none/%03d.png"}) {
    const QString path = dir.filePath(name);
    const AnimationFormat format = *AnimationFormatOfPath(path);
    const std::optional<QString> error =
        WriteAnimationFile(SmallScene(), motion, kWidth, kHeight, format, path);
    ASSERT_TRUE(error) << name;
    EXPECT_TRUE(error->startsWith(
        "Cannot write \"" + (format == AnimationFormat::kPngSequence ? FramePath(path, 0) : path)))
        << error->toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  }
}

}  // namespace
}  // namespace velquora
