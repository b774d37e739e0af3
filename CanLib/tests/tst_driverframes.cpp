// Frames of the device protocol: commands, object requests, writes and replies.
#include "CanDevice/CCanDevice.h"
#include "Driver/CDriver.h"

#include "CRemoteDriver.h"
#include "KessenFixture.h"
#include "TestFrames.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::Driver;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Carnit::CCanTxMessage;
using quorvel::RemLib::RemoteDriver::CObjectDef;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using quorvel::RemLib::RemoteDriver::DeviceChannel;
using quorvel::RemLib::RemoteDriver::ObjectDefMask;
using quorvel::RemLib::RemoteDriver::ObjectDefMasks;
using Option = CCreateCommandMessageOption;
using TestFrames::rx;

Q_DECLARE_METATYPE(CObjectDef)
Q_DECLARE_METATYPE(std::shared_ptr<Option>)

namespace {
QByteArray bytesOf(const CCanTxMessage &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.data), m.length);
}

// A definition with every field the builders read.
CObjectDef def(quint16 number, quint8 channels, qint16 records, quint16 size,
               const QString &format = QStringLiteral("%d"), quint16 flags = 3)
{
    CObjectDef d;
    d.m_objectNumber = number;
    d.m_maxChannel = channels;
    d.m_maxRecord = records;
    d.m_length = size;
    d.m_format = format;
    d.m_flags = flags;
    d.m_canSetParameter = 20;
    d.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    return d;
}

const Speaker::CSpeakerAddress device27(CanDevice::CCanDeviceAddress(2, 7, 1).key(),
                                        DeviceChannel(2));
} // namespace

class TestDriverFrames : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void unknownCommands();
    void request();
    void requestGates();
    void writes_data();
    void writes();
    void writeBounds();
    void replies_data();
    void replies();
    void replyPieces();
    void replyWithPieceOutside();
    void messageTypes();
    void regionSizes_data();
    void regionSizes();
    void realDriverDefinitions();
};

void TestDriverFrames::commands_data()
{
    QTest::addColumn<std::shared_ptr<Option>>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("canId");
    QTest::addColumn<int>("holdOff");
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    auto row = [](const char *name, auto *o, const char *hex, int canId = 0x87, int holdOff = 33) {
        QTest::newRow(name) << std::shared_ptr<Option>(o) << QByteArray::fromHex(hex) << canId
                            << holdOff;
    };
    row("ident request", new Option(Option::IdentRequest), "0001");
    row("clock request", new Option(Option::ClockRequest), "6003");
    row("set clock", new CCreateCommandMessageOptionSetClock(&when), "600305037c0e0709");
    row("login request", new Option(Option::LoginlevelRequest), "50");
    row("set login", new CCreateCommandMessageOptionSetLoginlevel(4), "5004");
    row("reset device", new Option(Option::ResetDevice), "60ffff");
    row("reset all settings", new CCreateCommandMessageOptionResetObject(AmpResets(0xFF)),
        "60ffff");
    row("reset with sub-selection",
        new CCreateCommandMessageOptionResetObject(AmpResets(0x40), AmpResets(1), true),
        "60ffff4001");
    row("reset without sub-selection",
        new CCreateCommandMessageOptionResetObject(AmpResets(0x40), AmpResets(1), false),
        "60ffff40");
    row("wink buzzer 3 s", new CCreateCommandMessageOptionWink(true, 3), "2083");
    row("wink 70 s", new CCreateCommandMessageOptionWink(false, 70), "2006");
    row("preset load", new CCreateCommandMessageOptionPresetLoad(PresetNumbers(3)), "60020103",
        0x87, 750);
    row("preset load with backup",
        new CCreateCommandMessageOptionPresetLoadWithBackup(PresetNumbers(3), PresetNumbers(9)),
        "6002030309", 0x87, 750);
    row("preset save", new CCreateCommandMessageOptionPresetSave(PresetNumbers(3)), "60020203",
        0x87, 750);
    row("preset clear", new CCreateCommandMessageOptionPresetClear(PresetNumbers(3)), "60020403",
        0x87, 750);
    row("current preset", new Option(Option::PresetReadCurrentNumber), "6002");
    row("id by random",
        new CCreateCommandMessageOptionSetIdByRandom(quint16(2 << 6 | 17), 0x5A, 0xC3),
        "4002115ac3");
    row("id by serial",
        new CCreateCommandMessageOptionSetIdBySerialnumber(quint16(1 << 6 | 5), "00123"),
        "4001053030313233");
    row("short serial padded",
        new CCreateCommandMessageOptionSetIdBySerialnumber(quint16(1 << 6 | 5), "12"),
        "4001053030303132");
    row("serial beyond Latin-1",
        new CCreateCommandMessageOptionSetIdBySerialnumber(quint16(1 << 6 | 5),
                                                           QString::fromUtf8("1234\u20ac")),
        "4001053132333400");
    row("stream ident request", new Option(Option::StreamIdentRequest), "70", 0x687);
    row("alarm level", new CCreateCommandMessageOptionSetAlarmlevel(AlarmLevel(2)), "600102");
}

