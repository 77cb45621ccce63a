/*
 * Turns the words and sub-nodes of T-SQL grammar rules into tree nodes for queries, table sources,
 * hints, calls and types. Many nodes hold a piece twice, in a field that names it and in a list of
 * parts, and the parts have to be added in text order. Some constructs are finished by a later
 * call on the same node, such as the closing parenthesis of a full-text table or the options of a
 * bulk rowset. Several functions also change the type or tags of the tokens they are given, and
 * that change stays on the token. Words the grammar took as plain names are checked here by their
 * text, with nil as the answer to a wrong one.
 */
#include "dialects/mssql/MssqlGrammarActions.h"

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "tree/ObjectAccess.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlNodes.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"
#include "tree/TableSample.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

namespace {

// Gives nil for a nil node as well as for one of another type, so the functions that test its
// result do nothing in both cases.
template <class T>
T* Cast(TLz_Node* n)
{
    return dynamic_cast<T*>(n);
}

// The node that gathers what T-SQL writes after a table's alias, made on first use.
TLzMssqlPartsNode* TableExtras(TLzCustomParser* p, TLz_Node* tableRef)
{
    auto* t = Cast<TLz_TableRef>(tableRef);
    if (!t)
        return nullptr;
    // One node serves all the extras of a table: SetHints and SetSample both add to it, and their
    // parts stand in the order of the calls.
    if (!t->ndMssqlTableExtras())
        t->SetndMssqlTableExtras(p->yaccmakenode<TLzMssqlPartsNode>());
    // The unchecked cast holds only while the slot is filled with a TLzMssqlPartsNode, as it is
    // just above.
    return static_cast<TLzMssqlPartsNode*>(t->ndMssqlTableExtras());
}

}  // namespace

// Changes the token in place and hands it back, so it can wrap an argument right where the token
// is passed on. A nil word stays nil, which suits optional words.
TSourceToken* Keyword(TSourceToken* word)
{
    if (word)
        word->TokenType = ttKeyWord;
    return word;
}

TSourceToken* KeepsCase(TSourceToken* method)
{
    // The methods of CLR types (ToString, GetAncestor, STGeomFromText) are matched with their
    // letter case: written in another case they would name no method.
    if (method) {
        method->DBObjType = ttObjFunction;
        // Added with "or", so the bit MarkXmlMethodWord sets on the same field is kept.
        method->MyTag |= 4;
    }
    return method;
}

// Tags the five method words of the xml type by their token code and leaves other words untouched.
void MarkXmlMethodWord(TSourceToken* word)
{
    if (!word)
        return;
    switch (word->TokenCode) {
    case mssql::RW_VALUE:
    case mssql::RW_EXIST:
    case mssql::RW_QUERY:
    case mssql::RW_MODIFY:
    case mssql::RW_NODES:
        word->MyTag |= 1;
        break;
    default:
        break;
    }
}

TLz_DummyNode* NoNulls(TLzCustomParser* p)
{
    TLz_DummyNode* d = MakeHolder(p);
    d->int1 = 0;
    return d;
}

// ALL changes the kind only for UNION: UNION ALL gives sltUnionAll, while EXCEPT with ALL stays
// sltExcept and the word is merely passed on. An unknown or nil operator counts as UNION.
TLz_Node* MssqlSetOp(TLzCustomParser* p, TSourceToken* op, TSourceToken* all, TLz_Node* left, TLz_Node* right)
{
    TSelectSetType type = sltUnion;
    switch (op ? op->TokenCode : 0) {
    case 354: type = sltIntersect; break;  // INTERSECT
    case 352: type = sltExcept; break;     // EXCEPT
    case 353: type = sltMinus; break;      // MINUS
    default: type = all ? sltUnionAll : sltUnion; break;
    }
    return p->yaccmakeSetOp(type, op, left, right, all);
}

// The three slots are an agreement with MssqlAttachTrailing, which reads them by the same numbers;
// a clause that was not written leaves its slot nil.
TLz_DummyNode* MssqlTrailing(TLzCustomParser* p, TLz_Node* compute, TLz_Node* forClause, TLz_Node* option)
{
    TLz_DummyNode* d = MakeHolder(p);
    d->node1 = compute;
    d->node2 = forClause;
    d->node3 = option;
    return d;
}

namespace {

// Every token of a value, from its first to its last, as raw tokens of the holder; blanks and
// comments are the layout's, not the clause's.
void AddValueTokens(TLz_DummyNode* holder, TLz_Node* value)
{
    TSourceToken* first = value ? value->StartToken() : nullptr;
    TSourceToken* last = value ? value->EndToken() : nullptr;
    // Positions can be compared only inside one token list. When an end is missing or the two ends
    // lie in different lists, just the first token is handed over and no range is walked.
    if (!first || !last || !first->Container || first->Container != last->Container) {
        AddRawToken(holder, first);
        return;
    }
    // The range includes both ends: for @n + 1 at positions 10 to 14, with blanks at 11 and 13,
    // three raw tokens are added.
    for (int i = first->posinlist; i <= last->posinlist; ++i)
        if (TSourceToken* t = (*first->Container)[i]; t && t->IsSolidToken())
            AddRawToken(holder, t);
}

}  // namespace

// Flattens FETCH NEXT 10 ROWS ONLY into five raw tokens. The value's tokens keep their types,
// while the four words around it become keywords.
TLz_DummyNode* MssqlFetchPart(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* first, TLz_Node* value,
                              TSourceToken* rows, TSourceToken* only)
{
    TLz_DummyNode* h = MakeHolder(p, Keyword(fetch), Keyword(first));
    AddValueTokens(h, value);
    AddRawToken(h, Keyword(rows));
    AddRawToken(h, Keyword(only));
    return h;
}

