// The command-table engine: TLzCmdTable, one dialect's table of word sequences that begin
// statements (its rows come from the dialect, TLzDialect::CommandRows) with the matcher over
// them, and TLzSqlCmds, a run's tables (one per dialect, built on first use) with the statement
// classifier (isSql, which asks the dialect's Classify) and the steps every classifier shares.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/LzTypes.h"

class TSourceToken;
class TCustomSqlStatement;
class TLzDialect;
struct TLzCmdRow;
enum class TLzStmtClass : int;

// One row: the first word's token code and up to six following words in lower case. A word
// " " says the statement type is known here while a longer row may follow; "*" stands for any
// one word. An empty word ends the row.
struct TLzSqlCmd {
    int token1 = 0;
    std::u16string token2, token3, token4, token5, token6, token7;
    TSqlStatementType sqlstatementType = sstInvalid;

    // The word of a level from 2 to 7.
    const std::u16string& Word(int level) const;
};

using TLzSqlCmdArray = std::vector<TLzSqlCmd>;

class TLzCmdTable {
public:
    TLzCmdTable() = default;
    explicit TLzCmdTable(std::span<const TLzCmdRow> rows);

    // The statement type of the longest row that matches from the token on, or sstInvalid.
    TSqlStatementType Find(TSourceToken* pcToken);
    // Appends a row (up to six words after the first).
    void Add(TSqlStatementType type, int token1, std::initializer_list<std::u16string> words = {});
    const TLzSqlCmdArray& Rows() const { return fRows; }
    int Count() const { return static_cast<int>(fRows.size()); }

    // The matcher over a table's rows, walking every row (the lookup starts at the token's group).
    static TSqlStatementType MatchSqlCmd(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count);

private:
    // The matcher from a row on: only the rows of the first word's group that begins there count.
    static TSqlStatementType MatchSqlCmdFrom(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count,
                                             int first);
    // Where each first word's rows begin, by token code (-1: no row begins with it), so that a
    // token is matched against its own rows only, and a token that begins no statement costs
    // one look-up. Made again when the row count changes.
    int FirstRow(int code);

    TLzSqlCmdArray fRows;
    int fIndexedCount = -1;
    std::vector<int> fFirstRows;
};

class TLzSqlCmds {
public:
    TLzSqlCmds();
    ~TLzSqlCmds();

    // The classifier: a new statement object (the caller owns it) when a statement begins at
    // the token, else nullptr. The token must belong to a token list.
    TCustomSqlStatement* isSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                               TCustomSqlStatement* pSqlStatement);

    // The command table of a vendor's dialect (built on first use).
    TLzCmdTable& Table(TDbVendor vendor);
    TSqlStatementType FindCmd(TDbVendor vendor, TSourceToken* pcToken) { return Table(vendor).Find(pcToken); }

    // The next solid token after a token in its list (comments not solid); nullptr when none.
    static TSourceToken* FollowingToken(TSourceToken* pcToken);
    // The solid token before a token in its list; nullptr when none.
    static TSourceToken* SolidBefore(TSourceToken* pcToken);
    // A token's code, -1 for none.
    static int Code(const TSourceToken* t);

    // Type found by the last classification.
    TSqlStatementType gNewSqlStatementType = sstInvalid;
    // Set (never cleared here) when a look-ahead of the classifier reached the list's last token
    // before it could decide: a list that does not yet hold the whole text may then have given
    // another answer than the whole text gives, and its owner reads the text again at once.
    bool LookAheadReachedEnd = false;

    // The steps the dialects' classifiers share.
    // A new statement of the dialect, of a class and type, recorded as the type found.
    TCustomSqlStatement* Make(const TLzDialect& dialect, TLzStmtClass kind, TSqlStatementType type);
    // SELECT, DELETE and UPDATE by the context rules the Oracle, MySQL and DB2 classifiers share:
    // inside a statement, the word of a subquery, a set operation, an INSERT ... SELECT, an
    // ON DELETE or a FOR UPDATE begins nothing.
    TCustomSqlStatement* SharedDmlStart(const TLzDialect& dialect, TSourceToken* pcSt, TLzFindSqlstateType pState,
                                        TCustomSqlStatement* pSqlStatement, TSqlStatementType t);
    // What every classifier decides first: nothing at a comment, blank or ";", a query at a "("
    // that opens one, the WITH look-ahead. decided is false when the dialect's rules decide.
    TCustomSqlStatement* CommonStart(TSourceToken* pcSt, const TLzDialect& dialect, TLzFindSqlstateType pState,
                                     bool& decided);
    // Marks the tokens after an INSERT up to and including the first VALUES, GO, ";", SELECT,
    // EXEC or EXECUTE as taken by the statement; answers the stop token.
    TSourceToken* InsertLookAhead(TSourceToken* pcInsert, TCustomSqlStatement* pInsert, bool clearTagAtSelect);
    // "(" followed (past further "(", blanks and comments) by SELECT; LookAheadReachedEnd is set
    // when the list ends before anything else follows.
    bool ParenthesisOpensSelect(TSourceToken* t);
    // The WITH look-ahead: the statement a WITH ... AS (...) query turns out to be, or nullptr.
    // The tokens after WITH up to the query's first word are marked as taken by the statement
    // that WITH begins (or, for a WITH inside a statement, by the statement that holds it).
    TCustomSqlStatement* isCteSql(TSourceToken* pcSt, const TLzDialect& dialect);

private:

    std::array<std::unique_ptr<TLzCmdTable>, kDbVendorCount> fTables;
};
