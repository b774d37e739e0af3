// The controller core on a real working project: the manager slot table and the order of
// the notifications, the system check's life, the record API's rules, and the shared texts
// and names.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "Controller/CAppCommandManager.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProjectManager.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/ATemplateRecords.h"
#include "Controller/CViewManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "CControlFunctionInfo.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "DataModel/templateRecord.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "MessageCapture.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QIcon>
#include <QSettings>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::RemLib::CDeviceInfo;

namespace {

// A templates manager holding the display names of its sections by node id.
class FakeTemplates : public AControllerManager, public ATemplateRecords
{
public:
    using AControllerManager::AControllerManager;

    bool getRecord(ARecord *record, void *) const override
    {
        auto *item = qobject_cast<Templates::CTemplateItemRecord *>(record);
        const quint64 id = item ? item->uniqueId().toULongLong() : 0;
        if (!names.contains(id))
            return false;
        item->setDisplayName(names.value(id));
        return true;
    }
    quint64 setRecord(const QVariant &id, const ARecord *record, bool *, void *) override
    {
        const auto *item = qobject_cast<const Templates::CTemplateItemRecord *>(record);
        const quint64 node = id.toULongLong();
        if (!item || !names.contains(node) || names.value(node) == item->displayName())
            return 0;
        names.insert(node, item->displayName());
        return VM_Name;
    }

    QHash<quint64, QString> names;
};

// Notes the record notices it hears ("<hook> <id> <value>"); with a target, each notice then
// writes over that variable (as a reaction that replaces or frees what a notice was built from).
class RemovalNoter : public AControllerManager
{
public:
    RemovalNoter(CController *c, QStringList *heard, QVariant *target = nullptr)
        : AControllerManager(c), m_heard(heard), m_target(target)
    {
    }
    void onDataAboutToBeRemoved(DataType, const QVariant &id, const QVariant &v) override { note("about", id, v); }
    void onDataRemoved(DataType, const QVariant &id, const QVariant &v) override { note("removed", id, v); }
    void onDataAdded(DataType, const QVariant &id, const QVariant &v) override { note("added", id, v); }
    void onDataChanged(DataType, const QVariant &id, quint64, const QVariant &v) override { note("changed", id, v); }

private:
    void note(const char *hook, const QVariant &id, const QVariant &v)
    {
        *m_heard << QStringLiteral("%1 %2 %3").arg(QLatin1String(hook), id.toString(), v.toString());
        if (m_target)
            *m_target = QStringLiteral("replaced");
    }
    QStringList *m_heard;
    QVariant *m_target;
};

// A remote manager that logs its record hooks, with the speaker id stored at the time.
// Hears the changed amplifiers' flags only, and notes each id it is told about.
class FlagsOnlyManager : public AControllerManager
{
public:
    using AControllerManager::AControllerManager;
    void onDataAdded(DataType type, const QVariant &id, const QVariant &) override { heard << QStringLiteral("added %1 %2").arg(int(type)).arg(id.toString()); }
    void onDataChanged(DataType type, const QVariant &id, quint64 changes, const QVariant &) override
    {
        heard << QStringLiteral("changed %1 %2 %3").arg(int(type)).arg(id.toString()).arg(changes);
    }
    bool hearsEach(DataType type, bool added, quint64 changes) const override
    {
        return !added && type == DT_Device && (changes & 0x1) != 0;
    }
    QStringList heard;
};

class FakeRemoteHooks : public AControllerManager, public ARemoteItemHooks
{
public:
    FakeRemoteHooks(CController *c, QStringList *log)
        : AControllerManager(c)
        , m_log(log)
    {
    }

    void onSpeakerAboutToChange(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel, quint16 newId,
                                quint16 oldId) override
    {
        CDeviceChannelRecord stored(CDeviceChannelRecord::M_SpeakerSetup);
        stored.setDeviceChannelId(channel);
        controller()->getRecord(&stored);
        m_log->append(QStringLiteral("speaker %1 %2 %3 stored %4")
                          .arg(channel.toString())
                          .arg(newId)
                          .arg(oldId)
                          .arg(stored.speakerSetupId()));
    }
    void validateOnDataChanged(DataType type, const QVariant &id, quint64, const QVariant &) override
    {
        m_log->append(QStringLiteral("validate %1 %2").arg(int(type)).arg(id.toString()));
    }
    QList<quint64> listRemoteItemIds(quint64 viewId) const override
    {
        return controller()->currentProject()->dataSet().listRemoteItemIds(viewId);
    }
    void removeRemoteItem(quint64 itemId) override
    {
        m_log->append(QStringLiteral("remove item %1").arg(itemId));
        controller()->currentProject()->dataSet().removeRecord(DG_RemoteItem, itemId);
    }

private:
    QStringList *m_log;
};

// Writes the facade's single and list change notices into a log, while the context lives.
void recordChanges(AGuiInterface &gui, QObject &context, QStringList &log)
{
    QObject::connect(&gui, &AGuiInterface::dataChanged, &context, [&log](DataType t, QVariant id, quint64 m, QVariant) {
        log << QStringLiteral("changed %1 %2 %3").arg(int(t)).arg(id.toString()).arg(m);
    });
    QObject::connect(&gui, &AGuiInterface::dataChangedList, &context, [&log](DataType t, QVariantList ids, quint64 m) {
        QStringList texts;
        for (const QVariant &id : qAsConst(ids))
            texts << id.toString();
        log << QStringLiteral("list %1 %2 %3").arg(int(t)).arg(texts.join(',')).arg(m);
    });
}

// A facade whose views have the items 41 and 40 selected, whatever the view.
class SelectingGui : public RecordingGui
{
public:
    QList<quint64> selectedRemoteItems(quint64) const override { return { 41, 40 }; }
};

} // namespace

class TestControllerCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    void cleanup() { QSettings().clear(); }

    void dataNotificationOrder();
    void noticesKeepTheirIdThroughTheFanOut();
    void gatheredChangesKeepTheFacadesOrder();
    void gatheredChangesTakeInLists();
    void gatheredChangesHoldAnIdOnce();
    void gatheredDeviceRecordsLetAddsPass();
    void batchesWalkedOnlyWhereHeard();
    void modeNotificationOrder();
    void ownSliceJobStartsASlice();
    void loopWorkAfterASliceLetsTimersIn();
    void emptySlotsAndHooklessManager();
    void systemCheckLife();
    void projectManagerShare();

    void deviceChangeReachesChannels();
    void deviceStatusChangeAboveMembers();
    void viewActivationIsNoModification();
    void repeatedModificationsMarkTheProjectOnce();
    void viewActivationBlockedInShow();
    void referenceCountsFromRemoteLibrary();
    void groupNodeMoveCarriesAncestors();
    void settingsSetUnitsBeforeGui();
    void templateRecordsGoToTheTemplatesManager();
    void speakerChangeAnnouncedBeforeTheWrite();
    void remoteItemWritesMergeValues();
    void listsByKey();
    void createUserViews();
    void resetClosesTheProject();
    void resetReleasesDevices();
    void resetRemovesDevicesInOnePass();
    void resetRemovesARigInPasses();
    void resetTurnsBetweenRemovalPasses();
    void resetRemovesSourceData();
    void viewItemsGoThroughTheRemoteManager();
    void mainWindowShow();

    void navigationMoveRenumbers();
    void gapsCloseOnRenumbering();
    void developerViewOnce();
    void progressStates();

    void facadeShortFormsAndMoves();
    void texts_data();
    void texts();
    void appCommands();
    void mimeFormatsAndKeys();
    void cachedIcons();
    void extendedProperties();

private:
    static void addDevice(AController &c, quint16 id, int channels)
    {
        CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(id));
        DeviceReport report;
        report.channelCount = channels;
        QVERIFY(c.currentProject()->dataSet().commonData()->addDevice(id, info, report));
    }
    // Amplifiers 1 to count in the project, known from it only (not on the network).
    static void addProjectOnlyRig(ControllerFixture &f, int count, int channels)
    {
        for (quint16 id = 1; id <= count; ++id) {
            addDevice(*f.controller, id, channels);
            CDeviceRecord status(CDeviceRecord::M_Status);
            status.setUniqueId(id);
            QVERIFY(f.controller->getRecord(&status));
            status.setFound(false);
            f.controller->setRecord(id, &status);
            f.controller->deviceManager()->setDeviceInProject(id, IPA_Add);
        }
    }
};

