#pragma once

// The system-view tabs' suite: its small fixture world and the test class, whose cases live in
// tst_systemviewtabs.cpp (user hints and snapshots).

#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
// TabTestSupport.h needs the tab content complete.
#include "Gui/Views/ATabWidgetContent.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/deviceChannel.h"
#include <QFile>

#include "Controller/CApplication.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/AControllerManager.h"
#include "Controller/CManagerSlots.h"
#include "DataModel/device.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CSourceGroupKey.h"
#include "Controller/P7742Globals.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/AViewBase.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace SystemViewTabsTest {

using P7742::Controller::AGuiInterface;
using P7742::GUI::CMessageBoxButtons;

// The snapshots and views of the fixture world: snapshots of both types, user views with a
// fader (storable), a text (not a write control) or nothing.
struct SnapshotWorld
{
    SnapshotWorld() : snapshots(P7742::Controller::CSnapshotManager::getInstance()) {}

    // A snapshot with entries stored values (announced as the manager does), conflicted when
    // asked.
    quint64 add(const QString &name, int type, int entries = 0, bool conflicted = false)
    {
        P7742::DataModel::CSnapshotRecord record;
        record.setName(name);
        record.setSnapshotType(P7742::DataModel::CSnapshotRecord::SnapshotType(type));
        record.setCreatedOnUTC(QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1), Qt::UTC));
        const quint64 id = snapshots->addSnapshot(record);
        for (int i = 0; i < entries; ++i) {
            P7742::DataModel::CSnapshotEntryRecord entry;
            entry.setSnapshotUniqueId(id);
            entry.setSnapshotTargetType(P7742::DataModel::CSnapshotEntryRecord::STT_RemoteItem);
            entry.setValue(QVariant(i));
            snapshots->addSnapshotEntry(entry, true);
        }
        if (conflicted) {
            P7742::DataModel::CSnapshotRecord flags;
            flags.setFlags(P7742::DataModel::CSnapshotRecord::SF_Conflicted);
            f.controller().setRecord(QVariant::fromValue<qulonglong>(id), &flags);
        }
        return id;
    }
    P7742::DataModel::CSnapshotRecord read(quint64 id, quint64 members) const
    {
        P7742::DataModel::CSnapshotRecord record(members);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        if (!f.controller().getRecord(&record))
            record.setUniqueId(QVariant());
        return record;
    }
    // A user view (in use when asked) holding items of the types with the state flags.
    quint64 view(const QString &name, bool inUse, const QList<quorvel::Gui::RemoteControlType> &items,
                 quorvel::Gui::StateFlags state = {})
    {
        const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, name,
                                     inUse ? P7742::DataModel::CViewPropertiesRecord::VS_InUse : 0);
        for (quorvel::Gui::RemoteControlType type : items) {
            P7742::DataModel::CRemoteControlRecord item;
            item.setUniqueId(quint64(++m_nextItem));
            item.setViewId(id);
            item.setControlType(type);
            item.setControlFlags(quorvel::Gui::CF_Enabled);
            item.setTargetType(quorvel::Gui::TT_DirectAccess);
            item.setState(state);
            if (f.controller().currentProject()->dataSet().addRemoteItem(item))
                itemsOf[id] << m_nextItem;
        }
        return id;
    }
    // Writes the item's state with its notice.
    void setItemState(quint64 itemId, quorvel::Gui::StateFlags state)
    {
        P7742::DataModel::CRemoteControlRecord item;
        item.setState(state);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(itemId), &item);
    }
    GuiFixture f;
    P7742::Controller::CSnapshotManager *snapshots;
    QHash<quint64, QList<quint64>> itemsOf;

private:
    quint64 m_nextItem = 100;
};

// The Tarvex part of the fixture world: amplifier A (two channels, connected on "OCA") and
// amplifier B (two channels, on CAN, disconnected); source groups G1 (alone, Tarvex on), the
// linked pair G2/G3, the point source G4 (Tarvex off) and the linked set G5/G6/G7. Slots:
// G2 #2 and #3 (flag bit 0), G3 #2 and #4 (flag bit 1), G6 #1 with data on B.
// The shipping driver, opened once for the suite; null when the database was not built.
inline quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    static std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver;
    if (!driver && QFile::exists(QStringLiteral(SHIPPING_DB))) {
        driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
        // Closed with the application, while its database connection can still be closed.
        qAddPostRoutine([] { driver.reset(); });
    }
    return driver.get();
}

