// Golden screenshots of the EQ items in both colour modes: a 16-band item in operate mode with
// a selected band, the same under the curve-B overlay, a 4-band item, a large curve-selection
// item, the overview, and EQ controls with a small item and without one.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsEq16BandCurveSelectionLarge.h"
#include "Graphics/Items/graphicsEq4Band.h"
#include "Graphics/Items/graphicsEq64BandOverview.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QCoreApplication>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using namespace quorvel::CoreLib::DataTypes;

namespace {

QString keyOf(const char *property, int record = 0)
{
    return CDevicePropertyKey(5, 1, QString::fromLatin1(property), quint16(record)).toString();
}

// Binds the item to EQ 1 of device 5, channel 1, and puts it in operate mode.
void bind(AGraphicsEq *eq, const char *eqKey)
{
    eq->setTargetType(TT_DirectAccess);
    eq->setFunctionKey(keyOf(eqKey));
    eq->setControlFlag(CF_Enabled);
    eq->setActionType(ActionType(1));
    eq->setWorkMode(WM_Operate);
}

// A few enabled filters of different types on bands 1 to 4 of the active curve, as device
// values.
void fillBands(AGraphicsEq *eq, int recordOffset = 0)
{
    struct Band
    {
        int mode;
        double frequency, q, gain;
    };
    const Band bands[] = { { 3, 80, 1, 4 }, { 1, 400, 2, -6 }, { 2, 2500, 4, 0 }, { 4, 8000, 1, 3 } };
    for (int b = 0; b < 4; ++b) {
        const int record = recordOffset + b + 1;
        eq->setRemoteValue(bands[b].mode, keyOf("Eq_Mode", record), false);
        eq->setRemoteValue(bands[b].frequency, keyOf("Eq_Fg", record), false);
        eq->setRemoteValue(bands[b].q, keyOf("Eq_Q", record), false);
        eq->setRemoteValue(bands[b].gain, keyOf("Eq_Vdb", record), false);
        eq->setRemoteValue(true, keyOf("Eq_Enable", record), false);
    }
    eq->setRemoteValue(true, keyOf("Config_Eq1Enable"), false);
}

// Puts the named EQ item of the screenshots into the scene and returns the area it fills.
QSizeF buildEqScene(ItemScene &scene, const QString &widget)
{
    QSizeF size(530, 410);
    if (widget.startsWith(QLatin1String("eq16band"))) {
        CGraphicsEq16Band *eq = CGraphicsEq16Band::createItem(nullptr);
        scene.addItem(eq);
        eq->setRect(QRectF(QPointF(), size));
        bind(eq, "X_Eq1");
        fillBands(eq);
        eq->setSelectedBand(2);
        if (widget.endsWith(QLatin1String("curveb")))
            eq->setRemoteValue(1, keyOf("Config_Eq1CurveSelect"), false);
    } else if (widget == QLatin1String("eq4band")) {
        CGraphicsEq4Band *eq = CGraphicsEq4Band::createItem(nullptr);
        scene.addItem(eq);
        eq->setRect(QRectF(QPointF(), size));
        bind(eq, "X_Eq4");
        for (int b = 1; b <= 4; ++b) {
            eq->setRemoteValue(125.0 * (1 << (2 * b - 2)), keyOf("Eq_Fg", b), false);
            eq->setRemoteValue(b % 2 ? 4.0 : -5.0, keyOf("Eq_Vdb", b), false);
            eq->setRemoteValue(1.5, keyOf("Eq_Q", b), false);
            eq->setRemoteValue(b == 3 ? 2 : 1, keyOf("Eq_Mode", b), false);
        }
        eq->setRemoteValue(true, keyOf("Config_EqsEnabled"), false);
        eq->setSelectedBand(2);
    } else if (widget == QLatin1String("eqlarge_ab")) {
        size = QSizeF(1000, 500);
        CGraphicsEq16BandCurveSelectionLarge *eq = CGraphicsEq16BandCurveSelectionLarge::createItem(nullptr);
        scene.addItem(eq);
        eq->setRect(QRectF(QPointF(), size));
        bind(eq, "X_Eq1AB");
        fillBands(eq);
        eq->setSelectedBand(1);
    } else if (widget == QLatin1String("eqoverview")) {
        size = QSizeF(530, 330);
        auto *overview = new CGraphicsEq64BandOverview(1);
        scene.addItem(overview);
        overview->init();
        overview->createSubItems(true);
        overview->setMargins(QMargins(0, 3, 0, 0));
        overview->setRect(QRectF(QPointF(), size));
        bind(overview, "X_Eq1");
        fillBands(overview);
        // EQ 2, curve A: records 17 to 20.
        fillBands(overview, 16);
        overview->setRemoteValue(true, keyOf("Config_Eq2Enable"), false);
    } else {
        size = QSizeF(554, 426);
        auto *control = new CGraphicsEqControl(1);
        scene.addItem(control);
        control->setRect(QRectF(QPointF(), size));
        if (widget == QLatin1String("eqcontrol_small")) {
            CGraphicsEq16Band *eq = CGraphicsEq16Band::createItem(nullptr);
            if (!control->setEqControl(eq))
                return QSizeF();
            control->setFunctionKey(keyOf("X_Eq1"));
            control->setControlFlag(CF_Enabled);
            control->setActionType(ActionType(1));
            control->setTargetType(TT_DirectAccess);
        }
        scene.setWorkMode(WM_Operate);
    }
    return size;
}

// The scene painted twice, as a view does: the graph finds its plotting area in its first paint
// and reports it queued; the curves follow in the next frame.
void settle(QGraphicsScene *scene, const QSizeF &size)
{
    renderScene(scene, QRectF(QPointF(), size), Qt::black);
    QCoreApplication::processEvents();
}

} // namespace

