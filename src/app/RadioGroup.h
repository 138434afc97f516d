// A captioned group of radio buttons in columns, with an item index.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace velquora {

// clicked() is emitted whenever the item index changes, by the user or by
// setItemIndex: observers that must not react to code set their own guard.
class RadioGroup : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(QStringList items READ items WRITE setItems)
  Q_PROPERTY(int columns READ columns WRITE setColumns)
  Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  QStringList items() const { return items_; }
  void setItems(const QStringList& items);
  int columns() const { return columns_; }
  void setColumns(int columns);
  // -1 when no button is checked.
  int itemIndex() const;
  void setItemIndex(int index);

  QRadioButton* button(int index) const;

 signals:
  void clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rebuild();
  void PlaceButtons();

  QStringList items_;
  int columns_ = 1;
  QButtonGroup* group_;
};

}  // namespace velquora
