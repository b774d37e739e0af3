// The device objects of the amplifier models and the device manager's records: the factory, the
// devices' adds, moves and removals, writes and first fillings, on the real data model with the
// shipping driver database beside the program.
#include "DeviceManagerSuite.h"
#include "DeviceRoadSupport.h"
#include "StatementTrace.h"

#include "MessageCapture.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CDeviceList.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "Controller/CValueStrings.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "driverCache/CDriverCache.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDriverCache;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

class TestDeviceManager : public QObject, private DeviceManagerSuite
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
    void deviceObjectsServeTheirOwnController();
    void modelShapesAndSwitches();
    void propertyUnitTypes_data();
    void propertyUnitTypes();
    void recordLookups();
    void reportedDeviceGetsRecordsAndAnnouncements();
    void deviceBatchKeepsOneWaitCursor();
    void deviceBatchRecordsHeardAsListsAtItsEnd();
    void deviceBatchChannelsHeardAsOneListAtItsEnd();
    void addDeviceRefusals();
    void placingAndRemovingDevices();
    void aDevicesChannelsEnterAndLeaveTheProjectInOneNotice();
    void reconnectingKeepsOneConnection();
    void propertyWriteRoad();
    void tableWritesAndFirstFilling();
    void removeRecordNamesTheWay_data();
    void removeRecordNamesTheWay();
    void templatesAndLoudspeakersGoToTheirManagers();
    void valueStringLists();
    void removedDevicesLeaveMonitoringInOnePass();
    void closedProjectsDevicesLeaveWithTheirLibraryDevices();
    void viewsGiveBackOfAClosedProjectsDevicesAsksNoLibrary();
    // Last: the application's remote library closes the driver connection all share.
    void offlineProjectOfTwoModels();
    void settledDeviceWritesEachRowOnce();
};

void TestDeviceManager::initTestCase()
{
    setUpSuite(QStringLiteral(SHIPPING_DB));
}

void TestDeviceManager::cleanupTestCase()
{
    tearDownSuite();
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
    QTest::newRow("Holma") << 0xA7000004u << "CDeviceHolma4" << 0xA7000404u << 0xA7000004u << 0xA7000004u;
    QTest::newRow("Mirra") << 0xA7000105u << "CDeviceMirra" << 0xA7000C05u << 0xA7000005u << 0xA7000105u;
    QTest::newRow("Kelo") << 0xA7000006u << "CDeviceKelo" << 0xA7000706u << 0xA7000006u << 0xA7000006u;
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
    // An amplifier that reports the shipping database's newest GUID of its model (as the
    // simulators do by default) runs a firmware the application supports.
    std::unique_ptr<P7742::DataModel::ADeviceData> stored(
        P7742::DataModel::ADeviceData::createDevice(quorvel::CoreLib::DeviceType(newest & 0xFF0000FFu)));
    QVERIFY(stored);
    stored->setGuid(CDeviceGuid(newest));
    QVERIFY2(stored->isFirmwareSupported(), qPrintable(QString::number(newest, 16)));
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
    // The manager hands out the list's objects by GUID too.
    QCOMPARE(manager()->deviceAt(CDeviceGuid(0xA7000306u)), first);
}

