/*
 * Models, lays out and describes an UPDATE statement. DoParseStatement reads the parse tree into
 * the statement's tables, fields and clause objects, and the layout, text, XML and visitor methods
 * then work from that model, going back to the tree for keyword tokens and a few dialect nodes.
 * The target takes one of two forms, a list of joins in FUpdateTables or a single Table, and later
 * methods choose by whether the list is empty. Clause texts set by a caller stand in for the built
 * ones until the next successful parse clears them.
 */
#include "statements/UpdateStatement.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "model/StmtClauses.h"
#include "model/StmtJoins.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/DmlShared.h"
#include "statements/SelectStatement.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"

namespace {

// The initializer runs during static initialization and registers the maker as a side effect, so
// the registry has to be usable that early. The constructor mentions the flag so that it counts as
// used.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::Update, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TUpdateSqlStatement(v);
    });
    return true;
}();

// Accepts null, so callers can pass a keyword that the statement may not have.
void Break(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

}  // namespace

TUpdateSqlStatement::TUpdateSqlStatement(TDbVendor pDbVendor)
    : TCustomSqlStatement(pDbVendor), FUpdateTables(std::make_unique<TLzJoinList>())
{
    (void)gRegistered;
    SqlStatementType = sstUpdate;
    StatementClass = TLzStmtClass::Update;
}

TUpdateSqlStatement::~TUpdateSqlStatement() = default;

int TUpdateSqlStatement::UpdateTablesCount() const { return FUpdateTables->Count(); }

// Asked at every step of the model, the layout and the walk: the root is of exactly this class.
TLz_UpdateStmt* TUpdateSqlStatement::UpdateRoot() const { return LzNodeCast<TLz_UpdateStmt>(fcRoot); }

void TUpdateSqlStatement::ResetModel()
{
    cte = nullptr;
    // The list is emptied rather than released, because the other methods dereference
    // FUpdateTables without a null check.
    FUpdateTables->Clear();
    FDb2Clauses.Clear();
    FSortLimit.Clear();
    TCustomSqlStatement::ResetModel();
}

int TUpdateSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLz_UpdateStmt* root = UpdateRoot();
    // Each failure returns -1 without setting IsParsed, which becomes true only after every clause
    // has been read.
    if (!root || root->Nodetype() != T_UpdateStmt)
        return -1;
    SetOwnerStmt(pSql);
    try {
        if (root->_lstCommon_table_expressions)
            ParseCommonTableExpressions(this, root->_lstCommon_table_expressions, root->_stWith, root->_stCommaBeforeWith);
        DmlScanOracleHint(this, UpdateKeyword());
        // With a list of targets every item that yields a join is added, and Table is the first
        // entry of Tables(), or null if there is none. With a single target FUpdateTables gets
        // nothing, which is how later methods tell the two forms apart.
        if (root->_tablerefs) {
            for (int i = 0; i < root->_tablerefs->Count(); ++i)
                if (TLzJoin* join = FromItemToJoin(this, root->_tablerefs->NodeAt(i)))
                    FUpdateTables->Add(join);
            Table = Tables().Count() > 0 ? Tables().GetTable(0) : nullptr;
        } else {
            Table = TableRefToTable(this, root->_tableref);
        }
        // An update without a target table cannot be modelled, so reading ends before the
        // assignments.
        if (!Table)
            return -1;
        DmlAssignmentsToFields(this, root->targetList, Fields());
        if (root->returningClause) {
            // The field points at the tree's own node. A node of another class fails the whole
            // parse instead of being dropped silently.
            FReturningClause = dynamic_cast<TLzReturningClause*>(root->returningClause);
            if (!FReturningClause)
                return -1;
        }
        DmlBuildWhere(this, root->whereClause, root->_whereClauseNode);
        FMssqlClauses.Parse(this, root->_ndOutputClause, root->_fromlistnode, root->_ndOptionClause);
        FDb2Clauses.Read(root->_ndIncludeColumns, root->_ndIsolationClause);
        FSortLimit.Read(this, root->_sortclausenode, root->_limitClause);
    } catch (const std::exception&) {
        // Exceptions from the clause readers end here as an ordinary failure code; what was read
        // before the throw stays in the model.
        return -1;
    }
    // Texts set for an earlier model would otherwise hide the clauses just read, since the text
    // methods prefer them.
    FSetClauseText.clear();
    FTableText.clear();
    FReturningClauseText.clear();
    IsParsed = true;
    return 0;
}

