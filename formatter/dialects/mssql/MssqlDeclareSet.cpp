/*
 * Parses, describes, visits and lays out the T-SQL DECLARE and SET statements. DoParseStatement
 * must succeed first: it copies the grammar's root node into the statement's fields, and the
 * description, visiting and layout steps read those fields along with the same node. A cursor's
 * query is turned into a nested select statement which the DECLARE or SET owns and which describes
 * and lays out itself. Layout works on spacing kept in the tokens themselves, so steps that shift
 * text must run after the steps that first placed it.
 */
#include "dialects/mssql/MssqlDeclareSet.h"

#include <exception>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "tree/FuncCall.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"

namespace {

// The query of a cursor as a statement of its own, reporting to the owner's handlers.
std::unique_ptr<TCustomSqlStatement> CursorQuery(TCustomSqlStatement* owner, TLz_Node* query)
{
    std::unique_ptr<TCustomSqlStatement> s(NewStatement(TLzStmtClass::Select, owner->DBVendor(), sstSelect));
    // Without a query the new statement goes back with no root and unparsed, so a caller can hold
    // a non-null statement that has nothing in it.
    if (!s || !query)
        return s;
    s->SetRoot(query);
    // The handlers have to be in place before DoParseStatement below, as it is the parse that
    // reports the tables and fields. EventsIfAny() may be null, and then the nested statement gets
    // no handlers.
    if (const TLzStatementEvents* events = owner->EventsIfAny()) {
        s->Events().OnTableToken = events->OnTableToken;
        s->Events().OnFieldToken = events->OnFieldToken;
    }
    // A failed parse still returns the statement; the missing IsParsed is the only sign, and
    // neither DECLARE nor SET turns it into an error of its own.
    if (s->DoParseStatement(owner) == 0)
        s->IsParsed = true;
    return s;
}

// An absent token gives an empty string, so optional parts can be concatenated without a test at
// each use.
std::u16string Text(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

bool IsWordToken(const TSourceToken* t)
{
    return t && (t->TokenType == ttIdentifier || t->TokenType == ttKeyWord || t->TokenType == ttKeyWord_NotUsed);
}

// The words of an option setting are its keywords (SET TRANSACTION ISOLATION LEVEL READ
// COMMITTED, SET ANSI_WARNINGS, ARITHABORT ON), except the names in it: a dotted name, the table
// of IDENTITY_INSERT and the language of LANGUAGE.
void MarkSettingWords(TLz_Node* node)
{
    // With non-solid tokens and semicolons left out, w[i - 1] and w[i + 1] are the real neighbours
    // of a word, whatever blanks stand between them in the text.
    std::vector<TSourceToken*> w;
    for (TSourceToken* t : *node->RawTokens())
        if (t->IsSolidToken() && t->TokenType != ttSemicolon)
            w.push_back(t);
    // Starting at 1 leaves the first word's type alone and guarantees a predecessor. For SET
    // IDENTITY_INSERT dbo.t ON, the words IDENTITY_INSERT and ON become keywords; dbo is kept
    // because it follows identity_insert and precedes a dot, t because it follows a dot.
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!IsWordToken(w[i]))
            continue;
        const bool dotted = w[i - 1]->TokenType == ttDot || (i + 1 < w.size() && w[i + 1]->TokenType == ttDot);
        const bool named = LzCompareTextInvariant(w[i - 1]->SourceCode, u"identity_insert") == 0 ||
                           LzCompareTextInvariant(w[i - 1]->SourceCode, u"language") == 0;
        if (!dotted && !named)
            w[i]->TokenType = ttKeyWord;
    }
}

}  // namespace

// ---- TMssqlDeclare

TMssqlDeclare::TMssqlDeclare(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlDeclare, T_MssqlDeclare) {}

TMssqlDeclare::~TMssqlDeclare() = default;

