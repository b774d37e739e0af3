// A registration and a browse whose threads connect at once, and browsing while other threads
// queue reconfirmations and the browser is terminated under them; run under ThreadSanitizer
// inside scripts/in-dnssd-ns.sh.
#include "DnssdTestPeers.h"
#include "DnssdTsanSuppressions.h"
#include "LinuxOcp1Service.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "Ocp1HostFixture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class TestDnssdStress : public QObject
{
    Q_OBJECT

private slots:
    // First: it needs a process that has not used D-Bus yet.
    void registerAndBrowseConnectTogether();
    void reconfirmAndTerminateConcurrently();
};

void TestDnssdStress::registerAndBrowseConnectTogether()
{
    if (!DnssdInNamespace()) {
        QSKIP("Needs the private bus and mDNS daemon of scripts/in-dnssd-ns.sh");
    }
    // Both threads make the process's first D-Bus connections at the same moment.
    Ocp1HostFixture host;
    DnssdRecorder registered;
    DnssdRecorder found;
    LinuxOcp1Service service;
    LinuxOcp1ServiceBrowser browser(8);
    QCOMPARE(service.Register(0, "Amp 30", "_oca._tcp", 50030, { "txtvers=1" }, "local", &registered),
             ZeroConfStatusSuccess);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, found), ZeroConfStatusSuccess);
    QVERIFY(registered.waitFor(
        [](const std::vector<DnssdAnswer> &answers) {
            return !answers.empty() && answers.front().status == ZeroConfStatusSuccess;
        },
        5000));
    QVERIFY(found.waitFor(
        [](const std::vector<DnssdAnswer> &answers) { return DnssdRecorder::count(answers, "Amp 30", true) > 0; },
        5000));
    browser.Terminate(false);
    service.Shutdown();
}

void TestDnssdStress::reconfirmAndTerminateConcurrently()
{
    if (!DnssdInNamespace()) {
        QSKIP("Needs the private bus and mDNS daemon of scripts/in-dnssd-ns.sh");
    }
    Ocp1HostFixture host;
    DnssdPublisher first;
    DnssdPublisher second;
    QVERIFY(first.start("Amp 10", 50010, { "txtvers=1" }));
    QVERIFY(second.start("Amp 11", 50011, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);

    for (int round = 0; round < 2; ++round) {
        QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
        QVERIFY(recorder.waitFor(
            [round](const std::vector<DnssdAnswer> &answers) {
                return DnssdRecorder::count(answers, "Amp 10", true) > round &&
                    DnssdRecorder::count(answers, "Amp 11", true) > round;
            },
            5000));
        std::atomic<bool> stop { false };
        std::vector<std::thread> callers;
        for (const char *text : { "", "tesk-dnssd.local", "Amp 10", "192.0.2.1" }) {
            callers.emplace_back([&browser, &stop, text]() {
                while (!stop.load()) {
                    browser.ReconfirmService(text);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        QElapsedTimer timer;
        timer.start();
        browser.Terminate(round == 0);
        const qint64 elapsed = timer.elapsed();
        stop = true;
        for (std::thread &caller : callers) {
            caller.join();
        }
        QVERIFY(elapsed < LinuxOcp1ServiceBrowser::m_joinTime);
    }
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
    // Each service ends reported gone by the notifying Terminate at most once.
    QVERIFY(DnssdRecorder::count(recorder.answers(), "Amp 10", false) <= 1);
}

QTEST_GUILESS_MAIN(TestDnssdStress)
#include "tst_dnssdstress.moc"
