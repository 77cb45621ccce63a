/*
 * Models one table of a statement and gives it back as plain text, laid-out text, XML and a token
 * range. TableRefToTable turns a parsed table reference into a TLzTable: it picks a TableType with
 * its matching source node, parses that node and the clauses beside it, reports the table to the
 * host and adds it to the statement. Later work mostly goes through Source(), which maps TableType
 * back to the node. Iterate fixes the text order of the parts, and the end token search walks that
 * order backwards. Dialects can claim further source nodes through a process-wide hook table.
 */
#include "model/StmtTables.h"

#include <mutex>

#include <array>

#include <atomic>

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceToken.h"
#include "model/StmtJoins.h"
#include "model/CustomSqlStatement.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/OracleTableClauses.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"
#include "tree/TableSample.h"
#include "tree/ValueNodes.h"

TLzTable::TLzTable(TLzComponent* AOwner) : TLzModelNode(AOwner)
{
    // An owner that is not a statement leaves ParentStmt null.
    ParentStmt = dynamic_cast<TCustomSqlStatement*>(AOwner);
}

TLzTable::TLzTable(TCustomSqlStatement* AOwner) : TLzModelNode(AOwner) { ParentStmt = AOwner; }

// Resets the stored texts and the type but leaves the source pointers and clauses in place. With
// TableType back at lttUnknown, Source() returns null, so a leftover TableExpr or SubQuery is no
// longer reached through it.
void TLzTable::clear()
{
    IsTable = false;
    if (fParts) {
        fParts->FTableName.clear();
        fParts->FTableAlias.clear();
        fParts->FTableprefix.clear();
    }
    TableType = lttUnknown;
    if (AliasClause)
        AliasClause->_withas = false;
}

// A non-null result also promises that orignode is a table reference holding at least two raw
// tokens. Iterate and GetEndToken rely on this when they use the reference and its tokens 0 and 1
// without further checks.
TLz_List* TLzTable::CallArguments() const
{
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    if (!ref || !ref->_IsFunction || !ref->funcparamslist() || ref->RawTokens()->Count() < 2)
        return nullptr;
    return ref->funcparamslist();
}

// The one mapping from TableType to the node that stands for the table. Unknown and join tables
// have no node and give null, and a known type can give null too if its pointer was not set, so
// callers must test the result.
TLz_Node* TLzTable::Source() const
{
    switch (TableType) {
    case lttAttr: return TableAttr;
    case lttExpr: return TableExpr;
    case lttfunc: return TableFunc;
    case lttSubquery: return SubQuery;
    case lttMssqlOpenRowSet: return openrowset();
    case lttMssqlOpenXml: return openxml();
    case lttMssqlChangeTable: return changetable();
    case lttMssqlMerge: return MergeStmt();
    case lttMsSQLContainFreeTableRef: return containfreetable();
    case lttDataChangeTableRef: return dctr();
    case lttTableValueConstructor: {
        // ( VALUES ... ): the constructor node the reference names.
        auto* ref = orignode ? orignode->AsTableRef() : nullptr;
        return ref ? ref->name : nullptr;
    }
    default: return nullptr;
    }
}

std::u16string TLzTable::TableName()
{
    // A stored name wins over whatever was parsed, for every table type.
    if (!PartText(&TLzTableParts::FTableName).empty())
        return PartText(&TLzTableParts::FTableName);
    switch (TableType) {
    case lttAttr:
        if (TableAttr)
            return TableAttr->Getlastname();
        return {};
    case lttUnknown:
    case lttJoin:
        return {};
    case lttMssqlMerge:
        // The merge text is put back in parentheses, since it stands as a source inside another
        // statement.
        return MergeStmt() ? u"(" + MergeStmt()->AsText() + u")" : std::u16string();
    default:
        return Source() ? Source()->AsText() : std::u16string();
    }
}

// Gives the same name as TableName() but avoids a copy for a plain parsed name by pointing into
// the token's text. In the other cases the text is built in spare and the view points there, so
// the caller must keep spare alive and unchanged as long as it uses the view.
std::u16string_view TLzTable::TableNameView(std::u16string& spare)
{
    if (PartText(&TLzTableParts::FTableName).empty() && TableType == lttAttr && TableAttr && !TableAttr->InPrettyPrint) {
        const TSourceToken* t = TableAttr->LastNameToken();
        return t ? t->SourceCode.view() : std::u16string_view();
    }
    spare = TableName();
    return spare;
}

std::u16string TLzTable::TablePrefix()
{
    // The prefix is looked up apart from the name. A table parsed as hr.emp with only the name t
    // stored still takes its prefix from TableAttr, so TableFullname() gives hr.t.
    if (!PartText(&TLzTableParts::FTableprefix).empty())
        return PartText(&TLzTableParts::FTableprefix);
    return TableAttr ? TableAttr->GetPrefix() : std::u16string();
}

