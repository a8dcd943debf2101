/*
 * Turns a control's kind into the peer that mirrors it in Qt. The kind picks both the peer class
 * and the type the control is cast to, and the caller owns the result. Each constructor receives
 * references to the backend and the control, so both have to outlive the peer.
 */
#include "QtPeers.h"

#include "QtBevelPeer.h"
#include "QtButtonPeer.h"
#include "QtCheckBoxPeer.h"
#include "QtComboBoxPeer.h"
#include "QtDateTimePickerPeer.h"
#include "QtFormPeer.h"
#include "QtGroupBoxPeer.h"
#include "QtLabelPeer.h"
#include "QtListViewPeer.h"
#include "QtMemoPeer.h"
#include "QtPanelPeer.h"
#include "QtProgressBarPeer.h"
#include "QtRadioGroupPeer.h"
#include "QtSpinEditPeer.h"
#include "forms/Forms.h"

namespace zv {

// The parent's peer has to exist before this call: TQtPeer's constructor takes its scale from it,
// and ParentWidget finds the container there. Without it the scale stays 1 and the parent widget
// is null.
std::unique_ptr<TPeer> CreateQtPeer(TQtBackend& Backend, TControl& Control) {
    // The casts are unchecked, so ControlKind must match the control's real class. With no default
    // label, a compiler that warns about unhandled enumerators can point out a kind added without
    // a case.
    switch (Control.ControlKind()) {
    case TControlKind::Form:
        return std::make_unique<TQtFormPeer>(Backend, static_cast<TForm&>(Control));
    case TControlKind::Button:
        return std::make_unique<TQtButtonPeer>(Backend, static_cast<TButton&>(Control));
    case TControlKind::CheckBox:
        return std::make_unique<TQtCheckBoxPeer>(Backend, static_cast<TCheckBox&>(Control));
    case TControlKind::ComboBox:
        return std::make_unique<TQtComboBoxPeer>(Backend, static_cast<TComboBox&>(Control));
    case TControlKind::DateTimePicker:
        return std::make_unique<TQtDateTimePickerPeer>(Backend,
                                                       static_cast<TDateTimePicker&>(Control));
    case TControlKind::GroupBox:
        return std::make_unique<TQtGroupBoxPeer>(Backend, static_cast<TGroupBox&>(Control));
    case TControlKind::Label:
        return std::make_unique<TQtLabelPeer>(Backend, static_cast<TLabel&>(Control));
    case TControlKind::ListView:
        return std::make_unique<TQtListViewPeer>(Backend, static_cast<TListView&>(Control));
    case TControlKind::Memo:
        return std::make_unique<TQtMemoPeer>(Backend, static_cast<TMemo&>(Control));
    case TControlKind::Panel:
        return std::make_unique<TQtPanelPeer>(Backend, static_cast<TPanel&>(Control));
    case TControlKind::ProgressBar:
        return std::make_unique<TQtProgressBarPeer>(Backend, static_cast<TProgressBar&>(Control));
    case TControlKind::RadioGroup:
        return std::make_unique<TQtRadioGroupPeer>(Backend, static_cast<TRadioGroup&>(Control));
    case TControlKind::SpinEdit:
        return std::make_unique<TQtSpinEditPeer>(Backend, static_cast<TSpinEdit&>(Control));
    case TControlKind::Bevel:
        return std::make_unique<TQtBevelPeer>(Backend, static_cast<TBevel&>(Control));
    }
    // Reached only by a kind without a case; the caller then gets null.
    return nullptr;
}

} // namespace zv
