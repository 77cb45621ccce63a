/*
 * Turns the pieces matched by the T-SQL grammar into nodes for blocks, IF and WHILE, DECLARE, SET,
 * RAISERROR and short keyword statements. Tokens go into named fields, into a node's raw token
 * list, or both. MssqlBodyStatement puts a semicolon on a statement and wraps it, and MssqlIfElse
 * later moves that semicolon from its last branch to itself, so branches must be built before the
 * IF around them. MssqlSetXmlMethod and MssqlSetCursor return null when the words do not fit their
 * form, so callers must test the result.
 */
#include "dialects/mssql/MssqlControlActions.h"

#include <algorithm>
#include <initializer_list>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// A missing token takes no slot, so the index of a later raw token depends on which optional ones
// before it were present.
void AddRaw(TLz_Node* n, TSourceToken* t)
{
    if (t)
        n->RawTokens()->Add(t);
}

// Flattens a list into raw tokens in source order: the token before an item goes in ahead of the
// item's own. Where the second item of a, b carries the comma, the result is a, comma, b.
void AddTokens(TLz_Node* n, TLz_List* list)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        AddRaw(n, list->Items(i).tokenBefore());
        AddRaw(n, list->Items(i).token);
    }
}

// Makes a one-part name from the variable token; AppendNamePart can then extend it with a dot and
// a member.
TLz_Node* VariableName(TLzParserMssqlSql* parser, TSourceToken* variable)
{
    auto* name = parser->yaccmakenode<TLz_Attr>();
    name->relname = variable;
    return name;
}

// A trigger's update test: a chain of AND and OR that starts with UPDATE ( column ) or
// NOT UPDATE ( column ).
bool IsUpdateTest(TLz_Node* condition)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(condition);
    // Only left operands are followed, so the first term decides: UPDATE(a) AND @x = 1 passes,
    // while @x = 1 AND UPDATE(a) does not. If the condition or a left operand is no expression, e
    // becomes null and MssqlIsUpdateCall has to cope with that.
    while (e && (e->oper == Expr_AND || e->oper == Expr_OR))
        e = dynamic_cast<TLzCustomExpression*>(e->lexpr);
    if (e && e->oper == Expr_NOT)
        return MssqlIsUpdateCall(e->rexpr);
    return MssqlIsUpdateCall(e);
}

}  // namespace

// The semicolon goes on the inner statement before it is wrapped, since MssqlIfElse looks for it
// there. A null statement gives null rather than an empty wrapper.
TLz_Node* MssqlBodyStatement(TLzParserMssqlSql* parser, TLz_Node* statement, TSourceToken* semicolon)
{
    if (!statement)
        return nullptr;
    // An IF or WHILE already holds the ";" of its last branch.
    if (semicolon)
        statement->SetstTA(semicolon);
    return MssqlWrapStatement(parser, statement);
}

TLz_Node* MssqlBlock(TLzParserMssqlSql* parser, TSourceToken* begin, TSourceToken* semicolon, TSourceToken* tryOrCatch,
                     TSourceToken* semicolon2, TLz_List* list, TSourceToken* end, TSourceToken* tryOrCatch2)
{
    auto* n = parser->yaccmakenode<_TMssqlBlock>();
    n->_stBegin = begin;
    n->_stEnd = end;
    n->_procSect = list;
    // Without TRY or CATCH only semicolon is kept and semicolon2 is ignored; with either word it
    // is the other way round.
    if (!tryOrCatch) {
        n->_stSemiColon = semicolon;
        return n;
    }
    n->_stSemiColon2 = semicolon2;
    // Only the opening word is tested. Whatever is not TRY is stored as CATCH, and the closing
    // word follows it, so the grammar must pass a matching pair.
    if (LzCompareTextInvariant(tryOrCatch->SourceCode, u"try") == 0) {
        n->_stTry1 = Keyword(tryOrCatch);
        n->_stTry2 = Keyword(tryOrCatch2);
    } else {
        n->_stCatch1 = Keyword(tryOrCatch);
        n->_stCatch2 = Keyword(tryOrCatch2);
    }
    return n;
}

