// The TFTP server thread: one confined server per address on a worker thread.
#include "CTftpThread.h"

#include "tftp/CTftpServer.h"

#include <QHostAddress>

namespace quorvel::TovanUpdate {

using CoreLib::TFTP::CTftpServer;

namespace {

// The netmask that holds only the address itself.
QHostAddress hostMask(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol
        ? QHostAddress(QStringLiteral("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"))
        : QHostAddress(QStringLiteral("255.255.255.255"));
}

} // namespace

CTftpThread::CTftpThread(QObject *parent)
    : QThread(parent)
{ }

CTftpThread::~CTftpThread() = default;

void CTftpThread::setTftpServerAddrList(const QList<QString> &addresses)
{
    if (!isRunning()) {
        m_addresses = addresses;
    }
}

void CTftpThread::setTftpServerNetmasks(const QHash<QString, QString> &netmasks)
{
    if (!isRunning()) {
        m_netmasks = netmasks;
    }
}

void CTftpThread::setTftpServerWorkingDir(const QDir &dir)
{
    if (!isRunning()) {
        m_workingDir = dir;
    }
}

void CTftpThread::setTftpServerPort(quint16 port)
{
    if (!isRunning()) {
        m_port = port;
    }
}

void CTftpThread::run()
{
    stopTftpServers();
    const QList<QString> addresses = m_addresses;
    for (const QString &address : addresses) {
        startServer(address);
    }
    exec();
    stopTftpServers();
}

void CTftpThread::startServer(const QString &address)
{
    // Without parent: it belongs to this worker thread.
    auto server = std::make_unique<CTftpServer>();
    connect(server.get(), &CTftpServer::loggingInfo, this, &CTftpThread::loggingInfo);
    connect(server.get(), &CTftpServer::progressInfo, this, &CTftpThread::progressInfo);
    connect(server.get(), &CTftpServer::getRequestFromClient, this,
            &CTftpThread::getRequestFromClient);
    connect(server.get(), &CTftpServer::putRequestFromClient, this,
            &CTftpThread::putRequestFromClient);
    connect(server.get(), &CTftpServer::getRequestFromClientFinished, this,
            &CTftpThread::getRequestFromClientFinished);
    connect(server.get(), &CTftpServer::putRequestFromClientFinished, this,
            &CTftpThread::putRequestFromClientFinished);
    const QHostAddress host(address);
    const QString netmask = m_netmasks.value(address);
    server->setSecureMode(true);
    server->setReadOnly(true);
    server->setAllowedSubnet(host, netmask.isEmpty() ? hostMask(host) : QHostAddress(netmask));
    server->setServerPort(m_port);
    const int result = server->startup(host, m_workingDir);
    if (result != 0) {
        emit loggingInfo(QStringLiteral("TFTP server startup failed on %1: error code %2")
                             .arg(address)
                             .arg(result));
    } else {
        emit loggingInfo(QStringLiteral("TFTP server started successfully on %1.").arg(address));
    }
    m_servers.push_back({ address, std::move(server) });
}

void CTftpThread::stopTftpServers()
{
    for (Server &entry : m_servers) {
        if (entry.server) {
            entry.server->terminate();
            emit loggingInfo(QStringLiteral("TFTP server on %1 stopped.").arg(entry.address));
            entry.server.reset();
        }
    }
    m_servers.clear();
}

} // namespace quorvel::TovanUpdate
