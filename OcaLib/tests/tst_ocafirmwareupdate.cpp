// The OCA firmware update: the update pack, the size check, and whole updates of two sessions
// over loopback TCP to this process's own device, which holds a recording firmware manager;
// then the same over two simulated amplifiers (oca-test-device --amp), whose firmware managers
// record every call with the SHA-256 of its bytes.

#include "COcaBrowseCallbacks.h"
#include "COcaConnectionLostDelegate.h"
#include "COcaDeviceAddress.h"
#include "COcaFirmwareUpdate.h"

#include "OcaCommandHandlerController.h"
#include "OcaDeviceManager.h"
#include "OcaRootProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "SimProcess.h"
#include "TestManagers.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace quorvel::RemLib::OcaLib;

namespace {

// Records every call with the packet bytes; refuses the first AddImageData of one id, answers
// every EndUpdateProcess with a status, and can hold each AddImageData a while.
class UploadRecorder : public TestFirmwareManager
{
public:
    struct Packet
    {
        std::uint32_t id;
        QByteArray bytes;
    };
    OcaStatus StartUpdateProcess() override { return note("start", OCASTATUS_OK); }
    OcaStatus AddImageData(std::uint32_t id, OcaBlob const &data) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(addDelayMs.load()));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.append("add");
        m_packets.append({ id,
                           QByteArray(reinterpret_cast<const char *>(data.GetData()),
                                      int(data.GetDataSize())) });
        if (id == refusedId.load()) {
            refusedId = 0xFFFFFFFF;
            return OCASTATUS_DEVICE_ERROR;
        }
        return OCASTATUS_OK;
    }
    OcaStatus EndUpdateProcess() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(endDelayMs.load()));
        return note("end", endStatus.load());
    }

    QStringList names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }
    QList<Packet> packets() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }

    std::atomic<std::uint32_t> refusedId { 0xFFFFFFFF };
    std::atomic<OcaStatus> endStatus { OCASTATUS_OK };
    std::atomic<int> addDelayMs { 0 };
    std::atomic<int> endDelayMs { 0 };

private:
    OcaStatus note(const char *name, OcaStatus status)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.append(QString::fromLatin1(name));
        return status;
    }
    mutable std::mutex m_mutex;
    QStringList m_names;
    QList<Packet> m_packets;
};

// The signals of one update.
struct Spies
{
    explicit Spies(COcaFirmwareUpdate &update)
        : finished(&update, &COcaFirmwareUpdate::firmwareUpdateFinished)
        , progress(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress)
        , status(&update, &COcaFirmwareUpdate::firmwareUpdateStatusInfo)
        , logging(&update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo)
    { }
    QStringList texts(const QSignalSpy &spy) const
    {
        QStringList result;
        for (const auto &arguments : spy) {
            result << arguments.at(0).toString();
        }
        return result;
    }
    QList<CRemId> list(int index) const
    {
        return finished.isEmpty() ? QList<CRemId>()
                                  : finished.last().at(index).value<QList<CRemId>>();
    }
    QSignalSpy finished, progress, status, logging;
};

// The layer's own browse callback: the update listens to its lost devices.
using ServiceBrowser = COcaInsecureBrowseCallback;

QSet<CRemId> asSet(const QList<CRemId> &list)
{
    return QSet<CRemId>(list.begin(), list.end());
}

const CRemId RemA(1, 5);
const CRemId RemB(1, 6);

} // namespace

Q_DECLARE_METATYPE(QList<CRemId>)

class TestOcaFirmwareUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void updatePack_data();
    void updatePack();
    void refusedStarts_data();
    void refusedStarts();
    void sizeLimit();
    void packets_data();
    void packets();
    void refusedPacket();
    void lostMidTransfer_data();
    void lostMidTransfer();
    void lostWhileEndingAfterCancel();
    void startUnsendableToFirst();
    void allEndsFail();
    void cancelIdle();
    void cancelMidTransfer();
    void stepSendsNothing();
    void endStepSendsNothing();
    void destroyedWithRequestsOutstanding();

    void rigUpdate_data();
    void rigUpdate();
    void rigDropMidTransfer();
    void rigCancelMidTransfer();
    void rigDestroyedWithRequestsOutstanding();

