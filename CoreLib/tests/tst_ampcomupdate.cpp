// Firmware updates of the boot-ROM models (Mirra, Kelo) and of the Holma, end to end
// against the simulated amplifier in virtual time.
#include "tst_ampcomfixture.h"

#include "MessageCapture.h"

#include "deviceService/CAmpComHolma.h"
#include "deviceService/CAmpComKelo.h"
#include "deviceService/CAmpComMirra.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace ampcomtest;
using serialsim::SimFault;

namespace {

// The Fujitsu loader frames a host sent: command characters.
QByteArray fujitsuCommands(const QByteArray &host)
{
    QByteArray out;
    for (int i = 0; i + 9 <= host.size();) {
        if (quint8(host.at(i)) == 0x02 && (host.at(i + 1) == '>' || host.at(i + 1) == '<')) {
            out += host.at(i + 2);
            const int count = (quint8(host.at(i + 6)) << 8) | quint8(host.at(i + 7));
            i += 9 + (host.at(i + 1) == '>' ? count : 0);
        } else {
            ++i;
        }
    }
    return out;
}

// `expected` occurs in `lines` in this order (other lines may lie between).
bool inOrder(const QStringList &lines, const QStringList &expected, QString *missing)
{
    int at = 0;
    for (const QString &line : expected) {
        const int found = lines.indexOf(line, at);
        if (found < 0) {
            *missing = line;
            return false;
        }
        at = found + 1;
    }
    return true;
}

#define VERIFY_ORDER(lines, expected)                                                             \
    do {                                                                                          \
        QString missing;                                                                          \
        if (!inOrder(lines, expected, &missing)) {                                                \
            for (const QString &l : lines) {                                                      \
                if (!l.contains(QLatin1String("Trying to read")))                                 \
                    qInfo("%s", qPrintable(l));                                                   \
            }                                                                                     \
            QFAIL(qPrintable(QStringLiteral("missing or out of order: ") + missing));             \
        }                                                                                         \
    } while (false)

} // namespace

class TestAmpComUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void bootloaderSuccess_data();
    void bootloaderSuccess();
    void bootloaderTerminalString_data();
    void bootloaderTerminalString();
    void bootloaderSilentRom_data();
    void bootloaderSilentRom();
    void bootloaderCancel();
    void bootloaderFaults_data();
    void bootloaderFaults();
    void bootloaderImageChecked_data();
    void bootloaderImageChecked();
    void holmaRunningRefused();
    void holmaSecurityChoice_data();
    void holmaSecurityChoice();
    void holmaLockedChip();
    void holmaFailures();
    void holmaFilesChecked_data();
    void holmaFilesChecked();

private:
    struct Run
    {
        bool result = false;
        QStringList lines;
    };
    CFwUpdateDescriptor fujitsuDescriptor(quint32 imageStart = 0xFF0000, int imageSize = 2048);
    CFwUpdateDescriptor holmaDescriptor();
    QTemporaryDir m_dir;
};

void TestAmpComUpdate::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("tesk-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_ampcomupdate"));
    // The loaders run from RAM; their content does not matter to the simulator.
    writeFile(m_dir, QStringLiteral("Qarn1Load.mhx"), sRecords({{0x0100, pattern(200, 1)}}, 2));
    writeFile(m_dir, QStringLiteral("Qarn2Load.mhx"), sRecords({{0x0100, pattern(200, 2)}}, 2));
    writeFile(m_dir, QStringLiteral("second.mhx"), sRecords({{0x0400, pattern(64, 3)}}, 2));
    writeFile(m_dir, QStringLiteral("Qarn3Load.s19"), sRecords({{0x0050, pattern(100, 4)}}, 2));
    writeFile(m_dir, QStringLiteral("Qarn3LoadA.s19"), sRecords({{0x0050, pattern(100, 5)}}, 2));
    writeFile(m_dir, QStringLiteral("empty.mhx"), "S204FF0000FC\r\n" + sRecords({}, 3));
    writeFile(m_dir, QStringLiteral("holma.s19"), sRecords({{0x8000, pattern(600, 6)}}, 2));
    writeFile(m_dir, QStringLiteral("table.bin"), pattern(40, 7));
}

