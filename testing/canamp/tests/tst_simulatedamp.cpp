// The simulated amplifier against the protocol's bytes.
#include "SimulatedCanAmp.h"

#include <QtTest>

using quorvel::Testing::CanFrame;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;

namespace {
// A frame to the amplifier at class 2, id 7 with the given message class.
CanFrame to(int messageClass, const char *hex, quint16 address = 0x87)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    CanFrame f;
    f.id = quint16(messageClass << 9 | address);
    f.length = quint8(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        f.data[size_t(i)] = quint8(bytes[i]);
    return f;
}

QStringList hexOf(const QList<CanFrame> &frames)
{
    QStringList list;
    for (const CanFrame &f : frames) {
        list << QStringLiteral("%1:%2")
                    .arg(f.id, 3, 16, QLatin1Char('0'))
                    .arg(QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char *>(f.data.data()), f.length)
                            .toHex()));
    }
    return list;
}

QByteArray pattern(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i * 7 + 1));
    return bytes;
}

quint16 sum16(const QByteArray &bytes)
{
    quint16 s = 0;
    for (const char c : bytes)
        s = quint16(s + quint8(c));
    return s;
}

QList<CanFrame> dataFrames(const QByteArray &bytes)
{
    QList<CanFrame> frames;
    for (int pos = 0; pos < bytes.size(); pos += 7) {
        CanFrame f;
        f.id = 0x687;
        const QByteArray piece = QByteArray(1, char(0x30)) + bytes.mid(pos, 7);
        f.length = quint8(piece.size());
        for (int i = 0; i < piece.size(); ++i)
            f.data[size_t(i)] = quint8(piece[i]);
        frames << f;
    }
    return frames;
}
} // namespace

class TestSimulatedAmp : public QObject
{
    Q_OBJECT
private slots:
    void ident();
    void objectReads();
    void objectErrors();
    void multiFrameWrite();
    void loginAndIdChange();
    void streamIdents();
    void writeStream();
    void readStream();
    void unerasedFlash();
    void checkChecksum();
    void faults();
    void onTheBus();
};

void TestSimulatedAmp::ident()
{
    SimulatedCanAmp amp;
    QCOMPARE(hexOf(amp.receive(to(0, "0001"))), QStringList { "487:00a7000004005ac3" });
    // The class broadcast reaches it too; other addresses do not.
    QCOMPARE(amp.receive(to(0, "0001", 0x80)).size(), 1);
    QVERIFY(amp.receive(to(0, "0001", 0x88)).isEmpty());
    QVERIFY(amp.receive(to(0, "0001", 0xC0)).isEmpty());
}

void TestSimulatedAmp::objectReads()
{
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("fffe") }, 0 });
    amp.setObject(0x0803, { 1, 10, { QByteArray("ABCDEFGHIJ") }, 0 });
    amp.setObject(0x0804, { 8, 1, { QByteArray("a"), QByteArray("b") }, 0 });
    amp.setObject(0x0805, { 300, 6, { QByteArray(), QByteArray("uvwxyz") }, 0 });
    QCOMPARE(hexOf(amp.receive(to(0, "010801"))), QStringList { "487:010801fffe" });
    QCOMPARE(hexOf(amp.receive(to(0, "1108030000"))),
             (QStringList { "487:1108030145464748", "487:11080302494a", "487:1108030041424344" }));
    QCOMPARE(hexOf(amp.receive(to(0, "21080401"))), QStringList { "487:2108040162" });
    QCOMPARE(
        hexOf(amp.receive(to(0, "310805000100"))),
        (QStringList { "487:3108050001017778", "487:310805000102797a", "487:3108050001007576" }));
}

void TestSimulatedAmp::objectErrors()
{
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, {}, 0x00C5 });
    amp.setObject(0x0804, { 8, 1, {}, 0 });
    QCOMPARE(hexOf(amp.receive(to(0, "010801"))), QStringList { "487:81080100c5" });
    QCOMPARE(hexOf(amp.receive(to(0, "21080409"))), QStringList { "487:a10804090001" });
    QCOMPARE(hexOf(amp.receive(to(0, "010999"))), QStringList { "487:8109990001" });
}

