// can-amp-sim end to end: time from launch to "ready" for 1, 10 and 100 amplifiers, and
// answers per second of 100 amplifiers through the Ethernet box over TCP on loopback, beside
// the about 900 frames/s of a 100 kbit/s CAN bus. Not a test: prints figures.
//   ampsim_bench_canrigbox [--seconds <s>]
#include "BoxSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>

#include <cstdio>

using quorvel::Testing::BoxSimulator;

namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/can-amp-sim");
}

// Starts can-amp-sim and waits for "ready" (at most 60 s); the box port, or 0.
quint16 launch(QProcess &p, int count, qint64 &readyMs)
{
    QElapsedTimer clock;
    clock.start();
    p.start(program(), { QStringLiteral("--rig"), QStringLiteral("Kelo:1.01:%1").arg(count),
                         QStringLiteral("--seed"), QStringLiteral("1") });
    QByteArray out;
    while (!out.contains("ready\n") && clock.elapsed() < 60000 && p.waitForReadyRead(1000))
        out += p.readAllStandardOutput();
    readyMs = clock.elapsed();
    const int at = out.indexOf("box tcp 127.0.0.1 ");
    return at < 0 ? 0 : quint16(out.mid(at + 18, out.indexOf('\n', at) - at - 18).toUInt());
}

void end(QProcess &p)
{
    p.closeWriteChannel();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// Counts the CAN frames (commands 0x00 and 0x01) in the box's byte stream.
int countCanFrames(QByteArray &buffer)
{
    int frames = 0;
    for (;;) {
        const int start = buffer.indexOf('C');
        if (start < 0 || buffer.size() < start + 2) {
            if (start < 0)
                buffer.clear();
            return frames;
        }
        const int total = 2 + quint8(buffer.at(start + 1)) + 2;
        if (buffer.size() < start + total) {
            buffer.remove(0, start);
            return frames;
        }
        const quint8 command = quint8(buffer.at(start + 2));
        frames += command <= 0x01 ? 1 : 0;
        buffer.remove(0, start + total);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--seconds"));
    const double seconds = at >= 0 && at + 1 < args.size() ? args.at(at + 1).toDouble() : 3.0;

    for (const int count : { 1, 10, 100 }) {
        QProcess p;
        qint64 readyMs = 0;
        const quint16 port = launch(p, count, readyMs);
        std::printf("%3d amplifiers: ready after %lld ms\n", count, static_cast<long long>(readyMs));
        if (count != 100 || port == 0) {
            end(p);
            continue;
        }
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForConnected(5000)) {
            std::fprintf(stderr, "no connection to the box\n");
            end(p);
            return 2;
        }
        // Object reads of "ChStatus_AmpTemperature" channel 1, at most 100 in flight.
        const quint16 number = quint16(790 | 1 << 13);
        const QByteArray request = QByteArray::fromHex("01") + char(number >> 8) + char(number);
        QByteArray buffer;
        qint64 sent = 0;
        qint64 answered = 0;
        int next = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds * 1000)) {
            QByteArray batch;
            while (sent - answered < 100) {
                // 1.01 to 1.63, then 2.01 to 2.37.
                const int n = next % 100;
                const quint16 address = n < 63 ? quint16(1 << 6 | (n + 1)) : quint16(2 << 6 | (n - 62));
                batch += BoxSimulator::canFrame(address, request, false);
                ++sent;
                ++next;
            }
            socket.write(batch);
            socket.waitForBytesWritten(100);
            if (socket.waitForReadyRead(100)) {
                buffer += socket.readAll();
                answered += countCanFrames(buffer);
            }
        }
        const double perSecond = answered * 1000.0 / double(clock.elapsed());
        std::printf("100 amplifiers through the box over TCP: %.0f answers/s (%.1f times a "
                    "100 kbit/s bus of ~900 frames/s)\n",
                    perSecond, perSecond / 900.0);
        end(p);
    }
    return 0;
}