private:
    QString writePack(const QByteArray &content, const QString &name = QStringLiteral("u.pack"));
    QString writePackage(qint64 size, const QString &name = QStringLiteral("fw.bin"));
    QList<COcaFirmwareUpdate::Device> bothDevices() const
    {
        return { { RemA, m_sessionA }, { RemB, m_sessionB } };
    }

    // Two simulated amplifiers 1.05 and 1.06 with a session to each; false when not started.
    bool startRig();
    void stopRig();
    // The firmware calls an amplifier recorded: "kind<id>/<status>" (id only for packets);
    // each packet's size and SHA-256 are checked against the package's packets.
    QStringList rigCalls(int amp, const QList<QByteArray> &packets);
    QList<COcaFirmwareUpdate::Device> rigDevices() const
    {
        return { { RemA, m_rigSessions[0] }, { RemB, m_rigSessions[1] } };
    }

    RecordingLogSink m_sink;
    std::unique_ptr<SimProcess> m_rig;
    quint16 m_rigSessions[2] = { 0, 0 };
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::uint16_t m_sessionA = 0;
    std::uint16_t m_sessionB = 0;
    std::unique_ptr<UploadRecorder> m_firmware;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOcaFirmwareUpdate::initTestCase()
{
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_stack->listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""), false,
                                           OcaString(""));
    m_sessionA = m_stack->controller().Connect(9000, parameters);
    m_sessionB = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_sessionA > 1 && m_sessionB > 1 && m_sessionA != m_sessionB);
}

void TestOcaFirmwareUpdate::cleanupTestCase()
{
    m_stack.reset();
}

void TestOcaFirmwareUpdate::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_firmware = std::make_unique<UploadRecorder>();
    QVERIFY(OcaDeviceManager::GetInstance()->AddManager(*m_firmware));
}

void TestOcaFirmwareUpdate::cleanup()
{
    // Answers of a test still on their way are delivered before the next one starts.
    QTest::qWait(50);
    stopRig();
    OcaDeviceManager::GetInstance()->RemoveManager(*m_firmware);
    m_firmware.reset();
    m_dir.reset();
}

QString TestOcaFirmwareUpdate::writePack(const QByteArray &content, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return QString();
    }
    return path;
}

// Bytes i*7 + i/6076 so that packets differ.
QString TestOcaFirmwareUpdate::writePackage(qint64 size, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    if (size > 1 << 20) {
        return file.resize(size) ? path : QString(); // sparse
    }
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 7 + i / 6076);
    }
    return file.write(bytes) == bytes.size() ? path : QString();
}

// Pack content, the name written into the folder beforehand (empty: none), the expected
// package file below the folder (empty: refused) and the error.
void TestOcaFirmwareUpdate::updatePack_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    const QString outside = QStringLiteral(
        "Package file name '%1' in '%2' is not inside the folder of the update file.");
    QTest::newRow("second line, quoted")
        << QByteArray("UPDATEPACK FILE=first.bin\nFILE=\"second.bin\" x UPDATEPACK\n")
        << "second.bin" << QString();
    QTest::newRow("sub-folder") << QByteArray("UPDATEPACK FILE=\"fw/x.bin\"\n") << "fw/x.bin"
                                << QString();
    QTest::newRow("text after NUL ignored") << QByteArray("UPDATEPACK FILE=\"a.bin", 22) +
            QByteArray(1, '\0') + QByteArray("\"\nUPDATEPACK FILE=\"b.bin\"\n")
                                            << "b.bin" << QString();
    QTest::newRow("lower case") << QByteArray("updatepack FILE=\"x.bin\"\n") << QString()
                                << QStringLiteral(
                                       "Could not extract name of binary package file in '%2'.");
    QTest::newRow("absolute") << QByteArray("UPDATEPACK FILE=\"/etc/passwd\"\n") << QString()
                              << outside.arg("/etc/passwd", "%2");
    QTest::newRow("parent") << QByteArray("UPDATEPACK FILE=\"../x.bin\"\n") << QString()
                            << outside.arg("../x.bin", "%2");
    QTest::newRow("parent after cleaning") << QByteArray("UPDATEPACK FILE=\"a/../../x.bin\"\n")
                                           << QString() << outside.arg("a/../../x.bin", "%2");
    QTest::newRow("link out of the folder") << QByteArray("UPDATEPACK FILE=\"link.bin\"\n")
                                            << QString() << outside.arg("link.bin", "%2");
}

void TestOcaFirmwareUpdate::updatePack()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    const QString pack = writePack(content);
    QVERIFY(!pack.isEmpty());
    QVERIFY(QDir(m_dir->path()).mkpath("fw"));
    QVERIFY(QFile::link("/etc/hostname", m_dir->filePath("link.bin")));
    QString package, text;
    const bool ok = COcaFirmwareUpdate::extractBinFileNameFromUpdateFile(pack, package, text);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(text));
        QCOMPARE(package, QDir(m_dir->path()).absoluteFilePath(expected));
        return;
    }
    QVERIFY(!ok);
    QVERIFY(package.isEmpty());
    QCOMPARE(text, QString(error).replace("%2", pack));

    // startUpdate shows the status and logs the error.
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(!update.startUpdate(pack, { { RemA, m_sessionA } }, nullptr, nullptr));
    QCOMPARE(spies.texts(spies.status), QStringList { "Failed to open or parse the update file." });
    QCOMPARE(spies.texts(spies.logging), QStringList { text });
    QCOMPARE(spies.finished.count(), 0);
    QVERIFY(m_firmware->names().isEmpty());
}

