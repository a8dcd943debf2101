/*
 * Maintains the ownership tree of components: construction appends to the owner's list, and
 * destruction frees the owned components, then leaves that list. Free marks the component as being
 * destroyed and clears the cell that weak references read before it runs the hook, so code called
 * from the hook already finds those references null. Names are compared without case among the
 * components of one owner.
 */
#include "forms/Component.h"

#include <algorithm>

namespace zv {

namespace {

bool SameName(std::string_view A, std::string_view B) noexcept {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        unsigned char X = static_cast<unsigned char>(A[I]);
        unsigned char Y = static_cast<unsigned char>(B[I]);
        if (X >= 'a' && X <= 'z') X = static_cast<unsigned char>(X - 'a' + 'A');
        if (Y >= 'a' && Y <= 'z') Y = static_cast<unsigned char>(Y - 'a' + 'A');
        if (X != Y) return false;
    }
    return true;
}

} // namespace

TComponent::TComponent(TComponent* Owner) : FOwner(Owner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    FDestroying = true;
    if (FAlive) *FAlive = nullptr;
    DestroyComponents();
    if (FOwner) {
        auto& List = FOwner->FComponents;
        // Searching from the back finds a component freed in reverse order at once;
        // std::next(It).base() is the forward iterator to the element that It names.
        auto It = std::find(List.rbegin(), List.rend(), this);
        if (It != List.rend()) List.erase(std::next(It).base());
    }
}

void TComponent::Free() {
    if (FDestroying) return;
    FDestroying = true;
    if (FAlive) *FAlive = nullptr;
    BeforeDestruction();
    delete this;
}

void TComponent::SetName(const AnsiString& Name) {
    if (FName == Name) return;
    if (FOwner && !Name.IsEmpty()) {
        for (TComponent* C : FOwner->FComponents) {
            if (C != this && SameName(C->FName.View(), Name.View()))
                throw EComponentError("A component named " + Name.ToStdString() +
                                      " already exists");
        }
    }
    FName = Name;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) throw EListError::IndexOutOfBounds(Index);
    return FComponents[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
    if (Name.empty()) return nullptr;
    for (TComponent* C : FComponents)
        if (SameName(C->FName.View(), Name)) return C;
    return nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* C = FComponents.back();
        if (C->FDestroying) {
            // Already on its way out further up the stack: just let it go.
            FComponents.pop_back();
            // C's destructor is still to run and would otherwise search the list of an owner that
            // may be gone.
            C->FOwner = nullptr;
            continue;
        }
        // The destructor takes C out of FComponents, which is what moves the loop on.
        C->Free();
    }
}

const std::shared_ptr<TComponent*>& TComponent::AliveCell() {
    // A cell first asked for during destruction starts null, so a reference taken then never reads
    // the component.
    if (!FAlive) FAlive = std::make_shared<TComponent*>(FDestroying ? nullptr : this);
    return FAlive;
}

} // namespace zv
