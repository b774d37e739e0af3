// Stream records: idents, addresses, data, options and their frames.
#include "CanStream/CCanStreamDevice.h"
#include "CanStream/CCanStreamIdent.h"
#include "CanStream/CStreamAddress.h"
#include "CanStream/CStreamData.h"
#include "CanStream/CStreamMsgOption.h"
#include "CanStream/CStreamMsgOptionBeginData.h"
#include "CanStream/CStreamMsgOptionCmdEraseFlash.h"
#include "CanStream/CStreamMsgOptionCmdLoginLevel.h"
#include "CanStream/CStreamMsgOptionData.h"
#include "CanStream/CStreamMsgOptionTag.h"
#include "CanStream/StreamingError.h"
#include "Driver/CDriver.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::CanStream;
using quorvel::Carnit::CCanTxMessage;

Q_DECLARE_METATYPE(std::shared_ptr<CStreamMsgOption>)

namespace {
QByteArray bytesOf(const CCanTxMessage &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.data), m.length);
}

QList<QByteArray> framesOf(const CStreamMsgOption &option, bool *ok = nullptr)
{
    QVector<CCanTxMessage> out;
    const bool built = Driver::CDriver::createStreamingMessage(
        CanDevice::CCanDeviceAddress(2, 7, 1), &option, out);
    if (ok)
        *ok = built;
    QList<QByteArray> list;
    for (const auto &m : out) {
        list.append(bytesOf(m));
        if (m.canId.id() != 0x687 || m.replacement != quorvel::Carnit::MsgQueueBehind ||
            m.priority != quorvel::Carnit::MsgPriorityNormal || m.messageKey != 0 ||
            m.holdOffMs != option.m_sendDelay)
            list.append("bad frame settings");
    }
    return list;
}
} // namespace

class TestStreamRecords : public QObject
{
    Q_OBJECT
private slots:
    void bufferBlocks_data();
    void bufferBlocks();
    void loaderType();
    void addresses();
    void optionFrames_data();
    void optionFrames();
    void failingOptions();
    void checksums();
    void setStreamDataFlags();
    void errorTexts();
    void uidsNeverZero();
    void clones();
};

void TestStreamRecords::bufferBlocks_data()
{
    QTest::addColumn<quint32>("blocks");
    QTest::addColumn<quint32>("size");
    QTest::newRow("0") << 0u << 64u;
    QTest::newRow("1") << 1u << 16u;
    QTest::newRow("255") << 255u << 4080u;
    QTest::newRow("4095") << 4095u << 65520u;
    QTest::newRow("4096") << 4096u << 65535u;
}

void TestStreamRecords::bufferBlocks()
{
    QFETCH(quint32, blocks);
    QFETCH(quint32, size);
    CCanStreamIdent ident;
    ident.setBufferBlockCount(blocks);
    QCOMPARE(ident.m_bufferSize, size);
}

void TestStreamRecords::loaderType()
{
    CCanStreamIdent ident;
    ident.setLoaderType(68);
    QCOMPARE(ident.m_loaderType, CCanStreamIdent::LoaderNone);
    ident.setLoaderType(74);
    QCOMPARE(ident.m_loaderType, CCanStreamIdent::LoaderJ);
    CCanStreamIdent a(CCanStreamIdent::LoaderB, 23, 3, 256);
    a.m_time = QTime(10, 0);
    CCanStreamIdent b(a);
    b.m_time = a.m_time.addSecs(5);
    QVERIFY(a == b);
    b.m_hardwareType = 4;
    QVERIFY(a != b);
}