int TMssqlDeclare::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base parse runs first. A root of another type, or an exception from the parts below,
    // gives -1; otherwise the result is 0.
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlDeclare*>(OwnRoot());
    if (!node)
        return -1;
    try {
        declaretype = node->_declaretype;
        cursoroption = node->_cursoroption;
        ansicursoroption = node->_ansicursoroption;
        // Type 1 is a list of variables and fills vars; type 2 is a cursor and fills cursorname
        // and selectstmt. The later methods branch on the same numbers.
        if (declaretype == 1) {
            for (int i = 0; node->_vars && i < node->_vars->Count(); ++i)
                if (auto* v = dynamic_cast<_TMssqlElement*>(node->_vars->NodeAt(i)))
                    v->DoParse(this);
            // Set only after the loop, so an element that throws leaves vars as it was.
            vars = node->_vars;
        } else if (declaretype == 2) {
            cursorname = node->_cursorname;
            selectstmt = CursorQuery(this, node->_selectstmt);
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TMssqlDeclare::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlDeclare*>(OwnRoot());
    if (!node)
        return;
    const std::u16string declare = Text(node->RawToken(0));
    if (declaretype == 2) {
        std::u16string s = declare + u" " + Text(cursorname) + u" ";
        // The ANSI options stand before the word CURSOR, as in DECLARE c SCROLL CURSOR FOR, while
        // the T-SQL options follow it, as in DECLARE c CURSOR LOCAL FOR. Iterate keeps the same
        // order.
        if (node->_ansicursoroption)
            s += MssqlWords(node->_ansicursoroption) + u" ";
        s += Text(node->RawToken(1)) + u" ";
        for (int i = 0; node->_cursoroption && i < node->_cursoroption->Count(); ++i)
            s += (i > 0 ? u" " : u"") + Text(node->_cursoroption->Items(i).token);
        s += u" " + Text(node->RawToken(2)) + u"\r\n" + (selectstmt ? selectstmt->AsText() : std::u16string());
        FSqlDesc = s;
        return;
    }
    if (!vars || vars->Count() == 0) {
        FSqlDesc = declare;
        return;
    }
    std::u16string list;
    for (int i = 0; i < vars->Count(); ++i) {
        // The separator is stored with the item after it: tokenBefore() of item 1 is the comma
        // between items 0 and 1, so item 0 has none to print.
        if (i > 0)
            list += Text(vars->Items(i).tokenBefore()) + u"\r\n";
        list += IndentLines(vars->NodeAt(i)->AsText(), LastLineLength(list));
    }
    // The literal two blanks indent the first variable and IndentLines the lines after it, so both
    // amounts must stay equal. Two variables read as DECLARE, then "  @a int," and "  @b int" on
    // lines of their own.
    FSqlDesc = EnsureTrailingLineBreak(declare) + u"  " + IndentLines(list, 2);
}

void TMssqlDeclare::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlDeclare*>(OwnRoot());
    // The returns inside the lambda leave only the lambda; control still goes back to
    // LzIterateFrame, which wraps the visit.
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->RawToken(0), pVisitor);
        if (declaretype == 2) {
            LzVisit(cursorname, pVisitor);
            MssqlVisitWords(node->_ansicursoroption, pVisitor);
            LzVisit(node->RawToken(1), pVisitor);
            for (int i = 0; node->_cursoroption && i < node->_cursoroption->Count(); ++i)
                LzVisit(node->_cursoroption->Items(i).token, pVisitor);
            LzVisit(node->RawToken(2), pVisitor);
            LzVisit(selectstmt.get(), pVisitor);
            return;
        }
        for (int i = 0; vars && i < vars->Count(); ++i) {
            if (i > 0)
                LzVisit(vars->Items(i).tokenBefore(), pVisitor);
            LzVisit(vars->NodeAt(i), pVisitor);
        }
    });
}

void TMssqlDeclare::ppv3_linebreak()
{
    if (!OwnRoot() || declaretype != 1 || !vars)
        return;
    // Cursor declarations have left by now; only the commas of a variable list are placed here.
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Where the list stays on its line, a comma joins two variables as it joins the arguments
    // of RAISERROR: no blank after it.
    for (int i = 1; i < vars->Count(); ++i)
        LzFormatLfComma(Locations(), vars->Items(i).tokenBefore(), o.declare_list_style(), o.declare_comma_option(), 0, i - 1);
}

void TMssqlDeclare::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlDeclare*>(OwnRoot());
    if (!node)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (declaretype == 2) {
        if (selectstmt)
            selectstmt->ppv3(this, true, o.IndentLen(), 0, nullptr, elUnknown);
        return;
    }
    if (!vars || vars->Count() == 0)
        return;
    // The variables are laid out one by one first; the shifts below move text that already has its
    // place.
    for (int i = 0; i < vars->Count(); ++i)
        vars->NodeAt(i)->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Several variables move as one block, from the first token of the first to the last token of
    // the last, measured by the first variable's distance from DECLARE.
    if (vars->Count() > 1) {
        TSourceToken* first = vars->NodeAt(0)->StartToken();
        TSourceToken* last = vars->NodeAt(vars->Count() - 1)->EndToken();
        LzAdjustOffset(first, last, this, nullptr, true, LzOffsetFromToken(first, node->RawToken(0)), o.IndentLen(),
                       o.LinebreakAfterDeclare());
        return;
    }
    // A single variable stays on the DECLARE line. Its value was laid out from the variable's
    // name, so the value's further lines move by the name's distance from DECLARE to stand
    // under the value's first token.
    auto* single = dynamic_cast<_TMssql_declare_var*>(vars->NodeAt(0));
    if (single && single->_vartype != dvtTable && single->_ndValue && single->_ndValue->StartToken() &&
        single->_ndValue->EndToken()) {
        // In DECLARE @x with one blank, the name stands 8 columns after the D of DECLARE, so the
        // value's further lines move right by 8.
        const int shift = LzOffsetFromToken(single->StartToken(), node->RawToken(0));
        if (shift > 0)
            LzAdjustOffset(single->_ndValue->StartToken(), single->_ndValue->EndToken(), nullptr, nullptr, true, shift, 0, false);
    }
}

