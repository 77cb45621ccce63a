// Owner-and-children base of the library's long-lived objects (tokens, nodes, scanners,
// parsers, printers). An object made with an owner is destroyed by that owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLzNodeArena;

class TLzComponent {
public:
    // Both stay in the header: a script makes and frees millions of components (its tokens, a
    // parse's nodes) that have no owner, no children and no record, and for those the whole
    // of the base's construction and teardown is a few stores and one test.
    explicit TLzComponent(TLzComponent* AOwner = nullptr)
    {
        if (AOwner)
            AOwner->InsertComponent(this);
    }
    // Destroying: marks the subtree, destroys the owned objects from the last to the first, then
    // leaves the owner. Deleting any component directly is therefore always safe.
    virtual ~TLzComponent()
    {
        if (FMore || FHeldByArena)
            TearDown();
    }

    // Components come from the shared pool of core/LzComponentPool.h; `new` and `delete` work as
    // for any object.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    TLzComponent(const TLzComponent&) = delete;
    TLzComponent& operator=(const TLzComponent&) = delete;

    // Whether the arena the object was cut from (core/LzNodeArena.h) may let it go with its
    // memory, without running its destructor: the object owns nothing that its destructor would
    // give back or tell anyone (no record, owner, children or arena list entry, no memory outside
    // its arena). A class answers for itself and for no class derived from it; the base answers
    // false.
    virtual bool DropsWithArena() const noexcept;
    // The arena that takes the objects given this component as their owner in place of it
    // (TLzNodeArena::Hold, for an object cut from that arena): null unless a class answers for
    // itself (a statement while it parses, whose model objects then need no owner record).
    virtual TLzNodeArena* ChildrenArena() const noexcept { return nullptr; }

    virtual std::u16string GetName() const { return FMore && FMore->tree ? FMore->tree->name : std::u16string(); }
    void SetName(const std::u16string& value);

    TLzComponent* Owner() const { return FMore ? FMore->owner : nullptr; }
    bool IsDestroying() const { return FDestroying; }
    // Whether the node arena the component was cut from holds it in place of an owner
    // (TLzNodeArena::Hold): it then goes with the arena's held objects unless it is freed first.
    bool IsHeldByArena() const { return FHeldByArena; }
    int ComponentCount() const { return FMore && FMore->tree ? static_cast<int>(FMore->tree->components.size()) : 0; }
    TLzComponent* Components(int index) const { return FMore->tree->components[static_cast<std::size_t>(index)]; }

    void InsertComponent(TLzComponent* AComponent);
    void RemoveComponent(TLzComponent* AComponent);
    void DestroyComponents();
    void Destroying();

    // The owner, the owned objects and the name: most components (tokens above all) have none
    // of them, so the record is made on first use. Every parse node of a statement has one for
    // its owner alone, and name resolution gives most name tokens one for their links alone, so
    // the record holds the owner and, apart, what only owners and named components have (three
    // words in all); it is cut from the component pool rather than the general allocator. A
    // class with rarely set fields of its own keeps them in a record derived from this one
    // (MakeMore), so one pointer serves both.
    struct TMore {
        TMore() = default;
        virtual ~TMore() = default;
        TMore(const TMore&) = delete;
        TMore& operator=(const TMore&) = delete;
        // The owned objects and the name, made when the first is set.
        struct TTree {
            std::vector<TLzComponent*> components;
            std::u16string name;
        };
        TLzComponent* owner = nullptr;
        std::unique_ptr<TTree> tree;
        TTree& Tree()
        {
            if (!tree)
                tree = std::make_unique<TTree>();
            return *tree;
        }
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

protected:
    // The record a component of this class gets. The base's constructor makes the base record
    // (a component given an owner), as the object is not yet of its class then: a class
    // overriding this calls ReplaceMore from its own constructor when MoreRecord is set.
    virtual std::unique_ptr<TMore> MakeMore() const { return std::make_unique<TMore>(); }
    TMore* MoreRecord() const { return FMore.get(); }
    TMore& More();
    // Puts `record` in place of the current record, carrying the owner, children and name over.
    void ReplaceMore(std::unique_ptr<TMore> record);
    // Takes the record out when its component fields are empty (the derived class checked its
    // own); null otherwise.
    std::unique_ptr<TMore> TakeMoreIfUnused();

private:
    // The destructor's work for a component with a record or held by its arena.
    void TearDown() noexcept;

    std::unique_ptr<TMore> FMore;

public:
    // A free mark for grammar actions; two bytes, as every token and node carries one.
    int16_t Tag = 0;

private:
    friend class TLzNodeArena;
    friend void LzNodeArenaForget(TLzComponent* component) noexcept;
    // One byte for the flags (the walk's below too): a token's and a node's own fields start
    // right after it.
    bool FDestroying : 1 = false;
    bool FHeldByArena : 1 = false;

protected:
    // Whether a walk over the object visits its children by itself (TLzVisitedAbs::SelfIterate).
    bool FbSelfIterate : 1 = true;
    // Two bits of the same byte for a class's own rare states (a token list's loans), so that
    // such a class needs no field of its own for them and sets them with the base's flags.
    bool FClassFlag1 : 1 = false;
    bool FClassFlag2 : 1 = false;
};
