// TFTP server: lifecycle, the request port and the start of read and write transfers.
#include "CTftpServer.h"

#include "CTftpClientConnection.h"
#include "CTftpClientRequest.h"
#include "TftpAddressSelection.h"
#include "TftpPacket.h"
#include "TftpServerTiming.h"
#include "fileSystem/ConfinedOpen.h"

#include <QFileInfo>

#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

namespace {

const QLatin1String tftpServerPrefix("TFTP Server:");
const QLatin1String accessViolation("Access violation");
const QLatin1String fileNotFound("File no found");

constexpr qint64 kRollOverSize = 33554432; // 65,536 blocks of 512 bytes
constexpr qint64 kProgressBlockSize = 10240;

// Replaces %1..%9 in one pass, so that arguments holding "%n" stay as they are.
QString substitute(const char *format, const QStringList &args)
{
    const QString text = QString::fromLatin1(format);
    QString out;
    out.reserve(text.size() + 64);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) >= QLatin1Char('1')
            && text.at(i + 1) <= QLatin1Char('9')) {
            const int index = text.at(i + 1).digitValue() - 1;
            if (index < args.size()) {
                out += args.at(index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

CTftpServer::CTftpServer(QObject *parent)
    : QObject(parent), m_serverPort(kTftpServerPort)
{
    connect(&tftpServerCheckTimer, &QTimer::timeout, this, &CTftpServer::on_tftpServerCheckTimeout);
}

CTftpServer::~CTftpServer()
{
    terminate();
}

int CTftpServer::startup(const QHostAddress &address, const QDir &root)
{
    rootDir = root;
    const int result = createAndBindServerSocket(address);
    if (result != 0)
        return result;
    tftpServerCheckTimer.setSingleShot(false);
    tftpServerCheckTimer.start(TftpServerTiming::checkIntervalMs());
    running = true;
    return 0;
}

void CTftpServer::terminate()
{
    tftpServerCheckTimer.stop();
    closeAndDeleteServerSocket();
    // Deleted through the event loop: terminate may be called from a slot that a
    // transfer's own signal reached.
    for (CTftpClientConnection *transfer : qAsConst(clientsByIpKey)) {
        QObject::disconnect(transfer, nullptr, nullptr, nullptr);
        transfer->closeAndDeleteSocket();
        transfer->closeAndFreeFileObject();
        transfer->deleteLater();
    }
    clientsByIpKey.clear();
    clientsBySocket.clear();
    running = false;
}

bool CTftpServer::isRunning() const
{
    return running;
}

bool CTftpServer::isSecureMode() const
{
    return secureMode;
}

void CTftpServer::setSecureMode(bool secure)
{
    secureMode = secure;
}

void CTftpServer::setServerPort(quint16 port)
{
    m_serverPort = port;
}

quint16 CTftpServer::serverPort() const
{
    return m_serverPort;
}

void CTftpServer::setAllowedSubnet(const QHostAddress &subnet, const QHostAddress &netmask)
{
    m_allowedSubnet = subnet;
    m_allowedNetmask = netmask;
    m_hasAllowedSubnet = true;
}

void CTftpServer::clearAllowedSubnet()
{
    m_hasAllowedSubnet = false;
    m_allowedSubnet.clear();
    m_allowedNetmask.clear();
}

void CTftpServer::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

bool CTftpServer::isReadOnly() const
{
    return m_readOnly;
}

void CTftpServer::logLine(const char *format, const QStringList &args)
{
    QStringList all;
    all.reserve(args.size() + 1);
    all << tftpServerPrefix << args;
    emit loggingInfo(substitute(format, all));
}

int CTftpServer::createAndBindServerSocket(const QHostAddress &address)
{
    TftpSocketPtr socket(new QUdpSocket);
    if (!socket->bind(address, m_serverPort)) {
        logLine("%1 bind for server socket failed: '%2'", { socket->errorString() });
        serverSocket.reset();
        return 3;
    }
    connect(socket.get(), &QUdpSocket::readyRead, this, &CTftpServer::onReadyRead_ServerSocket);
    serverSocket = std::move(socket);
    return 0;
}

void CTftpServer::closeAndDeleteServerSocket()
{
    serverSocket.reset();
}

QString CTftpServer::buildIpKey(const QString &address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address).arg(port);
}

QString CTftpServer::buildIpKey(const CTftpClientConnection *transfer)
{
    return buildIpKey(transfer->clientAddress.toString(), transfer->clientPort);
}

void CTftpServer::insertClientToTables(CTftpClientConnection *transfer)
{
    clientsByIpKey.insert(buildIpKey(transfer), transfer);
    clientsBySocket.insert(transfer->socket.get(), transfer);
}

void CTftpServer::terminateClientConn(CTftpClientConnection *transfer)
{
    clientsByIpKey.remove(buildIpKey(transfer));
    clientsBySocket.remove(transfer->socket.get());
    QObject::disconnect(transfer, nullptr, nullptr, nullptr);
    transfer->deleteLater();
}

void CTftpServer::finishClientConn(CTftpClientConnection *transfer, bool success)
{
    const QString address = transfer->clientAddress.toString();
    const QString fileName = transfer->fileName;
    const bool get = transfer->requestType == CTftpClientConnection::RequestGet;
    terminateClientConn(transfer);
    if (get)
        emit getRequestFromClientFinished(address, fileName, success);
    else
        emit putRequestFromClientFinished(address, fileName, success);
}

int CTftpServer::sendError(QUdpSocket *socket, const QHostAddress &address, quint16 port,
                           quint16 code, const QString &message)
{
    const QByteArray packet = TftpPacket::buildError(code, message);
    if (packet.isEmpty())
        return 5;
    return TftpSocket::sendAll(socket, packet, address, port) ? 0 : 8;
}

int CTftpServer::sendData(CTftpClientConnection *transfer, quint16 block, const char *payload,
                          qint64 length)
{
    const QByteArray packet = TftpPacket::buildData(block, payload, length);
    if (packet.isEmpty())
        return 10;
    return TftpSocket::sendAll(transfer->socket.get(), packet, transfer->clientAddress,
                               transfer->clientPort)
        ? 0
        : 8;
}

int CTftpServer::sendAck(CTftpClientConnection *transfer, quint16 block)
{
    return TftpSocket::sendAll(transfer->socket.get(), TftpPacket::buildAck(block),
                               transfer->clientAddress, transfer->clientPort)
        ? 0
        : 8;
}

void CTftpServer::onReadyRead_ServerSocket()
{
    // Of a burst, only the newest datagram per client key is processed, in the order
    // in which its key first arrived.
    std::vector<std::unique_ptr<CTftpClientRequest>> requests;
    QHash<QString, size_t> indexByKey;
    QByteArray datagram;
    QHostAddress sender;
    quint16 senderPort = 0;
    while (serverSocket && serverSocket->hasPendingDatagrams()) {
        const qint64 read = TftpSocket::readNext(serverSocket.get(), &datagram, &sender, &senderPort);
        if (read < 0)
            break;
        if (read == 0)
            continue;
        if (m_hasAllowedSubnet && !isAddrInSubnet(sender, m_allowedSubnet, m_allowedNetmask)) {
            logLine("%1 request from %2 outside the allowed subnet dropped.", { sender.toString() });
            continue;
        }
        if (datagram.size() < kTftpHeaderSize)
            continue;
        const QString key = buildIpKey(sender.toString(), senderPort);
        const auto found = indexByKey.constFind(key);
        if (found != indexByKey.constEnd()) {
            requests[*found]->datagram = datagram;
        } else {
            indexByKey.insert(key, requests.size());
            requests.push_back(std::make_unique<CTftpClientRequest>(sender, senderPort, datagram));
        }
    }
    for (const std::unique_ptr<CTftpClientRequest> &request : requests) {
        processDatagram(request->datagram, request->datagram.size(), request->clientAddress,
                        request->clientPort);
    }
}

void CTftpServer::processDatagram(const QByteArray &datagram, qint64 length,
                                  const QHostAddress &address, quint16 port)
{
    const quint16 opcode = TftpPacket::opcode(datagram.constData(), length);
    if (opcode == OpcodeWrq)
        processPutRequest(datagram, length, address, port, opcode);
    else if (opcode == OpcodeRrq)
        processGetRequest(datagram, length, address, port, opcode);
    else
        logLine("%1: received invalid opcode=%2 on server socket from client %3.",
                { QString::number(opcode), address.toString() });
}

bool CTftpServer::lookUpName(const QString &fileName, QString *lookedUpName) const
{
    if (secureMode) {
        const QString last = QFileInfo(fileName).fileName();
        if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
            return false;
        *lookedUpName = last;
        return true;
    }
    // A leading "/" means the root; the cleaned name must stay below it.
    QString relative = fileName;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../")) || cleaned.startsWith(QLatin1Char('/')))
        return false;
    *lookedUpName = cleaned;
    return true;
}

std::unique_ptr<QFile> CTftpServer::openBelowRoot(const QString &lookedUpName,
                                                  QIODevice::OpenMode mode, int *error) const
{
    using FileSystem::ConfinedOpen;
    using FileSystem::FileDescriptor;
    const QString root = rootDir.absolutePath();
    ConfinedOpen confined;
    confined.rootPaths = QStringList { root, QFileInfo(root).canonicalFilePath() };
    confined.links = ConfinedOpen::Links::FollowedInside;
    // Without waiting: a FIFO in the root must not hold the server up.
    const int flags = mode & QIODevice::WriteOnly ? O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK
                                                  : O_RDONLY | O_NONBLOCK;
    const FileDescriptor rootFd = ConfinedOpen::openRoot(root);
    *error = errno;
    FileDescriptor fd;
    ConfinedOpen::Result opened = ConfinedOpen::Result::Failed;
    if (rootFd.isOpen()) {
        confined.rootFd = rootFd.get();
        opened = confined.open(lookedUpName, flags, 0666, &fd);
        *error = errno;
    }
    if (opened == ConfinedOpen::Result::Refused) {
        *error = EXDEV;
        return nullptr;
    }
    if (opened != ConfinedOpen::Result::Opened)
        return nullptr;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        *error = errno;
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return nullptr;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd.get(), mode, QFileDevice::AutoCloseHandle)) {
        *error = EACCES;
        return nullptr;
    }
    fd.release(); // closed with the file
    return file;
}

