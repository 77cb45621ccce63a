/*
 * Builds the text of CREATE TABLE and ALTER TABLE statements from their parsed nodes by appending
 * pieces to one growing string. For CREATE TABLE, PrintParsed writes the head up to the opening
 * bracket, ElementsText supplies the columns and table constraints, and AddTrailingClauses appends
 * what follows the closing bracket. Because the pieces are only ever appended, the order of the
 * calls is the order of the clauses in the output. The small helpers at the top decide whether a
 * piece continues the current line or starts a new one, and the CreatePP methods at the end attach
 * the printers to their nodes.
 */
#include "printers/TablePrinters.h"

#include <algorithm>
#include <initializer_list>

#include "tree/DottedName.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/SelectStatement.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/TreeVisitors.h"

namespace {

std::u16string Text(TSourceToken* t) { return PPTok(t); }
std::u16string Text(TLz_Node* n) { return PPNode(n); }
void AddAfterBlank(std::u16string& s, TSourceToken* t) { PPAppendWord(s, t); }
// Gives null for a missing node as well as for an index past its raw tokens, so a caller can ask
// for a position without checking the count first.
TSourceToken* Raw(TLz_Node* node, int i) { return node && node->RawTokenCount() > i ? node->RawToken(i) : nullptr; }

// Each option of a MySQL table-option list on a line of its own, with the separator it was
// written with in front of every option but the first.
std::u16string MySqlTableOptions(std::u16string s, TLz_List* options)
{
    s = EnsureTrailingLineBreak(s);
    // A flag rather than the index marks the first option, because null entries are skipped: if
    // entry 0 is null, entry 1 is the first one written and must get no separator.
    bool first = true;
    for (int i = 0; i < options->Count(); ++i) {
        TLz_Node* option = options->NodeAt(i);
        if (!option)
            continue;
        if (!first) {
            // The separator goes on the end of the previous option's line, before the break.
            // Options A and B parted by a comma come out as "A," and then "B" on the next line;
            // without a separator only the break is added.
            if (option->TokenBefore)
                s += Text(option->TokenBefore);
            s = EnsureTrailingLineBreak(s);
        }
        s += Text(option);
        first = false;
    }
    return s;
}


// A clause on a new line, indented by two.
void AddIndentedClause(std::u16string& s, TLz_Node* clause)
{
    // A null clause leaves the text untouched, without even a line break, so callers pass optional
    // clauses directly. The two blanks written here place the first line, and IndentLines brings
    // the clause's further lines to the same margin.
    if (clause)
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(Text(clause), 2);
}

// A clause on a new line, as it is.
void AddClauseLine(std::u16string& s, TLz_Node* clause)
{
    if (clause)
        s = EnsureTrailingLineBreak(s) + Text(clause);
}

}  // namespace

std::u16string TCreateTableSqlStatementPP::PrintParsed(TCreateTableSqlStatement& statement)
{
    TCreateTableSqlStatement* st = &statement;
    TLz_CreateTableStmt* root = st->CreateRoot();
    if (!root)
        return {};
    // The brackets belong to the element list: a table made only from a query or from another
    // table has neither columns nor constraints, and then raw tokens 2 and 3 are not written.
    const bool hasElements = st->Fields().Count() > 0 || st->TableConstraints.Count() > 0;

    // Raw tokens 0 and 1 are the statement's opening words, and the temporary-table words have to
    // go between them, so the head is put together token by token.
    std::u16string s = Text(Raw(root, 0));
    if (root->_temptable) {
        AddAfterBlank(s, root->_temptable->token1);
        AddAfterBlank(s, root->_temptable->token2);
    }
    AddAfterBlank(s, Raw(root, 1));
    if (st->DBVendor() == DbVMysql && root->_if_not_exists)
        for (TSourceToken* t : {root->_if_not_exists->token1, root->_if_not_exists->token2, root->_if_not_exists->token3})
            AddAfterBlank(s, t);
    if (root->q_name)
        s += u" " + Text(root->q_name);
    AddAfterBlank(s, root->_stOf);
    if (root->_ndOfType)
        s += u" " + Text(root->_ndOfType);
    if (hasElements)
        AddAfterBlank(s, Raw(root, 2));
    const std::u16string list = ElementsText(*st);
    if (!list.empty())
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(list, 2);
    // _stMssqlComma is a comma left after the last element; it is kept and written just ahead of
    // the closing bracket.
    if (hasElements)
        s += u" " + Text(root->_stMssqlComma) + Text(Raw(root, 3));
    AddTrailingClauses(s, *st);
    return PPWithOwnSemicolon(s, *st);
}

