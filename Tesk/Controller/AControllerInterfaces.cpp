// The controller's interfaces: scan results, interfaces appearing and disappearing, the
// last session's selection, opening and closing, errors, bus loads and address conflicts.
#include "Controller/AController.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CRemLib.h"
#include "CAppSettings.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/userPreferences.h"

#include "CWaitCursor.h"

#include <algorithm>
#include <utility>

#include <QSet>
#include <QTextDocument>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::RemLib::CRemoteInterface;

namespace {

constexpr quint64 kInterfaceState = VM_Status;
constexpr quint64 kInterfaceDescriptions = VM_Data;
constexpr int kBusloadPeriodMs = 500;
const QLatin1String kSelectionGroup("InterfaceSelection");

bool isIpPort(const QString &port)
{
    return port.startsWith(QLatin1String("IP="));
}

// The second "?"-separated part of a unique name (the host name); empty without one.
QString hostPart(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('?'));
    return parts.size() > 1 ? parts.at(1) : QString();
}

} // namespace

QString AController::createUniqueInterfaceName(const CRemoteInterface &info)
{
    if (isIpPort(info.portId))
        return info.interfaceId + QLatin1Char('?') + info.name;
    return info.name;
}

bool AController::readInterface(const QString &name, CInterfaceRecord &record, quint64 members) const
{
    record.setValidMembers(members);
    record.setUniqueId(name);
    return getRecord(&record);
}

quint64 AController::writeInterface(CInterfaceRecord &record, bool notify)
{
    return setRecord(record.uniqueId(), &record, nullptr, nullptr, notify);
}

QStringList AController::interfaceIds() const
{
    QStringList ids;
    listValueRecordIdentifiers(DG_Interface, ids);
    return ids;
}

// --- scanning ---

void AController::setScanningInterfaces(bool scanning)
{
    m_scanningInterfaces = scanning;
    if (!m_gui)
        return;
    if (scanning)
        emit m_gui->interfaceScanStarted();
    else
        emit m_gui->interfaceScanFinished();
}

void AController::onScanInterfaces()
{
    if (m_remLib)
        m_remLib->scanInterfaces();
}

void AController::onScanningInterfaces(bool finished, QList<CRemoteInterface> allScannedIfcs)
{
    CProject *project = currentProject();
    if (finished && project) {
        const quorvel::Gui::CWaitCursor busy;
        takeInScanResult(allScannedIfcs);
    }
    checkForInterfaceConflicts(nullptr);
    setScanningInterfaces(!finished);
}

