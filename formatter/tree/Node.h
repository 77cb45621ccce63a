// TLz_Node: the base of every parse node (clause nodes, expressions, statement nodes), and
// TLz_List, the ordered list node that holds the child nodes and tokens of a clause.
//
// Ownership: a node never owns the tokens and nodes it points to. Nodes built by a parse are
// owned by the parser or the statement that built them (TLzNodeStatement::RegisterParseObject,
// TLzCustomParser::parsetreeobjs) and freed with it; while a statement parses in its outermost
// statement's arena, that arena holds them and they go with the outermost statement.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LocationSets.h"
#include "core/LzNodeArena.h"
#include "core/LzTypes.h"
#include "core/LzVisitedAbs.h"
#include "tree/ItemBuffer.h"
#include "tree/NodeStatement.h"
#include "core/SourceTokenList.h"

class TSourceToken;
class TSourceTokenList;
class TCustomPP;
class TCustomConverter;
class TLzCustomParser;
class TLz_Node;
class TLzCustomExpression;
class TLz_Attr;
class TLz_FuncCall;
class TLz_ResTarget;
class TLz_TableRef;

// The layout engine that runs a node's layout entry (ppv3) around the node's own phases. The
// engine installs itself before a layout pass; without one, ppv3 runs the node's phases only.
// A node class's own rarely set fields, kept in the node's rare record: the base's rare fields
// and the class's then cost a node one word between them, and the class no word of its own.
class TLzNodeClassRare {
public:
    virtual ~TLzNodeClassRare() = default;
};

class TLzNodeLayoutEngine {
public:
    virtual ~TLzNodeLayoutEngine() = default;
    // Called by TLz_Node::ppv3 after the node's bookkeeping; runs the phases and the shifting.
    virtual void RunLayout(TLz_Node* node, TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset,
                           TSourceToken* pOffsetToken, TLzOwnerLocation plocation) = 0;
    virtual void AlignTokens(TLz_Node* node) = 0;
};
TLzNodeLayoutEngine* LzNodeLayoutEngine();
void SetLzNodeLayoutEngine(TLzNodeLayoutEngine* engine);
// Whether `levels` more layout entries nested in the current one stay within the depth a layout
// allows (the entry past it throws): for a layout that does several entries' work at once.
bool LzLayoutDepthAllows(int levels);

class TLz_Node : public TLzVisitedAbs {
public:
    explicit TLz_Node(TLzComponent* AOwner = nullptr) : TLzVisitedAbs(AOwner) {}
    ~TLz_Node() override;
    TLz_Node* AsNode() override { return this; }

