// The record rules of values that agree with the rest of their record
// (RowAgreement.h): each is drawn after the fields it reads
// (TRecordRule::Reads) and reads their values from the record.
//
// Draws per record, after the field's NULL draw (FieldRunRules.h):
//  - full name: none; the first and the last name's texts, "First Last"
//    (one of them alone when the other is NULL or empty).
//  - e-mail: one draw, the domain (a pick of the e-mail dictionary's
//    domains among those that leave room for the local part); the local part
//    is the first and the last name in lower-case ASCII joined by '.'
//    ("jose.garcia@example.org"), shortened to fit. Names from a field that
//    holds a whole name: its first and its last word.
//  - login: none; the first name's initial and the last name in lower-case
//    ASCII ("jgarcia"), cut to the field's length.
//  - an e-mail or a login of a unique field: an address the run made or the
//    column holds takes the run's next number (1, 2, ...) before the '@' (at
//    the end of a login), with no draw, until it is a new one.
//  - age: none; the whole years from the birth date to the rule's day,
//    within the field's range.
//  - place: the group's leader is drawn first (after the anchors), its
//    other fields after it. The first of them that is not NULL in the
//    record (the leader unless its NULL draw made it NULL) takes one draw,
//    RandomInt(n), the record's place: among the n places of the country
//    the anchors name (of its region, for a name of one such as England; of
//    every country when there is no anchor or it is NULL) whose city and
//    region fit the group's fields (PlaceTable.h, in the list's order; a
//    group of a Portuguese table draws among Brazil's places alone,
//    places-br.txt, so an anchor naming another country leaves it to its
//    own rules). No draw for a country without such places (the
//    country's own parts still agree), nor for an anchor that names no
//    country the table knows (then every field of the group takes its own
//    draws). Each field of the group takes its part of the place, no draw.
// Where the fields read give nothing to agree with (no name, a NULL birth
// date, no place), the field takes its own rule's draws and value. A text
// longer than the field is cut to it (a region's name gives way to its
// code where that fits).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RecordContext.h"
#include "TestField.h"
#include "ZVIntf.h"

namespace zv {

// One record rule for each field of Fields (the run's copies, by index)
// whose agreement the run can honour: the fields it reads are in the run
// and it draws at random or from its list. Null elsewhere. Reads a unique
// e-mail's or login's column values from the host (as a unique rule does).
std::vector<std::unique_ptr<TRecordRule>>
MakeAgreementRules(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                   std::int32_t Db, const char* Table);

} // namespace zv
