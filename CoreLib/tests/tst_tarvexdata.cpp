#include "dataTypes/CTarvexData.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace quorvel::CoreLib::DataTypes;

namespace {

struct SLayout
{
    quint16 version;
    unsigned ways;
    unsigned fir;
    unsigned iir;
    unsigned trimStages;
    unsigned trimSettings;
};

// A data set of the given layout with a distinct value in every field. The counts are set
// on a version-7 set and the version applied last, as a downgrade does.
void fill(CTarvexData &data, const SLayout &l)
{
    QVERIFY(data.setMajorVersion(7));
    QVERIFY(data.setMinorVersion(0x0102));
    const unsigned char session[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    QVERIFY(data.setSessionID(session));
    QVERIFY(data.setName("Cabinet A"));
    QVERIFY(data.setComment("made for the test"));
    QVERIFY(data.setChecksum(0xA1B2C3D4));
    QVERIFY(data.setDeviceType(0x11223344));
    QVERIFY(data.setSpeakerId(77));
    QVERIFY(data.setFormat(5));
    QVERIFY(data.setControl(0x80000001));
    QVERIFY(data.setFirCoefficientCount(l.fir));
    QVERIFY(data.setIirStageCount(l.iir));
    QVERIFY(data.setTrimStageCount(l.trimStages));
    QVERIFY(data.setTrimSettingCount(l.trimSettings));
    QVERIFY(data.setTrimOffIndex(1));
    if (l.ways > 0) {
        QVERIFY(data.setWayCount(l.ways));
    }
    for (unsigned w = 0; w < l.ways; ++w) {
        QVERIFY(data.setGain(-1.5f * float(w + 1), w));
        QVERIFY(data.setDelay(1000 + w, w));
        for (unsigned i = 0; i < l.fir; ++i) {
            QVERIFY(data.setFirCoefficient(i, qint32(w * 100000 + i) - 50000, w));
        }
        for (int s = -1; s < int(l.trimSettings); ++s) {
            const unsigned stages = s < 0 ? l.iir : l.trimStages;
            for (unsigned i = 0; i < stages; ++i) {
                const float base = float(w * 1000 + unsigned(s + 1) * 100 + i);
                QVERIFY(
                    data.setIirFilterParams(i, unsigned(s + 2), base + 0.25f, 0.7f, -base, w, s));
            }
        }
    }
    QVERIFY(data.setMajorVersion(l.version));
}

QByteArray blobOf(const CTarvexData &data)
{
    QByteArray blob;
    if (!data.toBlob(blob)) {
        return QByteArray();
    }
    return blob;
}

quint32 u32At(const QByteArray &blob, int offset)
{
    return qFromLittleEndian<quint32>(blob.constData() + offset);
}

void putU32(QByteArray &blob, int offset, quint32 value)
{
    qToLittleEndian(value, blob.data() + offset);
}

// A blob read from an exactly sized heap block, so that a read past its end is caught.
bool readExact(CTarvexData &data, const QByteArray &blob, int length)
{
    std::vector<unsigned char> bytes(blob.constBegin(), blob.constBegin() + length);
    return data.fromBlob(bytes.data(), bytes.size());
}

} // namespace

using Op = std::function<bool(CTarvexData &)>;

Q_DECLARE_METATYPE(SLayout)
Q_DECLARE_METATYPE(Op)

class TestTarvexData : public QObject
{
    Q_OBJECT

private slots:
    void newSetBlobIsGoldenHeader()
    {
        CTarvexData data;
        QByteArray expected(256, '\0');
        expected[0] = 7;
        expected[208] = 3;
        QCOMPARE(data.size(), std::size_t(256));
        QCOMPARE(blobOf(data).toHex(), expected.toHex());

        quint32 endian = 0;
        QVERIFY(data.endian(endian));
        QCOMPARE(endian, 0x69696969u);
        unsigned settings = 0;
        QVERIFY(data.trimSettingCount(settings));
        QCOMPARE(settings, 3u);
    }

