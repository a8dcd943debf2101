#include "QtSpinEditPeer.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

#include <functional>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/SpinEdit.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// A spin box that lets through what the toolkit's number box takes (digits
// and a leading minus), so a refused key does not even reach the text, and
// whose steps are the toolkit's to take.
class TSpinBox : public QAbstractSpinBox {
public:
    TSpinBox(QWidget* Parent, std::function<void(int)> OnStep)
        : QAbstractSpinBox(Parent), FOnStep(std::move(OnStep)) {
        setAccelerated(false);
        setKeyboardTracking(true);
        setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    }

    QLineEdit* Editor() const { return lineEdit(); }

    // The longest 32-bit numbers ("-2147483648") are a few pixels wider than
    // the edit field of the forms' narrow boxes, and a clipped text scrolls
    // its sign out of sight. A text that misses by little has its letters
    // drawn closer (at most a pixel and a half per gap) so that it shows
    // whole; one far wider scrolls as usual.
    void FitText() {
        QStyleOptionSpinBox Option;
        initStyleOption(&Option);
        const int Room =
            style()
                ->subControlRect(QStyle::CC_SpinBox, &Option, QStyle::SC_SpinBoxEditField, this)
                .width() -
            TextMargins;
        QFont Font = font();
        const QString Text = Editor()->text();
        const int Gaps = int(Text.size()) - 1;
        const int Over = QFontMetrics(Font).horizontalAdvance(Text) - Room;
        if (Over > 0 && Gaps > 0)
            Font.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(1.5, double(Over) / Gaps));
        if (Editor()->font() != Font) Editor()->setFont(Font);
    }

    QValidator::State validate(QString& Text, int&) const override {
        return TSpinEdit::IsNumberText(ToAnsi(Text)) ? QValidator::Acceptable : QValidator::Invalid;
    }
    void fixup(QString&) const override {}
    void stepBy(int Steps) override { FOnStep(Steps); }

protected:
    void resizeEvent(QResizeEvent* Event) override {
        QAbstractSpinBox::resizeEvent(Event);
        FitText();
    }
    void changeEvent(QEvent* Event) override {
        QAbstractSpinBox::changeEvent(Event);
        if (Event->type() == QEvent::FontChange) FitText();
    }

    StepEnabled stepEnabled() const override {
        return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
    }

private:
    // The edit's own margins around its text and the caret.
    static constexpr int TextMargins = 5;
    std::function<void(int)> FOnStep;
};

} // namespace

TQtSpinEditPeer::TQtSpinEditPeer(TQtBackend& Backend, TSpinEdit& Edit) : TQtPeer(Backend, Edit) {
    auto* W = new TSpinBox(ParentWidget(), [&Backend, &Edit](int Steps) {
        if (!Backend.Pushing()) Backend.Dispatch([&Edit, Steps] { TUserInput::Spin(Edit, Steps); });
    });
    QObject::connect(W->Editor(), &QLineEdit::textChanged, Context(), [W] { W->FitText(); });
    QObject::connect(W->Editor(), &QLineEdit::textEdited, Context(),
                     [&Backend, &Edit](const QString& Text) {
                         if (Backend.Pushing()) return;
                         const AnsiString Typed(ToAnsi(Text));
                         Backend.Dispatch([&Edit, &Typed] { TUserInput::TypeText(Edit, Typed); });
                     });
    Attach(W);
}

TSpinEdit& TQtSpinEditPeer::Edit() const {
    return static_cast<TSpinEdit&>(Control());
}

void TQtSpinEditPeer::Push(TProperty What, int Index) {
    if (What != TProperty::Text) return TQtPeer::Push(What, Index);
    // Unchanged text is not written again, so the caret stays where the user
    // types.
    QLineEdit* Editor = static_cast<TSpinBox*>(Widget())->Editor();
    const QString Text = FromAnsi(Edit().Text().View());
    if (Editor->text() != Text) Editor->setText(Text);
}

} // namespace zv
