// oca-test-device against an independent controller: the "aes70" npm package, run as a
// black-box peer by tests/node/ocp1_device_client.mjs, and the package's own device checks.

#include "Aes70Peer.h"
#include "OcaTestDeviceProcess.h"
#include "OcaTestMatrix.h"
#include "Ocp1TestBytes.h"
#include "Ocp1WireMessage.h"
#include "Ocp1WireTap.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDataStream>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>

#include <deque>

Q_DECLARE_METATYPE(QList<Aes70PeerDisagreement>)

enum GainWrites { NoGainWrites, GainWritten, GainWritesMayEnd };
Q_DECLARE_METATYPE(GainWrites)

class TestOcp1Aes70Device : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
    void subscriberSeesAnotherControllersChange();
    void packageDeviceChecks_data();
    void packageDeviceChecks();
    void unexplainedFindings_data();
    void unexplainedFindings();
    void gainWire_data();
    void gainWire();
};

namespace {

// The reason to skip, or empty when node, the aes70 package and the device are all there.
QString missingPeer()
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        return QStringLiteral("Node.js is not installed");
    if (qEnvironmentVariableIsEmpty("TESK_AES70_NODE_MODULES"))
        return QStringLiteral("the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)");
    return OcaTestDeviceProcess::missing();
}

// Runs a client script of tests/node with the module folder first; its one JSON line.
QJsonObject runClient(const QString &script, const QStringList &arguments, QByteArray &errors)
{
    QProcess client;
    const QString path = QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
        "/OCA-Core/tests/node/" + script;
    client.start(QStandardPaths::findExecutable("node"),
                 QStringList { path, qEnvironmentVariable("TESK_AES70_NODE_MODULES") } + arguments);
    if (!client.waitForStarted(5000))
        return QJsonObject();
    if (!client.waitForFinished(40000)) {
        client.kill();
        client.waitForFinished(2000);
    }
    errors = client.readAllStandardError();
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
}

} // namespace

void TestOcp1Aes70Device::independentController()
{
    const QString missing = missingPeer();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    OcaTestDeviceProcess device;
    const QString port = QString::number(device.start());
    QVERIFY(port != "0");

    QByteArray errors;
    const QJsonObject answers = runClient("ocp1_device_client.mjs", { port, "5000" }, errors);
    QVERIFY2(device.stop(), device.log().constData());
    const QByteArray deviceLog = device.log();
    QVERIFY2(!answers.isEmpty(), errors.constData());
    // Five idle seconds with keep-alives both ways: no loss on either side.
    QCOMPARE(answers.value("lost").toBool(), false);
    QCOMPARE(answers.value("closedAfterIdle").toBool(), false);
    QVERIFY2(!deviceLog.contains("Not received any message"), deviceLog.constData());
    QCOMPARE(answers.value("version").toInt(), 1);
    QVERIFY(!answers.value("name").toString().isEmpty());
    QCOMPARE(answers.value("managers").toArray(), QJsonArray({ 1, 2, 4, 6 }));
    QVERIFY(answers.value("state").isDouble());
    QCOMPARE(answers.value("rootClassId").toString(), QString("1.1.3"));
    QCOMPARE(answers.value("rootClassVersion").toInt(), 1);
    QVERIFY(answers.value("members").toArray().contains(9000));
    QCOMPARE(answers.value("badOno").toInt(), 5);
}

// One controller subscribes to the device name, a second one changes it: the change reaches the
// first within 2 s.
void TestOcp1Aes70Device::subscriberSeesAnotherControllersChange()
{
    const QString missing = missingPeer();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    OcaTestDeviceProcess device;
    const QString port = QString::number(device.start());
    QVERIFY(port != "0");

    QByteArray errors;
    const QJsonObject answers =
        runClient("ocp1_subscribe_client.mjs", { port, "Renamed amplifier" }, errors);
    QVERIFY2(device.stop(), device.log().constData());
    QVERIFY2(!answers.isEmpty(), errors.constData());
    QCOMPARE(answers.value("setStatus").toInt(-1), 0);
    QVERIFY2(answers.value("delivered").toBool(), QJsonDocument(answers).toJson().constData());
    QCOMPARE(answers.value("seen").toArray(), QJsonArray({ "Renamed amplifier" }));
    QCOMPARE(answers.value("after").toString(), QString("Renamed amplifier"));
    QVERIFY(answers.value("before").toString() != QString("Renamed amplifier"));
}

