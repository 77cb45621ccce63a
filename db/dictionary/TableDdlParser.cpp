/*
 * Recovers dictionary facts from the SQL text the engine keeps for a table: its columns and
 * constraints, defaults and check conditions in the user's wording, and the type, length and
 * precision a declared type stands for. The text is cut into words by WordText, and the parsing
 * helpers share a cursor i that they move past what they consumed, so the order of calls decides
 * what is read next. Wording comes first from notes the engine left in comments; without one, ORA_
 * helper calls are turned back into operators, keywords and casts by a recursive walk over word
 * ranges. Note writing and note reading must stay exact inverses.
 */
#include "db/dictionary/TableDdlParser.h"

#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/CheckPadding.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace oradb {
namespace {

using Toks = WordText;

// Names inside "( a, b DESC )" starting at the "(".
QStringList nameList(const Toks& t, int& i, int end) {
  // Without a "(" the list is empty and i stays where it was, so REFERENCES with no column list
  // simply gives no columns. Otherwise i ends just past the ")".
  QStringList out;
  if (i >= end || !t.IsSymbol(i, "(")) return out;
  ++i;
  while (i < end && !t.IsSymbol(i, ")")) {
    if (t.IsName(i) && !t.IsWord(i, "ASC") && !t.IsWord(i, "DESC")) out << t.Name(i);
    ++i;
  }
  if (i < end) ++i;
  return out;
}

// The source text of a parenthesised part, without the parentheses.
QString innerText(const QString& sql, const Toks& t, int& i, int end) {
  // The text is cut out of sql by offset, so spacing and case survive; t must have been built from
  // this same sql. "(a > (1))" gives "a > (1)". If the closing parenthesis is absent the result is
  // empty and i has reached end.
  if (i >= end || !t.IsSymbol(i, "(")) return QString();
  const int from = t.Begin(i) + 1;
  int depth = 0;
  for (; i < end; ++i) {
    if (t.IsSymbol(i, "(")) ++depth;
    else if (t.IsSymbol(i, ")") && --depth == 0) {
      const int to = t.Begin(i);
      ++i;
      return sql.mid(from, to - from).trimmed();
    }
  }
  return QString();
}

// Expects i at REFERENCES and leaves it at the first word that is not part of the clause, so the
// caller can go on with state words or another constraint.
void references(const Toks& t, int& i, int end, ParsedConstraint& c) {
  ++i;  // REFERENCES
  if (i < end && t.IsName(i)) {
    c.refTable = t.Name(i);
    ++i;
    // The first name is taken for the table until a dot follows; then it moves to the owner. The
    // owner must be set before refTable is overwritten.
    if (i + 1 < end && t.IsSymbol(i, ".")) c.refOwner = c.refTable, c.refTable = t.Name(i + 1), i += 2;
  }
  c.refColumns = nameList(t, i, end);
  while (i < end && t.IsWord(i, "ON")) {
    const bool del = i + 1 < end && t.IsWord(i + 1, "DELETE");
    // Steps over ON and the word after it. The action's words are then joined up to the next
    // clause, so ON DELETE SET NULL gives "SET NULL"; the action of an ON clause other than DELETE
    // is consumed but not kept.
    i += 2;
    QString rule;
    while (i < end && !t.IsWord(i, "ON") && !t.IsWord(i, "CONSTRAINT") && !t.IsWord(i, "NOT") && !t.IsWord(i, "DEFERRABLE") &&
           !t.IsWord(i, "INITIALLY"))
      rule += (rule.isEmpty() ? QString() : QStringLiteral(" ")) + t.At(i++).toString().toUpper();
    if (del) c.deleteRule = rule;
  }
}

// The state words at t[i] of the constraint just read: true when they were some.
bool readState(const Toks& t, int& i, int end, ParsedConstraint* c) {
  // A null c means no constraint has been read yet in this part; the words are still consumed so
  // that the caller's loop moves on.
  if (t.IsWord(i, "DEFERRABLE")) {
    if (c) c->deferrable = true;
    ++i;
  } else if (t.IsWord(i, "NOT") && i + 1 < end && t.IsWord(i + 1, "DEFERRABLE")) {
    // Both words go together: if NOT were skipped alone, the DEFERRABLE after it would set the
    // flag to true.
    if (c) c->deferrable = false;
    i += 2;
  } else if (t.IsWord(i, "INITIALLY") && i + 1 < end && (t.IsWord(i + 1, "DEFERRED") || t.IsWord(i + 1, "IMMEDIATE"))) {
    // INITIALLY DEFERRED implies deferrable even when that word is not written, while INITIALLY
    // IMMEDIATE leaves the flag as it was.
    if (c) c->initiallyDeferred = t.IsWord(i + 1, "DEFERRED"), c->deferrable = c->deferrable || c->initiallyDeferred;
    i += 2;
  } else {
    return false;
  }
  return true;
}

// The text with the engine's state comments opened: their words read as written.
QString openStateMarks(const QString& sql) {
  // Words inside a comment are not seen by WordText, so the comment signs are overwritten with
  // blanks in place. The length does not change and the neighbouring words stay apart. An unclosed
  // mark ends the work and is left as it is.
  const QLatin1String mark(kConstraintStateMark);
  if (!sql.contains(mark)) return sql;
  QString text = sql;
  for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, at)) {
    const qsizetype close = text.indexOf(QLatin1String("*/"), at);
    if (close < 0) break;
    for (qsizetype k = at; k < at + mark.size(); ++k) text[k] = u' ';
    text[close] = text[close + 1] = u' ';
  }
  return text;
}

