/*
 * Turns the tokens and sub-nodes of MySQL stored code into parse-tree nodes, mostly by making a
 * node with yaccmakenode and storing the pieces in its fields. A routine is built in steps on one
 * node: MySQLRoutineHead makes it, the returns, trigger and parameter helpers fill it, and
 * MySQLRoutineBody hands it on as a plain node. Statements with no structure of their own are kept
 * as a run of words: MySQLRawStatement and MySQLEventStatement pull tokens from the parser
 * themselves and stop before the ";". The raw path then changes TokenType on the shared source
 * tokens, so that names and keywords can be cased apart later.
 */
#include "dialects/mysql/MySQLRoutineActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLDdlActions.h"
#include "dialects/mysql/MySQLGrammarActions.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/GrammarParser.h"
#include "tree/CaseExpression.h"
#include "tree/DummyNode.h"

#include <initializer_list>
#include <string_view>
#include <vector>

using namespace mysql;

// The mode token is null for a parameter written without IN, OUT or INOUT, and
// TLz_MySQLFuncParam::Text then leaves out the mode and its blank.
TLz_Node* MySQLParam(TLzCustomParser* p, TSourceToken* inOut, TSourceToken* name, TLz_TypeName* type)
{
    auto* n = p->yaccmakenode<TLz_MySQLFuncParam>();
    n->_stInOut = inOut;
    n->_stparameter_name = name;
    n->_ndTypename = type;
    return n;
}

// Makes the node class that the tag asks for and stores the kind word and name in that class's own
// fields. A tag that is neither function nor trigger gives a procedure, so a new routine kind
// needs its own branch here. The result has the base type because the later steps take any of the
// three.
_TMySQLCreateRoutine* MySQLRoutineHead(TLzCustomParser* p, TNodeTag tag, TSourceToken* create, TLz_DummyNode* options,
                                       TSourceToken* kind, TLz_Attr* name)
{
    _TMySQLCreateRoutine* r = nullptr;
    if (tag == T_MySQLCreateFunction) {
        auto* f = p->yaccmakenode<_TMySQLCreateFunction>();
        f->_stFunction = kind;
        f->_functionname = name;
        r = f;
    } else if (tag == T_MySQLCreateTrigger) {
        auto* t = p->yaccmakenode<_TMySQLCreateTrigger>();
        t->_stTrigger = kind;
        t->_ndTriggerName = name;
        r = t;
    } else {
        auto* pr = p->yaccmakenode<_TMySQLCreateProcedure>();
        pr->_stProcedure = kind;
        pr->_ndProcedureName = name;
        r = pr;
    }
    // CREATE and the option holder live in the shared base, so they are set once, after the
    // branches.
    r->_stCreate = create;
    r->_ndDefiner = options;
    return r;
}

// Fills the RETURNS part when the routine is a function. For a procedure or a trigger the cast
// gives null and nothing is stored or reported.
void MySQLFunctionReturns(_TMySQLCreateRoutine* r, TSourceToken* returns, TLz_TypeName* type)
{
    if (auto* f = dynamic_cast<_TMySQLCreateFunction*>(r)) {
        f->_stReturns = returns;
        f->_ndTypename = type;
    }
}

// Stores the words between the trigger's name and its body. As with MySQLFunctionReturns, a
// routine of another class is left as it is, without an error.
void MySQLTriggerParts(_TMySQLCreateRoutine* r, TSourceToken* action, TSourceToken* event, TSourceToken* on,
                       TLz_Attr* table, TSourceToken* forTok, TSourceToken* each, TSourceToken* row)
{
    if (auto* t = dynamic_cast<_TMySQLCreateTrigger*>(r)) {
        t->_stAction = action;
        t->_stEvent = event;
        t->_stOn = on;
        t->_ndObjName = table;
        t->_stFor = forTok;
        t->_stEach = each;
        t->_stRow = row;
    }
}

