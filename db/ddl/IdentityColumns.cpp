#include "db/ddl/IdentityColumns.h"

#include "db/OraError.h"
#include "db/SqliteUtil.h"
#include "db/ddl/DdlSupport.h"
#include "db/dictionary/TableDdlParser.h"

#include <QRegularExpression>

#include <algorithm>

namespace oradb::ddl {
namespace {

constexpr const char* kNumericTypes[] = {"NUMBER", "NUMERIC", "DECIMAL", "DEC", "INTEGER", "INT", "SMALLINT", "FLOAT"};

bool numericType(const Toks& t, size_t k) {
  for (const char* w : kNumericTypes)
    if (t.IsWord(int(k), w)) return true;
  return false;
}

// A type's first word as written, unquoted: whether an identity takes it.
bool numericWord(QStringView word) {
  for (const char* w : kNumericTypes)
    if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A fresh object number for the system sequence's name; one a sequence of
// the owner already has is passed over.
QString newSequenceName(sqlite3* db, const QString& owner) {
  Step(db, QStringLiteral("INSERT OR IGNORE INTO SYS.PROPS$ VALUES ('LAST_OBJECT_ID', '73000')"), {});
  for (;;) {
    Step(db, QStringLiteral("UPDATE SYS.PROPS$ SET VALUE = CAST(VALUE AS INTEGER) + 1 WHERE NAME = 'LAST_OBJECT_ID'"), {});
    SqliteStmt q(db, QStringLiteral("SELECT VALUE FROM SYS.PROPS$ WHERE NAME = 'LAST_OBJECT_ID'"));
    q.Step();
    const QString name = QStringLiteral("ISEQ$$_") + q.Text(0);
    if (!Exists(db, QStringLiteral("SELECT 1 FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"), {owner, name})) return name;
  }
}

// Whether t[a, b) holds a top-level word (outside parentheses).
bool holdsWord(const Toks& t, size_t a, size_t b, const char* word, const char* next = nullptr) {
  int depth = 0;
  for (size_t k = a; k < b; ++k) {
    if (t.IsSymbol(int(k), "(")) ++depth;
    else if (t.IsSymbol(int(k), ")")) --depth;
    else if (depth == 0 && t.IsWord(int(k), word) && (!next || t.IsWord(int(k) + 1, next))) return true;
  }
  return false;
}

// The identity clause of the column t[a, b) starting at GENERATED (t[k]):
// false when it is a virtual column's GENERATED ALWAYS AS (expr). `last`:
// its last word.
bool readIdentity(const Toks& t, size_t k, size_t b, IdentityColumn& c, size_t& last,
                  SequenceStatement kind = SequenceStatement::Identity) {
  int j = int(k) + 1;
  if (t.IsWord(j, "ALWAYS")) {
    ++j;
  } else if (t.IsWord(j, "BY") && t.IsWord(j + 1, "DEFAULT")) {
    c.always = false, j += 2;
    if (t.IsWord(j, "ON") && t.IsWord(j + 1, "NULL")) c.onNull = true, j += 2;
  }
  if (!(t.IsWord(j, "AS") && t.IsWord(j + 1, "IDENTITY"))) return false;
  j += 2;
  if (t.IsSymbol(j, "(")) {
    const int close = int(MatchingClose(t, size_t(j), b));
    int i = j + 1;
    c.options = ReadSequenceOptions(t, i, close, kind);
    if (i != close) throw EOraError(907, QStringLiteral("missing right parenthesis"), t.Begin(i));
    last = size_t(close);
  } else {
    int i = j;
    c.options = ReadSequenceOptions(t, i, int(b), kind);
    last = size_t(i - 1);
  }
  return true;
}

// Where the identity clause of the column t[a, b) stands: its GENERATED and
// its last word. The outline's column defined over exactly those words places
// it when it has one there and it stands on the words; the words find it
// otherwise (the first GENERATED outside parentheses after the name). k is b
// when the words hold none.
struct ClausePlace {
  size_t generated, last;
  bool placed = false;
  const StatementOutline::ColumnDefinition* column = nullptr;  // the outline's, when placed
  const StatementOutline* outline = nullptr;                   // the same
};
const std::vector<StatementOutline::ColumnDefinition> kNoColumns;

ClausePlace clausePlace(const Toks& t, size_t a, size_t b, const StatementOutline* o) {
  for (const StatementOutline::ColumnDefinition& d : o ? o->columnDefinitions : kNoColumns) {
    if (d.identity.first < 0 || d.span.first != t.Begin(int(a)) || d.span.second != t.End(int(b) - 1)) continue;
    size_t k = a, last;
    while (k < b && t.Begin(int(k)) < d.identity.first) ++k;
    for (last = k; last < b && t.End(int(last)) < d.identity.second; ++last) {}
    if (k < b && last < b && t.Begin(int(k)) == d.identity.first && t.End(int(last)) == d.identity.second && t.IsWord(int(k), "GENERATED"))
      return {k, last, true, &d, o};
  }
  size_t k = a + 1;
  for (int depth = 0; k < b; ++k) {
    if (t.IsSymbol(int(k), "(")) ++depth;
    else if (t.IsSymbol(int(k), ")")) --depth;
    else if (depth == 0 && t.IsWord(int(k), "GENERATED")) break;
  }
  return {k, b - 1, false};
}

// The identity clause as the outline's column places it: how it generates
// from its ALWAYS or BY DEFAULT [ON NULL], its options from their parts.
// False when an option is one the engine does not take (the words then read
// the clause, and refuse it as they do).
bool readOutline(const QString& sql, const StatementOutline::ColumnDefinition& d, IdentityColumn& c, SequenceStatement kind) {
  // Without a kind written the column generates ALWAYS.
  const StatementOutline::Span w = d.identityKind;
  const QStringView how = w.first < 0 ? QStringView() : QStringView(sql).mid(w.first, w.second - w.first);
  c.always = how.isEmpty() || how.startsWith(u"ALWAYS", Qt::CaseInsensitive);
  c.onNull = !c.always && how.endsWith(u"NULL", Qt::CaseInsensitive);
  std::optional<SequenceOptions> options = SequenceOptionsFromParts(sql, d.identityOptionList, kind);
  if (!options) return false;
  c.options = *options;
  return true;
}

// The identity clause at p read: by the outline's column where it placed
// the clause (`last` its last word), by the words otherwise, their run to
// the column's end. False for a virtual column's GENERATED ALWAYS AS
// (expr), or a placed clause with an option the engine does not take (the
// caller then reads it by the words).
bool readPlaced(const QString& sql, const Toks& t, const ClausePlace& p, IdentityColumn& c, size_t& last, SequenceStatement kind) {
  if (p.generated > p.last) return false;
  if (p.placed) {
    last = p.last;
    return readOutline(sql, *p.column, c, kind);
  }
  return readIdentity(t, p.generated, p.last + 1, c, last, kind);
}

// The identity clause of the column t[a, b) read where the outline o places
// it (null o: where the words find it), by the words when the outline's
// reading holds an option the engine does not take; nullopt for a column
// without one (a virtual column's GENERATED ALWAYS AS (expr) included).
struct ReadClause {
  ClausePlace place;
  IdentityColumn column;
  size_t last = 0;  // the clause's last word
};
std::optional<ReadClause> readClause(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* o, SequenceStatement kind) {
  for (const StatementOutline* from : {o, static_cast<const StatementOutline*>(nullptr)}) {
    ReadClause r{clausePlace(t, a, b, from), IdentityColumn{}, 0};
    r.last = r.place.generated;
    if (readPlaced(sql, t, r.place, r.column, r.last, kind)) return r;
    if (!r.place.placed) return std::nullopt;
  }
  return std::nullopt;
}

// Where the first word beside the identity clause stands that the engine does
// not take with it (-1 for none): any constraint of the column, an unnamed NOT
// NULL aside where `notNullTaken`, and any word after the clause. By the
// outline's constraints of the column where it placed the clause, before the
// clause as after it; by the words after the clause (t[p.last] its last, b the
// column's end) otherwise.
int besideClause(const Toks& t, size_t b, const ClausePlace& p, bool notNullTaken) {
  using C = StatementOutline::Constraint;
  size_t rest = p.last + 1;
  if (!p.placed) {
    if (notNullTaken && t.IsWord(int(rest), "NOT") && t.IsWord(int(rest) + 1, "NULL")) rest += 2;
    return rest < b ? t.Begin(int(rest)) : -1;
  }
  const int index = int(p.column - p.outline->columnDefinitions.data());
  int first = -1;
  std::vector<StatementOutline::Span> taken;
  for (const C& k : p.outline->constraints) {
    if (k.column != index) continue;
    if (notNullTaken && k.kind == C::NotNull && k.name.first < 0) taken.push_back(k.span);
    else if (first < 0 || k.span.first < first) first = k.span.first;
  }
  for (; rest < b; ++rest) {
    const int at = t.Begin(int(rest));
    if (std::none_of(taken.begin(), taken.end(), [&](StatementOutline::Span s) { return s.first <= at && at < s.second; })) break;
  }
  if (rest < b && (first < 0 || t.Begin(int(rest)) < first)) first = t.Begin(int(rest));
  return first;
}

// What stands around an identity clause in its column: the type written
// before it (where, and whether an identity takes it), a DEFAULT and a NOT
// NULL. From the outline's column d when it placed the clause that was read,
// from the words t[a, b) otherwise (k its GENERATED, last its last word).
struct AroundClause {
  int typeAt = -1;  // -1 without a type
  bool numeric = false, defaulted = false, notNull = false;
};
AroundClause aroundClause(const QString& sql, const Toks& t, size_t a, size_t b, size_t k, size_t last,
                          const StatementOutline::ColumnDefinition* d) {
  AroundClause r;
  if (d) {
    if (d->type.first >= 0)
      r.typeAt = d->type.first, r.numeric = numericWord(QStringView(sql).mid(d->typeWord.first, d->typeWord.second - d->typeWord.first));
    else if (d->defaultWord >= 0 && d->defaultWord < d->identity.first)
      r.typeAt = d->defaultWord;  // a DEFAULT where the type would stand is no type an identity takes
    r.defaulted = d->defaultWord >= 0, r.notNull = d->notNull;
    return r;
  }
  if (k > a + 1) r.typeAt = t.Begin(int(a + 1)), r.numeric = numericType(t, a + 1);
  r.defaulted = holdsWord(t, a, k, "DEFAULT") || holdsWord(t, last + 1, b, "DEFAULT");
  r.notNull = holdsWord(t, a, b, "NOT", "NULL");
  return r;
}

// A new identity column needs a type, a numeric one, and no DEFAULT beside
// it (generatedAt: where its GENERATED stands).
void refuseAround(const AroundClause& r, int generatedAt) {
  if (r.typeAt < 0) throw EOraError(902, QStringLiteral("invalid datatype"), generatedAt);
  if (!r.numeric) throw EOraError(30675, QStringLiteral("identity column must be a numeric type"), r.typeAt);
  if (r.defaulted) throw EOraError(30674, QStringLiteral("identity column cannot have a default value"), generatedAt);
}

QString literal(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The default an identity column keeps, as the translation of CREATE TABLE's
// DEFAULT [ON NULL] "OWNER"."ISEQ$$_n".nextval keeps it.
QString identityDefault(const QString& owner, const QString& sequence, bool onNull) {
  return QStringLiteral("ORA_NEXTVAL(%1, %2) /*ORA$DEFAULT %3.%4.nextval */%5")
      .arg(literal(owner), literal(sequence), QuoteName(owner), QuoteName(sequence), onNull ? QStringLiteral(" /*ORA$ON NULL*/") : QString());
}

// START WITH LIMIT VALUE: the sequence goes on after the column's highest
// value (its lowest for a falling sequence); an empty column leaves it as it is.
void settleLimitValue(sqlite3* db, const QString& alias, const QString& table, const QString& column, const QString& owner,
                      const QString& sequence, SequenceOptions& o) {
  qint64 inc = o.inc;
  if (!o.hasInc) {
    SqliteStmt q(db, QStringLiteral("SELECT INCREMENT_BY FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"));
    inc = q.Bind(1, owner).Bind(2, sequence).Step() ? q.Int(0) : 1;
  }
  SqliteStmt q(db, QStringLiteral("SELECT %1(CAST(%2 AS INTEGER)) FROM %3.%4 WHERE typeof(%2) IN ('integer', 'real')")
                       .arg(inc > 0 ? QStringLiteral("MAX") : QStringLiteral("MIN"), QuoteName(column), QuoteName(alias), QuoteName(table)));
  o.hasStart = false;
  if (!q.Step() || q.Value(0).isNull()) return;
  if (__builtin_add_overflow(q.Int(0), inc, &o.start))
    throw EOraError(inc > 0 ? 4008 : 4006, inc > 0 ? QStringLiteral("START WITH cannot be more than MAXVALUE")
                                                   : QStringLiteral("START WITH cannot be less than MINVALUE"), o.startAt);
  o.hasStart = true;
}

}  // namespace

std::vector<IdentityClause> ReadIdentityColumns(const QString& sql, const Toks& t, size_t open, const StatementOutline* placed) {
  std::vector<IdentityClause> out;
  const size_t close = MatchingClose(t, open, t.size());
  if (close == t.size()) return out;  // unclosed: the translation complains
  for (auto [a, b] : Items(t, open + 1, close)) {
    const std::optional<ReadClause> r = readClause(sql, t, a, b, placed, SequenceStatement::Identity);
    if (!r) continue;
    // The clause's GENERATED, where the outline placed it or the words found it.
    const int at = r->place.placed ? r->place.column->identity.first : t.Begin(int(r->place.generated));
    if (!out.empty()) throw EOraError(30669, QStringLiteral("table can have only one identity column"), at);
    const AroundClause around = aroundClause(sql, t, a, b, r->place.generated, r->last, r->place.placed ? r->place.column : nullptr);
    refuseAround(around, at);
    IdentityClause c{r->column, at, t.End(int(r->last)), around.notNull};
    SettleNewSequence(c.column.options);
    c.column.column = t.Name(int(a));
    out.push_back(c);
  }
  return out;
}

QString PlanIdentityColumns(sqlite3* db, const DdlStatement& s, size_t nameEnd, const QString& owner, std::vector<IdentityColumn>& out) {
  const Toks& t = s.t;
  if (!t.IsSymbol(int(nameEnd), "(")) return s.sql;
  // The statement's outline is read only for a list that may hold a clause.
  bool generated = false;
  for (size_t k = nameEnd; k < t.size() && !generated; ++k) generated = t.IsWord(int(k), "GENERATED");
  if (!generated) return s.sql;
  const std::optional<StatementOutline> outline = OutlineFromTree(s.sql);
  QString text = s.sql;
  const std::vector<IdentityClause> clauses = ReadIdentityColumns(s.sql, t, nameEnd, outline ? &*outline : nullptr);
  for (const IdentityClause& c : clauses) {
    out.push_back(c.column);
    out.back().sequence = newSequenceName(db, owner);
  }
  // From the last clause back, so the earlier ones' places hold.
  for (size_t k = clauses.size(); k-- > 0;) {
    const IdentityColumn& column = out[out.size() - clauses.size() + k];
    // ON NULL brings its own NOT NULL (the translation of DEFAULT ON NULL adds it).
    const bool notNull = column.onNull || clauses[k].notNull;
    text.replace(clauses[k].from, clauses[k].to - clauses[k].from,
                 QStringLiteral("DEFAULT %1%2.%3.nextval%4")
                     .arg(column.onNull ? QStringLiteral("ON NULL ") : QString(), QuoteName(owner), QuoteName(column.sequence),
                          notNull ? QString() : QStringLiteral(" NOT NULL")));
  }
  return text;
}

std::optional<AddedIdentity> ReadAddedIdentity(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* placed) {
  std::optional<ReadClause> r = readClause(sql, t, a, b, placed, SequenceStatement::Identity);
  if (!r) return std::nullopt;
  const ClausePlace& p = r->place;
  const size_t k = p.generated;
  AddedIdentity added{r->column, QString(), QString(), p.placed ? p.column->identity.first : t.Begin(int(k))};
  const AroundClause around = aroundClause(sql, t, a, b, k, r->last, p.placed ? p.column : nullptr);
  refuseAround(around, added.at);
  // The column is NOT NULL by itself; constraints written beside it are not read here.
  if (const int beside = besideClause(t, b, {p.generated, r->last, p.placed, p.column, p.outline}, true); beside >= 0)
    throw EOraError(3001, QStringLiteral("unimplemented feature: constraints beside an identity column added by ALTER TABLE in the embedded database"),
                    beside);
  IdentityColumn& c = added.column;
  SettleNewSequence(c.options);
  c.column = t.Name(int(a));
  // The type as the outline places it, else the words before GENERATED.
  added.type = p.placed && p.column->type.first >= 0 ? sql.mid(p.column->type.first, p.column->type.second - p.column->type.first)
                                                     : Span(sql, t, a + 1, k);
  return added;
}

std::optional<AddedIdentity> PlanAddedIdentity(sqlite3* db, const QString& sql, const Toks& t, size_t a, size_t b, const QString& owner,
                                               const StatementOutline* placed) {
  std::optional<AddedIdentity> added = ReadAddedIdentity(sql, t, a, b, placed);
  if (!added) return std::nullopt;
  IdentityColumn& c = added->column;
  c.sequence = newSequenceName(db, owner);
  added->engineDefault = identityDefault(owner, c.sequence, c.onNull);
  return added;
}

std::optional<IdentityChange> ReadIdentityChange(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* placed) {
  if (!IsName(t, a)) return std::nullopt;
  // The outline's column over exactly these words, when it holds a DROP IDENTITY, is that drop.
  for (const StatementOutline::ColumnDefinition& d : placed ? placed->columnDefinitions : kNoColumns) {
    if (d.dropIdentity.first < 0 || d.span.first != t.Begin(int(a)) || d.span.second != t.End(int(b) - 1)) continue;
    IdentityChange change;
    change.at = d.dropIdentity.first;
    change.column.column = t.Name(int(a));
    change.drop = true;
    return change;
  }
  size_t k = a + 1;
  for (int depth = 0; k < b; ++k) {
    if (t.IsSymbol(int(k), "(")) ++depth;
    else if (t.IsSymbol(int(k), ")")) --depth;
    else if (depth == 0 && (t.IsWord(int(k), "GENERATED") || (t.IsWord(int(k), "DROP") && t.IsWord(int(k) + 1, "IDENTITY")))) break;
  }
  if (k >= b) return std::nullopt;
  IdentityChange change;
  change.at = t.Begin(int(k));
  change.column.column = t.Name(int(a));
  // A DROP IDENTITY the outline did not place: the grammar refused the text,
  // as the server does a word before or after it.
  if (t.IsWord(int(k), "DROP")) {
    if (k != a + 1) NotProperlyEnded(t, a + 1, sql);
    if (k + 2 < b) NotProperlyEnded(t, k + 2, sql);
    change.drop = true;
    return change;
  }
  // The outline's clause, when it places one over these words, is the one the words found.
  const ClausePlace p = clausePlace(t, a, b, placed);
  size_t last = k;
  const bool byOutline = p.placed && p.generated == k && readPlaced(sql, t, p, change.column, last, SequenceStatement::IdentityAlter);
  if (!byOutline) {
    change.column = IdentityColumn{};
    change.column.column = t.Name(int(a));
    if (!readIdentity(t, k, b, change.column, last, SequenceStatement::IdentityAlter)) return std::nullopt;  // a virtual column's expression
  }
  // A type written with the change is one an identity takes.
  const AroundClause around = aroundClause(sql, t, a, b, k, last, byOutline ? p.column : nullptr);
  if (around.typeAt >= 0) {
    if (!around.numeric) throw EOraError(30675, QStringLiteral("identity column must be a numeric type"), around.typeAt);
    const StatementOutline::Span type = byOutline ? p.column->type : StatementOutline::Span{-1, -1};
    change.type = byOutline ? sql.mid(type.first, type.second - type.first) : Span(sql, t, a + 1, k);
  }
  if (const int beside = besideClause(t, b, byOutline ? p : ClausePlace{k, last}, false); beside >= 0)
    throw EOraError(3001, QStringLiteral("unimplemented feature: constraints beside an identity changed by ALTER TABLE in the embedded database"),
                    beside);
  return change;
}

void ApplyIdentityChange(sqlite3* db, const QString& alias, const QString& owner, const QString& table, TableColumnDef& col,
                         const IdentityChange& change) {
  const QString sequence = IdentityGeneration(db, owner, col.defaultText).isEmpty() ? QString() : IdentitySequenceIn(DefaultAsWritten(col.defaultText));
  if (sequence.isEmpty()) throw EOraError(30673, QStringLiteral("column to be modified is not an identity column"), change.at);
  if (change.drop) {
    // The column keeps its values and its NOT NULL; the sequence goes.
    Step(db, QStringLiteral("DELETE FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"), {owner, sequence});
    Step(db, QStringLiteral("DELETE FROM SYS.IDNSEQ$ WHERE OWNER = ? AND SEQUENCE_NAME = ?"), {owner, sequence});
    col.defaultText.clear();
    return;
  }
  const IdentityColumn& c = change.column;
  SequenceOptions o = c.options;
  if (o.limitValue) settleLimitValue(db, alias, table, col.source.isEmpty() ? col.name : col.source, owner, sequence, o);
  // START WITH restarts the sequence there.
  o.restart = o.hasStart;
  if (o.count > 0) AlterSequenceRow(db, owner, sequence, o, change.at);
  Step(db, QStringLiteral("UPDATE SYS.IDNSEQ$ SET GENERATION = ? WHERE OWNER = ? AND SEQUENCE_NAME = ?"),
       {c.always ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT"), owner, sequence});
  col.defaultText = identityDefault(owner, sequence, c.onNull);
  if (!change.type.isEmpty()) col.type = change.type;
}

void CreateIdentitySequences(sqlite3* db, const QString& owner, const std::vector<IdentityColumn>& columns) {
  for (const IdentityColumn& c : columns) {
    InsertSequence(db, owner, c.sequence, c.options);
    Step(db, QStringLiteral("INSERT INTO SYS.IDNSEQ$ (OWNER, SEQUENCE_NAME, GENERATION) VALUES (?, ?, ?)"),
         {owner, c.sequence, c.always ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT")});
  }
}

void DropIdentitySequences(sqlite3* db, const QString& alias, const QString& owner, const QString& table) {
  QString sql;
  try {
    SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(alias)));
    if (q.Bind(1, table).Step()) sql = q.Text(0);
  } catch (const EOraError&) {
    return;  // the schema is not reachable: its table is not either
  }
  static const QRegularExpression named(QStringLiteral("ISEQ\\$\\$_\\d+"));
  for (auto m = named.globalMatch(sql); m.hasNext();) {
    const QString name = m.next().captured(0);
    if (!IsIdentitySequence(db, owner, name)) continue;
    Step(db, QStringLiteral("DELETE FROM SYS.SEQ$ WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"), {owner, name});
    Step(db, QStringLiteral("DELETE FROM SYS.IDNSEQ$ WHERE OWNER = ? AND SEQUENCE_NAME = ?"), {owner, name});
  }
}

bool IsIdentitySequence(sqlite3* db, const QString& owner, const QString& name) {
  return name.startsWith(QLatin1String("ISEQ$$_")) &&
         Exists(db, QStringLiteral("SELECT 1 FROM SYS.IDNSEQ$ WHERE OWNER = ? AND SEQUENCE_NAME = ?"), {owner, name});
}

QString IdentitySequenceIn(const QString& writtenDefault) {
  static const QRegularExpression form(QStringLiteral("^\"[^\"]*\"\\.\"(ISEQ\\$\\$_\\d+)\"\\.nextval$"));
  const auto m = form.match(writtenDefault.trimmed());
  return m.hasMatch() ? m.captured(1) : QString();
}

QString IdentityGeneration(sqlite3* db, const QString& owner, const QString& engineDefault) {
  if (!engineDefault.contains(QLatin1String("ISEQ$$_"))) return QString();
  const QString sequence = IdentitySequenceIn(DefaultAsWritten(engineDefault));
  if (sequence.isEmpty()) return QString();
  SqliteStmt q(db, QStringLiteral("SELECT GENERATION FROM SYS.IDNSEQ$ WHERE OWNER = ? AND SEQUENCE_NAME = ?"));
  return q.Bind(1, owner).Bind(2, sequence).Step() ? q.Text(0) : QString();
}

}  // namespace oradb::ddl
