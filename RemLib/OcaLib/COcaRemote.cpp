// The OCA module object: construction and wiring, destruction, errors, the polling count, the
// id map and the slots that pass layer events on.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "COcaFirmwareUpdate.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"

namespace quorvel::RemLib::OcaLib {

void ocaError2RemoteModuleError(CRemoteModuleErrorData &out, const COcaErrorData &in)
{
    out.setErrorCode(CRemoteModuleErrorData::ErrorCode(in.errorCode()));
    out.setErrorMessage(in.errorMessage());
    out.setHelpIndex(in.helpIndex());
    out.setMethod(in.method());
    out.setModule(in.module());
}

COcaRemote::COcaRemote(RemoteDriver::CRemoteDriver *driver, QObject *parent)
    : ARemoteModule(parent)
    , m_deviceIdManager(std::make_unique<CoreLib::Tools::CDeviceIdManager>())
    , m_driver(driver)
{
    registerOcaLibMetaTypes();
    qRegisterMetaType<QList<CRemId>>("QList<CRemId>");
    COcaLib::createInstance(driver, this);
    if (COcaLib::instance() != nullptr)
        connectLibrary();
}

COcaRemote::~COcaRemote()
{
    closeInterface(QString(), true);
    COcaLib::freeInstance();
}

void COcaRemote::connectLibrary()
{
    const auto direct = Qt::DirectConnection;
    const auto autoc = Qt::AutoConnection;
    COcaLib *lib = COcaLib::instance();
    connect(lib, qOverload<OcaScanState, QList<COcaInterface *>>(&COcaLib::scanningInterfaces),
            this,
            qOverload<OcaScanState, QList<COcaInterface *>>(&COcaRemote::onOcaInterfacesScanning),
            direct);
    connect(lib, &COcaLib::interfaceFound, this, &COcaRemote::onInterfaceFound, direct);
    connect(lib, &COcaLib::interfaceLost, this, &COcaRemote::onInterfaceLost, direct);
    connect(lib, &COcaLib::interfaceAdded, this, &ARemoteModule::interfaceAdded, direct);
    connect(lib, &COcaLib::interfaceChanged, this, &COcaRemote::onDeviceInterfaceChanged, autoc);
    connect(lib, &COcaLib::interfaceClosed, this, &COcaRemote::onInterfaceClosed, direct);
    connect(lib, &COcaLib::interfaceClosing, this, &COcaRemote::onInterfaceClosing, direct);
    connect(lib, &COcaLib::interfaceOpened, this, &COcaRemote::onInterfaceOpened, direct);
    connect(lib, &COcaLib::interfaceOpening, this, &COcaRemote::onInterfaceOpening, direct);
    connect(lib, &COcaLib::interfaceError, this, &ARemoteModule::interfaceError, direct);
    connect(lib, &COcaLib::servicesDropped, this, &ARemoteModule::servicesDropped, direct);
    connect(lib, &COcaLib::deviceAdded, this, &COcaRemote::onDeviceAdded, autoc);
    connect(lib, &COcaLib::deviceAddressConflict, this, &COcaRemote::onDeviceAddressConflict,
            autoc);
    connect(lib, &COcaLib::deviceSourceChanging, this, &COcaRemote::onDeviceSourceChanging,
            autoc);
    connect(lib, &COcaLib::deviceSourceChanged, this, &COcaRemote::onDeviceSourceChanged, autoc);
    connect(lib, &COcaLib::deviceStateChanged, this, &COcaRemote::onDeviceStateChanged, autoc);
    connect(lib, &COcaLib::deviceConnectFailureChanged, this,
            &COcaRemote::onDeviceConnectFailureChanged, autoc);
    connect(lib, &COcaLib::deviceTypeConflict, this, &COcaRemote::onDeviceTypeConflict, autoc);
    connect(lib, &COcaLib::deviceVersionConflict, this, &COcaRemote::onDeviceVersionConflict,
            autoc);
    connect(lib, &COcaLib::deviceConflictClear, this, &COcaRemote::onDeviceConflictClear, autoc);
    connect(lib, &COcaLib::deviceValueChanged, this, &COcaRemote::onDeviceValueChanged, autoc);
    connect(lib, &COcaLib::deviceValueWriteFailed, this, &COcaRemote::onDeviceValueWriteFailed,
            autoc);
    connect(lib, &COcaLib::errorMessage, this, &COcaRemote::onErrorMessage, autoc);
    connect(lib, qOverload<bool>(&COcaLib::scanningDevices), this, &ARemoteModule::scanningDevices,
            autoc);
    connect(lib, &COcaLib::requestNewDeviceId, this, &COcaRemote::onRequestNewDeviceId, direct);
}

void COcaRemote::onErrorMessage(const COcaErrorData &data)
{
    CRemoteModuleErrorData error;
    ocaError2RemoteModuleError(error, data);
    emit errorMessage(error);
}

int COcaRemote::startPolling()
{
    return ++m_pollingRefs;
}

int COcaRemote::stopPolling(bool all)
{
    if (m_pollingRefs > 0)
        m_pollingRefs = all ? 0 : m_pollingRefs - 1;
    return m_pollingRefs;
}

// --- id map: the layer asks for ids from its own threads ---

DeviceUniqueId COcaRemote::idOfRemId(quint16 remId) const
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    return DeviceUniqueId(m_deviceIdManager->m_remIdMap.value(remId, 0));
}

quint16 COcaRemote::remIdOfId(DeviceUniqueId device) const
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    return quint16(m_deviceIdManager->m_deviceIdMap.value(device, 0));
}

void COcaRemote::registerId(quint16 remId, DeviceUniqueId device)
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    m_deviceIdManager->m_remIdMap.insert(remId, device);
    m_deviceIdManager->m_deviceIdMap.insert(device, remId);
    m_reservedIds.removeAll(device);
}

void COcaRemote::releaseId(DeviceUniqueId device)
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    m_deviceIdManager->remove(device);
    m_reservedIds.removeAll(device);
}

void COcaRemote::onRequestNewDeviceId(quint16 &deviceId)
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    // Ids handed out but not yet registered count as taken. A device is registered as soon
    // as it is added, so there are seldom any: the copy of the tables that counts them is
    // made only then, not for every device of a rig that is found.
    if (m_reservedIds.isEmpty()) {
        deviceId = m_deviceIdManager->createNewUniqueId(deviceId);
    } else {
        CoreLib::Tools::CDeviceIdManager view = *m_deviceIdManager;
        for (DeviceUniqueId reserved : qAsConst(m_reservedIds))
            view.m_deviceIdMap.insert(reserved, CRemId::InvalidId);
        deviceId = view.createNewUniqueId(deviceId);
    }
    if (deviceId != 0)
        m_reservedIds.append(deviceId);
}

void COcaRemote::dropReservation(DeviceUniqueId device)
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    m_reservedIds.removeAll(device);
}

// --- forwarding slots ---

void COcaRemote::onInterfaceOpening(const QString &name, uint instance)
{
    emit interfaceOpening(name, instance);
}

void COcaRemote::onInterfaceOpened(const QString &name, uint instance)
{
    emit interfaceOpened(name, instance);
}

void COcaRemote::onInterfaceClosing(const QString &name, uint instance)
{
    emit interfaceClosing(name, instance);
}

void COcaRemote::onInterfaceClosed(const QString &name, uint instance)
{
    emit interfaceClosed(name, instance);
}

void COcaRemote::onDeviceAddressConflict(quint16, int deviceCount)
{
    emit deviceAddressConflict(deviceCount);
}

} // namespace quorvel::RemLib::OcaLib
