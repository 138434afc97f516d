// AnimationDialog: the motion, frames, size and format of an animation to export, and its preview.
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

#include "animation/Motion.h"
#include "scene/Scene.h"
#include "animation/AnimationFormat.h"

namespace Ui {
class AnimationDialog;
}

namespace velquora {

class TessellationWindow;

struct AnimationExportOptions {
  Motion motion;
  AnimationFormat format = AnimationFormat::kMp4;
  int width = 0;
  int height = 0;
  bool scaleLineWidth = false;
  bool dither = true;
};

// Starts with the window's device size and the last drag's direction. The size lock and its
// check are the export dialog's (ProportionalSide, ReadPictureSide); an H.264 video also needs
// even sides. Play steps the window's view through the motion on a timer, at the frame rate
// shown; Stop, OK and Cancel give the window its scene back, its undo history untouched.
class AnimationDialog : public QDialog {
  Q_OBJECT

 public:
  AnimationDialog(QWidget* parent, TessellationWindow& window, int windowWidth, int windowHeight);
  ~AnimationDialog() override;

  // What the dialog shows; the sizes are meaningful while problem() is empty.
  AnimationExportOptions options() const;
  // Why OK is disabled, or an empty text.
  QString problem() const;
  bool playing() const { return preview_.isActive(); }

  void accept() override;
  void reject() override;

 private:
  void fillLists();
  void togglePlay();
  void stopPreview();
  void stepPreview();
  void showMotionFields();
  void sideEdited(bool widthEdited);
  void validate();

  std::unique_ptr<Ui::AnimationDialog> ui_;
  TessellationWindow& window_;
  Scene original_;  // the window's scene when the dialog opened, given back after a preview
  int windowWidth_;
  int windowHeight_;
  QTimer preview_;
  int frame_ = 0;
};

}  // namespace velquora
