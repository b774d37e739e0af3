// Box protocol of both boxes over a recording transport: framing, deframing, parsing,
// receive ring and bus load.
#include "BoxSimulator.h"
#include "CBoxProtocol.h"
#include "IBoxProtocolHost.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quorvel::Carnit;

namespace {

// Records what the protocol writes and reports.
class RecordingHost : public IBoxProtocolHost
{
public:
    int linkCheck() override { return link; }
    int writeFrame(const quint8 *bytes, int length) override
    {
        written.append(QByteArray(reinterpret_cast<const char *>(bytes), length));
        return writeResult;
    }
    void boxMacAddress(const quint8 *m) override { mac = QByteArray(reinterpret_cast<const char *>(m), 6); }
    void boxInterfaceId(const QString &id) override { interfaceId = id; }
    void boxFirmwareVersion(const QString &v) override { version = v; }
    void boxInterfaceError(int error) override { errors.append(error); }
    void boxSpy(bool tx, const CCanMessage &) override { (tx ? txSpy : rxSpy)++; }

    QByteArray allWritten() const { return written.join(); }

    int link = 0;
    int writeResult = 0;
    QList<QByteArray> written;
    QByteArray mac;
    QString interfaceId;
    QString version;
    QList<int> errors;
    int txSpy = 0;
    int rxSpy = 0;
};

// The simulated box's own framer.
QByteArray frameOf(quint8 cmd, const QByteArray &data)
{
    return quorvel::Testing::BoxSimulator::frame(cmd, data);
}

struct Fixture
{
    explicit Fixture(const CBoxVariant &v)
        : protocol(v, host)
    {
        protocol.createRing();
    }
    void feed(const QByteArray &bytes)
    {
        protocol.rxRmDeframer(reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size());
    }
    RecordingHost host;
    CBoxProtocol protocol;
};

const CBoxVariant &variantOf(bool usb)
{
    return usb ? CBoxVariant::usb() : CBoxVariant::ethernet();
}

} // namespace

class TestBoxProtocol : public QObject
{
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void refusedCommands();
    void largestFrame();
    void deframer_data();
    void deframer();
    void everySplitPosition();
    void firmwareVersion();
    void ethernetDeviceIdText();
    void macAndDeviceId();
    void busload();
    void errorBits();
    void usbBaudReply();
    void ring();
    void impossibleLength();
    void startSequences();
};

void TestBoxProtocol::framing_data()
{
    QTest::addColumn<bool>("usb");
    QTest::newRow("ethernet") << false;
    QTest::newRow("usb") << true;
}

void TestBoxProtocol::framing()
{
    QFETCH(bool, usb);
    Fixture f(variantOf(usb));
    QCOMPARE(f.protocol.RM_CommandNoParam(0x41), 0);
    QCOMPARE(f.protocol.RM_CommandNoParam(0xC0), 0);
    const CCanMessage frame(CCanId(0x123), 2, 0x01, 0x02);
    QCOMPARE(f.protocol.sendCanFrame(frame), 0);
    QCOMPARE(f.host.txSpy, 1);
    QList<QByteArray> expected = {QByteArray::fromHex("430141030d"),
                                  QByteArray::fromHex("4301c0820d"),
                                  QByteArray::fromHex("43050001230102670d")};
    if (!usb) {
        QCOMPARE(f.protocol.RM_SetBusloadMeasurementInterval(1000), 0);
        expected << QByteArray::fromHex("4303a403e80f0d");
    }
    QCOMPARE(f.host.written, expected);
    // A failed write is no transmitted frame: no bits counted.
    f.host.writeResult = 108;
    QCOMPARE(f.protocol.sendCanFrame(frame), 108);
}

