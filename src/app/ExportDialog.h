// ExportDialog: the format, size, line width and antialiasing of a picture to export.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <optional>

#include "app/ExportUnits.h"
#include "export/PhysicalSize.h"
#include "export/PictureFile.h"

namespace Ui {
class ExportDialog;
}

namespace velquora {

struct ExportOptions {
  PictureFormat format = PictureFormat::kPng;
  int width = 0;
  int height = 0;
  // The same size with its unit and resolution, for the file's own size (an SVG's or PDF's
  // width in millimetres, a PNG's resolution).
  PictureSize size;
  // The lines' own width in the file (a length or the hairline), or the window's.
  LineWidth lineWidth;
  bool scaleLineWidth = false;
  bool antialias = false;
};

// Starts with the window's client size and antialiasing, and the format, size lock, line
// width scaling, unit, resolution and line width of the dialog last accepted. While the lock is on,
// editing one side sets the other in the window's proportions (equal for a square window). OK is
// enabled only while both sides are whole numbers of kMinPictureSide to kMaxPictureSide pixels;
// otherwise the dialog says what is wrong.
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(QWidget* parent, int windowWidth, int windowHeight, bool antialias);
  ~ExportDialog() override;

  // What the dialog shows; the sizes are meaningful while problem() is empty.
  ExportOptions options() const;
  // Why OK is disabled, or an empty text.
  QString problem() const;

  // Remembers the choices for the next dialog, then closes it.
  void accept() override;

 private:
  void showLastChoices();
  void sideEdited(bool widthEdited);
  void validate();
  void unitChosen();
  // The size the boxes say, or nothing with the reason in *problem.
  std::optional<PictureSize> typedSize(QString* problem) const;

  std::unique_ptr<Ui::ExportDialog> ui_;
  int windowWidth_;
  int windowHeight_;
  ExportUnitRows units_;
  LengthUnit shownUnit_ = LengthUnit::kPixel;
};

// A side typed into the dialog: the number of pixels, or nothing with the reason.
std::optional<int> ReadPictureSide(const QString& text, const QString& name, QString* problem);

// The other side of a picture in the window's proportions when one side is `side` pixels (the
// width when `widthEdited`), within kMinPictureSide to kMaxPictureSide: what the size lock sets.
int ProportionalSide(int side, int windowWidth, int windowHeight, bool widthEdited);

// The size lock of a dialog in pixels: `other` gets the side in the window's proportions
// to the one typed into `edited`, when that reads as a side (and the window has a size).
void KeepProportions(const QLineEdit& edited, QLineEdit& other, int windowWidth, int windowHeight,
                     bool widthEdited);

}  // namespace velquora
