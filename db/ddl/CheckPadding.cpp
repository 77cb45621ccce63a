/*
 * Finds, token by token, the CHECK comparisons whose two operands are bare columns of differing
 * padding, and tags them in the text. MarkUnpaddedChecks first maps the columns of the table's
 * list to their padding, then scans the CHECK conditions against that map, collecting offsets into
 * the unchanged text before it inserts anything. WithoutUnpaddedMarks removes the same constant,
 * so both directions depend on its exact wording.
 */
#include "db/ddl/CheckPadding.h"

#include "db/SqlWords.h"

#include <QHash>

#include <map>

namespace oradb::ddl {
namespace {

// The comment inside tells this collation from a COLLATE BINARY the user wrote, which
// WithoutUnpaddedMarks leaves in place.
const QLatin1String kMark(" COLLATE BINARY /*ORA$UNPADDED*/");

enum class Padding { Other, Char, Varchar };

// The character columns of the table's list, t[open] its "(".
QHash<QString, Padding> characterColumns(const WordText& t, int open, int close) {
  QHash<QString, Padding> out;
  for (int a = open + 1; a < close;) {
    int b = a, depth = 0;
    // Only a comma outside brackets ends an element, so NUMBER(10,2) stays whole.
    for (; b < close && !(depth == 0 && t.IsSymbol(b, ",")); ++b) depth += t.IsSymbol(b, "(") ? 1 : t.IsSymbol(b, ")") ? -1 : 0;
    static const char* const constraints[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"};
    bool column = t.IsName(a) && t.IsName(a + 1);
    for (const char* w : constraints) column = column && !t.IsWord(a, w);
    if (column) {
      const QString type = t.Name(a + 1);
      bool rtrim = false;
      for (int k = a + 2; k + 1 < b; ++k) rtrim = rtrim || (t.IsWord(k, "COLLATE") && t.IsWord(k + 1, "RTRIM"));
      // A CHAR column without COLLATE RTRIM is left out and so counts as Other: it has no such
      // collation to override.
      if (rtrim && (type.startsWith(u"CHAR") || type.startsWith(u"NCHAR"))) out.insert(t.Name(a), Padding::Char);
      else if (type.startsWith(u"VARCHAR") || type.startsWith(u"NVARCHAR")) out.insert(t.Name(a), Padding::Varchar);
    }
    a = b + 1;
  }
  return out;
}

bool comparison(const WordText& t, int k) {
  for (const char* op : {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})
    if (t.IsSymbol(k, op)) return true;
  return false;
}

// Where an operand of one word stands alone: between a bracket, AND, OR or NOT and the operator.
bool aloneBefore(const WordText& t, int k) {
  // In V || C = V the token before C is ||, so the left side is an expression and gets no mark.
  return t.IsSymbol(k, "(") || t.IsWord(k, "AND") || t.IsWord(k, "OR") || t.IsWord(k, "NOT");
}
bool aloneAfter(const WordText& t, int k) {
  return t.IsSymbol(k, ")") || t.IsWord(k, "AND") || t.IsWord(k, "OR");
}

}  // namespace

QString MarkUnpaddedChecks(const QString& createSql) {
  const WordText t(createSql);
  int open = 0;
  while (open < t.Count() && !t.IsSymbol(open, "(")) ++open;
  const int close = t.Closing(open);
  if (close < 0) return createSql;
  const QHash<QString, Padding> columns = characterColumns(t, open, close);
  if (columns.isEmpty()) return createSql;
  const auto padding = [&](int k) { return t.IsName(k) ? columns.value(t.Name(k), Padding::Other) : Padding::Other; };
  std::map<int, bool> marks;  // text offset after a left operand
  for (int i = open; i < close; ++i) {
    if (!t.IsWord(i, "CHECK") || !t.IsSymbol(i + 1, "(")) continue;
    const int end = t.Closing(i + 1);
    for (int k = i + 3; k + 1 < end; ++k) {
      if (!comparison(t, k) || !aloneBefore(t, k - 2) || !aloneAfter(t, k + 2) || t.IsWord(k - 2, "COLLATE")) continue;
      const Padding l = padding(k - 1), r = padding(k + 1);
      // One mark on the left operand is enough whichever side is CHAR, since an explicit COLLATE
      // overrides both columns' own.
      if ((l == Padding::Char && r == Padding::Varchar) || (l == Padding::Varchar && r == Padding::Char)) marks[t.End(k - 1)] = true;
    }
  }
  QString out = createSql;
  // Going from the last offset back keeps the earlier ones valid, as an insertion shifts only the
  // text after it.
  for (auto it = marks.rbegin(); it != marks.rend(); ++it)
    if (!out.mid(it->first).startsWith(kMark)) out.insert(it->first, kMark);
  return out;
}

QString WithoutUnpaddedMarks(const QString& condition) {
  return condition.contains(kMark) ? QString(condition).remove(kMark) : condition;
}

}  // namespace oradb::ddl
