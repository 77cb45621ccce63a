/*
 * Builds text for, visits, parses and lays out the nodes of aliases, value lists, analytic
 * functions and the arguments of CAST and EXTRACT. Words that may be missing from the source are
 * made as tokens: on demand for an alias, in the constructor for analytic functions and EXTRACT.
 * The node owns such a token through a smart pointer while a plain pointer refers to it, so a
 * non-null word does not prove that it was written. Text and visiting go through the fields
 * separately here, so a new part has to be added to both.
 */
#include "tree/ValueNodes.h"

#include <algorithm>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/OracleElement.h"

namespace {

std::unique_ptr<TSourceToken> MakeWord(const char16_t* text)
{
    // Only the text is set; the token is given no place in a source text.
    auto t = std::make_unique<TSourceToken>(nullptr);
    t->SourceCode = text;
    return t;
}

std::u16string Node(TLz_Node* n, bool pretty)
{
    if (!n)
        return {};
    return pretty ? n->AsPrettyText() : n->AsText();
}

}  // namespace

// The slot keeps ownership, so the returned pointer is good only as long as the slot holds the
// token. Once filled, the slot decides: a later call with another text still gets the first token.
TSourceToken* LzOwnedTokenOnDemand(std::unique_ptr<TSourceToken>& slot, const char16_t* text)
{
    if (!slot)
        slot = MakeWord(text);
    return slot.get();
}

// ---------------------------------------------------------------------------------------------
// TLz_AliasClause

TLz_AliasClause::TLz_AliasClause(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_AliasClause; }

// Most aliases are written without AS, or with it: the word is made only for one that a host
// turns into an alias with AS.
TSourceToken* TLz_AliasClause::AsWordToken()
{
    // A written AS is returned without touching Parts(), so such a clause does not get a parts
    // record just for this word.
    return _stAs ? _stAs : LzOwnedTokenOnDemand(Parts().asPlaceholder, u"as");
}

// A long select list holds an alias for many of its items: the rarer parts belong in the parts
// record.
static_assert(sizeof(void*) != 8 || sizeof(TLz_AliasClause) <= 112, "an alias clause grew");

TLz_AliasClause::~TLz_AliasClause() = default;

void TLz_AliasClause::TLzPartsDelete::operator()(TLzAliasParts* p) const noexcept
{
    // The memory comes from LzNodeAllocateWith and not from plain new, so delete must not be used
    // on it. The destructor is run by hand first, then the block is given back with the same size
    // it was requested with.
    p->~TLzAliasParts();
    LzNodeFreeWith(p, sizeof(TLzAliasParts));
}

// The first call creates the record, even if the caller only wants to read from it; later calls
// return the same one.
TLz_AliasClause::TLzAliasParts& TLz_AliasClause::Parts()
{
    // Cut beside the clause (from its arena when it has one), like the node's own side records.
    if (!FParts)
        FParts.reset(::new (LzNodeAllocateWith(this, sizeof(TLzAliasParts))) TLzAliasParts());
    return *FParts;
}

// The alias without its AS. The single token wins over the list of parts, whose tokens are joined
// with a plain "." whatever separator was written. A column list follows after a blank, as in t
// (x), where GetAsPrettyText writes t(x).
std::u16string TLz_AliasClause::aliastext()
{
    std::u16string s;
    if (_aliastoken) {
        s = _aliastoken->SourceCode;
    } else if (_alias) {
        for (int i = 0; i < _alias->Count(); ++i) {
            if (i > 0)
                s += u".";
            s += LzTokText(_alias->TokenAt(i), false);
        }
    }
    if (lstAliasColumns())
        s += u" " + LzTokText(stLparen(), true) + NodeListAsPrettyText(lstAliasColumns()) + LzTokText(stRParen(), true);
    if (lstIndexList())
        s += u" " + LzTokText(stLparen(), false) + LzTokText(stIndex(), false) + u" " +
             NodeListAsPrettyText(lstIndexList()) + LzTokText(stRParen(), false);
    return s;
}

