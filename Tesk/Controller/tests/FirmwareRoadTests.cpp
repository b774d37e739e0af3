// The firmware update control's CAN road on virtual time and its service-port road with a
// scripted serial thread.
#include "FirmwareSuite.h"

using namespace FirmwareTests;

// --- the CAN road, on virtual time ---

namespace {

const quint32 kKey1 = quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(1, 1, 0).key();
const quint32 kKey2 = quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(1, 2, 0).key();

// Two Mirra amplifiers over CAN, prepared; the answer of the request.
bool prepareCan(UpdateRig &rig, bool bothKnown = true)
{
    rig.can.keys.insert("1.01", kKey1);
    if (bothKnown)
        rig.can.keys.insert("1.02", kKey2);
    const QString a = rig.addDevice(DeviceType::Mirra, 1, 1, "CAN");
    const QString b = rig.addDevice(DeviceType::Mirra, 1, 2, "CAN");
    return rig.request({ a, b }, { rig.addFirmware("Mirra", "V1.08.00") });
}

const QStringList kCanStartLines = { "log Start firmware update: " + kStamp,
                                     "status Waiting for Tx queue to drain.", "log Waiting for Tx queue to drain.",
                                     "status Scanning devices for update.", "log Requesting stream idents." };

QStringList canEnd(bool success)
{
    const QString text = success ? QStringLiteral("Update successful.") : QStringLiteral("Firmware update unsuccessful.");
    return QStringList{ "status " + text, "log " + text, "log End of firmware update: " + kStamp } + endNotices(success);
}

} // namespace

void TestFirmware::canRoadRuns_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("identsAtLook");
    QTest::addColumn<int>("startResult");
    QTest::addColumn<bool>("finishInStart");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("lines"); // after the start lines
    QTest::newRow("nothing pending, idents at tick 12")
        << 0 << 12 << 0 << false << QStringList{ "pending @0", "idents 2 clear @0", "update 2 fw.update @1200" } << QStringList{};
    QTest::newRow("pending packages drain by 100 ms ticks")
        << 2 << 1 << 0 << false
        << QStringList{ "pending @0", "pending @100", "pending @200", "idents 2 clear @200", "update 2 fw.update @300" }
        << QStringList{};
    QStringList repeats;
    for (int i = 1; i <= 4; ++i)
        repeats << QString("log Repeat requesting stream idents. repeat=%1").arg(i);
    QTest::newRow("no idents ever")
        << 0 << -1 << 0 << false
        << QStringList{ "pending @0", "idents 2 clear @0", "idents 2 @3600", "idents 2 @7200", "idents 2 @10800",
                        "idents 2 @14400" }
        << repeats + QStringList{ "log Error: Permanent timeouts for stream ident. Cannot start firmware update." }
               + canEnd(false);
    const QStringList refusedCalls = { "pending @0", "idents 2 clear @0", "update 2 fw.update @100" };
    const QStringList refusedLines = QStringList{ "log Error: Update is already running." } + canEnd(false);
    QTest::newRow("refused start") << 0 << 1 << 15 << false << refusedCalls << refusedLines;
    // The library ends its run inside the refused call: still one end, after the error line.
    QTest::newRow("refused start, finished inside") << 0 << 1 << 15 << true << refusedCalls << refusedLines;
    QTest::newRow("accepted start, finished inside") << 0 << 1 << 0 << true << refusedCalls << canEnd(false);
}

