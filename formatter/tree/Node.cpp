#include "tree/Node.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/LayoutEngine.h"
#include "core/LzComponentPool.h"
#include "core/LzNodeArena.h"
#include "core/LzText.h"
#include "core/RunContext.h"
#include "tree/LayoutNodeEngine.h"
#include "tree/NodeTextVisitor.h"
#include "tree/Printer.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/TreeVisitors.h"

namespace {

// Layout recurses once per nesting level (chains of one operator are laid out from a list, see
// ppv3_leadchild); the parser's stack already bounds the nesting, this guard only keeps a tree
// built some other way from exhausting the stack: the layout then stops with an error.
constexpr int kMaxLayoutDepth = 20000;

// What the node layout keeps per run: the engine that lays nodes out, the nesting depth of the
// layout calls, and the nodes whose XML text is being written.
struct TNodeLayoutRun : TLzRunPart {
    static constexpr TLzRunSlot kSlot = TLzRunSlot::NodeLayout;
    TLzNodeLayoutEngine* engine = nullptr;
    int depth = 0;
    std::vector<const TLz_Node*> writing;
};

TNodeLayoutRun& NodeLayoutRun() { return LzRun().Part<TNodeLayoutRun>(); }

struct LayoutDepthGuard {
    explicit LayoutDepthGuard(TNodeLayoutRun& run) : fRun(run)
    {
        if (fRun.depth >= kMaxLayoutDepth)
            throw std::runtime_error("statement nested too deeply to lay out");
        ++fRun.depth;
    }
    ~LayoutDepthGuard() { --fRun.depth; }
    LayoutDepthGuard(const LayoutDepthGuard&) = delete;
    LayoutDepthGuard& operator=(const LayoutDepthGuard&) = delete;

private:
    TNodeLayoutRun& fRun;
};
}  // namespace

TLzNodeLayoutEngine* LzNodeLayoutEngine() { return NodeLayoutRun().engine; }
void SetLzNodeLayoutEngine(TLzNodeLayoutEngine* engine) { NodeLayoutRun().engine = engine; }
bool LzLayoutDepthAllows(int levels) { return NodeLayoutRun().depth + levels <= kMaxLayoutDepth; }
bool LzLayoutEngineAllows(const TLzNodeLayoutEngine* engine, int levels)
{
    const TNodeLayoutRun& run = NodeLayoutRun();
    return run.engine == engine && run.depth + levels <= kMaxLayoutDepth;
}

// ---------------------------------------------------------------------------------------------
// TLz_Node

// A parse makes a node for nearly every token: a field added here is paid hundreds of thousands
// of times by a large script (rarely set fields belong in the extras or host slots).
static_assert(sizeof(void*) != 8 || sizeof(TLz_Node) <= 80, "a parse node grew");
// The base leaves two bytes of its last word to the first small fields of a derived class.
struct TLzTailProbe : TLz_Node {
    int16_t first;
};
static_assert(sizeof(void*) != 8 || sizeof(TLzTailProbe) == sizeof(TLz_Node), "the node's tail was filled");

void TLz_Node::operator delete(void* p, std::size_t size) noexcept { LzNodeFree(p, size); }

namespace {
// The owner record of a node in a statement's arena: cut from the same arena (the node goes
// before its arena does, and its record with it), freed with nothing but its destructor.
struct TLzNodeMore : TLzComponent::TMore {
    static void operator delete(void* p, std::size_t size) noexcept { LzNodeFree(p, size); }
};
}  // namespace

std::unique_ptr<TLzComponent::TMore> TLz_Node::MakeMore() const
{
    if (void* p = LzNodeAllocateBeside(this, sizeof(TLzNodeMore)))
        return std::unique_ptr<TMore>(::new (p) TLzNodeMore());
    return std::make_unique<TMore>();
}

TLz_Node::~TLz_Node()
{
    if (TLzNodeExtras* x = ExtrasIfAny())
        TLzBesideDelete()(x);
}

void TLz_Node::Iterate(TLzVisitorAbs* pVisitor) { TLzVisitedAbs::Iterate(pVisitor); }

std::u16string TLz_Node::GetAsText()
{
    TLzAsTextVisitor v;
    v.ParseTree = this;
    v.Convert();
    return v.Sqltext;
}

std::u16string TLz_Node::GetAsPrettyText()
{
    if (TCustomPP* pp = PrettyPrinter())
        return pp->GetAsPrettyText();
    return GetAsText();
}

