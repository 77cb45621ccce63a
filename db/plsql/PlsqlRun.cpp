// Running a PL/SQL unit from its tree (see PlsqlProgram.h): statements,
// declarations, handlers, cursors and calls. Values are the engine's
// (QVariant as the SQL path gives them); every expression is evaluated by the
// engine's SQL with the unit's variables as bind variables.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"

#include "db/ExpressionTypes.h"
#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/SqlTokens.h"
#include "db/SqlWords.h"
#include "db/ddl/OraExtension.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace oradb {

using namespace plsql;

namespace {

struct Predefined {
  const char* name;
  int code;
};
constexpr Predefined kPredefined[] = {
    {"NO_DATA_FOUND", 1403},      {"TOO_MANY_ROWS", 1422},     {"ZERO_DIVIDE", 1476},     {"DUP_VAL_ON_INDEX", 1},
    {"VALUE_ERROR", 6502},        {"INVALID_NUMBER", 1722},    {"INVALID_CURSOR", 1001},  {"CURSOR_ALREADY_OPEN", 6511},
    {"CASE_NOT_FOUND", 6592},     {"PROGRAM_ERROR", 6501},     {"STORAGE_ERROR", 6500},   {"TIMEOUT_ON_RESOURCE", 51},
    {"LOGIN_DENIED", 1017},       {"NOT_LOGGED_ON", 1012},     {"ROWTYPE_MISMATCH", 6504}, {"SYS_INVALID_ROWID", 1410},
    {"ACCESS_INTO_NULL", 6530},   {"COLLECTION_IS_NULL", 6531}, {"SUBSCRIPT_BEYOND_COUNT", 6533},
    {"SUBSCRIPT_OUTSIDE_LIMIT", 6532}, {"SELF_IS_NULL", 30625},
};

// A statement with each of its placeholders under a name of its own (":a + :a" as ":PLSQL$U1 + :PLSQL$U2").
QString PlaceholdersApart(const QString& sql) {
  const WordText w(sql);
  QString out;
  int last = 0, n = 0;
  for (int k = 0; k < w.Count(); ++k) {
    if (w.Kind(k) != WordKind::Bind) continue;
    out += sql.mid(last, w.Begin(k) - last) + QStringLiteral(":PLSQL$U%1").arg(++n);
    last = w.End(k);
  }
  return n ? out + sql.mid(last) : sql;
}

QString errorText(const EOraError& e) {
  if (e.Message().startsWith(QLatin1String("ORA-"))) return e.Message();
  return QStringLiteral("ORA-%1: %2").arg(e.ErrorCode(), 5, 10, QLatin1Char('0')).arg(e.Message());
}

}  // namespace

