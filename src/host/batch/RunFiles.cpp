/*
 * Checks the paths of a run's options with stat and with normalized paths before the files are
 * used, and raises EHostError at the first one that cannot serve. CheckRunFiles first compares the
 * outputs with the inputs, then looks at type and size of each file to be read.
 * WithProfileDictionaries works on its own copy of the options and returns it with the dictionary
 * paths of a profile made absolute, so callers must go on with the returned options.
 */
#include "RunFiles.h"

#include "HostError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace zv {
namespace {

namespace fs = std::filesystem;

// Whole MiB only, the rest is cut off: 16777216 bytes give "16 MiB".
std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// Resolves symbolic links and ".." for the part of the path that exists and tidies the rest by
// text alone. When that fails, the whole path is only tidied as text.
fs::path Normal(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : canonical;
}

// Whether Path lies in Folder (both normal and absolute).
bool Inside(const fs::path& path, const fs::path& folder) {
    // Compares whole path parts: from /data/p, the file /data/p/a.txt is "a.txt" and lies inside,
    // while /data/p2/a.txt is "../p2/a.txt" and does not.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

void CheckFileToRead(const std::string& option, const std::string& path, std::uintmax_t limit) {
    struct stat status {};
    // Any failure of stat passes, not only a missing file. Links are followed, so a link is judged
    // by its target.
    if (path.empty() || stat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode))
        throw EHostError(option + ": " + path + " is a folder; name a file");
    if (!S_ISREG(status.st_mode))
        throw EHostError(option + ": " + path +
                         " is not a regular file (a device, a pipe or a socket); name a file");
    // Asked last, because the size says how much there is to read only for a regular file. A file
    // of exactly limit bytes passes.
    if (std::uintmax_t(status.st_size) > limit)
        throw EHostError(option + ": " + path + " has " + std::to_string(status.st_size) +
                         " bytes; the most that is read is " + Megabytes(limit));
}

bool SameFile(const std::string& a, const std::string& b) {
    // An option left out matches nothing, so callers can compare paths without first asking
    // whether they were given.
    if (a.empty() || b.empty()) return false;
    struct stat first {}, second {};
    const bool firstThere = stat(a.c_str(), &first) == 0;
    const bool secondThere = stat(b.c_str(), &second) == 0;
    // Device and inode also match when one file has two names, through a hard or a symbolic link,
    // which comparing paths could miss.
    if (firstThere && secondThere)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // If just one of the two exists, they cannot be the same file.
    return !firstThere && !secondThere && Normal(a) == Normal(b);
}

void CheckOutputs(const THostOptions& options, const std::vector<std::string>& databaseFiles) {
    auto check = [&](const char* output, const std::string& file) {
        if (file.empty()) return;
        for (const std::string& database : databaseFiles)
            if (SameFile(file, database))
                throw EHostError(std::string(output) + " " + file + " is the database " +
                                 database + ": the run would overwrite its own input; name "
                                            "another file");
        if (std::string(output) == "--script" && SameFile(file, options.Profile))
            throw EHostError("--script " + file + " is the profile read (--profile " +
                             options.Profile + "); name another file");
    };
    check("--script", options.Script);
    check("--save-profile", options.SaveProfile);
    if (!options.Script.empty() && SameFile(options.Script, options.SaveProfile))
        throw EHostError("--script and --save-profile name the same file " + options.Script +
                         "; name two files");
}

void CheckRunFiles(const THostOptions& options, const std::vector<std::string>& databaseFiles) {
    CheckOutputs(options, databaseFiles);
    CheckFileToRead("--profile", options.Profile, ProfileSizeLimit);
    // An existing profile is read first, to keep its other tables.
    CheckFileToRead("--save-profile", options.SaveProfile, ProfileSizeLimit);
    for (const TFieldRules& rules : options.Fields)
        if (rules.Dictionary)
            CheckFileToRead((rules.Origin.empty() ? "--dictionary" : rules.Origin) +
                                " (field " + rules.Name + ")",
                            *rules.Dictionary, DictionarySizeLimit);
}

THostOptions WithProfileDictionaries(THostOptions options) {
    if (options.Profile.empty()) return options;
    // The profile's path is made absolute first, since a bare name such as shop.ini has no parent
    // folder to take.
    const fs::path folder =
        Normal(options.DictionaryFolder.empty()
                   ? fs::absolute(options.Profile).parent_path().string()
                   : options.DictionaryFolder);
    for (TFieldRules& rules : options.Fields) {
        // Rules without an origin did not come from the profile and keep their path as given.
        if (rules.Origin.empty() || !rules.Dictionary) continue;
        const std::string& value = *rules.Dictionary;
        const fs::path wanted = fs::path(value).is_absolute() ? fs::path(value) : folder / value;
        // Normalized before the test below, so that neither ".." nor a link inside the folder can
        // lead out of it: with folder /data/p, "../x.txt" becomes /data/x.txt and is refused.
        const fs::path path = Normal(wanted.string());
        if (!Inside(path, folder))
            throw EHostError(rules.Origin + ": the dictionary file " + value + " of field " +
                             rules.Name + " lies outside " + folder.string() +
                             ": a profile's dictionary files are read from its own folder "
                             "only (--dictionary-folder names another)");
        std::error_code error;
        // True for "names.txt" but not for "lists/names.txt", whose last part differs from the
        // whole; only a bare name can mean a built-in dictionary.
        const bool builtInName = fs::path(value).filename() == value;
        if (!fs::exists(path, error)) {
            // A built-in dictionary's name (the plug-in says when it is no
            // such name); never a file of the current folder.
            if (builtInName && !fs::exists(value, error)) continue;
            throw EHostError(rules.Origin + ": the dictionary file " + value + " of field " +
                             rules.Name + " is not in " + folder.string() +
                             " (a profile's dictionary files are read from its own folder, "
                             "or from --dictionary-folder)");
        }
        // With the full path in the rule, the file opened later no longer depends on the current
        // folder.
        rules.Dictionary = path.string();
    }
    return options;
}

} // namespace zv
