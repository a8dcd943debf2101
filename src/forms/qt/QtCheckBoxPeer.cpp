#include "QtCheckBoxPeer.h"

#include <QCheckBox>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/CheckBox.h"
#include "forms/UserInput.h"

namespace zv {

TQtCheckBoxPeer::TQtCheckBoxPeer(TQtBackend& Backend, TCheckBox& Box) : TQtPeer(Backend, Box) {
    auto* W = new QCheckBox(ParentWidget());
    QObject::connect(W, &QCheckBox::clicked, Context(), [&Backend, &Box](bool Checked) {
        if (!Backend.Pushing()) Backend.Dispatch([&Box, Checked] { TUserInput::Tick(Box, Checked); });
    });
    Attach(W);
}

void TQtCheckBoxPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QCheckBox*>(Widget());
    switch (What) {
    case TProperty::Caption:
        W->setText(FromAnsi(Control().Caption().View()));
        W->setShortcut(QKeySequence());
        break;
    case TProperty::Checked:
        W->setChecked(static_cast<TCheckBox&>(Control()).Checked());
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
