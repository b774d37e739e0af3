// The firmware update control: the possibility table, requests without a road, the OCA road
// with its finish, cancel and restart rows, the networked family's version rules and the road
// through the update tool.
#include "FirmwareSuite.h"

using namespace FirmwareTests;

// --- firmware update control ---

void TestFirmware::possibility_data()
{
    // Devices "model:interface:state" (c connected, t in timeout, m not in the project,
    // i no valid remote id); the firmware "model:local|web".
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("firmwareIds");
    QTest::addColumn<bool>("possible");
    QTest::newRow("two firmware ids") << QStringList{ "Mirra:CAN:c" } << "Mirra:local" << 2 << false;
    QTest::newRow("missing second skipped") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:m", "Mirra:CAN:c" }
                                            << "Mirra:local" << 1 << true;
    QTest::newRow("two Tovan, one over CAN") << QStringList{ "Tovan:OCA:c", "Tovan:CAN:c" } << "Tovan:local" << 1
                                             << false;
    QTest::newRow("two Tovan over OCA") << QStringList{ "Tovan:OCA:c", "Tovan:OCA:c" } << "Tovan:local" << 1 << true;
    QTest::newRow("two Mirra over CAN") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:c" } << "Mirra:local" << 1 << true;
    QTest::newRow("Lx code, Tovan firmware") << QStringList{ "Lx:OCA:c" } << "Tovan:local" << 1 << true;
    QTest::newRow("online-only firmware") << QStringList{ "Mirra:CAN:c" } << "Mirra:web" << 1 << false;
    QTest::newRow("a device in timeout") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:t" } << "Mirra:local" << 1 << false;
    QTest::newRow("models differ") << QStringList{ "Mirra:CAN:c", "Kelo:CAN:c" } << "Mirra:local" << 1 << false;
    QTest::newRow("firmware of another model") << QStringList{ "Mirra:CAN:c" } << "Kelo:local" << 1 << false;
    QTest::newRow("first without remote id") << QStringList{ "Mirra:CAN:i" } << "Mirra:local" << 1 << false;
    QTest::newRow("no devices") << QStringList{} << "Mirra:local" << 1 << false;
}

void TestFirmware::possibility()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, firmware);
    QFETCH(int, firmwareIds);
    QFETCH(bool, possible);
    UpdateRig rig;
    QStringList ids;
    quint8 device = 1;
    for (const QString &entry : devices) {
        const QStringList p = entry.split(':');
        if (p[2] == "m") {
            ids << "999";
            continue;
        }
        const DataModel::DeviceStatusFlags status = p[2] == "t" ? DataModel::DeviceStatusFlags(DataModel::DS_Connected | DataModel::DS_Timeout)
                                                                : DataModel::DeviceStatusFlags(DataModel::DS_Connected);
        ids << rig.addDevice(modelOf(p[0]), p[2] == "i" ? 0 : 1, p[2] == "i" ? 0 : device++, p[1], "V1.07.01", status);
    }
    const QStringList f = firmware.split(':');
    const QString id = rig.addFirmware(f[0], "V1.08.00", f[1] == "local");
    QStringList firmwareList;
    for (int i = 0; i < firmwareIds; ++i)
        firmwareList << id;
    QCOMPARE(rig.ctrl->firmwareUpdatePossibleAmplifiers(nullptr, ids, firmwareList), possible);
    QVERIFY(!rig.ctrl->firmwareUpdatePossibleInterfaces(nullptr, ids, firmwareList));
}

