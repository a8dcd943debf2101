#include "QtComboBoxPeer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/ComboBox.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// Items drawn in the list's own font (the box's, see Push), not in the
// style's menu font, each a line of that font with a pixel above and below,
// as a classic list box spaces them.
class TItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
        Size.setHeight(std::max(Size.height(), QFontMetrics(Option.font).height() + 2));
        return Size;
    }
};

} // namespace

TQtComboBoxPeer::TQtComboBoxPeer(TQtBackend& Backend, TComboBox& Combo) : TQtPeer(Backend, Combo) {
    auto* W = new QComboBox(ParentWidget());
    W->setInsertPolicy(QComboBox::NoInsert);
    // The list drops down below the box with a scroll bar, so MaxVisibleItems
    // is honoured by every style.
    W->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    W->setItemDelegate(new TItemDelegate(W));
    QObject::connect(W, &QComboBox::activated, Context(), [&Backend, &Combo](int Index) {
        if (!Backend.Pushing())
            Backend.Dispatch([&Combo, Index] { TUserInput::ChooseItem(Combo, Index); });
    });
    Attach(W);
}

TComboBox& TQtComboBoxPeer::Combo() const {
    return static_cast<TComboBox&>(Control());
}

// Called each time the box becomes editable, which gives it a new line edit
// (the old one goes with its connections). Qt refuses a unique connection to
// a lambda, so the connection is a plain one.
void TQtComboBoxPeer::ConnectEditor() {
    auto* W = static_cast<QComboBox*>(Widget());
    if (!W->lineEdit()) return;
    QObject::connect(W->lineEdit(), &QLineEdit::textEdited, Context(), [this](const QString& Text) {
        if (Backend().Pushing()) return;
        const AnsiString Typed(ToAnsi(Text));
        Backend().Dispatch([this, &Typed] { TUserInput::TypeText(Combo(), Typed); });
    });
}

void TQtComboBoxPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QComboBox*>(Widget());
    switch (What) {
    case TProperty::Appearance: {
        const bool Editable = Combo().Style() == csDropDown;
        if (W->isEditable() != Editable) {
            W->setEditable(Editable);
            if (W->lineEdit()) W->lineEdit()->setFont(W->font());
            ConnectEditor();
        }
        W->setMaxVisibleItems(std::max(1, Combo().DropDownCount()));
        TQtPeer::Push(What, Index);
        break;
    }
    case TProperty::Items: {
        QStringList Texts;
        Texts.reserve(Combo().Items().Count());
        for (int I = 0; I < Combo().Items().Count(); ++I)
            Texts << FromAnsi(Combo().Items().Strings(I).View());
        W->clear();
        W->addItems(Texts);
        W->setCurrentIndex(Combo().ItemIndex());
        FitListWidth();
        ShowCutText();
        break;
    }
    case TProperty::ItemIndex:
        if (W->currentIndex() != Combo().ItemIndex()) W->setCurrentIndex(Combo().ItemIndex());
        ShowCutText();
        break;
    case TProperty::Bounds:
    case TProperty::Hint:
        TQtPeer::Push(What, Index);
        ShowCutText();
        break;
    case TProperty::Text:
        if (W->isEditable()) {
            const QString Text = FromAnsi(Combo().Text().View());
            if (W->currentText() != Text) W->setEditText(Text);
        }
        ShowCutText();
        break;
    case TProperty::Font:
        TQtPeer::Push(What, Index);
        // The dropped-down list is a window of its own, to which a font set
        // on the box does not pass; nor does it always reach the text field
        // of an editable box.
        W->view()->setFont(W->font());
        if (W->lineEdit()) W->lineEdit()->setFont(W->font());
        FitListWidth();
        ShowCutText();
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

// The dropped-down list is at least as wide as the box and wide enough for
// its longest item, so an item the box shows cut can be read in the list.
void TQtComboBoxPeer::FitListWidth() {
    auto* W = static_cast<QComboBox*>(Widget());
    const QFontMetrics Metrics(W->font());
    int Widest = 0;
    for (int I = 0; I < W->count(); ++I)
        Widest = std::max(Widest, Metrics.horizontalAdvance(W->itemText(I)));
    const int Room = W->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    W->view()->setMinimumWidth(Widest > 0 ? Widest + Room : 0);
}

// A box without a hint of its own whose chosen text is wider than the box
// shows the whole text as its tooltip.
void TQtComboBoxPeer::ShowCutText() {
    if (Combo().ShowHint() && !Combo().Hint().IsEmpty()) return;
    auto* W = static_cast<QComboBox*>(Widget());
    QStyleOptionComboBox Option;
    Option.initFrom(W);
    Option.editable = W->isEditable();
    const int Room =
        W->style()
            ->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, W)
            .width();
    const QString Text = W->currentText();
    W->setToolTip(QFontMetrics(W->font()).horizontalAdvance(Text) > Room ? Text : QString());
}

} // namespace zv