std::u16string TLzTable::TableFullname()
{
    const std::u16string p = TablePrefix();
    return p.empty() ? TableName() : p + u"." + TableName();
}

// The cast is there because TableFullname() is not declared const.
std::u16string TLzTable::GetName() const { return const_cast<TLzTable*>(this)->TableFullname(); }

std::u16string TLzTable::TableAlias()
{
    // A stored alias of exactly one blank means the table has no alias, even when an AliasClause
    // was parsed. An empty stored alias means nothing was stored, and the parsed clause is used.
    if (PartText(&TLzTableParts::FTableAlias) == u" ")
        return {};
    if (!PartText(&TLzTableParts::FTableAlias).empty())
        return PartText(&TLzTableParts::FTableAlias);
    return AliasClause ? AliasClause->aliastext() : std::u16string();
}

std::u16string TLzTable::DbLink() { return TableAttr ? TableAttr->GetDbLink() : std::u16string(); }

std::u16string TLzTable::DisplayName()
{
    const std::u16string a = TableAlias();
    return a.empty() ? TableName() : a;
}

bool TLzTable::IsHasAs() const { return AliasClause && AliasClause->_withas; }

void TLzTable::SetIsHasAs(bool v)
{
    // Without an alias clause there is nowhere to keep the flag, so the call has no effect.
    if (AliasClause)
        AliasClause->_withas = v;
}

TSourceToken* TLzTable::TableToken() const
{
    return TableType == lttAttr && TableAttr ? TableAttr->ObjectNameToken() : nullptr;
}

std::u16string TLzTable::TableOwner() const
{
    TSourceToken* s = TableAttr ? TableAttr->SchemaNameToken() : nullptr;
    return s ? s->SourceCode : std::u16string();
}

// Builds one text by wrapping and appending in a fixed order: source, ONLY or TABLE around it,
// clauses, alias, hints, pivot, and last the outer parentheses. The order matters, because a
// wrapper encloses whatever has been collected up to that point.
std::u16string TLzTable::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    // A stored name is written with a stored prefix only. Unlike TableFullname(), this path does
    // not fall back on the prefix of TableAttr.
    const std::u16string& name = PartText(&TLzTableParts::FTableName);
    const std::u16string& prefix = PartText(&TLzTableParts::FTableprefix);
    if (!name.empty())
        s = prefix.empty() ? name : prefix + u"." + name;
    else if (TableType == lttAttr)
        s = TableAttr ? TableAttr->AsText() : std::u16string();
    else if (TableType == lttfunc)
        s = TableFunc ? TableFunc->AsText() : std::u16string();
    else if (TableType != lttUnknown && TableType != lttJoin)
        s = TableName();
    if (OnlyOuterToken)
        s = OnlyOuterToken->SourceCode + u"(" + s + u")";
    if (IsTable && TableType != lttAttr)
        s = u"Table (" + s + u")";
    // The place of the sample clause depends on the dialect: before the alias for Oracle, after it
    // for SQL Server, and after pivot, row pattern and partition clause for DB2. Each place tests
    // the vendor, so the clause is written at most once.
    if (DBVendor() == DbVOracle) {
        if (PxGranule())
            s += u" " + PxGranule()->AsText();
        if (TableSample())
            s += u" " + TableSample()->AsText();
    }
    if (FlashbackClause())
        s += u" " + FlashbackClause()->AsText();
    // TableAlias() decides whether an alias is written, which also honours the single-blank
    // marker. What is written is then the whole text of the parsed clause, or just the stored
    // alias when there is one.
    if (!TableAlias().empty()) {
        if (PartText(&TLzTableParts::FTableAlias).empty())
            s += u" " + LzTrim(AliasClause ? AliasClause->AsText() : std::u16string());
        else
            s += u" " + PartText(&TLzTableParts::FTableAlias);
    }
    if (TLz_List* args = CallArguments())
        s += u"(" + ListToText(args, false) + u")";
    if (MssqlCallHints())
        s += u" (" + ListToText(MssqlCallHints(), false) + u")";
    if (TableSample() && DBVendor() == DbVMssql)
        s += u" " + TableSample()->AsText();
    for (int i = 0; MySQLHints() && i < MySQLHints()->Count(); ++i)
        s += u" " + LzNodeText(MySQLHints()->NodeAt(i), false);
    if (pivottable())
        s += u" " + pivottable()->AsText();
    if (rowpattern())
        s += u" " + rowpattern()->AsText();
    if (PartitionExtensionClause())
        s = EnsureTrailingLineBreak(s) + PartitionExtensionClause()->AsText();
    if (TableSample() && DBVendor() == DbVDB2)
        s += u" " + TableSample()->AsText();
    // These parentheses enclose the alias and the clauses as well, so they can only be added once
    // everything else is in s.
    if (TableLparen && !ParenthesesAroundSource())
        s = u"( " + s + u" )";
    return s;
}

