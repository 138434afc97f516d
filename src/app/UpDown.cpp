// The up-down arrows: two auto-repeating tool buttons stacked in the control's height.
#include "app/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "app/ControlText.h"

namespace velquora {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setAssociate(QLineEdit* edit) {
  if (edit_) edit_->removeEventFilter(this);
  edit_ = edit;
  if (edit_) edit_->installEventFilter(this);
}

void UpDown::stepBy(int steps) {
  if (!edit_) return;
  // In 64 bits: a typed value near the int limits must not overflow on the way.
  const long long current = IntegerValueOfText(edit_->text());
  const long long next = std::clamp(current + static_cast<long long>(steps) * increment_,
                                    static_cast<long long>(minimum_),
                                    static_cast<long long>(std::max(minimum_, maximum_)));
  edit_->setText(QString::number(next));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  // The type first: the edit sends events of its own destruction through here too,
  // when it is no QLineEdit any more.
  if (event->type() == QEvent::KeyPress && watched == edit_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      stepBy(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace velquora
