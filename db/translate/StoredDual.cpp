#include "db/translate/StoredDual.h"

#include "db/ReservedWords.h"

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

// The first words' CREATE [OR REPLACE] [[NO]FORCE] ... VIEW [schema.]name:
// the index of the view's name, or -1 for another statement.
int viewName(const Toks& v) {
  if (v.empty() || !v[0].word("CREATE")) return -1;
  for (int k = 1; k < int(v.size()) && k < 8; ++k)
    if (v[k].word("VIEW")) return k + 1 < int(v.size()) ? k + 1 : -1;
  return -1;
}

class StoredDualPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // name: the index of the view's name; -1 for a statement that stores
  // nothing, whose unqualified DUAL is the connection's own.
  Toks run(const Toks& v, int name) {
    const StatementOutline* o = outline(true);
    if (!o) return v;
    const bool ownDual = name < 0 || schemaHasDual(v, name);
    // A WITH query named DUAL is the one its block reads.
    for (int k = 0; k + 2 < int(v.size()); ++k)
      if (isDual(v[k]) && v[k + 1].word("AS") && v[k + 2].kind == K::LParen) return v;
    std::vector<std::pair<Span, Span>> sources;  // the name's span, and the alias's
    for (const StatementOutline::Query& q : o->queries)
      for (const StatementOutline::Query::Source& s : q.joined) {
        if (s.kind != StatementOutline::Query::Source::Table || s.table != u"DUAL") continue;
        if (s.schema.isEmpty() ? ownDual : s.schema != u"SYS") continue;
        sources.push_back({{s.span.first, s.alias.first >= 0 ? s.alias.first : s.span.second}, s.alias});
      }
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
      append(out, snippet("( SELECT 'X' AS DUMMY )", v[k]));
      const bool aliased = k + 1 < int(v.size()) && ((s->second.first >= 0 && v[k + 1].src == s->second.first) || passAlias(v[k + 1]));
      if (!aliased) out.push_back(make(K::Ident, QStringLiteral("DUAL"), v[k]));
    }
    return qualified ? unqualifiedColumns(out) : out;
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

}  // namespace

Toks StoredDual(TranslateState& state, const Toks& v) {
  const int name = viewName(v);
  bool sysDual = false;
  for (int k = 0; k + 2 < int(v.size()) && !sysDual; ++k) sysDual = sysDualAt(v, k);
  if (name < 0 && !sysDual) return v;
  return StoredDualPass(state).run(v, name);
}

}  // namespace oradb::translate
