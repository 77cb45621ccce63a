#include "core/LzComponent.h"

#include <algorithm>
#include <iterator>

#include "core/LzComponentPool.h"
#include "core/LzNodeArena.h"

void* TLzComponent::operator new(std::size_t size) { return LzPoolAllocate(size); }

void TLzComponent::operator delete(void* p, std::size_t size) noexcept { LzPoolFree(p, size); }

void* TLzComponent::TMore::operator new(std::size_t size) { return LzPoolAllocate(size); }

void TLzComponent::TMore::operator delete(void* p, std::size_t size) noexcept { LzPoolFree(p, size); }

bool TLzComponent::DropsWithArena() const noexcept { return false; }

void TLzComponent::SetName(const std::u16string& value)
{
    TMore& more = More();
    // An empty name needs no room of its own.
    if (value.empty() && !more.tree)
        return;
    more.Tree().name = value;
}

void TLzComponent::TearDown() noexcept
{
    // Without a record the component has no children, no owner and no one to see the mark: it
    // only leaves its arena's list.
    if (!FMore) {
        LzNodeArenaForget(this);
        return;
    }
    // An owner being destroyed marked its whole subtree already.
    if (!FDestroying)
        Destroying();
    DestroyComponents();
    if (TLzComponent* owner = Owner())
        owner->RemoveComponent(this);
    else if (FHeldByArena)
        LzNodeArenaForget(this);
}

TLzComponent::TMore& TLzComponent::More()
{
    if (!FMore)
        FMore = MakeMore();
    return *FMore;
}

void TLzComponent::ReplaceMore(std::unique_ptr<TMore> record)
{
    if (FMore) {
        record->tree = std::move(FMore->tree);
        record->owner = FMore->owner;
    }
    FMore = std::move(record);
}

std::unique_ptr<TLzComponent::TMore> TLzComponent::TakeMoreIfUnused()
{
    if (FMore && (!FMore->tree || (FMore->tree->components.empty() && FMore->tree->name.empty())) && !FMore->owner)
        return std::move(FMore);
    return nullptr;
}

void TLzComponent::InsertComponent(TLzComponent* AComponent)
{
    if (!AComponent || AComponent->Owner() == this)
        return;
    if (TLzComponent* owner = AComponent->Owner())
        owner->RemoveComponent(AComponent);
    else if (AComponent->FHeldByArena)
        LzNodeArenaForget(AComponent);  // the new owner takes it over from its arena
    else if (TLzNodeArena* arena = ChildrenArena(); arena && arena->Hold(AComponent))
        return;  // goes with the arena as the owner would have destroyed it: no record, no place
    std::vector<TLzComponent*>& components = More().Tree().components;
    // An owner (a statement above all) mostly takes a dozen children or more: starting with
    // room for eight spares the vector's first three regrowths.
    if (components.capacity() == 0)
        components.reserve(8);
    components.push_back(AComponent);
    AComponent->More().owner = this;
}

void TLzComponent::RemoveComponent(TLzComponent* AComponent)
{
    if (!AComponent || !FMore || !FMore->tree)
        return;
    std::vector<TLzComponent*>& components = FMore->tree->components;
    // Owners free their children newest first, so search from the back: a
    // statement with tens of thousands of nodes would otherwise free in
    // quadratic time.
    auto rit = std::find(components.rbegin(), components.rend(), AComponent);
    if (rit == components.rend())
        return;
    AComponent->FMore->owner = nullptr;
    components.erase(std::next(rit).base());
}

void TLzComponent::DestroyComponents()
{
    // Newest first; each child leaves the list before it is destroyed (a child's destructor
    // may free a sibling, which then leaves the list by itself).
    while (FMore && FMore->tree && !FMore->tree->components.empty()) {
        TLzComponent* last = FMore->tree->components.back();
        FMore->tree->components.pop_back();
        last->FMore->owner = nullptr;
        delete last;
    }
}

void TLzComponent::Destroying()
{
    if (FDestroying)
        return;
    FDestroying = true;
    if (FMore && FMore->tree)
        for (TLzComponent* c : FMore->tree->components)
            c->Destroying();
}