inline GuiFixture::Options onShippingDriver()
{
    GuiFixture::Options options;
    options.driver = shippingDriver();
    return options;
}

struct TarvexWorld
{
    TarvexWorld()
        : f(onShippingDriver())
        , sources(P7742::Controller::CSourceManager::getInstance())
        , tarvex(P7742::Controller::CTarvexManager::getInstance())
    {
        answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 2);
        a = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 1, true);
        b = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 2, true);
        addInterface(f.base().oca, QStringLiteral("OCA-1"), QStringLiteral("OCA"));
        addInterface(f.base().can, QStringLiteral("CAN-1"), QStringLiteral("CAN"));
        device(a, QStringLiteral("OCA-1"), P7742::DataModel::DS_Connected);
        device(b, QStringLiteral("CAN-1"), {});
        for (const auto &on : { channel(a, 1), channel(a, 2), channel(b, 1) })
            setSpeakerSetup(on, kTarvexSetup);
        g1 = group(1, QStringLiteral("G1"), true);
        g2 = group(2, QStringLiteral("G2"), true);
        g3 = group(3, QStringLiteral("G3"), true);
        link(g2, g3);
        g4 = group(4, QStringLiteral("G4"), false);
        g5 = group(5, QStringLiteral("G5"), true);
        g6 = group(6, QStringLiteral("G6"), true);
        g7 = group(7, QStringLiteral("G7"), true);
        link(g5, g6);
        link(g6, g7);
        speakerA1 = speaker(g2, channel(a, 1));
        speakerA2 = speaker(g3, channel(a, 2));
        speaker(g3, channel(a, 2)); // a second loudspeaker on the same channel
        speaker(g6, channel(b, 1));
        s22 = slot(g2, 2);
        s23 = slot(g2, 3, P7742::DataModel::TSF_Hidden);
        s32 = slot(g3, 2);
        s34 = slot(g3, 4, P7742::DataModel::TSF_ProfileMismatch);
        s61 = slot(g6, 1);
        data(s22, speakerA1, channel(a, 1));
        data(s32, speakerA2, channel(a, 2));
        data(s34, speakerA2, channel(a, 2));
        data(s61, 0, channel(b, 1));
    }
    static quorvel::CoreLib::DataTypes::CDeviceChannelKey channel(quint16 device, int number)
    {
        return quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, number);
    }
    static void addInterface(FakeRemoteModule *module, const QString &name, const QString &type)
    {
        quorvel::RemLib::CRemoteInterface info;
        info.name = name;
        info.interfaceId = name;
        info.type = type;
        info.portId = QStringLiteral("COM=/dev/tty%1").arg(name);
        info.state = 1;
        module->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
        emit module->interfaceAdded(name);
    }
    // The driver's loudspeaker setup with Tarvex support.
    static constexpr quint16 kTarvexSetup = 72;
    bool setSpeakerSetup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &on, quint16 setupId)
    {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
        if (!shippingDriver() || !shippingDriver()->SpeakerSetupInfo(setupId, setup))
            return false;
        P7742::DataModel::CDeviceChannelRecord record;
        record.setValidMembers(0);
        record.setDeviceChannelId(on);
        record.setSpeakerSetup(&setup);
        return f.controller().setRecord(on.toString(), &record) != 0;
    }
    void device(quint16 id, const QString &interfaceId, P7742::DataModel::DeviceStatusFlags status)
    {
        P7742::DataModel::CDeviceRecord r;
        r.setInterfaceId(interfaceId);
        r.setStatus(status);
        f.controller().setRecord(uint(id), &r);
    }
    quint64 group(quint64 id, const QString &name, bool tarvexOn)
    {
        P7742::DataModel::CSourceGroupRecord r;
        r.setUniqueId(QVariant::fromValue<qulonglong>(id));
        r.setName(name);
        r.setTarvexEnable(tarvexOn);
        return sources->addSourceGroup(r);
    }
    void link(quint64 first, quint64 second)
    {
        P7742::DataModel::CSourceGroupRecord next;
        next.setNextSourceGroupId(second);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(first), &next);
        P7742::DataModel::CSourceGroupRecord previous;
        previous.setPreviousSourceGroupId(first);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(second), &previous);
    }
    quint64 speaker(quint64 groupId, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &on)
    {
        P7742::DataModel::CLoudspeakerRecord r;
        r.setUniqueId(QVariant::fromValue<qulonglong>(++m_nextSpeaker));
        r.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(groupId));
        r.setDeviceChannelKey(on);
        r.setPositionIndex(1);
        return sources->addLoudspeaker(r);
    }
    quint64 slot(quint64 groupId, int number, P7742::DataModel::TarvexSlotFlags flags = {})
    {
        P7742::DataModel::CTarvexSlotRecord r;
        r.setSourceGroupId(groupId);
        r.setSlotNumber(number);
        r.setFlags(flags);
        r.setName(QStringLiteral("Slot %1").arg(number));
        return tarvex->addTarvexSlot(r);
    }
    quint64 data(quint64 slotId, quint64 speakerId, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &on)
    {
        P7742::DataModel::CTarvexSlotRecord s(0x2000000ull);
        s.setUniqueId(QVariant::fromValue(slotId));
        f.controller().getRecord(&s);
        P7742::DataModel::CTarvexDataRecord r;
        r.setSlotId(slotId);
        r.setLoudspeakerId(speakerId);
        r.setDeviceChannelKey(on);
        r.setSlotNumber(s.slotNumber());
        r.setTarvexData(QByteArray(64, char(0x11)));
        return tarvex->addTarvexData(r);
    }
    void setSlotFlags(quint64 slotId, P7742::DataModel::TarvexSlotFlags flags)
    {
        P7742::DataModel::CTarvexSlotRecord r;
        r.setFlags(flags);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(slotId), &r);
    }
    QList<quint64> slotsOf(quint64 groupId) const
    {
        QList<quint64> ids;
        tarvex->listTarvexSlots(ids, groupId);
        return ids;
    }

    GuiFixture f;
    P7742::Controller::CSourceManager *sources;
    P7742::Controller::CTarvexManager *tarvex;
    quint16 a = 0, b = 0;
    quint64 g1 = 0, g2 = 0, g3 = 0, g4 = 0, g5 = 0, g6 = 0, g7 = 0;
    quint64 speakerA1 = 0, speakerA2 = 0;
    quint64 s22 = 0, s23 = 0, s32 = 0, s34 = 0, s61 = 0;

