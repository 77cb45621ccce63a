/*
 * Keeps gutter marks and the numbered bookmarks among them. The mark list owns every mark added to
 * it, while the bookmark slots hold plain pointers that Slot checks against the list before use.
 * Setting a bookmark builds the mark, offers it to the handler, then adds it to the list and
 * records it in its slot. Mark setters ask the host to repaint the gutter lines they affect.
 */
#include "editor/InkEditMarks.h"

#include <algorithm>

// ---- TInkEditMark

IInkMarkHost* TInkEditMark::Edit() {
  if (fEdit) {
    TInkEditMarkList* list = fEdit->MarkList();
    if (!list || !list->Contains(this)) fEdit = nullptr;
  }
  return fEdit;
}

void TInkEditMark::Repaint(int Line) {
  // Only a mark that sits in its owner's list is painted.
  if (!fEdit || Line <= 0) return;
  // Checks the list without calling Edit(), which would drop the owner of a mark that is still
  // being set up. SetBookMark calls the setters before the mark is added and relies on this.
  TInkEditMarkList* list = fEdit->MarkList();
  if (list && list->Contains(this)) fEdit->InvalidateGutterLines(Line, Line);
}

void TInkEditMark::SetLine(int Value) {
  const int old = fLine;
  fLine = Value;
  // Both rows need painting: the old one to erase the mark, the new one to show it.
  if (fVisible) {
    Repaint(old);
    Repaint(fLine);
  }
}

void TInkEditMark::SetImageIndex(int Value) {
  fImageIndex = Value;
  if (fVisible) Repaint(fLine);
}

void TInkEditMark::SetVisible(bool Value) {
  fVisible = Value;
  // Repaints whatever the new value, since hiding a mark must also erase it.
  Repaint(fLine);
}

void TInkEditMark::SetInternalImage(bool Value) {
  fInternalImage = Value;
  if (fVisible) Repaint(fLine);
}

// ---- TInkEditMarkList

int TInkEditMarkList::IndexOf(const TInkEditMark* Mark) const {
  // An empty bookmark slot is therefore never "contained". The loop compares addresses only and
  // does not read through Mark, so Slot can test a pointer whose mark has been freed.
  if (!Mark) return -1;
  for (size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].get() == Mark) return static_cast<int>(i);
  return -1;
}

TInkEditMark* TInkEditMarkList::Add(std::unique_ptr<TInkEditMark> Mark) {
  if (!Mark) return nullptr;
  fItems.push_back(std::move(Mark));
  Changed();
  return fItems.back().get();
}

void TInkEditMarkList::Remove(TInkEditMark* Mark) {
  // Extract fires OnChange while the mark still exists but is already out of the list; it is freed
  // afterwards.
  auto owned = Extract(Mark);
  owned.reset();
}

std::unique_ptr<TInkEditMark> TInkEditMarkList::Extract(TInkEditMark* Mark) {
  const int at = IndexOf(Mark);
  if (at < 0) return nullptr;
  auto owned = std::move(fItems[static_cast<size_t>(at)]);
  fItems.erase(fItems.begin() + at);
  Changed();
  return owned;
}

void TInkEditMarkList::Clear() {
  if (fItems.empty()) return;
  fItems.clear();
  Changed();
}

void TInkEditMarkList::ClearLine(int Line) {
  // Runs backwards because Remove shifts the later marks down by one.
  for (int i = Count() - 1; i >= 0; --i) {
    TInkEditMark* m = Items(i);
    if (!m->IsBookmark() && m->Line() == Line) Remove(m);
  }
}

void TInkEditMarkList::GetMarksForLine(int Line, TInkEditMarks& Marks) const {
  // Unused entries stay null. At most 16 marks are returned, in list order, and further ones on
  // the line are left out.
  Marks.fill(nullptr);
  size_t n = 0;
  for (const auto& m : fItems) {
    if (m->Line() != Line) continue;
    Marks[n++] = m.get();
    if (n == Marks.size()) break;
  }
}

void TInkEditMarkList::Place(std::unique_ptr<TInkEditMark> Mark) {
  if (OnPlaceBookmark) OnPlaceBookmark(EventSender, Mark);
  if (Mark) Add(std::move(Mark));
}

// ---- TInkBookmarks

TInkEditMark* TInkBookmarks::Slot(int BookMark) const {
  if (BookMark < 0 || BookMark > 9) return nullptr;
  TInkEditMark* m = fBookMarks[static_cast<size_t>(BookMark)];
  // A mark removed from the list by other means no longer fills the slot.
  return fMarks.Contains(m) ? m : nullptr;
}

