#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

class TestGuidCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(DriverFixture::install()); }

    void init() { m_driver = std::make_unique<CRemoteDriver>(); }

    void cleanup() { m_driver.reset(); }

    void resolution_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<uint>("guid");
        QTest::addColumn<uint>("driverGuid");
        QTest::addColumn<QString>("model");
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("access");

        const uint unknown = 0xA7000000;
        auto row = [](const char *name, int level, uint guid, uint driverGuid, const char *model,
                      uint type, int access) {
            QTest::newRow(name) << level << guid << driverGuid << QString::fromLatin1(model) << type
                                << access;
        };
        row("1: listed", 1, 0xA7000506, 0xA7000506, "Kelo", 0xA7000006, 1);
        row("1: unlisted version -> newest visible", 1, 0xA7000606, 0xA7000506, "Kelo", 0xA7000006,
            1);
        row("1: hidden version resolves to itself", 1, 0xA7000706, 0xA7000706, "", unknown, 7);
        row("1: other variant -> newest read first", 1, 0xA7000305, 0xA7010205, "Mirra", 0xA7000005,
            1);
        row("1: service GUID", 1, 0xA7000104, 0xA7000104, "", unknown, 5);
        row("1: model without version 0", 1, 0xA7000307, 0xA7000307, "", unknown, 1);
        row("1: model without rows", 1, 0xA7000008, 0, "", unknown, 9);
        row("1: model byte A0 skipped", 1, 0xA70000A0, 0, "", unknown, 9);
        row("1: model byte below 4", 1, 0xA7000003, 0, "", unknown, 9);
        row("1: foreign maker, listed model", 1, 0xB7000004, 0xA7000004, "", unknown, 9);
        row("1: level 0 GUID", 1, 0xA7000109, 0xA7000109, "Pessa", 0xA7000009, 0);
        row("7: unlisted version -> developer version", 7, 0xA7000606, 0xA7000706, "Kelo",
            0xA7000006, 7);
        row("7: developer version", 7, 0xA7000706, 0xA7000706, "Kelo", 0xA7000006, 7);
        row("7: service GUID", 7, 0xA7000104, 0xA7000104, "Holma", 0xA7000004, 5);
        row("7: another variant", 7, 0xA7050809, 0xA7000109, "Pessa", 0xA7000009, 0);
    }

    void resolution()
    {
        QFETCH(int, level);
        QFETCH(uint, guid);
        m_driver->setDeviceAccessLevel(quint8(level));
        QTEST(m_driver->determineDriverGuid(guid).value(), "driverGuid");
        QTEST(m_driver->deviceModelOnGuid(guid), "model");
        QTEST(uint(m_driver->deviceTypeOnGuid(guid)), "type");
        QTEST(int(m_driver->deviceGuidAccessLevel(guid)), "access");
    }

    void catalogue()
    {
        const CDriverCacheGuidItemList *list = m_driver->driverCache()->guidItems();
        QCOMPARE(list->count(), 15);
        QStringList models = list->deviceTypes();
        models.sort();
        QCOMPARE(models, QStringList({ "Holma", "Kelo", "Mirra", "Pessa", "Vantor", "Wendo" }));
        QCOMPARE(list->maxVersion(0x06), quint8(5));
        QCOMPARE(list->maxVersion(CDeviceGuid(0xA7000008)), quint8(0));
        QVERIFY(list->isKnownGuid(0xA7000706)); // hidden but listed, its model is visible
        QVERIFY(!list->isKnownGuid(0xA7000606));
        QVERIFY(list->guids().contains(0xA7000205));
        QCOMPARE(list->item(0xA7000004)->m_deviceType, QStringLiteral("Holma"));
    }

    void latestGuid()
    {
        QCOMPARE(m_driver->latestGuidOnDeviceType(QStringLiteral("Kelo")).value(), 0xA7000506u);
        QCOMPARE(m_driver->latestGuidOnDeviceType(QStringLiteral("Mirra")).value(), 0xA7010205u);
        QCOMPARE(m_driver->latestGuidOnDeviceType(QStringLiteral("Nope")).value(), 0u);
        QCOMPARE(m_driver->latestGuidOnDeviceType(DeviceType::Kelo).value(), 0xA7000506u);
        QCOMPARE(m_driver->latestGuidOnDeviceType(DeviceType::Lx).value(), 0u);
        QCOMPARE(m_driver->latestGuidOnDeviceType(DeviceType(0)).value(), 0u);
    }

    void hardwareTypes_data()
    {
        QTest::addColumn<int>("hardwareType");
        QTest::addColumn<int>("result");
        QTest::addColumn<uint>("type");
        QTest::newRow("Mirra") << 2 << 0 << 0xA7000005u;
        QTest::newRow("later row wins") << 3 << 0 << 0xA7000006u;
        QTest::newRow("model known by its type row only") << 6 << 0 << 0xA7000007u;
        QTest::newRow("empty entry") << 5 << -32805 << 0x12345678u;
        QTest::newRow("gap") << 4 << -32805 << 0x12345678u;
        QTest::newRow("model without GUIDs") << 7 << -32805 << 0x12345678u;
        QTest::newRow("beyond the table") << 200 << -32805 << 0x12345678u;
    }

    void hardwareTypes()
    {
        QFETCH(int, hardwareType);
        DeviceType type = DeviceType(0x12345678);
        QTEST(m_driver->deviceTypeOnHardwaretype(quint8(hardwareType), type), "result");
        QTEST(uint(type), "type");
    }

    void addItem()
    {
        CDriverCacheGuidItemList list;
        auto make = [](quint32 guid, int access = 1) {
            return std::make_unique<CDriverCacheGuidItem>(guid, QStringLiteral("M"), QString(),
                                                          GuidAccess(access));
        };
        QCOMPARE(list.addItem(nullptr), 2);
        QCOMPARE(list.addItem(make(0xB7000104).get()), 4);
        QCOMPARE(list.addItem(make(0xA7000103).get()), 3);
        QCOMPARE(list.addItem(make(0xA7000104).release()), 0);
        QCOMPARE(list.addItem(make(0xA7000104).get()), 1);
        QCOMPARE(list.addItem(make(0xA7000204, 7).release()), 0);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.maxVersion(0x04), quint8(1));

        // A new level judges the listed items again.
        list.setCurrentAccessLevel(GuidAccessDeveloper);
        QCOMPARE(list.maxVersion(0x04), quint8(2));
        QCOMPARE(list.count(), 2);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.currentAccessLevel(), GuidAccessDeveloper);
    }

    // A GUID asked again gets an answer that follows every change of the list at once.
    void driverGuidFollowsChanges()
    {
        CDriverCacheGuidItemList list;
        auto add = [&list](quint32 guid, GuidAccess access) {
            auto item = std::make_unique<CDriverCacheGuidItem>(guid, QStringLiteral("M"), QString(),
                                                               access);
            QCOMPARE(list.addItem(item.get()), int(CDriverCacheGuidItemList::Added));
            item.release();
        };
        const CDeviceGuid asked(0xA7000304);
        QCOMPARE(list.determineDriverGuid(asked).value(), 0u);
        add(0xA7000104, GuidAccessStandard);
        QCOMPARE(list.determineDriverGuid(asked).value(), 0xA7000104u);
        QCOMPARE(list.determineDriverGuid(asked).value(), 0xA7000104u);
        add(0xA7000204, GuidAccessDeveloper); // hidden at the standard level
        QCOMPARE(list.determineDriverGuid(asked).value(), 0xA7000104u);
        list.setCurrentAccessLevel(GuidAccessDeveloper);
        QCOMPARE(list.determineDriverGuid(asked).value(), 0xA7000204u);
        add(0xA7000304, GuidAccessStandard);
        QCOMPARE(list.determineDriverGuid(asked).value(), 0xA7000304u);
        QCOMPARE(list.determineDriverGuid(CDeviceGuid()).value(), 0u);
        list.clear();
        QCOMPARE(list.determineDriverGuid(asked).value(), 0u);
    }

    void refillOnlyOnChange()
    {
        CDriverCache *cache = m_driver->driverCache();
        m_driver->setDeviceAccessLevel(1);
        const int fills = cache->fillCount();
        const int queries = cache->queryCount();
        m_driver->setDeviceAccessLevel(1);
        QCOMPARE(cache->fillCount(), fills);
        QCOMPARE(cache->queryCount(), queries);
        // A change reads again only what the level decides: the speakers (two statements);
        // the GUIDs are re-sorted in memory.
        m_driver->setDeviceAccessLevel(7);
        QCOMPARE(cache->queryCount(), queries + 2);
        QCOMPARE(cache->guidSupportedLevel(), quint8(7));
        QCOMPARE(cache->controlFunctionAccessLevel(), quint8(7));
        QCOMPARE(cache->devicePropertyFilterAccessLevel(), quint8(7));
        QCOMPARE(m_driver->m_accessLevel, quint8(7));
        QCOMPARE(cache->guidItems()->currentAccessLevel(), GuidAccessDeveloper);
    }

    void objectClasses()
    {
        const CDriverCacheObjectClassItemList *classes = m_driver->driverCache()->objectClasses();
        QCOMPARE(classes->count(), 3); // id 0 skipped, the second id 44 dropped
        const CDriverCacheObjectClassItem *gain = classes->item(1);
        QVERIFY(gain);
        QCOMPARE(gain->m_ocaClassIdLength, quint8(4));
        QCOMPARE(QVector<quint16>(gain->m_ocaClassId, gain->m_ocaClassId + 4),
                 QVector<quint16>({ 1, 1, 2, 3 }));
        const CDriverCacheObjectClassItem *cut = classes->item(44); // Id 300 cut to 8 bits
        QVERIFY(cut);
        QCOMPARE(cut->m_description, QStringLiteral("Filter"));
        QCOMPARE(QVector<quint16>(cut->m_ocaClassId, cut->m_ocaClassId + 4),
                 QVector<quint16>({ 1, 0, 0, 4 }));

        const CDriverCacheObjectClassItem longId(
            7, QStringLiteral("1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17"), QString());
        QCOMPARE(longId.m_ocaClassIdLength, quint8(16));
        QCOMPARE(longId.m_ocaClassId[15], quint16(16));
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};

QTEST_GUILESS_MAIN(TestGuidCatalogue)
#include "tst_guidcatalogue.moc"