void TestSimulatedAmp::multiFrameWrite()
{
    SimulatedCanAmp amp;
    amp.setObject(0x0803, { 1, 10, {}, 0 });
    // Pieces last to first, as the host sends them.
    QVERIFY(amp.receive(to(0, "12080302494a")).isEmpty());
    QVERIFY(amp.receive(to(0, "1208030145464748")).isEmpty());
    QCOMPARE(hexOf(amp.receive(to(0, "1208030041424344"))), QStringList { "487:120803" });
    QCOMPARE(amp.object(0x0803)->values.value(0), QByteArray("ABCDEFGHIJ"));
    amp.setObject(0x0801, { 1, 2, {}, 0 });
    QCOMPARE(hexOf(amp.receive(to(0, "0208010102"))), QStringList { "487:020801" });
    QCOMPARE(amp.object(0x0801)->values.value(0), QByteArray::fromHex("0102"));
}

void TestSimulatedAmp::loginAndIdChange()
{
    SimulatedCanAmp amp;
    QCOMPARE(hexOf(amp.receive(to(0, "5002"))), QStringList { "487:5002" });
    QCOMPARE(hexOf(amp.receive(to(0, "50"))), QStringList { "487:5002" });
    // Other random numbers: not meant.
    amp.receive(to(0, "4002115ac4"));
    QCOMPARE(amp.canAddress(), quint16(0x87));
    amp.receive(to(0, "4002115ac3", 0x80));
    QCOMPARE(amp.canAddress(), quint16(2 << 6 | 17));
    amp.receive(to(0, "4001053030313233", 2 << 6 | 17));
    QCOMPARE(amp.canAddress(), quint16(1 << 6 | 5));
}

void TestSimulatedAmp::streamIdents()
{
    SimulatedCanAmp amp;
    QCOMPARE(hexOf(amp.receive(to(3, "70"))), QStringList { "487:7000170310" });
    QCOMPARE(hexOf(amp.receive(to(3, "5053"))), QStringList { "687:900000" });
    QCOMPARE(hexOf(amp.receive(to(3, "70", 0x80))), QStringList { "487:7042170310" });
    amp.receive(to(3, "5042"));
    QCOMPARE(amp.config().loaderType, quint8(0));
}

void TestSimulatedAmp::writeStream()
{
    SimulatedCanAmp amp;
    amp.receive(to(3, "50451234"));
    const QByteArray block = pattern(150);
    QVERIFY(amp.receive(to(3, "10ff000000960000")).isEmpty());
    for (const CanFrame &f : dataFrames(block))
        QVERIFY(amp.receive(f).isEmpty());
    const quint16 sum = sum16(block);
    QCOMPARE(hexOf(amp.receive(to(3, "505766"))),
             QStringList { QStringLiteral("687:900000%1").arg(sum, 4, 16, QLatin1Char('0')) });
    QCOMPARE(amp.readFlash(0xFF0000, 150), block);
    QCOMPARE(amp.readFlash(0xFF0096, 1), QByteArray(1, char(0xFF)));
}

void TestSimulatedAmp::readStream()
{
    SimulatedCanAmp amp;
    const QByteArray block = pattern(16);
    amp.programFlash(0x001000, block);
    amp.receive(to(3, "1000100000100000"));
    const QList<CanFrame> answer = amp.receive(to(3, "505266"));
    QCOMPARE(answer.size(), 4);
    QCOMPARE(hexOf(answer).mid(0, 3),
             (QStringList { "687:30" + block.mid(0, 7).toHex(), "687:30" + block.mid(7, 7).toHex(),
                            "687:30" + block.mid(14).toHex() }));
    QCOMPARE(
        hexOf({ answer.last() }),
        QStringList { QStringLiteral("687:900000%1").arg(sum16(block), 4, 16, QLatin1Char('0')) });
}

