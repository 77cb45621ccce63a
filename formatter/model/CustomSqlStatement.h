// TCustomSqlStatement: the base of every statement object. This holds what splitting,
// classifying and the facade's parse loop need: the statement's tokens, its type and
// terminators, the error records of the outermost statement, and the parse protocol
// (ParseStatement -> DoCheckSyntax -> DoParseStatement). The object model of tables, fields and
// clauses is added by the statement classes that read parse trees.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tree/Node.h"
#include "core/SourceTokenList.h"
#include "core/SubstitutionVars.h"
#include "model/ParserFactory.h"
#include "model/StatementEvents.h"
#include "model/StmtTables.h"
#include "core/SyntaxError.h"
#include "model/ObjectVisitors.h"

class TCustomKorvel;
class TLzCTE;
class TLzCustomExpression;
class TLzCustomParser;
class TLzField;
class TLzFieldList;
class TLzNodeArena;
class TLzTable;

// The statement classes the classifier chooses from. Classes built elsewhere register a maker
// for their kind (RegisterStatementClass); until one is registered a statement of the kind is a
// TCustomSqlStatement carrying the type.
enum class TLzStmtClass : int {
    Custom,
    Unknown,
    SqlplusCmd,
    AlterSession,
    Select,
    Insert,
    Update,
    Delete,
    Merge,
    CreateTable,
    AlterTable,
    CreateDatabase,
    CreateIndex,
    CreateView,
    DropIndex,
    DropTable,
    DropView,
    TruncateTable,
    Plsql,
    OracleCommentOn,
    OracleCreateSequence,
    OracleCreateSynonym,
    OracleCreateMaterializedView,
    OracleCreateMaterializedViewLog,
    // T-SQL statements kept as typed: a keyword and its raw run, a stub, an error stretch.
    MssqlDummy,
    MssqlStmtStub,
    MssqlError,
    // T-SQL blocks, IF and WHILE, DECLARE, SET, RETURN, PRINT, USE, RAISERROR and TRUNCATE.
    MssqlBlock,
    MssqlIfElse,
    MssqlDeclare,
    MssqlSet,
    MssqlReturn,
    MssqlPrint,
    MssqlUse,
    MssqlRaiserror,
    MssqlTruncateTable,
    // T-SQL routine definitions, EXECUTE and EXECUTE AS.
    MssqlCreateProcedure,
    MssqlCreateFunction,
    MssqlCreateTrigger,
    MssqlExecute,
    MssqlExecuteAs,
    // T-SQL DROP TABLE, VIEW and PROCEDURE, DROP INDEX, GRANT and REVERT.
    MssqlDropNames,
    MssqlDropIndex,
    MssqlGrant,
    MssqlRevert,
    // T-SQL transaction statements.
    MssqlBeginTran,
    MssqlSaveTran,
    MssqlCommit,
    MssqlRollback,
    // T-SQL UPDATETEXT, ENABLE / DISABLE TRIGGER and BULK INSERT.
    MssqlUpdateText,
    MssqlDisableTrigger,
    MssqlBulkInsert,
    // T-SQL statistics, DROP of the kinds kept as words, Service Broker.
    MssqlDropDbObject,
    MssqlUpdateStatistics,
    MssqlCreateStatistics,
    MssqlBeginDialog,
    MssqlSendOnConversation,
    MssqlEndConversation,
    // T-SQL CREATE and ALTER SEQUENCE.
    MssqlSequence,
    Count
};

class TCustomSqlStatement : public TLz_Node, public TLzNodeStatement {
    // The arena the nodes of the statement's parse come from (core/LzNodeArena.h), made by its
    // first parse. Declared first so that it goes last, after every member holding nodes.
    std::unique_ptr<TLzNodeArena> FNodeArena;

public:
    explicit TCustomSqlStatement(TDbVendor pDbVendor);
    ~TCustomSqlStatement() override;

    // The class the statement was made as (set by the maker).
    TLzStmtClass StatementClass = TLzStmtClass::Custom;

