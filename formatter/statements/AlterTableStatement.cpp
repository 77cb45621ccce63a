/*
 * Turns the parse record of an ALTER TABLE into a model, then lays out, describes and walks the
 * statement from it. DoParseStatement reads the table and hands each action to
 * TLzAlterTableOption::DoParse, which hangs fields and constraints on the action itself; the
 * statement then lists the action and repeats its fields among its own. Layout, description and
 * walk loop over FAlterTableOptionList, so they see actions only after parsing. Since results live
 * on actions that belong to the parse tree, ResetModel has to strip them there before a new parse.
 */
#include "statements/AlterTableStatement.h"

#include <exception>

#include "tree/DottedName.h"
#include "tree/NameListNodes.h"
#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/CreateTableStatement.h"
#include "tree/DummyNode.h"
#include "tree/OracleConstraintState.h"

namespace {

// Initialized for its side effect at program start: the lambda registers the factory that makes
// this statement for a vendor. The bool merely gives the call a variable to run from.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::AlterTable, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TAlterTableStatement(v);
    });
    return true;
}();

}  // namespace

TAlterTableStatement::TAlterTableStatement(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    (void)gRegistered;
    SqlStatementType = sstAlterTable;
    StatementClass = TLzStmtClass::AlterTable;
}

TAlterTableStatement::~TAlterTableStatement() = default;

// Null both without a root and when the root is a record of another type, so each caller tests the
// result before reading from it.
TLz_alterTableStmt* TAlterTableStatement::AlterRoot() const { return dynamic_cast<TLz_alterTableStmt*>(fcRoot); }

std::u16string TAlterTableStatement::Tablename() const { return Table ? Table->AsText() : std::u16string(); }

void TAlterTableStatement::ResetModel()
{
    // The table object is emptied but kept; DoParseStatement makes a new one only when Table is
    // null.
    if (Table)
        Table->clear();
    // The statement's list holds the same field pointers as the actions' lists, so it is emptied
    // before those lists are deleted below.
    Fields().Clear();
    // The actions outlive the reset, so what DoParse put on them must go here, or a second parse
    // would add to the old constraints and fields. This loop reaches them through
    // FAlterTableOptionList and therefore runs before that list is cleared.
    for (TLzAlterTableOption* action : FAlterTableOptionList) {
        action->TableConstraintList.Clear();
        delete action->fields;
        // AddColumnDef makes a new list only when this pointer is null, so it must not keep the
        // deleted address.
        action->fields = nullptr;
    }
    FAlterTableOptionList.Clear();
    FNewTableName = nullptr;
    TCustomSqlStatement::ResetModel();
}

namespace {

// The columns an action drops, sets unused, renames or whose unique key it drops are fields of
// the table; the dotted names among them are collected in the action's column names.
void MarkColumnNames(TLzAlterTableOption* action)
{
    TLz_List* names = nullptr;
    switch (action->atOption) {
    case atoDropColumn:
    case atoSetUnUsedColumn:
    case atoRenameColumn: names = action->_lstNames; break;
    case atoDropConstraintUnique: names = action->_lstColumnDefList; break;
    // This rename concerns a table, so its token is marked as one and the column handling below is
    // skipped.
    case atoOracleTableP:
        if (action->_OracleRename3)
            action->_OracleRename3->DBObjType = ttObjTable;
        return;
    default: return;
    }
    // Emptied before filling, so parsing the same action again does not collect its names twice.
    TLz_AttrList* collected = action->ColumnNameList();
    collected->Clear();
    // An entry is either a bare token, marked at once, or a dotted name, collected and marked with
    // the others after the loop. For a list of the token a and the dotted name t.b, a is marked
    // here and the collection ends up with one entry.
    for (int i = 0; names && i < names->Count(); ++i) {
        if (TSourceToken* t = names->TokenAt(i))
            t->DBObjType = ttObjField;
        else if (auto* attr = dynamic_cast<TLz_Attr*>(names->NodeAt(i)))
            collected->Add(attr);
    }
    collected->setDBObjectType(ttObjField);
    // For dropped, unused and renamed columns the single old and new names are columns as well.
    // For a dropped unique key these two tokens are left unmarked.
    if (action->atOption != atoDropConstraintUnique)
        for (TSourceToken* t : {action->_stName, action->_stNewName})
            if (t)
                t->DBObjType = ttObjField;
}

// The constraint states an action carries read their inner CREATE INDEX and EXCEPTIONS table.
void ParseStates(TLzAlterTableOption* action, TCustomSqlStatement* stmt)
{
    // The cast gives null for an absent state and for one of another class, so the calls below
    // need no tests of their own.
    auto parse = [stmt](TLz_Node* state) {
        if (auto* element = dynamic_cast<_TOracleElement*>(state))
            element->DoParse(stmt);
    };
    // States can hang in three places: on the action, on its single constraint, and on the
    // constraints of each column it defines.
    parse(action->_ndOracleConstraintState);
    if (action->_ndConstraint)
        parse(action->_ndConstraint->_ndOracleConstraintState);
    if (TLz_List* defs = action->_lstColumnDefs)
        for (int k = 0; k < defs->Count(); ++k)
            if (auto* column = dynamic_cast<TLzColumnDef*>(defs->NodeAt(k)))
                for (TLzConstraint* c : column->ColumnConstraintList())
                    parse(c->_ndOracleConstraintState);
}

// One constraint of the action read for its statement: its columns, index and references marked.
TLzConstraint* ParseConstraint(TLzAlterTableOption* action, TCustomSqlStatement* stmt, TLz_Node* node)
{
    // Doubles as a filter: a missing node or one that is no constraint comes back as null, and
    // callers add only what is returned. The owning statement is set before doParse runs.
    auto* c = dynamic_cast<TLzConstraint*>(node);
    if (c) {
        c->belongtostmt = stmt;
        c->doParse(action, stmt, elAlterTableOption);
    }
    return c;
}

// A column the action defines becomes a field of the action; its own constraints are read.
void AddColumnDef(TLzAlterTableOption* action, TCustomSqlStatement* stmt, TLzColumnDef* def)
{
    if (!def)
        return;
    // Made on the first column, so an action that defines none keeps a null list, which the loop
    // in DoParseStatement tests for.
    if (!action->fields)
        action->fields = new TLzFieldList(action);
    auto* f = new TLzField(action->fields);
    f->FieldType = lftColumn;
    f->SetColumnName(def->ColumnName);
    if (def->ColumnName)
        def->ColumnName->DBObjType = ttObjField;
    f->ColumnParts().FieldDataType = def->ColumnType();
    for (TLzConstraint* c : def->ColumnConstraintList())
        if (ParseConstraint(action, stmt, c))
            f->ColumnParts().ColumnConstraints.push_back(c);
    // DoParseStatement casts this node back to the column definition to fill in a computed
    // column's expression.
    f->orignode = def;
    f->TokenBefore = def->TokenBefore;
    action->fields->Add(f);
}

}  // namespace

