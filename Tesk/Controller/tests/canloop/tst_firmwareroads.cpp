// Firmware updates end to end through the firmware update control and its real adapters:
// over CAN, two simulated Mirra amplifiers on a virtual bus behind the loopback plug-in, with
// the application's own remote library on virtual time; over a service port, a simulated
// Mirra behind a pseudo-terminal with the real serial service thread.
#include "Controller/CCanFirmwareRoad.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/CFirmwareUpdateCtrl.h"

#include "CanLoopAmps.h"
#include "CRemoteDriver.h"
#include "CanDevice/CCanDeviceAddress.h"
#include "CanLib/CCanRemote.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/serviceData.h"
#include "ControllerFixture.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "FirmwareUpdate/CUpdateFirmwareCan.h"
#include "SRecordImage.h"
#include "SimAmplifier.h"
#include "SimPtyServer.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"
#include "power/CPowerMgmt.h"
#include "webUpdate/CDownloadProperty.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::Controller;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::CoreLib::PowerMgmt::CPowerMgmt;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress;
using quorvel::RemLib::CanLib::FirmwareUpdate::CUpdateFirmwareCan;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

using CanLoopAmps::Rig;

// The dialog's side of the update protocol as lines: "status ...", "log ...", "finished b".
struct DialogLines
{
    explicit DialogLines(AGuiInterface *gui)
    {
        QObject::connect(gui, &AGuiInterface::fwUpdateStatusInfo, gui, [this](QString t) { lines << "status " + t; });
        QObject::connect(gui, &AGuiInterface::fwUpdateLoggingInfo, gui, [this](QString t) { lines << "log " + t; });
        QObject::connect(gui, &AGuiInterface::fwUpdateFinished, gui,
                         [this](bool ok) { lines << QStringLiteral("finished %1").arg(ok); });
    }
    QStringList starting(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : lines) {
            if (line.startsWith(prefix))
                out << line;
        }
        return out;
    }
    QStringList lines;
};

// What the update dialog learns when it opens: its rows, and the init error returned.
QString initErrorOf(AGuiInterface *gui, QList<QStringList> &rows)
{
    QStringList headers;
    QString notice;
    QString initError;
    gui->emitFwUpdateRequestInfo(headers, rows, notice, initError);
    return initError;
}

// A local firmware entry of the model whose update file is at path, made the project's
// firmware record; its id.
QString offerLocalFirmware(CController *controller, std::unique_ptr<CDownloadProperty> &entry, const QString &model,
                           const QString &version, const QString &path)
{
    entry = std::make_unique<CDownloadProperty>(model, version, path, QString(),
                                                quorvel::CoreLib::WebUpdate::LocationLocal);
    entry->m_fileUrl = path;
    auto *records = qobject_cast<CFirmwareCtrl *>(controller->slotObject(MS_Firmware));
    if (records == nullptr)
        return QString();
    records->setAmplifierFirmwareProperties({ entry.get() });
    return model + QLatin1Char('_') + version;
}

} // namespace

class TestFirmwareRoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
        QVERIFY(m_driver);
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { m_driver.reset(); }
    void cleanup() { VirtualCanBus::resetAll(); }
    void canRoadUpdatesTwoAmplifiers();
    void servicePortUpdatesAMirra();
};

