/*
 * Turns the words and child nodes handed over by the grammar into DB2 table references, sort items
 * and INCLUDE columns. Some builders make a run: each part is added in source order, and the parts
 * needed later are also stored in named fields. Others call MakeTableRef and set further fields on
 * the shared table reference, so a DB2 form travels on as an ordinary table. The overrides then
 * work on finished nodes: layout places a run's words before anything measured from them or
 * aligned, and parsing reads a period's points as expressions.
 */
#include "dialects/db2/Db2TableRefs.h"

#include "core/SourceToken.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "tree/ClauseNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/NodeCast.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/TableSample.h"

using namespace db2;

TLz_Node* Db2DataChangeTableRef(TLzCustomParser* p, TSourceToken* which, TSourceToken* table, TSourceToken* lparen,
                                TLz_Node* statement, TSourceToken* rparen)
{
    // A null statement, or a node that is none of the three data changes, leaves the kind at
    // dctrUnknown and is refused below.
    TDCTRDmlType kind = dctrUnknown;
    if (statement && statement->Nodetype() == T_InsertStmt)
        kind = dctrInsert;
    else if (statement && statement->Nodetype() == T_UpdateStmt)
        kind = dctrUpdate;
    else if (statement && statement->Nodetype() == T_DeleteStmt)
        kind = dctrDelete;
    // An insert has no old rows, a delete no new ones.
    const int word = which ? which->TokenCode : 0;
    // For example, OLD with an INSERT, or FINAL with a DELETE, returns here before any node is
    // made, while an UPDATE passes with each of the three words. A null `which` gives word 0,
    // which refuses a DELETE but lets an INSERT through.
    if (kind == dctrUnknown || (kind == dctrInsert && word == RW_OLD) || (kind == dctrDelete && word != RW_OLD))
        return nullptr;
    auto* r = p->yaccmakenode<TLz_DataChangeTableRef>();
    r->DCTRDmlType = kind;
    r->_stfno = which;
    r->_stTable = table;
    r->_stLparen = lparen;
    r->_ndStmt = statement;
    r->_stRparen = rparen;
    r->AddPart(which);
    r->AddPart(table);
    r->AddPart(lparen);
    // The false turns off layout for this part: ppv3_subnodes lays out the statement object in
    // `_stmt` instead, and the change should be laid out once only.
    r->AddPart(statement, false);
    r->AddPart(rparen);
    return r;
}

void TLz_DataChangeTableRef::ppv3_subnodes()
{
    // The run's own words go first because the statement is then placed relative to `_stfno`. The
    // builder leaves `_stmt` null, so until it is set only the words are laid out.
    TLzPartsNode::ppv3_subnodes();
    // Its later lines stand under its first word, measured from FINAL, NEW or OLD.
    if (_stmt)
        _stmt->ppv3(this, false, 0, 0, _stfno, elUnknown);
}

TLz_Node* Db2TableSample(TLzCustomParser* p, TSourceToken* tablesample, TSourceToken* method, TSourceToken* lparen1,
                         TLz_Node* percent, TSourceToken* rparen1, TLz_DummyNode* repeatable)
{
    auto* s = p->yaccmakenode<TLz_TableSample>();
    s->_stTableSample = tablesample;
    // Every method other than BERNOULLI, a null one included, lands in `_stSystem`, so exactly one
    // of the two fields is written.
    if (method && method->TokenCode == RW_BERNOULLI)
        s->_stBernoulli = method;
    else
        s->_stSystem = method;
    s->_stLparen1 = lparen1;
    s->_ndExpr1 = percent;
    s->_stRparen1 = rparen1;
    // The holder carries REPEATABLE in token1, the parentheses in token2 and token3, and the
    // expression in node1.
    if (repeatable) {
        s->_stRepeatable = repeatable->token1;
        s->_stLparen2 = repeatable->token2;
        s->_ndExpr2 = repeatable->node1;
        s->_stRparen2 = repeatable->token3;
    }
    return s;
}

TLz_Node* Db2TableRef(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias, TLz_Node* sample)
{
    // The cast is unchecked and relies on MakeTableRef returning a TLz_TableRef; the other
    // builders here that call it do the same.
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, alias));
    t->SetndTableSample(sample);
    return t;
}

