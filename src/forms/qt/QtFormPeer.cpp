#include "QtFormPeer.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "QtBackend.h"
#include "QtInputFilter.h"
#include "QtText.h"
#include "forms/Form.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

class TFormWidget : public QWidget {
public:
    TFormWidget(QWidget* Owner, TQtBackend& Backend, TForm& Form)
        : QWidget(Owner, Qt::Window), FBackend(Backend), FForm(&Form) {}

protected:
    void closeEvent(QCloseEvent* Event) override {
        Event->ignore();
        if (FBackend.Pushing()) return;
        FBackend.Dispatch([this] {
            if (TForm* F = FForm.Get()) TUserInput::CloseForm(*F);
        });
    }

    // A user's resize (a window manager's, a maximise) reaches the form in
    // the toolkit's units; one the peer made itself does not.
    void resizeEvent(QResizeEvent* Event) override {
        QWidget::resizeEvent(Event);
        if (FBackend.Pushing() || !FScale) return;
        TForm* F = FForm.Get();
        if (!F || !F->Sizeable()) return;
        const int Width = int(Event->size().width() / FScale + 0.5);
        const int Height = int(Event->size().height() / FScale + 0.5);
        if (Width == F->Width() && Height == F->Height()) return;
        FBackend.Dispatch([this, Width, Height] {
            if (TForm* Form = FForm.Get()) TUserInput::ResizeForm(*Form, Width, Height);
        });
    }

public:
    double FScale = 1;

private:
    TQtBackend& FBackend;
    TWeakRef<TForm> FForm;
};

Qt::WindowFlags FlagsOf(const TForm& Form) {
    const TBorderIcons Icons = Form.BorderIcons();
    Qt::WindowFlags Flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (Form.BorderStyle()) {
    case bsNone:
        return Qt::Window | Qt::FramelessWindowHint;
    case bsDialog:
    case bsToolWindow:
    case bsSizeToolWin:
        // Tool windows are dialogs with only the close box here: Qt's own
        // tool windows share their activation with the owner window, so the
        // keyboard focus would stay in the host's main window.
        Flags |= Qt::Dialog;
        break;
    default:
        Flags |= Qt::Window;
        if (Icons & biMinimize) Flags |= Qt::WindowMinimizeButtonHint;
        if (Icons & biMaximize) Flags |= Qt::WindowMaximizeButtonHint;
        break;
    }
    if (Icons & biSystemMenu) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Icons & biHelp) Flags |= Qt::WindowContextHelpButtonHint;
    return Flags;
}

// The scale at which the form's window with its frame fits the room of its
// screen (a high scale factor can make a form designed for 96 dots per inch
// larger than the screen); at most 1.
double FitScale(const TForm& Form, QWidget* Owner) {
    constexpr int FrameWidth = 12, FrameHeight = 40; // borders and title bar, about
    QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    if (!Screen || Form.Width() <= 0 || Form.Height() <= 0) return 1;
    const QRect Room = Screen->availableGeometry();
    return std::min({1.0, double(Room.width() - FrameWidth) / Form.Width(),
                     double(Room.height() - FrameHeight) / Form.Height()});
}

bool Centred(const TForm& Form) {
    const TPosition P = Form.Position();
    return P == poScreenCenter || P == poDesktopCenter || P == poMainFormCenter ||
           P == poOwnerFormCenter;
}

bool OverOwner(const TForm& Form) {
    return Form.Position() == poMainFormCenter || Form.Position() == poOwnerFormCenter;
}

bool Sizeable(const TForm& Form) {
    return Form.BorderStyle() == bsSizeable || Form.BorderStyle() == bsSizeToolWin;
}

} // namespace

TQtFormPeer::TQtFormPeer(TQtBackend& Backend, TForm& Form) : TQtPeer(Backend, Form) {
    QWidget* Owner = Backend.OwnerWindow();
    SetScale(FitScale(Form, Owner));
    auto* W = new TFormWidget(Owner, Backend, Form);
    W->FScale = Scale();
    W->setAttribute(Qt::WA_QuitOnClose, false);
    W->setAutoFillBackground(true);
    W->setWindowFlags(FlagsOf(Form));
    Attach(W);
}

TQtFormPeer::~TQtFormPeer() {
    if (FModalBegun && Widget()) Backend().InputFilter().EndModal(Widget());
    if (Widget() && QCoreApplication::instance()) {
        TQtBackend::TPushScope Scope(Backend());
        HideReturningFocus();
    }
}

// A form's window is transient for the window of the form the user works in
// when it is shown (the progress dialog for the generator that started the
// run), so the window manager keeps it in front of that form, also when the
// user clicks the form; without one, for the host's main window. The window
// system reads this when the window is mapped, so it is set before each
// showing; the main window stays the Qt parent, which owns the widget.
void TQtFormPeer::SetTransientParent() {
    QWidget* W = Widget();
    QWidget* Parent = Backend().ActiveFormWindow(W);
    if (!Parent) Parent = W->parentWidget();
    W->winId(); // the native window, so its transient parent can be set
    if (QWindow* Native = W->windowHandle()) {
        if (Parent) Parent->winId();
        Native->setTransientParent(Parent ? Parent->windowHandle() : nullptr);
    }
}

