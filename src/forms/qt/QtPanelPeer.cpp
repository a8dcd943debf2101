/*
 * Shows a panel as a QFrame that paints its own caption, since QFrame has no text. Push hands the
 * caption to the widget and folds the panel's two bevels into one frame style; all other
 * properties go to TQtPeer, which also sets the palette the painting reads.
 */
#include "QtPanelPeer.h"

#include <QFrame>
#include <QPainter>

#include "QtText.h"
#include "forms/Panel.h"

namespace zv {

namespace {

class TPanelWidget : public QFrame {
public:
    explicit TPanelWidget(QWidget* Parent) : QFrame(Parent) { setAutoFillBackground(true); }

    void SetText(const QString& Text) {
        if (Text == FText) return;
        FText = Text;
        update();
    }

protected:
    void paintEvent(QPaintEvent* Event) override {
        // The frame is drawn first, so the caption lies on top of it.
        QFrame::paintEvent(Event);
        if (FText.isEmpty()) return;
        QPainter P(this);
        P.setPen(palette().color(QPalette::WindowText));
        P.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                   FText);
    }

private:
    QString FText;
};

int Shadow(TPanelBevel Bevel) {
    return Bevel == bvRaised ? QFrame::Raised : Bevel == bvLowered ? QFrame::Sunken : QFrame::Plain;
}

} // namespace

TQtPanelPeer::TQtPanelPeer(TQtBackend& Backend, TPanel& Panel) : TQtPeer(Backend, Panel) {
    Attach(new TPanelWidget(ParentWidget()));
}

void TQtPanelPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<TPanelWidget*>(Widget());
    const auto& Panel = static_cast<TPanel&>(Control());
    switch (What) {
    case TProperty::Caption:
        W->SetText(FromAnsi(Panel.Caption().View()));
        break;
    case TProperty::Appearance: {
        // One frame stands for both bevels: the outer one decides the shadow when it is raised or
        // lowered, otherwise the inner one. Outer raised with inner lowered gives a raised frame 2
        // pixels wide; inner lowered alone gives a sunken one of 1.
        const bool Outer = Panel.BevelOuter() == bvRaised || Panel.BevelOuter() == bvLowered;
        const bool Inner = Panel.BevelInner() == bvRaised || Panel.BevelInner() == bvLowered;
        if (!Outer && !Inner) {
            W->setFrameStyle(QFrame::NoFrame);
        } else {
            W->setFrameStyle(QFrame::Panel | Shadow(Outer ? Panel.BevelOuter() : Panel.BevelInner()));
            W->setLineWidth(Outer && Inner ? 2 : 1);
        }
        TQtPeer::Push(What, Index);
        break;
    }
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
