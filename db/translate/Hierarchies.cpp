// START WITH / CONNECT BY blocks become a depth-first recursive common table
// expression. Which blocks are hierarchical, where their clauses begin and end,
// how far each PRIOR operand reaches, the block's row source and the name it
// reads it by, and which names the block reads are columns of that source,
// LEVEL or CONNECT_BY_ISLEAF come from the statement's outline (the library's
// parse); the tokens are what the pass edits. A text the grammar does not
// read, or whose tokens the earlier passes moved away from the outline, has
// them found from its tokens. On the tree road the outline also places the
// arguments of SYS_CONNECT_BY_PATH, the operand of CONNECT_BY_ROOT (any
// expression) and the keys of ORDER SIBLINGS BY, and tells whether CONNECT
// BY's terms are conditions; the token road finds them among the tokens.
#include "db/translate/Hierarchies.h"

#include "db/translate/Operands.h"
#include "db/translate/TranslatePass.h"
#include "db/translate/ValuePlaces.h"

#include "db/ReservedWords.h"

#include <algorithm>
#include <map>

namespace oradb::translate {
namespace {

class HierarchyPass {
public:
  // `values` places LEVEL and CONNECT_BY_ISLEAF where the grammar read the
  // statement; null reads them from the tokens.
  explicit HierarchyPass(const ValuePlaces* values = nullptr) : FValues(values) {}

  // START WITH ... CONNECT BY [NOCYCLE] ... blocks become a recursive common
  // table expression in their FROM clause, walked depth first.
  Toks hierarchies(const Toks& v, int a, int b) {
    Toks w;
    for (int i = a; i < b; ++i) {
      if (v[i].kind == K::LParen) {
        const int j = matchForward(v, i, b);
        w.push_back(v[i]);
        append(w, hierarchies(v, i + 1, j));
        w.push_back(v[j]);
        i = j;
        continue;
      }
      w.push_back(v[i]);
    }
    if (!hasWordAtTop(w, "CONNECT", "BY")) return w;
    return eachQueryBlock(w, [this](Toks block) {
      return hasWordAtTop(block, "CONNECT", "BY") ? connectBlock(block) : block;
    });
  }

  // A hierarchical query block: where its clauses stand, its one row source,
  // and what the walk of its rows carries.
  struct Hierarchy {
    struct Carried {
      Toks anchor, step;  // the value on a root row, and on a child row
    };
    int n = 0, from = -1, where = -1, startWith = -1, connect = -1, siblings = -1;
    std::vector<int> marks;  // clause starts at depth 0
    QString alias;           // the name the block reads the walked rows by
    int tableEnd = -1;
    bool nocycle = false;
    Toks cond, key, keyCall;  // the CONNECT BY condition over A$ and H$; the PRIOR operands' key
    std::vector<Carried> carried;
    bool leafTest = false, cycleTest = false;
    std::map<int, int> priorEnds;  // a PRIOR's token: the last token of its operand, when the parse told it
    bool relational = false;       // the parse found every term of CONNECT BY a condition (the tree road)
    // Where the grammar read the statement but its tokens were moved away
    // from the outline: LEVEL and CONNECT_BY_ISLEAF are still the words the
    // outline reads as them (null: a text the grammar does not read).
    const ValuePlaces* values = nullptr;
    // ORDER SIBLINGS BY's items as the parse places them (the tree road): each
    // key's first and end token and the end of its item.
    struct SiblingKey {
      int key = -1, keyEnd = -1, end = -1;
    };
    std::vector<SiblingKey> siblingKeys;
    // The hierarchical operators as the parse places them (the tree road), by
    // their word's token: CONNECT_BY_ROOT's operand, and SYS_CONNECT_BY_PATH's
    // arguments and closing parenthesis.
    std::map<int, std::pair<int, int>> roots;
    struct PathCall {
      std::vector<std::pair<int, int>> args;
      int close = -1;
    };
    std::map<int, PathCall> paths;
    // What a name the block reads is: a column of the row source, the
    // source's alias before a column, LEVEL (a select item by itself: lone),
    // CONNECT_BY_ISLEAF, CONNECT_BY_ISCYCLE, or another.
    enum Named { Other, Column, Qualified, Level, LoneLevel, Leaf, Cycle };
    bool tree = false;           // the row source and the names come from the outline
    std::map<int, Named> names;  // the outline's names by their first token (no entry: Other)
    int joined = -1;             // the outline's second row source or join (a source offset), -1 for none
    int endOf(int at) const {
      int e = n;
      for (int m : marks)
        if (m > at && m < e) e = m;
      return e;
    }
  };

  static bool columnName(const Toks& v, int k, int end) {
    const OTok& t = v[k];
    if (!(t.quoted() || (t.kind == K::Ident && !IsReservedWord(t.text)))) return false;
    for (const char* w : {"SYSDATE", "SYSTIMESTAMP", "USER", "ROWNUM", "LEVEL", "NOCYCLE", "TRUE", "FALSE"})
      if (t.word(w)) return false;
    if (k > 0 && v[k - 1].kind == K::Dot) return false;
    if (k + 1 < end && (v[k + 1].kind == K::Dot || v[k + 1].kind == K::LParen)) return false;
    return true;
  }