    // Nodes made while a statement parses come from the statement's arena (core/LzNodeArena.h)
    // and go with it; the others come from the component pool. `new` and `delete` work as for
    // any object.
    static void* operator new(std::size_t size) { return LzNodeAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept;

    // The node as one of the classes the parse and model walks ask about for each child, without
    // a dynamic_cast: null when it is not one (a class derived from one answers as that class).
    virtual TLzCustomExpression* AsExpression() { return nullptr; }
    virtual TLz_Attr* AsAttr() { return nullptr; }
    virtual TLz_FuncCall* AsFuncCall() { return nullptr; }
    virtual TLz_ResTarget* AsResTarget() { return nullptr; }
    virtual TLz_TableRef* AsTableRef() { return nullptr; }

    // Kind and bookkeeping.
    TNodeTag Nodetype() const { return FNodetype; }
    void SetNodetype(TNodeTag v) { FNodetype = v; }

    void Iterate(TLzVisitorAbs* pVisitor) override;
    virtual void CreatePP() {}

    // Texts.
    virtual std::u16string GetAsText();
    virtual void SetAsText(const std::u16string& Value) { SetStoredText(Value); }
    virtual std::u16string GetAsPrettyText();
    virtual std::u16string GetAsXmlText();
    std::u16string AsText() { return GetAsText(); }
    std::u16string AsPrettyText() { return GetAsPrettyText(); }
    std::u16string AsXmlText() { return GetAsXmlText(); }
    // The text a host set in place of the node's own (SetAsText): empty unless set. The
    // formatting road never sets one, so it is kept with the host's slots.
    const std::u16string& StoredText() const;
    void SetStoredText(const std::u16string& v);
    // Statement-model objects that stand in a tree (tables, fields, nested SELECT statements)
    // answer their kind; name resolution and the text visitor tell them apart by it.
    enum class TLzModelKind { None, Table, Field, SelectStatement };
    virtual TLzModelKind ModelKind() const { return TLzModelKind::None; }
    // Tables, fields and nested SELECT statements are written as text by their own AsText,
    // framed by blanks, never token by token.
    bool WritesOwnText() const { return ModelKind() != TLzModelKind::None; }
    // A statement object standing in a tree answers whether its own parse failed, and parses
    // itself as a subquery of pSql when an expression's semantic pass reaches it.
    virtual bool HasParseErrors() const { return false; }
    virtual void ParseAsSubquery(TLzNodeStatement*) {}
    // A dialect's clause that a shared statement holds without knowing its class (the T-SQL
    // OUTPUT clause, a MERGE WHEN clause) builds its part of the statement's model here.
    virtual void ParseInto(TCustomSqlStatement*) {}
    // A statement whose XML text (AsXmlText) stands for its whole subtree in a tree's XML.
    virtual bool HasOwnXml() const { return false; }

    // Token bounds (cached once found).
    virtual TSourceToken* GetEndToken();
    virtual TSourceToken* GetStartToken();
    TSourceToken* EndToken() { return GetEndToken(); }
    TSourceToken* StartToken() { return GetStartToken(); }
    // The last token once found by a walk (or set), else null.
    TSourceToken* KnownEndToken() const { return FEndToken; }
    // The first token once found by the token walk, else null (a start set by hand or by a
    // class's own rule is not what the walk would find, so it is not answered here).
    TSourceToken* KnownWalkedStartToken() const { return FStartWalked ? FStartToken : nullptr; }
    // Records a first token that is exactly what the token walk would find.
    void SetWalkedStartToken(TSourceToken* t)
    {
        FStartToken = t;
        FStartWalked = t != nullptr;
    }
    void SetEndToken(TSourceToken* t) { FEndToken = t; }
    void SetStartToken(TSourceToken* t)
    {
        FStartToken = t;
        FStartWalked = false;
    }
    virtual TLz_Node* GetRawNode() { return this; }

    // Layout phases; the base phases do nothing, ppv3 is the entry of the layout engine.
    virtual void ppv3_stmt() {}
    virtual void ppv3_space() {}
    virtual void ppv3_linebreak() {}
    virtual void ppv3_keywordalign() {}
    virtual void ppv3_subnodes() {}
    virtual void ppv3_align();
    virtual void ppv3_addaligntokens() {}
    // The child that the sub-node phase lays out first, plainly under this node (no new line,
    // no offset), when nothing of the phase must come before it; the rest of the phase is then
    // ppv3_subnodes_afterlead. A chain of one operator (thousands of OR terms or || operands)
    // is laid out link after link from a list instead of one nested call per link.
    virtual TLz_Node* ppv3_leadchild() { return nullptr; }
    virtual void ppv3_subnodes_afterlead() {}
    // The bookkeeping of ppv3 before the phases: parent, level and locations. A few stores, in
    // line for ppv3 and for the layouts that enter a node without running it.
    void ppv3_enter(TLz_Node* pNode, TLzOwnerLocation plocation)
    {
        upLevelNode = pNode;
        nodeLevel = pNode ? static_cast<int16_t>(pNode->nodeLevel + (pNode->nodeLevel < INT16_MAX)) : int16_t{1};
        // The parent's set with the location added, by the process's table of sets.
        const std::uint16_t from = pNode ? pNode->fLocations : LzLocationSets::kEmpty;
        const std::uint16_t id = from != LzLocationSets::kNotKept ? LzLocationSets::With(from, plocation) : from;
        if (id != LzLocationSets::kNotKept) [[likely]]
            fLocations = id;
        else
            EnterLocation(pNode, plocation);
    }
    // The clause locations the layout entered the node under: its parent's and the one it was
    // entered with (empty before the layout enters it).
    const TLzOwnerLocations& Locations() const
    {
        return fLocations != LzLocationSets::kNotKept ? LzLocationSets::At(fLocations) : Rare()->locations;
    }
    virtual void ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset, TSourceToken* pOffsetToken,
                      TLzOwnerLocation plocation);
    // The list style and comma placement of the node's lists (the options' defaults; the list
    // nodes of clauses answer their clause's options).
    virtual TAlignStyle p3_alignstyle() const;
    virtual TLinefeedsCommaOption p3_commaoption() const;

