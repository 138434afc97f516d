// The export dialog: defaults from the window, the size lock, and the check of both sides.
#include "app/ExportDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "export/PictureRender.h"
#include "ui_ExportDialog.h"

namespace velquora {

namespace {

// The rows of the Format list: the drawings of lines (SVG, PDF) beside each other.
constexpr PictureFormat kFormats[] = {PictureFormat::kPng, PictureFormat::kSvg, PictureFormat::kPdf,
                                      PictureFormat::kBmp};

// The choices an accepted dialog leaves for the next one, in QSettings: the format by its
// file suffix, and the two boxes that belong to the user rather than to the window
// (antialiasing starts as the window draws).
constexpr const char* kFormatSetting = "exportDialog/format";
constexpr const char* kLockSetting = "exportDialog/keepProportions";
constexpr const char* kScaleSetting = "exportDialog/scaleLineWidth";
// The unit is stored by the text of its row, the resolution and line width as typed, so a box left
// empty comes back empty.
constexpr const char* kUnitSetting = "exportDialog/unit";
constexpr const char* kResolutionSetting = "exportDialog/resolution";
constexpr const char* kLineWidthSetting = "exportDialog/lineWidth";

}  // namespace

// `name` goes only into the messages, so callers that ignore the problem pass an empty one.
// *problem is written only on failure and must not be null.
std::optional<int> ReadPictureSide(const QString& text, const QString& name, QString* problem) {
  const QString range = QStringLiteral("%1 to %2 pixels").arg(kMinPictureSide).arg(kMaxPictureSide);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    *problem = QStringLiteral("Enter the %1 (%2).").arg(name, range);
    return std::nullopt;
  }
  bool ok = false;
  // toInt also fails on fractions and on numbers too large for an int, so "12.5" gets the
  // whole-number message rather than the range one.
  const int value = trimmed.toInt(&ok);
  if (!ok) {
    *problem =
        QStringLiteral("The %1 \"%2\" is not a whole number (%3).").arg(name, trimmed, range);
    return std::nullopt;
  }
  if (value < kMinPictureSide || value > kMaxPictureSide) {
    *problem = QStringLiteral("The %1 %2 is outside %3.").arg(name).arg(value).arg(range);
    return std::nullopt;
  }
  return value;
}

void KeepProportions(const QLineEdit& edited, QLineEdit& other, int windowWidth, int windowHeight,
                     bool widthEdited) {
  // ProportionalSide divides by one of these sides, so a window without a size leaves the other
  // box as it is.
  if (windowWidth <= 0 || windowHeight <= 0) return;
  QString ignored;
  if (const std::optional<int> side = ReadPictureSide(edited.text(), {}, &ignored)) {
    // setText does not emit textEdited, so filling the other box cannot call sideEdited again and
    // set the two sides chasing each other. Text that does not read as a side, such as a box just
    // emptied, leaves the other one alone.
    other.setText(QString::number(ProportionalSide(*side, windowWidth, windowHeight, widthEdited)));
  }
}

// With an 800 by 600 window, a width of 1000 gives 1000 * 0.75 = 750, and a height of 300 gives
// 300 * 1.333 = 400. Both window sides must be above zero.
int ProportionalSide(int side, int windowWidth, int windowHeight, bool widthEdited) {
  const double ratio = widthEdited ? static_cast<double>(windowHeight) / windowWidth
                                   : static_cast<double>(windowWidth) / windowHeight;
  const long matched = std::lround(side * ratio);
  // For very long or narrow windows the limit wins over the proportions.
  return static_cast<int>(
      std::clamp(matched, static_cast<long>(kMinPictureSide), static_cast<long>(kMaxPictureSide)));
}