void TestFirmware::canRoadRuns()
{
    QFETCH(int, pending);
    QFETCH(int, identsAtLook);
    QFETCH(int, startResult);
    QFETCH(bool, finishInStart);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, lines);
    UpdateRig rig;
    rig.can.pending = pending;
    rig.can.identsAtLook = identsAtLook;
    rig.can.startResult = startResult;
    rig.can.finishInStart = finishInStart;
    rig.can.startError = "Update is already running.";
    rig.controller()->startPolling();
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    QVERIFY(prepareCan(rig));
    QCOMPARE(rig.controller()->pollingRefs(), 0);
    const QStringList info = rig.requestInfo();
    QCOMPARE(info.mid(0, 3), QStringList({ "Model,Name,ID,Current version,New version",
                                           "Mirra,Amp 1,1.01,V1.07.01,V1.08.00", "Mirra,Amp 2,1.02,V1.07.01,V1.08.00" }));
    QCOMPARE(info.at(3), QStringLiteral("Updating your firmware will reset the selected amplifiers to factory default "
                                        "settings and interrupt your audio program!\n\nDuring the update procedure make "
                                        "sure the power supply of the involved devices is not interrupted and the CAN "
                                        "network is not disrupted.\n\nDo not use any other CAN master such as Tesk in "
                                        "the CAN network during the update procedure."));
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.clock.advance(20000);
    QCOMPARE(rig.can.calls, calls);
    QCOMPARE(rig.takeDialog(), kCanStartLines + lines);
    if (rig.can.updating) {
        emit rig.canRoad->deviceFirmwareUpdateFinished(true);
        QCOMPARE(rig.takeDialog(), canEnd(true));
    }
    QVERIFY(!UpdateRig::sleepBlocked());
    // Closing the dialog brings polling back; no wait is left behind.
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.controller()->pollingRefs(), refs);
    QVERIFY(!rig.canRoad);
    rig.can.calls.clear();
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls, QStringList());
}

void TestFirmware::canKeyListFailsThenOca()
{
    UpdateRig rig;
    QVERIFY(prepareCan(rig, false));
    const QString failed = QStringLiteral("Failed to generate CAN device key list.");
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", failed }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log " + failed }));
    QVERIFY(!rig.canRoad);
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.can.calls, QStringList());
    emit rig.gui()->fwUpdateGuiTerminated();
    // A later request over OCA takes the OCA road.
    const QString t = rig.addDevice(DeviceType::Tovan, 2, 1, "OCA");
    QVERIFY(rig.request({ t }, { rig.addFirmware("Tovan", "V1.08.00") }));
    QVERIFY(rig.road);
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "start 2.01 fw.update" }));
    emit rig.road->firmwareUpdateFinished({ CRemId(2, 1) }, {});
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
}

void TestFirmware::canReports()
{
    using quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction;
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(1), QStringLiteral("Preparing update..."));
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(16), QStringLiteral("Section"));
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(21), QStringLiteral("Waiting for stream idents..."));
    UpdateRig rig;
    rig.can.identsAtLook = 1;
    QVERIFY(prepareCan(rig));
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(100);
    rig.takeDialog();
    AFirmwareCanRoad *road = rig.canRoad;
    QVERIFY(road);
    const QString bin = rig.dir.filePath("main.bin");
    QVERIFY(writeFile(bin, "x"));
    QString existing = bin;
    QString missing = rig.dir.filePath("gone/main.bin");
    QString extra = "x";
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction(0), nullptr);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction(99), &extra);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction::LoadBin, &existing);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction::LoadBin, &missing);
    emit road->deviceFirmwareUpdateFinishedAction(UpdateAction::LoadS19Firmware, 1500, nullptr);
    emit road->deviceFirmwareUpdateTimout();
    emit road->deviceFirmwareUpdateDeviceError(kKey2, quorvel::RemLib::CanLib::CanStream::StreamingError(3));
    emit road->deviceFirmwareUpdateStateMessageChanged("m");
    emit road->deviceFirmwareUpdateError("e");
    emit road->deviceFirmwareUpdateStepProgress(-1);
    emit road->deviceFirmwareUpdateStepProgress(5);
    emit road->deviceFirmwareUpdateCancelStateChanged(false);
    QCOMPARE(rig.takeDialog(),
             QStringList({ "log Action 'Unknown action' entered, additional message: ''", "status Unknown action",
                           "log Action 'Unknown action' entered, additional message: 'x'", "status Unknown action",
                           "log Action 'Uploading binary...' entered, additional message: '" + bin + "'",
                           "status Uploading binary 'main.bin'",
                           "log Action 'Uploading binary...' entered, additional message: '" + missing + "'",
                           "status Uploading binary...",
                           "log Action 'Uploading firmware...' completed, duration 1500us, additional message ''",
                           "log Timeout",
                           "log Device error: deviceKey = "
                               + quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(kKey2).toString()
                               + ", streaming error = 3",
                           "log m", "log Error: e", "unknown", "reset", "progress 5", "cancel 0" }));
    emit road->deviceFirmwareUpdateFinished(false);
    QCOMPARE(rig.takeDialog(), canEnd(false));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::canCancelInEachState_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("identsAtLook");
    QTest::addColumn<bool>("aborted");
    QTest::newRow("draining") << -1 << -1 << false;
    QTest::newRow("requesting idents") << 0 << -1 << false;
    QTest::newRow("running") << 0 << 1 << true;
}

