// The device objects of the amplifier models and the device manager, on the real data model
// with the shipping driver database beside the program.
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "RemoteItemsRig.h"
#include "StatementTrace.h"

#include "BoundedWait.h"
#include "MessageCapture.h"
#include "CDefaultValueParam.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CDeviceList.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/CValueStrings.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "driverCache/CDriverCache.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>

#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDriverCache;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

// The member of the device or channel record that holds a device property's second home.
QVariant recordMember(AController *c, quint16 id, int channel, const QString &name)
{
    CDeviceRecord device(CDeviceRecord::M_OutputMode | CDeviceRecord::M_Name | CDeviceRecord::M_InputMode
                         | CDeviceRecord::M_FirmwareString);
    device.setUniqueId(id);
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup | CDeviceChannelRecord::M_ChannelName);
    record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
    if (!c->getRecord(&device) || (channel > 0 && !c->getRecord(&record)))
        return QStringLiteral("unreadable");
    const QMap<QString, QVariant> members {
        { "Settings_OutputMode", int(device.outputMode()) }, { "Settings_DeviceName", device.name() },
        { "Settings_InputModes", int(device.inputMode2()) }, { "Settings_InputMode", int(device.inputMode2()) },
        { "Fixed_FirmwareVersion", device.firmwareString() },
        { "Config_SpeakerId", int(record.speakerSetupId()) }, { "Config_ChannelName", record.channelName() },
    };
    return members.value(name);
}

const char *className(const ADevice *device)
{
    return device && device->modelRow() ? device->modelRow()->className : "null";
}

// A remote manager that writes down every property change it hears, with the description
// the change carries.
class EchoRecorder : public GroupMembers
{
public:
    using GroupMembers::GroupMembers;
    void devicePropertyChanged(const CDeviceProperty &p) override
    {
        heard << QStringLiteral("%1=%2 [%3|%4|%5] %6..%7/%8 flags %9 type %10 decimals %11 valid %12")
                     .arg(p.key().toString(), p.value().toString(), p.displayName(), p.unit(), p.subName(),
                          p.minValue().toString(), p.maxValue().toString(), p.step().toString())
                     .arg(int(p.flags()))
                     .arg(int(p.propertyType()))
                     .arg(p.decimals())
                     .arg(int(p.validMembers()));
    }
    QStringList heard;
};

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
    void deviceObjectsServeTheirOwnController();
    void modelShapesAndSwitches();
    void propertyUnitTypes_data();
    void propertyUnitTypes();
    void recordLookups();
    void reportedDeviceGetsRecordsAndAnnouncements();
    void deviceBatchKeepsOneWaitCursor();
    void deviceBatchRecordsHeardAsListsAtItsEnd();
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
    void monitoringCounts();
    void monitoringPollsWithTheChannelsSpeaker();
    void monitoringAListInOnePass();
    void monitoringAListSetsUpEachDeviceInOneCall();
    void aListsRepeatedKeysCountAsTheirSingleAdds();
    void givingBackAListInOnePass();
    void aDeviceListReachesItsModuleWithoutCopies();
    void firstFillingsOfAListAskTheLibraryOncePerDevice();
    void aListsSupportReadsEachChannelOnceInThePass();
    void aListsPollSupportAskedOncePerNameAndSpeaker();
    void propertyListsAskTheLibraryOncePerDevice();
    void aDevicesMonitoringListsInOnePass();
    void aDevicesValuesAsOneListMatchThemOneByOne();
    void aListsEchoesAreDescribedAsOneByOne();
    void aListLeavingHeldValuesUnannouncedMatchesEachAdd();
    void driverDescriptionsFollowTheDatabase();
    void removedDevicesLeaveMonitoringInOnePass();
    void closedProjectsDevicesLeaveWithTheirLibraryDevices();
    void viewsGiveBackOfAClosedProjectsDevicesAsksNoLibrary();
    void syncMirrorsProjectHeldNames_data();
    void syncMirrorsProjectHeldNames();
    void speakerChangeRedescribesTheChannel();
    void speakerIdsFollowMultiWayGroups();
    void speakerSelectionByOutputMode_data();
    void speakerSelectionByOutputMode();
    void devicesWithSpeakersAndUnknownTypes();
    void projectHeldInitAndMatching_data();
    void projectHeldInitAndMatching();
    void projectHeldValues();
    void outputModeWriteChecksSpeakersOnlyWhenChanged();
    void outputModeMirrorsAndRefreshesSpeakerLists();
    void propertyListsOfADevice();
    void speakerCheckWithoutDriverRuleKeepsSpeakers();
    void groupPropertyDefaultIsTheSmallest();
    void deviceReportsWorkedInSlicesInOrder();
    void directCallsAndValuesKeepTheReportsOrder();
    void deviceListAppliedInSlicesWithoutNestedLoop();
    void nestedEventsInsideARowRunNoOtherWork();
    void aListsSliceReachesTheFacadeAsBatches();
    void aListsSliceWritesEachRowOnce();
    void anInitAskedForDuringAListWaitsForItsRows();
    // Last: the application's remote library closes the driver connection all share.
    void offlineProjectOfTwoModels();
    void settledDeviceWritesEachRowOnce();

private:
    // A fresh controller with the driver; both scripted modules answer as a Tovan of four
    // channels.
    std::unique_ptr<ControllerFixture> tovanFixture(quint32 guid = 0xA7000707u, int channels = 4);
    // Adds a device as a file loader does; its id.
    quint16 addTovan(ControllerFixture &f, quint8 remId, bool inProject);
    // The same Tovans in two rigs under the same ids (one worked one by one, one by list);
    // empty when the rigs gave them different ids.
    QList<quint16> addTwinTovans(ControllerFixture &single, ControllerFixture &listed,
                                 std::initializer_list<quint8> remIds);
    // Per key: the record's uses and the library's monitor/poll counts as the controller reads
    // them (by the module's own ids), "none" where the library holds nothing.
    static QStringList heldCounts(ControllerFixture &f, const QList<CDevicePropertyKey> &keys);

    std::unique_ptr<CRemoteDriver> m_driver;
    std::unique_ptr<ControllerFixture> m_fixture;
    CDeviceManager *manager() const { return m_fixture->controller->deviceManager(); }
};

void TestDeviceManager::initTestCase()
{
    ControllerFixture::usePrivateHome();
    // The shipping database beside the program, with one model the application has no
    // class for.
    const QString db = ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB));
    QVERIFY(!db.isEmpty());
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

std::unique_ptr<ControllerFixture> TestDeviceManager::tovanFixture(quint32 guid, int channels)
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, guid, channels);
    return f;
}

QStringList TestDeviceManager::heldCounts(ControllerFixture &f, const QList<CDevicePropertyKey> &keys)
{
    QStringList lines;
    DataModel::CCommonData *held = f.controller->currentProject()->dataSet().commonData();
    for (const CDevicePropertyKey &key : keys) {
        quorvel::RemLib::RemoteDriver::CDeviceProperty property;
        property.setKey(key);
        quorvel::RemLib::CMonitorPropertyInfo info;
        const QString counts = f.controller->remLib()->monitorDevicePropertyInfo(property, info)
            ? QStringLiteral("%1/%2").arg(info.monitorCount).arg(info.pollingCount)
            : QStringLiteral("none");
        lines << QStringLiteral("%1 uses %2 library %3")
                     .arg(key.toString())
                     .arg(held->devicePropertyUseCount(key))
                     .arg(counts);
    }
    return lines;
}

QList<quint16> TestDeviceManager::addTwinTovans(ControllerFixture &single, ControllerFixture &listed,
                                                std::initializer_list<quint8> remIds)
{
    QList<quint16> ids;
    for (const quint8 remId : remIds) {
        const quint16 id = addTovan(single, remId, true);
        if (addTovan(listed, remId, true) != id)
            return {};
        ids << id;
    }
    return ids;
}

quint16 TestDeviceManager::addTovan(ControllerFixture &f, quint8 remId, bool inProject)
{
    return addAmplifier(f, quorvel::CoreLib::DeviceType::Tovan, QStringLiteral("Amp %1").arg(remId), 1, remId,
                        inProject, 7);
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

void TestDeviceManager::monitoringCounts()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey key(id, 1, QStringLiteral("Config_PotiLevel"));
    auto stored = [c, &key] {
        CDevicePropertyRecord record;
        record.setKey(key);
        record.setValidMembers(0);
        return c->getRecord(&record);
    };
    f->gui->log.clear();
    c->addToMonitoring(key, 2);
    c->addToMonitoring(key, 2);
    QCOMPARE(f->gui->lines("gui:dataAdded 4").size(), 1);
    c->removeFromMonitoring(key, 0);
    QVERIFY(stored());
    c->removeFromMonitoring(key, 2); // undoes nothing
    QVERIFY(stored());
    // A loaded record announces its value to a new viewer.
    f->gui->log.clear();
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(key);
    QVERIFY(c->monitorDeviceProperty(true, property));
    QCOMPARE(f->gui->lines("gui:dataChanged 4"), QStringList({ "gui:dataChanged 4 " + key.toString() + " 0x100000" }));
    c->monitorDeviceProperty(false, property);
    c->removeFromMonitoring(key, 0);
    QVERIFY(!stored());
    QCOMPARE(f->gui->lines("gui:dataRemoved 4"), QStringList({ "gui:dataRemoved 4 " + key.toString() }));

    // Extended and unsupported properties change nothing.
    f->gui->log.clear();
    c->addToMonitoring(CDevicePropertyKey(id, 1, QStringLiteral("X_Eq")), 2);
    c->addToMonitoring(CDevicePropertyKey(id, 1, QStringLiteral("Nothing_Such")), 2);
    QCOMPARE(f->gui->lines("gui:data"), QStringList());

    // A device leaving monitoring leaves no record.
    c->addToMonitoring(key, 2);
    c->addToMonitoring(CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName")), 2);
    QCOMPARE(c->removeDeviceFromMonitoring(id), 2);
    QStringList left;
    c->listDevicePropertyIds(id, left, true);
    QCOMPARE(left, QStringList());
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
    c->reset(0, 100);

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

void TestDeviceManager::monitoringPollsWithTheChannelsSpeaker()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const QString channel2 = QStringLiteral("%1/2").arg(id);
    const auto speakerOf = [c, &channel2] {
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
        channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(channel2));
        return c->getRecord(&channel) ? int(channel.speakerSetupId()) : -1;
    };
    // The speaker the last cyclic poll of the named property was set up with.
    const auto lastPollSpeaker = [&f](const QString &name) {
        const QStringList polls = (f->oca->calls + f->can->calls)
                                      .filter(QStringLiteral("setDevicePropertyPolling(2,"))
                                      .filter(name);
        return polls.isEmpty() ? QString() : polls.last().section(QLatin1Char(','), -1).chopped(1);
    };
    const CDevicePropertyKey level(id, 2, QStringLiteral("Config_PotiLevel"));
    const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
    c->addToMonitoring(level, 2);
    c->addToMonitoring(name, 2);
    QVERIFY(speakerOf() > 0);
    QCOMPARE(lastPollSpeaker(QStringLiteral("Config_PotiLevel")), QString::number(speakerOf()));
    QCOMPARE(lastPollSpeaker(QStringLiteral("Settings_DeviceName")), QStringLiteral("1"));

    // A new speaker on the channel: the next add and a poll change by key use it.
    c->addToMonitoring(CDevicePropertyKey(id, 2, QStringLiteral("Config_SpeakerId")), 2);
    QVERIFY(c->setValue(68, DG_DeviceChannel, 7, channel2));
    QCOMPARE(speakerOf(), 68);
    c->addToMonitoring(level, 2);
    QCOMPARE(lastPollSpeaker(QStringLiteral("Config_PotiLevel")), QStringLiteral("68"));
    f->oca->calls.clear();
    f->can->calls.clear();
    c->setPollDeviceProperty(2, level);
    QCOMPARE(lastPollSpeaker(QStringLiteral("Config_PotiLevel")), QStringLiteral("68"));
}