void TestControllerCore::dataNotificationOrder()
{
    ControllerFixture f({ true });
    f.controller->emitDataChanged(DT_Device, 5, 0x1);
    QCOMPARE(f.log, QStringList({ "device:changed", "group:changed", "remote:changed", "progress:changed",
                                  "source:changed", "snapshot:changed", "tarvex:changed", "resource:changed",
                                  "view:changed", "help:changed", "controller:changed" }));
    QCOMPARE(f.gui->lines("gui:data"), QStringList({ "gui:dataChanged 1 5 0x1" }));

    // The running check hears it between the snapshot and the array-data managers.
    f.log.clear();
    f.controller->startSystemCheck({}, SCA_SystemCheck);
    f.controller->emitDataRemoved(DT_View, 3);
    QCOMPARE(f.logLines({ "snapshot:", "system check:", "tarvex:" }),
             QStringList({ "snapshot:removed", "system check:removed", "tarvex:removed" }));
    f.controller->endSystemCheck();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestControllerCore::noticesKeepTheirIdThroughTheFanOut()
{
    // The managers hear a notice's id by reference: the first one writing over the caller's
    // variable changes nothing for the managers after it or the facade, for each kind of notice.
    QVariant source;
    QStringList first;
    QStringList last;
    ControllerFixture::Options options;
    options.recordingManagers = true;
    options.adjustSetup = [&](AController::Setup &setup) {
        setup.managers.factories[MS_Device] = [&](CController *c) {
            return std::make_unique<RemovalNoter>(c, &first, &source);
        };
        setup.managers.factories[MS_Help] = [&](CController *c) { return std::make_unique<RemovalNoter>(c, &last); };
    };
    ControllerFixture f(options);
    source = QStringLiteral("5:1");
    f.controller->emitDataAboutToBeRemoved(DT_DeviceChannel, source, QVariant(7));
    source = QStringLiteral("5:1");
    f.controller->emitDataRemoved(DT_DeviceChannel, source, QVariant(7));
    source = QStringLiteral("5:2");
    f.controller->emitDataAdded(DT_DeviceChannel, source, QVariant(8));
    source = QStringLiteral("5:2");
    f.controller->emitDataChanged(DT_DeviceChannel, source, 1, QVariant(9));
    QCOMPARE(first, QStringList({ "about 5:1 7", "removed 5:1 7", "added 5:2 8", "changed 5:2 9" }));
    QCOMPARE(last, first);
    const int type = int(DT_DeviceChannel);
    QCOMPARE(f.gui->lines("gui:data"), QStringList({ QStringLiteral("gui:dataAboutToBeRemoved %1 5:1").arg(type),
                                                      QStringLiteral("gui:dataRemoved %1 5:1").arg(type),
                                                      QStringLiteral("gui:dataAdded %1 5:2 8").arg(type),
                                                      QStringLiteral("gui:dataChanged %1 5:2 0x1").arg(type) }));
    QCOMPARE(source.toString(), QStringLiteral("replaced"));
}

void TestControllerCore::gatheredChangesKeepTheFacadesOrder()
{
    // While a gathering runs, amplifiers' and channels' changes wait for the facade and go as
    // one batch per type and members (a lone id as its single notice); the managers hear each
    // at once. Any other notice, but a device property's, gives the waiting ones first.
    ControllerFixture f({ true });
    AController &c = *f.controller;
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    QStringList facade;
    QObject listening;
    recordChanges(*f.gui, listening, facade);
    connect(f.gui.get(), &AGuiInterface::dataAdded, &listening,
            [&](DataType t, QVariant id, QVariant) { facade << QStringLiteral("added %1 %2").arg(int(t)).arg(id.toString()); });
    connect(f.gui.get(), &AGuiInterface::appOpModeChanged, &listening, [&] { facade << QStringLiteral("op"); });
    const QString property =
        quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Config_Mute")).toString();

    c.beginGatheringChanges();
    c.beginGatheringChanges(); // nested: the outer end gives them
    c.emitDataChanged(DT_Device, 5, 1);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("5/1"), 2);
    c.emitDataChanged(DT_Device, 6, 1);
    c.emitDataChanged(DT_Device, 6, 3);
    QCOMPARE(f.logLines({ "device:changed" }).size(), 4);
    QCOMPARE(facade, QStringList());
    // A notice with an extra value goes at once, after the waiting ones; a property's does not
    // give them.
    c.emitDataChanged(DT_Device, 7, 1, QStringLiteral("extra"));
    c.emitDataChanged(DT_Device, 8, 1);
    c.emitDataChangedList(DT_DeviceProperty, { property, property }, 4);
    c.endGatheringChanges();
    const QStringList first = { "list 1 5,6 1", "changed 2 5/1 2", "changed 1 6 3", "changed 1 7 1",
                                "list 4 " + property + "," + property + " 4" };
    QCOMPARE(facade, first);
    c.emitDataAdded(DT_Group, 9);
    c.emitDataChanged(DT_Device, 10, 1);
    c.onRequestAppOpModeChange(AOM_Edit);
    c.emitDataChanged(DT_Device, 11, 1);
    c.emitDataChanged(DT_Device, 12, 1);
    c.endGatheringChanges();
    c.emitDataChanged(DT_Device, 13, 1); // after the end: at once
    QCOMPARE(facade, first + QStringList({ "changed 1 8 1", "added 9 9", "changed 1 10 1", "op",
                                           "list 1 11,12 1", "changed 1 13 1" }));
    c.endGatheringChanges(); // one end too many changes nothing
    QCOMPARE(facade.size(), 11);
}

void TestControllerCore::gatheredChangesTakeInLists()
{
    // A list of changed channels while a gathering runs joins the waiting batch of its type and
    // members instead of going out at once; the managers hear each id at once.
    ControllerFixture f({ true });
    AController &c = *f.controller;
    QStringList facade;
    QObject listening;
    recordChanges(*f.gui, listening, facade);
    c.beginGatheringChanges();
    c.emitDataChanged(DT_Device, 5, 1);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("5/1"), 2);
    c.emitDataChangedList(DT_DeviceChannel, { QStringLiteral("6/1"), QStringLiteral("6/2") }, 2);
    c.emitDataChanged(DT_Device, 6, 1);
    QCOMPARE(f.logLines({ "device:changed" }).size(), 5);
    QCOMPARE(facade, QStringList());
    c.endGatheringChanges();
    QCOMPARE(facade, QStringList({ "list 1 5,6 1", "list 2 5/1,6/1,6/2 2" }));
    // Outside a gathering the list goes at once, as it came.
    c.emitDataChangedList(DT_DeviceChannel, { QStringLiteral("7/1"), QStringLiteral("7/2") }, 2);
    QCOMPARE(facade.last(), QStringLiteral("list 2 7/1,7/2 2"));
}

void TestControllerCore::gatheredChangesHoldAnIdOnce()
{
    // A change of an id that waits with all its members already (in one batch or over several)
    // is not held again: the windows read the record after both. One with a member not waiting
    // yet is held as ever. The managers hear each at once; after the batches went out, the
    // next gathering holds the id anew.
    ControllerFixture f({ true });
    AController &c = *f.controller;
    QStringList facade;
    QObject listening;
    recordChanges(*f.gui, listening, facade);
    c.beginGatheringChanges();
    c.emitDataChanged(DT_Device, 5, 3);
    c.emitDataChanged(DT_Device, 6, 1);
    c.emitDataChanged(DT_Device, 5, 1);
    c.emitDataChangedList(DT_DeviceChannel, { QStringLiteral("5/1"), QStringLiteral("5/2") }, 2);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("5/1"), 2);
    c.emitDataChangedList(DT_DeviceChannel, { QStringLiteral("5/2"), QStringLiteral("6/1") }, 2);
    c.emitDataChanged(DT_Device, 6, 2);
    c.emitDataChanged(DT_Device, 6, 3);
    c.emitDataChanged(DT_Device, QStringLiteral("5"), 2); // the same amplifier by its text
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("6"), 1); // a channel's text is no amplifier's
    QCOMPARE(f.logLines({ "device:changed" }).size(), 12);
    QCOMPARE(facade, QStringList());
    c.endGatheringChanges();
    QCOMPARE(facade, QStringList({ "changed 1 5 3", "changed 1 6 1", "list 2 5/1,5/2,6/1 2", "changed 1 6 2",
                                   "changed 2 6 1" }));
    facade.clear();
    c.beginGatheringChanges();
    c.emitDataChanged(DT_Device, 5, 1);
    c.emitDataChanged(DT_Device, 5, 1);
    c.endGatheringChanges();
    QCOMPARE(facade, QStringList({ "changed 1 5 1" }));
}

