// The device manager's monitoring passes and property lists: the remote library's monitors and
// polls set up and given back per device, lists matching the same work done one by one, on the
// real data model with the shipping driver database beside the program.
#include "DeviceManagerSuite.h"
#include "DeviceRoadSupport.h"
#include "RemoteItemsRig.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include <QSqlRecord>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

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

class TestDeviceMonitoring : public QObject, private DeviceManagerSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monitoringCounts();
    void monitoringPollsWithTheChannelsSpeaker();
    void monitoringAListInOnePass();
    void monitoringAListSetsUpEachDeviceInOneCall();
    void aListsRepeatedKeysCountAsTheirSingleAdds();
    void keyListsAddAsOneListOfThemAll();
    void givingBackAListInOnePass();
    void aDeviceListReachesItsModuleWithoutCopies();
    void firstFillingsOfAListAskTheLibraryOncePerDevice();
    void aListsSupportReadsEachChannelOnceInThePass();
    void aListsPollSupportAskedOncePerNameAndSpeaker();
    void propertyListsAskTheLibraryOncePerDevice();
    void channelDescriptionsFollowEachChannelsSpeaker();
    void aDevicesMonitoringListsInOnePass();
    void aDevicesValuesAsOneListMatchThemOneByOne();
    void aListsEchoesAreDescribedAsOneByOne();
    void aListLeavingHeldValuesUnannouncedMatchesEachAdd();
    void aTakeOfHeldRecordsCountsTheirUsesOnly();
    void aPropertyTakenAgainIsSetUpOnceAndKeptForItsLastTaker();
    void propertyListsOfADevice();
};

void TestDeviceMonitoring::initTestCase()
{
    setUpSuite(QStringLiteral(SHIPPING_DB));
}

void TestDeviceMonitoring::cleanupTestCase()
{
    tearDownSuite();
}

void TestDeviceMonitoring::monitoringCounts()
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

void TestDeviceMonitoring::monitoringPollsWithTheChannelsSpeaker()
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

void TestDeviceMonitoring::monitoringAListInOnePass()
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

void TestDeviceMonitoring::monitoringAListSetsUpEachDeviceInOneCall()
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

void TestDeviceMonitoring::aListsRepeatedKeysCountAsTheirSingleAdds()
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

void TestDeviceMonitoring::keyListsAddAsOneListOfThemAll()
{
    // Channel takes of two devices, two lists each, handed over as their own key lists (an
    // empty one, a missing one and an invalid key among them) on one rig and as one list of
    // them all on its twin: the same answers in the same places, uses, library calls and
    // notices, in the same order.
    using quorvel::RemLib::ARemoteModule;
    auto whole = tovanFixture();
    auto lists = tovanFixture();
    const QList<quint16> ids = addTwinTovans(*whole, *lists, { 5, 6 });
    QCOMPARE(ids.size(), 2);
    QVector<QList<CDevicePropertyKey>> held;
    for (const quint16 id : qAsConst(ids)) {
        for (int list = 0; list < 2; ++list) {
            QList<CDevicePropertyKey> keys;
            for (int channel = 1; channel <= 4; ++channel) {
                keys << CDevicePropertyKey(id, 0, QStringLiteral("Settings_DeviceName"))
                     << CDevicePropertyKey(id, channel, QStringLiteral("Config_SpeakerId"))
                     << CDevicePropertyKey(id, channel, QStringLiteral("Nothing_Such"));
                if (list == 0)
                    keys << CDevicePropertyKey(id, channel, QStringLiteral("Config_PotiLevel"));
            }
            held << keys;
        }
    }
    held[1].insert(3, CDevicePropertyKey());
    held.insert(2, {});
    AController::KeyLists keyLists;
    QList<CDevicePropertyKey> all;
    for (const QList<CDevicePropertyKey> &keys : qAsConst(held)) {
        keyLists << &keys;
        all << keys;
    }
    keyLists.insert(1, nullptr);
    for (ControllerFixture *f : { whole.get(), lists.get() }) {
        answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
        holdDevices(*f);
        QVERIFY(f->controller->addToMonitoring(all.first(), ARemoteModule::PM_Cyclic));
        f->gui->log.clear();
        for (AnnouncingModule *module : { f->can, f->oca })
            module->calls.clear();
    }
    QList<bool> answers;
    const int count =
        whole->controller->addToMonitoring(all, ARemoteModule::PM_Cyclic, &answers, AController::VN_MadeInPass);
    QList<bool> taken { true }; // appended to
    QCOMPARE(lists->controller->addToMonitoring(keyLists, ARemoteModule::PM_Cyclic, &taken, AController::VN_MadeInPass),
             count);
    QCOMPARE(taken.size(), all.size() + 1);
    QCOMPARE(taken.mid(1), answers);
    QVERIFY(answers.contains(true) && answers.contains(false));
    QVERIFY(!answers.at(held.at(0).size() + 3)); // the invalid key
    QCOMPARE(heldCounts(*lists, all), heldCounts(*whole, all));
    const auto remoteCalls = [](ControllerFixture &f) {
        return (f.oca->calls + f.can->calls).filter(QRegularExpression("^(monitorDeviceProperty|setDevicePropertyPolling)"))
            + f.oca->takeCalls + f.can->takeCalls + f.oca->listCalls + f.can->listCalls;
    };
    QVERIFY(!whole->oca->takeCalls.isEmpty() || !whole->can->takeCalls.isEmpty());
    QCOMPARE(remoteCalls(*lists), remoteCalls(*whole));
    QVERIFY(!whole->gui->lines("gui:data").isEmpty());
    QCOMPARE(lists->gui->lines("gui:data"), whole->gui->lines("gui:data"));
}

