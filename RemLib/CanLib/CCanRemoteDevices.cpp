// The CAN module's devices: ids, RemIds and addresses, adding, removing, listing, and the
// layer's device events.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanLib.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using CoreLib::DataTypes::CCanId;
using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;

namespace {
constexpr quint8 kLoaderBroken = 0x42;

CRemId remIdOfKey(quint32 key)
{
    return CRemId(quint16(key & 0x7FF));
}

DeviceSource toDeviceSource(CanDeviceSource source)
{
    return (source >= SourceKnown && source <= SourceConnected) ? DeviceSource(source)
                                                                : DS_Unknown;
}
} // namespace

// --- queries ---

int CCanRemote::deviceCount() const
{
    return locked([&] { return m_canLib->deviceList().count(); });
}

QList<DeviceUniqueId> CCanRemote::deviceIdList() const
{
    return locked([&] { return m_canLib->deviceList().deviceIds(); });
}

QList<quint16> CCanRemote::foundRemIds() const
{
    // What deviceState and deviceInfo would answer for each device, under one lock.
    CCanLib::CLocker lock(m_canLib);
    const CCanDeviceList &devices = m_canLib->deviceList();
    QList<quint16> remIds;
    for (const DeviceUniqueId id : devices.deviceIds()) {
        if (id == 0 || (devices.state(id) & 0x1F & DST_Timeout))
            continue;
        const DeviceSource source = toDeviceSource(devices.source(id));
        if (source == DS_Scan || source == DS_Connected)
            remIds.append(quint16(devices.addressKey(id) & 0xFFFF));
    }
    return remIds;
}

bool CCanRemote::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    CCanLib::CLocker lock(m_canLib);
    m_canLib->deviceList().setRemIdTally(tally);
    return true;
}

const CoreLib::Tools::CRemIdTally *CCanRemote::remIdTally() const
{
    return locked([&] { return m_canLib->deviceList().remIdTally(); });
}

QList<CRemId> CCanRemote::deviceList() const
{
    CCanLib::CLocker lock(m_canLib);
    QList<CRemId> out;
    for (DeviceUniqueId id : m_canLib->deviceList().deviceIds()) {
        const CCanDeviceAddress address(m_canLib->deviceList().addressKey(id));
        out.append(CRemId(address.deviceClass(), address.id()));
    }
    return out;
}

bool CCanRemote::containsDevice(DeviceUniqueId device) const
{
    return device != 0 && locked([&] { return m_canLib->deviceList().contains(device); });
}

bool CCanRemote::containsDevice(const CRemId &remId) const
{
    return remId.isCanId() && idOfRemId(remId.id()) != 0;
}

CCanDeviceAddress CCanRemote::deviceAddress(DeviceUniqueId device) const
{
    return CCanDeviceAddress(locked([&] { return m_canLib->deviceList().addressKey(device); }));
}

CCanDeviceAddress CCanRemote::deviceAddress(const CRemId &remId) const
{
    const DeviceUniqueId id = idOfRemId(remId.id());
    return id == 0 ? CCanDeviceAddress() : deviceAddress(id);
}

CCanDeviceAddress CCanRemote::remId2CanAddress(const CRemId &remId) const
{
    const auto it = m_remIdInterfaceNames.constFind(remId.id());
    if (it == m_remIdInterfaceNames.constEnd() || !remId.isCanId())
        return CCanDeviceAddress();
    const Carnit::IfcChannel channel =
        locked([&] { return m_canLib->interfaceList().channel(it.value()); });
    if (channel == Carnit::IfcChannelNone)
        return CCanDeviceAddress();
    return CCanDeviceAddress(remId.subnet(), remId.device(), quint8(channel));
}

CDeviceGuid CCanRemote::deviceGUID(DeviceUniqueId device) const
{
    if (device == 0)
        return CDeviceGuid();
    return locked([&] {
        const CCanDeviceIdent *ident = nullptr;
        return m_canLib->deviceList().ident(device, ident) && ident ? ident->guid()
                                                                    : CDeviceGuid();
    });
}

int CCanRemote::deviceChannelCount(DeviceUniqueId device) const
{
    CCanLib::CLocker lock(m_canLib);
    const CDeviceGuid guid = deviceGUID(device);
    return guid.isNull() ? 0 : deviceChannelCount(guid);
}

int CCanRemote::deviceChannelCount(const CDeviceGuid &guid) const
{
    return m_driver->driverCache()->deviceChannelCount(guid);
}

DeviceState CCanRemote::deviceState(DeviceUniqueId device) const
{
    return DeviceState(locked([&] { return m_canLib->deviceList().state(device); }) & 0x1F);
}

