/*
 * Keeps radio buttons in an exclusive QButtonGroup whose ids are the item indexes, so the checked
 * id serves as ItemIndex and every toggle to on is reported through ItemIndexChanged.
 */
#include "common/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TVXRadioGroup::TVXRadioGroup(QWidget* Parent)
    : QGroupBox(Parent), FGroup(new QButtonGroup(this)), FLayout(new QVBoxLayout(this)) {
  connect(FGroup, &QButtonGroup::idToggled, this, [this](int Id, bool Checked) {
    if (Checked) emit ItemIndexChanged(Id);
  });
}

QStringList TVXRadioGroup::Items() const {
  QStringList R;
  for (QAbstractButton* B : FGroup->buttons()) R << B->text();
  return R;
}

void TVXRadioGroup::SetItems(const QStringList& Items) {
  const int Index = ItemIndex();
  ClearItems();
  for (const QString& Item : Items) AddItem(Item);
  // An index past the new end is dropped; -1 passes the test but matches no button.
  if (Index < Items.size()) SetItemIndex(Index);
}

void TVXRadioGroup::AddItem(const QString& Item) {
  auto* B = new QRadioButton(Item, this);
  // The count before adding is the next free id: 0, 1, 2.
  FGroup->addButton(B, int(FGroup->buttons().size()));
  FLayout->addWidget(B);
}

void TVXRadioGroup::ClearItems() {
  for (QAbstractButton* B : FGroup->buttons()) {
    FGroup->removeButton(B);
    delete B;
  }
}

int TVXRadioGroup::ItemIndex() const { return FGroup->checkedId(); }

void TVXRadioGroup::SetItemIndex(int Index) {
  if (QAbstractButton* B = FGroup->button(Index)) B->setChecked(true);
}
