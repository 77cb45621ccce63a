/*
 * Recognises which kind of SQL statement begins at a token by comparing the token and the solid
 * tokens after it with rows of words. The constant Oracle rows are copied into the object's own
 * table on the first search. A small index from token code to row then leads straight to the rows
 * that share the token's first word, and the matcher walks that group while remembering the best
 * answer so far. Its early exits rely on how the rows are arranged, so the row order is part of
 * the logic. The helpers that append, index and match take the table as a parameter and are not
 * tied to Oracle.
 */
#include "engine/SqlCmds.h"

#include <initializer_list>

#include "core/LzText.h"
#include "core/LzTextMatch.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "engine/CustomSqlStatement.h"

namespace {

// The compile-time form of a row. BuildOracleCmds turns it into a TLzSqlCmd with one string per
// level.
struct CmdRow {
    // Several rows may give one type: CREATE TABLE, CREATE TEMP TABLE and CREATE GLOBAL TEMPORARY
    // TABLE all answer sstCreateTable.
    TSqlStatementType type;
    // Compared with TSourceToken::TokenCode, so the first word is matched by number and the later
    // ones by text. It has to be the code the scanner gives that word; the comment behind each row
    // names the word.
    int token1;
    // At most six words, in lower case, for levels 2 to 7. The list does not own its strings: it
    // points to arrays that live as long as kOracleRows, so a row built inside a function must not
    // be kept after that function returns.
    std::initializer_list<const char16_t*> words;
};

// Statement starts of Oracle (also used by every vendor without a table of its own). Rows of
// one first word stand together; within a group the order is binding.
const CmdRow kOracleRows[] = {
    {sstOracleAlterCluster, 426, {u"cluster"}},  // ALTER
    {sstOracleAlterDatabase, 426, {u"database"}},  // ALTER
    {sstOracleAlterDimension, 426, {u"dimension"}},  // ALTER
    {sstOracleAlterDiskGroup, 426, {u"diskgroup"}},  // ALTER
    {sstOracleAlterFunction, 426, {u"function"}},  // ALTER
    {sstOracleAlterIndex, 426, {u"index", u" "}},  // ALTER
    {sstOracleAlterIndexType, 426, {u"indextype"}},  // ALTER
    {sstOracleAlterJava, 426, {u"java"}},  // ALTER
    {sstOracleAlterMaterializedView, 426, {u"materialized", u"view", u" "}},  // ALTER
    {sstOracleAlterMaterializedViewLog, 426, {u"materialized", u"view", u"log"}},  // ALTER
    {sstOracleAlterOperator, 426, {u"operator"}},  // ALTER
    {sstOracleAlterOutline, 426, {u"outline"}},  // ALTER
    {sstOracleAlterPackage, 426, {u"package"}},  // ALTER
    {sstOracleAlterProcedure, 426, {u"procedure"}},  // ALTER
    {sstOracleAlterProfile, 426, {u"profile"}},  // ALTER
    {sstOracleAlterResourceCost, 426, {u"resource", u"cost"}},  // ALTER
    {sstOracleAlterRole, 426, {u"role"}},  // ALTER
    {sstOracleAlterRollbackSegment, 426, {u"rollback", u"segment"}},  // ALTER
    {sstOracleAlterSequence, 426, {u"sequence"}},  // ALTER
    {sstOracleAlterSession, 426, {u"session"}},  // ALTER
    {sstOracleAlterSystem, 426, {u"system"}},  // ALTER
    {sstAlterTable, 426, {u"table"}},  // ALTER
    {sstOracleAlterTablespace, 426, {u"tablespace"}},  // ALTER
    {sstOracleAlterTrigger, 426, {u"trigger"}},  // ALTER
    {sstOracleAlterType, 426, {u"type"}},  // ALTER
    {sstOracleAlterUser, 426, {u"user"}},  // ALTER
    {sstOracleAlterView, 426, {u"view"}},  // ALTER
    {sstOracleAnalyze, 465, {}},  // ANALYZE
    {sstOracleAssociateStatistics, 466, {u"statistics"}},  // ASSOCIATE
    {sstOracleAudit, 467, {}},  // AUDIT
    {sstOracleCall, 468, {}},  // CALL
    {sstOracleComment, 469, {}},  // COMMENT
    {sstOracleCommit, 419, {}},  // COMMIT
    {sstOracleCreateIndex, 307, {u"bitmap", u"index"}},  // CREATE
    {sstOracleCreateCluster, 307, {u"cluster"}},  // CREATE
    {sstOracleCreateContext, 307, {u"context"}},  // CREATE
    {sstOracleCreateControlfile, 307, {u"controlfile"}},  // CREATE
    {sstOracleCreateDatabase, 307, {u"database", u" "}},  // CREATE
    {sstOracleCreateDatabaseLink, 307, {u"database", u"link"}},  // CREATE
    {sstOracleCreateDimension, 307, {u"dimension"}},  // CREATE
    {sstOracleCreateDirectory, 307, {u"directory"}},  // CREATE
    {sstOracleCreateDiskgroup, 307, {u"diskgroup"}},  // CREATE
    {sstOracleCreateView, 307, {u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"force", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"force", u"view"}},  // CREATE
    {sstplsql_createfunction, 307, {u"function"}},  // CREATE
    {sstCreateTable, 307, {u"global", u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"global", u"temporary", u"table"}},  // CREATE
    {sstOracleCreateIndex, 307, {u"index"}},  // CREATE
    {sstOracleCreateIndexType, 307, {u"indextype"}},  // CREATE
    {sstOracleCreateJava, 307, {u"java"}},  // CREATE
    {sstOracleCreateLibrary, 307, {u"library"}},  // CREATE
    {sstCreateTable, 307, {u"local", u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"local", u"temporary", u"table"}},  // CREATE
    {sstOracleCreateMaterializedView, 307, {u"materialized", u"view", u" "}},  // CREATE
    {sstOracleCreateMaterializedViewLog, 307, {u"materialized", u"view", u"log"}},  // CREATE
    {sstOracleCreateView, 307, {u"noforce", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"noforce", u"view"}},  // CREATE
    {sstOracleCreateOperator, 307, {u"operator"}},  // CREATE
    // Stored units as export tools write them: CREATE [OR REPLACE] [NON]EDITIONABLE ...
    {sstplsql_createfunction, 307, {u"editionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"editionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"editionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"editionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"editionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"editionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"editionable", u"type", u"body"}},  // CREATE
    {sstplsql_createfunction, 307, {u"noneditionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"noneditionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"noneditionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"noneditionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"noneditionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"noneditionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"noneditionable", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"view"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"editionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"or", u"replace", u"editionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"or", u"replace", u"editionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"or", u"replace", u"editionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"or", u"replace", u"editionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"or", u"replace", u"editionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"or", u"replace", u"editionable", u"type", u"body"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"noneditionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"or", u"replace", u"noneditionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"or", u"replace", u"noneditionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"or", u"replace", u"noneditionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"or", u"replace", u"noneditionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"or", u"replace", u"noneditionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"or", u"replace", u"noneditionable", u"type", u"body"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"function"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noforce", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noforce", u"view"}},  // CREATE
    {sstplsql_createpackage, 307, {u"or", u"replace", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"or", u"replace", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"or", u"replace", u"procedure"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"public", u"synonym"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"synonym"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"or", u"replace", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"or", u"replace", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"or", u"replace", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"view"}},  // CREATE
    {sstOracleCreateOutline, 307, {u"outline"}},  // CREATE
    {sstplsql_createpackage, 307, {u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"package", u"body"}},  // CREATE
    {sstOracleCreatePfile, 307, {u"pfile"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"procedure"}},  // CREATE
    {sstOracleCreateProfile, 307, {u"profile"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"public", u"synonym"}},  // CREATE
    {sstOracleCreateRestorePoint, 307, {u"restore", u"point"}},  // CREATE
    {sstOracleCreateRole, 307, {u"role"}},  // CREATE
    {sstOracleCreateRollbackSegment, 307, {u"rollback", u"segment"}},  // CREATE
    {sstOracleCreateSchema, 307, {u"schema"}},  // CREATE
    {sstOracleCreateSequence, 307, {u"sequence"}},  // CREATE
    {sstOracleCreateSpfile, 307, {u"spfile"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"synonym"}},  // CREATE
    {sstCreateTable, 307, {u"table"}},  // CREATE
    {sstOracleCreateTableSpace, 307, {u"tablespace"}},  // CREATE
    {sstCreateTable, 307, {u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temporary", u"table"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"type", u"body"}},  // CREATE
    {sstOracleCreateIndex, 307, {u"unique", u"index"}},  // CREATE
    {sstOracleCreateUser, 307, {u"user"}},  // CREATE
    {sstOracleCreateView, 307, {u"view"}},  // CREATE
    {sstDelete, 303, {}},  // DELETE
    {sstOracleDisassociateStatistics, 470, {u"statistics"}},  // DISASSOCIATE
    {sstOracleDropCluster, 314, {u"cluster"}},  // DROP
    {sstOracleDropContext, 314, {u"context"}},  // DROP
    {sstOracleDropDatabase, 314, {u"database", u" "}},  // DROP
    {sstOracleDropDatabaseLink, 314, {u"database", u"link"}},  // DROP
    {sstOracleDropDimension, 314, {u"dimension"}},  // DROP
    {sstOracleDropDirectory, 314, {u"directory"}},  // DROP
    {sstOracleDropDiskGroup, 314, {u"diskgroup"}},  // DROP
    {sstOracleDropFunction, 314, {u"function"}},  // DROP
    {sstOracleDropIndex, 314, {u"index"}},  // DROP
    {sstOracleDropIndexType, 314, {u"indextype"}},  // DROP
    {sstOracleDropJava, 314, {u"java"}},  // DROP
    {sstOracleDropLibrary, 314, {u"library"}},  // DROP
    {sstOracleDropMaterializedView, 314, {u"materialized", u"view"}},  // DROP
    {sstOracleDropMaterializedViewLog, 314, {u"materialized", u"view", u"log"}},  // DROP
    {sstOracleDropOperator, 314, {u"operator"}},  // DROP
    {sstOracleDropOutline, 314, {u"outline"}},  // DROP
    {sstOracleDropPackage, 314, {u"package"}},  // DROP
    {sstOracleDropProcedure, 314, {u"procedure"}},  // DROP
    {sstOracleDropProfile, 314, {u"profile"}},  // DROP
    {sstOracleDropRestorePoint, 314, {u"restore", u"point"}},  // DROP
    {sstOracleDropRole, 314, {u"role"}},  // DROP
    {sstOracleDropRollbackSegment, 314, {u"rollback", u"segment"}},  // DROP
    {sstOracleDropSequence, 314, {u"sequence"}},  // DROP
    {sstOracleDropSynonym, 314, {u"synonym"}},  // DROP
    {sstOracleDropTable, 314, {u"table"}},  // DROP
    {sstOracleDropTablespace, 314, {u"tablespace"}},  // DROP
    {sstOracleDropTrigger, 314, {u"trigger"}},  // DROP
    {sstOracleDropType, 314, {u"type", u" "}},  // DROP
    {sstOracleDropTypeBody, 314, {u"type", u"body"}},  // DROP
    {sstOracleDropUser, 314, {u"user"}},  // DROP
    {sstOracleDropView, 314, {u"view"}},  // DROP
    {sstOracleExecuteImmediate, 440, {u"immediate"}},  // EXECUTE
    {sstOracleGrant, 423, {}},  // GRANT
    {sstInsert, 302, {}},  // INSERT
    {sstOracleLockTable, 473, {u"table"}},  // LOCK
    {sstMerge, 418, {}},  // MERGE
    {sstOracleNoaudit, 474, {}},  // NOAUDIT
    {sstOraclePurge, 475, {}},  // PURGE
    {sstOracleRename, 476, {}},  // RENAME
    {sstOracleRevoke, 422, {}},  // REVOKE
    {sstOracleRollback, 420, {}},  // ROLLBACK
    {sstOracleSavePoint, 421, {}},  // SAVEPOINT
    {sstSelect, 301, {}},  // SELECT
    {sstOracleSetConstraint, 325, {u"constraint"}},  // SET
    {sstOracleSetConstraint, 325, {u"constraints"}},  // SET
    {sstOracleSetRole, 325, {u"role"}},  // SET
    {sstOracleSetTransaction, 325, {u"transaction"}},  // SET
    {sstOracleTruncate, 424, {}},  // TRUNCATE
    {sstUpdate, 304, {}},  // UPDATE
};

// Word returns a reference, so the answer for a level outside 2 to 7 needs a string that outlives
// the call.
const std::u16string kEmpty;

}  // namespace

// The reference points into this row and holds only while the row stays in place; adding rows to
// the table may move it. A level out of range reads as an empty word, which the matcher takes as
// the end of the row.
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

// Words not given stay empty and so end the row at that level. The row goes to the end of the
// table, so the calls must come in matching order, with rows of one first word next to each other.
void TLzSqlCmds::AddOracleCmd(TSqlStatementType type, int token1, const std::u16string& w2, const std::u16string& w3,
                              const std::u16string& w4, const std::u16string& w5, const std::u16string& w6,
                              const std::u16string& w7)
{
    TLzSqlCmd row;
    row.token1 = token1;
    row.token2 = w2;
    row.token3 = w3;
    row.token4 = w4;
    row.token5 = w5;
    row.token6 = w6;
    row.token7 = w7;
    row.sqlstatementType = type;
    AddCmd(OracleCmds, OracleCmdsCurrentCount, row);
}

// The count, not the vector's size, says how many rows are valid. The row passed in must not be an
// element of the same table, because the resize may move the elements while it is still being
// read.
void TLzSqlCmds::AddCmd(TLzSqlCmdArray& table, int& count, const TLzSqlCmd& row)
{
    // Grows only when no slot is left at the count. After the count was set back to 0, the old
    // slots are overwritten one by one instead.
    if (static_cast<int>(table.size()) <= count) table.resize(static_cast<std::size_t>(count) + 1);
    table[static_cast<std::size_t>(count)] = row;
    ++count;
}

// Can be called again: it starts at count 0 and writes the same rows into the same slots, so the
// count ends as before and an index already made still fits.
void TLzSqlCmds::BuildOracleCmds()
{
    OracleCmdsCurrentCount = 0;
    for (const CmdRow& r : kOracleRows) {
        // Fresh for each row, so levels the row does not use are empty and no word of the row
        // before is left over. A row of more than six words would write past this array.
        std::u16string w[6];
        int i = 0;
        for (const char16_t* word : r.words) w[i++] = word;
        AddOracleCmd(r.type, r.token1, w[0], w[1], w[2], w[3], w[4], w[5]);
    }
}

TSqlStatementType TLzSqlCmds::FindOracleCmd(TSourceToken* pcToken)
{
    // A count of 0 means not built yet, so the copying is done once per object and later searches
    // go straight to the index.
    if (OracleCmdsCurrentCount == 0) BuildOracleCmds();
    return MatchIndexed(pcToken, OracleCmds, OracleCmdsCurrentCount, FOracleIndex);
}

// The index must be the one kept for this very table. It is checked by row count alone, so an
// index shared by two tables of equal length would give row numbers of the wrong one.
TSqlStatementType TLzSqlCmds::MatchIndexed(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count,
                                           TFirstRowIndex& index)
{
    if (!pcToken) return sstInvalid;
    const int first = FirstRow(table, count, index, pcToken->TokenCode);
    // A token that begins no row is answered here without reading the table, which is the usual
    // case when every token of a text is tried.
    return first < 0 ? sstInvalid : MatchSqlCmdFrom(pcToken, table, count, first);
}

// Answers the lowest row number whose first word has the code, or -1. In the Oracle table the 27
// ALTER rows come first, so code 426 gives row 0 and code 465 (ANALYZE) gives row 27.
int TLzSqlCmds::FirstRow(const TLzSqlCmdArray& table, int count, TFirstRowIndex& index, int code)
{
    // The count starts at -1, so the first call always builds the index, even for an empty table.
    // Only a changed count causes a rebuild: rows replaced in place under the same count would
    // leave the old row numbers standing.
    if (index.count != count) {
        index.count = count;
        index.rows.clear();
        for (int r = count - 1; r >= 0; --r) {
            const int c = table[static_cast<std::size_t>(r)].token1;
            // A negative code cannot be a position in the vector, so such a row is left out and
            // cannot be found through the index.
            if (c < 0) continue;
            // The vector grows to the highest code met so far, and the gaps are filled with -1.
            // Walking back through the Oracle rows, UPDATE (304) makes 305 entries, then TRUNCATE
            // (424) makes 425, with 305 to 423 at -1 for now.
            if (static_cast<std::size_t>(c) >= index.rows.size()) index.rows.resize(static_cast<std::size_t>(c) + 1, -1);
            index.rows[static_cast<std::size_t>(c)] = r;  // walking back, the earliest row stays
        }
    }
    // Codes below 0 or above the highest first word of the table are ordinary input here and mean
    // that no row begins with them.
    return code >= 0 && static_cast<std::size_t>(code) < index.rows.size() ? index.rows[static_cast<std::size_t>(code)]
                                                                           : -1;
}

TSourceToken* TLzSqlCmds::FollowingToken(TSourceToken* pcToken)
{
    // A token outside a list has no neighbours. One-word rows such as COMMIT still match it, since
    // they end before a following token is asked for; ALTER or CREATE gives sstInvalid.
    if (!pcToken || !pcToken->Container) return nullptr;
    return pcToken->Container->NextSolidToken(pcToken, 1, false);
}

TSqlStatementType TLzSqlCmds::MatchSqlCmd(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count)
{
    // Starting at row 0 needs no index: the matcher passes over rows of other first words until it
    // meets the token's group.
    return MatchSqlCmdFrom(pcToken, table, count, 0);
}

// Tries the rows of one group in order, keeping the best type in result and the longest match in
// depth. CREATE TYPE BODY: the row {type, " "} sets sstplsql_createtype, then {type, body} matches
// a third word and its empty level 4 returns sstOracleCreateTypeBody. For CREATE TYPE t the second
// row fails, and the next one, {unique, index}, fails already at level 2, so the kept
// sstplsql_createtype is returned.
TSqlStatementType TLzSqlCmds::MatchSqlCmdFrom(TSourceToken* pcToken, const TLzSqlCmdArray& table, int count, int first)
{
    if (!pcToken || pcToken->TokenCode == 264) return sstInvalid;
    TSqlStatementType result = sstInvalid;
    // The number of words, the first included, matched by the best row so far. It carries over
    // from row to row, and 0 means the group has not been reached.
    int depth = 0;
    for (int r = first; r < count; ++r) {
        const TLzSqlCmd& row = table[static_cast<std::size_t>(r)];
        if (row.token1 != pcToken->TokenCode) {
            // The group has ended, so whatever was found in it is the answer. Rows of the same
            // first word placed further down the table would not be seen.
            if (depth > 0) return result;
            continue;
        }
        depth = std::max(depth, 1);
        TSourceToken* current = pcToken;
        for (int k = 2; k <= 7; ++k) {
            const std::u16string& word = row.Word(k);
            // Reaching this level means all words before it matched. An empty word settles the
            // type at once, so a longer row with the same beginning has to stand above such a row.
            // A " " only notes the type and lets the following rows try for more.
            if (word.empty() || word == u" ") {
                result = row.sqlstatementType;
                if (word.empty()) return result;
            }
            current = FollowingToken(current);
            // The text ends before the row does, so only a type already noted can be given. This
            // is why {type, " "} stands before {type, body}: with the order turned round, a text
            // ending after CREATE TYPE would return sstInvalid here.
            if (!current) return result;
            bool match;
            // The wildcard matches only while no earlier row has got as far as this level. A row
            // that names the word and stands above therefore wins, and the search ends below with
            // what it found. The Oracle rows use no wildcard.
            if (word == u"*")
                match = depth <= k - 1;
            else
                match = word != u" " && LzLowerCaseIsText(current->SourceCode, word);
            // A " " never matches, so its row stops at this level and the type it noted stays in
            // result for the rows that follow.
            if (match) {
                depth = std::max(depth, k);
                // Level 7 is the last, so no empty word can follow to end the row; a match here
                // completes it.
                if (k == 7) return row.sqlstatementType;
                continue;
            }
            // An earlier row matched more words than this one. Since rows with a common beginning
            // stand together, no later row can do better and the search stops. When depth equals k
            // - 1 this row got as far as the best one, so the next row may still go further.
            if (depth > k - 1) return result;
            break;
        }
    }
    // Reached when the rows run out: either the group was the last of the table, or no row has
    // this first word and the result is still sstInvalid.
    return result;
}
