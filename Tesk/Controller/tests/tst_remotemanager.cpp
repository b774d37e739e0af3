// The remote manager on a small project: its self-connections, the item registry (adding,
// binding, group expansion, initial values, removal, monitoring registrations) and the
// questions of the item editors (target types, targets, functions, limits, defaults, sizes).
#include "tst_remotemanager.h"

#include "Controller/CSnapshotManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "DataModel/sourceGroup.h"
#include "dataTypes/CTarvexData.h"

void TestRemoteManager::initTestCase()
{
    m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
}

void TestRemoteManager::cleanupTestCase()
{
    m_driver.reset();
}

// --- class and registry ------------------------------------------------------------------------

void TestRemoteManager::selfConnections_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("queued");
    QTest::newRow("updateDirectItemState") << QByteArray("updateDirectItemState(quint64,bool)") << false;
    QTest::newRow("updateDirectItemValue")
        << QByteArray("updateDirectItemValue(quint64,quorvel::CoreLib::DataTypes::CDevicePropertyKey)") << true;
    QTest::newRow("updateGroupItemStateDifferent") << QByteArray("updateGroupItemStateDifferent(quint64)") << false;
    QTest::newRow("updateGroupItemStateNotRead") << QByteArray("updateGroupItemStateNotRead(quint64,bool)") << false;
    QTest::newRow("updateGroupItemStateTimeout") << QByteArray("updateGroupItemStateTimeout(quint64)") << true;
    QTest::newRow("updateGroupItemStateUnassigned") << QByteArray("updateGroupItemStateUnassigned(quint64)") << true;
    QTest::newRow("updateGroupItemValue")
        << QByteArray("updateGroupItemValue(quint64,quorvel::CoreLib::DataTypes::CDevicePropertyKey)") << true;
    QTest::newRow("UpdateViewItemState") << QByteArray("UpdateViewItemState(quint64,bool)") << false;
    QTest::newRow("validateRemoteItemsDirectAccess") << QByteArray("validateRemoteItemsDirectAccess(quint64)") << true;
    QTest::newRow("validateRemoteItemsGroup") << QByteArray("validateRemoteItemsGroup(quint64)") << true;
    QTest::newRow("validateRemoteItemsSnapshot") << QByteArray("validateRemoteItemsSnapshot(quint64)") << true;
}

void TestRemoteManager::selfConnections()
{
    QFETCH(QByteArray, signal);
    QFETCH(bool, queued);
    RemoteItemsRig rig(m_driver.get(), 1);
    CRemoteManager &remote = rig.remote();
    const int index = remote.metaObject()->indexOfSignal(signal.constData());
    QVERIFY2(index >= 0, signal.constData());
    const QMetaMethod method = remote.metaObject()->method(index);
    MetaCallCounter counter;
    remote.installEventFilter(&counter);
    const quint64 id = 7;
    const CDevicePropertyKey key(rig.devices.first(), 1, kLevel);
    bool emitted = false;
    if (method.parameterCount() == 1)
        emitted = method.invoke(&remote, Qt::DirectConnection, Q_ARG(quint64, id));
    else if (method.parameterType(1) == QMetaType::Bool)
        emitted = method.invoke(&remote, Qt::DirectConnection, Q_ARG(quint64, id), Q_ARG(bool, true));
    else
        emitted = method.invoke(&remote, Qt::DirectConnection, Q_ARG(quint64, id),
                                Q_ARG(quorvel::CoreLib::DataTypes::CDevicePropertyKey, key));
    QVERIFY(emitted);
    // A queued slot waits for the event loop; an automatic one ran inside the emission.
    QCOMPARE(counter.count, 0);
    QCoreApplication::sendPostedEvents(&remote, QEvent::MetaCall);
    QCOMPARE(counter.count, queued ? 1 : 0);
    remote.removeEventFilter(&counter);
}

// A joining group item's validation, unassigned and time-out slots run later, from one posted
// call (its value from another): on an empty group the validation leaves the item conflicted.
void TestRemoteManager::joiningGroupItemDefersItsChecksOnce()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    MetaCallCounter counter;
    rig.remote().installEventFilter(&counter);
    const quint64 id = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupEmpty, kLevel, 0), rig.viewInUse);
    QVERIFY(id != 0);
    QCOMPARE(counter.count, 0);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    rig.remote().removeEventFilter(&counter);
    QCOMPARE(counter.count, 2); // the three checks, then the value
    QVERIFY(rig.item(id, VM_Flags).isConflicted());
}

// Items added as one batch post their later checks, states and values as one call, and that
// call changes the items as the calls of the same items added one by one do, in the same order.
void TestRemoteManager::batchOfItemsDefersItsChecksAsOneByOne()
{
    // What the posted calls noted, and the items' states after them.
    struct Seen
    {
        int posted = 0;
        QStringList gui, controller;
        QList<int> states;
    };
    auto run = [this](bool asBatch) {
        Seen seen;
        RemoteItemsRig rig(m_driver.get(), 2);
        const quint16 d = rig.devices.first();
        const QList<CRemoteControlRecord> items{
            rig.prepareItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupA, kLevel, 0), rig.viewInUse),
            rig.prepareItem(RCT_Fader, TT_DirectAccess, CDevicePropertyKey(d, 1, kLevel), rig.viewInUse),
            rig.prepareItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupEmpty, kLevel, 0), rig.viewInUse),
            rig.prepareItem(RCT_Switch, TT_Snapshot, quorvel::CoreLib::DataTypes::CSnapshotKey(77), rig.viewInUse),
            rig.prepareItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupB, kLevel, 0), rig.viewOutOfUse),
        };
        MetaCallCounter counter;
        rig.remote().installEventFilter(&counter);
        bool added = true;
        if (asBatch)
            added = rig.remote().addRemoteItems(items, {});
        for (const CRemoteControlRecord &record : items)
            added = added && (asBatch || rig.remote().addRemoteItem(record));
        rig.fixture().log.clear();
        rig.gui().log.clear();
        QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
        rig.remote().removeEventFilter(&counter);
        seen.posted = added ? counter.count : -1;
        seen.gui = rig.gui().log;
        seen.controller = rig.fixture().log;
        for (const CRemoteControlRecord &record : items)
            seen.states << int(rig.item(record.uniqueId().toULongLong(), VM_Flags | VM_Status).state());
        return seen;
    };
    const Seen single = run(false);
    const Seen batch = run(true);
    QVERIFY(single.posted > 5);
    QCOMPARE(batch.posted, 1);
    QVERIFY(!batch.gui.isEmpty());
    QCOMPARE(batch.gui, single.gui);
    QCOMPARE(batch.controller, single.controller);
    QCOMPARE(batch.states, single.states);
}

void TestRemoteManager::decorationsAreOnlyAdded_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(RCT_Text);
    QTest::newRow("frame") << int(RCT_Frame);
    QTest::newRow("picture") << int(RCT_Picture);
    QTest::newRow("slider (18)") << int(RCT_Slider);
}

void TestRemoteManager::decorationsAreOnlyAdded()
{
    QFETCH(int, type);
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey key(rig.devices.first(), 1, kLevel);
    const quint64 id = rig.addItem(RemoteControlType(type), TT_DirectAccess, key, rig.viewInUse);
    QVERIFY(id != 0);
    QVERIFY(rig.controller().isProjectModified());
    QCOMPARE(rig.gui().lines(QStringLiteral("gui:dataAdded 11")).size(), 1);
    const CRemoteControlRecord item = rig.item(id, CRemoteControlRecord::VM_PropertyKeys | VM_Value);
    QVERIFY(item.propertyKeys().isEmpty());
    QVERIFY(item.values().isEmpty());
    QCOMPARE(rig.remote().registrationCount(id), 0);
    QCOMPARE(monitorCount(rig, key), 0);
}

