// A whole network firmware update in the test namespace, the tool built as its program builds
// it: three simulated amplifiers announced under host names of their own, each with its command
// page on port 80, fetching their images from the tool's TFTP servers on port 69, with the time
// scale 1/20 and a logind stand-in on the namespace's system bus. Rows are selected and
// "Continue" clicked; the amplifiers' records show what reached them.
#include "CApplication.h"
#include "CMainWindow.h"
#include "COcaDevice.h"
#include "SimProcess.h"
#include "ToolNet.h"
#include "ToolTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace quorvel::TovanUpdate;

namespace {

struct Amp
{
    const char *remId;
    const char *address;
    const char *host;
    // Names and addresses of their own: the other namespace suites' amplifiers may still be in
    // the mDNS daemon's cache.
    const char *serialBase;
    // Set before the update.
    QStringList faults;
};

const Amp Amps[] = {
    { "2.05",
      "192.0.2.21",
      "zemo-a",
      "6000000",
      { "fault 1 tftp-abort /uImage_initramfs 5", "fault 1 tftp-put uImage" } },
    { "2.06", "192.0.2.22", "zemo-b", "7000000", { "fault 1 reboot-remid 2.20" } },
    { "2.07", "192.0.2.23", "zemo-c", "8000000", { "fault 1 tftp-skip /uImage" } },
};

const char *const LinkWarning =
    "The Ethernet link connections of some amplifiers participating in the update are not as "
    "required. For this update, only Ethernet link 1 (upper port on the Tovan) is allowed to be "
    "connected.\nPlease check your Ethernet connection topology.";

QString sha(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestToolUpdate : public QObject
{
    Q_OBJECT

public:
    TestToolUpdate(CApplication &app, CMainWindow &window, const QString &firmware)
        : m_app(app)
        , m_window(window)
        , m_firmware(firmware)
    { }

private slots:
    void initTestCase();
    void withoutImageFolder();
    void update();
    void linkTwoUp();
    void cleanup();
    void cleanupTestCase();

private:
    QTreeWidgetItem *row(const QString &ip) const
    {
        const auto items = m_tree->findItems(ip, Qt::MatchExactly, CMainWindow::ColumnIp);
        return items.isEmpty() ? nullptr : items.first();
    }
    int rowState(int amp) const
    {
        return row(QString::fromLatin1(Amps[amp].address))
            ->data(CMainWindow::ColumnStatus, Qt::DisplayRole)
            .toInt();
    }
    // What an amplifier recorded: "fw", "tftp" or "http" lines without the amplifier number.
    QStringList records(int amp, const QString &kind);
    // The stand-in's lines so far.
    QStringList logind();
    QString log() const
    {
        return m_window.findChild<QTextEdit *>(QStringLiteral("logTextEdit"))->toPlainText();
    }
    void selectAll();

    CApplication &m_app;
    CMainWindow &m_window;
    QString m_firmware;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_start = nullptr;
    std::vector<std::unique_ptr<SimProcess>> m_amps;
    QProcess m_logind;
    QStringList m_logindLines;
    ToolTest::ModalAnswerer m_answerer;
    QList<QList<QString>> m_finished;
};

void TestToolUpdate::initTestCase()
{
    const QString blocker = ToolTest::namespaceSuiteBlocker();
    if (blocker.startsWith(QLatin1String("skip"))) {
        QSKIP(qPrintable(blocker));
    }
    QVERIFY2(blocker.isEmpty(), qPrintable(blocker));
    m_logind.start(SimProcess::besideTheTest(QStringLiteral("tesk-logind-standin")), { "300" });
    QVERIFY(m_logind.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(logind().contains(QStringLiteral("ready")), 10000);

    m_tree = m_window.findChild<QTreeWidget *>(QStringLiteral("devicesTreeWidget"));
    m_start = m_window.findChild<QPushButton *>(QStringLiteral("startPushButton"));
    QVERIFY(m_tree && m_start);
    for (const Amp &amp : Amps) {
        QVERIFY(ToolTest::addAddress(QStringLiteral("%1/24").arg(amp.address)));
        const QStringList arguments =
            ToolTest::announcedAmpArguments(amp.remId, amp.address, amp.host, "V1.0.3 100",
                                            amp.serialBase)
            << "--lxcmd"
            << "--reboot-ms"
            << "500";
        auto process = std::make_unique<SimProcess>(SimProcess::ocaDevice(), arguments);
        QVERIFY2(process->start(), process->log().constData());
        m_amps.push_back(std::move(process));
    }
    connect(&m_app.zemoUpdate(), &CZemoUpdate::finished, this,
            [this](const QList<QString> &good, const QList<QString> &bad) {
                m_finished << (QList<QString>(good) << QStringLiteral("/") << bad);
            });
    m_app.zemoUpdate().setTimeScale(0.05);
    QVERIFY(m_app.startupOca());
    for (const Amp &amp : Amps) {
        const QString address = QString::fromLatin1(amp.address);
        QTRY_VERIFY2_WITH_TIMEOUT(row(address) && m_app.deviceList().value(address)->sessionId != 0,
                                  qPrintable(QStringLiteral("%1: row %2, messages %3")
                                                 .arg(address)
                                                 .arg(row(address) != nullptr)
                                                 .arg(m_answerer.seen.join(" / "))),
                                  20000);
    }
}

QStringList TestToolUpdate::records(int amp, const QString &kind)
{
    QStringList lines = m_amps[size_t(amp)]->command(kind + QStringLiteral(" 1"));
    if (lines.value(lines.size() - 1) != QLatin1String("ok")) {
        return { QStringLiteral("no record: ") + lines.join(' ') };
    }
    lines.removeLast();
    for (QString &line : lines) {
        line = line.section(QLatin1Char(' '), 1);
    }
    return lines;
}

QStringList TestToolUpdate::logind()
{
    while (m_logind.canReadLine()) {
        m_logindLines << QString::fromUtf8(m_logind.readLine()).trimmed().section('\t', 0, 1);
    }
    m_logind.waitForReadyRead(10);
    while (m_logind.canReadLine()) {
        m_logindLines << QString::fromUtf8(m_logind.readLine()).trimmed().section('\t', 0, 1);
    }
    return m_logindLines;
}

void TestToolUpdate::selectAll()
{
    for (const Amp &amp : Amps) {
        row(QString::fromLatin1(amp.address))->setSelected(true);
    }
}

// The images' folder is not there: the start fails, each row fails, the block on sleep goes
// again, and no amplifier hears of it.
void TestToolUpdate::withoutImageFolder()
{
    QDir folder(m_firmware);
    QVERIFY(folder.rename(QStringLiteral("TFTP_Images"), QStringLiteral("Away")));
    selectAll();
    m_start->click();
    QVERIFY(!m_app.isUpdateActive());
    QVERIFY(folder.rename(QStringLiteral("Away"), QStringLiteral("TFTP_Images")));
    QVERIFY(log().contains(
        QStringLiteral("Start TFTP servers: TFTP server working dir does not exist!")));
    for (int amp = 0; amp < 3; ++amp) {
        QCOMPARE(rowState(amp), int(COcaDevice::UpdateFailed));
    }
    QTRY_COMPARE(logind(), (QStringList { "ready", "inhibit\t1", "released\t1" }));
    QVERIFY(!m_app.isAutoSleepBlocked());
    QVERIFY(m_finished.isEmpty());
    for (int amp = 0; amp < 3; ++amp) {
        QCOMPARE(records(amp, QStringLiteral("http")), QStringList());
    }
}

void TestToolUpdate::update()
{
    for (int amp = 0; amp < 3; ++amp) {
        for (const QString &fault : Amps[amp].faults) {
            QVERIFY(m_amps[size_t(amp)]->commandOk(fault));
        }
    }
    const QString uImage = m_firmware + QStringLiteral("/TFTP_Images/uImage");
    // Amplifier 1's old announcement once more the moment its record waits for the reconnect,
    // as a late resolve from the daemon's cache gives it: the amplifier is still rebooting.
    const QString ampA = QString::fromLatin1(Amps[0].address);
    const QString ampB = QString::fromLatin1(Amps[1].address);
    const COcaDeviceServiceDescriptor beforeA = m_app.deviceList().value(ampA)->descriptor;
    const COcaDeviceServiceDescriptor before = m_app.deviceList().value(ampB)->descriptor;
    const QString waiting = QStringLiteral("Device %1 new state 'WaitOcaReconnect'").arg(ampB);
    // The old announcements once more after a return: amplifier 0's once it is connected and
    // updated, amplifier 1's while it is given its remote id back. Their port is closed: the
    // connection fails, and the amplifier's new session and records stay.
    const QString doneA =
        QStringLiteral("Device %1 remId = 2.05 already correct. No need to restore it.").arg(ampA);
    const QString restoring = QStringLiteral("Device %1: Set RemId 2.06").arg(ampB);
    int staleSent = 0;
    int lateSent = 0;
    // Amplifier 0's session and firmware once the announcement has been handled.
    QStringList keptA;
    const QMetaObject::Connection stale = connect(
        &m_app.zemoUpdate(), &CZemoUpdate::updateLoggingInfo, this, [&](const QString &line) {
            if (line == waiting) {
                ++staleSent;
                m_app.queueAddService(before);
            } else if (line == restoring) {
                ++lateSent;
                m_app.queueAddService(before);
            } else if (line == doneA) {
                ++lateSent;
                const quint16 session = m_app.deviceList().value(ampA)->sessionId;
                m_app.queueAddService(beforeA);
                QMetaObject::invokeMethod(
                    this,
                    [&, session] {
                        const COcaDevice *device = m_app.deviceList().value(ampA);
                        keptA << QString::number(session != 0 && device->sessionId == session)
                              << row(ampA)->text(CMainWindow::ColumnOca)
                              << row(ampA)->text(CMainWindow::ColumnFirmware);
                    },
                    Qt::QueuedConnection);
            }
        });
    m_answerer.seen.clear();
    const auto unhook = qScopeGuard([&] { disconnect(stale); });
    selectAll();
    m_start->click();
    QVERIFY(m_app.isUpdateActive());
    QCOMPARE(logind().mid(3), QStringList { "inhibit\t2" });
    QVERIFY(m_app.isAutoSleepBlocked());
    QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 1, 90000);
    QCOMPARE(staleSent, 1);
    QCOMPARE(lateSent, 2);
    QCOMPARE(keptA, (QStringList { "1", "Yes", "V2.0.0 4000" }));
    QCOMPARE(m_finished.first(),
             (QList<QString> { "192.0.2.21", "192.0.2.22", "/", "192.0.2.23" }));
    QCOMPARE(rowState(0), int(COcaDevice::UpdateSuccessful));
    QCOMPARE(rowState(1), int(COcaDevice::UpdateSuccessful));
    QCOMPARE(rowState(2), int(COcaDevice::UpdateFailed));
    // The amplifiers rebooted by the update are expected to refuse a connection for a while:
    // no message box for them, a line in the log.
    QVERIFY2(m_answerer.seen.filter(QStringLiteral("Failed to establish")).isEmpty(),
             qPrintable(m_answerer.seen.join('\n')));
    // Updated and back: connected, at 100 %, with the new firmware's records; the failed one
    // at 0 %.
    for (int amp = 0; amp < 3; ++amp) {
        const QTreeWidgetItem *item = row(QString::fromLatin1(Amps[amp].address));
        const bool updated = amp < 2;
        QCOMPARE(item->data(CMainWindow::ColumnProgress, Qt::DisplayRole).toInt(),
                 updated ? 100 : 0);
        if (updated) {
            QCOMPARE(item->text(CMainWindow::ColumnOca), QStringLiteral("Yes"));
            QCOMPARE(item->text(CMainWindow::ColumnFirmware), QStringLiteral("V2.0.0 4000"));
            QVERIFY(m_app.deviceList().value(QString::fromLatin1(Amps[amp].address))->sessionId !=
                    0);
        }
    }
    QTRY_COMPARE(logind().mid(3), (QStringList { "inhibit\t2", "released\t2" }));
    QVERIFY(!m_app.isAutoSleepBlocked());

    // The package, byte for byte, in packets of 3004 bytes.
    const QByteArray package = ToolTest::firmwareBytes(QStringLiteral("pkg.bin"));
    QByteArray all(8, '\0');
    qToLittleEndian<quint32>(quint32(package.size() + 8), all.data());
    qToLittleEndian<quint32>(4, all.data() + 4);
    all += package;
    QStringList fw { "start - 0 - 0" };
    for (int packet = 0; packet < 4; ++packet) {
        const QByteArray bytes = all.mid(packet * 3004, 3004);
        fw << QStringLiteral("add %1 %2 %3 0").arg(packet).arg(bytes.size()).arg(sha(bytes));
    }
    fw << "end - 0 - 0";
    const auto image = [](const char *name) {
        const QByteArray bytes = ToolTest::firmwareBytes(QString::fromLatin1(name).mid(1));
        return QStringLiteral("get %1 %2 %3")
            .arg(QLatin1String(name))
            .arg(bytes.size())
            .arg(sha(bytes));
    };
    const QStringList tftp[] = {
        { "put uImage error 2", "get /uImage_initramfs aborted 5", image("/uImage_initramfs"),
          image("/uImage"), image("/quorvel.tovan.reinit.update") },
        { image("/uImage_initramfs"), image("/uImage"), image("/quorvel.tovan.reinit.update") },
        { image("/uImage_initramfs"), "get /uImage skipped",
          image("/quorvel.tovan.reinit.update") },
    };
    for (int amp = 0; amp < 3; ++amp) {
        QCOMPARE(records(amp, QStringLiteral("fw")), fw);
        QCOMPARE(records(amp, QStringLiteral("tftp")), tftp[amp]);
        const QStringList http = records(amp, QStringLiteral("http"));
        QVERIFY2(http.contains("GET /lxcmd.cgi?dest=core&cmd=SETALTSERVERIP%20192.0.2.1 HTTP/1.1"),
                 qPrintable(http.join('\n')));
        QCOMPARE(http.filter("REMIDSET").size(), amp == 1 ? 1 : 0);
    }
    QVERIFY(records(1, QStringLiteral("http"))
                .contains("GET /lxcmd.cgi?dest=core&cmd=REMIDSET%202.06 HTTP/1.1"));
    // The refused write left the image as it was.
    QFile file(uImage);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == ToolTest::firmwareBytes(QStringLiteral("uImage")));
    const QString text = log();
    QVERIFY(text.contains(QStringLiteral(
        "Device 192.0.2.21 State 'UImageInitRamFsTransferInProgress': GET failed for file "
        "'/uImage_initramfs'")));
    QVERIFY(text.contains(QStringLiteral("Device 192.0.2.21 State WaitForUImageInitRamFs: "
                                         "unexpected PUT request for file 'uImage'")));
    // Its first return is the rebooted amplifier, not the old announcement.
    const QStringList back =
        text.split(QLatin1Char('\n')).filter(QStringLiteral("Device 192.0.2.22 is back"));
    QVERIFY2(back.value(0) ==
                 QLatin1String("Device 192.0.2.22 is back with RemID 2.20, original RemID 2.06"),
             qPrintable(back.join('\n')));
    QVERIFY(text.contains(QStringLiteral("Device 192.0.2.23 State 'WaitForUImage' TIMEOUT !")));
    for (const QString &ip : { ampA, ampB }) {
        QVERIFY2(text.contains(QStringLiteral("Failed to establish connection to device %1.").arg(ip)),
                 qPrintable(ip));
    }
    // Amplifier 1 is done only once it is back with its old remote id, not at the stale
    // announcement that carried it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int restoredAt = lines.indexOf(
        QStringLiteral("Device 192.0.2.22 OCA connection established, RemId 2.06 successfully restored"));
    QVERIFY(restoredAt > 0);
    QCOMPARE(lines.at(restoredAt - 1),
             QStringLiteral("Device 192.0.2.22 is back with RemID 2.06, original RemID 2.06"));
}

