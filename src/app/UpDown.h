// Up/down arrow buttons that step the integer in an associated line edit.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace velquora {

// The arrows read the edit's integer value (IntegerValueOfText), add or subtract the
// increment, keep the result within [minimum, maximum] (no wrap) and write it back as
// plain decimal text. Typing into the edit stays free; the up and down keys in the
// edit step like the arrows. The edit's own change signal is what observers use.
class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int increment READ increment WRITE setIncrement)

 public:
  explicit UpDown(QWidget* parent = nullptr);

  void setAssociate(QLineEdit* edit);
  QLineEdit* associate() const { return edit_; }

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int increment() const { return increment_; }
  void setMinimum(int value) { minimum_ = value; }
  void setMaximum(int value) { maximum_ = value; }
  void setIncrement(int value) { increment_ = value; }

  // One press of the up arrow (steps > 0) or of the down arrow (steps < 0).
  void stepBy(int steps);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  QPointer<QLineEdit> edit_;
  int minimum_ = 0;
  int maximum_ = 100;
  int increment_ = 1;
};

}  // namespace velquora
