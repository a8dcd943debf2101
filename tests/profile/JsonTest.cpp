// The JSON reader and writer under profiles: lines of values and keys, the
// documents it refuses and where, and text written back.
#include "profile/Json.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Json, ValuesAndKeysKeepTheirLines) {
    const TJsonValue document =
        ParseJson("{\n  \"a\": [1, -2.5e3,\n  true],\n"
                  "  \"b\": {\"c\": null},\r\n  \"d\": \"x\\u00e9\\ud83d\\ude00\"\n}");
    ASSERT_EQ(document.Kind, TJsonValue::Object);
    ASSERT_EQ(document.Members.size(), 3u);
    EXPECT_EQ(document.Members[0].Line, 2);
    // A number keeps the spelling it had in the document.
    EXPECT_EQ(document.Members[0].Value.Items[1].Text, "-2.5e3");
    EXPECT_EQ(document.Members[0].Value.Items[2].Line, 3);
    EXPECT_EQ(document.Members[1].Value.Members[0].Value.Kind, TJsonValue::Null);
    EXPECT_EQ(document.Members[2].Line, 5);
    EXPECT_EQ(document.Members[2].Value.Text, "x\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Json, MalformedDocumentsAreRefusedWithTheirLine) {
    // An error carries the line where reading stopped: the second "a", or the "b" that follows a
    // missing comma. In 01 the number ends after the 0, so the 1 stands where a comma or brace is
    // due. C3 28 lacks a continuation byte, and C0 AF is an overlong form.
    const struct {
        const char* Text;
        int Line;
        const char* Message;
    } cases[] = {
        {"{\"a\": 1,\n \"a\": 2}", 2, "the key \"a\" is repeated"},
        {"{\"a\": 1\n\n \"b\": 2}", 3, "expected ',' or '}'"},
        {"[1, 2,]", 1, "expected a value"},
        {"{\"a\": 01}", 1, "expected ',' or '}'"},
        {"\"abc", 1, "a text has no closing '\"'"},
        {"\"a\tb\"", 1, "a control character inside a text"},
        {"\"\\ud800\"", 1, "a lone surrogate in \\u"},
        {"\"\xC3\x28\"", 1, "the text is not valid UTF-8"},
        {"\"\xC0\xAF\"", 1, "the text is not valid UTF-8"},
        {"{}\n{}", 2, "text after the end of the document"},
        {"", 1, "the document ends too early"},
        {"tru", 1, "expected a value"},
        {"// note\n{}", 1, "expected a value"},
    };
    for (const auto& c : cases) {
        try {
            ParseJson(c.Text);
            ADD_FAILURE() << c.Text;
        } catch (const EJsonSyntax& error) {
            EXPECT_EQ(error.Line, c.Line) << c.Text;
            EXPECT_STREQ(error.what(), c.Message) << c.Text;
        }
    }
}

TEST(Json, DeepNestingIsRefusedNotFollowed) {
    // The brackets are never closed, so an error is due in any case; the point is that it comes
    // before the nesting exhausts the stack. Thirty levels must still be read.
    EXPECT_THROW(ParseJson(std::string(100000, '[')), EJsonSyntax);
    EXPECT_NO_THROW(ParseJson(std::string(30, '[') + std::string(30, ']')));
}

TEST(Json, WrittenTextReadsBackAndKeepsTheOrder) {
    TJsonValue document = TJsonValue::MakeObject();
    document.Add("z", TJsonValue::MakeString("quote \" backslash \\ tab\t line\n \x01 \xC3\xA9"));
    // The list is filled through this reference before the next Add, which could move the members.
    TJsonValue& list = document.Add("a", TJsonValue::MakeArray());
    list.Items.push_back(TJsonValue::MakeNumber(-7));
    list.Items.push_back(TJsonValue::MakeBool(false));
    document.Add("empty", TJsonValue::MakeObject());
    const std::string text = WriteJson(document);
    // Quotes, backslashes and control characters are escaped, while other UTF-8 text is written as
    // it is. An empty object stays on one line.
    EXPECT_EQ(text, "{\n  \"z\": \"quote \\\" backslash \\\\ tab\\t line\\n \\u0001 \xC3\xA9\",\n"
                    "  \"a\": [\n    -7,\n    false\n  ],\n  \"empty\": {}\n}\n");
    const TJsonValue back = ParseJson(text);
    EXPECT_EQ(back.Members[0].Key, "z");
    EXPECT_EQ(back.Members[0].Value.Text, document.Members[0].Value.Text);
    EXPECT_EQ(WriteJson(back), text);
}

} // namespace
} // namespace zv