void AController::takeInScanResult(const QList<CRemoteInterface> &scanned)
{
    CCommonData *common = currentProject()->dataSet().commonData();
    QStringList missing;
    common->listInterfacePortIds(missing);

    struct Entry
    {
        CRemoteInterface info;
        QString text;
        bool marked = false;
    };
    QList<Entry> added, renamed, moved, known;
    for (const CRemoteInterface &reported : scanned) {
        Entry entry{ reported, QString(), false };
        entry.info.name = createUniqueInterfaceName(reported);
        checkForLastSessionInterfaces(reported.name, entry.marked);
        const int code = checkForInterfaceUpdate(&entry.info, entry.text);
        missing.removeOne(code == 4 ? entry.text : entry.info.name);
        if (code == 1 || code == 2)
            added.append(entry);
        else if (code == 4)
            renamed.append(entry);
        else if (code == 8)
            moved.append(entry);
        else
            known.append(entry);
    }

    for (const QString &name : qAsConst(missing)) {
        CInterfaceRecord record;
        if (!readInterface(name, record, kInterfaceDescriptions | kInterfaceState))
            continue;
        if ((record.info() && record.info()->type == QLatin1String("FILE")) || record.isFromLastSession())
            continue;
        const bool allMissing = std::all_of(record.infos().cbegin(), record.infos().cend(),
                                            [&](const CRemoteInterface &i) { return missing.contains(i.name); });
        if (allMissing) {
            record.setValidMembers(kInterfaceState);
            record.setTimeout(true);
            record.setConnected(false);
            writeInterface(record);
        } else if (m_remLib) {
            m_remLib->removeInterface(name);
        }
    }
    for (const Entry &entry : qAsConst(added)) {
        const bool taken = m_remLib && m_remLib->addInterface(entry.info);
        CInterfaceRecord record;
        if (!readInterface(entry.info.name, record, kInterfaceDescriptions | kInterfaceState)) {
            // The OCA network announces what it took from its own thread, later: the record is
            // made here, so that a placeholder's mark is not lost (the late announcement then
            // finds it in place and changes nothing).
            const CInterfaceRecord *made = taken ? common->addInterface(entry.info) : nullptr;
            if (made == nullptr)
                continue;
            emitDataAdded(DT_Interface, made->uniqueId());
            if (!readInterface(entry.info.name, record, kInterfaceDescriptions | kInterfaceState))
                continue;
        }
        record.setValidMembers(kInterfaceState);
        record.setConnected(entry.info.state == 1);
        record.setTimeout(false);
        record.setMarkedForOpen(entry.marked || record.isMarkedForOpen());
        writeInterface(record);
        if (entry.marked && record.setActiveIndex(entry.info.name)) {
            record.setValidMembers(CInterfaceRecord::VM_ActiveIndex);
            writeInterface(record);
        }
    }
    for (const Entry &entry : qAsConst(renamed))
        renameScannedInterface(entry.info, entry.text);
    for (const Entry &entry : qAsConst(moved)) {
        CInterfaceRecord record;
        if (!readInterface(entry.info.name, record, kInterfaceState) || record.isOpen())
            continue;
        common->setInterfaceIp(record.uniqueId().toString(), entry.text);
        emitDataChanged(DT_Interface, record.uniqueId(), kInterfaceDescriptions);
        if (m_remLib)
            m_remLib->setInterfaceInfo(entry.info);
    }
    for (const Entry &entry : qAsConst(known)) {
        CInterfaceRecord record;
        if (!readInterface(entry.info.name, record, kInterfaceState))
            continue;
        if (record.isConnected() && !record.isTimeout())
            continue;
        record.setValidMembers(kInterfaceState);
        record.setConnected(true);
        record.setTimeout(false);
        writeInterface(record);
    }
}

void AController::renameScannedInterface(const CRemoteInterface &info, const QString &oldName)
{
    CInterfaceRecord record;
    record.setValidMembers(kInterfaceDescriptions | kInterfaceState);
    CRemoteInterface match(info);
    if (!getRecord(&record, &match) || record.isOpen())
        return;
    CProjectDataSet &dataSet = currentProject()->dataSet();
    dataSet.commonData()->renameInterface(oldName, info.name);
    emitDataChanged(DT_Interface, record.uniqueId(), kInterfaceDescriptions | VM_Name);
    if (m_remLib)
        m_remLib->setInterfaceName(oldName, info.name);
    QStringList devices;
    dataSet.listValueRecordIds(DG_Device, devices);
    for (const QString &id : qAsConst(devices)) {
        CDeviceRecord device(CDeviceRecord::M_InterfaceId);
        device.setUniqueId(id.toUInt());
        if (!getRecord(&device) || device.interfaceId() != oldName)
            continue;
        CDeviceRecord changed;
        changed.setInterfaceId(info.name);
        setRecord(id.toUInt(), &changed);
    }
}

int AController::checkForInterfaceUpdate(const CRemoteInterface *info, QString &text) const
{
    if (info == nullptr || currentProject() == nullptr)
        return 0;
    CInterfaceRecord record(kInterfaceDescriptions | kInterfaceState);
    CRemoteInterface match(*info);
    if (!getRecord(&record, &match))
        return 1;
    if (!isIpPort(info->portId) || info->type != QLatin1String("Ostra"))
        return 0;
    QString address, port;
    info->ipAddress(address, port);
    for (const CRemoteInterface &known : record.infos()) {
        QString knownAddress, knownPort;
        known.ipAddress(knownAddress, knownPort);
        if (known.name == info->name && knownAddress == address)
            return 0;
        if (known.portId == info->portId && known.name != info->name) {
            text = known.name;
            return 4;
        }
        if (knownPort == port && knownAddress != address) {
            text = address;
            return 8;
        }
    }
    return 2;
}

