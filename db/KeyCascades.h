#pragma once
// The delete rules of foreign keys to a deferrable key. The engine holds no
// key of these (its own need a unique parent key), so its ON DELETE cannot
// act for them: the session puts a temporary trigger on each such parent
// table, which hands each deleted row's key to ORA_KEY_CASCADE. Once no
// parent row holds that key any more, the function deletes the child rows of
// it (ON DELETE CASCADE; their own deletes cascade further in turn) or sets
// their key columns to NULL (ON DELETE SET NULL), as the server does. A chain
// deeper than the server's recursive SQL limit ends with ORA-00036; SET NULL
// on a column that holds no NULL with ORA-01407.
#include "db/DeferredConstraints.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace oradb {

class KeyCascades {
public:
  // asLayer: runs its argument as the layer's own work (the child rows are
  // reached whatever the user may do to them, as the server's cascade is).
  KeyCascades(sqlite3* db, std::function<void(const std::function<void()>&)> asLayer);
  ~KeyCascades();
  KeyCascades(const KeyCascades&) = delete;
  KeyCascades& operator=(const KeyCascades&) = delete;

  // The rules of the constraints as the session reads them (`key`: what they
  // were read for); the triggers are made again when the rules changed or
  // when a rollback took them away.
  void Sync(const std::vector<DeferredConstraints::Entry>& entries, const QString& key);
  // Whether `name` (of the trigger or view a call is made in) is one of the
  // session's cascade triggers: ORA_KEY_CASCADE is called there only.
  bool IsOwnTrigger(const QString& name) const;
  // Whether a temporary trigger's name is of the kind the session makes here.
  static bool IsCascadeTriggerName(const QString& name);

  // The tables the cascades wrote since Forget (OWNER.NAME), and whether
  // they set columns to NULL there (updated) rather than deleted rows.
  struct Written {
    QString table;
    bool updated = false;
  };
  const std::vector<Written>& WrittenTables() const { return FWritten; }
  void Forget() { FWritten.clear(); }

private:
  struct Rule {
    QString alias, owner, child, parent;
    QString parentAlias;  // the parent's database (another schema's, or the child's own)
    QStringList columns, parentColumns;
    bool setNull = false;
    QString notNullColumn;  // SET NULL: a key column of the child that holds no NULL
  };

  void drop();
  bool installedStill() const;
  void install(size_t index);
  void cascade(const Rule& r, sqlite3_value** key);
  static void cascadeFunction(sqlite3_context* c, int n, sqlite3_value** a);

  sqlite3* FDb;
  std::function<void(const std::function<void()>&)> FAsLayer;
  QString FPrefix;  // this session's trigger names begin so (no user's view can be named so)
  std::vector<Rule> FRules;
  QStringList FInstalled;
  QString FKey;
  std::vector<Written> FWritten;
  int FDepth = 0;  // cascades running inside one another
};

}  // namespace oradb
