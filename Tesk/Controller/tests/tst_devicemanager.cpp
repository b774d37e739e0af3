// The device objects of the amplifier models and the device manager, on the real data model
// with the shipping driver database beside the program.
#include "ControllerFixture.h"

#include "BoundedWait.h"
#include "MessageCapture.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceList.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "driverCache/CDriverCache.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDriverCache;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

const char *className(const ADevice *device)
{
    return device && device->modelRow() ? device->modelRow()->className : "null";
}

} // namespace

class TestDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void factoryChoosesClassByModelAndVersion_data();
    void factoryChoosesClassByModelAndVersion();
    void factoryRefusesUnknownModelsAndGuids();
    void driverGuidStaysInTheClassRange_data();
    void driverGuidStaysInTheClassRange();
    void deviceListMakesOneObjectPerGuid();
    void modelShapesAndSwitches();
    void propertyUnitTypes_data();
    void propertyUnitTypes();
    void recordLookups();

private:
    std::unique_ptr<CRemoteDriver> m_driver;
    std::unique_ptr<ControllerFixture> m_fixture;
    CDeviceManager *manager() const { return m_fixture->controller->deviceManager(); }
};

void TestDeviceManager::initTestCase()
{
    ControllerFixture::usePrivateHome();
    // The shipping database beside the program, with one model the application has no
    // class for.
    const QString db = QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    QFile::remove(db);
    QVERIFY(QFile::copy(QStringLiteral(SHIPPING_DB), db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        sql.setDatabaseName(db);
        QVERIFY(sql.open());
        QSqlQuery query(sql);
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Guids VALUES ('A700000C', 'Zeta', 0, 0)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    m_driver = std::make_unique<CRemoteDriver>();
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    m_fixture = std::make_unique<ControllerFixture>(options);
    QVERIFY(manager());
    QCOMPARE(CDeviceManager::getInstance(), manager());
}

void TestDeviceManager::cleanupTestCase()
{
    m_fixture.reset(); // before the driver it reads
    m_driver.reset();
}

void TestDeviceManager::factoryChoosesClassByModelAndVersion_data()
{
    QTest::addColumn<quint32>("reported");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<quint32>("newest");
    QTest::addColumn<quint32>("oldest");
    QTest::addColumn<quint32>("driverGuid");
    QTest::newRow("Tovan 6") << 0xA7000607u << "CDeviceTovanV6" << 0xA7000607u << 0xA7000007u << 0xA7000607u;
    QTest::newRow("Tovan 7") << 0xA7000707u << "CDeviceTovan" << 0xA7000707u << 0xA7000707u << 0xA7000707u;
    QTest::newRow("Tovan 9, newest known") << 0xA7000907u << "CDeviceTovan" << 0xA7000707u << 0xA7000707u
                                            << 0xA7000707u;
    QTest::newRow("Pessa 1") << 0xA7000109u << "CDevicePessaV1" << 0xA7000109u << 0xA7000009u << 0xA7000109u;
    QTest::newRow("Pessa 2") << 0xA7000209u << "CDevicePessa" << 0xA7000209u << 0xA7000209u << 0xA7000209u;
    QTest::newRow("Ulvo 2") << 0xA700020Au << "CDeviceUlvoV2" << 0xA700020Au << 0xA700000Au << 0xA700020Au;
    QTest::newRow("Ulvo 3") << 0xA700030Au << "CDeviceUlvo" << 0xA700030Au << 0xA700030Au << 0xA700030Au;
    QTest::newRow("Wendo 2") << 0xA700020Bu << "CDeviceWendoV2" << 0xA700020Bu << 0xA700000Bu << 0xA700020Bu;
    QTest::newRow("Wendo 3") << 0xA700030Bu << "CDeviceWendo" << 0xA700030Bu << 0xA700030Bu << 0xA700030Bu;
    QTest::newRow("Vantor") << 0xA70001A1u << "CDeviceVantor" << 0xA70001A1u << 0xA70000A1u << 0xA70001A1u;
    QTest::newRow("Holma") << 0xA7000004u << "CDeviceHolma4" << 0xA7000104u << 0xA7000004u << 0xA7000004u;
    QTest::newRow("Mirra") << 0xA7000105u << "CDeviceMirra" << 0xA7000105u << 0xA7000005u << 0xA7000105u;
    QTest::newRow("Kelo") << 0xA7000006u << "CDeviceKelo" << 0xA7000106u << 0xA7000006u << 0xA7000006u;
    QTest::newRow("Lx by type") << 0xA7000108u << "CDeviceLx" << 0xA7000108u << 0xA7000008u << 0xA7000108u;
}

void TestDeviceManager::factoryChoosesClassByModelAndVersion()
{
    QFETCH(quint32, reported);
    QFETCH(QString, cls);
    QFETCH(quint32, newest);
    QFETCH(quint32, oldest);
    QFETCH(quint32, driverGuid);
    std::unique_ptr<ADevice> device(ADevice::createDevice(m_driver.get(), CDeviceGuid(reported)));
    QCOMPARE(QString::fromLatin1(className(device.get())), cls);
    QCOMPARE(quint32(device->maxVersionGuid()), newest);
    QCOMPARE(quint32(device->minVersionGuid()), oldest);
    QCOMPARE(quint32(device->driverGuid()), driverGuid);
}

void TestDeviceManager::factoryRefusesUnknownModelsAndGuids()
{
    MessageCapture warnings;
    QVERIFY(!ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA700000Cu)));
    QCOMPARE(warnings.lines(), QStringList({ "createDevice: Unknown GUID (Type): A700000C" }));
    // A model the driver does not know: nothing is made, and nothing is said.
    QVERIFY(!ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA70000FEu)));
    QCOMPARE(warnings.lines().size(), 1);
}