DeviceCommunication CCanRemote::deviceCommunication(DeviceUniqueId device) const
{
    if (device == 0)
        return -1;
    return locked([&] { return m_canLib->deviceList().deviceCommunication(device); });
}

DeviceCommunication CCanRemote::setDeviceCommunication(DeviceUniqueId device,
                                                       DeviceCommunication value)
{
    if (device == 0)
        return -1;
    return locked([&] { return m_canLib->deviceList().setDeviceCommunication(device, value); });
}

int CCanRemote::addressConflictedDevices(QList<QPair<quint16, int>> &list) const
{
    return locked([&] { return m_canLib->deviceList().addressConflictedDevices(list); });
}

void CCanRemote::remIdRange(CRemId &lowest, CRemId &highest) const
{
    lowest = CRemId(0, 1);
    highest = CRemId(7, 63);
}

QList<quint16> CCanRemote::remIds() const
{
    return m_remIdInterfaceNames.keys();
}

bool CCanRemote::deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const
{
    if (device == 0)
        return false;
    CCanLib::CLocker lock(m_canLib);
    const CCanDeviceList &devices = m_canLib->deviceList();
    const quint32 key = devices.addressKey(device);
    info.remId = CRemId(quint16(key & 0xFFFF));
    const CCanDeviceIdent *ident = nullptr;
    if (devices.ident(device, ident) && ident) {
        info.deviceType = m_driver->deviceTypeOnGuid(ident->guid());
        info.guidVersion = ident->guid().version();
        info.address = info.remId.toString();
    }
    const CanStream::CCanStreamIdent *stream = nullptr;
    if (devices.streamIdent(device, stream) && stream)
        info.brokenFirmwareUpdate = stream->m_loaderType == kLoaderBroken;
    info.interfaceName = m_remIdInterfaceNames.value(info.remId.id());
    info.source = toDeviceSource(devices.source(device));
    return true;
}

QList<CDeviceInfo> CCanRemote::deviceInfoList() const
{
    CCanLib::CLocker lock(m_canLib);
    const CCanDeviceList &devices = m_canLib->deviceList();
    QList<CDeviceInfo> out;
    for (DeviceUniqueId id : devices.deviceIds()) {
        CDeviceInfo info;
        const CCanDeviceIdent *ident = nullptr;
        if (devices.ident(id, ident) && ident) {
            info.deviceType = ident->guid().deviceType();
            info.guidVersion = ident->guid().version();
        }
        const CanStream::CCanStreamIdent *stream = nullptr;
        if (devices.streamIdent(id, stream) && stream)
            info.brokenFirmwareUpdate = stream->m_loaderType == kLoaderBroken;
        info.remId = CRemId(quint16(m_deviceIdManager->m_deviceIdMap.value(id, 0)));
        info.interfaceName = m_remIdInterfaceNames.value(info.remId.id());
        out.append(info);
    }
    return out;
}

// --- changes ---

int CCanRemote::addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id)
{
    if (m_remIdInterfaceNames.contains(remId.id())) {
        qWarning("Trying to add a CanDevice with an already used RemId!");
        return 1;
    }
    if (!remId.isCanId()) {
        qWarning("Trying to add a CanDevice that has no valid CanId (RemId is not a CanId)!");
        return 2;
    }
    const CCanDeviceAddress address(remId.subnet(), remId.device(), Carnit::IfcChannelVirtual);
    CCanLib::CLocker lock(m_canLib);
    if (quint32(info.deviceType) == 0)
        return 2;
    const CDeviceGuid driverGuid = m_driver->determineDriverGuid(
        CDeviceGuid((quint32(info.deviceType) & 0xFFFF00FFu) | 0x0000FF00u));
    const CCanDeviceIdent ident(driverGuid, 0, 0, 0);
    const int added = m_canLib->deviceList().add(address, ident, id,
                                                  CanDeviceSource(info.source));
    switch (added) {
    case 0:
        m_remIdInterfaceNames.insert(remId.id(), kVirtualName);
        return 0;
    case 1:
    case 3:
        return added;
    default:
        return 2;
    }
}

bool CCanRemote::removeDevice(DeviceUniqueId device)
{
    if (device == 0)
        return false;
    CCanLib::CLocker lock(m_canLib);
    if (!m_canLib->deviceList().contains(device))
        return false;
    const CCanDeviceAddress address(m_canLib->deviceList().addressKey(device));
    const CRemId remId(address.deviceClass(), address.id());
    // The objects its monitors and polls made go with their references: none is left to a
    // poll turn, whether or not each was released before.
    removeObjectsOfPollReferences(remId);
    const bool removed = m_canLib->deviceList().remove(device);
    const bool speakers = m_canLib->speakerList().removeDevice(address);
    lock.unlock();
    removeDeviceFromPollReferenceList(remId);
    m_remIdInterfaceNames.remove(remId.id());
    return removed && speakers;
}

