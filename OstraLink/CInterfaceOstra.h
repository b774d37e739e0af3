#pragma once

#include "CBoxProtocol.h"
#include "CCanInterface.h"
#include "CConfigParamOstra.h"
#include "IBoxProtocolHost.h"

#include <QHostAddress>

#include <memory>

class QAbstractSocket;
class QTimer;

namespace quorvel::Carnit {

class ATimer;

// CAN interface of the Ethernet box, over one TCP connection (supervised and reconnected)
// or UDP datagrams, speaking the box protocol. Lives in the thread that created it; read()
// may be called from another thread, write() by one caller at a time. A TCP open() runs the
// thread's event loop (user input excluded) while it waits for the box.
class CInterfaceOstra : public CCanInterface, private IBoxProtocolHost
{
    Q_OBJECT
    Q_INTERFACES(quorvel::Carnit::CCanInterface)
public:
    enum EErrorCode : int {
        CreateTcpSocketFailed = 100,
        CreateUdpSocketFailed = 101,
        NoIpSocket = 102,
        TcpConnectFailed = 103,
        UdpBindFailed = 104,
        UnknownProtocol = 105,
        QueueAllocationFailed = 106,
        FramerFailed = 107,
        SocketWriteFailed = 108,
        NoTcpConnection = 109
    };
    static constexpr int ConnectWaitMs = 1000;
    // The box takes this long after a TCP connection before it reads its first command.
    static constexpr int SettleMs = 20;
    static constexpr int ReconnectMs = 3000;
    static constexpr int ReadChunk = 1600;

    CInterfaceOstra();
    ~CInterfaceOstra() override;

    CCanInterface *copy() override;
    int reset(ESendIfcErrorNoComConnection sendIfcError) override;
    int open() override;
    int close() override;
    int read(CCanMessage &message) override;
    int write(const CCanMessage &message) override;
    int busload(int &percent) override;
    QString errorCodeToString(int code) override;
    QString interfaceErrorToString(int code) override;
    bool isOpened() override { return bool(m_socket); }
    unsigned int baudrateSetting() const override { return m_configParam.canBaudrate(); }
    bool setBaudrateSetting(unsigned int kbitPerSecond) override;
    int loadSettings(const QString &group) override;
    int saveSettings(const QString &group) override;
    int configDialog(QWidget *parent, Qt::WindowFlags flags) override;
    QString type() const override { return QString::fromLatin1(m_type); }
    int setCommonInfo(const CCommonInfo &info) override;

    virtual CConfigParamOstra configParam() const { return m_configParam; }
    virtual void setConfigParam(const CConfigParamOstra &param);

    // The protocol layer (tests look at its ring and bus-load state).
    CBoxProtocol &protocol() { return m_protocol; }
    // Debug trace to <AppLocalDataLocation>/logs/<unique name>.txt; off unless switched on.
    void setLogEnabled(bool on) { m_logEnabled = on; }
    // File the trace goes to.
    QString traceFilePath() const;

    // Translates the common and own texts; until then they are empty.
    static void retranslateErrorStrings();

    static const char *const m_type;
    static const char *const m_errorRcStrings[10];
    static const char *const m_errorIfcSigStrings[12];
    static QString m_errorRcStringsTr[10];
    static QString m_errorIfcSigStringsTr[12];

signals:
    void interfaceError(int error);
    void queuedInterfaceError(int error);
    // Received frames wait for read() (after each read of the connection that stored some).
    void framesReceived();

public slots:
    void onSocketConnected();
    void onSocketDisconnected();
    void onConnectSvTimerTimeout();
    void onReadyRead();
    void onBusloadPollTimeout();

private slots:
    void onQueuedInterfaceError(int error);

private:
    struct SocketDeleter
    {
        void operator()(QAbstractSocket *socket) const;
    };

    int openTcp();
    int openUdp();
    int tryToConnectOstraTcpSocket(bool wait, int timeoutMs, bool abortFirst);
    int waitForSettledConnection(int timeoutMs);
    void onBoxSettled();
    void closeCommunication();
    bool isTcp() const;
    bool boxIsBroadcast() const;
    void refreshProtocolParams();
    void readTcp();
    void readUdp();
    void trace(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    // IBoxProtocolHost
    int linkCheck() override;
    int writeFrame(const quint8 *bytes, int length) override;
    void boxMacAddress(const quint8 *mac) override;
    void boxInterfaceId(const QString &id) override;
    void boxFirmwareVersion(const QString &version) override;
    void boxInterfaceError(int error) override;
    void boxSpy(bool transmitted, const CCanMessage &message) override;

    CConfigParamOstra m_configParam;
    std::unique_ptr<QAbstractSocket, SocketDeleter> m_socket;
    std::unique_ptr<ATimer> m_connectSvTimer;
    // Runs from each TCP connection until the box has settled (then the init commands go).
    std::unique_ptr<QTimer> m_settleTimer;
    CBoxProtocol m_protocol;
    bool m_logEnabled = false;
    bool m_boxBroadcast = false; // box address is a broadcast address (UDP)
};

} // namespace quorvel::Carnit