void TestAmpComUpdate::init()
{
    QSettings().remove(QStringLiteral("SerialService"));
}

CFwUpdateDescriptor TestAmpComUpdate::fujitsuDescriptor(quint32 imageStart, int imageSize)
{
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile =
        writeFile(m_dir, QStringLiteral("fw-%1.mhx").arg(imageStart, 0, 16),
                  sRecords({{imageStart, pattern(imageSize, 8)}}, 3));
    return descriptor;
}

CFwUpdateDescriptor TestAmpComUpdate::holmaDescriptor()
{
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = m_dir.filePath(QStringLiteral("holma.s19"));
    CBinFileDescriptor bin;
    bin.m_memType = 'e';
    bin.m_address = 0x0600;
    bin.m_file = m_dir.filePath(QStringLiteral("table.bin"));
    descriptor.m_binFiles << bin;
    return descriptor;
}

void TestAmpComUpdate::bootloaderSuccess_data()
{
    QTest::addColumn<bool>("kelo");
    QTest::newRow("Mirra") << false;
    QTest::newRow("Kelo") << true;
}

void TestAmpComUpdate::bootloaderSuccess()
{
    QFETCH(bool, kelo);
    SimRig rig(model(kelo ? SimAmplifier::Model::Kelo : SimAmplifier::Model::Mirra));
    std::unique_ptr<CAmpComBrLdrC> driver;
    if (kelo)
        driver = std::make_unique<CAmpComKelo>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    else
        driver = std::make_unique<CAmpComMirra>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(driver.get());
    const CFwUpdateDescriptor descriptor = fujitsuDescriptor();
    const qint64 realStart = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(driver->updateFirmware(descriptor));
    QVERIFY(QDateTime::currentMSecsSinceEpoch() - realStart < 5000);
    const QString loader = kelo ? QStringLiteral("Qarn2Load.mhx") : QStringLiteral("Qarn1Load.mhx");
    const QString read = kelo
        ? QStringLiteral("Read from Kelo Device: Firmware 3.01, DSP Z Version 2.0, DSP AB Version: "
                         "2.2, Hardware-Type 5, Hardware-Variant 2, Board C1, Serial number 54321")
        : QStringLiteral("Read from Mirra Device: Firmware 2.10, DSP Z Version 1.4, DSP AB Version: "
                         "1.2, Hardware-Type 3, Hardware-Variant 1, Board B2, Serial number 12345");
    VERIFY_ORDER(rec.lines,
                 QStringList({"L " + read, "L Switching controller to monitor mode...",
                              "L Connected to monitor ROM",
                              "L Upload loader '" + m_dir.filePath(loader) + "'",
                              "L Upload of Loader '" + loader + "' was successful",
                              "L Loader '" + loader + "' started", "L Loader version 'LDR 1.05'",
                              "S Erase the firmware version number in the EEPROM|-1",
                              "L Erase user settings", "S Erasing specific flash sectors|-2",
                              "L Erase flash sector ff0000 OK", "S Erase successful|-1",
                              "S Uploading Firmware|0",
                              "L Uploading Firmware file '" + descriptor.m_firmwareFile + "'",
                              "S Uploading Firmware|100", "S Firmware update successful|-1",
                              "L Firmware update successful"}));
    QVERIFY(!rec.lines.join('\n').contains(QLatin1String("failed")));
    QVERIFY(QRegularExpression(QStringLiteral("^L Finished after \\d+\\.\\dsec$"))
                .match(rec.lines.last())
                .hasMatch());
    QVERIFY(rig.amp->flash().contains(0xFF0000 + 2047));
    QCOMPARE(rig.amp->eeprom().value(90), quint8(1));
    QCOMPARE(rig.amp->clockWrites().size(), kelo ? 2 : 0);
    // Back in run mode, port closed.
    QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::Run);
    QCOMPARE(rig.backend->openDescriptors(), 0);
}

