#pragma once
// Identity columns (GENERATED ALWAYS | BY DEFAULT [ON NULL] AS IDENTITY
// [(sequence options)]). As on the server, each has a system sequence
// "ISEQ$$_<object id>" of its table's owner, and the column's default draws
// from it: CREATE TABLE is run with the identity clause written as that
// default ("DEFAULT [ON NULL] "OWNER"."ISEQ$$_n".nextval", NOT NULL), which
// the table's definition keeps through renames and rebuilds. SYS.IDNSEQ$
// keeps which sequences are identities and how they generate (ALWAYS or BY
// DEFAULT); the writes read it with the table's shape.
#include "db/ddl/DdlStatement.h"
#include "db/ddl/SequenceOptions.h"
#include "db/ddl/TableRebuild.h"
#include "db/tree/StatementOutline.h"

#include <sqlite3.h>

#include <QString>

#include <optional>
#include <vector>

namespace oradb::ddl {

class DdlContext;

struct IdentityColumn {
  QString column;
  bool always = true;  // GENERATED ALWAYS (else BY DEFAULT)
  bool onNull = false;
  SequenceOptions options;
  QString sequence;  // ISEQ$$_n
};

// The identity clauses of CREATE TABLE's column list t[open] ( ... ), each
// placed by `placed` (the statement's outline) where it places one, by the
// words otherwise: the column, its kind and options settled, where its text
// runs, and whether the column is NOT NULL beside it. ORA-30669 at a second
// clause, ORA-30675 for a type other than a number, ORA-30674 beside a DEFAULT.
struct IdentityClause {
  IdentityColumn column;
  int from = 0, to = 0;  // the clause's text, GENERATED to its last word
  bool notNull = false;
};
std::vector<IdentityClause> ReadIdentityColumns(const QString& sql, const Toks& t, size_t open, const StatementOutline* placed);

// CREATE TABLE's text with each identity clause written as its default, and
// the identity columns found (as ReadIdentityColumns reads them). The text as
// it is when there is none.
QString PlanIdentityColumns(sqlite3* db, const DdlStatement& s, size_t nameEnd, const QString& owner, std::vector<IdentityColumn>& out);

// An identity column ALTER TABLE ... ADD writes in t[a, b): its declared type
// and the default the table keeps for it (drawing from a new system sequence,
// as CREATE TABLE's translation writes it); nullopt for a column without an
// identity clause. ORA-30675 and ORA-30674 as for CREATE TABLE, ORA-03001
// for a constraint beside it other than an unnamed NOT NULL.
// The clause is where `placed` (the statement's outline) places it in the
// column defined over exactly t[a, b), and its column's type, DEFAULT and
// constraints are read from there; the words find them otherwise.
struct AddedIdentity {
  IdentityColumn column;
  QString type, engineDefault;
  int at = 0;  // where GENERATED stands
};
std::optional<AddedIdentity> PlanAddedIdentity(sqlite3* db, const QString& sql, const Toks& t, size_t a, size_t b, const QString& owner,
                                               const StatementOutline* placed = nullptr);
// The same without its sequence: the column, its kind and options settled,
// and its type (no sequence named, no default).
std::optional<AddedIdentity> ReadAddedIdentity(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* placed);

// ALTER TABLE ... MODIFY on an identity, the column written in t[a, b):
// col [type] GENERATED [ALWAYS | BY DEFAULT [ON NULL]] AS IDENTITY
// [(options)] or col DROP IDENTITY; nullopt for another change of a column.
// The options are those ALTER SEQUENCE reads, with START WITH restarting
// the sequence (START WITH LIMIT VALUE: after the column's highest value).
struct IdentityChange {
  bool drop = false;
  IdentityColumn column;  // the kind and the options written
  QString type;           // a type written before GENERATED, else empty
  int at = 0;             // where GENERATED or DROP stands
};
// The clause is placed as for PlanAddedIdentity, DROP IDENTITY by the
// column's dropIdentity; the type written beside the clause is checked from
// the outline's column when the outline placed the clause, and so is any
// constraint beside it (ORA-03001). A DROP IDENTITY the grammar refuses
// (another word before or after it) is ORA-00933 by the words.
std::optional<IdentityChange> ReadIdentityChange(const QString& sql, const Toks& t, size_t a, size_t b,
                                                 const StatementOutline* placed = nullptr);

// Makes the change on the identity column col of [owner.]table in the
// database alias (ORA-30673 when col is none): its system sequence's row
// and generation change, or go with DROP IDENTITY; col's default follows.
// The caller rebuilds the table in the same transaction.
void ApplyIdentityChange(sqlite3* db, const QString& alias, const QString& owner, const QString& table, TableColumnDef& col,
                         const IdentityChange& change);

// The system sequences of the identity columns planned, once their table is made.
void CreateIdentitySequences(sqlite3* db, const QString& owner, const std::vector<IdentityColumn>& columns);

// Drops the system sequences the defaults of [owner.]table draw from, as the
// table goes for good (its definition is read from the schema alias).
void DropIdentitySequences(sqlite3* db, const QString& alias, const QString& owner, const QString& table);

// Whether [owner.]name is the system sequence of an identity column.
bool IsIdentitySequence(sqlite3* db, const QString& owner, const QString& name);

// The system sequence a column default as written draws from ("" for none).
QString IdentitySequenceIn(const QString& writtenDefault);

// How the identity column of owner whose default the engine keeps as
// engineDefault generates: "ALWAYS", "BY DEFAULT", or "" for no identity.
QString IdentityGeneration(sqlite3* db, const QString& owner, const QString& engineDefault);

}  // namespace oradb::ddl
