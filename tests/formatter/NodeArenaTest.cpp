// The arena that a statement's parse nodes come from, on its own: what it hands out, which
// allocations it serves, and that memory from it and from the pool is each freed the right way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/LzNodeArena.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

struct TObject {
    void* p;
    std::size_t size;
};

}  // namespace

TEST(NodeArena, GivesDistinctAlignedObjectsAcrossChunks)
{
    TLzNodeArena arena;
    std::vector<TObject> objects;
    std::set<void*> seen;
    // Enough of them to fill several chunks.
    for (int i = 0; i < 3000; ++i) {
        const std::size_t size = 8 + static_cast<std::size_t>(i % 50) * 16 + static_cast<std::size_t>(i % 3);
        void* p = arena.Allocate(size);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_TRUE(seen.insert(p).second) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << i;
        EXPECT_TRUE(LzNodeArenaMemory(p)) << i;
        std::memset(p, i & 0xff, size);
        objects.push_back({p, size});
    }
    EXPECT_GT(arena.HeldBytes(), 2 * TLzNodeArena::kChunkBytes);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(objects[i].p);
        for (std::size_t k = 0; k < objects[i].size; ++k)
            ASSERT_EQ(bytes[k], i & 0xff) << "object " << i << " byte " << k;
    }
}

TEST(NodeArena, CutsObjectsAtEightByteSteps)
{
    // Each object starts where the one before it ends, rounded up to 8 bytes: a node of 136 or
    // 184 bytes takes no more.
    TLzNodeArena arena;
    const std::size_t sizes[] = {8, 12, 136, 184, 1, 88};
    const std::size_t steps[] = {8, 16, 136, 184, 8};
    char* previous = static_cast<char*>(arena.Allocate(sizes[0]));
    for (std::size_t i = 1; i < std::size(sizes); ++i) {
        char* p = static_cast<char*>(arena.Allocate(sizes[i]));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(p - previous), steps[i - 1]) << i;
        previous = p;
    }
}

TEST(NodeArena, SizesItDoesNotServe)
{
    TLzNodeArena arena;
    for (const std::size_t size : {std::size_t{0}, TLzNodeArena::kLargest + 1, TLzNodeArena::kChunkBytes})
        EXPECT_EQ(arena.Allocate(size), nullptr) << size;
    EXPECT_EQ(arena.HeldBytes(), 0u);
    void* p = arena.Allocate(TLzNodeArena::kLargest);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(LzNodeArenaMemory(p));
}

TEST(NodeArena, NodesComeFromTheOpenArenaOnly)
{
    TLzNodeArena arena;
    EXPECT_FALSE(LzNodeArenaOpen());
    void* before = LzNodeAllocate(100);
    EXPECT_FALSE(LzNodeArenaMemory(before));
    void* inside = nullptr;
    void* large = nullptr;
    void* nested = nullptr;
    void* otherThread = nullptr;
    {
        const TLzNodeArenaScope scope(&arena);
        EXPECT_TRUE(LzNodeArenaOpen());
        inside = LzNodeAllocate(100);
        large = LzNodeAllocate(TLzNodeArena::kLargest + 8);
        {
            // A scope without an arena leaves the open one in place.
            const TLzNodeArenaScope none(nullptr);
            nested = LzNodeAllocate(48);
        }
        // Another thread's nodes never come from this thread's arena.
        std::thread other([&otherThread] { otherThread = LzNodeAllocate(64); });
        other.join();
    }
    EXPECT_FALSE(LzNodeArenaOpen());
    // Memory beside an arena object comes from its arena; beside any other object there is none.
    void* beside = LzNodeAllocateBeside(inside, 40);
    EXPECT_TRUE(LzNodeArenaMemory(beside));
    EXPECT_EQ(LzNodeAllocateBeside(before, 40), nullptr);
    EXPECT_TRUE(LzNodeArenaMemory(inside));
    EXPECT_TRUE(LzNodeArenaMemory(nested));
    EXPECT_FALSE(LzNodeArenaMemory(large));
    EXPECT_FALSE(LzNodeArenaMemory(otherThread));
    void* after = LzNodeAllocate(100);
    EXPECT_FALSE(LzNodeArenaMemory(after));
    // Each goes back where it came from.
    for (const TObject o : {TObject{before, 100}, TObject{inside, 100}, TObject{large, TLzNodeArena::kLargest + 8},
                            TObject{nested, 48}, TObject{otherThread, 64}, TObject{after, 100}, TObject{beside, 40}})
        LzNodeFree(o.p, o.size);
    LzNodeFree(nullptr, 16);
}

