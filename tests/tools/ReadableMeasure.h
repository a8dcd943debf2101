// How readable a database's text values are, measured as a new user judges
// them: a value is readable when it holds nothing but letters, digits,
// blanks and . , ' - @ / : ( ) + & #, and no run of six or more letters
// without a vowel. The columns measured are the CHAR and VARCHAR columns of
// 4 or more characters that are not in a foreign key (whose values are their
// parent's) and not of the OCTETS character set (bytes, not text).
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class TFbAttachment;

// Text in UTF-8; a character beyond ASCII counts as a letter and a vowel
// (é, ã, ñ), so accented words read as words.
bool IsReadableValue(std::string_view text);

struct TColumnReadability {
    std::string Table;
    std::string Column;
    std::size_t Values = 0;   // non-NULL values measured
    std::size_t Readable = 0; // of them, readable
    // A column is readable when at least this share of its values is: a
    // random hexadecimal digest has six consonant letters in a row now and
    // then, random characters almost always.
    static constexpr double ColumnShare = 0.95;
    bool IsReadable() const { return Values > 0 && Readable >= ColumnShare * double(Values); }
};

// The values of every measured column: "TABLE.COLUMN" -> values.
using TTextValues = std::map<std::string, std::vector<std::string>>;
TTextValues ReadTextValues(TFbAttachment& attachment);

// Each measured column of After with values, in table and column order;
// Before's values (the same database before a run) are taken out one for
// one, so that only the values a run added are judged.
std::vector<TColumnReadability> MeasureReadability(const TTextValues& after,
                                                   const TTextValues& before = {});

// The share of readable columns among those with values (0 when none).
double ReadableColumnShare(const std::vector<TColumnReadability>& columns);

// One line per column ("TABLE.COLUMN  998/1000  99.8 %  readable") and a
// last line with the columns' share, as zvreadable prints them.
void PrintReadability(std::ostream& out, const std::vector<TColumnReadability>& columns);

} // namespace zv
