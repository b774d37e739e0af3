// The simulated OCA amplifiers: their object table and rigs answering on loopback.
#include "Aes70Node.h"
#include "AmpRoutinesCheck.h"
#include "SimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

#include <csignal>

#include <unistd.h>

namespace {
QStringList listObjects(const QString &model)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(AMPSIM_PROGRAM),
                  { QStringLiteral("--amp"), model, QStringLiteral("--list-objects") });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Calls method level.index of an object with the given parameters (count, then bytes) over
// OCP.1; the status of the answer, or -1 when none came. The answer's parameter count and
// bytes land in results.
int callMethod(QTcpSocket &socket, quint32 objectNumber, quint16 level, quint16 methodIndex,
               quint8 count, const QByteArray &parameters, QByteArray *results = nullptr)
{
    static quint32 handle = 0;
    const quint32 commandSize = 17 + quint32(parameters.size());
    QByteArray pdu;
    QDataStream out(&pdu, QIODevice::WriteOnly); // big-endian
    out << quint8(0x3B) << quint16(1) << quint32(9 + commandSize) << quint8(1) << quint16(1);
    out << commandSize << ++handle << objectNumber << level << methodIndex << count;
    pdu += parameters;
    socket.write(pdu);
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    // The PDU's whole length is in its header.
    const auto whole = [&answer] {
        return answer.size() >= 7 &&
            answer.size() >= 1 + int(qFromBigEndian<quint32>(answer.constData() + 3));
    };
    while (!whole() && waited.elapsed() < 5000) {
        socket.waitForReadyRead(100);
        answer += socket.readAll();
    }
    if (!whole() || answer.size() < 20)
        return -1;
    if (results != nullptr)
        *results = answer.mid(19);
    return quint8(answer.at(18));
}

// Method 3.index of an agent.
int callAgent(QTcpSocket &socket, quint32 objectNumber, quint16 methodIndex, quint8 count,
              const QByteArray &parameters)
{
    return callMethod(socket, objectNumber, 3, methodIndex, count, parameters);
}

// A method of the preset agent (ONo 10003) with one preset number.
int callPreset(QTcpSocket &socket, quint16 methodIndex, quint8 preset)
{
    return callAgent(socket, 10003, methodIndex, 1, QByteArray(1, char(preset)));
}

// Starts a rig of one and connects to its amplifier over OCP.1.
bool startAndConnect(SimProcess &rig, QTcpSocket &socket)
{
    if (!rig.start())
        return false;
    socket.connectToHost(QHostAddress::LocalHost,
                         quint16(rig.startValue(QStringLiteral("amp 1 1.01 ")).toUInt()));
    return socket.waitForConnected(5000);
}

// The listing line of an object number, empty when there is none.
QString lineOf(const QStringList &lines, const QString &objectNumber)
{
    for (const QString &line : lines) {
        if (line.startsWith(objectNumber + QLatin1Char(' ')))
            return line;
    }
    return QString();
}
} // namespace

class TestAmpOca : public QObject
{
    Q_OBJECT

private slots:
    void objectTable_data()
    {
        QTest::addColumn<QString>("objectNumber");
        QTest::addColumn<QString>("expected"); // empty: absent
        QTest::newRow("speaker id, channel 2")
            << "0x10010214"
            << "0x10010214 OcaInt32Actuator Config_SpeakerId 2 0 1.1.1.1.4";
        QTest::newRow("EQ band of record 17, channel 1")
            << "0x111087FF"
            << "0x111087FF CqvOcaFilterLx EqBand 1 17 1.1.1.32768";
        QTest::newRow("no worker for the device name") << "0x1000010D" << QString();
        QTest::newRow("login level") << "0x00002710"
                                     << "0x00002710 CqvOcaLoginLevel LoginLevel 0 0 -";
        QTest::newRow("presets") << "0x00002713"
                                 << "0x00002713 CqvOcaAmpPreset AmpPreset 0 0 -";
    }
    void objectTable()
    {
        QFETCH(QString, objectNumber);
        QFETCH(QString, expected);
        const QStringList lines = listObjects(QStringLiteral("A7000707"));
        QVERIFY(lines.size() > 10);
        QCOMPARE(lineOf(lines, objectNumber), expected);
    }

    void vantorHasOneChannel()
    {
        const QStringList lines = listObjects(QStringLiteral("Vantor"));
        QVERIFY(lines.size() > 5);
        for (const QString &line : lines.mid(1))
            QVERIFY2(line.section(QLatin1Char(' '), 3, 3).toInt() <= 1, qPrintable(line));
        // Every agent once, and no object number twice.
        QSet<QString> numbers;
        for (const QString &line : lines.mid(1))
            numbers.insert(line.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(numbers.size(), lines.size() - 1);
        QVERIFY(!lineOf(lines, QStringLiteral("0x00002711")).isEmpty());
        QVERIFY(!lineOf(lines, QStringLiteral("0x00002712")).isEmpty());
    }

    void unknownModelOrRangeIsRefused()
    {
        for (const QStringList &arguments :
             { QStringList { "--amp", "NoSuchModel" },
               QStringList { "--amp", "Vantor", "--remid", "99.62", "--count", "3" } }) {
            QProcess process;
            process.start(QStringLiteral(AMPSIM_PROGRAM), arguments);
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished(30000));
            QVERIFY2(process.exitCode() != 0, qPrintable(arguments.join(' ')));
        }
    }

