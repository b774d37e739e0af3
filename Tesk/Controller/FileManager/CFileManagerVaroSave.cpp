// The saving side of the device-settings file: the connected amplifiers are read in batches
// of up to five while a timer collects the values that have arrived, then the file is written.
#include "Controller/FileManager/CFileManagerVaro.h"

#include "Controller/ADevice.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/CRemLib.h"

#include "CWaitCursor.h"

#include <QSaveFile>
#include <QTimer>

namespace P7742::Controller::FileManager {

namespace varosave {
constexpr unsigned long long kQualifyMembers = 0x20040ULL; // status and flags
constexpr unsigned long long kStatusMembers = 0x20000ULL;
constexpr unsigned long long kFlagsMembers = 0x40ULL;
constexpr int kBatchSize = 5;
constexpr int kGiveUpAfter = 3; // a counter above this gives the property up
constexpr int kMonitoringMode = 1;
constexpr qint64 kProgressQuietMs = 501;
constexpr int kArrived = -1;
const char *const kPropertiesFilter = "All";
const char *const kErrorTitle = QT_TRANSLATE_NOOP("P7742::Controller::FileManager::CFileManagerVaro",
                                                  "Error saving file");
} // namespace varosave

void CFileManagerVaro::setSavingIntervals(int firstMs, int cycleMs)
{
    m_firstCycleMs = firstMs;
    m_cycleMs = cycleMs;
}

int CFileManagerVaro::arrivedCount() const
{
    int done = 0;
    for (auto it = m_pendingProperties.cbegin(); it != m_pendingProperties.cend(); ++it) {
        if (it.value() == varosave::kArrived)
            ++done;
    }
    return done;
}

void CFileManagerVaro::dropSavingTimer()
{
    if (!m_savingTimer)
        return;
    // The timer may be the sender of the cycle that ends here.
    m_savingTimer->stop();
    m_savingTimer->disconnect(this);
    m_savingTimer->deleteLater();
    m_savingTimer = nullptr;
}

void CFileManagerVaro::clearMemberData()
{
    m_deviceCount = 0;
    m_activeDevices.clear();
    m_waitingDevices.clear();
    m_errorText.clear();
    m_warningText.clear();
    m_filePath.clear();
    m_propertyNames.clear();
    m_pendingProperties.clear();
    dropSavingTimer();
    clearDocument();
}

void CFileManagerVaro::restartTimer()
{
    if (m_savingTimer)
        m_savingTimer->start();
}

void CFileManagerVaro::onSaveVaroFile(const QString &path, const QStringList &deviceIds)
{
    Q_UNUSED(deviceIds)
    CController *c = controller();
    if (!c)
        return;
    CProgressHandler *progress = c->progressHandler();
    // A save still reading gives its amplifiers' properties back before it is forgotten.
    const QList<quint16> reading = m_activeDevices;
    for (quint16 deviceId : reading)
        stopDeviceMonitoring(deviceId);
    clearMemberData();
    const auto finish = [progress] {
        if (progress)
            progress->progressFinish(true);
    };
    if (!c->currentProject()) {
        m_errorText = tr("An error occurred while reading project data.\n\nNo project available.");
        finish();
        showMessage();
        return;
    }
    m_filePath = path;
    if (progress) {
        progress->setTitle(tr("Save as..."));
        progress->setStatusText(tr("Preparing device data..."));
        progress->preparePercentDialog(BS_Enabled, BS_Hidden);
        progress->progressStart();
        // A save started while another reads keeps the one connection of each.
        connect(progress, &CProgressHandler::progressAborted, this, &CFileManagerVaro::onAbortSavingVaroFile,
                Qt::UniqueConnection);
        connect(progress, &CProgressHandler::progressAccepted, this, &CFileManagerVaro::onAcceptSavingVaroFile,
                Qt::UniqueConnection);
    }
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    c->listValueRecordIdentifiers(DG_Device, keys);
    for (const auto &key : qAsConst(keys)) {
        const quint16 id = key.deviceId();
        DataModel::CDeviceRecord record(varosave::kQualifyMembers);
        record.setDeviceId(id);
        if (!c->getRecord(&record))
            continue;
        if (record.isConnected() && record.isFirmwareSupported() && record.isEnabled() && !record.isFileDevice()) {
            m_waitingDevices.append(id);
            ++m_deviceCount;
        }
    }
    if (m_waitingDevices.isEmpty()) {
        m_warningText = tr("No device available for saving.");
        finish();
        showMessage();
        return;
    }
    buildVaroHeader();
    m_savingTimer = new QTimer(this);
    connect(m_savingTimer, &QTimer::timeout, this, &CFileManagerVaro::onSavingTimer);
    m_savingTimer->start(m_firstCycleMs);
}

void CFileManagerVaro::onSavingTimer()
{
    if (!m_savingTimer)
        return;
    // The first cycle comes after the short delay, every later one after the full interval.
    if (m_savingTimer->interval() != m_cycleMs)
        m_savingTimer->setInterval(m_cycleMs);
    if (!deviceLoadingProgress())
        return;
    dropSavingTimer();
    if (!writeFile()) {
        m_errorText = tr("Failed to write device information to specified file.\nPossible reasons might be "
                         "insufficient privileges or missing disk space.");
    }
    CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr;
    if (!m_errorText.isEmpty() || !m_warningText.isEmpty()) {
        if (progress) {
            progress->setCurrentValue(100);
            progress->progressUpdate();
            progress->progressFinish(true);
        }
        showMessage();
        clearMemberData();
        return;
    }
    // The dialog stays until the user presses Ok.
    if (progress)
        progress->showAcceptStep(tr("Completed successfully."));
}

bool CFileManagerVaro::deviceLoadingProgress()
{
    if (m_cycleRunning)
        return false;
    m_cycleRunning = true;
    CController *c = controller();
    const int doneAtStart = arrivedCount();
    const int total = m_pendingProperties.size();

    const QList<quint16> active = m_activeDevices;
    for (quint16 deviceId : active) {
        DataModel::CDeviceRecord record(varosave::kStatusMembers);
        record.setDeviceId(deviceId);
        if (!c->getRecord(&record)) {
            m_warningText = QStringLiteral("At least one device was not responding.\nSaved data might be incomplete.");
            stopDeviceMonitoring(deviceId);
        }
    }
    const QList<PropertyKey> pending = m_pendingProperties.keys();
    for (const PropertyKey &key : pending) {
        if (m_pendingProperties.value(key, varosave::kArrived) == varosave::kArrived)
            continue;
        DataModel::CDevicePropertyRecord record(varosave::kFlagsMembers);
        record.setUniqueId(key.toString());
        if (c->getRecord(&record) && record.flags().testFlag(DataModel::DPF_Loaded)) {
            m_pendingProperties.insert(key, varosave::kArrived);
            m_readProperties.insert(key.deviceId(), key);
            clearPropertyTimeoutCounter(key.deviceId());
            updateGuiProgress();
        } else {
            raisePropertyTimeoutCounter(key);
        }
    }
    if (doneAtStart < total) {
        m_cycleRunning = false;
        return false;
    }
    // The batch is complete.
    const QList<quint16> finished = m_activeDevices;
    for (quint16 deviceId : finished) {
        buildVaroDevice(deviceId);
        stopDeviceMonitoring(deviceId);
    }
    if (m_waitingDevices.isEmpty()) {
        m_cycleRunning = false;
        return true;
    }
    for (int i = 0; i < varosave::kBatchSize && !m_waitingDevices.isEmpty(); ++i) {
        const quint16 deviceId = m_waitingDevices.takeFirst();
        startDeviceMonitoring(deviceId);
        m_activeDevices.append(deviceId);
    }
    m_cycleRunning = false;
    restartTimer();
    // The new batch's first cycle runs at once.
    onSavingTimer();
    return false;
}

void CFileManagerVaro::startDeviceMonitoring(quint16 deviceId)
{
    CController *c = controller();
    if (deviceId == 0 || !c || !c->remLib())
        return;
    quorvel::Gui::CWaitCursor busy;
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
    c->remLib()->createDevicePropertiesList(propertiesForMonitoring(), deviceId, properties);
    CDeviceManager *devices = c->deviceManager();
    const ADevice *device = devices ? devices->deviceAt(deviceId) : nullptr;
    if (!device)
        return;
    for (const auto &property : qAsConst(properties)) {
        const PropertyKey key = property.key();
        if (!device->isDevicePropertySupported(key))
            continue;
        m_pendingProperties.insert(key, 0);
        c->addToMonitoring(key, varosave::kMonitoringMode);
    }
}

void CFileManagerVaro::stopDeviceMonitoring(quint16 deviceId)
{
    CController *c = controller();
    if (deviceId == 0 || !c)
        return;
    quorvel::Gui::CWaitCursor busy;
    const QList<PropertyKey> keys = m_pendingProperties.keys();
    for (const PropertyKey &key : keys) {
        if (key.deviceId() != deviceId)
            continue;
        c->removeFromMonitoring(key, varosave::kMonitoringMode);
        m_pendingProperties.remove(key);
    }
    m_activeDevices.removeAll(deviceId);
}

void CFileManagerVaro::clearPropertyTimeoutCounter(quint16 deviceId)
{
    for (auto it = m_pendingProperties.begin(); it != m_pendingProperties.end(); ++it) {
        if (it.key().deviceId() == deviceId && it.value() != varosave::kArrived)
            it.value() = 0;
    }
}

void CFileManagerVaro::raisePropertyTimeoutCounter(const PropertyKey &key)
{
    const auto it = m_pendingProperties.find(key);
    // A key no longer read is not entered again: its amplifier's reading has ended.
    if (it == m_pendingProperties.end() || it.value() == varosave::kArrived)
        return;
    if (it.value() > varosave::kGiveUpAfter) {
        m_pendingProperties.erase(it);
        if (controller())
            controller()->removeFromMonitoring(key, varosave::kMonitoringMode);
        m_warningText = QStringLiteral("At least one device property was not responding.\nSaved data might be incomplete.");
        return;
    }
    ++it.value();
}

void CFileManagerVaro::updateGuiProgress()
{
    if (!m_progressTime.isValid())
        m_progressTime.start();
    if (m_progressTime.elapsed() < varosave::kProgressQuietMs)
        return;
    CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr;
    const int n = m_deviceCount;
    if (!progress || n == 0)
        return;
    const int done = arrivedCount();
    const int total = m_pendingProperties.size();
    const int waiting = m_waitingDevices.size();
    const int active = m_activeDevices.size();
    // A batch without properties to read counts as read.
    const int batchShare = total > 0 ? done * 100 / total : 100;
    const int value = (n - waiting - active) * 100 / n + batchShare * (active * 100 / n) / 100;
    setProgress(tr("Reading device data..."), value);
}

QStringList CFileManagerVaro::propertiesForMonitoring()
{
    if (m_propertyNames.isEmpty() && controller()) {
        if (const CPropertyFilter *filter = controller()->propertiesFilter(QLatin1String(varosave::kPropertiesFilter)))
            m_propertyNames.append(filter->properties());
    }
    return m_propertyNames;
}

bool CFileManagerVaro::writeFile()
{
    // A save file: the previous file stays whole until the new one is complete. Where no new
    // file can be made beside it (a folder without write permission over a writable file),
    // the file itself is written, truncated, as the format's description asks.
    QSaveFile file(m_filePath);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorText = tr("An error occurred while saving the device settings to disk.\n\nFailed to open target file.");
        return false;
    }
    if (CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr) {
        progress->setStatusText(tr("Writing data to file..."));
        progress->setAbortButtonState(BS_Disabled);
        progress->progressUpdate();
    }
    const QByteArray text = documentText();
    // The buffered bytes reach the file only at the flush; a failing flush does not stop the
    // save file's commit by itself, so it is checked here and the new file given up.
    const bool written = file.write(text) == text.size() && file.flush();
    if (!written)
        file.cancelWriting();
    if (!file.commit() || !written) {
        m_errorText = tr("An error occurred while saving the device settings to disk.\n\nFailed to open target file.");
        return false;
    }
    return true;
}

