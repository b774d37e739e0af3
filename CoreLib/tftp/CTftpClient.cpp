// TFTP client: starting a transfer, the data phases of get and put, the answer timer.
#include "CTftpClient.h"

#include "TftpAddressSelection.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

CTftpClient::CTftpClient(QObject *parent)
    : QObject(parent)
{
    tftpAnswerTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a resend or the give-up must never come before
    // its time-out.
    tftpAnswerTimer.setTimerType(Qt::PreciseTimer);
    connect(&tftpAnswerTimer, &QTimer::timeout, this, &CTftpClient::on_tftpAnswerTimerTimeout);
}

CTftpClient::~CTftpClient()
{
    tftpAnswerTimer.stop();
    closeAndDeleteSocket();
    closeFile(false);
}

void CTftpClient::setTimeoutWaitAnswer(int milliseconds)
{
    m_timeoutWaitAnswer = milliseconds;
}

int CTftpClient::timeoutWaitAnswer() const
{
    return m_timeoutWaitAnswer;
}

void CTftpClient::setNumTimeoutToAbort(unsigned count)
{
    m_numTimeoutToAbort = count;
}

unsigned CTftpClient::numTimeoutToAbort() const
{
    return m_numTimeoutToAbort;
}

void CTftpClient::setServerPort(quint16 port)
{
    m_requestPort = port;
}

quint16 CTftpClient::requestPort() const
{
    return m_requestPort;
}

int CTftpClient::put(const QHostAddress &address, const QString &remoteName,
                     const QString &modeText, const QString &localFileName)
{
    if (socket)
        return AlreadyRunning;
    auto local = std::make_unique<QFile>(localFileName);
    if (!local->exists())
        return LocalFileMissing;
    if (!local->open(QIODevice::ReadOnly))
        return LocalFileNotOpened;
    file = std::move(local);
    return start(OpcodeWrq, address, remoteName, modeText);
}

int CTftpClient::get(const QHostAddress &address, const QString &remoteName,
                     const QString &modeText, const QString &localFileName)
{
    if (socket)
        return AlreadyRunning;
    if (QFileInfo(localFileName).isDir())
        return LocalFileNotOpened;
    auto local = std::make_unique<QSaveFile>(localFileName);
    if (!local->open(QIODevice::WriteOnly))
        return LocalFileNotOpened;
    file = std::move(local);
    return start(OpcodeRrq, address, remoteName, modeText);
}

int CTftpClient::start(quint16 opcode, const QHostAddress &address, const QString &remoteName,
                       const QString &modeText)
{
    serverPort = 0;
    waitingForFirstAnswer = true;
    tftpServerAddress = address;
    fileNameOnServer = remoteName;
    mode = modeText;

    QHostAddress local;
    if (!findBindAddress(address, &local)) {
        closeFile(false);
        return NoLocalAddress;
    }
    const int bound = createAndBindSocket(local);
    if (bound != Success) {
        closeFile(false);
        return bound;
    }
    const int sent = sendRequest(opcode, address, remoteName, modeText);
    if (sent != Success) {
        closeFile(false);
        closeAndDeleteSocket();
        return sent;
    }
    putTransfer = opcode == OpcodeWrq ? 1 : 0;
    blockNumber = putTransfer ? 0 : 1;
    lastDataSent = false;
    timeoutCount = 0;
    tftpAnswerTimer.start(m_timeoutWaitAnswer);
    return Success;
}

int CTftpClient::createAndBindSocket(const QHostAddress &address)
{
    TftpSocketPtr bound(new QUdpSocket);
    if (!bound->bind(address, 0))
        return BindFailed;
    connect(bound.get(), &QUdpSocket::readyRead, this, &CTftpClient::onReadyRead);
    socket = std::move(bound);
    return Success;
}

void CTftpClient::closeAndDeleteSocket()
{
    socket.reset();
}

