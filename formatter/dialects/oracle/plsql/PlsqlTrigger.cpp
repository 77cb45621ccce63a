/*
 * Models a parsed Oracle trigger as a tree of nodes and runs it through separate passes: a walk
 * over its tokens, plain text output, layout marks on the tokens, and parsing of the parts inside
 * it. TLzPlsql_Trigger drives these passes and hands them on to its body; for a compound trigger
 * they go through TLzPlsql_CompoundTriggerBody to the timing sections. Most clauses are generic
 * holders whose slots have no names of their own, so the walk, the text and the layout code must
 * agree on what each slot holds. The int1 field of the event clause decides how its slots are
 * read: 1 means the form with a table or view, and other values the schema or database form.
 * DoParseStatement has to run before anything that relies on the table token.
 */
#include "dialects/oracle/plsql/PlsqlTrigger.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// The blank is part of the result, so an optional token that is null adds nothing and leaves no
// double blank. This suits words that follow another word; PlsqlText is used where no blank may
// come first.
std::u16string Word(TSourceToken* t) { return t ? u" " + t->SourceCode : std::u16string(); }

// Marks a token as the start of an indented line. Null is accepted, so callers can pass an
// optional clause's token untested.
void BreakIndented(TSourceToken* t)
{
    if (!t)
        return;
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(GlobalFmtOpt->IndentLen());
}

// Joins the raw tokens with one blank each, so the tokens BEFORE and STATEMENT give "BEFORE
// STATEMENT". A null holder gives an empty string, but a holder must not contain null tokens,
// since each one is dereferenced.
std::u16string HolderText(TLz_DummyNode* d)
{
    std::u16string s;
    if (d)
        for (int i = 0; i < d->RawTokenCount(); ++i)
            s += (i > 0 ? u" " : u"") + d->RawToken(i)->SourceCode;
    return s;
}

// Sets the items of a list one empty line apart (the statements of a block are).
void SeparateItems(TLz_List* list)
{
    if (!list || !GlobalFmtOpt->InsertBlankLineInBatchSqls())
        return;
    // The loop stops before the last item, because the gap belongs between items: of three items,
    // only 0 and 1 are changed. Two line breaks make one empty line, and a token that already has
    // more keeps them.
    for (int i = 0; i + 1 < list->Count(); ++i)
        if (TLz_Node* n = list->NodeAt(i))
            if (TSourceToken* end = n->EndToken(); end && end->pp_linebreakafter() < 2)
                end->Setpp_linebreakafter(2);
}

}  // namespace

// The callback decides only how a token is written, so plain text and pretty text share the same
// spacing. Without a first word in token1 the result is empty, even if there are raw tokens.
std::u16string PlsqlTriggerOrderText(TLz_Node* ordering, const std::function<std::u16string(TSourceToken*)>& text)
{
    auto* o = dynamic_cast<TLz_DummyNode*>(ordering);
    if (!o || !o->token1)
        return {};
    std::u16string s = text(o->token1);
    bool joined = false;  // the token after a dot follows it directly
    for (int i = 0; i < o->RawTokenCount(); ++i) {
        TSourceToken* t = o->RawToken(i);
        // token1 is already written and may also be among the raw tokens; without this test it
        // would appear twice.
        if (t == o->token1)
            continue;
        // The test looks at the source text, not at what the callback returns, so a callback may
        // change the spelling without upsetting the blanks. For FOLLOWS a . t1 , t2 a blank goes
        // before a and t2 only: the dot and comma are punctuation, and t1 is joined to the dot.
        const bool punct = t->SourceCode == u"," || t->SourceCode == u".";
        if (!punct && !joined)
            s += u" ";
        s += text(t);
        joined = t->SourceCode == u".";
    }
    return s;
}

// ---------------------------------------------------------------- TLz_OracleReferencingClause

TLz_OracleReferencingClause::TLz_OracleReferencingClause(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    SetNodetype(T_OracleReferencingClause);
}

