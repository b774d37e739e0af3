#include "HostInterfaceByteOrder.h"
#include "HostInterfaceDeviceReset.h"
#include "HostInterfaceFixture.h"
#include "HostInterfaceSecure.h"
#include "HostInterfaceSockets.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceBinaryReader.h"
#include "OcfHostInterfaceBinaryWriter.h"
#include "OcfUtilities.h"

#include <QtTest>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>

#include <netinet/in.h>
#include <unistd.h>

namespace {
QByteArray encode(const QByteArray &data, std::uint32_t size, int *status)
{
    QByteArray text(int(size), '\0');
    *status = Base64Encode(reinterpret_cast<const std::uint8_t *>(data.constData()),
                           std::uint32_t(data.size()), text.data(), size);
    return *status == 0 ? text.left(int(size)) : QByteArray();
}

volatile std::sig_atomic_t g_terminations = 0;

void onTerminate(int)
{
    g_terminations = g_terminations + 1;
}

void countCalls(void *context)
{
    ++*static_cast<int *>(context);
}
} // namespace

class TestHostUtilities : public QObject
{
    Q_OBJECT

private slots:
    void crc32()
    {
        QCOMPARE(CRC32Value(1), 0x77073096U);
        QCOMPARE(CRC32Value(0), 0U);
        QCOMPARE(CalculateBlockCRC32(9, reinterpret_cast<const std::uint8_t *>("123456789")),
                 0x2DFD2D88U);
        QCOMPARE(CalculateBlockCRC32(3, reinterpret_cast<const std::uint8_t *>("abc")),
                 0xCA6598D0U);
        QCOMPARE(CalculateBlockCRC32(0, nullptr), 0U);
    }

