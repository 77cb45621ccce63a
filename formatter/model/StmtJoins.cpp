/*
 * Flattens the grammar's join-expression tree into joins with a list of arms, then gives those
 * joins back as text, XML, walks, bounds and layout. FromItemToJoin is the entry: it has
 * JoinExprToJoin build the join, then parses the conditions through DoParse. A join's raw tokens
 * hold NestedLevel opening parentheses followed by as many closing ones, and the building code
 * must keep that order because the readers index into it. An arm's raw tokens are its keyword
 * words in source order, while the words of ON and USING stay on the qualifier node and are
 * reached through QualToken. The walk, the bounds and the layout must agree on the order of parts:
 * parentheses, first operand, arms, closing parentheses, alias.
 */
#include "model/StmtJoins.h"

#include "tree/DottedName.h"
#include "core/LayoutEngine.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzText.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

// The parentheses and keywords a join or an arm writes for itself are shown only when it has no
// tokens of its own, and most never are: they are made on first request.

// ---------------------------------------------------------------------------------------------
// TLzJoin

TLzJoin::TLzJoin(TLzComponent* AOwner) : TLzModelNode(AOwner)
{
    FNodetype = T_Join;
}

TLzJoin::~TLzJoin() = default;

TSourceToken* TLzJoin::LparenToken() { return LzOwnedTokenOnDemand(_stLparen, u"("); }
TSourceToken* TLzJoin::RparenToken() { return LzOwnedTokenOnDemand(_stRparen, u")"); }

// Passes the parse down to where the conditions are: first into the parenthesised join that stands
// as first operand, then into the arms in source order. A join of one table with no arms has
// nothing to parse, which is why FromItemToJoin can leave the call out for it.
void TLzJoin::DoParse(TCustomSqlStatement* pSql)
{
    if (JoinTableType == jttJoin && JoinJoin)
        JoinJoin->DoParse(pSql);
    for (TLzJoinItem* item : FJoinItems)
        item->DoParse(pSql);
}

// Follows first operands down until one is a table: for ((a join b) join c) the answer is a. Nil
// when the chain ends without a table, so callers test the result.
TLzTable* TLzJoin::LeftMostTable()
{
    if (JoinTable)
        return JoinTable;
    return JoinJoin ? JoinJoin->LeftMostTable() : nullptr;
}

bool ExprRefersToTable(TLzTable* T, TLzTable* U, TLz_Node* E)
{
    if (!T || !E)
        return false;
    if (auto* attr = dynamic_cast<TLz_Attr*>(E)) {
        const std::u16string first = LzUpperCase(attr->Getfirstname());
        // Without this test an attribute with no first name would match a table whose own name is
        // empty.
        if (first.empty())
            return false;
        const std::u16string name = LzUpperCase(T->TableName());
        const std::u16string alias = LzUpperCase(T->TableAlias());
        // The shared name decides before the alias is looked at. With T as "emp e" and U as "emp
        // m", both are EMP, so even e.id gives false here.
        if (U && (name == LzUpperCase(U->TableName()) || name == LzUpperCase(U->TableAlias())))
            return false;
        return first == name || (!alias.empty() && first == alias);
    }
    // Either operand is enough, so in "a.id = b.id and b.x = c.x" each of the three tables is
    // found. Only the left and right operands are followed; a reference held elsewhere in a node
    // is not seen.
    if (auto* expr = dynamic_cast<TLzCustomExpression*>(E))
        return ExprRefersToTable(T, U, expr->lexpr) || ExprRefersToTable(T, U, expr->rexpr);
    return false;
}

