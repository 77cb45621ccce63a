/*
 * These helpers turn matched tokens and subtrees into PL/SQL statement, declaration and type
 * nodes. A token with a field of its own is stored there, and most other keywords and punctuation
 * go to the node's raw tokens in source order. Optional clauses arrive as TLz_DummyNode holders,
 * which are either unpacked into fields or kept whole. PlsqlSetHeaderLabel, PlsqlEndStatement and
 * the cursor setters work on a node that has already been built, so they run after its Make
 * helper.
 */
#include "dialects/oracle/plsql/PlsqlGrammarActions.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

// A null token leaves no gap, so the index of a later raw token depends on which optional words
// were written. Code that reads raw tokens by position has to allow for that.
void AddRaw(TLz_Node* n, TSourceToken* t)
{
    if (n && t)
        AddRawToken(n, t);
}

}  // namespace

TLz_DummyNode* PlsqlHolder(TLzParserOraclePlsql* p, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3)
{
    TLz_DummyNode* d = MakeHolder(p);
    d->token1 = t1;
    d->token2 = t2;
    d->token3 = t3;
    return d;
}

// A null node, or one that is not a TCustomSqlStatement, is passed over silently, and a null
// semicolon leaves the stored one alone.
void PlsqlSetSemicolon(TLz_Node* stmt, TSourceToken* semicolon)
{
    if (auto* s = dynamic_cast<TCustomSqlStatement*>(stmt); s && semicolon)
        s->_semicolon = semicolon;
}

void PlsqlEndStatement(TLzParserOraclePlsql* p, TLz_Node* stmt, TSourceToken* semicolon)
{
    PlsqlSetSemicolon(stmt, semicolon);
    // Needs stmtendpos to be at the end of this statement already: with 41 there, the next one
    // starts at 42. The position moves on even when no semicolon was stored.
    p->nextstmtstartpos = p->stmtendpos + 1;
}

void PlsqlSetHeaderLabel(TLz_Node* stmt, TLz_DummyNode* label)
{
    auto* s = dynamic_cast<TLzPlsql_Stmt*>(stmt);
    if (!s || !label)
        return;
    s->_header_label_name = label->token1;
    // Relies on the label holder having << as raw token 0 and >> as raw token 1.
    s->_begintoken = PlsqlRaw(label, 0);
    s->_endtoken = PlsqlRaw(label, 1);
}

TLz_Node* PlsqlMakeDecl(TLzParserOraclePlsql* p, TLz_DummyNode* label, TSourceToken* declare, TLz_List* decls)
{
    auto* d = p->yaccmakenode<TLzPlsql_Decl>();
    if (label) {
        d->_labelname = label->token1;
        // The holder is kept beside the name because it still carries the << and >> tokens.
        d->_labelnamenode = label;
    }
    d->_declarenode = declare;
    d->_stmt_list = decls;
    return d;
}

TLz_Node* PlsqlMakeBlock(TLzParserOraclePlsql* p, TLz_Node* decl, TSourceToken* begin, TLz_List* stmts,
                         TLz_DummyNode* exceptions, TSourceToken* end, TSourceToken* endLabel)
{
    auto* b = p->yaccmakestmtnode<TLzPlsql_Block>();
    b->_declSect = decl;
    b->_procSect = stmts;
    // The section holder is unpacked and not stored itself, so without an exception section both
    // fields keep their initial values.
    if (exceptions) {
        b->_exception_handler = exceptions->list1;
        b->_tokenexception = exceptions->token1;
    }
    // This is the name written after END. A label in front of the block goes through
    // PlsqlSetHeaderLabel or the declaration part instead.
    b->_labelname = endLabel;
    AddRaw(b, begin);
    AddRaw(b, end);
    return b;
}

TLz_Node* PlsqlMakeHandler(TLzParserOraclePlsql* p, TSourceToken* when, TSourceToken* others, TLz_Node* names,
                           TSourceToken* then, TLz_List* stmts)
{
    auto* h = p->yaccmakenode<TLzPlsql_Exceptionhandler>();
    // 1 stands for WHEN OTHERS and 2 for named exceptions. THEN is raw token 2 in the first case
    // but 1 in the second, where the null OTHERS is skipped.
    h->_exceptionnametype = others ? 1 : 2;
    h->_ndNameExpr = names;
    h->_stmt_list = stmts;
    AddRaw(h, when);
    AddRaw(h, others);
    AddRaw(h, then);
    return h;
}