void TLz_OracleReferencingClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_stReferencing, pVisitor);
        if (_lstReferenceList)
            for (int i = 0; i < _lstReferenceList->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstReferenceList->NodeAt(i))) {
                    PlsqlVisitToken(item->token1, pVisitor);
                    PlsqlVisitToken(item->token2, pVisitor);
                    PlsqlVisitNode(item->node1, pVisitor);
                }
    });
}

// Items are written one after another without separators. An item whose slots hold NEW, AS and n
// adds " NEW AS n", and an empty slot adds nothing.
std::u16string TLz_OracleReferencingClause::GetAsText()
{
    std::u16string s = PlsqlText(_stReferencing);
    if (_lstReferenceList)
        for (int i = 0; i < _lstReferenceList->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstReferenceList->NodeAt(i))) {
                s += Word(item->token1) + Word(item->token2);
                if (item->node1)
                    s += u" " + item->node1->AsText();
            }
    return s;
}

// Has the same order and blanks as GetAsText, but takes the pretty text of each part. A new slot
// has to be added to both, and to Iterate.
std::u16string TLz_OracleReferencingClause::GetAsPrettyText()
{
    std::u16string s = _stReferencing ? _stReferencing->AsPrettyText() : std::u16string();
    if (_lstReferenceList)
        for (int i = 0; i < _lstReferenceList->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstReferenceList->NodeAt(i))) {
                if (item->token1)
                    s += u" " + item->token1->AsPrettyText();
                if (item->token2)
                    s += u" " + item->token2->AsPrettyText();
                if (item->node1)
                    s += u" " + item->node1->AsPrettyText();
            }
    return s;
}

// Only the node of an item has a layout of its own; the item's two tokens are left untouched.
void TLz_OracleReferencingClause::ppv3_subnodes()
{
    if (_lstReferenceList)
        for (int i = 0; i < _lstReferenceList->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstReferenceList->NodeAt(i)))
                if (item->node1)
                    item->node1->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// --------------------------------------------------------------------- TLzPlsql_TimingSection

TLzPlsql_TimingSection::TLzPlsql_TimingSection(TLzComponent* AOwner)
    : TLzPlsql_Node(AOwner), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_Element);
}

TLzPlsql_TimingSection::~TLzPlsql_TimingSection() = default;

void TLzPlsql_TimingSection::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitRawTokens(_timingPoint, pVisitor);
        PlsqlVisitToken(_stIs, pVisitor);
        PlsqlVisitToken(_stBegin, pVisitor);
        // The statements, EXCEPTION and the handlers are visited in one call between BEGIN and
        // END, which keeps the walk in source order.
        PlsqlVisitBody(procsect.get(), _proc_sect, _tokenexception, _opt_exception_clause, pVisitor);
        PlsqlVisitToken(_stEnd, pVisitor);
        PlsqlVisitRawTokens(_endTimingPoint, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

std::u16string TLzPlsql_TimingSection::GetAsText()
{
    const int indent = GlobalFmtOpt->BEStyle_BlockIndentSize();
    const std::u16string pad(static_cast<std::size_t>(indent), u' ');
    std::u16string s = HolderText(_timingPoint) + Word(_stIs) + u"\r\n" + PlsqlText(_stBegin);
    // _proc_sect only tells whether there are statements, while the text comes from procsect.
    // DoParse passes both to PlsqlParseBody, so the section should be parsed before its text is
    // asked for.
    if (_proc_sect)
        s += u"\r\n" + pad + IndentLines(procsect->AsText(), indent);
    // EXCEPTION stands in the same column as BEGIN and END, with the handlers one block indent
    // further in.
    if (_opt_exception_clause)
        s += u"\r\n" + PlsqlText(_tokenexception) + u"\r\n" + pad + IndentLines(PlsqlHandlersText(_opt_exception_clause), indent);
    return s + u"\r\n" + PlsqlText(_stEnd) + u" " + HolderText(_endTimingPoint) + PlsqlText(_semicolon);
}

void TLzPlsql_TimingSection::ppv3_linebreak()
{
    // IS gets no break, so it stays on the line of the timing point, as it does in GetAsText.
    PlsqlBreakBefore(_stBegin);
    PlsqlBreakBefore(_tokenexception);
    PlsqlBreakBefore(_stEnd);
}

void TLzPlsql_TimingSection::ppv3_subnodes()
{
    const int indent = GlobalFmtOpt->BEStyle_BlockIndentSize();
    if (_proc_sect)
        procsect->ppv3(this, true, indent, 0, nullptr, elUnknown);
    PlsqlLayoutHandlers(this, _opt_exception_clause, 0, indent);
}

int TLzPlsql_TimingSection::DoParse(TCustomSqlStatement* pSql)
{
    // The value returned is the base class's alone; parsing the body does not change it.
    const int r = TLzPlsql_Node::DoParse(pSql);
    PlsqlParseBody(procsect.get(), _proc_sect, _opt_exception_clause, pSql);
    return r;
}

// --------------------------------------------------------------- TLzPlsql_CompoundTriggerBody

TLzPlsql_CompoundTriggerBody::TLzPlsql_CompoundTriggerBody(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_Element);
}

