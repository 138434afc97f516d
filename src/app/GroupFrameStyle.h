// The look of the controls window's groups: an etched frame with the title on its top line.
#pragma once

#include <QProxyStyle>

namespace velquora {

// Draws a group box the way the platform of the controls' layout draws a group or a
// radio group: one etched frame around the whole box, its top line through the middle
// of the title (broken where the title is), which sits a little in from the left; the
// contents begin below the title. Everything else is the application style's. The
// controls' places (a 33 pixels high radio group, colour rows from 16 pixels down)
// are made for this look.
class GroupFrameStyle : public QProxyStyle {
  Q_OBJECT

 public:
  GroupFrameStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
};

}  // namespace velquora
