/*
 * Runs one PL/SQL unit from tokens to text. DoCheckSyntax feeds the unit's tokens to the grammar
 * and keeps the resulting tree in fcRoot; DoParseStatement then lets that root build its model and
 * copies its errors to the caller or to the unit. Layout and description are delegated to the root
 * as well, but only for the statement types LaysOutRoot accepts. DoCheckSyntax therefore has to
 * succeed first: without fcRoot, DoParseStatement returns -1 and the layout does nothing.
 */
#include "dialects/oracle/plsql/PlsqlStatement.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBase.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// Gate for DoParseStatement, which returns -1 without a message for a root kind not listed. A new
// kind of unit has to be added here and, by its statement type, in LaysOutRoot too, or it is
// parsed but not laid out.
bool AcceptedRoot(const TLz_Node* root)
{
    if (!root)
        return false;
    switch (root->Nodetype()) {
    case T_Plsql_Block:
    case T_Plsql_ProcedureDecl:
    case T_Plsql_Package:
    case T_Plsql_Trigger:
    case T_Plsql_CreateType:
    case T_Plsql_TableTypeDef:
    case T_Plsql_VarrayTypeDef:
    case T_Plsql_ExecImmeStmt:
    case T_Plsql_QueryDeclarations: return true;
    default: return false;
    }
}

}  // namespace

TPlsqlStatement::TPlsqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstplsql_block;
    StatementClass = TLzStmtClass::Plsql;
}

// Decides by SqlStatementType and not by the root's node type, so the type must be right before
// ppv3_subnodes or BuildSqlDesc runs.
bool TPlsqlStatement::LaysOutRoot() const
{
    switch (SqlStatementType) {
    case sstplsql_block:
    case sstplsql_createfunction:
    case sstplsql_createpackage:
    case sstplsql_createprocedure:
    case sstplsql_createtrigger:
    case sstplsql_createtype:
    case sstOracleExecuteImmediate:
    case sstPlsql_TableTypeDef:
    case sstPlsql_VarrayTypeDef:
    case sstPlsql_QueryDeclarations: return true;
    default: return false;
    }
}

void TPlsqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { LzVisit(fcRoot, pVisitor); });
}

void TPlsqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TPlsqlStatementPP(this));
}

void TPlsqlStatement::ppv3_subnodes()
{
    if (fcRoot && LaysOutRoot())
        fcRoot->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void TPlsqlStatement::BuildSqlDesc()
{
    FSqlDesc.clear();
    if (fcRoot && LaysOutRoot())
        FSqlDesc = fcRoot->AsText();
}

void TPlsqlStatement::ResetModel()
{
    // The root's nodes are reset while fcRoot still leads to them, ahead of the base's own reset.
    if (auto* root = dynamic_cast<TLzPlsql_Stmt*>(fcRoot))
        root->ResetNodes();
    TCustomSqlStatement::ResetModel();
}

int TPlsqlStatement::DoCheckSyntax()
{
    // This value comes back only when an exception was caught; the other exits return 0 or the
    // error count.
    int result = -1;
    ResetModel();
    auto* parser = dynamic_cast<TLzParserOraclePlsql*>(PlsqlParser());
    if (!parser) {
        ParseErrorMessageHandle(spError, u"This syntax is not supported! ", u"", 0, 0);
        return ErrorCount();
    }
    try {
        KeepTokenMarks(SourceTokenList());
        parser->SetSourceTokenList(SourceTokenList());
        // Position, target statement and queryDeclarations are set before every parse, so a parser
        // that has been used before starts at the first token with nothing left over.
        parser->curtokenpos = 0;
        fcRoot = nullptr;
        parser->SqlStatement = this;
        // The functions and procedures a query declares after WITH (gathered by the SQL grammar's
        // driver) are no unit of their own: the grammar is told what comes.
        parser->queryDeclarations = SqlStatementType == sstPlsql_QueryDeclarations;
        const int r = parser->yyparse();
        if (r == 0 && parser->Root()) {
            fcRoot = parser->Root();
            return 0;
        }
        // A tree left by a failed parse is taken off the parser, and fcRoot stays null, so that no
        // later step works on half a unit.
        if (parser->Root())
            parser->SetRoot(nullptr);
        return ErrorCount();
    } catch (const std::exception& e) {
        const std::string m = e.what();
        ParseErrorMessageHandle(spError, std::u16string(m.begin(), m.end()), u"", 0, 0);
    }
    return result;
}

int TPlsqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    auto* root = dynamic_cast<TLzPlsql_Stmt*>(fcRoot);
    if (!root || !AcceptedRoot(root))
        return -1;
    int result = -1;
    try {
        // Only the root shows that the unit is a table or varray type. The statement type is
        // corrected here, before layout, because LaysOutRoot reads it.
        if (root->Nodetype() == T_Plsql_TableTypeDef)
            SqlStatementType = sstPlsql_TableTypeDef;
        else if (root->Nodetype() == T_Plsql_VarrayTypeDef)
            SqlStatementType = sstPlsql_VarrayTypeDef;
        // The root gets no parent statement, so its errors gather on itself and are copied once
        // below: to pSql if given, otherwise to this unit.
        result = root->DoParseStatement(nullptr);
        if (result != 0 || root->ErrorCount() > 0) {
            if (pSql)
                pSql->CopyErrorMsg(root);
            else
                CopyErrorMsg(root);
        }
    } catch (const std::exception&) {
    }
    return result;
}

std::u16string TPlsqlStatement::GetTextFromParseTree()
{
    if (!IsParsed)
        return {};
    // The tokens of the tree in source order, one blank apart; the unit's ";" is left out.
    struct Collect : TLzVisitorAbs {
        std::u16string text;
        TSourceToken* skip = nullptr;
        void Execute(TLzVisitedAbs* pVisited) override
        {
            TSourceToken* t = pVisited ? pVisited->AsToken() : nullptr;
            if (!t || t == skip)
                return;
            if (!text.empty())
                text += u' ';
            text += t->SourceCode;
        }
    } v;
    // The token is skipped by identity, not by its text: only the root's own semicolon is left
    // out, and any other one the visitor meets is kept.
    if (auto* root = dynamic_cast<TCustomSqlStatement*>(fcRoot))
        v.skip = root->_semicolon;
    Iterate(&v);
    return v.text;
}

void RegisterPlsqlStatementClass()
{
    RegisterStatementClass(TLzStmtClass::Plsql, [](TDbVendor v) -> TCustomSqlStatement* { return new TPlsqlStatement(v); });
}
