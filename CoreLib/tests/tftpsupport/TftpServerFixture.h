#pragma once

// A server under test on 127.0.0.1 and a free port, with its root in a temporary folder
// and a spy on every signal; plus a scripted client that reads a whole file.

#include "ScriptedUdpPeer.h"
#include "TftpBytes.h"
#include "tftp/CTftpServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

struct TftpServerFixture
{
    using CTftpServer = quorvel::CoreLib::TFTP::CTftpServer;

    QTemporaryDir root;
    CTftpServer server;
    QSignalSpy log { &server, &CTftpServer::loggingInfo };
    QSignalSpy progress { &server, &CTftpServer::progressInfo };
    QSignalSpy getStart { &server, &CTftpServer::getRequestFromClient };
    QSignalSpy putStart { &server, &CTftpServer::putRequestFromClient };
    QSignalSpy getDone { &server, &CTftpServer::getRequestFromClientFinished };
    QSignalSpy putDone { &server, &CTftpServer::putRequestFromClientFinished };
    quint16 port = 0;

    bool start(bool secure = false)
    {
        server.setSecureMode(secure);
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = ScriptedUdpPeer::freePort();
            server.setServerPort(port);
            if (server.startup(QHostAddress::LocalHost, QDir(root.path())) == 0)
                return true;
        }
        return false;
    }

    QString path(const QString &name) const { return QDir(root.path()).filePath(name); }

    bool writeFile(const QString &name, const QByteArray &bytes) const
    {
        QDir(root.path()).mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    bool logged(const QString &line) const
    {
        for (const QList<QVariant> &args : log) {
            if (args.at(0).toString() == line)
                return true;
        }
        return false;
    }

    bool loggedPart(const QString &part) const
    {
        for (const QList<QVariant> &args : log) {
            if (args.at(0).toString().contains(part))
                return true;
        }
        return false;
    }

    QList<int> progressValues() const
    {
        QList<int> values;
        for (const QList<QVariant> &args : progress)
            values.append(args.at(1).toInt());
        return values;
    }
};

// Reads a file as a client would: RRQ, then DATA n checked against expected and ACK n,
// until the short block. The transfer port is taken from the first DATA.
inline bool readWholeFile(ScriptedUdpPeer &peer, quint16 serverPort, const QByteArray &request,
                          const QByteArray &expected, QString *failure)
{
    if (!peer.send(request, serverPort)) {
        *failure = QStringLiteral("request not sent");
        return false;
    }
    quint16 transferPort = 0;
    for (qint64 index = 0;; ++index) {
        const quint16 block = quint16(index + 1);
        const QByteArray payload = expected.mid(int(index * 512), 512);
        ScriptedUdpPeer::Datagram d;
        if (!peer.next(&d, 3000, 0)) {
            *failure = QStringLiteral("no DATA %1").arg(block);
            return false;
        }
        if (d.data != TftpBytes::data(block, payload)) {
            *failure = QStringLiteral("DATA %1: got %2").arg(block).arg(ScriptedUdpPeer::describe(d.data));
            return false;
        }
        if (transferPort == 0)
            transferPort = d.senderPort;
        if (d.senderPort != transferPort || transferPort == serverPort) {
            *failure = QStringLiteral("DATA %1 from port %2").arg(block).arg(d.senderPort);
            return false;
        }
        peer.send(TftpBytes::ack(block), transferPort);
        if (payload.size() < 512)
            return true;
    }
}
