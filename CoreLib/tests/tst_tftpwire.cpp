#include "tftp/TftpPacket.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

using namespace quorvel::CoreLib::TFTP;

namespace {

// Copies into a heap block of exactly n bytes, so that ASan sees any read past it.
std::unique_ptr<char[]> exact(const QByteArray &bytes, int n)
{
    std::unique_ptr<char[]> block(new char[size_t(qMax(n, 1))]);
    memcpy(block.get(), bytes.constData(), size_t(n));
    return block;
}

// A string literal with its embedded zeros, without the compiler's final one.
template<int N>
QByteArray lit(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray raw(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

class TestTftpWire : public QObject
{
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void parseRequest_data();
    void parseRequest();
    void parseError_data();
    void parseError();
    void mutationsStayInside();
};

void TestTftpWire::build_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("RRQ abc octet")
        << TftpPacket::buildRequest(OpcodeRrq, QStringLiteral("abc"), QStringLiteral("octet"))
        << raw({ 0, 1, 'a', 'b', 'c', 0, 'o', 'c', 't', 'e', 't', 0 });
    QTest::newRow("WRQ latin-1, outside becomes ?")
        << TftpPacket::buildRequest(OpcodeWrq, QString::fromUtf8("\xc3\xa9\xe2\x82\xac"),
                                    QStringLiteral("netascii"))
        << raw({ 0, 2, 0xE9, '?', 0, 'n', 'e', 't', 'a', 's', 'c', 'i', 'i', 0 });
    QTest::newRow("request of 516 bytes")
        << TftpPacket::buildRequest(OpcodeRrq, QString(507, QLatin1Char('n')),
                                    QStringLiteral("octet"))
                  .right(8)
        << lit("n\0octet\0");
    QTest::newRow("request of 517 bytes refused")
        << TftpPacket::buildRequest(OpcodeRrq, QString(508, QLatin1Char('n')),
                                    QStringLiteral("octet"))
        << QByteArray();
    QTest::newRow("ERROR 1")
        << TftpPacket::buildError(1, QStringLiteral("File no found"))
        << (raw({ 0, 5, 0, 1 }) + lit("File no found\0"));
    QTest::newRow("ERROR of 511 characters is 516 bytes")
        << TftpPacket::buildError(2, QString(511, QLatin1Char('x'))).left(5)
        << raw({ 0, 5, 0, 2, 'x' });
    QTest::newRow("ERROR of 512 characters refused")
        << TftpPacket::buildError(2, QString(512, QLatin1Char('x'))) << QByteArray();
    const QByteArray full(512, 'd');
    QTest::newRow("DATA 512") << TftpPacket::buildData(0x1234, full.constData(), 512)
                              << (raw({ 0, 3, 0x12, 0x34 }) + full);
    QTest::newRow("DATA empty") << TftpPacket::buildData(65535, nullptr, 0)
                                << raw({ 0, 3, 0xFF, 0xFF });
    const QByteArray over(513, 'd');
    QTest::newRow("DATA 513 refused") << TftpPacket::buildData(1, over.constData(), 513)
                                      << QByteArray();
    QTest::newRow("ACK") << TftpPacket::buildAck(258) << raw({ 0, 4, 1, 2 });
}

void TestTftpWire::build()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, expected);
    QCOMPARE(packet, expected);
    if (QByteArray(QTest::currentDataTag()).contains("511"))
        QCOMPARE(TftpPacket::buildError(2, QString(511, QLatin1Char('x'))).size(), 516);
    if (QByteArray(QTest::currentDataTag()).contains("516 bytes"))
        QCOMPARE(TftpPacket::buildRequest(OpcodeRrq, QString(507, QLatin1Char('n')),
                                          QStringLiteral("octet"))
                     .size(),
                 516);
}

