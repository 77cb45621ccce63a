// Marks attached to lines of an editor and drawn in its gutter; bookmarks are
// the marks numbered 0 to 9 that the user sets and jumps to. This holds the
// mark classes, the ten bookmark slots and the bookmark operations, and moves
// marks with inserted and deleted lines. Painting and caret moves belong to
// the control, reached through IInkMarkHost.
#pragma once

#include "editor/InkTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TInkEditMarkList;

// What marks need of their editor.
class IInkMarkHost {
 public:
  virtual ~IInkMarkHost() = default;
  virtual int MarkLineCount() const = 0;
  // True when the bookmark options name an image list for the marks.
  virtual bool HasBookmarkImages() const = 0;
  // Repaints the gutter rows of the 1-based lines.
  virtual void InvalidateGutterLines(int FirstLine, int LastLine) = 0;
  virtual TInkEditMarkList* MarkList() = 0;
};

class TInkEditMark {
 public:
  explicit TInkEditMark(IInkMarkHost* AOwner) : fEdit(AOwner) {}
  virtual ~TInkEditMark() = default;

  // The owner while the mark is in the owner's mark list, else nullptr (and
  // the reference is dropped for good).
  virtual IInkMarkHost* Edit();
  int Line() const { return fLine; }
  virtual void SetLine(int Value);
  int Char() const { return fChar; }
  virtual void SetChar(int Value) { fChar = Value; }
  int ImageIndex() const { return fImageIndex; }
  virtual void SetImageIndex(int Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);
  bool InternalImage() const { return fInternalImage; }
  void SetInternalImage(bool Value);
  int BookmarkNumber() const { return fBookmarkNumber; }
  void SetBookmarkNumber(int Value) { fBookmarkNumber = Value; }
  bool IsBookmark() const { return fBookmarkNumber >= 0; }

 private:
  void Repaint(int Line);
  IInkMarkHost* fEdit;
  int fLine = 0;
  int fChar = 0;
  int fImageIndex = 0;
  bool fVisible = false;
  bool fInternalImage = false;
  int fBookmarkNumber = -1;
};

using TInkEditMarks = std::array<TInkEditMark*, 16>;
// May replace the mark or clear it (then nothing is placed).
using TPlaceMarkEvent = std::function<void(QObject* Sender, std::unique_ptr<TInkEditMark>& Mark)>;
using TClearMarkEvent = std::function<void(QObject* Sender, TInkEditMark* Mark)>;

// Owns its marks.
class TInkEditMarkList {
 public:
  explicit TInkEditMarkList(IInkMarkHost* AOwner) : fEdit(AOwner) {}
  TInkEditMarkList(const TInkEditMarkList&) = delete;
  TInkEditMarkList& operator=(const TInkEditMarkList&) = delete;

  IInkMarkHost* Edit() const { return fEdit; }
  int Count() const { return static_cast<int>(fItems.size()); }
  TInkEditMark* Items(int Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  TInkEditMark* First() const { return fItems.empty() ? nullptr : fItems.front().get(); }
  TInkEditMark* Last() const { return fItems.empty() ? nullptr : fItems.back().get(); }
  int IndexOf(const TInkEditMark* Mark) const;
  bool Contains(const TInkEditMark* Mark) const { return IndexOf(Mark) >= 0; }
  TInkEditMark* Add(std::unique_ptr<TInkEditMark> Mark);
  void Remove(TInkEditMark* Mark);                           // frees it
  std::unique_ptr<TInkEditMark> Extract(TInkEditMark* Mark);  // hands it back
  void Clear();
  // Frees every mark of the line that is not a bookmark.
  void ClearLine(int Line);
  void GetMarksForLine(int Line, TInkEditMarks& Marks) const;
  // Offers the mark to OnPlaceBookmark first; adds what comes back.
  void Place(std::unique_ptr<TInkEditMark> Mark);

  std::function<void(TInkEditMarkList* Sender)> OnChange;
  TPlaceMarkEvent OnPlaceBookmark;
  QObject* EventSender = nullptr;

 private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
  IInkMarkHost* fEdit;
  std::vector<std::unique_ptr<TInkEditMark>> fItems;
};

// The ten bookmark slots of an editor and the operations on them. Bookmark
// numbers outside 0..9 are ignored by every operation.
class TInkBookmarks {
 public:
  TInkBookmarks(IInkMarkHost* AOwner, TInkEditMarkList& AMarks) : fEdit(AOwner), fMarks(AMarks) {}

  void SetBookMark(int BookMark, int X, int Y);
  void ClearBookMark(int BookMark);
  bool GetBookMark(int BookMark, int& X, int& Y) const;
  bool IsBookmark(int BookMark) const;
  TInkEditMark* Slot(int BookMark) const;
  // Where a jump to the bookmark goes: false when it is not set or its line
  // no longer exists.
  bool GotoTarget(int BookMark, TBufferCoord& Target) const;
  // Clears the bookmark on the caret line, else sets the lowest free one of 1..9.
  void ToggleBookMark(const TBufferCoord& Caret);
  // The set-marker command: on the bookmark's own line it removes it,
  // elsewhere it moves (or sets) it there.
  void SetMarkerCommand(int BookMark, const TBufferCoord& Pos);

  // Marks follow inserted and deleted lines (first line 1-based, count).
  void LinesInserted(int FirstLine, int Count);
  void LinesDeleted(int FirstLine, int Count);

  TPlaceMarkEvent OnPlaceBookmark;
  TClearMarkEvent OnClearBookmark;
  QObject* EventSender = nullptr;

 private:
  IInkMarkHost* fEdit;
  TInkEditMarkList& fMarks;
  std::array<TInkEditMark*, 10> fBookMarks{};
};
