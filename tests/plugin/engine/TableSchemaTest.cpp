// The plug-in's readers of the host's schema entries: the texts parsed into
// the schema, rows, maximum and rejection, "not available" for a host whose
// table lacks the entries, and what they pass to the host.
#include "TableSchema.h"

#include "RecordingHost.h"
#include "ZVLines.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using E = THostEntry;

TEST(TableSchemaText, EveryKindOfLineFillsTheSchemaAndUnknownOnesAreSkipped) {
    std::string text;
    AppendLine(text, {"table", "CHILD"});
    AppendLine(text, {"column", "ID", "", "0", "0", "0", "", ""});
    AppendLine(text, {"column", "PRICE", "NDZ", "9", "2", "0", "", "CHECK (VALUE >= 0)"});
    AppendLine(text, {"column", "NOTE", "NCITAia", "0", "0", "12", "UTF8", ""});
    AppendLine(text, {"key", "PK_CHILD", "primary", "ID"});
    AppendLine(text, {"key", "UX", "unique-index", "A", "B"});
    AppendLine(text, {"future", "anything"});
    AppendLine(text, {"foreign-key", "FK", "PARENT", "2", "PA", "PB", "A", "B"});
    AppendLine(text, {"foreign-key", "BROKEN", "PARENT", "2", "PA"});
    AppendLine(text, {"foreign-key", "NEGATIVE", "PARENT", "-2147483647", "PA", "A"});
    AppendLine(text, {"check", "CK", "CHECK (NOTE <> 'a\tb'\nOR X = '\\')"});
    const TTableSchema s = ParseTableSchema(text);

    EXPECT_EQ(s.Table, "CHILD");
    ASSERT_EQ(s.Columns.size(), 3u);
    EXPECT_FALSE(s.Columns[0].Nullable);
    const TSchemaColumn& price = s.Columns[1];
    EXPECT_TRUE(price.Nullable && price.HasDefault);
    EXPECT_FALSE(price.Computed || price.Identity || price.FilledByTrigger || price.Array);
    EXPECT_EQ(price.Precision, 9);
    EXPECT_EQ(price.Scale, 2);
    EXPECT_EQ(price.DomainCheck, "CHECK (VALUE >= 0)");
    const TSchemaColumn& note = s.Columns[2];
    EXPECT_TRUE(note.Computed && note.Identity && note.FilledByTrigger && note.Array);
    EXPECT_TRUE(note.CaseInsensitive && note.AccentInsensitive);
    EXPECT_FALSE(price.CaseInsensitive || price.AccentInsensitive);
    EXPECT_EQ(note.CharLength, 12);
    EXPECT_EQ(note.CharSet, "UTF8");
    ASSERT_EQ(s.Keys.size(), 2u);
    EXPECT_TRUE(s.Keys[0].Primary);
    EXPECT_FALSE(s.Keys[1].Primary);
    EXPECT_EQ(s.Keys[1].Columns, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(s.ForeignKeys.size(), 1u) << "a foreign key without all its columns is dropped";
    EXPECT_EQ(s.ForeignKeys[0].ParentTable, "PARENT");
    EXPECT_EQ(s.ForeignKeys[0].Columns, (std::vector<std::string>{"PA", "PB"}));
    EXPECT_EQ(s.ForeignKeys[0].ParentColumns, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(s.Checks.size(), 1u);
    EXPECT_EQ(s.Checks[0].Text, "CHECK (NOTE <> 'a\tb'\nOR X = '\\')");
}

// The one writer and the one reader agree on every field, escapes and
// 8-bit text included; what the lines do not carry (a key on an
// expression, a foreign key's parent key) stays behind.
TEST(TableSchemaText, WhatTheWriterWritesTheReaderReadsBack) {
    TTableSchema s;
    s.Table = "Ta\tb\xE9";
    s.Columns = {{"ID", false, false, false, true, false, false, 0, 0, 0, "", ""},
                 {"P\tQ", true, true, false, false, true, false, 9, 2, 0, "", "CHECK (VALUE > 0)"},
                 {"N", true, false, true, false, false, true, 0, 0, 12, "UTF8", "a\n\rb\\"}};
    s.Keys = {{"PK", true, {"ID"}}, {"UQ", false, {"P\tQ", "N"}}, {"UX", false, {"N"}, true}};
    s.ForeignKeys = {{"FK", {"P\tQ", "N"}, "PARENT", {"A", "B"}},
                     {"FK_FAR", {"N"}, "???", {"ID"}, {}, "its name is out of reach"}};
    s.Checks = {{"CK", "CHECK (N <> 'a\tb'\nOR N = '\\')"}};
    EXPECT_EQ(ParseTableSchema(WriteTableSchema(s)), s);

    TTableSchema more = s;
    more.Keys.push_back({"UX_EXPR", false, {}, true});
    more.ForeignKeys[0].ParentKey = "PK_PARENT";
    EXPECT_EQ(ParseTableSchema(WriteTableSchema(more)), s);
    EXPECT_EQ(WriteTableSchema(TTableSchema{}), "table\t\n");
}

// A foreign key's count that the line's fields cannot hold (a negative or
// huge one) drops the line, as a short one does, instead of reading past
// the fields.
TEST(TableSchemaText, AForeignKeyCountBeyondItsFieldsDropsTheLine) {
    for (const char* count : {"-1", "-2", "2147483647", "3", "x"}) {
        std::string text;
        AppendLine(text, {"foreign-key", "FK", "P", count, "A", "B", "C", "D"});
        EXPECT_TRUE(ParseTableSchema(text).ForeignKeys.empty()) << count;
    }
}

class TableSchemaTest : public ::testing::Test {
protected:
    TableSchemaTest() {
        Host.Databases = {{"db", "path", true, {{"P", {{"A"}, {"B"}}}, {"EMPTY", {{"X"}}}}}};
        Host.TableRows["P"] = {{"2", "x"}, {"1", "a\tb"}, {"2", "x"}, {"10", "y"}};
        std::string schema;
        AppendLine(schema, {"table", "P"});
        AppendLine(schema, {"column", "A", "", "0", "0", "0", "", ""});
        Host.TableSchemas["P"] = schema;
        Table = Host.Extensions();
        Version1 = Table;
        Version1.Size = std::uint32_t(HostExtensionsSize(1));
        Version1.Version = 1;
    }
    TRecordingHost Host;
    THostExtensions Table{};
    THostExtensions Version1{};
};

TEST_F(TableSchemaTest, WithoutTheEntriesNothingIsAvailableAndTheHostIsNotCalled) {
    for (const THostExtensions* X : {static_cast<const THostExtensions*>(nullptr),
                                     static_cast<const THostExtensions*>(&Version1)}) {
        EXPECT_FALSE(ReadTableSchema(X, 0, "P"));
        EXPECT_FALSE(ReadTableRows(X, 0, "P", {"A"}));
        EXPECT_FALSE(ReadColumnMaximum(X, 0, "P", "A"));
        EXPECT_FALSE(CanTryExecute(X));
        EXPECT_THROW(TryExecuteQuery(X, 1), Exception);
    }
    EXPECT_EQ(Host.CallCount(), 0u);
}

TEST_F(TableSchemaTest, TheReadersParseWhatTheHostHandsOver) {
    const auto schema = ReadTableSchema(&Table, 0, "P");
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Table, "P");
    ASSERT_EQ(schema->Columns.size(), 1u);

    const auto rows = ReadTableRows(&Table, 0, "P", {"B", "A"});
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows,
              (std::vector<std::vector<std::string>>{{"a\tb", "1"}, {"x", "2"}, {"y", "10"}}));
    const auto calls = Host.CallsOf(E::GetDistinctRows);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->Text, "P B\tA") << "the columns travel as one line";

    EXPECT_EQ(ReadColumnMaximum(&Table, 0, "P", "A"), 10);
    EXPECT_EQ(ReadColumnMaximum(&Table, 0, "EMPTY", "X"), std::nullopt);
    EXPECT_TRUE(Host.Errors().empty());
}

