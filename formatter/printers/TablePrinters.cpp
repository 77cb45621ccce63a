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

std::u16string Text(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }
std::u16string Text(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

// A token after a blank, when the token is there.
void AddAfterBlank(std::u16string& s, TSourceToken* t)
{
    if (t)
        s += u" " + t->AsPrettyText();
}

TSourceToken* Raw(TLz_Node* node, int i) { return node && node->RawTokenCount() > i ? node->RawToken(i) : nullptr; }

// A statement the printer parses on demand; false when it still does not parse.
bool ParsedOnDemand(TCustomSqlStatement* s)
{
    if (!s->IsParsed)
        s->ParseStatement(nullptr, false);
    return s->IsParsed;
}

// Each option of a MySQL table-option list on a line of its own, with the separator it was
// written with in front of every option but the first.
std::u16string MySqlTableOptions(std::u16string s, TLz_List* options)
{
    s = EnsureTrailingLineBreak(s);
    bool first = true;
    for (int i = 0; i < options->Count(); ++i) {
        TLz_Node* option = options->NodeAt(i);
        if (!option)
            continue;
        if (!first) {
            if (option->TokenBefore)
                s += Text(option->TokenBefore);
            s = EnsureTrailingLineBreak(s);
        }
        s += Text(option);
        first = false;
    }
    return s;
}

// What trails the last token (its line end) is not part of the statement's text.
std::u16string WithoutTrailingLineEnd(std::u16string s)
{
    while (!s.empty() && (s.back() == u'\n' || s.back() == u'\r'))
        s.pop_back();
    return s;
}

// A clause on a new line, indented by two.
void AddIndentedClause(std::u16string& s, TLz_Node* clause)
{
    if (clause)
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(Text(clause), 2);
}

}  // namespace

std::u16string TCreateTableSqlStatementPP::GetAsPrettyText()
{
    auto* st = dynamic_cast<TCreateTableSqlStatement*>(Owner());
    if (!st)
        return OwnerMismatch(u"TCreateTableSqlStatement");
    if (!ParsedOnDemand(st))
        return {};
    TLz_CreateTableStmt* root = st->CreateRoot();
    if (!root)
        return {};
    st->InPrettyPrint = true;
    TLzFieldList& fields = st->Fields();
    const bool hasColumns = fields.Count() > 0;
    const bool hasElements = hasColumns || st->TableConstraints.Count() > 0;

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

    // Stacked columns line their types up: every name padded to the widest one (a leading
    // comma counts towards the width of the names after the first).
    if (hasColumns && lf_align_style == asStacked) {
        const int c = lf_comma == lfBeforeComma ? 1 : lf_comma == lfbeforeCommaWithSpace ? 2 : 0;
        int a = LastLineLength(fields.Items(0)->FieldName());
        for (int i = 1; i < fields.Count(); ++i)
            a = std::max(a, LastLineLength(fields.Items(i)->FieldName()) + c);
        for (int i = 0; i < fields.Count(); ++i)
            fields.Items(i)->alignlen = i == 0 ? a : a - c;
    }
    std::u16string list;
    for (int i = 0; i < fields.Count(); ++i) {
        list += IndentLines(fields.Items(i)->AsPrettyText(), LastLineLength(list));
        if (i + 1 < fields.Count()) {
            TSourceToken* comma = fields.Items(i + 1)->TokenBefore;
            list = LzFormatLfCommaText(list, comma ? Text(comma) : u",", lf_align_style, lf_comma);
        }
    }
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
            TSourceToken* before = st->TableConstraints.Items(0)->TokenBefore;
            s0 = before ? Text(before) : u" ";
        }
        list = EnsureTrailingLineBreak(list + s0) + constraints;
    }
    if (!list.empty())
        s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(list, 2);
    if (hasElements)
        AddAfterBlank(s, Raw(root, 3));

    if (st->DBVendor() == DbVMysql) {
        if (root->CreateTableOptions)
            s = MySqlTableOptions(s, root->CreateTableOptions);
        AddAfterBlank(s, root->_withlikelp);
        AddAfterBlank(s, root->_withLike);
        if (root->_withlikename)
            s += u" " + Text(root->_withlikename);
        AddAfterBlank(s, root->_withlikerp);
    }
    if (TLz_DummyNode* onCommit = st->opt_oncommitclause)
        for (TSourceToken* t : {onCommit->token1, onCommit->token2, onCommit->token3, onCommit->token4})
            AddAfterBlank(s, t);
    if (st->IsCreate_table_propertiesAhead)
        AddIndentedClause(s, st->opt_Create_table_properties);
    AddIndentedClause(s, st->opt_physical_properties);
    if (!st->IsCreate_table_propertiesAhead)
        AddIndentedClause(s, st->opt_Create_table_properties);
    AddIndentedClause(s, st->opt_partitioning);
    if (TSelectSqlStatement* query = st->SelectStmt()) {
        s = EnsureTrailingLineBreak(s);
        std::u16string q;
        if (root->_opt_mysql_createtable_SelectStmt && root->_opt_mysql_createtable_SelectStmt->token2)
            q = Text(root->_opt_mysql_createtable_SelectStmt->token2) + u" ";
        q += Text(st->_stAs);
        if (!q.empty())
            s = EnsureTrailingLineBreak(s + q);
        s += u"  " + IndentLines(query->AsPrettyText(), 2);
    }
    st->InPrettyPrint = false;
    return WithoutTrailingLineEnd(s);
}

std::u16string TAlterTableStatementPP::GetAsPrettyText()
{
    auto* st = dynamic_cast<TAlterTableStatement*>(Owner());
    if (!st)
        return OwnerMismatch(u"TAlterTableStatement");
    if (!ParsedOnDemand(st))
        return {};
    TLz_alterTableStmt* root = st->AlterRoot();
    if (!root)
        return {};
    st->InPrettyPrint = true;
    std::u16string s = Text(root->_kwAlter);
    AddAfterBlank(s, root->_ignoreToken);
    AddAfterBlank(s, root->_kwTable);
    if (root->_ndTablename)
        s += u" " + Text(root->_ndTablename);
    const TLzAlterTableOptionList& actions = st->AlterTableOptionList();
    if (actions.Count() > 0) {
        s = EnsureTrailingLineBreak(s);
        for (int i = 0; i < actions.Count(); ++i) {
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
        if (!st->OracleEnableDisableClause.empty()) {
            s += u" " + st->OracleEnableDisableClause;
        } else if (root->_ndOpt_enable_disable_clauses) {
            const std::u16string clauses = Text(root->_ndOpt_enable_disable_clauses);
            s += u" " + IndentLines(clauses, LastLineLength(s) + 1);
        }
    } else if (st->DBVendor() == DbVMysql && root->CreateTableOptions) {
        s = MySqlTableOptions(s, root->CreateTableOptions);
    }
    st->InPrettyPrint = false;
    return WithoutTrailingLineEnd(s);
}

std::u16string TLzConstraintRefClausePP::GetAsPrettyText()
{
    auto* clause = dynamic_cast<TLzConstraintRefClause*>(Owner());
    if (!clause)
        return OwnerMismatch(u"TLzConstraintRefClause");
    return clause->AsText();
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TLzConstraintRefClause::CreatePP()
{
    if (!fPP)
        fPP = new TLzConstraintRefClausePP(this);
}

void TAlterTableStatement::CreatePP()
{
    if (!fPP)
        fPP = new TAlterTableStatementPP(this);
}

void TCreateTableSqlStatement::CreatePP()
{
    if (!fPP)
        fPP = new TCreateTableSqlStatementPP(this);
}
