#include "dialects/mssql/MssqlSqlParser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlDialect.h"
#include "dialects/mssql/MssqlNodes.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"

namespace {

constexpr TLzDisplayName kDisplayNames[] = {
    {264, u"Identifier"}, {301, u"Select"},     {302, u"Insert"},   {304, u"Update"},    {303, u"Delete"},
    {329, u"From"},       {317, u"Where"},      {330, u"Group"},    {318, u"Having"},    {333, u"Order"},
    {319, u"And"},        {320, u"Or"},         {321, u"Not"},      {526, u"Is"},        {635, u"Null"},
    {338, u"Distinct"},   {612, u"Any"},        {339, u"All"},      {341, u"As"},        {44, u","},
    {340, u"By"},         {613, u"Asc"},        {619, u"Desc"},     {625, u"In"},        {628, u"Like"},
    {353, u"Minus"},      {342, u"Union"},      {354, u"intersect"}, {307, u"CREATE"},   {314, u"DROP"},
    {309, u"INDEX"},      {332, u"INTO"},       {324, u"JOIN"},     {700, u"CASCADE"},   {514, u"UNIQUE"},
    {323, u"ON"},         {422, u"REVOKE"},     {308, u"TABLE"},    {656, u"TRIGGER"},   {679, u"USER"},
    {326, u"VALUES"},     {316, u"CASE"},       {701, u"CAST"},     {429, u"CLOSE"},     {419, u"COMMIT"},
    {515, u"CONSTRAINT"}, {721, u"COUNT"},      {555, u"CURSOR"},   {478, u"FUNCTION"},  {954, u"OVERLAPS"},
    {479, u"PACKAGE"},    {849, u"PASSWORD"},   {395, u"TIMESTAMP"}, {965, u"TOP"},      {928, u"TRANSACTION"},
    {930, u"TRIGGERS"},   {424, u"TRUNCATE"},   {686, u"TYPE"},     {40, u"("},          {41, u")"},
    {91, u"["},           {93, u"]"},           {46, u"."},         {58, u":"},          {45, u"-"},
    {47, u"/"},           {42, u"*"},           {43, u"+"},         {45, u"-"},          {61, u"="},
    {62, u">"},           {60, u"<"},           {64, u"@"},
};

}  // namespace

bool MssqlTokenDisplayName(int code, std::u16string& name) { return FindDisplayName(kDisplayNames, code, name); }

std::u16string MssqlBeginEndCheck(TLzCustomParser& parser)
{
    TSourceTokenList* list = parser.SourceTokenList();
    if (!list)
        return {};
    auto where = [](const TSourceToken* t) {
        return t->SourceCode + u"(" + Utf8ToU16(std::to_string(t->XPosition)) + u"," +
               Utf8ToU16(std::to_string(t->YPosition)) + u")";
    };
    std::u16string note;
    std::vector<const TSourceToken*> open;
    for (int i = 0; i < list->Count(); ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenCode == mssql::RW_BEGIN) {
            const TSourceToken* next = list->NextSolidToken(i, 1, false);
            if (!next || (next->TokenCode != mssql::RW_TRAN && next->TokenCode != mssql::RW_TRANSACTION))
                open.push_back(t);
        } else if (t->TokenCode == mssql::RW_CASE) {
            open.push_back(t);
        } else if (t->TokenCode == mssql::RW_END) {
            if (open.empty()) {
                note += u"\r\nCorresponding begin keyword not found of: " + where(t) + u"\r\n";
                break;
            }
            open.pop_back();
        }
    }
    for (const TSourceToken* t : open)
        note += u"\r\nCorresponding end keyword not found of: " + where(t) + u"\r\n";
    return note;
}

TLzParserMssqlSql::TLzParserMssqlSql(TLzComponent* AOwner) : TLzGrammarParser(AOwner)
{
    pt = ptMssql;
    DBVendor = DbVMssql;
}

