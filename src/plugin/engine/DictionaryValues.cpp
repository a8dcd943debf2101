#include "DictionaryValues.h"

#include <map>
#include <memory>
#include <string>

#include "BrazilValues.h"
#include "Cp1252.h"
#include "Dictionary.h"
#include "NameForms.h"
#include "RandomSource.h"
#include "TechnicalValues.h"
#include "ValueMask.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

// The room a value has: a count of characters, or none for no limit. A room
// of 0 or less lets a pick choose among all entries, which is what a pick
// that nothing fits does, so the arithmetic below needs no special case.
struct TRoom {
    bool Limited;
    std::int32_t Length;

    std::int32_t Left(std::size_t used) const noexcept {
        return Limited ? Length - static_cast<std::int32_t>(used) : 0;
    }
    bool Fits(std::size_t length) const noexcept {
        return !Limited || length <= static_cast<std::size_t>(Length);
    }
};

TRoom RoomOf(std::int32_t maxLength) noexcept {
    return {maxLength > 0, maxLength};
}

AnsiString Finish(std::string_view text, TRoom room) {
    if (!room.Fits(text.size())) text = text.substr(0, static_cast<std::size_t>(room.Length));
    return AnsiString(text);
}

// The lists, looked up once.
struct TSources {
    const TDictionary& FirstNames = BuiltinList("first-names");
    const TDictionary& LastNames = BuiltinList("last-names");
    const TDictionary& Cities = BuiltinList("cities");
    const TDictionary& Countries = BuiltinList("countries");
    const TDictionary& CountryCodes2 = BuiltinList("country-codes-2");
    const TDictionary& CountryCodes3 = BuiltinList("country-codes-3");
    const TDictionary& Currencies = BuiltinList("currencies");
    const TDictionary& CurrencyCodes = BuiltinList("currency-codes");
    const TDictionary& CompanyNames = BuiltinList("company-names");
    const TDictionary& CompanyForms = BuiltinList("company-forms");
    const TDictionary& StreetNames = BuiltinList("street-names");
    const TDictionary& StreetTypes = BuiltinList("street-types");
    const TDictionary& Domains = BuiltinList("domains");
    const TDictionary& Words = BuiltinList("words");
    const TDictionary& CommonWords = BuiltinList("common-words");
    const TDictionary& SentenceWords = LanguageWords();
    const TDictionary& Regions = BuiltinList("regions");
};

// The names and places of one language besides English.
struct TLanguageSources {
    const TDictionary& FirstNames;
    const TDictionary& LastNames;
    const TDictionary& Cities;
    const TDictionary& StreetNames;
    const TDictionary& StreetTypes;
    const TDictionary& Regions;
};

// The lists are those of the default code page (BuiltinList): looked up once
// for each code page.
template <class T, class F> const T& ForCodePage(F make) {
    static std::map<unsigned, std::unique_ptr<const T>> byCodePage;
    std::unique_ptr<const T>& sources = byCodePage[DefaultCodePage().Number()];
    if (!sources) sources = make();
    return *sources;
}

std::unique_ptr<const TLanguageSources> LanguageSources(const std::string& suffix) {
    return std::make_unique<const TLanguageSources>(TLanguageSources{
        BuiltinList("first-names" + suffix), BuiltinList("last-names" + suffix),
        BuiltinList("cities" + suffix), BuiltinList("street-names" + suffix),
        BuiltinList("street-types" + suffix), BuiltinList("regions" + suffix)});
}

const TLanguageSources& Portuguese() {
    return ForCodePage<TLanguageSources>([] { return LanguageSources("-pt"); });
}

const TLanguageSources& Spanish() {
    return ForCodePage<TLanguageSources>([] { return LanguageSources("-es"); });
}

const TSources& Sources() {
    return ForCodePage<TSources>([] { return std::make_unique<const TSources>(); });
}

// Values are put together here, so building one allocates nothing but the
// result. One buffer serves the library: generators run on the dialog's
// thread only, as the random source they share does.
std::string& Scratch() {
    static std::string scratch;
    scratch.clear();
    return scratch;
}