void TestDeviceManager::deviceObjectsServeTheirOwnController()
{
    // Two controllers at once: the objects of each read that one's records, and the older
    // controller's objects keep working once the newer one is gone.
    auto older = tovanFixture();
    const quint16 id = addTovan(*older, 5, true);
    ADevice *object = older->controller->deviceObject(id);
    QVERIFY(object);
    CDeviceRecord device(CDeviceRecord::M_Name);
    device.setUniqueId(id);
    {
        auto newer = tovanFixture();
        QCOMPARE(CDeviceManager::getInstance(), newer->controller->deviceManager());
        QVERIFY(object->getRecord(&device, nullptr));
        QCOMPARE(device.name(), QStringLiteral("Amp 5"));
    }
    QCOMPARE(CDeviceManager::getInstance(), older->controller->deviceManager());
    device.setName(QString());
    QVERIFY(object->getRecord(&device, nullptr));
    QCOMPARE(device.name(), QStringLiteral("Amp 5"));
    QVERIFY(object->isDevicePropertySupported(1, QStringLiteral("Config_PotiLevel")));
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

    // Whole device, found: looked up on the record's own channel, whose key comes back
    // (the driver would describe channel -1 as its last channel).
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    CDevicePropertyRecord level;
    level.setKey(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QVERIFY(f->controller->deviceObject(id)->devicePropertyInfo(level, true));
    QCOMPARE(level.constKey(), CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QVERIFY(level.checkValidMembers(CDevicePropertyRecord::M_Min | CDevicePropertyRecord::M_Max));
    QVERIFY(level.minValue().toDouble() < level.maxValue().toDouble());
}

void TestDeviceManager::reportedDeviceGetsRecordsAndAnnouncements()
{
    auto f = tovanFixture();
    // The wait cursor shows while the device's records are made and announced.
    QList<int> cursors;
    QObject::connect(f->gui.get(), &AGuiInterface::dataAdded, f->gui.get(), [&cursors](DataType, QVariant, QVariant) {
        cursors.append(QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
    });
    const quint16 id = addTovan(*f, 5, false);
    QVERIFY(id != 0);
    QCOMPARE(cursors, QVector<int>(5, int(Qt::WaitCursor)).toList());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    CDeviceRecord device(CDeviceRecord::M_Guid | CDeviceRecord::M_Flags | CDeviceRecord::M_Name
                         | CDeviceRecord::M_ChannelCount);
    device.setUniqueId(id);
    QVERIFY(f->controller->getRecord(&device));
    QCOMPARE(quint32(device.guid()), 0xA7000707u);
    QVERIFY(device.isEditable());
    QVERIFY(!device.isInProject());
    QCOMPARE(device.channelCount(), 4);
    // The name went through the property road into the device record.
    QCOMPARE(device.name(), QStringLiteral("Amp 5"));
    const QString dev = QString::number(id);
    QCOMPARE(f->gui->lines("gui:dataAdded"),
             QStringList({ "gui:dataAdded 1 " + dev + " ", "gui:dataAdded 2 " + dev + "/1 ",
                           "gui:dataAdded 2 " + dev + "/2 ", "gui:dataAdded 2 " + dev + "/3 ",
                           "gui:dataAdded 2 " + dev + "/4 " }));
    // The model object of a device id: made once, then found without the driver.
    ADevice *object = f->controller->deviceObject(id);
    QVERIFY(object);
    const int queries = m_driver->driverCache()->queryCount();
    QCOMPARE(f->controller->deviceObject(id), object);
    QCOMPARE(m_driver->driverCache()->queryCount(), queries);
    // Online, an added device is timed out until it is seen.
    appOnlineMode = AOOM_Online;
    const quint16 online = addTovan(*f, 6, false);
    appOnlineMode = AOOM_Offline;
    CDeviceRecord status(CDeviceRecord::M_Status);
    status.setUniqueId(online);
    QVERIFY(f->controller->getRecord(&status));
    QVERIFY(status.isTimeout());
    status.setUniqueId(id);
    QVERIFY(f->controller->getRecord(&status));
    QVERIFY(!status.isTimeout());
}

void TestDeviceManager::deviceBatchKeepsOneWaitCursor()
{
    // Devices added in a batch: the wait cursor shows from its start to its end, also between
    // the devices, and nested pairs keep it until the outer end.
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const auto waiting = [] {
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    devices->beginDeviceBatch();
    QVERIFY(waiting());
    QVERIFY(addTovan(*f, 5, false) != 0);
    QVERIFY(waiting());
    devices->beginDeviceBatch();
    QVERIFY(addTovan(*f, 6, false) != 0);
    devices->endDeviceBatch();
    QVERIFY(waiting());
    devices->endDeviceBatch();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    devices->endDeviceBatch(); // unpaired: nothing
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Each device got its records and notices as outside a batch.
    QCOMPARE(f->gui->lines("gui:dataAdded 1").size(), 2);
}

void TestDeviceManager::addDeviceRefusals()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, false);
    QVERIFY(id != 0);
    MessageCapture messages;
    holdDevices(*f);
    QCOMPARE(int(addTovan(*f, 5, false)), 0);
    f->oca->answers.remove(QStringLiteral("containsDevice"));
    f->can->answers.remove(QStringLiteral("containsDevice"));
    QCOMPARE(messages.count(QtWarningMsg, "%s: Trying to add device %s which is already contained in the RemLib.",
                            { "addDevice", "*" }),
             1);
    // The remote library forgets it, the project keeps it.
    QVERIFY(f->controller->remLib()->removeDevice(id));
    const int records = f->controller->count(DG_Device);
    QCOMPARE(int(addTovan(*f, 5, false)), 0);
    QCOMPARE(messages.count(QtWarningMsg,
                            "%s: Trying to add device %s which is already contained in the DataModel.",
                            { "addDevice", "*" }),
             1);
    QCOMPARE(f->controller->count(DG_Device), records);
}

// Devices added in a batch (a project's open) into the project: the facade hears their adds and
// their channels' notices as they come, and the devices' own record changes as lists at the
// batch's end, one per kind of change with every device in the order they came. A removal
// meanwhile has the waiting ones go first.
void TestDeviceManager::deviceBatchRecordsHeardAsListsAtItsEnd()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    QStringList heard;
    QObject listening;
    QObject::connect(f->gui.get(), &AGuiInterface::dataAdded, &listening, [&](DataType type, QVariant id, QVariant) {
        if (type == DT_Device)
            heard << QStringLiteral("added ") + id.toString();
    });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant id, qulonglong changes, QVariant) {
                         if (type == DT_Device)
                             heard << QStringLiteral("single %1 0x%2").arg(id.toString()).arg(changes, 0, 16);
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList ids, qulonglong changes) {
                         if (type != DT_Device)
                             return;
                         QStringList texts;
                         for (const QVariant &id : qAsConst(ids))
                             texts << id.toString();
                         heard << QStringLiteral("list %1 0x%2").arg(texts.join(',')).arg(changes, 0, 16);
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataAboutToBeRemoved, &listening, [&](DataType type, QVariant id, QVariant) {
        if (type == DT_Device)
            heard << QStringLiteral("removing ") + id.toString();
    });
    // What one device added into the project tells outside a batch, as a list of kinds.
    const quint16 alone = addTovan(*f, 4, true);
    QVERIFY(alone != 0);
    QStringList kinds;
    for (const QString &line : qAsConst(heard)) {
        if (line.startsWith(QLatin1String("single ")))
            kinds << line.section(' ', 2);
    }
    QVERIFY(!kinds.isEmpty());
    heard.clear();
    devices->beginDeviceBatch();
    QStringList ids;
    for (const quint8 remId : { 5, 6, 7 }) {
        const quint16 id = addTovan(*f, remId, true);
        QVERIFY(id != 0);
        ids << QString::number(id);
    }
    QCOMPARE(heard, QStringList({ "added " + ids.at(0), "added " + ids.at(1), "added " + ids.at(2) }));
    devices->endDeviceBatch();
    // One list per kind, in the order of the kinds' first notices, each device as often as it
    // was told of that kind.
    const auto listsOf = [&kinds](const QStringList &batch) {
        QStringList lists;
        for (const QString &kind : qAsConst(kinds)) {
            QStringList listed;
            for (const QString &id : batch)
                listed << QVector<QString>(kinds.count(kind), id).toList();
            const QString line = "list " + listed.join(',') + ' ' + kind;
            if (!lists.contains(line))
                lists << line;
        }
        return lists;
    };
    const QStringList lists = listsOf(ids);
    QCOMPARE(heard.mid(3), lists);
    // A flush hands what the batch held so far over as its lists, and the batch goes on
    // holding the changes that come after it.
    heard.clear();
    devices->beginDeviceBatch();
    QStringList first;
    for (const quint8 remId : { 9, 10 })
        first << QString::number(addTovan(*f, remId, true));
    devices->flushDeviceBatch();
    QCOMPARE(heard, QStringList({ "added " + first.at(0), "added " + first.at(1) }) + listsOf(first));
    heard.clear();
    QStringList later;
    for (const quint8 remId : { 11, 12 })
        later << QString::number(addTovan(*f, remId, true));
    QCOMPARE(heard, QStringList({ "added " + later.at(0), "added " + later.at(1) }));
    devices->endDeviceBatch();
    QCOMPARE(heard.mid(2), listsOf(later));
    heard.clear();
    devices->beginDeviceBatch();
    const quint16 removed = addTovan(*f, 8, true);
    QVERIFY(removed != 0);
    devices->removeDevice(removed);
    devices->endDeviceBatch();
    QCOMPARE(heard.size(), 2 + lists.size());
    QCOMPARE(heard.first(), QStringLiteral("added %1").arg(removed));
    QCOMPARE(heard.last(), QStringLiteral("removing %1").arg(removed));
}

