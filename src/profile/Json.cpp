/*
 * Reads JSON text into a tree of TJsonValue and writes such a tree back as indented text.
 * ParseJson runs a TJsonReader, whose Value looks at the first character and hands over to the
 * reader for that kind; objects and arrays call Value again for what they hold. The read methods
 * share one position and one line counter, so each must start and stop exactly where the next
 * expects. The first error throws EJsonSyntax with the current line, and no partial tree is
 * returned. Numbers stay as text in both directions, so no digits are lost to conversion.
 */
#include "Json.h"

#include "rtl/Utf8.h"

#include <cstdint>

namespace zv {

TJsonValue TJsonValue::MakeBool(bool value) {
    TJsonValue v;
    v.Kind = Bool;
    v.Flag = value;
    return v;
}

// Stored as decimal digits, the form ReadNumber gives too, so Write can copy either without
// knowing where it came from.
TJsonValue TJsonValue::MakeNumber(long long value) {
    TJsonValue v;
    v.Kind = Number;
    v.Text = std::to_string(value);
    return v;
}

// Takes the plain text, without quotes or escapes; WriteString adds them on output.
TJsonValue TJsonValue::MakeString(std::string text) {
    TJsonValue v;
    v.Kind = String;
    v.Text = std::move(text);
    return v;
}

TJsonValue TJsonValue::MakeArray() {
    TJsonValue v;
    v.Kind = Array;
    return v;
}

TJsonValue TJsonValue::MakeObject() {
    TJsonValue v;
    v.Kind = Object;
    return v;
}

// Returns the stored value, so that a caller can go on filling it in place. Finish with the
// reference before adding to the same object again, as a growing container may move its elements.
// Keys are not compared here, so the caller must keep them distinct: ParseJson refuses a repeated
// key.
TJsonValue& TJsonValue::Add(std::string key, TJsonValue value) {
    Members.push_back({std::move(key), 0, std::move(value)});
    return Members.back().Value;
}

namespace {

// Deeper documents are refused rather than read with an ever deeper stack.
constexpr int MaxDepth = 64;

// A cursor over one document, used for a single call of Document. It holds a view, so the text
// must outlive it. Methods that read a token start on its first character and leave FAt just after
// its last.
class TJsonReader {
public:
    explicit TJsonReader(std::string_view text) : FText(text) {
        // Skips a UTF-8 byte order mark, which would otherwise fail as an unexpected character.
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FAt = 3;
    }

