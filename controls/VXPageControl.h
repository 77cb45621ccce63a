#pragma once
// The program's tab control: the main window's pages, the documents of an SQL
// editor page, the output pane's tabs. Adds close buttons on the tabs (only
// under a custom style; the plain "Windows" look has none), dragging tabs to
// reorder them (optionally only with Shift held), captions kept trimmed and,
// while close buttons show, padded with blanks, and the active page's caption.

#include <QTabWidget>

class TVXPageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit TVXPageControl(QWidget* Parent = nullptr);

  QString ActivePageCaption() const;
  void SetActivePageCaption(const QString& Value);

  bool TabDragDrop() const { return FTabDragDrop; }
  void SetTabDragDrop(bool Value);
  bool HoldShiftToDragDrop() const { return FHoldShiftToDragDrop; }
  void SetHoldShiftToDragDrop(bool Value) { FHoldShiftToDragDrop = Value; }
  // Set by a close handler that has just closed a tab, so that the same press
  // starts no drag; cleared by the next press.
  bool TabClosed() const { return FTabClosed; }
  void SetTabClosed(bool Value) { FTabClosed = Value; }
  bool ShowCloseButton() const { return FShowCloseButton; }
  void SetShowCloseButton(bool Value);

  // Trimmed caption, padded for the close button when one shows.
  void UpdatePageCaption(int Index);
  // Re-applies the close-button state and the caption padding of every page
  // (after a style change or a change of ShowCloseButton).
  void Invalidate();

  // Caption of page Index, trimmed.
  QString PageCaption(int Index) const;
  void SetPageCaption(int Index, const QString& Caption);

  // The kind number a page carries (the image index of its tab), -1 when none.
  static int PageImageIndex(const QWidget* Page);
  static void SetPageImageIndex(QWidget* Page, int Index);

  // The number of blanks appended to captions under the active style.
  static int CaptionPadding(bool ShowCloseButton);

 signals:
  void CloseButtonClick();
  void DblClick();
  // A press on the tab row (after the tab under it, if any, became active).
  void TabMouseDown(Qt::MouseButton Button, int TabIndex);

 protected:
  void tabInserted(int Index) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CloseRequested(int Index);

  bool FTabDragDrop = false;
  bool FHoldShiftToDragDrop = false;
  bool FTabClosed = false;
  bool FShowCloseButton = false;
};
