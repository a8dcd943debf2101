/*
 * Checks how regional settings are read from a named system locale and how the text conversions
 * obey them. The locale tests turn a name into a settings value, and two of them pass that value
 * on to conversions in both directions, so a wrong field shows up as a wrong parse or text. The
 * last test works on the settings shared by the whole process, which conversions use when given
 * none, and has to put them back.
 */
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include "rtl/Conversions.h"

// glibc's newlocale never frees its copy of LOCPATH, which these tests set
// to find their locales; the leak sanitizer is told to let that one pass.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_create_sep\nleak:__argz_add_sep\n";
}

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

// The test locales are compiled into the build tree and found through
// LOCPATH, which ctest sets.
bool LocaleAvailable(const char* name) {
    // newlocale answers a null handle when the name cannot be loaded. A handle it does return
    // belongs to the caller, so it is freed before the answer.
    const locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return false;
    freelocale(loc);
    return true;
}

TEST(FormatSettings, GermanLocale) {
    if (!LocaleAvailable("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    const TFormatSettings fs = TFormatSettings::FromLocale("de_DE.UTF-8");
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(fs.TimeSeparator, ':');
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("1,5", value, fs));
    EXPECT_EQ(value, 1.5);
    TDateTime date = 0;
    EXPECT_TRUE(TryStrToDate("31.12.2023", date, fs));
    EXPECT_EQ(date, EncodeDate(2023, 12, 31));
    // The slash in the format stands for DateSeparator, so dd/mm/yyyy is written with dots here.
    EXPECT_EQ(DateToStr(date, fs), "31.12.2023");
}

TEST(FormatSettings, AmericanLocaleUsesTwelveHourTimes) {
    if (!LocaleAvailable("en_US.UTF-8")) GTEST_SKIP() << "en_US.UTF-8 not available";
    const TFormatSettings fs = TFormatSettings::FromLocale("en_US.UTF-8");
    EXPECT_EQ(fs.DecimalSeparator, '.');
    EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss ampm");
    // No milliseconds, because the text holds only whole seconds and the value read back must
    // equal this one.
    const TDateTime time = EncodeTime(13, 5, 9, 0);
    EXPECT_EQ(TimeToStr(time, fs), "01:05:09 PM");
    TDateTime read = 0;
    EXPECT_TRUE(TryStrToTime(TimeToStr(time, fs).View(), read, fs));
    EXPECT_EQ(read, time);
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

    // Later tests in the same process would otherwise still parse with a comma.
    SetFormatSettings(original);
    EXPECT_EQ(FormatSettings().DecimalSeparator, original.DecimalSeparator);
}

} // namespace
} // namespace zv
