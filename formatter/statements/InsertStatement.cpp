/*
 * Builds the model of an INSERT, or MySQL's REPLACE, from its parse record, then lays it out,
 * describes it as text and XML, and walks it for a visitor. DoParseStatement fills the target
 * table, the columns and ValueType, which says where the rows come from; layout, texts and walk
 * all branch on it. Values go into FValues, rows kept one by one into FMultiValues, and RowsOnly
 * tells when only the latter is filled. The layout methods set breaks and spaces on the shared
 * tokens and read columns back from them, so words further left have to be placed first.
 */
#include "statements/InsertStatement.h"

#include "tree/ValueClause.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DottedName.h"
#include "tree/NodeCast.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/DmlShared.h"
#include "statements/SelectStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/ValueClause.h"

namespace {

// The token code that KeywordWidth looks for after the verb; it has to agree with the code the
// tokens carry.
constexpr int kCodeInto = 332;

const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::Insert, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TInsertSqlStatement(v);
    });
    return true;
}();

// The global options must exist before any layout or text method runs, as the pointer is followed
// without a test. They are read anew at each call.
TLzFmtOpt& Opt() { return *GlobalFmtOpt; }

// Null is allowed, so callers can pass the first word of a clause that may not have been written.
void Break(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

// Takes a null list as empty and skips entries that are not nodes, so f never receives null.
template <typename F>
void ForEachNode(TLz_List* list, F&& f)
{
    if (list)
        for (int i = 0; i < list->Count(); ++i)
            if (TLz_Node* n = list->NodeAt(i))
                f(n);
}

}  // namespace

// The three lists exist from here until the object is destroyed, which is why the other methods
// use them without a null test. They have no owner component; the unique_ptr members delete them.
TInsertSqlStatement::TInsertSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor),
      FValues(std::make_unique<TLzFieldList>(nullptr)),
      FSetColumns(std::make_unique<TLzFieldList>(nullptr)),
      FOnDuplicate(std::make_unique<TLzFieldList>(nullptr))
{
    (void)gRegistered;
    SqlStatementType = sstInsert;
    StatementClass = TLzStmtClass::Insert;
}

// Destroying the unique_ptr members needs the complete list type, which the includes of this file
// provide.
TInsertSqlStatement::~TInsertSqlStatement() = default;

// Asked at every step of the model, the layout and the walk: the root is of exactly this class.
TLz_InsertStmt* TInsertSqlStatement::InsertRoot() const { return LzNodeCast<TLz_InsertStmt>(fcRoot); }

// The lists are emptied rather than replaced, so they remain usable, and ValueType goes back to
// ivtNone, the state in which no row source is known. The base class part is reset last.
void TInsertSqlStatement::ResetModel()
{
    cte = nullptr;
    ValueType = ivtNone;
    FValues->Clear();
    FSetColumns->Clear();
    FOnDuplicate->Clear();
    FMultiValues.clear();
    FDb2Clauses.Clear();
    TCustomSqlStatement::ResetModel();
}

