// Device commands (list and device forms) and the device replies.
#include "CanDevice/CCanDeviceList.h"

#include "ListRecorder.h"
#include "TestFrames.h"
#include "VirtualClock.h"

#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::CanDevice;
using quorvel::Carnit::CCanRxMessage;
using quorvel::Carnit::CCanTxMessage;
using quorvel::Carnit::MsgQueueBehind;
using quorvel::Carnit::MsgReplace;

using CommandFn = std::function<bool(CCanDeviceList &, DeviceUniqueId)>;
Q_DECLARE_METATYPE(CommandFn)

class TestDeviceCommands : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_clock = std::make_unique<quorvel::Testing::VirtualClock>();
        m_list = std::make_unique<CCanDeviceList>();
        m_rec = std::make_unique<ListRecorder>(*m_list);
        m_list->add(CCanDeviceAddress(2, 7, 1), CCanDeviceIdent(0xA7000004, 0, 0x5A, 0xC3), m_id,
                    SourceScanned);
        m_rec->take();
    }
    void cleanup()
    {
        m_rec.reset();
        m_list.reset();
        m_clock.reset();
    }

    void listForms_data();
    void listForms();
    void deviceForms();
    void communicationOne();
    void loginReply();
    void broadcastSetId();
    void streamReplies();
    void unknownSenders();

private:
    // Frames sent as (hex, hold-off, replacement).
    QList<QVariantList> sentFrames() const;

    std::unique_ptr<quorvel::Testing::VirtualClock> m_clock;
    std::unique_ptr<CCanDeviceList> m_list;
    std::unique_ptr<ListRecorder> m_rec;
    DeviceUniqueId m_id = 0;
};

QList<QVariantList> TestDeviceCommands::sentFrames() const
{
    QList<QVariantList> frames;
    for (int i = 0; i < m_rec->sent.size(); ++i) {
        const CCanTxMessage &m = m_rec->sent[i].msg;
        frames.append({ m_rec->sentHex(i), int(m.holdOffMs), int(m.replacement) });
        if (m.canId.id() != 0x87 || m_rec->sent[i].key != CCanDeviceAddress(2, 7, 1).key())
            frames.append({ "wrong target" });
    }
    return frames;
}

void TestDeviceCommands::listForms_data()
{
    QTest::addColumn<std::function<bool(CCanDeviceList &, DeviceUniqueId)>>("command");
    QTest::addColumn<QList<QVariantList>>("frames");
    using F = std::function<bool(CCanDeviceList &, DeviceUniqueId)>;
    QTest::newRow("presetLoad") << F([](auto &l, auto id) {
        return l.presetLoad(id, Driver::PresetNumbers(3));
    }) << QList<QVariantList> { { "60020103", 750, 1 }, { "6002", 400, 0 } };
    QTest::newRow("presetLoadWithBackup") << F([](auto &l, auto id) {
        return l.presetLoadWithBackup(id, Driver::PresetNumbers(3), Driver::PresetNumbers(4));
    }) << QList<QVariantList> { { "6002030304", 750, 0 }, { "6002", 400, 0 } };
    QTest::newRow("presetSave") << F([](auto &l, auto id) {
        return l.presetSave(id, Driver::PresetNumbers(3));
    }) << QList<QVariantList> { { "60020203", 750, 0 } };
    QTest::newRow("reset") << F([](auto &l, auto id) { return l.reset(id, 6000); })
                           << QList<QVariantList> { { "5004", 0, 0 }, { "60ffff", 6000, 0 } };
    QTest::newRow("resetObject everything") << F([](auto &l, auto id) {
        return l.resetObject(id, Driver::AmpResets(255), Driver::AmpResets(0), false, 3000);
    }) << QList<QVariantList> { { "5004", 0, 0 }, { "60ffff", 0, 0 } };
    QTest::newRow("resetObject some") << F([](auto &l, auto id) {
        return l.resetObject(id, Driver::AmpResets(0x40), Driver::AmpResets(1), true, 3000);
    }) << QList<QVariantList> { { "60ffff4001", 3000, 0 } };
    QTest::newRow("setId by ident randoms") << F([](auto &l, auto id) {
        return l.setId(id, quorvel::CoreLib::DataTypes::CCanId(2, 17, 0));
    }) << QList<QVariantList> { { "4002115ac3", 0, 1 } };
    QTest::newRow("wink") << F([](auto &l, auto id) { return l.wink(id, true, 3); })
                          << QList<QVariantList> { { "2083", 0, 0 } };
    QTest::newRow("alarm level") << F([](auto &l, auto id) {
        return l.setAlarmLevel(id, Driver::AlarmLevel(2));
    }) << QList<QVariantList> { { "600102", 0, 0 } };
    QTest::newRow("clock request") << F([](auto &l, auto id) { return l.clockRequest(id); })
                                   << QList<QVariantList> { { "6003", 0, 0 } };
}