// The tree as XML through the tree writer. A statement that is written by its own XML text but
// has no XML form of its own comes back here from the writer; it is then walked as a plain tree.
std::u16string TLz_Node::GetAsXmlText()
{
    std::vector<const TLz_Node*>& writing = NodeLayoutRun().writing;
    TLzParseTree2XMLVisitor v;
    v.ParseTree = this;
    v.isRawTree = std::find(writing.begin(), writing.end(), this) != writing.end();
    writing.push_back(this);
    try {
        v.Convert();
    } catch (...) {
        writing.pop_back();
        throw;
    }
    writing.pop_back();
    return v.XmlStr;
}

TSourceToken* TLz_Node::GetEndToken()
{
    if (FEndToken)
        return FEndToken;
    TLzGetTokenVisitor v;
    v.ParseTree = this;
    v.TokenPos = 2;
    v.FindToken();
    FEndToken = v.ResultToken;
    return FEndToken;
}

TSourceToken* TLz_Node::GetStartToken()
{
    if (FStartToken)
        return FStartToken;
    TLzGetTokenVisitor v;
    v.ParseTree = this;
    v.TokenPos = 1;
    v.FindToken();
    FStartToken = v.ResultToken;
    FStartWalked = FStartToken != nullptr;
    return FStartToken;
}

void TLz_Node::ppv3_align()
{
    if (TLzNodeLayoutEngine* engine = NodeLayoutRun().engine)
        engine->AlignTokens(this);
}

void TLz_Node::ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
                    TLzOwnerLocation plocation)
{
    TNodeLayoutRun& run = NodeLayoutRun();
    LayoutDepthGuard depth(run);
    ppv3_enter(pNode, plocation);
    if (TLzNodeLayoutEngine* engine = run.engine) {
        engine->RunLayout(this, pNode, pStartNewline, pStartPos, pOffset, pOffsetToken, plocation);
        return;
    }
    ppv3_stmt();
    ppv3_linebreak();
    ppv3_space();
    ppv3_keywordalign();
    if (TLz_Node* lead = ppv3_leadchild()) {
        lead->ppv3(this, false, 0, 0, nullptr, elUnknown);
        ppv3_subnodes_afterlead();
    } else {
        ppv3_subnodes();
    }
    ppv3_align();
    ppv3_addaligntokens();
}


TAlignStyle TLz_Node::p3_alignstyle() const { return GlobalFmtOpt ? GlobalFmtOpt->DefaultAlignType() : asStacked; }

TLinefeedsCommaOption TLz_Node::p3_commaoption() const
{
    return GlobalFmtOpt ? GlobalFmtOpt->DefaultCommaOption() : lfAfterComma;
}

void TLz_Node::AsTextToken(TSourceToken* pToken, std::u16string& pSqltext)
{
    if (!pToken)
        return;
    TSourceTokenList* list = pToken->Container;
    if (!list) {
        pSqltext += u' ';
        pSqltext += pToken->SourceCode;
        return;
    }
    const int pos = pToken->posinlist;
    if (pos < 0 || pos >= list->Count() || list->GetItem(pos) != pToken)
        return;
    if (pToken->SourceCode == u"%") {
        while (!pSqltext.empty() && pSqltext.back() <= u' ')
            pSqltext.pop_back();
    }
    pSqltext += pToken->SourceCode;
    for (int i = pos + 1; i < list->Count(); ++i) {
        TSourceToken* t = list->GetItem(i);
        if (!t || t->IsSolidToken())
            break;
        if (IsCommentTokenType(t->TokenType))
            pSqltext += u' ';
        else
            pSqltext += t->SourceCode;
    }
}

void TLz_Node::ExecuteAfterVisit(TLz_Node* pNode)
{
    if (!pNode)
        return;
    const int indent = LastLineLength(std::as_const(*pNode).ppText());
    const std::u16string& add = std::as_const(*this).ppText();
    // Continuation lines start where the receiving text currently ends.
    std::u16string shifted;
    shifted.reserve(add.size());
    for (char16_t c : add) {
        shifted += c;
        if (c == u'\n')
            shifted.append(static_cast<std::size_t>(indent), u' ');
    }
    pNode->ppText() += shifted;
}

namespace {
// `size` bytes beside a node: from its arena when it has one, not counted as an object of their
// own (they go in the node's destructor, or with the arena when the node is let go with it),
// else from the pool (LzNodeFreeWith gives either back).
void* AllocateBeside(const TLz_Node* node, std::size_t size) { return LzNodeAllocateWith(node, size); }
}  // namespace

