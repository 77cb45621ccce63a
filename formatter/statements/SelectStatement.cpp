/*
 * Reads a parsed SELECT, VALUES query or set operation into a statement model, then lays it out
 * and describes it as text and XML. DoParseStatement fills the model and sets IsParsed, on which
 * the walk, the token bounds and the texts depend; a set operation holds two operands of the same
 * class. Layout goes from line starts to the clause contents, measured from two columns, inner and
 * outer. The two parenthesis counts index the root's raw tokens, so the walk, the end search and
 * the layout have to agree on that order.
 */
#include "statements/SelectStatement.h"

#include <array>

#include <algorithm>
#include <exception>

#include "tree/ValueClause.h"
#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/LzTextMatch.h"
#include "core/SourceToken.h"
#include "tree/NodeCast.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceTokenList.h"
#include "model/Dialect.h"
#include "model/Parser.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

// The original token code of FROM, used by the check at the end of BuildQueryBlock. It has to stay
// equal to the code the tokens carry.
constexpr int kCodeFrom = 329;

TLzFmtOpt& Opt() { return *GlobalFmtOpt; }

// A null token gives an empty text, so optional words can be passed unchecked. The pretty form is
// the token as laid out, while SourceCode is the word as it was written.
std::u16string Tok(TSourceToken* t, bool pretty = false)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

// Callers use this to decide whether a clause is written at all. An empty text and a single blank
// both count as absent; anything longer counts as present.
bool Present(const std::u16string& s) { return !s.empty() && s != u" "; }

// Null is accepted because most callers pass a keyword that may be absent. The column is the
// number of blanks after the line break, so 0 puts the token at the very start of its line.
void StartLineAt(TSourceToken* t, int column)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(column);
}

// The description of MySQL's WINDOW clause: "Window", then each definition (its name and its
// window) on a line of its own, the later ones under the first; empty without the clause.
std::u16string WindowClauseText(TLz_DummyNode* clause)
{
    if (!clause || !clause->list1)
        return {};
    std::u16string s = u"Window ";
    // "Window " is 7 characters long, so each later definition gets 7 blanks after its line break
    // and its name stands under the first name.
    const std::u16string under(s.size(), u' ');
    for (int i = 0; i < clause->list1->Count(); ++i) {
        auto* definition = dynamic_cast<TLz_DummyNode*>(clause->list1->NodeAt(i));
        if (!definition)
            continue;
        if (i > 0)
            s += u",\r\n" + under;
        s += Tok(definition->token1) + u" " + (definition->node1 ? definition->node1->AsText() : std::u16string());
    }
    return s;
}

// MySQL's WINDOW clause is a clause list: each definition after the first starts a line under
// the first one.
void LayOutWindowDefinitions(TLz_DummyNode* clause, TSourceToken* statementStart)
{
    // With fewer than two definitions there is nothing to line up, and the first one stays behind
    // the WINDOW keyword.
    if (!clause || !clause->list1 || clause->list1->Count() < 2)
        return;
    auto* first = dynamic_cast<TLz_DummyNode*>(clause->list1->NodeAt(0));
    if (!first || !first->token1)
        return;
    // The column is read from the marks set so far, so ppv3_linebreak must already have started
    // the line of the WINDOW keyword.
    const int column = LzTokenColumn(first->token1, statementStart);
    for (int i = 1; i < clause->list1->Count(); ++i)
        if (auto* definition = dynamic_cast<TLz_DummyNode*>(clause->list1->NodeAt(i)))
            StartLineAt(definition->token1, column);
}

// Gives null both for a missing node and for one without raw tokens, so the result can go straight
// to StartLineAt.
TSourceToken* FirstRaw(TLz_Node* n) { return n && n->RawTokenCount() > 0 ? n->RawToken(0) : nullptr; }

// The joiner of the list texts: a separator after each item but the last, by the list style.
std::u16string JoinStyled(const std::u16string& text, const std::u16string& sep, TAlignStyle style)
{
    // A wrapped list gets its separators without line breaks, whatever the comma option says.
    if (style == asWrapped)
        return text + sep;
    // For the text "a" and a comma, the first case gives "a," and a line break, the second "a", a
    // line break and ",", the third the same with a blank after the comma. The caller then appends
    // the next item to the result.
    switch (Opt().LinefeedsComma_option()) {
    case lfAfterComma: return EnsureTrailingLineBreak(text + sep);
    case lfBeforeComma: return EnsureTrailingLineBreak(text) + sep;
    case lfbeforeCommaWithSpace: return EnsureTrailingLineBreak(text) + sep + u" ";
    default: return text + sep;
    }
}

TDbVendor gSubqueryVendor(TLzCustomParser* parser)
{
    // The parser's host statement is preferred to its owner. When neither is a SQL statement, or
    // there is no parser, the vendor falls back to Oracle.
    TLzComponent* host = parser ? (parser->HostStatement ? parser->HostStatement : parser->Owner()) : nullptr;
    // Mostly the query that holds the subquery: its exact class spares the cast's class search.
    if (LzIsExactly<TSelectSqlStatement>(host))
        return static_cast<TSelectSqlStatement*>(host)->DBVendor();
    if (auto* owner = dynamic_cast<TCustomSqlStatement*>(host))
        return owner->DBVendor();
    return DbVOracle;
}

// Queries met inside expressions become select statements that the statement model reads.
const bool gRegistered = [] {
    // Runs during static initialisation. From then on a select statement can be created from its
    // class tag and a vendor alone.
    RegisterStatementClass(TLzStmtClass::Select, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TSelectSqlStatement(v);
    });
    // The factory only wraps the query node and registers the wrapper with the parser. Its model
    // stays empty until ParseAsSubquery or DoParseStatement is called on it.
    TLzCustomParser::SetSubqueryFactory([](TLzCustomParser* parser, TLz_Node* query) -> TLz_Node* {
        auto* stmt = new TSelectSqlStatement(gSubqueryVendor(parser));
        parser->RegisterNode(stmt);
        stmt->SetRoot(query);
        return stmt;
    });
    return true;
}();

}  // namespace

// Creates the statement and sets its place under S, but does not read the query: the caller has to
// parse it. Without S there is no vendor to inherit, so Oracle is taken.
TSelectSqlStatement* NewSelectSubquery(TCustomSqlStatement* S, TLz_Node* query)
{
    auto* stmt = new TSelectSqlStatement(S ? S->DBVendor() : DbVOracle);
    AdoptSubStatement(S, stmt, query);
    return stmt;
}

// ---------------------------------------------------------------------------------------------
// Model

TSelectSqlStatement::TSelectSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor), FJoinTables(std::make_unique<TLzJoinList>(nullptr))
{
    (void)gRegistered;
    SqlStatementType = sstSelect;
    // The node type differs from T_SelectStmt, which DoParseStatement demands of its root.
    // BuildOrderByList relies on the difference to tell a query still to be wrapped from one that
    // already is.
    FNodetype = T_TranslatedSelectStmt;
    StatementClass = TLzStmtClass::Select;
}

TSelectSqlStatement::~TSelectSqlStatement() = default;

// Null when there is no root or it is another kind of node, so callers check the result before
// they use the tree.
TLz_SelectStmt* TSelectSqlStatement::SelectRoot() const { return LzNodeCast<TLz_SelectStmt>(fcRoot); }

void TSelectSqlStatement::ResetModel()
{
    SelectSetType = sltNone;
    // Both counts must go back to 0, because the builders take the counts of the tree only while
    // their own are 0. A count left over from an earlier query would shift each raw token index.
    WithParenthesis = 0;
    WithParenthesisBeforeOrderby = 0;
    cte = nullptr;
    FJoinTables->Clear();
    isbulkinto = false;
    ValueClause = nullptr;
    FetchFirstClause = OptimizeForClause = IsolationClause = nullptr;
    MySQLSelectHints = nullptr;
    TCustomSqlStatement::ResetModel();
}

void TSelectSqlStatement::ParseAsSubquery(TLzNodeStatement* pSql)
{
    TCustomSqlStatement* parent = pSql ? pSql->AsSqlStatement() : nullptr;
    // The parent's name events are taken over before parsing, since the events for tables and
    // fields fire while the model is built. Without a parent the query is parsed on its own.
    if (parent)
        InheritNameEvents(this, parent);
    DoParseStatement(parent);
}

// The operand is adopted by this statement but parsed in ctx. For a union inside a subquery, ctx
// is the statement around the union, so both operands get that statement as their owner and not
// the union.
TSelectSqlStatement* TSelectSqlStatement::NewOperand(TLz_Node* root, TCustomSqlStatement* ctx)
{
    TSelectSqlStatement* s = NewSelectSubquery(this, root);
    s->DoParseStatement(ctx);
    return s;
}

int TSelectSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The result is 0 for a model that was built and -1 for a missing root, a root of another kind
    // or a standard exception during the build.
    TLz_SelectStmt* root = SelectRoot();
    if (!root || root->Nodetype() != T_SelectStmt)
        return -1;
    // An exception can leave some clauses already read. The builders set IsParsed as their last
    // step, so a build that was cut short does not reach it.
    try {
        SelectSetType = root->op;
        if (SelectSetType != sltNone)
            return BuildSetOperation(root, pSql);
        return BuildQueryBlock(root, pSql);
    } catch (const std::exception&) {
        return -1;
    }
}

int TSelectSqlStatement::BuildSetOperation(TLz_SelectStmt* root, TCustomSqlStatement* pSql)
{
    // At the top level there is no enclosing statement, so the set operation itself becomes the
    // context in which its operands, ORDER BY and FOR UPDATE are read.
    TCustomSqlStatement* ctx = pSql ? pSql : this;
    SetOwnerStmt(pSql);
    // The WITH entries are read before the operands, so they are in place when the operands' table
    // names are met.
    if (root->_lstCommon_table_expressions) {
        isCTEQuery = true;
        ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith,
                                    root->_ndWithDeclarations);
    }
    // The left operand may be a set operation again, in which case this method runs once more for
    // it. A chain of three queries nested to the left gives two set operations and three query
    // blocks.
    LeftStmt = NewOperand(root->larg, ctx);
    RightStmt = NewOperand(root->rarg, ctx);
    // A count that is not 0 was set before this call and is kept; the same holds for the second
    // count and in BuildQueryBlock.
    if (WithParenthesis == 0)
        WithParenthesis = root->subqueryNested;
    if (WithParenthesisBeforeOrderby == 0)
        WithParenthesisBeforeOrderby = root->subqueryNestedBeforeOrderby;
    BuildOrderBy(root, ctx);
    BuildForUpdate(root, ctx);
    limitClause = root->_selectlimitclause;
    SubqueryRestrictionClause = root->_ndSubqueryRestrictionClause;
    ReadDialectClauses(root);
    IsParsed = true;
    return 0;
}