void TLzPlsql_CompoundTriggerBody::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_stCompound, pVisitor);
        PlsqlVisitToken(_stTrigger, pVisitor);
        PlsqlVisitList(_decl_stmts, pVisitor);
        PlsqlVisitNodes(_sections, pVisitor);
        PlsqlVisitToken(_stEnd, pVisitor);
        PlsqlVisitToken(_opt_labelname, pVisitor);
    });
}

std::u16string TLzPlsql_CompoundTriggerBody::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    const std::u16string pad(static_cast<std::size_t>(indent), u' ');
    std::u16string s = PlsqlText(_stCompound) + Word(_stTrigger);
    // Declarations and sections are collected unindented in one string and indented together
    // afterwards, so nested lines keep their relative position.
    std::u16string items;
    // The gap goes before every item except the very first. As items is shared by both calls, the
    // first section is also set off from the declarations: d1, d2, s1, s2 become d1 and d2 on
    // adjacent lines, then an empty line before s1 and another before s2. These empty lines do not
    // depend on InsertBlankLineInBatchSqls, unlike those set in ppv3_linebreak.
    auto add = [&](TLz_List* list, const std::u16string& gap) {
        if (list)
            for (int i = 0; i < list->Count(); ++i) {
                if (!items.empty())
                    items = EnsureTrailingLineBreak(items) + gap;
                if (TLz_Node* n = list->NodeAt(i))
                    items += n->AsText();
            }
    };
    add(_decl_stmts, u"");
    add(_sections, u"\r\n");
    // With neither declarations nor sections, END follows directly on the line after COMPOUND
    // TRIGGER.
    if (!items.empty())
        s += u"\r\n" + pad + IndentLines(items, indent);
    s = EnsureTrailingLineBreak(s) + PlsqlText(_stEnd);
    return s + Word(_opt_labelname);
}

void TLzPlsql_CompoundTriggerBody::ppv3_linebreak()
{
    PlsqlBreakBefore(_stCompound);
    PlsqlBreakBefore(_stEnd);
    SeparateItems(_sections);
    // SeparateItems handles gaps within the sections only, so the empty line between the two lists
    // is set on the last declaration. Declarations are not spread apart from each other.
    if (_decl_stmts && _decl_stmts->Count() > 0 && GlobalFmtOpt->InsertBlankLineInBatchSqls())
        if (TLz_Node* last = _decl_stmts->NodeAt(_decl_stmts->Count() - 1))
            if (TSourceToken* end = last->EndToken(); end && end->pp_linebreakafter() < 2)
                end->Setpp_linebreakafter(2);
}

