// The peer of a list view.
#pragma once

#include "QtPeer.h"

namespace zv {

class TListView;

// A QTableWidget in the report style: one row per item, the caption in the
// first column with the item's check box, the sub items in the next columns;
// grid lines, whole-row selection and a selection that stays visible
// without the focus as the list view asks; column headers that ignore
// clicks when ColumnClick is off; captions never edited in place.
//
// The widget changes no selection or check state by itself: a click on an
// item becomes TUserInput::SelectItem (on an empty area with -1), a click on
// a check box or the space bar TUserInput::TickItem (the selection stays),
// the arrow, page and home/end keys SelectItem of the row they lead to. The
// toolkit's state is then pushed back, so the list shows exactly the
// toolkit's items.
class TQtListViewPeer : public TQtPeer {
public:
    TQtListViewPeer(TQtBackend& Backend, TListView& List);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    TListView& List() const;
    void PushColumns();
    void PushItems();
    void PushItem(int Index);
    void PushSelection();
    void PushAppearance();
};

} // namespace zv
