/*
 * Answers keyword questions by binary search over three fixed word lists. Each list lives in a
 * WordList that copies its table and sorts the copy on first use, and is only read after that.
 * Compare both sorts the lists and steers the search, so a change to its ordering reaches both
 * sides together. TLzDbConsts itself holds no state; its methods pass the word on and return yes
 * or no.
 */
#include "model/DbConsts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kOracleKeywords[] = {
    "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK",
    "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL", "DEFAULT",
    "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM",
    "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT",
    "INTEGER", "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS", "MLSLABEL",
    "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE", "ON",
    "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PRIVILEGES", "PUBLIC", "RAW", "RENAME",
    "RESOURCE", "REVOKE", "ROW", "ROWID", "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE",
    "SMALLINT", "START", "SUCCESSFUL", "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION",
    "UNIQUE", "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER", "WHERE",
    "WITH",
};

// The tables need not be in order: here CLUSTERS stands before CLUSTER, and the WordList
// constructor sorts its own copy. Entries should stay plain ASCII, because sorting widens them one
// char at a time.
const char* const kPlsqlReservedWords[] = {
    "ALL", "ALTER", "AND", "ANY", "ARRAY", "ARROW", "AS", "ASC", "AT", "BEGIN", "BETWEEN", "BY", "CASE",
    "CHECK", "CLUSTERS", "CLUSTER", "COLAUTH", "COLUMNS", "COMPRESS", "CONNECT", "CRASH", "CREATE", "CURRENT",
    "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "END", "EXCEPTION",
    "EXCLUSIVE", "EXISTS", "FETCH", "FORM", "FOR", "FROM", "GOTO", "GRANT", "GROUP", "HAVING", "IDENTIFIED",
    "IF", "IN", "INDEX", "INDEXES", "INSERT", "INTERSECT", "INTO", "IS", "LIKE", "LOCK", "MINUS", "MODE",
    "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "OF", "ON", "OPTION", "OR", "ORDER", "OVERLAPS", "PRIOR",
    "PROCEDURE", "PUBLIC", "RANGE", "RECORD", "RESOURCE", "REVOKE", "SELECT", "SHARE", "SIZE", "SQL", "START",
    "SUBTYPE", "TABAUTH", "TABLE", "THEN", "TO", "TYPE", "UNION", "UNIQUE", "UPDATE", "USE", "VALUES", "VIEW",
    "VIEWS", "WHEN", "WHERE", "WITH",
};

// This table shares words with kPlsqlReservedWords, such as ARRAY, RANGE and TYPE, so a hit in one
// list does not rule out a hit in the other.
const char* const kPlsqlKeywords[] = {
    "A", "ADD", "AGENT", "AGGREGATE", "ARRAY", "ATTRIBUTE", "AUTHID", "AVG", "BFILE_BASE", "BINARY",
    "BLOB_BASE", "BLOCK", "BODY", "BOTH", "BOUND", "BULK", "BYTE", "C", "CALL", "CALLING", "CASCADE", "CHAR",
    "CHAR_BASE", "CHARACTER", "CHARSETFORM", "CHARSETID", "CHARSET", "CLOB_BASE", "CLOSE", "COLLECT",
    "COMMENT", "COMMIT", "COMMITTED", "COMPILED", "CONSTANT", "CONSTRUCTOR", "CONTEXT", "CONVERT", "COUNT",
    "CURSOR", "CUSTOMDATUM", "DANGLING", "DATA", "DATE", "DATE_BASE", "DAY", "DEFINE", "DETERMINISTIC",
    "DOUBLE", "DURATION", "ELEMENT", "ELSIF", "EMPTY", "ESCAPE", "EXCEPT", "EXCEPTIONS", "EXECUTE", "EXIT",
    "EXTERNAL", "FINAL", "FIXED", "FLOAT", "FORALL", "FORCE", "FUNCTION", "GENERAL", "HASH", "HEAP", "HIDDEN",
    "HOUR", "IMMEDIATE", "INCLUDING", "INDICATOR", "INDICES", "INFINITE", "INSTANTIABLE", "INT", "INTERFACE",
    "INTERVAL", "INVALIDATE", "ISOLATION", "JAVA", "LANGUAGE", "LARGE", "LEADING", "LENGTH", "LEVEL",
    "LIBRARY", "LIKE2", "LIKE4", "LIKEC", "LIMIT", "LIMITED", "LOCAL", "LONG", "LOOP", "MAP", "MAX", "MAXLEN",
    "MEMBER", "MERGE", "MIN", "MINUTE", "MOD", "MODIFY", "MONTH", "MULTISET", "NAME", "NAN", "NATIONAL",
    "NATIVE", "NCHAR", "NEW", "NOCOPY", "NUMBER_BASE", "OBJECT", "OCICOLL", "OCIDATETIME", "OCIDATE",
    "OCIDURATION", "OCIINTERVAL", "OCILOBLOCATOR", "OCINUMBER", "OCIRAW", "OCIREFCURSOR", "OCIREF",
    "OCIROWID", "OCISTRING", "OCITYPE", "ONLY", "OPAQUE", "OPEN", "OPERATOR", "ORACLE", "ORADATA",
    "ORGANIZATION", "ORLANY", "ORLVARY", "OTHERS", "OUT", "OVERRIDING", "PACKAGE", "PARALLEL_ENABLE",
    "PARAMETER", "PARAMETERS", "PARTITION", "PASCAL", "PIPE", "PIPELINED", "PRAGMA", "PRECISION", "PRIVATE",
    "RAISE", "RANGE", "RAW", "READ", "RECORD", "REF", "REFERENCE", "REM", "REMAINDER", "RENAME", "RESULT",
    "RETURN", "RETURNING", "REVERSE", "ROLLBACK", "ROW", "SAMPLE", "SAVE", "SAVEPOINT", "SB1", "SB2", "SB4",
    "SECOND", "SEGMENT", "SELF", "SEPARATE", "SEQUENCE", "SERIALIZABLE", "SET", "SHORT", "SIZE_T", "SOME",
    "SPARSE", "SQLCODE", "SQLDATA", "SQLNAME", "SQLSTATE", "STANDARD", "STATIC", "STDDEV", "STORED", "STRING",
    "STRUCT", "STYLE", "SUBMULTISET", "SUBPARTITION", "SUBSTITUTABLE", "SUBTYPE", "SUM", "SYNONYM", "TDO",
    "THE", "TIME", "TIMESTAMP", "TIMEZONE_ABBR", "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TIMEZONE_REGION",
    "TRAILING", "TRANSAC", "TRANSACTIONAL", "TRUSTED", "TYPE", "UB1", "UB2", "UB4", "UNDER", "UNSIGNED",
    "UNTRUSTED", "USE", "USING", "VALIST", "VALUE", "VARIABLE", "VARIANCE", "VARRAY", "VARYING", "VOID",
    "WHILE", "WORK", "WRAPPED", "WRITE", "YEAR", "ZONE",
};

