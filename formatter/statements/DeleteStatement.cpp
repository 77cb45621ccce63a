/*
 * Turns a DELETE parse record into the statement model and then lays that model out or renders it
 * as a description, XML or a visitor walk. DoParseStatement has to run first: it fills the target
 * Table or the two join lists, the WHERE condition and the clause helpers, which the ppv3 methods
 * and the renderers then read. Layout and output branch on one test, whether either join list has
 * entries: if so the multi-table helpers take over, otherwise the single Table is used. Work
 * common to the data-change statements goes through the Dml functions, and ORDER BY and LIMIT
 * through FSortLimit.
 */
#include "statements/DeleteStatement.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "model/StmtClauses.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "statements/DmlShared.h"
#include "statements/SelectStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"

namespace {

// The bool exists only so that the lambda runs during static initialization and registers the
// factory for the Delete class. The factory hands back a newly allocated statement through a raw
// pointer.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::Delete, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TDeleteSqlStatement(v);
    });
    return true;
}();

}  // namespace

TDeleteSqlStatement::TDeleteSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor), FDeletedTables(std::make_unique<TLzJoinList>()),
      FJoinTables(std::make_unique<TLzJoinList>())
{
    (void)gRegistered;
    SqlStatementType = sstDelete;
    StatementClass = TLzStmtClass::Delete;
}

TDeleteSqlStatement::~TDeleteSqlStatement() = default;

// Asked at every step of the model, the layout and the walk: the root is of exactly this class.
TLz_DeleteStmt* TDeleteSqlStatement::DeleteRoot() const { return LzNodeCast<TLz_DeleteStmt>(fcRoot); }

// The join lists are emptied and not replaced, so references obtained from DeletedTables() and
// JoinTables() stay valid across a reset. The members handled here go first and the base class
// reset runs last.
void TDeleteSqlStatement::ResetModel()
{
    cte = nullptr;
    FDeletedTables->Clear();
    FJoinTables->Clear();
    if (Table)
        Table->clear();
    FDb2Clauses.Clear();
    FSortLimit.Clear();
    TCustomSqlStatement::ResetModel();
}

// Returns 0 on success and -1 when the root is no DELETE record, no target table results, the
// RETURNING node has an unexpected class, or a standard exception is thrown while reading.
// IsParsed is set on the success path alone, and Iterate depends on it.
int TDeleteSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLz_DeleteStmt* root = DeleteRoot();
    if (!root || root->Nodetype() != T_DeleteStmt)
        return -1;
    SetOwnerStmt(pSql);
    try {
        if (root->_lstCommon_table_expressions)
            ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith);
        // The scan starts at the DELETE token itself, so only a hint written directly after the
        // verb is found, not one further on.
        DmlScanOracleHint(this, root->_stDelete);
        // A second parse of the same text keeps what FROM says.
        FIsHasFrom = !root->ignorefrom && root->_stFrom;
        _IsUsing = root->_stUsing != nullptr;
        // MySQL's deleted tables, or the joined tables an MS Access DELETE t.* FROM reads.
        if ((IsMySQL() && root->_lstDeletedTables) || root->_lstRefTables)
            ParseMySQLTables(root);
        else
            Table = TableRefToTable(this, root->_tableref);
        // Either path can end without a table, for example when no list item turns into a join. A
        // DELETE without a target is rejected before its clauses are read.
        if (!Table)
            return -1;
        DmlBuildWhere(this, root->whereClause, root->_whereClauseNode);
        FMssqlClauses.Parse(this, root->_ndOutputClause, root->_fromlistnode, root->_ndOptionClause);
        FDb2Clauses.Read(root->_ndIncludeColumns, root->_ndIsolationClause);
        FSortLimit.Read(this, root->_sortclausenode, root->_limitClause);
        // A RETURNING node of another class fails the parse instead of being dropped silently from
        // the output.
        if (root->returningClause) {
            FReturningClause = dynamic_cast<TLzReturningClause*>(root->returningClause);
            if (!FReturningClause)
                return -1;
        }
    } catch (const std::exception&) {
        return -1;
    }
    // Texts set by a caller win over the parsed nodes in the text getters. They are emptied here
    // so that the getters follow the new parse, which means a caller must set its replacement
    // texts after parsing.
    FReturningClauseText.clear();
    WhereClauseText.clear();
    FTableText.clear();
    IsParsed = true;
    return 0;
}

