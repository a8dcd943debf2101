/*
 * Shows a list view in a QTableWidget whose mouse and key handlers are replaced, so that a click
 * or key does not change the table directly. The handlers work out which row or check box is meant
 * and call OnSelect or OnTick, which the peer forwards to TUserInput through the backend's
 * Dispatch. In the other direction, Push copies columns, items, ticks and the selected row from
 * the toolkit's list into the table. The toolkit's list is thus the source of what the table
 * displays.
 */
#include "QtListViewPeer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <functional>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/ListView.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

class TListWidget : public QTableWidget {
public:
    // The peer's constructor sets both callbacks before the widget is attached. The handlers call
    // them without a check, and calling an empty std::function throws.
    std::function<void(int Row)> OnSelect; // -1: an empty area
    std::function<void(int Row, bool Checked)> OnTick;
    bool Checkboxes = false;

    explicit TListWidget(QWidget* Parent) : QTableWidget(Parent) {}

    // Whether Pos (in the viewport) lies on the check box of an item.
    bool OnCheckBox(const QPoint& Pos, const QModelIndex& Index) const {
        // Only column 0 can hold a check box, matching PushItem, which sets a check state there
        // and nowhere else.
        if (!Checkboxes || !Index.isValid() || Index.column() != 0) return false;
        QStyleOptionViewItem Option;
        initViewItemOption(&Option);
        Option.rect = visualRect(Index);
        // initViewItemOption fills in only what holds for the whole view, so the check indicator,
        // the cell's rectangle and its index are added by hand before the style is asked where the
        // box lies.
        Option.features |= QStyleOptionViewItem::HasCheckIndicator;
        Option.index = Index;
        const QRect Box =
            style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, this);
        return Box.contains(Pos);
    }

protected:
    void mousePressEvent(QMouseEvent* Event) override {
        // The base class is not called, since it would select the cell itself before the toolkit
        // has heard of the click.
        if (Event->button() != Qt::LeftButton) return;
        Click(Event->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        // A second click on a check box toggles it again, as a classic list
        // view does; a double click elsewhere selects as a click.
        if (Event->button() != Qt::LeftButton) return;
        Click(Event->position().toPoint());
    }
    // Moves and releases are dropped so that dragging with the button down does not extend or
    // shift Qt's own selection.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

    void keyPressEvent(QKeyEvent* Event) override {
        const int Rows = rowCount();
        // The selected row is the starting point; with none selected, the table's current row is
        // used, which is -1 if there is none.
        const int Current = selectionModel()->selectedRows().isEmpty()
                                ? currentRow()
                                : selectionModel()->selectedRows().first().row();
        // A page is the rows that fit less one, so one row stays in sight: a viewport of 200
        // pixels with rows of 17 gives 11 - 1 = 10. The inner max avoids dividing by zero when
        // there is no row, the outer one keeps a page from being zero.
        const int Page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
        // A placeholder: each key that reaches the clamp below has set its own target, and the
        // other cases return first.
        int Target = -2;
        switch (Event->key()) {
        case Qt::Key_Up:
            Target = Current < 0 ? 0 : Current - 1;
            break;
        case Qt::Key_Down:
            Target = Current + 1;
            break;
        case Qt::Key_PageUp:
            Target = Current - Page;
            break;
        case Qt::Key_PageDown:
            Target = Current + Page;
            break;
        case Qt::Key_Home:
            Target = 0;
            break;
        case Qt::Key_End:
            Target = Rows - 1;
            break;
        case Qt::Key_Space:
            if (Current >= 0 && Checkboxes && item(Current, 0))
                OnTick(Current, item(Current, 0)->checkState() != Qt::Checked);
            return;
        default:
            Event->ignore();
            return;
        }
        // An empty list must leave here, because std::clamp needs its upper bound, then -1, not to
        // lie below 0. With 5 rows, PageDown from row 3 with a page of 10 aims at 13 and ends at
        // 4; Up from row 0 ends at 0 again and reports nothing.
        if (Rows == 0) return;
        Target = std::clamp(Target, 0, Rows - 1);
        if (Target != Current) OnSelect(Target);
    }

private:
    void Click(const QPoint& Pos) {
        const QModelIndex Index = indexAt(Pos);
        // A click on a check box only ticks and leaves the selection alone. The state passed on is
        // the wanted one, the opposite of what the cell shows now.
        if (OnCheckBox(Pos, Index)) {
            OnTick(Index.row(), item(Index.row(), 0)->checkState() != Qt::Checked);
            return;
        }
        OnSelect(Index.isValid() ? Index.row() : -1);
    }
};