void TestControllerCore::gatheredDeviceRecordsLetAddsPass()
{
    // An open's gathering holds the amplifiers' and the channels' record changes: the adds of
    // amplifiers and channels go at once, past the waiting ones; a removal, a change with an
    // extra value and any other kind of notice give them first. A slice's gathering inside it
    // holds as a slice's does; the outermost end gives the lists.
    ControllerFixture f({ true });
    AController &c = *f.controller;
    QStringList facade;
    QObject listening;
    recordChanges(*f.gui, listening, facade);
    connect(f.gui.get(), &AGuiInterface::dataAdded, &listening,
            [&](DataType t, QVariant id, QVariant) { facade << QStringLiteral("added %1 %2").arg(int(t)).arg(id.toString()); });
    connect(f.gui.get(), &AGuiInterface::dataAboutToBeRemoved, &listening,
            [&](DataType t, QVariant id, QVariant) { facade << QStringLiteral("removing %1 %2").arg(int(t)).arg(id.toString()); });
    const auto records = CGatheredChanges::GS_DeviceRecords;

    c.beginGatheringChanges(records);
    c.emitDataAdded(DT_Device, 5);
    c.emitDataAdded(DT_DeviceChannel, QStringLiteral("5/1"));
    c.emitDataChanged(DT_Device, 5, 1);
    c.emitDataChangedList(DT_DeviceChannel, { QStringLiteral("5/1"), QStringLiteral("5/2") }, 2);
    c.emitDataChanged(DT_Device, 5, 4);
    c.emitDataAdded(DT_Device, 6);
    c.emitDataAdded(DT_DeviceChannel, QStringLiteral("6/1"));
    c.emitDataChanged(DT_Device, 6, 1);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("6/1"), 2);
    c.emitDataChanged(DT_Device, 6, 4);
    QCOMPARE(f.logLines({ "device:changed" }).size(), 7); // the managers hear each at once
    QCOMPARE(facade, QStringList({ "added 1 5", "added 2 5/1", "added 1 6", "added 2 6/1" }));
    facade.clear();
    c.emitDataChanged(DT_Device, 7, 1, QStringLiteral("extra"));
    QCOMPARE(facade, QStringList({ "list 1 5,6 1", "list 2 5/1,5/2,6/1 2", "list 1 5,6 4", "changed 1 7 1" }));
    facade.clear();
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("7/1"), 2);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("7/2"), 2, QStringLiteral("extra"));
    QCOMPARE(facade, QStringList({ "changed 2 7/1 2", "changed 2 7/2 2" }));
    facade.clear();
    c.emitDataChanged(DT_Device, 8, 1);
    c.emitDataAboutToBeRemoved(DT_DeviceChannel, QStringLiteral("8/1"));
    c.emitDataChanged(DT_Device, 9, 1);
    c.emitDataAdded(DT_Group, 3);
    QCOMPARE(facade, QStringList({ "changed 1 8 1", "removing 2 8/1", "changed 1 9 1", "added 9 3" }));
    facade.clear();
    c.beginGatheringChanges(); // a slice's: adds give the waiting ones first
    c.emitDataChanged(DT_Device, 10, 1);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("10/1"), 2);
    c.emitDataAdded(DT_Device, 11);
    c.endGatheringChanges();
    c.emitDataChanged(DT_Device, 12, 1);
    c.emitDataChanged(DT_DeviceChannel, QStringLiteral("12/1"), 2);
    QCOMPARE(facade, QStringList({ "changed 1 10 1", "changed 2 10/1 2", "added 1 11" }));
    c.endGatheringChanges(records);
    QCOMPARE(facade.mid(3), QStringList({ "changed 1 12 1", "changed 2 12/1 2" }));
    c.endGatheringChanges(records); // one end too many changes nothing
    c.emitDataChanged(DT_Device, 13, 1);
    QCOMPARE(facade.last(), QStringLiteral("changed 1 13 1"));
    QCOMPARE(facade.size(), 6);
}

void TestControllerCore::batchesWalkedOnlyWhereHeard()
{
    // A batch reaches a manager's single handlers id by id, in order, only where the manager
    // hears that type and those members; the base hears everything.
    ControllerFixture f;
    FlagsOnlyManager flags(f.controller.get());
    const QString property =
        quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Config_Mute")).toString();
    flags.onDataChangedList(DT_DeviceProperty, { property, property }, CDevicePropertyRecord::M_Value);
    flags.onDataAddedList(DT_DeviceProperty, { property, property });
    flags.onDataAddedList(DT_Device, { 5, 6 });
    flags.onDataChangedList(DT_Device, { 5, 6 }, 0x2);
    QCOMPARE(flags.heard, QStringList());
    flags.onDataChangedList(DT_Device, { 5, 6 }, 0x3);
    QCOMPARE(flags.heard, QStringList({ "changed 1 5 3", "changed 1 6 3" }));

    // The standard managers that act on a property's notices only for its flags leave a pass's
    // values alone; the recording controller, like the base, hears each.
    f.log.clear();
    f.controller->emitDataChangedList(DT_DeviceProperty, { property, property }, CDevicePropertyRecord::M_Value);
    QCOMPARE(f.log, QStringList({ "controller:changed", "controller:changed" }));
    for (ManagerSlot slot : kDataNotificationOrder) {
        if (AControllerManager *m = f.controller->manager(slot)) {
            QVERIFY2(!m->hearsEach(DT_DeviceProperty, false, CDevicePropertyRecord::M_Value), managerSlotName(slot));
            QVERIFY2(!m->hearsEach(DT_DeviceProperty, true, 0), managerSlotName(slot));
        }
    }
    QVERIFY(f.controller->projectManager()->hearsEach(DT_DeviceProperty, false, CDevicePropertyRecord::M_Flags));
}

void TestControllerCore::ownSliceJobStartsASlice()
{
    // With budget to spare a slice works every waiting job, except one that wants a slice of
    // its own: the loop gets its turn first, and that job leads the next slice.
    CSlicedWorkQueue work(60000);
    QStringList log;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (!log.isEmpty() && log.last() != QLatin1String("turn"))
            log << QStringLiteral("turn");
    });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        turns.start(0);
        work.queue([&] { log << QStringLiteral("a"); });
        work.queue([&] { log << QStringLiteral("b"); });
        work.queueInOwnSlice([&] { log << QStringLiteral("own"); });
        work.queue([&] { log << QStringLiteral("c"); });
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (work.isEmpty() && !log.isEmpty())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    turns.stop();
    if (log.endsWith(QStringLiteral("turn")))
        log.removeLast();
    QCOMPARE(log, QStringList({ "a", "b", "turn", "own", "c" }));
    // A flush works it with the rest, in order.
    log.clear();
    work.queue([&] { log << QStringLiteral("a"); });
    work.queueInOwnSlice([&] { log << QStringLiteral("own"); });
    work.flush();
    QCOMPARE(log, QStringList({ "a", "own" }));
}

void TestControllerCore::loopWorkAfterASliceLetsTimersIn()
{
    // The loop works a while after a slice (a window painting what it changed): a timer that
    // came due meanwhile fires before the next slice, not after it, so the two are not one
    // turn for it.
    CSlicedWorkQueue work(0);
    QStringList log;
    QObject context;
    QTimer due;
    due.setSingleShot(true);
    due.setInterval(0);
    QObject::connect(&due, &QTimer::timeout, &context, [&] { log << QStringLiteral("timer"); });
    const auto loopWork = [&] {
        QMetaObject::invokeMethod(
            &context,
            [&] {
                QElapsedTimer busy;
                busy.start();
                while (busy.elapsed() < 3 * CSlicedWorkQueue::LoopWorkMs) {
                }
                log << QStringLiteral("loop work");
                due.start();
            },
            Qt::QueuedConnection);
    };
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work.queue([&] {
            log << QStringLiteral("a");
            loopWork();
        });
        work.queue([&] { log << QStringLiteral("b"); });
        work.queue([&] { log << QStringLiteral("c"); });
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (work.isEmpty() && log.contains(QStringLiteral("timer")))
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(log, QStringList({ "a", "loop work", "timer", "b", "c" }));
}

void TestControllerCore::modeNotificationOrder()
{
    ControllerFixture f({ true });
    connect(f.gui.get(), &AGuiInterface::appOpModeChanged, f.gui.get(),
            [&f] { f.log.append(QStringLiteral("facade:op")); });
    f.controller->onRequestAppOpModeChange(AOM_Edit);
    QCOMPARE(appOpMode, AOM_Edit);
    QCOMPARE(f.log, QStringList({ "facade:op", "device:op -1 1", "group:op -1 1", "remote:op -1 1",
                                  "progress:op -1 1", "source:op -1 1", "snapshot:op -1 1",
                                  "resource:op -1 1", "tarvex:op -1 1", "view:op -1 1", "help:op -1 1" }));
}

void TestControllerCore::emptySlotsAndHooklessManager()
{
    ControllerFixture f;
    for (ManagerSlot slot : { MS_SystemCheck })
        QVERIFY2(!f.controller->slotObject(slot), managerSlotName(slot));
    QVERIFY(f.controller->projectManager());
    QCOMPARE(f.controller->manager(MS_Project), f.controller->projectManager());
    // Nothing but the facade hears a notification when the slots are empty.
    f.controller->emitDataAdded(DT_Group, 9);
    QCOMPARE(f.gui->lines("gui:data"), QStringList({ "gui:dataAdded 9 9 " }));
    AControllerManager bare(f.controller.get());
    QCOMPARE(bare.onInitController(), 0);
    QCOMPARE(bare.controller(), f.controller.get());
}

