#pragma once
// Help > About: the program's name, version, word size, operating system and
// available memory, with credit links.

#include "common/Dialog.h"

class QLabel;

class TAboutDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TAboutDialog(QWidget* Parent = nullptr);
  ~TAboutDialog() override;

  // Fills the labels and shows the box modally.
  void Open();
  // Fills the labels without showing the box.
  void FillLabels();
  QString Version() const;

  QLabel* VersionLabel = nullptr;
  QLabel* OSLabel = nullptr;
  QLabel* MemoryAvailableLabel = nullptr;

  // "#,### KB" of a byte count, with the locale's thousands separator.
  static QString FormatMemory(qulonglong Bytes);
  // Available physical memory in bytes (0 when the system does not say).
  static qulonglong AvailableMemory();
};

// A new box on every call (the box deletes itself when closed).
TAboutDialog* AboutDialog();
