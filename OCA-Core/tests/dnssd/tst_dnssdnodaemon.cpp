// Registration and browsing on a system bus without an mDNS daemon fail at once. The bus
// address is read once per process, so this suite only ever sees the empty bus.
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

void TestDnssdNoDaemon::registerFailsAtOnce()
{
    Ocp1HostFixture host;
    LinuxOcp1Service service;
    const std::vector<std::string> txt { "txtvers=1", "protovers=1" };
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(service.Register(0, "Amp 1", "_oca._tcp", 50000, txt, "local", nullptr),
             ZeroConfStatusUnknownError);
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(host.sink().contains("Registering the service failed (service name \"Amp 1\", "
                                 "regtype \"_oca._tcp\", port 50000), errorcode=-26"));
    QVERIFY(host.sink().contains("Multicast DNS specific error -26 received"));
    // No thread or registration was left: another attempt is not refused as a second one.
    QCOMPARE(service.Register(0, "Amp 1", "_oca._tcp", 50000, txt, "local", nullptr),
             ZeroConfStatusUnknownError);
}

void TestDnssdNoDaemon::browseFailsAtOnce()
{
    Ocp1HostFixture host;
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusUnknownError);
    QVERIFY(host.sink().contains("Browsing for services of type _oca._tcp failed, errorcode=-26"));
    // The handler stays set: refused until Terminate, which has no thread to wait for.
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusRefused);
    browser.Terminate(true);
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusUnknownError);
    browser.Terminate(false);
    QVERIFY(recorder.answers().empty());
}

QTEST_GUILESS_MAIN(TestDnssdNoDaemon)
#include "tst_dnssdnodaemon.moc"
