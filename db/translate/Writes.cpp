// Writes into tables: aliases, value counts, column defaults and the checks of
// the values stored (types, sizes, row-id keys).
#include "db/translate/Writes.h"

#include "db/LiteralParameters.h"
#include "db/OraNumber.h"
#include "db/SqlTranslator.h"
#include "db/SqliteUtil.h"
#include "db/ddl/RowIdKey.h"
#include "db/translate/ColumnDefaults.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace oradb::translate {
namespace {

class WritePass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // A table alias written without AS (the engine needs the AS).
  static bool bareAlias(const Toks& v, int k) {
    if (k >= int(v.size()) || !nameTok(v[k])) return false;
    for (const char* w : {"SET", "WHERE", "VALUES", "SELECT", "WITH", "RETURNING", "RETURN", "LOG", "PARTITION", "AS"})
      if (v[k].word(w)) return false;
    return true;
  }

  static OraColumnFit fitOf(const TableShape& shape, const QString& column) {
    QString declared;
    for (const auto& [name, decl] : shape.columns)
      if (name.compare(column, Qt::CaseInsensitive) == 0) declared = decl;
    return OraColumnFit::FromDeclared(declared);
  }

  // expr → ORA_FIT(expr, kind, size, scale, '"OWNER"."TABLE"."COLUMN"') for
  // columns whose type checks or converts what they store.
  static Toks fitted(const Toks& expr, const TableShape& shape, const QString& column, const OTok& o) {
    const OraColumnFit f = fitOf(shape, column);
    if (f.kind == OraColumnFit::None || expr.empty()) return expr;
    Toks r{make(K::Ident, QStringLiteral("ORA_FIT"), o), make(K::LParen, QStringLiteral("("), o)};
    append(r, expr);
    for (const OTok& t : {make(K::Comma, QStringLiteral(","), o), make(K::String, sqlString(f.Code()), o),
                          make(K::Comma, QStringLiteral(","), o), make(K::Number, QString::number(f.size), o),
                          make(K::Comma, QStringLiteral(","), o), make(K::Number, QString::number(f.scale), o),
                          make(K::Comma, QStringLiteral(","), o),
                          make(K::String, sqlString(QuoteName(shape.owner) + u'.' + QuoteName(shape.table) + u'.' + QuoteName(column)), o),
                          make(K::RParen, QStringLiteral(")"), o)})
      r.push_back(t);
    return r;
  }

  // A parameter written into a column of one row inserted, which `checked`
  // checks: CASE WHEN :checked THEN :p ELSE checked END, its column's check
  // kept for the session (Translation::boundChecks), which binds :checked.
  // False, with nothing written, when the value is no parameter of the
  // caller's or its column checks nothing.
  bool boundUnchecked(const Toks& value, const Toks& checked, const TableShape& shape, const QString& column, Toks& out) {
    if (value.size() != 1 || value[0].kind != K::Bind || checked.size() <= 1) return false;
    const QString name = value[0].text.mid(1).toUpper();
    if (name.isEmpty() || IsLiteralParameter(name) || name == KeyBoundParameter() || name == CheckedValuesParameter()) return false;
    const OraColumnFit f = fitOf(shape, column);
    FBoundChecks.push_back({name, f.Code(), f.size, f.scale, !shape.rowIdKey.isEmpty() && column.compare(shape.rowIdKey, Qt::CaseInsensitive) == 0});
    const OTok& o = value[0];
    if (FOptions.valuesChecked) {
      out.push_back(o);
      return true;
    }
    for (const OTok& t : {word("CASE", o), word("WHEN", o), make(K::Bind, u':' + CheckedValuesParameter(), o), word("THEN", o), o, word("ELSE", o)})
      out.push_back(t);
    append(out, checked);
    out.push_back(word("END", o));
    return true;
  }

