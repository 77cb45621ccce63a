/*
 * Composes the text of MySQL stored-code statements from their parse nodes: routines, triggers,
 * blocks, IF, CASE, loops, DECLARE, cursor statements, RETURN and SET. A TMySQLTextStyle passed
 * down by reference carries the one choice, pretty or plain, and turns tokens, nodes, types and
 * child statements into text. Composers append to one string from left to right, so the order of
 * the calls is the order of the words. A composer takes no indent depth: it writes its lines as if
 * from column 0, and MySQLNested or MySQLHang shifts text that is put inside other text. A child's
 * text comes in through Stmt, which also sees to its ";".
 */
#include "dialects/mysql/MySQLStmtTexts.h"

#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLControlStatements.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "printers/PrinterSupport.h"
#include "statements/SelectStatement.h"
#include "tree/CaseExpression.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

bool EndsWith(const std::u16string& t, const std::u16string& tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a tail
    // longer than the text. An empty tail matches every text, so Stmt tests for that before it
    // calls.
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
}

// A source text with its line breaks written as CR LF.
std::u16string CrLfBreaks(const std::u16string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only a line feed without a carriage return before it gets one, so breaks already written
        // CR LF are not doubled: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r'))
            r += u'\r';
        r += s[i];
    }
    return r;
}

}  // namespace

void MySQLNewLine(std::u16string& t) { t = EnsureTrailingLineBreak(t); }

// Appends x so that its further lines start at the column where t's last line ends now. After "IF
// ", three characters long, the second line of a condition gets three blanks. The width is
// measured before x is appended, so t must already hold the keyword and its blank.
void MySQLHang(std::u16string& t, const std::u16string& x) { t += IndentLines(x, LastLineLength(t)); }

// Puts the body on new lines two blanks in. The first line's blanks are written here and
// IndentLines sees to the lines after it. The new line and its two blanks are added for an empty
// body too.
void MySQLNested(std::u16string& t, const std::u16string& body)
{
    MySQLNewLine(t);
    t += u"  " + IndentLines(body, 2);
}

// ------------------------------------------------------------------------------- the style

std::u16string TMySQLTextStyle::Tok(TSourceToken* t) const { return LzTokText(t, fPretty); }

// The blank belongs to the token, so optional words can be chained without a test at each call: an
// absent one leaves neither a word nor a doubled blank.
std::u16string TMySQLTextStyle::Spaced(TSourceToken* t) const { return t ? u" " + Tok(t) : std::u16string(); }

std::u16string TMySQLTextStyle::Node(TLz_Node* n) const
{
    // White space at the end goes because the composers put their own blank or line break after a
    // node.
    std::u16string t = TrimTrailingWhiteSpace(LzNodeText(n, fPretty));
    // A pretty text that leaves out one of the node's tokens (a part its printer does not
    // write) is replaced by the tokens in order, so no word is lost.
    return fPretty && n && PPFirstMissingToken(n, t) ? PPTokenStreamText(n) : t;
}

