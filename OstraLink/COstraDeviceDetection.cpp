// One box scan: sockets per local address, ident requests, answers and their records.
#include "COstraDeviceDetection.h"

#include "COstraDeviceDetectionThread.h"
#include "OstraNames.h"
#include "macHelpers/MacHelpers.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>

namespace quorvel::Carnit {

bool COstraDeviceDetection::m_staticPartInit = false;
bool COstraDeviceDetection::m_macOS_10_3_or_less = false;

COstraDeviceDetection::COstraDeviceDetection(const QList<QHostAddress> &dedicated,
                                             bool excludeLoopbackIf, quint16 ddtPort,
                                             QObject *parent)
    : QObject(parent)
    , m_excludeLoopbackIf(excludeLoopbackIf)
    , m_ddtPort(ddtPort)
    , m_dedicated(dedicated)
{
    initStaticPart();
}

COstraDeviceDetection::~COstraDeviceDetection()
{
    deleteSockets();
}

// Once per program: which broadcast destination the platform wants (see
// broadcastDestination). Scans run one at a time, so the first scan thread writes it alone.
// Only macOS up to 10.3 needs the subnet-directed broadcast; a version of 0 is no macOS (the
// Linux layer answers 0.0.0).
void COstraDeviceDetection::initStaticPart()
{
    if (m_staticPartInit)
        return;
    int major = 0;
    int minor = 0;
    int bugFix = 0;
    CoreLib::macOSVersion(major, minor, bugFix);
    m_macOS_10_3_or_less = major > 0 && (major < 10 || (major == 10 && minor <= 3));
    m_staticPartInit = true;
}

// The limited broadcast, which a box takes whatever its own address: one outside the local
// subnet drops a subnet-directed broadcast of that subnet, and that is the box a user most
// needs the scan for. The subnet-directed broadcast only where the platform needs it.
// Entries without a broadcast address (IPv6) have no destination.
QHostAddress COstraDeviceDetection::broadcastDestination(const QNetworkAddressEntry &entry)
{
    if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress();
    if (m_macOS_10_3_or_less)
        return entry.broadcast();
    return QHostAddress(QHostAddress::Broadcast);
}

void COstraDeviceDetection::fillNetworkInterfaceLists()
{
    m_allInterfaces = QNetworkInterface::allInterfaces();
    m_usedInterfaces.clear();
    for (const QNetworkInterface &ifc : qAsConst(m_allInterfaces)) {
        if (m_excludeLoopbackIf && (ifc.flags() & QNetworkInterface::IsLoopBack))
            continue;
        m_usedInterfaces.append(ifc);
    }
}

void COstraDeviceDetection::createSockets()
{
    for (const QNetworkInterface &ifc : qAsConst(m_usedInterfaces)) {
        const QList<QNetworkAddressEntry> entries = ifc.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            auto *socket = new QUdpSocket;
            if (!socket->bind(entry.ip(), 0)) {
                delete socket;
                continue;
            }
            connect(socket, &QUdpSocket::readyRead, this,
                    &COstraDeviceDetection::readPendingDatagrams);
            m_sockets.append({socket, entry, ifc.index()});
        }
    }
}

void COstraDeviceDetection::closeSockets()
{
    for (const t_ddtCommunicationSocket &s : qAsConst(m_sockets))
        s.socket->close();
}

void COstraDeviceDetection::deleteSockets()
{
    for (const t_ddtCommunicationSocket &s : qAsConst(m_sockets))
        delete s.socket;
    m_sockets.clear();
}

QByteArray COstraDeviceDetection::buildRequest(quint16 sequence)
{
    QByteArray request(RequestSize, '\0');
    request[0] = char(sequence & 0xFF);
    request[1] = char(sequence >> 8);
    request[2] = char(0x80);
    request[3] = char(0x01);
    request.replace(4 + 14, 4, "Ost ", 4);
    return request;
}

void COstraDeviceDetection::sendIdentRequests()
{
    m_answers.clear();
    quint16 sequence = 0;
    bool previousSent = false;
    for (const t_ddtCommunicationSocket &s : qAsConst(m_sockets)) {
        if (previousSent)
            COstraDeviceDetectionThread::ddtSleep(BroadcastPauseMs);
        previousSent = false;
        const QByteArray request = buildRequest(sequence);
        const QHostAddress destination = broadcastDestination(s.entry);
        if (!destination.isNull()
            && s.socket->writeDatagram(broadcastDatagram(request, destination, s)) == RequestSize) {
            previousSent = true;
            ++sequence;
        }
        for (const QHostAddress &address : qAsConst(m_dedicated)) {
            if (s.socket->writeDatagram(request, address, m_ddtPort) == RequestSize)
                COstraDeviceDetectionThread::ddtSleep(DedicatedPauseMs);
        }
    }
}

