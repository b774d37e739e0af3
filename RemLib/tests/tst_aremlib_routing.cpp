// The library object's routing: by device id, by maker code, to every module, polling and the
// stored settings, over two scripted modules.
#include "RemLibFixture.h"

#include <QtTest>

#include <functional>

using namespace quorvel::RemLib;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::EAccessLevel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using HavrelFixture::prop;
using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

// Two modules; module b holds one found device whose local id (5) differs from its
// system-wide id (1).
struct Rig
{
    Rig()
        : a(new DeviceFake(QStringLiteral("FakeA")))
        , b(new DeviceFake(QStringLiteral("FakeB"), 5, CRemId(0, 1), CRemId(99, 63)))
        , lib({ a, b })
    {
        b->found(CRemId(1, 2), DeviceType::Holma);
        a->calls.clear();
        b->calls.clear();
    }
    QStringList allCalls() const { return a->calls + b->calls; }
    DeviceFake *a;
    DeviceFake *b;
    TestRemLib lib;
};

QString keyText(quint16 device, const QString &name = QStringLiteral("Gain"))
{
    return prop(device, 1, name).key().toString();
}

} // namespace

class TestARemLibRouting : public QObject
{
    Q_OBJECT
private slots:
    void unmappedIdsAnswerAtOnce();
    void mappedIdsReachTheOwnerWithTheLocalId();
    void propertyListGoesToEachOwnerOncePerDevice();
    void oneDevicesListGoesOnWithoutCopies();
    void oneDevicesCountsAndPollsGoOnWithoutCopies();
    void forceWithAnIncompleteKeyAsksNobody();
    void listMonitorLeavesWithSystemIds();
    void makerCodeRouting();
    void storedSettingsReachModulesOnlyOnChange_data();
    void storedSettingsReachModulesOnlyOnChange();
    void pollingCount();
    void accessLevelIsTheLowest();
    void enumMonitorStopsAtAFailingModule();
    void everyModuleCombinations();
};

