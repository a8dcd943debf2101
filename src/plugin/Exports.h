// The library's three entry points, as the library defines them and a host
// that links the plug-in's code directly (tests) calls them. A host that
// loads zvDataGenerator.zvl resolves them by name with the types
// TPluginOptionsExecute, TGetPluginInfo and TPluginExecute of ZVIntf.h, and
// calls plugin_execute with CallPluginExecute.
#pragma once

#include "ZVIntf.h"

// The exports are the only symbols the library shows.
#define ZV_EXPORT __attribute__((visibility("default")))

extern "C" {

// Does nothing; none of the 37 arguments is read.
ZV_EXPORT void ZV_STDCALL plugin_options_execute(void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*, void*, void*, void*, void*, void*,
                                                 void*, void*);

// Writes the three text addresses and the two flag bytes of Info, no other
// byte.
ZV_EXPORT void ZV_STDCALL get_plugin_info(TPluginInfo* info);

// Runs the generator dialog modally with the host's application object
// (position 2) and its 36 service entries (positions 3 to 38); position 1 is
// not read. The dialog also gets the host's extension table when the host
// program offers one (src/intf/README.md); when that table has a pending
// batch run (GetBatchRun), the dialog runs it without being shown and hands
// the result back (SetBatchResult). Returns when the dialog has closed; a
// failure is shown in an error box and never propagates.
ZV_EXPORT void ZV_STDCALL plugin_execute(
    void*, THostApplication* hostApplication ZV_HOST_SERVICES(ZV_PARAM_S, ZV_PARAM_U, ZV_PARAM_R));
}

namespace zv {

// For hosts that link the plug-in's code instead of loading the library
// (tests): the extension table the following plugin_execute calls take,
// instead of looking the host program's table up; null returns to the
// look-up.
void HandOverHostExtensions(const THostExtensions* table);

} // namespace zv
