// The tool's transfer of the initial package to two simulated amplifiers (2.05 and 2.06) over
// the tool's own OCA controller: packets of 3004 bytes checked byte for byte in the amplifiers'
// records, the progress, each device's end before the whole end, a refused packet, a lost
// connection, a cancel, and the checks before anything is sent, in the tool's wording.
#include "COcaCtrl.h"
#include "COcaFirmwareUpdate.h"
#include "SimProcess.h"
#include "ToolTestSupport.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <QtTest>

#include <memory>

using quorvel::CoreLib::DataTypes::CRemId;

namespace {

const CRemId RemA(2, 5);
const CRemId RemB(2, 6);

// The packets a package goes out in: the 8-byte little-endian header (total length, packet
// count), then the file, 3004 bytes a packet.
QList<QByteArray> packetsOf(const QByteArray &content)
{
    const quint32 total = quint32(content.size()) + 8;
    const quint32 count = (total + 3003) / 3004;
    QByteArray all(8, '\0');
    qToLittleEndian<quint32>(total, all.data());
    qToLittleEndian<quint32>(count, all.data() + 4);
    all += content;
    QList<QByteArray> packets;
    for (int at = 0; at < all.size(); at += 3004) {
        packets << all.mid(at, 3004);
    }
    return packets;
}

} // namespace

class TestToolPackageTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void transfers_data();
    void transfers();
    void refusedStarts_data();
    void refusedStarts();

private:
    // The calls amplifier amp recorded: "kind<id>/<status>" (id only for packets), a packet
    // marked when its size or SHA-256 is not that of the package's packet.
    QStringList calls(int amp);
    QList<COcaFirmwareUpdate::Device> devices() const
    {
        return { { RemA, m_sessions[0] }, { RemB, m_sessions[1] } };
    }

    ToolTest::PrivateSettings m_settings;
    std::unique_ptr<quorvel::TovanUpdate::COcaCtrl> m_ctrl;
    std::unique_ptr<SimProcess> m_rig;
    quint16 m_sessions[2] = { 0, 0 };
    QTemporaryDir m_dir;
    QString m_pack;
    QList<QByteArray> m_packets;
};

void TestToolPackageTransfer::initTestCase()
{
    const QString missing = SimProcess::missingOcaDevice();
    if (!missing.isEmpty()) {
        QFAIL(qPrintable(missing));
    }
    QVERIFY(ToolTest::writeFirmwareFolder(m_dir.path(), false));
    m_pack = m_dir.filePath(QStringLiteral("Tovan_ReInit/a.update"));
    m_packets = packetsOf(ToolTest::firmwareBytes(QStringLiteral("pkg.bin")));
    m_rig = std::make_unique<SimProcess>(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("2.05"), 2));
    const QVector<quint16> ports = m_rig->startPorts();
    QCOMPARE(ports.size(), 2);
    m_ctrl = std::make_unique<quorvel::TovanUpdate::COcaCtrl>();
    // Without an mDNS daemon the browse fails; sessions are opened by address.
    m_ctrl->startupOca();
    for (int amp = 0; amp < 2; ++amp) {
        m_sessions[amp] = m_ctrl->connectToDevice(QStringLiteral("127.0.0.1"), ports[amp], false,
                                                  QStringLiteral("Quorvel Tovan"));
        QVERIFY(m_sessions[amp] != 0);
    }
}

void TestToolPackageTransfer::cleanupTestCase()
{
    if (m_ctrl) {
        for (quint16 session : m_sessions) {
            m_ctrl->disconnectFromDevice(session);
        }
        m_ctrl->shutdownOca();
    }
    if (m_rig) {
        QVERIFY(m_rig->stop());
    }
}

void TestToolPackageTransfer::init()
{
    QVERIFY(m_rig->commandOk(QStringLiteral("fw all clear")));
    QVERIFY(m_rig->commandOk(QStringLiteral("clear all")));
}

