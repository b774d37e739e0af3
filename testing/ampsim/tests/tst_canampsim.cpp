// can-amp-sim as a program: the object table, refused starts, line commands and their
// errors, the ident responder, and its end on SIGTERM.
#include "AmpRoutinesCheck.h"
#include "SimProcess.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>

namespace {
// Output and exit code of a run that ends by itself.
QPair<QStringList, int> runToEnd(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(AMPSIM_PROGRAM), arguments);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return { {}, -1 };
    }
    const QString all = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return { all.split(QLatin1Char('\n'), Qt::SkipEmptyParts), p.exitCode() };
}
} // namespace

class TestCanAmpSim : public QObject
{
    Q_OBJECT
private slots:
    void listObjects();
    void refusedStarts_data();
    void refusedStarts();
    void commands();
    void routinesRun();
    void identResponder();
    void boxPort_data();
    void boxPort();
    void endsOnSigterm();
};

void TestCanAmpSim::listObjects()
{
    const auto [lines, code] = runToEnd({ QStringLiteral("--rig"), QStringLiteral("Kelo:1.01:1"),
                                         QStringLiteral("--list-objects") });
    QCOMPARE(code, 0);
    QCOMPARE(lines.first(), QStringLiteral("# Kelo a7000706"));
    for (const char *row : { "0x4203 2 1 Config_PotiLevel 2", "0x2700 2 5 Eq_Fg 1",
                             "0x0009 16 1 Fixed_SerNr 0", "0x2316 2 1 ChStatus_AmpTemperature 1" })
        QVERIFY2(lines.contains(QLatin1String(row)), row);
    QVERIFY(lines.filter(QStringLiteral("Tarvex")).isEmpty()); // not on CAN (flag 0x2000)
    QVERIFY(lines.filter(QStringLiteral(" 3")).filter(QStringLiteral("Config_PotiLevel")).isEmpty());
}

void TestCanAmpSim::refusedStarts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("leaves the CAN ids") << QStringList { "--rig", "Kelo:7.62:3" }
                                        << "error amplifier 3 of 3 leaves the remote id range after 7.63";
    QTest::newRow("unknown model") << QStringList { "--amp", "Nomodel" } << "error unknown model Nomodel";
    QTest::newRow("bad rig") << QStringList { "--rig", "Kelo:1.01" } << "error bad rig Kelo:1.01";
    QTest::newRow("no rig") << QStringList {} << "error no rig (--rig or --amp)";
    QTest::newRow("bad port") << QStringList { "--rig", "Kelo:1.01:1", "--port", "70000" }
                              << "error bad port 70000";
    QTest::newRow("unknown box") << QStringList { "--rig", "Kelo:1.01:1", "--box", "serial" }
                                 << "error unknown box serial";
}

void TestCanAmpSim::refusedStarts()
{
    QFETCH(QStringList, arguments);
    const auto [lines, code] = runToEnd(arguments);
    QCOMPARE(code, 2);
    QVERIFY(!lines.contains(QStringLiteral("ready")));
    QFETCH(QString, error);
    QVERIFY2(lines.contains(error), qPrintable(lines.join(QLatin1Char('|'))));
}

void TestCanAmpSim::commands()
{
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Holma:3.10:2"),
                     QStringLiteral("--seed"), QStringLiteral("9"), QStringLiteral("--serial-base"),
                     QStringLiteral("5000") });
    QVERIFY(sim.start());
    QCOMPARE(sim.startValue(QStringLiteral("seed ")), QStringLiteral("9"));
    QCOMPARE(sim.startValue(QStringLiteral("amp 2 ")), QStringLiteral("3.11 Holma guid a7000404 serial 5002"));
    QVERIFY(sim.startValue(QStringLiteral("box tcp 127.0.0.1 ")).toInt() > 0);

    // Every answer ends with ok or an error; errors change nothing.
    const QList<QPair<QString, QString>> table = {
        { "get 2 Fixed_SerNr", "2 0x0009 16 Fixed_SerNr 0 0 \"5002\"" },
        { "set 1 Config_PotiLevel 1 0 -12.5", "1 0x2203 2 Config_PotiLevel 1 0 -12.5" },
        { "get 1 Config_PotiLevel 1", "1 0x2203 2 Config_PotiLevel 1 0 -12.5" },
        { "set 1 Config_PotiLevel 1 0 loud", "error bad value loud" },
        { "get 1 Config_PotiLevel 2", "error no object Config_PotiLevel channel 2 record 0" },
        { "get 3 Config_PotiLevel 1", "error no amplifier 3" },
        { "live all on", "error live <amp|all> on <period ms>|off" },
        { "live 1 on 20", "ok" },
        { "fault 1 melt", "error unknown fault melt" },
        { "fault 1 status Nothing 8", "error no object Nothing" },
        { "fault all status Config_PotiLevel 0x8", "ok" },
        { "fault 2 stall", "error stall needs milliseconds" },
        { "box unplug", "error box unplug|replug needs --box nesko-pty" },
        { "frobnicate", "error unknown command frobnicate" },
        { "clear", "ok" },
    };
    for (const auto &row : table) {
        const QStringList answer = sim.command(row.first);
        QVERIFY2(!answer.isEmpty(), qPrintable(row.first));
        QCOMPARE(answer.first(), row.second);
    }
    // list: the amplifier line, then a line per object, channel and record.
    const QStringList listed = sim.command(QStringLiteral("list 2"));
    QCOMPARE(listed.first(), QStringLiteral("amp 2 3.11 3.11 Holma 2 guid a7000404 serial 5002"));
    QVERIFY(listed.contains(QStringLiteral("2 0x2203 2 Config_PotiLevel 1 0 0.0")));
    QCOMPARE(listed.last(), QStringLiteral("ok"));
    QVERIFY(sim.stop());
}