class TestScreenshotsEq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareItemTests(); }

    void eqItems_data()
    {
        addScreenshotRows({ "eq16band", "eq16band_curveb", "eq4band", "eqlarge_ab", "eqoverview",
                            "eqcontrol_small", "eqcontrol_empty" });
    }
    void eqItems()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        const QSizeF size = buildEqScene(scene, widget);
        QVERIFY(!size.isEmpty());
        settle(&scene, size);
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(QPointF(), size), background);
        PENVIK_COMPARE_GOLDEN(image, widget + QLatin1Char('_') + colorModeName(colorMode));
    }

    // Every text of the EQ items fits: none elided, cut or running into another, and the band
    // buttons show their numbers. Run at other font resolutions and device pixel ratios too
    // (see the CMake file), this fails a layout that fits only one of them.
    void textsFit_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("bands");
        QTest::newRow("eq16band") << QStringLiteral("eq16band") << 16;
        QTest::newRow("eq16band_curveb") << QStringLiteral("eq16band_curveb") << 16;
        QTest::newRow("eq4band") << QStringLiteral("eq4band") << 4;
        QTest::newRow("eqlarge_ab") << QStringLiteral("eqlarge_ab") << 16;
        QTest::newRow("eqoverview") << QStringLiteral("eqoverview") << 0;
        QTest::newRow("eqcontrol_small") << QStringLiteral("eqcontrol_small") << 16;
    }
    void textsFit()
    {
        QFETCH(QString, widget);
        QFETCH(int, bands);
        installStyle(CQuorvelStyle::CM_Night);
        ItemScene scene;
        const QSizeF size = buildEqScene(scene, widget);
        QVERIFY(!size.isEmpty());
        settle(&scene, size);
        QStringList texts;
        const QStringList faults = sceneTextFaults(&scene, QRectF(QPointF(), size), &texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (int band = 1; band <= bands; ++band)
            QVERIFY2(texts.contains(QString::number(band)), qPrintable(QString::number(band)));
        // The controls stay inside the item's panel.
        const QRectF panel = QRectF(QPointF(), size).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (QGraphicsItem *item : scene.items()) {
            const QRectF r = item->sceneBoundingRect();
            if (item->isVisible() && !r.isEmpty() && item->parentItem())
                QVERIFY2(panel.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(r.x()).arg(r.y())
                                                           .arg(r.width()).arg(r.height())));
        }
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshotsEq)
#include "tst_screenshots_eq.moc"
