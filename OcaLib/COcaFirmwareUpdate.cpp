#include "COcaFirmwareUpdate.h"

#include "COcaDeviceAddress.h"
#include "COcaFirmwareUpdateActionAsyncDelegate.h"

#include "OcaFirmwareManagerProxy.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QtEndian>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

namespace {

// Size at which the total length (size + header) no longer fits into 32 bits.
constexpr qint64 TooBigSize = 0xFFFFFFF8LL;

#define FW_TR(text) QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaFirmwareUpdate", text)

// A step's request: its texts when sent or not, and of a failed or good answer (none: no text),
// and whether a device dropped for not sending or for a failed answer stays in the end list.
struct StepRow
{
    qint32 type;
    const char *sent;
    const char *notSent;
    bool keepInEndList;
    const char *answerFailed;
    const char *answerGood;
    bool keepOnFailedAnswer;
};
constexpr StepRow StepRows[] = {
    { COcaFirmwareUpdate::StartUpdateProcess,
      FW_TR("Send start of update process to device %1 (sessionId=%2)"),
      FW_TR("Failed to send StartUpdateProcess to device %1 (sessionId=%2)"), false,
      FW_TR("Start update process failed for device %1 (sessionId=%2), status=%3"),
      FW_TR("Start update process successful for device %1 (sessionId=%2)"), false },
    { COcaFirmwareUpdate::AddImageData,
      FW_TR("Send image data packetId=%1 to device %2 (sessionId=%3)"),
      FW_TR("Failed to send image data to device %1 (sessionId=%2)"), true,
      FW_TR("Add Image Data failed for device %1 (sessionId=%2), status=%3"), nullptr, true },
    { COcaFirmwareUpdate::EndUpdateProcess,
      FW_TR("Send end of update process to device %1 (sessionId=%2)"),
      FW_TR("Failed to send end of update process to device %1 (sessionId=%2)"), false,
      FW_TR("End update process failed for device %1 (sessionId=%2), status=%3"),
      FW_TR("End update process successful for device %1 (sessionId=%2)"), true },
};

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

const StepRow *stepRow(qint32 type)
{
    const auto row = std::find_if(std::begin(StepRows), std::end(StepRows),
                                  [type](const StepRow &r) { return r.type == type; });
    return row == std::end(StepRows) ? nullptr : row;
}

// Collects the answer of a request; a request without answer yet is withdrawn.
OcaStatus endRequest(qint32 type, quint16 session, quint32 handle)
{
    switch (type) {
    case COcaFirmwareUpdate::StartUpdateProcess:
        return OcaFirmwareManagerProxy::EndStartUpdateProcess(session, handle);
    case COcaFirmwareUpdate::AddImageData:
        return OcaFirmwareManagerProxy::EndAddImageData(session, handle);
    default:
        return OcaFirmwareManagerProxy::EndEndUpdateProcess(session, handle);
    }
}

} // namespace

using Proxy::CAsyncDelegate;

COcaFirmwareUpdate::COcaFirmwareUpdate()
    : m_delegate(std::make_unique<COcaFirmwareUpdateActionAsyncDelegate>(*this))
{
    registerOcaLibMetaTypes();
    qRegisterMetaType<QList<CRemId>>("QList<CRemId>");
    connect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
            &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished, Qt::QueuedConnection);
}

COcaFirmwareUpdate::~COcaFirmwareUpdate()
{
    disconnect(this, &COcaFirmwareUpdate::firmwareUpdateActionCmdFinished, this,
               &COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished);
    endOutstandingRequests();
    m_delegate.reset();
    if (m_connectionLost) {
        disconnect(m_connectionLost, nullptr, this, nullptr);
    }
    if (m_browseCallback) {
        disconnect(m_browseCallback, nullptr, this, nullptr);
    }
    m_file.close();
}

