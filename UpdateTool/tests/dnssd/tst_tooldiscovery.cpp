// The tool's OCA controller and device list against simulated amplifiers on loopback
// addresses, inside the DNS-SD test namespace (the controller registers and browses there).
#include "CApplication.h"
#include "CMainWindow.h"
#include "COcaBrowseCallbacks.h"
#include "COcaAppFirmwareManager.h"
#include "COcaCtrl.h"
#include "OcaDeviceManager.h"
#include "SimProcess.h"
#include "ToolNet.h"
#include "ToolTestSupport.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace quorvel::TovanUpdate;
using ToolTest::descriptor;

namespace {
const QString AmpA = QStringLiteral("127.0.0.11");
const QString AmpB = QStringLiteral("127.0.0.12");
} // namespace

class TestToolDiscovery : public QObject
{
    Q_OBJECT

public:
    TestToolDiscovery(CApplication &app, CMainWindow &window)
        : m_app(app)
        , m_window(window)
    { }

private slots:
    void initTestCase();
    void startStepFailures_data();
    void startStepFailures();
    void stoppedBrowseIsTold();
    void preSharedKey_data();
    void preSharedKey();
    void remoteReset();
    void startup();
    void ignoredServices_data();
    void ignoredServices();
    void requestedDevice();
    void sameDeviceOnTwoInterfaces();
    void versionByteFour();
    void remIdConflict();
    void replacedUnderAddress();
    void refusedConnection();
    void connectionLost();
    void updateWhileActive();
    void cleanupTestCase();

private:
    void add(const COcaDeviceServiceDescriptor &descr);
    void remove(const COcaDeviceServiceDescriptor &descr);
    QTreeWidgetItem *row(const QString &ip) const;
    void clearList();

    CApplication &m_app;
    CMainWindow &m_window;
    QTreeWidget *m_tree = nullptr;
    ToolTest::ModalAnswerer m_answerer;
    std::unique_ptr<SimProcess> m_ampA;
    std::unique_ptr<SimProcess> m_ampB;
    quint16 m_portA = 0;
    quint16 m_portB = 0;
};

void TestToolDiscovery::add(const COcaDeviceServiceDescriptor &descr)
{
    m_app.queueAddService(descr);
    QCoreApplication::sendPostedEvents();
}

void TestToolDiscovery::remove(const COcaDeviceServiceDescriptor &descr)
{
    m_app.queueRemoveService(descr);
    QCoreApplication::sendPostedEvents();
}

QTreeWidgetItem *TestToolDiscovery::row(const QString &ip) const
{
    const QList<QTreeWidgetItem *> items = m_tree->findItems(ip, Qt::MatchExactly, 1);
    return items.isEmpty() ? nullptr : items.first();
}

void TestToolDiscovery::clearList()
{
    const QList<COcaDevice *> devices = m_app.deviceList().values();
    for (COcaDevice *device : devices) {
        for (qint32 iface : device->interfaces) {
            remove(descriptor(device->descriptor.ipAddress, device->remId.toString(),
                              QStringLiteral("A7000307"), iface));
        }
    }
    QCOMPARE(m_app.deviceList().size(), 0);
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 0);
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portB), 0);
}

void TestToolDiscovery::initTestCase()
{
    const QString blocker = ToolTest::namespaceSuiteBlocker();
    if (blocker.startsWith(QLatin1String("skip"))) {
        QSKIP(qPrintable(blocker));
    }
    QVERIFY2(blocker.isEmpty(), qPrintable(blocker));
    m_tree = m_window.findChild<QTreeWidget *>(QStringLiteral("devicesTreeWidget"));
    QVERIFY(m_tree);
    const auto start = [](const QString &address, quint16 &port) {
        QStringList arguments =
            SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("2.05"));
        arguments << QStringLiteral("--bind") << address;
        auto process = std::make_unique<SimProcess>(SimProcess::ocaDevice(), arguments);
        const QVector<quint16> ports = process->startPorts();
        port = ports.value(0);
        return port != 0 ? std::move(process) : nullptr;
    };
    m_ampA = start(AmpA, m_portA);
    m_ampB = start(AmpB, m_portB);
    QVERIFY(m_ampA && m_ampB);
}