// The refusals of startUpdate before anything is sent.
void TestOcaFirmwareUpdate::refusedStarts_data()
{
    QTest::addColumn<QString>("packContent"); // empty: no pack file
    QTest::addColumn<qint64>("packageSize"); // -1: no package
    QTest::addColumn<bool>("devices");
    QTest::addColumn<bool>("foreignBrowser");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("logging");
    const QString pack = QStringLiteral("UPDATEPACK FILE=\"fw.bin\"");
    QTest::newRow("no devices") << pack << qint64(10) << false << false << QString()
                                << "Empty device list for firmware update.";
    QTest::newRow("no pack") << QString() << qint64(10) << true << false
                             << "Failed to open or parse the update file."
                             << "Update file '%pack' does not exist.";
    QTest::newRow("no package") << pack << qint64(-1) << true << false
                                << "Package file for the update does not exist."
                                << "File '%bin' does not exist.";
    QTest::newRow("empty name") << QStringLiteral("UPDATEPACK FILE=\"\"") << qint64(10) << true
                                << false << "Package file for the update does not exist."
                                << "File '' does not exist.";
    QTest::newRow("empty package")
        << pack << qint64(0) << true << false << "Package file for the update is empty."
        << "File '%bin' is empty.";
    QTest::newRow("browser without deviceLost")
        << pack << qint64(10) << true << true
        << "Internal error: cannot connect to device lost of service browser."
        << "Failed to use the device lost from service browser.";
}

void TestOcaFirmwareUpdate::refusedStarts()
{
    QFETCH(QString, packContent);
    QFETCH(qint64, packageSize);
    QFETCH(bool, devices);
    QFETCH(bool, foreignBrowser);
    QFETCH(QString, status);
    QFETCH(QString, logging);
    const QString pack =
        packContent.isEmpty() ? m_dir->filePath("u.pack") : writePack(packContent.toLatin1());
    const QString bin = m_dir->filePath("fw.bin");
    if (packageSize >= 0) {
        QVERIFY(!writePackage(packageSize).isEmpty());
    }
    COcaFirmwareUpdate update;
    Spies spies(update);
    QObject browser;
    if (foreignBrowser) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such signal"));
    }
    QVERIFY(!update.startUpdate(pack,
                                devices ? QList<COcaFirmwareUpdate::Device> { { RemA, m_sessionA } }
                                        : QList<COcaFirmwareUpdate::Device> {},
                                nullptr, foreignBrowser ? &browser : nullptr));
    QCOMPARE(spies.texts(spies.status), status.isEmpty() ? QStringList() : QStringList { status });
    QCOMPARE(spies.texts(spies.logging).last(),
             QString(logging).replace("%pack", pack).replace("%bin", bin));
    QCOMPARE(spies.finished.count(), 0);
    QVERIFY(m_firmware->names().isEmpty());
}

// A sparse package one byte under the limit passes the check (the start then fails to go out
// to an unknown session); one at the limit is refused before anything is sent.
void TestOcaFirmwareUpdate::sizeLimit()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    for (const qint64 size : { Q_INT64_C(4294967287), Q_INT64_C(4294967288) }) {
        const QString bin = writePackage(size);
        if (bin.isEmpty()) {
            QSKIP("No sparse file of 4 GB in the temporary folder");
        }
        COcaFirmwareUpdate update;
        Spies spies(update);
        QVERIFY(!update.startUpdate(pack, { { RemA, 999 } }, nullptr, nullptr));
        if (size == Q_INT64_C(4294967287)) {
            QCOMPARE(update.totalLength(), 0xFFFFFFFFu);
            QCOMPARE(update.packetCount(), 706875u);
            QCOMPARE(spies.texts(spies.status),
                     (QStringList { "Starting firmware update on the devices.",
                                    "All devices failed to start the update." }));
            QCOMPARE(spies.finished.count(), 1);
            QCOMPARE(spies.list(1), QList<CRemId> { RemA });
        } else {
            QCOMPARE(spies.texts(spies.status), QStringList { "Package file for update too big." });
            QCOMPARE(spies.texts(spies.logging),
                     QStringList { QString("File '%1' size too big: 4294967288.").arg(bin) });
            QCOMPARE(spies.finished.count(), 0);
        }
    }
    QVERIFY(m_firmware->names().isEmpty());
}