    // A rig of three: each answers OCP.1 connections on loopback, lists its objects, and
    // every child is gone after EOF.
    void rigAnswersOnLoopback()
    {
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM),
                       { QStringLiteral("--amp"), QStringLiteral("Tovan"),
                         QStringLiteral("--remid"), QStringLiteral("1.01"),
                         QStringLiteral("--count"), QStringLiteral("3"),
                         QStringLiteral("--no-dnssd") });
        QVERIFY2(rig.start(), qPrintable(rig.startLines().join('\n')));
        QStringList remIds;
        for (const QString &line : rig.startLines()) {
            if (!line.startsWith(QLatin1String("amp ")))
                continue;
            remIds << line.section(QLatin1Char(' '), 2, 2);
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost,
                                 quint16(line.section(' ', 3, 3).toUInt()));
            QVERIFY2(socket.waitForConnected(5000), qPrintable(line));
        }
        QCOMPARE(remIds, QStringList({ "1.01", "1.02", "1.03" }));

        const QStringList table = listObjects(QStringLiteral("Tovan"));
        const QStringList listed = rig.command(QStringLiteral("list 2"));
        QCOMPARE(listed.last(), QStringLiteral("ok"));
        QCOMPARE(listed.size() - 1, table.size() - 1);
        QVERIFY(listed.first().startsWith(QLatin1String("2 0x")));
        QVERIFY(rig.command(QStringLiteral("list 4")).last().startsWith(QLatin1String("error")));

        // Values live in each amplifier's own objects.
        QCOMPARE(rig.get(2, QStringLiteral("Fixed_SerNr")), QStringLiteral("1000002"));
        // A text sensor reads as a controller reads it and is not set from outside: each
        // amplifier its own firmware version, its network identity, the other texts empty.
        QCOMPARE(rig.get(1, QStringLiteral("Fixed_FirmwareVersion")), QStringLiteral("V1.4.2 2301"));
        QCOMPARE(rig.get(2, QStringLiteral("Fixed_FirmwareVersion")), QStringLiteral("V1.4.2 2302"));
        QCOMPARE(rig.get(2, QStringLiteral("Fixed_MACAddr")), QStringLiteral("00:1B:C5:0F:42:42"));
        QCOMPARE(rig.get(2, QStringLiteral("Status_IpAddr")), QStringLiteral("127.0.0.1"));
        QCOMPARE(rig.get(2, QStringLiteral("Input_Digital_SampleStatus"), 0, 1), QString());
        QCOMPARE(rig.get(2, QStringLiteral("Error_ErrorText")), QString());
        QVERIFY(rig.command(QStringLiteral("set 2 Fixed_FirmwareVersion 0 0 V9")).last().startsWith(QLatin1String("error")));
        const QString before = rig.get(1, QStringLiteral("Config_PotiLevel"), 1);
        QVERIFY(!before.isEmpty());
        QCOMPARE(rig.command(QStringLiteral("set 2 Config_PotiLevel 1 0 -6.5")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(rig.get(2, QStringLiteral("Config_PotiLevel"), 1), QStringLiteral("-6.5"));
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 1), before);
        for (const QString &refused : { QStringLiteral("set 2 Config_PotiLevel 1 0 1000"),
                                        QStringLiteral("set 2 Config_PotiLevel 1 0 loud"),
                                        QStringLiteral("set 2 NoSuchObject 0 0 1") })
            QVERIFY2(rig.command(refused).last().startsWith(QLatin1String("error")),
                     qPrintable(refused));
        QCOMPARE(rig.get(2, QStringLiteral("Config_PotiLevel"), 1), QStringLiteral("-6.5"));
        // A delay reads and sets in milliseconds, as the driver names it.
        QCOMPARE(rig.get(2, QStringLiteral("ChStatus_MsDelay"), 1), QStringLiteral("0"));
        QCOMPARE(rig.command(QStringLiteral("set 2 ChStatus_MsDelay 1 0 2.5")).last(), QStringLiteral("ok"));
        QCOMPARE(rig.get(2, QStringLiteral("ChStatus_MsDelay"), 1), QStringLiteral("2.5"));

        // An EQ band's values are those of the band object at field 255 of box 7.
        QCOMPARE(rig.get(2, QStringLiteral("Eq_Fg"), 1, 3), QStringLiteral("1000"));
        const QStringList band = rig.command(QStringLiteral("set 2 Eq_Fg 1 3 250"));
        QCOMPARE(band.last(), QStringLiteral("ok"));
        QVERIFY2(band.first().startsWith(QLatin1String("2 0x103087FF CqvOcaFilterLx ")),
                 qPrintable(band.first()));
        QCOMPARE(rig.get(2, QStringLiteral("Eq_Fg"), 1, 3), QStringLiteral("250"));
        QCOMPARE(rig.get(2, QStringLiteral("Eq_Fg"), 1, 4), QStringLiteral("1000"));
        QCOMPARE(rig.get(2, QStringLiteral("Eq_Q"), 1, 3), QStringLiteral("0.7"));
        QVERIFY(rig.command(QStringLiteral("get 2 Eq_Fg 1 99"))
                    .last()
                    .startsWith(QLatin1String("error")));

        // The device name is read without a text and set with one, per amplifier.
        QCOMPARE(rig.command(QStringLiteral("name 3")),
                 QStringList({ "3 name Tovan 3", "ok" }));
        QVERIFY(rig.commandOk(QStringLiteral("name 3 Stage left")));
        QCOMPARE(rig.command(QStringLiteral("name 3")),
                 QStringList({ "3 name Stage left", "ok" }));
        QCOMPARE(rig.command(QStringLiteral("name 2")).value(0), QStringLiteral("2 name Tovan 2"));
        QVERIFY(rig.stop());
    }

    // Preset save and load over OCP.1 restore the values at save; an unsaved or unknown
    // preset is refused.
    void presetsKeepValues()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--no-dnssd") });
        QTcpSocket socket;
        QVERIFY(startAndConnect(rig, socket));
        enum { Clear = 2, Load = 3, Save = 4 };
        QCOMPARE(rig.command(QStringLiteral("set 1 Config_PotiLevel 2 0 -6.5")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(callPreset(socket, Save, 3), 0);
        QCOMPARE(rig.command(QStringLiteral("set 1 Config_PotiLevel 2 0 -12")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(callPreset(socket, Load, 3), 0);
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("-6.5"));
        QCOMPARE(callPreset(socket, Clear, 3), 0);
        QCOMPARE(callPreset(socket, Load, 3), 10); // processing failed
        QCOMPARE(callPreset(socket, Save, 21), 7); // out of range
        QVERIFY(rig.stop());
    }

    // Live values walk within the object's range while live is on and stand still after off.
    void liveValues()
    {
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM),
                       { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--seed"),
                         QStringLiteral("5"), QStringLiteral("--no-dnssd") });
        QVERIFY(rig.start());
        QCOMPARE(rig.startValue(QStringLiteral("seed ")), QStringLiteral("5"));
        const QString name = QStringLiteral("ChStatus_SpeakerImpedance");
        const QString first = rig.get(1, name, 1);
        QVERIFY(!first.isEmpty());
        QCOMPARE(rig.command(QStringLiteral("live all on 20")).last(), QStringLiteral("ok"));
        QString now = first;
        QElapsedTimer waited;
        waited.start();
        while (now == first && waited.elapsed() < 2000) {
            QTest::qWait(50);
            now = rig.get(1, name, 1);
        }
        QVERIFY2(now != first, qPrintable(now));
        QCOMPARE(rig.command(QStringLiteral("live 1 off")).last(), QStringLiteral("ok"));
        const QString stopped = rig.get(1, name, 1);
        QTest::qWait(200);
        QCOMPARE(rig.get(1, name, 1), stopped);
        // Within the database's range (list's value column).
        for (const QString &line : rig.command(QStringLiteral("list 1"))) {
            if (line.contains(QLatin1String(" ChStatus_AmpTemperature "))) {
                const double value = line.section(' ', 6, 6).toDouble();
                QVERIFY2(value >= 20 && value <= 80, qPrintable(line));
            }
        }
        QVERIFY(
            rig.command(QStringLiteral("live 1 on -5")).last().startsWith(QLatin1String("error")));
        // A status value can also be set by hand.
        QCOMPARE(rig.command(QStringLiteral("set 1 ChStatus_AmpTemperature 2 0 55")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(rig.get(1, QStringLiteral("ChStatus_AmpTemperature"), 2), QStringLiteral("55"));
        QVERIFY(rig.stop());
    }

    // The amplifier's own routines run as a system check needs them.
    void routinesRun()
    {
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM),
                       { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--no-dnssd") });
        QVERIFY(rig.start());
        const QString failed = quorvel::Testing::checkAmpRoutines(rig, 1, 2);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(rig.stop());
    }

    // The device-time manager (ONo 9) runs on from a time set over OCP.1.
    void clockIsKept()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Vantor"), QStringLiteral("--no-dnssd") });
        QTcpSocket socket;
        QVERIFY(startAndConnect(rig, socket));
        const auto now = [&socket] {
            QByteArray results;
            if (callMethod(socket, 9, 3, 1, 0, {}, &results) != 0 || results.size() != 9)
                return quint64(0);
            return qFromBigEndian<quint64>(results.constData() + 1) >> 32; // whole seconds
        };
        const quint64 host = quint64(QDateTime::currentSecsSinceEpoch()) + 2208988800ULL;
        QVERIFY2(qAbs(qint64(now() - host)) <= 3, qPrintable(QString::number(now())));
        QByteArray set(8, '\0');
        qToBigEndian(quint64(4000000000ULL) << 32, set.data());
        QCOMPARE(callMethod(socket, 9, 3, 2, 1, set), 0);
        QTest::qWait(1100);
        const quint64 later = now();
        QVERIFY2(later >= 4000000001ULL && later <= 4000000005ULL,
                 qPrintable(QString::number(later)));
        QVERIFY(rig.stop());
    }

    // The clear-settings agent (ONo 10002) restores the defaults of what its method names.
    void clearsRestoreDefaults()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--no-dnssd") });
        QTcpSocket socket;
        QVERIFY(startAndConnect(rig, socket));
        for (const char *line :
             { "set 1 Config_PotiLevel 2 0 -6.5", "set 1 Eq_Fg 1 3 250", "set 1 Eq_Fg 2 3 300" })
            QCOMPARE(rig.command(QLatin1String(line)).last(), QStringLiteral("ok"));

        // ClearEQ, channel 1, every record: uint8 1, uint16 0.
        QCOMPARE(callAgent(socket, 10002, 4, 2, QByteArray::fromHex("010000")), 0);
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Fg"), 1, 3), QStringLiteral("1000"));
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Fg"), 2, 3), QStringLiteral("300"));
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("-6.5"));

        // ClearSettings: everything.
        QCOMPARE(callAgent(socket, 10002, 32, 0, QByteArray()), 0);
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Fg"), 2, 3), QStringLiteral("1000"));
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("0"));
        QVERIFY(rig.stop());
    }

    // Outside a private network namespace the listen socket is on loopback only;
    // --all-interfaces, or a namespace whose only links are lo and the test scripts' veth pair
    // (as scripts/in-netns.sh makes it; no need to read another process's namespace), opens it
    // to the namespace's other addresses, as the first start-up line says.
    void listenAddress_data()
    {
        QTest::addColumn<bool>("allInterfaces");
        QTest::newRow("default") << false;
        QTest::newRow("all interfaces") << true;
    }
    void listenAddress()
    {
        QFETCH(bool, allInterfaces);
        const QHostAddress other(QStringLiteral("192.0.2.1"));
        bool present = false;
        for (const QHostAddress &address : QNetworkInterface::allAddresses())
            present = present || address == other;
        if (!present)
            QSKIP("no 192.0.2.1 here (run inside scripts/in-netns.sh)");
        QStringList arguments { QStringLiteral("--amp"), QStringLiteral("Vantor"),
                                QStringLiteral("--no-dnssd") };
        if (allInterfaces)
            arguments << QStringLiteral("--all-interfaces");
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM), arguments);
        QVERIFY(rig.start());
        const quint16 port = quint16(rig.startValue(QStringLiteral("amp 1 1.01 ")).toUInt());
        bool ownLinksOnly = true;
        for (const QNetworkInterface &link : QNetworkInterface::allInterfaces()) {
            ownLinksOnly = ownLinksOnly &&
                QStringList({ "lo", "tesk0", "tesk1" }).contains(link.name());
        }
        const bool open = allInterfaces || ownLinksOnly;
        QCOMPARE(rig.startValue(QStringLiteral("listen ")).startsWith(QLatin1String("all interfaces")),
                 open);
        QTcpSocket socket;
        socket.connectToHost(other, port);
        QCOMPARE(socket.waitForConnected(3000), open);
        QTcpSocket local;
        local.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(local.waitForConnected(3000));
        QVERIFY(rig.stop());
    }

    // A child that dies is reported; after EOF no child is left (checked by pid).
    void childDeathAndEnd()
    {
        QProcess rig;
        rig.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        rig.start(QStringLiteral(AMPSIM_PROGRAM),
                  { "--amp", "Vantor", "--count", "3", "--no-dnssd" });
        QVERIFY(rig.waitForStarted(5000));
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (!out.contains("ready\n") && waited.elapsed() < 30000) {
            rig.waitForReadyRead(100);
            out += rig.readAllStandardOutput();
        }
        QVERIFY(out.contains("ready\n"));
        const qint64 pid = rig.processId();
        QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<pid_t> children;
        for (const QByteArray &child : file.readAll().simplified().split(' '))
            children << pid_t(child.toInt());
        QCOMPARE(children.size(), 3);

        QCOMPARE(::kill(children.at(1), SIGKILL), 0);
        waited.restart();
        while (!out.contains("died") && waited.elapsed() < 5000) {
            rig.waitForReadyRead(100);
            out += rig.readAllStandardOutput();
        }
        QVERIFY2(out.contains("died 2\n"), out.constData());
        rig.write("list 2\n");
        waited.restart();
        while (!out.contains("error amp 2 died") && waited.elapsed() < 5000) {
            rig.waitForReadyRead(100);
            out += rig.readAllStandardOutput();
        }
        QVERIFY(out.contains("error amp 2 died"));

        rig.closeWriteChannel();
        QVERIFY(rig.waitForFinished(10000));
        QCOMPARE(rig.exitCode(), 0);
        for (pid_t child : children)
            QVERIFY(::kill(child, 0) != 0);
    }

    // stall: no answers until it ends; drop: connections closed and refused until clear,
    // which gives the port the amplifier listens on again.
    void faults()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Vantor"), QStringLiteral("--no-dnssd") });
        QVERIFY(rig.start());
        const quint16 port = quint16(rig.startValue(QStringLiteral("amp 1 1.01 ")).toUInt());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        QCOMPARE(callPreset(socket, 4, 1), 0);

        QCOMPARE(rig.command(QStringLiteral("fault 1 stall 1500")).last(), QStringLiteral("ok"));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(callPreset(socket, 4, 1), 0);
        QVERIFY2(waited.elapsed() >= 1000, qPrintable(QString::number(waited.elapsed())));

        QCOMPARE(rig.command(QStringLiteral("fault 1 drop")).last(), QStringLiteral("ok"));
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(5000));
        QTcpSocket refused;
        refused.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!refused.waitForConnected(2000));

        const QStringList cleared = rig.command(QStringLiteral("clear 1"));
        QCOMPARE(cleared.last(), QStringLiteral("ok"));
        QTcpSocket again;
        again.connectToHost(QHostAddress::LocalHost,
                            quint16(cleared.first().section(' ', 3, 3).toUInt()));
        QVERIFY(again.waitForConnected(5000));
        QCOMPARE(callPreset(again, 4, 1), 0);
        QVERIFY(
            rig.command(QStringLiteral("fault 1 melt")).last().startsWith(QLatin1String("error")));
        QVERIFY(rig.stop());
    }

    // The EQ band holds the ten values within the database's ranges, starting at their
    // defaults; the mode is the band's shape (0, off, is no OCA shape: PEQ stands for it).
    void eqBandValues()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--no-dnssd") });
        QTcpSocket socket;
        QVERIFY(startAndConnect(rig, socket));
        const QList<QPair<QString, QString>> defaults = {
            { "Eq_Fg", "1000" },  { "Eq_Q", "0.7" },   { "Eq_Vdb", "0" },    { "Eq_Mode", "1" },
            { "Eq_Enable", "0" }, { "Eq_Order", "1" }, { "Eq_Fg2", "2000" }, { "Eq_Q2", "0.7" },
            { "Eq_Order2", "1" }, { "Eq_Vdb2", "0" },
        };
        for (const auto &value : defaults)
            QCOMPARE(rig.get(1, value.first, 1, 3), value.second);

        const quint32 band = 0x103087FF; // channel 1, record 3
        QByteArray results;
        QCOMPARE(callMethod(socket, band, 4, 3, 0, {}, &results), 0); // GetShape
        QCOMPARE(results, QByteArray::fromHex("03010105")); // PEQ, 1 to 5
        QCOMPARE(callMethod(socket, band, 4, 4, 1, QByteArray::fromHex("02")), 0); // SetShape
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Mode"), 1, 3), QStringLiteral("2"));
        QCOMPARE(callMethod(socket, band, 4, 4, 1, QByteArray::fromHex("06")), 7);
        QCOMPARE(callMethod(socket, band, 4, 18, 1, QByteArray::fromHex("03")), 0); // 2nd order
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Order2"), 1, 3), QStringLiteral("3"));
        QByteArray gain(4, '\0');
        qToBigEndian(-12.5f, gain.data());
        QCOMPARE(callMethod(socket, band, 4, 16, 1, gain), 0); // second passband gain
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Vdb2"), 1, 3), QStringLiteral("-12.5"));
        QCOMPARE(rig.command(QStringLiteral("set 1 Eq_Mode 1 3 5")).last(), QStringLiteral("ok"));
        QVERIFY(rig.command(QStringLiteral("set 1 Eq_Mode 1 3 0")).last().startsWith("error"));
        QCOMPARE(rig.get(1, QStringLiteral("Eq_Mode"), 1, 3), QStringLiteral("5"));
        QVERIFY(rig.stop());
    }

    // A rig of 100 (small pools, a small ASan quarantine): every amplifier answers OCP.1 on
    // loopback with its own serial number, and after EOF no child is left.
    void hundredAmplifiers()
    {
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS",
                asan + (asan.isEmpty() ? "" : ":") +
                    "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:malloc_context_size=2");
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM),
                       { QStringLiteral("--amp"), QStringLiteral("Vantor"),
                         QStringLiteral("--remid"), QStringLiteral("2.01"),
                         QStringLiteral("--count"), QStringLiteral("100"),
                         QStringLiteral("--no-dnssd") });
        QElapsedTimer clock;
        clock.start();
        const bool started = rig.start(120000);
        qputenv("ASAN_OPTIONS", asan);
        QVERIFY2(started, qPrintable(rig.startLines().mid(0, 3).join(' ')));
        const QStringList amps = rig.startLines().filter(QRegularExpression("^amp \\d+ "));
        QCOMPARE(amps.size(), 100);
        QCOMPARE(amps.first().section(' ', 2, 2), QStringLiteral("2.01"));

        QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(rig.pid()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<pid_t> children;
        for (const QByteArray &child : file.readAll().simplified().split(' '))
            children << pid_t(child.toInt());
        QCOMPARE(children.size(), 100);

        for (const QString &line : amps) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost,
                                 quint16(line.section(' ', 3, 3).toUInt()));
            QVERIFY2(socket.waitForConnected(5000), qPrintable(line));
            QByteArray results;
            // Fixed_SerNr's GetSetting: count 1, length, text.
            QCOMPARE(callMethod(socket, 0x10000009, 5, 1, 0, {}, &results), 0);
            QCOMPARE(results.mid(3), QByteArray::number(1000000 + line.section(' ', 1, 1).toInt()));
        }
        QVERIFY2(clock.elapsed() < 120000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rig.get(100, QStringLiteral("Fixed_SerNr")), QStringLiteral("1000100"));
        QVERIFY(rig.stop());
        for (pid_t child : children)
            QVERIFY(::kill(child, 0) != 0);
    }

    // Inside the DNS-SD namespace (scripts/in-dnssd-ns.sh) amplifiers without --no-dnssd
    // announce "Quorvel <model> <serial>" with their GUID, remote id and serial number;
    // vanish withdraws the announcement.
    void announcedInTheNamespace()
    {
        if (qgetenv("TESK_DNSSD_NETNS") != "1")
            QSKIP("needs the DNS-SD namespace: unshare --net --mount scripts/in-dnssd-ns.sh");
        const QString browse = QStandardPaths::findExecutable(QStringLiteral("avahi-browse"));
        if (browse.isEmpty())
            QSKIP("avahi-browse is not installed");
        struct Amp
        {
            QString model;
            QString remId;
            std::unique_ptr<SimProcess> rig;
            QString guid;
            QString port;
        };
        std::vector<Amp> amps;
        for (const auto &[model, remId] :
             { qMakePair(QStringLiteral("Tovan"), QStringLiteral("1.01")),
               qMakePair(QStringLiteral("Pessa"), QStringLiteral("1.02")),
               qMakePair(QStringLiteral("Vantor"), QStringLiteral("1.03")) }) {
            Amp amp { model, remId,
                      std::make_unique<SimProcess>(
                          QStringLiteral(AMPSIM_PROGRAM),
                          QStringList { "--amp", model, "--remid", remId }),
                      listObjects(model).value(0).section(' ', 2, 2).toUpper(), QString() };
            QVERIFY(amp.rig->start());
            amp.port = amp.rig->startValue(QStringLiteral("amp 1 %1 ").arg(remId));
            amps.push_back(std::move(amp));
        }
        // Resolved services by instance name: "<port> <TXT records>".
        const auto services = [&browse] {
            QProcess process;
            process.start(browse, { "-t", "-r", "-p", "_oca._tcp" });
            QMap<QString, QString> found;
            if (!process.waitForFinished(10000))
                return found;
            for (const QString &line :
                 QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
                const QStringList fields = line.split(';');
                if (fields.value(0) == QLatin1String("=") && fields.size() >= 10)
                    found.insert(
                        QString(fields.at(3)).replace(QLatin1String("\\032"), QLatin1String(" ")),
                        fields.at(8) + ' ' + fields.mid(9).join(';'));
            }
            return found;
        };
        const auto name = [](const Amp &amp) {
            return QStringLiteral("Quorvel %1 1000001").arg(amp.model);
        };
        QMap<QString, QString> found;
        QElapsedTimer waited;
        waited.start();
        const auto all = [&] {
            for (const Amp &amp : amps) {
                if (!found.contains(name(amp)))
                    return false;
            }
            return true;
        };
        while (!all() && waited.elapsed() < 20000)
            found = services();
        for (const Amp &amp : amps) {
            const QString entry = found.value(name(amp));
            QVERIFY2(entry.startsWith(amp.port + ' '), qPrintable(name(amp) + ": " + entry));
            for (const QString &record : { "qv_guid=" + amp.guid, "qv_remid=" + amp.remId,
                                           QStringLiteral("qv_serialnumber=1000001") })
                QVERIFY2(entry.contains('"' + record + '"'), qPrintable(entry));
        }

        QCOMPARE(amps.back().rig->command(QStringLiteral("fault 1 vanish")).last(),
                 QStringLiteral("ok"));
        waited.restart();
        while (found.contains(name(amps.back())) && waited.elapsed() < 20000)
            found = services();
        QVERIFY(!found.contains(name(amps.back())));
        QVERIFY(found.contains(name(amps.front())));
        for (Amp &amp : amps)
            QVERIFY(amp.rig->stop());
    }

    // scripts/sim.sh starts a rig and the application (here a stand-in that shows what it
    // sees): as root in namespaces of its own where the amplifiers announce themselves, else
    // on loopback without announcements; the rig ends with the application. The application
    // gets settings of its own: the CAN box's address and stored interface, no web search;
    // none of it is left for a person to type from the output.
    void simScript()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TESK_SIM_BIN"),
                           QFileInfo(QStringLiteral(AMPSIM_PROGRAM)).absolutePath());
        QTemporaryDir kept;
        QVERIFY(kept.isValid());
        environment.insert(QStringLiteral("TESK_SIM_SETTINGS"), kept.path());
        const QString browse = QStandardPaths::findExecutable(QStringLiteral("avahi-browse"));
        const bool inside = ::geteuid() == 0 && !browse.isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("avahi-daemon")).isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty();
        // The stand-in looks (at most about 20 s) until the second amplifier is announced.
        environment.insert(QStringLiteral("TESK_APP"), QStringLiteral("/bin/sh"));
        const QString look = inside
            ? QStringLiteral("for i in $(seq 1 10); do out=$(avahi-browse -t -r -p _oca._tcp); "
                             "case \"$out\" in *qv_remid=1.08*) break;; esac; done; "
                             "printf '%s\\n' \"$out\"")
            : QStringLiteral("echo the application runs");
        const QString settings = QStringLiteral("; cat \"$XDG_CONFIG_HOME/Quorvel GmbH/Tesk V2.conf\"");
        // A line command written to the CAN rig's pipe is answered in its log.
        const QString command = QStringLiteral(
            "; printf 'bus\\n' >\"$TESK_SIM_RIGS/rig2.in\"; for i in $(seq 1 100); do "
            "grep -qx ok \"$TESK_SIM_RIGS/rig2.log\" && echo rig2 answered && break; sleep 0.1; done");
        QProcess script;
        script.setProcessEnvironment(environment);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral(AMPOCA_SOURCE_DIR "/../../../scripts/sim.sh"),
                     { "Vantor:1.07:2", "Mirra:2.01:1", "--", "-c", look + settings + command });
        script.closeWriteChannel();
        QVERIFY(script.waitForFinished(90000));
        const QString out = QString::fromUtf8(script.readAll());
        QVERIFY2(script.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("  amp 2 1.08 ")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("setting ")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("\nrig1: oca-test-device --amp Vantor ")) &&
                     out.contains(QLatin1String("\nrig2: can-amp-sim --rig Mirra:2.01:1 ")) &&
                     out.contains(QLatin1String("rig2 answered")),
                 qPrintable(out));
        for (const char *line : { "WebUpdateMode=0", "DedicatedOstraAddr\\1\\Address=127.0.0.1",
                                  "DedicatedOstraAddr\\size=1", "Ostra-can-amp-sim\\IP-Address=127.0.0.1",
                                  "Ostra-can-amp-sim\\PluginName=InterfaceOstraPlugin" })
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(line + QStringLiteral(" in:\n") + out));
        if (inside) {
            // Announced at the address it listens on (serial numbers of this run's own).
            QVERIFY2(out.contains(QLatin1String("listen all interfaces")) &&
                         out.contains(QLatin1String("Quorvel\\032Vantor\\032")) &&
                         out.contains(QLatin1String("\"qv_remid=1.08\"")),
                     qPrintable(out));
        } else {
            QVERIFY2(out.contains(QLatin1String("are not announced")), qPrintable(out));
            QVERIFY2(out.contains(QLatin1String("the application runs")), qPrintable(out));
        }
    }

    // sim.sh's settings outlive a run: what the application stored is there at the next start
    // (the seed added only where missing), and --fresh starts from fresh settings.
    void simScriptKeepsSettings()
    {
        QTemporaryDir kept;
        QVERIFY(kept.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TESK_SIM_BIN"),
                           QFileInfo(QStringLiteral(AMPSIM_PROGRAM)).absolutePath());
        environment.insert(QStringLiteral("TESK_SIM_SETTINGS"), kept.path());
        environment.insert(QStringLiteral("TESK_APP"), QStringLiteral("/bin/sh"));
        const auto run = [&](const QStringList &options, const QString &standIn) {
            QProcess script;
            script.setProcessEnvironment(environment);
            script.setProcessChannelMode(QProcess::MergedChannels);
            script.start(QStringLiteral(AMPOCA_SOURCE_DIR "/../../../scripts/sim.sh"),
                         options + QStringList { "Mirra:2.01:1", "--", "-c", standIn });
            script.closeWriteChannel();
            const bool ended = script.waitForFinished(90000);
            const QString out = QString::fromUtf8(script.readAll());
            return ended && script.exitCode() == 0 ? out : QStringLiteral("failed: ") + out;
        };
        const QString file = QStringLiteral("\"$XDG_CONFIG_HOME/Quorvel GmbH/Tesk V2.conf\"");
        // The stand-in stores what the application would: an interface ticked Active.
        QString out = run({}, QStringLiteral("printf '[Interfaces]\\nOstraActive=true\\n' >>") + file
                                  + QStringLiteral("; cat ") + file);
        QVERIFY2(!out.startsWith(QLatin1String("failed")), qPrintable(out));
        QVERIFY2(out.contains(kept.path()), qPrintable(out));
        // The box keeps its port, so its stored interface (and the name the application knows
        // it by) is the same next time: in a namespace of its own nothing else holds it.
        const QRegularExpression portLine(QStringLiteral("Ostra-can-amp-sim\\\\Port=(\\d+)"));
        const QString firstPort = portLine.match(out).captured(1);
        QVERIFY2(!firstPort.isEmpty(), qPrintable(out));
        if (::geteuid() == 0)
            QCOMPARE(firstPort, QStringLiteral("10001"));

        out = run({}, QStringLiteral("cat ") + file);
        QVERIFY2(out.contains(QLatin1String("OstraActive=true")), qPrintable(out));
        if (!out.contains(QLatin1String("note TCP port")))
            QCOMPARE(portLine.match(out).captured(1), firstPort);
        QCOMPARE(out.count(QLatin1String("WebUpdateMode=0")), 1);
        QVERIFY2(out.contains(QLatin1String("Ostra-can-amp-sim\\IP-Address=127.0.0.1")), qPrintable(out));

        out = run({ QStringLiteral("--fresh") }, QStringLiteral("cat ") + file);
        QVERIFY2(!out.startsWith(QLatin1String("failed")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("OstraActive")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("WebUpdateMode=0")), qPrintable(out));
    }

    // run.sh builds with TESK_JOBS jobs (a stand-in cmake records its calls) and refuses a
    // value that is not a count.
    void runScriptTakesJobs()
    {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const QString scripts = tree.filePath(QStringLiteral("scripts"));
        const QString tools = tree.filePath(QStringLiteral("tools"));
        QVERIFY(QDir().mkpath(scripts) && QDir().mkpath(tools));
        QVERIFY(QFile::copy(QStringLiteral(AMPOCA_SOURCE_DIR "/../../../scripts/run.sh"),
                            scripts + QStringLiteral("/run.sh")));
        const auto script = [](const QString &path, const QByteArray &body) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n" + body) > 0 &&
                f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        };
        QVERIFY(script(scripts + QStringLiteral("/install-deps.sh"), "exit 0\n"));
        QVERIFY(script(tools + QStringLiteral("/cmake"),
                       "echo \"$*\" >>\"$CMAKE_CALLS\"\n"
                       "case \"$*\" in *'--target help'*) echo 'Tesk: phony';; esac\n"));
        const QString calls = tree.filePath(QStringLiteral("calls"));
        const auto run = [&](const QString &jobs) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PATH"), tools + ':' + environment.value("PATH"));
            environment.insert(QStringLiteral("CMAKE_CALLS"), calls);
            environment.insert(QStringLiteral("TESK_RUN_NO_START"), QStringLiteral("1"));
            environment.insert(QStringLiteral("TESK_BUILD_DIR"), tree.filePath(QStringLiteral("build")));
            environment.insert(QStringLiteral("TESK_JOBS"), jobs);
            QFile::remove(calls);
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QStringLiteral("bash"), { scripts + QStringLiteral("/run.sh") });
            process.closeWriteChannel();
            return process.waitForFinished(30000) ? process.exitCode() : -1;
        };
        // One job more than the machine has processors, so the default cannot pass for it.
        const QString jobs = QString::number(QThread::idealThreadCount() + 1);
        QCOMPARE(run(jobs), 0);
        QFile recorded(calls);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(recorded.readAll());
        QVERIFY2(text.contains(QStringLiteral("-j %1 --target Tesk").arg(jobs)), qPrintable(text));
        for (const char *bad : { "0", "many", "-3" })
            QVERIFY2(run(QLatin1String(bad)) == 2, bad);
    }

    // status: a command to the object never reaches it and answers the code; refuse: its value
    // writes alone; garble: the answer carries a stray output parameter; clear ends each.
    void objectFaults()
    {
        SimProcess rig(
            QStringLiteral(AMPSIM_PROGRAM),
            { QStringLiteral("--amp"), QStringLiteral("Tovan"), QStringLiteral("--no-dnssd") });
        QTcpSocket socket;
        QVERIFY(startAndConnect(rig, socket));
        const QStringList gain = rig.command(QStringLiteral("get 1 Config_PotiLevel 2"));
        QCOMPARE(gain.last(), QStringLiteral("ok"));
        const quint32 number = gain.first().section(' ', 1, 1).toUInt(nullptr, 16);
        QVERIFY(number != 0);
        const auto setGain = [&](float value) {
            QByteArray bytes(4, '\0');
            qToBigEndian(value, bytes.data());
            return callMethod(socket, number, 4, 2, 1, bytes); // SetGain
        };
        QByteArray results;
        QCOMPARE(callMethod(socket, number, 4, 1, 0, {}, &results), 0); // GetGain
        QCOMPARE(quint8(results.at(0)), quint8(3)); // gain, minimum, maximum
        const QByteArray plain = results;

        QCOMPARE(rig.command(QStringLiteral("fault 1 status Config_PotiLevel 2 0 8")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(setGain(-6.5f), 8);
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("0"));
        QCOMPARE(callMethod(socket, number, 4, 1, 0, {}, &results), 8);
        QCOMPARE(results, QByteArray(1, '\0'));
        // Other objects answer as before.
        QCOMPARE(callAgent(socket, 10003, 4, 1, QByteArray(1, char(1))), 0);
        QCOMPARE(rig.command(QStringLiteral("clear 1")).last(), QStringLiteral("ok"));
        QCOMPARE(setGain(-6.5f), 0);
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("-6.5"));

        QCOMPARE(rig.command(QStringLiteral("fault 1 garble 0x%1").arg(number, 0, 16)).last(),
                 QStringLiteral("ok"));
        QCOMPARE(callMethod(socket, number, 4, 1, 0, {}, &results), 0);
        QCOMPARE(quint8(results.at(0)), quint8(4));
        QCOMPARE(results.size(), plain.size() + 2);
        QCOMPARE(rig.command(QStringLiteral("clear 1")).last(), QStringLiteral("ok"));
        QCOMPARE(callMethod(socket, number, 4, 1, 0, {}, &results), 0);
        QCOMPARE(quint8(results.at(0)), quint8(3));

        // refuse: the value writes alone answer the code (counted); a read answers as ever.
        QCOMPARE(rig.command(QStringLiteral("fault 1 refuse Config_PotiLevel 2 0 8")).last(),
                 QStringLiteral("ok"));
        QCOMPARE(setGain(-3.0f), 8);
        QCOMPARE(callMethod(socket, number, 4, 1, 0, {}, &results), 0);
        QCOMPARE(quint8(results.at(0)), quint8(3));
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("-6.5"));
        QCOMPARE(rig.command(QStringLiteral("refused 1 Config_PotiLevel 2 0")).first(),
                 QStringLiteral("1 refused Config_PotiLevel 2 0 1"));
        QCOMPARE(rig.command(QStringLiteral("clear 1")).last(), QStringLiteral("ok"));
        QCOMPARE(setGain(-3.0f), 0);

        for (const char *refused :
             { "fault 1 status NoSuchObject 8", "fault 1 status Config_PotiLevel 1 0 x",
               "fault 1 garble NoSuchObject" })
            QVERIFY2(rig.command(QLatin1String(refused)).last().startsWith(QLatin1String("error")),
                     refused);
        QVERIFY(rig.stop());
    }

    // The aes70 controller finds exactly the listed objects (and the network 9000) with the
    // database's class IDs, reads identity and a gain, and its write shows in get.
    void independentControllerWalk()
    {
        const Aes70Node aes70 = Aes70Node::Find();
        if (!aes70.skipReason.isEmpty())
            QSKIP(qPrintable(aes70.skipReason));
        const QStringList table = listObjects(QStringLiteral("Tovan"));
        QVERIFY(table.size() > 1);
        const QString gainLine = lineOf(table, QStringLiteral("0x10010203"));
        QVERIFY2(gainLine.contains(QLatin1String(" OcaGain Config_PotiLevel 2 0 ")),
                 qPrintable(gainLine));

        // Tovan's root block lists about 1,030 members (17.6 kB): more than the default
        // parameter buffer of 6,144 bytes holds.
        SimProcess rig(QStringLiteral(AMPSIM_PROGRAM),
                       { QStringLiteral("--amp"), QStringLiteral("Tovan"),
                         QStringLiteral("--remid"), QStringLiteral("3.07"),
                         QStringLiteral("--count"), QStringLiteral("1"),
                         QStringLiteral("--no-dnssd"), QStringLiteral("--buffer-size"),
                         QStringLiteral("32768") });
        QVERIFY(rig.start());
        const QString port = rig.startValue(QStringLiteral("amp 1 3.07 "));
        QVERIFY(!port.isEmpty());

        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(aes70.node,
                     { QStringLiteral(AMPOCA_SOURCE_DIR "/amp_walk.mjs"), aes70.modules, port,
                       QString::number(0x10010203), QStringLiteral("-3.5") });
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
        const QJsonObject out = QJsonDocument::fromJson(client.readAllStandardOutput()).object();

        QMap<quint32, QString> expected;
        for (const QString &line : table.mid(1))
            expected.insert(line.section(' ', 0, 0).toUInt(nullptr, 16), line.section(' ', 5, 5));
        expected.insert(9000, QString());
        const QJsonObject members = out.value(QStringLiteral("members")).toObject();
        QMap<quint32, QString> found;
        for (auto it = members.begin(); it != members.end(); ++it)
            found.insert(it.key().toUInt(), it.value().toString());
        QCOMPARE(found.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (it.value() != QLatin1String("-") && !it.value().isEmpty())
                QCOMPARE(found.value(it.key()), it.value());
        }
        QVERIFY(!out.value(QStringLiteral("managers")).toArray().isEmpty());
        QCOMPARE(out.value(QStringLiteral("serial")).toString(), QStringLiteral("1000001"));
        QCOMPARE(out.value(QStringLiteral("name")).toString(), QStringLiteral("Tovan 1"));
        QCOMPARE(out.value(QStringLiteral("gain")).toDouble(), 0.0);
        QCOMPARE(out.value(QStringLiteral("setStatus")).toInt(), 0);
        QCOMPARE(rig.get(1, QStringLiteral("Config_PotiLevel"), 2), QStringLiteral("-3.5"));
        QVERIFY(rig.stop());
    }
};

QTEST_GUILESS_MAIN(TestAmpOca)
#include "tst_ampoca.moc"