bool AController::checkForLastSessionInterfaces(const QString &name, bool &markedForOpen)
{
    QList<QVariant> placeholders;
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (!readInterface(id, record, kInterfaceDescriptions | VM_Name | kInterfaceState))
            continue;
        if (!record.isFromLastSession() || record.displayName() != name)
            continue;
        markedForOpen = record.isMarkedForOpen();
        placeholders.append(record.uniqueId());
    }
    for (const QVariant &id : qAsConst(placeholders)) {
        emitDataAboutToBeRemoved(DT_Interface, id);
        currentProject()->dataSet().removeRecord(DG_Interface, id);
        emitDataRemoved(DT_Interface, id);
    }
    return !placeholders.isEmpty();
}

void AController::checkForInterfaceConflicts(CProject *project)
{
    if (project == nullptr)
        project = currentProject();
    if (project == nullptr || project != currentProject())
        return;
    const QStringList ids = interfaceIds();
    QList<CInterfaceRecord *> records;
    std::vector<std::unique_ptr<CInterfaceRecord>> owned;
    for (const QString &id : ids) {
        auto record = std::make_unique<CInterfaceRecord>();
        if (readInterface(id, *record, kInterfaceDescriptions | kInterfaceState | CInterfaceRecord::VM_ActiveInfo
                                           | CInterfaceRecord::VM_ActiveIndex))
            owned.push_back(std::move(record));
    }
    QSet<QString> ipConflicts, hostConflicts;
    for (size_t i = 0; i < owned.size(); ++i) {
        for (size_t j = i + 1; j < owned.size(); ++j) {
            const CInterfaceRecord &a = *owned[i];
            const CInterfaceRecord &b = *owned[j];
            if (!a.info() || !b.info() || !isIpPort(a.info()->portId) || !isIpPort(b.info()->portId)
                || !a.isConnected() || !b.isConnected())
                continue;
            QString addressA, portA, addressB, portB;
            a.info()->ipAddress(addressA, portA);
            b.info()->ipAddress(addressB, portB);
            const QString idA = a.uniqueId().toString(), idB = b.uniqueId().toString();
            if (addressA == addressB)
                ipConflicts << idA << idB;
            for (const CRemoteInterface &na : a.infos()) {
                for (const CRemoteInterface &nb : b.infos()) {
                    const QString hostA = hostPart(na.name);
                    if (!hostA.isEmpty() && hostA == hostPart(nb.name))
                        hostConflicts << idA << idB;
                }
            }
        }
    }
    for (const auto &record : owned) {
        const QString id = record->uniqueId().toString();
        const bool host = hostConflicts.contains(id);
        const bool ip = ipConflicts.contains(id);
        if (record->isHostNameConflict() == host && record->isIPConflict() == ip)
            continue;
        CInterfaceRecord change;
        readInterface(id, change, kInterfaceState);
        change.setValidMembers(kInterfaceState);
        change.setHostnameConflict(host);
        change.setIPConflict(ip);
        writeInterface(change);
    }
}

// --- single interfaces ---

void AController::onInterfaceAdded(const QString &name)
{
    CProject *project = currentProject();
    if (project == nullptr || !m_remLib)
        return;
    CCommonData *common = project->dataSet().commonData();
    const int before = common->interfaceCount();
    CRemoteInterface info = m_remLib->interfaceInfo(name);
    CInterfaceRecord *added = common->addInterface(info);
    if (added == nullptr)
        return;
    const QVariant id = added->uniqueId();
    CInterfaceRecord record;
    if (readInterface(id.toString(), record, kInterfaceState)) {
        record.setValidMembers(kInterfaceState);
        record.setConnected(info.state == 1);
        writeInterface(record, false);
    }
    if (common->interfaceCount() > before)
        emitDataAdded(DT_Interface, id);
    else
        emitDataChanged(DT_Interface, id, ~0ULL);
}

void AController::onInterfaceRemoved(const CRemoteInterface &info)
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    CInterfaceRecord record;
    if (readInterface(info.name, record, kInterfaceDescriptions)) {
        const QVariant id = record.uniqueId();
        if (record.infos().size() < 2) {
            emitDataAboutToBeRemoved(DT_Interface, id);
            project->dataSet().removeRecord(DG_Interface, id);
            emitDataRemoved(DT_Interface, id);
        } else {
            project->dataSet().commonData()->removeInterfaceSocket(info.name);
            emitDataChanged(DT_Interface, id, ~0ULL);
        }
    }
    checkForInterfaceConflicts(nullptr);
}

