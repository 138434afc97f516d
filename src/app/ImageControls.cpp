// The "Image" group of the Faces page: choosing the picture and placing it, each change one undo
// step.
#include "app/ImageControls.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "app/ControlsWindow.h"
#include "app/TessellationWindow.h"
#include "images/PictureFile.h"
#include "platform/dialogs/ErrorDisplay.h"
#include "platform/dialogs/FileDialog.h"
#include "scene/SceneImageFile.h"

namespace velquora {

namespace {

// Where the group sits on the Faces page, below the fill list and the face colours.
constexpr QRect kGroupPlace(4, 224, 165, 116);
// The distance from row to row; the fields are 2 pixels lower to leave a gap. The fourth row
// starts at 36 + 3 * 18 = 90 and ends at 106, inside the group's height of 116.
constexpr int kRowHeight = 18;
constexpr int kLabelWidth = 48;
// The mappings as the combo shows them, in the order of their values.
const char* const kMappingTitles[] = {"Triangle", "Rotations", "Face"};

QDoubleSpinBox* NumberBox(QWidget* parent, double lo, double hi, double step, int decimals) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(lo, hi);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  // The value is reported when typing is finished, not at each digit; otherwise typing "1.25"
  // would record several undo steps.
  box->setKeyboardTracking(false);
  return box;
}

QLabel* RowLabel(QWidget* parent, const char* text, int row) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setGeometry(6, 36 + row * kRowHeight, kLabelWidth, kRowHeight - 2);
  return label;
}

}  // namespace

// Builds and fills the fields first and connects them last, so setting them up cannot reach
// placementEdited(). The children belong to this group through their parent.
ImageControls::ImageControls(ControlsWindow& controls, QWidget* page)
    : QGroupBox(QStringLiteral("Image"), page), controls_(controls) {
  setObjectName(QStringLiteral("imageGroup"));
  setGeometry(kGroupPlace);
  chooseButton_ = new QPushButton(QStringLiteral("Image..."), this);
  chooseButton_->setObjectName(QStringLiteral("imageButton"));
  chooseButton_->setGeometry(6, 16, 60, kRowHeight);
  nameLabel_ = new QLabel(this);
  nameLabel_->setGeometry(70, 16, width() - 76, kRowHeight);
  mappingCombo_ = new QComboBox(this);
  mappingCombo_->setObjectName(QStringLiteral("imageMappingCombo"));
  // The index in this list is stored as the mapping itself, so moving a title changes which
  // mapping it selects.
  for (const char* title : kMappingTitles) mappingCombo_->addItem(QString::fromLatin1(title));
  scaleBox_ = NumberBox(this, kMinImageScale, kMaxImageScale, 0.05, 2);
  rotationBox_ = NumberBox(this, kMinImageRotation, kMaxImageRotation, 5.0, 1);
  offsetXBox_ = NumberBox(this, -kMaxImageOffset, kMaxImageOffset, 0.05, 3);
  offsetYBox_ = NumberBox(this, -kMaxImageOffset, kMaxImageOffset, 0.05, 3);
  const char* labels[] = {"Mapping:", "Scale:", "Rotation:", "Offset:"};
  QWidget* fields[] = {mappingCombo_, scaleBox_, rotationBox_, offsetXBox_};
  for (int row = 0; row < 4; ++row) {
    RowLabel(this, labels[row], row);
    fields[row]->setGeometry(6 + kLabelWidth, 36 + row * kRowHeight, 100, kRowHeight - 2);
  }
  // The loop gave the X box the full width of 100; it is cut to 50 here so that Y fits beside it.
  // X covers 54 to 104 and Y 106 to 156, within the group's 165.
  offsetXBox_->setGeometry(6 + kLabelWidth, 36 + 3 * kRowHeight, 50, kRowHeight - 2);
  offsetYBox_->setGeometry(6 + kLabelWidth + 52, 36 + 3 * kRowHeight, 50, kRowHeight - 2);

  chooseButton_->setToolTip(QStringLiteral(
      "Chooses the picture of the Image fill, in any format the program reads, and fills with it"));
  mappingCombo_->setToolTip(QStringLiteral(
      "Triangle: the picture on every triangle, mirrored in the mirror images. Rotations: on "
      "each triangle and its mirror image together, never mirrored. Face: on each whole face"));
  scaleBox_->setToolTip(
      QStringLiteral("The picture's size in its region (1: its square "
                     "around the region's circle)"));
  rotationBox_->setToolTip(
      QStringLiteral("The picture's turn in its region, in degrees "
                     "counter-clockwise"));
  offsetXBox_->setToolTip(
      QStringLiteral("Moves the picture right in its region, in the "
                     "region's radii; Ctrl-drag in the window moves it too"));
  offsetYBox_->setToolTip(
      QStringLiteral("Moves the picture up in its region, in the "
                     "region's radii; Ctrl-drag in the window moves it too"));
  connect(chooseButton_, &QPushButton::clicked, this, &ImageControls::chooseImage);
  // activated comes only from the user's choice, but valueChanged below also comes from
  // setValue(), which is why showScene() needs the showing_ flag.
  connect(mappingCombo_, &QComboBox::activated, this, &ImageControls::placementEdited);
  for (QDoubleSpinBox* box : {scaleBox_, rotationBox_, offsetXBox_, offsetYBox_}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, &ImageControls::placementEdited);
  }
}