// A pick from A, then one from B; "a b", or "a" when B's pick does not fit.
AnsiString TwoParts(const TDictionary& a, const TDictionary& b, TRoom room) {
    std::string& text = Scratch();
    text = a.Pick(room.Left(1 + static_cast<std::size_t>(b.ShortestLength())));
    const std::string_view second = b.Pick(room.Left(text.size() + 1));
    if (room.Fits(text.size() + 1 + second.size())) text.append(" ").append(second);
    return Finish(text, room);
}

void AppendNumber(std::string& text, std::uint32_t n) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0)
        text += digits[--count];
}

// A first name, then a family name in the form that goes with it
// (NameForms.h): "First Last", 2 draws as TwoParts. A woman's form that does
// not fit where the man's would is left as the man's.
AnsiString FullName(const TDictionary& first, const TDictionary& last, TRoom room) {
    if (!FamilyNamesAgree()) return TwoParts(first, last, room);
    std::string& text = Scratch();
    text = first.Pick(room.Left(1 + static_cast<std::size_t>(last.ShortestLength())));
    const std::string_view drawn = last.Pick(room.Left(text.size() + 1));
    std::string family = AgreeingFamilyName(text, drawn);
    if (!room.Fits(text.size() + 1 + family.size())) family = drawn;
    if (room.Fits(text.size() + 1 + family.size())) text.append(" ").append(family);
    return Finish(text, room);
}

// "ООО «Name»": a name (with room for the shortest form, a space and the
// guillemets), then a form, as TwoParts draws them; the name alone when the
// form does not fit.
AnsiString CompanyFormFirst(const TDictionary& names, const TDictionary& forms, TRoom room) {
    const std::string_view name =
        names.Pick(room.Left(3 + static_cast<std::size_t>(forms.ShortestLength())));
    const std::string_view form = forms.Pick(room.Left(name.size() + 3));
    std::string& text = Scratch();
    if (room.Fits(form.size() + 3 + name.size())) {
        const TCodePage& page = DefaultCodePage();
        text.append(form).append(" ");
        text += page.FromCodePoint(U'\u00AB');
        text.append(name);
        text += page.FromCodePoint(U'\u00BB');
    } else {
        text.append(name);
    }
    return Finish(text, room);
}

AnsiString Company(TRoom room) {
    const TSources& s = Sources();
    if (CodePageLanguage() == "ru") return CompanyFormFirst(s.CompanyNames, s.CompanyForms, room);
    return TwoParts(s.CompanyNames, s.CompanyForms, room);
}

AnsiString StreetAddress(TRoom room) {
    const TSources& s = Sources();
    std::string& text = Scratch();
    AppendNumber(text, static_cast<std::uint32_t>(1 + RandomInt(999)));
    const std::string_view street =
        s.StreetNames.Pick(room.Left(text.size() + 2 + s.StreetTypes.ShortestLength()));
    const std::string_view type = s.StreetTypes.Pick(room.Left(text.size() + 2 + street.size()));
    text.append(" ").append(street);
    if (room.Fits(text.size() + 1 + type.size())) text.append(" ").append(type);
    return Finish(text, room);
}

// The number last, with the draws of StreetAddress in its order (number,
// street, kind): the kind of street first ("Rua das Flores, 123", "ul.
// Polna 12") or after the street ("Lale Sokak No: 12"), BeforeNumber
// between them and the number, which is left out when it does not fit.
AnsiString StreetAddressNumberLast(const TDictionary& streets, const TDictionary& types,
                                   bool typeFirst, std::string_view beforeNumber, TRoom room) {
    std::string number;
    AppendNumber(number, static_cast<std::uint32_t>(1 + RandomInt(999)));
    const std::size_t around = 1 + beforeNumber.size();
    const std::string_view street =
        streets.Pick(room.Left(number.size() + around + types.ShortestLength()));
    const std::string_view type = types.Pick(room.Left(number.size() + around + street.size()));
    std::string& text = Scratch();
    if (typeFirst)
        text.append(type).append(" ").append(street);
    else
        text.append(street).append(" ").append(type);
    if (room.Fits(text.size() + beforeNumber.size() + number.size()))
        text.append(beforeNumber).append(number);
    return Finish(text, room);
}

