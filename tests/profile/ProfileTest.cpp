// The profile format: every kind of setting read and written in its
// locale-independent form, the fixed order of what is written, and the
// errors that name the file, the line and the key.
#include "profile/Profile.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace zv {
namespace {

std::string Wrap(const std::string& fields) {
    return "{\n  \"Format\": \"zvDataGenerator profile\",\n  \"Version\": 1,\n"
           "  \"Tables\": {\n    \"T\": {\n      \"Fields\": {\n" +
           fields + "\n      }\n    }\n  }\n}\n";
}

// Looks only at the first field of the first table; at() throws if either is absent. The reference
// points into the profile, which must outlive it. An empty optional means that the profile has no
// such key.
const std::optional<TSettingValue>& Value(const TProfile& profile, TSetting id) {
    return profile.Tables.at(0).Fields.at(0).Settings[std::size_t(id)];
}

// The name, the type and Generate become members of the field, while the other keys land in
// Settings, indexed by TSetting. Each value is fetched with std::get, which throws on another
// alternative, so the stored type is tested along with the value.
TEST(Profile, EveryKindOfSettingReadsInItsForm) {
    const TProfile profile = ParseProfile(Wrap(R"x(        "F": {
          "Type": "VARCHAR(20)",
          "Generate": true,
          "GenType": "list",
          "MinInt": -5,
          "StartChar": "A",
          "EndChar": 200,
          "IncludeTime": true,
          "MinDate": "1850-06-01T06:00:00",
          "MaxDate": "2024-02-29T23:59:59.250",
          "MinTime": "08:30",
          "ValueList": ["a", "b;3", "\u00e9"],
          "Dictionary": "city"
        })x"),
                                          "p.json");
    ASSERT_EQ(profile.Tables.size(), 1u);
    const TProfileField& field = profile.Tables[0].Fields.at(0);
    EXPECT_EQ(field.Name, "F");
    EXPECT_EQ(field.Type, "VARCHAR(20)");
    EXPECT_TRUE(field.Generate);
    // The line kept is the one on which the field's name stands: the first after the six of Wrap.
    EXPECT_EQ(field.Line, 7);
    // The word of the file is stored as the generator type's number, not as text.
    EXPECT_EQ(std::get<std::int32_t>(*Value(profile, TSetting::GenType)), gtFromList);
    EXPECT_EQ(std::get<std::int32_t>(*Value(profile, TSetting::MinInt)), -5);
    // A character bound may be written as one character or as a code; both end up as the same kind
    // of integer, here 65 and 200.
    EXPECT_EQ(std::get<std::int32_t>(*Value(profile, TSetting::StartChar)), 'A');
    EXPECT_EQ(std::get<std::int32_t>(*Value(profile, TSetting::EndChar)), 200);
    EXPECT_TRUE(std::get<bool>(*Value(profile, TSetting::IncludeTime)));
    // Before 30 December 1899 the time of day counts away from zero.
    EXPECT_DOUBLE_EQ(std::get<double>(*Value(profile, TSetting::MinDate)),
                     EncodeDate(1850, 6, 1) - 0.25);
    // Milliseconds are read too. On this side of day 0 the time is simply added to the day.
    EXPECT_EQ(std::get<double>(*Value(profile, TSetting::MaxDate)),
              EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 250));
    // Seconds may be left out of a time and then count as 0.
    EXPECT_EQ(std::get<double>(*Value(profile, TSetting::MinTime)), EncodeTime(8, 30, 0, 0));
    EXPECT_EQ(std::get<std::vector<std::string>>(*Value(profile, TSetting::ValueList)),
              (std::vector<std::string>{"a", "b;3", "\xC3\xA9"}));
    EXPECT_EQ(std::get<std::string>(*Value(profile, TSetting::Dictionary)), "city");
    // A key that is not in the file leaves its setting empty; no default is filled in while
    // reading.
    EXPECT_FALSE(Value(profile, TSetting::MaxInt));
}

