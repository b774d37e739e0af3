// The device table: queries, setters and membership.
#include "CCanDeviceList.h"

#include "Driver/CDriver.h"

#include "ATimer.h"
#include "CRemoteDriver.h"

namespace quorvel::RemLib::CanLib::CanDevice {

using CoreLib::DataTypes::CDeviceGuid;

CCanDeviceList::CCanDeviceList(Driver::CDriver *driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
{
    qRegisterMetaType<DeviceUniqueId>("DeviceUniqueId");
}

CCanDeviceList::~CCanDeviceList()
{
    if (m_scanTimer) {
        m_scanTimer->stop();
        delete m_scanTimer;
        m_scanTimer = nullptr;
    }
    clear();
}

void CCanDeviceList::clear()
{
    const auto devices = m_devices;
    m_devices.clear();
    m_byAddress.clear();
    for (CCanDevice *dev : devices)
        dev->setRemIdTally(nullptr);
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        emit deviceRemoved(it.key());
        delete it.value();
    }
}

CCanDevice *CCanDeviceList::find(const CCanDeviceAddress &key) const
{
    return m_byAddress.value(key.key(), nullptr);
}

void CCanDeviceList::indexAddress(CCanDevice *device)
{
    // A taken address keeps the device filed first.
    if (!m_byAddress.contains(device->m_address.key()))
        m_byAddress.insert(device->m_address.key(), device);
}

void CCanDeviceList::unindexAddress(const CCanDevice *device)
{
    const auto it = m_byAddress.find(device->m_address.key());
    if (it != m_byAddress.end() && it.value() == device)
        m_byAddress.erase(it);
}

DeviceUniqueId CCanDeviceList::deviceId(unsigned int key) const
{
    const CCanDevice *device = find(CCanDeviceAddress(quint32(key)));
    return device ? device->m_deviceId : 0;
}

unsigned int CCanDeviceList::addressKey(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_address.key() : 0;
}

CCanDevice *CCanDeviceList::isCanIdUsed(const CoreLib::DataTypes::CCanId &canId) const
{
    for (CCanDevice *device : m_devices) {
        if ((device->m_address.key() & 0x7FF) == canId.id())
            return device;
    }
    return nullptr;
}

bool CCanDeviceList::ident(DeviceUniqueId id, const CCanDeviceIdent *&out) const
{
    const CCanDevice *dev = device(id);
    if (!dev || !dev->m_hasIdent)
        return false;
    out = &dev->m_ident;
    return true;
}

bool CCanDeviceList::ident(const CCanDeviceAddress &key, const CCanDeviceIdent *&out) const
{
    const CCanDevice *dev = find(key);
    return dev && ident(dev->m_deviceId, out);
}

bool CCanDeviceList::streamIdent(DeviceUniqueId id, const CanStream::CCanStreamIdent *&out) const
{
    const CCanDevice *dev = device(id);
    if (!dev || !dev->m_hasStreamIdent)
        return false;
    out = &dev->m_streamIdent;
    return true;
}

bool CCanDeviceList::streamIdent(const CCanDeviceAddress &key,
                                 const CanStream::CCanStreamIdent *&out) const
{
    const CCanDevice *dev = find(key);
    return dev && streamIdent(dev->m_deviceId, out);
}

bool CCanDeviceList::hasIdent(DeviceUniqueId id, IdentType type) const
{
    const CCanDevice *dev = device(id);
    return dev && (type == IdentNormal ? dev->m_hasIdent : dev->m_hasStreamIdent);
}

bool CCanDeviceList::hasIdent(const CCanDeviceAddress &key, IdentType type) const
{
    const CCanDevice *dev = find(key);
    return dev && hasIdent(dev->m_deviceId, type);
}

int CCanDeviceList::identScannedCount(DeviceUniqueId id, IdentType type) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->identCount(type) : 0;
}

CDeviceGuid CCanDeviceList::driverGuid(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_driverGuid : CDeviceGuid();
}

CanDeviceSource CCanDeviceList::source(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_source : SourceNone;
}

CanDeviceCommunication CCanDeviceList::deviceCommunication(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_communication : -1;
}

quint8 CCanDeviceList::loginLevel(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_loginLevel : 0;
}

quint32 CCanDeviceList::state(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev ? dev->m_state : StateUnknownDevice;
}

bool CCanDeviceList::hasState(DeviceUniqueId id, quint32 flag) const
{
    const CCanDevice *dev = device(id);
    return dev && (dev->m_state & flag);
}

bool CCanDeviceList::isUpdatingFirmware(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev && dev->m_updatingFirmware;
}

