/*
 * Reads, describes, walks and lays out T-SQL EXECUTE and EXECUTE AS statements from the parse
 * nodes the grammar built. DoParseStatement points the statement's fields at the node's parts, and
 * the text, visitor and layout methods then use those fields and the node together, so a parse has
 * to come first. A call read without its EXECUTE word leaves hasExecKeyword false, and those
 * methods then write, visit and lay out none of its parts. When a call has a single string
 * argument, a nested run parses the string, and the objects it names are added to this statement's
 * token lists.
 */
#include "dialects/mssql/MssqlExecute.h"

#include <exception>
#include <optional>

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/NestedRun.h"
#include "model/DynamicSql.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

// The lambda runs once, in this constant's initializer, so both creators are registered as a side
// effect of the object file being part of the program. The value itself only gives
// RegisterMssqlExecuteStatements something to refer to.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlExecute, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlExecute(v); });
    RegisterStatementClass(TLzStmtClass::MssqlExecuteAs,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlExecuteAs(v); });
    return true;
}();


// A string literal's token worth reading as SQL: more than the quotes and a word or two.
bool IsSqlCandidate(const TSourceToken* t)
{
    // The size counts the quotes and an N prefix too: 'abc' has 5 characters and passes, 'ab' has
    // 4 and is passed over.
    return t && t->TokenType != ttSqlVar && t->TokenType == ttSQString && LzTrim(t->SourceCode).size() > 4;
}

// How deep nested reads of SQL strings go on this thread (a string in a string ...).
thread_local int tNestedReadDepth = 0;

// Counts one nested read for as long as it lives, so the depth goes down again on every way out,
// an exception included. Copying is deleted because a copy would lower the count without having
// raised it.
class TNestedReadScope {
public:
    TNestedReadScope() { ++tNestedReadDepth; }
    ~TNestedReadScope() { --tNestedReadDepth; }
    TNestedReadScope(const TNestedReadScope&) = delete;
    TNestedReadScope& operator=(const TNestedReadScope&) = delete;
};

}  // namespace

// Does no registering of its own. A call to it makes the linker take this object file out of a
// static library, and the initializer of gRegistered comes with it.
void RegisterMssqlExecuteStatements() { (void)gRegistered; }

// ---- TMssqlExecute

TMssqlExecute::TMssqlExecute(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlExec, T_MssqlExecute) {}

// Defined here and not in the header, where TLzNestedRun is only declared: the unique_ptr needs
// the complete type to delete the nested run.
TMssqlExecute::~TMssqlExecute() = default;

// Puts the fields back to their state before a parse. The nested run stays in sqlparser, and
// ParseSqlString uses it again for the next string.
void TMssqlExecute::ResetModel()
{
    stReturnStatus = nullptr;
    ModuleName = nullptr;
    ModuleNameVar = nullptr;
    Parameters = nullptr;
    hasExecKeyword = false;
    ExecType = metExecSp;
    TCustomSqlStatement::ResetModel();
}

