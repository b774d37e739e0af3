// Ethernet box interface: TCP and UDP sockets, connection supervision and receiving.
#include "CInterfaceOstra.h"

#include "ATimer.h"

#include <QEventLoop>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace quorvel::Carnit {

namespace {

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace

// The limited broadcast address or the broadcast address of one of the host's networks.
bool CInterfaceOstra::boxIsBroadcast() const
{
    const QHostAddress box = m_configParam.ipAddress();
    if (sameAddress(box, QHostAddress(QHostAddress::Broadcast)))
        return true;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &ifc : interfaces) {
        const QList<QNetworkAddressEntry> entries = ifc.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (!entry.broadcast().isNull() && sameAddress(entry.broadcast(), box))
                return true;
        }
    }
    return false;
}

int CInterfaceOstra::openTcp()
{
    auto *socket = new QTcpSocket;
    m_socket.reset(socket);
    connect(socket, &QTcpSocket::connected, this, &CInterfaceOstra::onSocketConnected);
    connect(socket, &QTcpSocket::disconnected, this, &CInterfaceOstra::onSocketDisconnected);
    connect(socket, &QTcpSocket::readyRead, this, &CInterfaceOstra::onReadyRead);
    connect(m_connectSvTimer.get(), &ATimer::timeout, this,
            &CInterfaceOstra::onConnectSvTimerTimeout);
    if (tryToConnectOstraTcpSocket(true, ConnectWaitMs, true) != OK)
        return TcpConnectFailed;
    return OK;
}

int CInterfaceOstra::openUdp()
{
    auto *socket = new QUdpSocket;
    m_socket.reset(socket);
    connect(socket, &QUdpSocket::readyRead, this, &CInterfaceOstra::onReadyRead);
    const QHostAddress local = m_configParam.udpBindAnyIp() ? QHostAddress(QHostAddress::AnyIPv4)
                                                            : m_configParam.localIpAddress();
    if (!socket->bind(local, 0))
        return UdpBindFailed;
    m_commonInfo.setConnectionState(CCommonInfo::Connected);
    m_protocol.initEthernet(RmInitNoResetCAN);
    return OK;
}