void TestBoxProtocol::refusedCommands()
{
    Fixture eth(CBoxVariant::ethernet());
    Fixture usb(CBoxVariant::usb());
    for (quint8 cmd : {0x02, 0x06}) {
        QCOMPARE(eth.protocol.RM_CommandNoParam(cmd), 107);
        QCOMPARE(usb.protocol.RM_CommandNoParam(cmd), 104);
    }
    QCOMPARE(usb.protocol.RM_CommandNoParam(0x44), 104);
    QCOMPARE(eth.protocol.RM_CommandOneParam(0x51, 1), 107);
    QCOMPARE(eth.protocol.RM_CommandNoParam(0x44), 0);
    QCOMPARE(usb.protocol.RM_CommandOneParam(0x51, 1), 0);
    // The link check comes first: no socket is reported before a framer refusal.
    eth.host.link = 102;
    QCOMPARE(eth.protocol.RM_CommandNoParam(0x02), 102);
    eth.host.link = 0;
    // 0x00 without a frame is refused.
    RmByteMsg_t msg;
    QCOMPARE(eth.protocol.txRmSend(msg), 107);
}

// A message filling each box's data capacity is framed whole; one byte more is refused.
void TestBoxProtocol::largestFrame()
{
    for (const bool usb : {false, true}) {
        Fixture f(variantOf(usb));
        const int capacity = f.protocol.variant().dataCapacity;
        RmByteMsg_t msg;
        msg.command = Rm::CommandX;
        msg.dataLength = quint8(capacity);
        for (int i = 0; i < capacity; ++i)
            msg.data[i] = quint8(0xA0 + i);
        QCOMPARE(f.protocol.txRmSend(msg), 0);
        const QByteArray data(reinterpret_cast<const char *>(msg.data), capacity);
        QCOMPARE(f.host.written, QList<QByteArray>{frameOf(Rm::CommandX, data)});
        QCOMPARE(f.host.written.first().size(), capacity + 5);
        if (capacity < RmMaxDataCapacity) {
            msg.dataLength = quint8(capacity + 1);
            QCOMPARE(f.protocol.txRmSend(msg), f.protocol.variant().framerError);
        }
    }
}

// Byte streams in, messages (as versions through 0x41) and errors out.
void TestBoxProtocol::deframer_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<int>("warnings");

    const QByteArray v47 = frameOf(0x41, QByteArray::fromHex("00000407"));
    const QByteArray v12 = frameOf(0x41, QByteArray::fromHex("00000102"));
    QByteArray badSum = v47;
    badSum[badSum.size() - 2] = char(badSum.at(badSum.size() - 2) ^ 0x01);
    QByteArray badEnd = v47;
    badEnd[badEnd.size() - 1] = 0x0A;
    QByteArray startAsEnd = v47;
    startAsEnd[startAsEnd.size() - 1] = 0x43;

    for (bool usb : {false, true}) {
        const char *v = usb ? "usb" : "eth";
        QTest::addRow("%s leading bytes", v) << usb << (QByteArray::fromHex("00ff0d") + v47)
                                             << QStringList{"4.07"} << QList<int>{} << 0;
        QTest::addRow("%s two frames", v) << usb << (v47 + v12) << QStringList{"4.07", "1.02"}
                                          << QList<int>{} << 0;
        QTest::addRow("%s length 0x43 restarts", v)
            << usb << (QByteArray::fromHex("4343") + v47.mid(1)) << QStringList{"4.07"}
            << QList<int>{} << 0;
        QTest::addRow("%s wrong checksum", v) << usb << (badSum + v12) << QStringList{"1.02"}
                                              << QList<int>{1} << 0;
        QTest::addRow("%s bad end byte", v) << usb << (badEnd + v12) << QStringList{"1.02"}
                                            << QList<int>{} << 0;
        // The start byte in the end byte's place is lost with the frame: the next frame's
        // own start byte is then read as the start.
        QTest::addRow("%s start byte as end", v)
            << usb << (startAsEnd + v12.mid(1) + v12) << QStringList{"1.02"} << QList<int>{} << 0;
    }
    // Data bytes beyond the buffer.
    const QByteArray long39 = frameOf(0x41, QByteArray(39, '\x01'));
    QTest::newRow("eth 39th data byte") << false << (long39 + v12) << QStringList{"1.02"}
                                        << QList<int>{} << 1;
    QTest::newRow("eth 38 data bytes") << false << frameOf(0x41, QByteArray(38, '\x05'))
                                       << QStringList{"5.05"} << QList<int>{} << 0;
    // 70 data bytes (so the checksum is no start byte); the 64th aborts the frame.
    const QByteArray long64 = frameOf(0x41, QByteArray(70, '\x01'));
    QTest::newRow("usb 64th data byte") << true << (long64 + v12) << QStringList{"1.02"}
                                        << QList<int>{2} << 0;
    QTest::newRow("usb 63 data bytes") << true << frameOf(0x41, QByteArray(63, '\x06'))
                                       << QStringList{"6.06"} << QList<int>{} << 0;
}