void TestAmpComUpdate::bootloaderTerminalString_data()
{
    QTest::addColumn<QByteArray>("terminal");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("line");
    QTest::newRow("unreadable") << QByteArray() << true
                                << "L Could not read terminal string: Timeout waiting for a "
                                   "version string from amplifier.";
    QTest::newRow("unparsed") << QByteArray("Some\rother\r\nanswer") << false
                              << "L Could not parse the terminal string: Someother\nanswer";
}

void TestAmpComUpdate::bootloaderTerminalString()
{
    QFETCH(QByteArray, terminal);
    QFETCH(bool, silent);
    QFETCH(QString, line);
    SimAmplifier::Config config = model(SimAmplifier::Model::Mirra);
    config.terminalString = terminal;
    SimRig rig(config);
    if (silent)
        rig.amp->addFault({QStringLiteral("terminal"), 1, SimFault::Silence, 0});
    CAmpComMirra mirra(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&mirra);
    QVERIFY(mirra.updateFirmware(fujitsuDescriptor()));
    QVERIFY(rec.hasLine(line));
}

void TestAmpComUpdate::bootloaderSilentRom_data()
{
    QTest::addColumn<quint32>("type"); // device type of the driver
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("result");
    const QString mirraQ = QStringLiteral("Please switch the Mirra off and on again");
    QTest::newRow("Mirra yes") << quint32(DeviceType::Mirra) << 1 << mirraQ << true;
    QTest::newRow("Mirra no") << quint32(DeviceType::Mirra) << 0 << mirraQ << false;
    QTest::newRow("Kelo yes") << quint32(DeviceType::Kelo) << 1
                              << "Please switch on the Kelo, check the connection of the USB "
                                 "cable and the selected serial port"
                              << true;
    QTest::newRow("other type") << quint32(DeviceType::Tovan) << 1 << QString() << false;
}

void TestAmpComUpdate::bootloaderSilentRom()
{
    QFETCH(quint32, type);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, result);
    const bool kelo = DeviceType(type) == DeviceType::Kelo;
    SimRig rig(model(kelo ? SimAmplifier::Model::Kelo : SimAmplifier::Model::Mirra));
    rig.amp->addFault({QStringLiteral("probe"), 1, SimFault::Silence, 0});
    std::unique_ptr<CAmpComBrLdrC> driver;
    if (kelo)
        driver = std::make_unique<CAmpComKelo>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    else
        driver = std::make_unique<CAmpComMirra>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    driver->setDeviceType(DeviceType(type));
    Recorder rec(driver.get());
    rec.answers = {answer};
    QCOMPARE(driver->updateFirmware(fujitsuDescriptor()), result);
    QCOMPARE(rec.questions(), question.isEmpty() ? QStringList() : QStringList({question}));
    QCOMPARE(rec.logs().count(QStringLiteral("Switching controller to monitor mode...")),
             question.isEmpty() || answer != 1 ? 1 : 2);
    // The terminal string is read once.
    QCOMPARE(rec.statuses().filter(QRegularExpression("^Trying to read current .*\\|-1$")).size(), 1);
    if (!result) {
        QStringList tail {"L Firmware update not successful"};
        if (!question.isEmpty())
            tail.prepend("L Retry was canceled.");
        VERIFY_ORDER(rec.lines, QStringList({"S Could not connect to monitor ROM.|-1"}) + tail);
    }
    QCOMPARE(rig.backend->openDescriptors(), 0);
}

