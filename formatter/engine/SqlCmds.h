// TLzSqlCmds: the tables of word sequences that begin statements, one per dialect, built on
// first use, the matcher over them, and the statement classifier (isSql) that turns a
// statement start into a statement object.
#pragma once

#include <string>
#include <vector>

#include "core/LzTypes.h"

class TSourceToken;
class TCustomSqlStatement;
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

class TLzSqlCmds {
public:
    TLzSqlCmds() = default;

    // The classifier: a new statement object (the caller owns it) when a statement begins at
    // the token, else nullptr. The token must belong to a token list.
    TCustomSqlStatement* isSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                               TCustomSqlStatement* pSqlStatement);

    // Table lookups (build the table on first use).
    TSqlStatementType FindOracleCmd(TSourceToken* pcToken);
    TSqlStatementType FindMssqlCmd(TSourceToken* pcToken);
    // Where a raw statement inside the T-SQL grammar ends: the type of a statement starting at
    // the token (EXEC/EXECUTE not counted), sstSelect for a "(" that opens a query.
    TSqlStatementType FindMssqlCmdUsedByYacc(TSourceToken* pcToken, TDbVendor pDbVendor);

    // The matcher over one table (from its first row; the finders start at the token's group).
    static TSqlStatementType MatchSqlCmd(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count);
    // The next solid token after a token in its list (comments not solid); nullptr when none.
    static TSourceToken* FollowingToken(TSourceToken* pcToken);

    void AddOracleCmd(TSqlStatementType type, int token1, const std::u16string& w2 = {},
                      const std::u16string& w3 = {}, const std::u16string& w4 = {}, const std::u16string& w5 = {},
                      const std::u16string& w6 = {}, const std::u16string& w7 = {});
    void BuildOracleCmds();
    void AddMssqlCmd(TSqlStatementType type, int token1, const std::u16string& w2 = {},
                     const std::u16string& w3 = {}, const std::u16string& w4 = {}, const std::u16string& w5 = {});
    void BuildMssqlCmds();
    TSqlStatementType FindMySQLCmd(TSourceToken* pcToken);
    void BuildMySQLCmds();

    // Type found by the last classification.
    TSqlStatementType gNewSqlStatementType = sstInvalid;
    // Set (never cleared here) when a look-ahead of the classifier reached the list's last token
    // before it could decide: a list that does not yet hold the whole text may then have given
    // another answer than the whole text gives, and its owner reads the text again at once.
    bool LookAheadReachedEnd = false;

    TLzSqlCmdArray OracleCmds;
    int OracleCmdsCurrentCount = 0;
    TLzSqlCmdArray MssqlCmds;
    int MssqlCmdsCurrentCount = 0;
    TLzSqlCmdArray MySQLCmds;
    int MySQLCmdsCurrentCount = 0;

private:
    // Where each first word's rows begin in a table, by token code (-1: no row begins with it),
    // so that a token is matched against its own rows only, and a token that begins no
    // statement costs one look-up. Made again when the table's count changes.
    struct TFirstRowIndex {
        int count = -1;
        std::vector<int> rows;
    };
    static int FirstRow(const TLzSqlCmdArray& table, int count, TFirstRowIndex& index, int code);
    // The matcher started at the token's group.
    static TSqlStatementType MatchIndexed(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count,
                                          TFirstRowIndex& index);
    // The matcher from a row on: only the rows of the first word's group that begins there count.
    static TSqlStatementType MatchSqlCmdFrom(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count,
                                             int first);
    TFirstRowIndex FOracleIndex;
    TFirstRowIndex FMssqlIndex;
    TFirstRowIndex FMySQLIndex;

    // A new statement of a class and type, recorded as the type found.
    TCustomSqlStatement* Make(TDbVendor pDbVendor, TLzStmtClass kind, TSqlStatementType type);
    // What every classifier decides first: nothing at a comment, blank or ";", a query at a "("
    // that opens one, the WITH look-ahead (unless the dialect has none). decided is false when
    // the dialect's rules decide.
    TCustomSqlStatement* CommonStart(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState, bool& decided,
                                     bool withLookAhead = true);
    // SELECT, DELETE and UPDATE by the context rules the Oracle, MySQL and DB2 classifiers share:
    // inside a statement, the word of a subquery, a set operation, an INSERT ... SELECT, an
    // ON DELETE or a FOR UPDATE begins nothing.
    TCustomSqlStatement* SharedDmlStart(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                        TCustomSqlStatement* pSqlStatement, TSqlStatementType t);
    // Appends a row at the count of a table and raises the count.
    static void AddCmd(TLzSqlCmdArray& table, int& count, const TLzSqlCmd& row);
    TCustomSqlStatement* isMssqlSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                    TCustomSqlStatement* pSqlStatement);
    TCustomSqlStatement* isMySQLSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                    TCustomSqlStatement* pSqlStatement);
    TCustomSqlStatement* isOracleSql(TSourceToken* pcSt, TDbVendor pDbVendor, TLzFindSqlstateType pState,
                                     TCustomSqlStatement* pSqlStatement);
    // The WITH look-ahead: the statement a WITH ... AS (...) query turns out to be, or nullptr.
    TCustomSqlStatement* isCteSql(TSourceToken* pcSt, TDbVendor pDbVendor);
    // Marks the tokens after an INSERT up to and including the first VALUES, GO, ";", SELECT,
    // EXEC or EXECUTE as taken by the statement; answers the stop token.
    TSourceToken* InsertLookAhead(TSourceToken* pcInsert, TCustomSqlStatement* pInsert, bool clearTagAtSelect);
};
