#pragma once
// What an open transaction did to the definitions (tables, indexes, views,
// triggers) of one file attached to its connection, as statements that make
// the file as the transaction leaves it and as it was before. A commit that
// spans several files keeps them, so that a file a crash left behind can be
// brought forward or taken back without the transaction.
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace oradb {

struct DefinitionSteps {
  QStringList forward;   // run on the file as it was: it is then as the transaction leaves it
  QStringList backward;  // run on the file as the transaction leaves it (its rows undone): it is as it was
};

// The steps for the file at path, attached to db as alias, against its last
// committed state. Nothing when a table was dropped or changed: its rows
// would be lost with it, which no step brings back. A table made holds no
// rows when the steps run (its rows are the file's row changes).
std::optional<DefinitionSteps> DefinitionChanges(sqlite3* db, const QString& alias, const QString& path);

}  // namespace oradb
