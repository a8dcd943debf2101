/*
 * Builds random names, addresses, phone numbers, links and prose from the built-in word lists,
 * within an optional length limit. GenDictionaryValue turns the limit into a TRoom and hands it to
 * the builder for the requested kind. The composed values pick their parts in turn, each from the
 * room the earlier parts leave, and drop optional parts that do not fit. Finish then cuts whatever
 * is still too long, which happens mainly when no entry was short enough.
 */
#include "DictionaryValues.h"

#include <string>

#include "Cp1252.h"
#include "Dictionary.h"
#include "RandomSource.h"
#include "ValueMask.h"

namespace zv {

namespace {

// The room a value has: a count of characters, or none for no limit. A room
// of 0 or less lets a pick choose among all entries, which is what a pick
// that nothing fits does, so the arithmetic below needs no special case.
struct TRoom {
    bool Limited;
    // Meaningful only while Limited is set; otherwise it holds the caller's 0 or negative limit.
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

// The last guard on length. One byte is one character in Windows-1252, so the cut cannot split a
// character.
AnsiString Finish(std::string_view text, TRoom room) {
    if (!room.Fits(text.size())) text = text.substr(0, static_cast<std::size_t>(room.Length));
    return AnsiString(text);
}

// Returned by reference because the builders keep string views into the list's text while they
// pick further parts.
const TDictionary& List(const char* name) {
    return BuiltinList(name);
}

// A pick from A, then one from B; "a b", or "a" when B's pick does not fit.
AnsiString TwoParts(const TDictionary& a, const TDictionary& b, TRoom room) {
    // Reserves the space and B's shortest entry: with room 12 and a shortest entry of 3, A gets 8
    // characters, which leaves B at least 3.
    std::string text(a.Pick(room.Left(1 + static_cast<std::size_t>(b.ShortestLength()))));
    const std::string_view second = b.Pick(room.Left(text.size() + 1));
    if (room.Fits(text.size() + 1 + second.size())) text.append(" ").append(second);
    return Finish(text, room);
}

// The number, 1 to 999, and the street are always put in; the type is added only if it fits. The
// street's pick leaves room for two spaces and the shortest type: number 42, room 20 and a
// shortest type of 2 leave 20 - 6 = 14.
AnsiString StreetAddress(TRoom room) {
    std::string text = std::to_string(1 + RandomInt(999));
    const TDictionary& types = List("street-types");
    const std::string_view street =
        List("street-names").Pick(room.Left(text.size() + 2 + types.ShortestLength()));
    // The text still holds only the number here, so both spaces and the street are counted
    // separately.
    const std::string_view type = types.Pick(room.Left(text.size() + 2 + street.size()));
    text.append(" ").append(street);
    if (room.Fits(text.size() + 1 + type.size())) text.append(" ").append(type);
    return Finish(text, room);
}

// The drawn index is used directly, so the formats that fit must come first in PhoneFormats. When
// none fits, any format may be drawn, and Generate still receives the limit.
AnsiString Phone(TRoom room) {
    const auto formats = PhoneFormats();
    const int fitting = CountPhoneFormatsFitting(room.Limited ? room.Length : 0);
    const int index = RandomInt(fitting > 0 ? fitting : static_cast<int>(formats.size()));
    return formats[static_cast<std::size_t>(index)].Generate(room.Limited ? room.Length : 0);
}

// The domain goes in unchecked, and Finish cuts it if needed. With room 20 the prefix takes 8,
// leaving 12 for the domain; a domain of 7 then leaves 4 for the word after its slash.
AnsiString Url(TRoom room) {
    std::string text = "https://";
    text += List("domains").Pick(room.Left(text.size()));
    const std::string_view word = List("words").Pick(room.Left(text.size() + 1));
    if (room.Fits(text.size() + 1 + word.size())) text.append("/").append(word);
    return Finish(text, room);
}

// Appends a sentence to Text within Room, taking all its draws.
void AppendSentence(std::string& text, TRoom room) {
    const TDictionary& words = List("words");
    // 4 to 12 words are drawn, though fewer may end up in the text.
    const int count = 4 + RandomInt(9);
    const std::size_t start = text.size();
    std::string_view first;
    for (int i = 0; i < count; ++i) {
        const std::size_t gap = text.size() > start ? 1 : 0;
        // One character stays free for the full stop.
        const std::string_view word = words.Pick(room.Left(text.size() + gap + 1));
        if (i == 0) first = word;
        // Skips the word but goes on drawing. With room 12, two words of 5 letters fill 11
        // characters; later words are dropped and the full stop makes 12.
        if (!room.Fits(text.size() + gap + word.size() + 1)) continue;
        if (gap) text += ' ';
        const std::size_t at = text.size();
        text += word;
        // Only the first word appended is capitalized, and only if it starts with an ASCII letter.
        if (at == start && text[at] >= 'a' && text[at] <= 'z')
            text[at] = static_cast<char>(text[at] - 'a' + 'A');
    }
    if (text.size() > start) {
        text += '.';
    } else if (start == 0) {
        // Not even one word and a full stop fit: the first word, cut.
        text = first;
    }
}

AnsiString Sentence(TRoom room) {
    std::string text;
    AppendSentence(text, room);
    return Finish(text, room);
}

// Draws 3 to 6 sentences and joins those that fit with single spaces.
AnsiString Paragraph(TRoom room) {
    const int count = 3 + RandomInt(4);
    std::string text;
    std::string first;
    for (int i = 0; i < count; ++i) {
        const std::size_t gap = text.empty() ? 0 : 1;
        std::string sentence;
        // The room left may be negative, as in 10 - (10 + 1) = -1. Fits then casts it to a huge
        // unsigned number and accepts every word, so the check below against the whole room must
        // stay.
        AppendSentence(sentence, room.Limited ? TRoom{true, room.Left(text.size() + gap)} : room);
        if (i == 0) first = sentence;
        // A sentence without its full stop is AppendSentence's cut first word, usable only as the
        // fallback at the end.
        if (sentence.empty() || sentence.back() != '.' ||
            !room.Fits(text.size() + gap + sentence.size()))
            continue;
        if (gap) text += ' ';
        text += sentence;
    }
    // Not even one sentence fits: the first one, cut.
    return Finish(text.empty() ? first : text, room);
}

} // namespace

// Builds first.last, the discriminator's digits, then @domain; a discriminator of 0 adds no
// digits.
AnsiString GenEmail(std::int32_t maxLength, std::uint32_t discriminator) {
    const TRoom room = RoomOf(maxLength);
    const std::string digits = discriminator > 0 ? std::to_string(discriminator) : std::string();
    // The 4 reserves the shortest remainder: one letter, a dot, one letter and the @.
    const std::string_view domain = List("domains").Pick(room.Left(4 + digits.size()));
    const std::size_t tail = 1 + domain.size() + digits.size(); // "@domain" and the digits
    std::string local;
    AppendAsciiFold(List("first-names").Pick(room.Left(tail + 2)), local);
    local += '.';
    AppendAsciiFold(List("last-names").Pick(room.Left(tail + local.size())), local);
    // Folding can lengthen a name (ß becomes ss), and a pick may not fit at all, so the local part
    // is cut here to keep the digits and domain whole. With room 20 and a tail of 15, "anna.berg"
    // becomes "anna." and then loses its trailing dot. If the tail alone fills the room, Finish
    // cuts the end instead.
    if (room.Limited && local.size() + tail > static_cast<std::size_t>(room.Length) &&
        tail < static_cast<std::size_t>(room.Length)) {
        local.resize(static_cast<std::size_t>(room.Length) - tail);
        while (!local.empty() && local.back() == '.')
            local.pop_back();
    }
    std::string text = local + digits + "@";
    text += domain;
    return Finish(text, room);
}

// The cut matters only when no entry fits and the pick came from the whole list.
AnsiString GenFromDictionary(const TDictionary& dictionary, std::int32_t maxLength) {
    return Finish(dictionary.Pick(maxLength), RoomOf(maxLength));
}

AnsiString GenDictionaryValue(TDictionaryKind kind, std::int32_t maxLength) {
    const TRoom room = RoomOf(maxLength);
    using K = TDictionaryKind;
    switch (kind) {
    case K::FirstName:
        return GenFromDictionary(List("first-names"), maxLength);
    case K::LastName:
        return GenFromDictionary(List("last-names"), maxLength);
    case K::FullName:
        return TwoParts(List("first-names"), List("last-names"), room);
    case K::City:
        return GenFromDictionary(List("cities"), maxLength);
    case K::Country:
        return GenFromDictionary(List("countries"), maxLength);
    case K::CountryCode2:
        return GenFromDictionary(List("country-codes-2"), maxLength);
    case K::CountryCode3:
        return GenFromDictionary(List("country-codes-3"), maxLength);
    case K::Currency:
        return GenFromDictionary(List("currencies"), maxLength);
    case K::CurrencyCode:
        return GenFromDictionary(List("currency-codes"), maxLength);
    case K::Company:
        return TwoParts(List("company-names"), List("company-forms"), room);
    case K::StreetAddress:
        return StreetAddress(room);
    case K::Email:
        return GenEmail(maxLength, 0);
    case K::Phone:
        return Phone(room);
    case K::Url:
        return Url(room);
    case K::Word:
        return GenFromDictionary(List("words"), maxLength);
    case K::Sentence:
        return Sentence(room);
    case K::Paragraph:
        return Paragraph(room);
    }
    // Reached only by a kind that matches no case above, which gives an empty string.
    return AnsiString();
}

} // namespace zv
