// The forms a family name takes with the given name beside it, in the
// language of the run's code page: a Russian, Polish or Greek woman's
// family name is not her father's (Виктория Алексеева, Aleksandra
// Krajewska, Μαρία Παπαδοπούλου). The built-in lists hold the men's forms;
// a name is put into the woman's form where the given name is a woman's.
// Nothing here draws.
//
// Languages (BuiltinDictionaries.h, CodePageLanguage): Russian (1251),
// Polish (1250) and Greek (1253) inflect; Turkish (1254), English and the
// other code pages keep every name as it is.
//
// A given name is a woman's when, in Russian, it ends in а or я (but Илья,
// Никита, Фома, Кузьма, Лука, Савва, Данила) or is Любовь; in Polish, when
// it ends in a (but Kuba, Barnaba, Bonawentura); in Greek, when it ends in
// neither ς nor ων. A family name takes the woman's form by its ending,
// the first rule that matches:
//   Russian: -ский/-цкий/-ой/-ый -> -ская/-цкая/-ая/-ая, -ий after к, г,
//     х -> -ая; -ов, -ев, -ёв, -ин, -ын + а; others (Шевченко, Черных)
//     stay.
//   Polish: -ski, -cki, -dzki -> -ska, -cka, -dzka; -ny -> -na; others
//     (Nowak, Kowalczyk) stay.
//   Greek: the genitive of the man's form: -όπουλος -> -οπούλου, -ος ->
//     -ου (-ός -> -ού), -ης/-ής -> -η/-ή but -ίδης/-άδης -> -ίδου/-άδου,
//     -ας/-άς -> -α/-ά; a name in -ου (Γεωργίου) stays.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// Whether family names of the default code page's language change with the
// given name beside them.
bool FamilyNamesAgree() noexcept;

// Whether First (in the default code page) is a woman's given name in the
// default code page's language; false in a language whose family names do
// not agree.
bool IsWomansName(std::string_view first);

// Last in the form that goes with First (both in the default code page):
// the woman's form when First is a woman's name, else Last as it is.
std::string AgreeingFamilyName(std::string_view first, std::string_view last);

} // namespace zv