int CCanRemote::setRemId(DeviceUniqueId device, const CRemId &remId, bool send)
{
    CCanLib::CLocker lock(m_canLib);
    if (!m_canLib->deviceList().contains(device) || !remId.isCanId())
        return 1;
    const CCanDeviceAddress current(m_canLib->deviceList().addressKey(device));
    const CCanDeviceAddress wanted(remId.id(), current.ifcChannel());
    return setDeviceAddress(device, wanted, send) == 0 ? 0 : 1;
}

int CCanRemote::setDeviceAddress(DeviceUniqueId device, const CCanDeviceAddress &address,
                                 bool send)
{
    if (address.key() == 0)
        return 1;
    CCanLib::CLocker lock(m_canLib);
    CCanDeviceList &devices = m_canLib->deviceList();
    if (!devices.contains(device)) {
        qWarning("Trying to access a CanDevice that is not in the list of devices!");
        return 2;
    }
    const CCanDeviceAddress current(devices.addressKey(device));
    const quint8 newClass = quint8((address.key() >> 6) & 0x3FF);
    const quint8 newId = quint8(address.key() & 0x3F);
    if (CCanDeviceAddress::validate(newClass, newId) != 0 || newId == 0) {
        qWarning("Trying to set a invalid device address to a CanDevice!");
        return 4;
    }
    const bool moved = devices.setAddress(device, address.key());
    if (moved && send && !devices.setId(device, CCanId(address.canAddress())))
        qWarning("Sending a new CanId failed.");
    lock.unlock();
    if (!moved)
        return 4;
    moveInterfaceName(current.canAddress(), address.canAddress());
    return 0;
}

void CCanRemote::moveInterfaceName(quint16 from, quint16 to)
{
    if (from == to)
        return;
    const auto it = m_remIdInterfaceNames.find(from);
    if (it == m_remIdInterfaceNames.end())
        return;
    const QString name = it.value();
    m_remIdInterfaceNames.erase(it);
    m_remIdInterfaceNames.insert(to, name);
}

int CCanRemote::replaceRemId(DeviceUniqueId device, const CRemId &newRemId)
{
    if (device == 0)
        return 1;
    if (!newRemId.isValidId() || newRemId.isBroadcastId() || !newRemId.isCanId())
        return 3;
    quint32 key = 0;
    {
        CCanLib::CLocker lock(m_canLib);
        if (!m_canLib->deviceList().contains(device))
            return 1;
        key = m_canLib->deviceList().addressKey(device);
    }
    const CRemId oldRemId = remIdOfKey(key);
    if (!oldRemId.isValidId() || oldRemId.isBroadcastId() || !oldRemId.isCanId())
        return 3;
    const CCanDeviceAddress oldAddress = remId2CanAddress(oldRemId);
    const CCanDeviceAddress newAddress(newRemId.subnet(), newRemId.device(),
                                       oldAddress.ifcChannel());
    CCanLib::CLocker lock(m_canLib);
    CCanDeviceList &devices = m_canLib->deviceList();
    if (devices.contains(newAddress))
        return 2;
    if (!devices.contains(oldAddress))
        return 1;
    devices.replaceDeviceAddress(device, newAddress.key());
    m_canLib->speakerList().replaceDeviceAddress(oldAddress.key(), newAddress.key());
    m_canLib->objectList().replaceDeviceAddress(oldAddress.key(), newAddress.key());
    moveInterfaceName(oldRemId.id(), newRemId.id());
    m_deviceIdManager->remove(oldRemId);
    m_deviceIdManager->setRemId(newRemId, device);
    m_deviceIdManager->setId(device, newRemId);
    // The poll reference list follows the objects to the new key.
    updateDeviceKeyInPollReferenceList(oldAddress, newAddress);
    return 0;
}

// --- layer events ---

