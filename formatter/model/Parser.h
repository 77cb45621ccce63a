// TLzCustomParser: the base every dialect grammar derives from. It feeds the grammar with the
// tokens of a statement (skipping what the grammar must not see, substituting bind and host
// variables, letting a hook replace tokens), injects recovery tokens, builds the parse-tree
// nodes and lists for the rule actions and owns the nodes it builds when no statement does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzTypes.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/NodeStatement.h"
#include "model/ParserValue.h"

class TSourceToken;
class TSourceTokenList;
class TLz_Node;
class TLz_List;
class TLz_Attr;
class TLzCustomExpression;
class TLzCustomParser;
class TLzNodeArena;
struct TLzHeldSyntaxError;

enum TYYFlag : uint8_t { yyfnone, yyfaccept, yyfabort, yyferror };
enum TParserType : uint8_t { ptGeneric, ptOracle, ptOraclePlsql, ptMssql, ptMysql, ptAccess, ptDb2 };

class TLzCustomParser : public TLzComponent {
public:
    // Reports: error kind, message (the expected tokens of a syntax error), the offending text,
    // line and column.
    using TParseErrorHandler = std::function<void(TLzParseErrorType ErrorType, const std::u16string& psMessage,
                                                  const std::u16string& errorstr, int errorxpos, int errorypos)>;
    // A bind or host variable: the handler may answer a replacement text.
    using TVarHandler = std::function<void(TLzCustomParser* sender, const std::u16string& name, std::u16string& value)>;
    // Sees every input token before the grammar; may replace it or mark it deleted.
    using TTokenHook = std::function<void(TLzCustomParser* sender, TSourceToken*& token, TDbVendor vendor)>;
    // Lexes a recovery text into one token owned by owner (nil when the text yields none).
    using TRecoverScanner = std::function<TSourceToken*(TDbVendor vendor, const std::u16string& text, TLzComponent* owner)>;

    explicit TLzCustomParser(TLzComponent* AOwner = nullptr);
    ~TLzCustomParser() override;

    // Base part of every dialect's parse: resets the parse state and frees the previous tree;
    // -1 when the token list holds nothing but blanks, line breaks and comments, else 0.
    virtual int yyparse();
    virtual int yylexwrap(bool IsIgnore);
    virtual void ReportSyntaxError(const std::u16string& msg);

    TSourceToken* GetASourceToken(bool IsIgnore)
    {
        // The grammar asks for every token, and nearly every one is plain: the next token of the
        // list that is neither passed over nor special, with no recovery token and no hook. That
        // walk is done here, in line; anything else goes through the general walk, which takes
        // up the token it stopped at.
        if (!RecoverToken && fcSourceTokenList && !OnParserToken && curtokenpos >= 0) {
            const int count = fcSourceTokenList->Count();
            TSourceToken* const* items = fcSourceTokenList->begin();
            for (int pos = curtokenpos; pos < count; ++pos) {
                TSourceToken* t = items[pos];
                if (!t || PassedOverByGrammar(t, IsIgnore))
                    continue;
                if (t->TokenType == ttBindVar || t->TokenType == ttSqlVar) {
                    curtokenpos = pos;
                    return NextSourceToken(IsIgnore);
                }
                curtokenpos = pos + 1;
                return t;
            }
            curtokenpos = count > curtokenpos ? count : curtokenpos;
            return nullptr;
        }
        return NextSourceToken(IsIgnore);
    }
    // The next token a grammar reads, made the current one; nil at the end of the list
    // or of its text (a token of code 0). Each grammar's yylexwrap starts with it.
    TSourceToken* TakeGrammarToken(bool IsIgnore)
    {
        if (!SourceTokenList())
            return nullptr;
        TSourceToken* token = GetASourceToken(IsIgnore);
        if (!token || token->TokenCode == 0)
            return nullptr;
        token->Tag = 0;
        SetCurrentSourceToken(token);
        return token;
    }
    int AddRecoverToken(const std::u16string& pTokenStr);
    static void SetRecoverScanner(TRecoverScanner scanner);

