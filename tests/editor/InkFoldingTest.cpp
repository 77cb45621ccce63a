#include "editor/InkCodeFolding.h"
#include "editor/InkFoldScan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct R {
  int from, to, realLevel;
  bool operator==(const R&) const = default;
};

std::vector<R> Flat(const TInkEditAllFoldRanges& c) {
  std::vector<R> r;
  for (int i = 0; i < c.AllCount(); ++i) {
    const TInkEditFoldRange* f = c.GetAllFoldRange(i);
    r.push_back({f->FromLine(), f->ToLine(), f->RealLevel()});
  }
  return r;
}

void PrintTo(const R& r, std::ostream* os) { *os << r.from << ".." << r.to << "@" << r.realLevel; }

// BEGIN ... END as whole words, with string and comment skip regions.
void SqlRegions(TFoldRegions& regions) {
  regions.Add(rtKeyWord, false, false, true, "begin", "end");
  regions.SkipRegions().Add("'", "'", "", itString);
  regions.SkipRegions().Add("/*", "*/", "", itMultiLineComment);
  regions.SkipRegions().Add("--", "", "", itSingleLineComment);
}

std::vector<R> Scan(const QStringList& lines) {
  TFoldRegions regions;
  SqlRegions(regions);
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, lines, regions, TInkFoldScanOptions{});
  return Flat(c);
}

TEST(InkFoldScan, KeywordRanges) {
  struct Case {
    QStringList lines;
    std::vector<R> ranges;
  } const cases[] = {
      {{"begin", "  x;", "end;"}, {{1, 3, 0}}},
      {{"beginning", "x", "ending"}, {}},
      {{"x := 'begin';", "/* begin", "end */ -- begin", "y"}, {}},
      {{"BEGIN", " begin", "  Begin", "  end", " end", "end"}, {{1, 6, 0}, {2, 5, 1}, {3, 4, 2}}},
      {{"begin x end"}, {{1, 1, 0}}},
      {{"begin", "x", "y"}, {{1, 2, 0}}},  // never closed: ends on the line before the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.join(" | ").toStdString());
    EXPECT_EQ(Scan(c.lines), c.ranges);
  }
}

TEST(InkFoldScan, TreeAndLevels) {
  TFoldRegions regions;
  SqlRegions(regions);
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, {"begin", "\tbegin", "        begin", "end", "end", "end"}, regions, {});
  ASSERT_EQ(c.Count(), 1);
  const TInkEditFoldRange* outer = c[0];
  ASSERT_EQ(outer->SubFoldRanges().Count(), 1);
  const TInkEditFoldRange* mid = outer->SubFoldRanges()[0];
  EXPECT_EQ(mid->Level(), 1);  // one tab
  EXPECT_EQ(mid->SubFoldRanges()[0]->Level(), 1);  // eight blanks with tab width 8
  EXPECT_TRUE(outer->Collapsable());
  TInkEditAllFoldRanges single;
  InitCodeFolding(single, {"begin end"}, regions, {});
  EXPECT_FALSE(single[0]->Collapsable());
  // The regions were upper-cased for the scan.
  EXPECT_EQ(regions.Items(0)->Open, QStringLiteral("BEGIN"));
  // A deep copy keeps the tree.
  TInkEditAllFoldRanges copy;
  copy.Assign(c);
  EXPECT_EQ(Flat(copy), Flat(c));
  EXPECT_EQ(copy[0]->SubFoldRanges()[0]->SubFoldRanges().Count(), 1);
}

TEST(InkFoldScan, CharRegionsSkipStringsAndCommentsByAttribute) {
  TFoldRegions regions;
  regions.Add(rtChar, false, false, false, "(", ")");
  TInkFoldScanOptions o;
  // Line 2 is a comment from character 3 on.
  o.AttributeNameAt = [](int line, int ch) { return line == 2 && ch >= 3 ? QStringLiteral("Comment") : QString(); };
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, {"f(", "--(", "x", ")"}, regions, o);
  EXPECT_EQ(Flat(c), (std::vector<R>{{1, 4, 0}}));
}

