/*
 * Registers the statement classes of the T-SQL control-flow family and gives RETURN, PRINT and USE
 * one shared model. DoParseStatement has ReadParts collect what follows the keyword into FParts in
 * text order; the text, the walk and the layout then read that list, so a part left out of it is
 * lost to all three, and parsing has to come first. The keyword itself is no part: it is raw token
 * 0 of the root node. The parts point into the parse tree and own nothing.
 */
#include "dialects/mssql/MssqlControlStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"

namespace {

const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlBlock, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlBlock(v); });
    RegisterStatementClass(TLzStmtClass::MssqlIfElse,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlIfElse(v); });
    RegisterStatementClass(TLzStmtClass::MssqlDeclare,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDeclare(v); });
    RegisterStatementClass(TLzStmtClass::MssqlSet, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlSet(v); });
    RegisterStatementClass(TLzStmtClass::MssqlReturn, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlReturn(v); });
    RegisterStatementClass(TLzStmtClass::MssqlPrint, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlPrint(v); });
    RegisterStatementClass(TLzStmtClass::MssqlUse, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlUse(v); });
    return true;
}();

}  // namespace

// Registers nothing by itself: that happened when gRegistered was initialised. A call gives other
// code a reference to this file, without which a linker may leave it out of a static library,
// registrations included.
void RegisterMssqlControlStatements() { (void)gRegistered; }

TMssqlKeywordStatement::TMssqlKeywordStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlStatement(pDbVendor, type, tag)
{
}

void TMssqlKeywordStatement::ResetModel()
{
    expr = nullptr;
    dbname = nullptr;
    // ReadParts appends without clearing, so if the parts stayed, a second parse would list them
    // twice.
    FParts.clear();
    TCustomSqlStatement::ResetModel();
}

void TMssqlKeywordStatement::ReadParts(TLz_Node* root)
{
    // Both helpers skip null, so an entry has exactly one of its two pointers set; BuildSqlDesc
    // relies on that when it takes the node of an entry without a token.
    auto token = [this](TSourceToken* t) {
        if (t)
            FParts.push_back({t, nullptr});
    };
    auto node = [this](TLz_Node* n) {
        if (n)
            FParts.push_back({nullptr, n});
    };
    if (auto* ret = dynamic_cast<_TMssqlReturn*>(root)) {
        expr = ret->_expr;
        if (auto* e = dynamic_cast<TLzCustomExpression*>(expr))
            e->doParse(this, elmssqlreturn, true, nullptr);
        node(expr);
    } else if (auto* print = dynamic_cast<_TMssqlPrint*>(root)) {
        // PRINT's values are one comma expression (a single value stands alone); they are
        // written, not read: nothing in them is marked.
        expr = NameListToCommaExpr(this, print->_lstParams);
        node(expr);
    } else if (auto* use = dynamic_cast<_TMssqlUse*>(root)) {
        dbname = use->_dbname;
        // The database is filed with the outermost statement's databases.
        if (dbname)
            DoOnDatabaseTokenEvent(this, dbname, elmssqluse);
        token(dbname);
    }
}

int TMssqlKeywordStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    TLz_Node* root = OwnRoot();
    if (!root)
        return -1;
    // A standard exception thrown while the parts are read ends here as -1, the same result as for
    // a missing root, and does not reach the caller.
    try {
        ReadParts(root);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TMssqlKeywordStatement::BuildSqlDesc()
{
    TLz_Node* root = OwnRoot();
    if (!root)
        return;
    std::u16string s = root->RawToken(0) ? root->RawToken(0)->AsText() : std::u16string();
    for (const TPart& part : FParts) {
        // A query returned without parentheses stands on the next line, indented, as it is laid
        // out.
        if (auto* query = dynamic_cast<TLzCustomExpression*>(part.node);
            query && query->oper == Expr_subquery && query->StartToken() && query->StartToken()->TokenType != ttOpenBracket) {
            // The first line's indent is written here and IndentLines shifts the others: with an
            // indent of 2, RETURN SELECT 1 becomes RETURN, a line break, two blanks and SELECT 1.
            const int indent = GlobalFmtOpt->IndentLen();
            s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(indent), u' ') +
                IndentLines(query->AsText(), indent);
            continue;
        }
        const bool closing = part.token && part.token->TokenType == ttCloseBracket;
        const bool afterOpen = !s.empty() && s.back() == u'(';
        if (!closing && !afterOpen)
            s += u" ";
        // A list's text starts with a blank of its own.
        std::u16string text = part.token ? part.token->AsText() : part.node->AsText();
        if (!text.empty() && text.front() == u' ' && !s.empty() && s.back() == u' ')
            text.erase(0, 1);
        // A node's further lines are shifted to the column where it starts: after "RETURN " that
        // is 7.
        s += part.token ? text : IndentLines(text, LastLineLength(s));
    }
    FSqlDesc = s;
}

void TMssqlKeywordStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_Node* root = OwnRoot();
    LzIterateFrame(pVisitor, this, [&] {
        // Tested inside the frame, so the visitor still gets the frame of a statement without a
        // root.
        if (!root)
            return;
        LzVisit(root->RawToken(0), pVisitor);
        for (const TPart& part : FParts) {
            if (part.token)
                LzVisit(part.token, pVisitor);
            else
                LzVisit(part.node, pVisitor);
        }
    });
}

void TMssqlKeywordStatement::ppv3_linebreak() {}

namespace {

// RETURN followed by a query, with or without parentheses (WITH ... included).
bool ReturnsAQuery(TLz_Node* root, TLz_Node* n)
{
    auto* query = dynamic_cast<_TMssqlReturn*>(root) ? dynamic_cast<TLzCustomExpression*>(n) : nullptr;
    return query && query->oper == Expr_subquery && query->StartToken();
}

}  // namespace

void TMssqlKeywordStatement::ppv3_subnodes()
{
    TLz_Node* root = OwnRoot();
    if (!root)
        return;
    // A list of values is laid out item by item: its commas keep the values on one line, as a
    // comma expression would. A query after RETURN stands below it, indented, all its lines.
    auto layOut = [this, root](TLz_Node* n) {
        if (n && ReturnsAQuery(root, n))
            n->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
        else if (n)
            n->ppv3(this, false, 0, 0, root->RawToken(0), elUnknown);
    };
    for (const TPart& part : FParts) {
        // A token part has a null node, which fails the cast and is skipped by layOut, so USE's
        // database is not laid out here.
        if (auto* list = dynamic_cast<TLz_List*>(part.node)) {
            for (int i = 0; i < list->Count(); ++i)
                layOut(list->NodeAt(i));
        } else {
            layOut(part.node);
        }
    }
}