// Returns -1 as soon as a part does not fit, leaving what was read so far in the model; IsParsed
// is set only at the very end. The order matters: a multi-table form must be recognised before the
// row source is chosen.
int TInsertSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLz_InsertStmt* root = InsertRoot();
    if (!root || root->Nodetype() != T_InsertStmt)
        return -1;
    SetOwnerStmt(pSql);
    try {
        if (root->_lstCommon_table_expressions)
            ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith);
        DmlScanOracleHint(this, InsertKeyword());
        if (root->returningClause) {
            // A returning clause of an unexpected class fails the whole statement instead of being
            // dropped.
            FReturningClause = dynamic_cast<TLzReturningClause*>(root->returningClause);
            if (!FReturningClause)
                return -1;
        }
        WithInto = root->WithInto;
        Table = nullptr;
        if (TLz_TableRef* target = root->_tableref) {
            // A column list right after the name is never the argument list of a table function.
            target->_IsFunction = false;
            // Both this and the flag above have to be cleared before TableRefToTable runs, as it
            // builds the table from this same node.
            target->Setfuncparamslist(nullptr);
            Table = TableRefToTable(this, target);
            if (!Table)
                return -1;
            // The parentheses around the column list are kept as the table's raw tokens, "(" at 0
            // and ")" at 1. Layout, description and walk find them by position, so "(" must be
            // added before the columns and ")" after them.
            if (target->stInsertLparen())
                Table->RawTokens()->Add(target->stInsertLparen());
            // Makes room for all columns at once; it changes nothing in the list's contents.
            if (target->lstInsertColumns())
                Fields().Reserve(Fields().Count() + target->lstInsertColumns()->Count());
            ForEachNode(target->lstInsertColumns(), [&](TLz_Node* c) {
                auto* f = new TLzField(this);
                f->orignode = c;
                f->TokenBefore = c->TokenBefore;
                ResTargetToField(this, c, f);
                Fields().Add(f);
            });
            if (target->stInsertRparen())
                Table->RawTokens()->Add(target->stInsertRparen());
        }
        // In a multi-table insert the targets belong to the branches, so the statement itself has
        // no INTO. ValueType is set here so that the select further down does not overwrite it.
        if (root->_lstInsert_clause_when_then_list) {
            WithInto = false;
            ValueType = ivtMultiTable;
            Insert_clause_when_then_list = root->_lstInsert_clause_when_then_list;
            bool ok = true;
            ForEachNode(Insert_clause_when_then_list, [&](TLz_Node* n) {
                auto* c = dynamic_cast<TLz_InsertCondition*>(n);
                // Once one branch has failed, ok stays false and the remaining ones are no longer
                // parsed. A node of another class counts as a failure too.
                ok = ok && c && c->DoParse(this);
            });
            if (!ok)
                return -1;
        }
        // The same treatment for the list of INTO branches. Both lists may be present, in which
        // case the two share ValueType.
        if (root->_lstInsertIntoValues) {
            WithInto = false;
            ValueType = ivtMultiTable;
            InsertIntoValues = root->_lstInsertIntoValues;
            bool ok = true;
            ForEachNode(InsertIntoValues, [&](TLz_Node* n) {
                auto* c = dynamic_cast<TLz_InsertIntoValue*>(n);
                ok = ok && c && c->DoParse(this);
            });
            if (!ok)
                return -1;
        }
        FMssqlClauses.Parse(this, root->_ndOutputClause, nullptr, nullptr);
        // The first source found wins, in this order: select, function table or statement, record,
        // SET list, and otherwise values. A multi-table insert keeps its ValueType, with the
        // select as the source of its rows.
        if (root->selectStmt) {
            subquery = NewSelectSubquery(this, root->selectStmt);
            subquery->DoParseStatement(this);
            if (ValueType != ivtMultiTable)
                ValueType = ivtSubquery;
        } else if (root->_ndFuncTable) {
            ValueType = ivtOracleFuncTable;
            if (auto* e = dynamic_cast<TLzCustomExpression*>(root->_ndFuncTable))
                e->doParse(this, elUnknown, true, nullptr);
            else
                root->_ndFuncTable->ParseInto(this);  // a statement as the source (T-SQL's EXEC)
        } else if (root->_ndRecordName) {
            ValueType = ivtOracleRecord;
        } else if (root->_lstSetColumns) {
            ValueType = ivtMySQLSetColumns;
            DmlAssignmentsToFields(this, root->_lstSetColumns, *FSetColumns);
        } else if (ValueType != ivtMultiTable) {
            // targetList always goes into FValues; MySQL and DB2 additionally get it row by row in
            // FMultiValues. Rows from _lstMultiTarget go only into FMultiValues, so with an empty
            // targetList RowsOnly becomes true.
            ValueType = ivtValue;
            ResTargetsToFields(this, root->targetList, *FValues);
            if (RowsInMultiValues())
                BuildMultiValues(root->targetList);
            ForEachNode(root->_lstMultiTarget, [&](TLz_Node* n) {
                if (auto* row = dynamic_cast<TLz_RowValueExpressionListNode*>(n))
                    FMultiValues.push_back(RowValueToFieldList(this, this, row));
            });
        }
        // Independent of the row source, hence outside the chain above.
        if (root->_ndOnDuplicate)
            DmlAssignmentsToFields(this, root->_ndOnDuplicate->list1, *FOnDuplicate);
        FDb2Clauses.Read(root->_ndIncludeColumns, root->_ndIsolationClause);
    } catch (const std::exception&) {
        return -1;
    }
    IsParsed = true;
    // These texts may stem from an earlier parse, and a text that is not empty is returned as it
    // is, so they have to be emptied here.
    FValueListText.clear();
    FColumnListText.clear();
    FReturningClauseText.clear();
    return 0;
}

