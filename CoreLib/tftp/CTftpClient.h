#pragma once

// TFTP client: moves one file at a time between a local file and a TFTP server. Every
// transfer that started (put or get returned 0) ends with exactly one finished signal.

#include "strund_global.h"
#include "TftpPacket.h"
#include "TftpSocketTools.h"

#include <QFileDevice>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

class STRUND_EXPORT CTftpClient : public QObject
{
    Q_OBJECT

public:
    // One number may mean one thing when put/get returns it and another when finished
    // reports it; both names are given.
    enum EResult : int {
        Success = 0,
        AlreadyRunning = 1,            // returned
        ServerError = 1,               // reported
        RequestResendFailed = 2,       // reported
        BindFailed = 3,                // returned
        AckSendFailed = 3,             // reported (put: resending DATA after a repeated ACK)
        RequestTooLong = 4,            // returned
        DataSendFailed = 4,            // reported
        LocalWriteFailed = 5,          // reported
        NoSocket = 5,                  // sendRequest without a socket
        RequestNotSent = 6,            // returned
        LocalReadFailed = 6,           // reported
        UnexpectedOpcode = 7,          // reported
        PacketNotSent = 7,             // sendAck / sendData
        UnexpectedBlockNumber = 8,     // reported
        PayloadTooLong = 8,            // sendData
        LocalFileMissing = 9,          // returned by put
        AnswerTimeout = 9,             // reported
        LocalFileNotOpened = 10,       // returned
        NoLocalAddress = 11,           // returned
    };
    Q_ENUM(EResult)

    explicit CTftpClient(QObject *parent = nullptr);
    ~CTftpClient() override;

    void setTimeoutWaitAnswer(int milliseconds);
    int timeoutWaitAnswer() const;
    void setNumTimeoutToAbort(unsigned count);
    unsigned numTimeoutToAbort() const;

    // Port to which requests go (69).
    void setServerPort(quint16 port);
    quint16 requestPort() const;

public slots:
    int put(const QHostAddress &tftpServerAddress, const QString &fileNameOnServer,
            const QString &mode, const QString &localFileName);
    // Receives into a temporary file beside localFileName that replaces it only when the
    // transfer succeeds; any other end leaves an earlier local file untouched.
    int get(const QHostAddress &tftpServerAddress, const QString &fileNameOnServer,
            const QString &mode, const QString &localFileName);

signals:
    void finished(int result);

private slots:
    void onReadyRead();
    void on_tftpAnswerTimerTimeout();

private:
    int start(quint16 opcode, const QHostAddress &address, const QString &fileName,
              const QString &mode);
    int createAndBindSocket(const QHostAddress &address);
    void closeAndDeleteSocket();
    void closeAndFinish(EResult result);
    int sendRequest(quint16 opcode, const QHostAddress &address, const QString &fileName,
                    const QString &mode);
    void flushRxDatagrams();
    bool processDatagram(const QByteArray &datagram, qint64 length, quint16 senderPort);
    bool processDatagramGet(const QByteArray &datagram, qint64 length, quint16 senderPort,
                            quint16 opcode);
    bool processDatagramPut(const QByteArray &datagram, qint64 length, quint16 senderPort,
                            quint16 opcode);
    // An ERROR (1) or another opcode than expected (7) ends the transfer: true.
    bool endOnUnexpectedOpcode(quint16 opcode, quint16 expected, const QByteArray &datagram,
                               qint64 length);
    // A packet from another port than the transfer's: answered "Unknown transfer ID" (an
    // ERROR excepted) and otherwise ignored.
    void answerStrayPacket(const QByteArray &datagram, const QHostAddress &sender,
                           quint16 senderPort);
    // Takes the first answer's port as the server's; false for another port afterwards.
    bool acceptSenderPort(quint16 senderPort);
    int sendAck(const QHostAddress &address, quint16 port, quint16 block);
    int sendData(const QHostAddress &address, quint16 port, quint16 block, const char *payload,
                 qint64 length);
    // Closes the local file; a received file is kept only when keep is set. False when
    // keeping it failed.
    bool closeFile(bool keep);

    TftpSocketPtr socket;
    QHostAddress tftpServerAddress;
    quint16 serverPort = 0;
    QString fileNameOnServer;
    QString mode;
    int m_timeoutWaitAnswer = 7000;
    unsigned m_numTimeoutToAbort = 3;
    unsigned timeoutCount = 0;
    QTimer tftpAnswerTimer;
    std::unique_ptr<QFileDevice> file; // QFile for put, QSaveFile for get
    quint16 blockNumber = 0;
    quint32 putTransfer = 0;
    bool waitingForFirstAnswer = false;
    bool lastDataSent = false;
    char dataBuffer[kTftpBlockSize] = {};
    qint64 dataLength = 0;
    quint16 m_requestPort = kTftpServerPort;
};

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