// Neither editable nor user-checkable, so Qt does not change a cell's text or tick by itself.
constexpr Qt::ItemFlags ItemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

} // namespace

TQtListViewPeer::TQtListViewPeer(TQtBackend& Backend, TListView& List) : TQtPeer(Backend, List) {
    auto* W = new TListWidget(ParentWidget());
    W->setEditTriggers(QAbstractItemView::NoEditTriggers);
    W->setSelectionMode(QAbstractItemView::SingleSelection);
    W->setWordWrap(false);
    W->setTextElideMode(Qt::ElideRight);
    W->setCornerButtonEnabled(false);
    W->setTabKeyNavigation(false);
    W->verticalHeader()->hide();
    W->horizontalHeader()->setHighlightSections(false);
    W->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Nothing is reported while the backend is pushing, so a change coming from the toolkit is not
    // sent back as the user's. Both callbacks hold references, so the backend and the list must
    // outlive the widget's input events.
    W->OnSelect = [&Backend, &List](int Row) {
        if (!Backend.Pushing())
            Backend.Dispatch([&List, Row] { TUserInput::SelectItem(List, Row); });
    };
    W->OnTick = [&Backend, &List](int Row, bool Checked) {
        if (!Backend.Pushing())
            Backend.Dispatch([&List, Row, Checked] { TUserInput::TickItem(List, Row, Checked); });
    };
    Attach(W);
}

TListView& TQtListViewPeer::List() const {
    return static_cast<TListView&>(Control());
}