// Null unless the record has both a condition and a holder with at least one raw token. Token 0 is
// WHERE; for WHERE CURRENT OF the holder has two more, which DmlBuildWhere picks up.
TSourceToken* TDeleteSqlStatement::WhereKeyword() const
{
    TLz_DeleteStmt* root = DeleteRoot();
    TLz_DummyNode* holder = root ? root->_whereClauseNode : nullptr;
    return root && root->whereClause && holder && holder->RawTokenCount() > 0 ? holder->RawToken(0) : nullptr;
}

// Only marks tokens. The break after the last CTE token puts DELETE on its own line. RefKeyword is
// null without joined tables, so the FROM of DELETE FROM t stays beside DELETE, while the FROM of
// DELETE t FROM refs starts a line.
void TDeleteSqlStatement::ppv3_linebreak()
{
    if (cte)
        if (TSourceToken* end = cte->EndToken())
            end->Setpp_linebreakafter(1);
    if (TSourceToken* ref = RefKeyword())
        ref->Setpp_linebreakbefore(1);
    if (TSourceToken* where = WhereKeyword())
        where->Setpp_linebreakbefore(1);
    FSortLimit.LineBreaks();
    FMssqlClauses.LineBreaks();
    if (FReturningClause)
        if (TSourceToken* r = FReturningClause->StartToken())
            r->Setpp_linebreakbefore(1);
    if (TLz_DeleteStmt* root = DeleteRoot())
        DmlBreakIsolation(root->_ndIsolationClause);
}

void TDeleteSqlStatement::ppv3_keywordalign()
{
    TLz_DeleteStmt* root = DeleteRoot();
    if (!root)
        return;
    // Six is the length of DELETE, the longest of the three words padded first: WHERE has five
    // letters and FROM four, so bringing them to one width lines up what follows them. ORDER and
    // LIMIT get the same width.
    DmlPadKeyword(root->_stDelete, 6);
    DmlPadKeyword(RefKeyword(), 6);
    DmlPadKeyword(WhereKeyword(), 6);
    FSortLimit.PadKeywords(6);
    FMssqlClauses.PadKeywords(6);
    if (FReturningClause)
        if (TSourceToken* r = FReturningClause->StartToken())
            r->Setpp_linebreakbefore(1);
}

