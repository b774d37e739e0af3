// The device manager's channel list's monitoring: balanced over every transition, an open's
// and a batch's takes per device and in one pass for every list, the values a take announces,
// and the give-back of a leaving device and of a closed project.
#include "channeltabs.h"

void TestChannelTabs::channelMonitoringBalances()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QHash<QString, QString> before = l.counts();
    const QString first = channelText(p.tovan, 1);
    const QString third = channelText(p.tovan, 3);
    const CDevicePropertyKey deviceName(p.tovan, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey firstSpeaker(p.tovan, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey firstName(p.tovan, 1, QStringLiteral("Config_ChannelName"));
    const CDevicePropertyKey thirdName(p.tovan, 3, QStringLiteral("Config_ChannelName"));
    int tovanRows = 0;
    for (const QString &id : l.rows())
        tovanRows += id.startsWith(QStringLiteral("%1/").arg(p.tovan));
    QVERIFY(tovanRows >= 2);
    l.setChannelFlag(first, DataModel::DCF_CustomChannelNameSupported, true);
    l.setChannelFlag(third, DataModel::DCF_CustomChannelNameSupported, false);

    // Nothing before use; in use (the tab never shown) every row: the device's properties
    // once per listed channel, the name only where custom names are supported.
    QCOMPARE(l.monitors(firstSpeaker), 0);
    l.pump.setInUse(true);
    QVERIFY(!l.tab->isVisible());
    QCOMPARE(l.monitors(deviceName), tovanRows);
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(firstName), 1);
    QCOMPARE(l.monitors(thirdName), 0);
    // Out of the project while hidden: released; back in: taken again; a second flag notice
    // takes nothing more.
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    QCOMPARE(l.monitors(firstSpeaker), 0);
    QCOMPARE(l.monitors(deviceName), tovanRows - 1);
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    // Custom names gone after the take: the release still gives the name back.
    l.setChannelFlag(first, DataModel::DCF_CustomChannelNameSupported, false);
    emit p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    QCOMPARE(l.monitors(firstName), 0);
    QCOMPARE(l.monitors(firstSpeaker), 0);
    emit p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(first), QVariant());
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(firstName), 0);
    // Monitoring off stops every row; Tuning after it starts them again; Show keeps them.
    l.pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(l.tab->isMonitoringOffForced());
    QCOMPARE(l.counts(), before);
    l.setChannelFlag(third, DataModel::DCF_InProject, false); // released while off: nothing to give
    l.setChannelFlag(third, DataModel::DCF_InProject, true);  // taken in while off: nothing taken
    QCOMPARE(l.counts(), before);
    l.pump.setOpMode(AOM_Rehearse);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    l.pump.setOpMode(AOM_Show);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    // Leaving use clears the selection and stops every row.
    l.pump.setOpMode(AOM_Edit);
    l.select({ third });
    l.pump.setInUse(false);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(l.counts(), before);
    // Back in use, the tab destroyed with its project still open gives everything back.
    l.pump.setInUse(true);
    QVERIFY(l.monitors(deviceName) > 0);
    l.tab.reset();
    QCOMPARE(l.counts(), before);
}

