/*
 * Builds the nodes for T-SQL routine definitions and the EXECUTE forms, from tokens and smaller
 * nodes the caller has already recognised. Small clauses are first packed into dummy-node carriers
 * whose token, node, list and int1 slots have agreed meanings. The larger actions then unpack
 * those carriers into named fields. Tokens without a field of their own go into the node's raw
 * token list, where their order matters because readers find some of them by index. Nodes come
 * from the parser's yaccmakenode.
 */
#include "dialects/mssql/MssqlRoutineActions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlExecNodes.h"
#include "dialects/mssql/MssqlRoutineNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// Absent tokens are skipped rather than stored as null, so the index of a raw token depends on
// which optional tokens before it were written.
void AddRaw(TLz_Node* n, TSourceToken* t)
{
    if (t)
        n->RawTokens()->Add(t);
}

// RECOMPILE 1, ENCRYPTION 2, every other option 3.
int OptionKind(const TSourceToken* first, int words)
{
    // The number of words is tested before the text, so an option of several words is kind 3 even
    // if its first word is RECOMPILE or ENCRYPTION.
    if (words != 1 || !first)
        return 3;
    if (LzCompareTextInvariant(first->SourceCode, u"recompile") == 0)
        return 1;
    if (LzCompareTextInvariant(first->SourceCode, u"encryption") == 0)
        return 2;
    return 3;
}

}  // namespace

TLz_DummyNode* MssqlTokens(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> tokens)
{
    auto* d = parser->yaccmakenode<TLz_DummyNode>();
    // The slots go by position in the list, absent tokens included, while the raw list closes the
    // gaps. For a plain CREATE, {create, null, null} sets only token1 and gives one raw token; for
    // {null, x}, x is token2 but raw token 0.
    TSourceToken** slots[] = {&d->token1, &d->token2, &d->token3, &d->token4};
    int i = 0;
    for (TSourceToken* t : tokens) {
        // A fifth or later token has no slot and is reachable only through the raw list.
        if (i < 4)
            *slots[i] = t;
        ++i;
        AddRaw(d, t);
    }
    return d;
}

TLz_DummyNode* MssqlCreateWords(TLzParserMssqlSql* parser, TSourceToken* create, TSourceToken* orWord, TSourceToken* alter)
{
    // The order is a contract with SetCreateWords and TriggerHead, which read token1 to token3
    // back by position. A plain ALTER has to come in as the first word to land where CREATE would.
    return MssqlTokens(parser, {create, orWord, alter});
}

TLz_DummyNode* MssqlProcName(TLzParserMssqlSql* parser, TLz_Attr* name, TSourceToken* semicolon, TSourceToken* number)
{
    // The ";" and the number go into slots only, not into raw tokens. MssqlCreateProcedure moves
    // the ";" into the raw list of the final node.
    auto* d = parser->yaccmakenode<TLz_DummyNode>();
    d->node1 = name;
    d->token1 = semicolon;
    d->token2 = number;
    // The ";" of p;2 belongs to the name: it ends no statement.
    if (semicolon)
        semicolon->TokenType = ttSemicolon2;
    return d;
}

// Fills the slots MssqlProcName leaves free on the same carrier, so one header node carries name,
// number, parentheses and parameters to MssqlCreateProcedure. A null "(" is what later marks the
// list as written without parentheses.
void MssqlHeaderParams(TLz_DummyNode* header, TSourceToken* lparen, TLz_List* params, TSourceToken* rparen)
{
    header->token3 = lparen;
    header->token4 = rparen;
    header->list1 = params;
}

TLz_Node* MssqlParameter(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* as, TLz_TypeName* type,
                         TSourceToken* cursor, TLz_Node* tail)
{
    auto* n = parser->yaccmakenode<_TMssql_ParameterDecl>();
    n->_parameter_name = name;
    n->_stAs = as;
    n->_datatype = type;
    n->_stCursor = cursor;
    // The cast is unchecked: the tail has to be null or a node made by MssqlParamTail.
    n->_opt_declaration_expr = static_cast<_TMssql_opt_declaration_expr*>(tail);
    return n;
}

