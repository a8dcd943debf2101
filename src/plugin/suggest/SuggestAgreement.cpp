/*
 * Makes values of one row agree by giving fields an Agreement, which names the columns a value is
 * made from. The planner walks the columns in three passes, for names, ages and places; each first
 * finds the columns involved, then writes the Agreement and a note into the fields that follow
 * them. First and last names, birth dates and anchor countries are only read here, so they need
 * not be open to change, while a field that takes an Agreement must pass Open. Columns are
 * referred to by name, in the rules as in the notes.
 */
#include "SuggestAgreement.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ColumnPatterns.h"
#include "FieldTypes.h"

namespace zv {

namespace {

// The 16 bytes hold the 10 characters of a four-digit year's date and the terminator; month 3 is
// padded to 03.
std::string IsoDate(TDateTime Day) {
    int Y = 0, M = 0, D = 0;
    DecodeDate(Day, Y, M, D);
    char Text[16];
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", Y, M, D);
    return Text;
}

// Compares whole words in their exact case, so AGE is not found in a name whose word is PAGE.
bool Has(const std::vector<std::string>& Words, std::string_view Word) {
    return std::find(Words.begin(), Words.end(), Word) != Words.end();
}

// substr stops at the text's end, so a text shorter than the prefix just compares unequal; a
// dictionary name that goes on after the prefix matches too.
bool Starts(const AnsiString& Text, std::string_view Prefix) {
    return Text.View().substr(0, Prefix.size()) == Prefix;
}

// Whether a CHECK of the table, or the column's domain, names the column.
bool CheckSpeaks(const TTableSchema& Schema, const TSchemaColumn& Column) {
    // A domain's check counts whatever its text says, since it need not mention the column's name.
    if (!Column.DomainCheck.empty()) return true;
    // toupper is undefined for a negative char, hence the cast of each byte to unsigned char.
    auto Upper = [](std::string Text) {
        for (char& C : Text)
            C = char(std::toupper(static_cast<unsigned char>(C)));
        return Text;
    };
    const std::string Name = Upper(Column.Name);
    // Searched as a substring, not as a word: AGE is also found in a CHECK on PAGE, and the column
    // then keeps its own rule.
    return std::any_of(Schema.Checks.begin(), Schema.Checks.end(), [&](const TSchemaCheck& Check) {
        return Upper(Check.Text).find(Name) != std::string::npos;
    });
}

// Wording for the notes; both country codes read alike, and a value outside the cases gives an
// empty text.
const char* PartName(TPlacePart Part) {
    switch (Part) {
    case TPlacePart::City:
        return "city";
    case TPlacePart::Region:
        return "region";
    case TPlacePart::RegionCode:
        return "region's code";
    case TPlacePart::Country:
        return "country";
    case TPlacePart::CountryCode2:
    case TPlacePart::CountryCode3:
        return "country's code";
    case TPlacePart::Currency:
        return "currency";
    case TPlacePart::CurrencyCode:
        return "currency's code";
    }
    return "";
}

// The part of a place a freely drawn text field takes, by the dictionary
// its name gave it (or, for a state's code, its words and length).
std::optional<TPlacePart> PlacePartOf(const TTestField& Field, const std::vector<std::string>& Words) {
    const std::string_view D = Field.Dictionary.View();
    if (D == "city" || D == "city-br") return TPlacePart::City;
    if (D == "region" || D == "state-br") return TPlacePart::Region;
    if (D == "country") return TPlacePart::Country;
    if (D == "country-code") return TPlacePart::CountryCode2;
    if (D == "country-code3") return TPlacePart::CountryCode3;
    if (D == "currency") return TPlacePart::Currency;
    if (D == "currency-code") return TPlacePart::CurrencyCode;
    // Without a dictionary only a short field with a state's word counts: STATE of length 2 gives
    // RegionCode, of length 30 nothing. A MaxLen of 0 is kept out as well.
    if (D.empty() && Field.MaxLen > 0 && Field.MaxLen <= 3 &&
        (Has(Words, "STATE") || Has(Words, "PROVINCE") || Has(Words, "REGION") ||
         Has(Words, "ESTADO") || Has(Words, "UF")))
        return TPlacePart::RegionCode;
    return std::nullopt;
}

// The words of a place column's name that are not about the place: the
// group it belongs to (SHIP in SHIP_CITY).
std::string GroupOf(const std::vector<std::string>& Words) {
    // Besides the places themselves, words such as CODE, ISO and NAME are dropped, so that
    // COUNTRY_CODE and CITY end in the same group.
    static const std::string_view Place[] = {"CITY",   "TOWN",    "STATE", "PROVINCE", "REGION",
                                             "COUNTY", "COUNTRY", "NATION", "CODE",    "ISO",
                                             "CURRENCY", "NAME",  "CD",
                                             // Portuguese
                                             "CIDADE", "MUNICIPIO", "ESTADO", "UF", "PAIS",
                                             "MOEDA", "NOME"};
    // What remains is joined with blanks in its order: SHIP_CITY and SHIP_COUNTRY both give SHIP,
    // while CITY gives the empty text, which is a group like the others.
    std::string Group;
    for (const std::string& Word : Words)
        if (std::find(std::begin(Place), std::end(Place), Word) == std::end(Place))
            Group += (Group.empty() ? "" : " ") + Word;
    return Group;
}

// Keeps references to the caller's schema and fields, so it must not outlive them. C is throughout
// an index into both the schema's columns and the row fields.
class TAgreementPlanner {
public:
    TAgreementPlanner(const TTableSchema& Schema, std::vector<TRowField>& Fields, TDateTime Today)
        : FSchema(Schema), FFields(Fields), FToday(Today) {}