void TestDeviceCommands::listForms()
{
    QFETCH(std::function<bool(CCanDeviceList &, DeviceUniqueId)>, command);
    QFETCH(QList<QVariantList>, frames);
    QVERIFY(command(*m_list, m_id));
    QCOMPARE(sentFrames(), frames);
    m_rec->sent.clear();
    QVERIFY(!command(*m_list, 99));
    QVERIFY(m_rec->sent.isEmpty());
}

void TestDeviceCommands::deviceForms()
{
    CCanDevice *device = m_list->device(m_id);
    QVERIFY(device->reset());
    QVERIFY(device->resetObject(Driver::AmpResets(255), Driver::AmpResets(0), false));
    QVERIFY(device->setId(quorvel::CoreLib::DataTypes::CCanId(1, 5, 0), QStringLiteral("123")));
    QVERIFY(device->setLoginlevel(3));
    QCOMPARE(sentFrames(),
             (QList<QVariantList> { { "60ffff", 0, 1 },
                                    { "60ffff", 0, 1 },
                                    { "4001053030313233", 0, 1 },
                                    { "5003", 0, 1 } }));
    QCOMPARE(m_list->loginLevel(m_id), quint8(3));
    QCOMPARE(m_rec->sent[0].msg.priority, quorvel::Carnit::MsgPriorityUrgent);
}

void TestDeviceCommands::communicationOne()
{
    QCOMPARE(m_list->setDeviceCommunication(m_id, 1), 2);
    QVERIFY(m_list->setLoginlevel(m_id, 5));
    QVERIFY(m_list->device(m_id)->setLoginlevel(6));
    QVERIFY(m_list->presetLoad(m_id, Driver::PresetNumbers(1)));
    QVERIFY(m_rec->sent.isEmpty());
    // The list form never stores the level; the device form does.
    QCOMPARE(m_list->loginLevel(m_id), quint8(6));
    QCOMPARE(m_list->setDeviceCommunication(99, 1), -1);
}

void TestDeviceCommands::loginReply()
{
    QVERIFY(m_list->processLoginlevelResponse(TestFrames::rx("5002", 0x487, 1)));
    QCOMPARE(m_list->loginLevel(m_id), quint8(2));
    QCOMPARE(m_rec->take(), QStringList { "loginlevelAcknowledged 1 2" });
    QVERIFY(!m_list->processLoginlevelResponse(TestFrames::rx("500300", 0x487, 1)));
    QCOMPARE(m_list->loginLevel(m_id), quint8(2));
    QVERIFY(!m_list->processLoginlevelResponse(TestFrames::rx("5004", 0x488, 1)));
    QVERIFY(m_rec->take().isEmpty());
}

