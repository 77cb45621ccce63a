// Owner-and-children base of the library's long-lived objects (tokens, nodes, scanners,
// parsers, printers). An object made with an owner is destroyed by that owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLzComponent {
public:
    explicit TLzComponent(TLzComponent* AOwner = nullptr);
    // Destroying: marks the subtree, destroys the owned objects from the last to the first, then
    // leaves the owner. Deleting any component directly is therefore always safe.
    virtual ~TLzComponent();

    TLzComponent(const TLzComponent&) = delete;
    TLzComponent& operator=(const TLzComponent&) = delete;

    virtual std::u16string GetName() const { return FName ? *FName : std::u16string(); }
    void SetName(const std::u16string& value) { FName = std::make_unique<std::u16string>(value); }

    TLzComponent* Owner() const { return FOwner; }
    bool IsDestroying() const { return FDestroying; }
    int ComponentCount() const { return FComponents ? static_cast<int>(FComponents->size()) : 0; }
    TLzComponent* Components(int index) const { return (*FComponents)[static_cast<std::size_t>(index)]; }

    void InsertComponent(TLzComponent* AComponent);
    void RemoveComponent(TLzComponent* AComponent);
    void DestroyComponents();
    void Destroying();

private:
    TLzComponent* FOwner = nullptr;
    // Exists only while it holds at least one object.
    std::unique_ptr<std::vector<TLzComponent*>> FComponents;
    // Few components are named: the name is made when set.
    std::unique_ptr<std::u16string> FName;

public:
    int Tag = 0;

private:
    bool FDestroying = false;
};
