// Regional settings used by the conversions between texts and values.
#pragma once

#include <string>

namespace zv {

// Separators and formats of one locale. Formats use the run-time library's
// pattern letters (see FormatDateTime): in ShortDateFormat "/" stands for
// DateSeparator, in the time formats ":" stands for TimeSeparator.
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "mm/dd/yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    // A two-digit year is taken from the century that puts it at most this
    // many years before the current year (0 = always the current century).
    int TwoDigitYearCenturyWindow = 50;

    // The settings of the locale named as for setlocale ("" = the process
    // environment, "C" = the neutral settings above). An unknown name gives
    // the neutral settings.
    static TFormatSettings FromLocale(const char* localeName);
    // The neutral settings: "." decimals, "/" dates as mm/dd/yyyy, ":" times
    // as hh:nn:ss.
    static TFormatSettings Invariant() { return TFormatSettings(); }
};

// The process's regional settings, read from the process locale (its
// environment) on first use and kept from then on.
const TFormatSettings& FormatSettings();

// Replaces the process's regional settings. Meant for tests; the settings
// are otherwise never changed after they were first read.
void SetFormatSettings(const TFormatSettings& settings);

} // namespace zv
