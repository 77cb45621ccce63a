#include "schema/tools/SchemaToolServices.h"

#include "frame/FrameServices.h"
#include "frame/PageFrames.h"
#include "common/HandlerGuard.h"
#include "db/OraSession.h"
#include "schema/tools/ExportTableDataDialog.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "schema/tools/ObjectSearch.h"
#include "schema/tools/SchemaCompare.h"
#include "schema/tools/SchemaDocument.h"

#include <QAbstractItemView>

namespace {

constinit TFrameSlot GHost;  // constant-initialised: usable before any registration

}  // namespace

TFrameServices& SchemaToolsHost() { return *GHost; }

// A tool's error (a server error while it reads the dictionary, a file that
// cannot be written) ends the command with its message in the error box.
void RegisterSchemaToolServices(TFrameServices& Frame) {
  GHost.Set(Frame);
  TMainFormServices S = MainFormServices();
  S.ExportGrid = [](QWidget* Grid) {
    if (auto* View = qobject_cast<QAbstractItemView*>(Grid)) RunGuarded([View] { ExportTableDataDialog()->Open(View); });
  };
  S.ImportTableData = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) RunGuarded([O] { ImportTableDataDialog()->Open(O); });
  };
  S.SchemaDocument = [](QObject* Session, const QString& Schema) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) RunGuarded([O, Schema] { SchemaDocumentForm()->Open(O, Schema); });
  };
  S.CompareSchemas = [](const QList<QObject*>& Sessions) {
    QList<oradb::TOraSession*> List;
    for (QObject* O : Sessions)
      if (auto* Session = qobject_cast<oradb::TOraSession*>(O)) List << Session;
    RunGuarded([List] { SchemaCompareForm()->Open(List); });
  };
  S.ObjectSearch = [](QObject* Session) {
    if (auto* O = qobject_cast<oradb::TOraSession*>(Session)) RunGuarded([O] { ObjectSearhForm()->Open(O); });
  };
  RegisterMainFormServices(S);
}
