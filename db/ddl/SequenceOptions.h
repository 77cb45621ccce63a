#pragma once
// The options of a sequence as CREATE SEQUENCE, ALTER SEQUENCE and an
// identity column's parenthesised list write them, checked as the server
// checks them, and the catalogue row (SYS.SEQ$) they make or change.
//
// SEQ$ keeps LAST_NUMBER as the next value to hand out, START_WITH as the
// definition wrote it (or implied it) and DRAWN, whether a value was handed
// out since the sequence was made or restarted: a new increment counts from
// the last value handed out, and a fresh sequence still starts where it said.
#include "db/SqlWords.h"
#include "db/tree/StatementOutline.h"

#include <sqlite3.h>

#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace oradb::ddl {

// IdentityAlter: an identity's options in ALTER TABLE ... MODIFY, where START
// WITH LIMIT VALUE may stand.
enum class SequenceStatement { Create, Alter, Identity, IdentityAlter };

struct SequenceOptions {
  static constexpr qint64 kLowest = std::numeric_limits<qint64>::min() + 1;
  static constexpr qint64 kHighest = std::numeric_limits<qint64>::max();
  qint64 inc = 1, start = 0, lo = 1, hi = kHighest, cache = 20;
  bool cycle = false;
  bool hasInc = false, hasStart = false, hasLo = false, hasHi = false, hasCycle = false, hasCache = false;
  bool noLo = false, noHi = false;  // NOMINVALUE, NOMAXVALUE
  bool restart = false;             // ALTER SEQUENCE ... RESTART
  bool limitValue = false;          // START WITH LIMIT VALUE
  // A bound beyond 64 bits, kept as the exact number's storage text; the
  // engine's own limit stands for it.
  QString loWritten, hiWritten;
  int startAt = 0;   // where START WITH was written (its error points there)
  int count = 0;     // options read
};

// Reads options from t[i, end); i moves past them. A word that is no option
// ends an identity's list (the caller decides); elsewhere it is ORA-00933.
// START WITH LIMIT VALUE is read for IdentityAlter only (else ORA-01722).
SequenceOptions ReadSequenceOptions(const WordText& t, int& i, int end, SequenceStatement kind);

// The options of an identity clause as the grammar's outline places them
// (each option's first word, its number and START WITH's LIMIT VALUE), read
// and checked as the words would be; nullopt when one is an option the
// engine does not take (the words then read the clause).
using IdentityOptionPart = StatementOutline::ColumnDefinition::IdentityOption;
std::optional<SequenceOptions> SequenceOptionsFromParts(const QString& sql, const std::vector<IdentityOptionPart>& parts, SequenceStatement kind);

// A new sequence's defaults filled in and checked (ORA-04002, 04004, 04006,
// 04008, 04013).
void SettleNewSequence(SequenceOptions& o);

// The SEQ$ row of a new sequence; the caller checked that the name is free.
void InsertSequence(sqlite3* db, const QString& owner, const QString& name, const SequenceOptions& o);

// ALTER SEQUENCE on the SEQ$ row of [owner.]name (ORA-02286 without options,
// ORA-02283 for START WITH without RESTART, ORA-04009 and ORA-04007 for a
// bound past the current value, and the checks of a new sequence). False
// when there is no such sequence.
bool AlterSequenceRow(sqlite3* db, const QString& owner, const QString& name, const SequenceOptions& o, int pos);

// Adds START_WITH and DRAWN to a SEQ$ made before they were kept.
void UpgradeSequenceTable(sqlite3* db);

}  // namespace oradb::ddl
