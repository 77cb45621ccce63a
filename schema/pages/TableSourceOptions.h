#pragma once
// Which parts the table page's DDL script holds: nine check boxes kept in
// the ini file (section "TableSource", key "Options", "Y" per checked box).

#include "common/Dialog.h"

class QCheckBox;

class TTableSourceOptionsDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TTableSourceOptionsDialog(QWidget* Parent = nullptr);
  bool Open();
  // Reads the check boxes from the ini file.
  void Load();
  // The OK button: writes the nine characters.
  void Save();
  bool CreateTable() const { return Checked(0); }
  bool Comments() const { return Checked(1); }
  bool Indexes() const { return Checked(2); }
  bool Constraints() const { return Checked(3); }
  bool Triggers() const { return Checked(4); }
  bool Synonyms() const { return Checked(5); }
  bool Grants() const { return Checked(6); }
  bool Storage() const { return Checked(7); }
  bool Parameters() const { return Checked(8); }
  QCheckBox* CheckBox(int Index) const { return FChecks[Index]; }

 private:
  bool Checked(int Index) const;
  QCheckBox* FChecks[9] = {};
};

// The dialog with its boxes freshly read from the ini file.
TTableSourceOptionsDialog* TableSourceOptionsDialog();
