// CAN firmware update through the library: start and refusals, the run on its timer with
// stream idents, retries and aborts, the steps, and whole updates of simulated amplifiers.
#include "FirmwareUpdate/CUpdateFirmwareCan.h"

#include "LibFixture.h"
#include "SRecordImage.h"
#include "SignalLines.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::FirmwareUpdate;
using CanDevice::CCanDeviceAddress;
using CanDevice::IdentNormal;
using CanDevice::IdentStream;
using quorvel::Testing::SimulatedCanAmp;

namespace {
SimulatedCanAmp::Config ampConfig(quint8 id, quint8 hardwareType = 3, quint8 loaderType = 0)
{
    SimulatedCanAmp::Config config;
    config.id = id;
    config.random1 = quint8(0x20 + id);
    config.hardwareType = hardwareType;
    config.loaderType = loaderType;
    config.checksumInReply = true;
    return config;
}

// The library's firmware-update signals as text lines.
class Recorder : public SignalLines
{
public:
    explicit Recorder(CCanLib *lib)
    {
        record(lib, &CCanLib::deviceFirmwareUpdateStateMessageChanged,
               [](const QString &m) { return "state " + m; });
        record(lib, &CCanLib::deviceFirmwareUpdateEnterAction, [](UpdateAction a, QString *m) {
            return QStringLiteral("enter %1%2").arg(updateActionName(a), m ? " " + *m : QString());
        });
        record(lib, &CCanLib::deviceFirmwareUpdateFinishedAction,
               [](UpdateAction a, qulonglong, QString *) { return "done " + updateActionName(a); });
        record(lib, &CCanLib::deviceFirmwareUpdateCancelStateChanged,
               [](bool on) { return QStringLiteral("cancel %1").arg(on); });
        connect(lib, &CCanLib::deviceFirmwareUpdateStepProgress, this,
                [this](int p) { progress << p; });
        record(lib, &CCanLib::deviceFirmwareUpdateError,
               [](const QString &m) { return "error " + m; });
        record(lib, &CCanLib::deviceFirmwareUpdateDeviceError,
               [](uint key, CanStream::StreamingError e) {
                   return QStringLiteral("deviceError %1 %2").arg(key, 0, 16).arg(int(e));
               });
        recordLine(lib, &CCanLib::deviceFirmwareUpdateTimout, QStringLiteral("timeout"));
        record(lib, &CCanLib::deviceFirmwareUpdateFinished,
               [](bool ok) { return QStringLiteral("finished %1").arg(ok); });
    }
    bool has(const QString &line) const { return lines.contains(line); }
    bool ended() const { return !starting("finished").isEmpty(); }
    QList<int> progress;
};

QStringList repeated(int count, const QString &line)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << line;
    return out;
}

// Makes the amplifier silent as the step with the given enter line starts.
void silenceOn(LibFixture &f, SimulatedCanAmp &amp, const QString &enter)
{
    auto armed = std::make_shared<bool>(true);
    QObject::connect(
        f.lib.get(), &CCanLib::deviceFirmwareUpdateEnterAction, f.lib.get(),
        [&amp, enter, armed](UpdateAction a, QString *m) {
            if (*armed &&
                QStringLiteral("enter %1%2").arg(updateActionName(a), m ? " " + *m : QString()) ==
                    enter) {
                amp.faults().silent = true;
                *armed = false;
            }
        },
        Qt::DirectConnection);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// Frames with the given data the amplifier took (any message class).
int takenCount(const SimulatedCanAmp &amp, const QByteArray &data)
{
    int count = 0;
    for (const auto &line : amp.transcript()) {
        if (line.incoming &&
            QByteArray(reinterpret_cast<const char *>(line.frame.data.data()), line.frame.length) ==
                data)
            ++count;
    }
    return count;
}
} // namespace

class TstFirmwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startRefused_data();
    void startRefused();
    void secondStartAndAbort();
    void firstLineAfterIdents();
    void runningLoaderSkipsLoaderSteps();
    void silentInIdentPhase();
    void retriesAreShared();
    void timeoutRepeatsUpdateBlock();
    void fiveDeviceErrorsEndTheRun();
    void stepFigures();
    void hardwareSelection();
    void loginSteps();
    void waitsAndMemoryWrite();
    void cancelSettings();
    void progressOfSteps();
    void checksumCompare();
    void endToEnd();
    void silentAfterStartLoader();
    void stopwatchLinesSayWhatTheyMeasure();

