// Components: named objects with an owner that frees them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "forms/Types.h"
#include "rtl/AnsiString.h"
#include "rtl/Exception.h"

namespace zv {

// Raised for a misuse of a component, such as a duplicate name among the
// components of one owner.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A component belongs to its Owner, which frees it when the owner itself is
// freed; a component with no owner is freed by whoever created it.
//
// Components live on the heap and are destroyed through Free() only (the
// destructor is protected): Free runs BeforeDestruction, in which a form runs
// its OnDestroy handler while the whole object still exists, then deletes the
// object, which frees the owned components (the last created first), leaves
// the owner's list and invalidates every TWeakRef to it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Destroys the component; a second call while it is being destroyed does
    // nothing. Calling Free on a null pointer is allowed through FreeAndNil.
    void Free();

    const AnsiString& Name() const noexcept { return FName; }
    // Raises EComponentError "A component named <Name> already exists" when
    // another component of the same owner has that name (case-insensitive).
    void SetName(const AnsiString& Name);

    TComponent* Owner() const noexcept { return FOwner; }
    int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
    // The owned components in the order they were created.
    TComponent* Components(int Index) const;
    // The owned component with that name (case-insensitive), or null. Only
    // directly owned components are searched.
    TComponent* FindComponent(std::string_view Name) const;
    // Frees every owned component, the last created first.
    void DestroyComponents();

    // True from the start of Free.
    bool Destroying() const noexcept { return FDestroying; }

    int Tag() const noexcept { return FTag; }
    void SetTag(int Tag) noexcept { FTag = Tag; }

    // The shared cell that TWeakRef reads; it is cleared when Free starts.
    const std::shared_ptr<TComponent*>& AliveCell();

protected:
    virtual ~TComponent();
    // Runs at the start of Free, while the object is whole.
    virtual void BeforeDestruction() {}

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    AnsiString FName;
    std::shared_ptr<TComponent*> FAlive;
    int FTag = 0;
    bool FDestroying = false;
};

// Frees the component the pointer names, if any, and sets the pointer null.
template <class T> void FreeAndNil(T*& Component) {
    T* C = Component;
    Component = nullptr;
    if (C) C->Free();
}

// A reference that turns null when its component starts being destroyed.
// Event dispatch holds these across handlers, which may free what they touch.
template <class T> class TWeakRef {
public:
    TWeakRef() = default;
    TWeakRef(T* Component) {
        if (Component) FCell = Component->AliveCell();
    }
    T* Get() const noexcept { return FCell && *FCell ? static_cast<T*>(*FCell) : nullptr; }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

private:
    std::shared_ptr<TComponent*> FCell;
};

} // namespace zv
