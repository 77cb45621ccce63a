// Painting of the editor control: paint order, text rows (shared by the text
// area and the minimap), the caret and the widening of wide glyphs.
#include "editor/widget/InkEdit.h"

#include "editor/highlight/InkHighlighter.h"

#include <QPainter>
#include <QPaintEvent>

#include <climits>
#include <cmath>

namespace {
int RightOf(const QRect& r) { return r.x() + r.width(); }
int BottomOf(const QRect& r) { return r.y() + r.height(); }
// A rectangle from its four edges, right and bottom exclusive.
QRect Edges(int l, int t, int r, int b) { return QRect(l, t, std::max(0, r - l), std::max(0, b - t)); }
bool IsBlanks(QStringView s) {
  for (QChar c : s)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0)) return false;
  return true;
}
constexpr TColor kMinimapViewDefault = 0xEBE3DC;  // a light blue-grey band when no caret-line colour is set
}  // namespace

QColor TCustomInkEdit::ColorOf(TColor c) const { return InkQColor(c); }

void TCustomInkEdit::SetFontColor(TColor Value) {
  if (Value == fFontColor) return;
  fFontColor = Value;
  InvalidateAll();
}

QString TCustomInkEdit::ExpandAtWideGlyphs(const QString& S) const {
  // Fast path: nothing in the line is wider than a cell.
  int i = 0;
  for (; i < S.size(); ++i) {
    const char16_t c = S.at(i).unicode();
    if (c >= 0x0500 && fTextDrawer->CharColumns(QStringView(S).mid(i, QChar::isHighSurrogate(c) ? 2 : 1)) > 1)
      break;
    if (QChar::isHighSurrogate(c)) ++i;
  }
  if (i >= S.size()) return S;
  QString r;
  r.reserve(S.size() + 128);
  r.append(QStringView(S).left(i));
  for (; i < S.size(); ++i) {
    const char16_t c = S.at(i).unicode();
    const int units = (QChar::isHighSurrogate(c) && i + 1 < S.size()) ? 2 : 1;
    const int cols = c < 0x0500 ? 1 : fTextDrawer->CharColumns(QStringView(S).mid(i, units));
    for (int k = 1; k < cols; ++k) r.append(QChar(kInkWideGlyphFiller));
    r.append(QStringView(S).mid(i, units));
    i += units - 1;
  }
  return r;
}

// ---------------------------------------------------------------- paint order

bool TCustomInkEdit::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Paint) {
    paintEvent(static_cast<QPaintEvent*>(e));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TCustomInkEdit::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  PaintTo(p, e->rect());
}

void TCustomInkEdit::PaintTo(QPainter& Canvas, const QRect& Clip) {
  const int gw = GutterWidth();
  const int cw = std::max(1, fCharWidth);
  const int lh = LineHeight();
  int nL1 = fLeftChar;
  if (Clip.left() > gw + 2) nL1 += (Clip.left() - gw - 2) / cw;
  const int nL2 = fLeftChar + (RightOf(Clip) - gw - 2 + cw - 1) / cw;
  const int nFirstRow = fTopLine;
  const int nLastWindowRow = fTopLine + fLinesInWindow;
  const int nLastTextRow =
      std::clamp(fTopLine + (BottomOf(Clip) + lh - 1) / lh, 1, std::max(1, DisplayLineCount()));

  if (Clip.left() <= gw && fGutter->Visible() && gw > 0) {
    QRect rcGutter = Clip;
    rcGutter.setRight(std::min(Clip.right(), gw - 1));
    DrawGutter(Canvas, rcGutter, nFirstRow, nLastWindowRow, nLastTextRow);
    DrawFoldMarks(Canvas, nFirstRow, nLastWindowRow);
  }
  if (RightOf(Clip) >= gw) {
    QRect rcDraw = Clip;
    if (FMinimap->Visible()) rcDraw.setRight(std::min(rcDraw.right(), ClientWidth() - FMinimap->Width() - 1));
    if (rcDraw.left() < gw) rcDraw.setLeft(gw);
    if (!rcDraw.isEmpty()) {
      DrawTextRows(Canvas, rcDraw, nFirstRow, nLastWindowRow, nL1, nL2, false);
      DrawFoldVisuals(Canvas, nFirstRow, nLastWindowRow);
    }
  }
  if (FMinimap->Visible() && FMinimap->Width() > 0 && RightOf(Clip) >= ClientWidth() - FMinimap->Width())
    DrawMinimap(Canvas, Clip);
  for (TInkEditPlugin* p : std::vector<TInkEditPlugin*>(fPlugins))
    p->PaintOverlay(Canvas, Clip, fTopLine, fTopLine + fLinesInWindow);
  if (fRightEdgeMoving && fMoveRightEdgePosition >= 0) {
    // The margin being dragged: a dotted line one pixel wide.
    Canvas.save();
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Canvas.drawLine(fMoveRightEdgePosition, 1, fMoveRightEdgePosition, ClientHeight() + 1);
    Canvas.restore();
  }
  PaintCaret(Canvas);
  FirePaint(Canvas);
  FirePaintTransient(ttAfter);
}