// Works in two passes. For "a join b on a.id = b.id join c on b.id = c.id", the first pass gives b
// the value 0 because its condition names a; the second finds b named in the condition of c and
// gives c the value 1, the position of b. Nothing here puts ParentId back to -1, so a second call
// keeps earlier positions except where the first pass writes 0.
int TLzJoin::RefreshOrderOfJoinItem()
{
    if (JoinTableType == jttJoin && JoinJoin)
        JoinJoin->RefreshOrderOfJoinItem();
    TLzTable* M = LeftMostTable();
    // The first table takes precedence: this pass runs before the arms are compared, and it writes
    // 0 whatever ParentId held. No second table is passed, so an arm that shares the first table's
    // name can still match.
    for (TLzJoinItem* item : FJoinItems)
        if (item && ExprRefersToTable(M, nullptr, item->JoinQual))
            item->ParentId = 0;
    for (int i = 0; i < FJoinItems.Count(); ++i) {
        TLzJoinItem* item = FJoinItems.GetItem(i);
        if (!item)
            continue;
        if (item->JoinItemTableType == jttJoin && item->JoinItemJoin)
            item->JoinItemJoin->RefreshOrderOfJoinItem();
        TLzTable* T = item->LeftMostTable();
        if (!T)
            continue;
        for (int j = 0; j < FJoinItems.Count(); ++j) {
            TLzJoinItem* other = FJoinItems.GetItem(j);
            // An arm that already has a parent is left alone, so when a condition names several
            // arms the earliest of them wins. The inner loop starts at 0 rather than after i, so
            // an arm may also get a later arm as its parent.
            if (j == i || !other || other->ParentId != -1)
                continue;
            if (ExprRefersToTable(T, other->LeftMostTable(), other->JoinQual))
                other->ParentId = static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Adds one table at most, the join's first; the tables of the arms are left for the caller to
// reach through JoinItems.
void TLzJoin::AddLeftMostTableToList(TLzTableList& list)
{
    if (TLzTable* t = LeftMostTable())
        list.Add(t);
}

std::u16string TLzJoin::GetAsText()
{
    // A stored text replaces the whole composed one, parentheses and alias included.
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    const bool raw = RawTokenCount() > 0;
    for (int k = 0; k < NestedLevel; ++k)
        s += raw && RawToken(k) ? RawToken(k)->SourceCode : u"(";
    if (JoinTableType == jttJoin && JoinJoin)
        s += JoinJoin->AsText();
    else if (JoinTable)
        s += JoinTable->AsText();
    for (TLzJoinItem* item : FJoinItems)
        s += u" " + item->AsText();
    // Closing parentheses begin at index NestedLevel: with two levels, tokens 0 and 1 open and
    // tokens 2 and 3 close. A missing token falls back to a plain parenthesis, so the text stays
    // balanced.
    for (int k = 0; k < NestedLevel; ++k)
        s += raw && RawToken(NestedLevel + k) ? RawToken(NestedLevel + k)->SourceCode : u")";
    if (newalias)
        s += u" " + newalias->AsText();
    return s;
}

// Parentheses appear only as the nestlevel number, not as elements. Each part starts on a fresh
// line, which is why the line break is ensured before every append and not after it.
std::u16string TLzJoin::GetAsXmlText()
{
    std::u16string s = u"<join nestlevel=\"" + Utf8ToU16(std::to_string(NestedLevel)) + u"\">";
    if (JoinTableType == jttJoin && JoinJoin)
        s = EnsureTrailingLineBreak(s) + JoinJoin->AsXmlText();
    else if (JoinTable)
        s = EnsureTrailingLineBreak(s) + JoinTable->AsXmlText();
    for (TLzJoinItem* item : FJoinItems)
        s = EnsureTrailingLineBreak(s) + item->AsXmlText();
    if (newalias)
        s = EnsureTrailingLineBreak(s) + newalias->AsXmlText();
    return EnsureTrailingLineBreak(s) + u"</join>";
}

void TLzJoin::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        const bool raw = RawTokenCount() > 0;
        // A join without raw tokens has one owned token for each side, so at NestedLevel 2 the
        // visitor meets the same "(" object twice.
        for (int k = 0; k < NestedLevel; ++k)
            LzVisit(raw ? RawToken(k) : LparenToken(), pVisitor);
        if (JoinTableType == jttJoin)
            LzVisit(JoinJoin, pVisitor);
        else
            LzVisit(JoinTable, pVisitor);
        for (TLzJoinItem* item : FJoinItems)
            LzVisit(item, pVisitor);
        for (int k = 0; k < NestedLevel; ++k)
            LzVisit(raw ? RawToken(NestedLevel + k) : RparenToken(), pVisitor);
        LzVisit(newalias, pVisitor);
    });
}

