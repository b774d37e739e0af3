// The snapshot manager's storing of system settings on a real project: the property table,
// a project without devices, values already loaded, devices that answer after a delay or
// stay silent (a scripted responder on the test remote library), the user's three answers
// to the time-out question, Cancel while collecting and an abort during preparation.
#include "tst_groupsandtemplates.h"
#include "groupsandtemplates_rig.h"

#include "CDeviceProperty.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/CRemoteManagerTables.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/snapshot.h"
#include "MessageBoxButtons.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSnapshotKey.h"

#include <QPair>
#include <QSet>

#include <algorithm>
#include <functional>
#include <QTimer>
#include <QtTest>

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CSnapshotKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using SettingsButtons = P7742::GUI::CMessageBoxButtons;

namespace {

// Answers the monitoring requests the modules receive: each with a value after delayMs,
// except for the silent devices. The requests are read from the modules' own call logs.
class SettingsResponder : public QObject
{
public:
    SettingsResponder(RemoteItemsRig &rig, int delayMs)
        : m_rig(rig)
        , m_delayMs(delayMs)
    {
        connect(&m_scan, &QTimer::timeout, this, &SettingsResponder::look);
        m_scan.start(1);
    }

    QSet<quint16> silent;
    int answered = 0;
    // Every answer is given this many times.
    int repeats = 1;

    // The requests (on) and releases (off) of monitoring, by key text.
    static int count(const FakeRemoteModule &module, const QString &call)
    {
        return module.calls.filter(call).size();
    }

private:
    void look()
    {
        for (FakeRemoteModule *module : modules()) {
            int &seen = m_seen[module];
            const QString on = QStringLiteral("monitorDeviceProperty(true,");
            for (; seen < module->calls.size(); ++seen) {
                const QString &call = module->calls.at(seen);
                if (!call.startsWith(on))
                    continue;
                // The modules number the devices at 1.1, 1.2, ... subnet * 64 + device.
                CDevicePropertyKey property;
                if (!property.fromString(call.mid(on.size(), call.size() - on.size() - 1)))
                    continue;
                const int index = property.deviceId() - 65;
                if (index < 0 || index >= m_rig.devices.size())
                    continue;
                property.setDeviceId(m_rig.devices.at(index));
                if (silent.contains(property.deviceId()))
                    continue;
                for (int i = 0; i < repeats; ++i)
                    QTimer::singleShot(m_delayMs, this, [this, property] { answer(property); });
            }
        }
    }
    void answer(const CDevicePropertyKey &key)
    {
        CDeviceProperty property;
        property.setDeviceId(key.deviceId());
        property.setDeviceChannel(key.channelNumber());
        property.setPropertyName(key.propertyName(), QString());
        property.setRecord(key.recordNumber());
        property.setValue(QVariant(7));
        ++answered;
        m_rig.controller().onDevicePropertyChanged(property);
    }
    QList<FakeRemoteModule *> modules() { return { m_rig.fixture().can, m_rig.fixture().oca }; }