void TestDeviceManager::monitoringAListInOnePass()
{
    // The same keys added one by one on one rig and as a list on another: the same answers,
    // records, remote calls and notices; the list's notices only once all its records exist.
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const quint16 id = addTovan(*single, 5, true);
    QCOMPARE(addTovan(*listed, 5, true), id);
    holdDevices(*single);
    holdDevices(*listed);
    const QList<CDevicePropertyKey> keys = {
        CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")),
        CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")),
        CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName")),
        CDevicePropertyKey(id, 1, QStringLiteral("X_Eq")),
        CDevicePropertyKey(id, 1, QStringLiteral("Nothing_Such")),
        CDevicePropertyKey(),
        CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel")),
    };
    const QList<CDevicePropertyKey> supported = keys.mid(0, 3);
    const auto exists = [](AController *c, const CDevicePropertyKey &key) {
        CDevicePropertyRecord record;
        record.setKey(key);
        record.setValidMembers(0);
        return c->getRecord(&record);
    };
    const auto remoteCalls = [](ControllerFixture &f) {
        QStringList calls = (f.oca->calls + f.can->calls).filter(QRegularExpression("^(monitorDeviceProperty|setDevicePropertyPolling)"));
        calls.sort();
        return calls;
    };
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        f->gui->log.clear();
        f->oca->calls.clear();
        f->can->calls.clear();
    }
    QList<bool> answers;
    for (const CDevicePropertyKey &key : keys)
        answers << single->controller->addToMonitoring(key, 2);
    QCOMPARE(answers, QList<bool>({ true, true, true, false, false, false, true }));

    AController *c = listed->controller.get();
    // The list's new records come as one batch notice, its loaded values as at most one more
    // before it (a lone value as its single notice).
    int notices = 0;
    QStringList batchIds;
    int changeNotices = 0;
    bool allInPlace = true;
    QObject::connect(listed->gui.get(), &AGuiInterface::dataAdded, listed->gui.get(),
                     [&](DataType type, QVariant, QVariant) { notices += type == DT_DeviceProperty ? 1 : 0; });
    const auto changeHeard = [&](DataType type) {
        QCOMPARE(type, DT_DeviceProperty);
        QVERIFY(batchIds.isEmpty());
        ++changeNotices;
    };
    QObject::connect(listed->gui.get(), &AGuiInterface::dataChanged, listed->gui.get(),
                     [&](DataType type, QVariant, qulonglong, QVariant) { changeHeard(type); });
    QObject::connect(listed->gui.get(), &AGuiInterface::dataChangedList, listed->gui.get(),
                     [&](DataType type, QVariantList ids, qulonglong) {
                         QVERIFY(ids.size() > 1);
                         changeHeard(type);
                     });
    QObject::connect(listed->gui.get(), &AGuiInterface::dataAddedList, listed->gui.get(),
                     [&](DataType type, QVariantList ids) {
                         QCOMPARE(type, DT_DeviceProperty);
                         QVERIFY(batchIds.isEmpty());
                         for (const QVariant &id : ids)
                             batchIds << id.toString();
                         for (const CDevicePropertyKey &key : supported)
                             allInPlace = allInPlace && exists(c, key);
                     });
    QList<bool> taken;
    QCOMPARE(c->addToMonitoring(keys, 2, &taken), 4);
    QCOMPARE(taken, answers);
    QCOMPARE(notices, 0);
    QVERIFY(changeNotices <= 1);
    QStringList supportedIds;
    for (const CDevicePropertyKey &key : supported)
        supportedIds << key.toString();
    QCOMPARE(batchIds, supportedIds);
    QVERIFY(allInPlace);
    for (const CDevicePropertyKey &key : supported)
        QVERIFY(exists(c, key));
    QCOMPARE(remoteCalls(*listed), remoteCalls(*single));
    QStringList heardSingle = single->gui->lines("gui:data");
    QStringList heardListed = listed->gui->lines("gui:data");
    heardSingle.sort();
    heardListed.sort();
    QCOMPARE(heardListed, heardSingle);
    // Each key counted as its single add counts it: the removals leave both rigs alike.
    for (int i = 0; i < keys.size(); ++i) {
        if (taken.at(i)) {
            single->controller->removeFromMonitoring(keys.at(i), 0);
            c->removeFromMonitoring(keys.at(i), 0);
        }
    }
    for (const CDevicePropertyKey &key : supported)
        QCOMPARE(exists(c, key), exists(single->controller.get(), key));
    QVERIFY(!exists(c, supported.first()));
}

void TestDeviceManager::monitoringAListSetsUpEachDeviceInOneCall()
{
    // Two devices' keys in one list: each device's monitors go to the remote library in one
    // call and its polls in one more, every property still taken as its single add takes it.
    auto f = tovanFixture();
    QList<quint16> ids;
    for (quint8 remId : { 5, 6 })
        ids << addTovan(*f, remId, true);
    holdDevices(*f);
    QList<CDevicePropertyKey> keys;
    for (const quint16 id : qAsConst(ids)) {
        keys << CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel"))
             << CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel"))
             << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"))
             << CDevicePropertyKey(id, 1, QStringLiteral("Nothing_Such"));
    }
    for (AnnouncingModule *module : { f->can, f->oca }) {
        module->calls.clear();
        module->listCalls.clear();
        module->pollListCalls.clear();
    }
    QList<bool> taken;
    QCOMPARE(f->controller->addToMonitoring(keys, quorvel::RemLib::ARemoteModule::PM_Cyclic, &taken), 6);
    QCOMPARE(taken, QList<bool>({ true, true, true, false, true, true, true, false }));
    QCOMPARE(f->can->listCalls + f->oca->listCalls,
             QStringList({ "monitorDeviceProperties(true,3)", "monitorDeviceProperties(true,3)" }));
    QCOMPARE(f->can->pollListCalls + f->oca->pollListCalls,
             QStringList({ "setDevicePropertiesPolling(2,3)", "setDevicePropertiesPolling(2,3)" }));
    const QStringList calls = f->can->calls + f->oca->calls;
    QCOMPARE(calls.filter(QStringLiteral("monitorDeviceProperty(true,")).size(), 6);
    QCOMPARE(calls.filter(QStringLiteral("setDevicePropertyPolling(2,")).size(), 6);
    // Each device's monitors before its polls.
    const QStringList steps = calls.filter(QRegularExpression("^(monitorDeviceProperty|setDevicePropertyPolling)\\("));
    QCOMPARE(steps.size(), 12);
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(steps.at(i).startsWith(i % 6 < 3 ? "monitorDeviceProperty(" : "setDevicePropertyPolling("),
                 qPrintable(steps.join('\n')));
}

void TestDeviceManager::aListsRepeatedKeysCountAsTheirSingleAdds()
{
    // A channel list's take: each channel names its device's own properties again, and two
    // lists name the same channel properties. Taken one by one on one rig and as one list on
    // another: the same answers, uses, library counts, per-property library calls and notices
    // (a loaded record's value announced at each of its adds). One record is held before, one
    // name is unknown to the driver, one property extended; two devices, a device key of the
    // first coming back after the second's.
    using quorvel::RemLib::ARemoteModule;
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*single, *listed, { 5, 6 });
    QCOMPARE(ids.size(), 2);
    QList<CDevicePropertyKey> keys;
    for (const quint16 id : qAsConst(ids)) {
        for (int list = 0; list < 2; ++list) {
            for (int channel = 1; channel <= 4; ++channel) {
                keys << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"))
                     << CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode"))
                     << CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId"))
                     << CDevicePropertyKey(id, channel, QStringLiteral("Config_PotiLevel"))
                     << CDevicePropertyKey(id, channel, QStringLiteral("Nothing_Such"));
            }
        }
        keys << CDevicePropertyKey(id, 1, QStringLiteral("X_Eq"));
    }
    keys << CDevicePropertyKey(ids.first(), 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey before(ids.first(), 2, QStringLiteral("Config_PotiLevel"));
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
        holdDevices(*f);
        QVERIFY(f->controller->addToMonitoring(before, ARemoteModule::PM_Cyclic));
        f->gui->log.clear();
        for (AnnouncingModule *module : { f->can, f->oca })
            module->calls.clear();
    }
    QList<bool> answers;
    for (const CDevicePropertyKey &key : qAsConst(keys))
        answers << single->controller->addToMonitoring(key, ARemoteModule::PM_Cyclic);
    QList<bool> taken;
    const int count = listed->controller->addToMonitoring(keys, ARemoteModule::PM_Cyclic, &taken);
    QCOMPARE(taken, answers);
    QCOMPARE(count, int(std::count(answers.cbegin(), answers.cend(), true)));
    QVERIFY(answers.first());
    QVERIFY(!answers.at(4)); // unknown to the driver

    const QStringList held = heldCounts(*listed, keys);
    QCOMPARE(held, heldCounts(*single, keys));
    // The first device's name: 8 channel takes and the last key.
    QVERIFY2(held.first().contains(QLatin1String("uses 9 library 9/")), qPrintable(held.first()));
    const auto remoteCalls = [](ControllerFixture &f) {
        QStringList calls =
            (f.oca->calls + f.can->calls).filter(QRegularExpression("^(monitorDeviceProperty|setDevicePropertyPolling)\\("));
        calls.sort();
        return calls;
    };
    QCOMPARE(remoteCalls(*listed), remoteCalls(*single));
    QStringList heardSingle = single->gui->lines("gui:data");
    QStringList heardListed = listed->gui->lines("gui:data");
    QVERIFY(heardListed.size() > 2 * ids.size());
    heardSingle.sort();
    heardListed.sort();
    QCOMPARE(heardListed, heardSingle);
}

void TestDeviceManager::givingBackAListInOnePass()
{
    // The same references given back one by one on one rig and as one list on another: the
    // same records, library counts and removal notices, the list in one call of each kind per
    // module. Two devices interleaved; a key shared by several owners, one still used after,
    // a polled and a once-read one, and one given back more often than it is used.
    using quorvel::RemLib::ARemoteModule;
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*single, *listed, { 5, 6 });
    QCOMPARE(ids.size(), 2);
    QList<CDevicePropertyKey> keys;  // given back in mode 0, in this order
    QList<CDevicePropertyKey> taken; // taken in mode 2 beforehand
    QList<CDevicePropertyKey> kept;  // taken once more and not given back
    for (const quint16 id : qAsConst(ids)) {
        const CDevicePropertyKey level1(id, 1, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey level2(id, 2, QStringLiteral("Config_PotiLevel"));
        const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
        taken << level1 << name << level2 << name << name;
        kept << level2;
    }
    keys << taken.at(0) << taken.at(5) << taken.at(1) << taken.at(6) << taken.at(2) << taken.at(7) << taken.at(3)
         << taken.at(8) << taken.at(4) << taken.at(9) << taken.at(0) // one more than its use
         << CDevicePropertyKey(ids.at(0), 1, QStringLiteral("X_Eq")) << CDevicePropertyKey();
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
        holdDevices(*f);
        for (const CDevicePropertyKey &key : qAsConst(taken))
            QVERIFY(f->controller->addToMonitoring(key, ARemoteModule::PM_Cyclic));
        for (const CDevicePropertyKey &key : qAsConst(kept))
            QVERIFY(f->controller->addToMonitoring(key, ARemoteModule::PM_Cyclic));
        f->gui->log.clear();
        for (AnnouncingModule *module : { f->can, f->oca }) {
            module->calls.clear();
            module->listCalls.clear();
            module->pollListCalls.clear();
        }
    }
    for (const CDevicePropertyKey &key : qAsConst(keys))
        single->controller->removeFromMonitoring(key, ARemoteModule::PM_Off);
    listed->controller->removeFromMonitoring(keys, ARemoteModule::PM_Off);

    // What each rig holds afterwards: the records' uses and the library's counts per key.
    const QStringList held = heldCounts(*listed, taken);
    QCOMPARE(held, heldCounts(*single, taken));
    QVERIFY(held.first().contains(QLatin1String("uses 0")));
    QVERIFY(held.at(2).contains(QLatin1String("uses 1")));
    QStringList heardSingle = single->gui->lines("gui:dataRemoved 4");
    QStringList heardListed = listed->gui->lines("gui:dataRemoved 4");
    QVERIFY(!heardListed.isEmpty());
    heardSingle.sort();
    heardListed.sort();
    QCOMPARE(heardListed, heardSingle);
    // One list call of each kind per device; the key given back once too often goes as its
    // single removals, which make the same single calls.
    const QStringList lists = listed->can->listCalls + listed->oca->listCalls;
    QCOMPARE(lists.filter(QStringLiteral("monitorDeviceProperties(false,")).size(), ids.size());
    QCOMPARE(lists.filter(QStringLiteral("monitorDevicePropertiesInfo(")).size(), ids.size());
    QCOMPARE((listed->can->pollListCalls + listed->oca->pollListCalls).size(), ids.size());
    const QStringList calls = listed->can->calls + listed->oca->calls;
    const QStringList singleCalls = single->can->calls + single->oca->calls;
    QCOMPARE(calls.filter(QStringLiteral("monitorDeviceProperty(false,")).size(),
             singleCalls.filter(QStringLiteral("monitorDeviceProperty(false,")).size());
    QCOMPARE(calls.filter(QStringLiteral("setDevicePropertyPolling(0,")).size(),
             singleCalls.filter(QStringLiteral("setDevicePropertyPolling(0,")).size());
}

void TestDeviceManager::aDeviceListReachesItsModuleWithoutCopies()
{
    // One device's properties, all held: the module gets the caller's own objects, not a copy
    // of each; with one left out, the others in order, each taken as before.
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    const auto listOf = [id](const QStringList &names) {
        QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
        for (const QString &name : names) {
            quorvel::RemLib::RemoteDriver::CDeviceProperty property;
            property.setKey(CDevicePropertyKey(id, name == QLatin1String("Settings_DeviceName") ? 0 : 1, name));
            properties.append(property);
        }
        return properties;
    };
    AnnouncingModule *module = nullptr;
    const auto objectsOf = [](const QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> &properties) {
        QVector<const quorvel::RemLib::RemoteDriver::CDeviceProperty *> objects;
        for (const auto &property : properties)
            objects.append(&property);
        return objects;
    };
    const auto all = listOf({ "Config_PotiLevel", "Config_ChannelName", "Settings_DeviceName" });
    for (AnnouncingModule *one : { f->can, f->oca })
        one->listObjects.clear();
    QList<bool> taken;
    QCOMPARE(f->controller->addToMonitoring(all, quorvel::RemLib::ARemoteModule::PM_Cyclic, &taken), 3);
    QCOMPARE(taken, QList<bool>({ true, true, true }));
    module = f->can->listObjects.isEmpty() ? f->oca : f->can;
    QCOMPARE(module->listObjects.size(), 1);
    QCOMPARE(module->listObjects.at(0), objectsOf(all));
    // A list with an unsupported property: the held ones go on in their order.
    const auto some = listOf({ "Config_PotiLevel", "Nothing_Such", "Settings_DeviceName" });
    module->listObjects.clear();
    module->calls.clear();
    taken.clear();
    QCOMPARE(f->controller->addToMonitoring(some, quorvel::RemLib::ARemoteModule::PM_Cyclic, &taken), 2);
    QCOMPARE(taken, QList<bool>({ true, false, true }));
    QCOMPARE(module->listObjects.size(), 1);
    QCOMPARE(module->listObjects.at(0).size(), 2);
    const QStringList monitored = module->calls.filter(QStringLiteral("monitorDeviceProperty(true,"));
    QCOMPARE(monitored.size(), 2);
    QVERIFY2(monitored.at(0).contains(QLatin1String("Config_PotiLevel"))
                 && monitored.at(1).contains(QLatin1String("Settings_DeviceName")),
             qPrintable(monitored.join('\n')));
}

