// The amplifier built from a model description: value coding, objects, commands acting on
// the state, live values and garbled replies, against the protocol's bytes.
#include "CanValueCoding.h"
#include "SimulatedCanAmp.h"

#include <QtTest>

Q_DECLARE_METATYPE(quorvel::Testing::AmpObject)

using namespace quorvel::Testing;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {
AmpObject obj(const char *name, quint16 number, const char *format, quint16 length,
              const char *def, quint16 flags = 0x82, quint8 maxChannel = 0,
              quint16 maxRecord = 0, double min = 0, double max = 100)
{
    AmpObject o;
    o.name = QString::fromUtf8(name);
    o.number = number;
    o.format = QString::fromUtf8(format);
    o.length = length;
    o.defaultValue = QString::fromUtf8(def);
    o.flags = flags;
    o.maxChannel = maxChannel;
    o.maxRecord = maxRecord;
    o.min = min;
    o.max = max;
    o.step = 0.5;
    return o;
}

std::shared_ptr<const AmpModel> smallModel()
{
    auto m = std::make_shared<AmpModel>();
    m->model = QStringLiteral("Kelo");
    m->guid = 0xA7000106;
    m->channels = 2;
    m->hardwareType = 4;
    m->objects = {
        obj("Config_PotiLevel", 515, "%5.1ddB", 2, "-6.5", 0x82, 2, 0, -57.5, 0),
        obj("Eq_Fg", 1792, "%5uHz", 2, "1000", 0x82, 2, 4, 20, 20000),
        obj("Fixed_SerNr", 9, "%s", 16, "", 0x482),
        obj("ChStatus_AmpTemperature", 790, "%3d\u00B0C", 2, "20", 0x80, 2, 0, 20, 80),
        obj("Tarvex_Data", 3000, "%s", 64, "", 0x2080),
    };
    return m;
}

CanFrame to(quint16 address, const QByteArray &bytes)
{
    CanFrame f;
    f.id = address;
    f.length = quint8(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        f.data[size_t(i)] = quint8(bytes[i]);
    return f;
}

CanFrame to(quint16 address, const char *hex)
{
    return to(address, QByteArray::fromHex(hex));
}

QString hexOf(const QList<CanFrame> &frames)
{
    QStringList list;
    for (const CanFrame &f : frames)
        list << QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(f.data.data()), f.length).toHex(' '));
    return list.join(QLatin1String(" | "));
}

AmpRigMember member(const char *remId, const char *serial = "1000001")
{
    return { 1, CRemId(QString::fromLatin1(remId)), QString::fromLatin1(serial),
             QStringLiteral("Kelo 1") };
}
} // namespace

class TestModelAmp : public QObject
{
    Q_OBJECT
private slots:
    void coding_data();
    void coding();
    void builtFromModel();
    void multiRecordObject();
    void presetsAndReset();
    void clockWinkAlarm();
    void liveValuesStayInRange();
    void garbledReplies();
    void stalledAnswersComeLate();
};

void TestModelAmp::coding_data()
{
    QTest::addColumn<AmpObject>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("back");
    QTest::newRow("tenths") << obj("a", 1, "%5.1ddB", 2, "") << "12.3"
                            << QByteArray::fromHex("007b") << "12.3";
    QTest::newRow("unsigned 16 bit") << obj("a", 1, "%5.1ddB", 2, "") << "-0.2"
                                     << QByteArray::fromHex("fffe") << "6553.4";
    QTest::newRow("signed") << obj("a", 1, "%+5.1ddB", 2, "") << "-0.2"
                            << QByteArray::fromHex("fffe") << "-0.2";
    QTest::newRow("negative range") << obj("a", 1, "%5.1ddB", 2, "", 0x82, 0, 0, -57.5, 0)
                                    << "-6.5" << QByteArray::fromHex("ffbf") << "-6.5";
    QTest::newRow("signed byte") << obj("a", 1, "%+d", 1, "") << "-3"
                                 << QByteArray::fromHex("fd") << "-3";
    QTest::newRow("hundredths 32 bit") << obj("a", 1, "%5.2u", 4, "") << "0.7"
                                       << QByteArray::fromHex("00000046") << "0.70";
    QTest::newRow("device text") << obj("a", 1, "%s", 6, "", 0x482) << QStringLiteral("8 \u03A9")
                                 << QByteArray("8 \x81\0\0\0", 6) << QStringLiteral("8 \u03A9");
    QTest::newRow("text cut") << obj("a", 1, "%s", 3, "") << "abcdef" << QByteArray("abc")
                              << "abc";
    QTest::newRow("point after conversion") << obj("a", 1, "%dV.", 1, "") << "7"
                                            << QByteArray::fromHex("07") << "7";
}