void TestDeviceManager::driverGuidStaysInTheClassRange_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<bool>("accepted");
    // A Pessa of the older firmware serves versions 0 and 1.
    QTest::newRow("lowest") << 0xA7000009u << true;
    QTest::newRow("newest") << 0xA7000109u << true;
    QTest::newRow("one above") << 0xA7000209u << false;
    QTest::newRow("other maker") << 0xB7000109u << false;
    QTest::newRow("other model") << 0xA7000107u << false;
}

void TestDeviceManager::driverGuidStaysInTheClassRange()
{
    QFETCH(quint32, guid);
    QFETCH(bool, accepted);
    std::unique_ptr<ADevice> device(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000109u)));
    QVERIFY(device);
    QCOMPARE(device->setDriverGuid(CDeviceGuid(guid)), accepted);
    QCOMPARE(quint32(device->driverGuid()), accepted ? guid : 0xA7000109u);
    // A newer class: one below its lowest version is refused as well.
    std::unique_ptr<ADevice> newer(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000209u)));
    QVERIFY(!newer->setDriverGuid(CDeviceGuid(0xA7000109u)));
}

void TestDeviceManager::deviceListMakesOneObjectPerGuid()
{
    CDeviceList &list = *manager()->deviceList();
    CDriverCache *cache = m_driver->driverCache();
    ADevice *first = list.deviceAt(CDeviceGuid(0xA7000306u));
    QVERIFY(first);
    const int queries = cache->queryCount();
    const int fills = cache->fillCount();
    QCOMPARE(list.deviceAt(CDeviceGuid(0xA7000306u)), first);
    QCOMPARE(cache->queryCount(), queries);
    QCOMPARE(cache->fillCount(), fills);
    QVERIFY(!list.deviceAt(CDeviceGuid(0xA70000FEu)));
    // By device id: the record's reported GUID, read in memory.
    QVERIFY(!list.deviceAt(quint16(4711)));
}

