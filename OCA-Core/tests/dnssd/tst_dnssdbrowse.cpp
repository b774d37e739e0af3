// Browsing, resolving and reconfirming against the private mDNS daemon of
// scripts/in-dnssd-ns.sh, with avahi-publish peers.
#include "DnssdGroupPublisher.h"
#include "DnssdTestPeers.h"
#include "LinuxOcp1Service.h"
#include "LinuxAvahiTeardowns.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "Ocp1HostFixture.h"
#include "Ocp1HostInterface.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <memory>
#include <net/if.h>
#include <thread>

namespace {
const char *const kHost = "tesk-dnssd.local";
const char *const kAddress = "192.0.2.1";

std::function<bool(const std::vector<DnssdAnswer> &)> seen(const std::string &name, bool added,
                                                           int times = 1)
{
    return [name, added, times](const std::vector<DnssdAnswer> &answers) {
        return DnssdRecorder::count(answers, name, added) >= times;
    };
}

// The answers for one name; services of earlier suites may still be withdrawing.
std::vector<DnssdAnswer> only(const std::vector<DnssdAnswer> &answers, const std::string &name)
{
    std::vector<DnssdAnswer> named;
    std::copy_if(answers.begin(), answers.end(), std::back_inserter(named),
                 [&name](const DnssdAnswer &a) { return a.name == name; });
    return named;
}
} // namespace

class TestDnssdBrowse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void publishedServiceIsReportedOnceWithAddress();
    void interfaceIndexFiltersAnswers();
    void terminateReportsHeldServicesOnlyWhenAsked();
    void terminateDoesNotWaitForTheDaemon();
    void browseDoesNotWaitForTheConnection();
    void terminateWhileConnectingJoins();
    void terminateLeavesACallInFlightToItsThread();
    void reconfirmedLiveServiceIsFoundAgain();
    void reconfirmedSilentServiceIsGone();
    void reconfirmOutsideLocalDomainIsDropped();
    void knownServicesAreNotResolvedAgainByRescans();
    void changedTxtRecordIsReportedWithoutARescan();
};

void TestDnssdBrowse::init()
{
    if (!DnssdInNamespace()) {
        QSKIP("Needs the private bus and mDNS daemon of scripts/in-dnssd-ns.sh");
    }
}

