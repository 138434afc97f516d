// Radio buttons placed by hand in equal columns and rows under the caption.
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace velquora {

// A change of choice toggles two buttons, one off and one on; passing on only the checked one
// gives a single clicked(). It is sent for choices made in code too, not just by the mouse.
RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit clicked();
  });
}

void RadioGroup::setItems(const QStringList& items) {
  items_ = items;
  Rebuild();
}

void RadioGroup::setColumns(int columns) {
  // PlaceButtons divides by the column count, so it is kept at 1 or more.
  columns_ = columns < 1 ? 1 : columns;
  PlaceButtons();
}

int RadioGroup::itemIndex() const {
  // The ids are the item indexes given in Rebuild; -1 means that nothing is checked.
  return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
  if (index == itemIndex()) return;
  QAbstractButton* target = group_->button(index);
  if (target) {
    target->setChecked(true);
    return;
  }
  // No selection: exclusivity would keep the checked button checked.
  QAbstractButton* checked = group_->checkedButton();
  // Reached for -1 and for any index without a button. Unchecking sends no clicked().
  if (!checked) return;
  group_->setExclusive(false);
  checked->setChecked(false);
  group_->setExclusive(true);
}

QRadioButton* RadioGroup::button(int index) const {
  return qobject_cast<QRadioButton*>(group_->button(index));
}

void RadioGroup::Rebuild() {
  // Read before the buttons go, because the checked id is lost with them.
  const int previous = itemIndex();
  for (QAbstractButton* old : group_->buttons()) {
    group_->removeButton(old);
    delete old;
  }
  for (int i = 0; i < items_.size(); ++i) {
    auto* radio = new QRadioButton(items_[i], this);
    group_->addButton(radio, i);
    radio->show();
  }
  // The choice is kept by position, not by text: with index 2 chosen, a new list of two items
  // leaves nothing checked. Checking the new button sends clicked() again.
  if (previous >= 0 && previous < items_.size()) group_->button(previous)->setChecked(true);
  PlaceButtons();
}

void RadioGroup::PlaceButtons() {
  const QList<QAbstractButton*> buttons = group_->buttons();
  if (buttons.isEmpty()) return;
  // The area below the caption, as the style lays out the group box's contents.
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect area =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  // Rounded up, and filled column by column: 5 buttons in 2 columns need 3 rows, so button 4 lands
  // in column 1, row 1.
  const int rows = (static_cast<int>(buttons.size()) + columns_ - 1) / columns_;
  const int cellWidth = area.width() / columns_;
  const int cellHeight = area.height() / rows;
  for (int i = 0; i < buttons.size(); ++i) {
    QAbstractButton* radio = group_->button(i);
    const int column = i / rows;
    const int row = i % rows;
    const int h = radio->sizeHint().height();
    radio->setGeometry(area.left() + 4 + column * cellWidth,
                       area.top() + row * cellHeight + (cellHeight - h) / 2, cellWidth - 4, h);
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // The buttons have no layout to move them, so each new size places them again.
  PlaceButtons();
}

}  // namespace velquora