// Both sessions updated: each gets the header and the file byte for byte in packets of the
// expected sizes, the progress after each packet but the last, then the end.
void TestOcaFirmwareUpdate::packets_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("12144") << qint64(12144) << QList<int> { 6076, 6076 } << QList<int> { 100 };
    QTest::newRow("12145") << qint64(12145) << QList<int> { 6076, 6076, 1 }
                           << QList<int> { 66, 100 };
    QTest::newRow("1") << qint64(1) << QList<int> { 9 } << QList<int> {};
    QTest::newRow("4 packets") << qint64(3 * 6076 + 10 - 8) << QList<int> { 6076, 6076, 6076, 10 }
                               << QList<int> { 50, 75, 100 };
}

void TestOcaFirmwareUpdate::packets()
{
    QFETCH(qint64, size);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, progress);
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    const QString bin = writePackage(size);
    COcaFirmwareUpdate update;
    Spies spies(update);
    QList<QString> order;
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this,
            [&](int value) { order << QString::number(value); });
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStatusInfo, this,
            [&](const QString &text) { order << text; });
    QVERIFY(update.startUpdate(pack, bothDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QCOMPARE(asSet(spies.list(0)), (QSet<CRemId> { RemA, RemB }));
    QVERIFY(spies.list(1).isEmpty());
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
    QCOMPARE(spies.texts(spies.logging).first(),
             QString("Analyze: Number of packets to send to each device: %1").arg(sizes.size()));

    QStringList expectedOrder { "Starting firmware update on the devices.",
                                "Sending update data to the devices." };
    for (int value : progress) {
        expectedOrder << QString::number(value);
    }
    expectedOrder << "Sending end of update to the devices.";
    QCOMPARE(order, expectedOrder);

    QStringList names { "start", "start" };
    for (int i = 0; i < sizes.size() * 2; ++i) {
        names << "add";
    }
    names << "end"
          << "end";
    QCOMPARE(m_firmware->names(), names);

    QFile file(bin);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray header(8, '\0');
    qToLittleEndian<quint32>(quint32(size + 8), header.data());
    qToLittleEndian<quint32>(quint32(sizes.size()), header.data() + 4);
    const QByteArray expected = header + file.readAll();
    const auto packets = m_firmware->packets();
    QByteArray first, second;
    for (int i = 0; i < packets.size(); i += 2) {
        const quint32 id = quint32(i / 2);
        QCOMPARE(packets[i].id, id);
        QCOMPARE(packets[i + 1].id, id);
        QCOMPARE(packets[i].bytes.size(), sizes[int(id)]);
        first += packets[i].bytes;
        second += packets[i + 1].bytes;
    }
    QVERIFY(first == expected);
    QVERIFY(second == expected);
}

// One session refuses packet 1: it gets no more packets, still gets the end, and is failed.
void TestOcaFirmwareUpdate::refusedPacket()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(12145);
    m_firmware->refusedId = 1;
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(update.startUpdate(pack, bothDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QCOMPARE(spies.list(0).size(), 1);
    QCOMPARE(spies.list(1).size(), 1);
    QCOMPARE(asSet(spies.list(0) + spies.list(1)), (QSet<CRemId> { RemA, RemB }));
    QCOMPARE(m_firmware->names().count("add"), 5);
    QCOMPARE(m_firmware->names().count("end"), 2);
    QVERIFY(spies.texts(spies.logging)
                .filter(QRegularExpression("^Add Image Data failed for device 1\\.0[56] "
                                           "\\(sessionId=\\d+\\), status=\\d+$"))
                .size() == 1);
    QTest::qWait(100);
    QCOMPARE(spies.finished.count(), 1);
}

// B is lost while its packet is outstanding, by its session or by its service: its answer is
// ignored, it is failed and gets no end, A goes on.
void TestOcaFirmwareUpdate::lostMidTransfer_data()
{
    QTest::addColumn<bool>("byService");
    QTest::addColumn<bool>("nestedLoop");
    QTest::newRow("connection lost") << false << false;
    QTest::newRow("service lost") << true << false;
    // The loss is delivered inside the progress slot (as under a modal progress dialog), while
    // the update moves on to the next packet: no packet is skipped or sent twice.
    QTest::newRow("connection lost in a nested event loop") << false << true;
}

void TestOcaFirmwareUpdate::lostMidTransfer()
{
    QFETCH(bool, byService);
    QFETCH(bool, nestedLoop);
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(3 * 6076 + 2);
    COcaConnectionLostDelegate lost;
    ServiceBrowser browser;
    COcaFirmwareUpdate update;
    Spies spies(update);
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this, [&](int) {
        if (spies.progress.count() == 1) {
            m_firmware->addDelayMs = 100;
            if (byService) {
                // As from the browse thread; another device's service first: nothing changes.
                QTimer::singleShot(0, &browser, [&] {
                    emit browser.deviceLost(
                        COcaDeviceIdent(), COcaDeviceAddress(CRemId(2, 1), IFC_First).addressKey());
                    emit browser.deviceLost(COcaDeviceIdent(),
                                            COcaDeviceAddress(RemB, IFC_First).addressKey());
                });
            } else {
                lost.OnConnectionLost(m_sessionB);
                if (nestedLoop) {
                    QTest::qWait(100);
                }
            }
        }
    });
    if (!nestedLoop) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("onFirmwareUpdateActionCmdFinished: could not "
                                                "find handle \\d+ in the hash table!"));
    }
    QVERIFY(update.startUpdate(pack, bothDevices(), &lost, &browser));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QCOMPARE(spies.list(0), QList<CRemId> { RemA });
    QCOMPARE(spies.list(1), QList<CRemId> { RemB });
    QVERIFY(spies.texts(spies.logging)
                .contains(QString("%1 device 1.06 (sessionId=%2).")
                              .arg(byService ? "Lost service for" : "Lost connection to")
                              .arg(m_sessionB)));
    QCOMPARE(m_firmware->names().count("end"), 1);
    // Packets go out in order, each to each device at most once, up to the last one.
    QList<quint32> ids;
    for (const auto &packet : m_firmware->packets()) {
        ids << packet.id;
    }
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    for (quint32 id = 0; id < 4; ++id) {
        QVERIFY(ids.count(id) >= 1 && ids.count(id) <= 2);
    }
    QCOMPARE(ids.last(), quint32(3));
    QTest::qWait(300);
    QCOMPARE(spies.finished.count(), 1);
}