// Follows the same plan as GetAsText() but works from the parsed nodes and tokens. A stored name,
// prefix or alias has no influence here; only a stored text for the whole table does.
std::u16string TLzTable::GetAsPrettyText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    auto tok = [](TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); };
    if (IsTable && ref)
        s = tok(ref->stTable()) + tok(ref->_stLparen);
    // The outer pair can stand in two places: directly around the source, with the alias outside,
    // or around the whole table, alias included. The first case is written here, the second at the
    // end of the method.
    const bool aroundSource = TableLparen && ParenthesesAroundSource();
    if (aroundSource)
        s += tok(TableLparen) + u" ";
    // The source is indented by the width of what already stands on the current line. If s is
    // "TABLE(" so far, the indent is 6, which keeps the later lines of a query under its first
    // word.
    if (TLz_Node* src = Source())
        s += IndentLines(src->AsPrettyText(), LastLineLength(s));
    if (aroundSource)
        s += u" " + tok(TableRparen);
    if (IsTable && ref)
        s += tok(ref->_stRparen);
    if (DBVendor() == DbVOracle) {
        if (PxGranule())
            s += u" " + PxGranule()->AsPrettyText();
        if (TableSample())
            s += u" " + TableSample()->AsPrettyText();
    }
    if (FlashbackClause())
        s += u" " + FlashbackClause()->AsPrettyText();
    // What T-SQL writes beside the alias (TABLESAMPLE, table hints, PIVOT) stands in one node in
    // text order: after the alias in a FROM list, before it in MERGE's target. MySQL's index
    // hints are a list after the alias.
    TLz_Node* extras = ref && DBVendor() == DbVMssql ? ref->ndMssqlTableExtras() : nullptr;
    const TSourceToken* extrasStart = extras ? extras->StartToken() : nullptr;
    const TSourceToken* aliasStart = AliasClause ? AliasClause->StartToken() : nullptr;
    // Positions in the token list decide the order. If there is no alias or no extras node this is
    // false, so extras without an alias are written by the later branch.
    const bool extrasFirst = extrasStart && aliasStart && extrasStart->posinlist < aliasStart->posinlist;
    if (extras && extrasFirst)
        s += u" " + TrimTrailingWhiteSpace(extras->AsPrettyText());
    if (AliasClause)
        s += u" " + AliasClause->AsPrettyText();
    // TableSample() is written on its own only when there is no extras node. The extras already
    // hold TABLESAMPLE, so writing both would repeat it.
    if (extras && !extrasFirst)
        s += u" " + TrimTrailingWhiteSpace(extras->AsPrettyText());
    else if (!extras && TableSample() && DBVendor() == DbVMssql)
        s += u" " + TableSample()->AsPrettyText();
    for (int i = 0; MySQLHints() && i < MySQLHints()->Count(); ++i)
        if (TLz_Node* hint = MySQLHints()->NodeAt(i))
            s += u" " + TrimTrailingWhiteSpace(hint->AsPrettyText());
    // The operator starts a line of its own, after whatever T-SQL wrote before it.
    if (pivottable())
        s = EnsureTrailingLineBreak(s) + pivottable()->AsPrettyText();
    if (rowpattern())
        s = EnsureTrailingLineBreak(s) + rowpattern()->AsPrettyText();
    if (TableSample() && DBVendor() == DbVDB2)
        s += u" " + TableSample()->AsPrettyText();
    // A missing closing token is replaced by a literal parenthesis, so the pair is balanced in the
    // output.
    if (TableLparen && !aroundSource)
        s = TableLparen->AsPrettyText() + u" " + s + u" " + (TableRparen ? TableRparen->AsPrettyText() : u")");
    return s;
}

