// The images by TFTP: 1, 8 and 32 amplifiers' clients (each bound to an address of its own on
// loopback) fetch a 16 MiB image at once, from the tool's server thread and from in.tftpd
// (tftpd-hpa) in the same run: MB/s over all clients, and the slowest client against the
// 300 s and 480 s limits of the engine's transfer states. Not pass/fail. Run it as root inside
// a private network namespace when in.tftpd is to drop to its user.
//
//   UpdateTool_bench_tooltftp [--counts 1,8,32] [--megabytes 16]
#include "AmpTftpClient.h"
#include "CTftpThread.h"

#include "BenchOptions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

quint16 freeUdpPort()
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, 0) ? socket.localPort() : 0;
}

struct Result
{
    int complete = 0;
    double seconds = 0;
    double slowest = 0;
};

// count clients on 127.0.1.1 and on read the image at once.
Result fetch(quint16 port, int count, const QByteArray &sha, int timeoutMs)
{
    Result result;
    std::vector<std::unique_ptr<AmpTftpClient>> clients;
    QEventLoop loop;
    QElapsedTimer clock;
    int done = 0;
    clock.start();
    for (int i = 0; i < count; ++i) {
        auto client =
            std::make_unique<AmpTftpClient>(QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1)));
        QObject::connect(
            client.get(), &AmpTftpClient::finished, &loop, [&](const AmpTftpClient::Result &read) {
                const double seconds = double(clock.nsecsElapsed()) / 1e9;
                result.slowest = std::max(result.slowest, seconds);
                if (read.ok &&
                    QCryptographicHash::hash(read.data, QCryptographicHash::Sha256) == sha) {
                    ++result.complete;
                }
                if (++done == count) {
                    loop.quit();
                }
            });
        if (!client->get(QHostAddress::LocalHost, port, QStringLiteral("/uImage"))) {
            std::fprintf(stderr, "client %d could not start\n", i + 1);
            return result;
        }
        clients.push_back(std::move(client));
    }
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}

void print(const char *server, int count, const Result &result, int megabytes)
{
    const double megabytesMoved = double(result.complete) * megabytes * 1.048576;
    std::printf("%-10s %6d %9d %9.2f %9.2f %10.2f %6s %6s\n", server, count, result.complete,
                result.seconds, megabytesMoved / std::max(result.seconds, 1e-9), result.slowest,
                result.slowest < 300 ? "yes" : "NO", result.slowest < 480 ? "yes" : "NO");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options(16);
    const QList<int> &counts = options.counts;
    const int megabytes = options.megabytes;
    QTemporaryDir dir;
    QByteArray image(megabytes * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i) {
        image[i] = char(i * 29 + i / 509);
    }
    QFile file(dir.filePath(QStringLiteral("uImage")));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        return 1;
    }
    file.close();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const QByteArray sha = QCryptographicHash::hash(image, QCryptographicHash::Sha256);
    image.clear();

    std::printf("Image of %d MiB by TFTP to concurrent clients, loopback\n", megabytes);
    std::printf("%-10s %6s %9s %9s %9s %10s %6s %6s\n", "server", "clients", "complete", "total s",
                "MB/s", "slowest s", "<300s", "<480s");

    // The tool's server thread.
    quorvel::TovanUpdate::CTftpThread thread;
    const quint16 toolPort = freeUdpPort();
    thread.setTftpServerAddrList({ QStringLiteral("127.0.0.1") });
    thread.setTftpServerNetmasks({ { QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0") } });
    thread.setTftpServerWorkingDir(QDir(dir.path()));
    thread.setTftpServerPort(toolPort);
    thread.start();

    // in.tftpd in the foreground, serving the same folder.
    const QString tftpd =
        QStandardPaths::findExecutable(QStringLiteral("in.tftpd"), { "/usr/sbin", "/sbin" });
    QProcess peer;
    const quint16 peerPort = freeUdpPort();
    if (!tftpd.isEmpty()) {
        peer.start(tftpd,
                   { "-L", "-a", QStringLiteral("127.0.0.1:%1").arg(peerPort), "-s", dir.path() });
        peer.waitForStarted(5000);
    }
    {
        // Both servers up before the first request.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
    }
    for (int count : qAsConst(counts)) {
        print("CTftpThread", count, fetch(toolPort, count, sha, 480000), megabytes);
        if (peer.state() == QProcess::Running) {
            print("in.tftpd", count, fetch(peerPort, count, sha, 480000), megabytes);
        } else {
            std::printf("%-10s %6d: not running (%s)\n", "in.tftpd", count,
                        tftpd.isEmpty() ? "not installed" : qPrintable(peer.errorString()));
        }
    }
    thread.quit();
    thread.wait(10000);
    if (peer.state() == QProcess::Running) {
        peer.terminate();
        if (!peer.waitForFinished(5000)) {
            peer.kill();
            peer.waitForFinished(5000);
        }
    }
    return 0;
}