// Cancelled, then the only device is lost while its end is outstanding: the update still
// reports its end, once, with neither list holding it.
void TestOcaFirmwareUpdate::lostWhileEndingAfterCancel()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(3 * 6076 + 2);
    COcaConnectionLostDelegate lost;
    COcaFirmwareUpdate update;
    Spies spies(update);
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, &update,
            &COcaFirmwareUpdate::cancelUpdate);
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo, this,
            [&](const QString &text) {
                if (text.startsWith("Send end of update process")) {
                    lost.OnConnectionLost(m_sessionA);
                }
            });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not find handle"));
    m_firmware->endDelayMs = 100;
    QVERIFY(update.startUpdate(pack, { { RemA, m_sessionA } }, &lost, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QVERIFY(spies.list(0).isEmpty() && spies.list(1).isEmpty());
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
    QTRY_COMPARE_WITH_TIMEOUT(m_firmware->names().count("end"), 1, 5000);
    QTest::qWait(300);
    QCOMPARE(spies.finished.count(), 1);
}

// A start that cannot go out to the first device still goes to the second.
void TestOcaFirmwareUpdate::startUnsendableToFirst()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(100);
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(update.startUpdate(pack, { { RemB, 999 }, { RemA, m_sessionA } }, nullptr, nullptr));
    QVERIFY(spies.texts(spies.logging)
                .contains("Failed to send StartUpdateProcess to device 1.06 (sessionId=999)"));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QCOMPARE(spies.list(0), QList<CRemId> { RemA });
    QCOMPARE(spies.list(1), QList<CRemId> { RemB });
    QCOMPARE(m_firmware->names(), (QStringList { "start", "add", "end" }));
}

// Every end refused: both failed, finished after the last answer.
void TestOcaFirmwareUpdate::allEndsFail()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(100);
    m_firmware->endStatus = OCASTATUS_DEVICE_ERROR;
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(update.startUpdate(pack, bothDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QVERIFY(spies.list(0).isEmpty());
    QCOMPARE(asSet(spies.list(1)), (QSet<CRemId> { RemA, RemB }));
    QCOMPARE(m_firmware->names().count("end"), 2);
    QCOMPARE(spies.texts(spies.logging).filter("End update process failed for device").size(), 2);
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
}

void TestOcaFirmwareUpdate::cancelIdle()
{
    COcaFirmwareUpdate update;
    Spies spies(update);
    update.cancelUpdate();
    QCOMPARE(spies.finished.count(), 1);
    QVERIFY(spies.list(0).isEmpty() && spies.list(1).isEmpty());
}

// Cancelled after the first packet: the second packet finishes, both get the end, and the end
// is reported with neither device in a list.
void TestOcaFirmwareUpdate::cancelMidTransfer()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(3 * 6076 + 2);
    COcaFirmwareUpdate update;
    Spies spies(update);
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, &update,
            &COcaFirmwareUpdate::cancelUpdate);
    QVERIFY(update.startUpdate(pack, bothDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QVERIFY(spies.list(0).isEmpty() && spies.list(1).isEmpty());
    QCOMPARE(spies.progress.count(), 1);
    QCOMPARE(m_firmware->names(),
             (QStringList { "start", "start", "add", "add", "add", "add", "end", "end" }));
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
    QTest::qWait(100);
    QCOMPARE(spies.finished.count(), 1);
}

// The package shrinks to nothing after the start: the image-data step sends nothing, the
// devices are failed and the update reports its end.
void TestOcaFirmwareUpdate::stepSendsNothing()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    const QString bin = writePackage(100);
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(update.startUpdate(pack, bothDevices(), nullptr, nullptr));
    QVERIFY(QFile::resize(bin, 0));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QVERIFY(spies.texts(spies.logging)
                .contains("Sending of image data called, but being at the end of the file."));
    QVERIFY(spies.list(0).isEmpty());
    QCOMPARE(asSet(spies.list(1)), (QSet<CRemId> { RemA, RemB }));
    QCOMPARE(m_firmware->names(), (QStringList { "start", "start" }));
}

