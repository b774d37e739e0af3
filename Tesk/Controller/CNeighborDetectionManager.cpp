// CNeighborDetectionManager: the source-group queue, arming, playing and listening, the
// measurement timer, the evaluation, the requirement check and the optional log.

#include "Controller/CNeighborDetectionManager.h"

#include "Controller/ADevice.h"
#include "Controller/ArrayVerificationLog.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/projectInfo.h"
#include "DataModel/sourceGroup.h"

#include "CDeviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace P7742::Controller {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;
using DataModel::CLoudspeakerRecord;
using DataModel::CSourceGroupRecord;

QString CNeighborDetectionManager::m_logFileName;

namespace {

// Why a source group cannot be verified (the views combine these bits with their own).
enum ArrayVerificationRequirement : int {
    AVR_Ok = 0x0000,
    AVR_NoSourceGroup = 0x0040,
    AVR_UnreadableLoudspeaker = 0x0080,
    AVR_TooFewPositions = 0x0100,
    AVR_DeviceUnknown = 0x0200,
    AVR_ModeNotSupported = 0x1000,
    AVR_NotCalibrated = 0x2000,
    AVR_PointSource = 0x4000,
    AVR_LinkedSetTooLarge = 0x8000,
};

constexpr quint64 kNeighborSpeakerMembers = DataModel::VM_Key | DataModel::VM_Count | 0x1000000ull | 0x2000000ull
    | 0x4000000ull | 0x8000000ull;

QString neighborTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QByteArray neighborKeyText(const quorvel::CoreLib::DataTypes::CKey &key)
{
    return QStringLiteral("%1/%2").arg(key.deviceId()).arg(key.channelNumber()).toLatin1();
}

QString joinedNumbers(const QList<int> &values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QStringLiteral(", "));
}

// The loudspeaker records of a source group that drive a channel of their own (unlinked, or
// heading their linked set), in the source manager's order.
QList<CLoudspeakerRecord> drivingLoudspeakers(const AController *controller, quint64 sourceGroupId)
{
    QList<CLoudspeakerRecord> out;
    CSourceManager *sources = CSourceManager::getInstance();
    if (!sources)
        return out;
    for (quint64 id : sources->listLoudspeakers(CSourceGroupKey(sourceGroupId))) {
        CLoudspeakerRecord record(kNeighborSpeakerMembers);
        record.setUniqueId(QVariant::fromValue(id));
        if (controller->getRecord(&record) && (!record.isLinked() || record.isLinkFirst()))
            out.append(record);
    }
    return out;
}

} // namespace

CNeighborDetectionManager::CNeighborDetectionManager(CController *controller)
    : CSystemCheckManager(controller)
{
    m_logFileName.clear();
    setCurrentTx(CKey());
    m_measurementTimer = new QTimer(this);
    m_measurementTimer->setSingleShot(true);
    m_measurementTimer->setInterval(CSystemCheckTiming::current().measurementMs);
    connect(m_measurementTimer, &QTimer::timeout, this, &CNeighborDetectionManager::onMeasurementsForTxFinished,
            Qt::DirectConnection);
}

CNeighborDetectionManager::~CNeighborDetectionManager()
{
    // Only the handler this run put in place goes, and the one it replaced comes back.
    if (m_logInstallation != 0)
        removeArrayVerificationLog(m_logInstallation);
    m_measurementTimer->disconnect(this);
}

bool CNeighborDetectionManager::logOptionSet()
{
    const CApplication *app = CApplication::instance();
    return app && app->hasOption(CApplication::O_LogArrayVerification);
}

bool CNeighborDetectionManager::lessThanPosition(const QPair<CKey, int> &a, const QPair<CKey, int> &b)
{
    return a.second < b.second;
}

