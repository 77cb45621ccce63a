// Writes into tables: aliases, value counts, column defaults and the checks of
// the values stored (types, sizes, row-id keys). Where the target, the column
// list, the values, the SET items and RETURNING stand comes from WriteParts
// (the statement's outline; the tokens only for a text the grammar does not read).
#include "db/translate/Writes.h"

#include "db/translate/WriteParts.h"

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
    if (v.size() < 3) return v;
    if (v[0].word("INSERT") && v[1].word("INTO")) return insertInto(std::move(v));
    if (v[0].word("UPDATE")) return updateSet(std::move(v));
    DeleteParts p;
    if (v[0].word("DELETE") && DeletePartsOf(v, outline(), p) && p.target.alias >= 0) {
      returningUnqualified(v, p.returning, nameOf(v[p.target.alias]));
      v.insert(v.begin() + p.target.alias, word("AS", v[p.target.alias]));
    }
    return v;
  }

  // The engine's RETURNING reads the row by the table's columns and knows no
  // alias of the table: alias.column → column after the RETURNING at `at`.
  static void returningUnqualified(Toks& v, int at, const QString& alias) {
    if (at < 0) return;
    for (int j = at + 1; j + 2 < int(v.size()); ++j)
      if (nameTok(v[j]) && nameOf(v[j]) == alias && v[j + 1].kind == K::Dot && !(j > 0 && v[j - 1].kind == K::Dot))
        v.erase(v.begin() + j, v.begin() + j + 2);
  }

  // The statement up to the end of its target, AS written before a bare alias.
  static Toks targetHead(const Toks& v, const WriteTarget& t, int next) {
    Toks out(v.begin(), v.begin() + t.end);
    if (t.alias == t.end) out.push_back(word("AS", v[t.alias]));
    out.insert(out.end(), v.begin() + t.end, v.begin() + next);
    return out;
  }

  Toks insertInto(Toks v) {
    const StatementOutline* o = outline(true);
    InsertParts p;
    if (!InsertTargetOf(v, o, p)) return v;
    Toks out = targetHead(v, p.target, p.next);
    const std::optional<TableShape> shape = shapeOf(p.target.schema, p.target.table);
    if (!shape) {
      out.insert(out.end(), v.begin() + p.next, v.end());
      return out;
    }
    InsertSource(v, o, p);
    return insertRows(v, p, *shape, std::move(out));
  }

  // What an INSERT writes once the values DEFAULT have left it: the column
  // list (empty without one), each column's name and each value's tokens.
  struct Written {
    Toks list;
    std::vector<QString> columns;
    std::vector<Range> items;
    bool madeCommas = false;   // the values no longer stand side by side
    const OTok* defaultValues = nullptr;  // every value DEFAULT: where it stems from
    int rest = -1;             // the first token after what is written
  };

  // The column list as the engine takes it: alias.column → column (the
  // target's alias, or its table's name without one, may qualify a column).
  static Toks columnList(const Toks& v, const InsertParts& p, const TableShape& shape) {
    Toks list(v.begin() + p.open, v.begin() + p.close + 1);
    const auto qualified = [&](Range c) { return c.second - c.first == 3 && v[c.first + 1].kind == K::Dot && nameTok(v[c.first]); };
    if (std::none_of(p.columns.begin(), p.columns.end(), qualified)) return list;
    const QString owner = p.target.alias >= 0 ? nameOf(v[p.target.alias]) : shape.table;
    list.assign(1, v[p.open]);
    for (size_t i = 0; i < p.columns.size(); ++i) {
      const auto [a, b] = p.columns[i];
      if (i) list.push_back(v[a - 1]);
      if (qualified(p.columns[i]) && nameOf(v[a]) != owner)
        throw EOraError(904, QStringLiteral("\"%1\".\"%2\": invalid identifier").arg(nameOf(v[a]), nameOf(v[b - 1])), v[a].src);
      list.insert(list.end(), v.begin() + (qualified(p.columns[i]) ? a + 2 : a), v.begin() + b);
    }
    list.push_back(v[p.close]);
    return list;
  }

  // INSERT ... VALUES (..., DEFAULT, ...): the engine takes no DEFAULT among
  // values, so the columns given DEFAULT leave the column list (all of them:
  // DEFAULT VALUES) and get their defaults as columns left out do.
  static Written written(const Toks& v, const InsertParts& p, const TableShape& shape) {
    Written w;
    if (p.open >= 0) w.list = columnList(v, p, shape);
    if (p.open >= 0) w.columns = p.names;
    else
      for (const auto& c : shape.columns) w.columns.push_back(c.first);
    w.items = p.items;
    w.rest = p.open >= 0 ? p.close + 1 : p.next;
    const auto isDefault = [&](Range r) { return r.second == r.first + 1 && v[r.first].word("DEFAULT"); };
    if (p.values < 0 || w.items.size() != w.columns.size() || std::none_of(w.items.begin(), w.items.end(), isDefault))
      return w;  // too many or too few values: said later
    const OTok& o = v[p.values];
    Written kept;
    kept.madeCommas = true;
    kept.rest = p.valuesClose + 1;
    for (size_t i = 0; i < w.items.size(); ++i) {
      if (isDefault(w.items[i])) continue;
      kept.list.push_back(make(kept.columns.empty() ? K::LParen : K::Comma, kept.columns.empty() ? QStringLiteral("(") : QStringLiteral(","), o));
      kept.list.push_back(make(K::QuotedIdent, QuoteName(w.columns[i]), o));
      kept.columns.push_back(w.columns[i]);
      kept.items.push_back(w.items[i]);
    }
    if (kept.columns.empty()) kept.defaultValues = &o;
    else kept.list.push_back(make(K::RParen, QStringLiteral(")"), o));
    return kept;
  }

  Toks insertRows(const Toks& v, const InsertParts& p, const TableShape& shape, Toks out) {
    Written w = written(v, p, shape);
    const QString& key = shape.rowIdKey;
    if (w.defaultValues) {
      const OTok& o = *w.defaultValues;
      if (key.isEmpty()) {
        out.push_back(word("DEFAULT", o));
        out.push_back(word("VALUES", o));
      } else {  // DEFAULT VALUES names no key either
        for (const OTok& t : {make(K::LParen, QStringLiteral("("), o), make(K::QuotedIdent, QuoteName(key), o),
                              make(K::RParen, QStringLiteral(")"), o), word("VALUES", o), make(K::LParen, QStringLiteral("("), o)})
          out.push_back(t);
        append(out, keyChecked({word("NULL", o)}, shape, key, o, false));
        out.push_back(make(K::RParen, QStringLiteral(")"), o));
      }
      out.insert(out.end(), v.begin() + w.rest, v.end());
      return out;
    }
    // A row-id key the column list leaves out is written as NULL, which
    // ORA_KEY refuses as the server does (the engine would number the row).
    const bool keyLeftOut = !w.list.empty() && !key.isEmpty() &&
                            std::none_of(w.columns.begin(), w.columns.end(), [&](const QString& c) { return c.compare(key, Qt::CaseInsensitive) == 0; });
    if (keyLeftOut) {
      const OTok o = w.list.back();
      w.list.insert(w.list.end() - 1, {make(K::Comma, QStringLiteral(","), o), make(K::QuotedIdent, QuoteName(key), o)});
    }
    append(out, w.list);
    const auto keyValue = [&](Toks& to, const OTok& o) {
      if (!keyLeftOut) return;
      to.push_back(make(K::Comma, QStringLiteral(","), o));
      append(to, keyChecked({word("NULL", o)}, shape, key, o, false));
    };
    if (p.values >= 0) {
      if (w.items.size() > w.columns.size()) throw EOraError(913, QStringLiteral("too many values"), v[p.values].src);
      if (w.items.size() < w.columns.size()) throw EOraError(947, QStringLiteral("not enough values"), v[p.values].src);
      out.push_back(v[p.values]);
      out.push_back(v[p.values + 1]);
      for (size_t i = 0; i < w.items.size(); ++i) {
        const auto [a, b] = w.items[i];
        if (i) out.push_back(w.madeCommas ? make(K::Comma, QStringLiteral(","), v[p.values]) : v[a - 1]);
        const Toks value = InsertedValue(Toks(v.begin() + a, v.begin() + b), shape, w.columns[i], v[a]);
        const Toks checked = keyChecked(fitted(value, shape, w.columns[i], v[a]), shape, w.columns[i], v[a], false, p.target.schema);
        if (!boundUnchecked(value, checked, shape, w.columns[i], out)) append(out, checked);
      }
      keyValue(out, v[p.valuesClose]);
      out.insert(out.end(), v.begin() + p.valuesClose, v.end());
      return out;
    }
    if (p.query < 0) {
      out.insert(out.end(), v.begin() + w.rest, v.end());
      return out;
    }
    // WITH "ORA$ROWS" (c1, ...) AS (query) SELECT ORA_FIT(c1 ...), ... FROM "ORA$ROWS":
    // the engine checks the number of values against the column list. What
    // follows the query stems from the text's end, so that the later passes
    // placing their rewrites by the outline find the query's tokens in order.
    const OTok& o = v[p.query];
    const OTok tail = OTok::EdgeMark(&v.back(), false);
    const std::vector<QString>& cols = w.columns;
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
    if (o.kind == K::LParen) out.push_back(word("SELECT", o)), out.push_back(make(K::Op, QStringLiteral("*"), o)), out.push_back(word("FROM", o));
    out.insert(out.end(), v.begin() + p.query, v.end());
    out.push_back(make(K::RParen, QStringLiteral(")"), tail));
    out.push_back(word("SELECT", tail));
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i) out.push_back(make(K::Comma, QStringLiteral(","), tail));
      const Toks value = InsertedValue({make(K::QuotedIdent, QStringLiteral("\"C%1\"").arg(i + 1), tail)}, shape, cols[i], tail);
      append(out, keyChecked(fitted(value, shape, cols[i], tail), shape, cols[i], tail, false, p.target.schema, true));
    }
    keyValue(out, tail);
    out.push_back(word("FROM", tail));
    out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$ROWS\""), tail));
    return out;
  }

  Toks updateSet(Toks v) {
    UpdateParts p;
    if (!UpdatePartsOf(v, outline(), p)) return v;
    const WriteTarget& t = p.target;
    // The server takes no AS before the alias of the table written into.
    if (t.end < int(v.size()) && v[t.end].word("AS")) throw EOraError(971, QStringLiteral("missing SET keyword"), v[t.end].src);
    const QString alias = t.alias >= 0 ? nameOf(v[t.alias]) : QString();
    if (t.alias >= 0) returningUnqualified(v, p.returning, alias);
    if (p.set < 0) return targetHead(v, t, int(v.size()));
    Toks out = targetHead(v, t, p.set + 1);
    const std::optional<TableShape> shape = shapeOf(t.schema, t.table);
    // With an alias only the alias names the target row; without one, the table's name.
    auto qualifier = [&](const OTok& q) { return nameOf(q) == (alias.isEmpty() ? t.table : alias); };
    QSet<QString> assigned;
    auto target = [&](const Toks& lhs) {  // each column of the SET list once
      for (const OTok& c : lhs)
        if (nameTok(c)) {
          if (assigned.contains(nameOf(c))) throw EOraError(957, QStringLiteral("duplicate column name"), c.src);
          assigned.insert(nameOf(c));
        }
    };
    for (size_t i = 0; i < p.items.size(); ++i) {
      const auto [a, eq, b] = p.items[i];
      if (i) out.push_back(v[a - 1]);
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
    out.insert(out.end(), v.begin() + p.end, v.end());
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