// True for the dialects whose value list is also split into rows. DoParseStatement and
// BuildSqlDesc must agree on this, so both ask here.
bool TInsertSqlStatement::RowsInMultiValues() const { return DBVendor() == DbVMysql || DBVendor() == DbVDB2; }

std::unique_ptr<TLzFieldList> ValueRowToFieldList(TCustomSqlStatement* S, TLzComponent* owner,
                                                  TLzCustomExpression* row)
{
    auto list = std::make_unique<TLzFieldList>(nullptr);
    // Either parenthesis may be null; RowsText then decides by dialect what to write in its place.
    list->_stLparen = row->_stLparen;
    list->_stRparen = row->_stRparen;
    // The row's values are a comma chain: each link holds one value and the comma after it.
    TLz_Node* value = row->lexpr;
    TSourceToken* before = nullptr;
    // For (1, 2, 3) the chain is 1 and a rest, which is 2 and 3. The rounds yield 1 with no token
    // before it, 2 with the first comma and 3 with the second; the last value is no comma link, so
    // value becomes null and the loop ends. An empty row gives an empty list.
    while (value) {
        TLzCustomExpression* link = AsExpr(value);
        const bool comma = link && link->oper == Expr_Comma;
        auto* f = new TLzField(owner);
        f->TokenBefore = before;
        ResTargetToField(S, comma ? link->lexpr : value, f);
        list->Add(f);
        before = comma ? link->opname : nullptr;
        value = comma ? link->rexpr : nullptr;
    }
    return list;
}

void TInsertSqlStatement::BuildMultiValues(TLz_List* rows)
{
    for (int i = 0; rows && i < rows->Count(); ++i) {
        TLz_ResTarget* t = rows->NodeAt(i) ? rows->NodeAt(i)->AsResTarget() : nullptr;
        TLzCustomExpression* row = t ? AsExpr(t->val) : nullptr;
        // An entry without an expression is passed over, so FMultiValues can hold fewer rows than
        // the list has entries.
        if (!row)
            continue;
        // Outside DB2 an entry without parentheses is no row and is found only in FValues. In DB2
        // it becomes a row whose parenthesis tokens stay null, so VALUES 1, 2 gives two rows of
        // one value each.
        if (row->oper != Expr_Parenthesis) {
            // DB2's VALUES 1, 2: a row of one value without parentheses.
            if (DBVendor() != DbVDB2)
                continue;
            auto list = std::make_unique<TLzFieldList>(nullptr);
            list->TokenBefore = t->TokenBefore;
            auto* f = new TLzField(this);
            ResTargetToField(this, row, f);
            list->Add(f);
            FMultiValues.push_back(std::move(list));
            continue;
        }
        std::unique_ptr<TLzFieldList> list = ValueRowToFieldList(this, this, row);
        // The comma between two rows belongs to the row as a whole, not to its first value.
        list->TokenBefore = t->TokenBefore;
        FMultiValues.push_back(std::move(list));
    }
    // Both texts are built on demand and kept, so they must be emptied once the rows have changed.
    FMultiValuelistText.clear();
    FMySQLSetColumnsText.clear();
}

namespace {

// The rows each in its parentheses (written ones, or "(" and ")" where the dialect always has them),
// joined by ",".
std::u16string RowsText(std::vector<std::unique_ptr<TLzFieldList>>& rows, bool pretty, bool bareRows)
{
    // Used only for a row without parentheses of its own. With bareRows, the rows (1,2) and 3 come
    // out as "(1,2),3"; without it the second would read "(3)".
    const std::u16string open = bareRows ? u"" : u"(", close = bareRows ? u"" : u")";
    std::u16string s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TLzFieldList& row = *rows[i];
        if (i > 0)
            s += u",";
        s += row._stLparen ? LzTokText(row._stLparen, pretty) : open;
        for (int k = 0; k < row.Count(); ++k)
            s += (k > 0 ? u"," : u"") + LzNodeText(row.GetField(k), pretty);
        s += row._stRparen ? LzTokText(row._stRparen, pretty) : close;
    }
    return s;
}

}  // namespace

