/*
 * Reads the parse record of a CREATE VIEW into options, name, clauses and a separate select
 * statement, and then lays it out, describes it and walks it. DoParseStatement has to run before
 * the rest, because layout and description take the options and SubQuery from the model, while
 * keywords and several clauses still come straight from the record through ViewRoot. For SQL
 * Server it also checks the finished query against the rules for views. The helpers T and Raw
 * absorb missing tokens, so the text can be built from an incomplete record.
 */
#include "statements/CreateViewStatement.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "statements/SelectStatement.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/OracleElement.h"
#include "tree/QueryNodes.h"

namespace {

// Registers the factory during static initialization, before any view statement is requested
// through it.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::CreateView, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TCreateViewSqlStatement(v);
    });
    return true;
}();

// A missing token becomes empty text, so callers can concatenate without a test; the blanks they
// add around it remain.
std::u16string T(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

// Gives nullptr for a missing node as well as for an index past its raw tokens. In the view
// record, 0 is the leading keyword, 1 the one before the name, 2 is AS, and 3 and 4 are present
// only in the longer form.
TSourceToken* Raw(TLz_Node* n, int i) { return n && n->RawTokenCount() > i ? n->RawToken(i) : nullptr; }

}  // namespace

TCreateViewSqlStatement::TCreateViewSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    (void)gRegistered;
    SqlStatementType = sstCreateView;
    StatementClass = TLzStmtClass::CreateView;
    FNodetype = T_CreateViewStmt;
}

TCreateViewSqlStatement::~TCreateViewSqlStatement() = default;

TLz_CreateViewSqlStatement* TCreateViewSqlStatement::ViewRoot() const
{
    return dynamic_cast<TLz_CreateViewSqlStatement*>(fcRoot);
}

std::u16string TCreateViewSqlStatement::ViewName() const { return q_name ? q_name->AsText() : std::u16string(); }

void TCreateViewSqlStatement::ResetModel()
{
    // The query's statement stays in the owned objects; only the reference goes.
    SubQuery = nullptr;
    TCustomSqlStatement::ResetModel();
}

