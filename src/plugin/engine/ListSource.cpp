/*
 * Chooses one source of values for a run and then hands out a line at a time from it. Prepare
 * fills either FValues or FWeighted, and Line goes by whether FWeighted is set.
 */
#include "ListSource.h"

#include "rtl/StringList.h"

namespace zv {

std::unique_ptr<TListSource> TListSource::Prepare(const TListSettings& settings,
                                                  const TStringList* valueList,
                                                  std::int32_t maxLength) {
    if (settings.Mask.empty() && settings.Dictionary.empty() && !settings.Weighted) return nullptr;
    auto source = std::make_unique<TListSource>();
    source->FMaxLength = maxLength;
    if (!settings.Mask.empty())
        source->FValues = TValueSource::FromMask(settings.Mask);
    else if (!settings.Dictionary.empty())
        source->FValues = TValueSource::FromDictionary(settings.Dictionary);
    else
        source->FWeighted = TWeightedList::Build(valueList ? *valueList : TStringList());
    return source;
}

AnsiString TListSource::Line(std::uint32_t discriminator) const {
    // A weighted pick uses neither FMaxLength nor the discriminator.
    if (FWeighted) return FWeighted->Pick();
    return FValues.Generate(FMaxLength, discriminator);
}

} // namespace zv
