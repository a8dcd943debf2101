// Values of the built-in dictionaries, each fitting a column.
//
// MaxLength is the most characters a value may have; 0 or less means no
// limit (a text BLOB). A pick from a list is one draw, RandomInt(n), among the
// n entries that fit the room left (among all entries when none fits; see
// TDictionary::PickIndex). A value built from several parts drops a trailing
// part that does not fit, and a value still too long is cut to MaxLength; so
// the number of draws of every dictionary but phone depends only on the draws
// themselves, never on MaxLength. The draws, in order:
//
//   first-name, last-name, city, country, country-code, country-code3,
//   currency, currency-code, word: one pick from the list.
//   full-name: a first name (with room for a space and the shortest last
//     name), then a last name; "First Last". 2 draws. In Windows-1250,
//     -1251 and -1253 the last name takes the form of the first name's
//     gender (NameForms.h: "Виктория Алексеева"), but where that form does
//     not fit and the drawn one would.
//   company: a name (with room for a space and the shortest form), then a
//     form such as "Ltd"; "Name Form". 2 draws. In Windows-1251 the form
//     goes first and the name in guillemets: "ООО «Вектор»".
//   street-address: the house number, 1 + RandomInt(999); the street's name;
//     its kind; "12 Maple Avenue". 3 draws, in that order in every code
//     page, which writes the address as its language does: "улица Пушкина,
//     12" (1251), "ul. Polna 12" (1250), "Οδός Ερμού 12" (1253), "Lale Sokak
//     No: 12" (1254). Names, forms, streets and kinds come from the code
//     page's language's lists (BuiltinList).
//   email: a domain (with room for "a.b@"), a first name, a last name; the
//     local part is the two names in lower-case ASCII joined by '.', e.g.
//     "jose.garcia@example.org". 3 draws. The last name agrees with the
//     first as in full-name ("aleksandra.krajewska@..."). Every domain is reserved for
//     examples, so no address reaches a real mailbox.
//   phone: a format among those whose values fit (a mask, phone-formats.txt),
//     then the format's draws (one per digit). 1 + the format's draws, so a
//     shorter column, which leaves fewer formats, can change the count.
//   url: a domain, then a word for the path; "https://domain/word". 2 draws.
//   sentence: the number of words n = 4 + RandomInt(9), then n picks from
//     the everyday words of the code page's language (common-words.txt in
//     English, also the url's paths in every code page, which stay ASCII;
//     common-words-ru.txt, ... in Windows-1251, -1250, -1253, -1254,
//     LanguageWords; the word dictionary draws on the much larger system
//     word list),
//     each among the words that fit what is left; words that do not fit are
//     left out. The first letter upper-case (UpperCaseLetter), a full stop
//     at the end.
//     1 + n draws.
//   paragraph: the number of sentences s = 3 + RandomInt(4), then s
//     sentences as above, joined by a space; a sentence that does not fit
//     what is left is left out (its draws are still taken).
//   first-name-pt, last-name-pt, city-pt, region-pt and the -es ones,
//     region: one pick from the language's list.
//   full-name-pt, full-name-es: as full-name, from the language's lists.
//   street-address-pt, street-address-es: the draws of street-address in
//     its order (number, street, kind), written kind first and number last:
//     "Rua das Flores, 123", "Calle Mayor, 12". 3 draws.
//   guid to title: see TechnicalValues.h.
//   cpf to district-br (Brazil's numbers and places): see BrazilValues.h.
#pragma once

#include <cstdint>

#include "BuiltinDictionaries.h"
#include "rtl/AnsiString.h"

namespace zv {

class TDictionary;

// One value of Kind, at most MaxLength characters long when MaxLength is
// positive.
AnsiString GenDictionaryValue(TDictionaryKind kind, std::int32_t maxLength);

// An e-mail address with the draws of GenDictionaryValue(Email). With a
// Discriminator above 0 its decimal digits follow the names in the local part
// ("jose.garcia17@example.org"); a cut shortens the names, never the digits
// or the domain, unless even those do not fit. Distinct discriminators then
// give distinct addresses for the same draws: a rule that needs unique
// addresses redraws, and passes a discriminator when redrawing alone does not
// find a new one.
AnsiString GenEmail(std::int32_t maxLength, std::uint32_t discriminator);

// One entry of Dictionary (a user's file), one draw, cut to MaxLength when
// that is positive and no entry fits.
AnsiString GenFromDictionary(const TDictionary& dictionary, std::int32_t maxLength);

} // namespace zv