    void sizeAndHeaderCounts_data()
    {
        QTest::addColumn<SLayout>("layout");
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("trimStagesAt204");
        QTest::addColumn<quint32>("trimSettingsAt208");
        QTest::addColumn<quint32>("offIndexAt212");

        QTest::newRow("v7 example") << SLayout { 7, 2, 4, 2, 1, 3 } << 464 << 1u << 3u << 1u;
        QTest::newRow("v6 five settings") << SLayout { 6, 2, 4, 2, 1, 5 } << 528 << 1u << 5u << 1u;
        QTest::newRow("v5 always three settings")
            << SLayout { 5, 2, 4, 2, 1, 5 } << 464 << 1u << 3u << 0u;
        QTest::newRow("v5 fewer settings than three")
            << SLayout { 5, 2, 4, 2, 1, 2 } << 464 << 1u << 3u << 0u;
        QTest::newRow("v4 no trim") << SLayout { 4, 2, 4, 2, 1, 3 } << 368 << 0u << 3u << 0u;
        QTest::newRow("no ways") << SLayout { 7, 0, 4, 2, 8, 3 } << 256 << 8u << 3u << 1u;
        QTest::newRow("largest v7")
            << SLayout { 7, 4, 1024, 8, 8, 3 } << 256 + 4 * (8 + 4096 + 128) + 16 * 4 * 8 * 3 << 8u
            << 3u << 1u;
    }

    void sizeAndHeaderCounts()
    {
        QFETCH(SLayout, layout);
        QFETCH(int, size);
        CTarvexData data;
        fill(data, layout);
        QCOMPARE(data.size(), std::size_t(size));
        const QByteArray blob = blobOf(data);
        QCOMPARE(blob.size(), size);
        QCOMPARE(u32At(blob, 192), layout.fir);
        QCOMPARE(u32At(blob, 196), layout.iir);
        QCOMPARE(u32At(blob, 200), layout.ways);
        QTEST(u32At(blob, 204), "trimStagesAt204");
        QTEST(u32At(blob, 208), "trimSettingsAt208");
        QTEST(u32At(blob, 212), "offIndexAt212");
        QCOMPARE(qFromLittleEndian<quint16>(blob.constData()), layout.version);
        QCOMPARE(blob.mid(24, 10), QByteArray("Cabinet A\0", 10));
        QCOMPARE(u32At(blob, 168), 0x11223344u);
        QCOMPARE(blob.mid(180, 8), QByteArray(8, '\0'));
        QCOMPARE(blob.mid(216, 40), QByteArray(40, '\0'));

        // A buffer one byte short is refused and left untouched.
        std::vector<unsigned char> small(std::size_t(size - 1), 0xEE);
        QVERIFY(!data.toBlob(small.data(), small.size()));
        QCOMPARE(int(small.front()), 0xEE);
        QVERIFY(!data.toBlob(nullptr, std::size_t(size)));
    }

    void downgradeToVersion4DropsTrim()
    {
        CTarvexData data;
        fill(data, SLayout { 7, 2, 4, 2, 1, 3 });
        const QByteArray v7 = blobOf(data);
        QVERIFY(data.setMajorVersion(4));
        QVERIFY(data.setMinorVersion(0));
        const QByteArray v4 = blobOf(data);

        QCOMPARE(v4.size(), 256 + 2 * (8 + 16 + 32));
        QCOMPARE(v4.left(4).toHex(), QByteArray("04000000"));
        QCOMPARE(u32At(v4, 204), 0u);
        QCOMPARE(u32At(v4, 208), 3u);
        QCOMPARE(u32At(v4, 212), 0u);
        QCOMPARE(v4.mid(4, 200), v7.mid(4, 200));
        // Way blocks keep gain, delay, FIR and IIR; the 48 trim bytes per way are gone.
        const int wayBytes = 8 + 16 + 32;
        QCOMPARE(v4.mid(256, wayBytes), v7.mid(256, wayBytes));
        QCOMPARE(v4.mid(256 + wayBytes, wayBytes), v7.mid(256 + wayBytes + 48, wayBytes));

        CTarvexData read;
        QVERIFY(read.fromBlob(v4));
        unsigned count = 0;
        QVERIFY(!read.trimStageCount(count));
        QVERIFY(!read.trimSettingCount(count));
        QVERIFY(!read.trimOffIndex(count));
        QVERIFY(read == data);
    }