int CNeighborDetectionManager::checkArrayVerificationRequirements(CSourceGroupKey key)
{
    if (key.sourceGroupId() == 0)
        return AVR_NoSourceGroup;
    const AController *controller = CApplication::controller();
    CSourceManager *sources = CSourceManager::getInstance();
    if (!controller || !sources)
        return AVR_UnreadableLoudspeaker;
    QList<CDeviceChannelKey> channels;
    int highestPosition = 0;
    for (quint64 id : sources->listLoudspeakers(key)) {
        CLoudspeakerRecord record(kNeighborSpeakerMembers);
        record.setUniqueId(QVariant::fromValue(id));
        if (!controller->getRecord(&record) || !record.deviceChannelKey().isValid())
            return AVR_UnreadableLoudspeaker;
        if (!record.isLinked() || record.isLinkFirst()) {
            channels.append(record.deviceChannelKey());
            highestPosition = std::max(highestPosition, record.positionIndex());
        }
        if (record.isLinked() && record.linkedCount() > 2)
            return AVR_LinkedSetTooLarge;
    }
    if (highestPosition < 3 || channels.size() < 3)
        return AVR_TooFewPositions;
    CSourceGroupRecord group(DataModel::VM_Type);
    group.setUniqueId(QVariant::fromValue(key.sourceGroupId()));
    if (controller->getRecord(&group) && group.type() == CSourceGroupRecord::SGT_PointSource)
        return AVR_PointSource;
    CDeviceManager *devices = controller->deviceManager();
    for (const CDeviceChannelKey &channel : channels) {
        const ADevice *device = devices ? devices->deviceAt(channel.deviceId()) : nullptr;
        if (!device)
            return AVR_DeviceUnknown;
        if (!device->isDevicePropertySupported(
                CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QStringLiteral("En_En_ModeAV"), 0)))
            return AVR_ModeNotSupported;
        DataModel::CDevicePropertyRecord state(DataModel::CDevicePropertyRecord::M_Value);
        state.setKey(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QStringLiteral("En_En_CalibrateState"), 0));
        if (controller->getRecord(&state) && state.value().isValid() && state.value().toInt() != 4)
            return AVR_NotCalibrated;
    }
    return AVR_Ok;
}

// --- start ---

void CNeighborDetectionManager::startSystemCheck(QList<QVariant> ids, SystemCheckAction action)
{
    if (action != SCA_ArrayVerification || ids.isEmpty())
        return;
    if (logOptionSet()) {
        const QString t = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"));
        m_logFileName = QStringLiteral("%1/ArrayVerificationLog_%2.txt").arg(CApplication::GetDefaultDirectory(QString()), t);
        m_logInstallation = installArrayVerificationLog(m_logFileName);
        qWarning("\n ==== Array Verification Data Log, %s ====\n", qPrintable(t));
        DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_Path);
        if (controller()->getRecord(&info))
            qWarning(" == Project file: %s ==\n", qPrintable(info.path()));
    }
    m_queuedSourceGroupIds.clear();
    QList<QVariant> channels;
    for (const QVariant &entry : ids) {
        const quint64 id = quint32(entry.toULongLong());
        m_queuedSourceGroupIds.append(id);
        for (const CLoudspeakerRecord &record : drivingLoudspeakers(controller(), id))
            channels.append(record.deviceChannelKey().toString());
    }
    CSystemCheckManager::startSystemCheck(channels, SCA_ArrayVerification);
}

bool CNeighborDetectionManager::startIfAllChannelsReady()
{
    const bool ready = CSystemCheckManager::startIfAllChannelsReady();
    if (ready)
        queueNextSourceGroup();
    return ready;
}

QStringList CNeighborDetectionManager::propertiesForChannelMonitoring()
{
    return QStringList{ QStringLiteral("En_En_ModeAV"), QStringLiteral("En_IRMS") }
    + CSystemCheckManager::propertiesForChannelMonitoring();
}

QStringList CNeighborDetectionManager::propertiesForDeviceMonitoring()
{
    return CSystemCheckManager::propertiesForDeviceMonitoring();
}

// --- groups ---