// The parts of Iterate up to the table or nested join.
TSourceToken* TLzJoin::GetStartToken()
{
    if (FStartToken)
        return FStartToken;
    TLzStartFromParts starts;
    const bool raw = RawTokenCount() > 0;
    for (int k = 0; k < NestedLevel && !starts.Over(); ++k)
        starts.Part(raw ? RawToken(k) : LparenToken());
    if (JoinTableType == jttJoin)
        starts.Part(JoinJoin);
    else
        starts.Part(JoinTable);
    return starts.StartOf(this);
}

// The parts of Iterate, last first.
TSourceToken* TLzJoin::GetEndToken()
{
    if (KnownEndToken())
        return KnownEndToken();
    TLzEndFromParts ends;
    const bool raw = RawTokenCount() > 0;
    // The alias follows the closing parentheses in Iterate, so it is asked first here. A part
    // added to Iterate needs its place in this reversed order too, or the end and the walk will
    // disagree.
    ends.Part(newalias);
    for (int k = NestedLevel - 1; k >= 0 && !ends.Over(); --k)
        ends.Part(raw ? RawToken(NestedLevel + k) : RparenToken());
    for (int i = FJoinItems.Count() - 1; i >= 0 && !ends.Over(); --i)
        ends.Part(FJoinItems.Items(i));
    if (JoinTableType == jttJoin)
        ends.Part(JoinJoin);
    else
        ends.Part(JoinTable);
    return ends.EndOf(this);
}

// The width of the opening parentheses shifts what follows them. With "((" measured as two, each
// arm starts a new line at position 2, below the first operand instead of below the parentheses.
// Without raw tokens the width stays 0.
void TLzJoin::ppv3_subnodes()
{
    int w = 0;
    for (int k = 0; k < NestedLevel && k < RawTokenCount(); ++k)
        if (TSourceToken* t = RawToken(k))
            w += t->p3_tokenlength();
    TLz_Node* last = nullptr;
    if (JoinTableType == jttJoin && JoinJoin)
        (last = JoinJoin)->ppv3(this, false, 0, w, nullptr, elUnknown);
    else if (JoinTable)
        (last = JoinTable)->ppv3(this, false, 0, 0, nullptr, elUnknown);
    for (TLzJoinItem* item : FJoinItems)
        (last = item)->ppv3(this, true, w, 0, nullptr, elUnknown);
    // Nothing of the join is set after its last part.
    if (last)
        TLzLayoutEngine::HandScanToParent(last, this);
}

// ---------------------------------------------------------------------------------------------
// TLzJoinItem

TLzJoinItem::TLzJoinItem(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_JoinItem;
}

TLzJoinItem::~TLzJoinItem() = default;

void TLzJoinItem::DoParse(TCustomSqlStatement* pSql)
{
    if (JoinItemTableType == jttJoin && JoinItemJoin)
        JoinItemJoin->DoParse(pSql);
    // The condition is parsed under its own location, eljoinitemcondition. An arm with neither
    // table nor nested join is passed over, as it also is in Iterate and in the layout.
    if (JoinQual && HasSource())
        JoinQual->doParse(pSql, eljoinitemcondition, true, nullptr);
}

TLzTable* TLzJoinItem::LeftMostTable()
{
    if (JoinItemTable)
        return JoinItemTable;
    return JoinItemJoin ? JoinItemJoin->LeftMostTable() : nullptr;
}

int TLzJoinItem::lengthOfJoinKeyword() const
{
    // The words as written, when the join was read from text: STRAIGHT_JOIN or NATURAL LEFT JOIN
    // are as long as they are typed.
    if (RawTokenCount() > 0) {
        // One space is counted between words, however they were spaced in the source: LEFT OUTER
        // JOIN is 2 spaces plus 4, 5 and 4 letters, 15 in all.
        int typed = RawTokenCount() - 1;
        for (int i = 0; i < RawTokenCount(); ++i)
            typed += static_cast<int>(RawToken(i)->SourceCode.size());
        return typed;
    }
    int n = 4;
    // These are the lengths of the texts JoinKeywordText gives, so the two switches must change
    // together: "right outer join" is 16, "cross apply" is 11. The kinds that return at once are
    // the ones whose text has no place for a hint.
    switch (JoinType) {
    case sjtCross: return 10;
    case sjtNatural: return 12;
    case sjtCrossApply:
    case sjtOuterApply: return 11;
    case sjtjoininner: n = hasInner ? 10 : 4; break;
    case sjtfullouter: n = 15; break;
    case sjtrightouter: n = 16; break;
    case sjtleftouter: n = 15; break;
    case sjtfull: n = 9; break;
    case sjtright: n = 10; break;
    case sjtleft: n = 9; break;
    default: return 4;
    }
    // The extra 1 is the space after the hint: "left join" with a four-letter hint goes from 9 to
    // 14.
    if (_stJoinHint)
        n += static_cast<int>(_stJoinHint->AsText().size()) + 1;
    return n;
}