void TestDeviceManager::firstFillingsOfAListAskTheLibraryOncePerDevice()
{
    // New records of a list described with the remote library's GUID of their device asked
    // once and each channel's speaker once; the records are those of single adds.
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const quint16 id = addTovan(*single, 5, true);
    QCOMPARE(addTovan(*listed, 5, true), id);
    holdDevices(*single);
    holdDevices(*listed);
    QList<CDevicePropertyKey> keys;
    for (int channel = 1; channel <= 4; ++channel) {
        for (const char *name : { "Config_PotiLevel", "Config_ChannelName", "Config_SpeakerId" })
            keys << CDevicePropertyKey(id, channel, QLatin1String(name));
    }
    keys << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"));
    const auto lookups = [](ControllerFixture &f, const char *operation) {
        return (f.oca->calls + f.can->calls).filter(QRegularExpression(QStringLiteral("^%1\\(").arg(QLatin1String(operation)))).size();
    };
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        f->oca->calls.clear();
        f->can->calls.clear();
    }
    for (const CDevicePropertyKey &key : qAsConst(keys))
        QVERIFY(single->controller->addToMonitoring(key, 0));
    QCOMPARE(listed->controller->addToMonitoring(keys, 0, nullptr), keys.size());
    QCOMPARE(lookups(*single, "deviceGUID"), keys.size());
    QCOMPARE(lookups(*listed, "deviceGUID"), 1);
    QCOMPARE(lookups(*listed, "speakerId"), 5);
    QCOMPARE(lookups(*listed, "containsDevice"), 1);
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        CDevicePropertyRecord one(~0ull);
        CDevicePropertyRecord many(~0ull);
        one.setKey(key);
        many.setKey(key);
        QVERIFY(single->controller->getRecord(&one) && listed->controller->getRecord(&many));
        QVERIFY2(one == many, qPrintable(key.toString()));
        QVERIFY2(one.value().isValid(), qPrintable(key.toString()));
    }
}

void TestDeviceManager::aListsSupportReadsEachChannelOnceInThePass()
{
    // The support of a list's properties is asked with the channels' speaker setups as the
    // pass reads them: the device object reads no channel record of its own per property, and
    // the answers (a refusal of the model object's table among them) are those of single adds.
    RemoteItemsRig single(m_driver.get(), 1);
    RemoteItemsRig listed(m_driver.get(), 1);
    const quint16 id = listed.devices.value(0);
    QCOMPARE(single.devices.value(0), id);
    holdDevices(single.fixture());
    holdDevices(listed.fixture());
    auto *device = dynamic_cast<FakeDevice *>(listed.controller().deviceObject(id));
    QVERIFY(device);
    QList<CDevicePropertyKey> keys;
    for (int channel = 1; channel <= 4; ++channel) {
        // The speaker setup's own property first: the channel's others follow it in the pass.
        for (const char *name : { "Config_SpeakerId", "Config_PotiLevel", "Config_Mute" })
            keys << CDevicePropertyKey(id, channel, QLatin1String(name));
    }
    keys << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"))
         << CDevicePropertyKey(id, 2, QStringLiteral("NoSuchProperty"));
    const QString refused = CDevicePropertyKey(id, 3, QStringLiteral("Config_PotiLevel")).toString();
    single.table.supported.insert(refused, false);
    listed.table.supported.insert(refused, false);
    QList<bool> expected;
    for (const CDevicePropertyKey &key : qAsConst(keys))
        expected << single.controller().addToMonitoring(key, 0);
    QVERIFY(expected.contains(true) && expected.contains(false));
    QVERIFY(!expected.at(keys.indexOf(CDevicePropertyKey(refused))));
    const int readsBefore = device->channelReads();
    QList<bool> taken;
    listed.controller().addToMonitoring(keys, 0, &taken);
    QCOMPARE(device->channelReads() - readsBefore, 0);
    QCOMPARE(taken, expected);
    // Outside a pass a key's support still reads its channel.
    QVERIFY(device->isDevicePropertySupported(keys.first()));
    QCOMPARE(device->channelReads() - readsBefore, 1);
}

void TestDeviceManager::aListsPollSupportAskedOncePerNameAndSpeaker()
{
    // A list that takes a name on each channel in turn (as a device's lists hold them) asks
    // whether the device polls it once per name and speaker, not once per channel; answers,
    // records' uses and the library's monitor and poll counts are those of single adds.
    using quorvel::RemLib::ARemoteModule;
    RemoteItemsRig single(m_driver.get(), 1);
    RemoteItemsRig listed(m_driver.get(), 1);
    const quint16 id = listed.devices.value(0);
    QCOMPARE(single.devices.value(0), id);
    holdDevices(single.fixture());
    holdDevices(listed.fixture());
    QList<CDevicePropertyKey> keys;
    for (const char *name : { "Config_PotiLevel", "Config_Mute", "NoSuchProperty" }) {
        for (int channel = 1; channel <= 4; ++channel)
            keys << CDevicePropertyKey(id, channel, QLatin1String(name));
    }
    keys << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"))
         << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"));
    auto *singleDevice = dynamic_cast<FakeDevice *>(single.controller().deviceObject(id));
    auto *listedDevice = dynamic_cast<FakeDevice *>(listed.controller().deviceObject(id));
    QVERIFY(singleDevice && listedDevice);
    const int singleBefore = singleDevice->speakerSupportAsks();
    const int listedBefore = listedDevice->speakerSupportAsks();
    QList<bool> expected;
    for (const CDevicePropertyKey &key : qAsConst(keys))
        expected << single.controller().addToMonitoring(key, ARemoteModule::PM_Cyclic);
    QVERIFY(expected.contains(true) && expected.contains(false));
    QList<bool> taken;
    listed.controller().addToMonitoring(keys, ARemoteModule::PM_Cyclic, &taken);
    QCOMPARE(taken, expected);
    QCOMPARE(heldCounts(listed.fixture(), keys), heldCounts(single.fixture(), keys));
    // Single adds ask at each held channel and at each add of the device's name (4 + 4 + 2); the
    // pass once for each of the three names (its second add of the device's name is the first
    // one's again).
    QCOMPARE(singleDevice->speakerSupportAsks() - singleBefore, 10);
    QCOMPARE(listedDevice->speakerSupportAsks() - listedBefore, 3);
}

void TestDeviceManager::propertyListsAskTheLibraryOncePerDevice()
{
    // A device's list of properties asks the library for the device's GUID once and for each
    // channel's speaker once, and holds what the per-property questions give.
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported.Config_Mute"), false);
    CRemLib *lib = f->controller->remLib();
    QVERIFY(lib);
    const QStringList names { QStringLiteral("Config_PotiLevel"), QStringLiteral("Settings_DeviceName"),
                              QStringLiteral("Config_Mute"), QStringLiteral("Config_SpeakerId"),
                              QStringLiteral("NoSuchProperty") };
    QList<CDeviceProperty> expected;
    for (const QString &name : names) {
        CDeviceProperty probe;
        probe.setKey(CDevicePropertyKey(id, -1, name));
        if (!lib->devicePropertyInfo(probe))
            continue;
        if (probe.deviceChannel() == 0) {
            if (lib->isDevicePropertySupportedOnChannel(id, 0, name))
                expected << probe;
            continue;
        }
        for (int channel = 1; channel <= qMin(4, probe.deviceChannel()); ++channel) {
            CDeviceProperty property;
            property.setKey(CDevicePropertyKey(id, channel, name));
            if (lib->isDevicePropertySupportedOnChannel(id, channel, name) && lib->devicePropertyInfo(property))
                expected << property;
        }
    }
    QVERIFY(expected.size() > 4);
    const auto asked = [&f](const char *operation) {
        return (f->oca->calls + f->can->calls)
            .filter(QRegularExpression(QStringLiteral("^%1\\(").arg(QLatin1String(operation))))
            .size();
    };
    f->oca->calls.clear();
    f->can->calls.clear();
    QList<CDeviceProperty> listed;
    lib->createDevicePropertiesList(names, id, listed);
    QCOMPARE(listed, expected);
    QCOMPARE(asked("deviceGUID"), 1);
    QCOMPARE(asked("containsDevice"), 1);
    // Channels -1 (the highest one's description), 0 and 1 to 4.
    QCOMPARE(asked("speakerId"), 6);
    // Support once for a device-wide name and once per run of one speaker over a name's
    // channels (Config_Mute is asked and refused): one run with one speaker on all four, three
    // runs with channels 1, 2 and 4 on one speaker and 3 on another.
    const auto held = [&expected](bool onChannels) {
        return int(std::count_if(expected.cbegin(), expected.cend(), [onChannels](const CDeviceProperty &p) {
            return onChannels ? p.deviceChannel() == 1 : p.deviceChannel() == 0;
        }));
    };
    const int deviceNames = held(false);
    const int channelNames = held(true) + 1;
    QCOMPARE(asked("isDevicePropertySupported"), deviceNames + channelNames);
    for (AnnouncingModule *module : { f->oca, f->can })
        module->channelSpeakers = { { 1, 7 }, { 2, 7 }, { 3, 9 }, { 4, 7 } };
    f->oca->calls.clear();
    f->can->calls.clear();
    listed.clear();
    lib->createDevicePropertiesList(names, id, listed);
    QCOMPARE(listed, expected);
    QCOMPARE(asked("isDevicePropertySupported"), deviceNames + 3 * channelNames);
}

void TestDeviceManager::aDevicesMonitoringListsInOnePass()
{
    // A device's three monitoring lists (read once, continuously at init, continuously) started
    // in one pass on one rig and list by list, each its own pass, on its twin: the same answers,
    // records, uses, library calls in the same order and the same notices; the library asked
    // for the device's GUID once for making all three lists and once for their first fillings,
    // and the new records announced in one batch instead of one per list.
    using quorvel::RemLib::ARemoteModule;
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*single, *listed, { 5 });
    QCOMPARE(ids.size(), 1);
    const quint16 id = ids.first();
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        holdDevices(*f);
        answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    }
    CDeviceManager *manager = single->controller->deviceManager();
    const QList<QPair<QStringList, int>> lists = {
        { manager->deviceInitPropertiesPollOnce(), ARemoteModule::PM_Once },
        { manager->deviceInitPropertiesPollOn(), ARemoteModule::PM_Cyclic },
        { manager->devicePropertiesPollOn(), ARemoteModule::PM_Cyclic },
    };
    // The device's monitoring as the add left it, given back on both rigs: the lists' records
    // are new again.
    for (ControllerFixture *f : { single.get(), listed.get() })
        f->controller->deviceManager()->stopDeviceMonitoring(id);
    QList<CDevicePropertyKey> keys;
    int batches[2] = { 0, 0 };
    for (int rig = 0; rig < 2; ++rig) {
        ControllerFixture *f = rig == 0 ? single.get() : listed.get();
        f->gui->log.clear();
        for (AnnouncingModule *module : { f->can, f->oca }) {
            module->calls.clear();
            module->listCalls.clear();
            module->pollListCalls.clear();
        }
        QObject::connect(f->gui.get(), &AGuiInterface::dataAddedList, f->gui.get(),
                         [&batches, rig](DataType type, QVariantList) { batches[rig] += type == DT_DeviceProperty; });
    }
    for (const auto &list : lists) {
        QList<CDeviceProperty> properties;
        single->controller->remLib()->createDevicePropertiesList(list.first, id, properties);
        for (const CDeviceProperty &property : qAsConst(properties))
            keys << property.key();
        single->controller->addToMonitoring(properties, list.second);
    }
    listed->controller->deviceManager()->startDeviceMonitoring(id);
    QVERIFY(keys.size() > 10);

    QCOMPARE(heldCounts(*listed, keys), heldCounts(*single, keys));
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        CDevicePropertyRecord one(~0ull);
        CDevicePropertyRecord many(~0ull);
        one.setKey(key);
        many.setKey(key);
        QCOMPARE(single->controller->getRecord(&one), listed->controller->getRecord(&many));
        QVERIFY2(one == many, qPrintable(key.toString()));
    }
    const auto libraryCalls = [](ControllerFixture &f) {
        return (f.oca->calls + f.can->calls)
                   .filter(QRegularExpression("^(monitorDeviceProperty|setDevicePropertyPolling)\\("))
               + f.oca->listCalls + f.can->listCalls + f.oca->pollListCalls + f.can->pollListCalls;
    };
    QCOMPARE(libraryCalls(*listed), libraryCalls(*single));
    QStringList heardSingle = single->gui->lines("gui:data");
    QStringList heardListed = listed->gui->lines("gui:data");
    QVERIFY(heardSingle.filter(QRegularExpression("^gui:dataAdded ")).size() > 10);
    heardSingle.sort();
    heardListed.sort();
    QCOMPARE(heardListed, heardSingle);
    QVERIFY(batches[0] > 1);
    QCOMPARE(batches[1], 1);
    const auto asked = [](ControllerFixture &f, const char *operation) {
        return (f.oca->calls + f.can->calls)
            .filter(QRegularExpression(QStringLiteral("^%1\\(").arg(QLatin1String(operation))))
            .size();
    };
    QCOMPARE(asked(*single, "deviceGUID"), 6);
    QCOMPARE(asked(*listed, "deviceGUID"), 2);
    QCOMPARE(asked(*listed, "containsDevice"), 2);
}

