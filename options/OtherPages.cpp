// The tab, browser, output, print and menu pages of the options dialog.
#include "options/OptionsPages.h"

#include "common/LanguageDataModule.h"
#include "common/OptionsContainer.h"
#include "controls/VXControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>

namespace {

// The helpers take the addresses of options once, while a page is constructed, so the container
// must remain the same object for as long as the page lives.
TQuilletOptionsContainer& O() { return PageOptions(); }
QString Constant(const char* Name, const char* Fallback) { return CatalogueConstant(Name, Fallback); }

// Offered in editable combo boxes: the option receives the text itself, not a position, and may
// also hold something the user typed.
const QStringList KAlignItems = {QStringLiteral("Bottom"), QStringLiteral("Top")};

}  // namespace

// All seven targets are plain bool pointers, so the compiler cannot notice two that are swapped.
// Their order here must match the order in QUILLET_TABS_OPTIONS.
TOptionsTabsFrame::TOptionsTabsFrame(QWidget* AOwner, bool* CloseTabByDblClick, bool* CloseTabByMiddleClick,
                                     bool* MultiLine, bool* DoubleBuffered, bool* ShowCloseButton, bool* ShowImage,
                                     bool* RightClickSelect)
    : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Close Tab by Double Click"), CloseTabByDblClick);
  AddCheckBox(QStringLiteral("Close Tab by Middle-Click"), CloseTabByMiddleClick);
  AddCheckBox(QStringLiteral("Multiline"), MultiLine);
  AddCheckBox(QStringLiteral("Double Buffered"), DoubleBuffered);
  AddCheckBox(QStringLiteral("Show Close Button"), ShowCloseButton);
  AddCheckBox(QStringLiteral("Show Image"), ShowImage);
  AddCheckBox(QStringLiteral("Right Click Select"), RightClickSelect);
}

// Expands to the last seven constructor arguments by pasting the prefix onto each option name:
// Editor yields &O().EditorCloseTabByDblClick, &O().EditorCloseTabByMiddleClick and so on. A new
// prefix needs all seven members in the container.
#define QUILLET_TABS_OPTIONS(Prefix)                                                              \
  &O().Prefix##CloseTabByDblClick, &O().Prefix##CloseTabByMiddleClick, &O().Prefix##MultiLine,   \
      &O().Prefix##DoubleBuffered, &O().Prefix##ShowCloseButton, &O().Prefix##ShowImage,          \
      &O().Prefix##RightClickSelect

TOptionsEditorTabsFrame::TOptionsEditorTabsFrame(QWidget* AOwner)
    : TOptionsTabsFrame(AOwner, QUILLET_TABS_OPTIONS(Editor)) {}
TOptionsConnectionTabsFrame::TOptionsConnectionTabsFrame(QWidget* AOwner)
    : TOptionsTabsFrame(AOwner, QUILLET_TABS_OPTIONS(Connection)) {}
TOptionsOutputTabsFrame::TOptionsOutputTabsFrame(QWidget* AOwner)
    : TOptionsTabsFrame(AOwner, QUILLET_TABS_OPTIONS(Output)) {}

TOptionsSchemaBrowserFrame::TOptionsSchemaBrowserFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddEditableCombo(QStringLiteral("Button Panel Align"), KAlignItems, &O().SchemaBrowserAlign);
  AddCheckBox(QStringLiteral("Show Tree Lines"), &O().SchemaBrowserShowTreeLines);
  // 16 is stored when the edit is left without a valid number; it is not a default shown in
  // advance.
  AddNumberEdit(QStringLiteral("Indent"), &O().SchemaBrowserIndent, 16);
}

TOptionsObjectFrameFrame::TOptionsObjectFrameFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddEditableCombo(QStringLiteral("Button Panel Align"), KAlignItems, &O().ObjectFrameAlign);
  AddCheckBox(QStringLiteral("Show Creation and Modification Timestamp"),
              &O().ShowObjectCreationAndModificationTimestamp);
  AddCheckBox(QStringLiteral("Show Data Search Panel"), &O().ShowDataSearchPanel);
  AddCheckBox(QStringLiteral("Filter On Typing"), &O().FilterOnTyping);
}

