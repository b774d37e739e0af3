#include "dataTypes/CEqBand.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CEqFilterValues.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QSharedPointer>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace quorvel::CoreLib::DataTypes;

using FilterPtr = QSharedPointer<CEqFilter>;
Q_DECLARE_METATYPE(FilterPtr)

namespace {

FilterPtr filter(CEqFilter *raw)
{
    return FilterPtr(raw);
}

// A filter of the type with every value away from its default.
FilterPtr valued(EqFilterType type)
{
    FilterPtr f(CEqFilter::createFilter(type));
    f->setBandNumber(7, false);
    f->setEnabled(true, false);
    f->setFrequency(123.5, false);
    f->setGain(-4.25, false);
    f->setQuality(3.5, false);
    f->setOrder(3, false);
    f->setSecondFrequency(8000.0, false);
    f->setSecondGain(2.5, false);
    f->setSecondQuality(1.5, false);
    f->setSecondOrder(4, false);
    f->setChangesFlags(0x0402);
    return f;
}

bool sameValues(const CEqFilter &a, const CEqFilter &b)
{
    return a.bandNumber() == b.bandNumber() && a.enabled() == b.enabled() &&
        CEqFilterValues::equal(a, b, CEqFilterValues::m_all);
}

} // namespace

class TestEqFilter : public QObject
{
    Q_OBJECT

private slots:
    void constructionFlags_data()
    {
        QTest::addColumn<FilterPtr>("filter");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("band");

        QTest::newRow("peq default") << filter(new CFilterPeq) << 0u << false << 0;
        QTest::newRow("peq unmarked")
            << filter(new CFilterPeq(5, 100.0, 3.0, 2.0, true, false)) << 0x0002u << true << 5;
        QTest::newRow("peq marked")
            << filter(new CFilterPeq(5, 100.0, 3.0, 2.0, false, true)) << 0x1F5Bu << false << 5;
        QTest::newRow("notch always marked")
            << filter(new CFilterNotch(2, 100.0, 4.0, false)) << 0x1F5Bu << false << 2;
        QTest::newRow("lo shelf unmarked")
            << filter(new CFilterLoShelf(1, 80.0, 3.0, 2, true, false)) << 0x0002u << true << 1;
        QTest::newRow("hi shelf marked")
            << filter(new CFilterHiShelf(4, 8000.0, -3.0, 2, true, true)) << 0x1F5Bu << true << 4;
        QTest::newRow("asymmetric unmarked")
            << filter(new CFilterAsymmetric(3, 100.0, 200.0, 2, 3, -6.0, true, false)) << 0x0002u
            << true << 3;
        QTest::newRow("asymmetric marked")
            << filter(new CFilterAsymmetric(3, 100.0, 200.0, 2, 3, -6.0, false, true)) << 0x1F5Bu
            << false << 3;
    }

    void constructionFlags()
    {
        QFETCH(FilterPtr, filter);
        QFETCH(uint, flags);
        QFETCH(bool, enabled);
        QFETCH(int, band);
        QCOMPARE(filter->changesFlags(), flags);
        QCOMPARE(filter->enabled(), enabled);
        QCOMPARE(int(filter->bandNumber()), band);
        QVERIFY(filter->parent() == nullptr);
    }

    void constructorValues()
    {
        const CFilterNotch notch(2, 100.0, 4.0, true);
        QCOMPARE(notch.gain(), 0.0);
        QCOMPARE(notch.quality(), 4.0);

        const CFilterAsymmetric asym(3, 100.0, 200.0, 2, 3, -6.0, true, false);
        QCOMPARE(asym.frequency(), 100.0);
        QCOMPARE(asym.secondFrequency(), 200.0);
        QCOMPARE(int(asym.order()), 2);
        QCOMPARE(int(asym.secondOrder()), 3);
        QCOMPARE(asym.gain(), -6.0);
        QCOMPARE(asym.quality(), 0.0);
        QCOMPARE(asym.band().m_bandNumber, quint16(3));
        QVERIFY(asym.band().m_enabled);

        const CFilterLoShelf shelf(1, 80.0, 3.0, 2, true, false);
        QCOMPARE(int(shelf.order()), 2);
        QCOMPARE(shelf.quality(), 0.0);

        const CEqFilter base;
        QCOMPARE(base.type(), -1);
        QCOMPARE(base.frequency(), 0.0);
        QCOMPARE(int(base.order()), 1);
        QCOMPARE(int(base.bandConsumption()), 1);
    }

    void createByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("bands");