// The channels of devices added into the project in a batch: the facade hears their adds as
// they come and their in-project flags as one list at the batch's end, every channel in the
// order its device came, each flag written by then; outside a batch one list per device.
void TestDeviceManager::deviceBatchChannelsHeardAsOneListAtItsEnd()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    QStringList heard;
    QObject listening;
    QObject::connect(f->gui.get(), &AGuiInterface::dataAdded, &listening, [&](DataType type, QVariant id, QVariant) {
        if (type == DT_DeviceChannel)
            heard << QStringLiteral("added ") + id.toString();
    });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant id, qulonglong, QVariant) {
                         if (type == DT_DeviceChannel)
                             heard << QStringLiteral("single ") + id.toString();
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList ids, qulonglong changes) {
                         if (type != DT_DeviceChannel)
                             return;
                         QStringList texts;
                         int inProject = 0;
                         for (const QVariant &id : qAsConst(ids)) {
                             texts << id.toString();
                             CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
                             record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id.toString()));
                             inProject += f->controller->getRecord(&record) && record.isInProject();
                         }
                         heard << QStringLiteral("list %1 0x%2 %3").arg(texts.join(',')).arg(changes, 0, 16).arg(inProject);
                     });
    const QString flags = QString::number(quint64(CDeviceChannelRecord::M_Flags), 16);
    const auto channelsOf = [](quint16 id) { return QStringLiteral("%1/1,%1/2,%1/3,%1/4").arg(id).split(','); };
    const auto addsOf = [&](quint16 id) {
        QStringList adds;
        for (const QString &channel : channelsOf(id))
            adds << QStringLiteral("added ") + channel;
        return adds;
    };
    const quint16 alone = addTovan(*f, 4, true);
    QCOMPARE(heard, addsOf(alone) << QStringLiteral("list %1 0x%2 4").arg(channelsOf(alone).join(','), flags));
    heard.clear();
    devices->beginDeviceBatch();
    QStringList added;
    QStringList channels;
    for (const quint8 remId : { 5, 6, 7 }) {
        const quint16 id = addTovan(*f, remId, true);
        QVERIFY(id != 0);
        added << addsOf(id);
        channels << channelsOf(id);
    }
    QCOMPARE(heard, added);
    devices->endDeviceBatch();
    QCOMPARE(heard.mid(added.size()), QStringList({ QStringLiteral("list %1 0x%2 12").arg(channels.join(','), flags) }));
}

// A device put in or taken out of the project writes every channel's flag first and announces
// the channels in one list, in channel order, instead of one notice each.
void TestDeviceManager::aDevicesChannelsEnterAndLeaveTheProjectInOneNotice()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addTovan(*f, 5, false);
    QVERIFY(id != 0);
    QStringList heard;
    const auto inProject = [&](int channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        return f->controller->getRecord(&record) && record.isInProject();
    };
    QObject listening;
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant channel, qulonglong, QVariant) {
                         if (type == DT_DeviceChannel)
                             heard << QStringLiteral("single ") + channel.toString();
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList ids, qulonglong changes) {
                         if (type != DT_DeviceChannel)
                             return;
                         QStringList texts;
                         for (const QVariant &channel : qAsConst(ids))
                             texts << channel.toString();
                         // Every flag is written when the list goes.
                         QStringList flags;
                         for (int channel = 1; channel <= 4; ++channel)
                             flags << QString::number(int(inProject(channel)));
                         heard << QStringLiteral("list %1 0x%2 %3").arg(texts.join(',')).arg(changes, 0, 16).arg(flags.join(""));
                     });
    const QString dev = QString::number(id);
    const QString channels = QStringLiteral("%1/1,%1/2,%1/3,%1/4").arg(dev);
    const QString flags = QString::number(quint64(CDeviceChannelRecord::M_Flags), 16);
    devices->setDeviceInProject(id, IPA_Add);
    QCOMPARE(heard, QStringList({ QStringLiteral("list %1 0x%2 1111").arg(channels, flags) }));
    heard.clear();
    devices->setDeviceInProject(id, IPA_Remove);
    QCOMPARE(heard, QStringList({ QStringLiteral("list %1 0x%2 0000").arg(channels, flags) }));
}

void TestDeviceManager::placingAndRemovingDevices()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addTovan(*f, 5, true);
    addTovan(*f, 6, false);
    CDeviceRecord device(CDeviceRecord::M_Flags | CDeviceRecord::M_Status);
    device.setUniqueId(id);
    QVERIFY(f->controller->getRecord(&device));
    QVERIFY(device.isInProject());
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags);
    channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 3));
    QVERIFY(f->controller->getRecord(&channel));
    QVERIFY(channel.isInProject());

    // Putting it in again, or device 0, changes nothing.
    f->gui->log.clear();
    devices->setDeviceInProject(id, IPA_Add);
    devices->setDeviceInProject(0, IPA_Remove);
    QCOMPARE(f->gui->lines("gui:data"), QStringList());

    // Offline source: every status bit goes.
    device.setValidMembers(0);
    device.setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    f->controller->setRecord(id, &device);
    quorvel::RemLib::CDeviceInfo offline;
    offline.source = quorvel::RemLib::DS_Offline;
    devices->onDeviceSourceChanged(id, offline, quorvel::RemLib::DS_Connected);
    device.setValidMembers(CDeviceRecord::M_Status);
    QVERIFY(f->controller->getRecord(&device));
    QCOMPARE(int(device.status()), 0);

    // Taken out with a model mismatch: removed, device before channels, the rest counted.
    device.setValidMembers(0);
    device.setModelNotEqual(true);
    f->controller->setRecord(id, &device);
    QList<int> remaining;
    QObject::connect(f->gui.get(), &AGuiInterface::dataRemoved, f->gui.get(),
                     [&remaining](DataType type, QVariant, QVariant v) {
                         if (type == DT_Device)
                             remaining.append(v.toInt());
                     });
    f->gui->log.clear();
    devices->setDeviceInProject(id, IPA_Remove);
    const QString dev = QString::number(id);
    QStringList expected { "gui:dataAboutToBeRemoved 1 " + dev };
    for (int c = 1; c <= 4; ++c)
        expected.append(QStringLiteral("gui:dataAboutToBeRemoved 2 %1/%2").arg(dev).arg(c));
    expected.append("gui:dataRemoved 1 " + dev);
    for (int c = 1; c <= 4; ++c)
        expected.append(QStringLiteral("gui:dataRemoved 2 %1/%2").arg(dev).arg(c));
    QCOMPARE(f->gui->lines("gui:dataAboutToBeRemoved") + f->gui->lines("gui:dataRemoved"), expected);
    QCOMPARE(remaining, QList<int>({ 1 }));
    QVERIFY(!f->controller->getRecord(&device));

    // Device commands go to the library as they are.
    f->oca->calls.clear();
    f->can->calls.clear();
    const quint16 other = devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 6));
    QVERIFY(other != 0);
    QVERIFY(devices->deviceWink(other));
    const QStringList winks = (f->oca->calls + f->can->calls).filter(QStringLiteral("deviceWink"));
    QCOMPARE(winks.size(), 1);
    QVERIFY2(winks.first().endsWith(QStringLiteral(",false,5)")), qPrintable(winks.first()));
}