void TCustomInkEdit::PaintCaret(QPainter& Canvas) {
  if (fCaretRect.isEmpty() || fOptions.contains(eoNoCaret) || !IsFocusedOrShown()) return;
  const bool nonBlinking = fOptions.contains(eoNonBlinkingCaret);
  if (!nonBlinking && !fCaretBlinkOn) return;
  if (nonBlinking && SelAvail()) return;
  const TColor caretColor = nonBlinking ? FNonBlinkingCaretColor : fFontColor;
  Canvas.fillRect(fCaretRect, ColorOf(caretColor));
  // A block caret shows the character under it in the background colour.
  const TInkEditCaretType type = fInserting ? fInsertCaret : fOverwriteCaret;
  if (type == ctBlock && fCaretY <= fLines->Count()) {
    const QString s = fLines->Get(fCaretY - 1);
    if (fCaretX >= 1 && fCaretX <= s.size()) {
      const QChar ch = s.at(fCaretX - 1);
      if (!ch.isSpace()) {
        fTextDrawer->BeginDrawing(&Canvas);
        fTextDrawer->SetStyle(TFontStyles{});
        fTextDrawer->SetForeColor(fColor);
        fTextDrawer->ExtTextOut(fCaretRect.x() - fCaretOffset.x(), fCaretRect.y() - fCaretOffset.y(),
                                TTextOutOptions{tooClipped}, fCaretRect, QString(ch));
        fTextDrawer->EndDrawing();
      }
    }
  }
}

// ---------------------------------------------------------------- line colours

TColor TCustomInkEdit::DefaultBackground(int Line, bool CaretLine) const {
  TColor c;
  if (fActiveLine->Visible() && fActiveLineColor != clNone && CaretLine) {
    c = fActiveLineColor;
  } else {
    c = fColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute() &&
        fHighlighter->WhitespaceAttribute()->Background() != clNone)
      c = fHighlighter->WhitespaceAttribute()->Background();
  }
  if (Line >= 1 && Line <= fLines->Count()) {
    const PInkEditLineAttribute a = const_cast<TInkEditStringList*>(fLines)->GetAttributes(Line - 1);
    if (a && a->aMask.contains(amBackground) && a->aBackground != clNone) c = a->aBackground;
  }
  return c;
}

TColor TCustomInkEdit::DefaultForeground(int Line, bool CaretLine) const {
  TColor c;
  if (fActiveLine->Visible() && fActiveLine->Foreground() != clNone && CaretLine) {
    c = fActiveLine->Foreground();
  } else {
    c = fFontColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute()) {
      const TColor f = fHighlighter->WhitespaceAttribute()->Foreground();
      if (f != clNone && f != clWindow) c = f;
    }
  }
  if (Line >= 1 && Line <= fLines->Count()) {
    const PInkEditLineAttribute a = const_cast<TInkEditStringList*>(fLines)->GetAttributes(Line - 1);
    if (a && a->aMask.contains(amForeground) && a->aForeground != clNone) c = a->aForeground;
  }
  return c;
}