TLz_DummyNode* MssqlOffsetFetch(TLzCustomParser* p, TSourceToken* offset, TLz_Node* value, TSourceToken* rows,
                                TLz_DummyNode* fetch)
{
    TLz_DummyNode* h = MakeHolder(p, Keyword(offset));
    h->token1 = offset;  // the clause's line starts here
    AddValueTokens(h, value);
    AddRawToken(h, Keyword(rows));
    // The tokens of the FETCH half go into the same holder, so OFFSET 5 ROWS FETCH NEXT 10 ROWS
    // ONLY ends up as one flat run of eight raw tokens.
    AppendRawTokens(h, fetch);
    return h;
}

TLz_Node* MssqlTrimFrom(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TLz_Node* characters, TSourceToken* from,
                        TLz_Node* value, TSourceToken* rparen)
{
    // Only a name of a single token can be TRIM: for dbo.TRIM the start and end tokens differ,
    // word stays nil and a syntax error is reported.
    TSourceToken* word = name && name->StartToken() == name->EndToken() ? name->StartToken() : nullptr;
    if (!word || !LzSameText(word->SourceCode, u"TRIM")) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    // TRIM('x' FROM @s) gets one argument, an expression with FROM as its operator, 'x' on the
    // left and @s on the right. The call therefore needs no field of its own for the characters.
    TLz_Node* argument = p->yaccmakeA_Expr(Expr_Other, from, characters, value);
    return MakeCall(p, name, lparen, nullptr, p->yaccmakeList1(argument, true), rparen);
}

// Gives the shift sign the type of a multi-character operator before it becomes the operator of a
// bitwise expression. The sign must not be nil, as it is used without a test.
TLz_Node* MssqlShift(TLzCustomParser* p, TLz_Node* value, TSourceToken* shift, TLz_Node* count)
{
    shift->TokenType = ttMultiCharOperator;
    return p->yaccmakeA_Expr(Expr_BitWise, shift, value, count);
}

// Makes the same check of the name as MssqlTrimFrom, but builds a special call of kind fntTrim, in
// which the side word has a place of its own beside the argument.
TLz_Node* MssqlTrimSide(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TSourceToken* side, TLz_Node* argument,
                        TSourceToken* rparen)
{
    TSourceToken* word = name && name->StartToken() == name->EndToken() ? name->StartToken() : nullptr;
    if (!word || !LzSameText(word->SourceCode, u"TRIM")) {
        p->ReportSyntaxError(u"syntax error");
        return nullptr;
    }
    return MakeSpecialCall(p, word, lparen, fntTrim, side, argument, rparen);
}

TLz_Node* MssqlParseCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value, TSourceToken* asTok,
                         TLz_TypeName* type, TSourceToken* usingTok, TLz_Node* culture, TSourceToken* rparen)
{
    auto* f = static_cast<TLz_FuncCall*>(MakeCast(p, name, lparen, value, asTok, type, rparen));
    // PARSE('1' AS int USING 'en-US') first becomes a call with the single argument '1' AS int.
    // That argument is then wrapped in an expression with USING as operator and the culture on its
    // right, so the list still holds one item.
    if (usingTok && culture && f->args && f->args->Count() == 1) {
        TLz_Node* cast = f->args->NodeAt(0);
        f->args = p->yaccmakeList1(p->yaccmakeA_Expr(Expr_Other, usingTok, cast, culture), true);
    }
    return f;
}

// Splits what the sort holder carries: OFFSET and FETCH travel in its node1, the rest is the
// ordering itself.
void MssqlAttachSort(TLz_Node* query, TLz_DummyNode* sort)
{
    TLz_DummyNode* offset = sort ? dynamic_cast<TLz_DummyNode*>(sort->node1) : nullptr;
    // Taken out before AttachTrailing gets the holder, so the paging part reaches the query only
    // through _ndFetchFirst.
    if (sort)
        sort->node1 = nullptr;
    AttachTrailing(query, sort, nullptr);
    if (auto* s = Cast<TLz_SelectStmt>(query); s && offset)
        s->_ndFetchFirst = offset;
}

void MssqlAttachTrailing(TLz_Node* query, TLz_DummyNode* trailing)
{
    auto* s = Cast<TLz_SelectStmt>(query);
    if (!s || !trailing)
        return;
    // The count is moved, not copied: 2 here and 1 there become 0 and 3. A second call then finds
    // 0 and adds nothing twice.
    if (s->subqueryNested > 0) {
        s->subqueryNestedBeforeOrderby += s->subqueryNested;
        s->subqueryNested = 0;
    }
    // Assigned even when nil, so the trailing part given last decides; the same goes for
    // _selectOption.
    s->computeclause = trailing->node1;
    if (TLz_Node* f = trailing->node2) {
        // A FOR UPDATE clause takes the common road of select options; other FOR clauses, such as
        // those MakeForClause builds, go to the field kept for T-SQL.
        if (f->Nodetype() == T_for_update_clause)
            MergeSelectOptions(s, nullptr, f, nullptr);
        else
            s->mssqlforclause = f;
    }
    s->_selectOption = trailing->node3;
}

// The field's name speaks of a comma, but what it receives is the semicolon written before WITH.
void SetSemicolonBeforeWith(TLz_Node* query, TSourceToken* semicolon)
{
    if (auto* s = Cast<TLz_SelectStmt>(query))
        s->_stCommaBeforeWith = semicolon;
}

TLz_Node* MakeTop(TLzCustomParser* p, TSourceToken* top, TSourceToken* lparen, TLz_Node* operand, TSourceToken* rparen,
                  TSourceToken* percent, TLz_DummyNode* withTies)
{
    auto* t = p->yaccmakenode<TLzTopClause>();
    TLz_DummyNode* carrier = MakeHolder(p);
    // int1 tells the two spellings apart: TOP (@n) gives 2 and keeps the operand as it is, TOP 10
    // gives 1 and wraps the operand in a constant expression.
    carrier->int1 = lparen ? 2 : 1;
    carrier->node1 = lparen ? operand : p->yaccmakeA_Expr(Expr_Const, nullptr, operand, nullptr);
    carrier->token1 = lparen;
    carrier->token2 = rparen;
    // Has to come before the parts are added, because _ndExpr is read below as the part between
    // the parentheses.
    t->settopexpr(carrier);
    t->_stTop = t->AddPart(top);
    t->AddPart(lparen);
    t->AddPart(t->_ndExpr);
    t->AddPart(rparen);
    t->_stPercent = t->AddPart(percent);
    if (withTies) {
        t->_stWith = t->AddPart(withTies->RawToken(0));
        t->_stTies = t->AddPart(withTies->RawToken(1));
    }
    return t;
}

