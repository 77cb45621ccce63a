// The editor pages of the options dialog.
#include "options/OptionsPages.h"

#include "common/LanguageDataModule.h"
#include "common/OptionsContainer.h"
#include "controls/EditorStyle.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "controls/VXInkEdit.h"
#include "editor/highlight/InkURIHighlighter.h"
#include "editor/uri/InkURIOpener.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QSlider>

namespace {

// Short access to the shared options. The pages pass addresses of its fields to their controls, so
// the object has to outlive every page.
TQuilletOptionsContainer& O() { return PageOptions(); }
QString Constant(const char* Name, const char* Fallback) { return CatalogueConstant(Name, Fallback); }

}  // namespace

// Each control is tied to its option by address. The values move later, in GetData and PutData, so
// building the page changes no option.
TOptionsEditorOptionsFrame::TOptionsEditorOptionsFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Auto Indent"), &O().AutoIndent);
  AddCheckBox(QStringLiteral("Auto Save"), &O().AutoSave);
  AddCheckBox(QStringLiteral("Non-blinking Caret"), &O().NonblinkingCaret);
  AddCheckBox(QStringLiteral("Undo After Save"), &O().UndoAfterSave);
  AddCheckBox(QStringLiteral("Trim Trailing Spaces"), &O().TrimTrailingSpaces);
  AddCheckBox(QStringLiteral("Triple-Click Row Select"), &O().TripleClickRowSelect);
  AddCheckBox(QStringLiteral("Scroll Past End of File"), &O().ScrollPastEof);
  AddCheckBox(QStringLiteral("Scroll Past End of Line"), &O().ScrollPastEol);
  AddCheckBox(QStringLiteral("Show Scroll Hint"), &O().ShowScrollHint);
  AddCheckBox(QStringLiteral("Tabs to Spaces"), &O().TabsToSpaces);
  AddCheckBox(QStringLiteral("Smart Tabs"), &O().SmartTabs);
  AddCheckBox(QStringLiteral("Smart Tab Delete"), &O().SmartTabDelete);
  AddNumberEdit(QStringLiteral("Line Spacing"), &O().LineSpacing, 0);
  AddNumberEdit(QStringLiteral("Tab Width"), &O().TabWidth, 8);
  // The texts can differ with the language, so the order of the four items has to stay fixed: it
  // is what identifies a caret shape.
  AddList(QStringLiteral("Insert Caret"),
          {Constant("VerticalLine", "Vertical Line"), Constant("HorizontalLine", "Horizontal Line"),
           Constant("HalfBlock", "Half Block"), Constant("Block", "Block")},
          &O().InsertCaret);
  AddColorBox(QStringLiteral("Non-blinking Caret Color"), &O().NonblinkingCaretColor);
}

