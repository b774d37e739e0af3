// The shared firmware transfer: the update pack and its checks, the steps and their answers,
// losses and cancel.
#include "COcaFirmwareTransfer.h"

#include "COcaFirmwareUpdateActionAsyncDelegate.h"

#include "OcaFirmwareManagerProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QtEndian>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

namespace {

// Size at which the total length (size + header) no longer fits into 32 bits.
constexpr qint64 TooBigSize = 0xFFFFFFF8LL;

// Texts both senders word alike.
const char *const EmptyDeviceList = QT_TR_NOOP("Empty device list for firmware update.");
const char *const PackUnparsable = QT_TR_NOOP("Failed to open or parse the update file.");
const char *const PackMissing = QT_TR_NOOP("Update file '%1' does not exist.");
const char *const PackageOutside =
    QT_TR_NOOP("Package file name '%1' in '%2' is not inside the folder of the update file.");
const char *const PackageMissing = QT_TR_NOOP("File '%1' does not exist.");
const char *const PackageUnopenable = QT_TR_NOOP("Failed to open file '%1'");
const char *const PackageEmpty = QT_TR_NOOP("File '%1' is empty.");
const char *const StatusNoSize = QT_TR_NOOP("Cannot determine size of update package file.");
const char *const PackageNoSize = QT_TR_NOOP("File '%1' illegal size: %2.");
const char *const StatusTooBig = QT_TR_NOOP("Package file for update too big.");
const char *const PackageTooBig = QT_TR_NOOP("File '%1' size too big: %2.");
const char *const Analyze = QT_TR_NOOP("Analyze: Number of packets to send to each device: %1");
const char *const StatusStarting = QT_TR_NOOP("Starting firmware update on the devices.");
const char *const StatusSending = QT_TR_NOOP("Sending update data to the devices.");
const char *const UnexpectedState = QT_TR_NOOP("allDevicesFinishedStep: Unexpected state: %1");
const char *const DeviceLost = QT_TR_NOOP("%1 device %2 (sessionId=%3).");
const char *const LostConnection = QT_TR_NOOP("Lost connection to");
const char *const LostService = QT_TR_NOOP("Lost service for");

// Whether a device dropped from a step, for not sending or for a failed answer, still gets
// EndUpdateProcess.
struct StepRule
{
    qint32 type;
    bool keepWhenNotSent;
    bool keepOnFailedAnswer;
};
constexpr StepRule StepRules[] = {
    { COcaFirmwareTransfer::StartUpdateProcess, false, false },
    { COcaFirmwareTransfer::AddImageData, true, true },
    { COcaFirmwareTransfer::EndUpdateProcess, false, true },
};

const StepRule *stepRule(qint32 type)
{
    const auto row = std::find_if(std::begin(StepRules), std::end(StepRules),
                                  [type](const StepRule &r) { return r.type == type; });
    return row == std::end(StepRules) ? nullptr : row;
}

// The text between the quotes after "FILE=" of an update-pack line; false when it names none.
bool packageNameOfLine(const QString &line, QString &name)
{
    if (!line.contains(QLatin1String("UPDATEPACK"))) {
        return false;
    }
    const int file = line.indexOf(QLatin1String("FILE="));
    if (file < 0) {
        return false;
    }
    const int open = line.indexOf(QLatin1Char('"'), file + 5);
    const int close = open < 0 ? -1 : line.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) {
        return false;
    }
    name = line.mid(open + 1, close - open - 1);
    return true;
}

// A relative name that stays inside the folder, also through symbolic links of existing files.
bool resolveInside(const QDir &folder, const QString &name, QString &path)
{
    if (QDir::isAbsolutePath(name)) {
        return false;
    }
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
        cleaned.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(cleaned)) {
        return false;
    }
    path = folder.absoluteFilePath(cleaned);
    const QFileInfo info(path);
    if (info.exists()) {
        const QString root = QFileInfo(folder.absolutePath()).canonicalFilePath();
        if (root.isEmpty() || !info.canonicalFilePath().startsWith(root + QLatin1Char('/'))) {
            return false;
        }
    }
    return true;
}