  // What the name at k (in a range ending at end) is: as the outline says on
  // the tree road, from the tokens themselves on the token road.
  static Hierarchy::Named nameAt(const Toks& v, int k, int end, const Hierarchy& h) {
    if (h.tree) {
      const auto found = h.names.find(k);
      return found == h.names.end() ? Hierarchy::Other : found->second;
    }
    const OTok& t = v[k];
    const bool dotted = k > 0 && v[k - 1].kind == K::Dot;
    const QString pseudo = h.values ? h.values->PseudoColumn(t) : QString();
    if (h.values ? pseudo == u"LEVEL" : t.word("LEVEL") && !dotted && !(k + 1 < end && v[k + 1].kind == K::LParen)) return Hierarchy::Level;
    if (h.values ? pseudo == u"CONNECT_BY_ISLEAF" : t.word("CONNECT_BY_ISLEAF")) return Hierarchy::Leaf;
    if (h.values ? pseudo == u"CONNECT_BY_ISCYCLE" : t.word("CONNECT_BY_ISCYCLE")) return Hierarchy::Cycle;
    if ((t.kind == K::Ident || t.quoted()) && k + 2 < end && v[k + 1].kind == K::Dot && nameOf(t) == h.alias && !dotted)
      return Hierarchy::Qualified;
    return columnName(v, k, end) ? Hierarchy::Column : Hierarchy::Other;
  }

  // The condition [a, b) with its columns read from the row source q: bare
  // names get q as qualifier, the alias's own qualifier becomes q; subqueries
  // stay as they are. LEVEL becomes level.
  static Toks qualify(const Toks& v, int a, int b, const Hierarchy& h, const char* q, const Toks& level) {
    Toks out;
    const QString qual = QString::fromLatin1(q);
    for (int k = a; k < b; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen && k + 1 < b && v[k + 1].word("SELECT")) {
        const int j = matchForward(v, k, b);
        out.insert(out.end(), v.begin() + k, v.begin() + j + 1);
        k = j;
        continue;
      }
      switch (nameAt(v, k, b, h)) {
        case Hierarchy::Level:
        case Hierarchy::LoneLevel:
          for (const OTok& l : level) out.push_back(make(l.kind, l.text, t));
          continue;
        case Hierarchy::Qualified: out.push_back(make(K::Ident, qual, t)); continue;
        case Hierarchy::Column:
        case Hierarchy::Leaf:
        case Hierarchy::Cycle:
          out.push_back(make(K::Ident, qual, t));
          out.push_back(make(K::Dot, QStringLiteral("."), t));
          break;
        case Hierarchy::Other: break;
      }
      out.push_back(t);
    }
    return out;
  }

  // What the server's parser refuses in a hierarchy's clauses: START WITH or
  // CONNECT BY without a condition (ORA-00936), a CONNECT BY condition with
  // no relational operator ("CONNECT BY LEVEL", ORA-00920), ORDER SIBLINGS
  // without BY (ORA-00924).
  // The grammar read the clauses of a block on the tree road, and the parse
  // tells whether the CONNECT BY condition is one; the token road looks for a
  // relational operator among its words.
  static void checkHierarchyClauses(const Toks& v, const Hierarchy& h) {
    const int n = int(v.size());
    const int startWith = h.startWith, connect = h.connect, siblings = h.siblings;
    if (startWith >= 0 && h.endOf(startWith) <= startWith + 2)
      throw joinError(oraMissingExpression, "missing expression", v[qMin(startWith + 1, n - 1)]);
    const int c = connect + 2 + (connect + 2 < n && v[connect + 2].word("NOCYCLE") ? 1 : 0);
    const int connectEnd = h.endOf(connect);
    if (connectEnd <= c) throw joinError(oraMissingExpression, "missing expression", v[qMin(c - 1, n - 1)]);
    bool relational = h.tree && h.relational;
    for (int k = c; !h.tree && k < connectEnd && !relational; ++k) {
      const OTok& t = v[k];
      relational = (t.kind == K::Op && (t.text == u"=" || t.text == u"<" || t.text == u">" || t.text == u"<=" || t.text == u">=" ||
                                        t.text == u"<>" || t.text == u"!=" || t.text == u"^=")) ||
                   t.word("IS") || t.word("LIKE") || t.word("IN") || t.word("BETWEEN") || t.word("EXISTS") ||
                   t.word("REGEXP_LIKE") || t.word("LNNVL");
    }
    if (!relational) throw joinError(920, "invalid relational operator", v[connectEnd - 1]);
    if (siblings >= 0 && (siblings + 2 >= n || !v[siblings + 2].word("BY"))) throw joinError(924, "missing BY keyword", v[siblings + 1]);
  }