TEST_F(TableSchemaTest, AMaximumIsItsWholePartAndOneBeyond64BitsIsRefused) {
    struct TCase {
        const char* Text;
        std::optional<std::int64_t> Maximum;
    } const Cases[] = {
        {"12", 12}, {"12.50", 12}, {"-3.75", -3}, {"9223372036854775807", INT64_MAX}};
    for (const TCase& Case : Cases) {
        Host.TableRows["EMPTY"] = {{Case.Text}};
        EXPECT_EQ(ReadColumnMaximum(&Table, 0, "EMPTY", "X"), Case.Maximum) << Case.Text;
    }
    Host.TableRows["EMPTY"] = {{"99999999999999999999"}};
    EXPECT_ANY_THROW(ReadColumnMaximum(&Table, 0, "EMPTY", "X"));
}

TEST_F(TableSchemaTest, ATriedRecordIsTakenOrRejectedByAConstraint) {
    const THostServices S = Host.Services();
    const THostHandle Tr = S.CreateTransaction(0, "");
    const THostHandle Q = S.CreateQuery(0, Tr);
    S.SetQuerySQL(Q, "INSERT INTO P (A) VALUES (:_0)");
    S.PrepareQuery(Q);
    Host.Reject = [](const std::vector<TParamCopy>& Record) -> std::string {
        if (Record[0].Integer() != 5) return "";
        std::string Line;
        AppendLine(Line, {"check", "CK_A", "record 1: no\tfives"});
        Line.pop_back();
        return Line;
    };
    TParamVariant V{};
    V.VType = pkInteger;
    V.VInteger = 5;
    S.SetQueryParam(Q, 0, 8, &V);
    ASSERT_TRUE(CanTryExecute(&Table));
    const auto Rejected = TryExecuteQuery(&Table, Q);
    ASSERT_TRUE(Rejected);
    EXPECT_EQ(Rejected->Kind, TRejectedBy::Check);
    EXPECT_EQ(Rejected->Name, "CK_A");
    EXPECT_EQ(Rejected->Message, "record 1: no\tfives");
    V.VInteger = 6;
    S.SetQueryParam(Q, 0, 8, &V);
    EXPECT_FALSE(TryExecuteQuery(&Table, Q));
    EXPECT_EQ(Host.Executed(), 1u);
    S.FreeQuery(Q);
    S.FreeTransaction(Tr);
    EXPECT_TRUE(Host.Errors().empty());
}

} // namespace
} // namespace zv
