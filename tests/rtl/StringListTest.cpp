/*
 * Exercises a list of strings that carries an untyped pointer beside each entry. The tests change
 * a list by adding, inserting, deleting or loading text, then compare its contents with plain
 * standard strings. Bad indexes are expected to raise an error naming the index and to leave the
 * list as it was. Text goes in with mixed line breaks and comes out with one fixed form of break.
 */
#include "rtl/StringList.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "rtl/Exception.h"

namespace zv {
namespace {

std::vector<std::string> Entries(const TStringList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Strings(i).ToStdString());
    return entries;
}

TEST(StringList, EntriesKeepTheirObjects) {
    TStringList list;
    int a = 1, b = 2;
    EXPECT_EQ(list.AddObject("a", &a), 0);
    EXPECT_EQ(list.Add("plain"), 1);
    EXPECT_EQ(list.AddObject("b", &b), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.Objects(1), nullptr);
    EXPECT_EQ(list.Objects(2), &b);
    list.Delete(1);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"a", "b"}));
    list.InsertObject(0, "first", &b);
    EXPECT_EQ(list.Objects(0), &b);
    // The list is now first, a, b, since the insertion moved the two remaining entries up by one.
    EXPECT_EQ(list.IndexOf("b"), 2);
    EXPECT_EQ(list.IndexOf("missing"), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutsideTheListRaisesWithTheIndex) {
    TStringList list;
    list.Add("only");
    struct Case {
        int Index;
        const char* Message;
    };
    for (const Case c :
         {Case{-1, "List index out of bounds (-1)"}, Case{1, "List index out of bounds (1)"},
          Case{7, "List index out of bounds (7)"}}) {
        // With one entry, -1 and 1 are the nearest bad indexes on either side. Wrapping the five
        // accessors lets them share one check of error type and message.
        const std::vector<std::function<void()>> accesses = {
            [&] { list.Strings(c.Index); },        [&] { list.Objects(c.Index); },
            [&] { list.PutString(c.Index, "x"); }, [&] { list.PutObject(c.Index, nullptr); },
            [&] { list.Delete(c.Index); },
        };
        for (const auto& access : accesses) {
            try {
                access();
                ADD_FAILURE() << "no error for index " << c.Index;
            } catch (const EListError& e) {
                EXPECT_STREQ(e.what(), c.Message);
                EXPECT_EQ(e.Message(), c.Message);
            }
        }
    }
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"only"}));
}

TEST(StringList, EmptyListAtIndexZero) {
    TStringList list;
    try {
        list.Strings(0);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (0)");
    }
}

TEST(StringList, SetTextSplitsAtEveryLineBreak) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    };
    // A break ends a line instead of starting one, so a final break adds no empty entry. CR
    // followed by LF counts once, but LF followed by CR counts twice: a\n\rb gives a, an empty
    // line and b.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\n", {"a", ""}},
        {" a \t\r\n  ", {" a \t", "  "}},
    };
    for (const Case& c : cases) {
        TStringList list;
        // Shows that SetText replaces the contents instead of appending to them.
        list.Add("old");
        list.SetText(c.Text);
        EXPECT_EQ(Entries(list), c.Lines) << "text: " << c.Text;
    }
}

TEST(StringList, SetTextDropsTheObjects) {
    TStringList list;
    int x = 0;
    list.AddObject("a", &x);
    list.SetText("a\r\nb");
    EXPECT_EQ(list.Objects(0), nullptr);
}

TEST(StringList, GetTextEndsEveryEntryWithCrLf) {
    TStringList list;
    // An empty list gives a string whose data address is null.
    EXPECT_EQ(list.GetText().Data(), nullptr);
    list.Add("a");
    list.Add("");
    list.Add("b");
    EXPECT_EQ(list.GetText(), "a\r\n\r\nb\r\n");
    TStringList copy;
    copy.SetText(list.GetText().View());
    EXPECT_EQ(Entries(copy), Entries(list));
}

} // namespace
} // namespace zv
