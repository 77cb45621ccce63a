// The DB2 statement classes of SQL PL by the node tag a body item carries and by the statement
// type the command table gives a whole statement.
#include "dialects/db2/Db2BlockStatements.h"
#include "dialects/db2/Db2CatalogStatements.h"
#include "dialects/db2/Db2DeclareStatements.h"
#include "dialects/db2/Db2IfCaseStatements.h"
#include "dialects/db2/Db2LoopStatements.h"
#include "dialects/db2/Db2RoutineStatements.h"
#include "dialects/db2/Db2SimpleStatements.h"
#include "dialects/db2/Db2TableRefs.h"
#include "model/StmtTables.h"

// A CREATE FUNCTION or TRIGGER node inside a body has no class here: it is kept as typed.
TCustomDb2Stmt* NewDb2BodyStatement(TNodeTag tag, TDbVendor vendor)
{
    // The class follows from the node's tag alone. The caller owns the new statement, which has no
    // root yet: MakeDb2ChildStatement marks it as a child, gives it the node as its root and
    // parses it.
    switch (tag) {
    case T_Db2CreateProcedure: return new TDb2CreateProcedure(vendor);
    case T_Db2ProcedureCompoundStatement: return new TDb2ProcedureCompoundStatement(vendor);
    case T_Db2DynamicCompoundStatement: return new TDb2DynamicCompoundStatement(vendor);
    case T_Db2SqlProcedureStatement: return new TDb2SqlProcedureStatement(vendor);
    case T_Db2SqlVariableDeclaration: return new TDb2SqlVariableDeclaration(vendor);
    case T_Db2ConditionDeclaration: return new TDb2ConditionDeclaration(vendor);
    case T_Db2ReturnCodesDeclaration: return new TDb2ReturnCodesDeclaration(vendor);
    case T_Db2StatementDeclaration: return new TDb2StatementDeclaration(vendor);
    case T_Db2DeclareCursorStatement: return new TDb2DeclareCursorStatement(vendor);
    case T_Db2HandlerDeclaration: return new TDb2HandlerDeclaration(vendor);
    case T_Db2SetVariableStatement: return new TDb2SetVariableStatement(vendor);
    case T_Db2CallStmt: return new TDb2CallStmt(vendor);
    case T_Db2SignalStatement: return new TDb2SignalStatement(vendor);
    case T_Db2ReturnStmt: return new TDb2ReturnStmt(vendor);
    case T_Db2IfStmt: return new TDb2IfStmt(vendor);
    case T_Db2CaseStmt: return new TDb2CaseStmt(vendor);
    case T_Db2ForStmt: return new TDb2ForStmt(vendor);
    case T_Db2WhileStmt: return new TDb2WhileStmt(vendor);
    case T_Db2RepeatStmt: return new TDb2RepeatStmt(vendor);
    case T_Db2LoopStmt: return new TDb2LoopStmt(vendor);
    case T_Db2IterateStmt: return new TDb2IterateStmt(vendor);
    case T_Db2LeaveStmt: return new TDb2LeaveStmt(vendor);
    case T_Db2GotoStmt: return new TDb2GotoStmt(vendor);
    case T_Db2OpenCursorStmt: return new TDb2OpenCursorStmt(vendor);
    case T_Db2FetchCursorStmt: return new TDb2FetchCursorStmt(vendor);
    case T_Db2CloseCursorStmt: return new TDb2CloseCursorStmt(vendor);
    case T_Db2DummyStmt: return new TDb2DummyStmt(vendor);
    case T_Db2ValuesIntoStmt: return new TDb2ValuesIntoStmt(vendor);
    // Nothing here is not yet a failure: MakeDb2ChildStatement then looks the tag up among the
    // shared classes, which is how a T_SelectStmt node gets its statement. A tag listed above goes
    // to its DB2 class before the shared classes are asked.
    default: return nullptr;
    }
}

