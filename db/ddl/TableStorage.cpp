/*
 * Reads the storage words of table and index statements into a TableStorage, checks them, and
 * keeps them in SYS.TABSTORAGE$ and SYS.INDSTORAGE$. ReadStorageItem is the shared core: it takes
 * one item at a token index, moves the index past it and fills the field, and the readers for
 * CREATE TABLE, CREATE INDEX and USING INDEX loop over it. Text that is passed on has the words it
 * took replaced by blanks of the same length, so error offsets still fit the user's statement.
 * Unset optional fields mean "not stated", and this difference is carried through to the stored
 * rows. Bad values are raised as EOraError at the offending token.
 */
#include "db/ddl/TableStorage.h"

#include <limits>

namespace oradb::ddl {

// Tests whether anything was stated, not its value: NOLOGGING alone sets logging to false and the
// storage is still not empty. A new field must be added here too, or RecordStorage and
// RecordIndexStorage return early when it is the only one given.
bool TableStorage::empty() const {
  return !tablespace && !pctFree && !pctUsed && !iniTrans && !maxTrans && !initial && !next && !minExtents && !maxExtents &&
         !pctIncrease && !bufferPool && !logging && !cache && !rowMovement && !segmentCreated && !degree;
}

namespace {

// The upper bound for MINEXTENTS, MAXEXTENTS and PCTINCREASE, and also the value kept for
// MAXEXTENTS UNLIMITED.
constexpr qint64 kMaxExtents = 2147483645;

// A whole number at t[i] (i moves past it); nullopt when there is none.
std::optional<qint64> integerAt(const Toks& t, size_t& i) {
  // On failure i stays where it was, which callers use both to treat the number as optional and to
  // point an error at the bad token.
  if (t.Kind(int(i)) != WordKind::Number) return std::nullopt;
  bool ok = false;
  const qint64 v = t.Str(int(i)).toLongLong(&ok);
  if (!ok) return std::nullopt;
  ++i;
  return v;
}

// A size: an integer and a unit K, M, G, T, P or E, written apart or joined
// to it ("64K" or "64 K"); bytes.
std::optional<qint64> sizeAt(const Toks& t, size_t& i) {
  // Works on a copy of the index and sets i only at the end, so a refused size leaves i on its
  // first token.
  if (t.Kind(int(i)) != WordKind::Number) return std::nullopt;
  QString text = t.Str(int(i)).toUpper();
  size_t k = i + 1;
  static const QString units = QStringLiteral("KMGTPE");
  QChar unit;
  // A joined unit is cut off the number's text; otherwise a following one-letter name counts as
  // the unit and is passed over as well. A longer word there is left for the caller as the next
  // option.
  if (!text.isEmpty() && units.contains(text.back())) unit = text.back(), text.chop(1);
  else if (t.Kind(int(k)) == WordKind::Name && t.Length(int(k)) == 1 && units.contains(t.Str(int(k)).toUpper().front()))
    unit = t.Str(int(k)).toUpper().front(), ++k;
  bool ok = false;
  qint64 v = text.toLongLong(&ok);
  if (!ok || v < 0) return std::nullopt;
  // The unit's place in KMGTPE gives the number of multiplications by 1024: "64K" is one step,
  // 65536, and "2 M" is two, 2097152. No unit means no step.
  for (int shift = unit.isNull() ? 0 : int(units.indexOf(unit)) + 1; shift > 0; --shift) {
    // Tested before multiplying, since signed overflow would be undefined; a size too large for 64
    // bits counts as no size.
    if (v > std::numeric_limits<qint64>::max() / 1024) return std::nullopt;
    v *= 1024;
  }
  i = k;
  return v;
}

// Raises the error at the start of token i. Because it never returns, callers may use an optional
// value right after the check that refuses its absence.
[[noreturn]] void refuse(const Toks& t, size_t i, int code, const char* message) {
  throw EOraError(code, QString::fromLatin1(message), t.Begin(int(i)));
}

// The tablespace named at t[i] must be one the database has, and able to
// hold the rows: a temporary table's in a temporary one, others' in a permanent one.
void checkTablespace(sqlite3* db, const Toks& t, size_t i, bool temporary) {
  SqliteStmt q(db, QStringLiteral("SELECT CONTENTS FROM temp.DBA_TABLESPACES WHERE TABLESPACE_NAME = ?"));
  q.Bind(1, t.Name(int(i)));
  if (!q.Step()) throw EOraError(959, QStringLiteral("tablespace '%1' does not exist").arg(t.Name(int(i))), t.Begin(int(i)));
  // Undo comes first so that it gets its own error; the temporary check below would otherwise
  // report it as a permanent tablespace.
  if (q.Text(0) == u"UNDO") refuse(t, i, 30022, "Cannot create segments in undo tablespace");
  if (temporary && q.Text(0) != u"TEMPORARY") refuse(t, i, 2195, "Attempt to create TEMPORARY object in a PERMANENT tablespace");
  if (!temporary && q.Text(0) == u"TEMPORARY") refuse(t, i, 2195, "Attempt to create PERMANENT object in a TEMPORARY tablespace");
}

// STORAGE ( item ... ) at t[i] (the word STORAGE).
void readStorageClause(const Toks& t, size_t& i, StorageUse use, TableStorage& s) {
  // Reads with its own index k and moves i only past the closing parenthesis, once every item was
  // accepted. An empty list is refused.
  size_t k = i + 1;
  if (!t.IsSymbol(int(k), "(")) refuse(t, k, 906, "missing left parenthesis");
  ++k;
  if (t.IsSymbol(int(k), ")")) refuse(t, k, 2143, "invalid STORAGE option");
  while (!t.IsSymbol(int(k), ")")) {
    if (k >= t.size()) refuse(t, k, 907, "missing right parenthesis");
    const size_t at = k++;
    // Refuses a field that already has a value. The fields belong to the whole statement's
    // storage, so INITIAL in a second STORAGE clause counts as given twice as well.
    const auto once = [&](auto& field, auto value) {
      if (field) refuse(t, at, 2217, "storage option given twice");
      field = value;
    };
    if (t.IsWord(int(at), "INITIAL") || t.IsWord(int(at), "NEXT")) {
      const bool initial = t.IsWord(int(at), "INITIAL");
      // Extents already made keep their size: only later ones can change.
      if (initial && use == StorageUse::AlterTable) refuse(t, at, 2203, "INITIAL storage options not allowed");
      const std::optional<qint64> v = sizeAt(t, k);
      // A failed sizeAt has not moved k, so the error points at the value itself.
      if (!v) initial ? refuse(t, k, 2218, "invalid INITIAL storage option value") : refuse(t, k, 2219, "invalid NEXT storage option value");
      once(initial ? s.initial : s.next, *v);
    } else if (t.IsWord(int(at), "MINEXTENTS")) {
      const std::optional<qint64> v = integerAt(t, k);
      // When a number was read, k is already past it, so one is taken off to point at the number;
      // with no number k still stands on the wrong token. The checks below do the same.
      if (!v || *v < 1 || *v > kMaxExtents) refuse(t, k - (v ? 1 : 0), 2220, "invalid MINEXTENTS storage option value");
      once(s.minExtents, *v);
    } else if (t.IsWord(int(at), "MAXEXTENTS")) {
      // UNLIMITED is kept as the largest allowed count, so the range check and the stored column
      // need no special case. integerAt does not move past the word, hence the step after this
      // line.
      const std::optional<qint64> v = t.IsWord(int(k), "UNLIMITED") ? std::optional<qint64>(kMaxExtents) : integerAt(t, k);
      if (t.IsWord(int(k), "UNLIMITED")) ++k;
      if (!v || *v < 1 || *v > kMaxExtents) refuse(t, k - (v ? 1 : 0), 2221, "invalid MAXEXTENTS storage option value");
      once(s.maxExtents, *v);
    } else if (t.IsWord(int(at), "PCTINCREASE")) {
      const std::optional<qint64> v = integerAt(t, k);
      if (!v || *v < 0 || *v > kMaxExtents) refuse(t, k - (v ? 1 : 0), 2222, "invalid PCTINCREASE storage option value");
      once(s.pctIncrease, *v);
    } else if (t.IsWord(int(at), "BUFFER_POOL")) {
      if (!(t.IsWord(int(k), "KEEP") || t.IsWord(int(k), "RECYCLE") || t.IsWord(int(k), "DEFAULT"))) refuse(t, k, 2143, "invalid STORAGE option");
      // Kept in upper case whatever the statement's spelling.
      once(s.bufferPool, t.Str(int(k++)).toUpper());
    } else if (t.IsWord(int(at), "FREELISTS") || (t.IsWord(int(at), "FREELIST") && t.IsWord(int(k), "GROUPS") && ++k)) {
      // Free lists matter to segments the server manages by hand; they are kept nowhere.
      const std::optional<qint64> v = integerAt(t, k);
      // The value is checked but not stored, so repeating the option is no error.
      if (!v || *v < 1) refuse(t, k - (v ? 1 : 0), 2143, "invalid STORAGE option");
    } else if (t.IsWord(int(at), "OPTIMAL") || t.IsWord(int(at), "MAXSIZE")) {
      // Accepted for syntax only: the size is read to move past it and then dropped.
      if (t.IsWord(int(k), "NULL") || t.IsWord(int(k), "UNLIMITED")) ++k;
      else if (!sizeAt(t, k)) refuse(t, k, 2143, "invalid STORAGE option");
    } else if (t.IsWord(int(at), "FLASH_CACHE") || t.IsWord(int(at), "CELL_FLASH_CACHE")) {
      if (!(t.IsWord(int(k), "KEEP") || t.IsWord(int(k), "NONE") || t.IsWord(int(k), "DEFAULT"))) refuse(t, k, 2143, "invalid STORAGE option");
      ++k;
    } else if (!t.IsWord(int(at), "ENCRYPT")) {
      refuse(t, at, 2143, "invalid STORAGE option");
    }
  }
  i = k + 1;
}

// PCTFREE, PCTUSED, INITRANS or MAXTRANS and its value at t[i].
bool readPhysicalAttribute(const Toks& t, size_t& i, StorageUse use, TableStorage& s) {
  // An index has no PCTUSED, so there the word is not taken and the index reader refuses it as an
  // unknown option.
  const bool pctFree = t.IsWord(int(i), "PCTFREE"), pctUsed = t.IsWord(int(i), "PCTUSED") && use != StorageUse::Index;
  const bool iniTrans = t.IsWord(int(i), "INITRANS"), maxTrans = t.IsWord(int(i), "MAXTRANS");
  // Returns before i or s is touched, which lets ReadStorageItem go on to try its other items.
  if (!(pctFree || pctUsed || iniTrans || maxTrans)) return false;
  size_t k = i + 1;
  const std::optional<qint64> v = integerAt(t, k);
  if (pctFree || pctUsed) {
    // The range is checked before the repetition, so a second PCTFREE with a bad value reports the
    // value.
    if (!v || *v < 0 || *v > 99) refuse(t, i + 1, 2211, "invalid value for PCTFREE or PCTUSED");
    if (pctFree && s.pctFree) refuse(t, i, 2212, "PCTFREE option given twice");
    if (pctUsed && s.pctUsed) refuse(t, i, 2213, "PCTUSED option given twice");
    (pctFree ? s.pctFree : s.pctUsed) = *v;
    // Runs after the assignment, so whichever of the two comes second triggers it: PCTFREE 60 with
    // PCTUSED 50 gives 110 and is refused, 60 with 40 gives 100 and passes. With only one stated,
    // CheckFreeAndUsed compares it with the recorded other.
    if (s.pctFree && s.pctUsed && *s.pctFree + *s.pctUsed > 100)
      refuse(t, i, 4000, "the sum of PCTUSED and PCTFREE cannot exceed 100");
  } else if (iniTrans) {
    if (!v || *v < 1 || *v > 255) refuse(t, i + 1, 2207, "invalid INITRANS option value");
    if (s.iniTrans) refuse(t, i, 2214, "INITRANS option given twice");
    s.iniTrans = *v;
  } else {
    if (!v || *v < 1 || *v > 255) refuse(t, i + 1, 2209, "invalid MAXTRANS option value");
    if (s.maxTrans) refuse(t, i, 2208, "MAXTRANS option given twice");
    s.maxTrans = *v;
  }
  i = k;
  return true;
}

}  // namespace

// Takes one item at t[i]. True means i is past it and s updated; false means neither changed, so
// the caller can try its own words at the same place. What is accepted depends on use: TABLESPACE
// is left to the caller for ALTER TABLE, and the caching, monitoring and row movement words are
// for tables only.
bool ReadStorageItem(sqlite3* db, const Toks& t, size_t& i, StorageUse use, TableStorage& s) {
  const bool table = use != StorageUse::Index;
  if (t.IsWord(int(i), "TABLESPACE") && use != StorageUse::AlterTable) {
    if (!IsName(t, i + 1) || t.IsWord(int(i + 1), "DEFAULT")) refuse(t, i + 1, 2216, "tablespace name expected");
    if (s.tablespace) refuse(t, i, 2215, "duplicate tablespace name clause");
    // Checked before it is stored. Only a temporary table asks for a temporary tablespace; indexes
    // are held to the permanent rule.
    checkTablespace(db, t, i + 1, use == StorageUse::CreateTemporaryTable);
    s.tablespace = t.Name(int(i + 1));
    i += 2;
  } else if (readPhysicalAttribute(t, i, use, s)) {
  } else if (t.IsWord(int(i), "STORAGE")) {
    readStorageClause(t, i, use, s);
  } else if (t.IsWord(int(i), "LOGGING") || t.IsWord(int(i), "NOLOGGING") || t.IsWord(int(i), "FILESYSTEM_LIKE_LOGGING")) {
    // Unlike the physical attributes, these words may be repeated, and the last one wins.
    s.logging = !t.IsWord(int(i), "NOLOGGING"), ++i;
  } else if (table && (t.IsWord(int(i), "CACHE") || t.IsWord(int(i), "NOCACHE"))) {
    s.cache = t.IsWord(int(i), "CACHE"), ++i;
  } else if (t.IsWord(int(i), "NOPARALLEL")) {
    s.degree = QStringLiteral("1"), ++i;
  } else if (t.IsWord(int(i), "PARALLEL")) {
    size_t k = i + 1;
    const std::optional<qint64> n = integerAt(t, k);
    if (n && *n < 1) refuse(t, i + 1, 12813, "value for PARALLEL or DEGREE must be greater than 0");
    // The number is optional: PARALLEL 4 keeps "4", while PARALLEL alone keeps "DEFAULT" and k
    // stays on the next word. The degree is text for this reason.
    s.degree = n ? QString::number(*n) : QStringLiteral("DEFAULT");
    i = k;
  } else if (table && (t.IsWord(int(i), "MONITORING") || t.IsWord(int(i), "NOMONITORING"))) {
    ++i;  // the server watches every table's changes whatever is said
  } else if ((use == StorageUse::CreateTable || use == StorageUse::CreateTemporaryTable) && t.IsWord(int(i), "SEGMENT") &&
             t.IsWord(int(i + 1), "CREATION")) {
    if (!t.IsWord(int(i + 2), "IMMEDIATE") && !t.IsWord(int(i + 2), "DEFERRED")) refuse(t, i + 2, 905, "missing keyword");
    s.segmentCreated = t.IsWord(int(i + 2), "IMMEDIATE");
    i += 3;
  } else if (table && (t.IsWord(int(i), "ENABLE") || t.IsWord(int(i), "DISABLE")) && t.IsWord(int(i + 1), "ROW") &&
             t.IsWord(int(i + 2), "MOVEMENT")) {
    s.rowMovement = t.IsWord(int(i), "ENABLE");
    i += 3;
  } else {
    return false;
  }
  return true;
}

// Returns the CREATE TABLE text with the storage words blanked out and collects them in storage.
// nameEnd is the index of the token after the table's name, not a character offset.
QString TakeStorage(sqlite3* db, const QString& sql, size_t nameEnd, TableStorage& storage) {
  const Toks t(sql);
  size_t k = nameEnd;
  QString text = sql;
  if (t.IsSymbol(int(k), "(")) {
    const size_t close = MatchingClose(t, k, t.size());
    // USING INDEX attributes inside the column list go first. The result has the same length as
    // sql, so the offsets of t, made from sql, still fit text in the loop below.
    text = TakeUsingIndex(db, sql, k, close);
    k = close + 1;
  }
  // The clauses the engine reads elsewhere, or refuses with its own words.
  static const char* const others[] = {"PARTITION", "ORGANIZATION", "LOB", "NESTED", "VARRAY", "CLUSTER", "EXTERNAL",
                                       "RESULT_CACHE", "FLASHBACK", "ROW", "COLUMN", "XMLTYPE", "INMEMORY", "NO", "ENABLE",
                                       "DISABLE", "ILM", "SHARING", "MEMOPTIMIZE", "PARENT", "INDEXING", "READ", "FOR",
                                       "DEFAULT", "COLLATE", "OF", "UNDER", "OBJECT", "OIDINDEX", "SUBPARTITION"};
  // Token 0 is CREATE, so GLOBAL or PRIVATE directly after it marks a temporary table.
  const StorageUse use = t.IsWord(1, "GLOBAL") || t.IsWord(1, "PRIVATE") ? StorageUse::CreateTemporaryTable : StorageUse::CreateTable;
  // AS begins the query of a CREATE TABLE AS, whose words must not be read as options.
  while (k < t.size() && !t.IsWord(int(k), "AS")) {
    const size_t from = k;
    // Must be tried before the list of other words: ENABLE and DISABLE are in that list, and
    // ENABLE ROW MOVEMENT would otherwise end the loop unread.
    if (ReadStorageItem(db, t, k, use, storage)) {
      // Blanks keep the offsets of the rest for the errors the translation gives.
      for (int c = t.Begin(int(from)); c < t.End(int(k - 1)); ++c) text[c] = u' ';
      continue;
    }
    // ON COMMIT, one word and ROWS stay in the text for the translation, and the loop goes on,
    // since storage items may follow them.
    if (t.IsWord(int(k), "ON") && t.IsWord(int(k + 1), "COMMIT") && t.IsWord(int(k + 3), "ROWS")) {
      k += 4;
      continue;
    }
    if (t.IsSymbol(int(k), ";")) break;
    bool other = t.IsSymbol(int(k), "(");
    for (const char* w : others) other = other || t.IsWord(int(k), w);
    // From here on the text is left untouched, including storage words that come after such a
    // clause.
    if (other) break;
    refuse(t, k, 922, "missing or invalid option");
  }
  return text;
}

// Reads the tokens from i up to end, the part after the index's column list. Storage items are
// collected and the other known words passed over.
TableStorage ReadIndexAttributes(sqlite3* db, const Toks& t, size_t i, size_t end) {
  TableStorage read;
  // The index's other words change nothing here; any word else is no index option.
  static const char* const words[] = {"COMPUTE", "STATISTICS", "ONLINE", "REVERSE", "SORT", "NOSORT", "VISIBLE", "INVISIBLE",
                                      "COMPRESS", "NOCOMPRESS", "ADVANCED", "LOW", "HIGH", "UNUSABLE", "USABLE", "INDEXING",
                                      "FULL", "PARTIAL", "DEFERRED", "IMMEDIATE", "INVALIDATION", "LOCAL", "GLOBAL"};
  // Numbers are passed over on their own, so COMPRESS 1 takes two turns: the word, then its count.
  while (i < end) {
    if (ReadStorageItem(db, t, i, StorageUse::Index, read)) continue;
    if (t.Kind(int(i)) == WordKind::Name) {
      bool known = false;
      for (const char* w : words) known = known || t.IsWord(int(i), w);
      if (!known) refuse(t, i, 2158, "invalid CREATE INDEX option");
    } else if (t.Kind(int(i)) != WordKind::Number) {
      NotProperlyEnded(t, i, t.Text());
    }
    ++i;
  }
  return read;
}

// Gives nullopt when the owner has no row or no default, and also when the default is USERS or not
// a permanent tablespace.
std::optional<QString> DefaultTablespace(sqlite3* db, const QString& owner) {
  SqliteStmt q(db, QStringLiteral("SELECT DEFAULT_TABLESPACE FROM SYS.USEREXT$ WHERE USERNAME = ? AND DEFAULT_TABLESPACE IN"
                                  " (SELECT TABLESPACE_NAME FROM temp.DBA_TABLESPACES WHERE CONTENTS = 'PERMANENT'"
                                  " AND TABLESPACE_NAME <> 'USERS')"));
  q.Bind(1, owner);
  // A NULL or empty name counts as no default.
  if (q.Step() && !q.Text(0).isEmpty()) return q.Text(0);
  return std::nullopt;
}

// Replaces whatever was kept for the index. PCTUSED, cache, row movement and segment creation have
// no column here, because ReadStorageItem does not set them for an index.
void RecordIndexStorage(sqlite3* db, const QString& owner, const QString& index, const TableStorage& s) {
  // Deleted even when nothing new is stated; otherwise an index made again under the same name
  // would keep the old one's attributes.
  Step(db, QStringLiteral("DELETE FROM SYS.INDSTORAGE$ WHERE OWNER = ? AND INDEX_NAME = ?"), {owner, index});
  if (s.empty()) return;
  // An unset field is bound as NULL, which keeps "not stated" apart from a stated 0.
  const auto value = [](const auto& field) { return field ? QVariant(*field) : QVariant(); };
  const QVariant logging = s.logging ? QVariant(QString::fromLatin1(*s.logging ? "YES" : "NO")) : QVariant();
  Step(db, QStringLiteral("INSERT INTO SYS.INDSTORAGE$ (OWNER, INDEX_NAME, TABLESPACE_NAME, PCT_FREE, INI_TRANS, MAX_TRANS,"
                          " INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, BUFFER_POOL, LOGGING, DEGREE)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
       {owner, index, value(s.tablespace), value(s.pctFree), value(s.iniTrans), value(s.maxTrans), value(s.initial),
        value(s.next), value(s.minExtents), value(s.maxExtents), value(s.pctIncrease), value(s.bufferPool), logging,
        value(s.degree)});
}

namespace {

// USING INDEX and the attributes after it at t[i]; i moves past them when
// what follows ends the key's clause.
bool readUsingIndex(sqlite3* db, const Toks& t, size_t& i) {
  // On false, i is unchanged and the clause stays in the text.
  if (!(t.IsWord(int(i), "USING") && t.IsWord(int(i + 1), "INDEX"))) return false;
  size_t k = i + 2;
  // The attributes are read for their checks and then dropped: an unknown tablespace still raises
  // 959 here, but nothing of the index's storage is kept.
  TableStorage ignored;
  static const char* const plain[] = {"NOCOMPRESS", "REVERSE", "SORT", "NOSORT", "VISIBLE", "INVISIBLE", "ONLINE"};
  for (;;) {
    if (ReadStorageItem(db, t, k, StorageUse::Index, ignored)) continue;
    if (t.IsWord(int(k), "COMPUTE") && t.IsWord(int(k + 1), "STATISTICS")) {
      k += 2;
      continue;
    }
    if (t.IsWord(int(k), "COMPRESS")) {
      // The prefix count after COMPRESS is optional.
      k += t.Kind(int(k + 1)) == WordKind::Number ? 2 : 1;
      continue;
    }
    bool word = false;
    for (const char* w : plain) word = word || t.IsWord(int(k), w);
    if (!word) break;
    ++k;
  }
  static const char* const after[] = {"ENABLE", "DISABLE", "VALIDATE", "NOVALIDATE", "RELY", "NORELY", "CONSTRAINT", "NOT",
                                      "NULL", "DEFERRABLE", "INITIALLY", "EXCEPTIONS", "PRIMARY", "UNIQUE", "CHECK",
                                      "REFERENCES", "DEFAULT"};
  // Only a clause made wholly of known attributes is taken. In "USING INDEX PCTFREE 5 ENABLE" the
  // reading stops at ENABLE, which ends it; in "USING INDEX (CREATE INDEX ...)" it stops at the
  // parenthesis, which does not, so the whole clause is left in place.
  bool ends = k >= t.size() || t.IsSymbol(int(k), ",") || t.IsSymbol(int(k), ")") || t.IsSymbol(int(k), ";");
  for (const char* w : after) ends = ends || t.IsWord(int(k), w);
  if (!ends) return false;
  i = k;
  return true;
}

}  // namespace

// from and to are token indexes. Each USING INDEX clause found between them is overwritten with
// blanks, so the text keeps its length and later errors their positions.
QString TakeUsingIndex(sqlite3* db, const QString& sql, size_t from, size_t to) {
  const Toks t(sql);
  QString text = sql;
  for (size_t k = from; k < to && k < t.size();) {
    const size_t at = k;
    if (!readUsingIndex(db, t, k)) {
      // No clause starts here, or one that must stay; the search goes on at the next token.
      ++k;
      continue;
    }
    for (int c = t.Begin(int(at)); c < t.End(int(k - 1)); ++c) text[c] = u' ';
  }
  return text;
}

// Merges the stated attributes into the table's row, so it serves a new table as well as a later
// change to an existing one.
void RecordStorage(sqlite3* db, const QString& owner, const QString& table, const TableStorage& s) {
  if (s.empty()) return;
  const auto value = [](const auto& field) { return field ? QVariant(*field) : QVariant(); };
  const auto flag = [](const std::optional<bool>& f, const char* yes, const char* no) {
    return f ? QVariant(QString::fromLatin1(*f ? yes : no)) : QVariant();
  };
  // Makes sure there is a row for the update to find; an existing one is kept with its values.
  Step(db, QStringLiteral("INSERT OR IGNORE INTO SYS.TABSTORAGE$ (OWNER, TABLE_NAME) VALUES (?, ?)"), {owner, table});
  // COALESCE keeps the column where the statement gave nothing: with PCT_FREE 20 recorded, a
  // change that states only PCTUSED 40 leaves the 20. The values are bound by position, so their
  // order must follow the columns in this text.
  Step(db, QStringLiteral("UPDATE SYS.TABSTORAGE$ SET TABLESPACE_NAME = COALESCE(?, TABLESPACE_NAME), PCT_FREE = COALESCE(?, PCT_FREE),"
                          " PCT_USED = COALESCE(?, PCT_USED), INI_TRANS = COALESCE(?, INI_TRANS), MAX_TRANS = COALESCE(?, MAX_TRANS),"
                          " INITIAL_EXTENT = COALESCE(?, INITIAL_EXTENT), NEXT_EXTENT = COALESCE(?, NEXT_EXTENT),"
                          " MIN_EXTENTS = COALESCE(?, MIN_EXTENTS), MAX_EXTENTS = COALESCE(?, MAX_EXTENTS),"
                          " PCT_INCREASE = COALESCE(?, PCT_INCREASE), BUFFER_POOL = COALESCE(?, BUFFER_POOL),"
                          " LOGGING = COALESCE(?, LOGGING), CACHE = COALESCE(?, CACHE), DEGREE = COALESCE(?, DEGREE),"
                          " ROW_MOVEMENT = COALESCE(?, ROW_MOVEMENT), SEGMENT_CREATED = COALESCE(?, SEGMENT_CREATED)"
                          " WHERE OWNER = ? AND TABLE_NAME = ?"),
       {value(s.tablespace), value(s.pctFree), value(s.pctUsed), value(s.iniTrans), value(s.maxTrans), value(s.initial),
        value(s.next), value(s.minExtents), value(s.maxExtents), value(s.pctIncrease), value(s.bufferPool),
        flag(s.logging, "YES", "NO"), flag(s.cache, "Y", "N"), value(s.degree), flag(s.rowMovement, "ENABLED", "DISABLED"),
        flag(s.segmentCreated, "YES", "NO"), owner, table});
}

// Checks the sum for a statement that gives perhaps only one of the two, filling in the other from
// the table's recorded row. offset is where the error is reported.
void CheckFreeAndUsed(sqlite3* db, const QString& owner, const QString& table, const TableStorage& s, int offset) {
  if (!s.pctFree && !s.pctUsed) return;
  // A stated value goes before the recorded one, and that before the defaults 10 and 0. The
  // one-row subquery with LEFT JOIN yields a row even when nothing is recorded: PCTUSED 95 alone
  // then gives 10 + 95 = 105 and is refused.
  SqliteStmt q(db, QStringLiteral("SELECT COALESCE(?, PCT_FREE, 10) + COALESCE(?, PCT_USED, 0) FROM (SELECT NULL)"
                                  " LEFT JOIN SYS.TABSTORAGE$ ON OWNER = ? AND TABLE_NAME = ?"));
  q.Bind(1, s.pctFree ? QVariant(*s.pctFree) : QVariant()).Bind(2, s.pctUsed ? QVariant(*s.pctUsed) : QVariant());
  q.Bind(3, owner).Bind(4, table);
  if (q.Step() && q.Int(0) > 100) throw EOraError(4000, QStringLiteral("the sum of PCTUSED and PCTFREE cannot exceed 100"), offset);
}

// Needed when a table goes: RecordStorage merges into an existing row, so a new table of the same
// name would otherwise take over the old one's attributes.
void ForgetStorage(sqlite3* db, const QString& owner, const QString& table) {
  Step(db, QStringLiteral("DELETE FROM SYS.TABSTORAGE$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, table});
}

// Moves the recorded attributes to the new name within the same owner; a table without a row is no
// error.
void RenameStorage(sqlite3* db, const QString& owner, const QString& from, const QString& to) {
  Step(db, QStringLiteral("UPDATE SYS.TABSTORAGE$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?"), {to, owner, from});
}

}  // namespace oradb::ddl