// Link 2 up at one amplifier: the warning, every row failed, no package sent.
void TestToolUpdate::linkTwoUp()
{
    for (auto &amp : m_amps) {
        QVERIFY(amp->commandOk(QStringLiteral("clear 1")));
        QVERIFY(amp->commandOk(QStringLiteral("fw 1 clear")));
    }
    QVERIFY(m_amps[1]->commandOk(QStringLiteral("fault 1 links 2 2")));
    m_answerer.seen.clear();
    m_app.startUpdate({ "192.0.2.21", "192.0.2.22", "192.0.2.23" });
    QVERIFY(m_app.isUpdateActive());
    QTRY_COMPARE_WITH_TIMEOUT(m_finished.size(), 2, 30000);
    QCOMPARE(m_finished.last(), (QList<QString> { "/", "192.0.2.21", "192.0.2.22", "192.0.2.23" }));
    QCOMPARE(m_answerer.seen, QStringList { QStringLiteral("2|Warning|") + LinkWarning });
    for (int amp = 0; amp < 3; ++amp) {
        QCOMPARE(rowState(amp), int(COcaDevice::UpdateFailed));
        QCOMPARE(records(amp, QStringLiteral("fw")), QStringList());
    }
    QVERIFY(log().contains(QStringLiteral(
        "Device 192.0.2.22, wrong Eth Link state: Link 1: 100MBit/s, Link 2: 100MBit/s")));
}

