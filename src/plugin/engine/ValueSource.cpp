/*
 * Resolves a value rule once into a built-in kind, a loaded dictionary or a compiled mask, and
 * later hands each Generate call to the one that is set. The factories fill a single member each,
 * so a source made by them has one rule.
 */
#include "ValueSource.h"

#include <filesystem>

#include "Dictionary.h"
#include "DictionaryValues.h"
#include "TechnicalValues.h"
#include "ValueMask.h"

namespace zv {

TValueSource::TValueSource() = default;
TValueSource::~TValueSource() = default;
TValueSource::TValueSource(TValueSource&&) noexcept = default;
TValueSource& TValueSource::operator=(TValueSource&&) noexcept = default;

TValueSource TValueSource::FromDictionary(std::string_view nameOrPath) {
    // A built-in name wins over a file of the same name.
    if (const TDictionaryInfo* info = FindDictionary(nameOrPath)) return FromKind(info->Kind);
    const std::string path(nameOrPath);
    std::error_code error;
    // With an error code the check returns false instead of throwing, so a failed lookup is
    // reported as an unknown dictionary too.
    if (!std::filesystem::exists(path, error))
        throw EDictionaryError("Unknown dictionary " + path +
                               ": no built-in dictionary has that name and no file has that path");
    TValueSource source;
    source.FFile = std::make_shared<const TDictionary>(TDictionary::LoadFromFile(path));
    return source;
}

TValueSource TValueSource::FromKind(TDictionaryKind kind) {
    TValueSource source;
    source.FKind = kind;
    return source;
}

TValueSource TValueSource::FromMask(std::string_view pattern) {
    TValueSource source;
    source.FMask = std::make_shared<const TValueMask>(TValueMask::Compile(pattern));
    return source;
}

bool TValueSource::IsSet() const noexcept {
    return FKind || FFile || FMask;
}

AnsiString TValueSource::Generate(std::int32_t maxLength, std::uint32_t discriminator) const {
    if (FKind == TDictionaryKind::Email) return GenEmail(maxLength, discriminator);
    // Must come before the general FKind branch. Without a number a key code is drawn there like
    // other built-in values.
    if (FKind == TDictionaryKind::KeyCode && discriminator > 0)
        return GenKeyCode(maxLength, discriminator);
    if (FKind) return GenDictionaryValue(*FKind, maxLength);
    if (FFile) return GenFromDictionary(*FFile, maxLength);
    if (FMask) return FMask->Generate(maxLength);
    return AnsiString();
}

} // namespace zv