TSourceToken* TUpdateSqlStatement::UpdateKeyword() const
{
    TLz_UpdateStmt* root = UpdateRoot();
    // The root's raw tokens hold the keywords by position: UPDATE at 0 and SET at 1. A missing one
    // gives null.
    return root && root->RawTokenCount() > 0 ? root->RawToken(0) : nullptr;
}

TSourceToken* TUpdateSqlStatement::SetKeyword() const
{
    TLz_UpdateStmt* root = UpdateRoot();
    return root && root->RawTokenCount() > 1 ? root->RawToken(1) : nullptr;
}

TSourceToken* TUpdateSqlStatement::WhereKeyword() const
{
    TLz_UpdateStmt* root = UpdateRoot();
    TLz_DummyNode* holder = root ? root->_whereClauseNode : nullptr;
    // Both a condition and a holder with a token are required, so a holder without a condition
    // yields no keyword to break, pad or lay out.
    return root && root->whereClause && holder && holder->RawTokenCount() > 0 ? holder->RawToken(0) : nullptr;
}

void TUpdateSqlStatement::ppv3_linebreak()
{
    // The WITH list gets its break after its last token, while the clauses below get theirs before
    // their first.
    if (cte)
        if (TSourceToken* end = cte->EndToken())
            end->Setpp_linebreakafter(1);
    Break(SetKeyword());
    Break(WhereKeyword());
    FSortLimit.LineBreaks();
    FMssqlClauses.LineBreaks();
    if (FReturningClause)
        Break(FReturningClause->StartToken());
    if (TLz_UpdateStmt* root = UpdateRoot())
        DmlBreakIsolation(root->_ndIsolationClause);
}

void TUpdateSqlStatement::ppv3_keywordalign()
{
    // Six is the length of "update", the longest of the three keywords here; "set" has 3 letters
    // and "where" has 5.
    DmlPadKeyword(UpdateKeyword(), 6);
    DmlPadKeyword(SetKeyword(), 6);
    DmlPadKeyword(WhereKeyword(), 6);
    FSortLimit.PadKeywords(6);
    FMssqlClauses.PadKeywords(6);
}

void TUpdateSqlStatement::ppv3_subnodes()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (cte)
        cte->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // A list of targets (MySQL's UPDATE t1 JOIN t2 ...) lays out its joins as a FROM list does.
    if (FUpdateTables->Count() > 0)
        FUpdateTables->ppv3(this, false, 0, 0, UpdateKeyword(), elUnknown);
    else if (Table)
        Table->ppv3(this, false, 0, 0, UpdateKeyword(), elUnknown);
    // An empty assignment list is skipped. The options decide whether the list starts on a new
    // line and how far it is indented from SET.
    if (Fields().Count() > 0)
        Fields().ppv3(this, o.update_set_clause_inNewLine(), o.IndentLen(), 0, SetKeyword(), elUpdateSetList);
    FMssqlClauses.Layout(this);
    DmlLayoutWhere(this, WhereKeyword(), true);
    FSortLimit.Layout(this);
    if (FReturningClause)
        FReturningClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

std::u16string TUpdateSqlStatement::TableText()
{
    // A text set by a caller wins even over a list of targets. With FTableText empty and one join
    // in the list, the joins are written out instead.
    if (!FTableText.empty() || FUpdateTables->Count() == 0)
        return DmlTextOr(FTableText, Table);
    return GetUpdateClauseText();
}

std::u16string TUpdateSqlStatement::GetUpdateClauseText() { return DmlJoinJoins(*FUpdateTables, false, false); }