// What is written reads back to the same profile and is written the same
// again: settings in the table's order whatever order they were set in.
TEST(Profile, WrittenProfilesReadBackAndKeepAFixedOrder) {
    TProfile profile;
    TProfileField field;
    // The quotes in the name must come out escaped, or the key would end early in the written
    // JSON.
    field.Name = "NAME \"quoted\"";
    field.Type = "CHAR(8)";
    field.Generate = true;
    // Mask is set first here but written last, which shows that the order of assignment has no
    // effect. Its backslash is doubled in the file by JSON's escaping.
    field.Settings[std::size_t(TSetting::Mask)] = std::string("[A-Z]{3}-\\d{4}");
    // A date without a time of day is written as the bare date; the next one, with 7 milliseconds,
    // gets the time and the three-digit fraction .007.
    field.Settings[std::size_t(TSetting::MinDate)] = EncodeDate(2020, 1, 2);
    field.Settings[std::size_t(TSetting::MaxDate)] =
        EncodeDate(2020, 1, 3) + EncodeTime(10, 11, 12, 7);
    field.Settings[std::size_t(TSetting::MaxTime)] = EncodeTime(17, 0, 0, 0);
    field.Settings[std::size_t(TSetting::MaxLen)] = std::int32_t(12);
    field.Settings[std::size_t(TSetting::FixedFloat)] = false;
    // An empty list is a value of its own: it is written as [] and must not be taken for a setting
    // that was never made.
    field.Settings[std::size_t(TSetting::ValueList)] = std::vector<std::string>{};
    profile.Table("CUSTOMER").Fields.push_back(field);
    // A field with neither type nor settings: "Type" is left out when there is none, but Generate
    // is written even when it is false.
    TProfileField plain;
    plain.Name = "ID";
    // The second call with the same name finds the table made by the first, so both fields end up
    // in one entry, in the order they were added.
    profile.Table("CUSTOMER").Fields.push_back(plain);

    // The whole text is compared, so the indentation, the order of keys and the final line break
    // are part of what is fixed.
    const std::string text = FormatProfile(profile);
    EXPECT_EQ(text, R"x({
  "Format": "zvDataGenerator profile",
  "Version": 1,
  "Tables": {
    "CUSTOMER": {
      "Fields": {
        "NAME \"quoted\"": {
          "Type": "CHAR(8)",
          "Generate": true,
          "MaxLen": 12,
          "MinDate": "2020-01-02",
          "MaxDate": "2020-01-03T10:11:12.007",
          "MaxTime": "17:00:00",
          "FixedFloat": false,
          "ValueList": [],
          "Mask": "[A-Z]{3}-\\d{4}"
        },
        "ID": {
          "Generate": false
        }
      }
    }
  }
}
)x");
    const TProfile back = ParseProfile(text, "back.json");
    EXPECT_EQ(FormatProfile(back), text);
    // Equal text alone could hide a value that changed its type or lost precision, so the typed
    // values are compared as well. The date-times must come back as exactly the same doubles.
    EXPECT_EQ(back.Tables[0].Fields[0].Settings, field.Settings);
}

// A profile is written with the lowest version that holds its keys: one
// without newer keys stays readable by an older program, and one with a
// newer key says so by its version, which an older program names when it
// refuses the file (instead of calling the key unknown).
TEST(Profile, TheVersionWrittenIsThatOfTheNewestKeyUsed) {
    // Finds the highest Since of the table; among rows of the same version the first one stays.
    const TSettingDescriptor* newest = nullptr;
    for (const TSettingDescriptor& row : SettingTable())
        if (!newest || row.Since > newest->Since) newest = &row;
    // No key may need a version above the one this program writes and reads, and at least one must
    // be newer than version 1, or there would be no difference to test.
    ASSERT_LE(newest->Since, ProfileVersion);
    ASSERT_GT(newest->Since, 1);
    TProfile profile;
    TProfileField field;
    field.Name = "F";
    field.Settings[std::size_t(TSetting::MaxLen)] = std::int32_t(5);
    profile.Table("T").Fields.push_back(field);
    // MaxLen is a key of version 1. The comma in the text searched for keeps a version such as 10
    // from matching.
    EXPECT_NE(FormatProfile(profile).find("\"Version\": 1,"), std::string::npos);
    // One newer key is enough to raise the version of the whole file, although MaxLen is still
    // there.
    profile.Tables[0].Fields[0].Settings[std::size_t(TSetting::Prefix)] = std::string("ID-");
    const std::string text = FormatProfile(profile);
    EXPECT_NE(text.find("\"Version\": " + std::to_string(Setting(TSetting::Prefix).Since) + ","),
              std::string::npos);
    EXPECT_EQ(std::get<std::string>(*ParseProfile(text, "p.json")
                                         .Tables[0]
                                         .Fields[0]
                                         .Settings[std::size_t(TSetting::Prefix)]),
              "ID-");
}

