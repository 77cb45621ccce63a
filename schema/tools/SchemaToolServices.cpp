#include "schema/tools/SchemaToolServices.h"

#include "PageFrames.h"
#include "db/OraSession.h"
#include "schema/tools/ExportTableDataDialog.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "schema/tools/ObjectSearch.h"
#include "schema/tools/SchemaCompare.h"
#include "schema/tools/SchemaDocument.h"

#include <QAbstractItemView>

void RegisterSchemaToolServices() {
  TMainFormServices S = MainFormServices();
  S.ExportGrid = [](QWidget* Grid) {
    if (auto* View = qobject_cast<QAbstractItemView*>(Grid)) ExportTableDataDialog()->Open(View);
  };
  S.ImportTableData = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) ImportTableDataDialog()->Open(O);
  };
  S.SchemaDocument = [](QObject* Session, const QString& Schema) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) SchemaDocumentForm()->Open(O, Schema);
  };
  S.CompareSchemas = [](const QList<QObject*>& Sessions) {
    QList<oradb::TOraSession*> List;
    for (QObject* O : Sessions)
      if (auto* Session = qobject_cast<oradb::TOraSession*>(O)) List << Session;
    SchemaCompareForm()->Open(List);
  };
  S.ObjectSearch = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) ObjectSearhForm()->Open(O);
  };
  RegisterMainFormServices(S);
}
