/*
 * Scans Oracle text into words and answers questions about them: the engine's spelling of a name,
 * whether a word is a given keyword or symbol, and which names or binds a text holds. Spans only
 * index the text they were scanned from, so both travel together.
 */
#include "db/SqlWords.h"

#include "db/OraScript.h"

#include <algorithm>

namespace oradb {

// Scanning UTF-16 keeps the spans valid as QString indexes.
std::vector<SyntaxWord> WordsOf(const QString& sql) { return tidewell::ScanOracleWords(sql.toStdU16String()); }

// emp gives EMP, while "a""b" gives a"b with its case kept; the size test stops a lone quote mark
// matching as both ends.
QString NameOf(QStringView written) {
  if (written.size() >= 2 && written.front() == u'"' && written.back() == u'"')
    return written.mid(1, written.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return written.toString().toUpper();
}

bool IsWord(const QString& sql, const SyntaxWord& w, const char* word) {
  return w.kind == WordKind::Name && TextOf(sql, w.span).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsSymbol(const QString& sql, const SyntaxWord& w, const char* symbol) {
  return w.kind == WordKind::Symbol && TextOf(sql, w.span) == QLatin1String(symbol);
}

// Repeats stay, in text order, unlike in BindNames.
std::vector<QString> NamesIn(const QString& text) {
  std::vector<QString> names;
  for (const SyntaxWord& w : WordsOf(text))
    if (IsName(w)) names.push_back(NameOf(TextOf(text, w.span)));
  return names;
}

std::vector<QString> BindNames(const QString& text) {
  std::vector<QString> names;
  if (!text.contains(u':')) return names;
  // The body of a stored unit is compiled, not bound: ":NEW" and ":OLD" of a
  // trigger are its correlation names. Every other statement binds.
  for (const TDAStatement& st : SplitScript(text)) {
    const std::vector<SyntaxWord> words = WordsOf(st.SQL);
    if (st.Plsql && !words.empty() && IsWord(st.SQL, words.front(), "CREATE")) continue;
    for (const SyntaxWord& w : words)
      if (w.kind == WordKind::Bind) {
        const QString n = TextOf(st.SQL, w.span).mid(1).toString().toUpper();
        // First appearance sets the order: :b, :a, :B gives B, A.
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
      }
  }
  return names;
}

}  // namespace oradb