TEST(InkFoldScan, SubRegionsAndStraightScans) {
  TFoldRegions regions;
  TFoldRegionItem* proc = regions.Add(rtKeyWord, false, false, true, "PROCEDURE", "END");
  proc->SubFoldRegions().Add(rtChar, false, false, false, "(", ")");
  regions.Add(rtKeyWord, false, true, true, "/*", "*/");  // nothing nests in a comment block
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, {"procedure p(", "a", ") is", "end", "/* procedure", "x */"}, regions, {});
  EXPECT_EQ(Flat(c), (std::vector<R>{{1, 4, 0}, {1, 3, 1}, {5, 6, 0}}));
}

TEST(InkFoldScan, IndentAndKeywordHelpers) {
  const QStringList lines{"\t  \tx", "      y", "", "  "};
  EXPECT_EQ(GetLineIndentLevel(lines, 0, 2), 3);  // tab, two blanks, tab
  EXPECT_EQ(GetLineIndentLevel(lines, 1, 4), 1);  // six blanks: one complete group
  EXPECT_EQ(GetLineIndentLevel(lines, 9, 4), 0);
  EXPECT_EQ(GetLeadingWhiteSpaceWidth(lines, 0, 4), 10);
  EXPECT_EQ(GetLeadingWhiteSpaceWidth(lines, 3, 4), 2);
  TFoldRegions regions;
  TFoldRegionItem* r = regions.Add(rtKeyWord, false, false, true, "begin", "end");
  r->SubFoldRegions().Add(rtKeyWord, false, false, true, "loop", "end loop");
  QString kw;
  EXPECT_TRUE(FindFoldKeyword(regions, "  x; END LOOP;", false, kw));
  EXPECT_EQ(kw, QStringLiteral("loop"));  // sub-regions before their region, opening texts before closing ones
  EXPECT_FALSE(FindFoldKeyword(regions, "nothing", false, kw));
  EXPECT_FALSE(FindFoldKeyword(regions, "BEGIN", true, kw));
}

TEST(InkFoldScan, UpdateFollowsInsertedAndDeletedLines) {
  TFoldRegions regions;
  SqlRegions(regions);
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, {"x", "begin", "y", "end"}, regions, {});
  ASSERT_EQ(Flat(c), (std::vector<R>{{2, 4, 0}}));
  UpdateFoldRanges(c, 1, 2, "x", 2, false);  // two lines above
  EXPECT_EQ(Flat(c), (std::vector<R>{{4, 6, 0}}));
  UpdateFoldRanges(c, 5, 2, "y", 1, false);  // two lines inside
  EXPECT_EQ(Flat(c), (std::vector<R>{{4, 8, 0}}));
  UpdateFoldRanges(c, 4, 1, "begin", 1, false);  // a break before the opening text
  EXPECT_EQ(Flat(c), (std::vector<R>{{5, 9, 0}}));
  UpdateFoldRanges(c, 5, 1, "begin", 6, false);  // after it: the range grows
  EXPECT_EQ(Flat(c), (std::vector<R>{{5, 10, 0}}));
  UpdateFoldRanges(c, 1, -2, "", 1, false);
  EXPECT_EQ(Flat(c), (std::vector<R>{{3, 8, 0}}));
}