TSourceToken* TLz_AliasClause::AliasToken()
{
    if (_aliastoken)
        return _aliastoken;
    // For an alias of several parts the last one counts: a.b gives the token b. With neither a
    // token nor parts the result is null, so callers have to test it.
    if (_alias && _alias->Count() > 0)
        return _alias->TokenAt(_alias->Count() - 1);
    return nullptr;
}

std::u16string TLz_AliasClause::GetAsPrettyText()
{
    std::u16string s;
    // The flag decides, not the token: with _withas set and no written AS, AsWordToken makes the
    // word. The blank below is added only if that gave some text.
    if (_withas)
        s = LzTokText(AsWordToken(), true);
    if (!s.empty())
        s += u" ";
    if (_aliastoken) {
        s += LzTokText(_aliastoken, true);
    } else if (_alias) {
        for (int i = 0; i < _alias->Count(); ++i) {
            s += LzTokText(_alias->TokenAt(i), true);
            if (i + 1 < _alias->Count()) {
                // The separator is kept on the part after it, hence the look at i + 1; stDot()
                // fills in when that part has none.
                TSourceToken* sep = _alias->Items(i + 1).tokenBefore();
                s += LzTokText(sep ? sep : stDot(), true);
            }
        }
    }
    if (lstAliasColumns())
        s += LzTokText(stLparen(), true) + NodeListAsPrettyText(lstAliasColumns()) + LzTokText(stRParen(), true);
    if (lstIndexList())
        s += LzTokText(stLparen(), true) + LzTokText(stIndex(), true) + u" " + NodeListAsPrettyText(lstIndexList()) +
             LzTokText(stRParen(), true);
    return s;
}

std::u16string TLz_AliasClause::GetAsXmlText()
{
    std::u16string s = u"<aliasclause withas=\"";
    s += _withas ? u"true" : u"false";
    s += u"\">";
    if (_aliastoken)
        s += _aliastoken->AsXmlText();
    else if (_alias)
        for (int i = 0; i < _alias->Count(); ++i)
            if (TSourceToken* t = _alias->TokenAt(i))
                s += t->AsXmlText();
    if (lstAliasColumns()) {
        if (stLparen())
            s += stLparen()->AsXmlText();
        for (int i = 0; i < lstAliasColumns()->Count(); ++i) {
            const TLzListItem& it = lstAliasColumns()->Items(i);
            // A column may be held as a token or as a node; an item with neither adds nothing.
            s += it.token ? it.token->AsXmlText() : (it.node ? it.node->AsXmlText() : u"");
        }
        if (stRParen())
            s += stRParen()->AsXmlText();
    }
    s += u"</aliasclause>";
    return s;
}

