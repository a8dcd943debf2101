/*
 * Shows a label's caption in a widget that does its own painting. The peer turns the label's
 * alignment, layout, accelerator and wrap settings into one set of Qt text flags and hands them
 * over with the caption; the widget stores both and repaints when they change. Painting then takes
 * one of three paths: the text as it is, a single line cut at the right, or as many wrapped lines
 * as fit.
 */
#include "QtLabelPeer.h"

#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

#include "QtText.h"
#include "forms/Label.h"

namespace zv {

namespace {

class TLabelWidget : public QWidget {
public:
    explicit TLabelWidget(QWidget* Parent) : QWidget(Parent) {}

    // The caption is also the widget's "text" property and, without its
    // accelerator mark, its accessible name, for tools that read the screen.
    void SetText(const QString& Text) {
        if (Text == FText) return;
        FText = Text;
        setProperty("text", Text);
        QString Plain = Text;
        // The doubled mark is parked as \x01 while single ones are removed, so "&Save && Exit"
        // becomes "Save & Exit"; removing first would lose the literal ampersand.
        setAccessibleName(Plain.replace(QLatin1String("&&"), QLatin1String("\x01"))
                              .remove(u'&')
                              .replace(u'\x01', u'&'));
        update();
    }
    void SetFlags(int Flags, bool Transparent) {
        // Flags and transparency are pushed together, so a push that alters neither costs no
        // repaint.
        if (Flags == FFlags && Transparent == FTransparent) return;
        FFlags = Flags;
        FTransparent = Transparent;
        update();
    }
    const QString& Text() const noexcept { return FText; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        if (!FTransparent) Painter.fillRect(rect(), palette().color(QPalette::Window));
        // The base peer writes the font's colour into the active and inactive groups only, so a
        // disabled label gets the style's greyed text here.
        Painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        const bool Wrapped = FFlags & Qt::TextWordWrap;
        const QStringList Lines = Wrapped ? WrappedLines() : QStringList();
        const int Height = fontMetrics().lineSpacing();
        // Used for measuring and for eliding, so that an accelerator mark does not count as a
        // visible letter in the width.
        const int Mnemonic = FFlags & Qt::TextShowMnemonic;
        // A line wider than the label ends in "..." where it is cut, rather
        // than losing letters at its edges (centred, at both).
        const bool Wide =
            !Wrapped && fontMetrics().size(Mnemonic | Qt::TextSingleLine, FText).width() > width();
        // Three lines of 16 pixels need 48, so a label 40 high counts as cut. This is worked out
        // at each paint because it depends on the current size and font.
        const bool Cut = Wide || (Wrapped && Lines.size() * Height > height());
        setProperty("cut", Cut);
        if (Wide) {
            Painter.drawText(rect(), FFlags,
                             fontMetrics().elidedText(FText, Qt::ElideRight, width(), Mnemonic));
            return;
        }
        if (!Cut) {
            Painter.drawText(rect(), FFlags, FText);
            return;
        }
        // A wrapped text taller than the label: the lines that fit, the last
        // one ending in "...", so the text is seen to go on (the whole text
        // is the note's hint).
        const int Shown = std::max(1, height() / Height);
        // Each line gets its own rectangle below, so the label's vertical alignment and word wrap
        // are dropped; only the horizontal alignment and the accelerator flag carry over.
        const int Flags = (FFlags & (Qt::AlignHorizontal_Mask | Qt::TextShowMnemonic)) |
                          Qt::AlignTop | Qt::TextSingleLine;
        for (int I = 0; I < Shown && I < Lines.size(); ++I) {
            QString Line = Lines[I];
            // The ellipsis is added even when the last shown line would fit, since more text
            // follows; if the longer line is then too wide, elidedText shortens it.
            if (I == Shown - 1)
                Line = fontMetrics().elidedText(Line + QStringLiteral(" \u2026"), Qt::ElideRight,
                                                width());
            Painter.drawText(QRect(0, I * Height, width(), Height), Flags, Line);
        }
    }

private:
    // The text as word wrap breaks it into the label's width.
    QStringList WrappedLines() const {
        // Each paragraph is laid out separately, and every line needs its width set before the
        // next is created, as that decides where the next one starts.
        QStringList Result;
        for (const QString& Paragraph : FText.split(u'\n')) {
            QTextLayout Layout(Paragraph, font());
            Layout.beginLayout();
            for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
                Line.setLineWidth(width());
                Result << Paragraph.mid(Line.textStart(), Line.textLength()).trimmed();
            }
            Layout.endLayout();
            if (Paragraph.isEmpty()) Result << QString();
        }
        return Result;
    }

    QString FText;
    int FFlags = Qt::AlignLeft | Qt::AlignTop;
    bool FTransparent = true;
};

} // namespace

TQtLabelPeer::TQtLabelPeer(TQtBackend& Backend, TLabel& Label) : TQtPeer(Backend, Label) {
    // Attach calls Push from within this constructor, so it reaches this class's override and the
    // widget starts with caption and flags in place.
    Attach(new TLabelWidget(ParentWidget()));
}

TLabel& TQtLabelPeer::Label() const { return static_cast<TLabel&>(Control()); }

void TQtLabelPeer::Push(TProperty What, int Index) {
    // The cast holds because the constructor attaches a TLabelWidget and nothing else.
    auto* W = static_cast<TLabelWidget*>(Widget());
    switch (What) {
    case TProperty::Caption:
        W->SetText(FromAnsi(Label().Caption().View()));
        break;
    case TProperty::Appearance: {
        // A centred label with bottom layout and wrapping gives AlignHCenter, AlignBottom and
        // TextWordWrap; values not tested for fall back to left and top.
        int Flags = Label().Alignment() == taRightJustify ? Qt::AlignRight
                    : Label().Alignment() == taCenter     ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
        Flags |= Label().Layout() == tlCenter   ? Qt::AlignVCenter
                 : Label().Layout() == tlBottom ? Qt::AlignBottom
                                                : Qt::AlignTop;
        if (Label().ShowAccelChar()) Flags |= Qt::TextShowMnemonic;
        Flags |= Label().WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        W->SetFlags(Flags, Label().Transparent());
        break;
    }
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
