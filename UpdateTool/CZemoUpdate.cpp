// The update engine: construction, start and end of an update, device failures and the
// time-out check.
#include "CZemoUpdate.h"

#include "COcaFirmwareUpdate.h"

#include <QDateTime>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace quorvel::TovanUpdate {

namespace {

const char *const DateFormat = "dd-MM-yyyy hh:mm:ss";
constexpr int CheckIntervalMs = 5000;

} // namespace

CZemoUpdate::CZemoUpdate(QObject *parent)
    : QObject(parent)
    , ocaFirmwareUpdate(std::make_unique<COcaFirmwareUpdate>())
{
    m_monotonic.start();
    qRegisterMetaType<QList<CRemId>>("QList<CRemId>");
    // The amplifiers are on the local network: never through a proxy of the environment.
    networkAccessManager.setProxy(QNetworkProxy::NoProxy);
    connect(&checkTimer, &QTimer::timeout, this, &CZemoUpdate::on_checkTimeout);
    connect(&networkAccessManager, &QNetworkAccessManager::finished, this,
            &CZemoUpdate::on_httpNetworkRequestFinished);
    connectSignalsTftpServerThread(&tftpThread);
}

CZemoUpdate::~CZemoUpdate()
{
    terminate();
    // terminate() stops waiting after 10 s; the thread must not be destroyed running.
    if (tftpThread.isRunning()) {
        tftpThread.quit();
        tftpThread.wait();
    }
}

void CZemoUpdate::connectSignalsTftpServerThread(CTftpThread *thread)
{
    connect(thread, &CTftpThread::loggingInfo, this, &CZemoUpdate::on_tftpServer_loggingInfo);
    connect(thread, &CTftpThread::progressInfo, this, &CZemoUpdate::on_tftpServer_progressInfo);
    connect(thread, &CTftpThread::getRequestFromClient, this,
            &CZemoUpdate::on_tftpServer_getRequestFromClient);
    connect(thread, &CTftpThread::putRequestFromClient, this,
            &CZemoUpdate::on_tftpServer_putRequestFromClient);
    connect(thread, &CTftpThread::getRequestFromClientFinished, this,
            &CZemoUpdate::on_tftpServer_getRequestFromClientFinished);
    connect(thread, &CTftpThread::putRequestFromClientFinished, this,
            &CZemoUpdate::on_tftpServer_putRequestFromClientFinished);
}

void CZemoUpdate::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CZemoUpdate::setTimeScale(double scale)
{
    if (scale > 0) {
        m_timeScale = scale;
    }
}

void CZemoUpdate::setHttpPort(quint16 port)
{
    m_httpPort = port;
}

void CZemoUpdate::setTftpServerPort(quint16 port)
{
    tftpThread.setTftpServerPort(port);
}

void CZemoUpdate::setPackageTransfer(std::unique_ptr<AZemoPackageTransfer> transfer)
{
    if (!updateActive && transfer) {
        ocaFirmwareUpdate = std::move(transfer);
    }
}

qint64 CZemoUpdate::now() const
{
    return m_clock ? m_clock() : m_monotonic.elapsed();
}

qint64 CZemoUpdate::scaled(qint64 milliseconds) const
{
    return qRound64(double(milliseconds) * m_timeScale);
}

void CZemoUpdate::log(const QString &text)
{
    emit updateLoggingInfo(text);
}

QList<QString> CZemoUpdate::deviceAddresses() const
{
    QList<QString> addresses;
    for (const auto &entry : devices) {
        addresses.append(entry.first);
    }
    return addresses;
}

void CZemoUpdate::startUpdate(const QList<CZemoUpdateDevice *> &records)
{
    if (updateActive) {
        qDeleteAll(records);
        return;
    }
    log(QStringLiteral("###### Update started on %1")
            .arg(QDateTime::currentDateTime().toString(QLatin1String(DateFormat))));
    for (CZemoUpdateDevice *record : records) {
        if (record != nullptr) {
            // The later record of one address counts; the earlier one goes.
            devices[record->ipAddress].reset(record);
        }
    }
    determineReqiredTftpServerAddresses();
    if (!startTftpServers()) {
        terminate();
        return;
    }
    const quint64 generation = m_generation;
    getEthLinkStateViaHttp(CZemoUpdateDevice::EthLink1);
    if (generation != m_generation) {
        return;
    }
    engineState = CZemoUpdateDevice::GetEthLinkState1;
    checkTimer.setSingleShot(false);
    checkTimer.setInterval(int(qMax<qint64>(1, scaled(CheckIntervalMs))));
    checkTimer.start();
    updateActive = true;
}

