#pragma once

// A UDP peer on loopback for protocol tests. It owns one or more sockets, keeps every
// datagram they receive, and runs scripts of steps: send a packet, expect an exact
// packet within a bound, or expect silence. Every wait is bounded and runs the event
// loop, so code under test in the same thread keeps working.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QUdpSocket;

class ScriptedUdpPeer : public QObject
{
    Q_OBJECT

public:
    struct Datagram
    {
        QByteArray data;
        QHostAddress sender;
        quint16 senderPort = 0;
        int socket = 0;
        qint64 atMs = 0; // since the peer was created
    };

    struct Step
    {
        enum Kind { Send, Expect, Silence };
        Kind kind = Send;
        QByteArray bytes;
        int socket = 0;
        quint16 port = 0; // Send: target; 0 = the port that last sent to us
        int timeoutMs = 0;

        static Step send(const QByteArray &bytes, quint16 port = 0, int socket = 0);
        static Step expect(const QByteArray &bytes, int socket = 0, int timeoutMs = 3000);
        static Step silence(int ms);
    };

    explicit ScriptedUdpPeer(int socketCount = 1,
                             const QHostAddress &address = QHostAddress::LocalHost);
    ~ScriptedUdpPeer() override;

    bool isBound() const;
    quint16 port(int socket = 0) const;

    bool send(const QByteArray &bytes, quint16 port, int socket = 0,
              const QHostAddress &to = QHostAddress::LocalHost);
    // Takes the oldest datagram received (on one socket, or any when socket is -1).
    bool next(Datagram *out, int timeoutMs, int socket = -1);
    // Runs the event loop for ms milliseconds.
    void idle(int ms);
    // Runs the steps in order; on the first failure says what and where.
    bool run(const QVector<Step> &script, QString *failure);

    int pendingCount() const { return int(m_queue.size()); }
    quint16 lastSenderPort() const { return m_lastSenderPort; }
    void setLastSenderPort(quint16 port) { m_lastSenderPort = port; }
    // Sender port of every expected datagram matched by run(), in order.
    const QList<quint16> &matchedPorts() const { return m_matchedPorts; }
    qint64 elapsedMs() const;

    static QString describe(const QByteArray &packet);
    // A UDP port on 127.0.0.1 that was free a moment ago.
    static quint16 freePort();

private:
    void readPending(int socket);

    std::vector<std::unique_ptr<QUdpSocket>> m_sockets;
    std::vector<Datagram> m_queue;
    quint16 m_lastSenderPort = 0;
    QList<quint16> m_matchedPorts;
    qint64 m_startMs = 0;
};
