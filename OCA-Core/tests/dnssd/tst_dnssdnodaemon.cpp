// Registration and browsing on a system bus without an mDNS daemon fail at once, through their
// replies. The bus address is read once per process, so this suite only ever sees the empty bus.
#include "DnssdTestPeers.h"
#include "IOcfThread.h"
#include "LinuxOcp1Service.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "Ocp1HostFixture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

class TestDnssdNoDaemon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registerFailsAtOnce();
    void browseFailsAtOnce();

private:
    std::unique_ptr<DnssdSystemBusOverride> m_bus;
};

void TestDnssdNoDaemon::initTestCase()
{
    if (!DnssdInNamespace() || DnssdEmptyBusAddress().isEmpty()) {
        QSKIP("Needs the empty second system bus of scripts/in-dnssd-ns.sh");
    }
    m_bus.reset(new DnssdSystemBusOverride(DnssdEmptyBusAddress()));
}

// The failure comes through the reply, as a later one would: the call itself does not wait for
// the bus or the daemon.
void TestDnssdNoDaemon::registerFailsAtOnce()
{
    Ocp1HostFixture host;
    const std::vector<std::string> txt { "txtvers=1", "protovers=1" };
    for (int attempt = 0; attempt < 2; ++attempt) {
        LinuxOcp1Service service;
        DnssdRecorder recorder;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(service.Register(0, "Amp 1", "_oca._tcp", 50000, txt, "local", &recorder),
                 ZeroConfStatusSuccess);
        QVERIFY(recorder.waitFor([](const std::vector<DnssdAnswer> &a) { return !a.empty(); },
                                 2000));
        QVERIFY(timer.elapsed() < 2000);
        const std::vector<DnssdAnswer> answers = recorder.answers();
        QCOMPARE(answers.size(), std::size_t(1));
        QCOMPARE(answers.front().status, ZeroConfStatusUnknownError);
        QVERIFY(host.sink().contains("Registering the service failed (service name \"Amp 1\", "
                                     "regtype \"_oca._tcp\", port 50000), errorcode=-26"));
        QVERIFY(host.sink().contains("Multicast DNS specific error -26 received"));
        // The ended reply thread is joined at once.
        service.Shutdown();
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(!host.sink().contains("Joining the register reply checking thread failed"));
    }
}

void TestDnssdNoDaemon::browseFailsAtOnce()
{
    Ocp1HostFixture host;
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    // Reported as a failure answer without a service, then as the browse stopping.
    QVERIFY(recorder.waitForStop(2000));
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(recorder.stops(), std::vector<ZeroConfStatusCode> { ZeroConfStatusUnknownError });
    std::vector<DnssdAnswer> answers = recorder.answers();
    QCOMPARE(answers.size(), std::size_t(1));
    QCOMPARE(answers.front().status, ZeroConfStatusUnknownError);
    QVERIFY(!answers.front().hasService);
    QVERIFY(host.sink().contains("Browsing for services of type _oca._tcp failed, errorcode=-26"));
    // The handler stays set: refused until Terminate, which joins the ended thread at once.
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusRefused);
    browser.Terminate(true);
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor([](const std::vector<DnssdAnswer> &a) { return a.size() == 2; },
                             2000));
    browser.Terminate(false);
    QCOMPARE(recorder.answers().size(), std::size_t(2));
}

QTEST_GUILESS_MAIN(TestDnssdNoDaemon)
#include "tst_dnssdnodaemon.moc"