void SetTop(TLz_Node* query, TLz_Node* top)
{
    if (auto* s = Cast<TLz_SelectStmt>(query))
        s->topclause = top;
}

// The words stand both as raw tokens and as parts. Without BY the list meant for it is ignored.
TLz_Node* MakeCompute(TLzCustomParser* p, TSourceToken* compute, TLz_List* aggregates, TSourceToken* by, TLz_List* byList)
{
    auto* c = p->yaccmakenode<TLz_MssqlCompute>();
    c->RawTokens()->Add(compute);
    c->AddPart(compute);
    c->_exprlist = aggregates;
    c->AddListPart(aggregates);
    if (by) {
        c->RawTokens()->Add(by);
        c->AddPart(by);
        c->_byexprlist = byList;
        c->AddListPart(byList);
    }
    return c;
}

// Works as a list builder: the first call gets no clause and makes one, and later calls add their
// item to it. An item that is no TLz_MssqlCompute is left out.
TLz_Node* MakeComputeClause(TLzCustomParser* p, TLz_Node* clause, TLz_Node* item)
{
    auto* c = Cast<TLz_MssqlComputeClause>(clause);
    if (!c)
        c = p->yaccmakenode<TLz_MssqlComputeClause>();
    if (auto* i = Cast<TLz_MssqlCompute>(item)) {
        c->_lstItems.push_back(i);
        c->AddPart(i);
    }
    return c;
}

namespace {

// The raw token i of a holder (its words in text order), or nil.
TSourceToken* RawAt(TLz_DummyNode* holder, int i)
{
    // An index past the end gives nil, so callers can ask for optional words without counting
    // first. The index must not be negative.
    if (!holder || !holder->HasRawTokens() || i >= holder->RawTokens()->Count())
        return nullptr;
    return holder->RawTokens()->GetItem(i);
}

// FOR XML's mode as its typed clause: the mode word in the field named for it, the element name
// in parentheses where written.
_TMssqlForXmlClause* MakeForXmlClause(TLzCustomParser* p, TLz_DummyNode* mode)
{
    auto* x = p->yaccmakenode<_TMssqlForXmlClause>();
    TSourceToken* word = x->AddPart(RawAt(mode, 0));
    switch (word ? word->TokenCode : 0) {
    case mssql::RW_RAW: x->_stRaw = word; break;
    case mssql::RW_AUTO: x->_stAuto = word; break;
    case mssql::RW_EXPLICIT: x->_stExplicit = word; break;
    // PATH is what remains: any mode word other than RAW, AUTO and EXPLICIT lands in _stPath, and
    // so does a nil one.
    default: x->_stPath = word; break;
    }
    // For PATH ('row') the holder has the mode at 0, "(" at 1, the name at 2 and ")" at 3, so a
    // token at 1 means that the name is there too.
    if (RawAt(mode, 1)) {
        x->_stLparen = x->AddPart(RawAt(mode, 1));
        x->_stElementName = x->AddPart(RawAt(mode, 2));
        x->_stRparen = x->AddPart(RawAt(mode, 3));
    }
    return x;
}

}  // namespace

// The mode decides the form. XML with a mode gets a typed clause, another word with a mode keeps
// the holder, and a word without a mode is stored as BROWSE whatever it says, so a caller has to
// pass a mode for the first two.
TLz_Node* MakeForClause(TLzCustomParser* p, TSourceToken* forTok, TSourceToken* word, TLz_DummyNode* xmlMode)
{
    auto* f = p->yaccmakenode<_TMssqlForClause>();
    f->_stFor = f->AddPart(forTok);
    f->AddPart(word);
    if (xmlMode && word && word->TokenCode == mssql::RW_XML) {
        f->_stXml = word;
        f->_ndForxmlclause = f->AddPart(MakeForXmlClause(p, xmlMode));
    } else if (xmlMode) {
        // FOR JSON: the mode stands as written.
        f->_stXml = word;
        f->_ndForxmlclause = f->AddPart(xmlMode);
    } else {
        f->_stBrowse = word;
    }
    return f;
}

void AddXmlDirectives(TLz_Node* forClause, TLz_List* directives)
{
    auto* f = Cast<_TMssqlForClause>(forClause);
    if (!f)
        return;
    if (auto* x = dynamic_cast<_TMssqlForXmlClause*>(f->_ndForxmlclause)) {
        // The options go with the XML clause, their words also named in token1 .. token4 (they
        // are walked as their raw tokens).
        x->_lstItems = directives;
        x->AddListPart(directives);
        for (int i = 0; directives && i < directives->Count(); ++i)
            if (auto* d = dynamic_cast<TLz_DummyNode*>(directives->NodeAt(i))) {
                d->token1 = RawAt(d, 0);
                d->token2 = RawAt(d, 1);
                d->token3 = RawAt(d, 2);
                d->token4 = RawAt(d, 3);
            }
        return;
    }
    // For FOR JSON the mode is a plain holder without a list for options, so they become parts of
    // the FOR clause, behind the mode.
    f->AddListPart(directives);
}

// The type changes only after the text has matched, so a failed test leaves the token as it was.
// MssqlFrameDirection relies on this when it tries one word after the other.
bool MssqlFrameWord(TSourceToken* word, const std::u16string& expected)
{
    if (!word || LzCompareTextInvariant(word->SourceCode, expected) != 0)
        return false;
    // Written in the keywords' letter case, like ROWS and BETWEEN beside it.
    word->TokenType = ttKeyWord;
    return true;
}