void TestControllerCore::systemCheckLife()
{
    ControllerFixture f({ true });
    QVERIFY(!f.controller->systemCheckManager());
    f.controller->startSystemCheck({ QStringLiteral("1/1") }, SCA_Calibration);
    QPointer<AControllerManager> first = f.controller->systemCheckManager();
    QVERIFY(first);

    // A second start ends the first one, with a warning.
    MessageCapture capture;
    f.controller->startSystemCheck({}, SCA_ArrayVerification);
    QCOMPARE(capture.count(QtWarningMsg, "AController::startSystemCheck: a check is running; it is ended first"), 1);
    QPointer<AControllerManager> second = f.controller->systemCheckManager();
    QVERIFY(second && second != first);

    f.controller->endSystemCheck();
    QVERIFY(!f.controller->systemCheckManager());
    // The objects go only when the event loop runs.
    QVERIFY(first && second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first && !second);
    QCOMPARE(f.log.count(QStringLiteral("system check:deleted")), 2);
}

void TestControllerCore::projectManagerShare()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QCOMPARE(CProjectManager::getInstance(), projects);
    QVERIFY(projects->currentProject() && projects->currentProject()->isValid());
    QCOMPARE(projects->newProject(), int(CProjectManager::R_ProjectExists));
    QCOMPARE(projects->saveProject(QString()), int(CProjectManager::R_NotDone)); // no name given

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.teskp"));
    projects->lockProjectFile(true, path); // no such file: nothing held
    QVERIFY(!projects->isProjectFileLocked());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    projects->lockProjectFile(true, path);
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(projects->currentFileName(), path);
    projects->releaseProjectFile();
    QVERIFY(!projects->isProjectFileLocked());
    QVERIFY(projects->currentFileName().isEmpty());
}

void TestControllerCore::deviceChangeReachesChannels()
{
    ControllerFixture f;
    addDevice(*f.controller, 5, 4);
    f.gui->log.clear();
    CDeviceRecord record;
    record.setRemId(quorvel::CoreLib::DataTypes::CRemId(quint8(2), quint8(7)));
    const quint64 mask = f.controller->setRecord(5, &record);
    QCOMPARE(mask, quint64(CDeviceRecord::M_RemId));
    const QStringList lines = f.gui->lines("gui:dataChanged");
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), QStringLiteral("gui:dataChanged 1 5 0x40000000"));
    for (int channel = 1; channel <= 4; ++channel)
        QVERIFY2(lines.at(channel).startsWith(QStringLiteral("gui:dataChanged 2 5/%1").arg(channel)),
                 qPrintable(lines.at(channel)));
}

void TestControllerCore::deviceStatusChangeAboveMembers()
{
    ControllerFixture f;
    addDevice(*f.controller, 5, 2);
    QSignalSpy changed(f.gui.get(), &AGuiInterface::dataChanged);
    CDeviceRecord record(CDeviceRecord::M_Status);
    record.setUniqueId(5);
    QVERIFY(f.controller->getRecord(&record));
    record.setStatus(record.status() | DS_Timeout);
    f.controller->setRecord(5, &record);
    QVERIFY(changed.count() >= 1);
    const quint64 mask = changed.first().at(2).toULongLong();
    QCOMPARE(QString::number(mask, 16), QString::number(quint64(CDeviceRecord::M_Status) | 0x4000000000000ULL, 16));
}

void TestControllerCore::viewActivationIsNoModification()
{
    ControllerFixture f;
    f.controller->createUserViews();
    f.controller->setProjectModified(false);
    CViewPropertiesRecord view;
    view.setActive(true);
    bool modified = true;
    const quint64 mask = f.controller->setRecord(quint64(VT_DeviceManagerView), &view, &modified);
    QVERIFY(mask != 0);
    QCOMPARE(modified, false);
    QCOMPARE(f.controller->isProjectModified(), false);
}

// Each change counts, but only the first one after the project was clean marks it (one
// notice); a clean mark written by a record, not through the controller, is seen too. The
// other members of the project information stay as they were.
void TestControllerCore::repeatedModificationsMarkTheProjectOnce()
{
    ControllerFixture f;
    AController *c = f.controller.get();
    CProjectInfoRecord named;
    named.setProjectName(QStringLiteral("Hall"));
    named.setProcessModifyProject(false);
    c->setRecord(named.uniqueId(), &named);
    c->setProjectModified(false);
    const quint64 before = c->projectModifications();
    f.gui->log.clear();
    const QString notice =
        QStringLiteral("gui:dataChanged %1 1 0x%2").arg(int(DT_ProjectInfo)).arg(quint64(CProjectInfoRecord::M_Modified), 0, 16);
    for (int i = 0; i < 3; ++i)
        c->setProjectModified(true);
    QCOMPARE(c->isProjectModified(), true);
    QCOMPARE(c->projectModifications(), before + 3);
    QCOMPARE(f.gui->lines(QStringLiteral("gui:dataChanged %1 ").arg(int(DT_ProjectInfo))), QStringList({ notice }));

    CProjectInfoRecord clean;
    clean.setModified(false);
    clean.setProcessModifyProject(false);
    c->setRecord(clean.uniqueId(), &clean);
    QCOMPARE(c->isProjectModified(), false);
    f.gui->log.clear();
    c->setProjectModified(true);
    c->setProjectModified(true);
    QCOMPARE(c->isProjectModified(), true);
    QCOMPARE(c->projectModifications(), before + 5);
    QCOMPARE(f.gui->lines(QStringLiteral("gui:dataChanged %1 ").arg(int(DT_ProjectInfo))), QStringList({ notice }));
    CProjectInfoRecord read(CProjectInfoRecord::M_ProjectName);
    QVERIFY(c->getRecord(&read));
    QCOMPARE(read.projectName(), QStringLiteral("Hall"));
}

void TestControllerCore::viewActivationBlockedInShow()
{
    ControllerFixture f;
    f.controller->createUserViews();
    appOpMode = AOM_Show;
    CViewPropertiesRecord view;
    view.setActive(true);
    f.controller->setRecord(quint64(VT_DeviceManagerView), &view);
    QCOMPARE(f.gui->messages,
             QStringList({ "Warning|Changing the active view is not permitted.\n\nPossible reasons might be:\n- the "
                           "selected view is protected.\n- the view is blocked in Tuning mode.\n- the view is "
                           "blocked in Show mode." }));
    CViewPropertiesRecord stored(VM_Status);
    stored.setUniqueId(quint64(VT_DeviceManagerView));
    QVERIFY(f.controller->getRecord(&stored));
    QVERIFY(!stored.isActive());
}

void TestControllerCore::referenceCountsFromRemoteLibrary()
{
    ControllerFixture f;
    addDevice(*f.controller, 5, 2);
    CDevicePropertyRecord property;
    property.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Config_Gain"), 0));
    property.setPropertyType(CDevicePropertyRecord::PT_Property);
    QVERIFY(f.controller->currentProject()->dataSet().addDeviceProperty(&property));

    // No remote information for the property: the bit is cleared.
    CDevicePropertyRecord read(CDevicePropertyRecord::M_ReferenceCount);
    read.setKey(property.constKey());
    QVERIFY(f.controller->getRecord(&read));
    QVERIFY(!read.checkValidMembers(CDevicePropertyRecord::M_ReferenceCount));
}

void TestControllerCore::groupNodeMoveCarriesAncestors()
{
    ControllerFixture f;
    CProjectDataSet &dataSet = f.controller->currentProject()->dataSet();
    auto addNode = [&](quint64 parent) {
        CGroupRecord node;
        node.setDisplayName(QStringLiteral("node"));
        node.setGroupType(GT_Group);
        node.setParentId(parent);
        return dataSet.addGroupTreeNode(&node);
    };
    const quint64 root = dataSet.rootGroupTreeId();
    const quint64 a = addNode(root), b = addNode(root);
    const quint64 moved = addNode(a);
    QVERIFY(a && b && moved);

    QSignalSpy changed(f.gui.get(), &AGuiInterface::dataChanged);
    CGroupRecord change;
    change.setParentId(b);
    QVERIFY(f.controller->setRecord(moved, &change) & VM_ParentId);
    const auto groups = std::count_if(changed.cbegin(), changed.cend(),
                                      [](const QList<QVariant> &args) { return args.at(0).toInt() == DT_Group; });
    QCOMPARE(groups, 1);
    const auto group = std::find_if(changed.cbegin(), changed.cend(),
                                    [](const QList<QVariant> &args) { return args.at(0).toInt() == DT_Group; });
    QDataStream stream(group->at(3).toByteArray());
    qint32 count = 0;
    quint64 first = 0, second = 0;
    stream >> count >> first >> second;
    QCOMPARE(count, 2);
    QCOMPARE(first, a);
    QCOMPARE(second, b);
}

void TestControllerCore::settingsSetUnitsBeforeGui()
{
    ControllerFixture f;
    using quorvel::CoreLib::DataTypes::UnitLength;
    unitLength = UnitLength::Meter;
    UnitLength seen = UnitLength::Meter;
    connect(f.gui.get(), &AGuiInterface::dataChanged, f.gui.get(), [&](DataType type) {
        if (type == DT_ProjectSettings)
            seen = unitLength;
    });
    CProjectSettingsRecord settings;
    settings.setUnitLength(UnitLength::Feet);
    QVERIFY(f.controller->setRecord(settings.uniqueId(), &settings));
    QCOMPARE(int(seen), int(UnitLength::Feet));
}