bool MySQLTriggerOrder(TLzCustomParser* p, _TMySQLCreateRoutine* r, TSourceToken* word, TLz_Attr* other)
{
    auto* t = dynamic_cast<_TMySQLCreateTrigger*>(r);
    // Both checks come before anything is stored, so a refused word leaves the trigger node as it
    // was. The cast also refuses a function or procedure, with the same syntax error.
    if (!t || !MySQLIsOneOf(word, {u"follows", u"precedes"})) {
        p->ReportSyntaxError(u"syntax error");
        return false;
    }
    // The scanner read the word as a name, so it is retyped here to be cased as a keyword.
    t->_stOrder = AsKeyword(word);
    t->_ndOrderTrigger = other;
    return true;
}

// Works on the base class, so the parentheses and the list are stored in the same fields whatever
// the routine's kind.
void MySQLRoutineParams(_TMySQLCreateRoutine* r, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen)
{
    r->_stLparen = lparen;
    r->_lstParameters = params;
    r->_stRparen = rparen;
}

TLz_Node* MySQLRoutineBody(_TMySQLCreateRoutine* r, TLz_List* characteristics, TLz_Node* body)
{
    r->_lstCharacteristic = characteristics;
    // The node tag decides the field, and it is what makes the static_cast valid: TLz_MySQLBlock
    // sets T_MySQLBlock in its constructor. One of the two fields is filled per call; a null body
    // goes to the second branch and leaves both without a node.
    if (body && body->Nodetype() == T_MySQLBlock)
        r->_ndSqlBlock = static_cast<TLz_MySQLBlock*>(body);
    else
        r->_ndSingleStmt = body;
    return r;
}

// A characteristic is the same holder that MySQLWords makes, passed on as a plain node so that it
// can be an item of the characteristics list.
TLz_Node* MySQLCharacteristic(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3)
{
    return MySQLWords(p, w1, w2, w3);
}

// The label tokens are stored as given, null when the block has none. The statement list may be
// null too, since MySQLBodyAppend makes a list when it gets its first statement.
TLz_Node* MySQLBlock(TLzCustomParser* p, TSourceToken* label, TSourceToken* begin, TLz_List* stmts, TSourceToken* end,
                     TSourceToken* endLabel)
{
    auto* b = p->yaccmakenode<TLz_MySQLBlock>();
    b->_stStartLabel = label;
    b->_stBegin = begin;
    b->_lstStmt = stmts;
    b->_stEnd = end;
    b->_stEndLabel = endLabel;
    return b;
}

TLz_List* MySQLBodyAppend(TLzCustomParser* p, TLz_List* list, TLz_Node* stmt, TSourceToken* semicolon)
{
    // A null statement adds nothing, and its ";" is not kept either. The list comes back
    // unchanged, which means null while no statement has been added.
    if (!stmt)
        return list;
    // The ";" is attached to the statement and is not an item of the list, so the list holds
    // statements alone.
    stmt->SetstTA(semicolon);
    return list ? p->yacclappend(list, stmt, false) : p->yaccmakeList1(stmt, false);
}

// The DECLARE forms share one node class and differ in _DeclareType: 1 for variables here, 2 for a
// condition and 3 for a cursor in MySQLDeclareNamed, 4 for a handler in MySQLDeclareHandler. Code
// that reads the node must look at this number first, as it tells which fields are filled.
TLz_Node* MySQLDeclareVariables(TLzCustomParser* p, TSourceToken* declare, TLz_List* names, TLz_TypeName* type,
                                TLz_DummyNode* defaultValue)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = 1;
    d->_stDeclare = declare;
    d->_lstName_list = names;
    d->_ndTypename = type;
    d->_ndDefaultValue = defaultValue;
    return d;
}

TLz_Node* MySQLDeclareNamed(TLzCustomParser* p, int kind, TSourceToken* declare, TSourceToken* name, TSourceToken* word,
                            TSourceToken* forTok, TLz_DummyNode* condition, TLz_Node* query)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = kind;
    d->_stDeclare = declare;
    // Kind 2 puts the name and the word in the condition fields; any other value is treated as a
    // cursor. The kind itself is stored unchecked in _DeclareType.
    if (kind == 2) {
        d->_stConditionName = name;
        d->_stCondition = word;
    } else {
        d->_stCursorName = name;
        d->_stCursor = word;
    }
    d->_stFor = forTok;
    // Both values are stored for either kind, so the caller passes null for the one its form does
    // not have.
    d->_ndNamedCondition = condition;
    d->_ndStmt = query;
    return d;
}

