/*
 * Turns the mark-up text of completion items into a list of chunks and uses that list to draw,
 * measure or strip an item. ParseItemMarkup does the splitting, and PaintChunks walks the chunks
 * with a pen position, a font and a column counter, so drawing and measuring follow one path and
 * agree on widths. DrawItemMarkup, MeasureItemMarkup and PlainItemText differ in the commands they
 * have the parser skip. The image list and column set used by the painter, the colour reader and
 * the comma-list helpers for parameter hints live here too.
 */
#include "editor/completion/InkCompletionMarkup.h"

#include "editor/InkCanvasText.h"
#include "editor/InkColors.h"

#include <QPainter>

#include <algorithm>
#include <climits>

// Save and restore keep the halved opacity of a disabled image from leaking into whatever the
// caller draws next.
void TInkImageList::Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled) const {
  if (Index < 0 || Index >= Count()) return;
  Canvas.save();
  if (!Enabled) Canvas.setOpacity(0.5);
  Canvas.drawPixmap(X, Y, FImages.at(Index));
  Canvas.restore();
}

TProposalColumn* TProposalColumns::Add() { return Insert(Count()); }

// The list owns the column and the returned pointer stays valid until Clear or destruction,
// because growing the vector moves the owning pointers and not the columns. The index is clamped:
// with two columns, -3 inserts at 0 and 99 at 2. IDs come from a counter that Clear does not
// reset, so an ID is not reused within one list.
TProposalColumn* TProposalColumns::Insert(int Index) {
  auto item = std::make_unique<TProposalColumn>();
  item->ID = FNextID++;
  auto* result = item.get();
  FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), std::move(item));
  return result;
}

TProposalColumn* TProposalColumns::FindItemID(int ID) const {
  for (const auto& c : FItems)
    if (c->ID == ID) return c.get();
  return nullptr;
}

// The self test matters because Clear would empty the source before it is copied. The copies get
// fresh IDs from this list, since a column's own Assign leaves ID out.
void TProposalColumns::Assign(const TProposalColumns& Source) {
  if (&Source == this) return;
  Clear();
  for (int i = 0; i < Source.Count(); ++i) Add()->Assign(*Source.GetItem(i));
}