int CCanDeviceList::tagState(DeviceUniqueId id) const
{
    const CCanDevice *dev = device(id);
    return dev && dev->m_streaming ? dev->m_streaming->m_tagState : 0;
}

int CCanDeviceList::addressConflictCount(unsigned int key) const
{
    return m_normal.addressConflictCount(quint16(key & 0xFFFF));
}

int CCanDeviceList::addressConflictedDevices(QList<QPair<unsigned short, int>> &out) const
{
    return m_normal.addressConflictedDevices(out);
}

void CCanDeviceList::setIdent(DeviceUniqueId id, const CCanDeviceIdent &ident)
{
    if (CCanDevice *dev = device(id)) {
        dev->m_ident = ident;
        dev->m_hasIdent = true;
    }
}

void CCanDeviceList::setStreamIdent(DeviceUniqueId id, const CanStream::CCanStreamIdent &ident)
{
    if (CCanDevice *dev = device(id)) {
        dev->m_streamIdent = ident;
        dev->m_hasStreamIdent = true;
    }
}

bool CCanDeviceList::clearIdent(DeviceUniqueId id, IdentType type)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return false;
    if (type == IdentNormal) {
        dev->m_identCount = 0;
        dev->m_ident = CCanDeviceIdent();
        dev->m_hasIdent = false;
    } else {
        dev->m_streamIdentCount = 0;
        dev->m_streamIdent = CanStream::CCanStreamIdent();
        dev->m_hasStreamIdent = false;
    }
    return true;
}

bool CCanDeviceList::clearIdent(const CCanDeviceAddress &key, IdentType type)
{
    const CCanDevice *dev = find(key);
    return dev && clearIdent(dev->m_deviceId, type);
}

void CCanDeviceList::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    m_remIdTally = tally;
    for (CCanDevice *dev : qAsConst(m_devices))
        dev->setRemIdTally(tally);
}

void CCanDeviceList::setDriverGuid(DeviceUniqueId id, const CDeviceGuid &guid)
{
    if (CCanDevice *dev = device(id))
        dev->m_driverGuid = guid;
}

void CCanDeviceList::setSource(DeviceUniqueId id, CanDeviceSource source)
{
    if (CCanDevice *dev = device(id))
        dev->setSource(source);
}

CanDeviceCommunication CCanDeviceList::setDeviceCommunication(DeviceUniqueId id,
                                                              CanDeviceCommunication value)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return -1;
    const CanDeviceCommunication old = dev->m_communication;
    dev->m_communication = value;
    if (old != value)
        emit communicationChanged(id, value);
    return old;
}

void CCanDeviceList::setTimeout(DeviceUniqueId id, bool on)
{
    if (CCanDevice *dev = device(id))
        dev->setTimeout(on);
}

bool CCanDeviceList::setUpdatingFirmware(DeviceUniqueId id, bool on)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return false;
    dev->m_updatingFirmware = on;
    return true;
}

void CCanDeviceList::determineDriver(CCanDevice *device, const CDeviceGuid &guid)
{
    RemoteDriver::CRemoteDriver *remote = m_driver ? m_driver->remoteDriver() : nullptr;
    if (!remote)
        return;
    device->m_driverGuid = remote->determineDriverGuid(guid);
    device->m_isHolma =
        remote->deviceTypeOnGuid(device->m_driverGuid) == CoreLib::DeviceType::Holma;
}

bool CCanDeviceList::offerSource(CCanDevice *device, quint32 key, CanDeviceSource from,
                                 CanDeviceSource to)
{
    bool accept = true;
    emit deviceSourceChanging(device->m_deviceId, key, from, to, accept);
    if (!accept)
        return false;
    device->setSource(to);
    emit deviceSourceChanged(device->m_deviceId, from, to);
    return true;
}

int CCanDeviceList::addDevice(std::unique_ptr<CCanDevice> device, DeviceUniqueId &id,
                              CanDeviceSource source)
{
    DeviceUniqueId newId = 0;
    emit requestNewDeviceId(newId);
    id = newId;
    device->setId(newId);
    device->setSource(source);
    if (device->m_hasIdent)
        determineDriver(device.get(), device->m_ident.guid());
    // An id that is taken already (an owner that hands out none answers 0 every time) would
    // overwrite and lose the device filed under it: the new device is not filed then.
    if (m_devices.contains(newId))
        return 1;
    CCanDevice *dev = device.get();
    connectDevice(dev);
    m_devices.insert(newId, device.release());
    indexAddress(dev);
    dev->setRemIdTally(m_remIdTally);
    emit deviceAdded(newId);
    const quint32 key = dev->m_address.key();
    bool accept = true;
    emit deviceSourceChanging(newId, key, SourceNone, source, accept);
    if (!accept) {
        dev->setSource(SourceNone);
        return 0;
    }
    emit deviceSourceChanged(newId, SourceNone, source);
    if (source == SourceScanned)
        offerSource(dev, key, SourceScanned, SourceConnected);
    return 0;
}