void TestDeviceManager::aListLeavingHeldValuesUnannouncedMatchesEachAdd()
{
    // A channel list's keys (the device's own properties once per channel, each channel's
    // speaker and a fault, as two lists take them) added on one rig as a list that leaves the
    // held records' values unannounced, on its twin as one announcing each add: the same
    // answers, records, uses and library calls, the same new records announced with their
    // values; the loaded values of the records held before are announced on the twin only.
    using quorvel::RemLib::ARemoteModule;
    auto each = tovanFixture();
    auto made = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*each, *made, { 5 });
    QCOMPARE(ids.size(), 1);
    const quint16 id = ids.first();
    const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey speaker(id, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey fault(id, 3, QStringLiteral("ChErr_ChannelErr"));
    QList<CDevicePropertyKey> keys;
    for (int list = 0; list < 2; ++list) {
        for (int channel = 1; channel <= 4; ++channel) {
            keys << name << CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode"))
                 << CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId"))
                 << CDevicePropertyKey(id, channel, QStringLiteral("ChErr_ChannelErr"));
        }
    }
    QSet<QString> heldBefore;
    for (ControllerFixture *f : { each.get(), made.get() }) {
        holdDevices(*f);
        answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
        // The device's own monitoring holds the name and the speakers; two of them loaded.
        f->controller->deviceManager()->startDeviceMonitoring(id);
        for (const CDevicePropertyKey &key : { name, speaker }) {
            CDevicePropertyRecord flags(CDevicePropertyRecord::M_Flags);
            flags.setKey(key);
            QVERIFY2(f->controller->getRecord(&flags), qPrintable(key.toString()));
            const DataModel::DevicePropertyFlags loaded = flags.flags() | DataModel::DPF_Loaded;
            flags.setValidMembers(0);
            flags.setFlags(loaded);
            f->controller->setRecord(key.toString(), &flags);
        }
        CDevicePropertyRecord none(CDevicePropertyRecord::M_Flags);
        none.setKey(fault);
        QVERIFY(!f->controller->getRecord(&none));
        for (const CDevicePropertyKey &key : qAsConst(keys)) {
            CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags);
            record.setKey(key);
            if (f == each.get() && f->controller->getRecord(&record))
                heldBefore.insert(key.toString());
        }
        f->gui->log.clear();
        for (AnnouncingModule *module : { f->can, f->oca }) {
            module->calls.clear();
            module->listCalls.clear();
            module->pollListCalls.clear();
        }
    }
    QList<bool> takenEach;
    QList<bool> takenMade;
    const int countEach = each->controller->addToMonitoring(keys, ARemoteModule::PM_Cyclic, &takenEach);
    const int countMade =
        made->controller->addToMonitoring(keys, ARemoteModule::PM_Cyclic, &takenMade, AController::VN_MadeInPass);
    QVERIFY(countEach > 0);
    QCOMPARE(countMade, countEach);
    QCOMPARE(takenMade, takenEach);
    QCOMPARE(heldCounts(*made, keys), heldCounts(*each, keys));
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        CDevicePropertyRecord one(~0ull);
        CDevicePropertyRecord other(~0ull);
        one.setKey(key);
        other.setKey(key);
        QCOMPARE(made->controller->getRecord(&one), each->controller->getRecord(&other));
        QVERIFY2(one == other, qPrintable(key.toString()));
    }
    const auto libraryCalls = [](ControllerFixture &f) {
        return f.oca->calls + f.can->calls + f.oca->listCalls + f.can->listCalls + f.oca->pollListCalls
            + f.can->pollListCalls;
    };
    QCOMPARE(libraryCalls(*made), libraryCalls(*each));
    const QString property = QString::number(int(DT_DeviceProperty));
    QVERIFY(heldBefore.contains(name.toString()) && heldBefore.contains(speaker.toString()));
    const auto heldValue = [&](const QString &line) {
        return line.startsWith(QStringLiteral("gui:dataChanged %1 ").arg(property))
            && heldBefore.contains(line.section(QLatin1Char(' '), 2, 2));
    };
    const QStringList heardEach = each->gui->lines("gui:data");
    QVERIFY(heardEach.contains(QStringLiteral("gui:dataChanged %1 %2 0x%3")
                                   .arg(property, name.toString())
                                   .arg(CDevicePropertyRecord::M_Value, 0, 16)));
    QVERIFY(!heardEach.filter(QStringLiteral("gui:dataAdded %1 %2").arg(property, fault.toString())).isEmpty());
    QStringList expected;
    std::copy_if(heardEach.cbegin(), heardEach.cend(), std::back_inserter(expected),
                 [&](const QString &line) { return !heldValue(line); });
    QCOMPARE(made->gui->lines("gui:data"), expected);
}

void TestDeviceManager::aDevicesValuesAsOneListMatchThemOneByOne()
{
    // A device's values written as one list leave its records, the library's values, the
    // module's writes and every notice as one setProperty per value leaves them (an output
    // mode that moves the speakers, speakers, names, a key given twice, a key of another
    // device, which the list leaves alone), and the echoes ask the library whether it holds the
    // device and for its GUID once for the list.
    auto single = tovanFixture();
    auto listed = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*single, *listed, { 5, 6 });
    QCOMPARE(ids.size(), 2);
    const quint16 id = ids.first();
    AController::PropertyValues values;
    values << qMakePair(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), QVariant(1));
    for (int channel = 1; channel <= 4; ++channel)
        values << qMakePair(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")),
                            QVariant(channel <= 2 ? 68 : 11));
    for (int channel = 1; channel <= 4; ++channel)
        values << qMakePair(CDevicePropertyKey(id, channel, QStringLiteral("Config_ChannelName")),
                            QVariant(QStringLiteral("Way %1").arg(channel)));
    values << qMakePair(CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName")), QVariant(QStringLiteral("Stage")))
           << qMakePair(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")), QVariant(-6.0))
           << qMakePair(CDevicePropertyKey(id, 1, QStringLiteral("Config_ChannelName")), QVariant(QStringLiteral("Again")));
    const CDevicePropertyKey other(ids.last(), 0, QStringLiteral("Settings_DeviceName"));
    QList<CDevicePropertyKey> keys { other };
    for (const auto &value : qAsConst(values))
        keys << value.first;
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        holdDevices(*f);
        for (const CDevicePropertyKey &key : qAsConst(keys))
            f->controller->addToMonitoring(key, 2);
        f->log.clear();
        f->gui->log.clear();
        f->oca->calls.clear();
        f->can->calls.clear();
    }
    int changed = 0;
    for (const auto &value : qAsConst(values))
        changed += single->controller->setProperty(value.first, value.second) ? 1 : 0;
    QCOMPARE(listed->controller->setProperties(id, AController::PropertyValues(values) << qMakePair(other, QVariant(QStringLiteral("Not this one")))),
             changed);
    QVERIFY(changed > 8);

    const auto asked = [](ControllerFixture &f, const QString &operation) {
        return (f.oca->calls + f.can->calls).filter(QRegularExpression(QStringLiteral("^%1\\(").arg(operation)));
    };
    const auto state = [&keys, &asked](ControllerFixture &f) {
        QStringList lines;
        for (const CDevicePropertyKey &key : qAsConst(keys)) {
            CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
            record.setKey(key);
            quint32 libraryState = 0;
            const QVariant library = f.controller->remLib()->deviceProperty(key, 0, &libraryState);
            lines << QStringLiteral("%1 record %2 %3 library %4 %5")
                         .arg(key.toString(),
                              f.controller->getRecord(&record) ? record.value().toString() : QStringLiteral("none"))
                         .arg(int(record.flags()))
                         .arg(library.toString())
                         .arg(libraryState);
        }
        lines << asked(f, QStringLiteral("setDeviceProperty")) << f.log << f.gui->log;
        return lines;
    };
    const QStringList after = state(*single);
    QCOMPARE(state(*listed), after);
    QVERIFY(after.filter(QStringLiteral("Way 3")).size() >= 2);
    QVERIFY(after.filter(QStringLiteral("Again")).size() >= 2);
    QVERIFY(after.filter(QStringLiteral("Not this one")).isEmpty());
    QCOMPARE(asked(*single, QStringLiteral("deviceGUID")).size() - asked(*listed, QStringLiteral("deviceGUID")).size(),
             values.size() - 1);
    QCOMPARE(asked(*single, QStringLiteral("containsDevice")).size() - asked(*listed, QStringLiteral("containsDevice")).size(),
             values.size() - 1);
}