void TestFirmware::requestsWithoutRoadStillAnswer()
{
    UpdateRig rig;
    const QString a = rig.addDevice(DeviceType::Tovan, 1, 1, "OCA");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QString noRoad = QStringLiteral("No firmware update could be prepared.");
    // Each row: a request that answers true without a road; the dialog gets only the error.
    const QList<QPair<QStringList, QStringList>> rows = {
        { { a }, { fw, fw } }, { {}, { fw } }, { { a }, { "Tovan_V9.9.9" } } };
    for (const auto &[devices, firmware] : rows) {
        QVERIFY(rig.request(devices, firmware));
        QCOMPARE(rig.requestInfo(), QStringList({ "", "", noRoad }));
        emit rig.gui()->fwUpdateStart();
        emit rig.gui()->fwUpdateGuiTerminated();
        QCOMPARE(rig.calls, QStringList());
        // Once closed, the dialog's signals reach the control no more.
        QCOMPARE(rig.requestInfo(), QStringList({ "", "", "" }));
    }
    QVERIFY(rig.ctrl->deviceFirmwareUpdateInterfaces(nullptr, { a }, { fw }));
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", noRoad }));
    emit rig.gui()->fwUpdateGuiTerminated();
    // No OCA module: nothing to prepare either.
    rig.ocaModule = false;
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.requestInfo().last(), noRoad);
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
}

void TestFirmware::ocaRoadTableNoticeAndStart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("notice");
    const QString both = QStringLiteral("Updating your firmware will reset the selected amplifiers to factory default "
                                        "settings and interrupt your audio program!\n\n");
    QTest::newRow("Tovan") << "Tovan" << both + kOcaTail;
    QTest::newRow("Ulvo") << "Ulvo" << both + kOcaTail;
    QTest::newRow("Vantor") << "Vantor" << kOcaTail;
}

void TestFirmware::ocaRoadTableNoticeAndStart()
{
    QFETCH(QString, model);
    QFETCH(QString, notice);
    UpdateRig rig;
    const QString a = rig.addDevice(modelOf(model), 2, 5, "OCA", "V1.07.01");
    const QString b = rig.addDevice(modelOf(model), 2, 17, "OCA", "V1.08.00");
    const QString fw = rig.addFirmware(model, "V1.08.00");
    rig.controller()->startPolling();
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    QVERIFY(rig.request({ a, b }, { fw }));
    QCOMPARE(rig.controller()->pollingRefs(), 0);
    QCOMPARE(rig.requestInfo(), QStringList({ "Model,Name,ID,Current version,New version",
                                              model + ",Amp 1,2.05,V1.07.01,V1.08.00",
                                              model + ",Amp 2,2.17,V1.08.00,V1.08.00", notice, "" }));
    QVERIFY(rig.road);
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "start 2.05,2.17 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp }));
    QVERIFY(UpdateRig::sleepBlocked());
    // Relays: status, log, and progress with a reset after the unknown state.
    emit rig.road->firmwareUpdateStatusInfo("s");
    emit rig.road->firmwareUpdateLoggingInfo("l");
    emit rig.road->firmwareUpdateStepProgress(10);
    emit rig.road->firmwareUpdateStepProgress(-1);
    emit rig.road->firmwareUpdateStepProgress(20);
    QCOMPARE(rig.takeDialog(), QStringList({ "status s", "log l", "progress 10", "unknown", "reset", "progress 20" }));
    emit rig.road->firmwareUpdateFinished({ CRemId(2, 5), CRemId(2, 17) }, {});
    QVERIFY(!UpdateRig::sleepBlocked());
    // The dialog closes: the update object ends and polling comes back.
    rig.calls.clear();
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.calls, QStringList({ "terminate 1" }));
    QCOMPARE(rig.controller()->pollingRefs(), refs);
    QVERIFY(!rig.road);
}

void TestFirmware::ocaFinishRows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("succeeded");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("lines");
    const QString end = "log End of firmware update file transfer: " + kStamp;
    const QString ok = QStringLiteral("File transfer successful.");
    const QString some = QStringLiteral("File transfer not successful for all devices.");
    const QString none = QStringLiteral("Firmware update failed.");
    const QString off = QStringLiteral("log Do not switch off the %1 until it has completed its update.\n");
    const QString display = QStringLiteral("Check the messages displayed on the amplifier.\n");
    const QString leds = QStringLiteral("Check the LED's on the front panel of the amplifier.\n");
    const auto lines = [&](const QString &text, const QString &hint, bool success) {
        QStringList out { "status " + text, "log " + text, end };
        if (!hint.isEmpty())
            out << hint;
        return out << endNotices(success);
    };
    QTest::newRow("Tovan, all") << "Tovan" << 2 << 0 << lines(ok, off.arg("amplifier") + display, true);
    QTest::newRow("Pessa, all") << "Pessa" << 2 << 0 << lines(ok, off.arg("amplifier") + display, true);
    QTest::newRow("Ulvo, all") << "Ulvo" << 2 << 0 << lines(ok, off.arg("amplifier") + leds, true);
    QTest::newRow("Wendo, one of two") << "Wendo" << 1 << 1 << lines(some, off.arg("amplifier") + leds, false);
    QTest::newRow("Vantor, all") << "Vantor" << 2 << 0 << lines(ok, off.arg("device"), true);
    QTest::newRow("none at all") << "Tovan" << 0 << 0 << lines(none, QString(), false);
    QTest::newRow("all failed") << "Tovan" << 0 << 2 << lines(none, QString(), false);
}

