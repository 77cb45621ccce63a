/*
 * Turns the parse record of a CREATE TABLE into a model of table, columns, constraints and AS
 * query, then formats that model, describes it as text and walks it for visitors. DoParseStatement
 * comes first: it fills Table, Fields, TableConstraints and the clause pointers, which the other
 * methods read together with the record itself, reached through CreateRoot. Layout has three
 * parts: ppv3_linebreak marks breaks around parentheses and clauses, ppv3_subnodes hands start
 * positions to the children, and ppv3_align moves blanks between names and types. ResetModel
 * empties the model before another read.
 */
#include "statements/CreateTableStatement.h"

#include <exception>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "core/SyntaxError.h"
#include "tree/OracleTableOrganization.h"
#include "statements/SelectStatement.h"
#include "tree/DummyNode.h"
#include "tree/OracleElement.h"
#include "tree/OraclePhysicalClauses.h"
#include "tree/TypeName.h"

namespace {

// The lambda runs during static initialization, so the factory is registered without an explicit
// call; the bool only gives that call a place to happen.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::CreateTable, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TCreateTableSqlStatement(v);
    });
    return true;
}();

}  // namespace

TCreateTableSqlStatement::TCreateTableSqlStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    (void)gRegistered;
    SqlStatementType = sstCreateTable;
    StatementClass = TLzStmtClass::CreateTable;
}

TCreateTableSqlStatement::~TCreateTableSqlStatement() = default;

TLz_CreateTableStmt* TCreateTableSqlStatement::CreateRoot() const
{
    return dynamic_cast<TLz_CreateTableStmt*>(fcRoot);
}

// Indices 2 and 3 are the list's parentheses; Iterate also uses 0 and 1 for the keywords around
// the temporary-table words. A record with two raw tokens gives nullptr for 2 and 3, so the result
// needs a test before use.
TSourceToken* TCreateTableSqlStatement::ListParen(int i) const
{
    TLz_CreateTableStmt* root = CreateRoot();
    return root && root->RawTokenCount() > i ? root->RawToken(i) : nullptr;
}

// Table is emptied but kept, since DoParseStatement creates one only when there is none. The AS
// query is merely unlinked here, not deleted.
void TCreateTableSqlStatement::ResetModel()
{
    if (Table)
        Table->clear();
    Fields().Clear();
    TableConstraints.Clear();
    FSelectStmt = nullptr;
    TCustomSqlStatement::ResetModel();
}

// Returns 0 after a full read, and -1 when the root is of another type or a step throws a standard
// exception. IsParsed is set on the successful path alone, and Iterate uses it to choose its walk.
// Columns read before an exception are not rolled back.
int TCreateTableSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLz_CreateTableStmt* root = CreateRoot();
    if (!root || root->Nodetype() != T_CreateTableStmt)
        return -1;
    SetOwnerStmt(pSql);
    try {
        FTempTableType = root->TempTableType;
        opt_oncommitclause = root->_opt_oncommitclause;
        opt_physical_properties = root->_opt_physical_properties;
        opt_Create_table_properties = root->_opt_ndCreate_table_properties;
        IsCreate_table_propertiesAhead = root->IsCreate_table_propertiesAhead;
        opt_partitioning = root->_ndPartitioning;
        if (!Table)
            Table = new TLzTable(this);
        Table->TableType = lttAttr;
        Table->TableAttr = root->q_name;
        if (root->q_name)
            root->q_name->doParse(this, Table, elcreatetable);
        // In OF hr.person_t the last token, person_t, is the type's own name, so it alone is
        // marked as an object data type.
        if (root->_ndOfType)
            if (TSourceToken* type = root->_ndOfType->EndToken())
                type->DBObjType = ttObjDataType;
        // The query of an external table's access parameters (USING CLOB) is read like any
        // other subquery, so it is laid out and visited with the statement.
        if (auto* physical = dynamic_cast<_TOraclePhysical_properties*>(root->_opt_physical_properties))
            if (_TOracleExternal_table_clause* external = physical->_ndExternal_table_clause)
                if (_TOracleExternal_data_properties* data = external->_ndExternal_data_properties; data && data->_ndQuery)
                    data->DoParse(this);
        // Definitions arrive in element_list, bare names in name_list; both readers append to
        // Fields, so the layout treats their columns alike.
        if (root->element_list)
            ReadElementList(root);
        if (root->name_list)
            ReadColumnNameList(root);
        // The query becomes a statement parsed with this one as its parent, and AS is kept beside
        // it so that the description and the walk can put the keyword in front.
        if (root->RawSelectStmt) {
            FSelectStmt = NewSelectSubquery(this, root->RawSelectStmt);
            FSelectStmt->DoParseStatement(this);
            _stAs = root->_astoken;
        }
    } catch (const std::exception&) {
        return -1;
    }
    IsParsed = true;
    return 0;
}