TLz_Node* MssqlIfElse(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Node* condition, TLz_Node* ifStatement,
                      TSourceToken* elseWord, TLz_Node* elseStatement)
{
    auto* n = parser->yaccmakenode<_TMssqlIfElse>();
    // The keyword comes first and ELSE, if present, second; an IF without ELSE has one raw token
    // from here.
    AddRaw(n, keyword);
    AddRaw(n, elseWord);
    n->_iswhile = keyword && LzCompareTextInvariant(keyword->SourceCode, u"while") == 0;
    // The condition lands in exactly one of two fields, so readers of the node must check both. A
    // WHILE keeps its condition in _condition even when it starts with UPDATE(a).
    if (!n->_iswhile && IsUpdateTest(condition)) {
        n->_ndUpdateColumnExpr = condition;
        // UPDATE of the test is the trigger's keyword, not a function's name.
        static_cast<TLzCustomExpression*>(condition)->PreOrderTraverse([](TLz_Node* x, bool) {
            // This looks at the terms of the whole tree, not just the leading one that
            // IsUpdateTest checked, so in UPDATE(a) OR UPDATE(b) both words become keywords.
            if (MssqlIsUpdateCall(x))
                static_cast<TLz_FuncCall*>(static_cast<TLzCustomExpression*>(x)->lexpr)->funcname()->relname->TokenType = ttKeyWord;
            return true;
        });
    } else
        n->_condition = condition;
    n->_ifstmt = ifStatement;
    n->_elsestmt = elseStatement;
    // Depends on the statement, not on the word: with an ELSE token but a null statement, the
    // token is still raw while this is false.
    n->_haselse = elseStatement != nullptr;
    // The ";" after the last branch ends the IF.
    if (auto* last = dynamic_cast<_TMssqlStmt*>(elseStatement ? elseStatement : ifStatement))
        if (last->_sqlstmtnode) {
            // The semicolon is moved, not copied, so that it belongs to one node only. In a nested
            // IF the inner node takes it from its branch first, and the outer IF then takes it
            // from the inner one in the same way.
            n->SetstTA(last->_sqlstmtnode->stTA());
            last->_sqlstmtnode->SetstTA(nullptr);
        }
    return n;
}

TLz_Node* MssqlDeclareVar(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TLz_TypeName* type,
                          TSourceToken* equal, TLz_Node* value)
{
    auto* n = parser->yaccmakenode<_TMssql_declare_var>();
    n->_var_name = name;
    n->_withas = as;
    n->_datatype = type;
    n->_stEqual = equal;
    n->_ndValue = value;
    // The first token of the type decides the kind: DECLARE @c CURSOR gives dvtCursor, DECLARE @n
    // int gives dvtGeneric, and so does a missing type.
    const TSourceToken* typeWord = type ? type->StartToken() : nullptr;
    n->_vartype = typeWord && LzCompareTextInvariant(typeWord->SourceCode, u"cursor") == 0 ? dvtCursor : dvtGeneric;
    return n;
}

// Uses the same node type as MssqlDeclareVar, so both can stand in one variable list. _vartype
// tells them apart: here the columns are in _lstTableElement, and no data type or value is set.
TLz_Node* MssqlDeclareTableVar(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TSourceToken* table,
                               TSourceToken* lparen, TLz_List* elements, TSourceToken* rparen)
{
    auto* n = parser->yaccmakenode<_TMssql_declare_var>();
    n->_var_name = name;
    n->_withas = as;
    n->_stTable = table;
    n->_stLparen = lparen;
    n->_lstTableElement = elements;
    n->_stRparen = rparen;
    n->_vartype = dvtTable;
    return n;
}

TLz_Node* MssqlDeclareVars(TLzParserMssqlSql* parser, TSourceToken* declare, TLz_List* vars)
{
    auto* n = parser->yaccmakenode<_TMssqlDeclare>();
    AddRaw(n, declare);
    // The number tells which fields are filled: 1 for a list of variables in _vars, 2 for a cursor
    // built by MssqlDeclareCursor.
    n->_declaretype = 1;
    n->_vars = vars;
    return n;
}

TLz_Node* MssqlDeclareCursor(TLzParserMssqlSql* parser, TSourceToken* declare, TSourceToken* name,
                             TLz_DummyNode* ansiOptions, TSourceToken* cursor, TLz_List* options, TSourceToken* forWord,
                             TLz_Node* query)
{
    auto* n = parser->yaccmakenode<_TMssqlDeclare>();
    // The raw tokens are DECLARE, CURSOR and FOR in that order. The name and both option groups
    // stand in fields of their own, so the raw list alone does not give the full text.
    AddRaw(n, declare);
    AddRaw(n, cursor);
    AddRaw(n, forWord);
    n->_declaretype = 2;
    // The cursor is a name, also where a keyword names it (DECLARE first CURSOR ...).
    n->_cursorname = Named(name);
    n->_ansicursoroption = ansiOptions;
    n->_cursoroption = options;
    n->_selectstmt = query;
    return n;
}

// The operator token is stored unchecked, so code that reads _kwEqual should not assume a plain
// equals sign. MssqlSetProperty builds on this node and relies on _ndVar being a TLz_Attr.
TLz_Node* MssqlSetVariable(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* op,
                           TLz_Node* value)
{
    auto* n = parser->yaccmakenode<_TMssqlSet>();
    n->_kwset = set;
    n->_ndVar = VariableName(parser, variable);
    n->_kwEqual = op;
    n->_ndExpr = value;
    n->_setType = mstLocalVar;
    return n;
}

