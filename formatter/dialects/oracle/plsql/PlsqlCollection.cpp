/*
 * Walks, prints and lays out the PL/SQL collection and record types. Table and varray types share
 * helpers for the head, from the CREATE prefix to IS or AS, and for NOT NULL; a record instead
 * parses and lays out a list of field nodes. Fixed words are read by position through PlsqlRaw,
 * and each class has its own numbering, which its Iterate and GetAsText must both follow. Fields
 * report their type tokens to the node above them, so that the types can be aligned across the
 * record.
 */
#include "dialects/oracle/plsql/PlsqlCollection.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// Brings its own leading blank and gives nothing for a null token, so an absent optional word
// leaves no double blank in the text.
std::u16string Word(TSourceToken* t) { return t ? u" " + t->SourceCode : std::u16string(); }
std::u16string Pretty(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }

// The CREATE prefix, TYPE, the name, OID and its string, AUTHID and its word, IS/AS.
void VisitTypeHead(TLz_Node* prefix, TSourceToken* type, TLz_Node* name, TSourceToken* oid, TSourceToken* oidString,
                   TLz_DummyNode* authid, TSourceToken* isas, TLzVisitorAbs* pVisitor)
{
    PlsqlVisitNode(prefix, pVisitor);
    PlsqlVisitToken(type, pVisitor);
    PlsqlVisitNode(name, pVisitor);
    PlsqlVisitToken(oid, pVisitor);
    PlsqlVisitToken(oidString, pVisitor);
    // Tested here because its two tokens are read out of the holder; the other parts are passed on
    // as they are.
    if (authid) {
        PlsqlVisitToken(authid->token1, pVisitor);
        PlsqlVisitToken(authid->token2, pVisitor);
    }
    PlsqlVisitToken(isas, pVisitor);
}

std::u16string TypeHeadText(TLz_Node* prefix, TSourceToken* type, TLz_Node* name, TSourceToken* oid, TSourceToken* oidString,
                            TLz_DummyNode* authid, TSourceToken* isas)
{
    // The prefix brings its own trailing blank, so a type declared inside a block starts directly
    // with TYPE. With a prefix, name t and no OID or AUTHID the result is "CREATE OR REPLACE TYPE
    // t AS".
    std::u16string s = prefix ? prefix->AsText() + u" " : std::u16string();
    s += PlsqlText(type) + u" " + (name ? name->AsText() : std::u16string()) + Word(oid) + Word(oidString);
    if (authid)
        s += Word(authid->token1) + Word(authid->token2);
    return s + Word(isas);
}

// The flag decides and the holder only supplies the two words. ResetNodes clears the flag but
// leaves the holder pointer, so a holder from earlier content must not be read on its own.
void VisitNotNull(bool notnull, TLz_DummyNode* holder, TLzVisitorAbs* pVisitor)
{
    if (!notnull || !holder)
        return;
    PlsqlVisitToken(PlsqlRaw(holder, 0), pVisitor);
    PlsqlVisitToken(PlsqlRaw(holder, 1), pVisitor);
}

// The result starts with a blank when there is one to print, " NOT NULL", and is empty otherwise,
// so callers append it without a separator.
std::u16string NotNullText(bool notnull, TLz_DummyNode* holder)
{
    return notnull && holder ? Word(PlsqlRaw(holder, 0)) + Word(PlsqlRaw(holder, 1)) : std::u16string();
}

}  // namespace

// ---------------------------------------------------------------- TLzPlsql_TableTypeDefStmt

TLzPlsql_TableTypeDefStmt::TLzPlsql_TableTypeDefStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_TableTypeDef);
    SqlStatementType = sstPlsql_TableTypeDef;
}

// Visits in source order. Raw token 0 is TYPE, 1 is TABLE and 2 is OF; the name and IS or AS come
// from fields of their own and are visited between 0 and 1 by the shared head.
void TLzPlsql_TableTypeDefStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTypeHead(_ndCreateOrReplace, PlsqlRaw(this, 0), _qualified_name, _stOid, _stObjectIdentifier, _authid, _isas,
                      pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
        PlsqlVisitNode(_element_type, pVisitor);
        VisitNotNull(_notnull, _notnullnode, pVisitor);
        PlsqlVisitNode(_indexbybinaryinteger, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_TableTypeDefStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_TableTypeDefStmtPP(this));
}

