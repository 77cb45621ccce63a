/*
 * Models CREATE and ALTER of procedures, functions and triggers, and gives each statement its
 * text, its visitor walk and its token layout. DoParseStatement comes first: it takes nodes from
 * the parsed root into the model's fields and reads the nested statements, and BuildSqlDesc,
 * Iterate and the ppv3 methods then work from those fields and the root. Procedures and triggers
 * share TMssqlRoutineStatement, which keeps the body as a list of statements, while a function has
 * a single body statement reached through its wrapper. The layout methods write no text but set
 * line breaks and spaces on the tokens.
 */
#include "dialects/mssql/MssqlRoutineStatements.h"

#include <exception>

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlRoutineNodes.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

namespace {

// Initialising this constant runs the registrations once. Each factory returns a new statement for
// the given vendor as a raw pointer.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlCreateProcedure,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlCreateProcedure(v); });
    RegisterStatementClass(TLzStmtClass::MssqlCreateFunction,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlCreateFunction(v); });
    RegisterStatementClass(TLzStmtClass::MssqlCreateTrigger,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlCreateTrigger(v); });
    return true;
}();


// Takes a null token, so callers can pass optional words unchecked.
void BreakBefore(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

// "word" + " " + "word" for the set ones.
std::u16string Joined(std::initializer_list<TSourceToken*> tokens)
{
    // The blank is added only when something already stands in the text, so a missing word leaves
    // no double or leading blank: CREATE with two nulls gives just "CREATE".
    std::u16string s;
    for (TSourceToken* t : tokens)
        if (t)
            s += (s.empty() ? u"" : u" ") + t->AsText();
    return s;
}

// The routine's own name: its last part a routine, read for the statement at `location`.
void ReadRoutineName(TCustomSqlStatement* stmt, TLz_Attr* name, TLzOwnerLocation location)
{
    // A routine without a name is left alone.
    if (!name)
        return;
    // The last part of a dotted name is the routine itself, the parts before it qualify it. The
    // same object type is used for procedures and functions, and it is set before the name is
    // read.
    if (TSourceToken* last = name->EndToken())
        last->DBObjType = ttObjFunction;
    name->doParse(stmt, name, location);
}

// CREATE [OR ALTER] or ALTER.
std::u16string CreateText(TSourceToken* create, TSourceToken* orWord, TSourceToken* alter)
{
    return Joined({create, orWord, alter});
}

// "(" and ")" of a routine header: spaces inside by the option, on lines of their own when asked.
void LayOutHeaderParens(TSourceToken* lparen, TSourceToken* rparen)
{
    // GlobalFmtOpt is read directly here and in the layout methods below, so the options must
    // exist before a layout starts.
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (lparen) {
        if (o.BEStyle_Function_leftBEOnNewline()) {
            lparen->Setpp_linebreakbefore(1);
            lparen->Setpp_spacebefore(o.BEStyle_Function_leftBEIndentSize());
        }
        lparen->Setpp_spaceafter(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
    }
    if (rparen) {
        // On a line of its own the closing parenthesis gets an indent. On the same line it gets a
        // gap of one or no blank after the token before it.
        if (o.BEStyle_Function_rightBEOnNewline()) {
            rparen->Setpp_linebreakbefore(1);
            rparen->Setpp_spacebefore(o.BEStyle_Function_rightBEIndentSize());
        } else {
            rparen->Setpp_spacebefore_afterprevtoken(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
        }
    }
}

}  // namespace

// The registering is done by the initialiser of gRegistered, not here. A call to this function
// makes a linker keep this object file when it comes from a static library, and the initialiser
// with it.
void RegisterMssqlRoutineStatements() { (void)gRegistered; }

// ---- parameters

void MssqlLayOutParameterCommas(TLz_List* params)
{
    // Starts at the second parameter because a comma is stored as the token before the parameter
    // that follows it. The first has none.
    const TLzFmtOpt& o = *GlobalFmtOpt;
    for (int i = 1; params && i < params->Count(); ++i)
        LzFormatLfComma(TLzOwnerLocations{}, params->NodeAt(i)->TokenBefore, o.Parameters_Style(),
                        o.Parameters_Comma(), 0, 0);
}

// Lays out the parameters one by one, then moves the whole list as a range from its first token to
// its last, and finally lines up the types. A null or empty list is left alone, so the first and
// last tokens below can be taken without a check.
void MssqlLayOutParameters(TCustomSqlStatement* stmt, TLz_List* params, bool firstOnNewLine)
{
    if (!params || params->Count() == 0)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // The same offset is given to all parameters. It depends on the list style and on where the
    // comma stands.
    const int offset = LzOffsetDueToLfComma(o.Parameters_Style(), o.Parameters_Comma());
    for (int i = 0; i < params->Count(); ++i)
        params->NodeAt(i)->ppv3(stmt, false, 0, offset, nullptr, elUnknown);
    TSourceToken* first = params->NodeAt(0)->StartToken();
    TSourceToken* last = params->NodeAt(params->Count() - 1)->EndToken();
    // The range is moved after the loop, when the parameters already have their own layout.
    // firstOnNewLine comes from the caller, since a procedure also considers a comment before the
    // list.
    LzAdjustOffset(first, last, stmt, nullptr, true, LzOffsetFromToken(first, stmt->StartToken()), o.IndentLen(),
                   firstOnNewLine);
    // The types line up before the body is laid out.
    stmt->ppv3_align();
}

// Joins the parameters with the separators they were parsed with and adds no blank of its own. A
// parameter of several lines is indented to the column where it starts: after "@a INT," its later
// lines get 7 blanks.
std::u16string MssqlParametersText(TLz_List* params)
{
    std::u16string s;
    for (int i = 0; params && i < params->Count(); ++i) {
        TLz_Node* p = params->NodeAt(i);
        if (i > 0 && p->TokenBefore)
            s += p->TokenBefore->AsText();
        s += IndentLines(p->AsText(), LastLineLength(s));
    }
    return s;
}

// ---- the shared body

TMssqlRoutineStatement::TMssqlRoutineStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlStatement(pDbVendor, type, tag)
{
}

// The list holds plain pointers to statements kept by their _TMssqlStmt wrappers. It is emptied
// before the members are destroyed.
TMssqlRoutineStatement::~TMssqlRoutineStatement() { FSqlStatements.Clear(); }

void TMssqlRoutineStatement::ResetModel()
{
    // The body list goes first, so that no pointer to a nested statement is left in it while the
    // base resets the rest.
    FSqlStatements.Clear();
    TCustomSqlStatement::ResetModel();
}

// Reads the body's statements in source order and appends them to FSqlStatements, which ResetModel
// empties. Entries that are not statement wrappers are passed over, and a wrapper that yields no
// statement adds nothing, so the list holds no nulls from here.
void TMssqlRoutineStatement::ParseBody(TLz_List* body)
{
    for (int i = 0; body && i < body->Count(); ++i) {
        auto* wrapper = dynamic_cast<_TMssqlStmt*>(body->NodeAt(i));
        if (!wrapper)
            continue;
        // The token events are handed down before the nested statement is read, since they are
        // meant for that reading.
        wrapper->CopyTokenEvents(this);
        wrapper->DoParse(this);
        if (TCustomSqlStatement* s = wrapper->_sqlstmt.get()) {
            // The semicolon is found on the raw statement node but is needed on the statement,
            // where the printers, WithBodyText and IterateBody look for it. It is null when none
            // was parsed.
            s->SemiColonEnded = wrapper->_sqlstmtnode ? wrapper->_sqlstmtnode->stTA() : nullptr;
            FSqlStatements.Add(s);
        }
    }
}

// Puts the body under the head, indented by IndentLen, one statement after another. Unlike the
// printers' body text it always leaves an empty line between two statements, whatever the blank
// line option says.
std::u16string TMssqlRoutineStatement::WithBodyText(const std::u16string& head)
{
    std::u16string body;
    for (int i = 0; i < FSqlStatements.Count(); ++i) {
        TCustomSqlStatement* st = FSqlStatements.GetStatement(i);
        body += TrimTrailingBlanks(st->AsText());
        // A block is left out because its semicolon is its own to write.
        if (st->SemiColonEnded && st->SqlStatementType != sstMssqlBlock)
            body += st->SemiColonEnded->AsText();
        // Counted before any break is added: a statement ending in ";" has 0 and gets one break,
        // plus a second for the empty line if another statement follows. One that ends its line
        // already has 1 and gets only the second.
        const int n = TrailingLineBreakCount(body);
        if (n == 0)
            body += u"\r\n";
        if (i + 1 < FSqlStatements.Count() && n <= 1)
            body += u"\r\n";
    }
    const int indent = GlobalFmtOpt->IndentLen();
    return EnsureTrailingLineBreak(head) + std::u16string(indent, u' ') + IndentLines(body, indent);
}

// Follows the same rule as the text: a statement first, then its semicolon, with a block's
// semicolon left to the block.
void TMssqlRoutineStatement::IterateBody(TLzVisitorAbs* pVisitor)
{
    for (int i = 0; i < FSqlStatements.Count(); ++i) {
        TCustomSqlStatement* st = FSqlStatements.GetStatement(i);
        st->Iterate(pVisitor);
        if (st->SemiColonEnded && st->SqlStatementType != sstMssqlBlock)
            LzVisit(st->SemiColonEnded, pVisitor);
    }
}

void TMssqlRoutineStatement::LayOutBody()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    for (int i = 0; i < FSqlStatements.Count(); ++i)
        if (TCustomSqlStatement* s = FSqlStatements.GetStatement(i)) {
            // A BEGIN ... END has an indent option of its own, other statements take the general
            // block indent.
            s->ppv3(this, true, dynamic_cast<TMssqlBlock*>(s) ? o.BEStyle_Block_leftBEIndentSize() : o.BEStyle_BlockIndentSize(),
                    0, nullptr, elUnknown);
            // Runs after ppv3, so it works on a statement whose own layout is already set.
            MssqlKeepOpeningSemicolon(*s);
        }
}

// ---- CREATE PROCEDURE

TMssqlCreateProcedure::TMssqlCreateProcedure(TDbVendor pDbVendor)
    : TMssqlRoutineStatement(pDbVendor, sstMssqlCreateProcedure, T_MssqlCreateprocedure)
{
}

// These fields point at nodes and tokens of the parsed tree, so they are dropped before the base
// classes reset the rest. The name is then empty until the next parse.
void TMssqlCreateProcedure::ResetModel()
{
    procedurename = nullptr;
    opt_createprocedure_forrep = 0;
    groupnumber = nullptr;
    procedure_parameters_declaration = nullptr;
    withparens = false;
    TMssqlRoutineStatement::ResetModel();
}

std::u16string TMssqlCreateProcedure::GetName() { return procedurename ? procedurename->AsText() : std::u16string(); }

// Fills the model from the root: the name first, then the parameters, then the body. Gives 0 when
// all was read, and -1 when the root is not a procedure or when reading throws. The exception goes
// no further, and the fields set before it keep their values.
int TMssqlCreateProcedure::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlCreateProcedure*>(OwnRoot());
    if (!node)
        return -1;
    try {
        createoralter = node->_col;
        prockeyword = node->_prockeyword;
        procedurename = node->_procedurename;
        ReadRoutineName(this, procedurename, elCreateProcedure);
        opt_createprocedure_forrep = node->_opt_createprocedure_forrep;
        groupnumber = node->_groupnumber;
        withparens = node->_withparens;
        procedure_parameters_declaration = node->_procedure_parameters_declaration;
        // Only entries that are _TMssqlElement have something to read. The others stay in the list
        // and are still printed and visited.
        for (int i = 0; procedure_parameters_declaration && i < procedure_parameters_declaration->Count(); ++i)
            if (auto* p = dynamic_cast<_TMssqlElement*>(procedure_parameters_declaration->NodeAt(i)))
                p->DoParse(this);
        ParseBody(node->_procSect);
    } catch (const std::exception&) {
        return -1;
    }
    // Set only after a full read; both failing paths return before it.
    SemiColonEnded = node->stTA();
    return 0;
}

