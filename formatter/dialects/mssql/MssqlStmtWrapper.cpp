/*
 * Turns a parsed statement node into a statement object and stands in for it in the tree.
 * _TMssqlStmt::DoParse chooses the class and type from the node's tag, creates the object, gives
 * it the root, the semicolon and the event handlers, and only then parses it. Data changes and
 * table, index and view definitions that parse also receive their own token list. Text, visiting
 * and layout are afterwards passed on to that object; where none was made, the text is empty and
 * the others have nothing to pass on. ParseInto is the entry that first takes the token handlers
 * over from the enclosing statement.
 */
#include "dialects/mssql/MssqlStmtWrapper.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlSecurityStatements.h"
#include "model/CustomSqlStatement.h"
#include "statements/ChildStatementTokens.h"

// Last means last in the argument list, not in the source, so callers must pass the tokens in
// source order. Nulls stand for absent parts: {a, null, b, null} gives b, and a list of nulls
// gives null.
TSourceToken* MssqlLastOf(std::initializer_list<TSourceToken*> tokens)
{
    TSourceToken* found = nullptr;
    for (TSourceToken* t : tokens)
        if (t)
            found = t;
    return found;
}

_TMssqlElement::_TMssqlElement(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_MssqlElement; }

int _TMssqlElement::DoParse(TCustomSqlStatement*) { return 0; }

_TMssqlStmt::_TMssqlStmt(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlStmt; }

// Defined here, where CustomSqlStatement.h is included, because destroying the owned statement
// needs its complete type.
_TMssqlStmt::~_TMssqlStmt() = default;