void TestDeviceManager::aListsEchoesAreDescribedAsOneByOne()
{
    // The echoes of a device's list of values reach the managers described as those of one
    // setProperty per value: each for its own name and for the speaker its channel has when
    // the value is written (a speaker written on the way changes the later descriptions).
    const auto rig = [this] {
        ControllerFixture::Options options;
        options.driver = m_driver.get();
        options.adjustSetup = [](AController::Setup &setup) {
            setup.managers.factories[MS_Remote] = [](CController *c) { return std::make_unique<EchoRecorder>(c); };
        };
        auto f = std::make_unique<ControllerFixture>(options);
        answerAsAmplifier(*f, 0xA7000707u, 4);
        // The library's speaker follows the last one written.
        for (AnnouncingModule *module : { f->oca, f->can })
            module->onWritten = [module](const CDevicePropertyKey &key, const QVariant &value) {
                if (key.propertyName() == QLatin1String("Config_SpeakerId"))
                    module->answers.insert(QStringLiteral("speakerId"), value);
            };
        return f;
    };
    auto single = rig();
    auto listed = rig();
    const QList<quint16> ids = addTwinTovans(*single, *listed, { 5 });
    QCOMPARE(ids.size(), 1);
    const quint16 id = ids.first();
    const QStringList names { QStringLiteral("ChStatus_MsDelay"), QStringLiteral("Config_PotiLevel"),
                              QStringLiteral("Config_ChannelName") };
    AController::PropertyValues values;
    // 72 a TV array: the delay has a higher minimum with it.
    for (const quint16 speaker : { quint16(68), quint16(72), quint16(68) }) {
        values << qMakePair(CDevicePropertyKey(id, 2, QStringLiteral("Config_SpeakerId")), QVariant(speaker));
        for (int channel = 1; channel <= 3; ++channel)
            for (const QString &name : names)
                values << qMakePair(CDevicePropertyKey(id, channel, name),
                                    name == names.last() ? QVariant(QStringLiteral("Way %1").arg(channel)) : QVariant(8.0));
    }
    values << qMakePair(CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName")), QVariant(QStringLiteral("Stage")));
    for (ControllerFixture *f : { single.get(), listed.get() }) {
        holdDevices(*f);
        static_cast<EchoRecorder *>(f->controller->slotObject(MS_Remote))->heard.clear();
    }
    for (const auto &value : qAsConst(values))
        single->controller->setProperty(value.first, value.second);
    listed->controller->setProperties(id, values);
    const QStringList one = static_cast<EchoRecorder *>(single->controller->slotObject(MS_Remote))->heard;
    QCOMPARE(static_cast<EchoRecorder *>(listed->controller->slotObject(MS_Remote))->heard, one);
    // Every value was echoed, and the speakers gave one property's key two descriptions.
    const QString delay = CDevicePropertyKey(id, 1, names.first()).toString() + QLatin1Char('=');
    const QStringList delays = one.filter(delay);
    QCOMPARE(delays.size(), 3);
    QVERIFY2(delays.at(0) != delays.at(1) && delays.at(0) == delays.at(2), qPrintable(delays.join(QLatin1Char('\n'))));
}

void TestDeviceManager::driverDescriptionsFollowTheDatabase()
{
    // A description read again for another channel of the model is the driver's own answer,
    // whatever the record held before; a driver database read again describes anew and gives
    // its new default value.
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    ADevice *device = f->controller->deviceObject(id);
    QVERIFY(device && f->controller->remLib());
    const CDeviceGuid guid = f->controller->remLib()->deviceGUID(id);
    const auto described = [&](int channel, const QVariant &held) {
        CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(id, channel, QStringLiteral("Config_PotiLevel")));
        if (held.isValid()) {
            record.setValue(held);
            record.setDisplayName(QStringLiteral("held"));
            record.setValueStringIndex(7);
        }
        if (!device->devicePropertyInfo(record, guid, 1))
            record.setDisplayName(QStringLiteral("not described"));
        return record;
    };
    CDevicePropertyRecord direct;
    direct.setKey(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QVERIFY(device->devicePropertyInfo(direct, false));
    // The first look-up is made for a record that holds members of its own, which it keeps;
    // the next record is described as the driver describes it alone.
    const CDevicePropertyRecord first = described(1, QVariant(-3.0));
    QCOMPARE(first.displayName(), QStringLiteral("Level"));
    QCOMPARE(first.valueStringIndex(), 7);
    const CDevicePropertyRecord again = described(2, QVariant());
    QCOMPARE(again.constKey(), direct.constKey());
    QCOMPARE(again.validMembers(), direct.validMembers());
    QVERIFY(again.sameMembersIn(direct, ~0ull));

    const quorvel::RemLib::CDefaultValueParam param(CDevicePropertyKey(id, 2, QStringLiteral("Config_PotiLevel")));
    QCOMPARE(device->defaultDevicePropertyValue(&param, 1).toDouble(), 0.0);

    // Written with the driver's connection closed (it holds the file read-only), then read
    // again as an open reads it.
    const auto rewrite = [&](const char *set) {
        m_driver->closeDatabase(CRemoteDriver::CloseAll);
        bool done = false;
        {
            QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("descriptions"));
            sql.setDatabaseName(QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3"));
            if (sql.open()) {
                QSqlQuery query(sql);
                done = query.exec(QStringLiteral("UPDATE objects SET %1 WHERE Name = 'Config_PotiLevel'")
                                      .arg(QLatin1String(set)));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("descriptions"));
        return m_driver->openDatabase() == 0 && done;
    };
    const auto restore = qScopeGuard([&] { rewrite("DisplayName = 'Level', DefaultValue = '0'"); });
    QVERIFY(rewrite("DisplayName = 'Level renamed', DefaultValue = '-6'"));
    QCOMPARE(device->defaultDevicePropertyValue(&param, 1).toDouble(), -6.0);
    QCOMPARE(described(3, QVariant()).displayName(), QStringLiteral("Level renamed"));
    QCOMPARE(described(1, QVariant()).displayName(), QStringLiteral("Level renamed"));
}

void TestDeviceManager::syncMirrorsProjectHeldNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("mirrors");
    QTest::newRow("output mode") << "Settings_OutputMode" << 0 << QVariant(1) << true;
    QTest::newRow("device name") << "Settings_DeviceName" << 0 << QVariant(QStringLiteral("Mirrored")) << true;
    // The two-channel model's input mode is its own property; the family's name is not it.
    QTest::newRow("input mode") << "Settings_InputMode" << 0 << QVariant(2) << true;
    QTest::newRow("the family's input modes") << "Settings_InputModes" << 0 << QVariant(2) << false;
    QTest::newRow("firmware text") << "Fixed_FirmwareVersion" << 0 << QVariant(QStringLiteral("3.01")) << true;
    QTest::newRow("speaker id") << "Config_SpeakerId" << 2 << QVariant(25) << true;
    QTest::newRow("channel name") << "Config_ChannelName" << 2 << QVariant(QStringLiteral("Mid")) << true;
}

void TestDeviceManager::syncMirrorsProjectHeldNames()
{
    QFETCH(QString, name);
    QFETCH(int, channel);
    QFETCH(QVariant, value);
    QFETCH(bool, mirrors);
    auto f = tovanFixture(0xA7000106u, 2);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true); // its channels take their own names
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Kelo, QStringLiteral("Kelo"), 4, 4, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const auto mirrored = [c, id, channel, &name] { return recordMember(c, id, channel, name); };
    const QVariant before = mirrored();
    QVERIFY(before != value);
    ADevice *kelo = c->deviceObject(id);
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(id, channel, name));
    record.setFlags(DPF_Loaded);
    // A record without the value member is ignored.
    kelo->devicePropertySync(&record, nullptr, true);
    QCOMPARE(mirrored(), before);
    record.setValue(value);
    kelo->devicePropertySync(&record, nullptr, true);
    QCOMPARE(mirrored(), mirrors ? value : before);
}

void TestDeviceManager::speakerChangeRedescribesTheChannel()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey level(id, 2, QStringLiteral("Config_PotiLevel"));
    const CDevicePropertyKey other(id, 3, QStringLiteral("Config_PotiLevel"));
    const auto recordOf = [c](const CDevicePropertyKey &key) {
        auto record = std::make_unique<CDevicePropertyRecord>(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Min
                                                              | CDevicePropertyRecord::M_Max | CDevicePropertyRecord::M_Flags);
        record->setKey(key);
        c->getRecord(record.get());
        return record;
    };
    for (const CDevicePropertyKey &key : { level, other }) {
        c->addToMonitoring(key, 2);
        QVERIFY(c->setProperty(key, -7.0));
        // A description gone wrong.
        CDevicePropertyRecord spoilt;
        spoilt.setValidMembers(0);
        spoilt.setUniqueId(key.toString());
        spoilt.setMinValue(55.0);
        QVERIFY(c->setRecord(key.toString(), &spoilt) != 0);
    }
    const QVariant minimum = [&] {
        CDeviceProperty described;
        described.setKey(level);
        c->devicePropertyInfo(described);
        return described.minValue();
    }();
    QVERIFY(minimum.isValid() && minimum != QVariant(55.0));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(m_driver->SpeakerSetupInfo(68, setup));
    // The channel's properties get the driver's description for the new speaker; the value and
    // the other channels stay as they are.
    c->deviceObject(id)->deviceSpeakerIdChanged(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 2), setup);
    QCOMPARE(recordOf(level)->minValue().toDouble(), minimum.toDouble());
    QCOMPARE(recordOf(level)->value(), QVariant(-7.0));
    QCOMPARE(recordOf(other)->minValue(), QVariant(55.0));
}

void TestDeviceManager::speakerIdsFollowMultiWayGroups()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    for (int channel = 1; channel <= 4; ++channel) {
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
        c->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_ChannelName")), 2);
    }
    auto channelRecord = [c, id](int channel) {
        auto record = std::make_unique<CDeviceChannelRecord>(CDeviceChannelRecord::M_SpeakerSetup
                                                             | CDeviceChannelRecord::M_ChannelName);
        record->setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        c->getRecord(record.get());
        return record;
    };
    const auto speaker = [id](int channel) { return CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")); };
    QVERIFY(c->setProperty(speaker(1), 68));
    QVERIFY(c->setProperty(speaker(2), 68));
    // A 2-way setup on channel 3 of 4 takes channel 4 too.
    QVERIFY(c->setProperty(speaker(3), 11));
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 11);
    QCOMPARE(int(channelRecord(4)->speakerSetupId()), 11);
    // A name follows the group: the later way's property gets it too (this model's channel
    // records keep the device's name).
    const auto name = [id](int channel) {
        return CDevicePropertyKey(id, channel, QStringLiteral("Config_ChannelName")).toString();
    };
    QVERIFY(c->setProperty(CDevicePropertyKey(name(3)), QStringLiteral("Sub")));
    QCOMPARE(c->getProperty(DG_AmplifierProperty, 3, QString(), name(4)), QVariant(QStringLiteral("Sub")));
    QVERIFY(c->setProperty(CDevicePropertyKey(name(2)), QStringLiteral("Top")));
    QVERIFY(c->getProperty(DG_AmplifierProperty, 3, QString(), name(3)) == QVariant(QStringLiteral("Sub")));

    // On channel 2 it is no group's first channel: channel 3 keeps its own speaker.
    QVERIFY(c->setProperty(speaker(3), 68));
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 68);
    QVERIFY(c->setProperty(speaker(2), 11));
    QCOMPARE(int(channelRecord(2)->speakerSetupId()), 11);
    QCOMPARE(int(channelRecord(3)->speakerSetupId()), 68);
    QCOMPARE(int(channelRecord(1)->speakerSetupId()), 68);
}

void TestDeviceManager::speakerSelectionByOutputMode_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QList<int>>("pairModes");
    QTest::addColumn<QList<int>>("controlTypes");
    // Mode 6: pair A active, pair B mixed.
    QTest::newRow("four channels, mode 6") << 0xA7000707u << 6 << QList<int>({ 4, 0, 1, 2 })
                                           << QList<int>({ 2, 2, 1, 1 }) << QList<int>({ 5, 0, 5, 5 });
    QTest::newRow("four channels, mode 0") << 0xA7000707u << 0 << QList<int>({ 3, 3, 3, 3 })
                                           << QList<int>({ 0, 0, 0, 0 }) << QList<int>({ 3, 3, 3, 3 });
    QTest::newRow("two channels, active") << 0xA7000106u << 2 << QList<int>({ 4, 0 }) << QList<int>({ 2, 2 })
                                          << QList<int>({ 5, 0 });
    QTest::newRow("two channels, mixed") << 0xA7000106u << 1 << QList<int>({ 1, 2 }) << QList<int>({ 1, 1 })
                                         << QList<int>({ 3, 3 });
    // An unknown mode is said once per channel and changes nothing.
    QTest::newRow("four channels, mode 9") << 0xA7000707u << 9 << QList<int>({ 15, 15, 15, 15 })
                                           << QList<int>({ 9, 9, 9, 9 }) << QList<int>({ 5, 5, 5, 5 });
}

void TestDeviceManager::speakerSelectionByOutputMode()
{
    QFETCH(quint32, guid);
    QFETCH(int, mode);
    QFETCH(QList<int>, flags);
    QFETCH(QList<int>, pairModes);
    QFETCH(QList<int>, controlTypes);
    std::unique_ptr<ADevice> device(ADevice::createDevice(m_driver.get(), CDeviceGuid(guid)));
    MessageCapture messages;
    for (int channel = 1; channel <= flags.size(); ++channel) {
        CDevicePropertyRecord record;
        record.setKey(CDevicePropertyKey(1, channel, QStringLiteral("Config_SpeakerId")));
        // A list shown as something else keeps its control type where the rule allows.
        record.setControlType(quorvel::RemLib::RemoteDriver::SimpleControlType(controlTypes.at(channel - 1) == 3 ? 0 : 5));
        ADevice::SpeakerClassification classification = 15;
        ADevice::OutputMode outputMode = ADevice::OutputMode(mode);
        QVERIFY(device->prepareSpeakerPropertyRecordHelper(channel, &record, classification, outputMode));
        QCOMPARE(int(classification), flags.at(channel - 1));
        QCOMPARE(int(outputMode), pairModes.at(channel - 1));
        QCOMPARE(int(record.controlType()), controlTypes.at(channel - 1));
    }
    const QString unknown = QStringLiteral("Unknown output mode %1 !").arg(mode);
    QCOMPARE(messages.texts(), mode > 8 ? QStringList(QVector<QString>(flags.size(), unknown).toList()) : QStringList());
}

void TestDeviceManager::devicesWithSpeakersAndUnknownTypes()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    auto setup = [](quint16 id, int ways) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        info.setSpeakerId(id);
        info.setWayCount(ways);
        return info;
    };
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Loaded"), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = quorvel::CoreLib::DataTypes::CRemId(1, 8);
    answerBoth(*f, QStringLiteral("addDevice.id"), 8);
    f->gui->log.clear();
    // Channels 1 and 2 carry one 2-way setup; channel 3's speaker is not a Tovan's.
    const quint16 answer = devices->addDeviceAndSpeakers(
        quorvel::CoreLib::DataTypes::CDeviceKey(8), info, ADevice::OutputMode(0),
        { setup(11, 2), setup(37, 2), setup(7, 1), setup(68, 1) }, true);
    QCOMPARE(int(answer), 0);
    const QStringList calls = f->oca->calls + f->can->calls;
    const quint16 id = devices->deviceId(info.remId);
    QVERIFY(id != 0);
    QStringList speakers = calls.filter(QStringLiteral("addSpeaker"));
    QCOMPARE(speakers.size(), 4);
    QVERIFY2(speakers.at(1).endsWith(QStringLiteral(",2,11)")), qPrintable(speakers.join(' ')));
    const QStringList written = calls.filter(QStringLiteral("Config_SpeakerId"));
    QCOMPARE(written.size(), 2);
    QVERIFY(f->gui->lines("gui:showUnknownTypeDialog").isEmpty()); // queued
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->lines("gui:showUnknownTypeDialog"), QStringList({ QStringLiteral("gui:showUnknownTypeDialog %1 1").arg(id) }));

    // A type without a model: disabled, and the dialog of kind 0 comes later.
    quorvel::RemLib::CDeviceInfo unknown(QStringLiteral("?"), quorvel::CoreLib::DeviceType::Unknown);
    unknown.remId = quorvel::CoreLib::DataTypes::CRemId(1, 9);
    answerBoth(*f, QStringLiteral("addDevice.id"), 9);
    f->gui->log.clear();
    const quint16 other = devices->addDevice(unknown, false, 0);
    QVERIFY(other != 0);
    CDeviceRecord record(CDeviceRecord::M_Flags);
    record.setUniqueId(other);
    QVERIFY(f->controller->getRecord(&record));
    QVERIFY(record.flags().testFlag(DF_Disabled));
    QVERIFY(f->gui->lines("gui:showUnknownTypeDialog").isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(f->gui->lines("gui:showUnknownTypeDialog"), QStringList({ QStringLiteral("gui:showUnknownTypeDialog %1 0").arg(other) }));
}

