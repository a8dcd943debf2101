// The command line of zvhost: what each option line sets, and the message
// that refuses each malformed one.
#include "CommandLine.h"
#include "HostError.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zv {
namespace {

// Takes the arguments by value because it puts a program name in front of them, as main receives
// it in argv[0]. Whatever ParseCommandLine throws passes through to the caller, and Refusal
// depends on that.
THostOptions Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "zvhost");
    // These pointers borrow the text of the strings in arguments. They are gathered after the
    // insert, which may move the strings, and the vector must stay unchanged until the parser
    // returns.
    std::vector<const char*> argv;
    // The reference matters: c_str() of a copy made for the loop would dangle as soon as the next
    // argument is taken.
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    // The count includes the program name. Unlike main's argv, this array has no null pointer
    // after its last entry, so the parser has to go by the count.
    return ParseCommandLine(int(argv.size()), argv.data());
}

// Turns a refused line into its message, so that a test can compare it in one expression. An
// exception of another type is not caught here and fails the test that called.
std::string Refusal(const std::vector<std::string>& arguments) {
    try {
        Parse(arguments);
    } catch (const EHostError& error) {
        return error.what();
    }
    // A line that parses yields this text instead of a message, so a comparison with an expected
    // refusal fails and shows that the line went through.
    return "(accepted)";
}