// One device refuses packet 0 and its session then closes; the other is lost during packet 1.
// The end step left for the first sends nothing: the update still reports its end.
void TestOcaFirmwareUpdate::endStepSendsNothing()
{
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_stack->listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""), false,
                                           OcaString(""));
    const quint16 first = m_stack->controller().Connect(9000, parameters);
    const quint16 second = m_stack->controller().Connect(9000, parameters);
    QVERIFY(first > 1 && second > 1);
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(3 * 6076 + 2);
    m_firmware->refusedId = 0;
    COcaConnectionLostDelegate lost;
    COcaFirmwareUpdate update;
    Spies spies(update);
    quint16 refused = 0;
    bool closed = false;
    connect(
        &update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo, this, [&](const QString &text) {
            const auto match =
                QRegularExpression("^Add Image Data failed .*sessionId=(\\d+)").match(text);
            if (!match.hasMatch()) {
                return;
            }
            refused = quint16(match.captured(1).toUInt());
            m_stack->controller().Disconnect(refused);
            // Closed once a command to it no longer goes out.
            closed = Ocp1WaitFor([&] {
                return !OcaRootProxy::SendCommand(refused, 1, OcaMethodID(1, 1), std::tuple<>());
            });
        });
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this, [&](int) {
        m_firmware->addDelayMs = 200;
        const quint16 other = refused == first ? second : first;
        QTimer::singleShot(20, &lost, [&lost, other] { lost.OnConnectionLost(other); });
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not find handle"));
    QVERIFY(update.startUpdate(pack, { { RemA, first }, { RemB, second } }, &lost, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 10000);
    QVERIFY(closed);
    QVERIFY(spies.list(0).isEmpty());
    QCOMPARE(asSet(spies.list(1)), (QSet<CRemId> { RemA, RemB }));
    QVERIFY(spies.texts(spies.logging)
                .filter(QRegularExpression("^Failed to send end of update process to device "
                                           "1\\.0[56] \\(sessionId=\\d+\\)$"))
                .size() == 1);
    QCOMPARE(m_firmware->names().count("end"), 0);
    QTest::qWait(400);
    QCOMPARE(spies.finished.count(), 1);
    m_stack->controller().Disconnect(refused == first ? second : first);
}

// Destroyed while both packets are outstanding; the answers still arrive afterwards.
void TestOcaFirmwareUpdate::destroyedWithRequestsOutstanding()
{
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(3 * 6076 + 2);
    m_firmware->addDelayMs = 150;
    auto update = std::make_unique<COcaFirmwareUpdate>();
    int sent = 0;
    connect(update.get(), &COcaFirmwareUpdate::firmwareUpdateLoggingInfo, this,
            [&](const QString &text) { sent += text.startsWith("Send image data") ? 1 : 0; });
    QVERIFY(update->startUpdate(pack, bothDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(sent, 2, 5000);
    update.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_firmware->names().count("add"), 2, 5000);
    QTest::qWait(300);
    QCOMPARE(m_firmware->names().count("add"), 2);
    QCOMPARE(m_firmware->names().count("end"), 0);
}

bool TestOcaFirmwareUpdate::startRig()
{
    m_rig = std::make_unique<SimProcess>(
        QStringLiteral(AMPSIM_PROGRAM),
        QStringList { "--amp", "Vantor", "--remid", "1.05", "--count", "2", "--no-dnssd" });
    if (!m_rig->start()) {
        qWarning("the simulated amplifiers did not start: %s",
                 qPrintable(m_rig->startLines().join(' ')));
        return false;
    }
    for (int amp = 0; amp < 2; ++amp) {
        const QString remId = amp == 0 ? QStringLiteral("1.05") : QStringLiteral("1.06");
        const quint16 port = quint16(
            m_rig->startValue(QStringLiteral("amp %1 %2 ").arg(amp + 1).arg(remId)).toUInt());
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port,
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        m_rigSessions[amp] = m_stack->controller().Connect(9000, parameters);
        if (port == 0 || m_rigSessions[amp] <= 1) {
            return false;
        }
    }
    return true;
}

void TestOcaFirmwareUpdate::stopRig()
{
    for (quint16 &session : m_rigSessions) {
        if (session > 1) {
            m_stack->controller().Disconnect(session);
        }
        session = 0;
    }
    if (m_rig) {
        QVERIFY(m_rig->stop());
        m_rig.reset();
    }
}

QStringList TestOcaFirmwareUpdate::rigCalls(int amp, const QList<QByteArray> &packets)
{
    QStringList calls;
    const QStringList lines = m_rig->command(QStringLiteral("fw %1").arg(amp));
    if (lines.value(lines.size() - 1) != QLatin1String("ok")) {
        return { lines.join(' ') };
    }
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        // <amp> <kind> <id> <size> <sha256> <status>
        const QStringList words = line.split(' ');
        const QString kind = words.value(1);
        if (kind != QLatin1String("add")) {
            calls << QStringLiteral("%1/%2").arg(kind, words.value(5));
            continue;
        }
        const int id = words.value(2).toInt();
        const QByteArray packet = packets.value(id);
        const bool same = words.value(3).toInt() == packet.size() &&
            words.value(4).toLatin1() ==
                QCryptographicHash::hash(packet, QCryptographicHash::Sha256).toHex();
        calls << QStringLiteral("add%1/%2%3").arg(id).arg(words.value(5), same ? "" : " differs");
    }
    return calls;
}

namespace {
// The packets a package file goes out in: the 8-byte little-endian header (total length,
// packet count), then the file, 6076 bytes a packet.
QList<QByteArray> packetsOf(const QString &bin)
{
    QFile file(bin);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray content = file.readAll();
    const quint32 total = quint32(content.size()) + 8;
    const quint32 count = (total + 6075) / 6076;
    QByteArray all(8, '\0');
    qToLittleEndian<quint32>(total, all.data());
    qToLittleEndian<quint32>(count, all.data() + 4);
    all += content;
    QList<QByteArray> packets;
    for (int at = 0; at < all.size(); at += 6076) {
        packets << all.mid(at, 6076);
    }
    return packets;
}
} // namespace

// Whole updates of both amplifiers with faults set at them beforehand: the lists, exactly one
// end, and every call each amplifier got, packets byte for byte.
void TestOcaFirmwareUpdate::rigUpdate_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QList<CRemId>>("succeeded");
    QTest::addColumn<QList<CRemId>>("failed");
    QTest::addColumn<QString>("callsA");
    QTest::addColumn<QString>("callsB");
    const QString all = QStringLiteral("start/0 add0/0 add1/0 add2/0 end/0");
    QTest::newRow("both succeed") << QStringList() << QList<CRemId> { RemA, RemB }
                                  << QList<CRemId>() << all << all;
    QTest::newRow("1.06 refuses packet 1")
        << QStringList { "fault 2 fw-refuse 1 10" } << QList<CRemId> { RemA }
        << QList<CRemId> { RemB } << all << "start/0 add0/0 add1/10 end/0";
    QTest::newRow("1.05 refuses packet 0")
        << QStringList { "fault 1 fw-refuse 0 8" } << QList<CRemId> { RemB }
        << QList<CRemId> { RemA } << "start/0 add0/8 end/0" << all;
    QTest::newRow("all ends fail")
        << QStringList { "fault all fw-end 10" } << QList<CRemId>() << QList<CRemId> { RemA, RemB }
        << "start/0 add0/0 add1/0 add2/0 end/10"
        << "start/0 add0/0 add1/0 add2/0 end/10";
}