void TestBoxProtocol::deframer()
{
    QFETCH(bool, usb);
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, versions);
    QFETCH(QList<int>, errors);
    QFETCH(int, warnings);
    QStringList seen;
    // Versions are collected by replacing the host's report as they arrive.
    struct Collect : RecordingHost
    {
        QStringList *out;
        void boxFirmwareVersion(const QString &v) override { out->append(v); }
    } host;
    host.out = &seen;
    CBoxProtocol protocol(variantOf(usb), host);
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, "rxRmDeframer: frame longer than 38 data bytes dropped.");
    // Exactly sized heap copy, so a read past the end shows.
    std::unique_ptr<quint8[]> bytes(new quint8[size_t(stream.size())]);
    memcpy(bytes.get(), stream.constData(), size_t(stream.size()));
    protocol.rxRmDeframer(bytes.get(), stream.size());
    QCOMPARE(seen, versions);
    QCOMPARE(host.errors, errors);
}

void TestBoxProtocol::everySplitPosition()
{
    const QByteArray stream = frameOf(0x00, QByteArray::fromHex("0123aabb"))
        + frameOf(0x01, QByteArray::fromHex("0456cc00001234"));
    for (int cut = 0; cut <= stream.size(); ++cut) {
        Fixture f(CBoxVariant::ethernet());
        f.feed(stream.left(cut));
        f.feed(stream.mid(cut));
        QCOMPARE(f.protocol.storedFrames(), 2);
        CCanMessage m;
        QCOMPARE(f.protocol.read(m), 0);
        QCOMPARE(int(m.canId.id()), 0x123);
        QCOMPARE(int(m.length), 2);
        QCOMPARE(int(m.data[1]), 0xBB);
        QCOMPARE(f.protocol.read(m), 0);
        QCOMPARE(int(m.canId.id()), 0x456);
        QCOMPARE(int(m.length), 1);
        QCOMPARE(f.protocol.read(m), 4);
    }
}

void TestBoxProtocol::firmwareVersion()
{
    for (bool usb : {false, true}) {
        Fixture f(variantOf(usb));
        f.feed(frameOf(0x41, QByteArray::fromHex("00000407")));
        QCOMPARE(f.host.version, QStringLiteral("4.07"));
        f.feed(frameOf(0x41, QByteArray::fromHex("000009")));
        QCOMPARE(f.host.version, QStringLiteral("4.07"));
        // 2/3 asks the Ethernet box for its text; the USB box has no special case.
        f.feed(frameOf(0x41, QByteArray::fromHex("00000203")));
        if (usb) {
            QCOMPARE(f.host.version, QStringLiteral("2.03"));
            QVERIFY(f.host.written.isEmpty());
        } else {
            QCOMPARE(f.host.version, QStringLiteral("4.07"));
            QCOMPARE(f.host.written, QList<QByteArray>{QByteArray::fromHex("430140020d")});
        }
    }
}