// Each clause is laid out from the keyword in front of it: the target from DELETE, the reference
// tables from FROM or USING, the condition from WHERE. The table test must match the one in
// BuildSqlDesc, GetAsXmlText and Iterate, or the forms would show different tables.
void TDeleteSqlStatement::ppv3_subnodes()
{
    TLz_DeleteStmt* root = DeleteRoot();
    if (!root)
        return;
    if (cte)
        cte->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (FDeletedTables->Count() > 0 || FJoinTables->Count() > 0)
        LayoutMySQLTables(root);
    else if (Table)
        Table->ppv3(this, false, 0, 0, root->_stDelete, elUnknown);
    FMssqlClauses.Layout(this);
    // The condition always continues on the WHERE line here.
    DmlLayoutWhere(this, WhereKeyword(), false);
    FSortLimit.Layout(this);
    if (FReturningClause)
        FReturningClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

std::u16string TDeleteSqlStatement::TableText() { return DmlTextOr(FTableText, Table); }

std::u16string TDeleteSqlStatement::ReturningClauseText() { return DmlTextOr(FReturningClauseText, FReturningClause); }

// Builds the head first, then puts each further clause on its own line. DELETE FROM t WHERE a=1
// gives "Delete from t", a line break and "Where a=1". The CTE text is put in front near the end,
// so the earlier steps only ever append.
void TDeleteSqlStatement::BuildSqlDesc()
{
    // A text of one blank counts as absent too; otherwise it would leave a bare "Where " or an
    // empty line in the description.
    auto present = [](const std::u16string& s) { return !s.empty() && s != u" "; };
    std::u16string s;
    if (FDeletedTables->Count() > 0 || FJoinTables->Count() > 0) {
        s = MySQLDesc();
    } else {
        s = u"Delete" + DmlHintText(this, true);
        s += FIsHasFrom ? u" from " + TableText() : u" " + TableText();
    }
    if (const std::u16string include = IncludeColumnsText(); present(include))
        s += u"\r\n" + include;
    if (const std::u16string w = DmlWhereText(this); present(w))
        s += u"\r\nWhere " + w;
    if (const std::u16string isolation = IsolationClauseText(); present(isolation))
        s += u"\r\n" + isolation;
    if (const std::u16string r = ReturningClauseText(); present(r))
        s += u"\r\n" + r;
    s = FSortLimit.AddToDescription(s);
    if (cte)
        s = EnsureTrailingLineBreak(cte->AsText()) + s;
    if (_semicolon)
        s += _semicolon->SourceCode;
    FSqlDesc = s;
}

std::u16string TDeleteSqlStatement::GetAsXmlText()
{
    TLz_DeleteStmt* root = DeleteRoot();
    // The attribute tests the FROM token in the record and not FIsHasFrom, so it stays true when
    // ignorefrom has switched that flag off.
    std::u16string s = std::u16string(u"<deletestmt hasfrom=\"") + (root && root->_stFrom ? u"true" : u"false") + u"\">";
    if (cte)
        s += EnsureTrailingLineBreak(cte->AsXmlText());
    if (FDeletedTables->Count() > 0 || FJoinTables->Count() > 0)
        s += MySQLTablesXml();
    else if (Table)
        s += Table->AsXmlText();
    s += DmlWhereXml(this);
    if (FReturningClause)
        s += FReturningClause->AsXmlText();
    s += FSortLimit.AsXmlText();
    return s + u"</deletestmt>";
}

void TDeleteSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_DeleteStmt* root = DeleteRoot();
    // Without a usable record or a completed parse, the members visited below cannot be relied on,
    // so the base class walk is used.
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    // The order of these calls is the order in which a visitor meets the clauses, so a new clause
    // belongs at its place in the statement, before the semicolon.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(cte, pVisitor);
        LzVisit(root->_stDelete, pVisitor);
        DmlVisitModifiers(root->_ndMySQLModifiers, pVisitor);
        if (FDeletedTables->Count() > 0 || FJoinTables->Count() > 0) {
            VisitMySQLTables(root, pVisitor);
        } else {
            LzVisit(root->_stFrom, pVisitor);
            LzVisit(Table, pVisitor);
        }
        DmlVisitWhere(this, root->_whereClauseNode, pVisitor);
        FSortLimit.Visit(pVisitor);
        LzVisit(FReturningClause, pVisitor);
        DmlVisitIsolation(root->_ndIsolationClause, pVisitor);
        LzVisit(_semicolon, pVisitor);
    });
}

bool TDeleteSqlStatement::IsMySQL() const { return DBVendor() == DbVMysql; }

TSourceToken* TDeleteSqlStatement::RefKeyword() const
{
    TLz_DeleteStmt* root = DeleteRoot();
    if (!root || FJoinTables->Count() == 0)
        return nullptr;
    return _IsUsing ? root->_stUsing : root->_stFrom;
}