bool MssqlFrameDirection(TSourceToken* word)
{
    return MssqlFrameWord(word, u"preceding") || MssqlFrameWord(word, u"following");
}

// Gives nil for any word but JSON, before a token is changed or a node is made.
TLz_Node* MakeForJsonClause(TLzCustomParser* p, TSourceToken* forTok, TSourceToken* json, TLz_DummyNode* mode,
                            TLz_List* options)
{
    if (!json || LzCompareTextInvariant(json->SourceCode, u"json") != 0)
        return nullptr;
    // JSON is a name to the scanner; here it is a keyword of the clause and written as one.
    json->TokenType = ttKeyWord;
    TLz_Node* f = MakeForClause(p, forTok, json, mode);
    // Called after the clause is built, so the options follow the mode in the order of parts.
    AddXmlDirectives(f, options);
    return f;
}

// Accepts the two options that are a single word; any other word gives nil, so the caller must be
// ready for that.
TLz_DummyNode* MakeJsonOption(TLzCustomParser* p, TSourceToken* word)
{
    if (!word || (LzCompareTextInvariant(word->SourceCode, u"include_null_values") != 0 &&
                  LzCompareTextInvariant(word->SourceCode, u"without_array_wrapper") != 0))
        return nullptr;
    word->TokenType = ttKeyWord;
    return MakeHolder(p, word);
}

// The hints are reachable through _ndQuery_hints and also stand among the parts, between the
// parentheses, so that a walk over the parts meets them in text order.
TLz_Node* MakeOptionClause(TLzCustomParser* p, TSourceToken* option, TSourceToken* lparen, TLz_List* hints,
                           TSourceToken* rparen)
{
    auto* o = p->yaccmakenode<TLz_MssqlOptionClause>();
    o->_stOption = o->AddPart(option);
    o->_stLparen = o->AddPart(lparen);
    o->_ndQuery_hints = hints;
    o->AddListPart(hints);
    o->_stRparen = o->AddPart(rparen);
    return o;
}

// Both words are kept twice: as raw tokens for the text, and in token1 and token2 for a reader who
// wants them by position.
TLz_Node* MakeQueryHint(TLzCustomParser* p, TSourceToken* word1, TSourceToken* word2)
{
    TLz_DummyNode* h = MakeHolder(p, word1, word2);
    h->token1 = word1;
    h->token2 = word2;
    return h;
}

void SetJoinHint(TLz_Node* join, TSourceToken* hint)
{
    if (auto* j = Cast<TLz_JoinExpr>(join))
        j->_join_hint = hint;
}

// Serves three spellings with one signature: INDEX (a, b), where second is the "(", INDEX = a,
// where second is the "=", and an option word such as NOLOCK.
TLz_Node* MakeTableHint(TLzCustomParser* p, TSourceToken* word, TSourceToken* second, TLz_List* values,
                        TSourceToken* rparen, TSourceToken* value)
{
    auto* h = p->yaccmakenode<_TMssqlTableHintItem>();
    // This order fits both INDEX forms, because a list with its ")" and a single value do not
    // occur together: INDEX, "(", a, b, ")" or INDEX, "=", a.
    h->AddPart(word);
    h->AddPart(second);
    h->AddListPart(values);
    h->AddPart(rparen);
    h->AddPart(value);
    if (word && word->TokenCode == 309) {  // INDEX
        h->_stIndex = word;
        // The presence of a list tells what second is; the same token goes to _stLparen with one
        // and to _stAssign without.
        if (values) {
            h->_stLparen = second;
            h->_lstIndexVal = values;
            h->_stRparen = rparen;
        } else {
            h->_stAssign = second;
            h->_stIndexVal = value;
        }
    } else {
        h->_stOption = Named(word);
    }
    return h;
}

void SetHints(TLzCustomParser* p, TLz_Node* tableRef, TSourceToken* with, TSourceToken* lparen, TLz_List* hints,
              TSourceToken* rparen)
{
    TLzMssqlPartsNode* extras = TableExtras(p, tableRef);
    if (!extras)
        return;
    if (auto* ref = dynamic_cast<TLz_TableRef*>(tableRef)) {
        // The table reference and the hints node share the same list object, so a change to the
        // list shows in both.
        ref->Setmshintlist(hints);
        // Hints may also be written without WITH, as in t (NOLOCK); the flag records which
        // spelling was used.
        ref->_haswith = with != nullptr;
    }
    auto* h = p->yaccmakenode<_TMssqlTableHints>();
    h->_haswith = with != nullptr;
    h->_lstTableHints = hints;
    h->AddPart(with);
    h->AddPart(lparen);
    h->AddListPart(hints);
    h->AddPart(rparen);
    extras->AddPart(h);
}

// Fills fields only and adds no parts. The node is complete after SetSampleRepeat, if REPEATABLE
// was written, and joins its table through SetSample.
TLz_Node* MakeMssqlSample(TLzCustomParser* p, TSourceToken* tablesample, TSourceToken* system, TSourceToken* lparen,
                          TSourceToken* number, TSourceToken* unit, TSourceToken* rparen)
{
    auto* s = p->yaccmakenode<TLz_TableSample>();
    s->SetDBVendor(DbVMssql);
    s->_stTableSample = tablesample;
    s->_stSystem = system;
    s->_stLparen1 = lparen;
    s->_stSampleNumber = number;
    s->_stPercentOrRows = unit;
    s->_stRparen1 = rparen;
    return s;
}

// REPEATABLE has parentheses of its own, kept in the second pair of fields so that those around
// the sample size stay as they are.
void SetSampleRepeat(TLz_Node* sample, TSourceToken* repeatable, TSourceToken* lparen, TSourceToken* seed,
                     TSourceToken* rparen)
{
    if (auto* s = Cast<TLz_TableSample>(sample)) {
        s->_stRepeatable = repeatable;
        s->_stLparen2 = lparen;
        s->_stRepeatSeed = seed;
        s->_stRparen2 = rparen;
    }
}

