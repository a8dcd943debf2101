#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include "rtl/Conversions.h"

namespace zv {
namespace {

TEST(FormatSettings, NeutralLocalesGiveTheNeutralSettings) {
    for (const char* name : {"C", "POSIX", "no_such_locale.XYZ"}) {
        const TFormatSettings fs = TFormatSettings::FromLocale(name);
        EXPECT_EQ(fs.DecimalSeparator, '.') << name;
        EXPECT_EQ(fs.DateSeparator, '/') << name;
        EXPECT_EQ(fs.TimeSeparator, ':') << name;
        EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yyyy") << name;
        EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss") << name;
    }
}

TEST(FormatSettings, ProcessSettingsAreReadOnceAndCanBeReplaced) {
    const TFormatSettings original = FormatSettings();
    EXPECT_EQ(&FormatSettings(), &FormatSettings());

    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    SetFormatSettings(comma);
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("2,5", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_FALSE(TryStrToFloat("2.5", value));

    SetFormatSettings(original);
    EXPECT_EQ(FormatSettings().DecimalSeparator, original.DecimalSeparator);
}

} // namespace
} // namespace zv