bool COcaFirmwareUpdate::extractBinFileNameFromUpdateFile(const QString &updateFile,
                                                          QString &packageFile, QString &errorText)
{
    packageFile.clear();
    errorText.clear();
    if (!QFileInfo::exists(updateFile)) {
        errorText = tr("Update file '%1' does not exist.").arg(updateFile);
        return false;
    }
    QFile file(updateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = tr("Failed to open file '%1'").arg(updateFile);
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
        errorText = tr("Could not extract name of binary package file in '%1'.").arg(updateFile);
        return false;
    }
    if (name.isEmpty()) {
        return true;
    }
    QString path;
    if (!resolveInside(QFileInfo(updateFile).absoluteDir(), name, path)) {
        errorText =
            tr("Package file name '%1' in '%2' is not inside the folder of the update file.")
                .arg(name, updateFile);
        return false;
    }
    packageFile = path;
    return true;
}

void COcaFirmwareUpdate::log(const QString &text)
{
    emit firmwareUpdateLoggingInfo(text);
}

bool COcaFirmwareUpdate::failStart(const QString &status, const QString &logging)
{
    emit firmwareUpdateStatusInfo(status);
    log(logging);
    return false;
}

bool COcaFirmwareUpdate::startUpdate(const QString &updateFile, const QList<Device> &devices,
                                     COcaConnectionLostDelegate *connectionLost,
                                     QObject *browseCallback)
{
    m_active.clear();
    m_awaited.clear();
    m_endList.clear();
    m_cancel = false;
    if (devices.isEmpty()) {
        log(tr("Empty device list for firmware update."));
        return false;
    }
    QString packageFile;
    QString error;
    if (!extractBinFileNameFromUpdateFile(updateFile, packageFile, error)) {
        return failStart(tr("Failed to open or parse the update file."), error);
    }
    m_packageFile = packageFile;
    if (!QFileInfo::exists(m_packageFile)) {
        return failStart(tr("Package file for the update does not exist."),
                         tr("File '%1' does not exist.").arg(m_packageFile));
    }
    m_file.close();
    m_file.setFileName(m_packageFile);
    if (!m_file.open(QIODevice::ReadOnly)) {
        return failStart(tr("Failed to open package file for the update."),
                         tr("Failed to open file '%1'").arg(m_packageFile));
    }
    const qint64 size = m_file.size();
    if (size <= 0 || size >= TooBigSize) {
        m_file.close();
        if (size == 0) {
            return failStart(tr("Package file for the update is empty."),
                             tr("File '%1' is empty.").arg(m_packageFile));
        }
        if (size < 0) {
            return failStart(tr("Cannot determine size of update package file."),
                             tr("File '%1' illegal size: %2.").arg(m_packageFile).arg(size));
        }
        return failStart(tr("Package file for update too big."),
                         tr("File '%1' size too big: %2.").arg(m_packageFile).arg(size));
    }
    m_totalLength = quint32(size + HeaderSize);
    m_packetCount = quint32((quint64(m_totalLength) + PacketSize - 1) / PacketSize);
    m_packetCounter = 0;
    log(tr("Analyze: Number of packets to send to each device: %1").arg(m_packetCount));

    m_updateFile = updateFile;
    m_devices = devices;
    m_succeeded.clear();
    m_failed.clear();
    m_sessions.clear();
    for (const Device &device : devices) {
        m_active.append(device.second);
        m_endList.append(device.second);
        m_sessions.insert(device.second, device.first);
    }

    if (m_connectionLost) {
        disconnect(m_connectionLost, nullptr, this, nullptr);
    }
    m_connectionLost = connectionLost;
    if (connectionLost != nullptr &&
        !connect(connectionLost, &COcaConnectionLostDelegate::connectionLost, this,
                 &COcaFirmwareUpdate::onConnectionLost, Qt::QueuedConnection)) {
        return failStart(tr("Internal error: cannot connect to connection lost delegate."),
                         tr("Failed to use the connection lost delegate."));
    }
    if (m_browseCallback) {
        disconnect(m_browseCallback, nullptr, this, nullptr);
    }
    m_browseCallback = browseCallback;
    if (browseCallback != nullptr &&
        !connect(browseCallback, SIGNAL(deviceLost(COcaDeviceIdent, uint)), this,
                 SLOT(onDeviceLost(COcaDeviceIdent, uint)))) {
        return failStart(tr("Internal error: cannot connect to device lost of service browser."),
                         tr("Failed to use the device lost from service browser."));
    }
    m_state = Starting;
    const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
    return runStartStep();
}