bool CTftpClient::closeFile(bool keep)
{
    if (!file)
        return true;
    // The received file replaces the target only when the whole transfer worked.
    bool kept = true;
    if (auto *save = qobject_cast<QSaveFile *>(file.get())) {
        if (keep)
            kept = save->commit();
        else
            save->cancelWriting(); // the temporary file goes with the object
    } else {
        file->close();
    }
    file.reset();
    return kept;
}

void CTftpClient::closeAndFinish(EResult result)
{
    tftpAnswerTimer.stop();
    closeAndDeleteSocket();
    const bool kept = closeFile(result == Success);
    emit finished(result == Success && !kept ? int(LocalWriteFailed) : int(result));
}

int CTftpClient::sendRequest(quint16 opcode, const QHostAddress &address, const QString &remoteName,
                             const QString &modeText)
{
    if (!socket)
        return NoSocket;
    const QByteArray packet = TftpPacket::buildRequest(opcode, remoteName, modeText);
    if (packet.isEmpty())
        return RequestTooLong;
    return TftpSocket::sendAll(socket.get(), packet, address, m_requestPort) ? int(Success)
                                                                            : int(RequestNotSent);
}

int CTftpClient::sendAck(const QHostAddress &address, quint16 port, quint16 block)
{
    return TftpSocket::sendAll(socket.get(), TftpPacket::buildAck(block), address, port)
        ? int(Success)
        : int(PacketNotSent);
}

int CTftpClient::sendData(const QHostAddress &address, quint16 port, quint16 block,
                          const char *payload, qint64 length)
{
    const QByteArray packet = TftpPacket::buildData(block, payload, length);
    if (packet.isEmpty())
        return PayloadTooLong;
    return TftpSocket::sendAll(socket.get(), packet, address, port) ? int(Success)
                                                                    : int(PacketNotSent);
}

void CTftpClient::flushRxDatagrams()
{
    TftpSocket::flushRxDatagrams(socket.get());
}

void CTftpClient::onReadyRead()
{
    QByteArray datagram;
    QHostAddress sender;
    quint16 senderPort = 0;
    while (socket && socket->hasPendingDatagrams()) {
        const qint64 read = TftpSocket::readNext(socket.get(), &datagram, &sender, &senderPort);
        if (read < 0)
            break;
        if (read == 0)
            continue;
        if (sender != tftpServerAddress || datagram.size() < kTftpHeaderSize)
            continue;
        if (!waitingForFirstAnswer && senderPort != serverPort) {
            answerStrayPacket(datagram, sender, senderPort);
            continue;
        }
        if (!processDatagram(datagram, datagram.size(), senderPort))
            return;
    }
}

void CTftpClient::answerStrayPacket(const QByteArray &datagram, const QHostAddress &sender,
                                    quint16 senderPort)
{
    // An ERROR is never answered, so that two peers cannot keep each other busy.
    if (TftpPacket::opcode(datagram.constData(), datagram.size()) == OpcodeError)
        return;
    const QByteArray packet =
        TftpPacket::buildError(kTftpErrorUnknownTransferId, QStringLiteral("Unknown transfer ID"));
    TftpSocket::sendAll(socket.get(), packet, sender, senderPort);
}

bool CTftpClient::processDatagram(const QByteArray &datagram, qint64 length, quint16 senderPort)
{
    const quint16 opcode = TftpPacket::opcode(datagram.constData(), length);
    return putTransfer ? processDatagramPut(datagram, length, senderPort, opcode)
                       : processDatagramGet(datagram, length, senderPort, opcode);
}

bool CTftpClient::acceptSenderPort(quint16 senderPort)
{
    if (waitingForFirstAnswer) {
        serverPort = senderPort;
        waitingForFirstAnswer = false;
        return true;
    }
    return senderPort == serverPort;
}

bool CTftpClient::endOnUnexpectedOpcode(quint16 opcode, quint16 expected,
                                        const QByteArray &datagram, qint64 length)
{
    if (opcode == expected)
        return false;
    if (opcode == OpcodeError) {
        // The text is read but not passed on.
        quint16 code = 0;
        QString message;
        TftpPacket::parseErrorPacket(datagram.constData(), length, &code, &message);
        closeAndFinish(ServerError);
    } else {
        closeAndFinish(UnexpectedOpcode);
    }
    return true;
}