// Each setValue() that changes a box calls placementEdited() at once. Without the flag the first
// would store a mix of new and old field values into the bound window and record an undo step for
// it.
void ImageControls::showScene(const Scene& scene) {
  showing_ = true;
  const SceneImage& image = scene.image;
  nameLabel_->setText(image.path.isEmpty() ? QString() : QFileInfo(image.path).fileName());
  mappingCombo_->setCurrentIndex(image.mapping);
  scaleBox_->setValue(image.placement.scale);
  rotationBox_->setValue(image.placement.rotation);
  offsetXBox_->setValue(image.placement.offset.re);
  offsetYBox_->setValue(image.placement.offset.im);
  showing_ = false;
}

// Any one edit writes the mapping and the whole placement from the fields, so they must already
// show the bound window's scene.
void ImageControls::placementEdited() {
  TessellationWindow* window = controls_.boundWindow();
  if (showing_ || !window) return;
  // Taken before setSettings(), because recordChange() below needs the scene as it was before the
  // edit.
  const Scene before = window->drawnScene();
  Scene changed = window->scene();
  changed.image.mapping = mappingCombo_->currentIndex();
  changed.image.placement = {
      scaleBox_->value(), rotationBox_->value(), {offsetXBox_->value(), offsetYBox_->value()}};
  window->setSettings(changed);
  window->redraw();
  window->recordChange(before, QStringLiteral("Change of Image"));
}

// Everything that can fail comes before the scene is touched: with no window, no file chosen or an
// unreadable picture, neither the scene nor the undo history changes.
void ImageControls::chooseImage() {
  TessellationWindow* window = controls_.boundWindow();
  if (!window) return;
  const QString filter = QStringLiteral("Pictures (%1)").arg(ReadablePictureSuffixes().join(u' '));
  const std::optional<QString> chosen =
      AskOpenFileName({window, QStringLiteral("Choose Image"), filter, QStringLiteral("image"),
                       FirstFolder::Pictures});
  if (!chosen) return;
  // An absolute path keeps pointing to the same file if the working directory changes.
  const QString path = QFileInfo(*chosen).absoluteFilePath();
  QString problem = PictureHeaderProblem(path);
  const std::optional<QByteArray> sha = FileSha256(path);
  // A problem found in the header is kept as the message; the failed hash is reported only when
  // the header raised none. Either way a missing hash leaves a problem set, so the function
  // returns before *sha is read.
  if (problem.isEmpty() && !sha) problem = path + QStringLiteral(": cannot be read");
  if (!problem.isEmpty()) {
    ShowStandardError(window, problem);
    return;
  }
  const Scene before = window->drawnScene();
  Scene changed = window->scene();
  changed.image.path = path;
  changed.image.sha256 = *sha;
  // Switching the fill in the same change makes picture and fill mode one undo step. The mapping
  // and placement are left as they were, so a new picture takes the place of the old one.
  changed.drawSettings.fillMode = kFillImage;
  window->setSettings(changed);
  window->redraw();
  window->recordChange(before, QStringLiteral("Change of Image"));
  // The fill list shows "Image" now, and this group the picture's name.
  controls_.showSettingsOf(window);
}

}  // namespace velquora
