#pragma once
// Names a statement reads through synonyms, as the server resolves them: an
// unqualified name that is no object of the session's schema is its private
// synonym, else a public one; s.x that is no object of s is s's private
// synonym. A synonym may stand for another (a chain; one that comes back is
// ORA-01775), for a table, view, sequence, function, procedure or package;
// one whose target is gone is ORA-00980. The statement's text is written
// again with the target's quoted owner.name where the synonym was named, so
// every later step (translation, rights, triggers) sees the object itself
// and checks the rights on it: a synonym grants nothing. Errors in the
// rewritten text are placed back at the name as written.
#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace oradb {

struct SynonymCatalogue {
  sqlite3* db = nullptr;  // reads SYS.SYN$ (and SYS.LINK$ for a target over a link)
  // Whether owner.name is a table, view, sequence or stored unit (no synonym).
  std::function<bool(const QString& owner, const QString& name)> isObject;
  // Whether a name is a schema's (s.x is read as s's object only then).
  std::function<bool(const QString& name)> isSchema;
};

// A text the statement became, with where each replaced name stood.
struct SynonymRewrite {
  QString sql;
  struct Piece {
    int at = 0, length = 0;    // the replacement in `sql`
    int from = 0, fromLength = 0;  // the name as written in the statement
  };
  std::vector<Piece> pieces;  // in text order

  // The statement's offset for an offset in `sql` (one inside a replacement: the name as written).
  int SourceOffset(int offset) const;
};

// What owner's synonym `name` (else, with orPublic, the public one) stands
// for at the end of its chain; nullopt when there is no such synonym. Raises
// as ReadThroughSynonyms does, at `offset`.
std::optional<std::pair<QString, QString>> SynonymTargetOf(const SynonymCatalogue& catalogue, const QString& owner,
                                                           const QString& name, bool orPublic, int offset = 0);

// The synonym names the catalogue holds (every owner's): a statement that
// names none of them is left as it is without a look at the catalogue.
QStringList SynonymNamesIn(sqlite3* db);

// The statement with the names it reads through synonyms replaced by their
// targets; nullopt when it names none. `names`: SynonymNamesIn's answer. The
// names read (row sources, targets, sequences, calls, WITH queries) are those
// of the grammar's outline of the text; a text the grammar refuses, and LOCK
// TABLE, which it does not read, are searched word by word.
// Raises ORA-01775, ORA-00980 and a link's refusal at the name as written.
std::optional<SynonymRewrite> ReadThroughSynonyms(const QString& sql, const QString& schema, const QStringList& names,
                                                  const SynonymCatalogue& catalogue);

}  // namespace oradb