bool CTftpClient::processDatagramGet(const QByteArray &datagram, qint64 length,
                                     quint16 senderPort, quint16 opcode)
{
    if (endOnUnexpectedOpcode(opcode, OpcodeData, datagram, length))
        return false;
    const quint16 block = TftpPacket::blockNumber(datagram.constData(), length);
    if (block == blockNumber) {
        if (!acceptSenderPort(senderPort))
            return true;
        const qint64 payload = length - kTftpHeaderSize;
        if (payload > 0 && file->write(datagram.constData() + kTftpHeaderSize, payload) != payload) {
            closeAndFinish(LocalWriteFailed);
            return false;
        }
        if (sendAck(tftpServerAddress, serverPort, blockNumber) != Success) {
            closeAndFinish(AckSendFailed);
            return false;
        }
        if (payload < kTftpBlockSize) {
            closeAndFinish(Success);
            return false;
        }
        blockNumber = quint16(blockNumber + 1);
        timeoutCount = 0;
        tftpAnswerTimer.start(m_timeoutWaitAnswer);
        return true;
    }
    // The server missed our last ACK; no wrap-around.
    if (int(block) == int(blockNumber) - 1) {
        flushRxDatagrams();
        if (sendAck(tftpServerAddress, serverPort, block) == Success)
            return true;
        closeAndFinish(AckSendFailed);
        return false;
    }
    closeAndFinish(UnexpectedBlockNumber);
    return false;
}

bool CTftpClient::processDatagramPut(const QByteArray &datagram, qint64 length,
                                     quint16 senderPort, quint16 opcode)
{
    if (endOnUnexpectedOpcode(opcode, OpcodeAck, datagram, length))
        return false;
    const quint16 block = TftpPacket::blockNumber(datagram.constData(), length);
    if (block == blockNumber) {
        if (!acceptSenderPort(senderPort))
            return true;
        if (lastDataSent) {
            closeAndFinish(Success);
            return false;
        }
        timeoutCount = 0;
        tftpAnswerTimer.start(m_timeoutWaitAnswer);
        blockNumber = quint16(blockNumber + 1);
        const qint64 read = file->read(dataBuffer, kTftpBlockSize);
        if (read < 0) {
            closeAndFinish(LocalReadFailed);
            return false;
        }
        if (sendData(tftpServerAddress, serverPort, blockNumber, dataBuffer, read) != Success) {
            closeAndFinish(DataSendFailed);
            return false;
        }
        lastDataSent = read < kTftpBlockSize;
        dataLength = read;
        return true;
    }
    if (int(block) == int(blockNumber) - 1) {
        flushRxDatagrams();
        if (sendData(tftpServerAddress, serverPort, blockNumber, dataBuffer, dataLength) == Success)
            return true;
        closeAndFinish(AckSendFailed);
        return false;
    }
    closeAndFinish(UnexpectedBlockNumber);
    return false;
}

void CTftpClient::on_tftpAnswerTimerTimeout()
{
    if (!socket)
        return;
    ++timeoutCount;
    if (timeoutCount >= m_numTimeoutToAbort) {
        closeAndFinish(AnswerTimeout);
        return;
    }
    if (waitingForFirstAnswer) {
        if (sendRequest(putTransfer ? OpcodeWrq : OpcodeRrq, tftpServerAddress, fileNameOnServer,
                        mode)
            != Success) {
            closeAndFinish(RequestResendFailed);
            return;
        }
    } else if (putTransfer) {
        if (sendData(tftpServerAddress, serverPort, blockNumber, dataBuffer, dataLength)
            != Success) {
            closeAndFinish(DataSendFailed);
            return;
        }
    } else if (sendAck(tftpServerAddress, serverPort, quint16(blockNumber - 1)) != Success) {
        closeAndFinish(AckSendFailed);
        return;
    }
    tftpAnswerTimer.start(m_timeoutWaitAnswer);
}

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
