// The peer of a form: a top-level window.
#pragma once

#include "QtPeer.h"

namespace zv {

class TForm;

// The window of a form. Its client area has the form's Width and Height; a
// dialog border fixes its size. The window is a child window of the host's
// main window (the application's handle), which owns it; the window manager
// keeps it transient for the form the user works in when it is shown (see
// TQtBackend::ActiveFormWindow), else for the host's main window, and that
// window gets the focus back when it hides. A close request (close box, window manager) is
// the user's close of the form (TUserInput::CloseForm); the toolkit decides
// whether the window hides. Showing, hiding, the focus and the modal loop are
// pushed at once.
class TQtFormPeer : public TQtPeer {
public:
    TQtFormPeer(TQtBackend& Backend, TForm& Form);
    ~TQtFormPeer() override;

protected:
    void Push(TProperty What, int Index) override;
    bool Urgent(TProperty What) const override {
        return What == TProperty::Visible || What == TProperty::Focus || What == TProperty::Modal;
    }

private:
    TForm& Form() const;
    void PushFlags();
    void PushSize();
    void PushFocus();
    void Place();
    QWidget* TransientParentWidget() const;
    void SetTransientParent();
    void HideReturningFocus();

    bool FModalBegun = false;
};

} // namespace zv
