// The library's three entry points, exported by name. On i386 all three are
// stdcall (the callee removes 4, 152 and 148 bytes of arguments).
//
// No failure ever leaves an export: one that escapes the dialog's creation or
// its modal show is shown in the toolkit's error box and the export returns
// normally.
#include <cstdio>
#include <exception>
#include <type_traits>

#include "Exports.h"
#include "PluginF.h"
#include "ZVIntf.h"
#include "forms/Application.h"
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

// The dialog's lifetime inside plugin_execute: it is created with the host's
// object as its owner, receives the services, is shown modally and is freed
// however the show ends.
void RunPluginForm(const THostServices& Services) {
    TPluginForm* Form = new TPluginForm(Services.HostApplication);
    try {
        Form->FServices = Services;
        Form->ShowModal();
    } catch (...) {
        Form->Free();
        throw;
    }
    Form->Free();
}

} // namespace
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

ZV_EXPORT void ZV_STDCALL
plugin_execute(void*, THostApplication* hostApplication, TGetDatabaseCount getDatabaseCount,
               TGetDatabaseText getDatabaseTitle, TGetDatabaseText getDatabaseDetail,
               TIsDatabaseAvailable isDatabaseAvailable, TFormatIdentifier formatIdentifier,
               TUnusedService unused8, TUnusedService unused9, TOpenTableList openTableList,
               TGetTableInfo getTableInfo, THandleProc closeTableList, TOpenFieldList openFieldList,
               TGetFieldInfo getFieldInfo, THandleProc closeFieldList,
               TCreateTransaction createTransaction, THandleProc startTransaction,
               THandleProc commitTransaction, TUnusedService unused19, THandleProc freeTransaction,
               TCreateQuery createQuery, TSetQuerySQL setQuerySQL, THandleProc prepareQuery,
               THandleProc executeQuery, TUnusedService unused25, TUnusedService unused26,
               TSetQueryParam setQueryParam, TUnusedService unused28, TUnusedService unused29,
               TUnusedService unused30, TUnusedService unused31, TUnusedService unused32,
               TUnusedService unused33, TUnusedService unused34, THandleProc freeQuery,
               TUnusedService unused36, TUnusedService unused37, TUnusedService unused38) {
    using namespace zv;
    // Positions 2 to 38, in their order.
    const THostServices Services{
        hostApplication,
        getDatabaseCount,
        getDatabaseTitle,
        getDatabaseDetail,
        isDatabaseAvailable,
        formatIdentifier,
        unused8,
        unused9,
        openTableList,
        getTableInfo,
        closeTableList,
        openFieldList,
        getFieldInfo,
        closeFieldList,
        createTransaction,
        startTransaction,
        commitTransaction,
        unused19,
        freeTransaction,
        createQuery,
        setQuerySQL,
        prepareQuery,
        executeQuery,
        unused25,
        unused26,
        setQueryParam,
        {unused28, unused29, unused30, unused31, unused32, unused33, unused34},
        freeQuery,
        {unused36, unused37, unused38}};

    // Top-level windows created from here on get the host's main window as
    // their owner window; this comes before the dialog exists.
    SavedApplicationHandle = Application->Handle();
    Contained([&] {
        Application->SetHandle(hostApplication->MainWindowHandle);
        RunPluginForm(Services);
    });
    Contained([] { Application->SetHandle(SavedApplicationHandle); });
}

} // extern "C"

static_assert(std::is_same_v<decltype(&plugin_options_execute), TPluginOptionsExecute>);
static_assert(std::is_same_v<decltype(&get_plugin_info), TGetPluginInfo>);
static_assert(std::is_same_v<decltype(&plugin_execute), TPluginExecute>);