void TestOcaFirmwareUpdate::rigUpdate()
{
    QFETCH(QStringList, faults);
    QFETCH(QList<CRemId>, succeeded);
    QFETCH(QList<CRemId>, failed);
    QFETCH(QString, callsA);
    QFETCH(QString, callsB);
    QVERIFY(startRig());
    for (const QString &fault : faults) {
        QCOMPARE(m_rig->command(fault).last(), QStringLiteral("ok"));
    }
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    const QString bin = writePackage(12145);
    COcaFirmwareUpdate update;
    Spies spies(update);
    QVERIFY(update.startUpdate(pack, rigDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 20000);
    QCOMPARE(asSet(spies.list(0)), asSet(succeeded));
    QCOMPARE(asSet(spies.list(1)), asSet(failed));
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
    const QList<QByteArray> packets = packetsOf(bin);
    QCOMPARE(packets.size(), 3);
    QCOMPARE(rigCalls(1, packets).join(' '), callsA);
    QCOMPARE(rigCalls(2, packets).join(' '), callsB);
    QTest::qWait(200);
    QCOMPARE(spies.finished.count(), 1);
}

// 1.06 drops every connection after the first packet: the controller's loss fails it, it gets
// no end, and 1.05 is updated.
void TestOcaFirmwareUpdate::rigDropMidTransfer()
{
    QVERIFY(startRig());
    COcaConnectionLostDelegate lost;
    QVERIFY(m_stack->handler().RegisterConnectionLostEventHandler(&lost));
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    const QString bin = writePackage(12145);
    COcaFirmwareUpdate update;
    Spies spies(update);
    const quint16 portB = quint16(m_rig->startValue(QStringLiteral("amp 2 1.06 ")).toUInt());
    bool dropped = false;
    bool refused = false;
    // Before packet 1 goes out; no event loop runs here, so the loss arrives afterwards.
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this, [&](int) {
        if (spies.progress.count() != 1) {
            return;
        }
        // Dropped once the amplifier says so: it closes its port first and then its sessions,
        // and a packet that reached a session still open in between would be read after the
        // drop. The answer is awaited without running events: the update must not hear of the
        // loss before packet 1 is on its way.
        dropped = m_rig->commandOk(QStringLiteral("fault 2 drop"), 10000,
                                   SimProcess::WhileSilent::HoldEvents);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, portB);
        refused = !probe.waitForConnected(5000) &&
            probe.error() == QAbstractSocket::ConnectionRefusedError;
    });
    QVERIFY(update.startUpdate(pack, rigDevices(), &lost, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 20000);
    m_stack->handler().UnregisterConnectionLostEventHandler(&lost);
    QVERIFY(dropped);
    QVERIFY(refused);
    QCOMPARE(spies.list(0), QList<CRemId> { RemA });
    QCOMPARE(spies.list(1), QList<CRemId> { RemB });
    const QList<QByteArray> packets = packetsOf(bin);
    QCOMPARE(rigCalls(1, packets).join(' '), QStringLiteral("start/0 add0/0 add1/0 add2/0 end/0"));
    QCOMPARE(rigCalls(2, packets).join(' '), QStringLiteral("start/0 add0/0"));
    QTest::qWait(200);
    QCOMPARE(spies.finished.count(), 1);
    m_rigSessions[1] = 0; // gone with the drop
}

