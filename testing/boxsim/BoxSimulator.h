#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <deque>
#include <optional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace quorvel::Testing {

// A simulated Ethernet-to-CAN box for tests, written from the box protocol's byte tables
// with a framer and deframer of its own. It answers the host's requests, records every
// frame it receives with its time, sends error reports, CAN frames and raw bytes on demand,
// and relays CAN frames to and from a virtual CAN bus. Transports: a TCP server (one
// client at a time; drop, refuse) and a UDP endpoint that answers the last sender.
class BoxSimulator : public QObject
{
    Q_OBJECT
public:
    struct Received
    {
        qint64 timeMs = 0;
        quint8 command = 0;
        QByteArray data;
    };

    explicit BoxSimulator(QObject *parent = nullptr);
    ~BoxSimulator() override;

    // --- the box's own framing ---
    static QByteArray frame(quint8 command, const QByteArray &data);
    static QByteArray canFrame(quint16 id, const QByteArray &data, bool withTimeStamp);
    // Faulty frames: checksum flipped, end byte replaced, a data part of any length.
    static QByteArray garbled(QByteArray frame);
    static QByteArray withoutEnd(QByteArray frame);
    static QByteArray oversized(int dataBytes);

    // --- transports ---
    bool listenTcp(const QHostAddress &address, quint16 port = 0);
    quint16 tcpPort() const;
    void stopListening();
    void dropConnection();
    bool hasClient() const;
    bool bindUdp(const QHostAddress &address, quint16 port = 0);
    quint16 udpPort() const;
    // Where the last datagram came from (the host's socket).
    QHostAddress udpPeer() const { return m_udpPeer; }
    quint16 udpPeerPort() const { return m_udpPeerPort; }

    // Pseudo-terminal transport (the USB box): a pty whose slave is reached through the
    // symlink linkPath, a stable device name. unplugPty closes the master (the host's slave
    // then reads EIO); replugPty makes a new pty and re-points the link. Served by the
    // event loop of the simulator's thread. Switches the model to the USB box's replies.
    bool startPty(const QString &linkPath);
    void unplugPty();
    bool replugPty();
    QString ptyLink() const { return m_ptyLink; }

    // --- model ---
    // Data of the 0x41 reply (at least four bytes; bytes 2, 3 = 2, 3 ask for a 0x40 text).
    void setVersionReply(const QByteArray &data) { m_versionReply = data; }
    // Text of the 0x40 reply (the two device-id bytes follow it).
    void setDeviceIdText(const QByteArray &text) { m_deviceIdText = text; }
    void setMac(const QByteArray &mac) { m_mac = mac; }
    // The 0x47 reply counts the CAN frames the box passed (both ways) in the last measurement
    // interval (the 0xA4 setting, 1,000 ms at start); a count set here is reported instead.
    void setBusloadCount(quint16 count) { m_fixedBusloadCount = count; }
    // USB box: baud code of its connection (0x56 reply; a 0x57 sets it), and commands whose
    // setting replies refuse (their first data bytes inverted).
    void setBaudCode(const QByteArray &code) { m_baudCode = code; }
    void setRefused(const QList<quint8> &commands) { m_refused = commands; }
    // Whether 0xA4 is echoed (bus-load measurement by the box).
    void setEchoBusloadInterval(bool on) { m_echoA4 = on; }

    // --- sending to the host ---
    void sendRaw(const QByteArray &bytes);
    void sendErrorStatus(quint8 bits);
    void sendCan(quint16 id, const QByteArray &data, bool withTimeStamp = false);
    // Sends bytes in two writes split at a byte, the second after delayMs.
    void sendSplit(const QByteArray &bytes, int at, int delayMs = 20);
    // Sends count CAN frames (ids count up from 0) in one go.
    void flood(int count);

    // --- recording ---
    QList<Received> received() const { return m_received; }
    QList<quint8> commands() const;
    void clearReceived() { m_received.clear(); }
    // Runs the event loop until count frames were received (at most timeoutMs).
    bool waitForFrames(int count, int timeoutMs);
    qint64 nowMs() const { return m_clock.elapsed(); }

    // --- virtual CAN bus ---
    // Relays between the host and a node on the bus; called again, it takes a new node.
    void attachBus(const QString &bus);

private:
    void onNewConnection();
    void onTcpReadyRead();
    void onUdpReadyRead();
    void feed(const QByteArray &bytes);
    void handle(quint8 command, const QByteArray &data);
    void countFrame();
    quint16 busloadCount();
    void pollBus();
    bool openPty();
    void closePty();
    void onPtyReadable();
    bool handleUsb(quint8 command, const QByteArray &data);

    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    QUdpSocket *m_udp = nullptr;
    QHostAddress m_udpPeer;
    quint16 m_udpPeerPort = 0;
    QElapsedTimer m_clock;
    QList<Received> m_received;

    // deframer
    int m_state = 0;
    QByteArray m_rx;
    int m_expect = 0;

    QByteArray m_versionReply = QByteArray::fromHex("00000407");
    QByteArray m_deviceIdText = "Ostra V1 SW02.05";
    QByteArray m_mac = QByteArray::fromHex("000a1b2c3d4e");
    std::optional<quint16> m_fixedBusloadCount;
    int m_measureIntervalMs = 1000;
    std::deque<qint64> m_frameTimes; // when each CAN frame passed, for the bus-load count
    bool m_echoA4 = true;

    // pty transport and USB model
    bool m_usbModel = false;
    int m_ptyMaster = -1;
    int m_ptySlave = -1;
    QSocketNotifier *m_ptyNotifier = nullptr;
    QString m_ptyLink;
    QByteArray m_baudCode = QByteArray::fromHex("ff080c5b");
    QList<quint8> m_refused;

    int m_busNode = -1;
    QTimer *m_busPoll = nullptr;
};

// The boxes' ident service: answers each request on its UDP port with configured records
// (or raw bytes), optionally only to requests sent to its own address, after a delay.
class IdentResponder : public QObject
{
    Q_OBJECT
public:
    struct Record
    {
        quint32 ip = 0;
        quint8 mode = 2;
        quint8 protocol = 0;
        quint16 port = 30000;
        QByteArray mac = QByteArray(6, '\0');
        QByteArray hostname; // up to 28 bytes, copied as they are
    };
    struct Request
    {
        qint64 timeMs = 0;
        QHostAddress sender;
        QHostAddress destination;
        QByteArray bytes;
    };

    explicit IdentResponder(QObject *parent = nullptr);
    ~IdentResponder() override;

    bool bind(const QHostAddress &address, quint16 port = 33333);
    static QByteArray reply(const QList<Record> &records, int announced = -1);
    void setRecords(const QList<Record> &records) { m_reply = reply(records); }
    void setRawReply(const QByteArray &bytes) { m_reply = bytes; }
    void setIgnoreBroadcast(bool on) { m_ignoreBroadcast = on; }
    void setReplyDelayMs(int ms) { m_delayMs = ms; }
    QList<Request> requests() const { return m_requests; }
    qint64 nowMs() const { return m_clock.elapsed(); }

private:
    void onReadyRead();

    QUdpSocket *m_socket = nullptr;
    QByteArray m_reply;
    bool m_ignoreBroadcast = false;
    int m_delayMs = 0;
    QElapsedTimer m_clock;
    QList<Request> m_requests;
};

} // namespace quorvel::Testing