    TJsonValue Document() {
        TJsonValue value = Value(0);
        // Blanks may follow the value, but nothing else may: "{} x" is refused.
        Blanks();
        if (FAt < FText.size()) Fail("text after the end of the document");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { throw EJsonSyntax(FLine, message); }

    // The one place where FLine grows. That is enough, because ReadString refuses a raw line break
    // inside a text. A "\r\n" pair counts once, by its '\n'.
    void Blanks() {
        while (FAt < FText.size()) {
            const char c = FText[FAt];
            if (c == '\n')
                ++FLine;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++FAt;
        }
    }

    // Skips blanks but does not consume the character it returns, so callers step over it
    // themselves. Afterwards FAt is on a character that exists.
    char Peek() {
        Blanks();
        if (FAt >= FText.size()) Fail("the document ends too early");
        return FText[FAt];
    }

    void Expect(char wanted, const char* what) {
        if (Peek() != wanted) Fail(std::string("expected ") + what);
        ++FAt;
    }

    TJsonValue Value(int depth) {
        // The outermost value has depth 0, so 65 arrays inside each other are read and a 66th is
        // refused.
        if (depth > MaxDepth) Fail("nested too deeply");
        const char c = Peek();
        TJsonValue value;
        // Taken after Peek has skipped the blanks, so it is the line the value starts on, not the
        // one where the text before it ended.
        value.Line = FLine;
        if (c == '{') {
            value.Kind = TJsonValue::Object;
            ReadObject(value, depth);
        } else if (c == '[') {
            value.Kind = TJsonValue::Array;
            ReadArray(value, depth);
        } else if (c == '"') {
            value.Kind = TJsonValue::String;
            value.Text = ReadString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // The first character only selects the reader; ReadNumber checks the rest, so a lone
            // "-" fails there.
            value.Kind = TJsonValue::Number;
            value.Text = ReadNumber();
        } else if (Word("true")) {
            value.Kind = TJsonValue::Bool;
            value.Flag = true;
        } else if (Word("false")) {
            value.Kind = TJsonValue::Bool;
        } else if (!Word("null")) {
            Fail("expected a value");
        }
        return value;
    }

    // Moves on only when the whole word matches, so a failed try leaves FAt in place for the next
    // one. What follows is not checked: in "truex" the "true" is taken, and the caller then fails
    // on the "x".
    bool Word(std::string_view word) {
        if (FText.substr(FAt, word.size()) != word) return false;
        FAt += word.size();
        return true;
    }

    void ReadObject(TJsonValue& value, int depth) {
        // Steps over the '{' that Value has seen but not consumed.
        ++FAt;
        if (Peek() == '}') {
            ++FAt;
            return;
        }
        for (;;) {
            // Also reached after a comma, so a trailing comma as in {"a":1,} is refused.
            if (Peek() != '"') Fail("expected a key in double quotes");
            TJsonMember member;
            member.Line = FLine;
            member.Key = ReadString();
            for (const TJsonMember& earlier : value.Members)
                if (earlier.Key == member.Key) Fail("the key \"" + member.Key + "\" is repeated");
            Expect(':', "':' after the key");
            // The only other place that goes one level deeper is ReadArray; both must add 1 for
            // MaxDepth to limit the recursion.
            member.Value = Value(depth + 1);
            value.Members.push_back(std::move(member));
            if (Peek() == ',') {
                ++FAt;
                continue;
            }
            Expect('}', "',' or '}'");
            return;
        }
    }

    void ReadArray(TJsonValue& value, int depth) {
        ++FAt;
        if (Peek() == ']') {
            ++FAt;
            return;
        }
        for (;;) {
            // After a comma another value must follow, so "[1,]" fails in Value at the ']'.
            value.Items.push_back(Value(depth + 1));
            if (Peek() == ',') {
                ++FAt;
                continue;
            }
            Expect(']', "',' or ']'");
            return;
        }
    }

    // Checks the form of the number and returns its characters unchanged. Nothing is converted, so
    // there is no overflow or rounding here: "1e400" and "1.50" stay as written.
    std::string ReadNumber() {
        const std::size_t start = FAt;
        // Takes a run of digits and insists on at least one, which refuses "-", "1." and "1e".
        auto digits = [&] {
            const std::size_t from = FAt;
            while (FAt < FText.size() && FText[FAt] >= '0' && FText[FAt] <= '9')
                ++FAt;
            if (FAt == from) Fail("a number needs digits");
        };
        if (FText[FAt] == '-') ++FAt;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // fails on the 1.
        if (FAt < FText.size() && FText[FAt] == '0')
            ++FAt;
        else
            digits();
        if (FAt < FText.size() && FText[FAt] == '.') {
            ++FAt;
            digits();
        }
        if (FAt < FText.size() && (FText[FAt] == 'e' || FText[FAt] == 'E')) {
            ++FAt;
            if (FAt < FText.size() && (FText[FAt] == '+' || FText[FAt] == '-')) ++FAt;
            digits();
        }
        return std::string(FText.substr(start, FAt - start));
    }

    unsigned Hex4() {
        // Checked once for all four digits, so the loop can read without testing the end again.
        if (FAt + 4 > FText.size()) Fail("\\u needs four hexadecimal digits");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = FText[FAt++];
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 0xE, then
            // 0xE9.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= unsigned(c - 'A' + 10);
            else
                Fail("\\u needs four hexadecimal digits");
        }
        return code;
    }