    // Node builders of the rule actions. Nodes belong to the statement (or this parser).
    template <typename T>
    T* yaccmakenode(bool AutoFreebyParse = true)
    {
        T* n = new T(nullptr);
        InitNode(n, AutoFreebyParse);
        return n;
    }
    void RegisterNode(TLzComponent* obj);
    TLz_List* yacclcons(TLz_Node* obj, TLz_List* list, bool IsParse);
    TLz_List* yacclcons(TSourceToken* obj, TLz_List* list, bool IsParse);
    TLz_List* yaccmakeList1(TLz_Node* x1, bool IsParse);
    TLz_List* yaccmakeList1(TSourceToken* x1, bool IsParse);
    TLz_List* yaccmakeList2(TLz_Node* x1, TLz_Node* x2, bool IsParse);
    TLz_List* yaccnconc(TLz_List* l1, TLz_List* l2);
    TLz_List* yacclappend(TLz_List* list, TLz_Node* obj, bool IsParse);
    TLz_List* yacclappend(TLz_List* list, TSourceToken* obj, bool IsParse);
    TLzCustomExpression* yaccmakeA_Expr(TLzOpType oper, TSourceToken* opname, TLz_Node* lexpr, TLz_Node* rexpr);
    TLz_Node* yaccmakeSetOp(TSelectSetType op, TSourceToken* settoken, TLz_Node* larg, TLz_Node* rarg,
                            TSourceToken* all = nullptr);
    TLzCustomExpression* yaccmakeExprFromConst(TSourceToken* obj, TNodeTag pnodeTag);
    TLzCustomExpression* yaccmakeAttrExprFromColId(TSourceToken* obj);
    TLz_Attr* yaccmakeAttrFromSourceToken(TSourceToken* st);
    TLz_Attr* yaccmakeAttrFromSourceToken(TSourceToken* st, TSourceToken* st2, TSourceToken* dot);
    TLz_Node* yyacmakeExpressionList() { return nullptr; }

    // A query that becomes an expression operand is handed to this factory, which wraps it in
    // the statement object the statement model reads (until one is installed, the query node
    // stands as the operand itself).
    using TSubqueryFactory = std::function<TLz_Node*(TLzCustomParser* parser, TLz_Node* query)>;
    static void SetSubqueryFactory(TSubqueryFactory factory);

    // The token that stands for the end of the input: no text, no list; owned by the parser.
    TSourceToken* EndOfInputToken();

    void yyclearin() { yychar = -1; }
    void yyaccept() { yyflag = yyfaccept; }
    void yyabort() { yyflag = yyfabort; }
    void yyerrlab() { yyflag = yyferror; }
    void yyerrok() { yyerrflag = 0; }

    TLz_Node* Root() const { return fcRoot; }
    void SetRoot(TLz_Node* v) { fcRoot = v; }
    TSourceTokenList* SourceTokenList() const { return fcSourceTokenList; }
    void SetSourceTokenList(TSourceTokenList* v) { fcSourceTokenList = v; }
    TSourceToken* CurrentSourceToken() const { return fcCurrentSourceToken; }
    void SetCurrentSourceToken(TSourceToken* v) { fcCurrentSourceToken = v; }
    std::vector<TLz_Node*>& topobjs() { return ftopobjs; }
    int ParseTreeObjectCount() const { return static_cast<int>(fparsetreeobjs.size()); }

    TParseErrorHandler OnParseErrorHandle;
    TVarHandler OnBindVar;
    TVarHandler OnSqlVar;
    TTokenHook OnParserToken;

    // Whether a keyword the grammar cannot take where an identifier can is read as one.
    bool KeywordAsIdentifier = true;
    // The first token of a clause that closes the statement as a whole and starts its own line
    // (MS Access WITH OWNERACCESS OPTION); set by the grammar, taken by the statement after a run.
    TSourceToken* ClosingClause = nullptr;