void TQtListViewPeer::Push(TProperty What, int Index) {
    switch (What) {
    case TProperty::Appearance:
        PushAppearance();
        TQtPeer::Push(What, Index);
        break;
    case TProperty::Items:
        PushItems();
        break;
    case TProperty::Item:
        PushItem(Index);
        break;
    case TProperty::ItemIndex:
        PushSelection();
        break;
    case TProperty::Font: {
        // The base class goes first, as the row height is measured from the font the widget then
        // has: a text height of 13 gives rows of 17.
        TQtPeer::Push(What, Index);
        auto* W = static_cast<QTableWidget*>(Widget());
        // Rows as high as the classic list's: the text and a small margin.
        const int Row = QFontMetrics(W->font()).height() + 4;
        W->verticalHeader()->setMinimumSectionSize(Row);
        W->verticalHeader()->setDefaultSectionSize(Row);
        break;
    }
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

void TQtListViewPeer::PushAppearance() {
    auto* W = static_cast<TListWidget*>(Widget());
    W->Checkboxes = List().Checkboxes();
    W->setShowGrid(List().GridLines());
    W->setSelectionBehavior(List().RowSelect() ? QAbstractItemView::SelectRows
                                               : QAbstractItemView::SelectItems);
    W->horizontalHeader()->setVisible(List().ViewStyle() == vsReport);
    W->horizontalHeader()->setSectionsClickable(List().ColumnClick());
    // The selection seen without the focus: as with the focus, or not at all.
    QPalette P = W->palette();
    // The Active colours are only read and the Inactive ones only written, so repeated pushes give
    // the same result. With HideSelection the Base and Text colours make the selected row look
    // like the others.
    const QPalette::ColorGroup Shown = QPalette::Active;
    P.setColor(QPalette::Inactive, QPalette::Highlight,
               List().HideSelection() ? P.color(Shown, QPalette::Base)
                                      : P.color(Shown, QPalette::Highlight));
    P.setColor(QPalette::Inactive, QPalette::HighlightedText,
               List().HideSelection() ? P.color(Shown, QPalette::Text)
                                      : P.color(Shown, QPalette::HighlightedText));
    W->setPalette(P);
    // The items are filled again because Checkboxes decides whether the cells of column 0 carry a
    // check state.
    PushItems();
}

void TQtListViewPeer::PushColumns() {
    auto* W = static_cast<QTableWidget*>(Widget());
    const auto& Columns = List().Columns();
    // At least one column is kept even when the list defines none, since column 0 holds the
    // captions and check boxes.
    const int Count = std::max<int>(1, int(Columns.size()));
    W->setColumnCount(Count);
    QStringList Captions;
    for (const TListColumn& C : Columns)
        Captions << FromAnsi(C.Caption.View());
    W->setHorizontalHeaderLabels(Captions);
    QHeaderView* Header = W->horizontalHeader();
    Header->setStretchLastSection(false);
    for (int I = 0; I < int(Columns.size()); ++I) {
        if (Columns[std::size_t(I)].AutoSize) {
            Header->setSectionResizeMode(I, QHeaderView::Stretch);
        } else {
            Header->setSectionResizeMode(I, QHeaderView::Interactive);
            W->setColumnWidth(I, Scaled(Columns[std::size_t(I)].Width));
        }
    }
}

// The order matters: columns and rows must exist before PushItem can place cells in them, and the
// selection comes last because PushSelection treats a row beyond the table's row count as no
// selection.
void TQtListViewPeer::PushItems() {
    auto* W = static_cast<QTableWidget*>(Widget());
    PushColumns();
    W->clearContents();
    W->setRowCount(List().Items().Count());
    for (int I = 0; I < List().Items().Count(); ++I)
        PushItem(I);
    PushSelection();
}

void TQtListViewPeer::PushItem(int Index) {
    auto* W = static_cast<QTableWidget*>(Widget());
    if (Index < 0) return;
    // The row count is matched before the upper check, so a push for an index just past the end
    // still trims surplus rows.
    if (W->rowCount() != List().Items().Count()) W->setRowCount(List().Items().Count());
    if (Index >= List().Items().Count()) return;
    const TListItem& Item = *List().Items().Item(Index);
    for (int C = 0; C < W->columnCount(); ++C) {
        // Column 0 shows the caption and column C the sub-item C - 1. With three columns and one
        // sub-item, the last cell has no text and is set to an empty string, which clears what it
        // showed before.
        const AnsiString* Text = nullptr;
        if (C == 0)
            Text = &Item.Caption();
        else if (C - 1 < Item.SubItemCount())
            Text = &Item.SubItems(C - 1);
        QTableWidgetItem* Cell = W->item(Index, C);
        if (!Cell) {
            Cell = new QTableWidgetItem;
            Cell->setFlags(ItemFlags);
            // The table takes ownership of the new cell; later pushes find it and reuse it.
            W->setItem(Index, C, Cell);
        }
        const QString S = Text ? FromAnsi(Text->View()) : QString();
        if (Cell->text() != S) Cell->setText(S);
        if (C == 0) {
            if (List().Checkboxes())
                Cell->setCheckState(Item.Checked() ? Qt::Checked : Qt::Unchecked);
            else
                Cell->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void TQtListViewPeer::PushSelection() {
    auto* W = static_cast<QTableWidget*>(Widget());
    const int Row = List().ItemIndex();
    if (Row < 0 || Row >= W->rowCount()) {
        W->clearSelection();
        return;
    }
    // The Rows flag selects the full row whatever selection behaviour is set, which keyPressEvent
    // relies on: selectedRows() lists only rows selected in all columns. The current index moves
    // along with it.
    W->selectionModel()->setCurrentIndex(
        W->model()->index(Row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    W->scrollTo(W->model()->index(Row, 0));
}

} // namespace zv