void TestARemLibRouting::unmappedIdsAnswerAtOnce()
{
    Rig rig;
    const quint16 id = 99;
    const CDeviceProperty p = prop(id, 1, QStringLiteral("Gain"));
    const CDevicePropertyKey key = p.key();
    struct Row
    {
        const char *op;
        std::function<QVariant(ARemLib &)> call;
        QVariant expected;
    };
    const QVariant no(false);
    QVariant a, b, c;
    int i1 = 0, i2 = 0;
    QString text;
    CDeviceInfo info;
    CMonitorPropertyInfo counts;
    ARemoteModule::PropertyInfoList props;
    QList<QPair<int, SpeakerId>> speakers;
    const QList<Row> rows {
        { "clearDevicePreset", [&](ARemLib &l) { return l.clearDevicePreset(id, "1"); }, no },
        { "loadDevicePreset", [&](ARemLib &l) { return l.loadDevicePreset(id, "1", "2"); }, no },
        { "readCurrentDevicePresetId", [&](ARemLib &l) { return l.readCurrentDevicePresetId(id); }, no },
        { "saveDevicePreset", [&](ARemLib &l) { return l.saveDevicePreset(id, "1"); }, no },
        { "containsDevice", [&](ARemLib &l) { return l.containsDevice(DeviceUniqueId(id)); }, no },
        { "deviceInfo", [&](ARemLib &l) { return l.deviceInfo(id, info); }, no },
        { "deviceReset", [&](ARemLib &l) { return l.deviceReset(id); }, no },
        { "deviceWink", [&](ARemLib &l) { return l.deviceWink(DeviceUniqueId(id), true, 5); }, no },
        { "objectReset", [&](ARemLib &l) { return l.objectReset(id, ARemoteModule::ORT_Channel, 1); }, no },
        { "rebootDevice", [&](ARemLib &l) { return l.rebootDevice(id); }, no },
        { "setClock", [&](ARemLib &l) { return l.setClock(id, QDateTime()); }, no },
        { "deviceChannelCount", [&](ARemLib &l) { return l.deviceChannelCount(DeviceUniqueId(id)); }, -1 },
        { "deviceCommunication", [&](ARemLib &l) { return l.deviceCommunication(id); }, -1 },
        { "setDeviceCommunication", [&](ARemLib &l) { return l.setDeviceCommunication(id, 2); }, -1 },
        { "deviceGUID", [&](ARemLib &l) { return l.deviceGUID(id).value(); }, 0u },
        { "deviceState", [&](ARemLib &l) { return uint(l.deviceState(id)); }, 8u },
        { "setRemId", [&](ARemLib &l) { return l.setRemId(id, CRemId(1, 1), true); }, 4 },
        { "containsDeviceProperty", [&](ARemLib &l) { return l.containsDeviceProperty(key); }, no },
        { "devicePropertyEx", [&](ARemLib &l) { return l.devicePropertyEx(id, "Gain", i1, i2, text); }, no },
        { "devicePropertyRange", [&](ARemLib &l) { return l.devicePropertyRange(p, a, b, c); }, no },
        { "setDeviceProperty", [&](ARemLib &l) { return l.setDeviceProperty(key, 1); }, no },
        { "monitorDeviceProperty", [&](ARemLib &l) { return l.monitorDeviceProperty(true, p); }, no },
        { "monitorDevicePropertyInfo", [&](ARemLib &l) { return l.monitorDevicePropertyInfo(p, counts); }, no },
        { "setDevicePropertyPolling", [&](ARemLib &l) { return l.setDevicePropertyPolling(ARemoteModule::PM_Cyclic, p); }, no },
        { "setDevicePropertyPolling(key)", [&](ARemLib &l) { return l.setDevicePropertyPolling(ARemoteModule::PM_Cyclic, key, 1); }, no },
        { "listMonitorDevicePropertyInfo", [&](ARemLib &l) { return l.listMonitorDevicePropertyInfo(id, props); }, no },
        { "isDevicePropertySupported", [&](ARemLib &l) { return l.isDevicePropertySupported(DeviceUniqueId(id), 1, "Gain"); }, no },
        { "deviceProperty", [&](ARemLib &l) { return QVariant(l.deviceProperty(key, 1, nullptr).isNull()); }, true },
        { "forceDevicePropertyChanged", [&](ARemLib &l) { return l.forceDevicePropertyChanged(p); }, no },
        { "addSpeaker", [&](ARemLib &l) { return l.addSpeaker(id, 1, 3); }, 1 },
        { "isSpeakerSupportedByDevice", [&](ARemLib &l) { return l.isSpeakerSupportedByDevice(id, 3); }, no },
        { "listCurrentDeviceSpeakerSetups", [&](ARemLib &l) { return l.listCurrentDeviceSpeakerSetups(id, speakers); }, no },
        { "speakerId", [&](ARemLib &l) { return l.speakerId(id, 1); }, 0 },
    };
    // Every module would answer "yes" if it were asked.
    for (DeviceFake *m : { rig.a, rig.b }) {
        for (const Row &row : rows)
            m->answers.insert(QString::fromLatin1(row.op), 1);
    }
    for (const Row &row : rows) {
        const QVariant answer = row.call(rig.lib);
        QVERIFY2(answer == row.expected, row.op);
        QVERIFY2(rig.allCalls().isEmpty(), qPrintable(rig.allCalls().join(' ')));
    }
    QVERIFY(props.isEmpty() && speakers.isEmpty());
}