void TestFirmware::ocaFinishRows()
{
    QFETCH(QString, model);
    QFETCH(int, succeeded);
    QFETCH(int, failed);
    QFETCH(QStringList, lines);
    UpdateRig rig;
    const QString a = rig.addDevice(modelOf(model), 1, 1, "OCA");
    const QString b = rig.addDevice(modelOf(model), 1, 2, "OCA");
    QVERIFY(rig.request({ a, b }, { rig.addFirmware(model, "V1.08.00") }));
    emit rig.gui()->fwUpdateStart();
    rig.takeDialog();
    const QList<CRemId> ids = { CRemId(1, 1), CRemId(1, 2) };
    emit rig.road->firmwareUpdateFinished(ids.mid(0, succeeded), ids.mid(succeeded, failed));
    QCOMPARE(rig.takeDialog(), lines);
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::ocaCancelRestartAndSleepBalance()
{
    UpdateRig rig;
    const QString a = rig.addDevice(DeviceType::Tovan, 1, 1, "OCA");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QStringList cancelLines = QStringList{ "status Firmware update canceled by user.",
                                                 "log Firmware update canceled by user. " + kStamp }
                                    + endNotices(false);
    QVERIFY(rig.request({ a }, { fw }));
    emit rig.gui()->fwUpdateCancel(); // nothing runs yet: the cancel end all the same, no block to release
    rig.takeDialog();
    rig.calls.clear();

    // Start, cancel: the block goes with the cancel.
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.takeDialog();
    emit rig.gui()->fwUpdateCancel();
    QCOMPARE(rig.takeDialog(), cancelLines);
    QVERIFY(!UpdateRig::sleepBlocked());

    // A restart ends the earlier update object first; a late finish after a cancel keeps the
    // controller's own block (held here as the online mode holds it).
    rig.controller()->blockAutoSleep(); // without logind refused, but counted all the same
    emit rig.gui()->fwUpdateStart();
    emit rig.gui()->fwUpdateCancel();
    emit rig.road->firmwareUpdateFinished({}, { CRemId(1, 1) });
    QVERIFY(rig.takeDialog().endsWith("finished 0"));
    QVERIFY(UpdateRig::sleepBlocked());
    rig.controller()->allowAutoSleep();
    QVERIFY(!UpdateRig::sleepBlocked());
    QCOMPARE(rig.calls, QStringList({ "start 1.01 fw.update", "abort", "terminate 1", "start 1.01 fw.update", "abort" }));

    // A refused start ends the run at once and holds no block.
    rig.calls.clear();
    rig.startAnswer = false;
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "terminate 1", "start 1.01 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp, "status Firmware update failed.",
                                             "log Firmware update failed.", "reset", "cancel 1", "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());

    // The module ends the run inside a start it then refuses: one end, not two.
    rig.calls.clear();
    rig.ocaFinishInStart = true;
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "terminate 1", "start 1.01 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp, "status Firmware update failed.",
                                             "log Firmware update failed.",
                                             "log End of firmware update file transfer: " + kStamp, "reset",
                                             "cancel 1", "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    rig.ocaFinishInStart = false;

    // A missing update file: the dialog learns it; closing cleans up as ever.
    QVERIFY(QFile::remove(rig.firmwares.first()->m_fileUrl));
    emit rig.gui()->fwUpdateGuiTerminated();
    rig.takeDialog();
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.requestInfo().last(), "Cannot open update file " + rig.firmwares.first()->m_fileUrl + '.');
    QCOMPARE(rig.takeDialog(), QStringList({ "log Cannot open update file " + rig.firmwares.first()->m_fileUrl + '.' }));
    emit rig.gui()->fwUpdateGuiTerminated();

    // A request while a run is still open ends that run's road first: update object,
    // polling and sleep block.
    QVERIFY(writeFile(rig.firmwares.first()->m_fileUrl, descriptor("Tovan", "V1.08.00")));
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    rig.startAnswer = true;
    QVERIFY(rig.request({ a }, { fw }));
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.calls.clear();
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.calls, QStringList({ "terminate 1" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.controller()->pollingRefs(), refs);
}

void TestFirmware::versionRules_data()
{
    // Devices as firmware texts ("@" marks the GUID of model code 0x08, version byte 0x01).
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("result");
    const QStringList seven = QVector<QString>(7, QStringLiteral("V1.05.00")).toList();
    QTest::newRow("tool") << "Tovan" << "V1.08.00" << QStringList{ "V1.05.00", "V1.06.02" } << 3;
    QTest::newRow("seven devices") << "Tovan" << "V1.08.00" << seven << 7;
    QTest::newRow("intermediate first") << "Tovan" << "V1.09.00" << QStringList{ "V1.05.00" } << 5;
    QTest::newRow("no downgrade") << "Tovan" << "V1.06.00" << QStringList{ "V1.07.02" } << 4;
    QTest::newRow("too old, first ends") << "Tovan" << "V1.08.00" << QStringList{ "V1.03.00", "V1.05.00" } << 2;
    QTest::newRow("mixed, new first") << "Tovan" << "V1.08.00" << QStringList{ "V1.07.01", "V1.05.00" } << 6;
    QTest::newRow("mixed, old first") << "Tovan" << "V1.08.00" << QStringList{ "V1.05.00", "V1.07.01" } << 6;
    QTest::newRow("plain") << "Tovan" << "V1.08.00" << QStringList{ "V1.07.01", "V1.08.00" } << 1;
    QTest::newRow("plain below the divide") << "Tovan" << "V1.06.00" << QStringList{ "V1.05.00" } << 1;
    QTest::newRow("no text, GUID says V1.08.00") << "Tovan" << "V1.08.00" << QStringList{ "@", "V1.05.00" } << 6;
    QTest::newRow("Pessa") << "Pessa" << "V1.08.00" << QStringList{ "V1.03.00" } << 1;
    QTest::newRow("no devices") << "Tovan" << "V1.08.00" << QStringList{} << 0;
}

void TestFirmware::versionRules()
{
    QFETCH(QString, model);
    QFETCH(QString, target);
    QFETCH(QStringList, devices);
    QFETCH(int, result);
    std::vector<std::unique_ptr<CDeviceRecord>> records;
    CFirmwareUpdateCtrl::DeviceRecords list;
    for (const QString &text : devices) {
        records.push_back(std::make_unique<CDeviceRecord>());
        records.back()->setModel(modelOf(model));
        records.back()->setFirmwareString(text == "@" ? QString() : text);
        records.back()->setGuid(text == "@" ? 0xA7000108u : 0xA7000107u);
        list.append(records.back().get());
    }
    CFirmwareRecord firmware;
    firmware.setVersion(target);
    QCOMPARE(int(CFirmwareUpdateCtrl::checkZemoUpdate(list, firmware)), result);
}

void TestFirmware::toolMessages_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("message");
    QTest::newRow("2") << 2 << "V1.08.00"
                       << "Information|Updating the firmware to version V1.08.00 requires first updating all "
                          "amplifiers to firmware version V1.04.00 or V1.06.00.";
    QTest::newRow("2, markup in the version") << 2 << "<b>V2</b>"
                                              << "Information|Updating the firmware to version &lt;b&gt;V2&lt;/b&gt; "
                                                 "requires first updating all amplifiers to firmware version "
                                                 "V1.04.00 or V1.06.00.";
    QTest::newRow("4") << 4 << "V1.06.00"
                       << "Information|Downgrading firmware version V1.07.00 or higher to version V1.06.00 is not "
                          "possible.";
    QTest::newRow("5") << 5 << "V1.09.00"
                       << "Information|Updating to firmware version V1.09.00 requires first updating to version "
                          "V1.08.01.";
    QTest::newRow("6") << 6 << "V1.08.00"
                       << "Information|Updating to firmware version V1.08.00 is only possible on amplifiers using "
                          "version V1.04.00 or V1.06.00.";
    QTest::newRow("7") << 7 << "V1.08.00"
                       << "Information|The maximum number of amplifiers for this update is restricted to 6.";
    QTest::newRow("9") << 9 << "V1.08.00" << "Warning|Unexpected check result = 9";
}

