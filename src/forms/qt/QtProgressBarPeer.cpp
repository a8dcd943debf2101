/*
 * Mirrors a progress bar's range and position in a QProgressBar, leaving other properties to
 * TQtPeer.
 */
#include "QtProgressBarPeer.h"

#include <QProgressBar>

#include "forms/ProgressBar.h"

namespace zv {

TQtProgressBarPeer::TQtProgressBarPeer(TQtBackend& Backend, TProgressBar& Bar)
    : TQtPeer(Backend, Bar) {
    auto* W = new QProgressBar(ParentWidget());
    W->setTextVisible(false);
    Attach(W);
}

void TQtProgressBarPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QProgressBar*>(Widget());
    const auto& Bar = static_cast<TProgressBar&>(Control());
    switch (What) {
    case TProperty::Range:
        // The range goes first because QProgressBar ignores values outside it: going from 0..100
        // to 0..500, a position of 300 would be lost.
        W->setRange(Bar.Min(), Bar.Max());
        W->setValue(Bar.Position());
        break;
    case TProperty::Position:
        W->setValue(Bar.Position());
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