// TableType picks the inner element. Types without a case of their own, and an expression table
// that is not marked IsTable, give an lztable element with nothing in it.
std::u16string TLzTable::GetAsXmlText()
{
    std::u16string s = u"<lztable>";
    switch (TableType) {
    case lttAttr:
        s += u"<simpletable>" + (TableAttr ? TableAttr->AsXmlText() : std::u16string()) +
             (AliasClause ? AliasClause->AsXmlText() : std::u16string()) +
             (PxGranule() ? PxGranule()->AsXmlText() : std::u16string()) +
             (TableSample() ? TableSample()->AsXmlText() : std::u16string()) + u"</simpletable>";
        break;
    case lttExpr:
        if (IsTable)
            s += u"<tabledtable>" + (TableExpr ? TableExpr->AsXmlText() : std::u16string()) +
                 (AliasClause ? AliasClause->AsXmlText() : std::u16string()) + u"</tabledtable>";
        break;
    case lttfunc:
        s += TableFunc ? TableFunc->AsXmlText() : std::u16string();
        if (AliasClause)
            s += u"\r\n" + AliasClause->AsXmlText();
        break;
    case lttSubquery: {
        // The same tag name opens and closes the element, so the two ends cannot differ.
        const std::u16string tag = IsTable ? u"tabledtable" : u"subquerytable";
        s += u"<" + tag + u">" + (SubQuery ? SubQuery->AsXmlText() : std::u16string()) +
             (AliasClause ? AliasClause->AsXmlText() : std::u16string()) + u"</" + tag + u">";
        break;
    }
    case lttMsSQLContainFreeTableRef:
        s += u"<containfreetable>" + (containfreetable() ? containfreetable()->AsXmlText() : std::u16string()) +
             u"</containfreetable>";
        break;
    case lttMssqlOpenRowSet:
        s += openrowset() ? openrowset()->AsXmlText() : std::u16string();
        break;
    case lttMssqlOpenXml:
        s += u"<openxml>" + (openxml() ? openxml()->AsXmlText() : std::u16string()) + u"</openxml>";
        break;
    case lttMssqlMerge:
        s += MergeStmt() ? MergeStmt()->AsXmlText() : std::u16string();
        break;
    default:
        break;
    }
    return s + u"</lztable>";
}

// Visits tokens and nodes in the order they stand in the text, which varies with the dialect.
// GetStartToken() and GetEndToken() repeat this order, so a part added or moved here has to be
// added or moved there as well.
void TLzTable::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        const bool aroundSource = ParenthesesAroundSource();
        if (!aroundSource)
            LzVisit(TableLparen, pVisitor);
        auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
        // ONLY and TABLE both keep their parentheses in _stLparen and _stRparen of the reference,
        // apart from the table's own TableLparen and TableRparen.
        if (OnlyOuterToken) {
            LzVisit(OnlyOuterToken, pVisitor);
            if (ref)
                LzVisit(ref->_stLparen, pVisitor);
        }
        if (IsTable && ref) {
            LzVisit(ref->stTable(), pVisitor);
            LzVisit(ref->_stLparen, pVisitor);
        }
        if (aroundSource) {
            LzVisit(TableLparen, pVisitor);
            LzVisit(Source(), pVisitor);
            LzVisit(TableRparen, pVisitor);
        } else {
            LzVisit(Source(), pVisitor);
        }
        if ((OnlyOuterToken || IsTable) && ref)
            LzVisit(ref->_stRparen, pVisitor);
        if (DBVendor() == DbVOracle) {
            LzVisit(PxGranule(), pVisitor);
            LzVisit(TableSample(), pVisitor);
        }
        // MySQL writes PARTITION ( names ) between the name and the alias.
        const bool partitionFirst = DBVendor() == DbVMysql;
        if (partitionFirst)
            LzVisit(PartitionExtensionClause(), pVisitor);
        LzVisit(FlashbackClause(), pVisitor);
        LzVisit(AliasClause, pVisitor);
        if (TLz_List* args = CallArguments()) {
            // Token 0 goes before the arguments and token 1 after them. Both exist, and ref is not
            // null, because CallArguments() returned a list.
            LzVisit(ref->RawTokens()->GetItem(0), pVisitor);
            IterateListWithSeparators(args, pVisitor);
            LzVisit(ref->RawTokens()->GetItem(1), pVisitor);
        }
        if (DBVendor() == DbVMssql)
            LzVisit(TableSample(), pVisitor);
        IterateNodeList(MySQLHints(), pVisitor, false);
        LzVisit(pivottable(), pVisitor);
        LzVisit(rowpattern(), pVisitor);
        // For dialects other than MySQL the partition clause comes after the alias, pivot and row
        // pattern.
        if (!partitionFirst)
            LzVisit(PartitionExtensionClause(), pVisitor);
        if (DBVendor() == DbVDB2)
            LzVisit(TableSample(), pVisitor);
        if (!aroundSource)
            LzVisit(TableRparen, pVisitor);
    });
}

// The parts of Iterate up to the source.
TSourceToken* TLzTable::GetStartToken()
{
    // A start token that is already set wins over the search through the parts.
    if (FStartToken)
        return FStartToken;
    TLzStartFromParts starts;
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    starts.Part(TableLparen);
    if (OnlyOuterToken) {
        starts.Part(OnlyOuterToken);
        if (ref)
            starts.Part(ref->_stLparen);
    }
    if (IsTable && ref) {
        starts.Part(ref->stTable());
        starts.Part(ref->_stLparen);
    }
    starts.Part(Source());
    return starts.StartOf(this);
}