// The sides go in as pixels, matching the initial shownUnit_, before the last choices are
// restored; a restored unit then converts them from there.
ExportDialog::ExportDialog(QWidget* parent, int windowWidth, int windowHeight, bool antialias)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ExportDialog>()),
      windowWidth_(windowWidth),
      windowHeight_(windowHeight) {
  ui_->setupUi(this);
  ui_->widthEdit->setText(QString::number(windowWidth));
  ui_->heightEdit->setText(QString::number(windowHeight));
  ui_->antialiasCheck->setChecked(antialias);
  units_ = AddExportUnitRows(*ui_->form, *this);
  // Connected before showLastChoices, so that restoring a unit runs unitChosen, which converts the
  // sides and updates shownUnit_.
  connect(units_.unit, &QComboBox::currentIndexChanged, this, &ExportDialog::unitChosen);
  connect(units_.resolution, &QLineEdit::textEdited, this, &ExportDialog::validate);
  connect(units_.lineWidth, &QLineEdit::textEdited, this, &ExportDialog::validate);
  showLastChoices();
  // textEdited reports only the user's typing, so sides set by the code, as in unitChosen, do not
  // trigger the size lock.
  connect(ui_->widthEdit, &QLineEdit::textEdited, this, [this] { sideEdited(true); });
  connect(ui_->heightEdit, &QLineEdit::textEdited, this, [this] { sideEdited(false); });
  // The buttons come from the button box, not the .ui, and take their tips here.
  ui_->buttons->button(QDialogButtonBox::Ok)
      ->setToolTip(QStringLiteral("Asks for the file's name, then draws the picture into it"));
  ui_->buttons->button(QDialogButtonBox::Cancel)
      ->setToolTip(QStringLiteral("Closes the dialog without exporting"));
  // accept is virtual, so this runs the override that stores the choices first.
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Restored texts emit no textEdited, and a unit that stays on its row emits no change, so
  // nothing before this is sure to have checked the boxes.
  validate();
}

ExportDialog::~ExportDialog() = default;

void ExportDialog::showLastChoices() {
  const QSettings settings;
  const QString suffix = settings.value(QLatin1String(kFormatSetting)).toString();
  for (int row = 0; row < static_cast<int>(std::size(kFormats)); ++row) {
    if (PictureSuffix(kFormats[row]) == suffix) ui_->formatCombo->setCurrentIndex(row);
  }
  const QVariant lock = settings.value(QLatin1String(kLockSetting));
  // An invalid value means nothing was stored yet; the box then keeps its state from the .ui
  // instead of being cleared.
  if (lock.isValid()) ui_->lockSizeCheck->setChecked(lock.toBool());
  const QVariant scale = settings.value(QLatin1String(kScaleSetting));
  if (scale.isValid()) ui_->scaleLineWidthCheck->setChecked(scale.toBool());
  // The resolution first: the unit converts the window's sides at it.
  units_.resolution->setText(settings.value(QLatin1String(kResolutionSetting)).toString());
  units_.lineWidth->setText(settings.value(QLatin1String(kLineWidthSetting)).toString());
  const int unitRow = units_.unit->findText(settings.value(QLatin1String(kUnitSetting)).toString());
  // Choosing a row other than the current one calls unitChosen at once, through the connection
  // made in the constructor.
  if (unitRow >= 0) units_.unit->setCurrentIndex(unitRow);
}

void ExportDialog::accept() {
  QSettings settings;
  settings.setValue(QLatin1String(kFormatSetting), PictureSuffix(options().format));
  settings.setValue(QLatin1String(kLockSetting), ui_->lockSizeCheck->isChecked());
  settings.setValue(QLatin1String(kScaleSetting), ui_->scaleLineWidthCheck->isChecked());
  settings.setValue(QLatin1String(kUnitSetting), units_.unit->currentText());
  settings.setValue(QLatin1String(kResolutionSetting), units_.resolution->text().trimmed());
  settings.setValue(QLatin1String(kLineWidthSetting), units_.lineWidth->text().trimmed());
  QDialog::accept();
}