// Sorts the items into two lists, each in written order. For (a int, primary key (a), b int),
// Fields holds a and b, and TableConstraints holds the key; that the key stood between them is no
// longer in the lists, so ppv3_subnodes recovers it from posinlist. Items of other types are
// passed over.
void TCreateTableSqlStatement::ReadElementList(TLz_CreateTableStmt* root)
{
    // The last token of the name: for hr.emp it is emp, passed with each field event as the
    // column's table.
    TSourceToken* tableToken = root->q_name ? root->q_name->EndToken() : nullptr;
    for (int i = 0; i < root->element_list->Count(); ++i) {
        TLz_Node* item = root->element_list->NodeAt(i);
        if (auto* column = dynamic_cast<TLzColumnDef*>(item)) {
            auto* f = new TLzField(Table);
            f->FieldType = lftColumn;
            f->SetColumnName(column->ColumnName);
            if (column->ColumnName)
                column->ColumnName->DBObjType = ttObjField;
            if (TLz_TypeName* type = column->ColumnType()) {
                // NULL and DEFAULT are not types: a typo for a missing type.
                const std::u16string text = LzLowerCase(type->AsText());
                if (text == u"null" || text == u"default")
                    if (TSourceToken* st = type->StartToken())
                        ParseErrorMessageHandle(spSyntaxError5, text + u" is not a valid datatype", st->SourceCode,
                                                st->XPosition, st->YPosition);
            } else if (!column->_ndExpr && column->ColumnName && DBVendor() == DbVOracle) {
                // A virtual column takes its type from its expression; the other dialects accept a
                // column without a type (DB2's generated and identity columns, typed tables).
                ParseErrorMessageHandle(spSyntaxError5, u"no datatype found", u"no datatype found",
                                        column->ColumnName->XPosition, column->ColumnName->YPosition);
            }
            f->ColumnParts().FieldDataType = column->ColumnType();
            // Every node of the raw list is stored in the field, but only those that are
            // TLzConstraint are parsed. Their Oracle state is read in the loop below, after the
            // constraints themselves.
            if (TLz_List* cs = column->RawColumnConstraintList)
                for (int k = 0; k < cs->Count(); ++k) {
                    if (auto* c = dynamic_cast<TLzConstraint*>(cs->NodeAt(k)))
                        ParseConstraint(c);
                    f->ColumnParts().ColumnConstraints.push_back(cs->NodeAt(k));
                }
            for (TLzConstraint* c : column->ColumnConstraintList())
                ParseConstraintState(c);
            f->orignode = column;
            f->TokenBefore = column->TokenBefore;
            FillComputedColumn(f, *column);
            // Raised once the type, constraints and computed parts are set, so a listener gets a
            // filled field, though one not yet in Fields.
            DoOnFieldTokenEvent(f, column->ColumnName, tableToken, true);
            Fields().Add(f);
        } else if (auto* constraint = dynamic_cast<TLzConstraint*>(item)) {
            ParseConstraint(constraint);
            TableConstraints.Add(constraint);
            ParseConstraintState(constraint);
        }
    }
}

// Column and table constraints share this path. The owner is set before doParse so that the
// constraint can reach this statement while it is being parsed.
void TCreateTableSqlStatement::ParseConstraint(TLzConstraint* constraint)
{
    // The constraint marks its columns, its index and the table and columns it references.
    constraint->belongtostmt = this;
    constraint->doParse(Table, this, elcreatetable);
}