// Returns 0 only for a call the grammar read with its EXECUTE word. A root of another type, a call
// without the word and an exception on the way all give -1, and fields filled up to that point
// keep their values.
int TMssqlExecute::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlExecute*>(OwnRoot());
    if (!node)
        return -1;
    try {
        // Has to be tested before hasExecKeyword is set: the flag stays false for such a call,
        // while ModuleName is still filled, so the name is known although the statement counts as
        // unread.
        if (node->_execType == metNoExecKeyword) {
            ReadModuleNameWithoutExec();
            // What the recovery made of it is no statement the grammar read: it is written as
            // typed (the dialect keeps such a statement as typed, with no error).
            return -1;
        }
        ExecType = node->_execType;
        hasExecKeyword = true;
        // Only a module call has a status variable and a name; for the two string command kinds
        // these fields stay nil. The name is either a dotted name in node1 or a variable in
        // token1, as in EXEC @proc.
        if (ExecType == metExecSp) {
            stReturnStatus = node->_kwReturn;
            if (node->_ndProcName) {
                ModuleName = dynamic_cast<TLz_Attr*>(node->_ndProcName->node1);
                ModuleNameVar = node->_ndProcName->token1;
            }
            if (ModuleName) {
                // In EXEC dbo.usp_Load the last part, usp_Load, is the module, so that token gets
                // the mark and dbo does not. It is set before doParse goes over the name.
                if (TSourceToken* last = ModuleName->EndToken())
                    last->DBObjType = ttObjFunction;
                ModuleName->doParse(this, ModuleName, elMssqlExec);
            }
        }
        Parameters = node->_lstParams;
        // Stands inside the try block, so an exception thrown while the string is read also turns
        // the result into -1.
        ParseSqlString();
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

void TMssqlExecute::ReadModuleNameWithoutExec()
{
    TSourceTokenList* own = SourceTokenList();
    hasExecKeyword = false;
    if (!own || own->Count() == 0)
        return;
    // The name is the words joined by dots from the first token on; the first token that is
    // neither (a blank, a line break, a parameter) ends it.
    int i = 0;
    // Leading blanks and comments are stepped over; a token list with nothing solid in it leaves
    // ModuleName nil.
    while (i < own->Count() && !IsSolidTokenType(own->GetItem(i)->TokenType))
        ++i;
    if (i >= own->Count())
        return;
    auto* name = new TLz_Attr(this);
    AddYaccObj(name);
    name->relname = own->GetItem(i);
    TSourceToken* dot = nullptr;
    TSourceToken* last = name->relname;
    // Takes a dot and a name part in turn. For dbo.usp_Load 1 the name starts as dbo, the dot is
    // remembered, usp_Load is appended with it and the dot is cleared; the blank then finds no dot
    // pending and ends the loop. A dot with no name part after it is never appended.
    for (++i; i < own->Count(); ++i) {
        TSourceToken* t = own->GetItem(i);
        if (t->TokenType == ttDot && !dot) {
            dot = t;
            continue;
        }
        const bool namePart = t->TokenType == ttIdentifier || t->TokenType == ttKeyWord || t->TokenType == ttDQString ||
                              t->TokenType == ttBRString;
        if (!dot || !namePart)
            break;
        name->AppendPart(dot, t);
        dot = nullptr;
        last = t;
    }
    last->DBObjType = ttObjFunction;
    ModuleName = name;
    name->doParse(this, name, elMssqlExec);
}

TSourceToken* TMssqlExecute::SqlString() const
{
    // More than one item means the string is not the whole SQL: 'SELECT ' + @cols has two items
    // and gives nil, and so does a call with a second parameter.
    if (!Parameters || Parameters->Count() != 1)
        return nullptr;
    TSourceToken* t = Parameters->TokenAt(0);
    // A parameter whose value is one string constant.
    if (!t)
        if (auto* param = dynamic_cast<TLz_MssqlExecParam*>(Parameters->NodeAt(0)))
            if (TLz_Node* value = param->_ndParamValue; value && value->StartToken() == value->EndToken())
                t = value->StartToken();
    return IsSqlCandidate(t) ? t : nullptr;
}

// Adds the objects named inside the string to this statement. Each early return leaves the lists
// as they were and is no error: DoParseStatement still returns 0.
void TMssqlExecute::ParseSqlString()
{
    // The depth is tested before it is raised, so at most kMaxNestedFormatDepth reads are open on
    // a thread at once. Without the limit, strings within strings would recurse as deep as the
    // input asks.
    TSourceToken* literal = SqlString();
    if (!literal || tNestedReadDepth >= kMaxNestedFormatDepth)
        return;
    // The value of the literal, N'...' as '...': the SQL the server runs.
    const std::u16string text = literal->SourceCode;
    // The prefix is cut off by its length: N'SELECT 1' has a prefix of 1 character, so 'SELECT 1'
    // with its quotes is what gets decoded.
    const std::optional<std::u16string> value =
        LzLiteralValue(DbVMssql, text.substr(LzUnicodeLiteralPrefix(text).size()));
    if (!value)
        return;
    const std::u16string& sql = *value;
    const TNestedReadScope depth;
    // Kept in a member and not in a local variable, because the tokens added to the lists below
    // belong to the nested run and would dangle once it was gone.
    if (!sqlparser)
        sqlparser = NewNestedRun(DbVMssql);
    if (sqlparser->ParseText(sql) != 0)
        return;
    // The objects the string names are this statement's (its tokens live in the nested run).
    TLzStatementList* statements = sqlparser->Statements();
    for (int i = 0; statements && i < statements->Count(); ++i) {
        TCustomSqlStatement* s = statements->GetStatement(i);
        if (!s)
            continue;
        // The tables of a query the nested parse read, as its names name them.
        for (int k = 0; k < s->Tables().Count(); ++k)
            if (TSourceToken* table = s->Tables().GetTable(k)->TableToken())
                if (TableTokens().IndexOf(table) < 0)
                    TableTokens().Add(table);
        // Appends the tokens that are not in the target yet. The check matters for tables, since
        // the loop above may already have added tokens that s->TableTokens() holds as well.
        auto copy = [](TSourceTokenList& from, TSourceTokenList& to) {
            for (int k = 0; k < from.Count(); ++k)
                if (to.IndexOf(from.GetItem(k)) < 0)
                    to.Add(from.GetItem(k));
        };
        copy(s->TableTokens(), TableTokens());
        copy(s->IndexTokens(), IndexTokens());
        copy(s->FunctionTokens(), FunctionTokens());
        copy(s->SchemaTokens(), SchemaTokens());
        copy(s->DatabaseTokens(), DatabaseTokens());
        copy(s->ServerTokens(), ServerTokens());
        copy(s->ViewTokens(), ViewTokens());
        copy(s->TriggerTokens(), TriggerTokens());
        copy(s->SequenceTokens(), SequenceTokens());
        copy(s->PackageTokens(), PackageTokens());
    }
}

// Builds the one-statement text in FSqlDesc. A call without the EXECUTE word returns before
// anything is assigned.
void TMssqlExecute::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlExecute*>(OwnRoot());
    if (!node || !hasExecKeyword)
        return;
    std::u16string s = MssqlText(node->_kwExecute);
    if (ExecType == metExecSp) {
        if (stReturnStatus)
            s += u" " + stReturnStatus->AsText() + u" " + MssqlText(node->_kwEqual);
        if (ModuleName)
            s += u" " + ModuleName->AsText();
        if (ModuleNameVar)
            s += u" " + ModuleNameVar->AsText();
        if (Parameters && Parameters->Count() > 0) {
            std::u16string p;
            for (int i = 0; i < Parameters->Count(); ++i) {
                p += Parameters->NodeAt(i)->AsText();
                // The comma belongs to the next parameter as its TokenBefore, yet it is written at
                // the end of the current line: @a = 1, @b = 2 becomes "@a = 1 ," and, on the next
                // line, "@b = 2".
                if (i + 1 < Parameters->Count())
                    p = EnsureTrailingLineBreak(p + u" " + MssqlText(Parameters->NodeAt(i + 1)->TokenBefore));
            }
            // The first parameter's blanks are written here, and IndentLines gets the same width
            // for the lines after it, so all parameters start in one column below EXECUTE.
            const int indent = GlobalFmtOpt->IndentLen();
            s = EnsureTrailingLineBreak(s) + std::u16string(indent, u' ') + IndentLines(p, indent);
        }
    } else {
        // The parentheses take no blank on their outer side, while each item has one before it:
        // EXEC('a' + @b) is written as EXEC( 'a' + @b).
        s += MssqlText(node->RawToken(0));
        for (int i = 0; Parameters && i < Parameters->Count(); ++i) {
            if (i > 0)
                s += u" " + MssqlText(Parameters->TokenAt(i)->TokenBefore());
            s += u" " + MssqlText(Parameters->TokenAt(i));
        }
        s += MssqlText(node->RawToken(1));
    }
    // The name decides whether there is an AS part at all; the word and equal sign before it are
    // optional, so both AS USER = 'u' and AS 'u' are covered.
    if (node->_stLogin_or_user_name) {
        s += u" " + MssqlText(node->_stAs);
        if (node->_stLogin_or_user)
            s += u" " + node->_stLogin_or_user->AsText() + u" " + MssqlText(node->_stEqual);
        s += u" " + node->_stLogin_or_user_name->AsText();
    }
    if (node->_stLinkedServer)
        s += u" at " + node->_stLinkedServer->AsText();
    if (node->_kwWith)
        s += u" " + node->_kwWith->AsText() + u" " + MssqlText(node->_kwCompile);
    FSqlDesc = s;
}