void TLz_Node::TLzBesideDelete::operator()(TSourceTokenList* p) const noexcept
{
    p->~TSourceTokenList();
    LzNodeFreeWith(p, sizeof(TSourceTokenList));
}

void TLz_Node::TLzBesideDelete::operator()(TLzNodeExtras* p) const noexcept
{
    p->~TLzNodeExtras();
    LzNodeFreeWith(p, sizeof(TLzNodeExtras));
}

void TLz_Node::TLzBesideDelete::operator()(TLzNodeRare* p) const noexcept
{
    p->~TLzNodeRare();
    LzNodeFreeWith(p, sizeof(TLzNodeRare));
}

std::unique_ptr<TSourceTokenList, TLz_Node::TLzBesideDelete> TLz_Node::NewBesideList() const
{
    void* p = AllocateBeside(this, sizeof(TSourceTokenList));
    try {
        return std::unique_ptr<TSourceTokenList, TLzBesideDelete>(::new (p) TSourceTokenList(false));
    } catch (...) {
        LzNodeFreeWith(p, sizeof(TSourceTokenList));
        throw;
    }
}

TLz_Node::TLzNodeExtras& TLz_Node::Extras()
{
    if (FLoneRawToken) [[unlikely]] {
        // The lone raw token moves into the record's list (held in the list itself: no memory).
        auto* x = ::new (AllocateBeside(this, sizeof(TLzNodeExtras))) TLzNodeExtras();
        x->FRawTokens.emplace(false);
        x->FRawTokens->Reserve(3);
        x->FRawTokens->Add(FLoneRaw);
        FLoneRawToken = false;
        FExtras = x;
        return *x;
    }
    if (!FExtras)
        FExtras = ::new (AllocateBeside(this, sizeof(TLzNodeExtras))) TLzNodeExtras();
    return *FExtras;
}

void TLz_Node::EnterLocation(TLz_Node* pNode, TLzOwnerLocation plocation)
{
    TLzOwnerLocations set = pNode ? pNode->Locations() : TLzOwnerLocations{};
    set.Include(plocation);
    RareRecord().locations = set;
    fLocations = LzLocationSets::kNotKept;
}

TLz_Node::TLzNodeRare& TLz_Node::RareRecord()
{
    TLzNodeExtras& x = Extras();
    if (!x.FRare)
        x.FRare.reset(::new (AllocateBeside(this, sizeof(TLzNodeRare))) TLzNodeRare());
    return *x.FRare;
}

bool TLz_Node::ExtrasOwnNothing() const noexcept
{
    const auto listOwnsNothing = [](const TSourceTokenList* list) {
        return !list || (LzNodeArenaMemory(list) && list->OwnsNothing());
    };
    const TLzNodeRare* rare = FExtras->FRare.get();
    return LzNodeArenaMemory(FExtras) && (!rare || (LzNodeArenaMemory(rare) && !rare->FHostSlots && !rare->FClassRare)) &&
           (!FExtras->FRawTokens || FExtras->FRawTokens->OwnsNothing()) && listOwnsNothing(FExtras->fp3_aligntokens.get());
}

TSourceTokenList* TLz_Node::RawTokens()
{
    TLzNodeExtras& x = Extras();
    if (!x.FRawTokens) {
        x.FRawTokens.emplace(false);
        // A node's raw tokens are a keyword or three (the grammar's holders take up to three),
        // which the list holds in itself; the list is made, as the readers expect.
        x.FRawTokens->Reserve(3);
        if (FSoleRawToken)
            x.FRawTokens->Add(SoleRawToken());
        FSoleRawToken = false;
    }
    return &*x.FRawTokens;
}

void TLz_Node::SetSoleRawToken()
{
    if (FExtras && (FLoneRawToken || FExtras->FRawTokens))
        RawTokens()->Add(SoleRawToken());
    else
        FSoleRawToken = true;
}

void TLz_Node::AddRawToken(TSourceToken* token)
{
    if (token && !FExtras && !FLoneRawToken && !FSoleRawToken) {
        FLoneRaw = token;
        FLoneRawToken = true;
        return;
    }
    RawTokens()->Add(token);
}

TSourceTokenList* TLz_Node::p3_aligntokens()
{
    TLzNodeExtras& x = Extras();
    if (!x.fp3_aligntokens)
        x.fp3_aligntokens = NewBesideList();
    return x.fp3_aligntokens.get();
}

int TLz_Node::AlignTokenCount() const
{
    if (!FExtras || FLoneRawToken || !FExtras->fp3_aligntokens)
        return 0;
    return FExtras->fp3_aligntokens->Count();
}

