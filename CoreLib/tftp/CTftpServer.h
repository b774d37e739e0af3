#pragma once

// TFTP server: serves one directory on one local address; every accepted request runs
// as a transfer of its own on a fresh socket, driven by a repeating check timer.

#include "strund_global.h"
#include "TftpSocketTools.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

class CTftpClientConnection;

class STRUND_EXPORT CTftpServer : public QObject
{
    Q_OBJECT

public:
    explicit CTftpServer(QObject *parent = nullptr);
    ~CTftpServer() override;

    // Binds the request port on address and serves rootDir. 0, or 3 when the bind failed.
    int startup(const QHostAddress &address, const QDir &rootDir);
    // Stops the server and drops every transfer; sends nothing, emits no finished signal.
    void terminate();

    bool isRunning() const;
    bool isSecureMode() const;
    // Secure mode serves only the last path component of a name; read per request.
    void setSecureMode(bool secure);

    // Port on which requests are taken (69); takes effect at the next startup.
    void setServerPort(quint16 port);
    quint16 serverPort() const;

    // When set, datagrams on the request port from senders outside the subnet are
    // dropped unanswered. Unset by default.
    void setAllowedSubnet(const QHostAddress &subnet, const QHostAddress &netmask);
    void clearAllowedSubnet();

    // A read-only server refuses every write request with "Access violation".
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

signals:
    void loggingInfo(QString logText);
    void progressInfo(QString ipAddress, int progress);
    void getRequestFromClient(QString ipAddrClient, QString fileName);
    void putRequestFromClient(QString ipAddrClient, QString fileName);
    void getRequestFromClientFinished(QString ipAddrClient, QString fileName, bool success);
    void putRequestFromClientFinished(QString ipAddrClient, QString fileName, bool success);

private slots:
    void onReadyRead_ServerSocket();
    void onReadyRead_ClientSocket();
    void on_tftpServerCheckTimeout();

private:
    enum class ERequestKind { Get, Put };

    int createAndBindServerSocket(const QHostAddress &address);
    void closeAndDeleteServerSocket();
    static QString buildIpKey(const QString &address, quint16 port);
    static QString buildIpKey(const CTftpClientConnection *transfer);
    void insertClientToTables(CTftpClientConnection *transfer);
    void terminateClientConn(CTftpClientConnection *transfer);
    // Ends a registered transfer and then emits its finished signal.
    void finishClientConn(CTftpClientConnection *transfer, bool success);

    int sendAck(CTftpClientConnection *transfer, quint16 block);
    int sendError(QUdpSocket *socket, const QHostAddress &address, quint16 port, quint16 code,
                  const QString &message);
    int sendData(CTftpClientConnection *transfer, quint16 block, const char *payload,
                 qint64 length);

    void processDatagram(const QByteArray &datagram, qint64 length, const QHostAddress &address,
                         quint16 port);
    bool processGetRequest(const QByteArray &datagram, qint64 length, const QHostAddress &address,
                           quint16 port, quint16 opcode);
    bool processPutRequest(const QByteArray &datagram, qint64 length, const QHostAddress &address,
                           quint16 port, quint16 opcode);
    // Parses a request and emits its start signal, before any check.
    void announceRequest(ERequestKind kind, const QByteArray &datagram, qint64 length,
                         const QHostAddress &address, QString *fileName, QString *mode);
    // Shared checks of both requests; a refused one is answered "Access violation".
    bool checkFieldsPresent(const QString &fileName, const QString &mode,
                            const QHostAddress &address, quint16 port);
    // The name as looked up below the root; a name that leaves it is refused.
    bool checkNameInsideRoot(ERequestKind kind, const QString &fileName,
                             const QHostAddress &address, quint16 port, QString *lookedUpName);
    bool lookUpName(const QString &fileName, QString *lookedUpName) const;
    // Answers "Access violation" to a name that leaves the root (also through a link).
    void refuseOutsideRoot(ERequestKind kind, const QString &fileName, const QHostAddress &address,
                           quint16 port);
    // Opens the looked-up name below the root, following symbolic links only while they stay
    // below it, and only a regular file. The errno of a failure in *error (EXDEV: it leaves
    // the root).
    std::unique_ptr<QFile> openBelowRoot(const QString &lookedUpName, QIODevice::OpenMode mode,
                                         int *error) const;
    // A request whose file cannot be opened: "File no found" when it (or, to write, its
    // folder) is missing, else "Access violation", from the request port.
    void refuseOpen(bool missing, const QHostAddress &address, quint16 port);
    std::unique_ptr<QUdpSocket> createTransferSocket();

    bool retransmitLastSentDataForGetReq(CTftpClientConnection *transfer);
    // An ERROR from the client or another opcode than expected ends the transfer: true.
    bool endOnUnexpectedOpcode(CTftpClientConnection *transfer, quint16 opcode, quint16 expected,
                               const QByteArray &datagram);
    void continueGetRequest(CTftpClientConnection *transfer, quint16 opcode,
                            const QByteArray &datagram);
    void continuePutRequest(CTftpClientConnection *transfer, quint16 opcode,
                            const QByteArray &datagram);
    enum class ETimeoutAction { Keep, EndSuccess, EndFailure };
    // Check-timer action on a transfer whose time-out has passed.
    ETimeoutAction handleTimeout(CTftpClientConnection *transfer);

    // Emits one log line; %1 is the prefix, %2... the arguments, substituted in one pass.
    void logLine(const char *format, const QStringList &args = QStringList());

    TftpSocketPtr serverSocket;
    QHash<QString, CTftpClientConnection *> clientsByIpKey;
    QHash<QUdpSocket *, CTftpClientConnection *> clientsBySocket;
    QDir rootDir;
    QTimer tftpServerCheckTimer;
    bool secureMode = false;
    bool running = false;

    quint16 m_serverPort;
    bool m_readOnly = false;
    bool m_hasAllowedSubnet = false;
    QHostAddress m_allowedSubnet;
    QHostAddress m_allowedNetmask;
};

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