std::u16string TMySQLTextStyle::Type(TLz_TypeName* type) const
{
    std::u16string t = Node(type);
    if (!type)
        return t;
    // The type's raw tokens are appended after the node's own text, with blanks set by the
    // neighbours alone. The tokens ( 10 , 2 ) come out as "(10, 2)": the first "(" sticks to what
    // precedes it, 10 sticks to the "(", the comma and ")" stick to the left, and 2 gets a blank.
    // A "(" further on gets a blank before it, unless it follows another "(".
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

std::u16string TMySQLTextStyle::Stmt(TCustomSqlStatement* s) const
{
    if (!s)
        return {};
    std::u16string t = TrimTrailingWhiteSpace(fPretty ? s->AsPrettyText() : s->AsText());
    // The statement's ";" is handed to the check as well, since the text may still lack it at this
    // point; the lines below add it.
    if (fPretty && PPFirstMissingToken(s, t, s->_semicolon))
        t = TrimTrailingWhiteSpace(PPTokenStreamText(s));
    const std::u16string semicolon = s->_semicolon ? s->_semicolon->SourceCode : std::u16string();
    // Some texts already end in their ";", as those of the composers that call Semicolon do, and
    // others stop before it. "RETURN 1" gains one here and "RETURN 1;" stays as it is. A statement
    // without a ";" token gets none.
    if (!semicolon.empty() && !EndsWith(t, semicolon))
        t += semicolon;
    return t;
}

std::u16string TMySQLTextStyle::Semicolon(TCustomSqlStatement* s) const
{
    // Only a pretty text of a statement whose _semicolon is not set goes on to the search below.
    // Otherwise _semicolon is written in the style, and no statement gives an empty text.
    if (!s || s->_semicolon || !fPretty)
        return s ? Tok(s->_semicolon) : std::u16string();
    // A statement not laid out (split from a script) has its ";" as its last token, as typed.
    TSourceToken* t = PPStatementSemicolon(*s);
    return t ? t->SourceCode : std::u16string();
}

// Line breaks stand between the statements and not after the last, so the caller decides what
// follows: a new line before END, or nothing.
std::u16string TMySQLTextStyle::Join(TLzStatementList& body) const
{
    std::u16string r;
    for (int i = 0; i < body.Count(); ++i) {
        if (i > 0)
            MySQLNewLine(r);
        r += Stmt(body.GetStatement(i));
    }
    return r;
}

// The same as Join for a node list, which the arms of a CASE statement use. An item that is not a
// statement adds no text of its own but keeps its line break; a null list gives an empty text.
std::u16string TMySQLTextStyle::JoinNodes(TLz_List* body) const
{
    std::u16string r;
    for (int i = 0; body && i < body->Count(); ++i) {
        if (i > 0)
            MySQLNewLine(r);
        r += Stmt(dynamic_cast<TCustomSqlStatement*>(body->NodeAt(i)));
    }
    return r;
}

std::u16string TMySQLTextStyle::Params(TLz_List* params) const
{
    std::u16string r;
    for (int i = 0; params && i < params->Count(); ++i) {
        // The separator is the token kept with the item that follows it, and no blank is added
        // after it: the parameters a INT and b INT join as "a INT,b INT".
        if (i > 0)
            r += Tok(params->Items(i).tokenBefore());
        if (auto* prm = dynamic_cast<TLz_MySQLFuncParam*>(params->NodeAt(i)))
            r += (prm->_stInOut ? Tok(prm->_stInOut) + u" " : std::u16string()) + Tok(prm->_stparameter_name) + u" " +
                 Type(prm->_ndTypename);
        else
            r += Node(params->NodeAt(i));
    }
    return r;
}

// Writes up to three words one blank apart. Only the tokens are written: a node the dummy node
// also holds, such as a DEFAULT value, is the caller's to add.
std::u16string TMySQLTextStyle::Words(TLz_DummyNode* n) const
{
    return n ? Tok(n->token1) + Spaced(n->token2) + Spaced(n->token3) : std::u16string();
}

// Writes the statement as typed, taking SourceCode rather than Tok, so the style does not touch
// its words. The node must not be null; TMySQLSet::ComposeText checks that before it calls.
std::u16string TMySQLTextStyle::RawStatement(TLz_Node* n) const
{
    std::u16string t;
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *n->RawTokens()) {
        TSourceTokenList* text = w->Container;
        // The node holds only its words, so the blanks, comments and breaks between two of them
        // are fetched from the token list both belong to, by position. Words from different lists,
        // or not in ascending order, have no such gap to copy and get one blank instead.
        if (prev && text && prev->Container == text && prev->posinlist >= 0 && w->posinlist > prev->posinlist) {
            for (int k = prev->posinlist + 1; k < w->posinlist; ++k)
                if (TSourceToken* between = text->GetItem(k))
                    t += fPretty ? CrLfBreaks(between->SourceCode) : between->SourceCode;
        } else if (prev) {
            t += u" ";
        }
        t += w->SourceCode;
        prev = w;
    }
    return t;
}

// ------------------------------------------------------------------------------------ routines

