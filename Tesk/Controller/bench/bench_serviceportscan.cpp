// One scan of the service-port watch over a fixture sysfs tree of 64 serial devices (16 each of
// the two service adapters, 16 of another USB adapter, 16 UARTs), against a bare listing of the
// tree's tty class folder in the same run. The watch scans every 5 s on the GUI thread, so a
// few milliseconds are the aim. Printed: p50, p99 and max of each, and their ratio. Not
// pass/fail.
// Usage: tesk-service-port-scan-bench [--scans N]   (default 200)
#include "BenchTiming.h"
#include "Controller/CServicePortCtrl.h"
#include "SysfsPortTree.h"
#include "comPort/CSerialPortDetection.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using BenchTiming::print;
using BenchTiming::Stats;
using BenchTiming::timed;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int scans = BenchTiming::countArgument(app.arguments(), QStringLiteral("--scans"), 200);

    SysfsPortTree tree;
    for (int i = 0; i < 16; ++i) {
        tree.usb(QStringLiteral("ttyUSB%1").arg(i), "0403", "b920");
        tree.usb(QStringLiteral("ttyUSB%1").arg(16 + i), "0403", "fd62");
        tree.usb(QStringLiteral("ttyUSB%1").arg(32 + i), "067b", "2303");
        if (i > 0) // ttyS0 is the tree's own
            tree.uart(QStringLiteral("ttyS%1").arg(i));
    }

    P7742::Controller::CServicePortCtrl watch(tree.detection());
    watch.setAutomaticScan(false, 5000);
    int reported = 0;
    QObject::connect(&watch, &P7742::Controller::CServicePortCtrl::servicePortAdded, [&reported] { ++reported; });
    const Stats first = timed(1, [&] { watch.scanAndUpdateLists(); });
    const Stats steady = timed(scans, [&] { watch.scanAndUpdateLists(); });
    int listed = 0;
    const Stats listing = timed(scans, [&] {
        listed = QDir(tree.sys + QStringLiteral("/class/tty")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    });

    std::printf("64 serial devices (%d listed), %d service ports reported, %d scans\n", listed, reported, scans);
    print("first scan", first);
    print("scan (no change)", steady);
    print("bare listing", listing);
    std::printf("scan / listing: p50 x%.1f\n", listing.p50 > 0 ? steady.p50 / listing.p50 : 0.0);
    return reported == 32 ? 0 : 1;
}
