/*
 * Builds the controls of an options page and ties each one to the option it edits. An Add helper
 * creates a control, puts it in the current target layout and registers two closures, one that
 * copies the option into the control and one that copies it back. GetData and PutData run these
 * closures in the order they were registered, so a page's constructor settles both its layout and
 * its transfers. The closures hold plain pointers to the options, which must therefore outlive the
 * page. GetData has to come before PutData, or the controls' initial states would be stored.
 */
#include "options/OptionsFrame.h"

#include "common/LanguageDataModule.h"
#include "common/OptionsContainer.h"
#include "controls/ColorNames.h"
#include "editor/InkColors.h"
#include "controls/VXControls.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstdlib>
#include <memory>

TQuilletOptionsContainer& PageOptions() { return *OptionsContainer(); }

// An exception from the catalogue is treated like an empty text: both end in Fallback, so a page
// can still be built without a catalogue. Both arguments are read as Latin-1.
QString CatalogueConstant(const char* Name, const char* Fallback) {
  try {
    const QString T = LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
    if (!T.isEmpty()) return T;
  } catch (...) {
  }
  return QString::fromLatin1(Fallback);
}

TFontLabel::TFontLabel(QWidget* Parent) : QWidget(Parent) {
  auto* L = new QHBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  FLabel = new QLabel(this);
  FButton = new QToolButton(this);
  FButton->setText(QStringLiteral("..."));
  FButton->setToolTip(QStringLiteral("Select a font"));
  L->addWidget(FLabel, 1);
  L->addWidget(FButton);
  connect(FButton, &QToolButton::clicked, this, [this] {
    QFont Start(FName);
    // FSize is 0 until SetLabelFont has run, and QFont accepts only positive point sizes.
    if (FSize > 0) Start.setPointSize(FSize);
    // The dialog is opened on an installed family in its upright, normal-weight
    // style; left to itself it would pick any style of a substituted family.
    const QString Family = QFontInfo(Start).family();
    Start.setFamily(Family);
    int Best = -1;
    for (const QString& Style : QFontDatabase::styles(Family)) {
      // (The database's italic test does not count oblique styles as slanted.)
      if (QFontDatabase::font(Family, Style, 10).style() != QFont::StyleNormal) continue;
      const int Distance = std::abs(QFontDatabase::weight(Family, Style) - int(QFont::Normal));
      // Picks the upright style whose weight is nearest to normal, 400. Weights 300, 400 and 700
      // give distances 100, 0 and 300, so the second wins; on a tie the style listed first stays.
      if (Best < 0 || Distance < Best) {
        Best = Distance;
        Start.setStyleName(Style);
      }
    }
    bool Ok = false;
    const QFont Chosen = QFontDialog::getFont(&Ok, Start, this);
    if (!Ok) return;
    SetLabelFont(Chosen.family(), Chosen.pointSize());
    // Sent only after a choice in the dialog. SetLabelFont itself is silent, so filling the label
    // from GetData does not look like a user's change.
    emit FontChosen();
  });
}

// The face is built on the label's present font, so a Size of 0 or less keeps the point size drawn
// so far, while FSize and the text take the value as given.
void TFontLabel::SetLabelFont(const QString& Name, int Size) {
  FName = Name;
  FSize = Size;
  QFont F = FLabel->font();
  F.setFamily(Name);
  if (Size > 0) F.setPointSize(Size);
  FLabel->setFont(F);
  FLabel->setText(Text());
}

QString TFontLabel::Text() const { return QStringLiteral("%1 %2pt").arg(FName).arg(FSize); }

TOptionsFrame::TOptionsFrame(QWidget* AOwner) : QFrame(AOwner), FOwnerForm(AOwner) {
  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins(8, 8, 8, 8);
  FLayout->setSpacing(4);
  // This stretch stays the last item of the page; Place inserts ahead of it, which keeps the
  // controls packed at the top.
  FLayout->addStretch(1);
  FTarget = FLayout;
}

void TOptionsFrame::GetData() {
  for (const auto& F : FGetters) F();
}

void TOptionsFrame::PutData() {
  for (const auto& F : FPutters) F();
}

// The whole trimmed text must be a decimal int: " 12 " gives 12, while an empty text, "12a" or a
// number too large for int gives Fallback.
int TOptionsFrame::NumberOf(const TVXEdit* Edit, int Fallback) {
  bool Ok = false;
  const int V = Edit->text().trimmed().toInt(&Ok, 10);
  return Ok ? V : Fallback;
}

namespace {
// Adds W to the layout, ahead of the page's closing stretch.
void Place(QBoxLayout* Layout, QWidget* W) {
  // With two controls and the closing stretch the count is 3, so the next control goes in at 2. A
  // target layout that is empty or does not end in a spacer simply gets the control appended.
  const int Stretch = Layout->count() > 0 && Layout->itemAt(Layout->count() - 1)->spacerItem() ? 1 : 0;
  Layout->insertWidget(Layout->count() - Stretch, W);
}
}  // namespace

QLabel* TOptionsFrame::AddLabel(const QString& Text) {
  auto* L = new QLabel(Text, this);
  L->setWordWrap(true);
  Place(FTarget, L);
  return L;
}