void TCreateTableSqlStatement::ParseConstraintState(TLzConstraint* constraint)
{
    // USING INDEX ( CREATE INDEX ... ) reads its inner statement; EXCEPTIONS INTO marks its table.
    if (auto* state = dynamic_cast<_TOracleElement*>(constraint->_ndOracleConstraintState))
        state->DoParse(this);
}

// Serves lists such as create table t (a, b) as select ..., where a column is a bare token: the
// field gets a name and an event but no data type or constraints. Empty slots are skipped, so
// Fields can end up shorter than name_list.
void TCreateTableSqlStatement::ReadColumnNameList(TLz_CreateTableStmt* root)
{
    TSourceToken* tableToken = root->q_name ? root->q_name->EndToken() : nullptr;
    for (int i = 0; i < root->name_list->Count(); ++i) {
        TSourceToken* name = root->name_list->TokenAt(i);
        if (!name)
            continue;
        auto* f = new TLzField(Table);
        f->FieldType = lftColumn;
        f->SetColumnName(name);
        name->DBObjType = ttObjField;
        f->TokenBefore = name->TokenBefore();
        DoOnFieldTokenEvent(f, name, tableToken, true);
        Fields().Add(f);
    }
}

void TCreateTableSqlStatement::ppv3_linebreak()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TSourceToken* lparen = ListParen(2);
    TSourceToken* rparen = ListParen(3);
    const bool hasElements = Fields().Count() > 0 || !TableConstraints.empty();
    if (hasElements && lparen) {
        lparen->Setpp_linebreakafter(o.Createtable_ListitemInNewLine() ? 1 : 0);
        if (o.BEStyle_createtable_leftBEOnNewline()) {
            lparen->Setpp_linebreakbefore(1);
            lparen->Setpp_spacebefore(o.BEStyle_createtable_leftBEIndentSize());
        }
        lparen->Setpp_spaceafter(0);
    }
    // Each table constraint starts a line, whatever the list-item option says.
    for (TLzConstraint* c : TableConstraints)
        if (TSourceToken* st = c->StartToken())
            st->Setpp_linebreakbefore(1);
    if (hasElements && rparen) {
        if (o.BEStyle_createtable_rightBEOnNewline()) {
            rparen->Setpp_linebreakbefore(1);
            rparen->Setpp_spacebefore(o.BEStyle_createtable_rightBEIndentSize());
        } else {
            rparen->Setpp_spacebefore_afterprevtoken(0);
        }
    }
    if (opt_oncommitclause && opt_oncommitclause->token1)
        opt_oncommitclause->token1->Setpp_linebreakbefore(1);
    for (TLz_Node* clause : {opt_physical_properties, opt_Create_table_properties, opt_partitioning})
        if (clause)
            if (TSourceToken* st = clause->StartToken())
                st->Setpp_linebreakbefore(1);
}

// The offset a is shared by columns and table constraints so that both line up. It reaches Fields
// as the fourth argument when items begin beside the parenthesis, and as the third, with the flag
// true, when they begin on a new line.
void TCreateTableSqlStatement::ppv3_subnodes()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TLz_CreateTableStmt* root = CreateRoot();
    if (!root)
        return;
    int a = o.IndentLen();
    if (root->q_name)
        root->q_name->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Table constraints line up with the columns, also in a list of constraints alone (an
    // object table's).
    if (Fields().Count() > 0 || !TableConstraints.empty()) {
        const int column = LzTokenColumn(ListParen(2), StartToken());
        if (!o.Createtable_ListitemInNewLine()) {
            // One past the parenthesis: with it at column 15, items start at 16.
            a = column + 1;
            if (Fields().Count() > 0)
                Fields().ppv3(this, false, 0, a, nullptr, elcreatetable);
        } else {
            // With the parenthesis on its own line, items are indented from it: at column 2 and an
            // indent of 2, a is 2 + 2 + 1 = 5. Otherwise a is just the indent, 2.
            a = o.BEStyle_createtable_leftBEOnNewline() ? column + o.IndentLen() + 1 : o.IndentLen();
            if (Fields().Count() > 0)
                Fields().ppv3(this, true, a, 0, nullptr, elcreatetable);
        }
    }
    // A constraint written between two columns moves with the columns' range already: it gets no
    // start of its own, which would indent it a second time.
    TSourceToken* lastField = Fields().Count() > 0 ? Fields().EndToken() : nullptr;
    // If the last field ends at position 40, a constraint starting at 25 gets 0 and one starting
    // at 45 gets a. In a list of constraints alone lastField is nullptr, so all of them get a.
    for (TLzConstraint* c : TableConstraints) {
        TSourceToken* st = c->StartToken();
        const bool amongFields = lastField && st && st->posinlist >= 0 && st->posinlist < lastField->posinlist;
        c->ppv3(this, false, amongFields ? 0 : a, 0, nullptr, elUnknown);
    }
    for (TLz_Node* clause : {opt_physical_properties, opt_Create_table_properties, opt_partitioning})
        if (clause)
            clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (FSelectStmt)
        FSelectStmt->ppv3(this, true, o.IndentLen(), 0, nullptr, elUnknown);
}

