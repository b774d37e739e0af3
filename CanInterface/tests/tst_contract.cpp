// Interface contract texts, the module's error texts and the interface description.
#include "CCanInterface.h"
#include "CCarnitError.h"
#include "CCommonInfo.h"
#include "FakeCanInterface.h"
#include "TestSettings.h"

#include <QtTest>

#include <functional>

using namespace quorvel::Carnit;
using quorvel::Carnit::Test::FakeCanInterface;

class TstContract : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has been translated yet.
    void textsEmptyBeforeRetranslation();
    void commonTexts_data();
    void commonTexts();
    void moduleTexts_data();
    void moduleTexts();
    void setCommonInfoRefusedWhileOpen();
    void ipPorts_data();
    void ipPorts();
    void comPorts();
    void buildAndProtocols();
    void equalityCountsEveryField();
    void settingsRoundTrip();
    void settingsEmptyGroupChangesNothing();
};

void TstContract::textsEmptyBeforeRetranslation()
{
    QCOMPARE(CCarnitError::errorString(CCarnitError::OK), QString());
    QCOMPARE(CCarnitError::errorString(CCarnitError::EErrorCode(1)), QString());
    FakeCanInterface ifc(QStringLiteral("a"));
    QCOMPARE(ifc.commonErrorCodeToString(0), QString());
    CCanInterface::retranslateCommonErrorStrings();
    CCarnitError::retranslateErrorStrings();
}

void TstContract::commonTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "OK - no error.";
    QTest::newRow("6") << 6 << "No configuration change allowed on opened interface. First close it.";
    QTest::newRow("7 typo kept") << 7 << "Change of pluign name not allowed.";
    QTest::newRow("10") << 10 << "Conversion enumeration to string failed.";
    QTest::newRow("11 unknown") << 11 << "";
    QTest::newRow("-1 unknown") << -1 << "";
}

void TstContract::commonTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeCanInterface ifc(QStringLiteral("a"));
    QCOMPARE(ifc.commonErrorCodeToString(code), text);
    QCOMPARE(ifc.errorCodeToString(code), text);
}

void TstContract::moduleTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "OK - no error";
    QTest::newRow("-8") << -8 << "Plugin ID conflict";
    QTest::newRow("-11") << -11 << "Create interface object instance failed";
    QTest::newRow("1") << 1 << "unknown error";
    QTest::newRow("-12") << -12 << "unknown error";
}

void TstContract::moduleTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CCarnitError::errorString(CCarnitError::EErrorCode(code)), text);
}

void TstContract::setCommonInfoRefusedWhileOpen()
{
    FakeCanInterface ifc(QStringLiteral("old"));
    CCommonInfo other;
    other.setUniqueName(QStringLiteral("new"));
    QCOMPARE(ifc.open(), 0);
    QCOMPARE(ifc.setCommonInfo(other), 6);
    QCOMPARE(ifc.commonInfo().uniqueName(), QStringLiteral("old"));
    ifc.close();
    QCOMPARE(ifc.setCommonInfo(other), 0);
    QCOMPARE(ifc.commonInfo().uniqueName(), QStringLiteral("new"));
}

void TstContract::ipPorts_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("portText");
    QTest::addColumn<int>("protocol");
    const QString kept = QStringLiteral("kept");
    QTest::newRow("full") << "IP=10.0.0.5:4001:UDP" << true << "10.0.0.5" << "4001" << 1;
    QTest::newRow("prefix alone") << "IP=" << false << kept << kept << 9;
    QTest::newRow("four parts") << "IP=a:b:c:d" << false << kept << kept << 9;
    QTest::newRow("empty address") << "IP=:4001:TCP" << true << "" << "4001" << 0;
    QTest::newRow("lower-case prefix") << "ip=1.2.3.4:1:TCP" << false << kept << kept << 9;
    QTest::newRow("lower-case protocol") << "IP=1.2.3.4:1:tcp" << true << "1.2.3.4" << "1" << 3;
    QTest::newRow("serial port") << "COM=/dev/ttyUSB0" << false << kept << kept << 9;
}

void TstContract::ipPorts()
{
    QFETCH(QString, port);
    QFETCH(bool, ok);
    QFETCH(QString, address);
    QFETCH(QString, portText);
    QFETCH(int, protocol);
    CCommonInfo info;
    info.setPort(port);
    QCOMPARE(info.isIpPort(), port.startsWith(QLatin1String("IP=")));
    QString a = QStringLiteral("kept");
    QString p = QStringLiteral("kept");
    auto proto = CCommonInfo::EProtocolType(9);
    QCOMPARE(info.ipAddress(a, p, proto), ok);
    QCOMPARE(a, address);
    QCOMPARE(p, portText);
    QCOMPARE(int(proto), protocol);
    QString a2 = QStringLiteral("kept");
    QString p2 = QStringLiteral("kept");
    QCOMPARE(info.ipAddress(a2, p2), ok);
    QCOMPARE(a2, address);
}