namespace plsql {

[[noreturn]] void unsupported(const QString& what, const Where& at) {
  throw EOraError(6550, QStringLiteral("line %1, column %2:\nPLS-00999: %3 is not supported by the embedded engine")
                            .arg(at.line)
                            .arg(at.column)
                            .arg(what));
}

[[noreturn]] void plsError(const Where& at, const QString& text) {
  throw EOraError(6550, QStringLiteral("line %1, column %2:\n%3").arg(at.line).arg(at.column).arg(text));
}

[[noreturn]] void undeclared(const QString& name, const Where& at) {
  plsError(at, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

void ApplyType(Var& v, const QString& written) {
  QString type = written.trimmed().toUpper();
  type.replace(QLatin1Char('\t'), QLatin1Char(' '));
  const QString base = type.section(u'(', 0, 0).trimmed();
  QStringList bounds;
  if (type.contains(u'(')) bounds = type.section(u'(', 1).section(u')', 0, 0).split(u',');
  auto bound = [&](int k) {
    bool ok = false;
    const int n = k < bounds.size() ? bounds[k].trimmed().section(u' ', 0, 0).toInt(&ok) : 0;
    return ok ? n : 0;
  };
  static const QStringList texts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"),
                                    QStringLiteral("CHAR"), QStringLiteral("NCHAR")};
  static const QStringList integers = {QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("SMALLINT"),
                                       QStringLiteral("PLS_INTEGER"), QStringLiteral("BINARY_INTEGER"), QStringLiteral("NATURAL"),
                                       QStringLiteral("NATURALN"), QStringLiteral("POSITIVE"), QStringLiteral("POSITIVEN"),
                                       QStringLiteral("SIGNTYPE"), QStringLiteral("SIMPLE_INTEGER")};
  static const QStringList numbers = {QStringLiteral("NUMBER"), QStringLiteral("DECIMAL"), QStringLiteral("DEC"),
                                      QStringLiteral("NUMERIC"), QStringLiteral("FLOAT"), QStringLiteral("REAL"),
                                      QStringLiteral("DOUBLE PRECISION"), QStringLiteral("BINARY_DOUBLE"), QStringLiteral("BINARY_FLOAT")};
  if (texts.contains(base)) {
    v.fixedChar = base == u"CHAR" || base == u"NCHAR";
    v.maxLength = v.fixedChar ? qMax(bound(0), 1) : bound(0);  // CHAR alone is CHAR(1)
  } else if (integers.contains(base)) {
    v.numeric = true;
    v.scale = 0;
    v.int32 = base != u"INTEGER" && base != u"INT" && base != u"SMALLINT";
    // The subtypes of PLS_INTEGER with a range, and those that hold no NULL.
    if (base.startsWith(QLatin1String("NATURAL"))) v.lowest = 0, v.highest = 2147483647;
    if (base.startsWith(QLatin1String("POSITIVE"))) v.lowest = 1, v.highest = 2147483647;
    if (base == u"SIGNTYPE") v.lowest = -1, v.highest = 1;
    if (base == u"NATURALN" || base == u"POSITIVEN" || base == u"SIMPLE_INTEGER") v.notNull = true;
  } else if (numbers.contains(base)) {
    v.numeric = true;
    if (base == u"NUMBER" || base == u"DECIMAL" || base == u"DEC" || base == u"NUMERIC") {
      v.precision = bound(0);
      if (v.precision > 0) v.scale = bound(1);  // NUMBER(p) has scale 0
    }
  }
}

void ApplyColumnType(Var& v, const OraColumn& column) {
  if (column.declaredType.isEmpty()) return;
  Var declared;
  ApplyType(declared, column.declaredType);
  v.maxLength = declared.maxLength, v.fixedChar = declared.fixedChar;
  if (declared.numeric && declared.precision > 0) v.numeric = true, v.precision = declared.precision, v.scale = declared.scale;
}

QVariant FitValue(const Var& v, const QVariant& value) {
  if (value.isNull()) return value;
  QVariant out = value;
  if (v.numeric) {
    double d = 0;
    bool ok = true;
    switch (value.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
        if (v.precision == 0 && !v.int32) return value;
        d = double(value.toLongLong());
        break;
      case QMetaType::Double: d = value.toDouble(); break;
      default: d = value.toString().trimmed().toDouble(&ok);
    }
    if (!ok) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: character to number conversion error"));
    if (v.scale != Var::kNoScale) {
      const double f = std::pow(10.0, v.scale);
      d = std::round(d * f) / f;
    }
    if (v.lowest < v.highest && (d < v.lowest || d > v.highest)) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
    if (v.int32 && (d > 2147483647.0 || d < -2147483648.0)) throw EOraError(1426, QStringLiteral("numeric overflow"));
    if (v.precision > 0 && std::fabs(d) >= std::pow(10.0, v.precision - (v.scale == Var::kNoScale ? 0 : v.scale)))
      throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: number precision too large"));
    if (std::fabs(d) < 9e15 && d == std::floor(d)) return QVariant(qlonglong(d));
    return QVariant(d);
  }
  if (v.maxLength > 0 && out.toString().size() > v.maxLength)
    throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: character string buffer too small"));
  if (v.fixedChar) {
    // A CHAR variable holds its value blank-padded to its length.
    const QString text = out.toString();
    if (text.size() < v.maxLength) out = text + QString(v.maxLength - text.size(), u' ');
  }
  return out;
}

int PredefinedException(const QString& name) {
  for (const Predefined& p : kPredefined)
    if (name == QLatin1String(p.name)) return p.code;
  return 0;
}

bool IsExpressionWord(const QString& n) {
  static const QSet<QString> words = {
      QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("NULL"), QStringLiteral("AND"), QStringLiteral("OR"),
      QStringLiteral("NOT"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"), QStringLiteral("BETWEEN"),
      QStringLiteral("ESCAPE"), QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
      QStringLiteral("END"), QStringLiteral("EXISTS"), QStringLiteral("ANY"), QStringLiteral("ALL"), QStringLiteral("SOME"),
      QStringLiteral("AS"), QStringLiteral("FROM"), QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"), QStringLiteral("INTERVAL"),
      QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MINUTE"),
      QStringLiteral("SECOND"), QStringLiteral("TO"), QStringLiteral("LEADING"), QStringLiteral("TRAILING"), QStringLiteral("BOTH"),
      QStringLiteral("DISTINCT"), QStringLiteral("MOD"), QStringLiteral("REM"), QStringLiteral("SQLCODE"), QStringLiteral("SQLERRM"),
      QStringLiteral("SYSDATE"), QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIMESTAMP"),
      QStringLiteral("LOCALTIMESTAMP"), QStringLiteral("USER"), QStringLiteral("UID"), QStringLiteral("ROWNUM"), QStringLiteral("LEVEL"),
      QStringLiteral("SQL"), QStringLiteral("DBTIMEZONE"), QStringLiteral("SESSIONTIMEZONE"), QStringLiteral("PRIOR"),
      QStringLiteral("NULLS"), QStringLiteral("FIRST"), QStringLiteral("LAST"), QStringLiteral("OF"), QStringLiteral("MEMBER"),
      QStringLiteral("SET"), QStringLiteral("EMPTY"), QStringLiteral("A"), QStringLiteral("INSERTING"), QStringLiteral("UPDATING"),
      QStringLiteral("DELETING"), QStringLiteral("MULTISET"), QStringLiteral("SUBMULTISET"), QStringLiteral("UNION"),
      QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("ZONE"), QStringLiteral("TIME"), QStringLiteral("LOCAL"), QStringLiteral("AT")};
  return words.contains(n);
}

Var* Frame::find(const QString& name) {
  for (auto s = scopes.rbegin(); s != scopes.rend(); ++s)
    if (auto it = s->vars.find(name); it != s->vars.end()) return &it->second;
  size_t depth = outerDepth;
  for (Frame* o = outer; o; depth = o->outerDepth, o = o->outer)
    for (size_t k = std::min(depth, o->scopes.size()); k-- > 0;)
      if (auto it = o->scopes[k].vars.find(name); it != o->scopes[k].vars.end()) return &it->second;
  if (package)
    if (auto it = package->scope.vars.find(name); it != package->scope.vars.end()) return &it->second;
  return nullptr;
}

Var* Frame::findQualified(const QString& qualifier, const QString& name) {
  const auto in = [&](Scope& s) -> Var* {
    if (s.label != qualifier) return nullptr;
    auto it = s.vars.find(name);
    return it == s.vars.end() ? nullptr : &it->second;
  };
  for (auto s = scopes.rbegin(); s != scopes.rend(); ++s)
    if (Var* v = in(*s)) return v;
  size_t depth = outerDepth;
  for (Frame* o = outer; o; depth = o->outerDepth, o = o->outer)
    for (size_t k = std::min(depth, o->scopes.size()); k-- > 0;)
      if (Var* v = in(o->scopes[k])) return v;
  return nullptr;
}

template <class T>
std::shared_ptr<const T> Frame::findDeclared(std::map<QString, std::shared_ptr<const T>> Scope::*member, const QString& name) {
  for (auto s = scopes.rbegin(); s != scopes.rend(); ++s)
    if (auto it = ((*s).*member).find(name); it != ((*s).*member).end()) return it->second;
  if (outer) {
    for (size_t k = std::min(outerDepth, outer->scopes.size()); k-- > 0;)
      if (auto it = (outer->scopes[k].*member).find(name); it != (outer->scopes[k].*member).end()) return it->second;
    if (auto d = outer->findDeclared(member, name)) return d;
  }
  if (package)
    if (auto it = (package->scope.*member).find(name); it != (package->scope.*member).end()) return it->second;
  return nullptr;
}

std::shared_ptr<const Subprogram> Frame::findSubprogram(const QString& name) { return findDeclared(&Scope::subprograms, name); }

const SubprogramList* Frame::overloadsOf(const QString& name) {
  const auto in = [&](Scope& s) -> const SubprogramList* {
    auto it = s.overloads.find(name);
    return it == s.overloads.end() ? nullptr : &it->second;
  };
  const SubprogramList* found = nullptr;
  for (auto s = scopes.rbegin(); s != scopes.rend() && !found; ++s) found = in(*s);
  if (!found && outer) {
    for (size_t k = std::min(outerDepth, outer->scopes.size()); k-- > 0 && !found;) found = in(outer->scopes[k]);
    if (!found) found = outer->overloadsOf(name);
  }
  if (!found && package) found = in(package->scope);
  return found && found->size() > 1 ? found : nullptr;
}

std::shared_ptr<const TypeDef> Frame::findType(const QString& name) { return findDeclared(&Scope::types, name); }

}  // namespace plsql

// ---------------------------------------------------------------- expressions

Var* OraPlsql::lookup(Frame& f, const QString& name) {
  if (!name.contains(u'.')) return f.find(name);
  // package.item: a variable, cursor or exception of a package of the unit's schema.
  const QString package = name.section(u'.', 0, 0), item = name.section(u'.', 1);
  if (item.contains(u'.') || !locate(f.owner, {package, item}, false)) return nullptr;
  PackageState& p = this->package(f.owner, package, 0);
  auto it = p.scope.vars.find(item);
  return it == p.scope.vars.end() ? nullptr : &it->second;
}

namespace {

// The arguments of the call whose "(" is t[open] in text; close: its ")".
// nullopt when the call does not close.
std::optional<std::vector<Expr>> callArguments(const QString& text, const SqlTokens& t, size_t open, size_t& close) {
  std::vector<Expr> args;
  int depth = 0, start = t[open].pos + 1;
  for (close = open; close < t.size(); ++close) {
    if (t[close].kind == SqlToken::LParen) ++depth;
    else if (t[close].kind == SqlToken::RParen && --depth == 0) break;
    else if (t[close].kind == SqlToken::Comma && depth == 1) args.push_back({text.mid(start, t[close].pos - start).trimmed(), {}, {}}), start = t[close].pos + 1;
  }
  if (close >= t.size()) return std::nullopt;
  const QString lastArg = text.mid(start, t[close].pos - start).trimmed();
  if (!lastArg.isEmpty() || !args.empty()) args.push_back({lastArg, {}, {}});
  for (Expr& a : args) {
    const SqlTokens at = SignificantTokens(a.text);
    if (at.size() > 2 && at[1].isOp("=>")) a.name = at[0].name(), a.text = a.text.mid(at[2].pos).trimmed();
  }
  return args;
}

// A value as a bind variable of the statement: its name in the text.
QString bindValue(std::vector<OraBind>& binds, const QVariant& v) {
  const QString name = QStringLiteral("PLSQL$%1").arg(binds.size());
  binds.push_back({name, v, ptInput});
  return u':' + name;
}

bool IsBooleanType(const QString& type) { return type.trimmed().compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0; }

// A function's result in the statement: a BOOLEAN's as the condition it is (SQL has no truth values).
QString ResultValue(std::vector<OraBind>& binds, const QVariant& v, const Subprogram& fn) {
  return IsBooleanType(fn.returnType) ? QStringLiteral("(%1 = 1)").arg(bindValue(binds, v)) : bindValue(binds, v);
}

// Whether the call of t[i] (its "(" at t[open]) is a condition of its own: between
// AND, OR, NOT or a CASE's WHEN and AND, OR or THEN (or an end of the text, but not
// both ends), the value of a BOOLEAN function.
bool BooleanOperand(const SqlTokens& t, size_t i, size_t open) {
  if (t[open].kind != SqlToken::LParen) return false;
  const size_t close = ClosingParen(t, open);
  if (close >= t.size()) return false;
  const bool before = i > 0 && (t[i - 1].isWord("AND") || t[i - 1].isWord("OR") || t[i - 1].isWord("NOT") || t[i - 1].isWord("WHEN"));
  const SqlToken& next = t[close + 1];
  const bool after = next.isWord("AND") || next.isWord("OR") || next.isWord("THEN");
  return (before || i == 0) && (after || close + 1 == t.size()) && (before || after);
}

// In a SQL statement some names are never values: tables after INTO/UPDATE/FROM/JOIN, the
// column list of INSERT INTO t (a, b), the columns SET assigns, and aliases after an item.
bool namePosition(const SqlTokens& t, size_t i, bool plsqlExpression) {
  if (plsqlExpression || i == 0) return false;
  const SqlToken& p = t[i - 1];
  for (const char* w : {"INTO", "UPDATE", "FROM", "JOIN", "TABLE", "AS"})
    if (p.isWord(w)) return true;
  if (i + 1 < t.size() && t[i + 1].isOp("=") && (p.isWord("SET") || p.kind == SqlToken::Comma)) {
    for (size_t k = 0; k < i; ++k)
      if (t[k].isWord("SET")) return true;
  }
  const bool afterItem = p.kind == SqlToken::RParen || p.kind == SqlToken::Number || p.kind == SqlToken::String ||
                         ((p.kind == SqlToken::Ident || p.kind == SqlToken::QuotedIdent) && !IsReservedWord(p.name()) &&
                          !IsExpressionWord(p.name()));
  return afterItem && !(i + 1 < t.size() && (t[i + 1].kind == SqlToken::LParen || t[i + 1].kind == SqlToken::Dot));
}

// The value of name%attr for the implicit cursor SQL (what the last statement
// did) or a cursor of the frame; nullopt when it is no cursor attribute.
std::optional<QVariant> cursorAttribute(const QString& name, const QString& attr, Frame& f, bool sqlRan, qint64 sqlRows) {
  if (name == u"SQL") {
    if (attr == u"ROWCOUNT") return sqlRan ? QVariant(sqlRows) : QVariant();
    if (attr == u"FOUND") return sqlRan ? QVariant(sqlRows > 0 ? 1 : 0) : QVariant();
    if (attr == u"NOTFOUND") return sqlRan ? QVariant(sqlRows > 0 ? 0 : 1) : QVariant();
    if (attr == u"ISOPEN") return QVariant(0);
    return std::nullopt;
  }
  Var* c = f.find(name);
  if (!c || (c->kind != Var::Cursor && c->kind != Var::CursorRef)) return std::nullopt;
  static const CursorState never;
  const CursorState& st = c->kind == Var::Cursor ? c->state : c->ref ? *c->ref : never;
  if (attr == u"ISOPEN") return QVariant(st.open ? 1 : 0);
  if (!st.open) throw EOraError(1001, QStringLiteral("invalid cursor"));
  if (attr == u"ROWCOUNT") return QVariant(st.count);
  if (attr == u"FOUND") return st.fetched ? QVariant(st.found ? 1 : 0) : QVariant();
  if (attr == u"NOTFOUND") return st.fetched ? QVariant(st.found ? 0 : 1) : QVariant();
  return std::nullopt;
}

}  // namespace

QString OraPlsql::substitute(const QString& text, Frame& f, Binds& binds, bool plsqlExpression) {
  const SqlTokens t = SignificantTokens(text);
  QString out;
  int last = 0;
  auto bind = [&](const QVariant& v) { return bindValue(binds, v); };
  auto replace = [&](size_t from, size_t to, const QString& with) {
    out += text.mid(last, t[from].pos - last) + with;
    last = t[to].pos + t[to].len;
  };
  auto take = [&](size_t& at, const Piece& piece) {
    replace(piece.from == SIZE_MAX ? at : piece.from, piece.end, piece.with), at = piece.end;
  };
  // Whether a name is a package of the unit's schema (asked once per name).
  std::map<QString, bool> packages;
  auto isPackage = [&](const QString& n) {
    auto it = packages.find(n);
    if (it == packages.end()) it = packages.emplace(n, locate(f.owner, {n, QStringLiteral("X")}, false).has_value()).first;
    return it->second;
  };
  // A name in a SQL statement is a column of the statement's tables before it
  // is a variable (DELETE FROM emp WHERE empno = empno compares the column
  // with itself). Worked out once, when a name that is a variable is met.
  std::optional<std::vector<bool>> columns;
  auto isColumn = [&](size_t i) {
    if (plsqlExpression) return false;
    if (!columns) {
      auto known = FColumnNames.find(text);
      if (known == FColumnNames.end()) {
        TranslateOptions shapes;
        shapes.tableShape = FOwner.host().tableShape;
        const std::optional<StatementOutline> outline = OutlineFromTree(text);
        known = FColumnNames.emplace(text, ColumnNamesInScope(t, shapes, outline ? &*outline : nullptr)).first;
      }
      columns = known->second;  // a copy: a nested call may start the memo again
    }
    return bool((*columns)[i]);
  };
  const std::function<bool(size_t)> columnTest = isColumn;
  const std::function<bool(const QString&)> packageTest = isPackage;
  int columnList = -1;  // the depth of INSERT INTO t ( ... ) while inside it
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    if (k.kind == SqlToken::LParen) {
      ++depth;
      const bool afterTable = !plsqlExpression && i >= 2 && (t[i - 1].kind == SqlToken::Ident || t[i - 1].kind == SqlToken::QuotedIdent) &&
                              (t[i - 2].isWord("INTO") || (i >= 4 && t[i - 2].kind == SqlToken::Dot && t[i - 4].isWord("INTO")));
      if (afterTable && columnList < 0) columnList = depth;
    } else if (k.kind == SqlToken::RParen) {
      if (depth == columnList) columnList = -1;
      --depth;
    }
    if (k.kind != SqlToken::Ident && k.kind != SqlToken::QuotedIdent) continue;
    if (i > 0 && (t[i - 1].kind == SqlToken::Dot || t[i - 1].isOp("%"))) continue;
    const bool call = i + 1 < t.size() && t[i + 1].kind == SqlToken::LParen;
    // TABLE(c), TABLE(f(...)), TABLE(t(...)): the collection a variable, function or constructor gives, as rows.
    if (call && k.isWord("TABLE") && columnList < 0)
      if (const std::optional<Piece> piece = tableOfValuePiece(t, i, text, f, binds)) {
        take(i, *piece);
        continue;
      }
    if (columnList >= 0 || namePosition(t, i, plsqlExpression)) continue;
    if (!call && !(i + 1 < t.size() && (t[i + 1].kind == SqlToken::Dot || t[i + 1].isOp("%"))) &&
        (f.find(k.name()) || f.findSubprogram(k.name())) && isColumn(i))
      continue;
    // A stored function given a collection or record runs here, as SQL passes no such value;
    // so does one whose BOOLEAN value is an operand of AND, OR or NOT, as SQL has no truth values.
    if (call && !f.find(k.name()) && !f.findSubprogram(k.name()))
      if (const std::optional<Piece> piece = storedCallPiece(t, i, text, f, binds, plsqlExpression && BooleanOperand(t, i, i + 1))) {
        take(i, *piece);
        continue;
      }
    // A function the unit declares (or its package's) runs here; the SQL knows only stored ones.
    if (auto sub = f.findSubprogram(k.name()); sub && sub->function && !f.find(k.name())) {
      if (const std::optional<Piece> piece = localCallPiece(t, i, text, f, binds, sub)) take(i, *piece);
      continue;
    }
    // Records, collections and their elements: r.f, c(i), c(i).f, c.COUNT, c.EXISTS(i) ...
    if (const std::optional<Piece> piece = compositePiece(t, i, text, f, binds, columnTest, packageTest)) {
      take(i, *piece);
      continue;
    }
    if (call && k.isWord("SQLERRM") && !f.find(k.name()) && !f.findSubprogram(k.name()))
      replace(i, i, QStringLiteral("ORA_SQLERRM"));  // SQLERRM(code): the message of that code
    if (call) continue;
    const QString name = k.name();
    // Cursor attributes: c%FOUND, SQL%ROWCOUNT, SQL%BULK_ROWCOUNT(i), SQL%BULK_EXCEPTIONS ...
    if (i + 2 < t.size() && t[i + 1].isOp("%") && t[i + 2].kind == SqlToken::Ident) {
      if (const std::optional<Piece> piece = attributePiece(t, i, text, f, binds)) take(i, *piece);
      continue;
    }
    Var* v = f.find(name);
    // package.function(..., a collection or record, ...): called here, as SQL passes no such value.
    if (!v && t[i + 1].kind == SqlToken::Dot && t[i + 2].kind == SqlToken::Ident && t[i + 3].kind == SqlToken::LParen && isPackage(name)) {
      if (const std::optional<Piece> piece =
              packageCallPiece(t, i, text, f, binds, plsqlExpression && BooleanOperand(t, i, i + 3), plsqlExpression)) {
        take(i, *piece);
        continue;
      }
    }
    // record.field and package.variable
    if (i + 2 < t.size() && t[i + 1].kind == SqlToken::Dot && (t[i + 2].kind == SqlToken::Ident || t[i + 2].kind == SqlToken::QuotedIdent) &&
        !(i + 3 < t.size() && (t[i + 3].kind == SqlToken::LParen || t[i + 3].kind == SqlToken::Dot))) {
      const QString member = t[i + 2].name();
      // A table or alias of the statement qualifies its column before a record, label or package does.
      if (((v && v->kind == Var::Record) || f.findQualified(name, member) || (!v && isPackage(name))) && isColumn(i)) {
        i += 2;
        continue;
      }
      // procedure.name, block_label.name: the variable, whatever columns are named so.
      if (Var* q = f.findQualified(name, member); q && (q->kind == Var::Value || q->kind == Var::Boolean)) {
        replace(i, i + 2, q->kind == Var::Value ? bind(q->value) : QStringLiteral("(%1 = 1)").arg(bind(q->value)));
        i += 2;
        continue;
      }
      if (!v && name == u"DBMS_UTILITY" && !isPackage(name)) replace(i, i + 2, bind(errorStack(f, member))), i += 2;
      if (!v && isPackage(name)) {
        PackageState& p = package(f.owner, name, 0);
        if (auto it = p.scope.vars.find(member); it != p.scope.vars.end() && it->second.kind == Var::Value) {
          replace(i, i + 2, bind(it->second.value));
          i += 2;
        } else if (auto fn = p.scope.subprograms.find(member); fn != p.scope.subprograms.end() && fn->second->function) {
          replace(i, i + 2, packageFunctionValue(p, *overload(fn->second, p.scope.overloads[member], {}, nullptr, f, 1), f, binds));
          i += 2;
        }
      }
      continue;
    }
    if (i + 1 < t.size() && t[i + 1].kind == SqlToken::Dot) continue;
    if (v && v->kind == Var::Value) {
      // A CHAR variable goes in as a CHAR value, so the statement compares it
      // blank-padded only with other CHAR values, as the server does.
      // (A parameter's CHAR takes the length of the value passed.)
      const int length = v->fixedChar ? qMax(v->maxLength, int(v->value.toString().size())) : 0;
      replace(i, i, v->fixedChar && !v->value.isNull() ? QStringLiteral("CAST(%1 AS CHAR(%2))").arg(bind(v->value)).arg(length)
                                                      : bind(v->value));
    } else if (v && v->kind == Var::Boolean) {
      replace(i, i, QStringLiteral("(%1 = 1)").arg(bind(v->value)));
    } else if (!v && name == u"SQLCODE") {
      replace(i, i, bind(f.sqlcode));
    } else if (!v && name == u"SQLERRM") {
      replace(i, i, bind(f.sqlcode ? f.sqlerrm : QStringLiteral("ORA-0000: normal, successful completion")));
    } else if (!v && plsqlExpression && k.kind == SqlToken::Ident && (name == u"TRUE" || name == u"FALSE")) {
      replace(i, i, name == u"TRUE" ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)"));
    }
  }
  return out + text.mid(last);
}

// DBMS_UTILITY.FORMAT_ERROR_STACK: the error being handled, a line of its
// own (NULL outside a handler). The stack's backtrace of lines the engine does
// not keep: it is refused, as is any other member named so.
QVariant OraPlsql::errorStack(const Frame& f, const QString& member) {
  if (member != u"FORMAT_ERROR_STACK")
    throw EOraError(6550, QStringLiteral("PLS-00999: DBMS_UTILITY.%1 is not supported by the embedded engine").arg(member));
  if (!f.sqlcode) return QVariant();
  return (f.sqlcode == 1 ? EOraError::CodeText(6510) + QStringLiteral(": ") + ServerMessageText(6510) : f.sqlerrm) + u'\n';
}

QString OraPlsql::packageFunctionValue(plsql::PackageState& p, const plsql::Subprogram& fn, Frame& f, Binds& binds) {
  Frame callee;
  callee.owner = f.owner;
  callee.binds = f.binds;
  callee.package = &p;
  return ResultValue(binds, invoke(fn, {}, f, callee, 0), fn);
}

std::optional<OraPlsql::Piece> OraPlsql::compositePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                                       const std::function<bool(size_t)>& isColumn,
                                                       const std::function<bool(const QString&)>& isPackage) {
  Var* v = f.find(t[i].name());
  if (v && !v->composite()) return std::nullopt;
  if (!v && t[i + 1].kind == SqlToken::Dot && t[i + 2].kind == SqlToken::Ident && isPackage(t[i].name())) {
    PackageState& p = package(f.owner, t[i].name(), 0);
    if (auto it = p.scope.vars.find(t[i + 2].name()); it != p.scope.vars.end()) v = &it->second;
  }
  if (!v || !v->composite() || t[i + 1].isOp("%")) return std::nullopt;
  // A table or alias of the statement qualifies its column before a record does: the text stays.
  if (v->kind == Var::Record && t[i + 1].kind == SqlToken::Dot && t[i + 3].kind != SqlToken::LParen && isColumn(i))
    return Piece{i + 2, text.mid(t[i].pos, t[i + 2].pos + t[i + 2].len - t[i].pos)};
  const Place p = walk(t, i, text, f, false);
  if (p.computed) return Piece{p.end, p.boolean ? QStringLiteral("(%1 = 1)").arg(bindValue(binds, p.value)) : bindValue(binds, p.value)};
  if (p.var && p.var->kind == Var::Boolean) return Piece{p.end, QStringLiteral("(%1 = 1)").arg(bindValue(binds, p.var->value))};
  if (p.var && p.var->kind == Var::Value) return Piece{p.end, bindValue(binds, p.var->value)};
  if (p.var && p.var->kind == Var::Collection)
    if (std::optional<Piece> piece = madeCollectionPiece(t, i, text, f, binds, p.end)) return piece;
  // c IS [NOT] NULL: whether a table, VARRAY or object is made
  if (p.var && (p.var->kind == Var::Collection || p.var->object) && t[p.end + 1].isWord("IS"))
    return Piece{p.end, bindValue(binds, (p.var->collection != Var::Assoc || p.var->object) && p.var->isNull ? QVariant() : QVariant(1))};
  if (p.var && p.var->kind == Var::Collection)
    if (std::optional<Piece> piece = collectionSqlPiece(t, i, *p.var, p.end, binds)) return piece;
  if (p.var && i >= 2 && t[i - 1].kind == SqlToken::LParen && t[i - 2].isWord("TABLE"))
    throw EOraError(22905, QStringLiteral("cannot access rows from a non-nested table item"));
  throw EOraError(6550, QStringLiteral("PLS-00382: expression is of wrong type"));
}

