// The peer of a date picker or a time picker.
#pragma once

#include "QtPeer.h"

namespace zv {

class TDateTimePicker;

// A QDateTimeEdit showing the date in the short date format of the regional
// settings with a drop-down calendar (dtkDate), or the time of day in the
// long time format (dtkTime). A user's edit becomes TUserInput::Pick with the
// part the picker shows; the toolkit keeps the other part of its value.
class TQtDateTimePickerPeer : public TQtPeer {
public:
    TQtDateTimePickerPeer(TQtBackend& Backend, TDateTimePicker& Picker);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    TDateTimePicker& Picker() const;
};

} // namespace zv
