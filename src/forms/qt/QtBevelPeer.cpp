/*
 * Draws a bevel as one-pixel lines on a bare widget. Push reads the shape and style from the
 * control and hands them to the widget, which keeps its own copy and asks for a repaint only when
 * one of them differs. The paint handler works from that copy alone, so painting never reaches
 * into the control.
 */
#include "QtBevelPeer.h"

#include <QPainter>

#include "QtColors.h"
#include "forms/Bevel.h"

namespace zv {

namespace {

class TBevelWidget : public QWidget {
public:
    explicit TBevelWidget(QWidget* Parent) : QWidget(Parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void Set(TBevelShape Shape, TBevelStyle Style) {
        if (Shape == FShape && Style == FStyle) return;
        FShape = Shape;
        FStyle = Style;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        QColor First = ToQColor(clSystemColor | 20); // highlight
        QColor Second = ToQColor(clBtnShadow);
        // First starts as the highlight and Second as the shadow; a lowered bevel swaps them, so
        // its top and left edges turn dark.
        if (FStyle == bsLowered) std::swap(First, Second);
        const int R = width() - 1, B = height() - 1;
        auto Line = [&P](const QColor& C, int X1, int Y1, int X2, int Y2) {
            P.setPen(C);
            P.drawLine(X1, Y1, X2, Y2);
        };
        // The top and left edges in the first colour, the others in the
        // second, as a lowered box looks lit from the top left.
        auto Box = [&](const QColor& C1, const QColor& C2, int L, int T, int Rt, int Bt) {
            Line(C1, L, Bt, L, T);
            Line(C1, L, T, Rt, T);
            Line(C2, Rt, T, Rt, Bt);
            Line(C2, Rt, Bt, L, Bt);
        };
        switch (FShape) {
        case bsBox:
            Box(First, Second, 0, 0, R, B);
            break;
        // Two rectangles one pixel apart. With a width of 100, R is 99: the Second one spans 1 to
        // 99, the First one 0 to 98. They cross, and the later call wins there, so the order
        // matters.
        case bsFrame:
            Box(Second, Second, 1, 1, R, B);
            Box(First, First, 0, 0, R - 1, B - 1);
            break;
        case bsTopLine:
            Line(First, 0, 0, R, 0);
            Line(Second, 0, 1, R, 1);
            break;
        case bsBottomLine:
            Line(First, 0, B - 1, R, B - 1);
            Line(Second, 0, B, R, B);
            break;
        case bsLeftLine:
            Line(First, 0, 0, 0, B);
            Line(Second, 1, 0, 1, B);
            break;
        case bsRightLine:
            Line(First, R - 1, 0, R - 1, B);
            Line(Second, R, 0, R, B);
            break;
        case bsSpacer:
            break;
        }
    }

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

} // namespace

TQtBevelPeer::TQtBevelPeer(TQtBackend& Backend, TBevel& Bevel) : TQtPeer(Backend, Bevel) {
    Attach(new TBevelWidget(ParentWidget()));
}

void TQtBevelPeer::Push(TProperty What, int Index) {
    if (What != TProperty::Appearance) return TQtPeer::Push(What, Index);
    const auto& Bevel = static_cast<TBevel&>(Control());
    // The cast holds because the constructor attaches a TBevelWidget.
    static_cast<TBevelWidget*>(Widget())->Set(Bevel.Shape(), Bevel.Style());
}

} // namespace zv
