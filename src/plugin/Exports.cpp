// The library's three entry points, exported by name. On i386 all three are
// stdcall (the callee removes 4, 152 and 148 bytes of arguments).
//
// No failure ever leaves an export: one that escapes the dialog's creation or
// its modal show is shown in the toolkit's error box and the export returns
// normally.
#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <type_traits>

#include "Exports.h"
#include "PluginF.h"
#include "ZVIntf.h"
#include "forms/Application.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

const char PluginName[] = "Data generator";
const char Description[] = "Plugin generates test data for tables.\r"
                           "It can automatically insert data into the tables or generate script";
const char MenuCaption[] = "&Data generator";

// The application's window handle from before plugin_execute set it to the
// host's main window; one plugin_execute runs at a time.
std::uint32_t SavedApplicationHandle = 0;

// Shows a failure that reached an export. The error box itself may fail (no
// display, no memory): then the message goes to the standard error stream,
// the last place left, and nothing propagates.
void ShowEscapedFailure(const std::exception* Failure) noexcept {
    try {
        if (Failure)
            Application->ShowException(*Failure);
        else
            Application->ShowException(Exception("Unknown error"));
    } catch (...) {
        std::fputs(Failure ? Failure->what() : "Unknown error", stderr);
        std::fputc('\n', stderr);
    }
}

// Runs Step; a failure it raises is shown and goes no further.
template <class F> void Contained(F&& Step) noexcept {
    try {
        Step();
    } catch (const std::exception& Failure) {
        ShowEscapedFailure(&Failure);
    } catch (...) {
        ShowEscapedFailure(nullptr);
    }
}

const THostExtensions* HandedOver = nullptr;

// The host's extension table, if it is large and new enough: the one handed
// over, else the one the host program exports by name; else none. Looking
// it up calls nothing of the host but the table function itself.
const THostExtensions* FindHostExtensions() {
    if (HandedOver) return AcceptHostExtensions(HandedOver);
    void* Symbol = dlsym(RTLD_DEFAULT, ZV_HOST_EXTENSIONS_SYMBOL);
    if (!Symbol) return nullptr;
    return AcceptHostExtensions(reinterpret_cast<TGetHostExtensions>(Symbol)());
}

// The code page of the host's 8-bit texts: the one its extension table
// names, else (a host without it, or one naming a code page this library
// does not know) Windows-1252.
const TCodePage& HostCodePage(const THostExtensions* Extensions) {
    const auto Get = ZV_HOST_EXTENSION(Extensions, GetCodePage);
    const TCodePage* Page = Get ? TCodePage::Find(static_cast<unsigned>(Get())) : nullptr;
    return Page ? *Page : TCodePage::Windows1252();
}

// The dialog's lifetime inside plugin_execute: it is created with the host's
// object as its owner, receives the services, is shown modally and is freed
// however the show ends.
void RunPluginForm(const THostServices& Services, const THostExtensions* Extensions) {
    TPluginForm* Form = new TPluginForm(Services.HostApplication);
    try {
        Form->FServices = Services;
        Form->FExtensions = Extensions;
        // A host's pending batch run is done without showing the dialog.
        const auto Pending = ZV_HOST_EXTENSION(Extensions, GetBatchRun);
        if (const TBatchRequest* Request = Pending ? Pending() : nullptr)
            Form->RunBatch(*Request);
        else
            Form->ShowModal();
    } catch (...) {
        Form->Free();
        throw;
    }
    Form->Free();
}

} // namespace

void HandOverHostExtensions(const THostExtensions* Table) {
    HandedOver = Table;
}

} // namespace zv

extern "C" {

ZV_EXPORT void ZV_STDCALL plugin_options_execute(void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*) {}

ZV_EXPORT void ZV_STDCALL get_plugin_info(TPluginInfo* info) {
    info->PluginName = zv::PluginName;
    info->Description = zv::Description;
    info->MenuCaption = zv::MenuCaption;
    info->Flag1 = 1;
    info->Flag2 = 1;
}

ZV_EXPORT void ZV_STDCALL plugin_execute(
    void*, THostApplication* hostApplication ZV_HOST_SERVICES(ZV_PARAM_S, ZV_PARAM_U, ZV_PARAM_R)) {
    using namespace zv;
    // Positions 2 to 38, in their order.
    const THostServices Services{hostApplication ZV_HOST_SERVICES(ZV_INIT_S, ZV_INIT_U, ZV_INIT_R)};

    // Top-level windows created from here on get the host's main window as
    // their owner window; this comes before the dialog exists.
    SavedApplicationHandle = Application->Handle();
    // The dialog's texts are in the host's code page while it runs.
    const TCodePage& SavedCodePage = DefaultCodePage();
    Contained([&] {
        Application->SetHandle(hostApplication->MainWindowHandle);
        const THostExtensions* Extensions = FindHostExtensions();
        SetDefaultCodePage(HostCodePage(Extensions));
        RunPluginForm(Services, Extensions);
    });
    SetDefaultCodePage(SavedCodePage);
    Contained([] { Application->SetHandle(SavedApplicationHandle); });
}

} // extern "C"

static_assert(std::is_same_v<decltype(&plugin_options_execute), TPluginOptionsExecute>);
static_assert(std::is_same_v<decltype(&get_plugin_info), TGetPluginInfo>);
static_assert(std::is_same_v<decltype(&plugin_execute), TPluginExecute>);