void TestTftpWire::parseRequest_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");

    QTest::newRow("plain") << raw({ 0, 1, 'a', 'b', 'c', 0, 'o', 'c', 't', 'e', 't', 0 })
                           << "abc" << "octet";
    QTest::newRow("options behind the mode ignored")
        << lit("\0\1image\0octet\0blksize\0" "1024\0") << "image" << "octet";
    QTest::newRow("utf-8 name") << lit("\0\2\xc3\xa9t\xc3\xa9\0octet\0")
                                << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << "octet";
    QTest::newRow("mode without zero ends at the end") << lit("\0\1ab\0oct") << "ab"
                                                       << "oct";
    QTest::newRow("name running to the end, mode empty") << lit("\0\1abc") << "abc"
                                                         << "";
    QTest::newRow("name zero is the last byte") << lit("\0\1abc\0") << "abc" << "";
    QTest::newRow("empty name") << lit("\0\1\0octet\0") << "" << "octet";
    QTest::newRow("2 bytes") << lit("\0\1") << "" << "";
    QTest::newRow("1 byte") << lit("\0") << "" << "";
    QTest::newRow("3 bytes, one name byte") << lit("\0\1x") << "x" << "";
}

void TestTftpWire::parseRequest()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, name);
    QFETCH(QString, mode);
    auto block = exact(datagram, datagram.size());
    QString gotName = QStringLiteral("unset");
    QString gotMode = QStringLiteral("unset");
    TftpPacket::parseFileNameAndMode(block.get(), datagram.size(), &gotName, &gotMode);
    QCOMPARE(gotName, name);
    QCOMPARE(gotMode, mode);
}

void TestTftpWire::parseError_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("terminated") << (raw({ 0, 5, 0, 1 }) + lit("gone\0")) << 1 << "gone";
    QTest::newRow("4 bytes: code, empty message") << raw({ 0, 5, 0x01, 0x02 }) << 0x0102 << "";
    QTest::newRow("last byte a letter is lost") << (raw({ 0, 5, 0, 2 }) + "abcd") << 2 << "abc";
    QTest::newRow("5 bytes, one letter") << (raw({ 0, 5, 0, 3 }) + "z") << 3 << "";
    QTest::newRow("stops at the first zero") << lit("\0\5\0\4ab\0cd\0") << 4 << "ab";
    QTest::newRow("3 bytes") << raw({ 0, 5, 7 }) << 0 << "";
}

void TestTftpWire::parseError()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, code);
    QFETCH(QString, message);
    auto block = exact(datagram, datagram.size());
    quint16 gotCode = 0xFFFF;
    QString gotMessage = QStringLiteral("unset");
    TftpPacket::parseErrorPacket(block.get(), datagram.size(), &gotCode, &gotMessage);
    QCOMPARE(int(gotCode), code);
    QCOMPARE(gotMessage, message);
}

// Every truncation of valid packets and a few thousand random byte changes, each fed
// through an exactly sized heap block: the parsers never read past the datagram.
void TestTftpWire::mutationsStayInside()
{
    const QList<QByteArray> seeds = {
        TftpPacket::buildRequest(OpcodeRrq, QStringLiteral("firmware/image.bin"),
                                 QStringLiteral("octet")),
        lit("\0\2a\0netascii\0blksize\0" "1024\0tsize\0" "0\0"),
        TftpPacket::buildError(1, QStringLiteral("File no found")),
        TftpPacket::buildError(0, QString(511, QLatin1Char('e'))),
    };
    auto parseAll = [](const QByteArray &bytes, int n) {
        auto block = exact(bytes, n);
        QString name, mode, message;
        quint16 code = 0;
        TftpPacket::parseFileNameAndMode(block.get(), n, &name, &mode);
        TftpPacket::parseErrorPacket(block.get(), n, &code, &message);
        QVERIFY(name.size() <= n && mode.size() <= n && message.size() <= n);
        Q_UNUSED(TftpPacket::opcode(block.get(), n));
        Q_UNUSED(TftpPacket::blockNumber(block.get(), n));
    };
    for (const QByteArray &seed : seeds) {
        for (int n = 0; n <= seed.size(); ++n)
            parseAll(seed, n);
    }
    QRandomGenerator random(0x7F7F2026);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seeds.at(round % seeds.size());
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c) {
            const int at = int(random.bounded(bytes.size()));
            // Zero bytes are the interesting ones: they move field ends.
            bytes[at] = random.bounded(3) == 0 ? '\0' : char(random.bounded(256));
        }
        parseAll(bytes, int(random.bounded(bytes.size() + 1)));
    }
}

QTEST_APPLESS_MAIN(TestTftpWire)
#include "tst_tftpwire.moc"
