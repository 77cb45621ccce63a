// The declaration printers: the DECLARE section and its variables, constants, subtypes,
// exceptions, cursors, collection and record types and pragmas, and the parameters and default
// clauses they hold.
#include <algorithm>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

// A name padded to its column: on the right (names left-aligned) for aloLeft, else on the left.
// Only the name's last line counts, so that a comment written above the name moves nothing.
std::u16string PaddedName(const std::u16string& name, int width, TAlignOption align)
{
    const int len = LastLineLength(name);
    if (width <= len)
        return name;
    const std::u16string pad(static_cast<std::size_t>(width - len), u' ');
    if (align == aloLeft)
        return name + pad;
    const std::size_t start = name.size() - static_cast<std::size_t>(len);
    return name.substr(0, start) + pad + name.substr(start);
}

// NOT NULL of a holder whose raw tokens are NOT and NULL, after a blank.
void AppendNotNull(std::u16string& s, bool notnull, TLz_DummyNode* holder)
{
    if (!notnull || !holder)
        return;
    PlsqlAppendWord(s, PlsqlRaw(holder, 0));
    PlsqlAppendWord(s, PlsqlRaw(holder, 1));
}

// A blank and a child as a hanging part at +1, when the child is set.
void AppendHangingChild(std::u16string& s, TLz_Node* child)
{
    if (child)
        PlsqlAppendHanging(s, u" ", PlsqlPretty(child), 1);
}

// [CREATE OR REPLACE] TYPE name [OID '...'] [AUTHID ...] IS|AS of the collection types.
std::u16string TypeHead(TLz_Node* createOrReplace, TSourceToken* type, TLz_Node* name, TSourceToken* oid,
                        TSourceToken* oidString, TLz_DummyNode* authid, TSourceToken* isas)
{
    std::u16string s = PlsqlLead(createOrReplace) + PlsqlTok(type) + u" " + PlsqlPretty(name);
    PlsqlAppendWord(s, oid);
    PlsqlAppendWord(s, oidString);
    if (authid) {
        PlsqlAppendWord(s, authid->token1);
        PlsqlAppendWord(s, authid->token2);
    }
    PlsqlAppendWord(s, isas);
    return s;
}

bool IsAlignedVariable(TLz_Node* n)
{
    auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(n);
    return v && v->Nodetype() == T_Plsql_VarDecl && v->_declType == dstVar;
}

}  // namespace

// ----------------------------------------------------------------------- DECLARE section

std::u16string TLzPlsql_DeclPP::Print(TLzPlsql_Decl& node)
{
    auto* d = &node;
    std::u16string s;
    if (d->_labelname)
        s = PlsqlTok(PlsqlRaw(d->_labelnamenode, 0)) + PlsqlTok(d->_labelname) +
            PlsqlTok(PlsqlRaw(d->_labelnamenode, 1));
    if (!s.empty())
        s = PlsqlFreshLine(s);
    s += PlsqlTok(d->_declarenode);
    // The declarations as the grammar delivered them (the statement list would hold them twice
    // after a second model building).
    TLz_List* decls = d->_stmt_list;
    if (!decls || decls->Count() == 0)
        return s;

    // Only plain variables line their types up; the others keep no width.
    const bool stacked = !GlobalFmtOpt || GlobalFmtOpt->Parameters_Style() == asStacked;
    const int a = PlsqlNameOffset();
    int w = 0;
    bool first = true;
    if (stacked)
        for (int i = 0; i < decls->Count(); ++i) {
            auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(decls->NodeAt(i));
            if (!IsAlignedVariable(v))
                continue;
            const int len = LastLineLength(PlsqlPlain(v->_varname));
            w = first ? len : std::max(w, len + a);
            first = false;
        }
    first = true;
    for (int i = 0; i < decls->Count(); ++i) {
        TLz_Node* n = decls->NodeAt(i);
        if (!IsAlignedVariable(n)) {
            PlsqlHandWidth(n, 0);
            continue;
        }
        PlsqlHandWidth(n, stacked ? (first ? w : std::max(0, w - a)) : 0);
        first = false;
    }

    std::u16string body;
    for (int i = 0; i < decls->Count(); ++i) {
        PlsqlAppendHanging(body, {}, PlsqlPretty(decls->NodeAt(i)), 0);
        if (i + 1 < decls->Count())
            body = PlsqlFreshLine(body + PlsqlTok(decls->Items(i + 1).tokenBefore()));
    }
    if (!body.empty())
        s = PlsqlFreshLine(s) + PlsqlIndentedBody(body);
    return s;
}

// ------------------------------------------------------------------ variables and the like

