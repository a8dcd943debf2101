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
    Fn(nullptr, S.HostApplication, S.GetDatabaseCount, S.GetDatabaseTitle, S.GetDatabaseDetail,
       S.IsDatabaseAvailable, S.FormatIdentifier, S.Unused8, S.Unused9, S.OpenTableList,
       S.GetTableInfo, S.CloseTableList, S.OpenFieldList, S.GetFieldInfo, S.CloseFieldList,
       S.CreateTransaction, S.StartTransaction, S.CommitTransaction, S.Unused19,
       S.FreeTransaction, S.CreateQuery, S.SetQuerySQL, S.PrepareQuery, S.ExecuteQuery,
       S.Unused25, S.Unused26, S.SetQueryParam, S.Unused28[0], S.Unused28[1], S.Unused28[2],
       S.Unused28[3], S.Unused28[4], S.Unused28[5], S.Unused28[6], S.FreeQuery, S.Unused36[0],
       S.Unused36[1], S.Unused36[2]);
}

} // namespace zv::test