void TestDriverFrames::commands()
{
    QFETCH(std::shared_ptr<Option>, option);
    QFETCH(QByteArray, bytes);
    QFETCH(int, canId);
    QFETCH(int, holdOff);
    CCanTxMessage message(33, quorvel::Carnit::MsgPriorityUrgent, quorvel::Carnit::MsgReplace);
    QVERIFY(CDriver::createCommandMessage(CanDevice::CCanDeviceAddress(2, 7, 1), option.get(),
                                          message));
    QCOMPARE(bytesOf(message), bytes);
    QCOMPARE(int(message.canId.id()), canId);
    QCOMPARE(int(message.holdOffMs), holdOff);
    QCOMPARE(message.replacement, quorvel::Carnit::MsgReplace);
}

void TestDriverFrames::unknownCommands()
{
    CCanTxMessage message;
    const CanDevice::CCanDeviceAddress key(2, 7, 1);
    QVERIFY(!CDriver::createCommandMessage(key, nullptr, message));
    for (int type : { 16, 17, 19, -1 }) {
        Option option { Option::CommandType(type) };
        QVERIFY2(!CDriver::createCommandMessage(key, &option, message),
                 qPrintable(QString::number(type)));
        QCOMPARE(message.length, quint8(0));
    }
}

void TestDriverFrames::request()
{
    CDriver driver(nullptr);
    QVector<CCanTxMessage> out(3);
    const CCanTxMessage templ(0, quorvel::Carnit::MsgPriorityNormal, quorvel::Carnit::MsgReplace);
    QCOMPARE(driver.createRequestMessage(device27, def(0x1234, 4, 0, 2), out, 0, templ), 0);
    QCOMPARE(out.size(), 1);
    QCOMPARE(bytesOf(out[0]), QByteArray::fromHex("015234"));
    QCOMPARE(out[0].messageKey, Q_UINT64_C(0x0301000000005234));
    QCOMPARE(out[0].keyMask, ~quint64(0));
    QCOMPARE(int(out[0].canId.id()), 0x87);

    // The other three message types.
    QCOMPARE(driver.createRequestMessage(device27, def(0x1234, 0, 0, 8), out, 0, templ), 0);
    QCOMPARE(bytesOf(out[0]), QByteArray::fromHex("11123400"));
    QCOMPARE(driver.createRequestMessage(device27, def(0x1234, 0, 8, 2), out, 5, templ), 0);
    QCOMPARE(bytesOf(out[0]), QByteArray::fromHex("21123405"));
    QCOMPARE(driver.createRequestMessage(device27, def(0x1234, 0, 300, 6), out, 0x102, templ), 0);
    QCOMPARE(bytesOf(out[0]), QByteArray::fromHex("311234010200"));
    QCOMPARE(out[0].messageKey, Q_UINT64_C(0x0631000001021234));
}