// name%attribute: a cursor's attribute, or what the last FORALL's passes did.
std::optional<OraPlsql::Piece> OraPlsql::attributePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds) {
  const QString name = t[i].name(), attr = t[i + 2].name();
  if (name == u"SQL" && attr == u"BULK_ROWCOUNT") return bulkRowCountPiece(t, i, text, f, binds);
  if (name == u"SQL" && attr == u"BULK_EXCEPTIONS") return bulkExceptionsPiece(t, i, text, f, binds);
  const std::optional<QVariant> v = cursorAttribute(name, attr, f, FSqlRan, FSqlRows);
  if (!v) return std::nullopt;
  return Piece{i + 2, attr == u"ROWCOUNT" ? bindValue(binds, *v) : QStringLiteral("(%1 = 1)").arg(bindValue(binds, *v))};
}

// f[(...)]: a function the unit or its package declares, called here.
std::optional<OraPlsql::Piece> OraPlsql::localCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                                        const std::shared_ptr<const Subprogram>& sub) {
  size_t close = i;
  const bool call = i + 1 < t.size() && t[i + 1].kind == SqlToken::LParen;
  const std::optional<std::vector<Expr>> args = call ? callArguments(text, t, i + 1, close) : std::vector<Expr>();
  if (!args) return std::nullopt;
  const SubprogramList* list = f.overloadsOf(t[i].name());
  const std::shared_ptr<const Subprogram> chosen = list ? overload(sub, *list, *args, nullptr, f, 1) : sub;
  Frame callee = calleeFrame(f, t[i].name(), chosen);
  const QVariant value = invoke(*chosen, *args, f, callee, 0);
  return Piece{close, ResultValue(binds, value, *chosen)};
}

