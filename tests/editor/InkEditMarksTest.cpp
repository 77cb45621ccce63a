/*
 * Drives numbered bookmarks and plain line marks through a minimal host that takes the place of
 * the edit control. Bookmarks are marks in the host's list, so adding, extracting or clearing
 * there changes what the bookmark object reports. The host's line count decides which lines are
 * valid, counted from 1, and its record of repaint requests shows what a mark asked for.
 */
#include "editor/InkEditMarks.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class Host : public IInkMarkHost {
 public:
  int lines = 20;
  bool images = false;
  QList<int> repainted;
  // Declared before bookmarks, which receives a reference to it: members are constructed in this
  // order and destroyed in reverse.
  TInkEditMarkList marks{this};
  TInkBookmarks bookmarks{this, marks};

  int MarkLineCount() const override { return lines; }
  bool HasBookmarkImages() const override { return images; }
  // Records the first line of each request and drops the second argument, so a test sees which
  // rows were asked for and in what order.
  void InvalidateGutterLines(int first, int) override { repainted << first; }
  TInkEditMarkList* MarkList() override { return &marks; }

  // Gives -1 for a bookmark that is not set, a value no valid line can have.
  int LineOf(int bookmark) const {
    int x = 0, y = 0;
    return bookmarks.GetBookMark(bookmark, x, y) ? y : -1;
  }
};

TEST(InkBookmarks, SetClearAndRangeChecks) {
  Host h;
  h.bookmarks.SetBookMark(5, 3, 4);
  ASSERT_TRUE(h.bookmarks.IsBookmark(5));
  const TInkEditMark* m = h.bookmarks.Slot(5);
  EXPECT_EQ(m->Char(), 3);
  EXPECT_EQ(m->ImageIndex(), 5);
  EXPECT_TRUE(m->Visible());
  EXPECT_TRUE(m->InternalImage());  // no image list
  for (const auto& [number, line] : std::vector<std::pair<int, int>>{{5, 0}, {5, 21}, {10, 3}, {-1, 3}}) {
    h.bookmarks.SetBookMark(number, 1, line);
  }
  EXPECT_EQ(h.marks.Count(), 1);
  EXPECT_EQ(h.LineOf(5), 4);
  h.lines = 0;  // an empty text counts as one line
  h.bookmarks.SetBookMark(1, 1, 1);
  EXPECT_TRUE(h.bookmarks.IsBookmark(1));
  h.bookmarks.SetBookMark(5, 1, 1);  // replaces the old bookmark 5
  EXPECT_EQ(h.marks.Count(), 2);
  EXPECT_EQ(h.LineOf(5), 1);
}

TEST(InkBookmarks, PlaceAndClearEvents) {
  Host h;
  QStringList log;
  // The handler receives the owning pointer by reference, so emptying it destroys the mark and
  // cancels the placement.
  h.bookmarks.OnPlaceBookmark = [&log](QObject*, std::unique_ptr<TInkEditMark>& mark) {
    log << QStringLiteral("place %1").arg(mark->BookmarkNumber());
    if (mark->BookmarkNumber() == 7) mark.reset();  // refused
  };
  h.bookmarks.OnClearBookmark = [&log](QObject*, TInkEditMark* mark) {
    log << QStringLiteral("clear %1").arg(mark->BookmarkNumber());
  };
  h.bookmarks.SetBookMark(7, 1, 1);
  h.bookmarks.SetBookMark(2, 1, 1);
  h.bookmarks.SetBookMark(2, 1, 3);
  // Moving bookmark 2 announces the new mark before the old one is cleared. The refused 7 was
  // never in the list and so gets no clear event.
  EXPECT_EQ(log, (QStringList{"place 7", "place 2", "place 2", "clear 2"}));
  EXPECT_FALSE(h.bookmarks.IsBookmark(7));
  EXPECT_EQ(h.LineOf(2), 3);
}