// The statement goes to _ndStmt, the field that holds the query of a cursor declaration.
// _DeclareType 4 tells the two uses apart.
TLz_Node* MySQLDeclareHandler(TLzCustomParser* p, TSourceToken* declare, TSourceToken* action, TSourceToken* handler,
                              TSourceToken* forTok, TLz_List* conditions, TLz_Node* stmt)
{
    auto* d = p->yaccmakenode<_TMysqlDeclare>();
    d->_DeclareType = 4;
    d->_stDeclare = declare;
    d->_sthandlerType = action;
    d->_stHandler = handler;
    d->_stFor = forTok;
    d->_lstHandlerConditions = conditions;
    d->_ndStmt = stmt;
    return d;
}

TLz_DummyNode* MySQLWords(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3)
{
    TLz_DummyNode* h = MakeHolder(p);
    // The words are held twice: by position in token1 to token3, and in order as raw tokens of the
    // holder. A change to one set has to be made to the other. The second and third words default
    // to null in the header, so a one-word call such as a single characteristic leaves token2 and
    // token3 null.
    h->token1 = w1;
    h->token2 = w2;
    h->token3 = w3;
    AddRawToken(h, w1);
    AddRawToken(h, w2);
    AddRawToken(h, w3);
    return h;
}

bool IsMySQLBodyWord(const TSourceToken* word)
{
    if (!word)
        return false;
    // The decision rests on TokenCode and not on TokenType, so a word that was retyped as a name
    // or a keyword still gets the same answer.
    switch (word->TokenCode) {
    case RW_BEGIN: case RW_END: case RW_ELSE: case RW_ELSEIF: case RW_WHEN: case RW_THEN: case RW_UNTIL: case RW_DO:
    case RW_LOOP: case RW_REPEAT: case RW_WHILE: case RW_IF: case RW_CASE: case RW_DECLARE: case RW_CREATE:
        return true;
    default: return false;
    }
}

TSourceToken* AsKeyword(TSourceToken* word)
{
    // Changes the type of the token itself, so whoever holds this token sees the change; TokenCode
    // stays. Null, an empty text, a type other than ttIdentifier and a name that starts with a
    // backquote pass through untouched: transaction becomes a keyword, `transaction` does not.
    if (word && word->TokenType == ttIdentifier && !word->SourceCode.empty() && word->SourceCode.front() != u'`')
        word->TokenType = ttKeyWord;
    return word;
}