// ---------------------------------------------------------------- text rows

void TCustomInkEdit::DrawTextRows(QPainter& Canvas, QRect AClip, int FirstRow, int LastRow, int FirstCol,
                                  int LastCol, bool Minimap) {
  TheTextDrawer& drawer = Minimap ? *fMinimapDrawer : *fTextDrawer;
  const int cwDraw = std::max(1, drawer.CharWidth());
  const int rowH = Minimap ? std::max(1, FMinimap->CharHeight) : LineHeight();
  const int topBase = Minimap ? std::max(1, FMinimap->TopLine) : fTopLine;
  const int clientW = ClientWidth();
  const int mmW = FMinimap->Width();
  const int gw = GutterWidth();
  fTextOffset = gw - (fLeftChar - 1) * fCharWidth + 2;
  auto ColumnToPixelX = [&](int col) {
    return Minimap ? clientW - mmW + (col - 1) * cwDraw : fTextOffset + (col - 1) * cwDraw;
  };
  const bool wrap = WordWrapActive();
  const int rowCount = DisplayLineCount();
  const int lastPaintRow = std::min(LastRow, rowCount);
  const int vFirstLine = RowToLine(FirstRow);
  const int vLastLine = lastPaintRow >= FirstRow ? RowToLine(lastPaintRow) : vFirstLine - 1;

  // Right margin.
  bool bDoRightEdge = false;
  int nRightEdge = 0;
  if (!Minimap && fRightEdge->Visible() && fRightEdge->Position() > 0) {
    nRightEdge = fTextDrawer->CharWidth() * fRightEdge->Position() + fTextOffset;
    if (nRightEdge >= gw && nRightEdge >= AClip.left() && nRightEdge <= RightOf(AClip)) bDoRightEdge = true;
  }
  auto DrawRightEdge = [&](int top, int bottom) {
    // The drawer keeps the text colour in the painter's pen: give it back.
    const QPen textPen = Canvas.pen();
    Canvas.setPen(QPen(ColorOf(fRightEdge->Color()), 1, fRightEdge->Style()));
    Canvas.drawLine(nRightEdge, top, nRightEdge, bottom);
    Canvas.setPen(textPen);
  };

  // Selection in display coordinates.
  bool bAnySelection = false;
  TDisplayCoord vSelStart, vSelEnd;
  const bool focused = hasFocus() || viewport()->hasFocus();
  if (!(fHideSelection && !focused) && SelAvail()) {
    const TBufferCoord b = BlockBegin();
    const TBufferCoord e = BlockEnd();
    vSelStart = BufferToDisplayPos(b);
    vSelEnd = BufferToDisplayPos(e);
    bAnySelection = !(e.Line < vFirstLine || b.Line > vLastLine);
    if (fActiveSelectionMode == smColumn && vSelEnd.Column < vSelStart.Column)
      std::swap(vSelStart.Column, vSelEnd.Column);
  }

  int rowBottom = (FirstRow - topBase) * rowH;
  if (vLastLine >= vFirstLine) {
    drawer.BeginDrawing(&Canvas);
    // Per-line and per-row state of the token accumulator.
    QString tokenBuf;
    tokenBuf.reserve(std::max(128, fCharsInWindow));
    int tokenCol = 0;
    TColor tokenFg = clNone, tokenBg = clNone;
    TFontStyles tokenStyle;
    bool bLineSelected = false, bComplexLine = false, bSpecialLine = false, bCaretLine = false;
    int nSelStart = 0, nSelEnd = 0;
    TColor colFG = clNone, colBG = clNone, colSelFG = clNone, colSelBG = clNone;
    int vLine = 0;
    QRect rcLine, rcToken;

    auto SetDrawingColors = [&](bool selected) {
      if (selected) {
        drawer.SetForeColor(colSelFG);
        drawer.SetBackColor(colSelBG);
      } else {
        drawer.SetForeColor(colFG);
        drawer.SetBackColor(colBG);
      }
    };
    auto DrawTokenRun = [&](const QString& Token, int CharsBefore, int First, int Last) {
      if (Last < First || rcToken.isEmpty()) return;
      int nX = ColumnToPixelX(First);
      First -= CharsBefore;
      Last -= CharsBefore;
      const int TokenLen = static_cast<int>(Token.size());
      if (First > TokenLen) {
        Canvas.fillRect(rcToken, ColorOf(drawer.BackColor()));
      } else {
        int f = First;
        int skipped = 0;
        while (f <= TokenLen && Token.at(f - 1) == QChar(kInkWideGlyphFiller)) {
          ++f;
          ++skipped;
        }
        if (skipped > 0 && f <= TokenLen) {
          const int units = Token.at(f - 1).isHighSurrogate() && f < TokenLen ? 2 : 1;
          const int glyphCols = drawer.CharColumns(QStringView(Token).mid(f - 1, units));
          const int hidden = glyphCols - skipped - 1;
          nX -= std::max(0, glyphCols - 1 - hidden) * cwDraw;
        }
        int count = std::min(Last - First + 1, TokenLen - First + 1) - skipped;
        QString run = count > 0 ? Token.mid(f - 1, count) : QString();
        run.remove(QChar(kInkWideGlyphFiller));
        for (QChar& c : run) {
          if (fShowSpecChar && c == QLatin1Char(' '))
            c = QChar(0x2219);
          else if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
          else if (c == QChar(0))
            c = fShowSpecChar ? QChar(0x2400) : QLatin1Char(' ');  // a visible NUL sign
        }
        drawer.ExtTextOut(nX, rcToken.top(), TTextOutOptions{tooOpaque, tooClipped}, rcToken, run);
      }
      rcToken.setLeft(RightOf(rcToken));
    };
    auto PaintHighlightToken = [&](bool bFillToEOL) {
      const int C = tokenCol;
      const int L = static_cast<int>(tokenBuf.size());
      const int nC1 = std::max(FirstCol, C + 1);
      const int nC2 = std::min(LastCol, C + L + 1);
      bool bU1 = false, bSel = false, bU2 = false;
      if (bComplexLine) {
        bU1 = nC1 < nSelStart;
        bSel = nC1 < nSelEnd && nC2 >= nSelStart;
        bU2 = nC2 >= nSelEnd;
      } else {
        bSel = bLineSelected;
      }
      const bool bSplit = bComplexLine && bSel && (bU1 || bU2);
      if (L > 0) {
        if (bSpecialLine) {
          if (fOptions.contains(eoSpecialLineDefaultFg)) colFG = tokenFg;
        } else {
          colBG = tokenBg;
          colFG = tokenFg;
        }
        if (Minimap && vLine >= fTopLine && vLine < fTopLine + fLinesInWindow)
          colBG = fActiveLineColor != clNone ? fActiveLineColor : kMinimapViewDefault;
        drawer.SetStyle(tokenStyle);
        if (bSplit) {
          if (bU1) {
            SetDrawingColors(false);
            rcToken.setRight(ColumnToPixelX(nSelStart));
            DrawTokenRun(tokenBuf, C, nC1, nSelStart);
          }
          SetDrawingColors(true);
          rcToken.setRight(ColumnToPixelX(std::min(nSelEnd, nC2)));
          DrawTokenRun(tokenBuf, C, std::max(nC1, nSelStart), std::min(nSelEnd, nC2));
          if (bU2) {
            SetDrawingColors(false);
            rcToken.setRight(ColumnToPixelX(nC2));
            DrawTokenRun(tokenBuf, C, nSelEnd, nC2);
          }
        } else {
          SetDrawingColors(bSel);
          rcToken.setRight(ColumnToPixelX(nC2));
          DrawTokenRun(tokenBuf, C, nC1, nC2);
        }
      }
      if (bFillToEOL && rcToken.left() < RightOf(rcLine)) {
        if (!bSpecialLine) {
          colBG = DefaultBackground(vLine, bCaretLine);
          colFG = DefaultForeground(vLine, bCaretLine);
        }
        if (Minimap && vLine >= fTopLine && vLine < fTopLine + fLinesInWindow)
          colBG = fActiveLineColor != clNone ? fActiveLineColor : kMinimapViewDefault;
        int left = rcToken.left();
        if (L > 0 && tokenStyle.contains(fsItalic)) {
          // An overhanging last glyph (italic) is not covered by the fill.
          const int units = tokenBuf.back().isLowSurrogate() && L > 1 ? 2 : 1;
          const int real = drawer.RealCharWidth(QStringView(tokenBuf).right(units));
          if (real > cwDraw) left += real - cwDraw;
        }
        auto fill = [&](int l, int r, bool selected) {
          if (r <= l) return;
          Canvas.fillRect(Edges(l, rcLine.top(), r, BottomOf(rcLine)),
                          ColorOf(selected ? colSelBG : colBG));
        };
        if (!bComplexLine) {
          fill(left, RightOf(rcLine), bLineSelected);
        } else {
          const int xS1 = std::max(left, ColumnToPixelX(nSelStart));
          const int xS2 = std::max(left, ColumnToPixelX(nSelEnd));
          fill(left, std::min(xS1, RightOf(rcLine)), false);
          fill(xS1, std::min(xS2, RightOf(rcLine)), true);
          fill(xS2, RightOf(rcLine), false);
        }
        rcToken.setLeft(RightOf(rcLine));
      }
    };
    auto AddHighlightToken = [&](QStringView Token, int TokenColumn, TFontStyles Style, TColor Background,
                                 TColor Foreground) {
      if (Background == clNone || (fActiveLineColor != clNone && bCaretLine))
        Background = DefaultBackground(vLine, bCaretLine);
      if (Foreground == clNone) Foreground = fFontColor;
      bool canAppend = false;
      if (!tokenBuf.isEmpty()) {
        const bool blanks = IsBlanks(Token);
        const bool styleOk = Style == tokenStyle || (!Style.contains(fsUnderline) &&
                                                     !tokenStyle.contains(fsUnderline) && blanks);
        canAppend = styleOk && ((bSpecialLine && !fOptions.contains(eoSpecialLineDefaultFg)) || bLineSelected ||
                                (Background == tokenBg && (Foreground == tokenFg || blanks)));
        if (!canAppend) PaintHighlightToken(false);
      }
      if (canAppend) {
        tokenBuf.append(Token);
      } else {
        tokenBuf = Token.toString();
        tokenCol = TokenColumn;
        tokenFg = Foreground;
        tokenBg = Background;
        tokenStyle = Style;
      }
    };

    const bool hl = fHighlighter && fHighlighter->Enabled();
    const TFontStyles fontStyle = [&] {
      TFontStyles s;
      s.set(fsBold, fFont.bold());
      s.set(fsItalic, fFont.italic());
      return s;
    }();
    for (vLine = vFirstLine; vLine <= vLastLine && vLine <= fLines->Count(); ++vLine) {
      // With special characters shown, tab expansions keep the tab character
      // so that they are painted blank with an arrow instead of dots.
      const QString sRaw = fLines->Get(vLine - 1);
      const bool tabArrows = fShowSpecChar && !Minimap && sRaw.contains(QLatin1Char('\t'));
      QString sLine;
      if (tabArrows) {
        QString t;
        for (QChar ch : sRaw) {
          if (ch == QLatin1Char('\t'))
            t.append(QString(fTabWidth - static_cast<int>(t.size()) % fTabWidth, QLatin1Char('\t')));
          else
            t.append(ch);
        }
        sLine = ExpandAtWideGlyphs(t);
      } else {
        sLine = ExpandAtWideGlyphs(fLines->GetExpandedString(vLine - 1));
      }
      bCaretLine = vLine == fCaretY;
      colFG = fFontColor;
      colBG = DefaultBackground(vLine, bCaretLine);
      bSpecialLine = FireSpecialLineColors(vLine, colFG, colBG);
      if (bSpecialLine) {
        colSelFG = colBG;
        colSelBG = colFG;
      } else {
        colSelFG = fSelectedColor->Foreground();
        colSelBG = fSelectedColor->Background();
      }
      const int firstRowOfLine = LineToRow(vLine);
      const int nextLineRow = vLine < fLines->Count() ? LineToRow(vLine + 1) : rowCount + 1;
      const int rFrom = std::max(firstRowOfLine, FirstRow);
      const int rTo = std::min(nextLineRow - 1, lastPaintRow);
      for (int cRow = rFrom; cRow <= rTo; ++cRow) {
        int vFirstChar = FirstCol, vLastChar = LastCol;
        const bool rowEndsLine = cRow == nextLineRow - 1;
        if (wrap) {
          // The row's characters: a wrapped row ends at its own last column,
          // the line's last row runs on into the space behind the text.
          vFirstChar = fWordWrapPlugin->DisplayToBufferPos({FirstCol, cRow}).Char;
          const int rowLen = fWordWrapPlugin->GetRowLength(cRow);
          vLastChar = rowEndsLine ? vFirstChar + (LastCol - FirstCol)
                                  : fWordWrapPlugin->DisplayToBufferPos({std::min(LastCol, rowLen), cRow}).Char;
        }
        // Selected columns of the row.
        nSelStart = nSelEnd = 0;
        bComplexLine = false;
        if (bAnySelection && cRow >= vSelStart.Row && cRow <= vSelEnd.Row) {
          nSelStart = FirstCol;
          nSelEnd = LastCol + 1;
          if (fActiveSelectionMode == smColumn || (fActiveSelectionMode == smNormal && cRow == vSelStart.Row)) {
            if (vSelStart.Column > LastCol) {
              nSelStart = nSelEnd = 0;
            } else if (vSelStart.Column > FirstCol) {
              nSelStart = vSelStart.Column;
              bComplexLine = true;
            }
          }
          if (nSelEnd > 0 &&
              (fActiveSelectionMode == smColumn || (fActiveSelectionMode == smNormal && cRow == vSelEnd.Row))) {
            if (vSelEnd.Column < FirstCol) {
              nSelStart = nSelEnd = 0;
              bComplexLine = false;
            } else if (vSelEnd.Column < LastCol) {
              nSelEnd = vSelEnd.Column;
              bComplexLine = true;
            }
          }
        }
        bLineSelected = !bComplexLine && nSelStart > 0;
        rcLine = Edges(Minimap ? AClip.left() : std::max(gw, AClip.left()), rowBottom, RightOf(AClip),
                       rowBottom + rowH);
        rowBottom += rowH;
        rcToken = rcLine;
        tokenBuf.clear();
        const int lineLen = static_cast<int>(sLine.size());
        if (hl) {
          if (vLine == 1)
            fHighlighter->ResetRange();
          else
            fHighlighter->SetRange(fLines->GetRange(vLine - 2));
          fHighlighter->SetLine(sLine, vLine - 1);
          TInkHighlighterAttributes* lastAttr = nullptr;
          while (!fHighlighter->GetEol()) {
            const int nTokenPos = fHighlighter->GetTokenPos();
            const QString sToken = fHighlighter->GetToken();
            int nTokenLen = static_cast<int>(sToken.size());
            if (nTokenPos + nTokenLen >= vFirstChar) {
              if (nTokenPos + nTokenLen > vLastChar) {
                if (nTokenPos > vLastChar) break;
                nTokenLen = vLastChar - nTokenPos;
              }
              if (nTokenLen > 0) {
                const int col = nTokenPos + FirstCol - vFirstChar;
                TInkHighlighterAttributes* attr = fHighlighter->GetTokenAttribute();
                lastAttr = attr;
                const QStringView tok = QStringView(sToken).left(nTokenLen);
                if (attr)
                  AddHighlightToken(tok, col, attr->Style(), attr->Background(), attr->Foreground());
                else
                  AddHighlightToken(tok, col, fontStyle, colBG, colFG);
              }
            }
            fHighlighter->Next();
          }
          if (fShowSpecChar && fHighlighter->GetEol() && rowEndsLine && lineLen < vLastChar) {
            TInkHighlighterAttributes* a = (lastAttr && lastAttr == fHighlighter->CommentAttribute())
                                               ? fHighlighter->CommentAttribute()
                                               : fHighlighter->WhitespaceAttribute();
            const int col = lineLen + FirstCol - vFirstChar;
            if (a)
              AddHighlightToken(QStringView(u"\u00B6"), col, a->Style(), a->Background(), a->Foreground());
            else
              AddHighlightToken(QStringView(u"\u00B6"), col, fontStyle, colBG, colFG);
          }
        } else {
          // No highlighter: the row is one token in the line's colours.
          const int from = std::max(0, vFirstChar - 1);
          QString rowText = from < lineLen ? sLine.mid(from, std::max(0, vLastChar - vFirstChar + 1)) : QString();
          if (fShowSpecChar && rowEndsLine && lineLen < vLastChar) rowText += QChar(0x00B6);
          if (!rowText.isEmpty()) AddHighlightToken(rowText, from + FirstCol - vFirstChar, fontStyle, colBG, colFG);
        }
        PaintHighlightToken(true);
        if (tabArrows) {
          // One arrow per tab, centred over the blanks up to its tab stop.
          drawer.SetStyle(TFontStyles{});
          drawer.SetForeColor(bSpecialLine ? colFG : DefaultForeground(vLine, bCaretLine));
          for (int p = std::max(0, vFirstChar - 1); p < std::min<int>(lineLen, vLastChar);) {
            if (sLine.at(p) != QLatin1Char('\t')) {
              ++p;
              continue;
            }
            int len = 1;
            while (p + len < lineLen && sLine.at(p + len) == QLatin1Char('\t') && (p + len) % fTabWidth != 0) ++len;
            const int col = p + FirstCol - vFirstChar + 1;
            const int x = ColumnToPixelX(col) + ((len - 1) * cwDraw) / 2;
            drawer.ExtTextOut(x, rcLine.top(), TTextOutOptions{tooClipped}, rcLine, QStringLiteral("\u2192"));
            p += len;
          }
        }
        if (bDoRightEdge) DrawRightEdge(rcLine.top(), BottomOf(rcLine) + 1);
      }
    }
    drawer.EndDrawing();
  }

  // The area below the text.
  const QRect rcBelow = Edges(AClip.left(), std::max(rowBottom, AClip.top()), RightOf(AClip), BottomOf(AClip));
  if (!rcBelow.isEmpty()) {
    if (fHighlighter) fHighlighter->ResetRange();
    TColor bg = fColor;
    if (fHighlighter && fHighlighter->WhitespaceAttribute() &&
        fHighlighter->WhitespaceAttribute()->Background() != clNone)
      bg = fHighlighter->WhitespaceAttribute()->Background();
    Canvas.fillRect(rcBelow, ColorOf(bg));
    if (bDoRightEdge) DrawRightEdge(rcBelow.top(), BottomOf(AClip) + 1);
  }
}

// ---------------------------------------------------------------- minimap

void TCustomInkEdit::DrawMinimap(QPainter& Canvas, const QRect& AClip) {
  QRect rc = AClip;
  rc.setLeft(ClientWidth() - FMinimap->Width());
  rc.setRight(ClientWidth() - 1);
  if (fMinimapDrawer->BaseFont() != FMinimap->Font()) fMinimapDrawer->SetBaseFont(FMinimap->Font());
  FMinimap->CharWidth = std::max(1, fMinimapDrawer->CharWidth());
  FMinimap->CharHeight = std::max(1, fMinimapDrawer->CharHeight());
  FMinimap->LinesInWindow = ClientHeight() / FMinimap->CharHeight;
  // Only the minimap rows that the clip touches are painted.
  const int top = std::max(1, FMinimap->TopLine);
  const int firstRow = top + std::max(0, rc.top()) / FMinimap->CharHeight;
  const int lastRow = top + std::max(0, rc.bottom()) / FMinimap->CharHeight;
  rc.setTop((firstRow - top) * FMinimap->CharHeight);
  DrawTextRows(Canvas, rc, firstRow, lastRow, 1, FMinimap->Width() / FMinimap->CharWidth, true);
}