namespace {

void Characteristics(std::u16string& t, TLz_List* list, const TMySQLTextStyle& x)
{
    // The break goes before each characteristic, so the last line is left open and RoutineBody
    // starts the next one itself.
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* c = dynamic_cast<TLz_DummyNode*>(list->NodeAt(i))) {
            MySQLNewLine(t);
            t += x.Words(c);
        }
}

// The options before the routine's kind word on a line of their own: DEFINER = user@host is
// written without blanks, the other options (ALGORITHM, SQL SECURITY) one blank apart.
void Definer(std::u16string& t, TLz_DummyNode* options, const TMySQLTextStyle& x)
{
    // Without options t stays as it is, and the kind word follows CREATE on the same line. With
    // options the text ends in a line break, and since the callers add a blank before the kind
    // word, that line begins with one blank.
    if (!options || options->RawTokenCount() == 0)
        return;
    MySQLNewLine(t);
    std::u16string line;
    TSourceToken* prev = nullptr;
    for (TSourceToken* w : *options->RawTokens()) {
        // The tokens DEFINER = u @ h become "DEFINER=u@h", while SQL SECURITY INVOKER after them
        // keeps its blanks. The test of the first character also covers a word that carries the
        // "@" itself, such as "@h".
        const bool glued = prev && (prev->SourceCode == u"=" || prev->SourceCode == u"@" || w->SourceCode == u"=" ||
                                    (!w->SourceCode.empty() && w->SourceCode.front() == u'@'));
        if (prev && !glued)
            line += u" ";
        line += x.Tok(w);
        prev = w;
    }
    t += line;
    MySQLNewLine(t);
}

// The body of a routine after its head: the block's BEGIN and END at the column of CREATE, the
// statements two blanks in; a body without BEGIN is its one statement, two blanks in.
void RoutineBody(std::u16string& t, _TMySQLCreateRoutine* r, TLzStatementList& body, const TMySQLTextStyle& x)
{
    TLz_MySQLBlock* block = r->_ndSqlBlock;
    if (block) {
        MySQLNewLine(t);
        if (block->_stStartLabel)
            t += x.Tok(block->_stStartLabel) + u" ";
        t += x.Tok(block->_stBegin);
    }
    MySQLNested(t, x.Join(body));
    if (block) {
        MySQLNewLine(t);
        t += x.Tok(block->_stEnd) + x.Spaced(block->_stEndLabel);
    }
    // The routine's text ends with its last word: what the script puts after it (its end, the
    // next line) is not the routine's.
    t = TrimTrailingWhiteSpace(t);
}

}  // namespace

std::u16string TMySQLCreateFunction::ComposeText(const TMySQLTextStyle& x)
{
    // A root of another kind, or none, gives an empty text; the other composers begin with the
    // same guard. A function f with one parameter starts as "CREATE FUNCTION f(a INT )", with
    // "RETURNS INT" on the next line.
    auto* r = dynamic_cast<_TMySQLCreateFunction*>(Root());
    if (!r)
        return {};
    std::u16string t = x.Tok(r->_stCreate);
    Definer(t, r->_ndDefiner, x);
    t += u" " + x.Tok(r->_stFunction) + u" " + x.Node(r->_functionname) + x.Tok(r->_stLparen) +
         x.Params(r->_lstParameters);
    // The function's closing parenthesis has a blank before it, even after an empty list.
    t += u" " + x.Tok(r->_stRparen);
    MySQLNewLine(t);
    t += x.Tok(r->_stReturns) + u" " + x.Type(r->_ndTypename);
    Characteristics(t, r->_lstCharacteristic, x);
    RoutineBody(t, r, *SqlStatements, x);
    return t;
}

std::u16string TMySQLCreateProcedure::ComposeText(const TMySQLTextStyle& x)
{
    auto* r = dynamic_cast<_TMySQLCreateProcedure*>(Root());
    if (!r)
        return {};
    std::u16string t = x.Tok(r->_stCreate);
    Definer(t, r->_ndDefiner, x);
    // Unlike in a function, the closing parenthesis follows the parameters directly: "CREATE
    // PROCEDURE p(a INT)".
    t += u" " + x.Tok(r->_stProcedure) + u" " + x.Node(r->_ndProcedureName) + x.Tok(r->_stLparen) +
         x.Params(r->_lstParameters) + x.Tok(r->_stRparen);
    Characteristics(t, r->_lstCharacteristic, x);
    RoutineBody(t, r, *SqlStatements, x);
    return t;
}

