// Group boxes with the title on the frame.
#include "app/GroupFrameStyle.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGroupBox>

namespace velquora {
namespace {

// The title starts this far in from the frame's left edge, with this much room on
// either side of its text.
constexpr int kTitleIndent = 6;
constexpr int kTitlePadding = 2;
// The etched frame: a dark line and a light one.
constexpr int kFrameWidth = 2;

}  // namespace

GroupFrameStyle::GroupFrameStyle() : QProxyStyle(nullptr) {}

QRect GroupFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl part, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
  const QRect all = option->rect;
  const int titleHeight = option->fontMetrics.height();
  switch (part) {
    case SC_GroupBoxFrame:
      return all.adjusted(0, titleHeight / 2, 0, 0);
    case SC_GroupBoxLabel:
      return QRect(all.left() + kTitleIndent, all.top(),
                   option->fontMetrics.horizontalAdvance(box->text) + 2 * kTitlePadding,
                   titleHeight);
    case SC_GroupBoxContents:
      return all.adjusted(kFrameWidth, titleHeight, -kFrameWidth, -kFrameWidth);
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}

void GroupFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
  const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
  painter->save();
  // The top line stops either side of the title, whatever the background behind it.
  if (!box->text.isEmpty()) painter->setClipRegion(QRegion(option->rect).subtracted(title));
  qDrawShadeRect(painter, frame, option->palette, true, 1, 0);
  painter->restore();
  if (box->text.isEmpty()) return;
  drawItemText(painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
               option->state.testFlag(State_Enabled), box->text, QPalette::WindowText);
}

}  // namespace velquora