void TestControllerCore::templateRecordsGoToTheTemplatesManager()
{
    Templates::CTemplateItemRecord item;
    item.setDisplayName(QStringLiteral("Stage"));
    item.setTable(Templates::TT_UserTemplates);
    {
        // Without a templates manager: nothing read or written, never the project.
        ControllerFixture::Options bare;
        bare.adjustSetup = [](AController::Setup &setup) { setup.managers.factories[MS_Templates] = nullptr; };
        ControllerFixture f(bare);
        MessageCapture capture;
        Templates::CTemplateItemRecord read(VM_UniqueId | VM_Name);
        read.setUniqueId(quint64(2));
        QVERIFY(!f.controller->getRecord(&read));
        QCOMPARE(f.controller->setRecord(quint64(2), &item), quint64(0));
        QCOMPARE(capture.texts().size(), 2);
    }
    FakeTemplates *templates = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&templates](AController::Setup &setup) {
        setup.managers.factories[MS_Templates] = [&templates](CController *c) {
            auto t = std::make_unique<FakeTemplates>(c);
            t->names.insert(2, QStringLiteral("Old"));
            templates = t.get();
            return t;
        };
    };
    ControllerFixture f(options);
    QVERIFY(templates);
    f.controller->setProjectModified(false);
    Templates::CTemplateItemRecord read(VM_UniqueId | VM_Name);
    read.setUniqueId(quint64(2));
    QVERIFY(f.controller->getRecord(&read));
    QCOMPARE(read.displayName(), QStringLiteral("Old"));

    QSignalSpy changed(f.gui.get(), &AGuiInterface::dataChanged);
    bool modified = true;
    QCOMPARE(f.controller->setRecord(quint64(2), &item, &modified), quint64(VM_Name));
    QCOMPARE(templates->names.value(2), QStringLiteral("Stage"));
    QCOMPARE(modified, false);
    QVERIFY(!f.controller->isProjectModified());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), int(DT_TemplateItem));
    QCOMPARE(changed.first().at(1).toULongLong(), quint64(2));
    QCOMPARE(changed.first().at(3), QVariant(int(Templates::TT_UserTemplates)));
    // Unchanged, or asked not to tell: no notification.
    QCOMPARE(f.controller->setRecord(quint64(2), &item), quint64(0));
    item.setDisplayName(QStringLiteral("Hall"));
    QCOMPARE(f.controller->setRecord(quint64(2), &item, nullptr, nullptr, false), quint64(VM_Name));
    QCOMPARE(changed.count(), 1);
}

void TestControllerCore::speakerChangeAnnouncedBeforeTheWrite()
{
    QStringList hooks;
    ControllerFixture::Options options;
    options.adjustSetup = [&hooks](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [&hooks](CController *c) { return std::make_unique<FakeRemoteHooks>(c, &hooks); };
    };
    ControllerFixture f(options);
    addDevice(*f.controller, 5, 2);
    CDeviceChannelRecord before(CDeviceChannelRecord::M_SpeakerSetup);
    before.setUniqueId(QStringLiteral("5/2"));
    QVERIFY(f.controller->getRecord(&before));
    const quint16 old = before.speakerSetupId();
    QVERIFY(old != 7);

    SpeakerSetupInfo setup;
    setup.setSpeakerId(7);
    CDeviceChannelRecord channel;
    channel.setSpeakerSetup(&setup);
    QVERIFY(f.controller->setRecord(QStringLiteral("5/2"), &channel));
    // The hook hears it while the old setup is stored; the change is validated after the GUI.
    QCOMPARE(hooks, QStringList({ QStringLiteral("speaker 5/2 7 %1 stored %1").arg(old), "validate 2 5/2" }));
    // The same setup again: no change, no hook.
    hooks.clear();
    QCOMPARE(f.controller->setRecord(QStringLiteral("5/2"), &channel), quint64(0));
    QCOMPARE(hooks, QStringList());
}

void TestControllerCore::remoteItemWritesMergeValues()
{
    ControllerFixture f;
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey held(5, 1, QStringLiteral("Config_Gain"), 0);
    const CDevicePropertyKey other(5, 2, QStringLiteral("Config_Gain"), 0);
    CRemoteControlRecord item;
    item.setUniqueId(quint64(40));
    item.setViewId(1000);
    item.setControlType(quorvel::Gui::RCT_Fader);
    item.setValue(held, 1.0);
    QVERIFY(f.controller->currentProject()->dataSet().addRemoteItem(item));

    QSignalSpy changed(f.gui.get(), &AGuiInterface::dataChanged);
    CRemoteControlRecord write;
    write.setValue(held, 2.0);
    write.setValue(other, 3.0); // a key the item does not hold
    QVERIFY(f.controller->setRecord(quint64(40), &write) & VM_Value);
    CRemoteControlRecord stored(VM_Value);
    stored.setUniqueId(quint64(40));
    QVERIFY(f.controller->getRecord(&stored));
    QCOMPARE(stored.values().value(held), QVariant(2.0));
    QVERIFY(!stored.values().contains(other));
    // The notification names the item's view.
    const auto isItem = [](const QList<QVariant> &args) { return args.at(0).toInt() == DT_RemoteItem; };
    QCOMPARE(std::count_if(changed.cbegin(), changed.cend(), isItem), 1);
    QCOMPARE(std::find_if(changed.cbegin(), changed.cend(), isItem)->at(3).toULongLong(), quint64(1000));
    // An unknown item writes nothing.
    changed.clear();
    QCOMPARE(f.controller->setRecord(quint64(41), &write), quint64(0));
    QCOMPARE(changed.count(), 0);
}

void TestControllerCore::listsByKey()
{
    ControllerFixture f;
    addDevice(*f.controller, 5, 2);
    addDevice(*f.controller, 6, 1);
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_Device, keys));
    QStringList texts;
    for (const auto &key : qAsConst(keys))
        texts.append(key.toString());
    QCOMPARE(texts, QStringList({ "5", "6" }));
}

void TestControllerCore::createUserViews()
{
    ControllerFixture f;
    f.controller->createUserViews();
    f.controller->createUserViews(); // twice: nothing more
    QList<quint64> views;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_View, views));
    std::sort(views.begin(), views.end());
    QCOMPARE(views.mid(0, 7), QList<quint64>({ 1, 2, 3, 4, 12, 13, 14 }));
    QCOMPARE(views.size(), 8);
    CRemoteViewPropertiesRecord first(VM_Name | VM_Status | VM_Type | VM_Geometry);
    first.setUniqueId(views.last());
    QVERIFY(f.controller->getRecord(&first));
    QCOMPARE(first.displayName(), QStringLiteral("View 1"));
    QCOMPARE(int(first.viewType()), int(VT_RemoteView));
    QVERIFY(first.isActive() && first.isInUse());
    QCOMPARE(first.resolution(), QSize(f.controller->userPreferences()->graphicsScreenSizeHor(),
                                       f.controller->userPreferences()->graphicsScreenSizeVer()));
}

namespace {

int naviIndex(AController &c, quint64 id)
{
    CViewPropertiesRecord view(CViewManager::NaviBarIndex);
    view.setUniqueId(id);
    return c.getRecord(&view) ? view.naviBarIndex() : -100;
}

// The views in use, by navigation-bar index.
QList<quint64> naviOrder(AController &c)
{
    QList<quint64> ids;
    c.viewManager()->listViewIds(ids, CViewManager::NaviBarIndex);
    QList<quint64> inUse;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(id);
        if (c.getRecord(&view) && view.isInUse())
            inUse.append(id);
    }
    return inUse;
}

} // namespace

void TestControllerCore::navigationMoveRenumbers()
{
    ControllerFixture f;
    f.controller->createUserViews();
    const QList<quint64> before = naviOrder(*f.controller);
    QVERIFY(before.size() >= 5);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(naviIndex(*f.controller, before.at(i)), i);

    const quint64 moved = before.at(4);
    f.gui->log.clear();
    CViewPropertiesRecord move;
    move.setNaviBarIndex(1);
    f.controller->setRecord(moved, &move);

    QList<quint64> expected = before;
    expected.move(4, 1);
    QCOMPARE(naviOrder(*f.controller), expected);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(naviIndex(*f.controller, expected.at(i)), i);
    // One notice for each view that moved along; none for the views before and after.
    for (int i = 0; i < expected.size(); ++i) {
        const int notices = f.gui->log.count(QStringLiteral("gui:dataChanged 8 %1 0x2000000").arg(expected.at(i)));
        if (expected.at(i) == moved)
            QVERIFY(notices >= 1);
        else
            QCOMPARE(notices, (i >= 2 && i <= 4) ? 1 : 0);
    }
}

