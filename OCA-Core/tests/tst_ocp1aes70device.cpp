// oca-test-device against an independent controller: the "aes70" npm package, run as a
// black-box peer by tests/node/ocp1_device_client.mjs, and the package's own device checks.

#include "Aes70Peer.h"
#include "OcaTestDeviceProcess.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

class TestOcp1Aes70Device : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
    void subscriberSeesAnotherControllersChange();
    void packageDeviceChecks_data();
    void packageDeviceChecks();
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

void TestOcp1Aes70Device::packageDeviceChecks_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Complaints of the property-change check that the device cannot avoid, as patterns.
    QTest::addColumn<QString>("unavoidable");
    QTest::newRow("plain") << QStringList() << QString();
    // The matrix's member proxy is walked like any worker: its class, role and worker
    // properties are its own, read without a selection. Its gain is read from the member the
    // current X and Y select, and the check changes that member's gain at the same time as it
    // reads the proxy (it walks every object at once): a read that falls between the member's
    // change and its restore shows a value the proxy's own events never told. Raising the
    // member's changes on the proxy too makes it worse: the check then takes them for answers
    // to its own refused writes to the proxy, in every run.
    QTest::newRow("matrix") << QStringList { "--matrix" }
                            << QStringLiteral("^Property Sync value 'Gain' is not equal to "
                                              "current: -?[0-9.]+ vs\\. -?[0-9.]+$");
}

// The package's checks of a device, a generic controller's walk: each object's class, owner,
// path, role and properties, locking from a second controller, idle keep-alives, a close by
// the device and the blocks read with a class of the controller's own (ocp1_device_checks.mjs).
void TestOcp1Aes70Device::packageDeviceChecks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, unavoidable);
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
    const QRegularExpression unavoidableComplaint(unavoidable);
    for (const QString &name : qAsConst(checks)) {
        const QJsonObject check = answers.value(name).toObject();
        const QByteArray shown =
            (name + ": ").toUtf8() + QJsonDocument(check).toJson(QJsonDocument::Compact);
        QJsonArray complaints = check.value("complaints").toArray();
        if (name == "PropertyChanges" && !unavoidable.isEmpty()) {
            for (int i = complaints.size() - 1; i >= 0; --i) {
                if (unavoidableComplaint.match(complaints.at(i).toString()).hasMatch())
                    complaints.removeAt(i);
            }
        }
        QVERIFY2(check.value("result").toString() == "ok" && complaints.isEmpty(),
                 shown.constData());
    }
}

QTEST_GUILESS_MAIN(TestOcp1Aes70Device)
#include "tst_ocp1aes70device.moc"
