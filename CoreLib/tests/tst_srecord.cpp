// S-record reader: record grammar, blocks, range, checksum, and a mutation loop.
#include "sRecord/CSRecordRead.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using quorvel::CoreLib::SRecord::CSRecordRead;
using quorvel::CoreLib::SRecord::ESRecType;
using namespace quorvel::CoreLib::SRecord;

namespace {

// One record with a correct checksum; count adjusts the byte count field by `countDelta`.
QByteArray rec(char type, quint32 address, const QByteArray &data, int countDelta = 0)
{
    const int addressBytes = type == '2' ? 3 : type == '3' ? 4 : 2;
    const int count = addressBytes + data.size() + 1;
    QByteArray bytes;
    bytes.append(char(count + countDelta));
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.append(char((address >> (8 * i)) & 0xFF));
    bytes += data;
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    bytes.append(char(~sum & 0xFF));
    return "S" + QByteArray(1, type) + bytes.toHex().toUpper() + "\n";
}

QByteArray filled(int n, int start = 1)
{
    QByteArray data;
    for (int i = 0; i < n; ++i)
        data.append(char(start + i));
    return data;
}

struct Block
{
    bool ok = false;
    bool end = false;
    ESRecType type = SRecS1;
    unsigned int address = 0;
    QByteArray data;
    QString error;
    QString header;
};

Block nextBlock(CSRecordRead &reader, unsigned int max = 0,
                CSRecordRead::EmptyBlocksBehaviour empty = CSRecordRead::ReturnEmptyBlocks)
{
    Block b;
    b.ok = reader.getBlock(b.end, b.type, b.address, b.data, empty, max, &b.error, &b.header);
    return b;
}

} // namespace

class TestSRecord : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QString image(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("image%1.s19").arg(++m_files));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

