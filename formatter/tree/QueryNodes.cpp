/*
 * Turns constants into text and XML and walks constants, select targets, table references and
 * whole queries for a visitor. Each Iterate hands its tokens and child nodes to LzVisit inside
 * LzIterateFrame, in the order they are written, and compares token positions where a dialect lets
 * two clauses change places. Several clause holders are unpacked, so the visitor gets their parts
 * instead of the holder node. The constant's text, XML, start token and walk each branch on
 * valtype, so a new kind has to be considered in all of them.
 */
#include "tree/QueryNodes.h"

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/PivotNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

// ---------------------------------------------------------------------------------------------
// TLz_Const

namespace {

// The token was typed right after the one before it in its list, with no blank between: an
// introducer written against its string stays against it.
bool AgainstPrevious(const TSourceToken* t)
{
    // The first token of a list has nothing before it, and a token outside any list has no
    // neighbour to look at; both answer false.
    if (!t || !t->Container || t->posinlist <= 0)
        return false;
    // Blanks and line breaks are tokens of the same list, so the type of the direct neighbour
    // tells whether the two were written together.
    const TSourceToken* before = t->Container->GetItem(t->posinlist - 1);
    return before && before->TokenType != ttWhiteSpace && before->TokenType != ttReturn;
}

}  // namespace

void TLz_Const::SetInterval(TSourceToken* interval, TLz_Node* value, TSourceToken* unit)
{
    auto& r = ClassRareRecord<TLzConstInterval>();
    r.interval = interval;
    r.value = value;
    r.unit = unit;
}

// Kinds that answer false are written from their first raw token alone. T_MySQLInterval is not
// listed because its parts live in the interval record, and callers test for it before they come
// here.
bool TLz_Const::AllRawTokens() const
{
    switch (valtype) {
    case T_BindV:
    case T_Mssql_CurrentDate:
    case T_Mssql_CurrentTimestamp:
    case T_OracleDate:
    case T_OracleIntervalYear:
    case T_OracleIntervalMonth:
    case T_OracleIntervalDay:
    case T_OracleIntervalHour:
    case T_OracleIntervalMinute:
    case T_OracleIntervalSecond:
    case T_OracleTimeStamp:
    case T_Db2SpecialRegister:
    case T_Db2SequenceValue:
        return true;
    case T_String:
        // A string with its character-set introducer before it (_utf8mb4'x').
        return RawTokenCount() > 1;
    default:
        return false;
    }
}

std::u16string TLz_Const::Text(bool pretty)
{
    auto tok = [&](TSourceToken* t) {
        if (!t)
            return std::u16string();
        return pretty ? t->AsPrettyText() : t->SourceCode;
    };
    // Both spaces are written even when a part is null, so an interval with no value keeps two
    // spaces between keyword and unit.
    if (valtype == T_MySQLInterval) {
        TLz_Node* value = IntervalValue();
        return tok(IntervalToken()) + u" " + (value ? (pretty ? value->AsPrettyText() : value->AsText()) : u"") + u" " +
               tok(IntervalUnit());
    }
    if (AllRawTokens()) {
        // NEXT | PREVIOUS VALUE FOR and a sequence's name, whose parts and dots stand together.
        const int words = valtype == T_Db2SequenceValue ? 4 : RawTokenCount();
        std::u16string s;
        // A space goes before tokens 1 to words - 1 and before no later one. For NEXT VALUE FOR
        // s.q, words is 4, so NEXT, VALUE, FOR and s are spaced while the dot and q are joined on.
        // For a string, the space is also dropped where the source had none.
        for (int i = 0; i < RawTokenCount(); ++i)
            s += (i && i < words && !(valtype == T_String && AgainstPrevious(RawToken(i))) ? u" " : u"") + tok(RawToken(i));
        return s;
    }
    return tok(RawToken(0));
}

// Stored text wins over text built from the tokens; the pretty text below does not look at it.
std::u16string TLz_Const::GetAsText() { return StoredText().empty() ? Text(false) : StoredText(); }
std::u16string TLz_Const::GetAsPrettyText() { return Text(true); }

std::u16string TLz_Const::GetAsXmlText()
{
    std::u16string s = u"<const>";
    auto add = [&](TSourceToken* t) {
        if (t)
            s = EnsureTrailingLineBreak(s) + t->AsXmlText();
    };
    if (valtype == T_MySQLInterval) {
        add(IntervalToken());
        if (IntervalValue())
            s = EnsureTrailingLineBreak(s) + IntervalValue()->AsXmlText();
        add(IntervalUnit());
    } else if (valtype == T_Mssql_CurrentDate || valtype == T_Mssql_CurrentTimestamp) {
        if (RawTokenCount() >= 2) {
            add(RawToken(0));
            add(RawToken(1));
        }
    } else if (AllRawTokens() && valtype != T_BindV) {
        for (int i = 0; i < RawTokenCount(); ++i)
            add(RawToken(i));
    } else {
        // A bind variable also lands here and gives its first token alone, whereas Text and
        // Iterate take all its tokens.
        add(RawToken(0));
    }
    return EnsureTrailingLineBreak(s) + u"</const>";
}

