// oca-test-device --amp end to end: time from launch to "ready" for 1, 10 and 100 amplifiers,
// and until every amplifier has accepted an OCP.1 connection on loopback. Run it inside a
// private network namespace. Not a test: prints figures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/oca-test-device");
}

void run(int count)
{
    QElapsedTimer clock;
    clock.start();
    QProcess rig;
    rig.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    rig.start(program(), { QStringLiteral("--amp"), QStringLiteral("Vantor"),
                           QStringLiteral("--count"), QString::number(count),
                           QStringLiteral("--no-dnssd") });
    QByteArray out;
    while (!out.contains("ready\n") && clock.elapsed() < 120000 && rig.waitForReadyRead(1000))
        out += rig.readAllStandardOutput();
    const qint64 readyMs = clock.elapsed();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const QByteArray &line : out.split('\n')) {
        if (!line.startsWith("amp "))
            continue;
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QStringLiteral("127.0.0.1"),
                                      quint16(line.split(' ').value(3).toUInt()));
    }
    int connected = 0;
    for (const auto &socket : sockets)
        connected += socket->waitForConnected(5000) ? 1 : 0;
    const qint64 connectedMs = clock.elapsed();
    std::printf("%3d amplifiers: ready after %lld ms, %d connected after %lld ms\n", count,
                static_cast<long long>(readyMs), connected, static_cast<long long>(connectedMs));
    rig.closeWriteChannel();
    if (!rig.waitForFinished(15000))
        rig.kill();
    rig.waitForFinished(5000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A small quarantine keeps a rig of sanitized children within memory.
    qputenv("ASAN_OPTIONS", "quarantine_size_mb=1:malloc_context_size=4");
    for (int count : { 1, 10, 100 })
        run(count);
    return 0;
}