void TestDriverFrames::requestGates()
{
    CDriver driver(nullptr);
    QVector<CCanTxMessage> out(2);
    CObjectDef noRecords = def(0x20, 0, 0, 2);
    noRecords.m_mask &= ~ObjectDefMasks(quorvel::RemLib::RemoteDriver::ObjectDefMaxRecord);
    QCOMPARE(driver.createRequestMessage(device27, noRecords, out, 0, CCanTxMessage()), -32802);
    QCOMPARE(driver.createRequestMessage(device27, def(0x20, 0, 0, 2, "%d", 0x2003), out, 0,
                                         CCanTxMessage()),
             -32808);
    QCOMPARE(out.size(), 2);
}

void TestDriverFrames::writes_data()
{
    QTest::addColumn<CObjectDef>("definition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<quint16>("record");
    QTest::addColumn<QList<QByteArray>>("frames");
    auto row = [](const char *name, const CObjectDef &d, const QVariant &v, quint16 record,
                  QList<QByteArray> hex) {
        for (QByteArray &h : hex)
            h = QByteArray::fromHex(h);
        QTest::newRow(name) << d << v << record << hex;
    };
    row("2-byte signed", def(0x20, 0, 0, 2, "%+d"), -2, 0, { "020020fffe" });
    row("1 byte", def(0x20, 0, 0, 1), 7, 0, { "02002007" });
    row("4 bytes", def(0x20, 0, 0, 4, "%u"), 0x01020304, 0, { "02002001020304" });
    row("3 bytes carry zeros", def(0x20, 0, 0, 3), 0x010203, 0, { "020020000000" });
    row("5 bytes carry zeros", def(0x20, 0, 0, 5), 0x0102030405LL, 0, { "0200200000000000" });
    row("channel object", def(0x1234, 4, 0, 2), 1, 0, { "0252340001" });
    row("10-byte text", def(0x21, 0, 0, 10, "%s"), QByteArray("ABCDEFGHIJ"), 0,
        { "1200210041424344", "1200210145464748", "12002102494a" });
    row("short text zero-filled", def(0x21, 0, 0, 6, "%s"), QByteArray("AB"), 0,
        { "1200210041420000", "120021010000" });
    row("8-bit records", def(0x22, 0, 8, 2), 0x0102, 5, { "2200220501 02" });
    row("16-bit records", def(0x23, 0, 300, 6, "%s"), QByteArray("abcdef"), 0x0102,
        { "3200230102006162", "3200230102016364", "3200230102026566" });
}

void TestDriverFrames::writes()
{
    QFETCH(CObjectDef, definition);
    QFETCH(QVariant, value);
    QFETCH(quint16, record);
    QFETCH(QList<QByteArray>, frames);
    CDriver driver(nullptr);
    QVector<CCanTxMessage> out;
    const CCanTxMessage templ(0, quorvel::Carnit::MsgPriorityNormal, quorvel::Carnit::MsgReplace, 0,
                              0);
    QCOMPARE(driver.fillSetValue(device27, definition, value, out, record, templ), 0);
    QCOMPARE(out.size(), frames.size());
    for (int k = 0; k < frames.size(); ++k) {
        QCOMPARE(bytesOf(out[k]), frames[k]);
        QCOMPARE(out[k].holdOffMs, 20u);
        QCOMPARE(out[k].keyMask, ~quint64(0));
        QCOMPARE(out[k].messageKey >> 32 & 0xFFFF, quint64(frames.size() > 1 ? k : 0));
        QCOMPARE(out[k].messageKey >> 56, quint64(out[k].length));
        QCOMPARE(quint16(out[k].messageKey >> 16), record);
    }
}

void TestDriverFrames::writeBounds()
{
    CDriver driver(nullptr);
    QVector<CCanTxMessage> out(1);
    out[0].setDataAt(0, 0x77);
    QCOMPARE(driver.fillSetValue(device27, def(0x21, 0, 0, 1024, "%s"), QByteArray("x"), out, 0,
                                 CCanTxMessage()),
             -32802);
    QCOMPARE(driver.fillSetValue(device27, def(0x21, 0, 0, 9, "%d"), 5, out, 0, CCanTxMessage()),
             -32802);
    CObjectDef noHoldOff = def(0x21, 0, 0, 2);
    noHoldOff.m_mask &= ~ObjectDefMasks(quorvel::RemLib::RemoteDriver::ObjectDefCanSetParameter);
    QCOMPARE(driver.fillSetValue(device27, noHoldOff, 5, out, 0, CCanTxMessage()), -32802);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].data[0], quint8(0x77));
    // The largest value the builder takes: 1023 bytes in 2-byte pieces.
    QCOMPARE(driver.fillSetValue(device27, def(0x21, 0, 300, 1023, "%s"), QByteArray(1023, 'z'),
                                 out, 1, CCanTxMessage()),
             0);
    QCOMPARE(out.size(), 512);
    QCOMPARE(out.last().length, quint8(7));
    QVector<CCanTxMessage> idle;
    const CanDevice::CCanDevice device(CanDevice::CCanDeviceAddress(2, 7, 1),
                                       CanDevice::CCanDeviceIdent());
    QCOMPARE(driver.fillSetValue(QStringLiteral("x"), device, 1, idle, CCanTxMessage()), -32800);
    QVERIFY(idle.isEmpty());
}

