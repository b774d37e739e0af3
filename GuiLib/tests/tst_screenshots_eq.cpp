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
                QVERIFY(control->setEqControl(eq));
                control->setFunctionKey(keyOf("X_Eq1"));
                control->setControlFlag(CF_Enabled);
                control->setActionType(ActionType(1));
                control->setTargetType(TT_DirectAccess);
            }
            scene.setWorkMode(WM_Operate);
        }
        // The graph finds its plotting area in its first paint and reports it queued; the
        // curves follow in the next frame, as in a view.
        const QColor background = QApplication::palette().color(QPalette::Window);
        renderScene(&scene, QRectF(QPointF(), size), background);
        QCoreApplication::processEvents();
        const QImage image = renderScene(&scene, QRectF(QPointF(), size), background);
        PENVIK_COMPARE_GOLDEN(image, widget + QLatin1Char('_') + colorModeName(colorMode));
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshotsEq)
#include "tst_screenshots_eq.moc"