std::u16string JoinKeywordText(TLzJoinItem* item)
{
    // The hint carries its own trailing space, so an arm without one gets no double space before
    // "join".
    const std::u16string hint = item->_stJoinHint ? item->_stJoinHint->AsText() + u" " : std::u16string();
    switch (item->JoinType) {
    case sjtCross: return u"cross join";
    case sjtNatural: return u"natural join";
    case sjtjoininner: return (item->hasInner ? u"inner " : u"") + hint + u"join";
    case sjtfullouter: return u"full outer " + hint + u"join";
    case sjtrightouter: return u"right outer " + hint + u"join";
    case sjtleftouter: return u"left outer " + hint + u"join";
    case sjtfull: return u"full " + hint + u"join";
    case sjtright: return u"right " + hint + u"join";
    case sjtleft: return u"left " + hint + u"join";
    case sjtCrossApply: return u"cross apply";
    case sjtOuterApply: return u"outer apply";
    default: return {};
    }
}

// Index 0 is the keyword, 1 and 2 are the parentheses of USING. The words of the source clause win
// where it has a token at that index; otherwise a token is made and owned by the arm. An ON clause
// has only index 0, so callers must be ready for nil.
TSourceToken* TLzJoinItem::QualToken(int index)
{
    if (JoinQual && JoinQualSource && JoinQualSource->RawTokenCount() > index)
        return JoinQualSource->RawToken(index);
    if (JoinQualType == sjqOn)
        return index == 0 ? LzOwnedTokenOnDemand(_stOn, u"on") : nullptr;
    switch (index) {
    case 0: return LzOwnedTokenOnDemand(_stUsing, u"using");
    case 1: return LzOwnedTokenOnDemand(_stLparen, u"(");
    case 2: return LzOwnedTokenOnDemand(_stRparen, u")");
    default: return nullptr;
    }
}

std::u16string TLzJoinItem::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    // HasSource guarantees that one of the two is set, which makes the nested join's use without a
    // test possible when there is no table.
    if (HasSource())
        s = JoinKeywordText(this) + u" " +
            (JoinItemTable ? JoinItemTable->AsText() : JoinItemJoin->AsText());
    if (JoinQual) {
        auto text = [&](int i) { return QualToken(i) ? QualToken(i)->SourceCode : std::u16string(); };
        if (JoinQualType == sjqUsing)
            s += u" " + text(0) + u" " + text(1) + u" " + JoinQual->AsText() + u" " + text(2);
        else if (JoinQualType == sjqOn)
            s += u" " + text(0) + u" " + JoinQual->AsText();
    }
    return s;
}

std::u16string TLzJoinItem::GetAsXmlText()
{
    std::u16string s = u"<joinitem><WhatsJoin>";
    for (int i = 0; i < RawTokenCount(); ++i)
        s += (i ? u" " : u"") + RawToken(i)->SourceCode;
    s += u"</WhatsJoin>";
    if (JoinItemTable)
        s += JoinItemTable->AsXmlText();
    else if (JoinItemJoin)
        s += JoinItemJoin->AsXmlText();
    if (JoinQual)
        s += u"<joinqualtype>" + (QualToken(0) ? QualToken(0)->SourceCode : std::u16string()) + u"</joinqualtype>" +
             JoinQual->AsXmlText();
    return s + u"</joinitem>";
}

