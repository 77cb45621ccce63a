#include "printers/DmlPrinters.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/DmlNodes.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/DeleteStatement.h"
#include "statements/DmlShared.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SelectStatement.h"
#include "statements/UpdateStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/DottedName.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

const TLzFmtOpt& Opt() { return *GlobalFmtOpt; }

std::u16string WithoutLeadingBlanks(const std::u16string& s)
{
    const std::size_t i = s.find_first_not_of(u' ');
    return i == std::u16string::npos ? std::u16string() : s.substr(i);
}

// The keyword column of a statement: its width and the alignment of its keywords.
struct TKeywordColumn {
    int width;
    TAlignOption align;

    // Keyword K padded into the column and a blank.
    std::u16string Key(const std::u16string& keyword) const { return PPPadKeyword(width, keyword, align) + u" "; }
    // A clause on a new line: keyword K, then body B laid out after the column.
    void Clause(std::u16string& s, const std::u16string& keyword, const std::u16string& body) const
    {
        s = EnsureTrailingLineBreak(s) + Key(keyword) + IndentLines(body, width + 1);
    }
};

// A clause node's text on a new line, when the node is there.
// The solid tokens from `first` through `last` (a semicolon ends them), single blanks between
// them and none inside parentheses or before a comma.
std::u16string WordsThrough(TSourceToken* first, const TSourceToken* last)
{
    std::u16string s;
    TSourceTokenList* list = first && last ? first->Container : nullptr;
    const TSourceToken* before = nullptr;
    for (int i = first ? first->posinlist : 0; list && i >= 0 && i < list->Count() && i <= last->posinlist; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!t || !IsSolidTokenType(t->TokenType))
            continue;
        if (t->TokenType == ttSemicolon)
            break;
        if (before && before->TokenType != ttOpenBracket && t->TokenType != ttCloseBracket && t->TokenType != ttComma)
            s += u" ";
        s += t->SourceCode;
        before = t;
    }
    return s;
}

void AddLine(std::u16string& s, TLz_Node* clause)
{
    if (clause)
        s = EnsureTrailingLineBreak(s) + PPNode(clause);
}

// The items of a list (tables, assignments) joined by their separators, each followed by a blank.
std::u16string JoinList(TLz_List* list)
{
    std::u16string s;
    for (int i = 0; list && i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0)
            s += PPTok(item.tokenBefore()) + u" ";
        s += IndentLines(item.node ? PPNode(item.node) : PPTok(item.token), LastLineLength(s));
    }
    return s;
}

// The target's text: the statement's table, else the target node of the grammar.
std::u16string TargetText(TCustomSqlStatement& st, TLz_Node* target)
{
    return st.Table ? st.Table->AsPrettyText() : PPNode(target);
}

// WHERE (or WHERE CURRENT OF) with its condition. Under AndOrUnderWhere a condition joined by
// AND or OR puts its later lines, with their AND and OR, under the keyword (left-aligned keywords)
// or four columns before the column's end (right-aligned ones).
void AddWhere(std::u16string& s, TCustomSqlStatement& st, TLz_DummyNode* holder, const TKeywordColumn& column)
{
    if (!st.WhereClause || !holder)
        return;
    int indent = column.width + 1;
    if (Opt().AndOrUnderWhere() && (st.WhereClause->oper == Expr_AND || st.WhereClause->oper == Expr_OR)) {
        const TAlignOption select = Opt().Select_keywords_alignOption();
        indent = select == aloLeft ? 0 : select == aloRight ? column.width - 3 : column.width + 1;
    }
    s = EnsureTrailingLineBreak(s) + column.Key(PPAllRaw(holder, u" ")) +
        IndentLines(PPNode(st.WhereClause), indent);
}

// ORDER BY items, each after the separator before it.
std::u16string SortItems(TLz_DummyNode* sort) { return sort ? JoinList(sort->list1) : std::u16string(); }

