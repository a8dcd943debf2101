#include "QtComboBoxPeer.h"

#include <QComboBox>
#include <QLineEdit>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/ComboBox.h"
#include "forms/UserInput.h"

namespace zv {

TQtComboBoxPeer::TQtComboBoxPeer(TQtBackend& Backend, TComboBox& Combo)
    : TQtPeer(Backend, Combo) {
    auto* W = new QComboBox(ParentWidget());
    W->setInsertPolicy(QComboBox::NoInsert);
    // The list drops down below the box with a scroll bar, so MaxVisibleItems
    // is honoured by every style.
    W->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    QObject::connect(W, &QComboBox::activated, Context(), [&Backend, &Combo](int Index) {
        if (!Backend.Pushing())
            Backend.Dispatch([&Combo, Index] { TUserInput::ChooseItem(Combo, Index); });
    });
    Attach(W);
}

TComboBox& TQtComboBoxPeer::Combo() const { return static_cast<TComboBox&>(Control()); }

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
        break;
    }
    case TProperty::ItemIndex:
        if (W->currentIndex() != Combo().ItemIndex()) W->setCurrentIndex(Combo().ItemIndex());
        break;
    case TProperty::Text:
        if (W->isEditable()) {
            const QString Text = FromAnsi(Combo().Text().View());
            if (W->currentText() != Text) W->setEditText(Text);
        }
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
