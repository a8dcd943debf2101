/*
 * Sets up a captioned frame that is not itself a tab stop.
 */
#include "forms/GroupBox.h"

namespace zv {

TGroupBox::TGroupBox(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(false);
}

} // namespace zv