std::u16string TCreateTableSqlStatementPP::ElementsText(TCreateTableSqlStatement& statement)
{
    TCreateTableSqlStatement* st = &statement;
    TLzFieldList& fields = st->Fields();
    const bool hasColumns = fields.Count() > 0;
    // Without global options the list is stacked, with the comma at the end of the line.
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->Createtable_Fieldlist_Style() : asStacked;
    const TLinefeedsCommaOption comma = GlobalFmtOpt ? GlobalFmtOpt->Createtable_Fieldlist_Comma_option() : lfAfterComma;
    // Stacked columns line their types up: every name padded to the widest one (a leading
    // comma counts towards the width of the names after the first).
    if (hasColumns && style == asStacked) {
        // c is the width a leading comma takes: 1 for the comma, 2 with its blank. With names of 2
        // and 8 characters and c = 1, a is max(2, 8 + 1) = 9; the first name is padded to 9 and
        // the second to 8, so behind its comma its type starts in the same column.
        const int c = comma == lfBeforeComma ? 1 : comma == lfbeforeCommaWithSpace ? 2 : 0;
        int a = LastLineLength(fields.Items(0)->FieldName());
        for (int i = 1; i < fields.Count(); ++i)
            a = std::max(a, LastLineLength(fields.Items(i)->FieldName()) + c);
        // This has to run before the columns are printed below, since alignlen is their padding
        // width. In a style other than stacked it is left as it was.
        for (int i = 0; i < fields.Count(); ++i)
            fields.Items(i)->alignlen = i == 0 ? a : a - c;
    }
    std::u16string list;
    for (int i = 0; i < fields.Count(); ++i) {
        // The indent is the length of the line written so far, so a column that spans several
        // lines hangs under its own start, even after a leading comma or other columns on the same
        // line.
        list += IndentLines(fields.Items(i)->AsPrettyText(), LastLineLength(list));
        if (i + 1 < fields.Count()) {
            // A separator is stored on the element that follows it, hence the look at the next
            // field; a comma stands in when that field has none.
            TSourceToken* sep = fields.Items(i + 1)->TokenBefore;
            PPAppendSeparator(list, sep ? Text(sep) : u",", style, comma);
        }
    }
    // Constraints are gathered apart from the columns, one to a line with the separator at the
    // line's end, whatever comma option the columns use.
    std::u16string constraints;
    for (int i = 0; i < st->TableConstraints.Count(); ++i) {
        constraints += st->TableConstraints.Items(i)->AsPrettyText();
        if (i + 1 < st->TableConstraints.Count()) {
            if (TSourceToken* before = st->TableConstraints.Items(i + 1)->TokenBefore)
                constraints += Text(before);
            constraints = EnsureTrailingLineBreak(constraints);
        }
    }
    if (!constraints.empty()) {
        std::u16string s0;
        if (hasColumns) {
            // The first constraint's own separator parts it from the last column, so it is written
            // only when there are columns.
            TSourceToken* before = st->TableConstraints.Items(0)->TokenBefore;
            s0 = before ? Text(before) : u" ";
        }
        list = EnsureTrailingLineBreak(list + s0) + constraints;
    }
    return list;
}