void TstContract::comPorts()
{
    CCommonInfo info;
    info.setPort(QStringLiteral("IP=1.2.3.4:1:TCP"));
    QString name = QStringLiteral("untouched");
    QVERIFY(!info.comPort(name));
    QCOMPARE(name, QStringLiteral("untouched"));
    info.setPort(QStringLiteral("COM="));
    QVERIFY(info.isComPort());
    QVERIFY(info.comPort(name));
    QCOMPARE(name, QString());
    info.setPort(CCommonInfo::buildComPortStr(QStringLiteral("bus1")));
    QVERIFY(info.comPort(name));
    QCOMPARE(name, QStringLiteral("bus1"));
}

void TstContract::buildAndProtocols()
{
    QCOMPARE(CCommonInfo::buildIpPortStr(QStringLiteral("10.1.2.3"), 80, CCommonInfo::TCP),
             QStringLiteral("IP=10.1.2.3:80:TCP"));
    QCOMPARE(CCommonInfo::buildIpPortStr(QStringLiteral("h"), 7, CCommonInfo::NA),
             QStringLiteral("IP=h:7:NA"));
    QVERIFY(CCommonInfo::buildIpPortStr(QStringLiteral("h"), 7, CCommonInfo::Invalid)
                .endsWith(QLatin1String(":Invalid")));
    QString text;
    QVERIFY(!CCommonInfo::protocolEnumToStr(CCommonInfo::Invalid, text));
    QCOMPARE(text, QStringLiteral("Invalid"));
    QVERIFY(CCommonInfo::protocolEnumToStr(CCommonInfo::UDP, text));
    QCOMPARE(text, QStringLiteral("UDP"));
    auto proto = CCommonInfo::TCP;
    QVERIFY(!CCommonInfo::protocolStrToEnum(QStringLiteral("udp"), proto));
    QCOMPARE(proto, CCommonInfo::Invalid);
    QVERIFY(CCommonInfo::protocolStrToEnum(QStringLiteral("NA"), proto));
    QCOMPARE(proto, CCommonInfo::NA);
}

void TstContract::equalityCountsEveryField()
{
    CCommonInfo fresh;
    QVERIFY(!fresh.isScanable());
    QCOMPARE(fresh.connectionState(), CCommonInfo::Unknown);
    const QList<std::function<void(CCommonInfo &)>> changes = {
        [](CCommonInfo &i) { i.setPluginName(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setDescription(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setUniqueName(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setConnectionState(CCommonInfo::Disconnected); },
        [](CCommonInfo &i) { i.setInterfaceId(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setFirmwareVersion(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setPort(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setType(QStringLiteral("x")); },
        [](CCommonInfo &i) { i.setScanable(true); },
    };
    for (const auto &change : changes) {
        CCommonInfo changed;
        change(changed);
        QVERIFY(changed != fresh);
        CCommonInfo copy(changed);
        QVERIFY(copy == changed);
    }
}

void TstContract::settingsRoundTrip()
{
    quorvel::Carnit::Test::TestSettings scope;
    QVERIFY(scope.isValid());
    CCommonInfo info;
    info.setPluginName(QStringLiteral("InterfaceLoopbackPlugin"));
    info.setDescription(QStringLiteral("Loop Interface"));
    info.setUniqueName(QStringLiteral("loop-1"));
    info.setConnectionState(CCommonInfo::Connected);
    info.setInterfaceId(QStringLiteral("00:11:22:33:44:55"));
    info.setFirmwareVersion(QStringLiteral("1.2"));
    info.setPort(QStringLiteral("COM=bus"));
    info.setType(QStringLiteral("Loop"));
    info.setScanable(true);
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("CanInterfaces/loop-1"));
        QCOMPARE(info.saveSettings(settings), 0);
        QCOMPARE(settings.childKeys().size(), 7);
        for (const char *key : {"PluginName", "Description", "InterfaceId", "FirmwareVersion",
                                "PortId", "Scanable", "InterfaceType"})
            QVERIFY2(settings.contains(QLatin1String(key)), key);
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("CanInterfaces/loop-1"));
    CCommonInfo loaded;
    QCOMPARE(loaded.loadSettings(settings), 0);
    QCOMPARE(loaded.description(), info.description());
    QCOMPARE(loaded.interfaceId(), info.interfaceId());
    QCOMPARE(loaded.firmwareVersion(), info.firmwareVersion());
    QCOMPARE(loaded.port(), info.port());
    QCOMPARE(loaded.isScanable(), true);
    QCOMPARE(loaded.type(), info.type());
    QCOMPARE(loaded.pluginName(), QString());
    QCOMPARE(loaded.uniqueName(), QString());
    QCOMPARE(loaded.connectionState(), CCommonInfo::Unknown);
}

void TstContract::settingsEmptyGroupChangesNothing()
{
    quorvel::Carnit::Test::TestSettings scope;
    CCommonInfo info;
    info.setDescription(QStringLiteral("d"));
    info.setPort(QStringLiteral("COM=x"));
    info.setScanable(true);
    const CCommonInfo before = info;
    QSettings settings;
    settings.beginGroup(QStringLiteral("CanInterfaces/none"));
    QCOMPARE(info.loadSettings(settings), 0);
    QVERIFY(info == before);
}

QTEST_GUILESS_MAIN(TstContract)
#include "tst_contract.moc"