void TLz_AliasClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // With _withas set but no AS in the source, the visitor is given the made token, so it can
        // meet a word that has no place in the source text.
        if (_withas)
            LzVisit(AsWordToken(), pVisitor);
        if (_aliastoken) {
            LzVisit(_aliastoken, pVisitor);
        } else if (_alias) {
            for (int i = 0; i < _alias->Count(); ++i) {
                if (i > 0) {
                    TSourceToken* sep = _alias->Items(i).tokenBefore();
                    LzVisit(sep ? sep : stDot(), pVisitor);
                }
                LzVisit(_alias->Items(i).object(), pVisitor);
            }
        }
        if (lstAliasColumns()) {
            LzVisit(stLparen(), pVisitor);
            IterateTokenList(lstAliasColumns(), pVisitor, true);
            LzVisit(stRParen(), pVisitor);
        }
        if (lstIndexList()) {
            LzVisit(stLparen(), pVisitor);
            LzVisit(stIndex(), pVisitor);
            IterateTokenList(lstIndexList(), pVisitor, true);
            LzVisit(stRParen(), pVisitor);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Value lists

bool TLzValueEnumerator::MoveNext()
{
    // The index stops at the last value: with three values it stays at 2 and further calls return
    // false. Count() is read anew on each call, so values added meanwhile are still reached, and
    // an empty list compares with -1.
    if (lcIndex < lcList->Count() - 1) {
        ++lcIndex;
        return true;
    }
    return false;
}

TLzValue* TLzValueEnumerator::Current() const { return lcList->Values(lcIndex); }

TLzValueList::~TLzValueList() { Clear(); }

// Deletes the values only when the list owns them, after which pointers handed out earlier are
// dead. An owning list must hold a pointer no more than once, since each entry is deleted.
void TLzValueList::Clear()
{
    if (fOwns)
        for (TLzValue* v : fcList)
            delete v;
    fcList.clear();
}

int TLzValueList::Add(TLzValue* pcValue)
{
    fcList.push_back(pcValue);
    return Count() - 1;
}

int TLzValueList::IndexOf(const TLzValue* pcValue) const
{
    // Compares pointers, not contents: an equal value held in another object is not found.
    auto it = std::find(fcList.begin(), fcList.end(), pcValue);
    return it == fcList.end() ? -1 : static_cast<int>(it - fcList.begin());
}

void TLzValueList::Insert(int piPos, TLzValue* pcValue)
{
    // A position out of range is moved to the nearest end and not refused: with three values, -5
    // inserts at the front and 9 appends at 3.
    fcList.insert(fcList.begin() + std::clamp(piPos, 0, Count()), pcValue);
}

TLzValue* TLzValueList::Extract(int piIndex)
{
    // at() throws std::out_of_range before anything is changed; a negative index turns into a huge
    // unsigned one and throws too. The value is not deleted even if the list owns it, so the
    // caller takes it over.
    TLzValue* v = fcList.at(static_cast<std::size_t>(piIndex));
    fcList.erase(fcList.begin() + piIndex);
    return v;
}

void TLzValueList::Remove(int piIndex)
{
    // Extract takes the entry out first, so the list never holds a deleted pointer. A list that
    // does not own its values leaves this one alive.
    TLzValue* v = Extract(piIndex);
    if (fOwns)
        delete v;
}

// ---------------------------------------------------------------------------------------------
// TLz_AnalyticFunction

TLz_AnalyticFunction::TLz_AnalyticFunction(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_AnalyticFunction;
    // The order of these words must match the indexes 0 to 4 below. The vector owns the tokens by
    // pointer, so the plain pointers stay good if it grows. Since _stOver and _stLparen start out
    // set, whoever builds a function without OVER, or one with a bare window name, has to null
    // them for the tests in the methods below to work.
    for (const char16_t* w : {u"partition", u"by", u"over", u"(", u")"})
        fPlaceholders.push_back(MakeWord(w));
    _stPartition = fPlaceholders[0].get();
    _stBy = fPlaceholders[1].get();
    _stOver = fPlaceholders[2].get();
    _stLparen = fPlaceholders[3].get();
    _stRparen = fPlaceholders[4].get();
}

TLz_AnalyticFunction::~TLz_AnalyticFunction() = default;

void TLz_AnalyticFunction::doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation)
{
    // The keys of WITHIN GROUP, KEEP and OVER are read as any ORDER BY's: a
    // query among them is parsed as the subquery it is, so it has its tokens.
    auto sortKeys = [&](TLz_DummyNode* clause) {
        for (int i = 0; clause && clause->list1 && i < clause->list1->Count(); ++i)
            if (auto* key = dynamic_cast<TLz_SortGroupBy*>(clause->list1->NodeAt(i)))
                key->doParse(pSql, Sender, pLocation);
        if (clause && clause->list1)
            DoParseExprList(clause->list1, pSql, Sender, pLocation);  // keys written as bare expressions
    };
    // WITHIN GROUP and KEEP can stand without OVER, so their keys are handled before the return
    // for a missing _stOver.
    sortKeys(_withingroupsortclause);
    if (auto* keep = dynamic_cast<TLz_KeepDenseRankClause*>(_ndKeepDenseRank))
        sortKeys(keep->_ndSortClause);
    if (!_stOver)
        return;
    DoParseExprList(_partitionExprList, pSql, Sender, pLocation);
    sortKeys(_sortclause);
}