// An arena opened again on another thread serves that thread alone: while it is open there, the
// thread that used it before gets its nodes from the pool.
TEST(NodeArena, AnArenaServesTheThreadThatOpenedItLast)
{
    TLzNodeArena arena;
    void* first = nullptr;
    {
        const TLzNodeArenaScope scope(&arena);
        first = LzNodeAllocate(64);
    }
    std::promise<void> opened;
    std::promise<void> done;
    void* there = nullptr;
    std::thread other([&] {
        const TLzNodeArenaScope scope(&arena);
        there = LzNodeAllocate(64);
        opened.set_value();
        done.get_future().wait();
    });
    opened.get_future().wait();
    void* here = LzNodeAllocate(64);
    done.set_value();
    other.join();
    EXPECT_TRUE(LzNodeArenaMemory(first));
    EXPECT_TRUE(LzNodeArenaMemory(there));
    EXPECT_FALSE(LzNodeArenaMemory(here));
    for (void* p : {first, there, here})
        LzNodeFree(p, 64);
}

TEST(NodeArena, NodesOfAnArenaAreDestroyedOneByOneOrWithTheirOwner)
{
    auto arena = std::make_unique<TLzNodeArena>();
    TLz_Node* owner = nullptr;
    TLz_Node* alone = nullptr;
    {
        const TLzNodeArenaScope scope(arena.get());
        owner = new TLz_Node(nullptr);
        for (int i = 0; i < 50; ++i)
            new TLz_List(owner);  // owned: freed by the owner
        alone = new TLz_Node(nullptr);
        alone->SetAsText(std::u16string(100, u'x'));  // owns outside memory
    }
    EXPECT_TRUE(LzNodeArenaMemory(owner));
    EXPECT_EQ(owner->ComponentCount(), 50);
    // An owner made outside any arena keeps a child from one (its record is the pool's).
    auto* pooledOwner = new TLz_Node(nullptr);
    pooledOwner->InsertComponent(alone);
    EXPECT_EQ(alone->Owner(), pooledOwner);
    pooledOwner->RemoveComponent(alone);
    delete pooledOwner;
    delete alone;
    delete owner;
    arena.reset();
    // A node made with no arena open is the pool's.
    auto* pooled = new TLz_Node(nullptr);
    EXPECT_FALSE(LzNodeArenaMemory(pooled));
    delete pooled;
}

TEST(NodeArena, ObjectsOutliveTheirArenasOwner)
{
    // The arena's owner goes first; what was cut from it stays usable until freed, and the last
    // free gives the chunks back (the sanitizer build reports any use of given-back memory).
    auto arena = std::make_unique<TLzNodeArena>();
    std::vector<TObject> objects;
    for (int i = 0; i < 2000; ++i) {
        void* p = arena->Allocate(96);
        ASSERT_NE(p, nullptr);
        std::memset(p, i & 0xff, 96);
        objects.push_back({p, 96});
    }
    arena.reset();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* bytes = static_cast<unsigned char*>(objects[i].p);
        ASSERT_EQ(bytes[0], i & 0xff) << i;
        ASSERT_EQ(bytes[95], i & 0xff) << i;
        std::memset(bytes, 0, 96);
    }
    for (const TObject& o : objects)
        LzNodeFree(o.p, o.size);
    // An arena closed with nothing alive goes at once; a new one works as before.
    TLzNodeArena again;
    void* p = again.Allocate(64);
    ASSERT_NE(p, nullptr);
    LzNodeFree(p, 64);
}