// A field's row rules ("Row") are kept as they were read, in their place
// after the settings and the note, and make the file one of the version
// that brought them, which a program reading up to the one before refuses
// naming both versions; a profile without them keeps its version.
TEST(Profile, RowRulesAreKeptAsReadAndRaiseTheVersion) {
    // Written exactly as FormatProfile lays it out, because the same text serves both as input and
    // as the expected output.
    const std::string text = "{\n"
                             "  \"Format\": \"zvDataGenerator profile\",\n"
                             "  \"Version\": 4,\n"
                             "  \"Tables\": {\n"
                             "    \"T\": {\n"
                             "      \"Fields\": {\n"
                             "        \"F\": {\n"
                             "          \"Generate\": true,\n"
                             "          \"MaxLen\": 5,\n"
                             "          \"Note\": \"n\",\n"
                             "          \"Row\": {\n"
                             "            \"Bounds\": [\n"
                             "              {\n"
                             "                \"Is\": \">=\",\n"
                             "                \"Of\": \"G\",\n"
                             "                \"Plus\": 0.1\n"
                             "              }\n"
                             "            ],\n"
                             "            \"Case\": \"upper\"\n"
                             "          }\n"
                             "        }\n"
                             "      }\n"
                             "    }\n"
                             "  }\n"
                             "}\n";
    // The 4 in the text, the 5 of the refused file and the message below all rest on these
    // versions. Raising ProfileVersion stops the build here until the texts are adapted.
    static_assert(RowRulesVersion == 4 && ProfileVersion == RowRulesVersion);
    const TProfile profile = ParseProfile(text, "p.json");
    const TProfileField& field = profile.Tables.at(0).Fields.at(0);
    ASSERT_EQ(field.Row.Kind, TJsonValue::Object);
    // The path leads through Bounds, its first item and that item's third member, Plus. The number
    // is kept as the characters read, so 0.1 is written again unchanged with no rounding through a
    // double.
    EXPECT_EQ(field.Row.Members.at(0).Value.Items.at(0).Members.at(2).Value.Text, "0.1");
    EXPECT_TRUE(field.HasRules());
    EXPECT_EQ(FormatProfile(profile), text);

    TProfile without = profile;
    // A default-made TJsonValue stands for a field without row rules. MaxLen alone would give
    // version 1, as the test before shows, so the 2 expected here comes from the note.
    without.Tables[0].Fields[0].Row = TJsonValue();
    EXPECT_NE(FormatProfile(without).find("\"Version\": 2,"), std::string::npos);

    std::string newer = text;
    newer.replace(newer.find("\"Version\": 4"), 12, "\"Version\": 5");
    try {
        ParseProfile(newer, "p.json");
        // Reached only if ParseProfile did not throw; without it the test would pass silently in
        // that case.
        ADD_FAILURE() << "a newer version was read";
    } catch (const EProfileError& error) {
        // The version belongs to the whole file, so the message has no part naming a table and a
        // field.
        EXPECT_STREQ(error.what(), "p.json:3: key \"Version\": the profile has version 5; this "
                                   "program reads versions up to 4");
    }
}

// A profile written in a run of another code page says which (its character
// codes are that code page's) and takes the version of that key; one of a
// run in Windows-1252 stays as it was.
TEST(Profile, AnotherCodePageIsNotedWithItsVersion) {
    TProfile profile;
    TProfileField field;
    field.Name = "F";
    field.Settings[std::size_t(TSetting::StartChar)] = std::int32_t(192);
    profile.Table("T").Fields.push_back(field);
    // Under the default code page no key is written, which keeps such files readable at their old
    // version.
    EXPECT_EQ(FormatProfile(profile).find("CodePage"), std::string::npos);
    // The default code page is shared by the whole process and FormatProfile takes it from there.
    // It is put back straight after the call, before any expectation, so that the tests that
    // follow run in Windows-1252.
    SetDefaultCodePage(*TCodePage::Find(1251));
    const std::string text = FormatProfile(profile);
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_NE(text.find("\"CodePage\": 1251"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Version\": " + std::to_string(CodePageVersion) + ","),
              std::string::npos)
        << text;
    // The number is read from the file while the run is back in Windows-1252, so it does not
    // depend on the run's own code page. The 0 below means that the file names none.
    EXPECT_EQ(ParseProfile(text, "p.json").CodePage, 1251u);
    EXPECT_EQ(ParseProfile(Wrap("\"F\": {}"), "p.json").CodePage, 0u);
}

