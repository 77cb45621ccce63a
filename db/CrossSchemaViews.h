#pragma once
// Views over another user's objects. A schema's file holds its owner's
// objects alone, and a view kept in a file may read that file's tables only;
// the connection's temporary database may read every attached file. So such
// a view lives in the catalogue (SYS.XVIEW$: its query with every name of the
// owner's written with the owner, its column list and shape) and each
// connection keeps a temporary view of it, made again whenever the catalogue
// moves. The session's own schema's views keep their names there (the engine
// finds them first for an unqualified name); another schema's are named
// "OWNER.NAME", which the translation writes where the statement names them.
#include <sqlite3.h>

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace oradb {

struct CrossView {
  QString owner, name;
  QString columns;  // the column list as written, brackets included; empty for none
  QString query;    // the query, the owner's names qualified with the owner
  QString shape;    // one "NAME<TAB>TYPE" line per column
  QString reads;    // one "OWNER.NAME" line per object the query reads
  bool rightsHeld = true;  // its owner still holds the grants it was made with (read by Sync)
  bool operator==(const CrossView& o) const { return owner == o.owner && name == o.name && columns == o.columns && query == o.query; }
  std::vector<std::pair<QString, QString>> Reads() const;
  std::vector<std::pair<QString, QString>> Shape() const;
};

// The catalogue's table of such views (made with the other side tables).
const char* CrossViewTableSql();
// The views of another user's objects the catalogue keeps; none for a catalogue without the table.
std::vector<CrossView> ReadCrossViews(sqlite3* db);
// Whether owner.name is such a view.
bool IsCrossView(sqlite3* db, const QString& owner, const QString& name);
// Whether `owner` holds SELECT on objOwner.name as a view of its needs it:
// granted to it or to PUBLIC, or SELECT ANY TABLE granted to it (a role's
// grant does not count); grantable: with the grant option, to grant the view on.
bool OwnerMayRead(sqlite3* db, const QString& owner, const QString& objOwner, const QString& name, bool grantable);

class CrossSchemaViews {
 public:
  // Translates "CREATE VIEW name [columns] AS query" into the engine's text,
  // attaching the schemas it names.
  using Translate = std::function<QString(const QString& text)>;

  explicit CrossSchemaViews(sqlite3* db) : FDb(db) {}
  ~CrossSchemaViews();
  CrossSchemaViews(const CrossSchemaViews&) = delete;
  CrossSchemaViews& operator=(const CrossSchemaViews&) = delete;

  // Brings the connection's temporary views in line with the catalogue for a
  // session whose schema is `schema`.
  void Sync(const QString& schema, const Translate& translate);
  // The transaction went back to a savepoint: temporary views made since are
  // gone with it, and views dropped since are back as they were. When the
  // temporary schema moved since the views were last made, they are made
  // again from the catalogue; else nothing is done.
  void RolledBack(const QString& schema, const Translate& translate);
  bool Any() const { return !FViews.empty(); }
  const std::map<QString, CrossView>& Views() const { return FViews; }
  // The name of owner.name's temporary view; empty when it is no such view.
  QString TempName(const QString& owner, const QString& name) const;
  // The view whose temporary view has that name (as the engine gives it); null for none.
  const CrossView* ByTempName(const QString& temp) const;
  // The schemas the view reads, through such views of such views too.
  std::vector<QString> Schemas(const QString& owner, const QString& name) const;
  // Whether `from` reads `to`, at any depth of such views.
  bool Reaches(const CrossView& from, const CrossView& to) const;
  // Whether `from` reads owner.name (any owner's for an empty one; the name
  // as the engine gives it), at any depth of such views.
  bool ReadsNamed(const CrossView& from, const QString& owner, const QString& name) const;

 private:
  void dropAll();
  qint64 tempSchemaVersion() const;

  sqlite3* FDb;
  QString FSchema;
  std::map<QString, CrossView> FViews;  // "OWNER.NAME" -> view
  std::set<QString> FMade;              // the temporary views made
  std::set<QString> FEverMade;          // every temporary view this connection made: a rollback may bring one back
  qint64 FTempVersion = -1;             // the temporary schema's version when the views were last brought in line
};

}  // namespace oradb