namespace {

// The names of the condition items SIGNAL and RESIGNAL set and GET DIAGNOSTICS reads: keywords
// of those statements, also before "=".
bool IsConditionItem(const TSourceToken* t)
{
    return MySQLIsOneOf(t, {u"class_origin", u"subclass_origin", u"message_text", u"mysql_errno", u"constraint_catalog",
                        u"constraint_schema", u"constraint_name", u"catalog_name", u"schema_name", u"table_name",
                        u"column_name", u"cursor_name", u"returned_sqlstate", u"number", u"row_count"});
}

// Words a statement kept as its words gives a meaning of its own, though the keyword table has
// them not (or as words that may name things).
bool IsVerbWord(const TSourceToken* verb, const TSourceToken* t)
{
    // The verb picks one word list and the first match decides, so the verbs with a list do not
    // reach the general rule at the end. SET relies on its list alone, SHOW accepts its list or a
    // code from 301 up, and CALL gives no word a meaning. The token must not be null, as its code
    // is read directly.
    if (MySQLIsOneOf(verb, {u"signal", u"resignal", u"get"}))
        return IsConditionItem(t) || MySQLIsOneOf(t, {u"diagnostics", u"current", u"stacked", u"value"});
    if (MySQLIsOneOf(verb, {u"set"}))
        return MySQLIsOneOf(t, {u"session", u"global", u"local", u"persist", u"persist_only", u"transaction", u"isolation",
                            u"level", u"committed", u"uncommitted", u"repeatable", u"serializable", u"only", u"names",
                            u"charset"});
    if (MySQLIsOneOf(verb, {u"show"}))
        return t->TokenCode >= 301 ||
               MySQLIsOneOf(t, {u"columns", u"fields", u"tables", u"status", u"variables", u"processlist", u"grants",
                            u"warnings", u"errors", u"triggers", u"events", u"engines", u"plugins", u"privileges",
                            u"collation", u"indexes", u"session", u"global", u"master", u"replica", u"slave",
                            u"logs", u"profiles", u"code"});
    if (MySQLIsOneOf(verb, {u"deallocate"}))
        return MySQLIsOneOf(t, {u"prepare"});
    // The other statements kept as words (START, LOCK, FLUSH ...): the keyword table's words.
    return !MySQLIsOneOf(verb, {u"call"}) && t->TokenCode >= 301;
}

// Keywords that are values or parts of a value where a variable could stand (SET x = NULL,
// SET sql_mode = DEFAULT, SET x = CASE ... END): they stay keywords.
bool IsValueWord(const TSourceToken* t)
{
    // NameVariableWords skips these words before it looks at their neighbours. Without this, the
    // NULL of SET x = NULL, which stands between "=" and the end, would be taken for a variable.
    return MySQLIsOneOf(t, {u"null", u"true", u"false", u"default", u"on", u"off", u"case", u"when", u"then", u"else",
                        u"end", u"not", u"and", u"or", u"xor", u"div", u"mod", u"is", u"in", u"like", u"between",
                        u"regexp", u"rlike", u"collate", u"interval", u"binary", u"exists", u"select", u"all",
                        u"any", u"some", u"distinct", u"current_timestamp", u"current_time", u"current_date",
                        u"current_user", u"localtime", u"localtimestamp", u"utc_date", u"utc_time", u"utc_timestamp"});
}

// What may stand before a variable among a statement's words: an assignment, an operator, an
// opening parenthesis or a comma of a value, or a word that an operand follows.
bool OpensOperand(const TSourceToken* t)
{
    // Null answers false here but true in ClosesOperand: nothing in front is no sign of an
    // operand, while the end of the statement does end one.
    if (!t)
        return false;
    if (t->TokenCode == TC_OP || t->TokenCode == TC_CMPOP || t->TokenCode == TC_ASSIGN)
        return true;
    // The size test comes first, so that SourceCode[0] is read from a text of exactly one
    // character. Longer operators are recognised by their token codes above.
    if (t->SourceCode.size() == 1 && std::u16string_view(u"=(,+-*/%^<>|&~!").find(t->SourceCode[0]) != std::u16string_view::npos)
        return true;
    return MySQLIsOneOf(t, {u"when", u"then", u"else", u"and", u"or", u"xor", u"not", u"div", u"mod", u"like",
                        u"regexp", u"rlike", u"between"});
}

// What may follow a variable: the end, an assignment, an operator, a closing parenthesis or a
// comma, or a word that continues an expression.
bool ClosesOperand(const TSourceToken* t)
{
    if (!t)
        return true;
    if (t->TokenCode == TC_OP || t->TokenCode == TC_CMPOP || t->TokenCode == TC_ASSIGN)
        return true;
    // The set differs from the one in OpensOperand where the side matters: ")" and ";" can follow
    // an operand, while "(", "~" and "!" can only stand before one.
    if (t->SourceCode.size() == 1 && std::u16string_view(u"=),+-*/%^<>|&;").find(t->SourceCode[0]) != std::u16string_view::npos)
        return true;
    return MySQLIsOneOf(t, {u"and", u"or", u"xor", u"div", u"mod", u"is", u"in", u"not", u"like", u"between",
                        u"regexp", u"rlike", u"collate", u"then", u"else", u"end", u"when"});
}

// In SET, SIGNAL, CALL, DO and SHOW a word of the keyword table that stands where a variable
// does (SET left = right + 1, CALL p(rows), SHOW ... LIKE rows) names a routine's variable or
// parameter: it is cased as a name. The first word after the verb is a variable only when "="
// or ":=" follows it.
std::vector<bool> NameVariableWords(const TSourceToken* verb, const std::vector<TSourceToken*>& solid)
{
    // One flag per entry of solid, at the same index, which lets MarkStatementWords skip the words
    // named here. For a verb outside the list below all flags stay false.
    std::vector<bool> named(solid.size(), false);
    if (!MySQLIsOneOf(verb, {u"set", u"signal", u"resignal", u"call", u"do", u"show"}))
        return named;
    for (std::size_t i = 0; i < solid.size(); ++i) {
        TSourceToken* t = solid[i];
        // A token typed as a name can still carry a keyword's code, so both forms are looked at.
        // An ordinary name with a lower code needs no retyping.
        const bool word = t->TokenType == ttKeyWord || (t->TokenType == ttIdentifier && t->TokenCode >= 301);
        if (!word || IsValueWord(t))
            continue;
        // The verb stands in for the missing neighbour of the first word, so before is not null
        // and the comparisons with verb below can recognise that first position.
        const TSourceToken* before = i > 0 ? solid[i - 1] : verb;
        const TSourceToken* after = i + 1 < solid.size() ? solid[i + 1] : nullptr;
        // A word before "(" is a call and one next to a dot is part of a dotted name, so neither
        // is taken for a variable.
        if (after && (after->SourceCode == u"(" || after->SourceCode == u"."))
            continue;
        if (before->SourceCode == u".")
            continue;
        // There are two ways to be a variable: as a target, after the verb or a comma and before
        // an assignment, or as an operand with fitting neighbours on both sides. In SET left =
        // right + 1, left is a target (after the verb, before "="), and right is an operand (after
        // "=", before "+"), which gives the flags true, false, true, false, false. In CALL
        // p(rows), p is skipped for its "(", and rows counts as it stands between "(" and ")".
        const bool target = (before == verb || before->SourceCode == u",") && after &&
                            (after->SourceCode == u"=" || after->TokenCode == TC_ASSIGN);
        if (!target && !(before != verb && OpensOperand(before) && ClosesOperand(after)))
            continue;
        t->TokenType = ttIdentifier;
        named[i] = true;
    }
    return named;
}

// A word of a statement kept as its words is cased as a keyword when the statement gives it a
// meaning, unless it stands where a name does: next to a dot, before "(" or, but for the
// condition items, right before "=" or ":=".
void MarkStatementWords(const TSourceToken* verb, const std::vector<TSourceToken*>& solid)
{
    if (!verb)
        return;
    // Must run before the loop below. It turns variables into ttIdentifier, the type that loop
    // promotes to keywords, and the flags keep them from being turned back.
    const std::vector<bool> named = NameVariableWords(verb, solid);
    for (std::size_t i = 0; i < solid.size(); ++i) {
        TSourceToken* t = solid[i];
        if (named[i] || t->TokenType != ttIdentifier || !IsVerbWord(verb, t))
            continue;
        // Here the first word has no neighbour before it, unlike in NameVariableWords, so the
        // comparison helper has to accept null.
        const TSourceToken* before = i > 0 ? solid[i - 1] : nullptr;
        const TSourceToken* after = i + 1 < solid.size() ? solid[i + 1] : nullptr;
        const auto is = [](const TSourceToken* x, std::u16string_view text) { return x && x->SourceCode == text; };
        if (is(before, u".") || is(after, u".") || is(after, u"("))
            continue;
        // Condition items are exempt from the "=" rule: in SIGNAL ... SET message_text = 'x' the
        // item stays a keyword, though a plain name in that place would be an assignment target.
        const bool item = MySQLIsOneOf(verb, {u"signal", u"resignal", u"get"}) && IsConditionItem(t);
        if (!item && (is(after, u"=") || is(after, u":=")))
            continue;
        AsKeyword(t);
    }
    // A name before "(" calls a function (NOW(), COUNT(*)), cased as calls are; CALL's own name
    // is a procedure's.
    const bool call = MySQLIsOneOf(verb, {u"call"});
    // Stops one short of the end because it reads solid[i + 1]. In CALL p(NOW()) the p at index 0
    // is passed over and NOW is handled as a function name; dotted and backquoted names are left
    // alone as well.
    for (std::size_t i = 0; i + 1 < solid.size(); ++i) {
        TSourceToken* t = solid[i];
        if (t->TokenType != ttIdentifier || solid[i + 1]->SourceCode != u"(" || (call && i == 0) ||
            (i > 0 && solid[i - 1]->SourceCode == u".") || t->SourceCode.empty() || t->SourceCode.front() == u'`')
            continue;
        MySQLFunctionName(t);
    }
}

}  // namespace