namespace {

struct TColorName {
  const char* Name;
  TColor Value;
};

// Searched from the top without regard to case. Two spellings may share a value, as clGray and
// clGrey do.
const TColorName ColorNames[] = {
    {"clBlack", clBlack},       {"clMaroon", clMaroon},
    {"clGreen", clGreen},       {"clOlive", clOlive},
    {"clNavy", clNavy},         {"clPurple", clPurple},
    {"clTeal", clTeal},         {"clGray", clGray},
    {"clGrey", clGray},         {"clSilver", clSilver},
    {"clRed", clRed},           {"clLime", clLime},
    {"clYellow", clYellow},     {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},   {"clAqua", clAqua},
    {"clWhite", clWhite},       {"clNone", clNone},
    {"clDefault", clDefault},   {"clWindow", clWindow},
    {"clWindowText", clWindowText}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
    {"clInfoBk", clInfoBk},     {"clBtnText", clSystemColor | 18},
    {"clBtnShadow", clSystemColor | 16}, {"clGrayText", clSystemColor | 17},
    {"clInfoText", clSystemColor | 23}, {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
};

}  // namespace

// Color is written on success alone, so a caller's default survives a false result. Names are
// tried before numbers, and surrounding blanks are ignored.
bool InkStringToColor(const QString& S, TColor& Color) {
  const QString s = S.trimmed();
  if (s.isEmpty()) return false;
  for (const auto& n : ColorNames) {
    if (s.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0) {
      Color = n.Value;
      return true;
    }
  }
  bool ok = false;
  qlonglong v = 0;
  if (s.startsWith(QLatin1Char('$')))
    v = s.mid(1).toLongLong(&ok, 16);
  else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    v = s.mid(2).toLongLong(&ok, 16);
  else
    v = s.toLongLong(&ok, 10);
  // The range covers both signed and unsigned 32-bit spellings. Going through uint32 gives -1 and
  // $FFFFFFFF the same bits, while $100000000 is refused.
  if (!ok || v < INT_MIN || v > 0xFFFFFFFFLL) return false;
  Color = static_cast<TColor>(static_cast<std::uint32_t>(v));
  return true;
}

namespace {

bool ParseDecimal(const QString& S, int& Value) {
  bool ok = false;
  Value = S.toInt(&ok, 10);
  return ok;
}

// The chunk of one command, or nothing when the command does not fit.
std::unique_ptr<TFormatChunk> CommandChunk(const QString& Name, const QString& Param) {
  // Name must already be in upper case; the parser sees to that. A null result means an unknown
  // name or a bad parameter, and the command then disappears from the item without an error.
  auto chunk = std::make_unique<TFormatChunk>();
  if (Name == QLatin1String("COLOR")) {
    TColor c = 0;
    if (!InkStringToColor(Param, c)) return nullptr;
    chunk->Command = fcColor;
    chunk->Data = static_cast<qintptr>(c);
  } else if (Name == QLatin1String("STYLE")) {
    // Exactly a mode and a letter: "+b" becomes Style 'B' with Action 1, "~U" becomes 'U' with
    // Action 0, and "B" alone is refused.
    if (Param.size() != 2) return nullptr;
    const QChar mode = Param.at(0);
    const QChar letter = WideCharUpper(Param.at(1));
    if (mode != QLatin1Char('+') && mode != QLatin1Char('-') && mode != QLatin1Char('~')) return nullptr;
    if (!QStringLiteral("BIUS").contains(letter)) return nullptr;
    chunk->Command = fcStyle;
    chunk->StyleData = std::make_unique<TFormatStyleData>();
    chunk->StyleData->Style = letter;
    chunk->StyleData->Action = mode == QLatin1Char('+') ? 1 : mode == QLatin1Char('-') ? -1 : 0;
  } else if (Name == QLatin1String("COLUMN")) {
    if (!Param.isEmpty()) return nullptr;
    chunk->Command = fcColumn;
  } else if (Name == QLatin1String("HSPACE") || Name == QLatin1String("IMAGE")) {
    int v = 0;
    if (!ParseDecimal(Param, v)) return nullptr;
    chunk->Command = Name == QLatin1String("HSPACE") ? fcHSpace : fcImage;
    chunk->Data = v;
  } else {
    return nullptr;
  }
  return chunk;
}

// Turns the text gathered so far into a chunk with no command. An empty run adds nothing, so two
// commands in a row have no blank chunk between them.
void FlushRun(QString& Run, TFormatChunkList& Chunks) {
  if (Run.isEmpty()) return;
  auto chunk = std::make_unique<TFormatChunk>();
  chunk->Str = Run;
  Chunks.Add(std::move(chunk));
  Run.clear();
}

void ApplyStyles(QFont& Font, TFontStyles Styles) {
  Font.setBold(Styles.contains(fsBold));
  Font.setItalic(Styles.contains(fsItalic));
  Font.setUnderline(Styles.contains(fsUnderline));
  Font.setStrikeOut(Styles.contains(fsStrikeOut));
}

// Reads the styles back from the font, so that a \style command changes one of them and
// ApplyStyles can write the whole set again.
TFontStyles StylesOf(const QFont& Font) {
  TFontStyles s;
  s.set(fsBold, Font.bold()).set(fsItalic, Font.italic());
  s.set(fsUnderline, Font.underline()).set(fsStrikeOut, Font.strikeOut());
  return s;
}

}  // namespace

// Splits the text in one pass. "a\color{clRed}b" gives three chunks: the text "a", the colour and
// the text "b". Commands in SkipMask are still consumed with their braces but leave no chunk, so
// their source text never shows up as item text.
void ParseItemMarkup(const QString& Text, TFormatChunkList& Chunks, TFormatCommands SkipMask) {
  Chunks.Clear();
  QString run;
  const int n = static_cast<int>(Text.size());
  int i = 0;
  while (i < n) {
    const QChar c = Text.at(i);
    if (c != QLatin1Char('\\')) {
      run += c;
      ++i;
      continue;
    }
    // A doubled backslash adds one to the current run and does not end it, so the text around it
    // stays in a single chunk.
    if (i + 1 < n && Text.at(i + 1) == QLatin1Char('\\')) {
      run += c;
      i += 2;
      continue;
    }
    // The text before a command has to go into the list first, or it would be painted with the
    // command already in force.
    FlushRun(run, Chunks);
    const int open = static_cast<int>(Text.indexOf(QLatin1Char('{'), i + 1));
    if (open < 0) return;  // the started command and the rest are dropped
    const int close = static_cast<int>(Text.indexOf(QLatin1Char('}'), open + 1));
    if (close < 0) return;
    const QString name = UnicodeUpperCase(Text.mid(i + 1, open - i - 1));
    const QString param = Text.mid(open + 1, close - open - 1);
    i = close + 1;
    auto chunk = CommandChunk(name, param);
    if (chunk && !SkipMask.contains(chunk->Command)) Chunks.Add(std::move(chunk));
  }
  FlushRun(run, Chunks);
}

// Returns the x position reached, counted from the canvas origin and not from Rect.left.
// MeasureOnly skips the drawing and the pen changes but still sets fonts, because bold or italic
// text has other widths. Font, pen and brush are put back at the end.
int PaintChunks(QPainter& Canvas, const QRect& Rect, const TFormatChunkList& Chunks, const TProposalColumns* Columns,
                const TInkImageList* Images, bool MeasureOnly) {
  const QFont savedFont = Canvas.font();
  const QPen savedPen = Canvas.pen();
  const QBrush savedBrush = Canvas.brush();
  Canvas.setBrush(Qt::NoBrush);
  QFont font = savedFont;
  const bool hasColumns = Columns && Columns->Count() > 0;
  // The column being filled, or -1 when there are no columns or the last one has been left;
  // \column{} is then ignored.
  int column = hasColumns ? 0 : -1;
  if (column == 0) {
    ApplyStyles(font, Columns->GetItem(0)->DefaultFontStyle);
    Canvas.setFont(font);
  }
  // Positions run in 64 bits: measuring uses a rectangle reaching INT_MAX.
  qint64 x = Rect.left();
  qint64 columnStart = Rect.left();
  const qint64 right = static_cast<qint64>(Rect.left()) + Rect.width();  // the exclusive right edge
  for (int k = 0; k < Chunks.Count(); ++k) {
    const TFormatChunk& ch = *Chunks.GetChunk(k);
    bool stop = false;
    switch (ch.Command) {
      case fcNoCommand:
        if (!MeasureOnly) CanvasTextOut(Canvas, static_cast<int>(x), Rect.top(), ch.Str);
        x += CanvasTextWidth(Canvas, ch.Str);
        // Tested after the chunk is drawn, so a run crossing the right edge is still painted whole
        // and the ones after it are dropped.
        stop = x > right;
        break;
      case fcColor:
        if (!MeasureOnly) {
          const QColor qc = TColorToQColor(InkColorToRGB(static_cast<TColor>(ch.Data)));
          if (qc.isValid()) Canvas.setPen(qc);
        }
        break;
      case fcStyle: {
        const QChar l = ch.StyleData->Style;
        const TFontStyle st = l == QLatin1Char('B')   ? fsBold
                              : l == QLatin1Char('I') ? fsItalic
                              : l == QLatin1Char('U') ? fsUnderline
                                                      : fsStrikeOut;
        TFontStyles s = StylesOf(font);
        if (ch.StyleData->Action > 0)
          s.include(st);
        else if (ch.StyleData->Action < 0)
          s.exclude(st);
        else
          s.set(st, !s.contains(st));
        ApplyStyles(font, s);
        Canvas.setFont(font);
        break;
      }
      case fcColumn:
        if (column >= 0) {
          // The next column starts at a fixed offset from the start of this one, wherever its text
          // ended: from 4, with a BiggestWord and space 90 wide, it starts at 94. The width is
          // taken in the font in force now, so this must come before the next column's style is
          // applied.
          columnStart += CanvasTextWidth(Canvas, Columns->GetItem(column)->BiggestWord + QLatin1Char(' '));
          x = columnStart;
          ++column;
          if (column < Columns->Count()) {
            ApplyStyles(font, Columns->GetItem(column)->DefaultFontStyle);
            Canvas.setFont(font);
          } else {
            column = -1;
          }
        }
        break;
      case fcHSpace:
        x += ch.Data;
        stop = x > right;
        break;
      case fcImage:
        // Without an image list an image command takes no room.
        if (Images) {
          if (!MeasureOnly) Images->Draw(Canvas, static_cast<int>(x), Rect.top(), static_cast<int>(ch.Data), true);
          x += Images->Width();
          stop = x > right;
        }
        break;
    }
    if (stop) break;
  }
  Canvas.setFont(savedFont);
  Canvas.setPen(savedPen);
  Canvas.setBrush(savedBrush);
  return static_cast<int>(std::min<qint64>(x, INT_MAX));
}

// For a selected item the colour commands are left out, so the text keeps the pen the caller has
// set.
void DrawItemMarkup(QPainter& Canvas, const QRect& Rect, const QString& Text, bool Selected,
                    const TProposalColumns* Columns, const TInkImageList* Images) {
  TFormatChunkList chunks;
  ParseItemMarkup(Text, chunks, Selected ? TFormatCommands{fcColor} : TFormatCommands{});
  PaintChunks(Canvas, Rect, chunks, Columns, Images, false);
}

// Colours do not change widths and are skipped. The rectangle starts at 0, so the position
// PaintChunks returns is the width itself.
int MeasureItemMarkup(QPainter& Canvas, const QString& Text, const TProposalColumns* Columns,
                      const TInkImageList* Images) {
  TFormatChunkList chunks;
  ParseItemMarkup(Text, chunks, TFormatCommands{fcColor});
  return PaintChunks(Canvas, QRect(0, 0, INT_MAX, INT_MAX), chunks, Columns, Images, true);
}

QString PlainItemText(const QString& Text) {
  TFormatChunkList chunks;
  // With the five commands masked, the chunks left are text runs and can simply be joined.
  ParseItemMarkup(Text, chunks, TFormatCommands{fcColor, fcStyle, fcColumn, fcHSpace, fcImage});
  QString result;
  for (int i = 0; i < chunks.Count(); ++i) result += chunks.GetChunk(i)->Str;
  return result;
}

// An empty string has no entries, while a trailing comma adds an empty one: a,"b,c", gives "a",
// "b,c" and "". Blanks are kept as part of an entry.
QStringList SplitCommaText(const QString& S) {
  QStringList result;
  if (S.isEmpty()) return result;
  int i = 0;
  const int n = static_cast<int>(S.size());
  while (true) {
    QString entry;
    if (i < n && S.at(i) == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (S.at(i) == QLatin1Char('"')) {
          if (i + 1 < n && S.at(i + 1) == QLatin1Char('"')) {
            entry += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        entry += S.at(i++);
      }
      while (i < n && S.at(i) != QLatin1Char(',')) entry += S.at(i++);
    } else {
      while (i < n && S.at(i) != QLatin1Char(',')) entry += S.at(i++);
    }
    result << entry;
    if (i >= n) break;
    ++i;  // the comma
    if (i >= n) {
      result << QString();
      break;
    }
  }
  return result;
}

// For "a,b" and Index 1 the result is "a, \style{~B}b\style{~B}". The second toggle undoes the
// first, so the text after the entry returns to its earlier weight.
QString BoldParameterList(const QString& CommaText, int Index) {
  const QStringList entries = SplitCommaText(CommaText);
  QString result;
  for (int i = 0; i < entries.size(); ++i) {
    if (i > 0) result += QStringLiteral(", ");
    if (i == Index)
      result += QStringLiteral("\\style{~B}") + entries.at(i) + QStringLiteral("\\style{~B}");
    else
      result += entries.at(i);
  }
  return result;
}