namespace {
// The matrix's member proxy refuses a write from a session that holds no lock on the matrix
// with 3 (Locked): a write is meant for the cells a SetCurrentXY of the same session selected,
// which locks the matrix for it. The property-change check writes every property of every
// object without selecting, so its walk of the proxy stops at the proxy's first write, the
// gain's SetGain.
//
// The check walks every object at once, and its walk of a gain sets the gain to its minimum
// (-60 from -20). The proxy's gain is read from the member the current X and Y select (4221),
// and the member's events are the member's own: when the check's second read of the proxy's
// gain comes after its write to that member, the proxy's value is no longer the one it first
// read, and the check complains about the proxy. It comes only when the writes and reads fall
// so (mostly under load), and only with that shift of the proxy's gain on the wire
// (readGainWire), where every write of a gain is announced before it is answered.
const QString g_proxyGainComplaint =
    QStringLiteral("Property Sync value 'Gain' is not equal to current: -20 vs. -60");
const QList<Aes70PeerDisagreement> g_matrixDisagreements {
    { "PropertyChanges", 4225, "4.2", "status 3 from 4225 4.2",
      "a write to the member proxy without a selection of the caller's is locked out" },
    { "PropertyChanges", 0, QString(), g_proxyGainComplaint,
      "the check reads the proxy again after it set the member the proxy shows", true },
};
// The parametric filter's class table numbers its level-4 methods otherwise than the package,
// which reads 4.5 as the width parameter with its minimum and maximum and knows a 4.9. The
// package's sync reads both before its walk does; the walk ends at 4.5.
const QList<Aes70PeerDisagreement> g_populateDisagreements {
    { "PropertyChanges", 4116, "4.5", "Offset is outside the bounds of the DataView from 4116 4.5",
      "4.5 is GetQ in the parametric filter's table: one float, where the package decodes three" },
    { "PropertyChanges", 4116, "4.9", "status 11 from 4116 4.9",
      "the parametric filter's table ends at 4.8: the device answers 4.9 with BadMethod" },
};

// What the wire of a run shows about gains (GetGain 4.1, SetGain 4.2, the gain property 4.1).
struct GainWire
{
    // A write answered before a connection subscribed to its object heard of it, or after it
    // heard of another value; a change of the proxy's gain between two of its reads that no
    // write to the member it shows explains; a stream that is no whole OCP.1.
    QStringList faults;
    // Writes answered after the connection heard of them, as they should be.
    int announcedWrites = 0;
    // The proxy's gain before and after a write to its member, between two of its reads
    // without an event of the proxy's own.
    QList<QPair<float, float>> proxyShifts;
};

GainWire readGainWire(std::vector<Ocp1WireTap::Connection> const &connections,
                      std::uint32_t proxy, std::uint32_t shown)
{
    GainWire wire;
    for (std::size_t c = 0; c < connections.size(); ++c) {
        bool whole = true;
        bool wholeBack = true;
        const QList<Ocp1WireMessage> commands =
            Ocp1WireMessage::decode(connections[c].toDevice, &whole);
        const QList<Ocp1WireMessage> back =
            Ocp1WireMessage::decode(connections[c].fromDevice, &wholeBack);
        if (!whole || !wholeBack)
            wire.faults << QStringLiteral("connection %1: not whole OCP.1").arg(c);
        // A handle comes again once answered: the first command waiting with it is answered.
        QHash<std::uint32_t, std::deque<Ocp1WireMessage>> waiting;
        for (const Ocp1WireMessage &command : commands) {
            if (command.kind == Ocp1WireMessage::CommandResponseRequired)
                waiting[command.handle].push_back(command);
        }
        QSet<std::uint32_t> subscribed;
        QHash<std::uint32_t, float> heard;
        bool proxyRead = false;
        float proxyGain = 0;
        QList<float> shownWrites;
        for (const Ocp1WireMessage &message : back) {
            if (message.kind == Ocp1WireMessage::Notification) {
                if (message.propertyLevel == 4 && message.propertyIndex == 1 &&
                    message.value.size() == 4) {
                    heard[message.emitter] = Ocp1WireMessage::floatAt(message.value);
                    if (message.emitter == proxy) {
                        proxyGain = heard[message.emitter];
                        shownWrites.clear();
                    }
                }
                continue;
            }
            if (message.kind != Ocp1WireMessage::Response)
                continue;
            std::deque<Ocp1WireMessage> &queue = waiting[message.handle];
            if (queue.empty()) {
                wire.faults << QStringLiteral("connection %1: an answer to no command (handle %2)")
                                   .arg(c)
                                   .arg(message.handle);
                continue;
            }
            const Ocp1WireMessage command = queue.front();
            queue.pop_front();
            if (message.status != 0)
                continue;
            // AddSubscription: the event's emitter first.
            if (command.target == 4 && command.level == 3 && command.index == 1 &&
                command.parameters.size() >= 4) {
                subscribed << qFromBigEndian<std::uint32_t>(command.parameters.constData());
            } else if (command.level == 4 && command.index == 2 &&
                       command.parameters.size() == 4) {
                const float written = Ocp1WireMessage::floatAt(command.parameters);
                if (!subscribed.contains(command.target))
                    continue;
                if (!heard.contains(command.target) || heard.value(command.target) != written) {
                    wire.faults << QStringLiteral("connection %1: SetGain(%2) of %3 answered %4")
                                       .arg(c)
                                       .arg(double(written))
                                       .arg(command.target)
                                       .arg(heard.contains(command.target)
                                                ? QStringLiteral("after an event of %1")
                                                      .arg(double(heard.value(command.target)))
                                                : QStringLiteral("before any event of it"));
                    continue;
                }
                ++wire.announcedWrites;
                if (command.target == shown)
                    shownWrites << written;
            } else if (command.target == proxy && command.level == 4 && command.index == 1 &&
                       message.parameters.size() >= 4) {
                const float gain = Ocp1WireMessage::floatAt(message.parameters);
                if (proxyRead && gain != proxyGain) {
                    if (shownWrites.contains(gain))
                        wire.proxyShifts << qMakePair(proxyGain, gain);
                    else
                        wire.faults << QStringLiteral("connection %1: the proxy's gain went from "
                                                      "%2 to %3 with no write of it between")
                                           .arg(c)
                                           .arg(double(proxyGain))
                                           .arg(double(gain));
                }
                proxyRead = true;
                proxyGain = gain;
                shownWrites.clear();
            }
        }
    }
    return wire;
}
} // namespace