// The parts of Iterate, last first; the list of a call's arguments is not read back.
TSourceToken* TLzTable::GetEndToken()
{
    if (KnownEndToken())
        return KnownEndToken();
    TLzEndFromParts ends;
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    // Each check offers a part to ends and leaves the search as soon as one is taken, so the order
    // of the checks is what makes the result the last token. An absent part falls through to the
    // one that stands before it in the text.
    const auto search = [&] {
        if (!ParenthesesAroundSource() && ends.Part(TableRparen))
            return;
        if (DBVendor() == DbVDB2 && ends.Part(TableSample()))
            return;
        const bool partitionFirst = DBVendor() == DbVMysql;
        if ((!partitionFirst && ends.Part(PartitionExtensionClause())) || ends.Part(rowpattern()) || ends.Part(pivottable()))
            return;
        if (DBVendor() == DbVMssql && ends.Part(TableSample()))
            return;
        // CallArguments() must be tested first: only its non-null result guarantees that ref can
        // be used and that token 1 exists.
        if (CallArguments() && (ends.Part(ref->RawTokens()->GetItem(1)) || ends.Stop()))
            return;
        if (ends.Part(AliasClause) || ends.Part(FlashbackClause()))
            return;
        // The MySQL partition clause stands before the alias, so it is tried only after the alias
        // and flashback clause have been ruled out.
        if (partitionFirst && ends.Part(PartitionExtensionClause()))
            return;
        if (DBVendor() == DbVOracle && (ends.Part(TableSample()) || ends.Part(PxGranule())))
            return;
        if ((OnlyOuterToken || IsTable) && ref && ends.Part(ref->_stRparen))
            return;
        if (ParenthesesAroundSource() && ends.Part(TableRparen))
            return;
        ends.Part(Source());
    };
    search();
    return ends.EndOf(this);
}

void TLzTable::ppv3_subnodes()
{
    // Inside TABLE ( ... ) or ONLY ( ... ) the source starts after the word and the parenthesis:
    // its later lines are kept under its first one by measuring from the word.
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    // A MERGE in parentheses lines its clauses up under its first word, one column in from the
    // parenthesis.
    TSourceToken* offsetToken = IsTable && ref ? ref->stTable() : OnlyOuterToken;
    if (ParenthesesAroundSource() && TableLparen)
        offsetToken = TableLparen;
    // From here on, last follows the part laid out most recently. Each step below overwrites it,
    // and the final one is handed to the layout engine; it stays null when the table has no source
    // and no clauses.
    TLz_Node* last = Source();
    if (last)
        last->ppv3(this, false, 0, 0, offsetToken, elUnknown);
    if (TLz_List* args = CallArguments())
        for (int i = 0; i < args->Count(); ++i)
            if (TLz_Node* arg = args->NodeAt(i))
                (last = arg)->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The list may hold null entries, since a table seldom has all of these clauses, so each one
    // is tested before it is laid out.
    for (TLz_Node* clause : {PxGranule(), TableSample(), FlashbackClause(), PartitionExtensionClause()})
        if (clause)
            (last = clause)->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (pivottable())
        (last = pivottable())->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (rowpattern())
        (last = rowpattern())->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Nothing of the table is set after its last part.
    if (last)
        TLzLayoutEngine::HandScanToParent(last, this);
}

void TLzTable::ppv3_space()
{
    auto* ref = (orignode ? orignode->AsTableRef() : nullptr);
    // TABLE is tested before ONLY because both use the same pair of parentheses, which should be
    // spaced only once.
    if (IsTable && ref)
        LzSpaceParenthesisedPart(ref->stTable(), ref->_stLparen, ref->_stRparen, false);
    else if (OnlyOuterToken && ref)
        LzSpaceParenthesisedPart(OnlyOuterToken, ref->_stLparen, ref->_stRparen, false);
}

// Cuts the links from the join side before the table leaves the list, so that no join still points
// at a removed table. A link is cleared only if it points at this very table. The index must be
// valid, as the item is used at once.
void TLzTableList::Remove(int i)
{
    TLzTable* t = Items(i);
    if (t->OwnerJoin && t->OwnerJoin->JoinTable == t)
        t->OwnerJoin->JoinTable = nullptr;
    if (t->OwnerJoinItem && t->OwnerJoinItem->JoinItemTable == t)
        t->OwnerJoinItem->JoinItemTable = nullptr;
    TLzTypedItems<TLzTable>::Remove(i);
}