void TestDnssdBrowse::publishedServiceIsReportedOnceWithAddress()
{
    Ocp1HostFixture host;
    QVERIFY(host.initialized());
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 2", 50002, { "txtvers=1", "protovers=1" }));
    DnssdRecorder recorder;
    IOcp1ServiceBrowser *browser = Ocp1HostInterface::GetInstance()->RetrieveServiceBrowser();
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 2", true), 5000));
    // Give a duplicate the time to show up.
    QVERIFY(!recorder.waitFor(seen("Amp 2", true, 2), 1500));
    std::vector<DnssdAnswer> answers = only(recorder.answers(), "Amp 2");
    QCOMPARE(answers.size(), std::size_t(1));
    const DnssdAnswer &found = answers.front();
    QCOMPARE(found.status, ZeroConfStatusSuccess);
    QCOMPARE(found.hostName, std::string(kHost));
    QCOMPARE(found.address, std::string(kAddress));
    QCOMPARE(found.port, std::uint16_t(50002));
    // In the published order ("txtvers" first, as DNS-SD asks).
    QVERIFY(found.txt == (std::vector<std::string> { "txtvers=1", "protovers=1" }));
    QCOMPARE(found.interfaceIndex, std::uint32_t(if_nametoindex("tesk0")));

    peer.stop();
    QVERIFY(recorder.waitFor(seen("Amp 2", false), 5000));
    QVERIFY(!recorder.waitFor(seen("Amp 2", false, 2), 500));
    const DnssdAnswer gone = only(recorder.answers(), "Amp 2").back();
    QCOMPARE(gone.status, ZeroConfStatusSuccess);
    QCOMPARE(gone.address, std::string(kAddress));

    QCOMPARE(browser->Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusRefused);
    QVERIFY(host.sink().contains("Calling Browse twice on the same service browser"));
    browser->Terminate(false);
    QCOMPARE(browser->Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    Ocp1HostInterface::GetInstance()->ReleaseServiceBrowser(browser);
}

void TestDnssdBrowse::interfaceIndexFiltersAnswers()
{
    Ocp1HostFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 3", 50003, { "txtvers=1" }));
    DnssdRecorder other;
    DnssdRecorder own;
    LinuxOcp1ServiceBrowser otherBrowser(8);
    LinuxOcp1ServiceBrowser ownBrowser(8);
    QCOMPARE(otherBrowser.Browse(if_nametoindex("lo"), "_oca._tcp", "local", true, other),
             ZeroConfStatusSuccess);
    QCOMPARE(ownBrowser.Browse(if_nametoindex("tesk0"), "_oca._tcp", "local", true, own),
             ZeroConfStatusSuccess);
    QVERIFY(own.waitFor(seen("Amp 3", true), 5000));
    QVERIFY(!other.waitFor(seen("Amp 3", true), 1000));
    ownBrowser.Terminate(false);
    otherBrowser.Terminate(false);
}

void TestDnssdBrowse::terminateReportsHeldServicesOnlyWhenAsked()
{
    Ocp1HostFixture host;
    DnssdPublisher first;
    DnssdPublisher second;
    QVERIFY(first.start("Amp 4", 50004, { "txtvers=1" }));
    QVERIFY(second.start("Amp 5", 50005, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    for (bool notify : { true, false }) {
        QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
        QVERIFY(recorder.waitFor(
            [](const std::vector<DnssdAnswer> &answers) {
                return DnssdRecorder::count(answers, "Amp 4", true) > 0 &&
                    DnssdRecorder::count(answers, "Amp 5", true) > 0;
            },
            5000));
        QElapsedTimer timer;
        timer.start();
        browser.Terminate(notify);
        QVERIFY(timer.elapsed() < LinuxOcp1ServiceBrowser::m_joinTime);
        // Both rounds add up: the notifying one reported each service gone once.
        const std::vector<DnssdAnswer> answers = recorder.answers();
        QCOMPARE(DnssdRecorder::count(answers, "Amp 4", false), 1);
        QCOMPARE(DnssdRecorder::count(answers, "Amp 5", false), 1);
        QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
    }
}

// Closing asks nothing of the daemon: with the daemon stopped, Terminate still returns at
// once, reports what it held, and the daemon, going on, serves the next browse. The first
// browse does not resolve, so that its thread has no call of its own to the daemon running
// when the daemon stops.
void TestDnssdBrowse::terminateDoesNotWaitForTheDaemon()
{
    Ocp1HostFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 8", 50008, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", false, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 8", true), 5000));
    {
        DnssdDaemonPause pause;
        QVERIFY(pause.active());
        QElapsedTimer timer;
        timer.start();
        browser.Terminate(true);
        const qint64 took = timer.elapsed();
        pause.resume();
        QVERIFY2(took < 500, qPrintable(QString::number(took)));
    }
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 8", false), 1);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 8", true, 2), 5000));
    browser.Terminate(false);
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
}

// The client connects on the browse thread: a daemon that answers late holds up neither the
// caller nor what is found once it answers.
void TestDnssdBrowse::browseDoesNotWaitForTheConnection()
{
    Ocp1HostFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 9", 50009, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    {
        DnssdDaemonPause pause;
        QVERIFY(pause.active());
        QElapsedTimer timer;
        timer.start();
        const ZeroConfStatusCode status = browser.Browse(0, "_oca._tcp", "local", true, recorder);
        const qint64 took = timer.elapsed();
        const bool answered = !recorder.answers().empty();
        pause.resume();
        QCOMPARE(status, ZeroConfStatusSuccess);
        QVERIFY2(took < 500, qPrintable(QString::number(took)));
        QVERIFY(!answered);
    }
    QVERIFY(recorder.waitFor(seen("Amp 9", true), 10000));
    QVERIFY(recorder.stops().empty());
    browser.Terminate(false);
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
}

// Terminate while the browse thread still waits for the daemon's first answers: the thread
// ends once they come, within the join time, and reports nothing.
void TestDnssdBrowse::terminateWhileConnectingJoins()
{
    Ocp1HostFixture host;
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    DnssdDaemonPause pause;
    QVERIFY(pause.active());
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    // The daemon answers late, while Terminate waits for the thread.
    std::thread resumer([&pause] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pause.resume();
    });
    QElapsedTimer timer;
    timer.start();
    browser.Terminate(true);
    const qint64 took = timer.elapsed();
    resumer.join();
    QVERIFY2(took < LinuxOcp1ServiceBrowser::m_joinTime, qPrintable(QString::number(took)));
    QVERIFY(!host.sink().contains("Joining the browse/resolve reply checking thread failed"));
    QVERIFY(recorder.answers().empty());
    QVERIFY(recorder.stops().empty());
}