void TestToolDiscovery::startStepFailures_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("logger") << int(COcaCtrl::StepLogger)
                            << "Unable to add the logger to the host interface";
    QTest::newRow("director") << int(COcaCtrl::StepDirector) << "";
    QTest::newRow("device name") << int(COcaCtrl::StepDeviceName)
                                 << "Device name was not set (rc = ProcessingFailed)";
    QTest::newRow("event handler")
        << int(COcaCtrl::StepEventHandler)
        << "Event handler could not be added to root block: events will not be processed";
    QTest::newRow("network creation") << int(COcaCtrl::StepNetworkCreate)
                                      << "Failed to create the m_ocp1Network object!";
    QTest::newRow("network start-up") << int(COcaCtrl::StepNetworkStartup) << "";
    QTest::newRow("controller") << int(COcaCtrl::StepControllerInitialize) << "";
    QTest::newRow("browse") << int(COcaCtrl::StepBrowse)
                            << "Browsing for insecure devices failed: no amplifier can be found. Is "
                               "the mDNS daemon (avahi-daemon) running?";
    QTest::newRow("thread") << int(COcaCtrl::StepThread)
                            << "Failed to get a thread for m_ocaHanlderThread!";
}

void TestToolDiscovery::startStepFailures()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    m_answerer.seen.clear();
    COcaCtrl::failingStepForTesting() = COcaCtrl::StartStep(step);
    const bool started = m_app.startupOca();
    COcaCtrl::failingStepForTesting() = COcaCtrl::NoStep;
    QVERIFY(!started);
    QVERIFY(m_app.shutdownOca());
    QCOMPARE(m_answerer.seen,
             message.isEmpty() ? QStringList() : QStringList { "2|Tovan Update|" + message });
    QVERIFY(!COcaAppFirmwareManager::HasInstance());
    // Nothing is left that the stack could reach: a session cannot be opened.
    QCOMPARE(m_app.connectToDevice(AmpA, m_portA, false, QStringLiteral("Quorvel Tovan")), 0);
}

// The browse connects to the daemon on its own thread: a browse that stops there is told in the
// words of a browse refused at start-up.
void TestToolDiscovery::stoppedBrowseIsTold()
{
    m_answerer.seen.clear();
    COcaInsecureBrowseCallback callback;
    std::thread browser([&callback] { callback.OnServiceBrowseStopped(ZeroConfStatusUnknownError); });
    browser.join();
    QTRY_COMPARE_WITH_TIMEOUT(m_answerer.seen,
                              QStringList { "2|Tovan Update|Browsing for insecure devices failed: "
                                            "no amplifier can be found. Is the mDNS daemon "
                                            "(avahi-daemon) running?" },
                              3000);
}

namespace {
QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages.append(text);
}
} // namespace

void TestToolDiscovery::preSharedKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning");
    QTest::newRow("none") << "" << "";
    // The platform's configuration object keeps no keys: a valid key is always refused.
    QTest::newRow("valid") << "00112233445566778899"
                           << "The PSK was not added: key with same identity already exists";
    QTest::newRow("malformed") << "0011223344556677889Z"
                               << "The setting \"OcaPskKey\" is not 20 hexadecimal digits and is ignored.";
}

void TestToolDiscovery::preSharedKey()
{
    QFETCH(QString, key);
    QFETCH(QString, warning);
    QSettings settings;
    settings.setValue(QStringLiteral("OcaPskKey"), key);
    settings.sync();
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    const bool started = m_app.startupOca();
    const bool stopped = m_app.shutdownOca();
    qInstallMessageHandler(previous);
    settings.remove(QStringLiteral("OcaPskKey"));
    QVERIFY(started);
    QVERIFY(stopped);
    const QStringList warnings = g_messages.filter(QStringLiteral("PSK")) +
        g_messages.filter(QStringLiteral("OcaPskKey"));
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList { warning });
    if (!key.isEmpty()) {
        QVERIFY(g_messages.filter(key, Qt::CaseInsensitive).isEmpty());
    }
}

void TestToolDiscovery::remoteReset()
{
    // Refused unless the setting allows it.
    QVERIFY(m_app.startupOca());
    QVERIFY(!OcaDeviceManager::GetInstance()->IsRemoteResetAllowed());
    QVERIFY(m_app.shutdownOca());
    QSettings settings;
    settings.setValue(QStringLiteral("RemoteDeviceResetAllowed"), true);
    QVERIFY(m_app.startupOca());
    QVERIFY(OcaDeviceManager::GetInstance()->IsRemoteResetAllowed());
    // An allowed reset, done where a controller's command is handled (a thread of the
    // stack's), ends the tool's event loop in order: a queued quit, not a signal.
    std::thread([] { OcaDeviceManager::GetInstance()->ResetDevice(); }).join();
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &m_app, [] { QCoreApplication::exit(2); });
    bound.start(20000);
    QCOMPARE(QCoreApplication::exec(), 0);
    bound.stop();
    QVERIFY(m_app.shutdownOca());
    settings.remove(QStringLiteral("RemoteDeviceResetAllowed"));
}