void TestRemoteManager::directItemIsBoundAndMonitored()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);
    const CGroupPropertyKey groupLevel(rig.groupA, kLevel, 0);
    QVERIFY(rig.storeValue(level, -12.0));
    // One text is a device property, one a group property, one repeats the first, one is noise.
    const quint64 strip = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse, {},
                                      { level.toString(), groupLevel.toString(), level.toString(), "nonsense" });
    QVERIFY(strip != 0);
    CRemoteControlRecord item = rig.item(strip, CRemoteControlRecord::VM_PropertyKeys | VM_Value);
    QCOMPARE(item.propertyKeys(), (QList<CKey>{ level, groupLevel }));
    QCOMPARE(item.value(level).toDouble(), -12.0);
    QCOMPARE(monitorCount(rig, level), 1);

    // A second item on the property: two registrations; removing one leaves one.
    const quint64 second = rig.addItem(RCT_Digital, TT_DirectAccess, level, rig.viewOutOfUse);
    QCOMPARE(monitorCount(rig, level), 2);
    rig.remote().removeRemoteItem(second);
    QCOMPARE(monitorCount(rig, level), 1);
    QCOMPARE(rig.remote().registrationCount(second), 0);

    // An item no view shows keeps the keys it was added with (none), yet is added.
    const quint64 unseen = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse, {}, { QString() });
    rig.gui().itemFunctionKeys.remove(unseen);
    QVERIFY(rig.remote().containsRemoteItem(unseen));
}

void TestRemoteManager::refusedItemIsNotAnnounced()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    const quint64 id = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    rig.controller().setProjectModified(false);
    rig.gui().log.clear();
    CRemoteControlRecord again;
    again.setUniqueId(QVariant::fromValue(id));
    again.setControlType(RCT_Fader);
    QVERIFY(!rig.remote().addRemoteItem(again));
    QVERIFY2(rig.gui().log.isEmpty(), qPrintable(rig.gui().log.join("|")));
    QVERIFY(!rig.controller().isProjectModified());
    QCOMPARE(monitorCount(rig, level), 1);
}

void TestRemoteManager::groupExpansion()
{
    RemoteItemsRig rig(m_driver.get(), 2);
    const quint16 d1 = rig.devices.at(0), d2 = rig.devices.at(1);
    CRemoteManager &remote = rig.remote();
    // Channel-wise: a key per channel of the group tree.
    QList<CKey> keys;
    remote.propertyKeysOfGroupProperty(CGroupPropertyKey(rig.groupB, kLevel, 0), keys);
    QCOMPARE(keys, (QList<CKey>{ CDevicePropertyKey(d1, 2, kLevel), CDevicePropertyKey(d2, 1, kLevel) }));
    // Device-wide: one key per device, channel 0, though two channels of it are in the group.
    keys.clear();
    remote.propertyKeysOfGroupProperty(CGroupPropertyKey(rig.groupA, kOverride, 0), keys);
    QCOMPARE(keys, QList<CKey>{ CDevicePropertyKey(d1, 0, kOverride) });

    // The second call is answered from the cache: a channel added since does not show.
    rig.addChannelNode(rig.groupB, d2, 3);
    keys.clear();
    remote.propertyKeysOfGroupProperty(CGroupPropertyKey(rig.groupB, kLevel, 0), keys);
    QCOMPARE(keys.size(), 2);

    // An empty group is not cached: once it has a channel it expands.
    const CGroupPropertyKey empty(rig.groupEmpty, kLevel, 0);
    keys.clear();
    remote.propertyKeysOfGroupProperty(empty, keys);
    QVERIFY(keys.isEmpty());
    rig.addChannelNode(rig.groupEmpty, d2, 4);
    remote.propertyKeysOfGroupProperty(empty, keys);
    QCOMPARE(keys, QList<CKey>{ CDevicePropertyKey(d2, 4, kLevel) });
    // Other keys are not expanded.
    keys.clear();
    remote.propertyKeysOfGroupProperty(CDevicePropertyKey(d1, 1, kLevel), keys);
    QVERIFY(keys.isEmpty());

    // Overlapping groups collected into one list: no key twice, and each group caches its
    // own full expansion, the shared channel too.
    const CGroupPropertyKey a(rig.groupA, kLevel, 1), b(rig.groupB, kLevel, 1);
    remote.propertyKeysOfGroupProperty(a, keys);
    remote.propertyKeysOfGroupProperty(b, keys);
    remote.propertyKeysOfGroupProperty(a, keys);
    QCOMPARE(keys.size(), 4);
    keys.clear();
    remote.propertyKeysOfGroupProperty(b, keys);
    QCOMPARE(keys, (QList<CKey>{ CDevicePropertyKey(d1, 2, kLevel, 1), CDevicePropertyKey(d2, 1, kLevel, 1),
                                 CDevicePropertyKey(d2, 3, kLevel, 1) }));
}

void TestRemoteManager::initialValues_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("sibling"); // NaN: no other relative fader
    QTest::addColumn<double>("expected");
    const double none = qQNaN();
    QTest::newRow("-10..6 starts at 0") << -10.0 << 6.0 << none << 0.0;
    QTest::newRow("2..10 starts at 2") << 2.0 << 10.0 << none << 2.0;
    QTest::newRow("-20..-5 starts at -5") << -20.0 << -5.0 << none << -5.0;
    QTest::newRow("next to another copies it") << -10.0 << 6.0 << 3.5 << 3.5;
}

void TestRemoteManager::initialValues()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, sibling);
    QFETCH(double, expected);
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    auto relative = [&](CRemoteControlRecord &r) {
        r.setControlFlags(ControlFlags(CF_Relative));
        r.setLimitMin(lower);
        r.setLimitMax(upper);
        r.setStep(1.0);
    };
    if (!qIsNaN(sibling)) {
        const quint64 first = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse, relative);
        CRemoteControlRecord offset;
        offset.setValue(level, sibling);
        rig.controller().setRecord(QVariant::fromValue(first), &offset);
    }
    const quint64 id = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse, relative);
    QCOMPARE(rig.item(id, VM_Value).value(level).toDouble(), expected);
}

void TestRemoteManager::groupInitialValueIsTheSmallest()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const quint64 group = rig.addGroup(rig.root, QStringLiteral("Three"));
    const double values[] = { -3.0, -12.0, -5.0 };
    for (int ch = 1; ch <= 3; ++ch) {
        rig.addChannelNode(group, d, ch);
        QVERIFY(rig.storeValue(CDevicePropertyKey(d, ch, kLevel), values[ch - 1]));
    }
    const CGroupPropertyKey key(group, kLevel, 0);
    const quint64 id = rig.addItem(RCT_Fader, TT_Group, key, rig.viewInUse);
    QCOMPARE(rig.item(id, VM_Value).value(key).toDouble(), -12.0);
    // The group item registered each channel.
    QCOMPARE(rig.remote().registrationCount(id), 3);
    QCOMPARE(monitorCount(rig, CDevicePropertyKey(d, 2, kLevel)), 1);
}