TLz_Node* MssqlSetProperty(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* dot,
                           TSourceToken* property, TSourceToken* op, TLz_Node* value)
{
    auto* n = static_cast<_TMssqlSet*>(MssqlSetVariable(parser, set, variable, op, value));
    // Extends the variable's name after the SET is built: for SET @p.X = 1 it grows from @p to
    // @p.X. The result is not stored, so this depends on the name being changed in place.
    AppendNamePart(parser, static_cast<TLz_Attr*>(n->_ndVar), dot, property);
    return n;
}

TLz_Node* MssqlSetXmlMethod(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* dot,
                            TSourceToken* method, TSourceToken* lparen, TSourceToken* text, TSourceToken* rparen)
{
    bool isXmlMethod = false;
    for (const char16_t* word : {u"exist", u"query", u"modify", u"nodes", u"value"})
        isXmlMethod = isXmlMethod || (method && LzCompareTextInvariant(method->SourceCode, word) == 0);
    // Refuses a null or unknown method before a node is made or a token changed, so the caller can
    // still treat the tokens as something else.
    if (!isXmlMethod)
        return nullptr;
    auto* n = parser->yaccmakenode<_TMssqlSet>();
    n->_kwset = set;
    n->_setType = mstXmlMethod;
    // The xml methods exist only in small letters: the method name is written in lower case,
    // whatever the case option for function names says.
    method->TokenType = ttIdentifier;
    method->DBObjType = ttObjFunction;
    // The bit is ORed in to keep the other flags on the token.
    method->MyTag |= 1;
    auto* call = parser->yaccmakenode<TLz_FuncCall>();
    call->Setfuncname(AppendNamePart(parser, static_cast<TLz_Attr*>(VariableName(parser, variable)), dot, method));
    call->args = parser->yaccmakeList1(parser->yaccmakeExprFromConst(text, T_String), true);
    call->_stLparen = lparen;
    call->_stRparen = rparen;
    // The variable is the first part of the call's name here, so _ndVar, which the assigning forms
    // fill, is not set.
    n->_ndFunc = call;
    return n;
}

TLz_Node* MssqlSetCursor(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* variable, TSourceToken* op,
                         TSourceToken* cursor, TLz_List* options, TSourceToken* forWord, TLz_Node* query)
{
    auto* n = parser->yaccmakenode<_TMssqlSet>();
    n->_kwset = set;
    n->_ndVar = VariableName(parser, variable);
    n->_kwEqual = op;
    n->_kwCursor = cursor;
    n->_kwfor = forWord;
    n->_ndSubquery = query;
    n->_setType = mstLocalVarCursor;
    // The option words come in five groups, at most one word of each, in this order: the scope,
    // the direction, the kind, the concurrency and the warning. Any other word, or a group out
    // of its order, is no cursor this form reads.
    static const std::initializer_list<const char16_t*> kGroups[] = {
        {u"local", u"global"},
        {u"forward_only", u"scroll"},
        {u"static", u"keyset", u"dynamic", u"fast_forward"},
        {u"read_only", u"scroll_locks", u"optimistic"},
        {u"type_warning"},
    };
    // Runs parallel to kGroups: slot i takes the word of group i. A new group needs a new slot in
    // the same place, and the limit of 5 in the loop below must change with them.
    TSourceToken** slots[] = {&n->_stLocalGlobal, &n->_ndOpt1, &n->_ndOpt2, &n->_ndOpt3, &n->_ndOpt4};
    int next = 0;
    for (int i = 0; options && i < options->Count(); ++i) {
        TSourceToken* word = Keyword(options->Items(i).token);
        // Starting after the last matched group enforces both the order and one word per group.
        // LOCAL STATIC READ_ONLY matches groups 0, 2 and 3, moving next to 1, 3 and 4. STATIC
        // LOCAL fails: next is 3 after STATIC, so LOCAL finds no match and group reaches 5.
        int group = next;
        while (group < 5 && std::none_of(kGroups[group].begin(), kGroups[group].end(), [word](const char16_t* w) {
                   return LzCompareTextInvariant(word->SourceCode, w) == 0;
               }))
            ++group;
        if (group == 5)
            return nullptr;
        *slots[group] = word;
        next = group + 1;
    }
    return n;
}

// Unlike the other SET forms, this keeps SET and the command word as raw tokens and leaves _kwset
// empty, so readers must check _setType before using the fields.
TLz_Node* MssqlSetCommand(TLzParserMssqlSql* parser, TSourceToken* set, TSourceToken* word)
{
    auto* n = parser->yaccmakenode<_TMssqlSet>();
    AddRaw(n, set);
    AddRaw(n, word);
    parser->make_stmt(n, word);
    n->_setType = mstSetCmd;
    return n;
}