std::u16string TMySQLCreateTrigger::ComposeText(const TMySQLTextStyle& x)
{
    auto* r = dynamic_cast<_TMySQLCreateTrigger*>(Root());
    if (!r)
        return {};
    std::u16string t = x.Tok(r->_stCreate);
    Definer(t, r->_ndDefiner, x);
    t += u" " + x.Tok(r->_stTrigger) + u" " + x.Node(r->_ndTriggerName) + u" " + x.Tok(r->_stAction) + u" " +
         x.Tok(r->_stEvent);
    MySQLNewLine(t);
    t += x.Tok(r->_stOn) + u" " + x.Node(r->_ndObjName);
    MySQLNewLine(t);
    t += x.Tok(r->_stFor) + u" " + x.Tok(r->_stEach) + u" " + x.Tok(r->_stRow);
    // The FOLLOWS or PRECEDES clause is optional, and its word decides for both parts: the other
    // trigger's name is written only when the word is there.
    if (r->_stOrder)
        t += u" " + x.Tok(r->_stOrder) + u" " + x.Node(r->_ndOrderTrigger);
    RoutineBody(t, r, *SqlStatements, x);
    return t;
}

std::u16string TMySQLBlockStmt::ComposeText(const TMySQLTextStyle& x)
{
    // A block inside a body, laid out as RoutineBody lays out the outermost one, except that it
    // writes its own ";" after END and the end label.
    TLz_MySQLBlock* block = Node();
    if (!block)
        return {};
    std::u16string t = block->_stStartLabel ? x.Tok(block->_stStartLabel) + u" " : std::u16string();
    t += x.Tok(block->_stBegin);
    MySQLNested(t, x.Join(*SqlStatements));
    MySQLNewLine(t);
    return t + x.Tok(block->_stEnd) + x.Spaced(block->_stEndLabel) + x.Semicolon(this);
}

// ------------------------------------------------------------------------------- IF and CASE

std::u16string TMySQLIfStmt::ComposeText(const TMySQLTextStyle& x)
{
    _TMySQLIfStmt* n = Node();
    if (!n)
        return {};
    std::u16string t = x.Tok(n->_stIf) + u" ";
    MySQLHang(t, x.Node(n->_ndCondition));
    t += u" " + x.Tok(n->_stThen) + u" ";
    // The statements hang after THEN: "IF a THEN " is ten characters long, so the second statement
    // starts ten blanks in.
    MySQLHang(t, x.Join(*thenStmt));
    // The ELSEIF arms are built in a text of their own so that their hanging lines are measured
    // from the arm's start. After "ELSEIF b THEN " further statements stand 14 blanks in, and
    // MySQLNested then moves the whole arm two more, to 16.
    std::u16string e;
    for (int i = 0; n->_lstElseIf && i < n->_lstElseIf->Count(); ++i) {
        auto* b = dynamic_cast<_TMySQLElseIf*>(n->_lstElseIf->NodeAt(i));
        if (!b)
            continue;
        if (!e.empty())
            MySQLNewLine(e);
        e += x.Tok(b->_stElseIf) + u" ";
        MySQLHang(e, x.Node(b->_ndCondition));
        e += u" " + x.Tok(b->_stThen) + u" ";
        MySQLHang(e, x.Join(*b->sqlstmt));
    }
    MySQLNested(t, e);
    if (TLz_DummyNode* els = n->_ndElseStmt) {
        // ELSE is built apart for the same reason as the arms: hung first, then moved two blanks
        // in with its statements.
        std::u16string f = x.Tok(els->token1) + u" ";
        MySQLHang(f, x.Join(*elseStmt));
        MySQLNested(t, f);
    }
    MySQLNewLine(t);
    return t + x.Tok(n->_stEnd) + x.Spaced(n->_stEndif) + x.Semicolon(this);
}