std::u16string TInsertSqlStatement::MultiValueListText()
{
    // An empty text means not built yet, so a statement without rows goes through RowsText at each
    // call and gets the same empty result.
    if (FMultiValuelistText.empty())
        FMultiValuelistText = RowsText(FMultiValues, false, DBVendor() == DbVDB2);
    return FMultiValuelistText;
}

std::u16string TInsertSqlStatement::GetMultiValuelistAsPrettyText()
{
    // Not kept, so each call reflects the current layout of the tokens.
    return RowsText(FMultiValues, true, DBVendor() == DbVDB2);
}


std::u16string TInsertSqlStatement::MySQLSetColumnsText()
{
    // The list style is read when the text is first built; a later change of the option shows only
    // after the text has been emptied.
    if (FMySQLSetColumnsText.empty() && FSetColumns->Count() > 0)
        FMySQLSetColumnsText = DmlJoinFields(*FSetColumns, false, true, true, Opt().Update_Columnlist_Style());
    return FMySQLSetColumnsText;
}

std::u16string TInsertSqlStatement::MySQLSetColumnsAsPrettyText()
{
    return DmlJoinFields(*FSetColumns, true, true, true, Opt().Update_Columnlist_Style());
}

// ---------------------------------------------------------------------------------------------
// Layout

TSourceToken* TInsertSqlStatement::InsertKeyword() const
{
    TLz_InsertStmt* root = InsertRoot();
    // Raw token 0 is the verb and raw token 1 is INTO when it was written, as the walk relies on.
    return root && root->RawTokenCount() > 0 ? root->RawToken(0) : nullptr;
}

TSourceToken* TInsertSqlStatement::ValuesKeyword() const
{
    TLz_InsertStmt* root = InsertRoot();
    TLz_Node* rest = root ? root->_insert_restnode : nullptr;
    // The rest node holds VALUES as raw token 0, "(" as 1 and ")" as 2. Without a rest node the
    // result is null, which Break accepts.
    return rest && rest->RawTokenCount() > 0 ? rest->RawToken(0) : nullptr;
}

int TInsertSqlStatement::KeywordWidth() const
{
    TSourceToken* insert = InsertKeyword();
    TSourceToken* next = insert ? insert->NextSolidToken(1, false) : nullptr;
    // The verb is INSERT or, in MySQL, REPLACE.
    const int verb = insert ? static_cast<int>(insert->SourceCode.size()) : 6;
    // The 5 stands for a blank and the four letters of INTO: INSERT INTO is 6 + 5 = 11 wide,
    // REPLACE INTO 7 + 5 = 12. Without a verb token the width is 6.
    return next && next->TokenCode == kCodeInto ? verb + 5 : verb;
}

void TInsertSqlStatement::ppv3_linebreak()
{
    TLz_InsertStmt* root = InsertRoot();
    if (!root)
        return;
    // The break goes after the WITH part, so that INSERT starts a line of its own.
    if (cte)
        if (TSourceToken* end = cte->EndToken())
            end->Setpp_linebreakafter(1);
    const bool separate = Opt().Insert_Parenthesis_in_separate_line();
    // Only ELSE is handled here for a multi-table insert; the branches are laid out as nodes in
    // ppv3_subnodes.
    if (ValueType == ivtMultiTable) {
        Break(root->_stElse);
    } else if (Table) {
        if (Table->RawTokenCount() > 0) {
            TSourceToken* lp = Table->RawToken(0);
            lp->Setpp_linebreakbefore(1);
            // Either "(" stands alone on its line, or it starts the line under the table name with
            // the first column right behind it. ppv3_subnodes reads the same option and must place
            // the columns to match.
            if (separate) {
                lp->Setpp_linebreakafter(1);
            } else {
                lp->Setpp_spacebefore(DmlColumn(this, Table->StartToken()));
                lp->Setpp_spaceafter(0);
            }
        }
        if (Table->RawTokenCount() > 1) {
            TSourceToken* rp = Table->RawToken(1);
            if (separate) {
                // On lines of its own the ")" is set off on both sides; otherwise it is drawn up
                // to the last column, without break or blank.
                rp->Setpp_linebreakbefore(1);
                rp->Setpp_linebreakafter(1);
            } else {
                rp->Setpp_linebreakbefore(0);
                rp->Setpp_spacebefore_afterprevtoken(0);
            }
        }
    }
    // Puts the word that introduces the rows at the start of a line. Which token that is depends
    // on the source, and it may be null, for example when a function table has no VALUES.
    switch (ValueType) {
    case ivtValue: Break(ValuesKeyword()); break;
    case ivtSubquery:
    case ivtMultiTable:
        if (subquery)
            Break(subquery->StartToken());
        break;
    case ivtOracleFuncTable:
    case ivtOracleRecord: Break(root->_stValues); break;
    case ivtMySQLSetColumns: Break(root->_stSet); break;
    default: break;
    }
    // The clause begins with node1 when there is one and with token1 otherwise; the break must go
    // on whichever comes first.
    if (root->_ndOnDuplicate)
        Break(root->_ndOnDuplicate->node1 ? root->_ndOnDuplicate->node1->StartToken() : root->_ndOnDuplicate->token1);
    if (FReturningClause)
        Break(FReturningClause->StartToken());
    DmlBreakIsolation(root->_ndIsolationClause);
}

