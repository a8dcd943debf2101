// The screen: the global cursor and the list of existing forms.
#pragma once

#include <string_view>
#include <vector>

#include "forms/Types.h"

namespace zv {

class TForm;

class TScreen {
public:
    // The cursor shown over every window of the application; crDefault lets
    // each control show its own Cursor.
    TCursor Cursor() const noexcept { return FCursor; }
    void SetCursor(TCursor Value);

    // Every form that exists, in the order of creation.
    int FormCount() const noexcept { return static_cast<int>(FForms.size()); }
    TForm* Forms(int Index) const noexcept { return FForms[static_cast<std::size_t>(Index)]; }
    // The form with that Name (case-insensitive): the most recently created
    // shown one, else the most recently created one; null if none.
    TForm* FindForm(std::string_view Name) const noexcept;

private:
    friend class TForm;
    void AddForm(TForm* Form);
    void RemoveForm(TForm* Form) noexcept;

    std::vector<TForm*> FForms;
    TCursor FCursor = crDefault;
};

extern TScreen* const Screen;

} // namespace zv
