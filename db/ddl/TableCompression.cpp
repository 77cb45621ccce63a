/*
 * Reads a table's compression clauses and keeps the declared level in SYS.TABCOMPRESS$.
 * TakeCompression walks the statement's top level, has ReadCompression try each position, and
 * blanks what it recognises so that the engine never sees it. The level it returns goes to
 * RecordCompression once the table exists. An empty level means no compression, while nullopt
 * means that no clause was read.
 */
#include "db/ddl/TableCompression.h"

namespace oradb::ddl {

std::optional<QString> ReadCompression(const Toks& t, size_t& i) {
  size_t k = i;
  if (t.IsWord(k, "NOCOMPRESS")) {
    i = k + 1;
    return QString();
  }
  // The lookahead runs on k alone, so ROW STORE without COMPRESS after it returns nullopt with i
  // unmoved.
  const bool rowStore = t.IsWord(k, "ROW") && t.IsWord(k + 1, "STORE");
  const bool columnStore = t.IsWord(k, "COLUMN") && t.IsWord(k + 1, "STORE");
  if (rowStore || columnStore) k += 2;
  if (!t.IsWord(k, "COMPRESS")) return std::nullopt;
  ++k;
  QString level = QStringLiteral("BASIC");
  if (columnStore || t.IsWord(k, "FOR")) {
    // Hybrid columnar: QUERY is HIGH unless LOW is said, ARCHIVE the other way round.
    if (!t.IsWord(k, "FOR")) throw EOraError(905, QStringLiteral("missing keyword"), t.Begin(k));
    ++k;
    if (!columnStore && t.IsWord(k, "OLTP")) {
      level = QStringLiteral("ADVANCED"), ++k;
    } else if (!columnStore && (t.IsWord(k, "DIRECT_LOAD") || t.IsWord(k, "ALL")) && t.IsWord(k + 1, "OPERATIONS")) {
      level = t.IsWord(k, "ALL") ? QStringLiteral("ADVANCED") : QStringLiteral("BASIC"), k += 2;
    } else if (t.IsWord(k, "QUERY") || t.IsWord(k, "ARCHIVE")) {
      const bool query = t.IsWord(k, "QUERY");
      const bool high = t.IsWord(k + 1, "HIGH") || (query && !t.IsWord(k + 1, "LOW"));
      level = (query ? QStringLiteral("QUERY ") : QStringLiteral("ARCHIVE ")) + (high ? QStringLiteral("HIGH") : QStringLiteral("LOW"));
      // The level word is stepped over only when written: FOR QUERY LOW moves k by 2, a bare FOR
      // ARCHIVE by 1.
      k += t.IsWord(k + 1, "HIGH") || t.IsWord(k + 1, "LOW") ? 2 : 1;
      // [NO] ROW LEVEL LOCKING: how rows lock, which the engine's one writer has no use for.
      const size_t no = t.IsWord(k, "NO") ? 1 : 0;
      if (t.IsWord(k + no, "ROW") && t.IsWord(k + no + 1, "LEVEL") && t.IsWord(k + no + 2, "LOCKING")) k += no + 3;
    } else {
      throw EOraError(922, QStringLiteral("missing or invalid option"), k < t.size() ? t.Begin(k) : t.End(k - 1));
    }
  } else if (rowStore && t.IsWord(k, "ADVANCED")) {
    level = QStringLiteral("ADVANCED"), ++k;
  } else if (t.IsWord(k, "BASIC")) {
    ++k;
  }
  i = k;
  return level;
}

QString TakeCompression(const QString& sql, size_t nameEnd, std::optional<QString>& compressFor) {
  // Positions come from the unchanged sql while only text is blanked, one character for one, so
  // they stay valid throughout. COMPRESS FOR OLTP becomes 17 blanks and gives ADVANCED.
  const Toks t(sql);
  size_t k = nameEnd;
  if (t.IsSymbol(k, "(")) k = MatchingClose(t, k, t.size()) + 1;
  QString text = sql;
  // The scan ends at AS, so words of the query are never taken for a clause.
  while (k < t.size() && !t.IsWord(k, "AS")) {
    if (t.IsSymbol(k, "(")) {
      k = MatchingClose(t, k, t.size()) + 1;
      continue;
    }
    const size_t from = k;
    if (std::optional<QString> read = ReadCompression(t, k)) {
      compressFor = read;
      // Blanks keep the offsets of the rest for the errors the translation gives.
      for (int c = t.Begin(from); c < t.End(k - 1); ++c) text[c] = u' ';
    } else {
      ++k;
    }
  }
  return text;
}

void RecordCompression(sqlite3* db, const QString& owner, const QString& table, const QString& compressFor) {
  // Deleting first leaves no stale level behind and makes an empty compressFor a plain removal,
  // which is how DropTable uses it.
  Step(db, QStringLiteral("DELETE FROM SYS.TABCOMPRESS$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, table});
  if (!compressFor.isEmpty())
    Step(db, QStringLiteral("INSERT INTO SYS.TABCOMPRESS$ (OWNER, TABLE_NAME, COMPRESS_FOR) VALUES (?, ?, ?)"), {owner, table, compressFor});
}

void RenameCompression(sqlite3* db, const QString& owner, const QString& from, const QString& to) {
  // A table without compression has no row, and the update then changes nothing.
  Step(db, QStringLiteral("UPDATE SYS.TABCOMPRESS$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?"), {to, owner, from});
}

}  // namespace oradb::ddl