TEST(CommandLine, ValidLinesSetWhatTheySay) {
    struct Case {
        std::vector<std::string> Arguments;
        // Returns void because a check may use ASSERT_EQ, which leaves its function with a plain
        // return. Such a failure ends that check, and the loop goes on to the next case.
        std::function<void(const THostOptions&)> Check;
    };
    using O = const THostOptions&;
    const std::vector<Case> cases = {
        {{},
         [](O o) {
             // The empty line pins the defaults: no database, 100 records, 5 rows shown and the
             // switches off.
             EXPECT_TRUE(o.Databases.empty());
             EXPECT_EQ(o.Count, 100);
             EXPECT_EQ(o.ShowRows, 5u);
             EXPECT_FALSE(o.Batch || o.Info || o.Help || o.Quiet);
         }},
        {{"a.fdb", "host/3051:b.fdb", "--batch", "--quiet", "--info", "-h"},
         [](O o) {
             // Arguments that are neither options nor their values are databases, kept in the
             // order given. The host and port stay part of the text at this stage.
             EXPECT_EQ(o.Databases, (std::vector<std::string>{"a.fdb", "host/3051:b.fdb"}));
             EXPECT_TRUE(o.Batch && o.Quiet && o.Info && o.Help);
         }},
        {{"--plugin", "p.zvl", "--database", "2", "--table", "T", "--count", "2147483647", "--show",
          "0"},
         [](O o) {
             EXPECT_EQ(o.Plugin, "p.zvl");
             // The database is kept as text even when it looks like a number.
             EXPECT_EQ(o.Database, "2");
             EXPECT_EQ(o.Table, "T");
             // The greatest count accepted, 2^31 - 1; the refusals below try 3000000000, which is
             // beyond it.
             EXPECT_EQ(o.Count, 2147483647);
             // Zero is a valid number of rows to show, whereas --count starts from 1.
             EXPECT_EQ(o.ShowRows, 0u);
         }},
        {{"--field", "A", "--min", "-2147483648", "--max", "2147483647", "--field", "B"},
         [](O o) {
             // An assertion rather than an expectation, since the lines below index the vector and
             // must not run when a field is missing.
             ASSERT_EQ(o.Fields.size(), 2u);
             EXPECT_EQ(o.Fields[0].Name, "A");
             // The value starts with a dash and is still read as the number for --min, not as
             // another option.
             EXPECT_EQ(o.Fields[0].MinInt, INT32_MIN);
             EXPECT_EQ(o.Fields[0].MaxInt, INT32_MAX);
             EXPECT_EQ(o.Fields[1].Name, "B");
             // Rules go to the field named last, and a new --field starts without the bounds of
             // the one before it.
             EXPECT_FALSE(o.Fields[1].MinInt.has_value());
         }},
        {{"--field", "S", "--min-length", "2", "--length", "9", "--chars", "A-Z"},
         [](O o) {
             // With at(), a field that was not read raises an exception, which the test reports,
             // instead of reading past the end of the vector.
             const TFieldRules& f = o.Fields.at(0);
             EXPECT_EQ(f.MinLen, 2);
             EXPECT_EQ(f.MaxLen, 9);
             EXPECT_EQ(f.StartChar, 'A');
             EXPECT_EQ(f.EndChar, 'Z');
         }},
        {{"--field", "S", "--chars", "32-255"},
         [](O o) {
             // Sides of several digits are character codes, while a single character, as in A-Z,
             // stands for itself. 32 and 255 are the ends of the accepted range.
             EXPECT_EQ(o.Fields.at(0).StartChar, 32);
             EXPECT_EQ(o.Fields.at(0).EndChar, 255);
         }},
        {{"--field", "S", "--chars", "--A"}, // the character '-' up to 'A'
         [](O o) {
             // In "--A" the first dash is the FROM character and the second is the separator, so a
             // search for the first dash alone would split it wrongly.
             EXPECT_EQ(o.Fields.at(0).StartChar, '-');
             EXPECT_EQ(o.Fields.at(0).EndChar, 'A');
         }},
        {{"--field", "D", "--dates", "2024-01-01..2024-02-01", "--with-time"},
         [](O o) {
             // Dates are held as day numbers counted from 1899-12-30, which makes 2024-01-01 day
             // 45292. 2024-02-01 comes 31 days later, 45323.
             EXPECT_EQ(o.Fields.at(0).MinDate, 45292);
             EXPECT_EQ(o.Fields.at(0).MaxDate, 45323);
             EXPECT_TRUE(o.Fields.at(0).IncludeTime);
         }},
        {{"--field", "T", "--times", "08:00..17:30:15"},
         [](O o) {
             // Times are fractions of a day: 08:00 is 8/24, and 17:30:15 is 63015 seconds of
             // 86400, about 0.7293. The seconds may be left out, as they are in the first time.
             EXPECT_DOUBLE_EQ(*o.Fields.at(0).MinTime, 8.0 / 24);
             EXPECT_DOUBLE_EQ(*o.Fields.at(0).MaxTime, (17 * 3600 + 30 * 60 + 15) / 86400.0);
         }},
        {{"--field", "F", "--digits", "5", "--precision", "2"},
         [](O o) {
             EXPECT_EQ(o.Fields.at(0).Digits, 5);
             EXPECT_EQ(o.Fields.at(0).Precision, 2);
             EXPECT_FALSE(o.Fields.at(0).FixedFloat);
         }},
        {{"--field", "F", "--fixed"}, [](O o) { EXPECT_TRUE(o.Fields.at(0).FixedFloat); }},
        {{"--field", "V", "--value", "a", "--value", "", "--value", "--min"},
         [](O o) {
             // --value takes the next argument whatever it looks like, so an empty text and
             // "--min" are both values. Repeating it adds to the list, whereas a repeated --min
             // replaces the earlier number.
             EXPECT_EQ(o.Fields.at(0).Values, (std::vector<std::string>{"a", "", "--min"}));
             // Proves that the "--min" above was consumed as a value and not read as an option as
             // well.
             EXPECT_FALSE(o.Fields.at(0).MinInt.has_value());
         }},
        {{"--field", "A", "--min", "1", "--min", "2"},
         [](O o) { EXPECT_EQ(o.Fields.at(0).MinInt, 2); }},
        {{"--field", "N", "--dictionary", "full-name", "--field", "C", "--mask", "[A-Z]{3}-#",
          "--field", "V", "--value", "gold;3", "--weighted"},
         [](O o) {
             EXPECT_EQ(o.Fields.at(0).Dictionary, "full-name");
             // Three fields on one line, with a rule for each: a rule given to one must not show
             // up in another.
             EXPECT_FALSE(o.Fields.at(0).Mask.has_value());
             EXPECT_EQ(o.Fields.at(1).Mask, "[A-Z]{3}-#");
             EXPECT_TRUE(o.Fields.at(2).Weighted);
             EXPECT_FALSE(o.Fields.at(2).Dictionary.has_value());
         }},
        {{"--script", "out.sql", "--commit-every", "500"},
         [](O o) {
             EXPECT_EQ(o.Script, "out.sql");
             EXPECT_EQ(o.CommitEvery, 500u);
         }},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.Arguments)
            line += argument + " ";
        // The trace lasts until the end of this pass, so a failure inside the check is reported
        // together with the line that was parsed.
        SCOPED_TRACE(line);
        // The parsed options are a temporary that lives until the check returns, so a check may
        // refer into them but must not keep the reference.
        c.Check(Parse(c.Arguments));
    }
}