void TestStreamRecords::addresses()
{
    QCOMPARE(CStreamAddress(0x12, 0x34, 0x56).address(), 0x123456u);
    QCOMPARE(CStreamAddress(0xAB123456u).address(), 0x123456u);
    CStreamAddress top(0xFFFFFFu);
    QTest::ignoreMessage(QtWarningMsg, "Overrun in address!");
    top += 1;
    QCOMPARE(top.address(), 0xFFFFFFu);
    CStreamAddress bottom(0u);
    QTest::ignoreMessage(QtWarningMsg, "Underrun in address!");
    bottom -= 1;
    QCOMPARE(bottom.address(), 0u);
    CStreamAddress mid(0x100u);
    mid += 0x20;
    mid -= 0x10;
    QCOMPARE(mid.address(), 0x110u);
}

void TestStreamRecords::optionFrames_data()
{
    QTest::addColumn<std::shared_ptr<CStreamMsgOption>>("option");
    QTest::addColumn<QList<QByteArray>>("frames");
    const CStreamAddress address(0x123456u);
    const quint16 checksum = 0x0ABC;
    static const char fifteen[] = "ABCDEFGHIJKLMNO";
    auto row = [](const char *name, CStreamMsgOption *option, QList<QByteArray> frames) {
        QTest::newRow(name) << std::shared_ptr<CStreamMsgOption>(option) << frames;
    };
    row("begin data with checksum", new CStreamMsgOptionBeginData(&address, 64, &checksum),
        { QByteArray::fromHex("1012345600400abc") });
    row("begin data without checksum", new CStreamMsgOptionBeginData(&address, 64, nullptr),
        { QByteArray::fromHex("101234560040") });
    row("15 data bytes", new CStreamMsgOptionData(fifteen, 15),
        { QByteArray("0ABCDEFG"), QByteArray("0HIJKLMN"), QByteArray("0O") });
    row("erase all", new CStreamMsgOptionCmdEraseFlash(MemoryDefault, EraseAll, 0, 0),
        { QByteArray::fromHex("50451234") });
    row("erase sector", new CStreamMsgOptionCmdEraseFlash(MemoryFlash, EraseSector, 0xFF, 0x80),
        { QByteArray::fromHex("504566ff80") });
    row("erase odd flag", new CStreamMsgOptionCmdEraseFlash(MemoryFlash, EraseFlag(7), 1, 2),
        { QByteArray() });
    row("login level", new CStreamMsgOptionCmdLoginLevel(5), { QByteArray::fromHex("504c05") });
    row("write request", new CStreamMsgOptionCmdMemoryType(WriteRequest, MemoryFlash),
        { QByteArray::fromHex("505766") });
    row("start loader", new CStreamMsgOptionCommand(StartLoader), { QByteArray::fromHex("5053") });
    row("tag on", new CStreamMsgOptionTag(true), { QByteArray::fromHex("6001") });
    row("tag off", new CStreamMsgOptionTag(false), { QByteArray::fromHex("6000") });
}

void TestStreamRecords::optionFrames()
{
    QFETCH(std::shared_ptr<CStreamMsgOption>, option);
    QFETCH(QList<QByteArray>, frames);
    option->m_sendDelay = 7;
    bool ok = false;
    QCOMPARE(framesOf(*option, &ok), frames);
    QVERIFY(ok);
}

void TestStreamRecords::failingOptions()
{
    QVector<CCanTxMessage> out(1);
    const CanDevice::CCanDeviceAddress key(2, 7, 1);
    QVERIFY(!Driver::CDriver::createStreamingMessage(key, nullptr, out));
    CStreamMsgOptionData empty(nullptr, 4);
    QVERIFY(!Driver::CDriver::createStreamingMessage(key, &empty, out));
    const char byte = 1;
    CStreamMsgOptionData none(&byte, 0);
    QVERIFY(!Driver::CDriver::createStreamingMessage(key, &none, out));
    CStreamMsgOptionCommand unknown(StreamCommand(90));
    QVERIFY(!Driver::CDriver::createStreamingMessage(key, &unknown, out));
    QCOMPARE(out.size(), 1);
}

