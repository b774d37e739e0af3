#pragma once

#include "OcaLibTypes.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class Ocp1Network;
class IOcp1ServiceBrowser;
class Ocp1ConnectParameters;
class QTimer;

namespace quorvel::RemLib::OcaLib {

// One pending connect request, by device id or (id 0) by IP address.
class TOLVAR_EXPORT CDeviceConnectData
{
public:
    CDeviceConnectData();
    CDeviceConnectData(unsigned short deviceId, Ocp1ConnectParameters *parameters, bool secure);
    CDeviceConnectData(const QString &ipAddress, Ocp1ConnectParameters *parameters, bool secure);
    ~CDeviceConnectData();
    CDeviceConnectData(const CDeviceConnectData &) = delete;
    CDeviceConnectData &operator=(const CDeviceConnectData &) = delete;

    std::unique_ptr<Ocp1ConnectParameters> m_parameters;
    DeviceUniqueId m_deviceId = 0;
    QString m_ipAddress;
    bool m_retry = false;
    bool m_secure = false;
    bool m_connecting = false;
};

// Opens device connections on its own thread, one blocking attempt at a time, and retries
// the requests the list marks at every idle tick until the list withdraws them. It never ends
// itself: an idle tick with nothing pending only stops the tick until the next request.
class TOLVAR_EXPORT COcaDeviceConnectThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int DefaultIdleInterval = 10000;

    COcaDeviceConnectThread(Ocp1Network *network, IOcp1ServiceBrowser *browser);
    ~COcaDeviceConnectThread() override;

    void tryConnect(int index);
    CDeviceConnectData *findConnectData(unsigned short deviceId) const;
    CDeviceConnectData *findConnectData(const QString &ipAddress) const;
    void setSkipAllRequests(bool skip) { m_skipAllRequests = skip; }
    int pendingCount() const { return m_pending.size(); }

    // Tests only: the idle interval of threads started afterwards, in milliseconds.
    static void setIdleIntervalForTests(int milliseconds);
    static int idleInterval();

signals:
    void connectResult(DeviceUniqueId deviceId, OcaLibSessionId sessionId, bool secure);
    void connectResult(QString ipAddress, OcaLibSessionId sessionId, bool secure);
    // Before the result of a failed attempt by device id: why it failed.
    void connectFailed(DeviceUniqueId deviceId, OcaConnectFailure failure);

public slots:
    void onRemoveFromRemaining(DeviceUniqueId deviceId);
    void onRemoveFromRemaining(QString deviceIpAddress);
    void onRetryConnect(DeviceUniqueId deviceId);
    void onRetryConnect(QString deviceIpAddress);
    void onTryConnect(DeviceUniqueId deviceId, QString ipAddress, ushort port, QString serviceName,
                      bool secure);

protected slots:
    void onIdle();

protected:
    void run() override;

private:
    void removePending(CDeviceConnectData *data);

    Ocp1Network *m_network;
    IOcp1ServiceBrowser *m_browser;
    QList<CDeviceConnectData *> m_pending;
    QTimer *m_idleTimer = nullptr;
    std::atomic<bool> m_skipAllRequests { false };
};

} // namespace quorvel::RemLib::OcaLib
