# The DDL dialogs of the schema browser (create and alter table, view, index,
# constraint, trigger, user, grant, sequence, synonym, link, drop, code units),
# part of quillet_schema since the browser's actions open them.
target_sources(quillet_schema PRIVATE
  dialogs/DdlNames.cpp dialogs/DdlNames.h
  dialogs/TableDdl.cpp dialogs/TableDdl.h
  dialogs/ColumnGrid.cpp dialogs/ColumnGrid.h
  dialogs/CreateObjectDialog.cpp dialogs/CreateObjectDialog.h
  dialogs/CreateTableDialog.cpp dialogs/CreateTableDialog.h
  dialogs/AlterTableDialog.cpp dialogs/AlterTableDialog.h
  dialogs/ViewDialogs.cpp dialogs/ViewDialogs.h
  dialogs/TableObjectDialogs.cpp dialogs/TableObjectDialogs.h
  dialogs/AccountDialogs.cpp dialogs/AccountDialogs.h
  dialogs/SchemaObjectDialogs.cpp dialogs/SchemaObjectDialogs.h
  dialogs/CodeDialogs.cpp dialogs/CodeDialogs.h
  dialogs/DialogActions.cpp dialogs/DialogActions.h)