// The note the engine writes after a DATE or TIMESTAMP literal, holding it as written.
const QLatin1String kLiteralMark("/*ORA$LITERAL ");

// The text with the engine's notes of these marks taken out of the gaps
// between its words (a text literal holding a mark's letters is a word).
QString withoutNotes(const QString& text, std::initializer_list<QLatin1String> marks) {
  // Gap k is the stretch before word k, and k == Count() is the tail after the last word, hence
  // the <= in the loop. Words are copied untouched; only gaps are searched.
  const WordText t(text);
  QString out;
  int from = 0;
  for (int k = 0; k <= t.Count(); ++k) {
    const int gapFrom = k == 0 ? 0 : t.End(k - 1), gapTo = k < t.Count() ? t.Begin(k) : int(text.size());
    out += QStringView(text).mid(from, gapFrom - from);
    QString gap = text.mid(gapFrom, gapTo - gapFrom);
    for (const QLatin1String& mark : marks)
      for (qsizetype at = gap.indexOf(mark); at >= 0; at = gap.indexOf(mark, at)) {
        const qsizetype close = gap.indexOf(QLatin1String("*/"), at + mark.size());
        if (close < 0) break;
        // The search resumes at the same position, so a second note directly behind the removed
        // one is found too.
        gap.remove(at, close + 2 - at);
      }
    out += gap;
    from = gapTo;
  }
  return out;
}

// The written text of a note "/*ORA$CHECK text */" ending `gap` (blanks after
// it); a comment of the user's may stand before it.
QString noteIn(QStringView gap) {
  const QLatin1String mark(kCheckTextMark);
  gap = gap.trimmed();
  // Starting at the last mark drops a user's comment before the note. With no mark, -1 becomes 0
  // and the test below rejects the gap.
  gap = gap.mid(std::max<qsizetype>(gap.lastIndexOf(mark), 0));
  if (!gap.startsWith(mark) || !gap.endsWith(QLatin1String(" */")) || gap.size() < mark.size() + 3) return QString();
  const QStringView coded = gap.mid(mark.size(), gap.size() - mark.size() - 3);
  // CheckTextNote codes each star as %2A, so a bare star means the gap holds something other than
  // one single note.
  if (coded.contains(u'*')) return QString();
  QString text;
  for (qsizetype k = 0; k < coded.size(); ++k) {
    // Decoding is one pass from left to right, so "%252A" gives the text "%2A" and not a star.
    if (coded.mid(k, 3) == u"%25") text += u'%', k += 2;
    else if (coded.mid(k, 3) == u"%2A") text += u'*', k += 2;
    else text += coded[k];
  }
  return text;
}

