// DNS-SD text forms, the service's remote-service operations, error mapping and the browser's
// resolve queue; none of these reaches an mDNS daemon.
#include "LinuxDnssdText.h"
#include "LinuxOcp1Service.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "DnssdTestPeers.h"
#include "Ocp1HostFixture.h"

#include <QtTest>

#include <avahi-common/error.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {
Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

std::vector<std::string> stringsOfLengths(const std::vector<std::size_t> &lengths)
{
    std::vector<std::string> strings;
    for (std::size_t length : lengths) {
        strings.emplace_back(length, 'k');
    }
    return strings;
}

std::string ampName(std::size_t n)
{
    return "Amp " + std::to_string(n);
}

LinuxOcp1ServiceBrowser::ResolveAnswer answerFor(const std::string &name, std::uint16_t port,
                                                 std::vector<std::string> txt)
{
    return { name, "_oca._tcp", "local", "amp.local", "192.0.2.7", port, std::move(txt) };
}

// A browser whose resolves the test answers: every started resolve is kept in `started`.
// Browse is called with the system bus out of reach, so its thread stops at once and the steps
// run on the test's thread with the recorder as the reply.
struct AnsweredBrowser
{
    explicit AnsweredBrowser(std::uint16_t services)
        : browser(services)
    {
        browser.SetResolveStart([this](LinuxOcp1Service &service) {
            started.push_back(&service);
            last = &service;
            return true;
        });
    }
    bool browse()
    {
        DnssdSystemBusOverride bus("unix:path=/nonexistent/tesk-dnssd-bus");
        return browser.Browse(0, "_oca._tcp", "local", true, recorder) == ZeroConfStatusSuccess &&
            recorder.waitForStop(5000);
    }
    // Starts and answers resolves until none is queued or running.
    void resolveAll()
    {
        browser.CurrentBrowse().StartResolves();
        while (!started.empty()) {
            std::vector<LinuxOcp1Service *> batch;
            batch.swap(started);
            for (LinuxOcp1Service *service : batch) {
                browser.CurrentBrowse().HandleResolve(*service, 0, answerFor(service->GetName(), 50000, { "txtvers=1" }));
            }
            browser.CurrentBrowse().StartResolves();
        }
    }
    std::vector<std::size_t> loads() const { return browser.CurrentBrowse().GetClientLoads(); }
    // The answers about services (the stopped browse's own failure answer left out).
    std::vector<DnssdAnswer> answers() const
    {
        std::vector<DnssdAnswer> about;
        for (const DnssdAnswer &answer : recorder.answers()) {
            if (answer.hasService) {
                about.push_back(answer);
            }
        }
        return about;
    }
    std::size_t held() const
    {
        const std::vector<std::size_t> all = loads();
        return std::accumulate(all.begin(), all.end(), std::size_t(0));
    }

    DnssdRecorder recorder;
    LinuxOcp1ServiceBrowser browser;
    std::vector<LinuxOcp1Service *> started;
    LinuxOcp1Service *last = nullptr;
};
} // namespace

class TestDnssd : public QObject
{
    Q_OBJECT

private slots:
    void txtRecordIsLengthPrefixed();
    void txtRecordSizeLimit_data();
    void txtRecordSizeLimit();
    void oversizedTxtRecordRefusesRegistration();
    void txtSplit_data();
    void txtSplit();
    void unescape_data();
    void unescape();
    void addressTexts();
    void fullNameIsPlainConcatenation();
    void setParametersChecksFullName();
    void agedOut();
    void agesAcrossTheTickWrap_data();
    void agesAcrossTheTickWrap();
    void errorCodes_data();
    void errorCodes();
    void unknownErrorCodeIsLogged();
    void resolveCapStartsTwoMore();
    void unansweredResolveAgesOutAndIsQueuedAgain();
    void removalOfUnknownServiceIsLogged();
    void keptResolvesAreSpreadWithinTheClientBudget();
    void keptResolverReportsOnlyAChange_data();
    void keptResolverReportsOnlyAChange();
};

