// Names used as "X." prefixes: schemas mapped to the engine's database names,
// calls of stored functions, and the prefixes listed for the session.
#include "db/translate/SchemaNames.h"

#include "db/ReservedWords.h"
#include "db/SqliteUtil.h"

#include <algorithm>

namespace oradb::translate {
namespace {

class SchemaNamePass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // "SCOTT.EMP" → "main".EMP when SCOTT is the session's schema, or the
  // name under which the schema's database is attached.
  void mapSchemas(Toks& v) {
    int n = int(v.size());
    for (int i = 0; i + 2 < n; ++i) {
      if ((v[i].kind == K::Ident || v[i].quoted()) && v[i + 1].kind == K::Dot &&
          (v[i + 2].kind == K::Ident || v[i + 2].quoted()) && (i == 0 || v[i - 1].kind != K::Dot)) {
        const QString db = FOptions.schemaName(nameOf(v[i]));
        // schema.function(...) of the session's own schema: the function (stored functions are the schema's).
        if (db == u"main" && i + 3 < n && v[i + 3].kind == K::LParen && !(i > 0 && v[i - 1].word("FROM"))) {
          v.erase(v.begin() + i, v.begin() + i + 2);
          n -= 2;
          continue;
        }
        if (db == u"main" && FOptions.sessionRows && FOptions.sessionRows(nameOf(v[i + 2]))) {
          v.erase(v.begin() + i, v.begin() + i + 2);
          n -= 2;
          continue;
        }
        if (ownCrossView(v, i, n, db)) continue;
        if (!db.isEmpty()) v[i] = make(K::QuotedIdent, u'"' + db + u'"', v[i]);
      }
    }
  }

  // The session's own schema's views over other users' objects: the
  // connection's temporary views keep their names, found first without the schema.
  bool ownCrossView(Toks& v, int i, int& n, const QString& db) {
    if (db != u"main" || !FOptions.crossView) return false;
    const QString name = nameOf(v[i + 2]);
    if (FOptions.crossView(db, name) != name) return false;
    v.erase(v.begin() + i, v.begin() + i + 2);
    n -= 2;
    return true;
  }

  // schema.view of another user's view over other users' objects, once the
  // passes that move row sources are done: the connection's temporary view
  // "OWNER.NAME", under the view's own name as its alias where none is
  // written (the statement's columns may be qualified with it).
  static void crossViews(const TranslateOptions& options, Toks& v) {
    for (int i = 0; i + 2 < int(v.size()); ++i) {
      if (!(v[i].kind == K::Ident || v[i].quoted()) || v[i + 1].kind != K::Dot || !(v[i + 2].kind == K::Ident || v[i + 2].quoted()) ||
          (i > 0 && v[i - 1].kind == K::Dot))
        continue;
      const QString name = nameOf(v[i + 2]);
      const QString temp = options.crossView(nameOf(v[i]), name);
      if (temp.isEmpty() || temp == name) continue;
      if (i + 3 < int(v.size()) && v[i + 3].kind == K::Dot) {  // schema.view.column: the alias's column
        v.erase(v.begin() + i, v.begin() + i + 2);
        continue;
      }
      const bool aliased = i + 3 < int(v.size()) && (v[i + 3].word("AS") || aliasAt(v, i + 3));
      const OTok written = v[i + 2];
      v[i] = make(K::Ident, QStringLiteral("temp"), v[i]);
      v[i + 2] = make(K::QuotedIdent, QuoteName(temp), written);
      if (!aliased) {  // AS: the engine's UPDATE, DELETE and INSERT take an alias after it only
        v.insert(v.begin() + i + 3, make(K::Ident, QStringLiteral("AS"), written));
        v.insert(v.begin() + i + 4, make(K::QuotedIdent, QuoteName(name), written));
      }
    }
  }