private:
    quint64 m_nextSpeaker = 10;
};

// The runs the controller was asked to start: "<action>:<id>,<id>...".
inline QStringList &startedChecks()
{
    static QStringList started;
    return started;
}

inline GuiFixture::Options recordingChecks()
{
    GuiFixture::Options options = onShippingDriver();
    options.adjustSetup = [](P7742::Controller::AController::Setup &setup) {
        setup.managers.systemCheck = [](P7742::Controller::CController *, const QVariantList &ids,
                                        P7742::Controller::SystemCheckAction action) {
            QStringList texts;
            for (const QVariant &id : ids)
                texts << id.toString();
            startedChecks() << QStringLiteral("%1:%2").arg(int(action)).arg(texts.join(','));
            return std::unique_ptr<P7742::Controller::AControllerManager>();
        };
    };
    return options;
}

// The system-check part of the fixture world: amplifier A (four channels, connected on
// "OCA"): A/1-A/2 a two-way loudspeaker in G1, A/3 in G2, A/4 in no group. addArray adds
// amplifier B (four channels) and G3 with four loudspeakers on them at position indexes
// 1, 2, 2, 3 (the pair at 2 stacked, stack orders 0 and 1).
struct SystemCheckWorld
{
    SystemCheckWorld()
        : f(recordingChecks())
        , sources(P7742::Controller::CSourceManager::getInstance())
    {
        answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
        a = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 1, true);
        TarvexWorld::addInterface(f.base().oca, QStringLiteral("OCA-1"), QStringLiteral("OCA"));
        P7742::DataModel::CDeviceRecord r;
        r.setInterfaceId(QStringLiteral("OCA-1"));
        r.setStatus(P7742::DataModel::DS_Connected);
        r.setOutputMode(quorvel::RemLib::RemoteDriver::OutputActiveDual); // A/1-A/2 active
        f.controller().setRecord(uint(a), &r);
        setup(channel(1), kTwoWaySetup); // both channels of the pair carry the setup
        setup(channel(2), kTwoWaySetup);
        setup(channel(3), kOneWaySetup);
        setup(channel(4), kOneWaySetup);
        g1 = group(1, QStringLiteral("G1"));
        g2 = group(2, QStringLiteral("G2"));
        speaker(11, g1, channel(1));
        speaker(12, g2, channel(3));
        startedChecks().clear();
    }
    void addArray()
    {
        b = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 2, true);
        P7742::DataModel::CDeviceRecord r;
        r.setInterfaceId(QStringLiteral("OCA-1"));
        r.setStatus(P7742::DataModel::DS_Connected);
        f.controller().setRecord(uint(b), &r);
        g3 = group(3, QStringLiteral("G3"));
        const int positions[] = { 1, 2, 2, 3 };
        const int stackOrders[] = { 0, 0, 1, 0 };
        for (int i = 0; i < 4; ++i) {
            P7742::DataModel::CLoudspeakerRecord s;
            s.setUniqueId(QVariant::fromValue<qulonglong>(31 + i));
            s.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(g3));
            s.setDeviceChannelKey(quorvel::CoreLib::DataTypes::CDeviceChannelKey(b, i + 1));
            s.setPositionIndex(positions[i]);
            s.setPositionStackOrderIndex(stackOrders[i]);
            sources->addLoudspeaker(s);
        }
    }
    static constexpr quint16 kOneWaySetup = 1;
    static constexpr quint16 kTwoWaySetup = 11;
    quorvel::CoreLib::DataTypes::CDeviceChannelKey channel(int number) const
    {
        return quorvel::CoreLib::DataTypes::CDeviceChannelKey(a, number);
    }
    QString key(int channelNumber, const char *name) const
    {
        return quorvel::CoreLib::DataTypes::CDevicePropertyKey(a, channelNumber, QString::fromLatin1(name)).toString();
    }
    bool setup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &on, quint16 setupId)
    {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        if (!shippingDriver() || !shippingDriver()->SpeakerSetupInfo(setupId, info))
            return false;
        P7742::DataModel::CDeviceChannelRecord record;
        record.setValidMembers(0);
        record.setDeviceChannelId(on);
        record.setSpeakerSetup(&info);
        return f.controller().setRecord(on.toString(), &record) != 0;
    }
    quint64 group(quint64 id, const QString &name)
    {
        P7742::DataModel::CSourceGroupRecord r;
        r.setUniqueId(QVariant::fromValue<qulonglong>(id));
        r.setName(name);
        return sources->addSourceGroup(r);
    }
    quint64 speaker(quint64 id, quint64 groupId, const quorvel::CoreLib::DataTypes::CDeviceChannelKey &on)
    {
        P7742::DataModel::CLoudspeakerRecord r;
        r.setUniqueId(QVariant::fromValue<qulonglong>(id));
        r.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(groupId));
        r.setDeviceChannelKey(on);
        r.setPositionIndex(1);
        return sources->addLoudspeaker(r);
    }

    GuiFixture f;
    P7742::Controller::CSourceManager *sources;
    quint16 a = 0, b = 0;
    quint64 g1 = 0, g2 = 0, g3 = 0;
};

} // namespace SystemViewTabsTest

class TestSystemViewTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void userHintLine_data();
    void userHintLine();
    void snapshotNames_data();
    void snapshotNames();
    void snapshotList_data();
    void snapshotList();
    void snapshotContent_data();
    void snapshotContent();
    void snapshotTiles();
    void snapshotEdits();
    void tarvexSourceImport_data();
    void tarvexSourceImport();
    void tarvexSources();
    void tarvexSourceButtons_data();
    void tarvexSourceButtons();
    void tarvexSourceActions();
    void tarvexSlots();
    void tarvexSlotDeviceNotices();
    void tarvexSlotSend_data();
    void tarvexSlotSend();
    void systemCheckSources();
    void speakerTabRows();
    void systemCheckBatches();
    void speakerTabNoiseButtons();
    void speakerTabRequirements_data();
    void speakerTabRequirements();
    void calibrationRuns_data();
    void calibrationRuns();
    void calibrationResults();
    void calibrationReport_data();
    void calibrationReport();
    void arrayVerification();
    void arrayVerificationInactive();
    void arrayVerificationHints_data();
    void arrayVerificationHints();
    void screenshots_data();
    void screenshots();
};