void AController::onInterfaceError(const QString &name, int errorCode, const QString &errorString)
{
    Q_UNUSED(errorCode)
    if (currentProject() == nullptr)
        return;
    if (m_remLib)
        m_remLib->scanInterfaces();
    CInterfaceRecord record;
    if (!readInterface(name, record, VM_Name | kInterfaceState | CInterfaceRecord::VM_ActiveInfo
                                         | CInterfaceRecord::VM_ActiveIndex))
        return;
    const bool timeout = record.isTimeout();
    const bool connected = record.isConnected();
    CInterfaceRecord flags;
    readInterface(name, flags, kInterfaceState);
    flags.setValidMembers(kInterfaceState);
    flags.setTimeout(true);
    flags.setConnected(false);
    writeInterface(flags);

    AGuiInterface::IfcErrDialogButton button = AGuiInterface::IfcErrDialogButton(-1);
    if (m_gui)
        emit m_gui->displayInterfaceError(record.displayName(), errorString, button);
    if (button == AGuiInterface::IEDB_Offline) {
        onRequestAppOnlineModeChange(AOOM_Offline);
    } else if (button == AGuiInterface::IEDB_Ok) {
        if (m_remLib)
            m_remLib->resetInterface(name);
        readInterface(name, flags, kInterfaceState);
        flags.setValidMembers(kInterfaceState);
        flags.setTimeout(timeout);
        flags.setConnected(connected);
        writeInterface(flags);
        if (m_remLib)
            m_remLib->scanInterfaces();
    }
}

void AController::onServicesDropped(const QString &name, int count)
{
    CInterfaceRecord record;
    if (currentProject() == nullptr || !readInterface(name, record, CInterfaceRecord::VM_ServicesDropped))
        return;
    record.setValidMembers(CInterfaceRecord::VM_ServicesDropped);
    record.setServicesDropped(std::max(0, count));
    writeInterface(record);
}

void AController::onRequestInterfaceOpenChange(const QString &uniqueId, bool open)
{
    CInterfaceRecord record;
    if (!readInterface(uniqueId, record, kInterfaceState | CInterfaceRecord::VM_ActiveInfo
                                             | CInterfaceRecord::VM_ActiveIndex)) {
        qCritical("Unknown interface %s in %s %d", qPrintable(uniqueId), __FILE__, __LINE__);
        return;
    }
    if (record.isMarkedForOpen() == open)
        return;
    record.setValidMembers(kInterfaceState);
    record.setMarkedForOpen(open);
    writeInterface(record);
    saveLastSessionInterfaces();
}

// --- opening and closing ---

bool AController::activateInterface(const QString &id, bool open, bool showError)
{
    if (currentProject() == nullptr)
        return false;
    CInterfaceRecord record;
    if (!readInterface(id, record, VM_Name | kInterfaceState | CInterfaceRecord::VM_Busload
                                       | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex))
        return false;
    const QString name = record.info() ? record.info()->name : id;
    bool result = true;
    if (!open) {
        if (record.isOpen())
            result = takeInInterfaceClose(record, name, m_remLib && m_remLib->closeInterface(name, false));
    } else if (!record.isOpen()) {
        QString errorText;
        const bool opened = m_remLib && m_remLib->openInterface(name, &errorText) == 0;
        record.setValidMembers(kInterfaceState);
        record.setOpen(opened);
        if (opened) {
            record.setTimeout(false);
            record.setConnected(true);
            const int load = m_remLib->interfaceBusload(name);
            record.setHasBusload(load >= 0);
            if (load >= 0)
                startInterfaceBusloadTimer(true, kBusloadPeriodMs, false);
        }
        writeInterface(record);
        if (!opened) {
            const QString text = tr("Error opening interface %1: %2").arg(record.displayName(), errorText);
            if (showError)
                // Names and errors of interfaces come from the network: never read as markup.
                askUser(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), tr("Error"), GUI::CMessageBoxButtons::Ok,
                        AGuiInterface::MT_Warning);
            result = false;
        }
    }
    updateInterfacePolling();
    return result;
}

