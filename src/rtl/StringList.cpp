/*
 * Keeps an ordered list of texts, each paired with an untyped object pointer, in one vector of
 * items. Access by index passes a bounds check that raises EListError before the vector is
 * touched. GetText and SetText turn the list into a single text with one line per entry and back;
 * the objects take no part, and SetText leaves them null.
 */
#include "rtl/StringList.h"

#include <algorithm>

#include "rtl/Exception.h"

namespace zv {

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError::IndexOutOfBounds(index);
}

int TStringList::Add(const AnsiString& s) {
    return AddObject(s, nullptr);
}

int TStringList::AddObject(const AnsiString& s, void* object) {
    FItems.push_back(TItem{s, object});
    return Count() - 1;
}

void TStringList::Insert(int index, const AnsiString& s) {
    InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, const AnsiString& s, void* object) {
    // Unlike CheckIndex, this accepts an index equal to Count(), which appends.
    if (index < 0 || index > Count()) throw EListError::IndexOutOfBounds(index);
    FItems.insert(FItems.begin() + index, TItem{s, object});
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
}

void TStringList::Clear() noexcept {
    FItems.clear();
}

const AnsiString& TStringList::Strings(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].String;
}

void* TStringList::Objects(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

void TStringList::PutString(int index, const AnsiString& s) {
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].String = s;
}

void TStringList::PutObject(int index, void* object) {
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].Object = object;
}

int TStringList::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].String.View() == s) return i;
    return -1;
}

AnsiString TStringList::GetText() const {
    std::size_t length = 0;
    // Two more characters per entry for CR and LF, the last entry included; the copy below writes
    // through a raw pointer and relies on this exact length.
    for (const TItem& item : FItems)
        length += static_cast<std::size_t>(item.String.Length()) + 2;
    AnsiString text;
    text.SetLength(static_cast<int>(length));
    char* out = text.MutableData();
    for (const TItem& item : FItems) {
        const std::string_view s = item.String.View();
        out = std::copy(s.begin(), s.end(), out);
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

void TStringList::SetText(std::string_view text) {
    std::vector<TItem> items;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        items.push_back(TItem{AnsiString(text.substr(start, end - start)), nullptr});
        // A CR LF pair counts as one break, as does a lone CR or LF. A break at the very end adds
        // no empty entry.
        if (end < text.size() && text[end++] == '\r' && end < text.size() && text[end] == '\n')
            ++end;
        start = end;
    }
    // Replaced only now, because text may be a view into one of the old entries.
    FItems = std::move(items);
}

} // namespace zv