// Builds the plain text from the model and the root's tokens. Parameters are indented by a fixed
// two blanks here, not by the keyword's length as in the pretty printer.
void TMssqlCreateProcedure::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlCreateProcedure*>(OwnRoot());
    if (!node)
        return;
    std::u16string t = CreateText(node->_col, node->_stOr, node->_stAlter) + u" " + MssqlText(prockeyword) + u" " +
                       (procedurename ? procedurename->AsText() : std::u16string());
    // Raw token 0 is the separator before the group number, so it is read only when there is one.
    if (groupnumber)
        t += MssqlText(node->RawToken(0)) + groupnumber->AsText();
    if (withparens)
        t += MssqlText(node->LeftParen());
    const std::u16string params = MssqlParametersText(procedure_parameters_declaration);
    // Empty parentheses come out as "( )". With parameters the list starts on the next line and
    // the closing parenthesis follows the last one directly.
    if (withparens) {
        if (params.empty())
            t += u" " + MssqlText(node->RightParen());
        else
            t += u"\r\n  " + IndentLines(params, 2) + MssqlText(node->RightParen());
    } else if (!params.empty()) {
        t = EnsureTrailingLineBreak(t) + u"  " + IndentLines(params, 2);
    }
    if (node->_opt_createprocedure_withopt)
        t = EnsureTrailingLineBreak(t) + node->_opt_createprocedure_withopt->AsText();
    if (TLz_DummyNode* rep = node->_opt_createprocedure_forrep_node; rep && rep->int1 != 0)
        t = EnsureTrailingLineBreak(t) + Joined({rep->token1, rep->token2});
    // AS gets a break before and after it, so it stands alone on its line.
    t = EnsureTrailingLineBreak(EnsureTrailingLineBreak(t) + MssqlText(node->AsWord()));
    if (node->_stExternal)
        t = EnsureTrailingLineBreak(t) + Joined({node->_stExternal, node->_stName}) + u" " +
            (node->_ndMethodName ? node->_ndMethodName->AsText() : std::u16string());
    // Without body statements, as for an external procedure, the head is the whole text.
    // WithBodyText would add a line of blanks to it.
    FSqlDesc = FSqlStatements.Count() > 0 ? WithBodyText(t) : t;
}