void SetSample(TLzCustomParser* p, TLz_Node* tableRef, TLz_Node* sample)
{
    // Added at the end of the extras: with hints on the same table, the order of the two calls is
    // the order of the parts.
    if (TLzMssqlPartsNode* extras = TableExtras(p, tableRef))
        extras->AddPart(sample);
}

void SetTableAlias(TLz_Node* tableRef, TLz_Node* alias)
{
    // An alias node of another type is stored as nil, which also clears an alias set before.
    if (auto* t = Cast<TLz_TableRef>(tableRef))
        t->_newalias = Cast<TLz_AliasClause>(alias);
}

void SetAliasColumns(TLz_Node* alias, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    if (auto* a = Cast<TLz_AliasClause>(alias)) {
        a->SetstLparen(lparen);
        a->SetlstAliasColumns(columns);
        a->SetstRParen(rparen);
    }
}

// The rows are shared between row_value_expression_list and the parts; the parts run "(", VALUES,
// rows, ")".
TLz_Node* MakeValuesTable(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* values, TLz_List* rows,
                          TSourceToken* rparen)
{
    auto* v = p->yaccmakenode<TLz_TableValueConstructor>();
    v->_stLparen = v->AddPart(lparen);
    v->_stValues = v->AddPart(values);
    v->row_value_expression_list = rows;
    v->AddListPart(rows);
    v->_stRparen = v->AddPart(rparen);
    return v;
}

// Builds two nodes: the clause with everything inside the parentheses, and around it a table node
// with the PIVOT word and the alias.
TLz_Node* MakePivot(TLzCustomParser* p, TSourceToken* pivot, TSourceToken* lparen, TLz_Node* func, TSourceToken* valueColumn,
                    TSourceToken* forTok, TSourceToken* pivotColumn, TSourceToken* in, TSourceToken* lparen2,
                    TLz_List* values, TSourceToken* rparen2, TSourceToken* rparen, TLz_Node* alias)
{
    auto* c = p->yaccmakenode<TLz_MssqlPivotClause>();
    c->_stLparen = lparen;
    c->_ndFunc = func;
    // PIVOT (SUM(x) FOR m IN (...)) brings a function and no value column, UNPIVOT (v FOR m IN
    // (...)) a value column. The column after FOR belongs to both forms and is converted without a
    // test.
    if (valueColumn)
        c->_stValueColumn = p->yaccmakeAttrFromSourceToken(valueColumn);
    c->_stFor = forTok;
    c->_stPivotColumn = p->yaccmakeAttrFromSourceToken(pivotColumn);
    c->_stIn = in;
    c->_stLparen2 = lparen2;
    c->_lstColumnlist = values;
    c->_stRparen2 = rparen2;
    c->_stRparen = rparen;
    auto* t = p->yaccmakenode<TLz_MssqlPivotTable>();
    t->_stPivot = pivot;
    t->_ndPivotclause = c;
    t->_ndAlias = alias;
    return t;
}

void SetPivot(TLz_Node* tableRef, TLz_Node* pivot) { AttachPivot(tableRef, pivot); }

namespace {

// OPENROWSET ( provider , ...: the part both provider forms share.
TMssqlOpenRowSet* OpenRowSetHead(TLzCustomParser* p, const V& kw, const V& lp, const V& provider, const V& c1)
{
    auto* o = p->yaccmakenode<TMssqlOpenRowSet>();
    o->_stOpenRowSet = o->AddPart(kw.yyTSourceToken);
    o->_stLparen = o->AddPart(lp.yyTSourceToken);
    o->_stProviderName = o->AddPart(provider.yyTSourceToken);
    o->_stProviderNameComa = o->AddPart(c1.yyTSourceToken);
    return o;
}

// ..., object-name | 'query' ): the end of both provider forms.
TMssqlOpenRowSet* OpenRowSetTail(TMssqlOpenRowSet* o, const V& object, const V& rp)
{
    // The last argument is an object name when a node came with it, and otherwise a query string
    // held as one token.
    if (object.yyTLz_Node)
        o->_ndObject = o->AddPart(object.yyTLz_Node);
    else
        o->_stQuery = o->AddPart(object.yyTSourceToken);
    o->_stRparen = o->AddPart(rp.yyTSourceToken);
    return o;
}

}  // namespace

// Reads the form in which semicolons join the source, user and password while commas part the
// other arguments: OPENROWSET ( provider, source; user; password, object ).
TLz_Node* MakeOpenRowSet(TLzCustomParser* p, const V& kw, const V& lp, const V& provider, const V& c1, const V& source,
                         const V& s1, const V& user, const V& s2, const V& password, const V& c2, const V& object,
                         const V& rp)
{
    TMssqlOpenRowSet* o = OpenRowSetHead(p, kw, lp, provider, c1);
    o->_stDataSource = o->AddPart(source.yyTSourceToken);
    o->_stDataSourceSemiColon = o->AddPart(s1.yyTSourceToken);
    o->_stUserId = o->AddPart(user.yyTSourceToken);
    o->_stUserIdSemiColon = o->AddPart(s2.yyTSourceToken);
    o->_stPassword = o->AddPart(password.yyTSourceToken);
    o->_stPasswordComa = o->AddPart(c2.yyTSourceToken);
    return OpenRowSetTail(o, object, rp);
}

// Differs from MakeOpenRowSet only in the middle, where a single provider string replaces source,
// user and password; head and tail are shared.
TLz_Node* MakeOpenRowSetProvider(TLzCustomParser* p, const V& kw, const V& lp, const V& provider, const V& c1,
                                 const V& providerString, const V& c2, const V& object, const V& rp)
{
    TMssqlOpenRowSet* o = OpenRowSetHead(p, kw, lp, provider, c1);
    o->_stProviderString = o->AddPart(providerString.yyTSourceToken);
    o->_stProviderStringComa = o->AddPart(c2.yyTSourceToken);
    return OpenRowSetTail(o, object, rp);
}

