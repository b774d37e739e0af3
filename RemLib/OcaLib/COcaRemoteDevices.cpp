// The OCA module's device registry: adding, removing and re-addressing devices, the device
// queries and the device event slots.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "COcaDeviceIdent.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;

namespace {
constexpr OcaIfcHandle kVirtual = IFC_Virtual;
} // namespace

int COcaRemote::addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id)
{
    if (m_remIdInterfaceHandles.contains(remId.id())) {
        qWarning("Trying to add an OcaDevice with an already used RemId!");
        return 1;
    }
    const COcaDeviceAddress address(remId, kVirtual);
    COcaDeviceIdent ident;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (quint32(info.deviceType) == 0 || lib == nullptr)
        return 2;
    ident.m_guid = quint32(
        m_driver->determineDriverGuid(CDeviceGuid(quint32(info.deviceType) | 0xFF00)));
    const int result =
        lib->deviceList().add(address, ident, id, OcaDeviceSource(int(info.source)));
    if (result != 0) {
        dropReservation(id);
        return result == 1 || result == 3 ? result : 2;
    }
    m_remIdInterfaceHandles.insert(remId.id(), kVirtual);
    registerId(remId.id(), id);
    return 0;
}

bool COcaRemote::removeDevice(DeviceUniqueId device)
{
    if (device == 0)
        return false;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    const bool listed = lib != nullptr && lib->deviceList().contains(device);
    const quint16 mapped = remIdOfId(device);
    if (!listed && mapped == 0 && !containsDevice(device))
        return false;
    COcaDeviceAddress address;
    if (listed) {
        address = lib->deviceList().address(device);
        lib->removeDevice(device);
    }
    const quint16 remId = listed ? address.remId() : mapped;
    removeDeviceFromPollReferenceList(remId, listed ? address.ifcHandle()
                                                    : m_remIdInterfaceHandles.value(remId));
    releaseId(device);
    m_remIdInterfaceHandles.remove(remId);
    lock.unlock();
    emit releaseDeviceId(device);
    emit deviceRemoved(device);
    return true;
}

int COcaRemote::replaceRemId(DeviceUniqueId device, const CRemId &remId)
{
    if (device == 0)
        return 1;
    if (idOfRemId(remId.id()) != 0)
        return 2;
    if (!remId.isRemId())
        return 3;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr || !lib->deviceList().contains(device))
        return 1;
    const quint16 oldRemId = lib->deviceList().address(device).remId();
    if (!lib->deviceList().replaceRemId(device, remId))
        return 2;
    lock.unlock();
    {
        const std::lock_guard<std::mutex> locker(m_idMutex);
        m_deviceIdManager->m_remIdMap.remove(oldRemId);
        m_deviceIdManager->setRemId(remId, device);
    }
    const OcaIfcHandle handle = m_remIdInterfaceHandles.contains(oldRemId)
        ? m_remIdInterfaceHandles.take(oldRemId)
        : kVirtual;
    m_remIdInterfaceHandles.insert(remId.id(), handle);
    return 0;
}

int COcaRemote::setRemId(DeviceUniqueId device, const CRemId &remId, bool)
{
    if (device == 0)
        return 2;
    if (idOfRemId(remId.id()) != 0)
        return 4;
    if (!remId.isRemId())
        return 1;
    onDevice(device, false, [&](COcaDeviceList &l) { return l.replaceRemId(device, remId); });
    return 0;
}

bool COcaRemote::containsDevice(DeviceUniqueId device) const
{
    const std::lock_guard<std::mutex> locker(m_idMutex);
    return m_deviceIdManager->m_deviceIdMap.contains(device);
}

bool COcaRemote::containsDevice(const CRemId &remId) const
{
    return idOfRemId(remId.id()) != 0;
}

QList<quint16> COcaRemote::remIds() const
{
    return m_remIdInterfaceHandles.keys();
}

void COcaRemote::remIdRange(CRemId &lowest, CRemId &highest) const
{
    lowest = CRemId(0, 1);
    highest = CRemId(99, 63);
}

int COcaRemote::addressConflictedDevices(QList<QPair<quint16, int>> &list) const
{
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    return lib != nullptr ? lib->addressConflictedDevices(list) : 0;
}

// --- queries ---

int COcaRemote::deviceCount() const
{
    COcaLibLock lock;
    return lock.lib() != nullptr ? lock.lib()->deviceList().count() : 0;
}

QList<DeviceUniqueId> COcaRemote::deviceIdList() const
{
    COcaLibLock lock;
    return lock.lib() != nullptr ? lock.lib()->deviceList().ids()
                                 : QList<DeviceUniqueId>();
}

