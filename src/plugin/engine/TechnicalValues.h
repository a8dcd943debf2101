// Values of software and networks, and readable text for columns whose
// names say nothing: the built-in dictionaries from guid to title
// (BuiltinDictionaries.h).
//
// Every value fits MaxLength (0 or less: no limit) and, but for guid-bytes,
// is printable Windows-1252 made of letters, digits, blanks and . , ' - @ / : ( ) + & #
// only. The draws of a value never depend on MaxLength; in order:
//
//   guid: two steps of the random source (64 bits) spread over the 32
//     hexadecimal digits of a version-4 GUID; "{...}" in 38 characters or
//     more, 8-4-4-4-12 with hyphens in 36 or more, 32 digits below. 2 draws.
//   guid-bytes: the same GUID (the same 2 draws give the same one) as its 16
//     bytes in the order it is written, for a CHAR(16) CHARACTER SET OCTETS
//     column: raw bytes, the one kind here that is no text. 2 draws.
//   hex: two steps spread over lower-case hexadecimal digits, as many as the
//     column holds (64 without a limit): a hash, digest, token or checksum.
//     2 draws.
//   password-hash: two steps as for hex; "pbkdf2-sha256:600000:" then a salt
//     of 16 digits, ':' and the digest, cut to the column; a column of fewer
//     than 40 characters gets the digits alone. Never a real password. 2.
//   ip-address: the network, RandomInt(3), among the ranges kept for
//     documentation (192.0.2, 198.51.100, 203.0.113), then the host,
//     1 + RandomInt(254). 2 draws.
//   mac-address: two draws of RandomInt(2^24); a locally administered
//     address, "0a:1b:2c:3d:4e:5f" (its first byte's bit 1 set, bit 0
//     clear). 2 draws.
//   host-name: a word (common-words), a number 1 + RandomInt(99);
//     "lantern-07.example" (a reserved domain). 2 draws.
//   file-name: a word, a number 1 + RandomInt(999), an extension;
//     "invoice-042.pdf". 3 draws.
//   file-path: a folder (folders.txt), a word for the subfolder, then a file
//     name's 3 draws; "/srv/data/harbor/invoice-042.pdf". 5 draws.
//   mime-type, time-zone, language-code, locale, language, colour: one pick.
//   class-name: a word for the package, a word for the class, a suffix
//     (RandomInt(8)); "org.example.harbor.LanternService". 3 draws.
//   version: major RandomInt(10), minor RandomInt(20), patch RandomInt(50);
//     "3.14.7". 3 draws.
//   cron: the minute 5 * RandomInt(12), the hour RandomInt(24), the days
//     RandomInt(6) of six forms; "15 8 1-31 1-12 1-5" (no '*': every field
//     written as a range or list). 3 draws.
//   year: 1990 + RandomInt(37), so 1990 to 2026; its last digits in a
//     column of fewer than 4 characters. 1 draw.
//   code: three upper-case letters, RandomInt(26^3), then digits,
//     RandomInt(10^9), up to the column's length or 12 characters; in 3
//     characters or fewer the letters alone. 2 draws.
//   key-code: see GenKeyCode; without a number, n = 1 + RandomInt(2^31 - 1).
//     1 draw.
//   title: the number of words n = 2 + RandomInt(3), then n picks from the
//     everyday words of the code page's language (LanguageWords: English in
//     Windows-1252, Russian in -1251, ...), each capitalised, words that do
//     not fit left out; "Silver Harbor Lantern", "Ясный Город Мост".
//     1 + n draws.
#pragma once

#include <cstdint>

#include "BuiltinDictionaries.h"
#include "rtl/AnsiString.h"

namespace zv {

// Whether Kind is one of the dictionaries above.
bool IsTechnicalKind(TDictionaryKind kind) noexcept;

// One value of Kind (one of the above) with its draws.
AnsiString GenTechnicalValue(TDictionaryKind kind, std::int32_t maxLength);

// The code numbered N (N >= 1) for a key column of MaxLength characters, no
// draw: codes of the same length differ for different N below the number of
// codes of that length, so a key or unique column is unique by
// construction. Up to 12 characters (10 without a limit): three upper-case
// letters and digits ("QXT0004217"), in 3 or fewer letters and digits at
// every place. The numbers are scattered by a fixed permutation, so
// neighbours do not look alike.
AnsiString GenKeyCode(std::int32_t maxLength, std::uint32_t n);

} // namespace zv
