// Driver building blocks: terminal strings, loader choice, EEPROM images, flash sectors,
// the Kelo clock, Holma uploads and questions.
#include "tst_ampcomfixture.h"

#include "deviceService/CAmpComHolma.h"
#include "deviceService/CAmpComKelo.h"
#include "deviceService/CAmpComMirra.h"
#include "deviceService/CLoaderF340Com.h"
#include "deviceService/CLoaderF540Com.h"
#include "sRecord/CSRecordRead.h"

#include <QtTest>

using namespace ampcomtest;
using quorvel::CoreLib::SRecord::CSRecordRead;
using serialsim::SimFault;

namespace {

using Sectors = QList<CAmpFlashSector>;

QString sectorsText(const Sectors &sectors)
{
    QStringList parts;
    for (const CAmpFlashSector &s : sectors)
        parts << QStringLiteral("%1/%2/%3").arg(s.address, 0, 16).arg(s.size, 0, 16).arg(QLatin1Char(s.flashType));
    return parts.join(QLatin1Char(' '));
}

// A contiguous run of data from `from` to `to` inclusive.
QMap<quint32, QByteArray> span(quint32 from, quint32 to)
{
    return {{from, pattern(int(to - from + 1))}};
}

} // namespace

class TestAmpComDrivers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void terminalValue_data();
    void terminalValue();
    void loaderFileChoice();
    void cpuNames();
    void durations_data();
    void durations();
    void runModeTerminalString_data();
    void runModeTerminalString();
    void runModeProgressAndCancel();
    void holmaProbe_data();
    void holmaProbe();
    void parsers();
    void eepromImages();
    void eraseSettingsUnknownType();
    void mirraSectors_data();
    void mirraSectors();
    void keloSectors_data();
    void keloSectors();
    void keloClock_data();
    void keloClock();
    void holmaBinFiles();
    void holmaLoaderWrites();
    void askUser();

private:
    QString image(const QString &name, const QMap<quint32, QByteArray> &chunks, int addressBytes = 3)
    {
        return writeFile(m_dir, name, sRecords(chunks, addressBytes));
    }
    QTemporaryDir m_dir;
};

void TestAmpComDrivers::terminalValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::newRow("key at position 0") << "Firmware 'x' y" << false << "untouched";
    QTest::newRow("two delimiters") << "A Firmware is 'Mirra 1.0' more" << true << "Mirra 1.0";
    QTest::newRow("one delimiter") << "A Firmware is 'Mirra 1.0" << false << "untouched";
    QTest::newRow("first occurrence") << "A Firmware 'one' Firmware 'two'" << true << "one";
}

void TestAmpComDrivers::terminalValue()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    CAmpComMirra mirra(QString(), QString(), nullptr);
    QString out = QStringLiteral("untouched");
    QCOMPARE(mirra.getTerminalStringValueFromKey(text, QStringLiteral("Firmware"),
                                                 QLatin1Char('\''), out),
             ok);
    QCOMPARE(out, value);
}

void TestAmpComDrivers::loaderFileChoice()
{
    CAmpComKelo kelo(kPort, QStringLiteral("/fw"), nullptr);
    Recorder rec(&kelo);
    CFwUpdateDescriptor descriptor;
    descriptor.m_loaders = {CLoaderDescriptor {{QStringLiteral("3"), QStringLiteral("4")}, "/a/first.mhx"},
                            CLoaderDescriptor {{QStringLiteral("2")}, "/a/other.mhx"},
                            CLoaderDescriptor {{QStringLiteral("4")}, "/a/second.mhx"}};
    QCOMPARE(kelo.determineFwUpdateLoaderFile(descriptor, 4, "/fw", "Qarn2Load.mhx"),
             QStringLiteral("/a/second.mhx"));
    QVERIFY(rec.lines.isEmpty());
    QCOMPARE(kelo.determineFwUpdateLoaderFile(descriptor, 1, "/fw", "Qarn2Load.mhx"),
             QStringLiteral("/fw/Qarn2Load.mhx"));
    QCOMPARE(kelo.determineFwUpdateLoaderFile(CFwUpdateDescriptor(), 4, QString(), "x.mhx"),
             QStringLiteral("/x.mhx"));
    const QString fallback = QStringLiteral("No matching loader found in the firmware update "
                                            "descriptor, fall back to default loader name.");
    QCOMPARE(rec.logs(), QStringList({fallback, fallback}));
}

