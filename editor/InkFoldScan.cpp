/*
 * Finds foldable ranges by reading the lines as one joined text, and keeps an existing set of
 * ranges in step with edits. A Scanner moves one position through that text, passes over strings
 * and comments, stacks what opens and takes it off again at its closing text. The whole-text scan
 * writes straight into the container; the two rescans scan into a separate one, map its lines back
 * and merge it around the collapsed ranges, which are kept. When case is ignored, the region texts
 * must be in upper case before any scan, which InitCodeFolding sees to. Line numbers are 1-based.
 */
#include "editor/InkFoldScan.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// Decides where a whole word ends. 0xD7 and 0xF7 are the multiplication and division signs that
// sit among the Latin-1 letters; characters above 0xFF do not count, so a keyword next to one of
// them still stands as a whole word.
bool IsIdentChar(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_') return true;
  return u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7;  // accented Latin-1 letters
}

QString AsciiUpper(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(static_cast<char16_t>(c.unicode() - 32));
  return r;
}

// What a scan of part of a text met that makes it depend on the text around
// it: the part can then not be scanned on its own.
struct ScanBorders {
  bool UnmatchedClose = false;  // a closing text that closed nothing
  bool OpenAtEnd = false;       // a range still open where the text ends
  bool SkipOpenAtEnd = false;   // a string or comment still open where the text ends
  bool ParentClosed = false;    // the enclosing region's closing text
  bool Any() const { return UnmatchedClose || OpenAtEnd || SkipOpenAtEnd || ParentClosed; }
};

