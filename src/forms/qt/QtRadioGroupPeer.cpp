#include "QtRadioGroupPeer.h"

#include <QGroupBox>
#include <QRadioButton>

#include "QtBackend.h"
#include "QtGroupFrame.h"
#include "QtText.h"
#include "forms/RadioGroup.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// Each item takes clicks on its whole share of the group.
class TRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& Pos) const override { return rect().contains(Pos); }
};

} // namespace

TQtRadioGroupPeer::TQtRadioGroupPeer(TQtBackend& Backend, TRadioGroup& Group)
    : TQtPeer(Backend, Group) {
    Attach(new TQtGroupFrame(ParentWidget()));
}

TRadioGroup& TQtRadioGroupPeer::Group() const {
    return static_cast<TRadioGroup&>(Control());
}

void TQtRadioGroupPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QGroupBox*>(Widget());
    switch (What) {
    case TProperty::Caption:
        W->setTitle(FromAnsi(Group().Caption().View()));
        break;
    case TProperty::Items:
        RebuildItems();
        break;
    case TProperty::ItemIndex:
        PushItemIndex();
        break;
    case TProperty::Bounds:
    case TProperty::Font:
    case TProperty::Appearance:
        TQtPeer::Push(What, Index);
        // The group's own box never takes the focus; its chosen item does.
        W->setFocusPolicy(Qt::NoFocus);
        for (QRadioButton* B : FButtons)
            B->setFont(W->font());
        Arrange();
        PushItemIndex();
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

void TQtRadioGroupPeer::RebuildItems() {
    auto* W = static_cast<QGroupBox*>(Widget());
    for (QRadioButton* B : FButtons) {
        B->hide();
        B->deleteLater();
    }
    FButtons.clear();
    for (int I = 0; I < Group().Items().Count(); ++I) {
        auto* B = new TRadioButton(FromAnsi(Group().Items().Strings(I).View()), W);
        B->setShortcut(QKeySequence());
        B->setFont(W->font());
        QObject::connect(B, &QRadioButton::clicked, Context(), [this, I] {
            if (Backend().Pushing()) return;
            Backend().Dispatch([this, I] { TUserInput::ChooseItem(Group(), I); });
        });
        B->show();
        FButtons.push_back(B);
    }
    Arrange();
    PushItemIndex();
}

// The classic arrangement: the caption's line height on top, the rest shared
// by the rows, 8 pixels from the left edge.
void TQtRadioGroupPeer::Arrange() {
    if (FButtons.empty()) return;
    const int Columns = std::max(1, Group().Columns());
    const int Count = int(FButtons.size());
    const int PerColumn = (Count + Columns - 1) / Columns;
    const int FontHeight = QFontMetrics(Widget()->font()).height();
    const int ButtonWidth = (Widget()->width() - 10) / Columns;
    const int Space = Widget()->height() - FontHeight - 5;
    const int ButtonHeight = std::max(1, Space / PerColumn);
    const int TopMargin = FontHeight + 1 + (Space % PerColumn) / 2;
    for (int I = 0; I < Count; ++I)
        FButtons[std::size_t(I)]->setGeometry((I / PerColumn) * ButtonWidth + 8,
                                              (I % PerColumn) * ButtonHeight + TopMargin,
                                              ButtonWidth, ButtonHeight);
}

// Radio buttons of one parent exclude each other; to show no chosen item the
// exclusion is lifted while the states are written. As in the classic
// dialogs, Tab reaches only the chosen item (or the first when none is).
void TQtRadioGroupPeer::PushItemIndex() {
    const int Chosen = Group().ItemIndex();
    const std::size_t TabItem = std::size_t(Chosen >= 0 ? Chosen : 0);
    for (std::size_t I = 0; I < FButtons.size(); ++I) {
        FButtons[I]->setAutoExclusive(false);
        FButtons[I]->setChecked(int(I) == Chosen);
        FButtons[I]->setAutoExclusive(true);
        FButtons[I]->setFocusPolicy(I == TabItem && Group().TabStop() ? Qt::StrongFocus
                                                                      : Qt::ClickFocus);
    }
    if (!FButtons.empty()) Widget()->setFocusProxy(FButtons[TabItem]);
}

} // namespace zv