// The note of a deferrable CHECK, whose text stands in a state comment and
// its note after it (TableModel::CreateSql): in a gap from t[i], the word
// after its condition, on through its state words.
QString noteAfter(const QString& sql, const WordText& t, int i, int end) {
  // i must be at least 1, as the first gap looked at begins at the end of word i - 1. The gap
  // before word k is tested before the word itself, so a note after the last state word is found
  // even when k has reached end.
  for (int k = i;; ++k) {
    const int to = k < t.Count() ? t.Begin(k) : int(sql.size());
    if (const QString note = noteIn(QStringView(sql).mid(t.End(k - 1), to - t.End(k - 1))); !note.isEmpty()) return note;
    if (k >= end || !(t.IsWord(k, "DEFERRABLE") || t.IsWord(k, "NOT") || t.IsWord(k, "INITIALLY") || t.IsWord(k, "DEFERRED") ||
                      t.IsWord(k, "IMMEDIATE")))
      return QString();
  }
}

}  // namespace

// Works in two passes over the words: first the parts between the outer parentheses are found,
// then each part is read as a column or a table-level constraint. Text with no "(" gives an empty
// result.
ParsedTable ParseCreateTable(const QString& written) {
  ParsedTable out;
  const QString sql = openStateMarks(written);
  const Toks t(sql);
  int open = 0;
  while (open < t.Count() && !t.IsSymbol(open, "(")) ++open;
  if (open >= t.Count()) return out;
  // The parts between top-level commas.
  std::vector<std::pair<int, int>> parts;
  // Only commas at depth 1 split, so in "a NUMBER(10, 2), b DATE" the comma inside NUMBER stands
  // at depth 2 and two parts result.
  int depth = 0;
  // If the outer parenthesis is never closed, the last part runs to the end of the text.
  int start = open + 1, close = t.Count();
  for (int k = open; k < t.Count(); ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")") && --depth == 0) {
      close = k;
      break;
    } else if (t.IsSymbol(k, ",") && depth == 1)
      parts.push_back({start, k}), start = k + 1;
  }
  parts.push_back({start, close});
  for (auto [a, end] : parts) {
    if (a >= end) continue;
    int i = a;
    const bool tableLevel = t.IsWord(i, "CONSTRAINT") || t.IsWord(i, "PRIMARY") || t.IsWord(i, "UNIQUE") ||
                            t.IsWord(i, "FOREIGN") || t.IsWord(i, "CHECK");
    QString column;
    if (!tableLevel) {
      // A part that starts with neither a constraint word nor a name is left out as a whole.
      if (!t.IsName(i)) continue;
      column = t.Name(i);
      out.columns << column;
      ++i;
      // The type and anything up to the first constraint word.
      while (i < end && !(t.IsWord(i, "CONSTRAINT") || t.IsWord(i, "NOT") || t.IsWord(i, "NULL") || t.IsWord(i, "PRIMARY") ||
                          t.IsWord(i, "UNIQUE") || t.IsWord(i, "REFERENCES") || t.IsWord(i, "CHECK") || t.IsWord(i, "DEFAULT")))
        ++i;
    }
    // Holds the name after CONSTRAINT until the constraint it belongs to has been read.
    QString pendingName;
    // State words may only change a constraint made in this part; without this count they would
    // fall on the last one of the part before.
    const size_t madeBefore = out.constraints.size();
    while (i < end) {
      if (readState(t, i, end, out.constraints.size() > madeBefore ? &out.constraints.back() : nullptr)) continue;
      if (t.IsWord(i, "CONSTRAINT") && i + 1 < end) {
        pendingName = t.Name(i + 1);
        i += 2;
        continue;
      }
      ParsedConstraint c;
      c.name = pendingName;
      bool made = true;
      if (t.IsWord(i, "PRIMARY") || t.IsWord(i, "UNIQUE")) {
        c.type = t.IsWord(i, "PRIMARY") ? 'P' : 'U';
        i += t.IsWord(i, "PRIMARY") ? 2 : 1;
        // A table-level key lists its columns; a column-level one covers just the column it stands
        // on. The same split is made for foreign keys below.
        if (tableLevel) c.columns = nameList(t, i, end);
        else c.columns << column;
        while (i < end && (t.IsWord(i, "ASC") || t.IsWord(i, "DESC") || t.IsWord(i, "AUTOINCREMENT"))) ++i;
      } else if (t.IsWord(i, "FOREIGN") && tableLevel) {
        c.type = 'R';
        i += 2;  // FOREIGN KEY
        c.columns = nameList(t, i, end);
        if (i < end && t.IsWord(i, "REFERENCES")) references(t, i, end, c);
      } else if (t.IsWord(i, "REFERENCES")) {
        c.type = 'R';
        c.columns << column;
        references(t, i, end, c);
      } else if (t.IsWord(i, "CHECK")) {
        c.type = 'C';
        if (!tableLevel) c.columns << column;
        ++i;
        // innerText also moves i past the ")", which is where noteAfter has to start.
        c.condition = ddl::WithoutUnpaddedMarks(innerText(sql, t, i, end));
        // A note already inside the condition wins. One found after the state words is put at the
        // end of the condition, the place where NotedCheckText looks for it.
        if (sql.contains(QLatin1String(kCheckTextMark)) && NotedCheckText(c.condition).isEmpty())
          if (const QString note = noteAfter(sql, t, i, end); !note.isEmpty()) c.condition += u' ' + CheckTextNote(note);
      } else if (t.IsWord(i, "NOT") && i + 1 < end && t.IsWord(i + 1, "NULL") && !tableLevel) {
        c.type = 'C';
        c.notNull = true;
        c.columns << column;
        // NOT NULL is kept as a check with a made-up condition, such as "NAME" IS NOT NULL with
        // the column quoted; the notNull flag tells it from a check the user wrote.
        c.condition = QStringLiteral("\"%1\" IS NOT NULL").arg(column);
        i += 2;
      } else if (t.IsWord(i, "DEFAULT")) {
        // A default makes no constraint, but its value must be stepped over so that its words,
        // such as the NULL of DEFAULT NULL, are not read as one. A parenthesised value is skipped
        // whole, a signed one as two words, anything else as one.
        made = false;
        ++i;
        if (i < end && t.IsSymbol(i, "(")) innerText(sql, t, i, end);
        else if (i < end && (t.IsSymbol(i, "-") || t.IsSymbol(i, "+"))) i += 2;
        else if (i < end) ++i;
      } else {
        made = false;
        // A word with no meaning here, such as a plain NULL, is passed; this step also guarantees
        // that the loop ends.
        ++i;
      }
      if (made) {
        // A name serves one constraint: in CONSTRAINT c1 NOT NULL UNIQUE, c1 goes to NOT NULL and
        // the unique key stays unnamed.
        pendingName.clear();
        out.constraints.push_back(c);
      }
    }
  }
  // A check names the columns its condition reads.
  for (ParsedConstraint& c : out.constraints) {
    // This waits until all parts are read, because a table-level check may stand before a column
    // it uses. Column-level checks already have their column. Names that are not columns of the
    // table are dropped, and repeated ones are taken once.
    if (c.type != 'C' || !c.columns.isEmpty()) continue;
    for (const QString& n : NamesIn(c.condition))
      if (out.columns.contains(n) && !c.columns.contains(n)) c.columns << n;
  }
  return out;
}