void TestARemLibRouting::mappedIdsReachTheOwnerWithTheLocalId()
{
    Rig rig;
    QCOMPARE(rig.lib.translateDeviceId(1), DeviceUniqueId(5));
    const CDeviceProperty p = prop(1, 1, QStringLiteral("Gain"));
    QVariant a, b, c;
    struct Row
    {
        std::function<void(ARemLib &)> call;
        QString expected;
    };
    const QString k5 = keyText(5);
    const QList<Row> rows {
        { [&](ARemLib &l) { l.saveDevicePreset(1, "3"); }, "saveDevicePreset(5,3)" },
        { [&](ARemLib &l) { l.deviceWink(DeviceUniqueId(1), true, 4); }, "deviceWink(5,true,4)" },
        { [&](ARemLib &l) { l.setRemId(1, CRemId(2, 3), false); }, "setRemId(5,2.03,false)" },
        { [&](ARemLib &l) { l.setDeviceProperty(p.key(), 7); }, "setDeviceProperty(" + k5 + ",7)" },
        { [&](ARemLib &l) { l.deviceProperty(p.key(), 4, nullptr); }, "deviceProperty(" + k5 + ",4)" },
        { [&](ARemLib &l) { l.devicePropertyRange(p, a, b, c); }, "devicePropertyRange(" + k5 + ")" },
        { [&](ARemLib &l) { l.forceDevicePropertyChanged(p); }, "forceDevicePropertyChanged(" + k5 + ")" },
        { [&](ARemLib &l) { l.monitorDeviceProperty(true, p); }, "monitorDeviceProperty(true," + k5 + ")" },
        { [&](ARemLib &l) { l.setDevicePropertyPolling(ARemoteModule::PM_Once, p.key(), 3); },
          "setDevicePropertyPolling(1," + k5 + ",3)" },
        // The property form goes to the key form with speaker 1.
        { [&](ARemLib &l) { l.setDevicePropertyPolling(ARemoteModule::PM_Cyclic, p); },
          "setDevicePropertyPolling(2," + k5 + ",1)" },
    };
    for (const Row &row : rows) {
        rig.b->calls.clear();
        row.call(rig.lib);
        QCOMPARE(rig.b->calls, QStringList { row.expected });
        QVERIFY(rig.a->calls.isEmpty());
    }
    // The owner's answer is the answer; the caller's key is left as it was.
    rig.b->answers.insert(QStringLiteral("setDeviceProperty"), true);
    QVERIFY(rig.lib.setDeviceProperty(p.key(), 1));
    QCOMPARE(p.deviceId(), quint16(1));
}

void TestARemLibRouting::oneDevicesListGoesOnWithoutCopies()
{
    // A list of one device whose module knows it under another id: the module gets the
    // caller's own objects with its id beside them, and each property still under its key.
    Rig rig;
    rig.b->found(CRemId(1, 3), DeviceType::Holma);
    const DeviceUniqueId device = DeviceUniqueId(rig.lib.m_deviceIdManager->m_remIdMap.value(CRemId(1, 3).id(), 0));
    const DeviceUniqueId local = rig.lib.translateDeviceId(device);
    QVERIFY(device != 0 && local != 0 && local != device);
    QList<CDeviceProperty> list;
    for (const char *name : { "Gain", "Mute" })
        list << prop(device, 1, QLatin1String(name));
    rig.b->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
    rig.b->calls.clear();
    QCOMPARE(rig.lib.monitorDeviceProperties(true, list), (QVector<bool> { true, true }));
    QCOMPARE(rig.b->runs.size(), 1);
    QCOMPARE(rig.b->runs.at(0).first, local);
    QCOMPARE(rig.b->runs.at(0).second, (QVector<const CDeviceProperty *> { &list.at(0), &list.at(1) }));
    QCOMPARE(rig.b->calls.filter(QStringLiteral("monitorDeviceProperties(")),
             QStringList { "monitorDeviceProperties(true," + QString::number(local) + " " + QString::number(local) + ")" });
    QCOMPARE(list.first().deviceId(), device);
}

