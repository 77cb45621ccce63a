/*
 * Recolours the token attributes of an SQL highlighter with one of two fixed sets. The update
 * function picks the set from the style state and the edit colour, then leaves the writing to the
 * other function, which can also be called directly with a chosen set.
 */
#include "controls/HighlighterColors.h"

#include "controls/StyleUtils.h"
#include "editor/highlight/InkSQLHighlighter.h"

#include <QColor>

void SetSQLHighlighterColors(TInkSQLHighlighter* Highlighter, bool Light) {
  if (!Highlighter) return;
  const TColor Comment = Light ? clGreen : clLime;
  const TColor Key = Light ? clBlue : clAqua;
  Highlighter->CommentAttri()->SetForeground(Comment);
  Highlighter->ConditionalCommentAttri()->SetForeground(Comment);
  Highlighter->KeyAttri()->SetForeground(Key);
  for (TInkHighlighterAttributes* A : {Highlighter->DelimitedIdentifierAttri(), Highlighter->FunctionAttri(),
                                       Highlighter->PLSQLAttri(), Highlighter->SQLPlusAttri()})
    A->SetForeground(Key);
  Highlighter->StringAttri()->SetForeground(Light ? clPurple : clYellow);
  Highlighter->TableNameAttri()->SetForeground(Light ? clOlive : clYellow);
  Highlighter->VariableAttri()->SetForeground(Light ? clNavy : clAqua);
  Highlighter->KeyAttri()->SetStyle(TFontStyles());
}

void UpdateSQLHighlighterColors(TInkSQLHighlighter* Highlighter, const QColor& EditColor) {
  // rgb() ignores transparency, and the match is exact: under a custom style an edit colour of
  // 254, 254, 254 already gets the dark set.
  const bool Light = !StyleEnabled() || EditColor.rgb() == QColor(Qt::white).rgb();
  SetSQLHighlighterColors(Highlighter, Light);
}
