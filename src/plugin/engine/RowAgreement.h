// Values of a record that agree with one another by what their columns'
// names say, where no CHECK speaks: an e-mail address or a login made of the
// same row's names, a full name of its first and last names, an age that
// agrees with the birth date, and a city, region, country and currency of
// one country. "&Suggest rules" sets them (suggest/SuggestAgreement.h); a run draws
// the field after the fields it reads, with the draws AgreementRule.h
// lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace zv {

enum class TAgreementKind : std::uint8_t {
    None,
    Email,    // first.last@domain of the row's names
    Login,    // the first name's initial and the last name: jgarcia
    FullName, // "First Last"
    Age,      // whole years from the row's birth date to a day
    Place,    // a part of one place (PlaceTable.h)
};

// Which part of a place a field of a place group takes.
enum class TPlacePart : std::uint8_t {
    City,
    Region,     // the region's name; its code where the name does not fit
    RegionCode, // a state's or province's code (CA, ON, NSW)
    Country,
    CountryCode2,
    CountryCode3,
    Currency,
    CurrencyCode,
};

struct TRowAgreement {
    TAgreementKind Kind = TAgreementKind::None;
    // Email, Login, FullName: the fields of the first and of the last name;
    // or, with both empty, Whole, a field holding "First Last".
    std::string First, Last, Whole;
    // Age: the birth date's field and the day the years are counted to (the
    // day the rule was suggested, so a run does not depend on the day it runs).
    std::string Birth;
    TDateTime On = 0;
    // Place: this field's part; Leader, the group's field that draws the
    // place (empty: this field is the leader); Anchors (the leader's only),
    // fields of the group whose values come from elsewhere (a parent's
    // country) and choose the country.
    TPlacePart Part = TPlacePart::City;
    std::string Leader;
    std::vector<std::string> Anchors;
    // Place: the place list the group draws from (TPlaceTable::Builtin):
    // empty, every country's; "br", Brazil's, for a table whose column names
    // are Portuguese.
    std::string Places;

    bool operator==(const TRowAgreement&) const = default;
};

} // namespace zv
