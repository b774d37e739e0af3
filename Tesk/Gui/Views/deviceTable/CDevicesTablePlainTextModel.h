#pragma once

// CDevicesTablePlainTextModel: the amplifier table with the input and output modes shown as
// the device type's value texts (the driver database's names of the modes).

#include "CDevicesTableModel.h"

#include "DataModel/device.h"

namespace quorvel::CoreLib::DataTypes {
class CDeviceGuid;
}

namespace P7742::GUI::Views::DeviceTable {

class CDevicesTablePlainTextModel : public CDevicesTableModel
{
    Q_OBJECT

public:
    explicit CDevicesTablePlainTextModel(TableId tableId, QObject *parent = nullptr);

    // The mode cells give the mode's text for the device's driver (possibly empty); invalid
    // when the device cannot be read. Every other cell as the base.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The value text of the mode for the device type; empty for driver GUID 0, a property the
    // driver does not know, a range 0 ... 0 or a mode without a text.
    static QString outputModeString(const quorvel::CoreLib::DataTypes::CDeviceGuid &driverGuid,
                                    DataModel::OutputMode mode);
    static QString inputModeString(const quorvel::CoreLib::DataTypes::CDeviceGuid &driverGuid,
                                   DataModel::DeviceInputMode mode);

protected:
    // The record's driver GUID, or the one the driver names for its device GUID when the
    // record holds none (the data model's devices keep none); the record needs both members.
    static quorvel::CoreLib::DataTypes::CDeviceGuid driverGuidOf(const DataModel::CDeviceRecord &record);

private:
    static QString modeString(const quorvel::CoreLib::DataTypes::CDeviceGuid &driverGuid, const QString &property,
                              int mode);
};

} // namespace P7742::GUI::Views::DeviceTable