    RemoteItemsRig &m_rig;
    int m_delayMs;
    QTimer m_scan;
    QHash<FakeRemoteModule *, int> m_seen;
};

// Two amplifiers whose modules accept monitoring, the real snapshot manager, scaled timers
// (the saving timer 20 ms) and the time-out question answered from a script.
struct SystemRig
{
    explicit SystemRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : rig(driver, 2)
        , snapshots(CSnapshotManager::getInstance())
        , saved(RemoteTables::timing())
    {
        RemoteTables::timing().scale = 0.002;
        for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(rig.fixture().can),
                                          static_cast<FakeRemoteModule *>(rig.fixture().oca) }) {
            module->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
            module->answers.insert(QStringLiteral("setDevicePropertyPolling"), true);
        }
        snapshots->seedRandom(11);
        QObject::connect(rig.fixture().gui.get(), &AGuiInterface::displayPropertiesTable, rig.fixture().gui.get(),
                         [this](QString, QString, AGuiInterface::StandardButtons &buttons, AGuiInterface::MessageType,
                                QList<CKey> keys) {
                             tables << keys;
                             if (onQuestion)
                                 onQuestion();
                             buttons = answers.isEmpty() ? AGuiInterface::StandardButtons()
                                                         : AGuiInterface::StandardButtons(answers.takeFirst());
                         });
    }
    ~SystemRig() { RemoteTables::timing() = saved; }

    quint64 snapshot()
    {
        CSnapshotRecord r;
        r.setName(QStringLiteral("System"));
        r.setSnapshotType(CSnapshotRecord::ST_SystemSettings);
        return snapshots->addSnapshot(r);
    }
    bool exists(quint64 id)
    {
        CSnapshotRecord r;
        r.setUniqueId(QVariant::fromValue(id));
        return rig.controller().getRecord(&r);
    }
    int entryCount(quint64 id) { return snapshots->listSnapshotEntries(CSnapshotKey(id)).size(); }
    // The keys a storing covers on the device, after the multi-way filter.
    QList<CDevicePropertyKey> keysOf(quint16 device)
    {
        QList<CDeviceProperty> properties;
        rig.controller().remLib()->createDevicePropertiesList(CSnapshotManager::propertiesForMonitoring(), device,
                                                              properties);
        snapshots->RemoveMultiWayProperties(properties);
        snapshots->RemoveUnsupportedProperties(properties);
        QList<CDevicePropertyKey> keys;
        for (const CDeviceProperty &p : qAsConst(properties))
            keys << p.key();
        return keys;
    }
    int monitorCalls(const QString &onOff)
    {
        return SettingsResponder::count(*rig.fixture().can, onOff) + SettingsResponder::count(*rig.fixture().oca, onOff);
    }
    bool progressRunning() { return rig.controller().progressHandler()->progressState() == CProgressHandler::PS_Running; }
    QString progressText()
    {
        CProgressInformation info;
        rig.controller().progressHandler()->progressInformation(info);
        return info.statusText();
    }

    RemoteItemsRig rig;
    CSnapshotManager *snapshots;
    RemoteTables::Timing saved;
    QList<unsigned int> answers;
    QList<QList<CKey>> tables;
    std::function<void()> onQuestion;
};

} // namespace

