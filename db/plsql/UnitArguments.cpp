/*
 * Compiles the stored functions, procedures and package headings and lays out their parameters as
 * rows of temp."ORA$ARGS". FillArguments empties that table, puts each unit's text together from
 * SYS.SOURCE$ and passes the compiled unit to UnitArguments with a lookup for %TYPE anchors.
 * UnitArguments picks the subprograms and numbers them, and addRows makes the rows of each. The
 * lookup reads temp."ORA$COLUMNS", so that table must be filled before FillArguments runs, or
 * anchored types come out empty.
 */
#include "db/plsql/UnitArguments.h"

#include "db/SqliteUtil.h"

#include <QHash>

namespace oradb::plsql {
namespace {

// A type's base word: "VARCHAR2(10)" is VARCHAR2, "TIMESTAMP(6) WITH TIME ZONE" TIMESTAMP WITH TIME ZONE.
QString baseType(const QString& written) {
  // The result is upper case with single blanks, the form the keys in ArgumentDataType need.
  // Cutting out "(6)" leaves two blanks together, hence the second simplified(). Without a closing
  // bracket everything from the opening one is dropped.
  QString t = written.simplified().toUpper();
  const qsizetype open = t.indexOf(u'(');
  if (open >= 0) {
    const qsizetype close = t.indexOf(u')', open);
    t = (t.left(open) + (close < 0 ? QString() : t.mid(close + 1))).simplified();
  }
  return t;
}

void addRows(std::vector<ArgumentRow>& rows, const Subprogram& sub, const QString& packageName, const QVariant& overload,
             int subprogramId, const std::function<QString(const QString&)>& typeOf) {
  ArgumentRow base;
  base.objectName = sub.name;
  base.packageName = packageName;
  base.overload = overload;
  base.subprogramId = subprogramId;
  // Sequence counts rows and position counts parameters. A function with two parameters gets
  // positions 0, 1, 2 and sequences 1, 2, 3; a procedure with two gets 1, 2 for both.
  int sequence = 0;
  if (sub.function) {
    // The result is a row without a name, at position 0 and ahead of the parameters.
    ArgumentRow r = base;
    r.position = 0;
    r.sequence = ++sequence;
    r.dataType = ArgumentDataType(sub.returnType, typeOf);
    r.plsType = baseType(sub.returnType).section(u' ', 0, 0);
    r.inOut = QStringLiteral("OUT");
    rows.push_back(r);
  }
  int position = 0;
  for (const Param& p : sub.params) {
    ArgumentRow r = base;
    r.argumentName = p.name;
    r.position = ++position;
    r.sequence = ++sequence;
    r.dataType = ArgumentDataType(p.type, typeOf);
    // An anchor such as EMP.SAL%TYPE is no type name in itself, so the resolved type is shown in
    // its place, or nothing if it was not resolved.
    r.plsType = p.type.contains(u'%') ? r.dataType : baseType(p.type).section(u' ', 0, 0);
    r.defaulted = p.defaultValue.empty() ? QStringLiteral("N") : QStringLiteral("Y");
    r.inOut = p.in && p.out ? QStringLiteral("IN/OUT") : p.out ? QStringLiteral("OUT") : QStringLiteral("IN");
    rows.push_back(r);
  }
  // A procedure without arguments still has its one row, with no name and no type.
  if (sequence == 0) {
    // Sequence 0 marks this row; its position keeps the default of 1.
    ArgumentRow r = base;
    r.sequence = 0;
    r.dataType.clear();
    rows.push_back(r);
  }
}

}  // namespace

QString ArgumentDataType(const QString& written, const std::function<QString(const QString&)>& typeOf) {
  const QString t = baseType(written);
  if (t.endsWith(QLatin1String("%ROWTYPE"))) return QStringLiteral("PL/SQL RECORD");
  if (t.endsWith(QLatin1String("%TYPE"))) {
    // Dropping the five characters of "%TYPE" turns EMP.SAL%TYPE into EMP.SAL for the lookup.
    // Without a lookup, or when it finds nothing, the type is empty.
    const QString anchored = typeOf ? typeOf(t.chopped(5)) : QString();
    return anchored.isEmpty() ? QString() : anchored;
  }
  static const QHash<QString, QString> kinds{
      {QStringLiteral("INTEGER"), QStringLiteral("NUMBER")},       {QStringLiteral("INT"), QStringLiteral("NUMBER")},
      {QStringLiteral("SMALLINT"), QStringLiteral("NUMBER")},      {QStringLiteral("DECIMAL"), QStringLiteral("NUMBER")},
      {QStringLiteral("NUMERIC"), QStringLiteral("NUMBER")},       {QStringLiteral("REAL"), QStringLiteral("FLOAT")},
      {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("FLOAT")}, {QStringLiteral("NATURAL"), QStringLiteral("BINARY_INTEGER")},
      {QStringLiteral("POSITIVE"), QStringLiteral("BINARY_INTEGER")}, {QStringLiteral("PLS_INTEGER"), QStringLiteral("PL/SQL PLS INTEGER")},
      {QStringLiteral("SIMPLE_INTEGER"), QStringLiteral("PL/SQL PLS INTEGER")}, {QStringLiteral("BOOLEAN"), QStringLiteral("PL/SQL BOOLEAN")},
      {QStringLiteral("VARCHAR"), QStringLiteral("VARCHAR2")},     {QStringLiteral("STRING"), QStringLiteral("VARCHAR2")},
      {QStringLiteral("CHARACTER"), QStringLiteral("CHAR")},       {QStringLiteral("TIMESTAMP WITH TIME ZONE"), QStringLiteral("TIMESTAMP WITH TIME ZONE")},
  };
  // A type not in the table, such as VARCHAR2 or a user's own type, is returned as its base word.
  return kinds.value(t, t);
}

std::vector<ArgumentRow> UnitArguments(const Unit& unit, const std::function<QString(const QString&)>& typeOf) {
  std::vector<ArgumentRow> rows;
  if ((unit.kind == Unit::Procedure || unit.kind == Unit::Function) && unit.subprogram) {
    addRows(rows, *unit.subprogram, QString(), QVariant(), 1, typeOf);
  } else if (unit.kind == Unit::PackageSpec) {
    // Names are counted in a pass of their own, since the first of several namesakes already needs
    // an overload number. Subprograms P, Q, P get overloads 1, NULL, 2 and ids 1, 2, 3. Both loops
    // must pick the same declarations.
    QHash<QString, int> named;
    for (const Decl& d : unit.decls)
      if (d.kind == Decl::Subprogram && d.subprogram) ++named[d.subprogram->name];
    QHash<QString, int> seen;
    int id = 0;
    for (const Decl& d : unit.decls) {
      if (d.kind != Decl::Subprogram || !d.subprogram) continue;
      const int n = ++seen[d.subprogram->name];
      addRows(rows, *d.subprogram, unit.name, named.value(d.subprogram->name) > 1 ? QVariant(n) : QVariant(), ++id, typeOf);
    }
  }
  return rows;
}

void FillArguments(sqlite3* db) {
  RunStatements(db, QStringLiteral("DELETE FROM temp.\"ORA$ARGS\""));
  struct Text {
    QString owner, name, type, source;
  };
  std::vector<Text> units;
  {
    // The inner ORDER BY LINE puts the lines in order for GROUP_CONCAT, which joins them with
    // nothing between. Package bodies are not selected.
    SqliteStmt q(db, QStringLiteral("SELECT OWNER, NAME, TYPE, GROUP_CONCAT(TEXT, '') FROM (SELECT * FROM SYS.SOURCE$"
                                    " WHERE TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE') ORDER BY OWNER, NAME, TYPE, LINE)"
                                    " GROUP BY OWNER, NAME, TYPE"));
    while (q.Step()) units.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3)});
  }
  // Prepared once for all rows. There is no column list, so the values below must keep the order
  // of the table's twelve columns.
  SqliteStmt ins(db, QStringLiteral("INSERT INTO temp.\"ORA$ARGS\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const Text& u : units) {
    const auto compiled = CompileUnit(u.source, true);
    if (!compiled || !compiled->unit || !compiled->errors.empty()) continue;  // an invalid unit shows no arguments
    // table.column%TYPE (or owner.table.column%TYPE) as the unit's owner sees it.
    const auto typeOf = [&](const QString& anchor) {
      // EMP.SAL in a unit of HR is looked up as HR, EMP, SAL. An anchor with one part, such as a
      // variable, or with more than three gives an empty type.
      QStringList parts = anchor.split(u'.');
      if (parts.size() == 2) parts.prepend(u.owner);
      if (parts.size() != 3) return QString();
      SqliteStmt q(db, QStringLiteral("SELECT DATA_TYPE FROM temp.\"ORA$COLUMNS\" WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
      q.Bind(1, parts[0]).Bind(2, parts[1]).Bind(3, parts[2]);
      return q.Step() ? q.Text(0) : QString();
    };
    for (const ArgumentRow& r : UnitArguments(*compiled->unit, typeOf)) {
      // Empty strings become NULL here, so a result has no argument name and a standalone unit no
      // package name.
      const QVariantList values{u.owner, r.objectName, r.packageName.isEmpty() ? QVariant() : r.packageName, r.overload,
                                r.subprogramId, r.argumentName.isEmpty() ? QVariant() : r.argumentName, r.position, r.sequence,
                                r.dataType.isEmpty() ? QVariant() : r.dataType, r.plsType.isEmpty() ? QVariant() : r.plsType,
                                r.defaulted, r.inOut};
      for (int k = 0; k < values.size(); ++k) ins.Bind(k + 1, values[k]);
      ins.Step();
      // A stepped statement must be reset before it takes new bindings for the next row.
      sqlite3_reset(ins.Handle());
    }
  }
}

}  // namespace oradb::plsql