void TestDriverFrames::replies_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("record");
    auto row = [](const char *name, const char *hex, const char *format, int result,
                  const QVariant &value, int record = -1) {
        QTest::newRow(name) << QByteArray(hex) << QString::fromLatin1(format) << result << value
                            << record;
    };
    row("type 0 signed 16", "01123 4fffe", "%+d", 0, -2);
    row("type 0 unsigned 16", "011234fffe", "%d", 0, 65534);
    row("type 0 signed 8", "011234fe", "%+d", 0, -2);
    row("type 0 unsigned 32", "011234fffffffe", "%u", 0, QVariant(uint(0xFFFFFFFE)));
    row("type 0 signed 32", "011234fffffffe", "%+d", 0, -2);
    row("type 0 odd length leaves value", "011234010203", "%d", 0, QVariant(QStringLiteral("old")));
    row("type 0 error", "811234a1b2", "%d", -32801, 0xA1B2);
    row("type 2 value", "21123405fffe", "%+d", 0, -2, 5);
    row("type 2 error", "a1123405a1b2", "%d", -32801, 0xA1B2);
    row("type 1 error", "9112340000c5", "%d", -32801, 0xC5);
}

void TestDriverFrames::replies()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, format);
    QFETCH(int, result);
    QFETCH(QVariant, value);
    QFETCH(int, record);
    CDriver driver(nullptr);
    CObjectDef d = def(0x1234, 0, 0, 2, format);
    QVariant out(QStringLiteral("old"));
    unsigned short rec = 0xFFFF;
    QCOMPARE(driver.parseCanRxMessage({ rx(frame.replace(" ", "")) }, out, rec, d), result);
    QCOMPARE(out, value);
    if (record >= 0)
        QCOMPARE(int(rec), record);
}