void TestGroupsAndTemplates::systemSettingsTableAndRefusals()
{
    const QStringList names = CSnapshotManager::propertiesForMonitoring();
    QCOMPARE(names.size(), 107);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 107);
    QCOMPARE(names.first(), QStringLiteral("Config_DelayOn"));
    QCOMPARE(names.at(10), QStringLiteral("Tarvex_Enable"));
    QCOMPARE(names.at(53), QStringLiteral("Gpio_FunctionOut"));
    QCOMPARE(names.last(), QStringLiteral("ChStatus_MsDelay"));

    SystemRig s(m_driver.get());
    QCOMPARE(s.snapshots->fillSystemSettingsSnapshot(0), false);
    // Channel 2 is the second way of a two-way setup on 1 and 2: it contributes nothing; the
    // device's own properties (channel 0) and the first way stay.
    const quint16 d = s.rig.devices.first();
    for (int ch = 1; ch <= 2; ++ch) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        QVERIFY(s.rig.controller().speakerSetupInfo(11, info));
        DataModel::CDeviceChannelRecord way;
        way.setDeviceId(d);
        way.setChannelNumber(ch);
        way.setSpeakerSetup(&info);
        s.rig.controller().setRecord(way.uniqueId(), &way);
    }
    QList<CDeviceProperty> mixed;
    for (int ch = 0; ch <= 3; ++ch) {
        CDeviceProperty p;
        p.setKey(CDevicePropertyKey(d, ch, ch == 0 ? QStringLiteral("Settings_Buzzer") : QStringLiteral("Config_Mute")));
        mixed << p;
    }
    s.snapshots->RemoveMultiWayProperties(mixed);
    QStringList kept;
    for (const CDeviceProperty &p : qAsConst(mixed))
        kept << QString::number(p.deviceChannel());
    QCOMPARE(kept, (QStringList{ "0", "1", "3" }));
    // A snapshot with an old value, then no device left in the project.
    const quint64 id = s.snapshot();
    CSnapshotEntryRecord old;
    old.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
    old.setTargetKey(CDevicePropertyKey(s.rig.devices.first(), 1, QStringLiteral("Config_PotiLevel")));
    old.setSnapshotUniqueId(id);
    old.setValue(QVariant(-3));
    QVERIFY(s.snapshots->addSnapshotEntry(old, false) != 0);
    for (const quint16 device : qAsConst(s.rig.devices)) {
        DataModel::CDeviceRecord flags(DataModel::CDeviceRecord::M_Flags);
        flags.setUniqueId(int(device));
        QVERIFY(s.rig.controller().getRecord(&flags));
        flags.setInProject(false);
        s.rig.controller().currentProject()->dataSet().setRecord(int(device), &flags);
    }
    s.rig.gui().messages.clear();
    QCOMPARE(s.snapshots->replaceSnapshot(id, {}), false);
    QCOMPARE(s.rig.gui().messages, QStringList { QStringLiteral("Error saving file.|No device available for saving.") });
    QCOMPARE(s.entryCount(id), 1);
    QVERIFY(!s.progressRunning());
    // A new one is not left behind.
    CSnapshotRecord fresh;
    fresh.setSnapshotType(CSnapshotRecord::ST_SystemSettings);
    QCOMPARE(s.snapshots->createSnapshot(fresh, {}), quint64(0));
    QCOMPARE(s.snapshots->listSnapshots(), QList<quint64> { id });
}

void TestGroupsAndTemplates::systemSettingsCollecting_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<unsigned int>("answer");
    QTest::newRow("every device answers") << "answers" << 0u;
    QTest::newRow("every value answered twice") << "twice" << 0u;
    QTest::newRow("a silent device, Save") << "silent" << unsigned(SettingsButtons::Save);
    QTest::newRow("a silent device, Retry") << "silent" << unsigned(SettingsButtons::Retry);
    QTest::newRow("a silent device, Cancel") << "silent" << unsigned(SettingsButtons::Cancel);
    QTest::newRow("Cancel while collecting") << "abort" << 0u;
    QTest::newRow("abort during preparation") << "abort early" << 0u;
    QTest::newRow("all values loaded") << "loaded" << 0u;
}