void TestToolUpdate::cleanup()
{
    if (QTest::currentTestFailed()) {
        qInfo().noquote() << "log:\n" + log();
        for (int amp = 0; amp < 3; ++amp) {
            qInfo().noquote() << Amps[amp].remId << records(amp, QStringLiteral("tftp")).join(" | ")
                              << m_amps[size_t(amp)]->log();
        }
    }
}

void TestToolUpdate::cleanupTestCase()
{
    m_app.shutdownOca();
    for (auto &amp : m_amps) {
        QVERIFY(amp->stop());
    }
    if (m_logind.state() != QProcess::NotRunning) {
        m_logind.kill();
        m_logind.waitForFinished(5000);
    }
}

int main(int argc, char **argv)
{
    ToolTest::PrivateSettings settings({ { QStringLiteral("OpenHelpViewerOnStartup"), false } });
    QTemporaryDir firmware;
    if (!ToolTest::writeFirmwareFolder(firmware.path())) {
        return 1;
    }
    char program[] = "TovanUpdate";
    char ids[] = "2.05_2.06_2.07";
    QByteArray folder = firmware.path().toLocal8Bit();
    char *toolArgv[] = { program, ids, folder.data(), nullptr };
    int toolArgc = 3;
    CApplication app(toolArgc, toolArgv);
    int result = 0;
    {
        CMainWindow window;
        app.setMainWindow(&window);
        TestToolUpdate test(app, window, firmware.path());
        result = QTest::qExec(&test, argc, argv);
        app.setMainWindow(nullptr);
    }
    return result;
}

#include "tst_toolupdate.moc"