void TLzJoinItem::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), pVisitor);
        if (JoinItemTable)
            LzVisit(JoinItemTable, pVisitor);
        else
            LzVisit(JoinItemJoin, pVisitor);
        if (!JoinQual || !HasSource())
            return;
        // Unlike a join's parentheses, made ON and USING words are not walked: the visitor sees
        // them only when the clause has raw tokens. The condition itself is walked in both cases.
        const bool fromSource = JoinQualSource && JoinQualSource->RawTokenCount() > 0;
        if (JoinQualType == sjqUsing) {
            if (fromSource) {
                LzVisit(QualToken(0), pVisitor);
                LzVisit(QualToken(1), pVisitor);
            }
            LzVisit(JoinQual, pVisitor);
            if (fromSource)
                LzVisit(QualToken(2), pVisitor);
        } else if (JoinQualType == sjqOn) {
            if (fromSource)
                LzVisit(QualToken(0), pVisitor);
            LzVisit(JoinQual, pVisitor);
        }
    });
}

void TLzJoinItem::ppv3_linebreak()
{
    if (JoinQualType == sjqOn && GlobalFmtOpt->Select_FromclauseJoinOnInNewline())
        if (TSourceToken* on = QualToken(0))
            on->Setpp_linebreakbefore(1);
}

// Places an ON that starts its own line under the join keyword. Two less than the keyword's length
// makes "on" end where the keyword ends: under "left join" (9) it gets 7 spaces. ppv3_linebreak
// sets the matching break under the same option.
void TLzJoinItem::ppv3_space()
{
    if (JoinQualType != sjqOn || !GlobalFmtOpt->Select_FromclauseJoinOnInNewline())
        return;
    TSourceToken* on = QualToken(0);
    if (!on)
        return;
    on->Setpp_spacebefore(lengthOfJoinKeyword() - 2);
    if (!GlobalFmtOpt->TrueLeft())
        return;
    // With TrueLeft the spaces move from before ON to after it. For "left join" the 7 before
    // become 0 and the 3 after become 3 + 7 - 2 = 8, so the condition starts at column 10, just
    // where the table name starts after "left join ". The adjustment below reads both values back,
    // so they must be set first.
    on->Setpp_spaceafter(3);
    int a = 2, b = 0;
    switch (JoinType) {
    case sjtCross:
    case sjtright: a = 8; b = 2; break;
    case sjtNatural: a = 10; b = 2; break;
    case sjtfullouter:
    case sjtleftouter: a = 13; b = 2; break;
    case sjtrightouter: a = 14; b = 2; break;
    case sjtfull:
    case sjtleft: a = 7; b = 2; break;
    default: break;
    }
    on->Setpp_spacebefore(on->pp_spacebefore() - a);
    on->Setpp_spaceafter(on->pp_spaceafter() + a - b);
}

void TLzJoinItem::ppv3_subnodes()
{
    TSourceToken* keyword = RawTokenCount() > 0 ? RawToken(0) : nullptr;
    if (JoinItemTable)
        JoinItemTable->ppv3(this, false, 0, 0, keyword, elUnknown);
    else if (JoinItemJoin)
        JoinItemJoin->ppv3(this, false, 0, 0, keyword, elUnknown);
    if (!JoinQual || !HasSource())
        return;
    if (JoinQualType == sjqUsing) {
        JoinQual->ppv3(this, false, 0, 0, keyword, elUnknown);
        return;
    }
    const bool J = GlobalFmtOpt->Select_FromclauseJoinOnInNewline();
    const bool C = GlobalFmtOpt->Select_FromclauseJoinConditionInNewline();
    // A condition on its own line takes precedence over ON on its own line: it is indented by the
    // tab size and tied to no token. Otherwise it is placed against the ON that starts the line,
    // or against the first join keyword when ON stays on that line.
    if (C)
        JoinQual->ppv3(this, true, GlobalFmtOpt->TabSize(), 0, nullptr, elUnknown);
    else if (J)
        JoinQual->ppv3(this, false, 0, 0, QualToken(0), elUnknown);
    else
        JoinQual->ppv3(this, false, 0, 0, keyword, elUnknown);
    // Comes after the condition has been laid out, and reaches ON conditions only, since USING has
    // returned above.
    if (GlobalFmtOpt->AlignAndOrWithOnInJoinClause())
        JoinQual->p3_indentAndOrUnderWhere(4);
}

