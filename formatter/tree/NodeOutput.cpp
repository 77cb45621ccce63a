// The node's host slots (pretty-print hooks, converter slots), its own text output through the
// shared token emitters, and the input-layout copy.
#include <algorithm>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"

// The record is built on the first call, so a plain read must not come here: the const getters
// below ask KnownHostSlots() and answer a default when it has none.
TLz_Node::TLzNodeHostSlots& TLz_Node::HostSlots()
{
    TLzNodeRare& x = RareRecord();
    if (!x.FHostSlots)
        x.FHostSlots = std::make_unique<TLzNodeHostSlots>();
    return *x.FHostSlots;
}

namespace {
const std::u16string& NoText()
{
    static const std::u16string empty;
    return empty;
}
}  // namespace

// The reference is to the buffer that p3_outputsql clears and refills, so a caller that needs the
// text beyond the next output must copy it.
const std::u16string& TLz_Node::p3_gettext() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->goutputstr : NoText();
}

const std::u16string& TLz_Node::StoredText() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->FAsText : NoText();
}

void TLz_Node::SetStoredText(const std::u16string& v)
{
    // Clearing a text that was never set makes no record.
    if (!v.empty() || KnownHostSlots())
        HostSlots().FAsText = v;
}

std::u16string& TLz_Node::ppText() { return HostSlots().ppText; }

const std::u16string& TLz_Node::ppText() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->ppText : NoText();
}

TLzComponent* TLz_Node::MyOwner() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->MyOwner : nullptr;
}

void TLz_Node::SetMyOwner(TLzComponent* v)
{
    if (v || KnownHostSlots())
        HostSlots().MyOwner = v;
}

// The host's integer scratch values: 0 until set, and setting 0 on a node without a record
// makes none.
#define LZ_NODE_HOST_INT(NAME)                                                                                        \
    int TLz_Node::NAME() const                                                                                        \
    {                                                                                                                 \
        const TLzNodeHostSlots* slots = KnownHostSlots();                                                             \
        return slots ? slots->NAME : 0;                                                                               \
    }                                                                                                                 \
    void TLz_Node::Set##NAME(int v)                                                                                   \
    {                                                                                                                 \
        if (v != 0 || KnownHostSlots())                                                                               \
            HostSlots().NAME = v;                                                                                     \
    }
// Each use defines a getter and a setter, here withp() and Setwithp(int), over the slot of the
// same name. Setting 0 is still written when a record exists, since it has to replace an earlier
// value.
LZ_NODE_HOST_INT(withp)
LZ_NODE_HOST_INT(nodepppos)
LZ_NODE_HOST_INT(ProcessedTokens)
#undef LZ_NODE_HOST_INT

TLz_Node::TBeforeNodePrettyPrint TLz_Node::BeforeNodePrettyPrint() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->FBeforeNodePrettyPrint : TBeforeNodePrettyPrint{};
}

TLz_Node::TAfterNodePrettyPrint TLz_Node::AfterNodePrettyPrint() const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    return slots ? slots->FAfterNodePrettyPrint : TAfterNodePrettyPrint{};
}

void TLz_Node::SetBeforeNodePrettyPrint(TBeforeNodePrettyPrint v)
{
    if (v || KnownHostSlots())
        HostSlots().FBeforeNodePrettyPrint = std::move(v);
}

void TLz_Node::SetAfterNodePrettyPrint(TAfterNodePrettyPrint v)
{
    if (v || KnownHostSlots())
        HostSlots().FAfterNodePrettyPrint = std::move(v);
}

TCustomConverter* TLz_Node::Converter(TLzConverterSlot slot) const
{
    const TLzNodeHostSlots* slots = KnownHostSlots();
    // A slot outside 0 to csConverterCount - 1 reads as null here and is ignored by SetConverter,
    // so the array is not indexed out of range.
    if (!slots || slot < 0 || slot >= csConverterCount)
        return nullptr;
    return slots->converters[static_cast<std::size_t>(slot)];
}

