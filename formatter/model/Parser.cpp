/*
 * Hands the source tokens to the grammar and builds the nodes and lists its rules ask for. The
 * yyparse here only resets the state of a run and checks that there is something to parse.
 * NextSourceToken then walks the token list from curtokenpos, lets a pending recover token go
 * first and sends variables and hooked tokens through PrepareSpecialToken. The builders initialise
 * their nodes with the current statement and vendor, and joining lists moves the items over,
 * leaving the source list empty. Objects registered while there is no statement belong to the
 * parser until ClearParseObjects.
 */
#include "model/Parser.h"

#include "tree/DottedName.h"
#include "core/LzNodeArena.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/LzCustomLexer.h"
#include "model/ParserFactory.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

// One scanner serves every parser in the process, so setting it changes recovery for all of them.
// It is returned by reference because the setter assigns through it.
TLzCustomParser::TRecoverScanner& RecoverScanner()
{
    static TLzCustomParser::TRecoverScanner scanner;
    return scanner;
}

TLzCustomParser::TSubqueryFactory& SubqueryFactory()
{
    static TLzCustomParser::TSubqueryFactory factory;
    return factory;
}

// The token must not be null; callers check that first.
bool IsLayoutToken(const TSourceToken* t)
{
    return t->TokenType == ttWhiteSpace || t->TokenType == ttReturn || t->TokenCode == LzTokenCode::SlashStarComment ||
           t->TokenCode == LzTokenCode::DoubleHyphenComment;
}

}  // namespace

TLzCustomParser::TLzCustomParser(TLzComponent* AOwner) : TLzComponent(AOwner) {}

TLzCustomParser::~TLzCustomParser() { ClearParseObjects(); }

// Made on the first request and then reused. It is held apart from the parse objects, so
// ClearParseObjects leaves it alive.
TSourceToken* TLzCustomParser::EndOfInputToken()
{
    if (!fEndOfInput) {
        fEndOfInput = std::make_unique<TSourceToken>(nullptr);
        fEndOfInput->TokenType = ttUnknown;
    }
    return fEndOfInput.get();
}

// Setting an empty function takes the hook away again: recovery goes back to the vendor's lexer,
// and a subquery operand stays the plain node.
void TLzCustomParser::SetRecoverScanner(TRecoverScanner scanner) { RecoverScanner() = std::move(scanner); }
void TLzCustomParser::SetSubqueryFactory(TSubqueryFactory factory) { SubqueryFactory() = std::move(factory); }

void TLzCustomParser::ClearParseObjects()
{
    ftopobjs.clear();
    // The last registered first, as an owner frees its components.
    while (!fparsetreeobjs.empty())
        fparsetreeobjs.pop_back();
}

// Returns 0 when the list holds at least one token that is not layout, else -1: a list of blanks
// and one comment gives -1, and so does a missing list. curtokenpos is not among the fields reset
// here.
int TLzCustomParser::yyparse()
{
    fcRoot = nullptr;
    nextstmtstartpos = 0;
    stmtendpos = 0;
    errorstmtstarttoken = nullptr;
    errorstmtendtoken = nullptr;
    tmperrorstmtstarttoken = nullptr;
    // The recover token is owned by fparsetreeobjs, so the pointer is dropped before those objects
    // are freed.
    RecoverToken = nullptr;
    ClearParseObjects();
    if (!fcSourceTokenList)
        return -1;
    for (int i = 0; i < fcSourceTokenList->Count(); ++i) {
        TSourceToken* t = fcSourceTokenList->GetItem(i);
        if (t && !IsLayoutToken(t))
            return 0;
    }
    return -1;
}

int TLzCustomParser::yylexwrap(bool) { return 0; }

void TLzCustomParser::ReportSyntaxError(const std::u16string& msg)
{
    // The message is kept even when no handler is set. Without a current token the handler gets -1
    // for both coordinates.
    yyerrormsg = msg;
    if (OnParseErrorHandle) {
        TSourceToken* t = fcCurrentSourceToken;
        OnParseErrorHandle(spError, msg, msg, t ? t->XPosition : -1, t ? t->YPosition : -1);
    }
}