void TInkBookmarks::SetBookMark(int BookMark, int X, int Y) {
  if (BookMark < 0 || BookMark > 9) return;
  const int lines = std::max(1, fEdit ? fEdit->MarkLineCount() : 0);
  if (Y < 1 || Y > lines) return;
  auto mark = std::make_unique<TInkEditMark>(fEdit);
  mark->SetLine(Y);
  mark->SetChar(X);
  mark->SetImageIndex(BookMark);
  mark->SetBookmarkNumber(BookMark);
  mark->SetVisible(true);
  mark->SetInternalImage(!(fEdit && fEdit->HasBookmarkImages()));
  // The handler runs before the old bookmark is cleared, so refusing the new mark leaves the old
  // one in place.
  if (OnPlaceBookmark) OnPlaceBookmark(EventSender, mark);
  if (!mark) return;
  if (Slot(BookMark)) ClearBookMark(BookMark);
  fBookMarks[static_cast<size_t>(BookMark)] = fMarks.Add(std::move(mark));
  if (fEdit) fEdit->InvalidateGutterLines(Y, Y);
}

void TInkBookmarks::ClearBookMark(int BookMark) {
  TInkEditMark* m = Slot(BookMark);
  if (!m) return;
  // The handler is called while the mark is still in the list and readable.
  if (OnClearBookmark) OnClearBookmark(EventSender, m);
  // Read now because Remove frees the mark.
  const int line = m->Line();
  fMarks.Remove(m);
  fBookMarks[static_cast<size_t>(BookMark)] = nullptr;
  if (fEdit && line > 0) fEdit->InvalidateGutterLines(line, line);
}

bool TInkBookmarks::GetBookMark(int BookMark, int& X, int& Y) const {
  if (BookMark < 0 || BookMark > 9) return false;
  // Searches the list instead of the slots, so a numbered mark added directly to the list is found
  // too. X and Y are left untouched when nothing is found.
  for (int i = 0; i < fMarks.Count(); ++i) {
    const TInkEditMark* m = fMarks.Items(i);
    if (m->IsBookmark() && m->BookmarkNumber() == BookMark) {
      X = m->Char();
      Y = m->Line();
      return true;
    }
  }
  return false;
}

bool TInkBookmarks::IsBookmark(int BookMark) const {
  int x = 0;
  int y = 0;
  return GetBookMark(BookMark, x, y);
}

bool TInkBookmarks::GotoTarget(int BookMark, TBufferCoord& Target) const {
  const TInkEditMark* m = Slot(BookMark);
  if (!m || !fEdit || m->Line() > fEdit->MarkLineCount()) return false;
  Target = MakeBufferCoord(m->Char(), m->Line());
  return true;
}

void TInkBookmarks::ToggleBookMark(const TBufferCoord& Caret) {
  for (int i = 0; i < fMarks.Count(); ++i) {
    const TInkEditMark* m = fMarks.Items(i);
    if (m->Line() == Caret.Line) {
      ClearBookMark(m->BookmarkNumber());
      return;
    }
  }
  // Bookmark 0 is never chosen here, and nothing happens when 1 to 9 are all taken.
  for (int n = 1; n <= 9; ++n) {
    if (!Slot(n)) {
      SetBookMark(n, Caret.Char, Caret.Line);
      return;
    }
  }
}

void TInkBookmarks::SetMarkerCommand(int BookMark, const TBufferCoord& Pos) {
  if (const TInkEditMark* m = Slot(BookMark)) {
    // Must be worked out before ClearBookMark frees the mark.
    const bool sameLine = m->Line() == Pos.Line;
    ClearBookMark(BookMark);
    if (!sameLine) SetBookMark(BookMark, Pos.Char, Pos.Line);
  } else {
    SetBookMark(BookMark, Pos.Char, Pos.Line);
  }
}

void TInkBookmarks::LinesInserted(int FirstLine, int Count) {
  if (Count <= 0) return;
  for (int i = 0; i < fMarks.Count(); ++i) {
    TInkEditMark* m = fMarks.Items(i);
    if (m->Line() >= FirstLine) m->SetLine(m->Line() + Count);
  }
}

void TInkBookmarks::LinesDeleted(int FirstLine, int Count) {
  if (Count <= 0) return;
  for (int i = 0; i < fMarks.Count(); ++i) {
    TInkEditMark* m = fMarks.Items(i);
    if (m->Line() >= FirstLine + Count)
      m->SetLine(m->Line() - Count);
    else if (m->Line() > FirstLine)
      m->SetLine(FirstLine);
  }
}
