#pragma once
// The object pages' share of the schema routines: dictionary lookups
// (comments, creation and modification times, server aliases), the twins
// that act on every selected row of a grid, record moves, persistent fields,
// the editor helpers (save as SQL, copy all), right padding and running an
// action of a list by name. Statements go through the quoting builders of
// SchemaLib; values are bound.

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class TInkEdit;
class TVXDBGrid;
class QWidget;
class QObject;

namespace oradb {
class TOraSession;
class TOraDataSet;
}  // namespace oradb

// The trimmed text followed by blanks up to Width + 1 characters; longer text
// comes back trimmed.
QString PadRight(const QString& Text, int Width);
// Runs the first action of the list whose object name is Name; false when none.
bool ExecuteActionByName(const QList<QAction*>& Actions, const QString& Name);

// The comment of a table or view ("" when none).
QString GetTableComments(oradb::TOraSession& Session, const QString& Owner, const QString& Table);
// "Created: <created> - Modified: <last DDL time>" of an object; both empty
// when the dictionary does not list it.
QString GetCreationAndModificationTimestamp(oradb::TOraSession& Session, const QString& Owner,
                                            const QString& Object);
// The server aliases of the client configuration, sorted.
QStringList GetServerList();

// Every selected row of a grid, read by column title; each row's statement
// reports its own failure; the grid's query is refreshed afterwards.
void SetSelectedConstraintsStatus(oradb::TOraSession& Session, const QString& Owner, const QString& Table,
                                  bool Enable, TVXDBGrid& Grid);
void DropSelectedConstraints(oradb::TOraSession& Session, const QString& Owner, const QString& Table,
                             TVXDBGrid& Grid);
void SetSelectedTriggersStatus(oradb::TOraSession& Session, const QString& Owner, TVXDBGrid& Grid, bool Enable);
void DropSelectedTriggers(oradb::TOraSession& Session, const QString& Owner, TVXDBGrid& Grid);
void RevokeSelectedPrivileges(oradb::TOraSession& Session, const QString& Owner, const QString& ObjectName,
                              TVXDBGrid& Grid);
void DropSelectedSynonyms(oradb::TOraSession& Session, TVXDBGrid& Grid);

// Swap every field of the current record with the next (previous) one; the
// moved record stays current. At the last (first) record nothing changes.
void MoveRecordDown(oradb::TOraDataSet& Query);
void MoveRecordUp(oradb::TOraDataSet& Query);
// Persistent fields from the field definitions, so that display rules can be
// set before the query opens.
void RecreateFields(oradb::TOraDataSet& Query);

// Swaps the current row of a two-column list with the row Step away (the
// current row follows); nothing past either end.
void MoveStringGridRow(class QTableWidget& Grid, int Step);
// Gives every query the object owns directly the session.
void SetQuerySessions(QObject* Owner, oradb::TOraSession* Session);

// Asks for a .sql file and writes the editor's lines to it.
void SaveSQL(QWidget* Owner, TInkEdit& Editor);
// The whole editor text to the clipboard; the caret goes to the first line.
void CopyAllToClipboard(TInkEdit& Editor);
