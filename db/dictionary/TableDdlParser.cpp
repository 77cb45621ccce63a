#include "db/dictionary/TableDdlParser.h"

#include "db/SqlLexer.h"

#include <QRegularExpression>

namespace oradb {
namespace {

using Toks = std::vector<SqlToken>;

bool isName(const SqlToken& t) { return t.kind == SqlToken::Ident || t.kind == SqlToken::QuotedIdent; }

// Names inside "( a, b DESC )" starting at the "(".
QStringList nameList(const Toks& t, size_t& i, size_t end) {
  QStringList out;
  if (i >= end || t[i].kind != SqlToken::LParen) return out;
  ++i;
  while (i < end && t[i].kind != SqlToken::RParen) {
    if (isName(t[i]) && !t[i].isWord("ASC") && !t[i].isWord("DESC")) out << t[i].name();
    ++i;
  }
  if (i < end) ++i;
  return out;
}

// The source text of a parenthesised part, without the parentheses.
QString innerText(const QString& sql, const Toks& t, size_t& i, size_t end) {
  if (i >= end || t[i].kind != SqlToken::LParen) return QString();
  const int from = t[i].pos + 1;
  int depth = 0;
  for (; i < end; ++i) {
    if (t[i].kind == SqlToken::LParen) ++depth;
    else if (t[i].kind == SqlToken::RParen && --depth == 0) {
      const int to = t[i].pos;
      ++i;
      return sql.mid(from, to - from).trimmed();
    }
  }
  return QString();
}

void references(const Toks& t, size_t& i, size_t end, ParsedConstraint& c) {
  ++i;  // REFERENCES
  if (i < end && isName(t[i])) {
    c.refTable = t[i].name();
    ++i;
    if (i + 1 < end && t[i].kind == SqlToken::Dot) c.refTable = t[i + 1].name(), i += 2;
  }
  c.refColumns = nameList(t, i, end);
  while (i < end && t[i].isWord("ON")) {
    const bool del = i + 1 < end && t[i + 1].isWord("DELETE");
    i += 2;
    QString rule;
    while (i < end && !t[i].isWord("ON") && !t[i].isWord("CONSTRAINT") && !t[i].isWord("NOT") && !t[i].isWord("DEFERRABLE"))
      rule += (rule.isEmpty() ? QString() : QStringLiteral(" ")) + t[i++].text.toUpper();
    if (del) c.deleteRule = rule;
  }
}

}  // namespace

ParsedTable ParseCreateTable(const QString& sql) {
  ParsedTable out;
  const Toks t = SignificantTokens(sql);
  size_t open = 0;
  while (open < t.size() && t[open].kind != SqlToken::LParen) ++open;
  if (open >= t.size()) return out;
  // The parts between top-level commas.
  std::vector<std::pair<size_t, size_t>> parts;
  int depth = 0;
  size_t start = open + 1, close = t.size();
  for (size_t k = open; k < t.size(); ++k) {
    if (t[k].kind == SqlToken::LParen) ++depth;
    else if (t[k].kind == SqlToken::RParen && --depth == 0) {
      close = k;
      break;
    } else if (t[k].kind == SqlToken::Comma && depth == 1)
      parts.push_back({start, k}), start = k + 1;
  }
  parts.push_back({start, close});
  for (auto [a, end] : parts) {
    if (a >= end) continue;
    size_t i = a;
    const bool tableLevel = t[i].isWord("CONSTRAINT") || t[i].isWord("PRIMARY") || t[i].isWord("UNIQUE") ||
                            t[i].isWord("FOREIGN") || t[i].isWord("CHECK");
    QString column;
    if (!tableLevel) {
      if (!isName(t[i])) continue;
      column = t[i].name();
      out.columns << column;
      ++i;
      // The type and anything up to the first constraint word.
      while (i < end && !(t[i].isWord("CONSTRAINT") || t[i].isWord("NOT") || t[i].isWord("NULL") || t[i].isWord("PRIMARY") ||
                          t[i].isWord("UNIQUE") || t[i].isWord("REFERENCES") || t[i].isWord("CHECK") || t[i].isWord("DEFAULT")))
        ++i;
    }
    QString pendingName;
    while (i < end) {
      if (t[i].isWord("CONSTRAINT") && i + 1 < end) {
        pendingName = t[i + 1].name();
        i += 2;
        continue;
      }
      ParsedConstraint c;
      c.name = pendingName;
      bool made = true;
      if (t[i].isWord("PRIMARY") || t[i].isWord("UNIQUE")) {
        c.type = t[i].isWord("PRIMARY") ? 'P' : 'U';
        i += t[i].isWord("PRIMARY") ? 2 : 1;
        if (tableLevel) c.columns = nameList(t, i, end);
        else c.columns << column;
        while (i < end && (t[i].isWord("ASC") || t[i].isWord("DESC") || t[i].isWord("AUTOINCREMENT"))) ++i;
      } else if (t[i].isWord("FOREIGN") && tableLevel) {
        c.type = 'R';
        i += 2;  // FOREIGN KEY
        c.columns = nameList(t, i, end);
        if (i < end && t[i].isWord("REFERENCES")) references(t, i, end, c);
      } else if (t[i].isWord("REFERENCES")) {
        c.type = 'R';
        c.columns << column;
        references(t, i, end, c);
      } else if (t[i].isWord("CHECK")) {
        c.type = 'C';
        if (!tableLevel) c.columns << column;
        ++i;
        c.condition = innerText(sql, t, i, end);
      } else if (t[i].isWord("NOT") && i + 1 < end && t[i + 1].isWord("NULL") && !tableLevel) {
        c.type = 'C';
        c.notNull = true;
        c.columns << column;
        c.condition = QStringLiteral("\"%1\" IS NOT NULL").arg(column);
        i += 2;
      } else if (t[i].isWord("DEFAULT")) {
        made = false;
        ++i;
        if (i < end && t[i].kind == SqlToken::LParen) innerText(sql, t, i, end);
        else if (i < end && (t[i].isOp("-") || t[i].isOp("+"))) i += 2;
        else if (i < end) ++i;
      } else {
        made = false;
        ++i;
      }
      if (made) {
        pendingName.clear();
        out.constraints.push_back(c);
      }
    }
  }
  // A check names the columns its condition reads.
  for (ParsedConstraint& c : out.constraints) {
    if (c.type != 'C' || !c.columns.isEmpty()) continue;
    for (const SqlToken& k : SignificantTokens(c.condition))
      if (isName(k) && out.columns.contains(k.name()) && !c.columns.contains(k.name())) c.columns << k.name();
  }
  return out;
}

OraTypeInfo DescribeDeclaredType(const QString& declared) {
  OraTypeInfo info;
  const QString d = declared.trimmed().toUpper();
  static const QRegularExpression re(QStringLiteral("^([A-Z0-9_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:(?:BYTE|CHAR)\\s*)?(?:,\\s*(-?\\d+)\\s*)?\\))?\\s*$"));
  const auto m = re.match(d);
  const QString base = m.hasMatch() ? m.captured(1).trimmed() : d;
  const int a = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
  const int b = m.hasMatch() && !m.captured(3).isEmpty() ? m.captured(3).toInt() : -1;
  if (base.isEmpty()) {
    info.dataType = QStringLiteral("VARCHAR2");
    info.length = 4000;
  } else if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
    info.dataType = QStringLiteral("NUMBER");
    info.length = 22;
    info.precision = a;
    info.scale = a >= 0 ? qMax(b, 0) : -1;
  } else if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT") {
    info.dataType = QStringLiteral("NUMBER");
    info.length = 22;
    info.scale = 0;
  } else if (base == u"DATE") {
    info.dataType = base;
    info.length = 7;
  } else if (base.startsWith(u"TIMESTAMP")) {
    info.dataType = QStringLiteral("TIMESTAMP(%1)").arg(a >= 0 ? a : 6);
    info.length = 11;
    info.scale = a >= 0 ? a : 6;
  } else if (base == u"CLOB" || base == u"NCLOB" || base == u"BLOB" || base == u"BFILE") {
    info.dataType = base;
    info.length = 4000;
  } else if (base == u"FLOAT" || base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT" || base == u"REAL" || base == u"DOUBLE PRECISION") {
    info.dataType = base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE PRECISION" ? QStringLiteral("FLOAT") : base;
    info.length = base.startsWith(u"BINARY") ? (base == u"BINARY_FLOAT" ? 4 : 8) : 22;
    if (info.dataType == u"FLOAT") info.precision = a >= 0 ? a : 126;
  } else {
    info.dataType = base == u"VARCHAR" || base == u"TEXT" ? QStringLiteral("VARCHAR2") : base;
    info.length = a >= 0 ? a : (base == u"CHAR" || base == u"NCHAR" ? 1 : base == u"LONG" ? 0 : 4000);
  }
  return info;
}

}  // namespace oradb