namespace {

// What the parser does with a bind or host variable or with a hook on its tokens before the
// grammar sees the token: the token to hand on, or nil when the hook deleted it and the next one
// is to be read. Apart from the plain path, which most tokens take.
[[gnu::noinline]] TSourceToken* PrepareSpecialToken(TLzCustomParser& p, TSourceToken* token)
{
    // Both flags are taken before anything below changes the token, because a host variable may
    // lose its token type on the way.
    const bool isBind = token->TokenType == ttBindVar && token->TokenStatus != tsDeleted;
    const bool isHost = token->TokenType == ttSqlVar && token->TokenStatus != tsDeleted;
    if (isBind || isHost) {
        // The name is the text without its first character, so :id gives id. The test for empty
        // text is needed because substr(1) throws on an empty string.
        const std::u16string name = token->SourceCode.empty() ? std::u16string() : token->SourceCode.substr(1);
        std::u16string value;
        const TLzCustomParser::TVarHandler& handler = isBind ? p.OnBindVar : p.OnSqlVar;
        if (handler)
            handler(&p, name, value);
        if (p.SqlStatement) {
            auto* v = new TLzValue(nullptr);
            v->ValueName = name;
            v->ValueStr = value;
            v->SourceToken = token;
            p.SqlStatement->RegisterParseObject(v);
            if (isBind)
                p.SqlStatement->AddParam(v);
            else
                p.SqlStatement->AddSqlVar(v);
        }
        // An empty value leaves the text alone. If the handler answers 7 for :id, the token reads
        // 7 from here on, while the registered value keeps the name id.
        if (!value.empty())
            token->SourceCode = value;
        // Outside SQL Server the grammar gets a host variable as an ordinary identifier. A later
        // read of the same token then no longer registers it as a variable.
        if (isHost && p.DBVendor != DbVMssql)
            token->TokenType = ttIdentifier;
    }
    // The hook sees only tokens of the original text, and no bind variables, which had their own
    // handler above. An exception it throws is swallowed and the token goes on as the hook left
    // it.
    if (p.OnParserToken && token->CodeSource == csOriginal && token->TokenStatus != tsDeleted && !isBind) {
        try {
            p.OnParserToken(&p, token, p.DBVendor);
        } catch (...) {
        }
    }
    // If a recover token is waiting, it takes the deleted token's place at once and is returned
    // without passing through the handlers. Otherwise null tells NextSourceToken to read on.
    if (token && token->TokenStatus == tsDeleted) {
        if (p.RecoverToken) {
            token = p.RecoverToken;
            p.RecoverToken = nullptr;
            return token;
        }
        return nullptr;
    }
    return token;
}

}  // namespace

TSourceToken* TLzCustomParser::NextSourceToken(bool IsIgnore)
{
    while (true) {
        if (!fcSourceTokenList)
            return nullptr;
        TSourceToken* token = nullptr;
        // A recover token is handed out once and does not move curtokenpos, so the walk later
        // resumes where it stopped.
        if (RecoverToken) {
            token = RecoverToken;
            RecoverToken = nullptr;
        } else {
            // The walk reads the list's items and its own position from locals and stores the
            // position once.
            const int count = fcSourceTokenList->Count();
            TSourceToken* const* items = count > 0 ? &*fcSourceTokenList->begin() : nullptr;
            int pos = curtokenpos;
            while (pos < count) {
                // A position before the list goes through the checked read, which refuses it.
                TSourceToken* t = pos >= 0 ? items[pos] : fcSourceTokenList->GetItem(pos);
                ++pos;
                if (!t || t->TokenStatus == tsIgnoreByYacc || t->TokenStatus == tsDeleted)
                    continue;
                if (IsIgnore && IsLayoutToken(t))
                    continue;
                token = t;
                break;
            }
            // The stored position is one past the token found: starting at 3 with blanks at 3 and
            // 4 and a name at 5, the name is returned and 6 is stored. At the end of the list it
            // is the count, so further calls return null too.
            curtokenpos = pos;
            if (!token)
                return nullptr;
        }
        // A plain token with no hook to ask goes to the grammar as it is.
        if (token->TokenType != ttBindVar && token->TokenType != ttSqlVar && !OnParserToken &&
            token->TokenStatus != tsDeleted)
            return token;
        if (TSourceToken* prepared = PrepareSpecialToken(*this, token))
            return prepared;
    }
}

