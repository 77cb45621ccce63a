/*
 * Declares three dialogs that plug into TCreateObjectBaseDialog by overriding the same four
 * methods: Initialize for starting values, FormShow for the first focus, CheckFields for
 * validation and CreateSQL for the text. The control pointers are public and are filled by the
 * constructors.
 */
#pragma once
// The sequence, synonym and database link dialogs. Their fields have no
// change events: the text is rebuilt when the tab changes and before it runs.

#include "schema/dialogs/CreateObjectDialog.h"

class QCheckBox;
class QRadioButton;
class TVXComboBox;
class TVXEdit;

class TCreateSequenceDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateSequenceDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  TVXEdit* SequenceNameEdit = nullptr;
  TVXEdit* MinValueEdit = nullptr;
  TVXEdit* MaxValueEdit = nullptr;
  TVXEdit* StartWithEdit = nullptr;
  TVXEdit* IncrementByEdit = nullptr;
  // The only number field that may stay blank; the statement then says NOCACHE.
  TVXEdit* CacheEdit = nullptr;
  QCheckBox* OrderCheckBox = nullptr;
  QCheckBox* CycleCheckBox = nullptr;

 protected:
  void FormShow() override;
};

class TCreateSynonymDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateSynonymDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  TVXEdit* SynonymNameEdit = nullptr;
  QRadioButton* PublicRadioButton = nullptr;
  // CreateSQL does not read this button, since its state is the opposite of PublicRadioButton.
  QRadioButton* PrivateRadioButton = nullptr;
  TVXComboBox* ObjectOwnerComboBox = nullptr;
  TVXComboBox* ObjectNameComboBox = nullptr;
  // Optional: when blank, the synonym's target gets no link suffix.
  TVXComboBox* DBLinkComboBox = nullptr;

 protected:
  void FormShow() override;
};

class TCreateDBLinkDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateDBLinkDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  TVXEdit* LinkNameEdit = nullptr;
  QRadioButton* PublicRadioButton = nullptr;
  QRadioButton* PrivateRadioButton = nullptr;
  TVXEdit* UserNameEdit = nullptr;
  // Its text reaches the statement untrimmed, unlike the service name, so leading and trailing
  // spaces count as part of the password.
  TVXEdit* PasswordEdit = nullptr;
  TVXComboBox* ServiceNameComboBox = nullptr;

 protected:
  void FormShow() override;
};

TCreateSequenceDialog* CreateSequenceDialog();
TCreateSynonymDialog* CreateSynonymDialog();
TCreateDBLinkDialog* CreateDBLinkDialog();