  // The value written into a row-id key → ORA_KEY(value, '"OWNER"."TABLE"."COLUMN"', mode, bound)
  // (db/ddl/RowIdKey.h): the engine would number a row given NULL there, the
  // server refuses it; the bound (the table's highest key for an insert, the
  // old key for an update) tells when the rows would leave the order they were written in.
  // (mode 0: one row inserted, 1: updated, 2: the rows of a query inserted, each above the one before).
  // For one row inserted the bound is the session's parameter KeyBoundParameter() when
  // it binds one, else the table's highest key read by the statement itself.
  static Toks keyChecked(const Toks& expr, const TableShape& shape, const QString& column, const OTok& o, bool updating,
                         const QString& schema = QString(), bool queryRows = false) {
    if (shape.rowIdKey.isEmpty() || column.compare(shape.rowIdKey, Qt::CaseInsensitive) != 0 || expr.empty()) return expr;
    Toks r{make(K::Ident, QStringLiteral("ORA_KEY"), o), make(K::LParen, QStringLiteral("("), o)};
    append(r, expr);
    for (const OTok& t : {make(K::Comma, QStringLiteral(","), o),
                          make(K::String, sqlString(QuoteName(shape.owner) + u'.' + QuoteName(shape.table) + u'.' + QuoteName(shape.rowIdKey)), o),
                          make(K::Comma, QStringLiteral(","), o),
                          make(K::Number, updating ? QStringLiteral("1") : queryRows ? QStringLiteral("2") : QStringLiteral("0"), o),
                          make(K::Comma, QStringLiteral(","), o)})
      r.push_back(t);
    // One row inserted: COALESCE(:bound, (SELECT MAX(ROWID) ...)), where the
    // session binds the highest key when it knows it, so the table is not read per row.
    const bool oneRow = !updating && !queryRows;
    if (oneRow)
      for (const OTok& t : {make(K::Ident, QStringLiteral("COALESCE"), o), make(K::LParen, QStringLiteral("("), o),
                            make(K::Bind, u':' + KeyBoundParameter(), o), make(K::Comma, QStringLiteral(","), o)})
        r.push_back(t);
    if (updating) {
      r.push_back(make(K::QuotedIdent, QuoteName(shape.rowIdKey), o));
    } else {
      for (const OTok& t : {make(K::LParen, QStringLiteral("("), o), word("SELECT", o), make(K::Ident, QStringLiteral("MAX"), o),
                            make(K::LParen, QStringLiteral("("), o), word("ROWID", o), make(K::RParen, QStringLiteral(")"), o), word("FROM", o)})
        r.push_back(t);
      if (!schema.isEmpty()) r.push_back(make(K::QuotedIdent, QuoteName(schema), o)), r.push_back(make(K::Dot, QStringLiteral("."), o));
      r.push_back(make(K::QuotedIdent, QuoteName(shape.table), o));
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
    if (oneRow) r.push_back(make(K::RParen, QStringLiteral(")"), o));
    r.push_back(make(K::RParen, QStringLiteral(")"), o));
    return r;
  }

  std::optional<TableShape> shapeOf(const QString& schema, const QString& table) const {
    return FOptions.tableShape ? FOptions.tableShape(schema, table) : std::nullopt;
  }

  Toks writes(Toks v) {
    const int n = int(v.size());
    if (n < 3) return v;
    if (v[0].word("INSERT") && v[1].word("INTO")) return insertInto(v, 2);
    if (v[0].word("UPDATE")) return updateSet(v);
    if (v[0].word("DELETE")) {
      int k = v[1].word("FROM") ? 2 : 1;
      QString schema, table;
      if (writeTarget(v, k, schema, table) >= 0) {
        returningUnqualified(v, nameOf(v[k]));
        v.insert(v.begin() + k, word("AS", v[k]));
      }
    }
    return v;
  }

  // The engine's RETURNING reads the row by the table's columns and knows no
  // alias of the table: alias.column → column there.
  static void returningUnqualified(Toks& v, const QString& alias) {
    int depth = 0, j = 0;
    for (; j < int(v.size()); ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].word("RETURNING") || v[j].word("RETURN"))) break;
    }
    for (++j; j + 2 < int(v.size()); ++j)
      if (nameTok(v[j]) && nameOf(v[j]) == alias && v[j + 1].kind == K::Dot && !(j > 0 && v[j - 1].kind == K::Dot))
        v.erase(v.begin() + j, v.begin() + j + 2);
  }

  // The table an UPDATE or DELETE writes into, starting at k: its names, k
  // moved past them, and the index of its alias (-1 without one, -2 when
  // there is no table at k). Placed by the parse tree; a text the grammar
  // does not read has it found from its tokens.
  int writeTarget(const Toks& v, int& k, QString& schema, QString& table) const {
    const StatementOutline* o = outline();
    if (o && o->target && k < int(v.size()) && v[k].src == o->target->name.first) {
      const StatementOutline::Target& t = *o->target;
      const int after = indexAt(v, k, t.name.second);
      const bool aliasPlaced = t.alias.first < 0 || (after < int(v.size()) && v[after].src == t.alias.first);
      if (after > k && aliasPlaced) {
        schema = t.schema;
        table = t.table;
        k = after;
        return t.alias.first < 0 ? -1 : after;
      }
    }
    if (!tableRef(v, k, schema, table)) return -2;
    return bareAlias(v, k) ? k : -1;
  }

  // INSERT ... VALUES (..., DEFAULT, ...): the engine takes no DEFAULT among
  // values, so the columns given DEFAULT leave the column list (all of them:
  // DEFAULT VALUES) and get their defaults as columns left out do.
  static Toks defaultsLeftOut(const Toks& v, int k, const TableShape& shape) {
    const int n = int(v.size());
    std::vector<QString> cols;
    int values = k;
    if (k < n && v[k].kind == K::LParen) {
      if (k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH"))) return v;
      const int close = matchForward(v, k, n);
      for (auto [a, b] : splitCommas(v, k + 1, close)) cols.push_back(b > a ? nameOf(v[b - 1]) : QString());
      values = close + 1;
    } else {
      for (const auto& c : shape.columns) cols.push_back(c.first);
    }
    if (!(values + 1 < n && v[values].word("VALUES") && v[values + 1].kind == K::LParen)) return v;
    const int close = matchForward(v, values + 1, n);
    const auto parts = splitCommas(v, values + 2, close);
    if (parts.size() != cols.size()) return v;  // too many or too few values: said later
    const auto isDefault = [&](std::pair<int, int> p) { return p.second == p.first + 1 && v[p.first].word("DEFAULT"); };
    if (std::none_of(parts.begin(), parts.end(), isDefault)) return v;
    const OTok& o = v[values];
    Toks out(v.begin(), v.begin() + k), names, items;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (isDefault(parts[i])) continue;
      if (!names.empty()) names.push_back(make(K::Comma, QStringLiteral(","), o)), items.push_back(make(K::Comma, QStringLiteral(","), o));
      names.push_back(make(K::QuotedIdent, QuoteName(cols[i]), o));
      items.insert(items.end(), v.begin() + parts[i].first, v.begin() + parts[i].second);
    }
    if (names.empty()) {
      out.push_back(word("DEFAULT", o));
      out.push_back(word("VALUES", o));
    } else {
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      append(out, names);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("VALUES", o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      append(out, items);
      out.push_back(make(K::RParen, QStringLiteral(")"), v[close]));
    }
    out.insert(out.end(), v.begin() + close + 1, v.end());
    return out;
  }

  Toks insertInto(Toks v, int k) {
    QString schema, table;
    if (!tableRef(v, k, schema, table)) return v;
    if (bareAlias(v, k)) v.insert(v.begin() + k, word("AS", v[k])), k += 2;
    else if (k + 1 < int(v.size()) && v[k].word("AS")) k += 2;
    const std::optional<TableShape> shape = shapeOf(schema, table);
    if (!shape) return v;
    v = defaultsLeftOut(v, k, *shape);
    int n = int(v.size());
    std::vector<QString> cols;
    // A row-id key the column list leaves out is written as NULL, which
    // ORA_KEY refuses as the server does (the engine would number the row).
    bool keyLeftOut = false;
    if (k < n && v[k].kind == K::LParen && !(k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH")))) {
      int close = matchForward(v, k, n);
      for (auto [a, b] : splitCommas(v, k + 1, close)) cols.push_back(b > a ? nameOf(v[b - 1]) : QString());
      keyLeftOut = !shape->rowIdKey.isEmpty() &&
                   std::none_of(cols.begin(), cols.end(), [&](const QString& c) { return c.compare(shape->rowIdKey, Qt::CaseInsensitive) == 0; });
      if (keyLeftOut) {
        const OTok& o = v[close];
        v.insert(v.begin() + close, {make(K::Comma, QStringLiteral(","), o), make(K::QuotedIdent, QuoteName(shape->rowIdKey), o)});
        close += 2, n += 2;
      }
      k = close + 1;
    } else {
      for (const auto& c : shape->columns) cols.push_back(c.first);
      if (!shape->rowIdKey.isEmpty() && k + 1 < n && v[k].word("DEFAULT") && v[k + 1].word("VALUES")) {
        // DEFAULT VALUES names no key either.
        const OTok& o = v[k];
        Toks out(v.begin(), v.begin() + k);
        for (const OTok& t : {make(K::LParen, QStringLiteral("("), o), make(K::QuotedIdent, QuoteName(shape->rowIdKey), o),
                              make(K::RParen, QStringLiteral(")"), o), word("VALUES", o), make(K::LParen, QStringLiteral("("), o)})
          out.push_back(t);
        append(out, keyChecked({word("NULL", o)}, *shape, shape->rowIdKey, o, false));
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
        out.insert(out.end(), v.begin() + k + 2, v.end());
        return out;
      }
    }
    const auto keyValue = [&](Toks& out, const OTok& o) {
      if (!keyLeftOut) return;
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      append(out, keyChecked({word("NULL", o)}, *shape, shape->rowIdKey, o, false));
    };
    if (k + 1 < n && v[k].word("VALUES") && v[k + 1].kind == K::LParen) {
      const int close = matchForward(v, k + 1, n);
      const auto parts = splitCommas(v, k + 2, close);
      if (parts.size() > cols.size()) throw EOraError(913, QStringLiteral("too many values"), v[k].src);
      if (parts.size() < cols.size()) throw EOraError(947, QStringLiteral("not enough values"), v[k].src);
      Toks out(v.begin(), v.begin() + k + 2);
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out.push_back(v[parts[i].first - 1]);
        const OTok& at = v[parts[i].first];
        const Toks value = InsertedValue(Toks(v.begin() + parts[i].first, v.begin() + parts[i].second), *shape, cols[i], at);
        const Toks checked = keyChecked(fitted(value, *shape, cols[i], at), *shape, cols[i], at, false, schema);
        if (!boundUnchecked(value, checked, *shape, cols[i], out)) append(out, checked);
      }
      keyValue(out, v[close]);
      out.insert(out.end(), v.begin() + close, v.end());
      return out;
    }
    if (k < n && (v[k].word("SELECT") || v[k].word("WITH") || v[k].kind == K::LParen)) {
      // WITH "ORA$ROWS" (c1, ...) AS (query) SELECT ORA_FIT(c1 ...), ... FROM "ORA$ROWS":
      // the engine checks the number of values against the column list.
      const OTok& o = v[k];
      Toks out(v.begin(), v.begin() + k);
      out.push_back(word("WITH", o));
      out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$ROWS\""), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      for (size_t i = 0; i < cols.size(); ++i) {
        if (i) out.push_back(make(K::Comma, QStringLiteral(","), o));
        out.push_back(make(K::QuotedIdent, QStringLiteral("\"C%1\"").arg(i + 1), o));
      }
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("AS", o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      if (v[k].kind == K::LParen) out.push_back(word("SELECT", o)), out.push_back(make(K::Op, QStringLiteral("*"), o)), out.push_back(word("FROM", o));
      out.insert(out.end(), v.begin() + k, v.end());
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(word("SELECT", o));
      for (size_t i = 0; i < cols.size(); ++i) {
        if (i) out.push_back(make(K::Comma, QStringLiteral(","), o));
        const Toks value = InsertedValue({make(K::QuotedIdent, QStringLiteral("\"C%1\"").arg(i + 1), o)}, *shape, cols[i], o);
        append(out, keyChecked(fitted(value, *shape, cols[i], o), *shape, cols[i], o, false, schema, true));
      }
      keyValue(out, o);
      out.push_back(word("FROM", o));
      out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$ROWS\""), o));
      return out;
    }
    return v;
  }

  Toks updateSet(Toks v) {
    int k = 1;
    QString schema, table, alias;
    const int aliasAt = writeTarget(v, k, schema, table);
    if (aliasAt == -2) return v;
    // The server takes no AS before the alias of the table written into.
    if (k < int(v.size()) && v[k].word("AS")) throw EOraError(971, QStringLiteral("missing SET keyword"), v[k].src);
    if (aliasAt >= 0) {
      alias = nameOf(v[k]);
      returningUnqualified(v, alias);
      v.insert(v.begin() + k, word("AS", v[k])), k += 2;
    }
    const int n = int(v.size());
    if (k >= n || !v[k].word("SET")) return v;
    int end = k + 1, depth = 0;
    for (; end < n; ++end) {
      if (v[end].kind == K::LParen) ++depth;
      else if (v[end].kind == K::RParen) --depth;
      else if (depth == 0 && (v[end].word("WHERE") || v[end].word("RETURNING") || v[end].word("RETURN") || v[end].word("LOG")))
        break;
    }
    const std::optional<TableShape> shape = shapeOf(schema, table);
    // With an alias only the alias names the target row; without one, the table's name.
    auto qualifier = [&](const OTok& t) { return nameOf(t) == (alias.isEmpty() ? table : alias); };
    Toks out(v.begin(), v.begin() + k + 1);
    const auto parts = splitCommas(v, k + 1, end);
    QSet<QString> assigned;
    auto target = [&](const Toks& lhs) {  // each column of the SET list once
      for (const OTok& t : lhs)
        if (nameTok(t)) {
          if (assigned.contains(nameOf(t))) throw EOraError(957, QStringLiteral("duplicate column name"), t.src);
          assigned.insert(nameOf(t));
        }
    };
    for (size_t i = 0; i < parts.size(); ++i) {
      auto [a, b] = parts[i];
      if (i) out.push_back(v[a - 1]);
      int eq = a;
      for (int d = 0; eq < b; ++eq) {
        if (v[eq].kind == K::LParen) ++d;
        else if (v[eq].kind == K::RParen) --d;
        else if (d == 0 && v[eq].op("=")) break;
      }
      Toks lhs;
      for (int j = a; j < eq; ++j) {
        if (j + 2 < eq && nameTok(v[j]) && v[j + 1].kind == K::Dot) {  // alias.column → column
          if (!qualifier(v[j]))
            throw EOraError(904, QStringLiteral("\"%1\".\"%2\": invalid identifier").arg(nameOf(v[j]), nameOf(v[j + 2])), v[j].src);
          ++j;
          continue;
        }
        lhs.push_back(v[j]);
      }
      target(lhs);
      append(out, lhs);
      if (eq >= b) continue;
      out.push_back(v[eq]);
      Toks rhs(v.begin() + eq + 1, v.begin() + b);
      for (const OTok& t : lhs)
        if (shape && nameTok(t)) CheckUpdatedColumn(*shape, nameOf(t), t);
      if (rhs.size() == 1 && rhs[0].word("DEFAULT") && lhs.size() == 1) {  // SET column = DEFAULT
        if (!shape) throw EOraError(3001, QStringLiteral("unimplemented feature: SET column = DEFAULT in the embedded database"), rhs[0].src);
        rhs = DefaultValue(*shape, nameOf(lhs[0]), rhs[0]);
      }
      if (lhs.size() > 1) rhs = singleRow(rhs);
      append(out, shape && lhs.size() == 1 && nameTok(lhs[0]) ? keyChecked(fitted(rhs, *shape, nameOf(lhs[0]), v[eq]), *shape, nameOf(lhs[0]), v[eq], true)
                                                              : rhs);
    }
    out.insert(out.end(), v.begin() + end, v.end());
    return out;
  }

  // SET (a, b) = (query): the query gives one row or none; a second row is
  // ORA-01427 as for one column (the engine would take the first):
  // (SELECT * FROM (q) WHERE ORA_SCALAR((SELECT COUNT(*) FROM (SELECT 1 FROM (q) LIMIT 2)), 1) = 1).
  static Toks singleRow(const Toks& rhs) {
    const int n = int(rhs.size());
    if (n < 3 || rhs[0].kind != K::LParen || !(rhs[1].word("SELECT") || rhs[1].word("WITH")) || matchForward(rhs, 0, n) != n - 1)
      return rhs;
    const Toks q(rhs.begin() + 1, rhs.end() - 1);
    const OTok& o = rhs[0];
    auto lp = [&] { return make(K::LParen, QStringLiteral("("), o); };
    auto rp = [&] { return make(K::RParen, QStringLiteral(")"), o); };
    Toks r{lp(), word("SELECT", o), make(K::Op, QStringLiteral("*"), o), word("FROM", o), lp()};
    append(r, q);
    for (const OTok& t : {rp(), word("WHERE", o), make(K::Ident, QStringLiteral("ORA_SCALAR"), o), lp(), lp(), word("SELECT", o),
                          make(K::Ident, QStringLiteral("COUNT"), o), lp(), make(K::Op, QStringLiteral("*"), o), rp(), word("FROM", o), lp(),
                          word("SELECT", o), make(K::Number, QStringLiteral("1"), o), word("FROM", o), lp()})
      r.push_back(t);
    append(r, q);
    for (const OTok& t : {rp(), word("LIMIT", o), make(K::Number, QStringLiteral("2"), o), rp(), rp(), make(K::Comma, QStringLiteral(","), o),
                          make(K::Number, QStringLiteral("1"), o), rp(), make(K::Op, QStringLiteral("="), o),
                          make(K::Number, QStringLiteral("1"), o), rp()})
      r.push_back(t);
    return r;
  }
};

}  // namespace

Toks Writes(TranslateState& state, Toks v) { return WritePass(state).writes(std::move(v)); }

}  // namespace oradb::translate
