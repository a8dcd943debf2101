/*
 * Loads the plug-in library with dlopen, resolves its entry points while constructing and later
 * calls them through the stored pointers. A constructed object therefore has every pointer set,
 * and the calling methods need no null checks. Text coming back from the plug-in is turned into
 * UTF-8 before it leaves this code.
 */
#include "PluginLibrary.h"

#include "HostError.h"
#include "HostServices.h"
#include "rtl/CodePage.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace zv {
namespace {

std::string LoaderError() {
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

std::string Text(const char* text) {
    return text ? AnsiToUtf8(text) : std::string();
}

} // namespace

TPluginLibrary::TPluginLibrary(const std::string& path) : FPath(path) {
    // Drops any message left by an earlier loader call, so LoaderError below can only report this
    // dlopen.
    dlerror();
    FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!FHandle) throw EHostError("Cannot load the plug-in " + path + ": " + LoaderError());
    auto resolve = [this](const char* name) {
        dlerror();
        void* address = dlsym(FHandle, name);
        if (!address)
            throw EHostError("The plug-in " + FPath + " has no export " + name + ": " +
                             LoaderError());
        return address;
    };
    FPluginOptionsExecute = resolve("plugin_options_execute");
    FGetPluginInfo = reinterpret_cast<TGetPluginInfo>(resolve("get_plugin_info"));
    FPluginExecute = reinterpret_cast<TPluginExecute>(resolve("plugin_execute"));
}

TPluginDescription TPluginLibrary::Describe() const {
    TPluginInfo info;
    // A text the plug-in leaves unset stays null this way, and Text turns null into an empty
    // string.
    std::memset(&info, 0, sizeof info);
    FGetPluginInfo(&info);
    return {Text(info.PluginName), Text(info.Description), Text(info.MenuCaption)};
}

void TPluginLibrary::Execute(THostSession& session, THostApplication& application) const {
    TSessionScope scope(session);
    CallPluginExecute(FPluginExecute, MakeHostServices(&application));
}

std::string TPluginLibrary::DefaultPath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "zvDataGenerator.zvl";
    // Two steps up from the executable: /opt/x/bin/host gives /opt/x, below which the plug-in
    // folder is appended.
    return (program.parent_path().parent_path() / ZV_PLUGIN_FOLDER / "zvDataGenerator.zvl")
        .string();
}

} // namespace zv