TEST(Profile, MistakesAreRefusedWithFileLineAndKey) {
    const struct {
        std::string Text;
        const char* Message;
    } cases[] = {
        {Wrap("        \"F\": {\n          \"MinLenght\": 3\n        }"),
         "p.json:8: key \"MinLenght\" (table T, field F): unknown key"},
        {Wrap("        \"F\": {\"MinInt\": 2147483648}"),
         "p.json:7: key \"MinInt\" (table T, field F): needs a whole number from -2147483648 to "
         "2147483647, not 2147483648"},
        {Wrap("        \"F\": {\"MaxLen\": 1.5}"),
         "p.json:7: key \"MaxLen\" (table T, field F): needs a whole number from -2147483648 to "
         "2147483647, not 1.5"},
        {Wrap("        \"F\": {\"StartChar\": 31}"),
         "p.json:7: key \"StartChar\" (table T, field F): needs a whole number from 32 to 255, "
         "not 31"},
        {Wrap("        \"F\": {\"EndChar\": \"AB\"}"),
         "p.json:7: key \"EndChar\" (table T, field F): needs a character code from 32 to 255 or "
         "one character, not \"AB\""},
        {Wrap("        \"F\": {\"MinDate\": \"15.12.2026\"}"),
         "p.json:7: key \"MinDate\" (table T, field F): needs a date \"YYYY-MM-DD\" or "
         "\"YYYY-MM-DDTHH:MM:SS\", not \"15.12.2026\""},
        {Wrap("        \"F\": {\"MaxDate\": \"2023-02-29\"}"),
         "p.json:7: key \"MaxDate\" (table T, field F): needs a date \"YYYY-MM-DD\" or "
         "\"YYYY-MM-DDTHH:MM:SS\", not \"2023-02-29\""},
        {Wrap("        \"F\": {\"MinTime\": \"24:00\"}"),
         "p.json:7: key \"MinTime\" (table T, field F): needs a time \"HH:MM:SS\", not \"24:00\""},
        {Wrap("        \"F\": {\"IncludeTime\": \"yes\"}"),
         "p.json:7: key \"IncludeTime\" (table T, field F): needs true or false"},
        {Wrap("        \"F\": {\"GenType\": \"random\",\n \"ValueList\": [\"a\",\n 2]}"),
         "p.json:9: key \"ValueList\" (table T, field F): needs a list of texts, not 2"},
        {Wrap("        \"F\": {\"GenType\": \"Random\"}"),
         "p.json:7: key \"GenType\" (table T, field F): needs \"random\", \"list\" or \"table\", "
         "not \"Random\""},
        {Wrap("        \"F\": []"),
         "p.json:7: (table T, field F): a field needs an object of settings"},
        {"{\"Version\": 5, \"Tables\": {}}",
         "p.json:1: key \"Version\": the profile has version 5; this program reads versions up "
         "to 4"},
        {Wrap("        \"F\": {\"Row\": [\"Case\"]}"),
         "p.json:7: key \"Row\" (table T, field F): needs an object of row rules"},
        {Wrap("        \"F\": {\"ValueList\": [\"1\"],\n \"Values\": [\"2\"]}"),
         "p.json:8: key \"Values\" (table T, field F): the field has \"Values\" and "
         "\"ValueList\"; keep one of them"},
        {"{\"Tables\": {}}", "p.json:1: key \"Version\": is missing"},
        {"{\"Version\": 1, \"Tables\": {\"T\": {\"Feilds\": {}}}}",
         "p.json:1: key \"Feilds\" (table T): unknown key"},
        {"{\"Version\": 1,\n\"Tables\": {},\n\"Extra\": 1}",
         "p.json:3: key \"Extra\": unknown key"},
        {"{\"Version\": 1,\n\"Tables\": {}\n", "p.json:3: the document ends too early"},
        {"{\"Format\": \"other\", \"Version\": 1, \"Tables\": {}}",
         "p.json:1: key \"Format\": needs \"zvDataGenerator profile\", not \"other\""},
    };
    for (const auto& c : cases) {
        try {
            ParseProfile(c.Text, "p.json");
            ADD_FAILURE() << c.Text;
        } catch (const EProfileError& error) {
            // EXPECT_STREQ compares characters, not addresses; the document is printed on failure
            // because the cases have no names.
            EXPECT_STREQ(error.what(), c.Message) << c.Text;
        }
    }
}