void TestDnssd::txtRecordIsLengthPrefixed()
{
    Bytes record;
    QVERIFY(LinuxDnssdText::BuildTxtRecord({ "txtvers=1", "protovers=1" }, record));
    Bytes expected { 9 };
    const Bytes first = bytesOf("txtvers=1");
    expected.insert(expected.end(), first.begin(), first.end());
    expected.push_back(11);
    const Bytes second = bytesOf("protovers=1");
    expected.insert(expected.end(), second.begin(), second.end());
    QCOMPARE(record.size(), std::size_t(22));
    QVERIFY(record == expected);

    QVERIFY(LinuxDnssdText::BuildTxtRecord({}, record));
    QVERIFY(record.empty());
}

void TestDnssd::txtRecordSizeLimit_data()
{
    QTest::addColumn<std::vector<std::string>>("strings");
    QTest::addColumn<bool>("fits");
    // Each entry costs its length plus one.
    QTest::newRow("254 in one") << stringsOfLengths({ 253 }) << true;
    QTest::newRow("254 in three") << stringsOfLengths({ 100, 100, 51 }) << true;
    QTest::newRow("255") << stringsOfLengths({ 100, 100, 52 }) << false;
    QTest::newRow("one long string") << stringsOfLengths({ 300 }) << false;
}

void TestDnssd::txtRecordSizeLimit()
{
    QFETCH(std::vector<std::string>, strings);
    QFETCH(bool, fits);
    Bytes record;
    QCOMPARE(LinuxDnssdText::BuildTxtRecord(strings, record), fits);
    QCOMPARE(record.size(), fits ? std::size_t(254) : std::size_t(0));
}

void TestDnssd::oversizedTxtRecordRefusesRegistration()
{
    // Refused before the daemon is asked, so this runs without one.
    Ocp1HostFixture host;
    LinuxOcp1Service service;
    QCOMPARE(service.Register(0, "Amp 1", "_oca._tcp", 50000, stringsOfLengths({ 100, 100, 52 }),
                              "local", nullptr),
             ZeroConfStatusBadParameter);
    QVERIFY(host.sink().contains("TXT Record is too large"));
    QCOMPARE(service.GetPort(), std::uint16_t(0));
    QVERIFY(service.GetTxtRecord().empty());
}

void TestDnssd::txtSplit_data()
{
    QTest::addColumn<Bytes>("record");
    QTest::addColumn<std::vector<std::string>>("strings");
    Bytes two { 9 };
    const Bytes first = bytesOf("txtvers=1");
    two.insert(two.end(), first.begin(), first.end());
    two.push_back(0);
    two.push_back(11);
    const Bytes second = bytesOf("protovers=1");
    two.insert(two.end(), second.begin(), second.end());
    QTest::newRow("zero entry skipped")
        << two << std::vector<std::string> { "txtvers=1", "protovers=1" };
    Bytes cut = two;
    cut.resize(cut.size() - 1);
    QTest::newRow("entry past the end") << cut << std::vector<std::string> { "txtvers=1" };
    QTest::newRow("length byte only") << Bytes { 5 } << std::vector<std::string> {};
    QTest::newRow("empty") << Bytes {} << std::vector<std::string> {};
}

void TestDnssd::txtSplit()
{
    QFETCH(Bytes, record);
    QFETCH(std::vector<std::string>, strings);
    QVERIFY(LinuxDnssdText::SplitTxtRecord(record.data(), record.size()) == strings);
}

void TestDnssd::unescape_data()
{
    QTest::addColumn<std::string>("escaped");
    QTest::addColumn<std::string>("plain");
    QTest::newRow("dot") << std::string("a\\.b") << std::string("a.b");
    QTest::newRow("backslash") << std::string("a\\\\b") << std::string("a\\b");
    QTest::newRow("decimal") << std::string("Amp\\0321") << std::string("Amp 1");
    QTest::newRow("other stays") << std::string("\\q") << std::string("\\q");
    QTest::newRow("above 255 stays") << std::string("\\999") << std::string("\\999");
    QTest::newRow("two digits stay") << std::string("x\\03") << std::string("x\\03");
    QTest::newRow("final backslash") << std::string("x\\") << std::string("x\\");
    QTest::newRow("full name") << std::string("Amp\\0321._oca._tcp.local.")
                               << std::string("Amp 1._oca._tcp.local.");
}