void TestRemoteManager::removal()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    const quint64 onLarge = rig.addItem(RCT_Eq, TT_DirectAccess, level, rig.largeEqView);
    const quint64 onView = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    rig.controller().setProjectModified(false);
    rig.gui().log.clear();

    rig.remote().removeRemoteItem(onLarge);
    QVERIFY(!rig.controller().isProjectModified());
    QCOMPARE(rig.gui().log.filter(" 11 "),
             (QStringList{ QStringLiteral("gui:dataAboutToBeRemoved 11 %1").arg(onLarge),
                           QStringLiteral("gui:dataRemoved 11 %1").arg(onLarge) }));
    rig.remote().removeRemoteItem(onView);
    QVERIFY(rig.controller().isProjectModified());
    QCOMPARE(monitorCount(rig, level), 0);
    QCOMPARE(rig.remote().remoteItemCount(), 0);
    // An unknown id does nothing.
    rig.gui().log.clear();
    rig.remote().removeRemoteItem(onView);
    QVERIFY(rig.gui().log.isEmpty());
}

// --- editor queries ----------------------------------------------------------------------------

void TestRemoteManager::targetTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("switch") << int(RCT_Switch) << QStringList{ "0", "2", "3", "4", "5" };
    QTest::newRow("fader") << int(RCT_Fader) << QStringList{ "0", "2" };
    QTest::newRow("channel strip") << int(RCT_Channel) << QStringList{ "2" };
    QTest::newRow("meter") << int(RCT_Meter) << QStringList{ "2" };
    QTest::newRow("edit") << int(RCT_Edit) << QStringList{};
    QTest::newRow("text") << int(RCT_Text) << QStringList{};
    QTest::newRow("slider (18)") << int(RCT_Slider) << QStringList{};
}

void TestRemoteManager::targetTypes()
{
    QFETCH(int, type);
    QFETCH(QStringList, targets);
    RemoteItemsRig rig(m_driver.get(), 0);
    QCOMPARE(names(rig.remote().availableTargetTypes(RemoteControlType(type))), targets);
}

void TestRemoteManager::targetsAndGroupPaths()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint64 inner = rig.addGroup(rig.groupA, QStringLiteral("C"));
    const quint64 deepest = rig.addGroup(inner, QStringLiteral("D"));
    const CRemoteManager::ChoiceList groups = rig.remote().availableTargets(TT_Group);
    QCOMPARE(groups.first().first.toULongLong(), rig.root);
    QStringList texts = names(groups, true);
    QVERIFY2(texts.contains(QStringLiteral("A")), qPrintable(texts.join("|")));
    QVERIFY(texts.contains(QString::fromUtf8("A \u25BAC")));
    QVERIFY(texts.contains(QString::fromUtf8("A \u25BAC \u25BAD")));
    QCOMPARE(texts.size(), 6); // root, A, B, Empty, C, D
    Q_UNUSED(deepest)

    // Channels in the project, with the device's remote id and the channel number.
    const QStringList channels = names(rig.remote().availableTargets(TT_DirectAccess), true);
    QCOMPARE(channels.size(), 4);
    QVERIFY2(channels.first().endsWith(QStringLiteral("(1.01/1)")), qPrintable(channels.first()));
    // Named by the channel or its amplifier, never with a lone leading space.
    for (const QString &channel : channels)
        QVERIFY2(!channel.startsWith(QLatin1Char(' ')), qPrintable(channel));
    const QStringList views = names(rig.remote().availableTargets(TT_View), true);
    QVERIFY(views.contains(QStringLiteral("In use")) && views.contains(QStringLiteral("Large EQ")));
    QVERIFY(rig.remote().availableTargets(TT_Snapshot).isEmpty());
}

void TestRemoteManager::functionCacheAndFilters()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    setDetailViews(rig.fixture(), 0x3F);
    CRemoteManager &remote = rig.remote();
    CRemoteManager::clearCachedEnumFunctions();
    const quint16 d = rig.devices.first();
    QList<CDeviceChannelSpeaker> speakers{ speakerOf(rig, d, 1), speakerOf(rig, d, 2) };
    CRemoteManager::ChoiceList first;
    // What the model offers to faders, as its module lists it.
    // The level after a function never offered: unreadable information counts as no flags,
    // not as the flags of the function before it.
    rig.offerFunctions({ { "Fixed_HardwareVariant", 3, -1, 0x4 }, { "En_En_ModeAV", 3, -1, 0x2 },
                         { kLevel, 3, -1, 0, false }, { "En_En_PositionAV" }, { "Settings_InputModes" } });
    QCOMPARE(remote.enumFunctions(RCT_Fader, first, &speakers), 3);
    QCOMPARE(names(first), (QStringList{ "Fixed_HardwareVariant", kLevel, "En_En_PositionAV" }));

    // The same channels in another order are answered from the cache: what the module
    // offers now does not reach the answer.
    rig.offerFunctions({ { kLevel } });
    QList<CDeviceChannelSpeaker> reversed{ speakers.at(1), speakers.at(0) };
    CRemoteManager::ChoiceList again;
    remote.enumFunctions(RCT_Fader, again, &reversed);
    QCOMPARE(again, first);
    // Another question in between computes it again; a change of the detail-view flags empties
    // the cache, and hidden functions are left out.
    rig.offerFunctions({ { "Fixed_HardwareVariant", 3, -1, 0x4 }, { kLevel }, { "En_En_PositionAV" } });
    CRemoteManager::ChoiceList other;
    remote.enumFunctions(RCT_Switch, other, &reversed);
    again.clear();
    remote.enumFunctions(RCT_Fader, again, &reversed);
    QCOMPARE(names(again), (QStringList{ "Fixed_HardwareVariant", kLevel, "En_En_PositionAV" }));
    setDetailViews(rig.fixture(), 0x3E);
    again.clear();
    remote.enumFunctions(RCT_Fader, again, &reversed);
    QCOMPARE(names(again), (QStringList{ "Fixed_HardwareVariant", kLevel }));

    // Group functions drop those not offered to group items (flag 0x4).
    CRemoteManager::ChoiceList group;
    remote.enumFunctionsOfGroup(RCT_Fader, group, &speakers);
    QVERIFY(names(again).contains(QStringLiteral("Fixed_HardwareVariant")));
    QVERIFY(!names(group).contains(QStringLiteral("Fixed_HardwareVariant")));
    // Through the targets: a channel-key text and a group id.
    const QStringList forChannel = names(remote.availableFunctions(RCT_Fader, TT_DirectAccess,
                                                                   CKey(quorvel::CoreLib::DataTypes::KeyType::DeviceChannel, QStringLiteral("%1/1").arg(d)).toString()));
    QVERIFY(forChannel.contains(kLevel));
    QVERIFY(!names(remote.availableFunctions(RCT_Fader, TT_Group, QVariant::fromValue(rig.groupA)))
                 .contains(QStringLiteral("Fixed_HardwareVariant")));
    CRemoteManager::clearCachedEnumFunctions();
}

void TestRemoteManager::disabledFeatures_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("all shown") << 0x3F << "En_Psp_Q" << false;
    QTest::newRow("En_Psp_ by 0x2") << 0x3D << "En_Psp_Q" << true;
    QTest::newRow("En_Psp_ not by 0x1") << 0x3E << "En_Psp_Q" << false;
    QTest::newRow("En_ by 0x1") << 0x3E << "En_En_ModeAV" << true;
    QTest::newRow("ChErr_Imp by 0x1") << 0x3E << "ChErr_ImpMin" << true;
    QTest::newRow("Psp_ by 0x2") << 0x3D << "Psp_Level" << true;
    QTest::newRow("Gpio_ by 0x4") << 0x3B << "Gpio_FunctionIn" << true;
    QTest::newRow("fallback by 0x8") << 0x37 << "InputFallbackMode" << false;
    QTest::newRow("_InputFallback by 0x8") << 0x37 << "Settings_Ch_InputFallbackMode" << true;
    QTest::newRow("_AutoStandby by 0x10") << 0x2F << "AutoStandbyTime" << false;
    QTest::newRow("_AutoStandby contained") << 0x2F << "Settings_X_AutoStandbyTime" << true;
    QTest::newRow("_Tx by 0x20") << 0x1F << "Nv_TxLevel" << true;
    QTest::newRow("case-sensitive") << 0x00 << "gpio_x" << false;
}

