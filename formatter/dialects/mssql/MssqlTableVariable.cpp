// The table form of a DECLARE variable, @t TABLE ( columns and table constraints ): its
// columns become fields of the table variable, and its list is laid out as a CREATE TABLE
// column list is.
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "tree/ConstraintLists.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"

// Defaulted here, where the includes give the full types of the lists the node holds, which
// deleting them needs.
_TMssql_declare_var::~_TMssql_declare_var() = default;

// Walks the elements once and sorts them by dynamic type: a TLzColumnDef becomes a new TLzField in
// Fields, a TLzConstraint goes to TableConstraints, and an element of another type is passed over.
// With no element list both lists still exist, but empty, and LayOutTableElements relies on that.
void _TMssql_declare_var::ParseTableElements(TCustomSqlStatement* psql)
{
    // A second read starts over: the fields of the first stay owned by this node.
    Fields = std::make_unique<TLzFieldList>();
    TableConstraints = std::make_unique<TLzConstraintList>(false);
    if (_var_name) {
        _var_name->DBObjType = ttobjTableVar;
        _var_name->Location = eldeclare;
        // The report files a table variable's name in the statement's table tokens, once.
        psql->DoOnTableTokenEvent(this, _var_name, false);
    }
    for (int i = 0; _lstTableElement && i < _lstTableElement->Count(); ++i) {
        TLz_Node* item = _lstTableElement->NodeAt(i);
        if (auto* column = dynamic_cast<TLzColumnDef*>(item)) {
            auto* f = new TLzField(this);
            f->FieldType = lftColumn;
            f->SetColumnName(column->ColumnName);
            f->ColumnParts().FieldDataType = column->ColumnType();
            if (TLz_List* cs = column->RawColumnConstraintList)
                for (int k = 0; k < cs->Count(); ++k) {
                    // Only a TLzConstraint is parsed, but every entry of the raw list is kept on
                    // the field, in its written order.
                    if (auto* c = dynamic_cast<TLzConstraint*>(cs->NodeAt(k)))
                        c->doParse(this, psql, elmssqlDeclareVar);
                    f->ColumnParts().ColumnConstraints.push_back(cs->NodeAt(k));
                }
            f->orignode = column;
            f->TokenBefore = column->TokenBefore;
            if (column->_ndExpr) {
                f->ColumnParts().ComputedColumnExpr = column->_ndExpr;
                f->ColumnParts().ComputedColumnAsToken = column->_stAs;
                // The expression is stored on the field as it is; this call marks and reports the
                // columns it reads, with the table variable as their table.
                MarkComputedColumnRefs(psql, column->_ndExpr);
            }
            if (TSourceToken* name = column->ColumnName) {
                // Type and location are set before the event, so that its handler sees a token
                // already classified.
                name->DBObjType = ttObjField;
                name->Location = eldeclare;
                psql->DoOnFieldTokenEvent(this, name, _var_name, true);
            }
            Fields->Add(f);
        } else if (auto* constraint = dynamic_cast<TLzConstraint*>(item)) {
            constraint->doParse(this, psql, elmssqlDeclareVar);
            TableConstraints->Add(constraint);
        }
    }
}

// The columns a computed column reads are fields of the same table variable; the functions it
// calls are marked as functions.
void _TMssql_declare_var::MarkComputedColumnRefs(TCustomSqlStatement* psql, TLz_Node* expr)
{
    auto markColumn = [&](TSourceToken* t) {
        if (!t)
            return;
        t->DBObjType = ttObjField;
        t->Location = eldeclare;
        psql->DoOnFieldTokenEvent(this, t, _var_name, true);
    };
    // The cast also turns a null expression into an early return.
    auto* e = dynamic_cast<TLzCustomExpression*>(expr);
    if (!e)
        return;
    e->PreOrderTraverse([&](TLz_Node* n, bool) {
        auto* x = dynamic_cast<TLzCustomExpression*>(n);
        if (!x)
            return true;
        if (x->oper == Expr_Attr) {
            // Only the last token of a dotted name is marked: for t.price that is price, and the
            // qualifier is left alone.
            if (auto* name = dynamic_cast<TLz_Attr*>(x->lexpr))
                markColumn(name->GetLastToken());
        } else if (x->oper == Expr_FuncCall) {
            auto* call = dynamic_cast<TLz_FuncCall*>(x->lexpr);
            if (!call)
                return true;
            if (TLz_Attr* name = call->funcname())
                name->doParse(psql, this, eldeclare);
            // An argument slot may hold a node or a bare token. A node is searched by a recursive
            // call; a slot without one is taken as a column name, and markColumn ignores a null
            // token.
            for (int i = 0; call->args && i < call->args->Count(); ++i) {
                if (TLz_Node* arg = call->args->NodeAt(i))
                    MarkComputedColumnRefs(psql, arg);
                else
                    markColumn(call->args->TokenAt(i));
            }
        }
        return true;
    });
}