void TMssqlExecute::Iterate(TLzVisitorAbs* pVisitor)
{
    // The node is tested inside the frame, so a statement without a usable node is still visited
    // itself, only with nothing below it.
    auto* node = dynamic_cast<_TMssqlExecute*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node || !hasExecKeyword)
            return;
        LzVisit(node->_kwExecute, pVisitor);
        if (ExecType == metExecSp) {
            LzVisit(stReturnStatus, pVisitor);
            LzVisit(node->_kwEqual, pVisitor);
            LzVisit(ModuleName, pVisitor);
            LzVisit(ModuleNameVar, pVisitor);
            // Each comma is visited just before the parameter that carries it, which keeps the
            // walk in text order.
            for (int i = 0; Parameters && i < Parameters->Count(); ++i) {
                if (i > 0)
                    LzVisit(Parameters->NodeAt(i)->TokenBefore, pVisitor);
                LzVisit(Parameters->NodeAt(i), pVisitor);
            }
        } else {
            LzVisit(node->RawToken(0), pVisitor);
            for (int i = 0; Parameters && i < Parameters->Count(); ++i) {
                if (i > 0)
                    LzVisit(Parameters->TokenAt(i)->TokenBefore(), pVisitor);
                LzVisit(Parameters->TokenAt(i), pVisitor);
            }
            LzVisit(node->RawToken(1), pVisitor);
        }
        for (TSourceToken* t : {node->_stAs, node->_stLogin_or_user, node->_stEqual, node->_stLogin_or_user_name, node->_stAt,
                                node->_stLinkedServer, node->_kwWith, node->_kwCompile})
            LzVisit(t, pVisitor);
    });
}