    // Hooks around a node's pretty printing, for a host: stored and cleared, never fired by the
    // library itself.
    using TBeforeNodePrettyPrint = std::function<void(TLz_Node* sender)>;
    using TAfterNodePrettyPrint = std::function<void(TLz_Node* sender)>;
    TBeforeNodePrettyPrint BeforeNodePrettyPrint() const;
    TAfterNodePrettyPrint AfterNodePrettyPrint() const;
    void SetBeforeNodePrettyPrint(TBeforeNodePrettyPrint v);
    void SetAfterNodePrettyPrint(TAfterNodePrettyPrint v);
    // One converter slot per target dialect; the library makes no converter, so each stays
    // empty unless a host puts one there (the node does not own it).
    enum TLzConverterSlot : int {
        csOracleConverter,
        csMssqlConverter,
        csMySQLConverter,
        csDb2Converter,
        csInformixConverter,
        csPostgreSQLConverter,
        csSybaseConverter,
        csAnsiConverter,
        csConverterCount
    };
    TCustomConverter* Converter(TLzConverterSlot slot) const;
    void SetConverter(TLzConverterSlot slot, TCustomConverter* converter);

    // The node's own text output: writes its tokens, from the start token to the end token, with
    // their layout marks into goutputstr for an output format (columns measured within the
    // node). pisfirststmt, pislaststmt and pnum are accepted for the statement override.
    virtual void p3_outputsql(TOutputFmt pouttype, bool pisfirststmt, bool pislaststmt, int pnum);
    // The written text (empty before the first p3_outputsql); kept with the host slots.
    const std::u16string& p3_gettext() const;
    // The same text to write into, for an override of p3_outputsql (made on first use).
    std::u16string& p3_outputbuffer() { return HostSlots().goutputstr; }

    // The input-layout copy: gives the node's tokens the line breaks and blanks they had in the
    // input (a token that would pass MaxLengthPerLine starts a new line). Offered to a host;
    // the formatting road lays nodes out through ppv3 instead.
    virtual void ppTokenInNode(TLz_Node* pnode, int plevel);
    int ppThisToken(TSourceToken* pToken, int pspacebefore, int pspaceafter, int plnbrbefore, int plnbrafter);

    // Dialect conversion hooks: no node converts.
    virtual int convertToOracle() { return 0; }
    virtual int convertToMssql() { return 0; }
    virtual int convertToMySQL() { return 0; }
    virtual int convertToDb2() { return 0; }
    virtual int convertToInformix() { return 0; }
    virtual int convertToPostgreSQL() { return 0; }
    virtual int convertToSybase() { return 0; }
    virtual int convertToAnsi() { return 0; }

    // Appends one token and the white space that follows it in its list to a text under
    // construction (comments become one blank).
    virtual void AsTextToken(TSourceToken* pToken, std::u16string& pSqltext);
    virtual void ExecuteBeforeVisit(TLz_Node*) {}
    virtual void ExecuteAfterVisit(TLz_Node* pNode);

    // Statement and vendor of the parse that built the node. (The parser is not kept: a grammar
    // action that makes nodes is handed its parser.)
    TLzNodeStatement* OwnerStmt() const { return FOwnerStmt; }
    void SetOwnerStmt(TLzNodeStatement* v) { FOwnerStmt = v; }
    TDbVendor DBVendor() const { return FDBVendor; }
    void SetDBVendor(TDbVendor v) { FDBVendor = v; }

    // The rarely set fields (see TLzNodeRare): a read of one never set answers its default
    // without making the record.
    TCustomPP* PrettyPrinter() const { return Rare() ? Rare()->fPP : nullptr; }
    void SetPrettyPrinter(TCustomPP* v)
    {
        if (v || Rare())
            RareRecord().fPP = v;
    }
    // The separator and terminator tokens a few clauses keep on the node.
    TSourceToken* stComma() const { return Rare() ? Rare()->stComma : nullptr; }
    void SetstComma(TSourceToken* t)
    {
        if (t || Rare())
            RareRecord().stComma = t;
    }
    TSourceToken* stDot() const { return Rare() ? Rare()->stDot : nullptr; }
    void SetstDot(TSourceToken* t)
    {
        if (t || Rare())
            RareRecord().stDot = t;
    }
    TSourceToken* stTA() const { return Rare() ? Rare()->stTA : nullptr; }
    void SetstTA(TSourceToken* t)
    {
        if (t || Rare())
            RareRecord().stTA = t;
    }
    // A width an alignment notes on the node it measured.
    int PPLength() const { return Rare() ? Rare()->PPLength : 0; }
    void SetPPLength(int v)
    {
        if (v || Rare())
            RareRecord().PPLength = v;
    }
    // The place of an option among its clause's options (1 for the first), else 0.
    int NodeDummyTag() const { return Rare() ? Rare()->NodeDummyTag : 0; }
    void SetNodeDummyTag(int v)
    {
        if (v || Rare())
            RareRecord().NodeDummyTag = v;
    }