namespace {

// Declared ahead because the helpers below call it for their operands while it calls them, so
// nested helper calls are undone at any depth.
QString writtenText(const WordText& t, int a, int b);

// ORA_CHAIN('ops', x0, x1, ...) as written: x0 op x1 op x2 ..., each | of
// its spelling (with its two mask letters) a ||.
QString chainText(const WordText& t, const std::vector<std::pair<int, int>>& args) {
  // The first argument is a quoted text, so its quotes are cut off. With '+|xy' and the operands
  // a, b, c the result is "a + b || c": the | skips its two mask letters before the next operator
  // is read. The caller makes sure that there are at least two arguments and that the first is a
  // text.
  const QStringView ops = t.At(args[0].first).mid(1).chopped(1);
  QString out = writtenText(t, args[1].first, args[1].second);
  size_t next = 2;
  for (qsizetype k = 0; k < ops.size() && next < args.size(); ++k, ++next) {
    const bool join = ops[k] == u'|';
    out += join ? QStringLiteral(" || ") : QStringLiteral(" ") + ops[k] + u' ';
    if (join) k += 2;
    out += writtenText(t, args[next].first, args[next].second);
  }
  return out;
}

// ORA_FIT(value, kind, size, scale, '') is a CAST as written: its type again
// from the kind's letters and the numbers; empty for a column's fit or a kind
// the letters do not name.
QString castWritten(const WordText& t, const std::vector<std::pair<int, int>>& args) {
  // Gives an argument only when it is a single word, else an empty text, which then fails the
  // checks below. An empty result makes writtenText keep the call as it stands.
  const auto text = [&](int n) { return args[n].second == args[n].first + 1 ? t.Str(args[n].first) : QString(); };
  if (text(4) != u"''") return QString();
  const QString code = text(1);
  bool sized = false, scaled = false;
  const int size = text(2).toInt(&sized), scale = text(3).toInt(&scaled);
  // The code still has its quotes, so the kind letter is at index 1 and an optional C for
  // character units at index 2: 'VC' with size 20 gives VARCHAR2(20 CHAR).
  if (code.size() < 3 || !sized || !scaled) return QString();
  const QString unit = code.size() > 3 && code[2] == u'C' ? QStringLiteral(" CHAR") : QString();
  QString type;
  switch (code[1].unicode()) {
    case 'N':
      type = size <= 0 ? QStringLiteral("NUMBER")
             : scale   ? QStringLiteral("NUMBER(%1, %2)").arg(size).arg(scale)
                       : QStringLiteral("NUMBER(%1)").arg(size);
      break;
    case 'V': type = QStringLiteral("VARCHAR2(%1%2)").arg(size).arg(unit); break;
    case 'C': type = QStringLiteral("CHAR(%1%2)").arg(size).arg(unit); break;
    case 'D': type = QStringLiteral("DATE"); break;
    // For a timestamp the size holds the fractional digits, and a non-zero scale only says that
    // they are to be shown.
    case 'T': type = scale ? QStringLiteral("TIMESTAMP(%1)").arg(size) : QStringLiteral("TIMESTAMP"); break;
    default: return QString();
  }
  return QStringLiteral("CAST(%1 AS %2)").arg(writtenText(t, args[0].first, args[0].second), type);
}

// An operand of + or - as written: the engine keeps a DATE or TIMESTAMP
// literal as its value's text ('2024-01-01 00:00:00'), which is the literal
// again there (a text is no operand of date arithmetic on the server).
QString operandText(const WordText& t, int a, int b) {
  static const QRegularExpression date(QStringLiteral("^'(\\d{4}-\\d\\d-\\d\\d) 00:00:00'$"));
  static const QRegularExpression timestamp(QStringLiteral("^'\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d+'$"));
  if (b == a + 1 && t.Kind(a) == WordKind::String) {
    const QString s = t.Str(a);
    // Only a midnight value becomes a DATE literal, as that form has no time part; '2024-01-01
    // 10:00:00' matches neither pattern and stays a text.
    if (const QRegularExpressionMatch m = date.match(s); m.hasMatch()) return QStringLiteral("DATE '%1'").arg(m.captured(1));
    if (timestamp.match(s).hasMatch()) return QStringLiteral("TIMESTAMP ") + s;
  }
  return writtenText(t, a, b);
}

// The text of tokens [a, b) with the engine's helpers undone.
QString writtenText(const WordText& t, int a, int b) {
  // Walks the words once. A known helper call is replaced as a whole, everything else is copied
  // word by word with spacing set anew, so the layout of the input is not kept.
  static const std::pair<const char*, const char*> words[] = {
      {"ORA_SYSDATE", "SYSDATE"}, {"ORA_SYSTIMESTAMP", "SYSTIMESTAMP"}, {"ORA_USER", "USER"}, {"ORA_UID", "UID"}};
  static const std::pair<const char*, const char*> operators[] = {
      {"ORA_ADD", " + "}, {"ORA_SUB", " - "}, {"ORA_MUL", " * "}, {"ORA_DIV", " / "}, {"ORA_CONCAT", " || "}};
  QString out;
  auto append = [&](const QString& text, bool tight) {
    if (!out.isEmpty() && !tight && !out.endsWith(u'(') && !out.endsWith(u'.')) out += u' ';
    out += text;
  };
  for (int i = a; i < b; ++i) {
    if (t.Kind(i) == WordKind::Name && i + 1 < b && t.IsSymbol(i + 1, "(")) {
      int depth = 0, close = i + 1;
      std::vector<std::pair<int, int>> args;
      int from = i + 2;
      for (int j = i + 1; j < b; ++j) {
        if (t.IsSymbol(j, "(")) ++depth;
        else if (t.IsSymbol(j, ")") && --depth == 0) {
          close = j;
          break;
        } else if (t.IsSymbol(j, ",") && depth == 1) {
          args.push_back({from, j});
          from = j + 1;
        }
      }
      // Empty parentheses add no argument, which is how ORA_SYSDATE() passes the args.empty() test
      // below.
      if (from < close) args.push_back({from, close});
      // Staying empty means the call is not a helper or could not be undone. Then only its name is
      // copied and the loop goes on into its arguments, so NVL(ORA_SYSDATE(), x) still becomes
      // NVL(SYSDATE, x).
      QString replaced;
      for (const auto& [engine, word] : words)
        if (t.IsWord(i, engine) && args.empty()) replaced = QString::fromLatin1(word);
      for (const auto& [engine, op] : operators)
        if (t.IsWord(i, engine) && args.size() >= 2) {
          QStringList parts;
          for (const auto& [x, y] : args) parts << operandText(t, x, y);
          replaced = parts.join(QString::fromLatin1(op));
        }
      if (t.IsWord(i, "ORA_CONCAT_AS") && args.size() >= 3) {  // its first argument marks the operands that are text
        QStringList parts;
        for (size_t p = 1; p < args.size(); ++p) parts << writtenText(t, args[p].first, args[p].second);
        replaced = parts.join(QStringLiteral(" || "));
      }
      if (t.IsWord(i, "ORA_CHAIN") && args.size() >= 2 && t.Kind(args[0].first) == WordKind::String)
        replaced = chainText(t, args);
      if (t.IsWord(i, "ORA_FIT") && args.size() == 5) replaced = castWritten(t, args);
      if (!replaced.isEmpty()) {
        append(replaced, false);
        // Jumps to the closing parenthesis, since the arguments are already part of the
        // replacement.
        i = close;
        continue;
      }
    }
    const bool tight = t.IsSymbol(i, ")") || t.IsSymbol(i, ",") || t.IsSymbol(i, ".") ||
                       (t.IsSymbol(i, "(") && i > a && t.Kind(i - 1) == WordKind::Name);
    append(t.At(i).toString(), tight);
  }
  return out;
}

}  // namespace

