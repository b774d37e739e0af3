// Times each section of the system report and the whole report against common system tools
// in the same run, and names the dominant section. Not a test: it prints numbers.
// Usage: syvet-bench [runs]   (QT_QPA_PLATFORM=offscreen works)
#include "qvNetworkIfInfo.h"
#include "qvSystemInfo.h"
#include "qvSystemInfoMac.h"
#include "scanOpenGLInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace quorvel::SystemInfo;

namespace {

struct Row
{
    const char *name;
    std::function<QString()> run;
};

struct Timing
{
    double firstMs = 0;
    double medianMs = 0;
};

Timing timeRuns(const std::function<void()> &work, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    Timing timing;
    timing.firstMs = ms.front();
    std::sort(ms.begin(), ms.end());
    timing.medianMs = ms[ms.size() / 2];
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    using namespace MacSysInfo;
    const std::vector<Row> rows = {
        {"osVersion+kernelInfo", [] { return osVersion(true) + kernelInfo(); }},
        {"macModel+architecture", [] { return macModel() + architecture(); }},
        {"cpuInfo", cpuInfo},
        {"memoryInfo", memoryInfo},
        {"ioKitSataDiskDevices", ioKitSataDiskDevices},
        {"ioKitSerialAtapiDevices", ioKitSerialAtapiDevices},
        {"listFileSystemVolumesInfo", listFileSystemVolumesInfo},
        {"ioKitEthernetDevices", ioKitEthernetDevices},
        {"ioKitPlatformInfos", ioKitPlatformInfos},
        {"ioKitRootInfos", ioKitRootInfos},
        {"ioKitGraphicsCards", ioKitGraphicsCards},
        {"ioKitUsbDevices", ioKitUsbDevices},
        {"ioKitGetRs232SerialDevices", [] { return ioKitGetRs232SerialDevices(true); }},
        {"checkFtdiDriver", checkFtdiDriver},
        {"bonjourVersion", bonjourVersion},
        {"defaultEmailApp", defaultEmailApp},
        {"qtDateTime", qtDateTime},
        {"qtGlobal", qtGlobal},
        {"qtCoreApplication", qtCoreApplication},
        {"qtLocale", qtLocale},
        {"qtScreens", qtScreens},
        {"qtDesktop", qtDesktop},
        {"qtDesktopServices", qtDesktopServices},
        {"qtPrinterInfo", qtPrinterInfo},
        {"qtHostInfo", qtHostInfo},
        {"NetworkInfo::allInfos", NetworkInfo::allInfos},
        {"qtSystemEnvironment", qtSystemEnvironment},
        {"OpenGL block", [] {
             QString text;
             CScanOpenGLInfo(nullptr).getInfo(text);
             return text;
         }},
    };
    std::printf("%-30s %10s %10s\n", "section", "first ms", "median ms");
    const char *dominant = "";
    double worst = -1;
    for (const Row &row : rows) {
        // Sections that read the machine read it afresh once the readers are a second old:
        // the first run of a section may pay that reading, later runs within the second do
        // not. Both are shown; the dominant section is named by its median.
        const Timing t = timeRuns([&] { (void)row.run(); }, runs);
        std::printf("%-30s %10.3f %10.3f\n", row.name, t.firstMs, t.medianMs);
        if (t.medianMs > worst) {
            worst = t.medianMs;
            dominant = row.name;
        }
    }
    const Timing whole = timeRuns([] { (void)allInfos(false); }, runs);
    std::printf("%-30s %10.3f %10.3f\n", "allInfos(false)", whole.firstMs, whole.medianMs);
    std::printf("dominant section: %s (median %.3f ms)\n", dominant, worst);

    const std::vector<QStringList> tools = {{"uname", "-a"}, {"lscpu"}, {"lsblk", "-O"}, {"ip", "-d", "addr"}};
    for (const QStringList &tool : tools) {
        if (QStandardPaths::findExecutable(tool.first()).isEmpty()) {
            std::printf("%-30s %10s\n", qPrintable(tool.join(' ')), "missing");
            continue;
        }
        const Timing t = timeRuns(
            [&] {
                QProcess p;
                p.start(tool.first(), tool.mid(1));
                p.waitForFinished(10000);
            },
            runs);
        std::printf("%-30s %10.3f %10.3f\n", qPrintable(tool.join(' ')), t.firstMs, t.medianMs);
    }
    return 0;
}