// The order of the steps matters. The parenthesis counts come before the hint scan, which uses
// them as an index; WITH comes before FROM; FROM comes before the select list and the conditions,
// so the tables are known when column names are read; GROUP BY comes before HAVING, whose position
// is compared with it.
int TSelectSqlStatement::BuildQueryBlock(TLz_SelectStmt* root, TCustomSqlStatement* pSql)
{
    SetOwnerStmt(pSql);
    SelectToken = root->SelectToken;
    if (WithParenthesis == 0)
        WithParenthesis = root->subqueryNested;
    if (WithParenthesisBeforeOrderby == 0)
        WithParenthesisBeforeOrderby = root->subqueryNestedBeforeOrderby;
    if (auto* values = dynamic_cast<TLz_ValueClause*>(root->_ndValueClause)) {
        // DB2's VALUES rows as a query: its rows are its whole model. An ORDER BY or FOR clause the
        // grammar let through is still read, so that no word of it is dropped.
        ValueClause = values;
        values->DoParse(this);
        ReadDialectClauses(root);
        BuildOrderBy(root, this);
        BuildForUpdate(root, this);
        IsParsed = true;
        return 0;
    }
    if (root->_lstCommon_table_expressions) {
        isCTEQuery = true;
        ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith,
                                    root->_ndWithDeclarations);
    }
    if (DialectOf(DBVendor()).ReadsOptimizerHints())
        ScanOracleHint(root);
    // The tree may hold a DISTINCT node without a token. It is dropped here, so later code can
    // take a non-null SelectDistinct as a word that was written.
    SelectDistinct = root->SelectDistinct && root->SelectDistinct->st ? root->SelectDistinct : nullptr;

    // FROM list. Each item gives a join and at least one table, the select list a field each:
    // the lists grow once.
    if (root->fromClause) {
        FJoinTables->Reserve(FJoinTables->Count() + root->fromClause->Count());
        Tables().Reserve(Tables().Count() + root->fromClause->Count());
    }
    if (root->targetList)
        Fields().Reserve(Fields().Count() + root->targetList->Count());
    if (root->fromClause)
        for (int i = 0; i < root->fromClause->Count(); ++i) {
            TLz_Node* item = root->fromClause->NodeAt(i);
            if (!item)
                continue;
            if (TLzJoin* join = FromItemToJoin(this, item))
                FJoinTables->Add(join);
        }

    // Select list.
    if (root->targetList)
        for (int i = 0; i < root->targetList->Count(); ++i) {
            TLz_Node* node = root->targetList->NodeAt(i);
            auto* item = node ? node->AsResTarget() : nullptr;
            if (!item)
                continue;
            auto* field = new TLzField(this);
            // The separator in front of the item goes with the field: SelectClausePPText writes it
            // back from there.
            field->TokenBefore = item->TokenBefore;
            field->orignode = item;
            field->aliasclause = item->aliascluase;
            ResTargetToField(this, item->val, field);
            // The handler sees the field after its expression has been read, but before it is
            // added to the list.
            if (const TEvents* events = EventsIfAny(); events && events->OnStatementField)
                events->OnStatementField(this, this, field);
            Fields().Add(field);
            if (field->aliasclause) {
                // An alias is either one token or a list of tokens, of which the last is the
                // alias. In the list form the field's own token goes along with the event; in the
                // other form that argument is null.
                TSourceToken* alias = field->aliasclause->_aliastoken;
                TSourceToken* table = nullptr;
                if (!alias && field->aliasclause->_alias && field->aliasclause->_alias->Count() > 0) {
                    alias = field->aliasclause->_alias->TokenAt(field->aliasclause->_alias->Count() - 1);
                    table = field->FieldToken();
                }
                if (alias) {
                    alias->DBObjType = ttObjFieldAlias;
                    alias->Location = elfieldAlias;
                    DoOnFieldTokenEvent(field, alias, table, false);
                }
            }
        }

    // INTO.
    if (root->intoclause) {
        // The targets are joined into one comma expression, so layout and texts handle INTO as a
        // single node. The names in it are resolved only for the dialects that ask for it.
        IntoClause = ExprListToCommaExpr(this, root->intoclause);
        if (IntoClause && DialectOf(DBVendor()).ResolvesSelectIntoTargets())
            IntoClause->doParse(this, elintoclause, true, nullptr);
        isbulkinto = root->_isbulkinto;
        // Tells whether INTO stands before or after FROM. Iterate, EndOfQueryBlockParts and
        // BuildSqlDesc all place the clause by this flag.
        isIntoAfterFrom = root->_isIntoAfterFrom;
    } else {
        IntoClause = nullptr;
    }

    // WHERE.
    WhereClause = root->whereClause ? root->whereClause->AsExpression() : nullptr;
    if (WhereClause) {
        WhereClause->Location = elWhere;
        // Three raw tokens mean WHERE CURRENT OF. The two extra words are kept apart, and the
        // expression left over names a cursor, so it is not resolved like a condition on columns.
        if (root->_whereClauseNode && root->_whereClauseNode->RawTokenCount() == 3) {
            _stCurrent = root->_whereClauseNode->RawToken(1);
            _stOf = root->_whereClauseNode->RawToken(2);
        } else {
            WhereClause->doParse(this, elWhere, true, nullptr);
        }
    }

    // CONNECT BY / START WITH.
    StartwithClause = nullptr;
    ConnectByClause = nullptr;
    // Both conditions are read in a fixed order, CONNECT BY first, even if START WITH was written
    // first. The written order stays in the clause node, which the walk visits as a whole.
    if (auto* h = dynamic_cast<TLz_hierarchial_query_clause*>(root->hierarchial_query_clause)) {
        ConnectByClause = dynamic_cast<TLzCustomExpression*>(h->connectby);
        if (ConnectByClause)
            ConnectByClause->doParse(this, elconnectbyclause, true, nullptr);
        StartwithClause = dynamic_cast<TLzCustomExpression*>(h->startwith);
        if (StartwithClause)
            StartwithClause->doParse(this, elstartwithclause, true, nullptr);
    }

    // GROUP BY and HAVING.
    GroupbyClause = nullptr;
    if (root->groupClause && root->_groupClausenode) {
        TLz_DummyNode* g = root->_groupClausenode;
        GroupbyClause = new TLzGroupBy(this);
        GroupbyClause->orignode = g;
        // The holder's first two raw tokens are GROUP and BY. The third token is ALL, and the
        // fourth and fifth are the trailing WITH and its CUBE or ROLLUP; the fifth is read only
        // when the fourth is there.
        GroupbyClause->_stGroup = g->RawToken(0);
        GroupbyClause->_stBy = g->RawToken(1);
        GroupbyClause->_stAll = g->token3;
        if (g->token4) {
            GroupbyClause->_stWith = g->token4;
            GroupbyClause->_stCubeRollup = g->token5;
        }
        // The items must be set before DoParse, which works on them.
        GroupbyClause->GroupItems = root->groupClause;
        GroupbyClause->DoParse(this);
    }
    HavingClause = dynamic_cast<TLzCustomExpression*>(root->havingClause);
    if (HavingClause) {
        HavingClause->doParse(this, elHaving, true, nullptr);
        TSourceToken* having = FirstRaw(root->_havingClauseNode);
        // Positions in the token list give the source order: with GROUP at 10 and HAVING at 20 the
        // flag is true, the other way round it is false. With no GROUP BY it is false too, and
        // then HAVING has nothing to be ordered against.
        isGroupBeforeHaving = GroupbyClause && GroupbyClause->_stGroup && having &&
                              having->posinlist > GroupbyClause->_stGroup->posinlist;
    }
    limitClause = root->_selectlimitclause;
    BuildOrderBy(root, this);
    BuildForUpdate(root, this);
    SubqueryRestrictionClause = root->_ndSubqueryRestrictionClause;
    ReadDialectClauses(root);

    // A select list whose first item ends in the FROM keyword lost its FROM to the list.
    if (Fields().Count() > 0) {
        TLzField* first = Fields().Items(0);
        // The original token code is tested rather than the text, as the word has become part of a
        // name here. The error is reported with the word and its position.
        if (first->FieldType == lftAttr && first->FieldAttr)
            if (TSourceToken* last = first->FieldAttr->LastToken())
                if (last->origTokenCode() == kCodeFrom)
                    ParseErrorMessageHandle(spSyntaxError5, u"", last->SourceCode, last->XPosition, last->YPosition);
    }
    // Texts set by a caller belong to the model that was there before. Kept, they would be
    // preferred to the clauses just read, because SetClauseText is asked first.
    FClauseTexts.reset();
    IsParsed = true;
    return 0;
}

void TSelectSqlStatement::ScanOracleHint(TLz_SelectStmt* root)
{
    // The raw tokens hold k opening parentheses, then k closing ones, then the query's own
    // keyword, so that keyword is at 2k. For "(select" with one pair, "(" is 0, ")" is 1 and
    // SELECT is 2.
    const int k = WithParenthesis + WithParenthesisBeforeOrderby;
    TSourceToken* t = k > 0 ? root->RawToken(2 * k) : FirstToken();
    if (!t)
        t = root->SelectToken;
    if (!t)
        return;
    t = t->NextSolidToken(1, true);
    // The step includes comments, and the loop ends at the first token that is not one. A comment
    // further on in the select list is therefore not taken for a hint.
    while (t && IsCommentTokenType(t->TokenType)) {
        const std::u16string& text = t->SourceCode;
        const bool hint = (t->TokenType == ttSlashStarComment && StartsWithText(u"/*+", text)) ||
                          (t->TokenType == ttDoublehyphenComment && StartsWithText(u"--+", text));
        if (hint) {
            t->DBObjType = ttObjOracleHint;
            // Several hints are collected into one text with a blank between them, in the order
            // they are written.
            OracleHint = OracleHint.empty() ? text : OracleHint + u" " + text;
        }
        t = t->NextSolidToken(1, true);
    }
}

void TSelectSqlStatement::BuildOrderBy(TLz_SelectStmt* root, TCustomSqlStatement* ctx)
{
    // A query without ORDER BY gets null and not an empty list. The layout, the walk and the texts
    // all test for that.
    SortClause = root->sortClause ? BuildOrderByList(this, root->sortClause, ctx) : nullptr;
}