// Picks the class by statement type and hands the unparsed statement to the caller, who owns it; a
// type without a DB2 class gives nothing. Functions and triggers have a class here but none by
// node tag, so merging the two tables would change how a body treats them. IsChild stays false, so
// the statement takes the bounds and marks of a top-level one.
TCustomDb2Stmt* NewDb2StatementOfType(TSqlStatementType type, TDbVendor vendor)
{
    switch (type) {
    case sstDb2CreateProcedure: return new TDb2CreateProcedure(vendor);
    case sstDb2Createfunction: return new TDb2CreateFunction(vendor);
    case sstDb2CreateTrigger: return new TDb2CreateTrigger(vendor);
    case sstDb2ProcedureCompoundStatement: return new TDb2ProcedureCompoundStatement(vendor);
    case sstDb2CallStmt: return new TDb2CallStmt(vendor);
    case sstDb2ForStmt: return new TDb2ForStmt(vendor);
    case sstDb2IfStmt: return new TDb2IfStmt(vendor);
    case sstDb2SignalStatement: return new TDb2SignalStatement(vendor);
    case sstDb2Set: return new TDb2SetVariableStatement(vendor);
    case sstDb2WhileStmt: return new TDb2WhileStmt(vendor);
    case sstDb2RepeatStmt: return new TDb2RepeatStmt(vendor);
    case sstDb2ReturnStmt: return new TDb2ReturnStmt(vendor);
    case sstDb2DeclareCursorStatement: return new TDb2DeclareCursorStatement(vendor);
    case sstDb2StatementDeclaration: return new TDb2StatementDeclaration(vendor);
    // One class reads both; the type handed to its constructor is what keeps GRANT and REVOKE
    // apart.
    case sstDb2Grant:
    case sstDb2Revoke: return new TDb2GrantStmt(vendor, type);
    case sstDb2Comment: return new TDb2CommentOnStmt(vendor);
    // COMMIT [WORK] and the connection commands, read as their words.
    case sstDb2Commit:
    case sstDb2Connect:
    case sstDB2Terminate: {
        // This constructor takes only the vendor, so the type is written in afterwards. Without
        // that, a CONNECT would carry whatever type the class starts with and not sstDb2Connect.
        auto* words = new TDb2DummyStmt(vendor);
        words->SqlStatementType = type;
        return words;
    }
    case sstDb2Createsequence:
    case sstDb2Altersequence:
    case sstDb2Createschema: return new TDb2SequenceStmt(vendor, type);
    default: return nullptr;
    }
}

// Fills table from a table source and returns true when the source is one of two kinds: a query
// node under a DB2 statement, or a data-change reference. On false the table is left as it was.
bool Db2DataChangeTableSource(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source)
{
    // The grammar keeps a query in FROM as its parse node: the query's statement is made here.
    if (S && S->DBVendor() == DbVDB2 && source && source->Nodetype() == T_SelectStmt) {
        // The table is marked as a subquery and linked to the new statement before ParseAsSubquery
        // runs, so the link stands whatever the parse yields.
        TCustomSqlStatement* q = NewSubStatement(TLzStmtClass::Select, S, source);
        table->TableType = lttSubquery;
        table->SubQuery = q;
        q->Location = eltable;
        q->ParseAsSubquery(S);
        return true;
    }
    // A null source ends here too, since casting a null pointer gives null.
    auto* d = dynamic_cast<TLz_DataChangeTableRef*>(source);
    if (!d)
        return false;
    table->TableType = lttDataChangeTableRef;
    table->SetPart(&TLzTable::TLzTableParts::dctr, d);
    // The change inside the parentheses is a statement of its own for the model (its tables and
    // fields) and for the layout.
    if (d->DCTRDmlType != dctrUnknown && d->_ndStmt)
        table->Parts().DmlStmt.reset(MakeDb2ChildStatement(S, d->_ndStmt));
    // The node refers to the statement held in the table's parts, and only when its parse
    // succeeded. A change that could not be made or parsed leaves _stmt null, yet the source still
    // counts as handled.
    d->_stmt = table->DmlStmt() && table->DmlStmt()->IsParsed ? table->DmlStmt() : nullptr;
    return true;
}
