/*
 * Decides whether a DB2 keyword used as a name keeps its keyword type or is laid out as an
 * identifier. A table indexed by token code holds one byte of flags per keyword, built from the
 * word lists below and the keyword definitions on first use. Db2Named looks up the flag for the
 * kind of name at hand and retypes the token when it is absent. Db2FunctionName uses a separate
 * flag to give function names the keyword type. Both change the token in place.
 */
#include "dialects/db2/Db2NameWords.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/SourceToken.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DottedName.h"

using namespace db2;

namespace {

// One bit per kind of name, plus one for function names, so a keyword can be allowed in several
// roles at once. The words of kGeneral get 1 + 2 + 4 + 16 = 23, which is every kind but function.
constexpr std::uint8_t kPlain = 1;
constexpr std::uint8_t kAlias = 2;
constexpr std::uint8_t kCorrelation = 4;
constexpr std::uint8_t kFunction = 8;
constexpr std::uint8_t kLaterPart = 16;
// The highest code the table covers. It sets the table's size and is the upper bound tested before
// each lookup by token code, so a keyword with a larger code needs this raised first.
constexpr int kLastKeywordCode = 1150;

// The keywords that stand as names wherever a name is allowed.
constexpr int kGeneral[] = {
    RW_ACCTNG, RW_ACTION, RW_AFTER, RW_AGE, RW_ALLOW, RW_ALWAYS, RW_APPEND, RW_APPLNAME, RW_ASCII, RW_AT,
    RW_ATOMIC, RW_BEFORE, RW_BERNOULLI, RW_BINARY, RW_BIT, RW_BLOCKED, RW_BOTH, RW_BUILD, RW_BY, RW_CACHE,
    RW_CALL, RW_CALLED, RW_CALLER, RW_CAPTURE, RW_CARDINALITY, RW_CCSID, RW_CHANGES, RW_CLIENT,
    RW_CLIENT_ACCTNG, RW_CLIENT_APPLNAME, RW_CLIENT_USERID, RW_CLIENT_WRKSTNNAME, RW_CLOSE, RW_COLUMNS,
    RW_COMMENT, RW_COMMIT, RW_COMPACT, RW_COMPRESS, RW_COMPRESSION, RW_CONCAT, RW_CONSTRAINTS,
    RW_CONTAINS, RW_CONTROL, RW_CUBE, RW_CYCLE, RW_DB, RW_DB2GENERAL, RW_DB2OPTIONS, RW_DB2SQL, RW_DBINFO,
    RW_DBPARTITIONNUM, RW_DEACTIVATE, RW_DEFERRED, RW_DEGREE, RW_DESCRIPTOR, RW_DETERMINED,
    RW_DETERMINISTIC, RW_DIMENSIONS, RW_DISABLE, RW_DISALLOW, RW_DISPATCH, RW_DOUBLE, RW_DYNAMIC, RW_EACH,
    RW_ELSEIF, RW_EMPTY, RW_ENABLE, RW_ENDING, RW_ENFORCED, RW_ESCAPE, RW_EXACT, RW_EXCLUSIVE, RW_EXECUTE,
    RW_EXECUTION, RW_EXIT, RW_EXPLAIN, RW_EXPRESSION, RW_EXTENSION, RW_EXTERNAL, RW_EXTRACT,
    RW_FEDERATED_TOOL, RW_FENCED, RW_FILE, RW_FILTER, RW_FINAL, RW_FIRST, RW_FORCE, RW_FOUND, RW_FREE,
    RW_FS, RW_FUNCTION, RW_GENERAL, RW_GENERATED, RW_GO, RW_GROUPING, RW_HANDLER, RW_HASH, RW_HASHING,
    RW_HOLD, RW_IDENTITY, RW_IF, RW_IGNORE, RW_IMMEDIATE, RW_INCLUDE, RW_INCREMENT, RW_INDICATOR, RW_INF,
    RW_INHERIT, RW_INITIALLY, RW_INLINE, RW_INPUT, RW_INSERT, RW_INSTEAD, RW_INTEGRITY, RW_INVALIDATE,
    RW_ISOLATION, RW_ITERATE, RW_JAVA, RW_KEEP, RW_KEY, RW_LABEL, RW_LANGUAGE, RW_LARGE, RW_LAST,
    RW_LEADING, RW_LEAVE, RW_LENGTH, RW_LEVEL, RW_LINK, RW_LINKTYPE, RW_LOCATOR, RW_LOCK, RW_LOCKS,
    RW_LOCKSIZE, RW_LOG, RW_LOGGED, RW_LONGVAR, RW_MAIN, RW_MAINTAINED, RW_MATCHED, RW_MAX, RW_MAXVALUE,
    RW_MERGE, RW_MESSAGE_TEXT, RW_MIN, RW_MINVALUE, RW_MODE, RW_MODIFIES, RW_MONTH, RW_NAME, RW_NEW,
    RW_NEW_TABLE, RW_NEXT, RW_NO, RW_NONE, RW_NULLS, RW_OBJECT, RW_OF, RW_OLD, RW_OLD_TABLE, RW_OPTION,
    RW_OPTIONS, RW_ORGANIZE, RW_OVERFLOW, RW_PACKAGE, RW_PARALLEL, RW_PARAMETER, RW_PART, RW_PARTITION,
    RW_PARTITIONING, RW_PATH, RW_PCTFREE, RW_PERMISSION, RW_PRECISION, RW_PREDICATES, RW_PREPARE,
    RW_PRESERVE, RW_PREVIOUS, RW_PROGRAM, RW_PROPAGATE, RW_QUERY, RW_RANGE, RW_READ, RW_READS,
    RW_RECOVERY, RW_REFERENCES, RW_REFERENCING, RW_REFRESH, RW_REGISTERS, RW_RELEASE, RW_REPEAT,
    RW_REPEATABLE, RW_REPLACE, RW_REPLICATED, RW_REQUEST, RW_REQUIRING, RW_RESIGNAL, RW_RESTORE,
    RW_RESTRICT, RW_RESULT, RW_RETURNS, RW_ROLLBACK, RW_ROLLUP, RW_ROWS, RW_SAFE, RW_SCHEMA,
    RW_SCRATCHPAD, RW_SEARCH, RW_SELECTIVITY, RW_SEQUENCE, RW_SERVER, RW_SESSION, RW_SETS, RW_SHARE,
    RW_SIGNAL, RW_SNAPSHOT, RW_SOURCE, RW_SPECIAL, RW_SQL, RW_SQLSTATE, RW_STARTING, RW_STATIC, RW_STYLE,
    RW_SUB, RW_SYSTEM, RW_TABLESAMPLE, RW_TABLESPACE, RW_TEMPLATE, RW_TERMINATE, RW_THEN, RW_THREADSAFE,
    RW_TIMEOUT, RW_TIMEZONE, RW_TOKEN, RW_TRAILING, RW_TRANSFORM, RW_TREAT, RW_TRIGGER, RW_TRIM, RW_TYPES,
    RW_UNICODE, RW_UNLINK, RW_UNTIL, RW_URL, RW_USE, RW_VALIDATE, RW_VALUE, RW_VARIANT, RW_VARYING,
    RW_VIEW, RW_VOLATILE, RW_WAIT, RW_WITHOUT, RW_WORK, RW_WRITE, RW_WRKSTNNAME, RW_YES, RW_ZONE,
};

// The words of the built-in data types that also name things.
constexpr int kDataType[] = {
    RW_CHAR, RW_CHARACTER, RW_DEC, RW_DECIMAL, RW_FLOAT, RW_INTEGER, RW_NUMERIC, RW_REAL, RW_ROW,
    RW_SMALLINT, RW_TIME, RW_TIMESTAMP, RW_VARCHAR, RW_EXCEPTION, RW_DBCLOB, RW_BIGINT, RW_GRAPHIC,
    RW_VARGRAPHIC, RW_DATALINK,
};

// Words of predicates and units that may also name a function or an alias part.
constexpr int kPredicateWord[] = {
    RW_BETWEEN, RW_FULL, RW_IS, RW_LIKE, RW_JOIN, RW_LEFT, RW_RIGHT, RW_MICROSECOND, RW_SECOND, RW_MINUTE,
    RW_HOUR, RW_DAY, RW_YEAR, RW_BLOB,
};

// Further words an alias part may be.
constexpr int kAliasWord[] = {
    RW_AS, RW_CASCADE, RW_CURSOR, RW_INNER, RW_INT, RW_BEGIN, RW_CAST, RW_CLOB, RW_CONSTRAINT, RW_END,
    RW_LOB, RW_ONLY, RW_OPEN, RW_PRIMARY, RW_RETURN, RW_SAVEPOINT, RW_SOME, RW_USING, RW_WHEN, RW_WHILE,
    RW_EXISTS, RW_TYPE, RW_GROUP,
};

using TKinds = std::array<std::uint8_t, kLastKeywordCode + 1>;

// Bits are added and never cleared, so a word may stand in several lists and the order of the
// calls does not matter. The codes are not range-checked: each must lie between 0 and
// kLastKeywordCode.
void Mark(TKinds& kinds, std::initializer_list<int> codes, std::uint8_t bits)
{
    for (int c : codes) kinds[static_cast<std::size_t>(c)] |= bits;
}

// Takes the named arrays and deduces their length, so a list can grow without a count or an end
// marker to keep in step. The overload above takes the short lists written in braces.
template <std::size_t N>
void Mark(TKinds& kinds, const int (&codes)[N], std::uint8_t bits)
{
    for (int c : codes) kinds[static_cast<std::size_t>(c)] |= bits;
}

const TKinds& Kinds()
{
    // A local static, built once on the first call and shared by later ones. The initialisation is
    // thread-safe by the language, and the table is const afterwards.
    static const TKinds kinds = [] {
        TKinds k{};
        Mark(k, kGeneral, kPlain | kLaterPart | kAlias | kCorrelation);
        Mark(k, kDataType, kPlain | kLaterPart | kAlias | kCorrelation);
        Mark(k, kPredicateWord, kAlias);
        // Of the words that may name a function, the reserved ones keep their keyword type.
        std::array<std::uint8_t, kLastKeywordCode + 1> reserved{};
// Each entry of the included definitions expands to one assignment into reserved, using only the
// word's code and kind. The macro must be defined before the include and is removed right after
// it, so that it does not leak into later code.
#define LZ_KEYWORD(word, code, kind, classes) reserved[code] = (kind) == 13;
#include "dialects/db2/db2_keywords.def"
#undef LZ_KEYWORD
        // Only the words of kPredicateWord can get the function bit, and only those marked in
        // reserved. The others keep just the bits from the lists.
        for (int c : kPredicateWord)
            if (reserved[static_cast<std::size_t>(c)]) k[static_cast<std::size_t>(c)] |= kFunction;
        Mark(k, kAliasWord, kAlias);
        // INT already has the alias bit from kAliasWord and DATE gets it further down, so both end
        // with 23 like the general words.
        Mark(k, {RW_INT, RW_DATE}, kPlain | kLaterPart | kCorrelation);
        // LEFT shows how the lists add up: 2 from kPredicateWord, 16 here and 1 from the next call
        // give 19, plus 8 if it is reserved. It has no correlation bit, so as a correlation name
        // it becomes an identifier.
        Mark(k, {RW_TYPE, RW_FULL, RW_LEFT, RW_IN, RW_GROUP}, kLaterPart);
        // The parts of a qualified name, a column named by a keyword, an INCLUDE column.
        Mark(k, {RW_ORDER, RW_MICROSECONDS, RW_SECONDS, RW_HOURS, RW_DAYS, RW_MONTHS, RW_FULL, RW_LEFT, RW_TYPE,
                 RW_IN, RW_USER, RW_CASE, RW_GROUP, RW_YEAR, RW_DEFAULT, RW_YEARS, RW_DATA, RW_TABLE, RW_DAY},
             kPlain);
        Mark(k, {RW_OUT, RW_INOUT, RW_IN, RW_DATE, RW_MICROSECONDS, RW_SECONDS, RW_HOURS, RW_DAYS, RW_MONTHS, RW_CASE},
             kAlias);
        // OUT and INOUT end with 2 + 4 = 6: they keep their keyword type as an alias part or
        // correlation name, but not as a plain name or a later part.
        Mark(k, {RW_OUT, RW_INOUT, RW_CASE}, kCorrelation);
        return k;
    }();
    return kinds;
}

// Plain falls under the default. The function bit has no kind here because function names go
// through Db2FunctionName.
std::uint8_t Bit(TDb2NameKind kind)
{
    switch (kind) {
    case TDb2NameKind::LaterPart: return kLaterPart;
    case TDb2NameKind::AliasPart: return kAlias;
    case TDb2NameKind::Correlation: return kCorrelation;
    default: return kPlain;
    }
}

}  // namespace

