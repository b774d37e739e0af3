// Ident scans: the scan cycle, time-outs, conflicts and the reception of idents.
#include "CCanDeviceList.h"

#include "Driver/CDriver.h"

#include "ATimer.h"
#include "CClock.h"

namespace quorvel::RemLib::CanLib::CanDevice {

using Carnit::CCanRxMessage;
using Carnit::CCanTxMessage;

namespace {
constexpr int ScanTickMs = 1000;
constexpr int ScanWindowMs = 2000;
} // namespace

const CScanHelper &CCanDeviceList::scanHelper(IdentType type) const
{
    return type == IdentNormal ? m_normal : m_stream;
}

void CCanDeviceList::scanDevices(IdentTypes types)
{
    for (const IdentType type : { IdentNormal, IdentStream }) {
        if ((types & type) && !helper(type).m_scanning)
            startScan(type, true, true);
    }
}

void CCanDeviceList::scanDevices()
{
    scanDevices(IdentNormal);
}

void CCanDeviceList::setAutoScanning(bool on, IdentTypes types)
{
    for (const IdentType type : { IdentNormal, IdentStream }) {
        if ((types & type) && helper(type).m_autoScanning != on) {
            helper(type).m_autoScanning = on;
            startScan(type, on, true);
        }
    }
}

void CCanDeviceList::setScanInterval(int ms, IdentTypes types)
{
    if (types & IdentNormal)
        m_normal.m_scanInterval = ms;
    if (types & IdentStream)
        m_stream.m_scanInterval = ms;
}

void CCanDeviceList::scheduleScanAction(int delayMs, int type)
{
    Carnit::ATimer *shot = Carnit::CClock::newTimer(this);
    shot->setSingleShot(true);
    connect(shot, &Carnit::ATimer::timeout, this, [this, shot, type] {
        shot->deleteLater();
        if (type == 0)
            processPendingScanActions();
        else
            requestIdentsHelper(IdentType(type), Carnit::MsgPriorityUrgent, false);
    });
    shot->start(delayMs);
}

void CCanDeviceList::startScan(IdentType type, bool on, bool sendNow)
{
    if (on) {
        helper(type).m_active = true;
        if (!m_scanTimer) {
            m_scanTimer = Carnit::CClock::newTimer(this);
            connect(m_scanTimer, &Carnit::ATimer::timeout, this,
                    &CCanDeviceList::processPendingScanActions);
            m_scanTimer->start(ScanTickMs);
        }
        if (sendNow)
            requestIdentsHelper(type, Carnit::MsgPriorityUrgent, true);
        return;
    }
    helper(type).m_active = false;
    const IdentType other = type == IdentNormal ? IdentStream : IdentNormal;
    if (m_scanTimer && !helper(other).m_active) {
        const int interval = m_scanTimer->interval();
        disconnect(m_scanTimer, nullptr, this, nullptr);
        m_scanTimer->stop();
        // The two final calls serve both ident types once more.
        scheduleScanAction(interval, 0);
        scheduleScanAction(interval, 0);
        delete m_scanTimer;
        m_scanTimer = nullptr;
    }
}

void CCanDeviceList::processPendingScanActions()
{
    const IdentType type = m_nextTickStream ? IdentStream : IdentNormal;
    requestIdentsHelper(type, Carnit::MsgPriorityUrgent, false);
    m_nextTickStream = !m_nextTickStream;
    // Without the timer no later tick would close a scan still in its answer window: one
    // more check at the end of that window.
    const CScanHelper &h = helper(type);
    if (!m_scanTimer && h.m_scanning)
        scheduleScanAction(qMax(1, ScanWindowMs - h.m_lastActivity.elapsed()), type);
}

void CCanDeviceList::requestIdents(Carnit::MsgPriority priority)
{
    requestIdentsHelper(IdentNormal, priority, true);
}

void CCanDeviceList::requestIdents()
{
    requestIdents(Carnit::MsgPriorityUrgent);
}

void CCanDeviceList::requestStreamIdents(Carnit::MsgPriority priority)
{
    requestIdentsHelper(IdentStream, priority, true);
}

void CCanDeviceList::requestStreamIdents()
{
    requestStreamIdents(Carnit::MsgPriorityUrgent);
}

void CCanDeviceList::requestIdentsHelper(IdentType type, Carnit::MsgPriority priority, bool force)
{
    CScanHelper &h = helper(type);
    const bool due =
        h.m_autoScanning && h.m_lastScanEnd.elapsed() >= h.m_scanInterval && !h.m_scanning;
    if (force || due) {
        preScan(type);
        h.m_scanning = true;
        emit scanStarted(type);
        const Driver::CCreateCommandMessageOption option(
            type == IdentNormal ? Driver::CCreateCommandMessageOption::IdentRequest
                                : Driver::CCreateCommandMessageOption::StreamIdentRequest);
        for (quint8 deviceClass = 0; deviceClass < 8; ++deviceClass) {
            const CCanDeviceAddress key(deviceClass, 0, Carnit::IfcChannelAll);
            CCanTxMessage message(0, priority, Carnit::MsgQueueBehind, 0);
            if (Driver::CDriver::createCommandMessage(key, &option, message))
                emit writeCan(message, key, true);
        }
        h.m_lastActivity.start();
    }

    // End of a running scan: 2 s after the last answer.
    if (h.m_lastActivity.ms() < h.m_lastScanEnd.ms() &&
        !(h.m_lastActivity.hour() == 0 && h.m_lastScanEnd.hour() == 23))
        return;
    if (h.m_lastActivity.elapsed() < ScanWindowMs || !h.m_scanning)
        return;
    postScan(type);
    h.m_scanning = false;
    emit scanFinished(type);
    if (h.m_autoScanning)
        h.m_lastScanEnd.start();
    else
        startScan(type, false, false);
}

void CCanDeviceList::preScan(IdentType type)
{
    m_normal.clearPerAddress();
    for (CCanDevice *dev : qAsConst(m_devices)) {
        const quint8 ifc = dev->m_address.ifcChannel();
        if (ifc != 0 && ifc < Carnit::IfcChannelVirtual)
            dev->preScan(type);
    }
}

void CCanDeviceList::postScan(IdentType type)
{
    for (CCanDevice *dev : qAsConst(m_devices))
        dev->postScan(type);
    m_normal.stopAddressConflictCount();
    const int sum = m_normal.addressConflictCount(0);
    if (sum > 0)
        emit deviceAddressConflict(sum);
}

void CCanDeviceList::clearAddressConflicts()
{
    m_normal.clearPerAddress();
    m_stream.clearPerAddress();
    postScan(IdentNormal);
    postScan(IdentStream);
}

void CCanDeviceList::rxIdentMessage(IdentType type, const CCanRxMessage &msg)
{
    if (type == IdentNormal)
        rxIdent(msg);
    else if (type == IdentStream)
        rxStreamIdent(msg);
}

void CCanDeviceList::rxIdent(const CCanRxMessage &msg)
{
    if (msg.length < 8 || msg.data[0] != 0x00)
        return;
    const CCanDeviceAddress key(msg.canId, quint8(msg.ifcChannel));
    const quint32 guid = quint32(msg.data[1]) << 24 | quint32(msg.data[2]) << 16 |
        quint32(msg.data[3]) << 8 | msg.data[4];
    const CCanDeviceIdent ident(guid, msg.data[5], msg.data[6], msg.data[7]);
    m_normal.m_lastActivity.start();
    if (onIdent(key, ident) == 6) {
        const CCanDevice *dev = find(key);
        if (dev && dev->m_deviceId != 0)
            emit deviceAdded(dev->m_deviceId);
    }
}

void CCanDeviceList::rxStreamIdent(const CCanRxMessage &msg)
{
    if (msg.length < 5 || (msg.data[0] & 0x70) != 0x70)
        return;
    const CCanDeviceAddress key(msg.canId, quint8(msg.ifcChannel));
    CanStream::CCanStreamIdent ident;
    ident.setLoaderType(msg.data[1]);
    ident.m_loaderVersion = msg.data[2];
    ident.m_hardwareType = msg.data[3];
    ident.setBufferBlockCount(msg.data[4]);
    ident.m_time = msg.rxTime;
    m_stream.m_lastActivity.start();
    if (onIdent(key, ident) == 6) {
        const CCanDevice *dev = find(key);
        if (dev && dev->m_deviceId != 0)
            emit deviceAdded(dev->m_deviceId);
    }
}

int CCanDeviceList::onIdent(const CCanDeviceAddress &key, const CCanDeviceIdent &ident)
{
    m_normal.onScanned(key.key(), ident.guid(), ident.m_random1, false);
    if (CCanDevice *dev = find(key))
        return dev->scanned(ident);

    if (CCanDevice *dev = isCanIdUsed(key.canAddress())) {
        const DeviceUniqueId id = dev->m_deviceId;
        const quint32 newKey = key.key();
        if (dev->m_source == SourceScanned) {
            const int result = dev->scanned(ident);
            setAddress(id, newKey);
            return result;
        }
        const CanDeviceSource old = dev->m_source;
        bool accept = true;
        emit deviceSourceChanging(id, newKey, old, SourceScanned, accept);
        if (!accept)
            return 6;
        determineDriver(dev, ident.guid());
        const int result = dev->scanned(ident);
        dev->setSource(SourceScanned);
        setAddress(id, newKey);
        emit deviceScannedFirstTime(id);
        emit deviceSourceChanged(id, old, SourceScanned);
        offerSource(dev, newKey, SourceScanned, SourceConnected);
        return result;
    }

    DeviceUniqueId id = 0;
    add(key, ident, id, SourceScanned);
    CCanDevice *dev = find(key);
    if (!dev)
        return 6;
    emit deviceScannedFirstTime(id);
    return dev->scanned(ident);
}

int CCanDeviceList::onIdent(const CCanDeviceAddress &key, const CanStream::CCanStreamIdent &ident)
{
    if (CCanDevice *dev = find(key))
        return dev->scanned(ident);
    DeviceUniqueId id = 0;
    add(key, ident, id, SourceScanned);
    CCanDevice *dev = find(key);
    return dev ? dev->scanned(ident) : 6;
}

} // namespace quorvel::RemLib::CanLib::CanDevice