TEST(CommandLine, MalformedLinesAreRefusedWithAMessageNamingTheArgument) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // Messages are compared whole. The argument number leaves out the program name, so the empty
    // text after --batch is argument 2. Where both halves of a range are bad, as in 8:00..25:00,
    // the first is named. The clash of --fixed with --digits or --precision is tried in both
    // orders.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "Unknown option --frobnicate (see --help)"},
        {{"--batch", "", "5"}, "An empty argument names no option and no database (argument 2)"},
        {{"--table"}, "--table needs a value"},
        {{"--count", "0"}, "--count needs a whole number from 1 to 2147483647, not \"0\""},
        {{"--count", "12abc"}, "--count needs a whole number from 1 to 2147483647, not \"12abc\""},
        {{"--count", "3000000000"},
         "--count needs a whole number from 1 to 2147483647, not \"3000000000\""},
        {{"--show", "-1"}, "--show needs a whole number from 0 to 1000000, not \"-1\""},
        {{"--min", "1"}, "--min must follow a --field"},
        {{"--with-time"}, "--with-time must follow a --field"},
        {{"--field"}, "--field needs a value"},
        {{"--field", "A", "--min"}, "--min needs a value"},
        {{"--field", "A", "--max", "2147483648"},
         "--max needs a whole number from -2147483648 to 2147483647, not \"2147483648\""},
        {{"--field", "A", "--length", ""},
         "--length needs a whole number from -2147483648 to 2147483647, not \"\""},
        {{"--field", "A", "--chars", "AZ"}, "--chars needs FROM-TO, not \"AZ\""},
        {{"--field", "A", "--chars", "31-40"},
         "--chars needs a whole number from 32 to 255, not \"31\""},
        {{"--field", "A", "--chars", "A-256"},
         "--chars needs a whole number from 32 to 255, not \"256\""},
        {{"--field", "A", "--dates", "2024-01-01"}, "--dates needs FROM..TO, not \"2024-01-01\""},
        {{"--field", "A", "--dates", "2024-01-01..2024-02-30"},
         "--dates needs dates as YYYY-MM-DD, not \"2024-02-30\""},
        {{"--field", "A", "--dates", "1.1.2024..2024-02-01"},
         "--dates needs dates as YYYY-MM-DD, not \"1.1.2024\""},
        {{"--field", "A", "--times", "8:00..25:00"},
         "--times needs times as HH:MM[:SS], not \"8:00\""},
        {{"--field", "A", "--times", "08:00..24:00"},
         "--times needs times as HH:MM[:SS], not \"24:00\""},
        {{"--field", "A", "--fixed", "--digits", "3"},
         "--fixed and --digits/--precision exclude each other (field A)"},
        {{"--field", "A", "--precision", "3", "--fixed"},
         "--fixed and --digits/--precision exclude each other (field A)"},
        {{"--field", "A", "--dictionary", ""}, "--dictionary needs a value that is not empty"},
        {{"--field", "A", "--mask"}, "--mask needs a value"},
        {{"--script", ""}, "--script needs a file name"},
        {{"--script"}, "--script needs a value"},
        {{"--commit-every", "10"}, "--commit-every applies to a script: give --script FILE too"},
        {{"--script", "x.sql", "--commit-every", "0"},
         "--commit-every needs a whole number from 1 to 2147483647, not \"0\""},
        // The value is checked before the missing field.
        {{"--min", "x"}, "--min needs a whole number from -2147483648 to 2147483647, not \"x\""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.Arguments)
            line += argument + " ";
        EXPECT_EQ(Refusal(c.Arguments), c.Message) << line;
    }
}