void TCreateTableSqlStatementPP::AddTrailingClauses(std::u16string& s, TCreateTableSqlStatement& statement)
{
    TCreateTableSqlStatement* st = &statement;
    TLz_CreateTableStmt* root = st->CreateRoot();
    if (st->DBVendor() == DbVMysql) {
        if (root->CreateTableOptions)
            s = MySqlTableOptions(s, root->CreateTableOptions);
        AddAfterBlank(s, root->_withlikelp);
        AddAfterBlank(s, root->_withLike);
        if (root->_withlikename)
            s += u" " + Text(root->_withlikename);
        AddAfterBlank(s, root->_withlikerp);
    }
    if (st->DBVendor() == DbVDB2) {
        AddAfterBlank(s, root->_withLike);
        if (root->_withlikename)
            s += u" " + Text(root->_withlikename);
        if (root->_ndStagingTable) {
            AddAfterBlank(s, root->_stFor);
            s += u" " + Text(root->_ndStagingTable);
            AddAfterBlank(s, root->_stPropgate);
            AddAfterBlank(s, root->_stImmediate);
        }
    }
    AddClauseLine(s, root->_ndDb2CreateTablePartition);
    AddClauseLine(s, root->_ndDb2OrganizeBy);
    if (TLz_DummyNode* log = root->_ndLogsqlchange) {
        s = EnsureTrailingLineBreak(s) + Text(log->token1);
        AddAfterBlank(s, log->token2);
        AddAfterBlank(s, log->token3);
    }
    AddClauseLine(s, root->_ndDb2InTablespace);
    AddClauseLine(s, root->_ndDb2Createtableoptions);
    // These words stay on the current line, unlike the clauses around them that start a new one.
    if (TLz_DummyNode* onCommit = st->opt_oncommitclause)
        for (TSourceToken* t : {onCommit->token1, onCommit->token2, onCommit->token3, onCommit->token4})
            AddAfterBlank(s, t);
    AddClauseLine(s, root->_onfilegroupnode);
    if (TLz_DummyNode* textImage = root->_ontextimagefilegroupnode) {
        AddAfterBlank(s, textImage->token1);
        AddAfterBlank(s, textImage->token2);
        AddAfterBlank(s, textImage->token3);  // FILESTREAM_ON
        AddAfterBlank(s, textImage->token4);
    }
    // The flag tells on which side of the physical properties the table properties stand. The two
    // tests are opposites, so the clause is written once.
    if (st->IsCreate_table_propertiesAhead)
        AddIndentedClause(s, st->opt_Create_table_properties);
    // DB2's clauses stand in their own fields, written above; its physical properties hold the
    // same tokens again, for the layout engine.
    if (st->DBVendor() != DbVDB2)
        AddIndentedClause(s, st->opt_physical_properties);
    if (!st->IsCreate_table_propertiesAhead)
        AddIndentedClause(s, st->opt_Create_table_properties);
    AddIndentedClause(s, st->opt_partitioning);
    if (TSelectSqlStatement* query = st->SelectStmt()) {
        s = EnsureTrailingLineBreak(s);
        std::u16string q;
        // The words ahead of the query share one line, and the query starts below them, indented
        // by two. With no such words, no line is spent on them.
        if (root->_opt_mysql_createtable_SelectStmt && root->_opt_mysql_createtable_SelectStmt->token2)
            q = Text(root->_opt_mysql_createtable_SelectStmt->token2) + u" ";
        q += Text(st->_stAs);
        if (!q.empty())
            s = EnsureTrailingLineBreak(s + q);
        s += u"  " + IndentLines(PPMarkedText(query), 2);
    }
    // Comes after the query because these DB2 options close the statement.
    AddClauseLine(s, root->_ndDb2MaterializedQueryTableOptions);
}

std::u16string TAlterTableStatementPP::PrintParsed(TAlterTableStatement& statement)
{
    TAlterTableStatement* st = &statement;
    TLz_alterTableStmt* root = st->AlterRoot();
    if (!root)
        return {};
    std::u16string s = Text(root->_kwAlter);
    AddAfterBlank(s, root->_ignoreToken);
    AddAfterBlank(s, root->_kwTable);
    if (root->_ndTablename)
        s += u" " + Text(root->_ndTablename);
    const TLzAlterTableOptionList& actions = st->AlterTableOptionList();
    if (actions.Count() > 0) {
        s = EnsureTrailingLineBreak(s);
        for (int i = 0; i < actions.Count(); ++i) {
            // The break is added only between actions, so the text after the last one can continue
            // on its line.
            s += actions.GetItem(i)->AsPrettyText();
            if (i + 1 == actions.Count())
                break;
            TLzAlterTableOption* next = actions.GetItem(i + 1);
            if (next->TokenBefore)
                s += Text(next->TokenBefore);
            else if (st->DBVendor() == DbVMysql)
                s += u",";  // a MySQL list without a separator of its own still reads with its comma
            s = EnsureTrailingLineBreak(s);
        }
    }
    if (st->DBVendor() == DbVOracle) {
        // The clause text held by the statement takes precedence over the parsed node; only one of
        // them is written.
        if (!st->OracleEnableDisableClause.empty()) {
            s += u" " + st->OracleEnableDisableClause;
        } else if (root->_ndOpt_enable_disable_clauses) {
            const std::u16string clauses = Text(root->_ndOpt_enable_disable_clauses);
            // The extra 1 counts the blank in front: after a last line of 10 characters the clause
            // starts at offset 11, and its further lines are indented by 11.
            s += u" " + IndentLines(clauses, LastLineLength(s) + 1);
        }
    } else if (st->DBVendor() == DbVMysql && root->CreateTableOptions) {
        // MySQL table options follow the actions on lines of their own, or the table name when
        // there are no actions.
        s = MySqlTableOptions(s, root->CreateTableOptions);
    }
    return PPWithOwnSemicolon(s, *st);
}

std::u16string TLzConstraintRefClausePP::Print(TLzConstraintRefClause& clause) { return clause.AsText(); }

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TLzConstraintRefClause::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzConstraintRefClausePP(this));
}

void TAlterTableStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TAlterTableStatementPP(this));
}

void TCreateTableSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TCreateTableSqlStatementPP(this));
}