QList<quint16> COcaRemote::foundRemIds() const
{
    // What deviceState and deviceInfo would answer for each device, under one lock.
    COcaLibLock lock;
    QList<quint16> remIds;
    if (COcaLib *lib = lock.lib()) {
        const COcaDeviceList &devices = lib->deviceList();
        for (const DeviceUniqueId id : devices.ids()) {
            if (id == 0 || (int(devices.state(id)) & 0x1F & DST_Timeout))
                continue;
            const int source = devices.source(id);
            if (source == DS_Scan || source == DS_Connected)
                remIds.append(devices.address(id).remId());
        }
    }
    return remIds;
}

bool COcaRemote::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    COcaLibLock lock;
    if (COcaLib *lib = lock.lib()) {
        lib->deviceList().setRemIdTally(tally);
        return true;
    }
    return false;
}

const CoreLib::Tools::CRemIdTally *COcaRemote::remIdTally() const
{
    COcaLibLock lock;
    return lock.lib() != nullptr ? lock.lib()->deviceList().remIdTally() : nullptr;
}

QList<COcaRemote::CRemId> COcaRemote::deviceList() const
{
    COcaLibLock lock;
    QList<CRemId> list;
    if (COcaLib *lib = lock.lib()) {
        for (DeviceUniqueId id : lib->deviceList().ids()) {
            list.append(lib->deviceList().device(id) != nullptr
                            ? CRemId(lib->deviceList().address(id).remId())
                            : CRemId(255, 63));
        }
    }
    return list;
}

CDeviceGuid COcaRemote::deviceGUID(DeviceUniqueId device) const
{
    return onDevice(device, CDeviceGuid(), [&](COcaDeviceList &l) { return l.guid(device); });
}

int COcaRemote::deviceChannelCount(DeviceUniqueId device) const
{
    return onDevice(device, -1, [&](COcaDeviceList &l) {
        const COcaDeviceIdent *ident = nullptr;
        if (!l.ident(device, ident) || ident == nullptr)
            return -1;
        return m_driver->driverCache()->deviceChannelCount(CDeviceGuid(ident->m_guid));
    });
}

int COcaRemote::deviceChannelCount(const CDeviceGuid &guid) const
{
    return m_driver->driverCache()->deviceChannelCount(guid);
}

DeviceState COcaRemote::deviceState(DeviceUniqueId device) const
{
    return onDevice(device, DeviceState(DST_Error), [&](COcaDeviceList &l) {
        return DeviceState(int(l.state(device)) & 0x1F);
    });
}

DeviceCommunication COcaRemote::deviceCommunication(DeviceUniqueId device) const
{
    return onDevice(device, DeviceCommunication(-1),
                    [&](COcaDeviceList &l) { return l.deviceCommunication(device); });
}

DeviceCommunication COcaRemote::setDeviceCommunication(DeviceUniqueId device,
                                                       DeviceCommunication value)
{
    return onDevice(device, DeviceCommunication(-1), [&](COcaDeviceList &l) {
        const DeviceCommunication old = l.deviceCommunication(device);
        if (l.contains(device))
            l.setDeviceCommunication(device, value);
        return old;
    });
}

bool COcaRemote::deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const
{
    if (device == 0)
        return false;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return false;
    const COcaDeviceList &devices = lib->deviceList();
    const COcaDeviceAddress address = devices.address(device);
    info.remId = CRemId(address.remId());
    info.brokenFirmwareUpdate = false;
    info.interfaceName = lib->interfaceList().name(address.ifcHandle());
    info.name.clear();
    const int source = devices.source(device);
    info.source = source >= 1 && source <= 3 ? DeviceSource(source) : DS_Unknown;
    const COcaDeviceIdent *ident = nullptr;
    if (devices.ident(device, ident) && ident != nullptr) {
        info.address = QStringLiteral("%1:%2").arg(ident->m_ipAddress).arg(ident->m_port);
        info.deviceType = m_driver->deviceTypeOnGuid(CDeviceGuid(ident->m_guid));
        info.guidVersion = quint8((ident->m_guid >> 8) & 0xFF);
    }
    return true;
}

QList<CDeviceInfo> COcaRemote::deviceInfoList() const
{
    COcaLibLock lock;
    QList<CDeviceInfo> list;
    if (COcaLib *lib = lock.lib()) {
        CDeviceInfo info;
        for (DeviceUniqueId id : lib->deviceList().ids()) {
            info.clear();
            deviceInfo(id, info);
            list.append(info);
        }
    }
    return list;
}

// --- device events ---