void TestStreamRecords::checksums()
{
    CStreamData data;
    data.m_checksumEnabled = true;
    data.m_blockLength = 4;
    data.setData(QByteArray::fromHex("0102030405060708090a"));
    QCOMPARE(data.m_checksum, quint16(10));
    QCOMPARE(data.m_size, 10u);
    data.m_readPosition = 4;
    data.recalcChecksum();
    QCOMPARE(data.m_checksum, quint16(5 + 6 + 7 + 8));
    // Past the end only the bytes there count.
    data.m_readPosition = 8;
    data.recalcChecksum();
    QCOMPARE(data.m_checksum, quint16(9 + 10));

    CStreamData off;
    off.m_blockLength = 4;
    off.setData(QByteArray::fromHex("0102030405060708090a"));
    QCOMPARE(off.m_checksum, quint16(0));

    QCOMPARE(streamChecksum(QByteArray(300, char(0xFF)).constData(), 300), quint16(10964));
}

void TestStreamRecords::setStreamDataFlags()
{
    CStreamData source;
    source.m_direction = AStreamInfo::DirectionWrite;
    source.m_memoryType = MemoryFlash;
    source.m_startAddress = 0x1000;
    source.setData("abc");
    source.m_verifyOnly = true;

    CStreamData all;
    all.m_direction = AStreamInfo::DirectionRead;
    all.setStreamData(source, CStreamData::StreamDataFlags(-1));
    QCOMPARE(all.m_direction, qint32(AStreamInfo::DirectionRead));
    QCOMPARE(all.m_memoryType, MemoryFlash);
    QCOMPARE(all.m_data, QByteArray("abc"));
    QVERIFY(all.m_verifyOnly);

    CStreamData direction;
    direction.setStreamData(source, CStreamData::FlagDirection);
    QCOMPARE(direction.m_direction, qint32(AStreamInfo::DirectionWrite));
    QCOMPARE(direction.m_memoryType, MemoryDefault);
    QVERIFY(direction.m_data.isEmpty());
}

void TestStreamRecords::errorTexts()
{
    QCOMPARE(streamingErrorToString(StreamingError(-106)), QString());
    QCOMPARE(streamingErrorToString(DeviceTimeout), QStringLiteral("Device timeout"));
    QCOMPARE(streamingErrorToString(DeviceChecksumError), QStringLiteral("Device Checksum error."));
    QCOMPARE(streamingErrorToString(NoError), QStringLiteral("No Error."));
}

void TestStreamRecords::uidsNeverZero()
{
    CCanStreamDevice::setStreamingIdCounter(0xFFFFFFFEu);
    QCOMPARE(CCanStreamDevice::getNewStreamingId(), 0xFFFFFFFFu);
    QCOMPARE(CCanStreamDevice::getNewStreamingId(), 1u);
    QCOMPARE(CCanStreamDevice::getNewStreamingId(), 2u);
}

void TestStreamRecords::clones()
{
    CStreamMsgOptionCmdEraseFlash erase(MemoryFlash, EraseSector, 1, 2);
    erase.m_sendDelay = 9;
    std::unique_ptr<AStreamInfo> copy(erase.construct(&erase));
    auto typed = qobject_cast<CStreamMsgOptionCmdEraseFlash *>(copy.get());
    QVERIFY(typed);
    QCOMPARE(typed->m_addressMiddle, quint8(2));
    QCOMPARE(typed->m_sendDelay, quint16(9));
    QVERIFY(!typed->parent());
    QVERIFY(!erase.construct(nullptr));
    CStreamData data;
    data.setData("xyz");
    std::unique_ptr<AStreamInfo> dataCopy(data.construct(&data));
    QCOMPARE(qobject_cast<CStreamData *>(dataCopy.get())->m_data, QByteArray("xyz"));
    // A clone factory given another class answers null.
    QVERIFY(!data.construct(&erase));
}

QTEST_GUILESS_MAIN(TestStreamRecords)
#include "tst_streamrecords.moc"