// Reads one action into fields, constraints and marked names. A standard exception ends the
// reading with -1, and whatever was attached before it stays on the action.
int TLzAlterTableOption::DoParse(TCustomSqlStatement* psql)
{
    SetOwnerStmt(psql);
    try {
        if (columnDef)
            AddColumnDef(this, psql, columnDef);
        // Elements may mix columns and constraints, told apart by their class; a node that is
        // neither adds nothing.
        for (int k = 0; TableElementList && k < TableElementList->Count(); ++k) {
            TLz_Node* item = TableElementList->NodeAt(k);
            if (auto* column = dynamic_cast<TLzColumnDef*>(item)) {
                AddColumnDef(this, psql, column);
            } else if (TLzConstraint* c = ParseConstraint(this, psql, item)) {
                // An ADD list that holds a table constraint adds constraints.
                TableConstraintList.Add(c);
                // One column and one constraint in the same ADD leave one field, one constraint
                // and the kind atoAddConstraint. An action of another kind keeps its own.
                if (atOption == atoAddColumn)
                    atOption = atoAddConstraint;
            }
        }
        if (atOption == atoRenameTable && _stNewName)
            _stNewName->DBObjType = ttObjTable;
        // The list takes precedence: the single constraint is read only when there is no list at
        // all, not when the list is empty.
        if (TLz_List* list = _OracleConstraintList) {
            for (int k = 0; k < list->Count(); ++k)
                if (TLzConstraint* c = ParseConstraint(this, psql, list->NodeAt(k)))
                    TableConstraintList.Add(c);
        } else if (TLzConstraint* c = ParseConstraint(this, psql, _OracleTableConstraint)) {
            TableConstraintList.Add(c);
        }
        ParseStates(this, psql);
        MarkColumnNames(this);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

// Builds the model from the root and gives -1 when the root is missing, is of another kind, or
// when a standard exception gets out.
int TAlterTableStatement::DoParseStatement(TCustomSqlStatement*)
{
    TLz_alterTableStmt* root = AlterRoot();
    if (!root || root->Nodetype() != T_AlterTableStmt)
        return -1;
    try {
        if (!Table)
            Table = new TLzTable(this);
        Table->TableType = lttAttr;
        Table->TableAttr = root->_ndTablename;
        // The attribute is stored on the table even when null; only a name that exists is parsed,
        // and it is tied to this table.
        if (root->_ndTablename)
            root->_ndTablename->doParse(this, Table, elaltertable);
        TLz_List* actions = root->_ndAlterOptionList;
        for (int i = 0; actions && i < actions->Count(); ++i) {
            auto* action = dynamic_cast<TLzAlterTableOption*>(actions->NodeAt(i));
            if (!action)
                continue;
            // The result is not tested, so an action that returns -1 is still listed with the
            // fields it got before stopping.
            action->DoParse(this);
            FAlterTableOptionList.Add(action);
            // The statement lists the fields of all its actions, a computed one with its expression.
            for (int k = 0; action->fields && k < action->fields->Count(); ++k) {
                TLzField* f = action->fields->Items(k);
                if (auto* column = dynamic_cast<TLzColumnDef*>(f->orignode))
                    FillComputedColumn(f, *column);
                Fields().Add(f);
            }
            // With several renames in one statement the last one gives the new name.
            if (action->atOption == atoRenameTable)
                FNewTableName = action->_stNewName;
        }
        if (auto* clause = dynamic_cast<_TOracleElement*>(root->_ndOpt_enable_disable_clauses))
            clause->DoParse(this);
    } catch (const std::exception&) {
        return -1;
    }
    // Reached only when no exception came this far. Iterate checks this flag and otherwise leaves
    // the walk to the base class.
    IsParsed = true;
    return 0;
}

void TAlterTableStatement::ppv3_subnodes()
{
    TLz_alterTableStmt* root = AlterRoot();
    if (!root)
        return;
    if (root->_ndTablename)
        root->_ndTablename->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Each action on a line of its own, indented.
    for (TLzAlterTableOption* action : FAlterTableOptionList) {
        action->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
        // The constraints' key options are spaced after the action's own layout has run.
        for (int k = 0; action->_ndTableConstraintList && k < action->_ndTableConstraintList->Count(); ++k)
            if (auto* c = dynamic_cast<TLzConstraint*>(action->_ndTableConstraintList->NodeAt(k)))
                c->SpaceKeyOptions();
        // An added key's parentheses hold no blanks inside, as a table's keys do.
        const TLzAlterTableOptionType kind = action->atOption;
        // Applies only when both parentheses are known: with the two settings below, ( a, b ) is
        // laid out as (a, b).
        if ((kind == atoAddConstraintIndex || kind == atoAddConstraintPK || kind == atoAddConstraintUnique ||
             kind == atoAddConstraintFK) &&
            action->_stLparen && action->_stRparen) {
            action->_stLparen->Setpp_spaceafter(0);
            action->_stRparen->Setpp_spacebefore_afterprevtoken(0);
        }
    }
    // ...and so is each ENABLE / DISABLE item that ends the statement.
    if (auto* clause = dynamic_cast<_TOracleEnable_disable_clause*>(root->_ndOpt_enable_disable_clauses);
        clause && clause->_lstItems)
        for (int i = 0; i < clause->_lstItems->Count(); ++i)
            if (TLz_Node* item = clause->_lstItems->NodeAt(i))
                item->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

// Composes the text from the model, with lower-case opening words. A missing root is tolerated:
// the option parts that need it are left out.
void TAlterTableStatement::BuildSqlDesc()
{
    TLz_alterTableStmt* root = AlterRoot();
    std::u16string s = u"alter";
    if (root && root->_ignoreToken)
        s += u" ignore";
    s += u" table " + Tablename();
    // Each action after a blank; between two, the separator written before the next (a MySQL
    // list without one still reads with its comma), and a line break.
    const std::size_t count = FAlterTableOptionList.size();
    for (std::size_t i = 0; i < count; ++i) {
        s += u" " + FAlterTableOptionList[i]->AsText();
        if (i + 1 == count)
            break;
        // The separator belongs to the following action, so the loop looks one ahead and stops
        // before the last. For MySQL, actions A and B without a stored separator give " A", a
        // comma, a line break and " B".
        if (TSourceToken* before = FAlterTableOptionList[i + 1]->TokenBefore)
            s += before->SourceCode;
        else if (DBVendor() == DbVMysql)
            s += u",";
        s += u"\r\n";
    }
    // The caller's own text wins over the clauses that were read, and the two are never both
    // written.
    if (DBVendor() == DbVOracle) {
        if (!OracleEnableDisableClause.empty())
            s += u" " + OracleEnableDisableClause;
        else if (root && root->_ndOpt_enable_disable_clauses)
            s += u" " + root->_ndOpt_enable_disable_clauses->AsText();
    } else if (DBVendor() == DbVMysql && root && root->CreateTableOptions) {
        s = EnsureTrailingLineBreak(s);
        for (int i = 0; i < root->CreateTableOptions->Count(); ++i) {
            TLz_Node* option = root->CreateTableOptions->NodeAt(i);
            if (!option)
                continue;
            // Options after the first write their separator at the end of the previous line and
            // then start a new one, so x and y parted by a comma read "x," and, on the next line,
            // "y".
            if (i > 0) {
                if (option->TokenBefore)
                    s += option->TokenBefore->SourceCode;
                s = EnsureTrailingLineBreak(s);
            }
            s += option->AsText();
        }
    }
    // The semicolon is not part of the description.
    FSqlDesc = s;
}

// Visits the parts in the order they are written, from the ALTER keyword to the semicolon.
void TAlterTableStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_alterTableStmt* root = AlterRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(root->_kwAlter, pVisitor);
        LzVisit(root->_kwTable, pVisitor);
        LzVisit(root->_ndTablename, pVisitor);
        // The separator written before an action (MySQL's comma) stands between two actions.
        for (TLzAlterTableOption* action : FAlterTableOptionList) {
            LzVisit(action->TokenBefore, pVisitor);
            LzVisit(action, pVisitor);
        }
        LzVisit(root->_ndOpt_enable_disable_clauses, pVisitor);
        LzVisit(_semicolon, pVisitor);
    });
}