void TestARemLibRouting::oneDevicesCountsAndPollsGoOnWithoutCopies()
{
    // As a list of monitors: one device's counts and polls reach its module as the caller's
    // own objects with the module's id beside them, each still answered under that id.
    Rig rig;
    rig.b->found(CRemId(1, 3), DeviceType::Holma);
    const DeviceUniqueId device = DeviceUniqueId(rig.lib.m_deviceIdManager->m_remIdMap.value(CRemId(1, 3).id(), 0));
    const DeviceUniqueId local = rig.lib.translateDeviceId(device);
    QVERIFY(device != 0 && local != 0 && local != device);
    QList<CDeviceProperty> list;
    ARemoteModule::PropertyPollList polls;
    for (const char *name : { "Gain", "Mute" }) {
        list << prop(device, 1, QLatin1String(name));
        polls << qMakePair(list.last().key(), SpeakerId(1));
    }
    rig.b->answers.insert(QStringLiteral("monitorDevicePropertyInfo.monitors"), 2);
    rig.b->answers.insert(QStringLiteral("monitorDevicePropertyInfo.polls"), 1);
    rig.b->answers.insert(QStringLiteral("setDevicePropertyPolling"), true);
    rig.b->calls.clear();

    QVector<CMonitorPropertyInfo> infos;
    QCOMPARE(rig.lib.monitorDevicePropertiesInfo(list, infos), (QVector<bool> { true, true }));
    QCOMPARE(infos.size(), 2);
    QCOMPARE(int(infos.at(1).monitorCount), 2);
    QCOMPARE(int(infos.at(1).pollingCount), 1);
    QCOMPARE(rig.b->infoRuns.size(), 1);
    QCOMPARE(rig.b->infoRuns.at(0).first, local);
    QCOMPARE(rig.b->infoRuns.at(0).second, (QVector<const CDeviceProperty *> { &list.at(0), &list.at(1) }));

    QCOMPARE(rig.lib.setDevicePropertiesPolling(ARemoteModule::PM_Cyclic, polls), (QVector<bool> { true, true }));
    QCOMPARE(rig.b->pollRuns.size(), 1);
    QCOMPARE(rig.b->pollRuns.at(0).first, local);
    QCOMPARE(rig.b->pollRuns.at(0).second,
             (QVector<const CDevicePropertyKey *> { &polls.at(0).first, &polls.at(1).first }));
    const QStringList polled = rig.b->calls.filter(QStringLiteral("setDevicePropertyPolling("));
    QCOMPARE(polled.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(polled.at(i).contains(keyText(local, polls.at(i).first.propertyName())), qPrintable(polled.at(i)));
    QCOMPARE(list.first().deviceId(), device);
    QCOMPARE(polls.first().first.deviceId(), device);
}

void TestARemLibRouting::propertyListGoesToEachOwnerOncePerDevice()
{
    Rig rig;
    rig.b->found(CRemId(1, 3), DeviceType::Holma);
    rig.a->found(CRemId(1, 4), DeviceType::Holma);
    const auto idOf = [&rig](const CRemId &remId) {
        return DeviceUniqueId(rig.lib.m_deviceIdManager->m_remIdMap.value(remId.id(), 0));
    };
    const DeviceUniqueId onB = 1;
    const DeviceUniqueId alsoOnB = idOf(CRemId(1, 3));
    const DeviceUniqueId onA = idOf(CRemId(1, 4));
    const DeviceUniqueId unmapped = 99;
    QVERIFY(alsoOnB != 0 && onA != 0);
    const QString localB = QString::number(rig.lib.translateDeviceId(alsoOnB));
    const QString localA = QString::number(rig.lib.translateDeviceId(onA));
    rig.a->calls.clear();
    rig.b->calls.clear();

    // Three properties of each device; the unmapped device's run sits between two runs.
    QList<CDeviceProperty> list;
    for (const DeviceUniqueId device : { onB, alsoOnB, unmapped, onA })
        for (const char *name : { "Gain", "Mute", "Delay" })
            list << prop(device, 1, QLatin1String(name));
    rig.b->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
    rig.a->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
    const QVector<bool> answers = rig.lib.monitorDeviceProperties(true, list);

    QCOMPARE(answers, (QVector<bool> { true, true, true, true, true, true,
                                       false, false, false, true, true, true }));
    const QStringList batchesB = rig.b->calls.filter(QStringLiteral("monitorDeviceProperties("));
    QCOMPARE(batchesB, (QStringList { QStringLiteral("monitorDeviceProperties(true,5 5 5)"),
                                      "monitorDeviceProperties(true," + localB + " " + localB + " " + localB + ")" }));
    QCOMPARE(rig.a->calls.filter(QStringLiteral("monitorDeviceProperties(")),
             QStringList { "monitorDeviceProperties(true," + localA + " " + localA + " " + localA + ")" });
    // Each property still reaches the module under its own key, in order.
    QCOMPARE(rig.b->calls.filter(QStringLiteral("monitorDeviceProperty(")).size(), 6);
    QCOMPARE(rig.b->calls.filter(QStringLiteral("monitorDeviceProperty(")).first(),
             "monitorDeviceProperty(true," + keyText(5) + ")");
    // The caller's list keeps its system-wide ids.
    QCOMPARE(list.first().deviceId(), quint16(onB));

    // The counts come back at each property's own place; the unmapped run's are zeros.
    for (DeviceFake *module : { rig.a, rig.b })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    rig.lib.monitorDeviceProperties(true, list.mid(9, 1));
    QVector<CMonitorPropertyInfo> infos(2);
    QCOMPARE(rig.lib.monitorDevicePropertiesInfo(list, infos),
             (QVector<bool> { true, true, true, true, true, true, false, false, false, true, true, true }));
    QCOMPARE(infos.size(), list.size());
    QVector<int> monitors;
    for (const CMonitorPropertyInfo &info : qAsConst(infos))
        monitors << info.monitorCount;
    QCOMPARE(monitors, (QVector<int> { 1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 1, 1 }));

    // The list's polls go the same way: one call per run, each entry under the module's own
    // id with its speaker, the answers at each entry's place.
    ARemoteModule::PropertyPollList polls;
    for (const CDeviceProperty &p : qAsConst(list))
        polls << qMakePair(p.key(), SpeakerId(3));
    for (DeviceFake *module : { rig.a, rig.b }) {
        module->calls.clear();
        module->answers.insert(QStringLiteral("setDevicePropertyPolling"), true);
    }
    QCOMPARE(rig.lib.setDevicePropertiesPolling(ARemoteModule::PM_Cyclic, polls),
             (QVector<bool> { true, true, true, true, true, true, false, false, false, true, true, true }));
    QCOMPARE(rig.b->calls.filter(QStringLiteral("setDevicePropertiesPolling(")),
             (QStringList { QStringLiteral("setDevicePropertiesPolling(2,5 5 5)"),
                            "setDevicePropertiesPolling(2," + localB + " " + localB + " " + localB + ")" }));
    QCOMPARE(rig.a->calls.filter(QStringLiteral("setDevicePropertiesPolling(")),
             QStringList { "setDevicePropertiesPolling(2," + localA + " " + localA + " " + localA + ")" });
    const QStringList singlePolls = rig.b->calls.filter(QStringLiteral("setDevicePropertyPolling("));
    QCOMPARE(singlePolls.size(), 6);
    QCOMPARE(singlePolls.first(), "setDevicePropertyPolling(2," + keyText(5) + ",3)");
    QCOMPARE(polls.first().first.deviceId(), quint16(onB));
    QVERIFY(rig.lib.setDevicePropertiesPolling(ARemoteModule::PM_Cyclic, {}).isEmpty());

    // A list of one device alone, monitors and polls, reaches its module under the module's
    // own id whether that differs from the system-wide one (onB) or not (sameOnA); the
    // caller's list keeps its ids.
    rig.a->nextId = 4;
    rig.a->found(CRemId(1, 5), DeviceType::Holma);
    const DeviceUniqueId sameOnA = idOf(CRemId(1, 5));
    QCOMPARE(rig.lib.translateDeviceId(sameOnA), sameOnA);
    for (const DeviceUniqueId device : { onB, sameOnA }) {
        DeviceFake *owner = device == sameOnA ? rig.a : rig.b;
        const QString local = QString::number(rig.lib.translateDeviceId(device));
        QList<CDeviceProperty> one { prop(device, 1, QStringLiteral("Gain")),
                                     prop(device, 2, QStringLiteral("Mute")) };
        ARemoteModule::PropertyPollList onePolls { qMakePair(one.at(0).key(), SpeakerId(1)) };
        owner->calls.clear();
        QCOMPARE(rig.lib.monitorDeviceProperties(true, one), (QVector<bool> { true, true }));
        QCOMPARE(rig.lib.setDevicePropertiesPolling(ARemoteModule::PM_Cyclic, onePolls),
                 QVector<bool> { true });
        QCOMPARE(owner->calls.filter(QStringLiteral("monitorDeviceProperties(")),
                 QStringList { "monitorDeviceProperties(true," + local + " " + local + ")" });
        QCOMPARE(owner->calls.filter(QStringLiteral("setDevicePropertiesPolling(")),
                 QStringList { "setDevicePropertiesPolling(2," + local + ")" });
        QCOMPARE(one.first().deviceId(), quint16(device));
        QCOMPARE(onePolls.first().first.deviceId(), quint16(device));
    }
}

void TestARemLibRouting::forceWithAnIncompleteKeyAsksNobody()
{
    Rig rig;
    rig.b->answers.insert(QStringLiteral("forceDevicePropertyChanged"), true);
    CDeviceProperty p = prop(1, 1, QStringLiteral("Gain"));
    QVERIFY(rig.lib.forceDevicePropertyChanged(p));
    for (const auto missing : { RemoteDriver::ValidDeviceId, RemoteDriver::ValidUniqueName,
                                RemoteDriver::ValidDeviceChannel, RemoteDriver::ValidRecord }) {
        rig.b->calls.clear();
        CDeviceProperty partial(p);
        partial.setValidMembers(p.validMembers() & ~RemoteDriver::ValidMembers(missing));
        QVERIFY(!rig.lib.forceDevicePropertyChanged(partial));
        QVERIFY(rig.b->calls.isEmpty());
    }
}

void TestARemLibRouting::listMonitorLeavesWithSystemIds()
{
    Rig rig;
    rig.b->hold(5, QStringLiteral("Gain"), 2, 1);
    rig.b->hold(5, QStringLiteral("Mute"), 1, 0);
    ARemoteModule::PropertyInfoList list;
    list.append(qMakePair(prop(77, 1, QStringLiteral("Other")), CMonitorPropertyInfo()));
    QVERIFY(rig.lib.listMonitorDevicePropertyInfo(1, list));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].first.deviceId(), quint16(77)); // the caller's entry stays
    QCOMPARE(list[1].first.deviceId(), quint16(1));
    QCOMPARE(list[2].first.deviceId(), quint16(1));
    QCOMPARE(list[1].second.monitorCount, quint16(2));
}

