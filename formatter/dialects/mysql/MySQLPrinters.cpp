#include "dialects/mysql/MySQLPrinters.h"

#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLControlStatements.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "statements/SelectStatement.h"
#include "tree/CaseExpression.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

std::u16string Tok(TSourceToken* t) { return LzTokText(t, true); }
std::u16string TrimEnd(std::u16string t)
{
    while (!t.empty() && (t.back() == u'\r' || t.back() == u'\n' || t.back() == u' '))
        t.pop_back();
    return t;
}

// A node's pretty text; when that leaves out one of its tokens (a part its printer does not
// write), its tokens in order instead, so no word is lost.
std::u16string Text(TLz_Node* n)
{
    std::u16string t = TrimEnd(LzNodeText(n, true));
    return n && PPFirstMissingToken(n, t) ? PPTokenStreamText(n) : t;
}

// A data type's text with the words the type keeps as its raw tokens (UNSIGNED, ZEROFILL, a
// character set, ENUM and SET values), which its own text leaves out.
std::u16string TypeText(TLz_TypeName* type)
{
    std::u16string t = Text(type);
    if (!type)
        return t;
    const TSourceToken* prev = nullptr;
    for (int i = 0; i < type->RawTokenCount(); ++i) {
        TSourceToken* w = type->RawToken(i);
        const bool glued = w->SourceCode == u"," || w->SourceCode == u")" || (prev && prev->SourceCode == u"(") ||
                           (w->SourceCode == u"(" && i == 0);
        t += (glued ? u"" : u" ") + Tok(w);
        prev = w;
    }
    return t;
}

// A child statement's text, ending with its ";" when it has one.
std::u16string StmtText(TCustomSqlStatement* s)
{
    if (!s)
        return {};
    std::u16string t = TrimEnd(s->AsPrettyText());
    if (PPFirstMissingToken(s, t, s->_semicolon))
        t = TrimEnd(PPTokenStreamText(s));
    const std::u16string semicolon = s->_semicolon ? s->_semicolon->SourceCode : std::u16string();
    if (!semicolon.empty() && (t.size() < semicolon.size() || t.compare(t.size() - semicolon.size(), semicolon.size(), semicolon) != 0))
        t += semicolon;
    return t;
}

// " word" when the word is there, nothing otherwise.
std::u16string Spaced(TSourceToken* t) { return t ? u" " + Tok(t) : std::u16string(); }

void NewLine(std::u16string& t) { t = EnsureTrailingLineBreak(t); }

// A source text with its line breaks written as CR LF.
std::u16string CrLfBreaks(const std::u16string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r'))
            r += u'\r';
        r += s[i];
    }
    return r;
}

// X placed where it starts on the current line, its further lines under its first character.
void Hang(std::u16string& t, const std::u16string& x) { t += IndentLines(x, LastLineLength(t)); }

// A nested body: new line, two blanks, the body two columns in.
void Nested(std::u16string& t, const std::u16string& body)
{
    NewLine(t);
    t += u"  " + IndentLines(body, 2);
}

// The statement's ";" as the layout left it; a statement not laid out (split from a script) has
// it as its last token, written as typed.
std::u16string Semicolon(TCustomSqlStatement* s)
{
    if (!s || s->_semicolon)
        return s ? Tok(s->_semicolon) : std::u16string();
    TSourceToken* t = PPStatementSemicolon(*s);
    return t ? t->SourceCode : std::u16string();
}

// The statements of a body on consecutive lines.
std::u16string Join(TLzStatementList& body)
{
    std::u16string r;
    for (int i = 0; i < body.Count(); ++i) {
        if (i > 0)
            NewLine(r);
        r += StmtText(body.GetStatement(i));
    }
    return r;
}

std::u16string JoinNodes(TLz_List* body)
{
    std::u16string r;
    for (int i = 0; body && i < body->Count(); ++i) {
        if (i > 0)
            NewLine(r);
        r += StmtText(dynamic_cast<TCustomSqlStatement*>(body->NodeAt(i)));
    }
    return r;
}

// The parameters as the separators give them, on one line.
std::u16string Params(TLz_List* params)
{
    std::u16string r;
    for (int i = 0; params && i < params->Count(); ++i) {
        if (i > 0)
            r += Tok(params->Items(i).tokenBefore());
        if (auto* prm = dynamic_cast<TLz_MySQLFuncParam*>(params->NodeAt(i)))
            r += (prm->_stInOut ? Tok(prm->_stInOut) + u" " : std::u16string()) + Tok(prm->_stparameter_name) + u" " +
                 TypeText(prm->_ndTypename);
        else
            r += Text(params->NodeAt(i));
    }
    return r;
}