  static Hierarchy hierarchyClauses(const Toks& v) {
    Hierarchy h;
    h.n = int(v.size());
    const int n = h.n;
    for (int i = 0, d = 0; i < n; ++i) {
      if (v[i].kind == K::LParen) ++d;
      else if (v[i].kind == K::RParen) --d;
      if (d != 0 || v[i].kind != K::Ident) continue;
      const bool next = i + 1 < n;
      if (v[i].word("FROM") && h.from < 0) h.from = i, h.marks.push_back(i);
      else if (v[i].word("WHERE") && h.from >= 0 && h.where < 0) h.where = i, h.marks.push_back(i);
      else if (v[i].word("START") && next && v[i + 1].word("WITH")) h.startWith = i, h.marks.push_back(i);
      else if (v[i].word("CONNECT") && next && v[i + 1].word("BY")) h.connect = i, h.marks.push_back(i);
      else if (v[i].word("ORDER") && next && v[i + 1].word("SIBLINGS")) h.siblings = i, h.marks.push_back(i);
      else if ((v[i].word("ORDER") || v[i].word("GROUP")) && next && v[i + 1].word("BY")) h.marks.push_back(i);
      else if (v[i].word("HAVING")) h.marks.push_back(i);
    }
    return h;
  }

  // One row source: a table or view, or a subquery, with its alias.
  void hierarchySource(const Toks& v, Hierarchy& h) {
    if (h.tree) {
      if (h.joined >= 0) throw EOraError(3001, QStringLiteral("unimplemented feature: a hierarchical query over a join"), h.joined);
      return;
    }
    const int fromEnd = h.endOf(h.from);
    for (int k = h.from + 1, d = 0; k < fromEnd; ++k) {
      if (v[k].kind == K::LParen) ++d;
      else if (v[k].kind == K::RParen) --d;
      else if (d == 0 && (v[k].kind == K::Comma || v[k].word("JOIN")))
        throw joinError(3001, "unimplemented feature: a hierarchical query over a join", v[k]);
    }
    h.tableEnd = fromEnd;
    const OTok& last = v[fromEnd - 1];
    if (fromEnd - h.from > 2 && (last.quoted() || (last.kind == K::Ident && !IsReservedWord(last.text))) &&
        v[fromEnd - 2].kind != K::Dot)
      h.alias = nameOf(last), h.tableEnd = fromEnd - 1;
    else if (last.kind == K::RParen)
      h.alias = QStringLiteral("H$SRC");
    else
      h.alias = nameOf(last);
  }

  // The PRIOR operands name the parent's columns; their values on the child
  // row, along the path, tell a loop.
  void hierarchyCondition(const Toks& v, Hierarchy& h) {
    const OTok& o = v[h.connect];
    int c = h.connect + 2;
    h.nocycle = c < h.n && v[c].word("NOCYCLE");
    if (h.nocycle) ++c;
    const int connectEnd = h.endOf(h.connect);
    Toks parentLevel = snippet("(ORA_ADD(H$.LEVEL$, 1))", o);
    int k = c;
    while (k < connectEnd) {
      int p = k;
      while (p < connectEnd && !v[p].word("PRIOR")) ++p;
      append(h.cond, qualify(v, k, p, h, "A$", parentLevel));
      if (p >= connectEnd) break;
      const auto told = h.priorEnds.find(p);
      const int e = told != h.priorEnds.end() ? told->second : operandEnd(Toks(v.begin(), v.begin() + connectEnd), p);
      if (e == p) throw joinError(oraMissingExpression, "missing expression", v[p]);
      append(h.cond, snippet("(", v[p]));
      append(h.cond, qualify(v, p + 1, e + 1, h, "H$", snippet("H$.LEVEL$", o)));
      append(h.cond, snippet(")", v[p]));
      if (!h.key.empty()) append(h.key, snippet(", CHR(1),", v[p]));
      append(h.key, qualify(v, p + 1, e + 1, h, "A$", snippet("1", o)));
      k = e + 1;
    }
    if (h.cond.empty()) throw joinError(oraMissingExpression, "missing expression", o);
    h.keyCall = snippet("ORA_CONCAT(", o);
    append(h.keyCall, h.key.empty() ? snippet("NULL", o) : h.key);
    append(h.keyCall, snippet(")", o));
  }

  // SYS_CONNECT_BY_PATH at k, its arguments from the tokens.
  int carriedPath(const Toks& v, Hierarchy& h, Toks& out, int k, int y, const QString& name) {
    const int close = matchForward(v, k + 1, y);
    carryPath(v, h, out, k, splitCommas(v, k + 2, close), name);
    return close;
  }

