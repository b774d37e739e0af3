// The facade's table operations: what a GUI table asks of the controller, by the table's id.
#include "Gui/CGuiInterface.h"

#include "Controller/AFirmwareControl.h"
#include "Controller/CController.h"
#include "dataTypes/CDeviceKey.h"

#include <algorithm>
#include <iterator>

namespace P7742::GUI {

using Controller::DataGroup;

namespace {

struct TableGroup
{
    TableId table;
    DataGroup group;
};

// A table's row in a translation table; null when it has none.
template<std::size_t N> const TableGroup *findRow(const TableGroup (&rows)[N], TableId table)
{
    const auto it = std::find_if(std::begin(rows), std::end(rows), [table](const TableGroup &r) { return r.table == table; });
    return it == std::end(rows) ? nullptr : it;
}

constexpr TableGroup kGeneralGroups[] = {
    { TID_FirmwareFiles, Controller::DG_AmplifierFirmware },
    { TID_AmplifierPropertiesComparison, Controller::DG_AmplifierProperty },
    { TID_AmplifiersInProject, Controller::DG_Device },
    { TID_UnassignedAmplifiers, Controller::DG_Device },
    { TID_ConnectedAmplifiers, Controller::DG_Device },
    { TID_InterfaceProperties, Controller::DG_InterfaceProperty },
    { TID_Interfaces, Controller::DG_Interface },
};

// Tables whose rows are records of a group.
constexpr TableGroup kRecordLists[] = {
    { TID_FirmwareFiles, Controller::DG_AmplifierFirmware },
    { TID_Channels, Controller::DG_DeviceChannel },
    { TID_Interfaces, Controller::DG_Interface },
    { TID_ServicePorts, Controller::DG_ServicePort },
};

// Tables whose rows are the property records of one device.
constexpr TableGroup kPropertyLists[] = {
    { TID_AmplifierPropertiesComparison, Controller::DG_AmplifierProperty },
    { TID_InterfaceProperties, Controller::DG_InterfaceProperty },
};

// Tables whose cells are written as table values.
constexpr TableGroup kValueCells[] = {
    { TID_AmplifiersInProject, Controller::DG_Device },
    { TID_UnassignedAmplifiers, Controller::DG_Device },
    { TID_ConnectedAmplifiers, Controller::DG_Device },
    { TID_Channels, Controller::DG_DeviceChannel },
    { TID_InterfaceProperties, Controller::DG_InterfaceProperty },
    { TID_Interfaces, Controller::DG_Interface },
};

// Firmware updates and service functions.
constexpr TableGroup kFirmwareRoads[] = {
    { TID_ConnectedAmplifiers, Controller::DG_Device },
    { TID_Interfaces, Controller::DG_Interface },
    { TID_ServicePorts, Controller::DG_ServicePort },
};

struct SortColumn
{
    TableId table;
    int column;
};

constexpr SortColumn kSortColumns[] = {
    { TID_AmplifiersInProject, 6 }, { TID_UnassignedAmplifiers, 6 },    { TID_ConnectedAmplifiers, 6 },
    { TID_Channels, 6 },            { TID_ControlSnapshots, 1 },        { TID_SystemSettingsSnapshots, 1 },
    { TID_Sources, 1 },             { TID_TarvexSlots, 3 },
};

} // namespace

DataGroup tableIdToDataGroup(TableId tableId)
{
    const TableGroup *row = findRow(kGeneralGroups, tableId);
    return row ? row->group : Controller::DG_Undefined;
}

bool CGuiInterface::listRecordIdentifiers(TableId tableId, QStringList &ids, const QVariant &key) const
{
    Controller::CController *c = controller();
    if (c == nullptr)
        return false;
    if (const TableGroup *row = findRow(kRecordLists, tableId))
        return c->listValueRecordIdentifiers(row->group, ids);
    if (const TableGroup *row = findRow(kPropertyLists, tableId)) {
        const quorvel::CoreLib::DataTypes::CDeviceKey device(key.toString());
        return c->listPropertyRecordIdentifiers(row->group, device.deviceId(), ids, 0);
    }
    return false;
}

bool CGuiInterface::setData(TableId tableId, const QString &id, int column, const QVariant &value)
{
    Controller::CController *c = controller();
    if (tableId == TID_AmplifierPropertiesComparison)
        return c && c->setProperty(value, Controller::DG_AmplifierProperty, column, id);
    if (const TableGroup *row = findRow(kValueCells, tableId))
        return c && c->setValue(value, row->group, column, id);
    if (tableId == TID_AmplifierPresets)
        qWarning("CGuiInterface::setData(TID_AmplifierPresets) not implemented!\n");
    else if (tableId == TID_EventLogging)
        qWarning("CGuiInterface::setData(TID_EventLogging) not implemented!\n");
    else
        qWarning("CGuiInterface::setData(%d) not implemented!\n", int(tableId));
    return false;
}

int CGuiInterface::columnSort(TableId tableId, Qt::SortOrder &order) const
{
    order = Qt::AscendingOrder;
    const auto it = std::find_if(std::begin(kSortColumns), std::end(kSortColumns),
                                 [tableId](const SortColumn &r) { return r.table == tableId; });
    return it == std::end(kSortColumns) ? 0 : it->column;
}

DataGroup CGuiInterface::firmwareGroup(TableId tableId, bool serviceFunctions, const char *what)
{
    const TableGroup *row = findRow(kFirmwareRoads, tableId);
    if (row && !(serviceFunctions && row->group == Controller::DG_Interface))
        return row->group;
    qWarning("CGuiInterface::%s() is not expected to be called with tableId = %d", what, int(tableId));
    return Controller::DG_Undefined;
}

bool CGuiInterface::deviceFirmwareUpdate(TableId tableId, const QStringList &deviceIds,
                                         const QStringList &firmwareIds)
{
    const DataGroup group = firmwareGroup(tableId, false, "deviceFirmwareUpdate");
    Controller::CController *c = controller();
    return group != Controller::DG_Undefined && c && c->deviceFirmwareUpdate(group, deviceIds, firmwareIds);
}

bool CGuiInterface::firmwareUpdatePossible(TableId tableId, const QStringList &deviceIds,
                                           const QStringList &firmwareIds)
{
    const DataGroup group = firmwareGroup(tableId, false, "firmwareUpdatePossible");
    Controller::CController *c = controller();
    return group != Controller::DG_Undefined && c && c->firmwareUpdatePossible(group, deviceIds, firmwareIds);
}

void CGuiInterface::serviceFunctionsRequest(TableId tableId, const QStringList &deviceIds)
{
    const DataGroup group = firmwareGroup(tableId, true, "serviceFunctionsRequest");
    if (Controller::CController *c = controller(); c && group != Controller::DG_Undefined)
        c->serviceFunctionRequest(group, deviceIds);
}

DataModel::CFirmwareRecord *CGuiInterface::firmwareRecord(const QString &name, FirmwareType type) const
{
    const Controller::CController *c = controller();
    const auto *control = c ? dynamic_cast<const Controller::AFirmwareControl *>(c->slotObject(Controller::MS_Firmware))
                            : nullptr;
    return control ? control->firmwareRecord(name, type) : nullptr;
}

bool CGuiInterface::getAccessServiceMode() const
{
    const Controller::CController *c = controller();
    if (c == nullptr)
        return false;
    const auto level = c->accessLevelSelected();
    return level == quorvel::CoreLib::EAccessLevel::Service || level == quorvel::CoreLib::EAccessLevel::Developer;
}

} // namespace P7742::GUI
