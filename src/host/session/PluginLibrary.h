// The plug-in library, loaded by path, and its three exports.
#pragma once

#include "ZVIntf.h"

#include <string>

namespace zv {

class THostSession;

struct TPluginDescription {
    // In UTF-8, converted from the plug-in's 8-bit text.
    std::string PluginName;
    std::string Description;
    std::string MenuCaption;
};

class TPluginLibrary {
public:
    // Loads the library and resolves its exports by name; raises EHostError
    // naming the file (and the loader's reason) when either fails.
    explicit TPluginLibrary(const std::string& path);
    // The library stays loaded for the rest of the process: a progress
    // dialog the user left open after a run belongs to it and may still get
    // messages after plugin_execute has returned.
    ~TPluginLibrary() = default;
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    const std::string& Path() const { return FPath; }

    // Asks get_plugin_info for the plug-in's name, description and caption.
    TPluginDescription Describe() const;

    // Calls plugin_execute (position 1 zero) with application and the entries
    // bound to session, and returns when the plug-in's dialog has closed.
    void Execute(THostSession& session, THostApplication& application) const;

    // The plug-in beside the program:
    // <dir of program>/../lib/zvdatagenerator/zvDataGenerator.zvl, in the
    // build tree and where the program is installed alike.
    static std::string DefaultPath();

private:
    std::string FPath;
    void* FHandle = nullptr;
    TGetPluginInfo FGetPluginInfo = nullptr;
    TPluginExecute FPluginExecute = nullptr;
    void* FPluginOptionsExecute = nullptr;
};

} // namespace zv