// Visits the parts in the order they stand in the source: header words, name, parameters with
// their commas, options, AS and the body. A part added to the statement needs its place in this
// order.
void TMssqlCreateProcedure::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlCreateProcedure*>(OwnRoot());
    // The frame is entered even without a root, and the lambda then visits nothing.
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        for (TSourceToken* t : {node->_col, node->_stOr, node->_stAlter, prockeyword})
            LzVisit(t, pVisitor);
        LzVisit(procedurename, pVisitor);
        if (groupnumber) {
            LzVisit(node->RawToken(0), pVisitor);
            LzVisit(groupnumber, pVisitor);
        }
        LzVisit(node->LeftParen(), pVisitor);
        for (int i = 0; procedure_parameters_declaration && i < procedure_parameters_declaration->Count(); ++i) {
            TLz_Node* p = procedure_parameters_declaration->NodeAt(i);
            // The comma belongs to the parameter after it, so it is visited just before that
            // parameter.
            if (i > 0)
                LzVisit(p->TokenBefore, pVisitor);
            LzVisit(p, pVisitor);
        }
        LzVisit(node->RightParen(), pVisitor);
        LzVisit(node->_opt_createprocedure_withopt, pVisitor);
        if (TLz_DummyNode* rep = node->_opt_createprocedure_forrep_node; rep && rep->int1 != 0) {
            LzVisit(rep->token1, pVisitor);
            LzVisit(rep->token2, pVisitor);
        }
        LzVisit(node->AsWord(), pVisitor);
        LzVisit(node->_stExternal, pVisitor);
        LzVisit(node->_stName, pVisitor);
        LzVisit(node->_ndMethodName, pVisitor);
        IterateBody(pVisitor);
    });
}

