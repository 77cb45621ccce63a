#pragma once
// The replace dialog: a search text and a replacement (each combo keeps its
// recent entries), case and whole-word options, and whether to replace in
// the whole file or in all open files. "&Find" closes with OK, "&Replace All"
// with Yes; both stay disabled while the search text is empty.

#include "common/Dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TVXComboBox;
class TVXRadioGroup;

class TReplaceDialog : public TDialog {
 public:
  explicit TReplaceDialog(QWidget* AOwner = nullptr);

  QString SearchText() const;
  QString ReplaceText() const;
  bool SearchCaseSensitive() const;
  bool SearchWholeWords() const;
  bool ReplaceInWholeFile() const;

  TVXComboBox* SearchForComboBox = nullptr;
  TVXComboBox* ReplaceWithComboBox = nullptr;
  QLabel* SearchForLabel = nullptr;
  QLabel* ReplaceWithLabel = nullptr;
  QGroupBox* OptionsGroupBox = nullptr;
  QCheckBox* CaseSensitiveCheckBox = nullptr;
  QCheckBox* WholeWordsCheckBox = nullptr;
  TVXRadioGroup* ReplaceInRadioGroup = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* ReplaceAllButton = nullptr;
  QPushButton* CancelButton = nullptr;

  void done(int Result) override;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void SearchTextChanged();
};

// The one replace dialog, made on first use and kept.
TReplaceDialog* ReplaceDialog(QWidget* Owner = nullptr);