void TestDriverFrames::replyPieces()
{
    CDriver driver(nullptr);
    QVariant value;
    unsigned short record = 0;
    // Pieces in any order are placed by their index.
    QCOMPARE(driver.parseCanRxMessage({ rx("1100210145464748"), rx("1100210041424344") }, value,
                                      record, def(0x21, 0, 0, 8, "%s")),
             0);
    QCOMPARE(value.toByteArray(), QByteArray("ABCDEFGH"));
    QCOMPARE(driver.parseCanRxMessage({ rx("3100230102006162"), rx("3100230102016364") }, value,
                                      record, def(0x23, 0, 300, 4, "%s")),
             0);
    QCOMPARE(value.toByteArray(), QByteArray("abcd"));
    QCOMPARE(int(record), 0x102);
    // The error flag of type 3 still assembles.
    QCOMPARE(driver.parseCanRxMessage({ rx("b100230102006162") }, value, record,
                                      def(0x23, 0, 300, 2, "%s")),
             -32801);
    QCOMPARE(value.toByteArray(), QByteArray("ab"));
    // Device text: flag 0x400, 0x81 becomes the Ohm sign.
    QCOMPARE(driver.parseCanRxMessage({ rx("11002100343081"), rx("11002101") }, value, record,
                                      def(0x21, 0, 0, 8, "%s", 0x403)),
             0);
    QCOMPARE(value.toString(), QString::fromUtf8("40\u03a9"));

    QTest::ignoreMessage(QtWarningMsg, "unknown messagetype 5");
    value = 7;
    QCOMPARE(driver.parseCanRxMessage({ rx("51123400") }, value, record, def(0x21, 0, 0, 2)), 0);
    QCOMPARE(value, QVariant(7));
    QTest::ignoreMessage(QtWarningMsg, "unknown messagetype 5");
    QCOMPARE(driver.parseCanRxMessage({ rx("d1123400") }, value, record, def(0x21, 0, 0, 2)),
             -32801);
    QCOMPARE(driver.parseCanRxMessage({}, value, record, def(0x21, 0, 0, 2)), -32806);
    CObjectDef noFormat = def(0x21, 0, 0, 2);
    noFormat.m_mask &= ~ObjectDefMasks(quorvel::RemLib::RemoteDriver::ObjectDefFormat);
    QCOMPARE(driver.parseCanRxMessage({ rx("01123400") }, value, record, noFormat), -32802);
}

void TestDriverFrames::replyWithPieceOutside()
{
    CDriver driver(nullptr);
    QVariant value;
    unsigned short record = 0;
    QCOMPARE(driver.parseCanRxMessage({ rx("1100210041424344"), rx("1100210345464748") }, value,
                                      record, def(0x21, 0, 0, 8, "%s")),
             -32801);
    QCOMPARE(value.toByteArray(), QByteArray("ABCD\0\0\0\0", 8));
    QCOMPARE(driver.parseCanRxMessage({ rx("3100230102006162"), rx("3100230102096364") }, value,
                                      record, def(0x23, 0, 300, 4, "%s")),
             -32801);
    QCOMPARE(value.toByteArray(), QByteArray("ab\0\0", 4));
}

void TestDriverFrames::messageTypes()
{
    struct Row
    {
        qint16 records;
        quint16 size;
        quorvel::Carnit::MsgType type;
    };
    const Row rows[] = { { 0, 5, quorvel::Carnit::MsgSingle },
                         { 1, 6, quorvel::Carnit::MsgSinglePieces },
                         { 2, 4, quorvel::Carnit::MsgRecord },
                         { 2, 5, quorvel::Carnit::MsgRecordPieces } };
    for (const Row &r : rows) {
        quorvel::Carnit::MsgType type = quorvel::Carnit::MsgSingle;
        QVERIFY(CDriver::determineMessageType(def(1, 0, r.records, r.size), type));
        QCOMPARE(type, r.type);
    }
    CObjectDef noSize = def(1, 0, 0, 2);
    noSize.m_mask &= ~ObjectDefMasks(quorvel::RemLib::RemoteDriver::ObjectDefLength);
    quorvel::Carnit::MsgType type = quorvel::Carnit::MsgSingle;
    QVERIFY(!CDriver::determineMessageType(noSize, type));
}

void TestDriverFrames::regionSizes_data()
{
    QTest::addColumn<int>("hardware");
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("end");
    QTest::addColumn<int>("flag");
    QTest::addColumn<uint>("size");
    for (int hw : { 0, 1, 2 })
        QTest::addRow("type %d", hw) << hw << 0xFDB0u << 0xFFCFu << 1 << 0u;
    QTest::newRow("type 3") << 3 << 0xFFFF50u << 0xFFFF53u << 0 << 0x70000u;
    QTest::newRow("type 4") << 4 << 0xFFFF50u << 0xFFFF53u << 0 << 0x80000u;
    QTest::newRow("type 6") << 6 << 0xFFFF50u << 0xFFFF53u << 0 << 0x70000u;
    QTest::newRow("type 5") << 5 << 0xFFFF50u << 0xFFFF53u << -1 << 0u;
    QTest::newRow("type 7") << 7 << 0xFFFF50u << 0xFFFF53u << -1 << 0u;
}