// The parent passed in is not used. A root of another type gives -1 before the model is touched; a
// standard exception also gives -1 but leaves the parts read so far in place.
int TCreateViewSqlStatement::DoParseStatement(TCustomSqlStatement*)
{
    TLz_CreateViewSqlStatement* root = ViewRoot();
    if (!root || root->Nodetype() != T_CreateViewStmt)
        return -1;
    try {
        ReplaceOption = root->ReplaceOption;
        ForceOption = root->ForceOption;
        Algo = root->_ndAlgo;
        Definer = root->_ndDefiner;
        SqlSecurity = root->_ndSqlSecurity;
        q_name = root->q_name;
        if (q_name)
            q_name->doParse(this, this, elCreateView);
        column_list = root->column_list;
        // Only a node of the _TOracleElement family is parsed and stored in AliasClause. Layout,
        // description and walk take the clause from the record, so they don't depend on this cast.
        if (auto* alias = dynamic_cast<_TOracleElement*>(root->_ndViewAliasClause)) {
            alias->DoParse(this);
            AliasClause = alias;
        }
        ViewRestriction = root->ViewRestriction;
        RestrinctionCntName = root->FRestrinctionCntName;
        if (root->SubQuery) {
            SubQuery = NewSelectSubquery(this, root->SubQuery);
            SubQuery->DoParseStatement(this);
            // The check comes after the query's own parse because it needs that statement's root
            // and first token. What it reports does not alter the return value.
            if (DBVendor() == DbVMssql)
                CheckMssqlQuery();
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

// The rules a T-SQL view's query must keep; each broken rule is one error at the query's start.
void TCreateViewSqlStatement::CheckMssqlQuery()
{
    auto* q = dynamic_cast<TLz_SelectStmt*>(SubQuery ? SubQuery->Root() : nullptr);
    TSourceToken* first = SubQuery ? SubQuery->FirstToken() : nullptr;
    if (!q)
        return;
    // Without a first token the error still goes out, with empty text and position 0, 0.
    auto report = [&](const char16_t* message) {
        ParseErrorMessageHandle(spError, message, first ? first->SourceCode : std::u16string(),
                                first ? first->XPosition : 0, first ? first->YPosition : 0);
    };
    // OFFSET and FOR XML make an ORDER BY as legal in a view as TOP does: they define which rows
    // or what text the view gives.
    if (q->sortClause && !q->topclause && !q->_ndFetchFirst && !q->mssqlforclause)
        report(u"a view definition cannot include an ORDER BY clause unless there is also a TOP clause in the "
               u"select list of the SELECT statement");
    // The tests are independent of each other: a query with both INTO and OPTION is reported
    // twice.
    if (q->intoclause)
        report(u"a view definition cannot include INTO keyword");
    if (q->_selectOption)
        report(u"a view definition cannot include OPTION clause");
}

void TCreateViewSqlStatement::ppv3_linebreak()
{
    TLz_CreateViewSqlStatement* root = ViewRoot();
    if (!root)
        return;
    if (TSourceToken* as = Raw(root, 2))
        as->Setpp_linebreakbefore(1);
    // Each of these optional clauses starts a line at its first token; an absent clause or an
    // empty holder is skipped.
    for (TLz_DummyNode* d : {Algo, Definer, SqlSecurity})
        if (d && d->token1)
            d->token1->Setpp_linebreakbefore(1);
    // Raw also copes with a missing restriction node, so the restriction value and the node need
    // not agree.
    if (ViewRestriction != vrtNone)
        if (TSourceToken* with = Raw(root->_ViewRestrictionNode, 0))
            with->Setpp_linebreakbefore(1);
}

void TCreateViewSqlStatement::ppv3_subnodes()
{
    TLz_CreateViewSqlStatement* root = ViewRoot();
    if (!root)
        return;
    // At most one of the three is laid out, the first one present. BuildSqlDesc and Iterate test
    // them in the same order, and a change here has to be repeated there to keep the three in
    // step.
    for (TLz_Node* clause : {root->_ndViewAliasClause, root->_ndObject_view_clause, root->_ndXMLType_view_clause})
        if (clause) {
            clause->ppv3(this, true, 0, 0, nullptr, elUnknown);
            break;
        }
    if (root->_ndViewAttribute)
        root->_ndViewAttribute->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (SubQuery)
        SubQuery->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

// Works without a root too: the keyword is then empty, while the name and options come from the
// model. With a root, or replace and force give create or replace force view v.
void TCreateViewSqlStatement::BuildSqlDesc()
{
    TLz_CreateViewSqlStatement* root = ViewRoot();
    std::u16string s = u"create";
    if (ReplaceOption == rotReplace)
        s += u" or replace";
    if (ForceOption == fotForce)
        s += u" force";
    else if (ForceOption == fotNoForce)
        s += u" noforce";
    if (Algo)
        for (TSourceToken* t : {Algo->token1, Algo->token2, Algo->token3})
            s += u" " + T(t);
    // The five tokens are joined with no blanks between them, unlike those of Algo and
    // SqlSecurity. The line break is ensured first so that the clause starts on a line of its own.
    if (Definer) {
        s = EnsureTrailingLineBreak(s);
        for (TSourceToken* t : {Definer->token1, Definer->token2, Definer->token3, Definer->token4, Definer->token5})
            s += T(t);
    }
    if (SqlSecurity)
        s = EnsureTrailingLineBreak(s) + T(SqlSecurity->token1) + u" " + T(SqlSecurity->token2) + u" " +
            T(SqlSecurity->token3);
    s += u" " + T(Raw(root, 1)) + u" " + ViewName();
    if (column_list)
        s += u"\r\n(" + NodeListAsCommaText(column_list) + u")";
    if (root)
        for (TLz_Node* clause : {root->_ndViewAliasClause, root->_ndObject_view_clause, root->_ndXMLType_view_clause})
            if (clause) {
                s += u"\r\n" + clause->AsText();
                break;
            }
    if (root && root->_ndViewAttribute)
        s = EnsureTrailingLineBreak(s) + root->_ndViewAttribute->AsText();
    // AS is written as fixed text rather than taken from the record, so it appears even when there
    // is no query.
    s += u" as\r\n" + (SubQuery ? SubQuery->AsText() : std::u16string());
    switch (ViewRestriction) {
    case vrtWithReadOnly: s += u"\r\n with read only"; break;
    case vrtWithCheckOption: s += u"\r\n with check option"; break;
    case vrtWithCascadedCheckOption: s += u"\r\n with cascaded check option"; break;
    case vrtWithLocalCheckOption: s += u"\r\n with Local check option"; break;
    default: break;
    }
    if (!RestrinctionCntName.empty())
        s += u" constraint " + RestrinctionCntName;
    FSqlDesc = s;
}

// Follows the written order of the clauses, which differs from the order of the raw tokens: index
// 1 is visited after the options, and index 2 just before the query.
void TCreateViewSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_CreateViewSqlStatement* root = ViewRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(Raw(root, 0), pVisitor);
        // Exactly five raw tokens means that the two words of OR REPLACE were stored at 3 and 4,
        // after the others, although they are written right behind CREATE. They are visited here
        // to restore that place.
        if (root->RawTokenCount() == 5) {
            LzVisit(Raw(root, 3), pVisitor);
            LzVisit(Raw(root, 4), pVisitor);
        }
        LzVisit(root->_tokenForce, pVisitor);
        if (TLz_DummyNode* a = root->_ndAlgo)
            for (TSourceToken* t : {a->token1, a->token2, a->token3})
                LzVisit(t, pVisitor);
        for (TLz_DummyNode* d : {root->_ndDefiner, root->_ndSqlSecurity})
            if (d)
                for (TSourceToken* t : {d->token1, d->token2, d->token3, d->token4, d->token5, d->token6, d->token7,
                                        d->token8})
                    LzVisit(t, pVisitor);
        LzVisit(Raw(root, 1), pVisitor);
        LzVisit(root->q_name, pVisitor);
        // The parentheses belong to a node of their own, separate from the list of names they
        // enclose.
        if (root->column_list) {
            LzVisit(Raw(root->_column_listNode, 0), pVisitor);
            IterateExprList(root->column_list, pVisitor);
            LzVisit(Raw(root->_column_listNode, 1), pVisitor);
        }
        for (TLz_Node* clause : {root->_ndViewAliasClause, root->_ndObject_view_clause, root->_ndXMLType_view_clause})
            if (clause) {
                LzVisit(clause, pVisitor);
                break;
            }
        LzVisit(root->_ndViewAttribute, pVisitor);
        LzVisit(Raw(root, 2), pVisitor);
        LzVisit(SubQuery, pVisitor);
        // Here the walk passes on every token of the restriction as written, where the description
        // uses fixed wording chosen by ViewRestriction.
        if (ViewRestriction != vrtNone && root->_ViewRestrictionNode)
            for (int i = 0; i < root->_ViewRestrictionNode->RawTokenCount(); ++i)
                LzVisit(root->_ViewRestrictionNode->RawToken(i), pVisitor);
    });
}