void TMssqlDeclare::ppv3_align()
{
    TLz_Node* node = OwnRoot();
    if (!node || declaretype != 1 || !vars || vars->Count() == 0) {
        TMssqlStatement::ppv3_align();
        return;
    }
    // The values were laid out before the alignment moved them: where a value's first token
    // moves, its further lines follow.
    struct TValue {
        TLz_Node* value;
        int column;
    };
    std::vector<TValue> values;
    // This must come before the base alignment, or the old columns are lost. They are measured
    // from DECLARE, as are the new ones below, so the position of the statement itself cancels
    // out.
    for (int i = 0; i < vars->Count(); ++i)
        if (auto* v = dynamic_cast<_TMssql_declare_var*>(vars->NodeAt(i)); v && v->_ndValue && v->_ndValue->StartToken())
            values.push_back({v->_ndValue, LzTokenColumn(v->_ndValue->StartToken(), node->RawToken(0))});
    TMssqlStatement::ppv3_align();
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Right alignment redistributes the blanks that the base alignment has just set, so it runs
    // after it, and before the loop that measures how far the values moved.
    if (o.declare_list_style() == asStacked && o.Createtable_Fieldlist_Align_option() == aloRight)
        AlignNamesRight();
    for (const TValue& v : values) {
        // A value going from column 20 to 24 gives 4, a shift to the right by 4; from 20 to 17
        // gives -3, passed on as direction false with the amount 3.
        const int moved = LzTokenColumn(v.value->StartToken(), node->RawToken(0)) - v.column;
        if (moved != 0 && v.value->EndToken())
            LzAdjustOffset(v.value->StartToken(), v.value->EndToken(), nullptr, nullptr, moved > 0, moved > 0 ? moved : -moved,
                           0, false);
    }
}

// The blanks the alignment put before each AS or type move in front of its name: the names end
// in one column and the AS or type column follows one blank later. A table variable without AS
// took no part in the alignment and keeps its place.
void TMssqlDeclare::AlignNamesRight()
{
    for (int i = 0; i < vars->Count(); ++i) {
        auto* v = dynamic_cast<_TMssql_declare_var*>(vars->NodeAt(i));
        if (!v || !v->_var_name)
            continue;
        // The token that ends the gap is AS where present, otherwise the first token of the type.
        TSourceToken* p = v->_withas;
        if (!p && v->_vartype != dvtTable && v->_datatype)
            p = v->_datatype->StartToken();
        if (!p)
            continue;
        // One blank of the gap stays before the type and the rest goes before the name, so the
        // total width, and with it the type's column, is unchanged. With gaps of 3 after @a and 1
        // after @abc, @a moves by 2 and @abc by 0, and both names end at column 4.
        const int gap = v->_var_name->pp_spaceafter() + p->pp_spacebefore();
        p->Setpp_spacebefore(1);
        v->_var_name->Setpp_spaceafter(0);
        v->_var_name->Setpp_spacebefore(v->_var_name->pp_spacebefore() + gap - 1);
    }
}

// ---- TMssqlSet

TMssqlSet::TMssqlSet(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlSet, T_MssqlSet) {}

TMssqlSet::~TMssqlSet() = default;

void TMssqlSet::ResetModel()
{
    TCustomSqlStatement::ResetModel();
    // A parse builds a subquery only when the node has one, so without this reset a query from an
    // earlier parse would remain.
    subquery.reset();
}