void CTftpServer::refuseOpen(bool missing, const QHostAddress &address, quint16 port)
{
    if (missing)
        sendError(serverSocket.get(), address, port, kTftpErrorFileNotFound, fileNotFound);
    else
        sendError(serverSocket.get(), address, port, kTftpErrorAccessViolation, accessViolation);
}

bool CTftpServer::checkFieldsPresent(const QString &fileName, const QString &mode,
                                     const QHostAddress &address, quint16 port)
{
    if (!fileName.isEmpty() && !mode.isEmpty())
        return true;
    if (fileName.isEmpty())
        logLine("%1 Error: empty file name field!");
    if (mode.isEmpty())
        logLine("%1: Error empty mode field");
    sendError(serverSocket.get(), address, port, kTftpErrorAccessViolation, accessViolation);
    return false;
}

bool CTftpServer::checkNameInsideRoot(ERequestKind kind, const QString &fileName,
                                      const QHostAddress &address, quint16 port,
                                      QString *lookedUpName)
{
    if (lookUpName(fileName, lookedUpName))
        return true;
    refuseOutsideRoot(kind, fileName, address, port);
    return false;
}

void CTftpServer::refuseOutsideRoot(ERequestKind kind, const QString &fileName,
                                    const QHostAddress &address, quint16 port)
{
    logLine("%1 %2 request from %3 port %4, file name = %5 leaves the root directory, refused!",
            { kind == ERequestKind::Get ? QStringLiteral("GET") : QStringLiteral("PUT"),
              address.toString(), QString::number(port), fileName });
    sendError(serverSocket.get(), address, port, kTftpErrorAccessViolation, accessViolation);
}