// Case folded, "_" before digits and letters: one order for building and searching.
int Compare(const std::string& a, const std::u16string& b)
{
    // Only a to z are folded; other characters, accented letters included, compare by their code
    // value. Underscore is 95 in ASCII, above Z at 90, so mapping it to 1 moves it forward:
    // CHAR_BASE sorts before CHARACTER because 1 is less than 65 at index 4.
    auto key = [](unsigned c) -> unsigned {
        if (c >= 'a' && c <= 'z') return c - 32;
        if (c == '_') return 1;
        return c;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = key(static_cast<unsigned char>(a[i]));
        const unsigned y = key(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When the shared part is equal the shorter word comes first, so a prefix is not taken for a
    // match: ROW against ROWID agrees on three characters, then 3 < 5 gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

class WordList {
public:
    template <std::size_t N>
    explicit WordList(const char* const (&words)[N]) : words_(words, words + N)
    {
        // Contains relies on this sort using the same Compare. In plain string order CHARACTER
        // would precede CHAR_BASE, and the halving could turn the wrong way. Compare takes UTF-16
        // on its right side, hence the temporary copy of b.
        std::sort(words_.begin(), words_.end(), [](const std::string& a, const std::string& b) {
            return Compare(a, std::u16string(b.begin(), b.end())) < 0;
        });
    }
    // Search by halving; the comparison answers "the row is smaller, equal or greater".
    bool Contains(const std::u16string& word) const
    {
        int lo = 0;
        // The bounds are signed so that hi can reach -1, which ends the loop when the word sorts
        // before the first row. An empty word goes that way, as every row is longer, and yields
        // false.
        int hi = static_cast<int>(words_.size()) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // With rows 0 to 4 and the word at row 1: row 2 is greater, so hi becomes 1; row 0 is
            // smaller, so lo becomes 1; row 1 then matches.
            const int c = Compare(words_[static_cast<std::size_t>(mid)], word);
            if (c == 0) return true;
            if (c > 0)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        return false;
    }

private:
    std::vector<std::string> words_;
};

const WordList& OracleKeywordList()
{
    // Built once, on the first call, and kept until program exit, so the returned reference stays
    // valid for callers.
    static const WordList l(kOracleKeywords);
    return l;
}
const WordList& PlsqlReservedList()
{
    static const WordList l(kPlsqlReservedWords);
    return l;
}
const WordList& PlsqlKeywordList()
{
    static const WordList l(kPlsqlKeywords);
    return l;
}

}  // namespace

bool TLzDbConsts::isoraclekeyword(const std::u16string& pStr) const { return OracleKeywordList().Contains(pStr); }
bool TLzDbConsts::isplsqlreservedwords(const std::u16string& pStr) const { return PlsqlReservedList().Contains(pStr); }
bool TLzDbConsts::isplsqlkeywords(const std::u16string& pStr) const { return PlsqlKeywordList().Contains(pStr); }
bool TLzDbConsts::isplsqlreserved_or_keywords(const std::u16string& pStr) const
{
    // The keyword list is searched only if the reserved list misses, so ARRAY, present in both, is
    // settled by the first.
    return isplsqlreservedwords(pStr) || isplsqlkeywords(pStr);
}