    // No pass looks at an Agreement another one set; where two would take the same field, the
    // later replaces the earlier.
    void Plan() {
        Names();
        Age();
        Places();
    }

private:
    const std::string& Name(std::size_t C) const { return FSchema.Columns[C].Name; }
    // A field whose own rule an agreement may replace.
    bool Open(std::size_t C, bool UniqueToo = false) const {
        // A field bounded by another column, or one a CHECK speaks of, has to keep the rule that
        // satisfies it, so these are refused before Free is looked at.
        const TRowField& Row = FFields[C];
        if (!Row.Field || !Row.Field->RowBounds.empty() || CheckSpeaks(FSchema, FSchema.Columns[C]))
            return false;
        if (Row.Free) return true;
        const TTestField& F = *Row.Field;
        // With UniqueToo a unique field passes as well, if it is a string drawn from a list or at
        // random; a sequence, a blob or a field with a UniqueTuple does not.
        return UniqueToo && F.Unique && !F.Sequence && F.UniqueTuple.IsEmpty() &&
               (F.GenType == gtFromList || F.GenType == gtRandom) &&
               GeneratorFor(F) == TFieldGenerator::String && F.FieldType != ftBlob;
    }
    void Note(std::size_t C, std::string Line) { FFields[C].Notes.push_back(std::move(Line)); }