std::unique_ptr<QUdpSocket> CTftpServer::createTransferSocket()
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!serverSocket || !socket->bind(serverSocket->localAddress(), 0))
        return nullptr;
    return socket;
}

void CTftpServer::announceRequest(ERequestKind kind, const QByteArray &datagram, qint64 length,
                                  const QHostAddress &address, QString *fileName, QString *mode)
{
    TftpPacket::parseFileNameAndMode(datagram.constData(), length, fileName, mode);
    if (kind == ERequestKind::Get)
        emit getRequestFromClient(address.toString(), *fileName);
    else
        emit putRequestFromClient(address.toString(), *fileName);
}

bool CTftpServer::processGetRequest(const QByteArray &datagram, qint64 length,
                                    const QHostAddress &address, quint16 port, quint16 opcode)
{
    Q_UNUSED(opcode)
    QString fileName;
    QString mode;
    announceRequest(ERequestKind::Get, datagram, length, address, &fileName, &mode);
    const QString addressText = address.toString();

    if (!checkFieldsPresent(fileName, mode, address, port))
        return false;

    if (CTftpClientConnection *old = clientsByIpKey.value(buildIpKey(addressText, port))) {
        if (old->fileName == fileName && old->mode == mode && old->blockNumber == 1) {
            logLine("%1: same GET request for %2 received from %3, retransmit first data packet.",
                    { fileName, addressText });
            if (!retransmitLastSentDataForGetReq(old))
                terminateClientConn(old);
            return false;
        }
        terminateClientConn(old);
        logLine("%1 GET request from %2 received, but still a different request from this client "
                "TID is in progress! Skip old request.",
                { addressText });
    }

    QString lookedUp;
    if (!checkNameInsideRoot(ERequestKind::Get, fileName, address, port, &lookedUp))
        return false;

    int error = 0;
    std::unique_ptr<QFile> file = openBelowRoot(lookedUp, QIODevice::ReadOnly, &error);
    if (!file && error == EXDEV) {
        refuseOutsideRoot(ERequestKind::Get, fileName, address, port);
        return false;
    }
    if (!file && (error == ENOENT || error == ENOTDIR)) {
        logLine("%1 GET request from %2 port %3, file name = %4, secure file name =%5 does not "
                "exist!",
                { addressText, QString::number(port), fileName, lookedUp });
        sendError(serverSocket.get(), address, port, kTftpErrorFileNotFound, fileNotFound);
        return false;
    }
    if (!file) {
        logLine("%1 failed to open file '%2' read only!", { lookedUp });
        refuseOpen(false, address, port);
        return false;
    }
    logLine("%1 GET request from %2 port %3, file name = %4, secure file name = %5",
            { addressText, QString::number(port), fileName, lookedUp });

    std::unique_ptr<QUdpSocket> socket = createTransferSocket();
    if (!socket) {
        logLine("%1 failed to bind client socket for get operation from %2!", { addressText });
        return false;
    }

    const qint64 size = file->size();
    if (size >= kRollOverSize)
        emit loggingInfo(QStringLiteral("numPacketsNeeded > 65535 that means the TFTP packet "
                                        "number will roll-over! Progress will jump"));

    QFile *openFile = file.release();
    QUdpSocket *transferSocket = socket.release();
    auto *transfer = new CTftpClientConnection(transferSocket, address, port,
                                               CTftpClientConnection::RequestGet, mode, openFile,
                                               this);
    connect(transferSocket, &QUdpSocket::readyRead, this, &CTftpServer::onReadyRead_ClientSocket);
    transfer->fileName = fileName;
    transfer->secureFileName = lookedUp;
    if (size < kTftpBlockSize) {
        transfer->progressStepBlocks = 0;
        transfer->progressStepPercent = 0;
    } else if (size < kProgressBlockSize) {
        transfer->progressStepBlocks = 1;
        transfer->progressStepPercent = quint32(100 / (size / kTftpBlockSize));
    } else {
        transfer->progressStepBlocks = quint16(size / kProgressBlockSize);
        transfer->progressStepPercent = 5;
    }
    transfer->progressPercent = 0;
    transfer->blockNumber = 1;

    const qint64 read = openFile->read(transfer->dataBuffer, kTftpBlockSize);
    if (read < 0) {
        logLine("%1 failed to read from file %2!", { lookedUp });
        delete transfer;
        return false;
    }
    if (sendData(transfer, 1, transfer->dataBuffer, read) != 0) {
        logLine("%1 failed to send first data packet to %2.", { addressText });
        delete transfer;
        return false;
    }
    transfer->lastSendTime.start();
    transfer->lastBlock = read < kTftpBlockSize;
    transfer->dataLength = read;
    insertClientToTables(transfer);
    return true;
}

