#pragma once
// A table's triggers follow it into the recycle bin, back out of it, and out
// of the server when it is purged; ALTER TRIGGER ... RENAME TO renames one.
#include <QString>
#include <QVariant>

namespace oradb::ddl {

class DdlContext;

// The triggers of a dropped table take recycle-bin names (so their own names
// are free again) and are listed in the bin beside it, as the server does.
void BinTriggers(DdlContext& ctx, const QString& owner, const QString& table, const QString& bin, const QVariant& dropTime);
// FLASHBACK TABLE: the triggers are on the table again; like the server,
// they keep their recycle-bin names.
void RestoreTriggers(DdlContext& ctx, const QString& owner, const QString& bin, const QString& table);
// DROP TABLE ... PURGE and PURGE: the table's triggers are gone with it.
void DropTriggers(DdlContext& ctx, const QString& owner, const QString& table);
// ORA-04080 for a trigger that is not there, ORA-04081 when the new name is taken.
void RenameTrigger(DdlContext& ctx, const QString& owner, const QString& name, const QString& to, int namePos, int toPos);
// A trigger's records under a new name; its stored text and description
// name it anew, so that compiling it again keeps the new name.
void RenameTriggerRecords(DdlContext& ctx, const QString& owner, const QString& name, const QString& to);

}  // namespace oradb::ddl