// ---------------------------------------------------------------------------------------------
// TLzJoinItemList

std::u16string TLzJoinItemList::GetAsXmlText()
{
    std::u16string s = u"<joinitemlist>";
    for (TLzJoinItem* item : *this)
        s += item->AsXmlText();
    return s + u"</joinitemlist>";
}

void TLzJoinItemList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TLzJoinItem* item : *this)
            LzVisit(item, pVisitor);
    });
}

// TLzJoin lays out its arms itself and asks for a new line before each; this pass asks for none.
void TLzJoinItemList::ppv3_subnodes()
{
    for (TLzJoinItem* item : *this)
        item->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// TLzJoinList

void TLzJoinList::AddTableToList(TLzTableList& list)
{
    for (TLzJoin* j : FItems)
        j->AddLeftMostTableToList(list);
}

std::u16string TLzJoinList::GetAsXmlText()
{
    std::u16string s = u"<joinlist>";
    for (TLzJoin* j : FItems)
        s += j->AsXmlText();
    return s + u"</joinlist>";
}

void TLzJoinList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < Count(); ++i) {
            // The separator belongs to the list's walk, not to the join's own. The first join's
            // TokenBefore is left out because it stands before the list.
            if (i > 0)
                LzVisit(Items(i)->TokenBefore, pVisitor);
            LzVisit(Items(i), pVisitor);
        }
    });
}

TSourceToken* TLzJoinList::GetStartToken()
{
    if (FStartToken)
        return FStartToken;
    TLzStartFromParts starts;
    // The first join alone decides the start; its TokenBefore lies outside the list, as in
    // Iterate.
    if (Count() > 0)
        starts.Part(Items(0));
    return starts.StartOf(this);
}

// The joins with the separators before them, last first.
TSourceToken* TLzJoinList::GetEndToken()
{
    if (KnownEndToken())
        return KnownEndToken();
    TLzEndFromParts ends;
    for (int i = Count() - 1; i >= 0 && !ends.Over(); --i) {
        ends.Part(Items(i));
        if (i > 0)
            ends.Part(Items(i)->TokenBefore);
    }
    return ends.EndOf(this);
}

TAlignStyle TLzJoinList::p3_alignstyle() const
{
    // The FROM options apply only where the list's locations include the FROM clause; a list of
    // joins used elsewhere follows the general defaults. p3_commaoption makes the same choice, so
    // style and comma setting come from the same group.
    return Locations().Contains(elfromclause) ? GlobalFmtOpt->Select_fromclause_Style()
                                            : GlobalFmtOpt->DefaultAlignType();
}

TLinefeedsCommaOption TLzJoinList::p3_commaoption() const
{
    return Locations().Contains(elfromclause) ? GlobalFmtOpt->Select_fromclause_Comma()
                                            : GlobalFmtOpt->DefaultCommaOption();
}

void TLzJoinList::ppv3_linebreak()
{
    // Starts at 1 because the first join has no comma of this list before it.
    for (int i = 1; i < Count(); ++i)
        LzFormatLfComma(Locations(), Items(i)->TokenBefore, p3_alignstyle(), p3_commaoption(), 0, 0);
}

void TLzJoinList::ppv3_subnodes()
{
    const TAlignStyle style = p3_alignstyle();
    // In a list that is not wrapped, later joins are shifted by the room a line-leading comma
    // takes, so they line up with the first one.
    const int offset = LzOffsetDueToLfComma(style, p3_commaoption());
    for (int i = 0; i < Count(); ++i) {
        // A wrapped list keeps later joins on the line of the first: their own continuation
        // lines (a subquery, JOIN arms) line up under where the join starts.
        const int o = i == 0 ? 0 : style == asWrapped ? LzTokenColumn(Items(i)->StartToken(), StartToken()) : offset;
        Items(i)->ppv3(this, false, 0, o, nullptr, elUnknown);
    }
    // Nothing of the list is set after its last join.
    if (Count() > 0)
        TLzLayoutEngine::HandScanToParent(Items(Count() - 1), this);
}

