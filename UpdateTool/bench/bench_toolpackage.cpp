// The initial package over OCA: an 8 MiB package to 1, 8 and 32 simulated amplifiers on
// loopback, through the tool's own controller, once in the tool's packets (3004 bytes) and once
// in the device layer's (6076 bytes) on the same transfer core: total time, the time of each
// round (one packet to every amplifier and all answers) at the median and the 99th percentile,
// and the peak memory. A round should not grow much with the count. Not pass/fail.
//
//   UpdateTool_bench_toolpackage [--counts 1,8,32] [--megabytes 8]
#include "COcaCtrl.h"

#include "OcaLib/COcaFirmwareTransfer.h"
#include "SimProcess.h"

#include "BenchOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::OcaLib::COcaFirmwareTransfer;
using quorvel::RemLib::OcaLib::COcaFirmwareTransferEvents;
using quorvel::RemLib::OcaLib::COcaFirmwareTransferProfile;

namespace {

long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The texts do not matter here; the packet size does.
COcaFirmwareTransferProfile profile(quint32 packetSize)
{
    const COcaFirmwareTransferProfile::StepTexts step { "%1 %2 %3", "%1 %2", "%1 %2 %3", nullptr };
    return { "bench", packetSize, false, step, step, step, "", "", "", "", "", "%1", "%1", "" };
}

// Runs one transfer and times its rounds from one progress to the next.
class Run : public QObject, private COcaFirmwareTransferEvents
{
public:
    explicit Run(const COcaFirmwareTransferProfile &profile)
        : m_transfer(profile, *this)
    { }
    // False when it did not start or end within the time.
    bool go(const QString &pack, const QList<COcaFirmwareTransfer::Device> &devices, int timeoutMs)
    {
        QTimer::singleShot(timeoutMs, &m_loop, &QEventLoop::quit);
        m_clock.start();
        m_lastRound = 0;
        if (!m_transfer.prepare(pack, devices) || !m_transfer.begin()) {
            return false;
        }
        m_loop.exec();
        seconds = double(m_clock.nsecsElapsed()) / 1e9;
        return succeeded >= 0;
    }
    std::vector<double> roundsMs;
    double seconds = 0;
    int succeeded = -1;

private:
    void transferFinished(const QList<CRemId> &good, const QList<CRemId> &) override
    {
        succeeded = good.size();
        m_loop.quit();
    }
    void stepProgress(int) override
    {
        const qint64 now = m_clock.nsecsElapsed();
        roundsMs.push_back(double(now - m_lastRound) / 1e6);
        m_lastRound = now;
    }
    void statusInfo(const QString &) override { }
    void loggingInfo(const QString &) override { }
    void commandReplied(quint32 handle) override
    {
        QMetaObject::invokeMethod(
            this, [this, handle] { m_transfer.commandFinished(handle); }, Qt::QueuedConnection);
    }

    COcaFirmwareTransfer m_transfer;
    QEventLoop m_loop;
    QElapsedTimer m_clock;
    qint64 m_lastRound = 0;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options(8);
    const QList<int> &counts = options.counts;
    const int megabytes = options.megabytes;
    QTemporaryDir dir;
    QFile package(dir.filePath(QStringLiteral("pkg.bin")));
    QFile pack(dir.filePath(QStringLiteral("a.update")));
    QByteArray bytes(megabytes * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 13 + i / 4093);
    }
    if (!package.open(QIODevice::WriteOnly) || package.write(bytes) != bytes.size() ||
        !pack.open(QIODevice::WriteOnly) || pack.write("UPDATEPACK FILE=\"pkg.bin\"\n") <= 0) {
        return 1;
    }
    package.close();
    pack.close();
    bytes.clear();

    const int most = *std::max_element(counts.begin(), counts.end());
    SimProcess rig(
        SimProcess::besideTheTest(QStringLiteral("oca-test-device")),
        SimProcess::ampArguments(QStringLiteral("Vantor"), QStringLiteral("1.01"), most));
    const QVector<quint16> ports = rig.startPorts(120000);
    if (ports.size() != most) {
        std::fprintf(stderr, "the rig of %d did not start\n", most);
        return 1;
    }
    quorvel::TovanUpdate::COcaCtrl ctrl;
    ctrl.startupOca();
    QList<COcaFirmwareTransfer::Device> devices;
    for (int amp = 0; amp < most; ++amp) {
        const quint16 session = ctrl.connectToDevice(QStringLiteral("127.0.0.1"), ports[amp], false,
                                                     QStringLiteral("amp"));
        if (session == 0) {
            std::fprintf(stderr, "no session to amplifier %d\n", amp + 1);
            return 1;
        }
        devices.append({ CRemId(1, quint8(amp + 1)), session });
    }

    std::printf("Initial package of %d MiB over OCA, loopback\n", megabytes);
    std::printf("%-28s %6s %7s %9s %9s %9s %10s\n", "packets", "amps", "rounds", "total s",
                "p50 ms", "p99 ms", "peak KiB");
    const struct
    {
        const char *name;
        quint32 packetSize;
    } variants[] = { { "tool (3004 bytes)", 3004 }, { "device layer (6076 bytes)", 6076 } };
    int status = 0;
    for (int count : qAsConst(counts)) {
        for (const auto &variant : variants) {
            rig.commandOk(QStringLiteral("fw all clear"), 30000);
            const COcaFirmwareTransferProfile own = profile(variant.packetSize);
            Run run(own);
            if (!run.go(pack.fileName(), devices.mid(0, count), 600000) || run.succeeded != count) {
                std::fprintf(stderr, "%s to %d: no complete transfer\n", variant.name, count);
                status = 1;
                continue;
            }
            std::printf("%-28s %6d %7zu %9.2f %9.3f %9.3f %10ld\n", variant.name, count,
                        run.roundsMs.size() + 1, run.seconds, percentile(run.roundsMs, 0.5),
                        percentile(run.roundsMs, 0.99), peakKiB());
            std::fflush(stdout);
        }
    }
    for (const auto &device : qAsConst(devices)) {
        ctrl.disconnectFromDevice(device.second);
    }
    ctrl.shutdownOca();
    rig.stop();
    return status;
}