void TestAmpComDrivers::cpuNames()
{
    QCOMPARE(CAmpCom::cpuTypeToString(McuUnknown), QStringLiteral("unknown"));
    QCOMPARE(CAmpCom::cpuTypeToString(McuMB90F540), QStringLiteral("MB90F540"));
    QCOMPARE(CAmpCom::cpuTypeToString(McuMC68HC908AZ60A), QStringLiteral("MC68HC908AZ60A"));
}

void TestAmpComDrivers::durations_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("duration");
    QTest::newRow("3456") << qint64(3456) << "3.5sec" << "3.5sec";
    QTest::newRow("61060") << qint64(61060) << "61.1sec" << "1min 1sec";
    QTest::newRow("3949") << qint64(3949) << "3.9sec" << "3.9sec";
    QTest::newRow("75000") << qint64(75000) << "75.0sec" << "1min 15sec";
    QTest::newRow("8340") << qint64(8340) << "8.3sec" << "8.3sec";
    QTest::newRow("60000") << qint64(60000) << "60.0sec" << "1min 0sec";
    QTest::newRow("119500 carries") << qint64(119500) << "119.5sec" << "2min 0sec";
    QTest::newRow("9960 carries") << qint64(9960) << "10.0sec" << "10.0sec";
}

void TestAmpComDrivers::durations()
{
    QFETCH(qint64, ms);
    QFETCH(QString, seconds);
    QFETCH(QString, duration);
    QCOMPARE(CAmpCom::secondsText(ms), seconds);
    QCOMPARE(CAmpCom::durationText(ms), duration);
}

void TestAmpComDrivers::runModeTerminalString_data()
{
    QTest::addColumn<bool>("kelo");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("terminal");
    QTest::newRow("4 characters") << false << QByteArray("abcd") << false << "abcd";
    QTest::newRow("5 characters") << true << QByteArray("abcde") << true << "abcde";
    QTest::newRow("cut at NUL") << false << QByteArray("Firmware\0junk", 13) << true << "Firmware";
}

void TestAmpComDrivers::runModeTerminalString()
{
    QFETCH(bool, kelo);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(QString, terminal);
    SimAmplifier::Config config = model(kelo ? SimAmplifier::Model::Kelo : SimAmplifier::Model::Mirra);
    config.terminalString = answer;
    SimRig rig(config);
    std::unique_ptr<CAmpComBrLdrC> driver;
    if (kelo)
        driver = std::make_unique<CAmpComKelo>(kPort, QString(), &CAmpComThread::msleepPublic);
    else
        driver = std::make_unique<CAmpComMirra>(kPort, QString(), &CAmpComThread::msleepPublic);
    CSerialPort port;
    QString text;
    QString error = QStringLiteral("stale");
    const qint64 start = CSerialClock::elapsedMs();
    QCOMPARE(driver->readRunModeTerminalString(port, text, error, false), ok);
    QCOMPARE(text, terminal);
    QCOMPARE(error, ok ? QString() : QStringLiteral("No valid terminal string received."));
    QVERIFY(!port.isOpened());
    // Reset pulse, 100 wait steps (40 ms on a Kelo, 30 ms else), 250 ms for the answer.
    QCOMPARE(CSerialClock::elapsedMs() - start, qint64(500 + 100 * (kelo ? 40 : 30) + 250));
}