void TestDeviceManager::reconnectingKeepsOneConnection()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    devices->disconnectSignals();
    devices->connectSignals();
    devices->connectSignals();
    // The report hands the vector over: a second receiver would free it twice. Its slot
    // runs once: one message.
    emit f->controller->remLib()->overallRemIdConflicts(new QVector<quint32>({ 1, 2 }));
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->lines("gui:displayMessage").size(), 1);
    // After a disconnect nothing arrives (the vector stays the sender's).
    devices->disconnectSignals();
    QVector<quint32> kept { 3 };
    emit f->controller->remLib()->overallRemIdConflicts(&kept);
    QCoreApplication::processEvents();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(f->gui->lines("gui:displayMessage").size(), 1);

    // The controller's own disconnect step takes the device manager's along: a reported
    // device and a reported value reach nobody until the controller connects again.
    devices->connectSignals();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    f->controller->addToMonitoring(level, 2);
    f->controller->disconnectSignals();
    f->gui->log.clear();
    quorvel::RemLib::CDeviceInfo reported(QStringLiteral("Amp 6"), quorvel::CoreLib::DeviceType::Tovan);
    emit f->controller->remLib()->deviceAdded(6, reported);
    quorvel::RemLib::RemoteDriver::CDeviceProperty value;
    value.setKey(level);
    value.setValue(-9.0);
    emit f->controller->remLib()->devicePropertyChanged(value);
    QCOMPARE(f->gui->lines("gui:data"), QStringList());
    f->controller->connectSignals();
    emit f->controller->remLib()->devicePropertyChanged(value);
    QCOMPARE(f->gui->lines("gui:dataChanged 4"), QStringList({ "gui:dataChanged 4 " + level.toString() + " 0x100000" }));
}

void TestDeviceManager::propertyWriteRoad()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    // A device without a model object: nothing written.
    f->gui->log.clear();
    QVERIFY(!f->controller->setProperty(CDevicePropertyKey(999, 0, QStringLiteral("Settings_DeviceName")),
                                        QStringLiteral("x")));
    QCOMPARE(f->gui->lines("gui:data"), QStringList());

    // The library holds the device from now on.
    holdDevices(*f);
    // A property the project holds is written where it is monitored.
    const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
    f->controller->addToMonitoring(name, 2);
    QVERIFY2(f->gui->lines("gui:dataAdded 4").size() == 1, qPrintable(f->gui->log.join('\n')));

    // Record, device, then the echo; the name lands in the device record.
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(f->controller->setValue(QStringLiteral("Stage left"), DG_Device, 2, QString::number(id)));
    CDeviceRecord device(CDeviceRecord::M_Name);
    device.setUniqueId(id);
    QVERIFY(f->controller->getRecord(&device));
    QCOMPARE(device.name(), QStringLiteral("Stage left"));
    QCOMPARE((f->oca->calls + f->can->calls).filter(QStringLiteral("setDeviceProperty")).size(), 1);
    // With the model's object made, the whole road asks the driver database nothing.
    CDriverCache *cache = m_driver->driverCache();
    const int queries = cache->queryCount();
    const int fills = cache->fillCount();
    QVERIFY(f->controller->setValue(QStringLiteral("Stage right"), DG_Device, 2, QString::number(id)));
    QCOMPARE(cache->queryCount(), queries);
    QCOMPARE(cache->fillCount(), fills);

    // Channel table: column 2 renames the device, column 7 the speaker.
    const QString channel = QStringLiteral("%1/2").arg(id);
    QVERIFY(f->controller->setValue(QStringLiteral("Front"), DG_DeviceChannel, 2, channel));
    QVERIFY(f->controller->getRecord(&device));
    QCOMPARE(device.name(), QStringLiteral("Front"));

    QCOMPARE(f->controller->getProperty(DG_AmplifierProperty, 3, QString(),
                                        CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName")).toString()),
             QVariant(QStringLiteral("Front")));
}

void TestDeviceManager::tableWritesAndFirstFilling()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    const QString channel2 = QStringLiteral("%1/2").arg(id);

    // A channel without custom names refuses its name, with the warning.
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags);
    channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(channel2));
    QVERIFY(f->controller->getRecord(&channel));
    QVERIFY(!channel.isCustomChannelNameSupported());
    {
        MessageCapture messages;
        QVERIFY(!f->controller->setValue(QStringLiteral("Left"), DG_DeviceChannel, 5, channel2));
        QCOMPARE(messages.texts(),
                 QStringList({ QStringLiteral("AController::setValue: setting user channel not support by the "
                                              "device: %1")
                                   .arg(id) }));
    }

    // Column 7 writes the channel's speaker.
    f->controller->addToMonitoring(CDevicePropertyKey(id, 2, QStringLiteral("Config_SpeakerId")), 2);
    QVERIFY(f->controller->setValue(68, DG_DeviceChannel, 7, channel2));
    CDeviceChannelRecord speaker(CDeviceChannelRecord::M_SpeakerSetup);
    speaker.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(channel2));
    QVERIFY(f->controller->getRecord(&speaker));
    QCOMPARE(int(speaker.speakerSetupId()), 68);

    // In Show mode a user write is refused and nothing is written.
    const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
    f->controller->addToMonitoring(name, 2);
    const ApplicationOperationMode before = appOpMode;
    appOpMode = AOM_Show;
    const bool table = f->controller->setValue(QStringLiteral("Show"), DG_Device, 2, QString::number(id));
    const bool cell = f->controller->setProperty(QStringLiteral("Show"), DG_AmplifierProperty, 3, name.toString());
    appOpMode = before;
    QVERIFY(!table && !cell);
    QVERIFY(f->controller->getProperty(DG_AmplifierProperty, 3, QString(), name.toString())
            != QVariant(QStringLiteral("Show")));

    // The first filling: the model's default when asked for, loaded offline.
    answerBoth(*f, QStringLiteral("deviceProperty"), 7);
    CDevicePropertyRecord level;
    level.setKey(CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")));
    QVERIFY(f->controller->initializeDeviceProperty(level, false));
    QCOMPARE(level.value(), QVariant(7));
    QVERIFY(level.isLoaded());
    QVERIFY(f->controller->initializeDeviceProperty(level, true));
    QVERIFY(level.value() != QVariant(7));
    QVERIFY(level.value().isValid());

    // A Holma's channel name has no driver description: plain type, not filled.
    auto holma = tovanFixture(0xA7000104u, 1);
    const quint16 holmaId = addAmplifier(*holma, quorvel::CoreLib::DeviceType::Holma, QStringLiteral("Holma"), 2, 9, true);
    QVERIFY(holmaId != 0);
    holdDevices(*holma);
    CDevicePropertyRecord channelName;
    channelName.setKey(CDevicePropertyKey(holmaId, 1, QStringLiteral("Config_ChannelName")));
    QVERIFY(!holma->controller->initializeDeviceProperty(channelName, false));
    QCOMPARE(int(channelName.propertyType()), int(CDevicePropertyRecord::PT_Property));
}

