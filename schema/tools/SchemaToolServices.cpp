#include "schema/tools/SchemaToolServices.h"

#include "PageFrames.h"
#include "schema/tools/ExportTableDataDialog.h"

#include <QAbstractItemView>

void RegisterSchemaToolServices() {
  TMainFormServices S = MainFormServices();
  S.ExportGrid = [](QWidget* Grid) {
    if (auto* View = qobject_cast<QAbstractItemView*>(Grid)) ExportTableDataDialog()->Open(View);
  };
  RegisterMainFormServices(S);
}