std::u16string TLz_AnalyticFunction::Text(bool pretty)
{
    std::u16string s;
    auto sortItems = [&](TLz_DummyNode* clause) {
        if (!clause || !clause->list1)
            return;
        TLz_List* items = clause->list1;
        for (int i = 0; i < items->Count(); ++i) {
            // Each key brings its own blank in front, so callers add none after the keywords.
            // WITHIN GROUP thus comes out as "within group ( order by x )".
            s += u" " + Node(items->NodeAt(i), pretty);
            if (i + 1 < items->Count()) {
                TSourceToken* sep = items->Items(i + 1).tokenBefore();
                if (pretty)
                    s += LzTokText(sep ? sep : stComma(), true);
                else
                    s += sep ? sep->SourceCode : std::u16string(u",");
            }
        }
    };
    auto keywords = [&](TLz_DummyNode* clause) {
        s += LzTokText(clause->RawToken(0), pretty) + u" " + LzTokText(clause->RawToken(1), pretty);
        // The clause opens with two words or three; the third is written only if the clause has
        // it, while the first two are expected.
        if (clause->RawTokenCount() > 2)
            s += u" " + LzTokText(clause->RawToken(2), pretty);
    };
    if (_stWithin) {
        s += LzTokText(_stWithin, pretty) + u" " + LzTokText(_stGroup, pretty) + u" " + LzTokText(_stLparen2, pretty) + u" ";
        if (_withingroupsortclause) {
            keywords(_withingroupsortclause);
            sortItems(_withingroupsortclause);
        }
        s += u" " + LzTokText(_stRparen2, pretty);
    }
    if (_ndKeepDenseRank) {
        const std::u16string keep = Node(_ndKeepDenseRank, pretty);
        if (s.empty()) {
            s = keep;
        } else {
            std::u16string k = keep;
            // When both parts exist the KEEP text goes in front, and the break is added only if it
            // does not already end in one, so no empty line appears between them.
            if (k.empty() || k.back() != u'\n')
                k += u"\r\n";
            s = k + s;
        }
    }
    if (!_stOver)
        return s;
    if (!s.empty())
        s += u" ";
    s += LzTokText(_stOver, pretty);
    // The missing parenthesis tells OVER w from OVER (w ...). The first form ends here, as nothing
    // can follow a bare window name.
    if (_stWindowName && !_stLparen)
        return s + u" " + LzTokText(_stWindowName, pretty);
    s += LzTokText(_stLparen, pretty);
    // The blank is for a partition or sort clause that follows. A frame alone brings its own
    // blank, and (w) needs none.
    if (_stWindowName)
        s += LzTokText(_stWindowName, pretty) + (_partitionExprList || _sortclause ? u" " : u"");
    if (_partitionExprList)
        s += LzTokText(_stPartition, pretty) + u" " + LzTokText(_stBy, pretty) + u" " + NodeListAsPrettyText(_partitionExprList) + u" ";
    if (_sortclause) {
        keywords(_sortclause);
        sortItems(_sortclause);
    }
    // The frame's first word sits in token1 and the rest are the raw tokens of node1, each written
    // with a blank before it.
    if (_ndWindAggr) {
        s += u" " + LzTokText(_ndWindAggr->token1, pretty);
        if (_ndWindAggr->node1)
            for (int i = 0; i < _ndWindAggr->node1->RawTokenCount(); ++i)
                s += u" " + LzTokText(_ndWindAggr->node1->RawToken(i), pretty);
    }
    s += LzTokText(_stRparen, pretty);
    return s;
}