    // Tokens. A statement the splitter cut from a token list holds a run of that list's
    // positions, made into its own list when first asked for: a script's statements then wait
    // for their turn to be parsed without a copy of their tokens each.
    TSourceTokenList* SourceTokenList() const
    {
        if (FRunList) MakeRunList();
        return &FSourceTokenList;
    }
    // Sets the token's statement to this one and appends it.
    void AddTokenToList(TSourceToken* st);
    // The same for the token at a position of a token list: positions that follow one another
    // are kept as a run. The splitter calls it for every token, so the run's growth is inline.
    void AddTokenRun(TSourceTokenList* list, int pos)
    {
        if (FRunList == list && pos == FRunEnd) {
            ++FRunEnd;
            (*list)[pos]->SetFirstOfStatement(false);
        } else {
            StartTokenRun(list, pos);
        }
    }
    // The same for the tokens at positions [pos, end): a stretch the splitter found to belong
    // here as a whole grows the run once.
    void AddTokenRuns(TSourceTokenList* list, int pos, int end)
    {
        if (pos >= end) return;
        AddTokenRun(list, pos++);
        if (FRunList == list && pos == FRunEnd && end <= list->Count()) {
            for (TSourceToken* const* t = list->begin() + pos; t != list->begin() + end; ++t) (*t)->SetFirstOfStatement(false);
            FRunEnd = end;
            return;
        }
        for (; pos < end; ++pos) AddTokenRun(list, pos);
    }
    TSourceToken* FirstToken() const;
    // The same, read from a run not yet made into the statement's own list without making it.
    TSourceToken* FirstTokenInPlace() const { return FRunList ? FRunList->GetItem(FRunFirst) : FirstToken(); }
    TSourceToken* LastToken() const;
    // Whether the statement's first token was given to it by AddTokenToList or AddTokenRun (a
    // statement cut by the splitter), not added to its list from another statement's tokens.
    bool GivenFirstToken() const { return FGivenFirstToken; }
    TSourceToken* GetStartToken() override { return FirstToken(); }
    TSourceToken* GetEndToken() override;

    // Parsing. ParseStatement answers 0 when the statement was parsed and its model built.
    int ParseStatement(TCustomSqlStatement* pParentSql, bool IsParseTreeAvailable);
    int Parse() { return ParseStatement(nullptr, false); }
    int CheckSyntax() { return DoCheckSyntax(); }
    virtual int DoCheckSyntax();
    // Marks the tokens after the body of a CREATE TABLE/INDEX as passed over; true when a solid
    // token other than ";" was among them.
    bool PassOverCreateTail();
    virtual int DoParseStatement(TCustomSqlStatement* pSql);
    virtual void ResetModel();
    // Name resolution through a query: the token that declares the select-list entry a column
    // token names (nil for a statement with no select list), and the two queries of a set
    // operation (UNION ...), both nil for any other statement.
    virtual TSourceToken* FieldInSelectList(TSourceToken* /*column*/, bool /*includingAlias*/) { return nullptr; }
    virtual std::pair<TCustomSqlStatement*, TCustomSqlStatement*> SetOperands() { return {nullptr, nullptr}; }
    TLz_Node* Root() const { return fcRoot; }
    void SetRoot(TLz_Node* root) { fcRoot = root; }

    // Description text (AsText).
    virtual void BuildSqlDesc();
    std::u16string GetAsText() override;
    // Setting the text gives the statement a text of its own in place of split tokens.
    void SetAsText(const std::u16string& Value) override { SetRawSqlText(Value); }
    // The text given to the statement, else its tokens' text (BuildRawSqlText).
    std::u16string RawSqlText() { return FRawSqlText.empty() ? BuildRawSqlText() : FRawSqlText; }
    // The statement's tokens' texts (a blank that was rewritten, and a replaced bind variable,
    // give their text as read); the first statement of a text carries the comments and lines
    // that stand before it.
    virtual std::u16string BuildRawSqlText();
    // The text without the final semicolon (a semicolon followed only by line breaks, blanks and
    // comments ends it; once one is followed by code, later ones no longer do).
    virtual std::u16string GetPreparedSqlText();
    std::u16string PreparedSqlText() { return GetPreparedSqlText(); }
    std::u16string PreparedSqlTextWithNoCmt();
    std::u16string GetRawSqlTextWithoutCmt();
    std::u16string GetRawSqlTextBeforeSemiColon();
    // The comments (with their blanks and line breaks) that end the statement's tokens.
    std::u16string CommentAfterStmt();
    std::u16string WhereClauseAsPrettyText();
    bool IsWhereClauseTextReadyForPP() const { return WhereClause != nullptr; }
    // Cleared whenever the raw text changes.
    bool IsPrettySqlReady = false;
    // Stores the text, drops the tokens and the parse: the next check lexes the text anew.
    void SetRawSqlText(const std::u16string& Value);
    // Stores the text only.
    void AssignRawSqlText(const std::u16string& Value) { FRawSqlText = Value; }
    const std::u16string& SqlDesc() const { return FSqlDesc; }
    // The statement's text: its tokens' texts in order, up to the first end token.
    std::u16string RawTokenText() const;