void TestGroupsAndTemplates::systemSettingsCollecting()
{
    QFETCH(QString, script);
    QFETCH(unsigned int, answer);
    SystemRig s(m_driver.get());
    const quint16 first = s.rig.devices.at(0), second = s.rig.devices.at(1);
    const QList<CDevicePropertyKey> keysFirst = s.keysOf(first), keysSecond = s.keysOf(second);
    QVERIFY(!keysFirst.isEmpty());
    const int all = keysFirst.size() + keysSecond.size();
    const quint64 id = s.snapshot();
    CProgressHandler *progress = s.rig.controller().progressHandler();

    if (script == QLatin1String("loaded")) {
        for (const CDevicePropertyKey &key : keysFirst + keysSecond) {
            QVERIFY(s.rig.storeValue(key, QVariant(5)));
            DataModel::CDevicePropertyRecord loaded(DataModel::CDevicePropertyRecord::M_Flags);
            loaded.setKey(key);
            QVERIFY(s.rig.controller().getRecord(&loaded));
            loaded.setValidMembers(0);
            loaded.setKey(key);
            loaded.setIsLoaded(true);
            s.rig.controller().setRecord(key.toString(), &loaded);
        }
        QVERIFY(s.snapshots->fillSystemSettingsSnapshot(id));
        QCOMPARE(s.entryCount(id), all);
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,")), 0);
        QVERIFY(s.snapshots->awaitedProperties().isEmpty());
        // Nothing awaited: the first timer run completes it.
        QVERIFY(s.snapshots->isSavingTimerActive());
        QTRY_COMPARE_WITH_TIMEOUT(s.progressText(), QStringLiteral("Completed successfully."), 5000);
        QVERIFY(s.progressRunning());
        progress->progressAccept();
        QVERIFY(!s.progressRunning());
        QVERIFY(!s.snapshots->isSavingTimerActive());
        return;
    }

    SettingsResponder responder(s.rig, 2);
    if (script.startsWith(QLatin1String("silent")))
        responder.silent << second;
    if (script == QLatin1String("twice"))
        responder.repeats = 2;
    if (script == QLatin1String("abort early")) {
        // The user's Cancel arrives at the first event-processing point after requests began.
        responder.silent << first << second;
        const QString on = QStringLiteral("monitorDeviceProperty(true,");
        int requestedAtAbort = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (requestedAtAbort == 0 && s.monitorCalls(on) > 0) {
                requestedAtAbort = s.monitorCalls(on);
                progress->progressAbort();
            }
        });
        watch.start();
        QCOMPARE(s.snapshots->fillSystemSettingsSnapshot(id), false);
        watch.stop();
        QVERIFY(requestedAtAbort > 0 && requestedAtAbort < all);
        // Nothing asked after the abort, and every request released.
        QCOMPARE(s.monitorCalls(on), requestedAtAbort);
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(false,")), requestedAtAbort);
        QVERIFY(!s.exists(id));
        QVERIFY(s.snapshots->awaitedProperties().isEmpty());
        QVERIFY(!s.progressRunning());
        QTest::qWait(60);
        QVERIFY(!s.snapshots->isSavingTimerActive());
        return;
    }
    if (script == QLatin1String("abort"))
        responder.silent << first << second;
    // Retried keys are answered.
    if (answer == SettingsButtons::Retry)
        s.onQuestion = [&responder] { responder.silent.clear(); };
    s.answers << answer;
    // What the dialog shows at each redraw: each text with the values of its stage only.
    QStringList shown;
    QObject::connect(s.rig.fixture().gui.get(), &AGuiInterface::progressUpdate, &responder, [&] {
        CProgressInformation info;
        progress->progressInformation(info);
        shown << QStringLiteral("%1 %2").arg(info.statusText()).arg(info.currentValue());
    });
    QVERIFY(s.snapshots->fillSystemSettingsSnapshot(id));
    QVERIFY(s.progressRunning());

    if (script == QLatin1String("abort")) {
        QCOMPARE(s.snapshots->awaitedProperties().size(), all);
        progress->progressAbort();
        QVERIFY(!s.exists(id));
        QVERIFY(s.snapshots->awaitedProperties().isEmpty());
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,")),
                 s.monitorCalls(QStringLiteral("monitorDeviceProperty(false,")));
        QVERIFY(!s.progressRunning());
        return;
    }
    if (script != QLatin1String("silent")) {
        QTRY_COMPARE_WITH_TIMEOUT(s.progressText(), QStringLiteral("Completed successfully."), 5000);
        QCOMPARE(s.entryCount(id), all);
        QVERIFY(s.tables.isEmpty());
        // Every request was released once its value came.
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,")), all);
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(false,")), all);
        const QList<QPair<QString, QPair<int, int>>> stages {
            { QStringLiteral("Preparing device data..."), { 0, 10 } },
            { QStringLiteral("Requesting device data..."), { 10, 45 } },
            { QStringLiteral("Reading device data..."), { 46, 99 } },
            { QStringLiteral("Completed successfully."), { 100, 100 } },
        };
        int last = 0;
        for (const QString &line : qAsConst(shown)) {
            const int value = line.section(QLatin1Char(' '), -1).toInt();
            const QString text = line.section(QLatin1Char(' '), 0, -2);
            const auto stage = std::find_if(stages.begin(), stages.end(), [&](const auto &row) { return row.first == text; });
            QVERIFY2(stage != stages.end(), qPrintable(line));
            QVERIFY2(value >= stage->second.first && value <= stage->second.second && value >= last, qPrintable(line));
            last = value;
        }
        QVERIFY(shown.last().startsWith(QLatin1String("Completed")));
        progress->progressAccept();
        QVERIFY(!s.progressRunning());
        return;
    }

    // The silent device's keys are given up at the fifth timer run and listed in the question.
    QTRY_VERIFY_WITH_TIMEOUT(!s.tables.isEmpty(), 5000);
    QSet<CKey> given(s.tables.first().begin(), s.tables.first().end());
    QCOMPARE(given, QSet<CKey>(keysSecond.begin(), keysSecond.end()));
    QCOMPARE(s.progressRunning(), answer == SettingsButtons::Retry);
    if (answer == SettingsButtons::Save) {
        QCOMPARE(s.entryCount(id), keysFirst.size());
        QVERIFY(s.snapshots->awaitedProperties().isEmpty());
        QVERIFY(!s.snapshots->isSavingTimerActive());
    } else if (answer == SettingsButtons::Cancel) {
        QVERIFY(!s.exists(id));
        QVERIFY(s.snapshots->awaitedProperties().isEmpty());
    } else {
        // Retry asks for exactly the given-up keys again; now the device answers.
        QTRY_COMPARE_WITH_TIMEOUT(s.progressText(), QStringLiteral("Completed successfully."), 5000);
        QCOMPARE(s.entryCount(id), all);
        QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,")), all + keysSecond.size());
        for (const CDevicePropertyKey &key : keysSecond)
            QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,") + s.rig.moduleKeyText(key) + QLatin1Char(')')), 2);
        progress->progressAccept();
    }
    QCOMPARE(s.monitorCalls(QStringLiteral("monitorDeviceProperty(true,")),
             s.monitorCalls(QStringLiteral("monitorDeviceProperty(false,")));
}

