#pragma once
// A group box holding one column of radio buttons, one per item; ItemIndex is
// the checked item (-1 for none).

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

class TVXRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit TVXRadioGroup(QWidget* Parent = nullptr);

  QStringList Items() const;
  void SetItems(const QStringList& Items);
  void AddItem(const QString& Item);
  void ClearItems();
  int ItemIndex() const;
  void SetItemIndex(int Index);

 signals:
  void ItemIndexChanged(int Index);

 private:
  QButtonGroup* FGroup;
  QVBoxLayout* FLayout;
};
