// Feeds arbitrary datagrams to a TFTP server and a TFTP client on loopback, both in this
// process. Input: one byte of options (bit 0: the client puts rather than gets; bit 1:
// the server in secure mode; bit 2: the server read-only), then records of a selector
// byte, a two-byte length (low ten bits) and the datagram. The selector says who sends
// to whom:
//   0  client A to the server's request port
//   1  client A to the port from which the server last answered A
//   2  a second port of A's address to that same port
//   3  the fake server's transfer port to the client under test
//   4  another port of the fake server's address to the client under test
// The client's request goes to the fake server's request port first.
#include "FuzzScratch.h"
#include "tftp/CTftpClient.h"
#include "tftp/CTftpServer.h"

#include <QCoreApplication>
#include <QUdpSocket>

#include <memory>

using namespace quorvel::CoreLib::TFTP;

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz_tftp";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

// A port on loopback that was free a moment ago.
quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(kLoopback, 0);
    return probe.localPort();
}

// Lets the server and the client handle what reached their sockets, and deletes what
// they released.
void pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads every datagram pending on socket; the sender port of the last one, else `port`.
quint16 drain(QUdpSocket &socket, quint16 port)
{
    while (socket.hasPendingDatagrams()) {
        QByteArray datagram(int(qMax<qint64>(socket.pendingDatagramSize(), 0)), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        if (socket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort) < 0)
            break;
        port = senderPort;
    }
    return port;
}

struct Peer
{
    QUdpSocket socket;
    Peer() { socket.bind(kLoopback, 0); }
    quint16 port() const { return socket.localPort(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    static const quint16 serverPort = freePort();
    const FuzzScratch &scratch = FuzzScratch::instance();
    const QString root = scratch.freshFolder(QStringLiteral("root"));
    QDir(root).mkdir(QStringLiteral("sub"));
    for (const auto &file : { qMakePair(QStringLiteral("image"), 700),
                              qMakePair(QStringLiteral("sub/big"), 2000),
                              qMakePair(QStringLiteral("empty"), 0) }) {
        QFile out(QDir(root).filePath(file.first));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(file.second, 'i'));
    }
    const QString upload = scratch.path(QStringLiteral("upload"));
    {
        QFile out(upload);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(QByteArray(1100, 'u'));
    }

    {
        CTftpServer server;
        server.setServerPort(serverPort);
        server.setSecureMode(options & 0x2);
        server.setReadOnly(options & 0x4);
        server.startup(kLoopback, QDir(root));

        Peer clientA, clientA2, fakeRequest, fakeTransfer, fakeStray;
        auto client = std::make_unique<CTftpClient>();
        client->setServerPort(fakeRequest.port());
        const QString local = scratch.path(QStringLiteral("download"));
        if (options & 0x1)
            client->put(kLoopback, QStringLiteral("remote"), QStringLiteral("octet"), upload);
        else
            client->get(kLoopback, QStringLiteral("remote"), QStringLiteral("octet"), local);
        const quint16 clientPort = drain(fakeRequest.socket, 0);

        quint16 transferPort = serverPort;
        size_t at = 1;
        while (at + 3 <= size) {
            const uint8_t selector = data[at] % 5;
            const size_t length = qMin<size_t>((size_t(data[at + 1] << 8) | data[at + 2]) & 0x3FF,
                                               size - at - 3);
            const QByteArray datagram(reinterpret_cast<const char *>(data + at + 3), int(length));
            at += 3 + length;
            switch (selector) {
            case 0:
                clientA.socket.writeDatagram(datagram, kLoopback, serverPort);
                break;
            case 1:
                clientA.socket.writeDatagram(datagram, kLoopback, transferPort);
                break;
            case 2:
                clientA2.socket.writeDatagram(datagram, kLoopback, transferPort);
                break;
            case 3:
                if (clientPort)
                    fakeTransfer.socket.writeDatagram(datagram, kLoopback, clientPort);
                break;
            default:
                if (clientPort)
                    fakeStray.socket.writeDatagram(datagram, kLoopback, clientPort);
                break;
            }
            pump();
            transferPort = drain(clientA.socket, transferPort);
            drain(clientA2.socket, 0);
            drain(fakeRequest.socket, 0);
            drain(fakeTransfer.socket, 0);
            drain(fakeStray.socket, 0);
        }
        client.reset();
        server.terminate();
    }
    pump();
    return 0;
}