bool CNeighborDetectionManager::queueNextSourceGroup()
{
    finishCurrentSourceGroup();
    m_matrixChannels.clear();
    m_loudspeakersPerStack.clear();
    m_currentSourceGroupId = 0;
    if (m_queuedSourceGroupIds.isEmpty()) {
        qWarning("%s m_queuedSourceGroupIds is now empty.", "queueNextSourceGroup");
        return false;
    }
    m_currentSourceGroupId = m_queuedSourceGroupIds.takeFirst();
    qWarning("\n%s --- Starting SourceGrp %lld now. ---", "queueNextSourceGroup", qint64(m_currentSourceGroupId));
    if (m_currentSourceGroupId == 0) {
        qWarning("%s tried to start Neighbor Detection on InvalidSourceGroupId!!!", "queueNextSourceGroup");
        qWarning("%s m_queuedSourceGroupIds is now empty.", "queueNextSourceGroup");
        return false;
    }
    collectGroup(m_currentSourceGroupId);
    if (logOptionSet())
        qWarning("\n%s ### m_loudspeakersPerStack:\n%s\n", "queueNextSourceGroup",
                 qPrintable(joinedNumbers(m_loudspeakersPerStack)));
    if (std::none_of(m_loudspeakersPerStack.begin(), m_loudspeakersPerStack.end(), [](int c) { return c > 1; }))
        m_loudspeakersPerStack.clear();
    m_rxWeightFactors.clear();
    const QList<CKey> channels = m_matrixChannels;
    for (const CKey &channel : channels) {
        const QVariant impedance = storedValue(channel.deviceId(), channel.channelNumber(), QStringLiteral("En_ZCalibrate"), 1);
        if (impedance.isValid()) {
            const double z = impedance.toDouble();
            m_rxWeightFactors.append(float(z > 30.0 ? 30.0 : (z > 1.0 ? z : 1.0))); // NaN is not above 1
        }
        writeProperty(channel.deviceId(), channel.channelNumber(), "En_En_ModeAV", 1);
    }
    return true;
}

void CNeighborDetectionManager::collectGroup(quint64 sourceGroupId)
{
    QList<CLoudspeakerRecord> kept = drivingLoudspeakers(controller(), sourceGroupId);
    for (const CLoudspeakerRecord &record : kept) {
        if (CSystemCheckChannelData *data = channelData(record.deviceChannelKey()))
            data->setNominalPos(record.positionIndex());
    }
    std::sort(kept.begin(), kept.end(), CLoudspeakerRecord::lessThanPositionIndex);
    // Records at one position form a stack; its linked partners are driven by the heads.
    QList<const CLoudspeakerRecord *> position;
    int extra = 0;
    auto close = [this, &position, &extra] {
        for (const CLoudspeakerRecord *record : position)
            m_loudspeakersPerStack.append(record->stackedCount() < 2 ? 1 : record->stackedCount() - extra);
        position.clear();
        extra = 0;
    };
    int previous = -1;
    for (const CLoudspeakerRecord &record : kept) {
        if (record.positionIndex() != previous) {
            close();
            previous = record.positionIndex();
        }
        m_matrixChannels.append(record.deviceChannelKey());
        position.append(&record);
        extra += std::max(1, record.linkedCount()) - 1;
    }
    close();
}

bool CNeighborDetectionManager::startPlayingNextChannel()
{
    writeToMatrixChannels("En_En_TimeStampAV", neighborTimeStamp());
    const QList<CKey> channels = m_matrixChannels;
    for (const CKey &channel : channels) {
        const CSystemCheckChannelData *data = channelData(channel);
        if (!data)
            break;
        if (data->nominalPos() != 0) {
            qWarning("%s Starting channel %s now...", "startPlayingNextChannel", neighborKeyText(channel).constData());
            writeProperty(channel.deviceId(), channel.channelNumber(), "En_En_ModeAV", 2);
            return true;
        }
    }
    qWarning("%s no more channels to play in this source group (size %d).", "startPlayingNextChannel",
             int(m_matrixChannels.size()));
    return false;
}

