#pragma once
// The print preview window: the document as it will print, paged, zoomed
// (also by clicking the page), with line numbers and word wrap switchable,
// printer set-up and printing.

#include "common/Dialog.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TInkEditPrintPreview;

class TPrintPreviewDialog : public TDialog {
 public:
  explicit TPrintPreviewDialog(QWidget* AOwner = nullptr);

  // The caller assigns its print component to the preview before showing.
  TInkEditPrintPreview* InkEditPrintPreview = nullptr;

  QAction* FirstAction = nullptr;
  QAction* PrevAction = nullptr;
  QAction* NextAction = nullptr;
  QAction* LastAction = nullptr;
  QAction* ZoomAction = nullptr;
  QAction* PrintSetupAction = nullptr;
  QAction* PrintAction = nullptr;
  QAction* LineNumbersAction = nullptr;
  QAction* WordWrapAction = nullptr;
  QMenu* ZoomMenu = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* HintPanel = nullptr;
  QLabel* PagePanel = nullptr;

  void SetScalePercent(int Percent);
  // A click on the page: the left button zooms in, the others zoom out.
  void PageClicked(Qt::MouseButton Button);

 protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QAction* MakeAction(const char* Name, const QString& Caption, const QString& Hint, const QKeySequence& Shortcut);
  void ShowHint(const QString& Hint);
  void PageChanged(int PageNumber);
  void ToggleLineNumbers();
  void ToggleWordWrap();
  void PrintSetup();

  QString FDesignedCaption;
};

// The preview window, made on first use; it frees itself when closed.
TPrintPreviewDialog* PrintPreviewDialog(QWidget* Owner = nullptr);