// Changes anything beyond the base class's work only for stacked lists with right alignment. The
// base class runs first, because the blanks moved here are those present after its pass.
void TCreateTableSqlStatement::ppv3_align()
{
    TCustomSqlStatement::ppv3_align();
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (o.Createtable_Fieldlist_Style() != asStacked || o.Createtable_Fieldlist_Align_option() != aloRight)
        return;
    // Right-aligned names: the blanks between a name and its type move in front of the name.
    for (int i = 0; i < Fields().Count(); ++i) {
        TLzField* f = Fields().Items(i);
        if (!f->Column().FieldDataType || !f->ColumnName())
            continue;
        TSourceToken* type = f->Column().FieldDataType->StartToken();
        if (!type)
            continue;
        // The total width stays the same. With 2 blanks before the name, 0 after it and 6 before
        // the type, s is 6: the type keeps 1, the name gets 2 + 6 - 1 = 7, and the type starts
        // where it did.
        const int s = type->pp_spacebefore() + f->ColumnName()->pp_spaceafter();
        type->Setpp_spacebefore(1);
        f->ColumnName()->Setpp_spaceafter(0);
        f->ColumnName()->Setpp_spacebefore(f->ColumnName()->pp_spacebefore() + s - 1);
    }
}

void TCreateTableSqlStatement::BuildSqlDesc()
{
    static const char16_t* const kinds[] = {u" table ",           u" temporary table ",        u" temp table ",
                                            u" local temporary table ", u" local temp table ",
                                            u" global temporary table ", u" global temp table "};
    std::u16string s = u"create";
    // The enum value is the index, so the order of kinds must follow the enumerators; a value
    // above tttGlobalTemp falls back to the plain table wording.
    s += kinds[FTempTableType <= tttGlobalTemp ? FTempTableType : 0];
    s += Table ? Table->AsText() : std::u16string();
    if (TLz_CreateTableStmt* root = CreateRoot(); root && root->_ndOfType)
        s += u" " + root->_stOf->AsText() + u" " + root->_ndOfType->AsText();
    std::u16string c;
    for (int i = 0; i < Fields().Count(); ++i)
        c += (i > 0 ? u",\r\n" : u"") + Fields().Items(i)->AsText();
    std::u16string k;
    for (int i = 0; i < TableConstraints.Count(); ++i)
        k += (i > 0 ? u",\r\n" : u"") + TableConstraints.Items(i)->AsText();
    // Columns a int and b int are already joined by a comma and a line break; a key adds another
    // comma, a line break and its text. Without columns the comma is left out and the list begins
    // with the line break.
    if (!k.empty()) {
        if (Fields().Count() > 0)
            c += u",";
        c += u"\r\n" + k;
    }
    if (!c.empty())
        s += u"(" + c + u")";
    if (opt_oncommitclause)
        for (TSourceToken* t : {opt_oncommitclause->token1, opt_oncommitclause->token2, opt_oncommitclause->token3,
                                opt_oncommitclause->token4})
            if (t)
                s += u" " + t->AsText();
    // The flag puts the properties either before or after the physical ones, never in both places;
    // Iterate makes the same choice.
    if (opt_Create_table_properties && IsCreate_table_propertiesAhead)
        s += u"\r\n" + opt_Create_table_properties->AsText();
    if (opt_physical_properties)
        s += u"\r\n" + opt_physical_properties->AsText();
    if (opt_Create_table_properties && !IsCreate_table_propertiesAhead)
        s += u"\r\n" + opt_Create_table_properties->AsText();
    if (opt_partitioning)
        s += u"\r\n" + opt_partitioning->AsText();
    if (FSelectStmt)
        s += u"  " + (_stAs ? _stAs->AsText() : std::u16string()) + u" " + FSelectStmt->AsText();
    if (_semicolon)
        s += _semicolon->SourceCode;
    FSqlDesc = s;
}

