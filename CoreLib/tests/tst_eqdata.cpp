#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QSharedPointer>
#include <QtTest>

#include <memory>

using namespace quorvel::CoreLib::DataTypes;

using DataPtr = QSharedPointer<CEqData>;
Q_DECLARE_METATYPE(DataPtr)

namespace {

QList<int> repeated(int count, int code)
{
    return QVector<int>(count, code).toList();
}

// One filter per entry on bands 1, 2, ...: the type code, negative for a disabled filter.
CEqCurve curveOf(const QList<int> &codes)
{
    CEqCurve curve;
    quint16 band = 0;
    for (int code : codes) {
        std::unique_ptr<CEqFilter> filter(CEqFilter::createFilter(EqFilterType(qAbs(code))));
        filter->setBandNumber(++band, false);
        filter->setEnabled(code > 0, false);
        filter->setFrequency(100.0 * band, false);
        curve.setFilter(filter.get());
    }
    return curve;
}

QList<int> bandsOf(const CEqCurve &curve)
{
    QList<int> bands;
    for (int index = 0; index < curve.filterCount(); ++index) {
        bands << curve.filterAtIndex(index)->bandNumber();
    }
    return bands;
}

template<typename T> T streamed(const T &value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    T read;
    QDataStream in(bytes);
    in >> read;
    return read;
}

} // namespace

class TestEqData : public QObject
{
    Q_OBJECT

private slots:
    void newDataSets_data()
    {
        QTest::addColumn<DataPtr>("data");
        QTest::addColumn<int>("curves");
        QTest::addColumn<QList<int>>("supported");

        QTest::newRow("base") << DataPtr(new CEqData) << 1 << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
        QTest::newRow("16") << DataPtr(new CEqData16) << 1 << QList<int> { 0, 1, 2, 3, 4, 5 };
        QTest::newRow("16AB") << DataPtr(new CEqData16AB) << 2 << QList<int> { 0, 1, 2, 3, 4, 5 };
        QTest::newRow("4") << DataPtr(new CEqData4) << 1 << QList<int> { 0, 1, 2 };
    }

    void newDataSets()
    {
        QFETCH(DataPtr, data);
        QFETCH(int, curves);
        QFETCH(QList<int>, supported);
        QCOMPARE(int(data->count()), curves);
        QCOMPARE(data->activeCurveIndex(), 0);
        QVERIFY(!data->activeCurveIndexChanged());
        QVERIFY(!data->enableChanged());
        QVERIFY(!data->enabled());
        for (int type = -1; type <= 6; ++type) {
            QCOMPARE(data->isFilterTypeSupported(EqFilterType(type)), supported.contains(type));
        }
    }

    void activeCurveIndex()
    {
        CEqData16 single;
        single.setActiveCurveIndex(1, true);
        QCOMPARE(single.activeCurveIndex(), 0);
        QVERIFY(!single.activeCurveIndexChanged());

        CEqData16AB ab;
        ab.setCurve(1, curveOf({ 2 }));
        ab.setActiveCurveIndex(1, false);
        QCOMPARE(ab.activeCurveIndex(), 1);
        QVERIFY(!ab.activeCurveIndexChanged());
        ab.setActiveCurveIndex(1, true);
        QVERIFY(ab.activeCurveIndexChanged());
        ab.setActiveCurveIndex(0, false); // never clears the flag
        QVERIFY(ab.activeCurveIndexChanged());
        ab.setActiveCurveIndex(-1, true);
        QCOMPARE(ab.activeCurveIndex(), 0);
        ab.setActiveCurveIndex(1, false);
        QCOMPARE(ab.activeCurve().filterAtBand(1)->type(), int(Notch));
    }