void TestAmpComUpdate::bootloaderCancel()
{
    {
        // Cancel while the question is open: the answer is awaited, then the update ends.
        SimRig rig(model(SimAmplifier::Model::Mirra));
        rig.amp->addFault({QStringLiteral("probe"), 1, SimFault::Silence, 0});
        CAmpComMirra mirra(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
        Recorder rec(&mirra);
        rec.answers = {1};
        rec.onAsk = [&mirra](const QString &) { mirra.cancelAction(); };
        QVERIFY(!mirra.updateFirmware(fujitsuDescriptor()));
        VERIFY_ORDER(rec.lines, QStringList({"Q Please switch the Mirra off and on again",
                                             "S Firmware update canceled by user.|-1",
                                             "L Firmware update canceled by user."}));
        QCOMPARE(rec.logs().count(QStringLiteral("Switching controller to monitor mode...")), 1);
        QVERIFY(!mirra.isCancelAction());
        QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::Run);
    }
    {
        // Cancel during the terminal-string read: status only, no reset.
        SimRig rig(model(SimAmplifier::Model::Kelo));
        CAmpComKelo kelo(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
        Recorder rec(&kelo);
        QObject::connect(&kelo, &CAmpCom::statusInfoAmpCom, &rec, [&kelo](const QString &, int p) {
            if (p == 50)
                kelo.cancelAction();
        });
        QVERIFY(!kelo.updateFirmware(fujitsuDescriptor()));
        QCOMPARE(rec.lines.last(), QStringLiteral("S Firmware update canceled by user.|-1"));
        QVERIFY(rec.logs().isEmpty());
        QCOMPARE(rig.backend->openCount(), 1);
        QCOMPARE(rig.backend->openDescriptors(), 0);
    }
}

void TestAmpComUpdate::bootloaderFaults_data()
{
    QTest::addColumn<bool>("kelo");
    QTest::addColumn<quint32>("imageStart");
    QTest::addColumn<int>("failingStatus"); // loader status answer that fails, 0 none
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("erases");
    QTest::newRow("reset-object flag fails") << false << quint32(0xFF0000) << 2 << true
        << QStringList({"L Failed to erase the user settings", "L Firmware update successful"})
        << QByteArray("S");
    QTest::newRow("PSD image on a Mirra") << false << quint32(0xF00000) << 0 << true
        << QStringList({"S Erasing PSD flash|-2", "L Erase PSD flash was successful"})
        << QByteArray("SP");
    QTest::newRow("PSD image on a Kelo") << true << quint32(0xF00000) << 0 << true
        << QStringList({"L Erase flash sector f00000 OK", "L Firmware update successful"})
        << QByteArray("S");
    QTest::newRow("sector erase fails") << false << quint32(0xFE0000) << 3 << false
        << QStringList({"L Erase flash sector fe0000 failed",
                        "S Erase flash sector fe0000 failed|-1", "L Firmware update not successful"})
        << QByteArray("S");
    QTest::newRow("full erase") << true << quint32(0xFA0000) << 0 << true
        << QStringList({"S Erasing firmware flash|-2", "L Erase firmware flash was successful"})
        << QByteArray("K");
}

void TestAmpComUpdate::bootloaderFaults()
{
    QFETCH(bool, kelo);
    QFETCH(quint32, imageStart);
    QFETCH(int, failingStatus);
    QFETCH(bool, result);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, erases);
    SimRig rig(model(kelo ? SimAmplifier::Model::Kelo : SimAmplifier::Model::Mirra));
    if (failingStatus)
        rig.amp->addFault({QStringLiteral("status"), failingStatus, SimFault::ErrorStatus, 0xE7});
    std::unique_ptr<CAmpComBrLdrC> driver;
    if (kelo)
        driver = std::make_unique<CAmpComKelo>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    else
        driver = std::make_unique<CAmpComMirra>(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(driver.get());
    CFwUpdateDescriptor descriptor = fujitsuDescriptor(imageStart, imageStart == 0xFA0000 ? 0x10 : 2048);
    if (imageStart == 0xFA0000)
        descriptor.m_firmwareFile = writeFile(m_dir, QStringLiteral("fa.mhx"),
                                              sRecords({{0xFA0000, pattern(16)}, {0xFFFFF0, pattern(16)}}, 3));
    QCOMPARE(driver->updateFirmware(descriptor), result);
    VERIFY_ORDER(rec.lines, lines);
    QByteArray erased;
    for (const auto &erase : rig.amp->erases())
        erased += erase.command;
    QCOMPARE(erased, erases);
}

void TestAmpComUpdate::bootloaderImageChecked_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twoLoaders");
    QTest::newRow("missing") << "missing.mhx" << "Failed to parse MHX/SRecord file." << false;
    QTest::newRow("empty") << "empty.mhx" << "The MHX/SRecord file contains no data." << true;
}