QString DefaultAsWritten(const QString& engineText) {
  // The user's text, kept beside the engine's form when the table was made.
  static const QLatin1String mark("/*ORA$DEFAULT ");
  if (const int at = int(engineText.indexOf(mark)); at >= 0) {
    const int end = int(engineText.indexOf(QLatin1String(" */"), at));
    if (end > at) return engineText.mid(at + mark.size(), end - at - mark.size());
  }
  // Text without a helper is returned untouched, which keeps its spacing; writtenText would set it
  // anew.
  if (!engineText.contains(QLatin1String("ORA_"))) return engineText;
  const WordText t(engineText);
  return writtenText(t, 0, t.Count());
}

QString CheckTextNote(const QString& written) {
  QString coded = written;
  // The percent sign must be coded first, or the one in each new %2A would be coded again. "a*b%"
  // becomes "a%2Ab%25".
  coded.replace(u'%', QStringLiteral("%25")).replace(u'*', QStringLiteral("%2A"));
  return QLatin1String(kCheckTextMark) + coded + QStringLiteral(" */");
}

QString NotedCheckText(const QString& condition) {
  if (!condition.contains(QLatin1String(kCheckTextMark))) return QString();
  const WordText t(condition);
  // Only the gap after the last word is read, so the mark's letters inside a text literal do not
  // count as a note.
  const int from = t.Count() > 0 ? t.End(t.Count() - 1) : 0;
  return noteIn(QStringView(condition).mid(from));
}