TLz_Node* Db2TableFunctionRef(TLzCustomParser* p, TSourceToken* table, TSourceToken* lparen, TLz_Node* expr,
                              TSourceToken* rparen, TLz_Node* alias)
{
    // The expression takes the place of the table name, and IsTable with the TABLE word tells this
    // form from a plain name.
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, expr, alias));
    t->IsTable = true;
    t->SetstTable(table);
    t->_stLparen = lparen;
    t->_stRparen = rparen;
    return t;
}

TLz_Node* Db2XmlTable(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* xquery,
                      TLz_Node* clauses, TSourceToken* rparen)
{
    // The clauses follow the query without a comma, so the two are one argument.
    TLz_Node* argument = xquery;
    // Without clauses the query itself is the argument and no extra run is made.
    if (clauses) {
        auto* run = p->yaccmakenode<TLzPartsNode>();
        run->AddPart(xquery);
        run->AddPart(clauses);
        argument = run;
    }
    TLz_List* args = p->yaccmakeList1(argument, true);
    TLz_Node* call = MakeCall(p, p->yaccmakeAttrFromSourceToken(name), lparen, nullptr, args, rparen);
    return p->yaccmakeA_Expr(Expr_FuncCall, nullptr, call, nullptr);
}

namespace {
// A later column starts under the first one's name: after the COLUMNS word and its blank.
constexpr int kXmlColumnIndent = 8;
}  // namespace

TLzDb2XmlColumn* Db2XmlColumn(TLzCustomParser* p, TSourceToken* name, TSourceToken* afterName,
                              std::initializer_list<TLzPartArg> rest)
{
    auto* column = p->yaccmakenode<TLzDb2XmlColumn>();
    column->AddPart(name);
    // An entry is a token or a node; the token wins when set, and the layout flag matters only for
    // a node.
    for (const TLzPartArg& part : rest) {
        if (part.token)
            column->AddPart(part.token);
        else
            column->AddPart(part.node, part.layout);
    }
    column->_stName = name;
    // Only remembered here for alignment, not added as a part, so the same token must already be
    // covered by `rest`.
    column->_stAfterName = afterName;
    return column;
}

void TLzDb2XmlColumns::AddColumn(TSourceToken* comma, TLzDb2XmlColumn* column)
{
    // Returning before the comma is added keeps a separator without a column out of the run, and
    // leaves the count unchanged.
    if (!column)
        return;
    if (FColumnCount > 0) {
        AddPart(comma);
        column->StartLineAt(column->_stName, kXmlColumnIndent);
    }
    AddPart(column);
    ++FColumnCount;
    if (column->_stAfterName)
        FAfterNames.push_back(column->_stAfterName);
}

void TLzDb2XmlColumns::SetColumnsWord(TSourceToken* columns)
{
    // Parts keep the order of the calls, so a call after AddColumn would put the word behind the
    // columns.
    AddPart(columns);
    StartLineAt(columns, 0);
}

void TLzDb2XmlColumns::ppv3_subnodes()
{
    // The base layout must come first, as alignment works on lines already broken. With `id INT,
    // name VARCHAR(10)` the tokens INT and VARCHAR are lined up; a single token has nothing to
    // line up with.
    TLzPartsNode::ppv3_subnodes();
    // Every column stands on a line of its own by now; what follows the names lines up.
    if (FAfterNames.size() > 1)
        for (TSourceToken* t : FAfterNames)
            p3_aligntokens()->Add(t);
}

TLz_Node* Db2OnlyOuterRef(TLzCustomParser* p, TSourceToken* onlyOuter, TSourceToken* lparen, TLz_Attr* name,
                          TSourceToken* rparen, TLz_Node* alias)
{
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, alias));
    t->SetstOnlyOuter(onlyOuter);
    t->_stLparen = lparen;
    t->_stRparen = rparen;
    return t;
}

void TLz_Db2PeriodSpec::ParseInto(TCustomSqlStatement* psql)
{
    // A missing second point is null, fails the cast and is skipped, as is a point that is not an
    // expression.
    for (TLz_Node* point : {_ndPoint1, _ndPoint2})
        if (auto* e = dynamic_cast<TLzCustomExpression*>(point))
            e->doParse(psql, elUnknown, true, nullptr);
}

