// The rewrite of one query block's (+) markers into LEFT JOINs.
#include "db/translate/JoinBlockRewrite.h"

namespace oradb::translate {

// Names are compared exactly. When two items share a name the first wins, and -1 means no item has
// it.
int JoinBlockRewrite::JoinTables::itemOf(const QString& name) const {
  for (size_t t = 0; t < items.size(); ++t)
    if (items[t].name == name) return int(t);
  return -1;
}

// Run this once items is filled and before the first joinCondition, which indexes on, needs and
// optional by item number without a bounds check.
void JoinBlockRewrite::startJoin(JoinTables& j) {
  j.on.resize(j.items.size());
  j.needs.resize(j.items.size());
  j.optional.assign(j.items.size(), false);
}

void JoinBlockRewrite::joinCondition(const Toks& v, int ca, int cb, const Term& t, JoinTables& j) {
  if (t.marks.empty()) {
    if (!j.rest.empty()) j.rest.push_back(word("AND", v[ca]));
    j.rest.insert(j.rest.end(), v.begin() + ca, v.begin() + cb);
    return;
  }
  // This is tested only for a term that holds a marker, so an OR or IN without one stays in WHERE
  // untouched.
  if (t.orIn >= 0) throw EOraError(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"), t.orIn);
  int outerT = -1;
  for (const Mark& m : t.marks) {
    // An unqualified marker can be resolved only when the block has a single FROM item, which is
    // then item 0.
    if (m.item < 0) {
      if (j.items.size() != 1)
        throw joinError(904, "invalid identifier: a column marked (+) needs its table's name or alias", v[m.at]);
      outerT = 0;
    } else if (outerT >= 0 && outerT != m.item) {
      throw joinError(1468, "a predicate may reference only one outer-joined table", v[m.at]);
    } else {
      outerT = m.item;
    }
  }
  Toks cond;
  // One forward pass is enough because marks follow the order of the text; out of order, a marker
  // would be copied into the condition.
  size_t next = 0;
  for (int k = ca; k < cb; ++k) {
    if (next < t.marks.size() && t.marks[next].at == k) {
      ++next;
      k += 2;  // the marker's three tokens
      continue;
    }
    cond.push_back(v[k]);
  }
  // The marked table's own columns are no dependency: left in, the table would wait for itself and
  // end in ORA-01416.
  std::set<int> reads = t.reads;
  reads.erase(outerT);
  j.optional[outerT] = true;
  j.needs[outerT].insert(reads.begin(), reads.end());
  if (!j.on[outerT].empty()) j.on[outerT].push_back(word("AND", v[ca]));
  j.on[outerT].insert(j.on[outerT].end(), cond.begin(), cond.end());
}

// Inner tables first, in their order, then each optional table once all
// the tables its ON clause reads are placed; out receives the FROM list.
void JoinBlockRewrite::placeJoinTables(const Toks& v, JoinTables& j, Toks& out) {
  std::vector<bool> placed(j.items.size(), false);
  bool firstItem = true;
  for (size_t t = 0; t < j.items.size(); ++t) {
    if (j.optional[t]) continue;
    if (!firstItem) out.push_back(make(K::Comma, QStringLiteral(","), v[j.items[t].a]));
    out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
    placed[t] = true;
    firstItem = false;
  }
  // A round that goes on has placed at least one table, so items.size() rounds suffice. For FROM
  // c, b, a with a.x = b.y(+) AND b.z = c.w(+), a is placed first, round 0 passes over c and
  // places b, and round 1 places c.
  for (size_t round = 0; round < j.items.size(); ++round) {
    bool progress = false;
    for (size_t t = 0; t < j.items.size(); ++t) {
      if (placed[t]) continue;
      bool ready = true;
      for (int r : j.needs[t]) ready = ready && placed[r];
      if (!ready) continue;
      const OTok& o = v[j.items[t].a];
      placed[t] = true;
      progress = true;
      // Reached only when no inner table exists: for a alone with a.x(+) = 5, a is listed plainly
      // and a.x = 5 goes to WHERE.
      if (firstItem) {
        // Nothing to join to: the server ignores the marker.
        out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
        if (!j.rest.empty()) j.rest.push_back(word("AND", o));
        j.rest.insert(j.rest.end(), j.on[t].begin(), j.on[t].end());
        firstItem = false;
        continue;
      }
      out.push_back(word("LEFT", o));
      out.push_back(word("JOIN", o));
      out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
      out.push_back(word("ON", o));
      out.insert(out.end(), j.on[t].begin(), j.on[t].end());
    }
    if (!progress) break;
  }
  // Tables still unplaced wait on each other, as with a.x = b.y(+) AND b.z = a.w(+), where a needs
  // b and b needs a.
  for (size_t t = 0; t < j.items.size(); ++t)
    if (!placed[t]) throw joinError(1416, "two tables cannot be outer-joined to each other", v[j.items[t].a]);
}

Toks JoinBlockRewrite::rewritten(const Toks& v, int from, int where, int whereEnd, JoinTables& j) {
  Toks out(v.begin(), v.begin() + from + 1);
  // This must precede the test of rest, since placing the tables can add conditions to it.
  placeJoinTables(v, j, out);
  // When every condition moved into an ON clause, the WHERE word is dropped too.
  if (!j.rest.empty()) {
    out.push_back(v[where]);
    out.insert(out.end(), j.rest.begin(), j.rest.end());
  }
  out.insert(out.end(), v.begin() + whereEnd, v.end());
  return out;
}

}  // namespace oradb::translate
