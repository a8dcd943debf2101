// Where a field's list branch takes its line from during a run, when the
// field asks for more than its plain value list: a dictionary, a mask, or
// its value list read with weights.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ValueSource.h"
#include "WeightedList.h"
#include "rtl/AnsiString.h"

namespace zv {

class TStringList;

// The realistic-value settings of one field, as the dialog and batch mode
// keep them. All empty or off is the default: the field's list branch then
// picks from its value list as it always did.
struct TListSettings {
    std::string_view Dictionary; // a built-in dictionary's name or a file's path
    std::string_view Mask;       // a mask pattern
    bool Weighted = false;       // value-list lines carry weights
};

class TListSource {
public:
    // The source for one run, read and checked now so a bad setting fails
    // before the first record: null for the default settings. The mask wins
    // over the dictionary, and either over the value list. MaxLength limits
    // dictionary and mask values (0: no limit). Raises EDictionaryError,
    // EMaskError or EWeightError with the setting's own message.
    static std::unique_ptr<TListSource>
    Prepare(const TListSettings& settings, const TStringList* valueList, std::int32_t maxLength);

    // The line for one value, with the draws of the dictionary, the mask or
    // the weighted list (one per pick). Discriminator: see
    // TValueSource::Generate.
    AnsiString Line(std::uint32_t discriminator = 0) const;
    // Whether Line reads a discriminator (the e-mail dictionary), so that a
    // unique field can make a repeated address new.
    bool TakesDiscriminator() const noexcept { return !FWeighted && FValues.TakesDiscriminator(); }
    // Whether a unique field numbers every value, not only a repeated one
    // (TValueSource::NumbersEveryValue).
    bool NumbersEveryValue() const noexcept { return !FWeighted && FValues.NumbersEveryValue(); }

private:
    TValueSource FValues;
    std::optional<TWeightedList> FWeighted;
    std::int32_t FMaxLength = 0;
};

} // namespace zv