// Returns the token it was given, so a call can be nested where the token is stored. A null word
// and a token that is not a keyword come back unchanged.
TSourceToken* Db2Named(TSourceToken* word, TDb2NameKind kind)
{
    if (!word || word->TokenType != ttKeyWord)
        return word;
    // The range tests below come before the table lookup and keep the index inside the array. For
    // example, OUT read as Plain fails the bit test and becomes an identifier, while OUT read as
    // AliasPart passes and stays a keyword.
    const int code = word->TokenCode;
    // A keyword the scanner already gave the parser as a name keeps the type it laid out with.
    if (code == TC_IDENT)
        return word;
    // Any other word (a label's "name:" among them) is a name like the names that refer to it.
    if (code < RW_RR || code > kLastKeywordCode || !(Kinds()[static_cast<std::size_t>(code)] & Bit(kind)))
        word->TokenType = ttIdentifier;
    return word;
}

void Db2FunctionName(TLz_Attr* name)
{
    // A null name or one with further parts yields no word, and nothing is changed. A qualified
    // name therefore keeps the types its parts already have.
    TSourceToken* word = name && name->PartCount() == 0 ? name->relname : nullptr;
    // The test is on the token code, not the type. Db2Named changes only the type, so a word it
    // has already turned into an identifier is still recognised here and can get its keyword type
    // back.
    if (!word || word->TokenCode < RW_RR || word->TokenCode > kLastKeywordCode)
        return;
    if (Kinds()[static_cast<std::size_t>(word->TokenCode)] & kFunction)
        word->TokenType = ttKeyWord;
    // This runs for every one-part name in the keyword range, with or without the function bit;
    // only the type change above depends on the bit.
    AddRawToken(name, word);
}