bool COcaFirmwareUpdate::beginRequest(qint32 type, quint16 sessionId, quint32 &handle) const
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

void COcaFirmwareUpdate::sendStep(qint32 type, QList<quint16> &stepList)
{
    const StepRow &row = *stepRow(type);
    const QList<quint16> sessions = stepList;
    for (quint16 session : sessions) {
        quint32 handle = 0;
        const bool sent = beginRequest(type, session, handle);
        if (sent) {
            m_handles.insert(handle, { session, type });
        }
        QString text = tr(sent ? row.sent : row.notSent);
        if (sent && type == AddImageData) {
            text = text.arg(m_packetCounter);
        }
        log(text.arg(deviceText(session)).arg(session));
        if (!sent) {
            removeDeviceFromUpdate(session, row.keepInEndList);
        }
    }
    m_awaited = stepList;
}

bool COcaFirmwareUpdate::runStartStep()
{
    emit firmwareUpdateStatusInfo(tr("Starting firmware update on the devices."));
    sendStep(StartUpdateProcess, m_active);
    if (m_awaited.isEmpty()) {
        emit firmwareUpdateStatusInfo(tr("All devices failed to start the update."));
        finishUpdate();
        return false;
    }
    return true;
}

bool COcaFirmwareUpdate::readPacket()
{
    const quint64 offset = quint64(m_packetCounter) * PacketSize;
    if (offset >= m_totalLength) {
        return false;
    }
    const quint32 length = quint32(std::min<quint64>(PacketSize, m_totalLength - offset));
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

bool COcaFirmwareUpdate::runImageDataStep()
{
    if (m_file.atEnd() || !readPacket()) {
        // The file ended early: no device can be given the whole image.
        log(tr("Sending of image data called, but being at the end of the file."));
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

bool COcaFirmwareUpdate::runEndStep()
{
    sendStep(EndUpdateProcess, m_endList);
    if (m_awaited.isEmpty()) {
        // Nothing went out: go on as after the last end answer.
        afterEnd();
        return false;
    }
    return true;
}

void COcaFirmwareUpdate::enterEndStep()
{
    m_active.clear();
    m_state = Ending;
    runEndStep();
}

void COcaFirmwareUpdate::afterStart()
{
    if (m_cancel) {
        enterEndStep();
    } else if (m_active.isEmpty()) {
        finishUpdate();
    } else {
        emit firmwareUpdateStatusInfo(tr("Sending update data to the devices."));
        m_packetCounter = 0;
        m_state = SendingImageData;
        runImageDataStep();
    }
}

void COcaFirmwareUpdate::afterPacket()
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
        emit firmwareUpdateStepProgress(int((sent + 2) * 100 / m_packetCount));
        runImageDataStep();
    } else {
        emit firmwareUpdateStatusInfo(tr("Sending end of update to the devices."));
        m_state = Ending;
        runEndStep();
    }
}

void COcaFirmwareUpdate::afterEnd()
{
    m_state = Idle;
    finishUpdate();
}

void COcaFirmwareUpdate::allDevicesFinishedStep()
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
        log(tr("allDevicesFinishedStep: Unexpected state: %1").arg(m_state));
        break;
    }
}

void COcaFirmwareUpdate::finishUpdate()
{
    emit firmwareUpdateFinished(m_succeeded, m_failed);
}

void COcaFirmwareUpdate::emitFirmwareUpdateActionCmdFinished(quint32 handle)
{
    emit firmwareUpdateActionCmdFinished(handle);
}