// One scan over the lines joined by CR LF.
class Scanner {
 public:
  // Joins the lines and notes where each starts: "AB" and "C" become "AB\r\nC" with starts 0 and
  // 4. Lines and options are held by reference and must outlive the scanner. depthBase is the real
  // level given to the outermost ranges, so that a window scanned on its own gets levels that fit
  // its host.
  Scanner(TInkEditAllFoldRanges& container, const QStringList& lines, const TInkFoldScanOptions& options,
          const std::vector<int>* realLines, int depthBase = 0)
      : c_(container), lines_(lines), o_(options), realLines_(realLines), depth_(depthBase) {
    qsizetype size = 0;
    for (const QString& l : lines) size += l.size() + 2;
    text_.reserve(size);
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) text_ += QLatin1String("\r\n");
      lineStarts_.push_back(static_cast<int>(text_.size()));
      text_ += lines[i];
    }
    // The line starts were taken before this step, so positions map to the right lines and columns
    // only as long as the conversion keeps the text's length.
    if (!o_.CaseSensitive) text_ = UnicodeUpperCase(text_);
    n_ = static_cast<int>(text_.size());
  }

  void Run(const TFoldRegions& regions) { Scan(regions, nullptr); }
  // Scans as the inside of an open range of the given parent region (nullptr
  // at the top level) and answers what the part met at its borders.
  ScanBorders RunInside(const TFoldRegions& regions, const TFoldRegionItem* parent) {
    Scan(regions, parent);
    return borders_;
  }

 private:
  int LineAt(int pos) const {
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
    return std::max(1, static_cast<int>(it - lineStarts_.begin()));
  }
  int CharAt(int pos) const { return pos - lineStarts_[static_cast<size_t>(LineAt(pos) - 1)] + 1; }
  bool Matches(int pos, const QString& s) const {
    return !s.isEmpty() && pos + s.size() <= n_ && QStringView(text_).mid(pos, s.size()) == s;
  }
  bool WholeWordAt(int pos, int len) const {
    return (pos == 0 || !IsIdentChar(text_[pos - 1])) && (pos + len >= n_ || !IsIdentChar(text_[pos + len]));
  }
  // Asked for character regions only: a bracket does not count where the highlighter's attribute
  // name begins with string, comment or remark. The scanned text may lack some lines of the
  // buffer, so the line is first mapped through realLines_; the column needs no mapping.
  bool AttributeAllows(int pos) const {
    if (!o_.AttributeNameAt) return true;
    int line = LineAt(pos);
    if (realLines_ && line - 1 < static_cast<int>(realLines_->size())) line = (*realLines_)[static_cast<size_t>(line - 1)];
    const QString name = o_.AttributeNameAt(line, CharAt(pos)).toLower();
    return !(name.startsWith(QLatin1String("string")) || name.startsWith(QLatin1String("comment")) ||
             name.startsWith(QLatin1String("remark")));
  }
  // Length of the region's open (or close) text matching at pos, 0 when none.
  int TextAt(const TFoldRegionItem& r, const QString& s, int pos) const {
    if (s.isEmpty()) return 0;
    if (r.FoldRegionType == rtKeyWord) {
      if (!Matches(pos, s)) return 0;
      if (r.WholeWords && !WholeWordAt(pos, static_cast<int>(s.size()))) return 0;
      return static_cast<int>(s.size());
    }
    // A character region compares just the first character of its text and has length 1, however
    // long the stored text is.
    if (text_[pos] != s[0]) return 0;
    if (r.WholeWords && !WholeWordAt(pos, 1)) return 0;
    return AttributeAllows(pos) ? 1 : 0;
  }
  int IndentLevel(int line) const { return GetLineIndentLevel(lines_, line - 1, o_.TabWidth); }

  // Moves p_ past a skip region that opens here. The first item that matches wins, so where one
  // opening text begins another, the longer one has to stand earlier in the list.
  bool SkipAt(const TSkipRegions& skips) {
    for (int i = 0; i < skips.Count(); ++i) {
      const TSkipRegionItem& s = *skips.Items(i);
      if (!Matches(p_, s.Open)) continue;
      p_ += static_cast<int>(s.Open.size());
      switch (s.Type) {
        case itString: {
          // Strings use just the first character of the closing and escape texts. The loop below
          // does not stop at line ends, so a string left open swallows the lines after it up to
          // the next closing character.
          const QChar close = s.Close.isEmpty() ? QChar() : s.Close[0];
          const QChar escape = s.Escape.isEmpty() ? QChar() : s.Escape[0];
          while (p_ < n_ && !(text_[p_] == close && !(s.Escape.size() > 0 && p_ > 0 && text_[p_ - 1] == escape)))
            ++p_;
          if (p_ < n_)
            ++p_;
          else
            borders_.SkipOpenAtEnd = true;
          break;
        }
        case itMultiLineComment: {
          // Without a closing text, or when none follows, the comment runs to the end of the text
          // and is reported as still open there.
          const qsizetype at = s.Close.isEmpty() ? -1 : text_.indexOf(s.Close, p_);
          p_ = at < 0 ? n_ : static_cast<int>(at + s.Close.size());
          if (at < 0) borders_.SkipOpenAtEnd = true;
          break;
        }
        // Stops in front of the line break, which Scan then passes. The line's end closes the
        // comment, so SkipOpenAtEnd is not set even on the last line.
        case itSingleLineComment:
          while (p_ < n_ && text_[p_] != u'\r' && text_[p_] != u'\n') ++p_;
          break;
      }
      return true;
    }
    return false;
  }

  // A keyword parent is closed by a whole word whatever its WholeWords says; a character parent is
  // closed by the first character alone.
  bool ParentCloseAt(const TFoldRegionItem& parent) const {
    if (parent.Close.isEmpty() || text_[p_] != parent.Close[0]) return false;
    if (parent.FoldRegionType != rtKeyWord) return true;
    return Matches(p_, parent.Close) && WholeWordAt(p_, static_cast<int>(parent.Close.size()));
  }

  // Reads on from p_ with one set of regions until the text ends or the parent's closing text
  // comes up. Open calls it again for a region with sub-regions, so calls nest while sharing p_,
  // open_ and depth_. Entries of open_ below levelBase belong to the outer calls and are not
  // closed by this call's regions.
  void Scan(const TFoldRegions& regions, const TFoldRegionItem* parent) {
    const size_t levelBase = open_.size();
    const bool outermost = levelBase == 0;
    bool endedByParent = false;
    while (p_ < n_) {
      if (text_[p_] == u'\r' || text_[p_] == u'\n') {
        ++p_;
        continue;
      }
      // The skip list is the one of the current set, so inside a region with sub-regions the list
      // held by those sub-regions applies.
      if (SkipAt(regions.SkipRegions())) continue;
      bool acted = false;
      bool closedNothing = false;
      for (int i = 0; i < regions.Count() && !acted; ++i) {
        const TFoldRegionItem& r = *regions.Items(i);
        if (const int len = TextAt(r, r.Open, p_)) {
          acted = true;
          Open(r, len);
          break;
        }
        if (const int len = TextAt(r, r.Close, p_)) {
          // A closing text that closes nothing does not end the search: a later region may still
          // open or close at this same position.
          closedNothing = true;  // until a range takes it
          for (size_t k = open_.size(); k-- > levelBase;) {
            TInkEditFoldRange* range = open_[k];
            // Compares closing texts, not regions: when BEGIN and CASE both end with END, an END
            // closes whichever opened last. The match may lie below the top of the stack; ranges
            // above it stay open and wait for their own closing text.
            if (range->FoldRegion() && range->FoldRegion()->Close == r.Close) {
              range->SetToLine(LineAt(p_));
              open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
              --depth_;
              p_ += len;
              acted = true;
              break;
            }
          }
          if (acted) closedNothing = false;
        }
      }
      if (acted) continue;
      if (closedNothing) borders_.UnmatchedClose = true;
      if (parent && ParentCloseAt(*parent)) {
        // p_ stays on the closing text. The outer Scan call meets it again, finds the parent's
        // range on top of its own part of the stack and closes it in the usual way.
        endedByParent = true;
        // With nothing on the stack at the start, the parent's range lies outside the scanned
        // part, so its closing text here would end the host early. RescanWindow refuses such a
        // window.
        if (outermost) borders_.ParentClosed = true;
        break;
      }
      ++p_;
    }
    // Ranges left open end on the line before; the parent's own range ends
    // where the text ends.
    if (!endedByParent && (open_.size() > levelBase || (parent && !outermost))) borders_.OpenAtEnd = true;
    const int line = LineAt(std::min(p_, std::max(0, n_ - 1)));
    while (open_.size() > levelBase) {
      TInkEditFoldRange* range = open_.back();
      range->SetToLine(std::max(range->FromLine(), line - 1));
      open_.pop_back();
      --depth_;
    }
    if (!endedByParent && parent && levelBase > 0 && open_.back()->FoldRegion() == parent) {
      open_.back()->SetToLine(std::max(open_.back()->FromLine(), line));
      open_.pop_back();
      --depth_;
    }
  }

  // Adds the range under the innermost open one with a provisional last line equal to its first.
  // The range refers back to r, so the regions must live as long as the ranges found with them.
  void Open(const TFoldRegionItem& r, int len) {
    const int line = LineAt(p_);
    TInkEditFoldRanges& parentList = open_.empty() ? static_cast<TInkEditFoldRanges&>(c_) : open_.back()->SubFoldRanges();
    TInkEditFoldRange* range =
        parentList.Add(&c_, line, line, const_cast<TFoldRegionItem*>(&r), depth_, IndentLevel(line));
    p_ += len;
    // Such a range goes neither on the stack nor into depth_, as it is finished before this
    // returns. Skip regions are not looked at on the way, so the first closing text that TextAt
    // accepts ends it. With none, it reaches the last line itself, not the line before.
    if (r.NoSubFoldRegions) {
      // Straight on to the closing text; nothing nests inside.
      while (p_ < n_) {
        if (const int cl = TextAt(r, r.Close, p_)) {
          range->SetToLine(LineAt(p_));
          p_ += cl;
          return;
        }
        ++p_;
      }
      range->SetToLine(LineAt(std::max(0, n_ - 1)));
      borders_.OpenAtEnd = true;
      return;
    }
    open_.push_back(range);
    ++depth_;
    // From here just the sub-regions are searched until r closes. Without any, the running Scan
    // goes on with the set it already has, so the same regions can nest in themselves.
    if (r.SubFoldRegions().Count() > 0) Scan(r.SubFoldRegions(), &r);
  }

  TInkEditAllFoldRanges& c_;
  const QStringList& lines_;
  const TInkFoldScanOptions& o_;
  const std::vector<int>* realLines_;
  QString text_;
  // Ascending offsets of the first character of each line; LineAt searches them by halving.
  std::vector<int> lineStarts_;
  int n_ = 0;
  int p_ = 0;
  // The real level for the next range: the depthBase given at the start plus the number of ranges
  // on the stack.
  int depth_ = 0;
  std::vector<TInkEditFoldRange*> open_;  // innermost last
  ScanBorders borders_;
};