void TestRemoteManager::disabledFeatures()
{
    QFETCH(int, flags);
    QFETCH(QString, name);
    QFETCH(bool, hidden);
    RemoteItemsRig rig(m_driver.get(), 0);
    setDetailViews(rig.fixture(), flags);
    QCOMPARE(rig.remote().isPropertyOfDisabledFeature(name), hidden);
}

void TestRemoteManager::metadataAndDefaults()
{
    RemoteItemsRig rig(m_driver.get(), 2);
    CRemoteManager &remote = rig.remote();
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);

    // A meter gets the range, a threshold 30 % up it, the step, decimals, unit, label, colours.
    CRemoteControlRecord meter;
    meter.setControlType(RCT_Meter);
    meter.setTargetType(TT_DirectAccess);
    meter.setFunctionKey(level);
    QVERIFY(remote.propertyDefaults(meter));
    QCOMPARE(meter.limitMin(), -57.5);
    QCOMPARE(meter.limitMax(), 0.0);
    QCOMPARE(meter.threshold(), -57.5 + 57.5 * 0.3);
    QCOMPARE(meter.step(), 0.5);
    QCOMPARE(meter.decimals(), 1);
    QVERIFY(!meter.displayName().isEmpty());

    // The group range is that of its channels; a group over an unknown property has none.
    QVariant min, max;
    QVERIFY(remote.propertyRange(TT_Group, CGroupPropertyKey(rig.groupB, kLevel, 0), min, max));
    QCOMPARE(min.toDouble(), -57.5);
    QCOMPARE(max.toDouble(), 0.0);
    min = 42;
    QVERIFY(!remote.propertyRange(TT_Group, CGroupPropertyKey(rig.groupB, QStringLiteral("No_Such"), 0), min, max));
    QCOMPARE(min.toInt(), 42);
    QVERIFY(!remote.propertyRange(TT_Group, CGroupPropertyKey(rig.groupEmpty, kLevel, 0), min, max));

    // Views give colour 7 to both, snapshots 1; a control item gets nothing but is accepted.
    CRemoteControlRecord view;
    view.setControlType(RCT_Switch);
    view.setTargetType(TT_View);
    view.setFunctionKey(quorvel::CoreLib::DataTypes::CViewKey(rig.viewInUse));
    QVERIFY(remote.propertyDefaults(view));
    QCOMPARE(view.mainColorIndex(), 7);
    QCOMPARE(view.subColorIndex(), 7);
    QCOMPARE(view.displayName(), QStringLiteral("In use"));

    CSnapshotRecord snapshot;
    snapshot.setName(QStringLiteral("Evening"));
    snapshot.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
    const quint64 snapshotId = rig.controller().currentProject()->dataSet().addSnapshot(snapshot);
    QVERIFY(snapshotId != 0);
    CRemoteControlRecord recall;
    recall.setControlType(RCT_Switch);
    recall.setTargetType(TT_Snapshot);
    recall.setFunctionKey(quorvel::CoreLib::DataTypes::CSnapshotKey(snapshotId));
    QVERIFY(remote.propertyDefaults(recall));
    QCOMPARE(recall.mainColorIndex(), 1);
    QCOMPARE(recall.subColorIndex(), 1);
    QCOMPARE(recall.displayName(), QStringLiteral("Evening"));
    QCOMPARE(names(remote.availableTargets(TT_Snapshot), true), QStringList{ "Evening" });
    QVERIFY(remote.availableTargets(TT_SystemSettings).isEmpty());

    // Without the target type nothing is filled.
    CRemoteControlRecord partial;
    partial.setControlType(RCT_Fader);
    partial.setFunctionKey(level);
    QVERIFY(!remote.propertyDefaults(partial));
    QVERIFY(!partial.checkValidMembers(VM_Min));

    // Support: a channel of a device, a device-wide property, a group, an empty group.
    CDevicePropertyKey onChannel = level;
    QVERIFY(remote.isPropertySupported(&onChannel, true));
    CDevicePropertyKey deviceWide(d, 0, kOverride);
    QVERIFY(remote.isPropertySupported(&deviceWide, false));
    CGroupPropertyKey group(rig.groupB, kLevel, 0);
    QVERIFY(remote.isPropertySupported(&group, false));
    CGroupPropertyKey empty(rig.groupEmpty, kLevel, 0);
    QVERIFY(!remote.isPropertySupported(&empty, false));
    QVERIFY(!remote.isPropertySupported(nullptr, false));
    QCOMPARE(names(remote.availableLabelFontIndexes(RCT_Fader), true), (QStringList{ "ARIAL", "TIMES" }));
}

void TestRemoteManager::syncWithDriverAndRecords()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);
    CRemoteManager &remote = rig.remote();
    const quint64 fader = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    const quint64 fixed = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    auto setStep = [&](quint64 id, double step, double min, double max) {
        CRemoteControlRecord change;
        change.setStep(step);
        change.setDecimals(4);
        change.setLimitMin(min);
        change.setLimitMax(max);
        rig.controller().setRecord(QVariant::fromValue(id), &change, nullptr, nullptr, false);
    };
    auto stepOf = [&](quint64 id) { return rig.item(id, CRemoteControlRecord::VM_Step).step(); };
    // The driver's step width replaces a stale one, with its decimals; an item whose limits
    // meet (a fixed value) is left alone.
    setStep(fader, 7.0, -57.5, 0);
    setStep(fixed, 7.0, -6, -6);
    remote.syncRemoteItemWithDriver(fader);
    QCOMPARE(stepOf(fader), 0.5);
    QCOMPARE(rig.item(fader, CRemoteControlRecord::VM_Decimals).decimals(), 1);
    QCOMPARE(stepOf(fixed), 7.0);
    setStep(fader, 7.0, -57.5, 0);
    remote.syncRemoteItemsWithDriver();
    QCOMPARE(stepOf(fader), 0.5);
    QCOMPARE(stepOf(fixed), 7.0);

    // The records a function offers: those of its channel's model (the 64 EQ bands of a
    // channel, named by the model), nothing for an invalid key.
    const CRemoteManager::ChoiceList records = remote.availableRecords(CDevicePropertyKey(d, 1, QStringLiteral("Eq_Fg"), 1));
    QCOMPARE(records.size(), 64);
    QCOMPARE(records.first().first.toInt(), 1);
    QCOMPARE(records.first().second.toString(), QStringLiteral("Frequency 1"));
    QCOMPARE(records.last().first.toInt(), 64);
    // A group's: those of its first channel with the fewest records, the same list here.
    QCOMPARE(remote.availableRecords(CGroupPropertyKey(rig.groupA, QStringLiteral("Eq_Fg"), 1)), records);
    QVERIFY(remote.availableRecords(CKey()).isEmpty());
}