  // SYS_CONNECT_BY_PATH at k with its arguments: a column the walk carries, grown on each level.
  void carryPath(const Toks& v, Hierarchy& h, Toks& out, int k, const std::vector<std::pair<int, int>>& args, const QString& name) {
    const OTok& o = v[h.connect];
    if (args.size() != 2) throw joinError(909, "invalid number of arguments", v[k]);
    const Toks sep(v.begin() + args[1].first, v.begin() + args[1].second);
    // Each value is checked for the separator on its way into the path (ORA-30004).
    auto checked = [&](Toks part) {
      Toks call = snippet("ORA_PATH_PART(", v[k]);
      append(call, part);
      call.push_back(make(K::Comma, QStringLiteral(","), v[k]));
      append(call, sep);
      call.push_back(make(K::RParen, QStringLiteral(")"), v[k]));
      return call;
    };
    const Toks value = checked(qualify(v, args[0].first, args[0].second, h, "A$", snippet("1", o)));
    Hierarchy::Carried c{snippet("ORA_CONCAT(", v[k]), snippet("ORA_CONCAT(H$.", v[k])};
    append(c.anchor, sep);
    c.anchor.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.anchor, value);
    c.anchor.push_back(make(K::RParen, QStringLiteral(")"), v[k]));
    c.step.push_back(make(K::Ident, name, v[k]));
    c.step.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.step, sep);
    c.step.push_back(make(K::Comma, QStringLiteral(","), v[k]));
    append(c.step, checked(qualify(v, args[0].first, args[0].second, h, "A$", snippet("(ORA_ADD(H$.LEVEL$, 1))", o))));
    c.step.push_back(make(K::RParen, QStringLiteral(")"), v[k]));
    h.carried.push_back(c);
    out.push_back(make(K::Ident, name, v[k]));
  }

  // CONNECT_BY_ROOT at k over the operand [a, b): the root row's value, carried down the walk.
  void carryRoot(const Toks& v, Hierarchy& h, Toks& out, int k, int a, int b, const QString& name) {
    h.carried.push_back({qualify(v, a, b, h, "A$", snippet("1", v[h.connect])), snippet("H$.", v[k])});
    h.carried.back().step.push_back(make(K::Ident, name, v[k]));
    out.push_back(make(K::Ident, name, v[k]));
  }

  // The block itself reads the walked rows under the source's alias;
  // SYS_CONNECT_BY_PATH, CONNECT_BY_ROOT and CONNECT_BY_ISLEAF read columns
  // the walk carries for them.
  void hierarchyRange(const Toks& v, Hierarchy& h, Toks& out, int x, int y) {
    const int n = h.n, from = h.from;
    for (int k = x; k < y; ++k) {
      const Hierarchy::Named named = nameAt(v, k, n, h);
      if (named == Hierarchy::Level || named == Hierarchy::LoneLevel) {
        out.push_back(make(K::Ident, QStringLiteral("LEVEL$"), v[k]));
        // A select item by itself (not an argument of a call in one).
        auto topLevel = [&] {
          for (int j = k - 1, depth = 0; j >= x; --j) {
            if (v[j].kind == K::RParen) ++depth;
            else if (v[j].kind == K::LParen && --depth < 0) return false;
          }
          return true;
        };
        const bool lone = h.tree ? named == Hierarchy::LoneLevel
                                 : k > 0 && k < from && (v[k - 1].word("SELECT") || v[k - 1].kind == K::Comma || v[k - 1].word("DISTINCT")) &&
                                       (v[k + 1].kind == K::Comma || k + 1 == from) && topLevel();
        if (lone) out.push_back(word("AS", v[k])), out.push_back(make(K::QuotedIdent, QStringLiteral("\"LEVEL\""), v[k]));
        continue;
      }
      if (named == Hierarchy::Leaf) {
        h.leafTest = true;
        out.push_back(make(K::Ident, QStringLiteral("ISLEAF$"), v[k]));
        continue;
      }
      if (named == Hierarchy::Cycle) {
        // Only a walk that leaves out the rows closing a loop can tell them.
        if (!h.nocycle) throw joinError(30930, "NOCYCLE keyword is required with CONNECT_BY_ISCYCLE pseudocolumn", v[k]);
        h.cycleTest = true;
        out.push_back(make(K::Ident, QStringLiteral("ISCYCLE$"), v[k]));
        continue;
      }
      const QString name = QStringLiteral("CARRIED%1$").arg(h.carried.size());
      if (h.tree) {
        if (const auto p = h.paths.find(k); p != h.paths.end()) {
          carryPath(v, h, out, k, p->second.args, name);
          k = p->second.close;
          continue;
        }
        if (const auto r = h.roots.find(k); r != h.roots.end()) {
          carryRoot(v, h, out, k, r->second.first, r->second.second, name);
          k = r->second.second - 1;
          continue;
        }
      } else if (v[k].word("SYS_CONNECT_BY_PATH") && k + 1 < y && v[k + 1].kind == K::LParen) {
        k = carriedPath(v, h, out, k, y, name);
        continue;
      } else if (v[k].word("CONNECT_BY_ROOT") && k + 1 < y && nameAt(v, k + 1, y, h) == Hierarchy::Column) {
        int e = k + 2;
        if (e + 1 < y && v[e].kind == K::Dot) e += 2;
        carryRoot(v, h, out, k, k + 1, e, name);
        k = e - 1;
        continue;
      }
      out.push_back(v[k]);
    }
  }

  // The carried columns of the walk's anchor or step.
  static void carry(const Hierarchy& h, Toks& cte, bool anchor, const OTok& o) {
    for (size_t i = 0; i < h.carried.size(); ++i) {
      cte.push_back(make(K::Comma, QStringLiteral(","), o));
      append(cte, anchor ? h.carried[i].anchor : h.carried[i].step);
      if (anchor) cte.push_back(word("AS", o)), cte.push_back(make(K::Ident, QStringLiteral("CARRIED%1$").arg(i), o));
    }
  }

  // Siblings leave the queue in this order; the engine names result columns
  // here. A key is a column of the row source (LEVEL, the same for all
  // siblings, orders nothing); the parse places the keys on the tree road.
  void siblingsOrder(const Toks& v, const Hierarchy& h, Toks& cte) {
    if (h.tree) {
      for (const Hierarchy::SiblingKey& s : h.siblingKeys) {
        const Hierarchy::Named named = nameAt(v, s.key, h.n, h);
        const int width = s.keyEnd - s.key;
        if (!((named == Hierarchy::Column && width == 1) || (named == Hierarchy::Qualified && width == 3) ||
              ((named == Hierarchy::Level || named == Hierarchy::LoneLevel) && width == 1)))
          throw joinError(3001, "unimplemented feature: ORDER SIBLINGS BY an expression", v[s.key]);
        cte.push_back(make(K::Comma, QStringLiteral(","), v[s.key]));
        if (named == Hierarchy::Level || named == Hierarchy::LoneLevel) cte.push_back(make(K::Ident, QStringLiteral("LEVEL$"), v[s.key]));
        else cte.push_back(v[s.keyEnd - 1]);
        cte.insert(cte.end(), v.begin() + s.keyEnd, v.begin() + s.end);
        nullsOrdering(v, s.keyEnd, s.end, cte);
      }
      return;
    }
    const int se = h.endOf(h.siblings);
    for (auto [ia, ib] : splitCommas(v, h.siblings + 3, se)) {
      cte.push_back(make(K::Comma, QStringLiteral(","), v[ia]));
      int k = ia;
      if (k + 2 < ib && v[k + 1].kind == K::Dot && nameOf(v[k]) == h.alias) k += 2;
      if (!(v[k].kind == K::Ident || v[k].quoted()) || (k + 1 < ib && !(v[k + 1].word("ASC") || v[k + 1].word("DESC"))))
        throw joinError(3001, "unimplemented feature: ORDER SIBLINGS BY an expression", v[ia]);
      cte.insert(cte.end(), v.begin() + k, v.begin() + ib);
      nullsOrdering(v, k, ib, cte);
    }
  }

  // The server sorts nulls as the highest values: a sibling key without
  // NULLS FIRST or LAST of its own gets the engine's words for that.
  static void nullsOrdering(const Toks& v, int a, int e, Toks& cte) {
    if (std::any_of(v.begin() + a, v.begin() + e, [](const OTok& t) { return t.word("NULLS"); })) return;
    const bool descending = e > a && v[e - 1].word("DESC");
    cte.push_back(word("NULLS", v[e - 1]));
    cte.push_back(word(descending ? "FIRST" : "LAST", v[e - 1]));
  }

  // The walk: a recursive WITH from the anchor (START WITH rows, or every
  // row) down the CONNECT BY condition, deepest level first.
  Toks hierarchyWalk(const Toks& v, const Hierarchy& h) {
    const OTok& o = v[h.connect];
    const Toks table(v.begin() + h.from + 1, v.begin() + h.tableEnd);
    // The path of keys tells a loop; without PRIOR there is no key, and a path
    // of empty keys would only grow with every level (CONNECT BY LEVEL <= n
    // would cost the square of n).
    Toks cte = snippet("(WITH RECURSIVE H$ AS (SELECT A$.*, 1 AS LEVEL$,", o);
    if (h.key.empty()) {
      append(cte, snippet("NULL AS PATH$", o));
    } else {
      append(cte, snippet("ORA_CONCAT(CHR(2),", o));
      append(cte, h.keyCall);
      append(cte, snippet(", CHR(2)) AS PATH$", o));
    }
    carry(h, cte, true, o);
    append(cte, snippet("FROM", o));
    append(cte, table);
    append(cte, snippet("A$", o));
    if (h.startWith >= 0) {
      append(cte, snippet("WHERE", v[h.startWith]));
      append(cte, qualify(v, h.startWith + 2, h.endOf(h.startWith), h, "A$", snippet("1", o)));
    }
    if (h.key.empty()) {
      append(cte, snippet("UNION ALL SELECT A$.*, ORA_ADD(H$.LEVEL$, 1), NULL", o));
    } else {
      append(cte, snippet("UNION ALL SELECT A$.*, ORA_ADD(H$.LEVEL$, 1), ORA_CONCAT(H$.PATH$,", o));
      append(cte, h.keyCall);
      append(cte, snippet(", CHR(2))", o));
    }
    carry(h, cte, false, o);
    append(cte, snippet("FROM H$,", o));
    append(cte, table);
    append(cte, snippet("A$ WHERE (", o));
    append(cte, h.cond);
    append(cte, snippet(") AND ORA_CONNECT_LEVEL(H$.LEVEL$) = 1", o));
    if (!h.key.empty()) {
      // A row that is its own ancestor: left out under NOCYCLE, an error otherwise.
      append(cte, snippet(h.nocycle ? "AND INSTR(H$.PATH$, ORA_CONCAT(CHR(2)," : "AND ORA_CONNECT_CHECK(H$.PATH$, ORA_CONCAT(CHR(2),", o));
      append(cte, h.keyCall);
      append(cte, snippet(h.nocycle ? ", CHR(2))) = 0" : ", CHR(2))) = 1", o));
    }
    append(cte, snippet("ORDER BY LEVEL$ DESC NULLS FIRST", o));
    if (h.siblings >= 0) siblingsOrder(v, h, cte);
    append(cte, snippet(") SELECT H$.*", o));
    if (h.leafTest) {
      // A leaf is a walked row that no row of the source has as its parent.
      append(cte, snippet(", CASE WHEN EXISTS (SELECT 1 FROM", o));
      append(cte, table);
      append(cte, snippet("A$ WHERE", o));
      append(cte, h.cond);
      append(cte, snippet(") THEN 0 ELSE 1 END AS ISLEAF$", o));
    }
    if (h.cycleTest) cycleColumn(h, table, cte);
    append(cte, snippet("FROM H$)", o));
    return cte;
  }

  // A walked row closes a loop when one of its children is also its
  // ancestor (or the row itself): the child's key is on the row's path, as
  // the walk's own loop test reads it. Without PRIOR there is no key and no loop.
  static void cycleColumn(const Hierarchy& h, const Toks& table, Toks& cte) {
    const OTok& o = table.front();
    if (h.key.empty()) {
      append(cte, snippet(", 0 AS ISCYCLE$", o));
      return;
    }
    append(cte, snippet(", CASE WHEN EXISTS (SELECT 1 FROM", o));
    append(cte, table);
    append(cte, snippet("A$ WHERE (", o));
    append(cte, h.cond);
    append(cte, snippet(") AND INSTR(H$.PATH$, ORA_CONCAT(CHR(2),", o));
    append(cte, h.keyCall);
    append(cte, snippet(", CHR(2))) > 0) THEN 1 ELSE 0 END AS ISCYCLE$", o));
  }

  Toks connectBlock(const Toks& v) {
    Hierarchy h = hierarchyClauses(v);
    h.values = FValues;
    return connectBlock(v, std::move(h));
  }

  // The block v whose clauses h places.
  Toks connectBlock(const Toks& v, Hierarchy h) {
    if (h.from < 0) throw joinError(923, "FROM keyword not found where expected", v[h.connect]);
    checkHierarchyClauses(v, h);
    hierarchySource(v, h);
    hierarchyCondition(v, h);
    Toks head, tail;
    hierarchyRange(v, h, head, 0, h.from + 1);
    for (int m : h.marks) {
      if (m == h.from || m == h.startWith || m == h.connect || m == h.siblings) continue;
      hierarchyRange(v, h, tail, m, h.endOf(m));
    }
    Toks out = head;
    append(out, hierarchyWalk(v, h));
    out.push_back(make(K::QuotedIdent, u'"' + QString(h.alias).replace(u'"', QStringLiteral("\"\"")) + u'"', v[h.from]));
    append(out, tail);
    return out;
  }