    // Whether the fields of TLz_Node own nothing now: no record, and no extras or only extras
    // cut from its arena whose lists hold their tokens in the list or in the arena (and no host
    // slots, which hold a stored text). A class adding no owning field answers DropsWithArena
    // with it (LzPlainNodeDrops).
    bool NodeOwnsNothing() const noexcept;

    // Token lists made empty and not owning on first read.
    TSourceTokenList* RawTokens();
    // Makes the raw tokens the one token the class's SoleRawToken answers, without the list: a
    // constant's token is the whole of its raw tokens, and a long statement holds many constants.
    // The reads below answer it, and RawTokens makes the list holding it when first asked.
    void SetSoleRawToken();
    // Appends a raw token (as RawTokens()->Add does); the first of a node that has no record yet
    // is kept without one, and RawTokens makes the list holding it when first asked.
    void AddRawToken(TSourceToken* token);
    TSourceTokenList* p3_aligntokens();
    bool HasRawTokens() const;
    // The alignment tokens gathered so far, without making the list.
    int AlignTokenCount() const;
    int RawTokenCount() const;
    TSourceToken* RawToken(int index) const;

    // The text a host's visit builds (ExecuteAfterVisit), kept with the host slots: the
    // non-const form makes it, the const form answers an empty text when there is none.
    std::u16string& ppText();
    const std::u16string& ppText() const;

    // Scratch values a host may keep on a node (a back reference to an object of its own, a
    // width, a position and a count): nothing in the library sets or reads them, so they sit
    // with the host slots and a node that never has one set costs nothing for them.
    TLzComponent* MyOwner() const;
    void SetMyOwner(TLzComponent* v);
    int withp() const;
    void Setwithp(int v);
    int nodepppos() const;
    void Setnodepppos(int v);
    int ProcessedTokens() const;
    void SetProcessedTokens(int v);

