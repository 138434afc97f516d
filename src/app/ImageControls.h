// The Faces page's "Image" group: the picture of the image fill, its mapping and its placement.
#pragma once

#include <QGroupBox>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace velquora {

class ControlsWindow;
struct Scene;

// Stores into the controls window's bound window, each change one undo step; while
// showing a scene it stores nothing. "Image..." asks for a picture (the readable
// formats listed), refuses one that cannot be read with a message naming it, and fills
// with the picture it takes.
class ImageControls : public QGroupBox {
  Q_OBJECT

 public:
  ImageControls(ControlsWindow& controls, QWidget* page);

  void showScene(const Scene& scene);

  QPushButton* chooseButton() const { return chooseButton_; }
  QComboBox* mappingCombo() const { return mappingCombo_; }
  QDoubleSpinBox* scaleBox() const { return scaleBox_; }
  QDoubleSpinBox* rotationBox() const { return rotationBox_; }
  QDoubleSpinBox* offsetXBox() const { return offsetXBox_; }
  QDoubleSpinBox* offsetYBox() const { return offsetYBox_; }

 private:
  void chooseImage();
  void placementEdited();

  ControlsWindow& controls_;
  QPushButton* chooseButton_;
  QLabel* nameLabel_;
  QComboBox* mappingCombo_;
  QDoubleSpinBox* scaleBox_;
  QDoubleSpinBox* rotationBox_;
  QDoubleSpinBox* offsetXBox_;
  QDoubleSpinBox* offsetYBox_;
  bool showing_ = false;
};

}  // namespace velquora