void TestARemLibRouting::makerCodeRouting()
{
    Rig rig;
    for (DeviceFake *m : { rig.a, rig.b }) {
        m->answers.insert(QStringLiteral("companyCode"), 0xA7);
        m->answers.insert(QStringLiteral("deviceChannelCount"), 4);
        m->answers.insert(QStringLiteral("listPropertiesForControls.list"),
                          QStringList { QStringLiteral("Gain") });
    }
    QCOMPARE(rig.lib.lookupCompanyCode(0xA7), static_cast<ARemoteModule *>(rig.a));
    rig.a->calls.clear();
    rig.b->calls.clear();
    QCOMPARE(rig.lib.deviceChannelCount(CDeviceGuid(0xA7000104)), 4);
    QCOMPARE(rig.a->calls.filter("deviceChannelCount").size(), 1);
    QVERIFY(rig.b->calls.filter("deviceChannelCount").isEmpty());

    // Maker byte 0 and an unknown maker answer at once.
    rig.a->calls.clear();
    QStringList list { QStringLiteral("kept") };
    QCOMPARE(rig.lib.deviceChannelCount(CDeviceGuid(0x00000104)), -1);
    QVERIFY(!rig.lib.isDevicePropertySupported(CDeviceGuid(0x00000104), 1, "Gain"));
    rig.lib.listPropertiesForControls(RemoteControlType(1), list, CDeviceGuid(0x00000104), 1, 1);
    QCOMPARE(rig.lib.deviceChannelCount(CDeviceGuid(0x42000104)), -1);
    QCOMPARE(list, QStringList { QStringLiteral("kept") });
    QVERIFY(rig.a->calls.filter(QRegularExpression("deviceChannel|listProp|isDevice")).isEmpty());
    rig.lib.listPropertiesForControls(RemoteControlType(1), list, CDeviceGuid(0xA7000104), 1, 1);
    QCOMPARE(list, QStringList { QStringLiteral("Gain") });
}

