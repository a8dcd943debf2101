// The Qt peer of one control: one QWidget that mirrors the control.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/Backend.h"
#include "forms/Control.h"

namespace zv {

class TQtBackend;

// A peer owns its widget, which is named after the control (objectName), so
// tools, tests and accessibility find "buGenerate" or "cbDatabases". The
// widget lies in the container widget of the parent control's peer at the
// control's bounds, relative to the parent, as in the toolkit.
//
// A change the toolkit reports marks the peer dirty; the backend pushes dirty
// peers in batches (TQtBackend::FlushAll), and a few changes that decide what
// input can reach (a form shown or hidden, its focus, its modal loop) are
// pushed at once. The widget may be destroyed by Qt before the peer (when the
// host's main window goes); the peer then does nothing.
class TQtPeer : public TPeer {
public:
    TQtPeer(TQtBackend& Backend, TControl& Control);
    ~TQtPeer() override;
    TQtPeer(const TQtPeer&) = delete;
    TQtPeer& operator=(const TQtPeer&) = delete;

    void Changed(TProperty What, int Index) override;

    TControl& Control() const noexcept { return FControl; }
    QWidget* Widget() const noexcept { return FWidget; }
    // The widget that holds the widgets of the control's children.
    virtual QWidget* Container() const { return FWidget; }

    // Pushes every change marked since the last push.
    void Flush();

    // How much smaller than designed the form's window is drawn: 1, or less
    // for a form that would not fit its screen (a form larger than the
    // screen's room at a high scale factor), so the whole form stays on the
    // screen, its texts scaled alike. Bounds, fonts and column widths of the
    // toolkit are multiplied by it; a control takes its form's.
    double Scale() const noexcept { return FScale; }
    int Scaled(int Value) const noexcept { return int(Value * FScale + 0.5); }
    // Draws the control and those inside it at another scale: what is
    // scaled (bounds, fonts, column widths) is pushed again.
    void Rescale(double Value);

protected:
    // Called by a derived constructor once it has created its widget under
    // ParentWidget(): names and registers the widget, then pushes the whole
    // state of the control.
    void Attach(QWidget* Widget);
    // The container of the parent control's peer (null for a form).
    QWidget* ParentWidget() const;

    // Writes one property into the widget. The base class handles bounds,
    // visibility, enabled state, font, colours, cursor and hint; derived
    // peers handle their own properties and call the base for the rest.
    virtual void Push(TProperty What, int Index);
    // Whether a change is pushed at once instead of in the next batch.
    virtual bool Urgent(TProperty) const { return false; }
    // The palette role that the control's colour fills.
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }

    TQtBackend& Backend() const noexcept { return FBackend; }
    // A form's peer sets its scale before Attach.
    void SetScale(double Value) noexcept { FScale = Value; }
    // The receiver context of the peer's connections; they end with the peer.
    QObject* Context() const noexcept { return FContext.get(); }

private:
    void PushColors();

    TQtBackend& FBackend;
    TControl& FControl;
    QPointer<QWidget> FWidget;
    std::unique_ptr<QObject> FContext;
    std::vector<int> FDirtyItems;
    std::uint32_t FDirty = 0;
    double FScale = 1;
    bool FQueued = false;
};

} // namespace zv
