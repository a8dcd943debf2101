/*
 * Shows a toolkit picker's date or time in a QDateTimeEdit and hands the user's edits back. Values
 * go out through Push, which converts them with ToQDateTime, and come back through the
 * dateTimeChanged handler, which dispatches TUserInput::Pick. Both directions meet in that one
 * signal, so the backend's Pushing state decides whether a change counts as the user's.
 */
#include "QtDateTimePickerPeer.h"

#include <QDateTimeEdit>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/DateTimePicker.h"
#include "forms/UserInput.h"
#include "rtl/FormatSettings.h"

namespace zv {

namespace {

QDateTime ToQDateTime(TDateTime Value) {
    int Y, M, D, H, N, S, Ms;
    DecodeDate(Value, Y, M, D);
    DecodeTime(Value, H, N, S, Ms);
    // Without a positive year from DecodeDate, the date falls back to 30 December 1899, day zero
    // of TDateTime, so a bare time still makes a valid QDateTime.
    const QDate Date = Y > 0 ? QDate(Y, M, D) : QDate(1899, 12, 30);
    return QDateTime(Date, QTime(H, N, S, Ms), Qt::UTC);
}

} // namespace

TQtDateTimePickerPeer::TQtDateTimePickerPeer(TQtBackend& Backend, TDateTimePicker& Picker)
    : TQtPeer(Backend, Picker) {
    auto* W = new QDateTimeEdit(ParentWidget());
    // UTC: no daylight-saving gaps, every time of day exists on every date.
    W->setTimeSpec(Qt::UTC);
    // Qt's default minimum is 14 September 1752; earlier dates would be clamped to it.
    W->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    QObject::connect(W, &QDateTimeEdit::dateTimeChanged, Context(),
                     [&Backend, &Picker](const QDateTime& Value) {
                         // Qt emits this signal for setDateTime too, so without the Pushing test a
                         // pushed value would return as a user's pick.
                         if (Backend.Pushing() || !Value.isValid()) return;
                         const QDate D = Value.date();
                         const QTime T = Value.time();
                         const TDateTime Picked =
                             Picker.Kind() == dtkDate
                                 ? EncodeDate(D.year(), D.month(), D.day())
                                 : EncodeTime(T.hour(), T.minute(), T.second(), T.msec());
                         Backend.Dispatch([&Picker, Picked] { TUserInput::Pick(Picker, Picked); });
                     });
    Attach(W);
}

// The cast holds because the constructor accepts only a TDateTimePicker.
TDateTimePicker& TQtDateTimePickerPeer::Picker() const {
    return static_cast<TDateTimePicker&>(Control());
}

void TQtDateTimePickerPeer::Push(TProperty What, int Index) {
    auto* W = static_cast<QDateTimeEdit*>(Widget());
    switch (What) {
    case TProperty::Appearance: {
        const TFormatSettings& Settings = FormatSettings();
        if (Picker().Kind() == dtkDate) {
            // The short format comes from the toolkit's settings, the long one from Qt's default
            // locale.
            W->setDisplayFormat(Picker().DateFormat() == dfShort
                                    ? QtDateTimeFormat(Settings.ShortDateFormat, Settings)
                                    : QLocale().dateFormat(QLocale::LongFormat));
            W->setCalendarPopup(Picker().DateMode() == dmComboBox);
        } else {
            W->setDisplayFormat(QtDateTimeFormat(Settings.LongTimeFormat, Settings));
            W->setCalendarPopup(false);
        }
        // Comes after the kind's default format because a format of the picker's own replaces it,
        // for dates and times alike.
        if (!Picker().Format().IsEmpty())
            W->setDisplayFormat(QtDateTimeFormat(Picker().Format().View(), Settings));
        // With the calendar's drop-down arrow there are no step buttons; Qt
        // would otherwise take a click into the text for one on the down
        // button (the edit field's and the down button's codes coincide).
        W->setButtonSymbols(W->calendarPopup() ? QAbstractSpinBox::NoButtons
                                               : QAbstractSpinBox::UpDownArrows);
        // Setting a format can alter the value Qt holds, so the value follows once the format is
        // final.
        W->setDateTime(ToQDateTime(Picker().DateTime()));
        TQtPeer::Push(What, Index);
        break;
    }
    case TProperty::Value:
        W->setDateTime(ToQDateTime(Picker().DateTime()));
        break;
    default:
        TQtPeer::Push(What, Index);
        break;
    }
}

} // namespace zv