// SQL%BULK_ROWCOUNT(i): the rows of the last FORALL's pass for index i.
std::optional<OraPlsql::Piece> OraPlsql::bulkRowCountPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds) {
  if (t[i + 3].kind != SqlToken::LParen) return std::nullopt;
  size_t close = i + 3;
  const std::optional<std::vector<Expr>> index = callArguments(text, t, i + 3, close);
  if (!index || index->size() != 1) return std::nullopt;
  const QVariant n = evaluate((*index)[0], f);
  auto it = n.isNull() ? FBulkRows.end() : FBulkRows.find(qRound64(n.toDouble()));
  if (it == FBulkRows.end()) throw EOraError(1403, QStringLiteral("no data found"));
  return Piece{close, bindValue(binds, it->second)};
}

namespace {
// Whether an argument is a collection or record variable, a value SQL cannot pass.
bool passesComposite(const std::vector<Expr>& args, Frame& f) {
  for (const Expr& a : args) {
    const SqlTokens at = SignificantTokens(a.text);
    if (!at.empty() && at[0].kind == SqlToken::Ident)
      if (Var* av = f.find(at[0].name()); av && av->composite()) return true;
  }
  return false;
}
}  // namespace

// function(..., a collection or record, ...): a stored function called here, as SQL passes no such value.
// booleanOperand: the call is an operand of AND, OR or NOT; a BOOLEAN function's is called here.
std::optional<OraPlsql::Piece> OraPlsql::storedCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                                         bool booleanOperand) {
  size_t close = i + 1;
  const std::optional<std::vector<Expr>> args = callArguments(text, t, i + 1, close);
  if (!args) return std::nullopt;
  const bool composite = passesComposite(*args, f);
  if (!composite && !booleanOperand) return std::nullopt;
  const std::optional<Located> where = locate(f.owner, {t[i].name()}, true);
  if (!where || where->type != u"FUNCTION" || !mayExecute(where->owner, where->name)) return std::nullopt;
  const std::shared_ptr<const Unit> unit = loadUnit(where->owner, where->name, where->type, 0);
  if (!unit || !unit->subprogram || (!composite && !IsBooleanType(unit->subprogram->returnType))) return std::nullopt;
  Frame callee;
  callee.owner = where->owner;
  callee.binds = f.binds;
  callee.keep.push_back(unit);
  const QVariant value = invoke(*unit->subprogram, *args, f, callee, 0, nullptr, unit->invokerRights);
  return Piece{close, ResultValue(binds, value, *unit->subprogram)};
}

