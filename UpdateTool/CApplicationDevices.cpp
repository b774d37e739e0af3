// The application object: the device list, its sessions and conflicts, and the update's
// hand-offs to and reports from the engine.
#include "CApplication.h"

#include "CMainWindow.h"
#include "COcaCtrl.h"

#include "dataTypes/CInvalidArgException.h"

namespace quorvel::TovanUpdate {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;

namespace {
constexpr quint8 TovanModelCode = 7;
constexpr quint8 FirstUpdatedVersion = 4;

bool fromQuorvel(const COcaDeviceServiceDescriptor &descr)
{
    return descr.name.contains(QLatin1String("Quorvel"), Qt::CaseSensitive);
}

// The same service with the same records, on whichever interface it was seen.
bool sameAnnouncement(const COcaDeviceServiceDescriptor &a, const COcaDeviceServiceDescriptor &b)
{
    return a.name == b.name && a.hostName == b.hostName && a.ipAddress == b.ipAddress &&
        a.port == b.port && a.txtRecords == b.txtRecords;
}
} // namespace

bool CApplication::parseGuid(const QString &text, CDeviceGuid &guid)
{
    try {
        guid = text;
    } catch (CoreLib::CInvalidArgException *raw) {
        std::unique_ptr<CoreLib::CInvalidArgException> const caught(raw);
        return false;
    }
    return true;
}

bool CApplication::needsZemoUpdate(const CDeviceGuid &guid)
{
    return guid.version() < FirstUpdatedVersion;
}

void CApplication::queueAddService(const COcaDeviceServiceDescriptor &descr)
{
    emit addService(descr);
}

void CApplication::queueRemoveService(const COcaDeviceServiceDescriptor &descr)
{
    emit removeService(descr);
}

void CApplication::queueConnectionLost(quint16 sessionId)
{
    emit ocaConnectionLost(sessionId);
}

COcaDevice *CApplication::findDeviceOnRemId(const CRemId &remId) const
{
    for (COcaDevice *device : m_deviceList) {
        if (device->remId == remId) {
            return device;
        }
    }
    return nullptr;
}

COcaDevice *CApplication::findDeviceOnSessionId(quint16 sessionId) const
{
    if (sessionId == 0) {
        return nullptr;
    }
    for (COcaDevice *device : m_deviceList) {
        if (device->sessionId == sessionId) {
            return device;
        }
    }
    return nullptr;
}

void CApplication::logUpdateLine(const QString &line)
{
    if (m_mainWindow) {
        m_mainWindow->on_updateLoggingInfo(line);
    }
}

quint16 CApplication::connectRestartingDevice(const COcaDeviceServiceDescriptor &descr)
{
    if (!m_ocaCtrl) {
        return 0;
    }
    const quint16 sessionId =
        m_ocaCtrl->connectToDevice(descr.ipAddress, descr.port, descr.secure, descr.name,
                                   COcaCtrl::ConnectFailure::WarnOnly);
    if (sessionId == 0) {
        logUpdateLine(QStringLiteral("Failed to establish connection to device %1. It restarts "
                                     "for the update: waiting for its next announcement.")
                          .arg(descr.ipAddress));
    }
    return sessionId;
}

void CApplication::reportSession(COcaDevice *device, const CDeviceGuid &guid,
                                 const CRemId &announcedRemId)
{
    m_zemoUpdate.onOcaConnectionEstablished(device->descriptor.ipAddress, announcedRemId,
                                            device->sessionId, guid);
    if (m_mainWindow) {
        m_mainWindow->updateSessionIdDevice(device);
        m_mainWindow->updateEnabledStateDevice(device);
    }
}

void CApplication::connectDevice(COcaDevice *device, const CDeviceGuid &guid,
                                 const CRemId &announcedRemId)
{
    if (device->sessionId != 0) {
        return;
    }
    const COcaDeviceServiceDescriptor &descr = device->descriptor;
    const bool restarting = m_zemoUpdate.isUpdateActive() &&
        m_devicesUnderUpdate.value(descr.ipAddress) == device;
    device->sessionId = restarting
        ? connectRestartingDevice(descr)
        : connectToDevice(descr.ipAddress, descr.port, descr.secure, descr.name);
    reportSession(device, guid, announcedRemId);
}

bool CApplication::takeReturningDevice(const COcaDeviceServiceDescriptor &descr,
                                       const CDeviceGuid &guid)
{
    if (!m_zemoUpdate.isUpdateActive()) {
        return false;
    }
    const CZemoUpdateDevice *record = m_zemoUpdate.deviceWithIpAddress(descr.ipAddress);
    COcaDevice *device = m_devicesUnderUpdate.value(descr.ipAddress);
    if (record == nullptr || record->state < CZemoUpdateDevice::WaitOcaReconnect ||
        device == nullptr) {
        return false;
    }
    if (device->leftWith && sameAnnouncement(*device->leftWith, descr)) {
        // The records it had before its session dropped, answered again (a late resolve from
        // the daemon's cache, or a second interface): the device itself is not back yet.
        return true;
    }
    // The announced service is connected before the device's session is let go: a record that
    // the daemon still held from before a reboot names a port that is closed by now, and then
    // the device keeps the session and the records it has, and the engine hears nothing.
    const quint16 sessionId = connectRestartingDevice(descr);
    if (sessionId == 0) {
        return true;
    }
    device->leftWith.reset();
    if (device->sessionId != 0) {
        disconnectFromDevice(device->sessionId);
    }
    device->sessionId = sessionId;
    device->descriptor = descr;
    device->interfaces = { descr.interfaceIndex };
    QString remIdText;
    descr.remIdFromTxtRecords(remIdText);
    if (m_mainWindow) {
        m_mainWindow->updateDeviceFirmwareVersion(device);
    }
    logUpdateLine(QStringLiteral("Device %1 is back with RemID %2, original RemID %3")
                      .arg(descr.ipAddress, remIdText, record->remId.toString()));
    reportSession(device, guid, CRemId(remIdText));
    return true;
}

void CApplication::insertRequestedDevice(const COcaDeviceServiceDescriptor &descr,
                                         const CDeviceGuid &guid, const CRemId &remId)
{
    auto *device = new COcaDevice(descr, needsZemoUpdate(guid), remId);
    COcaDevice *replaced = m_deviceList.value(descr.ipAddress);
    m_deviceList.insert(descr.ipAddress, device);
    if (replaced != nullptr) {
        // The record that held this address goes: its session with it, its place among the
        // devices under update to the new record.
        disconnectFromDevice(replaced->sessionId);
        if (m_devicesUnderUpdate.value(descr.ipAddress) == replaced) {
            m_devicesUnderUpdate.insert(descr.ipAddress, device);
        }
    }
    if (m_mainWindow) {
        m_mainWindow->addDevice(device);
        m_mainWindow->setDeviceSelected(device, true);
    }
    delete replaced;
    connectDevice(device, guid, remId);
}

bool CApplication::staysListed(const COcaDevice *device) const
{
    return m_devicesUnderUpdate.value(device->descriptor.ipAddress) == device ||
        device->state == COcaDevice::UpdateSuccessful || device->state == COcaDevice::UpdateFailed;
}

bool CApplication::moveDevice(COcaDevice *device, const QString &ipAddress)
{
    const QString oldAddress = device->descriptor.ipAddress;
    if (oldAddress == ipAddress) {
        return true;
    }
    if (m_deviceList.value(oldAddress) != device ||
        m_devicesUnderUpdate.value(oldAddress) == device) {
        return false;
    }
    // A record under update or with its result keeps its address and row.
    COcaDevice *previous = m_deviceList.value(ipAddress);
    if (previous != nullptr && staysListed(previous)) {
        return false;
    }
    // The list and the window find a device by its address: it moves to the new one.
    if (m_mainWindow) {
        m_mainWindow->removeDevice(device);
    }
    m_deviceList.remove(oldAddress);
    if (previous != nullptr) {
        dropDevice(previous);
    }
    device->descriptor.ipAddress = ipAddress;
    device->interfaces.clear();
    m_deviceList.insert(ipAddress, device);
    if (m_mainWindow) {
        m_mainWindow->addDevice(device);
        m_mainWindow->setDeviceSelected(device, device->needsUpdate);
    }
    return true;
}

void CApplication::onAddService(COcaDeviceServiceDescriptor descr)
{
    if (!fromQuorvel(descr)) {
        return;
    }
    QString guidText;
    CDeviceGuid guid;
    if (!descr.guidFromTxtRecords(guidText) || !parseGuid(guidText, guid) ||
        guid.modelCode() != TovanModelCode) {
        return;
    }
    QString remIdText;
    descr.remIdFromTxtRecords(remIdText);
    const CRemId remId(remIdText);

    if (!takeReturningDevice(descr, guid)) {
        COcaDevice *found = findDeviceOnRemId(remId);
        if (found != nullptr && found->sessionId == 0) {
            if (!moveDevice(found, descr.ipAddress)) {
                return;
            }
            found->descriptor = descr;
            if (!found->interfaces.contains(descr.interfaceIndex)) {
                found->interfaces.append(descr.interfaceIndex);
            }
            found->needsUpdate = needsZemoUpdate(guid);
            connectDevice(found, guid, remId);
        } else if (found != nullptr && found->descriptor.ipAddress == descr.ipAddress) {
            // The same amplifier announced on another interface: one device, one session.
            found->descriptor.txtRecords = descr.txtRecords;
            if (!found->interfaces.contains(descr.interfaceIndex)) {
                found->interfaces.append(descr.interfaceIndex);
            }
            found->needsUpdate = needsZemoUpdate(guid);
            if (m_mainWindow) {
                m_mainWindow->addDevice(found);
            }
        } else {
            if (found != nullptr) {
                m_remIdConflict = true;
            }
            if (m_requestedRemIds.contains(remId)) {
                insertRequestedDevice(descr, guid, remId);
            } else if (found != nullptr) {
                found->descriptor = descr;
                found->needsUpdate = needsZemoUpdate(guid);
                connectDevice(found, guid, remId);
            }
        }
    }
    if (m_remIdConflict && m_mainWindow) {
        m_mainWindow->updateRemIdConflicts();
    }
}

void CApplication::dropDevice(COcaDevice *device)
{
    if (m_mainWindow) {
        m_mainWindow->removeDevice(device);
    }
    const QString ip = device->descriptor.ipAddress;
    disconnectFromDevice(device->sessionId);
    if (m_devicesUnderUpdate.value(ip) == device) {
        m_devicesUnderUpdate.remove(ip);
    }
    if (m_deviceList.value(ip) == device) {
        m_deviceList.remove(ip);
    }
    delete device;
}

void CApplication::onRemoveService(COcaDeviceServiceDescriptor descr)
{
    if (!fromQuorvel(descr)) {
        return;
    }
    COcaDevice *device = m_deviceList.value(descr.ipAddress);
    if (device == nullptr) {
        return;
    }
    if (!device->interfaces.contains(descr.interfaceIndex)) {
        // Not an interface that announces this record now: nothing of it goes.
        if (!device->interfaces.isEmpty()) {
            return;
        }
    } else if (device->interfaces.size() > 1) {
        // Still announced on another interface: only that one goes.
        device->interfaces.removeAll(descr.interfaceIndex);
        device->descriptor.interfaceIndex = device->interfaces.constFirst();
        return;
    }
    device->interfaces.clear();
    if (m_zemoUpdate.isUpdateActive()) {
        m_zemoUpdate.onOcaServiceLost(descr.ipAddress);
    }
    if (!m_devicesUnderUpdate.contains(descr.ipAddress) && !staysListed(device)) {
        dropDevice(device);
    }
    if (m_remIdConflict) {
        updateRemIdConflicts();
    }
}

void CApplication::onOcaConnectionLost(ushort sessionId)
{
    if (COcaDevice *device = findDeviceOnSessionId(sessionId)) {
        if (m_zemoUpdate.isUpdateActive()) {
            const QString &ip = device->descriptor.ipAddress;
            if (m_devicesUnderUpdate.value(ip) == device) {
                device->leftWith = device->descriptor;
            }
            m_zemoUpdate.onOcaConnectionLost(ip, sessionId);
        }
        device->sessionId = 0;
        if (m_mainWindow) {
            m_mainWindow->updateSessionIdDevice(device);
        }
    }
    disconnectFromDevice(sessionId);
}

void CApplication::updateNeedsUpdateFlag()
{
    for (COcaDevice *device : qAsConst(m_deviceList)) {
        QString guidText;
        CDeviceGuid guid;
        if (!device->descriptor.guidFromTxtRecords(guidText) || !parseGuid(guidText, guid)) {
            continue;
        }
        device->needsUpdate = needsZemoUpdate(guid);
        if (m_mainWindow) {
            m_mainWindow->updateEnabledStateDevice(device);
        }
    }
}

void CApplication::updateRemIdConflicts()
{
    QHash<CRemId, int> seen;
    bool conflict = false;
    for (const COcaDevice *device : qAsConst(m_deviceList)) {
        if (seen.contains(device->remId)) {
            conflict = true;
            break;
        }
        seen.insert(device->remId, 0);
    }
    if (conflict != m_remIdConflict) {
        m_remIdConflict = conflict;
        if (m_mainWindow) {
            m_mainWindow->updateRemIdConflicts();
        }
    }
}

void CApplication::startUpdate(const QList<QString> &ipAddresses)
{
    if (m_zemoUpdate.isUpdateActive()) {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        displayMessage(tr("Cannot start update because it is currently running."),
                       tr("Start update"), buttons, QMessageBox::Warning);
        return;
    }
    m_devicesUnderUpdate.clear();
    QList<CZemoUpdateDevice *> records;
    for (const QString &ip : ipAddresses) {
        COcaDevice *device = m_deviceList.value(ip);
        if (device == nullptr) {
            continue;
        }
        QString guidText;
        CDeviceGuid guid;
        if (device->descriptor.guidFromTxtRecords(guidText)) {
            parseGuid(guidText, guid);
        }
        records.append(new CZemoUpdateDevice(device->remId, ip, device->descriptor.port,
                                             device->sessionId,
                                             quint32(device->descriptor.interfaceIndex), guid));
        device->state = COcaDevice::UpdateInProgress;
        device->leftWith.reset();
        m_devicesUnderUpdate.insert(ip, device);
        if (m_mainWindow) {
            m_mainWindow->updateDeviceState(device);
        }
    }
    if (m_mainWindow) {
        m_mainWindow->hideNoticeFrame();
        m_mainWindow->showLogMessageFrame();
    }
    blockAutoSleep();
    m_zemoUpdate.startUpdate(records);
    if (m_zemoUpdate.isUpdateActive()) {
        return;
    }
    // The engine did not start (no finished follows): every device handed to it failed.
    for (COcaDevice *device : qAsConst(m_devicesUnderUpdate)) {
        device->state = COcaDevice::UpdateFailed;
        if (m_mainWindow) {
            m_mainWindow->updateDeviceState(device);
        }
    }
    m_devicesUnderUpdate.clear();
    allowAutoSleep();
}

void CApplication::cancelUpdate()
{
    m_zemoUpdate.cancelUpdate();
    m_devicesUnderUpdate.clear();
}

void CApplication::onZemoUpdateProgress(QString ipAddress, int progress)
{
    if (COcaDevice *device = m_deviceList.value(ipAddress)) {
        device->progress = progress;
        if (m_mainWindow) {
            m_mainWindow->updateDeviceProgress(device);
        }
    }
}

void CApplication::onUpdateFailedForDevice(QString ipAddress)
{
    if (COcaDevice *device = m_deviceList.value(ipAddress)) {
        device->state = COcaDevice::UpdateFailed;
        if (m_mainWindow) {
            m_mainWindow->updateDeviceState(device);
        }
    }
}

void CApplication::onZemoUpdateFinished(QList<QString> devicesSuccess,
                                        QList<QString> devicesFailed)
{
    const auto mark = [this](const QList<QString> &addresses, int state) {
        for (const QString &ip : addresses) {
            COcaDevice *device = m_devicesUnderUpdate.value(ip);
            if (device == nullptr) {
                continue;
            }
            device->state = state;
            // Updated: the whole way done. Otherwise nothing of it counts.
            device->progress = state == COcaDevice::UpdateSuccessful ? 100 : 0;
            if (m_mainWindow) {
                m_mainWindow->updateDeviceState(device);
                m_mainWindow->updateDeviceProgress(device);
            }
        }
    };
    mark(devicesSuccess, COcaDevice::UpdateSuccessful);
    mark(devicesFailed, COcaDevice::UpdateFailed);
    m_devicesUnderUpdate.clear();
    allowAutoSleep();
}

bool CApplication::parseFirmwareVersionString(const QString &text, uint &major, uint &minor,
                                              uint &build)
{
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() != 2 || !words.at(0).startsWith(QLatin1Char('V'))) {
        return false;
    }
    const QStringList numbers = words.at(0).mid(1).split(QLatin1Char('.'));
    if (numbers.size() != 3) {
        return false;
    }
    uint *const outputs[] = { &major, &minor, &build };
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint value = numbers.at(i).toUInt(&ok, 10);
        if (!ok) {
            return false;
        }
        *outputs[i] = value;
    }
    return true;
}

} // namespace quorvel::TovanUpdate