void AController::updateInterfacePolling()
{
    if (!m_remLib)
        return;
    bool anyOpen = false;
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (readInterface(id, record, kInterfaceState) && record.isOpen())
            anyOpen = true;
    }
    if (anyOpen && m_remLib->pollingRefs() < 1)
        m_remLib->startPolling();
    else if (!anyOpen && m_remLib->pollingRefs() > 0)
        m_remLib->stopPolling(false);
}

int AController::checkForValidInterface()
{
    if (currentProject() == nullptr)
        return -6;
    QStringList ids;
    if (!listValueRecordIdentifiers(DG_Interface, ids))
        return -6;
    bool anyMarked = false;
    for (const QString &id : qAsConst(ids)) {
        CInterfaceRecord record;
        if (!readInterface(id, record, kInterfaceState) || !record.isMarkedForOpen())
            continue;
        if (!record.isConnected() || record.hasConflict())
            return -7;
        anyMarked = true;
    }
    return anyMarked ? 0 : -6;
}

bool AController::openMarkedInterfaces()
{
    QStringList opened;
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (!readInterface(id, record, kInterfaceState) || !record.isMarkedForOpen() || record.isOpen())
            continue;
        if (!activateInterface(id, true, true)) {
            // One failure: what this call opened is closed again, the mode stays.
            for (const QString &done : qAsConst(opened))
                activateInterface(done, false, false);
            return false;
        }
        opened.append(id);
    }
    return true;
}

void AController::closeOpenInterfaces()
{
    m_closingInterfaces.clear();
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (readInterface(id, record, kInterfaceState) && record.isOpen())
            m_closingInterfaces.append(id);
    }
    m_offlinePending = true;
    ++m_offlineRun;
    // No scan finds a device again on an interface that is closing.
    if (m_remLib)
        m_remLib->setDeviceAutoScanning(false);
    closeInterfacesInSteps(true);
}

void AController::closeInterfacesInSteps(bool sliced)
{
    // At least one step a call, so that the work ends also when a flush runs it in a spent turn.
    bool first = true;
    while (m_offlinePending && !m_closingInterfaces.isEmpty()) {
        if (sliced && !std::exchange(first, false) && m_deviceWork.turnSpent()) {
            const int run = m_offlineRun;
            m_deviceWork.queue([this, run] {
                if (m_offlinePending && run == m_offlineRun)
                    closeInterfacesInSteps(true);
            });
            return;
        }
        const QString id = m_closingInterfaces.first();
        // A step's reports may have finished the Offline meanwhile (a mode change inside it).
        if (!closeInterfaceStep(id) && !m_closingInterfaces.isEmpty() && m_closingInterfaces.first() == id)
            m_closingInterfaces.removeFirst();
    }
    if (!m_offlinePending)
        return;
    // The mode's change reaches every window and manager at once: after closes that used up
    // most of the turn it gets a slice of its own.
    if (sliced && !first && m_deviceWork.turnSpent(m_deviceWork.budgetMs() / 2)) {
        const int run = m_offlineRun;
        m_deviceWork.queueInOwnSlice([this, run] {
            if (m_offlinePending && run == m_offlineRun)
                finishOffline();
        });
        return;
    }
    finishOffline();
}

bool AController::closeInterfaceStep(const QString &id)
{
    // A step of a few devices: each one's source change reaches its record inside it.
    constexpr int kDevicesPerStep = 8;
    CInterfaceRecord record;
    if (currentProject() == nullptr
        || !readInterface(id, record, VM_Name | kInterfaceState | CInterfaceRecord::VM_Busload
                                          | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex)
        || !record.isOpen())
        return false;
    const QString name = record.info() ? record.info()->name : id;
    const int step = m_remLib ? m_remLib->closeInterfaceStep(name, false, kDevicesPerStep) : -1;
    if (step > 0)
        return true;
    takeInInterfaceClose(record, name, step == 0);
    updateInterfacePolling();
    return false;
}

bool AController::takeInInterfaceClose(CInterfaceRecord &record, const QString &name, bool closed)
{
    if (!closed) {
        // A close that failed leaves the interface open: report it.
        qWarning("AController::activateInterface: closing %s failed", qPrintable(name));
        return false;
    }
    record.setValidMembers(kInterfaceState);
    record.setOpen(false);
    if (record.hasBusload()) {
        startInterfaceBusloadTimer(false, kBusloadPeriodMs, false);
        record.setHasBusload(false);
        record.setBusload(0);
    }
    writeInterface(record);
    return true;
}

