/*
 * Keeps the global cursor and a list of forms held as plain pointers, which it never deletes.
 * Forms enter and leave through AddForm and RemoveForm, and a new cursor is stored before the
 * backend is told of it.
 */
#include "forms/Screen.h"

#include <algorithm>

#include "forms/Backend.h"
#include "forms/Form.h"

namespace zv {

namespace {

bool SameText(std::string_view A, std::string_view B) noexcept {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 'a' + 'A');
        if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 'a' + 'A');
        if (X != Y) return false;
    }
    return true;
}

} // namespace

void TScreen::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    Backend().CursorChanged(Value);
}

TForm* TScreen::FindForm(std::string_view Name) const noexcept {
    TForm* Hidden = nullptr;
    // Walking backwards lets the newest visible match win at once, while the first hidden match is
    // only remembered. If a hidden "Main" was added after a visible "main", the visible one is
    // returned.
    for (auto It = FForms.rbegin(); It != FForms.rend(); ++It) {
        if (!SameText((*It)->Name().View(), Name)) continue;
        if ((*It)->Visible()) return *It;
        if (!Hidden) Hidden = *It;
    }
    return Hidden;
}

void TScreen::AddForm(TForm* Form) {
    FForms.push_back(Form);
}

void TScreen::RemoveForm(TForm* Form) noexcept {
    auto It = std::find(FForms.begin(), FForms.end(), Form);
    if (It != FForms.end()) FForms.erase(It);
}

} // namespace zv