void TLzPlsql_CompoundTriggerBody::ppv3_subnodes()
{
    const int indent = GlobalFmtOpt->IndentLen();
    // Both lists go through the same routine with the same indent, so sections line up with the
    // declarations.
    PlsqlLayoutDeclarations(this, _decl_stmts, indent);
    PlsqlLayoutDeclarations(this, _sections, indent);
}

int TLzPlsql_CompoundTriggerBody::DoParse(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Node::DoParse(pSql);
    // Declarations are statements and sections are plain nodes, hence the two casts and the two
    // parse methods. An item of another class is passed over, and the items' results do not reach
    // the caller.
    if (_decl_stmts)
        for (int i = 0; i < _decl_stmts->Count(); ++i)
            if (auto* d = dynamic_cast<TCustomSqlStatement*>(_decl_stmts->NodeAt(i)))
                d->DoParseStatement(pSql);
    if (_sections)
        for (int i = 0; i < _sections->Count(); ++i)
            if (auto* s = dynamic_cast<TLzPlsql_Node*>(_sections->NodeAt(i)))
                s->DoParse(pSql);
    return r;
}

// --------------------------------------------------------------------------- TLzPlsql_Trigger

TLzPlsql_Trigger::TLzPlsql_Trigger(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_Trigger);
    SqlStatementType = sstplsql_createtrigger;
}

TLz_DummyNode* TLzPlsql_Trigger::EventClause() const
{
    return dynamic_cast<TLz_DummyNode*>(_ndDml_ddl_database_event_clause);
}

TLz_DummyNode* TLzPlsql_Trigger::WhenClause() const { return dynamic_cast<TLz_DummyNode*>(_ndOpt_whenCondition); }

