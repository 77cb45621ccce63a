/*
 * Carries the stored options into live editors and completion proposals. Registration hands two
 * functions to TOptionsContainer, and each one checks by dynamic_cast whether the destination is
 * of its kind, returning false before it changes anything if not. Values flow from the options to
 * the target and are not written back. Option sets are edited on top of the target's current set,
 * so flags that are not named here survive.
 */
#include "controls/EditorOptionsTarget.h"

#include "common/OptionsContainer.h"
#include "controls/ColorNames.h"
#include "editor/completion/InkCompletionProposal.h"
#include "editor/widget/InkEdit.h"

#include <QKeySequence>

#include <QFont>

namespace {

// A colour name that names no colour leaves the colour as it is, so a
// hand-edited setting never stops the other settings from reaching the editor.
template <typename TSetter>
void SetColor(const QString& Name, TSetter Set) {
  if (const auto C = StringToColor(Name)) Set(*C);
}

// Works on its own copy of the font and replaces just the parts that are set: an empty name keeps
// the family, and a size of 0 or less keeps the size. A call with no name and size 12 therefore
// changes the size alone.
QFont WithFamilyAndSize(QFont Font, const QString& Name, int Size) {
  if (!Name.isEmpty()) Font.setFamily(Name);
  if (Size > 0) Font.setPointSize(Size);
  return Font;
}

bool AssignEditorOptions(const TOptionsContainer& O, QObject* Dest) {
  auto* E = dynamic_cast<TCustomInkEdit*>(Dest);
  if (!E) return false;
  E->SetFont(WithFamilyAndSize(E->Font(), O.FontName, O.FontSize));
  TInkGutter& G = E->Gutter();
  G.SetVisible(O.MarginVisibleLeftMargin);
  G.SetFont(WithFamilyAndSize(G.Font(), O.MarginFontName, O.MarginFontSize));
  E->SetLineSpacing(O.LineSpacing);
  E->RightEdge().SetVisible(O.MarginVisibleRightMargin);
  G.SetAutoSize(O.MarginLeftMarginAutoSize);
  G.SetWidth(O.MarginLeftMarginWidth);
  G.SetIntens(O.MarginInTens);
  G.SetZeroStart(O.MarginZeroStart);
  G.SetShowLineModified(O.MarginLineModified);
  G.SetShowBookmarks(O.MarginShowBookmarks);
  G.SetShowBookmarkPanel(O.MarginShowBookmarkPanel);
  SetColor(O.MarginModifiedColor, [&](TColor C) { G.SetLineModifiedColor(C); });
  SetColor(O.MarginNormalColor, [&](TColor C) { G.SetLineNormalColor(C); });
  G.SetShowLineNumbersAfterLastLine(O.MarginShowLineNumbersAfterLastLine);
  E->SetTabWidth(O.TabWidth);
  // The stored number is brought into 0 to 3 before it becomes an enum value, so a setting of 7 is
  // applied as 3.
  E->SetInsertCaret(TInkEditCaretType(std::clamp(O.InsertCaret, 0, 3)));
  SetColor(O.NonblinkingCaretColor, [&](TColor C) { E->SetNonBlinkingCaretColor(C); });

  // Starting from the editor's present options matters: building a new set would drop flags that
  // are missing from the table below.
  TInkEditorOptions Options = E->Options();
  const std::pair<TInkEditorOption, bool> Members[] = {
      {eoAutoIndent, O.AutoIndent},         {eoScrollPastEof, O.ScrollPastEof},
      {eoScrollPastEol, O.ScrollPastEol},   {eoShowScrollHint, O.ShowScrollHint},
      {eoTabsToSpaces, O.TabsToSpaces},     {eoSmartTabs, O.SmartTabs},
      {eoSmartTabDelete, O.SmartTabDelete}, {eoTrimTrailingSpaces, O.TrimTrailingSpaces},
      {eoTripleClicks, O.TripleClickRowSelect}, {eoNonBlinkingCaret, O.NonblinkingCaret}};
  for (const auto& [Member, On] : Members) Options = On ? Options + Member : Options - Member;
  E->SetOptions(Options);

  E->WordWrap().SetEnabled(O.EnableWordWrap);
  G.SetShowLineNumbers(O.EnableLineNumbers);
  // Reads the options again because the set was replaced just above; reusing an older copy would
  // undo those changes.
  E->SetOptions(O.EnableSpecialChars ? E->Options() + eoShowSpecialChars : E->Options() - eoShowSpecialChars);
  E->SetSelectionMode(O.EnableSelectionMode ? smColumn : smNormal);
  E->RightEdge().SetVisible(O.MarginVisibleRightMargin);
  E->RightEdge().MouseMove = O.MarginLeftMarginMouseMove;
  E->RightEdge().SetPosition(O.MarginRightMargin);
  TInkMinimap& M = E->Minimap();
  M.SetFont(WithFamilyAndSize(M.Font(), O.MinimapFontName, O.MinimapFontSize));
  M.SetWidth(O.MinimapWidth);
  return true;
}

// A completion proposal: its shortcut from the shortcut text (none while the
// proposal is disabled) and its case sensitivity.
bool AssignCompletionProposalOptions(const TOptionsContainer& O, QObject* Dest) {
  auto* P = dynamic_cast<TInkCompletionProposal*>(Dest);
  if (!P) return false;
  const QKeySequence Keys(O.CompletionProposalEnabled ? O.CompletionProposalShortcut : QString(),
                          QKeySequence::PortableText);
  // A shortcut text may hold several key strokes, of which the first is used: "Ctrl+K, Ctrl+S"
  // gives Ctrl+K. The emptiness test comes first because an empty sequence has no element 0; it
  // yields shortcut 0.
  P->SetShortCut(Keys.isEmpty() ? 0 : Keys[0].toCombined());
  P->SetOptions(O.CompletionProposalCaseSensitive ? P->Options() + scoCaseSensitive : P->Options() - scoCaseSensitive);
  return true;
}

}  // namespace

void RegisterEditorOptionsTarget() {
  // The initialiser of a local static runs on the first call and is skipped afterwards, so neither
  // function enters the container twice from here.
  static const bool Registered = [] {
    TOptionsContainer::RegisterAssignTarget(&AssignEditorOptions);
    TOptionsContainer::RegisterAssignTarget(&AssignCompletionProposalOptions);
    return true;
  }();
  (void)Registered;
}
