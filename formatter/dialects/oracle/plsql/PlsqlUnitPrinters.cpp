// The unit printers: blocks, subprograms and their headings, packages, triggers, statement lists,
// exception handlers and the unit statement. The declaration printers are in
// PlsqlDeclPrinters.cpp, the SQL*Plus command printer in SqlplusCmdPrinter.cpp.
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

#include <algorithm>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

int IndentLenOption() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }
std::u16string Margin() { return std::u16string(static_cast<std::size_t>(std::max(0, IndentLenOption())), u' '); }

// The handlers of an EXCEPTION part after a body: a line break, EXCEPTION, a line break and the
// handlers, one after the other, indented.
void AppendHandlers(std::u16string& s, TSourceToken* exception, TLz_List* handlers)
{
    if (!handlers)
        return;
    std::u16string h;
    for (int i = 0; i < handlers->Count(); ++i) {
        if (i > 0)
            h += u"\r\n";
        h += PlsqlPretty(handlers->NodeAt(i));
    }
    s += u"\r\n" + PlsqlTok(exception) + u"\r\n" + PlsqlIndentedBody(h);
}

// OVERRIDING, FINAL, INSTANTIABLE (each maybe after NOT) in front of a type body's method, MAP or
// ORDER, MEMBER or STATIC, each followed by a blank.
std::u16string HeadingPrefix(const TLzPlsql_SubprogramHeading& h)
{
    std::u16string s;
    if (h._inheritance)
        for (int i = 0; i < h._inheritance->Count(); ++i)
            if (auto* d = dynamic_cast<TLz_DummyNode*>(h._inheritance->NodeAt(i))) {
                s += PlsqlTok(d->token1);
                PlsqlAppendWord(s, d->token2);
                s += u" ";
            }
    if (h._stMap_or_order)
        s += PlsqlTok(h._stMap_or_order) + u" ";
    if (h._stMember_or_static)
        s += PlsqlTok(h._stMember_or_static) + u" ";
    return s;
}

// RETURN, the type and, for a constructor, SELF AS RESULT's last two words.
std::u16string ReturnPart(const TLzPlsql_SubprogramHeading& h)
{
    std::u16string s = PlsqlTok(h._tokenreturn) + u" " + PlsqlPretty(h._plsql_datatype);
    PlsqlAppendWord(s, h._stSelfAs);
    PlsqlAppendWord(s, h._stSelfResult);
    return s;
}

// The heading words (DETERMINISTIC, PIPELINED, RESULT_CACHE, AUTHID ..., AGGREGATE) in the order
// they were written, each after a blank; AUTHID starts a line of its own when breakAuthid.
void AppendHeadingWords(std::u16string& s, TLz_DummyNode* words, TLz_Node* authid, bool breakAuthid)
{
    if (!words)
        return;
    auto* a = dynamic_cast<TLz_DummyNode*>(authid);
    for (int i = 0; i < words->RawTokenCount(); ++i) {
        TSourceToken* t = words->RawToken(i);
        if (breakAuthid && a && t == a->token1)
            s = PlsqlFreshLine(s) + PlsqlTok(t);
        else
            PlsqlAppendWord(s, t);
    }
}

// The declarations of a subprogram's or a package's declaration part, one a line.
std::u16string DeclarationLines(TLz_List* decls)
{
    std::u16string d;
    for (int i = 0; i < decls->Count(); ++i) {
        if (i > 0)
            d = PlsqlFreshLine(d);
        d += PlsqlPretty(decls->NodeAt(i));
    }
    return d;
}

bool IsParameter(TLz_Node* n) { return n && n->Nodetype() == T_Plsql_ParameterDecl; }

// Hands the parameters their name-column width (0 each in the wrapped style).
void HandParameterWidths(TLz_List* params)
{
    const bool stacked = !GlobalFmtOpt || GlobalFmtOpt->Parameters_Style() == asStacked;
    const int a = PlsqlNameOffset();
    int w = 0;
    if (stacked)
        for (int i = 0; i < params->Count(); ++i) {
            auto* p = dynamic_cast<TLzPlsql_ParameterDecl*>(params->NodeAt(i));
            if (!p || (i > 0 && !IsParameter(p)))
                continue;
            w = std::max(w, LastLineLength(PlsqlPlain(p->_parameter_name)) + (i > 0 ? a : 0));
        }
    for (int i = 0; i < params->Count(); ++i)
        PlsqlHandWidth(params->NodeAt(i), stacked ? (i == 0 ? w : std::max(0, w - a)) : 0);
}

}  // namespace