void UpperCaseRegionTexts(TFoldRegions& regions) {
  for (int i = 0; i < regions.Count(); ++i) {
    TFoldRegionItem* r = regions.Items(i);
    r->Open = AsciiUpper(r->Open);
    r->Close = AsciiUpper(r->Close);
    UpperCaseRegionTexts(r->SubFoldRegions());
  }
}

// Looks in the sub-regions before the region's own texts and answers the text as the region stores
// it. The caller passes Text already in upper case when cs is false. No word borders are checked,
// so END is found in BLENDER; keyword is left alone when nothing is found.
bool FindKeyword(const TFoldRegions& regions, const QString& text, bool cs, QString& keyword) {
  for (int i = 0; i < regions.Count(); ++i) {
    const TFoldRegionItem* r = regions.Items(i);
    if (FindKeyword(r->SubFoldRegions(), text, cs, keyword)) return true;
    for (const QString* s : {&r->Open, &r->Close}) {
      if (s->isEmpty()) continue;
      const bool found = cs ? text.contains(*s) : text.contains(UnicodeUpperCase(*s));
      if (found) {
        keyword = *s;
        return true;
      }
    }
  }
  return false;
}

// Searches from the 1-based caret to the end of the line: in "  begin", begin is found with the
// caret at 3 but not at 5, where just "gin" is left. A caret past the end leaves an empty tail and
// gives false.
bool OccursFrom(const QString& lineText, int caretChar, const QString& s, bool cs) {
  if (s.isEmpty()) return false;
  const QString tail = lineText.mid(std::max(0, caretChar - 1));
  return cs ? tail.contains(s) : UnicodeUpperCase(tail).contains(UnicodeUpperCase(s));
}

}  // namespace

