#include "ManualPage.h"

#include <map>
#include <sstream>
#include <vector>

namespace zv {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Indent(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsOption(const std::string& line) {
    const std::size_t indent = Indent(line);
    return indent > 0 && indent < line.size() && line[indent] == '-';
}

// A line at the left margin that ends in ':' and opens a list of options.
bool IsHeading(const std::vector<std::string>& lines, std::size_t at) {
    const std::string& line = lines[at];
    return !line.empty() && line[0] != ' ' && line.back() == ':' && at + 1 < lines.size() &&
           IsOption(lines[at + 1]);
}

// Text as roff prints it: backslashes and hyphens escaped (a plain '-' may
// print as a hyphen that does not paste into a shell), and a line that
// starts with a control character taken as text.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// An option's tag: the options bold, their values italic
// ("--min N, --max N").
std::string Tag(const std::string& text) {
    std::string out;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        std::string comma;
        if (word.size() > 1 && word.back() == ',') {
            comma = ",";
            word.pop_back();
        }
        if (!out.empty()) out += ' ';
        out += (word[0] == '-' ? "\\fB" : "\\fI") + Escaped(word) + "\\fR" + comma;
    }
    return out;
}

// For each indent of option lines, the column their descriptions start at:
// that of the continuation lines under an option of that indent (the usage
// text aligns them).
std::map<std::size_t, std::size_t> DescriptionColumns(const std::vector<std::string>& lines) {
    std::map<std::size_t, std::size_t> columns;
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        const std::string& next = lines[at + 1];
        if (IsOption(lines[at]) && !next.empty() && !IsOption(next) &&
            Indent(next) > Indent(lines[at]) && Indent(next) < next.size())
            columns.emplace(Indent(lines[at]), Indent(next));
    }
    return columns;
}

// An option line split into its tag and the start of its description; a
// line whose tag runs into the description column has all of it as its tag.
std::pair<std::string, std::string> SplitOption(const std::string& line, std::size_t column) {
    if (column > 0 && column < line.size() && line[column - 1] == ' ')
        return {Trimmed(line.substr(0, column)), Trimmed(line.substr(column))};
    const std::size_t gap = line.find("  ", Indent(line));
    if (gap == std::string::npos) return {Trimmed(line), {}};
    return {Trimmed(line.substr(0, gap)), Trimmed(line.substr(gap))};
}

const char* const Files = R"(.SH FILES
.TP
.I lib/zvdatagenerator/zvDataGenerator.zvl
the plug\-in, in the folder beside the program's \fIbin\fR folder
(\fI/usr/lib/zvdatagenerator\fR for \fI/usr/bin/zvhost\fR)
.TP
.I share/zvdatagenerator/dictionaries
the lists the built\-in dictionaries are made of, one entry a line: a model
for a dictionary file of one's own
(\fI/usr/share/zvdatagenerator/dictionaries\fR for \fI/usr/bin/zvhost\fR)
.TP
.I ~/.local/share/zvDataGenerator
the demo database and the rules the dialog remembers
(\fI$XDG_DATA_HOME/zvDataGenerator\fR when XDG_DATA_HOME is set)
.SH SEE ALSO
.BR isql\-fb (1)
)";

} // namespace

std::string ManualPage(const std::string& usage, const std::string& version) {
    const std::vector<std::string> lines = Lines(usage);
    const std::map<std::size_t, std::size_t> columns = DescriptionColumns(lines);
    std::string page = ".\\\" Written by zvhost_manual from the text zvhost --help prints.\n"
                       ".TH ZVHOST 1 \"\" \"zvDataGenerator " +
                       version +
                       "\" \"User Commands\"\n"
                       ".nh\n.ad l\n"
                       ".SH NAME\n"
                       "zvhost \\- fill Firebird databases with test data through the "
                       "zvDataGenerator plug\\-in\n";
    bool options = false;       // past the first heading
    bool paragraph = false;     // a paragraph mark is due before the next text
    std::size_t baseIndent = 0; // of the section's first option; 0: none yet
    std::size_t column = 0;     // where the open option's description lines start
    bool nested = false;
    auto endNesting = [&] {
        if (nested) page += ".RE\n";
        nested = false;
    };
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (Trimmed(line).empty()) {
            paragraph = true;
            column = 0;
        } else if (column != 0 && Indent(line) >= column) {
            // The open option's description goes on (even with a word that
            // starts with '-').
            page += Escaped(Trimmed(line)) + "\n";
        } else if (line.rfind("Usage: ", 0) == 0) {
            const std::string synopsis = Trimmed(line.substr(7));
            const std::size_t space = synopsis.find(' ');
            page += ".SH SYNOPSIS\n.B " + Escaped(synopsis.substr(0, space)) + "\n";
            if (space != std::string::npos) page += Escaped(synopsis.substr(space + 1)) + "\n";
            page += ".SH DESCRIPTION\n";
            paragraph = false;
        } else if (IsHeading(lines, at)) {
            endNesting();
            const std::string title = line.substr(0, line.size() - 1);
            page += options ? ".SS " + Escaped(title) + "\n" : ".SH OPTIONS\n";
            options = true;
            baseIndent = 0;
            paragraph = false;
        } else if (IsOption(line)) {
            const std::size_t indent = Indent(line);
            if (baseIndent == 0) baseIndent = indent;
            if (indent > baseIndent && !nested) page += ".RS\n";
            if (indent <= baseIndent) endNesting();
            nested = indent > baseIndent;
            const auto found = columns.find(indent);
            column = found == columns.end() ? indent + 1 : found->second;
            const auto [tag, text] = SplitOption(line, column);
            page += ".TP\n" + Tag(tag) + "\n";
            if (!text.empty()) page += Escaped(text) + "\n";
            paragraph = false;
        } else {
            endNesting();
            if (paragraph || baseIndent != 0) page += ".PP\n";
            baseIndent = 0;
            column = 0;
            paragraph = false;
            page += Escaped(Trimmed(line)) + "\n";
        }
    }
    endNesting();
    return page + Files;
}

} // namespace zv