void TestOcp1Aes70Device::packageDeviceChecks_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What the device answers otherwise than the package's checks expect, and why.
    QTest::addColumn<QList<Aes70PeerDisagreement>>("expected");
    // Whether the property-change check writes gains there (the plain device has none; the
    // populated one has a gain, but the check may end before its writes to it are answered).
    QTest::addColumn<GainWrites>("gainWrites");
    QTest::newRow("plain") << QStringList() << QList<Aes70PeerDisagreement>() << NoGainWrites;
    QTest::newRow("matrix") << QStringList { "--matrix" } << g_matrixDisagreements << GainWritten;
    QTest::newRow("populate") << QStringList { "--populate" } << g_populateDisagreements
                              << GainWritesMayEnd;
}

// The package's checks of a device, a generic controller's walk: each object's class, owner,
// path, role and properties, locking from a second controller, idle keep-alives, a close by
// the device and the blocks read with a class of the controller's own (ocp1_device_checks.mjs).
// Every check passes but for the disagreements named, which come exactly as named. The run
// goes through a wire tap: every gain the checks write is announced to them before the write
// is answered, and the proxy's occasional complaint comes only with its cause on the wire.
void TestOcp1Aes70Device::packageDeviceChecks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<Aes70PeerDisagreement>, expected);
    QFETCH(GainWrites, gainWrites);
    const QString reason = Aes70Peer::skipReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    Aes70Peer peer;
    Ocp1WireTap tap;
    QVERIFY2(peer.run(arguments, "ocp1_device_checks.mjs", {}, 60000, &tap),
             qPrintable(peer.failure()));
    const QJsonObject answers = peer.answers();
    const GainWire wire =
        readGainWire(tap.connections(), OcaTestMatrix::ProxyONo, OcaTestMatrix::FirstGainONo);
    QVERIFY2(wire.faults.isEmpty(), qPrintable(wire.faults.join('\n')));
    if (gainWrites != GainWritesMayEnd)
        QCOMPARE(wire.announcedWrites > 0, gainWrites == GainWritten);
    const QJsonArray complaints =
        answers.value("PropertyChanges").toObject().value("complaints").toArray();
    if (complaints.contains(g_proxyGainComplaint)) {
        QVERIFY2(wire.proxyShifts.contains(qMakePair(-20.0f, -60.0f)),
                 "the proxy's gain complaint came without the proxy's gain following its member");
        qInfo("The proxy's gain complaint came, its member's write between the proxy's reads");
    }
    QStringList checks { "CheckTree", "CheckPath",   "CheckRoleMap", "PropertyChanges",
                         "Locking",   "IdleTime",    "RemoteClose",  "CustomBlock" };
    QStringList names = answers.keys();
    names.sort();
    checks.sort();
    QCOMPARE(names, checks);
    const QStringList unexplained = Aes70Peer::unexplained(answers, expected);
    QVERIFY2(unexplained.isEmpty(),
             qPrintable(unexplained.join('\n') + '\n' + QJsonDocument(answers).toJson()));
}