std::unique_ptr<TLzGrammar> TLzParserMssqlSql::MakeGrammar() { return MakeMssqlSqlGrammar(this); }

int TLzParserMssqlSql::yyparse()
{
    isBeginOfBatch = true;
    nextstmtstartpos = 0;
    return TLzGrammarParser::yyparse();
}

namespace {

TSqlStatementType ReportedType(const TLz_Node* node)
{
    switch (node->Nodetype()) {
    case T_SelectStmt: return sstSelect;
    case T_InsertStmt: return sstInsert;
    case T_UpdateStmt: return sstUpdate;
    case T_DeleteStmt: return sstDelete;
    case T_MergeStmt: return sstMerge;
    case T_CreateTableStmt: return sstCreateTable;
    case T_AlterTableStmt: return sstAlterTable;
    case T_CreateIndexStmt: return sstCreateIndex;
    case T_CreateViewStmt: return sstCreateView;
    case T_MssqlStmtStub: return sstMssqlStmtStub;
    case T_MssqlBlock: return sstMssqlBlock;
    case T_MssqlIfelse: return sstMssqlIf;
    case T_MssqlDeclare: return sstMssqlDeclare;
    case T_MssqlSet: return sstMssqlSet;
    case T_MssqlReturn: return sstMssqlReturn;
    case T_MssqlPrint: return sstMssqlPrint;
    case T_MssqlUse: return sstMssqlUse;
    case T_MssqlBreak: return sstMssqlBreak;
    case T_MssqlContinue: return sstMssqlContinue;
    case T_MssqlGoto: return sstMssqlGoto;
    case T_MssqlLabel: return sstMssqlLabel;
    case T_MssqlOpen: return sstMssqlOpen;
    case T_MssqlClose: return sstMssqlClose;
    case T_MssqlDeallocate: return sstMssqlDeallocate;
    case T_MssqlFetch: return sstMssqlFetch;
    case T_MSsqlTruncateTable: return sstMssqlTruncateTable;
    case T_MssqlExecute: return sstMssqlExec;
    case T_MssqlExecuteAs: return sstMssqlExecuteAs;
    case T_MssqlCreateprocedure: return sstMssqlCreateProcedure;
    case T_MssqlCreatefunction: return sstMssqlCreateFunction;
    case T_MssqlCreatetrigger: return sstMssqlCreateTrigger;
    case T_MssqlDropTable: return sstMssqlDropTable;
    case T_MssqlDropView: return sstMssqlDropView;
    case T_MssqlDropProcedure: return sstMssqlDropProcedure;
    case T_MssqlDropIndex: return sstMssqlDropindex;
    case T_MssqlGrant: return sstMssqlGrant;
    case T_MssqlRevert: return sstMssqlRevert;
    case T_MssqlDropDbObject: return sstMssqlDropDbObject;
    case T_Mssqlupdatestatistics: case T_MssqlCreatestatistics: return sstMssqlUpdateStatistics;
    case T_MssqlBeginDialog: return sstMssqlBeginDialog;
    case T_MssqlSendOnConversation: return sstMssqlSendOnConversation;
    case T_MssqlEndConversation: return sstMssqlEndConversation;
    // Forms that report a neighbour's type.
    case T_MssqlGo: return sstMssqlGo;
    case T_MssqlBulkInsert: return sstInsert;
    case T_MssqlUpdateText: return sstUpdate;
    case T_MssqlCommit: return sstCommit;
    case T_MssqlRollback: return sstRollback;
    case T_MssqlSaveTrans: return sstMssqlSaveTran;
    case T_MssqlBeginTran: return sstMssqlBeginTran;
    case T_MssqlDisableTrigger: return sstMssqlDisableTrigger;
    case T_MssqlDrop: return sstMssqlDrop;
    case T_MssqlSequence: return sstMssqlCreateSequence;
    case T_MssqlDummyStmt:
        if (auto* d = dynamic_cast<const _TMssqlDummyStmt*>(node); d && d->_reportedType != sstUnknown)
            return d->_reportedType;
        return sstUnknown;
    default: return sstUnknown;
    }
}

// The statement object takes the wrapped node as its root: the wrapper is the grammar's
// bridge to nested statements, never a statement's own root.
int ParseUnwrapped(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens, TLz_Node** root)
{
    const int r = RunGrammarParser(parser, stmt, tokens, root);
    // A reading a rule refused outright (XML is the only type with a name in its parentheses)
    // reports nothing by itself: the statement still gets its syntax error.
    if (r != 0 && stmt && parser && stmt->AncestorStmt()->ErrorCount() == 0) {
        TSourceToken* t = parser->CurrentSourceToken();
        stmt->ParseErrorMessageHandle(spSyntaxError, u"Unknown", t ? t->SourceCode : std::u16string(),
                                      t ? t->XPosition : -1, t ? t->YPosition : -1);
    }
    if (root && *root)
        if (auto* wrapper = dynamic_cast<_TMssqlStmt*>(*root))
            *root = wrapper->_sqlstmtnode;
    return r;
}

}  // namespace