    void blobRoundTrip_data()
    {
        QTest::addColumn<SLayout>("layout");
        QTest::newRow("new set") << SLayout { 7, 0, 0, 0, 0, 3 };
        QTest::newRow("v4") << SLayout { 4, 3, 5, 2, 2, 3 };
        QTest::newRow("v5") << SLayout { 5, 2, 3, 1, 2, 3 };
        QTest::newRow("v5 from two settings") << SLayout { 5, 2, 3, 1, 2, 2 };
        QTest::newRow("v6") << SLayout { 6, 2, 3, 1, 2, 4 };
        QTest::newRow("v7 no trim settings") << SLayout { 7, 2, 3, 1, 2, 0 };
        QTest::newRow("v9 uses v6 layout") << SLayout { 9, 1, 2, 3, 1, 2 };
        QTest::newRow("limits") << SLayout { 7, 2, 1024, 8, 8, 3 };
    }

    void blobRoundTrip()
    {
        QFETCH(SLayout, layout);
        CTarvexData original;
        fill(original, layout);
        const QByteArray blob = blobOf(original);

        CTarvexData read;
        QVERIFY(read.fromBlob(blob));
        QCOMPARE(blobOf(read), blob);
        QVERIFY(read == original);

        CTarvexData constructed(blob);
        QCOMPARE(blobOf(constructed), blob);

        // Spot-check values land at their (way, position, setting) places.
        if (layout.ways > 1 && layout.iir > 0 && layout.fir > 0) {
            float gain = 0;
            qint32 coefficient = 0;
            unsigned type = 0;
            float frequency = 0, q = 0, stageGain = 0;
            QVERIFY(read.gain(gain, 1));
            QCOMPARE(gain, -3.0f);
            QVERIFY(read.firCoefficient(layout.fir - 1, coefficient, 1));
            QCOMPARE(coefficient, qint32(100000 + layout.fir - 1) - 50000);
            QVERIFY(read.iirFilterParams(layout.iir - 1, type, frequency, q, stageGain, 1));
            QCOMPARE(type, 1u);
            QCOMPARE(frequency, float(1000 + layout.iir - 1) + 0.25f);
        }
    }

    // Every blob shorter than its header or its counts demand is refused without reading
    // past its end, and the target keeps what it held.
    void truncatedBlobIsRejected()
    {
        CTarvexData source;
        fill(source, SLayout { 6, 2, 3, 2, 2, 4 });
        const QByteArray blob = blobOf(source);

        CTarvexData target;
        fill(target, SLayout { 7, 1, 1, 1, 1, 1 });
        const QByteArray before = blobOf(target);
        for (int length = 0; length < blob.size(); ++length) {
            if (readExact(target, blob, length)) {
                QFAIL(qPrintable(QStringLiteral("accepted %1 bytes").arg(length)));
            }
        }
        QCOMPARE(blobOf(target), before);
        QVERIFY(!target.fromBlob(nullptr, 4096));
        QVERIFY(readExact(target, blob, blob.size()));
        QVERIFY(target == source);

        // Trailing bytes beyond the counts are ignored.
        CTarvexData longer;
        QVERIFY(longer.fromBlob(blob + QByteArray(10, 'x')));
        QCOMPARE(blobOf(longer), blob);
    }

    void badHeader_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint16>("version");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("major 3") << 0 << 3u << quint16(3) << false;
        QTest::newRow("fir 1025") << 192 << 1025u << quint16(7) << false;
        QTest::newRow("iir 9") << 196 << 9u << quint16(7) << false;
        QTest::newRow("trim stages 9") << 204 << 9u << quint16(5) << false;
        QTest::newRow("v4 ignores trim stages") << 204 << 9u << quint16(4) << true;
        QTest::newRow("v5 ignores setting count") << 208 << 0xFFFFFFFFu << quint16(5) << true;
        QTest::newRow("huge way count") << 200 << 0xFFFFFFFFu << quint16(7) << false;
        QTest::newRow("huge setting count") << 208 << 0xFFFFFFFFu << quint16(7) << false;
    }

    void badHeader()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QFETCH(quint16, version);
        QFETCH(bool, accepted);

        CTarvexData source;
        fill(source, SLayout { 7, 1, 2, 1, 1, 3 });
        QByteArray blob = blobOf(source);
        qToLittleEndian(version, blob.data());
        if (offset == 0) {
            qToLittleEndian(quint16(value), blob.data());
        } else {
            putU32(blob, offset, value);
        }