void COcaFirmwareUpdate::onFirmwareUpdateActionCmdFinished(quint32 handle)
{
    CAsyncDelegate::syncWithCallbacks();
    const auto entry = m_handles.find(handle);
    if (entry == m_handles.end()) {
        qWarning("%s: could not find handle %d in the hash table!",
                 "onFirmwareUpdateActionCmdFinished", int(handle));
        return;
    }
    const COcaFwUpdateHandleInfo info = entry.value();
    m_handles.erase(entry);
    const StepRow *row = stepRow(info.actionRequestType);
    if (row == nullptr) {
        qWarning("%s: unsupported actionRequestType=%d", "onFirmwareUpdateActionCmdFinished",
                 int(info.actionRequestType));
        return;
    }
    const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
    const quint16 session = info.sessionId;
    const OcaStatus status = endRequest(info.actionRequestType, session, handle);
    if (status != OCASTATUS_OK) {
        log(tr(row->answerFailed).arg(deviceText(session)).arg(session).arg(int(status)));
        removeDeviceFromUpdate(session, row->keepOnFailedAnswer);
    } else {
        if (row->answerGood != nullptr) {
            log(tr(row->answerGood).arg(deviceText(session)).arg(session));
        }
        m_awaited.removeAll(session);
        if (info.actionRequestType == EndUpdateProcess) {
            m_endList.removeAll(session);
            if (m_active.removeAll(session) > 0) {
                m_succeeded.append(getSessionIdToRemId(session));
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

void COcaFirmwareUpdate::removeDeviceFromUpdate(quint16 sessionId, bool keepInEndList)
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

void COcaFirmwareUpdate::onConnectionLost(OcaLibSessionId sessionId)
{
    handleDeviceLost(sessionId, tr("Lost connection to"));
}

void COcaFirmwareUpdate::onDeviceLost(COcaDeviceIdent, uint address)
{
    const CRemId remId(COcaDeviceAddress(address).remId());
    for (const Device &device : qAsConst(m_devices)) {
        if (m_sessions.value(device.second) == remId) {
            if (device.second != 0) {
                handleDeviceLost(device.second, tr("Lost service for"));
            }
            return;
        }
    }
}

void COcaFirmwareUpdate::handleDeviceLost(quint16 sessionId, const QString &reason)
{
    if (!m_sessions.contains(sessionId)) {
        return;
    }
    const bool running = !m_active.isEmpty() || !m_endList.isEmpty();
    removeDeviceFromUpdate(sessionId, false);
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        it = it.value().sessionId == sessionId ? m_handles.erase(it) : std::next(it);
    }
    log(tr("%1 device %2 (sessionId=%3).").arg(reason, deviceText(sessionId)).arg(sessionId));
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

void COcaFirmwareUpdate::cancelUpdate()
{
    m_cancel = true;
    if (m_active.isEmpty() && m_awaited.isEmpty() && m_endList.isEmpty()) {
        const QScopedValueRollback<int> stepping(m_stepping, m_stepping + 1);
        finishUpdate();
    }
}

CRemId COcaFirmwareUpdate::getSessionIdToRemId(quint16 sessionId) const
{
    const auto entry = m_sessions.constFind(sessionId);
    if (entry == m_sessions.constEnd()) {
        qWarning("%s: Could not find matching RemId for sessionID=%d", "getSessionIdToRemId",
                 int(sessionId));
        return CRemId(255, 63);
    }
    return entry.value();
}

QString COcaFirmwareUpdate::deviceText(quint16 sessionId) const
{
    return getSessionIdToRemId(sessionId).toString();
}

void COcaFirmwareUpdate::endOutstandingRequests()
{
    for (auto it = m_handles.constBegin(); it != m_handles.constEnd(); ++it) {
        endRequest(it.value().actionRequestType, it.value().sessionId, it.key());
    }
    m_handles.clear();
}

} // namespace quorvel::RemLib::OcaLib