void TLz_AnalyticFunction::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        auto sortClause = [&](TLz_DummyNode* clause) {
            if (!clause)
                return;
            for (int i = 0; i < clause->RawTokenCount(); ++i)
                LzVisit(clause->RawToken(i), pVisitor);
            if (clause->list1)
                for (int i = 0; i < clause->list1->Count(); ++i) {
                    // The comma belongs to the key after it, so it is visited just before that
                    // key, and the first key has none.
                    if (i > 0)
                        LzVisit(clause->list1->Items(i).tokenBefore(), pVisitor);
                    LzVisit(clause->list1->Items(i).object(), pVisitor);
                }
        };
        if (_stWithin) {
            LzVisit(_stWithin, pVisitor);
            LzVisit(_stGroup, pVisitor);
            LzVisit(_stLparen2, pVisitor);
            sortClause(_withingroupsortclause);
            LzVisit(_stRparen2, pVisitor);
        }
        LzVisit(_ndKeepDenseRank, pVisitor);
        if (!_stOver)
            return;
        LzVisit(_stOver, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(_stWindowName, pVisitor);
        // PARTITION and BY are set by the constructor, so the list decides whether they are
        // visited; without this test the made words would reach the visitor for a window that has
        // no partition.
        if (_partitionExprList) {
            LzVisit(_stPartition, pVisitor);
            LzVisit(_stBy, pVisitor);
            IterateNodeListSeparated(_partitionExprList, pVisitor);
        }
        sortClause(_sortclause);
        if (_ndWindAggr) {
            LzVisit(_ndWindAggr->token1, pVisitor);
            if (_ndWindAggr->node1)
                for (int i = 0; i < _ndWindAggr->node1->RawTokenCount(); ++i)
                    LzVisit(_ndWindAggr->node1->RawToken(i), pVisitor);
        }
        LzVisit(_stRparen, pVisitor);
    });
}

void TLz_AnalyticFunction::ppv3_linebreak()
{
    const int indent = GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2;
    auto breakBefore = [&](TSourceToken* t) {
        if (!t)
            return;
        t->Setpp_linebreakbefore(1);
        t->Setpp_spacebefore(indent);
    };
    // The test is on the list because _stPartition is set even when nothing was partitioned. Only
    // the first word of each clause is moved, so BY stays on its line; without an options object
    // the indent is 2.
    if (_partitionExprList)
        breakBefore(_stPartition);
    if (_sortclause)
        breakBefore(_sortclause->RawToken(0));
}

// ---------------------------------------------------------------------------------------------
// CAST and EXTRACT arguments

void TLz_CastArg::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndexpr, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_ndCastTypename, pVisitor);
    });
}

void TLz_CastArg::ppv3_subnodes()
{
    // The value's continuation lines are placed from the call that holds the argument, as
    // those of any other argument are.
    if (_ndexpr)
        _ndexpr->ppv3(this, false, 0, 0, upLevelNode ? upLevelNode->GetStartToken() : nullptr, elUnknown);
    // The type gets no start token of an outer call, unlike the value above.
    if (_ndCastTypename)
        _ndCastTypename->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

TLz_ExtractList::TLz_ExtractList(TLzComponent* AOwner) : TLz_Node(AOwner), fFrom(MakeWord(u"from"))
{
    FNodetype = T_ExtractList;
    // fFrom keeps the token alive, so _stFrom can be pointed at a written FROM without freeing
    // anything.
    _stFrom = fFrom.get();
}

TLz_ExtractList::~TLz_ExtractList() = default;

void TLz_ExtractList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(arg, pVisitor);
        LzVisit(_stFrom, pVisitor);
        LzVisit(expr, pVisitor);
    });
}

TLz_Node* MakeIntegerValue(TSourceToken* token)
{
    auto* v = NewNodeOfClass<TLzValue>();
    // The node type is what marks the value as an integer. The digits are not converted or checked
    // here; they stay in the token, which the node refers to.
    v->SetNodetype(T_Integer);
    v->SourceToken = token;
    return v;
}
