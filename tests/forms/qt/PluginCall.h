// Loading the built plug-in library and calling its plugin_execute with the
// recording host's entries, as a host does.
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "ZVIntf.h"

namespace zv::test {

// The library stays loaded: a progress dialog may outlive a call.
inline TPluginExecute LoadPluginExecute() {
    static void* const Library = dlopen(ZV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!Library) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    return reinterpret_cast<TPluginExecute>(dlsym(Library, "plugin_execute"));
}

// plugin_execute with position 1 zero and the 37 values of S.
inline void ExecutePlugin(TPluginExecute Fn, const THostServices& S) {
    CallPluginExecute(Fn, S);
}

} // namespace zv::test
