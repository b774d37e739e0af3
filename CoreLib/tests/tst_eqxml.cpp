#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CFilterAsymmetric.h"
#include "dataTypes/CFilterHiShelf.h"
#include "dataTypes/CFilterLoShelf.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quorvel::CoreLib::DataTypes;

namespace {

const QString sixteenRoot = QStringLiteral("TeskEQSETTINGS_20");
const QString fourRoot = QStringLiteral("KRALLOEQSETTINGS_3C10");

QString document(const QString &root, const QString &body)
{
    return QStringLiteral("<%1><EQ>%2</EQ></%1>").arg(root, body);
}

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text);
}

QStringList elementNames(const QString &text)
{
    QStringList names;
    QRegularExpressionMatchIterator it = QRegularExpression("<([A-Za-z0-9_]+)>").globalMatch(text);
    while (it.hasNext()) {
        names << it.next().captured(1);
    }
    return names;
}

bool isDefaultDisabledPeq(const CEqFilter *filter, int band)
{
    return filter && filter->type() == Peq && !filter->enabled() && filter->bandNumber() == band &&
        filter->frequency() == 1000.0 && filter->quality() == 0.7 && filter->gain() == 0.0 &&
        filter->order() == 1 && filter->secondFrequency() == 2000.0;
}

// Every flag of the data set and of its curves and filters, for "nothing changed" checks.
QList<quint32> allFlags(const CEqData &data)
{
    QList<quint32> flags { quint32(data.activeCurveIndexChanged()), quint32(data.enableChanged()),
                           quint32(data.enabled()), quint32(data.activeCurveIndex()) };
    for (int index = 0; index < data.count(); ++index) {
        const CEqCurve &curve = data.curve(index);
        flags << quint32(curve.changed()) << quint32(curve.enabled());
        for (int position = 0; position < curve.filterCount(); ++position) {
            flags << curve.filterAtIndex(position)->changesFlags();
        }
    }
    return flags;
}

} // namespace

class TestEqXml : public QObject
{
    Q_OBJECT

private slots:
    void writeSixteenBandExactly()
    {
        CEqData16 data;
        const CFilterPeq peq(1, 1000.0, -3.0, 2.0, true, false);
        data.setFilter(&peq, 0);
        data.setEnabled(true);
        QString text;
        data.serializeToXml(text);
        QCOMPARE(text,
                 QStringLiteral("<TeskEQSETTINGS_20><EQ><REMARKS></REMARKS>"
                                "<EQx_ON>1.0</EQx_ON><FILTER_1>1.000000</FILTER_1>"
                                "<F_1>1000.000000</F_1><Q_1>2.000000</Q_1>"
                                "<G_1>-3.000000</G_1><E_1>1.000000</E_1></EQ>"
                                "</TeskEQSETTINGS_20>"));

        // Read back: band 1 as written, the rest disabled default parametric filters.
        CEqData16 read;
        QVERIFY(read.serializeFromXml(text));
        QVERIFY(read.enabled());
        const CEqCurve &curve = read.curve(0);
        QCOMPARE(curve.filterCount(), 16);
        QVERIFY(*curve.filterAtBand(1) == peq);
        for (int band = 2; band <= 16; ++band) {
            QVERIFY2(isDefaultDisabledPeq(curve.filterAtBand(band), band),
                     qPrintable(QString::number(band)));
        }
        QCOMPARE(curve.filterAtBand(1)->changesFlags(), 0x1F79u);
        QCOMPARE(curve.filterAtBand(9)->changesFlags(), 0x1F79u);
    }