    // The flag bits, the one-byte fields and the node's kind come first: together they fill the
    // tail of the base's first word. Then the words that start as zero, in one run the constructor
    // writes with a few wide stores, and the two-byte numbers, which leave the last word two
    // bytes a derived class's first small fields fill. A parse makes a node for nearly every
    // token, so a field added here is paid hundreds of thousands of times by a large statement:
    // rarely set fields belong in the rare record (RareFields).
public:
    bool InPrettyPrint : 1 = false;

protected:
    // Whether FStartToken was found by the token walk (see KnownWalkedStartToken).
    bool FStartWalked : 1 = false;

private:
    // Whether the raw tokens are the one token SoleRawToken answers, no list made (see
    // SetSoleRawToken).
    bool FSoleRawToken : 1 = false;
    // Whether the extras word holds the node's one raw token instead of a record (AddRawToken).
    bool FLoneRawToken : 1 = false;
    // One byte, as in a token: the dialects are few.
    TDbVendor FDBVendor : 8 = DbVMssql;

public:
    TLzOwnerLocation Location = elUnknown;

protected:
    TNodeTag FNodetype = T_Invalid;

public:
    TSourceToken* TokenBefore = nullptr;
    TLz_Node* upLevelNode = nullptr;

protected:
    TSourceToken* FEndToken = nullptr;
    TSourceToken* FStartToken = nullptr;

protected:
    // A node's owner record comes from the arena its node came from (core/LzNodeArena.h).
    std::unique_ptr<TMore> MakeMore() const override;

private:
    TLzNodeStatement* FOwnerStmt = nullptr;
    // The pretty-print hooks, converter slots and the texts of the host's roads (the node's
    // own text output and the visit text), made when a host first uses one: the formatting
    // road uses none of them.
    struct TLzNodeHostSlots {
        TBeforeNodePrettyPrint FBeforeNodePrettyPrint;
        TAfterNodePrettyPrint FAfterNodePrettyPrint;
        std::array<TCustomConverter*, csConverterCount> converters{};
        std::u16string goutputstr;
        std::u16string ppText;
        int glinewidth = 0;
        TLzComponent* MyOwner = nullptr;
        int withp = 0;
        int nodepppos = 0;
        int ProcessedTokens = 0;
        // A text set in place of the node's own (StoredText).
        std::u16string FAsText;
        // The walk of ppTokenInNode: the logical and the physical column and line it has
        // reached, and the last token it placed.
        int l_x = 0;
        int l_y = 0;
        int p_x = 0;
        int p_y = 0;
        TSourceToken* ppv3_prevtoken = nullptr;
    };
    // The fields few nodes set (a printer, the separator and terminator tokens a few clauses
    // keep, the widths two alignments note), cut beside the node when the first is set: they
    // own nothing, so a node that has them still goes with its arena.
    struct TLzNodeRare {
        TCustomPP* fPP = nullptr;
        TSourceToken* stComma = nullptr;
        TSourceToken* stDot = nullptr;
        TSourceToken* stTA = nullptr;
        int PPLength = 0;
        int NodeDummyTag = 0;
        std::unique_ptr<TLzNodeHostSlots> FHostSlots;
        // The node's clause locations when the process's table of them is full.
        TLzOwnerLocations locations;
        // The node class's own rare fields (they may own memory: the node then keeps its
        // destructor).
        std::unique_ptr<TLzNodeClassRare> FClassRare;
    };
    // The raw and alignment token lists and the rare fields (with the host's slots), made on
    // first use: nodes are many and few carry any of them, so one word stands for all three. The
    // record and the lists are cut beside the node (from its arena when it has one,
    // core/LzNodeArena.h), so a parse's holders cost no allocation of their own; they go with
    // their destructor and LzNodeFree.
    struct TLzNodeExtras;
    struct TLzBesideDelete {
        void operator()(TSourceTokenList* p) const noexcept;
        void operator()(TLzNodeExtras* p) const noexcept;
        void operator()(TLzNodeRare* p) const noexcept;
    };
    struct TLzNodeExtras {
        // Held in the record itself: a node that has raw tokens (a literal, a keyword holder)
        // then takes one cut beside it rather than two, and its few tokens sit in the list.
        std::optional<TSourceTokenList> FRawTokens;
        std::unique_ptr<TSourceTokenList, TLzBesideDelete> fp3_aligntokens;
        // The rare fields, and the host's slots with them.
        std::unique_ptr<TLzNodeRare, TLzBesideDelete> FRare;
    };
    // One word for both: the record once made, or, until the node needs one, the single raw
    // token a keyword holder keeps (FLoneRawToken). A long statement has a join, an ON or a
    // keyword holder for every few names, and a record of its own for one token cost each of
    // them eleven words.
    union {
        TLzNodeExtras* FExtras = nullptr;
        TSourceToken* FLoneRaw;
    };
    // The record when made, else null (also while the word holds a lone raw token).
    // The word is tested first: most nodes have neither.
    TLzNodeExtras* ExtrasIfAny() const noexcept { return FExtras && !FLoneRawToken ? FExtras : nullptr; }

    // ppv3_enter for a node whose set finds no room in the process's table.
    void EnterLocation(TLz_Node* pNode, TLzOwnerLocation plocation);
    // The number of the node's set of clause locations (core/LocationSets.h); kNotKept: the set
    // is in the rare record.
    std::uint16_t fLocations = LzLocationSets::kEmpty;

public:
    // A mark the classifier and the expression walks set to 0 or 1 (a table's holds the depth
    // of the visit that met it, which the parser's depth guard keeps small).
    int16_t DummyTag = 0;
    // The depth of the layout's entry into the node (1 for the statement). Two bytes: the
    // parser's depth guard keeps a tree far shallower, and a deeper entry is held at the bound.
    int16_t nodeLevel = 0;

protected:
    // The class's rare record (see TLzNodeClassRare): null until made, and made on first use by
    // the class that keeps its fields there. A node class and the classes deriving from it keep
    // one record type between them.
    TLzNodeClassRare* ClassRare() const { return Rare() ? Rare()->FClassRare.get() : nullptr; }
    template <class R>
    R& ClassRareRecord()
    {
        std::unique_ptr<TLzNodeClassRare>& slot = RareRecord().FClassRare;
        if (!slot)
            slot = std::make_unique<R>();
        return static_cast<R&>(*slot);
    }

private:
    // An empty token list cut beside the node.
    std::unique_ptr<TSourceTokenList, TLzBesideDelete> NewBesideList() const;
    TLzNodeExtras& Extras();
    bool ExtrasOwnNothing() const noexcept;
    TLzNodeHostSlots& HostSlots();
    TLzNodeRare* Rare() const { return FExtras && !FLoneRawToken ? FExtras->FRare.get() : nullptr; }
    // The record, made on first use.
    TLzNodeRare& RareRecord();
    TLzNodeHostSlots* KnownHostSlots() const { return Rare() ? Rare()->FHostSlots.get() : nullptr; }

protected:
    // The one raw token of a class that sets SetSoleRawToken (read only while it is set).
    virtual TSourceToken* SoleRawToken() const { return nullptr; }
};