// ---------------------------------------------------------------------------------- block

std::u16string TLzPlsql_BlockPP::Print(TLzPlsql_Block& node)
{
    auto* b = &node;
    std::u16string s = PlsqlPretty(b->_declSect);
    if (!s.empty())
        s += u"\r\n";
    s = PlsqlFreshLine(s + PlsqlTok(PlsqlRaw(b, 0)));
    s += PlsqlIndentedBody(PlsqlPretty(b->procsect.get()));
    AppendHandlers(s, b->_tokenexception, b->_exception_handler);
    s += u"\r\n" + PlsqlTok(PlsqlRaw(b, 1));
    PlsqlAppendWord(s, b->_labelname);
    return s + PlsqlSemicolon(b);
}

// ------------------------------------------------------------------------------ subprogram

std::u16string TLzPlsql_SubProgramPP::Print(TLzPlsql_SubProgram& node)
{
    auto* p = &node;
    std::u16string s = PlsqlLead(p->_CreateNode) + HeadingPrefix(*p) + PlsqlTok(PlsqlRaw(p, 0)) + u" " +
                       PlsqlPretty(p->_procedure_name());
    if (p->_parameters && p->_parameters->Count() > 0) {
        HandParameterWidths(p->_parameters);
        // The opening parenthesis starts its own line at column 5, the first parameter follows
        // it directly and the later ones start at column 6.
        s = PlsqlFreshLine(s) + u"     " + PlsqlTok(PlsqlRaw(p->_parametersnode, 0)) +
            PlsqlShifted(PlsqlParameterListJoin(p->_parameters), 6) + PlsqlTok(PlsqlRaw(p->_parametersnode, 1));
    }
    if (p->_isFunction)
        s = PlsqlFreshLine(s) + ReturnPart(*p);
    AppendHeadingWords(s, p->_words, p->_opt_authid, true);
    if (p->_ndImplementionType) {
        PlsqlAppendWord(s, p->_stUsing);
        return s + u" " + PlsqlPretty(p->_ndImplementionType) + PlsqlSemicolon(p);
    }
    s = PlsqlFreshLine(s) + PlsqlTok(p->_isas);
    if (p->_decl_stmts && p->_decl_stmts->Count() > 0) {
        // Every declaration, not only the variables, takes the width of the longest variable name.
        int w = 0;
        for (int i = 0; i < p->_decl_stmts->Count(); ++i)
            if (auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(p->_decl_stmts->NodeAt(i));
                v && v->Nodetype() == T_Plsql_VarDecl)
                w = std::max(w, LastLineLength(v->VarNameAsPrettyText()));
        for (int i = 0; i < p->_decl_stmts->Count(); ++i)
            PlsqlHandWidth(p->_decl_stmts->NodeAt(i), w);
        s = PlsqlFreshLine(s) + PlsqlIndentedBody(DeclarationLines(p->_decl_stmts));
    }
    s += u"\r\n" + PlsqlTok(PlsqlRaw(p, 1));
    if (p->_proc_sect)
        s += u"\r\n" + PlsqlIndentedBody(PlsqlPretty(p->procsect.get()));
    AppendHandlers(s, p->_tokenexception, p->_opt_exception_clause);
    s += u"\r\n" + PlsqlTok(PlsqlRaw(p, 2));
    PlsqlAppendWord(s, p->_opt_labelname);
    return s + PlsqlSemicolon(p);
}