QString translated(const COcaFirmwareTransferProfile &profile, const char *source)
{
    return QCoreApplication::translate(profile.context, source);
}

// Collects the answer of a request; a request without answer yet is withdrawn.
OcaStatus endRequest(qint32 type, quint16 session, quint32 handle)
{
    switch (type) {
    case COcaFirmwareTransfer::StartUpdateProcess:
        return OcaFirmwareManagerProxy::EndStartUpdateProcess(session, handle);
    case COcaFirmwareTransfer::AddImageData:
        return OcaFirmwareManagerProxy::EndAddImageData(session, handle);
    default:
        return OcaFirmwareManagerProxy::EndEndUpdateProcess(session, handle);
    }
}

} // namespace

using Proxy::CAsyncDelegate;

COcaFirmwareTransfer::COcaFirmwareTransfer(const COcaFirmwareTransferProfile &profile,
                                           COcaFirmwareTransferEvents &events)
    : m_profile(profile)
    , m_events(events)
    , m_delegate(std::make_unique<COcaFirmwareUpdateActionAsyncDelegate>(events))
{ }

COcaFirmwareTransfer::~COcaFirmwareTransfer()
{
    endOutstandingRequests();
    m_delegate.reset();
    m_file.close();
}

QString COcaFirmwareTransfer::text(const char *source) const
{
    return translated(m_profile, source);
}

void COcaFirmwareTransfer::log(const QString &text)
{
    m_events.loggingInfo(text);
}

bool COcaFirmwareTransfer::extractPackageFileName(const COcaFirmwareTransferProfile &profile,
                                                  const QString &updateFile, QString &packageFile,
                                                  QString &errorText)
{
    packageFile.clear();
    errorText.clear();
    if (!QFileInfo::exists(updateFile)) {
        errorText = translated(profile, PackMissing).arg(updateFile);
        return false;
    }
    QFile file(updateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = translated(profile, profile.logPackUnopenable).arg(updateFile);
        return false;
    }
    QString name;
    bool found = false;
    while (!found && !file.atEnd()) {
        QByteArray line = file.readLine();
        const int nul = line.indexOf('\0');
        if (nul >= 0) {
            line.truncate(nul);
        }
        found = packageNameOfLine(QString::fromLatin1(line), name);
    }
    file.close();
    if (!found) {
        errorText = translated(profile, profile.logPackWithoutName).arg(updateFile);
        return false;
    }
    if (name.isEmpty()) {
        return true;
    }
    QString path;
    if (!resolveInside(QFileInfo(updateFile).absoluteDir(), name, path)) {
        errorText = translated(profile, PackageOutside).arg(name, updateFile);
        return false;
    }
    packageFile = path;
    return true;
}

bool COcaFirmwareTransfer::failStart(const QString &status, const QString &logging)
{
    m_events.statusInfo(status);
    log(logging);
    return false;
}

