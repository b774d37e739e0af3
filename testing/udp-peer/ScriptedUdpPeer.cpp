// Scripted UDP peer: receive queue, bounded waits and the step runner.
#include "ScriptedUdpPeer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUdpSocket>

ScriptedUdpPeer::Step ScriptedUdpPeer::Step::send(const QByteArray &bytes, quint16 port, int socket)
{
    Step step;
    step.kind = Send;
    step.bytes = bytes;
    step.port = port;
    step.socket = socket;
    return step;
}

ScriptedUdpPeer::Step ScriptedUdpPeer::Step::expect(const QByteArray &bytes, int socket,
                                                    int timeoutMs)
{
    Step step;
    step.kind = Expect;
    step.bytes = bytes;
    step.socket = socket;
    step.timeoutMs = timeoutMs;
    return step;
}

ScriptedUdpPeer::Step ScriptedUdpPeer::Step::silence(int ms)
{
    Step step;
    step.kind = Silence;
    step.timeoutMs = ms;
    return step;
}

ScriptedUdpPeer::ScriptedUdpPeer(int socketCount, const QHostAddress &address)
    : m_startMs(QDateTime::currentMSecsSinceEpoch())
{
    for (int i = 0; i < socketCount; ++i) {
        auto socket = std::make_unique<QUdpSocket>();
        if (socket->bind(address, 0))
            connect(socket.get(), &QUdpSocket::readyRead, this, [this, i] { readPending(i); });
        m_sockets.push_back(std::move(socket));
    }
}

ScriptedUdpPeer::~ScriptedUdpPeer() = default;

bool ScriptedUdpPeer::isBound() const
{
    for (const auto &socket : m_sockets) {
        if (socket->state() != QAbstractSocket::BoundState)
            return false;
    }
    return !m_sockets.empty();
}

quint16 ScriptedUdpPeer::port(int socket) const
{
    return m_sockets.at(size_t(socket))->localPort();
}

qint64 ScriptedUdpPeer::elapsedMs() const
{
    return QDateTime::currentMSecsSinceEpoch() - m_startMs;
}

bool ScriptedUdpPeer::send(const QByteArray &bytes, quint16 port, int socket, const QHostAddress &to)
{
    return m_sockets.at(size_t(socket))->writeDatagram(bytes, to, port) == bytes.size();
}

void ScriptedUdpPeer::readPending(int socket)
{
    QUdpSocket *s = m_sockets.at(size_t(socket)).get();
    while (s->hasPendingDatagrams()) {
        Datagram d;
        d.data.resize(int(qMax<qint64>(s->pendingDatagramSize(), 0)));
        const qint64 read = s->readDatagram(d.data.data(), d.data.size(), &d.sender, &d.senderPort);
        if (read < 0)
            break;
        d.data.resize(int(read));
        d.socket = socket;
        d.atMs = elapsedMs();
        m_queue.push_back(d);
    }
}

bool ScriptedUdpPeer::next(Datagram *out, int timeoutMs, int socket)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (socket < 0 || it->socket == socket) {
                if (out)
                    *out = *it;
                m_queue.erase(it);
                return true;
            }
        }
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        // Wake on any datagram or at the bound; the code under test runs meanwhile.
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        for (const auto &s : m_sockets)
            connect(s.get(), &QUdpSocket::readyRead, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        bound.start(int(left));
        loop.exec();
    }
}

void ScriptedUdpPeer::idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString ScriptedUdpPeer::describe(const QByteArray &packet)
{
    const QByteArray head = packet.left(24).toHex(' ');
    return QStringLiteral("[%1 bytes: %2%3]")
        .arg(packet.size())
        .arg(QString::fromLatin1(head), packet.size() > 24 ? QStringLiteral(" ...") : QString());
}

bool ScriptedUdpPeer::run(const QVector<Step> &script, QString *failure)
{
    m_matchedPorts.clear();
    for (int i = 0; i < script.size(); ++i) {
        const Step &step = script.at(i);
        QString problem;
        if (step.kind == Step::Send) {
            const quint16 target = step.port ? step.port : m_lastSenderPort;
            if (!send(step.bytes, target, step.socket))
                problem = QStringLiteral("could not send %1 to port %2")
                              .arg(describe(step.bytes))
                              .arg(target);
        } else if (step.kind == Step::Expect) {
            Datagram d;
            if (!next(&d, step.timeoutMs, step.socket)) {
                problem = QStringLiteral("expected %1, nothing came within %2 ms")
                              .arg(describe(step.bytes))
                              .arg(step.timeoutMs);
            } else if (d.data != step.bytes) {
                problem = QStringLiteral("expected %1, got %2")
                              .arg(describe(step.bytes), describe(d.data));
            } else {
                m_lastSenderPort = d.senderPort;
                m_matchedPorts.append(d.senderPort);
            }
        } else {
            Datagram d;
            if (next(&d, step.timeoutMs, -1))
                problem = QStringLiteral("expected silence, got %1").arg(describe(d.data));
        }
        if (!problem.isEmpty()) {
            if (failure)
                *failure = QStringLiteral("step %1: %2").arg(i).arg(problem);
            return false;
        }
    }
    return true;
}

quint16 ScriptedUdpPeer::freePort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}