TSourceToken* TLz_Const::GetStartToken()
{
    // A start token already set on the node overrides the choice by kind.
    if (FStartToken)
        return FStartToken;
    if (valtype == T_Mssql_CurrentDate || valtype == T_Mssql_CurrentTimestamp)
        return RawTokenCount() >= 2 ? RawToken(0) : nullptr;
    if (valtype == T_MySQLInterval)
        return IntervalToken();
    return RawToken(0);
}

// Has to agree with Iterate below: whenever this answers a token, the walk must visit exactly that
// one. A change to the branches there needs the same change here.
TSourceToken* TLz_Const::OnlyWalkedToken() const
{
    if (valtype == T_MySQLInterval || valtype == T_Mssql_CurrentDate || valtype == T_Mssql_CurrentTimestamp)
        return nullptr;
    // Kinds walked whole qualify only with exactly one token; zero tokens answer null just as two
    // do.
    if (AllRawTokens() && RawTokenCount() != 1)
        return nullptr;
    TSourceToken* t = RawToken(0);
    // A token outside any list is passed over by the walk.
    return t && t->Container ? t : nullptr;
}

void TLz_Const::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (valtype == T_MySQLInterval) {
            LzVisit(IntervalToken(), pVisitor);
            LzVisit(IntervalValue(), pVisitor);
            LzVisit(IntervalUnit(), pVisitor);
        } else if (valtype == T_Mssql_CurrentDate || valtype == T_Mssql_CurrentTimestamp) {
            if (RawTokenCount() >= 2) {
                LzVisit(RawToken(0), pVisitor);
                LzVisit(RawToken(1), pVisitor);
            }
        } else if (AllRawTokens()) {
            // A host variable with its indicator is walked whole, like the other multi-token kinds.
            for (int i = 0; i < RawTokenCount(); ++i)
                LzVisit(RawToken(i), pVisitor);
        } else {
            LzVisit(RawToken(0), pVisitor);
        }
    });
}

// ---------------------------------------------------------------------------------------------

void TLz_ResTarget::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(val, pVisitor);
        LzVisit(aliascluase, pVisitor);
    });
}

// A join chain holds a reference for each table: the rarer parts belong in the parts record.
static_assert(sizeof(void*) != 8 || sizeof(TLz_TableRef) <= 152, "a table reference grew");

TLz_TableRef::~TLz_TableRef() = default;

// The record was built by placement new in Parts, so its destructor is called by hand and its
// memory is handed back with the same size that was asked for. A plain delete would not match that
// allocation.
void TLz_TableRef::TLzPartsDelete::operator()(TLzTableRefParts* p) const noexcept
{
    p->~TLzTableRefParts();
    LzNodeFreeWith(p, sizeof(TLzTableRefParts));
}

// Makes the record on first use. Readers go through Part, which answers null without making one,
// and SetPart comes here for a null value only when the record already exists, so clearing a part
// of a plain table costs no memory.
TLz_TableRef::TLzTableRefParts& TLz_TableRef::Parts()
{
    // Cut beside the reference (from its arena when it has one), like the node's own side records.
    if (!FParts)
        FParts.reset(::new (LzNodeAllocateWith(this, sizeof(TLzTableRefParts))) TLzTableRefParts());
    return *FParts;
}

void TLz_TableRef::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (FParts) {
            LzVisit(FParts->stTableLparen, pVisitor);
            LzVisit(FParts->stOnlyOuter, pVisitor);
            LzVisit(FParts->stTable, pVisitor);
        }
        LzVisit(_stLparen, pVisitor);
        LzVisit(name, pVisitor);
        LzVisit(_stRparen, pVisitor);
        if (FParts) {
            LzVisit(FParts->stTableRparen, pVisitor);
            LzVisit(FParts->ndPxGranule, pVisitor);
            LzVisit(FParts->ndTableSample, pVisitor);
            LzVisit(FParts->ndFlashbackClause, pVisitor);
        }
        // MySQL writes PARTITION ( names ) between the name and the alias.
        const bool partitionFirst = DBVendor() == DbVMysql;
        // This test and the one after the alias are opposites, so the clause is visited once: t
        // PARTITION (p0) a gives it before the alias in MySQL, and other dialects give it after.
        if (partitionFirst && FParts)
            LzVisit(FParts->ndpartition_extension_clause, pVisitor);
        LzVisit(_newalias, pVisitor);
        // Leaves only the lambda; LzIterateFrame still finishes its own work around the walk.
        if (!FParts)
            return;
        if (!partitionFirst)
            LzVisit(FParts->ndpartition_extension_clause, pVisitor);
        LzVisit(FParts->ndMssqlTableExtras, pVisitor);
        LzVisit(FParts->ndPivotTable, pVisitor);
        LzVisit(FParts->ndRowPattern, pVisitor);
        IterateNodeList(FParts->lstMySQLHints, pVisitor, false);
    });
}