// The clauses after WHERE: RETURNING, the isolation clause, ORDER BY and LIMIT (their keywords
// aligned by the query keyword option) and OPTION.
void AddTail(std::u16string& s, TLz_Node* returning, TLz_DummyNode* isolation, TLz_DummyNode* sort, TLz_Node* limit,
             TLz_Node* option, int width)
{
    AddLine(s, returning);
    if (isolation && isolation->token1) {
        s = EnsureTrailingLineBreak(s) + PPTok(isolation->token1);
        PPAppendWord(s, isolation->token2);
    }
    const TKeywordColumn query{width, Opt().Select_keywords_alignOption()};
    if (TSourceToken* order = DmlOrderKeyword(sort))
        query.Clause(s, PPTok(order) + u" " + PPRaw(sort, 1), SortItems(sort));
    if (TSourceToken* keyword = DmlLimitKeyword(limit)) {
        // The clause's text starts with its keyword, which stands in the column here.
        std::u16string body = PPNode(limit);
        const std::u16string head = PPTok(keyword);
        if (body.compare(0, head.size(), head) == 0)
            body = WithoutLeadingBlanks(body.substr(head.size()));
        query.Clause(s, head, body);
    } else {
        AddLine(s, limit);
    }
    AddLine(s, option);
}

// MySQL's LOW_PRIORITY, QUICK and IGNORE after the verb.
void AppendModifiers(std::u16string& s, TLz_DummyNode* modifiers)
{
    for (int i = 0; modifiers && i < modifiers->RawTokenCount(); ++i)
        PPAppendWord(s, modifiers->RawToken(i));
}