    // Sources and takers are collected in one walk before any Agreement is written, because a
    // LOGIN may stand before the names it is made of.
    void Names() {
        std::optional<std::size_t> First, Last, Whole;
        std::vector<std::size_t> Emails, Logins, Fulls;
        for (std::size_t C = 0; C < FFields.size(); ++C) {
            const TTestField* F = FFields[C].Field;
            if (!F) continue;
            const std::vector<std::string> Words = NameWords(Name(C));
            // The first column with such a dictionary is the source. The branches exclude each
            // other, so a USER_NAME with the full-name dictionary counts as a full name, never as
            // a login.
            if (Starts(F->Dictionary, "first-name")) {
                if (!First) First = C;
            } else if (Starts(F->Dictionary, "last-name")) {
                if (!Last) Last = C;
            } else if (Starts(F->Dictionary, "full-name")) {
                Fulls.push_back(C);
            } else if (F->Dictionary.View() == "email" && Open(C, true)) {
                Emails.push_back(C);
            } else if (GeneratorFor(*F) == TFieldGenerator::String && Open(C, true) &&
                       (Has(Words, "LOGIN") || Has(Words, "USERNAME") ||
                        (Has(Words, "USER") && Has(Words, "NAME")))) {
                Logins.push_back(C);
            }
        }
        // With both parts present Whole stays empty, so full names, e-mails and logins all hang
        // from First and Last and no circle of columns can arise.
        const bool Both = First && Last;
        // A full name of the first and last names; else the first full name
        // is where the others' names come from.
        if (Both) {
            for (const std::size_t C : Fulls)
                if (Open(C)) {
                    TRowAgreement& A = FFields[C].Field->Agreement;
                    A = {};
                    A.Kind = TAgreementKind::FullName;
                    A.First = Name(*First);
                    A.Last = Name(*Last);
                    Note(C, "\"" + Name(*First) + " " + Name(*Last) + "\" of the same row, drawn after " +
                                Name(*First) + " and " + Name(*Last) + " (the columns' names; no draw)");
                }
        } else if (!Fulls.empty()) {
            // Here the full name keeps its own rule and becomes the source, also when just one of
            // the two parts exists; further full names are left as they are.
            Whole = Fulls.front();
        }
        // A first or last name alone is not enough to build an address or a login from.
        if (!Both && !Whole) return;
        const std::string From = Both ? Name(*First) + " and " + Name(*Last) : Name(*Whole);
        auto Set = [&](std::size_t C, TAgreementKind Kind) {
            TRowAgreement& A = FFields[C].Field->Agreement;
            // Cleared first, so that nothing of an earlier Agreement stays behind: afterwards
            // either First and Last are filled or Whole is, never both.
            A = {};
            A.Kind = Kind;
            if (Both) {
                A.First = Name(*First);
                A.Last = Name(*Last);
            } else {
                A.Whole = Name(*Whole);
            }
        };
        for (const std::size_t C : Emails) {
            Set(C, TAgreementKind::Email);
            Note(C, "Made of " + From + " of the same row (first.last@domain), drawn after " + From +
                        " (the columns' names; 1 draw, the domain" +
                        (FFields[C].Field->Unique ? "; a repeated address numbered" : "") + ")");
        }
        // An e-mail still costs a draw for its domain; a login costs none, and its note mentions
        // numbering only where the field is unique.
        for (const std::size_t C : Logins) {
            Set(C, TAgreementKind::Login);
            Note(C, "Made of " + From + " of the same row (initial and last name), drawn after " +
                        From + " (the columns' names; no draw" +
                        (FFields[C].Field->Unique ? "; a repeated login numbered" : "") + ")");
        }
    }

    void Age() {
        std::optional<std::size_t> Birth;
        // The loop's own condition ends the search at the first date column with a birth word; a
        // column with another generator is passed over whatever its name.
        for (std::size_t C = 0; C < FFields.size() && !Birth; ++C) {
            const TTestField* F = FFields[C].Field;
            if (!F || GeneratorFor(*F) != TFieldGenerator::Date) continue;
            const std::vector<std::string> Words = NameWords(Name(C));
            for (const std::string_view W : {"BIRTH", "BORN", "BIRTHDAY", "BIRTHDATE", "DOB"})
                if (Has(Words, W)) Birth = C;
        }
        if (!Birth) return;
        for (std::size_t C = 0; C < FFields.size(); ++C) {
            const TTestField* F = FFields[C].Field;
            // Open is asked without UniqueToo: many rows share an age, so a unique field that is
            // not Free keeps its own rule.
            if (!F || !Has(NameWords(Name(C)), "AGE") || !Open(C)) continue;
            const TFieldGenerator G = GeneratorFor(*F);
            if (G != TFieldGenerator::Integer && G != TFieldGenerator::Float) continue;
            TRowAgreement& A = FFields[C].Field->Agreement;
            A = {};
            A.Kind = TAgreementKind::Age;
            A.Birth = Name(*Birth);
            // The rule and its note take the same FToday, so the day shown is the day ages are
            // counted to.
            A.On = FToday;
            Note(C, "Whole years from " + Name(*Birth) + " of the same row to " +
                        IsoDate(FToday) + ", drawn after " + Name(*Birth) +
                        " (the columns' names; no draw)");
        }
    }