    int yyerrflag = 0;
    TYYFlag yyflag = yyfnone;
    int tempi = 0;
    int currentyystate = 0;
    int currentyysp = 0;
    int currentyyn = 0;
    bool readtillnextvaidtoken = false;
    TDbVendor DBVendor = DbVOracle;
    TSourceToken* tmptoken = nullptr;
    TSourceToken* acceptedToken = nullptr;
    TSourceToken* starttoken = nullptr;
    int nextstmtstartpos = -1;
    int stmtendpos = 0;
    TSourceToken* errorstmtstarttoken = nullptr;
    TSourceToken* errorstmtendtoken = nullptr;
    TSourceToken* tmperrorstmtstarttoken = nullptr;
    int yychar = -1;
    int syntaxErrors = 0;  // syntax errors the grammar reported in this run
    std::u16string yyerrormsg;
    int curtokenpos = 0;
    TLzNodeStatement* SqlStatement = nullptr;
    // The statement the parser was made for and that frees it (a parser made without an owner).
    TLzComponent* HostStatement = nullptr;
    TSourceToken* RecoverToken = nullptr;
    // The syntax error held back while the driver's attempts at the statement run (null outside
    // them; model/ParserDriver.cpp).
    TLzHeldSyntaxError* heldError = nullptr;
    // Where the last run of the grammar was refused, for callers that tell the user where a
    // statement went wrong: the token it stopped at (null when the input ran out) and the token
    // codes the grammar could have taken there (none when a rule gave up on a word). Cleared when
    // a run starts; `stopped` stays false when the run succeeds.
    // A word the dialect reserves that the first attempt read as a name, where the grammar took
    // no keyword, is kept with what the grammar could have taken instead (of ';', ')' and the
    // numbers): where a refused statement first went wrong.
    struct TLzSyntaxStop {
        bool stopped = false;
        TSourceToken* token = nullptr;
        std::vector<int> expected;
        TSourceToken* reservedName = nullptr;
        std::vector<int> expectedBeforeName;
    } syntaxStop;
    TLz_Node* tmpnode = nullptr;
    TLz_Node* tmpnode2 = nullptr;
    TLz_Node* tmpnode3 = nullptr;
    TNodeTag CurrentNT = T_Invalid;
    TParserType pt = ptGeneric;

protected:
    void InitNode(TLz_Node* n, bool AutoFreebyParse);
    void ClearParseObjects();

    TLz_Node* fcRoot = nullptr;
    TSourceToken* fcCurrentSourceToken = nullptr;
    TSourceTokenList* fcSourceTokenList = nullptr;
    // Set for a grammar run: the arena that holds the statement's parse objects, which takes a
    // new node without asking the statement each time (InitNode).
    TLzNodeArena* fHoldingArena = nullptr;

private:
    // GetASourceToken's general walk: recovery tokens, special tokens and the hook.
    [[gnu::noinline]] TSourceToken* NextSourceToken(bool IsIgnore);
    // A token the walk does not hand on: ignored or deleted, or (when IsIgnore) a blank, a line
    // break or a comment.
    static bool PassedOverByGrammar(const TSourceToken* t, bool IsIgnore)
    {
        if (t->TokenStatus == tsIgnoreByYacc || t->TokenStatus == tsDeleted)
            return true;
        return IsIgnore && (t->TokenType == ttWhiteSpace || t->TokenType == ttReturn ||
                            t->TokenCode == LzTokenCode::SlashStarComment ||
                            t->TokenCode == LzTokenCode::DoubleHyphenComment);
    }

    TLz_Node* WrapOperand(TLz_Node* node, TLzOpType oper, int side);

    std::vector<std::unique_ptr<TLzComponent>> fparsetreeobjs;
    std::vector<TLz_Node*> ftopobjs;
    std::unique_ptr<TSourceToken> fEndOfInput;
};
