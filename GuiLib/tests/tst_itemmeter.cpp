// The meter item: ways and their keys, levels in both modes, the edit-mode level, thresholds
// and their drag, way-name labels, flags and the record.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CColorPalette.h"
#include "CMeter.h"
#include "CMultiWayMeter.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsMeter.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

bool doubling(QVariant &value, bool toDevice)
{
    value = toDevice ? value.toDouble() / 2 : value.toDouble() * 2;
    return true;
}

QString channelKey(int channel)
{
    return CDevicePropertyKey(12, channel, QStringLiteral("Level")).toString();
}

QList<double> levels(const CGraphicsMeter &meter)
{
    QList<double> all;
    for (int i = 0; i < meter.meter()->meterCount(); ++i)
        all << meter.meter()->value(i);
    return all;
}

} // namespace

class TestItemMeter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void newMeter()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Meter));
        auto *meter = dynamic_cast<CGraphicsMeter *>(made.get());
        QVERIFY(meter);
        QCOMPARE(meter->type(), 65543);
        QCOMPARE(meter->speakerWayCount(), quint8(1));
        QCOMPARE(meter->meter()->meterCount(), 1);
        QCOMPARE(meter->limitMinimum(QString()), QVariant(0.0));
        QCOMPARE(meter->limitMaximum(QString()), QVariant(100.0));
        QCOMPARE(meter->threshold(1), 20.0);
        QVERIFY(meter->thresholdMarkerVisible());
        QVERIFY(meter->thresholdMarkerEnabled());
        QVERIFY(meter->scaleVisible());
        QVERIFY(!meter->wayNamesVisible());
        QCOMPARE(meter->meter()->value(0), 50.0);
        QCOMPARE(meter->sizeHint(Qt::PreferredSize), QSizeF(60, 200));
        QCOMPARE(meter->geometry().height(), 200.0);
        QCOMPARE(int(meter->trackerMovingDirections(TH_Left)), 12);
        QCOMPARE(meter->meter()->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }

    void editModeLevel_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<bool>("markers");
        QTest::addColumn<double>("level");
        QTest::newRow("near the top") << -10.0 << true << -4.0;
        QTest::newRow("low threshold") << -50.0 << true << -30.0;
        QTest::newRow("markers hidden") << -10.0 << false << -30.0;
    }
    void editModeLevel()
    {
        QFETCH(double, threshold);
        QFETCH(bool, markers);
        QFETCH(double, level);
        CGraphicsMeter meter(1);
        meter.setLimits(-60, 0, QVariant(), QString());
        meter.setThresholdMarkerVisible(markers);
        meter.setThreshold(threshold, 1);
        QCOMPARE(meter.meter()->value(0), level);
    }

    void valuesPerWay()
    {
        CGraphicsMeter meter(1);
        meter.setSpeakerWayCount(quint8(3));
        meter.setFunctionKey(channelKey(3));
        QCOMPARE(meter.functionKeys(), QStringList({ channelKey(3), channelKey(4), channelKey(5) }));
        meter.setRemoteValue(40.0, channelKey(4), false);
        QCOMPARE(meter.remoteValue(channelKey(4)), QVariant(40.0));
        QCOMPARE(levels(meter), QList<double>({ 50, 50, 50 }));
        meter.setWorkMode(WM_Operate);
        QCOMPARE(levels(meter), QList<double>({ 0, 40, 0 }));
        meter.setRemoteValue(10.0, QVariant(), false);
        QCOMPARE(levels(meter), QList<double>({ 10, 40, 0 }));
        meter.setRemoteValue(70.0, channelKey(9), false);
        QCOMPARE(levels(meter), QList<double>({ 70, 70, 70 }));
        QCOMPARE(meter.remoteValue(channelKey(5)), QVariant());
        QCOMPARE(meter.remoteValue(channelKey(9)), QVariant());
        QCOMPARE(meter.value(2), 70.0);
        QCOMPARE(meter.value(4), 0.0);
        meter.setWorkMode(WM_Edit);
        QCOMPARE(levels(meter), QList<double>({ 50, 50, 50 }));
    }

    void thresholdsOfTheWays()
    {
        CGraphicsMeter meter(1);
        meter.setSpeakerWayCount(quint8(3));
        meter.setPropertyUnitConverter(doubling);
        meter.setWorkMode(WM_Operate);
        QSignalSpy spy(&meter, &CGraphicsMeter::thresholdChanged);
        meter.meter()->meter(1)->setThreshold(60);
        QCOMPARE(spy.count(), 3);
        QSet<int> bars;
        for (const QList<QVariant> &args : qAsConst(spy)) {
            QCOMPARE(args[0].toULongLong(), 1ull);
            QCOMPARE(args[1].toDouble(), 30.0);
            bars << args[2].toInt();
        }
        QCOMPARE(bars, QSet<int>({ 0, 1, 2 }));
        for (int way = 1; way <= 3; ++way)
            QCOMPARE(meter.threshold(way), 30.0);
        QCOMPARE(meter.meter()->threshold(2), 60.0);

        for (int way : { 0, -1, 4 })
            QCOMPARE(meter.threshold(way), 0.0);
        spy.clear();
        meter.setThreshold(5, 0);
        meter.setThreshold(5, 4);
        meter.setThreshold(5, -2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(meter.threshold(1), 30.0);
    }

    void flags()
    {
        CGraphicsMeter meter(1);
        meter.setSpeakerWayCount(quint8(2));
        QCOMPARE(meter.sizeHint(Qt::PreferredSize).width(), 60.0);
        meter.setScaleVisible(false);
        QCOMPARE(meter.sizeHint(Qt::PreferredSize).width(), 24.0);
        QVERIFY(!meter.meter()->meter(0)->showScale());
        meter.setThresholdMarkerVisible(false);
        QVERIFY(!meter.meter()->meter(1)->showThreshold());
        // Dragging only in operate mode.
        QVERIFY(!meter.meter()->meter(0)->thresholdEnabled());
        meter.setWorkMode(WM_Operate);
        QVERIFY(meter.meter()->meter(0)->thresholdEnabled());
        meter.setThresholdMarkerEnabled(false);
        QVERIFY(!meter.meter()->meter(1)->thresholdEnabled());
        // Decimals go to the first bar only; the step is the bars' own.
        meter.setDecimals(2);
        QCOMPARE(meter.meter()->meter(0)->digits(), 2);
        QCOMPARE(meter.meter()->meter(1)->digits(), 0);
        meter.setStep(5.0, QString());
        QCOMPARE(meter.step(QString()), QVariant(1.0));
    }

    void wayNameLabels()
    {
        ItemScene scene;
        auto *meter = new CGraphicsMeter(1);
        scene.addItem(meter);
        meter->setSpeakerWayCount({ QStringLiteral("LF") });
        meter->setWayNamesVisible(true);
        QVERIFY(meter->wayLabels().isEmpty());
        QVERIFY(!meter->meter()->wayNamesVisible());
        meter->setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        meter->setRect(QRectF(0, 0, 60, 200));
        // The bars' resize reports arrive queued.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(meter->wayLabels().size(), 2);
        const QFontMetrics metrics(meter->font());
        for (int i = 0; i < 2; ++i) {
            QGraphicsTextItem *label = meter->wayLabels()[i];
            const QRect bar = meter->meter()->sliderRect(i);
            const QString name = meter->speakerWayName(quint8(i + 1));
            QCOMPARE(label->toPlainText(), name);
            QCOMPARE(label->pos(), QPointF(bar.left() + 0.5 * bar.width()
                                               - metrics.horizontalAdvance(name) / 2,
                                           bar.bottom() + 1));
        }
        QVERIFY(meter->subItemRect(SUR_All).contains(meter->subItemRect(SUR_Control)));
        meter->setWayNamesVisible(false);
        QVERIFY(meter->wayLabels().isEmpty());
        QVERIFY(!meter->setSpeakerWayName(QStringLiteral("x"), 3));
    }

    void colours()
    {
        const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
        QVERIFY(style);
        CGraphicsMeter meter(1);
        meter.setSpeakerWayCount(quint8(2));
        meter.setColorIndex(CControlData::CT_MainColor, 3);
        meter.setColorIndex(CControlData::CT_SubColor, 5);
        for (int bar = 0; bar < 2; ++bar) {
            QCOMPARE(meter.meter()->meter(bar)->color(),
                     style->colorPalette()->colorPair(3).fillColor());
            QCOMPARE(meter.meter()->meter(bar)->colorAboveThreshold(),
                     style->colorPalette()->colorPair(5).fillColor());
        }
    }

    void record()
    {
        CGraphicsMeter source(4);
        source.setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        source.setLimits(-60, 6, QVariant(), QString());
        source.setThreshold(-12, -1);
        source.setDecimals(1);
        source.setSpacing(3);
        source.setScaleVisible(false);
        source.setThresholdMarkerEnabled(false);
        source.setLabel(QStringLiteral("Out"), Qt::AlignTop);
        source.setRect(QRectF(4, 5, 40, 180));
        CGraphicsMeter back(5);
        QVERIFY(readItemBytes(back, itemBytes(source)));
        QCOMPARE(back.speakerWayCount(), quint8(2));
        QCOMPARE(back.speakerWayName(2), QStringLiteral("HF"));
        QCOMPARE(back.limitMinimum(QString()), QVariant(-60.0));
        QCOMPARE(back.limitMaximum(QString()), QVariant(6.0));
        QCOMPARE(back.threshold(2), -12.0);
        QCOMPARE(back.decimals(), 1);
        QCOMPARE(back.spacing(), 3);
        QVERIFY(!back.scaleVisible());
        QVERIFY(!back.thresholdMarkerEnabled());
        QCOMPARE(back.label(), QStringLiteral("Out"));
        QCOMPARE(back.labelAlignment(), Qt::AlignTop);
        QCOMPARE(back.geometry(), source.geometry());

        // Version 1 keeps the label at the bottom.
        ControlDataFields item;
        item.type = RCT_Meter;
        Bytes old;
        old << item << QStringLiteral("CGraphicsMeter") << qint32(1) << QPointF(1, 1)
            << QRectF(0, 0, 60, 100) << -40.0 << 0.0 << -20.0 << true << qint32(0) << true << true
            << -6.0 << qint32(0) << QStringLiteral("Old") << QStringLiteral("Way");
        CGraphicsMeter v1(6);
        QVERIFY(readItemBytes(v1, old.bytes()));
        QCOMPARE(v1.label(), QStringLiteral("Old"));
        QCOMPARE(v1.labelAlignment(), Qt::AlignBottom);
        QCOMPARE(v1.threshold(1), -6.0);
        QCOMPARE(v1.speakerWayName(1), QStringLiteral("Way"));

        // A copy.
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Meter, &source));
        auto *copy = dynamic_cast<CGraphicsMeter *>(made.get());
        QVERIFY(copy);
        QCOMPARE(copy->speakerWayCount(), quint8(2));
        QCOMPARE(copy->speakerWayName(1), QStringLiteral("LF"));
        QCOMPARE(copy->threshold(2), -12.0);
        QVERIFY(!copy->scaleVisible());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemMeter)
#include "tst_itemmeter.moc"