  // Whether the word at k is a row source's alias: a name that is neither
  // reserved nor one of the words that may follow a row source.
  static bool aliasAt(const Toks& v, int k) {
    if (v[k].quoted()) return true;
    if (v[k].kind != K::Ident) return false;
    for (const char* w : {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER", "ON", "USING", "PIVOT",
                          "UNPIVOT", "MODEL", "SAMPLE", "PARTITION", "SUBPARTITION", "VERSIONS", "WINDOW", "APPLY", "FETCH",
                          "OFFSET", "LIMIT", "RETURNING", "RETURN", "LOG", "SET", "WHERE", "GROUP", "ORDER", "HAVING", "CONNECT",
                          "START", "UNION", "INTERSECT", "MINUS", "EXCEPT", "FOR", "WITH", "VALUES"})
      if (v[k].word(w)) return false;
    return !IsReservedWord(v[k].text.toUpper());
  }

  // pkg.f(...), owner.f(...) and owner.pkg.f(...) in an expression: a stored
  // function of a package or of another schema, one quoted name for the
  // engine, which asks the PL/SQL interpreter for it by that name (the
  // arguments stay the statement's own expressions). The session's own
  // schema.f(...) is left to mapSchemas, which drops the schema.
  void storedFunctionCalls(Toks& v) {
    static const char* const before[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "THEN", "ELSE", "WHEN", "CASE", "HAVING",
                                         "BY", "DISTINCT", "ALL", "PRIOR", "LIKE", "BETWEEN", "IN", "RETURN"};
    auto isName = [&](int k) { return k < int(v.size()) && (v[k].kind == K::Ident || v[k].quoted()); };
    auto upperName = [&](int k) { return v[k].quoted() ? nameOf(v[k]) : v[k].text.toUpper(); };
    for (int i = 0; i + 3 < int(v.size()); ++i) {
      if (!isName(i) || v[i + 1].kind != K::Dot || !isName(i + 2)) continue;
      if (i > 0 && v[i - 1].kind == K::Dot) continue;
      // Only where an expression starts: never a table and its column list (INTO t.x(a, b), ON t(c)).
      bool expression = i > 0 && (v[i - 1].kind == K::Op || v[i - 1].kind == K::Comma || v[i - 1].kind == K::LParen);
      for (const char* w : before)
        if (i > 0 && v[i - 1].word(w)) expression = true;
      if (!expression) continue;
      int last = -1;
      if (v[i + 3].kind == K::LParen) last = i + 2;
      else if (v[i + 3].kind == K::Dot && isName(i + 4) && i + 5 < int(v.size()) && v[i + 5].kind == K::LParen) last = i + 4;
      if (last < 0) continue;
      if (last + 2 < int(v.size()) && v[last + 2].op("+")) continue;  // an outer-join column: t.c(+)
      if (last == i + 2 && FOptions.schemaName(upperName(i)) == u"main") continue;
      QString name = upperName(i) + u'.' + upperName(i + 2);
      if (last == i + 4) name += u'.' + upperName(i + 4);
      OTok fused = make(K::QuotedIdent, u'"' + name + u'"', v[i]);
      fused.srcEnd = v[last].srcEnd;
      v.erase(v.begin() + i + 1, v.begin() + last + 1);
      v[i] = fused;
    }
  }

  static void collectQualifiers(const Toks& v, Translation& tr) {
    for (size_t i = 0; i + 2 < v.size(); ++i) {
      if ((v[i].kind == K::Ident || v[i].quoted()) && v[i + 1].kind == K::Dot &&
          (v[i + 2].kind == K::Ident || v[i + 2].quoted()) && (i == 0 || v[i - 1].kind != K::Dot)) {
        const QString n = nameOf(v[i]);
        if (std::find(tr.qualifiers.begin(), tr.qualifiers.end(), n) == tr.qualifiers.end()) tr.qualifiers.push_back(n);
      }
    }
  }
};

}  // namespace

void SchemaNames(TranslateState& state, Toks& v) {
  SchemaNamePass pass(state);
  pass.storedFunctionCalls(v);
  pass.mapSchemas(v);
}

void CollectQualifiers(const Toks& v, Translation& tr) { SchemaNamePass::collectQualifiers(v, tr); }

void CrossSchemaViewNames(const TranslateOptions& options, Toks& v) {
  if (options.crossView) SchemaNamePass::crossViews(options, v);
}

}  // namespace oradb::translate