TLz_Node* PlsqlMakeVarDecl(TLzParserOraclePlsql* p, TDeclStmtType kind, TSourceToken* keyword, TSourceToken* name,
                           TLz_TypeName* type, TLz_DummyNode* notNull, TLz_Node* defaultClause)
{
    auto* v = p->yaccmakestmtnode<TLzPlsql_VarDeclStmt>();
    v->_declType = kind;
    v->_varname = name;
    v->_typename = type;
    v->_notnullnode = notNull;
    // A holder alone does not mean NOT NULL; its int1 must be 1. PlsqlMakeRangeSubtype, for one,
    // passes a holder with 0 when the words are absent.
    v->_notnull = notNull && notNull->int1 == 1;
    v->_declaration_expr = defaultClause;
    // A plain variable has no leading keyword, so its name doubles as the first raw token. The
    // other kinds put their keyword there.
    AddRaw(v, kind == dstVar ? name : keyword);
    return v;
}

TLz_Node* PlsqlMakeRangeSubtype(TLzParserOraclePlsql* p, TSourceToken* subtype, TSourceToken* name, TSourceToken* is,
                                TLz_TypeName* type, TSourceToken* notTok, TSourceToken* nullTok, TSourceToken* range,
                                TLz_Node* bounds)
{
    // Built even without NOT NULL, then with int1 0 and no raw tokens, so _notnullnode is set for
    // a range subtype either way.
    TLz_DummyNode* notNull = MakeHolder(p);
    notNull->int1 = notTok ? 1 : 0;
    for (TSourceToken* t : {notTok, nullTok})
        if (t)
            AddRawToken(notNull, t);
    // The cast holds because PlsqlMakeVarDecl creates a TLzPlsql_VarDeclStmt for any kind. It has
    // already added SUBTYPE, so IS becomes the second raw token.
    auto* v = static_cast<TLzPlsql_VarDeclStmt*>(PlsqlMakeVarDecl(p, dstSubtype, subtype, name, type, notNull, nullptr));
    AddRaw(v, is);
    v->_stRange = range;
    v->_ndBoundClause = bounds;
    return v;
}

TLz_Node* PlsqlMakeExceptionInit(TLzParserOraclePlsql* p, TSourceToken* pragma, TSourceToken* init, TSourceToken* lparen,
                                 TSourceToken* name, TSourceToken* comma, TLz_Node* number, TSourceToken* rparen)
{
    auto* v = p->yaccmakestmtnode<TLzPlsql_VarDeclStmt>();
    v->_declType = dstExcepInit;
    v->_varname = name;
    v->_declaration_expr = number;
    for (TSourceToken* t : {pragma, init, lparen, comma, rparen})
        AddRaw(v, t);
    return v;
}

TLz_Node* PlsqlMakeDefault(TLzParserOraclePlsql* p, TSourceToken* op, int mode, TLz_Node* expr)
{
    auto* d = p->yaccmakenode<TLzPlsql_opt_declaration_expr>();
    d->_mode = mode;
    d->_expr = expr;
    AddRaw(d, op);
    return d;
}

TLz_Node* PlsqlMakeCursor(TLzParserOraclePlsql* p, TSourceToken* cursor, TSourceToken* name, TSourceToken* lparen,
                          TLz_List* params, TSourceToken* rparen)
{
    auto* c = p->yaccmakestmtnode<TLzPlsql_CursorDeclStmt>();
    c->_cursorname = name;
    // The parameter holder exists even for a cursor without parameters; test its list1, not the
    // holder, to learn whether there are some.
    TLz_DummyNode* part = MakeHolder(p);
    part->list1 = params;
    AddRaw(part, lparen);
    AddRaw(part, rparen);
    c->_cursor_parameters_declaration = part;
    AddRaw(c, cursor);
    return c;
}

// Serves both cursor forms. A null holder means no RETURN clause and leaves the cursor unchanged.
void PlsqlSetCursorReturn(TLz_Node* cursor, TLz_DummyNode* returnType)
{
    auto* c = dynamic_cast<TLzPlsql_CursorDeclStmt*>(cursor);
    if (!c || !returnType)
        return;
    c->_returntoken = returnType->token1;
    c->_returntype = returnType->node1;
}

// Completes a declaration begun by PlsqlMakeCursor. Unlike the RETURN setter it stores its
// arguments unchecked, so a null replaces an earlier value.
void PlsqlSetCursorQuery(TLz_Node* cursor, TSourceToken* isTok, TLz_Node* query)
{
    auto* c = dynamic_cast<TLzPlsql_CursorDeclStmt*>(cursor);
    if (!c)
        return;
    c->_istoken = isTok;
    c->_selectstmt = query;
}