void CNeighborDetectionManager::writeToMatrixChannels(const char *name, const QVariant &value)
{
    const QList<CKey> channels = m_matrixChannels;
    for (const CKey &channel : channels)
        writeProperty(channel.deviceId(), channel.channelNumber(), name, value);
}

void CNeighborDetectionManager::finishCurrentSourceGroup()
{
    if (!m_rmsMatrix)
        return;
    const QList<CKey> channels = m_matrixChannels;
    for (const CKey &channel : channels) {
        writeProperty(channel.deviceId(), channel.channelNumber(), "En_En_ModeAV", 0);
        writeProperty(channel.deviceId(), channel.channelNumber(), "En_En_TimeStampAV", neighborTimeStamp());
    }
    if (logOptionSet()) {
        qWarning("\n--- Matrix (before weighting) ---\n%s", qPrintable(m_rmsMatrix->toString()));
        QStringList weights;
        for (float w : m_rxWeightFactors)
            weights << QString::number(double(w), 'g', 6);
        qWarning("%s ### m_rxWeightFactors:\n%s\n", "finishCurrentSourceGroup", qPrintable(weights.join(QStringLiteral(", "))));
    }
    m_rmsMatrix->applyScaling(m_rxWeightFactors);
    CSourceGroupRecord group(DataModel::VM_Type);
    group.setUniqueId(QVariant::fromValue(m_currentSourceGroupId));
    if (controller()->getRecord(&group) && group.type() == CSourceGroupRecord::SGT_SubArray
        && !m_loudspeakersPerStack.isEmpty())
        evaluateSubRmsMatrix();
    else
        evaluateRmsMatrix();
    m_rmsMatrix.reset();
}

void CNeighborDetectionManager::evaluateRmsMatrix()
{
    qWarning("[ NEIGHBOR_DETECTION_RMS_THRESHOLD = %fmA ]\n", 2.0);
    qWarning("--- Matrix ---\n%s", qPrintable(m_rmsMatrix->toString()));
    const QList<int> order = m_rmsMatrix->findOrder();
    if (logOptionSet()) {
        qWarning("%s --> ActualOrder:", "evaluateRmsMatrix");
        for (int e : order)
            qWarning("%d", e);
    }
    const QList<CKey> channels = m_matrixChannels;
    for (int i = 0; i < channels.size(); ++i)
        writeProperty(channels.at(i).deviceId(), channels.at(i).channelNumber(), "En_En_PositionAV", order.value(i, -2));
}

void CNeighborDetectionManager::evaluateSubRmsMatrix()
{
    const QList<int> perStack = m_loudspeakersPerStack;
    qWarning("[ NEIGHBOR_DETECTION_RMS_THRESHOLD = %fmA ]\n", 2.0);
    qWarning("--- Matrix (Big) ---\n%s", qPrintable(m_rmsMatrix->toString()));
    const QList<int> bad = m_rmsMatrix->checkAndCompressStacks(perStack);
    qWarning("\n--- Matrix (Crunched) ---\n%s", qPrintable(m_rmsMatrix->toString()));
    const QList<int> order = m_rmsMatrix->findOrder();
    // Stack k: its first channel index and size (a size below 1 counts as 1, as the compression reads it).
    auto sizeAt = [&perStack](int v) { return std::max(1, perStack.value(v, 1)); };
    QList<int> starts;
    for (int v = 0; v < perStack.size(); v += sizeAt(v))
        starts.append(v);
    QList<int> expanded;
    int v = 0;
    for (int e : order) {
        if (v >= perStack.size())
            break;
        const int size = sizeAt(v);
        if (e >= 0 && e < starts.size()) {
            for (int member = 0; member < sizeAt(starts.at(e)); ++member)
                expanded.append(starts.at(e) + member);
        } else {
            for (int k = 0; k < size; ++k)
                expanded.append(e >= 0 ? -2 : e);
        }
        v += size;
    }
    for (int j = 0; j < expanded.size(); ++j) {
        if (expanded.at(j) == -3)
            continue;
        if (bad.contains(j))
            expanded[j] = -4;
        else if (!bad.isEmpty())
            expanded[j] = -2;
    }
    if (logOptionSet()) {
        qWarning("%s --> ActualOrder (after expanding list):", "evaluateSubRmsMatrix");
        for (int e : expanded)
            qWarning("%d", e);
    }
    const QList<CKey> channels = m_matrixChannels;
    for (int j = 0; j < channels.size(); ++j)
        writeProperty(channels.at(j).deviceId(), channels.at(j).channelNumber(), "En_En_PositionAV", expanded.value(j, -2));
}