void CFileManagerVaro::showMessage()
{
    if (!m_errorText.isEmpty())
        showMessage(m_errorText, tr(varosave::kErrorTitle), AGuiInterface::MT_Critical);
    else if (!m_warningText.isEmpty())
        showMessage(m_warningText, tr(varosave::kErrorTitle), AGuiInterface::MT_Information);
}

void CFileManagerVaro::onAbortSavingVaroFile()
{
    dropSavingTimer();
    const QList<quint16> active = m_activeDevices;
    for (quint16 deviceId : active)
        stopDeviceMonitoring(deviceId);
    clearMemberData();
    if (CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr)
        progress->progressFinish(true);
}

void CFileManagerVaro::onAcceptSavingVaroFile()
{
    if (CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr)
        progress->progressFinish(true);
    clearMemberData();
}

void CFileManagerVaro::onPropertyFlagsChanged(const QVariant &id)
{
    const PropertyKey key(id.toString());
    const auto it = m_pendingProperties.constFind(key);
    if (it == m_pendingProperties.constEnd() || it.value() == varosave::kArrived || !controller())
        return;
    DataModel::CDevicePropertyRecord record(varosave::kFlagsMembers);
    record.setUniqueId(key.toString());
    if (!controller()->getRecord(&record) || !record.flags().testFlag(DataModel::DPF_Loaded))
        return;
    m_pendingProperties.insert(key, varosave::kArrived);
    m_readProperties.insert(key.deviceId(), key);
    clearPropertyTimeoutCounter(key.deviceId());
    restartTimer();
    updateGuiProgress();
    if (arrivedCount() >= m_pendingProperties.size())
        onSavingTimer();
}

} // namespace P7742::Controller::FileManager