void TestDnssd::unescape()
{
    QFETCH(std::string, escaped);
    QFETCH(std::string, plain);
    QCOMPARE(LinuxDnssdText::Unescape(escaped), plain);
}

void TestDnssd::addressTexts()
{
    const std::uint8_t v4[4] = { 192, 0, 2, 1 };
    QCOMPARE(LinuxDnssdText::FormatAddress(v4, 4), std::string("192.0.2.1"));
    std::uint8_t v6[16] = { 0xfe, 0x80 };
    v6[15] = 1;
    QCOMPARE(LinuxDnssdText::FormatAddress(v6, 16),
             std::string("fe80:0000:0000:0000:0000:0000:0000:0001"));
    QCOMPARE(LinuxDnssdText::FormatAddress(v4, 3), std::string());
}

void TestDnssd::fullNameIsPlainConcatenation()
{
    LinuxOcp1Service service;
    service.SetBrowsedParameters(0, "Amp 1", "_oca._tcp.", "local.");
    QCOMPARE(service.GetFullName(), std::string("Amp 1._oca._tcp.local."));
    service.SetBrowsedParameters(0, "Amp 1", "_oca._tcp.", "");
    QCOMPARE(service.GetFullName(), std::string());
}

void TestDnssd::setParametersChecksFullName()
{
    Ocp1HostFixture host;
    LinuxOcp1Service service;
    service.SetBrowsedParameters(3, "Amp 1", "_oca._tcp.", "local.");
    QVERIFY(service.SetParameters("AMP 1._OCA._TCP.LOCAL.", "amp.local.", 50000, { "a=1" }));
    QCOMPARE(service.GetHostName(), std::string("amp.local."));
    QCOMPARE(service.GetPort(), std::uint16_t(50000));
    QVERIFY(service.GetTxtRecord() == std::vector<std::string> { "a=1" });

    QVERIFY(!service.SetParameters("Amp 1._oca._tcp.example.", "other.", 1, {}));
    QVERIFY(host.sink().contains(
        "Domain \"local.\" not part of full name \"Amp 1._oca._tcp.example.\""));
    QCOMPARE(service.GetHostName(), std::string("amp.local."));
    QCOMPARE(service.GetPort(), std::uint16_t(50000));
}

void TestDnssd::agedOut()
{
    LinuxOcp1Service never;
    QVERIFY(!never.IsAgedOut(0));
    QVERIFY(!never.IsAgedOut(20000));
    LinuxOcp1Service browsed;
    browsed.SetBrowsedParameters(0, "Amp 1", "_oca._tcp.", "local.");
    QVERIFY(!browsed.IsAgedOut(20000));
    QVERIFY(browsed.IsAgedOut(0));
    // Dispose keeps the last-seen tick.
    browsed.Dispose();
    QVERIFY(browsed.IsAgedOut(0));
    QCOMPARE(browsed.GetName(), std::string());
}

void TestDnssd::agesAcrossTheTickWrap_data()
{
    QTest::addColumn<quint32>("lastSeen");
    QTest::addColumn<quint32>("now");
    QTest::addColumn<quint32>("age");
    const quint32 largest = std::numeric_limits<std::uint32_t>::max();
    // Browsed at tick 0 (the first millisecond of the process) is browsed, age 0.
    QTest::newRow("seen at 0, now 0") << 0u << 0u << 0u;
    QTest::newRow("seen at 0, now 1") << 0u << 1u << 1u;
    QTest::newRow("seen at 0, now largest") << 0u << largest << largest;
    QTest::newRow("seen at largest, now largest") << largest << largest << 0u;
    QTest::newRow("seen at largest, now 0") << largest << 0u << 1u;
    QTest::newRow("seen at largest, now 5") << largest << 5u << 6u;
    QTest::newRow("seen before the wrap") << largest - 99 << 100u << 200u;
}

void TestDnssd::agesAcrossTheTickWrap()
{
    QFETCH(quint32, lastSeen);
    QFETCH(quint32, now);
    QFETCH(quint32, age);
    LinuxOcp1Service service;
    QVERIFY(!service.IsAgedOut(0, now));
    service.SetLastSeenTick(lastSeen);
    QVERIFY(service.IsAgedOut(0, now));
    QVERIFY(service.IsAgedOut(age, now));
    if (age < std::numeric_limits<std::uint32_t>::max()) {
        QVERIFY(!service.IsAgedOut(age + 1, now));
    }
}