void TestDeviceManager::projectHeldInitAndMatching_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QVariant>("differing");
    QTest::newRow("output mode") << "Settings_OutputMode" << 0 << QVariant(6);
    QTest::newRow("device name") << "Settings_DeviceName" << 0 << QVariant(QStringLiteral("Other"));
    QTest::newRow("input modes") << "Settings_InputModes" << 0 << QVariant(3);
    QTest::newRow("speaker id") << "Config_SpeakerId" << 2 << QVariant(68);
    QTest::newRow("channel name") << "Config_ChannelName" << 1 << QVariant(QStringLiteral("From the device"));
}

void TestDeviceManager::projectHeldInitAndMatching()
{
    QFETCH(QString, name);
    QFETCH(int, channel);
    QFETCH(QVariant, differing);
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const QVariant held = recordMember(c, id, channel, name);
    QVERIFY(held != differing);
    const CDevicePropertyKey key(id, channel, name);

    // The first filling takes the project's value, whatever the device had.
    CDevicePropertyRecord record;
    record.setKey(key);
    record.setValue(differing);
    devices->devicePropertyInit(record);
    QCOMPARE(record.value().toString(), held.toString());

    // Reports: ignored while connected but not initialised; once initialised the project's
    // value is taken and a differing one asks for an init, clearing the initialised flag.
    QSignalSpy requests(devices, &CDeviceManager::postDeviceInitRequest);
    const auto setStatus = [c, id](DeviceStatusFlags status) {
        CDeviceRecord device;
        device.setValidMembers(0);
        device.setStatus(status);
        c->setRecord(id, &device);
    };
    const auto initialised = [c, id] {
        CDeviceRecord device(CDeviceRecord::M_Status);
        device.setUniqueId(id);
        return c->getRecord(&device) && device.isInitialized();
    };
    CDeviceProperty reported;
    reported.setKey(key);
    reported.setValue(differing);
    setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    reported.setValue(held);
    QVERIFY(devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    reported.setValue(differing);
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    QVERIFY(!initialised());
    // A channel the project has no record of cannot differ.
    if (channel > 0) {
        setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
        reported.setKey(CDevicePropertyKey(id, 7, name));
        QVERIFY(devices->devicePropertyMatching(reported));
        QCOMPARE(requests.size(), 1);
    }
}

void TestDeviceManager::projectHeldValues()
{
    auto f = tovanFixture();
    CDeviceManager *devices = f->controller->deviceManager();
    const quint16 inside = addTovan(*f, 5, true);
    const quint16 outside = addTovan(*f, 6, false);
    holdDevices(*f);

    // The project's name fills a new record; a device outside the project is left alone.
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(inside, 0, QStringLiteral("Settings_DeviceName")));
    record.setValue(QStringLiteral("device's"));
    devices->devicePropertyInit(record);
    QCOMPARE(record.value(), QVariant(QStringLiteral("Amp 5")));
    record.setKey(CDevicePropertyKey(outside, 0, QStringLiteral("Settings_DeviceName")));
    record.setValue(QStringLiteral("device's"));
    devices->devicePropertyInit(record);
    QCOMPARE(record.value(), QVariant(QStringLiteral("device's")));

    // Reported values: connected but not initialised is ignored; initialised, a different
    // project-held value asks for an init instead of being stored.
    QSignalSpy requests(devices, &CDeviceManager::postDeviceInitRequest);
    CDeviceRecord status;
    status.setValidMembers(0);
    status.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    f->controller->setRecord(inside, &status);
    quorvel::RemLib::RemoteDriver::CDeviceProperty reported;
    reported.setKey(CDevicePropertyKey(inside, 0, QStringLiteral("Settings_DeviceName")));
    reported.setValue(QStringLiteral("Other"));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 0);
    status.setStatus(DeviceStatusFlags(DS_Found | DS_Connected | DS_Initialized));
    f->controller->setRecord(inside, &status);
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    // The mismatch cleared the initialised status; the init it asked for marks it again.
    f->controller->setRecord(inside, &status);
    reported.setValue(QStringLiteral("Amp 5"));
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")));
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(outside, 0, QStringLiteral("Settings_DeviceName")));
    QVERIFY(devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    // A speaker id compares with the channel's; the later way of a multi-way group never
    // takes a name from the device, and asks for nothing.
    for (int channel : { 1, 2 })
        f->controller->addToMonitoring(CDevicePropertyKey(inside, channel, QStringLiteral("Config_SpeakerId")), 2);
    QVERIFY(f->controller->setProperty(CDevicePropertyKey(inside, 1, QStringLiteral("Config_SpeakerId")), 11));
    reported.setKey(CDevicePropertyKey(inside, 2, QStringLiteral("Config_SpeakerId")));
    reported.setValue(11);
    QVERIFY(devices->devicePropertyMatching(reported));
    reported.setKey(CDevicePropertyKey(inside, 2, QStringLiteral("Config_ChannelName")));
    reported.setValue(QStringLiteral("From the device"));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 1);
    reported.setKey(CDevicePropertyKey(inside, 1, QStringLiteral("Config_ChannelName")));
    QVERIFY(!devices->devicePropertyMatching(reported));
    QCOMPARE(requests.size(), 2);

    // Defaults: a device property of a known device; other target types give nothing.
    QVariant value;
    QVERIFY(devices->devicePropertyDefaultValue(2, CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")).toString(), value));
    QVERIFY(value.isValid());
    for (int target : { 3, 4, 5 }) {
        QVariant untouched(42);
        QVERIFY(!devices->devicePropertyDefaultValue(target, CDevicePropertyKey(inside, 1, QStringLiteral("Config_PotiLevel")).toString(), untouched));
        QCOMPARE(untouched, QVariant(42));
    }
    QVERIFY(!devices->devicePropertyDefaultValue(2, QString(), value));

    // Found but not connected: a connection problem.
    status.setStatus(DeviceStatusFlags(DS_Found));
    f->controller->setRecord(outside, &status);
    QList<quint16> ids { inside, outside };
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, nullptr, false));
    QCOMPARE(ids, QList<quint16>({ inside, outside }));
    answerBoth(*f, QStringLiteral("deviceInfo"), true);
    QStringList addresses;
    QVERIFY(devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
    QCOMPARE(ids, QList<quint16>({ outside }));
    QCOMPARE(addresses.size(), 1);
    ids = { inside };
    QVERIFY(!devices->containsDeviceWithConnectionProblem(ids, &addresses, true));
}

void TestDeviceManager::outputModeWriteChecksSpeakersOnlyWhenChanged()
{
    auto f = tovanFixture(0xA7000105u, 2);
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Mirra, QStringLiteral("Mirra"), 3, 3, true);
    QVERIFY(id != 0);
    holdDevices(*f);
    ADevice *mirra = f->controller->deviceObject(id);
    QCOMPARE(QString::fromLatin1(className(mirra)), QStringLiteral("CDeviceMirra"));
    const CDevicePropertyKey mode(id, 0, QStringLiteral("Settings_OutputMode"));
    auto speakerWrites = [&f] {
        return (f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId")).size();
    };
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca) }) {
        module->answers.insert(QStringLiteral("deviceProperty"), 1);
        module->calls.clear();
    }
    // The mode the device already has, and a refused write: no speaker is touched.
    QVERIFY(mirra->setDeviceProperty(mode, 1));
    answerBoth(*f, QStringLiteral("setDeviceProperty"), false);
    QVERIFY(!mirra->setDeviceProperty(mode, 2));
    QCOMPARE(speakerWrites(), 0);
    QCOMPARE((f->oca->calls + f->can->calls).filter(QStringLiteral("deviceProperty(")).size(), 2);
    // A new mode the device takes: a channel whose speaker the mode does not allow gets the
    // one the driver names, on the device and, where the project holds the channel's
    // speaker, in its record. An active pair: one 2-way speaker on channel 1, which the
    // project carries over to channel 2, so channel 2 then needs no write.
    for (int channel : { 1, 2 })
        f->controller->addToMonitoring(CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId")), 2);
    answerBoth(*f, QStringLiteral("setDeviceProperty"), true);
    answerBoth(*f, QStringLiteral("deviceProperty"), 0);
    f->oca->calls.clear();
    f->can->calls.clear();
    QVERIFY(mirra->setDeviceProperty(mode, 2));
    const QStringList written = (f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId"));
    QCOMPARE(written.size(), 1);
    QVERIFY2(written.first().endsWith(QStringLiteral("/1/Config_SpeakerId/0,11)")), qPrintable(written.first()));
    for (int channel : { 1, 2 }) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        QCOMPARE(int(record.speakerSetupId()), 11);
    }
}

void TestDeviceManager::outputModeMirrorsAndRefreshesSpeakerLists()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    AController *c = f->controller.get();
    const CDevicePropertyKey mode(id, 0, QStringLiteral("Settings_OutputMode"));
    c->addToMonitoring(mode, 2);
    QStringList speakerKeys;
    for (int channel = 1; channel <= 4; ++channel) {
        const CDevicePropertyKey key(id, channel, QStringLiteral("Config_SpeakerId"));
        c->addToMonitoring(key, 2);
        speakerKeys.append(key.toString());
    }
    auto speakerChanges = [&f, &speakerKeys] {
        QStringList lines;
        for (const QString &key : qAsConst(speakerKeys))
            lines += f->gui->lines("gui:dataChanged 4 " + key);
        return lines;
    };
    CDeviceRecord device(CDeviceRecord::M_OutputMode);
    device.setUniqueId(id);
    QVERIFY(c->getRecord(&device));
    const int before = int(device.outputMode());

    // The mode the project holds: nothing is rewritten.
    f->gui->log.clear();
    c->setProperty(mode, before);
    QCOMPARE(speakerChanges(), QStringList());

    // A new mode lands in the device record and rewrites the channels' speaker lists; the
    // second channel of an active pair offers none. (The amplifier already reports the
    // mode: the family's write does not re-check the speakers.)
    answerBoth(*f, QStringLiteral("deviceProperty"), 6);
    QVERIFY(c->setProperty(mode, 6));
    QVERIFY(c->getRecord(&device));
    QCOMPARE(int(device.outputMode()), 6);
    QVERIFY2(!speakerChanges().isEmpty(), qPrintable(f->gui->log.join('\n')));
    CDevicePropertyRecord second(CDevicePropertyRecord::M_ControlType);
    second.setUniqueId(speakerKeys.at(1));
    QVERIFY(c->getRecord(&second));
    QCOMPARE(int(second.controlType()), 0);
}

namespace {

// Runs body from inside a running event loop (where the slices give the loop its turns) and
// keeps the loop going until done answers true; bounded.
void runInEventLoop(const std::function<void()> &body, const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, body);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void TestDeviceManager::deviceReportsWorkedInSlicesInOrder()
{
    auto f = tovanFixture();
    AController *c = f->controller.get();
    c->setSliceBudgetMs(0);
    constexpr int kDevices = 5;
    const auto present = [&] {
        int count = 0;
        for (int i = 0; i < kDevices; ++i) {
            CDeviceRecord record(CDeviceRecord::M_Flags);
            record.setUniqueId(quint16(60 + i));
            count += c->getRecord(&record) ? 1 : 0;
        }
        return count;
    };
    int presentAfterReports = -1;
    bool waitedAfterReports = false;
    int presentAtProbe = -1;
    runInEventLoop(
        [&] {
            // A listing and an Offline as the libraries report them: each device found, then
            // connected, then offline, all in one run without a return to the loop.
            for (int i = 0; i < kDevices; ++i) {
                quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(i), quorvel::CoreLib::DeviceType::Tovan);
                info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(20 + i));
                info.source = quorvel::RemLib::DS_Scan;
                emit c->remLib()->deviceAdded(quint16(60 + i), info);
                info.source = quorvel::RemLib::DS_Connected;
                emit c->remLib()->deviceSourceChanged(quint16(60 + i), info, quorvel::RemLib::DS_Scan);
                info.source = quorvel::RemLib::DS_Offline;
                emit c->remLib()->deviceSourceChanged(quint16(60 + i), info, quorvel::RemLib::DS_Connected);
            }
            presentAfterReports = present();
            waitedAfterReports = c->isDeviceWorkPending();
            // Queued behind the first slice: runs while reports still wait.
            QTimer::singleShot(0, [&] { presentAtProbe = present(); });
        },
        [&] { return presentAtProbe >= 0 && !c->isDeviceWorkPending(); });
    // With no budget, the first report is taken in at once and the rest wait for later turns.
    QCOMPARE(presentAfterReports, 1);
    QVERIFY(waitedAfterReports);
    QVERIFY2(presentAtProbe >= 1 && presentAtProbe < kDevices, qPrintable(QString::number(presentAtProbe)));
    QVERIFY(!c->isDeviceWorkPending());
    // All listed, each once, and each ends offline: its reports kept their order.
    QCOMPARE(present(), kDevices);
    QStringList ids;
    QVERIFY(c->listValueRecordIdentifiers(DG_Device, ids));
    QCOMPARE(ids.removeDuplicates(), 0);
    for (int i = 0; i < kDevices; ++i) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(quint16(60 + i));
        QVERIFY(c->getRecord(&record));
        QCOMPARE(record.status(), DeviceStatusFlags());
    }

    // A report while others wait, then Online: what waits is taken in before any interface
    // opens, in order.
    runInEventLoop(
        [&] {
            quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp 0"), quorvel::CoreLib::DeviceType::Tovan);
            info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(20));
            info.source = quorvel::RemLib::DS_Connected;
            emit c->remLib()->deviceSourceChanged(60, info, quorvel::RemLib::DS_Offline);
            emit c->remLib()->deviceSourceChanged(61, info, quorvel::RemLib::DS_Offline);
            QVERIFY(c->isDeviceWorkPending());
            c->finishDeviceWork();
            QVERIFY(!c->isDeviceWorkPending());
        },
        [&] { return true; });
    for (const quint16 id : { quint16(60), quint16(61) }) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record));
        QVERIFY(record.status().testFlag(DS_Connected));
    }
}

