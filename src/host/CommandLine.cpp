/*
 * Turns the program's arguments into a THostOptions in one pass from left to right, and holds the
 * help text. ParseCommandLine compares each argument with the known options and hands their values
 * to small converters, which throw EHostError naming the option when a text does not fit. Order
 * matters for field rules: --field opens a new entry, and the rule options after it change the
 * latest one. Rules that exclude each other are compared once all arguments are read.
 */
#include "CommandLine.h"

#include "HostError.h"
#include "rtl/DateTime.h"

#include <charconv>

namespace zv {
namespace {

// Accepts a text only when the whole of it is a decimal number from min to max, both included.
// Reading into 64 bits lets 3000000000 fail the range check instead of wrapping when the caller
// casts to 32 bits.
std::int64_t Integer(const std::string& option, const std::string& text, std::int64_t min,
                     std::int64_t max) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 with end on the x
    // and is refused. An empty text or a number beyond 64 bits sets error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw EHostError(option + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

// "FROM..TO" (or "FROM-TO" for the character range).
std::pair<std::string, std::string> Range(const std::string& option, const std::string& text,
                                          const std::string& separator) {
    // Searching from index 1 lets the separator itself be the FROM character: "--/" splits into
    // "-" and "/". FROM is thus never empty; an empty TO is refused by the converters.
    const std::size_t at = text.find(separator, 1);
    if (at == std::string::npos)
        throw EHostError(option + " needs FROM" + separator + "TO, not \"" + text + "\"");
    return {text.substr(0, at), text.substr(at + separator.size())};
}

double Date(const std::string& option, const std::string& text) {
    int year, month, day;
    TDateTime value;
    // The tests run left to right, so year, month and day are used only after sscanf has filled
    // all three. sscanf ignores trailing text, which the length test catches: "2024-01-15x" yields
    // three numbers but has 11 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || text.size() != 10 ||
        !TryEncodeDate(year, month, day, value))
        throw EHostError(option + " needs dates as YYYY-MM-DD, not \"" + text + "\"");
    return value;
}

double Time(const std::string& option, const std::string& text) {
    // Only second needs a start value, because HH:MM leaves it unset: "08:30" fills two numbers
    // and is encoded with 0 seconds.
    int hour, minute, second = 0;
    TDateTime value;
    const int read = std::sscanf(text.c_str(), "%2d:%2d:%2d", &hour, &minute, &second);
    // "08:30:" also yields two numbers, but its 6 characters fit neither form.
    if (read < 2 || (text.size() != 5 && text.size() != 8) ||
        !TryEncodeTime(hour, minute, second, 0, value))
        throw EHostError(option + " needs times as HH:MM[:SS], not \"" + text + "\"");
    return value;
}

// A character code from 32 to 255, given as a number or as one character
// (of the 7-bit range, so the shell's encoding does not matter).
int Character(const std::string& option, const std::string& text) {
    // A single digit is read as a code, not as a character: "A" gives 65, but "7" goes to Integer
    // and is refused as below 32. The character 7 has to be given as 55.
    if (text.size() == 1 && text[0] >= 32 && text[0] < 127 && (text[0] < '0' || text[0] > '9'))
        return text[0];
    return int(Integer(option, text, 32, 255));
}

} // namespace

