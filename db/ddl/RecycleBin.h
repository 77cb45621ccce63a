#pragma once
// The recycle bin's bookkeeping. A dropped table keeps its rows under a bin
// name; the schema file and the catalogue are two files, so each operation
// (DROP, FLASHBACK, PURGE) first writes an intent record to the catalogue,
// and a crash between its two halves is finished (or forgotten) when the
// server is next opened.
#include <QString>
#include <QVariant>

#include <functional>

namespace oradb::ddl {

class DdlContext;

// A fresh recycle-bin name ("BIN$...==$0").
QString RecycleBinName();

// The catalogue's half of a recycle-bin operation whose schema-file half is
// done; it removes the intent record in the same transaction.
void FinishPending(DdlContext& ctx, const QString& owner, const QString& bin, const QString& name, const QString& operation,
                   const QVariant& createTime, const QVariant& dropTime);

// Operations cut short between their two files (a crash, a kill): the schema
// file tells which half happened. Also lists bin tables the catalogue lost.
void ReplayPending(DdlContext& ctx, const QString& folder);

// DROP TABLE without PURGE: the table, its indexes and triggers take bin
// names (the original names are free again) and the bin lists them.
// dropKeys, when given, takes other tables' keys off it in the rename's own
// transaction (CASCADE CONSTRAINTS), with the engine's foreign keys off: a
// kill leaves both done or neither. The table's keys on itself then name
// its bin name.
void DropToRecycleBin(DdlContext& ctx, const QString& owner, const QString& name, const QString& alias,
                      const std::function<void()>& dropKeys = {});

}  // namespace oradb::ddl
