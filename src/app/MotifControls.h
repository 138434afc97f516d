// The motif controls of the Faces page: the Draw mode, the stroke colour and Clear Motif.
#pragma once

#include <QObject>

#include "graphics/Color.h"

class QAction;
class QPushButton;
class QToolButton;
class QWidget;

namespace velquora {

class ColorSwatch;

// The stroke colour of a new controls window.
inline constexpr Color kDefaultStrokeColor = MakeColor(255, 200, 0);

// Built onto the Faces page below the face colours. The Draw button shows the Draw Motif
// action, which the frame carries too, so that its key works wherever the focus is in the
// frame or the controls. Draw mode belongs to the controls, not to one window: while it
// is on, the left button draws strokes in every tessellation window instead of moving
// the plane. The swatch opens the colour choice, and its colour is the colour of the strokes drawn
// from then on; it is no field of a scene. Clear Motif asks for the bound window's motif to go
// (`clearRequested`).
class MotifControls : public QObject {
  Q_OBJECT

 public:
  // `frame` (may be null) gets the action as well; the action goes with these controls.
  MotifControls(QWidget* page, QWidget* frame);

  bool drawing() const;
  Color strokeColor() const;
  QAction* drawAction() const { return drawAction_; }
  ColorSwatch* swatch() const { return swatch_; }
  QPushButton* clearButton() const { return clearButton_; }

 signals:
  void clearRequested();

 private:
  QAction* drawAction_ = nullptr;
  QToolButton* drawButton_ = nullptr;
  ColorSwatch* swatch_ = nullptr;
  QPushButton* clearButton_ = nullptr;
};

}  // namespace velquora