void TestControllerCore::gapsCloseOnRenumbering()
{
    ControllerFixture f;
    f.controller->createUserViews();
    const QList<quint64> order = naviOrder(*f.controller);
    // Indexes with gaps, written without notice.
    const QList<int> gapped = { 0, 2, 5, 9, 11, 14, 20, 30 };
    for (int i = 0; i < order.size(); ++i) {
        CViewPropertiesRecord view;
        view.setNaviBarIndex(gapped.at(i));
        f.controller->setRecord(order.at(i), &view, nullptr, nullptr, false);
    }
    f.controller->viewManager()->reNumberViews(order.first(), CViewManager::NaviBarIndex);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(naviIndex(*f.controller, order.at(i)), i);
}

void TestControllerCore::developerViewOnce()
{
    ControllerFixture f;
    f.controller->createUserViews();
    QSignalSpy added(f.gui.get(), &AGuiInterface::dataAdded);
    f.controller->enableDeveloperView(true);
    f.controller->enableDeveloperView(true);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().at(1).toULongLong(), quint64(999));
    CViewPropertiesRecord view(VM_Name | CViewPropertiesRecord::VM_ToolTip | VM_Status);
    view.setUniqueId(quint64(999));
    QVERIFY(f.controller->getRecord(&view));
    QCOMPARE(view.displayName(), QStringLiteral("Developer"));
    QCOMPARE(view.toolTip(), QStringLiteral("All the weird developer stuff..."));
    QVERIFY(!view.isInUse() && !view.isActive());
    QCOMPARE(AController::developerViewIconPath(true), QStringLiteral(":/images/DeveloperView/developerView_72x72_day.png"));
    QCOMPARE(AController::developerViewIconPath(false), QStringLiteral(":/images/DeveloperView/developerView_72x72.png"));

    // Removing the view that is never stored leaves the modified flag as it was.
    f.controller->setProjectModified(false);
    f.controller->enableDeveloperView(false);
    QVERIFY(!f.controller->getRecord(&view));
    QCOMPARE(f.controller->isProjectModified(), false);
}

void TestControllerCore::progressStates()
{
    ControllerFixture f;
    CProgressHandler *progress = f.controller->progressHandler();
    QVERIFY(progress);
    QSignalSpy aborted(progress, &CProgressHandler::progressAborted);
    // An Abort while idle leaves the next progress free to start.
    progress->progressAbort();
    QCOMPARE(aborted.count(), 0);
    QCOMPARE(progress->progressState(), int(CProgressHandler::PS_Idle));
    QVERIFY(progress->setTitle(QStringLiteral("Open project")));
    QVERIFY(progress->setMinValue(10));
    QVERIFY(progress->progressStart());
    QVERIFY(!progress->progressStart());
    QVERIFY(!progress->setTitle(QStringLiteral("other")));
    CProgressInformation info;
    f.controller->progressInformation(info);
    QCOMPARE(info.title(), QStringLiteral("Open project"));
    QCOMPARE(info.currentValue(), 10);

    f.gui->log.clear();
    QSignalSpy updates(f.gui.get(), &AGuiInterface::progressUpdate);
    progress->updateCurrentValue(10); // unchanged: no redraw
    QCOMPARE(updates.count(), 0);
    // Keeping the window painting: a redraw at once, then at most one per interval however
    // often it is asked, and again once the interval has passed.
    QElapsedTimer asking;
    asking.start();
    for (int i = 0; i < 10000; ++i)
        progress->keepPainting();
    QVERIFY(updates.count() >= 1);
    QVERIFY(updates.count() <= 1 + asking.elapsed() / CProgressHandler::kKeepPaintingMs);
    const int painted = updates.count();
    QTRY_VERIFY_WITH_TIMEOUT((progress->keepPainting(), updates.count() > painted), 2000);
    updates.clear();
    f.controller->progressAbort();
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(updates.count(), 1);
    QVERIFY(!progress->progressStart()); // aborted, not finished
    progress->progressFinish(true);
    f.controller->progressInformation(info);
    QCOMPARE(info.abortButtonState(), BS_Hidden);
    QVERIFY(info.title().isNull());
    QCOMPARE(info.maxValue(), 0);
    QVERIFY(progress->progressStart());
    progress->progressFinish(true);
}

void TestControllerCore::resetClosesTheProject()
{
    ControllerFixture f;
    f.controller->createUserViews();
    CProjectSettingsRecord units;
    units.setUnitLength(quorvel::CoreLib::DataTypes::UnitLength::Feet);
    f.controller->setRecord(units.uniqueId(), &units);
    QVERIFY(f.controller->isProjectModified());

    // The project is closing (state 2) while the records go.
    QList<int> states;
    connect(f.gui.get(), &AGuiInterface::dataAboutToBeRemoved, f.gui.get(), [&] {
        CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
        if (f.controller->getRecord(&info))
            states.append(info.GetProjectState());
    });
    f.gui->log.clear();
    f.controller->reset(0, 100);
    QVERIFY(!states.isEmpty());
    QVERIFY(std::all_of(states.cbegin(), states.cend(), [](int s) { return s == CProjectInfoRecord::PS_Closing; }));
    QVERIFY(f.gui->lines("gui:dataRemoved 8").size() >= 1); // the user view

    QList<quint64> views;
    f.controller->listValueRecordIdentifiers(DG_View, views);
    QVERIFY(std::none_of(views.cbegin(), views.cend(), [](quint64 id) { return id >= 1000; }));
    CGroupRecord root(VM_Name);
    root.setUniqueId(f.controller->currentProject()->dataSet().rootGroupTreeId());
    QVERIFY(f.controller->getRecord(&root));
    QCOMPARE(root.displayName(), QStringLiteral("Groups"));
    CProjectSettingsRecord settings(CProjectSettingsRecord::M_UnitLength | CProjectSettingsRecord::M_UnitTemperature);
    QVERIFY(f.controller->getRecord(&settings));
    QCOMPARE(int(settings.unitLength()), 0);
    QCOMPARE(int(settings.unitTemperature()), 1);
    QVERIFY(!f.controller->isProjectModified());
    QVERIFY(!f.controller->isPasswordUnlocked());
}

void TestControllerCore::resetReleasesDevices()
{
    ControllerFixture f;
    CDeviceManager *devices = f.controller->deviceManager();
    QVERIFY(devices);
    // 5 on the network and in the project, 6 known from the project only, 7 on the network
    // only.
    for (quint16 id : { 5, 6, 7 }) {
        addDevice(*f.controller, id, 2);
        CDeviceRecord status(CDeviceRecord::M_Status);
        status.setUniqueId(id);
        QVERIFY(f.controller->getRecord(&status));
        status.setFound(id != 6);
        f.controller->setRecord(id, &status);
        if (id != 7)
            devices->setDeviceInProject(id, IPA_Add);
    }
    auto device = [&f](quint16 id, bool *inProject) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        const bool exists = f.controller->getRecord(&record);
        *inProject = record.isInProject();
        return exists;
    };
    bool inProject = false;
    QVERIFY(device(5, &inProject) && inProject);

    f.gui->log.clear();
    f.controller->reset(0, 100);
    QVERIFY(device(5, &inProject));
    QVERIFY(!inProject);
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags);
    channel.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(5, 1));
    QVERIFY(f.controller->getRecord(&channel));
    QVERIFY(!channel.isInProject());
    QVERIFY(!device(6, &inProject));
    QCOMPARE(f.gui->lines("gui:dataRemoved 1 "), QStringList({ "gui:dataRemoved 1 6" }));
    QVERIFY(device(7, &inProject) && !inProject);
    QVERIFY(!f.controller->isProjectModified());
}

// The devices known from the project only go in one pass: every notice of the coming removal
// (while each record is still there), then every notice of the removal, each device with the
// count left after it; the device on the network stays, outside the project.
void TestControllerCore::resetRemovesDevicesInOnePass()
{
    ControllerFixture f;
    CDeviceManager *devices = f.controller->deviceManager();
    QVERIFY(devices);
    for (quint16 id : { 4, 5, 6, 8 }) {
        addDevice(*f.controller, id, 2);
        CDeviceRecord status(CDeviceRecord::M_Status);
        status.setUniqueId(id);
        QVERIFY(f.controller->getRecord(&status));
        status.setFound(id == 5);
        f.controller->setRecord(id, &status);
        devices->setDeviceInProject(id, IPA_Add);
    }
    const auto exists = [&f](quint16 id) {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        return f.controller->getRecord(&record);
    };
    QStringList seen;
    connect(f.gui.get(), &AGuiInterface::dataAboutToBeRemoved, f.gui.get(), [&](DataType type, QVariant id, QVariant) {
        if (type == DT_Device)
            seen << QStringLiteral("about %1, all there %2").arg(id.toInt()).arg(exists(4) && exists(6) && exists(8));
    });
    connect(f.gui.get(), &AGuiInterface::dataRemoved, f.gui.get(), [&](DataType type, QVariant id, QVariant v) {
        if (type == DT_Device)
            seen << QStringLiteral("removed %1, left %2").arg(id.toInt()).arg(v.toInt());
    });
    f.gui->log.clear();
    f.controller->reset(0, 100);
    QCOMPARE(seen, QStringList({ "about 4, all there 1", "about 6, all there 1", "about 8, all there 1",
                                 "removed 4, left 3", "removed 6, left 2", "removed 8, left 1" }));
    QStringList channels;
    for (const char *kind : { "gui:dataAboutToBeRemoved 2 ", "gui:dataRemoved 2 " })
        channels += f.gui->lines(QString::fromLatin1(kind));
    QCOMPARE(channels.size(), 12);
    QVERIFY2(channels.at(0).endsWith(QLatin1String(" 4/1")) && channels.at(5).endsWith(QLatin1String(" 8/2"))
                 && channels.at(6).endsWith(QLatin1String(" 4/1")),
             qPrintable(channels.join(QLatin1String(", "))));
    for (quint16 id : { 4, 6, 8 })
        QVERIFY(!exists(id));
    QVERIFY(exists(5));
    QCOMPARE(f.controller->currentProject()->dataSet().count(DG_Device), 1);
}

