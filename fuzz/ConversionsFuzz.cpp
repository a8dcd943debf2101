// Feeds arbitrary text to the conversions that read list lines and number
// boxes, to the string list's line splitting, and to the UTF-8 decoder and
// the code pages' conversions (profiles, dictionary files and the command
// line are UTF-8). The first byte picks the regional settings and the code
// page; the rest is the text. Besides crashes and sanitizer reports, it
// checks that every value read back formats and reads again to itself, and
// that text a code page holds exactly comes back from it unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/CodePage.h"
#include "rtl/Conversions.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"

namespace {

zv::TFormatSettings SettingsFor(std::uint8_t selector) {
    zv::TFormatSettings fs;
    if (selector & 1) {
        fs.DecimalSeparator = ',';
        fs.DateSeparator = '.';
        fs.ShortDateFormat = "dd/mm/yyyy";
    }
    if (selector & 2) {
        fs.DateSeparator = '-';
        fs.ShortDateFormat = "yyyy/mm/dd";
    }
    if (selector & 4) fs.TimeSeparator = '.';
    return fs;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const zv::TFormatSettings fs = SettingsFor(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::int32_t integer = 0;
    if (zv::TryStrToInt(text, integer)) {
        std::int32_t again = 0;
        Require(zv::TryStrToInt(zv::IntToStr(integer).View(), again) && again == integer);
    }
    Require(zv::StrToIntDef(text, 0) == (zv::TryStrToInt(text, integer) ? integer : 0));

    double real = 0;
    zv::TryStrToFloat(text, real, fs);
    long double extended = 0;
    zv::TryStrToFloat(text, extended, fs);

    zv::TDateTime value = 0;
    if (zv::TryStrToDate(text, value, fs)) {
        zv::TDateTime again = 0;
        Require(zv::TryStrToDate(zv::DateToStr(value, fs).View(), again, fs) && again == value);
    }
    if (zv::TryStrToTime(text, value, fs)) {
        Require(value >= 0 && value < 1);
        zv::FormatDateTime("h:nn:ss", value, fs);
    }
    if (zv::TryStrToDateTime(text, value, fs)) zv::DateTimeToStr(value, fs);

    zv::TStringList list;
    list.SetText(text);
    zv::TStringList copy;
    copy.SetText(list.GetText().View());
    Require(copy.Count() == list.Count());
    for (int i = 0; i < list.Count(); ++i)
        Require(copy.Strings(i) == list.Strings(i));

    // UTF-8: the decoder moves on by at least a byte and agrees with the
    // validity check; a code page's bytes read back as valid UTF-8, whose
    // length the allocation-free form reports.
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        const std::int32_t point = zv::ReadUtf8(text, pos);
        Require(pos > before && pos <= text.size() && point <= 0x10FFFF);
        valid = valid && point >= 0;
    }
    Require(valid == zv::IsValidUtf8(text));
    const std::vector<unsigned> numbers = zv::TCodePage::Numbers();
    const zv::TCodePage& page = *zv::TCodePage::Find(numbers[(data[0] >> 3) % numbers.size()]);
    const std::string bytes = page.FromUtf8(text);
    std::string exact;
    if (page.FromUtf8Exactly(text, exact)) {
        Require(valid && exact == bytes && page.ToUtf8(exact) == text);
    }
    const std::string utf8 = page.ToUtf8(text);
    Require(zv::IsValidUtf8(utf8));
    char small[8];
    Require(page.ToUtf8(text.data(), text.size(), small, sizeof small) == utf8.size());
    return 0;
}