std::u16string TUpdateSqlStatement::GetUpdateClauseAsPrettyText() { return DmlJoinJoins(*FUpdateTables, true, false); }

std::u16string TUpdateSqlStatement::SetClauseText()
{
    // A set text is returned as it is; otherwise the assignments are joined in the configured list
    // style. The pretty variant below does not look at the set text.
    if (!FSetClauseText.empty())
        return FSetClauseText;
    return DmlJoinFields(Fields(), false, true, true, GlobalFmtOpt->Update_Columnlist_Style());
}

std::u16string TUpdateSqlStatement::SetClauseAsPrettyText()
{
    return DmlJoinFields(Fields(), true, true, true, GlobalFmtOpt->Update_Columnlist_Style());
}

std::u16string TUpdateSqlStatement::ReturningClauseText() { return DmlTextOr(FReturningClauseText, FReturningClause); }

void TUpdateSqlStatement::BuildSqlDesc()
{
    // A clause text that is empty or a single blank counts as absent, so no line break or keyword
    // is written for it.
    auto present = [](const std::u16string& s) { return !s.empty() && s != u" "; };
    TLz_UpdateStmt* root = UpdateRoot();
    std::u16string s = u"update " + DmlHintText(this, false) + DmlModifierText(root ? root->_ndMySQLModifiers : nullptr) +
                       TableText();
    if (const std::u16string include = IncludeColumnsText(); present(include))
        s += u"\r\n" + include;
    s += u" set " + SetClauseText();
    // For target t, assignments "a = 1" and condition "b = 2", the text is "update t set a = 1", a
    // line break, then "where b = 2".
    if (const std::u16string w = DmlWhereText(this); present(w))
        s = EnsureTrailingLineBreak(s) + u"where " + w;
    if (const std::u16string r = ReturningClauseText(); present(r))
        s = EnsureTrailingLineBreak(s) + r;
    if (const std::u16string isolation = IsolationClauseText(); present(isolation))
        s += u"\r\n" + isolation;
    s = FSortLimit.AddToDescription(s);
    // The WITH list goes in front of the finished text, so this step comes after the clauses have
    // been appended; the semicolon still ends up last.
    if (cte)
        s = EnsureTrailingLineBreak(cte->AsText()) + s;
    if (_semicolon)
        s += _semicolon->SourceCode;
    FSqlDesc = s;
}

std::u16string TUpdateSqlStatement::GetAsXmlText()
{
    std::u16string s = u"<updatestmt>";
    if (cte)
        s = EnsureTrailingLineBreak(s) + cte->AsXmlText();
    // The same choice as in the layout: the join list when it has entries, else the single table,
    // so the target is not written twice.
    if (FUpdateTables->Count() > 0)
        s += FUpdateTables->AsXmlText();
    else if (Table)
        s += Table->AsXmlText();
    s += Fields().AsXmlText();
    s += DmlWhereXml(this);
    if (FReturningClause)
        s += FReturningClause->AsXmlText();
    s += FSortLimit.AsXmlText();
    return s + u"</updatestmt>";
}

void TUpdateSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_UpdateStmt* root = UpdateRoot();
    // Without a successful parse there is no model to follow, so the base class walk is used.
    if (!root || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(cte, pVisitor);
        LzVisit(UpdateKeyword(), pVisitor);
        DmlVisitModifiers(root->_ndMySQLModifiers, pVisitor);
        if (FUpdateTables->Count() > 0)
            LzVisit(FUpdateTables.get(), pVisitor);
        else
            LzVisit(Table, pVisitor);
        LzVisit(SetKeyword(), pVisitor);
        LzVisit(&Fields(), pVisitor);
        DmlVisitWhere(this, root->_whereClauseNode, pVisitor);
        // The sort and limit clauses are visited before RETURNING and isolation, whereas
        // BuildSqlDesc adds their text after both.
        FSortLimit.Visit(pVisitor);
        LzVisit(FReturningClause, pVisitor);
        DmlVisitIsolation(root->_ndIsolationClause, pVisitor);
        LzVisit(_semicolon, pVisitor);
    });
}
