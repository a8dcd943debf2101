// The command line of zvhost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// What batch mode does to one field, as the dialog's controls would: every
// value set here is entered in its control; the rest keep their defaults.
struct TFieldRules {
    std::string Name; // UTF-8, as the database lists it
    std::optional<std::int32_t> MinInt, MaxInt;
    std::optional<std::int32_t> MinLen, MaxLen;
    std::optional<int> StartChar, EndChar;  // 32 .. 255
    std::optional<double> MinDate, MaxDate; // date-time values
    bool IncludeTime = false;
    std::optional<double> MinTime, MaxTime;
    std::optional<std::int32_t> Digits, Precision; // set either: fixed float off
    bool FixedFloat = false;                       // tick "Fixed float number"
    std::vector<std::string> Values;               // not empty: get from list
};

struct THostOptions {
    std::vector<std::string> Databases; // connection strings; none: the demo database
    std::string Plugin;                 // empty: next to the program
    bool Help = false;
    bool Info = false;  // describe the plug-in and the databases, then stop
    bool Batch = false; // no window even when a display is there
    // Batch mode.
    std::string Database; // title or number from 1; empty: the first available
    std::string Table;
    std::vector<TFieldRules> Fields;
    std::int32_t Count = 100;
    std::size_t ShowRows = 5;
    bool Quiet = false; // no progress line
};

// Raises EHostError with a message naming the offending argument.
THostOptions ParseCommandLine(int argc, const char* const* argv);

// The usage text.
const char* Usage();

} // namespace zv