// --- play and listen ---

void CNeighborDetectionManager::devicePropertyChanged(const CDeviceProperty &property)
{
    CSystemCheckManager::devicePropertyChanged(property);
    if (m_action != SCA_ArrayVerification || !property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue))
        return;
    const QString name = property.uniquePropertyName();
    if (isDeviceReport(property)) {
        if (name == QLatin1String("Status_PwrOk") && property.value().toInt() == 0 && m_measurementTimer->interval() != 0)
            m_measurementTimer->setInterval(0);
        return;
    }
    const CDeviceChannelKey w(property.deviceId(), property.deviceChannel());
    CSystemCheckChannelData *data = channelData(w);
    if (!data || inSkippedState(w))
        return;
    if (name == QLatin1String("En_En_Calibrate") || name == QLatin1String("En_En_LoadCheck")) {
        const int was = data->running();
        data->setRunning(property.value().toInt());
        // The running flags are reported after mute and mode: when the last of them clears, the
        // run must look again, as the base does for its own start property.
        if (data->running() == 0 && was != 0)
            startIfAllChannelsReady();
        return;
    }
    if (!isFirstChannel(w))
        return;
    if (name == QLatin1String("En_En_ModeAV"))
        handleModeAV(w, property.value().toInt());
    else if (name == QLatin1String("En_IRMS"))
        storeRms(w, property.record(), property.value().toDouble());
}

bool CNeighborDetectionManager::allOthersArmed(const CDeviceChannelKey &channel) const
{
    for (const CKey &other : m_matrixChannels) {
        const CDeviceChannelKey key(other);
        if (key == channel || !isFirstChannel(key) || inSkippedState(key))
            continue;
        if (channelData(key)->calibMode() == 0)
            return false;
    }
    return true;
}

void CNeighborDetectionManager::handleModeAV(const CDeviceChannelKey &w, int value)
{
    CSystemCheckChannelData *data = channelData(w);
    const int old = data->calibMode();
    data->setCalibMode(value);
    qWarning("%s ModeAV [%s] now %d (was %d)", "devicePropertyChanged", neighborKeyText(w).constData(), value, old);
    if ((value == 2 || value == 1) && old == -1) {
        // A value left from before: this channel takes no part.
        data->setCalibMode(-1);
        stopSystemCheck(w, true);
        return;
    }
    if (value == 2 && old != 2) {
        updateProgressBar();
        setCurrentTx(w);
        qWarning("%s #### #### Now playing: %s (was %d) #### ####", "devicePropertyChanged", neighborKeyText(w).constData(), old);
        if (!m_rmsMatrix) {
            const int n = int(m_matrixChannels.size());
            qWarning("%s creating new matrix [%d x %d]", "devicePropertyChanged", n, n);
            m_rmsMatrix = std::make_unique<CRMSMatrix>(n);
        }
        if (!m_measurementTimer->isActive()) {
            const CSystemCheckTiming &timing = CSystemCheckTiming::current();
            m_measurementTimer->setInterval(m_measurementTimer->interval() != 0 ? timing.measurementMs
                                                                                 : timing.measurementAfterPowerDropMs);
            m_measurementTimer->start();
            qWarning("%s starting timer: %d ms", "devicePropertyChanged", m_measurementTimer->interval());
        }
    } else if (value == 1 && old == 2) {
        updateProgressBar();
        if (!startPlayingNextChannel() && !queueNextSourceGroup()) {
            qWarning("%s Finished! (no more source grps).", "devicePropertyChanged");
            systemCheckFinished();
        }
    } else if (value == 1 && old == 0) {
        if (allOthersArmed(w))
            startPlayingNextChannel();
    } else if (value == 0 && old == -1) {
        startIfAllChannelsReady();
    }
}

