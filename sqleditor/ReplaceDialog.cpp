/*
 * Collects the texts and options of a replace and reports the chosen action as the dialog result:
 * mrOk for Find, mrYes for Replace All, mrCancel for Cancel. The dialog does no searching itself;
 * the caller reads the choices through the accessors after it closes. One instance is reused, so
 * texts and options carry over from one use to the next. SearchTextChanged ties the two action
 * buttons to the search text, on each edit and again on each show.
 */
#include "sqleditor/ReplaceDialog.h"

#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/RadioGroup.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// Turns null by itself when the owner deletes the dialog, which tells ReplaceDialog to build
// another.
QPointer<TReplaceDialog> GReplaceDialog;

TVXComboBox* SearchCombo(QWidget* Owner, const char* Name) {
  auto* C = new TVXComboBox(Owner);
  C->setObjectName(QString::fromLatin1(Name));
  C->setEditable(true);
  // Enter in the combo must not add an entry by itself; done puts the texts into the lists.
  C->setInsertPolicy(QComboBox::NoInsert);
  C->setMinimumWidth(220);
  return C;
}

QPushButton* DialogButton(QWidget* Owner, const char* Name, const QString& Caption) {
  auto* B = new QPushButton(Caption, Owner);
  B->setObjectName(QString::fromLatin1(Name));
  // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then take
  // Enter. With this off, Enter stays with Find, the default button.
  B->setAutoDefault(false);
  return B;
}

}  // namespace

TReplaceDialog::TReplaceDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("ReplaceDialog"));
  setWindowTitle(QStringLiteral("Replace"));
  SearchForLabel = new QLabel(QStringLiteral("Search for"), this);
  SearchForLabel->setObjectName(QStringLiteral("SearchForLabel"));
  ReplaceWithLabel = new QLabel(QStringLiteral("Replace with"), this);
  ReplaceWithLabel->setObjectName(QStringLiteral("ReplaceWithLabel"));
  SearchForComboBox = SearchCombo(this, "SearchForComboBox");
  ReplaceWithComboBox = SearchCombo(this, "ReplaceWithComboBox");
  SearchForLabel->setBuddy(SearchForComboBox);
  ReplaceWithLabel->setBuddy(ReplaceWithComboBox);
  connect(SearchForComboBox, &QComboBox::editTextChanged, this, Guarded([this] { SearchTextChanged(); }));

  OptionsGroupBox = new QGroupBox(QStringLiteral(" Options "), this);
  OptionsGroupBox->setObjectName(QStringLiteral("OptionsGroupBox"));
  CaseSensitiveCheckBox = new QCheckBox(QStringLiteral(" Case sensitive"), OptionsGroupBox);
  CaseSensitiveCheckBox->setObjectName(QStringLiteral("CaseSensitiveCheckBox"));
  WholeWordsCheckBox = new QCheckBox(QStringLiteral(" Whole words only"), OptionsGroupBox);
  WholeWordsCheckBox->setObjectName(QStringLiteral("WholeWordsCheckBox"));
  auto* OptionsLayout = new QVBoxLayout(OptionsGroupBox);
  OptionsLayout->addWidget(CaseSensitiveCheckBox);
  OptionsLayout->addWidget(WholeWordsCheckBox);

  ReplaceInRadioGroup = new TVXRadioGroup(this);
  ReplaceInRadioGroup->setObjectName(QStringLiteral("ReplaceInRadioGroup"));
  ReplaceInRadioGroup->setTitle(QStringLiteral(" Replace in "));
  // The order matters: ReplaceInWholeFile takes index 0 to mean the whole file.
  ReplaceInRadioGroup->SetItems({QStringLiteral(" Whole file"), QStringLiteral(" All open files")});
  ReplaceInRadioGroup->SetItemIndex(0);

  FindButton = DialogButton(this, "FindButton", QStringLiteral("&Find"));
  FindButton->setDefault(true);
  ReplaceAllButton = DialogButton(this, "ReplaceAllButton", QStringLiteral("&Replace All"));
  CancelButton = DialogButton(this, "CancelButton", QStringLiteral("Cancel"));
  // The search text starts empty and no change signal has come yet, so the disabled state is set
  // by hand.
  FindButton->setEnabled(false);
  ReplaceAllButton->setEnabled(false);
  connect(FindButton, &QPushButton::clicked, this, Guarded([this] { done(mrOk); }));
  connect(ReplaceAllButton, &QPushButton::clicked, this, Guarded([this] { done(mrYes); }));
  connect(CancelButton, &QPushButton::clicked, this, Guarded([this] { done(mrCancel); }));

  auto* Grid = new QGridLayout(this);
  Grid->addWidget(SearchForLabel, 0, 0);
  Grid->addWidget(SearchForComboBox, 0, 1);
  Grid->addWidget(ReplaceWithLabel, 1, 0);
  Grid->addWidget(ReplaceWithComboBox, 1, 1);
  auto* Groups = new QHBoxLayout;
  Groups->addWidget(OptionsGroupBox);
  Groups->addWidget(ReplaceInRadioGroup);
  Grid->addLayout(Groups, 2, 0, 1, 2);
  auto* Buttons = new QVBoxLayout;
  Buttons->addWidget(FindButton);
  Buttons->addWidget(ReplaceAllButton);
  Buttons->addWidget(CancelButton);
  Buttons->addStretch(1);
  Grid->addLayout(Buttons, 0, 2, 3, 1);
  // The size is fitted once the layout is complete, and only then does StoreDesignedSize run.
  adjustSize();
  StoreDesignedSize();
}