// Reads through the parser's own token stream, so a token returned here is consumed and the
// grammar does not get it again. A null answer stands for both the ";" and the end of the text;
// the caller can't tell them apart and just stops.
TSourceToken* MySQLNextStatementToken(TLzGrammarParser* gp)
{
    const int code = gp->yylexwrap(false);
    if (code <= 0)
        return nullptr;
    TSourceToken* t = gp->yylval.yyTSourceToken;
    if (t && (t->TokenType == ttSemicolon || code == ';')) {
        // Steps back by one so that the next read gives the ";" again. Without this the grammar
        // would miss the end of the statement.
        --gp->curtokenpos;
        return nullptr;
    }
    return t;
}

// Makes a _TMysqlSet whatever the verb is, so the tag T_MySQLSet alone does not say that the
// statement is a SET; its first raw token does.
TLz_Node* MySQLRawStatement(TLzCustomParser* p, TSourceToken* w1, TSourceToken* w2)
{
    auto* n = p->yaccmakenode<_TMysqlSet>();
    // The leading word is the statement's verb (ROLLBACK, SIGNAL, START ...), whatever the
    // grammar read it as.
    AddRawToken(n, AsKeyword(w1));
    AddRawToken(n, w2);
    auto* gp = dynamic_cast<TLzGrammarParser*>(p);
    // Without a grammar parser there is no token stream to read, so the node holds just its
    // leading words and none of the marking below takes place.
    if (!gp)
        return n;
    // Every token up to the ";" (or the end) belongs to the statement; the ";" is read again by
    // the grammar, which ends the statement with it. The END of a CASE among the words is a
    // keyword as CASE is.
    int openCases = 0;
    // The words are collected first and marked after the loop, because the marking needs the
    // neighbours on both sides of a word.
    std::vector<TSourceToken*> solid;
    // START TRANSACTION: the second word is the verb's as much as START is.
    bool startWord = !w2 && w1 && LzCompareTextInvariant(w1->SourceCode, u"start") == 0;
    while (TSourceToken* t = MySQLNextStatementToken(gp)) {
        // Looks at the first solid token after START and no further: the flag is cleared whether
        // or not that token was TRANSACTION.
        if (startWord && IsSolidTokenType(t->TokenType)) {
            if (LzCompareTextInvariant(t->SourceCode, u"transaction") == 0)
                AsKeyword(t);
            startWord = false;
        }
        // Counts nested CASEs so that an END is retyped just while one is open. With CASE ... CASE
        // ... END END the count goes 1, 2, 1, 0 and both ENDs become keywords; a further END finds
        // 0 and is left as it was read.
        if (t->TokenCode == mysql::RW_CASE)
            ++openCases;
        else if (t->TokenCode == mysql::RW_END && openCases > 0 && openCases--)
            AsKeyword(t);
        // Tokens of other types are read past but enter neither the node nor the neighbour checks,
        // so words are compared as if they stood side by side.
        if (IsSolidTokenType(t->TokenType)) {
            AddRawToken(n, t);
            solid.push_back(t);
        }
    }
    if (w2) {
        // ALTER | DROP FUNCTION | PROCEDURE [IF EXISTS] name ...: after the (dotted) name, the
        // words the keyword table has (COMMENT, SQL SECURITY INVOKER ...) are the statement's.
        std::size_t at = 0;
        // Finds the routine's name, then steps over its dotted parts. DROP PROCEDURE IF EXISTS
        // db.p gives IF, EXISTS, db, ".", p: the search stops at 2, moves to 3, and the dot takes
        // it to 5, the end, so nothing is marked. ALTER PROCEDURE p COMMENT 'x' stops at 0 and
        // marks from 1 on. If there is no name, the index ends past the size and the check below
        // skips the marking.
        while (at < solid.size() && solid[at]->TokenType != ttIdentifier)
            ++at;
        for (++at; at + 1 < solid.size() && solid[at]->SourceCode == u"."; at += 2) {}
        if (at < solid.size())
            MarkStatementWords(w1, std::vector<TSourceToken*>(solid.begin() + static_cast<std::ptrdiff_t>(at), solid.end()));
    } else {
        // No routine name leads the words here, so all of them are open to marking.
        MarkStatementWords(w1, solid);
    }
    return n;
}