// Builds one entry for each sort item. Type 1 is an expression or a subquery with its direction
// and null order; types 2 and 3 carry only their words and, for type 2, a table name, so nothing
// is parsed for them. S takes the new nodes, while ctx is the statement in which names are looked
// up.
TLzOrderByList* BuildOrderByList(TCustomSqlStatement* S, TLz_List* items, TCustomSqlStatement* ctx)
{
    auto* list = new TLzOrderByList(S);
    for (int i = 0; i < items->Count(); ++i) {
        auto* item = LzNodeCast<TLz_SortGroupBy>(items->NodeAt(i));
        if (!item)
            continue;
        auto* o = new TLzOrderBy(S);
        o->orignode = item;
        o->TokenBefore = item->TokenBefore;
        o->_OrderType = item->_type;
        if (item->_type == 1) {
            TLz_Node* n = item->node;
            if (n && (n->Nodetype() == T_SelectStmt || n->ModelKind() == TSelectSqlStatement::TLzModelKind::SelectStatement)) {
                // The node may already be a select statement, as the subquery factory makes them.
                // Only a bare query node is wrapped, so no query gets two models.
                TLz_Node* q = n->ModelKind() == TSelectSqlStatement::TLzModelKind::SelectStatement ? n : NewSelectSubquery(S, n);
                q->ParseAsSubquery(ctx);
                o->SortItemType = sitSubquery;
                o->sortSubquery = q;
            } else {
                o->SortItemType = sitExpression;
                o->SortExpr = dynamic_cast<TLzCustomExpression*>(n);
                if (o->SortExpr)
                    o->SortExpr->doParse(ctx, elorderby, true, nullptr);
            }
            if (item->useOp) {
                const std::u16string op = LzLowerCase(item->useOp->SourceCode);
                // Without a direction word the initial sort type stays. A word that is neither ASC
                // nor DESC gives srtNone.
                o->SortType = op == u"asc" ? srtAsc : op == u"desc" ? srtDesc : srtNone;
            }
            if (item->HasNulls()) {
                TSourceToken* which = item->_usenulls->RawToken(1);
                // The first raw token is NULLS and the second tells the side. Any word but FIRST,
                // and also a missing one, counts as LAST.
                o->SortNulls = which && LzSameText(which->SourceCode, u"first") ? srnNullsFirst : srnNullsLast;
            }
        } else if (item->_type == 2) {
            o->_stOrder = item->_stOrder;
            o->_stof = item->_stof;
            o->_ndTablename = item->_ndTablename;
        } else if (item->_type == 3) {
            o->_stInput = item->_stInput;
            o->_stSequence = item->_stSequence;
        }
        list->Add(o);
    }
    return list;
}

void TSelectSqlStatement::BuildForUpdate(TLz_SelectStmt* root, TCustomSqlStatement* ctx)
{
    // The old clause is dropped first, so a missing clause or an unknown update type leaves null
    // and not the result of an earlier parse.
    ForUpdateClause = nullptr;
    auto* f = dynamic_cast<TLz_for_update_clause*>(root->forUpdate);
    if (!f)
        return;
    TLzForUpdateType type;
    switch (f->updatetype) {
    case 1: type = futUpdate; break;
    case 2: type = futReadOnly; break;
    case 3: type = futUpdateonly; break;
    case 4: type = futLockInShareMode; break;
    default: return;
    }
    auto* u = new TLzForUpdate(this);
    u->ForUpdateType = type;
    // The wait option is read only for the two update types; read-only and share mode have none
    // here. NOWAIT sets just the type, while WAIT 5 sets fwtWait and a wait time of 5.
    if ((type == futUpdate || type == futUpdateonly) && f->waitoption) {
        if (LzLowerCase(f->waitoption->str1) == u"nowait") {
            u->WaitType = fwtNowait;
        } else {
            u->WaitType = fwtWait;
            u->WaitTime = f->waitoption->int1;
        }
    }
    if (type == futUpdate) {
        // Only the plain update form carries a column list. The list must be in place before
        // DoParse, which reads its names in ctx.
        u->UpdateList = AttrListToCommaExpr(this, f->updatelist);
        u->DoParse(ctx);
    }
    u->orignode = f;
    ForUpdateClause = u;
}