void TestBoxProtocol::ethernetDeviceIdText()
{
    Fixture f(CBoxVariant::ethernet());
    const QByteArray tail = QByteArray::fromHex("000102");
    // Without a preceding 2/3 version reply, a text changes nothing.
    f.feed(frameOf(0x40, "Ostra V1 SW02.05" + tail));
    QCOMPARE(f.host.version, QString());
    f.feed(frameOf(0x41, QByteArray::fromHex("00000203")));
    f.feed(frameOf(0x40, "Ostra V1" + tail));
    QCOMPARE(f.host.version, QString());
    f.feed(frameOf(0x41, QByteArray::fromHex("00000203")));
    f.feed(frameOf(0x40, "Ostra V1 SW02.05" + tail));
    QCOMPARE(f.host.version, QStringLiteral("2.05"));
}

void TestBoxProtocol::macAndDeviceId()
{
    Fixture eth(CBoxVariant::ethernet());
    eth.feed(frameOf(0x44, QByteArray::fromHex("000a1b2c3d4e")));
    QCOMPARE(eth.host.interfaceId, QStringLiteral("00:0a:1b:2c:3d:4e"));
    QCOMPARE(eth.host.mac, QByteArray::fromHex("000a1b2c3d4e"));
    Fixture usb(CBoxVariant::usb());
    usb.feed(frameOf(0x44, QByteArray::fromHex("000a1b2c3d4e")));
    QCOMPARE(usb.host.interfaceId, QString());
    usb.feed(frameOf(0x40, QByteArray("NESKO\0", 6) + QByteArray::fromHex("0102")));
    QCOMPARE(usb.host.interfaceId, QStringLiteral("00258"));
}

void TestBoxProtocol::busload()
{
    Fixture f(CBoxVariant::ethernet());
    f.protocol.initEthernet(RmInitNoResetCAN);
    QVERIFY(f.protocol.busloadTimerActive());
    QCOMPARE(f.host.written.last(), QByteArray::fromHex("4303a403e80f0d"));
    // Counted: 40,000 bits in 800 ms at 100 kbit/s.
    for (int i = 0; i < 400; ++i)
        f.protocol.addTxBits(100);
    f.protocol.onBusloadTimeout();
    QCOMPARE(f.protocol.busload(), 50u);
    // The first echo switches to box measurement: 0x47 at once, timer stopped.
    f.host.written.clear();
    f.feed(frameOf(0xA4, QByteArray::fromHex("03e8")));
    QVERIFY(f.protocol.boxMeasuresBusload());
    QVERIFY(!f.protocol.busloadTimerActive());
    QCOMPARE(f.host.written, QList<QByteArray>{frameOf(0x47, {})});
    f.feed(frameOf(0x47, QByteArray::fromHex("e803")));
    QCOMPARE(f.protocol.busload(), 74u);
    QVERIFY(f.protocol.busloadTimerActive());
    // A later echo while the timer runs sends nothing; the poll sends 0x47 only.
    f.host.written.clear();
    f.feed(frameOf(0xA4, QByteArray::fromHex("03e8")));
    QVERIFY(f.host.written.isEmpty());
    f.protocol.onBusloadTimeout();
    QCOMPARE(f.host.written, QList<QByteArray>{frameOf(0x47, {})});
    // A rate of 0 gives 0 and no timer.
    Fixture zero(CBoxVariant::ethernet());
    CBoxProtocol::Params p;
    p.baudKbit = 0;
    zero.protocol.setParams(p);
    zero.protocol.initEthernet(RmInitNoResetCAN);
    QVERIFY(!zero.protocol.busloadTimerActive());
    zero.protocol.addTxBits(1000);
    zero.protocol.onBusloadTimeout();
    QCOMPARE(zero.protocol.busload(), 0u);
    QVERIFY(!zero.protocol.busloadTimerActive());
    zero.feed(frameOf(0x47, QByteArray::fromHex("e803")));
    QCOMPARE(zero.protocol.busload(), 0u);
    // The box's count covers the measurement interval sent to it: the same 1,000 frames in
    // 500 ms are twice the load, in 2,000 ms half of it; 100 frames a second at 125 kbit/s
    // (four idle amplifiers polled) stay below 6 %.
    const struct { quint16 intervalMs; unsigned int baud; QByteArray count; unsigned int percent; } rows[] = {
        { 500, 100, QByteArray::fromHex("e803"), 148u },
        { 2000, 100, QByteArray::fromHex("e803"), 37u },
        { 1000, 125, QByteArray::fromHex("6400"), 5u },
    };
    for (const auto &row : rows) {
        Fixture box(CBoxVariant::ethernet());
        CBoxProtocol::Params params;
        params.measureIntervalMs = row.intervalMs;
        params.baudKbit = row.baud;
        box.protocol.setParams(params);
        box.protocol.initEthernet(RmInitNoResetCAN);
        box.feed(frameOf(0xA4, QByteArray::fromHex("03e8")));
        box.feed(frameOf(0x47, row.count));
        QCOMPARE(box.protocol.busload(), row.percent);
    }
}