void TestFirmwareRoads::canRoadUpdatesTwoAmplifiers()
{
    // The start-loader step's fixed wait would pass in real time beside the virtual clock.
    QList<int> sleeps;
    CUpdateFirmwareCan::setSleepFunction([&sleeps](int ms) { sleeps << ms; });
    const auto restoreSleep = qScopeGuard([] { CUpdateFirmwareCan::setSleepFunction(nullptr); });

    // Installed before the controller, so the control's two waits run on virtual time.
    Rig rig;
    rig.clock.driveVirtualCanBus();
    QString why;
    QVERIFY2(CanLoopAmps::attach(QStringLiteral(SHIPPING_DB), QStringLiteral("Mirra"), CRemId(1, 3), 2,
                                 QStringLiteral("bus"), rig.amps, &why),
             qPrintable(why));
    for (const auto &amp : rig.amps) {
        amp->config().hardwareType = 3;
        amp->config().checksumInReply = true;
        // The old firmware: the new image cannot be written over it unless it is erased.
        amp->programFlash(0xFF0000, QByteArray(700, '\x55'));
        amp->programFlash(0xFF8000, QByteArray(300, '\x66'));
    }

    // The update script as a local firmware's update file, with its S-record image beside it.
    const QByteArray low = SRecordImage::pattern(600, 3);
    const QByteArray high = SRecordImage::pattern(300, 11);
    const QString s19 = m_dir.filePath("can/firmware.s19");
    QVERIFY(QDir(m_dir.path()).mkpath("can"));
    QVERIFY2(SRecordImage::write(s19, { { 0xFF0000, low }, { 0xFF8000, high } }, &why), qPrintable(why));
    const QString script = m_dir.filePath("can/Mirra.update");
    QVERIFY(writeFile(script, "<?xml version=\"1.0\"?>\n<LOADER DEVICETYPE=\"Mirra\" VERSION=\"V1.08.00\">\n"
                              "<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n"
                              "<COMMAND ACTION=\"StartLoader\"/>\n"
                              "<COMMAND ACTION=\"EraseFlashBlock\" FILE=\"firmware.s19\"/>\n"
                              "<LOADS19 MEMTYPE=\"f\" FILE=\"firmware.s19\"/>\n<CHKSUMS19 FILE=\"firmware.s19\"/>\n"
                              "<COMMAND ACTION=\"BootFirmware\"/>\n</HARDWARE>\n</LOADER>\n"));

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    CRemLib *remLib = f.controller->remLib();
    QVERIFY(remLib && remLib->canModule());
    QVERIFY(openLoopInterface(f, QStringLiteral("bus")));
    QStringList ids;
    QVERIFY2(rig.runUntil(20000,
                          [&] {
                              ids.clear();
                              f.controller->listValueRecordIdentifiers(DG_Device, ids);
                              return ids.size() == 2;
                          }),
             qPrintable(f.gui->log.join('\n')));
    appOnlineMode = AOOM_Online;

    // The real road waits for the stream idents of the devices the list knows, and for no
    // other: a key the list lacks does not hold the wait.
    {
        CCanFirmwareRoad road(remLib->canModule());
        const QList<uint> known = { road.deviceKey(rig.amps.at(0)->member().remId), road.deviceKey(rig.amps.at(1)->member().remId) };
        QVERIFY(known.at(0) != 0 && known.at(1) != 0);
        QCOMPARE(road.deviceKey(CRemId(1, 9)), 0u);
        QList<uint> keys = known;
        keys << CCanDeviceAddress(1, 9, 1).key();
        road.requestStreamIdents(keys, true);
        // Cleared first: the idents the devices gave when they were found do not count.
        QVERIFY(!road.streamIdentsArrived(keys));
        QVERIFY(rig.runUntil(2000, [&] { return road.streamIdentsArrived(keys); }));
        QVERIFY(!road.isFirmwareUpdating());
    }

    std::unique_ptr<CDownloadProperty> entry;
    const QString firmware = offerLocalFirmware(f.controller.get(), entry, QStringLiteral("Mirra"),
                                                QStringLiteral("V1.08.00"), script);
    auto *ctrl = qobject_cast<CFirmwareUpdateCtrl *>(f.controller->slotObject(MS_FirmwareUpdate));
    QVERIFY(ctrl);
    QVERIFY(ctrl->firmwareUpdatePossibleAmplifiers(nullptr, ids, { firmware }));
    f.controller->startPolling();
    const int refs = f.controller->pollingRefs();
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    DialogLines dialog(f.gui.get());
    QVERIFY(ctrl->deviceFirmwareUpdateAmplifiers(nullptr, remLib, ids, { firmware }));
    QCOMPARE(f.controller->pollingRefs(), 0);
    QList<QStringList> rows;
    QCOMPARE(initErrorOf(f.gui.get(), rows), QString());
    QCOMPARE(rows.size(), 2);

    emit f.gui->fwUpdateStart();
    QVERIFY(CPowerMgmt::isAutoSleepBlocked());
    QVERIFY2(rig.runUntil(120000, [&] { return !dialog.starting("finished").isEmpty(); }),
             qPrintable(dialog.lines.join('\n')));
    QCOMPARE(dialog.starting("finished"), QStringList({ "finished 1" }));
    // The log begins and ends with the time.
    QCOMPARE(dialog.starting("log Start firmware update: ").size(), 1);
    QCOMPARE(dialog.lines.mid(dialog.lines.size() - 4, 2),
             QStringList({ "status Update successful.", "log Update successful." }));
    QVERIFY2(dialog.lines.at(dialog.lines.size() - 2).startsWith("log End of firmware update: "),
             qPrintable(dialog.lines.join('\n')));
    QCOMPARE(dialog.lines.last(), QStringLiteral("finished 1"));
    QVERIFY2(dialog.starting("log Error").isEmpty(), qPrintable(dialog.lines.join('\n')));
    QVERIFY(dialog.lines.contains("status Uploading firmware..."));
    QCOMPARE(sleeps, QList<int>({ 2000 }));
    sleeps.clear();
    for (const auto &amp : rig.amps) {
        QCOMPARE(amp->readFlash(0xFF0000, 700), low + QByteArray(100, '\xFF'));
        QCOMPARE(amp->readFlash(0xFF8000, 300), high);
        QVERIFY(!amp->tagged());
    }
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());

    // Started again from the same dialog, the prepared road runs once more to its end.
    for (const auto &amp : rig.amps)
        amp->programFlash(0xFF0000, QByteArray(700, '\x55'));
    dialog.lines.clear();
    emit f.gui->fwUpdateStart();
    QVERIFY(CPowerMgmt::isAutoSleepBlocked());
    QVERIFY2(rig.runUntil(120000, [&] { return !dialog.starting("finished").isEmpty(); }),
             qPrintable(dialog.lines.join('\n')));
    QCOMPARE(dialog.starting("finished"), QStringList({ "finished 1" }));
    for (const auto &amp : rig.amps)
        QCOMPARE(amp->readFlash(0xFF0000, 700), low + QByteArray(100, '\xFF'));
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());

    // Closing the dialog brings polling back.
    emit f.gui->fwUpdateGuiTerminated();
    QCOMPARE(f.controller->pollingRefs(), refs);
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());

    // A script the library's dry run refuses: the run ends once, after the error line, and
    // no flash is touched.
    QVERIFY(writeFile(script, "<?xml version=\"1.0\"?>\n<LOADER DEVICETYPE=\"Mirra\" VERSION=\"V1.08.00\">\n"
                              "<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n<NOSUCHSTEP/>\n</HARDWARE>\n</LOADER>\n"));
    for (const auto &amp : rig.amps)
        amp->programFlash(0xFF0000, QByteArray(700, '\x55'));
    QVERIFY(ctrl->deviceFirmwareUpdateAmplifiers(nullptr, remLib, ids, { firmware }));
    dialog.lines.clear();
    emit f.gui->fwUpdateStart();
    QVERIFY2(rig.runUntil(20000, [&] { return !dialog.starting("finished").isEmpty(); }),
             qPrintable(dialog.lines.join('\n')));
    QVERIFY2(dialog.starting("finished") == QStringList({ "finished 0" }), qPrintable(dialog.lines.join('\n')));
    QCOMPARE(dialog.starting("status Firmware update unsuccessful."), QStringList({ "status Firmware update unsuccessful." }));
    const int errorAt = dialog.lines.indexOf(QRegularExpression("^log Error: .+"));
    QVERIFY2(errorAt >= 0 && errorAt < dialog.lines.indexOf("status Firmware update unsuccessful."),
             qPrintable(dialog.lines.join('\n')));
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    for (const auto &amp : rig.amps)
        QCOMPARE(amp->readFlash(0xFF0000, 700), QByteArray(700, '\x55'));
    emit f.gui->fwUpdateGuiTerminated();
    QCOMPARE(f.controller->pollingRefs(), refs);
}