void AController::finishPendingOffline()
{
    if (m_offlinePending)
        closeInterfacesInSteps(false);
}

// --- bus load ---

void AController::startInterfaceBusloadTimer(bool start, int periodMs, bool force)
{
    if (start) {
        if (m_busloadCount == 0) {
            if (!m_busloadTimer) {
                m_busloadTimer = std::make_unique<QTimer>();
                connect(m_busloadTimer.get(), &QTimer::timeout, this, &AController::onUpdateBusload,
                        Qt::UniqueConnection);
            }
            m_busloadTimer->start(periodMs);
        }
        ++m_busloadCount;
        return;
    }
    m_busloadCount = force ? 0 : std::max(0, m_busloadCount - 1);
    if (m_busloadCount == 0 && m_busloadTimer) {
        m_busloadTimer->disconnect(this);
        m_busloadTimer->stop();
        m_busloadTimer.reset();
    }
}

void AController::onUpdateBusload()
{
    if (currentProject() == nullptr || !m_remLib)
        return;
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (!readInterface(id, record, kInterfaceState | CInterfaceRecord::VM_Busload
                                           | CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex)
            || !record.hasBusload())
            continue;
        const int load =
            record.isConnected() && record.info() ? m_remLib->interfaceBusload(record.info()->name) : 0;
        if (load < 0 || load == record.busload())
            continue;
        CInterfaceRecord change;
        change.setUniqueId(record.uniqueId());
        change.setBusload(load);
        writeInterface(change);
    }
}

// --- the last session's selection ---

void AController::loadLastSessionInterfaces()
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    CAppSettings settings;
    const int count = settings.beginReadArray(kSelectionGroup);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        CRemoteInterface info;
        info.type = settings.value(QStringLiteral("Type")).toString();
        if (info.type == QLatin1String("FILE"))
            continue;
        info.busType = quorvel::RemLib::RemoteInterfaceBusType(settings.value(QStringLiteral("Bus")).toInt());
        info.description = tr("Interface used during last session.");
        info.interfaceId = QStringLiteral("LAST_SESSION_%1").arg(i);
        info.firmwareVersion = QStringLiteral("-1");
        info.portId = settings.value(QStringLiteral("Port")).toString();
        info.name = settings.value(QStringLiteral("Name")).toString();
        info.name = createUniqueInterfaceName(info);
        CCommonData *common = project->dataSet().commonData();
        const int before = common->interfaceCount();
        CInterfaceRecord *added = common->addInterface(info);
        if (added == nullptr)
            continue;
        const QVariant id = added->uniqueId();
        emitDataAdded(DT_Interface, id);
        CInterfaceRecord record;
        if (!readInterface(id.toString(), record, kInterfaceState))
            continue;
        record.setValidMembers(kInterfaceState);
        record.setMarkedForOpen(true);
        if (common->interfaceCount() > before)
            record.setFromLastSession(true);
        writeInterface(record);
    }
    settings.endArray();
}

void AController::saveLastSessionInterfaces()
{
    // The list is taken here; the file is changed and written off the main thread.
    CAppSettings settings;
    settings.remove(kSelectionGroup);
    settings.beginWriteArray(kSelectionGroup);
    int index = 0;
    for (const QString &id : interfaceIds()) {
        CInterfaceRecord record;
        if (!readInterface(id, record, kInterfaceState | CInterfaceRecord::VM_ActiveInfo
                                           | CInterfaceRecord::VM_ActiveIndex | VM_Type | VM_Name)
            || !record.isMarkedForOpen() || !record.info() || record.info()->type == QLatin1String("FILE"))
            continue;
        const CRemoteInterface *info = record.info();
        settings.setArrayIndex(index++);
        settings.setValue(QStringLiteral("Bus"), int(info->busType));
        settings.setValue(QStringLiteral("Type"), info->type);
        // The display name is the name a scan reports, which the next start's placeholder
        // must match (checkForLastSessionInterfaces); the CAN road leaves the description empty.
        settings.setValue(QStringLiteral("Name"), record.displayName());
        settings.setValue(QStringLiteral("Port"), info->portId);
        settings.setValue(QStringLiteral("Id"), info->interfaceId);
    }
    settings.endArray();
}

} // namespace P7742::Controller
