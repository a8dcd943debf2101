// Creating the generator dialog's controls in code, shared by the files that
// lay the dialog out.
#pragma once

#include "forms/Form.h"

namespace zv {

// Creates a control owned by Form, named, placed in Parent at the given
// bounds (relative to Parent's client area).
template <class T>
T* Make(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
        int Height) {
    T* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

} // namespace zv