void TestFirmware::canCancelInEachState()
{
    QFETCH(int, pending);
    QFETCH(int, identsAtLook);
    QFETCH(bool, aborted);
    UpdateRig rig;
    rig.can.pending = pending;
    rig.can.identsAtLook = identsAtLook;
    QVERIFY(prepareCan(rig));
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(300);
    rig.takeDialog();
    rig.can.calls.clear();
    emit rig.gui()->fwUpdateCancel();
    QCOMPARE(rig.can.calls, aborted ? QStringList({ "abort 1 @300" }) : QStringList());
    // The cancel's own lines, then what a failed end of the road sends.
    const QStringList lines = rig.takeDialog();
    QCOMPARE(lines.mid(0, 2), QStringList({ "status Firmware update canceled by user.",
                                            "log Firmware update canceled by user. " + kStamp }));
    QCOMPARE(lines.mid(2), canEnd(false).mid(3));
    QVERIFY(!UpdateRig::sleepBlocked());
    // Both waits stopped; a start again runs the road as prepared.
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls.size(), aborted ? 1 : 0);
    rig.can.calls.clear();
    rig.can.pending = 0;
    rig.can.looks = 0;
    rig.can.identsAtLook = 1;
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(100);
    QCOMPARE(rig.can.calls, QStringList({ "pending @10300", "idents 2 clear @10300", "update 2 fw.update @10400" }));
    emit rig.canRoad->deviceFirmwareUpdateFinished(true);
    QVERIFY(!UpdateRig::sleepBlocked());
    // Closed while the transmit queues still drain: no wait is left to tick into a later road.
    rig.can.pending = -1;
    emit rig.gui()->fwUpdateStart();
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
    rig.can.calls.clear();
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls, QStringList());
}

// --- the service-port road ---

namespace {

// A port record of the project; its id.
QString addPort(UpdateRig &rig, const QString &name, DeviceType model)
{
    P7742::DataModel::CServicePortsRecord port;
    port.setPort(name);
    port.setModel(model);
    rig.controller()->onServicePortAdded(port);
    return name;
}

// The stored firmware record of the version (whatever its model's name).
QString storedFirmwareId(UpdateRig &rig, const QString &version)
{
    for (const QString &id : rig.records.stored()) {
        if (id.endsWith('_' + version))
            return id;
    }
    return QString();
}

} // namespace

