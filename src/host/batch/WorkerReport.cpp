/*
 * Turns a worker's progress and outcome into text lines and back into a TWorkerReport. Writing
 * escapes line breaks, so a note or reason of several lines stays one line of the report; reading
 * undoes that and adds one fact per call to the same report. The reader is strict: an unknown key,
 * a malformed number or a broken escape gives false and leaves the report unchanged.
 */
#include "WorkerReport.h"

#include <charconv>

namespace zv {
namespace {

// The backslash is escaped as well, or a text that really holds a backslash and an n would come
// back as a line break.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\r') escaped += "\\r";
        else escaped += c;
    }
    return escaped;
}

bool Unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            out += text[at];
            continue;
        }
        // A lone backslash at the end, as from a line cut short, is refused.
        if (++at == text.size()) return false;
        if (text[at] == '\\') out += '\\';
        else if (text[at] == 'n') out += '\n';
        else if (text[at] == 'r') out += '\r';
        else return false;
    }
    return true;
}

bool Number(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the text: 12x stops before the x and is refused, as are an empty text
    // and a number over 64 bits.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string Line(std::string_view key, std::string_view value) {
    return std::string(key) + " " + Escaped(value) + "\n";
}

} // namespace

std::string ProgressLine(std::uint64_t rows) {
    return Line("rows", std::to_string(rows));
}

std::string OutcomeLines(const TTableOutcome& outcome, std::uint64_t rejections) {
    std::string lines;
    if (outcome.Seed) lines += Line("seed", std::to_string(*outcome.Seed));
    for (const std::string& note : outcome.Notes)
        lines += Line("note", note);
    if (!outcome.Reason.empty()) lines += Line("reason", outcome.Reason);
    if (outcome.Refused) lines += "refused\n";
    lines += Line("rejections", std::to_string(rejections));
    if (outcome.Committed) lines += Line("committed", std::to_string(outcome.Records));
    return lines + "end\n";
}

bool ReadReportLine(std::string_view line, TWorkerReport& report) {
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // Tells "note" with nothing after it, which is refused, from "note" followed by a space, which
    // is an empty note.
    const bool bare = space == std::string_view::npos;
    std::uint64_t number = 0;
    std::string text;
    if (key == "rows" && Number(value, number)) {
        report.Rows = number;
    } else if (key == "seed" && Number(value, number) && number <= UINT32_MAX) {
        report.Outcome.Seed = std::uint32_t(number);
    } else if (key == "note" && !bare && Unescaped(value, text)) {
        report.Outcome.Notes.push_back(text);
    } else if (key == "reason" && !bare && Unescaped(value, text)) {
        report.Outcome.Reason = text;
    } else if (key == "refused" && bare) {
        report.Outcome.Refused = true;
    } else if (key == "rejections" && Number(value, number)) {
        report.Rejections = number;
    } else if (key == "committed" && Number(value, number)) {
        report.Outcome.Committed = true;
        report.Outcome.Records = number;
    } else if (key == "end" && bare) {
        report.Ended = true;
    } else {
        return false;
    }
    return true;
}

} // namespace zv