TLz_Node* MakeOpenRowSetBulk(TLzCustomParser* p, const V& kw, const V& lp, const V& bulk, const V& file, const V& c1,
                             const V& single, TLz_DummyNode* formatFile, const V& rp)
{
    auto* o = p->yaccmakenode<TMssqlOpenRowSet>();
    o->_stOpenRowSet = o->AddPart(kw.yyTSourceToken);
    o->_stLparen = o->AddPart(lp.yyTSourceToken);
    o->_stBulk = o->AddPart(bulk.yyTSourceToken);
    o->_stDatafile = o->AddPart(file.yyTSourceToken);
    o->_stDatafileComa = o->AddPart(c1.yyTSourceToken);
    // The same argument has two meanings: with a format file, single is the word before the "="
    // and the holder brings the "=" in token1 and the path in token2. Without one it is the option
    // that reads the file as a single value.
    if (formatFile) {
        o->_stFormatfile = o->AddPart(single.yyTSourceToken);
        o->AddPart(formatFile);
        o->_stEqual = formatFile->token1;
        o->_stFormatfilePath = formatFile->token2;
    } else {
        o->_bulksingleoption = o->AddPart(single.yyTSourceToken);
    }
    o->node1 = formatFile;
    // Stored but not added as a part yet: AppendBulkOptions adds it after the options, since the
    // parts must end with the ")".
    o->_stRparen = rp.yyTSourceToken;
    return o;
}

// Needs the node MakeOpenRowSetBulk made and should run once for it, because each call adds the
// ")" again.
void AppendBulkOptions(TLz_Node* openRowSet, TLz_List* options)
{
    if (auto* o = Cast<TMssqlOpenRowSet>(openRowSet)) {
        o->_lstBulkOptions = options;
        o->AddListPart(options);
        o->AddPart(o->_stRparen);
    }
}

TLz_Node* MakeOpenXml(TLzCustomParser* p, const V& kw, const V& lp, const V& doc, const V& c1, const V& pattern,
                      const V& c2, const V& flags, const V& rp, TLz_DummyNode* with)
{
    auto* o = p->yaccmakenode<TMssqlOpenXml>();
    o->_stOpenXml = o->AddPart(kw.yyTSourceToken);
    o->AddPart(lp.yyTSourceToken);
    o->_stidoc = o->AddPart(doc.yyTSourceToken);
    o->AddPart(c1.yyTSourceToken);
    o->_strowpattern = o->AddPart(pattern.yyTSourceToken);
    o->AddPart(c2.yyTSourceToken);
    o->_stflags = o->AddPart(flags.yyTSourceToken);
    o->AddPart(rp.yyTSourceToken);
    // The holder covers both endings: WITH (columns) has the declarations in list1 and the ")" in
    // token4, WITH table has the name in node1. All of its raw tokens come first, then these,
    // which is text order for either form.
    if (with) {
        o->_stWith = with->RawToken(0);
        for (int i = 0; i < with->RawTokenCount(); ++i)
            o->AddPart(with->RawToken(i));
        o->_lstSchemaDeclaration = with->list1;
        o->AddListPart(with->list1);
        o->AddPart(with->token4);
        o->_ndTablename = o->AddPart(with->node1);
    }
    return o;
}

TLz_Node* MakeSchemaItem(TLzCustomParser* p, TSourceToken* column, TLz_TypeName* type, TSourceToken* pattern)
{
    auto* s = p->yaccmakenode<_TMssqlSchemaDeclarationItem>();
    // AddPart hands back what it was given, so one line puts the column into the parts, its named
    // field and the general token1 slot.
    s->token1 = s->_stColName = s->AddPart(column);
    s->node1 = s->AddPart(type);
    s->_ndColType = type;
    s->token2 = s->_stColPattern = s->AddPart(pattern);
    return s;
}

// For CHANGETABLE ( CHANGES t, 5 ) the version is stored as a node, so it may be an expression and
// not only a single token.
TLz_Node* MakeChangeTable(TLzCustomParser* p, const V& kw, const V& lp, const V& changes, TLz_Attr* table, const V& comma,
                          TLz_Node* version, const V& rp)
{
    auto* c = p->yaccmakenode<TMssqlChangeTable>();
    c->_stChangeTable = c->AddPart(kw.yyTSourceToken);
    c->_stLparen = c->AddPart(lp.yyTSourceToken);
    c->_stChanges = c->AddPart(changes.yyTSourceToken);
    c->_ndTablename = c->AddPart(table);
    c->_stComma = c->AddPart(comma.yyTSourceToken);
    c->_ndlast_sync_version = c->AddPart(version);
    c->_stRparen = c->AddPart(rp.yyTSourceToken);
    return c;
}

// Leaves the reference open: the ")" is not taken here, because up to two more arguments may
// follow through AddFullTextTail before CloseFullTextTable ends it.
TLz_Node* MakeFullTextTable(TLzCustomParser* p, const V& kw, const V& lp, TLz_Attr* table, const V& c1, TLz_Node* columns,
                            const V& c2, TLz_Node* search)
{
    auto* f = p->yaccmakenode<TLz_MsSQLContainFreeTableRef>();
    f->_stTable = f->AddPart(kw.yyTSourceToken);
    f->_stLparen = f->AddPart(lp.yyTSourceToken);
    f->_ndTableName = f->AddPart(table);
    f->_stComa1 = f->AddPart(c1.yyTSourceToken);
    f->_ndColumns = f->AddPart(columns);
    f->_stComa2 = f->AddPart(c2.yyTSourceToken);
    f->_ndSearchConditoin = f->AddPart(search);
    return f;
}

