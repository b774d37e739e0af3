// oca-test-device against an independent controller: the "aes70" npm package, run as a
// black-box peer by tests/node/ocp1_device_client.mjs, and the package's own device checks.

#include "Aes70Peer.h"
#include "OcaTestDeviceProcess.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

Q_DECLARE_METATYPE(QList<Aes70PeerDisagreement>)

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
const QList<Aes70PeerDisagreement> g_matrixDisagreements {
    { "PropertyChanges", 4225, "4.2", "status 3 from 4225 4.2",
      "a write to the member proxy without a selection of the caller's is locked out" },
};
} // namespace

void TestOcp1Aes70Device::packageDeviceChecks_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What the device answers otherwise than the package's checks expect, and why.
    QTest::addColumn<QList<Aes70PeerDisagreement>>("expected");
    QTest::newRow("plain") << QStringList() << QList<Aes70PeerDisagreement>();
    QTest::newRow("matrix") << QStringList { "--matrix" } << g_matrixDisagreements;
}

// The package's checks of a device, a generic controller's walk: each object's class, owner,
// path, role and properties, locking from a second controller, idle keep-alives, a close by
// the device and the blocks read with a class of the controller's own (ocp1_device_checks.mjs).
// Every check passes but for the disagreements named, which come exactly as named.
void TestOcp1Aes70Device::packageDeviceChecks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<Aes70PeerDisagreement>, expected);
    const QString reason = Aes70Peer::skipReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    Aes70Peer peer;
    QVERIFY2(peer.run(arguments, "ocp1_device_checks.mjs", {}, 60000), qPrintable(peer.failure()));
    const QJsonObject answers = peer.answers();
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
// does a named one on another check or object, or one that did not come.
void TestOcp1Aes70Device::unexplainedFindings_data()
{
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QStringList>("unexplained");
    const QByteArray ok = R"("CheckTree":{"result":"ok","complaints":[]})";
    auto answers = [&](const char *propertyChanges) {
        return "{" + ok + R"(,"PropertyChanges":)" + propertyChanges + "}";
    };
    QTest::newRow("the named refusal only")
        << answers(R"({"result":"status 3 from 4225 4.2","complaints":[]})") << QStringList();
    QTest::newRow("an unnamed complaint besides")
        << answers(R"({"result":"status 3 from 4225 4.2","complaints":)"
                   R"(["Property Sync value 'Gain' is not equal to current: -6 vs. 0"]})")
        << QStringList { "unexpected PropertyChanges (object 0, method ''): Property Sync value "
                         "'Gain' is not equal to current: -6 vs. 0" };
    QTest::newRow("the refusal from another object")
        << answers(R"({"result":"status 3 from 4224 4.2","complaints":[]})")
        << QStringList { "unexpected PropertyChanges (object 4224, method '4.2'): status 3 from "
                         "4224 4.2",
                         "missing PropertyChanges (object 4225, method '4.2'): status 3 from "
                         "4225 4.2" };
    QTest::newRow("the refusal on another check")
        << ("{" + ok + R"(,"PropertyChanges":{"result":"ok","complaints":[]},)" +
            R"("Locking":{"result":"status 3 from 4225 4.2","complaints":[]}})")
        << QStringList { "unexpected Locking (object 4225, method '4.2'): status 3 from 4225 "
                         "4.2",
                         "missing PropertyChanges (object 4225, method '4.2'): status 3 from "
                         "4225 4.2" };
}

void TestOcp1Aes70Device::unexplainedFindings()
{
    QFETCH(QByteArray, answers);
    QFETCH(QStringList, unexplained);
    const QJsonObject parsed = QJsonDocument::fromJson(answers).object();
    QVERIFY(!parsed.isEmpty());
    QCOMPARE(Aes70Peer::unexplained(parsed, g_matrixDisagreements), unexplained);
}

QTEST_GUILESS_MAIN(TestOcp1Aes70Device)
#include "tst_ocp1aes70device.moc"