// Sets the breaks and gaps of the header's own tokens and of the separators in the lists. The
// parameters themselves and the body statements are laid out in ppv3_subnodes.
void TMssqlCreateProcedure::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlCreateProcedure*>(OwnRoot());
    if (!node)
        return;
    // The two breaks leave AS alone on its line.
    if (TSourceToken* as = node->AsWord()) {
        as->Setpp_linebreakbefore(1);
        as->Setpp_linebreakafter(1);
    }
    LayOutHeaderParens(node->LeftParen(), node->RightParen());
    if (groupnumber) {
        // p;2 is written as one word.
        node->RawToken(0)->Setpp_spacebefore_afterprevtoken(0);
        groupnumber->Setpp_spacebefore_afterprevtoken(0);
    }
    MssqlLayOutParameterCommas(procedure_parameters_declaration);
    if (TLz_DummyNode* rep = node->_opt_createprocedure_forrep_node; rep && rep->int1 != 0)
        BreakBefore(rep->token1);
    BreakBefore(node->_stExternal);
    MssqlBodyLineBreaks(FSqlStatements);
}

// Lays out the parameters, the options and then the body. The body comes last because the
// parameters' types are lined up before it.
void TMssqlCreateProcedure::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlCreateProcedure*>(OwnRoot());
    if (!node)
        return;
    TLz_List* params = procedure_parameters_declaration;
    if (params && params->Count() > 0) {
        // A comment before a later parameter stands on a line of its own.
        if (TSourceTokenList* list = params->NodeAt(0)->StartToken()->Container) {
            for (int i = 1; i < params->Count(); ++i) {
                // A negative position means there is no such comment. The type is tested as well,
                // because the position found need not be that of a comment.
                const int at = LzAcceptableCommentBeforeThisToken(*list, params->NodeAt(i)->StartToken());
                if (at >= 0 && IsCommentTokenType(list->GetItem(at)->TokenType))
                    list->GetItem(at)->Setpp_linebreakbefore(2);
            }
        }
        // So does the first one after a comment.
        bool commentBefore = false;
        // Walks back from the first parameter over white space to the nearest other token and
        // notes whether that is a comment. In "( -- id" followed by a break and @id, the walk
        // passes the break and stops at the comment.
        if (TSourceToken* first = params->NodeAt(0)->StartToken(); first && first->Container) {
            for (int i = first->posinlist - 1; i >= 0; --i) {
                const TTokenType type = first->Container->GetItem(i)->TokenType;
                if (IsWhiteTokenType(type))
                    continue;
                commentBefore = IsCommentTokenType(type);
                break;
            }
        }
        // A comment right before the list forces the first parameter onto a new line even when the
        // option does not ask for it. Behind a "--" comment on the same line the parameter would
        // become part of the comment.
        MssqlLayOutParameters(this, params, GlobalFmtOpt->BEStyle_Function_FirstParamInNewline() || commentBefore);
    }
    if (node->_opt_createprocedure_withopt)
        node->_opt_createprocedure_withopt->ppv3(this, true, 0, 0, nullptr, elUnknown);
    LayOutBody();
}