// An opened project's channels (their flags coming one by one while the controller's progress
// runs) take their monitoring in one pass per device rather than one per channel, and end with
// the references single takes leave; a channel that goes again meanwhile takes nothing.
void TestChannelTabs::channelMonitoringOfAnOpenTakenPerDevice()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    // One channel with custom names and one without: the open's takes name them as single
    // takes do.
    const CDevicePropertyKey namedName(p.tovan, 1, QStringLiteral("Config_ChannelName"));
    const CDevicePropertyKey unnamedName(p.tovan, 3, QStringLiteral("Config_ChannelName"));
    QVERIFY(l.rows().contains(channelText(p.tovan, 1)) && l.rows().contains(channelText(p.tovan, 3)));
    l.setChannelFlag(channelText(p.tovan, 1), DataModel::DCF_CustomChannelNameSupported, true);
    l.setChannelFlag(channelText(p.tovan, 3), DataModel::DCF_CustomChannelNameSupported, false);
    l.pump.setInUse(true);
    const QHash<QString, QString> held = l.counts();
    QCOMPARE(l.monitors(namedName), 1);
    QCOMPARE(l.monitors(unnamedName), 0);
    // The listed channels of two devices, each device's together, as an open brings them.
    QStringList back;
    for (const quint16 device : { p.tovan, p.pessa }) {
        for (const QString &id : l.rows()) {
            if (id.startsWith(QStringLiteral("%1/").arg(device)))
                back << id;
        }
    }
    QVERIFY(back.size() >= 4);
    for (const QString &id : back)
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QVERIFY(l.counts() != held);
    // Each monitoring pass sets up its device's polls in one call.
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    const int before = passes();
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : back)
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    l.setChannelFlag(back.last(), DataModel::DCF_InProject, false);
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(passes() - before, 2, 2000);
    QCOMPARE(l.monitors(namedName), 1);
    QCOMPARE(l.monitors(unnamedName), 0);
    // The one that went comes back outside the progress: taken at once, on its own.
    l.setChannelFlag(back.last(), DataModel::DCF_InProject, true);
    QCOMPARE(passes() - before, 3);
    QCOMPARE(l.counts(), held);
}

// A batch of flag notices bringing channels of two devices into the project (an add) takes
// their monitoring in one pass per device, with the references single takes leave.
void TestChannelTabs::channelMonitoringOfABatchTakenPerDevice()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    const QHash<QString, QString> held = l.counts();
    // Two devices' listed channels, interleaved as a batch may bring them.
    QList<QStringList> byDevice;
    for (const quint16 device : { p.tovan, p.pessa })
        byDevice << l.rows().filter(QRegularExpression(QStringLiteral("^%1/").arg(device)));
    QVERIFY(byDevice.at(0).size() >= 2 && byDevice.at(1).size() >= 2);
    QStringList back;
    for (int i = 0; i < qMax(byDevice.at(0).size(), byDevice.at(1).size()); ++i) {
        for (const QStringList &ids : qAsConst(byDevice)) {
            if (i < ids.size())
                back << ids.at(i);
        }
    }
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QVERIFY(l.counts() != held);
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    for (const QString &id : qAsConst(back))
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
    QVariantList ids;
    for (const QString &id : qAsConst(back))
        ids << QVariant(id);
    const int before = passes();
    emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
    QCOMPARE(passes() - before, 2);
    QCOMPARE(l.counts(), held);
}

