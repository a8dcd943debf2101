/*
 * Keeps one record's parallel per-field arrays in step: Reset sizes them for a run, Clear empties
 * the values but keeps names and places.
 */
#include "RecordContext.h"

#include <cstring>
#include <utility>

#include "ParamValue.h"

namespace zv {

int TRecordContext::IndexOf(std::string_view name) const noexcept {
    for (std::size_t J = 0; J < FNames.size(); ++J)
        if (FNames[J].View() == name) return static_cast<int>(J);
    return -1;
}

void TRecordContext::Reset(std::vector<AnsiString> names, const std::vector<int>& order) {
    const std::size_t Count = names.size();
    FNames = std::move(names);
    // The run's draw steps point into FValues and FHeld, so they must be built after this.
    FValues.assign(Count, TParamVariant{});
    FHeld.assign(Count, AnsiString());
    FPlace.assign(Count, 0);
    // Inverts the order: {2, 0, 1} gives FPlace {1, 2, 0}, which Drawn compares with FDrawn.
    for (std::size_t P = 0; P < order.size(); ++P)
        FPlace[std::size_t(order[P])] = static_cast<int>(P);
    FDrawn = 0;
}

void TRecordContext::Clear() noexcept {
    for (std::size_t J = 0; J < FValues.size(); ++J)
        ClearParam(FValues[J], FHeld[J]);
    FDrawn = 0;
}

} // namespace zv
