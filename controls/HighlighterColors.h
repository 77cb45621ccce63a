#pragma once
// The SQL highlighter's token colours follow the style: a light set on light
// editors and under the platform look, a dark set on dark styled editors.

class TInkSQLHighlighter;
class QColor;

// Applies the light or the dark colour set; keywords lose bold and italic.
void SetSQLHighlighterColors(TInkSQLHighlighter* Highlighter, bool Light);
// The light set under "Windows" and under styles whose edit colour is pure
// white; the dark set under other styles. EditColor is the style's edit colour.
void UpdateSQLHighlighterColors(TInkSQLHighlighter* Highlighter, const QColor& EditColor);
