// The objects the plug-in holds by handle: opaque 32-bit values, never
// addresses. A handle names one live object of one kind; an unknown handle, a
// released one or one of another kind is refused with a clear error.
#pragma once

#include "ZVIntf.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

enum class THandleKind : std::uint8_t { TableList, FieldList, Transaction, Query };

const char* HandleKindName(THandleKind kind);

// Base of every object held by handle.
class THandleObject {
public:
    virtual ~THandleObject() = default;
};

class THandleTable {
public:
    THandleTable() = default;
    THandleTable(const THandleTable&) = delete;
    THandleTable& operator=(const THandleTable&) = delete;

    THostHandle Add(THandleKind kind, std::unique_ptr<THandleObject> object);

    // The live object of this kind behind handle; raises EHostError naming
    // entry (the service that was called) otherwise. Constant time, no
    // allocation.
    THandleObject& Get(THostHandle handle, THandleKind kind, const char* entry) const;
    template <class T> T& Get(THostHandle handle, const char* entry) const {
        return static_cast<T&>(Get(handle, T::Kind, entry));
    }

    // Takes the object out of the table; the handle is unknown from then on
    // and is not handed out again soon (each slot counts its generations).
    std::unique_ptr<THandleObject> Remove(THostHandle handle, THandleKind kind, const char* entry);

    std::size_t Count() const { return FCount; }
    // The live handles of one kind, oldest slot first.
    std::vector<THostHandle> Handles(THandleKind kind) const;
    void Clear();

private:
    struct TSlot {
        std::uint16_t Generation = 1;
        THandleKind Kind = THandleKind::Query;
        std::unique_ptr<THandleObject> Object;
    };
    std::size_t SlotIndex(THostHandle handle, THandleKind kind, const char* entry) const;

    std::vector<TSlot> FSlots;
    std::vector<std::uint16_t> FFree;
    std::size_t FCount = 0;
};

} // namespace zv