// A rig's channels coming back into the project while the progress runs (an open's parts, an
// add's slices, the event loop turning after each amplifier's): their takes go in parts of a few
// devices' channels, in turns of their own, not in one pass of a thousand (a pass comes within
// the slice whose notices made it, and a large one would take the slice's whole budget); what
// is held in the end is what it was.
void TestChannelTabs::aRigsChannelTakesUnderProgressGoInParts()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    QList<quint16> rig;
    for (quint8 number = 10; number <= 59; ++number)
        rig << p.addDevice(DeviceRig::kUlvo, 3, number, true);
    QVERIFY(!rig.contains(0));
    l.pump.setInUse(true);
    QList<QStringList> channels;
    int rows = 0;
    for (const quint16 device : qAsConst(rig)) {
        channels << l.rows().filter(QRegularExpression(QStringLiteral("^%1/").arg(device)));
        rows += int(channels.constLast().size());
    }
    QVERIFY2(rows >= 2 * rig.size(), qPrintable(QString::number(rows)));
    const QStringList held = l.monitoring.held();
    for (const QStringList &ids : qAsConst(channels)) {
        for (const QString &id : ids)
            l.setChannelFlag(id, DataModel::DCF_InProject, false);
    }
    QVERIFY(l.monitoring.held() != held);
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, [&] { ++turns; });
    turn.start();
    // Each pass through the controller announces the records it made once: their number and
    // the turn it came in.
    QList<QPair<int, int>> passes;
    const QMetaObject::Connection single = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAdded, this,
                                                   [&](DataType type, QVariant, QVariant) {
                                                       if (type == DT_DeviceProperty)
                                                           passes << qMakePair(1, turns);
                                                   });
    const QMetaObject::Connection list = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAddedList, this,
                                                 [&](DataType type, QVariantList ids) {
                                                     if (type == DT_DeviceProperty)
                                                         passes << qMakePair(int(ids.size()), turns);
                                                 });
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QStringList &ids : qAsConst(channels)) {
        for (const QString &id : ids)
            l.setChannelFlag(id, DataModel::DCF_InProject, true);
        QCoreApplication::processEvents();
    }
    const QList<QPair<int, int>> underProgress = passes;
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(l.monitoring.held(), held, 5000);
    disconnect(single);
    disconnect(list);
    QStringList sizes;
    for (const auto &pass : underProgress)
        sizes << QString::number(pass.first);
    QVERIFY2(underProgress.size() >= 3, qPrintable(sizes.join(QLatin1Char(' '))));
    // A few devices' channels a pass: about a hundred keys, one device's channels not split.
    constexpr int kFewDevicesRecords = 128;
    for (int i = 0; i < underProgress.size(); ++i) {
        QVERIFY2(underProgress.at(i).first <= kFewDevicesRecords,
                 qPrintable(sizes.join(QLatin1Char(' '))));
        if (i > 0)
            QVERIFY(underProgress.at(i).second > underProgress.at(i - 1).second);
    }
}

// The channels of several devices entering the project take their monitoring in one pass
// through the controller: those of an open (while the controller's progress runs) for every
// channel list together, each device's monitors and polls set up once for all lists; those of
// a batch of notices for the list's devices together. The references end as single takes
// leave them.
void TestChannelTabs::channelMonitoringOfManyDevicesTakenInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    std::unique_ptr<CChannelsTab> other;
    const QHash<QString, QString> held = l.withSecondList(other);
    const QStringList back = l.rowsOf({ p.tovan, p.pessa });
    QVERIFY(back.size() >= 4);
    const auto takeOut = [&] {
        for (const QString &id : qAsConst(back))
            l.setChannelFlag(id, DataModel::DCF_InProject, false);
        QVERIFY(l.counts() != held);
    };
    // A pass through the controller announces its new records once.
    int passes = 0;
    const auto countPass = [&](DataType type) {
        if (type == DT_DeviceProperty)
            ++passes;
    };
    const QMetaObject::Connection single = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAdded, this,
                                                   [&](DataType type, QVariant, QVariant) { countPass(type); });
    const QMetaObject::Connection list = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAddedList, this,
                                                 [&](DataType type, QVariantList) { countPass(type); });
    const auto polls = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };

    // An open.
    takeOut();
    passes = 0;
    int pollsBefore = polls();
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    progress->progressFinish(false);
    QTRY_VERIFY_WITH_TIMEOUT(l.counts() == held, 2000);
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);

    // A batch of notices (an add), heard by the device manager's list alone.
    l.pump.setInUse(false);
    other.reset();
    l.pump.setInUse(true);
    const QHash<QString, QString> heldByOne = l.counts();
    takeOut();
    QVariantList ids;
    for (const QString &id : qAsConst(back)) {
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
        ids << QVariant(id);
    }
    passes = 0;
    pollsBefore = polls();
    emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);
    QCOMPARE(l.counts(), heldByOne);

    // An open in which a device leaves after its channels came: their waiting takes are never
    // made, the other device's are.
    takeOut();
    const QHash<QString, QString> out = l.counts();
    QVERIFY(progress->progressStart());
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    emit p.gui().gui().dataAboutToBeRemoved(DT_Device, QVariant::fromValue<quint16>(p.tovan), QVariant());
    progress->progressFinish(false);
    QHash<QString, QString> expected = heldByOne;
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        if (CDevicePropertyKey(it.key()).deviceId() == p.tovan)
            expected.insert(it.key(), it.value());
    }
    QTRY_VERIFY_WITH_TIMEOUT(l.counts() == expected, 2000);
    QCOMPARE(l.counts(), expected);
    // Back in use, the device's channels take their monitoring again.
    l.pump.setInUse(false);
    l.pump.setInUse(true);
    QCOMPARE(l.counts(), heldByOne);
    disconnect(single);
    disconnect(list);
}