std::u16string TLzPlsql_VarDeclStmtPP::Print(TLzPlsql_VarDeclStmt& node)
{
    auto* v = &node;
    std::u16string s;
    if (v->_declType == dstExcepInit) {
        s = PlsqlTok(PlsqlRaw(v, 0)) + u" " + PlsqlTok(PlsqlRaw(v, 1)) + PlsqlTok(PlsqlRaw(v, 2)) +
            v->VarNameAsPrettyText() + PlsqlTok(PlsqlRaw(v, 3)) + PlsqlPretty(v->_declaration_expr) +
            PlsqlTok(PlsqlRaw(v, 4));
        return s + PlsqlSemicolon(v);
    }
    if (v->_declType == dstSubtype) {
        s = PlsqlTok(PlsqlRaw(v, 0)) + u" " + v->VarNameAsPrettyText() + u" " + PlsqlTok(PlsqlRaw(v, 1));
    } else {
        const TAlignOption align = GlobalFmtOpt ? GlobalFmtOpt->VarAlign_option() : aloLeft;
        s = PaddedName(v->VarNameAsPrettyText(), dummyint1, align) + u" ";
    }
    if (v->_declType == dstException || v->_declType == dstConst)
        PlsqlAppendWord(s, PlsqlRaw(v, 0));
    PlsqlAppendChild(s, v->VarDataType());
    if (v->IsNotNull() && v->_notnullnode)
        AppendNotNull(s, true, v->_notnullnode);
    if (v->_ndBoundClause) {
        PlsqlAppendWord(s, v->_stRange);
        s += u" " + PlsqlPretty(v->_ndBoundClause);
    }
    AppendHangingChild(s, v->_declaration_expr);
    return s + PlsqlSemicolon(v);
}

std::u16string TLzPlsql_opt_declaration_exprPP::Print(TLzPlsql_opt_declaration_expr& node)
{
    auto* d = &node;
    std::u16string s = PlsqlTok(PlsqlRaw(d, 0));
    AppendHangingChild(s, d->_expr);
    return s;
}

// ------------------------------------------------------------------------------- cursors

std::u16string TLzPlsql_CursorDeclStmtPP::Print(TLzPlsql_CursorDeclStmt& node)
{
    auto* c = &node;
    std::u16string s = PlsqlTok(PlsqlRaw(c, 0));
    auto appendReturn = [&] {
        if (c->_returntype) {
            PlsqlAppendWord(s, c->_returntoken);
            s += u" " + PlsqlPretty(c->_returntype);
        }
    };
    if (c->_isref) {
        s += u" " + PlsqlPretty(c->_refqname);
        PlsqlAppendWord(s, c->_istoken);
        PlsqlAppendWord(s, c->_reftoken);
        PlsqlAppendWord(s, c->_cursortoken);
        appendReturn();
        return s + PlsqlSemicolon(c);
    }
    PlsqlAppendWord(s, c->_cursorname);
    if (TLz_DummyNode* params = c->_cursor_parameters_declaration; params && params->list1) {
        for (int i = 0; i < params->list1->Count(); ++i)
            PlsqlHandWidth(params->list1->NodeAt(i), 0);
        PlsqlAppendHanging(s, PlsqlTok(PlsqlRaw(params, 0)), PlsqlParameterListJoin(params->list1), 1);
        s += PlsqlTok(PlsqlRaw(params, 1));
    }
    appendReturn();
    if (c->_selectstmt) {
        // The query starts a new line, indented by 2.
        PlsqlAppendWord(s, c->_istoken);
        s += u" \r\n  " + PlsqlShifted(PlsqlPretty(c->_selectstmt), 2);
    }
    return s + PlsqlSemicolon(c);
}

std::u16string TLzPlsql_CursorParamDeclPP::Print(TLzPlsql_CursorParamDecl& node)
{
    auto* p = &node;
    std::u16string s = PlsqlTok(p->_parametername);
    PlsqlAppendWord(s, p->_isin);
    PlsqlAppendChild(s, p->_datatype);
    AppendHangingChild(s, p->_declaration_expr);
    return s;
}

// ---------------------------------------------------------------------------- parameters

std::u16string TLzPlsql_ParameterDeclPP::Print(TLzPlsql_ParameterDecl& node)
{
    auto* p = &node;
    // The empty parameter of "( )" writes nothing, as it visits nothing.
    if (!p->HasName())
        return {};
    const TAlignOption align = GlobalFmtOpt ? GlobalFmtOpt->Parameters_align_option() : aloLeft;
    std::u16string s = PaddedName(PlsqlTok(p->_parameter_name), dummyint1, align) + u" ";
    if (p->_inouttype > 1)
        PlsqlAppendWord(s, PlsqlRaw(p, 0));
    if (p->_inouttype == 4)
        PlsqlAppendWord(s, PlsqlRaw(p, 1));
    PlsqlAppendWord(s, p->_stNoCopy);
    PlsqlAppendChild(s, p->_plsql_datatype);
    AppendHangingChild(s, p->_opt_declaration_expr);
    return s;
}

// --------------------------------------------------------------- collection and record types