// Also gives a _TMysqlSet, like MySQLRawStatement, but the words after the head are added with the
// types they were read with; MarkStatementWords is not run on them.
TLz_Node* MySQLEventStatement(TLzCustomParser* p, std::initializer_list<TSourceToken*> head)
{
    auto* n = p->yaccmakenode<_TMysqlSet>();
    bool first = true;
    for (TSourceToken* t : head) {
        // Optional words of the head may come as null. They are skipped before first is cleared,
        // so the keyword treatment goes to the first word really there.
        if (!t)
            continue;
        AddRawToken(n, first ? AsKeyword(t) : t);
        first = false;
    }
    // Reads up to the first ";" whatever surrounds it, so a ";" inside a BEGIN block ends the
    // reading too.
    if (auto* gp = dynamic_cast<TLzGrammarParser*>(p))
        while (TSourceToken* t = MySQLNextStatementToken(gp))
            if (IsSolidTokenType(t->TokenType))
                AddRawToken(n, t);
    return n;
}

TLz_Node* MySQLReturn(TLzCustomParser* p, TSourceToken* ret, TLz_Node* expr)
{
    auto* r = p->yaccmakenode<_TMySQLReturn>();
    r->_stReturn = ret;
    r->_expr = expr;
    return r;
}

// OPEN, CLOSE, ITERATE and LEAVE share this node class and its tag. The word kept in _stOpen is
// what tells them apart, and for ITERATE and LEAVE _stCursorName holds a loop or block label.
TLz_Node* MySQLCursorWord(TLzCustomParser* p, TSourceToken* word, TSourceToken* name)
{
    auto* n = p->yaccmakenode<_TMysqlOpenCursor>();
    n->_stOpen = word;
    n->_stCursorName = name;
    return n;
}