    // Error records, kept on the outermost statement.
    TCustomSqlStatement* AncestorStmt();
    // The nearest statement, this one or an owner, that is a PL/SQL subprogram or block; nil
    // when there is none.
    TCustomSqlStatement* AncestorSubProgram();
    // The token a PL/SQL scope is known by: a subprogram's name, a block's label, a trigger's
    // table; nil for every other statement.
    virtual TSourceToken* ScopeToken() { return nullptr; }
    bool InTrigger(TSourceToken*& tableToken) override;
    bool IsEnclosingSubprogramName(TSourceToken* token) override;
    int IncErrorCount();
    void SetErrorMessage(TSyntaxParseError ErrorType, const std::u16string& ErrorMessage,
                         const std::u16string& errortoken, int errorxpos, int errorypos);
    void CopyErrorMsg(TCustomSqlStatement* Src);
    int ErrorCount() const { return FErrors.ErrorCount(); }
    const TLzSyntaxErrorList& Errors() const { return FErrors; }
    std::u16string ErrorMessages() const;
    bool isnotParsedOrParseError() const;

    // The statement's own text output, beside FormatSQL's road (which writes the whole text
    // through the facade): the statement's tokens with their layout marks in a format, written
    // exactly as the facade writes this statement, into p3_gettext. Code-language formats come
    // framed by their templates (p3_tolang), the RTF formats get their head on the first
    // statement and their tail on the last. StatementOutput.cpp.
    void p3_outputsql(TOutputFmt pouttype, bool pisfirststmt, bool pislaststmt, int pnum) override;
    // Prepares the tokens for a code-language format (in VB a "--" comment that does not follow
    // a line break starts a line of its own); always 0. The string literals keep their text: the
    // frame escapes each whole line for the host language's literal instead.
    int p3_PreProcessSourceTokenList(TOutputFmt pmLang);
    // Frames the written text for a code-language format: the variable OutputVarname (with pnum
    // appended when above 0), each line escaped for the literal the template opens.
    void p3_tolang(TOutputFmt pouttype, int pnum);
    // The RTF document head (font and colour tables) and tail, appended to the written text.
    void p3_writertfhead();
    void p3_writertftail();
    // Whether the statement's AsText, scanned again, holds the statement's own tokens (letter
    // case and white space aside); false with what differs first in pmsg. Error statements pass.
    bool CheckAsTextAfterRebuild(std::u16string& pmsg);

    // TLzNodeStatement.
    TDbVendor StmtVendor() const override { return DBVendor(); }
    TCustomSqlStatement* AsSqlStatement() override { return this; }
    bool HasOwnXml() const override;
    void RegisterParseObject(TLzComponent* obj) override;
    // The arena that holds what RegisterParseObject is given while the statement parses (null
    // when none does).
    TLzNodeArena* HoldingArena() const { return FHoldingArena; }
    // While the statement parses, or is built as a part (a subquery) within the parse of its
    // outermost statement, the model objects made with it as their owner (fields, tables, joins)
    // are held by the arena that holds that parse's objects, and go with them.
    TLzNodeArena* ChildrenArena() const noexcept override;
    void ParseErrorMessageHandle(TLzParseErrorType ErrorType, const std::u16string& psMessage,
                                 const std::u16string& errorstr, int errorxpos, int errorypos) override;