void TestAmpComDrivers::runModeProgressAndCancel()
{
    SimRig rig(model(SimAmplifier::Model::Mirra));
    CAmpComMirra mirra(kPort, QString(), &CAmpComThread::msleepPublic);
    Recorder rec(&mirra);
    CSerialPort port;
    QString text, error;
    QVERIFY(mirra.readRunModeTerminalString(port, text, error, true));
    const QString status = QStringLiteral("Trying to read current Mirra firmware version...");
    QStringList expected {status + "|-1"};
    for (int i = 1; i <= 100; ++i)
        expected << status + QStringLiteral("|%1").arg(i);
    expected << status + "|100";
    QCOMPARE(rec.statuses(), expected);
    rec.lines.clear();
    QVERIFY(mirra.readRunModeTerminalString(port, text, error, false));
    QCOMPARE(rec.statuses(), QStringList({status + "|100"}));

    // A cancel during the wait closes a port the call opened, keeps one that was open.
    mirra.cancelAction();
    QVERIFY(!mirra.readRunModeTerminalString(port, text, error, false));
    QCOMPARE(error, QStringLiteral("Canceled by user."));
    QVERIFY(!port.isOpened());
    CSerialPort::SConfig config;
    mirra.runModePortConfig(config);
    QCOMPARE(config.baudrate, 38400);
    QCOMPARE(port.open(kPort, config), 0);
    QVERIFY(!mirra.readRunModeTerminalString(port, text, error, false));
    QVERIFY(port.isOpened());
}

void TestAmpComDrivers::holmaProbe_data()
{
    QTest::addColumn<int>("silentAnswers");
    QTest::addColumn<bool>("ok");
    QTest::newRow("first answer") << 0 << true;
    QTest::newRow("second carriage return") << 1 << true;
    QTest::newRow("silent") << 2 << false;
}

