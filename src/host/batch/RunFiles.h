// The files a batch run reads and writes, checked before anything is opened:
// an output is never one of the run's inputs, a file read is a regular file
// of bounded size, and a dictionary file a profile names lies in the
// profile's folder (or the folder --dictionary-folder names).
#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The most a run reads of a profile and of a dictionary file.
inline constexpr std::uintmax_t ProfileSizeLimit = std::uintmax_t(16) << 20;
inline constexpr std::uintmax_t DictionarySizeLimit = std::uintmax_t(64) << 20;

// Raises EHostError naming the option and the file when Path is there but
// is not a regular file (a folder, a device, a pipe) or is larger than
// Limit; a file that is not there passes (the reader says so, or it is
// created).
void CheckFileToRead(const std::string& option, const std::string& path, std::uintmax_t limit);

// Whether two names are the same file: the same device and inode when both
// are there, else the same path once made absolute and normal.
bool SameFile(const std::string& a, const std::string& b);

// Raises EHostError when an output of the run (--script, --save-profile)
// is one of its inputs: a database file named (databaseFiles: the local
// ones) or the profile read; or when --script and --save-profile name the
// same file. --save-profile may name the profile read: it keeps the other
// tables.
void CheckOutputs(const THostOptions& options, const std::vector<std::string>& databaseFiles);

// Every file the run reads or writes checked as above: the profile, the
// profile written, the dictionary files.
void CheckRunFiles(const THostOptions& options, const std::vector<std::string>& databaseFiles);

// The dictionaries of the fields a profile gave (Origin set): a file is
// looked for in the profile's folder, or in options.DictionaryFolder when
// given, and the rule then names it by its full path; a path that leaves
// that folder raises EHostError. A name without a folder that is no file
// there stays a built-in dictionary's name.
THostOptions WithProfileDictionaries(THostOptions options);

} // namespace zv
