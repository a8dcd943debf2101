/*
 * Keeps objects in numbered slots and gives out handles that combine a slot with its generation.
 * Adding takes a freed slot before growing the table; removing advances the generation, so handles
 * given out earlier for that slot stop matching. Every lookup and removal goes through the same
 * check of slot, generation, live object and kind.
 */
#include "HandleTable.h"

#include "HostError.h"

#include <cstdio>
#include <limits>
#include <string>

namespace zv {
namespace {

// A handle is the slot number plus one in the low 16 bits and the slot's
// generation in the high 16 bits, so it is never 0 and a released handle
// stays unknown until its slot has been reused 65535 times.
constexpr std::uint32_t SlotMask = 0xFFFF;

// The first slot in its first generation gives 0x00010001; slot 4 in generation 3 gives
// 0x00030005.
THostHandle Encode(std::size_t slot, std::uint16_t generation) {
    return (THostHandle(generation) << 16) | THostHandle(slot + 1);
}

std::string HandleText(THostHandle handle) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(handle));
    return text;
}

} // namespace

const char* HandleKindName(THandleKind kind) {
    switch (kind) {
    case THandleKind::TableList:
        return "table list";
    case THandleKind::FieldList:
        return "field list";
    case THandleKind::Transaction:
        return "transaction";
    case THandleKind::Query:
        return "query";
    }
    return "object";
}

THostHandle THandleTable::Add(THandleKind kind, std::unique_ptr<THandleObject> object) {
    std::size_t slot;
    if (!FFree.empty()) {
        slot = FFree.back();
        FFree.pop_back();
    } else {
        // At most 65535 slots exist, so the slot number plus one still fits the low 16 bits and
        // cannot spill into the generation.
        if (FSlots.size() >= SlotMask)
            throw EHostError("The host holds too many open handles (" +
                             std::to_string(FSlots.size()) + ")");
        slot = FSlots.size();
        FSlots.emplace_back();
    }
    TSlot& s = FSlots[slot];
    s.Kind = kind;
    s.Object = std::move(object);
    ++FCount;
    return Encode(slot, s.Generation);
}

// Returns the zero-based slot. Slot 0 is tested first because the later tests index with slot - 1,
// and the kind is compared only once the handle is known to be live, so that the error can name
// what it really is.
std::size_t THandleTable::SlotIndex(THostHandle handle, THandleKind kind, const char* entry) const {
    std::size_t slot = std::size_t(handle & SlotMask);
    std::uint16_t generation = std::uint16_t(handle >> 16);
    if (slot == 0 || slot > FSlots.size() || FSlots[slot - 1].Generation != generation ||
        !FSlots[slot - 1].Object)
        throw EHostError(std::string(entry) + ": unknown or released " + HandleKindName(kind) +
                         " handle " + HandleText(handle));
    const TSlot& s = FSlots[slot - 1];
    if (s.Kind != kind)
        throw EHostError(std::string(entry) + ": handle " + HandleText(handle) + " is a " +
                         HandleKindName(s.Kind) + ", not a " + HandleKindName(kind));
    return slot - 1;
}

// The reference is to the object itself, not to its slot, so it stays valid when Add grows FSlots;
// it ends with Remove.
THandleObject& THandleTable::Get(THostHandle handle, THandleKind kind, const char* entry) const {
    return *FSlots[SlotIndex(handle, kind, entry)].Object;
}

std::unique_ptr<THandleObject> THandleTable::Remove(THostHandle handle, THandleKind kind,
                                                    const char* entry) {
    std::size_t slot = SlotIndex(handle, kind, entry);
    TSlot& s = FSlots[slot];
    std::unique_ptr<THandleObject> object = std::move(s.Object);
    // After 65535 the generation goes back to 1 and skips 0, the same range a new slot starts in.
    s.Generation = s.Generation == std::numeric_limits<std::uint16_t>::max()
                       ? 1
                       : std::uint16_t(s.Generation + 1);
    FFree.push_back(std::uint16_t(slot));
    --FCount;
    return object;
}

// The list is a copy, so a caller may remove handles while walking it, as Clear does.
std::vector<THostHandle> THandleTable::Handles(THandleKind kind) const {
    std::vector<THostHandle> result;
    for (std::size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].Object && FSlots[i].Kind == kind)
            result.push_back(Encode(i, FSlots[i].Generation));
    return result;
}

// The slots stay in the table with their advanced generations, so handles from before are still
// refused afterwards. Each object is destroyed as the pointer Remove returns is dropped.
void THandleTable::Clear() {
    // Queries go before the transactions they ran in, so a statement is never
    // released after its transaction has been rolled back.
    for (THandleKind kind : {THandleKind::Query, THandleKind::Transaction, THandleKind::FieldList,
                             THandleKind::TableList})
        for (THostHandle handle : Handles(kind))
            Remove(handle, kind, "Clear");
}

} // namespace zv