TVXCheckBox* TOptionsFrame::AddCheckBox(const QString& Caption, bool* Target) {
  auto* C = new TVXCheckBox(QLatin1Char(' ') + Caption, this);
  // The object name is the bare caption, without the leading space shown on the control.
  C->setObjectName(Caption);
  Place(FTarget, C);
  OnGetData([C, Target] { C->setChecked(*Target); });
  OnPutData([C, Target] { *Target = C->isChecked(); });
  return C;
}

TVXEdit* TOptionsFrame::AddNumberEdit(const QString& Caption, int* Target, int Fallback) {
  AddLabel(Caption);
  auto* E = new TVXEdit(this);
  E->setObjectName(Caption);
  E->SetOnlyNumbers(true);
  E->setMaximumWidth(80);
  Place(FTarget, E);
  OnGetData([E, Target] { E->setText(QString::number(*Target)); });
  // Text that is no number stores Fallback, not the value the option had before.
  OnPutData([E, Target, Fallback] { *Target = NumberOf(E, Fallback); });
  return E;
}

TVXComboBox* TOptionsFrame::AddList(const QString& Caption, const QStringList& Items, int* Target) {
  AddLabel(Caption);
  auto* B = new TVXComboBox(this);
  B->setObjectName(Caption);
  B->addItems(Items);
  Place(FTarget, B);
  OnGetData([B, Target] { B->setCurrentIndex(*Target >= 0 && *Target < B->count() ? *Target : -1); });
  // The position is what is stored, so reordering Items changes the meaning of values already
  // saved.
  OnPutData([B, Target] { *Target = B->currentIndex(); });
  return B;
}

TVXComboBox* TOptionsFrame::AddEditableCombo(const QString& Caption, const QStringList& Items, QString* Target) {
  AddLabel(Caption);
  auto* B = new TVXComboBox(this);
  B->setObjectName(Caption);
  B->setEditable(true);
  B->addItems(Items);
  Place(FTarget, B);
  // The box is editable, so a stored text that is not among Items is still shown and is stored
  // again unchanged.
  OnGetData([B, Target] { B->setCurrentText(*Target); });
  OnPutData([B, Target] { *Target = B->currentText(); });
  return B;
}

QComboBox* TOptionsFrame::AddColorBox(const QString& Caption, QString* Target) {
  AddLabel(Caption);
  auto* B = new QComboBox(this);
  B->setObjectName(Caption);
  // The colour is dereferenced unchecked: Name must be one that StringToColor can read. Select
  // tests this before it calls.
  auto Swatch = [](const QString& Name) {
    QPixmap P(12, 12);
    P.fill(TColorToQColor(InkColorToRGB(*StringToColor(Name))));
    return QIcon(P);
  };
  // The first entry picks any colour in the colour dialog.
  B->addItem(LanguageDataModule()->GetConstant(QStringLiteral("SColorBoxCustomCaption")));
  for (const QString& Name : ColorNames()) B->addItem(Swatch(Name), Name);
  // The entry of a colour name, added to the list when it is a custom one ("$00BBGGRR").
  auto Select = [B, Swatch](const QString& Name) {
    int I = B->findText(Name, Qt::MatchFixedString);
    // An index below 1 means not found, or the custom entry at 0, which stands for no colour. The
    // search ignores case, and a custom colour once added is found the next time, so it is not
    // added twice.
    if (I < 1 && StringToColor(Name)) {
      B->addItem(Swatch(Name), Name);
      I = B->count() - 1;
    }
    B->setCurrentIndex(I);
  };
  // Shared, because the change handler and the GetData closure each keep a copy and must see the
  // same text.
  auto Chosen = std::make_shared<QString>();  // the entry shown before "Custom..." was picked
  connect(B, &QComboBox::currentIndexChanged, B, [B, Chosen, Select](int I) {
    if (I != 0) {
      if (I > 0) *Chosen = B->itemText(I);
      return;
    }
    const std::optional<TColor> Was = StringToColor(*Chosen);
    const QColor Picked = QColorDialog::getColor(Was ? TColorToQColor(InkColorToRGB(*Was)) : QColor(Qt::white), B);
    // Select changes the index, which would run this handler again. After a cancelled dialog
    // Chosen is unchanged, so the box returns to the entry it showed before.
    const QSignalBlocker Block(B);
    if (Picked.isValid()) *Chosen = ColorToString(QColorToTColor(Picked));
    Select(*Chosen);
  });
  Place(FTarget, B);
  OnGetData([B, Target, Select, Chosen] {
    // With signals blocked the handler does not record the entry, so Chosen is set by hand below.
    const QSignalBlocker Block(B);
    Select(*Target);
    *Chosen = B->currentIndex() > 0 ? B->currentText() : QString();
  });
  OnPutData([B, Target] {
    // With no colour selected the option is left as it was, so a stored name that could not be
    // read is not overwritten.
    if (B->currentIndex() > 0) *Target = B->currentText();
  });
  return B;
}

TFontLabel* TOptionsFrame::AddFontLabel(const QString& Caption, QString* Name, int* Size) {
  AddLabel(Caption);
  auto* F = new TFontLabel(this);
  F->setObjectName(Caption);
  Place(FTarget, F);
  OnGetData([F, Name, Size] { F->SetLabelFont(*Name, *Size); });
  OnPutData([F, Name, Size] {
    *Name = F->FontName();
    *Size = F->FontSize();
  });
  return F;
}