void CNeighborDetectionManager::storeRms(const CDeviceChannelKey &w, int record, double value)
{
    if (CDeviceChannelKey(m_currentTx) == w || record != 1 || !m_rmsMatrix)
        return;
    const int rx = channelIndexInMatrix(w);
    if (rx < 0 || channelData(w)->calibMode() != 1)
        return;
    if (m_currentTxIndex < 0 || m_currentTxIndex >= m_rmsMatrix->cabinetCount()) {
        qWarning("%s no transmitter plays (index %d); RMS of chan[%s] not stored.", "devicePropertyChanged",
                 m_currentTxIndex, neighborKeyText(w).constData());
        return;
    }
    qWarning("%s writing RMS chan[%s] value in [%d x %d] = %f", "devicePropertyChanged", neighborKeyText(w).constData(),
             m_currentTxIndex, rx, value);
    m_rmsMatrix->setRms(m_currentTxIndex, rx, value);
}

void CNeighborDetectionManager::onMeasurementsForTxFinished()
{
    if (!m_currentTx.isValid()) {
        qWarning("%s no transmitter plays: nothing to stop.", "onMeasurementsForTxFinished");
        return;
    }
    qWarning("%s Time's up! Stopping channel %s", "onMeasurementsForTxFinished", neighborKeyText(m_currentTx).constData());
    if (CSystemCheckChannelData *data = channelData(m_currentTx))
        data->setNominalPos(0);
    writeProperty(m_currentTx.deviceId(), m_currentTx.channelNumber(), "En_En_ModeAV", 1);
}

void CNeighborDetectionManager::setCurrentTx(CKey key)
{
    if (!key.isValid()) {
        m_currentTx = CKey();
        m_currentTxIndex = -1;
        return;
    }
    m_currentTx = key;
    const int index = channelIndexInMatrix(key);
    m_currentTxIndex = index < 0 ? int(m_matrixChannels.size()) : index;
}

int CNeighborDetectionManager::channelIndexInMatrix(const CKey &key) const
{
    if (!key.isValid())
        return -1;
    for (int i = 0; i < m_matrixChannels.size(); ++i) {
        if (CDeviceChannelKey(m_matrixChannels.at(i)) == CDeviceChannelKey(key))
            return i;
    }
    return -1;
}

void CNeighborDetectionManager::updateProgressBar()
{
    double sum = 0.0;
    int count = 0;
    for (const CDeviceChannelKey &key : channelKeys()) {
        if (!isFirstChannel(key) || inSkippedState(key))
            continue;
        ++count;
        const CSystemCheckChannelData *data = channelData(key);
        if (data->nominalPos() == 0)
            sum += 1.0;
        else if (data->calibMode() == 2)
            sum += 0.5;
    }
    CProgressHandler *progress = controller()->progressHandler();
    if (m_lastPercent == 0 && progress) {
        progress->setStatusText(tr("Running %1 ...").arg(P7742Text::arrayVerification().toLower()));
        progress->setAbortButtonState(BS_Enabled);
    }
    const int percent = count > 0 ? int(sum * 100.0 / count) : 0;
    m_lastPercent = percent;
    if (progress) {
        progress->setCurrentValue(percent);
        progress->progressUpdate();
    }
}

} // namespace P7742::Controller