AnsiString StreetAddressTypeFirst(const TLanguageSources& s, TRoom room) {
    return StreetAddressNumberLast(s.StreetNames, s.StreetTypes, true, ", ", room);
}

// The street address as the default code page's language writes it:
// "12 Maple Avenue", "улица Пушкина, 12", "ul. Polna 12", "Οδός Ερμού 12",
// "Lale Sokak No: 12"; 3 draws (number, street, kind) in each.
AnsiString LocalStreetAddress(TRoom room) {
    const TSources& s = Sources();
    const std::string_view language = CodePageLanguage();
    if (language == "ru")
        return StreetAddressNumberLast(s.StreetNames, s.StreetTypes, true, ", ", room);
    if (language == "pl" || language == "el")
        return StreetAddressNumberLast(s.StreetNames, s.StreetTypes, true, " ", room);
    if (language == "tr")
        return StreetAddressNumberLast(s.StreetNames, s.StreetTypes, false, " No: ", room);
    return StreetAddress(room);
}

AnsiString Phone(TRoom room) {
    const auto formats = PhoneFormats();
    const int fitting = CountPhoneFormatsFitting(room.Limited ? room.Length : 0);
    const int index = RandomInt(fitting > 0 ? fitting : static_cast<int>(formats.size()));
    return formats[static_cast<std::size_t>(index)].Generate(room.Limited ? room.Length : 0);
}

AnsiString Url(TRoom room) {
    const TSources& s = Sources();
    std::string& text = Scratch();
    text = "https://";
    text += s.Domains.Pick(room.Left(text.size()));
    const std::string_view word = s.CommonWords.Pick(room.Left(text.size() + 1));
    if (room.Fits(text.size() + 1 + word.size())) text.append("/").append(word);
    return Finish(text, room);
}

// Appends a sentence to Text within Room (counted from the start of Text),
// taking all its draws. Returns false, leaving Text as it was, when not even
// one word and the full stop fit; then First holds the first word drawn.
bool AppendSentence(std::string& text, TRoom room, std::string_view& first) {
    const TDictionary& words = Sources().SentenceWords;
    const int count = 4 + RandomInt(9);
    const std::size_t start = text.size();
    for (int i = 0; i < count; ++i) {
        const std::size_t gap = text.size() > start ? 1 : 0;
        // One character stays free for the full stop.
        const std::string_view word = words.Pick(room.Left(text.size() + gap + 1));
        if (i == 0) first = word;
        if (!room.Fits(text.size() + gap + word.size() + 1)) continue;
        if (gap) text += ' ';
        text += word;
    }
    if (text.size() == start) return false;
    text[start] = UpperCaseLetter(text[start]);
    text += '.';
    return true;
}

AnsiString Sentence(TRoom room) {
    std::string& text = Scratch();
    std::string_view first;
    // Not even one word and a full stop fit: the first word, cut.
    if (!AppendSentence(text, room, first)) return Finish(first, room);
    return Finish(text, room);
}

AnsiString Paragraph(TRoom room) {
    const int count = 3 + RandomInt(4);
    std::string& text = Scratch();
    std::string_view first;
    for (int i = 0; i < count; ++i) {
        // A sentence after the first starts after a space, which is taken
        // back when the sentence does not fit.
        const std::size_t before = text.size();
        if (before > 0) text += ' ';
        std::string_view firstWord;
        if (!AppendSentence(text, room, firstWord)) text.resize(before);
        if (i == 0) first = firstWord;
    }
    if (text.empty()) return Finish(first, room);
    return Finish(text, room);
}

} // namespace

