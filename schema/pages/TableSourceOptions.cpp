/*
 * Edits nine on/off choices and keeps them as one string of Y and N characters in the ini file. A
 * box's index, its character's position in that string and the number the header's accessors pass
 * to Checked() are the same, so all three have to change together. TableSourceOptionsDialog()
 * reloads the boxes on each call and Open() shows them; OK writes them back before accepting,
 * while Cancel leaves the file as it was.
 */
#include "schema/pages/TableSourceOptions.h"

#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "controls/StyleUtils.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TTableSourceOptionsDialog::TTableSourceOptionsDialog(QWidget* Parent) : TDialog(Parent) {
  setObjectName(QStringLiteral("TableSourceOptionsDialog"));
  setWindowTitle(QStringLiteral("Options"));
  auto* L = new QVBoxLayout(this);
  const char* Boxes[9][2] = {{"CreateTableCheckBox", "Create Table"}, {"CommentsCheckBox", "Comments"},
                             {"IndexesCheckBox", "Indexes"},          {"ConstraintsCheckBox", "Constraints"},
                             {"TriggersCheckBox", "Triggers"},        {"SynonymsCheckBox", "Synonyms"},
                             {"GrantsCheckBox", "Grants"},            {"StorageCheckBox", "Storage"},
                             {"ParametersCheckBox", "Parameters"}};
  for (int I = 0; I < 9; ++I) {
    FChecks[I] = new QCheckBox(QString::fromLatin1(Boxes[I][1]), this);
    FChecks[I]->setObjectName(QString::fromLatin1(Boxes[I][0]));
    L->addWidget(FChecks[I]);
  }
  auto* B = new QDialogButtonBox(this);
  QPushButton* OK = B->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  OK->setObjectName(QStringLiteral("OKButton"));
  OK->setDefault(true);
  B->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
  connect(B, &QDialogButtonBox::accepted, this, [this] {
    Save();
    accept();
  });
  connect(B, &QDialogButtonBox::rejected, this, &QDialog::reject);
  L->addWidget(B);
  StoreDesignedSize();
}

void TTableSourceOptionsDialog::Load() {
  TBigIniFile Ini(GetIniFilename());
  // Without a stored value the first seven boxes start checked and the last two, Storage and
  // Parameters, unchecked.
  const QString V = Ini.ReadString(QStringLiteral("TableSource"), QStringLiteral("Options"), QStringLiteral("YYYYYYYNN"));
  // A stored string that is too short leaves the remaining boxes unchecked: "YYN" checks boxes 0
  // and 1 and clears the other seven.
  for (int I = 0; I < 9; ++I) FChecks[I]->setChecked(I < V.size() && V[I] == QLatin1Char('Y'));
}

void TTableSourceOptionsDialog::Save() {
  // The literal provides nine characters to overwrite, since V[I] needs its position to exist.
  QString V = QStringLiteral("YYYYYYYYY");
  for (int I = 0; I < 9; ++I) V[I] = FChecks[I]->isChecked() ? QLatin1Char('Y') : QLatin1Char('N');
  TBigIniFile Ini(GetIniFilename());
  Ini.WriteString(QStringLiteral("TableSource"), QStringLiteral("Options"), V);
  Ini.UpdateFile();
}

bool TTableSourceOptionsDialog::Checked(int Index) const { return FChecks[Index]->isChecked(); }

bool TTableSourceOptionsDialog::Open() { return exec() == QDialog::Accepted; }

TTableSourceOptionsDialog* TableSourceOptionsDialog() {
  static QPointer<TTableSourceOptionsDialog> D;
  // The main window is the parent; when it destroys the dialog, the QPointer turns null and the
  // next call builds a new one.
  if (!D) D = new TTableSourceOptionsDialog(MainWindowForDialogs());
  D->Load();
  SetStyledFormSize(D);
  return D;
}