// Whether a text needs no memory of its own (short enough to be held in the string itself).
inline bool LzTextInPlace(const std::u16string& s) noexcept
{
    const auto at = reinterpret_cast<std::uintptr_t>(s.data());
    const auto self = reinterpret_cast<std::uintptr_t>(&s);
    return at >= self && at < self + sizeof(s);
}

inline bool TLz_Node::NodeOwnsNothing() const noexcept
{
    // A stored text lives in the host slots, which ExtrasOwnNothing refuses.
    return !MoreRecord() && (!FExtras || FLoneRawToken || ExtrasOwnNothing());
}

// DropsWithArena of a node class T whose own fields own nothing: an object of exactly T (a class
// derived from T may add fields; its type's address is compared, so a doubt only costs the
// destructor) whose TLz_Node fields own nothing either.
template <class T>
bool LzPlainNodeDrops(const T* node) noexcept
{
    return &typeid(*node) == &typeid(T) && node->NodeOwnsNothing();
}

// One item of a TLz_List: a node or a token (a list may mix both).
struct TLzListItem {
    TLz_Node* node = nullptr;
    TSourceToken* token = nullptr;
    TLzVisitedAbs* object() const;
    // The separator written before this item (the item's own TokenBefore field).
    TSourceToken* tokenBefore() const;
};

class TLz_List : public TLz_Node {
public:
    explicit TLz_List(TLzComponent* AOwner = nullptr);

    void Add(TLz_Node* pNode);
    void Add(TSourceToken* pToken);
    void Add(const TLzListItem& item);
    int Insert(int piPos, TLz_Node* pNode);
    int Insert(int piPos, TSourceToken* pToken);
    // Takes the item at piIndex and removes the first occurrence of that object.
    int Remove(int piIndex);
    void Clear() { fcList.clear(); }
    int Count() const { return static_cast<int>(fcList.size()); }
    const TLzListItem& Items(int piIndex) const { return fcList.at(static_cast<std::size_t>(piIndex)); }
    TLz_Node* NodeAt(int piIndex) const { return Items(piIndex).node; }
    TSourceToken* TokenAt(int piIndex) const { return Items(piIndex).token; }
    const auto& itemsList() const { return fcList; }

    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    // A list is never entered by a visitor: the node that owns it walks its items.
    void Iterate(TLzVisitorAbs*) override {}
    // Places the separators between the items by the list's style and comma option.
    void ppv3_linebreak() override;

    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && (fcList.capacity() == 0 || LzNodeArenaMemory(fcList.data()));
    }

private:
    TLzItemBuffer<TLzListItem> fcList;
};

// False for nil and for white space, line breaks and comments.
bool TokenIsSolid(const TSourceToken* token);

// Creates a node of a class with no owner component (the parser's node factory registers it).
template <typename T>
T* NewNodeOfClass()
{
    return new T(nullptr);
}

// The frame of every node's walk: nothing once the visitor stopped; otherwise Depth is raised,
// PreExecute, the children (unless PreExecute asked to skip them), PostExecute; an exception
// ends this object's visit only.
template <typename F>
void LzIterateFrame(TLzVisitorAbs* pVisitor, TLzVisitedAbs* self, F&& children)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    TLzVisitDepthGuard depth(pVisitor);
    try {
        pVisitor->PreExecute(self);
        if (pVisitor->SkipChildrenOf != self)
            children();
        pVisitor->PostExecute(self);
    } catch (...) {
    }
}

// Null-safe visits of one child.
inline void LzVisit(TLzVisitedAbs* obj, TLzVisitorAbs* pVisitor)
{
    if (obj)
        obj->Iterate(pVisitor);
}
// A token's visit goes through the visitor, which may take it more cheaply than the frame of
// an object's walk (TLzVisitorAbs::VisitToken).
inline void LzVisit(TSourceToken* token, TLzVisitorAbs* pVisitor)
{
    if (token)
        pVisitor->VisitToken(token);
}