void TestRemoteManager::sizes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    const int big = 2147483647;
    QTest::newRow("channel") << int(RCT_Channel) << QSize(154, 92) << QSize(154, 92);
    QTest::newRow("fader") << int(RCT_Fader) << QSize(50, 100) << QSize(640, 480);
    QTest::newRow("digital") << int(RCT_Digital) << QSize(60, 24) << QSize(big, 24);
    QTest::newRow("switch") << int(RCT_Switch) << QSize(24, 24) << QSize(640, 480);
    QTest::newRow("list") << int(RCT_List) << QSize(24, 24) << QSize(big, 24);
    QTest::newRow("meter") << int(RCT_Meter) << QSize(60, 100) << QSize(100, 480);
    QTest::newRow("led") << int(RCT_Led) << QSize(16, 16) << QSize(480, 480);
    QTest::newRow("display") << int(RCT_Display) << QSize(24, 24) << QSize(16777215, 100);
    QTest::newRow("edit") << int(RCT_Edit) << QSize(24, 24) << QSize(640, 480);
    QTest::newRow("text") << int(RCT_Text) << QSize(10, 14) << QSize(big, big);
    QTest::newRow("frame") << int(RCT_Frame) << QSize(24, 24) << QSize(big, big);
    QTest::newRow("line") << int(RCT_Line) << QSize(24, 24) << QSize(640, 480);
    QTest::newRow("picture") << int(RCT_Picture) << QSize(14, 14) << QSize(big, big);
    QTest::newRow("logo") << int(RCT_Logo) << QSize(148, 38) << QSize(148, 38);
    QTest::newRow("slider") << int(RCT_Slider) << QSize(24, 24) << QSize(640, 480);
    QTest::newRow("unknown value") << 99 << QSize(24, 24) << QSize(640, 480);
    const QSizeF eq = quorvel::Gui::Graphics::Items::AGraphicsEq::m_preferredSize;
    const QSize rounded(qRound(eq.width()), qRound(eq.height()));
    for (int t : { RCT_Eq, RCT_Eq16Band, RCT_Eq4Band, RCT_Eq16BandCurveSel })
        QTest::addRow("eq %d", t) << t << rounded << rounded;
}

void TestRemoteManager::sizes()
{
    QFETCH(int, type);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QCOMPARE(CRemoteManager::remoteControlSizeMinimum(RemoteControlType(type)), minimum);
    QCOMPARE(CRemoteManager::remoteControlSizeMaximum(RemoteControlType(type)), maximum);
}

// --- states and values --------------------------------------------------------------------------

void TestRemoteManager::coalescedRefreshes()
{
    const TimingScale scaled(0.05); // 50 to 100 ms
    RemoteItemsRig rig(m_driver.get(), 1);
    rig.remote().seedRandom(1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    QVERIFY(rig.storeValue(level, -20.0));
    rig.markUnread(level);
    const quint64 id = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    // Added while its property is unread.
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_NotRead));
    rig.gui().log.clear();

    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 10; ++i) {
        report(rig, level, -double(i));
        QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    }
    QCOMPARE(writesOf(rig, id, VM_Value), 10);
    QCOMPARE(rig.item(id, VM_Value).value(level).toDouble(), -10.0);
    QCOMPARE(writesOf(rig, id, VM_Status), 0);
    // Woken by the refresh's own timer, so the time is the timer's: within the scaled window
    // of 50 to 100 ms, less and more the 5 % of a coarse timer, plus a little for a busy machine.
    while (writesOf(rig, id, VM_Status) == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const qint64 waited = clock.elapsed();
    QCOMPARE(writesOf(rig, id, VM_Status), 1);
    QVERIFY2(waited >= 47 && waited <= 140, qPrintable(QString::number(waited)));
    QCOMPARE(stateOf(rig, id) & 0xC287, 0u);

    // The device's timeout asks for a forced refresh, which runs at once; an unforced one waits.
    rig.gui().log.clear();
    DeviceRig::setStatus(rig.fixture(), rig.devices.first(), DataModel::DS_Timeout);
    QCOMPARE(writesOf(rig, id, VM_Status), 1);
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_Timeout));
    CRemoteControlRecord cleared;
    cleared.setState(quorvel::Gui::StateFlags());
    rig.controller().setRecord(QVariant::fromValue(id), &cleared);
    rig.gui().log.clear();
    emit rig.remote().updateDirectItemState(id, false);
    QCOMPARE(writesOf(rig, id, VM_Status), 0);
    emit rig.remote().updateDirectItemState(id, true);
    QCOMPARE(writesOf(rig, id, VM_Status), 1);
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_Timeout));
    // The forced request took the item off the pending list: when the earlier request's timer
    // fires (by 105 ms) it finds nothing to refresh, and a state cleared since stays cleared.
    rig.controller().setRecord(QVariant::fromValue(id), &cleared);
    rig.gui().log.clear();
    // A marker timer due after that one: the event loop fires timers in the order they are due.
    bool marked = false;
    QTimer::singleShot(150, Qt::PreciseTimer, &rig.remote(), [&marked] { marked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(marked, 2000);
    QCOMPARE(writesOf(rig, id, VM_Status), 0);
    QCOMPARE(stateOf(rig, id) & 0xC287, 0u);
    // Off the list, the item is queued again by the next request, and refreshed by its timer.
    emit rig.remote().updateDirectItemState(id, false);
    QCOMPARE(writesOf(rig, id, VM_Status), 0);
    QTRY_COMPARE_WITH_TIMEOUT(writesOf(rig, id, VM_Status), 1, 2000);
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_Timeout));
}

void TestRemoteManager::notApplicableControls_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("fixUp");
    QTest::addColumn<bool>("disabled");
    for (bool group : { false, true }) {
        const char *where = group ? "group" : "direct";
        for (const char *name : { "Config_InputEnable1", "Status_InputFallbackActive", "Status_InputOverrideActive" }) {
            QTest::addRow("%s %s -14", where, name) << QString::fromLatin1(name) << group << -14 << true;
            QTest::addRow("%s %s -7", where, name) << QString::fromLatin1(name) << group << -7 << false;
        }
    }
}

void TestRemoteManager::notApplicableControls()
{
    // What the device object's fix-up answers for the control's property: -14 (the control
    // does not apply under the device's settings) shows it disabled, any other answer not.
    QFETCH(QString, property);
    QFETCH(bool, group);
    QFETCH(int, fixUp);
    QFETCH(bool, disabled);
    const TimingScale scaled(0.01);
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    // Channel-wise or device-wide, as the model has the property: the project holds one of the two.
    bool stored = false;
    for (int channel : { 0, 1, 2 })
        stored = rig.storeValue(CDevicePropertyKey(d, channel, property), false) || stored;
    QVERIFY(stored);
    const CDevicePropertyKey key(d, 1, property);
    const quint64 id = group ? rig.addItem(RCT_Switch, TT_Group, CGroupPropertyKey(rig.groupA, property, 0), rig.viewInUse)
                             : rig.addItem(RCT_Switch, TT_DirectAccess, key, rig.viewInUse);
    QVERIFY(id != 0);
    QCOMPARE(stateOf(rig, id) & RemoteTables::SB_Disabled, 0u);
    for (int channel : { 0, 1, 2 })
        rig.table.fixUps.insert(CDevicePropertyKey(d, channel, property).toString(), fixUp);
    if (group)
        emit rig.remote().updateGroupItemStateDifferent(id);
    else
        emit rig.remote().updateDirectItemState(id, true);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(rig, id) & RemoteTables::SB_Disabled,
                              disabled ? quint32(RemoteTables::SB_Disabled) : 0u, 2000);
    if (!disabled || group || property != QLatin1String("Config_InputEnable1"))
        return;
    // A change of the device's input mode asks its input-enable items again.
    rig.table.fixUps.clear();
    rig.remote().updateInputEnableItems(d);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(rig, id) & RemoteTables::SB_Disabled, 0u, 2000);
}

