/*
 * Mirrors a group box into a TQtGroupFrame: Attach pushes the whole state at construction, then
 * Push sets the caption as the title and leaves other properties to the base peer.
 */
#include "QtGroupBoxPeer.h"

#include <QGroupBox>

#include "QtGroupFrame.h"
#include "QtText.h"
#include "forms/GroupBox.h"

namespace zv {

TQtGroupBoxPeer::TQtGroupBoxPeer(TQtBackend& Backend, TGroupBox& Group)
    : TQtPeer(Backend, Group) {
    Attach(new TQtGroupFrame(ParentWidget()));
}

void TQtGroupBoxPeer::Push(TProperty What, int Index) {
    if (What != TProperty::Caption) return TQtPeer::Push(What, Index);
    static_cast<QGroupBox*>(Widget())->setTitle(FromAnsi(Control().Caption().View()));
}

} // namespace zv