void TestAmpComDrivers::holmaProbe()
{
    QFETCH(int, silentAnswers);
    QFETCH(bool, ok);
    SimRig rig(model(SimAmplifier::Model::Holma));
    for (int i = 1; i <= silentAnswers; ++i)
        rig.amp->addFault({QStringLiteral("terminal"), i, SimFault::Silence, 0});
    CAmpComHolma holma(kPort, QString(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    CSerialPort port;
    QString text, error;
    QCOMPARE(holma.readRunModeTerminalString(port, text, error, true), ok);
    QCOMPARE(rig.hostBytes().count('\r'), silentAnswers == 0 ? 1 : 2);
    if (!ok) {
        QCOMPARE(error, QStringLiteral("Timeout waiting for a version string from amplifier."));
        return;
    }
    const QString status = QStringLiteral("Trying to read current Holma Firmware version...");
    QStringList expected {status + "|-1"};
    for (int i = 2; i <= 100; i += 2)
        expected << status + QStringLiteral("|%1").arg(i);
    expected << status + "|100";
    QCOMPARE(rec.statuses(), expected);
    QString firmware, dsp, smps, serial;
    QVERIFY(holma.parseTerminalString(text, firmware, dsp, smps, serial));
    QCOMPARE(QStringList({firmware, dsp, smps, serial}),
             QStringList({"1.30", "2.1", "1.0", "10027"}));
}

void TestAmpComDrivers::parsers()
{
    CAmpComHolma holma(QString(), QString(), nullptr);
    QString a, b, c, d, e, f, g;
    QVERIFY(holma.parseTerminalString("X Firmware '1.5' DSP-Prog-Version '2' SMPS-Version '3' SerNr '4'",
                                      a, b, c, d));
    QCOMPARE(a, QStringLiteral("1.5"));
    QVERIFY(!holma.parseTerminalString("X Firmware 'Holma 1.5' DSP-Prog-Version '2' SMPS-Version '3'",
                                       a, b, c, d));
    CAmpComMirra mirra(QString(), QString(), nullptr);
    CAmpComKelo kelo(QString(), QString(), nullptr);
    const QString mirraText = QString::fromLatin1(SimAmplifier::defaultTerminalString(SimAmplifier::Model::Mirra));
    QVERIFY(mirra.parseTerminalString(mirraText, a, b, c, d, e, f, g));
    QCOMPARE(QStringList({a, b, c, d, e, f, g}),
             QStringList({"2.10", "1.4", "1.2", "3", "1", "B2", "12345"}));
    QVERIFY(!kelo.parseTerminalString(mirraText, a, b, c, d, e, f, g));
    QString noSerial = mirraText;
    noSerial.replace(QStringLiteral("SerNr"), QStringLiteral("Other"));
    QVERIFY(mirra.parseTerminalString(noSerial, a, b, c, d, e, f, g));
    QCOMPARE(g, QString());
    QString keloText = QString::fromLatin1(SimAmplifier::defaultTerminalString(SimAmplifier::Model::Kelo));
    QVERIFY(kelo.parseTerminalString(keloText, a, b, c, d, e, f, g));
    keloText.replace(QStringLiteral("SerNr"), QStringLiteral("Other"));
    QVERIFY(!kelo.parseTerminalString(keloText, a, b, c, d, e, f, g));
    // "AB" is taken where it first occurs.
    QVERIFY(mirra.parseTerminalString("X Firmware 'Mirra ABC' DSP-Prog-Version Z '1' AB '2' "
                                      "Hardware-Type '3' Hardware-Variant '4' Board '5'",
                                      a, b, c, d, e, f, g));
    QCOMPARE(c, QStringLiteral(" DSP-Prog-Version Z "));
}

void TestAmpComDrivers::eepromImages()
{
    SimRig rig(model(SimAmplifier::Model::Mirra));
    CAmpComMirra mirra(kPort, QString(), &CAmpComThread::msleepPublic);
    CSerialPort port;
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Mirra, *mirra.loaderClass()));
    QVERIFY(mirra.eraseFirmwareVersionNumber(port, mirra.loaderClass()));
    QVERIFY(mirra.eraseFixedSettings(port, mirra.loaderClass()));
    QVERIFY(mirra.eraseLogFile(port, mirra.loaderClass()));
    QVERIFY(mirra.eraseAmpPresets(port, mirra.loaderClass()));
    QVERIFY(mirra.setResetObjectFlag(port, mirra.loaderClass(), 1));
    const auto eeprom = rig.amp->eeprom();
    const auto area = [&eeprom](quint32 address, int length) {
        QByteArray bytes;
        for (int i = 0; i < length; ++i)
            bytes.append(char(eeprom.value(address + quint32(i), 0xEE)));
        return bytes;
    };
    QByteArray fixed(256, '\0');
    fixed[0] = 10;
    fixed[6] = 1;
    // The version number (58..73) and the flag (90) were written after... in this order:
    QByteArray fixedNow = fixed;
    fixedNow[90] = 1;
    QCOMPARE(area(0, 256), fixedNow);
    QByteArray log(768, '\0');
    log[0] = 10;
    log[6] = 1;
    log[256] = 10;
    log[262] = 2;
    QCOMPARE(area(2048, 768), log);
    QByteArray presets(320, '\0');
    presets[0] = 10;
    presets[6] = 16;
    for (int i = 0; i < 16; ++i)
        presets.replace(10 + 18 * i, 8, QByteArray("(empty)\0", 8));
    QCOMPARE(area(1600, 320), presets);

    // The version number alone: 16 zero bytes at 58.
    SimRig rig2(model(SimAmplifier::Model::Kelo));
    CAmpComKelo kelo(kPort, QString(), &CAmpComThread::msleepPublic);
    CSerialPort port2;
    QVERIFY(startFujitsuLoader(port2, SimAmplifier::Model::Kelo, *kelo.loaderClass()));
    QVERIFY(kelo.eraseFirmwareVersionNumber(port2, kelo.loaderClass()));
    QCOMPARE(rig2.amp->eeprom().keys().first(), 58u);
    QCOMPARE(rig2.amp->eeprom().keys().last(), 73u);
}

