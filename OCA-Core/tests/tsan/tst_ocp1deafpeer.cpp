// A peer that sends commands and never reads the answers, against the running stack.

#include "Ocp1Network.h"
#include "Ocp1PduBuilder.h"
#include "Ocp1RawPeer.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <algorithm>

class TestOcp1DeafPeer : public QObject
{
    Q_OBJECT

private slots:
    void sessionNotReadOthersServedClosedAfterKeepAlive();
};

void TestOcp1DeafPeer::sessionNotReadOthersServedClosedAfterKeepAlive()
{
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Ocp1TestStack::Options(), true);
    QVERIFY(stack.started());
    Ocp1Network &network = stack.network();
    OcaMessageParameters::Pool &pool = *network.GetMessageParameterPool();
    Ocp1RawPeer deaf;
    QVERIFY(deaf.connectTcp("127.0.0.1", stack.listenPort(), 4096));
    QVERIFY(Ocp1WaitFor([&] { return network.GetSessions().size() == 1; }));
    const std::uint16_t deafSession = network.GetSessions().front();
    // A heartbeat of 1 s: the device supervises the session from now on.
    QVERIFY(deaf.send(Ocp1Pdu::keepAlive(1)));

    QByteArray batch;
    for (unsigned int handle = 1; handle <= 256; ++handle) {
        batch += Ocp1Pdu::command(pool, handle);
    }
    // Pushes what the device takes; a failed send means the device closed the session.
    int offset = 0;
    bool open = true;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    auto push = [&] {
        const int taken =
            open ? deaf.sendSome(batch.constData() + offset, batch.size() - offset) : 0;
        if (taken < 0) {
            open = false;
        } else if (taken > 0) {
            offset = (offset + taken) % batch.size();
            sinceProgress.restart();
        }
        return taken;
    };
    // Commands until the device takes none for a second: the session is no longer read.
    QElapsedTimer total;
    total.start();
    while (open && sinceProgress.elapsed() <= 1000 && total.elapsed() < 20000) {
        if (push() <= 0) {
            QThread::msleep(5);
        }
    }
    QVERIFY(open);
    QVERIFY(sinceProgress.elapsed() > 1000);
    QVERIFY(network.GetSessions().size() == 1);

    // Other sessions are served meanwhile.
    Ocp1RawPeer other;
    QVERIFY(other.connectTcp("127.0.0.1", stack.listenPort()));
    QVERIFY(other.send(Ocp1Pdu::command(pool, 77)));
    const QByteArray answer = other.receive(3000);
    QVERIFY(answer.size() > 18);
    QCOMPARE(answer.mid(14, 4), QByteArray::fromHex("0000004d"));

    // Nothing read from the deaf peer for three heartbeats: its session is closed. A device
    // that was only held back (a loaded machine can stall it for more than the second above)
    // takes bytes again; so the peer keeps pushing, and the three heartbeats count from the
    // last bytes the device took.
    const auto deafGone = [&] {
        const std::vector<std::uint16_t> sessions = network.GetSessions();
        return std::find(sessions.begin(), sessions.end(), deafSession) == sessions.end();
    };
    while (!deafGone() && sinceProgress.elapsed() < 10000 && total.elapsed() < 60000) {
        if (push() <= 0) {
            QThread::msleep(5);
        }
    }
    QVERIFY(deafGone());
    QVERIFY(sink.contains("Not received any message for 3 secs"));
    QCOMPARE(network.GetSessions().size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestOcp1DeafPeer)
#include "tst_ocp1deafpeer.moc"