_TMssqlStmt* MssqlWrapStatement(TLzCustomParser* parser, TLz_Node* statement)
{
    auto* wrapper = parser->yaccmakenode<_TMssqlStmt>();
    wrapper->_sqlstmtnode = statement;
    if (auto* p = dynamic_cast<TLzParserMssqlSql*>(parser)) {
        if (p->OnGetRawSqlStatement)
            p->OnGetRawSqlStatement(wrapper, ReportedType(statement), p->nextstmtstartpos, p->stmtendpos);
        p->nextstmtstartpos = p->stmtendpos + 1;
        p->isBeginOfBatch = false;
    }
    return wrapper;
}

namespace {

// Which statements a raw run stops before, besides those the command table starts.
enum class RawRun { Keyword, Stub, CreateSchema, None };

RawRun RawRunOf(const TLz_Node* n)
{
    switch (n->Nodetype()) {
    case T_MssqlDummyStmt: case T_MssqlDBCC: case T_MssqlRestore: case T_MssqlWaitfor: case T_MssqlBackup:
    case T_MssqlRevoke: case T_MssqlReadText: case T_MssqlDrop:
        return RawRun::Keyword;
    case T_MssqlDropIndex: case T_MssqlDropDbObject: case T_MssqlSet: case T_Mssqlupdatestatistics:
    case T_MssqlStmtStub:
        return RawRun::Stub;
    case T_MssqlCreateSchema: return RawRun::CreateSchema;
    default: return RawRun::None;
    }
}

bool StartsAnotherStatement(RawRun run, TSourceToken* t)
{
    if (run == RawRun::CreateSchema)
        return false;
    if (MssqlStatementStartInGrammar(t) != sstInvalid)
        return true;
    const int c = t->TokenCode;
    // A block's END or BEGIN, a label and an ELSE end a raw run: IF c SET NOCOUNT ON ELSE ...
    // has its ELSE branch after the setting.
    return c == mssql::RW_END || c == mssql::RW_BEGIN || c == mssql::MS_LABEL ||
           c == mssql::RW_ELSE;
}

}  // namespace

