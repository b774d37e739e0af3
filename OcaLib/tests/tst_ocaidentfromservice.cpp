// Reading a browsed DNS-SD service into a device identity.

#include "COcaDeviceAddress.h"
#include "OcaIdentFromService.h"

#include "IOcp1Service.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;

namespace {

// A resolved service as a browser reports it.
class FakeService : public IOcp1Service
{
public:
    ZeroConfStatusCode Register(std::uint32_t, const std::string &, const std::string &,
                                std::uint16_t, const std::vector<std::string> &,
                                const std::string &, IOcp1ServiceRegisterReply *) override
    {
        return ZeroConfStatusSuccess;
    }
    const std::string &GetName() const override { return name; }
    const std::string &GetRegistrationType() const override { return type; }
    std::string GetFullName() const override { return name; }
    const std::string &GetHostName() const override { return host; }
    const std::string &GetHostIpAddress() const override { return ip; }
    std::uint16_t GetPort() const override { return port; }
    const std::vector<std::string> &GetTxtRecord() const override { return txt; }
    const std::string &GetDomainName() const override { return domain; }
    std::uint32_t GetInterfaceIndex() const override { return interfaceIndex; }
    void Dispose() override { }
    void SetBrowsedParameters(std::uint32_t, const std::string &, const std::string &,
                              const std::string &) override
    { }
    bool SetParameters(const std::string &, const std::string &, std::uint16_t,
                       const std::vector<std::string> &) override
    {
        return true;
    }
    void SetIPAddress(const std::string &address) override { ip = address; }

    std::string name = "Quorvel Ulvo 12345";
    std::string type = "_oca._tcp";
    std::string host = "amp.local";
    std::string ip = "10.0.0.7";
    std::string domain = "local";
    std::uint16_t port = 65032;
    std::uint32_t interfaceIndex = 3;
    std::vector<std::string> txt { "txtvers=1", "protovers=1", "qv_guid=A7000007", "qv_remid=1.5",
                                   "qv_serialnumber=12345" };
};

} // namespace

class TestOcaIdentFromService : public QObject
{
    Q_OBJECT

private slots:
    void makersService();
    void refusals_data();
    void refusals();
    void entries_data();
    void entries();
};

void TestOcaIdentFromService::makersService()
{
    FakeService service;
    COcaDeviceIdent ident;
    ident.m_secure = true;
    QVERIFY(identFromService(&service, ident));
    QCOMPARE(ident.m_guid, 0xA7000007u);
    QCOMPARE(ident.m_remId.subnet(), quint8(1));
    QCOMPARE(ident.m_remId.device(), quint8(5));
    QCOMPARE(ident.m_serialNumber, QStringLiteral("12345"));
    QCOMPARE(ident.m_ipAddress, QStringLiteral("10.0.0.7"));
    QCOMPARE(ident.m_port, quint16(65032));
    QCOMPARE(ident.m_serviceName, QStringLiteral("Quorvel Ulvo 12345"));
    QCOMPARE(ident.m_interfaceIndex, 3u);
    QVERIFY(ident.m_secure); // the caller's flag stays
    QCOMPARE(COcaDeviceAddress(ident.m_remId, OcaIfcHandle(1)).addressKey(), 0x00010045u);

    // Name bytes are Latin-1, not UTF-8.
    service.name = "Quorvel Ulvo \xe9t\xe9";
    QVERIFY(identFromService(&service, ident));
    QCOMPARE(ident.m_serviceName, QString::fromLatin1("Quorvel Ulvo \xe9t\xe9"));

    QVERIFY(!identFromService(nullptr, ident));
}

