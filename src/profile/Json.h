// A small JSON reader and writer for profiles: the reader keeps the line of
// every value and key, so that a profile's errors can name where they are;
// the writer keeps the members in the order given, so that a file written
// twice from the same rules is the same file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TJsonMember;

struct TJsonValue {
    enum TKind { Null, Bool, Number, String, Array, Object };
    TKind Kind = Null;
    bool Flag = false;                // Bool
    std::string Text;                 // String (UTF-8), or a Number's literal
    std::vector<TJsonValue> Items;    // Array
    std::vector<TJsonMember> Members; // Object, in the file's order
    int Line = 0;                     // where the value starts, from 1

    static TJsonValue MakeBool(bool value);
    static TJsonValue MakeNumber(long long value);
    static TJsonValue MakeString(std::string text);
    static TJsonValue MakeArray();
    static TJsonValue MakeObject();
    // Appends a member to an object and returns its value.
    TJsonValue& Add(std::string key, TJsonValue value);
};

struct TJsonMember {
    std::string Key;
    int Line = 0; // the key's line
    TJsonValue Value;
};

// A text that is no JSON document: Line (from 1) and what is wrong there.
class EJsonSyntax : public std::runtime_error {
public:
    EJsonSyntax(int line, const std::string& message) : std::runtime_error(message), Line(line) {}
    int Line;
};

// Reads one JSON document (RFC 8259: UTF-8, no comments, nothing after the
// value). An object that repeats a key is refused. Raises EJsonSyntax.
TJsonValue ParseJson(std::string_view text);

// The document as text: two spaces a level, one member or item a line,
// members in their order, a line feed at the end.
std::string WriteJson(const TJsonValue& value);

} // namespace zv