void TestToolDiscovery::startup()
{
    m_answerer.seen.clear();
    QVERIFY(m_app.startupOca());
    QCOMPARE(m_answerer.seen, QStringList());
    // The tool announces itself as a minimal OCA device (avahi-browse escapes the blank).
    QByteArray listed;
    const QDeadlineTimer deadline(20000);
    while (!listed.contains("Tovan\\032Update") && !deadline.hasExpired()) {
        QTest::qWait(200);
        QProcess browse;
        browse.start(QStringLiteral("avahi-browse"),
                     { QStringLiteral("-rpt"), QStringLiteral("_oca._tcp") });
        if (!browse.waitForFinished(5000)) {
            browse.kill();
            browse.waitForFinished(1000);
        }
        listed = browse.readAllStandardOutput() + browse.readAllStandardError();
    }
    QVERIFY2(listed.contains("Tovan\\032Update"), listed.constData());
}

void TestToolDiscovery::ignoredServices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("remId");
    QTest::newRow("no Quorvel") << "quorvel Tovan 1" << "A7000307" << "2.05";
    QTest::newRow("model byte 6") << "Quorvel Tovan 1" << "A7000306" << "2.05";
    QTest::newRow("GUID not hexadecimal") << "Quorvel Tovan 1" << "xyz" << "2.05";
    QTest::newRow("no GUID") << "Quorvel Tovan 1" << "" << "2.05";
    QTest::newRow("unrequested id") << "Quorvel Tovan 1" << "A7000307" << "2.09";
    QTest::newRow("empty id") << "Quorvel Tovan 1" << "A7000307" << "";
}

void TestToolDiscovery::ignoredServices()
{
    QFETCH(QString, name);
    QFETCH(QString, guid);
    QFETCH(QString, remId);
    add(descriptor(AmpA, remId, guid, 1, name, m_portA));
    QCOMPARE(m_app.deviceList().size(), 0);
    QCOMPARE(m_tree->topLevelItemCount(), 0);
    QCOMPARE(ToolTest::establishedAtPort(m_portA), 0);
}

void TestToolDiscovery::requestedDevice()
{
    add(descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    QTreeWidgetItem *item = row(AmpA);
    QVERIFY(item);
    QVERIFY(item->isSelected());
    QVERIFY(item->flags().testFlag(Qt::ItemIsEnabled));
    QCOMPARE(item->text(0), QStringLiteral("2.05"));
    QCOMPARE(item->text(2), QStringLiteral("Yes"));
    QCOMPARE(item->text(3), QStringLiteral("V1.0.3 1234"));
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 1);
    auto *start = m_window.findChild<QPushButton *>(QStringLiteral("startPushButton"));
    QVERIFY(start->isEnabled());
    QCOMPARE(start->toolTip(), QStringLiteral("Start update"));
    // Session 0 names no session: the open one stays.
    const quint16 session = m_app.deviceList().value(AmpA)->sessionId;
    m_app.disconnectFromDevice(0);
    QCOMPARE(ToolTest::establishedAtPort(m_portA), 1);
    QCOMPARE(m_app.deviceList().value(AmpA)->sessionId, session);
    QCOMPARE(item->text(2), QStringLiteral("Yes"));
    clearList();
}