void TestDeviceManager::directCallsAndValuesKeepTheReportsOrder()
{
    // A first device's report runs at once (the turn is fresh), the second one's waits; what
    // the controller then does to the second device, or a value the library then reports,
    // comes after it.
    struct Case
    {
        const char *name;
        std::function<void(ControllerFixture &, quint16 waiting)> act;
        std::function<void(ControllerFixture &, quint16 waiting)> check;
    };
    const auto listed = [](ControllerFixture &f, quint16 id, bool *inProject = nullptr) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        const bool found = f.controller->getRecord(&record);
        if (inProject)
            *inProject = found && record.isInProject();
        return found;
    };
    CDevicePropertyKey level;
    const QList<Case> cases = {
        { "removed while its report waits",
          [](ControllerFixture &f, quint16 waiting) { f.controller->deviceManager()->removeDevice(waiting); },
          [&](ControllerFixture &f, quint16 waiting) { QVERIFY(!listed(f, waiting)); } },
        { "put into the project while its report waits",
          [](ControllerFixture &f, quint16 waiting) {
              f.controller->deviceManager()->setDeviceInProject(waiting, IPA_Add);
          },
          [&](ControllerFixture &f, quint16 waiting) {
              bool inProject = false;
              QVERIFY(listed(f, waiting, &inProject));
              QVERIFY(inProject);
          } },
        { "a value reported while a device's report waits",
          [&](ControllerFixture &f, quint16) {
              CDeviceProperty value;
              value.setKey(level);
              value.setValue(-9.0);
              emit f.controller->remLib()->devicePropertyChanged(value);
              // Not overtaking: it waits too.
              QCOMPARE(f.gui->lines("gui:dataChanged 4"), QStringList());
          },
          [&](ControllerFixture &f, quint16 waiting) {
              const auto at = [&](const QString &start) {
                  for (int i = 0; i < f.gui->log.size(); ++i) {
                      if (f.gui->log.at(i).startsWith(start))
                          return i;
                  }
                  return -1;
              };
              const int added = at(QStringLiteral("gui:dataAdded 1 %1 ").arg(waiting));
              const int changed = at("gui:dataChanged 4 " + level.toString());
              QVERIFY2(added >= 0 && changed > added, qPrintable(f.gui->log.join('\n')));
          } },
    };
    for (const Case &c : cases) {
        auto f = tovanFixture();
        AController *controller = f->controller.get();
        const quint16 monitored = addTovan(*f, 5, true);
        holdDevices(*f);
        level = CDevicePropertyKey(monitored, 1, QStringLiteral("Config_PotiLevel"));
        controller->addToMonitoring(level, 2);
        controller->setSliceBudgetMs(0);
        f->gui->log.clear();
        MessageCapture messages;
        constexpr quint16 kWaiting = 61;
        bool waited = false;
        runInEventLoop(
            [&] {
                for (const quint16 id : { quint16(60), kWaiting }) {
                    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id),
                                                      quorvel::CoreLib::DeviceType::Tovan);
                    info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(id - 40));
                    info.source = quorvel::RemLib::DS_Scan;
                    emit controller->remLib()->deviceAdded(id, info);
                }
                waited = controller->isDeviceWorkPending() && !listed(*f, kWaiting);
                c.act(*f, kWaiting);
            },
            [&] { return !controller->isDeviceWorkPending(); });
        QVERIFY2(waited, c.name);
        QVERIFY2(!controller->isDeviceWorkPending(), c.name);
        c.check(*f, kWaiting);
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
        QVERIFY2(messages.texts(QtWarningMsg).isEmpty(), qPrintable(messages.texts(QtWarningMsg).join('\n')));
    }
}

void TestDeviceManager::deviceListAppliedInSlicesWithoutNestedLoop()
{
    // A list whose first row moves a device of the project to another remote id (monitoring
    // is held off meanwhile, and given back when the list ends), then three devices from
    // outside into the project.
    // Between its slices something else acts on the devices: the list ends first.
    struct Case
    {
        const char *name;
        std::function<void(AController &, const QList<quint16> &)> interrupt;
        bool lastInProject;
    };
    const QList<Case> cases = {
        { "a second list", [](AController &c, const QList<quint16> &ids) {
              CDeviceRecord out;
              out.setDeviceId(ids.last());
              out.setInProject(false);
              QVERIFY(c.setDeviceRecordList({ out }));
          }, false },
        { "an Offline request", [](AController &c, const QList<quint16> &) {
              c.onRequestAppOnlineModeChange(AOOM_Offline);
          }, true },
    };
    for (const Case &test : cases) {
        auto f = tovanFixture();
        AController *c = f->controller.get();
        constexpr int kDevices = 4;
        QList<quint16> ids;
        for (int i = 0; i < kDevices; ++i)
            ids << addTovan(*f, quint8(30 + i), i == 0);
        const auto inProject = [&] {
            int count = 0;
            for (const quint16 id : qAsConst(ids)) {
                CDeviceRecord record(CDeviceRecord::M_Flags);
                record.setUniqueId(id);
                count += c->getRecord(&record) && record.isInProject() ? 1 : 0;
            }
            return count;
        };
        QList<CDeviceRecord> rows;
        CDeviceRecord moved;
        moved.setDeviceId(ids.first());
        moved.setRemId(quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(50)));
        rows << moved;
        for (const quint16 id : ids.mid(1)) {
            CDeviceRecord row;
            row.setDeviceId(id);
            row.setInProject(true);
            rows << row;
        }
        const ApplicationOperationMode before = appOpMode;
        const auto restore = qScopeGuard([before] { appOpMode = before; });
        appOpMode = AOM_Edit;
        const ApplicationOperationMode opMode = appOpMode;
        c->setSliceBudgetMs(0);
        bool inside = false;
        bool ranInside = false;
        bool applied = false;
        int afterReturn = -1;
        int atInterrupt = -1;
        bool interrupted = false;
        runInEventLoop(
            [&] {
                // Nothing else runs while the list's call is under way.
                QTimer::singleShot(0, [&] { ranInside = ranInside || inside; });
                inside = true;
                applied = c->setDeviceRecordList(rows);
                inside = false;
                afterReturn = inProject();
                QTimer::singleShot(0, [&] {
                    test.interrupt(*c, ids);
                    atInterrupt = inProject();
                    interrupted = true;
                });
            },
            [&] { return interrupted && !c->isDeviceWorkPending(); });
        QVERIFY2(applied, test.name);
        QVERIFY2(!ranInside, test.name);
        // The loop had its turn while rows were still to go.
        QVERIFY2(afterReturn >= 0 && afterReturn < kDevices, qPrintable(QString::number(afterReturn)));
        QVERIFY2(interrupted, test.name);
        // The interruption found the list done, and it ends in the modes it found.
        QCOMPARE(atInterrupt, test.lastInProject ? kDevices : kDevices - 1);
        QCOMPARE(inProject(), test.lastInProject ? kDevices : kDevices - 1);
        QCOMPARE(int(appOpMode), int(opMode));
        CDeviceRecord first(CDeviceRecord::M_RemId);
        first.setUniqueId(ids.first());
        QVERIFY(c->getRecord(&first));
        QCOMPARE(first.remId(), moved.remId());
        QCOMPARE(c->progressHandler() ? int(c->progressHandler()->progressState()) : 0,
                 int(CProgressHandler::PS_Idle));
    }
}

void TestDeviceManager::aListsSliceReachesTheFacadeAsBatches()
{
    // Amplifiers put into the project by a list in one slice: the facade hears their changes
    // and their channels' as one batch per type and changed members, the amplifiers in the
    // list's order, after the slice's rows are done.
    auto f = tovanFixture();
    AController *c = f->controller.get();
    constexpr int kDevices = 3;
    QList<quint16> ids;
    QList<CDeviceRecord> rows;
    for (int i = 0; i < kDevices; ++i) {
        ids << addTovan(*f, quint8(30 + i), false);
        CDeviceRecord row;
        row.setDeviceId(ids.last());
        row.setInProject(true);
        rows << row;
    }
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    c->setSliceBudgetMs(60000);
    QStringList single;
    QHash<QString, QStringList> batches; // "type changes" -> ids
    int rowsDone = 0;
    int rowsDoneAtBatch = -1;
    QObject listening; // goes before what its receivers write to
    QObject::connect(f->gui.get(), &AGuiInterface::dataChanged, &listening,
                     [&](DataType type, QVariant id, quint64, QVariant) {
                         if (type == DT_Device || type == DT_DeviceChannel)
                             single << QStringLiteral("%1 %2").arg(int(type)).arg(id.toString());
                     });
    QObject::connect(f->gui.get(), &AGuiInterface::dataChangedList, &listening,
                     [&](DataType type, QVariantList list, quint64 changes) {
                         if (type != DT_Device && type != DT_DeviceChannel)
                             return;
                         if (type == DT_Device && rowsDoneAtBatch < 0)
                             rowsDoneAtBatch = rowsDone;
                         QStringList &batch = batches[QStringLiteral("%1 %2").arg(int(type)).arg(changes, 0, 16)];
                         for (const QVariant &id : qAsConst(list))
                             batch << id.toString();
                     });
    // The list's progress counts each row as it is done.
    QObject::connect(f->gui.get(), &AGuiInterface::progressUpdate, &listening, [&] { ++rowsDone; });
    QVERIFY(c->setDeviceRecordList(rows));
    QVERIFY(waitUntil([&] { return !c->isDeviceWorkPending(); }, 5000));
    QVERIFY2(single.isEmpty(), qPrintable(single.join(", ")));
    // Every row was done before the first batch went out.
    QCOMPARE(rowsDoneAtBatch, kDevices);
    QStringList expected;
    for (const quint16 id : qAsConst(ids))
        expected << QString::number(id);
    // Each amplifier once in each batch of its kind, in the list's order.
    QStringList channelIds;
    int deviceBatches = 0;
    for (auto it = batches.cbegin(); it != batches.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("%1 ").arg(int(DT_Device)))) {
            ++deviceBatches;
            QCOMPARE(it.value(), expected);
        } else {
            channelIds << it.value();
        }
    }
    QVERIFY(deviceBatches > 0);
    for (const quint16 id : qAsConst(ids))
        QVERIFY2(channelIds.contains(QStringLiteral("%1/1").arg(id)), qPrintable(channelIds.join(", ")));
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record) && record.isInProject());
    }
}

namespace {
// Every row of the working database's device tables, keyed by table and row key, as text.
QMap<QString, QString> deviceTableRows(const QSqlDatabase &db)
{
    QMap<QString, QString> rows;
    QSqlQuery sql(db);
    const struct
    {
        const char *table;
        const char *key;
    } tables[] = { { "Devices", "Id" }, { "DeviceChannels", "DeviceId, DeviceChannel" } };
    for (const auto &table : tables) {
        if (!sql.exec(QStringLiteral("SELECT %1, * FROM %2").arg(QLatin1String(table.key), QLatin1String(table.table))))
            return { { QStringLiteral("error"), sql.lastError().text() } };
        const int keys = QString::fromLatin1(table.key).count(QLatin1Char(',')) + 1;
        while (sql.next()) {
            QStringList key{ QLatin1String(table.table) };
            QStringList values;
            for (int i = 0; i < sql.record().count(); ++i)
                (i < keys ? key : values) << sql.value(i).toString();
            rows.insert(key.join(QLatin1Char('/')), values.join(QLatin1Char('|')));
        }
    }
    return rows;
}
} // namespace

