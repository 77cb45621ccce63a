#pragma once
// The non-modal progress window of long operations on the GUI thread: a
// message, a bar (a range or a moving marquee) and optionally Cancel. The
// operation polls OnProgress once per unit of work; Cancel clears it.

#include "common/Dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TProgressDialog(QWidget* Owner = nullptr);
  ~TProgressDialog() override;
  void Open(int ProgressMin, int ProgressMax, bool ShowCancel, bool Marquee);
  void SetRange(int ProgressMin, int ProgressMax);
  bool OnProgress() const { return FOnProgress; }
  void SetInformationText(const QString& Text);
  void SetProgressPosition(int Position);
  void Cancel();
  QLabel* InformationLabel() const { return FLabel; }
  QProgressBar* ProgressBar() const { return FBar; }
  QPushButton* CancelButton() const { return FCancel; }

 protected:
  // Esc presses Cancel (when it is offered) and the window stays until the operation ends.
  void reject() override;

 private:
  void Update();
  bool FOnProgress = false;
  QLabel* FLabel = nullptr;
  QProgressBar* FBar = nullptr;
  QPushButton* FCancel = nullptr;
};

// The one dialog, made with the owner on first use; freeing it forgets it.
TProgressDialog* ProgressDialog(QWidget* Owner);
