// The simulated Ethernet box: its framing, its answers, its transports and its bus relay.
#include "BoxSimulator.h"

#include "VirtualCanBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace quorvel::Testing {

void writePty(int fd, const QByteArray &bytes); // BoxSimulatorPty.cpp

BoxSimulator::BoxSimulator(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
}

BoxSimulator::~BoxSimulator()
{
    closePty();
    if (m_busNode >= 0)
        VirtualCanBus::detachNode(m_busNode);
}

// Start 'C', length (command plus data), command, data, XOR of everything before, CR.
QByteArray BoxSimulator::frame(quint8 command, const QByteArray &data)
{
    QByteArray out;
    out.append(char(0x43));
    out.append(char(quint8(data.size() + 1)));
    out.append(char(command));
    out.append(data);
    quint8 x = 0;
    for (char c : qAsConst(out))
        x ^= quint8(c);
    out.append(char(x));
    out.append(char(0x0D));
    return out;
}

QByteArray BoxSimulator::canFrame(quint16 id, const QByteArray &data, bool withTimeStamp)
{
    QByteArray body;
    body.append(char(id >> 8));
    body.append(char(id & 0xFF));
    body.append(data);
    if (withTimeStamp)
        body.append(QByteArray::fromHex("00001234"));
    return frame(withTimeStamp ? 0x01 : 0x00, body);
}

QByteArray BoxSimulator::garbled(QByteArray frame)
{
    if (frame.size() >= 2)
        frame[frame.size() - 2] = char(frame.at(frame.size() - 2) ^ 0x5A);
    return frame;
}

QByteArray BoxSimulator::withoutEnd(QByteArray frame)
{
    if (!frame.isEmpty())
        frame[frame.size() - 1] = char(0x0A);
    return frame;
}

QByteArray BoxSimulator::oversized(int dataBytes)
{
    return frame(0x41, QByteArray(dataBytes, '\x11'));
}

void BoxSimulator::sendSplit(const QByteArray &bytes, int at, int delayMs)
{
    sendRaw(bytes.left(at));
    const QByteArray rest = bytes.mid(at);
    QTimer::singleShot(delayMs, this, [this, rest] { sendRaw(rest); });
}

void BoxSimulator::flood(int count)
{
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += canFrame(quint16(i & 0x7FF), QByteArray(1, char(i)), false);
    sendRaw(all);
}

bool BoxSimulator::listenTcp(const QHostAddress &address, quint16 port)
{
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &BoxSimulator::onNewConnection);
    }
    return m_server->listen(address, port);
}

quint16 BoxSimulator::tcpPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void BoxSimulator::stopListening()
{
    if (m_server)
        m_server->close();
}

void BoxSimulator::dropConnection()
{
    if (m_client) {
        m_client->abort();
        m_client->deleteLater();
        m_client.clear();
    }
}

bool BoxSimulator::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void BoxSimulator::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        dropConnection();
        m_client = socket;
        m_state = 0;
        connect(socket, &QTcpSocket::readyRead, this, &BoxSimulator::onTcpReadyRead);
    }
}

void BoxSimulator::onTcpReadyRead()
{
    if (m_client)
        feed(m_client->readAll());
}

bool BoxSimulator::bindUdp(const QHostAddress &address, quint16 port)
{
    if (!m_udp) {
        m_udp = new QUdpSocket(this);
        connect(m_udp, &QUdpSocket::readyRead, this, &BoxSimulator::onUdpReadyRead);
    }
    return m_udp->bind(address, port);
}

quint16 BoxSimulator::udpPort() const
{
    return m_udp ? m_udp->localPort() : 0;
}

void BoxSimulator::onUdpReadyRead()
{
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_udp->receiveDatagram();
        m_udpPeer = d.senderAddress();
        m_udpPeerPort = quint16(d.senderPort());
        m_state = 0;
        feed(d.data());
    }
}

void BoxSimulator::sendRaw(const QByteArray &bytes)
{
    if (m_ptyMaster >= 0) {
        writePty(m_ptyMaster, bytes);
    } else if (m_client) {
        m_client->write(bytes);
        m_client->flush();
    } else if (m_udp && m_udpPeerPort) {
        m_udp->writeDatagram(bytes, m_udpPeer, m_udpPeerPort);
    }
}

void BoxSimulator::sendErrorStatus(quint8 bits)
{
    sendRaw(frame(0x42, QByteArray(1, char(bits))));
}

void BoxSimulator::sendCan(quint16 id, const QByteArray &data, bool withTimeStamp)
{
    countFrame();
    sendRaw(canFrame(id, data, withTimeStamp));
}

void BoxSimulator::countFrame()
{
    m_frameTimes.push_back(m_clock.elapsed());
    busloadCount(); // drops the times older than the interval
}

quint16 BoxSimulator::busloadCount()
{
    const qint64 since = m_clock.elapsed() - m_measureIntervalMs;
    while (!m_frameTimes.empty() && m_frameTimes.front() <= since)
        m_frameTimes.pop_front();
    if (m_fixedBusloadCount)
        return *m_fixedBusloadCount;
    return quint16(qMin<size_t>(m_frameTimes.size(), 0xFFFF));
}