// package.function(..., a collection or record, ...): called here, as SQL passes no such value (or a BOOLEAN
// function's value that is an operand of AND, OR or NOT, as above).
std::optional<OraPlsql::Piece> OraPlsql::packageCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                                          bool booleanOperand, bool plsqlExpression) {
  size_t close = i + 3;
  const std::optional<std::vector<Expr>> args = callArguments(text, t, i + 3, close);
  if (!args) return std::nullopt;
  const bool composite = passesComposite(*args, f);
  if (!composite && !booleanOperand && !plsqlExpression) return std::nullopt;
  PackageState& p = package(f.owner, t[i].name(), 0);
  auto found = p.scope.subprograms.find(t[i + 2].name());
  if (found == p.scope.subprograms.end() || !found->second->function) return std::nullopt;
  // An overloaded function of a PL/SQL expression is chosen by the types its
  // arguments are declared with, which SQL's values no longer show.
  const SubprogramList& list = p.scope.overloads[t[i + 2].name()];
  const bool overloaded = plsqlExpression && std::count_if(list.begin(), list.end(), [](const auto& x) { return x->function; }) > 1;
  const auto boolean = [&](const auto& x) { return booleanOperand && IsBooleanType(x->returnType); };
  if (!composite && !overloaded && std::none_of(list.begin(), list.end(), boolean)) return std::nullopt;
  const std::shared_ptr<const Subprogram> fn = overload(found->second, list, *args, nullptr, f, 1);
  if (!composite && !overloaded && !boolean(fn)) return std::nullopt;
  Frame callee;
  callee.owner = f.owner;
  callee.binds = f.binds;
  callee.package = &p;
  const QVariant value = invoke(*fn, *args, f, callee, 0, nullptr, p.heading->invokerRights);
  return Piece{close, ResultValue(binds, value, *fn)};
}

namespace {
// Whether an expression as written for SQL is a condition, whose value is a
// truth value: a comparison or a condition's word outside parentheses and CASE,
// or a condition in parentheses.
bool IsCondition(const SqlTokens& t) {
  size_t a = 0, b = t.size();
  while (b - a >= 2 && t[a].kind == SqlToken::LParen && ClosingParen(t, a) == b - 1) ++a, --b;
  return AnyAtTopLevel(t, a, b, [&](size_t k) {
    const SqlToken& x = t[k];
    for (const char* op : {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="})
      if (x.isOp(op)) return true;
    for (const char* w : {"AND", "OR", "NOT", "IS", "IN", "LIKE", "LIKEC", "LIKE2", "LIKE4", "BETWEEN", "EXISTS", "MEMBER", "SUBMULTISET"})
      if (x.isWord(w)) return true;
    return x.isWord("REGEXP_LIKE") && k + 1 < t.size() && t[k + 1].kind == SqlToken::LParen;
  });
}
}  // namespace

std::unique_ptr<OraCursor> OraPlsql::runSql(const QString& sql, Frame& f) {
  Binds binds = *f.binds;
  const QString text = substitute(sql, f, binds, false);
  return FOwner.RunNested(text, binds);
}

QVariant OraPlsql::evaluate(const Expr& e, Frame& f) {
  const SqlTokens t = SignificantTokens(e.text);
  // The common simple forms need no statement.
  if (t.size() == 1) {
    const SqlToken& k = t[0];
    if (k.isWord("NULL")) return QVariant();
    if (k.kind == SqlToken::Ident && !k.isWord("SQLCODE") && !k.isWord("SQLERRM"))
      if (Var* v = f.find(k.name()); v && (v->kind == Var::Value || v->kind == Var::Boolean)) return v->value;
    if (k.kind == SqlToken::String && k.text.startsWith(u'\'')) {
      const QString s = k.text.mid(1, k.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
      return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (k.kind == SqlToken::Number) {
      bool ok = false;
      const qlonglong n = k.text.toLongLong(&ok);
      if (ok) return n;
    }
  }
  // A field, an element or a collection's COUNT, FIRST ... alone needs no statement either.
  if (t.size() > 2 && t[0].kind == SqlToken::Ident)
    if (Var* v = f.find(t[0].name()); v && v->composite()) {
      const Place p = walk(t, 0, e.text, f, false);
      if (p.end + 1 == t.size() && p.computed && !p.boolean) return p.value;
      if (p.end + 1 == t.size() && p.var && p.var->kind == Var::Value) return p.var->value;
    }
  // AND and OR short-circuit: when an operand they may skip could run something
  // or fail, the operands are asked one by one, before any is written for SQL
  // (writing one may run a function of the unit). Otherwise SQL's AND, OR and
  // NOT give the same three values in one statement.
  if (skippedMayAct(t, f))
    if (std::optional<QVariant> combined = combinedTruth(e, t, f, false)) return *combined;
  return sqlValue(e.text, f);
}

QVariant OraPlsql::sqlValue(const QString& text, Frame& f) {
  Binds binds = *f.binds;
  const QString written = substitute(multisetConditions(text, f, binds), f, binds, true);
  // SQL has no truth values: a condition's is read as 1, 0 or NULL (unknown), as
  // the runtime keeps a BOOLEAN. The condition is asked twice when it is not TRUE,
  // so what must run once in it runs first (a condition of an IF needs no NULL:
  // see condition).
  const SqlTokens w = SignificantTokens(written);
  if (!IsCondition(w)) return valueOf(QStringLiteral("SELECT ") + written + QStringLiteral(" FROM SYS.DUAL"), binds);
  const QString once = runningOnce(written, w, f, binds);
  return valueOf(QStringLiteral("SELECT CASE WHEN ") + once + QStringLiteral(" THEN 1 WHEN NOT (") + once +
                     QStringLiteral(") THEN 0 END FROM SYS.DUAL"),
                 binds);
}

// The value of the engine's own one-row query of a PL/SQL expression.
QVariant OraPlsql::valueOf(const QString& sql, Binds& binds) {
  std::unique_ptr<OraCursor> c;
  {
    int* values = FOwner.host().plsqlValues;
    struct Counted {
      int* n;
      ~Counted() {
        if (n) --*n;
      }
    } counted{values};
    if (values) ++*values;
    try {
      OraExecOptions options;
      options.plsqlExpression = true;
      c = FOwner.RunNested(sql, binds, options);
    } catch (const EOraError& e) {
      // A conversion in a PL/SQL expression is the language's VALUE_ERROR, not the SQL error.
      if (e.ErrorCode() != oraInvalidNumber) throw;
      throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: character to number conversion error"), e.ErrorOffset());
    }
  }
  std::vector<std::vector<QVariant>> rows;
  c->Fetch(1, rows);
  return rows.empty() || rows[0].empty() ? QVariant() : rows[0][0];
}

// A condition's text with what must not run twice put in as its value: a
// sequence's NEXTVAL, a call of a stored function or of a package's, and the
// random values (DBMS_RANDOM, SYS_GUID).
QString OraPlsql::runningOnce(const QString& text, const SqlTokens& t, Frame& f, Binds& binds) {
  QString out;
  int last = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != SqlToken::Ident || (i > 0 && t[i - 1].kind == SqlToken::Dot)) continue;
    QStringList parts{t[i].name()};
    size_t k = i;
    while (t[k + 1].kind == SqlToken::Dot && (t[k + 2].kind == SqlToken::Ident || t[k + 2].kind == SqlToken::QuotedIdent))
      parts << t[k + 2].name(), k += 2;
    size_t end = k;
    bool once = parts.size() >= 2 && parts.last() == u"NEXTVAL";
    if (!once && t[k + 1].kind == SqlToken::LParen) {
      end = ClosingParen(t, k + 1);
      if (end >= t.size()) continue;
      once = parts[0] == u"DBMS_RANDOM" || parts[0] == u"SYS_GUID";
      if (!once && parts.size() <= 3)
        if (const std::optional<Located> where = locate(f.owner, parts, true))
          once = where->type == u"FUNCTION" || where->type == u"PACKAGE";
    }
    if (!once) {
      i = k;
      continue;
    }
    const int from = t[i].pos, to = t[end].pos + t[end].len;
    const QVariant value = valueOf(QStringLiteral("SELECT ") + text.mid(from, to - from) + QStringLiteral(" FROM SYS.DUAL"), binds);
    out += text.mid(last, from - last) + bindValue(binds, value);
    last = to;
    i = end;
  }
  return out + text.mid(last);
}

bool OraPlsql::condition(const Expr& e, Frame& f) {
  const SqlTokens t = SignificantTokens(e.text);
  if (t.size() == 1 && t[0].kind == SqlToken::Ident)
    if (Var* v = f.find(t[0].name()); v && v->kind == Var::Boolean) return !v->value.isNull() && v->value.toInt() == 1;
  // As in evaluate, with one statement reading it all when nothing AND or OR may skip could act.
  if (skippedMayAct(t, f))
    if (std::optional<QVariant> combined = combinedTruth(e, t, f, true)) return !combined->isNull() && combined->toInt() == 1;
  // Nothing short-circuit skips can act now: SQL reads it whole, with no second look at its text.
  return sqlValue(QStringLiteral("CASE WHEN ") + e.text + QStringLiteral(" THEN 1 ELSE 0 END"), f).toInt() == 1;
}

// ---------------------------------------------------------------- assignment

// v := v || tail grows the text where it is, evaluating only the tail: a text
// built up in a loop would otherwise be copied whole at every turn. Only a
// tail of concatenations qualifies (|| binds no tighter than + and -), and
// only a text variable of its own length.
bool OraPlsql::appendInPlace(Var& v, const QString& name, const Expr& e, Frame& f, int pos) {
  if (v.kind != Var::Value || v.numeric || v.fixedChar || v.constant || !(v.value.isNull() || v.value.typeId() == QMetaType::QString))
    return false;
  const SqlTokens t = SignificantTokens(e.text);
  if (t.size() < 3 || t[0].kind != SqlToken::Ident || t[0].name() != name.trimmed().toUpper() || !t[1].isOp("||")) return false;
  int depth = 0;
  for (size_t k = 2; k < t.size(); ++k) {
    if (t[k].kind == SqlToken::LParen) ++depth;
    else if (t[k].kind == SqlToken::RParen) --depth;
    else if (depth == 0 && (t[k].kind == SqlToken::Op || t[k].kind == SqlToken::Semicolon) && !t[k].isOp("||")) return false;
  }
  const QVariant tail = evaluate(Expr{QStringLiteral("'' || (") + e.text.mid(t[2].pos) + u')', e.at, {}}, f);
  if (tail.isNull()) return true;  // appending NULL changes nothing
  const QString more = tail.toString();
  QString text = v.value.toString();
  if (v.maxLength > 0 && text.size() + more.size() > v.maxLength)
    throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error: character string buffer too small"));
  v.value = QVariant();  // the text's only holder now: it grows in place
  text += more;
  assign(name, QVariant(std::move(text)), f, pos);
  return true;
}

void OraPlsql::assign(const QString& target, const QVariant& value, Frame& f, int pos) {
  const SqlTokens t = SignificantTokens(target);
  if (t.empty()) throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \":=\""), pos);
  if (t[0].kind == SqlToken::Bind) {
    if (t.size() != 1) throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(target), pos);
    const QString n = t[0].text.mid(1).toUpper();
    auto it = std::find_if(f.binds->begin(), f.binds->end(), [&](const OraBind& b) { return b.name == n; });
    if (it == f.binds->end()) throw EOraError(1008, QStringLiteral("not all variables bound"), pos);
    it->value = value;
    return;
  }
  const QString name = t[0].name();
  Var* v = f.find(name);
  if (t.size() > 1) {
    // r.f, c(i), c(i).f, package.v, label.v
    const Place p = walk(t, 0, target, f, true);
    if (p.var && p.end + 1 != t.size())
      throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(target.trimmed()), pos);
    v = p.var;
    if (!v && !f.find(name) && !locate(f.owner, {name, QStringLiteral("X")}, false))
      throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), pos);
    if (!v) throw EOraError(6550, QStringLiteral("PLS-00302: component '%1' must be declared").arg(t.back().name()), pos);
  }
  if (!v) throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), pos);
  if (v->constant)
    throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(name), pos);
  if (v->composite()) throw EOraError(6550, QStringLiteral("PLS-00382: expression is of wrong type"), pos);
  if (v->kind != Var::Value && v->kind != Var::Boolean)
    throw EOraError(6550, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(name), pos);
  if (v->notNull && value.isNull())
    throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"), pos);
  v->value = v->kind == Var::Boolean ? value : FitValue(*v, value);
}