// Returns 1 when a token is queued, 0 when the text yields none, and -1 for empty text, a vendor
// without a lexer or an exception. Only one token is read, and it replaces a recover token still
// waiting.
int TLzCustomParser::AddRecoverToken(const std::u16string& pTokenStr)
{
    if (pTokenStr.empty())
        return -1;
    try {
        std::unique_ptr<TSourceToken> token;
        if (const TRecoverScanner& scanner = RecoverScanner()) {
            // The parser takes ownership of the token that the installed scanner returns.
            token.reset(scanner(DBVendor, pTokenStr, nullptr));
        } else {
            // The vendor's own scanner reads the text; a dialect without one here has no recovery.
            TLzParserFactory factory(DBVendor);
            std::unique_ptr<TLzCustomLexer> lexer(factory.CreateLexerInstance());
            if (!lexer)
                return -1;
            lexer->SetInput(pTokenStr);
            auto t = std::make_unique<TSourceToken>(nullptr);
            t->DbVendor = DBVendor;
            t->CodeSource = csParser;
            t->TokenCode = lexer->yylexwrap(t.get());
            if (t->TokenCode != 0)
                token = std::move(t);
        }
        if (!token)
            return 0;
        // The pointer is taken before the move empties the unique_ptr. Should push_back throw, the
        // token dies with the unwinding, which is why the handler below clears RecoverToken.
        RecoverToken = token.get();
        fparsetreeobjs.push_back(std::move(token));
        return 1;
    } catch (...) {
        RecoverToken = nullptr;
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Node builders

void TLzCustomParser::RegisterNode(TLzComponent* obj)
{
    if (!obj)
        return;
    if (SqlStatement)
        SqlStatement->RegisterParseObject(obj);
    else
        fparsetreeobjs.emplace_back(obj);
}

namespace {

// A node the arena does not hold is registered out of line: InitNode runs for every node a
// parse makes, and the registry's growth would cost each call a frame.
[[gnu::noinline]] void RegisterUnheld(TLzCustomParser& parser, TLz_Node* n) { parser.RegisterNode(n); }

}  // namespace

// With AutoFreebyParse false the node gets its statement and vendor but is neither held nor
// registered, so freeing it is left to the caller.
void TLzCustomParser::InitNode(TLz_Node* n, bool AutoFreebyParse)
{
    n->SetOwnerStmt(SqlStatement);
    n->SetDBVendor(DBVendor);
    // What the statement's RegisterParseObject would do with a new node during a grammar run;
    // anything the arena does not take goes the usual way.
    if (AutoFreebyParse && !(fHoldingArena && fHoldingArena->Hold(n)))
        RegisterUnheld(*this, n);
}

TLz_List* TLzCustomParser::yacclcons(TLz_Node* obj, TLz_List* list, bool IsParse)
{
    auto* result = yaccmakenode<TLz_List>();
    // With IsParse set, a select node is left out, so the new list can come back empty.
    if (obj && !(IsParse && obj->Nodetype() == T_SelectStmt))
        result->Add(obj);
    // The items move behind the new head: a put before (b, c) gives (a, b, c). Clearing the old
    // list keeps them from standing in two lists.
    if (list) {
        for (const TLzListItem& item : list->itemsList())
            result->Add(item);
        list->Clear();
    }
    return result;
}

TLz_List* TLzCustomParser::yacclcons(TSourceToken* obj, TLz_List* list, bool)
{
    auto* result = yaccmakenode<TLz_List>();
    if (obj)
        result->Add(obj);
    if (list) {
        for (const TLzListItem& item : list->itemsList())
            result->Add(item);
        list->Clear();
    }
    return result;
}

TLz_List* TLzCustomParser::yaccmakeList1(TLz_Node* x1, bool IsParse) { return yacclcons(x1, nullptr, IsParse); }
TLz_List* TLzCustomParser::yaccmakeList1(TSourceToken* x1, bool IsParse) { return yacclcons(x1, nullptr, IsParse); }

TLz_List* TLzCustomParser::yaccmakeList2(TLz_Node* x1, TLz_Node* x2, bool IsParse)
{
    return yacclcons(x1, yaccmakeList1(x2, true), IsParse);
}

// Joins in place, so the result is one of the two arguments, and null only when both are.
TLz_List* TLzCustomParser::yaccnconc(TLz_List* l1, TLz_List* l2)
{
    if (!l1)
        return l2;
    // Joining a list to itself has to stop here: the loop would add to the list it is walking, and
    // Clear would then empty the result.
    if (!l2 || l2 == l1)
        return l1;
    for (const TLzListItem& item : l2->itemsList())
        l1->Add(item);
    l2->Clear();
    return l1;
}

// Callers must go on with the returned list, since a null list is answered with a new one.
TLz_List* TLzCustomParser::yacclappend(TLz_List* list, TLz_Node* obj, bool IsParse)
{
    if (!list)
        return yaccmakeList1(obj, IsParse);
    // Appending in place: the same result as joining a new one-item list, without the list.
    if (obj && !(IsParse && obj->Nodetype() == T_SelectStmt))
        list->Add(obj);
    return list;
}

TLz_List* TLzCustomParser::yacclappend(TLz_List* list, TSourceToken* obj, bool IsParse)
{
    if (!list)
        return yaccmakeList1(obj, IsParse);
    if (obj)
        list->Add(obj);
    return list;
}

// Gives an operand the form that an expression expects under its parent's operator; side is 1 for
// the left operand and 2 for the right.
TLz_Node* TLzCustomParser::WrapOperand(TLz_Node* node, TLzOpType oper, int side)
{
    if (!node)
        return nullptr;
    switch (node->Nodetype()) {
    case T_SelectStmt: {
        // With no factory set, or when it returns null, the select node itself stays the operand.
        if (const TSubqueryFactory& factory = SubqueryFactory())
            if (TLz_Node* stmt = factory(this, node))
                return stmt;
        return node;
    }
    case T_Attr:
        // A bare name under another operator gets an Expr_Attr wrapper: in a = b both names end up
        // one level below the comparison. Under Expr_Attr it stays bare, otherwise the wrapper
        // would be wrapped again. Constants below follow the same rule.
        if (oper != Expr_Attr) {
            auto* e = yaccmakenode<TLzCustomExpression>();
            e->oper = Expr_Attr;
            e->lexpr = node;
            return e;
        }
        return node;
    case T_Const:
        if (oper != Expr_Const) {
            auto* e = yaccmakenode<TLzCustomExpression>();
            e->oper = Expr_Const;
            e->lexpr = node;
            return e;
        }
        return node;
    case T_List:
        // Only a list directly inside parentheses, as the left operand, is turned into a comma
        // expression. The callback sends the new nodes through InitNode, so they get the same
        // statement, vendor and registration as the others.
        if (oper == Expr_Parenthesis && side == 1) {
            return ExprListToCommaExpr(
                static_cast<TLz_List*>(node),
                [](void* self, TLz_Node* n) { static_cast<TLzCustomParser*>(self)->InitNode(n, true); }, this);
        }
        return node;
    default:
        return node;
    }
}

TLzCustomExpression* TLzCustomParser::yaccmakeA_Expr(TLzOpType oper, TSourceToken* opname, TLz_Node* lexpr,
                                                     TLz_Node* rexpr)
{
    auto* e = yaccmakenode<TLzCustomExpression>();
    e->oper = oper;
    e->opname = opname;
    e->lexpr = WrapOperand(lexpr, oper, 1);
    e->rexpr = WrapOperand(rexpr, oper, 2);
    return e;
}

// The two sides are stored as they come, without WrapOperand, so select nodes stay plain nodes
// here and do not go to the subquery factory.
TLz_Node* TLzCustomParser::yaccmakeSetOp(TSelectSetType op, TSourceToken* settoken, TLz_Node* larg, TLz_Node* rarg,
                                         TSourceToken* all)
{
    auto* s = yaccmakenode<TLz_SelectStmt>();
    s->op = op;
    s->_settoken = settoken;
    s->larg = larg;
    s->rarg = rarg;
    s->_all = all;
    return s;
}

TLzCustomExpression* TLzCustomParser::yaccmakeExprFromConst(TSourceToken* obj, TNodeTag pnodeTag)
{
    auto* c = yaccmakenode<TLz_Const>();
    c->valtype = pnodeTag;
    c->valtoken = obj;
    // Its token is all its raw tokens: answered from valtoken, with no list of its own.
    if (obj)
        c->SetSoleRawToken();
    // Passing Expr_Const makes WrapOperand leave the constant bare, so there is just one
    // expression around it.
    return yaccmakeA_Expr(Expr_Const, nullptr, c, nullptr);
}

TLzCustomExpression* TLzCustomParser::yaccmakeAttrExprFromColId(TSourceToken* obj)
{
    return yaccmakeA_Expr(Expr_Attr, nullptr, yaccmakeAttrFromSourceToken(obj), nullptr);
}

TLz_Attr* TLzCustomParser::yaccmakeAttrFromSourceToken(TSourceToken* st)
{
    auto* a = yaccmakenode<TLz_Attr>();
    a->relname = st;
    return a;
}

// For a.b the node starts as the plain name a, then the dot and b are appended to it.
TLz_Attr* TLzCustomParser::yaccmakeAttrFromSourceToken(TSourceToken* st, TSourceToken* st2, TSourceToken* dot)
{
    auto* a = yaccmakeAttrFromSourceToken(st);
    a->AppendPart(dot, st2);
    return a;
}