// Deframer of the box: start, length, then length + 2 more bytes (body, checksum, CR).
void BoxSimulator::feed(const QByteArray &bytes)
{
    for (char c : bytes) {
        const quint8 b = quint8(c);
        if (m_state == 0) {
            if (b == 0x43) {
                m_rx = QByteArray(1, char(b));
                m_state = 1;
            }
            continue;
        }
        m_rx.append(char(b));
        if (m_state == 1) {
            m_expect = 2 + b + 2;
            m_state = 2;
            continue;
        }
        if (m_rx.size() < m_expect)
            continue;
        m_state = 0;
        quint8 x = 0;
        for (int i = 0; i < m_rx.size() - 2; ++i)
            x ^= quint8(m_rx.at(i));
        if (quint8(m_rx.at(m_rx.size() - 2)) != x || quint8(m_rx.back()) != 0x0D)
            continue;
        const quint8 command = quint8(m_rx.at(2));
        const QByteArray data = m_rx.mid(3, m_rx.size() - 5);
        m_received.append({m_clock.elapsed(), command, data});
        handle(command, data);
    }
}

void BoxSimulator::handle(quint8 command, const QByteArray &data)
{
    if (m_usbModel && handleUsb(command, data))
        return;
    switch (command) {
    case 0x00:
        if (m_busNode >= 0 && data.size() >= 2) {
            CanFrame f;
            f.id = quint16(((quint8(data[0]) & 0x07) << 8) | quint8(data[1]));
            f.length = quint8(qMin(8, data.size() - 2));
            for (int i = 0; i < f.length; ++i)
                f.data[size_t(i)] = quint8(data[2 + i]);
            VirtualCanBus::send(m_busNode, f);
            countFrame();
        }
        break;
    case 0x40: {
        QByteArray body = m_deviceIdText;
        body.append('\0');
        body.append(QByteArray::fromHex("0102"));
        sendRaw(frame(0x40, body));
        break;
    }
    case 0x41:
        sendRaw(frame(0x41, m_versionReply));
        break;
    case 0x44:
        sendRaw(frame(0x44, m_mac));
        break;
    case 0x47: {
        const quint16 frames = busloadCount();
        QByteArray count;
        count.append(char(frames & 0xFF));
        count.append(char(frames >> 8));
        sendRaw(frame(0x47, count));
        break;
    }
    case 0x57:
        sendRaw(frame(0x57, data));
        break;
    case 0xA4:
        if (data.size() >= 2) // high byte first
            m_measureIntervalMs = qMax(1, (quint8(data[0]) << 8) | quint8(data[1]));
        if (m_echoA4)
            sendRaw(frame(0xA4, data));
        break;
    default:
        break; // 0xC0 and the rest: recorded only
    }
}

QList<quint8> BoxSimulator::commands() const
{
    QList<quint8> out;
    for (const Received &r : m_received)
        out << r.command;
    return out;
}

bool BoxSimulator::waitForFrames(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_received.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return m_received.size() >= count;
}

void BoxSimulator::attachBus(const QString &bus)
{
    // Again: moves to a new node (after a reset of the buses, for one).
    if (m_busNode >= 0)
        VirtualCanBus::detachNode(m_busNode);
    m_busNode = VirtualCanBus::attachNode(bus, QStringLiteral("boxsim"));
    if (!m_busPoll) {
        m_busPoll = new QTimer(this);
        connect(m_busPoll, &QTimer::timeout, this, &BoxSimulator::pollBus);
        m_busPoll->start(2);
    }
}

void BoxSimulator::pollBus()
{
    const QList<CanBusRecord> records = VirtualCanBus::take(m_busNode);
    for (const CanBusRecord &r : records) {
        QByteArray data(reinterpret_cast<const char *>(r.frame.data.data()), r.frame.length);
        sendCan(r.frame.id, data, false);
    }
}

// --- ident responder ---

IdentResponder::IdentResponder(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
}

IdentResponder::~IdentResponder() = default;

bool IdentResponder::bind(const QHostAddress &address, quint16 port)
{
    if (!m_socket) {
        m_socket = new QUdpSocket(this);
        connect(m_socket, &QUdpSocket::readyRead, this, &IdentResponder::onReadyRead);
    }
    return m_socket->bind(address, port, QUdpSocket::ShareAddress);
}

QByteArray IdentResponder::reply(const QList<Record> &records, int announced)
{
    QByteArray out(4, '\0');
    out[3] = char(announced < 0 ? records.size() : announced);
    for (const Record &r : records) {
        QByteArray rec(64, '\0');
        rec[0] = char(r.ip >> 24);
        rec[1] = char(r.ip >> 16);
        rec[2] = char(r.ip >> 8);
        rec[3] = char(r.ip);
        rec[4] = char(r.mode);
        rec[5] = char(r.protocol);
        rec[6] = char(r.port >> 8);
        rec[7] = char(r.port);
        rec.replace(8, 6, r.mac.left(6));
        rec.replace(36, qMin(28, r.hostname.size()), r.hostname.left(28));
        out.append(rec.left(64));
    }
    return out;
}

void IdentResponder::onReadyRead()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        const QByteArray bytes = d.data();
        m_requests.append({m_clock.elapsed(), d.senderAddress(), d.destinationAddress(), bytes});
        if (bytes.size() < 3 || quint8(bytes.at(2)) != 0x80)
            continue;
        const QHostAddress destination = d.destinationAddress();
        const bool broadcast = destination == QHostAddress(QHostAddress::Broadcast)
            || (destination.protocol() == QAbstractSocket::IPv4Protocol
                && (destination.toIPv4Address() & 0xFF) == 0xFF);
        if (broadcast && m_ignoreBroadcast)
            continue;
        const QHostAddress peer = d.senderAddress();
        const quint16 port = quint16(d.senderPort());
        const QByteArray answer = m_reply;
        QTimer::singleShot(m_delayMs, this, [this, peer, port, answer] {
            m_socket->writeDatagram(answer, peer, port);
        });
    }
}

} // namespace quorvel::Testing