// ---- CREATE FUNCTION

TMssqlCreateFunction::TMssqlCreateFunction(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlCreateFunction, T_MssqlCreatefunction)
{
}

TMssqlCreateFunction::~TMssqlCreateFunction() = default;

// Table and returnTableVar are set together from one declaration while parsing, so they are
// cleared together.
void TMssqlCreateFunction::ResetModel()
{
    functionname = nullptr;
    returnTableVar = nullptr;
    Table = nullptr;
    TCustomSqlStatement::ResetModel();
}

std::u16string TMssqlCreateFunction::GetName() { return functionname ? functionname->AsText() : std::u16string(); }

// Looks the body up through the root on each call instead of keeping a pointer. It is null when
// the root, the wrapper or the wrapper's statement is missing, and the callers test for that.
TCustomSqlStatement* TMssqlCreateFunction::Body()
{
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    return node && node->_bodyWrapper ? node->_bodyWrapper->_sqlstmt.get() : nullptr;
}

// Reads the name, the parameters, the returned table and the body in that order. Gives 0 on
// success and -1 for a root of another kind or an exception, which is not passed on.
int TMssqlCreateFunction::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    if (!node)
        return -1;
    try {
        functionname = node->_functionname;
        ReadRoutineName(this, functionname, elCreateFunction);
        // The function type selects the form of the result in the pretty printer. BodyType selects
        // the body's indent in ppv3_subnodes and whether that printer adds the body's semicolon.
        functiontype = node->_functiontype;
        BodyType = node->_bodytype;
        for (int i = 0; node->_procedure_parameters_declaration && i < node->_procedure_parameters_declaration->Count(); ++i)
            if (auto* p = dynamic_cast<_TMssqlElement*>(node->_procedure_parameters_declaration->NodeAt(i)))
                p->DoParse(this);
        // Only a result with int1 equal to 3 whose node is a variable declaration sets Table. For
        // other results the methods below use the return type or the first token of _table.
        if (node->_table && node->_table->int1 == 3)
            if (auto* var = dynamic_cast<_TMssql_declare_var*>(node->_table->node1)) {
                Table = var;
                returnTableVar = var->_var_name;
                var->DoParse(this);
            }
        // The body's statement is read with the function as its enclosing statement; what it
        // answers is its own.
        if (node->_bodyWrapper) {
            // As in ParseBody, the token events have to be copied before the nested statement is
            // read.
            node->_bodyWrapper->CopyTokenEvents(this);
            node->_bodyWrapper->DoParse(this);
        }
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

// Takes the fixed words from the raw tokens by position: 0 is the FUNCTION word, 1 and 2 the
// parentheses, 3 the RETURNS word. The other methods of this class use the same positions.
void TMssqlCreateFunction::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    if (!node)
        return;
    std::u16string t = CreateText(node->_col, node->_stOr, node->_stAlter) + u" " + MssqlText(node->RawToken(0)) + u" " +
                       (functionname ? functionname->AsText() : std::u16string()) + MssqlText(node->RawToken(1));
    const std::u16string params = MssqlParametersText(node->_procedure_parameters_declaration);
    if (params.empty())
        t += u" " + MssqlText(node->RawToken(2));
    else
        t += u"\r\n  " + IndentLines(params, 2) + MssqlText(node->RawToken(2));
    t = EnsureTrailingLineBreak(t) + MssqlText(node->RawToken(3));
    // One form of the result is written, with the return type tried first, then the table
    // variable, then the bare table word. A table variable's later lines are indented past
    // "RETURNS" and its blank, 7 + 1 = 8.
    if (node->_returntype)
        t += u" " + node->_returntype->AsText();
    else if (Table)
        t += u" " + IndentLines(Table->AsText(), LastLineLength(t) + 1);
    else if (node->_table)
        t += u" " + MssqlText(node->_table->token1);
    if (node->_opt_createprocedure_withopt)
        t = EnsureTrailingLineBreak(t) + node->_opt_createprocedure_withopt->AsText();
    if (node->_withas)
        t = EnsureTrailingLineBreak(t) + node->_withas->AsText();
    // The body is a single statement, so it is indented here directly and WithBodyText is not
    // needed.
    if (TCustomSqlStatement* body = Body()) {
        const int indent = GlobalFmtOpt->IndentLen();
        t = EnsureTrailingLineBreak(t) + std::u16string(indent, u' ') + IndentLines(body->AsText(), indent);
    }
    FSqlDesc = t;
}