TEST(InkBookmarks, ToggleAndSetMarker) {
  Host h;
  h.bookmarks.SetBookMark(1, 1, 1);
  h.bookmarks.SetBookMark(2, 1, 2);
  h.bookmarks.SetBookMark(3, 1, 5);
  // The line alone decides: the bookmark was set in column 1 and is removed from column 4.
  h.bookmarks.ToggleBookMark(MakeBufferCoord(4, 5));  // removes 3
  EXPECT_FALSE(h.bookmarks.IsBookmark(3));
  h.bookmarks.ToggleBookMark(MakeBufferCoord(4, 8));  // lowest free number
  EXPECT_EQ(h.LineOf(3), 8);
  for (int n = 4; n <= 9; ++n) h.bookmarks.SetBookMark(n, 1, 10 + n);
  h.bookmarks.ToggleBookMark(MakeBufferCoord(1, 9));  // 1..9 in use: nothing, 0 is never taken
  EXPECT_FALSE(h.bookmarks.IsBookmark(0));
  EXPECT_EQ(h.marks.Count(), 9);

  h.bookmarks.SetMarkerCommand(2, MakeBufferCoord(1, 2));  // its own line: removed
  EXPECT_FALSE(h.bookmarks.IsBookmark(2));
  h.bookmarks.SetMarkerCommand(2, MakeBufferCoord(1, 6));
  h.bookmarks.SetMarkerCommand(2, MakeBufferCoord(9, 7));  // elsewhere: moved
  EXPECT_EQ(h.LineOf(2), 7);
}

TEST(InkBookmarks, MarksFollowLineChanges) {
  Host h;
  h.bookmarks.SetBookMark(1, 1, 10);
  h.bookmarks.SetBookMark(2, 1, 11);
  h.bookmarks.SetBookMark(3, 1, 15);
  h.bookmarks.LinesDeleted(10, 2);
  EXPECT_EQ(h.LineOf(1), 10);
  EXPECT_EQ(h.LineOf(2), 10);
  EXPECT_EQ(h.LineOf(3), 13);
  // A mark on the insertion line itself moves too: 10 becomes 13, and 13 becomes 16.
  h.bookmarks.LinesInserted(10, 3);
  EXPECT_EQ(h.LineOf(1), 13);
  EXPECT_EQ(h.LineOf(3), 16);
  // A bookmark whose line is gone is no jump target.
  TBufferCoord target;
  EXPECT_TRUE(h.bookmarks.GotoTarget(3, target));
  EXPECT_EQ(target, MakeBufferCoord(1, 16));
  h.lines = 12;
  EXPECT_FALSE(h.bookmarks.GotoTarget(3, target));
  EXPECT_FALSE(h.bookmarks.GotoTarget(4, target));
}

TEST(InkEditMarkList, LinesAndOwnership) {
  Host h;
  int changes = 0;
  h.marks.OnChange = [&changes](TInkEditMarkList*) { ++changes; };
  for (int i = 0; i < 18; ++i) {
    auto m = std::make_unique<TInkEditMark>(&h);
    m->SetLine(3);
    h.marks.Add(std::move(m));
  }
  h.bookmarks.SetBookMark(4, 1, 3);
  TInkEditMarks onLine;
  h.marks.GetMarksForLine(3, onLine);
  EXPECT_NE(onLine[15], nullptr);  // at most sixteen
  h.marks.ClearLine(3);  // every mark but the bookmark
  EXPECT_EQ(h.marks.Count(), 1);
  // Nineteen additions, the bookmark included, and eighteen removals. SetLine on a mark not yet in
  // the list does not count.
  EXPECT_EQ(changes, 19 + 18);
  TInkEditMark* bm = h.marks.First();
  EXPECT_EQ(bm->Edit(), &h);
  // Ownership passes to the caller, so the mark outlives its removal and can still be examined.
  auto out = h.marks.Extract(bm);
  EXPECT_EQ(out->Edit(), nullptr);  // no longer in its owner's list
  EXPECT_FALSE(h.bookmarks.IsBookmark(4));
  EXPECT_EQ(h.bookmarks.Slot(4), nullptr);
  // The array still holds pointers from the earlier call, whose plain marks ClearLine destroyed.
  // The call has to overwrite them with null.
  h.marks.GetMarksForLine(3, onLine);
  EXPECT_EQ(onLine[0], nullptr);
}

TEST(InkEditMarkList, VisibleMarksRepaintTheirRows) {
  Host h;
  auto m = std::make_unique<TInkEditMark>(&h);
  TInkEditMark* mark = h.marks.Add(std::move(m));
  mark->SetLine(4);  // not visible: no repaint
  EXPECT_TRUE(h.repainted.isEmpty());
  mark->SetVisible(true);
  mark->SetLine(6);
  // Becoming visible repaints row 4. The move repaints the row left behind, 4 again, and then the
  // new row 6.
  EXPECT_EQ(h.repainted, (QList<int>{4, 4, 6}));
}

}  // namespace