// A tab counts as one level and drops the blanks counted before it; TabWidth blanks in a row make
// one level and a remainder is ignored. With TabWidth 2, three blanks give level 1. An index out
// of range gives 0.
int GetLineIndentLevel(const QStringList& Strings, int Index, int TabWidth) {
  if (Index < 0 || Index >= Strings.size()) return 0;
  const int width = std::max(1, TabWidth);
  int level = 0;
  int blanks = 0;
  for (QChar c : Strings[Index]) {
    if (c == u'\t') {
      ++level;
      blanks = 0;
    } else if (c == u' ') {
      if (++blanks == width) {
        ++level;
        blanks = 0;
      }
    } else {
      break;
    }
  }
  return level;
}

// Gives columns instead of levels. A tab adds the full TabWidth wherever it stands, not the
// distance to the next tab stop: a blank and a tab with TabWidth 4 give 5.
int GetLeadingWhiteSpaceWidth(const QStringList& Strings, int Index, int TabWidth) {
  if (Index < 0 || Index >= Strings.size()) return 0;
  int width = 0;
  for (QChar c : Strings[Index]) {
    if (c == u'\t')
      width += TabWidth;
    else if (c == u' ')
      ++width;
    else
      break;
  }
  return width;
}

void UpperCaseFoldRegions(TFoldRegions& Regions) { UpperCaseRegionTexts(Regions); }

bool FindFoldKeyword(const TFoldRegions& Regions, const QString& Text, bool CaseSensitive, QString& Keyword) {
  return FindKeyword(Regions, CaseSensitive ? Text : UnicodeUpperCase(Text), CaseSensitive, Keyword);
}

// Adds to whatever Container holds and does not clear it first. Regions is not converted here, so
// with CaseSensitive off its texts must be in upper case already, as the text is compared in upper
// case.
void ScanForFoldRanges(TInkEditAllFoldRanges& Container, const QStringList& Strings, const TFoldRegions& Regions,
                       const TInkFoldScanOptions& Options) {
  if (Strings.isEmpty()) return;
  Scanner(Container, Strings, Options, nullptr).Run(Regions);
}

// With CaseSensitive off this changes Regions itself for good, and the later rescans, which take
// it as const, build on that.
void InitCodeFolding(TInkEditAllFoldRanges& Container, const QStringList& Strings, TFoldRegions& Regions,
                     const TInkFoldScanOptions& Options) {
  Container.ClearAll();
  if (!Options.CaseSensitive) UpperCaseFoldRegions(Regions);
  ScanForFoldRanges(Container, Strings, Regions, Options);
}

