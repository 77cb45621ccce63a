#pragma once
// The dialog that asks for the values of the bind variables of a query or
// statement. The last value of every variable name is remembered (in the
// stored-string encoding) for the session of the program; the main window
// keeps the remembered values in the ini file between sessions.

#include "common/Dialog.h"

#include <QStringList>

class QPushButton;
class QTableWidget;

namespace oradb {
class TOraParams;
class TOraQuery;
class TOraSQL;
}  // namespace oradb

class TParametersDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TParametersDialog(QWidget* AOwner = nullptr);
  ~TParametersDialog() override;

  QTableWidget* ValueListEditor = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The remembered values: "key=value" lines, key and value encoded. The main
  // window's store when there is one.
  QStringList& ValuesList();

  // True when the user pressed OK; the values typed are remembered either way.
  bool Open(oradb::TOraQuery* OraQuery);
  bool Open(oradb::TOraSQL* OraSQL);
  bool Open(oradb::TOraParams& Params);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QString Remembered(const QString& Name);
  void Remember(const QString& Name, const QString& Value);
  QStringList FOwnValues;
};

// The single dialog, made on first use.
TParametersDialog* ParametersDialog();