void TestModelAmp::coding()
{
    QFETCH(AmpObject, object);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, back);
    bool ok = false;
    QCOMPARE(CanValueCoding::encode(object, text, &ok).toHex(' '), bytes.toHex(' '));
    QVERIFY(ok);
    QCOMPARE(CanValueCoding::decode(object, bytes), back);
    CanValueCoding::encode(obj("a", 1, "%d", 2, ""), QStringLiteral("x"), &ok);
    QVERIFY(!ok);
}

void TestModelAmp::builtFromModel()
{
    SimulatedCanAmp amp(smallModel(), member("2.05", "1000001"), 42);
    QCOMPARE(amp.canAddress(), quint16(0x85));
    QCOMPARE(amp.config().hardwareType, quint8(4));
    // Ident: GUID, info, random bytes of the seed (the same seed gives the same bytes).
    SimulatedCanAmp again(smallModel(), member("2.05"), 42);
    const QString ident = hexOf(amp.receive(to(0x085, "0001")));
    QVERIFY2(ident.startsWith(QLatin1String("00 a7 00 01 06 00")), qPrintable(ident));
    QCOMPARE(hexOf(again.receive(to(0x085, "0001"))), ident);
    // The second master's requests (bit 9 set) are answered alike, commands and objects.
    QCOMPARE(hexOf(amp.receive(to(0x285, "0001"))), ident);
    QCOMPARE(hexOf(amp.receive(to(0x285, "014203"))), QStringLiteral("01 42 03 ff bf"));
    // Channel objects on channels 1 and 2 in bits 13-15; no object with flag 0x2000.
    QCOMPARE(amp.numberOf(QStringLiteral("Config_PotiLevel"), 2), quint16(0x4203));
    QCOMPARE(amp.numberOf(QStringLiteral("Config_PotiLevel"), 0), quint16(0));
    QCOMPARE(amp.numberOf(QStringLiteral("Tarvex_Data"), 0), quint16(0));
    QCOMPARE(hexOf(amp.receive(to(0x085, "014203"))), QStringLiteral("01 42 03 ff bf"));
    // The serial number in the device's text, in 4-byte pieces (index 0 last).
    QCOMPARE(hexOf(amp.receive(to(0x085, "11000900"))),
             QStringLiteral("11 00 09 01 30 30 31 00 | 11 00 09 02 00 00 00 00 | "
                            "11 00 09 03 00 00 00 00 | 11 00 09 00 31 30 30 30"));
    // Set id moves it.
    const QByteArray setId = QByteArray::fromHex("400109") + char(amp.config().random1)
        + char(amp.config().random2);
    amp.receive(to(0x085, setId));
    QCOMPARE(amp.canAddress(), quint16(0x49));
}

void TestModelAmp::multiRecordObject()
{
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    const quint16 fg = amp.numberOf(QStringLiteral("Eq_Fg"), 1);
    QCOMPARE(fg, quint16(0x2700));
    // Records 1 to 4 hold the default; record 5 is an error 1.
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270004"))), QStringLiteral("21 27 00 04 03 e8"));
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270005"))), QStringLiteral("a1 27 00 05 00 01"));
    // A write of record 3 reaches that record alone.
    QCOMPARE(hexOf(amp.receive(to(0x041, "222700030bb8"))), QStringLiteral("22 27 00"));
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270003"))), QStringLiteral("21 27 00 03 0b b8"));
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270002"))), QStringLiteral("21 27 00 02 03 e8"));
}

void TestModelAmp::presetsAndReset()
{
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    const auto level = [&amp] { return hexOf(amp.receive(to(0x041, "014203"))); };
    amp.receive(to(0x041, "024203ffc4")); // -6.0
    amp.receive(to(0x041, "60020203")); // save 3
    amp.receive(to(0x041, "024203ff9c")); // -10.0
    QCOMPARE(level(), QStringLiteral("01 42 03 ff 9c"));
    amp.receive(to(0x041, "60020103")); // load 3
    QCOMPARE(level(), QStringLiteral("01 42 03 ff c4"));
    QCOMPARE(hexOf(amp.receive(to(0x041, "6002"))), QStringLiteral("60 02 03"));
    // Loading an empty preset changes nothing; a cleared preset is gone.
    amp.receive(to(0x041, "024203ff9c"));
    amp.receive(to(0x041, "60020109"));
    QCOMPARE(level(), QStringLiteral("01 42 03 ff 9c"));
    amp.receive(to(0x041, "60020403"));
    QVERIFY(!amp.hasPreset(3));
    // Load with backup keeps the values now in the backup preset.
    amp.receive(to(0x041, "60020205"));
    amp.receive(to(0x041, "024203ffc4"));
    amp.receive(to(0x041, "6002030507"));
    QCOMPARE(level(), QStringLiteral("01 42 03 ff 9c"));
    amp.receive(to(0x041, "60020107"));
    QCOMPARE(level(), QStringLiteral("01 42 03 ff c4"));
    // Reset of settings restores the defaults of writable objects only.
    amp.receive(to(0x041, "50 03"));
    amp.receive(to(0x041, "60ffff4001"));
    QCOMPARE(level(), QStringLiteral("01 42 03 ff bf"));
    QCOMPARE(amp.config().loginLevel, quint8(3));
    // Reset of the device also drops the login level.
    amp.receive(to(0x041, "60ffff"));
    QCOMPARE(amp.config().loginLevel, quint8(0));
}

