#include "HostServices.h"

#include "HostError.h"
#include "HostSession.h"
#include "ServiceEndpoint.h"
#include "rtl/CodePage.h"

#include <string>
#include <utility>

namespace zv {
namespace {

TServiceEndpoint* Current = nullptr;

// The entries' names, for their error messages.
#define ZV_ENTRY_NAME(column, name, type) constexpr char name##Name[] = #name;
ZV_HOST_SERVICES(ZV_ENTRY_NAME, ZV_NONE_U, ZV_NONE_R)
ZV_HOST_EXTENSIONS(ZV_ENTRY_NAME)

// The entries that fill and hand over records go on while a block is under
// way on the sender's thread; every other one waits for it first (the
// entries that free, without raising its failure).
void AwaitSent(TServiceEndpoint& endpoint, const char* entry) {
    if (entry == SetQueryParamName || entry == ExecuteQueryName || entry == SubmitQueryName) return;
    endpoint.AwaitSent(entry == FreeQueryName || entry == FreeTransactionName);
}

// Runs work on the current endpoint; errors leave with their message
// converted to the plug-in's 8-bit text.
template <class TWork> auto Serve(const char* entry, TWork&& work) {
    try {
        if (!Current) throw EHostError(std::string(entry) + ": no host session serves the plug-in");
        if (const auto& onServe = Current->Session().Policy.OnServe) onServe(entry);
        AwaitSent(*Current, entry);
        return work(*Current);
    } catch (const EDatabaseError& error) {
        throw EDatabaseError(Utf8ToAnsi(error.what()));
    } catch (const EHostError& error) {
        throw EHostError(Utf8ToAnsi(error.what()));
    }
}

// The entry of type T that serves the entry Name through the endpoint's
// method of the same name.
template <class T> struct TServed;
template <class R, class... A> struct TServed<R(ZV_HOSTCALL*)(A...)> {
    template <auto Method, const char* Name> static R ZV_HOSTCALL Entry(A... args) {
        return Serve(Name, [&](TServiceEndpoint& e) -> R { return (e.*Method)(args...); });
    }
};

#define ZV_SERVED(name, type) &TServed<type>::Entry<&TServiceEndpoint::name, name##Name>

// The positions the plug-in never calls.
template <int Position> void ZV_HOSTCALL Unused() {
    throw EHostError("The plug-in called the host service at position " + std::to_string(Position) +
                     ", which this host does not provide");
}

template <int First, std::size_t... I>
void FillUnused(TUnusedService* entries, std::index_sequence<I...>) {
    ((entries[I] = &Unused<First + int(I)>), ...);
}

std::int32_t ZV_HOSTCALL CurrentCodePage() {
    return Current ? Current->GetCodePage() : 1252;
}

} // namespace

TSessionScope::TSessionScope(THostSession& session) : FPrevious(Current) {
    Current = &session.Endpoint();
}

TSessionScope::~TSessionScope() {
    Current = FPrevious;
}

TServiceEndpoint* CurrentEndpoint() {
    return Current;
}

THostServices MakeHostServices(THostApplication* application) {
    THostServices services{};
    services.HostApplication = application;
#define ZV_SET_S(position, name, type) services.name = ZV_SERVED(name, type);
#define ZV_SET_U(position, name) services.name = &Unused<position>;
#define ZV_SET_R(first, name, count)                                                               \
    FillUnused<first>(services.name, std::make_index_sequence<count>());
    ZV_HOST_SERVICES(ZV_SET_S, ZV_SET_U, ZV_SET_R)
    return services;
}

const THostExtensions* HostExtensions() {
    static const THostExtensions table = [] {
        THostExtensions extensions{};
        extensions.Size = sizeof extensions;
        extensions.Version = HostExtensionsVersion;
#define ZV_SET_E(version, name, type) extensions.name = ZV_SERVED(name, type);
        ZV_HOST_EXTENSIONS(ZV_SET_E)
        // A setting, read as the plug-in starts: it cannot fail, so it is no
        // call that a test's OnServe could make fail.
        extensions.GetCodePage = &CurrentCodePage;
        return extensions;
    }();
    return &table;
}

} // namespace zv

extern "C" const THostExtensions* ZV_HOSTCALL zvhost_extensions() {
    return zv::HostExtensions();
}
