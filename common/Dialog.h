#pragma once
// The base of the program's dialogs: remembers its designed size (dialog
// sizing by style uses it), closes on Esc and translates itself when shown.

#include <QDialog>

class TDialog : public QDialog {
 public:
  explicit TDialog(QWidget* AOwner = nullptr);

  int OrigWidth = 0;
  int OrigHeight = 0;

 protected:
  // Descendants call this once their widgets are built; otherwise the size at
  // the first show counts as the designed one.
  void StoreDesignedSize();
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
};
