#pragma once

// State of one server-side transfer: its socket, client, file and block position.

#include "TftpPacket.h"
#include "TftpSocketTools.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

// Deleter for the transfer's file: closes it and deletes it through the event loop.
struct TftpFileRelease
{
    void operator()(QFile *file) const;
};

class CTftpClientConnection : public QObject
{
public:
    enum ERequestType : quint32 { RequestGet = 1, RequestPut = 2 };

    explicit CTftpClientConnection(QObject *parent = nullptr);
    // Takes ownership of socket and file.
    CTftpClientConnection(QUdpSocket *socket, const QHostAddress &clientAddress, quint16 clientPort,
                          quint32 requestType, const QString &mode, QFile *file, QObject *parent);
    ~CTftpClientConnection() override;

    void closeAndDeleteSocket();
    void closeAndFreeFileObject();
    // Release the current object and take the new one.
    void setSocket(QUdpSocket *newSocket);
    void setFile(QFile *newFile);

    TftpSocketPtr socket;
    QHostAddress clientAddress;
    quint16 clientPort = 0;
    QString fileName;
    QString secureFileName;
    quint32 requestType = 0;
    QString mode;
    std::unique_ptr<QFile, TftpFileRelease> file;
    quint16 progressStepBlocks = 0;
    quint32 progressStepPercent = 0;
    quint32 progressPercent = 0;
    quint16 blockNumber = 0;
    bool lastBlock = false;
    char dataBuffer[kTftpBlockSize] = {};
    qint64 dataLength = 0;
    QElapsedTimer lastSendTime;
    quint32 txRetransmissionCounter = 0;
};

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