// Called once for each optional argument. In CONTAINSTABLE(t, c, 'x', LANGUAGE 'English', 5) the
// first call has a language word and fills _stComa3 and _ndLang, the second has none, so its value
// goes to _stRank and its comma to _stComa4.
void AddFullTextTail(TLzCustomParser* p, TLz_Node* fullText, TSourceToken* comma, TSourceToken* language, TSourceToken* value)
{
    auto* f = Cast<TLz_MsSQLContainFreeTableRef>(fullText);
    if (!f)
        return;
    f->AddPart(comma);
    if (language) {
        f->_stComa3 = comma;
        f->_ndLang = MakeHolder(p, language, value);
        f->_ndLang->token1 = language;
        f->_ndLang->token2 = value;
        f->AddPart(f->_ndLang);
    } else {
        f->_stComa4 = comma;
        f->_stRank = f->AddPart(value);
    }
}

void CloseFullTextTable(TLz_Node* fullText, TSourceToken* rparen)
{
    // The ")" comes after the optional LANGUAGE and top-n arguments: a part of its own, last,
    // so the reference is visited and written in text order.
    if (auto* f = Cast<TLz_MsSQLContainFreeTableRef>(fullText))
        f->_stRparen = f->AddPart(rparen);
}

// Makes a flat node of the call, the dot, the method and its arguments. The call and the argument
// list are also reachable as node1 and list1.
TLz_Node* MakeMethodCall(TLzCustomParser* p, TLz_Node* call, TSourceToken* dot, TSourceToken* method, TSourceToken* lparen,
                         TLz_List* args, TSourceToken* rparen)
{
    auto* m = p->yaccmakenode<TLzMssqlPartsNode>();
    m->AddPart(call);
    m->AddPart(dot);
    m->AddPart(KeepsCase(method));
    m->AddPart(lparen);
    m->AddListPart(args);
    m->AddPart(rparen);
    m->node1 = call;
    m->list1 = args;
    return m;
}

// For a method on a parenthesised query, such as (SELECT ... FOR XML PATH, TYPE).value(...), the
// query becomes the object and the method the first entry of its function list.
TLz_Node* MakeQueryMethodCall(TLzCustomParser* p, TLz_Node* query, TSourceToken* dot, TSourceToken* method,
                              TSourceToken* lparen, TLz_List* args, TSourceToken* rparen)
{
    auto* access = p->yaccmakenode<TLzObjectAccess>();
    access->expr = static_cast<TLzCustomExpression*>(p->yaccmakeA_Expr(Expr_subquery, nullptr, query, nullptr));
    TLz_Node* call = MakeCall(p, p->yaccmakeAttrFromSourceToken(KeepsCase(method)), lparen, nullptr, args, rparen);
    // The dot hangs on the call that follows it, as commas do on list items, so the function list
    // needs no entries for dots.
    call->TokenBefore = dot;
    access->functionList->Add(call);
    return p->yaccmakeA_Expr(Expr_ObjectAccess, nullptr, access, nullptr);
}

TLz_Node* AppendMethodCall(TLzCustomParser* p, TLz_Node* call, TSourceToken* dot, TSourceToken* method, TSourceToken* lparen,
                           TLz_List* args, TSourceToken* rparen)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(call);
    // A chain on an object access grows in place: the new method joins the same function list and
    // the same node is returned. Any other call is wrapped in a new node instead, so a.f().g()
    // nests the first call inside the second.
    auto* access = e && e->oper == Expr_ObjectAccess ? dynamic_cast<TLzObjectAccess*>(e->lexpr) : nullptr;
    if (!access)
        return MakeMethodCall(p, call, dot, method, lparen, args, rparen);
    TLz_Node* next = MakeCall(p, p->yaccmakeAttrFromSourceToken(KeepsCase(method)), lparen, nullptr, args, rparen);
    next->TokenBefore = dot;
    access->functionList->Add(next);
    return call;
}

// An object access is an expression already and is returned as it is; a plain call has to be
// wrapped before it can stand as an operand.
TLz_Node* MethodCallOperand(TLzCustomParser* p, TLz_Node* call)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(call);
    if (e && e->oper == Expr_ObjectAccess)
        return call;
    return p->yaccmakeA_Expr(Expr_FuncCall, nullptr, call, nullptr);
}

TLz_Node* MakeFullTextPredicate(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* columns,
                                TSourceToken* comma, TLz_Node* search, TSourceToken* rparen)
{
    // Any token code but the one tested here counts as CONTAINS, and so does a nil name.
    const TLzFuncType type = name && name->TokenCode == 1019 ? fntFreeText : fntContains;  // FREETEXT
    auto* f = static_cast<TLz_FuncCall*>(MakeSpecialCall(p, name, lparen, type, nullptr, columns, rparen));
    // The columns are the first argument, set when the call is made; the search text is appended
    // as the second with its comma, which gives CONTAINS(c, 'x') two items.
    AppendItem(p, f->args, comma, search);
    return f;
}

void AddFullTextLanguage(TLzCustomParser* p, TLz_Node* predicate, TSourceToken* comma, TSourceToken* language, TSourceToken* value)
{
    auto* f = Cast<TLz_FuncCall>(predicate);
    if (!f)
        return;
    // LANGUAGE and its value travel in one holder, so the predicate gets a single further argument
    // and not two.
    TLz_DummyNode* carrier = MakeHolder(p, language, value);
    carrier->token1 = language;
    carrier->token2 = value;
    AppendItem(p, f->args, comma, carrier);
}

// The call is made without an argument; type, value and style get fields of their own, and each
// comma goes to the item after it. In CONVERT(varchar(10), @d, 120) the first comma hangs on @d
// and the second on 120.
TLz_Node* MakeConvert(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_TypeName* type, TSourceToken* comma,
                      TLz_Node* expr, TSourceToken* comma2, TLz_Node* style, TSourceToken* rparen)
{
    auto* f = static_cast<TLz_FuncCall*>(MakeSpecialCall(p, name, lparen, fntConvert, nullptr, nullptr, rparen));
    f->SetndTypename(type);
    f->SetfuncTypename(type);
    f->SetndExpr(expr);
    if (expr)
        expr->TokenBefore = comma;
    f->SetndStyle(style);
    if (style)
        style->TokenBefore = comma2;
    return f;
}

