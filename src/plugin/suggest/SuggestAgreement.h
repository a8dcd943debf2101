// The part of "&Suggest rules" that makes a row's values agree where no
// CHECK speaks, by what the columns' names and the rules suggested for them
// say (RowAgreement.h):
//  - an e-mail address (the e-mail dictionary) and a login (LOGIN, USERNAME,
//    USER NAME) made of the row's first and last names (the first-name and
//    last-name dictionaries: FIRST_NAME, CONTACT_FIRST, ...), else of its
//    whole name (the full-name dictionary: FULL_NAME, a person's NAME);
//  - a full name made of the first and last names;
//  - an age (AGE) counted from the birth date (BIRTH, BORN, BIRTHDAY,
//    BIRTHDATE, DOB) to the day the rules are suggested;
//  - a city, region (a state's or province's name or code), country (name
//    or codes) and currency (name or code) of one place, where a table has
//    two of them with the same other words (CITY, STATE, COUNTRY;
//    SHIP_CITY, SHIP_COUNTRY); a country that comes from elsewhere (a
//    parent's row) chooses the place.
// A field takes an agreement only when it is drawn freely (at random or from
// a dictionary; an e-mail or a login also when unique), has no bound from
// another column and no CHECK names it.
//
// Pure code: no toolkit, no host.
#pragma once

#include <vector>

#include "SuggestRowRules.h"
#include "TableSchema.h"
#include "rtl/DateTime.h"

namespace zv {

// Fields: one entry per column of Schema.Columns, in that order, as
// SuggestRowRules takes them. Today: the day ages are counted to.
void SuggestAgreement(const TTableSchema& Schema, std::vector<TRowField>& Fields, TDateTime Today);

} // namespace zv