void TestDeviceManager::modelShapesAndSwitches()
{
    std::unique_ptr<ADevice> vantor(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA70001A1u)));
    QCOMPARE(vantor->channelCount(), 1);
    QCOMPARE(vantor->inputCount(), 0);
    QCOMPARE(vantor->inputName(7), QStringLiteral("A"));
    std::unique_ptr<ADevice> kelo(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000106u)));
    QCOMPARE(QStringList({ kelo->inputName(0), kelo->inputName(1), kelo->inputName(2), kelo->inputName(3) }),
             QStringList({ "", "A", "B", "" }));
    std::unique_ptr<ADevice> tovan(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000707u)));
    QCOMPARE(tovan->channelCount(), 4);
    QCOMPARE(tovan->inputCount(), 8);
    QCOMPARE(QStringList({ tovan->inputName(1), tovan->inputName(4), tovan->inputName(5), tovan->inputName(8),
                           tovan->inputName(9) }),
             QStringList({ "A1", "A4", "D1", "D4", "" }));

    // The small models refuse presets without sending anything.
    std::unique_ptr<ADevice> holma(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000104u)));
    m_fixture->can->calls.clear();
    m_fixture->oca->calls.clear();
    for (ADevice *device : { holma.get(), vantor.get() }) {
        QVERIFY(!device->saveDevicePreset(1, QStringLiteral("p")));
        QVERIFY(!device->loadDevicePreset(1, QStringLiteral("p"), QStringLiteral("q")));
        QVERIFY(!device->clearDevicePreset(1, QStringLiteral("p")));
    }
    QCOMPARE(m_fixture->can->calls + m_fixture->oca->calls, QStringList());
    // A channel name is always a Holma property, whatever the driver knows.
    QVERIFY(holma->isDevicePropertySupported(1, QStringLiteral("Config_ChannelName")));
    QVERIFY(!vantor->isDevicePropertySupported(1, QStringLiteral("Config_ChannelName")));
}

void TestDeviceManager::propertyUnitTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<int>("unitType");
    QTest::newRow("degrees") << "Status_Temp" << QString::fromUtf8("\u00B0C") << 2 << 3;
    QTest::newRow("metres") << "Config_Distance" << "m" << 2 << 2;
    QTest::newRow("millimetres") << "Config_Distance" << "mm" << 1 << 0;
    QTest::newRow("speaker id") << "Config_SpeakerId" << QString::fromUtf8("\u00B0C") << 3 << 0;
    QTest::newRow("delay") << "ChStatus_MsDelay" << "m" << 2 << 1;
}

void TestDeviceManager::propertyUnitTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(int, propertyType);
    QFETCH(int, unitType);
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(1, 1, name));
    record.setUnit(unit);
    ADevice::determinePropertyUnitType(record);
    QCOMPARE(int(record.propertyType()), propertyType);
    QCOMPARE(int(record.unitType()), unitType);
    QVERIFY(record.checkValidMembers(CDevicePropertyRecord::M_PropertyType | CDevicePropertyRecord::M_UnitType));
}

void TestDeviceManager::recordLookups()
{
    std::unique_ptr<ADevice> kelo(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000106u)));
    ADevice::RecordList records;
    QCOMPARE(int(kelo->availableRecords(CDevicePropertyKey(1, 0, QStringLiteral("Psp_Psp_Enabled")), records, 1)),
             2);
    QCOMPARE(records, ADevice::RecordList({ { "1", "Input A" }, { "2", "Input B" } }));
    QCOMPARE(int(kelo->availableRecords(CDevicePropertyKey(1, 1, QStringLiteral("Config_SpeakerId")), records, 1)),
             0);
    QCOMPARE(records.size(), 2);

    // A failed look-up leaves the record as it was, key included.
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(4711, 2, QStringLiteral("Config_PotiLevel")));
    record.setValue(3);
    const CDevicePropertyRecord before(record);
    QVERIFY(!kelo->devicePropertyInfo(record, true));
    QVERIFY(record == before);
    QCOMPARE(record.channelNumber(), 2);
    QCOMPARE(record.validMembers(), before.validMembers());
}

QTEST_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