namespace {

// The class to create and the type it is created with. Both are needed because many types share a
// class: GOTO and a label are both MssqlDummy and differ only in type.
struct StmtKind {
    TLzStmtClass kind;
    TSqlStatementType type;
};

// The statement object of a wrapped node: the query and data-change classes for their nodes,
// the raw, stub and error statements for theirs, a statement kept as typed for everything else.
StmtKind KindOf(const TLz_Node* node)
{
    switch (node->Nodetype()) {
    case T_SelectStmt: return {TLzStmtClass::Select, sstSelect};
    case T_InsertStmt: return {TLzStmtClass::Insert, sstInsert};
    case T_UpdateStmt: return {TLzStmtClass::Update, sstUpdate};
    case T_DeleteStmt: return {TLzStmtClass::Delete, sstDelete};
    case T_MergeStmt: return {TLzStmtClass::Merge, sstMerge};
    case T_CreateTableStmt: return {TLzStmtClass::CreateTable, sstCreateTable};
    case T_AlterTableStmt: return {TLzStmtClass::AlterTable, sstAlterTable};
    case T_CreateIndexStmt: return {TLzStmtClass::CreateIndex, sstCreateIndex};
    case T_CreateViewStmt: return {TLzStmtClass::CreateView, sstCreateView};
    case T_MssqlDummyStmt:
        // A raw node can name the type it wants reported, and that wins over the generic one. With
        // _reportedType left at sstUnknown the statement becomes a plain sstMssqlDummyStmt.
        if (auto* d = dynamic_cast<const _TMssqlDummyStmt*>(node); d && d->_reportedType != sstUnknown)
            return {TLzStmtClass::MssqlDummy, d->_reportedType};
        return {TLzStmtClass::MssqlDummy, sstMssqlDummyStmt};
    // These share one statement type, so code that must tell a BACKUP from a DBCC has to look at
    // the root's tag.
    case T_MssqlDBCC: case T_MssqlRestore: case T_MssqlBackup: case T_MssqlRevoke:
    case T_MssqlReadText:
        return {TLzStmtClass::MssqlDummy, sstMssqlDummyStmt};
    case T_MssqlWaitfor: return {TLzStmtClass::MssqlDummy, sstMssqlWaitfor};
    case T_MssqlDrop: return {TLzStmtClass::MssqlDummy, sstMssqlDrop};
    case T_MssqlBreak: return {TLzStmtClass::MssqlDummy, sstMssqlBreak};
    case T_MssqlContinue: return {TLzStmtClass::MssqlDummy, sstMssqlContinue};
    case T_MssqlGoto: return {TLzStmtClass::MssqlDummy, sstMssqlGoto};
    case T_MssqlLabel: return {TLzStmtClass::MssqlDummy, sstMssqlLabel};
    case T_MssqlOpen: return {TLzStmtClass::MssqlDummy, sstMssqlOpen};
    case T_MssqlClose: return {TLzStmtClass::MssqlDummy, sstMssqlClose};
    case T_MssqlDeallocate: return {TLzStmtClass::MssqlDummy, sstMssqlDeallocate};
    case T_MssqlFetch: return {TLzStmtClass::MssqlDummy, sstMssqlFetch};
    case T_MssqlCommit: return {TLzStmtClass::MssqlCommit, sstMssqlCommit};
    case T_MssqlRollback: return {TLzStmtClass::MssqlRollback, sstMssqlRollback};
    case T_MssqlSaveTrans: return {TLzStmtClass::MssqlSaveTran, sstMssqlSaveTran};
    case T_MssqlBeginTran: return {TLzStmtClass::MssqlBeginTran, sstMssqlBeginTran};
    case T_MssqlUpdateText: return {TLzStmtClass::MssqlUpdateText, sstMssqlUpdatetext};
    case T_MssqlDisableTrigger: return {TLzStmtClass::MssqlDisableTrigger, sstMssqlDisableTrigger};
    case T_MssqlBulkInsert: return {TLzStmtClass::MssqlBulkInsert, sstMssqlBulkInsert};
    case T_MssqlBlock: return {TLzStmtClass::MssqlBlock, sstMssqlBlock};
    case T_MssqlIfelse: return {TLzStmtClass::MssqlIfElse, sstMssqlIf};
    case T_MssqlDeclare: return {TLzStmtClass::MssqlDeclare, sstMssqlDeclare};
    case T_MssqlSet: return {TLzStmtClass::MssqlSet, sstMssqlSet};
    case T_MssqlReturn: return {TLzStmtClass::MssqlReturn, sstMssqlReturn};
    case T_MssqlPrint: return {TLzStmtClass::MssqlPrint, sstMssqlPrint};
    case T_MssqlUse: return {TLzStmtClass::MssqlUse, sstMssqlUse};
    case T_MssqlRaiserror: return {TLzStmtClass::MssqlRaiserror, sstRaiserror};
    case T_MSsqlTruncateTable: return {TLzStmtClass::MssqlTruncateTable, sstMssqlTruncateTable};
    case T_MssqlStmtStub: return {TLzStmtClass::MssqlStmtStub, sstMssqlStmtStub};
    case T_ErrorStmt: return {TLzStmtClass::MssqlError, sstErrorStmt};
    case T_MssqlExecute: return {TLzStmtClass::MssqlExecute, sstMssqlExec};
    case T_MssqlExecuteAs: return {TLzStmtClass::MssqlExecuteAs, sstMssqlExecuteAs};
    // One class entry serves the three forms; DoParse hands the type to NewMssqlDropStatement,
    // which has nothing else to tell them apart by.
    case T_MssqlDropTable: return {TLzStmtClass::MssqlDropNames, sstMssqlDropTable};
    case T_MssqlDropView: return {TLzStmtClass::MssqlDropNames, sstMssqlDropView};
    case T_MssqlDropProcedure: return {TLzStmtClass::MssqlDropNames, sstMssqlDropProcedure};
    case T_MssqlDropIndex: return {TLzStmtClass::MssqlDropIndex, sstMssqlDropindex};
    case T_MssqlGrant: return {TLzStmtClass::MssqlGrant, sstMssqlGrant};
    case T_MssqlRevert: return {TLzStmtClass::MssqlRevert, sstMssqlRevert};
    case T_MssqlDropDbObject: return {TLzStmtClass::MssqlDropDbObject, sstMssqlDropDbObject};
    case T_Mssqlupdatestatistics: return {TLzStmtClass::MssqlUpdateStatistics, sstMssqlUpdateStatistics};
    case T_MssqlCreatestatistics: return {TLzStmtClass::MssqlCreateStatistics, sstMssqlCreateStatistics};
    case T_MssqlBeginDialog: return {TLzStmtClass::MssqlBeginDialog, sstMssqlBeginDialog};
    case T_MssqlSendOnConversation: return {TLzStmtClass::MssqlSendOnConversation, sstMssqlSendOnConversation};
    case T_MssqlEndConversation: return {TLzStmtClass::MssqlEndConversation, sstMssqlEndConversation};
    case T_MssqlSequence: return {TLzStmtClass::MssqlSequence, sstMssqlCreateSequence};
    // GO has no class of its own in this table but keeps its type. Like the default case it still
    // goes through NewStatement, and DoParse copes with a null result.
    case T_MssqlGo: return {TLzStmtClass::Unknown, sstMssqlGo};
    default: return {TLzStmtClass::Unknown, sstUnknown};
    }
}

// Names the classes that need a token list from DoParse. A new class that bounds itself by its
// tokens has to be added here, or it gets no list when read inside a block or branch.
bool LaysOutByItsTokens(TLzStmtClass kind)
{
    switch (kind) {
    case TLzStmtClass::Insert: case TLzStmtClass::Update: case TLzStmtClass::Delete: case TLzStmtClass::Merge:
    case TLzStmtClass::CreateTable: case TLzStmtClass::AlterTable: case TLzStmtClass::CreateIndex:
    case TLzStmtClass::CreateView:
        return true;
    default: return false;
    }
}

}  // namespace