void TestRemoteManager::eqCurvesNotRead()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey a(d, 1, kLevel, 5), b(d, 1, kLevel, 40);
    for (const CDevicePropertyKey &k : { a, b }) {
        QVERIFY(rig.storeValue(k, -6.0));
        rig.markUnread(k);
    }
    const quint64 id = rig.addItem(RCT_Eq, TT_DirectAccess, a, rig.viewInUse, {}, { a.toString(), b.toString() });
    emit rig.remote().updateDirectItemState(id, true);
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_NotRead | RemoteTables::SB_NotRead2));
    report(rig, b, -3.0);
    emit rig.remote().updateDirectItemState(id, true);
    QCOMPARE(stateOf(rig, id) & 0xC287, quint32(RemoteTables::SB_NotRead));
    // A direct item never shows values-differ.
    QCOMPARE(stateOf(rig, id) & (RemoteTables::SB_DifferentValues | RemoteTables::SB_DifferentValues2), 0u);
}

void TestRemoteManager::channelStripArrayData()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey session(d, 1, QStringLiteral("Tarvex_SessionId"), 2);
    const CDevicePropertyKey enable(d, 1, QStringLiteral("Tarvex_Enable"), 2);
    QVERIFY(rig.storeValue(session, QStringLiteral("0A0B")));
    QVERIFY(rig.storeValue(enable, 0));
    const quint64 strip = rig.addItem(RCT_Channel, TT_DirectAccess, CDevicePropertyKey(d, 1, kLevel), rig.viewInUse, {},
                                      { session.toString() });
    emit rig.remote().updateDirectItemState(strip, true);
    QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, 0u);
    // With array data on, a channel that drives no loudspeaker is shown disabled.
    QVERIFY(rig.storeValue(enable, 1));
    emit rig.remote().updateDirectItemState(strip, true);
    QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, quint32(RemoteTables::SB_Disabled));

    // The application's source and Tarvex managers answer: a loudspeaker on the channel with
    // array data in slot 2 whose session id the device reports enables the strip; another
    // session id disables it again.
    CSourceManager *sources = CSourceManager::getInstance();
    CTarvexManager *tarvex = CTarvexManager::getInstance();
    QVERIFY(sources && tarvex);
    CSourceGroupRecord group;
    group.setUniqueId(QVariant::fromValue(quint64(1)));
    QCOMPARE(sources->addSourceGroup(group), quint64(1));
    CLoudspeakerRecord speaker;
    speaker.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(1));
    speaker.setDeviceChannelKey(quorvel::CoreLib::DataTypes::CDeviceChannelKey(d, 1));
    const quint64 speakerId = sources->addLoudspeaker(speaker);
    CTarvexSlotRecord slot;
    slot.setSourceGroupId(1);
    slot.setSlotNumber(2);
    const quint64 slotId = tarvex->addTarvexSlot(slot);
    quorvel::CoreLib::DataTypes::CTarvexData blob;
    unsigned char sessionBytes[quorvel::CoreLib::DataTypes::CTarvexData::sessionIdSize()];
    std::fill(std::begin(sessionBytes), std::end(sessionBytes), 0x5C);
    QByteArray bytes;
    QVERIFY(blob.setSessionID(sessionBytes) && blob.toBlob(bytes));
    CTarvexDataRecord data;
    data.setSlotId(slotId);
    data.setLoudspeakerId(speakerId);
    data.setTarvexData(bytes);
    QVERIFY(speakerId && slotId && tarvex->addTarvexData(data));
    QVERIFY(rig.storeValue(session, QStringLiteral("5C").repeated(16)));
    emit rig.remote().updateDirectItemState(strip, true);
    QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, 0u);
    QVERIFY(rig.storeValue(session, QStringLiteral("0A0B")));
    emit rig.remote().updateDirectItemState(strip, true);
    QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, quint32(RemoteTables::SB_Disabled));
}

void TestRemoteManager::routesToOtherManagers()
{
    QList<quint64> recalled;
    RemoteItemsRig rig(m_driver.get(), 1, DeviceRig::kTovan, true, [&recalled](AController::Setup &setup) {
        setup.managers.factories[MS_Snapshot] = [&recalled](CController *c) {
            return std::make_unique<SnapshotDouble>(c, &recalled);
        };
        setup.managers.factories[MS_Source] = [](CController *c) { return std::make_unique<SourceDouble>(c); };
        setup.managers.factories[MS_Tarvex] = [](CController *c) { return std::make_unique<TarvexDouble>(c); };
    });
    // A snapshot button's try recalls the snapshot of its function key and answers 0.
    const quint64 button = rig.addItem(RCT_Switch, TT_Snapshot, quorvel::CoreLib::DataTypes::CSnapshotKey(77),
                                       rig.viewInUse);
    CRemoteActionData data;
    data.actionType = AT_Value;
    data.senderId = QVariant::fromValue(button);
    data.functionKey = QStringLiteral("77");
    data.value = true;
    rig.remote().remoteTryAction(data);
    QCOMPARE(data.result, 0);
    QCOMPARE(recalled, QList<quint64>{ 77 });
    // A channel strip whose loudspeaker has Tarvex data asks for the data record; one the project
    // cannot read decides nothing, so the strip is not disabled.
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey session(d, 1, QStringLiteral("Tarvex_SessionId"), 2);
    QVERIFY(rig.storeValue(session, QStringLiteral("0A0B")));
    QVERIFY(rig.storeValue(CDevicePropertyKey(d, 1, QStringLiteral("Tarvex_Enable"), 2), 1));
    const quint64 strip = rig.addItem(RCT_Channel, TT_DirectAccess, CDevicePropertyKey(d, 1, kLevel), rig.viewInUse, {},
                                      { session.toString() });
    emit rig.remote().updateDirectItemState(strip, true);
    QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, 0u);
}

void TestRemoteManager::snapshotButtonRecallsStoredValues()
{
    // The application's snapshot manager behind a snapshot button: the fader's value is
    // stored, the value changes, and the button's try writes the stored value to the device.
    RemoteItemsRig rig(m_driver.get(), 1);
    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    QVERIFY(snapshots);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);
    QVERIFY(rig.storeValue(level, -6.0));
    const quint64 fader = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    CRemoteControlRecord enabled;
    enabled.setControlFlags(ControlFlags(CF_Enabled | CF_Visible));
    rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(fader), &enabled);
    CSnapshotRecord record;
    record.setName(QStringLiteral("Stored"));
    record.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
    const quint64 snapshot = snapshots->createSnapshot(record, { rig.viewInUse });
    QVERIFY(snapshot != 0);
    QVERIFY(rig.storeValue(level, -20.0));

    const quint64 button = rig.addItem(RCT_Switch, TT_Snapshot, quorvel::CoreLib::DataTypes::CSnapshotKey(snapshot),
                                       rig.viewInUse);
    DeviceRig::clearCalls(rig.fixture());
    CRemoteActionData data;
    data.actionType = AT_Value;
    data.senderId = QVariant::fromValue(button);
    data.functionKey = QString::number(snapshot);
    data.value = true;
    rig.remote().remoteTryAction(data);
    QCOMPARE(data.result, 0);
    QCOMPARE(DeviceRig::written(rig.fixture()), QStringList{ kLevel + QStringLiteral("@1/0=-6") });
    CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
    stored.setKey(level);
    QVERIFY(rig.controller().getRecord(&stored));
    QCOMPARE(stored.value().toDouble(), -6.0);
}