        CTarvexData target;
        fill(target, SLayout { 6, 2, 1, 1, 1, 2 });
        const QByteArray before = blobOf(target);
        QCOMPARE(readExact(target, blob, blob.size()), accepted);
        if (!accepted) {
            QCOMPARE(blobOf(target), before);
        }
    }

    void version5ReadsThreeSettings()
    {
        CTarvexData source;
        fill(source, SLayout { 5, 2, 1, 1, 2, 3 });
        QByteArray blob = blobOf(source);
        putU32(blob, 208, 7);
        putU32(blob, 212, 2);

        CTarvexData read;
        QVERIFY(read.fromBlob(blob));
        unsigned settings = 0;
        QVERIFY(read.trimSettingCount(settings));
        QCOMPARE(settings, 3u);
        QVERIFY(!read.trimOffIndex(settings));
        float gain = 0;
        QVERIFY(read.iirFilterGain(1, gain, 1, 2));
        QCOMPARE(gain, -float(1000 + 300 + 1));
        QVERIFY(!read.iirFilterGain(0, gain, 0, 3));
        QCOMPARE(read.size(), std::size_t(blob.size()));
    }

    void nameAndCommentAreBoundedTexts()
    {
        QByteArray blob = blobOf(CTarvexData());
        std::memset(blob.data() + 24, 'Z', 16 + 128); // name and comment without terminator
        CTarvexData data;
        QVERIFY(data.fromBlob(blob));

        QVERIFY(data.setName("ABCDEFGHIJKLMNOPQRST"));
        QVERIFY(data.setComment("short"));
        char name[16];
        char comment[128];
        QVERIFY(data.name(name));
        QVERIFY(data.comment(comment));
        QCOMPARE(QByteArray(name, 16), QByteArray("ABCDEFGHIJKLMNOZ"));
        QCOMPARE(QByteArray(comment, 6), QByteArray("short\0", 6));
        QCOMPARE(QByteArray(comment + 5, 122), QByteArray(122, '\0'));
        QCOMPARE(comment[127], 'Z');

        QVERIFY(!data.setName(nullptr));
        QVERIFY(!data.name(nullptr));
        QVERIFY(!data.setSessionID(nullptr));
    }

    void countRules_data()
    {
        QTest::addColumn<quint16>("version");
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("major 3") << quint16(7)
                                 << Op([](CTarvexData &d) { return d.setMajorVersion(3); })
                                 << false;
        QTest::newRow("way count 0")
            << quint16(7) << Op([](CTarvexData &d) { return d.setWayCount(0); }) << false;
        QTest::newRow("fir 1024") << quint16(7) << Op([](CTarvexData &d) {
            return d.setFirCoefficientCount(1024);
        }) << true;
        QTest::newRow("fir 1025") << quint16(7) << Op([](CTarvexData &d) {
            return d.setFirCoefficientCount(1025);
        }) << false;
        QTest::newRow("iir 9") << quint16(7)
                               << Op([](CTarvexData &d) { return d.setIirStageCount(9); }) << false;
        QTest::newRow("trim 9") << quint16(7)
                                << Op([](CTarvexData &d) { return d.setTrimStageCount(9); })
                                << false;
        QTest::newRow("trim stages v4")
            << quint16(4) << Op([](CTarvexData &d) { return d.setTrimStageCount(1); }) << false;
        QTest::newRow("trim stages v5")
            << quint16(5) << Op([](CTarvexData &d) { return d.setTrimStageCount(1); }) << true;
        QTest::newRow("trim settings v5")
            << quint16(5) << Op([](CTarvexData &d) { return d.setTrimSettingCount(2); }) << false;
        QTest::newRow("off index v5")
            << quint16(5) << Op([](CTarvexData &d) { return d.setTrimOffIndex(1); }) << false;
        QTest::newRow("off index v6 unchecked")
            << quint16(6) << Op([](CTarvexData &d) { return d.setTrimOffIndex(1000); }) << true;
        QTest::newRow("way index")
            << quint16(7) << Op([](CTarvexData &d) { return d.setGain(1.0f, 2); }) << false;
        QTest::newRow("fir position")
            << quint16(7) << Op([](CTarvexData &d) { return d.setFirCoefficient(3, 1, 0); })
            << false;
        QTest::newRow("iir stage")
            << quint16(7) << Op([](CTarvexData &d) { return d.setIirFilterType(2, 1, 0, -1); })
            << false;
        QTest::newRow("trim setting")
            << quint16(7) << Op([](CTarvexData &d) { return d.setIirFilterQ(0, 1, 0, 3); })
            << false;
        QTest::newRow("trim stage")
            << quint16(7) << Op([](CTarvexData &d) { return d.setIirFilterQ(1, 1, 0, 0); })
            << false;
        QTest::newRow("trim last")
            << quint16(7) << Op([](CTarvexData &d) { return d.setIirFilterQ(0, 1, 1, 2); }) << true;
        QTest::newRow("trim on v4")
            << quint16(4) << Op([](CTarvexData &d) { return d.setIirFilterQ(0, 1, 0, 0); })
            << false;
    }

    // Refused operations leave the data set as it was.
    void countRules()
    {
        QFETCH(quint16, version);
        QFETCH(Op, op);
        QFETCH(bool, accepted);
        CTarvexData data;
        fill(data, SLayout { version, 2, 3, 2, 1, 3 });
        const QByteArray before = blobOf(data);
        QCOMPARE(op(data), accepted);
        if (!accepted) {
            QCOMPARE(blobOf(data), before);
        }
    }

    void resizeKeepsLeadingEntries()
    {
        CTarvexData data;
        fill(data, SLayout { 7, 2, 3, 1, 1, 3 });
        QVERIFY(data.setFirCoefficientCount(4));
        qint32 value = 1;
        // Flat table: way 1's first coefficient now sits at way 0, position 3.
        QVERIFY(data.firCoefficient(3, value, 0));
        QCOMPARE(value, qint32(100000) - 50000);
        QVERIFY(data.firCoefficient(3, value, 1));
        QCOMPARE(value, 0);
    }

    // A version-4 set keeps its trim table in step when its way count changes, so raising
    // the version afterwards gives a consistent set.
    void raisingVersionAfterWayChange()
    {
        CTarvexData data;
        fill(data, SLayout { 7, 2, 1, 1, 2, 3 });
        QVERIFY(data.setMajorVersion(4));
        QVERIFY(data.setWayCount(3));
        QVERIFY(data.setMajorVersion(6));
        QCOMPARE(data.size(), std::size_t(256 + 3 * (8 + 4 + 16) + 16 * 3 * 2 * 3));
        float frequency = 0;
        QVERIFY(data.iirFilterFrequency(1, frequency, 2, 2));
        QCOMPARE(frequency, 0.0f);
        CTarvexData read;
        QVERIFY(read.fromBlob(blobOf(data)));
        QVERIFY(read == data);
    }

    void equalityAndAssignment()
    {
        CTarvexData a;
        fill(a, SLayout { 7, 2, 3, 2, 1, 3 });
        CTarvexData b;
        b = a;
        QVERIFY(b == a);
        QCOMPARE(blobOf(b), blobOf(a));

        QVERIFY(b.setIirFilterGain(0, 9.0f, 1, 2));
        QVERIFY(b != a);
        b = a;
        QVERIFY(b.setMajorVersion(6));
        QVERIFY(b != a);
        b = a;
        QVERIFY(b.setGain(std::nanf(""), 0));
        QVERIFY(b != b);

        // Below version 5 the trim stages take no part, and assignment keeps ours.
        CTarvexData v4;
        fill(v4, SLayout { 4, 1, 1, 1, 2, 3 });
        CTarvexData other;
        fill(other, SLayout { 4, 1, 1, 1, 2, 3 });
        QVERIFY(other.setMajorVersion(7));
        QVERIFY(other.setIirFilterGain(0, 42.0f, 0, 0));
        QVERIFY(other.setMajorVersion(4));
        QVERIFY(other == v4);

        CTarvexData target;
        fill(target, SLayout { 7, 3, 1, 1, 1, 5 });
        target = v4;
        quint16 version = 0;
        QVERIFY(target.majorVersion(version));
        QCOMPARE(version, quint16(4));
        QVERIFY(target == v4);
        QVERIFY(target.setMajorVersion(7));
        unsigned settings = 0;
        QVERIFY(target.trimSettingCount(settings));
        QCOMPARE(settings, 5u);
        QCOMPARE(target.size(), std::size_t(256 + (8 + 4 + 16) + 16 * 1 * 1 * 5));
    }

    void initializeMembersResets()
    {
        CTarvexData data;
        fill(data, SLayout { 6, 2, 3, 2, 1, 3 });
        data.initializeMembers();
        QVERIFY(data == CTarvexData());
    }
};

QTEST_GUILESS_MAIN(TestTarvexData)
#include "tst_tarvexdata.moc"