// The WITH clause in front and the semicolon at the end.
std::u16string Framed(TCustomSqlStatement& st, std::u16string s)
{
    s += PPTok(PPStatementSemicolon(st));
    if (st.cte)
        s = EnsureTrailingLineBreak(st.cte->AsPrettyText()) + s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------- DELETE

std::u16string TDeleteSqlStatementPP::HeadText(TDeleteSqlStatement& st, int& width)
{
    TLz_DeleteStmt* root = st.DeleteRoot();
    const TAlignOption align = Opt().Delete_keywords_alignOption();
    std::u16string K = PPTok(root->_stDelete);
    AppendModifiers(K, root->_ndMySQLModifiers);
    PPAppendWord(K, PPNode(root->_ndTopClause));
    width = 6;
    std::u16string s;
    if (st.DBVendor() == DbVMysql && (root->_lstDeletedTables || root->_lstRefTables)) {
        const bool joined = root->_lstRefTables && root->_lstRefTables->Count() > 0;
        if (!joined || root->_stUsing) {
            PPAppendWord(K, root->_stFrom);
            width = 11;
        }
        const TKeywordColumn column{width, align};
        column.Clause(s, K, JoinList(root->_lstDeletedTables));
        if (joined)
            column.Clause(s, PPTok(root->_stUsing ? root->_stUsing : root->_stFrom), JoinList(root->_lstRefTables));
        return s;
    }
    // MS Access: DELETE targets FROM joined tables, the targets on the verb's line.
    if (root->_lstRefTables && root->_lstTargetList) {
        const TKeywordColumn column{width, align};
        column.Clause(s, K, JoinList(root->_lstTargetList));
        column.Clause(s, PPTok(root->_stFrom), JoinList(root->_lstRefTables));
        return s;
    }
    if (root->_stFrom) {
        PPAppendWord(K, root->_stFrom);
        if (st.IsHasFrom())
            width = 11;
    }
    const TKeywordColumn column{width, align};
    column.Clause(s, K, TargetText(st, root->_tableref));
    AddLine(s, root->_ndOutputClause);
    if (root->_fromlist && root->_fromlist->Count() > 0)
        column.Clause(s, PPRaw(root->_fromlistnode, 0), JoinList(root->_fromlist));
    return s;
}

std::u16string TDeleteSqlStatementPP::PrintParsed(TDeleteSqlStatement& st)
{
    TLz_DeleteStmt* root = st.DeleteRoot();
    if (!root)
        return {};
    int width = 6;
    std::u16string s = HeadText(st, width);
    const TKeywordColumn column{width, Opt().Delete_keywords_alignOption()};
    AddLine(s, root->_ndIncludeColumns);
    if (root->_lstAssignmentClauses && root->_lstAssignmentClauses->Count() > 0)
        s = EnsureTrailingLineBreak(s) + JoinList(root->_lstAssignmentClauses);
    AddWhere(s, st, root->_whereClauseNode, column);
    AddTail(s, root->returningClause, root->_ndIsolationClause, root->_sortclausenode, root->_limitClause,
            root->_ndOptionClause, width);
    return Framed(st, s);
}

// ---------------------------------------------------------------------------- UPDATE

std::u16string TUpdateSqlStatementPP::PrintParsed(TUpdateSqlStatement& st)
{
    TLz_UpdateStmt* root = st.UpdateRoot();
    if (!root)
        return {};
    const TKeywordColumn column{6, Opt().Update_keywords_alignOption()};
    std::u16string K = PPRaw(root, 0);
    AppendModifiers(K, root->_ndMySQLModifiers);
    PPAppendWord(K, PPNode(root->_ndTopClause));
    std::u16string s;
    // A list of tables, or one join (UPDATE t1 JOIN t2 ON ...), is laid out as FROM lays out its list.
    const bool tables = root->_tablerefs && (root->_tablerefs->Count() > 1 ||
                                             (root->_tablerefs->Count() == 1 &&
                                              dynamic_cast<TLz_JoinExpr*>(root->_tablerefs->NodeAt(0))));
    column.Clause(s, K, tables ? JoinList(root->_tablerefs) : TargetText(st, root->_tableref));
    AddLine(s, root->_ndIncludeColumns);
    column.Clause(s, PPRaw(root, 1), st.SetClauseAsPrettyText());
    AddLine(s, root->_ndOutputClause);
    if (root->_fromlist && root->_fromlist->Count() > 0)
        column.Clause(s, PPRaw(root->_fromlistnode, 0), JoinList(root->_fromlist));
    AddWhere(s, st, root->_whereClauseNode, column);
    AddTail(s, root->returningClause, root->_ndIsolationClause, root->_sortclausenode, root->_limitClause,
            root->_ndOptionClause, column.width);
    return Framed(st, s);
}

// ---------------------------------------------------------------------------- INSERT

std::u16string TInsertSqlStatementPP::PrintParsed(TInsertSqlStatement& st)
{
    TLz_InsertStmt* root = st.InsertRoot();
    if (!root)
        return {};
    const int width = st.WithInto ? 11 : 6;
    const TKeywordColumn column{width, Opt().Insert_keywords_alignOption()};
    std::u16string K = PPRaw(root, 0);
    PPAppendWord(K, PPNode(root->_ndTopClause));
    if (st.WithInto)
        PPAppendWord(K, PPRaw(root, 1));
    std::u16string s;
    if (st.ValueType == ivtMultiTable) {
        // INSERT ALL / FIRST has no single target: its INTO and WHEN branches follow the verb.
        s = K;
        PPAppendWord(s, root->_stAll_OR_First);
        for (TLz_List* branches : {root->_lstInsert_clause_when_then_list, root->_lstInsertIntoValues})
            for (int i = 0; branches && i < branches->Count(); ++i)
                AddLine(s, branches->NodeAt(i));
        AddLine(s, root->selectStmt);
        return Framed(st, s);
    }
    column.Clause(s, K, TargetText(st, root->_tableref));

    // The column list, its parentheses the table's raw tokens.
    std::u16string C = st.Table && st.Table->RawTokenCount() > 0 ? PPRaw(st.Table, 0) : std::u16string();
    std::u16string list;
    TLzFieldList& fields = st.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        if (i > 0) {
            TSourceToken* sep = fields.Items(i)->TokenBefore;
            PPAppendSeparator(list, sep ? PPTok(sep) : u",", Opt().Insert_Columnlist_Style(), Opt().LinefeedsComma_option());
        }
        list += IndentLines(fields.Items(i)->AsPrettyText(), LastLineLength(list));
    }
    if (!list.empty())
        C += IndentLines(list, 1);
    if (st.Table && st.Table->RawTokenCount() > 1)
        C += PPRaw(st.Table, 1);
    if (!C.empty())
        s = EnsureTrailingLineBreak(s) + PPBlanks(width) + IndentLines(C, width);

    AddLine(s, root->_ndOutputClause);
    AddLine(s, root->_ndIncludeColumns);
    AddValues(s, st, width);
    if (TLz_DummyNode* isolation = root->_ndIsolationClause; isolation && isolation->token1) {
        s = EnsureTrailingLineBreak(s) + PPTok(isolation->token1);
        PPAppendWord(s, isolation->token2);
    }
    AddLine(s, root->returningClause);
    return Framed(st, s);
}

