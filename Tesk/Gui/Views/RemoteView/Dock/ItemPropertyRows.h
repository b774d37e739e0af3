#pragma once

// The item rows whose value is one record member: for each the row, the member's getter and
// its setter (or the control-flag bit), so that every property set reads and writes them the
// same way. Also the switch value, the geometry limits and the flag bits the record keeps
// without a name of their own.

#include "CRemoteControlLocalUnitRecord.h"
#include "PropertiesTableRow.h"

#include <QPair>
#include <QVariant>

namespace P7742::GUI::Views::RemoteView::Dock {

// Control-flag bits read per item kind.
constexpr quint32 kTextTransparent = 0x10;
constexpr quint32 kPictureScale = 0x20; // a Meter reads the same bit as "scale hidden"
constexpr quint32 kMeterScaleHidden = 0x20;
constexpr quint32 kFrameHeader = 0x40;
constexpr quint32 kConfirmOn = 0x400;
constexpr quint32 kConfirmOff = 0x800;
constexpr quint32 kSwitchSendsValue = 0x1000;
// The vertical centring stored with every alignment the table writes.
constexpr int kAlignVCenter = 0x80;

struct ItemIntRow
{
    PropertiesTableRow row;
    int (DataModel::CRemoteControlRecord::*get)() const;
    void (DataModel::CRemoteControlRecord::*set)(int);
    int mask; // the bits shown; 0 for the whole value
};

struct ItemTextRow
{
    PropertiesTableRow row;
    QString (DataModel::CRemoteControlRecord::*get)() const;
    void (DataModel::CRemoteControlRecord::*set)(const QString &);
};

struct ItemFlagRow
{
    PropertiesTableRow row;
    quint32 bit;
    bool inverted; // the row shows the bit cleared as on
};

// The entry of the row; null when the row is not of that kind.
const ItemIntRow *itemIntRow(int row);
const ItemTextRow *itemTextRow(int row);
const ItemFlagRow *itemFlagRow(int row);
bool readFlag(const DataModel::CRemoteControlRecord &record, const ItemFlagRow &entry);
// Sets or clears the bit (marking the flags member only when it changes).
void writeFlag(DataModel::CRemoteControlRecord &record, const ItemFlagRow &entry, bool on);

// A switch's value: 2 checkable, else 1 sending a value, else 0; 0 for other item types.
int switchValue(const DataModel::CRemoteControlRecord &record);
void setSwitchValue(DataModel::CRemoteControlRecord &record, int value);

// (minimum, maximum) of a geometry row (14, 27, 28, 42) of the item within its view.
QPair<double, double> geometryLimits(const DataModel::CRemoteControlRecord &record, PropertiesTableRow row);

} // namespace P7742::GUI::Views::RemoteView::Dock