TEST(CommandLine, SequencesAndUniqueValues) {
    // The three forms are START,STEP, then max alone, then max,STEP: "-5,3" starts at -5 and goes
    // up by 3.
    THostOptions o = Parse({"--field", "A", "--sequence", "-5,3", "--field", "B", "--sequence",
                            "max", "--field", "C", "--sequence", "max,10", "--unique"});
    ASSERT_EQ(o.Fields.size(), 3u);
    EXPECT_EQ(o.Fields[0].Sequence, true);
    EXPECT_EQ(o.Fields[0].SequenceFromMax, false);
    EXPECT_EQ(o.Fields[0].SequenceStart, -5);
    EXPECT_EQ(o.Fields[0].SequenceStep, 3);
    EXPECT_EQ(o.Fields[1].Sequence, true);
    EXPECT_EQ(o.Fields[1].SequenceFromMax, true);
    // With max alone neither number is set, so start and step stay absent rather than becoming 0
    // or 1.
    EXPECT_FALSE(o.Fields[1].SequenceStart.has_value());
    EXPECT_FALSE(o.Fields[1].SequenceStep.has_value());
    EXPECT_EQ(o.Fields[2].SequenceStep, 10);
    EXPECT_EQ(o.Fields[2].Unique, true);
    // Unique is an optional, and a field without --unique leaves it unset, which is distinct from
    // false.
    EXPECT_FALSE(o.Fields[0].Unique.has_value());

    EXPECT_EQ(Refusal({"--sequence", "1"}), "--sequence must follow a --field");
    EXPECT_EQ(Refusal({"--field", "A", "--sequence", "one"}),
              "--sequence needs a whole number from -2147483648 to 2147483647, not \"one\"");
    // The comma announces a step, so the empty text after it is checked as a number and is what
    // the message quotes.
    EXPECT_EQ(Refusal({"--field", "A", "--sequence", "max,"}),
              "--sequence needs a whole number from -2147483648 to 2147483647, not \"\"");
    EXPECT_EQ(Refusal({"--field", "A", "--sequence"}), "--sequence needs a value");
}

TEST(CommandLine, ValuesFromATableNullSharesBooleansAndRetries) {
    const THostOptions o = Parse({"--field", "A", "--from-table", "\"P.Q\".ID", "--once", "--null",
                                  "5", "--field", "B", "--random-boolean", "--retry", "7"});
    ASSERT_EQ(o.Fields.size(), 2u);
    // The dot inside the quotes belongs to the table's name; the split is at the dot before ID,
    // and the name keeps its quotes.
    EXPECT_EQ(o.Fields[0].LinkTable, "\"P.Q\"");
    EXPECT_EQ(o.Fields[0].LinkField, "ID");
    EXPECT_EQ(o.Fields[0].LinkOnce, true);
    EXPECT_EQ(o.Fields[0].NullPercent, 5);
    EXPECT_EQ(o.Fields[1].RandomBoolean, true);
    // --retry applies to the whole run, so it is read from the options and not from field B, which
    // it follows on the line.
    EXPECT_EQ(o.Retry, 7);
    EXPECT_FALSE(Parse({}).Retry.has_value()) << "as the dialog has it";

    EXPECT_EQ(Refusal({"--field", "A", "--from-table", "P"}),
              "--from-table needs TABLE.FIELD, not \"P\"");
    EXPECT_EQ(Refusal({"--field", "A", "--from-table", "P."}),
              "--from-table needs TABLE.FIELD, not \"P.\"");
    EXPECT_EQ(Refusal({"--field", "A", "--once"}), "--once goes with --from-table (field A)");
    EXPECT_EQ(Refusal({"--field", "A", "--null", "101"}),
              "--null needs a whole number from 0 to 100, not \"101\"");
    EXPECT_EQ(Refusal({"--field", "A", "--from-table", "P.A", "--value", "1"}),
              "--from-table and --value/--dictionary/--mask exclude each other (field A)");
    EXPECT_EQ(Refusal({"--retry", "-1"}),
              "--retry needs a whole number from 0 to 1000000, not \"-1\"");
}