void TestDriverFrames::regionSizes()
{
    QFETCH(int, hardware);
    QFETCH(uint, start);
    QFETCH(uint, end);
    QFETCH(int, flag);
    QFETCH(uint, size);
    unsigned int s = 0;
    unsigned int e = 0;
    for (bool initial : { false, true }) {
        bool f = initial;
        if (flag < 0)
            QTest::ignoreMessage(
                QtWarningMsg, qPrintable(QStringLiteral("Unknown hardwaretype %1").arg(hardware)));
        QCOMPARE(CDriver::sRecordRegionSize(quint8(hardware), s, e, f), size);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
        QCOMPARE(f, flag < 0 ? initial : bool(flag));
    }
}

void TestDriverFrames::realDriverDefinitions()
{
    QVERIFY(KessenFixture::install());
    std::unique_ptr<CRemoteDriver> remote;
    try {
        remote = std::make_unique<CRemoteDriver>();
    } catch (...) {
        QFAIL("the driver fixture does not open");
    }
    remote->setDeviceAccessLevel(1);
    CDriver driver(remote.get());
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);

    CObjectDef perChannel;
    perChannel.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    QCOMPARE(remote->object(holma, 1, QStringLiteral("Can_PerChannel"), perChannel), 0);
    QVector<CCanTxMessage> out;
    QCOMPARE(driver.createRequestMessage(device27, perChannel, out, 0, CCanTxMessage()), 0);
    QCOMPARE(bytesOf(out[0]), QByteArray::fromHex("015234"));
    QCOMPARE(out[0].messageKey, Q_UINT64_C(0x0301000000005234));

    CObjectDef name;
    name.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    QCOMPARE(remote->object(holma, 1, QStringLiteral("Can_Name"), name), 0);
    QCOMPARE(
        driver.fillSetValue(device27, name, QStringLiteral("Stage left"), out, 0, CCanTxMessage()),
        0);
    QCOMPARE(out.size(), 3);
    QCOMPARE(bytesOf(out[2]), QByteArray::fromHex("120803026674"));
    QCOMPARE(out[0].holdOffMs, 20u);

    CObjectDef level;
    level.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    QCOMPARE(remote->object(holma, 1, QStringLiteral("Can_Level"), level), 0);
    QVariant value;
    unsigned short record = 0;
    QCOMPARE(driver.parseCanRxMessage({ rx("010801fffe") }, value, record, level), 0);
    QCOMPARE(value.toInt(), -2);

    // The multi-record objects and the 4-byte counter, by name from the database.
    struct Row
    {
        const char *name;
        quint16 record;
        const char *request;
    };
    const Row rows[] = { { "Can_Table8", 5, "21080405" },
                         { "Can_Table16", 0x102, "310805010200" },
                         { "Can_Counter", 0, "010802" } };
    for (const Row &row : rows) {
        CObjectDef byName;
        byName.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
        QCOMPARE(remote->object(holma, 1, QString::fromLatin1(row.name), byName), 0);
        QCOMPARE(driver.createRequestMessage(device27, byName, out, row.record, CCanTxMessage()),
                 0);
        QCOMPARE(bytesOf(out[0]), QByteArray::fromHex(row.request));
    }
    CObjectDef counter;
    counter.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    remote->object(holma, 1, QStringLiteral("Can_Counter"), counter);
    QCOMPARE(driver.parseCanRxMessage({ rx("010802fffffffe") }, value, record, counter), 0);
    QCOMPARE(value, QVariant(uint(0xFFFFFFFE)));

    CObjectDef hidden;
    hidden.m_mask = ObjectDefMasks(int(quorvel::RemLib::RemoteDriver::ObjectDefAll));
    QCOMPARE(remote->object(holma, 1, QStringLiteral("Can_Hidden"), hidden), 0);
    QCOMPARE(driver.createRequestMessage(device27, hidden, out, 0, CCanTxMessage()), -32808);
    remote.reset();
    KessenFixture::uninstall();
}

QTEST_GUILESS_MAIN(TestDriverFrames)
#include "tst_driverframes.moc"