// Joins the parts on one line, for example "TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER;". The
// break before IS is made only by the layout.
std::u16string TLzPlsql_TableTypeDefStmt::GetAsText()
{
    std::u16string s = TypeHeadText(_ndCreateOrReplace, PlsqlRaw(this, 0), _qualified_name, _stOid, _stObjectIdentifier,
                                    _authid, _isas);
    s += Word(PlsqlRaw(this, 1)) + Word(PlsqlRaw(this, 2));
    if (_element_type)
        s += u" " + _element_type->AsText();
    s += NotNullText(_notnull, _notnullnode);
    if (_indexbybinaryinteger)
        s += u" " + _indexbybinaryinteger->AsText();
    return s + SemicolonText();
}

void TLzPlsql_TableTypeDefStmt::ppv3_linebreak()
{
    // IS or AS goes to a line of its own, one IndentLen in, and takes the rest of the definition
    // with it, as no other break is set here.
    if (!_isas)
        return;
    _isas->Setpp_linebreakbefore(1);
    _isas->Setpp_spacebefore(GlobalFmtOpt->IndentLen());
}

int TLzPlsql_TableTypeDefStmt::ResetNodes()
{
    _qualified_name = nullptr;
    _isas = nullptr;
    _element_type = nullptr;
    _indexbybinaryinteger = nullptr;
    // Clearing the flag is enough to drop NOT NULL, as the holder is read only while the flag is
    // set.
    _notnull = false;
    return TLzPlsql_Stmt::ResetNodes();
}

// --------------------------------------------------------------- TLzPlsql_VarrayTypeDefStmt

TLzPlsql_VarrayTypeDefStmt::TLzPlsql_VarrayTypeDefStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_VarrayTypeDef);
    SqlStatementType = sstPlsql_VarrayTypeDef;
}

void TLzPlsql_VarrayTypeDefStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTypeHead(_ndCreateOrReplace, PlsqlRaw(this, 0), _qualified_name, _stOid, _stObjectIdentifier, _authid, _isas,
                      pVisitor);
        // VARRAY ( or VARYING ARRAY (, the size, ) OF.
        const int words = _subtype == 2 ? 3 : 2;
        // The raw token positions depend on the spelling. VARRAY has its word at 1 and the bracket
        // at 2, so words is 2, ")" is 3 and OF is 4. VARYING ARRAY (_subtype 2) has one word more,
        // so words is 3, ")" is 4 and OF is 5. The size is not among the raw tokens read here and
        // is visited between the brackets.
        for (int i = 1; i <= words; ++i)
            PlsqlVisitToken(PlsqlRaw(this, i), pVisitor);
        PlsqlVisitToken(_arraylength, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, words + 1), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, words + 2), pVisitor);
        PlsqlVisitNode(_element_type, pVisitor);
        VisitNotNull(_notnull, _notnullnode, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_VarrayTypeDefStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_VarrayTypeDefStmtPP(this));
}

std::u16string TLzPlsql_VarrayTypeDefStmt::GetAsText()
{
    std::u16string s = TypeHeadText(_ndCreateOrReplace, PlsqlRaw(this, 0), _qualified_name, _stOid, _stObjectIdentifier,
                                    _authid, _isas);
    // The same count as in Iterate; the two must change together, or text and walk would read
    // different tokens.
    const int words = _subtype == 2 ? 3 : 2;
    s += Word(PlsqlRaw(this, 1));
    if (_subtype == 2)
        s += Word(PlsqlRaw(this, 2));
    // PlsqlText and not Word, so no blanks come around the size: "VARRAY(10) OF NUMBER".
    s += PlsqlText(PlsqlRaw(this, words)) + PlsqlText(_arraylength) + PlsqlText(PlsqlRaw(this, words + 1));
    s += Word(PlsqlRaw(this, words + 2));
    if (_element_type)
        s += u" " + _element_type->AsText();
    return s + NotNullText(_notnull, _notnullnode) + SemicolonText();
}