// Returns 0 on every path, so a failure in the wrapped statement does not stop the enclosing one.
// Whether the inner parse worked shows in the IsParsed mark of _sqlstmt.
int _TMssqlStmt::DoParse(TCustomSqlStatement* psql)
{
    _TMssqlElement::DoParse(psql);
    if (!_sqlstmtnode)
        return 0;
    try {
        const StmtKind k = KindOf(_sqlstmtnode);
        // Drop and raw statements have factories that take only the type; the rest go by class and
        // type. The reset also destroys a statement left from an earlier call.
        _sqlstmt.reset(k.kind == TLzStmtClass::MssqlDropNames ? NewMssqlDropStatement(DbVMssql, k.type)
                       : k.kind == TLzStmtClass::MssqlDummy  ? NewMssqlRawStatement(DbVMssql, k.type)
                                                              : NewStatement(k.kind, DbVMssql, k.type));
        if (!_sqlstmt)
            return 0;
        // The root has to be in place before DoParseStatement, which starts from it: the raw token
        // statements, for one, return -1 without a root. The semicolon set next is a first value
        // that the parse may replace.
        _sqlstmt->SetRoot(_sqlstmtnode);
        _sqlstmt->SemiColonEnded = _sqlstmtnode->stTA();
        // Handlers must be attached before the parse to be in place while it runs. The events
        // object is asked for only if at least one handler is set; then all four are copied, empty
        // ones included.
        if (OnStatementField || OnStatementTable || OnTableToken || OnFieldToken) {
            TLzStatementEvents& events = _sqlstmt->Events();
            events.OnStatementField = OnStatementField;
            events.OnStatementTable = OnStatementTable;
            events.OnTableToken = OnTableToken;
            events.OnFieldToken = OnFieldToken;
        }
        // Any result but 0 leaves the mark unset yet keeps the object. CREATE STATISTICS, whose
        // parse returns -1, is still reached by AsText, Iterate and ppv3 this way.
        if (_sqlstmt->DoParseStatement(psql) == 0)
            _sqlstmt->IsParsed = true;
        // A shared statement class (a data change, a definition) bounds and lays itself out by
        // its own token list, which a statement read inside a block or a branch gets here; a
        // query finds its bounds from its parts.
        if (_sqlstmt->IsParsed && LaysOutByItsTokens(k.kind))
            GiveChildStatementTokens(_sqlstmt.get(), _sqlstmtnode, TopStatementOf(psql));
    } catch (const std::exception&) {
        // What was made stays; the enclosing statement goes on.
    }
    return 0;
}

void _TMssqlStmt::ParseInto(TCustomSqlStatement* psql)
{
    // The copy has to come first, since DoParse passes on the handlers it finds in this wrapper.
    CopyTokenEvents(psql);
    DoParse(psql);
}

void _TMssqlStmt::CopyTokenEvents(TCustomSqlStatement* stmt)
{
    const TLzStatementEvents* events = stmt ? stmt->EventsIfAny() : nullptr;
    // Without events on the enclosing statement, the handlers already set on the wrapper stay as
    // they are.
    if (!events)
        return;
    // Only the two token handlers are inherited; OnStatementField and OnStatementTable keep their
    // own values. An empty handler in the source overwrites one set here.
    OnTableToken = events->OnTableToken;
    OnFieldToken = events->OnFieldToken;
}

std::u16string _TMssqlStmt::GetAsText() { return _sqlstmt ? _sqlstmt->AsText() : std::u16string(); }

void _TMssqlStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    // The wrapper gets its own frame even when it holds no statement; only the descent into the
    // statement is skipped.
    LzIterateFrame(pVisitor, this, [&] {
        if (_sqlstmt)
            _sqlstmt->Iterate(pVisitor);
    });
}

void _TMssqlStmt::ppv3_subnodes()
{
    // The statement is laid out with this wrapper as the first argument, and _startsLine is passed
    // along from the wrapper because it is kept here and not on the statement's root.
    if (_sqlstmt)
        _sqlstmt->ppv3(this, _startsLine, 0, 0, nullptr, elUnknown);
}