// Visits the parts in a fixed order, columns before table constraints even where the source mixed
// them. Without a matching root or a successful parse, the base class's walk is used instead.
void TCreateTableSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_CreateTableStmt* root = CreateRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(ListParen(0), pVisitor);
        if (root->_temptable) {
            LzVisit(root->_temptable->token1, pVisitor);
            LzVisit(root->_temptable->token2, pVisitor);
        }
        LzVisit(ListParen(1), pVisitor);
        LzVisit(root->q_name, pVisitor);
        LzVisit(root->_stOf, pVisitor);
        LzVisit(root->_ndOfType, pVisitor);
        if (root->element_list) {
            LzVisit(ListParen(2), pVisitor);
            LzVisit(&Fields(), pVisitor);
            // Separators come from each constraint's TokenBefore. The one before the first
            // constraint is visited only when there are columns, since a list of constraints alone
            // has no comma there.
            if (!TableConstraints.empty() && Fields().Count() > 0)
                LzVisit(TableConstraints.First()->TokenBefore, pVisitor);
            for (int i = 0; i < TableConstraints.Count(); ++i) {
                if (i > 0)
                    LzVisit(TableConstraints.Items(i)->TokenBefore, pVisitor);
                LzVisit(TableConstraints.Items(i), pVisitor);
            }
            LzVisit(ListParen(3), pVisitor);
        }
        if (root->name_list) {
            LzVisit(ListParen(2), pVisitor);
            LzVisit(&Fields(), pVisitor);
            LzVisit(ListParen(3), pVisitor);
        }
        if (root->_opt_oncommitclause) {
            TLz_DummyNode* oc = root->_opt_oncommitclause;
            for (TSourceToken* t : {oc->token1, oc->token2, oc->token3, oc->token4})
                LzVisit(t, pVisitor);
        }
        if (root->IsCreate_table_propertiesAhead)
            LzVisit(root->_opt_ndCreate_table_properties, pVisitor);
        LzVisit(root->_opt_physical_properties, pVisitor);
        if (!root->IsCreate_table_propertiesAhead)
            LzVisit(root->_opt_ndCreate_table_properties, pVisitor);
        LzVisit(root->_ndPartitioning, pVisitor);
        if (root->RawSelectStmt) {
            LzVisit(_stAs, pVisitor);
            LzVisit(FSelectStmt, pVisitor);
        }
        LzVisit(_semicolon, pVisitor);
    });
}

// All six parts are assigned without a test, so a part the column lacks overwrites what the field
// held before.
void FillComputedColumn(TLzField* f, const TLzColumnDef& column)
{
    f->ColumnParts().ComputedColumnExpr = column._ndExpr;
    f->ColumnParts().ComputedColumnAsToken = column._stAs;
    f->ColumnParts().ComputedColumnPersisted = column._stPersisted;
    f->ColumnParts().ComputedColumnNot = column._stNot;
    f->ColumnParts().ComputedColumnNull = column._stNull;
    f->ColumnParts().Sparse = column._stSparse;
}

// The query of an external table's access parameters (USING CLOB) is a select statement of the
// CREATE TABLE's model: the node is read here, where the statement classes are known.
int _TOracleExternal_data_properties::DoParse(TCustomSqlStatement* psql)
{
    // The base class reads the element first. Its result is returned when there is no query;
    // otherwise the result of parsing the query is.
    const int r = _TOracleElement::DoParse(psql);
    if (!_ndQuery)
        return r;
    TSelectSqlStatement* query = NewSelectSubquery(psql, _ndQuery);
    SelectStmt = query;
    return query->DoParseStatement(psql);
}