    // One UTF-8 sequence starting at FAt, checked and copied.
    void CopyUtf8(std::string& out) {
        // Works on a copy of the position, so that FAt still marks the start of the sequence when
        // its bytes are appended.
        std::size_t next = FAt;
        if (ReadUtf8(FText, next) < 0) Fail("the text is not valid UTF-8");
        out.append(FText.substr(FAt, next - FAt));
        FAt = next;
    }

    // Starts on the opening quote and returns the decoded text, with FAt after the closing one. It
    // reads characters directly instead of through Peek, because blanks inside a text belong to
    // it.
    std::string ReadString() {
        ++FAt;
        std::string out;
        for (;;) {
            if (FAt >= FText.size()) Fail("a text has no closing '\"'");
            const char c = FText[FAt];
            if (c == '"') {
                ++FAt;
                return out;
            }
            // The casts matter where char is signed: a byte from 0x80 up would be negative and be
            // taken for a control character.
            if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a text");
            if (static_cast<unsigned char>(c) >= 0x80) {
                CopyUtf8(out);
                continue;
            }
            ++FAt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (FAt >= FText.size()) Fail("a text has no closing '\"'");
            const char e = FText[FAt++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = Hex4();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (!Word("\\u")) Fail("a lone surrogate in \\u");
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in \\u");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    Fail("a lone surrogate in \\u");
                }
                // Escaped control characters arrive here and are accepted, although raw ones are
                // refused above.
                AppendUtf8(out, code);
                break;
            }
            default:
                Fail(std::string("unknown escape \\") + e);
            }
        }
    }

    std::string_view FText;
    // Never passes the end of FText, which the substr calls rely on: std::string_view throws for a
    // start beyond its size.
    std::size_t FAt = 0;
    int FLine = 1;
};

// Writes what ReadString decodes back to the same text. Bytes from 0x80 up are copied as they are,
// so the text should already be UTF-8.
void WriteString(std::string& out, const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the value at the current spot without indenting its first line, since the caller has
// already written the indent or the key. The indent given is that of the closing bracket; what
// lies inside goes two spaces further.
void Write(std::string& out, const TJsonValue& value, int indent) {
    const std::string inner(std::size_t(indent + 2), ' ');
    switch (value.Kind) {
    case TJsonValue::Null:
        out += "null";
        return;
    case TJsonValue::Bool:
        out += value.Flag ? "true" : "false";
        return;
    case TJsonValue::Number:
        // Copied without quotes or checks, so Text must already hold a valid JSON number.
        out += value.Text;
        return;
    case TJsonValue::String:
        WriteString(out, value.Text);
        return;
    case TJsonValue::Array:
        if (value.Items.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.Items.size(); ++i) {
            out += inner;
            Write(out, value.Items[i], indent + 2);
            // The comma goes after each item but the last, as the reader refuses a trailing one.
            out += i + 1 < value.Items.size() ? ",\n" : "\n";
        }
        out += std::string(std::size_t(indent), ' ') + "]";
        return;
    case TJsonValue::Object:
        if (value.Members.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t i = 0; i < value.Members.size(); ++i) {
            out += inner;
            WriteString(out, value.Members[i].Key);
            out += ": ";
            Write(out, value.Members[i].Value, indent + 2);
            out += i + 1 < value.Members.size() ? ",\n" : "\n";
        }
        out += std::string(std::size_t(indent), ' ') + "}";
        return;
    }
}

} // namespace

// The text need only last for this call, as ReadString and ReadNumber return copies of what they
// read.
TJsonValue ParseJson(std::string_view text) {
    return TJsonReader(text).Document();
}

std::string WriteJson(const TJsonValue& value) {
    std::string out;
    Write(out, value, 0);
    // Ends the text with a line break, which ParseJson skips as a blank when reading it back.
    out += '\n';
    return out;
}

} // namespace zv