    void indexOutsideTheCurves()
    {
        CEqData16AB ab;
        QCOMPARE(&ab.curve(5), &CEqData::m_emptyCurve);
        QCOMPARE(&ab.curve(-1), &CEqData::m_emptyCurve);
        QCOMPARE(int(ab.remainingBands(5)), 0);
        const CFilterPeq peq(1, 100.0, 0.0, 1.0, true, true);
        ab.setFilter(&peq, 2);
        ab.setCurve(-1, curveOf({ 1 }));
        QCOMPARE(ab.curve(0).filterCount() + ab.curve(1).filterCount(), 0);
        QCOMPARE(CEqData::m_emptyCurve.filterCount(), 0);
        ab.setFilter(&peq, 1);
        QCOMPARE(ab.curve(1).filterCount(), 1);
    }

    void remainingBands_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("remaining");

        const QList<int> mixed = QList<int> { 5, 3 } + repeated(14, -1);
        QTest::newRow("asymmetric and shelf of 16") << mixed << 10;
        QTest::newRow("16 enabled shelves") << repeated(16, 4) << 0;
        QTest::newRow("16 disabled shelves") << repeated(16, -4) << 16;
        QTest::newRow("16 enabled peq") << repeated(16, 1) << 0;
        QTest::newRow("4 with one notch") << QList<int> { -1, 2, -1, -1 } << 3;
        QTest::newRow("empty") << QList<int>() << 0;
    }

    void remainingBands()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, remaining);
        CEqData16 data;
        data.setCurve(0, curveOf(codes));
        QCOMPARE(int(data.remainingBands(0)), remaining);
    }

    void setFilterReplacesOnTypeChange()
    {
        CEqCurve curve = curveOf({ 1, 1, 1, 1 });
        QPointer<const CEqFilter> old = curve.filterAtBand(3);

        const CFilterNotch notch(3, 250.0, 4.0, true);
        curve.setFilter(&notch);
        QVERIFY(old.isNull()); // deleted
        QCOMPARE(bandsOf(curve), (QList<int> { 1, 2, 4, 3 }));
        QCOMPARE(curve.filterAtBand(3)->type(), int(Notch));
        QVERIFY(curve.filterAtBand(3) != &notch);
        QVERIFY(*curve.filterAtBand(3) == notch);

        // The same type is updated where it stands, values and flags taken over.
        CFilterNotch changed(3, 300.0, 2.0, false);
        changed.setChangesFlags(0x0008);
        const CEqFilter *present = curve.filterAtBand(3);
        curve.setFilter(&changed);
        QCOMPARE(curve.filterAtBand(3), present);
        QCOMPARE(present->frequency(), 300.0);
        QCOMPARE(present->changesFlags(), 0x0008u);

        const CFilterPeq peq(3, 100.0, 1.0, 1.0, true, false);
        curve.setFilter(&peq);
        QCOMPARE(curve.filterCount(), 4);
        QCOMPARE(curve.filterAtBand(3)->type(), int(Peq));

        QTest::ignoreMessage(QtWarningMsg, "Invalid param filter (0) in setFilter");
        curve.setFilter(nullptr);
        QCOMPARE(curve.filterCount(), 4);
    }

    void curveLookups()
    {
        CEqCurve curve = curveOf({ 1, 2, 3 });
        QCOMPARE(curve[2]->type(), int(Notch));
        QVERIFY(curve[9] == nullptr);
        QCOMPARE(int(curve.filterIndexOfBand(3)), 2);
        QCOMPARE(int(curve.filterIndexOfBand(9)), -1);
        QCOMPARE(int(curve.filterIndexOfBand(-1)), -1);
        QVERIFY(curve.filterAtIndex(-1) == nullptr);
        QVERIFY(curve.filterAtIndex(3) == nullptr);
        curve.remove(2);
        curve.remove(9);
        QCOMPARE(bandsOf(curve), (QList<int> { 1, 3 }));
        QCOMPARE(int(curve.bandConsumption()), 3);
    }

    void curveCopyIsDeep()
    {
        CEqCurve source = curveOf({ 1, 3, 5 });
        source.setEnabled(true);
        source.setChanged(true);
        CEqCurve copy(source);
        QVERIFY(copy == source);
        QVERIFY(copy.changed());
        for (int index = 0; index < source.filterCount(); ++index) {
            QVERIFY(copy.filterAtIndex(index) != source.filterAtIndex(index));
            QCOMPARE(copy.filterAtIndex(index)->metaObject(),
                     source.filterAtIndex(index)->metaObject());
        }
        const CFilterPeq other(1, 5.0, 5.0, 5.0, true, false);
        copy.setFilter(&other);
        QVERIFY(copy != source);
        QCOMPARE(source.filterAtBand(1)->frequency(), 100.0);

        copy = copy; // self-assignment keeps the filters
        QCOMPARE(copy.filterCount(), 3);

        CEqCurve moved(std::move(copy));
        QCOMPARE(moved.filterCount(), 3);
        QVERIFY(moved.enabled());
        copy = std::move(moved);
        QCOMPARE(copy.filterAtBand(1)->frequency(), 5.0);
    }

    void curveEquality()
    {
        const CEqCurve forward = curveOf({ 1, 2, 3 });
        CEqCurve backward;
        for (int index = forward.filterCount() - 1; index >= 0; --index) {
            backward.setFilter(forward.filterAtIndex(index));
        }
        QVERIFY(forward == backward);

        backward.setChanged(true);
        QVERIFY(forward == backward);
        backward.setEnabled(true);
        QVERIFY(forward != backward);

        QVERIFY(curveOf({ 1, 2 }) != curveOf({ 1, 2, 3 }));
        QVERIFY(curveOf({ 1, 2 }) != curveOf({ 1, 1 }));
        QVERIFY(curveOf({ 1, -2 }) != curveOf({ 1, 2 }));
    }

    void changeFlags()
    {
        CEqData16AB ab;
        ab.setCurve(0, curveOf({ 1, 2 }));
        ab.setAllChangesFlags();
        QVERIFY(ab.activeCurveIndexChanged());
        QVERIFY(ab.enableChanged());
        QVERIFY(ab.curve(0).changed());
        QCOMPARE(ab.curve(0).filterAtIndex(1)->changesFlags(), 0xFFFFFFFFu);

        ab.clearChangesFlags();
        QVERIFY(!ab.activeCurveIndexChanged());
        QVERIFY(!ab.enableChanged());
        QVERIFY(!ab.curve(0).changed());
        QCOMPARE(ab.curve(0).filterAtIndex(1)->changesFlags(), 0u);

        ab.setEnabled(true);
        QVERIFY(ab.enabled());
        QVERIFY(ab.enableChanged());
        for (int index = 0; index < ab.count(); ++index) {
            QVERIFY(ab.curve(index).enabled());
            QVERIFY(ab.curve(index).changed());
        }

        ab.setActiveCurveIndex(1, true);
        ab.clear();
        QCOMPARE(int(ab.count()), 2);
        QCOMPARE(ab.activeCurveIndex(), 0);
        QVERIFY(!ab.enabled() && !ab.enableChanged() && !ab.activeCurveIndexChanged());
        QCOMPARE(ab.curve(0).filterCount(), 0);
        QVERIFY(!ab.curve(1).enabled());
    }

    void fourBandOnStateIsCurveZero()
    {
        CEqData4 data;
        CEqCurve curve = curveOf({ 1, 1, 1, 1 });
        curve.setEnabled(true);
        data.setCurve(0, curve);
        QVERIFY(data.enabled());
        data.setCount(0);
        QVERIFY(!data.enabled());
    }

    void setCount()
    {
        CEqData16 data;
        data.setCurve(0, curveOf({ 1 }));
        data.setCount(-1);
        QCOMPARE(int(data.count()), 1);
        data.setCount(3);
        QCOMPARE(int(data.count()), 3);
        QCOMPARE(data.curve(0).filterCount(), 1);
        QCOMPARE(data.curve(2).filterCount(), 0);
        QVERIFY(&data.curve(2) != &CEqData::m_emptyCurve);
        data.setCount(1);
        QCOMPARE(int(data.count()), 1);
    }

    void dataEquality_data()
    {
        QTest::addColumn<int>("markLeft");
        QTest::addColumn<int>("markRight");
        QTest::addColumn<bool>("equal");
        QTest::newRow("neither marked") << 0 << 0 << true;
        QTest::newRow("one marked") << 1 << 0 << true;
        QTest::newRow("both marked") << 1 << 1 << false;
    }

    void dataEquality()
    {
        QFETCH(int, markLeft);
        QFETCH(int, markRight);
        QFETCH(bool, equal);

        CEqData16AB left;
        CEqData16AB right;
        left.setActiveCurveIndex(1, false);
        left.setActiveCurveIndexChanged(markLeft);
        right.setActiveCurveIndexChanged(markRight);
        QCOMPARE(left == right, equal);

        CEqData16AB on;
        CEqData16AB off;
        on.setEnabled(true);
        on.setCurve(0, off.curve(0)); // curves equal again
        on.setCurve(1, off.curve(1));
        on.setEnableChanged(markLeft);
        off.setEnableChanged(markRight);
        QCOMPARE(on == off, equal);

        QVERIFY(CEqData16() != CEqData16AB());
        CEqData16AB differs;
        differs.setCurve(1, curveOf({ 1 }));
        QVERIFY(differs != CEqData16AB());
    }

    void copies()
    {
        CEqData16AB source;
        source.setCurve(1, curveOf({ 3, 5 }));
        source.setActiveCurveIndex(1, true);
        source.setEnabled(true);
        const CEqData16AB copy(source);
        QVERIFY(copy == source);
        QCOMPARE(int(copy.count()), 2);
        source.setFilter(curveOf({ 1 }).filterAtIndex(0), 1);
        QCOMPARE(copy.curve(1).filterAtBand(1)->type(), int(LoShelf));
        QCOMPARE(source.curve(1).filterAtBand(1)->type(), int(Peq));

        CEqData16 single;
        static_cast<CEqData &>(single) = source;
        QCOMPARE(int(single.count()), 2);
    }

    void variant()
    {
        CEqData16AB ab;
        ab.setCurve(0, curveOf({ 1, 2 }));
        const QVariant value = QVariant::fromValue(ab);
        QVERIFY(value.canConvert<CEqData16AB>());
        QVERIFY(value.value<CEqData16AB>() == ab);
        QVERIFY(QMetaType::type("quorvel::CoreLib::DataTypes::CEqData16AB") !=
                QMetaType::UnknownType);
        QVERIFY(QVariant::fromValue(CEqData4()).canConvert<CEqData4>());
        QVERIFY(!value.canConvert<CEqData4>());
    }

    void streamTwoCurves()
    {
        CEqData16AB source;
        source.setCurve(0, curveOf({ 1, 2, 3, 4, 5 }));
        source.setCurve(1, curveOf({ -1, -2 }));
        source.setActiveCurveIndex(1, true);
        source.setEnabled(true);
        source.clearChangesFlags();
        source.setActiveCurveIndexChanged(true);

        const CEqData16AB read = streamed(source);
        QCOMPARE(read.activeCurveIndex(), 1);
        QVERIFY(read.activeCurveIndexChanged());
        QVERIFY(read.enabled());
        QVERIFY(read.enableChanged());
        for (int index = 0; index < 2; ++index) {
            QCOMPARE(bandsOf(read.curve(index)), bandsOf(source.curve(index)));
            QVERIFY(read.curve(index).enabled());
            QVERIFY(read.curve(index).changed());
        }
        QVERIFY(read == source);
        QCOMPARE(read.curve(0).filterAtBand(5)->frequency(), 500.0);

        // An unmarked index and an off state come back as such.
        source.setActiveCurveIndexChanged(false);
        source.setEnabled(false);
        const CEqData16AB off = streamed(source);
        QVERIFY(!off.enabled());
        QVERIFY(!off.activeCurveIndexChanged()); // the stored flag replaces the mark
        QCOMPARE(off.activeCurveIndex(), 1);
    }

    void streamSixteenWritesCurveZero()
    {
        CEqData16 source;
        source.setCount(2);
        source.setCurve(0, curveOf({ 1 }));
        source.setCurve(1, curveOf({ 1, 1 }));
        CEqData16 read;
        read.setCount(2);
        read.setCurve(1, curveOf({ 2 }));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << source;
        }
        QDataStream in(bytes);
        in >> read;
        QVERIFY(in.atEnd());
        QCOMPARE(read.curve(0).filterCount(), 1);
        QCOMPARE(read.curve(1).filterCount(), 0); // cleared before reading
    }

    void streamFourBand()
    {
        CEqData4 source;
        CEqCurve curve = curveOf({ 1, -2, 2, -1 });
        curve.setEnabled(true);
        source.setCurve(0, curve);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << source;
        }
        CEqData4 read;
        read.setActiveCurveIndexChanged(true); // reading a 4-band block clears nothing
        QDataStream in(bytes);
        in >> read;
        QVERIFY(read.curve(0) == source.curve(0));
        QVERIFY(read.enabled());
        QVERIFY(read.activeCurveIndexChanged());
    }

    void newerDataBlock()
    {
        CEqData16AB data;
        data.setCurve(0, curveOf({ 1 }));
        data.setEnabled(true);
        QByteArray bytes = QByteArray::fromHex("0002") + QByteArray(40, '\x01');
        QDataStream in(bytes);
        in >> data;
        QCOMPARE(data.curve(0).filterCount(), 0);
        QVERIFY(!data.enabled());

        CEqCurve curve = curveOf({ 1 });
        curve.setEnabled(true);
        QDataStream curveIn(bytes);
        curveIn >> curve;
        QCOMPARE(curve.filterCount(), 0);
        QVERIFY(!curve.enabled());
    }

    void curveBlockEndsAtUnknownType()
    {
        const CEqCurve three = curveOf({ 1, 2, 3 });
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << qint16(1) << qint8(1) << qint16(4);
            for (int index = 0; index < three.filterCount(); ++index) {
                QVERIFY(CEqFilterStream::writeTyped(out, *three.filterAtIndex(index)));
            }
            out << qint32(7) << qint8(0);
        }
        CEqCurve read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(bandsOf(read), (QList<int> { 1, 2, 3 }));
        QVERIFY(read.enabled());
        QVERIFY(read.changed());
    }

    void curveBlockSkipsFiltersWithoutStreamForm()
    {
        CEqCurve curve = curveOf({ 1 });
        CEqFilter base;
        base.setBandNumber(2, false);
        curve.setFilter(&base);
        curve.setFilter(curveOf({ -1, -1, 4 }).filterAtBand(3));
        QCOMPARE(curve.filterCount(), 3);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << curve << qint32(0x5A5A5A5A);
        }
        CEqCurve read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(bandsOf(read), (QList<int> { 1, 3 }));
        QVERIFY(!read.changed());
        qint32 trailer = 0;
        in >> trailer;
        QCOMPARE(trailer, 0x5A5A5A5A);
    }

    void truncatedCurveBlock()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << curveOf({ 1, 5, 3 });
        }
        for (int size = 0; size < bytes.size(); ++size) {
            CEqCurve read;
            QDataStream in(bytes.left(size));
            in >> read;
            QVERIFY(read.filterCount() <= 3);
            for (int index = 0; index < read.filterCount(); ++index) {
                QVERIFY(*read.filterAtIndex(index) == *curveOf({ 1, 5, 3 }).filterAtIndex(index));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEqData)
#include "tst_eqdata.moc"
