/*
 * Parses line lists with semicolon-separated parts into countries and places that refer to each
 * other by index, then answers lookups on them. Countries are read first, because each place line
 * is tied to its country by the two-letter code and dropped when none matches. The built-in tables
 * are static and filled on first use, so callers may keep the references and views they get.
 * CountryNamed turns text into the index that PlacesOf and Part take.
 */
#include "PlaceTable.h"

#include <cctype>
#include <map>

#include "rtl/CodePage.h"

#include "DictionaryData.h"

namespace zv {

namespace {

// Returns a view into the same characters, so it lives no longer than the text passed in. The
// casts matter because isspace is undefined for negative values, which bytes above 127 become
// where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The lines of a list that carry an entry: blanks dropped, comments and
// blank lines skipped.
template <class F> void ForEachLine(std::string_view text, F each) {
    while (!text.empty()) {
        const std::size_t End = text.find('\n');
        const std::string_view Line = Trim(text.substr(0, End));
        // Without a newline End is npos: the line is then the whole remainder and the loop ends,
        // so the last line needs no line break.
        text = End == std::string_view::npos ? std::string_view() : text.substr(End + 1);
        if (!Line.empty() && Line.front() != '#') each(Line);
    }
}

// Empty parts are kept so that positions stay fixed: "a;;b" gives three parts, and an empty line
// gives one empty part. Parse relies on this when it checks the number of parts.
std::vector<std::string> Split(std::string_view line, char separator) {
    std::vector<std::string> Parts;
    for (;;) {
        const std::size_t At = line.find(separator);
        Parts.emplace_back(Trim(line.substr(0, At)));
        if (At == std::string_view::npos) return Parts;
        line.remove_prefix(At + 1);
    }
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t I = 0; I < a.size(); ++I)
        if (std::toupper(static_cast<unsigned char>(a[I])) !=
            std::toupper(static_cast<unsigned char>(b[I])))
            return false;
    return true;
}

// An unknown name gives an empty text, which Parse turns into an empty table.
std::string_view ListText(std::string_view name) {
    for (const TEmbeddedList& List : EmbeddedLists())
        if (name == List.Name) return List.Text;
    return {};
}

} // namespace

const TPlaceTable& TPlaceTable::Builtin() {
    static const TPlaceTable Table = Parse(ListText("countries-facts"), ListText("places"));
    return Table;
}

const TPlaceTable& TPlaceTable::Builtin(std::string_view list) {
    if (list != "br") return Builtin();
    // One table for each code page a run uses; generators and suggestions
    // run on the dialog's thread only, so the map needs no lock.
    static std::map<unsigned, TPlaceTable> ByCodePage;
    const TCodePage& Page = DefaultCodePage();
    // Inserts an empty table only when this code page number is new, so each list is converted
    // once. Map nodes do not move, so references returned earlier stay valid when another code
    // page is added.
    auto [It, New] = ByCodePage.try_emplace(Page.Number());
    if (New) {
        std::string Places, Line;
        ForEachLine(ListText("places-br"), [&](std::string_view Utf8) {
            // Lines whose conversion reports failure are left out whole.
            if (Page.FromUtf8Exactly(Utf8, Line)) Places += Line + '\n';
        });
        // The single country line has the six parts Parse expects; "Brazil" in the last one lets
        // CountryNamed find the country by that name too.
        It->second = Parse("BR;BRA;Brasil;BRL;Real;Brazil", Places);
    }
    return It->second;
}

