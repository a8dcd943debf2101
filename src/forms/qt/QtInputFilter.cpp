#include "QtInputFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

#include "QtBackend.h"
#include "QtPeer.h"
#include "forms/Form.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

bool IsInput(QEvent::Type Type) {
    switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The accelerator letter of Alt+key, or 0.
char AcceleratorLetter(const QKeyEvent& Key) {
    const Qt::KeyboardModifiers Mods = Key.modifiers() & ~Qt::KeypadModifier;
    if (Mods != Qt::AltModifier && Mods != (Qt::AltModifier | Qt::ShiftModifier)) return 0;
    const int K = Key.key();
    if (K >= Qt::Key_A && K <= Qt::Key_Z) return char('A' + (K - Qt::Key_A));
    if (K >= Qt::Key_0 && K <= Qt::Key_9) return char('0' + (K - Qt::Key_0));
    return 0;
}

// The keys of a form that the toolkit handles: focus moves, the default and
// the cancel button.
enum class TFormKey { None, Tab, Backtab, Enter, Escape };

TFormKey FormKeyOf(const QKeyEvent& Key) {
    const Qt::KeyboardModifiers Mods = Key.modifiers() & ~Qt::KeypadModifier;
    switch (Key.key()) {
    case Qt::Key_Tab:
        if (Mods == Qt::NoModifier) return TFormKey::Tab;
        return Mods == Qt::ShiftModifier ? TFormKey::Backtab : TFormKey::None;
    case Qt::Key_Backtab:
        return Mods == Qt::ShiftModifier || Mods == Qt::NoModifier ? TFormKey::Backtab
                                                                     : TFormKey::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Mods == Qt::NoModifier ? TFormKey::Enter : TFormKey::None;
    case Qt::Key_Escape:
        return Mods == Qt::NoModifier ? TFormKey::Escape : TFormKey::None;
    default:
        return TFormKey::None;
    }
}

// Drops an input event: accepted, so that Qt does not offer it to the
// parents; a close request is refused.
bool Swallow(QEvent* Event) {
    if (Event->type() == QEvent::Close)
        Event->ignore();
    else
        Event->accept();
    return true;
}

} // namespace

TQtInputFilter::TQtInputFilter(TQtBackend& Backend) : FBackend(Backend) {}

void TQtInputFilter::BeginModal(QWidget* Modal) {
    TModal Entry{Modal, {}};
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (W == Modal || !W->isVisible() || FBackend.PeerOf(W)) continue;
        if (W->windowType() == Qt::Popup || W->windowType() == Qt::ToolTip) continue;
        Entry.Blocked.emplace_back(W);
    }
    FModals.push_back(std::move(Entry));
}

void TQtInputFilter::EndModal(QWidget* Modal) {
    for (auto It = FModals.end(); It != FModals.begin();) {
        --It;
        if (It->Window == Modal) {
            FModals.erase(It);
            return;
        }
    }
}

bool TQtInputFilter::Blocked(QWidget* Window) const {
    for (const TModal& M : FModals)
        for (const QPointer<QWidget>& W : M.Blocked)
            if (W == Window) return true;
    return false;
}

bool TQtInputFilter::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    const bool Input = IsInput(Type);
    if (!Input && Type != QEvent::FocusIn && Type != QEvent::Close) return false;
    if (!Watched->isWidgetType()) return false;
    auto* Widget = static_cast<QWidget*>(Watched);

    if (Type == QEvent::FocusIn) return FocusIn(Widget, Event);

    TQtPeer* Peer = FBackend.PeerOf(Widget);
    if (!Peer) {
        // Another window of the process: closed to input while a form is
        // modal, if it was there when the loop began.
        if (!FModals.empty() && Blocked(Widget->window())) return Swallow(Event);
        return false;
    }
    if (Type == QEvent::Close) return false; // the form's window asks the toolkit itself

    TForm* Form = Peer->Control().Form();
    if (!Form || !Form->AcceptsInput()) return Swallow(Event);
    if (FRefused && (Widget == FRefused || FRefused->isAncestorOf(Widget)) &&
        Type != QEvent::ShortcutOverride)
        return Swallow(Event);
    if (Type == QEvent::ShortcutOverride || Type == QEvent::KeyPress)
        return KeyPress(Widget, Event, Form);
    return false;
}

bool TQtInputFilter::FocusIn(QWidget* Widget, QEvent* Event) {
    if (FBackend.Pushing()) return false;
    const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
    if (Reason != Qt::MouseFocusReason && Reason != Qt::TabFocusReason &&
        Reason != Qt::BacktabFocusReason)
        return false;
    TQtPeer* Peer = FBackend.PeerOf(Widget);
    if (!Peer) return false;
    auto* Control = dynamic_cast<TWinControl*>(&Peer->Control());
    if (!Control || !Control->Focusable()) return false;
    TForm* Form = Control->Form();
    if (!Form || Form->ActiveControl() == Control) return false;
    bool Moved = false;
    QPointer<QWidget> Target(Widget);
    TWeakRef<TForm> KeepForm(Form);
    TWeakRef<TWinControl> KeepControl(Control);
    FBackend.Dispatch([&] { Moved = TUserInput::Focus(*Control); });
    TForm* F = KeepForm.Get();
    if (F && F->ActiveControl() != KeepControl.Get()) {
        // The toolkit kept the focus where it was (the form takes no input,
        // or the OnExit of the control left failed): Qt's focus goes back,
        // and the click or key that moved it must not act on this widget.
        F->Changed(TProperty::Focus);
        if (Target) {
            FRefused = Target;
            QTimer::singleShot(0, this, [this] { FRefused = nullptr; });
        }
    }
    (void)Moved;
    return false;
}

bool TQtInputFilter::KeyPress(QWidget* Widget, QEvent* Event, TForm* Form) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    const TFormKey FormKey = FormKeyOf(*Key);
    // A pop-up (a combo's list, a picker's calendar) keeps its own keys.
    if (FormKey != TFormKey::None && Widget->window()->windowType() != Qt::Popup) {
        if (Event->type() == QEvent::ShortcutOverride) {
            Event->accept();
            return true;
        }
        bool Acted = false;
        TWeakRef<TForm> Keep(Form);
        FBackend.Dispatch([&] {
            TForm* F = Keep.Get();
            if (!F) return;
            switch (FormKey) {
            case TFormKey::Tab: Acted = TUserInput::Tab(*F); break;
            case TFormKey::Backtab: Acted = TUserInput::Tab(*F, true); break;
            case TFormKey::Enter: Acted = TUserInput::PressEnter(*F); break;
            case TFormKey::Escape: Acted = TUserInput::PressEscape(*F); break;
            case TFormKey::None: break;
            }
        });
        // Tab never reaches Qt's own focus chain; Enter and Escape that no
        // button took go on to the widget (a memo's new line).
        return Acted || FormKey == TFormKey::Tab || FormKey == TFormKey::Backtab;
    }
    const char Letter = AcceleratorLetter(*Key);
    if (!Letter) return false;
    if (Event->type() == QEvent::ShortcutOverride) {
        // Keep Qt's shortcuts (mnemonics of Qt's own widgets) out: the key
        // press comes to this filter as a plain key.
        Event->accept();
        return true;
    }
    bool Acted = false;
    TWeakRef<TForm> Keep(Form);
    (void)Widget;
    FBackend.Dispatch([&] {
        if (TForm* F = Keep.Get()) Acted = TUserInput::PressAccelerator(*F, Letter);
    });
    return Acted;
}

} // namespace zv
