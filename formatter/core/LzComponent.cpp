#include "core/LzComponent.h"

#include <algorithm>
#include <iterator>

TLzComponent::TLzComponent(TLzComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TLzComponent::~TLzComponent()
{
    Destroying();
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TLzComponent::InsertComponent(TLzComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this)
        return;
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    if (!FComponents)
        FComponents = std::make_unique<std::vector<TLzComponent*>>();
    FComponents->push_back(AComponent);
    AComponent->FOwner = this;
}

void TLzComponent::RemoveComponent(TLzComponent* AComponent)
{
    if (!AComponent || !FComponents)
        return;
    // Owners free their children newest first, so search from the back: a
    // statement with tens of thousands of nodes would otherwise free in
    // quadratic time.
    auto rit = std::find(FComponents->rbegin(), FComponents->rend(), AComponent);
    if (rit == FComponents->rend())
        return;
    AComponent->FOwner = nullptr;
    FComponents->erase(std::next(rit).base());
    if (FComponents->empty())
        FComponents.reset();
}

void TLzComponent::DestroyComponents()
{
    while (FComponents && !FComponents->empty()) {
        TLzComponent* last = FComponents->back();
        RemoveComponent(last);
        delete last;
    }
}

void TLzComponent::Destroying()
{
    if (FDestroying)
        return;
    FDestroying = true;
    if (FComponents)
        for (TLzComponent* c : *FComponents)
            c->Destroying();
}