bool TLz_Node::HasRawTokens() const { return RawTokenCount() > 0; }
int TLz_Node::RawTokenCount() const
{
    // A lone raw token is never null: a null word is no token.
    if (!FExtras)
        return FSoleRawToken ? 1 : 0;
    if (FLoneRawToken)
        return 1;
    return FExtras->FRawTokens ? FExtras->FRawTokens->Count() : (FSoleRawToken ? 1 : 0);
}
TSourceToken* TLz_Node::RawToken(int index) const
{
    if (index < 0 || index >= RawTokenCount())
        return nullptr;
    if (!FExtras)
        return SoleRawToken();
    if (FLoneRawToken)
        return FLoneRaw;
    if (!FExtras->FRawTokens)
        return SoleRawToken();
    return FExtras->FRawTokens->GetItem(index);
}

// ---------------------------------------------------------------------------------------------
// TLz_List

TLzVisitedAbs* TLzListItem::object() const
{
    if (node)
        return node;
    return token;
}

TSourceToken* TLzListItem::tokenBefore() const
{
    if (node)
        return node->TokenBefore;
    return token ? token->TokenBefore() : nullptr;
}

// A parse makes a list for nearly every name and argument list: the items take sixteen bytes.
static_assert(sizeof(void*) != 8 || sizeof(TLz_List) <= 96, "a node list grew");

TLz_List::TLz_List(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_List;
}

void TLz_List::Add(TLz_Node* pNode) { fcList.push_back(this, TLzListItem{pNode, nullptr}); }
void TLz_List::Add(TSourceToken* pToken) { fcList.push_back(this, TLzListItem{nullptr, pToken}); }
void TLz_List::Add(const TLzListItem& item) { fcList.push_back(this, item); }

int TLz_List::Insert(int piPos, TLz_Node* pNode)
{
    const auto pos = std::clamp(piPos, 0, Count());
    fcList.insert(this, static_cast<std::size_t>(pos), TLzListItem{pNode, nullptr});
    return 0;
}

int TLz_List::Insert(int piPos, TSourceToken* pToken)
{
    const auto pos = std::clamp(piPos, 0, Count());
    fcList.insert(this, static_cast<std::size_t>(pos), TLzListItem{nullptr, pToken});
    return 0;
}

int TLz_List::Remove(int piIndex)
{
    const TLzListItem item = Items(piIndex);
    auto it = std::find_if(fcList.begin(), fcList.end(), [&](const TLzListItem& x) {
        return x.node == item.node && x.token == item.token;
    });
    if (it != fcList.end())
        fcList.erase(static_cast<std::size_t>(it - fcList.begin()));
    return 0;
}

TSourceToken* TLz_List::GetStartToken()
{
    if (fcList.empty())
        return nullptr;
    const TLzListItem& first = fcList.front();
    if (first.token)
        return first.token;
    return first.node ? first.node->GetStartToken() : nullptr;
}

TSourceToken* TLz_List::GetEndToken()
{
    if (fcList.empty())
        return nullptr;
    const TLzListItem& last = fcList.back();
    if (last.token)
        return last.token;
    return last.node ? last.node->GetEndToken() : nullptr;
}

std::u16string TLz_List::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    // Items whose text is blank are dropped from the list first.
    for (int i = Count() - 1; i >= 0; --i) {
        TLz_Node* n = fcList[static_cast<std::size_t>(i)].node;
        if (n && LzTrim(n->AsText()).empty())
            fcList.erase(static_cast<std::size_t>(i));
    }
    std::u16string result;
    for (std::size_t i = 0; i < fcList.size(); ++i) {
        TLz_Node* n = fcList[i].node;
        if (!n)
            continue;
        result += u' ';
        result += n->AsText();
        if (i + 1 < fcList.size()) {
            TSourceToken* sep = fcList[i + 1].tokenBefore();
            result += sep ? sep->SourceCode : std::u16string(u",");
        }
    }
    return result;
}

void TLz_List::ppv3_linebreak()
{
    const TAlignStyle style = p3_alignstyle();
    const TLinefeedsCommaOption comma = p3_commaoption();
    for (int i = 0; i + 1 < Count(); ++i)
        // An item without a separator in front of it keeps its place.
        if (TSourceToken* sep = fcList[static_cast<std::size_t>(i) + 1].tokenBefore())
            LzFormatLfComma(Locations(), sep, style, comma, 0, i);
}

bool TokenIsSolid(const TSourceToken* token) { return token && IsSolidTokenType(token->TokenType); }
