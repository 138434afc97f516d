// The animation export: options, file name, the frames under a progress dialog, and the write.
#include "app/AnimationExport.h"

#include <QFileInfo>
#include <QProgressDialog>

#include "app/AnimationDialog.h"
#include "app/TessellationWindow.h"
#include "export/PictureRender.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "platform/dialogs/FileDialog.h"
#include "video/AnimationFile.h"

namespace velquora {

namespace {

// The progress dialog appears once the frames have taken this long and are not nearly done.
constexpr int kProgressDelayMs = 500;

// The frames' pattern for a sequence named by the save dialog: "frames.png" becomes
// "frames%04d.png" unless the name holds a pattern already.
QString SequencePattern(const QString& path) {
  if (HasFramePattern(path)) return path;
  const QFileInfo info(path);
  return path.left(path.size() - info.fileName().size()) + info.completeBaseName() +
         QStringLiteral("%04d.") + info.suffix();
}

}  // namespace

void ExportAnimation(QWidget* owner, TessellationWindow& window) {
  const QSize shown = window.devicePictureSize();
  AnimationDialog dialog(owner, window, shown.width(), shown.height());
  if (dialog.exec() != QDialog::Accepted) return;
  const AnimationExportOptions options = dialog.options();
  if (!PictureSizeValid(options.width, options.height)) return;

  SaveFileRequest request;
  request.owner = owner;
  request.title = QStringLiteral("Export Animation");
  request.filter = AnimationFilter(options.format) + QStringLiteral(";;All Files (*.*)");
  request.defaultSuffix = AnimationSuffix(options.format);
  request.proposedName = window.windowTitle() + QLatin1Char('.') + AnimationSuffix(options.format);
  request.folderKey = QStringLiteral("animation");
  request.firstFolder = FirstFolder::Pictures;
  std::optional<QString> path = AskSaveFileName(request);
  if (!path) return;
  if (options.format == AnimationFormat::kPngSequence) path = SequencePattern(*path);

  Scene scene = window.deviceScene();
  if (options.scaleLineWidth) {
    scene.lineThickness = ScaledLineWidth(scene.lineThickness, shown.width(), shown.height(),
                                          options.width, options.height);
  }
  QProgressDialog progress(QStringLiteral("Drawing the frames..."), QStringLiteral("Cancel"), 0,
                           options.motion.frames, owner);
  progress.setWindowTitle(QStringLiteral("Export Animation"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  progress.setAutoReset(false);
  progress.setValue(0);
  const RenderProgress keepGoing = [&progress](long long, long long) {
    return !progress.wasCanceled();
  };
  AnimationFileSteps steps;
  steps.dither = options.dither;
  steps.loop.progress = &keepGoing;
  steps.loop.frameDrawn = [&progress](int done, int) {
    progress.setValue(done);
    return !progress.wasCanceled();
  };
  const std::optional<QString> error = WriteAnimationFile(
      scene, options.motion, options.width, options.height, options.format, *path, steps);
  // Dismissed for good before any message (see the picture export).
  progress.reset();
  progress.hide();
  if (error) ShowStandardError(owner, *error);
}

}  // namespace velquora