// Strings holds the buffer as shown: a collapsed range is there with its header alone, its hidden
// lines having been moved out. Those ranges cannot be found again from the text, so they are
// carried over while the open ones are built anew.
void ReScanForFoldRanges(TInkEditAllFoldRanges& Container, const QStringList& Strings, const TFoldRegions& Regions,
                         const TInkFoldScanOptions& Options) {
  // 1. Only collapsed ranges and what they hide stay.
  Container.DeleteIf([](const TInkEditFoldRange& r) { return !r.Collapsed() && !r.ParentCollapsed(); });
  std::vector<TInkEditFoldRange*> collapsed;
  // Indexed by 1-based line, hence the extra element.
  std::vector<char> header(static_cast<size_t>(Strings.size()) + 1, 0);
  for (int i = 0; i < Container.AllCount(); ++i) {
    TInkEditFoldRange* r = Container.GetAllFoldRange(i);
    // Ranges hidden inside a collapsed one stay linked in its subtree and go where it goes, so
    // just the outermost collapsed ranges need a new place.
    if (!r->Collapsed() || r->ParentCollapsed()) continue;
    collapsed.push_back(r);
    if (r->FromLine() >= 1 && r->FromLine() <= Strings.size()) header[static_cast<size_t>(r->FromLine())] = 1;
  }
  // 2. The headers of visible collapsed ranges are left out of the scan.
  std::vector<int> realLines;
  realLines.reserve(static_cast<size_t>(Strings.size()));
  QStringList reduced;
  reduced.reserve(Strings.size());
  for (int i = 0; i < Strings.size(); ++i) {
    const int line = i + 1;
    if (header[static_cast<size_t>(line)]) continue;
    reduced << Strings[i];
    realLines.push_back(line);
  }
  // 3. A fresh scan; its top level replaces the old one, its lines mapped back.
  TInkEditAllFoldRanges fresh;
  if (!reduced.isEmpty()) Scanner(fresh, reduced, Options, &realLines).Run(Regions);
  auto real = [&realLines](int line) {
    return line >= 1 && line <= static_cast<int>(realLines.size()) ? realLines[static_cast<size_t>(line - 1)] : line;
  };
  for (int i = 0; i < fresh.AllCount(); ++i) {
    TInkEditFoldRange* r = fresh.GetAllFoldRange(i);
    r->SetFromLine(real(r->FromLine()));
    r->SetToLine(real(r->ToLine()));
  }
  // Empties the top-level list only, which may still point to ranges deleted in step 1; the flat
  // list keeps the collapsed ranges. The fresh top level has to be copied before TakeAll empties
  // fresh; the ranges themselves stay where they are in memory, as just their ownership moves.
  Container.Clear();
  for (int i = 0; i < fresh.Count(); ++i) Container.AddF(fresh[i]);
  // 4. The fresh ranges join the flat list in line order.
  Container.MergeFolds(fresh.TakeAll());
  // 5. Each visible collapsed range hangs under the innermost open range
  // around its first line, or at the top level.
  for (TInkEditFoldRange* c : collapsed) {
    TInkEditFoldRange* host = nullptr;
    for (int k = 0; k < Container.AllCount(); ++k) {
      TInkEditFoldRange* r = Container.GetAllFoldRange(k);
      if (r == c || r->Collapsed() || r->ParentCollapsed()) continue;
      if (r->FromLine() < c->FromLine() && r->ToLine() > c->FromLine() &&
          (!host || r->FromLine() > host->FromLine() ||
           (r->FromLine() == host->FromLine() && r->ToLine() < host->ToLine())))
        host = r;
    }
    TInkEditFoldRanges& list = host ? host->SubFoldRanges() : static_cast<TInkEditFoldRanges&>(Container);
    // Goes behind ranges that start on the same line, which keeps the list in line order.
    int at = list.Count();
    for (int k = 0; k < list.Count(); ++k) {
      if (list[k]->FromLine() > c->FromLine()) {
        at = k;
        break;
      }
    }
    list.Insert(at, c);
    c->SetRealLevel(host ? host->RealLevel() + 1 : 0);
  }
}