std::u16string TLzPlsql_ProcedureSpecStmtPP::Print(TLzPlsql_ProcedureSpecStmt& node)
{
    auto* p = &node;
    std::u16string s = HeadingPrefix(*p) + PlsqlTok(PlsqlRaw(p, 0)) + u" " + PlsqlPretty(p->_procedure_name());
    if (p->_parameters) {
        // A heading's parameters stay on its line, joined by their commas; a parameter that runs
        // over lines continues under the first one.
        std::u16string list;
        for (int i = 0; i < p->_parameters->Count(); ++i) {
            PlsqlHandWidth(p->_parameters->NodeAt(i), 0);
            list += PlsqlPretty(p->_parameters->NodeAt(i));
            if (i + 1 < p->_parameters->Count())
                list += PlsqlTok(p->_parameters->Items(i + 1).tokenBefore());
        }
        PlsqlAppendHanging(s, PlsqlTok(PlsqlRaw(p->_parametersnode, 0)), list, 1);
        s += PlsqlTok(PlsqlRaw(p->_parametersnode, 1));
    }
    if (p->_isFunction)
        s += u" " + ReturnPart(*p);
    AppendHeadingWords(s, p->_words, p->_opt_authid, false);
    return s + PlsqlSemicolon(p);
}

// --------------------------------------------------------------------------------- package

std::u16string TLzPlsql_PackagePP::Print(TLzPlsql_Package& node)
{
    auto* p = &node;
    std::u16string s = PlsqlPretty(p->_CreateNode) + u" " + PlsqlTok(PlsqlRaw(p, 0));
    if (p->_isBody)
        PlsqlAppendWord(s, PlsqlRaw(p, 2));
    s += u" " + PlsqlPretty(p->_package_name());
    AppendHeadingWords(s, p->_words, p->_opt_authid, true);
    s = PlsqlFreshLine(s) + PlsqlTok(p->_isas);
    std::u16string d;
    if (p->_definitions)
        for (int i = 0; i < p->_definitions->Count(); ++i) {
            if (i > 0)
                d = PlsqlFreshLine(d) + u"\r\n";
            d += PlsqlPretty(p->_definitions->NodeAt(i));
        }
    if (!d.empty())
        s += u"\r\n" + PlsqlIndentedBody(d);
    if (p->_proc_sect)
        s += u"\r\n" + PlsqlTok(p->_stBegin ? p->_stBegin : PlsqlRaw(p, 3)) + u"\r\n" +
             PlsqlIndentedBody(PlsqlPretty(p->procsect.get()));
    AppendHandlers(s, p->_tokenexception, p->_opt_exception_clause);
    s = PlsqlFreshLine(s) + PlsqlTok(p->_stEnd ? p->_stEnd : PlsqlRaw(p, 1));
    PlsqlAppendWord(s, p->_tailer_label_name);
    return s + PlsqlSemicolon(p);
}

// --------------------------------------------------------------------------------- trigger

TLzPlsql_TriggerPP::TLzPlsql_TriggerPP(TLzPlsql_Trigger* AOwner) : TCustomPP(AOwner) {}