// A silent Terminate whose thread waits inside a call to the daemon (here a resolve start held
// by the test) returns without waiting for it: the browse is left to its thread, which reports
// nothing more and gives its services up as it ends; the next Browse starts at once.
void TestDnssdBrowse::terminateLeavesACallInFlightToItsThread()
{
    Ocp1HostFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 11", 50011, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> enteredOnce { false };
    browser.SetResolveStart([&entered, &enteredOnce, released](LinuxOcp1Service &) {
        if (!enteredOnce.exchange(true)) {
            entered.set_value();
        }
        released.wait_for(std::chrono::seconds(20));
        return false;
    });
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QCOMPARE(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    QElapsedTimer timer;
    timer.start();
    browser.Terminate(false);
    const qint64 took = timer.elapsed();
    QVERIFY2(took < 1000, qPrintable(QString::number(took)));

    // The next browse neither waits for the one left behind nor shares its services.
    browser.SetResolveStart(nullptr);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 11", true), 10000));
    release.set_value();
    QCOMPARE(LinuxAvahiTeardowns::WaitForAll(10000), std::size_t(0));
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 11", true), 1);
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 11", false), 0);
    browser.Terminate(false);
}

void TestDnssdBrowse::reconfirmedLiveServiceIsFoundAgain()
{
    Ocp1HostFixture host;
    // Two services of one host: a reconfirmation of the host is one of each of them.
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 6", 50006, { "txtvers=1" }));
    DnssdPublisher second;
    QVERIFY(second.start("Amp 16", 50016, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 6", true), 5000));
    QVERIFY(recorder.waitFor(seen("Amp 16", true), 5000));
    QVERIFY(browser.ReconfirmService(kHost));
    for (const char *name : { "Amp 6", "Amp 16" }) {
        QVERIFY2(recorder.waitFor(seen(name, true, 2), 5000), name);
        QCOMPARE(DnssdRecorder::count(recorder.answers(), name, false), 0);
    }
    // A rescan resolves no known service again and reports none gone.
    QVERIFY(browser.ReconfirmService(""));
    QVERIFY(!recorder.waitFor(seen("Amp 6", false), 2000));
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 6", true), 2);
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 16", true), 2);
    browser.Terminate(false);
}

void TestDnssdBrowse::reconfirmedSilentServiceIsGone()
{
    Ocp1HostFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 7", 50007, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    // The first resolve of Amp 7 is real; every later one (and any other) never answers.
    std::atomic<int> starts { 0 };
    browser.SetResolveStart([&browser, &starts](LinuxOcp1Service &service) {
        if (service.GetName() != "Amp 7") {
            return true;
        }
        return starts++ == 0 ? browser.CurrentBrowse().StartAvahiResolve(service) : true;
    });
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen("Amp 7", true), 5000));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(browser.ReconfirmService("Amp 7"));
    QVERIFY(recorder.waitFor(seen("Amp 7", false), 4000));
    QVERIFY(timer.elapsed() >= LinuxOcp1ServiceBrowser::m_reconfirmWait - 50);
    QCOMPARE(starts.load(), 2);
    // Released: a further reconfirmation finds nothing to resolve.
    QVERIFY(browser.ReconfirmService("Amp 7"));
    QVERIFY(!recorder.waitFor(seen("Amp 7", false, 2), 1500));
    QCOMPARE(starts.load(), 2);
    browser.Terminate(true);
    QCOMPARE(DnssdRecorder::count(recorder.answers(), "Amp 7", false), 1);
}

void TestDnssdBrowse::reconfirmOutsideLocalDomainIsDropped()
{
    Ocp1HostFixture host;
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    std::atomic<int> starts { 0 };
    browser.SetResolveStart([&starts](LinuxOcp1Service &) {
        ++starts;
        return true;
    });
    const ZeroConfStatusCode status = browser.Browse(0, "_oca._tcp", "example.", true, recorder);
    QCOMPARE(status, ZeroConfStatusSuccess);
    QVERIFY(browser.ReconfirmService(""));
    QVERIFY(browser.ReconfirmService(kHost));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    QCOMPARE(starts.load(), 0);
    browser.Terminate(true);
    QVERIFY(recorder.answers().empty());
}

void TestDnssdBrowse::knownServicesAreNotResolvedAgainByRescans()
{
    Ocp1HostFixture host;
    const std::vector<std::string> names { "Amp 21", "Amp 22", "Amp 23" };
    std::vector<std::unique_ptr<DnssdPublisher>> peers;
    for (std::size_t i = 0; i < names.size(); ++i) {
        peers.push_back(std::make_unique<DnssdPublisher>());
        QVERIFY(peers.back()->start(QString::fromStdString(names[i]), static_cast<std::uint16_t>(50021 + i),
                                    { "txtvers=1" }));
    }
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    std::atomic<int> starts { 0 };
    browser.SetResolveStart([&browser, &starts](LinuxOcp1Service &service) {
        if (service.GetName().rfind("Amp 2", 0) == 0) {
            ++starts;
        }
        return browser.CurrentBrowse().StartAvahiResolve(service);
    });
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    for (const std::string &name : names) {
        QVERIFY(recorder.waitFor(seen(name, true), 5000));
    }
    QCOMPARE(starts.load(), 3);
    // Rescans over several rounds, then one service named: only that one is resolved again.
    for (int pass = 0; pass < 4; ++pass) {
        QVERIFY(browser.ReconfirmService(""));
        QVERIFY(browser.ReconfirmService("Amp 99"));
    }
    QVERIFY(browser.ReconfirmService("Amp 22"));
    QVERIFY(recorder.waitFor(seen("Amp 22", true, 2), 5000));
    QCOMPARE(starts.load(), 4);
    for (const std::string &name : names) {
        QCOMPARE(DnssdRecorder::count(recorder.answers(), name, false), 0);
    }
    browser.Terminate(false);
}

// A device changing its TXT record while it stays announced: the browser's open resolver hears
// of it and reports the service gone with its old record and found with the new, asked nothing.
// (The daemon tells open resolvers of a TXT update of its own publications, not of an SRV
// update, so a port change is shown by the browser's own suite.)
void TestDnssdBrowse::changedTxtRecordIsReportedWithoutARescan()
{
    const std::string service = "Amp 31";
    Ocp1HostFixture host;
    DnssdGroupPublisher peer;
    QVERIFY(peer.start(QString::fromStdString(service), 50031, { "txtvers=1", "protovers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser(8);
    QCOMPARE(browser.Browse(0, "_oca._tcp", "local", true, recorder), ZeroConfStatusSuccess);
    QVERIFY(recorder.waitFor(seen(service, true), 5000));
    QVERIFY(peer.updateTxt({ "txtvers=1", "protovers=2" }));
    QVERIFY(recorder.waitFor(seen(service, true, 2), 5000));
    const std::vector<DnssdAnswer> answers = only(recorder.answers(), service);
    QCOMPARE(answers.size(), std::size_t(3));
    const DnssdAnswer &gone = answers[1];
    const DnssdAnswer &again = answers[2];
    QVERIFY(!gone.added);
    QVERIFY(gone.txt == (std::vector<std::string> { "txtvers=1", "protovers=1" }));
    QVERIFY(again.added);
    QCOMPARE(again.status, ZeroConfStatusSuccess);
    QVERIFY(again.txt == (std::vector<std::string> { "txtvers=1", "protovers=2" }));
    QCOMPARE(again.port, std::uint16_t(50031));
    QCOMPARE(again.address, std::string(kAddress));
    QCOMPARE(again.hostName, std::string(kHost));
    // The unchanged records are not reported again.
    QVERIFY(!recorder.waitFor(
        [&service](const std::vector<DnssdAnswer> &all) { return only(all, service).size() > 3; },
        1500));
    // Gone for good: one removal, through the browser.
    peer.stop();
    QVERIFY(recorder.waitFor(seen(service, false, 2), 5000));
    QVERIFY(!recorder.waitFor(seen(service, false, 3), 500));
    browser.Terminate(false);
}

QTEST_GUILESS_MAIN(TestDnssdBrowse)
#include "tst_dnssdbrowse.moc"