bool COcaFirmwareTransfer::prepare(const QString &updateFile, const QList<Device> &devices)
{
    m_active.clear();
    m_awaited.clear();
    m_endList.clear();
    m_cancel = false;
    if (devices.isEmpty()) {
        log(text(EmptyDeviceList));
        return false;
    }
    QString packageFile;
    QString error;
    if (!extractPackageFileName(m_profile, updateFile, packageFile, error)) {
        return failStart(text(PackUnparsable), error);
    }
    m_packageFile = packageFile;
    if (!QFileInfo::exists(m_packageFile)) {
        return failStart(text(m_profile.statusPackageMissing),
                         text(PackageMissing).arg(m_packageFile));
    }
    m_file.close();
    m_file.setFileName(m_packageFile);
    if (!m_file.open(QIODevice::ReadOnly)) {
        return failStart(text(m_profile.statusPackageUnopenable),
                         text(PackageUnopenable).arg(m_packageFile));
    }
    const qint64 size = m_file.size();
    if (size <= 0 || size >= TooBigSize) {
        m_file.close();
        if (size == 0) {
            return failStart(text(m_profile.statusPackageEmpty),
                             text(PackageEmpty).arg(m_packageFile));
        }
        if (size < 0) {
            return failStart(text(StatusNoSize), text(PackageNoSize).arg(m_packageFile).arg(size));
        }
        return failStart(text(StatusTooBig), text(PackageTooBig).arg(m_packageFile).arg(size));
    }
    m_totalLength = quint32(size + HeaderSize);
    m_packetCount =
        quint32((quint64(m_totalLength) + m_profile.packetSize - 1) / m_profile.packetSize);
    m_packetCounter = 0;
    log(text(Analyze).arg(m_packetCount));

    m_devices = devices;
    m_succeeded.clear();
    m_failed.clear();
    m_sessions.clear();
    for (const Device &device : devices) {
        m_active.append(device.second);
        m_endList.append(device.second);
        m_sessions.insert(device.second, device.first);
    }
    return true;
}

bool COcaFirmwareTransfer::begin()
{
    m_state = Starting;
    const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
    return runStartStep();
}

const COcaFirmwareTransferProfile::StepTexts &COcaFirmwareTransfer::stepTexts(qint32 type) const
{
    switch (type) {
    case StartUpdateProcess:
        return m_profile.start;
    case AddImageData:
        return m_profile.imageData;
    default:
        return m_profile.end;
    }
}

bool COcaFirmwareTransfer::beginRequest(qint32 type, quint16 sessionId, quint32 &handle) const
{
    auto &delegate = CAsyncDelegate::delegate();
    void *const context = m_delegate->context();
    switch (type) {
    case StartUpdateProcess:
        return OcaFirmwareManagerProxy::BeginStartUpdateProcess(sessionId, handle, delegate,
                                                                context);
    case AddImageData: {
        const OcaBlob blob(static_cast<unsigned short>(m_packet.size()), m_packet.data());
        return OcaFirmwareManagerProxy::BeginAddImageData(sessionId, m_packetCounter, blob, handle,
                                                          delegate, context);
    }
    case EndUpdateProcess:
        return OcaFirmwareManagerProxy::BeginEndUpdateProcess(sessionId, handle, delegate, context);
    default:
        return false;
    }
}

void COcaFirmwareTransfer::sendStep(qint32 type, QList<quint16> &stepList)
{
    const COcaFirmwareTransferProfile::StepTexts &texts = stepTexts(type);
    const StepRule &rule = *stepRule(type);
    const QList<quint16> sessions = stepList;
    for (quint16 session : sessions) {
        quint32 handle = 0;
        const bool sent = beginRequest(type, session, handle);
        if (sent) {
            m_handles.insert(handle, { session, type });
        }
        QString line = text(sent ? texts.sent : texts.notSent);
        if (sent && type == AddImageData) {
            line = line.arg(m_packetCounter);
        }
        log(line.arg(deviceText(session)).arg(session));
        if (!sent) {
            removeDeviceFromUpdate(session, rule.keepWhenNotSent);
        }
    }
    m_awaited = stepList;
}

bool COcaFirmwareTransfer::runStartStep()
{
    m_events.statusInfo(text(StatusStarting));
    sendStep(StartUpdateProcess, m_active);
    if (m_awaited.isEmpty()) {
        m_events.statusInfo(text(m_profile.statusAllStartsFailed));
        finishUpdate();
        return false;
    }
    return true;
}

bool COcaFirmwareTransfer::readPacket()
{
    const quint32 packetSize = m_profile.packetSize;
    const quint64 offset = quint64(m_packetCounter) * packetSize;
    if (offset >= m_totalLength) {
        return false;
    }
    const quint32 length = quint32(std::min<quint64>(packetSize, m_totalLength - offset));
    m_packet.assign(length, 0);
    quint32 header = 0;
    if (m_packetCounter == 0) {
        qToLittleEndian<quint32>(m_totalLength, m_packet.data());
        qToLittleEndian<quint32>(m_packetCount, m_packet.data() + 4);
        header = HeaderSize;
    }
    const qint64 wanted = qint64(length - header);
    return m_file.read(reinterpret_cast<char *>(m_packet.data()) + header, wanted) == wanted;
}