QStringList TestToolPackageTransfer::calls(int amp)
{
    QStringList result;
    const QStringList lines = m_rig->command(QStringLiteral("fw %1").arg(amp));
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        // <amp> <kind> <id> <size> <sha256> <status>
        const QStringList words = line.split(' ');
        if (words.value(1) != QLatin1String("add")) {
            result << QStringLiteral("%1/%2").arg(words.value(1), words.value(5));
            continue;
        }
        const QByteArray packet = m_packets.value(words.value(2).toInt());
        const bool same = words.value(3).toInt() == packet.size() &&
            words.value(4).toLatin1() ==
                QCryptographicHash::hash(packet, QCryptographicHash::Sha256).toHex();
        result << QStringLiteral("add%1/%2%3")
                      .arg(words.value(2), words.value(5), same ? "" : " differs");
    }
    return result;
}

// Whole transfers with a fault set beforehand or an action at the first progress: the signals
// in order and every call each amplifier got.
void TestToolPackageTransfer::transfers_data()
{
    QTest::addColumn<QString>("fault"); // a command to the rig first
    QTest::addColumn<QString>("action"); // at the first progress: cancel, lose
    QTest::addColumn<QString>("expected"); // what the transfer said, in order
    QTest::addColumn<QString>("callsA");
    QTest::addColumn<QString>("callsB");
    const QString all = QStringLiteral("start/0 add0/0 add1/0 add2/0 add3/0 end/0");
    QTest::newRow("both")
        << QString() << QString()
        << "progress 50 | progress 75 | progress 100 | delivered 2.05 | delivered 2.06 | "
           "finished 2.05,2.06 / "
        << all << all;
    QTest::newRow("2.06 refuses packet 1")
        << "fault 2 fw-refuse 1 10" << QString()
        << "progress 50 | progress 75 | progress 100 | delivered 2.05 | finished 2.05 / 2.06" << all
        << "start/0 add0/0 add1/10 end/0";
    QTest::newRow("2.06 lost mid-step")
        << QString() << "lose"
        << "progress 50 | lost | progress 75 | progress 100 | delivered 2.05 | finished 2.05 / 2.06"
        << all << "start/0 add0/0 add1/0";
    QTest::newRow("cancelled") << QString() << "cancel"
                               << "progress 50" << QString() << QString();
}

