/*
 * Wraps a QGroupBox as the peer of a group box: the caption becomes the box's title, and every
 * other property is left to TQtPeer.
 */
#include "QtGroupBoxPeer.h"

#include <QGroupBox>

#include "QtText.h"
#include "forms/GroupBox.h"

namespace zv {

TQtGroupBoxPeer::TQtGroupBoxPeer(TQtBackend& Backend, TGroupBox& Group)
    : TQtPeer(Backend, Group) {
    auto* W = new QGroupBox(ParentWidget());
    W->setAutoFillBackground(true);
    Attach(W);
}

void TQtGroupBoxPeer::Push(TProperty What, int Index) {
    if (What != TProperty::Caption) return TQtPeer::Push(What, Index);
    static_cast<QGroupBox*>(Widget())->setTitle(FromAnsi(Control().Caption().View()));
}

} // namespace zv
