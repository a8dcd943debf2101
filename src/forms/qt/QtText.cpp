/*
 * Turns text between the toolkit's 8-bit code page and Qt's UTF-16, and rewrites run-time library
 * date-time patterns as Qt display formats. Both text directions go one character at a time
 * through DefaultCodePage, so the length in units stays the same. The pattern translator walks the
 * pattern by runs of one letter, emits Qt's letters for a field and gathers the literal text
 * between fields, converting that text with FromAnsi.
 */
#include "QtText.h"

#include "rtl/CodePage.h"

#include <cctype>

namespace zv {

namespace {

char16_t FromAnsiChar(unsigned char c) {
    return char16_t(DefaultCodePage().ToCodePoint(c));
}

char ToAnsiChar(char16_t c) {
    return DefaultCodePage().FromCodePoint(c);
}

// Appends Text as a quoted literal of Qt's date-time formats.
void AppendLiteral(QString& out, const QString& text) {
    // An empty literal must leave nothing behind, since Qt reads two adjacent quotes as a quote
    // character.
    if (text.isEmpty()) return;
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += u"''";
        else
            out += c;
    }
    out += u'\'';
}

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

QString FromAnsi(std::string_view text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (char c : text)
        out += QChar(FromAnsiChar(static_cast<unsigned char>(c)));
    return out;
}

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text)
        out += ToAnsiChar(c.unicode());
    return out;
}

QString QtDateTimeFormat(std::string_view pattern, const TFormatSettings& settings) {
    QString out;
    QString literal;
    // Literals pile up and are written as one quoted piece before the next field; two pieces side
    // by side, 'a' and 'b', would meet as a doubled quote, which Qt reads as a quote character.
    auto flush = [&] {
        AppendLiteral(out, literal);
        literal.clear();
    };
    auto put = [&](const char* qt) {
        flush();
        out += QLatin1String(qt);
    };
    // Tells whether m means minutes: dd/mm becomes dd'.'MM with '.' as DateSeparator, while h:mm
    // becomes h':'mm with ':' as TimeSeparator. Separators, seconds and literals leave it as it
    // is; only d, m, y and h set it.
    bool afterHour = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == lower)
            ++run;
        std::string_view rest = pattern.substr(i);
        if (c == '"' || c == '\'') {
            std::size_t end = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern; i then passes the end, which stops
            // the loop.
            if (end == std::string_view::npos) end = pattern.size();
            literal += FromAnsi(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (StartsWithNoCase(rest, "am/pm") || StartsWithNoCase(rest, "ampm")) {
            put(std::isupper(static_cast<unsigned char>(c)) ? "AP" : "ap");
            i += StartsWithNoCase(rest, "ampm") ? 4 : 5;
            continue;
        }
        if (StartsWithNoCase(rest, "a/p")) {
            put(std::isupper(static_cast<unsigned char>(c)) ? "AP" : "ap");
            i += 3;
            continue;
        }
        switch (lower) {
        case 'd':
            put(run == 1 ? "d" : run == 2 ? "dd" : run == 3 ? "ddd" : "dddd");
            break;
        case 'm':
            if (afterHour)
                put(run == 1 ? "m" : "mm");
            else
                put(run == 1 ? "M" : run == 2 ? "MM" : run == 3 ? "MMM" : "MMMM");
            break;
        case 'y':
            put(run <= 2 ? "yy" : "yyyy");
            break;
        case 'h':
            put(run == 1 ? "h" : "hh");
            break;
        case 'n':
            put(run == 1 ? "m" : "mm");
            break;
        case 's':
            put(run == 1 ? "s" : "ss");
            break;
        case 'z':
            put(run < 3 ? "z" : "zzz");
            break;
        case '/':
            literal += FromAnsi(std::string_view(&settings.DateSeparator, 1)).repeated(run);
            break;
        case ':':
            literal += FromAnsi(std::string_view(&settings.TimeSeparator, 1)).repeated(run);
            break;
        default:
            literal += FromAnsi(pattern.substr(i, run));
            break;
        }
        if (lower == 'h')
            afterHour = true;
        else if (lower == 'm' || lower == 'd' || lower == 'y')
            afterHour = false;
        i += run;
    }
    flush();
    return out;
}

} // namespace zv