TLz_Node* MssqlParamTail(TLzParserMssqlSql* parser, TSourceToken* varying, TLz_DummyNode* precision, TLz_DummyNode* value,
                         TSourceToken* mode)
{
    // Returning no node lets the parameter's end token and text test a single pointer. The
    // precision is not tested because it is written only after VARYING.
    if (!varying && !value && !mode)
        return nullptr;
    auto* n = parser->yaccmakenode<_TMssql_opt_declaration_expr>();
    n->_stVarying = varying;
    n->_ndVaryingPrecison = precision;
    // The carrier is taken apart here: "=" and the default become separate fields, and both stay
    // unset when there is no default.
    if (value) {
        n->_equal = value->token1;
        n->_expr = value->node1;
    }
    n->_stOut = mode;
    return n;
}

TLz_DummyNode* MssqlRoutineOption(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> words)
{
    TLz_DummyNode* d = MssqlTokens(parser, words);
    // The size counts every entry of the list, absent ones too, so a one-word option must be
    // passed as a list of exactly one token to be recognised. {RECOMPILE} gives 1, while an option
    // of three words gives 3.
    d->int1 = OptionKind(words.size() > 0 ? *words.begin() : nullptr, static_cast<int>(words.size()));
    return d;
}

TLz_Node* MssqlWithOptions(TLzParserMssqlSql* parser, TSourceToken* with, TLz_List* options)
{
    auto* n = parser->yaccmakenode<_TMssqlWithFunctionOption>();
    n->_stWith = with;
    n->_lstOptions = options;
    return n;
}

TLz_DummyNode* MssqlForReplication(TLzParserMssqlSql* parser, TSourceToken* forWord, TSourceToken* replication)
{
    TLz_DummyNode* d = MssqlTokens(parser, {forWord, replication});
    // A carrier is made even when the clause is absent, so int1 and not the pointer tells whether
    // FOR REPLICATION was written.
    d->int1 = forWord ? 1 : 0;
    return d;
}

namespace {

// Works for the procedure and function nodes, which share these field names. The trigger node
// names its CREATE field differently, so TriggerHead copies the words itself.
template <class N>
void SetCreateWords(N* n, TLz_DummyNode* create)
{
    if (!create)
        return;
    n->_col = create->token1;
    n->_stOr = create->token2;
    n->_stAlter = create->token3;
}

}  // namespace

TLz_Node* MssqlCreateProcedure(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* procWord, TLz_DummyNode* header,
                               TLz_Node* options, TLz_DummyNode* forReplication, TSourceToken* as, TLz_List* body,
                               TSourceToken* external, TSourceToken* nameWord, TLz_Attr* method)
{
    auto* n = parser->yaccmakenode<_TMssqlCreateProcedure>();
    SetCreateWords(n, create);
    n->_prockeyword = procWord;
    // The header is read without a null test, so a procedure needs one from MssqlProcName even
    // when it has neither number nor parameters.
    n->_procedurename = static_cast<TLz_Attr*>(header->node1);
    n->_groupnumber = header->token2;
    // LeftParen and RightParen look at this flag before they index the raw tokens, so it must
    // agree with the parentheses added below.
    n->_withparens = header->token3 != nullptr;
    n->_procedure_parameters_declaration = header->list1;
    n->_opt_createprocedure_withopt = options;
    n->_opt_createprocedure_forrep_node = forReplication;
    n->_opt_createprocedure_forrep = forReplication ? forReplication->int1 : 0;
    n->_procSect = body;
    n->_stExternal = external;
    n->_stName = nameWord;
    n->_ndMethodName = method;
    // This order is fixed: LeftParen, RightParen and AsWord find their tokens by index. For p;2
    // (@a int) AS the list is ";", "(", ")", AS at 0 to 3; without the number "(" moves to 0, and
    // without parentheses too AS stands alone. A new raw token must not come after AS, since
    // AsWord takes the last one.
    AddRaw(n, header->token1);
    AddRaw(n, header->token3);
    AddRaw(n, header->token4);
    AddRaw(n, as);
    return n;
}