void TestFirmware::servicePortPossibility()
{
    UpdateRig rig;
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    const QString other = addPort(rig, "ttyUSB1", DeviceType::Mirra);
    const QString local = rig.addFirmware("Mirra", "V1.1.0");
    const QString kelo = rig.addFirmware("Kelo", "V1.1.0");
    const QString web = rig.addFirmware("Mirra", "V1.2.0", false);
    struct Row
    {
        QStringList ports;
        QStringList firmware;
        bool possible;
    };
    const QList<Row> rows = { { { mirra }, { local }, true },          { { mirra, other }, { local }, false },
                              { { mirra }, { kelo }, false },          { { mirra }, { web }, false },
                              { { mirra }, { local, local }, false },  { { "ttyUSB9" }, { local }, false } };
    for (const Row &row : rows)
        QCOMPARE(rig.ctrl->firmwareUpdatePossibleServicePorts(nullptr, row.ports, row.firmware), row.possible);
    // A request that cannot prepare the road still answers, with nothing but Close to offer.
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra, other }, { local }));
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", "No firmware update could be prepared." }));
    QVERIFY(rig.serviceThreads.isEmpty());
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::servicePortPreparation()
{
    UpdateRig rig;
    // The unknown model: the error, and the preparation goes on.
    const QString unknownPort = addPort(rig, "ttyUSB0", DeviceType::Unknown);
    rig.addFirmware("Nobody", "V1.0.0");
    const QString unknownFirmware = storedFirmwareId(rig, "V1.0.0");
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { unknownPort }, { unknownFirmware }));
    QCOMPARE(rig.serviceThreads, QStringList({ "ttyUSB0 " + QString::number(0xA7000000u) }));
    QStringList info = rig.requestInfo();
    QCOMPARE(info.mid(0, 2), QStringList({ "Model,Port,New version", ",ttyUSB0,V1.0.0" }));
    QCOMPARE(info.last(), QStringLiteral("Unknown device '2801795072'"));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Unknown device '2801795072'", "log Using firmware file ''." }));
    emit rig.gui()->fwUpdateGuiTerminated();

    // A missing update file: the error without a log line; the thread all the same.
    const QString mirra = addPort(rig, "ttyUSB1", DeviceType::Mirra);
    const QString fw = rig.addFirmware("Mirra", "V1.1.0");
    const QString path = rig.firmwares.last()->m_fileUrl;
    QVERIFY(QFile::remove(path));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    QCOMPARE(rig.requestInfo().last(), "Update file " + path + " does not exist.");
    QCOMPARE(rig.takeDialog(), QStringList({ "log Using firmware file ''." }));
    QCOMPARE(rig.serviceThreads.size(), 2);
    QCOMPARE(rig.requestInfo().at(2), QStringLiteral(
        "Updating your firmware will reset the selected amplifiers to factory default settings and interrupt your "
        "audio program!\n\nDuring the update procedure make sure the power supply of the involved devices is not "
        "interrupted and the connection to the service port is not disrupted."));

    // A descriptor the reader refuses: its error, logged and set.
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    const QString parserError = rig.requestInfo().last();
    QVERIFY(!parserError.isEmpty());
    QCOMPARE(rig.takeDialog().first(), "log " + parserError);

    // A good one without folder: the folder of the update file.
    QVERIFY(writeFile(QFileInfo(path).absolutePath() + "/fw.s19", "S00600004844521B\nS9030000FC\n"));
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    QCOMPARE(rig.requestInfo().last(), QString());
    QCOMPARE(rig.lastDescriptor.m_folder, QFileInfo(path).absolutePath());
    QVERIFY(rig.takeDialog().last().startsWith("log Using firmware file '"));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::holmaSecurityTable()
{
    UpdateRig rig;
    const QString holma = addPort(rig, "ttyUSB0", DeviceType::Holma);
    const QString fw = rig.addFirmware("Holma", "V1.3.0");
    const QString path = rig.firmwares.last()->m_fileUrl;
    QVERIFY(writeFile(QFileInfo(path).absolutePath() + "/fw.s19", "S00600004844521B\nS9030000FC\n"));
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/></LOADER>"));
    ControllerFixture::landSettings();
    QSettings().setValue(CFirmwareUpdateCtrl::holmaSecurityTableKey,
                         QStringList({ "1.30:01 02 03 04 05 06 07 FF", "no code", "1.31:zz", "1.32: 10 20 30 40 50 60 70 80" }));
    const auto cleanup = qScopeGuard([] { QSettings().remove(CFirmwareUpdateCtrl::holmaSecurityTableKey); });
    MessageCapture capture;
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { holma }, { fw }));
    const auto &entries = rig.lastDescriptor.m_securityEntries;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).m_version, QStringLiteral("1.30"));
    QCOMPARE(entries.at(0).m_code, (std::array<unsigned char, 8>{ { 1, 2, 3, 4, 5, 6, 7, 0xFF } }));
    QCOMPARE(entries.at(1).m_version, QStringLiteral("1.32"));
    QCOMPARE(capture.texts(), QStringList({
                                  "Setting SerialService/HolmaSecurityTable: entry 1 is not \"<version>:<code>\"; skipped",
                                  "Setting SerialService/HolmaSecurityTable: entry 2 is not \"<version>:<code>\"; skipped" }));
    QVERIFY(!capture.allText().contains("FF") && !rig.takeDialog().join('\n').contains("01 02"));
    emit rig.gui()->fwUpdateGuiTerminated();
    // A descriptor with its own entries keeps them.
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/>"
                            "<SCENTRY VERSION=\"2.00\" CODE=\"1 1 1 1 1 1 1 1\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { holma }, { fw }));
    QCOMPARE(rig.lastDescriptor.m_securityEntries.size(), 1);
    QCOMPARE(rig.lastDescriptor.m_securityEntries.first().m_version, QStringLiteral("2.00"));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::servicePortRunAndRelays()
{
    UpdateRig rig;
    rig.serviceRunMs = 100000; // runs until cancelled
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { rig.addFirmware("Mirra", "V1.1.0") }));
    rig.takeDialog();
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    ScriptedServiceThread *thread = rig.serviceThread;
    QVERIFY(thread && thread->isRunning());
    emit thread->statusInfo("a", 10);
    emit thread->statusInfo("b", -1);
    emit thread->statusInfo("c", -2);
    emit thread->statusInfo("d", 40);
    emit thread->statusInfo("e", -3);
    emit thread->loggingInfo("l");
    emit thread->askRetry("Retry?");
    emit rig.gui()->fwUpdateRequestUserAnswer(true);
    emit rig.gui()->fwUpdateRequestUserAnswer(false);
    QCOMPARE(rig.takeDialog(), QStringList({ "status a", "progress 10", "status b", "reset", "status c", "unknown",
                                             "status d", "progress 40", "status e", "log l", "ask Retry?" }));
    // Cancel: the thread's own end reports the result.
    emit rig.gui()->fwUpdateCancel();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog.isEmpty(), 5000);
    QCOMPARE(rig.takeDialog(), QStringList({ "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    QCOMPARE(rig.serviceCalls, QStringList({ "start", "reply 1", "reply 0", "cancel" }));
    // A start again runs the thread as prepared; its success ends the run.
    rig.serviceSuccess = true;
    rig.serviceRunMs = 50;
    emit rig.gui()->fwUpdateStart();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog.isEmpty(), 5000);
    QCOMPARE(rig.takeDialog(), QStringList({ "finished 1" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!rig.serviceThread);
}

void TestFirmware::servicePortCleanUpNeverForces()
{
    UpdateRig rig;
    rig.serviceRunMs = 600000; // runs until released
    rig.serviceIgnoresCancel = true;
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { rig.addFirmware("Mirra", "V1.1.0") }));
    emit rig.gui()->fwUpdateStart();
    rig.takeDialog();
    QPointer<ScriptedServiceThread> thread = rig.serviceThread;
    QElapsedTimer timer;
    timer.start();
    MessageCapture capture;
    emit rig.gui()->fwUpdateGuiTerminated();
    // The full wait, and no endless one (a generous bound for a loaded machine).
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= CFirmwareUpdateCtrl::kServiceThreadStopMs && took < 10000, qPrintable(QString::number(took)));
    QCOMPARE(rig.serviceCalls, QStringList({ "start", "cancel", "reply 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    // Still running, still there; gone once its run has ended.
    QVERIFY(thread && thread->isRunning());
    thread->release();
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 5000);
    QCOMPARE(rig.dialog, QStringList());
}

void TestFirmware::destructorEndsTheRoad()
{
    // A serial thread running when the control goes: cancelled and waited for, not destroyed
    // blocking; the sleep block released.
    {
        UpdateRig rig;
        rig.serviceRunMs = 600000; // runs until cancelled
        const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
        QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { rig.addFirmware("Mirra", "V1.1.0") }));
        emit rig.gui()->fwUpdateStart();
        QPointer<ScriptedServiceThread> thread = rig.serviceThread;
        QVERIFY(thread && thread->isRunning() && UpdateRig::sleepBlocked());
        rig.ctrl.reset();
        QCOMPARE(rig.serviceCalls, QStringList({ "start", "cancel", "reply 0" }));
        QVERIFY(!thread);
        QVERIFY(!UpdateRig::sleepBlocked());
        // The dialog reaches nothing any more.
        emit rig.gui()->fwUpdateCancel();
        QCOMPARE(rig.serviceCalls.size(), 3);
    }
    // A CAN run waiting for its stream idents: polling back, no wait left, no block.
    UpdateRig rig;
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    QVERIFY(prepareCan(rig));
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.ctrl.reset();
    QCOMPARE(rig.controller()->pollingRefs(), refs);
    QVERIFY(!rig.canRoad);
    QVERIFY(!UpdateRig::sleepBlocked());
    rig.can.calls.clear();
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls, QStringList());
}