void TLzParserMssqlSql::make_stmt(TLz_Node* n, TSourceToken* t)
{
    if (!n)
        return;
    const RawRun run = RawRunOf(n);
    if (run == RawRun::None)
        return;
    TSourceTokenList* raw = n->RawTokens();
    TSourceTokenList* list = SourceTokenList();
    TSourceToken* prevSolid = t;
    TSourceToken* beforePrev = nullptr;
    if (run == RawRun::Keyword) {
        if (t)
            raw->Add(t);
        // The blank after the keyword is left out of the run; anything else after it is kept.
        if (list && curtokenpos < list->Count()) {
            const TTokenType type = list->GetItem(curtokenpos)->TokenType;
            if (type == ttWhiteSpace || type == ttReturn)
                ++curtokenpos;
        }
    }
    // Words inside parentheses begin nothing: WAITFOR ( RECEIVE ... ), the EXECUTE AS of a
    // queue's activation. Nor does the SET of ALTER DATABASE ... SET.
    int depth = 0;
    const TSourceToken* first = n->HasRawTokens() ? n->RawToken(0) : nullptr;
    const bool alterStub = run == RawRun::Stub && first && first->TokenCode == mssql::RW_ALTER;
    while (true) {
        int code = yylexwrap(false);
        if (code < 0)
            code = 0;
        if (code == 0) {
            stmtendpos = curtokenpos - 2;
            return;
        }
        TSourceToken* token = yylval.yyTSourceToken;
        // The permissions of REVOKE and DENY (SELECT, INSERT, EXEC ...) after their keyword, a
        // comma or REVOKE GRANT OPTION FOR are their words.
        const bool permission = n->Nodetype() == T_MssqlRevoke && prevSolid &&
                                (prevSolid->TokenCode == mssql::RW_REVOKE || prevSolid->TokenCode == mssql::RW_DENY ||
                                 prevSolid->TokenType == ttComma ||
                                 (prevSolid->TokenCode == mssql::RW_FOR && beforePrev && beforePrev->TokenCode == mssql::RW_OPTION));
        // DROP FUNCTION IF EXISTS f: the IF right after the dropped kind is the drop's own.
        const bool dropIfExists = code == mssql::RW_IF && prevSolid == t && first && first->TokenCode == mssql::RW_DROP;
        // ALTER DATABASE ... WITH ROLLBACK IMMEDIATE and ALTER PARTITION FUNCTION f() MERGE RANGE
        // (...): the ROLLBACK and the MERGE are the alteration's words.
        const bool alterWord = alterStub && prevSolid &&
                               ((code == mssql::RW_ROLLBACK && prevSolid->TokenCode == mssql::RW_WITH) ||
                                (code == mssql::RW_MERGE && prevSolid->TokenType == ttCloseBracket));
        if (token->TokenType == ttSemicolon || code == ';' ||
            (depth == 0 && !permission && !dropIfExists && !alterWord && !(alterStub && code == mssql::RW_SET) &&
             StartsAnotherStatement(run, token))) {
            // Read again by the parser: the ";" closes the statement, another statement follows.
            --curtokenpos;
            stmtendpos = curtokenpos - 1;
            return;
        }
        raw->Add(token);
        if (token->TokenType == ttOpenBracket)
            ++depth;
        else if (token->TokenType == ttCloseBracket && depth > 0)
            --depth;
        if (IsSolidTokenType(token->TokenType)) {
            beforePrev = prevSolid;
            prevSolid = token;
        }
    }
}

void TLzParserMssqlSql::NoteStatementEnd(bool lookaheadRead)
{
    TSourceTokenList* list = SourceTokenList();
    if (!list)
        return;
    int k = std::min(curtokenpos, list->Count()) - 1;
    // The token read ahead is the current one (the end of the input is in no list).
    if (lookaheadRead) {
        const TSourceToken* current = CurrentSourceToken();
        while (k >= 0 && list->GetItem(k) != current)
            --k;
        --k;
    }
    // Back over what the parser does not read (blanks, line breaks, comments, a ";" it passes
    // over, the end of the input) to the last token it took.
    auto passedOver = [](const TSourceToken* t) {
        return !t->IsSolidToken() || t->TokenCode == 0 || t->TokenStatus == tsIgnoreByYacc || t->TokenStatus == tsDeleted;
    };
    while (k >= 0 && passedOver(list->GetItem(k)))
        --k;
    if (k >= 0)
        stmtendpos = k;
}

TLz_Node* MssqlGoStatement(TLzParserMssqlSql* parser, TSourceToken* go)
{
    auto* n = parser->yaccmakenode<_TMssqlGo>();
    n->RawTokens()->Add(go);
    return n;
}