void TestARemLibRouting::storedSettingsReachModulesOnlyOnChange_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("changed");
    QTest::newRow("scan interval") << "setDeviceScanInterval" << QVariant(20) << QVariant(25);
    QTest::newRow("streaming interval") << "setDeviceScanIntervalStreaming" << QVariant(20)
                                        << QVariant(5);
    QTest::newRow("auto scanning") << "setDeviceAutoScanning" << QVariant(false) << QVariant(true);
    QTest::newRow("streaming auto scanning") << "setDeviceAutoScanningStreaming" << QVariant(false)
                                             << QVariant(true);
    QTest::newRow("data rate") << "setCanDataRate" << QVariant(100) << QVariant(250);
    QTest::newRow("master id") << "setMasterId" << QVariant(1) << QVariant(3);
}

void TestARemLibRouting::storedSettingsReachModulesOnlyOnChange()
{
    QFETCH(QString, op);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, changed);
    Rig rig;
    // Setter and getter by name, through the meta object where they are slots.
    const QHash<QString, std::function<void(ARemLib &, const QVariant &)>> setters {
        { "setDeviceScanInterval", [](ARemLib &l, const QVariant &v) { l.setDeviceScanInterval(v.toInt()); } },
        { "setDeviceScanIntervalStreaming", [](ARemLib &l, const QVariant &v) { l.setDeviceScanIntervalStreaming(v.toInt()); } },
        { "setDeviceAutoScanning", [](ARemLib &l, const QVariant &v) { l.setDeviceAutoScanning(v.toBool()); } },
        { "setDeviceAutoScanningStreaming", [](ARemLib &l, const QVariant &v) { l.setDeviceAutoScanningStreaming(v.toBool()); } },
        { "setCanDataRate", [](ARemLib &l, const QVariant &v) { l.setCanDataRate(v.toInt()); } },
        { "setMasterId", [](ARemLib &l, const QVariant &v) { l.setMasterId(v.toInt()); } },
    };
    const QHash<QString, std::function<QVariant(ARemLib &)>> getters {
        { "setDeviceScanInterval", [](ARemLib &l) { return QVariant(l.deviceScanInterval()); } },
        { "setDeviceScanIntervalStreaming", [](ARemLib &l) { return QVariant(l.deviceScanIntervalStreaming()); } },
        { "setDeviceAutoScanning", [](ARemLib &l) { return QVariant(l.isDeviceAutoScanning()); } },
        { "setDeviceAutoScanningStreaming", [](ARemLib &l) { return QVariant(l.isDeviceAutoScanningStreaming()); } },
        { "setCanDataRate", [](ARemLib &l) { return QVariant(l.canDataRate()); } },
        { "setMasterId", [](ARemLib &l) { return QVariant(l.masterId()); } },
    };
    QCOMPARE(getters[op](rig.lib), initial);
    setters[op](rig.lib, initial);
    QVERIFY(rig.allCalls().isEmpty());
    setters[op](rig.lib, changed);
    const QString expected = op + '(' + changed.toString() + ')';
    QCOMPARE(rig.a->calls, QStringList { expected });
    QCOMPARE(rig.b->calls, QStringList { expected });
    QCOMPARE(getters[op](rig.lib), changed);
    setters[op](rig.lib, changed);
    QCOMPARE(rig.a->calls.size(), 1);
}