// Visits the tokens in source order, with the raw tokens at the same positions as in BuildSqlDesc.
void TMssqlCreateFunction::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        for (TSourceToken* t : {node->_col, node->_stOr, node->_stAlter, node->RawToken(0)})
            LzVisit(t, pVisitor);
        LzVisit(functionname, pVisitor);
        LzVisit(node->RawToken(1), pVisitor);
        TLz_List* params = node->_procedure_parameters_declaration;
        for (int i = 0; params && i < params->Count(); ++i) {
            if (i > 0)
                LzVisit(params->NodeAt(i)->TokenBefore, pVisitor);
            LzVisit(params->NodeAt(i), pVisitor);
        }
        LzVisit(node->RawToken(2), pVisitor);
        LzVisit(node->RawToken(3), pVisitor);
        // Tries the forms of the result in the same order as BuildSqlDesc, so the walk and the
        // text agree on which one the function has.
        if (node->_returntype)
            LzVisit(node->_returntype, pVisitor);
        else if (Table)
            LzVisit(Table, pVisitor);
        else if (node->_table)
            LzVisit(node->_table->token1, pVisitor);
        LzVisit(node->_opt_createprocedure_withopt, pVisitor);
        LzVisit(node->_withas, pVisitor);
        if (TCustomSqlStatement* body = Body())
            body->Iterate(pVisitor);
    });
}

void TMssqlCreateFunction::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    if (!node)
        return;
    // Raw tokens 1 and 2 are the parentheses around the parameters.
    LayOutHeaderParens(node->RawToken(1), node->RawToken(2));
    MssqlLayOutParameterCommas(node->_procedure_parameters_declaration);
    // The RETURNS word, the AS and the first token of the body each start a line.
    BreakBefore(node->RawToken(3));
    BreakBefore(node->_withas);
    if (node->_stmt)
        BreakBefore(node->_stmt->StartToken());
}

void TMssqlCreateFunction::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlCreateFunction*>(OwnRoot());
    if (!node)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // A function takes only the option into account for the first parameter's line.
    MssqlLayOutParameters(this, node->_procedure_parameters_declaration, o.BEStyle_Function_FirstParamInNewline());
    if (node->_returntype)
        node->_returntype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    else if (Table)
        Table->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (node->_opt_createprocedure_withopt)
        node->_opt_createprocedure_withopt->ppv3(this, true, 0, 0, nullptr, elUnknown);
    // BodyType 1 takes the indent that LayOutBody gives to a BEGIN ... END, any other body the
    // general block indent.
    if (TCustomSqlStatement* body = Body())
        body->ppv3(this, true, BodyType == 1 ? o.BEStyle_Block_leftBEIndentSize() : o.BEStyle_BlockIndentSize(), 0, nullptr,
                   elUnknown);
}

// ---- CREATE TRIGGER

