/*
 * Finds which statement type a token begins by comparing the words after it with rows of known
 * word sequences. A look-up goes from Table, which builds a dialect's rows once, to Find, which
 * asks FirstRow for the earliest row with the token's code and hands it to MatchSqlCmdFrom. The
 * index behind FirstRow is remade when the row count has changed. The matcher steps through the
 * token list with FollowingToken and expects rows with the same first word to stand together.
 */
#include "model/SqlCmds.h"

#include "core/LzText.h"
#include "core/LzTextMatch.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/Dialect.h"

namespace {

// Word returns a reference, so the empty answer needs an object that outlives the call.
const std::u16string kEmpty;

// The word of a row at a level from 2 to 7, to be written.
std::u16string& WordAt(TLzSqlCmd& row, int level)
{
    std::u16string* const words[] = {&row.token2, &row.token3, &row.token4, &row.token5, &row.token6, &row.token7};
    // The level is not checked here; MakeRow stops before 8, and words beyond the sixth are
    // dropped.
    return *words[level - 2];
}

// A row of a first word's code and its following words (up to six).
template <class Words>
TLzSqlCmd MakeRow(TSqlStatementType type, int token1, const Words& words)
{
    TLzSqlCmd row;
    row.token1 = token1;
    row.sqlstatementType = type;
    int level = 2;
    for (const auto& word : words) {
        if (level > 7) break;
        WordAt(row, level++) = word;
    }
    return row;
}

}  // namespace

const std::u16string& TLzSqlCmd::Word(int level) const
{
    switch (level) {
    case 2: return token2;
    case 3: return token3;
    case 4: return token4;
    case 5: return token5;
    case 6: return token6;
    case 7: return token7;
    default: return kEmpty;
    }
}

TLzCmdTable::TLzCmdTable(std::span<const TLzCmdRow> rows)
{
    fRows.reserve(rows.size());
    for (const TLzCmdRow& r : rows) fRows.push_back(MakeRow(r.type, r.token1, r.words));
    // The index is made now: a table nobody adds to is only read from then on.
    FirstRow(-1);
}

void TLzCmdTable::Add(TSqlStatementType type, int token1, std::initializer_list<std::u16string> words)
{
    // The index is left alone; the changed count makes the next FirstRow call rebuild it.
    fRows.push_back(MakeRow(type, token1, words));
}

TSqlStatementType TLzCmdTable::Find(TSourceToken* pcToken)
{
    if (!pcToken) return sstInvalid;
    const int first = FirstRow(pcToken->TokenCode);
    return first < 0 ? sstInvalid : MatchSqlCmdFrom(pcToken, fRows, Count(), first);
}

int TLzCmdTable::FirstRow(int code)
{
    const int count = Count();
    if (fIndexedCount != count) {
        fIndexedCount = count;
        fFirstRows.clear();
        for (int r = count - 1; r >= 0; --r) {
            const int c = fRows[static_cast<std::size_t>(r)].token1;
            if (c < 0) continue;
            // New slots are filled with -1, so codes between the known ones answer "no row".
            if (static_cast<std::size_t>(c) >= fFirstRows.size()) fFirstRows.resize(static_cast<std::size_t>(c) + 1, -1);
            fFirstRows[static_cast<std::size_t>(c)] = r;  // walking back, the earliest row stays
        }
    }
    return code >= 0 && static_cast<std::size_t>(code) < fFirstRows.size() ? fFirstRows[static_cast<std::size_t>(code)]
                                                                           : -1;
}

TSqlStatementType TLzCmdTable::MatchSqlCmd(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count)
{
    return MatchSqlCmdFrom(pcToken, table, count, 0);
}

TSqlStatementType TLzCmdTable::MatchSqlCmdFrom(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count, int first)
{
    if (!pcToken || pcToken->TokenCode == 264) return sstInvalid;
    TSqlStatementType result = sstInvalid;
    int depth = 0;
    for (int r = first; r < count; ++r) {
        const TLzSqlCmd& row = table[static_cast<std::size_t>(r)];
        if (row.token1 != pcToken->TokenCode) {
            // The group of this first word has ended. A row with the same first word further down
            // would not be reached.
            if (depth > 0) return result;
            continue;
        }
        // depth is the deepest level any row has matched so far, not just the current one.
        depth = std::max(depth, 1);
        TSourceToken* current = pcToken;
        for (int k = 2; k <= 7; ++k) {
            const std::u16string& word = row.Word(k);
            if (word.empty() || word == u" ") {
                // A " " notes the type and then fails to match, which leads to the next row. With
                // rows (a, b, " ") and (a, b, c), "a b c" gives the second type and "a b d" falls
                // back to the first.
                result = row.sqlstatementType;
                if (word.empty()) return result;
            }
            current = TLzSqlCmds::FollowingToken(current);
            if (!current) return result;
            bool match;
            if (word == u"*")
                match = depth <= k - 1;
            else
                match = word != u" " && LzLowerCaseIsText(current->SourceCode, word);
            if (match) {
                depth = std::max(depth, k);
                if (k == 7) return row.sqlstatementType;
                continue;
            }
            // An earlier row matched further than this one, so the rows have left the shared
            // beginning. After (a, b, " "), the text "a b x" against (a, d) fails at level 2 with
            // depth 2 and returns the type noted.
            if (depth > k - 1) return result;
            break;
        }
    }
    return result;
}

TLzSqlCmds::TLzSqlCmds() = default;
TLzSqlCmds::~TLzSqlCmds() = default;

TLzCmdTable& TLzSqlCmds::Table(TDbVendor vendor)
{
    const TLzDialect& dialect = DialectOf(vendor);
    // The slot goes by the dialect's own vendor, so vendors served by one dialect share a table.
    std::unique_ptr<TLzCmdTable>& table = fTables[static_cast<std::size_t>(dialect.Vendor()) % fTables.size()];
    if (!table) table = std::make_unique<TLzCmdTable>(dialect.CommandRows());
    return *table;
}

TSourceToken* TLzSqlCmds::FollowingToken(TSourceToken* pcToken)
{
    if (!pcToken || !pcToken->Container) return nullptr;
    return pcToken->Container->NextSolidToken(pcToken, 1, false);
}

int TLzSqlCmds::Code(const TSourceToken* t) { return t ? t->TokenCode : -1; }
