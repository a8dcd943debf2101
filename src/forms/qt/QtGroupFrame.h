// The box of a group box and of a radio group, drawn as the classic desktop
// draws it: an etched frame whose top edge runs through the middle of the
// caption's line, the caption over that edge at 8 pixels from the left on
// the group's own colour. The controls of the group are placed from the
// group's top-left corner, so the frame must not push them down or sit
// under them, as a style's own titled frame does (it starts below the
// caption's whole line and fills itself).
#pragma once

#include <QGroupBox>

namespace zv {

class TQtGroupFrame : public QGroupBox {
public:
    explicit TQtGroupFrame(QWidget* Parent);

    // Where the frame's top edge lies: half the caption's line, less one.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

} // namespace zv
