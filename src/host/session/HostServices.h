// The 36 service entries handed to the plug-in and the host's extension
// table: free functions bound to the current service endpoint (that of the
// current host session). Each raises EHostError or EDatabaseError (derived
// from std::exception) with its message in the plug-in's 8-bit text.
#pragma once

#include "ZVIntf.h"

namespace zv {

class THostSession;
class TServiceEndpoint;

// Makes the endpoint of session the one the entries serve for the lifetime
// of the scope; the endpoint that was current before comes back afterwards.
class TSessionScope {
public:
    explicit TSessionScope(THostSession& session);
    ~TSessionScope();
    TSessionScope(const TSessionScope&) = delete;
    TSessionScope& operator=(const TSessionScope&) = delete;

private:
    TServiceEndpoint* FPrevious;
};

TServiceEndpoint* CurrentEndpoint();

// Positions 2 to 38 of plugin_execute: the application object and the
// entries. The positions the plug-in never calls hold entries that raise an
// error naming their position.
THostServices MakeHostServices(THostApplication* application);

// The host's extension table, every entry bound to the current endpoint like
// the services.
const THostExtensions* HostExtensions();

} // namespace zv

// The table as the plug-in finds it: every program linked with the host core
// exports this function by name (ZV_HOST_EXTENSIONS_SYMBOL).
extern "C" const THostExtensions* ZV_HOSTCALL zvhost_extensions();
