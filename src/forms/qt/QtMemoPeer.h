// The peer of a multi-line text box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TMemo;

// A QPlainTextEdit. The toolkit's text ends its lines with CR LF; the widget
// holds them as line feeds. Tab moves the focus as in a dialog. Typing
// becomes TUserInput::TypeText with the whole text.
class TQtMemoPeer : public TQtPeer {
public:
    TQtMemoPeer(TQtBackend& Backend, TMemo& Memo);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    TMemo& Memo() const;
};

} // namespace zv
