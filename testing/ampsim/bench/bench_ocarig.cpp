// oca-test-device --amp end to end: time from launch to "ready" for 1, 10 and 100 amplifiers,
// and until every amplifier has accepted an OCP.1 connection on loopback; inside the DNS-SD
// namespace (scripts/in-dnssd-ns.sh) the amplifiers announce themselves and the time until
// avahi-browse lists them all comes beside. Run it inside a private network namespace. Not a
// test: prints figures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/oca-test-device");
}

// The OCA services avahi-browse lists (cache and a short look).
int announced(const QString &browse)
{
    QProcess process;
    process.start(browse,
                  { QStringLiteral("-t"), QStringLiteral("-p"), QStringLiteral("_oca._tcp") });
    if (!process.waitForFinished(10000))
        return 0;
    return (QByteArray("\n") + process.readAllStandardOutput()).count("\n+;");
}

void run(int count, const QString &browse)
{
    QElapsedTimer clock;
    clock.start();
    QProcess rig;
    rig.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments { QStringLiteral("--amp"), QStringLiteral("Vantor"),
                            QStringLiteral("--count"), QString::number(count) };
    if (browse.isEmpty())
        arguments << QStringLiteral("--no-dnssd");
    rig.start(program(), arguments);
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
    std::printf("%3d amplifiers: ready after %lld ms, %d connected after %lld ms", count,
                static_cast<long long>(readyMs), connected, static_cast<long long>(connectedMs));
    if (!browse.isEmpty()) {
        int seen = 0;
        while (seen < count && clock.elapsed() < 120000)
            seen = announced(browse);
        std::printf(", %d listed by avahi-browse after %lld ms", seen,
                    static_cast<long long>(clock.elapsed()));
    }
    std::printf("\n");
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
    const QString browse = qgetenv("TESK_DNSSD_NETNS") == "1"
        ? QStandardPaths::findExecutable(QStringLiteral("avahi-browse"))
        : QString();
    for (int count : { 1, 10, 100 })
        run(count, browse);
    return 0;
}