int TMssqlSet::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    auto* node = dynamic_cast<_TMssqlSet*>(OwnRoot());
    if (!node)
        return -1;
    try {
        setType = node->_setType;
        // VarName is null when the target is not a TLz_Attr; the text and layout steps use the
        // node's own _ndVar instead.
        VarName = dynamic_cast<TLz_Attr*>(node->_ndVar);
        if (auto* value = dynamic_cast<TLzCustomExpression*>(node->_ndExpr)) {
            value->doParse(this, elmssqlset, true, nullptr);
            VarExpr = value;
        }
        // An xml method's argument is an expression of the statement (a string).
        if (auto* method = dynamic_cast<TLz_FuncCall*>(node->_ndFunc); method && method->args)
            for (int i = 0; i < method->args->Count(); ++i)
                if (auto* arg = dynamic_cast<TLzCustomExpression*>(method->args->NodeAt(i)))
                    arg->doParse(this, elmssqlset, true, nullptr);
        if (node->_setType == mstSetCmd && node->HasRawTokens()) {
            MarkSettingWords(node);
            // An option setting's ";" is the last of its words.
            TSourceTokenList* raw = node->RawTokens();
            // The search runs backwards over non-solid tokens and stops at the first solid one. If
            // that is ";" it becomes the end of both the node and the statement; if it is a word,
            // as in SET NOCOUNT ON, nothing is set.
            for (int i = raw->Count() - 1; i >= 0; --i) {
                TSourceToken* t = raw->GetItem(i);
                if (!t->IsSolidToken())
                    continue;
                if (t->TokenType == ttSemicolon) {
                    node->SetstTA(t);
                    SemiColonEnded = t;
                }
                break;
            }
        }
        if (node->_ndSubquery)
            subquery = CursorQuery(this, node->_ndSubquery);
    } catch (const std::exception&) {
        return -1;
    }
    // Reached only when the parse did not throw, so a failed SET does not get its XmlMethod set
    // here.
    if (auto* method = dynamic_cast<TLz_FuncCall*>(node->_ndFunc))
        XmlMethod = method;
    return 0;
}

void TMssqlSet::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlSet*>(OwnRoot());
    if (!node)
        return;
    std::u16string s;
    // An option setting has its text in the raw tokens alone: the words are joined by one blank
    // each, up to the semicolon.
    if (node->_setType == mstSetCmd && node->HasRawTokens()) {
        for (TSourceToken* t : *node->RawTokens()) {
            if (t->TokenType == ttSemicolon)
                break;
            if (t->IsSolidToken())
                s += (s.empty() ? u"" : u" ") + t->AsText();
        }
    } else {
        // A method call such as SET @x.modify(...) takes the place of both the variable and the
        // equals sign.
        s = Text(node->_kwset) + u" " +
            (node->_ndFunc ? node->_ndFunc->AsText()
                           : (node->_ndVar ? node->_ndVar->AsText() : std::u16string()) + u" " + Text(node->_kwEqual));
    }
    // The added 1 is the blank before the value. After "SET @a =", which has 8 characters, further
    // lines of the value are indented by 9 to stand under its start.
    if (node->_ndExpr)
        s += u" " + IndentLines(node->_ndExpr->AsText(), LastLineLength(s) + 1);
    if (node->_ndSubquery) {
        // The list follows the text order from CURSOR to FOR, and options that were not written
        // are null and skipped. Iterate walks the same list and must be changed with it.
        for (TSourceToken* t : {node->_kwCursor, node->_stLocalGlobal, node->_ndOpt1, node->_ndOpt2, node->_ndOpt3,
                                node->_ndOpt4, node->_kwfor})
            if (t)
                s += u" " + t->AsText();
        s += u" " + IndentLines(subquery ? subquery->AsText() : std::u16string(), LastLineLength(s) + 1);
    }
    FSqlDesc = s;
}

void TMssqlSet::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlSet*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        if (node->_setType == mstSetCmd && node->HasRawTokens()) {
            for (TSourceToken* t : *node->RawTokens())
                if (t->TokenType != ttSemicolon && t->IsSolidToken())
                    LzVisit(t, pVisitor);
            return;
        }
        LzVisit(node->_kwset, pVisitor);
        LzVisit(node->_ndVar, pVisitor);
        LzVisit(node->_ndFunc, pVisitor);
        LzVisit(node->_kwEqual, pVisitor);
        LzVisit(node->_ndExpr, pVisitor);
        for (TSourceToken* t : {node->_kwCursor, node->_stLocalGlobal, node->_ndOpt1, node->_ndOpt2, node->_ndOpt3,
                                node->_ndOpt4, node->_kwfor})
            LzVisit(t, pVisitor);
        LzVisit(subquery.get(), pVisitor);
    });
}

void TMssqlSet::ppv3_linebreak()
{
    auto* node = dynamic_cast<_TMssqlSet*>(OwnRoot());
    // The cursor's FOR opens a new line; a SET without a cursor query is left untouched.
    if (node && node->_ndSubquery && node->_kwfor)
        node->_kwfor->Setpp_linebreakbefore(1);
}

void TMssqlSet::ppv3_subnodes()
{
    auto* node = dynamic_cast<_TMssqlSet*>(OwnRoot());
    if (!node)
        return;
    // The value is laid out with SET as its reference token, the cursor query below with FOR. Both
    // get a zero indent, unlike the query of DECLARE, which gets IndentLen() and no token.
    if (node->_ndExpr)
        node->_ndExpr->ppv3(this, false, 0, 0, node->_kwset, elUnknown);
    if (subquery)
        subquery->ppv3(this, false, 0, 0, node->_kwfor, elUnknown);
}