// NEXT and FROM are optional in the syntax and are stored as given, null when not written.
TLz_Node* MySQLFetch(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* next, TSourceToken* from,
                     TSourceToken* cursor, TSourceToken* into, TLz_List* names)
{
    auto* n = p->yaccmakenode<_TMysqlFetchCursor>();
    n->_stFetch = fetch;
    n->_stNext = next;
    n->_stFrom = from;
    n->_stCursorName = cursor;
    n->_stInto = into;
    n->_lstName = names;
    return n;
}

// The same list building as MySQLBodyAppend but without a ";", for items that have none. A null
// node leaves the list as it is, and a null list is replaced by a new one with this node.
TLz_List* MySQLAppendNode(TLzCustomParser* p, TLz_List* list, TLz_Node* node)
{
    if (!node)
        return list;
    return list ? p->yacclappend(list, node, false) : p->yaccmakeList1(node, false);
}

// The statements are stored in _lstStmt, whereas _TMySQLElseIf visits and lays out its separate
// sqlstmt list. Filling the one does not fill the other.
TLz_Node* MySQLElseIf(TLzCustomParser* p, TSourceToken* word, TLz_Node* condition, TSourceToken* thenTok,
                      TLz_List* stmts)
{
    auto* b = p->yaccmakenode<_TMySQLElseIf>();
    b->_stElseIf = word;
    b->_ndCondition = condition;
    b->_stThen = thenTok;
    b->_lstStmt = stmts;
    return b;
}