void TestToolDiscovery::sameDeviceOnTwoInterfaces()
{
    const auto on = [this](qint32 iface) {
        return descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), iface,
                          QStringLiteral("Quorvel Tovan 1"), m_portA,
                          QStringLiteral("V1.0.%1 1").arg(iface));
    };
    add(on(1));
    const COcaDevice *device = m_app.deviceList().value(AmpA);
    QVERIFY(device && device->sessionId != 0);
    const quint16 session = device->sessionId;
    // A removal on an interface that does not announce the record takes nothing of it.
    remove(on(2));
    QCOMPARE(m_app.deviceList().value(AmpA), device);
    add(on(2));
    QCOMPARE(m_app.deviceList().size(), 1);
    QCOMPARE(m_app.deviceList().value(AmpA), device);
    QCOMPARE(device->sessionId, session);
    QCOMPARE(device->descriptor.interfaceIndex, 1);
    QVERIFY(!m_app.remIdConflict());
    QCOMPARE(row(AmpA)->text(3), QStringLiteral("V1.0.2 1")); // the new TXT records
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 1);
    remove(on(3));
    QCOMPARE(m_app.deviceList().value(AmpA), device);
    QCOMPARE(device->interfaces, (QList<qint32> { 1, 2 }));

    remove(on(1));
    QVERIFY(row(AmpA));
    QCOMPARE(device->descriptor.interfaceIndex, 2);
    QCOMPARE(ToolTest::establishedAtPort(m_portA), 1);
    remove(on(2));
    QVERIFY(!row(AmpA));
    QVERIFY(m_app.deviceList().isEmpty());
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 0);
}