TLz_Node* MssqlCreateFunction(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* function, TLz_Attr* name,
                              TSourceToken* lparen, TLz_List* params, TSourceToken* rparen, TSourceToken* returnsWord,
                              TLz_DummyNode* returns, TLz_Node* options, TSourceToken* as, TLz_Node* body)
{
    auto* n = parser->yaccmakenode<_TMssqlCreateFunction>();
    SetCreateWords(n, create);
    n->_functionname = name;
    n->_procedure_parameters_declaration = params;
    n->_opt_createprocedure_withopt = options;
    n->_withas = as;
    n->_stmt = body;
    // 2 stands for a body that is a bare RETURN; a block, or no body at all, gives 1.
    n->_bodytype = body && body->Nodetype() == T_MssqlReturn ? 2 : 1;
    // The body is no statement of the parse: it is wrapped without being reported.
    n->_bodyWrapper = parser->yaccmakenode<_TMssqlStmt>();
    n->_bodyWrapper->_sqlstmtnode = body;
    // int1 decides both where the carrier's content goes and the function type: 1 unpacks the type
    // node and gives a scalar function, 2 keeps the carrier as the table of an inline function,
    // and any other value keeps it as the table of a multi-statement one. Without a carrier the
    // node keeps its default, uftScalar, with neither type nor table.
    if (returns && returns->int1 == 1) {
        n->_returntype = static_cast<TLz_TypeName*>(returns->node1);
        n->_functiontype = uftScalar;
    } else if (returns) {
        n->_table = returns;
        n->_functiontype = returns->int1 == 2 ? uftInlineTableValued : uftMultiStatementTableValued;
    }
    // AS is not among the raw tokens here, unlike in a procedure, because it has its own field,
    // _withas.
    AddRaw(n, function);
    AddRaw(n, lparen);
    AddRaw(n, rparen);
    AddRaw(n, returnsWord);
    return n;
}

namespace {

// Sets what DML and DDL triggers have in common. The caller must still set triggerType and the
// fields of its own kind; what it leaves alone keeps the node's null defaults.
_TMssqlCreatetrigger* TriggerHead(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* trigger, TLz_Attr* name,
                                  TSourceToken* on, TSourceToken* as, TLz_List* body)
{
    auto* n = parser->yaccmakenode<_TMssqlCreatetrigger>();
    if (create) {
        n->_stCreate = create->token1;
        n->_stOr = create->token2;
        n->_stAlter = create->token3;
    }
    n->_stTrigger = trigger;
    n->_ndTriggername = name;
    n->_stOn = on;
    n->_stAs = as;
    n->_stmts = body;
    return n;
}

}  // namespace

TLz_Node* MssqlDmlTrigger(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* trigger, TLz_Attr* name,
                          TSourceToken* on, TLz_Attr* table, TLz_DummyNode* encryption, TLz_DummyNode* timing,
                          TLz_List* actions, TLz_DummyNode* append, TLz_DummyNode* notForReplication, TSourceToken* as,
                          TLz_List* body)
{
    _TMssqlCreatetrigger* n = TriggerHead(parser, create, trigger, name, on, as, body);
    n->triggerType = mttDMLTrigger;
    n->_ndTableName = table;
    n->_ndOptWithencryption = encryption;
    // The timing carrier shares one field between both trigger kinds, while the actions here and
    // the events of a DDL trigger go to different lists.
    n->_ndForafterinstead = timing;
    n->_ndInsertdeleteupdate = actions;
    n->_ndWithAppend = append;
    n->_ndNotForReplication = notForReplication;
    return n;
}

TLz_Node* MssqlDdlTrigger(TLzParserMssqlSql* parser, TLz_DummyNode* create, TSourceToken* trigger, TLz_Attr* name,
                          TSourceToken* on, TSourceToken* database, TLz_DummyNode* options, TLz_DummyNode* timing,
                          TLz_List* events, TSourceToken* as, TLz_List* body)
{
    _TMssqlCreatetrigger* n = TriggerHead(parser, create, trigger, name, on, as, body);
    n->triggerType = mttDDLTrigger;
    n->_stDatabase = database;
    n->_ndwith_ddl_trigger_option_list = options;
    n->_ndForafterinstead = timing;
    n->_lstevent_type_group_list = events;
    return n;
}