std::u16string TLzPlsql_TriggerPP::GetAsPrettyText()
{
    auto* t = dynamic_cast<TLzPlsql_Trigger*>(Owner());
    SetOutcome(t ? TPrintOutcome::Printed : TPrintOutcome::WrongOwner);
    if (!t)
        return OwnerMismatch(u"TLzPlsql_trigger");
    std::u16string s = PlsqlLead(t->_CreateNode) + PlsqlTok(t->_kwTrigger) + u" " + PlsqlPretty(t->_ndTriggername);
    // Timing on a line of its own, indented.
    if (auto* timing = dynamic_cast<TLz_DummyNode*>(t->_ndBefore_after_insteadof_clause)) {
        std::u16string when = PlsqlTok(timing->token1);
        PlsqlAppendWord(when, timing->token2);
        s = PlsqlFreshLine(s) + Margin() + when;
    }
    // The event clause continues the timing line; REFERENCING and FOR EACH ROW start their own.
    if (auto* e = dynamic_cast<TLz_DummyNode*>(t->_ndDml_ddl_database_event_clause)) {
        std::u16string E;
        if (e->list1)
            for (int i = 0; i < e->list1->Count(); ++i) {
                if (auto* ev = dynamic_cast<TLz_DummyNode*>(e->list1->NodeAt(i))) {
                    PlsqlAppendWord(E, ev->token1);
                    PlsqlAppendWord(E, ev->token2);
                    if (ev->list1)
                        E += u" " + ListToPrettyText(ev->list1, false);
                }
                if (i + 1 < e->list1->Count())
                    PlsqlAppendWord(E, e->list1->Items(i + 1).tokenBefore());
            }
        PlsqlAppendWord(E, e->token1);
        if (e->int1 == 1) {
            if (e->token2)
                for (TSourceToken* w : {e->token2, e->token3, e->token4, e->token5})
                    PlsqlAppendWord(E, w);
            PlsqlAppendChild(E, e->node1);
            if (e->node2)
                E = PlsqlFreshLine(E) + Margin() + PlsqlPretty(e->node2);
            if (auto* row = dynamic_cast<TLz_DummyNode*>(e->node3)) {
                E = PlsqlFreshLine(E) + Margin() + PlsqlTok(row->token1);
                PlsqlAppendWord(E, row->token2);
                PlsqlAppendWord(E, row->token3);
            }
            if (e->node4)
                E = PlsqlFreshLine(E) + Margin() + PlsqlTriggerOrderText(e->node4, [](TSourceToken* t) { return PlsqlTok(t); });
            PlsqlAppendWord(E, e->token6);
        } else {
            PlsqlAppendWord(E, e->token2);
            if (e->token3)
                E += PlsqlTok(e->token3) + PlsqlTok(e->token4);
        }
        s += u" " + LzTrim(E);
    }
    if (auto* w = dynamic_cast<TLz_DummyNode*>(t->_ndOpt_whenCondition)) {
        std::u16string W = PlsqlTok(w->token1) + u" " + PlsqlTok(w->token2);
        PlsqlAppendHanging(W, u" ", PlsqlPretty(w->node1), 1);
        W += u" " + PlsqlTok(w->token3);
        s = PlsqlFreshLine(s) + Margin() + W;
    }
    if (t->_plsql_block)
        s = PlsqlFreshLine(s) + PlsqlPretty(t->_plsql_block);
    if (t->_ndCallStmt)
        s = PlsqlFreshLine(s) + PlsqlPretty(t->_ndCallStmt);
    // A compound trigger's body stands where a block would.
    if (t->_ndCompoundBody)
        s = PlsqlFreshLine(s) + PlsqlPretty(t->_ndCompoundBody);
    return s + PlsqlSemicolon(t);
}

// ------------------------------------------------------------------- statement list, handler

std::u16string TLzPlsql_ProcSectPP::Print(TlzPlsql_ProcSect& node)
{
    auto* ps = &node;
    // Only the statements of the section's list: a second model building appends them again.
    return ps->_stmt_list ? PlsqlStatementListText(ps->Stmts(), ps->_stmt_list->Count()) : std::u16string();
}

std::u16string TLzPlsql_ExceptionhandlerPP::Print(TLzPlsql_Exceptionhandler& node)
{
    auto* h = &node;
    std::u16string s = PlsqlTok(PlsqlRaw(h, 0));
    if (h->_exceptionnametype == 1) {
        PlsqlAppendWord(s, PlsqlRaw(h, 1));
        PlsqlAppendWord(s, PlsqlRaw(h, 2));
    } else {
        s += u" " + PlsqlPretty(h->_ndNameExpr);
        PlsqlAppendWord(s, PlsqlRaw(h, 1));
    }
    return s + u"\r\n" + PlsqlIndentedBody(PlsqlPretty(h->procsect.get()));
}

// -------------------------------------------------------------------- whole statements

std::u16string TPlsqlStatementPP::Print(TPlsqlStatement& node)
{
    auto* st = &node;
    if (!st->IsParsed)
        st->ParseStatement(nullptr, false);
    // A unit the parser read only by skipping a bad statement did not parse either: its errors
    // stay in its error list, and the text of the part it skipped is no statement to print.
    if (!st->IsParsed || st->ErrorCount() > 0) {
        SetOutcome(TPrintOutcome::NotParsed);
        return {};
    }
    if (!StatementTypeInArray(st->SqlStatementType,
                              {sstplsql_block, sstplsql_createprocedure, sstplsql_createfunction,
                               sstplsql_createpackage, sstplsql_createtrigger, sstplsql_createtype,
                               sstOracleExecuteImmediate, sstPlsql_TableTypeDef, sstPlsql_VarrayTypeDef}))
        return {};
    return PlsqlPretty(st->Root());
}