TMssqlCreateTrigger::TMssqlCreateTrigger(TDbVendor pDbVendor)
    : TMssqlRoutineStatement(pDbVendor, sstMssqlCreateTrigger, T_MssqlCreatetrigger)
{
}

std::u16string TMssqlCreateTrigger::GetName() { return TriggerName ? TriggerName->AsText() : std::u16string(); }

// Reads the name, then for a DML trigger its table, timing and actions, then the body of either
// kind. Gives 0 on success and -1 for a root of another kind or an exception, which goes no
// further.
int TMssqlCreateTrigger::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlCreatetrigger*>(OwnRoot());
    if (!node)
        return -1;
    try {
        TriggerName = node->_ndTriggername;
        triggerType = node->triggerType;
        if (TriggerName)
            TriggerName->doParse(this, TriggerName, elcreatetriggerTriggerName);
        // A DDL trigger passes this branch by, so its table, FireMode and DmlTypes are not set
        // here.
        if (node->triggerType == mttDMLTrigger) {
            OnTableName = node->_ndTableName;
            if (OnTableName) {
                // The last part of the name is the table itself. Its location is marked before the
                // name as a whole is read.
                FTableToken = OnTableName->EndToken();
                if (FTableToken)
                    FTableToken->Location = elcreatetriggerTableName;
                OnTableName->doParse(this, OnTableName, elcreatetriggerTableName);
            }
            if (TLz_DummyNode* timing = node->_ndForafterinstead; timing && timing->token1) {
                // The word is compared in small letters, so AFTER and After both give 1. The first
                // word is enough to know INSTEAD OF. A word that matches none of the three leaves
                // FireMode as it was.
                const std::u16string word = LzLowerCase(timing->token1->SourceCode);
                if (word == u"for")
                    FireMode = 0;
                else if (word == u"after")
                    FireMode = 1;
                else if (word == u"instead")
                    FireMode = 2;
            }
            // Cleared first because the loop appends: a second parse would otherwise list the
            // actions twice.
            DmlTypes.clear();
            for (int i = 0; node->_ndInsertdeleteupdate && i < node->_ndInsertdeleteupdate->Count(); ++i)
                DmlTypes.push_back(node->_ndInsertdeleteupdate->TokenAt(i));
        }
        ParseBody(node->_stmts);
    } catch (const std::exception&) {
        return -1;
    }
    SemiColonEnded = node->stTA();
    return 0;
}

// Builds the plain text: header, ON line, the clauses of a DML or a DDL trigger, then AS with the
// body under it.
void TMssqlCreateTrigger::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlCreatetrigger*>(OwnRoot());
    if (!node)
        return;
    std::u16string t = CreateText(node->_stCreate, node->_stOr, node->_stAlter) + u" " + MssqlText(node->_stTrigger) + u" " +
                       (TriggerName ? TriggerName->AsText() : std::u16string());
    t = EnsureTrailingLineBreak(t) + MssqlText(node->_stOn);
    // Joins up to three tokens of a clause with single blanks. A missing clause gives empty text.
    auto words = [](TLz_DummyNode* d) { return d ? Joined({d->token1, d->token2, d->token3}) : std::u16string(); };
    if (node->triggerType == mttDMLTrigger) {
        t += u" " + (OnTableName ? OnTableName->AsText() : std::u16string());
        if (node->_ndOptWithencryption)
            t = EnsureTrailingLineBreak(t) + words(node->_ndOptWithencryption);
        if (node->_ndForafterinstead)
            t = EnsureTrailingLineBreak(t) + words(node->_ndForafterinstead);
        std::u16string actions;
        for (int i = 0; node->_ndInsertdeleteupdate && i < node->_ndInsertdeleteupdate->Count(); ++i) {
            // The actions are bare tokens, so the separator is asked of the token itself. Where
            // none is recorded a plain comma is written.
            TSourceToken* a = node->_ndInsertdeleteupdate->TokenAt(i);
            if (i > 0)
                actions += a->TokenBefore() ? a->TokenBefore()->AsText() : std::u16string(u",");
            actions += a->AsText();
        }
        t += u" " + actions;
        if (node->_ndWithAppend)
            t = EnsureTrailingLineBreak(t) + words(node->_ndWithAppend);
        if (node->_ndNotForReplication)
            t = EnsureTrailingLineBreak(t) + words(node->_ndNotForReplication);
    } else {
        t += u" " + MssqlText(node->_stDatabase);
        if (TLz_DummyNode* with = node->_ndwith_ddl_trigger_option_list) {
            t += u"\r\n" + MssqlText(with->token1);
            // The cast is unchecked and relies on the option list holding TLz_DummyNode entries.
            for (int i = 0; with->list1 && i < with->list1->Count(); ++i)
                t += u" " + MssqlText(static_cast<TLz_DummyNode*>(with->list1->NodeAt(i))->token1);
        }
        if (node->_ndForafterinstead)
            t += u" " + MssqlText(node->_ndForafterinstead->token1);
        for (int i = 0; node->_lstevent_type_group_list && i < node->_lstevent_type_group_list->Count(); ++i)
            t += u" " + MssqlText(static_cast<TLz_DummyNode*>(node->_lstevent_type_group_list->NodeAt(i))->token1);
    }
    t = EnsureTrailingLineBreak(t) + MssqlText(node->_stAs);
    // WithBodyText ends the AS line itself, so no break is added before the call.
    FSqlDesc = WithBodyText(t);
}

