// Parameter buffers, messages and the OCP.1 PDU layout.

#include "support/HostInterfaceFixture.h"
#include "support/Ocp1TestBytes.h"

#include "OcaPropertyChangedEventData.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageKeepAlive.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"

#include <QtTest>

#include <tuple>

namespace {
// A parameter pool of the given buffer size, initialised and terminated with the test.
class ParameterPool
{
public:
    explicit ParameterPool(unsigned int bufferSize)
        : m_pool(0, bufferSize)
    {
        m_pool.Initialize();
    }
    ~ParameterPool() { m_pool.Terminate(); }
    OcaMessageParameters::Pool &get() { return m_pool; }

private:
    OcaMessageParameters::Pool m_pool;
};

// Builds a PDU: sync byte, header, the messages.
QByteArray Pdu(OcaHeader::OcaMessageType type, std::initializer_list<IOcaMarshal const *> messages)
{
    Ocp1Writer writer;
    Ocp1MessageHeader header;
    unsigned int size = header.GetSize(writer);
    for (IOcaMarshal const *message : messages) {
        size += message->GetSize(writer);
    }
    header.WriteOcp1Parameters(type, static_cast<unsigned short>(messages.size()), size);
    QByteArray bytes(static_cast<int>(size + 1), '\0');
    unsigned char *cursor = reinterpret_cast<unsigned char *>(bytes.data());
    writer.Write(static_cast<unsigned char>(0x3B), &cursor);
    header.Marshal(&cursor, writer);
    for (IOcaMarshal const *message : messages) {
        message->Marshal(&cursor, writer);
    }
    return bytes;
}

struct Input
{
    explicit Input(QByteArray const &bytes)
        : data(bytes)
        , left(static_cast<unsigned int>(bytes.size()))
        , cursor(reinterpret_cast<unsigned char const *>(data.constData()))
    { }
    unsigned int consumed() const { return static_cast<unsigned int>(data.size()) - left; }
    QByteArray data;
    unsigned int left;
    unsigned char const *cursor;
};
} // namespace

class TestOcp1Messages : public QObject
{
    Q_OBJECT

private:
    HostInterfaceFixture *m_host = nullptr;
    Ocp1Writer m_writer;
    Ocp1Reader m_reader;

private slots:
    void init() { m_host = new HostInterfaceFixture(); }
    void cleanup()
    {
        delete m_host;
        m_host = nullptr;
    }

    void emptyParameterList()
    {
        OcaMessageParameters params(16);
        std::tuple<null_type> const none;
        QVERIFY(params.WriteParameters(none, m_writer));
        QCOMPARE(int(params.GetParameterCount()), 0);
        QCOMPARE(params.GetLength(), 0u);
        std::tuple<null_type> readNone;
        QVERIFY(params.ReadParameters(readNone, m_reader, false));
        std::tuple<int> one;
        QVERIFY(!params.ReadParameters(one, m_reader, false));
        QVERIFY(m_host->sink().contains(
            "Requested to read 1 parameters, but class holds 0 parameters"));
    }

    void readParametersCountAndAllowMore_data()
    {
        QTest::addColumn<bool>("extraByte");
        QTest::addColumn<bool>("allowMore");
        QTest::addColumn<int>("readCount");
        QTest::addColumn<bool>("expected");
        QTest::newRow("3 values read as 2") << false << false << 2 << false;
        QTest::newRow("3 values read as 2, allow more") << false << true << 2 << true;
        QTest::newRow("3 values read as 3") << false << false << 3 << true;
        QTest::newRow("3 values read as 4, allow more") << false << true << 4 << false;
        QTest::newRow("one byte too many") << true << false << 3 << false;
        QTest::newRow("one byte too many, allow more") << true << true << 3 << true;
    }
    void readParametersCountAndAllowMore()
    {
        QFETCH(bool, extraByte);
        QFETCH(bool, allowMore);
        QFETCH(int, readCount);
        QFETCH(bool, expected);
        OcaMessageParameters params(64);
        // The extra byte rides inside the third value's string as a fourth character's byte;
        // the count stays 3 either way.
        OcaString const third(extraByte ? "ab" : "a");
        QVERIFY(params.WriteParameters(std::make_tuple(7u, 1.5f, third), m_writer));
        QCOMPARE(int(params.GetParameterCount()), 3);
        OcaMessageParameters copy(64);
        if (extraByte) {
            // Same count, one more byte than the values need.
            QByteArray bytes = Ocp1Marshal(params);
            bytes[bytes.size() - 3] = 1; // string count 2 -> 1
            Input in(bytes);
            QVERIFY(copy.Unmarshal(in.left, &in.cursor, m_reader));
        } else {
            copy = params;
        }
        unsigned int a = 0;
        float b = 0;
        OcaString c;
        unsigned short d = 0;
        bool ok = false;
        if (readCount == 2) {
            auto values = std::tie(a, b);
            ok = copy.ReadParameters(values, m_reader, allowMore);
        } else if (readCount == 3) {
            auto values = std::tie(a, b, c);
            ok = copy.ReadParameters(values, m_reader, allowMore);
        } else {
            auto values = std::tie(a, b, c, d);
            ok = copy.ReadParameters(values, m_reader, allowMore);
        }
        QCOMPARE(ok, expected);
        if (ok) {
            QCOMPARE(a, 7u);
            QCOMPARE(b, 1.5f);
        }
    }

    void writeParametersCapacity()
    {
        OcaMessageParameters exact(6);
        QVERIFY(
            exact.WriteParameters(std::make_tuple(1u, static_cast<unsigned short>(2)), m_writer));
        QCOMPARE(exact.GetLength(), 6u);
        OcaMessageParameters small(5);
        QVERIFY(
            !small.WriteParameters(std::make_tuple(1u, static_cast<unsigned short>(2)), m_writer));
        QCOMPARE(int(small.GetParameterCount()), 0);
        QCOMPARE(small.GetLength(), 0u);
        QVERIFY(m_host->sink().contains(
            "Marshaled parameters (size 6) do not fit in internal buffer (size 5)"));
        // Assignment never writes past the target's capacity.
        small = exact;
        QCOMPARE(small.GetLength(), 0u);
    }

    // A large-capacity buffer starts small and grows by each way in (write, copy, unmarshal),
    // never past its capacity, and what it holds after growing reads back whole.
    void storageGrowsUpToCapacity()
    {
        OcaMessageParameters params(65544);
        QVERIFY(params.GetStorageSize() <= OcaMessageParameters::InitialStorage);
        QVERIFY(params.WriteParameters(std::make_tuple(5u), m_writer));
        QVERIFY(params.GetStorageSize() <= OcaMessageParameters::InitialStorage);

        const std::string text(3000, 't');
        QVERIFY(params.WriteParameters(std::make_tuple(OcaString(text), 9u), m_writer));
        QVERIFY(params.GetStorageSize() >= params.GetLength());
        std::tuple<OcaString, unsigned int> back;
        QVERIFY(params.ReadParameters(back, m_reader, false));
        QCOMPARE(std::get<0>(back).GetText(), text);
        QCOMPARE(std::get<1>(back), 9u);

        OcaMessageParameters copy(65544);
        copy = params;
        QVERIFY(copy == params);
        QVERIFY(copy.GetStorageSize() >= copy.GetLength());

        QByteArray wire("\x02", 1);
        wire.append(QByteArray(reinterpret_cast<char const *>(params.GetBuffer()),
                               int(params.GetLength())));
        OcaMessageParameters read(65544);
        Input in(wire);
        QVERIFY(read.Unmarshal(in.left, &in.cursor, m_reader));
        QVERIFY(read == params);

        // A capacity below the first storage size is all it gets.
        OcaMessageParameters small(40);
        QCOMPARE(small.GetStorageSize(), 40u);
        QVERIFY(!small.WriteParameters(std::make_tuple(OcaString(std::string(40, 's'))), m_writer));
        QCOMPARE(small.GetStorageSize(), 40u);
    }

    void parameterSectionOfCountByteOnly()
    {
        OcaMessageParameters params(8);
        Input in(Ocp1Hex("02"));
        QVERIFY(params.Unmarshal(in.left, &in.cursor, m_reader));
        QCOMPARE(int(params.GetParameterCount()), 2);
        QCOMPARE(params.GetLength(), 0u);
        Input big(Ocp1Hex("01 00 00 00 00 00 00 00 00 00"));
        QVERIFY(!params.Unmarshal(big.left, &big.cursor, m_reader));
        QCOMPARE(big.consumed(), 0u);
        QCOMPARE(params.GetLength(), 0u);
    }

    void messageTypeText()
    {
        QCOMPARE(QByteArray(ValueToString(OcaHeader::OCA_MSG_KEEP_ALIVE).GetValue()),
                 QByteArray("MessageKeepalive"));
        QCOMPARE(QByteArray(ValueToString(static_cast<OcaHeader::OcaMessageType>(7)).GetValue()),
                 QByteArray("7"));
        OcaHeader::OcaMessageType type = OcaHeader::OCA_MSG_CMD;
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("05"), type));
    }

    void commandPduLayout()
    {
        ParameterPool pool(64);
        Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD_RRQ, pool.get());
        command.WriteParameters(0x11223344, 4096, OcaMethodID(4, 2));
        std::tuple<null_type> none;
        QVERIFY(command.GetParameters()->WriteParameters(none, m_writer));
        QByteArray const body = Ocp1Hex("00 00 00 11 11 22 33 44 00 00 10 00 00 04 00 02 00");
        QCOMPARE(Ocp1Marshal(command), body);
        QByteArray const pdu = Pdu(OcaHeader::OCA_MSG_CMD_RRQ, { &command });
        QCOMPARE(pdu.size(), 27);
        QCOMPARE(pdu.left(10), Ocp1Hex("3B 00 01 00 00 00 1A 01 00 01"));
        QCOMPARE(pdu.mid(10), body);
    }

    void responseAndKeepAliveLayout()
    {
        ParameterPool pool(64);
        Ocp1MessageResponse response(pool.get());
        response.WriteParameters(9, OCASTATUS_OK);
        std::tuple<null_type> none;
        QVERIFY(response.GetParameters()->WriteParameters(none, m_writer));
        QCOMPARE(Ocp1Marshal(response), Ocp1Hex("00 00 00 0A 00 00 00 09 00 00"));

        Ocp1MessageKeepAlive keepAlive;
        keepAlive.WriteParameters(5);
        QCOMPARE(Pdu(OcaHeader::OCA_MSG_KEEP_ALIVE, { &keepAlive }),
                 Ocp1Hex("3B 00 01 00 00 00 0B 04 00 01 00 05"));
    }

    void notificationRoundTrip()
    {
        ParameterPool pool(128);
        Ocp1MessageNotification notification(pool.get());
        OcaPropertyChangedEventData<unsigned short> const event(
            4096, OcaPropertyID(4, 1), 5, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        unsigned char const context[] = { 0xAB };
        QVERIFY(notification.WriteParameters(30000, OcaMethodID(3, 1), OcaBlob(1, context), event,
                                             m_writer));
        QByteArray const bytes = Ocp1Marshal(notification);
        QCOMPARE(bytes.left(13), Ocp1Hex("00 00 00 1F 00 00 75 30 00 03 00 01 02"));

        Ocp1MessageNotification read(pool.get());
        Input in(bytes);
        QVERIFY(read.Unmarshal(in.left, &in.cursor, m_reader));
        QCOMPARE(in.left, 0u);
        OcaBlob readContext;
        OcaPropertyChangedEventData<unsigned short> readEvent;
        auto values = std::tie(readContext, readEvent);
        QVERIFY(read.GetParameters()->ReadParameters(values, m_reader, false));
        QVERIFY(readEvent == event);
        QCOMPARE(read.GetTargetONo(), 30000u);
    }

    void commandsReadInSequence()
    {
        ParameterPool pool(64);
        Ocp1MessageCommand first(OcaHeader::OCA_MSG_CMD, pool.get());
        first.WriteParameters(1, 100, OcaMethodID(4, 1));
        QVERIFY(first.GetParameters()->WriteParameters(std::make_tuple(1.0f), m_writer));
        Ocp1MessageCommand second(OcaHeader::OCA_MSG_CMD, pool.get());
        second.WriteParameters(2, 200, OcaMethodID(4, 2));
        QVERIFY(second.GetParameters()->WriteParameters(std::make_tuple(true), m_writer));
        QByteArray const pdu = Pdu(OcaHeader::OCA_MSG_CMD, { &first, &second });

        Input in(pdu.mid(1));
        Ocp1MessageHeader header;
        QVERIFY(header.Unmarshal(in.left, &in.cursor, m_reader));
        QCOMPARE(header.GetMessageCount(), static_cast<unsigned short>(2));
        QCOMPARE(header.GetMessageSize(), static_cast<unsigned int>(pdu.size() - 1));
        Ocp1MessageCommand::Pool commands(0, pool.get());
        commands.Initialize();
        for (unsigned int handle : { 1u, 2u }) {
            Ocp1MessageCommand *command = commands.RetrieveCommand(header.GetMessageType());
            QVERIFY(command);
            QVERIFY(command->Unmarshal(in.left, &in.cursor, m_reader));
            QCOMPARE(command->GetHandle(), handle);
            QCOMPARE(command->GetTargetONo(), handle * 100);
            commands.ReturnObject(command);
        }
        QCOMPARE(in.left, 0u);
        commands.Terminate();
    }

    void malformedCommandsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("short fixed part") << Ocp1Hex("00 00 00 11 00 00 00 01 00 00");
        QTest::newRow("size below 16") << Ocp1Hex("00 00 00 0F 00 00 00 01 00 00 00 64 00 04 "
                                                  "00 01 00");
        QTest::newRow("size 16: no count byte")
            << Ocp1Hex("00 00 00 10 00 00 00 01 00 00 00 64 00 04 00 01 00");
        QTest::newRow("size beyond the bytes")
            << Ocp1Hex("00 00 00 20 00 00 00 01 00 00 00 64 00 04 00 01 00");
        QTest::newRow("size wraps") << Ocp1Hex("FF FF FF FF 00 00 00 01 00 00 00 64 00 04 00 01 "
                                               "00");
        QTest::newRow("parameters beyond capacity")
            << Ocp1Hex("00 00 00 1A 00 00 00 01 00 00 00 64 00 04 00 01 01 00 00 00 00 00 00 00 "
                       "00 00");
    }
    void malformedCommandsChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        ParameterPool pool(8);
        Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD, pool.get());
        command.WriteParameters(77, 88, OcaMethodID(1, 1));
        Input in(bytes);
        QVERIFY(!command.Unmarshal(in.left, &in.cursor, m_reader));
        QCOMPARE(in.consumed(), 0u);
        QCOMPARE(command.GetHandle(), 77u);
        QCOMPARE(command.GetTargetONo(), 88u);
    }

    void wrongTypeMessagesRefuse()
    {
        ParameterPool pool(8);
        Ocp1MessageCommand command(OcaHeader::OCA_MSG_NTF, pool.get());
        command.WriteParameters(5, 6, OcaMethodID(1, 1));
        Input in(Ocp1Hex("00 00 00 11 00 00 00 01 00 00 00 64 00 04 00 01 00"));
        QVERIFY(!command.Unmarshal(in.left, &in.cursor, m_reader));
        QCOMPARE(command.GetHandle(), 0u);
        QCOMPARE(in.consumed(), 0u);
    }

    void responseStatusAbove15Refused()
    {
        ParameterPool pool(8);
        Ocp1MessageResponse response(pool.get());
        Input ok(Ocp1Hex("00 00 00 0A 00 00 00 09 0F 00"));
        QVERIFY(response.Unmarshal(ok.left, &ok.cursor, m_reader));
        QCOMPARE(int(response.GetStatus()), 15);
        Input bad(Ocp1Hex("00 00 00 0A 00 00 00 09 10 00"));
        QVERIFY(!response.Unmarshal(bad.left, &bad.cursor, m_reader));
        QCOMPARE(bad.consumed(), 0u);
    }

    void headerChecks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("keep-alive") << Ocp1Hex("00 01 00 00 00 0B 04 00 01") << true;
        QTest::newRow("any protocol version") << Ocp1Hex("00 09 00 00 00 0B 04 00 01") << true;
        QTest::newRow("type 5") << Ocp1Hex("00 01 00 00 00 0B 05 00 01") << false;
        QTest::newRow("count 0") << Ocp1Hex("00 01 00 00 00 09 01 00 00") << false;
        QTest::newRow("short") << Ocp1Hex("00 01 00 00 00 0B 04 00") << false;
    }
    void headerChecks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        Ocp1MessageHeader header;
        Input in(bytes);
        QCOMPARE(header.Unmarshal(in.left, &in.cursor, m_reader), accepted);
        QCOMPARE(in.consumed(), accepted ? 9u : 0u);
        if (!accepted) {
            QCOMPARE(header.GetMessageCount(), static_cast<unsigned short>(0));
        }
    }

    void exhaustedParameterPool()
    {
        OcaMessageParameters::Pool pool(1, 16);
        pool.Initialize();
        {
            Ocp1MessageResponse first(pool);
            Ocp1MessageResponse second(pool);
            QVERIFY(first.HasParameters());
            QVERIFY(!second.HasParameters());
            Input in(Ocp1Hex("00 00 00 0A 00 00 00 09 00 00"));
            QVERIFY(!second.Unmarshal(in.left, &in.cursor, m_reader));
            QCOMPARE(Ocp1Marshal(second).size(), 10);
        }
        QCOMPARE(pool.GetObjectCount(), static_cast<unsigned short>(1));
        pool.Terminate();
    }
};

QTEST_GUILESS_MAIN(TestOcp1Messages)
#include "tst_ocp1messages.moc"