void TestAmpComUpdate::bootloaderImageChecked()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, twoLoaders);
    SimRig rig(model(SimAmplifier::Model::Mirra));
    CAmpComMirra mirra(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&mirra);
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = m_dir.filePath(file);
    if (twoLoaders)
        descriptor.m_loaders = {CLoaderDescriptor {{"3"}, m_dir.filePath("Qarn1Load.mhx")},
                                CLoaderDescriptor {{"3"}, m_dir.filePath("second.mhx")}};
    QVERIFY(!mirra.updateFirmware(descriptor));
    VERIFY_ORDER(rec.lines, QStringList({"L " + text, "S " + text + "|-1",
                                         "L Firmware update not successful"}));
    // Nothing was written to the EEPROM, nothing erased.
    const QByteArray commands = fujitsuCommands(rig.hostBytes());
    QVERIFY2(!commands.contains('E') && !commands.contains('S') && !commands.contains('K'),
             commands.constData());
    QVERIFY(rig.amp->eeprom().isEmpty());
    if (twoLoaders) {
        QVERIFY(rec.hasLine("L Upload of Loader 'second.mhx' was successful"));
        QVERIFY(rig.amp->ram().contains(0x0400));
        QVERIFY(!rig.amp->ram().contains(0x0100));
    }
}

// --- Holma ---

void TestAmpComUpdate::holmaRunningRefused()
{
    SimRig rig(model(SimAmplifier::Model::Holma));
    CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    rec.answers = {0};
    QVERIFY(!holma.updateFirmware(holmaDescriptor()));
    VERIFY_ORDER(rec.lines,
                 QStringList({"L Read from Holma: Firmware 1.30, DSP Version 2.1, SMPS Version "
                              "1.0, Serial number 10027",
                              "S Switching Holma to monitor mode...|-1",
                              "Q Please switch the Holma off and on again to enter monitor mode",
                              "S Firmware update canceled by user.|-1",
                              "L Firmware update canceled by user."}));
    QVERIFY(!rec.hasLine("L Switching controller to monitor mode..."));
    QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::Run);
    QCOMPARE(rig.backend->openDescriptors(), 0);
}

void TestAmpComUpdate::holmaSecurityChoice_data()
{
    QTest::addColumn<QByteArray>("terminal"); // empty: the probe gets no answer
    QTest::addColumn<QByteArray>("chipCode");
    QTest::addColumn<QString>("setting"); // HolmaDefaultSecurityCode, empty: not set
    QTest::addColumn<bool>("entry"); // descriptor entry for 1.30 with the chip's code
    QTest::addColumn<bool>("result");
    QTest::newRow("silent probe, built-in default")
        << QByteArray() << QByteArray(8, char(0xFF)) << QString() << false << true;
    QTest::newRow("entry for the running version")
        << QByteArray() << QByteArray::fromHex("1021324354657687") << QString() << true << false;
    QTest::newRow("entry used without SMPS-Version")
        << QByteArray("X Firmware 'Holma 1.30' DSP-Prog-Version '2.1' SerNr '1'\r\n")
        << QByteArray::fromHex("1021324354657687") << QString() << true << true;
    QTest::newRow("code from the settings")
        << QByteArray() << QByteArray::fromHex("A1B2C3D4E5F60718") << "a1 b2 c3 d4 e5 f6 07 18"
        << false << true;
    QTest::newRow("malformed setting falls back")
        << QByteArray() << QByteArray(8, char(0xFF)) << "a1 b2 zz d4 e5 f6 07 18" << false << true;
}