void OraPlsql::assignRow(const std::vector<Expr>& targets, const std::vector<OraColumn>& columns, const std::vector<QVariant>& row,
                         Frame& f, int pos) {
  // One record takes the whole row by column names.
  if (targets.size() == 1) {
    const SqlTokens t = SignificantTokens(targets[0].text);
    if (!t.empty() && t[0].kind != SqlToken::Bind) {
      const Place p = walk(t, 0, targets[0].text, f, true);
      if (p.var && p.end + 1 == t.size() && p.var->kind == Var::Record) {
        fillRecord(*p.var, columns, row);
        return;
      }
    }
  }
  if (targets.size() != row.size())
    throw EOraError(6550, targets.size() < row.size() ? QStringLiteral("PLS-00394: wrong number of values in the INTO list of a FETCH statement")
                                                      : QStringLiteral("ORA-00947: not enough values"),
                    pos);
  for (size_t k = 0; k < targets.size(); ++k) assign(targets[k].text, row[k], f, pos);
}

void OraPlsql::selectInto(const QString& sql, const std::vector<Expr>& targets, Frame& f, int pos, std::vector<OraBind>* extra, bool bulk) {
  std::unique_ptr<OraCursor> c;
  if (!extra && !bulk && selectCastInto(sql, targets, f)) return;
  if (extra) {
    c = FOwner.RunNested(sql, *extra);
  } else {
    c = runSql(sql, f);
  }
  std::vector<std::vector<QVariant>> rows;
  if (bulk) {
    // BULK COLLECT: every row, none is no error.
    while (c->Fetch(500, rows)) {
    }
    FSqlRan = true;
    FSqlRows = qint64(rows.size());
    bulkInto(targets, c->Columns(), rows, f);
    return;
  }
  c->Fetch(2, rows);
  FSqlRan = true;
  FSqlRows = qint64(std::min<size_t>(rows.size(), 1));
  if (rows.empty()) throw EOraError(1403, QStringLiteral("no data found"), pos);
  if (rows.size() > 1) throw EOraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"), pos);
  assignRow(targets, c->Columns(), rows[0], f, pos);
}

// ---------------------------------------------------------------- declarations

void OraPlsql::declare(const Decl& d, Frame& f) {
  Scope& scope = f.scopes.back();
  switch (d.kind) {
    case Decl::Ignored: return;
    case Decl::Unsupported: unsupported(d.what, d.at);
    case Decl::Subprogram:
      // A body replaces its forward declaration.
      if (d.subprogram->block || !scope.subprograms.count(d.name)) scope.subprograms[d.name] = d.subprogram;
      AddOverload(scope.overloads[d.name], d.subprogram);
      return;
    case Decl::Exception: {
      Var v;
      v.kind = Var::Exception;
      v.identity = QStringLiteral("%1@%2").arg(d.name).arg(quintptr(&d));
      scope.vars[d.name] = v;
      return;
    }
    case Decl::ExceptionInit: {
      Var* v = f.find(d.name);
      if (!v || v->kind != Var::Exception) undeclared(d.name, d.at);
      v->code = -evaluate(d.value, f).toInt();
      return;
    }
    case Decl::Cursor: {
      Var v;
      v.kind = Var::Cursor;
      v.cursor = &d;
      scope.vars[d.name] = v;
      return;
    }
    case Decl::Type: scope.types[d.name] = d.typeDef; return;
    case Decl::Variable:
    case Decl::Constant: {
      Var v = makeVar(d.type, f, d.at);
      v.constant = d.kind == Decl::Constant;
      v.notNull = v.notNull || d.notNull;
      if (!d.value.empty()) initialize(v, d.value, f);
      if ((v.notNull || v.constant) && d.value.empty() && !v.composite())
        plsError(d.at, QStringLiteral("PLS-00218: a variable declared NOT NULL must have an initialization assignment"));
      scope.vars[d.name] = std::move(v);
      return;
    }
  }
}

// ---------------------------------------------------------------- blocks and statements

void OraPlsql::runBlock(const Block& block, Frame& f, const QString& label) {
  f.scopes.emplace_back();
  f.scopes.back().label = block.label.isEmpty() ? label : block.label;
  struct Pop {
    Frame& f;
    size_t depth;
    ~Pop() {
      while (f.scopes.size() > depth) f.scopes.pop_back();
    }
  } pop{f, f.scopes.size() - 1};
  // An error of the declarations goes out of the block: its handlers see only its statements' errors.
  for (const Decl& d : block.decls) declare(d, f);
  try {
    runStmts(*block.body, f);
  } catch (const EOraError& e) {
    if (block.handlers.empty() || e.ErrorCode() == 1013) throw;  // a cancel is no PL/SQL exception
    const QString raised = e.ErrorCode() == 6510 ? FRaised : QString();
    for (const Handler& h : block.handlers) {
      bool match = false;
      for (const QString& name : h.names) {
        if (name == u"OTHERS") match = true;
        else if (Var* v = lookup(f, name); v && v->kind == Var::Exception)
          match = v->code ? e.ErrorCode() == v->code : (e.ErrorCode() == 6510 && raised == v->identity);
        else if (const int code = PredefinedException(name)) match = e.ErrorCode() == code;
        if (match) break;
      }
      if (!match) continue;
      const int savedCode = f.sqlcode;
      const QString savedText = f.sqlerrm;
      const bool user = e.ErrorCode() == 6510 && !raised.isEmpty();
      f.sqlcode = user ? 1 : (e.ErrorCode() == 1403 ? 100 : -e.ErrorCode());
      f.sqlerrm = user ? QStringLiteral("User-Defined Exception") : errorText(e);
      FRaised.clear();
      struct Restore {
        Frame& f;
        int code;
        QString text;
        ~Restore() { f.sqlcode = code, f.sqlerrm = text; }
      } restore{f, savedCode, savedText};
      try {
        runStmts(*h.body, f);
      } catch (const EOraError& again) {
        if (again.ErrorCode() == -1) {  // RAISE; passes the handled error on
          FRaised = raised;
          throw e;
        }
        throw;
      }
      return;
    }
    throw;
  }
}

