#include "QtCheckBoxPeer.h"

#include <QCheckBox>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/CheckBox.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// The whole box of the control takes the click, as the classic check box's
// does, not only its mark and text.
class TCheckBoxWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& Pos) const override { return rect().contains(Pos); }
};

} // namespace

TQtCheckBoxPeer::TQtCheckBoxPeer(TQtBackend& Backend, TCheckBox& Box) : TQtPeer(Backend, Box) {
    auto* W = new TCheckBoxWidget(ParentWidget());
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