TLz_Node* Db2PeriodSpec(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_Node* point1,
                        TSourceToken* between, TLz_Node* point2)
{
    auto* n = p->yaccmakenode<TLz_Db2PeriodSpec>();
    for (TSourceToken* w : words)
        n->AddPart(w);
    n->AddPart(point1);
    n->_ndPoint1 = point1;
    // `point2` counts only together with `between`. AS OF t ends after t and leaves `_ndPoint2`
    // null, while FROM a TO b adds TO and b and records both points.
    if (between) {
        n->AddPart(between);
        n->AddPart(point2);
        n->_ndPoint2 = point2;
    }
    return n;
}

TLz_Node* Db2PeriodTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* period, TLz_Node* alias)
{
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, alias));
    // Read, written and laid out where a point-in-time clause stands: after the name.
    t->SetndFlashbackClause(period);
    return t;
}

TLz_Node* Db2SortOrderOf(TLzCustomParser* p, TSourceToken* order, TSourceToken* of, TLz_Attr* table)
{
    auto* item = p->yaccmakenode<TLz_SortGroupBy>();
    // The type tells the sort item's forms apart: 2 goes with the ORDER OF fields, 3 with the
    // INPUT SEQUENCE fields set in the next builder.
    item->_type = 2;
    item->_stOrder = order;
    item->_stof = of;
    item->_ndTablename = table;
    return item;
}

TLz_Node* Db2SortInputSequence(TLzCustomParser* p, TSourceToken* input, TSourceToken* sequence)
{
    auto* item = p->yaccmakenode<TLz_SortGroupBy>();
    item->_type = 3;
    item->_stInput = input;
    item->_stSequence = sequence;
    return item;
}

TLz_Node* Db2IncludeColumns(TLzCustomParser* p, TSourceToken* include, TSourceToken* lparen, TLz_List* columns,
                            TSourceToken* rparen)
{
    auto* c = p->yaccmakenode<TLz_IncludeColumns>();
    c->_stInclude = include;
    c->_stLparen = lparen;
    c->_lstColumns = columns;
    c->_stRparen = rparen;
    // The same words are kept twice: Text reads the named fields, layout follows the parts, so a
    // change to one needs the other.
    c->AddPart(include);
    c->AddPart(lparen);
    for (int i = 0; columns && i < columns->Count(); ++i)
        if (auto* column = dynamic_cast<TLz_DummyNode*>(columns->NodeAt(i))) {
            c->AddPart(column->TokenBefore);
            c->AddPart(column->token1);
            c->AddPart(column->node1);
        }
    c->AddPart(rparen);
    return c;
}

std::u16string TLz_IncludeColumns::Text(bool pretty)
{
    // `pretty` only picks which text each part gives; the spacing is the same in both forms, with
    // one blank between a column's name and its type.
    std::u16string s = LzTokText(_stInclude, pretty) + LzTokText(_stLparen, pretty);
    for (int i = 0; _lstColumns && i < _lstColumns->Count(); ++i) {
        if (i > 0) s += LzTokText(_lstColumns->Items(i).tokenBefore(), pretty);
        if (auto* column = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i)))
            s += LzTokText(column->token1, pretty) + u" " + LzNodeText(column->node1, pretty);
    }
    return s + LzTokText(_stRparen, pretty);
}

void Db2DmlInclude(TLz_Node* statement, TLz_Node* include)
{
    if (!include) return;
    if (auto* i = LzNodeCast<TLz_InsertStmt>(statement)) i->_ndIncludeColumns = include;
    else if (auto* u = LzNodeCast<TLz_UpdateStmt>(statement)) u->_ndIncludeColumns = include;
    else if (auto* d = LzNodeCast<TLz_DeleteStmt>(statement)) d->_ndIncludeColumns = include;
}

void Db2DeleteAssignments(TLz_Node* statement, TLz_List* assignments)
{
    // Other statements are left alone. Unlike Db2DmlInclude there is no null test, so null
    // `assignments` clear the field.
    if (auto* d = LzNodeCast<TLz_DeleteStmt>(statement)) d->_lstAssignmentClauses = assignments;
}