// Ties fonts, minimap width and brightness to their options and mirrors each change in a preview
// editor at once. The preview is only a sample: the options themselves change in PutData, so
// Cancel leaves them alone.
TOptionsEditorFontFrame::TOptionsEditorFontFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  FEditorFont = AddFontLabel(QStringLiteral("Editor"), &O().FontName, &O().FontSize);
  FMarginFont = AddFontLabel(QStringLiteral("Margin"), &O().MarginFontName, &O().MarginFontSize);
  FMinimapFont = AddFontLabel(QStringLiteral("Minimap"), &O().MinimapFontName, &O().MinimapFontSize);
  FMinimapWidth = AddNumberEdit(QStringLiteral("Minimap Width"), &O().MinimapWidth, 100);
  AddLabel(QStringLiteral("Active Line Color Brightness"));
  FBrightness = new QSlider(Qt::Horizontal, this);
  FBrightness->setObjectName(QStringLiteral("ColorBrightnessTrackBar"));
  // Ten steps, which SetActiveLineColor turns into 0.1 to 1.0. Setting the range also lifts the
  // slider's initial value from 0 to 1.
  FBrightness->setRange(1, 10);
  Layout()->insertWidget(Layout()->count() - 1, FBrightness);
  FPreview = new TVXInkEdit(this);
  FPreview->setObjectName(QStringLiteral("PreviewInkEdit"));
  FPreview->setMinimumHeight(120);
  auto* Links = new TInkURIHighlighter(FPreview);
  FPreview->SetHighlighter(Links);
  // Links in the preview open as in any editor.
  auto* Opener = new TInkURIOpener(this);  // outlives the preview, never the other way round
  Opener->SetEditor(FPreview);
  // The opener needs both the editor and the highlighter that finds the links in it, the same one
  // the preview was given above.
  Opener->SetURIHighlighter(Links);
  Layout()->insertWidget(Layout()->count() - 1, FPreview, 1);

  OnGetData([this] {
    FPreview->Lines().SetText(FEditorFont->Text());
    FBrightness->setValue(O().ColorBrightness);
    // setValue emits valueChanged only when the value really changes. A new slider stands at 1, so
    // a stored 1 would emit nothing and the preview would keep its old line colour without this
    // call.
    SetActiveLineColor(O().ColorBrightness);
  });
  OnPutData([this] { O().ColorBrightness = FBrightness->value(); });
  connect(FEditorFont, &TFontLabel::FontChosen, this, [this] {
    // Starting from the preview's current font keeps its other attributes, such as weight and
    // slant; only family and size are replaced. The margin and minimap handlers below work the
    // same way.
    QFont F = FPreview->Font();
    F.setFamily(FEditorFont->FontName());
    F.setPointSize(FEditorFont->FontSize());
    FPreview->SetFont(F);
    // The sample text is the font label's own text, so it is set again after a new choice.
    FPreview->Lines().SetText(FEditorFont->Text());
  });
  connect(FMarginFont, &TFontLabel::FontChosen, this, [this] {
    QFont F = FPreview->Gutter().Font();
    F.setFamily(FMarginFont->FontName());
    F.setPointSize(FMarginFont->FontSize());
    FPreview->Gutter().SetFont(F);
  });
  connect(FMinimapFont, &TFontLabel::FontChosen, this, [this] {
    QFont F = FPreview->Minimap().Font();
    F.setFamily(FMinimapFont->FontName());
    F.setPointSize(FMinimapFont->FontSize());
    FPreview->Minimap().SetFont(F);
    FPreview->viewport()->update();
  });
  // textChanged also fires when the program sets the text, so the preview follows both typing and
  // the loading of the page. The 100 matches the one given to AddNumberEdit above and should
  // change with it.
  connect(FMinimapWidth, &QLineEdit::textChanged, this,
          [this] { FPreview->Minimap().SetWidth(NumberOf(FMinimapWidth, 100)); });
  connect(FBrightness, &QSlider::valueChanged, this, [this](int V) { SetActiveLineColor(V); });
}

// TOptionsForm calls this once, before the first GetData, so the preview has its style and stored
// options by the time GetData sets the sample text and line colour.
void TOptionsEditorFontFrame::Init() {
  UpdateInkEditStyle(FPreview);
  OptionsContainer()->AssignTo(FPreview);
  // Comes after AssignTo, so the minimap shows in the preview whatever the options have just set;
  // otherwise its font and width could not be judged here.
  FPreview->Minimap().SetVisible(true);
}

// Derives the line colour from the preview's own background, so it suits the current style.
void TOptionsEditorFontFrame::SetActiveLineColor(int Brightness) {
  const QColor Back = FPreview->viewport()->palette().color(QPalette::Base);
  // Dividing by 10.0 keeps the fraction: 5 gives 0.5, while whole-number division would give 0 for
  // every step below 10.
  FPreview->SetActiveLineColor(QColorToTColor(LightenColor(Back, Brightness / 10.0)));
}

TOptionsEditorLeftMarginFrame::TOptionsEditorLeftMarginFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Visible"), &O().MarginVisibleLeftMargin);
  AddCheckBox(QStringLiteral("Auto Size"), &O().MarginLeftMarginAutoSize);
  AddNumberEdit(QStringLiteral("Width"), &O().MarginLeftMarginWidth, 30);
  AddCheckBox(QStringLiteral("Line Numbers In Tens"), &O().MarginInTens);
  AddCheckBox(QStringLiteral("Line Numbers Zero Start"), &O().MarginZeroStart);
  AddCheckBox(QStringLiteral("Show Bookmarks"), &O().MarginShowBookmarks);
  AddCheckBox(QStringLiteral("Show Bookmark Panel"), &O().MarginShowBookmarkPanel);
  AddCheckBox(QStringLiteral("Show Line Modified"), &O().MarginLineModified);
  AddColorBox(QStringLiteral("Line Modified Color"), &O().MarginModifiedColor);
  AddColorBox(QStringLiteral("Line Normal Color"), &O().MarginNormalColor);
  AddCheckBox(QStringLiteral("Show Line Numbers After Last Line"), &O().MarginShowLineNumbersAfterLastLine);
}