QString WithoutConditionNotes(const QString& condition) {
  return withoutNotes(condition, {QLatin1String(kCheckTextMark), kLiteralMark}).trimmed();
}

namespace {

// The text with each name of column `from` (not a qualifier nor a function) naming `to`, quoted.
QString renamedColumn(const QString& text, const QString& from, const QString& to) {
  const WordText t(text);
  QString renamed;
  int last = 0;
  for (int k = 0; k < t.Count(); ++k) {
    // The name after a dot is still renamed, as it is the column of a qualified reference; the one
    // before the dot is not.
    if (!t.IsName(k) || t.Name(k) != from || t.IsSymbol(k + 1, ".") || t.IsSymbol(k + 1, "(")) continue;
    renamed += text.mid(last, t.Begin(k) - last) + QuoteName(to);
    last = t.End(k);
  }
  return renamed + text.mid(last);
}

}  // namespace

// The condition and the wording in its note must change together, or the two would name different
// columns. The note is taken out, renamed in decoded form and coded again; literal notes stay in
// the engine's part.
QString RenamedInCondition(const QString& condition, const QString& from, const QString& to) {
  const QString written = NotedCheckText(condition);
  const QString engine = renamedColumn(withoutNotes(condition, {QLatin1String(kCheckTextMark)}).trimmed(), from, to);
  return written.isEmpty() ? engine : engine + u' ' + CheckTextNote(renamedColumn(written, from, to));
}