void CCanRemote::onCANDeviceAdded(quint16 deviceId)
{
    CCanLib::CLocker lock(m_canLib);
    CCanDeviceList &devices = m_canLib->deviceList();
    const CCanDeviceAddress address(devices.addressKey(deviceId));
    const CRemId remId = remIdOfKey(address.key());
    CoreLib::DeviceType deviceType = CoreLib::DeviceType::Unknown;
    bool broken = false;
    const CCanDeviceIdent *ident = nullptr;
    const CanStream::CCanStreamIdent *stream = nullptr;
    if (devices.ident(deviceId, ident) && ident) {
        deviceType = m_driver->deviceTypeOnGuid(ident->guid());
    } else if (devices.streamIdent(deviceId, stream) && stream) {
        CoreLib::DeviceType type = CoreLib::DeviceType::Unknown;
        if (m_driver->deviceTypeOnHardwaretype(stream->m_hardwareType, type) == 0)
            deviceType = type;
        if (stream->m_loaderType == kLoaderBroken) {
            devices.setIdent(deviceId, CCanDeviceIdent());
            broken = true;
        }
    }
    const QString ifcName = m_canLib->interfaceList().name(Carnit::IfcChannel(address.ifcChannel()));
    const CanDeviceSource source = devices.source(deviceId);
    lock.unlock();

    CDeviceInfo info(QString(), deviceType);
    info.interfaceName = ifcName;
    info.brokenFirmwareUpdate = broken;
    info.remId = remId;
    info.source = DeviceSource(source);
    m_remIdInterfaceNames.insert(remId.id(), ifcName);
    m_deviceIdManager->setRemId(remId, deviceId);
    m_deviceIdManager->setId(deviceId, remId);
    emit deviceAdded(deviceId, info);
}

void CCanRemote::onCANDeviceRemoved(quint16 deviceId)
{
    const CRemId remId(quint16(m_deviceIdManager->m_deviceIdMap.value(deviceId, 0)));
    m_deviceIdManager->remove(remId);
    if (remId.isValidId()) {
        emit releaseDeviceId(deviceId);
        emit deviceRemoved(deviceId);
    }
}

void CCanRemote::onCANDeviceStateChanged(quint16 deviceId, int oldState, int newState)
{
    const CRemId remId(quint16(m_deviceIdManager->m_deviceIdMap.value(deviceId, 0)));
    const int conflictBits = DST_TypeConflict | DST_GuidVersionConflict;
    if ((oldState | newState) & conflictBits) {
        DeviceConflicts conflicts;
        if (newState & DST_TypeConflict)
            conflicts |= DC_TypeConflict;
        if (newState & DST_GuidVersionConflict)
            conflicts |= DC_GuidVersionConflict;
        emit deviceConflict(remId, conflicts);
    }
    const bool wasTimeout = oldState & DST_Timeout;
    const bool isTimeout = newState & DST_Timeout;
    if (isTimeout != wasTimeout)
        emit deviceTimeout(deviceId, isTimeout, -1);
}

void CCanRemote::onCANDeviceSourceChanging(quint16 deviceId, uint newAddressKey,
                                           CanDeviceSource oldSource, CanDeviceSource newSource,
                                           bool &accept)
{
    const CCanDeviceAddress newAddress(quint32 { newAddressKey });
    const CRemId remId(newAddress.deviceClass(), newAddress.id());
    CDeviceInfo info;
    deviceInfo(deviceId, info);
    info.interfaceName = interfaceName(Carnit::IfcChannel(newAddress.ifcChannel()));
    emit deviceSourceChanging(deviceId, info, DeviceSource(newSource), accept);
    if (!accept)
        return;
    m_remIdInterfaceNames.insert(remId.id(), info.interfaceName);
    if (oldSource == SourceKnown && newSource == SourceScanned) {
        updateDeviceKeyInPollReferenceList(newAddress.withIfcChannel(Carnit::IfcChannelVirtual),
                                           newAddress);
    }
}

void CCanRemote::onCANDeviceSourceChanged(quint16 deviceId, CanDeviceSource oldSource,
                                          CanDeviceSource)
{
    CDeviceInfo info;
    deviceInfo(deviceId, info);
    emit deviceSourceChanged(deviceId, info, DeviceSource(oldSource));
}

void CCanRemote::onDeviceInterfaceChanged(quint16 deviceId, uchar)
{
    // One read each, without the lock: the layer dispatches on this thread.
    const CCanDeviceAddress address(m_canLib->deviceList().addressKey(deviceId));
    const quint16 remId = quint16(address.key() & 0x7FF);
    const auto it = m_remIdInterfaceNames.find(remId);
    if (it == m_remIdInterfaceNames.end() || it.value().isEmpty())
        return;
    m_remIdInterfaceNames.erase(it);
    const QString name =
        m_canLib->interfaceList().name(Carnit::IfcChannel(address.ifcChannel()));
    if (!name.isEmpty())
        m_remIdInterfaceNames.insert(remId, name);
}

void CCanRemote::onCANDeviceInterfaceChanged(quint16 deviceId, uchar newIfc)
{
    const QString name = interfaceName(Carnit::IfcChannel(newIfc));
    if (!name.isEmpty())
        emit deviceInterfaceChanged(deviceId, name);
}

void CCanRemote::onCANRequestNewDeviceId(quint16 &deviceId)
{
    deviceId = m_deviceIdManager->createNewUniqueId(deviceId);
}

} // namespace quorvel::RemLib::CanLib