// ---------------------------------------------------------------------------------------------

namespace {

void TakeAlias(TLzJoin* j, TLz_JoinExpr* n)
{
    if (!n->newalias)
        return;
    j->Alias = n->newalias->aliastext();
    j->AliasWithAs = n->newalias->_withas;
    j->newalias = n->newalias;
}

}  // namespace

// J is the join being filled, nil when none has been made yet. A says what a parenthesised join
// becomes: true wraps it as the JoinJoin of an outer join, false folds its parentheses into J by
// raising NestedLevel. For "(a join b) join c" with A true, the outer join gets a nested join of a
// and b at level 1, and c becomes the outer join's arm. A node that is no join expression leaves J
// as it was.
TLzJoin* JoinExprToJoin(TCustomSqlStatement* S, TLz_Node* node, TLzJoin* J, bool A)
{
    auto* N = dynamic_cast<TLz_JoinExpr*>(node);
    if (!N)
        return J;
    if (N->jointype == JOIN_NESTED) {
        if (A) {
            if (!J)
                J = new TLzJoin(S);
            TLzJoin* inner = JoinExprToJoin(S, N->larg, nullptr, true);
            J->JoinJoin = inner;
            J->JoinTableType = jttJoin;
            if (inner) {
                TakeAlias(inner, N);
                // These parentheses enclose everything inner already holds, so they go to the two
                // ends of its tokens. Tokens and NestedLevel must change together, since readers
                // find the closing half by that number.
                inner->RawTokens()->Insert(0, N->RawToken(0));
                inner->RawTokens()->Add(N->RawToken(1));
                ++inner->NestedLevel;
            }
            return J;
        }
        if (J) {
            // Both go in at the middle, closing first, so that the opening one lands before it. At
            // level 1 the tokens "( )" become "( ( ) )" with the new pair inside, which matches
            // the descent from outer to inner parentheses.
            J->RawTokens()->Insert(J->NestedLevel, N->RawToken(1));
            J->RawTokens()->Insert(J->NestedLevel, N->RawToken(0));
        } else {
            J = new TLzJoin(S);
            TakeAlias(J, N);
            J->RawTokens()->Add(N->RawToken(0));
            J->RawTokens()->Add(N->RawToken(1));
        }
        ++J->NestedLevel;
        return JoinExprToJoin(S, N->larg, J, false);
    }
    TLz_Node* L = N->larg;
    if (L && L->Nodetype() == T_JoinExpr) {
        // The left operand is read before this node's arm is added, so "a join b join c" yields
        // the arms b, c in source order. A J that already exists may carry parentheses of its own,
        // so a parenthesised left operand is wrapped as a nested join and not counted into J's
        // level.
        J = J ? JoinExprToJoin(S, L, J, true) : JoinExprToJoin(S, L, nullptr, A);
    } else if (L && L->Nodetype() == T_TableRef) {
        if (!J)
            J = new TLzJoin(S);
        // The table gets a link back to the join it leads; a table read as an arm is linked to its
        // TLzJoinItem instead.
        J->JoinTable = TableRefToTable(S, L);
        if (J->JoinTable)
            J->JoinTable->OwnerJoin = J;
        J->JoinTableType = jttTable;
    }
    if (!J)
        return J;
    TLz_Node* R = N->rarg;
    TLzJoinItem* item = nullptr;
    if (R && R->Nodetype() == T_JoinExpr) {
        item = new TLzJoinItem(S);
        item->JoinItemTableType = jttJoin;
        // Passing false keeps a parenthesised right operand in one join: "a join (b join c)" gives
        // an arm whose nested join has level 1, first table b and arm c.
        item->JoinItemJoin = JoinExprToJoin(S, R, nullptr, false);
    } else if (R && R->Nodetype() == T_TableRef) {
        item = new TLzJoinItem(S);
        item->JoinItemTable = TableRefToTable(S, R);
        if (item->JoinItemTable)
            item->JoinItemTable->OwnerJoinItem = item;
        item->JoinItemTableType = jttTable;
    } else {
        // With no usable right operand there is no arm to add, and what the left side gave is
        // returned alone.
        return J;
    }
    J->JoinItems().Add(item);
    TLz_DummyNode* D = N->_join_type;
    // Absent words are dropped here because the keyword length and the XML read each raw token of
    // an arm without a nil test.
    auto add = [&](TSourceToken* t) {
        if (t)
            item->AddRawToken(t);
    };
    auto addHint = [&] {
        if (N->_join_hint) {
            add(N->_join_hint);
            item->_stJoinHint = N->_join_hint;
        }
    };
    // A word that stands before the kind of join (NATURAL LEFT JOIN) leads its keywords.
    if (D && N->jointype != JOIN_CROSS && N->jointype != JOIN_NATURAL)
        add(D->token3);
    // The order of the add calls is the order in which the words are walked and written to the
    // XML: kind, then hint, then the node's own token. The first raw token also serves as the
    // anchor for the arm's layout.
    switch (N->jointype) {
    case JOIN_CROSS:
    case JOIN_NATURAL:
    case JOIN_CROSSAPPLY:
    case JOIN_OUTERAPPLY:
        item->JoinType = N->jointype == JOIN_CROSS     ? sjtCross
                         : N->jointype == JOIN_NATURAL ? sjtNatural
                         : N->jointype == JOIN_CROSSAPPLY ? sjtCrossApply
                                                          : sjtOuterApply;
        add(N->RawToken(0));
        add(N->RawToken(1));
        break;
    case JOIN_INNER:
        item->JoinType = sjtjoininner;
        if (D && D->token1) {
            add(D->token1);
            // Records that the word was written, so the composed text and length tell "inner join"
            // (10) from a plain "join" (4).
            item->hasInner = true;
        }
        addHint();
        add(N->RawToken(0));
        break;
    case JOIN_FULL:
    case JOIN_LEFT:
    case JOIN_RIGHT:
        item->JoinType = N->jointype == JOIN_FULL ? sjtfull : N->jointype == JOIN_LEFT ? sjtleft : sjtright;
        if (D)
            add(D->token1);
        addHint();
        add(N->RawToken(0));
        break;
    case JOIN_FULLOUTER:
    case JOIN_LEFTOUTER:
    case JOIN_RIGHTOUTER:
        item->JoinType = N->jointype == JOIN_FULLOUTER  ? sjtfullouter
                         : N->jointype == JOIN_LEFTOUTER ? sjtleftouter
                                                         : sjtrightouter;
        if (D) {
            add(D->token1);
            add(D->token2);
        }
        addHint();
        add(N->RawToken(0));
        break;
    default:
        break;
    }
    if (auto* q = dynamic_cast<TLz_JoinQual*>(N->quals)) {
        item->JoinQualType = static_cast<TSelectJoinQual>(q->joinqualtype);
        // The names in USING become one comma expression, so later code handles both kinds of
        // qualifier as an expression.
        if (item->JoinQualType == sjqUsing)
            item->JoinQual = TokenListToCommaExpr(S, q->namelist);
        else if (item->JoinQualType == sjqOn)
            item->JoinQual = dynamic_cast<TLzCustomExpression*>(q->expr);
        // The clause node is kept only together with a condition. Without it QualToken makes its
        // own words.
        if (item->JoinQual)
            item->JoinQualSource = q;
    }
    return J;
}

// The join expression is built completely before DoParse runs, because parsing descends through
// the nested joins and arms that the build creates. A single table becomes a join with no arms,
// linked to its source node through orignode.
TLzJoin* FromItemToJoin(TCustomSqlStatement* S, TLz_Node* item)
{
    if (!item)
        return nullptr;
    TLzJoin* join = nullptr;
    if (item->Nodetype() == T_JoinExpr) {
        join = JoinExprToJoin(S, item, nullptr, true);
        if (join)
            join->DoParse(S);
    } else if (item->Nodetype() == T_TableRef) {
        join = new TLzJoin(S);
        join->JoinTable = TableRefToTable(S, item);
        join->JoinTableType = jttTable;
        join->orignode = item;
        if (join->JoinTable)
            join->JoinTable->OwnerJoin = join;
    }
    // The separator is copied last, for both kinds of item; TLzJoinList walks it and places its
    // line breaks by it.
    if (join)
        join->TokenBefore = item->TokenBefore;
    return join;
}
