/*
 * Makes broken variants of one SQL text, either by cutting it after each piece or by splitting it,
 * editing a few pieces at random and joining them again. Cutting keeps no state. Editing draws
 * from the object's generator, so a result depends on the seed and on the calls made before it.
 */
#include "StatementMutator.h"

#include <QRegularExpression>

#include <iterator>

namespace {

// Words and marks that steer the engine's readers: clause starts, brackets,
// hierarchy and outer-join forms, set operators, literals of every kind.
const char* const KSpecial[] = {
    "SELECT", "FROM", "WHERE", "GROUP", "BY", "ORDER", "SIBLINGS", "HAVING", "CONNECT", "PRIOR", "START", "WITH",
    "NOCYCLE", "LEVEL", "ROWNUM", "(", ")", ",", ".", "(+)", "||", "+", "-", "*", "/", "=", "<=", "CASE", "WHEN",
    "THEN", "ELSE", "END", "NULL", "''", "'x'", "0", "1", "-1", "1e400", "DATE", "TIMESTAMP", "INTERVAL", "UNION",
    "ALL", "MINUS", "INTERSECT", "EXISTS", "IN", "NOT", "AND", "OR", "AS", "JOIN", "ON", "LEFT", "USING", "INTO",
    "VALUES", "SET", "RETURNING", "FETCH", "FIRST", "ROWS", "ONLY", "OFFSET", "FOR", "UPDATE", "DISTINCT", "OVER",
    "PARTITION", "ROLLUP", "CUBE", "DECODE", "NVL", "SUBSTR", "TO_CHAR", "TO_DATE", "COUNT", "SUM", "MAX",
    "SYS_CONNECT_BY_PATH", "CONNECT_BY_ROOT", "WITHIN", "KEEP", "PIVOT", "MERGE", "MATCHED", "BEGIN", "DECLARE",
    "LOOP", "IF", "EXIT", ";", ":1", ":b", "\"Q\"", "emp", "dept", "dual", "*", "@", "%", "q'[x]'", "N'x'"};

}  // namespace

QStringList StatementMutator::Pieces(const QString& sql) {
  // An unclosed quote takes the rest of the text as one piece, and 'it''s' stays whole; 1e400
  // splits into 1 and e400.
  static const QRegularExpression piece(
      QStringLiteral(R"('(?:[^']|'')*'?|"[^"]*"?|[A-Za-z_][A-Za-z0-9_$#]*|[0-9]+(?:\.[0-9]+)?|\(\+\)|\|\||<=|>=|<>|!=|:=|\S)"));
  QStringList out;
  for (auto it = piece.globalMatch(sql); it.hasNext();) out << it.next().captured();
  return out;
}

QStringList StatementMutator::Prefixes(const QString& sql) {
  // Without the two-character operators, a||b is also cut between the bars, giving a| as a prefix.
  static const QRegularExpression piece(
      QStringLiteral(R"('(?:[^']|'')*'?|"[^"]*"?|[A-Za-z_][A-Za-z0-9_$#]*|[0-9]+(?:\.[0-9]+)?|\S)"));
  QStringList out;
  for (auto it = piece.globalMatch(sql); it.hasNext();) out << sql.left(it.next().capturedEnd());
  return out;
}

QString StatementMutator::Mutate(const QString& sql) {
  QStringList p = Pieces(sql);
  const std::uint32_t edits = 1 + below(3);
  for (std::uint32_t e = 0; e < edits && !p.isEmpty(); ++e) {
    // Three draws per edit in a fixed order, the word even when unused; changing this changes what
    // a seed yields.
    const int at = int(below(std::uint32_t(p.size())));
    const QString special = QString::fromUtf8(KSpecial[below(std::uint32_t(std::size(KSpecial)))]);
    switch (below(6)) {
      case 0: p.removeAt(at); break;
      case 1: p.insert(at, p[at]); break;
      case 2:
        // The last piece has no right neighbour, so the edit then changes nothing.
        if (at + 1 < p.size()) p.swapItemsAt(at, at + 1);
        break;
      case 3: p[at] = special; break;
      case 4: p.insert(at, special); break;
      default: p = p.mid(0, at + 1); break;
    }
  }
  // Blanks outside quotes become single spaces: a.b returns as a . b even where untouched.
  return p.join(u' ');
}