// The comparison itself, on answers made up here: a complaint nobody named fails the run, as
// does a named one on another check or object, or one that did not come; each failed call of
// the object whose failure ended a check counts, the failure itself once.
void TestOcp1Aes70Device::unexplainedFindings_data()
{
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QStringList>("unexplained");
    QTest::addColumn<QList<Aes70PeerDisagreement>>("expected");
    const QByteArray ok = R"("CheckTree":{"result":"ok","complaints":[]})";
    auto answers = [&](const QByteArray &propertyChanges) {
        return "{" + ok + R"(,"PropertyChanges":)" + propertyChanges + "}";
    };
    QTest::newRow("the named refusal only")
        << answers(R"({"result":"status 3 from 4225 4.2","complaints":[]})") << QStringList()
        << g_matrixDisagreements;
    QTest::newRow("the occasional complaint besides")
        << answers(R"({"result":"status 3 from 4225 4.2","complaints":)"
                   R"(["Property Sync value 'Gain' is not equal to current: -20 vs. -60"]})")
        << QStringList()
        << g_matrixDisagreements;
    QTest::newRow("an unnamed complaint besides")
        << answers(R"({"result":"status 3 from 4225 4.2","complaints":)"
                   R"(["Property Sync value 'Gain' is not equal to current: -6 vs. 0"]})")
        << QStringList { "unexpected PropertyChanges (object 0, method ''): Property Sync value "
                         "'Gain' is not equal to current: -6 vs. 0" }
        << g_matrixDisagreements;
    QTest::newRow("the refusal from another object")
        << answers(R"({"result":"status 3 from 4224 4.2","complaints":[]})")
        << QStringList { "unexpected PropertyChanges (object 4224, method '4.2'): status 3 from "
                         "4224 4.2",
                         "missing PropertyChanges (object 4225, method '4.2'): status 3 from "
                         "4225 4.2" }
        << g_matrixDisagreements;
    QTest::newRow("the refusal on another check")
        << ("{" + ok + R"(,"PropertyChanges":{"result":"ok","complaints":[]},)" +
            R"("Locking":{"result":"status 3 from 4225 4.2","complaints":[]}})")
        << QStringList { "unexpected Locking (object 4225, method '4.2'): status 3 from 4225 "
                         "4.2",
                         "missing PropertyChanges (object 4225, method '4.2'): status 3 from "
                         "4225 4.2" }
        << g_matrixDisagreements;
    // The populated device's: an answer the package cannot decode and a refusal, both of the
    // object whose failure ended the check.
    const QByteArray decode = "Offset is outside the bounds of the DataView from 4116 4.5";
    QTest::newRow("the failure and the object's other failed call")
        << answers("{\"result\":\"" + decode + "\",\"complaints\":[],\"failedCalls\":[\"" + decode +
                   "\",\"status 11 from 4116 4.9\"]}")
        << QStringList()
        << g_populateDisagreements;
    QTest::newRow("another failed call of the object, the named one away")
        << answers("{\"result\":\"" + decode + "\",\"complaints\":[],\"failedCalls\":[\"" + decode +
                   "\",\"status 11 from 4116 4.7\"]}")
        << QStringList { "unexpected PropertyChanges (object 4116, method '4.7'): status 11 from "
                         "4116 4.7",
                         "missing PropertyChanges (object 4116, method '4.9'): status 11 from "
                         "4116 4.9" }
        << g_populateDisagreements;
}

void TestOcp1Aes70Device::unexplainedFindings()
{
    QFETCH(QByteArray, answers);
    QFETCH(QStringList, unexplained);
    QFETCH(QList<Aes70PeerDisagreement>, expected);
    const QJsonObject parsed = QJsonDocument::fromJson(answers).object();
    QVERIFY(!parsed.isEmpty());
    QCOMPARE(Aes70Peer::unexplained(parsed, expected), unexplained);
}

namespace {
// OCP.1 PDUs of one message each, as a controller and the device send them.
QByteArray pdu(std::uint8_t type, const QByteArray &message)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(0x3b) << quint16(1) << quint32(9 + message.size()) << type << quint16(1);
    return bytes + message;
}

