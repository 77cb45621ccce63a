/*
 * Cuts a run of letters into pieces by greedy longest match against a sorted word list, and tests
 * names against SQL Server built-in names and prefixes. The list is loaded lazily by the first
 * split. Loading also fills a table keyed by a word's first two letters, which narrows each search
 * to a short slice of the list. Both the slices and the early exit from a search rely on the file
 * being in ascending order. The name tests share no state with the splitter.
 */
#include "core/WordBuilder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "core/LzText.h"

namespace {

// Guards the subscripts of the 26 by 26 pair table: a letter that passes gives an index from 0 to
// 25.
bool IsLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

// -1: w empty or sorts before the text; 0 equal; 1 w a proper prefix of the text;
// 2 w sorts after the text or the text is a proper prefix of w.
int MatchWord(const std::u16string& w, const std::u16string& text)
{
    // Without this an empty entry would count as a proper prefix of the text.
    if (w.empty())
        return -1;
    const std::size_t n = std::min(w.size(), text.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (w[i] < text[i])
            return -1;
        if (w[i] > text[i])
            return 2;
    }
    // No difference within the common length, so length decides: "order" against "orderid" gives
    // 1, "orders" against "order" gives 2.
    if (w.size() == text.size())
        return 0;
    return w.size() < text.size() ? 1 : 2;
}

const char* const kBuiltinFunctions[] = {
    "@@CONNECTIONS", "@@CPU_BUSY", "@@CURSOR_ROWS", "@@DATEFIRST", "@@DBTS", "@@ERROR", "@@FETCH_STATUS",
    "@@IDENTITY", "@@IDLE", "@@IO_BUSY", "@@LANGID", "@@LANGUAGE", "@@LOCK_TIMEOUT", "@@MAX_CONNECTIONS",
    "@@MAX_PRECISION", "@@NESTLEVEL", "@@OPTIONS", "@@PACKET_ERRORS", "@@PACK_RECEIVED", "@@PACK_SENT",
    "@@PROCID", "@@REMSERVER", "@@ROWCOUNT", "@@SERVERNAME", "@@SERVICENAME", "@@SPID", "@@TEXTSIZE",
    "@@TIMETICKS", "@@TOTAL_ERRORS", "@@TOTAL_READ", "@@TOTAL_WRITE", "@@TRANCOUNT", "@@VERSION", "ABS", "ACOS",
    "APP_NAME", "ASCII", "ASIN", "ATAN", "ATN2", "AVG", "BINARY_CHECKSUM", "CASE", "CAST", "CEILING", "CHAR",
    "CHARINDEX", "CHECKSUM", "CHECKSUM_AGG", "COALESCE", "COLLATIONPROPERTY", "COLUMNPROPERTY", "COL_LENGTH",
    "COL_NAME", "CONTAINSTABLE", "CONVERT", "COS", "COT", "COUNT", "COUNT_BIG", "CURRENT_TIMESTAMP",
    "CURRENT_USER", "CURSOR_STATUS", "DATABASEPROPERTY", "DATABASEPROPERTYEX", "DATALENGTH", "DATEADD",
    "DATEDIFF", "DATENAME", "DATEPART", "DAY", "DB_ID", "DB_NAME", "DEGREES", "DIFFERENCE", "EXP",
    "FILEGROUPPROPERTY", "FILEGROUP_ID", "FILEGROUP_NAME", "FILEPROPERTY", "FILE_ID", "FILE_NAME", "FLOOR",
    "fn_helpcollations", "fn_listextendedproperty", "fn_servershareddrives", "fn_trace_geteventinfo",
    "fn_trace_getfilterinfo", "fn_trace_getinfo", "fn_trace_gettable", "fn_virtualfilestats", "FORMATMESSAGE",
    "FREETEXTTABLE", "FULLTEXTCATALOGPROPERTY", "FULLTEXTSERVICEPROPERTY", "GETANSINULL", "GETDATE",
    "GETUTCDATE", "GROUPING", "HAS_DBACCESS", "HOST_ID", "HOST_NAME", "IDENTITY", "IDENT_CURRENT", "IDENT_INCR",
    "IDENT_SEED", "INDEXKEY_PROPERTY", "INDEXPROPERTY", "INDEX_COL", "ISDATE", "ISNULL", "ISNUMERIC",
    "IS_MEMBER", "IS_SRVROLEMEMBER", "LEFT", "LEN", "LOG", "LOG10", "LOWER", "LTRIM", "MAX", "MIN", "MONTH",
    "NCHAR", "NEWID", "NULLIF", "OBJECTPROPERTY", "OBJECT_ID", "OBJECT_NAME", "OPENDATASOURCE", "OPENQUERY",
    "OPENROWSET", "OPENXML", "PARSENAME", "PATINDEX", "PERMISSIONS", "PI", "POWER", "QUOTENAME", "RADIANS",
    "RAND", "REPLACE", "REPLICATE", "REVERSE", "RIGHT", "ROUND", "ROWCOUNT_BIG", "RTRIM", "SCOPE_IDENTITY",
    "SERVERPROPERTY", "SESSIONPROPERTY", "SESSION_USER", "SIGN", "SIN", "SOUNDEX", "SPACE",
    "SQL_VARIANT_PROPERTY", "SQRT", "SQUARE", "STATS_DATE", "STDEV", "STDEVP", "STR", "STUFF", "SUBSTRING",
    "SUM", "SUSER_SID", "SUSER_SNAME", "SYSTEM_USER", "TAN", "TEXTPTR", "TEXTVALID", "TYPEPROPERTY", "UNICODE",
    "UPPER", "USER", "USER_ID", "USER_NAME", "VAR", "VARP", "YEAR"};

const std::unordered_set<std::u16string>& BuiltinFunctionSet()
{
    // Built once, on the first call. Entries are upper-cased because the list holds mixed case
    // such as "fn_helpcollations", and the look-up upper-cases its argument too.
    static const std::unordered_set<std::u16string> set = [] {
        std::unordered_set<std::u16string> s;
        for (const char* n : kBuiltinFunctions)
            s.insert(LzUpperCase(FromAnsi(n)));
        return s;
    }();
    return set;
}

}  // namespace