void TestAmpComUpdate::holmaSecurityChoice()
{
    QFETCH(QByteArray, terminal);
    QFETCH(QByteArray, chipCode);
    QFETCH(QString, setting);
    QFETCH(bool, entry);
    QFETCH(bool, result);
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    std::copy(chipCode.cbegin(), chipCode.cend(), config.securityCode.begin());
    config.terminalString = terminal;
    SimRig rig(config);
    if (terminal.isEmpty()) {
        rig.amp->addFault({QStringLiteral("terminal"), 1, SimFault::Silence, 0});
        rig.amp->addFault({QStringLiteral("terminal"), 2, SimFault::Silence, 0});
    }
    if (!setting.isEmpty())
        QSettings().setValue(QStringLiteral("SerialService/HolmaDefaultSecurityCode"), setting);
    CFwUpdateDescriptor descriptor = holmaDescriptor();
    if (entry) {
        CHolmaSecurity security;
        std::copy(chipCode.cbegin(), chipCode.cend(), security.m_code.begin());
        security.m_version = QStringLiteral("1.30");
        descriptor.m_securityEntries << security;
    }
    CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    if (setting.contains(QLatin1String("zz")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("HolmaDefaultSecurityCode "));
    // The silent probe has no firmware version: an entry cannot be chosen then.
    const bool expected = result && !(entry && terminal.isEmpty());
    QCOMPARE(holma.updateFirmware(descriptor), expected);
    QVERIFY(rec.questions().isEmpty());
    if (terminal.isEmpty())
        QVERIFY(rec.hasLine("L Could not read terminal string: Timeout waiting for a version "
                            "string from amplifier."));
    else
        QVERIFY(rec.logs().first().startsWith(QLatin1String("Could not parse the terminal string")));
    if (expected) {
        QVERIFY(rig.hostBytes().contains(chipCode));
        VERIFY_ORDER(rec.lines,
                     QStringList({"L Switching controller to monitor mode...",
                                  "L Connected to monitor ROM",
                                  "L Detected CPU type MC68HC908AZ60",
                                  "L Successfully switch baudrate to 28800 baud",
                                  "L Upload of Loader 'Qarn3Load.s19' was successful",
                                  "L Loader 'Qarn3Load.s19' started, Loader version number 1.3",
                                  "S Erasing firmware flash|-2",
                                  "S Firmware Flash sucessfully erased|-1",
                                  "S Uploading 'table.bin'|100", "S Uploading Firmware|100",
                                  "L Erase Settings", "L Erase firmware version string",
                                  "L Erase log", "S Update of Firmware was successful|-1"}));
        QVERIFY(QRegularExpression(QStringLiteral("^L Finished after \\d+\\.\\dsec$"))
                    .match(rec.lines.last())
                    .hasMatch());
        QVERIFY(rig.amp->flash().contains(0x8000 + 599));
        QCOMPARE(rig.amp->flash().value(0x0850), quint8(1)); // the loader's "e" memory
    }
    // No security byte in any text.
    for (const QString &line : rec.lines) {
        QVERIFY2(!line.contains(QString::fromLatin1(chipCode.toHex(' ')), Qt::CaseInsensitive)
                     && !line.contains(QString::fromLatin1(chipCode.toHex()), Qt::CaseInsensitive),
                 qPrintable(line));
    }
    QCOMPARE(rig.backend->openDescriptors(), 0);
}

void TestAmpComUpdate::holmaLockedChip()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    config.runWhileLocked = true; // a locked chip still runs the loader from RAM
    SimRig rig(config);
    rig.amp->addFault({QStringLiteral("terminal"), 1, SimFault::Silence, 0});
    rig.amp->addFault({QStringLiteral("terminal"), 2, SimFault::Silence, 0});
    CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    rec.answers = {1};
    // Fresh settings: both default codes are read, and neither is missed aloud.
    MessageCapture capture;
    QVERIFY(holma.updateFirmware(holmaDescriptor()));
    QVERIFY2(capture.texts().filter(QStringLiteral("HolmaDefaultSecurityCode")).isEmpty(),
             qPrintable(capture.texts().join('\n')));
    VERIFY_ORDER(rec.lines,
                 QStringList({"S Could not unlock the security.|-1",
                              "L Upload of Loader 'Qarn3Load.s19' was successful",
                              "L Firmware Flash sucessfully erased",
                              "S Power off -> on required|-1", "L Power off -> on required",
                              "Q Please switch the Holma off and on again",
                              "L Switching controller to monitor mode...",
                              "L Update of Firmware was successful"}));
    QVERIFY(!rec.hasLine("L Could not unlock the security."));
    // First attempt eight FF, after an AZ60 was detected eight 00.
    const QByteArray host = rig.hostBytes();
    const int first = host.indexOf(QByteArray(8, char(0xFF)));
    QVERIFY(first >= 0);
    QVERIFY(host.indexOf(QByteArray(8, '\0'), first) > first);
}