TEST(CommandLine, AllTables) {
    EXPECT_TRUE(Parse({"--all-tables"}).AllTables);
    const THostOptions o = Parse({"--tables", "A,B", "--count", "5"});
    // --tables turns AllTables on by itself; the list then says which tables are meant.
    EXPECT_TRUE(o.AllTables);
    EXPECT_EQ(o.Tables, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Refusal({"--tables", "A,,B"}),
              "--tables needs names separated by commas, not \"A,,B\"");
    EXPECT_EQ(Refusal({"--all-tables", "--table", "A"}),
              "--all-tables and --tables take the rules from the schema: they go without "
              "--table and --field");
}

TEST(CommandLine, JobsGoWithAWholeDatabaseRunThatInserts) {
    // Zero means that --jobs was not given. It cannot be typed, since the accepted range starts
    // from 1.
    EXPECT_EQ(Parse({"--all-tables"}).Jobs, 0);
    EXPECT_EQ(Parse({"--tables", "A,B", "--jobs", "3"}).Jobs, 3);
    // One job is the run one table after the other, which a script is.
    EXPECT_EQ(Parse({"--all-tables", "--jobs", "1", "--script", "s.sql"}).Jobs, 1);
    EXPECT_EQ(Refusal({"--all-tables", "--jobs", "0"}),
              "--jobs needs a whole number from 1 to 64, not \"0\"");
    EXPECT_EQ(Refusal({"--table", "A", "--jobs", "2"}),
              "--jobs fills the tables of --all-tables or --tables side by side: give one of "
              "them too");
    EXPECT_EQ(Refusal({"--all-tables", "--jobs", "2", "--script", "s.sql"}),
              "--jobs and --script exclude each other: a script is written one table after "
              "the other");
}

} // namespace
} // namespace zv