namespace {

// A keyword statement's node with its keyword as raw token 0.
template <typename TNode>
TNode* KeywordNode(TLzParserMssqlSql* parser, TSourceToken* keyword)
{
    auto* n = parser->yaccmakenode<TNode>();
    AddRaw(n, keyword);
    return n;
}

}  // namespace

// A bare RETURN has a null _expr.
TLz_Node* MssqlReturn(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_Node* value)
{
    auto* n = KeywordNode<_TMssqlReturn>(parser, keyword);
    n->_expr = value;
    return n;
}

TLz_Node* MssqlPrint(TLzParserMssqlSql* parser, TSourceToken* keyword, TLz_List* values)
{
    auto* n = KeywordNode<_TMssqlPrint>(parser, keyword);
    n->_lstParams = values;
    return n;
}

TLz_Node* MssqlUse(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* database)
{
    auto* n = KeywordNode<_TMssqlUse>(parser, keyword);
    n->_dbname = database;
    return n;
}

// One node type serves several statements made up of words, and the tag tells them apart. Raw
// order is words, then more. Null entries in words are skipped, so optional tokens can be passed
// as they are, and more may be null.
TLz_Node* MssqlWordStatement(TLzParserMssqlSql* parser, TNodeTag tag, std::initializer_list<TSourceToken*> words,
                             TLz_List* more)
{
    auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
    n->SetNodetype(tag);
    for (TSourceToken* t : words)
        AddRaw(n, t);
    AddTokens(n, more);
    return n;
}

TLz_Node* MssqlCursorStatement(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* keyword, TLz_List* cursor)
{
    auto* n = static_cast<_TMssqlDummyStmt*>(MssqlWordStatement(parser, tag, {keyword}, cursor));
    // The cursor words are [GLOBAL] name.
    const int count = cursor ? cursor->Count() : 0;
    // For CLOSE GLOBAL c the count is 2, so _hasglobal is true and the name is the token at index
    // 1. For CLOSE c it is 1 and the name is at index 0. A null or empty list gives false and no
    // name. The same words are also in the raw tokens.
    n->_hasglobal = count > 1;
    n->_cursor_name = count > 0 ? Named(cursor->TokenAt(count - 1)) : nullptr;
    return n;
}

// Callers must keep the returned list, because the first call, with a null list, creates it.
TLz_List* MssqlAddWord(TLzParserMssqlSql* parser, TLz_List* list, TSourceToken* word)
{
    if (!list)
        return parser->yaccmakeList1(word, false);
    list->Add(word);
    return list;
}

TLz_Node* MssqlRaiserror(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* lparen, TLz_List* params,
                         TSourceToken* rparen, TSourceToken* with, TLz_List* options)
{
    auto* n = parser->yaccmakenode<_TMssqlRaiserror>();
    // Type 1 is the form with parentheses; its arguments are in _lstParams, while the forms built
    // by MssqlRaiserrorOld use _lstSybaseParams.
    n->_type = 1;
    n->_stRaiserror = keyword;
    n->_stLparen = lparen;
    n->_lstParams = params;
    n->_stRparen = rparen;
    n->_stWith = with;
    n->_lstWithOptions = options;
    return n;
}

TLz_Node* MssqlRaiserrorOld(TLzParserMssqlSql* parser, TSourceToken* keyword, TSourceToken* msgId, TSourceToken* msgStr,
                            TSourceToken* comma, TLz_List* params)
{
    auto* n = parser->yaccmakenode<_TMssqlRaiserror>();
    // A message string makes it type 2, its absence type 3: RAISERROR 50001 'text' is 2 and
    // RAISERROR 50001 alone is 3.
    n->_type = msgStr ? 2 : 3;
    n->_stRaiserror = keyword;
    n->_stMsgId = msgId;
    n->_stMsgStr = msgStr;
    n->_stComma = comma;
    n->_lstSybaseParams = params;
    return n;
}

TLz_Node* MssqlTruncateTable(TLzParserMssqlSql* parser, TSourceToken* truncate, TSourceToken* table, TLz_Node* name)
{
    auto* n = KeywordNode<_TMssqlTruncateTable>(parser, truncate);
    // The keyword is already raw token 0 through KeywordNode, so the node holds the same token
    // twice.
    n->_stTrunacate = truncate;
    n->_stTable = table;
    n->_ndTableName = name;
    return n;
}

// More than a test: on a match the word also goes through Keyword. A null or different word is
// left as it was.
bool MssqlIsThrow(TSourceToken* word)
{
    if (!word || LzCompareTextInvariant(word->SourceCode, u"throw") != 0)
        return false;
    Keyword(word);
    return true;
}