void TestFirmwareRoads::servicePortUpdatesAMirra()
{
    // A Mirra behind a pseudo-terminal: no modem lines, so it waits in its boot ROM.
    serialsim::SimAmplifier::Config config;
    config.model = serialsim::SimAmplifier::Model::Mirra;
    config.initialMode = serialsim::SimAmplifier::Mode::BootRom;
    config.eraseMs = 0;
    auto amp = std::make_shared<serialsim::SimAmplifier>(config);
    serialsim::SimPtyServer server(amp);
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));

    // The descriptor names the image; the loader lies beside it.
    const QString folder = m_dir.filePath("serial");
    const QByteArray image = SRecordImage::pattern(2048, 8);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY2(SRecordImage::write(folder + "/Qarn1Load.mhx", { { 0x0100, SRecordImage::pattern(200, 1) } }, &why),
             qPrintable(why));
    QVERIFY2(SRecordImage::write(folder + "/fw.mhx", { { 0xFF0000, image } }, &why), qPrintable(why));
    QVERIFY(writeFile(folder + "/Mirra.update",
                      "<LOADER DEVICETYPE=\"Mirra\" VERSION=\"V2.11.00\"><LOADS19 MEMTYPE=\"F\" FILE=\"fw.mhx\"/></LOADER>"));

    ControllerFixture f;
    DataModel::CServicePortsRecord port;
    port.setPort(server.slavePath());
    port.setModel(quorvel::CoreLib::DeviceType::Mirra);
    f.controller->onServicePortAdded(port);
    std::unique_ptr<CDownloadProperty> entry;
    const QString firmware = offerLocalFirmware(f.controller.get(), entry, QStringLiteral("Mirra"),
                                                QStringLiteral("V2.11.00"), folder + "/Mirra.update");
    auto *ctrl = qobject_cast<CFirmwareUpdateCtrl *>(f.controller->slotObject(MS_FirmwareUpdate));
    QVERIFY(ctrl);
    QVERIFY(ctrl->firmwareUpdatePossibleServicePorts(nullptr, { port.port() }, { firmware }));
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    DialogLines dialog(f.gui.get());
    QVERIFY(ctrl->deviceFirmwareUpdateServicePorts(nullptr, { port.port() }, { firmware }));
    QList<QStringList> rows;
    QCOMPARE(initErrorOf(f.gui.get(), rows), QString());
    QCOMPARE(rows, QList<QStringList>({ { "Mirra", port.port(), "V2.11.00" } }));

    emit f.gui->fwUpdateStart();
    QVERIFY(CPowerMgmt::isAutoSleepBlocked());
    QTRY_VERIFY2_WITH_TIMEOUT(!dialog.starting("finished").isEmpty(), qPrintable(dialog.lines.join('\n')), 60000);
    QVERIFY2(dialog.starting("finished") == QStringList({ "finished 1" }), qPrintable(dialog.lines.join('\n')));
    QVERIFY(dialog.lines.contains("log Firmware update successful"));
    QVERIFY(dialog.lines.contains("log Using firmware file '" + folder + "/fw.mhx'."));
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    // The image landed in the amplifier's flash.
    const auto flash = amp->flash();
    QByteArray written;
    for (int i = 0; i < image.size(); ++i)
        written.append(char(flash.value(0xFF0000 + quint32(i), 0xFF)));
    QCOMPARE(written, image);

    emit f.gui->fwUpdateGuiTerminated();
    QVERIFY(!CPowerMgmt::isAutoSleepBlocked());
    server.stop();
}

QTEST_MAIN(TestFirmwareRoads)
#include "tst_firmwareroads.moc"