void TestARemLibRouting::pollingCount()
{
    Rig rig;
    QCOMPARE(rig.lib.stopPolling(false), 0);
    QVERIFY(rig.allCalls().isEmpty());
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(rig.lib.startPolling(), i);
    QCOMPARE(rig.lib.stopPolling(true), 0);
    QCOMPARE(rig.a->calls.filter("stopPolling").join(' '), QStringLiteral("stopPolling(true)"));
    QCOMPARE(rig.b->calls.filter("stopPolling").join(' '), QStringLiteral("stopPolling(true)"));
    QCOMPARE(rig.lib.stopPolling(false), 0);
    QCOMPARE(rig.a->calls.filter("stopPolling").size(), 1);
    QCOMPARE(rig.lib.startPolling(), 1);
    QCOMPARE(rig.lib.startPolling(), 2);
    QCOMPARE(rig.lib.stopPolling(false), 1);
    QCOMPARE(rig.lib.pollingRefs(), 1);
    // Without a CAN module of its own nothing is poll-optimised.
    rig.lib.setPollOptimized(true);
    QVERIFY(!rig.lib.isPollOptimized());
}

void TestARemLibRouting::accessLevelIsTheLowest()
{
    Rig rig;
    rig.a->answers.insert(QStringLiteral("deviceAccessLevel"), 1);
    rig.b->answers.insert(QStringLiteral("deviceAccessLevel"), 7);
    QCOMPARE(rig.lib.deviceAccessLevel(), EAccessLevel::Standard);
    rig.a->answers.insert(QStringLiteral("setDeviceAccessLevel"), 7);
    rig.b->answers.insert(QStringLiteral("setDeviceAccessLevel"), 5);
    QCOMPARE(rig.lib.setDeviceAccessLevel(EAccessLevel::Developer), EAccessLevel::Service);
    QCOMPARE(rig.a->calls.filter("setDeviceAccessLevel"), QStringList { "setDeviceAccessLevel(7)" });
    QCOMPARE(rig.b->calls.filter("setDeviceAccessLevel"), QStringList { "setDeviceAccessLevel(7)" });

    TestRemLib empty({});
    QCOMPARE(empty.deviceAccessLevel(), EAccessLevel::Standard);
    QCOMPARE(empty.setDeviceAccessLevel(EAccessLevel::Developer), EAccessLevel::Standard);
}

