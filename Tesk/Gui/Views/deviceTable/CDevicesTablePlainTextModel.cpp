// The amplifier table's mode texts from the driver database.
#include "CDevicesTablePlainTextModel.h"

#include "dataTypes/CDeviceGuid.h"
#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"

#include <QMap>

namespace P7742::GUI::Views::DeviceTable {

using DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

CDevicesTablePlainTextModel::CDevicesTablePlainTextModel(TableId tableId, QObject *parent)
    : CDevicesTableModel(tableId, parent)
{
}

QVariant CDevicesTablePlainTextModel::data(const QModelIndex &index, int role) const
{
    const AmplifierColumn kind = findACOLByColumn(index.column());
    if (kind != ACOL_InputMode && kind != ACOL_OutputMode)
        return CDevicesTableModel::data(index, role);
    const QVariant number = CDevicesTableModel::data(index, role);
    if (!number.isValid())
        return QVariant();
    CDeviceRecord record(CDeviceRecord::M_Guid | CDeviceRecord::M_DriverGuid);
    record.setUniqueId(QVariant(uniqueId(index.row())));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr))
        return QVariant();
    const CDeviceGuid driverGuid = driverGuidOf(record);
    return kind == ACOL_InputMode ? inputModeString(driverGuid, number.toInt())
                                  : outputModeString(driverGuid, DataModel::OutputMode(number.toInt()));
}

CDeviceGuid CDevicesTablePlainTextModel::driverGuidOf(const CDeviceRecord &record)
{
    // The data model keeps no driver GUID of its own: the driver names it from the device's.
    const CDeviceGuid given = record.driverGuid();
    Controller::AController *controller = CApplication::controller();
    if (!given.isNull() || !controller || !controller->remLib() || !controller->remLib()->remoteDriver())
        return given;
    return controller->remLib()->remoteDriver()->determineDriverGuid(record.guid());
}

QString CDevicesTablePlainTextModel::outputModeString(const CDeviceGuid &driverGuid, DataModel::OutputMode mode)
{
    return modeString(driverGuid, QStringLiteral("Settings_OutputMode"), int(mode));
}

QString CDevicesTablePlainTextModel::inputModeString(const CDeviceGuid &driverGuid, DataModel::DeviceInputMode mode)
{
    return modeString(driverGuid, QStringLiteral("Settings_InputModes"), int(mode));
}

QString CDevicesTablePlainTextModel::modeString(const CDeviceGuid &driverGuid, const QString &name, int mode)
{
    Controller::AController *controller = CApplication::controller();
    if (driverGuid.isNull() || !controller || !controller->remLib() || !controller->deviceManager())
        return QString();
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setPropertyName(name, QString());
    if (!controller->remLib()->devicePropertyInfo(driverGuid, property, 1))
        return QString();
    const int minimum = property.minValue().toInt();
    const int maximum = property.maxValue().toInt();
    if (minimum == 0 && maximum == 0)
        return QString();
    const Controller::ADevice *device = controller->deviceManager()->deviceAt(driverGuid);
    if (!device)
        return QString();
    QMap<double, QString> texts;
    device->valueStringList(name, 1, minimum, maximum, 1.0, texts);
    return texts.value(double(mode));
}

} // namespace P7742::GUI::Views::DeviceTable