int CCanDeviceList::add(const CCanDeviceAddress &key, const CCanDeviceIdent &ident,
                        DeviceUniqueId &id, CanDeviceSource source)
{
    if (find(key))
        return 1;
    return addDevice(std::make_unique<CCanDevice>(key, ident), id, source);
}

int CCanDeviceList::add(const CCanDeviceAddress &key, const CanStream::CCanStreamIdent &ident,
                        DeviceUniqueId &id, CanDeviceSource source)
{
    if (find(key))
        return 1;
    return addDevice(std::make_unique<CCanDevice>(key, ident), id, source);
}

bool CCanDeviceList::remove(DeviceUniqueId id)
{
    CCanDevice *dev = m_devices.take(id);
    if (!dev)
        return false;
    unindexAddress(dev);
    dev->setRemIdTally(nullptr);
    delete dev;
    emit deviceRemoved(id);
    return true;
}

int CCanDeviceList::removeFromInterface(unsigned short channel)
{
    QList<DeviceUniqueId> ids;
    for (const CCanDevice *dev : qAsConst(m_devices)) {
        if (dev->m_address.ifcChannel() == channel)
            ids.append(dev->m_deviceId);
    }
    int removed = 0;
    for (const DeviceUniqueId id : qAsConst(ids))
        removed += remove(id) ? 1 : 0;
    return removed;
}

bool CCanDeviceList::setAddress(DeviceUniqueId id, unsigned int key)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return false;
    if (dev->m_address.key() == key)
        return true;
    if (find(CCanDeviceAddress(quint32(key))))
        return false;
    const quint8 oldIfc = dev->m_address.ifcChannel();
    unindexAddress(dev);
    dev->setAddress(CCanDeviceAddress(quint32(key)));
    indexAddress(dev);
    if (dev->m_address.ifcChannel() != oldIfc) {
        if (oldIfc == Carnit::IfcChannelVirtual) {
            dev->clearState();
            dev->m_identCount = 0;
        }
        emit interfaceChanged(id, oldIfc);
    }
    return true;
}

int CCanDeviceList::replaceDeviceAddress(DeviceUniqueId id, unsigned int key)
{
    if (find(CCanDeviceAddress(quint32(key))))
        return -1;
    CCanDevice *dev = device(id);
    if (!dev)
        return -2;
    const CCanDeviceAddress address { quint32(key) };
    if (CCanDeviceAddress::validate(quint8((key >> 6) & 0x3FF), quint8(key & 0x3F)) != 0 ||
        (key & 0xFE00) != 0)
        return -3;
    unindexAddress(dev);
    dev->setAddress(address);
    indexAddress(dev);
    return 0;
}

void CCanDeviceList::connectDevice(CCanDevice *device)
{
    connect(device, &CCanDevice::stateChanged, this, &CCanDeviceList::onStateChanged);
    connect(device, &CCanDevice::writeCan, this,
            qOverload<Carnit::CCanTxMessage, CCanDeviceAddress>(&CCanDeviceList::writeCan),
            Qt::DirectConnection);
    connect(device, &CCanDevice::loginlevelAcknowledged, this,
            &CCanDeviceList::loginlevelAcknowledged, Qt::DirectConnection);
    connect(device, &CCanDevice::streamAcknowledged, this, &CCanDeviceList::streamAcknowledged,
            Qt::DirectConnection);
}

void CCanDeviceList::disconnectDevice(CCanDevice *device)
{
    disconnect(device, &CCanDevice::stateChanged, this, &CCanDeviceList::onStateChanged);
    disconnect(device, &CCanDevice::writeCan, this,
               qOverload<Carnit::CCanTxMessage, CCanDeviceAddress>(&CCanDeviceList::writeCan));
    disconnect(device, &CCanDevice::loginlevelAcknowledged, this,
               &CCanDeviceList::loginlevelAcknowledged);
    disconnect(device, &CCanDevice::streamAcknowledged, this, &CCanDeviceList::streamAcknowledged);
}

void CCanDeviceList::onStateChanged(DeviceUniqueId deviceId, int oldState, int newState)
{
    emit stateChanged(deviceId, oldState, newState);
}

void CCanDeviceList::rxMessage(DeviceUniqueId deviceId, const Carnit::CCanRxMessage &msg)
{
    if (CCanDevice *dev = device(deviceId))
        dev->rxMessage(msg);
}

} // namespace quorvel::RemLib::CanLib::CanDevice