void TestDnssd::errorCodes_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::newRow("no error") << 0 << 0;
    QTest::newRow("dnssd unknown") << -65537 << 1;
    QTest::newRow("dnssd no memory") << -65539 << 2;
    QTest::newRow("dnssd bad param") << -65540 << 3;
    QTest::newRow("dnssd incompatible") << -65551 << 4;
    QTest::newRow("dnssd refused") << -65553 << 5;
    QTest::newRow("no memory") << int(AVAHI_ERR_NO_MEMORY) << 2;
    QTest::newRow("invalid service name") << int(AVAHI_ERR_INVALID_SERVICE_NAME) << 3;
    QTest::newRow("invalid interface") << int(AVAHI_ERR_INVALID_INTERFACE) << 3;
    QTest::newRow("invalid argument") << int(AVAHI_ERR_INVALID_ARGUMENT) << 3;
    QTest::newRow("version mismatch") << int(AVAHI_ERR_VERSION_MISMATCH) << 4;
    QTest::newRow("not supported") << int(AVAHI_ERR_NOT_SUPPORTED) << 4;
    QTest::newRow("access denied") << int(AVAHI_ERR_ACCESS_DENIED) << 5;
    QTest::newRow("not permitted") << int(AVAHI_ERR_NOT_PERMITTED) << 5;
    QTest::newRow("no daemon") << int(AVAHI_ERR_NO_DAEMON) << 1;
    QTest::newRow("disconnected") << int(AVAHI_ERR_DISCONNECTED) << 1;
    QTest::newRow("timeout") << int(AVAHI_ERR_TIMEOUT) << 1;
    QTest::newRow("collision") << int(AVAHI_ERR_COLLISION) << 1;
}

void TestDnssd::errorCodes()
{
    QFETCH(int, error);
    QFETCH(int, status);
    QCOMPARE(int(LinuxOcp1Service::ConvertErrorCode(error)), status);
}

void TestDnssd::unknownErrorCodeIsLogged()
{
    Ocp1HostFixture host;
    QCOMPARE(LinuxOcp1Service::ConvertErrorCode(AVAHI_ERR_NO_DAEMON), ZeroConfStatusUnknownError);
    QVERIFY(host.sink().contains("Multicast DNS specific error -26 received"));
    QCOMPARE(LinuxOcp1Service::ConvertErrorCode(-65538), ZeroConfStatusUnknownError);
    QVERIFY(host.sink().contains("Multicast DNS specific error -65538 received"));
}

void TestDnssd::resolveCapStartsTwoMore()
{
    Ocp1HostFixture host;
    QVERIFY(host.initialized());
    int started = 0;
    {
        LinuxOcp1ServiceBrowser browser(32);
        // A resolve that is counted and never answers.
        browser.SetResolveStart([&started](LinuxOcp1Service &) {
            ++started;
            return true;
        });
        for (int i = 0; i < 24; ++i) {
            browser.CurrentBrowse().HandleBrowseEvent(true, 2, "Amp " + std::to_string(i), "_oca._tcp", "local");
        }
        browser.CurrentBrowse().StartResolves();
        QCOMPARE(browser.CurrentBrowse().GetUnresolvedCount(), std::size_t(24));
        for (int i = 24; i < 29; ++i) {
            browser.CurrentBrowse().HandleBrowseEvent(true, 2, "Amp " + std::to_string(i), "_oca._tcp", "local");
        }
        started = 0;
        browser.CurrentBrowse().StartResolves();
        QCOMPARE(started, 2);
        QCOMPARE(browser.CurrentBrowse().GetUnresolvedCount(), std::size_t(26));
        QCOMPARE(browser.CurrentBrowse().GetQueuedCount(), std::size_t(3));
        // At the cap nothing more starts.
        browser.CurrentBrowse().StartResolves();
        QCOMPARE(started, 2);
    }
}