void TestDeviceMonitoring::givingBackAListInOnePass()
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

void TestDeviceMonitoring::aDeviceListReachesItsModuleWithoutCopies()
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

void TestDeviceMonitoring::firstFillingsOfAListAskTheLibraryOncePerDevice()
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

void TestDeviceMonitoring::aListsSupportReadsEachChannelOnceInThePass()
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

void TestDeviceMonitoring::aListsPollSupportAskedOncePerNameAndSpeaker()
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

void TestDeviceMonitoring::propertyListsAskTheLibraryOncePerDevice()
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

void TestDeviceMonitoring::channelDescriptionsFollowEachChannelsSpeaker()
{
    // A channel's description is its own speaker's: speaker 72 is a TV setup, whose delay has a
    // higher minimum, on channels 2 and 3 between channels of speaker 7. The list holds what the
    // per-property questions give, channel by channel.
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    holdDevices(*f);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    for (AnnouncingModule *module : { f->oca, f->can })
        module->channelSpeakers = { { 1, 7 }, { 2, 72 }, { 3, 72 }, { 4, 7 } };
    CRemLib *lib = f->controller->remLib();
    QVERIFY(lib);
    const QString name = QStringLiteral("ChStatus_MsDelay");
    QList<CDeviceProperty> expected;
    for (int channel = 1; channel <= 4; ++channel) {
        CDeviceProperty property;
        property.setKey(CDevicePropertyKey(id, channel, name));
        QVERIFY(lib->devicePropertyInfo(property));
        expected << property;
    }
    const QList<double> minimums { 0.0, 6.2, 6.2, 0.0 };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(expected.at(i).minValue().toDouble(), minimums.at(i));
    QList<CDeviceProperty> listed;
    lib->createDevicePropertiesList({ name }, id, listed);
    QCOMPARE(listed, expected);
}

void TestDeviceMonitoring::aDevicesMonitoringListsInOnePass()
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

void TestDeviceMonitoring::aListLeavingHeldValuesUnannouncedMatchesEachAdd()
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