// A batch of flag notices heard by every window (an add) takes the monitoring of all the
// channel lists in one pass through the controller, each device's monitors and polls set up
// once for both lists, and ends with the references each list's single takes leave; a channel
// that goes again before the batch ends takes nothing.
void TestChannelTabs::channelMonitoringOfASharedBatchTakenInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    std::unique_ptr<CChannelsTab> other;
    const QHash<QString, QString> held = l.withSecondList(other);
    const QStringList back = l.rowsOf({ p.tovan, p.pessa });
    QVERIFY(back.size() >= 4);
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    const QHash<QString, QString> out = l.counts();
    QVERIFY(out != held);
    int passes = 0;
    const QMetaObject::Connection added =
        connect(&p.gui().gui(), &Controller::AGuiInterface::dataAddedList, this, [&](DataType type, QVariantList) {
            if (type == DT_DeviceProperty)
                ++passes;
        });
    const auto polls = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    QVariantList ids;
    for (const QString &id : qAsConst(back)) {
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
        ids << QVariant(id);
    }
    const int pollsBefore = polls();
    {
        const ChannelTable::CProjectChannelList::CSharedBatch batch;
        emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
        QCOMPARE(passes, 0);
    }
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);
    QCOMPARE(l.counts(), held);

    // A channel of the batch that goes again before its end: its takes are never made.
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QCOMPARE(l.counts(), out);
    for (const QString &id : qAsConst(back))
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
    {
        const ChannelTable::CProjectChannelList::CSharedBatch batch;
        emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
        l.setChannelFlag(back.first(), DataModel::DCF_InProject, false);
    }
    const CDeviceChannelKey gone = [&] {
        CDeviceChannelKey key;
        key.fromString(back.first());
        return key;
    }();
    const CDevicePropertyKey speaker(gone.deviceId(), gone.channelNumber(), QStringLiteral("Config_SpeakerId"));
    QCOMPARE(l.counts().value(speaker.toString()), out.value(speaker.toString()));
    l.setChannelFlag(back.first(), DataModel::DCF_InProject, true);
    QCOMPARE(l.counts(), held);
    disconnect(added);
}

