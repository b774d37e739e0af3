#include "HostInterfaceFixture.h"
#include "IOcfConfigure.h"
#include "LinuxOcfConfiguration.h"
#include "OcfHostInterface.h"

#include <QtTest>

class TestHostConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void identityBeforeAndAfterInitialize()
    {
        LinuxOcfConfiguration configuration;
        QCOMPARE(configuration.GetSerialNumber(), std::string("err: unknown s/n"));
        QCOMPARE(configuration.GetDeviceName(), std::string("?"));
        std::string manufacturer;
        std::string name;
        std::string version;
        configuration.GetModelDescription(manufacturer, name, version);
        QCOMPARE(manufacturer + "|" + name + "|" + version,
                 std::string("err: unknown manf|err: unknown name|err: unknown version"));
        std::uint32_t oui = 1;
        std::uint32_t model = 1;
        QVERIFY(configuration.GetModelGUID(oui, model));
        QCOMPARE(model, 0U);

        configuration.SetDeviceName("Stage left");
        configuration.SetMessage("kept");
        QVERIFY(configuration.Initialize());
        QVERIFY(configuration.GetModelGUID(oui, model));
        QCOMPARE(model, 0xA7000007U);
        QVERIFY(oui <= 0xFFFFFFU);
        QVERIFY(configuration.GetModelDescription(manufacturer, name, version));
        QCOMPARE(manufacturer + "|" + name + "|" + version, std::string("Quorvel||"));
        QCOMPARE(configuration.GetSerialNumber(), std::string());
        QCOMPARE(configuration.GetDeviceName(), std::string("Quorvel Remote"));
        QCOMPARE(configuration.GetMessage(), std::string("kept"));
        QVERIFY(configuration.GetEnabled());
        QCOMPARE(configuration.GetResetCause(), ResetCausePowerOn);
    }

    void resetToDefaultsKeepsDeviceName()
    {
        LinuxOcfConfiguration configuration;
        configuration.Initialize();
        QVERIFY(configuration.SetDeviceName("Amp 7"));
        QVERIFY(configuration.SetRole("sub"));
        QVERIFY(configuration.SetUserInventoryCode("INV-1"));
        QVERIFY(configuration.SetMessage("hello"));
        QVERIFY(configuration.SetEnabled(false));
        QVERIFY(configuration.SetResetCause(ResetCauseExternalRequest));
        QVERIFY(configuration.ResetToDefaultSettings());
        QCOMPARE(configuration.GetRole(), std::string());
        QCOMPARE(configuration.GetUserInventoryCode(), std::string());
        QCOMPARE(configuration.GetMessage(), std::string());
        QVERIFY(configuration.GetEnabled());
        QCOMPARE(configuration.GetResetCause(), ResetCausePowerOn);
        QCOMPARE(configuration.GetDeviceName(), std::string("Amp 7"));
    }

    void keysAreNeverStored()
    {
        HostInterfaceFixture fixture;
        IOcfConfigure *configuration = OcfHostInterface::GetInstance()->GetConfigurationObject();
        QVERIFY(configuration != nullptr);
        const std::uint8_t key[] = { 0x53, 0x65, 0x63, 0x72, 0x65, 0x74 };
        QVERIFY(!configuration->AddPsk("controller", key, sizeof(key)));
        std::uint8_t buffer[16] = {};
        QVERIFY(!configuration->GetPsk("controller", buffer, sizeof(buffer)));
        QVERIFY(!configuration->RemovePsk("controller", key, sizeof(key)));
        QCOMPARE(buffer[0], std::uint8_t(0));
        for (const RecordingLogSink::Entry &entry : fixture.sink().entries()) {
            QVERIFY(entry.line.find("Secret") == std::string::npos);
        }
    }

    void configFileLocation_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("location");
        QTest::newRow("default") << QString() << QString();
        QTest::newRow("drive form") << "C:\\oca\\OcfConfig.ini"
                                    << "C:\\oca\\OcfConfig.ini";
        QTest::newRow("network form") << "\\\\srv\\OcfConfig.ini"
                                      << "\\\\srv\\OcfConfig.ini";
        QTest::newRow("relative") << "conf/OcfConfig.ini" << QString();
    }

    void configFileLocation()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, location);
        OcfHostInterfaceLinuxFactory factory(fileName.toStdString());
        IOcfConfigure *object = factory.CreateConfigurationObject();
        auto *configuration = dynamic_cast<LinuxOcfConfiguration *>(object);
        QVERIFY(configuration != nullptr);
        QCOMPARE(configuration->GetConfigFileName(),
                 fileName.isEmpty() ? std::string("OcfConfig.ini") : fileName.toStdString());
        QVERIFY(configuration->Initialize());
        QCOMPARE(QString::fromStdString(configuration->GetConfigFileLocation()), location);
        delete object;
    }
};

QTEST_GUILESS_MAIN(TestHostConfiguration)
#include "tst_hostconfiguration.moc"