void TestDeviceMonitoring::aPropertyTakenAgainIsSetUpOnceAndKeptForItsLastTaker()
{
    // Two channel lists take a device's properties together, the device's own monitoring
    // holding some of them already: the remote library gets one entry per property, its
    // counts raised by every add. One list giving its keys back leaves the other's references
    // and its values arriving; the last one's release ends what only the lists held.
    using quorvel::RemLib::ARemoteModule;
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    QVERIFY(id != 0);
    holdDevices(*f);
    answerBoth(*f, QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    f->controller->deviceManager()->startDeviceMonitoring(id);
    const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey speaker(id, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey level(id, 2, QStringLiteral("Config_PotiLevel"));
    const QList<CDevicePropertyKey> watched { name, speaker, level };
    const QStringList before = heldCounts(*f, watched);
    QVERIFY2(before.at(2).endsWith(QLatin1String("uses 0 library none")), qPrintable(before.join('\n')));
    QList<CDevicePropertyKey> list;
    for (int channel = 1; channel <= 4; ++channel)
        list << name;
    list << speaker << level;
    AnnouncingModule *module = nullptr;
    for (AnnouncingModule *one : { f->can, f->oca }) {
        one->takeCalls.clear();
        one->calls.clear();
    }
    QList<bool> taken;
    QCOMPARE(f->controller->addToMonitoring(list + list, ARemoteModule::PM_Cyclic, &taken, AController::VN_MadeInPass),
             2 * list.size());
    module = f->can->takeCalls.isEmpty() ? f->oca : f->can;
    QCOMPARE(module->takeCalls,
             QStringList { "takeDeviceProperties(2,0/Settings_DeviceName:8/8 2/Config_SpeakerId:2/2 "
                           "2/Config_PotiLevel:2/2)" });
    // Each add a reference all the same, as its single add takes it.
    const QStringList calls = module->calls;
    QCOMPARE(calls.filter(QStringLiteral("monitorDeviceProperty(true,")).size(), 2 * list.size());
    QCOMPARE(calls.filter(QStringLiteral("setDevicePropertyPolling(2,")).size(), 2 * list.size());

    const auto raised = [&](int adds) {
        QStringList lines = before;
        const int times[] = { 4 * adds, adds, adds };
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList parts = lines.at(i).split(QLatin1Char(' '));
            const int uses = parts.at(2).toInt() + times[i];
            QStringList counts = parts.at(4).split(QLatin1Char('/'));
            if (counts.size() != 2)
                counts = QStringList { QStringLiteral("0"), QStringLiteral("0") };
            const QString library = uses == 0 ? QStringLiteral("none")
                                              : QStringLiteral("%1/%2").arg(counts.at(0).toInt() + times[i])
                                                    .arg(counts.at(1).toInt() + times[i]);
            lines[i] = QStringLiteral("%1 uses %2 library %3").arg(parts.at(0)).arg(uses).arg(library);
        }
        return lines;
    };
    QCOMPARE(heldCounts(*f, watched), raised(2));
    const auto valueArrives = [&](double value) {
        CDeviceProperty changed;
        changed.setKey(level);
        changed.setValue(value);
        emit f->controller->remLib()->devicePropertyChanged(changed);
        CDevicePropertyRecord read(CDevicePropertyRecord::M_Value);
        read.setKey(level);
        return f->controller->getRecord(&read) && read.value().toDouble() == value;
    };
    QVERIFY(valueArrives(-7.0));

    // One list lets go: the other's references and values stay.
    f->controller->removeFromMonitoring(list, ARemoteModule::PM_Off);
    QCOMPARE(heldCounts(*f, watched), raised(1));
    QVERIFY(valueArrives(-8.0));
    // The last one: what the device's own monitoring holds stays, the rest goes.
    f->controller->removeFromMonitoring(list, ARemoteModule::PM_Off);
    QCOMPARE(heldCounts(*f, watched), before);
    QVERIFY(!valueArrives(-9.0));
}

void TestDeviceMonitoring::aTakeOfHeldRecordsCountsTheirUsesOnly()
{
    // A channel list's take of records the device's own monitoring holds (one loaded, one not)
    // and of one it does not, each named more than once: a held record gets one more use per
    // add and keeps its values; only the loaded one's value is announced, at each add, under
    // its key's text (and not at all in a pass that leaves held values unannounced); the new
    // record is made once and announced as added once.
    using quorvel::RemLib::ARemoteModule;
    for (const bool madeInPass : { false, true }) {
        auto f = tovanFixture();
        const quint16 id = addTovan(*f, 5, true);
        QVERIFY(id != 0);
        holdDevices(*f);
        answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
        f->controller->deviceManager()->startDeviceMonitoring(id);
        const CDevicePropertyKey name(id, 0, QStringLiteral("Settings_DeviceName"));
        const CDevicePropertyKey speaker(id, 2, QStringLiteral("Config_SpeakerId"));
        const CDevicePropertyKey fault(id, 3, QStringLiteral("ChErr_ChannelErr"));
        for (const CDevicePropertyKey &key : { name, speaker }) {
            CDevicePropertyRecord flags(CDevicePropertyRecord::M_Flags);
            flags.setKey(key);
            QVERIFY2(f->controller->getRecord(&flags), qPrintable(key.toString()));
            DataModel::DevicePropertyFlags set = flags.flags() & ~DataModel::DevicePropertyFlags(DataModel::DPF_Loaded);
            if (key == name)
                set |= DataModel::DPF_Loaded;
            flags.setValidMembers(0);
            flags.setFlags(set);
            f->controller->setRecord(key.toString(), &flags);
        }
        const auto record = [&](const CDevicePropertyKey &key) {
            CDevicePropertyRecord read(~0ull);
            read.setKey(key);
            return f->controller->getRecord(&read) ? read : CDevicePropertyRecord();
        };
        const CDevicePropertyRecord nameBefore = record(name);
        const CDevicePropertyRecord speakerBefore = record(speaker);
        QVERIFY(nameBefore.isLoaded() && !speakerBefore.isLoaded());
        QVERIFY(!record(fault).checkValidMembers(CDevicePropertyRecord::M_Flags));
        DataModel::CCommonData *held = f->controller->currentProject()->dataSet().commonData();
        const int nameUses = held->devicePropertyUseCount(name);
        const int speakerUses = held->devicePropertyUseCount(speaker);
        QVERIFY(nameUses > 0 && speakerUses > 0);
        f->gui->log.clear();

        // Two lists' worth: the device-wide name once per channel, the speaker and the fault
        // once per list.
        QList<CDevicePropertyKey> keys;
        for (int list = 0; list < 2; ++list) {
            for (int channel = 1; channel <= 4; ++channel)
                keys << name;
            keys << speaker << fault;
        }
        QList<bool> taken;
        const int count = f->controller->addToMonitoring(keys, ARemoteModule::PM_Cyclic, &taken,
                                                          madeInPass ? AController::VN_MadeInPass
                                                                     : AController::VN_EachAdd);
        QCOMPARE(count, keys.size());
        QCOMPARE(taken, QVector<bool>(keys.size(), true).toList());
        QCOMPARE(held->devicePropertyUseCount(name), nameUses + 8);
        QCOMPARE(held->devicePropertyUseCount(speaker), speakerUses + 2);
        QCOMPARE(held->devicePropertyUseCount(fault), 2);
        const CDevicePropertyRecord nameAfter = record(name);
        const CDevicePropertyRecord speakerAfter = record(speaker);
        QVERIFY(nameAfter == nameBefore && speakerAfter == speakerBefore);
        QCOMPARE(nameAfter.validMembers(), nameBefore.validMembers());

        const QString property = QString::number(int(DT_DeviceProperty));
        const QString value = QStringLiteral("0x%1").arg(CDevicePropertyRecord::M_Value, 0, 16);
        const QStringList heard = f->gui->lines("gui:data");
        QCOMPARE(heard.count(QStringLiteral("gui:dataChanged %1 %2 %3").arg(property, name.toString(), value)),
                 madeInPass ? 0 : 8);
        QVERIFY(heard.filter(speaker.toString()).isEmpty());
        QVERIFY(heard.filter(QStringLiteral("gui:dataAdded %1 %2").arg(property, name.toString())).isEmpty());
        QCOMPARE(heard.filter(QStringLiteral("gui:dataAdded %1 %2").arg(property, fault.toString())).size(), 1);
    }
}

void TestDeviceMonitoring::aDevicesValuesAsOneListMatchThemOneByOne()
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

void TestDeviceMonitoring::aListsEchoesAreDescribedAsOneByOne()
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

void TestDeviceMonitoring::propertyListsOfADevice()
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

QTEST_MAIN(TestDeviceMonitoring)
#include "tst_devicemonitoring.moc"