// Day 0 is 1899-12-30. The day before it at 06:00 is -1.25: the day gives -1 and the quarter of a
// day is taken away from it, so reading and writing must both treat negative days this way.
TEST(Profile, DateAndTimeTextsRoundTrip) {
    for (const char* text : {"0001-01-01", "1899-12-30", "1899-12-29T06:00:00", "2026-12-15",
                             "2026-12-15T23:59:59.999", "9999-12-31T12:00:00"}) {
        double value = 0;
        ASSERT_TRUE(ParseDateValue(text, value)) << text;
        // A midnight time is left out when written, and milliseconds appear only if they are not
        // zero.
        EXPECT_EQ(FormatDateValue(value), text);
    }
    // Refused in turn: a month of one digit, a T with no time, an hour of one digit, a character
    // after the date, a month 13, and a date without hyphens.
    for (const char* text :
         {"2026-1-15", "2026-01-15T", "2026-01-15T1:00", "2026-01-15x", "2026-13-01", "20260115"}) {
        double value = 0;
        EXPECT_FALSE(ParseDateValue(text, value)) << text;
    }
    double value = 0;
    // Reading is more lenient than writing: a space may stand for the T and the seconds may be
    // missing, but the text written has both the T and the seconds.
    ASSERT_TRUE(ParseDateValue("2026-01-15 08:30", value));
    EXPECT_EQ(FormatDateValue(value), "2026-01-15T08:30:00");
    // A fraction needs exactly the three digits of milliseconds: .5 is refused, .500 is read.
    ASSERT_TRUE(ParseTimeValue("23:59:59.5", value) == false);
    ASSERT_TRUE(ParseTimeValue("23:59:59.500", value));
    EXPECT_EQ(FormatTimeValue(value), "23:59:59.500");
}

// A file is written whole or not at all; another table's entry survives a
// replaced one.
TEST(Profile, FilesAreWrittenWholeAndTablesReplacedOneByOne) {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/zvprofileXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string path = std::string(folder) + "/p.json";
    TProfile profile;
    for (const char* name : {"A", "B"}) {
        TProfileTable table;
        table.Name = name;
        table.Fields.push_back({});
        table.Fields.back().Name = "F";
        profile.Replace(table);
    }
    // A table with no fields given to Replace takes the existing entry of that name out, which
    // leaves B alone.
    TProfileTable emptied;
    emptied.Name = "A";
    profile.Replace(emptied);
    ASSERT_EQ(profile.Tables.size(), 1u);
    WriteProfileFile(path, profile);
    EXPECT_EQ(ReadProfileFile(path).Tables.at(0).Name, "B");
    // The folder does not exist, so the file cannot be created, and the failure arrives as the
    // same exception type as a mistake in the text.
    EXPECT_THROW(WriteProfileFile(std::string(folder) + "/missing/p.json", profile), EProfileError);
    try {
        ReadProfileFile(std::string(folder) + "/none.json");
        ADD_FAILURE();
    } catch (const EProfileError& error) {
        // Nothing has been parsed yet, so the message has no line or key; it ends with the
        // system's own text for a missing file.
        EXPECT_STREQ(error.what(), ("Cannot read the profile " + std::string(folder) +
                                    "/none.json: No such file or directory")
                                       .c_str());
    }
    // rmdir removes only an empty folder, so the file has to go first.
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(Profile, AWarningNamesBothCodePagesWhenTheyDiffer) {
    TProfile profile;
    // A profile without a code page, stored as 0, counts as one of Windows-1252.
    EXPECT_EQ(ProfileCodePage(profile), 1252u);
    profile.CodePage = 1251;
    EXPECT_EQ(ProfileCodePage(profile), 1251u);
    EXPECT_EQ(CodePageWarning(1251, 1251), "");
    // The first argument is the profile's code page and the second the run's; swapped, the text
    // would blame the wrong side. Equal pages give no warning.
    EXPECT_EQ(CodePageWarning(1251, 1250),
              "The profile was saved for the code page Windows-1251; this run's is Windows-1250: "
              "its character ranges are codes of Windows-1251 and stand for other characters "
              "here, and its texts may hold characters Windows-1250 has not");
}

} // namespace
} // namespace zv