void OraPlsql::runStmts(const Stmts& stmts, Frame& f) {
  for (const Stmt& s : stmts) runStmt(s, f);
}

void OraPlsql::runStmt(const Stmt& s, Frame& f) {
  const int pos = 0;
  switch (s.kind) {
    case Stmt::Null: return;
    case Stmt::Unsupported:
      if (s.what.startsWith(QLatin1String("PLS-"))) plsError(s.at, s.what);
      unsupported(s.what, s.at);
    case Stmt::Nested: runBlock(*s.block, f, s.label); return;
    case Stmt::Assign: {
      const SqlTokens t = SignificantTokens(s.name);
      Var* v = t.size() == 1 && t[0].kind != SqlToken::Bind ? f.find(t[0].name()) : nullptr;
      // r.f, c(i), c(i).f: the target's kind (an element is made only once its value is known).
      if (t.size() > 1 && t[0].kind == SqlToken::Ident)
        if (const Place p = walk(t, 0, s.name, f, false, true); p.var && p.end + 1 == t.size()) v = p.var;
      if (v && v->composite()) {
        // A whole record, collection or cursor variable.
        if (v->constant) plsError(s.at, QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(s.name.trimmed()));
        if (t.size() == 1) {
          assignComposite(*v, s.expr, f);
          return;
        }
        Var value = *v;
        assignComposite(value, s.expr, f);
        const Place at = walk(t, 0, s.name, f, true);
        if (!at.var || at.end + 1 != t.size()) plsError(s.at, QStringLiteral("PLS-00382: expression is of wrong type"));
        copyComposite(*at.var, value);
      } else if (v && v->kind == Var::Boolean) {
        // The condition's value, NULL included, worked out once.
        const QVariant value = SignificantTokens(s.expr.text).empty() ? QVariant() : evaluate(s.expr, f);
        assign(s.name, value, f, pos);
      } else if (!(v && appendInPlace(*v, s.name, s.expr, f, pos))) {
        assign(s.name, evaluate(s.expr, f), f, pos);
      }
      return;
    }
    case Stmt::Call: call(s, f); return;
    case Stmt::Sql: runSqlStmt(s, f); return;
    case Stmt::SelectInto: selectInto(s.sql, s.targets, f, pos, nullptr, s.bulk); return;
    case Stmt::If:
      for (const Arm& arm : s.arms)
        if (condition(arm.condition, f)) {
          runStmts(*arm.body, f);
          return;
        }
      if (s.body) runStmts(*s.body, f);
      return;
    case Stmt::Case: {
      const bool searched = s.expr.empty();
      QVariant selector;
      if (!searched) selector = evaluate(s.expr, f);
      for (const Arm& arm : s.arms) {
        bool hit;
        if (searched) {
          hit = condition(arm.condition, f);
        } else {
          Frame& frame = f;
          const QVariant v = evaluate(arm.condition, frame);
          hit = !selector.isNull() && !v.isNull() && (selector == v || selector.toString() == v.toString());
        }
        if (hit) {
          runStmts(*arm.body, f);
          return;
        }
      }
      if (!s.body) throw EOraError(6592, QStringLiteral("CASE not found while executing CASE statement"), pos);
      runStmts(*s.body, f);
      return;
    }
    case Stmt::Loop:
    case Stmt::While:
    case Stmt::ForRange:
    case Stmt::ForQuery:
    case Stmt::ForCursor: loop(s, f); return;
    case Stmt::Exit:
      if (s.expr.empty() || condition(s.expr, f)) throw ExitSignal{s.name};
      return;
    case Stmt::Continue:
      if (s.expr.empty() || condition(s.expr, f)) throw ContinueSignal{s.name};
      return;
    case Stmt::Return:
      if (!s.expr.empty())
        if (std::shared_ptr<Var> c = compositeValue(s.expr, f)) throw ReturnSignal{QVariant(), std::move(c)};
      throw ReturnSignal{s.expr.empty() ? QVariant() : evaluate(s.expr, f), nullptr};
    case Stmt::Raise:
      if (s.name.isEmpty()) {
        if (!f.sqlcode) plsError(s.at, QStringLiteral("PLS-00367: a RAISE statement with no exception name must be inside an exception handler"));
        throw EOraError(-1, QStringLiteral("re-raise"));
      }
      raise(s.name, f, pos);
    case Stmt::Open: {
      Var* v = lookup(f, s.name);
      if (v && v->kind == Var::CursorRef) plsError(s.at, QStringLiteral("PLS-00382: expression is of wrong type"));
      if (!v || v->kind != Var::Cursor) undeclared(s.name, s.at);
      if (v->state.open) throw EOraError(6511, QStringLiteral("PL/SQL: cursor already open"), pos);
      openCursor(*v, s.args, f, pos);
      return;
    }
    case Stmt::Fetch: fetch(s, f); return;
    case Stmt::OpenFor: openFor(s, f); return;
    case Stmt::Forall: forall(s, f); return;
    case Stmt::PipeRow: pipeRow(s, f); return;
    case Stmt::Close: {
      Var* v = lookup(f, s.name);
      if (!v || (v->kind != Var::Cursor && v->kind != Var::CursorRef)) undeclared(s.name, s.at);
      CursorState* st = v->kind == Var::Cursor ? &v->state : v->ref.get();
      if (!st || !st->open) throw EOraError(1001, QStringLiteral("invalid cursor"), pos);
      *st = CursorState();
      return;
    }
    case Stmt::ExecImmediate: execImmediate(s, f); return;
  }
}

// WHERE CURRENT OF c: the row c last fetched, by its identity (a bind of
// binds). A cursor without FOR UPDATE is PLS-00404; a cursor variable's or
// one not on a row is refused.
QString OraPlsql::currentOf(const QString& sql, Frame& f, Binds& binds, const Where& at) {
  const SqlTokens t = SignificantTokens(sql);
  for (size_t k = 0; k + 2 < t.size(); ++k) {
    if (!t[k].isWord("CURRENT") || !t[k + 1].isWord("OF")) continue;
    const QString name = t[k + 2].name();
    Var* c = lookup(f, name);
    if (!c || c->kind != Var::Cursor) unsupported(QStringLiteral("WHERE CURRENT OF"), at);
    const QString query = c->cursor->query;
    const SqlTokens q = SignificantTokens(query);
    if (!AnyAtTopLevel(q, 0, q.size(), [&](size_t i) { return q[i].isWord("FOR") && q[i + 1].isWord("UPDATE"); }))
      plsError(at, QStringLiteral("PLS-00404: cursor '%1' must be declared with FOR UPDATE to use with CURRENT OF").arg(name));
    if (!c->state.open) throw EOraError(1001, QStringLiteral("invalid cursor"));
    if (c->state.next == 0 || c->state.next > c->state.rowIds.size()) unsupported(QStringLiteral("WHERE CURRENT OF before a row is fetched"), at);
    const QString row = bindValue(binds, c->state.rowIds[c->state.next - 1]);
    return sql.left(t[k].pos) + QStringLiteral("ROWID = ") + row + sql.mid(t[k + 2].pos + t[k + 2].len);
  }
  return sql;
}

void OraPlsql::runSqlStmt(const Stmt& s, Frame& f) {
  const int pos = 0;
  // RETURNING ... INTO variables: the engine returns into bind variables, copied to the variables after.
  QString sql = recordRows(s.sql, f);
  QStringList targets;
  const SqlTokens t = SignificantTokens(sql);
  int depth = 0;
  bool returning = false;
  for (const SqlToken& k : t) {
    if (k.kind == SqlToken::LParen) ++depth;
    else if (k.kind == SqlToken::RParen) --depth;
    else if (depth == 0 && (k.isWord("RETURNING") || k.isWord("RETURN"))) returning = true;
    else if (depth == 0 && returning && k.isWord("INTO")) {
      for (const QString& target : sql.mid(k.pos + k.len).split(u',')) targets << target.trimmed();
      QStringList names;
      for (int n = 0; n < targets.size(); ++n) names << QStringLiteral(":PLSQL$R%1").arg(n);
      sql = sql.left(k.pos) + QStringLiteral("INTO ") + names.join(QStringLiteral(", "));
      break;
    }
  }
  Binds binds = *f.binds;
  sql = currentOf(sql, f, binds, s.at);
  const QString text = substitute(sql, f, binds, false);
  const size_t first = binds.size();
  for (int n = 0; n < targets.size(); ++n) binds.push_back({QStringLiteral("PLSQL$R%1").arg(n), QVariant(), ptOutput});
  auto c = FOwner.RunNested(text, binds);
  FSqlRan = true;
  FSqlRows = c ? c->RowsProcessed() : 0;
  for (int n = 0; n < targets.size(); ++n) assign(targets[n], binds[first + size_t(n)].value, f, pos);
}