// Keyword tokens come first, then the list, then the single node, so ORDER BY precedes its items.
// A null holder is accepted, which lets callers pass clauses the query may not have.
void TLz_SelectStmt::VisitHolder(TLz_DummyNode* holder, TLzVisitorAbs* pVisitor)
{
    if (!holder)
        return;
    for (int i = 0; i < holder->RawTokenCount(); ++i)
        LzVisit(holder->RawToken(i), pVisitor);
    IterateNodeListSeparated(holder->list1, pVisitor);
    LzVisit(holder->node1, pVisitor);
}

// A for-update clause is unpacked into its tokens, its list and then the tokens of its wait
// option, without visiting the clause node itself. Any other kind of locking node, or null, goes
// to LzVisit as it is.
void TLz_SelectStmt::VisitLocking(TLz_Node* clause, TLzVisitorAbs* pVisitor)
{
    auto* f = dynamic_cast<TLz_for_update_clause*>(clause);
    if (!f) {
        LzVisit(clause, pVisitor);
        return;
    }
    for (int i = 0; i < f->RawTokenCount(); ++i)
        LzVisit(f->RawToken(i), pVisitor);
    IterateNodeListSeparated(f->updatelist, pVisitor);
    if (f->waitoption)
        for (int i = 0; i < f->waitoption->RawTokenCount(); ++i)
            LzVisit(f->waitoption->RawToken(i), pVisitor);
}

void TLz_SelectStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The raw tokens hold the opening parentheses first and the closing ones after them,
        // nested of each. With nested at 2, tokens 0 and 1 are visited here and tokens 2 and 3 at
        // the very end of the walk.
        const int nested = subqueryNested + subqueryNestedBeforeOrderby;
        for (int i = 0; i < nested; ++i)
            LzVisit(RawToken(i), pVisitor);
        LzVisit(_stCommaBeforeWith, pVisitor);
        LzVisit(_stWith, pVisitor);
        LzVisit(_ndWithDeclarations, pVisitor);
        if (_lstCommon_table_expressions)
            for (int i = 0; i < _lstCommon_table_expressions->Count(); ++i) {
                TLz_Node* item = _lstCommon_table_expressions->NodeAt(i);
                // TokenBefore is the separator in front of an item, so the first item is left out.
                if (i > 0 && item)
                    LzVisit(item->TokenBefore, pVisitor);
                // A common table expression is unpacked in place, so the visitor receives its
                // name, columns and query but not the node; any other item is visited whole.
                auto* cte = dynamic_cast<TLz_Common_table_expression*>(item);
                if (!cte) {
                    LzVisit(item, pVisitor);
                    continue;
                }
                LzVisit(cte->_ndTablename, pVisitor);
                LzVisit(cte->_stlparen, pVisitor);
                IterateTokenList(cte->_lstNamelist, pVisitor, true);
                LzVisit(cte->_strparen, pVisitor);
                LzVisit(cte->_stAs, pVisitor);
                LzVisit(cte->_ndSelect_with_parens, pVisitor);
            }
        // A set operation has two operands in place of a query block, so A UNION ALL B is visited
        // as A, UNION, ALL, B and the block's own clauses are not looked at. What follows the
        // branch, such as ORDER BY, applies to both forms.
        if (op != sltNone) {
            LzVisit(larg, pVisitor);
            LzVisit(_settoken, pVisitor);
            LzVisit(_all, pVisitor);
            LzVisit(rarg, pVisitor);
        } else {
            LzVisit(SelectToken, pVisitor);
            LzVisit(SelectDistinct, pVisitor);
            LzVisit(_ndMysqlSelectHints, pVisitor);
            LzVisit(topclause, pVisitor);
            IterateNodeListSeparated(targetList, pVisitor);
            // Takes the same steps as VisitHolder, so a change to how holders are walked belongs
            // in both places.
            for (TLz_DummyNode* holder : {_intoclauseNode, _fromClauseNode, _whereClauseNode}) {
                if (!holder)
                    continue;
                for (int i = 0; i < holder->RawTokenCount(); ++i)
                    LzVisit(holder->RawToken(i), pVisitor);
                IterateNodeListSeparated(holder->list1, pVisitor);
                LzVisit(holder->node1, pVisitor);
            }
            LzVisit(hierarchial_query_clause, pVisitor);
            // GROUP BY and HAVING stand in either order.
            TLz_DummyNode* first = _groupClausenode;
            TLz_DummyNode* second = _havingClauseNode;
            // Positions decide the order: with GROUP at 20 and HAVING at 12, 12 < 20 swaps them
            // and HAVING goes first. Only the local pointers change, and a missing clause or first
            // token keeps GROUP BY first.
            if (first && second && first->RawToken(0) && second->RawToken(0) &&
                second->RawToken(0)->posinlist < first->RawToken(0)->posinlist)
                std::swap(first, second);
            VisitHolder(first, pVisitor);
            VisitHolder(second, pVisitor);
            VisitWindowClause(_ndWindowClause, pVisitor);
            LzVisit(_ndModelClause, pVisitor);
        }
        // ORDER BY and the locking clause follow the query term, in either order.
        TLz_Node* sortFirst = _sortclauseNode;
        TLz_Node* lockFirst = forUpdate;
        // True only when both clauses exist and each has a first token to compare. In all other
        // cases the locking clause is visited after the sort, so exactly one of the two
        // VisitLocking calls below runs.
        const bool lockBeforeSort = _sortclauseNode && forUpdate && _sortclauseNode->RawToken(0) &&
                                    forUpdate->RawToken(0) &&
                                    forUpdate->RawToken(0)->posinlist < _sortclauseNode->RawToken(0)->posinlist;
        if (lockBeforeSort)
            VisitLocking(lockFirst, pVisitor);
        VisitHolder(dynamic_cast<TLz_DummyNode*>(sortFirst), pVisitor);
        if (!lockBeforeSort)
            VisitLocking(lockFirst, pVisitor);
        for (TLz_Node* clause : {computeclause, mssqlforclause, _selectOption})
            LzVisit(clause, pVisitor);
        // The second half of the raw tokens closes the parentheses opened at the start, which is
        // why it must stay last.
        for (int i = nested; i < 2 * nested; ++i)
            LzVisit(RawToken(i), pVisitor);
    });
}