// Looks for an output column by name, without regard to case, and returns the token that gives the
// name, or null. With pInCludingFieldAlias an alias counts as a name too.
TSourceToken* TSelectSqlStatement::isFieldInFields(TSourceToken* pfieldtoken, bool pInCludingFieldAlias)
{
    if (!pfieldtoken)
        return nullptr;
    if (SelectSetType != sltNone) {
        // The left operand is searched first, so a name that both operands have is found on the
        // left. Nested set operations are covered by the recursion.
        TSourceToken* t = LeftStmt ? LeftStmt->isFieldInFields(pfieldtoken, pInCludingFieldAlias) : nullptr;
        if (!t && RightStmt)
            t = RightStmt->isFieldInFields(pfieldtoken, pInCludingFieldAlias);
        return t;
    }
    const std::u16string name = LzLowerCase(pfieldtoken->SourceCode);
    auto aliasToken = [](TLzField* f) -> TSourceToken* {
        if (!f->aliasclause)
            return nullptr;
        // The same rule as in BuildQueryBlock: the single alias token if there is one, otherwise
        // the last token of the alias list.
        if (TSourceToken* t = f->aliasclause->_aliastoken)
            return t;
        TLz_List* l = f->aliasclause->_alias;
        return l && l->Count() > 0 ? l->TokenAt(l->Count() - 1) : nullptr;
    };
    for (int i = 0; i < Fields().Count(); ++i) {
        TLzField* f = Fields().Items(i);
        if (f->FieldType == lftAttr) {
            // Only the last part of a dotted name is compared, so T.Col is found when "col" is
            // asked for. The column's own name is tested before its alias.
            TSourceToken* last = f->FieldAttr ? f->FieldAttr->LastToken() : nullptr;
            if (last && LzLowerCaseIsText(last->SourceCode, name))
                return last;
            if (pInCludingFieldAlias && LzLowerCaseIsText(f->FieldAlias(), name))
                return aliasToken(f);
        } else if (f->FieldType == lftExpression || f->FieldType == lftSubquery) {
            // An expression or a subquery has no column name of its own, so it can be found by its
            // alias alone.
            if (pInCludingFieldAlias && LzLowerCaseIsText(f->FieldAlias(), name))
                return aliasToken(f);
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Token bounds and walk

TSourceToken* TSelectSqlStatement::GetStartToken()
{
    // A statement with tokens of its own is bounded by them. An embedded query has none, and its
    // bounds come from its parts.
    if (SourceTokenList()->Count() > 0)
        return TCustomSqlStatement::GetStartToken();
    if (FStartToken)
        return FStartToken;
    // The first parts Iterate visits: the opening parentheses, the WITH clause, then the left
    // branch of a set operation or the SELECT keyword.
    TLzStartFromParts starts;
    TLz_SelectStmt* root = SelectRoot();
    if (root && IsParsed) {
        // The parts must be offered in the order Iterate visits them, because the first one that
        // yields a token decides. Over() ends the loop as soon as the start is settled.
        const int k = WithParenthesis + WithParenthesisBeforeOrderby;
        for (int i = 0; i < k && !starts.Over(); ++i)
            starts.Part(root->RawToken(i));
        starts.Part(cte);
        starts.Part(SelectSetType != sltNone ? static_cast<TLzVisitedAbs*>(LeftStmt)
                    : ValueClause                ? static_cast<TLzVisitedAbs*>(ValueClause)
                                                 : SelectToken);
    }
    return starts.StartOf(this);
}

TSourceToken* TSelectSqlStatement::GetEndToken()
{
    if (SourceTokenList()->Count() > 0)
        return TCustomSqlStatement::GetEndToken();
    // The walk of a parenthesised query ends with its closing parentheses (see Iterate): when the
    // outermost one is a solid token of the text, it is the end the walk would find. A subquery's
    // end is asked before its parts are laid out, when the walk would go through all of them.
    if (!KnownEndToken() && WithParenthesis > 0 && IsParsed)
        if (TLz_SelectStmt* root = SelectRoot()) {
            // The last closing parenthesis is at 2k - 1: with n = 1 and m = 1 the closing ones are
            // 2 and 3, and 3 ends the query. This holds only for n > 0, since the m parentheses
            // close before ORDER BY and other clauses may follow them.
            const int k = WithParenthesis + WithParenthesisBeforeOrderby;
            TSourceToken* close = root->RawToken(2 * k - 1);
            if (close && close->Container && close->IsSolidToken()) {
                SetEndToken(close);
                return close;
            }
        }
    // Null from the part search means it could not settle the end; the walk at the bottom of this
    // method then does.
    if (!KnownEndToken())
        if (TSourceToken* last = EndOfQueryBlockParts()) {
            SetEndToken(last);
            return last;
        }
    if (!KnownEndToken() && SelectSetType != sltNone) {
        // The ends of the left branches of a long set chain are found from the innermost out:
        // the walk of each branch then stops at its left branch, whose end is known.
        std::vector<TSelectSqlStatement*> spine;
        // Collects the left branches that are set operations and whose ends are not known yet. For
        // ((A union B) union C) union D the list is the operation ending in C, then the one ending
        // in B.
        for (TSelectSqlStatement* left = LeftStmt;
             left && left->SelectSetType != sltNone && !left->KnownEndToken() && left->SourceTokenList()->Count() == 0;
             left = left->LeftStmt)
            spine.push_back(left);
        // The list is worked through backwards, innermost branch first. The base class method is
        // named explicitly, so the walk runs at once and does not come back into this override,
        // which would build the list again.
        for (auto it = spine.rbegin(); it != spine.rend(); ++it)
            (*it)->TLz_Node::GetEndToken();
    }
    return TLz_Node::GetEndToken();
}

// The parts of a query block, asked last first in the order Iterate visits them (see
// TLzEndFromParts): a set branch's end is asked before its parts are laid out, and would otherwise
// be a walk of all of them.
TSourceToken* TSelectSqlStatement::EndOfQueryBlockParts()
{
    TLz_SelectStmt* root = SelectRoot();
    // Set operations are left to GetEndToken, and without a parsed model there are no parts to
    // ask.
    if (!root || !IsParsed || SelectSetType != sltNone)
        return nullptr;
    // The parts are asked until one of them settles the end. A part asked too early would be taken
    // as the end although a later one closes the query, so the order below is that of the walk,
    // reversed.
    TLzEndFromParts ends;
    const auto part = [&ends](TLzVisitedAbs* p) { return ends.Part(p); };
    // Tries a holder's words from the last to the first. A missing holder starts the loop at -1,
    // so nothing is asked.
    const auto rawTokens = [&](TLz_Node* holder) {
        for (int i = holder ? holder->RawTokenCount() - 1 : -1; i >= 0; --i)
            if (part(holder->RawToken(i)))
                return true;
        return false;
    };
    const int n = WithParenthesis, m = WithParenthesisBeforeOrderby, k = n + m;
    const auto having = [&] {
        return HavingClause && (part(HavingClause) || part(ClauseKeyword(root->_havingClauseNode)));
    };
    const auto search = [&] {
        // The outer closing parentheses, at k + m to 2k - 1, come after all the clauses, so they
        // are asked first.
        for (int i = 2 * k - 1; i >= k + m; --i)
            if (part(root->RawToken(i)))
                return;
        if (part(SubqueryRestrictionClause))
            return;
        // The array is in source order, so the second clause is asked before the first, and FOR
        // UPDATE, which stands before both, after them.
        const std::array<TLz_DummyNode*, 2> trailing = TrailingDb2Clauses(root);
        if (rawTokens(trailing[1]) || rawTokens(trailing[0]) || part(ForUpdateClause))
            return;
        if (auto* limit = dynamic_cast<TLz_SelectLimitClause*>(limitClause))
            if (part(limit) || part(limit->_limitToken))
                return;
        if (rawTokens(root->_ndFetchFirst))
            return;
        if (SortClause && root->_sortclauseNode && (part(SortClause) || rawTokens(root->_sortclauseNode)))
            return;
        // The m inner closing parentheses stand before ORDER BY, so their turn comes only after
        // the closing clauses.
        for (int i = k + m - 1; i >= k; --i)
            if (part(root->RawToken(i)))
                return;
        if (IntoClause && isIntoAfterFrom && (part(IntoClause) || rawTokens(root->_intoclauseNode)))
            return;
        if (part(root->_ndModelClause))
            return;
        // Whichever clause was written last is asked first: HAVING when GROUP BY precedes it,
        // otherwise GROUP BY.
        if (isGroupBeforeHaving ? having() || part(GroupbyClause) : part(GroupbyClause) || having())
            return;
        if (part(root->hierarchial_query_clause))
            return;
        // Read backwards, the clause is its expression, then OF and CURRENT if the query has them,
        // then the WHERE keyword.
        if (WhereClause && (part(WhereClause) || (_stCurrent && (part(_stOf) || part(_stCurrent))) ||
                            part(ClauseKeyword(root->_whereClauseNode))))
            return;
        if (FJoinTables->Count() > 0 && (part(FJoinTables.get()) || part(ClauseKeyword(root->_fromClauseNode))))
            return;
        if (IntoClause && !isIntoAfterFrom && (part(IntoClause) || rawTokens(root->_intoclauseNode)))
            return;
        // A VALUES query has no fields, so its rows are asked when the select list gives nothing.
        if (!part(&Fields()))
            part(ValueClause);
    };
    search();
    return ends.Found();
}

void TSelectSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_SelectStmt* root = SelectRoot();
    // Without a model the clause members say nothing about the source, so the base class walk is
    // used.
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        // The raw tokens are k opening parentheses, m that close before ORDER BY, then n that
        // close at the end. For "((select a from t) order by a)", n and m are 1: tokens 0 and 1
        // open, 2 closes before ORDER and 3 closes last.
        const int n = WithParenthesis, m = WithParenthesisBeforeOrderby, k = n + m;
        for (int i = 0; i < k; ++i)
            LzVisit(root->RawToken(i), pVisitor);
        LzVisit(cte, pVisitor);
        // The operands hold their own clauses, so a set operation visits only them with the
        // operator and ALL between. The clauses after this branch are common to both kinds of
        // query.
        if (SelectSetType != sltNone) {
            LzVisit(LeftStmt, pVisitor);
            LzVisit(root->_settoken, pVisitor);
            LzVisit(root->_all, pVisitor);
            LzVisit(RightStmt, pVisitor);
        } else {
            LzVisit(SelectToken, pVisitor);
            LzVisit(ValueClause, pVisitor);
            LzVisit(SelectDistinct, pVisitor);
            LzVisit(&Fields(), pVisitor);
            if (IntoClause && !isIntoAfterFrom) {
                // The holder may have several words, as in BULK COLLECT INTO, and each of them is
                // visited before the targets.
                for (int i = 0; i < (root->_intoclauseNode ? root->_intoclauseNode->RawTokenCount() : 0); ++i)
                    LzVisit(root->_intoclauseNode->RawToken(i), pVisitor);
                LzVisit(IntoClause, pVisitor);
            }
            if (FJoinTables->Count() > 0) {
                LzVisit(ClauseKeyword(root->_fromClauseNode), pVisitor);
                LzVisit(FJoinTables.get(), pVisitor);
            }
            if (WhereClause) {
                LzVisit(ClauseKeyword(root->_whereClauseNode), pVisitor);
                if (_stCurrent) {
                    LzVisit(_stCurrent, pVisitor);
                    LzVisit(_stOf, pVisitor);
                }
                LzVisit(WhereClause, pVisitor);
            }
            LzVisit(root->hierarchial_query_clause, pVisitor);
            // GROUP BY and HAVING in source order.
            auto having = [&] {
                if (HavingClause) {
                    LzVisit(ClauseKeyword(root->_havingClauseNode), pVisitor);
                    LzVisit(HavingClause, pVisitor);
                }
            };
            if (!isGroupBeforeHaving)
                having();
            LzVisit(GroupbyClause, pVisitor);
            if (isGroupBeforeHaving)
                having();
            TLz_SelectStmt::VisitWindowClause(root->_ndWindowClause, pVisitor);
            LzVisit(root->_ndModelClause, pVisitor);
            if (IntoClause && isIntoAfterFrom) {
                for (int i = 0; i < (root->_intoclauseNode ? root->_intoclauseNode->RawTokenCount() : 0); ++i)
                    LzVisit(root->_intoclauseNode->RawToken(i), pVisitor);
                LzVisit(IntoClause, pVisitor);
            }
        }
        // These close before ORDER BY, so they must be visited here and not with the rest at the
        // end: the walk also gives the query's last token.
        for (int i = k; i < k + m; ++i)
            LzVisit(root->RawToken(i), pVisitor);
        if (SortClause && root->_sortclauseNode) {
            // The holder has two words for ORDER BY and three for ORDER SIBLINGS BY.
            for (int i = 0; i < root->_sortclauseNode->RawTokenCount(); ++i)
                LzVisit(root->_sortclauseNode->RawToken(i), pVisitor);
            LzVisit(SortClause, pVisitor);
        }
        for (int i = 0; root->_ndFetchFirst && i < root->_ndFetchFirst->RawTokenCount(); ++i)
            LzVisit(root->_ndFetchFirst->RawToken(i), pVisitor);
        if (auto* limit = dynamic_cast<TLz_SelectLimitClause*>(limitClause)) {
            LzVisit(limit->_limitToken, pVisitor);
            LzVisit(limit, pVisitor);
        }
        LzVisit(ForUpdateClause, pVisitor);
        for (TLz_DummyNode* clause : TrailingDb2Clauses(root))
            for (int i = 0; clause && i < clause->RawTokenCount(); ++i)
                LzVisit(clause->RawToken(i), pVisitor);
        LzVisit(SubqueryRestrictionClause, pVisitor);
        for (int i = k + m; i < 2 * k; ++i)
            LzVisit(root->RawToken(i), pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Layout

TSourceToken* TSelectSqlStatement::ClauseKeyword(TLz_Node* holder) const { return FirstRaw(holder); }

// Null when there is no sort clause, even if the tree has a holder for it.
TSourceToken* TSelectSqlStatement::OrderKeyword() const
{
    TLz_SelectStmt* root = SelectRoot();
    return root && SortClause ? FirstRaw(root->_sortclauseNode) : nullptr;
}

TSourceToken* TSelectSqlStatement::LimitKeyword() const
{
    auto* limit = dynamic_cast<TLz_SelectLimitClause*>(limitClause);
    return limit ? limit->_limitToken : nullptr;
}

// Inner is the column just past the last opening parenthesis, where the query's own clauses stand;
// outer is the column past the n outer ones, for ORDER BY and what follows it. For "((select" at
// column 0 with n and m both 1 and no padding, inner is 2 and outer is 1. Without parentheses both
// are 0.
void TSelectSqlStatement::Columns(int& inner, int& outer)
{
    TLz_SelectStmt* root = SelectRoot();
    const int n = WithParenthesis, k = n + WithParenthesisBeforeOrderby;
    TSourceToken* start = StartToken();
    inner = 0;
    outer = 0;
    if (!root)
        return;
    if (k > 0)
        if (TSourceToken* p = root->RawToken(k - 1))
            inner = LzTokenColumn(p, start) + p->pp_spaceafter() + 1;
    if (n > 0)
        if (TSourceToken* p = root->RawToken(n - 1))
            outer = LzTokenColumn(p, start) + p->pp_spaceafter() + 1;
}

bool TSelectSqlStatement::WithInsideParentheses()
{
    TLz_SelectStmt* root = SelectRoot();
    TSourceToken* open = root && WithParenthesis + WithParenthesisBeforeOrderby > 0 ? root->RawToken(0) : nullptr;
    // WITH can stand before the first parenthesis or after it. The positions in the token list
    // tell which, and the layout of the query after it depends on that.
    return cte && cte->stWith && open && open->posinlist < cte->stWith->posinlist;
}

void TSelectSqlStatement::ppv3_stmt()
{
    // A parenthesised query keeps no empty lines after its closing parenthesis.
    if (WithParenthesis + WithParenthesisBeforeOrderby > 0) {
        BreakBeforeClosingClause();
        // Two line breaks leave one empty line between the statements of a batch. A query inside
        // another node has an upper node and gets none.
        if (!upLevelNode && GlobalFmtOpt->InsertBlankLineInBatchSqls())
            if (TSourceToken* end = EndToken())
                end->Setpp_linebreakafter(2);
        return;
    }
    TCustomSqlStatement::ppv3_stmt();
}

void TSelectSqlStatement::ppv3_linebreak()
{
    TLz_SelectStmt* root = SelectRoot();
    if (!root)
        return;
    const int n = WithParenthesis, m = WithParenthesisBeforeOrderby, k = n + m;
    const int pad = Opt().WSPadding_ParenthesesOfSubQuery() ? 1 : 0;
    if (k > 0) {
        // Only the innermost opening parenthesis is padded, so two of them stay together: "((
        // select" with the option on, "((select" with it off.
        for (int i = 0; i < k; ++i)
            if (TSourceToken* p = root->RawToken(i))
                p->Setpp_spaceafter(i == k - 1 ? pad : 0);
        // Handles one run of closing parentheses: the blank goes before the first, and none are
        // left between the others. The space after the last one is not touched, as another clause
        // may follow it.
        auto closers = [&](int from, int count) {
            for (int i = 0; i < count; ++i)
                if (TSourceToken* p = root->RawToken(from + i)) {
                    if (i == 0)
                        p->Setpp_spacebefore_afterprevtoken(pad);
                    if (i < count - 1)
                        p->Setpp_spaceafter(0);
                }
        };
        // The inner and the outer run are separate because ORDER BY can stand between them, and
        // each then needs a blank of its own in front.
        if (m > 0)
            closers(k, m);
        if (n > 0)
            closers(k + m, n);
    }
    // The query after WITH's entries starts its own line; the columns of its clauses are
    // measured from there (also when the query is written in parentheses).
    if (cte)
        if (TSourceToken* end = cte->EndToken())
            end->Setpp_linebreakafter(1);
    int inner = 0, outer = 0;
    // Called after the parentheses have their blanks, since the columns include them.
    Columns(inner, outer);
    // WITH written inside the query's parentheses: the query stands past them, under WITH.
    if (cte && inner > 0 && SelectSetType == sltNone && WithInsideParentheses())
        StartLineAt(root->SelectToken, inner);
    if (SelectSetType != sltNone) {
        if (TSourceToken* op = root->_settoken) {
            // The operator starts a line at the inner column, and the break after it puts the
            // right operand on the next line.
            StartLineAt(op, inner);
            op->Setpp_linebreakafter(1);
            if (root->_all) {
                // With ALL the break moves behind that word, so UNION ALL stays on one line.
                root->_all->Setpp_linebreakafter(1);
                op->Setpp_linebreakafter(0);
            }
        }
        StartLineAt(OrderKeyword(), outer);
        StartLineAt(LimitKeyword(), outer);
        StartDb2ClauseLines(root, outer);
        if (ForUpdateClause)
            StartLineAt(ForUpdateClause->StartToken(), outer);
        if (SubqueryRestrictionClause)
            StartLineAt(SubqueryRestrictionClause->StartToken(), outer);
        // The operands mark their own clauses when they are laid out, so the steps below are for a
        // single query block.
        return;
    }
    if (!Opt().SelectItemInNewLine() && Fields().Count() > 0) {
        if (TSourceToken* first = Fields().Items(0)->StartToken())
            if (TSourceToken* before = first->NextSolidToken(-1, true))
                if (before->TokenType == ttSlashStarComment) {
                    // A comment such as a hint stays on the line with the first item. The break
                    // after it is taken away, and at least one blank keeps the two apart.
                    before->Setpp_linebreakafter(0);
                    if (before->pp_spaceafter() == 0)
                        before->Setpp_spaceafter(1);
                }
    }
    // The clauses from here down to MODEL belong inside all the parentheses and use the inner
    // column.
    if (FJoinTables->Count() > 0)
        StartLineAt(ClauseKeyword(root->_fromClauseNode), inner);
    if (IntoClause)
        StartLineAt(ClauseKeyword(root->_intoclauseNode), inner);
    if (WhereClause)
        StartLineAt(ClauseKeyword(root->_whereClauseNode), inner);
    if (auto* h = dynamic_cast<TLz_hierarchial_query_clause*>(root->hierarchial_query_clause)) {
        if (h->_beginstartwith) {
            StartLineAt(h->_stStart, inner);
            StartLineAt(h->_stConnect, inner);
        } else {
            StartLineAt(h->_stConnect, inner);
            // START WITH is optional when CONNECT BY was written first, so it is checked before it
            // gets a line.
            if (h->startwith)
                StartLineAt(h->_stStart, inner);
        }
    }
    if (GroupbyClause)
        StartLineAt(GroupbyClause->_stGroup, inner);
    if (HavingClause)
        StartLineAt(ClauseKeyword(root->_havingClauseNode), inner);
    if (root->_ndWindowClause)
        StartLineAt(root->_ndWindowClause->token1, inner);
    if (root->_ndModelClause)
        StartLineAt(root->_ndModelClause->StartToken(), inner);
    // The clauses from ORDER BY on stand outside the m inner parentheses and so use the outer
    // column.
    StartLineAt(OrderKeyword(), outer);
    StartLineAt(LimitKeyword(), outer);
    StartDb2ClauseLines(root, outer);
    if (ForUpdateClause)
        StartLineAt(ForUpdateClause->StartToken(), outer);
    if (SubqueryRestrictionClause)
        StartLineAt(SubqueryRestrictionClause->StartToken(), outer);
}

void TSelectSqlStatement::ppv3_keywordalign()
{
    TLz_SelectStmt* root = SelectRoot();
    if (!root)
        return;
    // With left alignment the padding goes after a keyword, otherwise before it.
    const bool left = Opt().Select_keywords_alignOption() == aloLeft;
    // A keyword written against the next token ("from(") is padded as if one blank followed it,
    // as one does in the answer: otherwise a second formatting adds that blank.
    auto pad = [left](TSourceToken* keyword, int width) {
        if (keyword && left && keyword->pp_spaceafter() < 1)
            keyword->Setpp_spaceafter(1);
        LzPadKeyword(keyword, width, left);
    };
    // A set operation has no SELECT keyword of its own. The clauses that close it are padded to 6,
    // the length of "select", to match its operands.
    if (SelectSetType != sltNone) {
        pad(OrderKeyword(), 6);
        pad(LimitKeyword(), 6);
        if (ForUpdateClause)
            pad(ForUpdateClause->StartToken(), 6);
        return;
    }
    // The width starts at 6, the length of "select". With joins aligned to FROM the longest join
    // keyword of the first FROM item can raise it: "inner join" makes it 10.
    int width = 6;
    if (FJoinTables->Count() > 0 && Opt().AlignJoinWithFromKeyword()) {
        TLzJoinItemList& items = FJoinTables->Items(0)->JoinItems();
        for (TLzJoinItem* item : items)
            width = std::max(width, item->lengthOfJoinKeyword());
        if (left)
            for (TLzJoinItem* item : items)
                if (item->RawTokenCount() > 0) {
                    TSourceToken* last = item->RawToken(item->RawTokenCount() - 1);
                    // With left alignment a join keyword is filled up to the common width like the
                    // clause keywords: "join" in a width of 10 gets 6 more blanks, "inner join"
                    // none.
                    last->Setpp_spaceafter(last->pp_spaceafter() + width - item->lengthOfJoinKeyword());
                }
    }
    const int k = WithParenthesis + WithParenthesisBeforeOrderby;
    // The raw token after the 2k parentheses is the query's first keyword. The count is checked
    // because the tree may hold the parentheses alone.
    if (root->RawTokenCount() > 2 * k)
        pad(root->RawToken(2 * k), width);
    if (FJoinTables->Count() > 0)
        pad(ClauseKeyword(root->_fromClauseNode), width);
    if (IntoClause)
        pad(ClauseKeyword(root->_intoclauseNode), width);
    if (WhereClause)
        pad(ClauseKeyword(root->_whereClauseNode), width);
    if (GroupbyClause)
        pad(GroupbyClause->_stGroup, width);
    if (HavingClause)
        pad(ClauseKeyword(root->_havingClauseNode), width);
    if (root->_ndWindowClause)
        pad(root->_ndWindowClause->token1, width);
    if (root->_ndModelClause)
        pad(root->_ndModelClause->StartToken(), width);
    pad(OrderKeyword(), width);
    pad(LimitKeyword(), width);
}

TLz_Node* TSelectSqlStatement::ppv3_leadchild()
{
    // The left operand is offered only when it begins exactly where the set operation does. A WITH
    // clause or a parenthesis in front would have to be laid out first, and an operand that failed
    // to parse has no model to lay out.
    if (SelectSetType == sltNone || cte || !LeftStmt || !SelectRoot() ||
        WithParenthesis + WithParenthesisBeforeOrderby > 0 || LeftStmt->isnotParsedOrParseError())
        return nullptr;
    return LeftStmt;
}

void TSelectSqlStatement::ppv3_subnodes_afterlead()
{
    int inner = 0, outer = 0;
    // A statement that offered its left operand has no parentheses, so both columns come out as 0.
    Columns(inner, outer);
    LayoutAfterLeftOperand(SelectRoot(), inner, outer);
}

// A set operation's clauses after its left operand.
void TSelectSqlStatement::LayoutAfterLeftOperand(TLz_SelectStmt* root, int inner, int outer)
{
    // The right operand starts its own line at the inner column, under the operator.
    if (RightStmt)
        RightStmt->ppv3(this, true, inner, 0, nullptr, elUnknown);
    LayoutClosingClauses(root, outer, true);
}

// The clauses that close a query or a set operation: ORDER BY, LIMIT, FOR UPDATE (a set
// operation's on a line of its own at the outer column), the subquery restriction and the
// trailing clauses.
void TSelectSqlStatement::LayoutClosingClauses(TLz_SelectStmt* root, int outer, bool forUpdateOnNewLine)
{
    const int indent = Opt().IndentLen();
    if (SortClause) {
        // The list goes either on a line of its own, indented, or behind the ORDER keyword, which
        // serves as its anchor.
        if (Opt().OrderByClauseInNewline())
            SortClause->ppv3(this, true, indent, 0, nullptr, elorderby);
        else
            SortClause->ppv3(this, false, 0, 0, OrderKeyword(), elorderby);
    }
    // The LIMIT keyword starts its line (ppv3_linebreak); its numbers follow it there.
    if (limitClause)
        limitClause->ppv3(this, false, 0, 0, LimitKeyword(), elUnknown);
    // A query block passes false, because ppv3_linebreak has already given the clause its line and
    // column.
    if (ForUpdateClause)
        ForUpdateClause->ppv3(this, forUpdateOnNewLine, forUpdateOnNewLine ? outer : 0, 0, nullptr, elUnknown);
    if (SubqueryRestrictionClause)
        SubqueryRestrictionClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
    LayoutTrailingClauses(root, outer);
}

// Lays out the clauses' contents, from left to right where a later step measures an earlier one.
// The clause keywords must already have their line breaks, because lists that follow a keyword
// take it as their anchor.
void TSelectSqlStatement::ppv3_subnodes()
{
    TLz_SelectStmt* root = SelectRoot();
    if (!root)
        return;
    int inner = 0, outer = 0;
    Columns(inner, outer);
    const int indent = Opt().IndentLen();
    if (SelectSetType != sltNone) {
        // The first parenthesis anchors whatever stands first in the set operation. A WITH inside
        // the parentheses comes after it and gets no anchor.
        TSourceToken* first = WithParenthesis + WithParenthesisBeforeOrderby > 0 ? root->RawToken(0) : nullptr;
        if (cte)
            cte->ppv3(this, false, 0, 0, WithInsideParentheses() ? nullptr : first, elUnknown);
        // WITH inside the parentheses: the left operand starts a line of its own past them.
        if (LeftStmt && cte && inner > 0 && WithInsideParentheses())
            LeftStmt->ppv3(this, true, inner, 0, nullptr, elUnknown);
        else if (LeftStmt)
            LeftStmt->ppv3(this, false, 0, 0, first, elUnknown);
        LayoutAfterLeftOperand(root, inner, outer);
        return;
    }
    if (cte)
        cte->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Inside parentheses the rows' later lines stand under the first row, past the parentheses.
    if (ValueClause)
        ValueClause->ppv3(this, false, 0, inner, nullptr, elDb2ValueClause);
    // DISTINCT gets a line of its own only when it counts as a column and the columns start on a
    // new line as well.
    const bool virtualColumn = Opt().TreatDistinctAsVirtualColumn() && Opt().SelectItemInNewLine();
    if (SelectDistinct) {
        if (virtualColumn)
            SelectDistinct->ppv3(this, true, indent + inner, 0, nullptr, elUnknown);
        else
            SelectDistinct->ppv3(this, false, 0, 0, nullptr, elUnknown);
    }
    if (Fields().Count() > 0) {
        TSourceToken* anchor = root->RawToken(0);
        if (SelectDistinct && Opt().TreatDistinctAsVirtualColumn()) {
            TSourceToken* d = SelectDistinct->StartToken();
            // The select list starts under DISTINCT, so DISTINCT must have been laid out before.
            // In an unpadded "select distinct" DISTINCT is at column 7, and the first column goes
            // to the next line at 7.
            Fields().ppv3(this, true, d ? LzTokenColumn(d, StartToken()) : indent + inner, 0, nullptr, elselectlist);
        } else if (Opt().SelectItemInNewLine()) {
            // The indentation counts from the inner column, so a query in parentheses keeps its
            // columns past them.
            Fields().ppv3(this, true, indent + inner, 0, nullptr, elselectlist);
        } else {
            Fields().ppv3(this, false, 0, 0, anchor, elselectlist);
        }
    }
    if (IntoClause) {
        if (Opt().IntoClauseInNewline())
            IntoClause->ppv3(this, true, indent, 0, nullptr, elintoclause);
        else
            IntoClause->ppv3(this, false, 0, 0, ClauseKeyword(root->_intoclauseNode), elintoclause);
    }
    TSourceToken* from = ClauseKeyword(root->_fromClauseNode);
    if (FJoinTables->Count() > 0) {
        // The option page's key sets the older option; either one puts the list on a new line.
        const bool newLine = Opt().FromClauseInNewLine() || Opt().Select_FromclauseInNewLine();
        if (newLine)
            FJoinTables->ppv3(this, true, indent + inner, 0, nullptr, elfromclause);
        else
            FJoinTables->ppv3(this, false, 0, 0, from, elfromclause);
    }
    if (Opt().AlignJoinWithFromKeyword() && from) {
        const bool left = Opt().Select_keywords_alignOption() == aloLeft;
        for (int j = 0; j < FJoinTables->Count(); ++j)
            for (TLzJoinItem* item : FJoinTables->Items(j)->JoinItems()) {
                TSourceToken* s = item->StartToken();
                TSourceToken* e = item->EndToken();
                if (!s || !e)
                    continue;
                // The shift is the present column less the wanted one. Left alignment wants the
                // inner column; otherwise the join keyword must end where FROM ends. With FROM at
                // 6 it ends at 10, so "inner join", 10 long, belongs at 0; standing at 12 it gives
                // 12 - 6 + 10 - 4 = 12.
                const int d = left ? s->pp_spacebefore() - inner
                                   : s->pp_spacebefore() - from->pp_spacebefore() + item->lengthOfJoinKeyword() - 4;
                LzAdjustOffset(s, e, nullptr, nullptr, false, d, 0, false);
            }
    }
    if (FJoinTables->Count() > 1 && Opt().AlignAliasInFromClause() && Opt().Select_fromclause_Style() == asStacked) {
        // The aliases can share one column only if each FROM item has a JoinTable. One item
        // without it turns the alignment off for the whole list.
        bool allTables = true;
        for (int j = 0; j < FJoinTables->Count(); ++j)
            allTables = allTables && FJoinTables->Items(j)->JoinTable;
        if (allTables) {
            int widest = 0;
            for (int j = 0; j < FJoinTables->Count(); ++j) {
                TLzTable* t = FJoinTables->Items(j)->JoinTable;
                if (t->TableAttr) {
                    // A name can run over several lines, and the alias follows the last of them,
                    // so only that line's length counts.
                    t->SetPPLength(LastLineLength(t->TableAttr->AsText()));
                    widest = std::max(widest, t->PPLength());
                }
            }
            for (int j = 0; j < FJoinTables->Count(); ++j) {
                TLzTable* t = FJoinTables->Items(j)->JoinTable;
                if (t->TableAttr && t->AliasClause && t->PPLength() < widest)
                    if (TSourceToken* last = t->TableAttr->LastToken())
                        last->Setpp_spaceafter(last->pp_spaceafter() + widest - t->PPLength());
            }
        }
    }
    if (WhereClause) {
        TSourceToken* where = ClauseKeyword(root->_whereClauseNode);
        TSourceToken* next = where ? where->NextSolidToken(1, true) : nullptr;
        const bool commentNext = next && IsCommentTokenType(next->TokenType);
        // A comment right after WHERE forces the new line even if the option is off, so the
        // condition does not share a line with the comment.
        if (Opt().WhereClauseInNewline() || commentNext)
            WhereClause->ppv3(this, true, indent, 0, nullptr, elWhere);
        else
            WhereClause->ppv3(this, false, 0, 0, where, elWhere);
        // This applies only while the condition follows WHERE on the same line; on a line of its
        // own the condition has its own indentation.
        if (Opt().AndOrUnderWhere() && !Opt().WhereClauseInNewline())
            WhereClause->p3_indentAndOrUnderWhere(4);
        WhereClause->p3_alignExprAfterAndOr();
    }
    if (TLz_Node* h = root->hierarchial_query_clause)
        h->ppv3(this, false, 0, 0, h->StartToken(), elUnknown);
    if (GroupbyClause)
        GroupbyClause->ppv3(this, false, 0, 0, nullptr, elgroupby);
    if (HavingClause) {
        if (Opt().HavingClauseInNewline())
            HavingClause->ppv3(this, true, indent, 0, nullptr, elHaving);
        else
            HavingClause->ppv3(this, false, 0, 0, ClauseKeyword(root->_havingClauseNode), elHaving);
    }
    // Needs the final column of the first definition, which follows from the line that
    // ppv3_linebreak gave the WINDOW keyword.
    LayOutWindowDefinitions(root->_ndWindowClause, StartToken());
    // MODEL lays out its sub-clauses from its own line, which ppv3_linebreak started.
    if (TLz_Node* model = root->_ndModelClause)
        model->ppv3(this, false, 0, 0, nullptr, elUnknown);
    LayoutClosingClauses(root, outer, false);
}

// DB2's OPTIMIZE FOR and isolation clauses, in the order they are written (either may be absent).
std::array<TLz_DummyNode*, 2> TSelectSqlStatement::TrailingDb2Clauses(TLz_SelectStmt* root)
{
    std::array<TLz_DummyNode*, 2> c = {root->_ndOptimizeFor, root->_ndIsolationClause};
    // The clauses are exchanged only when both were written and the isolation clause stands first.
    // Either entry may be null, so callers check each one.
    if (c[0] && c[1] && c[0]->token1 && c[1]->token1 && c[1]->token1->posinlist < c[0]->token1->posinlist)
        std::swap(c[0], c[1]);
    return c;
}

// DB2's FETCH FIRST, OPTIMIZE FOR and isolation clauses each start a line, under the query.
void TSelectSqlStatement::StartDb2ClauseLines(TLz_SelectStmt* root, int column)
{
    for (TLz_DummyNode* clause : {root->_ndFetchFirst, root->_ndOptimizeFor, root->_ndIsolationClause})
        if (clause)
            StartLineAt(clause->token1, column);
}

// T-SQL's COMPUTE, FOR and OPTION clauses each start a line of their own, under the query.
void TSelectSqlStatement::LayoutTrailingClauses(TLz_SelectStmt* root, int column)
{
    for (TLz_Node* clause : {root->computeclause, root->mssqlforclause, root->_selectOption})
        if (clause)
            clause->ppv3(this, true, column, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// Texts

const std::u16string* TSelectSqlStatement::SetClauseText(std::u16string TClauseTexts::*text) const
{
    // An empty text counts as not set, so a clause cannot be suppressed by setting it to nothing.
    // The pointer goes into FClauseTexts and is good only until that is reset.
    if (!FClauseTexts || ((*FClauseTexts).*text).empty())
        return nullptr;
    return &((*FClauseTexts).*text);
}

std::u16string TSelectSqlStatement::ClauseTextOr(std::u16string TClauseTexts::*text, TLz_Node* node, bool pretty) const
{
    // A text set by a caller takes precedence over the node and is returned as it is, in the plain
    // and in the pretty form alike.
    if (const std::u16string* set = SetClauseText(text))
        return *set;
    return LzNodeText(node, pretty);
}

TSelectSqlStatement::TClauseTexts& TSelectSqlStatement::ClauseTexts()
{
    // Created at the first request, so a null pointer tells SetClauseText at once that no text was
    // set.
    if (!FClauseTexts)
        FClauseTexts = std::make_unique<TClauseTexts>();
    return *FClauseTexts;
}

std::u16string TSelectSqlStatement::SelectClauseText()
{
    if (const std::u16string* set = SetClauseText(&TClauseTexts::FSelectClauseText))
        return *set;
    std::u16string s;
    for (int i = 0; i < Fields().Count(); ++i) {
        TLzField* f = Fields().Items(i);
        if (i > 0)
            s = JoinStyled(s, u",", Opt().Select_Columnlist_Style());
        // A subquery in the field has a flag of its own, so it must be told before the field's
        // text is asked for.
        if (InPrettyPrint && f->SubQuery())
            f->SubQuery()->InPrettyPrint = true;
        f->InPrettyPrint = InPrettyPrint;
        // The later lines of a field are indented by what already stands on the current line.
        // After "abc," a subquery's second line gets 4 blanks and stays under its first.
        s += IndentLines(f->AsText(), LastLineLength(s));
    }
    return s;
}

std::u16string TSelectSqlStatement::FromClauseText()
{
    if (const std::u16string* set = SetClauseText(&TClauseTexts::FFromClauseText))
        return *set;
    std::u16string s;
    for (int i = 0; i < FJoinTables->Count(); ++i) {
        TLzJoin* j = FJoinTables->Items(i);
        if (i > 0)
            s += j->TokenBefore ? j->TokenBefore->SourceCode : u",";
        s += j->AsText();
    }
    return s;
}

std::u16string TSelectSqlStatement::FromClauseAsPrettyText()
{
    std::u16string s;
    // Unlike FromClauseText, this does not look at a text set through ClauseTexts; the text comes
    // from the joins alone.
    const TAlignStyle style = Opt().Select_fromclause_Style();
    for (int i = 0; i < FJoinTables->Count(); ++i) {
        TLzJoin* j = FJoinTables->Items(i);
        if (i > 0) {
            const std::u16string sep = j->TokenBefore ? j->TokenBefore->AsPrettyText() : u",";
            if (style == asStacked && Opt().LinefeedsComma_option() == lfAfterComma)
                s += EnsureTrailingLineBreak(sep);
            else
                s = JoinStyled(s, sep, style);
        }
        s += j->AsPrettyText();
    }
    return s;
}

std::u16string TSelectSqlStatement::IntoClauseAsText()
{
    return ClauseTextOr(&TClauseTexts::FIntoClauseAsText, IntoClause, false);
}

std::u16string TSelectSqlStatement::IntoClauseAsPrettyText()
{
    return ClauseTextOr(&TClauseTexts::FIntoClauseAsText, IntoClause, true);
}

std::u16string TSelectSqlStatement::SelectClausePPText()
{
    const int count = Fields().Count();
    if (Opt().AlignAliasInSelectList()) {
        int widest = 0;
        // Only fields with an alias count for the width. A long expression without one would
        // otherwise push all the aliases to the right.
        for (int i = 0; i < count; ++i)
            if (TLzField* f = Fields().Items(i); f->aliasclause)
                widest = std::max(widest, f->FieldNameLen());
        for (int i = 0; i < count; ++i)
            Fields().Items(i)->FieldNameWidth = widest;
        // A comma that leads the later lines moves their names right: the first one follows.
        if (count > 1 && Opt().Select_Columnlist_Style() == asStacked) {
            // A comma at the start of the later lines takes 1 column, or 2 with its blank. The
            // first line has none and is made wider by as much: with a width of 8 it gets 9 or 10,
            // and the aliases meet in one column.
            if (Opt().LinefeedsComma_option() == lfBeforeComma)
                Fields().Items(0)->FieldNameWidth = widest + 1;
            else if (Opt().LinefeedsComma_option() == lfbeforeCommaWithSpace)
                Fields().Items(0)->FieldNameWidth = widest + 2;
        }
    }
    std::u16string s;
    for (int i = 0; i < count; ++i) {
        TLzField* f = Fields().Items(i);
        if (i > 0)
            s = JoinStyled(s, f->TokenBefore ? f->TokenBefore->AsPrettyText() : std::u16string(),
                           Opt().Select_Columnlist_Style());
        s += IndentLines(f->AsPrettyText(), LastLineLength(s));
    }
    return s;
}

std::u16string TSelectSqlStatement::ConnectByClauseText()
{
    return ClauseTextOr(&TClauseTexts::FConnectByClauseText, ConnectByClause, false);
}

std::u16string TSelectSqlStatement::StartwithClauseText()
{
    return ClauseTextOr(&TClauseTexts::FStartwithClauseText, StartwithClause, false);
}

std::u16string TSelectSqlStatement::GroupbyClauseText()
{
    return ClauseTextOr(&TClauseTexts::FGroupbyClauseText, GroupbyClause, false);
}

std::u16string TSelectSqlStatement::HavingClauseText()
{
    if (const std::u16string* set = SetClauseText(&TClauseTexts::FHavingClauseText))
        return *set;
    if (!HavingClause)
        return {};
    // The flag that SelectClauseText passes on to its fields also chooses between the pretty and
    // the plain form here.
    return InPrettyPrint ? HavingClause->AsPrettyText() : HavingClause->AsText();
}

std::u16string TSelectSqlStatement::SortClauseText()
{
    if (const std::u16string* set = SetClauseText(&TClauseTexts::FSortClauseText))
        return *set;
    // Without a sort clause the result is empty, which the callers read as no ORDER BY. A set text
    // is returned even when there is no clause.
    std::u16string s;
    if (!SortClause)
        return s;
    for (int i = 0; i < SortClause->Count(); ++i) {
        TLzOrderBy* o = SortClause->Items(i);
        if (i > 0)
            s = JoinStyled(s, o->TokenBefore ? o->TokenBefore->AsPrettyText() : u",", Opt().Select_Orderby_Style());
        s += o->AsText();
    }
    return s;
}

std::u16string TSelectSqlStatement::SortClauseAsPrettyText()
{
    std::u16string s;
    if (!SortClause)
        return s;
    for (int i = 0; i < SortClause->Count(); ++i) {
        TLzOrderBy* o = SortClause->Items(i);
        if (i > 0)
            s = JoinStyled(s, o->TokenBefore ? o->TokenBefore->AsPrettyText() : u",", Opt().Select_Orderby_Style());
        s += o->AsPrettyText();
    }
    return s;
}

std::u16string TSelectSqlStatement::ForUpdateClauseText()
{
    // There is no plain variant of this text: the pretty form is used in the description as well
    // as in the XML.
    return ClauseTextOr(&TClauseTexts::FForUpdateClauseText, ForUpdateClause, true);
}

std::u16string TSelectSqlStatement::SelectDistinctText()
{
    return SelectDistinct ? SelectDistinct->AsPrettyText() : std::u16string();
}

std::u16string TSelectSqlStatement::limitclauseText()
{
    return ClauseTextOr(&TClauseTexts::Flimitclausetext, limitClause, true);
}

std::u16string TSelectSqlStatement::SubqueryRestrictionClauseText()
{
    std::u16string s;
    if (SubqueryRestrictionClause)
        for (int i = 0; i < SubqueryRestrictionClause->RawTokenCount(); ++i)
            s += (i ? u" " : u"") + Tok(SubqueryRestrictionClause->RawToken(i), true);
    return s;
}

void TSelectSqlStatement::ReadDialectClauses(TLz_SelectStmt* root)
{
    // These are references into the parse tree, not copies. Each way of building a model calls
    // this, so set operations and VALUES queries have the clauses too.
    FetchFirstClause = root->_ndFetchFirst;
    OptimizeForClause = root->_ndOptimizeFor;
    IsolationClause = root->_ndIsolationClause;
    MySQLSelectHints = root->_ndMysqlSelectHints;
}

namespace {

// The words of a DB2 clause holder (token1 .. token8, the absent ones skipped) as written, by blanks:
// a laid-out word would carry the line break that ends the statement.
std::u16string HolderWords(TLz_DummyNode* h)
{
    std::u16string s;
    if (!h)
        return s;
    for (TSourceToken* t : {h->token1, h->token2, h->token3, h->token4, h->token5, h->token6, h->token7, h->token8})
        if (t)
            s += (s.empty() ? u"" : u" ") + Tok(t);
    return s;
}

}  // namespace

// Like the two methods below, gives an empty text when its clause is absent, because HolderWords
// accepts null.
std::u16string TSelectSqlStatement::FetchFirstClauseText() { return HolderWords(FetchFirstClause); }
std::u16string TSelectSqlStatement::OptimizeForClauseText() { return HolderWords(OptimizeForClause); }
std::u16string TSelectSqlStatement::IsolationClauseText() { return HolderWords(IsolationClause); }

std::u16string TSelectSqlStatement::TrailingClausesText()
{
    // The clauses come in a fixed order, each on its own line, whatever their order in the source.
    // FETCH FIRST is not among them, because it goes before the outer closing parentheses in a set
    // operation.
    std::u16string s;
    if (Present(ForUpdateClauseText()))
        s = EnsureTrailingLineBreak(s) + ForUpdateClauseText();
    if (Present(OptimizeForClauseText()))
        s = EnsureTrailingLineBreak(s) + OptimizeForClauseText();
    if (Present(IsolationClauseText()))
        s = EnsureTrailingLineBreak(s) + IsolationClauseText();
    if (Present(SubqueryRestrictionClauseText()))
        s = EnsureTrailingLineBreak(s) + SubqueryRestrictionClauseText();
    return s;
}

void TSelectSqlStatement::BuildSqlDesc()
{
    // The description needs a model, so an unparsed statement is parsed first. If that fails the
    // description is emptied, so a text from an earlier model does not stay.
    if (!IsParsed)
        ParseStatement(nullptr, false);
    if (!IsParsed) {
        FSqlDesc.clear();
        return;
    }
    TLz_SelectStmt* root = SelectRoot();
    const int n = WithParenthesis, m = WithParenthesisBeforeOrderby, k = n + m;
    // All k parentheses open together, but they close in two places: m before ORDER BY and n at
    // the end.
    const std::u16string opens(static_cast<std::size_t>(k), u'(');
    auto closes = [](int c) { return std::u16string(static_cast<std::size_t>(c), u')'); };
    auto orderPart = [&] {
        std::u16string s = u"Order ";
        // More than two raw tokens mean the ORDER SIBLINGS BY form.
        if (root && root->_sortclauseNode && root->_sortclauseNode->RawTokenCount() > 2)
            s += u"siblings ";
        return s + u"by " + SortClauseText();
    };
    std::u16string t;
    if (SelectSetType != sltNone) {
        std::u16string word;
        // The word comes from the kind of operation and not from the source, so its spelling is
        // uniform. A kind that is not listed leaves it empty.
        switch (SelectSetType) {
        case sltUnion: word = u"union"; break;
        case sltUnionAll: word = u"union all"; break;
        case sltMinus: word = u"minus"; break;
        case sltIntersect: word = u"intersect"; break;
        case sltIntersectAll: word = u"intersect all"; break;
        case sltExcept: word = u"except"; break;
        case sltExceptAll: word = u"except all"; break;
        default: break;
        }
        t = EnsureTrailingLineBreak(LeftStmt ? LeftStmt->AsText() : std::u16string()) + EnsureTrailingLineBreak(word) +
            (RightStmt ? RightStmt->AsText() : std::u16string());
        // The inner parentheses close around both operands, so the ORDER BY that follows applies
        // to the whole set operation.
        t = opens + t + closes(m);
        if (Present(SortClauseText()))
            t += u"\r\n" + orderPart();
        if (Present(FetchFirstClauseText()))
            t = EnsureTrailingLineBreak(t) + FetchFirstClauseText();
        t += closes(n);
        const std::u16string trailing = TrailingClausesText();
        if (!trailing.empty())
            t = EnsureTrailingLineBreak(t) + trailing;
        // WITH is put in front at the end, outside the parentheses, even if it was written inside
        // them.
        if (cte)
            t = EnsureTrailingLineBreak(cte->AsText()) + t;
    } else if (ValueClause) {
        // A VALUES query is written as its rows, in its parentheses; its WITH clause is not part of it.
        t = opens + ValueClause->AsText() + closes(m);
        if (Present(SortClauseText()))
            t = EnsureTrailingLineBreak(t) + orderPart();
        const std::u16string trailing = TrailingClausesText();
        if (!trailing.empty())
            t = EnsureTrailingLineBreak(t) + trailing;
        t += closes(n);
    } else {
        t = cte ? EnsureTrailingLineBreak(cte->AsText()) : std::u16string();
        t += opens + u"Select ";
        if (!OracleHint.empty() && DialectOf(DBVendor()).ReadsOptimizerHints()) {
            t += OracleHint + u" ";
            // A "--+" hint runs to the end of its line. Without the break the select list would
            // become part of the comment.
            if (StartsWithText(u"--+", OracleHint))
                t += u"\r\n";
        }
        if (!SelectDistinctText().empty())
            t += SelectDistinctText() + u" ";
        // T-SQL's TOP sits between DISTINCT and the select list; dropping it would change the query.
        if (TLz_SelectStmt* root = SelectRoot(); root && root->topclause)
            t += root->topclause->AsText() + u" ";
        t += SelectClauseText();
        auto into = [&] {
            // Used at two places, before FROM or after the closing clauses; isIntoAfterFrom makes
            // sure that just one of them writes it.
            if (!Present(IntoClauseAsText()))
                return;
            t += u"\r\n";
            t += isbulkinto ? u"bulk collect into " : u"into ";
            t += IntoClauseAsText();
        };
        if (!isIntoAfterFrom)
            into();
        if (!FromClauseText().empty())
            t = EnsureTrailingLineBreak(t) + u"From " + FromClauseText();
        // The parsed clause comes first; the text member WhereClauseText is used only when there
        // is none.
        std::u16string where = WhereClause ? WhereClause->AsText() : WhereClauseText;
        // For WHERE CURRENT OF the expression holds only the cursor, so the two words are put back
        // in front of it.
        if (_stCurrent)
            where = Tok(_stCurrent) + u" " + Tok(_stOf) + u" " + where;
        if (!LzTrim(where).empty())
            t = EnsureTrailingLineBreak(t) + u"Where " + where;
        // START WITH is written before CONNECT BY, whichever of them came first in the source.
        if (Present(StartwithClauseText()))
            t = EnsureTrailingLineBreak(t) + u"start with " + StartwithClauseText();
        if (Present(ConnectByClauseText())) {
            auto* h = root ? dynamic_cast<TLz_hierarchial_query_clause*>(root->hierarchial_query_clause) : nullptr;
            t = EnsureTrailingLineBreak(t) + u"connect by " + (h && h->_stNoCycle ? u"nocycle " : u"") +
                ConnectByClauseText();
        }
        const bool G = Present(GroupbyClauseText()), H = Present(HavingClauseText());
        auto group = [&] {
            if (GroupbyClause)
                t = EnsureTrailingLineBreak(t) + GroupbyClause->AsText();
        };
        auto having = [&] { t = EnsureTrailingLineBreak(t) + u"Having " + HavingClauseText(); };
        // With both clauses present the source order is kept. With one of them there is no order
        // to mind.
        if (G && H) {
            if (isGroupBeforeHaving) {
                group();
                having();
            } else {
                having();
                group();
            }
        } else if (G) {
            group();
        } else if (H) {
            having();
        }
        if (const std::u16string window = WindowClauseText(root ? root->_ndWindowClause : nullptr); !window.empty())
            t = EnsureTrailingLineBreak(t) + window;
        if (TLz_Node* model = root ? root->_ndModelClause : nullptr)
            t = EnsureTrailingLineBreak(t) + model->AsText();
        // With ORDER BY the m inner parentheses close in front of it; without it they close at the
        // end, next to the n outer ones. For m = 1 and n = 0 the result is "(Select a", "From t)",
        // "Order by a" on three lines.
        if (Present(SortClauseText())) {
            t += closes(m);
            t = EnsureTrailingLineBreak(t) + orderPart();
        }
        if (Present(limitclauseText()))
            t = EnsureTrailingLineBreak(t) + u"limit " + limitclauseText();
        if (Present(FetchFirstClauseText()))
            t = EnsureTrailingLineBreak(t) + FetchFirstClauseText();
        if (isIntoAfterFrom)
            into();
        const std::u16string trailing = TrailingClausesText();
        if (!trailing.empty())
            t = EnsureTrailingLineBreak(t) + trailing;
        if (!Present(SortClauseText()))
            t += closes(m);
        t += closes(n);
    }
    if (_semicolon)
        t += _semicolon->SourceCode;
    FSqlDesc = t;
}

std::u16string TSelectSqlStatement::GetAsText()
{
    // A stored text is returned unchanged. Otherwise the description is built anew at each call,
    // so it follows changes to the model.
    if (!StoredText().empty())
        return StoredText();
    BuildSqlDesc();
    return FSqlDesc;
}

std::u16string TSelectSqlStatement::GetAsXmlText()
{
    // Unlike BuildSqlDesc, this does not parse on demand: an unparsed statement gives an empty
    // text.
    if (!IsParsed)
        return {};
    TLz_SelectStmt* root = SelectRoot();
    const int n = WithParenthesis, m = WithParenthesisBeforeOrderby;
    // The level is a number of parentheses: m for the inner element and n for the outer one, where
    // 0 means none.
    auto open = [](int level) { return u"<fullselectstmt nestlevel=\"" + Utf8ToU16(std::to_string(level)) + u"\">"; };
    auto onNewLine = [](std::u16string& text, const std::u16string& piece) {
        if (!piece.empty())
            text = EnsureTrailingLineBreak(text) + piece;
    };
    auto element = [](const char16_t* name, const std::u16string& body) {
        return u"<" + std::u16string(name) + u">" + body + u"</" + std::u16string(name) + u">";
    };
    const std::u16string with = cte ? cte->AsXmlText() : std::u16string();
    if (SelectSetType != sltNone) {
        std::u16string op;
        // The operator's name is taken from the source word, in lower case, unlike the
        // description, which derives it from the kind of operation.
        if (root && root->_settoken)
            op = LzLowerCase(root->_settoken->SourceCode) + (root->_all ? u" all" : u"");
        std::u16string x = EnsureTrailingLineBreak(LeftStmt ? LeftStmt->AsXmlText() : std::u16string()) +
                           EnsureTrailingLineBreak(element(u"setopclause", op)) +
                           (RightStmt ? RightStmt->AsXmlText() : std::u16string());
        // The inner element is written only if there are inner parentheses. ORDER BY and FETCH
        // FIRST come after it, as they stand outside them.
        if (m > 0)
            x = EnsureTrailingLineBreak(open(m)) + u"\r\n" + x + u"</fullselectstmt>";
        if (SortClause)
            onNewLine(x, SortClause->AsXmlText());
        if (Present(FetchFirstClauseText()))
            onNewLine(x, element(u"fetchfirstclause", FetchFirstClauseText()));
        x = EnsureTrailingLineBreak(open(n)) + x + u"</fullselectstmt>";
        if (!with.empty())
            x = EnsureTrailingLineBreak(with) + x;
        if (ForUpdateClause)
            onNewLine(x, element(u"forupdateclause", ForUpdateClauseText()));
        return u"<selectstmt>" + EnsureTrailingLineBreak(x) + u"</selectstmt>";
    }
    // A VALUES query is described by its rows alone, within the outer element.
    if (ValueClause)
        return EnsureTrailingLineBreak(open(n)) + ValueClause->AsXmlText() + u"</fullselectstmt>";
    std::u16string b;
    if (!SelectDistinctText().empty())
        b = element(u"distinctclause", SelectDistinctText());
    if (!b.empty())
        b += u"\r\n";
    b += element(u"selectclause", Fields().AsXmlText());
    if (IntoClause)
        b += u"\r\n" + element(u"intoclause", (isbulkinto ? u"bulk collect into " : u"into ") + IntoClauseAsText());
    if (FJoinTables->Count() > 0)
        onNewLine(b, element(u"fromclause", FJoinTables->AsXmlText()));
    if (WhereClause)
        onNewLine(b, element(u"whereclause", WhereClause->AsXmlText()));
    if (!StartwithClauseText().empty())
        onNewLine(b, element(u"startwithclause", StartwithClauseText()));
    if (ConnectByClause)
        onNewLine(b, element(u"connectbyclause", ConnectByClause->AsXmlText()));
    if (GroupbyClause)
        onNewLine(b, element(u"groupbyclause", GroupbyClause->AsXmlText()));
    if (HavingClause)
        onNewLine(b, element(u"havingclause", HavingClause->AsXmlText()));
    b = element(u"subselectstmt", b);
    if (m > 0)
        b = EnsureTrailingLineBreak(open(m)) + b + u"</fullselectstmt>";
    if (SortClause)
        onNewLine(b, SortClause->AsXmlText());
    if (!limitclauseText().empty())
        onNewLine(b, u" " + limitclauseText());
    if (Present(FetchFirstClauseText()))
        onNewLine(b, element(u"fetchfirstclause", FetchFirstClauseText()));
    // The outer element is written even for n = 0, so the nesting is the same with and without
    // parentheses.
    b = EnsureTrailingLineBreak(open(n)) + b + u"</fullselectstmt>";
    // These clauses follow the query outside its parentheses, so they are collected apart from the
    // body and added after its closing tag.
    std::u16string tail;
    if (ForUpdateClause)
        onNewLine(tail, element(u"forupdateclause", ForUpdateClauseText()));
    if (Present(OptimizeForClauseText()))
        onNewLine(tail, element(u"optimizeforclause", OptimizeForClauseText()));
    if (Present(IsolationClauseText()))
        onNewLine(tail, element(u"isolationclause", IsolationClauseText()));
    if (SubqueryRestrictionClause)
        onNewLine(tail, element(u"subqueryrestriction", SubqueryRestrictionClauseText()));
    // A query with neither WITH nor a tail is returned without the selectstmt element. A set
    // operation gets that element in any case.
    if (with.empty() && tail.empty())
        return b;
    if (!tail.empty())
        b = EnsureTrailingLineBreak(b) + tail;
    if (!with.empty())
        b = EnsureTrailingLineBreak(with) + b;
    return u"<selectstmt>" + EnsureTrailingLineBreak(b) + u"</selectstmt>";
}

std::pair<TCustomSqlStatement*, TCustomSqlStatement*> TSelectSqlStatement::SetOperands()
{
    // Both are null for a single query block, so a caller can tell it from a set operation by the
    // first one.
    if (SelectSetType == sltNone)
        return {nullptr, nullptr};
    return {LeftStmt, RightStmt};
}

// Builds the WITH clause of S from the tree's entries and parses the query of each. It is called
// by both builders here, before they read anything that may refer to an entry.
void ParseCommonTableExpressions(TCustomSqlStatement* S, TLz_List* pctelist, TSourceToken* pWithToken,
                                 TSourceToken* pCommaBeforeWith, TLz_Node* declarations)
{
    // The dialect chooses the class of the list. It is attached to S at once, so it exists even if
    // the clause holds declarations and no entries.
    S->cte = DialectOf(S->DBVendor()).NewWithList(S);
    S->cte->stWith = pWithToken;
    S->cte->stCommaBeforeWith = pCommaBeforeWith;
    // Declared PL/SQL subprograms are a unit of their own grammar, whose model is built here and
    // whose faults are the query's.
    if (auto* unit = dynamic_cast<TCustomSqlStatement*>(declarations)) {
        S->cte->declarations = unit;
        unit->ParseStatement(S, true);
    }
    if (!pctelist)
        return;
    // A word between WITH and the first entry is RECURSIVE (the grammar reads nothing else there).
    if (TSourceToken* next = pWithToken ? pWithToken->NextSolidToken(1, false) : nullptr)
        if (pctelist->Count() > 0 && pctelist->NodeAt(0) && next != pctelist->NodeAt(0)->StartToken() &&
            LzCompareTextInvariant(next->SourceCode, u"recursive") == 0)
            S->cte->stRecursive = next;
    for (int i = 0; i < pctelist->Count(); ++i) {
        auto* entry = dynamic_cast<TLz_Common_table_expression*>(pctelist->NodeAt(i));
        if (!entry)
            continue;
        auto* e = new TCommonTableExpression(S);
        e->ndTablename = entry->_ndTablename;
        if (e->ndTablename) {
            if (TSourceToken* name = e->ndTablename->LastToken()) {
                // The last token of the name is marked as a declared entry before the name's type
                // is set and the event fires, so both see the mark.
                name->DBObjType = ttobjTableCTE;
                name->Location = elctenamedeclare;
                e->ndTablename->SetAttrTypeDirectly();
                S->DoOnTableTokenEvent(e->ndTablename, name, false);
            }
        }
        e->stlparen = entry->_stlparen;
        e->lstNamelist = entry->_lstNamelist;
        e->strparen = entry->_strparen;
        e->stAs = entry->_stAs;
        e->TokenBefore = entry->TokenBefore;
        if (e->lstNamelist) {
            // The entry's name goes along with each column event, so a handler knows which entry
            // the column belongs to. Columns are marked as declarations, like the name itself.
            TSourceToken* name = e->ndTablename ? e->ndTablename->LastToken() : nullptr;
            for (int k = 0; k < e->lstNamelist->Count(); ++k)
                if (TSourceToken* col = e->lstNamelist->TokenAt(k)) {
                    col->DBObjType = ttObjField;
                    col->Location = elctenamedeclare;
                    S->DoOnFieldTokenEvent(e->ndTablename, col, name, true);
                }
        }
        auto* q = new TSelectSqlStatement(S->DBVendor());
        S->AddYaccObj(q);
        q->SetRoot(entry->_ndSelect_with_parens);
        // Set before parsing, so the query already counts as part of a WITH clause while its model
        // is built.
        q->isCTEQuery = true;
        e->ndSelect_with_parens = q;
        // The entry joins the list before its query is parsed, so it and the entries before it are
        // in the list while names in the query are read, as a recursive entry needs.
        S->cte->ctes().push_back(e);
        q->DoParseStatement(S);
    }
}