void TestAmpComDrivers::eraseSettingsUnknownType()
{
    SimRig rig(model(SimAmplifier::Model::Kelo));
    CAmpComKelo kelo(kPort, QString(), &CAmpComThread::msleepPublic);
    Recorder rec(&kelo);
    QVERIFY(kelo.startServiceAccessControl());
    QString error;
    QVERIFY(!kelo.eraseSettingsData(CAmpCom::EEraseDataType(4), error));
    QCOMPARE(error, QStringLiteral("Unknown erase data type: 4"));
    // The loader was asked for its version first (the run-mode firmware does not answer).
    QCOMPARE(rig.hostBytes(), QByteArray("?"));
    QCOMPARE(rec.logs(), QStringList({"Could not read loader version."}));

    // A missing loader file: one log line, the port untouched.
    rec.lines.clear();
    rig.amp->clearTranscript();
    CSerialPort closed;
    const QString missing = m_dir.filePath(QStringLiteral("nothing.mhx"));
    QCOMPARE(kelo.uploadLoader(missing, closed, kelo.biRomClass()), -1);
    QCOMPARE(rec.lines, QStringList({"L Could not open Loader file '" + missing + "'"}));
    QVERIFY(rig.hostBytes().isEmpty());

    CAmpComHolma holma(QString(), QString(), nullptr);
    QVERIFY(!holma.eraseSettingsData(CAmpCom::EraseAmpPresets, error));
    QCOMPARE(error, QStringLiteral("Unknown erase data type: 3"));
}

void TestAmpComDrivers::mirraSectors_data()
{
    QTest::addColumn<QVariantList>("chunks"); // pairs of from, to
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("psd");
    QTest::addColumn<QString>("sectors");
    QTest::newRow("FC to FF") << QVariantList {0xFC0000, 0xFC00FF, 0xFFFF00, 0xFFFFFF} << true
                              << false << "";
    QTest::newRow("FE to FF contiguous")
        << QVariantList {0xFE0000, 0xFFFFFF} << false << false
        << "fe0000/10000/f ff0000/8000/f ff8000/2000/f ffa000/2000/f ffc000/4000/f";
    QTest::newRow("PSD F0") << QVariantList {0xF00000, 0xF0FFFF} << false << true
                            << "f00000/8000/F f08000/8000/F";
    QTest::newRow("block across PSD sectors") << QVariantList {0xF07E00, 0xF081FF} << false << true
                                              << "f00000/8000/F f08000/8000/F";
    QTest::newRow("block ending in sector") << QVariantList {0xF07C00, 0xF07FFF} << false << true
                                            << "f00000/8000/F";
    QTest::newRow("F0 to FF") << QVariantList {0xF00000, 0xF000FF, 0xFFFF00, 0xFFFFFF} << true
                              << true << "";
}

void TestAmpComDrivers::mirraSectors()
{
    QFETCH(QVariantList, chunks);
    QFETCH(bool, full);
    QFETCH(bool, psd);
    QFETCH(QString, sectors);
    QMap<quint32, QByteArray> data;
    for (int i = 0; i < chunks.size(); i += 2)
        data.insert(span(chunks.at(i).toUInt(), chunks.at(i + 1).toUInt()));
    CSRecordRead reader(image(QStringLiteral("mirra.mhx"), data));
    CAmpComMirra mirra(QString(), QString(), nullptr);
    QCOMPARE(mirra.fullEraseRequired(reader), full);
    QCOMPARE(mirra.psdEraseRequired(reader), psd);
    if (!full)
        QCOMPARE(sectorsText(mirra.sectorsToErase(reader)), sectors);
    // Rewound: a second scan starts at the first record.
    bool end = false;
    quorvel::CoreLib::SRecord::ESRecType type;
    unsigned int address = 0;
    QByteArray block;
    QVERIFY(reader.getBlock(end, type, address, block, CSRecordRead::ReturnEmptyBlocks, 1024));
    QCOMPARE(address, chunks.first().toUInt());
}