std::u16string TMySQLCaseStmt::ComposeText(const TMySQLTextStyle& x)
{
    _TMysqlCaseStmt* n = Node();
    if (!n)
        return {};
    std::u16string t = x.Tok(n->_stCase);
    if (n->_ndCaseArg)
        t += u" " + x.Node(n->_ndCaseArg);
    // The arms are gathered apart so that a break is put only between them. They are not nested:
    // WHEN and ELSE stand at the column of CASE, unlike the branches of IF.
    std::u16string w;
    for (int i = 0; n->_lstWhenClause && i < n->_lstWhenClause->Count(); ++i) {
        auto* arm = dynamic_cast<TLzCaseWhen*>(n->_lstWhenClause->NodeAt(i));
        if (!arm)
            continue;
        if (!w.empty())
            MySQLNewLine(w);
        // WHEN and THEN are taken by position from the arm's raw tokens, 0 and 1, so the arm must
        // hold them in that order.
        w += x.Tok(arm->RawToken(0)) + u" ";
        MySQLHang(w, x.Node(arm->WhenExpr));
        w += u" " + x.Tok(arm->RawToken(1)) + u" ";
        MySQLHang(w, x.JoinNodes(arm->SqlStatements));
    }
    MySQLNewLine(t);
    t += w;
    if (TLz_DummyNode* els = n->_ndCaseDefault) {
        MySQLNewLine(t);
        t += x.Tok(els->token1) + u" ";
        MySQLHang(t, x.Join(elseStatements()));
    }
    MySQLNewLine(t);
    return t + x.Tok(n->_stEnd) + x.Spaced(n->_stIf) + x.Semicolon(this);
}

// ------------------------------------------------------------------------------------ loops

std::u16string TMySQLLabelledLoopStmt::ComposeText(const TMySQLTextStyle& x)
{
    _TMySQLLabelledLoop* n = Node();
    if (!n)
        return {};
    // One composer serves three forms, told apart by the parts: an expression before the body
    // (WHILE cond DO), one after it (REPEAT ... UNTIL cond), or none (LOOP). exprWord is the word
    // that goes with the expression, DO in the first form and UNTIL in the second.
    const Parts p = LoopParts();
    std::u16string t = n->_stStartLabel ? x.Tok(n->_stStartLabel) + u" " : std::u16string();
    if (p.expr && !p.exprAfterBody) {
        // WHILE always has a blank before it, after a label too; its condition hangs after it.
        t += u" " + x.Tok(p.word) + u" ";
        MySQLHang(t, x.Node(p.expr));
        t += u" " + x.Tok(p.exprWord);
    } else {
        t += x.Tok(p.word);
    }
    MySQLNested(t, x.Join(Body()));
    MySQLNewLine(t);
    // The UNTIL line stands between the body and END at the loop's own column, with a break after
    // it so that END starts a line.
    if (p.expr && p.exprAfterBody) {
        t += x.Tok(p.exprWord) + u" ";
        MySQLHang(t, x.Node(p.expr));
        MySQLNewLine(t);
    }
    // The END LOOP line begins with one blank.
    if (!p.expr)
        t += u" ";
    return t + x.Tok(n->_stEnd) + x.Spaced(p.endWord) + x.Spaced(n->_stEndLabel) + x.Semicolon(this);
}

// ----------------------------------------------------------------------------------- DECLARE

