#pragma once

// CRemoteControlLocalUnitRecord: an item record whose value limits and marker position are
// also read and written in the user's display units, through the unit converter the record
// holds for its own function key (values pass unchanged without one).

#include "DataModel/remoteControl.h"

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemoteControlLocalUnitRecord : public DataModel::CRemoteControlRecord
{
public:
    CRemoteControlLocalUnitRecord() : DataModel::CRemoteControlRecord(0) {}
    CRemoteControlLocalUnitRecord(const DataModel::CRemoteControlRecord &other)
        : DataModel::CRemoteControlRecord(other)
    {
    }

    QVariant limitMinLocalUnit() const { return toLocal(limitMin()); }
    QVariant limitMaxLocalUnit() const { return toLocal(limitMax()); }
    void setLimitMinLocalUnit(const QVariant &value) { setLimitMin(toDevice(value)); }
    void setLimitMaxLocalUnit(const QVariant &value) { setLimitMax(toDevice(value)); }
    double thresholdLocalUnit() const { return toLocal(threshold()).toDouble(); }
    void setThresholdLocalUnit(double value) { setThreshold(toDevice(value)); }

private:
    QVariant toLocal(double value) const;
    double toDevice(const QVariant &value) const;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
