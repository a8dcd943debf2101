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
        ShowCutText();
        break;
    case TProperty::Checked:
        W->setChecked(static_cast<TCheckBox&>(Control()).Checked());
        break;
    case TProperty::Bounds:
    case TProperty::Font:
    case TProperty::Hint:
        TQtPeer::Push(What, Index);
        ShowCutText();
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

// A box without a hint of its own whose caption is wider than the box (a
// form drawn smaller than designed keeps the style's mark at its size)
// shows the whole caption as its tooltip.
void TQtCheckBoxPeer::ShowCutText() {
    if (Control().ShowHint() && !Control().Hint().IsEmpty()) return;
    auto* W = static_cast<QCheckBox*>(Widget());
    QString Caption = W->text();
    Caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    W->setToolTip(W->sizeHint().width() > W->width() ? Caption : QString());
}

} // namespace zv
