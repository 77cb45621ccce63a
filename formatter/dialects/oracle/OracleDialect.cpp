// The Oracle dialect: its scanner, keyword and command tables, classifier and passes.
#include "dialects/oracle/OracleDialect.h"

#include <algorithm>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/OracleKeywords.h"
#include "dialects/oracle/OraclePassState.h"
#include "dialects/oracle/OraclePasses.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/DialectRun.h"
#include "model/SqlCmds.h"

namespace {

// Statement starts of Oracle. Rows of one first word stand together; within a group the order
// is binding.
const TLzCmdRow kOracleRows[] = {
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
    {sstOracleCreateTableSpace, 307, {u"bigfile", u"tablespace"}},  // CREATE
    {sstOracleCreateCluster, 307, {u"cluster"}},  // CREATE
    {sstOracleCreateContext, 307, {u"context"}},  // CREATE
    {sstOracleCreateControlfile, 307, {u"controlfile"}},  // CREATE
    {sstOracleCreateDatabase, 307, {u"database", u" "}},  // CREATE
    {sstOracleCreateDatabaseLink, 307, {u"database", u"link"}},  // CREATE
    {sstOracleCreateDimension, 307, {u"dimension"}},  // CREATE
    {sstOracleCreateDirectory, 307, {u"directory"}},  // CREATE
    {sstOracleCreateDiskgroup, 307, {u"diskgroup"}},  // CREATE
    {sstOracleCreateEdition, 307, {u"edition"}},  // CREATE
    {sstOracleCreateView, 307, {u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"force", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"force", u"editionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"force", u"noneditionable", u"view"}},  // CREATE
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
    {sstOracleCreateView, 307, {u"noforce", u"editionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"noforce", u"noneditionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"noforce", u"view"}},  // CREATE
    {sstOracleCreateOperator, 307, {u"operator"}},  // CREATE
    // Stored units and views as export tools write them: CREATE [OR REPLACE] [FORCE] [NON]EDITIONABLE ...
    {sstplsql_createfunction, 307, {u"editionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"editionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"editionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"editionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"editionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"editionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"editionable", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"editionable", u"view"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"editionable", u"synonym"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"editionable", u"public", u"synonym"}},  // CREATE
    {sstplsql_createfunction, 307, {u"noneditionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"noneditionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"noneditionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"noneditionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"noneditionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"noneditionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"noneditionable", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"noneditionable", u"view"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"noneditionable", u"synonym"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"noneditionable", u"public", u"synonym"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"editionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"noneditionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"force", u"view"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"editionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"or", u"replace", u"editionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"or", u"replace", u"editionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"or", u"replace", u"editionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"or", u"replace", u"editionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"or", u"replace", u"editionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"or", u"replace", u"editionable", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"editionable", u"view"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"editionable", u"synonym"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"editionable", u"public", u"synonym"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"noneditionable", u"function"}},  // CREATE
    {sstplsql_createpackage, 307, {u"or", u"replace", u"noneditionable", u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"or", u"replace", u"noneditionable", u"package", u"body"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"or", u"replace", u"noneditionable", u"procedure"}},  // CREATE
    {sstplsql_createtrigger, 307, {u"or", u"replace", u"noneditionable", u"trigger"}},  // CREATE
    {sstplsql_createtype, 307, {u"or", u"replace", u"noneditionable", u"type", u" "}},  // CREATE
    {sstOracleCreateTypeBody, 307, {u"or", u"replace", u"noneditionable", u"type", u"body"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noneditionable", u"view"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"noneditionable", u"synonym"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"or", u"replace", u"noneditionable", u"public", u"synonym"}},  // CREATE
    {sstplsql_createfunction, 307, {u"or", u"replace", u"function"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noforce", u"editioning", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noforce", u"editionable", u"view"}},  // CREATE
    {sstOracleCreateView, 307, {u"or", u"replace", u"noforce", u"noneditionable", u"view"}},  // CREATE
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
    {sstOracleCreateContext, 307, {u"or", u"replace", u"context"}},  // CREATE
    {sstOracleCreateDirectory, 307, {u"or", u"replace", u"directory"}},  // CREATE
    {sstOracleCreateJava, 307, {u"or", u"replace", u"java"}},  // CREATE
    {sstOracleCreateLibrary, 307, {u"or", u"replace", u"library"}},  // CREATE
    {sstOracleCreateOutline, 307, {u"outline"}},  // CREATE
    {sstplsql_createpackage, 307, {u"package", u" "}},  // CREATE
    {sstOracleCreatePackageBody, 307, {u"package", u"body"}},  // CREATE
    {sstOracleCreatePfile, 307, {u"pfile"}},  // CREATE
    {sstplsql_createprocedure, 307, {u"procedure"}},  // CREATE
    {sstOracleCreateProfile, 307, {u"profile"}},  // CREATE
    // A private temporary table (18c): its name begins with the session's prefix, ORA$PTT_.
    {sstCreateTable, 307, {u"private", u"temporary", u"table"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"public", u"synonym"}},  // CREATE
    {sstOracleCreateDatabaseLink, 307, {u"public", u"database", u"link"}},  // CREATE
    {sstOracleCreateRestorePoint, 307, {u"restore", u"point"}},  // CREATE
    {sstOracleCreateRole, 307, {u"role"}},  // CREATE
    {sstOracleCreateRollbackSegment, 307, {u"rollback", u"segment"}},  // CREATE
    {sstOracleCreateSchema, 307, {u"schema"}},  // CREATE
    {sstOracleCreateSequence, 307, {u"sequence"}},  // CREATE
    {sstOracleCreateDatabaseLink, 307, {u"shared", u"database", u"link"}},  // CREATE
    {sstOracleCreateDatabaseLink, 307, {u"shared", u"public", u"database", u"link"}},  // CREATE
    {sstOracleCreateTableSpace, 307, {u"smallfile", u"tablespace"}},  // CREATE
    {sstOracleCreateSpfile, 307, {u"spfile"}},  // CREATE
    {sstOracleCreateSynonym, 307, {u"synonym"}},  // CREATE
    {sstCreateTable, 307, {u"table"}},  // CREATE
    {sstOracleCreateTableSpace, 307, {u"tablespace"}},  // CREATE
    {sstCreateTable, 307, {u"temp", u"table"}},  // CREATE
    {sstCreateTable, 307, {u"temporary", u"table"}},  // CREATE
    {sstOracleCreateTableSpace, 307, {u"temporary", u"tablespace"}},  // CREATE
    {sstOracleCreateTableSpace, 307, {u"undo", u"tablespace"}},  // CREATE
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
    {sstOracleDropEdition, 314, {u"edition"}},  // DROP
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
    {sstOracleDropDatabaseLink, 314, {u"public", u"database", u"link"}},  // DROP
    {sstOracleDropSynonym, 314, {u"public", u"synonym"}},  // DROP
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
    {sstOracleTruncateCluster, 424, {u"cluster"}},  // TRUNCATE
    {sstOracleTruncate, 424, {}},  // TRUNCATE
    {sstUpdate, 304, {}},  // UPDATE
};

bool IsPlsqlUnitType(TSqlStatementType t)
{
    return t == sstplsql_createprocedure || t == sstplsql_createfunction || t == sstplsql_createpackage ||
           t == sstplsql_createtrigger || t == sstplsql_createtype || t == sstOracleExecuteImmediate;
}

// The tokenizing pass reads ahead of the splitter: each keeps its state between windows.
class TOracleWindowPasses final : public TLzWindowPasses {
public:
    bool TokenizeSome(TLzDialectRun& run, std::size_t untilOffset) override
    {
        return OracleTokenizeSome(run, fTokenize, untilOffset);
    }
    void SplitSome(TLzDialectRun& run, int to, bool last) override { OracleSplitSome(run, fSplit, to, last); }
    void TokensFreed(int count) override
    {
        fSplit.next -= count;
        fSplit.seen -= count;
        if (fSplit.command >= 0) fSplit.command -= count;
        if (fSplit.lastSolid >= 0) fSplit.lastSolid -= count;
        fSplit.settled = std::max(fSplit.settled - count, 0);
    }

private:
    TOracleTokenizeState fTokenize;
    TOracleSplitState fSplit;
};

}  // namespace

const TLzDialect& OracleDialect()
{
    static const TOracleDialect dialect;
    return dialect;
}

TLzCustomLexer* TOracleDialect::NewLexer() const { return new TLzLexerOracle(nullptr); }

bool TOracleDialect::IsKeyword(std::u16string_view word, int& code) const
{
    return OracleKeywords::IsKeyword(word, code);
}

void TOracleDialect::Tokenize(TLzDialectRun& run) const { OracleTokenize(run); }

int TOracleDialect::Split(TLzDialectRun& run) const { return OracleSplit(run); }

std::unique_ptr<TLzWindowPasses> TOracleDialect::NewWindowPasses() const
{
    return std::make_unique<TOracleWindowPasses>();
}

std::span<const TLzCmdRow> TOracleDialect::CommandRows() const { return kOracleRows; }

TCustomSqlStatement* TOracleDialect::Classify(TLzSqlCmds& cmds, TSourceToken* pcSt, TLzFindSqlstateType pState,
                                              TCustomSqlStatement* pSqlStatement, TSqlStatementType t) const
{
    const int code = pcSt->TokenCode;
    const bool atStart = pState == stNormal;

    auto make = [&](TLzStmtClass kind, TSqlStatementType type) { return cmds.Make(*this, kind, type); };

    switch (t) {
    case sstInvalid:
        if (!atStart) return nullptr;
        if (code == TC_LABEL_BEGIN || code == RW_DECLARE || code == RW_BEGIN)
            return make(TLzStmtClass::Plsql, sstplsql_block);
        if (code == RW_PROCEDURE) return make(TLzStmtClass::Plsql, sstplsql_createprocedure);
        if (code == RW_FUNCTION) return make(TLzStmtClass::Plsql, sstplsql_createfunction);
        if (code == RW_PACKAGE) return make(TLzStmtClass::Plsql, sstplsql_createpackage);
        // A query whose WITH clause declares PL/SQL subprograms (and has no ordinary entry
        // after them, else it was found as a WITH query already).
        if (code == RW_WITH) {
            const TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            if (next && (next->TokenCode == RW_FUNCTION || next->TokenCode == RW_PROCEDURE))
                return make(TLzStmtClass::Select, sstSelect);
        }
        // FLASHBACK TABLE | DATABASE: the word is a name to the scanner, so no command row finds
        // it; the statement is kept as typed, its first word cased as the keyword it is here.
        if (code == TC_IDENT && LzSameText(pcSt->SourceCode, u"FLASHBACK")) {
            const TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            const bool table = next && LzSameText(next->SourceCode, u"TABLE");
            if (table || (next && LzSameText(next->SourceCode, u"DATABASE"))) {
                pcSt->TokenType = ttKeyWord;
                return make(TLzStmtClass::Unknown, table ? sstOracleFlashbackTable : sstOracleFlashbackDatabase);
            }
        }
        // ADMINISTER KEY MANAGEMENT (the keystore and its keys): no keyword either; its clauses
        // (passwords, paths, tags) are kept as typed.
        if (code == TC_IDENT && LzSameText(pcSt->SourceCode, u"ADMINISTER")) {
            TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            if (next && LzSameText(next->SourceCode, u"KEY")) {
                pcSt->TokenType = ttKeyWord;
                TSourceToken* management = TLzSqlCmds::FollowingToken(next);
                if (management && LzSameText(management->SourceCode, u"MANAGEMENT")) management->TokenType = ttKeyWord;
                return make(TLzStmtClass::Unknown, sstOracleAdministerKeyManagement);
            }
        }
        // EXPLAIN PLAN: EXPLAIN is a keyword for the layout only, so no command row finds it either.
        if (code == TC_IDENT && LzSameText(pcSt->SourceCode, u"EXPLAIN")) {
            TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
            if (next && LzSameText(next->SourceCode, u"PLAN")) {
                pcSt->TokenType = ttKeyWord;
                next->TokenType = ttKeyWord;
                return make(TLzStmtClass::Unknown, sstOracleExplainPlan);
            }
        }
        return nullptr;
    case sstSelect:
    case sstDelete:
    case sstUpdate: return cmds.SharedDmlStart(*this, pcSt, pState, pSqlStatement, t);
    case sstInsert: return make(TLzStmtClass::Insert, sstInsert);
    case sstCreateTable: return make(TLzStmtClass::CreateTable, sstCreateTable);
    case sstMerge: return make(TLzStmtClass::Merge, t);
    case sstAlterTable: return make(TLzStmtClass::AlterTable, sstAlterTable);
    case sstOracleAlterSession: return make(TLzStmtClass::AlterSession, sstAlterSession);
    case sstOracleComment: return make(TLzStmtClass::OracleCommentOn, sstOracleComment);
    case sstOracleCreateDatabase: return make(TLzStmtClass::CreateDatabase, sstCreateDatabase);
    case sstOracleCreateIndex: return make(TLzStmtClass::CreateIndex, sstCreateIndex);
    case sstOracleCreateMaterializedView: return make(TLzStmtClass::OracleCreateMaterializedView, t);
    case sstOracleCreateMaterializedViewLog: return make(TLzStmtClass::OracleCreateMaterializedViewLog, t);
    case sstOracleCreatePackageBody: return make(TLzStmtClass::Plsql, sstplsql_createpackage);
    case sstOracleCreateSequence: return make(TLzStmtClass::OracleCreateSequence, t);
    case sstOracleCreateSynonym: return make(TLzStmtClass::OracleCreateSynonym, t);
    case sstOracleCreateTypeBody: return make(TLzStmtClass::Plsql, sstplsql_createtype);
    case sstOracleCreateView: return make(TLzStmtClass::CreateView, sstCreateView);
    case sstOracleDropIndex: return make(TLzStmtClass::DropIndex, sstDropIndex);
    case sstOracleDropTable: return make(TLzStmtClass::DropTable, sstDropTable);
    case sstOracleDropView: return make(TLzStmtClass::DropView, sstDropView);
    case sstOracleTruncate: return make(TLzStmtClass::TruncateTable, sstTruncateTable);
    case sstOracleCreateEdition:
    case sstOracleDropEdition: {
        // EDITION is a name to the layout elsewhere; here it is the statement's object word.
        TSourceToken* edition = TLzSqlCmds::FollowingToken(pcSt);
        if (edition) edition->TokenType = ttKeyWord;
        return make(TLzStmtClass::Unknown, t);
    }
    case sstOraclePurge: {
        // PURGE is a name to the layout elsewhere (a column may be called so); here it is the
        // verb, and RECYCLEBIN or DBA_RECYCLEBIN after it is its object.
        pcSt->TokenType = ttKeyWord;
        TSourceToken* next = TLzSqlCmds::FollowingToken(pcSt);
        if (next && (LzSameText(next->SourceCode, u"RECYCLEBIN") || LzSameText(next->SourceCode, u"DBA_RECYCLEBIN")))
            next->TokenType = ttKeyWord;
        return make(TLzStmtClass::Unknown, t);
    }
    default:
        if (IsPlsqlUnitType(t)) return make(TLzStmtClass::Plsql, t);
        return make(TLzStmtClass::Unknown, t);
    }
}


bool TOracleDialect::IsPseudoColumn(int code) const { return code == RW_ROWID || code == RW_NEXTVAL || code == RW_SYSDATE; }