TLz_Node* PlsqlMakeRefCursor(TLzParserOraclePlsql* p, TSourceToken* type, TSourceToken* name, TSourceToken* isTok,
                             TSourceToken* ref, TSourceToken* cursor, TLz_DummyNode* returnType)
{
    auto* c = p->yaccmakestmtnode<TLzPlsql_CursorDeclStmt>();
    c->_isref = true;
    // A REF CURSOR type keeps its name as an attribute in _refqname, while an ordinary cursor
    // keeps a token in _cursorname. Check _isref before reading either.
    c->_refqname = p->yaccmakeAttrFromSourceToken(name);
    c->_istoken = isTok;
    c->_reftoken = ref;
    c->_cursortoken = cursor;
    AddRaw(c, type);
    PlsqlSetCursorReturn(c, returnType);
    return c;
}

TLz_Node* PlsqlMakeCursorParam(TLzParserOraclePlsql* p, TSourceToken* name, TSourceToken* in, TLz_TypeName* type,
                               TLz_Node* defaultClause)
{
    auto* c = p->yaccmakenode<TLzPlsql_CursorParamDecl>();
    c->_parametername = name;
    c->_isin = in;
    c->_datatype = type;
    c->_declaration_expr = defaultClause;
    return c;
}

TLz_Node* PlsqlMakeCall(TLzParserOraclePlsql* p, TLz_Node* expr)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ProcBasicStmt>();
    s->_expr = expr;
    return s;
}

TLz_Node* PlsqlMakeAssign(TLzParserOraclePlsql* p, TLz_Node* target, TSourceToken* assign, TLz_Node* value)
{
    // The target gets a wrapper node of its own and is passed through AsExpr, while the value is
    // attached as it came.
    auto* left = p->yaccmakenode<TLzPlsql_ExprLeftSide>();
    left->_ndExpr = AsExpr(target);
    auto* s = p->yaccmakestmtnode<TLzPlsql_AssignStmt>();
    s->_leftside = left;
    s->_rightside = value;
    AddRaw(s, assign);
    return s;
}

TLz_Node* PlsqlMakeExit(TLzParserOraclePlsql* p, TSourceToken* exitTok, TSourceToken* label, TSourceToken* when,
                        TLz_Node* condition)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ExitStmt>();
    // The label is a bare token here, as in GOTO and OPEN FOR. RAISE, CLOSE and FETCH put an
    // attribute node into their field of the same name.
    s->_labelnamenode = label;
    s->_expr = condition;
    AddRaw(s, exitTok);
    AddRaw(s, when);
    return s;
}

TLz_Node* PlsqlMakeGoto(TLzParserOraclePlsql* p, TSourceToken* gotoTok, TSourceToken* label)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_GotoStmt>();
    s->_labelnamenode = label;
    AddRaw(s, gotoTok);
    return s;
}

TLz_Node* PlsqlMakeRaise(TLzParserOraclePlsql* p, TSourceToken* raise, TLz_Attr* name)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_RaiseStmt>();
    s->_labelnamenode = name;
    AddRaw(s, raise);
    return s;
}

TLz_Node* PlsqlMakeReturn(TLzParserOraclePlsql* p, TSourceToken* ret, TLz_Node* expr)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ReturnStmt>();
    s->_expr = expr;
    AddRaw(s, ret);
    return s;
}

TLz_Node* PlsqlMakeClose(TLzParserOraclePlsql* p, TSourceToken* close, TLz_Attr* name)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_CloseStmt>();
    s->_labelnamenode = name;
    AddRaw(s, close);
    return s;
}

TLz_Node* PlsqlMakeOpen(TLzParserOraclePlsql* p, TSourceToken* open, TLz_Attr* name, TSourceToken* lparen,
                        TLz_List* args, TSourceToken* rparen)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_OpenStmt>();
    s->_ndlabelnamenode = name;
    s->_name_list = args;
    AddRaw(s, open);
    // Without arguments in parentheses both tokens are null and OPEN is the only raw token.
    AddRaw(s, lparen);
    AddRaw(s, rparen);
    return s;
}