void TLz_Node::SetConverter(TLzConverterSlot slot, TCustomConverter* converter)
{
    if (slot < 0 || slot >= csConverterCount || (!converter && !KnownHostSlots()))
        return;
    HostSlots().converters[static_cast<std::size_t>(slot)] = converter;
}

namespace {

// Calls f for every token of the start token's list from start to end (inclusive), stopping at
// the end-of-input token.
template <typename F>
void ForTokensOfNode(TSourceToken* start, TSourceToken* end, F&& f)
{
    if (!start || !end)
        return;
    TSourceTokenList* list = start->Container;
    // With no list, a negative position or an end before the start, the tokens between cannot be
    // found: just the two ends are passed, and a single token once.
    if (!list || start->posinlist < 0 || end->posinlist < start->posinlist) {
        f(start);
        if (end != start)
            f(end);
        return;
    }
    // The end's position is taken as one in the start token's list and cut to that list: positions
    // 4 to 6 in a list of 6 tokens visit 4 and 5.
    const int last = std::min(end->posinlist, list->Count() - 1);
    for (int i = start->posinlist; i <= last; ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!t || t->TokenCode == 0)
            break;
        f(t);
    }
}

int LineCount(const std::u16string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), u'\n')); }

}  // namespace

// Writes the tokens in list order, with blanks and line breaks taken from the pp_ counts on the
// tokens and not from the input's own white space, so those counts must be set first, for instance
// by ppTokenInNode. The result is read with p3_gettext.
void TLz_Node::p3_outputsql(TOutputFmt pouttype, bool, bool, int)
{
    TSourceToken* start = StartToken();
    TSourceToken* end = EndToken();
    if (!start || !end)
        return;
    TLzNodeHostSlots& slots = HostSlots();
    slots.glinewidth = 0;
    slots.goutputstr.clear();
    TLzTokenTextEmitter out(&slots.goutputstr, &slots.glinewidth, DBVendor(),
                            [start](TSourceToken* t) { return LzTokenColumn(t, start); });
    int breaksAfterPrev = 0;
    ForTokensOfNode(start, end, [&](TSourceToken* t) {
        if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
            return;
        // Breaks written after the previous token take the place of this token's own: with 1 after
        // the previous and 2 before this one, one break comes out, not three.
        if (t->pp_linebreakbefore() > 0 && breaksAfterPrev == 0)
            out.p3_outputlinebreak(t->pp_linebreakbefore(), pouttype);
        if (t->pp_spacebefore() > 0)
            out.p3_outputspace(t->pp_spacebefore(), pouttype, t->pp_linebreakbefore() > 0 || breaksAfterPrev > 0);
        out.p3_outputtoken(t, pouttype);
        if (t->pp_spaceafter() > 0)
            out.p3_outputspace(t->pp_spaceafter(), pouttype, false);
        breaksAfterPrev = t->pp_linebreakafter();
        if (breaksAfterPrev > 0)
            out.p3_outputlinebreak(breaksAfterPrev, pouttype);
    });
}