bool CTftpServer::processPutRequest(const QByteArray &datagram, qint64 length,
                                    const QHostAddress &address, quint16 port, quint16 opcode)
{
    Q_UNUSED(opcode)
    QString fileName;
    QString mode;
    announceRequest(ERequestKind::Put, datagram, length, address, &fileName, &mode);
    const QString addressText = address.toString();

    if (m_readOnly) {
        logLine("%1 PUT request from %2 refused: server is read-only.", { addressText });
        sendError(serverSocket.get(), address, port, 2, accessViolation);
        return false;
    }
    if (!checkFieldsPresent(fileName, mode, address, port))
        return false;

    if (CTftpClientConnection *old = clientsByIpKey.value(buildIpKey(addressText, port))) {
        if (old->fileName == fileName && old->mode == mode && old->blockNumber == 1) {
            // A repeated request: ACK 0 again, up to the retransmission limit.
            ++old->txRetransmissionCounter;
            if (old->txRetransmissionCounter <= 10) {
                TftpSocket::flushRxDatagrams(old->socket.get());
                if (sendAck(old, 0) == 0)
                    return true;
                logLine("%1 failed to retransmit ACK for PUT request for %2.", { addressText });
            }
            terminateClientConn(old);
        } else {
            terminateClientConn(old);
            logLine("%1 PUT request from %2 received, but still a different request from this "
                    "client TID is in progress! Skip old request.",
                    { addressText });
        }
    }

    QString lookedUp;
    if (!checkNameInsideRoot(ERequestKind::Put, fileName, address, port, &lookedUp))
        return false;
    logLine("%1 PUT request from %2 port %3, file name = %4",
            { addressText, QString::number(port), fileName });

    std::unique_ptr<QUdpSocket> socket = createTransferSocket();
    if (!socket) {
        logLine("%1 failed to bind client socket for put operation from %2!", { addressText });
        return false;
    }
    int error = 0;
    std::unique_ptr<QFile> file =
        openBelowRoot(lookedUp, QIODevice::WriteOnly | QIODevice::Truncate, &error);
    if (!file && error == EXDEV) {
        refuseOutsideRoot(ERequestKind::Put, fileName, address, port);
        return false;
    }
    if (!file) {
        logLine("%1 failed to open file %2' write Only!", { lookedUp });
        refuseOpen(error == ENOENT || error == ENOTDIR, address, port);
        return false;
    }

    QUdpSocket *transferSocket = socket.release();
    auto *transfer = new CTftpClientConnection(transferSocket, address, port,
                                               CTftpClientConnection::RequestPut, mode,
                                               file.release(), this);
    connect(transferSocket, &QUdpSocket::readyRead, this, &CTftpServer::onReadyRead_ClientSocket);
    transfer->fileName = fileName;
    transfer->secureFileName = lookedUp;
    transfer->blockNumber = 0;
    if (sendAck(transfer, 0) != 0) {
        logLine("%1 failed to send first ack to %2!", { addressText });
        delete transfer;
        return false;
    }
    transfer->lastSendTime.start();
    transfer->blockNumber = 1;
    insertClientToTables(transfer);
    return true;
}

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