void TestDnssd::unansweredResolveAgesOutAndIsQueuedAgain()
{
    Ocp1HostFixture host;
    QVERIFY(host.initialized());
    LinuxOcp1ServiceBrowser browser(4);
    browser.SetResolveStart([](LinuxOcp1Service &) { return true; });
    browser.SetResolveTimeout(200);
    browser.CurrentBrowse().HandleBrowseEvent(true, 2, "Amp 1", "_oca._tcp", "local");
    browser.CurrentBrowse().StartResolves();
    browser.CurrentBrowse().AgeOutUnresolved();
    QCOMPARE(browser.CurrentBrowse().GetUnresolvedCount(), std::size_t(1));
    QVERIFY(!host.sink().contains("Not able to resolve device"));

    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    browser.CurrentBrowse().AgeOutUnresolved();
    QVERIFY(host.sink().contains("Not able to resolve device Amp 1._oca._tcp.local."));
    QCOMPARE(browser.CurrentBrowse().GetUnresolvedCount(), std::size_t(0));
    QCOMPARE(browser.CurrentBrowse().GetQueuedCount(), std::size_t(1));
    // The fresh object is dated anew: it does not age out at once.
    browser.CurrentBrowse().StartResolves();
    browser.CurrentBrowse().AgeOutUnresolved();
    QCOMPARE(browser.CurrentBrowse().GetUnresolvedCount(), std::size_t(1));
    browser.Terminate(false);
}

void TestDnssd::removalOfUnknownServiceIsLogged()
{
    Ocp1HostFixture host;
    LinuxOcp1ServiceBrowser browser(4);
    browser.SetResolveStart([](LinuxOcp1Service &) { return true; });
    browser.CurrentBrowse().HandleBrowseEvent(true, 2, "Amp 1", "_oca._tcp", "local");
    // Another interface's removal leaves this one alone.
    browser.CurrentBrowse().HandleBrowseEvent(false, 3, "Amp 1", "_oca._tcp", "local");
    QCOMPARE(browser.CurrentBrowse().GetQueuedCount(), std::size_t(1));
    QVERIFY(host.sink().contains(
        "Removed a service that was not discovered by browsing (servicename Amp 1)"));
    browser.CurrentBrowse().HandleBrowseEvent(false, 2, "Amp 1", "_oca._tcp", "local");
    QCOMPARE(browser.CurrentBrowse().GetQueuedCount(), std::size_t(0));
}

// 2,500 services, each holding its resolver for its life: no client holds more than its
// budget, the resolves of services gone free their room, and new ones take it again.
void TestDnssd::keptResolvesAreSpreadWithinTheClientBudget()
{
    Ocp1HostFixture host(nullptr, 0, 3200);
    QVERIFY(host.initialized());
    AnsweredBrowser rig(3200);
    QVERIFY(rig.browse());
    const std::size_t budget = rig.browser.CurrentBrowse().GetClientBudget();
    QVERIFY(budget < 1024);
    const std::size_t count = 2500;
    for (std::size_t n = 0; n < count; ++n) {
        rig.browser.CurrentBrowse().HandleBrowseEvent(true, 2, ampName(n), "_oca._tcp", "local");
    }
    rig.resolveAll();
    QCOMPARE(rig.browser.CurrentBrowse().GetResolvedCount(), count);
    QCOMPARE(rig.held(), count);
    std::vector<std::size_t> loads = rig.loads();
    QCOMPARE(loads.size(), (count + budget - 1) / budget);
    QVERIFY(*std::max_element(loads.begin(), loads.end()) <= budget);

    // Every third service goes; as many new ones come.
    std::size_t gone = 0;
    for (std::size_t n = 0; n < count; n += 3, ++gone) {
        rig.browser.CurrentBrowse().HandleBrowseEvent(false, 2, ampName(n), "_oca._tcp", "local");
    }
    QCOMPARE(rig.held(), count - gone);
    QCOMPARE(rig.browser.CurrentBrowse().GetResolvedCount(), count - gone);
    for (std::size_t n = 0; n < gone; ++n) {
        rig.browser.CurrentBrowse().HandleBrowseEvent(true, 2, ampName(count + n), "_oca._tcp", "local");
    }
    rig.resolveAll();
    loads = rig.loads();
    QCOMPARE(rig.held(), count);
    QCOMPARE(loads.size(), (count + budget - 1) / budget);
    QVERIFY(*std::max_element(loads.begin(), loads.end()) <= budget);
    QCOMPARE(DnssdRecorder::count(rig.recorder.answers(), ampName(0), false), 1);
    QCOMPARE(DnssdRecorder::count(rig.recorder.answers(), ampName(count), true), 1);
    rig.browser.Terminate(false);
    QVERIFY(rig.loads().empty());
    QCOMPARE(rig.browser.CurrentBrowse().GetResolvedCount(), std::size_t(0));
}