void TestAmpComUpdate::holmaFailures()
{
    {
        // The speed change fails: no question, the update ends.
        SimRig rig(model(SimAmplifier::Model::Holma));
        rig.amp->addFault({QStringLiteral("terminal"), 1, SimFault::Silence, 0});
        rig.amp->addFault({QStringLiteral("terminal"), 2, SimFault::Silence, 0});
        rig.amp->addFault({QStringLiteral("data"), 6, SimFault::WrongFirstByte, 0});
        CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
        Recorder rec(&holma);
        CFwUpdateDescriptor descriptor = holmaDescriptor();
        CHolmaSecurity security;
        security.m_code = SimAmplifier::Config().securityCode;
        security.m_version = QStringLiteral("1.30");
        descriptor.m_securityEntries << security;
        QSettings().setValue(QStringLiteral("SerialService/HolmaDefaultSecurityCode"),
                             QStringLiteral("10 21 32 43 54 65 76 87"));
        QVERIFY(!holma.updateFirmware(descriptor));
        VERIFY_ORDER(rec.lines, QStringList({"S Could not switch to higher baudrate (28800).|-1",
                                             "L Could not switch to higher baudrate (28800).",
                                             "L Update of Firmware was not successful"}));
        QVERIFY(rec.questions().isEmpty());
    }
    {
        // A cancel while a bin file is written.
        QSettings().remove(QStringLiteral("SerialService"));
        SimAmplifier::Config sim = model(SimAmplifier::Model::Holma);
        sim.securityCode.fill(0xFF);
        SimRig rig(sim);
        CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
        Recorder rec(&holma);
        rec.answers = {1};
        QObject::connect(&holma, &CAmpCom::statusInfoAmpCom, &rec,
                         [&holma](const QString &text, int progress) {
                             if (text == QLatin1String("Uploading 'table.bin'") && progress > 0)
                                 holma.cancelAction();
                         });
        QVERIFY(!holma.updateFirmware(holmaDescriptor()));
        VERIFY_ORDER(rec.lines, QStringList({"S Uploading 'table.bin'|80",
                                             "S Firmware update canceled by user.|-1",
                                             "L Firmware update canceled by user."}));
        QVERIFY(!rec.hasLine("S Uploading Firmware|0"));
        QCOMPARE(rig.amp->mode(), SimAmplifier::Mode::Run);
        QCOMPARE(rig.backend->openDescriptors(), 0);
    }
}

void TestAmpComUpdate::holmaFilesChecked_data()
{
    QTest::addColumn<bool>("missingImage");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("image") << true
                           << QStringList({"L Failed to parse MHX/SRecord file.",
                                           "S Failed to parse MHX/SRecord file.|-1"});
    QTest::newRow("bin file") << false
                              << QStringList({"L Could not open file '" + m_dir.filePath("gone.bin") + "'",
                                              "S Failed to open file 'gone.bin'|-1"});
}

void TestAmpComUpdate::holmaFilesChecked()
{
    QFETCH(bool, missingImage);
    QFETCH(QStringList, lines);
    SimAmplifier::Config sim = model(SimAmplifier::Model::Holma);
    sim.securityCode.fill(0xFF);
    SimRig rig(sim);
    rig.amp->addFault({QStringLiteral("terminal"), 1, SimFault::Silence, 0});
    rig.amp->addFault({QStringLiteral("terminal"), 2, SimFault::Silence, 0});
    CAmpComHolma holma(kPort, m_dir.path(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    CFwUpdateDescriptor descriptor = holmaDescriptor();
    if (missingImage)
        descriptor.m_firmwareFile = m_dir.filePath(QStringLiteral("none.s19"));
    else
        descriptor.m_binFiles.first().m_file = m_dir.filePath(QStringLiteral("gone.bin"));
    QVERIFY(!holma.updateFirmware(descriptor));
    VERIFY_ORDER(rec.lines, lines + QStringList({"L Update of Firmware was not successful"}));
    QVERIFY(rig.amp->erases().isEmpty());
    QVERIFY(!rec.hasLine("S Erasing firmware flash|-2"));
}

QTEST_GUILESS_MAIN(TestAmpComUpdate)
#include "tst_ampcomupdate.moc"