// A rig's devices go in passes of a few devices, each pass whole (its removal notices before
// the next pass begins), so that the progress dialog can paint between them.
void TestControllerCore::resetRemovesARigInPasses()
{
    ControllerFixture f;
    CDeviceManager *devices = f.controller->deviceManager();
    QVERIFY(devices);
    constexpr int kDevices = 70;
    addProjectOnlyRig(f, kDevices, 1);
    QStringList seen;
    connect(f.gui.get(), &AGuiInterface::dataAboutToBeRemoved, f.gui.get(), [&](DataType type, QVariant, QVariant) {
        if (type == DT_Device)
            seen << QStringLiteral("about");
    });
    connect(f.gui.get(), &AGuiInterface::dataRemoved, f.gui.get(), [&](DataType type, QVariant, QVariant) {
        if (type == DT_Device)
            seen << QStringLiteral("removed");
    });
    f.controller->reset(0, 100);
    QCOMPARE(seen.count(QStringLiteral("about")), kDevices);
    QCOMPARE(seen.count(QStringLiteral("removed")), kDevices);
    // Runs of notices of one kind: a pass's "about"s, then its "removed"s.
    QList<int> runs;
    for (int i = 0; i < seen.size(); ++i) {
        if (i == 0 || seen.at(i) != seen.at(i - 1))
            runs << 0;
        ++runs.last();
    }
    QVERIFY2(runs.size() >= 4, qPrintable(QStringLiteral("%1 runs").arg(runs.size())));
    for (const int run : qAsConst(runs))
        QVERIFY(run <= 32);
    QCOMPARE(f.controller->currentProject()->dataSet().count(DG_Device), 0);
}

// The close of a rig of hundreds of amplifiers under the progress dialog (whose redraws pass
// the events, as the dialog does): the event loop turns between every few amplifiers' removals,
// and the windows hear what one pass for all would tell them, each amplifier's notices in their
// order and the count left after each removal going down by one.
void TestControllerCore::resetTurnsBetweenRemovalPasses()
{
    ControllerFixture f;
    CDeviceManager *devices = f.controller->deviceManager();
    QVERIFY(devices);
    constexpr int kDevices = 300;
    addProjectOnlyRig(f, kDevices, 2);
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, f.gui.get(), [&] { ++turns; });
    turn.start();
    connect(f.gui.get(), &AGuiInterface::progressUpdate, f.gui.get(), [] { QCoreApplication::processEvents(); });
    // Per device, its notices; the turn each removal came in; the counts left.
    QHash<int, QStringList> notices;
    QList<int> removedInTurn;
    QList<int> left;
    connect(f.gui.get(), &AGuiInterface::dataAboutToBeRemoved, f.gui.get(), [&](DataType type, QVariant id, QVariant) {
        if (type == DT_Device)
            notices[id.toInt()] << QStringLiteral("about");
    });
    connect(f.gui.get(), &AGuiInterface::dataRemoved, f.gui.get(), [&](DataType type, QVariant id, QVariant v) {
        if (type != DT_Device)
            return;
        notices[id.toInt()] << QStringLiteral("removed");
        removedInTurn << turns;
        left << v.toInt();
    });
    CProgressHandler *progress = f.controller->progressHandler();
    QVERIFY(progress->progressStart());
    f.controller->reset(0, 100);
    progress->progressFinish(true);
    QCOMPARE(notices.size(), kDevices);
    for (auto it = notices.cbegin(); it != notices.cend(); ++it)
        QCOMPARE(it.value(), QStringList({ QStringLiteral("about"), QStringLiteral("removed") }));
    QList<int> countdown;
    for (int n = kDevices - 1; n >= 0; --n)
        countdown << n;
    QCOMPARE(left, countdown);
    // The most removals within one turn of the event loop.
    int most = 0;
    for (int i = 0, run = 0; i < removedInTurn.size(); ++i) {
        run = i > 0 && removedInTurn.at(i) == removedInTurn.at(i - 1) ? run + 1 : 1;
        most = std::max(most, run);
    }
    QVERIFY2(most <= 8, qPrintable(QStringLiteral("%1 amplifiers removed within one turn").arg(most)));
    QCOMPARE(f.controller->currentProject()->dataSet().count(DG_Device), 0);
}

// A closed project keeps no source group, loudspeaker or Tarvex record: the next project
// (an open of the same file) adds them again under the same ids.
void TestControllerCore::resetRemovesSourceData()
{
    ControllerFixture f;
    CSourceManager *sources = CSourceManager::getInstance();
    CTarvexManager *tarvex = CTarvexManager::getInstance();
    QVERIFY(sources && tarvex);
    auto addAll = [&] {
        CSourceGroupRecord group;
        group.setUniqueId(QVariant::fromValue(quint64(7)));
        group.setName(QStringLiteral("Group"));
        CLoudspeakerRecord speaker;
        speaker.setUniqueId(QVariant::fromValue(quint64(3)));
        speaker.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(7));
        CTarvexSlotRecord slot;
        slot.setUniqueId(QVariant::fromValue(quint64(40)));
        slot.setSourceGroupId(7);
        slot.setSlotNumber(1);
        slot.setName(QStringLiteral("Slot"));
        CTarvexDataRecord data;
        data.setUniqueId(QVariant::fromValue(quint64(90)));
        data.setSlotId(40);
        data.setTarvexData(QByteArray("\x07", 1));
        return QList<quint64>{ sources->addSourceGroup(group), sources->addLoudspeaker(speaker),
                               tarvex->addTarvexSlot(slot), tarvex->addTarvexData(data) };
    };
    const QList<quint64> ids{ 7, 3, 40, 90 };
    QCOMPARE(addAll(), ids);

    f.gui->log.clear();
    f.controller->reset(0, 100);
    for (const DataGroup group : { DG_SourceGroup, DG_Loudspeaker, DG_TarvexSlot, DG_TarvexData }) {
        QList<quint64> left;
        QVERIFY(f.controller->listValueRecordIdentifiers(group, left));
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("group %1 keeps %2 records").arg(int(group)).arg(left.size())));
    }
    for (const char *removed : { "16 7", "6 3", "15 40", "18 90" })
        QCOMPARE(f.gui->lines(QStringLiteral("gui:dataRemoved ") + removed).size(), 1);
    // Written to the new working database again.
    QCOMPARE(addAll(), ids);
}

void TestControllerCore::viewItemsGoThroughTheRemoteManager()
{
    QStringList hooks;
    ControllerFixture::Options options;
    options.adjustSetup = [&hooks](AController::Setup &setup) {
        setup.managers.factories[MS_Remote] = [&hooks](CController *c) {
            return std::make_unique<FakeRemoteHooks>(c, &hooks);
        };
    };
    ControllerFixture f(options);
    auto addView = [&f](const QString &name) {
        CRemoteViewPropertiesRecord view;
        view.setViewType(VT_RemoteView);
        view.setDisplayName(name);
        view.setInUse(true);
        return f.controller->viewManager()->addView(&view);
    };
    const quint64 kept = addView(QStringLiteral("View 1"));
    const quint64 removed = addView(QStringLiteral("View 2"));
    QVERIFY(kept && removed);
    for (quint64 item : { 40, 41, 42 }) {
        CRemoteControlRecord record;
        record.setUniqueId(item);
        record.setViewId(item == 42 ? kept : removed);
        record.setControlType(quorvel::Gui::RCT_Fader);
        QVERIFY(f.controller->currentProject()->dataSet().addRemoteItem(record));
    }
    // A view takes its items with it; closing the project takes the rest.
    f.controller->viewManager()->removeView(removed);
    QCOMPARE(hooks.filter(QStringLiteral("remove")), QStringList({ "remove item 40", "remove item 41" }));
    hooks.clear();
    f.controller->reset(0, 100);
    QCOMPARE(hooks.filter(QStringLiteral("remove")), QStringList({ "remove item 42" }));

    // The selection of a user view as the GUI shows it, after what the list held; a system
    // view has none.
    SelectingGui gui;
    f.controller->setGui(&gui);
    for (quint64 view : { quint64(999), quint64(1000) }) {
        QList<QVariant> items({ QVariant(7) });
        f.controller->viewManager()->selectedItems(CViewManager::CViewKey(view), items);
        QCOMPARE(items.size(), view == 999 ? 1 : 3);
        if (view == 1000)
            QCOMPARE(items.mid(1), QList<QVariant>({ QVariant::fromValue(quint64(41)), QVariant::fromValue(quint64(40)) }));
    }
    f.controller->setGui(f.gui.get());
}

