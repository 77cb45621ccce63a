#include "db/translate/StoredDual.h"

#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/SqlWords.h"

#include <optional>
#include <vector>

namespace oradb::translate {
namespace {

using Span = StatementOutline::Span;

bool isDual(const OTok& t) {
  return (t.kind == K::Ident || t.quoted()) && nameOf(t) == u"DUAL";
}

// Whether SYS.DUAL is written at k.
bool sysDualAt(const Toks& v, int k) {
  return k + 2 < int(v.size()) && (v[k].kind == K::Ident || v[k].quoted()) && nameOf(v[k]) == u"SYS" &&
         v[k + 1].kind == K::Dot && isDual(v[k + 2]);
}

class StoredDualPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // name: the index of the view's name; -1 for a statement that stores
  // nothing, whose unqualified DUAL is the connection's own. The row sources
  // are the outline's: a query, view or table the grammar refuses is refused
  // before, so a text the grammar does not read here is no statement the
  // engine runs, and it goes on as written.
  Toks run(const Toks& v, int name) {
    const bool ownDual = name < 0 || schemaHasDual(v, name);
    // A WITH query named DUAL is the one its block reads.
    for (int k = 0; k + 2 < int(v.size()); ++k)
      if (isDual(v[k]) && v[k + 1].word("AS") && v[k + 2].kind == K::LParen) return v;
    const StatementOutline* o = outline(true);
    const std::vector<std::pair<Span, Span>> sources = o ? sourcesByOutline(*o, ownDual) : std::vector<std::pair<Span, Span>>{};
    return sources.empty() ? v : rewrite(v, sources);
  }

private:
  // Whether the schema the view is made in has a table or view DUAL of its own.
  bool schemaHasDual(const Toks& v, int name) const {
    if (!FOptions.tableShape) return false;
    QString schema;
    if (name + 2 < int(v.size()) && v[name + 1].kind == K::Dot) schema = nameOf(v[name]);
    if (schema == u"main") schema.clear();
    try {
      return FOptions.tableShape(schema, QStringLiteral("DUAL")).has_value();
    } catch (const EOraError&) {
      return true;  // one that is there but cannot be read is still the schema's
    }
  }

  static std::vector<std::pair<Span, Span>> sourcesByOutline(const StatementOutline& o, bool ownDual) {
    std::vector<std::pair<Span, Span>> sources;  // the name's span, and the alias's
    for (const StatementOutline::Query& q : o.queries)
      for (const StatementOutline::Query::Source& s : q.joined) {
        if (s.kind != StatementOutline::Query::Source::Table || s.table != u"DUAL") continue;
        if (s.schema.isEmpty() ? ownDual : s.schema != u"SYS") continue;
        sources.push_back({{s.span.first, s.alias.first >= 0 ? s.alias.first : s.span.second}, s.alias});
      }
    return sources;
  }

  static Toks rewrite(const Toks& v, const std::vector<std::pair<Span, Span>>& sources) {
    auto inName = [&](const OTok& t) -> const std::pair<Span, Span>* {
      for (const auto& s : sources)
        if (t.src >= s.first.first && t.src < s.first.second) return &s;
      return nullptr;
    };
    Toks out;
    bool qualified = false;
    for (int k = 0; k < int(v.size()); ++k) {
      const auto* s = isDual(v[k]) ? inName(v[k]) : nullptr;
      if (!s) {
        out.push_back(v[k]);
        continue;
      }
      // SYS.DUAL: the qualifier goes with the name.
      if (!out.empty() && out.back().kind == K::Dot && inName(out.back())) {
        out.pop_back();
        if (!out.empty() && inName(out.back())) out.pop_back();
        qualified = true;
      }
      refuseUnsound(v, k);
      append(out, snippet("( SELECT 'X' AS DUMMY )", v[k]));
      const bool aliased = k + 1 < int(v.size()) && ((s->second.first >= 0 && v[k + 1].src == s->second.first) || passAlias(v[k + 1]));
      if (!aliased) out.push_back(make(K::Ident, QStringLiteral("DUAL"), v[k]));
    }
    return qualified ? unqualifiedColumns(out) : out;
  }

