/*
 * Paints a group box by hand: an etched frame first, then the caption over its top edge.
 */
#include "QtGroupFrame.h"

#include <QPainter>
#include <QStyle>

#include "QtColors.h"
#include "forms/Types.h"

namespace zv {

TQtGroupFrame::TQtGroupFrame(QWidget* Parent) : QGroupBox(Parent) {
    setAutoFillBackground(true);
}

int TQtGroupFrame::FrameTop() const {
    // A font 16 pixels high puts the edge at 16 / 2 - 1 = 7.
    return fontMetrics().height() / 2 - 1;
}

void TQtGroupFrame::paintEvent(QPaintEvent*) {
    QPainter P(this);
    // The etched edge: a light frame one pixel down and right of a dark one.
    QRect Frame(0, FrameTop(), width(), height() - FrameTop());
    P.setPen(ToQColor(clBtnHighlight));
    // The outline drawn by drawRect reaches one pixel past the given width, so in a box 100 wide
    // the light frame spans columns 1 to 99 and the dark one 0 to 98.
    P.drawRect(Frame.adjusted(1, 1, -1, -1));
    P.setPen(ToQColor(clBtnShadow));
    P.drawRect(Frame.adjusted(0, 0, -2, -2));
    const QString Caption = title();
    if (Caption.isEmpty()) return;
    const int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect Text = fontMetrics().boundingRect(QRect(8, 0, width() - 8, height()), Flags, Caption);
    Text.setHeight(fontMetrics().height());
    // Must follow the frame: this fill breaks the edge behind the caption.
    P.fillRect(Text, palette().color(backgroundRole()));
    style()->drawItemText(&P, Text, Flags, palette(), isEnabled(), Caption, QPalette::WindowText);
}

} // namespace zv