void TestDeviceManager::removeRecordNamesTheWay_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "For removing devices, use CDeviceManager::removeDevice instead! (%s @ %d)";
    QTest::newRow("1") << 1 << "Removing device channels not supported using AController::removeRecord. (%s @ %d)";
    QTest::newRow("2") << 2 << "Removing Interface not supported. (%s @ %d)";
    QTest::newRow("4") << 4 << "Removing Firmware not supported (%s @ %d)";
    QTest::newRow("5") << 5 << "Removing device property not supported (%s @ %d)";
    QTest::newRow("6") << 6 << "No DataGroup for DG_InterfaceProperty available. (%s @ %d)";
    QTest::newRow("10") << 10 << "removeRecord not implemented yet (%s @ %d)";
    QTest::newRow("9") << 9 << "For removing remote controls use CRemoteManager::removeRemoteItem() instead. (%s @ %d)";
    QTest::newRow("11") << 11 << "Removing project Info not supported (%s @ %d)";
    QTest::newRow("12") << 12 << "For removing picture use CResourceManager::removePicture() instead. (%s @ %d)";
    QTest::newRow("13") << 13 << "For removing snapshot use CSnapshotManager::removeSnapshot() instead. (%s @ %d)";
    QTest::newRow("15") << 15 << "Undefined DataGroup for calling %s";
}

void TestDeviceManager::removeRecordNamesTheWay()
{
    QFETCH(int, group);
    QFETCH(QString, text);
    MessageCapture messages;
    QVERIFY(!m_fixture->controller->removeRecord(DataGroup(group), 1));
    const QByteArray format = text.toLatin1();
    const QStringList texts = group == 15 ? QStringList({ "removeRecord" }) : QStringList({ "*" });
    QCOMPARE(messages.count(QtCriticalMsg, format.constData(), texts), 1);
}

void TestDeviceManager::templatesAndLoudspeakersGoToTheirManagers()
{
    // Without the managers: false, and nothing is said.
    {
        MessageCapture messages;
        QVERIFY(!m_fixture->controller->removeRecord(DG_Template, quint64(7)));
        QVERIFY(!m_fixture->controller->removeRecord(DG_Loudspeaker, quint64(7)));
        QCOMPARE(messages.lines(), QStringList());
    }
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.adjustSetup = [](AController::Setup &setup) {
        for (ManagerSlot slot : { MS_Templates, MS_Source })
            setup.managers.factories[slot] = [](CController *c) { return std::make_unique<RecordRemovals>(c); };
    };
    ControllerFixture f(options);
    auto *templates = static_cast<RecordRemovals *>(f.controller->slotObject(MS_Templates));
    auto *sources = static_cast<RecordRemovals *>(f.controller->slotObject(MS_Source));
    // A template of the table the extra value names; the manager's answer is the answer.
    QVariant table(3);
    QVERIFY(f.controller->removeRecord(DG_Template, quint64(7), nullptr, &table));
    templates->templateAnswer = false;
    QVERIFY(!f.controller->removeRecord(DG_Template, quint64(8), nullptr, &table));
    QCOMPARE(templates->calls, QStringList({ "removeTemplate(7,3)", "removeTemplate(8,3)" }));
    // Loudspeakers are removed, and the answer stays false.
    QVERIFY(!f.controller->removeRecord(DG_Loudspeaker, quint64(9)));
    QCOMPARE(sources->calls, QStringList({ "removeLoudspeakers(9)" }));
}

void TestDeviceManager::valueStringLists()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    CValueStrings strings;
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Enable"), 1, 0.0, 1.0, 1.0, c), 1);
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Mode"), 1, 0.0, 1.0, 1.0, c), 2);
    // The same texts under another name reuse their list.
    QCOMPARE(strings.index(id, QStringLiteral("Config_Eq1Enable"), 1, 0.0, 1.0, 1.0, c), 1);
    // No texts: 0, and the next list keeps its number.
    QCOMPARE(strings.index(id, QStringLiteral("Config_PotiLevel"), 1, 0.0, 1.0, 1.0, c), 0);
    QCOMPARE(strings.nextIndex(), 3);
    QVERIFY(!strings.stringValue(1, 0.0).isNull());
    QVERIFY(strings.stringValue(1, 0.5).isNull());
    QVERIFY(strings.stringValue(9, 0.0).isNull());
    // Cleared, the numbers start again and no list found before is found by its old number.
    strings.clear();
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Mode"), 1, 0.0, 1.0, 1.0, c), 1);
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Enable"), 1, 0.0, 1.0, 1.0, c), 2);
    QCOMPARE(strings.index(id, QStringLiteral("Config_Eq1Enable"), 1, 0.0, 1.0, 1.0, c), 2);
    // An answer given before the driver cache changed is not given again: emptied, the
    // cache has no texts; filled again, the same texts find their list.
    auto *cache = c->remLib()->remoteDriver()->driverCache();
    cache->clear();
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Enable"), 1, 0.0, 1.0, 1.0, c), 0);
    cache->onDatabaseOpened();
    QCOMPARE(strings.index(id, QStringLiteral("Eq_Enable"), 1, 0.0, 1.0, 1.0, c), 2);
    QCOMPARE(strings.index(id, QStringLiteral("Config_PotiLevel"), 1, 0.0, 1.0, 1.0, c), 0);
    // A channel without a record: the range of its speaker is not known.
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(CDevicePropertyKey(id, 7, QStringLiteral("Eq_Enable")));
    QCOMPARE(strings.index(property, c), -1);
    QCOMPARE(c->valueToString(0, 1), QString());
}