// Unlike MySQLWords, this adds no raw tokens: the ELSE word is reached through token1 and the
// branch's statements through list1.
TLz_DummyNode* MySQLElse(TLzCustomParser* p, TSourceToken* word, TLz_List* stmts)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->token1 = word;
    h->list1 = stmts;
    return h;
}

// Parts that the caller leaves out keep the null of TMySQLIfParts, so an IF without ELSEIF or ELSE
// has null in _lstElseIf and _ndElseStmt.
TLz_Node* MySQLIf(TLzCustomParser* p, const TMySQLIfParts& parts)
{
    auto* n = p->yaccmakenode<_TMySQLIfStmt>();
    n->_stIf = parts.ifTok;
    n->_ndCondition = parts.condition;
    n->_stThen = parts.thenTok;
    n->_lstStmt = parts.stmts;
    n->_lstElseIf = parts.elseIfs;
    n->_ndElseStmt = parts.elseBranch;
    n->_stEnd = parts.end;
    n->_stEndif = parts.endWord;
    return n;
}

TLz_Node* MySQLCaseWhen(TLzCustomParser* p, TSourceToken* when, TLz_Node* expr, TSourceToken* thenTok, TLz_List* stmts)
{
    auto* w = p->yaccmakenode<TLzCaseWhen>();
    // WHEN and THEN are kept as raw tokens and not in named fields, so their order here, WHEN
    // first, is the way to tell them apart.
    AddRawToken(w, when);
    AddRawToken(w, thenTok);
    // The cast gives null when the node is not an expression, and WhenExpr is then null without an
    // error being reported.
    w->WhenExpr = dynamic_cast<TLzCustomExpression*>(expr);
    w->_lstStmt = stmts;
    return w;
}

// The operand is null for a CASE that goes straight to its WHENs. The word after END is stored in
// _stIf, despite that field's name.
TLz_Node* MySQLCase(TLzCustomParser* p, TSourceToken* caseTok, TLz_Node* operand, TLz_List* whens,
                    TLz_DummyNode* elseBranch, TSourceToken* end, TSourceToken* endWord)
{
    auto* n = p->yaccmakenode<_TMysqlCaseStmt>();
    n->_stCase = caseTok;
    n->_ndCaseArg = operand;
    n->_lstWhenClause = whens;
    n->_ndCaseDefault = elseBranch;
    n->_stEnd = end;
    n->_stIf = endWord;
    return n;
}

namespace {

// Sets the fields the three loops have in common. The loop words and the condition stay with the
// callers, since each loop class has its own fields for them.
void FillLoop(_TMySQLLabelledLoop* n, const TMySQLLoopParts& parts)
{
    n->_stStartLabel = parts.label;
    n->_lstStmt = parts.stmts;
    n->_stEnd = parts.end;
    n->_stEndLabel = parts.endLabel;
}

}  // namespace

// A LOOP has no condition, so expr and doUntil of the parts are not used here.
TLz_Node* MySQLLoop(TLzCustomParser* p, const TMySQLLoopParts& parts)
{
    auto* n = p->yaccmakenode<_TMySQLLoopStmt>();
    FillLoop(n, parts);
    n->_stLoop = parts.word;
    n->_stEndLoop = parts.endWord;
    return n;
}

TLz_Node* MySQLWhile(TLzCustomParser* p, const TMySQLLoopParts& parts)
{
    auto* n = p->yaccmakenode<_TMySQLWhileStmt>();
    FillLoop(n, parts);
    n->_stWhile = parts.word;
    n->_ndExpr = parts.expr;
    // The shared part doUntil is the DO of a WHILE; in MySQLRepeat the same part is the UNTIL.
    n->_stDo = parts.doUntil;
    n->_stEndWhile = parts.endWord;
    return n;
}

TLz_Node* MySQLRepeat(TLzCustomParser* p, const TMySQLLoopParts& parts)
{
    auto* n = p->yaccmakenode<_TMySQLRepeatStmt>();
    FillLoop(n, parts);
    n->_stRepeat = parts.word;
    n->_stUntil = parts.doUntil;
    n->_ndExpr = parts.expr;
    n->_stEndRepeat = parts.endWord;
    return n;
}