std::u16string TLzPlsql_TableTypeDefStmtPP::Print(TLzPlsql_TableTypeDefStmt& node)
{
    auto* t = &node;
    std::u16string s = TypeHead(t->_ndCreateOrReplace, PlsqlRaw(t, 0), t->_qualified_name, t->_stOid,
                                t->_stObjectIdentifier, t->_authid, t->_isas);
    PlsqlAppendWord(s, PlsqlRaw(t, 1));
    PlsqlAppendWord(s, PlsqlRaw(t, 2));
    PlsqlAppendChild(s, t->_element_type);
    AppendNotNull(s, t->_notnull, t->_notnullnode);
    PlsqlAppendChild(s, t->_indexbybinaryinteger);
    return s + PlsqlSemicolon(t);
}

std::u16string TLzPlsql_VarrayTypeDefStmtPP::Print(TLzPlsql_VarrayTypeDefStmt& node)
{
    auto* t = &node;
    std::u16string s = TypeHead(t->_ndCreateOrReplace, PlsqlRaw(t, 0), t->_qualified_name, t->_stOid,
                                t->_stObjectIdentifier, t->_authid, t->_isas);
    // VARRAY(n) OF, or VARYING ARRAY(n) OF.
    const int words = t->_subtype == 2 ? 2 : 1;
    for (int i = 1; i <= words; ++i)
        PlsqlAppendWord(s, PlsqlRaw(t, i));
    s += PlsqlTok(PlsqlRaw(t, words + 1)) + PlsqlTok(t->_arraylength) + PlsqlTok(PlsqlRaw(t, words + 2));
    PlsqlAppendWord(s, PlsqlRaw(t, words + 3));
    PlsqlAppendChild(s, t->_element_type);
    AppendNotNull(s, t->_notnull, t->_notnullnode);
    return s + PlsqlSemicolon(t);
}

std::u16string TLzPlsql_RecordTypeDefStmtPP::Print(TLzPlsql_RecordTypeDefStmt& node)
{
    auto* r = &node;
    std::u16string s = PlsqlTok(PlsqlRaw(r, 0)) + u" " + PlsqlPretty(r->_qualified_name);
    PlsqlAppendWord(s, PlsqlRaw(r, 1));
    PlsqlAppendWord(s, PlsqlRaw(r, 2));
    // One field a line, under the first one.
    std::u16string fields;
    if (TLz_List* list = r->_field_declartions)
        for (int i = 0; i < list->Count(); ++i) {
            fields += PlsqlPretty(list->NodeAt(i));
            if (i + 1 < list->Count())
                fields = PlsqlFreshLine(fields + PlsqlTok(list->Items(i + 1).tokenBefore()));
        }
    PlsqlAppendHanging(s, PlsqlTok(PlsqlRaw(r, 3)), fields, 1);
    s += PlsqlTok(PlsqlRaw(r, 4));
    return s + PlsqlSemicolon(r);
}

std::u16string TLzPlsql_FieldDeclPP::Print(TLzPlsql_FieldDecl& node)
{
    auto* f = &node;
    std::u16string s = PlsqlTok(f->_field_name) + u" " + PlsqlPretty(f->_plsql_datatype);
    AppendNotNull(s, f->_isnotnull, f->_isnotnullnode);
    AppendHangingChild(s, f->_opt_declaration_expr);
    return s;
}

// -------------------------------------------------------------------------------- pragmas

TLzPlsql_PragmaDeclStmtPP::TLzPlsql_PragmaDeclStmtPP(TLzPlsql_PragmaDeclStmt* AOwner) : TCustomPP(AOwner) {}

std::u16string TLzPlsql_PragmaDeclStmtPP::GetAsPrettyText()
{
    auto* p = dynamic_cast<TLzPlsql_PragmaDeclStmt*>(Owner());
    SetOutcome(p ? TPrintOutcome::Printed : TPrintOutcome::WrongOwner);
    if (!p)
        return OwnerMismatch(u"TLzPlsql_PragmaDeclstmt");
    const int n = p->RawTokenCount();
    std::u16string s = PlsqlTok(PlsqlRaw(p, 0));
    PlsqlAppendWord(s, PlsqlRaw(p, 1));
    if (p->_istimestamp) {
        for (int i = 2; i < n; ++i)
            s += PlsqlTok(PlsqlRaw(p, i));
    } else if (n >= 4) {
        // "(" (and DEFAULT with its comma), the names or arguments, ")".
        for (int i = 2; i < n - 1; ++i)
            s += PlsqlTok(PlsqlRaw(p, i));
        if (p->_name_list)
            PlsqlAppendHanging(s, {}, ListToPrettyText(p->_name_list, false), 0);
        if (TLz_List* args = p->_arg_list)
            for (int i = 0; i < args->Count(); ++i) {
                if (i > 0)
                    s += PlsqlTok(args->Items(i).tokenBefore()) + u" ";
                PlsqlAppendHanging(s, {}, PlsqlPretty(args->NodeAt(i)), 0);
            }
        s += PlsqlTok(PlsqlRaw(p, n - 1));
    }
    return s + PlsqlSemicolon(p);
}