std::u16string TMySQLDeclare::ComposeText(const TMySQLTextStyle& x)
{
    _TMysqlDeclare* d = Node();
    if (!d)
        return {};
    std::u16string t = x.Tok(d->_stDeclare);
    // The type tells which fields of the node are read: 1 variables, 2 a named condition, 3 a
    // cursor, 4 a handler. Any other value writes DECLARE and the ";" alone.
    switch (d->_DeclareType) {
    case 1:
        t += u" " + ListToPrettyText(d->_lstName_list, false) + u" " + x.Type(d->_ndTypename);
        if (TLz_DummyNode* def = d->_ndDefaultValue)
            t += u" " + x.Tok(def->token1) + u" " + x.Node(def->node1);
        break;
    case 2:
        t += u" " + x.Tok(d->_stConditionName) + u" " + x.Tok(d->_stCondition) + u" " + x.Tok(d->_stFor);
        if (TLz_DummyNode* c = d->_ndNamedCondition)
            t += u" " + x.Words(c);
        break;
    case 3:
        t += u" " + x.Tok(d->_stCursorName) + u" " + x.Tok(d->_stCursor) + u" " + x.Tok(d->_stFor) + u" ";
        // The query hangs after FOR: "DECLARE c CURSOR FOR " is 21 characters long, so its further
        // lines start 21 blanks in. _sqlstmt stands in when SelectStmt is not set.
        MySQLHang(t, x.Stmt(SelectStmt ? SelectStmt : _sqlstmt));
        break;
    case 4:
        t += u" " + x.Tok(d->_sthandlerType) + u" " + x.Tok(d->_stHandler);
        MySQLNewLine(t);
        t += x.Tok(d->_stFor) + u" ";
        for (int i = 0; d->_lstHandlerConditions && i < d->_lstHandlerConditions->Count(); ++i) {
            // As in Params, the comma is the token kept with the condition after it, and no blank
            // follows it.
            if (i > 0)
                t += x.Tok(d->_lstHandlerConditions->Items(i).tokenBefore());
            t += x.Words(dynamic_cast<TLz_DummyNode*>(d->_lstHandlerConditions->NodeAt(i)));
        }
        // The handler's action goes on lines of its own below FOR, two blanks in, whether it is
        // one statement or a block.
        MySQLNested(t, x.Stmt(_sqlstmt));
        break;
    default: break;
    }
    return t + x.Semicolon(this);
}

// ------------------------------------------------------------- FETCH, OPEN, RETURN and SET

std::u16string TMySQLFetchCursor::ComposeText(const TMySQLTextStyle& x)
{
    auto* n = dynamic_cast<_TMysqlFetchCursor*>(Root());
    if (!n)
        return {};
    // NEXT and FROM may both be left out, and Spaced then leaves no gap: "FETCH c INTO a;".
    return x.Tok(n->_stFetch) + x.Spaced(n->_stNext) + x.Spaced(n->_stFrom) + u" " + x.Tok(n->_stCursorName) + u" " +
           x.Tok(n->_stInto) + u" " + ListToPrettyText(n->_lstName, false) + x.Semicolon(this);
}

std::u16string TMySQLOpenCursor::ComposeText(const TMySQLTextStyle& x)
{
    auto* n = dynamic_cast<_TMysqlOpenCursor*>(Root());
    if (!n)
        return {};
    return x.Tok(n->_stOpen) + u" " + x.Tok(n->_stCursorName) + x.Semicolon(this);
}

std::u16string TMySQLReturn::ComposeText(const TMySQLTextStyle& x)
{
    auto* n = dynamic_cast<_TMySQLReturn*>(Root());
    if (!n)
        return {};
    // The expression is not hung after RETURN, so its further lines keep the columns its own text
    // gives them.
    return x.Tok(n->_stReturn) + u" " + x.Node(n->_expr) + x.Semicolon(this);
}

std::u16string TMySQLSet::ComposeText(const TMySQLTextStyle& x)
{
    auto* n = dynamic_cast<_TMysqlSet*>(Root());
    if (!n)
        return {};
    // The node keeps only the words, so the printed text also takes the comments that stand on
    // the lines before the first word from the script; the description leaves them out.
    std::u16string t;
    // The comments are looked up in the token list that holds the first word, so a node without
    // raw tokens, or a word in no list, goes without them; -1 means there is none to take. The
    // break after them puts SET on a line of its own.
    if (TSourceToken* first = n->RawTokenCount() > 0 ? n->RawToken(0) : nullptr; x.Pretty() && first && first->Container)
        if (const int k = LzAcceptableCommentBeforeThisToken(*first->Container, first); k != -1)
            t = EnsureTrailingLineBreak(CrLfBreaks(LzGetAcceptableCommentBeforeThisToken(*first->Container, first, k, 0)));
    // Comments between the words of the statement lie in the gaps RawStatement copies, so the
    // plain description has those too.
    return t + x.RawStatement(n) + x.Semicolon(this);
}