namespace zv {
namespace {

TEST(CommandLine, TheSeedAndTheTestRun) {
    const THostOptions none = Parse({});
    EXPECT_FALSE(none.Seed.has_value());
    EXPECT_FALSE(none.DryRun);
    // Both ends of the unsigned 32-bit range are accepted. Seed 0 is a real seed, distinct from no
    // seed at all.
    for (const auto& [text, seed] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"0", 0u}, {"12345", 12345u}, {"4294967295", 4294967295u}}) {
        const THostOptions options = Parse({"--seed", text, "--dry-run"});
        EXPECT_EQ(options.Seed, seed) << text;
        EXPECT_TRUE(options.DryRun);
    }
    // 4294967296 is one beyond the range. The blank before 7 and the 0x prefix are forms that C's
    // number functions can accept, and the option refuses them.
    for (const std::string text : {"-1", "4294967296", "12a", "", " 7", "0x10"})
        EXPECT_EQ(Refusal({"--seed", text}),
                  "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"");
    EXPECT_EQ(Refusal({"--seed"}), "--seed needs a value");
    EXPECT_EQ(Refusal({"--dry-run", "--script", "out.sql"}),
              "--dry-run and --script exclude each other: a script run inserts nothing");
    EXPECT_EQ(Refusal({"--dry-run", "--all-tables"}),
              "--dry-run tests one table: it goes without --all-tables and --tables");
    const std::string usage = Usage();
    EXPECT_NE(usage.find("--seed N"), std::string::npos);
    EXPECT_NE(usage.find("the value of RandomSeed before the run's"), std::string::npos);
    EXPECT_NE(usage.find("--dry-run"), std::string::npos);
}

// A --chars character beyond ASCII is UTF-8 on the command line and becomes
// the code of the run's code page once that is chosen; one the code page has
// not is refused, naming it, the code page and the field.
TEST(CommandLine, CharactersBeyondAsciiTakeTheRunsCodePage) {
    // Start and End are the codes expected in the given code page. In "A-я" the ASCII side keeps
    // its code while я becomes 0xFF, and a range given in numbers comes through unchanged.
    const struct {
        const char* Chars;
        unsigned CodePage;
        int Start, End;
    } cases[] = {
        {"А-Я", 1251, 0xC0, 0xDF}, {"A-я", 1251, 'A', 0xFF},   {"ą-ż", 1250, 0xB9, 0xBF},
        {"Α-Ω", 1253, 0xC1, 0xD9}, {"é-ü", 1252, 0xE9, 0xFC}, {"32-255", 1251, 32, 255},
    };
    for (const auto& c : cases) {
        // Two steps: Parse reads the line without knowing a code page, then WithCharactersIn gives
        // the options with the characters turned into codes of the chosen one.
        const THostOptions read =
            WithCharactersIn(Parse({"--field", "S", "--chars", c.Chars}), *TCodePage::Find(c.CodePage));
        EXPECT_EQ(read.Fields.at(0).StartChar, c.Start) << c.Chars;
        EXPECT_EQ(read.Fields.at(0).EndChar, c.End) << c.Chars;
    }
    // Refusal covers Parse alone, and this line parses well. The error comes from the conversion
    // afterwards, so it is caught here.
    try {
        WithCharactersIn(Parse({"--field", "NAME", "--chars", "A-Я"}), TCodePage::Windows1252());
        // Without this line, a conversion that raised nothing would let the test pass.
        ADD_FAILURE() << "accepted";
    } catch (const EHostError& error) {
        EXPECT_STREQ(error.what(), "--chars: \"Я\" (U+042F) is no character of the run's code "
                                   "page, Windows-1252 (field NAME); give its code, or name a "
                                   "code page that has it with --code-page");
    }
    // One character a side, as before.
    EXPECT_EQ(Refusal({"--field", "A", "--chars", "АБ-Я"}),
              "--chars needs a whole number from 32 to 255, not \"АБ\"");
}

// --preview shows records instead of inserting them: a count it cannot
// show and the options that act on inserted records are refused, naming
// the option.
TEST(CommandLine, ThePreview) {
    EXPECT_EQ(Parse({}).Preview, 0);
    // A preview goes together with --count and --seed, and may ask for more records than the
    // count: 7 against 3.
    EXPECT_EQ(Parse({"--preview", "7", "--count", "3", "--seed", "1"}).Preview, 7);
    // Zero is refused because it is the value that stands for no preview; 1000001 is one above the
    // greatest accepted.
    for (const std::string text : {"0", "-2", "ten", "1000001"})
        EXPECT_EQ(Refusal({"--preview", text}),
                  "--preview needs a whole number from 1 to 1000000, not \"" + text + "\"");
    EXPECT_EQ(Refusal({"--preview"}), "--preview needs a value");
    EXPECT_EQ(Refusal({"--preview", "5", "--script", "out.sql"}),
              "--preview and --script exclude each other: a preview writes no script");
    // The options come in the opposite order to the message, which names --preview first all the
    // same.
    EXPECT_EQ(Refusal({"--dry-run", "--preview", "5"}),
              "--preview and --dry-run exclude each other: a preview inserts nothing to roll "
              "back");
    EXPECT_EQ(Refusal({"--preview", "5", "--tables", "A,B"}),
              "--preview shows one table: give --table instead of --all-tables or --tables");
    EXPECT_NE(std::string(Usage()).find("--preview N"), std::string::npos);
}

} // namespace
} // namespace zv