void Characteristics(std::u16string& t, TLz_List* list)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* c = dynamic_cast<TLz_DummyNode*>(list->NodeAt(i))) {
            NewLine(t);
            t += Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
        }
}

// The options before the routine's kind word on a line of their own: DEFINER = user@host is
// written without blanks, the other options one blank apart.
void Definer(std::u16string& t, TLz_DummyNode* options)
{
    if (!options || options->RawTokenCount() == 0)
        return;
    NewLine(t);
    std::u16string line;
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *options->RawTokens()) {
        const bool glued = prev && (prev->SourceCode == u"=" || prev->SourceCode == u"@" || w->SourceCode == u"=" ||
                                    (!w->SourceCode.empty() && w->SourceCode.front() == u'@'));
        if (prev && !glued)
            line += u" ";
        line += Tok(w);
        prev = w;
    }
    t += line;
    NewLine(t);
}

// The body of a routine after its head: the block's BEGIN and END at the column of CREATE, the
// statements two blanks in; a body without BEGIN is its one statement, two blanks in.
void RoutineBody(std::u16string& t, _TMySQLCreateRoutine* r, TLzStatementList& body)
{
    TLz_MySQLBlock* block = r->_ndSqlBlock;
    if (block) {
        NewLine(t);
        if (block->_stStartLabel)
            t += Tok(block->_stStartLabel) + u" ";
        t += Tok(block->_stBegin);
    }
    Nested(t, Join(body));
    if (block) {
        NewLine(t);
        t += Tok(block->_stEnd) + Spaced(block->_stEndLabel);
    }
    // The routine's text ends with its last word: what the script puts after it (its end, the
    // next line) is not the routine's.
    t = TrimEnd(t);
}

std::u16string LabelPrefix(_TMySQLLabelledLoop* n)
{
    return n->_stStartLabel ? Tok(n->_stStartLabel) + u" " : std::u16string();
}

std::u16string LoopEnd(_TMySQLLabelledLoop* n, TSourceToken* endWord, TCustomSqlStatement* s)
{
    return Tok(n->_stEnd) + Spaced(endWord) + Spaced(n->_stEndLabel) + Semicolon(s);
}

}  // namespace

// ------------------------------------------------------------------------------------ routines

std::u16string TMySQLCreateFunctionPP::PrintParsed(TMySQLCreateFunction& st)
{
    auto* r = dynamic_cast<_TMySQLCreateFunction*>(st.Root());
    if (!r)
        return {};
    auto* s = &st;
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stFunction) + u" " + Text(r->_functionname) + Tok(r->_stLparen) + Params(r->_lstParameters);
    // The function's closing parenthesis has a blank before it, even after an empty list.
    t += u" " + Tok(r->_stRparen);
    NewLine(t);
    t += Tok(r->_stReturns) + u" " + TypeText(r->_ndTypename);
    Characteristics(t, r->_lstCharacteristic);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

std::u16string TMySQLCreateProcedurePP::PrintParsed(TMySQLCreateProcedure& st)
{
    auto* r = dynamic_cast<_TMySQLCreateProcedure*>(st.Root());
    if (!r)
        return {};
    auto* s = &st;
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stProcedure) + u" " + Text(r->_ndProcedureName) + Tok(r->_stLparen) +
         Params(r->_lstParameters) + Tok(r->_stRparen);
    Characteristics(t, r->_lstCharacteristic);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

std::u16string TMySQLCreateTriggerPP::PrintParsed(TMySQLCreateTrigger& st)
{
    auto* r = dynamic_cast<_TMySQLCreateTrigger*>(st.Root());
    if (!r)
        return {};
    auto* s = &st;
    std::u16string t = Tok(r->_stCreate);
    Definer(t, r->_ndDefiner);
    t += u" " + Tok(r->_stTrigger) + u" " + Text(r->_ndTriggerName) + u" " + Tok(r->_stAction) + u" " +
         Tok(r->_stEvent);
    NewLine(t);
    t += Tok(r->_stOn) + u" " + Text(r->_ndObjName);
    NewLine(t);
    t += Tok(r->_stFor) + u" " + Tok(r->_stEach) + u" " + Tok(r->_stRow);
    RoutineBody(t, r, *s->SqlStatements);
    return t;
}