// Throws at the first argument that does not fit, so the caller gets complete options or none. A
// repeated option with a single value keeps the last one, while --field, --value and plain
// arguments add up.
THostOptions ParseCommandLine(int argc, const char* const* argv) {
    THostOptions options;
    // The reference points into options.Fields and may dangle once another --field grows the
    // vector, so each branch asks for it afresh.
    auto field = [&options](const std::string& option) -> TFieldRules& {
        if (options.Fields.empty()) throw EHostError(option + " must follow a --field");
        return options.Fields.back();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves i past the value so that the loop does not take it for an option. The next
        // argument is taken even with a leading '-', which --min -5 relies on. Each call consumes
        // one argument, so a branch calls it just once.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw EHostError(argument + " needs a value");
            return argv[++i];
        };
        // Help is only noted here; parsing goes on, and a bad argument after it still throws.
        if (argument == "-h" || argument == "--help") {
            options.Help = true;
        } else if (argument == "--info") {
            options.Info = true;
        } else if (argument == "--batch") {
            options.Batch = true;
        } else if (argument == "--quiet") {
            options.Quiet = true;
        } else if (argument == "--plugin") {
            options.Plugin = value();
        } else if (argument == "--database") {
            options.Database = value();
        } else if (argument == "--table") {
            options.Table = value();
        } else if (argument == "--count") {
            options.Count = std::int32_t(Integer(argument, value(), 1, 2147483647));
        } else if (argument == "--show") {
            options.ShowRows = std::size_t(Integer(argument, value(), 0, 1000000));
        } else if (argument == "--field") {
            options.Fields.push_back({});
            options.Fields.back().Name = value();
        } else if (argument == "--min") {
            // The right side of an assignment is evaluated first, so a missing or bad number is
            // reported before a missing --field.
            field(argument).MinInt = std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--max") {
            field(argument).MaxInt = std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--min-length") {
            field(argument).MinLen = std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--length") {
            field(argument).MaxLen = std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--chars") {
            const auto [from, to] = Range(argument, value(), "-");
            field(argument).StartChar = Character(argument, from);
            field(argument).EndChar = Character(argument, to);
        } else if (argument == "--dates") {
            const auto [from, to] = Range(argument, value(), "..");
            field(argument).MinDate = Date(argument, from);
            field(argument).MaxDate = Date(argument, to);
        } else if (argument == "--with-time") {
            field(argument).IncludeTime = true;
        } else if (argument == "--times") {
            const auto [from, to] = Range(argument, value(), "..");
            field(argument).MinTime = Time(argument, from);
            field(argument).MaxTime = Time(argument, to);
        } else if (argument == "--digits") {
            field(argument).Digits = std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--precision") {
            field(argument).Precision =
                std::int32_t(Integer(argument, value(), INT32_MIN, INT32_MAX));
        } else if (argument == "--fixed") {
            field(argument).FixedFloat = true;
        } else if (argument == "--value") {
            field(argument).Values.push_back(value());
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" and an empty argument are too short for this branch and are kept as
            // database names.
            throw EHostError("Unknown option " + argument + " (see --help)");
        } else {
            options.Databases.push_back(argument);
        }
    }
    // Checking after the loop makes the order of a field's options irrelevant. The optionals are
    // tested for being set, not for their value, so --digits 0 also conflicts with --fixed.
    for (const TFieldRules& rules : options.Fields)
        if (rules.FixedFloat && (rules.Digits || rules.Precision))
            throw EHostError("--fixed and --digits/--precision exclude each other (field " +
                             rules.Name + ")");
    return options;
}

// ManualPage parses this layout, so it is more than looks. It relies on the "Usage: " line, on
// headings at the left margin that end in ':' directly above an option, and on descriptions
// aligned per indent: column 22 for options indented by 2, column 30 for those indented by 4.
const char* Usage() {
    return R"(Usage: zvhost [OPTIONS] [DATABASE...]

Serves the plug-in zvDataGenerator.zvl the databases named (a file path or
alias opened by the embedded engine, or host[/port]:path on a server), or the
demo database in the user's data folder when none is named. With a display
the plug-in's dialog opens; without one, or with --batch or --table, the
dialog is played from the command line and its progress shown here.

Options:
  --plugin FILE       the plug-in library (default: ../lib/zvDataGenerator.zvl
                      next to this program)
  --info              show the plug-in's description and the databases, then stop
  --batch             no window, even when a display is there
  --quiet             no progress line
  -h, --help          this text

Batch mode (the dialog's controls, entered as a user would):
  --database NAME|N   the database to fill: its title or its number from 1
                      (default: the first available)
  --table NAME        the table to fill
  --field NAME        tick the field NAME; the options below set its rules
    --min N, --max N          integer bounds (the maximum is never produced)
    --length N                string length (Max Length); --min-length N
    --chars FROM-TO           character range, codes or characters (32-126, A-Z;
                              the end character is never produced)
    --dates FROM..TO          date range, YYYY-MM-DD; --with-time adds a time
                              of day (TIMESTAMP fields)
    --times FROM..TO          time range, HH:MM[:SS]
    --digits N, --precision N float digits and decimals (no fixed float)
    --fixed                   a fixed float number instead
    --value TEXT              a line of the value list (repeat); the field
                              then gets its values from the list
  --count N           records to generate (default 100)
  --show N            rows of the table to show afterwards (default 5)

Credentials for a server come from ISC_USER and ISC_PASSWORD, or are asked
for on the terminal; they are never taken from the command line.
)";
}

} // namespace zv
