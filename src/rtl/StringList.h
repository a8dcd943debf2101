// The string list: texts with an object reference per entry.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/AnsiString.h"

namespace zv {

// An unsorted list of texts that allows duplicates; each entry also carries
// an untyped object reference that the list does not own.
//
// Every indexed access checks its index and raises EListError
// "List index out of bounds (<index>)" when it lies outside 0 .. Count() - 1.
class TStringList {
public:
    int Count() const noexcept { return static_cast<int>(FItems.size()); }

    // Appends an entry and returns its index.
    int Add(const AnsiString& s);
    int AddObject(const AnsiString& s, void* object);
    // Inserts before Index; Index may equal Count() (appends).
    void Insert(int index, const AnsiString& s);
    void InsertObject(int index, const AnsiString& s, void* object);
    void Delete(int index);
    void Clear() noexcept;

    const AnsiString& Strings(int index) const;
    void* Objects(int index) const;
    void PutString(int index, const AnsiString& s);
    void PutObject(int index, void* object);

    // The index of the first entry equal to S (case-sensitive), or -1.
    int IndexOf(std::string_view s) const;

    // Every entry followed by CR LF.
    AnsiString GetText() const;
    // Replaces the entries by the lines of Text. A line ends at CR, at LF or at
    // CR LF; a line break at the very end adds no entry; an empty line between
    // others is an empty entry; nothing is trimmed. Objects become null.
    void SetText(std::string_view text);

private:
    struct TItem {
        AnsiString String;
        void* Object = nullptr;
    };
    void CheckIndex(int index) const;

    std::vector<TItem> FItems;
};

} // namespace zv
