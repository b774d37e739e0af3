#pragma once

#include "OcaLibTypes.h"

#include "IOcfLog.h"
#include "IOcfThread.h"
#include "OcaCommandHandler.h"
#include "OcaDeviceBuilder.h"
#include "OcaDeviceTimeManager.h"
#include "OcaFirmwareManager.h"

#include <QObject>

#include <atomic>

// The controller's own OCA node: its builder, the two managers that answer "not implemented",
// the discarding log sink, the OCA thread's body and the connection delegates.
namespace quorvel::RemLib::OcaLib {

class TOLVAR_EXPORT COcaBuilder : public OcaDeviceBuilder
{
public:
    COcaBuilder();
    ~COcaBuilder() override;

    bool BuildDeviceTimeManager() override;
    bool BuildFirmwareManager() override;
    bool DestroyFirmwareManager() override;
    bool DestroyDeviceTimeManager() override;
};

class TOLVAR_EXPORT COcaDeviceTimeManager : public OcaDeviceTimeManager
{
public:
    static COcaDeviceTimeManager *GetInstance();
    static void FreeInstance();
    static COcaDeviceTimeManager *m_pSingleton;

    OcaStatus GetDeviceTimeValue(std::uint64_t &value) const override;
    OcaStatus SetDeviceTimeValue(std::uint64_t value) override;
};

class TOLVAR_EXPORT COcaFirmwareManager : public OcaFirmwareManager
{
public:
    static COcaFirmwareManager *GetInstance();
    static void FreeInstance();
    static COcaFirmwareManager *m_pSingleton;

    OcaStatus GetComponentVersions(OcaList<OcaVersion> &versions) const override;
    OcaStatus StartUpdateProcess() override;
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override;
    OcaStatus AddImageData(std::uint32_t id, OcaBlob const &data) override;
    OcaStatus VerifyImage(OcaBlob const &verifyData) override;
    OcaStatus EndActiveImageUpdate() override;
    OcaStatus BeginPassiveComponentUpdate(OcaComponent component,
                                          OcaNetworkAddress const &serverAddress,
                                          OcaString const &updateFileName) override;
    OcaStatus EndUpdateProcess() override;
};

// The stack's log goes nowhere.
class TOLVAR_EXPORT COcaLogger : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t level, const std::string &line) override;
};

// The OCA thread: drives the host interfaces and the command handler until stopped.
class TOLVAR_EXPORT COcaHandlerThreadStart : public IOcfThread::IOcfThreadStart
{
public:
    explicit COcaHandlerThreadStart(unsigned int timeout);

    void OnThreadExecute() override;
    void StopRunning() { m_run = false; }
    // Rounds driven so far.
    int rounds() const { return m_rounds; }

private:
    std::atomic<bool> m_run { true };
    unsigned int m_timeout;
    std::atomic<int> m_rounds { 0 };
};

class TOLVAR_EXPORT COcaConnectionEstablishedDelegate
    : public QObject,
      public OcaCommandHandler::IConnectionEstablishedDelegate
{
    Q_OBJECT
public:
    COcaConnectionEstablishedDelegate();
    void OnConnectionEstablished(unsigned short sessionID) override;

signals:
    void connectionEstablished(OcaLibSessionId sessionId);
};

class TOLVAR_EXPORT COcaConnectionLostDelegate : public QObject,
                                                 public OcaCommandHandler::IConnectionLostDelegate
{
    Q_OBJECT
public:
    COcaConnectionLostDelegate();
    void OnConnectionLost(unsigned short sessionID) override;

signals:
    void connectionLost(OcaLibSessionId sessionId);
};

class TOLVAR_EXPORT COcaKeepAliveReceivedDelegate
    : public QObject,
      public OcaCommandHandler::IKeepAliveReceivedDelegate
{
    Q_OBJECT
public:
    COcaKeepAliveReceivedDelegate();
    void OnKeepAliveReceived(unsigned short sessionID) override;

signals:
    void connectionAlive(OcaLibSessionId sessionId);
};

} // namespace quorvel::RemLib::OcaLib
