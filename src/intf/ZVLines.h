// The text form in which the schema entries of the extension table hand
// over what they read (src/intf/README.md): lines, each ended by LF, of
// fields separated by TAB. Inside a field a backslash escapes the four
// characters the form uses: "\\" a backslash, "\t" a TAB, "\n" a LF, "\r" a
// CR. Texts are the plug-in's 8-bit text. Both sides write and read it with
// these functions, so the form is declared once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Appends field to line, escaped, after a TAB unless line is empty and
// first is set.
inline void AppendLineField(std::string& line, std::string_view field, bool first = false) {
    if (!first) line += '\t';
    for (const char c : field) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

// Appends one line of the fields to text.
inline void AppendLine(std::string& text, const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        AppendLineField(line, fields[i], i == 0);
    text += line;
    text += '\n';
}

// The fields of one line (without its LF), unescaped. A backslash before
// any other character, or at the end, stands for itself.
inline std::vector<std::string> SplitLineFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            switch (next) {
            case '\\':
                fields.back() += '\\';
                break;
            case 't':
                fields.back() += '\t';
                break;
            case 'n':
                fields.back() += '\n';
                break;
            case 'r':
                fields.back() += '\r';
                break;
            default:
                fields.back() += '\\';
                fields.back() += next;
            }
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Calls each(fields) for every line of text; a last line without LF counts.
template <class TEach> void ForEachLine(std::string_view text, TEach&& each) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        each(SplitLineFields(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

} // namespace zv
