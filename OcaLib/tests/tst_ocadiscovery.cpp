// Reading the maker's devices from browsed DNS-SD services.

#include "COcaBrowseCallbacks.h"
#include "COcaDeviceAddress.h"

#include "IOcp1Service.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;
using Txt = std::vector<std::string>;

Q_DECLARE_METATYPE(Txt)

namespace {
// A resolved service as the browser hands it over.
class FakeService : public IOcp1Service
{
public:
    FakeService(std::string name, Txt txt)
        : m_name(std::move(name))
        , m_txt(std::move(txt))
    { }
    ZeroConfStatusCode Register(std::uint32_t, const std::string &, const std::string &,
                                std::uint16_t, const Txt &, const std::string &,
                                IOcp1ServiceRegisterReply *) override
    {
        return ZeroConfStatusCode(0);
    }
    const std::string &GetName() const override { return m_name; }
    const std::string &GetRegistrationType() const override { return m_type; }
    std::string GetFullName() const override { return m_name; }
    const std::string &GetHostName() const override { return m_host; }
    const std::string &GetHostIpAddress() const override { return m_ip; }
    std::uint16_t GetPort() const override { return 50000; }
    const Txt &GetTxtRecord() const override { return m_txt; }
    const std::string &GetDomainName() const override { return m_domain; }
    std::uint32_t GetInterfaceIndex() const override { return 3; }
    void Dispose() override { }
    void SetBrowsedParameters(std::uint32_t, const std::string &, const std::string &,
                              const std::string &) override
    { }
    bool SetParameters(const std::string &, const std::string &, std::uint16_t,
                       const Txt &) override
    {
        return true;
    }
    void SetIPAddress(const std::string &) override { }

private:
    std::string m_name;
    Txt m_txt;
    std::string m_type = "_oca._tcp";
    std::string m_host = "amp.local";
    std::string m_ip = "127.0.0.2";
    std::string m_domain = "local";
};

const std::string Name = "Quorvel P7 12345";
const Txt Standard { "txtvers=1", "protovers=1", "qv_guid=A7000007", "qv_remid=1.5",
                     "qv_serialnumber=12345" };
} // namespace

class TestOcaDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOcaLibMetaTypes(); }
    void identFromService_data();
    void identFromService();
    void foundAndLost();
};

void TestOcaDiscovery::identFromService_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Txt>("txt");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("remId");
    QTest::addColumn<QString>("serial");

    const QString name = QString::fromStdString(Name);
    QTest::newRow("the maker's device") << name << Standard << true << 0xA7000007u << 69 << "12345";
    QTest::newRow("two-part name") << "Quorvel P7" << Standard << false << 0u << 0x3FFF << "";
    QTest::newRow("lower-case maker") << "quorvel P7 12345" << Standard << false << 0u << 0x3FFF
                                      << "";
    QTest::newRow("two TXT entries")
        << name << Txt { "qv_guid=A7000007", "qv_remid=1.5" } << false << 0u << 0x3FFF << "";
    QTest::newRow("bad GUID") << name
                              << Txt { "txtvers=1", "protovers=1", "qv_guid=XYZ", "qv_remid=1.5" }
                              << false << 0u << 69 << "untouched";
    QTest::newRow("bad GUID, then a good one")
        << name << Txt { "a", "b", "qv_guid=XYZ", "qv_guid=A7000009", "qv_remid=1.5" } << true
        << 0xA7000009u << 69 << "untouched";
    QTest::newRow("bad remote id") << name
                                   << Txt { "a", "b", "qv_guid=A7000007", "qv_remid=1-5" } << true
                                   << 0xA7000007u << 0x3FFF << "untouched";
    QTest::newRow("qv_guid without =")
        << name << Txt { "a", "b", "qv_guid", "qv_remid=1.5" } << false << 0u << 69 << "untouched";
    QTest::newRow("QV_GUID ignored")
        << name << Txt { "a", "b", "QV_GUID=A7000007", "qv_remid=1.5" } << false << 0u << 69 << "untouched";
    QTest::newRow("standard entries skipped")
        << name << Txt { "qv_guid=A7000007", "qv_remid=1.5", "qv_serialnumber=9" } << false
        << 0u << 0x3FFF << "9";
    QTest::newRow("empty serial, extra parts ignored")
        << name << Txt { "a", "b", "qv_guid=A7000007=x", "qv_remid=1.5", "qv_serialnumber=" }
        << true << 0xA7000007u << 69 << "";
}

void TestOcaDiscovery::identFromService()
{
    QFETCH(QString, name);
    QFETCH(Txt, txt);
    QFETCH(bool, taken);
    QFETCH(quint32, guid);
    QFETCH(int, remId);
    QFETCH(QString, serial);

    if (txt.size() > 2 && txt[2] == "qv_guid=XYZ") {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Invalid GUID from device %1 in "
                                                       "identFromService.")
                                            .arg(name)));
    }
    FakeService service(name.toStdString(), txt);
    COcaDeviceIdent ident;
    ident.m_serialNumber = QStringLiteral("untouched");
    QCOMPARE(quorvel::RemLib::OcaLib::identFromService(&service, ident), taken);
    QCOMPARE(ident.m_guid, guid);
    QCOMPARE(int(ident.m_remId.id()), remId);
    if (txt.size() >= 3 && name.count(' ') >= 2 && name.contains("Quorvel")) {
        QCOMPARE(ident.m_serialNumber, serial);
        QCOMPARE(ident.m_ipAddress, QStringLiteral("127.0.0.2"));
        QCOMPARE(ident.m_port, quint16(50000));
        QCOMPARE(ident.m_serviceName, name);
        QCOMPARE(ident.m_interfaceIndex, 3u);
    } else {
        QCOMPARE(ident.m_serialNumber, QStringLiteral("untouched"));
    }
    QVERIFY(!quorvel::RemLib::OcaLib::identFromService(nullptr, ident));
}

void TestOcaDiscovery::foundAndLost()
{
    COcaInsecureBrowseCallback callback;
    QSignalSpy found(&callback, &COcaInsecureBrowseCallback::deviceFound);
    QSignalSpy lost(&callback, &COcaInsecureBrowseCallback::deviceLost);
    FakeService service(Name, Standard);
    callback.OnServiceBrowseReply(ZeroConfStatusCode(0), true, &service);
    callback.OnServiceBrowseReply(ZeroConfStatusCode(0), true, nullptr);
    FakeService foreign("Other P7 1", Standard);
    callback.OnServiceBrowseReply(ZeroConfStatusCode(0), true, &foreign);
    QCOMPARE(found.size(), 1);
    const auto ident = found.at(0).at(0).value<COcaDeviceIdent>();
    QCOMPARE(ident.m_guid, 0xA7000007u);
    QCOMPARE(ident.m_serialNumber, QStringLiteral("12345"));
    QCOMPARE(ident.m_interfaceIndex, 0u); // copies carry index 0
    QVERIFY(!ident.m_secure);
    QCOMPARE(found.at(0).at(1).toUInt(), 0x00010045u);

    callback.OnServiceBrowseReply(ZeroConfStatusCode(0), false, &service);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(1).toUInt(), 0x00010045u);

    COcaSecureBrowseCallback secure;
    QSignalSpy secureFound(&secure, &COcaSecureBrowseCallback::deviceFound);
    secure.OnServiceBrowseReply(ZeroConfStatusCode(0), true, &service);
    QCOMPARE(secureFound.size(), 1);
    QVERIFY(secureFound.at(0).at(0).value<COcaDeviceIdent>().m_secure);
}

QTEST_MAIN(TestOcaDiscovery)
#include "tst_ocadiscovery.moc"