// Tries the sources from best to weakest: the note with the whole condition, then the notes on
// single literals, then undoing the helper calls.
QString ConditionAsWritten(const QString& engineText) {
  if (const QString written = NotedCheckText(engineText); !written.isEmpty()) return written;
  const QLatin1String mark = kLiteralMark, close(" */");
  if (!engineText.contains(mark)) return DefaultAsWritten(engineText);
  // A note stands in the gap after a literal's word (never inside a text).
  const WordText t(engineText);
  QString text;
  int from = 0;
  for (int k = 0; k < t.Count(); ++k) {
    if (t.Kind(k) != WordKind::String) continue;
    const int gapEnd = k + 1 < t.Count() ? t.Begin(k + 1) : int(engineText.size());
    const QStringView gap = QStringView(engineText).mid(t.End(k), gapEnd - t.End(k)).trimmed();
    if (!gap.startsWith(mark) || gap.indexOf(close, mark.size()) != gap.size() - close.size()) continue;
    text += QStringView(engineText).mid(from, t.Begin(k) - from);
    // The note's content takes the place of both the literal and the gap: '2024-01-01 00:00:00'
    // followed by a note holding DATE '2024-01-01' becomes DATE '2024-01-01'.
    text += gap.mid(mark.size(), gap.size() - mark.size() - close.size());
    from = gapEnd;
    if (k + 1 < t.Count()) text += u' ';
  }
  text += QStringView(engineText).mid(from);
  return DefaultAsWritten(text);
}