// Services that are not taken; "filled" says whether the identity was written anyway.
void TestOcaIdentFromService::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("txt");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("guidWarning");
    QTest::addColumn<quint32>("guid");

    QStringList const standard { "txtvers=1", "protovers=1" };
    QTest::newRow("two-part name")
        << "Quorvel Ulvo" << standard + QStringList { "qv_guid=A7000007", "qv_remid=1.5" } << false
        << false << 0u;
    QTest::newRow("maker in lower case")
        << "quorvel Ulvo 1" << standard + QStringList { "qv_guid=A7000007", "qv_remid=1.5" }
        << false << false << 0u;
    QTest::newRow("two TXT entries")
        << "Quorvel Ulvo 1" << QStringList { "qv_guid=A7000007", "qv_remid=1.5" } << false << false
        << 0u;
    QTest::newRow("bad GUID") << "Quorvel Ulvo 1"
                              << standard + QStringList { "qv_guid=xyz", "qv_remid=1.5" } << true
                              << true << 0u;
    QTest::newRow("GUID without =")
        << "Quorvel Ulvo 1" << standard + QStringList { "qv_guid", "qv_remid=1.5" } << true << false
        << 0u;
    QTest::newRow("GUID key in capitals")
        << "Quorvel Ulvo 1" << standard + QStringList { "QV_GUID=A7000007", "qv_remid=1.5" } << true
        << false << 0u;
    QTest::newRow("no remote id") << "Quorvel Ulvo 1"
                                  << standard + QStringList { "qv_guid=A7000007" } << true << false
                                  << 0xA7000007u;
    QTest::newRow("standard entries skipped")
        << "Quorvel Ulvo 1" << QStringList { "qv_guid=A7000007", "qv_remid=1.5", "x=1" } << true
        << false << 0u;
}

void TestOcaIdentFromService::refusals()
{
    QFETCH(QString, name);
    QFETCH(QStringList, txt);
    QFETCH(bool, filled);
    QFETCH(bool, guidWarning);
    QFETCH(quint32, guid);

    FakeService service;
    service.name = name.toStdString();
    service.txt.clear();
    for (QString const &entry : txt) {
        service.txt.push_back(entry.toStdString());
    }
    if (guidWarning) {
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(
                QStringLiteral("Invalid GUID from device %1 in identFromService.").arg(name)));
    }
    COcaDeviceIdent ident;
    QVERIFY(!identFromService(&service, ident));
    QCOMPARE(ident.m_port, filled ? quint16(65032) : quint16(0));
    QCOMPARE(ident.m_guid, guid);
}

// What single entries make of the identity.
void TestOcaIdentFromService::entries_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<quint16>("remId");
    QTest::addColumn<QString>("serial");

    QTest::newRow("bad remote id")
        << QStringList { "qv_remid=abc" } << 0xA7000007u << quint16(0x3FFF) << "12345";
    QTest::newRow("empty serial") << QStringList { "qv_serialnumber=" } << 0xA7000007u
                                  << quint16(69) << "";
    QTest::newRow("later entry wins")
        << QStringList { "qv_guid=A700000A" } << 0xA700000Au << quint16(69) << "12345";
    QTest::newRow("bad later GUID keeps the first")
        << QStringList { "qv_guid=zz" } << 0xA7000007u << quint16(69) << "12345";
    QTest::newRow("extra = parts ignored")
        << QStringList { "qv_serialnumber=9=8" } << 0xA7000007u << quint16(69) << "9";
    QTest::newRow("unknown key") << QStringList { "qv_other=1" } << 0xA7000007u << quint16(69)
                                 << "12345";
}

void TestOcaIdentFromService::entries()
{
    QFETCH(QStringList, extra);
    QFETCH(quint32, guid);
    QFETCH(quint16, remId);
    QFETCH(QString, serial);

    FakeService service;
    for (QString const &entry : extra) {
        service.txt.push_back(entry.toStdString());
    }
    if (extra.first() == QLatin1String("qv_guid=zz")) {
        QTest::ignoreMessage(QtWarningMsg,
                             "Invalid GUID from device Quorvel Ulvo 12345 in identFromService.");
    }
    COcaDeviceIdent ident;
    QVERIFY(identFromService(&service, ident));
    QCOMPARE(ident.m_guid, guid);
    QCOMPARE(ident.m_remId.id(), remId);
    QCOMPARE(ident.m_serialNumber, serial);
}

QTEST_GUILESS_MAIN(TestOcaIdentFromService)
#include "tst_ocaidentfromservice.moc"