TEST(InkFoldScan, RescanKeepsCollapsedRanges) {
  TFoldRegions regions;
  SqlRegions(regions);
  TInkEditAllFoldRanges c;
  // Lines 3..5 were a collapsed block whose inner lines left the buffer:
  // the buffer now holds its header on line 3 and the text goes on.
  QStringList lines{"begin", "x", "begin -- collapsed", "y", "end"};
  InitCodeFolding(c, lines, regions, {});
  ASSERT_EQ(c.AllCount(), 2);
  TInkEditFoldRange* inner = c.GetAllFoldRange(1);
  inner->SetCollapsed(true);
  inner->SetToLine(7);  // as it was before collapsing
  lines.insert(1, QStringLiteral("begin"));  // an edit opens another block
  lines.insert(2, QStringLiteral("end"));
  inner->MoveBy(2);
  ReScanForFoldRanges(c, lines, regions, {});
  // Fresh ranges 1..7 and 2..3 (the header line 5 left out of the scan), the
  // collapsed range kept and hung under the innermost range around it.
  EXPECT_EQ(Flat(c), (std::vector<R>{{1, 7, 0}, {2, 3, 1}, {5, 9, 1}}));
  ASSERT_EQ(c.Count(), 1);
  EXPECT_EQ(c[0]->SubFoldRanges().Count(), 2);
  EXPECT_EQ(c[0]->SubFoldRanges()[1], inner);
  EXPECT_TRUE(inner->Collapsed());
}

TEST(InkFoldRanges, CollapseBookkeepingOfTheTree) {
  TFoldRegions regions;
  SqlRegions(regions);
  TInkEditAllFoldRanges c;
  InitCodeFolding(c, {"begin", "begin", "x", "end", "begin", "y", "end", "end"}, regions, {});
  ASSERT_EQ(Flat(c), (std::vector<R>{{1, 8, 0}, {2, 4, 1}, {5, 7, 1}}));
  TInkEditFoldRange* outer = c[0];
  TInkEditFoldRange* first = outer->SubFoldRanges()[0];
  // The first child was collapsed (2 lines out), then the outer range (7 lines).
  first->SetCollapsed(true);
  first->SetLinesCollapsed(1);
  outer->SetCollapsed(true);
  outer->SetLinesCollapsed(4);
  outer->SetPCOfSubFoldRanges(true, outer->RealLevel());
  EXPECT_TRUE(first->ParentCollapsed());
  EXPECT_EQ(first->CollapsedBy(), 0);
  EXPECT_EQ(outer->RealLinesCollapsed(), 4 + 2);
  outer->SetPCOfSubFoldRanges(false, outer->RealLevel());
  EXPECT_FALSE(outer->SubFoldRanges()[1]->ParentCollapsed());
  EXPECT_EQ(first->CollapsedBy(), -1);
  outer->SetRealLevel(3);
  EXPECT_EQ(first->RealLevel(), 4);
  // Moving a collapsed range moves what it hides.
  outer->MoveTreeBy(10);
  EXPECT_EQ(Flat(c), (std::vector<R>{{11, 18, 3}, {12, 14, 4}, {15, 17, 4}}));
}

TEST(InkCodeFolding, EveryChangeFiresWithItsKind) {
  TInkCodeFolding f;
  std::vector<TInkCodeFoldingChanges> events;
  f.OnChange = [&events](TInkCodeFoldingChanges e) { events.push_back(e); };
  f.SetEnabled(false);  // the current value still fires
  f.SetIndentGuides(true);
  f.SetCaseSensitive(true);
  f.SetFolderBarColor(clDefault);
  EXPECT_EQ(events, (std::vector<TInkCodeFoldingChanges>{fcEnabled, fcRefresh, fcRescan, fcRefresh}));
  EXPECT_EQ(f.FolderBarColor(), LighterColor(clBtnFace, 5));
  EXPECT_EQ(f.FolderBarLinesColor(), DarkerColor(clBtnFace, 20));
  TInkCodeFolding g;
  g.OnChange = [&events](TInkCodeFoldingChanges e) { events.push_back(e); };
  f.FoldRegions().Add(rtKeyWord, true, false, true, "IF", "END IF");
  g.Assign(f);
  EXPECT_TRUE(g.CaseSensitive());
  ASSERT_EQ(g.FoldRegions().Count(), 1);
  EXPECT_EQ(g.FoldRegions().Items(0)->Close, QStringLiteral("END IF"));
  EXPECT_EQ(events.back(), fcRescan);
}

}  // namespace