void TestBoxProtocol::errorBits()
{
    Fixture eth(CBoxVariant::ethernet());
    eth.feed(frameOf(0x42, QByteArray::fromHex("05")));
    eth.feed(frameOf(0x43, QByteArray::fromHex("40")));
    QCOMPARE(eth.host.errors, (QList<int>{5, 7, 11}));
    Fixture usb(CBoxVariant::usb());
    usb.feed(frameOf(0x42, QByteArray::fromHex("05")));
    QCOMPARE(usb.host.errors, (QList<int>{10, 12}));
    usb.protocol.setErrorReporting(false);
    usb.feed(frameOf(0x42, QByteArray::fromHex("05")));
    QCOMPARE(usb.host.errors.size(), 2);
}

void TestBoxProtocol::usbBaudReply()
{
    Fixture usb(CBoxVariant::usb());
    usb.feed(frameOf(0x57, QByteArray::fromHex("ff080c5b")));
    QVERIFY(usb.host.written.isEmpty());
    CBoxProtocol::Params p;
    p.conType = InterfaceConTypeRS232;
    usb.protocol.setParams(p);
    usb.feed(frameOf(0x57, QByteArray::fromHex("ff080c5b")));
    QCOMPARE(usb.host.written, QList<QByteArray>{frameOf(0x57, QByteArray::fromHex("ff432f"))});
    // The resend fails: error 4.
    usb.host.writeResult = 105;
    usb.feed(frameOf(0x57, QByteArray::fromHex("02")));
    QCOMPARE(usb.host.errors, QList<int>{4});
    // Baud-rate codes: Ethernet supports neither 10 nor 20 kbit/s.
    Fixture eth(CBoxVariant::ethernet());
    QCOMPARE(eth.protocol.RM_SetCanBaudrate(20), 5);
    QCOMPARE(eth.protocol.RM_SetCanBaudrate(100), 0);
    QCOMPARE(eth.host.written.last(), frameOf(0x57, QByteArray::fromHex("fe")));
}

void TestBoxProtocol::ring()
{
    Fixture f(CBoxVariant::ethernet());
    const QByteArray one = frameOf(0x00, QByteArray::fromHex("0123aa"));
    QByteArray many;
    for (int i = 0; i < CBoxProtocol::RingSize - 1; ++i)
        many += one;
    f.feed(many);
    QVERIFY(f.host.errors.isEmpty());
    f.feed(one);
    QCOMPARE(f.host.errors, QList<int>{2});
    // Read one, store one: full again, but the error is raised once per reaching.
    CCanMessage m;
    QCOMPARE(f.protocol.read(m), 0);
    f.feed(one);
    QCOMPARE(f.host.errors, (QList<int>{2, 2}));
    // The 10,001st unread frame is dropped and counted, nothing overwritten.
    f.feed(frameOf(0x00, QByteArray::fromHex("0456bb")));
    QCOMPARE(f.protocol.ringOverruns(), 1u);
    QCOMPARE(f.protocol.storedFrames(), CBoxProtocol::RingSize);
    QCOMPARE(f.host.rxSpy, CBoxProtocol::RingSize + 1);
    int read = 0;
    while (f.protocol.read(m) == 0) {
        QCOMPARE(int(m.canId.id()), 0x123);
        ++read;
    }
    QCOMPARE(read, CBoxProtocol::RingSize);
    // Without a ring (interface closed) frames are dropped.
    f.protocol.deleteRing();
    f.feed(one);
    QCOMPARE(f.protocol.read(m), 4);
}

