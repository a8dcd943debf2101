/*
 * Turns a native click into the toolkit's Click, and writes the default frame and the caption from
 * the control into the button.
 */
#include "QtButtonPeer.h"

#include <QPushButton>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/Button.h"
#include "forms/UserInput.h"

namespace zv {

TQtButtonPeer::TQtButtonPeer(TQtBackend& Backend, TButton& Button) : TQtPeer(Backend, Button) {
    auto* W = new QPushButton(ParentWidget());
    W->setAutoDefault(false);
    QObject::connect(W, &QPushButton::clicked, Context(), [this, &Backend, &Button] {
        if (!Backend.Pushing()) Backend.Dispatch([&Button] { TUserInput::Click(Button); });
    });
    Attach(W);
}

void TQtButtonPeer::Push(TProperty What, int Index) {
    // There is no return here: an appearance change also goes on to the base class below.
    if (What == TProperty::Appearance)
        // The default button's frame; Enter itself goes through the toolkit.
        static_cast<QPushButton*>(Widget())->setDefault(static_cast<TButton&>(Control()).Default());
    if (What != TProperty::Caption) return TQtPeer::Push(What, Index);
    auto* W = static_cast<QPushButton*>(Widget());
    W->setText(FromAnsi(Control().Caption().View()));
    // setText makes a shortcut from the "&" letter, so the clearing has to follow every new
    // caption.
    W->setShortcut(QKeySequence());
}

} // namespace zv