// The amplifiers' own routines run as a system check needs them.
void TestCanAmpSim::routinesRun()
{
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM), { QStringLiteral("--rig"), QStringLiteral("Mirra:1.01:2") });
    QVERIFY(sim.start());
    for (int amp : { 1, 2 }) {
        const QString failed = quorvel::Testing::checkAmpRoutines(sim, amp, amp);
        QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("amplifier %1: %2").arg(amp).arg(failed)));
    }
    QVERIFY(sim.stop());
}

void TestCanAmpSim::identResponder()
{
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Holma:1.01:1"),
                     QStringLiteral("--box"), QStringLiteral("ostra-udp"),
                     QStringLiteral("--ident"), QStringLiteral("127.0.0.1") });
    QVERIFY(sim.start());
    const quint16 port = quint16(sim.startValue(QStringLiteral("box udp 127.0.0.1 ")).toUInt());
    QVERIFY(port > 0);
    QCOMPARE(sim.startValue(QStringLiteral("ident ")), QStringLiteral("127.0.0.1 33333"));
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
    socket.writeDatagram(QByteArray::fromHex("000080"), QHostAddress::LocalHost, 33333);
    QVERIFY(QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, 5000));
    const QByteArray reply = socket.receiveDatagram().data();
    QCOMPARE(reply.size(), 4 + 64);
    QCOMPARE(reply.mid(0, 4), QByteArray::fromHex("00000001"));
    QCOMPARE(reply.mid(4, 4), QByteArray::fromHex("7f000001"));
    QCOMPARE(quint8(reply.at(9)), quint8(1)); // UDP
    QCOMPARE(quint16(quint8(reply.at(10)) << 8 | quint8(reply.at(11))), port);
    QVERIFY(sim.stop());
}

void TestCanAmpSim::boxPort_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("tcp") << QStringLiteral("ostra-tcp");
    QTest::newRow("udp") << QStringLiteral("ostra-udp");
}

// The Ethernet box listens on the port asked for, or, while another holds it, on a free one
// and says so.
void TestCanAmpSim::boxPort()
{
    QFETCH(QString, box);
    const bool tcp = box == QLatin1String("ostra-tcp");
    const QString protocol = tcp ? QStringLiteral("tcp") : QStringLiteral("udp");
    QTcpServer tcpHolder;
    QUdpSocket udpHolder;
    const auto hold = [&](quint16 at) {
        return tcp ? tcpHolder.listen(QHostAddress::LocalHost, at)
                   : udpHolder.bind(QHostAddress::LocalHost, at, QAbstractSocket::DontShareAddress);
    };
    QVERIFY(hold(0));
    const quint16 taken = tcp ? tcpHolder.serverPort() : udpHolder.localPort();
    const QStringList arguments { QStringLiteral("--rig"), QStringLiteral("Holma:1.01:1"), QStringLiteral("--box"), box,
                                  QStringLiteral("--port"), QString::number(taken) };
    {
        SimProcess sim(QStringLiteral(AMPSIM_PROGRAM), arguments);
        QVERIFY(sim.start());
        const quint16 port = quint16(sim.startValue(QStringLiteral("box %1 127.0.0.1 ").arg(protocol)).toUInt());
        QVERIFY(port > 0 && port != taken);
        QVERIFY2(sim.startValue(QStringLiteral("note %1 port %2 is taken: the box listens on %3 ")
                                    .arg(protocol.toUpper()).arg(taken).arg(port))
                     .startsWith(QLatin1String("and gets another name")),
                 qPrintable(sim.startLines().join(QLatin1Char('|'))));
        QVERIFY(sim.stop());
    }
    tcpHolder.close();
    udpHolder.close();
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM), arguments);
    QVERIFY(sim.start());
    QCOMPARE(sim.startValue(QStringLiteral("box %1 127.0.0.1 ").arg(protocol)).toUInt(), uint(taken));
    QVERIFY(!sim.startLines().join(QLatin1Char('|')).contains(QLatin1String("note ")));
    // While it runs, the port is its own: a second box falls back.
    SimProcess second(QStringLiteral(AMPSIM_PROGRAM), arguments);
    QVERIFY(second.start());
    QVERIFY(second.startValue(QStringLiteral("box %1 127.0.0.1 ").arg(protocol)).toUInt() != uint(taken));
    QVERIFY(second.startValue(QStringLiteral("note ")).startsWith(protocol.toUpper()));
    QVERIFY(second.stop());
    QVERIFY(sim.stop());
}

void TestCanAmpSim::endsOnSigterm()
{
    QProcess p;
    p.start(QStringLiteral(AMPSIM_PROGRAM), { QStringLiteral("--rig"), QStringLiteral("Holma:1.01:3") });
    QVERIFY(p.waitForStarted(5000));
    QVERIFY(QTest::qWaitFor([&] { return p.readAllStandardOutput().contains("ready"); }, 30000));
    const pid_t pid = pid_t(p.processId());
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(::kill(pid, 0) != 0);
}

QTEST_MAIN(TestCanAmpSim)
#include "tst_canampsim.moc"
