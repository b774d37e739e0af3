// oca-test-device against an independent controller: the "aes70" npm package, run as a
// black-box peer by tests/node/ocp1_device_client.mjs.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

class TestOcp1Aes70Device : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
};

void TestOcp1Aes70Device::independentController()
{
    const QString node = QStandardPaths::findExecutable("node");
    const QByteArray modules = qgetenv("TESK_AES70_NODE_MODULES");
    if (node.isEmpty()) {
        QSKIP("Node.js is not installed");
    }
    if (modules.isEmpty()) {
        QSKIP("the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)");
    }
    const QString deviceProgram = QCoreApplication::applicationDirPath() + "/oca-test-device";
    if (!QFileInfo::exists(deviceProgram)) {
        QSKIP("oca-test-device is not built");
    }
    QProcess device;
    device.setProcessChannelMode(QProcess::SeparateChannels);
    device.start(deviceProgram, {});
    QVERIFY(device.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    // Interface lines come first; the listen port is announced on its own line.
    QByteArray line;
    while (!line.startsWith("port ") && timer.elapsed() < 10000) {
        if (device.canReadLine()) {
            line = device.readLine().trimmed();
        } else {
            device.waitForReadyRead(200);
        }
    }
    QVERIFY2(line.startsWith("port "), line.constData());
    const QString port = QString::fromLatin1(line.mid(5));

    QProcess client;
    const QString script = QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
        "/OCA-Core/tests/node/ocp1_device_client.mjs";
    client.start(node, { script, QString::fromLocal8Bit(modules), port, "5000" });
    QVERIFY(client.waitForStarted(5000));
    const bool finished = client.waitForFinished(40000);
    if (!finished) {
        client.kill();
        client.waitForFinished(2000);
    }
    device.closeWriteChannel();
    const bool deviceEnded = device.waitForFinished(5000);
    if (!deviceEnded) {
        device.kill();
        device.waitForFinished(2000);
    }
    const QByteArray deviceLog = device.readAllStandardError();
    QVERIFY2(finished && client.exitCode() == 0, client.readAllStandardError().constData());
    QVERIFY(deviceEnded);
    QCOMPARE(device.exitCode(), 0);

    const QJsonObject answers =
        QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
    QVERIFY2(!answers.isEmpty(), "no answers from the client");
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

QTEST_GUILESS_MAIN(TestOcp1Aes70Device)
#include "tst_ocp1aes70device.moc"