void COcaRemote::onDeviceAdded(quint16 deviceId)
{
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr || deviceId == 0)
        return;
    const COcaDeviceAddress address = lib->deviceList().address(deviceId);
    const COcaDeviceIdent *ident = nullptr;
    const bool hasIdent = lib->deviceList().ident(deviceId, ident) && ident != nullptr;
    lock.unlock();
    CDeviceInfo info(QString(), hasIdent ? m_driver->deviceTypeOnGuid(CDeviceGuid(ident->m_guid))
                                         : CoreLib::DeviceType(0xA7000000));
    deviceInfo(deviceId, info);
    m_remIdInterfaceHandles.insert(address.remId(), address.ifcHandle());
    registerId(address.remId(), deviceId);
    emit deviceAdded(deviceId, info);
}

void COcaRemote::onDeviceRemoved(quint16 deviceId)
{
    if (deviceId == 0)
        return;
    releaseId(deviceId);
    emit releaseDeviceId(deviceId);
    emit deviceRemoved(deviceId);
}

void COcaRemote::onDeviceStateChanged(quint16 deviceId, OcaDeviceStates oldState,
                                      OcaDeviceStates newState)
{
    if (deviceId == 0)
        return;
    const bool was = oldState.testFlag(OcaDeviceTimedOut);
    const bool is = newState.testFlag(OcaDeviceTimedOut);
    if (was != is)
        emit deviceTimeout(deviceId, is, -1);
}

void COcaRemote::onDeviceTypeConflict(quint16 deviceId, uint)
{
    emit deviceConflict(CRemId(remIdOfId(deviceId)), DC_TypeConflict);
}

void COcaRemote::onDeviceVersionConflict(quint16 deviceId, uint)
{
    emit deviceConflict(CRemId(remIdOfId(deviceId)), DC_GuidVersionConflict);
}

void COcaRemote::onDeviceConflictClear(quint16 deviceId, uint)
{
    emit deviceConflict(CRemId(remIdOfId(deviceId)), DeviceConflicts());
}

namespace {
DeviceConnectFailure connectFailureOf(OcaConnectFailure failure)
{
    switch (failure) {
    case OcaConnectFailure::None:
        return DCF_None;
    case OcaConnectFailure::SessionLimit:
        return DCF_SessionLimit;
    case OcaConnectFailure::DescriptorLimit:
        return DCF_DescriptorLimit;
    case OcaConnectFailure::Refused:
        return DCF_Refused;
    case OcaConnectFailure::Unreachable:
        return DCF_Unreachable;
    case OcaConnectFailure::TimedOut:
        return DCF_TimedOut;
    case OcaConnectFailure::Handshake:
        return DCF_Handshake;
    case OcaConnectFailure::Other:
        break;
    }
    return DCF_Other;
}
} // namespace

void COcaRemote::onDeviceConnectFailureChanged(quint16 deviceId, OcaConnectFailure failure)
{
    if (deviceId == 0)
        return;
    emit deviceConnectFailure(deviceId, connectFailureOf(failure));
}

void COcaRemote::onDeviceSourceChanging(quint16 deviceId, uint, OcaDeviceSource,
                                        OcaDeviceSource newSource, bool &accept)
{
    if (deviceId == 0)
        return;
    CDeviceInfo info;
    deviceInfo(deviceId, info);
    emit deviceSourceChanging(deviceId, info, DeviceSource(int(newSource)), accept);
}

void COcaRemote::onDeviceSourceChanged(quint16 deviceId, OcaDeviceSource oldSource,
                                       OcaDeviceSource newSource)
{
    if (deviceId == 0)
        return;
    CDeviceInfo info;
    {
        COcaLibLock lock;
        deviceInfo(deviceId, info);
        if (newSource == OcaDeviceSourceConnected && lock.lib() != nullptr)
            lock.lib()->deviceList().setAccessLevel(deviceId, m_driver->m_accessLevel);
    }
    emit deviceSourceChanged(deviceId, info, DeviceSource(int(oldSource)));
}

void COcaRemote::onDeviceInterfaceChanged(quint16 deviceId, OcaIfcHandle previous)
{
    const quint16 remId = remIdOfId(deviceId);
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return;
    const COcaDeviceAddress current = lib->deviceList().address(deviceId);
    const OcaIfcHandle handle = current.ifcHandle();
    const QString name = handle == kVirtual ? QStringLiteral("IFC_Virtual")
                                            : lib->interfaceList().name(handle);
    lock.unlock();
    m_remIdInterfaceHandles.insert(remId, handle);
    updateDeviceKeyInPollReferenceList(COcaDeviceAddress(remId, previous), current);
    emit deviceInterfaceChanged(deviceId, name);
}

} // namespace quorvel::RemLib::OcaLib