namespace {

// A node that notes when it goes, and may free another node as it goes (as a node freeing a
// list it made does).
class TNotingNode : public TLz_Node {
public:
    TNotingNode(std::vector<int>* gone, int id, TLzComponent* owner = nullptr) : TLz_Node(owner), fGone(gone), fId(id)
    {
    }
    ~TNotingNode() override
    {
        fGone->push_back(fId);
        delete alsoFree;
    }
    TLz_Node* alsoFree = nullptr;

private:
    std::vector<int>* fGone;
    int fId;
};

}  // namespace

TEST(NodeArena, HeldObjectsGoWithTheArenaNewestFirst)
{
    std::vector<int> gone;
    auto arena = std::make_unique<TLzNodeArena>();
    std::vector<TNotingNode*> nodes;
    TNotingNode* pooled = nullptr;
    {
        const TLzNodeArenaScope scope(arena.get());
        for (int i = 0; i < 6; ++i)
            nodes.push_back(new TNotingNode(&gone, i));
        nodes[5]->alsoFree = nodes[1];  // freed by another held node, before its own turn
    }
    pooled = new TNotingNode(&gone, 99);
    for (TNotingNode* n : nodes)
        EXPECT_TRUE(arena->Hold(n));
    // Once only; never an object of the pool, nor one with an owner.
    EXPECT_FALSE(arena->Hold(nodes[0]));
    EXPECT_FALSE(arena->Hold(pooled));
    EXPECT_FALSE(pooled->IsHeldByArena());
    EXPECT_TRUE(nodes[0]->IsHeldByArena());
    EXPECT_EQ(arena->HeldCount(), 6u);

    // Freed before the arena goes: it leaves the list.
    delete nodes[2];
    EXPECT_EQ(arena->HeldCount(), 5u);
    // Given an owner: the owner frees it from then on.
    auto* owner = new TNotingNode(&gone, 50);
    owner->InsertComponent(nodes[3]);
    EXPECT_FALSE(nodes[3]->IsHeldByArena());
    EXPECT_EQ(nodes[3]->Owner(), owner);
    EXPECT_EQ(arena->HeldCount(), 4u);
    delete owner;
    EXPECT_EQ(gone, (std::vector<int>{2, 50, 3}));

    gone.clear();
    arena->DestroyHeld();
    EXPECT_EQ(gone, (std::vector<int>{5, 1, 4, 0}));
    EXPECT_EQ(arena->HeldCount(), 0u);
    arena.reset();
    delete pooled;
}

namespace {

// An owner whose children are held by an arena while it answers one (as a statement's are while
// it parses).
class THoldingOwner : public TLz_Node {
public:
    explicit THoldingOwner(TLzNodeArena* arena) : TLz_Node(nullptr), fArena(arena) {}
    TLzNodeArena* ChildrenArena() const noexcept override { return fArena; }

private:
    TLzNodeArena* fArena;
};

}  // namespace