// Ignores case and compares the name without its prefix, so hr.emp and scott.emp both match EMP
// and the first in the list is returned. The result is -1 when nothing matches.
int TLzTableList::GetTableIndexByName(const std::u16string& name)
{
    const std::u16string n = LzUpperCase(name);
    for (int i = 0; i < Count(); ++i)
        if (LzUpperCase(Items(i)->TableName()) == n)
            return i;
    return -1;
}

// Works like the search by name. An empty alias finds the first table that has none.
int TLzTableList::GetTableIndexByAlias(const std::u16string& alias)
{
    const std::u16string n = LzUpperCase(alias);
    for (int i = 0; i < Count(); ++i)
        if (LzUpperCase(Items(i)->TableAlias()) == n)
            return i;
    return -1;
}

namespace {
// Set when a dialect registers (at load, or again by a host): atomic, as runs on other threads
// may be reading them. One slot a dialect is room enough.
constexpr std::size_t kTableSourceHooks = 8;
// Slots are filled from the front and are not emptied again, so the first null slot marks the end
// of the registered hooks.
std::array<std::atomic<TLzTableSourceHook>, kTableSourceHooks> gTableSourceHooks{};
std::mutex gTableSourceHookLock;

// Asks the hooks in the order they were registered and stops at the first one that returns true,
// so an earlier hook can keep a node from a later one.
bool OfferToHooks(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source)
{
    for (const auto& slot : gTableSourceHooks) {
        // Pairs with the release store at registration: a thread that sees the pointer also sees
        // what the registering thread wrote before storing it.
        TLzTableSourceHook hook = slot.load(std::memory_order_acquire);
        if (!hook)
            return false;
        if (hook(S, table, source))
            return true;
    }
    return false;
}
}  // namespace

// Registering the same hook twice keeps one entry, so it can be repeated freely, and null is
// ignored. With all eight slots taken by other hooks, the call returns without adding anything.
void RegisterTableSourceHook(TLzTableSourceHook hook)
{
    if (!hook)
        return;
    // The lock is for writers only. Without it, two threads could find the same empty slot and one
    // hook would overwrite the other; readers need just the atomic load.
    const std::lock_guard<std::mutex> lock(gTableSourceHookLock);
    for (auto& slot : gTableSourceHooks) {
        TLzTableSourceHook present = slot.load(std::memory_order_acquire);
        if (present == hook)
            return;
        if (!present) {
            slot.store(hook, std::memory_order_release);
            return;
        }
    }
}

TLzTable::~TLzTable() = default;

// Creates the parts on first use. Code that only reads should use PartText(), which does not
// allocate.
TLzTable::TLzTableParts& TLzTable::Parts()
{
    if (!fParts)
        fParts = std::make_unique<TLzTableParts>();
    return *fParts;
}

const std::u16string& TLzTable::PartText(std::u16string TLzTableParts::*field) const
{
    // Static, so that a reference can be returned even when the table has no parts.
    static const std::u16string kEmpty;
    return fParts ? (*fParts).*field : kEmpty;
}

void TLzTable::SetPartText(std::u16string TLzTableParts::*field, const std::u16string& v)
{
    // Storing an empty text in a table without parts is skipped, because PartText() already reads
    // as empty there. Once the parts exist, an empty value has to be stored to clear an earlier
    // one.
    if (!v.empty() || fParts)
        Parts().*field = v;
}

bool IsMssqlTableHint(const std::u16string& text)
{
    static const char16_t* const kWords[] = {
        u"FASTFIRSTROW", u"HOLDLOCK", u"NOLOCK", u"NOWAIT", u"PAGLOCK", u"READCOMMITTED", u"READCOMMITTEDLOCK",
        u"READPAST", u"READUNCOMMITTED", u"REPEATABLEREAD", u"ROWLOCK", u"SERIALIZABLE", u"TABLOCK", u"TABLOCKX",
        u"UPDLOCK", u"XLOCK", u"KEEPIDENTITY", u"KEEPDEFAULTS", u"IGNORE_CONSTRAINTS", u"IGNORE_TRIGGERS", u"INDEX"};
    // Only the start of the trimmed, upper-cased text is compared, so a hint with arguments passes
    // too: "index ( ix )" becomes "INDEX ( IX )" and matches INDEX.
    const std::u16string upper = LzUpperCase(LzTrim(text));
    for (const char16_t* w : kWords)
        if (upper.rfind(w, 0) == 0)
            return true;
    return false;
}