// Errs on the side of yes: any occurrence of an opening or closing text counts, wherever it stands
// in the line. Empty delimiters are passed over, because contains would find them in every text.
bool HoldsSkipDelimiter(const QString& Text, const TSkipRegions& Skips, bool CaseSensitive,
                        bool WithSingleLineComments) {
  const QString t = CaseSensitive ? Text : UnicodeUpperCase(Text);
  for (int i = 0; i < Skips.Count(); ++i) {
    const TSkipRegionItem& s = *Skips.Items(i);
    if (s.Type == itSingleLineComment && !WithSingleLineComments) continue;
    for (const QString* d : {&s.Open, &s.Close})
      if (!d->isEmpty() && t.contains(CaseSensitive ? *d : UnicodeUpperCase(*d))) return true;
  }
  return false;
}

namespace {

// Scans again the window From..To of visible lines, the inside of Host (or
// of the top level when Host is null), where OldTop are the ranges of Host's
// list that lie in the window: their visible ranges go, collapsed ones stay
// (their headers are left out of the scan, as the whole-text rescan does) and
// hang under the innermost fresh range around them. Answers false, changing
// nothing, when the window's fresh scan reaches beyond it.
bool RescanWindow(TInkEditAllFoldRanges& Container, TInkEditFoldRange* Host,
                  const std::vector<TInkEditFoldRange*>& OldTop, int From, int To,
                  const std::function<QString(int)>& LineText, const TFoldRegions& Regions,
                  const TFoldRegionItem* Parent, const TInkFoldScanOptions& Options, int Depth, bool AtTextEnd) {
  std::vector<TInkEditFoldRange*> visibleOld, keptCollapsed;
  // The stack is filled in reverse so that ranges come off in line order, parents before children.
  // A collapsed range is not entered; what it hides stays with it.
  std::vector<TInkEditFoldRange*> todo(OldTop.rbegin(), OldTop.rend());
  while (!todo.empty()) {
    TInkEditFoldRange* r = todo.back();
    todo.pop_back();
    if (r->Collapsed()) {
      keptCollapsed.push_back(r);
      continue;
    }
    visibleOld.push_back(r);
    for (int i = r->SubFoldRanges().Count(); i-- > 0;) todo.push_back(r->SubFoldRanges()[i]);
  }
  std::set<int> headers;
  for (const TInkEditFoldRange* c : keptCollapsed) headers.insert(c->FromLine());
  QStringList lines;
  std::vector<int> realLines;
  for (int line = From; line <= To; ++line) {
    if (headers.count(line)) continue;
    lines << LineText(line);
    realLines.push_back(line);
  }
  auto fresh = std::make_unique<TInkEditAllFoldRanges>();
  if (!lines.isEmpty()) {
    const ScanBorders b = Scanner(*fresh, lines, Options, &realLines, Depth).RunInside(Regions, Parent);
    // At the top level a closing text that closes nothing is passed over by
    // the whole-text scan too; at the text's end nothing follows to be reached.
    const bool ok = !b.ParentClosed && (Host == nullptr || !b.UnmatchedClose) &&
                    (AtTextEnd || (!b.OpenAtEnd && !b.SkipOpenAtEnd));
    // Every change to Container comes after this test, which is why the scan goes into a container
    // of its own: a refused window leaves the tree intact and the caller can try one further out.
    if (!ok) return false;
  }
  auto real = [&realLines](int line) {
    return line >= 1 && line <= static_cast<int>(realLines.size()) ? realLines[static_cast<size_t>(line - 1)] : line;
  };
  for (int i = 0; i < fresh->AllCount(); ++i) {
    TInkEditFoldRange* r = fresh->GetAllFoldRange(i);
    r->SetFromLine(real(r->FromLine()));
    r->SetToLine(real(r->ToLine()));
  }
  TInkEditFoldRanges& hostList = Host ? Host->SubFoldRanges() : static_cast<TInkEditFoldRanges&>(Container);
  const std::set<const TInkEditFoldRange*> leaving(OldTop.begin(), OldTop.end());
  // The links go before the ranges they point to are destroyed below. Collapsed ranges of OldTop
  // leave the list too and are put back at the end; those deeper down lose their link together
  // with their old parent.
  if (!leaving.empty()) hostList.RemoveIf([&leaving](const TInkEditFoldRange* r) { return leaving.count(r) > 0; });
  const std::set<const TInkEditFoldRange*> drop(visibleOld.begin(), visibleOld.end());
  if (!drop.empty()) Container.DeleteIf([&drop](const TInkEditFoldRange& r) { return drop.count(&r) > 0; });
  auto insertSorted = [](TInkEditFoldRanges& List, TInkEditFoldRange* R) {
    List.Insert(List.UpperBound(R->FromLine()), R);
  };
  // Just ranges outside the window are left in the list, so this place lies between the ones
  // before and after it, and the fresh ones can go in side by side.
  const int at = hostList.UpperBound(To);
  for (int i = 0; i < fresh->Count(); ++i) hostList.Insert(at + i, (*fresh)[i]);
  std::vector<TInkEditFoldRange*> freshAll;
  // Taken before TakeAll empties fresh; the pointers remain good, as the ranges only change owner.
  for (int i = 0; i < fresh->AllCount(); ++i) freshAll.push_back(fresh->GetAllFoldRange(i));
  Container.MergeFolds(fresh->TakeAll());
  for (TInkEditFoldRange* c : keptCollapsed) {
    TInkEditFoldRange* around = nullptr;
    for (TInkEditFoldRange* r : freshAll)
      if (r->FromLine() < c->FromLine() && r->ToLine() > c->FromLine() &&
          (!around || r->FromLine() > around->FromLine() ||
           (r->FromLine() == around->FromLine() && r->ToLine() < around->ToLine())))
        around = r;
    insertSorted(around ? around->SubFoldRanges() : hostList, c);
    // Depth is the real level directly inside Host, so it fits a collapsed range that no fresh one
    // surrounds.
    c->SetRealLevel(around ? around->RealLevel() + 1 : Depth);
  }
  return true;
}

int VisibleEnd(const TInkEditFoldRange* R) { return R->Collapsed() ? R->FromLine() : R->ToLine(); }

}  // namespace