TPlaceTable TPlaceTable::Parse(std::string_view countries, std::string_view places) {
    TPlaceTable Table;
    ForEachLine(countries, [&](std::string_view Line) {
        std::vector<std::string> Parts = Split(Line, ';');
        // The two-letter code and the name are required; the other four parts may be empty, but
        // their separators must be there.
        if (Parts.size() != 6 || Parts[0].empty() || Parts[2].empty()) return;
        TCountryFacts Facts{Parts[0], Parts[1], Parts[2], Parts[3], Parts[4], {}, {}};
        if (!Parts[5].empty())
            for (std::string& Other : Split(Parts[5], '|')) {
                // An entry "A>B" makes A a name for region B, and a plain "C" another name of the
                // country, so "A>B|C" fills both lists. An entry with nothing before or after its
                // first '>' goes into neither.
                const std::size_t At = Other.find('>');
                if (At != std::string::npos && At > 0 && At + 1 < Other.size())
                    Facts.RegionNames.emplace_back(Other.substr(0, At), Other.substr(At + 1));
                else if (!Other.empty() && At == std::string::npos)
                    Facts.OtherNames.push_back(std::move(Other));
            }
        Table.FCountries.push_back(std::move(Facts));
    });
    // Sized only once all countries are known, so that a country without places still has its own
    // empty list and the indexes of both vectors match.
    Table.FByCountry.resize(Table.FCountries.size());
    ForEachLine(places, [&](std::string_view Line) {
        std::vector<std::string> Parts = Split(Line, ';');
        if (Parts.size() != 4 || Parts[0].empty()) return;
        int Country = -1;
        // The code must match exactly, case included; if two countries share it, the last one gets
        // the place.
        for (std::size_t C = 0; C < Table.FCountries.size(); ++C)
            if (Table.FCountries[C].Code2 == Parts[3]) Country = int(C);
        if (Country < 0) return;
        // Must come before the push below: the current size is the index the new place is about to
        // get, 2 when two are already stored.
        Table.FByCountry[std::size_t(Country)].push_back(int(Table.FPlaces.size()));
        Table.FPlaces.push_back({Parts[0], Parts[1], Parts[2], Country});
    });
    return Table;
}

std::span<const int> TPlaceTable::PlacesOf(int c) const noexcept {
    // Takes the -1 of CountryNamed as it is and gives an empty span for it.
    if (c < 0 || std::size_t(c) >= FByCountry.size()) return {};
    return FByCountry[std::size_t(c)];
}

int TPlaceTable::CountryNamed(std::string_view text, std::string_view* region) const noexcept {
    text = Trim(text);
    if (region) *region = {};
    // Without this an empty text would match a country whose three-letter code is empty.
    if (text.empty()) return -1;
    for (std::size_t C = 0; C < FCountries.size(); ++C) {
        const TCountryFacts& Facts = FCountries[C];
        // Region names are tried before the country's own names, and the first country that
        // matches in list order wins. Region then views a string of the table and is valid as long
        // as the table is.
        for (const auto& [Name, Region] : Facts.RegionNames)
            if (SameText(text, Name)) {
                if (region) *region = Region;
                return int(C);
            }
        if (SameText(text, Facts.Name) || SameText(text, Facts.Code2) ||
            SameText(text, Facts.Code3))
            return int(C);
        for (const std::string& Other : Facts.OtherNames)
            if (SameText(text, Other)) return int(C);
    }
    return -1;
}

std::string_view TPlaceTable::Part(TPlacePart part, int c, int p) const noexcept {
    const TPlace* Place = p >= 0 && std::size_t(p) < FPlaces.size() ? &FPlaces[std::size_t(p)]
                                                                     : nullptr;
    // A valid place overrides the country passed in, so the parts of one place cannot come from
    // two countries: a place of country 3 asked for with c = 5 gives country 3's name.
    if (Place) c = Place->Country;
    const TCountryFacts* Facts =
        c >= 0 && std::size_t(c) < FCountries.size() ? &FCountries[std::size_t(c)] : nullptr;
    switch (part) {
    case TPlacePart::City:
        return Place ? std::string_view(Place->City) : std::string_view();
    case TPlacePart::Region:
        return Place ? std::string_view(Place->Region) : std::string_view();
    case TPlacePart::RegionCode:
        return Place ? std::string_view(Place->RegionCode) : std::string_view();
    case TPlacePart::Country:
        return Facts ? std::string_view(Facts->Name) : std::string_view();
    case TPlacePart::CountryCode2:
        return Facts ? std::string_view(Facts->Code2) : std::string_view();
    case TPlacePart::CountryCode3:
        return Facts ? std::string_view(Facts->Code3) : std::string_view();
    case TPlacePart::Currency:
        return Facts ? std::string_view(Facts->Currency) : std::string_view();
    case TPlacePart::CurrencyCode:
        return Facts ? std::string_view(Facts->CurrencyCode) : std::string_view();
    }
    return {};
}

} // namespace zv