namespace {

// One row of the type tables. A varyingKind of lfdNone means that the word has no kind of its own
// with VARYING.
struct TypeWord {
    const char16_t* word;
    TLzFieldDataType kind;
    TLzFieldDataType varyingKind;
};

// The type words with a kind of their own, and their kind with VARYING after them.
constexpr TypeWord kTypeWords[] = {
    {u"char", lfdChar, lfdCharVar},          {u"character", lfdCharacter, lfdCharacterVar},
    {u"nchar", lfdNchar, lfdNone},           {u"varchar", lfdVarchar, lfdNone},
    {u"nvarchar", lfdNVarchar, lfdNone},     {u"varbinary", lfdvarbinary, lfdNone},
    {u"binary", lfdbinary, lfdbinaryVar},    {u"float", lfdFloat, lfdNone},
    {u"decimal", lfddecimal, lfdNone},       {u"dec", lfdDec, lfdNone},
    {u"numeric", lfdNumeric, lfdNone},       {u"number", lfdnumber, lfdNone},
    {u"bit", lfdBit, lfdNone},               {u"integer", lfdInteger, lfdNone},
    {u"int", lfdInt, lfdNone},               {u"smallint", lfdSmallint, lfdNone},
    {u"tinyint", lfdTinyInt, lfdNone},       {u"bigint", lfdBigInt, lfdNone},
    {u"real", lfdReal, lfdNone},             {u"timestamp", lfdTimeStamp, lfdNone},
    {u"long", lfdLong, lfdNone},             {u"blob", lfdBlob, lfdNone},
    {u"clob", lfdClob, lfdNone},             {u"nclob", lfdNClob, lfdNone},
    {u"bfile", lfdBfile, lfdNone},           {u"xml", lfdXml, lfdNone},
    {u"geometry", lfdGeoMetry, lfdNone},     {u"geography", lfdGeoGraphy, lfdNone},
};

// These words count as types only when the caller passes bare; otherwise FindTypeWord gives nil
// for them and MssqlTypeName falls back to lfdGeneric.
constexpr TypeWord kBareTypeWords[] = {
    {u"text", lfdtext, lfdNone},
    {u"ntext", lfdntext, lfdNone},
    {u"image", lfdimage, lfdNone},
    {u"smallmoney", lfdsmallmoney, lfdNone},
};

// Searches by text, with the bare words as a second step. The result points into a constant table,
// so it stays valid and must not be freed.
const TypeWord* FindTypeWord(const TSourceToken* word, bool bare)
{
    if (!word)
        return nullptr;
    for (const TypeWord& w : kTypeWords)
        if (LzCompareTextInvariant(word->SourceCode, w.word) == 0)
            return &w;
    if (bare)
        for (const TypeWord& w : kBareTypeWords)
            if (LzCompareTextInvariant(word->SourceCode, w.word) == 0)
                return &w;
    return nullptr;
}

}  // namespace

TLz_TypeName* MssqlTypeName(TLzCustomParser* p, TSourceToken* national, TSourceToken* word, TSourceToken* varying,
                            bool bare)
{
    const TypeWord* w = FindTypeWord(word, bare);
    TLzFieldDataType kind = w ? w->kind : lfdGeneric;
    // NATIONAL TEXT is tested first because text is found only with bare set. CHAR VARYING becomes
    // lfdCharVar and VARCHAR VARYING lfdGeneric. With NATIONAL before it, CHAR VARYING keeps
    // lfdChar, and both extra words are passed on to MakeCharType.
    if (national && word && LzCompareTextInvariant(word->SourceCode, u"text") == 0)
        kind = lfdntext;
    else if (varying && !national)
        kind = w && w->varyingKind != lfdNone ? w->varyingKind : lfdGeneric;
    return MakeCharType(p, kind, national, word, varying);
}

TLz_TypeName* MssqlUserType(TLzCustomParser* p, TLz_Attr* schema, TSourceToken* dot, TSourceToken* name)
{
    // The type's texts write the whole name from _attrname (a name token of its own would
    // leave the schema out of them). A schema-qualified type is a user's object: its name is
    // written in the letter case of names, as its schema is, not in that of the built-in types.
    TLz_TypeName* t = MakeTypeName(p, lfdpldt_userdef, nullptr);
    // The schema, the dot and the name are joined into one dotted name, so dbo.Phone is a single
    // _attrname.
    t->_attrname = AppendNamePart(p, schema, dot, name);
    return t;
}

TLz_TypeName* MssqlXmlType(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TSourceToken* form,
                           TLz_Attr* collection, TSourceToken* rparen)
{
    // Only XML takes a name in its parentheses: its schema collection.
    if (!word || LzCompareTextInvariant(word->SourceCode, u"xml") != 0)
        return nullptr;
    // The optional form word, as in xml(CONTENT c), is stored as a second type name, while the
    // collection goes to _attrname as a user type's name does.
    TLz_TypeName* t = MakeTypeName(p, lfdXml, word);
    t->_stLparen = lparen;
    if (form)
        t->Set_stTypename2(form);
    t->_attrname = collection;
    t->_stRparen = rparen;
    return t;
}

// Returns the sequence's own name node, with the three words as raw tokens, and no node around it.
// Without a sequence the result is nil, though the words have been turned into keywords by then.
TLz_Attr* MssqlNextValueFor(TSourceToken* next, TSourceToken* value, TSourceToken* kwFor, TLz_Attr* sequence)
{
    // The words stay keywords before the sequence's name, in text order.
    for (TSourceToken* t : {next, value, kwFor})
        if (t)
            t->TokenType = ttKeyWord;
    if (sequence) {
        AddRawToken(sequence, next);
        AddRawToken(sequence, value);
        AddRawToken(sequence, kwFor);
        // The expression and the name start at NEXT: items laid out under it line up with it.
        sequence->SetStartToken(next);
    }
    return sequence;
}