// Tries to make do with a small window around the changed lines, first inside the open ranges
// around them, then between top-level ranges. False means no window served and Container is
// unchanged, so a wider scan is needed. The ranges' line numbers must already fit the text after
// the edit, because border lines are read by them. MaxLines of 0 or less sets no limit.
bool ReScanFoldRangesAround(TInkEditAllFoldRanges& Container, int DirtyFrom, int DirtyTo, int LineCount,
                            const std::function<QString(int Line)>& LineText, const TFoldRegions& Regions,
                            const TInkFoldScanOptions& Options, int MaxLines) {
  if (DirtyFrom < 1 || DirtyTo < DirtyFrom || DirtyTo > LineCount) return false;
  auto tooLong = [MaxLines](int From, int To) { return MaxLines > 0 && To - From + 1 > MaxLines; };
  const TSkipRegions& skips = Regions.SkipRegions();
  // A border line is quiet when nothing on it can carry a string or a
  // multi-line comment across its ends.
  auto quiet = [&](int line) { return !HoldsSkipDelimiter(LineText(line), skips, Options.CaseSensitive, false); };

  // The open ranges around the changed lines, outermost first.
  std::vector<TInkEditFoldRange*> chain;
  const TInkEditFoldRanges* list = &Container;
  for (;;) {
    TInkEditFoldRange* inner = nullptr;
    for (int i = 0; i < list->Count(); ++i) {
      TInkEditFoldRange* r = (*list)[i];
      if (r->FromLine() >= DirtyFrom) break;
      if (!r->Collapsed() && DirtyTo < r->ToLine()) inner = r;
    }
    if (!inner) break;
    chain.push_back(inner);
    list = &inner->SubFoldRanges();
  }

  for (size_t k = chain.size(); k-- > 0;) {
    TInkEditFoldRange* e = chain[k];
    const TFoldRegionItem* region = e->FoldRegion();
    if (!region || region->NoSubFoldRegions) continue;
    // The children must lie inside, off e's first and last lines, which
    // this window does not scan again.
    std::vector<TInkEditFoldRange*> children;
    bool inside = true;
    for (int i = 0; i < e->SubFoldRanges().Count() && inside; ++i) {
      TInkEditFoldRange* c = e->SubFoldRanges()[i];
      children.push_back(c);
      inside = c->FromLine() > e->FromLine() && VisibleEnd(c) < e->ToLine();
    }
    if (tooLong(e->FromLine() + 1, e->ToLine() - 1)) return false;  // the ones further out are longer
    if (!inside || !quiet(e->FromLine()) || !quiet(e->ToLine())) continue;
    // The regions in effect inside e: those of the nearest range (e or
    // further out) whose region has sub-regions, else the top level's.
    const TFoldRegions* regions = &Regions;
    const TFoldRegionItem* parent = nullptr;
    // Mirrors what Open does in a full scan: a region without sub-regions goes on with the set it
    // was met in, so the search moves outward until a range brings its own.
    for (size_t a = k + 1; a-- > 0;) {
      const TFoldRegionItem* ar = chain[a]->FoldRegion();
      if (ar && ar->SubFoldRegions().Count() > 0) {
        regions = &ar->SubFoldRegions();
        parent = ar;
        break;
      }
    }
    if (RescanWindow(Container, e, children, e->FromLine() + 1, e->ToLine() - 1, LineText, *regions, parent, Options,
                     e->RealLevel() + 1, false))
      return true;
  }
  // The changed lines lie inside an open top-level range here, so no stretch between top-level
  // ranges can hold them.
  if (!chain.empty()) return false;

  // Outside every open range: the stretch between the open top-level ranges
  // before and after the changed lines (collapsed ones in it stay).
  int prev = -1, next = Container.Count();
  for (int i = 0; i < Container.Count(); ++i) {
    const TInkEditFoldRange* r = Container[i];
    if (r->Collapsed()) continue;
    if (r->ToLine() < DirtyFrom) prev = i;
    if (r->FromLine() > DirtyTo) {
      next = i;
      break;
    }
  }
  const int from = prev >= 0 ? Container[prev]->ToLine() + 1 : 1;
  const int to = next < Container.Count() ? Container[next]->FromLine() - 1 : LineCount;
  if (from > to || from > DirtyFrom || to < DirtyTo || tooLong(from, to)) return false;
  std::vector<TInkEditFoldRange*> old;
  for (int i = prev + 1; i < next; ++i) {
    TInkEditFoldRange* r = Container[i];
    // A range that reaches over the window's edge cannot be rebuilt from the lines inside it.
    if (r->FromLine() < from || VisibleEnd(r) > to) return false;
    old.push_back(r);
  }
  if ((prev >= 0 && !quiet(from - 1)) || (next < Container.Count() && !quiet(to + 1))) return false;
  return RescanWindow(Container, nullptr, old, from, to, LineText, Regions, nullptr, Options, 0,
                      next == Container.Count());
}