TEST(NodeArena, AnOwnersChildrenMayBeHeldByItsArena)
{
    struct TCase {
        const char* name;
        bool ownerAnswersArena;
        bool childFromArena;
        bool held;
    };
    const TCase cases[] = {
        {"child cut from the arena the owner answers", true, true, true},
        {"child from the pool", true, false, false},
        {"owner answers no arena", false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> gone;
        auto arena = std::make_unique<TLzNodeArena>();
        auto* owner = new THoldingOwner(c.ownerAnswersArena ? arena.get() : nullptr);
        TNotingNode* child = nullptr;
        TNotingNode* moved = nullptr;
        {
            const TLzNodeArenaScope scope(c.childFromArena ? arena.get() : nullptr);
            child = new TNotingNode(&gone, 1, owner);
            moved = new TNotingNode(&gone, 2, owner);
        }
        EXPECT_EQ(child->IsHeldByArena(), c.held);
        EXPECT_EQ(child->Owner(), c.held ? nullptr : owner);
        EXPECT_EQ(owner->ComponentCount(), c.held ? 0 : 2);
        EXPECT_EQ(arena->HeldCount(), c.held ? 2u : 0u);
        // Given to another owner (who answers no arena), a child is that owner's from then on.
        auto* other = new TNotingNode(&gone, 50);
        other->InsertComponent(moved);
        EXPECT_FALSE(moved->IsHeldByArena());
        EXPECT_EQ(moved->Owner(), other);
        delete other;
        EXPECT_EQ(gone, (std::vector<int>{50, 2}));
        // A held child goes with the arena's held objects, an owned one with its owner.
        gone.clear();
        arena->DestroyHeld();
        EXPECT_EQ(gone, c.held ? std::vector<int>{1} : std::vector<int>{});
        delete owner;
        EXPECT_EQ(gone, std::vector<int>{1});
        arena.reset();
    }
}

TEST(NodeArena, ClosingAnArenaDestroysWhatItHolds)
{
    std::vector<int> gone;
    auto arena = std::make_unique<TLzNodeArena>();
    TNotingNode* held = nullptr;
    TNotingNode* kept = nullptr;
    {
        const TLzNodeArenaScope scope(arena.get());
        held = new TNotingNode(&gone, 1);
        kept = new TNotingNode(&gone, 2);
    }
    ASSERT_TRUE(arena->Hold(held));
    // A node of another arena is not this one's to hold.
    TLzNodeArena other;
    void* otherObject = other.Allocate(32);
    ASSERT_NE(otherObject, nullptr);
    EXPECT_FALSE(other.Hold(kept));
    LzNodeFree(otherObject, 32);
    arena.reset();
    EXPECT_EQ(gone, std::vector<int>{1});
    // What the arena did not hold outlives it and is freed by itself.
    delete kept;
    EXPECT_EQ(gone, (std::vector<int>{1, 2}));
}

TEST(NodeArena, ANodesTokenListsLieBesideIt)
{
    // A node's raw and alignment token lists (and the record holding them) come from the node's
    // arena; a node of the pool has them from the pool. Either way they go with the node.
    auto arena = std::make_unique<TLzNodeArena>();
    TLz_Node* inArena = nullptr;
    {
        const TLzNodeArenaScope scope(arena.get());
        inArena = new TLz_Node(nullptr);
    }
    auto* pooled = new TLz_Node(nullptr);
    std::vector<std::unique_ptr<TSourceToken>> tokens;
    for (int i = 0; i < 4; ++i)
        tokens.push_back(std::make_unique<TSourceToken>(nullptr));
    for (TLz_Node* n : {inArena, pooled}) {
        for (const auto& t : tokens)
            n->RawTokens()->Add(t.get());
        n->p3_aligntokens()->Add(tokens[0].get());
        EXPECT_EQ(LzNodeArenaMemory(n->RawTokens()), n == inArena);
        EXPECT_EQ(LzNodeArenaMemory(n->p3_aligntokens()), n == inArena);
        EXPECT_EQ(n->RawTokenCount(), 4);
        EXPECT_EQ(n->RawToken(3), tokens[3].get());
        EXPECT_EQ(n->AlignTokenCount(), 1);
    }
    delete pooled;
    delete inArena;
    arena.reset();
}

TEST(NodeArena, ALoneRawTokenReadsAsAListOfOne)
{
    // A node's first raw token is kept without a record; whatever comes after it (another raw
    // token, a list asked for, a rare field, a constant's own token) finds it first in the list,
    // as if it had been added to the list.
    TSourceToken a(nullptr), b(nullptr), c(nullptr);
    struct TCase {
        const char* name;
        void (*then)(TLz_Node* n, TSourceToken* b, TSourceToken* c);
        std::vector<TSourceToken*> raw;  // after `a` was added
    };
    const std::vector<TCase> cases = {
        {"alone", [](TLz_Node*, TSourceToken*, TSourceToken*) {}, {&a}},
        {"another after it", [](TLz_Node* n, TSourceToken* b, TSourceToken*) { n->AddRawToken(b); }, {&a, &b}},
        {"a token put before it",
         [](TLz_Node* n, TSourceToken* b, TSourceToken*) { n->RawTokens()->Insert(0, b); }, {&b, &a}},
        {"a rare field and an alignment token",
         [](TLz_Node* n, TSourceToken* b, TSourceToken* c) {
             n->SetstTA(b);
             n->p3_aligntokens()->Add(c);
             n->AddRawToken(c);
         },
         {&a, &c}},
    };
    auto arena = std::make_unique<TLzNodeArena>();
    for (const TCase& tc : cases)
        for (const bool fromArena : {true, false}) {
            SCOPED_TRACE(std::string(tc.name) + (fromArena ? " (arena)" : " (pool)"));
            TLz_Node* n = nullptr;
            {
                const TLzNodeArenaScope scope(fromArena ? arena.get() : nullptr);
                n = new TLz_DummyNode(nullptr);
            }
            n->AddRawToken(&a);
            tc.then(n, &b, &c);
            ASSERT_EQ(n->RawTokenCount(), static_cast<int>(tc.raw.size()));
            for (std::size_t i = 0; i < tc.raw.size(); ++i)
                EXPECT_EQ(n->RawToken(static_cast<int>(i)), tc.raw[i]);
            const TSourceTokenList* list = n->RawTokens();
            EXPECT_EQ(std::vector<TSourceToken*>(list->begin(), list->end()), tc.raw);
            delete n;
        }
    // A constant answers its own token as its raw tokens: a token added after comes second.
    auto* k = new TLz_Const(nullptr);
    k->valtoken = &b;
    k->SetSoleRawToken();
    k->AddRawToken(&a);
    ASSERT_EQ(k->RawTokenCount(), 2);
    EXPECT_EQ(k->RawToken(0), &b);
    EXPECT_EQ(k->RawToken(1), &a);
    delete k;
}

namespace {

// A class derived from a node class that goes with its arena: it has a destructor of its own,
// which must still run.
class TNotingDummy : public TLz_DummyNode {
public:
    explicit TNotingDummy(std::vector<int>* gone) : TLz_DummyNode(nullptr), fGone(gone) {}
    ~TNotingDummy() override { fGone->push_back(1); }

private:
    std::vector<int>* fGone;
};

}  // namespace

TEST(NodeArena, NodesThatOwnNothingGoWithTheArenaAlone)
{
    // The arena lets a held node go without its destructor only while the node owns nothing
    // outside the arena; a wrong answer leaves memory behind (reported by the sanitizer build's
    // leak check) or skips a destructor with work to do (noted here).
    std::vector<int> gone;
    TSourceToken token(nullptr);
    const std::u16string longText(100, u'x');
    auto arena = std::make_unique<TLzNodeArena>();
    struct TCase {
        const char* what;
        TLz_Node* node;
        bool drops;
    };
    std::vector<TCase> cases;
    TLz_List* listInArena = nullptr;
    {
        const TLzNodeArenaScope scope(arena.get());
        cases.push_back({"plain node", new TLz_DummyNode(nullptr), true});
        auto* shortText = new TLz_DummyNode(nullptr);
        shortText->str1 = u"ab";
        cases.push_back({"text held in place", shortText, true});
        auto* longField = new TLz_DummyNode(nullptr);
        longField->str2 = longText;
        cases.push_back({"text of its own in a field of the class", longField, false});
        auto* longBase = new TLz_DummyNode(nullptr);
        longBase->ppText() = longText;
        cases.push_back({"text of its own in a field of the base", longBase, false});
        // A node's token lists are cut from its arena, with their items in the list or beside
        // it: they go with the arena too, unless their items had to come from elsewhere.
        auto* withRaw = new TLz_DummyNode(nullptr);
        withRaw->RawTokens()->Add(&token);
        cases.push_back({"raw token list", withRaw, true});
        auto* withLoneRaw = new TLz_DummyNode(nullptr);
        withLoneRaw->AddRawToken(&token);
        cases.push_back({"lone raw token", withLoneRaw, true});
        auto* withLongerRaw = new TLz_DummyNode(nullptr);
        for (int i = 0; i < 40; ++i)
            withLongerRaw->RawTokens()->Add(&token);
        withLongerRaw->p3_aligntokens()->Add(&token);
        cases.push_back({"raw token list grown in the arena, alignment list", withLongerRaw, true});
        auto* withHugeRaw = new TLz_DummyNode(nullptr);
        for (int i = 0; i < 1000; ++i)
            withHugeRaw->RawTokens()->Add(&token);
        cases.push_back({"raw token list too long for the arena", withHugeRaw, false});
        // The rarely set fields stand in a record cut beside the node: it owns nothing.
        auto* withRare = new TLz_DummyNode(nullptr);
        withRare->SetstTA(&token);
        withRare->SetPPLength(12);
        cases.push_back({"rare fields", withRare, true});
        auto* withHook = new TLz_DummyNode(nullptr);
        withHook->SetBeforeNodePrettyPrint([](TLz_Node*) {});
        cases.push_back({"host slots", withHook, false});
        auto* named = new TLz_DummyNode(nullptr);
        named->SetName(u"n");
        cases.push_back({"a record", named, false});
        cases.push_back({"derived class", new TNotingDummy(&gone), false});
        listInArena = new TLz_List(nullptr);
        for (int i = 0; i < 40; ++i)
            listInArena->Add(&token);
        cases.push_back({"list of the arena", listInArena, true});
        cases.push_back({"node of a class without the trait", new TLz_Node(nullptr), false});
        // A statement's fields: short names and no constraints own nothing.
        auto* field = new TLzField(nullptr);
        field->SetFieldName(u"id");
        field->SetFieldAlias(u"a");
        cases.push_back({"field with short names", field, true});
        auto* longName = new TLzField(nullptr);
        longName->SetFieldPrefix(longText);
        cases.push_back({"field with a long name", longName, false});
        auto* constrained = new TLzField(nullptr);
        constrained->ColumnParts().ColumnConstraints.push_back(nullptr);
        cases.push_back({"field with constraints", constrained, false});
        // An alias clause makes an AS word of its own only when one is asked for and none is
        // written; that word is its own to free.
        cases.push_back({"alias clause", new TLz_AliasClause(nullptr), true});
        auto* shownAs = new TLz_AliasClause(nullptr);
        ASSERT_NE(shownAs->AsWordToken(), nullptr);
        EXPECT_EQ(shownAs->_stAs, nullptr);
        cases.push_back({"alias clause with its own AS word", shownAs, false});
        auto* writtenAs = new TLz_AliasClause(nullptr);
        writtenAs->_stAs = &token;
        EXPECT_EQ(writtenAs->AsWordToken(), &token);
        cases.push_back({"alias clause with a written AS", writtenAs, true});
        auto* subquery = new TLzField(nullptr);
        subquery->SetSubQuery(new TLz_DummyNode(nullptr));
        subquery->SetColumnName(&token);
        EXPECT_EQ(subquery->ColumnName(), &token);
        cases.push_back({"field with a subquery and a column name", subquery, true});
        // An expression's rarer fields are its class's record in the node's rare record: the
        // record is the node's to free, and a plain expression has none.
        cases.push_back({"expression", new TLzCustomExpression(nullptr), true});
        auto* twoWords = new TLzCustomExpression(nullptr);
        twoWords->Setopname2(&token);
        twoWords->SetstTA(&token);
        EXPECT_EQ(twoWords->opname2(), &token);
        EXPECT_EQ(twoWords->sub_type(), nullptr);
        EXPECT_EQ(twoWords->stTA(), &token);
        cases.push_back({"expression with a second operator word", twoWords, false});
        auto* cleared = new TLzCustomExpression(nullptr);
        cleared->Setsub_type(nullptr);
        cases.push_back({"expression whose rare field was set empty", cleared, true});
        // A name's rarer tokens stand in a record of its own.
        auto* bind = new TLz_Attr(nullptr);
        bind->SetMiscToken(&token);
        EXPECT_EQ(bind->MiscToken(), &token);
        cases.push_back({"name with a token of no role", bind, false});
        cases.push_back({"name", new TLz_Attr(nullptr), true});
        // A call's rarer parts stand in a record cut beside it.
        cases.push_back({"function call", new TLz_FuncCall(nullptr), true});
        auto* withParts = new TLz_FuncCall(nullptr);
        withParts->SetstIgnore(&token);
        EXPECT_EQ(withParts->stIgnore(), &token);
        EXPECT_EQ(withParts->stNulls(), nullptr);
        cases.push_back({"function call with a rarer part", withParts, true});
        // A table reference's and an alias's rarer parts stand in a record cut beside them, which
        // owns nothing but the AS word an alias makes for a host.
        cases.push_back({"table reference", new TLz_TableRef(nullptr), true});
        auto* tableForm = new TLz_TableRef(nullptr);
        tableForm->SetstTable(&token);
        tableForm->SetstTableLparen(&token);
        EXPECT_EQ(tableForm->stTable(), &token);
        EXPECT_EQ(tableForm->ndTableSample(), nullptr);
        EXPECT_EQ(tableForm->lstInsertColumns(), nullptr);
        cases.push_back({"table reference with rarer parts", tableForm, true});
        auto* columns = new TLz_AliasClause(nullptr);
        columns->SetstLparen(&token);
        EXPECT_EQ(columns->stLparen(), &token);
        EXPECT_EQ(columns->lstIndexList(), nullptr);
        cases.push_back({"alias clause with a column list", columns, true});
        auto* columnsShownAs = new TLz_AliasClause(nullptr);
        columnsShownAs->SetstRParen(&token);
        ASSERT_NE(columnsShownAs->AsWordToken(), nullptr);
        cases.push_back({"alias clause with a column list and its own AS word", columnsShownAs, false});
        // A join: arms, a long alias, its own parentheses or a printer each need its destructor.
        auto* join = new TLzJoin(nullptr);
        join->Alias = u"e";
        cases.push_back({"join without arms", join, true});
        auto* withArm = new TLzJoin(nullptr);
        withArm->JoinItems().Add(nullptr);
        cases.push_back({"join with an arm", withArm, false});
        auto* longAlias = new TLzJoin(nullptr);
        longAlias->Alias = longText;
        cases.push_back({"join with a long alias", longAlias, false});
        auto* withParen = new TLzJoin(nullptr);
        withParen->LparenToken();
        cases.push_back({"join with its own parenthesis", withParen, false});
        auto* printed = new TLzJoin(nullptr);
        printed->CreatePP();
        cases.push_back({"join with its printer", printed, false});
    }
    EXPECT_TRUE(LzNodeArenaMemory(listInArena->itemsList().data()));
    EXPECT_EQ(listInArena->Count(), 40);
    for (const TCase& c : cases) {
        EXPECT_EQ(c.node->DropsWithArena(), c.drops) << c.what;
        EXPECT_TRUE(arena->Hold(c.node)) << c.what;
    }
    // A list outside any arena keeps its items in the pool: it is destroyed as any other object.
    auto* pooledList = new TLz_List(nullptr);
    pooledList->Add(&token);
    EXPECT_FALSE(LzNodeArenaMemory(pooledList->itemsList().data()));
    EXPECT_FALSE(pooledList->DropsWithArena());
    delete pooledList;

    arena->DestroyHeld();
    EXPECT_EQ(arena->HeldCount(), 0u);
    EXPECT_EQ(gone, std::vector<int>{1});
    // Closing gives the chunks back only when every object cut from them is accounted for (the
    // sanitizer build's leak check reports an arena left behind).
    arena.reset();
}

TEST(NodeArena, AnAliasShowsItsAsKeywordWrittenOrNot)
{
    // A clause without a written AS shows its own placeholder; what it writes is the same either way.
    TSourceToken name(nullptr);
    name.SourceCode = u"x";
    TSourceToken written(nullptr);
    written.SourceCode = u"AS";
    const struct {
        bool withAs;
        TSourceToken* as;
        const char16_t* text;
    } cases[] = {
        {false, nullptr, u"x"},
        {true, nullptr, u"as x"},
        {false, &written, u"x"},
        {true, &written, u"AS x"},
    };
    for (const auto& c : cases) {
        TLz_AliasClause alias(nullptr);
        alias._aliastoken = &name;
        alias._withas = c.withAs;
        alias._stAs = c.as;
        EXPECT_EQ(alias.GetAsPrettyText(), c.text);
        TSourceToken* shown = alias.AsWordToken();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->SourceCode, c.as ? u"AS" : u"as");
        EXPECT_EQ(alias.AsWordToken(), shown) << "made once";
        if (c.as) {
            EXPECT_EQ(shown, c.as);
        }
    }
}
