#include "forms/Backend.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zv {

namespace {

struct TRegistry {
    std::vector<std::pair<int, TBackendFactory>> Factories;
    std::unique_ptr<TBackend> Current;
};

// Never freed: forms and timers still tell the backend of their end while
// static objects are destroyed at exit.
TRegistry& Registry() {
    static TRegistry* const R = new TRegistry;
    return *R;
}

} // namespace

void RegisterBackend(int Priority, TBackendFactory Factory) {
    auto& F = Registry().Factories;
    F.emplace_back(Priority, Factory);
    std::stable_sort(F.begin(), F.end(),
                     [](const auto& A, const auto& B) { return A.first > B.first; });
}

TBackend& Backend() {
    TRegistry& R = Registry();
    if (!R.Current) {
        for (const auto& [Priority, Factory] : R.Factories) {
            if ((R.Current = Factory())) break;
        }
        if (!R.Current) throw std::logic_error("No forms backend is registered");
    }
    return *R.Current;
}

void UseBackend(std::unique_ptr<TBackend> NewBackend) {
    Registry().Current = std::move(NewBackend);
}

} // namespace zv
