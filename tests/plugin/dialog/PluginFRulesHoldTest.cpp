// Rules that cannot hold, in the generator dialog: under a host that hands
// over its extensions "&Generate" refuses them with batch mode's words before
// it calls the host; any other host gets the defined run from them.
#include "PluginFormFixture.h"

#include <functional>

namespace zv {
namespace {

// One rule that contradicts itself: Set writes it into the record at index Field of Table, and
// Message is searched for inside the shown text, so it need not be the whole refusal.
struct TCase {
    const char* Table;
    int Field;
    std::function<void(TTestField&)> Set;
    const char* Message; // a part of the refusal
};

// Built once, on the first call; both tests walk this same list, so a case added here is checked
// with and without extensions.
const std::vector<TCase>& Cases() {
    static const std::vector<TCase> List = {
        {"T", 0,
         [](TTestField& F) {
             F.MinInt = 100;
             F.MaxInt = 0;
         },
         "Field A (INTEGER): Min Value (--min) 100 is above Max Value (--max) 0"},
        {"T", 1,
         [](TTestField& F) {
             F.StartChar = 'Z';
             F.EndChar = 'A';
         },
         "Field B (VARCHAR(20)): Start Char (--chars) 90 'Z' is above End Char (--chars) 65 'A'"},
        {"T", 1,
         [](TTestField& F) {
             F.MinLen = 10;
             F.MaxLen = 5;
         },
         "Min Length (--min-length) 10 is above Max Length (--length) 5"},
        {"TYPES", 10,
         [](TTestField& F) {
             F.Digits = 4;
             F.Precision = 10;
         },
         "Field F27 (DOUBLE PRECISION): Digits (--digits) 4 with Precision (--precision) 10"},
        {"TYPES", 6,
         [](TTestField& F) {
             // Dates are day counts from 30 December 1899, so 45000 is 2023-03-15 and 44000 is
             // 2020-06-18.
             F.MinDate = 45000;
             F.MaxDate = 44000;
         },
         "Min Date (--dates) 2023-03-15 is after Max Date (--dates) 2020-06-18"},
    };
    return List;
}

class PluginFRulesHoldTest : public PluginFormTest {
protected:
    void OpenOn(const TCase& Case, bool WithExtensions) {
        Host.Databases = StandardDatabases();
        Table = Host.Extensions();
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        // Set before Show; the form holds only a pointer, so Table is a member and not a local.
        if (WithExtensions) Form->FExtensions = &Table;
        Form->Show();
        ChooseTable(Case.Table);
        Tick(Case.Field);
        // Writes straight into the record after ticking the field, without going through the
        // dialog's edit controls.
        Case.Set(Field(Case.Field));
    }

    THostExtensions Table{};
};

TEST_F(PluginFRulesHoldTest, OurHostRefusesAtGenerateBeforeAnyHostCall) {
    for (const TCase& Case : Cases()) {
        SCOPED_TRACE(Case.Message);
        OpenOn(Case, true);
        // Counted after opening, so that only calls made by Generate can change it.
        const std::size_t Before = Host.Calls().size();
        Generate(3);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].Text.ToStdString().find(Case.Message), std::string::npos)
            << Shown()[0].Text.ToStdString();
        EXPECT_EQ(Host.Calls().size(), Before);
        EXPECT_TRUE(Host.Rows().empty());
        EXPECT_TRUE(Form->Enabled()) << "the dialog stays usable";
        Form->Free();
        Form = nullptr;
        // Each pass expects exactly one message, so the one just shown must not carry over into
        // the next.
        THeadlessUser::Reset();
    }
}

TEST_F(PluginFRulesHoldTest, AHostWithoutExtensionsGetsTheDefinedRun) {
    for (const TCase& Case : Cases()) {
        SCOPED_TRACE(Case.Message);
        OpenOn(Case, false);
        // Host lives through the whole loop and its rows add up: the second case starts from 3 and
        // ends at 6.
        const std::size_t Before = Host.Rows().size();
        Generate(3);
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(Host.Rows().size(), Before + 3);
        Form->Free();
        Form = nullptr;
        THeadlessUser::Reset();
    }
}

} // namespace
} // namespace zv