private:
    QString script(const QString &name, const QString &body);
    int start(LibFixture &f, const QList<uint> &keys, const QString &path, QString &text);
    QTemporaryDir m_dir;
    QList<int> m_sleeps;
    std::function<void()> m_onSleep;
};

void TstFirmwareUpdate::initTestCase()
{
    CUpdateFirmwareCan::setSleepFunction([this](int ms) {
        m_sleeps << ms;
        if (m_onSleep)
            m_onSleep();
    });
}

void TstFirmwareUpdate::init()
{
    m_sleeps.clear();
    m_onSleep = nullptr;
}

QString TstFirmwareUpdate::script(const QString &name, const QString &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\"?>\n" + body.toUtf8());
    return path;
}

int TstFirmwareUpdate::start(LibFixture &f, const QList<uint> &keys, const QString &path,
                             QString &text)
{
    CCanLib::CLocker lock(f.lib.get());
    return f.lib->updateFirmware(keys, path, text);
}

void TstFirmwareUpdate::startRefused_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("noDevices");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing script") << QString() << false << 7 << "Can not open file %1.";
    QTest::newRow("no devices") << "<LOADER/>" << true << 1 << "No devices to process.";
    QTest::newRow("reading error") << "<HARDWARE TYPE=\"3\"/>" << false << 7
                                   << "Script error: Missing loader section. (Line 2)";
    QTest::newRow("missing S-record file")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOADS19 MEMTYPE=\"f\" FILE=\"missing.s19\"/>\n"
           "</HARDWARE>\n</LOADER>"
        << false << 8 << "Missing updatefile: %2/missing.s19.";
    QTest::newRow("unknown tag")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<FLASH/>\n</HARDWARE>\n</LOADER>" << false << 4
        << "Script error in line 4.";
    QTest::newRow("job refused in verification")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<MEMWRITE MEMTYPE=\"f\" ADR=\"0\" DATA=\" \"/>\n"
           "</HARDWARE>\n</LOADER>"
        << false << 12 << "Driver not present: 1308";
    QTest::newRow("erase block file missing") << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<COMMAND "
                                                 "ACTION=\"EraseFlashBlock\" FILE=\"no.s19\"/>\n"
                                                 "</HARDWARE>\n</LOADER>"
                                              << false << 4 << "Script error in line 4.";
}

void TstFirmwareUpdate::startRefused()
{
    QFETCH(QString, body);
    QFETCH(bool, noDevices);
    QFETCH(int, code);
    QFETCH(QString, text);
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setAutoScanning(true, IdentStream);
    }
    const QString path =
        body.isEmpty() ? m_dir.filePath("absent.xml") : script(QStringLiteral("refused.xml"), body);
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, noDevices ? QList<uint>() : QList<uint> { f.key(amp) }, path, error), code);
    QCOMPARE(error, QString(text).replace("%1", path).replace("%2", m_dir.path()));
    QVERIFY(!f.lib->firmwareUpdate());
    QCOMPARE(f.lib->updateFirmwareMeasuredDuration(), 0u);
    QVERIFY(f.lib->deviceList().scanHelper(IdentStream).m_autoScanning);
    QVERIFY(!f.lib->deviceList().scanHelper(IdentNormal).m_autoScanning);
    // A refused verification ends like a failed run: finished(false) before the return.
    if (code == 1 || code == 4 || code == 8 || code == 12)
        QCOMPARE(rec.starting("finished"), QStringList { "finished 0" });
    if (code == 4 || code == 8 || code == 12) {
        QCOMPARE(
            rec.starting("state"),
            QStringList({ "state Verifying update data.", "state Verifying update data failed." }));
    }
}