void TestModelAmp::clockWinkAlarm()
{
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    amp.receive(to(0x041, "6003050378" "0e0709"));
    const QDateTime clock = amp.clock();
    QCOMPARE(clock.date(), QDate(2020, 3, 5));
    QVERIFY(qAbs(clock.time().secsTo(QTime(14, 7, 9))) <= 2);
    const QString answer = hexOf(amp.receive(to(0x041, "6003")));
    QVERIFY2(answer.startsWith(QLatin1String("60 03 05 03 78 0e 07")), qPrintable(answer));
    amp.receive(to(0x041, "2083"));
    QCOMPARE(amp.winkCount(), 1);
    amp.receive(to(0x041, "600104"));
    QCOMPARE(amp.alarmLevel(), quint8(4));
}

void TestModelAmp::liveValuesStayInRange()
{
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    std::mt19937 random(7);
    const quint16 temp = amp.numberOf(QStringLiteral("ChStatus_AmpTemperature"), 1);
    const quint16 level = amp.numberOf(QStringLiteral("Config_PotiLevel"), 1);
    const QByteArray levelBefore = amp.object(level)->values.at(0);
    QSet<QByteArray> seen;
    for (int i = 0; i < 200; ++i) {
        amp.liveStep(random);
        const QByteArray v = amp.object(temp)->values.at(0);
        const int t = quint8(v[0]) << 8 | quint8(v[1]);
        QVERIFY2(t >= 20 && t <= 80, qPrintable(QString::number(t)));
        seen.insert(v);
    }
    QVERIFY(seen.size() > 3);
    QCOMPARE(amp.object(level)->values.at(0), levelBefore);
}

void TestModelAmp::garbledReplies()
{
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    amp.objectEntry(amp.numberOf(QStringLiteral("Eq_Fg"), 1))->garble = true;
    amp.objectEntry(amp.numberOf(QStringLiteral("Config_PotiLevel"), 1))->garble = true;
    amp.objectEntry(amp.numberOf(QStringLiteral("Fixed_SerNr"), 0))->garble = true;
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270002"))), QStringLiteral("21 27 00 03 03 e8"));
    QCOMPARE(amp.receive(to(0x041, "012203")).value(0).length, quint8(6));
    QCOMPARE(amp.receive(to(0x041, "11000900")).value(0).data[0], quint8(0x51));
    // Errors stay errors.
    QCOMPARE(hexOf(amp.receive(to(0x041, "21270009"))), QStringLiteral("a1 27 00 09 00 01"));
}

void TestModelAmp::stalledAnswersComeLate()
{
    qint64 now = 100;
    VirtualCanBus::resetAll();
    VirtualCanBus::setTimeSource([&now] { return now; });
    SimulatedCanAmp amp(smallModel(), member("1.01"), 1);
    amp.attach(QStringLiteral("stall"));
    const int host = VirtualCanBus::attachNode(QStringLiteral("stall"), QStringLiteral("host"));
    amp.faults().stallUntil = 300;
    VirtualCanBus::send(host, to(0x041, "0001"));
    VirtualCanBus::send(host, to(0x041, "014203"));
    amp.pump();
    now = 299;
    amp.pump();
    QVERIFY(VirtualCanBus::take(host).isEmpty());
    now = 300;
    amp.pump();
    const auto late = VirtualCanBus::take(host);
    QCOMPARE(late.size(), 2);
    QCOMPARE(late.at(1).timeMs, 300);
    // After the stall, answers are immediate again.
    VirtualCanBus::send(host, to(0x041, "0001"));
    amp.pump();
    QCOMPARE(VirtualCanBus::take(host).size(), 1);
    amp.detach();
    VirtualCanBus::detachNode(host);
    VirtualCanBus::setTimeSource(nullptr);
    VirtualCanBus::resetAll();
}

QTEST_GUILESS_MAIN(TestModelAmp)
#include "tst_modelamp.moc"