  // What the one-row subquery cannot stand for: DUAL's rows sampled, a
  // partition of it, or DUAL as it was at another time or over a link.
  static void refuseUnsound(const Toks& v, int k) {
    if (k + 1 >= int(v.size())) return;
    const OTok& t = v[k + 1];
    for (const char* w : {"SAMPLE", "PARTITION", "SUBPARTITION", "VERSIONS"})
      if (t.word(w)) throw EOraError(3001, QStringLiteral("unimplemented feature: DUAL %1 in the embedded database").arg(w), t.src);
    if ((t.word("AS") && k + 2 < int(v.size()) && v[k + 2].word("OF")) || t.op("@"))
      throw EOraError(3001, QStringLiteral("unimplemented feature: DUAL %1 in the embedded database").arg(t.text), t.src);
  }

  // An alias an earlier pass gave the source where it copied it (a
  // hierarchy's walk reads its table as A$): a name no clause starts with.
  static bool passAlias(const OTok& t) {
    if (t.quoted()) return true;
    if (t.kind != K::Ident || IsReservedWord(t.text.toUpper()) || clauseEnd(t)) return false;
    for (const char* w : {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER", "ON", "USING", "WHERE"})
      if (t.word(w)) return false;
    return true;
  }

  // SYS.DUAL.DUMMY read from a source that is now DUAL alone: DUAL.DUMMY.
  static Toks unqualifiedColumns(const Toks& v) {
    Toks out;
    for (int k = 0; k < int(v.size()); ++k) {
      const bool schema = k + 4 < int(v.size()) && (k == 0 || v[k - 1].kind != K::Dot) && sysDualAt(v, k) &&
                          v[k + 3].kind == K::Dot;
      if (schema) ++k;  // past the schema and its dot
      else out.push_back(v[k]);
    }
    return out;
  }
};

// Whether the session's schema has a table or view DUAL of its own, which an
// unqualified DUAL then names.
bool schemaOwnsDual(const TranslateOptions& options) {
  if (!options.tableShape) return false;
  try {
    return options.tableShape(QString(), QStringLiteral("DUAL")).has_value();
  } catch (const EOraError&) {
    return true;  // one that is there but cannot be read is still the schema's
  }
}

// The clause of a row source that the one-row DUAL cannot answer, at word k
// after its name; empty for none.
QString unsoundClause(const WordText& t, int k) {
  if (t.IsWord(k, "SAMPLE") || t.IsWord(k, "PARTITION") || t.IsWord(k, "SUBPARTITION")) return t.At(k).toString().toUpper();
  if (t.IsWord(k, "VERSIONS") && t.IsWord(k + 1, "BETWEEN")) return QStringLiteral("VERSIONS");
  if (t.IsWord(k, "AS") && t.IsWord(k + 1, "OF")) return QStringLiteral("AS OF");
  return QString();
}

}  // namespace

void RefuseUnsoundDual(const WordText& t, const TranslateOptions& options) {
  std::optional<bool> own;  // asked once, only when an unqualified DUAL has such a clause
  for (int k = 1; k < t.Count(); ++k) {
    if (!t.IsName(k) || t.Name(k) != u"DUAL" || t.IsSymbol(k + 1, ".")) continue;
    const bool sys = t.IsSymbol(k - 1, ".") && t.IsName(k - 2) && t.Name(k - 2) == u"SYS";
    if (!sys && t.IsSymbol(k - 1, ".")) continue;  // another schema's
    const int before = sys ? k - 3 : k - 1;
    if (!(t.IsWord(before, "FROM") || t.IsWord(before, "JOIN") || t.IsSymbol(before, ","))) continue;
    const QString clause = unsoundClause(t, k + 1);
    if (clause.isEmpty()) continue;
    if (!sys && !own) own = schemaOwnsDual(options);
    if (!sys && *own) continue;
    throw EOraError(3001, QStringLiteral("unimplemented feature: DUAL %1 in the embedded database").arg(clause), t.Begin(k + 1));
  }
}

void RefuseDualWrites(const StatementOutline* outline, const TranslateOptions& options) {
  if (!outline || !outline->target || outline->target->table != u"DUAL") return;
  const StatementOutline::Target& target = *outline->target;
  if (target.schema == u"SYS" || (target.schema.isEmpty() && !schemaOwnsDual(options)))
    throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), target.name.first);
}

Toks StoredDual(TranslateState& state, const Toks& v) {
  const int name = viewName(v);
  bool sysDual = false;
  for (int k = 0; k + 2 < int(v.size()) && !sysDual; ++k) sysDual = sysDualAt(v, k);
  if (name < 0 && !sysDual) return v;
  return StoredDualPass(state).run(v, name);
}

}  // namespace oradb::translate
