#include "AmpTftpClient.h"

#include <QUdpSocket>
#include <QtEndian>

namespace {

constexpr quint16 OpRrq = 1;
constexpr quint16 OpWrq = 2;
constexpr quint16 OpData = 3;
constexpr quint16 OpAck = 4;
constexpr quint16 OpError = 5;
constexpr int BlockSize = 512;
constexpr int MaxTries = 5;

QByteArray word(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<quint16>(value, bytes.data());
    return bytes;
}

quint16 wordAt(const QByteArray &packet, int at)
{
    return packet.size() >= at + 2 ? qFromBigEndian<quint16>(packet.constData() + at) : 0;
}

} // namespace

AmpTftpClient::AmpTftpClient(const QHostAddress &local, QObject *parent)
    : QObject(parent)
    , m_local(local)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AmpTftpClient::onTimeout);
}

AmpTftpClient::~AmpTftpClient() = default;

bool AmpTftpClient::get(const QHostAddress &server, quint16 port, const QString &name,
                        int abortAfterBlocks)
{
    m_abortAfter = abortAfterBlocks;
    return begin(OpRrq, server, port, name);
}

bool AmpTftpClient::put(const QHostAddress &server, quint16 port, const QString &name,
                        const QByteArray &data)
{
    m_writeData = data.left(BlockSize - 1);
    m_abortAfter = 0;
    return begin(OpWrq, server, port, name);
}

bool AmpTftpClient::begin(quint16 opcode, const QHostAddress &server, quint16 port,
                          const QString &name)
{
    if (m_busy) {
        return false;
    }
    m_socket = std::make_unique<QUdpSocket>();
    if (!m_socket->bind(m_local, 0)) {
        m_socket.reset();
        return false;
    }
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &AmpTftpClient::onReadable);
    m_busy = true;
    m_server = server;
    m_requestPort = port;
    m_serverPort = 0;
    m_block = opcode == OpRrq ? 1 : 0;
    m_result = Result();
    m_result.name = name;
    m_result.write = opcode == OpWrq;
    m_last = word(opcode) + name.toLatin1() + '\0' + QByteArray("octet") + '\0';
    m_tries = 0;
    sendLast();
    return true;
}

void AmpTftpClient::sendLast()
{
    ++m_tries;
    m_socket->writeDatagram(m_last, m_server, m_serverPort != 0 ? m_serverPort : m_requestPort);
    m_timer.start(m_retryMs);
}

void AmpTftpClient::onReadable()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        QByteArray packet(int(m_socket->pendingDatagramSize()), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read =
            m_socket->readDatagram(packet.data(), packet.size(), &sender, &senderPort);
        if (read < 4 || sender != m_server) {
            continue;
        }
        packet.truncate(int(read));
        take(packet, senderPort);
    }
}

void AmpTftpClient::take(const QByteArray &packet, quint16 senderPort)
{
    if (!m_busy) {
        // Dallying after the last block: its DATA again means our last ACK was lost.
        if (!m_result.write && m_result.ok && wordAt(packet, 0) == OpData &&
            wordAt(packet, 2) == quint16(m_block - 1) && senderPort == m_serverPort) {
            m_socket->writeDatagram(m_last, m_server, m_serverPort);
        }
        return;
    }
    if (m_serverPort == 0) {
        m_serverPort = senderPort;
    } else if (senderPort != m_serverPort) {
        m_socket->writeDatagram(word(OpError) + word(5) + "Unknown transfer ID" + '\0', m_server,
                                senderPort);
        return;
    }
    const quint16 opcode = wordAt(packet, 0);
    const quint16 block = wordAt(packet, 2);
    if (opcode == OpError) {
        m_result.errorCode = block;
        m_result.errorText = QString::fromLatin1(packet.mid(4)).section(QLatin1Char('\0'), 0, 0);
        finish(false);
    } else if (!m_result.write && opcode == OpData) {
        if (block == quint16(m_block - 1)) {
            m_socket->writeDatagram(m_last, m_server, m_serverPort); // our ACK was lost
            return;
        }
        if (block != m_block) {
            return;
        }
        const QByteArray payload = packet.mid(4);
        m_result.data += payload;
        ++m_result.blocks;
        if (m_abortAfter > 0 && m_result.blocks >= m_abortAfter) {
            m_socket->writeDatagram(word(OpError) + word(0) + "aborted" + '\0', m_server,
                                    m_serverPort);
            m_result.aborted = true;
            finish(false);
            return;
        }
        m_last = word(OpAck) + word(m_block);
        m_tries = 0;
        sendLast();
        ++m_block;
        if (payload.size() < BlockSize) {
            finish(true);
        }
    } else if (m_result.write && opcode == OpAck && block == m_block) {
        if (m_block == 1) {
            m_result.blocks = 1;
            finish(true);
            return;
        }
        m_block = 1;
        m_last = word(OpData) + word(1) + m_writeData;
        m_tries = 0;
        sendLast();
    }
}

void AmpTftpClient::onTimeout()
{
    if (!m_busy) {
        return;
    }
    if (m_tries >= MaxTries) {
        m_result.errorText = QStringLiteral("timeout");
        finish(false);
        return;
    }
    sendLast();
}

void AmpTftpClient::finish(bool ok)
{
    m_timer.stop();
    m_busy = false;
    m_result.ok = ok;
    // The socket stays until the next transfer, to acknowledge a repeated last block.
    const Result result = m_result;
    emit finished(result);
}