void TestDeviceManager::aListsSliceWritesEachRowOnce()
{
    // A list's slice writes each device's and channel's row once, as the slice leaves it: a
    // remote id swap (one amplifier stepping aside, then to the other's id) and amplifiers
    // coming into the project. Its rows end as those of the same changes in lists of their own.
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    using quorvel::CoreLib::DataTypes::CRemId;
    struct Rig
    {
        std::unique_ptr<ControllerFixture> f;
        QList<quint16> ids;
    };
    const auto rig = [this] {
        Rig r{ tovanFixture(), {} };
        for (const quint8 remId : { 5, 6, 7, 8 })
            r.ids << addTovan(*r.f, remId, remId < 7);
        return r;
    };
    const auto lists = [](const QList<quint16> &ids) {
        CDeviceRecord toSix;
        toSix.setDeviceId(ids.at(0));
        toSix.setRemId(CRemId(1, 6));
        CDeviceRecord toFive;
        toFive.setDeviceId(ids.at(1));
        toFive.setRemId(CRemId(1, 5));
        QList<QList<CDeviceRecord>> lists{ { toSix, toFive } };
        for (const quint16 id : ids.mid(2)) {
            CDeviceRecord added;
            added.setDeviceId(id);
            added.setInProject(true);
            lists.append({ added });
        }
        return lists;
    };

    Rig gathered = rig();
    QSqlDatabase db = QSqlDatabase::database(gathered.f->controller->currentProject()->connectionName(), false);
    QVERIFY(db.isOpen());
    const QMap<QString, QString> atStart = deviceTableRows(db);
    StatementTrace trace(db.connectionName());
    QVERIFY(trace.isValid());
    QList<CDeviceRecord> whole;
    for (const auto &list : lists(gathered.ids))
        whole << list;
    QVERIFY(gathered.f->controller->setDeviceRecordList(whole));
    QVERIFY(waitUntil([&] { return !gathered.f->controller->isDeviceWorkPending(); }, 5000));
    const QMap<QString, QString> atEnd = deviceTableRows(db);
    // One write for each row that changed, none for the others.
    QMap<QString, int> changed;
    for (auto it = atEnd.cbegin(); it != atEnd.cend(); ++it)
        if (atStart.value(it.key()) != it.value())
            ++changed[it.key().section(QLatin1Char('/'), 0, 0)];

    QCOMPARE(changed.value(QStringLiteral("Devices")), 4);
    QCOMPARE(changed.value(QStringLiteral("DeviceChannels")), 8); // the added amplifiers' four each
    for (const QString table : { QStringLiteral("Devices"), QStringLiteral("DeviceChannels") }) {
        const QStringList writes = trace.startingWith(QStringLiteral("UPDATE '%1'").arg(table))
            + trace.startingWith(QStringLiteral("INSERT into '%1'").arg(table));
        QVERIFY2(writes.size() == changed.value(table), qPrintable(table + QLatin1String(": ") + writes.join(QLatin1String("; "))));
    }
    // The rows hold what the records hold.
    CDeviceRecord first(CDeviceRecord::M_RemId);
    first.setDeviceId(gathered.ids.at(0));
    QVERIFY(gathered.f->controller->getRecord(&first));
    QCOMPARE(first.remId(), CRemId(1, 6));
    QSqlQuery sql(db);
    QVERIFY(sql.exec(QStringLiteral("SELECT SubnetId, DeviceId FROM Devices WHERE Id = %1").arg(first.deviceId()))
            && sql.next());
    QCOMPARE(CRemId(quint8(sql.value(0).toUInt()), quint8(sql.value(1).toUInt())), first.remId());

    Rig apart = rig();
    for (const auto &list : lists(apart.ids)) {
        QVERIFY(apart.f->controller->setDeviceRecordList(list));
        QVERIFY(waitUntil([&] { return !apart.f->controller->isDeviceWorkPending(); }, 5000));
    }
    QCOMPARE(apart.ids, gathered.ids);
    QCOMPARE(deviceTableRows(QSqlDatabase::database(apart.f->controller->currentProject()->connectionName(), false)),
             atEnd);
}

void TestDeviceManager::anInitAskedForDuringAListWaitsForItsRows()
{
    // A report asks for a connected amplifier's init while a list still has rows to go: the
    // init takes its place in the device work, between two of the list's slices, and the rows
    // still take a turn of the loop each (the init's first write must not work the whole rest
    // of the list at once).
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit; // monitoring on from the start: the manager initialises devices
    auto f = tovanFixture();
    holdDevices(*f);
    AController *c = f->controller.get();
    CDeviceManager *devices = c->deviceManager();
    constexpr quint8 kTargetNumber = 20; // the scripted library's id of the device too
    const quint16 target = addTovan(*f, kTargetNumber, true);
    CDeviceRecord found;
    found.setValidMembers(0);
    found.setStatus(DeviceStatusFlags(DS_Found | DS_Connected));
    c->setRecord(target, &found);
    constexpr int kDevices = 5;
    QList<CDeviceRecord> rows;
    for (int i = 0; i < kDevices; ++i) {
        CDeviceRecord row;
        row.setDeviceId(addTovan(*f, quint8(30 + i), false));
        row.setInProject(true);
        rows << row;
    }
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    devices->resetDeviceInitFlag(target);
    c->setSliceBudgetMs(0);

    // The init's writes at the library, seen at each row and each turn of the loop.
    const QString written = QStringLiteral("setDeviceProperty(%1/").arg(kTargetNumber);
    const auto initWrites = [&] { return (f->can->calls + f->oca->calls).filter(written).size(); };
    const int writesBefore = initWrites();
    QStringList order;
    const auto note = [&](const QString &what) {
        if (initWrites() > writesBefore && !order.contains(QStringLiteral("init")))
            order << QStringLiteral("init");
        if (what != QLatin1String("turn") || order.isEmpty() || order.last() != what)
            order << what;
    };
    QObject listening;
    QObject::connect(f->gui.get(), &AGuiInterface::progressUpdate, &listening, [&] { note(QStringLiteral("row")); });
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, &listening, [&] { note(QStringLiteral("turn")); });
    turns.start(0);
    runInEventLoop(
        [&] {
            QVERIFY(c->setDeviceRecordList(rows));
            emit devices->postDeviceInitRequest(target);
        },
        [&] { return order.contains(QStringLiteral("init")) && !c->isDeviceWorkPending(); });
    turns.stop();
    const QString seen = order.join(QLatin1Char(' '));
    QCOMPARE(order.count(QStringLiteral("row")), kDevices);
    QVERIFY2(order.contains(QStringLiteral("init")), qPrintable(seen));
    QVERIFY2(!seen.contains(QLatin1String("row row")), qPrintable(seen));
    CDeviceRecord initialised(CDeviceRecord::M_Status);
    initialised.setUniqueId(target);
    QVERIFY(c->getRecord(&initialised));
    QVERIFY(initialised.isInitialized());
}

void TestDeviceManager::nestedEventsInsideARowRunNoOtherWork()
{
    // The progress of a list processes what is pending at some of its updates, as a progress
    // window does a few dozen times a second. A device's report that arrives between two
    // slices waits behind the list's rest; it and what comes after it run between two rows,
    // never inside one, and the list still gives the loop its turns.
    auto f = tovanFixture();
    AController *c = f->controller.get();
    constexpr int kDevices = 4;
    QList<quint16> ids;
    for (int i = 0; i < kDevices; ++i)
        ids << addTovan(*f, quint8(30 + i), false);
    QList<CDeviceRecord> rows;
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord row;
        row.setDeviceId(id);
        row.setInProject(true);
        rows << row;
    }
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    appOpMode = AOM_Edit;
    c->setSliceBudgetMs(0);

    QStringList order;
    int rowDepth = 0;
    int updates = 0;
    bool arrived = false;
    bool reported = false;
    const auto report = [&] {
        arrived = true;
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp"), quorvel::CoreLib::DeviceType::Tovan);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(33));
        info.source = quorvel::RemLib::DS_Connected;
        emit c->remLib()->deviceSourceChanged(ids.last(), info, quorvel::RemLib::DS_Offline);
        c->runDeviceWork([&] {
            order << (rowDepth > 0 ? QStringLiteral("report inside a row") : QStringLiteral("report"));
            reported = true;
        });
    };
    const QMetaObject::Connection connection = connect(f->gui.get(), &AGuiInterface::progressUpdate, this, [&] {
        order << QStringLiteral("row>");
        ++rowDepth;
        // The first row's update leaves the events to the loop, where a report comes in
        // between two slices; the updates after it process what is pending.
        if (++updates == 1)
            QTimer::singleShot(0, this, report);
        else if (arrived)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        --rowDepth;
        order << QStringLiteral("<row");
    });
    const auto cleanup = qScopeGuard([connection] { QObject::disconnect(connection); });
    int afterReturn = -1;
    runInEventLoop(
        [&] {
            QVERIFY(c->setDeviceRecordList(rows));
            afterReturn = updates;
        },
        [&] { return reported && updates == kDevices && rowDepth == 0 && !c->isDeviceWorkPending(); });
    QVERIFY2(reported, qPrintable(order.join(' ')));
    QCOMPARE(afterReturn, 1);
    // Every row whole, the report once, between two rows.
    QStringList expected;
    for (int i = 0; i < kDevices; ++i)
        expected << QStringLiteral("row>") << QStringLiteral("<row");
    QStringList rowsOnly = order;
    QVERIFY2(rowsOnly.removeAll(QStringLiteral("report")) == 1, qPrintable(order.join(' ')));
    QVERIFY2(rowsOnly == expected, qPrintable(order.join(' ')));
    QCOMPARE(order.indexOf(QStringLiteral("report")) % 2, 0);
    for (const quint16 id : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        QVERIFY(c->getRecord(&record));
        QVERIFY(record.isInProject());
    }
    CDeviceRecord reportedDevice(CDeviceRecord::M_Status);
    reportedDevice.setUniqueId(ids.last());
    QVERIFY(c->getRecord(&reportedDevice));
    QVERIFY(reportedDevice.status().testFlag(DS_Connected));
    QCOMPARE(int(c->progressHandler()->progressState()), int(CProgressHandler::PS_Idle));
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

void TestDeviceManager::propertyListsOfADevice()
{
    auto f = tovanFixture(0xA7000106u, 2);
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Kelo, QStringLiteral("Kelo"), 4, 4, true);
    holdDevices(*f);
    ADevice *kelo = f->controller->deviceObject(id);
    QVERIFY(kelo);
    // Two channels of four records each; the filters are configuration filters.
    QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> list;
    QCOMPARE(kelo->createDevicePropertiesList({ QStringLiteral("Eq_Fg"), QStringLiteral("No_Such") }, id, list), 8);
    QStringList places;
    for (const auto &p : qAsConst(list))
        places.append(QStringLiteral("%1.%2").arg(p.deviceChannel()).arg(p.record()));
    QCOMPARE(places, QStringList({ "1.1", "1.2", "1.3", "1.4", "2.1", "2.2", "2.3", "2.4" }));
    list.clear();
    QCOMPARE(kelo->createDevicePropertiesList({ QStringLiteral("Config_Filter1") }, id, list), 2);
    for (const auto &p : qAsConst(list))
        QVERIFY(p.flags().testFlag(quorvel::RemLib::RemoteDriver::PropertyConfigFilter));
    // Only the last character names the filter.
    QMap<double, QString> twelve;
    QMap<double, QString> two;
    QCOMPARE(kelo->valueStringList(QStringLiteral("Config_Filter12"), 7, 0, 0, 0, twelve),
             kelo->valueStringList(QStringLiteral("Config_Filter2"), 7, 0, 0, 0, two));
    QCOMPARE(twelve, two);
    // A final stop takes every polling request away.
    f->controller->startPolling();
    QCOMPARE(f->controller->stopPolling(true), 0);
}

void TestDeviceManager::speakerCheckWithoutDriverRuleKeepsSpeakers()
{
    // The family base model has no speaker rule in the driver: its answer is invalid.
    auto f = tovanFixture(0xA7000108u, 4);
    const quint16 id = addAmplifier(*f, quorvel::CoreLib::DeviceType::Lx, QStringLiteral("Lx"), 5, 5, true);
    holdDevices(*f);
    ADevice *lx = f->controller->deviceObject(id);
    QCOMPARE(QString::fromLatin1(className(lx)), QStringLiteral("CDeviceLx"));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(m_driver->SpeakerSetupInfo(68, setup));
    CDeviceChannelRecord first;
    first.setValidMembers(0);
    first.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 1));
    first.setSpeakerSetup(&setup);
    QVERIFY(f->controller->setRecord(first.deviceChannelId().toString(), &first) != 0);
    QList<int> before;
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        before.append(record.speakerSetupId());
    }
    QCOMPARE(before.first(), 68);
    f->oca->calls.clear();
    f->can->calls.clear();
    lx->fixSpeakerIdOnOutputModeChange(CDevicePropertyKey(id, 0, QStringLiteral("Settings_OutputMode")), 0, 6);
    QCOMPARE((f->oca->calls + f->can->calls).filter(QStringLiteral("Config_SpeakerId")), QStringList());
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, channel));
        QVERIFY(f->controller->getRecord(&record));
        QCOMPARE(int(record.speakerSetupId()), before.at(channel - 1));
    }
}

void TestDeviceManager::groupPropertyDefaultIsTheSmallest()
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.adjustSetup = [](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [](CController *c) { return std::make_unique<GroupMembers>(c); };
    };
    ControllerFixture f(options);
    answerAsAmplifier(f, 0xA7000707u, 4);
    const quint16 id = addTovan(f, 5, true);
    auto *group = static_cast<GroupMembers *>(f.controller->slotObject(MS_Remote));
    // Defaults 1, -40 and -20: the smallest, as a real number.
    group->members = { CDevicePropertyKey(id, 1, QStringLiteral("Config_InputEnable1")),
                       CDevicePropertyKey(id, 1, QStringLiteral("Settings_InputOverrideThreshold")),
                       CDevicePropertyKey(999, 1, QStringLiteral("Config_InputEnable1")), // no device object
                       CDevicePropertyKey(id, 1, QStringLiteral("Config_FreqGenLevel")) };
    const quorvel::CoreLib::DataTypes::CGroupPropertyKey key(1, QStringLiteral("Gain"), 0);
    QVariant value;
    QVERIFY(f.controller->deviceManager()->devicePropertyDefaultValue(key, value));
    QCOMPARE(value.type(), QVariant::Double);
    QCOMPARE(value.toDouble(), -40.0);
    group->members.clear();
    QVariant none;
    QVERIFY(!f.controller->deviceManager()->devicePropertyDefaultValue(key, none));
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