void TstFirmwareUpdate::secondStartAndAbort()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    {
        CCanLib::CLocker lock(f.lib.get());
        f.lib->deviceList().setAutoScanning(true, IdentStream);
    }
    const QString path = script("long.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<WAIT TIME=\"30000\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(!f.lib->deviceList().scanHelper(IdentStream).m_autoScanning);
    CUpdateFirmwareCan *run = f.lib->firmwareUpdate();
    QVERIFY(f.drive(6000, [&] { return rec.has("enter Wait 30000"); }));
    QVERIFY(amp.tagged());
    QCOMPARE(start(f, { f.key(amp) }, path, error), 15);
    QCOMPARE(error, QStringLiteral("Update is already running."));
    QCOMPARE(f.lib->firmwareUpdate(), run);
    QVERIFY(!f.lib->deviceList().scanHelper(IdentStream).m_autoScanning);
    f.drive(500);
    QCOMPARE(run->runState(), 1);
    f.lib->abortFirmwareUpdate(true);
    QVERIFY(!f.lib->firmwareUpdate());
    QVERIFY(f.lib->deviceList().scanHelper(IdentStream).m_autoScanning);
    // Untagged, and the boot command sent once.
    f.drive(1500);
    QVERIFY(!amp.tagged());
    QCOMPARE(takenCount(amp, QByteArray::fromHex("5042")), 1);
    QVERIFY(!rec.ended());
}

void TstFirmwareUpdate::firstLineAfterIdents()
{
    LibFixture f;
    SimulatedCanAmp first(ampConfig(7));
    SimulatedCanAmp second(ampConfig(8));
    QVERIFY(f.openWithAmps({ &first, &second }));
    const QString path = script("first.xml", "<LOADER>\n<CANCEL ENABLED=\"1\"/>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(first), f.key(second) }, path, error), 0);
    qint64 identsAt = -1;
    qint64 loaderAt = -1;
    QVERIFY(f.drive(2000, [&] {
        if (identsAt < 0) {
            CCanLib::CLocker lock(f.lib.get());
            auto &list = f.lib->deviceList();
            if (list.hasIdent(list.deviceId(f.key(first)), IdentStream) &&
                list.hasIdent(list.deviceId(f.key(second)), IdentStream))
                identsAt = f.clock.nowMs();
        }
        if (loaderAt < 0 && rec.has("enter Loader"))
            loaderAt = f.clock.nowMs();
        return rec.ended();
    }));
    QVERIFY(identsAt > 0 && loaderAt > identsAt);
    QVERIFY2(loaderAt - identsAt <= 100, qPrintable(QString::number(loaderAt - identsAt)));
    QCOMPARE(rec.lines.mid(rec.lines.indexOf("state Request stream idents")),
             QStringList({ "state Request stream idents", "enter Loader", "done Loader", "cancel 1",
                           "done Cancel", "finished 1" }));
}

void TstFirmwareUpdate::runningLoaderSkipsLoaderSteps()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7, 3, 66));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path =
        script("skip.xml",
               "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n"
               "<COMMAND ACTION=\"StartLoader\"/>\n<SECTION/>\n</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return rec.ended(); }));
    QVERIFY(rec.has("state Device  1:2.07: Loader version: 2.3"));
    QVERIFY(rec.has("state Have loader running -> skip loader upload"));
    QCOMPARE(rec.starting("enter"),
             QStringList({ "enter HardwareType 3", "enter Section", "enter Untag" }));
    QVERIFY(rec.has("state Skipping Loader"));
    QVERIFY(rec.has("cancel 0"));
    QCOMPARE(m_sleeps, QList<int>());
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
}

void TstFirmwareUpdate::silentInIdentPhase()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    amp.faults().silent = true;
    const QString path = script("silent.xml", "<LOADER>\n<CANCEL ENABLED=\"1\"/>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    const qint64 begin = f.clock.nowMs();
    QElapsedTimer real;
    real.start();
    QVERIFY(f.drive(40000, [&] { return rec.ended(); }));
    qInfo("five 5000 ms time-outs took %lld ms of real time", real.elapsed());
    const qint64 span = f.clock.nowMs() - begin;
    QVERIFY2(span > 25000 && span <= 26500, qPrintable(QString::number(span)));
    QCOMPARE(rec.starting("state Timeout"),
             repeated(5, "state Timeout: timeoutMax = 5000, Current action = 21."));
    QCOMPARE(rec.starting("state Request stream idents").size(), 5);
    QCOMPARE(rec.lines.mid(rec.lines.size() - 2), QStringList({ "timeout", "finished 0" }));
    QVERIFY(!f.lib->firmwareUpdate());
}