// ------------------------------------------------------------------------------- IF and CASE

std::u16string TMySQLIfStmtPP::PrintParsed(TMySQLIfStmt& st)
{
    auto* n = dynamic_cast<_TMySQLIfStmt*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    std::u16string t = Tok(n->_stIf) + u" ";
    Hang(t, Text(n->_ndCondition));
    t += u" " + Tok(n->_stThen) + u" ";
    Hang(t, Join(*s->thenStmt));
    std::u16string e;
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i) {
        auto* b = dynamic_cast<_TMySQLElseIf*>(n->_lstElseIf->NodeAt(i));
        if (!b)
            continue;
        if (!e.empty())
            NewLine(e);
        e += Tok(b->_stElseIf) + u" ";
        Hang(e, Text(b->_ndCondition));
        e += u" " + Tok(b->_stThen) + u" ";
        Hang(e, Join(*b->sqlstmt));
    }
    Nested(t, e);
    if (TLz_DummyNode* els = n->_ndElseStmt) {
        std::u16string f = Tok(els->token1) + u" ";
        Hang(f, Join(*s->elseStmt));
        Nested(t, f);
    }
    NewLine(t);
    return t + Tok(n->_stEnd) + Spaced(n->_stEndif) + Semicolon(s);
}

std::u16string TMySQLCaseStmtPP::PrintParsed(TMySQLCaseStmt& st)
{
    auto* n = dynamic_cast<_TMysqlCaseStmt*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    std::u16string t = Tok(n->_stCase);
    if (n->_ndCaseArg)
        t += u" " + Text(n->_ndCaseArg);
    std::u16string w;
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i) {
        auto* arm = dynamic_cast<TLzCaseWhen*>(n->_lstWhenClause->NodeAt(i));
        if (!arm)
            continue;
        if (!w.empty())
            NewLine(w);
        w += Tok(arm->RawToken(0)) + u" ";
        Hang(w, Text(arm->WhenExpr));
        w += u" " + Tok(arm->RawToken(1)) + u" ";
        Hang(w, JoinNodes(arm->SqlStatements));
    }
    NewLine(t);
    t += w;
    if (TLz_DummyNode* els = n->_ndCaseDefault) {
        NewLine(t);
        t += Tok(els->token1) + u" ";
        Hang(t, Join(s->elseStatements()));
    }
    NewLine(t);
    return t + Tok(n->_stEnd) + Spaced(n->_stIf) + Semicolon(s);
}

// ------------------------------------------------------------------------------------ loops

std::u16string TMySQLLoopStmtPP::PrintParsed(TMySQLLoopStmt& st)
{
    auto* n = dynamic_cast<_TMySQLLoopStmt*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    std::u16string t = LabelPrefix(n) + Tok(n->_stLoop);
    Nested(t, Join(s->LoopStmt()));
    NewLine(t);
    // The END LOOP line begins with one blank.
    return t + u" " + LoopEnd(n, n->_stEndLoop, s);
}

std::u16string TMySQLRepeatStmtPP::PrintParsed(TMySQLRepeatStmt& st)
{
    auto* n = dynamic_cast<_TMySQLRepeatStmt*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    std::u16string t = LabelPrefix(n) + Tok(n->_stRepeat);
    Nested(t, Join(s->RepeatStmt()));
    NewLine(t);
    t += Tok(n->_stUntil) + u" ";
    Hang(t, Text(n->_ndExpr));
    NewLine(t);
    return t + LoopEnd(n, n->_stEndRepeat, s);
}

std::u16string TMySQLWhileStmtPP::PrintParsed(TMySQLWhileStmt& st)
{
    auto* n = dynamic_cast<_TMySQLWhileStmt*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    // WHILE always has a blank before it, after a label too.
    std::u16string t = LabelPrefix(n) + u" " + Tok(n->_stWhile) + u" ";
    Hang(t, Text(n->_ndExpr));
    t += u" " + Tok(n->_stDo);
    Nested(t, Join(s->WhileStmt()));
    NewLine(t);
    return t + LoopEnd(n, n->_stEndWhile, s);
}

// ----------------------------------------------------------------------------------- DECLARE