void TMssqlExecute::ppv3_linebreak()
{
    if (!OwnRoot() || !hasExecKeyword || ExecType != metExecSp || !Parameters)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Starts at 1 because the first parameter has no comma before it. The comma token is what the
    // list style and comma option are applied to.
    for (int i = 1; i < Parameters->Count(); ++i)
        LzFormatLfComma(Locations(), Parameters->NodeAt(i)->TokenBefore, o.exec_parameters_style(),
                        o.exec_parameters_comma_option(), 0, 0);
}

void TMssqlExecute::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlExecute*>(OwnRoot());
    if (!node || !hasExecKeyword)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (ExecType == metExecSp) {
        if (!Parameters || Parameters->Count() == 0)
            return;
        // Each parameter is laid out by itself first; the run from the first parameter's start to
        // the last one's end is then placed as one block, measured from the EXECUTE word.
        for (int i = 0; i < Parameters->Count(); ++i)
            Parameters->NodeAt(i)->ppv3(this, false, 0, 0, nullptr, elUnknown);
        TSourceToken* first = Parameters->NodeAt(0)->StartToken();
        TSourceToken* last = Parameters->NodeAt(Parameters->Count() - 1)->EndToken();
        LzAdjustOffset(first, last, this, nullptr, true, LzOffsetFromToken(first, node->_kwExecute), o.IndentLen(),
                       o.exec_first_paramater_in_newline());
        return;
    }
    // The string of EXEC ( '...' ) is written as typed: a token's text never changes on the
    // formatting road, and the SQL inside it may name objects of a case-sensitive collation.
}

// ---- TMssqlExecuteAs

TMssqlExecuteAs::TMssqlExecuteAs(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlExecuteAs, T_MssqlExecuteAs) {}

int TMssqlExecuteAs::DoParseStatement(TCustomSqlStatement* pSql) { return ParseOwnRootOnly(pSql); }

// Writes the optional parenthesised items between EXECUTE and AS, then the context: EXECUTE AS
// USER = 'u' WITH NO REVERT comes out with single blanks between its words.
void TMssqlExecuteAs::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlExecuteAs*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = MssqlText(node->_kwExecute);
    if (node->_lstParams) {
        s += MssqlText(node->RawToken(0));
        for (int i = 0; i < node->_lstParams->Count(); ++i) {
            if (i > 0)
                s += u" " + MssqlText(node->_lstParams->TokenAt(i)->TokenBefore());
            s += u" " + MssqlText(node->_lstParams->TokenAt(i));
        }
        s += MssqlText(node->RawToken(1));
    }
    s += u" " + MssqlText(node->_kwAs) + u" " + MssqlText(node->_kwLoginUserCaller);
    if (node->_stEqual)
        s += u" " + node->_stEqual->AsText() + u" " + MssqlText(node->_stName);
    if (node->_stWith) {
        s += u" " + node->_stWith->AsText();
        // NO REVERT and COOKIE INTO @v fill different fields, so one loop in text order serves
        // both forms and skips the fields that are nil.
        for (TSourceToken* t : {node->_stNo, node->_stRevert, node->_stCookie, node->_stInto, node->_stVariable})
            if (t)
                s += u" " + t->AsText();
    }
    FSqlDesc = s;
}

std::u16string TMssqlExecuteAs::GetAsPrettyText()
{
    auto* node = dynamic_cast<_TMssqlExecuteAs*>(OwnRoot());
    if (!node)
        return {};
    // The parenthesised string part is no part of the pretty text.
    std::u16string s = MssqlText(node->_kwExecute) + u" " + MssqlText(node->_kwAs) + u" " + MssqlText(node->_kwLoginUserCaller);
    for (TSourceToken* t : {node->_stEqual, node->_stName, node->_stWith, node->_stNo, node->_stRevert, node->_stCookie,
                            node->_stInto, node->_stVariable})
        if (t)
            s += u" " + t->AsText();
    return s;
}

void TMssqlExecuteAs::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlExecuteAs*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->_kwExecute, pVisitor);
        if (node->_lstParams) {
            LzVisit(node->RawToken(0), pVisitor);
            for (int i = 0; i < node->_lstParams->Count(); ++i) {
                if (i > 0)
                    LzVisit(node->_lstParams->TokenAt(i)->TokenBefore(), pVisitor);
                LzVisit(node->_lstParams->TokenAt(i), pVisitor);
            }
            LzVisit(node->RawToken(1), pVisitor);
        }
        for (TSourceToken* t : {node->_kwAs, node->_kwLoginUserCaller, node->_stEqual, node->_stName, node->_stWith, node->_stNo,
                                node->_stRevert, node->_stCookie, node->_stInto, node->_stVariable})
            LzVisit(t, pVisitor);
    });
}