// Devices removed together: the remote library's counts are read and its monitors released
// in one call per device, not one per property and use, and the records go as one at a time:
// a property used twice, a polled one and a device-wide one, each announced once.
void TestDeviceManager::removedDevicesLeaveMonitoringInOnePass()
{
    auto f = tovanFixture();
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    holdDevices(*f);
    AController *c = f->controller.get();
    QList<quint16> ids;
    QStringList keys;
    for (quint8 remId : { 5, 6, 7 }) {
        const quint16 id = addTovan(*f, remId, true);
        ids << id;
        const CDevicePropertyKey twice(id, 1, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey polled(id, 2, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey deviceWide(id, 0, QStringLiteral("Settings_DeviceName"));
        QVERIFY(c->addToMonitoring(twice, 0) && c->addToMonitoring(twice, 0));
        QVERIFY(c->addToMonitoring(polled, quorvel::RemLib::ARemoteModule::PM_Cyclic));
        QVERIFY(c->addToMonitoring(deviceWide, 0));
        for (const CDevicePropertyKey &key : { twice, polled, deviceWide })
            keys << "gui:dataRemoved 4 " + key.toString();
    }
    const auto held = [c](quint16 id) {
        QStringList left;
        c->listDevicePropertyIds(id, left, true);
        return left;
    };
    for (AnnouncingModule *module : { f->can, f->oca }) {
        module->calls.clear();
        module->listCalls.clear();
        module->pollListCalls.clear();
    }
    f->gui->log.clear();
    c->deviceManager()->removeDevices(ids);

    const QStringList lists = f->can->listCalls + f->oca->listCalls;
    const QStringList calls = f->can->calls + f->oca->calls;
    QCOMPARE(lists.filter(QStringLiteral("monitorDeviceProperties(false,4)")).size(), 3);
    QCOMPARE(lists.filter(QStringLiteral("monitorDeviceProperties(")).size(), 3);
    QCOMPARE(lists.filter(QStringLiteral("monitorDevicePropertiesInfo(3)")).size(), 6);
    QCOMPARE(lists.size(), 9);
    QCOMPARE(calls.filter(QStringLiteral("monitorDeviceProperty(false,")).size(), 12);
    // The one poll each device holds is released on its channel's property.
    const QStringList polls = calls.filter(QStringLiteral("setDevicePropertyPolling(0,"));
    QCOMPARE(polls.size(), 3);
    QVERIFY2(polls.filter(QStringLiteral("/2/Config_PotiLevel")).size() == 3, qPrintable(polls.join('\n')));
    // Each device's poll releases in one call.
    QCOMPARE(f->can->pollListCalls + f->oca->pollListCalls, QStringList({ "setDevicePropertiesPolling(0,1)", "setDevicePropertiesPolling(0,1)", "setDevicePropertiesPolling(0,1)" }));
    QCOMPARE(f->gui->lines("gui:dataRemoved 4"), keys);
    for (const quint16 id : qAsConst(ids))
        QCOMPARE(held(id), QStringList());
}

// A project's close: its offline devices leave the remote library, whose removal drops their
// monitors and polls, so the library is asked for no count and no release, only for each
// device's removal; every record goes, announced once each (the notices the removal of the
// devices one property at a time gives). A device on the network stays, monitored.
void TestDeviceManager::closedProjectsDevicesLeaveWithTheirLibraryDevices()
{
    auto f = tovanFixture();
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    holdDevices(*f);
    AController *c = f->controller.get();
    QList<quint16> offline;
    QStringList keys;
    for (quint8 remId : { 5, 6, 7 }) {
        const quint16 id = addTovan(*f, remId, true);
        offline << id;
        const CDevicePropertyKey twice(id, 1, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey polled(id, 2, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey deviceWide(id, 0, QStringLiteral("Settings_DeviceName"));
        QVERIFY(c->addToMonitoring(twice, 0) && c->addToMonitoring(twice, 0));
        QVERIFY(c->addToMonitoring(polled, quorvel::RemLib::ARemoteModule::PM_Cyclic));
        QVERIFY(c->addToMonitoring(deviceWide, 0));
        for (const CDevicePropertyKey &key : { twice, polled, deviceWide })
            keys << "gui:dataRemoved 4 " + key.toString();
    }
    const quint16 online = addTovan(*f, 8, true);
    CDeviceRecord found;
    found.setValidMembers(0);
    found.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    c->setRecord(online, &found);
    const CDevicePropertyKey kept(online, 1, QStringLiteral("Config_PotiLevel"));
    QVERIFY(c->addToMonitoring(kept, quorvel::RemLib::ARemoteModule::PM_Cyclic));
    const auto held = [c](quint16 id) {
        QStringList left;
        c->listDevicePropertyIds(id, left, true);
        return left;
    };
    for (AnnouncingModule *module : { f->can, f->oca }) {
        module->calls.clear();
        module->listCalls.clear();
        module->pollListCalls.clear();
    }
    f->gui->log.clear();
    // Each property's notice names it by its key's text, as a string, with nothing besides.
    QStringList propertyIdTypes;
    QObject::connect(f->gui.get(), &AGuiInterface::dataRemoved, c,
                     [&](P7742::DataType type, const QVariant &id, const QVariant &extra) {
        if (type == DT_DeviceProperty)
            propertyIdTypes << QString::fromLatin1(id.typeName()) + (extra.isValid() ? "+extra" : "");
    });
    c->reset(0, 100);

    QCOMPARE(propertyIdTypes, QVector<QString>(keys.size(), QStringLiteral("QString")).toList());
    const QStringList calls = f->can->calls + f->oca->calls;
    QCOMPARE(f->can->listCalls + f->oca->listCalls, QStringList());
    QCOMPARE(f->can->pollListCalls + f->oca->pollListCalls, QStringList());
    QCOMPARE(calls.filter(QRegularExpression("^(monitorDevicePropert|setDevicePropertyPolling)")), QStringList());
    QCOMPARE(calls.filter(QRegularExpression("^removeDevice\\(")).size(), offline.size());
    QCOMPARE(f->gui->lines("gui:dataRemoved 4"), keys);
    for (const quint16 id : qAsConst(offline))
        QCOMPARE(held(id), QStringList());
    QCOMPARE(held(online), QStringList({ kept.toString() }));
}

// A close whose views give their keys back at each leaving device's notice, as a list and
// one key at a time: for a device leaving with its library device the library hears of no
// property at all and every record goes once, announced once, with the device. A key of a
// device on the network given back in the same list is still released at the library.
void TestDeviceManager::viewsGiveBackOfAClosedProjectsDevicesAsksNoLibrary()
{
    using quorvel::RemLib::ARemoteModule;
    auto f = tovanFixture();
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    holdDevices(*f);
    AController *c = f->controller.get();
    QHash<quint16, QList<CDevicePropertyKey>> viewKeys;
    QHash<quint16, CDevicePropertyKey> polledKeys;
    QStringList keys;
    for (quint8 remId : { 5, 6, 7 }) {
        const quint16 id = addTovan(*f, remId, true);
        const CDevicePropertyKey twice(id, 1, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey polled(id, 2, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey deviceWide(id, 0, QStringLiteral("Settings_DeviceName"));
        QVERIFY(c->addToMonitoring(twice, ARemoteModule::PM_Once) && c->addToMonitoring(twice, ARemoteModule::PM_Once));
        QVERIFY(c->addToMonitoring(polled, ARemoteModule::PM_Cyclic));
        QVERIFY(c->addToMonitoring(deviceWide, ARemoteModule::PM_Once));
        viewKeys.insert(id, { twice, deviceWide, twice });
        polledKeys.insert(id, polled);
        for (const CDevicePropertyKey &key : { twice, polled, deviceWide })
            keys << "gui:dataRemoved 4 " + key.toString();
    }
    const quint16 online = addTovan(*f, 8, true);
    CDeviceRecord found;
    found.setValidMembers(0);
    found.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    c->setRecord(online, &found);
    const CDevicePropertyKey kept(online, 1, QStringLiteral("Config_PotiLevel"));
    QVERIFY(c->addToMonitoring(kept, ARemoteModule::PM_Once) && c->addToMonitoring(kept, ARemoteModule::PM_Once));
    CCommonData *held = c->currentProject()->dataSet().commonData();
    QCOMPARE(held->devicePropertyUseCount(kept), 2);

    // The views: each leaving device's keys given back at its notice, the polled one alone;
    // the first one's list also holds a key of the device that stays on the network.
    bool first = true;
    QStringList noticesBeforeGiveBack;
    QObject::connect(f->gui.get(), &AGuiInterface::dataAboutToBeRemoved, c,
                     [&](P7742::DataType type, const QVariant &id, const QVariant &) {
        if (type != DT_Device || !viewKeys.contains(quint16(id.toUInt())))
            return;
        const quint16 device = quint16(id.toUInt());
        QList<CDevicePropertyKey> given = viewKeys.value(device);
        if (first)
            given.append(kept);
        first = false;
        c->removeFromMonitoring(given, ARemoteModule::PM_Once);
        c->removeFromMonitoring(polledKeys.value(device), ARemoteModule::PM_Off);
    });
    for (AnnouncingModule *module : { f->can, f->oca }) {
        module->calls.clear();
        module->listCalls.clear();
        module->pollListCalls.clear();
    }
    f->gui->log.clear();
    c->reset(0, 100);

    QVERIFY(!first);
    const QStringList calls = f->can->calls + f->oca->calls;
    // Only the key that stays: one release, and the count read after its last use here.
    QCOMPARE(f->can->listCalls + f->oca->listCalls, QStringList({ "monitorDeviceProperties(false,1)" }));
    QCOMPARE(f->can->pollListCalls + f->oca->pollListCalls, QStringList());
    const QStringList perProperty = calls.filter(QRegularExpression("^(monitorDevicePropert|setDevicePropertyPolling)"));
    QCOMPARE(perProperty.size(), 1);
    QVERIFY2(perProperty.first().startsWith(QLatin1String("monitorDeviceProperty(false,")), qPrintable(perProperty.first()));
    QCOMPARE(calls.filter(QRegularExpression("^removeDevice\\(")).size(), viewKeys.size());
    QCOMPARE(f->gui->lines("gui:dataRemoved 4"), keys);
    for (const quint16 id : viewKeys.keys()) {
        QStringList left;
        c->listDevicePropertyIds(id, left, true);
        QCOMPARE(left, QStringList());
    }
    QCOMPARE(held->devicePropertyUseCount(kept), 1);
}

void TestDeviceManager::offlineProjectOfTwoModels()
{
    // The application's own remote library, offline, with devices as a project file brings
    // them.
    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    CDeviceManager *devices = f.controller->deviceManager();
    AController *c = f.controller.get();
    auto setup = [](quint16 id, int ways) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        info.setSpeakerId(id);
        info.setWayCount(ways);
        return info;
    };
    quorvel::RemLib::CDeviceInfo tovanInfo(QStringLiteral("Tovan"), quorvel::CoreLib::DeviceType::Tovan);
    tovanInfo.remId = quorvel::CoreLib::DataTypes::CRemId(1, 1);
    tovanInfo.guidVersion = 7;
    const quint16 tovan = devices->addDeviceAndSpeakers(quorvel::CoreLib::DataTypes::CDeviceKey(11), tovanInfo,
                                                        ADevice::OutputMode(0),
                                                        { setup(68, 1), setup(68, 1), setup(11, 2), setup(11, 2) }, true);
    quorvel::RemLib::CDeviceInfo keloInfo(QStringLiteral("Kelo"), quorvel::CoreLib::DeviceType::Kelo);
    keloInfo.remId = quorvel::CoreLib::DataTypes::CRemId(1, 2);
    keloInfo.guidVersion = 1;
    const quint16 kelo = devices->addDeviceAndSpeakers(quorvel::CoreLib::DataTypes::CDeviceKey(12), keloInfo,
                                                       ADevice::OutputMode(0), { setup(7, 1), setup(25, 1) }, true);
    QCOMPARE(int(tovan), 11);
    QCOMPARE(int(kelo), 12);
    QCOMPARE(quint32(devices->deviceGUID(tovan)), 0xA7000707u);
    QCOMPARE(QString::fromLatin1(className(c->deviceObject(tovan))), QStringLiteral("CDeviceTovan"));
    QCOMPARE(QString::fromLatin1(className(c->deviceObject(kelo))), QStringLiteral("CDeviceKelo"));

    // Monitored as the details pages do.
    for (const quint16 id : { tovan, kelo }) {
        c->addToMonitoring(id, { QStringLiteral("Settings_DeviceName"), QStringLiteral("Settings_OutputMode"),
                                 QStringLiteral("Config_SpeakerId"), QStringLiteral("Config_ChannelName") }, 2);
    }
    const QStringList monitored = [c] {
        QStringList ids;
        c->listDevicePropertyIds(0, ids, true);
        return ids;
    }();
    QVERIFY2(monitored.contains(CDevicePropertyKey(kelo, 2, QStringLiteral("Config_SpeakerId")).toString()),
             qPrintable(monitored.join(' ')));

    f.gui->log.clear();
    QVERIFY(c->setValue(QStringLiteral("Main L"), DG_Device, 2, QString::number(tovan)));
    QVERIFY(c->setValue(1, DG_Device, 4, QString::number(tovan)));
    QVERIFY(c->setValue(25, DG_DeviceChannel, 7, QStringLiteral("%1/1").arg(kelo)));
    CDeviceRecord device(CDeviceRecord::M_Name | CDeviceRecord::M_OutputMode);
    device.setUniqueId(tovan);
    QVERIFY(c->getRecord(&device));
    QCOMPARE(device.name(), QStringLiteral("Main L"));
    QCOMPARE(int(device.outputMode()), 1);
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_Flags);
    channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(kelo, 1));
    QVERIFY(c->getRecord(&channel));
    QCOMPARE(int(channel.speakerSetupId()), 25);
    // Each landed value is announced for its record.
    const QStringList changed = f.gui->lines("gui:dataChanged");
    QVERIFY(!changed.filter(QStringLiteral("gui:dataChanged 1 %1 ").arg(tovan)).isEmpty());
    QVERIFY(!changed.filter(QStringLiteral("gui:dataChanged 2 %1/1 ").arg(kelo)).isEmpty());
    // A Kelo's channels take their own names.
    QVERIFY(channel.isCustomChannelNameSupported());
    QVERIFY(c->setValue(QStringLiteral("Sub"), DG_DeviceChannel, 5, QStringLiteral("%1/1").arg(kelo)));
    CDeviceChannelRecord named(CDeviceChannelRecord::M_ChannelName);
    named.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(kelo, 1));
    QVERIFY(c->getRecord(&named));
    QCOMPARE(named.channelName(), QStringLiteral("Sub"));
}


void TestDeviceManager::settledDeviceWritesEachRowOnce()
{
    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    CDeviceManager *devices = f.controller->deviceManager();
    QSqlDatabase db = QSqlDatabase::database(f.controller->currentProject()->connectionName(), false);
    QVERIFY(db.isOpen());
    // The statements that write each table's rows, "INSERT" or "UPDATE" in turn.
    StatementTrace trace(db.connectionName());
    QVERIFY(trace.isValid());
    QSqlQuery sql(db);
    auto writes = [&trace](const QString &table) {
        QStringList ops;
        for (const QString &statement : trace.statements()) {
            for (const QString op : { QStringLiteral("INSERT into '%1'"), QStringLiteral("UPDATE '%1'") })
                if (statement.startsWith(op.arg(table), Qt::CaseInsensitive))
                    ops << op.section(QLatin1Char(' '), 0, 0);
        }
        return ops;
    };
    auto setup = [](quint16 id, int ways) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        info.setSpeakerId(id);
        info.setWayCount(ways);
        return info;
    };
    // A name and speakers of its own: the settle writes flags, the name and each speaker.
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Stage left"), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = quorvel::CoreLib::DataTypes::CRemId(1, 1);
    info.guidVersion = 7;
    const quint16 tovan = devices->addDeviceAndSpeakers(quorvel::CoreLib::DataTypes::CDeviceKey(11), info,
                                                        ADevice::OutputMode(0),
                                                        { setup(68, 1), setup(68, 1), setup(11, 2), setup(11, 2) }, true);
    QCOMPARE(int(tovan), 11);
    QCOMPARE(writes(QStringLiteral("Devices")), QStringList({ QStringLiteral("INSERT") }));
    QCOMPARE(writes(QStringLiteral("DeviceChannels")), QVector<QString>(4, QStringLiteral("INSERT")).toList());
    // The rows hold what the records hold.
    QVERIFY(sql.exec(QStringLiteral("SELECT Name FROM Devices WHERE Id = %1").arg(tovan)) && sql.next());
    QCOMPARE(sql.value(0).toString(), QStringLiteral("Stage left"));
    QVERIFY(sql.exec(QStringLiteral("SELECT DeviceChannel, SpeakerSetup FROM DeviceChannels WHERE DeviceId = %1 "
                                    "ORDER BY DeviceChannel").arg(tovan)));
    QStringList rows;
    while (sql.next())
        rows << sql.value(0).toString() + QLatin1Char(':') + sql.value(1).toString();
    QStringList held;
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(tovan, channel));
        QVERIFY(f.controller->getRecord(&record));
        held << QStringLiteral("%1:%2").arg(channel).arg(record.speakerSetupId());
    }
    QCOMPARE(rows, held);
    QCOMPARE(held, QStringList({ QStringLiteral("1:68"), QStringLiteral("2:68"), QStringLiteral("3:11"), QStringLiteral("4:11") }));

    // A later change is written at once, as ever.
    QVERIFY(f.controller->setValue(QStringLiteral("Main L"), DG_Device, 2, QString::number(tovan)));
    QCOMPARE(writes(QStringLiteral("Devices")), QStringList({ QStringLiteral("INSERT"), QStringLiteral("UPDATE") }));
    QVERIFY(sql.exec(QStringLiteral("SELECT Name FROM Devices WHERE Id = %1").arg(tovan)) && sql.next());
    QCOMPARE(sql.value(0).toString(), QStringLiteral("Main L"));
    // Out of the project: the rows go.
    devices->setDeviceInProject(tovan, IPA_Remove);
    QVERIFY(sql.exec(QStringLiteral("SELECT count(*) FROM DeviceChannels WHERE DeviceId = %1").arg(tovan)) && sql.next());
    QCOMPARE(sql.value(0).toInt(), 0);
}

QTEST_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
