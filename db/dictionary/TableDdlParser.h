#pragma once
// Reads the columns and constraints of a table back from its CREATE TABLE
// text (as the engine stores it). The engine's own catalogue knows neither
// constraint names nor check conditions, so the dictionary takes them from
// here.
#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

namespace oradb {

struct ParsedConstraint {
  QString name;        // empty when the text gives none
  char type = 'C';     // P, U, R or C
  QStringList columns;
  QString refTable;    // R only
  // R: the parent's owner when it is another user's (its table is in
  // another schema's file); empty for a parent of the table's own schema.
  QString refOwner;
  QStringList refColumns;
  QString condition;   // C only: the text inside CHECK ( )
  QString deleteRule = QStringLiteral("NO ACTION");
  bool notNull = false;  // a C constraint made from NOT NULL
  // [NOT] DEFERRABLE and INITIALLY IMMEDIATE | DEFERRED after it (INITIALLY
  // DEFERRED alone makes it deferrable, as on the server).
  bool deferrable = false;
  bool initiallyDeferred = false;
  // R: its parent key is deferrable, so the engine holds no key of it (set
  // when a table is made again, never read from the text).
  bool toDeferrableKey = false;
};

// The engine keeps what it cannot declare in a table's own text inside a
// comment of this mark (a deferrable foreign key's initial state), which the
// reading below takes as the words it holds.
inline constexpr char kConstraintStateMark[] = "/*ORA$STATE ";

struct ParsedTable {
  QStringList columns;  // in order
  std::vector<ParsedConstraint> constraints;
};

// Never throws: parts that do not parse are skipped.
ParsedTable ParseCreateTable(const QString& sql);

// The Oracle form of a declared type: data type, length, precision, scale
// (precision -1 and scale kNoScale when the server would show NULL; a scale
// may be negative, NUMBER(3,-1) rounding to tens).
struct OraTypeInfo {
  static constexpr int kNoScale = INT_MIN;
  QString dataType;
  int length = 0;
  int precision = -1;
  int scale = kNoScale;
  int charLength = 0;  // characters of a character type, 0 for the others
  QString charUsed;    // "B" (byte lengths) or "C" (character lengths) for character types, else empty
};
OraTypeInfo DescribeDeclaredType(const QString& declared);

// Whether an upper-cased word is the first word of a built-in type (NUMBER,
// VARCHAR2, BFILE, TIMESTAMP, NATIONAL of NATIONAL CHARACTER, ...) rather than
// the name of a type of a schema. PLS_INTEGER and BINARY_INTEGER count, as a
// table's column may be declared with them here.
bool IsBuiltinTypeWord(const QString& word);

// A column default as the user wrote it, from the engine's text of it: the
// engine's helper calls back to the words and operators they stand for
// ("ORA_SYSDATE ( )" is SYSDATE, "ORA_ADD ( a , b )" is a + b).
QString DefaultAsWritten(const QString& engineText);

// A CHECK's condition as the user wrote it: the text its note keeps (below);
// for a condition without one (a table made before the engine kept them), as a
// default's, each DATE or TIMESTAMP literal the engine keeps as its date text
// with a note of it as written ('2000-01-01 00:00:00' /*ORA$LITERAL DATE
// '2000-01-01' */) the literal again.
QString ConditionAsWritten(const QString& engineText);

// The engine's text of a CHECK ends with a note of the condition as written
// between its parentheses, trimmed, its comments kept: "/*ORA$CHECK text */",
// the text's % and * written %25 and %2A, so no comment of the user's ends
// the note early and the note holds no comment mark of its own.
inline constexpr char kCheckTextMark[] = "/*ORA$CHECK ";
QString CheckTextNote(const QString& written);
// The written text an engine condition's closing note keeps; empty when it has none.
QString NotedCheckText(const QString& condition);
// The condition without the engine's notes (the written text's and the
// literals'), for a condition that must stand inside a comment.
QString WithoutConditionNotes(const QString& condition);
// The condition, its engine's text and its written text, with the references
// to column `from` naming `to` instead, for RENAME COLUMN.
QString RenamedInCondition(const QString& condition, const QString& from, const QString& to);

}  // namespace oradb