void TestFirmware::toolMessages()
{
    QFETCH(int, result);
    QFETCH(QString, version);
    QFETCH(QString, message);
    UpdateRig rig;
    CFirmwareRecord firmware;
    firmware.setVersion(version);
    rig.ctrl->handleZemoSpecificUpdate(result, {}, firmware);
    QCOMPARE(rig.gui()->messages, QStringList({ message }));
    QCOMPARE(rig.gui()->lines("gui:displayMessage"),
             QStringList({ QString("gui:displayMessage %1 %2").arg(message.section('|', 0, 0)).arg(result == 9 ? 4 : 1) }));
}

void TestFirmware::toolStart()
{
    UpdateRig rig;
    // The elevation program notes the arguments of each run, ended by "--", instead of asking
    // for rights; the tool's program beside this one only has to exist.
    const QString record = rig.dir.filePath("argv");
    const QString elevation = rig.dir.filePath("fake-pkexec");
    QVERIFY(writeFile(elevation,
                      QStringLiteral("#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo --; } >> '%1'\n").arg(record).toUtf8()));
    QVERIFY(QFile::setPermissions(elevation, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString program = QCoreApplication::applicationDirPath() + "/TovanUpdate";
    QFile::remove(program);
    QVERIFY(QFile::copy("/bin/true", program));
    setElevationProgramForTesting(QFile::encodeName(elevation).constData());
    const auto cleanup = qScopeGuard([&] {
        setElevationProgramForTesting(nullptr);
        QFile::remove(program);
    });

    const QString a = rig.addDevice(DeviceType::Tovan, 2, 5, "OCA", "V1.05.00");
    const QString b = rig.addDevice(DeviceType::Tovan, 2, 17, "OCA", "V1.06.02");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QString folder = QFileInfo(rig.firmwares.first()->m_fileUrl).absolutePath();
    QVERIFY(!rig.request({ a, b }, { fw }));
    const auto recorded = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    QTRY_VERIFY_WITH_TIMEOUT(recorded().size() == 5, 5000);
    QCOMPARE(recorded(), QStringList({ program, "2.05_2.17", folder, "-colorMode:night", "--" }));
    QVERIFY(!rig.road);
    QCOMPARE(rig.gui()->messages, QStringList());

    // With the tool running: the refusal, and no second start.
    QFile::remove(record);
    const QString running = rig.dir.filePath("TovanUpdate");
    QVERIFY(QFile::copy("/bin/sleep", running));
    QProcess tool;
    tool.start(running, { "30" });
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY(!rig.request({ a, b }, { fw }));
    tool.kill();
    tool.waitForFinished(5000);
    QCOMPARE(rig.gui()->messages,
             QStringList({ "Tovan Update|Another 'Tovan Update' application is still running. First close the other "
                           "'Tovan Update' application.\nNote: You cannot close a 'Tovan Update' application while an "
                           "update is still in progress." }));

    // Day colours; once this start has been noted, it is the only run since the refusal.
    rig.gui()->setColorMode(2);
    QVERIFY(!rig.request({ a, b }, { fw }));
    QTRY_VERIFY_WITH_TIMEOUT(recorded().endsWith("--"), 5000);
    QCOMPARE(recorded(), QStringList({ program, "2.05_2.17", folder, "-colorMode:day", "--" }));
}