namespace {

// T-SQL's old-style hints, t ( NOLOCK, INDEX ( ix ) ), read as a call of t: the table is t and the
// arguments are its hints. The index names of INDEX ( ... ) are reported as index tokens.
bool TakeCallAsHintedTable(TCustomSqlStatement* S, TLzTable* t, TLz_FuncCall* call)
{
    // All checks come before the first change to t, so a false result leaves the table untouched
    // and the caller can go on to treat the call as a table function.
    auto* name = call->funcname() ? call->funcname()->AsAttr() : nullptr;
    TLz_List* args = call->args;
    if (S->DBVendor() != DbVMssql || !name || !args || args->Count() == 0)
        return false;
    // With INDEX as a prefix before the arguments, every argument is an index name. Otherwise the
    // first argument alone decides: t ( NOLOCK, x ) is a hinted table, t ( a, NOLOCK ) stays a
    // function call.
    const bool indexPrefix = call->stArgPrefix() && LzUpperCase(call->stArgPrefix()->SourceCode) == u"INDEX";
    if (!indexPrefix && !IsMssqlTableHint(LzNodeText(args->NodeAt(0), false)))
        return false;
    t->TableType = lttAttr;
    t->TableAttr = name;
    t->SetPart(&TLzTable::TLzTableParts::MssqlCallHints, args);
    // The grammar marked the name as a function's; it names a table.
    if (TSourceToken* last = name->GetLastToken())
        last->DBObjType = ttObjUnknown;
    name->doParse(S, t, eltable);
    // Reports plain names only; any other kind of expression is passed over. For a dotted name it
    // is the last token that is reported.
    auto reportName = [&](TLz_Node* n) {
        auto* e = dynamic_cast<TLzCustomExpression*>(n);
        auto* attr = e && e->oper == Expr_Attr && e->lexpr ? e->lexpr->AsAttr() : nullptr;
        if (TSourceToken* last = attr ? attr->GetLastToken() : nullptr)
            S->DoOnIndexTokenEvent(t, last, elTableHintItem);
    };
    for (int i = 0; i < args->Count(); ++i) {
        TLz_Node* arg = args->NodeAt(i);
        if (indexPrefix) {
            reportName(arg);
            continue;
        }
        auto* e = dynamic_cast<TLzCustomExpression*>(arg);
        auto* hintCall = e && e->oper == Expr_FuncCall && e->lexpr ? e->lexpr->AsFuncCall() : nullptr;
        // Hints other than INDEX with arguments name no index, so there is nothing to report for
        // them.
        if (!hintCall || LzUpperCase(LzTrim(LzNodeText(arg, false))).rfind(u"INDEX", 0) != 0 || !hintCall->args)
            continue;
        // INDEX ( ... ) is the hint's keyword, not a call.
        if (TSourceToken* word = hintCall->funcname() ? hintCall->funcname()->GetLastToken() : nullptr) {
            word->DBObjType = ttObjUnknown;
            word->TokenType = ttKeyWord;
        }
        for (int j = 0; j < hintCall->args->Count(); ++j)
            reportName(hintCall->args->NodeAt(j));
    }
    return true;
}

}  // namespace