void TestAmpComDrivers::keloSectors_data()
{
    QTest::addColumn<QVariantList>("chunks");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("sectors");
    QTest::newRow("FA to FF") << QVariantList {0xFA0000, 0xFA00FF, 0xFFFF00, 0xFFFFFF} << true << "";
    QString all = "ff0000/8000/f ff1000/10000/f ff2000/10000/f ff3000/10000/f ff4000/10000/f "
                  "ff5000/10000/f ff6000/10000/f ff7000/10000/f ff8000/2000/f ff9000/10000/f "
                  "ffa000/2000/f ffb000/10000/f ffc000/4000/f ffd000/10000/f ffe000/10000/f "
                  "fff000/10000/f";
    QTest::newRow("FB to FF") << QVariantList {0xFB0000, 0xFB00FF, 0xFFFF00, 0xFFFFFF} << false
                              << "fb0000/8000/f fff000/10000/f";
    QTest::newRow("FF contiguous") << QVariantList {0xFF0000, 0xFFFFFF} << false << all;
    QTest::newRow("two blocks one page") << QVariantList {0xFC1000, 0xFC10FF, 0xFC1800, 0xFC18FF}
                                         << false << "fc1000/10000/f";
}

void TestAmpComDrivers::keloSectors()
{
    QFETCH(QVariantList, chunks);
    QFETCH(bool, full);
    QFETCH(QString, sectors);
    QMap<quint32, QByteArray> data;
    for (int i = 0; i < chunks.size(); i += 2)
        data.insert(span(chunks.at(i).toUInt(), chunks.at(i + 1).toUInt()));
    CSRecordRead reader(image(QStringLiteral("kelo.mhx"), data));
    // As the CAN layer builds it: no port, no folder, no sleep function.
    serialsim::VirtualClock clock;
    serialsim::VirtualClockScope scope(clock);
    CAmpComKelo kelo(QString(), QString(), nullptr);
    QCOMPARE(kelo.fullEraseRequired(reader), full);
    QVERIFY(!kelo.psdEraseRequired(reader));
    if (!full)
        QCOMPARE(sectorsText(kelo.sectorsToErase(reader)), sectors);
    QCOMPARE(clock.sleptMs(), qint64(0));
}

void TestAmpComDrivers::keloClock_data()
{
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<QByteArray>("offsetBytes");
    QTest::newRow("UTC") << 0 << QByteArray::fromHex("0000");
    QTest::newRow("UTC+1") << 3600 << QByteArray::fromHex("FFC4");
    QTest::newRow("UTC-5") << -18000 << QByteArray::fromHex("012C");
}

void TestAmpComDrivers::keloClock()
{
    QFETCH(int, offsetSeconds);
    QFETCH(QByteArray, offsetBytes);
    for (const auto &row : QList<QPair<int, int>> {{0, 0x00}, {9, 0x09}, {10, 0x10}, {59, 0x59},
                                                  {99, 0x99}, {124, 0xC4}})
        QCOMPARE(int(CAmpComKelo::binToBCD(uchar(row.first))), row.second);
    SimRig rig(model(SimAmplifier::Model::Kelo),
               QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC),
               QTimeZone(offsetSeconds));
    CAmpComKelo kelo(kPort, QString(), &CAmpComThread::msleepPublic);
    CSerialPort port;
    QVERIFY(startFujitsuLoader(port, SimAmplifier::Model::Kelo, *kelo.loaderClass()));
    QVERIFY(kelo.setRealTimeClock(port));
    const QList<QByteArray> writes = rig.amp->clockWrites();
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(0), QByteArray::fromHex("090714020503C4"));
    QCOMPARE(writes.at(1), offsetBytes);
}