    void keysPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("peq") << int(Peq) << QStringList { "FILTER", "F", "Q", "G", "E" };
        QTest::newRow("notch") << int(Notch) << QStringList { "FILTER", "F", "Q", "E" };
        QTest::newRow("lo shelf") << int(LoShelf) << QStringList { "FILTER", "F", "G", "O", "E" };
        QTest::newRow("hi shelf") << int(HiShelf) << QStringList { "FILTER", "F", "G", "O", "E" };
        QTest::newRow("asymmetric")
            << int(Asymmetric) << QStringList { "FILTER", "F", "G", "O", "F2", "O2", "E" };
    }

    void keysPerType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, keys);
        QScopedPointer<CEqFilter> filter(CEqFilter::createFilter(EqFilterType(type)));
        filter->setBandNumber(3, false);
        CEqData16 data;
        data.setFilter(filter.data(), 0);
        QString text;
        data.serializeToXml(text);
        QStringList expected { sixteenRoot, "EQ", "REMARKS", "EQx_ON" };
        for (const QString &key : qAsConst(keys)) {
            expected << key + "_3";
        }
        QCOMPARE(elementNames(text), expected);
    }

    void writtenValues()
    {
        CEqData16AB ab;
        const CFilterPeq peq(1, 1000.0, -3.0, 2.0, true, false);
        const CFilterAsymmetric asym(12, 0.7, 20000.0, 2, 4, -3.5, false, false);
        CEqFilter base;
        base.setBandNumber(5, false);
        ab.setFilter(&peq, 0);
        ab.setFilter(&asym, 1);
        ab.setFilter(&base, 1);
        ab.setActiveCurveIndex(1, false);
        QString text;
        ab.serializeToXml(text);
        // Only the active curve; a filter without a type writes nothing.
        QCOMPARE(text,
                 document(sixteenRoot,
                          "<REMARKS></REMARKS><EQx_ON>0.0</EQx_ON>"
                          "<FILTER_12>5.000000</FILTER_12><F_12>0.700000</F_12>"
                          "<G_12>-3.500000</G_12><O_12>2.000000</O_12>"
                          "<F2_12>20000.000000</F2_12><O2_12>4.000000</O2_12>"
                          "<E_12>0.000000</E_12>"));
    }

    void sixteenBandRoundTrip()
    {
        CEqData16AB source;
        const CFilterPeq peq(1, 63.0, 6.0, 4.0, true, false);
        const CFilterNotch notch(2, 440.0, 8.0, true);
        const CFilterLoShelf lo(3, 120.0, -2.5, 2, false, false);
        const CFilterHiShelf hi(7, 9000.0, 1.25, 3, true, false);
        const CFilterAsymmetric asym(11, 500.0, 1500.0, 1, 3, -7.0, true, false);
        for (const CEqFilter *filter : QList<const CEqFilter *> { &peq, &notch, &lo, &hi, &asym }) {
            source.setFilter(filter, 0);
        }
        QString text;
        source.serializeToXml(text);

        CEqData16AB read;
        QVERIFY(read.serializeFromXml(text));
        const CEqCurve &curve = read.curve(0);
        for (const CEqFilter *filter : QList<const CEqFilter *> { &peq, &notch, &lo, &hi, &asym }) {
            QVERIFY2(*curve.filterAtBand(filter->bandNumber()) == *filter,
                     filter->metaObject()->className());
        }
        QCOMPARE(curve.filterCount(), 16);
        QVERIFY(isDefaultDisabledPeq(curve.filterAtBand(16), 16));
        QCOMPARE(read.curve(1).filterCount(), 0);
    }

    void filterCode_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("fourBandReader");
        QTest::addColumn<QString>("code"); // null: no FILTER_2 element
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");

        const QString none;
        // 16-band form: the type from FILTER, the enabled state from E alone.
        QTest::newRow("16: 7") << sixteenRoot << false << "7" << int(Peq) << true;
        QTest::newRow("16: 0") << sixteenRoot << false << "0" << int(Peq) << true;
        QTest::newRow("16: 2.9") << sixteenRoot << false << "2.9" << int(Notch) << true;
        QTest::newRow("16: 5") << sixteenRoot << false << "5.000000" << int(Asymmetric) << true;
        QTest::newRow("16: 4") << sixteenRoot << false << "4" << int(HiShelf) << true;
        QTest::newRow("16: nan") << sixteenRoot << false << "nan" << int(Peq) << true;
        // 4-band form read by the 16-band reader: enabled from FILTER alone.
        QTest::newRow("4 in 16: 0") << fourRoot << false << "0.000000" << int(Peq) << false;
        QTest::newRow("4 in 16: 1") << fourRoot << false << "1" << int(Peq) << true;
        QTest::newRow("4 in 16: 0.5") << fourRoot << false << "0.5" << int(Peq) << true;
        QTest::newRow("4 in 16: 2") << fourRoot << false << "2" << int(Notch) << true;
        QTest::newRow("4 in 16: 3") << fourRoot << false << "3" << int(LoShelf) << true;
        QTest::newRow("4 in 16: 5.5") << fourRoot << false << "5.5" << int(Peq) << false;
        QTest::newRow("4 in 16: -1") << fourRoot << false << "-1" << int(Peq) << false;
        QTest::newRow("4 in 16: text") << fourRoot << false << "abc" << int(Peq) << false;
        QTest::newRow("4 in 16: empty") << fourRoot << false << "" << int(Peq) << false;
        QTest::newRow("4 in 16: missing") << fourRoot << false << none << int(Peq) << false;
        QTest::newRow("4 in 16: inf") << fourRoot << false << "inf" << int(Peq) << false;
        // The 4-band reader.
        QTest::newRow("4: 0") << fourRoot << true << "0" << int(Peq) << false;
        QTest::newRow("4: 1") << fourRoot << true << "1.000000" << int(Peq) << true;
        QTest::newRow("4: 0.5") << fourRoot << true << "0.5" << int(Peq) << true;
        QTest::newRow("4: 2") << fourRoot << true << "2" << int(Notch) << true;
        QTest::newRow("4: 2.5") << fourRoot << true << "2.5" << int(Peq) << false;
        QTest::newRow("4: 3") << fourRoot << true << "3" << int(Peq) << false;
        QTest::newRow("4: -0.5") << fourRoot << true << "-0.5" << int(Peq) << false;
        QTest::newRow("4: nan") << fourRoot << true << "nan" << int(Peq) << false;
        QTest::newRow("4: empty") << fourRoot << true << "" << int(Peq) << false;
        QTest::newRow("4: missing") << fourRoot << true << none << int(Peq) << false;
    }

    void filterCode()
    {
        QFETCH(QString, root);
        QFETCH(bool, fourBandReader);
        QFETCH(QString, code);
        QFETCH(int, type);
        QFETCH(bool, enabled);

        QString body = element("F_2", "250.0") + element("E_2", "1.0");
        if (!code.isNull()) {
            body += code.isEmpty() ? QStringLiteral("<FILTER_2/>") : element("FILTER_2", code);
        }
        QScopedPointer<CEqData> data(fourBandReader ? static_cast<CEqData *>(new CEqData4)
                                                    : new CEqData16);
        QVERIFY(data->serializeFromXml(document(root, body)));
        const CEqFilter *filter = data->curve(0).filterAtBand(2);
        QVERIFY(filter);
        QCOMPARE(filter->type(), type);
        QCOMPARE(filter->enabled(), enabled);
        QCOMPARE(filter->frequency(), 250.0);
        QCOMPARE(data->curve(0).filterCount(), root == sixteenRoot || !fourBandReader ? 16 : 4);
    }

    void fourBandIntoSixteen()
    {
        const QString text =
            document(fourRoot,
                     element("EQ_ON", "1.0") + element("FILTER_1", "1.0") + element("F_1", "80.0") +
                         element("G_1", "4.0") + element("Q_1", "1.5") + element("O_1", "4") +
                         element("FILTER_5", "1.0") + element("F_5", "99"));
        CEqData16 data;
        QVERIFY(data.serializeFromXml(text));
        QVERIFY(data.enabled());
        const CEqFilter *first = data.curve(0).filterAtBand(1);
        QVERIFY(first->enabled());
        QCOMPARE(first->frequency(), 80.0);
        QCOMPARE(first->gain(), 4.0);
        QCOMPARE(first->quality(), 1.5);
        QCOMPARE(int(first->order()), 1); // "O" is not a key of the 4-band form
        QCOMPARE(first->changesFlags(), 0x1F79u);
        for (int band = 2; band <= 16; ++band) {
            QVERIFY(isDefaultDisabledPeq(data.curve(0).filterAtBand(band), band));
        }
    }

    void onOffElement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("EQx_ON") << document(sixteenRoot, element("EQx_ON", "1.0")) << true;
        QTest::newRow("EQ_ON fallback") << document(sixteenRoot, element("EQ_ON", "1.0")) << true;
        QTest::newRow("EQx_ON wins")
            << document(sixteenRoot, element("EQx_ON", "0.0") + element("EQ_ON", "1.0")) << false;
        QTest::newRow("empty EQx_ON wins")
            << document(sixteenRoot, "<EQx_ON/>" + element("EQ_ON", "1.0")) << false;
        QTest::newRow("missing") << document(sixteenRoot, QString()) << false;
        QTest::newRow("4-band EQ_ON") << document(fourRoot, element("EQ_ON", "0.5")) << true;
        QTest::newRow("4-band ignores EQx_ON")
            << document(fourRoot, element("EQx_ON", "1.0")) << false;
    }

    void onOffElement()
    {
        QFETCH(QString, text);
        QFETCH(bool, on);
        CEqData16AB data;
        data.setEnabled(!on);
        data.clearChangesFlags();
        QVERIFY(data.serializeFromXml(text));
        QCOMPARE(data.enabled(), on);
        QVERIFY(data.enableChanged());
    }

    void readsIntoActiveCurve()
    {
        CEqData16AB data;
        const CFilterPeq outside(20, 50.0, 1.0, 1.0, true, false);
        data.setFilter(&outside, 1);
        data.setActiveCurveIndex(1, false);
        data.setEnabled(true); // every curve on and changed
        data.setCurve(1, CEqCurve(data.curve(1)));
        QVERIFY(data.serializeFromXml(document(sixteenRoot, element("EQx_ON", "0.0"))));
        QCOMPARE(data.curve(0).filterCount(), 0);
        QCOMPARE(data.curve(1).filterCount(), 17);
        QVERIFY(data.curve(1).filterAtBand(20));
        // The stored curve keeps the flags the active curve had before reading.
        QVERIFY(data.curve(1).enabled());
        QVERIFY(!data.curve(0).enabled());
        QVERIFY(!data.enabled());
        QCOMPARE(data.activeCurveIndex(), 1);
        QVERIFY(!data.activeCurveIndexChanged());
    }

    void fourBandWriteAndRead()
    {
        CEqData4 data;
        const CFilterNotch disabledNotch(1, 100.0, 4.0, false);
        const CFilterNotch notch(2, 200.0, 8.0, true);
        const CFilterPeq peq(3, 300.0, -1.5, 0.5, true, false);
        const CFilterPeq off(4, 400.0, 2.0, 1.0, false, false);
        for (const CEqFilter *filter :
             QList<const CEqFilter *> { &disabledNotch, &notch, &peq, &off }) {
            data.setFilter(filter, 0);
        }
        CEqCurve curve = data.curve(0);
        curve.setEnabled(true);
        data.setCurve(0, curve);

        QString text;
        data.serializeToXml(text);
        QVERIFY(text.startsWith("<KRALLOEQSETTINGS_3C10><EQ><REMARKS></REMARKS>"
                                "<EQ_ON>1.0</EQ_ON><FILTER_1>0.000000</FILTER_1>"
                                "<F_1>100.000000</F_1><Q_1>4.000000</Q_1><G_1>0.000000</G_1>"
                                "<FILTER_2>2.000000</FILTER_2>"));
        QCOMPARE(elementNames(text).size(), 4 + 4 * 4);

        CEqData4 read;
        QVERIFY(read.serializeFromXml(text));
        QVERIFY(read.enabled());
        QVERIFY(read.curve(0).changed());
        QVERIFY(!read.enableChanged());
        const CEqCurve &got = read.curve(0);
        QCOMPARE(got.filterCount(), 4);
        QCOMPARE(got.filterAtBand(1)->type(), int(Peq)); // a disabled notch comes back as peq
        QVERIFY(!got.filterAtBand(1)->enabled());
        QCOMPARE(got.filterAtBand(1)->quality(), 4.0);
        QVERIFY(*got.filterAtBand(2) == notch);
        QVERIFY(*got.filterAtBand(3) == peq);
        QVERIFY(*got.filterAtBand(4) == off);
        QCOMPARE(got.filterAtBand(3)->changesFlags(), 0x0079u);

        // The 16-band reader takes the same text.
        CEqData16 sixteen;
        QVERIFY(sixteen.serializeFromXml(text));
        QVERIFY(*sixteen.curve(0).filterAtBand(2) == notch);
    }

    void acceptance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sixteen");
        QTest::addColumn<bool>("four");

        QTest::newRow("16-band") << document(sixteenRoot, element("EQx_ON", "1.0")) << true
                                 << false;
        QTest::newRow("4-band") << document(fourRoot, element("EQ_ON", "1.0")) << true << true;
        QTest::newRow("empty") << QString() << false << false;
        QTest::newRow("not xml") << "EQ settings" << false << false;
        QTest::newRow("unclosed") << "<TeskEQSETTINGS_20><EQ><F_1>1</F_1>" << false << false;
        QTest::newRow("two roots") << document(sixteenRoot, "") + "<x/>" << false << false;
        QTest::newRow("no EQ") << "<TeskEQSETTINGS_20><eq/></TeskEQSETTINGS_20>" << false << false;
        QTest::newRow("EQ deeper")
            << "<TeskEQSETTINGS_20><A><EQ/></A></TeskEQSETTINGS_20>" << false << false;
        QTest::newRow("other root")
            << document("EQSETTINGS", element("EQ_ON", "1.0")) << false << false;
        QTest::newRow("declaration")
            << "<?xml version=\"1.0\"?>" + document(fourRoot, "") << true << true;
        QTest::newRow("entity bomb")
            << "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;"
               "&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
               "<TeskEQSETTINGS_20><EQ><F_1>&e;</F_1></EQ></TeskEQSETTINGS_20>"
            << false << false;
    }

    void acceptance()
    {
        QFETCH(QString, text);
        QFETCH(bool, sixteen);
        QFETCH(bool, four);

        // Failures change nothing, flags included.
        CEqData16AB ab;
        const CFilterNotch notch(3, 300.0, 3.0, true);
        ab.setFilter(&notch, 0);
        ab.setActiveCurveIndex(1, true);
        const CEqData16AB abBefore = ab;
        const QList<quint32> abFlags = allFlags(ab);
        CEqData4 four4;
        four4.setFilter(&notch, 0);
        const CEqData4 fourBefore = four4;
        const QList<quint32> fourFlags = allFlags(four4);

        QCOMPARE(ab.serializeFromXml(text), sixteen);
        QCOMPARE(four4.serializeFromXml(text), four);
        if (!sixteen) {
            QVERIFY(ab == abBefore);
            QCOMPARE(allFlags(ab), abFlags);
        }
        if (!four) {
            QVERIFY(four4 == fourBefore);
            QCOMPARE(allFlags(four4), fourFlags);
        }
    }

    void malformedValues()
    {
        const QString text =
            document(sixteenRoot,
                     element("FILTER_1", "3") + element("F_1", "fast") + element("O_1", "1e300") +
                         element("G_1", "<![CDATA[2.5]]>") + element("E_1", "yes") +
                         element("FILTER_2", "5") + element("O_2", "-nan") +
                         element("O2_2", "258.9") + "<F_2/>" + element("E_2", "1"));
        CEqData16 data;
        QVERIFY(data.serializeFromXml(text));
        const CEqFilter *shelf = data.curve(0).filterAtBand(1);
        QCOMPARE(shelf->type(), int(LoShelf));
        QCOMPARE(shelf->frequency(), 0.0);
        QCOMPARE(int(shelf->order()), 0);
        QCOMPARE(shelf->gain(), 2.5);
        QVERIFY(!shelf->enabled());
        const CEqFilter *asym = data.curve(0).filterAtBand(2);
        QCOMPARE(int(asym->order()), 0);
        QCOMPARE(int(asym->secondOrder()), 2); // 258 taken as 8 bits
        QCOMPARE(asym->frequency(), 1000.0);
        QVERIFY(asym->enabled());
    }
};

QTEST_GUILESS_MAIN(TestEqXml)
#include "tst_eqxml.moc"
