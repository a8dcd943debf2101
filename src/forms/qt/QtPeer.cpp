#include "QtPeer.h"

#include <QCoreApplication>

#include "QtBackend.h"
#include "QtColors.h"
#include "QtFonts.h"
#include "QtText.h"
#include "forms/WinControl.h"

namespace zv {

namespace {

// Items of a list changed one by one beyond this count are pushed as a whole
// list instead.
constexpr std::size_t MaxDirtyItems = 64;

constexpr std::uint32_t Bit(TProperty What) {
    return 1u << unsigned(What);
}

} // namespace

TQtPeer::TQtPeer(TQtBackend& Backend, TControl& Control)
    : FBackend(Backend), FControl(Control), FContext(std::make_unique<QObject>()) {
    if (TWinControl* Parent = Control.Parent(); Parent && Parent->Peer())
        FScale = static_cast<TQtPeer*>(Parent->Peer())->FScale;
}

TQtPeer::~TQtPeer() {
    FBackend.RemovePeer(*this);
    FContext.reset();
    // After the QApplication is gone (static destruction at exit) nothing of
    // Qt may be touched; the process is ending anyway.
    if (FWidget && QCoreApplication::instance()) {
        TQtBackend::TPushScope Scope(FBackend);
        FWidget->hide();
        // Later: the widget may be the one whose signal runs the code that
        // freed the control.
        FWidget->deleteLater();
    }
}

void TQtPeer::Attach(QWidget* Widget) {
    FWidget = Widget;
    Widget->setObjectName(FromAnsi(FControl.Name().View()));
    FBackend.AddWidget(Widget, *this);
    TQtBackend::TPushScope Scope(FBackend);
    for (unsigned W = 0; W <= unsigned(TProperty::Modal); ++W)
        if (TProperty(W) != TProperty::Item) Push(TProperty(W), -1);
}

QWidget* TQtPeer::ParentWidget() const {
    TWinControl* Parent = FControl.Parent();
    if (!Parent || !Parent->Peer()) return nullptr;
    return static_cast<TQtPeer*>(Parent->Peer())->Container();
}

void TQtPeer::Changed(TProperty What, int Index) {
    if (!FWidget) return;
    if (Urgent(What)) {
        FBackend.FlushAll();
        TQtBackend::TPushScope Scope(FBackend);
        Push(What, Index);
        return;
    }
    if (What == TProperty::Item) {
        if (!(FDirty & Bit(TProperty::Items))) {
            if (FDirtyItems.size() < MaxDirtyItems)
                FDirtyItems.push_back(Index);
            else
                FDirty |= Bit(TProperty::Items);
        }
    }
    FDirty |= Bit(What);
    if (!FQueued) {
        FQueued = true;
        FBackend.MarkDirty(*this);
    }
}

void TQtPeer::Flush() {
    FQueued = false;
    const std::uint32_t Dirty = FDirty;
    std::vector<int> Items;
    Items.swap(FDirtyItems);
    FDirty = 0;
    if (!FWidget) return;
    for (unsigned W = 0; W <= unsigned(TProperty::Modal); ++W) {
        if (!(Dirty & (1u << W))) continue;
        if (TProperty(W) == TProperty::Item) {
            if (Dirty & Bit(TProperty::Items)) continue;
            for (int I : Items)
                Push(TProperty::Item, I);
        } else {
            Push(TProperty(W), -1);
        }
    }
}

void TQtPeer::Rescale(double Value) {
    FScale = Value;
    if (FWidget) {
        TQtBackend::TPushScope Scope(FBackend);
        for (TProperty What :
             {TProperty::Bounds, TProperty::Font, TProperty::Items, TProperty::ItemIndex})
            Push(What, -1);
    }
    if (auto* Win = dynamic_cast<TWinControl*>(&FControl))
        for (int I = 0; I < Win->ControlCount(); ++I)
            if (auto* Child = static_cast<TQtPeer*>(Win->Controls(I)->Peer()))
                Child->Rescale(Value);
}

void TQtPeer::Push(TProperty What, int) {
    QWidget* W = FWidget;
    switch (What) {
    case TProperty::Bounds: {
        // Edges are scaled, so neighbouring controls stay adjacent.
        const int Left = Scaled(FControl.Left()), Top = Scaled(FControl.Top());
        W->setGeometry(Left, Top, std::max(0, Scaled(FControl.Left() + FControl.Width()) - Left),
                       std::max(0, Scaled(FControl.Top() + FControl.Height()) - Top));
    } break;
    case TProperty::Visible:
        W->setVisible(FControl.Visible());
        break;
    case TProperty::Enabled:
        W->setEnabled(FControl.Enabled());
        break;
    case TProperty::Font: {
        QFont Font = ToQFont(FControl.Font());
        if (FScale != 1) Font.setPixelSize(std::max(1, Scaled(Font.pixelSize())));
        W->setFont(Font);
    }
        PushColors();
        break;
    case TProperty::Color:
        PushColors();
        break;
    case TProperty::Cursor:
        if (FControl.Cursor() == crDefault)
            W->unsetCursor();
        else
            W->setCursor(ToCursorShape(FControl.Cursor()));
        break;
    case TProperty::Hint:
        W->setToolTip(FControl.ShowHint() ? FromAnsi(FControl.Hint().View()) : QString());
        break;
    case TProperty::Appearance:
        // A focusable control out of the tab order still takes the focus by
        // a click.
        if (auto* Win = dynamic_cast<TWinControl*>(&FControl); Win && Win->Focusable())
            W->setFocusPolicy(Win->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    default:
        break;
    }
}

// The control's colour fills its role in the active and inactive palettes;
// the font's colour is the colour of every text role. Disabled controls keep
// the style's greyed colours.
void TQtPeer::PushColors() {
    QPalette P = FWidget->palette();
    const QColor Fill = ToQColor(FControl.Color());
    const QColor Text = ToQColor(FControl.Font().Color);
    for (QPalette::ColorGroup G : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(G, ColorRole(), Fill);
        P.setColor(G, QPalette::WindowText, Text);
        P.setColor(G, QPalette::Text, Text);
        P.setColor(G, QPalette::ButtonText, Text);
    }
    FWidget->setPalette(P);
}

} // namespace zv
