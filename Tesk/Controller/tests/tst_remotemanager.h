#pragma once

// The remote manager's suite, one program in two sources: the shared helpers of its cases
// and the test class.
#include "RemoteItemsRig.h"

#include "CDeviceChannelSpeaker.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AArrayDataQueries.h"
#include "Controller/ASnapshotRecall.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CRemoteManagerTables.h"
#include "Controller/P7742Globals.h"
#include "CDeviceProperty.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSettings.h"
#include "DataModel/projectInfo.h"
#include "DataModel/snapshot.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/tarvex.h"
#include "DataModel/view.h"
#include "Graphics/Items/graphicsEq_.h"
#include "CRemoteDriver.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CTarvexDataKey.h"
#include "dataTypes/CViewKey.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "MessageBoxButtons.h"
#include "remoteControl/CRemoteActionData.h"
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QMimeData>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::RemLib::CDeviceChannelSpeaker;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;


namespace RemoteManagerSuite {

inline const QString kLevel = QStringLiteral("Config_PotiLevel");              // per channel, -57.5 to 0 in 0.5
inline const QString kOverride = QStringLiteral("Settings_InputOverrideThreshold"); // device-wide

// Counts the queued calls delivered to an object.
class MetaCallCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

// Monitorings the modules were asked to hold for the property: additions less removals.
inline int monitorCount(RemoteItemsRig &rig, const CKey &key)
{
    int n = 0;
    const QString text = rig.moduleKeyText(key);
    for (const QString &call : DeviceRig::calls(rig.fixture(), QStringLiteral("monitorDeviceProperty"))) {
        if (call.endsWith(QLatin1Char(',') + text + QLatin1Char(')')))
            n += call.contains(QLatin1String("(true,")) ? 1 : -1;
    }
    return n;
}

inline void setDetailViews(ControllerFixture &f, int bits)
{
    CProjectSettingsRecord settings;
    settings.setDetailView(CProjectSettingsRecord::DetailViews(bits));
    f.controller->setRecord(settings.uniqueId(), &settings);
}

// Polling calls of the modules for the property in one mode.
inline int polls(RemoteItemsRig &rig, const CKey &key, int mode)
{
    const QString text = rig.moduleKeyText(key);
    int n = 0;
    for (const QString &call : DeviceRig::calls(rig.fixture(), QStringLiteral("setDevicePropertyPolling")))
        n += call.startsWith(QStringLiteral("setDevicePropertyPolling(%1,%2").arg(mode).arg(text)) ? 1 : 0;
    return n;
}

inline QStringList names(const CRemoteManager::ChoiceList &list, bool texts = false)
{
    QStringList out;
    for (const auto &pair : list)
        out << (texts ? pair.second : pair.first).toString();
    return out;
}

// A change of the property as its device reports it (the value is then loaded).
inline void report(RemoteItemsRig &rig, const CKey &key, const QVariant &value)
{
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(CDevicePropertyKey(key));
    property.setValue(value);
    rig.controller().processDevicePropertyChanged(property, true);
}

// The item's record writes the facade heard whose members include the bit.
inline int writesOf(RemoteItemsRig &rig, quint64 id, quint64 bit)
{
    int n = 0;
    const QString head = QStringLiteral("gui:dataChanged 11 %1 0x").arg(id);
    for (const QString &line : rig.gui().lines(head))
        n += (line.mid(head.size()).toULongLong(nullptr, 16) & bit) ? 1 : 0;
    return n;
}

inline quint32 stateOf(RemoteItemsRig &rig, quint64 id)
{
    return quint32(rig.item(id, VM_Status).state());
}

// Scales the refresh waits for one case and puts the old scale back however the case ends.
class TimingScale
{
public:
    explicit TimingScale(double scale) : m_old(RemoteTables::timing().scale) { RemoteTables::timing().scale = scale; }
    ~TimingScale() { RemoteTables::timing().scale = m_old; }
    TimingScale(const TimingScale &) = delete;
    TimingScale &operator=(const TimingScale &) = delete;

private:
    double m_old;
};

// Doubles in the snapshot, source and Tarvex slots: recalls are noted, a channel drives
// loudspeaker 5, which has Tarvex data 9 in every slot.
class SnapshotDouble : public AControllerManager, public ASnapshotRecall
{
public:
    SnapshotDouble(CController *c, QList<quint64> *log) : AControllerManager(c), m_log(log) {}
    bool sendSnapshot(quint64 snapshotId) override
    {
        *m_log << snapshotId;
        return true;
    }

private:
    QList<quint64> *m_log;
};

class SourceDouble : public AControllerManager, public ALoudspeakerQueries
{
public:
    using AControllerManager::AControllerManager;
    QList<quint64> listLoudspeakers(const CKey &) const override { return { 5 }; }
};

class TarvexDouble : public AControllerManager, public ATarvexDataQueries
{
public:
    using AControllerManager::AControllerManager;
    QList<quint64> listTarvexData(const quorvel::CoreLib::DataTypes::CTarvexDataKey &key, int) const override
    {
        return key.loudspeakerId() == 5 ? QList<quint64>{ 9 } : QList<quint64>();
    }
};

// Makes the project's password active and locked, protecting the view.
struct ProjectInfoRecordSetter
{
    static void protect(RemoteItemsRig &rig, const QString &password, quint64 viewId)
    {
        CProjectInfoRecord info;
        info.setPasswordClearText(password);
        rig.controller().setRecord(info.uniqueId(), &info);
        rig.controller().unlockPassword(QStringLiteral("\x01 not the password"));
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(viewId));
        rig.controller().getRecord(&view);
        CViewPropertiesRecord change;
        change.setStates(view.states() | CViewPropertiesRecord::VS_Protected);
        rig.controller().setRecord(QVariant::fromValue(viewId), &change);
    }
};