// Cancelled at the first progress: the packet under way finishes, both get the end, the end is
// reported after the last end answer with neither in a list.
void TestOcaFirmwareUpdate::rigCancelMidTransfer()
{
    QVERIFY(startRig());
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    const QString bin = writePackage(12145);
    COcaFirmwareUpdate update;
    Spies spies(update);
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, &update,
            &COcaFirmwareUpdate::cancelUpdate);
    QVERIFY(update.startUpdate(pack, rigDevices(), nullptr, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count(), 1, 20000);
    QVERIFY(spies.list(0).isEmpty() && spies.list(1).isEmpty());
    const QList<QByteArray> packets = packetsOf(bin);
    for (int amp : { 1, 2 }) {
        QCOMPARE(rigCalls(amp, packets).join(' '), QStringLiteral("start/0 add0/0 add1/0 end/0"));
    }
    QCOMPARE(update.state(), int(COcaFirmwareUpdate::Idle));
    QTest::qWait(200);
    QCOMPARE(spies.finished.count(), 1);
}

// Destroyed while both starts wait at stalled amplifiers; their answers arrive afterwards and
// reach nothing, and nothing more is sent.
void TestOcaFirmwareUpdate::rigDestroyedWithRequestsOutstanding()
{
    QVERIFY(startRig());
    const QString pack = writePack("UPDATEPACK FILE=\"fw.bin\"\n");
    writePackage(12145);
    QCOMPARE(m_rig->command(QStringLiteral("fault all stall 600")).last(), QStringLiteral("ok"));
    auto update = std::make_unique<COcaFirmwareUpdate>();
    QSignalSpy finished(update.get(), &COcaFirmwareUpdate::firmwareUpdateFinished);
    QVERIFY(update->startUpdate(pack, rigDevices(), nullptr, nullptr));
    update.reset();
    QTRY_COMPARE_WITH_TIMEOUT(rigCalls(1, {}).join(' '), QStringLiteral("start/0"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(rigCalls(2, {}).join(' '), QStringLiteral("start/0"), 5000);
    QTest::qWait(500);
    QCOMPARE(rigCalls(1, {}).join(' '), QStringLiteral("start/0"));
    QCOMPARE(rigCalls(2, {}).join(' '), QStringLiteral("start/0"));
    QCOMPARE(finished.count(), 0);
}

QTEST_GUILESS_MAIN(TestOcaFirmwareUpdate)
#include "tst_ocafirmwareupdate.moc"