// Appends the table form to the text built so far and returns the whole, putting "(" or ")" in
// where its token is not set.
std::u16string _TMssql_declare_var::TableText(std::u16string text)
{
    text += u" " + (_stTable ? _stTable->AsText() : std::u16string()) + (_stLparen ? _stLparen->AsText() : u"(");
    // Measured after "(" is appended, so the elements line up just behind it: "@t" becomes "@t
    // TABLE(", which gives a column of 9.
    const int c = LastLineLength(text);
    std::u16string list;
    for (int i = 0; _lstTableElement && i < _lstTableElement->Count(); ++i) {
        // The separator belongs to the later element, so the first one has none. Where its token
        // is missing a comma is written, and the line break puts each element on its own line.
        if (i > 0)
            list += (_lstTableElement->Items(i).tokenBefore() ? _lstTableElement->Items(i).tokenBefore()->AsText()
                                                              : std::u16string(u",")) +
                    u"\r\n";
        list += IndentLines(_lstTableElement->NodeAt(i)->AsText(), 0);
    }
    return EnsureTrailingLineBreak(text) + std::u16string(static_cast<std::size_t>(c), u' ') + IndentLines(list, c) +
           (_stRparen ? _stRparen->AsText() : u")");
}

// Visits each separator just before its element, which keeps the visitor in text order from TABLE
// to ")".
void _TMssql_declare_var::IterateTable(TLzVisitorAbs* pVisitor)
{
    // The elements in the order written: a table constraint may stand between two columns.
    LzVisit(_stTable, pVisitor);
    LzVisit(_stLparen, pVisitor);
    for (int i = 0; _lstTableElement && i < _lstTableElement->Count(); ++i) {
        if (i > 0)
            LzVisit(_lstTableElement->Items(i).tokenBefore(), pVisitor);
        LzVisit(_lstTableElement->NodeAt(i), pVisitor);
    }
    LzVisit(_stRparen, pVisitor);
}

// Variables of the other kinds get no breaks from here.
void _TMssql_declare_var::ppv3_linebreak()
{
    if (_vartype == dvtTable)
        LayOutTableBreaks();
}

// Sets the breaks and spaces around the two parentheses and in front of the constraints; the
// indents of the elements are the work of LayOutTableElements.
void _TMssql_declare_var::LayOutTableBreaks()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (_stLparen) {
        // Both outcomes are written out, so a value set earlier on the token does not survive.
        _stLparen->Setpp_linebreakafter(o.Createtable_ListitemInNewLine() ? 1 : 0);
        if (o.BEStyle_createtable_leftBEOnNewline()) {
            _stLparen->Setpp_linebreakbefore(1);
            _stLparen->Setpp_spacebefore(o.BEStyle_createtable_leftBEIndentSize());
        }
        _stLparen->Setpp_spaceafter(0);
    }
    // A table constraint begins a line of its own even when the option keeps the first column on
    // the line of "(".
    if (TableConstraints)
        for (TLzConstraint* c : *TableConstraints)
            if (TSourceToken* st = c->StartToken())
                st->Setpp_linebreakbefore(1);
    if (_stRparen) {
        if (o.BEStyle_createtable_rightBEOnNewline()) {
            _stRparen->Setpp_linebreakbefore(1);
            _stRparen->Setpp_spacebefore(o.BEStyle_createtable_rightBEIndentSize());
        } else {
            // Without its own line ")" follows the last element with no space between.
            _stRparen->Setpp_spacebefore_afterprevtoken(0);
        }
    }
}

// Needs the lists that ParseTableElements builds and does nothing before they exist. Columns are
// laid out as one range through Fields, then the constraints one by one with the same indent a.
void _TMssql_declare_var::LayOutTableElements()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (!Fields || !TableConstraints)
        return;
    const int column = LzTokenColumn(_stLparen, StartToken());
    int a = o.IndentLen();
    if (!o.Createtable_ListitemInNewLine()) {
        // The column right after "(": with "(" at column 9, a is 10.
        a = column + 1;
        if (Fields->Count() > 0)
            Fields->ppv3(this, false, 0, a, nullptr, elcreatetable);
    } else {
        // With an indent length of 2 and "(" at column 9, a is 12 when "(" stands on a new line
        // and 2 otherwise.
        a = o.BEStyle_createtable_leftBEOnNewline() ? column + o.IndentLen() + 1 : o.IndentLen();
        if (Fields->Count() > 0)
            Fields->ppv3(this, true, a, 0, nullptr, elcreatetable);
    }
    // A constraint written between two columns moves with the columns' range already.
    TSourceToken* lastField = Fields->Count() > 0 ? Fields->EndToken() : nullptr;
    for (TLzConstraint* c : *TableConstraints) {
        TSourceToken* st = c->StartToken();
        // In ( a int, PRIMARY KEY (a), b int ) the constraint starts before the last field's end
        // token, so it gets 0; adding a again would indent it twice. A constraint after b gets a.
        // A negative position is not compared.
        const bool amongFields = lastField && st && st->posinlist >= 0 && st->posinlist < lastField->posinlist;
        c->ppv3(this, false, amongFields ? 0 : a, 0, nullptr, elUnknown);
    }
}