int TLzPlsql_VarrayTypeDefStmt::ResetNodes()
{
    _qualified_name = nullptr;
    _isas = nullptr;
    _element_type = nullptr;
    _notnull = false;
    _arraylength = nullptr;
    // Back to the one-word spelling, the initial value of the field. A 2 left over from earlier
    // content would shift each raw token position after the first word by one.
    _subtype = 1;
    return TLzPlsql_Stmt::ResetNodes();
}

// --------------------------------------------------------------- TLzPlsql_RecordTypeDefStmt

TLzPlsql_RecordTypeDefStmt::TLzPlsql_RecordTypeDefStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_RecordTypeDef);
    SqlStatementType = sstPlsql_RecordTypeDef;
}

// Raw tokens 1 to 3 are IS, RECORD and "(", and 4 is the closing bracket after the fields. Unlike
// the other two types, a record has no CREATE head, so IS is a raw token here.
void TLzPlsql_RecordTypeDefStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_qualified_name, pVisitor);
        for (int i = 1; i <= 3; ++i)
            PlsqlVisitToken(PlsqlRaw(this, i), pVisitor);
        PlsqlVisitList(_field_declartions, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 4), pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_RecordTypeDefStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_RecordTypeDefStmtPP(this));
}

// Prints one field per line, with the later ones under the first. For "TYPE r IS RECORD (" the
// last line is 18 long, so the second field moves in by 18.
std::u16string TLzPlsql_RecordTypeDefStmt::GetAsText()
{
    std::u16string s = PlsqlText(PlsqlRaw(this, 0)) + u" " + (_qualified_name ? _qualified_name->AsText() : std::u16string()) +
                       Word(PlsqlRaw(this, 1)) + Word(PlsqlRaw(this, 2)) + u" " + PlsqlText(PlsqlRaw(this, 3));
    std::u16string fields;
    if (_field_declartions)
        for (int i = 0; i < _field_declartions->Count(); ++i) {
            if (TLz_Node* f = _field_declartions->NodeAt(i))
                fields += f->AsText();
            // A comma is stored with the item after it, so field i takes the one kept by item i +
            // 1, and the last field gets neither comma nor break.
            if (i + 1 < _field_declartions->Count())
                fields = EnsureTrailingLineBreak(fields + PlsqlText(_field_declartions->Items(i + 1).tokenBefore()));
        }
    s += IndentLines(fields, LastLineLength(s)) + PlsqlText(PlsqlRaw(this, 4));
    return s + SemicolonText();
}

void TLzPlsql_RecordTypeDefStmt::ppv3_linebreak()
{
    if (!_field_declartions)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Starts at 1 because the comma is kept with the item that follows it. Commas follow the style
    // options of the CREATE TABLE field list, so records and tables break alike.
    for (int i = 1; i < _field_declartions->Count(); ++i)
        if (TSourceToken* comma = _field_declartions->Items(i).tokenBefore())
            LzFormatLfComma(Locations(), comma, o.Createtable_Fieldlist_Style(), o.Createtable_Fieldlist_Comma_option(), 0, 0);
}

void TLzPlsql_RecordTypeDefStmt::ppv3_subnodes()
{
    // An empty list has to stop here, since the last field is fetched below at Count() - 1.
    if (!_field_declartions || _field_declartions->Count() == 0)
        return;
    for (int i = 0; i < _field_declartions->Count(); ++i)
        if (TLz_Node* f = _field_declartions->NodeAt(i))
            f->ppv3(this, false, 0, 0, nullptr, elUnknown);
    TLz_Node* first = _field_declartions->NodeAt(0);
    TLz_Node* last = _field_declartions->NodeAt(_field_declartions->Count() - 1);
    // The fields are moved as one block by IndentLen, after each has been laid out, so that a
    // default value of several lines keeps its place relative to its field.
    if (first && last && first->StartToken() && last->EndToken())
        LzAdjustOffset(first->StartToken(), last->EndToken(), this, nullptr, true, 0, GlobalFmtOpt->IndentLen(), true);
}

int TLzPlsql_RecordTypeDefStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // Passes the parse on to the fields, which is how their default values get parsed. Items that
    // are not TLzPlsql_Node are skipped.
    if (_field_declartions)
        for (int i = 0; i < _field_declartions->Count(); ++i)
            if (auto* f = dynamic_cast<TLzPlsql_Node*>(_field_declartions->NodeAt(i)))
                f->DoParse(pSql);
    return r;
}