AnsiString GenEmail(std::int32_t maxLength, std::uint32_t discriminator) {
    const TSources& s = Sources();
    const TRoom room = RoomOf(maxLength);
    char digitText[10];
    std::size_t digitCount = 0;
    for (std::uint32_t n = discriminator; n > 0; n /= 10)
        digitText[digitCount++] = static_cast<char>('0' + n % 10);
    // The part before the '@' needs a character: a digit, else a letter.
    const std::size_t fewestNames = digitCount > 0 ? 0 : 1;
    // A domain that leaves room for "x.y", else one that leaves room for
    // the fewest names (a short column numbered with several digits).
    std::int32_t domainRoom = room.Left(4 + digitCount);
    if (room.Limited && s.Domains.CountFitting(domainRoom) == 0)
        domainRoom = room.Left(1 + fewestNames + digitCount);
    const std::string_view domain = s.Domains.Pick(domainRoom);
    const std::size_t tail = 1 + domain.size() + digitCount; // the digits and "@domain"
    std::string& text = Scratch();
    const std::string_view first = s.FirstNames.Pick(room.Left(tail + 2));
    AppendAsciiFold(first, text);
    text += '.';
    const std::string_view last = s.LastNames.Pick(room.Left(tail + text.size()));
    if (FamilyNamesAgree())
        AppendAsciiFold(AgreeingFamilyName(first, last), text);
    else
        AppendAsciiFold(last, text);
    if (room.Limited && text.size() + tail > static_cast<std::size_t>(room.Length) &&
        tail + fewestNames <= static_cast<std::size_t>(room.Length)) {
        text.resize(static_cast<std::size_t>(room.Length) - tail);
        while (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    while (digitCount > 0)
        text += digitText[--digitCount];
    text += '@';
    text += domain;
    return Finish(text, room);
}

AnsiString GenFromDictionary(const TDictionary& dictionary, std::int32_t maxLength) {
    return Finish(dictionary.Pick(maxLength), RoomOf(maxLength));
}

AnsiString GenDictionaryValue(TDictionaryKind kind, std::int32_t maxLength) {
    const TSources& s = Sources();
    const TRoom room = RoomOf(maxLength);
    using K = TDictionaryKind;
    switch (kind) {
    case K::FirstName:
        return GenFromDictionary(s.FirstNames, maxLength);
    case K::LastName:
        return GenFromDictionary(s.LastNames, maxLength);
    case K::FullName:
        return FullName(s.FirstNames, s.LastNames, room);
    case K::City:
        return GenFromDictionary(s.Cities, maxLength);
    case K::Country:
        return GenFromDictionary(s.Countries, maxLength);
    case K::CountryCode2:
        return GenFromDictionary(s.CountryCodes2, maxLength);
    case K::CountryCode3:
        return GenFromDictionary(s.CountryCodes3, maxLength);
    case K::Currency:
        return GenFromDictionary(s.Currencies, maxLength);
    case K::CurrencyCode:
        return GenFromDictionary(s.CurrencyCodes, maxLength);
    case K::Company:
        return Company(room);
    case K::StreetAddress:
        return LocalStreetAddress(room);
    case K::Email:
        return GenEmail(maxLength, 0);
    case K::Phone:
        return Phone(room);
    case K::Url:
        return Url(room);
    case K::Word:
        return GenFromDictionary(s.Words, maxLength);
    case K::Sentence:
        return Sentence(room);
    case K::Paragraph:
        return Paragraph(room);
    case K::FirstNamePt:
        return GenFromDictionary(Portuguese().FirstNames, maxLength);
    case K::LastNamePt:
        return GenFromDictionary(Portuguese().LastNames, maxLength);
    case K::FullNamePt:
        return TwoParts(Portuguese().FirstNames, Portuguese().LastNames, room);
    case K::CityPt:
        return GenFromDictionary(Portuguese().Cities, maxLength);
    case K::StreetAddressPt:
        return StreetAddressTypeFirst(Portuguese(), room);
    case K::RegionPt:
        return GenFromDictionary(Portuguese().Regions, maxLength);
    case K::FirstNameEs:
        return GenFromDictionary(Spanish().FirstNames, maxLength);
    case K::LastNameEs:
        return GenFromDictionary(Spanish().LastNames, maxLength);
    case K::FullNameEs:
        return TwoParts(Spanish().FirstNames, Spanish().LastNames, room);
    case K::CityEs:
        return GenFromDictionary(Spanish().Cities, maxLength);
    case K::StreetAddressEs:
        return StreetAddressTypeFirst(Spanish(), room);
    case K::RegionEs:
        return GenFromDictionary(Spanish().Regions, maxLength);
    case K::Region:
        return GenFromDictionary(s.Regions, maxLength);
    default:
        return IsBrazilKind(kind) ? GenBrazilValue(kind, maxLength)
                                  : GenTechnicalValue(kind, maxLength);
    }
}

} // namespace zv
