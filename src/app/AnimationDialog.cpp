// The animation dialog: its lists, the motion's fields, the shared size check, and the preview.
#include "app/AnimationDialog.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ExportDialog.h"
#include "app/TessellationWindow.h"
#include "export/PictureRender.h"
#include "ui_AnimationDialog.h"

namespace velquora {

namespace {

// The rows of the lists, each with its word as the dialog shows it.
struct MotionRow {
  MotionKind kind;
  const char* text;
};
// The order matters twice: options() turns the list's index back into a kind through this table,
// and fillLists() uses the default kind's enum value as a row index. The rows must therefore
// follow the enum.
constexpr MotionRow kMotionRows[] = {{MotionKind::kTranslate, "Translate"},
                                     {MotionKind::kRotate, "Rotate"},
                                     {MotionKind::kLoop, "Loop"}};

struct SymmetryRow {
  LoopSymmetry symmetry;
  const char* text;
};
constexpr SymmetryRow kSymmetryRows[] = {
    {LoopSymmetry::kEdge, "Along the nearest edge"},
    {LoopSymmetry::kFace, "A turn about the nearest face's centre (2\u03c0/p)"},
    {LoopSymmetry::kVertex, "A turn about the nearest vertex (2\u03c0/q)"},
    {LoopSymmetry::kMidpoint, "A half turn about the nearest edge's midpoint"}};

struct EasingRow {
  Easing easing;
  const char* text;
};
constexpr EasingRow kEasingRows[] = {{Easing::kLinear, "Linear"},
                                     {Easing::kEaseInOut, "Ease in and out"}};

QString FormatText(AnimationFormat format) {
  switch (format) {
    case AnimationFormat::kMp4:
      return QStringLiteral("H.264 video (MP4)");
    case AnimationFormat::kWebm:
      return QStringLiteral("VP9 video (WebM)");
    case AnimationFormat::kApng:
      return QStringLiteral("Animated PNG");
    case AnimationFormat::kGif:
      return QStringLiteral("GIF");
    case AnimationFormat::kPngSequence:
      return QStringLiteral("Numbered PNG frames");
  }
  return {};
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// A combo box without a current item reports -1, which becomes row 0 here. N is deduced from the
// table, so the upper bound follows when rows are added.
template <typename Row, std::size_t N>
int Clamped(int index, const Row (&)[N]) {
  return std::clamp(index, 0, static_cast<int>(N) - 1);
}

}  // namespace

AnimationDialog::AnimationDialog(QWidget* parent, TessellationWindow& window, int windowWidth,
                                 int windowHeight)
    : QDialog(parent),
      ui_(std::make_unique<Ui::AnimationDialog>()),
      window_(window),
      original_(window.scene()),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight) {
  ui_->setupUi(this);
  fillLists();
  // A default Motion supplies the starting values, so the dialog opens with the struct's own
  // defaults.
  const Motion motion;
  ui_->framesSpin->setRange(kMinFrames, kMaxFrames);
  ui_->framesSpin->setValue(motion.frames);
  ui_->fpsSpin->setRange(kMinFramesPerSecond, kMaxFramesPerSecond);
  ui_->fpsSpin->setValue(motion.framesPerSecond);
  ui_->distanceSpin->setRange(0.0, kMaxMotionDistance);
  ui_->distanceSpin->setDecimals(3);
  ui_->distanceSpin->setValue(motion.distance);
  // The ranges come before the values because a spin box clamps what it is given: the default turn
  // of 360 degrees would not survive the stock upper limit of 99.99.
  for (QDoubleSpinBox* degrees : {ui_->directionSpin, ui_->angleSpin}) {
    degrees->setRange(-kMaxMotionDegrees, kMaxMotionDegrees);
    degrees->setDecimals(1);
  }
  ui_->directionSpin->setValue(Degrees(window.lastDragDirection()));
  ui_->angleSpin->setValue(Degrees(motion.angle));
  ui_->widthEdit->setText(QString::number(windowWidth));
  ui_->heightEdit->setText(QString::number(windowHeight));
  // The signals are connected after the fields are filled, so no handler runs on a half-built
  // form. The two calls at the constructor's end do that first pass instead.
  connect(ui_->motionCombo, &QComboBox::currentIndexChanged, this, [this] { showMotionFields(); });
  connect(ui_->formatCombo, &QComboBox::currentIndexChanged, this, [this] { validate(); });
  // textEdited fires for the user's typing but not for setText, so text set by code in the partner
  // field does not come back as another edit.
  connect(ui_->widthEdit, &QLineEdit::textEdited, this, [this] { sideEdited(true); });
  connect(ui_->heightEdit, &QLineEdit::textEdited, this, [this] { sideEdited(false); });
  connect(ui_->playButton, &QPushButton::clicked, this, [this] { togglePlay(); });
  connect(&preview_, &QTimer::timeout, this, [this] { stepPreview(); });
  ui_->buttons->button(QDialogButtonBox::Ok)
      ->setToolTip(QStringLiteral("Asks for the file's name, then draws the frames into it"));
  ui_->buttons->button(QDialogButtonBox::Cancel)
      ->setToolTip(QStringLiteral("Closes the dialog without exporting"));
  // QDialog::accept and reject are virtual, so these connections reach the overrides below, which
  // end the preview first.
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  showMotionFields();
  validate();
}

AnimationDialog::~AnimationDialog() {
  // Covers destruction while the preview plays. It uses both ui_ and window_, so the window has to
  // outlive the dialog.
  stopPreview();
}

void AnimationDialog::fillLists() {
  for (const MotionRow& row : kMotionRows) ui_->motionCombo->addItem(QString::fromUtf8(row.text));
  ui_->motionCombo->setCurrentIndex(static_cast<int>(Motion().kind));
  for (const SymmetryRow& row : kSymmetryRows) {
    ui_->symmetryCombo->addItem(QString::fromUtf8(row.text));
  }
  for (const EasingRow& row : kEasingRows) ui_->easingCombo->addItem(QString::fromUtf8(row.text));
  for (const AnimationFormat format : kAnimationFormats) {
    ui_->formatCombo->addItem(FormatText(format));
  }
}

AnimationExportOptions AnimationDialog::options() const {
  AnimationExportOptions options;
  Motion& motion = options.motion;
  motion.kind = kMotionRows[Clamped(ui_->motionCombo->currentIndex(), kMotionRows)].kind;
  motion.loopSymmetry =
      kSymmetryRows[Clamped(ui_->symmetryCombo->currentIndex(), kSymmetryRows)].symmetry;
  motion.easing = kEasingRows[Clamped(ui_->easingCombo->currentIndex(), kEasingRows)].easing;
  motion.distance = ui_->distanceSpin->value();
  motion.direction = Radians(ui_->directionSpin->value());
  motion.angle = Radians(ui_->angleSpin->value());
  motion.frames = ui_->framesSpin->value();
  motion.framesPerSecond = ui_->fpsSpin->value();
  const int format = std::clamp(ui_->formatCombo->currentIndex(), 0,
                                static_cast<int>(kAnimationFormats.size()) - 1);
  options.format = kAnimationFormats[static_cast<std::size_t>(format)];
  // The message is dropped here because validate() reads the same fields and shows it. A side that
  // cannot be read becomes 0, and validate() keeps OK disabled for it.
  QString ignored;
  options.width = ReadPictureSide(ui_->widthEdit->text(), {}, &ignored).value_or(0);
  options.height = ReadPictureSide(ui_->heightEdit->text(), {}, &ignored).value_or(0);
  options.scaleLineWidth = ui_->scaleLineWidthCheck->isChecked();
  options.dither = ui_->ditherCheck->isChecked();
  return options;
}

QString AnimationDialog::problem() const {
  return ui_->lblProblem->text();
}

void AnimationDialog::accept() {
  // The preview ends before the dialog does, so whoever acts on the accepted signal finds the
  // window back on original_.
  stopPreview();
  QDialog::accept();
}

void AnimationDialog::reject() {
  stopPreview();
  QDialog::reject();
}

void AnimationDialog::togglePlay() {
  if (playing()) {
    stopPreview();
    return;
  }
  // stepPreview() advances before it draws, so the first tick shows frame 1 and frame 0 appears
  // after the wrap.
  frame_ = 0;
  // Whole milliseconds: 24 frames per second give 1000 / 24 = 41 ms, 240 give 4 ms. The rate is
  // read once, so a change to it takes effect at the next Play.
  preview_.start(std::max(1, 1000 / ui_->fpsSpin->value()));
  ui_->playButton->setText(QStringLiteral("&Stop"));
}

void AnimationDialog::stopPreview() {
  // This makes repeated calls harmless: accept() or reject() may be followed by the destructor. It
  // also keeps a dialog that is not playing from overwriting the window's settings.
  if (!playing()) return;
  preview_.stop();
  ui_->playButton->setText(QStringLiteral("&Play"));
  window_.setSettings(original_);
  window_.redraw();
}

void AnimationDialog::stepPreview() {
  // The fields are read again on each tick, so edits to the motion show while it plays.
  const Motion motion = options().motion;
  // With 48 frames, 47 wraps to 0. If the count drops from 48 to 10 at frame 40, the next is 41 %
  // 10 = 1. The spin box's minimum of 1 keeps the divisor above zero.
  frame_ = (frame_ + 1) % motion.frames;
  // Each frame is derived from original_, not from the view now in the window, so the steps do not
  // compound and rounding does not build up.
  window_.setSettings(FrameScene(motion, original_, frame_));
  window_.redraw();
}

void AnimationDialog::showMotionFields() {
  const MotionKind kind = options().motion.kind;
  const bool translate = kind == MotionKind::kTranslate;
  const bool rotate = kind == MotionKind::kRotate;
  const bool loop = kind == MotionKind::kLoop;
  // The casts give the braced list a single element type, as labels and spin boxes are different
  // classes.
  for (QWidget* w :
       {static_cast<QWidget*>(ui_->lblDistance), static_cast<QWidget*>(ui_->distanceSpin),
        static_cast<QWidget*>(ui_->lblDirection), static_cast<QWidget*>(ui_->directionSpin)}) {
    w->setVisible(translate);
  }
  ui_->lblAngle->setVisible(rotate);
  ui_->angleSpin->setVisible(rotate);
  ui_->lblSymmetry->setVisible(loop);
  ui_->symmetryCombo->setVisible(loop);
}

void AnimationDialog::sideEdited(bool widthEdited) {
  if (ui_->lockSizeCheck->isChecked()) {
    // The edited field comes first and the one to adjust second. The proportions passed are those
    // of the window, not of the sizes typed before.
    KeepProportions(widthEdited ? *ui_->widthEdit : *ui_->heightEdit,
                    widthEdited ? *ui_->heightEdit : *ui_->widthEdit, windowWidth_, windowHeight_,
                    widthEdited);
  }
  // Runs after the partner field is adjusted, so the check sees the final pair of sides.
  validate();
}

void AnimationDialog::validate() {
  QString problem;
  const std::optional<int> width =
      ReadPictureSide(ui_->widthEdit->text(), QStringLiteral("width"), &problem);
  // The height is not read once the width has failed, so the message about the width stays in
  // place and the label names one problem at a time.
  const std::optional<int> height =
      width ? ReadPictureSide(ui_->heightEdit->text(), QStringLiteral("height"), &problem)
            : std::nullopt;
  if (width && height) {
    // The format's own rule is checked once both sides are numbers. For MP4, 801 x 600 is refused
    // for its odd width, while GIF accepts it; this is why a change of format validates again.
    if (const std::optional<QString> odd =
            AnimationSizeProblem(options().format, *width, *height)) {
      problem = QStringLiteral("The size does not fit the format: %1.").arg(*odd);
    }
  }
  // An empty message is the sign of a valid size: it hides the label and enables OK together, so a
  // disabled button comes with its reason.
  const bool valid = problem.isEmpty();
  ui_->lblProblem->setText(problem);
  ui_->lblProblem->setVisible(!valid);
  ui_->buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

}  // namespace velquora