void TInsertSqlStatement::ppv3_keywordalign()
{
    // SET is given the width of the verb and INTO together, so after INSERT INTO it is padded for
    // 11 characters.
    if (ValueType == ivtMySQLSetColumns && InsertRoot())
        DmlPadKeyword(InsertRoot()->_stSet, KeywordWidth());
    // DEFAULT VALUES keeps its two words together.
    if (ValueType != ivtValue || (InsertRoot() && InsertRoot()->_IsMssqlDefaultValues))
        return;
    // VALUES, six letters long, is fitted to the same width; the other sources return above.
    DmlPadKeyword(ValuesKeyword(), KeywordWidth());
}

void TInsertSqlStatement::ppv3_subnodes()
{
    TLz_InsertStmt* root = InsertRoot();
    if (!root)
        return;
    const bool separate = Opt().Insert_Parenthesis_in_separate_line();
    const int indent = Opt().IndentLen();
    // The parts are laid out in the order they are written, because the later calls take their
    // columns from tokens placed earlier.
    if (cte)
        cte->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (ValueType == ivtMultiTable) {
        ForEachNode(Insert_clause_when_then_list, [&](TLz_Node* n) { n->ppv3(this, true, 0, 0, nullptr, elUnknown); });
        ForEachNode(InsertIntoValues, [&](TLz_Node* n) { n->ppv3(this, true, 0, 0, nullptr, elUnknown); });
    } else if (Table) {
        Table->ppv3(this, false, 0, 0, InsertKeyword(), elUnknown);
    }
    FMssqlClauses.Layout(this);
    // With "(" under the table name, the columns stand one further to the right: a table at column
    // 12 puts them at 13. In the separate style they stand one indent in.
    if (ValueType != ivtMultiTable && Fields().Count() > 0) {
        if (separate)
            Fields().ppv3(this, true, indent, 0, nullptr, elinsertcolumns);
        else
            Fields().ppv3(this, false, 0, DmlColumn(this, Table ? Table->StartToken() : nullptr) + 1, nullptr,
                          elinsertcolumns);
    }
    // This and the next block exclude each other, as RowsOnly requires FValues to be empty.
    if (ValueType == ivtValue && RowsOnly())
        LayOutRows(separate, indent);
    if (ValueType == ivtValue && FValues->Count() > 0) {
        if (separate) {
            FValues->ppv3(this, true, indent, 0, nullptr, elinsertvalues);
        } else {
            // With a "(" the values stand one past it; without one they are aligned by the VALUES
            // keyword instead.
            TLz_Node* rest = root->_insert_restnode;
            TSourceToken* lp = rest && rest->RawTokenCount() > 1 ? rest->RawToken(1) : nullptr;
            // Rows of a T-SQL VALUES list (no parenthesis of their own) stand under the first row.
            if (lp)
                FValues->ppv3(this, false, 0, DmlColumn(this, lp) + 1, nullptr, elinsertvalues);
            else
                FValues->ppv3(this, false, 0, 0, ValuesKeyword(), elinsertvalues);
        }
    }
    // A multi-table insert can also draw on a select, so both kinds pass through here; the option
    // decides only whether it is indented.
    if ((ValueType == ivtSubquery || ValueType == ivtMultiTable) && subquery) {
        if (Opt().Insert_Indent_Select())
            subquery->ppv3(this, true, indent, 0, nullptr, elinsertSubquery);
        else
            subquery->ppv3(this, false, 0, 0, nullptr, elinsertSubquery);
    }
    if (ValueType == ivtOracleFuncTable && root->_ndFuncTable)
        root->_ndFuncTable->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (ValueType == ivtMySQLSetColumns && FSetColumns->Count() > 0)
        FSetColumns->ppv3(this, Opt().update_set_clause_inNewLine(), indent, 0, root->_stSet, elUpdateSetList);
    if (root->_ndOnDuplicate && FOnDuplicate->Count() > 0)
    {
        // The assignments after the first stand under it, past ON DUPLICATE KEY UPDATE.
        TSourceToken* update = root->_ndOnDuplicate->token4;
        // The column of the word, its length and one blank: with UPDATE at column 17 the
        // assignments stand at 17 + 6 + 1 = 24. A clause with assignments must therefore have its
        // token4.
        FOnDuplicate->ppv3(this, false, 0, DmlColumn(this, update) + static_cast<int>(update->SourceCode.size()) + 1,
                           nullptr, elUpdateSetList);
    }
    if (FReturningClause)
        FReturningClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// True only if rows exist and no single value list does. MySQL and DB2 can have both filled, and
// then FValues is the one laid out and walked.
bool TInsertSqlStatement::RowsOnly() const { return FValues->Count() == 0 && !FMultiValues.empty(); }

// FMultiValues must not be empty, since the first row is read at once; the caller makes sure of it
// through RowsOnly.
void TInsertSqlStatement::LayOutRows(bool separate, int indent)
{
    // Every row starts a line: under the first row's "(", or one indent in when the rows stand
    // on lines of their own; the values of a row stay on its line.
    TSourceToken* first = FMultiValues[0]->_stLparen;
    // The first row is moved only in the separate style; otherwise it stays where it is, behind
    // VALUES.
    if (separate && first) {
        first->Setpp_linebreakbefore(1);
        first->Setpp_spacebefore(indent);
    }
    // The column is taken from the first row's "(", so that row must have its place by now. Later
    // rows are put at the same column: with an indent of 2, each "(" stands at 2.
    const int column = separate ? indent : DmlColumn(this, first);
    for (std::size_t i = 0; i < FMultiValues.size(); ++i) {
        TLzFieldList& row = *FMultiValues[i];
        if (i > 0 && row._stLparen) {
            row._stLparen->Setpp_linebreakbefore(1);
            row._stLparen->Setpp_spacebefore(column);
        }
        // Each value is given the column it already has, so the values stay on the row's line.
        for (int k = 0; k < row.Count(); ++k)
            row.Items(k)->ppv3(this, false, 0, DmlColumn(this, row.Items(k)->StartToken()), nullptr, elinsertvalues);
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

std::u16string TInsertSqlStatement::TableText() { return DmlTextOr(FTableText, Table); }

std::u16string TInsertSqlStatement::ColumnListText()
{
    // A text already set takes precedence; the text built below is returned without being kept.
    if (!FColumnListText.empty())
        return FColumnListText;
    return DmlJoinFields(Fields(), false, true, false, asWrapped);
}

std::u16string TInsertSqlStatement::ValueListText()
{
    if (!FValueListText.empty())
        return FValueListText;
    if (ValueType == ivtSubquery)
        return subquery ? subquery->AsText() : std::u16string();
    // Covers only FValues, so it is empty when RowsOnly is true; the rows are then asked for
    // through MultiValueListText.
    return DmlJoinFields(*FValues, false, false, false, asWrapped);
}

std::u16string TInsertSqlStatement::ReturningClauseText() { return DmlTextOr(FReturningClauseText, FReturningClause); }

std::u16string TInsertSqlStatement::GetValueListAsPrettyText()
{
    if (!FValueListText.empty())
        return FValueListText;
    // Has to come before the test for plain values, which would find FValues empty and return
    // nothing.
    if (ValueType == ivtValue && RowsOnly())
        return GetMultiValuelistAsPrettyText();
    if (ValueType == ivtValue) {
        // The flag must be passed on to the fields before their texts are joined, since each field
        // makes its own text.
        for (int i = 0; i < FValues->Count(); ++i)
            FValues->Items(i)->InPrettyPrint = InPrettyPrint;
        return DmlJoinFields(*FValues, true, true, true, Opt().Insert_Columnlist_Style());
    }
    if (ValueType == ivtSubquery && subquery)
        return subquery->AsPrettyText();
    return {};
}

void TInsertSqlStatement::BuildSqlDesc()
{
    TLz_InsertStmt* root = InsertRoot();
    // A single blank counts as no text too, so that such a clause adds no separator or line of its
    // own.
    auto present = [](const std::u16string& s) { return !s.empty() && s != u" "; };
    std::u16string s = u"insert" + DmlHintText(this, true);
    if (ValueType == ivtMultiTable && root) {
        if (root->_stAll_OR_First)
            s += u" " + root->_stAll_OR_First->SourceCode;
        ForEachNode(Insert_clause_when_then_list, [&](TLz_Node* n) { s += u"\r\n" + n->AsText(); });
        if (root->_stElse)
            s += u"\r\n" + root->_stElse->SourceCode;
        ForEachNode(InsertIntoValues, [&](TLz_Node* n) { s += u"\r\n" + n->AsText(); });
        if (subquery)
            s += u"\r\n" + subquery->AsText();
    } else {
        s += (WithInto ? u" into " : u" ") + TableText();
        const std::u16string columns = ColumnListText();
        const int raw = Table ? Table->RawTokenCount() : 0;
        // Written parentheses are kept even around an empty list: with two raw tokens and no
        // columns the table is followed by "()". Columns without raw tokens get parentheses as
        // well.
        if (raw > 0 || !columns.empty())
            s += u"(";
        if (present(columns))
            s += columns;
        if (raw > 1 || !columns.empty())
            s += u")";
    }
    if (const std::u16string include = FDb2Clauses.IncludeColumnsText(); present(include))
        s += u"\r\n" + include;
    // DoParseStatement sets ValueType only after it has found the record, which is why the cases
    // use root without a test.
    switch (ValueType) {
    case ivtSubquery: s += u" " + ValueListText(); break;
    case ivtOracleFuncTable:
        if (root->_stValues)
            s += u" " + LzTokText(root->_stValues, true);
        s += u" " + LzNodeText(root->_ndFuncTable, true);
        break;
    case ivtOracleRecord:
        s += u" " + LzTokText(root->_stValues, true) + u" " + LzNodeText(root->_ndRecordName, true);
        break;
    case ivtMultiTable: break;
    case ivtMySQLSetColumns:
        s += u"  set " + DmlJoinFields(*FSetColumns, true, true, true, Opt().Update_Columnlist_Style());
        break;
    default:
        // The rows carry their own parentheses: each row is written once, as typed.
        if (RowsInMultiValues() || RowsOnly()) {
            // The two rows (1,2) and (3,4) give " values (1,2),(3,4)". The parentheses come from
            // the rows, unlike the branch below, which adds one pair around the single list.
            const std::u16string rows = MultiValueListText();
            s += rows.empty() ? u" values( )" : u" values " + rows;
        } else {
            s += u" values (" + ValueListText() + u")";
        }
        break;
    }
    if (const std::u16string isolation = FDb2Clauses.IsolationClauseText(); present(isolation))
        s += u"\r\n" + isolation;
    if (FOnDuplicate->Count() > 0)
        s += u"\r\n  on duplicate key update " +
             DmlJoinFields(*FOnDuplicate, true, true, true, Opt().Update_Columnlist_Style());
    if (const std::u16string r = ReturningClauseText(); present(r))
        s += u"\r\n" + r;
    // Placed in front only now, when the text of the insert itself is complete; the line break
    // keeps INSERT at the start of its line.
    if (cte)
        s = EnsureTrailingLineBreak(cte->AsText()) + s;
    if (_semicolon)
        s += _semicolon->SourceCode;
    FSqlDesc = s;
}

std::u16string TInsertSqlStatement::GetAsXmlText()
{
    std::u16string s = std::u16string(u"<insertstmt withinto=\"") + (WithInto ? u"true" : u"false") + u"\">";
    if (cte)
        s = EnsureTrailingLineBreak(s) + cte->AsXmlText();
    if (Table)
        s += Table->AsXmlText();
    if (Fields().Count() > 0)
        s += Fields().AsXmlText();
    // The element is written for every source, and stays empty for a record or a multi-table
    // insert, which have no case below.
    s += u"<insertvalue>";
    TLz_InsertStmt* root = InsertRoot();
    switch (ValueType) {
    case ivtValue:
        // Decides between many rows and one list in the same way as the layout and the walk.
        if (RowsOnly()) {
            s += u"<multivalues>";
            for (auto& row : FMultiValues)
                s += row->AsXmlText();
            s += u"</multivalues>";
        } else {
            s += u"<singlevalues>" + FValues->AsXmlText() + u"</singlevalues>";
        }
        break;
    case ivtSubquery:
        if (subquery)
            s += subquery->AsXmlText();
        break;
    case ivtOracleFuncTable:
        // VALUES may be missing before a function table, so each part adds nothing when it is
        // null.
        s += u"<ivtoraclefunctable>" + (root->_stValues ? root->_stValues->AsXmlText() : std::u16string()) +
             (root->_ndFuncTable ? root->_ndFuncTable->AsXmlText() : std::u16string()) + u"</ivtoraclefunctable>";
        break;
    case ivtMySQLSetColumns:
        s += u"<ivtmysqlsetcolumns>" + (root->_stSet ? root->_stSet->AsXmlText() : std::u16string()) +
             FSetColumns->AsXmlText() + u"</ivtmysqlsetcolumns>";
        break;
    default: break;
    }
    s += u"</insertvalue>";
    if (FReturningClause)
        s += FReturningClause->AsXmlText();
    return s + u"</insertstmt>";
}

void TInsertSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_InsertStmt* root = InsertRoot();
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(cte, pVisitor);
        LzVisit(InsertKeyword(), pVisitor);
        // Raw token 1 is taken for INTO only when the flag is set; a multi-table insert has it
        // cleared, as its branches visit their own targets.
        if (WithInto && root->RawTokenCount() > 1)
            LzVisit(root->RawToken(1), pVisitor);
        if (ValueType == ivtMultiTable) {
            LzVisit(root->_stAll_OR_First, pVisitor);
            ForEachNode(Insert_clause_when_then_list, [&](TLz_Node* n) { LzVisit(n, pVisitor); });
            LzVisit(root->_stElse, pVisitor);
            ForEachNode(InsertIntoValues, [&](TLz_Node* n) { LzVisit(n, pVisitor); });
        } else if (Table) {
            LzVisit(Table, pVisitor);
            // The parentheses are visited around the columns, which is why "(" and ")" are fetched
            // one by one from the table's raw tokens.
            if (Table->RawTokenCount() > 0)
                LzVisit(Table->RawToken(0), pVisitor);
            LzVisit(&Fields(), pVisitor);
            if (Table->RawTokenCount() > 1)
                LzVisit(Table->RawToken(1), pVisitor);
        }
        TLz_Node* rest = root->_insert_restnode;
        switch (ValueType) {
        case ivtValue:
            // Passes VALUES and the "(" if there is one; the ")" is raw token 2 and has to wait
            // until the values have been visited.
            for (int i = 0; rest && i < rest->RawTokenCount() && i < 2; ++i)
                LzVisit(rest->RawToken(i), pVisitor);
            // Rows are walked only when FValues is empty, so no value is visited twice in the
            // dialects that fill both.
            if (RowsOnly())
                VisitValueRows(FMultiValues, pVisitor);
            LzVisit(FValues.get(), pVisitor);
            if (rest && rest->RawTokenCount() > 2)
                LzVisit(rest->RawToken(2), pVisitor);
            break;
        case ivtSubquery:
        case ivtMultiTable: LzVisit(subquery, pVisitor); break;
        case ivtOracleFuncTable:
            LzVisit(root->_stValues, pVisitor);
            LzVisit(root->_ndFuncTable, pVisitor);
            break;
        case ivtOracleRecord:
            LzVisit(root->_stValues, pVisitor);
            LzVisit(root->_ndRecordName, pVisitor);
            break;
        case ivtMySQLSetColumns:
            LzVisit(root->_stSet, pVisitor);
            LzVisit(FSetColumns.get(), pVisitor);
            break;
        default: break;
        }
        // The closing clauses follow whichever source was visited, in the order they are written,
        // with the semicolon last.
        LzVisit(FOnDuplicate.get(), pVisitor);
        LzVisit(FReturningClause, pVisitor);
        DmlVisitIsolation(root->_ndIsolationClause, pVisitor);
        LzVisit(_semicolon, pVisitor);
    });
}
