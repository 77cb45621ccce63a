#include "schema/tools/SchemaToolServices.h"

#include "PageFrames.h"
#include "common/MessageDialogs.h"
#include "db/OraSession.h"
#include "schema/tools/ExportTableDataDialog.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "schema/tools/ObjectSearch.h"
#include "schema/tools/SchemaCompare.h"
#include "schema/tools/SchemaDocument.h"

#include <QAbstractItemView>

namespace {

// A tool's error (a server error while it reads the dictionary, a file that
// cannot be written) ends the command with its message, as the program's
// general error handling shows it.
void Guarded(const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
}

}  // namespace

void RegisterSchemaToolServices() {
  TMainFormServices S = MainFormServices();
  S.ExportGrid = [](QWidget* Grid) {
    if (auto* View = qobject_cast<QAbstractItemView*>(Grid)) Guarded([View] { ExportTableDataDialog()->Open(View); });
  };
  S.ImportTableData = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) Guarded([O] { ImportTableDataDialog()->Open(O); });
  };
  S.SchemaDocument = [](QObject* Session, const QString& Schema) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) Guarded([O, Schema] { SchemaDocumentForm()->Open(O, Schema); });
  };
  S.CompareSchemas = [](const QList<QObject*>& Sessions) {
    QList<oradb::TOraSession*> List;
    for (QObject* O : Sessions)
      if (auto* Session = qobject_cast<oradb::TOraSession*>(O)) List << Session;
    Guarded([List] { SchemaCompareForm()->Open(List); });
  };
  S.ObjectSearch = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) Guarded([O] { ObjectSearhForm()->Open(O); });
  };
  RegisterMainFormServices(S);
}