void TestDnssd::keptResolverReportsOnlyAChange_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<bool>("changed");
    const auto row = [](const char *name, int error, const char *hostName, const char *address,
                        int port, const char *txt, bool changed) {
        QTest::newRow(name) << error << hostName << address << port << txt << changed;
    };
    row("the same again", 0, "amp.local", "192.0.2.7", 50000, "txtvers=1", false);
    row("another port", 0, "amp.local", "192.0.2.7", 50001, "txtvers=1", true);
    row("another address", 0, "amp.local", "192.0.2.8", 50000, "txtvers=1", true);
    row("another host", 0, "amp-2.local", "192.0.2.7", 50000, "txtvers=1", true);
    row("another TXT record", 0, "amp.local", "192.0.2.7", 50000, "txtvers=2", true);
    row("no address", 0, "amp.local", "", 50001, "txtvers=1", false);
    // Records going: left to the browser's removal.
    row("failure", AVAHI_ERR_TIMEOUT, "", "", 0, "", false);
}

void TestDnssd::keptResolverReportsOnlyAChange()
{
    QFETCH(int, error);
    QFETCH(QString, host);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, txt);
    QFETCH(bool, changed);
    Ocp1HostFixture fixture(nullptr, 0, 8);
    AnsweredBrowser rig(8);
    QVERIFY(rig.browse());
    rig.browser.CurrentBrowse().HandleBrowseEvent(true, 2, "Amp 1", "_oca._tcp", "local");
    rig.resolveAll();
    QVERIFY(rig.last != nullptr);
    QCOMPARE(rig.answers().size(), std::size_t(1));
    LinuxOcp1ServiceBrowser::ResolveAnswer again =
        answerFor("Amp 1", static_cast<std::uint16_t>(port), { txt.toStdString() });
    again.hostName = host.toStdString();
    again.address = address.toStdString();
    rig.browser.CurrentBrowse().HandleResolve(*rig.last, error, again);
    const std::vector<DnssdAnswer> answers = rig.answers();
    QCOMPARE(answers.size(), std::size_t(changed ? 3 : 1));
    if (changed) {
        // Gone with the old record, found with the new one.
        QVERIFY(!answers[1].added);
        QCOMPARE(answers[1].port, std::uint16_t(50000));
        QCOMPARE(answers[1].address, std::string("192.0.2.7"));
        QCOMPARE(answers[1].hostName, std::string("amp.local"));
        QVERIFY(answers[1].txt == std::vector<std::string> { "txtvers=1" });
        QVERIFY(answers[2].added);
        QCOMPARE(answers[2].status, ZeroConfStatusSuccess);
        QCOMPARE(answers[2].port, std::uint16_t(port));
        QCOMPARE(answers[2].address, address.toStdString());
        QCOMPARE(answers[2].hostName, host.toStdString());
        QVERIFY(answers[2].txt == std::vector<std::string> { txt.toStdString() });
    }
    // Still held, with its room on its client.
    QCOMPARE(rig.browser.CurrentBrowse().GetResolvedCount(), std::size_t(1));
    QCOMPARE(rig.held(), std::size_t(1));
    rig.browser.CurrentBrowse().HandleBrowseEvent(false, 2, "Amp 1", "_oca._tcp", "local");
    QCOMPARE(rig.held(), std::size_t(0));
    QCOMPARE(DnssdRecorder::count(rig.recorder.answers(), "Amp 1", false), changed ? 2 : 1);
    rig.browser.Terminate(false);
}

QTEST_GUILESS_MAIN(TestDnssd)
#include "tst_dnssd.moc"