private:
  const ValuePlaces* FValues;
};

// The blocks and their clauses read from the statement's outline.
class TreeRoad {
  using Query = StatementOutline::Query;

public:
  TreeRoad(const StatementOutline* outline, const QString& text) : FOutline(outline), FValues(outline, text) {}

  // Each hierarchical block rewritten, inner blocks first; nullopt when the
  // grammar did not read the text or its tokens cannot be placed.
  std::optional<Toks> hierarchies(const Toks& v) const {
    const StatementOutline* o = FOutline;
    if (!o) return std::nullopt;
    int read = 0, written = 0;
    for (const Query& q : o->queries) read += q.hierarchy ? 1 : 0;
    for (int k = 0; k + 1 < int(v.size()); ++k) written += v[k].word("CONNECT") && v[k + 1].word("BY") ? 1 : 0;
    if (read != written) return std::nullopt;
    Toks w = v;
    for (auto q = o->queries.rbegin(); q != o->queries.rend(); ++q) {
      if (!q->hierarchy) continue;
      std::optional<Toks> next = block(w, *q, FValues);
      if (!next) return std::nullopt;
      w = std::move(*next);
    }
    return w;
  }

private:
  // The token of [from, end) at a source offset that is the word given; -1 when none is.
  static int wordAt(const Toks& v, int from, int end, int src, const char* w) {
    for (int k = from; k < end; ++k)
      if (v[k].src == src && v[k].word(w)) return k;
    return -1;
  }

