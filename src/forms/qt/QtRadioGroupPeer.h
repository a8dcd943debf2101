// The peer of a radio group.
#pragma once

#include <vector>

#include "QtPeer.h"

class QRadioButton;

namespace zv {

class TRadioGroup;

// A QGroupBox with one QRadioButton per item, arranged in Columns columns
// as the classic radio group does: the rows share the height below the
// caption evenly. A user's click on an item becomes TUserInput::ChooseItem;
// the focus of the group rests on its chosen item.
class TQtRadioGroupPeer : public TQtPeer {
public:
    TQtRadioGroupPeer(TQtBackend& Backend, TRadioGroup& Group);

protected:
    void Push(TProperty What, int Index) override;

private:
    TRadioGroup& Group() const;
    void RebuildItems();
    void Arrange();
    void PushItemIndex();

    std::vector<QRadioButton*> FButtons;
};

} // namespace zv
