// The application-wide filter that applies the toolkit's input rules to Qt's
// native input before any widget sees it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace zv {

class TForm;
class TQtBackend;

// Installed on the QApplication by the backend. It
// - swallows input to a form that takes none (disabled, or behind the modal
//   form: TForm::AcceptsInput), and input to the other windows of the
//   process (the host's main window) while a form's modal loop runs, as the
//   classic toolkits disable every other window for a modal form; windows
//   shown after the loop began take input, so the progress dialog of a run
//   stays usable while the generator dialog is modal;
// - reports a focus move by mouse or keyboard to the toolkit
//   (TUserInput::Focus), which runs the OnExit of the control left before
//   the click or key that moved the focus reaches the new control; when the
//   toolkit refuses the move, the focus goes back and that click or key is
//   dropped;
// - turns Alt+letter on a form into TUserInput::PressAccelerator, so
//   accelerators behave as the toolkit defines (Qt's own mnemonic shortcuts
//   are not used).
// It also serves as the context object of the backend's connections.
class TQtInputFilter : public QObject {
public:
    explicit TQtInputFilter(TQtBackend& Backend);

    // A form's modal loop began (its window is Modal) or ended.
    void BeginModal(QWidget* Modal);
    void EndModal(QWidget* Modal);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Blocked(QWidget* Window) const;
    bool FocusIn(QWidget* Widget, QEvent* Event);
    bool KeyPress(QWidget* Widget, QEvent* Event, TForm* Form);

    struct TModal {
        QPointer<QWidget> Window;
        std::vector<QPointer<QWidget>> Blocked;
    };
    TQtBackend& FBackend;
    std::vector<TModal> FModals;
    // The widget whose focus the toolkit just refused; the click or key that
    // tried to move the focus there does not reach it.
    QPointer<QWidget> FRefused;
};

} // namespace zv