void TstFirmwareUpdate::retriesAreShared()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = script("shared.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n"
                                "<LOGIN LEVEL=\"6\"/>\n</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    silenceOn(f, amp, "enter Loginlevel 5");
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(40000, [&] { return rec.starting("state Timeout").size() == 3; }));
    amp.faults().silent = false;
    silenceOn(f, amp, "enter Loginlevel 6");
    QVERIFY(f.drive(40000, [&] { return rec.ended(); }));
    // Three time-outs of the first login leave one retry for the second.
    QCOMPARE(rec.starting("enter Loginlevel"),
             QStringList({ "enter Loginlevel 5", "enter Loginlevel 5", "enter Loginlevel 5",
                           "enter Loginlevel 5", "enter Loginlevel 6", "enter Loginlevel 6" }));
    QCOMPARE(rec.starting("state Timeout"),
             repeated(5, "state Timeout: timeoutMax = 10000, Current action = 3."));
    QCOMPARE(rec.lines.mid(rec.lines.size() - 2), QStringList({ "timeout", "finished 0" }));
}

void TstFirmwareUpdate::timeoutRepeatsUpdateBlock()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = script("block.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<UPDATEBLOCK>\n"
                                "<LOGIN LEVEL=\"5\"/>\n</UPDATEBLOCK>\n<LOGIN LEVEL=\"6\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    const auto silentUntilTimeout = [&](const QString &enter, int timeouts) {
        silenceOn(f, amp, enter);
        if (!f.drive(10000, [&] { return rec.starting(enter).size() > 0; }))
            return false;
        const bool timedOut =
            f.drive(15000, [&] { return rec.starting("state Timeout").size() == timeouts; });
        amp.faults().silent = false;
        return timedOut;
    };
    QVERIFY(silentUntilTimeout("enter Loginlevel 5", 1));
    QVERIFY(silentUntilTimeout("enter Loginlevel 6", 2));
    QVERIFY(f.drive(20000, [&] { return rec.ended(); }));
    QCOMPARE(rec.starting("enter Loginlevel"),
             QStringList({ "enter Loginlevel 5", "enter Loginlevel 5", "enter Loginlevel 6",
                           "enter Loginlevel 5", "enter Loginlevel 6" }));
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
}

void TstFirmwareUpdate::fiveDeviceErrorsEndTheRun()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    amp.faults().streamStatus = -104;
    const QString path = script("errors.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n"
                                "<MEMWRITE MEMTYPE=\"f\" ADR=\"FF7000\" DATA=\"01 02\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(30000, [&] { return rec.ended(); }));
    QCOMPARE(rec.starting("deviceError"), repeated(5, "deviceError 10087 -104"));
    QCOMPARE(rec.starting("enter MemoryWrite").size(), 5);
    QCOMPARE(rec.lines.mid(rec.lines.size() - 2),
             QStringList({ "error Error on device  1:2.07. Code: -68", "finished 0" }));
}

void TstFirmwareUpdate::stepFigures()
{
    struct Row
    {
        UpdateAction action;
        int timeoutMax;
        int waitMs;
    };
    const Row rows[] = {
        { Loader, 10000, 0 },
        { Section, 10000, 0 },
        { Message, -1, 0 },
        { Cancel, -1, 0 },
        { HardwareType, 10000, 2000 },
        { Untag, 10000, 1000 },
        { Loginlevel, 10000, 0 },
        { MemoryWrite, 10000, 0 },
        { LoadBin, 10000, 0 },
        { LoadS19Firmware, 10000, 0 },
        { ChecksumS19, 10000, 0 },
        { CmdLoopmode, 15000, 2000 },
        { CmdBootFirmware, 15000, 4000 },
        { CmdEraseFlash, 30000, 0 },
        { CmdEraseFlashBlock, 30000, 0 },
        { CmdStartLoader, 10000, 0 },
    };
    for (const Row &row : rows) {
        const auto *figures = CUpdateFirmwareCan::stepFigures(row.action);
        QVERIFY2(figures, qPrintable(updateActionName(row.action)));
        QCOMPARE(figures->timeoutMax, row.timeoutMax);
        QCOMPARE(figures->waitMs, row.waitMs);
    }
    QCOMPARE(CUpdateFirmwareCan::stepFigures(CmdEraseFlash)->sendDelay, quint16(100));
    QCOMPARE(CUpdateFirmwareCan::stepFigures(CmdEraseFlashBlock)->sendDelay, quint16(3000));
    QVERIFY(!CUpdateFirmwareCan::stepFigures(CmdBootFirmware)->awaitAcknowledge);
    QVERIFY(CUpdateFirmwareCan::stepFigures(ChecksumS19)->awaitAcknowledge);
    QVERIFY(!CUpdateFirmwareCan::stepFigures(StreamIdents));
}