TLz_Node* PlsqlMakeOpenFor(TLzParserOraclePlsql* p, TSourceToken* open, TSourceToken* name, TSourceToken* forTok,
                           TLz_Node* expr, TLz_Node* query, TSourceToken* usingTok, TLz_List* usingList)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_OpenforStmt>();
    s->_labelnamenode = name;
    // The text after FOR is either an expression holding dynamic SQL or a query written out. Both
    // fields are filled as given, and nothing here checks that just one is set.
    s->_expr = expr;
    s->_selectstmt = query;
    s->_expr_list = usingList;
    AddRaw(s, open);
    AddRaw(s, forTok);
    AddRaw(s, usingTok);
    return s;
}

TLz_Node* PlsqlMakeFetch(TLzParserOraclePlsql* p, TSourceToken* fetch, TLz_Attr* cursor, TSourceToken* bulk,
                         TSourceToken* collect, TSourceToken* into, TLz_List* targets, TSourceToken* limit,
                         TSourceToken* rows)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_FetchStmt>();
    s->_labelnamenode = cursor;
    // BULK, COLLECT, LIMIT and the row count have fields of their own. The raw tokens are only
    // FETCH and INTO, which are therefore not neighbours in the source.
    s->_stBulk = bulk;
    s->_stCollect = collect;
    s->_name_list = targets;
    s->_stLimit = limit;
    s->_stRows = rows;
    AddRaw(s, fetch);
    AddRaw(s, into);
    return s;
}

TLz_Node* PlsqlMakePipeRow(TLzParserOraclePlsql* p, TSourceToken* pipe, TSourceToken* row, TSourceToken* lparen,
                           TLz_Node* expr, TSourceToken* rparen)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_PipeRowStmt>();
    s->_stPipe = pipe;
    s->_stRow = row;
    s->_stLparen = lparen;
    s->_ndExpr = expr;
    s->_stRparen = rparen;
    return s;
}

TLz_Node* PlsqlMakeExecImme(TLzParserOraclePlsql* p, TSourceToken* execute, TSourceToken* immediate, TLz_Node* expr,
                            TLz_DummyNode* into, TLz_DummyNode* usingPart, TLz_DummyNode* returning)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_ExecImmeStmt>();
    s->_expr = expr;
    if (into) {
        s->_tokeninto = into->token1;
        s->_stBulk = into->token2;
        s->_stCollect = into->token3;
        s->_into_list = into->list1;
    }
    if (usingPart) {
        s->_tokenusing = usingPart->token1;
        s->_using_list = usingPart->list1;
    }
    // Kept whole, unlike the INTO and USING holders, because its int1 is what tells RETURN from
    // RETURNING.
    s->_returnnode = returning;
    AddRaw(s, execute);
    AddRaw(s, immediate);
    return s;
}

TLz_Node* PlsqlMakeBind(TLzParserOraclePlsql* p, int mode, TSourceToken* word1, TSourceToken* word2, TLz_Node* expr)
{
    TLz_DummyNode* b = MakeHolder(p);
    b->int1 = mode;
    // The mode words start at token2 and token1 stays unset. For IN OUT x the mode is 4, token2 is
    // IN and token3 is OUT; for a bare x the mode is 1.
    b->token2 = word1;
    b->token3 = word2;
    b->node1 = expr;
    return b;
}

TLz_Node* PlsqlMakeSqlStmt(TLzParserOraclePlsql* p, TLz_Node* sqlStatement)
{
    auto* s = p->yaccmakestmtnode<TLzPlsql_SqlStmt>();
    s->_sqlstmt = sqlStatement;
    return s;
}

TLz_TypeName* PlsqlMakeNamedType(TLzParserOraclePlsql* p, TLz_Attr* name, TSourceToken* percent, TSourceToken* word)
{
    auto* t = p->yaccmakenode<TLz_TypeName>();
    // Tested first, since a name before % may have one part or several. For emp.sal%TYPE the
    // attribute keeps emp.sal, while the two type name tokens are % and TYPE, not the name. Any
    // word other than ROWTYPE, or none, gives lfdpldt_type.
    if (percent) {
        t->ft = word && word->TokenCode == RW_ROWTYPE ? lfdpldt_rowtype : lfdpldt_type;
        t->_attrname = name;
        t->Set_stTypename(percent);
        t->Set_stTypename2(word);
        return t;
    }
    // PartCount leaves out relname, so 0 means a single name: my_type becomes lfdGeneric with just
    // its token. A name such as pkg.my_type, or one with a database link, falls through to
    // lfdpldt_userdef and keeps the whole attribute.
    if (name && name->PartCount() == 0 && !name->dblink()) {
        t->ft = lfdGeneric;
        t->Set_stTypename(name->relname);
        return t;
    }
    t->ft = lfdpldt_userdef;
    t->_attrname = name;
    return t;
}