void TestControllerCore::mainWindowShow()
{
    ControllerFixture f({ true });
    f.controller->onMainWindowShow();
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
    QVERIFY(f.controller->getRecord(&info));
    QCOMPARE(int(info.GetProjectState()), int(CProjectInfoRecord::PS_Idle));
    QVERIFY(f.log.contains(QStringLiteral("device:show")) && f.log.contains(QStringLiteral("undo:show")));
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QCOMPARE(appOpMode, AOM_Edit);
    // The modes are set once: a second show leaves them.
    appOpMode = AOM_Rehearse;
    f.controller->onMainWindowShow();
    QCOMPARE(appOpMode, AOM_Rehearse);
}

void TestControllerCore::facadeShortFormsAndMoves()
{
    RecordingGui gui;
    // A data signal without its trailing arguments: every member changed, no value.
    QSignalSpy changed(&gui, &AGuiInterface::dataChanged);
    gui.emitDataChanged(DT_View, 3);
    emit gui.dataChanged(DT_View, 4);
    QCOMPARE(changed.count(), 2);
    for (const QList<QVariant> &args : qAsConst(changed)) {
        QCOMPARE(args.at(2).toULongLong(), ~0ULL);
        QVERIFY(!args.at(3).isValid());
    }
    // Group-tree moves and the automatic device scan pass their arguments on unchanged.
    QSignalSpy aboutToMove(&gui, &AGuiInterface::dataAboutToBeMoved);
    QSignalSpy moved(&gui, &AGuiInterface::dataMoved);
    QSignalSpy autoScan(&gui, &AGuiInterface::autoScanDevicesChanged);
    gui.emitDataAboutToBeMoved(9, 1, 2);
    gui.emitDataMoved(9, 1, 2);
    gui.emitAutoScanDevicesChanged(true);
    gui.emitAutoScanDevicesChanged();
    const QList<QVariant> move({ QVariant::fromValue(9ULL), QVariant::fromValue(1ULL), QVariant::fromValue(2ULL) });
    QCOMPARE(aboutToMove.value(0), move);
    QCOMPARE(moved.value(0), move);
    QCOMPARE(autoScan.count(), 2);
    QCOMPARE(autoScan.at(0).at(0).toBool(), true);
    QCOMPARE(autoScan.at(1).at(0).toBool(), false);
}

void TestControllerCore::texts_data()
{
    using namespace quorvel::CoreLib::DataTypes;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("view 1") << P7742Text::viewName(1) << "Home";
    QTest::newRow("view 12") << P7742Text::viewName(12) << "Snapshots & System settings";
    QTest::newRow("view 13") << P7742Text::viewName(13) << "Tarvex";
    QTest::newRow("view 14") << P7742Text::viewName(14) << "System check & Array verification";
    QTest::newRow("view 999") << P7742Text::viewName(999) << "Developer";
    QTest::newRow("view other") << P7742Text::viewName(5) << "";
    QTest::newRow("snapshot 1") << P7742Text::snapshotTypeName(1) << "System settings";
    QTest::newRow("snapshot 7") << P7742Text::snapshotTypeName(7) << "Undefined";
    QTest::newRow("delay ms") << P7742Text::delayMeasuringUnit(UnitDelay::Ms) << "Milliseconds";
    QTest::newRow("length ft") << P7742Text::lengthMeasuringUnit(UnitLength::Feet) << "Feet";
    QTest::newRow("output 2ch") << P7742Text::outputMode(2, 2) << "2-Way Active";
    QTest::newRow("output 4ch mix/two-way") << P7742Text::outputMode(7, 4) << "Mix TOP/SUB / 2-Way Active";
    QTest::newRow("output 1ch") << P7742Text::outputMode(0, 1) << "";
    QTest::newRow("output unknown") << P7742Text::outputMode(9, 4) << "";
    QTest::newRow("item 21") << P7742Text::remoteItemName(quorvel::Gui::RCT_Eq64BandOverview) << "EQ";
    QTest::newRow("item 10") << P7742Text::remoteItemName(quorvel::Gui::RCT_Edit) << "";
    QTest::newRow("filter open") << P7742Text::filleFilterProjectOpen() << "Tesk/Plenaris files (*.teskp *.plx2)";
    QTest::newRow("input mode")
        << P7742Text::inputModeChangedNotification().arg(QStringLiteral("A"))
        << "The input settings of the following amplifiers were changed to match their input mode: A\n"
           "Reason: the input mode was changed or the project was written by an earlier version.";
}

void TestControllerCore::texts()
{
    QFETCH(QString, text);
    QTEST(text, "expected");
}

void TestControllerCore::appCommands()
{
    for (int i = 0; i <= 10; ++i) {
        const QString name = CAppCommandManager::appCommand(AppCommand(i));
        QVERIFY(!name.isEmpty());
        QCOMPARE(int(CAppCommandManager::appCommand(name)), i);
    }
    QCOMPARE(CAppCommandManager::appCommand(ShowChannelDetails), QStringLiteral("ShowChannelDetails"));
    QCOMPARE(CAppCommandManager::appCommand(QStringLiteral("showchanneldetails")), InvalidAppCommand);
    QCOMPARE(CAppCommandManager::appCommand(AppCommand(11)), QString());
}

void TestControllerCore::mimeFormatsAndKeys()
{
    QCOMPARE(GUI::mimeFormat(GUI::MF_EqXParameterValues), QStringLiteral("qvEQXParameterValues"));
    QCOMPARE(GUI::mimeFormat(GUI::MimeFormat(7)), QString());
    std::unique_ptr<quorvel::CoreLib::DataTypes::CKey> view(keyFromString(QStringLiteral("9"), quorvel::Gui::TT_View));
    QVERIFY(view && view->type() == quorvel::CoreLib::DataTypes::KeyType::View);
    QVERIFY(!keyFromString(QString(), quorvel::Gui::TT_Group));
    QVERIFY(!keyFromString(QStringLiteral("9"), quorvel::Gui::TT_RemoteItem));
}

void TestControllerCore::cachedIcons()
{
    auto colour = [](QIcon *icon, QIcon::State state) {
        return QColor(icon->pixmap(QSize(1, 1), QIcon::Normal, state).toImage().pixel(0, 0));
    };
    for (CachedIcon key : { CI_DeviceConnection, CI_DeviceConnected }) {
        QIcon *icon = cachedIcon(key);
        QVERIFY(icon && !icon->isNull());
        QCOMPARE(colour(icon, QIcon::On), QColor(0, 200, 0));   // connected
        QCOMPARE(colour(icon, QIcon::Off), QColor(200, 0, 0));  // disconnected
    }
    QCOMPARE(colour(cachedIcon(CI_TimeoutSymbol), QIcon::Off), QColor(200, 200, 0));
    QCOMPARE(colour(cachedIcon(CI_AmpPresetModified), QIcon::Off), QColor(100, 100, 0));
    QCOMPARE(cachedIcon(CI_Warning), cachedIcon(CI_Warning)); // built once
    MessageCapture capture;
    QVERIFY(!cachedIcon(CachedIcon(7)));
    QCOMPARE(capture.count(QtWarningMsg, "Invalid key: %d"), 1);
}

void TestControllerCore::extendedProperties()
{
    QCOMPARE(CRemLib::extendedId(QStringLiteral("X_Eq")), quint16(1));
    QCOMPARE(CRemLib::extendedId(QStringLiteral("X_Eq2AB")), quint16(5));
    QCOMPARE(CRemLib::extendedId(QStringLiteral("X_InputRouting")), quint16(0xffff));
    ControllerFixture f;
    QVariant value(12345);
    QCOMPARE(f.controller->remLib()->adjustDeviceProperty({}, 1, QStringLiteral("X_Eq"), value), 0);
    QCOMPARE(value.toInt(), 12345);
    quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
    QVERIFY(f.controller->remLib()->controlFunctionInfo(quorvel::Gui::RCT_Eq16BandCurveSel, QStringLiteral("X_Eq1AB"), info));
    QVERIFY(!f.controller->remLib()->controlFunctionInfo(quorvel::Gui::RCT_Fader, QStringLiteral("X_Eq1AB"), info));
    QVERIFY(!f.controller->remLib()->controlFunctionInfo(quorvel::Gui::RCT_Eq4Band, QStringLiteral("X_Eq1AB"), info));
}

QTEST_MAIN(TestControllerCore)
#include "tst_controllercore.moc"