    void Places() {
        // Members each take a part of the place, in column order; Anchors are country columns that
        // are read but not changed.
        struct TGroup {
            std::vector<std::pair<std::size_t, TPlacePart>> Members;
            std::vector<std::size_t> Anchors;
        };
        std::map<std::string, TGroup> Groups;
        for (std::size_t C = 0; C < FFields.size(); ++C) {
            const TTestField* F = FFields[C].Field;
            if (!F) continue;
            const std::vector<std::string> Words = NameWords(Name(C));
            // The continue keeps a member from becoming an anchor too. A country column that is
            // not open, or whose part is unknown, falls through to the anchor test.
            if (Open(C) && GeneratorFor(*F) == TFieldGenerator::String) {
                if (const auto Part = PlacePartOf(*F, Words)) {
                    Groups[GroupOf(Words)].Members.emplace_back(C, *Part);
                    continue;
                }
            }
            if (Has(Words, "COUNTRY") || Has(Words, "NATION") || Has(Words, "PAIS"))
                Groups[GroupOf(Words)].Anchors.push_back(C);
        }
        for (auto& [Key, Group] : Groups) {
            // A group needs a member to write to and a second column to agree with: CITY alone is
            // skipped, CITY with an anchor COUNTRY makes 1 + 1 = 2 and goes on, two anchors
            // without a member are skipped.
            if (Group.Members.empty() || Group.Members.size() + Group.Anchors.size() < 2) continue;
            // Columns were walked in order, so this is the member that stands first in the table;
            // it takes the one draw and the others read its place.
            const std::size_t Leader = Group.Members.front().first;
            // Brazil's places where the group's city or state is Brazil's
            // (a Portuguese table's): UF, ESTADO, CIDADE and PAIS of one.
            const bool Brazil = std::any_of(
                Group.Members.begin(), Group.Members.end(), [&](const auto& Member) {
                    // One such member is enough to set Places for the whole group, so that leader
                    // and followers name the same list.
                    const std::string_view D = FFields[Member.first].Field->Dictionary.View();
                    return D == "city-br" || D == "state-br" ||
                           Has(NameWords(Name(Member.first)), "UF");
                });
            const std::string Of = Brazil ? " of Brazil" : "";
            std::string Anchors;
            for (const std::size_t A : Group.Anchors)
                Anchors += (Anchors.empty() ? "" : ", ") + Name(A);
            for (const auto& [C, Part] : Group.Members) {
                TRowAgreement& A = FFields[C].Field->Agreement;
                A = {};
                A.Kind = TAgreementKind::Place;
                A.Part = Part;
                if (Brazil) A.Places = "br";
                // Only the leader carries the Anchors; the others reach the country through
                // Leader, which sets the order: anchors, leader, followers.
                if (C == Leader) {
                    for (const std::size_t Anchor : Group.Anchors)
                        A.Anchors.push_back(Name(Anchor));
                    Note(C, std::string("The ") + PartName(Part) + " of a place" + Of +
                                (Anchors.empty() ? "" : " of the country of " + Anchors +
                                                            ", drawn after " + Anchors) +
                                " (the columns' names; 1 draw, the place)");
                } else {
                    A.Leader = Name(Leader);
                    Note(C, std::string("The ") + PartName(Part) + " of " + Name(Leader) +
                                "'s place, drawn after it (the columns' names; no draw)");
                }
            }
        }
    }

    const TTableSchema& FSchema;
    std::vector<TRowField>& FFields;
    TDateTime FToday;
};

} // namespace

// Notes are added to, not cleared, so lines already there stay in front. An entry without a Field
// is passed over.
void SuggestAgreement(const TTableSchema& Schema, std::vector<TRowField>& Fields, TDateTime Today) {
    TAgreementPlanner(Schema, Fields, Today).Plan();
}

} // namespace zv