// A channel list reads the values it shows: its take of properties whose records are held and
// loaded already announces none of their values again (every window heard them when they
// came), while the records a take makes are announced as before; the references end as each
// list's single takes leave them.
void TestChannelTabs::channelTakesAnnounceOnlyTheValuesTheyMake()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    QStringList values;
    QStringList added;
    const auto heardValues = [&](DataType type, const QVariantList &ids, quint64 members) {
        if (type == DT_DeviceProperty && (members & DataModel::CDevicePropertyRecord::M_Value)) {
            for (const QVariant &id : ids)
                values << id.toString();
        }
    };
    const auto heardAdds = [&](DataType type, const QVariantList &ids) {
        if (type == DT_DeviceProperty) {
            for (const QVariant &id : ids)
                added << id.toString();
        }
    };
    Controller::AGuiInterface *gui = &p.gui().gui();
    const QList<QMetaObject::Connection> connections {
        connect(gui, &Controller::AGuiInterface::dataChanged, this,
                [&](DataType type, QVariant id, qulonglong members, QVariant) { heardValues(type, { id }, members); }),
        connect(gui, &Controller::AGuiInterface::dataChangedList, this,
                [&](DataType type, QVariantList ids, qulonglong members) { heardValues(type, ids, members); }),
        connect(gui, &Controller::AGuiInterface::dataAdded, this,
                [&](DataType type, QVariant id, QVariant) { heardAdds(type, { id }); }),
        connect(gui, &Controller::AGuiInterface::dataAddedList, this,
                [&](DataType type, QVariantList ids) { heardAdds(type, ids); }),
    };
    // The first list's take makes the records: announced.
    const QHash<QString, QString> none = l.counts();
    l.pump.setInUse(true);
    QVERIFY(l.counts() != none);
    QVERIFY(added.contains(CDevicePropertyKey(p.tovan, 0, QStringLiteral("Settings_DeviceName")).toString()));
    // Two of them loaded, as a device's report leaves them.
    const QList<CDevicePropertyKey> loaded { CDevicePropertyKey(p.tovan, 0, QStringLiteral("Settings_DeviceName")),
                                             CDevicePropertyKey(p.pessa, 1, QStringLiteral("Config_SpeakerId")) };
    for (const CDevicePropertyKey &key : loaded) {
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(key.toString());
        QVERIFY(p.controller().getRecord(&flags));
        const DataModel::DevicePropertyFlags wanted = flags.flags() | DataModel::DPF_Loaded;
        flags.setValidMembers(0);
        flags.setFlags(wanted);
        p.controller().setRecord(key.toString(), &flags);
    }
    // A second list takes the same properties: no record made, no value heard again.
    values.clear();
    added.clear();
    std::unique_ptr<CChannelsTab> other;
    l.withSecondList(other);
    for (const CDevicePropertyKey &key : loaded)
        QVERIFY2(l.monitors(key) >= 2, qPrintable(key.toString()));
    QCOMPARE(added, QStringList());
    QCOMPARE(values, QStringList());
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
}

// A device leaving with its channels (its notice, then each channel's) gives back their
// monitoring in one controller pass, one list call to the library, and leaves the counts its
// channels leaving one by one leave; their own notices then give back nothing more.
void TestChannelTabs::aLeavingDeviceGivesBackItsChannelsInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    QStringList channels;
    for (const QString &id : l.rows()) {
        if (id.startsWith(QStringLiteral("%1/").arg(p.tovan)))
            channels << id;
    }
    QVERIFY(channels.size() >= 2);
    const auto releases = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(0,")).size());
        return count;
    };
    auto &gui = p.gui().gui();
    const QHash<QString, QString> held = l.counts();
    // One by one first: the counts they leave.
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    const QHash<QString, QString> alone = l.counts();
    QVERIFY(alone != held);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.counts(), held);
    // Then with their device.
    const int before = releases();
    emit gui.dataAboutToBeRemoved(DT_Device, QVariant::fromValue<quint16>(p.tovan), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(l.counts(), alone);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(l.counts(), alone);
    for (const QString &id : qAsConst(channels))
        QCOMPARE(l.model()->rowOfUniqueId(id), -1);
}

// A project's close: the list lets go of its channels as their devices leave, and the remote
// library, whose removal of each device drops its monitors and polls, is asked to release no
// property; every row goes.
void TestChannelTabs::aClosedProjectsChannelsLeaveWithTheirDevices()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    QVERIFY(!l.rows().isEmpty());
    QVERIFY(!l.monitoring.held().isEmpty());
    auto &base = p.gui().base();
    const auto asked = [&] {
        QStringList calls;
        for (const AnnouncingModule *module : { base.can, base.oca }) {
            calls += module->listCalls;
            calls += module->pollListCalls;
            calls += module->calls.filter(QRegularExpression("^(monitorDevicePropert|setDevicePropertyPolling)"));
        }
        return calls;
    };
    const auto removals = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { base.can, base.oca })
            count += module->calls.filter(QRegularExpression("^removeDevice\\(")).size();
        return count;
    };
    const QStringList before = asked();
    const int removedBefore = removals();
    p.controller().reset(0, 100);
    QCoreApplication::processEvents();
    QCOMPARE(asked().mid(before.size()), QStringList());
    QCOMPARE(removals() - removedBefore, 4);
    QCOMPARE(l.rows(), QStringList());
    // What the library dropped with the devices was never stopped one by one.
    l.monitoring.reset();
}
