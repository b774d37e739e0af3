// TFTP server: the data phase of running transfers, retransmission and the check timer.
#include "CTftpServer.h"

#include "CTftpClientConnection.h"
#include "TftpPacket.h"
#include "TftpServerTiming.h"

#include <QFileInfo>
#include <QPointer>

namespace quorvel {
namespace CoreLib {
namespace TFTP {

namespace {

QString lastComponent(const CTftpClientConnection *transfer)
{
    return QFileInfo(transfer->secureFileName).fileName();
}

} // namespace

void CTftpServer::onReadyRead_ClientSocket()
{
    auto *socket = qobject_cast<QUdpSocket *>(sender());
    if (!socket) {
        logLine("%1 failed to cast to QUdpSocket!");
        return;
    }
    const auto found = clientsBySocket.constFind(socket);
    if (found == clientsBySocket.constEnd()) {
        logLine("%1 failed to find client for socket on readyRead!");
        return;
    }
    CTftpClientConnection *transfer = found.value();
    if (!transfer) {
        logLine("%1 failed to get client for socket on readyRead!");
        return;
    }

    const QString expectedAddress = transfer->clientAddress.toString();
    QByteArray kept;
    QByteArray datagram;
    QHostAddress sender;
    quint16 senderPort = 0;
    while (socket->hasPendingDatagrams()) {
        const qint64 read = TftpSocket::readNext(socket, &datagram, &sender, &senderPort);
        if (read < 0)
            break;
        if (read == 0)
            continue;
        const QString senderAddress = sender.toString();
        if (senderAddress != expectedAddress) {
            logLine("%1 unexpected address %2, expected %3 for this socket, skipped!",
                    { senderAddress, expectedAddress });
        } else if (senderPort != transfer->clientPort) {
            logLine("%1 unexpected client port %2, expected %3 for this socket, client %4, skipped!",
                    { QString::number(senderPort), QString::number(transfer->clientPort),
                      expectedAddress });
        } else if (datagram.size() < kTftpHeaderSize) {
            logLine("%1 rx datagram too sort %2, skipped!", { QString::number(datagram.size()) });
        } else {
            kept = datagram;
        }
    }
    if (kept.isEmpty())
        return;
    const quint16 opcode = TftpPacket::opcode(kept.constData(), kept.size());
    if (transfer->requestType == CTftpClientConnection::RequestPut)
        continuePutRequest(transfer, opcode, kept);
    else if (transfer->requestType == CTftpClientConnection::RequestGet)
        continueGetRequest(transfer, opcode, kept);
    else
        logLine("%1: invalid request type %2 on client socket for client %3.",
                { QString::number(transfer->requestType), expectedAddress });
}

bool CTftpServer::retransmitLastSentDataForGetReq(CTftpClientConnection *transfer)
{
    const QString address = transfer->clientAddress.toString();
    const QString block = QString::number(transfer->blockNumber);
    logLine("%1 retransmit, txRetransmissionCounter=%2, packet #%3 to %4",
            { QString::number(transfer->txRetransmissionCounter), block, address });
    ++transfer->txRetransmissionCounter;
    if (transfer->txRetransmissionCounter > 10) {
        logLine("%1 max retransmit count for data packet #%2 to %3.", { block, address });
        return false;
    }
    TftpSocket::flushRxDatagrams(transfer->socket.get());
    if (sendData(transfer, transfer->blockNumber, transfer->dataBuffer, transfer->dataLength) == 0) {
        transfer->lastSendTime.start();
        return true;
    }
    logLine("%1 failed to retransmit data packet #%2 to %3.", { block, address });
    return false;
}

bool CTftpServer::endOnUnexpectedOpcode(CTftpClientConnection *transfer, quint16 opcode,
                                        quint16 expected, const QByteArray &datagram)
{
    if (opcode == expected)
        return false;
    const QString address = transfer->clientAddress.toString();
    if (opcode == OpcodeError) {
        quint16 code = 0;
        QString message;
        TftpPacket::parseErrorPacket(datagram.constData(), datagram.size(), &code, &message);
        logLine("%1 received error code %2, '%3' from %4",
                { QString::number(code), message, address });
    } else {
        logLine("%1 received unknown opcode %2 from %3", { QString::number(opcode), address });
    }
    finishClientConn(transfer, false);
    return true;
}

void CTftpServer::continueGetRequest(CTftpClientConnection *transfer, quint16 opcode,
                                     const QByteArray &datagram)
{
    if (endOnUnexpectedOpcode(transfer, opcode, OpcodeAck, datagram))
        return;
    const QString address = transfer->clientAddress.toString();

    const quint16 block = TftpPacket::blockNumber(datagram.constData(), datagram.size());
    if (block == transfer->blockNumber) {
        if (transfer->lastBlock) {
            emit progressInfo(address, 100);
            logLine("%1 get request for '%2' of %3 finished successfully",
                    { lastComponent(transfer), address });
            finishClientConn(transfer, true);
            return;
        }
        if (transfer->progressStepBlocks != 0 && block % transfer->progressStepBlocks == 0) {
            transfer->progressPercent += transfer->progressStepPercent;
            QPointer<CTftpClientConnection> guard(transfer);
            emit progressInfo(address, int(transfer->progressPercent));
            if (!guard || !clientsBySocket.contains(transfer->socket.get()))
                return; // ended by a receiver of the signal
        }
        transfer->txRetransmissionCounter = 0;
        transfer->blockNumber = quint16(block + 1);
        const qint64 read = transfer->file->read(transfer->dataBuffer, kTftpBlockSize);
        if (read < 0) {
            logLine("%1 failed to read from file '%2'!", { lastComponent(transfer) });
            finishClientConn(transfer, false);
            return;
        }
        transfer->dataLength = read;
        transfer->lastBlock = read < kTftpBlockSize;
        if (sendData(transfer, transfer->blockNumber, transfer->dataBuffer, read) == 0)
            transfer->lastSendTime.start();
        else
            logLine("%1 failed to send data packet #%2 to %3.",
                    { QString::number(transfer->blockNumber), address });
        return;
    }
    // A duplicate or older ACK is ignored: the block goes out again only on time-out, so
    // that duplicated packets cannot multiply the blocks sent.
    const quint16 behind = quint16(transfer->blockNumber - block);
    if (behind >= 1 && behind < 0x8000)
        return;
    logLine("%1 not expected ack block #%2, no retransmit, expected %3 for client %4",
            { QString::number(block), QString::number(transfer->blockNumber), address });
    finishClientConn(transfer, false);
}

void CTftpServer::continuePutRequest(CTftpClientConnection *transfer, quint16 opcode,
                                     const QByteArray &datagram)
{
    if (endOnUnexpectedOpcode(transfer, opcode, OpcodeData, datagram))
        return;
    const QString address = transfer->clientAddress.toString();

    const quint16 block = TftpPacket::blockNumber(datagram.constData(), datagram.size());
    if (block == transfer->blockNumber) {
        const qint64 payload = datagram.size() - kTftpHeaderSize;
        // A repeat of the final block (its ACK was lost) is acknowledged again only.
        if (payload > 0 && !transfer->lastBlock) {
            const qint64 written =
                transfer->file->write(datagram.constData() + kTftpHeaderSize, payload);
            if (written != payload || !transfer->file->flush()) {
                sendError(transfer->socket.get(), transfer->clientAddress, transfer->clientPort, 2,
                          QStringLiteral("Access violation"));
                logLine("%1 failed to write to file '%2' for %3",
                        { lastComponent(transfer), address });
                finishClientConn(transfer, false);
                return;
            }
        }
        transfer->txRetransmissionCounter = 0;
        if (sendAck(transfer, block) != 0) {
            logLine("%1 failed to send ACK for block #%2 for %3",
                    { QString::number(transfer->blockNumber), address });
            finishClientConn(transfer, false);
            return;
        }
        transfer->lastSendTime.start();
        if (transfer->lastBlock)
            return;
        if (payload >= kTftpBlockSize)
            transfer->blockNumber = quint16(transfer->blockNumber + 1);
        else
            transfer->lastBlock = true;
        return;
    }
    if (int(block) == int(transfer->blockNumber) - 1) {
        const QString previous = QString::number(int(transfer->blockNumber) - 1);
        ++transfer->txRetransmissionCounter;
        if (transfer->txRetransmissionCounter > 10) {
            logLine("%1 max retransmit count for ACK for block #%2 to %3", { previous, address });
            finishClientConn(transfer, false);
            return;
        }
        TftpSocket::flushRxDatagrams(transfer->socket.get());
        if (sendAck(transfer, block) != 0) {
            logLine("%1 failed to retransmit ACK for block #%2 for %3", { previous, address });
            finishClientConn(transfer, false);
        }
        return;
    }
    logLine("%1 not expected data block #%2, no retransmit, expected %3 for client %4",
            { QString::number(block), QString::number(transfer->blockNumber), address });
    finishClientConn(transfer, false);
}

CTftpServer::ETimeoutAction CTftpServer::handleTimeout(CTftpClientConnection *transfer)
{
    const QString address = transfer->clientAddress.toString();
    if (transfer->requestType == CTftpClientConnection::RequestGet) {
        logLine("%1 timeout for data packet #%2 to %3.",
                { QString::number(transfer->blockNumber), address });
        return retransmitLastSentDataForGetReq(transfer) ? ETimeoutAction::Keep
                                                         : ETimeoutAction::EndFailure;
    }
    if (transfer->requestType != CTftpClientConnection::RequestPut) {
        logLine("%1: invalid request type %2 processing time out for client %3.",
                { QString::number(transfer->requestType), address });
        return ETimeoutAction::Keep;
    }
    if (transfer->lastBlock) {
        logLine("%1 put request for '%2' of %3 finished successfully after waiting.",
                { lastComponent(transfer), address });
        return ETimeoutAction::EndSuccess;
    }
    const int previous = int(transfer->blockNumber) - 1;
    ++transfer->txRetransmissionCounter;
    if (transfer->txRetransmissionCounter > 10) {
        logLine("%1 max retransmit count for ACK for block #%2 to %3 after time out.",
                { QString::number(previous), address });
        return ETimeoutAction::EndFailure;
    }
    // lastSendTime stays: a silent client gets the ACK again on every tick.
    TftpSocket::flushRxDatagrams(transfer->socket.get());
    if (sendAck(transfer, quint16(previous)) != 0) {
        logLine("%1 failed to retransmit ACK for block #%2 for %3 after time out.",
                { QString::number(previous), address });
        return ETimeoutAction::EndFailure;
    }
    return ETimeoutAction::Keep;
}

void CTftpServer::on_tftpServerCheckTimeout()
{
    const qint64 timeoutMs = TftpServerTiming::transferTimeoutMs();
    // The tables stay unchanged during the walk; marked transfers end after it.
    QVector<QPair<CTftpClientConnection *, bool>> marked;
    for (CTftpClientConnection *transfer : qAsConst(clientsByIpKey)) {
        if (!transfer->lastSendTime.isValid() || transfer->lastSendTime.elapsed() <= timeoutMs)
            continue;
        const ETimeoutAction action = handleTimeout(transfer);
        if (action != ETimeoutAction::Keep)
            marked.append(qMakePair(transfer, action == ETimeoutAction::EndSuccess));
    }
    for (const auto &entry : qAsConst(marked)) {
        // A receiver of an earlier finished signal may have stopped the server.
        if (clientsBySocket.value(entry.first->socket.get()) != entry.first)
            continue;
        finishClientConn(entry.first, entry.second);
    }
}

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel
