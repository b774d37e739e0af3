// Cross-check with an independent OCP.1 implementation (the "aes70" npm package, run as a
// black-box peer by tests/node/ocp1_peer.mjs): our decoder reads what it encodes, and our
// encoder produces the same bytes from the same values.

#include "support/HostInterfaceFixture.h"
#include "support/Ocp1TestBytes.h"

#include "OcaBitstring.h"
#include "OcaBlob.h"
#include "OcaDBr.h"
#include "OcaList.h"
#include "OcaList2D.h"
#include "OcaMap.h"
#include "OcaMediaClockRate.h"
#include "OcaModelDescription.h"
#include "OcaNetworkStatistics.h"
#include "OcaPort.h"
#include "OcaPropertyChangedEventData.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <tuple>
#include <vector>

namespace {
// Decodes a whole PDU and marshals it again from the decoded objects.
QByteArray ReencodePdu(QByteArray const &pdu, OcaMessageParameters::Pool &pool,
                       std::vector<std::unique_ptr<OcaMessageGeneral>> &messages)
{
    Ocp1Reader reader;
    Ocp1Writer writer;
    if (pdu.isEmpty() || pdu[0] != '\x3B') {
        return QByteArray();
    }
    unsigned int left = static_cast<unsigned int>(pdu.size() - 1);
    auto const *cursor = reinterpret_cast<unsigned char const *>(pdu.constData() + 1);
    Ocp1MessageHeader header;
    if (!header.Unmarshal(left, &cursor, reader)) {
        return QByteArray();
    }
    for (unsigned short i = 0; i < header.GetMessageCount(); ++i) {
        std::unique_ptr<OcaMessageGeneral> message;
        switch (header.GetMessageType()) {
        case OcaHeader::OCA_MSG_NTF:
            message.reset(new Ocp1MessageNotification(pool));
            break;
        case OcaHeader::OCA_MSG_RSP:
            message.reset(new Ocp1MessageResponse(pool));
            break;
        default:
            message.reset(new Ocp1MessageCommand(header.GetMessageType(), pool));
            break;
        }
        if (!message->Unmarshal(left, &cursor, reader)) {
            return QByteArray();
        }
        messages.push_back(std::move(message));
    }
    QByteArray out = Ocp1Hex("3B") + Ocp1Marshal(header);
    for (auto const &message : messages) {
        out += Ocp1Marshal(*message);
    }
    return left == 0 ? out : QByteArray();
}

// Our own PDU of one message type with protocol version 1.
QByteArray OurPdu(OcaHeader::OcaMessageType type, std::vector<IOcaMarshal const *> const &messages)
{
    Ocp1Writer writer;
    Ocp1MessageHeader header;
    QByteArray body;
    for (IOcaMarshal const *message : messages) {
        body += Ocp1Marshal(*message);
    }
    header.WriteOcp1Parameters(type, static_cast<unsigned short>(messages.size()),
                               header.GetSize(writer) + static_cast<unsigned int>(body.size()));
    return Ocp1Hex("3B") + Ocp1Marshal(header) + body;
}

// A parameter pool for one test, terminated however the test ends.
struct ScopedPool
{
    ScopedPool() { pool.Initialize(); }
    ~ScopedPool() { pool.Terminate(); }
    OcaMessageParameters::Pool pool { 0, 6144 };
};

template<typename T> void CheckValue(QByteArray const &peer, T const &ours)
{
    QCOMPARE(Ocp1Marshal(ours), peer);
    T read;
    unsigned int consumed = 0;
    QVERIFY(Ocp1Unmarshal(peer, read, &consumed));
    QCOMPARE(consumed, static_cast<unsigned int>(peer.size()));
    QVERIFY(read == ours);
}
} // namespace

class TestOcp1NodePeer : public QObject
{
    Q_OBJECT

private:
    QJsonObject m_peer;
    HostInterfaceFixture *m_host = nullptr;

    QByteArray peer(char const *name) const
    {
        return QByteArray::fromHex(m_peer.value(QLatin1String(name)).toString().toLatin1());
    }

private slots:
    void initTestCase()
    {
        QString const node = QStandardPaths::findExecutable("node");
        QByteArray const modules = qgetenv("TESK_AES70_NODE_MODULES");
        if (node.isEmpty()) {
            QSKIP("Node.js is not installed");
        }
        if (modules.isEmpty() || !QFile::exists(QString::fromLocal8Bit(modules) + "/aes70")) {
            QSKIP("the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)");
        }
        QString const script = QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
            "/OCA-Core/tests/node/ocp1_peer.mjs";
        QProcess process;
        process.start(node, { script, QString::fromLocal8Bit(modules) });
        QVERIFY2(process.waitForFinished(30000), "the peer script did not finish in 30 s");
        QByteArray const error = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 0, error.constData());
        m_peer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        QVERIFY(!m_peer.isEmpty());
    }
    void init() { m_host = new HostInterfaceFixture(); }
    void cleanup()
    {
        delete m_host;
        m_host = nullptr;
    }

    void pdusDecodeAndEncodeAlike_data()
    {
        QTest::addColumn<QString>("name");
        for (char const *name :
             { "setGainPdu", "twoCommandsPdu", "responsePdu", "notificationPdu" }) {
            QTest::newRow(name) << QString(name);
        }
    }
    void pdusDecodeAndEncodeAlike()
    {
        QFETCH(QString, name);
        ScopedPool scoped;
        std::vector<std::unique_ptr<OcaMessageGeneral>> messages;
        QByteArray const bytes = peer(name.toLatin1().constData());
        QCOMPARE(ReencodePdu(bytes, scoped.pool, messages), bytes);
    }

    void commandsMatchOurs()
    {
        Ocp1Writer writer;
        Ocp1Reader reader;
        ScopedPool scoped;
        OcaMessageParameters::Pool &pool = scoped.pool;
        {
            Ocp1MessageCommand gain(OcaHeader::OCA_MSG_CMD_RRQ, pool);
            gain.WriteParameters(7, 10001, OcaMethodID(4, 1));
            QVERIFY(gain.GetParameters()->WriteParameters(std::make_tuple(-6.5f), writer));
            QCOMPARE(OurPdu(OcaHeader::OCA_MSG_CMD_RRQ, { &gain }), peer("setGainPdu"));

            Ocp1MessageCommand mute(OcaHeader::OCA_MSG_CMD_RRQ, pool);
            mute.WriteParameters(8, 10002, OcaMethodID(5, 1));
            QVERIFY(mute.GetParameters()->WriteParameters(
                std::make_tuple(OcaString("Mute é"), static_cast<unsigned short>(3)), writer));
            Ocp1MessageCommand get(OcaHeader::OCA_MSG_CMD_RRQ, pool);
            get.WriteParameters(9, 10003, OcaMethodID(2, 1));
            QVERIFY(get.GetParameters()->WriteParameters(std::tuple<null_type>(), writer));
            QCOMPARE(OurPdu(OcaHeader::OCA_MSG_CMD_RRQ, { &mute, &get }), peer("twoCommandsPdu"));

            Ocp1MessageResponse response(pool);
            response.WriteParameters(7, OCASTATUS_OK);
            QVERIFY(response.GetParameters()->WriteParameters(std::make_tuple(42u), writer));
            QCOMPARE(OurPdu(OcaHeader::OCA_MSG_RSP, { &response }), peer("responsePdu"));

            // The peer writes protocol version 0 here; the rest must match.
            Ocp1MessageNotification notification(pool);
            OcaPropertyChangedEventData<unsigned short> const event(
                4096, OcaPropertyID(4, 1), 5, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
            // An empty context: the peer does not write the length of a non-empty one.
            QVERIFY(
                notification.WriteParameters(30000, OcaMethodID(3, 1), OcaBlob(), event, writer));
            QCOMPARE(OurPdu(OcaHeader::OCA_MSG_NTF, { &notification }).mid(3),
                     peer("notificationPdu").mid(3));

            // Reading the peer's notification parameters gives the same event.
            std::vector<std::unique_ptr<OcaMessageGeneral>> messages;
            QVERIFY(!ReencodePdu(peer("notificationPdu"), pool, messages).isEmpty());
            auto const *read = dynamic_cast<OcaMessageNotification *>(messages.front().get());
            QVERIFY(read);
            OcaBlob readContext;
            OcaPropertyChangedEventData<unsigned short> readEvent;
            auto values = std::tie(readContext, readEvent);
            QVERIFY(read->GetParameters()->ReadParameters(values, reader, false));
            QVERIFY(readEvent == event);
            QVERIFY(readContext == OcaBlob());
        }
    }

    void valuesMatchOurs()
    {
        CheckValue(peer("string"), OcaString("aé€𝄞"));
        OcaBitstring bits(9);
        bits.SetBit(0, true);
        bits.SetBit(8, true);
        CheckValue(peer("bitstring"), bits);
        unsigned int const numbers[] = { 1, 2, 70000 };
        CheckValue(peer("listUint32"), OcaList<unsigned int>(3, numbers));
        OcaMap<unsigned short, OcaString> map;
        map.Add(OcaMapItem<unsigned short, OcaString>(1, "a"));
        map.Add(OcaMapItem<unsigned short, OcaString>(2, "bc"));
        CheckValue(peer("mapUint16String"), map);
        unsigned char const blobBytes[] = { 9, 8, 7 };
        CheckValue(peer("blob"), OcaBlob(3, blobBytes));
        QCOMPARE(Ocp1Marshal(1.0) + Ocp1Marshal(true) + Ocp1Marshal(-2ll) +
                     Ocp1Marshal(static_cast<signed char>(-3)) + Ocp1Marshal(short(-4)),
                 peer("primitives"));
        unsigned int const grid[] = { 1, 2, 3, 4 };
        CheckValue(peer("list2d"), OcaList2D<unsigned int>(2, 2, grid));
        CheckValue(peer("dbr"), OcaDBr(-20, 10));
        CheckValue(peer("port"), OcaPort(4096, OcaPortID(OCAPORTMODE_INPUT, 1), "In"));
        CheckValue(peer("networkStatistics"), OcaNetworkStatistics(1, 2));
        CheckValue(peer("mediaClockRate"), OcaMediaClockRate(48000, 0.5f, 0.25f, 1));
        CheckValue(peer("modelDescription"), OcaModelDescription("Maker", "Amp", "1.0"));
        OcaPropertyChangedEventData<unsigned short> const event(
            4096, OcaPropertyID(4, 1), 5, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        QCOMPARE(Ocp1Marshal(event), peer("propertyChangedEvent"));
    }
};

QTEST_GUILESS_MAIN(TestOcp1NodePeer)
#include "tst_ocp1nodepeer.moc"