  // v with the block q rewritten.
  static std::optional<Toks> block(const Toks& v, const Query& q, const ValuePlaces& values) {
    const int select = wordAt(v, 0, int(v.size()), q.select, "SELECT");
    if (select < 0) return std::nullopt;
    int end = indexAt(v, select, q.end);
    // A query in parentheses: its span holds them, the block stops before the closing one.
    for (int j = select, depth = 0; j < end; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen && --depth < 0) end = j;
    }
    const Toks b(v.begin() + select, v.begin() + end);
    std::optional<HierarchyPass::Hierarchy> h = clauses(b, q, values);
    if (!h) return std::nullopt;
    Toks w(v.begin(), v.begin() + select);
    append(w, HierarchyPass().connectBlock(b, std::move(*h)));
    w.insert(w.end(), v.begin() + end, v.end());
    return w;
  }

  // The block's clauses and PRIOR operands as token indexes of b.
  static std::optional<HierarchyPass::Hierarchy> clauses(const Toks& b, const Query& q, const ValuePlaces& values) {
    const int n = int(b.size());
    HierarchyPass::Hierarchy h;
    h.n = n;
    for (int c : q.clauses) {
      int k = -1;
      for (const char* w : {"FROM", "WHERE", "START", "CONNECT", "GROUP", "HAVING", "ORDER"})
        if (k < 0) k = wordAt(b, 0, n, c, w);
      if (k < 0 || k + 1 >= n) return std::nullopt;
      h.marks.push_back(k);
      if (b[k].word("FROM")) h.from = k;
      else if (b[k].word("WHERE")) h.where = k;
      else if (b[k].word("START")) h.startWith = k;
      else if (b[k].word("CONNECT")) h.connect = k;
      else if (b[k].word("ORDER") && b[k + 1].word("SIBLINGS")) h.siblings = k;
    }
    if (h.connect < 0 || b[h.connect].src != q.hierarchy->connect || (h.startWith >= 0) != (q.hierarchy->start >= 0))
      return std::nullopt;
    for (const Query::Hierarchy::Prior& p : q.hierarchy->priors) {
      const int k = wordAt(b, h.connect, n, p.word, "PRIOR");
      int e = k < 0 ? -1 : indexAt(b, k, p.operand.second) - 1;
      // A parenthesis an earlier pass closed around the operand stands at the operand's end.
      for (int j = k + 1, depth = 0; j <= e; ++j) {
        if (b[j].kind == K::LParen) ++depth;
        else if (b[j].kind == K::RParen && --depth < 0) e = j - 1;
      }
      if (e <= k) return std::nullopt;
      h.priorEnds[k] = e;
    }
    if (h.from < 0 || !source(b, q, h) || !names(b, q, values, h) || !siblingKeys(b, q, h) || !operators(b, q, h)) return std::nullopt;
    h.relational = q.hierarchy->relational;
    h.tree = true;
    return h;
  }

  // The end of the tokens [first, end) of a select item's part without the
  // heading an earlier pass wrote after it (AS "...", made from the item's last token).
  static int withoutHeading(const Toks& b, int first, int end) {
    if (end - first >= 3 && b[end - 2].word("AS") && b[end - 1].quoted() && b[end - 2].src == b[end - 3].src &&
        b[end - 2].srcEnd == b[end - 3].srcEnd && b[end - 1].src == b[end - 3].src)
      return end - 2;
    return end;
  }

  // CONNECT_BY_ROOT's operands and SYS_CONNECT_BY_PATH's arguments as token
  // indexes of b; false when one is not where the outline says, or the tokens
  // hold one the outline does not place (in a query within the block).
  static bool operators(const Toks& b, const Query& q, HierarchyPass::Hierarchy& h) {
    const int n = int(b.size());
    for (const Query::Hierarchy::Prior& r : q.roots) {
      const int k = wordAt(b, 0, n, r.word, "CONNECT_BY_ROOT");
      const std::optional<std::pair<int, int>> operand = k < 0 ? std::nullopt : spanTokens(b, k + 1, r.operand);
      if (!operand || operand->first != k + 1) return false;
      h.roots[k] = {operand->first, withoutHeading(b, operand->first, operand->second)};
    }
    for (const Query::Path& p : q.paths) {
      const int k = wordAt(b, 0, n, p.word, "SYS_CONNECT_BY_PATH");
      if (k < 0 || k + 1 >= n || b[k + 1].kind != K::LParen) return false;
      HierarchyPass::Hierarchy::PathCall call;
      call.close = withoutHeading(b, k, indexAt(b, k, p.span.second)) - 1;
      if (call.close <= k + 1 || b[call.close].kind != K::RParen) return false;
      for (int at = k + 2; const StatementOutline::Span& argument : p.arguments) {
        const std::optional<std::pair<int, int>> r = spanTokens(b, at, argument);
        if (!r || r->second > call.close) return false;
        call.args.push_back(*r);
        at = r->second;
      }
      h.paths[k] = std::move(call);
    }
    int roots = 0, paths = 0;
    for (int k = 0; k < n; ++k) {
      roots += b[k].word("CONNECT_BY_ROOT") ? 1 : 0;
      paths += b[k].word("SYS_CONNECT_BY_PATH") && k + 1 < n && b[k + 1].kind == K::LParen ? 1 : 0;
    }
    return roots == int(q.roots.size()) && paths == int(q.paths.size());
  }

  // ORDER SIBLINGS BY's keys and items as token indexes of b.
  static bool siblingKeys(const Toks& b, const Query& q, HierarchyPass::Hierarchy& h) {
    if (h.siblings < 0) return true;
    if (q.order < 0 || b[h.siblings].src != q.order || q.orderKeys.size() != q.orderItems.size()) return false;
    for (size_t i = 0; i < q.orderKeys.size(); ++i) {
      const std::optional<std::pair<int, int>> key = spanTokens(b, h.siblings, q.orderKeys[i]);
      const std::optional<std::pair<int, int>> item = spanTokens(b, h.siblings, q.orderItems[i]);
      if (!key || !item || key->first != item->first || key->second > item->second || key->second <= key->first) return false;
      h.siblingKeys.push_back({key->first, key->second, item->second});
    }
    return !h.siblingKeys.empty();
  }

  // The block's one row source and the name it reads it by; a second source
  // or a join is refused when the block is rewritten.
  static bool source(const Toks& b, const Query& q, HierarchyPass::Hierarchy& h) {
    if (q.sources.empty()) return false;
    const Query::Source& s = q.sources.front();
    if (q.sources.size() > 1) h.joined = q.sources[1].span.first;
    else if (s.kind == Query::Source::Join) h.joined = s.span.first;
    const int fromEnd = h.endOf(h.from);
    h.tableEnd = s.alias.first >= 0 ? indexAt(b, h.from, s.alias.first) : indexAt(b, h.from, s.span.second);
    if (h.joined < 0 && (h.tableEnd <= h.from + 1 || h.tableEnd > fromEnd)) return false;
    if (s.alias.first >= 0 && (h.tableEnd >= fromEnd || b[h.tableEnd].src != s.alias.first)) return false;
    h.alias = s.name.isEmpty() || (s.kind != Query::Source::Table && s.alias.first < 0) ? QStringLiteral("H$SRC") : s.name;
    return true;
  }

  // What each name the block reads is, by its first token. LEVEL and
  // CONNECT_BY_ISLEAF are the words the outline reads as those pseudo-columns
  // (not a quoted name, nor a column's part); of the other pseudo-columns only
  // ORA_ROWSCN is read from the source's rows like a column. A name an
  // earlier pass rewrote into something else is no name any more.
  static bool names(const Toks& b, const Query& q, const ValuePlaces& values, HierarchyPass::Hierarchy& h) {
    using Named = HierarchyPass::Hierarchy::Named;
    int next = 0;
    for (const Query::Column& c : q.columns) {
      // An earlier pass may have put a call in front of the name that
      // carries the name's source position (sal + 1 read as ORA_ADD(sal, 1)):
      // the name is the token at that position that reads as the name.
      int k = next;
      while (k < int(b.size()) &&
             (b[k].src != c.span.first || (!c.names.empty() && (!(b[k].kind == K::Ident || b[k].quoted()) || nameOf(b[k]) != c.names.front()))))
        ++k;
      if (k >= int(b.size()) || !(b[k].kind == K::Ident || b[k].quoted())) continue;
      next = k + 1;
      const QString pseudo = values.PseudoColumn(b[k]);
      Named named = Named::Other;
      if (pseudo == u"LEVEL") named = lone(q, c) ? Named::LoneLevel : Named::Level;
      else if (pseudo == u"CONNECT_BY_ISLEAF") named = Named::Leaf;
      else if (pseudo == u"CONNECT_BY_ISCYCLE") named = Named::Cycle;
      else if (!pseudo.isEmpty()) named = sourceValue(pseudo) ? Named::Column : Named::Other;
      else if (c.names.size() == 1 && (b[k].quoted() || HierarchyPass::columnName(b, k, int(b.size())))) named = Named::Column;
      else if (c.names.size() >= 2 && c.names.front() == h.alias) named = Named::Qualified;
      if (named != Named::Other) h.names[k] = named;
    }
    return true;
  }

  // A pseudo-column the walk reads from the row source's own rows.
  static bool sourceValue(const QString& pseudo) { return pseudo == u"ORA_ROWSCN"; }

  // A select item that is the name alone, without an alias.
  static bool lone(const Query& q, const Query::Column& c) {
    for (const Query::Item& item : q.items)
      if (item.span == c.span && item.alias.first < 0) return true;
    return false;
  }

  const StatementOutline* FOutline;
  ValuePlaces FValues;
};

}  // namespace