TOptionsEditorRightMarginFrame::TOptionsEditorRightMarginFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Visible"), &O().MarginVisibleRightMargin);
  AddNumberEdit(QStringLiteral("Position"), &O().MarginRightMargin, 80);
  AddCheckBox(QStringLiteral("Mouse Move"), &O().MarginLeftMarginMouseMove);
}

TOptionsEditorSearchFrame::TOptionsEditorSearchFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Show Search String Not Found Message"), &O().ShowSearchStringNotFound);
  AddCheckBox(QStringLiteral("Beep If Search String Not Found"), &O().BeepIfSearchStringNotFound);
}

// Builds the 110 shortcuts on offer: 26 letters with Ctrl, 26 with Ctrl+Alt, 12 function keys
// under four modifier sets (48), and 10 single additions. PortableText keeps the spelling
// independent of platform and language, which matters because the chosen text itself is stored as
// the option.
QStringList CompletionProposalShortcutTexts() {
  QStringList R;
  auto Add = [&R](QKeyCombination K) { R << QKeySequence(K).toString(QKeySequence::PortableText); };
  for (int K = Qt::Key_A; K <= Qt::Key_Z; ++K) Add(Qt::CTRL | Qt::Key(K));
  for (int K = Qt::Key_A; K <= Qt::Key_Z; ++K) Add(Qt::CTRL | Qt::ALT | Qt::Key(K));
  // The first set is empty, so the plain keys F1 to F12 are offered too.
  for (Qt::KeyboardModifiers M : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                  Qt::KeyboardModifiers(Qt::ShiftModifier),
                                  Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)})
    for (int K = Qt::Key_F1; K <= Qt::Key_F12; ++K) Add(QKeyCombination(M, Qt::Key(K)));
  Add(Qt::CTRL | Qt::Key_Return);
  Add(Qt::CTRL | Qt::Key_Space);
  Add(QKeyCombination(Qt::Key_Insert));
  Add(Qt::SHIFT | Qt::Key_Insert);
  Add(Qt::CTRL | Qt::Key_Insert);
  Add(QKeyCombination(Qt::Key_Delete));
  Add(Qt::SHIFT | Qt::Key_Delete);
  Add(Qt::CTRL | Qt::Key_Delete);
  Add(Qt::ALT | Qt::Key_Backspace);
  Add(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace);
  return R;
}

// The list stays empty here; Init fills it, and it must do so before GetData looks up the stored
// shortcut.
TOptionsEditorCompletionProposalFrame::TOptionsEditorCompletionProposalFrame(QWidget* AOwner)
    : TOptionsFrame(AOwner) {
  AddCheckBox(QStringLiteral("Enabled"), &O().CompletionProposalEnabled);
  AddCheckBox(QStringLiteral("Case Sensitive"), &O().CompletionProposalCaseSensitive);
  AddLabel(QStringLiteral("Shortcut"));
  FShortcut = new TVXComboBox(this);
  FShortcut->setObjectName(QStringLiteral("Shortcut"));
  Layout()->insertWidget(Layout()->count() - 1, FShortcut);
  OnGetData([this] {
    // Remembered separately, because the combo box cannot hold a text that is not in its list.
    FStored = O().CompletionProposalShortcut;
    // MatchFixedString ignores case, so a stored "ctrl+space" finds "Ctrl+Space". With no match
    // findText gives -1, which leaves nothing selected and makes PutData fall back on FStored.
    FShortcut->setCurrentIndex(FShortcut->findText(FStored, Qt::MatchFixedString));
  });
  // A stored shortcut the list lacks (typed into the ini file) is kept unless
  // the user picks another.
  OnPutData([this] {
    O().CompletionProposalShortcut = FShortcut->currentIndex() >= 0 ? FShortcut->currentText() : FStored;
  });
}

void TOptionsEditorCompletionProposalFrame::Init() {
  // Clearing first keeps a repeated call from doubling the entries. Filling an empty combo box
  // selects its first item; GetData then moves the selection to the stored shortcut.
  FShortcut->clear();
  FShortcut->addItems(CompletionProposalShortcutTexts());
}
