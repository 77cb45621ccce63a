#pragma once
// The base of the program's dialogs: remembers its designed size (dialog
// sizing by style uses it), closes on Esc, translates itself when shown and
// opens no smaller than its layout asks for, whatever the font.

#include <QDialog>

class TDialog : public QDialog {
 public:
  explicit TDialog(QWidget* AOwner = nullptr, Qt::WindowFlags Flags = {});

  int OrigWidth = 0;
  int OrigHeight = 0;

 protected:
  // Descendants call this once their widgets are built; otherwise the size at
  // the first show counts as the designed one.
  void StoreDesignedSize();
  void showEvent(QShowEvent* Event) override;
  // Grows the dialog to its layout's size hint (within the screen).
  void FitToLayout();
  void keyPressEvent(QKeyEvent* Event) override;
};
