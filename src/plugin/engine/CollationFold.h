// Texts as a column's collation compares them: a case-insensitive collation
// (UNICODE_CI) takes "a" and "A" for one value, an accent-insensitive one
// (UNICODE_CI_AI, PT_BR) "e" and "é" too. A unique field keys its values by
// the fold of its column, so that it never makes two values the column's
// unique index takes for one.
#pragma once

#include <string>
#include <string_view>

namespace zv {

struct TCollationFold {
    bool IgnoreCase = false;
    bool IgnoreAccents = false;

    bool Folds() const noexcept { return IgnoreCase || IgnoreAccents; }
};

// Text (the plug-in's 8-bit text, in the default code page) folded as Fold
// says, as UTF-8; with nothing to fold, Text unchanged. The fold errs on the
// side of calling values equal: lower case for case, the base letters for
// accents (ß as ss, æ as ae, ø as o, ...), and the characters the Unicode
// collations ignore (controls, the soft hyphen) left out. Two texts the
// column takes for one value fold to one key; a few it tells apart may too,
// which costs a draw, never a duplicate.
std::string FoldForCollation(std::string_view text, TCollationFold fold);

} // namespace zv
