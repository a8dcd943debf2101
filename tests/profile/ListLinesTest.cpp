// The two forms of a value list's lines: the locale-free one of batch
// options and profiles, and the dialog's under the regional settings.
#include "profile/ListLines.h"

#include "intf/FieldTypeTable.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TFormatSettings Regional() {
    TFormatSettings settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    settings.DateSeparator = '.';
    settings.ShortDateFormat = "dd/mm/yy";
    return settings;
}

// Each line goes into the dialog's form and back to itself, under either
// settings; the weight of a weighted line stays as it is.
TEST(ListLines, LinesGoIntoTheDialogsFormAndBack) {
    const struct {
        std::int32_t FieldType;
        const char* Line;
        const char* Regional; // the dialog's form under Regional()
        bool WithTime = false;
        bool Weighted = false;
    } cases[] = {
        {ftInteger, "-7", "-7"},
        {ftDouble, "12.5", "12,5"},
        {ftDouble, "12.5;3", "12,5;3", false, true},
        {ftDate, "2023-05-06", "06.05.2023"},
        {ftDate, "1850-12-31", "31.12.1850"},
        {ftTime, "10:11:12", "10:11:12"},
        {ftTimestamp, "2023-05-06T10:11:12", "06.05.2023 10:11:12", true},
        {ftVarChar, "a;b", "a;b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TListLineKind kind = ListLineKind(c.FieldType, 0);
        for (const TFormatSettings& settings : {TFormatSettings::Invariant(), Regional()}) {
            const auto dialog =
                DialogListLine(c.Line, kind, c.WithTime, c.Weighted, c.FieldType, settings);
            ASSERT_TRUE(dialog);
            if (settings.DecimalSeparator == ',') {
                EXPECT_EQ(*dialog, c.Regional);
            }
            EXPECT_EQ(NeutralListLine(*dialog, kind, c.WithTime, c.Weighted, settings), c.Line);
        }
    }
}

// A line that does not read in its form has no other: the dialog reads it
// as 0, and a profile keeps it in the dialog's form.
TEST(ListLines, LinesThatDoNotReadHaveNoOtherForm) {
    const TFormatSettings settings = Regional();
    EXPECT_FALSE(DialogListLine("06.05.2023", TListLineKind::Date, false, false, ftDate, settings));
    EXPECT_FALSE(
        DialogListLine("40000", TListLineKind::Integer, false, false, ftSmallInt, settings));
    EXPECT_FALSE(NeutralListLine("2023-05-06", TListLineKind::Date, false, false, settings));
    EXPECT_FALSE(NeutralListLine("abc", TListLineKind::Integer, false, false, settings));
    EXPECT_FALSE(NeutralListLine("1.5", TListLineKind::Decimal, false, false, settings));
}

} // namespace
} // namespace zv