Toks Hierarchies(TranslateState& state, const Toks& v) {
  // The grammar's reading is asked for only when the tokens hold CONNECT, LEVEL or CONNECT_BY_ISCYCLE.
  const bool asks = std::any_of(v.begin(), v.end(), [](const OTok& t) {
    return t.word("CONNECT") || t.word("LEVEL") || t.word("CONNECT_BY_ISCYCLE");
  });
  return asks ? Hierarchies(state, v, state.Outline(true)) : v;
}

// LEVEL and CONNECT_BY_ISCYCLE are values of a hierarchical query block
// only: read as the pseudo-column in a block without CONNECT BY (a
// subquery's own included) they are refused as the server refuses them.
static void refuseLevelOutsideHierarchies(const StatementOutline& o) {
  for (const StatementOutline::PseudoColumn& p : o.pseudoColumns) {
    const bool cycle = p.names.front() == u"CONNECT_BY_ISCYCLE";
    if (p.names.front() != u"LEVEL" && !cycle) continue;
    const StatementOutline::Query* block = nullptr;
    for (const StatementOutline::Query& q : o.queries)
      if (q.span.first <= p.span.first && p.span.second <= q.span.second && (!block || q.span.first >= block->span.first)) block = &q;
    if (cycle && (!block || !block->hierarchy))
      throw EOraError(30930, QStringLiteral("NOCYCLE keyword is required with CONNECT_BY_ISCYCLE pseudocolumn"), p.span.first);
    if (block && !block->hierarchy) throw EOraError(1788, QStringLiteral("CONNECT BY clause required in this query block"), p.span.first);
  }
}

Toks Hierarchies(TranslateState& state, const Toks& v, const StatementOutline* outline) {
  if (outline) refuseLevelOutsideHierarchies(*outline);
  bool any = false;
  for (int k = 0; k + 1 < int(v.size()) && !any; ++k) any = v[k].word("CONNECT") && v[k + 1].word("BY");
  if (!any) return v;
  if (std::optional<Toks> w = TreeRoad(outline, state.text).hierarchies(v)) return *w;
  const ValuePlaces values(outline, state.text);
  return HierarchyPass(outline ? &values : nullptr).hierarchies(v, 0, int(v.size()));
}

}  // namespace oradb::translate