void TestToolPackageTransfer::transfers()
{
    QFETCH(QString, fault);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QFETCH(QString, callsA);
    QFETCH(QString, callsB);
    if (!fault.isEmpty()) {
        QVERIFY(m_rig->commandOk(fault));
    }
    COcaFirmwareUpdate update;
    QStringList said;
    QStringList logged;
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateStepProgress, this, [&](int progress) {
        said << QStringLiteral("progress %1").arg(progress);
        if (said.size() > 1) {
            return;
        }
        if (action == QLatin1String("cancel")) {
            update.cancelUpdate();
        } else if (action == QLatin1String("lose")) {
            // Once packet 1 is out, before its answers come.
            QTimer::singleShot(0, &update, [&] {
                said << QStringLiteral("lost");
                update.onConnectionLost(m_sessions[1]);
            });
        }
    });
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateTransferFinishedForDevice, this,
            [&](const CRemId &remId) { said << QStringLiteral("delivered ") + remId.toString(); });
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateFinished, this,
            [&](const QList<CRemId> &good, const QList<CRemId> &bad) {
                const auto text = [](const QList<CRemId> &ids) {
                    QStringList out;
                    for (const CRemId &id : ids) {
                        out << id.toString();
                    }
                    std::sort(out.begin(), out.end());
                    return out.join(',');
                };
                said << QStringLiteral("finished %1 / %2").arg(text(good), text(bad));
            });
    connect(&update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo, this,
            [&](const QString &line) { logged << line; });
    QList<COcaFirmwareUpdate::Device> list = devices();
    QVERIFY(update.startUpdate(m_pack, list));
    QCOMPARE(logged.value(0),
             QStringLiteral("Analyze: Number of packets to send to each device: 4"));
    if (action == QLatin1String("cancel")) {
        // Both still get the end; nothing reports it.
        QTRY_VERIFY_WITH_TIMEOUT(calls(1).contains("end/0") && calls(2).contains("end/0"), 10000);
        QTest::qWait(300);
        QCOMPARE(said.join(" | "), expected);
        QCOMPARE(calls(1).join(' '), QStringLiteral("start/0 add0/0 add1/0 end/0"));
        QCOMPARE(calls(2).join(' '), QStringLiteral("start/0 add0/0 add1/0 end/0"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(said.filter(QRegularExpression("^finished ")).size() == 1, 20000);
    QCOMPARE(said.join(" | "), expected);
    QCOMPARE(calls(1).join(' '), callsA);
    QTRY_COMPARE(calls(2).join(' '), callsB);
    if (action == QLatin1String("lose")) {
        QVERIFY(logged.contains(
            QStringLiteral("Lost connection to device 2.06 (sessionId=%1).").arg(m_sessions[1])));
    }
    QTest::qWait(200);
    QCOMPARE(said.filter(QRegularExpression("^finished ")).size(), 1);
}

// The refusals before anything is sent: false, the tool's texts, no end, no call.
void TestToolPackageTransfer::refusedStarts_data()
{
    QTest::addColumn<QByteArray>("pack"); // the pack's content; "-": none, "dir": a folder
    QTest::addColumn<qint64>("package"); // the package's size; -1: none
    QTest::addColumn<bool>("withDevices");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("logging");
    const QByteArray pack = "UPDATEPACK FILE=\"fw.bin\"\n";
    QTest::newRow("no devices") << pack << qint64(10) << false << QString()
                                << "Empty device list for firmware update.";
    QTest::newRow("no pack") << QByteArray("-") << qint64(10) << true
                             << "Failed to open or parse the update file."
                             << "Update file '%pack' does not exist.";
    QTest::newRow("pack unopenable")
        << QByteArray("dir") << qint64(10) << true << "Failed to open or parse the update file."
        << "Failed to open file '%pack'.";
    QTest::newRow("pack without a name")
        << QByteArray("UPDATE FILE=\"fw.bin\"\n") << qint64(10) << true
        << "Failed to open or parse the update file."
        << "Cannot extract name of binary package file from '%pack'.";
    QTest::newRow("name outside the folder")
        << QByteArray("UPDATEPACK FILE=\"../x.bin\"\n") << qint64(10) << true
        << "Failed to open or parse the update file."
        << "Package file name '../x.bin' in '%pack' is not inside the folder of the update file.";
    QTest::newRow("no package") << pack << qint64(-1) << true
                                << "Package file for update does not exist."
                                << "File '%bin' does not exist.";
    QTest::newRow("empty package")
        << pack << qint64(0) << true << "Package file for update is empty."
        << "File '%bin' is empty.";
    QTest::newRow("package too big")
        << pack << Q_INT64_C(4294967288) << true << "Package file for update too big."
        << "File '%bin' size too big: 4294967288.";
}

void TestToolPackageTransfer::refusedStarts()
{
    QFETCH(QByteArray, pack);
    QFETCH(qint64, package);
    QFETCH(bool, withDevices);
    QFETCH(QString, status);
    QFETCH(QString, logging);
    QTemporaryDir dir;
    const QString packPath = dir.filePath(QStringLiteral("p/u.update"));
    const QString bin = dir.filePath(QStringLiteral("p/fw.bin"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("p")));
    QFile::link(QStringLiteral("/etc/hostname"), dir.filePath(QStringLiteral("x.bin")));
    if (pack == "dir") {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("p/u.update")));
    } else if (pack != "-") {
        QFile file(packPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pack) == pack.size());
    }
    if (package >= 0) {
        QFile file(bin);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize(package)) {
            QSKIP("No sparse file of that size in the temporary folder");
        }
    }
    COcaFirmwareUpdate update;
    QSignalSpy finished(&update, &COcaFirmwareUpdate::firmwareUpdateFinished);
    QSignalSpy statuses(&update, &COcaFirmwareUpdate::firmwareUpdateStatusInfo);
    QSignalSpy logs(&update, &COcaFirmwareUpdate::firmwareUpdateLoggingInfo);
    QList<COcaFirmwareUpdate::Device> list;
    if (withDevices) {
        list = devices();
    }
    QVERIFY(!update.startUpdate(packPath, list));
    QCOMPARE(statuses.count(), status.isEmpty() ? 0 : 1);
    if (!status.isEmpty()) {
        QCOMPARE(statuses.at(0).at(0).toString(), status);
    }
    QCOMPARE(logs.count(), 1);
    QCOMPARE(logs.at(0).at(0).toString(),
             QString(logging).replace("%pack", packPath).replace("%bin", bin));
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QVERIFY(calls(1).isEmpty() && calls(2).isEmpty());
}

QTEST_GUILESS_MAIN(TestToolPackageTransfer)
#include "tst_toolpackagetransfer.moc"