bool COcaFirmwareTransfer::runImageDataStep()
{
    if (m_file.atEnd() || !readPacket()) {
        // The file ended early: no device can be given the whole image.
        log(text(m_profile.logEndOfFile));
        const QList<quint16> sessions = m_active;
        for (quint16 session : sessions) {
            removeDeviceFromUpdate(session, true);
        }
        allDevicesFinishedStep();
        return false;
    }
    sendStep(AddImageData, m_active);
    if (m_awaited.isEmpty()) {
        // Nothing went out: go on as after the last answer.
        allDevicesFinishedStep();
        return false;
    }
    return true;
}

bool COcaFirmwareTransfer::runEndStep()
{
    sendStep(EndUpdateProcess, m_endList);
    if (m_awaited.isEmpty()) {
        // Nothing went out: go on as after the last end answer.
        afterEnd();
        return false;
    }
    return true;
}

void COcaFirmwareTransfer::enterEndStep()
{
    m_active.clear();
    m_state = Ending;
    runEndStep();
}

void COcaFirmwareTransfer::afterStart()
{
    if (m_cancel) {
        enterEndStep();
    } else if (m_active.isEmpty()) {
        finishUpdate();
    } else {
        m_events.statusInfo(text(StatusSending));
        m_packetCounter = 0;
        m_state = SendingImageData;
        runImageDataStep();
    }
}

void COcaFirmwareTransfer::afterPacket()
{
    if (m_cancel) {
        enterEndStep();
        return;
    }
    if (m_active.isEmpty()) {
        finishUpdate();
        return;
    }
    const quint32 sent = m_packetCounter++;
    if (m_packetCounter < m_packetCount) {
        m_events.stepProgress(int((sent + 2) * 100 / m_packetCount));
        runImageDataStep();
    } else {
        m_events.statusInfo(text(m_profile.statusSendingEnd));
        m_state = Ending;
        runEndStep();
    }
}

void COcaFirmwareTransfer::afterEnd()
{
    m_state = Idle;
    finishUpdate();
}

void COcaFirmwareTransfer::allDevicesFinishedStep()
{
    switch (m_state) {
    case Starting:
        afterStart();
        break;
    case SendingImageData:
        afterPacket();
        break;
    case Ending:
        afterEnd();
        break;
    default:
        log(text(UnexpectedState).arg(m_state));
        break;
    }
}

void COcaFirmwareTransfer::finishUpdate()
{
    if (m_cancel && !m_profile.cancelReportsEnd) {
        return;
    }
    m_events.transferFinished(m_succeeded, m_failed);
}

void COcaFirmwareTransfer::commandFinished(quint32 handle)
{
    CAsyncDelegate::syncWithCallbacks();
    const auto entry = m_handles.find(handle);
    if (entry == m_handles.end()) {
        qWarning("%s: could not find handle %d in the hash table!",
                 "onFirmwareUpdateActionCmdFinished", int(handle));
        return;
    }
    const HandleInfo info = entry.value();
    m_handles.erase(entry);
    const StepRule *rule = stepRule(info.actionRequestType);
    if (rule == nullptr) {
        qWarning("%s: unsupported actionRequestType=%d", "onFirmwareUpdateActionCmdFinished",
                 int(info.actionRequestType));
        return;
    }
    const COcaFirmwareTransferProfile::StepTexts &texts = stepTexts(info.actionRequestType);
    const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
    const quint16 session = info.sessionId;
    const OcaStatus status = endRequest(info.actionRequestType, session, handle);
    if (status != OCASTATUS_OK) {
        log(text(texts.answerFailed).arg(deviceText(session)).arg(session).arg(int(status)));
        removeDeviceFromUpdate(session, rule->keepOnFailedAnswer);
    } else {
        if (texts.answerGood != nullptr) {
            log(text(texts.answerGood).arg(deviceText(session)).arg(session));
        }
        m_awaited.removeAll(session);
        if (info.actionRequestType == EndUpdateProcess) {
            m_endList.removeAll(session);
            if (m_active.removeAll(session) > 0) {
                const CRemId remId = getSessionIdToRemId(session);
                m_succeeded.append(remId);
                m_events.deviceTransferFinished(remId);
            }
        }
    }
    if (!m_awaited.isEmpty()) {
        return;
    }
    switch (info.actionRequestType) {
    case StartUpdateProcess:
        afterStart();
        break;
    case AddImageData:
        afterPacket();
        break;
    default:
        afterEnd();
        break;
    }
}