int TLzPlsql_RecordTypeDefStmt::ResetNodes()
{
    _qualified_name = nullptr;
    _field_declartions = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------------ TLzPlsql_FieldDecl

TLzPlsql_FieldDecl::TLzPlsql_FieldDecl(TLzComponent* AOwner) : TLzPlsql_Node(AOwner) { SetNodetype(T_Plsql_FieldDecl); }

// Follows the source order of a field: name, type, NOT NULL, default value. GetAsText joins the
// parts in the same order.
void TLzPlsql_FieldDecl::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_field_name, pVisitor);
        PlsqlVisitNode(_plsql_datatype, pVisitor);
        VisitNotNull(_isnotnull, _isnotnullnode, pVisitor);
        PlsqlVisitNode(_opt_declaration_expr, pVisitor);
    });
}

void TLzPlsql_FieldDecl::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_FieldDeclPP(this));
}

std::u16string TLzPlsql_FieldDecl::GetAsText()
{
    std::u16string s = PlsqlText(_field_name);
    if (_plsql_datatype)
        s += u" " + _plsql_datatype->AsText();
    s += NotNullText(_isnotnull, _isnotnullnode);
    // The default goes through PlsqlContinued with the text so far, and not through a plain
    // append, because it can run over several lines.
    if (_opt_declaration_expr)
        s = PlsqlContinued(s, _opt_declaration_expr->AsText());
    return s;
}

void TLzPlsql_FieldDecl::ppv3_subnodes()
{
    // The column handed on is taken between the first token of the default and the first token of
    // the field, so the default is laid out relative to its own field.
    if (_opt_declaration_expr)
        _opt_declaration_expr->ppv3(this, false, 0, LzTokenColumn(_opt_declaration_expr->StartToken(), StartToken()), nullptr,
                                    elUnknown);
}

// The field types of a record line up in one column, as the variables of a declare section do.
void TLzPlsql_FieldDecl::ppv3_addaligntokens()
{
    // Only the first token of the type is added, to the list of the node above, since alignment
    // needs the tokens of all fields together. A field with no parent or no type adds nothing.
    if (upLevelNode && _plsql_datatype)
        if (TSourceToken* t = _plsql_datatype->StartToken())
            upLevelNode->p3_aligntokens()->Add(t);
}

int TLzPlsql_FieldDecl::DoParse(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Node::DoParse(pSql);
    // Only the default value is parsed further, and only if it is a PL/SQL node; the data type is
    // not walked.
    if (auto* d = dynamic_cast<TLzPlsql_Node*>(_opt_declaration_expr))
        d->DoParse(pSql);
    return r;
}

int TLzPlsql_FieldDecl::ResetNodes()
{
    _field_name = nullptr;
    _plsql_datatype = nullptr;
    _opt_declaration_expr = nullptr;
    // As with the collection types, this flag alone switches NOT NULL off; the holder pointer
    // stays.
    _isnotnull = false;
    return TLzPlsql_Node::ResetNodes();
}

// ------------------------------------------------------------- TLzPlSql_TableTypeDef_IndexBy

TLzPlSql_TableTypeDef_IndexBy::TLzPlSql_TableTypeDef_IndexBy(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_PlSql_TableTypeDef_IndexBy);
}

void TLzPlSql_TableTypeDef_IndexBy::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_stIndex, pVisitor);
        PlsqlVisitToken(_stBy, pVisitor);
        PlsqlVisitNode(_ndType, pVisitor);
    });
}

std::u16string TLzPlSql_TableTypeDef_IndexBy::GetAsText()
{
    return PlsqlText(_stIndex) + Word(_stBy) + (_ndType ? u" " + _ndType->AsText() : std::u16string());
}

// Mirrors GetAsText with the formatted text of each part. The clause sets up no printer of its own
// in this class, so the words are joined here with single blanks.
std::u16string TLzPlSql_TableTypeDef_IndexBy::GetAsPrettyText()
{
    return Pretty(_stIndex) + u" " + Pretty(_stBy) + (_ndType ? u" " + _ndType->AsPrettyText() : std::u16string());
}