inline CDeviceChannelSpeaker speakerOf(RemoteItemsRig &rig, quint16 device, int channel)
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceId(device);
    record.setChannelNumber(channel);
    rig.controller().getRecord(&record);
    return CDeviceChannelSpeaker(record.speakerSetupId(), device, channel);
}

} // namespace RemoteManagerSuite

using namespace RemoteManagerSuite;

class TestRemoteManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void selfConnections_data();
    void selfConnections();
    void joiningGroupItemDefersItsChecksOnce();
    void batchOfItemsDefersItsChecksAsOneByOne();
    void decorationsAreOnlyAdded_data();
    void decorationsAreOnlyAdded();
    void directItemIsBoundAndMonitored();
    void refusedItemIsNotAnnounced();
    void groupExpansion();
    void initialValues_data();
    void initialValues();
    void groupInitialValueIsTheSmallest();
    void removal();

    void targetTypes_data();
    void targetTypes();
    void targetsAndGroupPaths();
    void functionCacheAndFilters();
    void disabledFeatures_data();
    void disabledFeatures();
    void metadataAndDefaults();
    void syncWithDriverAndRecords();
    void sizes_data();
    void sizes();

    void coalescedRefreshes();
    void notApplicableControls_data();
    void notApplicableControls();
    void eqCurvesNotRead();
    void channelStripArrayData();
    void routesToOtherManagers();
    void snapshotButtonRecallsStoredValues();
    void groupValuesDiffer();
    void computationsKeepForeignBits_data();
    void computationsKeepForeignBits();
    void lockStatus();
    void monitoringFollowsModesAndViews();
    void monitoringHooks_data();
    void monitoringHooks();

    void actions_data();
    void actions();
    void confirmation();
    void passwordAndModeGuardActions();
    void appCommands();
    void clipboardAndViewCommands_data();
    void clipboardAndViewCommands();
    void eqLoading();

    void hookRows_data();
    void hookRows();
    void deviceLeavingAndTwoWayPair();
    void movedNodeRevalidatesItsGroups();

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};