void COcaFirmwareTransfer::removeDeviceFromUpdate(quint16 sessionId, bool keepInEndList)
{
    const bool wasActive = m_active.removeAll(sessionId) > 0;
    m_awaited.removeAll(sessionId);
    if (wasActive) {
        const CRemId remId = getSessionIdToRemId(sessionId);
        if (remId.isValidId()) {
            m_failed.append(remId);
        }
    }
    if (!keepInEndList) {
        m_endList.removeAll(sessionId);
    }
}

void COcaFirmwareTransfer::connectionLost(quint16 sessionId)
{
    handleDeviceLost(sessionId, text(LostConnection));
}

void COcaFirmwareTransfer::deviceLost(const CRemId &remId)
{
    QList<quint16> sessions;
    for (const Device &device : qAsConst(m_devices)) {
        if (device.first == remId && device.second != 0) {
            sessions.append(device.second);
        }
    }
    for (quint16 session : qAsConst(sessions)) {
        handleDeviceLost(session, text(LostService));
    }
}

void COcaFirmwareTransfer::handleDeviceLost(quint16 sessionId, const QString &reason)
{
    if (!m_sessions.contains(sessionId)) {
        return;
    }
    const bool running = !m_active.isEmpty() || !m_endList.isEmpty();
    removeDeviceFromUpdate(sessionId, false);
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        it = it.value().sessionId == sessionId ? m_handles.erase(it) : std::next(it);
    }
    log(text(DeviceLost).arg(reason, deviceText(sessionId)).arg(sessionId));
    if (!running || m_stepping > 0) {
        return;
    }
    const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
    if (m_active.isEmpty()) {
        if (m_endList.isEmpty()) {
            if (m_state == Ending) {
                m_state = Idle;
            }
            finishUpdate();
        } else {
            runEndStep();
        }
    } else if (m_awaited.isEmpty()) {
        allDevicesFinishedStep();
    }
}

void COcaFirmwareTransfer::cancel()
{
    m_cancel = true;
    if (m_active.isEmpty() && m_awaited.isEmpty() && m_endList.isEmpty()) {
        const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
        m_events.transferFinished(m_succeeded, m_failed);
    }
}

COcaFirmwareTransfer::CRemId COcaFirmwareTransfer::getSessionIdToRemId(quint16 sessionId) const
{
    const auto entry = m_sessions.constFind(sessionId);
    if (entry == m_sessions.constEnd()) {
        qWarning("%s: Could not find matching RemId for sessionID=%d", "getSessionIdToRemId",
                 int(sessionId));
        return CRemId(255, 63);
    }
    return entry.value();
}

QString COcaFirmwareTransfer::deviceText(quint16 sessionId) const
{
    return getSessionIdToRemId(sessionId).toString();
}

void COcaFirmwareTransfer::endOutstandingRequests()
{
    for (auto it = m_handles.constBegin(); it != m_handles.constEnd(); ++it) {
        endRequest(it.value().actionRequestType, it.value().sessionId, it.key());
    }
    m_handles.clear();
}

} // namespace quorvel::RemLib::OcaLib