// The broadcast leaves through the interface of the socket's own address (IP_PKTINFO), not
// through whichever interface the routing table picks for 255.255.255.255.
QNetworkDatagram COstraDeviceDetection::broadcastDatagram(const QByteArray &request, const QHostAddress &destination,
                                                          const t_ddtCommunicationSocket &socket) const
{
    QNetworkDatagram datagram(request, destination, m_ddtPort);
    datagram.setSender(socket.entry.ip());
    if (socket.interfaceIndex > 0)
        datagram.setInterfaceIndex(uint(socket.interfaceIndex));
    return datagram;
}

void COstraDeviceDetection::readPendingDatagrams()
{
    auto *socket = qobject_cast<QUdpSocket *>(sender());
    if (!socket)
        return;
    while (socket->hasPendingDatagrams()) {
        QByteArray datagram(int(qMax<qint64>(socket->pendingDatagramSize(), 0)), '\0');
        const qint64 got = socket->readDatagram(datagram.data(), datagram.size());
        if (got < 0)
            continue;
        datagram.truncate(int(got));
        addAnswer(socket->localAddress(), datagram);
    }
}

// Requests (byte 2 not 0), the host's own broadcasts among them, are no answers.
void COstraDeviceDetection::addAnswer(const QHostAddress &localAddress, const QByteArray &datagram)
{
    if (datagram.size() < 3 || quint8(datagram.at(2)) != 0)
        return;
    m_answers.append({localAddress, datagram});
}

// The host name within its 28-byte field, ended by a zero byte or the field's end.
static QString recordHostname(const quint8 *field)
{
    int end = 0;
    while (end < COstraDeviceDetection::HostnameSize && field[end] != 0)
        ++end;
    QString name = QString::fromLatin1(reinterpret_cast<const char *>(field), end);
    return name;
}

// Separators and control characters of the host name become "_", so the name stays one
// settings group.
QString COstraDeviceDetection::buildIfUniqueName(const CConfigParamOstra &param)
{
    return ostraSafeName(param.hostname()) + QStringLiteral("-%1").arg(param.protocolString())
        + QStringLiteral("-%1").arg(param.serviceString())
        + QStringLiteral("-%1").arg(param.port());
}

void COstraDeviceDetection::fillInfos()
{
    m_detected.clear();
    for (const t_ddtAnswerStorageEntry &answer : qAsConst(m_answers)) {
        const QByteArray &d = answer.datagram;
        if (d.size() < 4)
            continue;
        const auto *bytes = reinterpret_cast<const quint8 *>(d.constData());
        const int announced = bytes[3];
        const int fitting = (d.size() - 4) / RecordSize;
        const int count = qMin(announced, fitting);
        struct Key { quint8 mode; quint8 protocol; quint16 port; };
        QList<Key> seen;
        for (int k = 0; k < count; ++k) {
            const quint8 *r = bytes + 4 + k * RecordSize;
            const quint8 mode = r[4];
            const quint8 protocol = r[5];
            const quint16 port = quint16((r[6] << 8) | r[7]);
            if (mode != 1 && mode != 2)
                continue;
            if (protocol != 0 && protocol != 1)
                continue;
            if (mode == 1 && protocol == 0)
                continue;
            const bool repeat = std::any_of(seen.cbegin(), seen.cend(), [&](const Key &key) {
                return key.mode == mode && key.protocol == protocol && key.port == port;
            });
            if (repeat)
                continue;
            seen.append({mode, protocol, port});

            CConfigParamOstra param;
            param.setHostname(recordHostname(r + HostnameOffset));
            const quint32 ip = (quint32(r[0]) << 24) | (quint32(r[1]) << 16)
                | (quint32(r[2]) << 8) | r[3];
            param.setIpAddress(QHostAddress(ip));
            param.setPort(port);
            param.setMacAddress(r + 8);
            param.setProtocol(protocol == 0 ? CCommonInfo::TCP : CCommonInfo::UDP);
            param.setService(mode == 2 ? CConfigParamOstra::SERVER : CConfigParamOstra::CLIENT);
            param.setLocalIpAddress(answer.localAddress);

            CCommonInfo info;
            info.setDescription(QCoreApplication::translate("quorvel::Carnit::CInterfaceOstra",
                                                            "Ostra Ethernet Interface"));
            info.setPluginName(QStringLiteral("InterfaceOstraPlugin"));
            info.setConnectionState(CCommonInfo::Connected);
            info.setUniqueName(buildIfUniqueName(param));

            COstraDetectedIf found;
            found.setCommonInfo(info);
            found.setConfigParamOstra(param);
            m_detected.append(found);
        }
    }
}

} // namespace quorvel::Carnit
