// The matrix and its member proxy against an independent controller: the "aes70" npm package,
// run as a black-box peer by tests/node/ocp1_matrix_client.mjs on oca-test-device --matrix.

#include "Aes70Peer.h"
#include "OcaTestMatrix.h"

#include <QtTest>

#include <QJsonArray>

class TestOcaMatrixPeer : public QObject
{
    Q_OBJECT

private slots:
    void fanOutThroughProxy();
};

void TestOcaMatrixPeer::fanOutThroughProxy()
{
    QString const reason = Aes70Peer::skipReason();
    if (!reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    Aes70Peer peer;
    QVERIFY2(peer.run({ "--matrix" }, "ocp1_matrix_client.mjs", {}, 30000),
             qPrintable(peer.failure()));
    QVERIFY2(!peer.deviceLog().contains("could not be added"), peer.deviceLog().constData());

    QJsonObject const &answers = peer.answers();
    // x and y size, then their minima and maxima.
    QCOMPARE(answers.value("size").toArray(), QJsonArray({ 2, 2, 2, 2, 2, 2 }));
    QJsonArray members;
    for (unsigned int n = 0; n < 4; ++n) {
        members.append(int(OcaTestMatrix::FirstGainONo + n));
    }
    QCOMPARE(answers.value("members").toArray(), members);
    QCOMPARE(answers.value("select").toInt(), 0);
    QCOMPARE(answers.value("setGain").toInt(), 0);
    QCOMPARE(answers.value("gains").toArray(), QJsonArray({ -6, -6, -6, -6 }));
}

QTEST_GUILESS_MAIN(TestOcaMatrixPeer)
#include "tst_ocamatrixpeer.moc"