    // Layout: only a statement that parsed cleanly is laid out.
    void ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
              TLzOwnerLocation plocation) override;
    void ppv3_stmt() override;
    // A closing clause of the whole statement starts its own line at the statement's column.
    void BreakBeforeClosingClause();

    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The statement's SQL grammar parser (nullptr when the vendor has none).
    TLzCustomParser* Parser();
    // The statement's PL/SQL grammar parser (Oracle only, else nullptr), made on first use; its
    // syntax errors are recorded through ParseErrorMessageHandle.
    TLzCustomParser* PlsqlParser();
    TCustomKorvel* OwnerKorvel = nullptr;

    // ---- Object model: what the statement names (tables, fields, the WITH clause) ----
    // Made on first use.
    TLzFieldList& Fields();
    TLzTableList& Tables();
    TLzCTE* cte = nullptr;
    // The main table of the statement (the new or altered table of DDL, the target of DML).
    TLzTable* Table = nullptr;
    TLzCustomExpression* WhereClause = nullptr;
    std::u16string WhereClauseText;
    TSourceToken* _stCurrent = nullptr;
    TSourceToken* _stOf = nullptr;
    std::u16string OracleHint;
    // Per-kind lists of the tokens the statement's names resolve to (kept on the outermost
    // statement, except TableTokens, which every statement keeps for itself).
    TSourceTokenList& TableTokens() { return KindTokens(FTableTokens); }
    TSourceTokenList& IndexTokens() { return KindTokens(FKindTokens[0]); }
    TSourceTokenList& FunctionTokens() { return KindTokens(FKindTokens[1]); }
    TSourceTokenList& DatabaseTokens() { return KindTokens(FKindTokens[2]); }
    TSourceTokenList& SchemaTokens() { return KindTokens(FKindTokens[3]); }
    TSourceTokenList& ServerTokens() { return KindTokens(FKindTokens[4]); }
    TSourceTokenList& TriggerTokens() { return KindTokens(FKindTokens[5]); }
    TSourceTokenList& ViewTokens() { return KindTokens(FKindTokens[6]); }
    TSourceTokenList& SequenceTokens() { return KindTokens(FKindTokens[7]); }
    TSourceTokenList& PackageTokens() { return KindTokens(FKindTokens[8]); }
    // An object made while building the model (sub-statements, lists) that the statement owns.
    void AddYaccObj(TLzComponent* obj);

    // Host events, in a record made when the host first sets one: most statements of a script
    // have none, and each would otherwise carry eight empty callables.
    using TEvents = TLzStatementEvents;
    TEvents& Events();
    // The bind variables (Params) and host variables (SqlVars) the parse met, in order; their
    // value objects belong to the parse.
    const std::vector<TLz_Node*>& Params() const { return FParams; }
    const std::vector<TLz_Node*>& SqlVars() const { return FSqlVars; }
    void AddParam(TLz_Node* v) override { FParams.push_back(v); }
    void AddSqlVar(TLz_Node* v) override { FSqlVars.push_back(v); }
    const TEvents* EventsIfAny() const { return FEvents.get(); }

    // ---- Texts and objects found by walking the statement ----
    // The statement's text rebuilt from its parse walk, with the comments and blanks around its
    // tokens (empty when not parsed).
    virtual std::u16string GetTextFromParseTree();
    // Marks the fields of an expression for the statement; nothing in the base.
    virtual void MarkFieldsInExpr(TLzCustomExpression*) {}
    // The field names of an expression, as written (function names are not fields).
    virtual void GetFieldsFromExpr(TLzCustomExpression* expression, std::vector<std::u16string>& fields);
    // One record per table, field, alias and function the statement names, with every token
    // that names it, into InspectedDBObjs (sorted by object kind; a new run starts afresh).
    virtual void InspectDBObject();
    TLzInspectDBObjList& InspectedDBObjs();
    // rfClearRemovedVars: blanks the WHERE conditions that use a host variable whose token was
    // deleted, so the rebuilt text leaves them out.
    enum TLzRebuildFlag : unsigned { rfClearRemovedVars = 1u };
    void ReBuildSql(unsigned flags);
    // The number of target tables an UPDATE names as a list (0 for every other statement).
    virtual int UpdateTablesCount() const { return 0; }

    // Name resolution (reports from the name nodes of the tree).
    bool TableOrTableAlias(TSourceToken* pToken, TLzOwnerLocation pLocation, TLz_Node* pSender) override;
    void DoOnFieldTokenEvent(TLz_Node* sender, TSourceToken* pToken, TSourceToken* ptabletoken,
                             bool pAddtoRelatedTokensOfTable) override;
    void DoOnTableTokenEvent(TLz_Node* sender, TSourceToken* pToken, bool pAddtoTableTokens) override;
    void DoOnIndexTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnFunctionTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnDatabaseTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnSchemaTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnServerTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnTriggerTokenEvent(TLz_Node*, TSourceToken* pToken, TLzOwnerLocation) override;
    void DoOnViewTokenEvent(TLz_Node*, TSourceToken* pToken) override;
    void DoOnSequenceTokenEvent(TLz_Node*, TSourceToken* pToken) override;
    void DoOnPackageTokenEvent(TLz_Node*, TSourceToken* pToken) override;
    bool IsCteName(TSourceToken* token);
    // The table token a column belongs to, searched in this statement (and its owners).
    bool FindFieldTable(TSourceToken* column, TLzOwnerLocation location, bool followOwners, TSourceToken*& tableToken)
    {
        return SearchFieldTable(column, location, followOwners, tableToken, nullptr);
    }

    TSqlStatementType SqlStatementType = sstUnknown;
    bool IsParsed = false;
    // False for a statement parsed once and freed right after (the facade's formatting pass):
    // its syntax check keeps no record of the tokens' marks for a later parse.
    bool KeepsTokenMarks = true;
    // False for such a statement when no host event is set either: nothing reads the links name
    // resolution makes between its tokens before they are dropped with its model, so its parse
    // (that of its nested statements too) makes only those it reads back itself. A token's
    // related tokens are then kept in the statement's own record (DefersRelation), a name node
    // is not linked from the tokens it resolves (KeepsNameLinks) nor a table token to its
    // column, and a name is linked to the alias it names only where that alias stands for a
    // query (LinkRelated).
    bool LinksNames = true;
    bool KeepsNameLinks() override { return AncestorStmt()->LinksNames; }
    bool DefersRelation(TSourceToken* owner, TSourceToken* related) override;
    TSourceToken* SemiColonEnded = nullptr;
    // The first token of a clause that closes the whole statement (see TLzCustomParser); the
    // layout starts a line there.
    TSourceToken* ClosingClause = nullptr;
    TSourceToken* _semicolon = nullptr;
    bool isSemiColonEnded = false;
    bool isCTEQuery = false;
    // A statement of a dialect whose grammar does not read all of its language yet: one it
    // cannot read is written as typed, and its errors are not the text's.
    bool KeptAsTypedWhenUnread = false;
    bool FIsProcessSubstitutionVar = false;
    // Supplies the values of the substitution variables of a raw text before it is lexed.
    TOnSubstitutionVarEvent OnSubstitutionVar;

