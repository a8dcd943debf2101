// Brazil's numbers, places and companies: the built-in dictionaries from
// cpf to company-br (BuiltinDictionaries.h), suggested for columns whose names are
// Portuguese (SuggestText.h).
//
// Every value fits MaxLength (0 or less: no limit), cut when no form fits,
// and is printable Windows-1252. The draws of a value never depend on
// MaxLength; in order:
//
//   cpf: the nine digits, RandomInt(10^9), then the two check digits as the
//     Receita computes them (nine equal digits, which no CPF has, get their
//     last one raised by 1 mod 10). "123.456.789-09" in 14 characters or
//     more, the 11 digits below. 1 draw.
//   cnpj: the eight digits of the company, RandomInt(10^8), the branch 0001
//     (the head office) and the two check digits. "12.345.678/0001-95" in 18
//     characters or more, the 14 digits below. 1 draw.
//   phone-br: a landline. The area code (DDD), RandomInt(of the codes below),
//     the first digit 2 + RandomInt(4), then seven digits RandomInt(10^7).
//     "(11) 3456-7890" in 14 characters or more, "11 3456-7890" in 12 or 13,
//     "1134567890" in 10 or 11, "3456-7890" in 9, the eight digits below.
//     3 draws.
//   mobile-br: the area code as above, a 9, then eight digits RandomInt(10^8).
//     "(11) 98765-4321" in 15 or more, "11 98765-4321" in 13 or 14,
//     "11987654321" in 11 or 12, "98765-4321" in 10, the nine digits below.
//     2 draws.
//   Brazil keeps no numbers for fiction: these have the form of real ones
//   and may be someone's; they are test data, not for dialling.
//   city-br, state-br, district-br: one pick from cities-br, states-br and
//     districts-br.
//   company-br: a name (company-names-br, with room for a blank and the
//     shortest form), then a legal form (company-forms-br: Ltda, S.A., ME,
//     ...), "Comercial Horizonte Ltda", the name alone where the form does
//     not fit. 2 draws.
#pragma once

#include <cstdint>

#include "BuiltinDictionaries.h"
#include "rtl/AnsiString.h"

namespace zv {

// Whether Kind is one of the dictionaries above.
bool IsBrazilKind(TDictionaryKind kind) noexcept;

// One value of Kind (one of the above) with its draws.
AnsiString GenBrazilValue(TDictionaryKind kind, std::int32_t maxLength);

// The two check digits of the first Count (9 for a CPF, 12 for a CNPJ)
// digits of Digits ('0' to '9'), written at Digits[Count] and
// Digits[Count + 1].
void SetCheckDigits(char* digits, int count) noexcept;

} // namespace zv
