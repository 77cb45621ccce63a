#include "core/LzComponent.h"

#include <algorithm>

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
    auto it = std::find(FComponents->begin(), FComponents->end(), AComponent);
    if (it == FComponents->end())
        return;
    AComponent->FOwner = nullptr;
    FComponents->erase(it);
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
