// Discovery over DNS-SD in the test namespace: amplifiers announced under host names of their
// own at addresses on the namespace's interface, found, connected and lost by the tool.
#include "CApplication.h"
#include "CMainWindow.h"
#include "SimProcess.h"
#include "ToolNet.h"
#include "ToolTestSupport.h"

#include <QProcess>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace quorvel::TovanUpdate;

namespace {

struct Amp
{
    const char *remId;
    const char *address;
    const char *host;
    const char *firmware;
    const char *serialBase;
};

const Amp Amps[] = {
    { "2.05", "192.0.2.11", "tovan-a", "V1.0.3 111", "3000000" },
    { "2.06", "192.0.2.12", "tovan-b", "V1.0.4 222", "4000000" },
    { "2.07", "192.0.2.13", "tovan-c", "V1.0.5 333", "5000000" },
};

// What the daemon lists of the OCA services, resolved ("avahi-browse -rpt").
QByteArray browseOca()
{
    QProcess browse;
    browse.start(QStringLiteral("avahi-browse"), { "-rpt", "_oca._tcp" });
    if (!browse.waitForFinished(5000)) {
        browse.kill();
        browse.waitForFinished(1000);
    }
    return browse.readAllStandardOutput();
}

} // namespace

class TestToolAnnounced : public QObject
{
    Q_OBJECT

public:
    TestToolAnnounced(CApplication &app, CMainWindow &window)
        : m_app(app)
        , m_window(window)
    { }

private slots:
    void initTestCase();
    void requestedFoundOthersNot();
    void vanishedIdleDevice();
    void cleanupTestCase();

private:
    QTreeWidgetItem *row(const QString &ip) const
    {
        const auto items = m_tree->findItems(ip, Qt::MatchExactly, 1);
        return items.isEmpty() ? nullptr : items.first();
    }

    CApplication &m_app;
    CMainWindow &m_window;
    QTreeWidget *m_tree = nullptr;
    std::vector<std::unique_ptr<SimProcess>> m_amps;
    std::vector<quint16> m_ports;
};

void TestToolAnnounced::initTestCase()
{
    const QString blocker = ToolTest::namespaceSuiteBlocker();
    if (blocker.startsWith(QLatin1String("skip"))) {
        QSKIP(qPrintable(blocker));
    }
    QVERIFY2(blocker.isEmpty(), qPrintable(blocker));
    m_tree = m_window.findChild<QTreeWidget *>(QStringLiteral("devicesTreeWidget"));
    for (const Amp &amp : Amps) {
        QVERIFY(ToolTest::addAddress(QStringLiteral("%1/24").arg(amp.address)));
        auto process = std::make_unique<SimProcess>(
            SimProcess::ocaDevice(),
            ToolTest::announcedAmpArguments(amp.remId, amp.address, amp.host, amp.firmware,
                                            amp.serialBase));
        const QVector<quint16> ports = process->startPorts();
        QVERIFY2(!ports.isEmpty(), process->log().constData());
        m_ports.push_back(ports.first());
        m_amps.push_back(std::move(process));
    }
    QVERIFY(m_app.startupOca());
}

void TestToolAnnounced::requestedFoundOthersNot()
{
    QTRY_VERIFY_WITH_TIMEOUT(row(QStringLiteral("192.0.2.11")) && row(QStringLiteral("192.0.2.12")),
                             20000);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *item = row(QString::fromLatin1(Amps[i].address));
        QCOMPARE(item->text(0), QString::fromLatin1(Amps[i].remId));
        QVERIFY(item->isSelected());
        QCOMPARE(item->text(2), QStringLiteral("Yes"));
        QCOMPARE(item->text(3), QString::fromLatin1(Amps[i].firmware));
        QTRY_COMPARE(ToolTest::establishedAtPort(m_ports[i]), 1);
    }
    // 2.07 is announced too, but was not asked for. A browse that ends with "all for now" may
    // not have resolved every service yet, so it is asked again until 2.07 is listed.
    QByteArray listed;
    const QDeadlineTimer deadline(20000);
    while (!listed.contains("192.0.2.13") && !deadline.hasExpired()) {
        listed = browseOca();
        if (!listed.contains("192.0.2.13")) {
            QTest::qWait(200);
        }
    }
    QVERIFY2(listed.contains("192.0.2.13"), listed.constData());
    QVERIFY(!row(QStringLiteral("192.0.2.13")));
    QCOMPARE(ToolTest::establishedAtPort(m_ports[2]), 0);
    QCOMPARE(m_app.deviceList().size(), 2);
}

void TestToolAnnounced::vanishedIdleDevice()
{
    // The amplifier closes its session as it withdraws its announcement. When the tool sees the
    // lost session before the removal, its reconnection fails with an error box: answered here.
    ToolTest::ModalAnswerer answerer;
    QVERIFY(m_amps[0]->commandOk(QStringLiteral("fault 1 vanish")));
    QTRY_VERIFY_WITH_TIMEOUT(!row(QStringLiteral("192.0.2.11")), 20000);
    QVERIFY(!m_app.deviceList().contains(QStringLiteral("192.0.2.11")));
    QTRY_COMPARE(ToolTest::establishedAtPort(m_ports[0]), 0);
    QVERIFY(row(QStringLiteral("192.0.2.12")));
}

void TestToolAnnounced::cleanupTestCase()
{
    m_app.shutdownOca();
    for (auto &amp : m_amps) {
        QVERIFY(amp->stop());
    }
    // The daemon is shared with the suites after this one: they must not find these amplifiers
    // still listed while their withdrawal is under way.
    QTRY_VERIFY_WITH_TIMEOUT(!browseOca().contains("192.0.2.1"), 20000);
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
        TestToolAnnounced test(app, window);
        result = QTest::qExec(&test, argc, argv);
        app.setMainWindow(nullptr);
    }
    return result;
}

#include "tst_toolannounced.moc"