void TestDeviceCommands::broadcastSetId()
{
    DeviceUniqueId second = 0;
    m_list->add(CCanDeviceAddress(3, 1, 2), CCanDeviceIdent(), second, SourceScanned);
    DeviceUniqueId silent = 0;
    m_list->add(CCanDeviceAddress(3, 2, 2), CCanDeviceIdent(), silent, SourceScanned);
    m_list->setDeviceCommunication(silent, 1);
    QVERIFY(m_list->setId(quorvel::CoreLib::DataTypes::CCanId(2, 17, 0), 0x5A, 0xC3));
    QCOMPARE(m_rec->sent.size(), 16);
    QHash<quint32, QList<int>> classesByDevice;
    for (const auto &s : qAsConst(m_rec->sent)) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(s.msg.data), s.msg.length).toHex(),
                 QByteArray("4002115ac3"));
        QCOMPARE(s.msg.replacement, MsgQueueBehind);
        classesByDevice[s.key].append(s.msg.canId.id() >> 6);
    }
    const QList<int> classes { 0, 1, 2, 3, 4, 5, 6, 7 };
    QCOMPARE(classesByDevice.value(CCanDeviceAddress(2, 7, 1).key()), classes);
    QCOMPARE(classesByDevice.value(CCanDeviceAddress(3, 1, 2).key()), classes);
    m_rec->sent.clear();
    QVERIFY(m_list->setId(quorvel::CoreLib::DataTypes::CCanId(1, 5, 0), QStringLiteral("123")));
    QCOMPARE(m_rec->sentHex(0), QByteArray("4001053030313233"));
    m_list->clear();
    m_rec->sent.clear();
    QVERIFY(m_list->setId(quorvel::CoreLib::DataTypes::CCanId(1, 5, 0), 1, 2));
    QVERIFY(m_rec->sent.isEmpty());
}

void TestDeviceCommands::streamReplies()
{
    const quint16 streamId = 0x600 | 0x87;
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("9000001234", streamId, 1)), 11);
    QCOMPARE(m_list->processStreamData(TestFrames::rx("30010203", streamId, 1)), 1);
    QVERIFY(m_list->startStreaming(m_id, 1));
    QVERIFY(m_list->setStreamingChecksum(m_id, 0x1234));
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("9000001234", streamId, 1)), 0);
    CanStream::StreamingError error = CanStream::NoAnswer;
    QVERIFY(m_list->acknowledged(m_id, error));
    QCOMPARE(error, CanStream::NoError);
    m_list->clearAcknowledge(m_id);
    m_list->setStreamingChecksum(m_id, 0x1235);
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("9000001234", streamId, 1)), -112);
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("90ff98", streamId, 1)), -104);
    QVERIFY(m_list->acknowledged(m_id, error));
    QCOMPARE(error, CanStream::DeviceChecksumError);
    m_list->clearAcknowledge(m_id);
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("91000000", streamId, 1)), 12);
    QVERIFY(!m_list->acknowledged(m_id, error));
    QCOMPARE(error, CanStream::InvalidCanMessage);

    // Stream data: room for one more byte.
    CanStream::CStreamData *data = m_list->streamData(m_id);
    data->m_size = 3;
    data->m_data = QByteArray::fromHex("aabb");
    data->m_checksum = 0;
    QCOMPARE(m_list->processStreamData(TestFrames::rx("30010203", streamId, 1)), 2);
    QCOMPARE(data->m_data, QByteArray::fromHex("aabb01"));
    QCOMPARE(data->m_checksum, quint16(1));
    QCOMPARE(m_list->processStreamData(TestFrames::rx("3101", streamId, 1)), 4);
    data->m_size = 10;
    QCOMPARE(m_list->processStreamData(TestFrames::rx("300203", streamId, 1)), 0);
    QCOMPARE(data->m_checksum, quint16(6));
    m_list->stopStreaming(m_id);
    QVERIFY(!m_list->isStreaming(m_id));
    QVERIFY(!m_list->acknowledged(m_id, error));
    QCOMPARE(error, CanStream::NotStreaming);
}

void TestDeviceCommands::unknownSenders()
{
    QCOMPARE(m_list->processStreamData(TestFrames::rx("3001", 0x688, 1)), 3);
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("900000", 0x688, 1)), 10);
    // The same address on another interface is another sender.
    QCOMPARE(m_list->processStreamResponse(TestFrames::rx("900000", 0x687, 2)), 10);
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_devicecommands.moc"