void OraPlsql::execImmediate(const Stmt& s, Frame& f) {
  const int pos = 0;
  // The statement may create, alter or drop tables: names are resolved afresh before and after it.
  FColumnNames.clear();
  struct Afresh {
    std::map<QString, std::vector<bool>>& memo;
    ~Afresh() { memo.clear(); }
  } afresh{FColumnNames};
  const QVariant text = evaluate(s.expr, f);
  if (text.isNull()) throw EOraError(6535, QStringLiteral("statement string in EXECUTE IMMEDIATE is NULL or 0 length"), pos);
  QString sql = text.toString().trimmed();
  // A block's or a unit's text ends with its body's own semicolon; another statement's is dropped.
  if (!IsBlock(sql) && !IsUnitText(sql))
    while (sql.endsWith(u';')) sql.chop(1);
  // USING values bind the statement's placeholders in order: a block's by
  // name (each name once), a SQL statement's each where it stands, so a name
  // written twice takes two values.
  Binds binds;
  if (!IsBlock(sql) && !IsUnitText(sql)) sql = PlaceholdersApart(sql);
  const std::vector<QString> names = BindNames(sql);
  if (names.size() != s.args.size() && !(s.args.empty() && names.empty()))
    throw EOraError(1008, QStringLiteral("not all variables bound"), pos);
  for (size_t k = 0; k < names.size(); ++k)
    binds.push_back({names[k], evaluate(s.args[k], f), s.args[k].name == u"OUT" ? ptInputOutput : ptInput});
  if (!s.targets.empty()) {
    selectInto(sql, s.targets, f, pos, &binds);
    return;
  }
  std::unique_ptr<OraCursor> c;
  try {
    c = FOwner.RunNested(sql, binds);
  } catch (const EOraError&) {
    // A unit stored with compilation errors is there all the same.
    followCatalogue(sql, false);
    throw;
  }
  followCatalogue(sql, true);
  FSqlRan = true;
  FSqlRows = c && !c->IsQuery() ? c->RowsProcessed() : 0;
  for (size_t k = 0; k < names.size(); ++k)
    if (s.args[k].name == u"OUT") assign(s.args[k].text, binds[k].value, f, pos);
}

void OraPlsql::followCatalogue(const QString& sql, bool ran) {
  const auto& follow = FOwner.host().followCatalogue;
  if (!follow) return;
  const WordText w(sql);
  static constexpr const char* kDefining[] = {"CREATE", "ALTER", "DROP", "RENAME", "FLASHBACK", "PURGE"};
  if (std::none_of(std::begin(kDefining), std::end(kDefining), [&](const char* k) { return w.IsWord(0, k); })) return;
  if (ran) return follow();
  try {
    follow();
  } catch (const EOraError&) {
    // The statement's own error is the one reported; the next statement at top level sets the triggers up again.
  }
}

[[noreturn]] void OraPlsql::raise(const QString& name, Frame& f, int pos) {
  if (Var* v = lookup(f, name); v && v->kind == Var::Exception) {
    if (v->code) throw EOraError(v->code, v->code >= 20000 && v->code <= 20999 ? QString() : ServerMessageText(v->code), pos);
    FRaised = v->identity;
    throw EOraError(6510, QStringLiteral("PL/SQL: unhandled user-defined exception"), pos);
  }
  if (const int code = PredefinedException(name)) throw EOraError(code, ServerMessageText(code), pos);
  throw EOraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name), pos);
}

void OraPlsql::openCursor(Var& cursor, const std::vector<Expr>& args, Frame& f, int pos) {
  const Decl& d = *cursor.cursor;
  if (args.size() > d.params.size())
    throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(d.name), pos);
  // The parameters are names of the query only.
  Scope params;
  for (size_t k = 0; k < d.params.size(); ++k) {
    Var v;
    if (k < args.size()) v.value = evaluate(args[k], f);
    else if (!d.params[k].defaultValue.empty()) v.value = evaluate(d.params[k].defaultValue, f);
    else throw EOraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(d.name), pos);
    params.vars[d.params[k].name] = v;
  }
  f.scopes.push_back(std::move(params));
  // A FOR UPDATE cursor keeps its rows' identities: WHERE CURRENT OF names its row by them.
  const SqlTokens words = SignificantTokens(d.query);
  OraExecOptions options;
  options.wantRowId = AnyAtTopLevel(words, 0, words.size(), [&](size_t k) { return words[k].isWord("FOR") && words[k + 1].isWord("UPDATE"); });
  std::unique_ptr<OraCursor> c;
  try {
    Binds binds = *f.binds;
    const QString text = substitute(d.query, f, binds, false);
    c = FOwner.RunNested(text, binds, options);
  } catch (...) {
    f.scopes.pop_back();
    throw;
  }
  f.scopes.pop_back();
  CursorState st;
  st.open = true;
  st.columns = c->Columns();
  while (c->Fetch(500, st.rows)) {
  }
  const auto hidden = std::find_if(st.columns.begin(), st.columns.end(), [](const OraColumn& x) { return x.hidden; });
  if (options.wantRowId && hidden != st.columns.end()) {
    const size_t at = size_t(hidden - st.columns.begin());
    st.columns.erase(hidden);
    for (auto& row : st.rows) st.rowIds.push_back(row[at]), row.erase(row.begin() + ptrdiff_t(at));
  }
  cursor.state = std::move(st);
}

void OraPlsql::loop(const Stmt& s, Frame& f) {
  // A loop runs as long as it is written to; a cancel of the session ends it
  // between two passes (a pass's own SQL is interrupted by the engine).
  const std::atomic<bool>* cancelled = FOwner.host().cancelled;
  auto tick = [&] {
    if (cancelled && cancelled->load(std::memory_order_relaxed))
      throw EOraError(oraUserCancel, QStringLiteral("user requested cancel of current operation"));
  };
  // One pass of the body; false when the loop is left.
  auto body = [&]() -> bool {
    try {
      runStmts(*s.body, f);
    } catch (const ExitSignal& e) {
      if (!e.label.isEmpty() && e.label != s.label) throw;
      return false;
    } catch (const ContinueSignal& c) {
      if (!c.label.isEmpty() && c.label != s.label) throw;
    }
    return true;
  };
  switch (s.kind) {
    case Stmt::Loop:
      while (body()) tick();
      return;
    case Stmt::While:
      while (condition(s.expr, f) && body()) tick();
      return;
    case Stmt::ForRange: {
      const QVariant lo = evaluate(s.expr, f), hi = evaluate(s.expr2, f);
      if (lo.isNull() || hi.isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
      const qint64 a = qRound64(lo.toDouble()), b = qRound64(hi.toDouble());
      OpenScope open(f);
      Var index;
      index.constant = true;
      for (qint64 i = s.reverse ? b : a; s.reverse ? i >= a : i <= b; i += s.reverse ? -1 : 1) {
        index.value = i;
        f.scopes.back().vars[s.name] = index;
        if (!body()) break;
        tick();
      }
      return;
    }
    case Stmt::ForQuery:
    case Stmt::ForCursor: {
      CursorState st;
      Var* declared = nullptr;
      if (s.kind == Stmt::ForQuery) {
        auto c = runSql(s.sql, f);
        st.columns = c->Columns();
        while (c->Fetch(500, st.rows)) {
        }
      } else {
        const QString name = s.expr.text.trimmed().toUpper();
        declared = lookup(f, name);
        if (!declared || declared->kind != Var::Cursor) undeclared(name, s.expr.at);
        if (declared->state.open) throw EOraError(6511, QStringLiteral("PL/SQL: cursor already open"));
        openCursor(*declared, s.args, f, 0);
        st = declared->state;
      }
      f.scopes.emplace_back();
      struct Pop {
        Frame& f;
        Var* cursor;
        ~Pop() {
          f.scopes.pop_back();
          if (cursor) cursor->state = CursorState();
        }
      } pop{f, declared};
      for (size_t r = 0; r < st.rows.size(); ++r) {
        Var record;
        record.kind = Var::Record;
        record.openRecord = true;
        fillRecord(record, st.columns, st.rows[r]);
        f.scopes.back().vars[s.name] = std::move(record);
        if (declared) {
          declared->state.next = r + 1;
          declared->state.count = qint64(r + 1);
          declared->state.fetched = declared->state.found = true;
        }
        if (!body()) break;
        tick();
      }
      return;
    }
    default: return;
  }
}

}  // namespace oradb