void CZemoUpdate::cancelUpdate()
{
    terminate();
}

CZemoUpdateDevice *CZemoUpdate::deviceWithIpAddress(const QString &ipAddress) const
{
    const auto found = devices.find(ipAddress);
    return found == devices.end() ? nullptr : found->second.get();
}

CZemoUpdateDevice *CZemoUpdate::deviceWithRemId(const CRemId &remId) const
{
    for (const auto &entry : devices) {
        if (entry.second->remId == remId) {
            return entry.second.get();
        }
    }
    return nullptr;
}

QString CZemoUpdate::deviceUpdateStateToString(int state)
{
    return CZemoUpdateDevice::stateName(state);
}

void CZemoUpdate::setState(CZemoUpdateDevice *device, State state)
{
    device->state = state;
    device->stateTime = now();
}

void CZemoUpdate::logDeviceState(CZemoUpdateDevice *device)
{
    log(QStringLiteral("Device %1 new state '%2'")
            .arg(device->ipAddress, deviceUpdateStateToString(device->state)));
}

void CZemoUpdate::logTimeout(const CZemoUpdateDevice *device)
{
    if (device == nullptr) {
        return;
    }
    log(QStringLiteral("Device %1 State '%2' TIMEOUT !")
            .arg(device->ipAddress, deviceUpdateStateToString(device->state)));
}

void CZemoUpdate::setUpdateFailedForDevice(CZemoUpdateDevice *device)
{
    device->updateFailed = true;
    const QString ipAddress = device->ipAddress;
    emit updateFailedForDevice(ipAddress);
    emit updateProgress(ipAddress, 0);
}

void CZemoUpdate::on_checkTimeout()
{
    if (!updateActive || ending()) {
        return;
    }
    const quint64 generation = m_generation;
    bool anyActive = false;
    bool requestsDropped = false;
    for (const QString &address : deviceAddresses()) {
        if (generation != m_generation) {
            return;
        }
        CZemoUpdateDevice *device = deviceWithIpAddress(address);
        if (device == nullptr || device->updateFailed || device->state == CZemoUpdateDevice::Idle ||
            device->state == CZemoUpdateDevice::UpdateFinishedSuccessful) {
            continue;
        }
        if (!CZemoUpdateDevice::isKnownState(device->state)) {
            log(QStringLiteral("Device %1: Unexpected state '%2' in on_checkTimeout().")
                    .arg(address, deviceUpdateStateToString(device->state)));
            anyActive = true;
            continue;
        }
        // Answered in the HTTP step under way, it waits for the others' answers or time-outs.
        if (engineState >= CZemoUpdateDevice::GetEthLinkState1 &&
            engineState <= CZemoUpdateDevice::SetTftpServerAddr && device->state == engineState &&
            !hasPendingRequest(device)) {
            anyActive = true;
            continue;
        }
        qint64 timeoutMs = 0;
        if (CZemoUpdateDevice::stateTimeoutMs(device->state, &timeoutMs) &&
            now() - device->stateTime > scaled(timeoutMs)) {
            setUpdateFailedForDevice(device);
            if (generation != m_generation) {
                return;
            }
            logTimeout(device);
            // Its commands go, so that the step goes on for the others.
            requestsDropped = dropRequests(device) || requestsDropped;
            continue;
        }
        anyActive = true;
    }
    if (!anyActive) {
        log(QStringLiteral("All devices processed!"));
        terminate();
    } else if (requestsDropped) {
        endHttpStepIfDone();
    }
}

void CZemoUpdate::terminate()
{
    // Re-entered from an event handled while the server thread is awaited: that end goes on.
    if (m_terminating) {
        return;
    }
    m_terminating = true;
    const bool wasActive = updateActive;
    checkTimer.stop();
    disconnectPackageTransfer();
    ocaFirmwareUpdate->cancelUpdate();
    const QList<QNetworkReply *> replies = pendingRequests.keys();
    pendingRequests.clear();
    for (QNetworkReply *reply : replies) {
        reply->abort();
        reply->deleteLater();
    }
    stopTftpServers();
    QList<QString> success;
    QList<QString> failed;
    for (const auto &entry : devices) {
        (entry.second->state == CZemoUpdateDevice::UpdateFinishedSuccessful ? success : failed)
            .append(entry.first);
    }
    devices.clear();
    engineState = 0;
    updateActive = false;
    ++m_generation;
    m_terminating = false;
    if (wasActive) {
        log(QStringLiteral("###### Update finished on %1")
                .arg(QDateTime::currentDateTime().toString(QLatin1String(DateFormat))));
        emit finished(success, failed);
    }
}

} // namespace quorvel::TovanUpdate