private slots:
    void headerOnlyHasNoData()
    {
        CSRecordRead reader(image(rec('0', 0, "HDR\0x", 0) + "S9030000FC\n"));
        ESRecType type = SRecS3;
        QString error;
        QVERIFY(!reader.sRecType(type, &error));
        QCOMPARE(error, QStringLiteral("No data S-Records found in this file."));
        unsigned int low = 1, high = 1, count = 1;
        error.clear();
        QVERIFY(!reader.getRange(low, high, count, &error));
        QCOMPARE(error, QStringLiteral("No data S-Records found in this file."));
        const Block b = nextBlock(reader);
        QVERIFY(b.ok);
        QVERIFY(b.end);
        QCOMPARE(b.header, QStringLiteral("HDR"));
    }

    void mixedTypes()
    {
        CSRecordRead reader(image(rec('1', 0x1000, filled(4)) + rec('2', 0x1004, filled(4))));
        ESRecType type = SRecS0;
        QString error;
        QVERIFY(!reader.sRecType(type, &error));
        QCOMPARE(error, QStringLiteral("Mixture of S1/S2/S3 records."));
        Block b = nextBlock(reader);
        QVERIFY(b.ok && !b.end);
        QCOMPARE(b.type, SRecS1);
        QCOMPARE(b.data.size(), 4);
        b = nextBlock(reader);
        QCOMPARE(b.type, SRecS2);
        QCOMPARE(b.address, 0x1004u);
    }

    void recordErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QByteArray badSum = rec('1', 0x10, "\x01\x02");
        badSum.replace(badSum.size() - 3, 2, "A5");
        const QByteArray header = rec('0', 0, "HEADER");
        QTest::newRow("S4") << QByteArray("S4030000FC\n") << "Line 1: Invalid S-Record type '4'";
        QTest::newRow("S6 on line 2") << rec('1', 0, "a") + "S6030000FC\n" << "Line 2: Invalid S-Record type '6'";
        QTest::newRow("four digits") << QByteArray("S1041\n") << "Line #1 too short!";
        QTest::newRow("S1 and four digits") << QByteArray("S10400\n") << "Line #1 too short!";
        QTest::newRow("not a record") << QByteArray("X1050000010203\n") << "Line #1 not a S-Record";
        QTest::newRow("checksum") << badSum << "Line 1: Checksum error. Read checksum 0xa5, calculated checksum 0xe7";
        QTest::newRow("data shorter than count") << rec('1', 0, "abcd", 2) << "Line 1: Too short when compared to length given in the S-Record.";
        QTest::newRow("S1 count 02") << QByteArray("S1020000FD\n") << "Line 1: Invalid byte count in the S-Record.";
        QTest::newRow("S2 count 03") << QByteArray("S203000000FC\n") << "Line 1: Invalid byte count in the S-Record.";
        QTest::newRow("S3 count 04") << QByteArray("S30400000000FB\n") << "Line 1: Invalid byte count in the S-Record.";
        QTest::newRow("S0 longer than its line") << header.left(header.size() - 5) + "\n" << "Line 1: Too short when compared to length given in the S-Record.";
        QTest::newRow("S0 count 01") << QByteArray("S0010000FE\n") << "Line 1: Invalid byte count in the S-Record.";
        const QString notHex = QStringLiteral("Line %1: Invalid hex digit in the S-Record.");
        // "GG" read as 00 would match this checksum.
        QTest::newRow("non-hex data") << QByteArray("S1041000GGEB\n") << notHex.arg(1);
        QTest::newRow("non-hex count") << QByteArray("S1 41000GGEB\n") << notHex.arg(1);
        QTest::newRow("non-hex address") << rec('1', 0, "a") + "S1041x0000EB\n" << notHex.arg(2);
        QTest::newRow("non-hex checksum") << QByteArray("S104100000:B\n") << notHex.arg(1);
        QTest::newRow("non-hex header") << QByteArray("S00600004H4452E8\n") << notHex.arg(1);
        QTest::newRow("S3 crossing 0xFFFFFFFF") << rec('3', 0xFFFFFFF0u, filled(17))
                                               << "Line 1: The S-Record reaches beyond address 0xFFFFFFFF.";
    }
    void recordErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        CSRecordRead reader(image(content));
        Block b = nextBlock(reader);
        while (b.ok && !b.end)
            b = nextBlock(reader);
        QVERIFY(!b.ok);
        QCOMPARE(b.error, error);
    }

    void skippedLines()
    {
        const QByteArray content = "S5030001FB\n  \t \r\n" + rec('1', 0x2000, filled(8)) + "\x1a\n"
            + "S7050000000FA\nS8040000FB\n" + rec('1', 0x2008, filled(8)) + "S9030000FC\n";
        CSRecordRead reader(image(content));
        const Block b = nextBlock(reader);
        QVERIFY(b.ok);
        QCOMPARE(b.address, 0x2000u);
        QCOMPARE(b.data, filled(8) + filled(8));
        QVERIFY(nextBlock(reader).end);
    }

    void blocksAndRange()
    {
        const QByteArray content = rec('1', 0x1000, filled(16)) + rec('1', 0x1010, filled(16, 20))
            + rec('1', 0x1030, filled(16, 40));
        CSRecordRead reader(image(content));
        Block b = nextBlock(reader);
        QCOMPARE(b.address, 0x1000u);
        QCOMPARE(b.data, filled(16) + filled(16, 20));
        b = nextBlock(reader);
        QCOMPARE(b.address, 0x1030u);
        QCOMPARE(b.data, filled(16, 40));
        b = nextBlock(reader);
        QVERIFY(b.ok && b.end);

        unsigned int low = 0, high = 0, count = 0;
        QVERIFY(reader.getRange(low, high, count));
        QCOMPARE(low, 0x1000u);
        QCOMPARE(high, 0x103Fu);
        QCOMPARE(count, 48u);

        reader.resetFilePosAndLineNo();
        QCOMPARE(nextBlock(reader).address, 0x1000u);
    }

    void maximumBlockSize()
    {
        QByteArray content;
        for (int i = 0; i < 4; ++i)
            content += rec('2', 0x10000 + 32 * i, filled(32, i));
        CSRecordRead reader(image(content));
        for (int i = 0; i < 2; ++i) {
            const Block b = nextBlock(reader, 64);
            QCOMPARE(b.data.size(), 64);
            QCOMPARE(b.address, 0x10000u + 64u * i);
        }
        QVERIFY(nextBlock(reader, 64).end);

        CSRecordRead big(image(rec('1', 0, filled(8)) + rec('1', 0x100, filled(40))));
        QCOMPARE(nextBlock(big, 32).data.size(), 8);
        const Block b = nextBlock(big, 32);
        QVERIFY(!b.ok);
        QCOMPARE(b.error, QStringLiteral("Buffer to small to get line #2."));
    }

    void wordAddressedMode()
    {
        CSRecordRead reader(image(rec('1', 0x100, filled(16)) + rec('1', 0x108, filled(16)) + rec('1', 0x111, filled(2))));
        reader.setCwDsc56F80xxMode(true);
        QVERIFY(reader.cwDsc56F80xxMode());
        Block b = nextBlock(reader);
        QCOMPARE(b.data.size(), 32);
        QCOMPARE(nextBlock(reader).address, 0x111u);
        unsigned int low = 0, high = 0, count = 0;
        QVERIFY(reader.getRange(low, high, count));
        QCOMPARE(low, 0x100u);
        QCOMPARE(high, 0x111u);
        QCOMPARE(count, 34u);
    }

    void emptyBlocksAroundAHeader()
    {
        const QByteArray content = rec('1', 0x2000, QByteArray()) + rec('0', 0, "B") + rec('1', 0x3000, filled(4));
        CSRecordRead keep(image(content));
        Block b = nextBlock(keep);
        QVERIFY(b.ok && !b.end);
        QCOMPARE(b.address, 0x2000u);
        QVERIFY(b.data.isEmpty());
        QCOMPARE(b.header, QStringLiteral("B"));
        b = nextBlock(keep);
        QCOMPARE(b.address, 0x3000u);
        QCOMPARE(b.data.size(), 4);

        CSRecordRead skip(image(content));
        b = nextBlock(skip, 0, CSRecordRead::SkipEmptyBlocks);
        QCOMPARE(b.address, 0x3000u);
        QCOMPARE(b.data.size(), 4);
        QCOMPARE(b.header, QStringLiteral("B"));

        CSRecordRead trailing(image(rec('1', 0x10, QByteArray())));
        b = nextBlock(trailing, 0, CSRecordRead::SkipEmptyBlocks);
        QVERIFY(b.ok && b.end);
    }

    void fileChecksum()
    {
        CSRecordRead reader(image(rec('1', 0x1000, filled(8)) + "\n" + rec('1', 0x1008, filled(8, 9))));
        const unsigned dataSum = (16 * 17) / 2;
        unsigned short sum = 0;
        QString error;
        QVERIFY(reader.fileChecksum(SRecS1, sum, 1, 0, false, 0x100, &error));
        QCOMPARE(unsigned(sum), (dataSum + 0xF0 * 255) & 0xFFFF);
        QVERIFY(reader.fileChecksum(SRecS1, sum, 1, 0, true, 0, &error));
        QCOMPARE(unsigned(sum), dataSum);
        // Bytes 0x1004-0x1007 (values 5..8) excluded, counted as fill.
        QVERIFY(reader.fileChecksum(SRecS1, sum, 0x1004, 0x1007, false, 0x100, &error));
        QCOMPARE(unsigned(sum), (dataSum - 26 + 0xF4 * 255) & 0xFFFF);
        QVERIFY(!reader.fileChecksum(SRecS1, sum, 1, 0, false, 8, &error));
        QCOMPARE(error, QStringLiteral("regionSize=0x8 is smaller than the number of data byte in the file: 0x10"));
        QVERIFY(!reader.fileChecksum(SRecS2, sum, 1, 0, false, 0x100, &error));
        QCOMPARE(error, QStringLiteral("Line 1: Not expected data S-Record type."));
    }

    void unopenableFile()
    {
        CSRecordRead reader(m_dir.filePath(QStringLiteral("missing.s19")));
        const QString text = QStringLiteral("Could not open file.");
        QString error;
        ESRecType type = SRecS1;
        QVERIFY(!reader.sRecType(type, &error));
        QCOMPARE(error, text);
        unsigned int a = 0, b = 0, c = 0;
        error.clear();
        QVERIFY(!reader.getRange(a, b, c, &error));
        QCOMPARE(error, text);
        unsigned short sum = 0;
        error.clear();
        QVERIFY(!reader.fileChecksum(SRecS1, sum, 0, 0, true, 0, &error));
        QCOMPARE(error, text);
        QCOMPARE(nextBlock(reader).error, text);
    }

    // The digit helpers convert without checking; readSxLine checks each record first.
    void hexDigitHelpers()
    {
        QCOMPARE(CSRecordRead::hex2Byte("aF"), quint8(0xAF));
        QCOMPARE(CSRecordRead::hex2Byte("G0"), quint8(0x00)); // 'G' gives its low four bits
        QCOMPARE(CSRecordRead::hex2Word24Bit("12ab3C"), 0x12AB3Cu);
        QCOMPARE(CSRecordRead::hex2Word32Bit("DEADbeef"), 0xDEADBEEFu);
        QVERIFY(CSRecordRead::isLineEmpty(" \t\r\n\x1a", 5));
        QVERIFY(!CSRecordRead::isLineEmpty(" x", 2));
        CSRecordRead reader(image(rec('1', 0xABCD, "\xfe").toLower().replace("s1", "S1")));
        QCOMPARE(nextBlock(reader).address, 0xABCDu);
    }

    void rangeEdges_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("wordMode");
        QTest::addColumn<QList<uint>>("range"); // lowest, highest, count
        QTest::newRow("empty record at 0 first") << rec('1', 0, "") + rec('1', 0x100, filled(4))
                                                 << false << QList<uint>{0x100, 0x103, 4};
        QTest::newRow("empty record at 0 last") << rec('1', 0x100, filled(4)) + rec('1', 0, "")
                                                << false << QList<uint>{0x100, 0x103, 4};
        QTest::newRow("only an empty record") << rec('3', 0, "") << false << QList<uint>{0, 0, 0};
        QTest::newRow("one byte, word mode") << rec('1', 0, "x") + rec('1', 0x10, filled(4)) << true
                                             << QList<uint>{0x10, 0x11, 5};
        QTest::newRow("ending at 0xFFFFFFFF") << rec('3', 0xFFFFFFF0u, filled(16)) << false
                                              << QList<uint>{0xFFFFFFF0u, 0xFFFFFFFFu, 16};
    }
    void rangeEdges()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, wordMode);
        QFETCH(QList<uint>, range);
        CSRecordRead reader(image(content));
        reader.setCwDsc56F80xxMode(wordMode);
        unsigned int low = 1, high = 1, count = 1;
        QString error;
        QVERIFY2(reader.getRange(low, high, count, &error), qPrintable(error));
        QCOMPARE((QList<uint>{low, high, count}), range);
    }

    // Cuts and byte changes of a fixture image: every outcome is an answer, never a fault.
    void mutationLoop()
    {
        QByteArray base = rec('0', 0, "HDR") ;
        for (int i = 0; i < 6; ++i)
            base += rec(i < 3 ? '1' : '3', 0x1000 + 16 * i, filled(16, i));
        base += rec('2', 0x20000, filled(200)) + "S9030000FC\n";
        QRandomGenerator random(20240611);
        const QByteArray alphabet("S0123456789ABCDEFabcdef\n\r \x1a\x00\xff", 29);
        for (int round = 0; round < 400; ++round) {
            QByteArray mutated = base;
            const int changes = 1 + int(random.bounded(6));
            for (int c = 0; c < changes; ++c)
                mutated[int(random.bounded(mutated.size()))] = alphabet.at(int(random.bounded(alphabet.size())));
            if (random.bounded(2))
                mutated.truncate(int(random.bounded(mutated.size())));
            CSRecordRead reader(image(mutated));
            reader.setCwDsc56F80xxMode(round % 5 == 0);
            ESRecType type = SRecS1;
            unsigned int a = 0, b = 0, c = 0;
            unsigned short sum = 0;
            reader.sRecType(type, nullptr);
            reader.getRange(a, b, c, nullptr);
            reader.fileChecksum(SRecS1, sum, 0, 0, false, 0x10000, nullptr);
            for (int blocks = 0; blocks < 100; ++blocks) {
                const Block blk = nextBlock(reader, round % 3 == 0 ? 64 : 0,
                                            CSRecordRead::EmptyBlocksBehaviour(round % 2));
                if (!blk.ok || blk.end)
                    break;
            }
            QFile::remove(m_dir.filePath(QStringLiteral("image%1.s19").arg(m_files)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSRecord)
#include "tst_srecord.moc"