// Visits both kinds of trigger in one pass with no test of the trigger type: lists and clauses
// that are not set are skipped by their own checks.
void TMssqlCreateTrigger::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlCreatetrigger*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        // Passes a clause's raw tokens to the visitor one by one in place of the clause node. A
        // null node or one without raw tokens visits nothing.
        auto raw = [pVisitor](TLz_Node* n) {
            if (n && n->HasRawTokens())
                for (TSourceToken* t : *n->RawTokens())
                    LzVisit(t, pVisitor);
        };
        for (TSourceToken* t : {node->_stCreate, node->_stOr, node->_stAlter, node->_stTrigger})
            LzVisit(t, pVisitor);
        LzVisit(TriggerName, pVisitor);
        LzVisit(node->_stOn, pVisitor);
        LzVisit(OnTableName, pVisitor);
        LzVisit(node->_stDatabase, pVisitor);
        raw(node->_ndOptWithencryption);
        // The first token is visited before the options, and a separator just before the option
        // that follows it.
        if (TLz_DummyNode* with = node->_ndwith_ddl_trigger_option_list) {
            LzVisit(with->token1, pVisitor);
            for (int i = 0; with->list1 && i < with->list1->Count(); ++i) {
                if (i > 0)
                    LzVisit(with->list1->NodeAt(i)->TokenBefore, pVisitor);
                raw(with->list1->NodeAt(i));
            }
        }
        raw(node->_ndForafterinstead);
        for (int i = 0; node->_ndInsertdeleteupdate && i < node->_ndInsertdeleteupdate->Count(); ++i) {
            TSourceToken* a = node->_ndInsertdeleteupdate->TokenAt(i);
            if (i > 0)
                LzVisit(a->TokenBefore(), pVisitor);
            LzVisit(a, pVisitor);
        }
        for (int i = 0; node->_lstevent_type_group_list && i < node->_lstevent_type_group_list->Count(); ++i) {
            if (i > 0)
                LzVisit(node->_lstevent_type_group_list->NodeAt(i)->TokenBefore, pVisitor);
            raw(node->_lstevent_type_group_list->NodeAt(i));
        }
        raw(node->_ndWithAppend);
        raw(node->_ndNotForReplication);
        LzVisit(node->_stAs, pVisitor);
        IterateBody(pVisitor);
    });
}

// Starts a new line at ON, at the clauses below it and at AS, then sets the breaks between the
// body's statements.
void TMssqlCreateTrigger::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlCreatetrigger*>(OwnRoot());
    if (!node)
        return;
    BreakBefore(node->_stOn);
    if (node->_ndwith_ddl_trigger_option_list)
        BreakBefore(node->_ndwith_ddl_trigger_option_list->token1);
    // The clauses are optional, hence the null test before token1 is read.
    for (TLz_DummyNode* d : {node->_ndOptWithencryption, node->_ndForafterinstead, node->_ndWithAppend, node->_ndNotForReplication})
        if (d)
            BreakBefore(d->token1);
    BreakBefore(node->_stAs);
    MssqlBodyLineBreaks(FSqlStatements);
}

// Only the name and the body get a layout of their own here. For the clauses between them
// ppv3_linebreak sets the line breaks.
void TMssqlCreateTrigger::ppv3_subnodes()
{
    if (!OwnRoot())
        return;
    if (TriggerName)
        TriggerName->ppv3(this, false, 0, 0, nullptr, elUnknown);
    LayOutBody();
}