// Returns null only when the statement is missing or the node is not a table reference. In all
// other cases a table is built and added to the statement, even if no branch below recognises its
// source.
TLzTable* TableRefToTable(TCustomSqlStatement* S, TLz_Node* node)
{
    auto* ref = node ? node->AsTableRef() : nullptr;
    if (!S || !ref)
        return nullptr;
    auto* t = new TLzTable(S);
    t->orignode = ref;
    t->SetPart(&TLzTable::TLzTableParts::PxGranule, ref->ndPxGranule());
    t->SetPart(&TLzTable::TLzTableParts::TableSample, ref->ndTableSample());
    t->SetPart(&TLzTable::TLzTableParts::MySQLHints, ref->lstMySQLHints());
    t->SetPart(&TLzTable::TLzTableParts::FlashbackClause, ref->ndFlashbackClause());
    t->SetPart(&TLzTable::TLzTableParts::PartitionExtensionClause, ref->ndpartition_extension_clause());
    t->AliasClause = ref->_newalias;
    t->OnlyOuterToken = ref->stOnlyOuter();
    t->TableLparen = ref->stTableLparen();
    t->TableRparen = ref->stTableRparen();
    t->IsTable = ref->IsTable;
    t->isfunction = ref->_IsFunction;
    TLz_Node* name = ref->name;
    if (auto* attr = name ? name->AsAttr() : nullptr) {
        t->TableType = lttAttr;
        t->TableAttr = attr;
        attr->doParse(S, t, eltable);
    } else if (auto* e = name ? name->AsExpression() : nullptr) {
        // A query in parentheses arrives wrapped in an expression. The wrapper is dropped and
        // SubQuery points at the select itself, just as for a select that arrives directly.
        if (e->oper == Expr_subquery && e->lexpr && e->lexpr->ModelKind() == TLz_Node::TLzModelKind::SelectStatement) {
            // A query in FROM stands as a table of its own.
            t->TableType = lttSubquery;
            t->SubQuery = e->lexpr;
            e->lexpr->Location = eltable;
            e->lexpr->ParseAsSubquery(S);
        } else {
            t->TableType = lttExpr;
            t->TableExpr = e;
            e->doParse(S, eltable, true, nullptr);
        }
    } else if (auto* call = name ? name->AsFuncCall() : nullptr; call && TakeCallAsHintedTable(S, t, call)) {
        // The hints stay in the call's tokens; the table is the name before them.
    } else if (call) {
        // Reached when TakeCallAsHintedTable() declined the call, which makes it a real table
        // function.
        t->TableType = lttfunc;
        t->TableFunc = call;
        call->doParse(S, nullptr, eltable);
    } else if (name && name->ModelKind() == TLz_Node::TLzModelKind::SelectStatement) {
        t->TableType = lttSubquery;
        t->SubQuery = name;
        name->Location = eltable;
        name->ParseAsSubquery(S);
    } else if (name) {
        // The result is not used: if no hook takes the node, the table is still reported and
        // added. A hook sees the table with its alias and most clauses set, but before pivot and
        // row pattern are attached.
        OfferToHooks(S, t, name);
    }
    // The expressions of the Oracle clauses (a flashback point, sample sizes, a granule) are
    // read like any other expression, so that their names are marked and a query among them
    // is parsed and laid out.
    auto parseClauseExpr = [S](TLz_Node* n) {
        // The cast lets null and nodes that are not expressions pass without effect, so callers
        // need not test the optional operands.
        if (auto* e = dynamic_cast<TLzCustomExpression*>(n))
            e->doParse(S, elUnknown, true, nullptr);
    };
    // A flashback clause of this class has its two expressions parsed here; any other node in that
    // place parses itself.
    if (auto* f = dynamic_cast<TLz_FlashbackClause*>(t->FlashbackClause())) {
        parseClauseExpr(f->_ndExpr1);
        parseClauseExpr(f->_ndExpr2);
    } else if (t->FlashbackClause()) {
        t->FlashbackClause()->ParseInto(S);
    }
    if (auto* ts = dynamic_cast<TLz_TableSample*>(t->TableSample())) {
        parseClauseExpr(ts->_ndExpr1);
        parseClauseExpr(ts->_ndExpr2);
        parseClauseExpr(ts->_ndExpr3);
    }
    if (auto* g = dynamic_cast<TLz_PxGranuleClause*>(t->PxGranule()))
        parseClauseExpr(g->_ndExpr1);
    // A DML target written like a call: its arguments are expressions of the statement.
    if (ref->_IsFunction && ref->funcparamslist())
        for (int i = 0; i < ref->funcparamslist()->Count(); ++i)
            parseClauseExpr(ref->funcparamslist()->NodeAt(i));
    // What T-SQL writes beside the table (hints) has its own semantic pass, which needs the table
    // it goes with.
    if (TLz_Node* extras = S->DBVendor() == DbVMssql ? ref->ndMssqlTableExtras() : nullptr) {
        extras->ParseInto(S);
    }
    // MATCH_RECOGNIZE names nothing of the statement's model: the table only lays it out.
    t->SetPart(&TLzTable::TLzTableParts::rowpattern, ref->ndRowPattern());
    // PIVOT marks its columns as fields of the table it applies to.
    t->SetPart(&TLzTable::TLzTableParts::pivottable, ref->ndPivotTable());
    // Runs after the source has been settled, because the pivot is given the table its columns
    // belong to.
    if (t->pivottable())
        t->pivottable()->DoParse(S, t);
    // The one place a table is reported to the host: callers that take the table as their
    // statement's target must not report it again.
    if (const TCustomSqlStatement::TEvents* events = S->EventsIfAny(); events && events->OnStatementTable)
        events->OnStatementTable(S, S, t);
    // The table joins the list after OnStatementTable has run, so a handler does not find it in
    // Tables() yet. The alias token event further down comes after this point.
    S->Tables().Add(t);
    if (t->AliasClause) {
        // The alias is either a single token or a list of tokens; for a list, the last one counts
        // as the alias name.
        TSourceToken* alias = t->AliasClause->_aliastoken;
        if (!alias && t->AliasClause->_alias && t->AliasClause->_alias->Count() > 0)
            alias = t->AliasClause->_alias->TokenAt(t->AliasClause->_alias->Count() - 1);
        if (alias) {
            alias->DBObjType = ttObjTableAlias;
            alias->Location = eltable;
            t->SetTableAliasToken(alias);
            S->DoOnTableTokenEvent(t, alias, false);
        }
    }
    // Text, visiting and the end token search place the sample and partition clauses by this
    // value, so the table must carry the dialect of its statement before it is used.
    t->SetDBVendor(S->DBVendor());
    return t;
}