void TstFirmwareUpdate::hardwareSelection()
{
    LibFixture f;
    SimulatedCanAmp mirra(ampConfig(7, 3));
    SimulatedCanAmp kelo(ampConfig(8, 4));
    QVERIFY(f.openWithAmps({ &mirra, &kelo }));
    const QString path = script("types.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"9\">\n<SECTION/>\n</HARDWARE>\n"
                                "<HARDWARE TYPE=\" 3  4\">\n</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(mirra), f.key(kelo) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return rec.ended(); }));
    // No device of type 9: the step ends at once and the next start tag is passed over.
    const int none = rec.lines.indexOf("done HardwareType");
    QVERIFY(none > 0);
    QVERIFY(!rec.lines.mid(0, none).contains("enter HardwareType"));
    QVERIFY(!rec.has("enter Section"));
    QCOMPARE(rec.starting("enter HardwareType"),
             QStringList({ "enter HardwareType 3", "enter HardwareType 3, 4" }));
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
}

void TstFirmwareUpdate::loginSteps()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = script("login.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"261\"/>\n"
                                "</HARDWARE>\n<LOGIN LEVEL=\"7\"/>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return rec.has("enter Loginlevel 5"); }));
    const QByteArray setLevel5 = QByteArray::fromHex("5005");
    QVERIFY(f.drive(200, [&] { return takenCount(amp, setLevel5) == 1; }));
    // A device answering below the level asked for is asked again.
    const auto id = f.lib->deviceList().deviceId(f.key(amp));
    f.lib->firmwareUpdate()->onLoginlevelAcknowledged(id, 2);
    QVERIFY(f.drive(200, [&] { return takenCount(amp, setLevel5) == 2; }));
    QVERIFY(f.drive(10000, [&] { return rec.ended(); }));
    // Outside the section no device is tagged: the second login goes on at once.
    QVERIFY(rec.has("enter Loginlevel 7"));
    QCOMPARE(takenCount(amp, QByteArray::fromHex("5007")), 0);
    QVERIFY(rec.starting("state Timeout").isEmpty());
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
}

void TstFirmwareUpdate::waitsAndMemoryWrite()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = script("wait.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<WAIT TIME=\"2000\"/>\n"
                                "<WAIT TIME=\"30000\"/>\n"
                                "<MEMWRITE MEMTYPE=\"f\" ADR=\"FF7000\" DATA=\" 0A 1  ff\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return rec.has("enter Wait 2000"); }));
    QCOMPARE(f.lib->firmwareUpdate()->timeoutMax(), 10000);
    QCOMPARE(f.lib->firmwareUpdate()->waitTime(), 2000);
    const qint64 firstWait = f.clock.nowMs();
    QVERIFY(f.drive(10000, [&] { return rec.has("enter Wait 30000"); }));
    const qint64 waited = f.clock.nowMs() - firstWait;
    QVERIFY2(waited >= 2000 && waited <= 2100, qPrintable(QString::number(waited)));
    QCOMPARE(f.lib->firmwareUpdate()->timeoutMax(), 35000);
    QVERIFY(f.drive(40000, [&] { return rec.ended(); }));
    QVERIFY(rec.has("enter MemoryWrite FF7000"));
    QCOMPARE(hex(amp.readFlash(0xFF7000, 4)), QStringLiteral("0a 01 ff ff"));
    QVERIFY(rec.progress.contains(-1));
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
}

void TstFirmwareUpdate::cancelSettings()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = script("cancel.xml",
                                "<LOADER>\n<CANCEL ENABLED=\"False\"/>\n<CANCEL ENABLED=\"1\"/>\n"
                                "<CANCEL ENABLED=\"FALSE\"/>\n<CANCEL ENABLED=\"yes\"/>\n"
                                "<HARDWARE TYPE=\"3\">\n<MESSAGE TEXT=\"&lt;b&gt;hi\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return rec.ended(); }));
    QCOMPARE(rec.starting("cancel"),
             QStringList({ "cancel 0", "cancel 1", "cancel 0", "cancel 1" }));
    QVERIFY(rec.has("state <b>hi"));
}

void TstFirmwareUpdate::progressOfSteps()
{
    LibFixture f;
    SimulatedCanAmp::Config config = ampConfig(7);
    config.bufferBlocks = 4;
    SimulatedCanAmp amp(config);
    QVERIFY(f.openWithAmps({ &amp }));
    amp.programFlash(0xFF2000, QByteArray(8, '\x55'));
    QFile bin(m_dir.filePath("p.bin"));
    QVERIFY(bin.open(QIODevice::WriteOnly));
    bin.write(SRecordImage::pattern(100));
    bin.close();
    QVERIFY(
        SRecordImage::write(m_dir.filePath("p.s19"), { { 0xFF3000, SRecordImage::pattern(70) } }));
    const QString path =
        script("progress.xml",
               "<LOADER>\n<HARDWARE TYPE=\"3\">\n<COMMAND ACTION=\"EraseFlash\"/>\n"
               "<LOADBIN FILE=\"p.bin\" MEMTYPE=\"f\" ADR=\"FF2000\"/>\n"
               "<LOADS19 MEMTYPE=\"f\" FILE=\"p.s19\"/>\n</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(20000, [&] { return rec.ended(); }));
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
    // Erase: unknown; each upload: the step's 0, then the job's 0 and its blocks.
    const int erase = rec.progress.indexOf(-1);
    QVERIFY(erase > 0);
    QCOMPARE(rec.progress.mid(erase, 11),
             QList<int>({ -1, 0, 0, 64, 100, 100, 0, 0, 91, 100, 100 }));
    QCOMPARE(amp.readFlash(0xFF2000, 100), SRecordImage::pattern(100));
    QCOMPARE(amp.readFlash(0xFF3000, 70), SRecordImage::pattern(70));
}

void TstFirmwareUpdate::checksumCompare()
{
    LibFixture f;
    SimulatedCanAmp same(ampConfig(7));
    SimulatedCanAmp other(ampConfig(8));
    QVERIFY(f.openWithAmps({ &same, &other }));
    const QByteArray image = SRecordImage::pattern(64);
    same.programFlash(0xFF0000, image);
    other.programFlash(0xFF0000, image);
    other.programFlash(0xFF1000, QByteArray(1, '\x01'));
    const QString s19 = m_dir.filePath("sum.s19");
    QVERIFY(SRecordImage::write(s19, { { 0xFF0000, image } }));
    const QString path = script("sum.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n<CHKSUMS19 FILE=\"sum.s19\"/>\n"
                                "</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(same), f.key(other) }, path, error), 0);
    QVERIFY(f.drive(10000, [&] { return !rec.starting("deviceError").isEmpty(); }));
    QCOMPARE(rec.starting("deviceError"), QStringList { "deviceError 10088 -112" });
    QCOMPARE(rec.starting("enter ChecksumS19"), QStringList { "enter ChecksumS19 " + s19 });
    f.lib->abortFirmwareUpdate();
}

void TstFirmwareUpdate::endToEnd()
{
    LibFixture f;
    SimulatedCanAmp first(ampConfig(7));
    SimulatedCanAmp second(ampConfig(8));
    QVERIFY(f.openWithAmps({ &first, &second }));
    const QByteArray low = SRecordImage::pattern(600, 3);
    const QByteArray high = SRecordImage::pattern(300, 11);
    // The old firmware: the new image cannot be written over it unless it is erased.
    for (SimulatedCanAmp *amp : { &first, &second }) {
        amp->programFlash(0xFF0000, QByteArray(700, '\x55'));
        amp->programFlash(0xFF8000, QByteArray(300, '\x66'));
    }
    const QString s19 = m_dir.filePath("fw/firmware.s19");
    QVERIFY(QDir(m_dir.path()).mkpath("fw"));
    QVERIFY(SRecordImage::write(s19, { { 0xFF0000, low }, { 0xFF8000, high } }));
    const QString path = script(
        "fw/update.xml",
        "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n"
        "<COMMAND ACTION=\"StartLoader\"/>\n"
        "<COMMAND ACTION=\"EraseFlashBlock\" FILE=\"firmware.s19\"/>\n"
        "<LOADS19 MEMTYPE=\"f\" FILE=\"firmware.s19\"/>\n<CHKSUMS19 FILE=\"firmware.s19\"/>\n"
        "<COMMAND ACTION=\"BootFirmware\"/>\n</HARDWARE>\n</LOADER>");
    Recorder rec(f.lib.get());
    quint64 measured = 0;
    connect(
        f.lib.get(), &CCanLib::deviceFirmwareUpdateFinished, this,
        [&](bool ok) {
            if (ok)
                measured = f.lib->updateFirmwareMeasuredDuration();
        },
        Qt::DirectConnection);
    QString error;
    QElapsedTimer real;
    real.start();
    QCOMPARE(start(f, { f.key(first), f.key(second) }, path, error), 0);
    QVERIFY(f.drive(60000, [&] { return rec.ended(); }));
    QCOMPARE(rec.lines.last(), QStringLiteral("finished 1"));
    QVERIFY(rec.starting("deviceError").isEmpty());
    QVERIFY(rec.starting("error").isEmpty());
    QCOMPARE(m_sleeps, QList<int> { 2000 });
    for (SimulatedCanAmp *amp : { &first, &second }) {
        QCOMPARE(amp->readFlash(0xFF0000, 700), low + QByteArray(100, '\xFF'));
        QCOMPARE(amp->readFlash(0xFF8000, 300), high);
        QCOMPARE(amp->config().loaderType, quint8(0));
        QVERIFY(!amp->tagged());
    }
    QCOMPARE(rec.starting("enter"),
             QStringList({ "enter Loader", "enter HardwareType 3", "enter Loginlevel 5",
                           "enter CmdStartLoader", "enter CmdEraseFlashBlock " + s19,
                           "enter LoadS19Firmware " + s19, "enter ChecksumS19 " + s19,
                           "enter CmdBootFirmware", "enter Untag" }));
    QCOMPARE(rec.starting("state Request stream idents").size(), 2);
    QVERIFY(rec.progress.contains(100));
    // Both in microseconds; whole milliseconds of the test's clock would cut up to 999 off.
    QVERIFY2(measured > 0 && measured <= quint64(real.nsecsElapsed() / 1000) + 1000,
             qPrintable(QString::number(measured)));
    QVERIFY(!f.lib->firmwareUpdate());
    QCOMPARE(f.lib->updateFirmwareMeasuredDuration(), 0u);
}

void TstFirmwareUpdate::silentAfterStartLoader()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    m_onSleep = [&amp] {
        amp.faults().silent = true;
    };
    const QString path = script("start.xml",
                                "<LOADER>\n<HARDWARE TYPE=\"3\">\n"
                                "<COMMAND ACTION=\"StartLoader\"/>\n<SECTION/>\n</HARDWARE>\n"
                                "</LOADER>");
    Recorder rec(f.lib.get());
    QString error;
    QCOMPARE(start(f, { f.key(amp) }, path, error), 0);
    QVERIFY(f.drive(40000, [&] { return rec.ended(); }));
    QCOMPARE(m_sleeps, QList<int> { 2000 });
    QVERIFY(!rec.has("enter Section"));
    QCOMPARE(rec.starting("state Timeout").size(), 5);
    QCOMPARE(rec.lines.mid(rec.lines.size() - 2), QStringList({ "timeout", "finished 0" }));
}

// The runner's two stopwatches report when it goes; each line names what it measured.
void TstFirmwareUpdate::stopwatchLinesSayWhatTheyMeasure()
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^CAN firmware update: microseconds of the whole run: \\d+$"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^CAN firmware update: microseconds of the last step: \\d+$"));
    const CUpdateFirmwareCan run({}, nullptr, nullptr);
}

QTEST_GUILESS_MAIN(TstFirmwareUpdate)
#include "tst_firmwareupdate.moc"