// Hides the window; when it had the focus, the window it is transient for
// takes the focus back instead of whatever the window system picks (the
// host's main window, which takes no input while a form is modal).
void TQtFormPeer::HideReturningFocus() {
    QWidget* W = Widget();
    if (!W->isVisible()) return;
    const bool Active = W->isActiveWindow();
    QWindow* Native = W->windowHandle();
    QWindow* ParentNative = Native ? Native->transientParent() : nullptr;
    W->hide();
    if (!Active || !ParentNative) return;
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->windowHandle() == ParentNative) return TQtBackend::ReturnFocus(Top);
}

TForm& TQtFormPeer::Form() const {
    return static_cast<TForm&>(Control());
}

void TQtFormPeer::Push(TProperty What, int Index) {
    QWidget* W = Widget();
    switch (What) {
    case TProperty::Bounds:
        PushSize();
        if (Form().Position() == poDesigned) W->move(Form().Left(), Form().Top());
        // A form centred over its owner stays centred when it grows.
        if (OverOwner(Form()) && W->isVisible()) Place();
        break;
    case TProperty::Visible:
        if (Form().Visible()) {
            // The form may have grown since its window was made (controls a
            // host's extensions add): it still fits its screen.
            if (const double Fit = FitScale(Form(), Backend().OwnerWindow()); Fit != Scale()) {
                Rescale(Fit);
                static_cast<TFormWidget*>(W)->FScale = Fit;
            }
            SetTransientParent();
            Place();
            W->show();
            W->raise();
            W->activateWindow();
            // Once more with the window's final size and frame, which the
            // window manager may only know after mapping it (a window placed
            // only before showing sometimes lands in the screen's corner).
            if (Centred(Form()))
                QTimer::singleShot(0, W, [this] {
                    if (Widget()->isVisible()) Place();
                });
        } else {
            HideReturningFocus();
        }
        break;
    case TProperty::Enabled:
        // A disabled form keeps its look; the input filter keeps input away.
        break;
    case TProperty::Caption:
        W->setWindowTitle(FromAnsi(Form().Caption().View()));
        break;
    case TProperty::Appearance:
        PushFlags();
        break;
    case TProperty::Focus:
        PushFocus();
        break;
    case TProperty::Modal:
        if (Form().Modal() && !FModalBegun) {
            Backend().InputFilter().BeginModal(W);
            FModalBegun = true;
        } else if (!Form().Modal() && FModalBegun) {
            Backend().InputFilter().EndModal(W);
            FModalBegun = false;
        }
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

void TQtFormPeer::PushFlags() {
    QWidget* W = Widget();
    const Qt::WindowFlags Flags = FlagsOf(Form());
    if (W->windowFlags() != Flags) {
        // Changing the flags hides a shown window; show it again.
        const bool Shown = W->isVisible();
        W->setWindowFlags(Flags);
        if (Shown) W->show();
    }
    PushSize();
}

void TQtFormPeer::PushSize() {
    QWidget* W = Widget();
    const QSize Size(std::max(0, Scaled(Form().Width())), std::max(0, Scaled(Form().Height())));
    if (Sizeable(Form())) {
        const TSizeConstraints& Min = Form().Constraints();
        W->setMinimumSize(Scaled(Min.MinWidth), Scaled(Min.MinHeight));
        W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        W->resize(Size);
    } else {
        W->setFixedSize(Size);
    }
}

// Centred forms are centred on the screen of the host's window (or the
// primary screen) each time they are shown.
void TQtFormPeer::Place() {
    QWidget* W = Widget();
    if (Form().Position() == poDesigned) {
        W->move(Form().Left(), Form().Top());
        return;
    }
    if (!Centred(Form())) return;
    if (OverOwner(Form())) {
        // Over the window it is transient for (the form that was active when
        // it was shown), kept on that window's screen.
        if (QWidget* Over = TransientParentWidget(); Over && Over->isVisible()) {
            const QRect Frame = W->frameGeometry();
            QPoint At = Over->frameGeometry().center() -
                        QPoint(Frame.width() / 2, Frame.height() / 2) + (W->pos() - Frame.topLeft());
            if (QScreen* Screen = Over->screen()) {
                const QRect Area = Screen->availableGeometry();
                At.setX(std::clamp(At.x(), Area.left(), std::max(Area.left(), Area.right() - Frame.width())));
                At.setY(std::clamp(At.y(), Area.top(), std::max(Area.top(), Area.bottom() - Frame.height())));
            }
            W->move(At);
            return;
        }
    }
    QWidget* Owner = W->parentWidget();
    QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    if (!Screen) return;
    const QRect Area = Screen->availableGeometry();
    W->move(Area.x() + (Area.width() - W->width()) / 2,
            Area.y() + (Area.height() - W->height()) / 2);
}

QWidget* TQtFormPeer::TransientParentWidget() const {
    QWindow* Native = Widget()->windowHandle();
    QWindow* ParentNative = Native ? Native->transientParent() : nullptr;
    if (!ParentNative) return nullptr;
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->windowHandle() == ParentNative) return Top;
    return nullptr;
}

// The toolkit's focused control gets Qt's focus (Qt's focus moved by the
// toolkit is not reported back as a user's move: the backend is pushing).
void TQtFormPeer::PushFocus() {
    TWinControl* Active = Form().ActiveControl();
    if (!Active || !Active->Peer()) return;
    QWidget* Target = static_cast<TQtPeer*>(Active->Peer())->Widget();
    if (!Target || !Target->isEnabled() || Target->hasFocus()) return;
    Target->setFocus(Qt::OtherFocusReason);
}

} // namespace zv
