#pragma once

// A TFTP client (RFC 1350, octet mode) as an amplifier runs one, bound to the amplifier's own
// address: one read or one write at a time, the server's first answer fixing its port, each
// packet sent again after a second of silence (five times at most). After the last block the
// socket stays open until the next transfer and acknowledges that block again if it comes again.
// Independent of the core library's TFTP code it is tested against.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QUdpSocket;

class AmpTftpClient : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        QString name;
        bool write = false;
        bool ok = false;
        bool aborted = false; // by abortAfterBlocks
        QByteArray data; // what was read
        int blocks = 0; // DATA blocks taken (read) or acknowledged (write)
        int errorCode = -1; // of an ERROR received; -1 none
        QString errorText; // its message, or "timeout"
    };

    explicit AmpTftpClient(const QHostAddress &local, QObject *parent = nullptr);
    ~AmpTftpClient() override;

    void setRetryMs(int ms) { m_retryMs = ms; }
    // Reads name; with abortAfterBlocks > 0 an ERROR goes to the server after that many blocks.
    // False when a transfer runs or the socket cannot be bound.
    bool get(const QHostAddress &server, quint16 port, const QString &name,
             int abortAfterBlocks = 0);
    // Writes data (less than 512 bytes: one block) as name.
    bool put(const QHostAddress &server, quint16 port, const QString &name, const QByteArray &data);
    bool isBusy() const { return m_busy; }

signals:
    void finished(const AmpTftpClient::Result &result);

private:
    bool begin(quint16 opcode, const QHostAddress &server, quint16 port, const QString &name);
    void onReadable();
    void onTimeout();
    void take(const QByteArray &packet, quint16 senderPort);
    void sendLast();
    void finish(bool ok);

    QHostAddress m_local;
    std::unique_ptr<QUdpSocket> m_socket;
    QTimer m_timer;
    int m_retryMs = 1000;
    int m_tries = 0;
    bool m_busy = false;
    QHostAddress m_server;
    quint16 m_requestPort = 0;
    quint16 m_serverPort = 0; // 0 until the first answer
    QByteArray m_last;
    quint16 m_block = 0;
    int m_abortAfter = 0;
    QByteArray m_writeData;
    Result m_result;
};