void TLzPlsql_Trigger::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitNode(_CreateNode, pVisitor);
        PlsqlVisitToken(_kwTrigger, pVisitor);
        PlsqlVisitNode(_ndTriggername, pVisitor);
        if (auto* timing = dynamic_cast<TLz_DummyNode*>(_ndBefore_after_insteadof_clause)) {
            PlsqlVisitToken(timing->token1, pVisitor);
            PlsqlVisitToken(timing->token2, pVisitor);
        }
        if (TLz_DummyNode* e = EventClause()) {
            if (e->list1)
                for (int i = 0; i < e->list1->Count(); ++i) {
                    // The word between two events, such as OR, is kept on the later item, so it is
                    // visited before that item and skipped for the first.
                    if (i > 0)
                        PlsqlVisitToken(e->list1->Items(i).tokenBefore(), pVisitor);
                    if (auto* ev = dynamic_cast<TLz_DummyNode*>(e->list1->NodeAt(i))) {
                        PlsqlVisitToken(ev->token1, pVisitor);
                        PlsqlVisitToken(ev->token2, pVisitor);
                        if (ev->list1)
                            IterateListWithSeparators(ev->list1, pVisitor);
                    }
                }
            PlsqlVisitToken(e->token1, pVisitor);
            // In the table form the nodes hold the table, REFERENCING, the row clause and the
            // trigger order, in source order. The other form uses tokens only, so its nodes are
            // not visited.
            if (e->int1 == 1) {
                for (TSourceToken* t : {e->token2, e->token3, e->token4, e->token5})
                    PlsqlVisitToken(t, pVisitor);
                PlsqlVisitNode(e->node1, pVisitor);
                PlsqlVisitNode(e->node2, pVisitor);
                if (auto* row = dynamic_cast<TLz_DummyNode*>(e->node3))
                    for (TSourceToken* t : {row->token1, row->token2, row->token3})
                        PlsqlVisitToken(t, pVisitor);
                if (auto* order = dynamic_cast<TLz_DummyNode*>(e->node4)) {
                    PlsqlVisitToken(order->token1, pVisitor);
                    // Visits token1 once, then the remaining raw tokens, the same rule as in
                    // PlsqlTriggerOrderText.
                    for (int i = 0; i < order->RawTokenCount(); ++i)
                        if (order->RawToken(i) != order->token1)
                            PlsqlVisitToken(order->RawToken(i), pVisitor);
                }
                PlsqlVisitToken(e->token6, pVisitor);
            } else {
                for (TSourceToken* t : {e->token2, e->token3, e->token4})
                    PlsqlVisitToken(t, pVisitor);
            }
        }
        if (TLz_DummyNode* w = WhenClause()) {
            PlsqlVisitToken(w->token1, pVisitor);
            PlsqlVisitToken(w->token2, pVisitor);
            PlsqlVisitNode(w->node1, pVisitor);
            PlsqlVisitToken(w->token3, pVisitor);
        }
        PlsqlVisitNode(_plsql_block, pVisitor);
        if (_ndCallStmt)
            PlsqlVisitGathered(_ndCallStmt, pVisitor);
        PlsqlVisitNode(_ndCompoundBody, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_Trigger::CreatePP()
{
    // A printer that is already set is kept, so a repeated call does not create another.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_TriggerPP(this));
}

// Builds the text with a leading blank, because every word brings its own; GetAsText trims it.
// INSERT OR UPDATE OF sal ON emp comes out as " INSERT OR UPDATE OF sal ON emp".
std::u16string TLzPlsql_Trigger::EventText()
{
    TLz_DummyNode* e = EventClause();
    if (!e)
        return {};
    std::u16string s;
    if (e->list1)
        for (int i = 0; i < e->list1->Count(); ++i) {
            if (i > 0)
                s += Word(e->list1->Items(i).tokenBefore());
            if (auto* ev = dynamic_cast<TLz_DummyNode*>(e->list1->NodeAt(i))) {
                s += Word(ev->token1) + Word(ev->token2);
                if (ev->list1)
                    s += u" " + ListToPrettyText(ev->list1, false);
            }
        }
    s += Word(e->token1);
    if (e->int1 != 1) {
        // token3 and token4 are attached without blanks, since token3 is the dot of a qualified
        // schema: hr, dot and SCHEMA give " hr.SCHEMA". With no token3 only the single word is
        // written.
        s += Word(e->token2);
        if (e->token3)
            s += e->token3->SourceCode + PlsqlText(e->token4);
        return s;
    }
    s += Word(e->token2) + Word(e->token3) + Word(e->token4) + Word(e->token5);
    if (e->node1)
        s += u" " + e->node1->AsText();
    const std::u16string pad(static_cast<std::size_t>(GlobalFmtOpt->IndentLen()), u' ');
    // REFERENCING, the row clause and the trigger order each start an indented line.
    // EnsureTrailingLineBreak keeps the text before them from running on, whichever of them are
    // present.
    if (e->node2)
        s = EnsureTrailingLineBreak(s) + pad + e->node2->AsText();
    if (auto* row = dynamic_cast<TLz_DummyNode*>(e->node3))
        s = EnsureTrailingLineBreak(s) + pad + PlsqlText(row->token1) + Word(row->token2) + Word(row->token3);
    if (e->node4)
        s = EnsureTrailingLineBreak(s) + pad + PlsqlTriggerOrderText(e->node4, [](TSourceToken* t) { return t->SourceCode; });
    return s + Word(e->token6);
}

std::u16string TLzPlsql_Trigger::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    std::u16string s = _CreateNode ? _CreateNode->AsText() + u" " : std::u16string();
    s += PlsqlText(_kwTrigger) + u" " + (_ndTriggername ? _ndTriggername->AsText() : std::u16string());
    if (auto* timing = dynamic_cast<TLz_DummyNode*>(_ndBefore_after_insteadof_clause))
        s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(indent), u' ') + PlsqlText(timing->token1) +
            Word(timing->token2);
    std::u16string e = EventText();
    // Strips blanks and line breaks at both ends, since every character up to the blank counts.
    // The single blank added below then joins the events to the timing line.
    while (!e.empty() && e.front() <= u' ')
        e.erase(e.begin());
    while (!e.empty() && e.back() <= u' ')
        e.pop_back();
    s += u" " + e;
    if (TLz_DummyNode* w = WhenClause()) {
        std::u16string text = PlsqlText(w->token1) + u" " + PlsqlText(w->token2);
        text += u" " + IndentLines(w->node1 ? w->node1->AsText() : std::u16string(), LastLineLength(text) + 1) + u" " +
                PlsqlText(w->token3);
        s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(indent), u' ') + text;
    }
    // Each body form starts at the margin on a fresh line, without the indent that the clauses
    // above it get.
    if (_plsql_block)
        s = EnsureTrailingLineBreak(s) + _plsql_block->AsText();
    if (_ndCallStmt)
        s = EnsureTrailingLineBreak(s) + _ndCallStmt->AsText();
    if (_ndCompoundBody)
        s = EnsureTrailingLineBreak(s) + _ndCompoundBody->AsText();
    return s + SemicolonText();
}