TOptionsOutputFrame::TOptionsOutputFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Show Tree Lines"), &O().OutputShowTreeLines);
  AddNumberEdit(QStringLiteral("Indent"), &O().OutputIndent, 16);
}

// No Add helper covers a slider, so this page places it, labels it and registers its transfers by
// hand.
TOptionsDBMSOutputFrame::TOptionsDBMSOutputFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  FLabel = AddLabel(QStringLiteral("Polling interval: 1 second"));
  FLabel->setObjectName(QStringLiteral("PollingIntervalLabel"));
  FBar = new QSlider(Qt::Horizontal, this);
  FBar->setObjectName(QStringLiteral("PollingIntervalTrackBar"));
  // The slider clamps what it is given: a stored 0 is shown as 1 and a stored 15 as 10, and the
  // clamped value is what OK stores.
  FBar->setRange(1, 10);
  // The layout holds the label and the closing stretch at this point, so count 2 minus 1 puts the
  // slider between them.
  Layout()->insertWidget(Layout()->count() - 1, FBar);
  // The signal comes only when the value changes. setRange has already moved the slider from 0 to
  // 1, so a stored interval of 1 raises no signal and the label keeps the text it was created
  // with.
  connect(FBar, &QSlider::valueChanged, this,
          [this](int V) { FLabel->setText(QStringLiteral("Polling interval: %1 second ").arg(V)); });
  OnGetData([this] { FBar->setValue(O().PollingInterval); });
  OnPutData([this] { O().PollingInterval = FBar->value(); });
}

TOptionsCompareFrame::TOptionsCompareFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Ignore Case"), &O().IgnoreCase);
  AddCheckBox(QStringLiteral("Ignore Blanks"), &O().IgnoreBlanks);
}

TOptionsPrintFrame::TOptionsPrintFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  // The lists below store a position, from 0 for the left footer to 4 for hidden, so this order
  // must not change. The wording may come from the catalogue without affecting stored values.
  const QStringList Places = {Constant("FooterLeft", "Footer - Left"), Constant("FooterRight", "Footer - Right"),
                              Constant("HeaderLeft", "Header - Left"), Constant("HeaderRight", "Header - Right"),
                              Constant("Hide", "Hide")};
  // The four lists do not know of each other; two of them may name the same place.
  AddList(QStringLiteral("Document Name"), Places, &O().PrintDocumentName);
  AddList(QStringLiteral("Page Number"), Places, &O().PrintPageNumber);
  AddList(QStringLiteral("Printed By"), Places, &O().PrintPrintedBy);
  AddList(QStringLiteral("Date Time"), Places, &O().PrintDateTime);
  AddCheckBox(QStringLiteral("Show Header Line"), &O().PrintShowHeaderLine);
  AddCheckBox(QStringLiteral("Show Footer Line"), &O().PrintShowFooterLine);
  AddCheckBox(QStringLiteral("Show Line Numbers"), &O().PrintShowLineNumbers);
  AddCheckBox(QStringLiteral("Word Wrap"), &O().PrintWordWrapLine);
}

TOptionsMainMenuFrame::TOptionsMainMenuFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Persistent Hot Keys"), &O().PersistentHotKeys);
  AddCheckBox(QStringLiteral("Shadows"), &O().Shadows);
  AddCheckBox(QStringLiteral("Use System Font"), &O().MainMenuUseSystemFont);
  // The font is shown and stored whatever the check box above says, so a chosen font is kept while
  // the system font is in use.
  AddFontLabel(QStringLiteral("Font"), &O().MainMenuFontName, &O().MainMenuFontSize);
  // Stored by position, None as 0 up to Fade as 4, so a new style belongs at the end.
  AddList(QStringLiteral("Animation Style"),
          {QStringLiteral("None"), QStringLiteral("Default"), QStringLiteral("Unfold"), QStringLiteral("Slide"),
           QStringLiteral("Fade")},
          &O().AnimationStyle);
  AddNumberEdit(QStringLiteral("Animation Duration"), &O().AnimationDuration, 150);
}

TOptionsStatusBarFrame::TOptionsStatusBarFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Use System Font"), &O().StatusBarUseSystemFont);
  // One label serves two options: family and size are loaded together and stored together.
  AddFontLabel(QStringLiteral("Font"), &O().StatusBarFontName, &O().StatusBarFontSize);
}