void UpdateFoldRanges(TInkEditAllFoldRanges& Container, int CurrentLine, int LineCount, const QString& LineText,
                      int CaretChar, bool CaseSensitive) {
  if (LineCount == 0) return;
  for (int i = 0; i < Container.AllCount(); ++i) {
    TInkEditFoldRange* r = Container.GetAllFoldRange(i);
    // A hidden range is moved by MoveTreeBy of the collapsed range above it; handling it here as
    // well would shift it twice.
    if (r->ParentCollapsed()) continue;
    const TFoldRegionItem* region = r->FoldRegion();
    bool move = r->FromLine() > CurrentLine;
    if (!move && r->FromLine() == CurrentLine && region)
      move = OccursFrom(LineText, CaretChar, region->Open, CaseSensitive);  // the change lay before the opening
    if (move) {
      // The children of an open range stand in the flat list and get their own turn in this loop,
      // so the range moves alone; a collapsed one has to take its hidden subtree along.
      if (r->Collapsed())
        r->MoveTreeBy(LineCount);
      else
        r->MoveBy(LineCount);
      continue;
    }
    // The hidden lines of a collapsed range are not in the buffer, so its last line cannot be
    // compared with CurrentLine.
    if (r->Collapsed()) continue;
    // On the last line itself, the range grows only if its closing text stands at or after the
    // caret, and so goes down with the text behind it.
    if (r->ToLine() > CurrentLine ||
        (r->ToLine() == CurrentLine && region && OccursFrom(LineText, CaretChar, region->Close, CaseSensitive)))
      r->Widen(LineCount);
  }
}