void TestBoxProtocol::impossibleLength()
{
    Fixture f(CBoxVariant::ethernet());
    f.feed(frameOf(0x00, QByteArray::fromHex("01")));
    f.feed(frameOf(0x00, QByteArray::fromHex("0123") + QByteArray(9, '\x01')));
    f.feed(frameOf(0x01, QByteArray::fromHex("0123aabb")));
    f.feed(frameOf(0x02, QByteArray::fromHex("000001230102")));
    QCOMPARE(f.protocol.storedFrames(), 0);
    QCOMPARE(f.host.rxSpy, 0);
    f.protocol.onBusloadTimeout();
    QCOMPARE(f.protocol.busload(), 0u);
}

void TestBoxProtocol::startSequences()
{
    // Ethernet box: CAN reset first when asked; no requests to a broadcast address.
    Fixture eth(CBoxVariant::ethernet());
    eth.protocol.initEthernet(RmInitResetCAN);
    QCOMPARE(eth.host.written, (QList<QByteArray>{frameOf(0xC0, {}), frameOf(0x44, {}),
                                                   frameOf(0x41, {}),
                                                   frameOf(0xA4, QByteArray::fromHex("03e8"))}));
    CBoxProtocol::Params broadcast;
    broadcast.sendRequests = false;
    eth.protocol.setParams(broadcast);
    eth.host.written.clear();
    eth.protocol.initEthernet(RmInitNoResetCAN);
    QVERIFY(eth.host.written.isEmpty());
    QVERIFY(eth.protocol.busloadTimerActive());

    // USB box, by connection type; the sequence stops at the first failure.
    const QList<QByteArray> common = {frameOf(0x58, {}), frameOf(0x40, {}), frameOf(0x41, {}),
                                      frameOf(0x56, {}), frameOf(0xA1, QByteArray::fromHex("01"))};
    const QByteArray channelOn = frameOf(0x51, QByteArray::fromHex("08010000"));
    Fixture usb(CBoxVariant::usb());
    QCOMPARE(usb.protocol.initUsb(), 0);
    const QList<QByteArray> usbOnly = {frameOf(0x61, QByteArray::fromHex("01")),
                                       frameOf(0x5B, QByteArray::fromHex("00")), channelOn};
    QCOMPARE(usb.host.written, common + usbOnly);
    CBoxProtocol::Params rs232;
    rs232.conType = InterfaceConTypeRS232;
    usb.protocol.setParams(rs232);
    usb.host.written.clear();
    QCOMPARE(usb.protocol.initUsb(), 0);
    const QList<QByteArray> rs232Only = {channelOn};
    QCOMPARE(usb.host.written, common + rs232Only);
    usb.host.written.clear();
    usb.host.writeResult = 105;
    QCOMPARE(usb.protocol.initUsb(), 105);
    QCOMPARE(usb.host.written.size(), 1);
    QCOMPARE(usb.protocol.RM_SetChannelId(false), 105);
    QCOMPARE(usb.host.written.last(), frameOf(0x51, QByteArray::fromHex("08000000")));
}

QTEST_GUILESS_MAIN(TestBoxProtocol)
#include "tst_boxprotocol.moc"
