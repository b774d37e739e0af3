// The library instance: interface, discovery and device-list events, scans and removal.
#include "COcaLib.h"

#include "COcaDriver.h"

#include "CRemoteDriver.h"
#include "IOcp1ServiceBrowser.h"

namespace quorvel::RemLib::OcaLib {

namespace {

constexpr quint32 UnknownDeviceType = 0xA7000000u;

} // namespace

void COcaLib::onInterfaceOpening(QString name, uint instance, int &error)
{
    COcaLibLock lock(this);
    if (!startupOca()) {
        error = m_startError;
        return;
    }
    error = OcaIfcSuccess;
    lock.unlock();
    emit interfaceOpening(name, instance);
}

void COcaLib::onInterfaceOpened(QString name, uint instance)
{
    if (instance == 1) {
        COcaLibLock lock;
        for (DeviceUniqueId id : devicesOnInterface(name)) {
            m_deviceList.connectToDevice(id, false);
        }
    }
    emit interfaceOpened(name, instance);
}

void COcaLib::onInterfaceClosing(QString name, uint instance)
{
    emit interfaceClosing(name, instance);
    if (instance == 1) {
        COcaLibLock lock;
        for (DeviceUniqueId id : devicesOnInterface(name)) {
            m_deviceList.disconnectFromDevice(id);
        }
    }
}

void COcaLib::onInterfaceClosed(QString name, uint instance)
{
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : devicesOnInterface(name)) {
            m_deviceList.setDeviceRxCount(id, 1);
        }
    }
    emit interfaceClosed(name, instance);
    if (instance != 1) {
        return;
    }
    bool dropsShown = false;
    {
        COcaLibLock lock;
        m_deviceList.clearConflicts();
        for (DeviceUniqueId id : devicesOnInterface(name)) {
            m_deviceList.setTimeoutByHandle(id, false);
        }
        for (auto it = m_presentDevices.beginKey(); it != m_presentDevices.endKey();) {
            if (m_interfaceList.name(COcaDeviceAddress(it.addressKey()).ifcHandle()) == name) {
                it = m_presentDevices.erase(it);
            } else {
                ++it;
            }
        }
        dropsShown = m_dropWatch.isRaised();
        m_dropWatch.reset();
    }
    if (dropsShown) {
        emit servicesDropped(name, 0);
    }
    shutdownOca();
}

void COcaLib::onDeviceFound(COcaDeviceIdent ident, uint deviceAddress)
{
    COcaLibLock lock;
    m_presentDevices.addDevice(ident, COcaDeviceAddress(deviceAddress));
    m_deviceList.onDeviceFound(ident, deviceAddress);
    reportDrops(m_dropWatch.serviceFound(deviceAddress, m_presentDevices.count()), deviceAddress,
                lock);
}

void COcaLib::onBrowseStopped()
{
    QStringList open;
    {
        COcaLibLock lock;
        for (const QString &name : m_interfaceList.list()) {
            if (m_interfaceList.isOpen(name)) {
                open.append(name);
            }
        }
    }
    const QString text = COcaInterface::returnCodeToString(OcaIfcBonjourNotRunning);
    for (const QString &name : open) {
        emit interfaceError(name, OcaIfcBonjourNotRunning, text);
    }
}

void COcaLib::onDeviceLost(COcaDeviceIdent ident, uint deviceAddress)
{
    COcaLibLock lock;
    // Taken before the list handles the loss, which closes the session.
    const OcaLibSessionId session =
        m_deviceList.sessionAt(COcaDeviceAddress(deviceAddress), ident.m_ipAddress);
    m_deviceList.onDeviceLost(ident, deviceAddress);
    m_presentDevices.removeDevice(COcaDeviceAddress(deviceAddress));
    reportDrops(m_dropWatch.serviceLost(deviceAddress, session, m_presentDevices.count(),
                                        m_dropClock.elapsed()),
                deviceAddress, lock);
}

void COcaLib::reportDrops(COcaServiceDropWatch::Change change, uint deviceAddress,
                          COcaLibLock &lock)
{
    if (change == COcaServiceDropWatch::Change::None) {
        return;
    }
    if (change == COcaServiceDropWatch::Change::Pending) {
        QTimer::singleShot(testHooks().dropGraceMs, this, [this, deviceAddress] {
            COcaLibLock lock;
            reportDrops(m_dropWatch.check(), deviceAddress, lock);
        });
        return;
    }
    const QString name = m_interfaceList.name(COcaDeviceAddress(deviceAddress).ifcHandle());
    const int dropped = m_dropWatch.isRaised() ? m_dropWatch.dropped() : 0;
    if (change == COcaServiceDropWatch::Change::Raised) {
        qWarning("The DNS-SD daemon dropped %d amplifiers that still answer from %d services "
                 "found: its record cache is probably too small for this network. Raise "
                 "cache-entries-max in /etc/avahi/avahi-daemon.conf and restart the daemon.",
                 dropped, m_dropWatch.high());
    } else if (change == COcaServiceDropWatch::Change::Lowered) {
        qInfo("The amplifiers the DNS-SD daemon had dropped are listed again (%d services "
              "found).",
              m_presentDevices.count());
    }
    lock.unlock();
    emit servicesDropped(name, dropped);
}