void TLzPlsql_Trigger::ppv3_linebreak()
{
    if (auto* timing = dynamic_cast<TLz_DummyNode*>(_ndBefore_after_insteadof_clause))
        BreakIndented(timing->token1);
    // Only the table form has these clauses as nodes; for other forms the slots are not read. The
    // lines broken here are the ones that EventText starts.
    if (TLz_DummyNode* e = EventClause(); e && e->int1 == 1) {
        if (e->node2)
            BreakIndented(e->node2->StartToken());
        if (auto* row = dynamic_cast<TLz_DummyNode*>(e->node3))
            BreakIndented(row->token1);
        if (auto* order = dynamic_cast<TLz_DummyNode*>(e->node4))
            BreakIndented(order->token1);
    }
    if (TLz_DummyNode* w = WhenClause())
        BreakIndented(w->token1);
}

void TLzPlsql_Trigger::ppv3_subnodes()
{
    // The line break before REFERENCING is already set in ppv3_linebreak; this lays out only what
    // is inside the clause.
    if (TLz_DummyNode* e = EventClause(); e && e->int1 == 1 && e->node2)
        e->node2->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (TLz_DummyNode* w = WhenClause(); w && w->node1)
        w->node1->ppv3(this, false, 0, 0, w->token1, elUnknown);
    if (_plsql_block)
        _plsql_block->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (_ndCallStmt)
        _ndCallStmt->ppv3(this, true, 0, 0, nullptr, elUnknown);
    if (_ndCompoundBody)
        _ndCompoundBody->ppv3(this, true, 0, 0, nullptr, elUnknown);
}

int TLzPlsql_Trigger::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (_ndTriggername)
        _ndTriggername->doParse(this, _ndTriggername, elcreatetriggerTriggerName);
    // The event clause is a holder in every tree the grammar builds; anything else is not
    // read rather than trusted.
    if (TLz_DummyNode* e = EventClause(); e && e->int1 == 1)
        if (auto* table = dynamic_cast<TLz_Attr*>(e->node1)) {
            // The last token is the table's own name: for hr.emp it is emp, not hr. ScopeToken
            // returns this token, and it stays null if the event clause names no table.
            FTableToken = table->GetLastToken();
            if (FTableToken)
                FTableToken->Location = elcreatetriggerTableName;
            table->doParse(this, table, elcreatetriggerTableName);
        }
    // The body gets this trigger as its enclosing statement, not pSql. The table token must be set
    // by now, because a lookup through ScopeToken while the block is parsed would otherwise find
    // null.
    if (auto* block = dynamic_cast<TCustomSqlStatement*>(_plsql_block))
        block->DoParseStatement(this);
    if (auto* compound = dynamic_cast<TLzPlsql_Node*>(_ndCompoundBody))
        compound->DoParse(this);
    // The condition is parsed after the body although it is written before it, and also with this
    // trigger as its enclosing statement.
    if (TLz_DummyNode* w = WhenClause())
        PlsqlParseExpr(w->node1, this, elplsqlexpr);
    return result;
}