void TestToolDiscovery::versionByteFour()
{
    add(descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    add(descriptor(AmpB, QStringLiteral("2.06"), QStringLiteral("A7000407"), 1,
                   QStringLiteral("Quorvel Tovan 2"), m_portB));
    QTreeWidgetItem *current = row(AmpB);
    QVERIFY(current);
    QVERIFY(!current->flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(!current->isSelected());
    QVERIFY(row(AmpA)->isSelected());

    // Disabling the last selected row disables "Continue".
    COcaDevice *device = m_app.deviceList().value(AmpA);
    device->needsUpdate = false;
    m_window.updateEnabledStateDevice(device);
    QVERIFY(!row(AmpA)->isSelected());
    auto *start = m_window.findChild<QPushButton *>(QStringLiteral("startPushButton"));
    QVERIFY(!start->isEnabled());
    QCOMPARE(start->toolTip(), QStringLiteral("No device found for update."));
    clearList();
}

void TestToolDiscovery::remIdConflict()
{
    add(descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    add(descriptor(AmpB, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 2"), m_portB));
    QCOMPARE(m_app.deviceList().size(), 2);
    QVERIFY(m_app.remIdConflict());
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 1);
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portB), 1);
    auto *start = m_window.findChild<QPushButton *>(QStringLiteral("startPushButton"));
    auto *info = m_window.findChild<QLabel *>(QStringLiteral("infoTextLabel"));
    QVERIFY(!start->isEnabled());
    QCOMPARE(start->toolTip(), QStringLiteral("First resolve ID conflicts."));
    QCOMPARE(info->text(), QStringLiteral("ID conflict. First resolve ID conflicts."));
    QCOMPARE(info->font().weight(), 75);
    QCOMPARE(info->palette().color(QPalette::Active, info->foregroundRole()), QColor(Qt::red));

    remove(descriptor(AmpB, QStringLiteral("2.05")));
    QVERIFY(!m_app.remIdConflict());
    QCOMPARE(info->text(), QStringLiteral("Start update?"));
    QCOMPARE(info->font().weight(), 50);
    QVERIFY(start->isEnabled());
    clearList();
}

void TestToolDiscovery::replacedUnderAddress()
{
    add(descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    const quint16 oldSession = m_app.deviceList().value(AmpA)->sessionId;
    QVERIFY(oldSession != 0);
    // The amplifier at that address now answers as 2.06.
    add(descriptor(AmpA, QStringLiteral("2.06"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    const COcaDevice *device = m_app.deviceList().value(AmpA);
    QCOMPARE(device->remId.toString(), QStringLiteral("2.06"));
    QVERIFY(device->sessionId != 0 && device->sessionId != oldSession);
    QCOMPARE(m_tree->topLevelItemCount(), 1);
    QCOMPARE(row(AmpA)->text(0), QStringLiteral("2.06"));
    QTRY_COMPARE(ToolTest::establishedAtPort(m_portA), 1);
    clearList();
}

void TestToolDiscovery::connectionLost()
{
    add(descriptor(AmpA, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 1"), m_portA));
    QCOMPARE(row(AmpA)->text(2), QStringLiteral("Yes"));
    const quint16 session = m_app.deviceList().value(AmpA)->sessionId;
    // The stack reports the loss on a thread of its own; the row changes on the main thread.
    std::atomic<QThread *> reportedOn { nullptr };
    std::atomic<QThread *> rowChangedOn { nullptr };
    QSignalSpy lost(&m_app, &CApplication::ocaConnectionLost);
    const QMetaObject::Connection reported = connect(
        &m_app, &CApplication::ocaConnectionLost, this,
        [&reportedOn] { reportedOn = QThread::currentThread(); }, Qt::DirectConnection);
    const QMetaObject::Connection changed = connect(
        m_tree->model(), &QAbstractItemModel::dataChanged, this,
        [this, &rowChangedOn] {
            if (row(AmpA) && row(AmpA)->text(2) == QLatin1String("No")) {
                rowChangedOn = QThread::currentThread();
            }
        },
        Qt::DirectConnection);
    QVERIFY(m_ampA->commandOk(QStringLiteral("fault 1 drop")));
    QTRY_COMPARE_WITH_TIMEOUT(row(AmpA)->text(2), QStringLiteral("No"), 20000);
    // The stack's thread calls the recording slot after the application's own, whose queued
    // call may change the row first.
    QTRY_VERIFY_WITH_TIMEOUT(reportedOn.load() != nullptr, 5000);
    disconnect(reported);
    disconnect(changed);
    QCOMPARE(m_app.deviceList().value(AmpA)->sessionId, 0);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).value<ushort>(), session);
    QVERIFY(reportedOn.load() != nullptr && reportedOn.load() != QCoreApplication::instance()->thread());
    QCOMPARE(rowChangedOn.load(), QCoreApplication::instance()->thread());
    QVERIFY(m_ampA->commandOk(QStringLiteral("clear 1")));
    clearList();
}

void TestToolDiscovery::refusedConnection()
{
    m_answerer.seen.clear();
    QCOMPARE(m_app.connectToDevice(QStringLiteral("127.0.0.99"), 9, false, QStringLiteral("x")), 0);
    QCOMPARE(m_app.connectToDevice(QStringLiteral("127.0.0.99"), 9, false, QStringLiteral("x")), 0);
    const QString line = QStringLiteral("2|Error|Failed to establish connection to device 127.0.0.99.");
    QCOMPARE(m_answerer.seen, (QStringList { line, line }));
}

void TestToolDiscovery::updateWhileActive()
{
    // Last: a device with a final result stays listed for good.
    add(descriptor(AmpB, QStringLiteral("2.05"), QStringLiteral("A7000307"), 1,
                   QStringLiteral("Quorvel Tovan 2"), m_portB));
    ToolTest::HeldUpdate held(m_app.zemoUpdate());
    QVERIFY(held.isReady());
    m_app.startUpdate({ AmpB });
    QVERIFY(m_app.isUpdateActive());
    QCOMPARE(row(AmpB)->data(4, Qt::DisplayRole).toInt(), int(COcaDevice::UpdateInProgress));
    QVERIFY(!m_window.close());
    m_answerer.seen.clear();
    m_app.startUpdate({ AmpB });
    QCOMPARE(m_answerer.seen,
             QStringList { "2|Start update|Cannot start update because it is currently running." });
    // A device under update stays listed when its service goes.
    remove(descriptor(AmpB, QStringLiteral("2.05")));
    QVERIFY(row(AmpB));
    m_app.cancelUpdate();
    QVERIFY(!m_app.isUpdateActive());
    QCOMPARE(row(AmpB)->data(4, Qt::DisplayRole).toInt(), int(COcaDevice::UpdateFailed));
    // With a final result it stays listed too.
    remove(descriptor(AmpB, QStringLiteral("2.05")));
    QVERIFY(row(AmpB));
}

void TestToolDiscovery::cleanupTestCase()
{
    if (m_ampA) {
        QVERIFY(m_ampA->stop());
    }
    if (m_ampB) {
        QVERIFY(m_ampB->stop());
    }
}

int main(int argc, char **argv)
{
    ToolTest::PrivateSettings settings({ { QStringLiteral("OpenHelpViewerOnStartup"), false } });
    char program[] = "TovanUpdate";
    char ids[] = "2.05_2.06";
    char *toolArgv[] = { program, ids, nullptr };
    int toolArgc = 2;
    CApplication app(toolArgc, toolArgv);
    int result = 0;
    {
        CMainWindow window;
        app.setMainWindow(&window);
        TestToolDiscovery test(app, window);
        result = QTest::qExec(&test, argc, argv);
        app.setMainWindow(nullptr);
    }
    app.shutdownOca();
    return result;
}

#include "tst_tooldiscovery.moc"
