#pragma once
// Asks about one occurrence during a prompted replace and places itself next
// to it: above the line when the occurrence lies in the lower third of the
// editor, below it otherwise.

#include "common/Dialog.h"

#include <QRect>

class QLabel;
class QPushButton;

class TConfirmReplaceDialog : public TDialog {
 public:
  explicit TConfirmReplaceDialog(QWidget* AOwner = nullptr);

  // AEditorRect: the editor in screen pixels; X, Y1: the occurrence's left and
  // top; Y2: its top plus one line height.
  void PrepareShow(const QRect& AEditorRect, int X, int Y1, int Y2, const QString& AReplaceText);
  // Where PrepareShow puts a dialog of Size (its top-left corner).
  static QPoint Placement(const QSize& Size, const QRect& AEditorRect, int X, int Y1, int Y2);

  QLabel* ImageLabel = nullptr;
  QLabel* ConfirmationLabel = nullptr;
  QPushButton* YesButton = nullptr;
  QPushButton* NoButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* YesToAllButton = nullptr;
};

// Made when needed; the caller frees it after every question.
TConfirmReplaceDialog* ConfirmReplaceDialog(QWidget* Owner = nullptr);