void TestGroupsAndTemplates::systemSettingsTimeoutSteps()
{
    SystemRig s(m_driver.get());
    const CDevicePropertyKey key(s.rig.devices.first(), 1, QStringLiteral("Config_PotiLevel"));
    // A key not awaited enters with 1; four steps are allowed, the fifth refuses.
    for (int i = 0; i < 4; ++i)
        QVERIFY(s.snapshots->raisePropertyTimeoutCounter(key));
    QCOMPARE(s.snapshots->raisePropertyTimeoutCounter(key), false);
    s.snapshots->clearMemberData();
    QVERIFY(s.snapshots->loadingProgress());

    // Every device silent, the progress refreshed at every step: a pass entered from the
    // dialog's redraw while the give-up pass runs is refused, and the storing still ends once.
    RemoteTables::timing().progressThrottleMs = 0;
    SettingsResponder responder(s.rig, 2);
    responder.silent << s.rig.devices.at(0) << s.rig.devices.at(1);
    CProgressHandler *progress = s.rig.controller().progressHandler();
    int reentered = 0;
    bool nestedAnswer = true;
    QObject::connect(s.rig.fixture().gui.get(), &AGuiInterface::progressUpdate, &responder, [&] {
        CProgressInformation info;
        progress->progressInformation(info);
        // Above 46 only while keys are given up, inside the timer's pass.
        if (info.currentValue() > 46 && reentered++ == 0)
            nestedAnswer = s.snapshots->loadingProgress();
    });
    s.answers << unsigned(SettingsButtons::Cancel);
    const quint64 id = s.snapshot();
    QTest::ignoreMessage(QtWarningMsg, "loadingProgress called twice!");
    QVERIFY(s.snapshots->fillSystemSettingsSnapshot(id));
    QTRY_VERIFY_WITH_TIMEOUT(!s.tables.isEmpty(), 5000);
    QVERIFY(reentered > 0);
    QCOMPARE(nestedAnswer, false);
    QCOMPARE(s.tables.size(), 1);
    QVERIFY(!s.exists(id));
}
