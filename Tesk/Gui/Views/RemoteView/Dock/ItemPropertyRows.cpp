// The item rows of one record member each, the switch value and the geometry limits.
#include "ItemPropertyRows.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/view.h"

#include <algorithm>

namespace P7742::GUI::Views::RemoteView::Dock {

using Record = DataModel::CRemoteControlRecord;

namespace {

const ItemIntRow kItemIntRows[] = {
    { PTR_Alignment, &Record::alignment, &Record::setAlignment, 7 },
    { PTR_Color, &Record::mainColorIndex, &Record::setMainColorIndex, 0 },
    { PTR_ColorSecondary, &Record::subColorIndex, &Record::setSubColorIndex, 0 },
    { PTR_NameAlignment, &Record::labelAlignment, &Record::setLabelAlignment, 0 },
    { PTR_TextFontIndex, &Record::labelFontIndex, &Record::setLabelFontIndex, 0 },
    { PTR_TextColor, &Record::labelColorIndex, &Record::setLabelColorIndex, 0 },
    { PTR_LineThickness, &Record::lineThickness, &Record::setLineThickness, 0 },
};

const ItemTextRow kItemTextRows[] = {
    { PTR_ConfirmationOffMessage, &Record::confirmOffMsg, &Record::setConfirmOffMsg },
    { PTR_ConfirmationOnMessage, &Record::confirmOnMsg, &Record::setConfirmOnMsg },
};

const ItemFlagRow kItemFlagRows[] = {
    { PTR_ConfirmationOff, kConfirmOff, false },
    { PTR_ConfirmationOn, kConfirmOn, false },
    { PTR_AdjustPictureSize, kPictureScale, false },
    { PTR_ShowCaption, kFrameHeader, false },
    { PTR_ShowScale, kMeterScaleHidden, true },
    { PTR_RelativeControl, quorvel::Gui::CF_Relative, false },
    { PTR_Background, kTextTransparent, false },
    { PTR_ShowWayNames, quorvel::Gui::CF_ShowWayNames, false },
};

template<class Entry, size_t N> const Entry *findRow(const Entry (&table)[N], int row)
{
    const auto it = std::find_if(std::begin(table), std::end(table), [row](const Entry &e) { return e.row == row; });
    return it == std::end(table) ? nullptr : it;
}

void setBit(Record &record, quint32 bit, bool on)
{
    const quint32 flags = quint32(record.controlFlags());
    const quint32 changed = on ? flags | bit : flags & ~bit;
    if (changed != flags)
        record.setControlFlags(Record::ControlFlags(changed));
}

// (the type's minimum, its maximum within the view) of one side of an item at position.
QPair<double, double> sizeLimits(double position, double view, int minimum, int maximum)
{
    double most = std::min(view, double(maximum));
    if (most + position > view)
        most = view - position;
    return { double(minimum), most };
}

} // namespace

const ItemIntRow *itemIntRow(int row)
{
    return findRow(kItemIntRows, row);
}

const ItemTextRow *itemTextRow(int row)
{
    return findRow(kItemTextRows, row);
}

const ItemFlagRow *itemFlagRow(int row)
{
    return findRow(kItemFlagRows, row);
}

bool readFlag(const Record &record, const ItemFlagRow &entry)
{
    return ((quint32(record.controlFlags()) & entry.bit) != 0) != entry.inverted;
}

void writeFlag(Record &record, const ItemFlagRow &entry, bool on)
{
    setBit(record, entry.bit, on != entry.inverted);
}

int switchValue(const Record &record)
{
    if (record.controlType() != quorvel::Gui::RCT_Switch)
        return 0;
    const quint32 flags = quint32(record.controlFlags());
    if (flags & quorvel::Gui::CF_Checkable)
        return 2;
    return (flags & kSwitchSendsValue) ? 1 : 0;
}

void setSwitchValue(Record &record, int value)
{
    quint32 flags = quint32(record.controlFlags()) & ~(quint32(quorvel::Gui::CF_Checkable) | kSwitchSendsValue);
    if (value == 2)
        flags |= quorvel::Gui::CF_Checkable;
    else if (value == 1)
        flags |= kSwitchSendsValue;
    record.setControlFlags(Record::ControlFlags(flags));
}

QPair<double, double> geometryLimits(const Record &record, PropertiesTableRow row)
{
    DataModel::CRemoteViewPropertiesRecord view(DataModel::VM_Geometry);
    view.setUniqueId(QVariant::fromValue<qulonglong>(record.viewId()));
    if (Controller::AController *controller = CApplication::controller())
        controller->getRecord(&view);
    QSize minimum, maximum;
    Controller::CRemoteManager::remoteControlSize(record.controlType(), minimum, maximum);
    const QRectF g = record.geometry();
    const double width = view.resolution().width();
    const double height = view.resolution().height();
    const bool line = record.controlType() == quorvel::Gui::RCT_Line;
    switch (row) {
    case PTR_PositionX:
        return { 0.0, width - g.width() };
    case PTR_PositionY:
        return { 0.0, height - g.height() };
    case PTR_Width:
        return line ? qMakePair(-g.x(), width - g.x()) : sizeLimits(g.x(), width, minimum.width(), maximum.width());
    case PTR_Height:
        return line ? qMakePair(-g.y(), height - g.y()) : sizeLimits(g.y(), height, minimum.height(), maximum.height());
    default:
        return { 0.0, 0.0 };
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