ExportOptions ExportDialog::options() const {
  ExportOptions options;
  // The index is -1 when no row is selected; the clamp turns that into the first format.
  const int row =
      std::clamp(ui_->formatCombo->currentIndex(), 0, static_cast<int>(std::size(kFormats)) - 1);
  options.format = kFormats[row];
  QString ignored;
  // A first reading as pixels, 0 when it fails. In millimetres "210" reads here as 210 pixels,
  // until the size from typedSize replaces it below.
  options.width = ReadPictureSide(ui_->widthEdit->text(), {}, &ignored).value_or(0);
  options.height = ReadPictureSide(ui_->heightEdit->text(), {}, &ignored).value_or(0);
  if (const std::optional<PictureSize> size = typedSize(&ignored)) {
    options.size = *size;
    options.width = size->width;
    options.height = size->height;
  }
  options.lineWidth = ReadTypedLineWidth(units_, &ignored).value_or(LineWidth{});
  options.scaleLineWidth = ui_->scaleLineWidthCheck->isChecked();
  options.antialias = ui_->antialiasCheck->isChecked();
  return options;
}

QString ExportDialog::problem() const {
  // validate empties the label when everything reads, so the label itself holds the state and no
  // separate field can disagree with it.
  return ui_->lblProblem->text();
}

void ExportDialog::sideEdited(bool widthEdited) {
  // shownUnit_ is the unit the texts in the boxes are in, which decides how the typed side is
  // read.
  if (shownUnit_ != LengthUnit::kPixel) {
    // A length: the other side in the window's proportions, to hundredths.
    QLineEdit* edited = widthEdited ? ui_->widthEdit : ui_->heightEdit;
    QLineEdit* other = widthEdited ? ui_->heightEdit : ui_->widthEdit;
    bool number = false;
    const double side = edited->text().trimmed().toDouble(&number);
    if (ui_->lockSizeCheck->isChecked() && number && windowWidth_ > 0 && windowHeight_ > 0) {
      const double ratio = widthEdited ? static_cast<double>(windowHeight_) / windowWidth_
                                       : static_cast<double>(windowWidth_) / windowHeight_;
      // With an 800 by 600 window, a width of 33.33 gives 24.9975, shown as 25. Unlike
      // ProportionalSide, nothing is clamped here; the size is left to validate.
      other->setText(QString::number(std::round(side * ratio * 100.0) / 100.0));
    }
    validate();
    return;
  }
  if (ui_->lockSizeCheck->isChecked()) {
    KeepProportions(widthEdited ? *ui_->widthEdit : *ui_->heightEdit,
                    widthEdited ? *ui_->heightEdit : *ui_->widthEdit, windowWidth_, windowHeight_,
                    widthEdited);
  }
  validate();
}

// During the loop shownUnit_ is still the old unit and `unit` the new one; setting shownUnit_
// earlier would make ConvertedSide see equal units and return the texts unchanged.
void ExportDialog::unitChosen() {
  const LengthUnit unit = ShownUnit(units_);
  for (QLineEdit* side : {ui_->widthEdit, ui_->heightEdit}) {
    side->setText(ConvertedSide(side->text(), shownUnit_, unit, units_));
  }
  shownUnit_ = unit;
  validate();
}

std::optional<PictureSize> ExportDialog::typedSize(QString* problem) const {
  // Pixels without a resolution are read as they always were, in whole numbers.
  if (shownUnit_ == LengthUnit::kPixel && !ResolutionTyped(units_)) {
    const std::optional<int> width =
        ReadPictureSide(ui_->widthEdit->text(), QStringLiteral("width"), problem);
    // The height is read only after a good width, so the message for a bad width is not
    // overwritten by one for the height.
    const std::optional<int> height =
        width ? ReadPictureSide(ui_->heightEdit->text(), QStringLiteral("height"), problem)
              : std::nullopt;
    if (!height) return std::nullopt;
    return PixelSpec(*width, *height).size;
  }
  return ReadTypedSize(ui_->widthEdit->text(), ui_->heightEdit->text(), units_, problem);
}

// Runs after each edit and unit change, and is what keeps OK and the message in step.
void ExportDialog::validate() {
  QString problem;
  // The && stops at the first failure: a bad size is reported before a bad line width, and the
  // line width's message shows once the size reads.
  const bool valid =
      typedSize(&problem).has_value() && ReadTypedLineWidth(units_, &problem).has_value();
  ui_->lblProblem->setText(valid ? QString() : problem);
  ui_->lblProblem->setVisible(!valid);
  ui_->buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

}  // namespace velquora