// Takes the layout over from the input: the returns and blanks in the token list become pp_ counts
// on the token before them, and the running position in the host slots starts again at logical 0,0
// and physical 1,1.
void TLz_Node::ppTokenInNode(TLz_Node* pnode, int plevel)
{
    upLevelNode = pnode;
    // The level goes through a 16-bit cast; clamping keeps a level of 40000 at 32767 where the
    // bare cast would wrap to a negative one.
    nodeLevel = static_cast<int16_t>(std::clamp(plevel, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
    TLzNodeHostSlots& w = HostSlots();
    w.l_x = 0;
    w.l_y = 0;
    w.p_x = 1;
    w.p_y = 1;
    w.ppv3_prevtoken = nullptr;
    TSourceToken* prev = nullptr;
    ForTokensOfNode(StartToken(), EndToken(), [&](TSourceToken* t) {
        if (t->TokenType == ttReturn) {
            // Returns before the first token have no token to carry them, and a second return in a
            // row finds the count already 1, so blank lines are dropped.
            if (prev && prev->pp_linebreakafter() == 0) {
                prev->Setpp_linebreakafter(1);
                w.l_x = 0;
                ++w.l_y;
                w.p_x = 1;
                ++w.p_y;
            }
            return;
        }
        if (t->TokenType == ttWhiteSpace) {
            if (prev && prev->pp_spaceafter() == 0) {
                prev->Setpp_spaceafter(1);
                ++w.p_x;
            }
            return;
        }
        // ppThisToken sets the token's counts, so it has to run before the white space after the
        // token is seen. Comments are skipped because the call for the token before them sets
        // their breaks; they still become prev and collect what follows them.
        if (!IsCommentTokenType(t->TokenType))
            ppThisToken(t, 0, 0, 0, 0);
        prev = t;
        w.ppv3_prevtoken = t;
    });
}

// Gives one token its position and pp_ counts and moves the running position past it. The logical
// x counts tokens in a line, the physical x characters, and both carry over to the next call
// through the host slots. The result is 0 in every case.
int TLz_Node::ppThisToken(TSourceToken* pToken, int pspacebefore, int pspaceafter, int plnbrbefore, int plnbrafter)
{
    if (!pToken)
        return 0;
    const int width = LastLineLength(pToken->SourceCode);
    const int maxLen = GlobalFmtOpt ? GlobalFmtOpt->MaxLengthPerLine() : 0;
    TLzNodeHostSlots& w = HostSlots();
    int& l_x = w.l_x;
    int& l_y = w.l_y;
    int& p_x = w.p_x;
    int& p_y = w.p_y;
    // A limit of 0 or less is no limit (the option is 0 unless a host sets it).
    if (maxLen > 0 && p_x > 1 && p_x + width > maxLen) {
        // With a limit of 80, a token 10 wide at column 75 would reach 85 and goes to a new line
        // at column 0. A token already at the start of a line stays there even if it is too long,
        // as a further break could not make it fit.
        l_x = 0;
        ++l_y;
        p_x = 0;
        ++p_y;
        TSourceTokenFmtRecord& pos = pToken->More().Fmt();
        pos.pp_logic_x = l_x++;
        pos.pp_logic_y = l_y;
        pos.pp_physical_x = p_x;
        pos.pp_physical_y = p_y;
        pToken->Setpp_linebreakbefore(1);
    } else {
        TSourceTokenFmtRecord& pos = pToken->More().Fmt();
        pos.pp_logic_x = l_x++;
        pos.pp_logic_y = l_y;
        pToken->Setpp_spacebefore(pspacebefore);
        pToken->Setpp_spaceafter(pspaceafter);
        pToken->Setpp_linebreakbefore(plnbrbefore);
        pToken->Setpp_linebreakafter(plnbrafter);
        pos.pp_physical_x = pspacebefore + p_x;
        pos.pp_physical_y = p_y + plnbrbefore;
    }
    p_x += pspaceafter + width;
    // A token that spans three lines moves the position down two, on top of the breaks asked for
    // after it.
    p_y += plnbrafter + LineCount(pToken->SourceCode) - 1;

    // The comments that follow the token keep the line breaks and blanks written around them.
    TSourceTokenList* list = pToken->Container;
    if (!list || pToken->posinlist < 0)
        return 0;
    int breaks = 0, blanks = 0;
    TSourceToken* lastComment = nullptr;
    for (int i = pToken->posinlist + 1; i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!t || t->TokenCode == 0)
            break;
        if (t->TokenType == ttReturn)
            ++breaks;
        else if (t->TokenType == ttWhiteSpace)
            ++blanks;
        else if (IsCommentTokenType(t->TokenType)) {
            if (breaks > 0)
                t->Setpp_linebreakbefore(1);
            lastComment = t;
            breaks = blanks = 0;
        } else
            break;
    }
    if (lastComment) {
        // A break wins over a blank: when a comment is followed by a return, two blanks and the
        // next token, it gets a line break after it here and no blank.
        if (breaks > 0)
            lastComment->Setpp_linebreakafter(1);
        else if (blanks > 0)
            lastComment->Setpp_spaceafter(1);
    }
    return 0;
}