    void base64Encode_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one group") << QByteArray("Man") << QByteArray("TWFu");
        QTest::newRow("two bytes") << QByteArray("Ma") << QByteArray("TWE=");
        QTest::newRow("four bytes") << QByteArray("\x00\xFF\x10\x80", 4) << QByteArray("AP8QgA==");
        QTest::newRow("high bits") << QByteArray("\xFB\xFF", 2) << QByteArray("+/8=");
    }

    void base64Encode()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, text);
        int status = 0;
        QCOMPARE(encode(data, 64, &status), text);
        QCOMPARE(status, 0);
        if (!text.isEmpty()) {
            QCOMPARE(encode(data, std::uint32_t(text.size() - 1), &status), QByteArray());
            QCOMPARE(status, -1);
        }
    }

    void base64Decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one pad") << QByteArray("TWFuTWE=") << 6 << QByteArray("ManMa");
        QTest::newRow("two pads") << QByteArray("AP8QgA==") << 6
                                  << QByteArray("\x00\xFF\x10\x80", 4);
        QTest::newRow("space starts second group")
            << QByteArray("TWFu QQQ") << 6 << QByteArray("Man");
        QTest::newRow("space second in group") << QByteArray("TWFuQ QQ") << 6 << QByteArray("Man");
        QTest::newRow("partial tail") << QByteArray("TWFuTW") << 3 << QByteArray("Man");
    }

    void base64Decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, reported);
        QFETCH(QByteArray, bytes);
        std::uint8_t buffer[16];
        std::memset(buffer, 0xEE, sizeof(buffer));
        std::uint32_t size = sizeof(buffer);
        QCOMPARE(int(Base64Decode(text.constData(), std::uint32_t(text.size()), buffer, size)), 0);
        QCOMPARE(int(size), reported);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer), bytes.size()), bytes);
        QCOMPARE(buffer[bytes.size()], std::uint8_t(0xEE));
        size = std::uint32_t(reported - 1);
        QCOMPARE(int(Base64Decode(text.constData(), std::uint32_t(text.size()), buffer, size)), -1);
    }

    void compareAndTrim()
    {
        QVERIFY(!CompareFloats(1.0f, 1.0f, 0.0f));
        QVERIFY(CompareFloats(1.0f, 1.05f, 0.1f));
        QVERIFY(!CompareFloats(1.0f, 1.2f, 0.1f));
        QVERIFY(!CompareFloats(std::nanf(""), std::nanf(""), 1.0f));
        QVERIFY(CompareDoubles(2.0, 2.0, 1e-32));
        QVERIFY(!CompareDoubles(std::numeric_limits<double>::quiet_NaN(), 1.0, 10.0));
        std::string text = "\t\t";
        Trim(text);
        QCOMPARE(text, std::string());
        text = " \r\na b\t\n";
        Trim(text);
        QCOMPARE(text, std::string("a b"));
    }

    void byteOrder()
    {
        QCOMPARE(ConvertToNetworkByteOrderShort(0x1234), std::uint16_t(0x3412));
        QCOMPARE(ConvertToHostByteOrderLong(0x12345678U), 0x78563412U);
        QCOMPARE(ConvertToNetworkByteOrderLongLong(0x0102030405060708ULL), 0x0807060504030201ULL);
        QCOMPARE(ConvertToHostByteOrderLongLong(ConvertToNetworkByteOrderLongLong(42)), 42ULL);
    }

    void binaryReaderAndWriter()
    {
        const std::uint8_t bytes[] = { 0x00, 0x03, 'a', 'b', 'c' };
        const std::uint8_t *cursor = bytes;
        std::string text;
        QVERIFY(OcfHostInterfaceBinaryReader().ReadString(cursor, text));
        QCOMPARE(text, std::string("abc"));
        QCOMPARE(cursor, bytes + 5);

        std::uint8_t buffer[64] = {};
        std::uint8_t *out = buffer;
        const OcfHostInterfaceBinaryWriter writer;
        writer.WriteString(out, std::string("a\0b", 3));
        writer.WriteUint32(out, 0xA1B2C3D4U);
        writer.WriteFloat32(out, 1.0f);
        writer.WriteUint64(out, 0x0102030405060708ULL);
        const std::uint8_t expected[] = { 0, 3, 'a', 0, 0, 0xA1, 0xB2, 0xC3, 0xD4, 0x3F, 0x80,
                                          0, 0, 1,   2, 3, 4,    5,    6,    7,    8 };
        QCOMPARE(out - buffer, std::ptrdiff_t(sizeof(expected)));
        QVERIFY(std::memcmp(buffer, expected, sizeof(expected)) == 0);

        const OcfHostInterfaceBinaryReader reader;
        const std::uint8_t *in = buffer + 5;
        std::int32_t signedValue = 0;
        float floatValue = 0;
        std::int64_t longValue = 0;
        reader.ReadInt32(in, signedValue);
        reader.ReadFloat32(in, floatValue);
        reader.ReadInt64(in, longValue);
        QCOMPARE(std::uint32_t(signedValue), 0xA1B2C3D4U);
        QCOMPARE(floatValue, 1.0f);
        QCOMPARE(longValue, std::int64_t(0x0102030405060708LL));
        const std::uint8_t words[] = { 0x00, 0x01, 0xAB, 0xCD };
        std::uint16_t values[2] = {};
        in = words;
        reader.ReadArray(in, 2, values);
        QCOMPARE(in, words + 4);
        QCOMPARE(values[1], std::uint16_t(0xABCD));
    }

    void addressesAndSockets()
    {
        QCOMPARE(HostInterfaceAddressFamilyIPv4, 2);
        QCOMPARE(HostInterfaceAddressFamilyIPv6, 10);
        const std::uint8_t v4[] = { 192, 168, 1, 20 };
        char text[64];
        std::size_t size = sizeof(text);
        QCOMPARE(HostInterfaceAddressToString(v4, 4, text, &size), 0);
        QCOMPARE(QByteArray(text), QByteArray("192.168.1.20"));
        QCOMPARE(HostInterfaceAddressToString(v4, 5, text, &size), 22);
        QCOMPARE(HostInterfaceAddressToString(nullptr, 4, text, &size), 22);
        QCOMPARE(HostInterfaceAddressToString(v4, 4, text, nullptr), 22);
        std::size_t tiny = 4;
        QVERIFY(HostInterfaceAddressToString(v4, 4, text, &tiny) != 0);

        std::uint8_t address[16] = {};
        QCOMPARE(HostInterfaceStringToAddress("10.0.0.1", HostInterfaceAddressFamilyIPv4, address,
                                              sizeof(address)),
                 1);
        QCOMPARE(address[0], std::uint8_t(10));
        QCOMPARE(HostInterfaceStringToAddress("fe80::1", HostInterfaceAddressFamilyIPv6, address,
                                              sizeof(address)),
                 1);
        QCOMPARE(HostInterfaceStringToAddress("host.local", HostInterfaceAddressFamilyIPv4, address,
                                              sizeof(address)),
                 0);
        QCOMPARE(HostInterfaceStringToAddress("10.0.0.1", 30, address, sizeof(address)), 22);

        const int udp = HostInterfaceSocket(AF_INET, SOCK_DGRAM, 0);
        QVERIFY(udp >= 0);
        QCOMPARE(HostInterfaceGetPort(udp), std::uint16_t(0));
        sockaddr_in any {};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(HostInterfaceBind(udp, reinterpret_cast<sockaddr *>(&any), sizeof(any)), 0);
        QVERIFY(HostInterfaceGetPort(udp) != 0);
        HostInterfaceCloseSocket(udp);
        QCOMPARE(HostInterfaceGetPort(-1), std::uint16_t(0));

        std::uint32_t received = 7;
        std::uint32_t sent = 7;
        QVERIFY(!HostInterfaceGetNetworkStatistics(1, received, sent));
        QCOMPARE(received + sent, 14U);
        QVERIFY(!HostInterfaceClearNetworkStatistics(1));
    }

    void secureStubsFail()
    {
        QCOMPARE(SSLAccept(3), -1);
        QCOMPARE(SSLConnect(3, "id"), -1);
        QCOMPARE(SSLSend(3, "x", 1), 0);
        int count = 5;
        QCOMPARE(SSLReceivePending(3, &count), 0);
        QCOMPARE(count, 5);
        char buffer[4];
        QCOMPARE(SSLReceive(3, buffer, sizeof(buffer), 10), 0);
        QCOMPARE(SSLClose(3), -1);
    }

    void softResetAndUpgrade()
    {
        HostInterfaceFixture fixture;
        int calls = 0;
        SetSoftResetHook(&countCalls, &calls);
        OcfHostInterface::GetInstance()->SoftReset();
        QCOMPARE(calls, 1);
        SetSoftResetHook(nullptr, nullptr);

        // Without a hook the process gets SIGTERM.
        struct sigaction counting
        {
        };
        struct sigaction previous
        {
        };
        counting.sa_handler = &onTerminate;
        sigaction(SIGTERM, &counting, &previous);
        SoftReset();
        sigaction(SIGTERM, &previous, nullptr);
        QCOMPARE(int(g_terminations), 1);

        OcfHostInterface::GetInstance()->MarkUpgradeOnReset(true);
        QVERIFY(fixture.sink().contains("Warning:"));
        QVERIFY(fixture.sink().contains(") Upgrade is not supported on this platform"));
    }
};

QTEST_GUILESS_MAIN(TestHostUtilities)
#include "tst_hostutilities.moc"