void TInsertSqlStatementPP::AddValues(std::u16string& s, TInsertSqlStatement& st, int width)
{
    TLz_InsertStmt* root = st.InsertRoot();
    TLzinsert_rest* rest = root->_insert_restnode;
    const TKeywordColumn column{width, Opt().Insert_keywords_alignOption()};
    switch (st.ValueType) {
    case ivtValue:
        s = EnsureTrailingLineBreak(s) + PPPadKeyword(width, PPRaw(rest, 0), column.align) + PPRaw(rest, 1) +
            IndentLines(st.GetValueListAsPrettyText(), width + 1) + PPRaw(rest, 2);
        break;
    case ivtSubquery:
        s = EnsureTrailingLineBreak(s) + PPMarkedText(st.subquery);
        break;
    case ivtMssqlDefaultValues:
        s = EnsureTrailingLineBreak(s) + PPRaw(rest, 0, 2, u" ");
        break;
    case ivtMssqlExec:
        AddLine(s, root->execStmt);
        break;
    case ivtMySQLSetColumns:
        column.Clause(s, PPTok(root->_stSet),
                      DmlJoinFields(st.SetColumns(), true, true, true, Opt().Insert_Columnlist_Style()));
        break;
    case ivtOracleFuncTable:
        // VALUES table function, or T-SQL's EXECUTE procedure.
        s = EnsureTrailingLineBreak(s) + PPTok(root->_stValues) + u" " + PPNode(root->_ndFuncTable);
        break;
    case ivtOracleRecord:
        // VALUES record: written so, as leaving it out would lose the statement's source.
        s = EnsureTrailingLineBreak(s) + PPTok(root->_stValues) + u" " + PPNode(root->_ndRecordName);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------- MERGE

void TMergeSqlStatementPP::AddMatchedArm(std::u16string& s, TMergeSqlStatement& st)
{
    TLz_DummyNode* arm = st.MergeRoot()->_NdWhenMatchedThan;
    if (!arm || !arm->token1)
        return;
    s = EnsureTrailingLineBreak(s) + PPTok(arm->token1);
    PPAppendWord(s, arm->token2);
    PPAppendWord(s, arm->token3);
    const int col = LastLineLength(s);
    if (auto* update = dynamic_cast<TLz_DummyNode*>(arm->node1)) {
        PPAppendWord(s, update->token1);
        PPAppendWord(s, update->token2);
    }
    s += u" " + IndentLines(DmlJoinFields(st.UpdateFields(), true, true, true, Opt().Update_Columnlist_Style()), col + 1);
    // DELETE WHERE: written so, as leaving it out would lose the statement's source.
    if (st._stDelete) {
        s = EnsureTrailingLineBreak(s) + PPBlanks(col + 1) + PPTok(st._stDelete);
        PPAppendWord(s, st._stDeleteWhere);
        PPAppendWord(s, PPNode(st._ndWhere_of_delete));
    }
}

void TMergeSqlStatementPP::AddNotMatchedArm(std::u16string& s, TMergeSqlStatement& st)
{
    TLz_DummyNode* arm = st.MergeRoot()->_NdWhenNotMatchedThen;
    if (!arm || !arm->token1)
        return;
    s = EnsureTrailingLineBreak(s) + PPTok(arm->token1);
    for (TSourceToken* t : {arm->token2, arm->token3, arm->token4})
        PPAppendWord(s, t);
    const int c = LastLineLength(s);
    auto* insert = dynamic_cast<TLz_DummyNode*>(arm->node1);
    if (!insert)
        return;
    s += u" " + PPTok(insert->token1);
    if (insert->token2) {  // the column list is optional
        s += u" " + PPTok(insert->token2);
        s += IndentLines(DmlJoinFields(st.InsertColumns(), true, true, false, asWrapped), LastLineLength(s)) +
             PPTok(insert->token3);
    }
    // VALUES stands under INSERT.
    s = EnsureTrailingLineBreak(s) + PPBlanks(c + 1) + IndentLines(PPTok(insert->token4), c + 1) + u" " +
        PPTok(insert->token5);
    s += IndentLines(DmlJoinFields(st.InsertValues(), true, true, false, asWrapped), LastLineLength(s)) +
         PPTok(insert->token6);
}

std::u16string TMergeSqlStatementPP::PrintParsed(TMergeSqlStatement& st)
{
    TLz_MergeStmt* root = st.MergeRoot();
    if (!root)
        return {};
    std::u16string s = PPTok(root->_kwMerge);
    PPAppendWord(s, PPWithoutTrailingWhiteSpace(PPNode(root->_ndTopClause)));
    PPAppendWord(s, root->_kwInto);
    PPAppendWord(s, st.InsertTable ? st.InsertTable->AsPrettyText() : PPNode(root->_ndTableRef1));
    s = EnsureTrailingLineBreak(s) + PPTok(root->_kwUsing);
    const int col = LastLineLength(s);
    // The source: a table or view, a query, or (T-SQL) a VALUES row set with its alias and
    // column names; then its alias.
    PPAppendWord(s, PPNode(root->_NdUsingName));
    TLz_Node* query = st.subquery;
    if (!query && root->_NdUsingQuery && st.UsingTable)
        query = st.UsingTable->SubQuery;
    if (query)
        s += u" " + IndentLines(PPMarkedText(query), col + 1);
    else if (root->_ndTableRef2 && !root->_NdUsingName)
        s += u" " + IndentLines(PPWithoutTrailingWhiteSpace(PPNode(root->_ndTableRef2)), col + 1);
    PPAppendWord(s, PPNode(root->_AlsUsingAlias));
    s = EnsureTrailingLineBreak(s) + PPTok(root->_kwOn) + u" " +
        IndentLines(PPNode(root->_NdConditionExpr), LastLineLength(PPTok(root->_kwOn)) + 1);
    if (st.DBVendor() == DbVDB2) {
        // DB2: its WHEN clauses one under the other, then ELSE IGNORE.
        for (int i = 0; root->_ndMergeWhenClauses && i < root->_ndMergeWhenClauses->Count(); ++i)
            AddLine(s, root->_ndMergeWhenClauses->NodeAt(i));
        if (TLz_DummyNode* ignore = root->_ndElseIgnore) {
            s = EnsureTrailingLineBreak(s) + PPTok(ignore->token1);
            PPAppendWord(s, ignore->token2);
        }
        return Framed(st, s);
    }
    if (root->_lstMergeClause) {
        // T-SQL: its WHEN clauses one under the other, then OUTPUT and OPTION.
        for (int i = 0; i < root->_lstMergeClause->Count(); ++i)
            AddLine(s, root->_lstMergeClause->NodeAt(i));
        AddLine(s, root->_ndOutputClause);
        // The OPTION clause as its words up to the statement's end (its node's own text and walk
        // leave the hints out).
        if (root->_ndQueryHint)
            s = EnsureTrailingLineBreak(s) + WordsThrough(root->_ndQueryHint->StartToken(), st.EndToken());
        return Framed(st, s);
    }
    if (st.isMatchFirst) {
        AddMatchedArm(s, st);
        AddNotMatchedArm(s, st);
    } else {
        AddNotMatchedArm(s, st);
        AddMatchedArm(s, st);
    }
    return Framed(st, s);
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TDeleteSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TDeleteSqlStatementPP(this));
}

void TUpdateSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TUpdateSqlStatementPP(this));
}

void TInsertSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TInsertSqlStatementPP(this));
}

void TMergeSqlStatement::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMergeSqlStatementPP(this));
}
