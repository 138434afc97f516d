// The export command: options, file name, the render under a progress dialog, and the write.
#include "app/ExportCommand.h"

#include <QProgressDialog>

#include "app/ExportDialog.h"
#include "app/ScreenCapture.h"
#include "app/SvgLinesNote.h"
#include "app/TessellationWindow.h"
#include "export/BitmapFile.h"
#include "export/PictureFile.h"
#include "export/PictureFileRender.h"
#include "export/PictureRender.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "platform/dialogs/FileDialog.h"

namespace velquora {

namespace {

// The progress dialog appears once a render has taken this long and is not nearly done.
constexpr int kProgressDelayMs = 500;
constexpr int kProgressSteps = 1000;

}  // namespace

void ExportPicture(QWidget* owner, const TessellationWindow& window) {
  // The window's picture has the screen's device pixels (twice the client size on a screen
  // of pixel ratio 2): that is the size offered, and the one its line width belongs to.
  const QSize shown = window.devicePictureSize();
  ExportDialog dialog(owner, shown.width(), shown.height(), window.scene().antialias);
  const ExportNote note = ExportNoteFor(window.scene());
  AddSvgLinesNote(dialog, note.text, note.withPdf);
  if (dialog.exec() != QDialog::Accepted) return;
  const ExportOptions options = dialog.options();
  if (!PictureSizeValid(options.width, options.height)) return;

  SaveFileRequest request;
  request.owner = owner;
  request.title = QStringLiteral("Export Picture");
  request.filter = PictureFilter(options.format);
  request.defaultSuffix = PictureSuffix(options.format);
  request.proposedName = window.windowTitle() + QLatin1Char('.') + PictureSuffix(options.format);
  request.folderKey = QStringLiteral("export");
  request.firstFolder = FirstFolder::Pictures;
  const std::optional<QString> path = AskSaveFileName(request);
  if (!path) return;

  Scene scene = window.deviceScene();
  scene.antialias = options.antialias;
  if (options.scaleLineWidth) {
    scene.lineThickness = ScaledLineWidth(scene.lineThickness, shown.width(), shown.height(),
                                          options.width, options.height);
  }

  QProgressDialog progress(QStringLiteral("Drawing the picture..."), QStringLiteral("Cancel"), 0,
                           kProgressSteps, owner);
  progress.setWindowTitle(QStringLiteral("Export Picture"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  progress.setAutoReset(false);
  progress.setValue(0);
  // Dismissed for good before any message: close() alone leaves a dialog that has not shown
  // yet with its show timer running, and half a second later it would come up, modal, over
  // the error box. reset() stops the timer and hides it; later progress no longer reaches it.
  bool dismissed = false;
  const auto dismiss = [&progress, &dismissed] {
    dismissed = true;
    progress.reset();
    progress.hide();
  };
  const RenderProgress keepGoing = [&progress, &dismissed](long long done, long long total) {
    if (dismissed) return true;
    if (total > 0) progress.setValue(static_cast<int>(done * kProgressSteps / total));
    return !progress.wasCanceled();
  };

  PictureFileSteps steps;
  steps.progress = &keepGoing;
  // A cancel writes nothing and says nothing; the dialog goes before any message shows.
  steps.beforeWrite = [&progress, &dismiss] {
    if (progress.wasCanceled()) return false;
    dismiss();
    return true;
  };
  PictureSpec spec;
  spec.size = options.size;
  spec.lineWidth = options.lineWidth;
  const std::optional<QString> error = RenderPictureFile(scene, spec, options.format, *path, steps);
  // Memory that ran out stops the drawing before beforeWrite: the dialog goes here then.
  dismiss();
  if (error) ShowStandardError(owner, *error);
}

void SaveWindowBitmap(QWidget* owner, TessellationWindow& window) {
  // Taken before the dialog covers the window.
  const QImage picture = CaptureClientArea(window);
  SaveFileRequest request;
  request.owner = owner;
  request.title = QStringLiteral("Save Picture As...");
  request.filter = PictureFilter(PictureFormat::kBmp);
  request.defaultSuffix = PictureSuffix(PictureFormat::kBmp);
  request.proposedName = window.windowTitle() + u'.' + PictureSuffix(PictureFormat::kBmp);
  request.folderKey = QStringLiteral("bitmap");
  request.firstFolder = FirstFolder::Pictures;
  const std::optional<QString> path = AskSaveFileName(request);
  if (!path) return;
  QString error;
  if (!WriteBitmapFile(picture, *path, &error)) ShowStandardError(owner, error);
}

}  // namespace velquora
