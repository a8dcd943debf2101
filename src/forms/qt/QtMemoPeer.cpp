/*
 * Mirrors a memo in a plain text edit and carries typing back. Push writes text, scroll bars and
 * wrapping into the widget; each edit sends the whole text to TUserInput::TypeText through
 * Dispatch. Two helpers convert line ends on the way in and out.
 */
#include "QtMemoPeer.h"

#include <QPlainTextEdit>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/Memo.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// CR LF and lone CRs as line feeds.
QString ToWidgetText(const AnsiString& Text) {
    QString S = FromAnsi(Text.View());
    // Pairs go first: if lone CRs were replaced before them, "a\r\nb" would become "a\n\nb" and
    // gain an empty line.
    S.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    S.replace(u'\r', u'\n');
    return S;
}

// Puts a CR before each line feed, so the text must hold no CR LF yet.
std::string ToToolkitText(const QString& Text) {
    std::string S;
    for (char C : ToAnsi(Text)) {
        if (C == '\n') S += '\r';
        S += C;
    }
    return S;
}

} // namespace

TQtMemoPeer::TQtMemoPeer(TQtBackend& Backend, TMemo& Memo) : TQtPeer(Backend, Memo) {
    auto* W = new QPlainTextEdit(ParentWidget());
    W->setTabChangesFocus(true);
    QObject::connect(W, &QPlainTextEdit::textChanged, Context(), [&Backend, &Memo, W] {
        // setPlainText fires this signal too; a pushed text must not come back as typing.
        if (Backend.Pushing()) return;
        const AnsiString Typed(ToToolkitText(W->toPlainText()));
        Backend.Dispatch([&Memo, &Typed] { TUserInput::TypeText(Memo, Typed); });
    });
    Attach(W);
}

TMemo& TQtMemoPeer::Memo() const { return static_cast<TMemo&>(Control()); }

void TQtMemoPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QPlainTextEdit*>(Widget());
    switch (What) {
    case TProperty::Text: {
        const QString Text = ToWidgetText(Memo().Text());
        // setPlainText resets the caret and the undo history, so equal text is not written again.
        if (W->toPlainText() != Text) W->setPlainText(Text);
        break;
    }
    case TProperty::Appearance: {
        const TScrollStyle S = Memo().ScrollBars();
        W->setHorizontalScrollBarPolicy(S == ssHorizontal || S == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
        W->setVerticalScrollBarPolicy(S == ssVertical || S == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        W->setLineWrapMode(Memo().WordWrap() ? QPlainTextEdit::WidgetWidth
                                             : QPlainTextEdit::NoWrap);
        TQtPeer::Push(What, Index);
        break;
    }
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
