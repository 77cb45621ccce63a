#include "dialects/mysql/MySQLStmtBase.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLStmtTexts.h"
#include "model/Dialect.h"
#include "tree/ListRoutines.h"

TCustomMySQLStmt::TCustomMySQLStmt(TDbVendor pDbVendor, TSqlStatementType type) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = type;
}

TSourceToken* TCustomMySQLStmt::GetStartToken()
{
    return IsChild ? TLz_Node::GetStartToken() : TCustomSqlStatement::GetStartToken();
}

TSourceToken* TCustomMySQLStmt::GetEndToken()
{
    return IsChild ? TLz_Node::GetEndToken() : TCustomSqlStatement::GetEndToken();
}

void TCustomMySQLStmt::BuildSqlDesc() { FSqlDesc = ComposeText(TMySQLTextStyle(false)); }

std::u16string TCustomMySQLStmt::ComposeText(const TMySQLTextStyle&) { return TLz_Node::GetAsText(); }

void TCustomMySQLStmt::ppv3_stmt()
{
    if (!IsChild)
        TCustomSqlStatement::ppv3_stmt();
}

namespace {

struct ChildKind {
    TLzStmtClass kind;
    TSqlStatementType type;
};

ChildKind KindOf(const TLz_Node* node)
{
    switch (node->Nodetype()) {
    case T_SelectStmt: return {TLzStmtClass::Select, sstSelect};
    case T_InsertStmt: return {TLzStmtClass::Insert, sstInsert};
    case T_UpdateStmt: return {TLzStmtClass::Update, sstUpdate};
    case T_DeleteStmt: return {TLzStmtClass::Delete, sstDelete};
    case T_DropTableStmt: return {TLzStmtClass::DropTable, sstDropTable};
    case T_CreateViewStmt: return {TLzStmtClass::CreateView, sstCreateView};
    case T_CreateTableStmt: return {TLzStmtClass::CreateTable, sstCreateTable};
    case T_AlterTableStmt: return {TLzStmtClass::AlterTable, sstAlterTable};
    // The definitions a script holds are laid out in a body as they are at the top: their
    // statement classes read the node alike (a body's lines stay in order either way).
    case T_CreateIndexStmt: return {TLzStmtClass::CreateIndex, sstMySQLCreateIndex};
    case T_DropIndexStmt: return {TLzStmtClass::DropIndex, sstDropIndex};
    case T_DropViewStmt: return {TLzStmtClass::DropView, sstDropView};
    case T_CreateDatabaseStmt: return {TLzStmtClass::CreateDatabase, sstCreateDatabase};
    case T_TruncateTable: return {TLzStmtClass::TruncateTable, sstTruncateTable};
    default: return {TLzStmtClass::Unknown, sstUnknown};
    }
}

// A shared statement class made from a node bounds itself by its own tokens: they are the
// run of the text from the node's first token to its ";".
void GiveTokens(TCustomSqlStatement* s, TLz_Node* node, TCustomSqlStatement* owner)
{
    // The routine statement the text was cut into holds the tokens.
    while (auto* m = dynamic_cast<TCustomMySQLStmt*>(owner)) {
        if (!m->IsChild)
            break;
        owner = m->Parent;
    }
    // The node is a record the statement walks: the statement's walk finds the first token, and
    // the last one where no ";" of its own ends it (the one statement of a routine's body
    // without BEGIN ... END, whose ";" ends the routine).
    TSourceToken* first = s->TLz_Node::GetStartToken();
    TSourceToken* last = node->stTA() ? node->stTA() : s->TLz_Node::GetEndToken();
    if (!owner || !first || !last)
        return;
    TSourceTokenList* list = owner->SourceTokenList();
    int from = -1;
    for (int i = 0; i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        if (t == first)
            from = i;
        if (from >= 0)
            s->SourceTokenList()->Add(t);
        if (t == last)
            break;
    }
}

}  // namespace

// The MySQL classes of body statements (MySQLBodyStatements.cpp, MySQLControlStatements.cpp).
TCustomMySQLStmt* NewMySQLBodyStatement(const TLz_Node* node);

TCustomSqlStatement* MakeMySQLChildStatement(TCustomSqlStatement* owner, TLz_Node* node)
{
    if (!node)
        return nullptr;
    std::unique_ptr<TCustomSqlStatement> s;
    try {
        if (TCustomMySQLStmt* m = NewMySQLBodyStatement(node)) {
            m->IsChild = true;
            m->Parent = owner;
            s.reset(m);
        } else {
            const ChildKind k = KindOf(node);
            s.reset(DialectOf(DbVMysql).NewStatement(k.kind, k.type));
            s->StatementClass = k.kind;
        }
        if (!s)
            return nullptr;
        s->SetRoot(node);
        s->SemiColonEnded = node->stTA();
        s->_semicolon = node->stTA();
        if (const TLzStatementEvents* events = owner ? owner->EventsIfAny() : nullptr)
            s->Events() = *events;
        if (s->DoParseStatement(owner) == 0)
            s->IsParsed = true;
        if (s->IsParsed && !dynamic_cast<TCustomMySQLStmt*>(s.get()) && s->StatementClass != TLzStmtClass::Select)
            GiveTokens(s.get(), node, owner);
    } catch (const std::exception&) {
        // What was made stays as it is; the routine goes on.
    }
    return s.release();
}

void AddMySQLChildStatement(TCustomSqlStatement* owner, TLz_Node* node, TLzStatementList& into)
{
    if (TCustomSqlStatement* s = MakeMySQLChildStatement(owner, node))
        into.Add(s);
}

void AddMySQLChildStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLzStatementList& into)
{
    for (int i = 0; nodes && i < nodes->Count(); ++i)
        AddMySQLChildStatement(owner, nodes->NodeAt(i), into);
}

void VisitMySQLChild(TCustomSqlStatement* s, TLzVisitorAbs* pVisitor)
{
    if (!s)
        return;
    s->Iterate(pVisitor);
    // Some shared statement classes stop before their ";" (SELECT), others visit it (the data
    // changes): it is visited once either way.
    if (!dynamic_cast<TCustomMySQLStmt*>(s) && s->_semicolon && s->TLz_Node::GetEndToken() != s->_semicolon)
        LzVisit(s->_semicolon, pVisitor);
}

void VisitMySQLBody(TLzStatementList& body, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; i < body.Count(); ++i)
        VisitMySQLChild(body.GetStatement(i), pVisitor);
}

void LayoutMySQLChild(TLz_Node* self, TCustomSqlStatement* s)
{
    if (!s)
        return;
    // Each statement starts its line, whatever its own layout does with its first token.
    BreakBefore(s->StartToken());
    s->ppv3(self, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

void LayoutMySQLBody(TLz_Node* self, TLzStatementList& body, bool blankLines)
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    for (int i = 0; i < body.Count(); ++i) {
        TCustomSqlStatement* s = body.GetStatement(i);
        if (!s)
            continue;
        if (blankLines && i + 1 < body.Count() && o.InsertBlankLineInBatchSqls())
            if (TSourceToken* end = s->_semicolon ? s->_semicolon : s->EndToken(); end && end->pp_linebreakafter() < 2)
                end->Setpp_linebreakafter(2);
        LayoutMySQLChild(self, s);
    }
}

void LayoutAfterKeyword(TLz_Node* self, TLz_Node* expr, TSourceToken* keyword)
{
    if (expr)
        expr->ppv3(self, false, 0, 0, keyword, elUnknown);
}

void BreakBefore(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

TMySQLBody NewMySQLBody() { return std::make_unique<TLzStatementList>(true); }
