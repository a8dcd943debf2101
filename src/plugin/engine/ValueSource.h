// The realistic-value rule of one field, ready for a run: a built-in
// dictionary, a user's dictionary file or a mask, resolved and checked once
// before the first record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BuiltinDictionaries.h"
#include "rtl/AnsiString.h"

namespace zv {

class TDictionary;
class TValueMask;

class TValueSource {
public:
    // No rule: Generate must not be called.
    TValueSource();
    ~TValueSource();
    TValueSource(TValueSource&&) noexcept;
    TValueSource& operator=(TValueSource&&) noexcept;

    // NameOrPath names a built-in dictionary (see FindDictionary) or else is
    // the path of a dictionary file, read now. Raises EDictionaryError when
    // it is neither ("Unknown dictionary <name>: no built-in dictionary has
    // that name and no file has that path" for a name without a file).
    static TValueSource FromDictionary(std::string_view nameOrPath);
    static TValueSource FromKind(TDictionaryKind kind);
    // Raises EMaskError for a pattern that is no mask.
    static TValueSource FromMask(std::string_view pattern);

    bool IsSet() const noexcept;
    // Whether Generate reads a discriminator: the e-mail dictionary's and
    // key-code's.
    bool TakesDiscriminator() const noexcept {
        return FKind == TDictionaryKind::Email || NumbersEveryValue();
    }
    // Whether every value of a unique field should carry the run's next
    // number: key-code, whose numbered values are unique by construction.
    bool NumbersEveryValue() const noexcept { return FKind == TDictionaryKind::KeyCode; }
    // One value of at most MaxLength characters (no limit when 0 or less),
    // with the draws of the dictionary or mask. A Discriminator above 0 goes
    // into an e-mail address (GenEmail), is the number of a key code
    // (GenKeyCode, no draw) and is ignored by every other rule.
    AnsiString Generate(std::int32_t maxLength, std::uint32_t discriminator = 0) const;

private:
    std::optional<TDictionaryKind> FKind;
    std::shared_ptr<const TDictionary> FFile;
    std::shared_ptr<const TValueMask> FMask;
};

} // namespace zv