void COcaLib::onDeviceAdded(DeviceUniqueId deviceId)
{
    COcaLibLock lock(this);
    noteDeviceNameOno(deviceId);
    const COcaDeviceIdent *ident = nullptr;
    RemoteDriver::CRemoteDriver *remote = m_driver->driver();
    if (m_deviceList.source(deviceId) == OcaDeviceSource(2) &&
        m_deviceList.ident(deviceId, ident) && ident != nullptr && remote != nullptr &&
        quint32(remote->deviceTypeOnGuid(CoreLib::DataTypes::CDeviceGuid(ident->m_guid))) !=
            UnknownDeviceType) {
        m_deviceList.connectToDevice(deviceId, false);
    }
    lock.unlock();
    emit deviceAdded(deviceId);
}

void COcaLib::onDeviceRemoving(DeviceUniqueId deviceId)
{
    COcaLibLock lock(this);
    // A device with a session closes it, whatever its source.
    AOcaDevice *device = m_deviceList.device(deviceId);
    if (device != nullptr && device->sessionId() != 0) {
        m_deviceList.disconnectFromDevice(deviceId);
    }
    m_deviceNameOno.remove(deviceId);
    lock.unlock();
    emit deviceRemoving(deviceId);
}

void COcaLib::onRequestDeviceConnect(DeviceUniqueId deviceId)
{
    COcaLibLock lock;
    m_deviceList.connectToDevice(deviceId, false);
}

void COcaLib::onRequestAddressConflictDeviceConnect(QString ipAddress)
{
    COcaLibLock lock;
    m_deviceList.connectToAddressConflictDevice(ipAddress, false);
}

void COcaLib::onDeviceConnectionEstablished(OcaLibSessionId sessionId)
{
    COcaLibLock lock;
    m_dropWatch.sessionHeard(sessionId, m_dropClock.elapsed());
    m_deviceList.onDeviceConnectionEstablished(sessionId);
    const DeviceUniqueId id = m_deviceList.deviceId(sessionId);
    if (id != 0) {
        noteDeviceNameOno(id);
    }
}

void COcaLib::onDeviceConnectionLost(OcaLibSessionId sessionId)
{
    COcaLibLock lock;
    m_dropWatch.sessionEnded(sessionId);
    m_deviceList.onDeviceConnectionLost(sessionId);
}

void COcaLib::onDeviceSessionsAlive(const OcaSessionsHeard &heard)
{
    COcaLibLock lock;
    for (auto it = heard.constBegin(); it != heard.constEnd(); ++it) {
        m_dropWatch.sessionHeard(it.key(), it.value());
    }
}

void COcaLib::scanDevices()
{
    if (m_scanActiveTimer.isActive() || m_serviceBrowser == nullptr) {
        return;
    }
    m_serviceBrowser->ReconfirmService("");
    m_scanActiveTimer.start(testHooks().scanWindowMs);
    emit scanningDevices(false);
}

void COcaLib::onScanActiveTimerTimeout()
{
    emit scanningDevices(true);
}

bool COcaLib::removeDevice(DeviceUniqueId deviceId)
{
    COcaLibLock lock;
    if (!m_deviceList.contains(deviceId)) {
        return false;
    }
    const COcaDeviceAddress address = m_deviceList.address(deviceId);
    const OcaDeviceSource source = m_deviceList.source(deviceId);
    m_deviceList.remove(deviceId);
    if (source >= OcaDeviceSource(2) && !m_signalPending && m_presentDevices.contains(address)) {
        m_signalPending = true;
        QTimer::singleShot(testHooks().resignalMs, Qt::PreciseTimer, this,
                           &COcaLib::onSignalDevicesFound);
    }
    return true;
}

void COcaLib::onSignalDevicesFound()
{
    COcaLibLock lock;
    QList<QPair<COcaDeviceIdent, uint>> found;
    for (auto it = m_presentDevices.constBeginKey(); it != m_presentDevices.constEndKey(); ++it) {
        if (!m_deviceList.contains(COcaDeviceAddress(it.addressKey()))) {
            found.append({ *it.ident(), it.addressKey() });
        }
    }
    // Collected first: the device list may change the present list's neighbours meanwhile.
    for (const auto &entry : found) {
        m_deviceList.onDeviceFound(entry.first, entry.second);
    }
    m_signalPending = false;
}

} // namespace quorvel::RemLib::OcaLib