TLzWordBuilder::TLzWordBuilder(TLzComponent* AOwner) : TLzComponent(AOwner)
{
    // -1 marks a pair that starts no word; 0 cannot, being the position of the first word.
    for (auto& row : DicIndex)
        std::fill(std::begin(row), std::end(row), -1);
    for (auto& row : UserDicIndex)
        std::fill(std::begin(row), std::end(row), -1);
}

void TLzWordBuilder::LoadDictionary()
{
    if (dictionaryfile.empty())
        return;
    std::ifstream in(U16ToUtf8(dictionaryfile), std::ios::binary);
    if (!in)
        return;
    // Cleared only once the file is open, so a failed load keeps the words already held.
    Dictionary.clear();
    splitWords.clear();
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the CR of a CR LF line end in place, and it would become part of the
        // word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.rfind("--", 0) == 0)
            continue;
        const std::u16string w = FromAnsi(line);
        Dictionary.push_back(w);
        // Only the first word of a pair sets the entry, so it marks where that pair's slice
        // begins.
        if (w.size() >= 2 && IsLowerLetter(w[0]) && IsLowerLetter(w[1]) && DicIndex[w[0] - u'a'][w[1] - u'a'] == -1)
            DicIndex[w[0] - u'a'][w[1] - u'a'] = static_cast<int>(Dictionary.size()) - 1;
    }
}

// The range is inclusive, and s and e are written only when the answer is true.
bool TLzWordBuilder::GetRange(char16_t sch, char16_t ech, int& s, int& e) const
{
    if (!IsLowerLetter(sch) || !IsLowerLetter(ech))
        return false;
    const int a = sch - u'a', b = ech - u'a';
    if (DicIndex[a][b] == -1)
        return false;
    s = e = DicIndex[a][b];
    for (int i = a; i < 26; ++i)
        for (int j = (i == a ? b + 1 : 0); j < 26; ++j)
            if (DicIndex[i][j] != -1) {
                // The slice ends just before the next pair in use: with "cu" first at 10 and "da"
                // next at 15, "cu" covers 10 to 14. The last pair in use runs to the end of the
                // list.
                e = DicIndex[i][j] - 1;
                return true;
            }
    e = static_cast<int>(Dictionary.size()) - 1;
    return true;
}

int TLzWordBuilder::DoSplitWords(const std::u16string& text) { return DoSplitWords(text, splitWords); }

// Pieces are appended in text order and, joined, give the text back. With no dictionary to load,
// nothing is appended and the answer is 0.
int TLzWordBuilder::DoSplitWords(const std::u16string& text, std::vector<std::u16string>& pieces)
{
    if (Dictionary.empty()) {
        LoadDictionary();
        if (Dictionary.empty())
            return 0;
    }
    int found = 0;
    std::u16string rest = text;
    // Iterative form of the recursive split: each step takes one piece from the front.
    while (!rest.empty()) {
        // A single character left has no second letter to look up; it is kept as a piece but not
        // counted.
        if (rest.size() == 1) {
            pieces.push_back(rest);
            break;
        }
        int s = 0, e = -1;
        std::u16string taken;
        if (GetRange(rest[0], rest[1], s, e)) {
            for (int i = s; i <= e; ++i) {
                if (i >= static_cast<int>(Dictionary.size()))
                    throw std::out_of_range("out of range:" + std::to_string(i));
                const int m = MatchWord(Dictionary[static_cast<std::size_t>(i)], rest);
                if (m == 0) {
                    taken = rest;
                    break;
                }
                // In ascending order a longer prefix comes after a shorter one, so the last one
                // stored is the longest. For "customerorderid", "custom" is replaced by
                // "customer", and a word such as "customs" sorts after the text and ends the
                // search.
                if (m == 1)
                    taken = Dictionary[static_cast<std::size_t>(i)];
                else if (m == 2)
                    break;
            }
        }
        // No word fits here, so one character becomes an uncounted piece and the search resumes at
        // the next. Upper-case letters end up here too, as the pair table covers a to z.
        if (taken.empty()) {
            pieces.push_back(rest.substr(0, 1));
            rest.erase(0, 1);
        } else {
            pieces.push_back(taken);
            rest.erase(0, taken.size());
            ++found;
        }
    }
    return found;
}

bool IsBuiltinFunction(const std::u16string& name) { return BuiltinFunctionSet().count(LzUpperCase(name)) > 0; }

bool IsVendorBuiltinFunction(const std::u16string& name, TDbVendor vendor)
{
    return vendor == DbVMssql && IsBuiltinFunction(name);
}

bool IsMssqlSystemProcName(const std::u16string& name)
{
    const std::u16string n = LzLowerCase(name);
    // The length test rejects a bare "sp_" or "xp_"; "SP_Help" passes, since the name is
    // lower-cased first.
    return n.size() >= 4 && (n.rfind(u"xp_", 0) == 0 || n.rfind(u"sp_", 0) == 0 || n.rfind(u"spt_", 0) == 0);
}

// Goes by the prefix alone, not the built-in list: "@@x" passes, a bare "@@" does not.
bool IsMssqlGlobalVariable(const std::u16string& name) { return name.size() > 2 && name.rfind(u"@@", 0) == 0; }
