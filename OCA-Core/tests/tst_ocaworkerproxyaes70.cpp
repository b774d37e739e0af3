// The bytes our gain, mute and switch proxies put on the wire against the same commands
// encoded by the "aes70" npm package (tests/node/ocp1_worker_commands.mjs), a black box.

#include "Aes70Node.h"
#include "OcaGainProxy.h"
#include "OcaMuteProxy.h"
#include "OcaSwitchProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1TestStack.h"
#include "ProxyScriptedRig.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

class TestOcaWorkerProxyAes70 : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsAes70();
};

void TestOcaWorkerProxyAes70::sameBytesAsAes70()
{
    const Aes70Node aes70 = Aes70Node::Find();
    if (!aes70.skipReason.isEmpty()) {
        QSKIP(qPrintable(aes70.skipReason));
    }

    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Ocp1TestStack::Options());
    QVERIFY(stack.started());
    Ocp1RawPeer device;
    const std::uint16_t port = device.listenTcp();
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    const std::uint16_t session = stack.controller().Connect(9000, parameters);
    QVERIFY(session > 1);
    QVERIFY(device.accept());
    const QByteArray keepAlive = Ocp1Pdu::keepAlive(Ocp1TestStack::Options().heartbeatTime);
    QCOMPARE(device.receiveExactly(keepAlive.size()), keepAlive);

    // One PDU per command: sync, header (9), command (17) and the parameter bytes.
    ProxyCallbackCounter callback;
    std::uint32_t handles[3] = {};
    QByteArray sent[3];
    QVERIFY(OcaGainProxy::BeginSetGain(session, 4101, -6.0f, handles[0], callback, nullptr));
    sent[0] = device.receiveExactly(27 + 4);
    QVERIFY(OcaMuteProxy::BeginSetState(session, 4102, OCAMUTESTATE_MUTED, handles[1], callback,
                                        nullptr));
    sent[1] = device.receiveExactly(27 + 1);
    QVERIFY(OcaSwitchProxy::BeginSetPosition(session, 4103, 2, handles[2], callback, nullptr));
    sent[2] = device.receiveExactly(27 + 2);

    QProcess client;
    client.start(aes70.node,
                 { Aes70Node::Script("ocp1_worker_commands.mjs"), aes70.modules,
                   QString::number(handles[0]), QString::number(handles[1]),
                   QString::number(handles[2]) });
    QVERIFY(client.waitForStarted(5000));
    if (!client.waitForFinished(30000)) {
        client.kill();
        client.waitForFinished(2000);
        QFAIL("the aes70 encoder did not finish");
    }
    QVERIFY2(client.exitCode() == 0, client.readAllStandardError().constData());
    const QJsonObject expected =
        QJsonDocument::fromJson(client.readAllStandardOutput().trimmed()).object();
    QCOMPARE(sent[0].toHex(), expected.value("setGain").toString().toLatin1());
    QCOMPARE(sent[1].toHex(), expected.value("muteSetState").toString().toLatin1());
    QCOMPARE(sent[2].toHex(), expected.value("setPosition").toString().toLatin1());

    for (std::uint32_t handle : handles) {
        OcaMuteProxy::EndSetState(session, handle); // forget the unanswered commands
    }
    stack.controller().Disconnect(session);
}

QTEST_GUILESS_MAIN(TestOcaWorkerProxyAes70)
#include "tst_ocaworkerproxyaes70.moc"