void TestARemLibRouting::enumMonitorStopsAtAFailingModule()
{
    Rig rig;
    const quint16 local = rig.a->found(CRemId(1, 3), DeviceType::Holma); // system-wide 2
    rig.a->hold(local, QStringLiteral("Gain"), 1, 0);
    rig.a->devices[9]; // a device that the library never heard of
    rig.a->hold(9, QStringLiteral("Mute"), 1, 0);
    rig.b->hold(5, QStringLiteral("Gain"), 0, 1);

    rig.b->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), false);
    ARemoteModule::PropertyInfoList list;
    QVERIFY(!rig.lib.enumMonitorDevicePropertyInfo(list));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].first.deviceId(), quint16(2));
    QCOMPARE(list[1].first.deviceId(), quint16(0));

    rig.b->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), true);
    list.clear();
    QVERIFY(rig.lib.enumMonitorDevicePropertyInfo(list));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[2].first.deviceId(), quint16(1));
    QCOMPARE(list[2].second.pollingCount, quint16(1));
}

void TestARemLibRouting::everyModuleCombinations()
{
    Rig rig;
    rig.a->found(CRemId(3, 4), DeviceType::Holma);
    QCOMPARE(rig.lib.deviceCount(), 2);
    QCOMPARE(rig.lib.deviceList(), (QList<CRemId> { CRemId(3, 4), CRemId(1, 2) }));
    QCOMPARE(rig.lib.deviceInfoList().size(), 2);
    QCOMPARE(rig.lib.deviceInfoList().first().remId, CRemId(3, 4));

    // The first module that knows a control function ends the search.
    ARemoteModule::CControlFunctionInfo info;
    rig.a->calls.clear();
    rig.b->calls.clear();
    QVERIFY(!rig.lib.controlFunctionInfo(RemoteControlType(1), "Gain", info));
    QCOMPARE(rig.allCalls().size(), 2);
    rig.b->answers.insert(QStringLiteral("controlFunctionInfo"), true);
    QVERIFY(rig.lib.controlFunctionInfo(RemoteControlType(1), "Gain", info));
    rig.a->answers.insert(QStringLiteral("controlFunctionInfo"), true);
    rig.b->calls.clear();
    QVERIFY(rig.lib.controlFunctionInfo(RemoteControlType(1), "Gain", info));
    QVERIFY(rig.b->calls.isEmpty());

    // A wink by RemId asks every module and is true when any sent it.
    rig.a->calls.clear();
    rig.b->answers.insert(QStringLiteral("deviceWink"), true);
    QVERIFY(rig.lib.deviceWink(CRemId(1, 2), true, 3));
    QCOMPARE(rig.allCalls(), QStringList({ "deviceWink(1.02,true,3)", "deviceWink(1.02,true,3)" }));

    rig.a->answers.insert(QStringLiteral("addressConflictedDevices"), 2);
    rig.b->answers.insert(QStringLiteral("addressConflictedDevices"), 3);
    QList<QPair<quint16, int>> conflicts;
    QCOMPARE(rig.lib.addressConflictedDevices(conflicts), 5);
}

QTEST_GUILESS_MAIN(TestARemLibRouting)
#include "tst_aremlib_routing.moc"
