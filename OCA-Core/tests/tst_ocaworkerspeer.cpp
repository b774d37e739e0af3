// The device model's workers against an independent controller: the "aes70" npm package,
// run as a black-box peer by tests/node/ocp1_worker_client.mjs on oca-test-device --workers.

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

class TestOcaWorkersPeer : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
};

void TestOcaWorkersPeer::independentController()
{
    QString const node = QStandardPaths::findExecutable("node");
    QByteArray const modules = qgetenv("TESK_AES70_NODE_MODULES");
    if (node.isEmpty()) {
        QSKIP("Node.js is not installed");
    }
    if (modules.isEmpty()) {
        QSKIP("the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)");
    }
    QString const deviceProgram = QCoreApplication::applicationDirPath() + "/oca-test-device";
    if (!QFileInfo::exists(deviceProgram)) {
        QSKIP("oca-test-device is not built");
    }
    QProcess device;
    device.setProcessChannelMode(QProcess::SeparateChannels);
    device.start(deviceProgram, { "--workers" });
    QVERIFY(device.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    while (!line.startsWith("port ") && timer.elapsed() < 10000) {
        if (device.canReadLine()) {
            line = device.readLine().trimmed();
        } else {
            device.waitForReadyRead(200);
        }
    }
    QVERIFY2(line.startsWith("port "), line.constData());

    QProcess client;
    QString const script = QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
        "/OCA-Core/tests/node/ocp1_worker_client.mjs";
    client.start(node,
                 { script, QString::fromLocal8Bit(modules), QString::fromLatin1(line.mid(5)) });
    QVERIFY(client.waitForStarted(5000));
    bool const finished = client.waitForFinished(30000);
    if (!finished) {
        client.kill();
        client.waitForFinished(2000);
    }
    device.closeWriteChannel();
    bool const deviceEnded = device.waitForFinished(5000);
    if (!deviceEnded) {
        device.kill();
        device.waitForFinished(2000);
    }
    QByteArray const deviceLog = device.readAllStandardError();
    QVERIFY2(finished && client.exitCode() == 0, client.readAllStandardError().constData());
    QVERIFY2(deviceEnded && device.exitCode() == 0, deviceLog.constData());
    QVERIFY2(!deviceLog.contains("did not join"), deviceLog.constData());

    QJsonObject const answers =
        QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
    QVERIFY2(!answers.isEmpty(), "no answers from the client");
    QJsonArray const members = answers.value("members").toArray();
    for (int ono : { 10001, 10002, 10003, 10004 }) {
        QVERIFY2(members.contains(ono), QByteArray::number(ono).constData());
    }
    QCOMPARE(answers.value("gain").toArray(), QJsonArray({ -60, -60, 10 }));
    QCOMPARE(answers.value("setGain10").toInt(), 0);
    QCOMPARE(answers.value("setGain10_5").toInt(), 7);
    QCOMPARE(answers.value("gainAfter").toDouble(), 10.0);
    QCOMPARE(answers.value("positionNames").toArray(), QJsonArray({ "A", "B", "C" }));
    QCOMPARE(answers.value("reading").toArray(), QJsonArray({ 1.5, -10, 10 }));
    QCOMPARE(answers.value("shape").toArray(), QJsonArray({ 1 }));
}

QTEST_GUILESS_MAIN(TestOcaWorkersPeer)
#include "tst_ocaworkerspeer.moc"