namespace {

void DeclareHandler(std::u16string& t, _TMysqlDeclare* d, TMySQLDeclare* s)
{
    t += u" " + Tok(d->_sthandlerType) + u" " + Tok(d->_stHandler);
    NewLine(t);
    t += Tok(d->_stFor) + u" ";
    for (int i = 0; d->_lstHandlerConditions && i < d->_lstHandlerConditions->Count(); ++i) {
        if (i > 0)
            t += Tok(d->_lstHandlerConditions->Items(i).tokenBefore());
        if (auto* c = dynamic_cast<TLz_DummyNode*>(d->_lstHandlerConditions->NodeAt(i)))
            t += Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
    }
    Nested(t, StmtText(s->_sqlstmt));
}

}  // namespace

std::u16string TMySQLDeclarePP::PrintParsed(TMySQLDeclare& st)
{
    auto* d = dynamic_cast<_TMysqlDeclare*>(st.Root());
    if (!d)
        return {};
    auto* s = &st;
    std::u16string t = Tok(d->_stDeclare);
    switch (d->_DeclareType) {
    case 1:
        t += u" " + ListToPrettyText(d->_lstName_list, false) + u" " + TypeText(d->_ndTypename);
        if (TLz_DummyNode* def = d->_ndDefaultValue)
            t += u" " + Tok(def->token1) + u" " + Text(def->node1);
        break;
    case 2:
        t += u" " + Tok(d->_stConditionName) + u" " + Tok(d->_stCondition) + u" " + Tok(d->_stFor);
        if (TLz_DummyNode* c = d->_ndNamedCondition)
            t += u" " + Tok(c->token1) + Spaced(c->token2) + Spaced(c->token3);
        break;
    case 3:
        t += u" " + Tok(d->_stCursorName) + u" " + Tok(d->_stCursor) + u" " + Tok(d->_stFor) + u" ";
        Hang(t, StmtText(s->SelectStmt ? s->SelectStmt : s->_sqlstmt));
        break;
    case 4: DeclareHandler(t, d, s); break;
    default: break;
    }
    return t + Semicolon(s);
}

// ------------------------------------------------------------- FETCH, OPEN, RETURN and SET

std::u16string TMySQLFetchCursorPP::PrintParsed(TMySQLFetchCursor& st)
{
    auto* n = dynamic_cast<_TMysqlFetchCursor*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    return Tok(n->_stFetch) + Spaced(n->_stNext) + Spaced(n->_stFrom) + u" " + Tok(n->_stCursorName) + u" " +
           Tok(n->_stInto) + u" " + ListToPrettyText(n->_lstName, false) + Semicolon(s);
}

std::u16string TMySQLOpenCursorPP::PrintParsed(TMySQLOpenCursor& st)
{
    auto* n = dynamic_cast<_TMysqlOpenCursor*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    return Tok(n->_stOpen) + u" " + Tok(n->_stCursorName) + Semicolon(s);
}

std::u16string TMySQLReturnPP::PrintParsed(TMySQLReturn& st)
{
    auto* n = dynamic_cast<_TMySQLReturn*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    return Tok(n->_stReturn) + u" " + Text(n->_expr) + Semicolon(s);
}

std::u16string TMySQLSetPP::PrintParsed(TMySQLSet& st)
{
    auto* n = dynamic_cast<_TMysqlSet*>(st.Root());
    if (!n)
        return {};
    auto* s = &st;
    // The statement as written from its first word to its last: the node keeps the words, the
    // blanks, line breaks and comments between them are read from the text, and so are the
    // comments that stand on the lines before the first word.
    std::u16string t;
    if (TSourceToken* first = n->RawTokenCount() > 0 ? n->RawToken(0) : nullptr; first && first->Container)
        if (const int k = LzAcceptableCommentBeforeThisToken(*first->Container, first); k != -1)
            t = EnsureTrailingLineBreak(CrLfBreaks(LzGetAcceptableCommentBeforeThisToken(*first->Container, first, k, 0)));
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *n->RawTokens()) {
        TSourceTokenList* text = w->Container;
        if (prev && text && prev->Container == text && prev->posinlist >= 0 && w->posinlist > prev->posinlist) {
            for (int k = prev->posinlist + 1; k < w->posinlist; ++k)
                if (TSourceToken* between = text->GetItem(k))
                    t += CrLfBreaks(between->SourceCode);
        } else if (prev) {
            t += u" ";
        }
        t += w->SourceCode;
        prev = w;
    }
    return t + Semicolon(s);
}
