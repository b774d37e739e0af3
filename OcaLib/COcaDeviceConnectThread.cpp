#include "COcaDeviceConnectThread.h"
#include "COcaLib.h"

#include "OcaCommandHandlerController.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"

#include <QTimer>

#include <atomic>

namespace quorvel::RemLib::OcaLib {

namespace {
std::atomic<int> g_idleInterval { COcaDeviceConnectThread::DefaultIdleInterval };
const char *const PskIdentity = "quorvelPskIdentity";

// The identity of the pre-shared key as the library read it at the start of the stack.
std::string pskIdentity()
{
    const COcaLib *lib = COcaLib::instance();
    const QString identity = lib != nullptr ? lib->pskIdentity() : QString();
    return identity.isEmpty() ? std::string(PskIdentity) : identity.toStdString();
}
} // namespace

CDeviceConnectData::CDeviceConnectData() = default;

CDeviceConnectData::CDeviceConnectData(unsigned short deviceId, Ocp1ConnectParameters *parameters,
                                       bool secure)
    : m_parameters(parameters)
    , m_deviceId(deviceId)
    , m_secure(secure)
{ }

CDeviceConnectData::CDeviceConnectData(const QString &ipAddress,
                                       Ocp1ConnectParameters *parameters, bool secure)
    : m_parameters(parameters)
    , m_ipAddress(ipAddress)
    , m_secure(secure)
{ }

CDeviceConnectData::~CDeviceConnectData() = default;

COcaDeviceConnectThread::COcaDeviceConnectThread(Ocp1Network *network,
                                                 IOcp1ServiceBrowser *browser)
    : m_network(network)
    , m_browser(browser)
{ }

COcaDeviceConnectThread::~COcaDeviceConnectThread()
{
    if (m_idleTimer != nullptr) {
        m_idleTimer->deleteLater();
    }
    qDeleteAll(m_pending);
    m_pending.clear();
}

void COcaDeviceConnectThread::setIdleIntervalForTests(int milliseconds)
{
    g_idleInterval = milliseconds;
}

int COcaDeviceConnectThread::idleInterval()
{
    return g_idleInterval;
}

void COcaDeviceConnectThread::run()
{
    delete m_idleTimer;
    m_idleTimer = new QTimer;
    connect(m_idleTimer, &QTimer::timeout, this, &COcaDeviceConnectThread::onIdle,
            Qt::DirectConnection);
    m_idleTimer->setInterval(g_idleInterval);
    m_idleTimer->moveToThread(this);
    m_idleTimer->start();
    exec();
    delete m_idleTimer;
    m_idleTimer = nullptr;
}

void COcaDeviceConnectThread::onTryConnect(DeviceUniqueId deviceId, QString ipAddress, ushort port,
                                           QString serviceName, bool secure)
{
    if (m_skipAllRequests) {
        return;
    }
    if (m_network == nullptr || m_browser == nullptr) {
        if (deviceId != 0) {
            emit connectResult(deviceId, OcaLibSessionId(0), secure);
        } else {
            emit connectResult(ipAddress, OcaLibSessionId(0), secure);
        }
        return;
    }
    auto *parameters = new Ocp1ConnectParameters(
        OcaString(ipAddress.toLatin1().toStdString()), port, SocketNetworkProtocolType(0),
        m_browser, OcaString(serviceName.toUtf8().toStdString()), secure,
        OcaString(secure ? pskIdentity() : std::string()));
    m_pending.append(deviceId != 0 ? new CDeviceConnectData(deviceId, parameters, secure)
                                   : new CDeviceConnectData(ipAddress, parameters, secure));
    // A request after an idle tick with nothing pending wakes the tick again.
    if (m_idleTimer != nullptr && !m_idleTimer->isActive()) {
        m_idleTimer->start();
    }
    tryConnect(m_pending.size() - 1);
}

void COcaDeviceConnectThread::tryConnect(int index)
{
    if (index < 0 || index >= m_pending.size()) {
        return;
    }
    CDeviceConnectData *data = m_pending.at(index);
    OcaLibSessionId session = 0;
    OcaConnectFailure failure = OcaConnectFailure::Other;
    if (m_network != nullptr && m_browser != nullptr) {
        data->m_connecting = true;
        data->m_retry = false;
        session = OcaCommandHandlerController::GetInstance()->Connect(
            m_network->GetObjectNumber(), *data->m_parameters, failure);
        data->m_connecting = false;
    }
    if (data->m_deviceId != 0) {
        if (session == 0) {
            emit connectFailed(data->m_deviceId, failure);
        }
        emit connectResult(data->m_deviceId, session, data->m_secure);
    } else {
        emit connectResult(data->m_ipAddress, session, data->m_secure);
    }
}

void COcaDeviceConnectThread::onIdle()
{
    if (m_pending.isEmpty()) {
        if (m_idleTimer != nullptr) {
            m_idleTimer->stop();
        }
        return;
    }
    for (int i = 0; i < m_pending.size() && !m_skipAllRequests; ++i) {
        if (m_pending.at(i)->m_retry) {
            tryConnect(i);
        }
    }
}

CDeviceConnectData *COcaDeviceConnectThread::findConnectData(unsigned short deviceId) const
{
    for (CDeviceConnectData *data : m_pending) {
        if (data->m_deviceId == deviceId && data->m_ipAddress.isEmpty()) {
            return data;
        }
    }
    return nullptr;
}

CDeviceConnectData *COcaDeviceConnectThread::findConnectData(const QString &ipAddress) const
{
    for (CDeviceConnectData *data : m_pending) {
        if (data->m_deviceId == 0 && data->m_ipAddress == ipAddress) {
            return data;
        }
    }
    return nullptr;
}

void COcaDeviceConnectThread::removePending(CDeviceConnectData *data)
{
    if (data != nullptr) {
        m_pending.removeOne(data);
        delete data;
    }
}

void COcaDeviceConnectThread::onRemoveFromRemaining(DeviceUniqueId deviceId)
{
    removePending(findConnectData(deviceId));
}

void COcaDeviceConnectThread::onRemoveFromRemaining(QString deviceIpAddress)
{
    removePending(findConnectData(deviceIpAddress));
}

void COcaDeviceConnectThread::onRetryConnect(DeviceUniqueId deviceId)
{
    if (CDeviceConnectData *data = findConnectData(deviceId)) {
        data->m_retry = true;
    }
}

void COcaDeviceConnectThread::onRetryConnect(QString deviceIpAddress)
{
    if (CDeviceConnectData *data = findConnectData(deviceIpAddress)) {
        data->m_retry = true;
    }
}

} // namespace quorvel::RemLib::OcaLib
