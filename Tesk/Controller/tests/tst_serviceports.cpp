// The service-port watch over a fixture sysfs tree and /dev folder that change between scans:
// which ports it reports, in which order and with which records, its timer, and the
// controller that turns the reports into the project's service-port records.
#include "Controller/CServicePortCtrl.h"

#include "ControllerFixture.h"
#include "SysfsPortTree.h"
#include "comPort/CSerialPortDetection.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace P7742;
using Controller::CServicePortCtrl;
using DataModel::CServicePortsRecord;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::ComPort::CSerialPortDetection;

namespace {

using PortTree = SysfsPortTree;

// The reports of a watch, as "+port model choice status" and "-port".
struct Reports
{
    explicit Reports(CServicePortCtrl &ctrl)
    {
        QObject::connect(&ctrl, &CServicePortCtrl::servicePortAdded, [this](const CServicePortsRecord &r) {
            QStringList choice;
            for (DeviceType type : r.modelChoice())
                choice.append(QString::number(quint32(type), 16));
            lines.append(QStringLiteral("+%1 %2 [%3] %4")
                             .arg(r.port(), QString::number(quint32(r.model()), 16), choice.join(QLatin1Char(',')))
                             .arg(int(r.status())));
            QCOMPARE(r.uniqueId().toString(), r.port());
        });
        QObject::connect(&ctrl, &CServicePortCtrl::servicePortRemoved,
                         [this](const QString &port) { lines.append(QStringLiteral("-") + port); });
    }
    QStringList take() { return std::exchange(lines, {}); }
    QStringList lines;
};

} // namespace

class TestServicePorts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    void firstScanReportsAdapters();
    void changesBetweenScans();
    void switchingAndIntervals();
    void portInfo();
    void realTimers();
    void timerScanLeavesMainLoopFree();
    void controllerKeepsRecords();
};

void TestServicePorts::firstScanReportsAdapters()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "fd62");
    tree.usb(QStringLiteral("ttyUSB1"), "0403", "b920");
    tree.usb(QStringLiteral("ttyUSB2"), "067b", "2303");         // another adapter
    tree.usb(QStringLiteral("ttyUSB3"), "0403", "b920", false);  // no device node
    tree.usb(QStringLiteral("ttyUSB4"), "0403", "b920");
    CServicePortCtrl ctrl(tree.detection());
    QCOMPARE(ctrl.armedInterval(), 500);
    QCOMPARE(ctrl.scanInterval(), 5000);
    QVERIFY(ctrl.isAutomaticScan());
    Reports reports(ctrl);
    ctrl.on_automaticScanTimerTimeout();
    // The Mirra/Holma adapters first, then the Kelo adapter.
    QCOMPARE(reports.take(), QStringList({ "+" + tree.node("ttyUSB1") + " a7000000 [a7000000,a7000005,a7000004] 1",
                                           "+" + tree.node("ttyUSB4") + " a7000000 [a7000000,a7000005,a7000004] 1",
                                           "+" + tree.node("ttyUSB0") + " a7000006 [] 1" }));
    QCOMPARE(ctrl.armedInterval(), 5000);
    // They stay: the next scan reports nothing.
    ctrl.on_automaticScanTimerTimeout();
    QVERIFY(reports.take().isEmpty());
}

void TestServicePorts::changesBetweenScans()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "b920");
    tree.usb(QStringLiteral("ttyUSB1"), "0403", "fd62");
    tree.usb(QStringLiteral("ttyUSB2"), "0403", "b920");
    CServicePortCtrl ctrl(tree.detection());
    Reports reports(ctrl);
    ctrl.scanAndUpdateLists();
    QCOMPARE(reports.take().size(), 3);

    tree.unplug(QStringLiteral("ttyUSB1"));
    tree.unplug(QStringLiteral("ttyUSB0"));
    tree.usb(QStringLiteral("ttyUSB5"), "0403", "fd62");
    tree.usb(QStringLiteral("ttyUSB6"), "0403", "b920");
    ctrl.scanAndUpdateLists();
    QCOMPARE(reports.take(), QStringList({ "+" + tree.node("ttyUSB6") + " a7000000 [a7000000,a7000005,a7000004] 1",
                                           "+" + tree.node("ttyUSB5") + " a7000006 [] 1",
                                           "-" + tree.node("ttyUSB0"), "-" + tree.node("ttyUSB1") }));
    QCOMPARE(ctrl.portsB920(), QStringList({ tree.node("ttyUSB2"), tree.node("ttyUSB6") }));
    QCOMPARE(ctrl.portsFD62(), QStringList({ tree.node("ttyUSB5") }));

    // Unplugged and plugged again between two scans under the same name: not noticed.
    tree.unplug(QStringLiteral("ttyUSB2"));
    tree.usb(QStringLiteral("ttyUSB2"), "0403", "b920");
    ctrl.scanAndUpdateLists();
    QVERIFY(reports.take().isEmpty());
}