void TLz_SelectStmt::VisitWindowClause(TLz_DummyNode* clause, TLzVisitorAbs* pVisitor)
{
    if (!clause)
        return;
    LzVisit(clause->token1, pVisitor);
    for (int i = 0; clause->list1 && i < clause->list1->Count(); ++i) {
        // An entry that is not a holder is passed over together with its separator.
        auto* definition = dynamic_cast<TLz_DummyNode*>(clause->list1->NodeAt(i));
        if (!definition)
            continue;
        if (i > 0)
            LzVisit(definition->TokenBefore, pVisitor);
        LzVisit(definition->token1, pVisitor);
        LzVisit(definition->node1, pVisitor);
    }
}

// Keeps the list as given and also points the matching clause field at each item, so the walk and
// other readers can reach a clause without searching the list.
void TLz_SelectStmt::setRead_update_optimize_isolation(TLz_List* pList)
{
    // The WITH that the DB2 tokenizing pass gives to an isolation clause.
    constexpr int kIsolationWith = 291;
    _lstRead_update_optimize_isolation = pList;
    // A null list is stored, but clause fields filled by an earlier call keep their values.
    if (!pList)
        return;
    for (int i = 0; i < pList->Count(); ++i) {
        TLz_Node* item = pList->NodeAt(i);
        if (!item)
            continue;
        // The number is the list position plus one, and null entries still use theirs up: for
        // items A, null, B the tags are 1 and 3.
        item->SetNodeDummyTag(i + 1);
        switch (item->Nodetype()) {
        // When two items are of the same kind, the later one takes the field and the earlier one
        // stays reachable through the list only.
        case T_for_update_clause: forUpdate = item; break;
        case T_MssqlForClause: mssqlforclause = item; break;
        case T_DummyNode: {
            auto* d = static_cast<TLz_DummyNode*>(item);
            // Isolation and optimize clauses share one node type, so the code of the first keyword
            // tells them apart. A holder without token1 is filed as the optimize clause.
            if (d->token1 && d->token1->TokenCode == kIsolationWith)
                _ndIsolationClause = d;
            else
                _ndOptimizeFor = d;
            break;
        }
        // Other kinds stay in the list with their number but get no field.
        default: break;
        }
    }
}
