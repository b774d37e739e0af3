// The array verification. Measured in one run:
// - the cabinet order (CRMSMatrix::findOrder) per call for 8, 16, 32 and 64 cabinets, on
//   random physical orders with coupling falling off with distance and on the same with noise,
//   against sorting every row of the same matrix (the floor of the first phase) in the same run
//   (reference: well under 10 ms at 64);
// - a verification of 24 cabinets on the real controller with a scripted amplifier, the timing
//   table at 1/1000: the run's time per transmitter beyond its measurement wait.
// Not pass/fail.
// Usage: tesk-array-verification-bench [--runs N]   (default 20)
#include "BenchDriver.h"
#include "BenchTiming.h"
#include "SystemCheckResponder.h"
#include "groupsandtemplates_rig.h"

#include "CRemoteDriver.h"
#include "Controller/CNeighborDetectionManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProgressInformation.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

using Matrix = P7742::Controller::CNeighborDetectionManager::CRMSMatrix;

namespace {

Matrix randomMatrix(int n, double noise, std::mt19937 &random)
{
    std::vector<int> place(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        place[size_t(i)] = i;
    std::shuffle(place.begin(), place.end(), random);
    std::uniform_real_distribution<double> jitter(0.0, noise);
    Matrix m(n);
    for (int t = 0; t < n; ++t) {
        for (int r = 0; r < n; ++r) {
            if (t != r)
                m.setRms(t, r, SystemCheckResponder::coupling(std::abs(place[size_t(t)] - place[size_t(r)]))
                                   + (noise > 0 ? jitter(random) : 0.0));
        }
    }
    return m;
}

void orderFinding(int runs)
{
    std::printf("findOrder per call (ms), %d matrices each\n", runs);
    std::mt19937 random(7742);
    for (int n : { 8, 16, 32, 64 }) {
        for (double noise : { 0.0, 0.02 }) {
            std::vector<Matrix> matrices;
            for (int i = 0; i < runs; ++i)
                matrices.push_back(randomMatrix(n, noise, random));
            size_t next = 0;
            const BenchTiming::Stats order = BenchTiming::timed(runs, [&] {
                volatile int sink = int(matrices[next++ % matrices.size()].findOrder().size());
                (void)sink;
            });
            next = 0;
            const BenchTiming::Stats sorting = BenchTiming::timed(runs, [&] {
                const Matrix &m = matrices[next++ % matrices.size()];
                for (int t = 0; t < n; ++t) {
                    std::vector<double> row;
                    for (int r = 0; r < n; ++r)
                        row.push_back(m.rms(t, r, true));
                    std::sort(row.begin(), row.end(), std::greater<double>());
                }
            });
            std::printf("  n=%2d %-9s findOrder p50 %8.3f  max %8.3f | sorting rows p50 %8.3f  max %8.3f\n", n,
                        noise > 0 ? "noisy" : "monotone", order.p50, order.max, sorting.p50, sorting.max);
        }
    }
}

void simulatedVerification(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
{
    using namespace P7742::Controller;
    ControllerFixture::usePrivateHome();
    SourceRig source(driver, 6);
    SystemCheckResponder responder(source.rig.fixture(), source.rig.devices, 1);
    SystemCheckResponder::connectDevices(source.rig.fixture(), source.rig.devices);
    CSystemCheckTiming::setCurrent(CSystemCheckTiming().scaled(0.001));
    QList<SystemCheckResponder::Key> channels;
    source.group(1);
    for (int i = 0; i < 24; ++i) {
        const SystemCheckResponder::Key key = source.channel(i / 4, i % 4 + 1);
        channels << key;
        source.speaker(quint64(100 + i), 1, key, i + 1);
    }
    QList<SystemCheckResponder::Key> physical = channels;
    std::mt19937 random(24);
    std::shuffle(physical.begin(), physical.end(), random);
    responder.setPhysicalOrder(physical);
    QElapsedTimer timer;
    timer.start();
    source.rig.controller().startSystemCheck({ QVariant::fromValue(quint64(1)) }, SCA_ArrayVerification);
    CProgressInformation info;
    while (timer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        source.rig.controller().progressInformation(info);
        if (info.acceptButtonState() == BS_Enabled)
            break;
    }
    const double total = double(timer.nsecsElapsed()) / 1e6;
    if (responder.plays.size() != 24)
        std::printf("only %d of 24 cabinets played\n", int(responder.plays.size()));
    const double wait = 24 * CSystemCheckTiming::current().measurementMs;
    std::printf("verification of 24 cabinets, timing at 1/1000: %s in %.1f ms; per transmitter %.2f ms, of which "
                "%.2f ms beyond the %d ms measurement\n",
                info.acceptButtonState() == BS_Enabled ? "finished" : "NOT finished", total, total / 24,
                (total - wait) / 24, CSystemCheckTiming::current().measurementMs);
    source.rig.controller().progressAccept();
    CSystemCheckTiming::setCurrent(CSystemCheckTiming());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = BenchTiming::countArgument(app.arguments(), QStringLiteral("--runs"), 20);
    orderFinding(runs);
    const std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver =
        BenchDriver::shipping(QStringLiteral(SHIPPING_DB));
    if (!driver) {
        std::fprintf(stderr, "no driver database\n");
        return 1;
    }
    simulatedVerification(driver.get());
    return 0;
}
