#include "ostraHttp/COstraPageAnalyse.h"

#include "OstraFixturePages.h"

#include <QMap>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

using namespace quorvel::CoreLib::OstraHttpCom;
using Analyse = COstraPageAnalyse;

namespace {

using OstraFixturePages::check;
using OstraFixturePages::radio;
using OstraFixturePages::select;
using OstraFixturePages::text;
using Values = OstraFixturePages::Values;
const QByteArray headers = OstraFixturePages::kHeaders;

QByteArray devicePage()
{
    return headers + OstraFixturePages::devicePage();
}

QByteArray lanPage(const Values &v = {})
{
    return headers + OstraFixturePages::lanPage(v);
}

QByteArray canPage(const Values &v = {})
{
    return OstraFixturePages::canPage(v);
}

} // namespace

class TestOstraPages : public QObject
{
    Q_OBJECT

private slots:
    void attributeValue_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("workaround");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value");
        const int T = Analyse::HtmlInputText, C = Analyse::HtmlInputCheckbox,
                  R = Analyse::HtmlInputRadio, S = Analyse::HtmlInputSelect;
        QTest::newRow("text") << text("f", "a b") << T << 0 << true << "a b";
        QTest::newRow("value after end") << "<input name=\"f\" /> value=\"x\"" << T << 0 << false << "";
        QTest::newRow("no end") << "<input name=\"f\" value=\"x\"" << T << 0 << false << "";
        QTest::newRow("missing") << text("g", "x") << T << 0 << false << "";
        QTest::newRow("box off") << check("f", false) << C << 0 << true << "0";
        QTest::newRow("box on") << check("f", true) << C << 0 << true << "1";
        QTest::newRow("radio second") << radio("f", "1") << R << 0 << true << "1";
        QTest::newRow("radio none") << radio("f", "1").remove("checked ") << R << 0 << false << "";
        QTest::newRow("select second") << select("f", {"a", "b", "c"}, "b") << S << 0 << true << "b";
        QTest::newRow("selected after end")
            << select("f", {"a", "b"}, QString()) + "<option value=\"z\" selected>" << S << 0 << false << "";
        QTest::newRow("select none") << select("f", {"a"}, QString()) << S << 0 << false << "";
        const QString twice = text("f", "one") + text("f", "two");
        QTest::newRow("twice no workaround") << twice << T << 0 << false << "";
        QTest::newRow("twice first") << twice << T << 1 << true << "one";
        QTest::newRow("twice second") << twice << T << 2 << true << "two";
        QTest::newRow("once second") << text("f", "one") << T << 2 << true << "one";
        QTest::newRow("box twice") << check("f", true) + check("f", true) << C << 1 << false << "";
        QTest::newRow("unknown type") << text("f", "a") << 7 << 0 << false << "";
    }
    void attributeValue()
    {
        QFETCH(QString, page);
        QFETCH(int, type);
        QFETCH(int, workaround);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        QString out = QStringLiteral("stale");
        QCOMPARE(Analyse::getAttributeValue(page, "f", Analyse::EHtmlInputType(type), out,
                                            Analyse::EWorkaroundDoublicates(workaround)),
                 ok);
        QCOMPARE(out, value);
    }

    void devicePageReadsFirstErrorStatus()
    {
        COstraConfigDevInfo info;
        QVERIFY(Analyse::analyseDeviceInfoPage(devicePage(), info));
        QCOMPARE(info.deviceName, QStringLiteral("Ostra 1"));
        QCOMPARE(info.macAddress, QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(info.hardwareVersion, QStringLiteral("HW 2"));
        QCOMPARE(info.softwareVersion, QStringLiteral("1.4.0"));
        QCOMPARE(info.errorStatus, QStringLiteral("OK"));
        QVERIFY(!Analyse::analyseDeviceInfoPage(QByteArray(), info));
        QCOMPARE(info.deviceName, QStringLiteral("Ostra 1"));
    }

    void lanPageFillsEverything()
    {
        COstraConfigLan lan;
        QVERIFY(Analyse::analyseLanParaAdvPage(lanPage(), lan));
        QCOMPARE(lan.ownHostname, QStringLiteral("ostra-box"));
        QCOMPARE(lan.ipAddress, QHostAddress("192.0.2.10"));
        QCOMPARE(lan.networkMask, QHostAddress("255.255.255.0"));
        QCOMPARE(lan.gatewayAddress, QHostAddress("192.0.2.1"));
        QVERIFY(lan.DHCP);
        QCOMPARE(lan.DNS1, QHostAddress("192.0.2.53"));
        QCOMPARE(lan.DNS2, QHostAddress("198.51.100.53"));
        QCOMPARE(lan.blockTime, 250u);
        for (int n = 1; n <= 4; ++n) {
            const COstraLanConnection &c = lan.connections[size_t(n - 1)];
            QCOMPARE(c.automaticConnectionMode, n == 2 ? 255u : 85u);
            QCOMPARE(c.transportProtocol, n % 2 ? 1u : 0u);
            QCOMPARE(c.portNumber, quint16(10000 + n));
            QCOMPARE(c.remoteIPAddress, "198.51.100." + QString::number(n));
            QCOMPARE(c.remotePortNumber, quint16(20000 + n));
            QCOMPARE(c.connectionInactivityTimer, quint32(60 * n));
        }
    }

    void lanPageRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("duplicate name") << "extra" << text("DNS1", "192.0.2.9") << false;
        QTest::newRow("port 65535") << "portNumber1" << "65535" << true;
        QTest::newRow("port 65536") << "portNumber1" << "65536" << false;
        QTest::newRow("port huge") << "remotePortNumber4" << "99999999999" << false;
        QTest::newRow("mode 0") << "automaticConnectionMode1" << "0" << true;
        QTest::newRow("mode 84") << "automaticConnectionMode1" << "84" << false;
        QTest::newRow("protocol 2") << "transportProtocol1" << "2" << false;
        QTest::newRow("bad address") << "gatewayAddress" << "192.0.2.300" << false;
        QTest::newRow("hostname address") << "ipAddress" << "box.local" << false;
        QTest::newRow("block time text") << "blockTime" << "ten" << false;
    }
    void lanPageRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        COstraConfigLan lan;
        QCOMPARE(Analyse::analyseLanParaAdvPage(lanPage({{field, value}}), lan), ok);
    }

    void lanFailureKeepsLaterConnections()
    {
        COstraConfigLan lan;
        for (auto &c : lan.connections) {
            c.portNumber = 7;
        }
        QVERIFY(!Analyse::analyseLanParaAdvPage(lanPage({{"remotePortNumber3", "70000"}}), lan));
        QCOMPARE(lan.ownHostname, QStringLiteral("ostra-box"));
        QCOMPARE(lan.connections[0].portNumber, quint16(10001));
        QCOMPARE(lan.connections[1].portNumber, quint16(10002));
        QCOMPARE(lan.connections[2].portNumber, quint16(7));
        QCOMPARE(lan.connections[3].portNumber, quint16(7));
    }

    void canPage()
    {
        COstraConfigCan can;
        QVERIFY(Analyse::analyseCanParaAdvPage(::canPage(), can));
        QCOMPARE(can.CAN_Baud_Rate, 5u);
        QVERIFY(can.canopenObjects);
        QCOMPARE(can.timestampMode, 3u);
        for (int i = 0; i < 7; ++i) {
            const int n = i + 1;
            for (int kind = 0; kind < 2; ++kind) {
                const COstraCanObject &o = kind ? can.ethObjects[size_t(i)] : can.canObjects[size_t(i)];
                const quint32 base = quint32((kind ? 100 : 0) + n);
                QCOMPARE(o.enabled, bool(n % 2));
                QCOMPARE(o.canIDType, n % 3 ? 1u : 0u);
                QCOMPARE(o.maskRegister, base);
                QCOMPARE(o.IDRegister, base * 2);
                QCOMPARE(o.inhibitTime, base * 3);
            }
        }
        // Headers before the page and bytes after a NUL change nothing.
        COstraConfigCan again;
        QVERIFY(Analyse::analyseCanParaAdvPage(headers + ::canPage() + QByteArray("\0garbage<", 9), again));
        QCOMPARE(again.canObjects[2].IDRegister, 6u);
        QCOMPARE(again.ethObjects[6].inhibitTime, 321u);
        QVERIFY(!Analyse::analyseCanParaAdvPage(QByteArray(), again));
        QVERIFY(!Analyse::analyseCanParaAdvPage(QByteArray("\0", 1) + ::canPage(), again));
    }

    void canPageValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("mask1");
        for (int b = 0; b <= 7; ++b) {
            QTest::addRow("baud %d", b) << "CAN_Baud_Rate" << QString::number(b) << true << 1u;
        }
        QTest::newRow("baud 8") << "CAN_Baud_Rate" << "8" << false << 0u;
        QTest::newRow("timestamp 0") << "timestampMode" << "0" << true << 1u;
        QTest::newRow("timestamp 1") << "timestampMode" << "1" << true << 1u;
        QTest::newRow("timestamp 2") << "timestampMode" << "2" << false << 0u;
        QTest::newRow("timestamp 4") << "timestampMode" << "4" << false << 0u;
        QTest::newRow("hex") << "CAN_object_maskRegister1" << "0x1F" << true << 31u;
        QTest::newRow("decimal") << "CAN_object_maskRegister1" << "31" << true << 31u;
        QTest::newRow("capital X") << "CAN_object_maskRegister1" << "0X1F" << false << 0u;
        QTest::newRow("bare prefix") << "CAN_object_maskRegister1" << "0x" << false << 0u;
        QTest::newRow("over 32 bits") << "CAN_object_maskRegister1" << "0x100000000" << false << 0u;
    }
    void canPageValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(quint32, mask1);
        COstraConfigCan can;
        QCOMPARE(Analyse::analyseCanParaAdvPage(::canPage({{field, value}}), can), ok);
        QCOMPARE(can.canObjects[0].maskRegister, mask1);
    }

    // Cuts and byte changes of the fixture pages, with a fixed seed: the readers must
    // neither crash nor read out of bounds.
    void mutations()
    {
        QRandomGenerator random(20261217);
        const QList<QByteArray> pages{devicePage(), lanPage(), headers + ::canPage()};
        for (int round = 0; round < 600; ++round) {
            QByteArray page = pages.at(round % 3);
            const int cut = int(random.bounded(page.size() + 1));
            page = (round & 4) ? page.left(cut) : page.mid(cut / 8);
            for (int k = int(random.bounded(6)); k > 0 && !page.isEmpty(); --k) {
                page[int(random.bounded(page.size()))] = "\"<>/= \0x"[random.bounded(8)];
            }
            // An exactly sized heap copy lets the sanitizer see any read past the end.
            const QByteArray exact(page.constData(), page.size());
            COstraConfigDevInfo d;
            COstraConfigLan l;
            COstraConfigCan c;
            Analyse::analyseDeviceInfoPage(exact, d);
            Analyse::analyseLanParaAdvPage(exact, l);
            Analyse::analyseCanParaAdvPage(exact, c);
        }
    }
};

QTEST_GUILESS_MAIN(TestOstraPages)
#include "tst_ostrapages.moc"