// The comparison is exact, so the word must come in upper case. Types of several words are known
// by their first one, such as DOUBLE or NATIONAL.
bool IsBuiltinTypeWord(const QString& word) {
  static const QSet<QString> words{
      QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
      QStringLiteral("NCHAR"), QStringLiteral("CHARACTER"), QStringLiteral("NUMBER"), QStringLiteral("NUMERIC"),
      QStringLiteral("DECIMAL"), QStringLiteral("DEC"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
      QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"), QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
      QStringLiteral("BINARY_FLOAT"), QStringLiteral("BINARY_DOUBLE"), QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"),
      QStringLiteral("INTERVAL"), QStringLiteral("CLOB"), QStringLiteral("NCLOB"), QStringLiteral("BLOB"),
      QStringLiteral("BFILE"), QStringLiteral("RAW"), QStringLiteral("LONG"), QStringLiteral("ROWID"),
      QStringLiteral("UROWID"), QStringLiteral("XMLTYPE"), QStringLiteral("BOOLEAN"), QStringLiteral("JSON"),
      QStringLiteral("NATIONAL"), QStringLiteral("PLS_INTEGER"), QStringLiteral("BINARY_INTEGER")};
  return words.contains(word);
}

OraTypeInfo DescribeDeclaredType(const QString& declared) {
  OraTypeInfo info;
  const QString d = declared.trimmed().toUpper();
  static const QRegularExpression re(QStringLiteral("^([A-Z0-9_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:(BYTE|CHAR)\\s*)?(?:,\\s*(-?\\s*\\d+)\\s*)?\\))?\\s*$"));
  static const QRegularExpression timestamp(QStringLiteral("^TIMESTAMP\\s*(?:\\(\\s*(\\d)\\s*\\))?\\s*(WITH\\s+(LOCAL\\s+)?TIME\\s+ZONE)?$"));
  // Timestamps are matched first because their zone words follow the parentheses, which the
  // general pattern does not accept. Without digits the precision is 6; only WITH TIME ZONE takes
  // 13 bytes, the local form 11 like the plain one.
  if (const auto t = timestamp.match(d); t.hasMatch()) {
    const int digits = t.captured(1).isEmpty() ? 6 : t.captured(1).toInt();
    info.dataType = QStringLiteral("TIMESTAMP(%1)").arg(digits);
    if (!t.captured(2).isEmpty()) info.dataType += t.captured(3).isEmpty() ? QStringLiteral(" WITH TIME ZONE") : QStringLiteral(" WITH LOCAL TIME ZONE");
    info.length = !t.captured(2).isEmpty() && t.captured(3).isEmpty() ? 13 : 11;
    info.scale = digits;
    return info;
  }
  const auto m = re.match(d);
  // A declaration the pattern does not fit is used whole as the type name, with no length or
  // scale.
  const QString base = m.hasMatch() ? m.captured(1).trimmed() : d;
  // -1 stands for no number given, so that a written 0 can be told from it.
  const int a = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
  // The engine keeps a declared type as tokens: "NUMBER ( 3 , - 1 )".
  const std::optional<int> b =
      m.hasMatch() && !m.captured(4).isEmpty() ? std::optional<int>(m.captured(4).remove(u' ').toInt()) : std::nullopt;
  const bool charUnits = m.hasMatch() && m.captured(3) == u"CHAR";
  if (base.isEmpty()) {
    info.dataType = QStringLiteral("VARCHAR2");
    info.length = 4000;
  } else if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
    info.dataType = QStringLiteral("NUMBER");
    info.length = 22;
    info.precision = a;
    // NUMBER(10) gets scale 0, but a bare NUMBER keeps the unset scale, as it may hold any number
    // of decimals.
    if (a >= 0) info.scale = b.value_or(0);
  } else if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT") {
    info.dataType = QStringLiteral("NUMBER");
    info.length = 22;
    info.scale = 0;
  } else if (base == u"DATE") {
    info.dataType = base;
    info.length = 7;
  } else if (base == u"CLOB" || base == u"NCLOB" || base == u"BLOB" || base == u"BFILE") {
    info.dataType = base;
    info.length = 4000;
  } else if (base == u"FLOAT" || base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT" || base == u"REAL" || base == u"DOUBLE PRECISION") {
    info.dataType = base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE PRECISION" ? QStringLiteral("FLOAT") : base;
    info.length = base.startsWith(u"BINARY") ? (base == u"BINARY_FLOAT" ? 4 : 8) : 22;
    // FLOAT precision counts binary digits: 126 when none is given, 63 for REAL.
    if (info.dataType == u"FLOAT") info.precision = a >= 0 ? a : base == u"REAL" ? 63 : 126;
  } else {
    info.dataType = base == u"VARCHAR" || base == u"TEXT" ? QStringLiteral("VARCHAR2") : base == u"CHARACTER" ? QStringLiteral("CHAR") : base;
    info.length = a >= 0 ? a : (info.dataType == u"CHAR" || base == u"NCHAR" ? 1 : base == u"LONG" ? 0 : 4000);
    if (info.dataType.endsWith(u"CHAR") || info.dataType.endsWith(u"CHAR2")) {
      // An AL32UTF8 database holds up to 4 bytes a character, the national
      // character set (AL16UTF16) 2; character lengths count characters.
      const bool national = info.dataType.startsWith(u'N');
      // The character count must be saved before the length is turned into bytes. VARCHAR2(20
      // CHAR) gives 20 and 80, NVARCHAR2(10) gives 10 and 20, and CHAR(600 CHAR) is capped at 2000
      // bytes instead of 2400.
      info.charLength = info.length;
      info.charUsed = national || charUnits ? QStringLiteral("C") : QStringLiteral("B");
      if (national) info.length *= 2;
      else if (charUnits) info.length = qMin(info.length * 4, info.dataType == u"CHAR" ? 2000 : 4000);
    }
  }
  return info;
}

}  // namespace oradb