QString TReplaceDialog::SearchText() const { return SearchForComboBox->currentText(); }
QString TReplaceDialog::ReplaceText() const { return ReplaceWithComboBox->currentText(); }
bool TReplaceDialog::SearchCaseSensitive() const { return CaseSensitiveCheckBox->isChecked(); }
bool TReplaceDialog::SearchWholeWords() const { return WholeWordsCheckBox->isChecked(); }
bool TReplaceDialog::ReplaceInWholeFile() const { return ReplaceInRadioGroup->ItemIndex() == 0; }

void TReplaceDialog::SearchTextChanged() {
  const bool HasText = !SearchForComboBox->currentText().isEmpty();
  FindButton->setEnabled(HasText);
  ReplaceAllButton->setEnabled(HasText);
}

void TReplaceDialog::showEvent(QShowEvent* Event) {
  // Translating the form resets the radio group; the user's choice stays.
  const int ReplaceIn = ReplaceInRadioGroup->ItemIndex();
  TDialog::showEvent(Event);
  // Put back after the base class call, since that is where the translation happens.
  ReplaceInRadioGroup->SetItemIndex(ReplaceIn);
  SearchTextChanged();
  const QFontMetrics M(font());
  // Both labels get the width of the longer text plus 12, which lines up the combos. This is
  // measured after the base call so that translated texts count.
  const int LabelWidth =
      std::max(M.horizontalAdvance(SearchForLabel->text()), M.horizontalAdvance(ReplaceWithLabel->text())) + 12;
  SearchForLabel->setFixedWidth(LabelWidth);
  ReplaceWithLabel->setFixedWidth(LabelWidth);
  int ButtonWidth = 0;
  // The ampersand marks the shortcut and takes no room, so it is left out of the measurement.
  // text() returns a copy, so the caption keeps it.
  for (QPushButton* B : {FindButton, ReplaceAllButton, CancelButton})
    ButtonWidth = std::max(ButtonWidth, M.horizontalAdvance(B->text().remove(QLatin1Char('&'))));
  // A widest caption of 60 pixels gives 74, which is raised to 83; one of 90 gives 104. All three
  // buttons share the result.
  ButtonWidth = std::max(ButtonWidth + 14, 83);
  for (QPushButton* B : {FindButton, ReplaceAllButton, CancelButton}) B->setFixedWidth(ButtonWidth);
  if (SearchForComboBox->isEnabled()) SearchForComboBox->setFocus();
}

void TReplaceDialog::done(int Result) {
  // The lists are updated while the dialog is still open, and only for Find; the other results
  // leave them as they were.
  if (Result == mrOk) {
    InsertTextToCombo(SearchForComboBox);
    InsertTextToCombo(ReplaceWithComboBox);
  }
  TDialog::done(Result);
}

TReplaceDialog* ReplaceDialog(QWidget* Owner) {
  // Owner counts only when the dialog is created; later calls get the existing one with its first
  // owner.
  if (!GReplaceDialog) GReplaceDialog = new TReplaceDialog(Owner);
  SetStyledFormSize(GReplaceDialog);
  return GReplaceDialog;
}