TLz_Node* MssqlRawStatement(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* keyword)
{
    TLz_Node* n = nullptr;
    if (tag == T_MssqlStmtStub) {
        n = parser->yaccmakenode<_TMssqlStmtStub>();
        if (keyword)
            n->RawTokens()->Add(keyword);
    } else {
        n = parser->yaccmakenode<_TMssqlDummyStmt>();
        n->SetNodetype(tag);
    }
    parser->make_stmt(n, keyword);
    return n;
}

void TLzParserMssqlSql::AllowRecovery(bool on)
{
    recoveryAllowed = on;
    if (on) {
        recoveryStart_ = nullptr;
        recoveredStatement_ = false;
        reportsRecoveredError_ = true;
    }
}

bool TLzParserMssqlSql::NoteRecovery()
{
    if (!recoveryAllowed)
        return false;
    if (!recoveryStart_)
        recoveryStart_ = CurrentSourceToken();
    return true;
}

TSourceToken* TLzParserMssqlSql::MarkErrorStretch(TSourceToken* offending)
{
    TSourceTokenList* list = SourceTokenList();
    if (!list)
        return offending;
    // The recovery gives up everything read since the last completed statement ...
    int first = -1;
    for (int i = nextstmtstartpos < 0 ? 0 : nextstmtstartpos; i < list->Count() && first < 0; ++i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenCode == 0)
            break;
        if (IsSolidTokenType(t->TokenType) && t->TokenStatus != tsSynataxError && t->TokenStatus != tsDeleted &&
            t->TokenStatus != tsIgnoreByYacc)
            first = i;
    }
    if (first < 0)
        return offending;
    // ... and passes over every token up to the ";" that may close a statement, or the end.
    for (int i = first; i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        if (t->TokenCode == 0 || t->TokenCode == ';')
            break;
        if (t->TokenStatus != tsDeleted && t->TokenStatus != tsIgnoreByYacc)
            t->TokenStatus = tsSynataxError;
    }
    return list->GetItem(first);
}

_TMssqlStmt* TLzParserMssqlSql::MakeErrorStatement()
{
    TSourceToken* offending = recoveryStart_ ? recoveryStart_ : CurrentSourceToken();
    errorstmtstarttoken = MarkErrorStretch(offending);
    recoveredStatement_ = true;
    auto* wrapper = yaccmakenode<_TMssqlStmt>();
    bool taken = false;
    if (isBeginOfBatch) {
        auto* call = yaccmakenode<_TMssqlExecute>();
        call->_execType = metNoExecKeyword;
        call->_stStarttoken = errorstmtstarttoken;
        wrapper->_sqlstmtnode = call;
        auto* stmt = dynamic_cast<TCustomSqlStatement*>(SqlStatement);
        taken = stmt && stmt->SqlStatementType == sstMssqlExec;
    } else {
        auto* error = yaccmakenode<_TMssqlErrorStmt>();
        error->errorstmtstarttoken = errorstmtstarttoken;
        wrapper->_sqlstmtnode = error;
        taken = true;
        if (OnParseErrorHandle && offending)
            OnParseErrorHandle(spmssqlrecover, u" ", offending->SourceCode, offending->XPosition,
                               offending->YPosition);
    }
    // The syntax error is reported where states were given up, and always where the statement
    // object cannot take what the recovery made of it (a query whose first word is unreadable is
    // no procedure call): bad input never passes as formatted.
    reportsRecoveredError_ = errorstmtstarttoken != offending || !taken;
    isBeginOfBatch = false;
    return wrapper;
}

int TLzParserMssqlSql::GrammarCode(int code) const { return code == TC_BINDVAR ? static_cast<int>(TC_IDENT) : code; }

void RegisterMssqlSqlGrammar()
{
    RegisterGrammarParser<TLzParserMssqlSql>(DbVMssql, &ParseUnwrapped);
    RegisterTableSourceHook(&MssqlTableSource);
}

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterMssqlSqlGrammar(), true);
}  // namespace
