// The device model's workers against an independent controller: the "aes70" npm package,
// run as a black-box peer by tests/node/ocp1_worker_client.mjs on oca-test-device --populate.

#include "Aes70Peer.h"

#include <QtTest>

#include <QJsonArray>

class TestOcaWorkersPeer : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
};

void TestOcaWorkersPeer::independentController()
{
    QString const reason = Aes70Peer::skipReason();
    if (!reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    Aes70Peer peer;
    QVERIFY2(peer.run({ "--populate" }, "ocp1_worker_client.mjs", {}, 30000),
             qPrintable(peer.failure()));
    QVERIFY2(!peer.deviceLog().contains("could not be added"), peer.deviceLog().constData());

    QJsonObject const &answers = peer.answers();
    QJsonArray const members = answers.value("members").toArray();
    for (int ono : { 4098, 4102, 4115, 4116 }) {
        QVERIFY2(members.contains(ono), QByteArray::number(ono).constData());
    }
    QCOMPARE(answers.value("gain").toArray(), QJsonArray({ -20, -60, 10 }));
    QCOMPARE(answers.value("setGain10").toInt(), 0);
    QCOMPARE(answers.value("setGain10_5").toInt(), 7);
    QCOMPARE(answers.value("gainAfter").toDouble(), 10.0);
    QCOMPARE(answers.value("positionNames").toArray(), QJsonArray({ "A", "B", "C" }));
    QCOMPARE(answers.value("reading").toArray(), QJsonArray({ 1.5, -10, 10 }));
    QCOMPARE(answers.value("shape").toArray(), QJsonArray({ 1 }));
}

QTEST_GUILESS_MAIN(TestOcaWorkersPeer)
#include "tst_ocaworkerspeer.moc"