QByteArray gainBytes(float gain)
{
    return Ocp1Marshal(gain);
}

QByteArray command(quint32 handle, quint32 target, quint16 level, quint16 index,
                   const QByteArray &parameters = QByteArray(), quint8 count = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(17 + parameters.size()) << handle << target << level << index << count;
    return pdu(1, bytes + parameters);
}

QByteArray subscribe(quint32 handle, quint32 emitter)
{
    QByteArray event;
    QDataStream(&event, QIODevice::WriteOnly) << emitter << quint16(1) << quint16(1);
    return command(handle, 4, 3, 1, event, 5);
}

QByteArray response(quint32 handle, const QByteArray &parameters = QByteArray(), quint8 count = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(10 + parameters.size()) << handle << quint8(0) << count;
    return pdu(3, bytes + parameters);
}

QByteArray gainEvent(quint32 emitter, float gain)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(32) << quint32(1) << quint16(1) << quint16(1) << quint8(2) << quint16(0)
        << emitter << quint16(1) << quint16(1) << quint16(4) << quint16(1);
    return pdu(2, bytes + gainBytes(gain) + char(1));
}

QByteArray gainAnswer(quint32 handle, float gain)
{
    return response(handle, gainBytes(gain) + gainBytes(-60) + gainBytes(10), 3);
}
} // namespace

// The wire reading itself, on streams made up here: a write of a gain is announced to its
// subscriber before it is answered, with the value written; the proxy's gain changes between
// two reads only by a write to the member it shows.
void TestOcp1Aes70Device::gainWire_data()
{
    QTest::addColumn<QByteArray>("toDevice");
    QTest::addColumn<QByteArray>("fromDevice");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("proxyShifts");
    const QByteArray writeMember = subscribe(1, 4221) + command(2, 4221, 4, 2, gainBytes(-60), 1);
    QTest::newRow("announced, then answered")
        << writeMember << response(1) + gainEvent(4221, -60) + response(2) << QStringList() << 0;
    QTest::newRow("answered, then announced")
        << writeMember << response(1) + response(2) + gainEvent(4221, -60)
        << QStringList { "connection 0: SetGain(-60) of 4221 answered before any event of it" }
        << 0;
    QTest::newRow("announced with the old value")
        << writeMember << response(1) + gainEvent(4221, -20) + response(2)
        << QStringList { "connection 0: SetGain(-60) of 4221 answered after an event of -20" }
        << 0;
    QTest::newRow("another object announced")
        << writeMember << response(1) + gainEvent(4222, -60) + response(2)
        << QStringList { "connection 0: SetGain(-60) of 4221 answered before any event of it" }
        << 0;
    const QByteArray readProxy = subscribe(1, 4221) + command(3, 4225, 4, 1) +
        command(2, 4221, 4, 2, gainBytes(-60), 1) + command(4, 4225, 4, 1);
    QTest::newRow("the proxy follows its member")
        << readProxy
        << response(1) + gainAnswer(3, -20) + gainEvent(4221, -60) + response(2) +
            gainAnswer(4, -60)
        << QStringList() << 1;
    QTest::newRow("the proxy changes with no write")
        << subscribe(1, 4221) + command(3, 4225, 4, 1) + command(4, 4225, 4, 1)
        << response(1) + gainAnswer(3, -20) + gainAnswer(4, -60)
        << QStringList { "connection 0: the proxy's gain went from -20 to -60 with no write of "
                         "it between" }
        << 0;
    QTest::newRow("a stream cut inside a PDU")
        << writeMember << (response(1) + gainEvent(4221, -60) + response(2)).chopped(3)
        << QStringList { "connection 0: not whole OCP.1" } << 0;
}

void TestOcp1Aes70Device::gainWire()
{
    QFETCH(QByteArray, toDevice);
    QFETCH(QByteArray, fromDevice);
    QFETCH(QStringList, faults);
    QFETCH(int, proxyShifts);
    const GainWire wire = readGainWire({ { toDevice, fromDevice } }, OcaTestMatrix::ProxyONo,
                                       OcaTestMatrix::FirstGainONo);
    QCOMPARE(wire.faults, faults);
    QCOMPARE(wire.proxyShifts.size(), proxyShifts);
    if (proxyShifts > 0)
        QCOMPARE(wire.proxyShifts.first(), qMakePair(-20.0f, -60.0f));
}

QTEST_GUILESS_MAIN(TestOcp1Aes70Device)
#include "tst_ocp1aes70device.moc"