void TestSimulatedAmp::unerasedFlash()
{
    SimulatedCanAmp amp;
    amp.programFlash(0xFF0002, QByteArray(1, char(0x55)));
    amp.receive(to(3, "10ff000000040000"));
    amp.receive(to(3, "3001020304"));
    QCOMPARE(hexOf(amp.receive(to(3, "505766"))), QStringList { "687:90ff99000a" });
    // Erasing the sector lets the write through.
    QCOMPARE(hexOf(amp.receive(to(3, "504566ff00"))), QStringList { "687:900000" });
    amp.receive(to(3, "10ff000000040000"));
    amp.receive(to(3, "3001020304"));
    QCOMPARE(hexOf(amp.receive(to(3, "505766"))), QStringList { "687:900000000a" });
}

void TestSimulatedAmp::checkChecksum()
{
    SimulatedCanAmp amp;
    amp.config().hardwareType = 4;
    // Region 0xF80000..0xFFFFFF erased: 0x80000 - 4 bytes of 0xFF.
    const quint16 erased = quint16((0x80000 - 4) * 0xFF);
    QCOMPARE(hexOf(amp.receive(to(3, "5043"))), QStringList { "687:90ff98" });
    amp.programFlash(0xFFFF50, QByteArray(1, char(erased >> 8)) + QByteArray(1, char(erased)));
    QCOMPARE(hexOf(amp.receive(to(3, "5043"))), QStringList { "687:900000" });
}

void TestSimulatedAmp::faults()
{
    SimulatedCanAmp amp;
    amp.faults().silent = true;
    QVERIFY(amp.receive(to(0, "0001")).isEmpty());
    amp.faults().silent = false;
    amp.faults().duplicateAnswers = true;
    QCOMPARE(amp.receive(to(0, "0001")).size(), 2);
    amp.faults().duplicateAnswers = false;
    amp.faults().streamStatus = -104;
    QCOMPARE(hexOf(amp.receive(to(3, "5044"))), QStringList { "687:90ff98" });
    amp.faults().streamStatus = 0;
    amp.faults().wrongChecksum = true;
    amp.receive(to(3, "1000100000020000"));
    amp.receive(to(3, "300102"));
    QCOMPARE(hexOf(amp.receive(to(3, "505766"))), QStringList { "687:9000000004" });
    QVERIFY(amp.transcript().size() >= 10);
}

void TestSimulatedAmp::onTheBus()
{
    qint64 now = 0;
    VirtualCanBus::resetAll();
    VirtualCanBus::setTimeSource([&now] { return now; });
    SimulatedCanAmp first;
    SimulatedCanAmp::Config otherConfig;
    otherConfig.random1 = 0x11;
    SimulatedCanAmp second(otherConfig);
    first.attach(QStringLiteral("amps"));
    second.attach(QStringLiteral("amps"));
    second.faults().delayMs = 5;
    const int host = VirtualCanBus::attachNode(QStringLiteral("amps"), QStringLiteral("host"));
    VirtualCanBus::send(host, to(0, "0001", 0x80));
    first.pump();
    second.pump();
    QList<quorvel::Testing::CanBusRecord> seen = VirtualCanBus::take(host);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().origin, QStringLiteral("amp 2.07"));
    now = 5;
    second.pump();
    seen = VirtualCanBus::take(host);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().frame.data[6], quint8(0x11));
    QCOMPARE(seen.first().timeMs, 5);
    QVERIFY(VirtualCanBus::transcript(QStringLiteral("amps")).size() >= 3);
    first.detach();
    second.detach();
    VirtualCanBus::detachNode(host);
    VirtualCanBus::setTimeSource(nullptr);
    VirtualCanBus::resetAll();
}

QTEST_GUILESS_MAIN(TestSimulatedAmp)
#include "tst_simulatedamp.moc"