// Every deleted table and every reference table becomes a join of the statement, as a FROM list
// does; the first table read is the statement's Table.
void TDeleteSqlStatement::ParseMySQLTables(TLz_DeleteStmt* root)
{
    // A null list reads as an empty one, and items that yield no join are skipped, so a join list
    // can be shorter than its parse list.
    auto read = [this](TLz_List* items, TLzJoinList& into) {
        for (int i = 0; items && i < items->Count(); ++i)
            if (TLzJoin* join = FromItemToJoin(this, items->NodeAt(i)))
                into.Add(join);
    };
    read(root->_lstDeletedTables, *FDeletedTables);
    read(root->_lstRefTables, *FJoinTables);
    // The deleted tables are read before the reference tables, so for DELETE t1 FROM t2 the target
    // is t1. With reference tables only, the first of those becomes the target. Swapping the two
    // reads would change Table.
    Table = Tables().Count() > 0 ? Tables().GetTable(0) : nullptr;
}

void TDeleteSqlStatement::LayoutMySQLTables(TLz_DeleteStmt* root)
{
    FDeletedTables->ppv3(this, false, 0, 0, root->_stDelete, elUnknown);
    if (TSourceToken* ref = RefKeyword())
        FJoinTables->ppv3(this, false, 0, 0, ref, elfromclause);
}

// DELETE FROM t, DELETE FROM t USING refs and DELETE t FROM refs, each word where it stands.
void TDeleteSqlStatement::VisitMySQLTables(TLz_DeleteStmt* root, TLzVisitorAbs* pVisitor)
{
    if (FJoinTables->Count() == 0) {
        LzVisit(root->_stFrom, pVisitor);
        LzVisit(FDeletedTables.get(), pVisitor);
    } else if (_IsUsing) {
        LzVisit(root->_stFrom, pVisitor);
        LzVisit(FDeletedTables.get(), pVisitor);
        LzVisit(root->_stUsing, pVisitor);
        LzVisit(FJoinTables.get(), pVisitor);
    } else {
        LzVisit(FDeletedTables.get(), pVisitor);
        LzVisit(root->_stFrom, pVisitor);
        LzVisit(FJoinTables.get(), pVisitor);
    }
}

std::u16string TDeleteSqlStatement::DeletedTableText() { return DmlJoinJoins(*FDeletedTables, false, true); }

std::u16string TDeleteSqlStatement::RefTableText() { return DmlJoinJoins(*FJoinTables, false, true); }

std::u16string TDeleteSqlStatement::FromClauseAsPrettyText() { return DmlJoinJoins(*FJoinTables, true, true); }

// DELETE t1 FROM t2 gives "Delete t1", a line break and "from t2"; the USING form gives "Delete
// from t1" and "using t2". For DELETE t.* FROM t the deleted list is empty, so "t.* " comes from
// the target list and "from t" follows on the next line.
std::u16string TDeleteSqlStatement::MySQLDesc()
{
    TLz_DeleteStmt* root = DeleteRoot();
    std::u16string head = u"Delete " + DmlModifierText(root ? root->_ndMySQLModifiers : nullptr);
    // MS Access names what it deletes before FROM (t.*), where MySQL names tables.
    if (root && root->_lstTargetList)
        head += root->_lstTargetList->AsText() + u" ";
    if (FJoinTables->Count() == 0)
        return head + u"from " + DeletedTableText();
    if (_IsUsing)
        return head + u"from " + DeletedTableText() + u"\r\nusing " + RefTableText();
    return head + DeletedTableText() + u"\r\nfrom " + RefTableText();
}

std::u16string TDeleteSqlStatement::MySQLTablesXml()
{
    std::u16string s = FDeletedTables->AsXmlText();
    if (FJoinTables->Count() == 0)
        return s;
    // The tag records which keyword introduced the reference tables. The deleted tables are
    // written without a tag of their own here.
    const std::u16string tag = _IsUsing ? u"deleteusingtables" : u"deletefromtables";
    return s + u"<" + tag + u">" + FJoinTables->AsXmlText() + u"</" + tag + u">";
}