void TestRemoteManager::groupValuesDiffer()
{
    const TimingScale scaled(0.01);
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const quint64 group = rig.addGroup(rig.root, QStringLiteral("Three"));
    for (int ch = 1; ch <= 3; ++ch)
        rig.addChannelNode(group, d, ch);
    const CGroupPropertyKey key(group, kLevel, 0);
    const quint64 id = rig.addItem(RCT_Fader, TT_Group, key, rig.viewInUse);
    const double values[] = { -1.0, -1.0, -2.0 };
    for (int ch = 1; ch <= 3; ++ch)
        report(rig, CDevicePropertyKey(d, ch, kLevel), values[ch - 1]);
    QTRY_COMPARE(stateOf(rig, id) & 0x4205, quint32(RemoteTables::SB_DifferentValues));
    report(rig, CDevicePropertyKey(d, 3, kLevel), -1.0);
    QTRY_COMPARE(stateOf(rig, id) & 0x4205, 0u);
    QCOMPARE(rig.item(id, VM_Value).value(key).toDouble(), -1.0);

    // A channel not read yet takes no part in the comparison, but makes the item unread.
    const quint64 other = rig.addGroup(rig.root, QStringLiteral("Other"));
    rig.addChannelNode(other, d, 1);
    rig.addChannelNode(other, d, 4);
    QVERIFY(rig.storeValue(CDevicePropertyKey(d, 4, kLevel), -30.0));
    rig.markUnread(CDevicePropertyKey(d, 4, kLevel));
    const CGroupPropertyKey otherKey(other, kLevel, 0);
    const quint64 partly = rig.addItem(RCT_Fader, TT_Group, otherKey, rig.viewInUse);
    emit rig.remote().updateGroupItemStateDifferent(partly);
    QTRY_VERIFY(!rig.item(partly, CRemoteControlRecord::VM_StateOfKeys).stateOfKeys().isEmpty()
                && rig.item(partly, CRemoteControlRecord::VM_StateOfKeys).stateOfKey(otherKey) != 0xC3FF
                && (rig.item(partly, CRemoteControlRecord::VM_StateOfKeys).stateOfKey(otherKey) & 0x4201) == 0);
    QCOMPARE(stateOf(rig, partly) & 0x4205, quint32(RemoteTables::SB_NotRead));
}

void TestRemoteManager::computationsKeepForeignBits_data()
{
    QTest::addColumn<QString>("computation");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("direct") << "direct" << quint32(RemoteTables::SM_DirectItem);
    QTest::newRow("view") << "view" << quint32(RemoteTables::SM_ViewItem);
    QTest::newRow("snapshot") << "snapshot" << quint32(RemoteTables::SM_SnapshotItem);
    QTest::newRow("group not read") << "notread" << quint32(RemoteTables::SM_GroupNotRead);
    QTest::newRow("group timeout") << "timeout" << quint32(RemoteTables::SM_GroupTimeout);
    QTest::newRow("group unassigned") << "unassigned" << quint32(RemoteTables::SM_GroupUnassignedClears);
    QTest::newRow("group differ") << "differ" << quint32(RemoteTables::SM_GroupDifferent);
}

void TestRemoteManager::computationsKeepForeignBits()
{
    QFETCH(QString, computation);
    QFETCH(quint32, mask);
    const TimingScale scaled(0.01);
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);
    QRandomGenerator random(7);
    for (int round = 0; round < 4; ++round) {
        quint64 id = 0;
        if (computation == "direct")
            id = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
        else if (computation == "view")
            id = rig.addItem(RCT_Switch, TT_View, quorvel::CoreLib::DataTypes::CViewKey(rig.viewOutOfUse), rig.viewInUse);
        else if (computation == "snapshot")
            id = rig.addItem(RCT_Switch, TT_Snapshot, CKey(), rig.viewInUse);
        else
            id = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupA, kLevel, 0), rig.viewInUse);
        QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
        const quint32 old = random.generate();
        CRemoteControlRecord seeded;
        seeded.setState(quorvel::Gui::StateFlags(QFlag(int(old))));
        rig.controller().setRecord(QVariant::fromValue(id), &seeded);
        QCOMPARE(stateOf(rig, id), old);
        rig.gui().log.clear();
        if (computation == "direct") {
            emit rig.remote().updateDirectItemState(id, true);
        } else if (computation == "view") {
            emit rig.remote().UpdateViewItemState(id, true);
        } else if (computation == "snapshot") {
            rig.remote().updateSnaphotItemState(id);
        } else if (computation == "notread") {
            emit rig.remote().updateGroupItemStateNotRead(id, true);
        } else if (computation == "timeout") {
            emit rig.remote().updateGroupItemStateTimeout(id);
            QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
        } else if (computation == "unassigned") {
            emit rig.remote().updateGroupItemStateUnassigned(id);
            QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
        } else {
            emit rig.remote().updateGroupItemStateDifferent(id);
            QTRY_COMPARE(writesOf(rig, id, VM_Status | CRemoteControlRecord::VM_StateOfKeys) > 0, true);
        }
        const quint32 now = stateOf(rig, id);
        QVERIFY2((now & ~mask) == (old & ~mask),
                 qPrintable(QStringLiteral("old %1 now %2").arg(old, 0, 16).arg(now, 0, 16)));
    }
}

void TestRemoteManager::lockStatus()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    auto eq = [&](TargetType target, const CKey &key) { return rig.addItem(RCT_Eq, target, key, rig.viewInUse); };
    const quint64 onRoot = eq(TT_Group, CGroupPropertyKey(rig.root, "X_Eq1", 0));
    const quint64 onA = eq(TT_Group, CGroupPropertyKey(rig.groupA, "X_Eq1AB", 0));
    const quint64 eq1 = eq(TT_DirectAccess, CDevicePropertyKey(d, 1, "X_Eq1"));
    const quint64 eq2 = eq(TT_DirectAccess, CDevicePropertyKey(d, 1, "X_Eq2"));
    const quint64 elsewhere = eq(TT_DirectAccess, CDevicePropertyKey(d, 4, "X_Eq1"));
    rig.remote().updateLockStatus(0);
    auto locked = [&](quint64 id) { return rig.item(id, VM_Flags).isLocked(); };
    QVERIFY(!locked(onRoot));
    QVERIFY(locked(onA));
    QVERIFY(locked(eq1));
    QVERIFY(!locked(eq2));
    QVERIFY(!locked(elsewhere)); // channel 4 is in no group
    // Removing a group EQ item recomputes the locks.
    rig.remote().removeRemoteItem(onRoot);
    QVERIFY(!locked(onA));
    QVERIFY(locked(eq1));
    rig.remote().removeRemoteItem(onA);
    QVERIFY(!locked(eq1));
}

void TestRemoteManager::monitoringFollowsModesAndViews()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey level(d, 1, kLevel);
    CRemoteManager &remote = rig.remote();
    const quint64 shown = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    const quint64 hidden = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewOutOfUse);
    const quint64 group = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupA, kLevel, 0), rig.viewInUse);
    QCOMPARE(monitorCount(rig, level), 3);
    QCOMPARE(polls(rig, level, 2), 2); // the items on the view in use hold a polling reference

    // Monitoring off gives back every registration; the way back restores them with the
    // polling of each view's state.
    DeviceRig::clearCalls(rig.fixture());
    remote.onAppOpModeChanged(AOM_Edit, AOM_MonitoringOff);
    QCOMPARE(monitorCount(rig, level), -3);
    for (quint64 id : { shown, hidden, group })
        QCOMPARE(remote.registrationCount(id), 0);
    DeviceRig::clearCalls(rig.fixture());
    remote.onAppOpModeChanged(AOM_MonitoringOff, AOM_Edit);
    QCOMPARE(monitorCount(rig, level), 3);
    QCOMPARE(polls(rig, level, 2), 2);
    QCOMPARE(remote.registrationCount(group), 2);

    // A view out of use gives back one polling reference per registration and stays monitored.
    DeviceRig::clearCalls(rig.fixture());
    CViewPropertiesRecord view(VM_Status);
    view.setUniqueId(QVariant::fromValue(rig.viewInUse));
    QVERIFY(rig.controller().getRecord(&view));
    view.setValidMembers(0);
    view.setInUse(false);
    rig.controller().setRecord(QVariant::fromValue(rig.viewInUse), &view); // the view hook follows it
    QCOMPARE(polls(rig, level, 0), 2);
    QCOMPARE(polls(rig, CDevicePropertyKey(d, 2, kLevel), 0), 1);
    QCOMPARE(monitorCount(rig, level), 0);
    QCOMPARE(remote.registrationCount(shown), 1);

    // A conflicted item holds nothing; freed of the conflict it registers again.
    CRemoteControlRecord flags(VM_Flags);
    flags.setUniqueId(QVariant::fromValue(hidden));
    QVERIFY(rig.controller().getRecord(&flags));
    flags.setValidMembers(0);
    flags.setConflicted(true);
    rig.controller().setRecord(QVariant::fromValue(hidden), &flags);
    remote.updateMonitoringOnRemoteItemControlFlagChanged(hidden);
    QCOMPARE(remote.registrationCount(hidden), 0);
    flags.setConflicted(false);
    rig.controller().setRecord(QVariant::fromValue(hidden), &flags);
    remote.updateMonitoringOnRemoteItemControlFlagChanged(hidden);
    QCOMPARE(remote.registrationCount(hidden), 1);
}