protected:
    std::u16string FSqlDesc;
    TLz_Node* fcRoot = nullptr;
    // Called by a syntax check before its grammar reads the tokens: the first time, records
    // what a parse may change on them (kinds, codes, places, a variable's text), so that a later
    // parse of the statement starts from the tokens as they were before any parse.
    void KeepTokenMarks(TSourceTokenList* tokens);

private:
    struct TTableNameIndex;
    TTableNameIndex& TableNameIndex();
    // The tables a column search would relate the column to, counted instead of recorded.
    struct TColumnTables {
        TSourceToken* first = nullptr;
        int count = 0;
    };
    // FindFieldTable; with tables given, the relations it makes are counted there, not made.
    bool SearchFieldTable(TSourceToken* column, TLzOwnerLocation location, bool followOwners,
                          TSourceToken*& tableToken, TColumnTables* tables);
    bool CheckTableColumn(TLzTable* table, TSourceToken* column, TSourceToken*& tableToken, TColumnTables* tables);
    // The helpers of name links take the outermost statement (top), whose LinksNames holds and
    // which keeps the deferred record. DeferRelation is DefersRelation on top.
    bool DeferRelation(TSourceToken* owner, TSourceToken* related);
    // Sets a token's related token (the table or alias a name was found to name).
    static void LinkRelated(TCustomSqlStatement* top, TSourceToken* token, TSourceToken* to);
    // Adds related to owner's related tokens, in the list or the deferred record.
    static void Relate(TCustomSqlStatement* top, TSourceToken* owner, TSourceToken* related);
    // The first of a token's related tokens and their count, read from the deferred record and
    // the list; the record is read from position from on unless the token had deferred
    // relations before (hadDeferred).
    static TSourceToken* FirstRelated(TCustomSqlStatement* top, TSourceToken* owner, bool hadDeferred, std::size_t from,
                                      int& count);
    // The related tokens deferred while the outermost statement parsed (owner, related), in
    // the order they were made; the tokens' marks are cleared when the record goes.
    std::vector<std::pair<TSourceToken*, TSourceToken*>> FDeferredRelations;
    void ForgetDeferredRelations();
    static TSourceTokenList& KindTokens(std::unique_ptr<TSourceTokenList>& list);
    std::unique_ptr<TEvents> FEvents;
    std::unique_ptr<TLzInspectDBObjList> fInspectedDBObjs;
    std::vector<TLz_Node*> FParams;
    std::vector<TLz_Node*> FSqlVars;
    std::unique_ptr<TLzFieldList> FFields;
    // Every statement object reads its tables (a subquery too): held in place, not allocated.
    TLzTableList FTables;
    std::unique_ptr<TTableNameIndex> FTableNameIndex;
    // The tokens' marks before the first parse (KeepTokenMarks); put back, with the links and
    // token lists the last parse made dropped, when the statement is parsed again.
    struct TTokenMarks;
    std::unique_ptr<TTokenMarks> FTokenMarks;
    void RestoreTokenMarks();
    std::unique_ptr<TSourceTokenList> FTableTokens;
    std::unique_ptr<TSourceTokenList> FKindTokens[9];
    // Held in the statement: a script makes a statement object for every statement and subquery.
    mutable TSourceTokenList FSourceTokenList;
    // The run not yet in FSourceTokenList: positions [FRunFirst, FRunEnd) of FRunList, after the
    // tokens the list holds.
    void MakeRunList() const;
    // The length from which a statement's run is read in the list it came from (BorrowRun).
    static constexpr int kBorrowedRunAtLeast = 128;
    // A run begun at a position (a token added by itself where the list already holds tokens).
    void StartTokenRun(TSourceTokenList* list, int pos);
    mutable TSourceTokenList* FRunList = nullptr;
    mutable int FRunFirst = 0;
    mutable int FRunEnd = 0;
    bool FGivenFirstToken = false;
    std::u16string FRawSqlText;
    // The tokens lexed from FRawSqlText (owned by the parser's component tree).
    std::unique_ptr<TSourceTokenList> fmysourcetokenlist;
    // The vendor's parser maker: held in the statement (a script makes a statement object for every
    // statement and subquery, and this was one allocation each).
    TLzParserFactory fParserFactory;
    // Owned by the statement itself, not as its component: a script makes one for every statement
    // it parses, and a component's owner record and children list cost more than the parser.
    TLzCustomParser* fParser = nullptr;
    TLzCustomParser* fPlsqlParser = nullptr;  // owned through the component tree
    TLzSyntaxErrorList FErrors;
    // The arena a parse of this statement makes its nodes in: that of the outermost statement,
    // so that a tree and its nested statements go together; null when one is open already.
    TLzNodeArena* ParseArena(TCustomSqlStatement* pParentSql);
    // While the statement parses: the arena of its outermost statement when that is the one its
    // nodes come from. The parse's objects registered with the statement are then held by that
    // arena (TLzNodeArena::Hold) rather than made the statement's components; they go with the
    // outermost statement, as the statement itself does.
    TLzNodeArena* FHoldingArena = nullptr;
};

// Makers of statement classes, by kind.
using TLzStatementMaker = TCustomSqlStatement* (*)(TDbVendor);
void RegisterStatementClass(TLzStmtClass kind, TLzStatementMaker maker);
// A new statement of the kind (the caller owns it), its type set to type when that is not
// sstUnknown (the "row's type" of the classifier).
TCustomSqlStatement* NewStatement(TLzStmtClass kind, TDbVendor vendor, TSqlStatementType type = sstUnknown);

// A sub-statement reports the names it resolves through the events of the statement it is part
// of (an empty event where that statement has none).
void InheritNameEvents(TCustomSqlStatement* to, const TCustomSqlStatement* from);
// stmt made to stand for the query node root met inside statement S's tree: owned by S (when
// given), reading root, reporting its names through S's events.
void AdoptSubStatement(TCustomSqlStatement* S, TCustomSqlStatement* stmt, TLz_Node* root);
// A new statement of the kind, adopted so (NewStatement, then AdoptSubStatement).
TCustomSqlStatement* NewSubStatement(TLzStmtClass kind, TCustomSqlStatement* S, TLz_Node* root);