void TestServicePorts::switchingAndIntervals()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "b920");
    CServicePortCtrl ctrl(tree.detection());
    Reports reports(ctrl);
    // On already: only the next re-arming takes the new interval.
    ctrl.setAutomaticScan(true, 2000);
    QCOMPARE(ctrl.armedInterval(), 500);
    ctrl.on_automaticScanTimerTimeout();
    QCOMPARE(ctrl.armedInterval(), 2000);
    QCOMPARE(reports.take().size(), 1);

    // Off: no timer runs, so no scan; the lists stay.
    ctrl.setAutomaticScan(false, 3000);
    QVERIFY(!ctrl.isAutomaticScan());
    QCOMPARE(ctrl.armedInterval(), -1);
    QCOMPARE(ctrl.portsB920(), QStringList({ tree.node("ttyUSB0") }));
    tree.unplug(QStringLiteral("ttyUSB0"));
    // On again: armed at once with the interval; the kept list shows what went meanwhile.
    ctrl.setAutomaticScan(true, 4000);
    QCOMPARE(ctrl.armedInterval(), 4000);
    ctrl.on_automaticScanTimerTimeout();
    QCOMPARE(reports.take(), QStringList({ "-" + tree.node("ttyUSB0") }));
    QCOMPARE(ctrl.armedInterval(), 4000);
}

void TestServicePorts::portInfo()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "b920");
    CServicePortCtrl ctrl(tree.detection());
    QList<QPair<QString, QString>> expected;
    const bool found = tree.detection()->getPortInfo(tree.node("ttyUSB0"), expected);
    QVERIFY(found);
    QVERIFY(!expected.isEmpty());
    bool success = false;
    QList<QPair<QString, QString>> info;
    ctrl.on_servicePortRequestInfo(tree.node("ttyUSB0"), success, info);
    QVERIFY(success);
    QCOMPARE(info, expected);
    ctrl.on_servicePortRequestInfo(tree.node("ttyUSB9"), success, info);
    QVERIFY(!success);
    QVERIFY(info.isEmpty());
}

void TestServicePorts::realTimers()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "fd62");
    CServicePortCtrl ctrl(tree.detection());
    ctrl.setAutomaticScan(true, 50);
    Reports reports(ctrl);
    QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 1, 5000);
    tree.usb(QStringLiteral("ttyUSB1"), "0403", "b920");
    QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 2, 5000);
    tree.unplug(QStringLiteral("ttyUSB0"));
    QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 3, 5000);
    QCOMPARE(reports.lines.last(), "-" + tree.node("ttyUSB0"));
}

// Writes the vendor id into the pipe when a reader waits on it; false when none does.
static bool feedPipe(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "0403\n", 5) == 5;
    ::close(fd);
    return written;
}

void TestServicePorts::timerScanLeavesMainLoopFree()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "b920");
    // The adapter's vendor id as a pipe: a listing that reads it waits until it is written.
    const QString vendor = tree.sys + QStringLiteral("/devices/pci0000:00/usb1/1-ttyUSB0/idVendor");
    QVERIFY(QFile::remove(vendor));
    QCOMPARE(::mkfifo(QFile::encodeName(vendor).constData(), 0600), 0);
    // Fed from the main loop: each feed shows the loop running while a listing waited.
    int fedFromLoop = 0;
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] { fedFromLoop += feedPipe(vendor) ? 1 : 0; });
    feeder.start(5);
    // A listing that holds the main loop is fed from here after 10 s, so that the test ends.
    std::atomic<bool> done { false };
    std::thread rescue([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!done) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
                feedPipe(vendor);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    CServicePortCtrl ctrl(tree.detection());
    Reports reports(ctrl);
    QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 1, 20000);
    ctrl.setAutomaticScan(false, 5000);
    done = true;
    rescue.join();
    QCOMPARE(reports.lines.first(), "+" + tree.node("ttyUSB0") + " a7000000 [a7000000,a7000005,a7000004] 1");
    QVERIFY(fedFromLoop > 0);
}

void TestServicePorts::controllerKeepsRecords()
{
    PortTree tree;
    tree.usb(QStringLiteral("ttyUSB0"), "0403", "b920");
    CServicePortCtrl *ports = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&](Controller::AController::Setup &setup) {
        setup.managers.factories[Controller::MS_ServicePort] = [&](Controller::CController *) {
            auto ctrl = std::make_unique<CServicePortCtrl>(tree.detection());
            ports = ctrl.get();
            return std::unique_ptr<QObject>(std::move(ctrl));
        };
    };
    ControllerFixture f(options);
    QVERIFY(ports);
    ports->on_automaticScanTimerTimeout();
    QStringList ids;
    QVERIFY(f.controller->listValueRecordIdentifiers(Controller::DG_ServicePort, ids));
    QCOMPARE(ids, QStringList({ tree.node("ttyUSB0") }));
    CServicePortsRecord record(CServicePortsRecord::M_Model | CServicePortsRecord::M_ModelChoice |
                               CServicePortsRecord::M_Status);
    record.setPort(tree.node("ttyUSB0"));
    QVERIFY(f.controller->getRecord(&record));
    QCOMPARE(record.model(), DeviceType::Unknown);
    QCOMPARE(record.modelChoice(), QList<DeviceType>({ DeviceType::Unknown, DeviceType::Mirra, DeviceType::Holma }));
    QCOMPARE(int(record.status()), 1);

    // The GUI's request for the port's details reaches the watch through the controller.
    bool success = false;
    QList<QPair<QString, QString>> info;
    f.gui->emitServicePortRequestInfo(tree.node("ttyUSB0"), success, info);
    QVERIFY(success);
    QVERIFY(!info.isEmpty());

    tree.unplug(QStringLiteral("ttyUSB0"));
    ports->on_automaticScanTimerTimeout();
    ids.clear();
    f.controller->listValueRecordIdentifiers(Controller::DG_ServicePort, ids);
    QVERIFY(ids.isEmpty());
}

QTEST_MAIN(TestServicePorts)
#include "tst_serviceports.moc"