int CInterfaceOstra::tryToConnectOstraTcpSocket(bool wait, int timeoutMs, bool abortFirst)
{
    if (!m_socket)
        return NoIpSocket;
    const auto state = m_socket->state();
    const bool busy =
        state == QAbstractSocket::ConnectingState || state == QAbstractSocket::HostLookupState
        || state == QAbstractSocket::ConnectedState;
    if (abortFirst) {
        if (state != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        m_socket->connectToHost(m_configParam.ipAddress(), m_configParam.port(),
                                QIODevice::ReadWrite);
    } else if (!busy) {
        m_socket->connectToHost(m_configParam.ipAddress(), m_configParam.port(),
                                QIODevice::ReadWrite);
    }
    const auto after = m_socket->state();
    if (after != QAbstractSocket::ConnectingState && after != QAbstractSocket::HostLookupState
        && after != QAbstractSocket::ConnectedState)
        return TcpConnectFailed;
    if (wait)
        return waitForSettledConnection(timeoutMs);
    m_connectSvTimer->start(timeoutMs);
    return OK;
}

// open() answers only once the box is reached, yet the thread's loop keeps turning while the
// connection is made (timers, sockets and painting go on; user input waits until the answer):
// a local loop runs until the box has settled after the connection (its init commands are
// out), the connection failed or went, the socket was closed meanwhile, or the time-out
// passed without a connection. The time-out bounds the connection only, as the settling
// that follows it is bounded by itself.
int CInterfaceOstra::waitForSettledConnection(int timeoutMs)
{
    const QPointer<QAbstractSocket> socket(m_socket.get());
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    // The whole time-out, never less (a coarse timer may end up to 5 % early).
    bound.setTimerType(Qt::PreciseTimer);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(socket, &QAbstractSocket::connected, &bound, &QTimer::stop);
    connect(socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(socket, &QAbstractSocket::stateChanged, &loop,
            [&loop](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState)
                    loop.quit();
            });
    connect(socket, &QObject::destroyed, &loop, &QEventLoop::quit);
    // After onBoxSettled, which was connected first.
    connect(m_settleTimer.get(), &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto settled = [&] {
        return socket && socket->state() == QAbstractSocket::ConnectedState
            && !m_settleTimer->isActive();
    };
    const auto waiting = [&] {
        return socket && socket == m_socket.get()
            && (socket->state() == QAbstractSocket::ConnectingState
                || socket->state() == QAbstractSocket::HostLookupState
                || (socket->state() == QAbstractSocket::ConnectedState
                    && m_settleTimer->isActive()));
    };
    // A connection made at once (loopback) has already run onSocketConnected.
    if (waiting()) {
        bound.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!socket || socket != m_socket.get() || !settled())
        return TcpConnectFailed;
    return OK;
}

void CInterfaceOstra::onSocketConnected()
{
    if (!isTcp())
        return;
    trace("connected");
    m_commonInfo.setConnectionState(CCommonInfo::Connected);
    m_connectSvTimer->stop();
    m_settleTimer->start();
}

void CInterfaceOstra::onBoxSettled()
{
    if (!isTcp() || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_protocol.initEthernet(RmInitNoResetCAN);
}

void CInterfaceOstra::onSocketDisconnected()
{
    if (!isTcp())
        return;
    trace("disconnected");
    m_settleTimer->stop();
    emit queuedInterfaceError(0);
    tryToConnectOstraTcpSocket(false, ReconnectMs, false);
}

void CInterfaceOstra::onConnectSvTimerTimeout()
{
    if (!isTcp())
        return;
    tryToConnectOstraTcpSocket(false, ReconnectMs, false);
}

void CInterfaceOstra::onReadyRead()
{
    if (!m_socket)
        return;
    if (isTcp())
        readTcp();
    else
        readUdp();
    if (m_protocol.storedFrames() > 0)
        emit framesReceived();
}

void CInterfaceOstra::readTcp()
{
    quint8 buffer[ReadChunk];
    qint64 remaining = m_socket->bytesAvailable();
    while (remaining > 0 && m_socket) {
        const qint64 got = m_socket->read(reinterpret_cast<char *>(buffer),
                                          qMin<qint64>(remaining, ReadChunk));
        if (got <= 0) {
            emit queuedInterfaceError(3);
            break;
        }
        remaining -= got;
        m_protocol.rxRmDeframer(buffer, got);
    }
}

// Datagrams from another sender than the box are dropped unless "receive any IP address"
// is on or the box address is a broadcast address; the host's own datagrams never count.
// A failed read (-1) is the only error: an empty datagram, from whatever sender, is dropped.
void CInterfaceOstra::readUdp()
{
    auto *socket = static_cast<QUdpSocket *>(m_socket.get());
    const bool anyIp = m_configParam.udpBindAnyIp();
    const bool broadcast = m_boxBroadcast;
    quint8 buffer[ReadChunk];
    while (m_socket && socket->hasPendingDatagrams()) {
        QHostAddress sender;
        const qint64 got =
            socket->readDatagram(reinterpret_cast<char *>(buffer), ReadChunk, &sender);
        // Only a failed read is an error; an empty datagram is valid UDP and carries nothing.
        if (got < 0) {
            emit queuedInterfaceError(3);
            break;
        }
        if (anyIp && sameAddress(sender, m_configParam.localIpAddress()))
            continue;
        if (broadcast && sameAddress(sender, socket->localAddress()))
            continue;
        if (!anyIp && !broadcast && !sameAddress(sender, m_configParam.ipAddress()))
            continue;
        if (got > 0)
            m_protocol.rxRmDeframer(buffer, got);
    }
}

int CInterfaceOstra::linkCheck()
{
    return m_socket ? int(OK) : int(NoIpSocket);
}

int CInterfaceOstra::writeFrame(const quint8 *bytes, int length)
{
    qint64 written = -1;
    if (isTcp()) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return NoTcpConnection;
        written = m_socket->write(reinterpret_cast<const char *>(bytes), length);
    } else {
        written = static_cast<QUdpSocket *>(m_socket.get())
                      ->writeDatagram(reinterpret_cast<const char *>(bytes), length,
                                      m_configParam.ipAddress(), m_configParam.port());
    }
    return written == length ? int(OK) : int(SocketWriteFailed);
}

} // namespace quorvel::Carnit