void TestRemoteManager::monitoringHooks_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("online mode: loaded flags, file devices kept, project unmodified") << "online";
    QTest::newRow("function keys changed") << "keys";
    QTest::newRow("operating mode there and back: project unmodified") << "mode";
    QTest::newRow("offline's pass in slices, an online meanwhile supersedes it") << "slices";
}

void TestRemoteManager::monitoringHooks()
{
    QFETCH(QString, row);
    RemoteItemsRig rig(m_driver.get(), 2);
    const quint16 d = rig.devices.at(0), file = rig.devices.at(1);
    const CDevicePropertyKey level(d, 1, kLevel), fileLevel(file, 1, kLevel);
    QVERIFY(rig.storeValue(level, -12.0));
    QVERIFY(rig.storeValue(fileLevel, -12.0));
    const quint64 fader = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    CRemoteManager &remote = rig.remote();
    auto loaded = [&](const CDevicePropertyKey &key) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags);
        record.setKey(key);
        return rig.controller().getRecord(&record) && record.isLoaded();
    };
    if (row == "online") {
        // Going online makes every value unread, but a file device's; its items show it at once.
        CDeviceRecord device(CDeviceRecord::M_Flags);
        device.setUniqueId(QVariant::fromValue(file));
        QVERIFY(rig.controller().getRecord(&device));
        device.setValidMembers(0);
        device.setFileDevice(true);
        rig.controller().setRecord(QVariant::fromValue(file), &device);
        // Neither change makes the project one to save.
        rig.controller().setProjectModified(false);
        remote.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
        QVERIFY(!loaded(level));
        QVERIFY(loaded(fileLevel));
        QCOMPARE(stateOf(rig, fader) & RemoteTables::SB_NotRead, quint32(RemoteTables::SB_NotRead));
        QVERIFY(!rig.controller().isProjectModified());
        // The amplifier's value reaches the fader: the session's, not the file's.
        report(rig, level, -6.0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.item(fader, VM_Value).value(level).toDouble(), -6.0, 2000);
        QVERIFY(!rig.controller().isProjectModified());
        remote.onAppOnlineModeChanged(AOOM_Online, AOOM_Offline);
        QVERIFY(loaded(level));
        QCOMPARE(stateOf(rig, fader) & RemoteTables::SB_NotRead, 0u);
        QVERIFY(!rig.controller().isProjectModified());
        // What the file keeps of the item still counts.
        CRemoteControlRecord renamed;
        renamed.setUniqueId(QVariant::fromValue(fader));
        renamed.setUniqueUserName(QStringLiteral("Main L"));
        rig.controller().setRecord(renamed.uniqueId(), &renamed);
        QVERIFY(rig.controller().isProjectModified());
    } else if (row == "slices") {
        // Going offline inside the device work with no budget: one flag a turn, the rest in
        // later turns, the items' states cleared at the end.
        const QList<CDevicePropertyKey> keys { level, CDevicePropertyKey(d, 2, kLevel), CDevicePropertyKey(d, 3, kLevel) };
        for (const CDevicePropertyKey &key : keys)
            QVERIFY(rig.storeValue(key, -12.0));
        const auto loadedCount = [&] {
            return int(std::count_if(keys.cbegin(), keys.cend(), [&](const CDevicePropertyKey &key) { return loaded(key); }));
        };
        remote.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
        QCOMPARE(loadedCount(), 0);
        rig.controller().setSliceBudgetMs(0);
        const auto inLoop = [&](const std::function<void()> &body) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, body);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (!rig.controller().isDeviceWorkPending())
                    loop.quit();
            });
            poll.start(1);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        };
        int loadedAtReturn = -1;
        quint32 stateAtReturn = 0;
        inLoop([&] {
            rig.controller().deviceWork().begin([&] { remote.onAppOnlineModeChanged(AOOM_Online, AOOM_Offline); });
            loadedAtReturn = loadedCount();
            stateAtReturn = stateOf(rig, fader) & RemoteTables::SB_NotRead;
        });
        QVERIFY2(loadedAtReturn >= 1 && loadedAtReturn < keys.size(), qPrintable(QString::number(loadedAtReturn)));
        QCOMPARE(stateAtReturn, quint32(RemoteTables::SB_NotRead));
        QVERIFY(!rig.controller().isDeviceWorkPending());
        QCOMPARE(loadedCount(), keys.size());
        QCOMPARE(stateOf(rig, fader) & RemoteTables::SB_NotRead, 0u);
        // Online while the pass still runs: its rest never comes back over Online's flags.
        remote.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
        inLoop([&] {
            rig.controller().deviceWork().begin([&] { remote.onAppOnlineModeChanged(AOOM_Online, AOOM_Offline); });
            remote.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
        });
        QCOMPARE(loadedCount(), 0);
        QCOMPARE(stateOf(rig, fader) & RemoteTables::SB_NotRead, quint32(RemoteTables::SB_NotRead));
    } else if (row == "mode") {
        // Tuning and back to Configuration, twice, through the controller as the mode buttons do:
        // the items' computed states follow, the project stays as it was.
        appOpMode = AOM_Edit;
        rig.controller().setProjectModified(false);
        for (const ApplicationOperationMode mode : { AOM_Rehearse, AOM_Edit, AOM_Rehearse, AOM_Edit }) {
            rig.controller().onRequestAppOpModeChange(mode);
            QTRY_COMPARE_WITH_TIMEOUT(appOpMode, mode, 2000);
            QVERIFY2(!rig.controller().isProjectModified(), qPrintable(QString::number(int(mode))));
        }
    } else {
        // New function keys move the item's monitoring to the new property.
        const CDevicePropertyKey other(d, 2, kLevel);
        QVERIFY(rig.storeValue(other, -3.0));
        rig.gui().itemFunctionKeys.insert(fader, { other.toString() });
        remote.onPropertyKeysOfRemoteItemChanged(fader);
        QCOMPARE(monitorCount(rig, level), 0);
        QCOMPARE(monitorCount(rig, other), 1);
        QCOMPARE(rig.item(fader, CRemoteControlRecord::VM_PropertyKeys).propertyKeys(), QList<CKey>{ other });
        QCOMPARE(rig.item(fader, VM_Value).value(other).toDouble(), -3.0);
    }
}

QTEST_MAIN(TestRemoteManager)

// The class is declared in the header; its meta-object code is compiled here, not in a unit of its own.
#include "moc_tst_remotemanager.cpp"