void TestAmpComDrivers::holmaBinFiles()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    SimRig rig(config);
    CAmpComHolma holma(kPort, QString(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    CSerialPort port;
    QVERIFY(startHc08Loader(port, config, *static_cast<CLoaderHc8Com *>(holma.loaderClass())));
    const QByteArray data = pattern(33, 4);
    CBinFileDescriptor bin;
    bin.m_memType = 'e';
    bin.m_address = 0x0700;
    bin.m_file = writeFile(m_dir, QStringLiteral("data33.bin"), data);
    QVERIFY(holma.uploadBinFile(port, holma.loaderClass(), bin));
    QCOMPARE(rec.statuses(), QStringList({"Uploading 'data33.bin'|-1", "Uploading 'data33.bin'|0",
                                          "Uploading 'data33.bin'|96",
                                          "Uploading 'data33.bin'|100"}));
    const auto memory = rig.amp->flash(); // the loader's "e" memory
    QCOMPARE(memory.value(0x0700 + 32), quint8(data.at(32)));

    rec.lines.clear();
    rig.amp->clearTranscript();
    bin.m_file = writeFile(m_dir, QStringLiteral("empty.bin"), QByteArray());
    QVERIFY(holma.uploadBinFile(port, holma.loaderClass(), bin));
    QCOMPARE(rec.statuses(), QStringList({"Uploading 'empty.bin'|-1", "Uploading 'empty.bin'|0"}));
    QVERIFY(rig.hostBytes().isEmpty());

    rec.lines.clear();
    bin.m_memType = 'a';
    QVERIFY(!holma.uploadBinFile(port, holma.loaderClass(), bin));
    QCOMPARE(rec.lines, QStringList({"L Not supported memType 'a' for file '" + bin.m_file + "'",
                                     "S Failure in file 'empty.bin'|-1"}));
    rec.lines.clear();
    bin.m_file = m_dir.filePath(QStringLiteral("missing.bin"));
    QVERIFY(!holma.uploadBinFile(port, holma.loaderClass(), bin));
    QCOMPARE(rec.lines, QStringList({"L Could not open file '" + bin.m_file + "'",
                                     "S Failed to open file 'missing.bin'|-1"}));
}

void TestAmpComDrivers::holmaLoaderWrites()
{
    SimAmplifier::Config config = model(SimAmplifier::Model::Holma);
    SimRig rig(config);
    CAmpComHolma holma(kPort, QString(), &CAmpComThread::msleepPublic);
    CSerialPort port;
    QVERIFY(startHc08Loader(port, config, *static_cast<CLoaderHc8Com *>(holma.loaderClass())));
    CLoaderCom *loader = holma.loaderClass();
    QVERIFY(holma.eraseFixedSettings(port, loader));
    QVERIFY(holma.eraseFirmwareVersionNumber(port, loader));
    QVERIFY(holma.setEraseSettingsFlag(port, loader));
    QVERIFY(holma.setEraseFirmwareVersionString(port, loader));
    QVERIFY(holma.eraseLog(port, loader));
    QVERIFY(holma.eraseChipFlash(port, loader));
    // Controller EEPROM ("e", kept with the flash by the simulator) and external EEPROM ("E").
    const auto internal = rig.amp->flash();
    QCOMPARE(internal.size(), 256 + 16);
    QCOMPARE(internal.firstKey(), 0x3Au);
    QCOMPARE(internal.value(0x3A + 15), quint8(0));
    QCOMPARE(internal.value(0x800), quint8(0));
    QCOMPARE(internal.value(0x830), quint8(0x00));
    QCOMPARE(internal.value(0x850), quint8(0x01));
    QCOMPARE(internal.lastKey(), 0x8FFu);
    const auto external = rig.amp->eeprom();
    QCOMPARE(external.size(), 36);
    QCOMPARE(external.firstKey(), 0x12Du);
    QCOMPARE(rig.amp->erases().size(), 1);
    QCOMPARE(rig.amp->erases().first().address, 0u);
}

void TestAmpComDrivers::askUser()
{
    serialsim::VirtualClock clock;
    serialsim::VirtualClockScope scope(clock);
    CAmpComHolma holma(QString(), QString(), &CAmpComThread::msleepPublic);
    Recorder rec(&holma);
    rec.answers = {2, 1};
    QVERIFY(!holma.askUserAndWaitAnswer(QStringLiteral("first?")));
    QVERIFY(holma.askUserAndWaitAnswer(QStringLiteral("second?")));
    QCOMPARE(rec.questions(), QStringList({"first?", "second?"}));
}

QTEST_GUILESS_MAIN(TestAmpComDrivers)
#include "tst_ampcomdrivers.moc"
