// Places whose parts belong together: cities with their region and country,
// and countries with their codes and currency (data/dictionaries/places.txt
// and countries-facts.txt, compiled in). Every text is ASCII, so that every
// code page holds it. Brazil's own list (places-br.txt) is read in the
// default code page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RowAgreement.h"

namespace zv {

struct TCountryFacts {
    std::string Code2, Code3, Name, CurrencyCode, Currency;
    std::vector<std::string> OtherNames;
    // Other names of one region of the country (England): the name and the
    // region, whose places alone it names.
    std::vector<std::pair<std::string, std::string>> RegionNames;
};

struct TPlace {
    std::string City, Region, RegionCode;
    int Country = -1; // into Countries()
};

class TPlaceTable {
public:
    // The compiled-in table, read once.
    static const TPlaceTable& Builtin();
    // The table of place list List: "" every country's (places.txt), "br"
    // Brazil's (places-br.txt: its cities, states and UF codes in the default
    // code page, the country named Brasil); Builtin() for a name not known.
    static const TPlaceTable& Builtin(std::string_view list);
    // Reads the two lists' texts (the formats their files describe); a line
    // of the wrong shape, or a place of a country not listed, is left out.
    static TPlaceTable Parse(std::string_view countries, std::string_view places);

    std::span<const TCountryFacts> Countries() const noexcept { return FCountries; }
    std::span<const TPlace> Places() const noexcept { return FPlaces; }
    // The places of country C (an index into Countries()), in the list's order.
    std::span<const int> PlacesOf(int c) const noexcept;
    // The country a text names: its name, either code or another name it goes
    // by, compared without regard to case and to blanks around it; -1 for none.
    // A name of one region of it sets Region to the region's name (else
    // empty).
    int CountryNamed(std::string_view text, std::string_view* region = nullptr) const noexcept;

    // The text of Part for country C and place P (-1: none; then a part of a
    // place is empty).
    std::string_view Part(TPlacePart part, int c, int p) const noexcept;

private:
    std::vector<TCountryFacts> FCountries;
    std::vector<TPlace> FPlaces;
    std::vector<std::vector<int>> FByCountry;
};

} // namespace zv