TLz_Node* MssqlExecModule(TLzParserMssqlSql* parser, TSourceToken* exec, TSourceToken* status, TSourceToken* equal,
                          TLz_DummyNode* module, TLz_List* params, TLz_DummyNode* tail)
{
    auto* n = parser->yaccmakenode<_TMssqlExecute>();
    // The same node class serves MssqlExecString, so _execType is what tells a module call from a
    // command string, and whether _lstParams holds parameters or string items.
    n->_execType = metExecSp;
    n->_kwExecute = exec;
    n->_kwReturn = status;
    n->_kwEqual = equal;
    n->_ndProcName = module;
    n->_lstParams = params;
    // The tail has two levels: AS and AT are carriers of their own under node1 and node2, each
    // optional, while WITH and RECOMPILE sit directly on the tail. The casts are unchecked, so
    // only dummy nodes may be placed there, as MssqlExecTail does.
    if (tail) {
        if (auto* as = static_cast<TLz_DummyNode*>(tail->node1)) {
            n->_stAs = as->token1;
            n->_stLogin_or_user_name = as->token2;
            n->_stLogin_or_user = as->token3;
            n->_stEqual = as->token4;
        }
        if (auto* at = static_cast<TLz_DummyNode*>(tail->node2)) {
            n->_stAt = at->token1;
            n->_stLinkedServer = at->token2;
        }
        n->_kwWith = tail->token1;
        n->_kwCompile = tail->token2;
    }
    return n;
}

TLz_DummyNode* MssqlExecTail(TLzParserMssqlSql* parser, TLz_DummyNode* as, TLz_DummyNode* at, TSourceToken* with,
                             TSourceToken* recompile)
{
    auto* d = parser->yaccmakenode<TLz_DummyNode>();
    d->node1 = as;
    d->node2 = at;
    d->token1 = with;
    d->token2 = recompile;
    return d;
}

TLz_Node* MssqlExecParam(TLzParserMssqlSql* parser, TSourceToken* name, TSourceToken* equal, TLz_Node* value,
                         TSourceToken* mode)
{
    auto* n = parser->yaccmakenode<TLz_MssqlExecParam>();
    n->_stParamVar = name;
    n->_stEqual = equal;
    n->_ndParamValue = value;
    n->_stOutput = mode;
    return n;
}

TLz_Node* MssqlExecString(TLzParserMssqlSql* parser, TSourceToken* exec, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen, TSourceToken* at, TSourceToken* server)
{
    auto* n = parser->yaccmakenode<_TMssqlExecute>();
    n->_execType = metExecStringCmd;
    n->_kwExecute = exec;
    n->_lstParams = items;
    n->_stAt = at;
    n->_stLinkedServer = server;
    // The parentheses have no fields on this node, so the raw list is the only place that keeps
    // them, "(" first.
    AddRaw(n, lparen);
    AddRaw(n, rparen);
    return n;
}

TLz_Node* MssqlExecuteAs(TLzParserMssqlSql* parser, TSourceToken* exec, TLz_DummyNode* parens, TLz_List* items,
                         TSourceToken* as, TSourceToken* context, TLz_DummyNode* name, TLz_DummyNode* with)
{
    auto* n = parser->yaccmakenode<_TMssqlExecuteAs>();
    n->_kwExecute = exec;
    n->_lstParams = items;
    n->_kwAs = as;
    n->_kwLoginUserCaller = context;
    // The carrier itself is not kept. Its two tokens move to the raw list of the new node, which
    // stays without them when no item list was written.
    if (parens) {
        AddRaw(n, parens->token1);
        AddRaw(n, parens->token2);
    }
    if (name) {
        n->_stEqual = name->token1;
        n->_stName = name->token2;
    }
    if (with) {
        n->_stWith = with->token1;
        // int1 tells the two WITH forms apart, because the same slots mean different things: with
        // 1, token2 and token3 are NO and REVERT; otherwise token2 to token4 are COOKIE, INTO and
        // the variable.
        if (with->int1 == 1) {
            n->_stNo = with->token2;
            n->_stRevert = with->token3;
        } else {
            n->_stCookie = with->token2;
            n->_stInto = with->token3;
            n->_stVariable = with->token4;
        }
    }
    return n;
}