        QTest::newRow("0") << 0 << QString() << 0;
        QTest::newRow("peq") << 1 << "CFilterPeq" << 1;
        QTest::newRow("notch") << 2 << "CFilterNotch" << 1;
        QTest::newRow("lo shelf") << 3 << "CFilterLoShelf" << 2;
        QTest::newRow("hi shelf") << 4 << "CFilterHiShelf" << 2;
        QTest::newRow("asymmetric") << 5 << "CFilterAsymmetric" << 4;
        QTest::newRow("6") << 6 << QString() << 0;
        QTest::newRow("-1") << -1 << QString() << 0;
        QTest::newRow("largest") << std::numeric_limits<int>::max() << QString() << 0;
        QTest::newRow("smallest") << std::numeric_limits<int>::min() << QString() << 0;
    }

    void createByType()
    {
        QFETCH(int, type);
        QFETCH(QString, className);
        QFETCH(int, bands);
        const FilterPtr f(CEqFilter::createFilter(EqFilterType(type)));
        if (className.isEmpty()) {
            QVERIFY(f.isNull());
            // A curve entry of that type: no filter, and its block is left unread.
            const QByteArray block = QByteArray::fromHex("0001010003");
            QDataStream in(block);
            QVERIFY(!FilterPtr(CEqFilterStream::readTyped(in, type)));
            QCOMPARE(in.device()->pos(), qint64(0));
            return;
        }
        QVERIFY(f);
        QCOMPARE(QString(f->metaObject()->className()),
                 "quorvel::CoreLib::DataTypes::" + className);
        QCOMPARE(f->type(), type);
        QCOMPARE(int(f->bandConsumption()), bands);
        QCOMPARE(int(f->bandNumber()), 0);
        QVERIFY(!f->enabled());
        QCOMPARE(f->changesFlags(), 0u);
        QCOMPARE(f->frequency(), 1000.0);
        QCOMPARE(f->secondFrequency(), 2000.0);
        QCOMPARE(f->gain(), 0.0);
        QCOMPARE(f->quality(), 0.7);
        QCOMPARE(f->secondQuality(), 0.7);
        QCOMPARE(int(f->order()), 1);
        QCOMPARE(int(f->secondOrder()), 1);
    }

    void registration()
    {
        const CFilterPeq peq;
        const int id = QMetaType::type("quorvel::CoreLib::DataTypes::CFilterPeq");
        QVERIFY(id != QMetaType::UnknownType);
        QCOMPARE(QMetaType::type("CFilterPeq"), id);
        // Constructing any filter registers every filter class.
        for (const char *name : { "CEqFilter", "CSingleBandFilter", "CFilterNotch",
                                  "CFilterLoShelf", "CFilterHiShelf", "CFilterAsymmetric" }) {
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        }
        QCOMPARE(QMetaType::type("AFilterShelf"), int(QMetaType::UnknownType));
    }

    void cloneKeepsClassValuesAndFlags_data()
    {
        QTest::addColumn<FilterPtr>("source");
        for (int type = Peq; type <= Asymmetric; ++type) {
            QTest::newRow(qPrintable(QString::number(type))) << valued(EqFilterType(type));
        }
        FilterPtr base(new CEqFilter);
        base->setBandNumber(3, true);
        QTest::newRow("base") << base;
        QTest::newRow("single band")
            << filter(new CSingleBandFilter(2, 50.0, 1.0, 2.0, true, true));
    }

    void cloneKeepsClassValuesAndFlags()
    {
        QFETCH(FilterPtr, source);
        const FilterPtr clone(CEqFilter::createFilter(source.data()));
        QVERIFY(clone);
        QCOMPARE(clone->metaObject(), source->metaObject());
        QVERIFY(sameValues(*clone, *source));
        QCOMPARE(clone->changesFlags(), source->changesFlags());
    }

    void cloneOfNullIsNull()
    {
        QVERIFY(CEqFilter::createFilter(static_cast<const CEqFilter *>(nullptr)) == nullptr);
    }

    void setFilterFlags()
    {
        CFilterPeq source(4, 250.0, -2.0, 1.5, true, false);
        source.clearChangesFlags();

        CFilterNotch notch;
        notch.setFilter(&source, false);
        QCOMPARE(notch.changesFlags(), 0x1F5Bu);
        QVERIFY(sameValues(notch, source));
        QCOMPARE(notch.gain(), -2.0); // carried along although a notch has no gain

        source.setChangesFlags(0x0010);
        CFilterNotch taking;
        taking.setFilter(&source, true);
        QCOMPARE(taking.changesFlags(), 0x0010u);

        const CFilterNotch before = notch;
        notch.setFilter(nullptr, true);
        QVERIFY(sameValues(notch, before));
        QCOMPARE(notch.changesFlags(), before.changesFlags());

        // The base class takes band and enabled state only, unmarked.
        CEqFilter base;
        base.setFilter(&source, false);
        QCOMPARE(int(base.bandNumber()), 4);
        QVERIFY(base.enabled());
        QCOMPARE(base.changesFlags(), 0u);

        // A single-band filter set from a base filter takes no values.
        CFilterPeq peq(1, 99.0, 1.0, 1.0, false, false);
        peq.setFilter(&base, false);
        QCOMPARE(int(peq.bandNumber()), 4);
        QVERIFY(peq.enabled());
        QCOMPARE(peq.band().m_bandNumber, quint16(4));
        QCOMPARE(peq.frequency(), 99.0);
    }

    void assignmentCopiesBaseFieldsOnly()
    {
        CFilterPeq target(1, 100.0, 1.0, 1.0, false, false);
        const CFilterPeq source(9, 900.0, 9.0, 9.0, true, true);
        target = source;
        QCOMPARE(int(target.bandNumber()), 9);
        QVERIFY(target.enabled());
        QCOMPARE(target.changesFlags(), 0x1F5Bu);
        QCOMPARE(target.frequency(), 100.0);
        QCOMPARE(target.band().m_bandNumber, quint16(9));
    }

    void clearKeepsValues()
    {
        CFilterPeq peq(5, 100.0, 3.0, 2.0, true, true);
        peq.clear();
        QCOMPARE(int(peq.bandNumber()), 0);
        QCOMPARE(peq.band().m_bandNumber, quint16(0));
        QVERIFY(!peq.band().m_enabled);
        QVERIFY(!peq.enabled());
        QCOMPARE(peq.changesFlags(), 0u);
        QCOMPARE(peq.frequency(), 100.0);
    }

    void compare_data()
    {
        QTest::addColumn<FilterPtr>("left");
        QTest::addColumn<FilterPtr>("right");
        QTest::addColumn<bool>("equal");

        const auto changed = [](EqFilterType type, void (CEqFilter::*set)(double, bool)) {
            FilterPtr f = valued(type);
            (f.data()->*set)(77.0, true);
            return f;
        };
        const auto changedOrder = [](EqFilterType type, void (CEqFilter::*set)(quint8, bool)) {
            FilterPtr f = valued(type);
            (f.data()->*set)(9, true);
            return f;
        };

        QTest::newRow("notch vs peq")
            << filter(new CFilterNotch) << filter(new CFilterPeq) << false;
        QTest::newRow("peq defaults") << filter(new CFilterPeq) << filter(new CFilterPeq) << true;
        QTest::newRow("base defaults") << filter(new CEqFilter) << filter(new CEqFilter) << false;
        QTest::newRow("lo vs hi shelf")
            << filter(new CFilterLoShelf) << filter(new CFilterHiShelf) << false;
        QTest::newRow("flags do not count")
            << valued(Peq) << changed(Peq, &CEqFilter::setGain) << false;
        QTest::newRow("notch gain") << valued(Notch) << changed(Notch, &CEqFilter::setGain) << true;
        QTest::newRow("notch quality")
            << valued(Notch) << changed(Notch, &CEqFilter::setQuality) << false;
        QTest::newRow("shelf quality")
            << valued(LoShelf) << changed(LoShelf, &CEqFilter::setQuality) << true;
        QTest::newRow("shelf order")
            << valued(HiShelf) << changedOrder(HiShelf, &CEqFilter::setOrder) << false;
        QTest::newRow("asym second gain")
            << valued(Asymmetric) << changed(Asymmetric, &CEqFilter::setSecondGain) << true;
        QTest::newRow("asym second quality")
            << valued(Asymmetric) << changed(Asymmetric, &CEqFilter::setSecondQuality) << true;
        QTest::newRow("asym second frequency")
            << valued(Asymmetric) << changed(Asymmetric, &CEqFilter::setSecondFrequency) << false;
        QTest::newRow("asym second order")
            << valued(Asymmetric) << changedOrder(Asymmetric, &CEqFilter::setSecondOrder) << false;
        QTest::newRow("peq second frequency")
            << valued(Peq) << changed(Peq, &CEqFilter::setSecondFrequency) << true;
        QTest::newRow("nan frequency") << changed(Peq, &CEqFilter::setFrequency)
                                       << changed(Peq, &CEqFilter::setFrequency) << true;

        FilterPtr otherBand = valued(Peq);
        otherBand->setBandNumber(8, false);
        QTest::newRow("band") << valued(Peq) << otherBand << false;
        FilterPtr disabled = valued(Peq);
        disabled->setEnabled(false, false);
        QTest::newRow("enabled") << valued(Peq) << disabled << false;
        FilterPtr nan = valued(Peq);
        nan->setFrequency(std::nan(""), false);
        QTest::newRow("nan never equal") << nan << nan << false;
    }

    void compare()
    {
        QFETCH(FilterPtr, left);
        QFETCH(FilterPtr, right);
        QFETCH(bool, equal);
        QCOMPARE(*left == *right, equal);
        QCOMPARE(*left != *right, !equal);
    }

    void golden_data()
    {
        QTest::addColumn<FilterPtr>("filter");
        QTest::addColumn<QByteArray>("hex");

        QTest::newRow("peq") << filter(new CFilterPeq(5, 100.0, 3.0, 2.0, true, false))
                             << QByteArray("0001"
                                           "0001"
                                           "0001010100050002"
                                           "4059000000000000"
                                           "4008000000000000"
                                           "4000000000000000");
        QTest::newRow("notch") << filter(new CFilterNotch(2, 100.0, 4.0, false))
                               << QByteArray("0001"
                                             "0001"
                                             "0001020000021f5b"
                                             "4059000000000000"
                                             "0000000000000000"
                                             "4010000000000000");
        QTest::newRow("hi shelf") << filter(new CFilterHiShelf(3, 5000.0, 4.5, 2, false, false))
                                  << QByteArray("0001"
                                                "0001040000030002"
                                                "40b3880000000000"
                                                "4012000000000000"
                                                "02");
        QTest::newRow("asymmetric")
            << filter(new CFilterAsymmetric(2, 100.0, 200.0, 2, 3, -6.0, true, false))
            << QByteArray("0001"
                          "0001050100020002"
                          "4059000000000000"
                          "c018000000000000"
                          "02"
                          "4069000000000000"
                          "0000000000000000"
                          "03");
    }

    void golden()
    {
        QFETCH(FilterPtr, filter);
        QFETCH(QByteArray, hex);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeTyped(out, *filter);
        }
        QCOMPARE(bytes.toHex(), hex);
    }

    void streamRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("carried");
        QTest::addColumn<uint>("readMarks");

        using V = CEqFilterValues;
        QTest::newRow("peq") << int(Peq) << uint(V::Frequency | V::Gain | V::Quality) << 0x0059u;
        QTest::newRow("notch") << int(Notch) << uint(V::Frequency | V::Gain | V::Quality)
                               << 0x0059u;
        QTest::newRow("lo shelf") << int(LoShelf) << uint(V::Frequency | V::Gain | V::Order)
                                  << 0x0119u;
        QTest::newRow("hi shelf") << int(HiShelf) << uint(V::Frequency | V::Gain | V::Order)
                                  << 0x0119u;
        QTest::newRow("asymmetric") << int(Asymmetric)
                                    << uint(V::Frequency | V::Gain | V::Order | V::SecondFrequency |
                                            V::SecondGain | V::SecondOrder)
                                    << 0x1719u;
    }

    void streamRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(uint, carried);
        QFETCH(uint, readMarks);
        const FilterPtr source = valued(EqFilterType(type));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeTyped(out, *source);
        }
        const FilterPtr read(CEqFilter::createFilter(EqFilterType(type)));
        QDataStream in(bytes);
        readTyped(in, *read);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());

        const FilterPtr fresh(CEqFilter::createFilter(EqFilterType(type)));
        QCOMPARE(read->bandNumber(), source->bandNumber());
        QCOMPARE(read->enabled(), source->enabled());
        QVERIFY(CEqFilterValues::equal(*read, *source, carried));
        QVERIFY(CEqFilterValues::equal(*read, *fresh, CEqFilterValues::m_all & ~carried));
        QCOMPARE(read->changesFlags(), source->changesFlags() | readMarks);
    }

    void baseBlock()
    {
        CFilterPeq source(300, 1.0, 1.0, 1.0, true, false);
        source.setChangesFlags(0x12345);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << static_cast<const CEqFilter &>(source);
        }
        QCOMPARE(bytes.toHex(), QByteArray("00010101012c2345"));

        CEqFilter base;
        QDataStream in(bytes);
        in >> base;
        QCOMPARE(int(base.bandNumber()), 300);
        QVERIFY(base.enabled());
        QCOMPARE(base.changesFlags(), 0x2345u); // the stored low 16 bits replace the marks
    }

    void newerVersionReadsNothingMore_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("consumed");
        QTest::addColumn<int>("form");
        // Forms: 0 base block, 1 single-band block, 2 parametric block.
        QTest::newRow("base v2") << QByteArray("0002010100050002") << 2 << 0;
        QTest::newRow("base vFFFF") << QByteArray("ffff010100050002") << 2 << 0;
        QTest::newRow("single band v2") << QByteArray("00020001010100050002") << 2 << 1;
        QTest::newRow("peq class v2") << QByteArray("000200010001010100050002") << 2 << 2;
        QTest::newRow("inner base v2") << QByteArray("00010002010100050002") << 4 << 1;
    }

    void newerVersionReadsNothingMore()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, consumed);
        QFETCH(int, form);
        CFilterPeq peq(5, 100.0, 3.0, 2.0, false, false);
        const CFilterPeq before = peq;
        QByteArray bytes = QByteArray::fromHex(hex) + QByteArray(24, '\x11');
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        if (form == 0) {
            in >> static_cast<CEqFilter &>(peq);
        } else if (form == 1) {
            in >> static_cast<CSingleBandFilter &>(peq);
        } else {
            in >> peq;
        }
        QCOMPARE(int(buffer.pos()), consumed);
        QVERIFY(sameValues(peq, before));
        QCOMPARE(peq.changesFlags(), before.changesFlags());
    }

    void truncatedStreamChangesNothing()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeTyped(out, *valued(Asymmetric));
        }
        bytes.chop(3);
        CFilterAsymmetric asym;
        QDataStream in(bytes);
        in >> asym;
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
        QVERIFY(sameValues(asym, CFilterAsymmetric()));
    }

    void eqBand()
    {
        CEqBand band;
        QCOMPARE(band.m_quality, 0.7);
        QCOMPARE(int(band.m_order), 1);
        band.m_enabled = true;
        band.m_frequency = 440.0;
        band.m_secondGain = -1.5;
        band.m_secondOrder = 200;
        band.m_bandNumber = 65535;
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << band;
        }
        QCOMPARE(bytes.size(), 2 + 1 + 8 * 3 + 2 + 1 + 8 * 2 + 1 + 8);
        CEqBand read;
        QDataStream in(bytes);
        in >> read;
        QVERIFY(read == band);

        CEqBand nan;
        nan.m_gain = std::nan("");
        QVERIFY(!(nan == nan));

        QByteArray newer = QByteArray::fromHex("0002") + bytes.mid(2);
        CEqBand untouched;
        QDataStream newerIn(newer);
        newerIn >> untouched;
        QVERIFY(untouched == CEqBand());
    }

    void bandAddress()
    {
        CEqBandAddress address;
        QCOMPARE(int(address.curveIndex()), 0);
        QCOMPARE(int(address.band()), 1);
        address = CEqBandAddress(1, 16);
        QCOMPARE(int(address.curveIndex()), 1);
        QCOMPARE(int(address.band()), 16);
        address.setBand(3);
        address.setCurveIndex(0);
        QVERIFY(address == CEqBandAddress(0, 3));
    }

private:
    // Through the stream operator of the filter's own class.
    static void writeTyped(QDataStream &out, const CEqFilter &f)
    {
        if (auto *peq = qobject_cast<const CFilterPeq *>(&f)) {
            out << *peq;
        } else if (auto *notch = qobject_cast<const CFilterNotch *>(&f)) {
            out << *notch;
        } else if (auto *shelf = qobject_cast<const AFilterShelf *>(&f)) {
            out << *shelf;
        } else if (auto *asym = qobject_cast<const CFilterAsymmetric *>(&f)) {
            out << *asym;
        }
    }

    static void readTyped(QDataStream &in, CEqFilter &f)
    {
        if (auto *peq = qobject_cast<CFilterPeq *>(&f)) {
            in >> *peq;
        } else if (auto *notch = qobject_cast<CFilterNotch *>(&f)) {
            in >> *notch;
        } else if (auto *shelf = qobject_cast<AFilterShelf *>(&f)) {
            in >> *shelf;
        } else if (auto *asym = qobject_cast<CFilterAsymmetric *>(&f)) {
            in >> *asym;
        }
    }
};

QTEST_GUILESS_MAIN(TestEqFilter)
#include "tst_eqfilter.moc"
