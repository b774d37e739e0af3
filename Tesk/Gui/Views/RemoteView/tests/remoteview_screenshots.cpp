// Golden screenshots of the remote view editor in both colour modes: a canvas in edit mode (the
// design area's dashed frame, a selected block of a switch and a labelled LED with their
// trackers), the same canvas in operate mode with a switch disabled by the device state, and a
// large EQ view; no text of them elided or cut.
#include "TeskGuiTest.h"

#include "GuiTestSupport.h"
#include "RemoteViewRigs.h"
#include "tst_remoteview.h"

#include "Gui/GraphicsItems/CFallbackActiveSwitch.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"

#include "DataModel/view.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsLed.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QtTest>

#include <memory>

using namespace RemoteViewRigs;
using quorvel::Gui::CQuorvelStyle;

namespace {

namespace Gui = quorvel::Gui;
using quorvel::Gui::Graphics::Items::CControlData;

// A canvas of 320 x 200 over a design area of 300 x 180 holding a block of a switch and a
// labelled LED (ids 1 and 2, selected, 2 current), another switch and a fallback switch that
// the device state disables.
struct ShotCanvas
{
    CRemoteViewContentWidget canvas { 0 };

    ShotCanvas()
    {
        canvas.setResolution(QSize(300, 180));
        canvas.resize(320, 200);
        add(new CGraphicsSwitch(1, QStringLiteral("On")), { 20, 30, 60, 24 }, 1, QStringLiteral("Mute A"));
        add(new quorvel::Gui::Graphics::Items::CGraphicsLed(2), { 110, 34, 16, 16 }, 1, QStringLiteral("Clip"));
        add(new CGraphicsSwitch(3, QStringLiteral("On")), { 200, 30, 60, 24 }, 0, QStringLiteral("Mute B"));
        auto *fallback = new P7742::GUI::GraphicsItems::CFallbackActiveSwitch(Gui::RCT_Switch, 4,
                                                                              QStringLiteral("Fallback"));
        fallback->setState(Gui::StateFlags(P7742::GUI::GraphicsItems::disabledByStateBit));
        add(fallback, { 20, 110, 140, 24 }, 0, QString());
        canvas.setSelectedItems({ 1, 2 }, 2);
        canvas.show();
    }
    void add(CControlData *item, const QRectF &rect, ushort joined, const QString &label)
    {
        item->setControlFlags(Gui::CF_Enabled);
        item->setRect(QRectF(QPointF(0, 0), rect.size()));
        item->setPos(rect.topLeft());
        item->setJoinedId(joined);
        if (!label.isEmpty())
            item->setLabel(label, Qt::AlignTop);
        item->graphicsItem()->setParentItem(canvas.mainWidget());
        item->graphicsItem()->setVisible(true);
        canvas.remoteScene()->appendItem(item);
    }
};

} // namespace

void TestRemoteView::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "canvas_edit", "canvas_operate", "large_eq" });
}

void TestRemoteView::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const auto colorMode = CQuorvelStyle::ColorMode(mode);
    quorvel::Gui::Test::installStyle(colorMode);
    const auto restore = qScopeGuard([] { quorvel::Gui::Test::installStyle(CQuorvelStyle::CM_Night); });
    QImage shot;
    QStringList textFaults, texts;
    if (widget.startsWith(QLatin1String("canvas"))) {
        ShotCanvas rig;
        if (widget == QLatin1String("canvas_operate"))
            rig.canvas.setWorkMode(Gui::Graphics::WM_Operate);
        QVERIFY(QTest::qWaitForWindowExposed(&rig.canvas));
        shot = quorvel::Gui::Test::renderWidget(&rig.canvas);
        textFaults = quorvel::Gui::Test::widgetTextFaults(&rig.canvas, &texts);

    } else {
        ProjectFixture p(m_driver.get());
        const quint64 id = p.gui().addView(P7742::DataModel::VT_LargeEqView, QStringLiteral("EQ"),
                                           P7742::DataModel::CViewPropertiesRecord::VS_InUse);
        P7742::GUI::Views::RemoteView::CLargeEqView eq(id, nullptr);
        eq.setSenderViewId(p.remoteView);
        QVERIFY(eq.setTarget(quorvel::CoreLib::DataTypes::CDevicePropertyKey(p.tovan, 1, QStringLiteral("X_Eq"), 0)));
        eq.onRemoteItemAdded(eq.eqControlId());
        // Tuning: the EQ is operated.
        p.gui().setOpMode(P7742::AOM_Rehearse);
        eq.onAppOpModeChanged(P7742::AOM_Undefined, P7742::AOM_Rehearse);
        eq.resize(760, 480);
        eq.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eq));
        QTRY_COMPARE(eq.getEqControl()->geometry().topLeft(), QPointF(10, 10));
        shot = quorvel::Gui::Test::renderWidget(&eq);
        textFaults = quorvel::Gui::Test::widgetTextFaults(&eq, &texts);
    }
    // No text elided or cut.
    QVERIFY(!texts.isEmpty());
    QVERIFY2(textFaults.isEmpty(), qPrintable(textFaults.join(QLatin1Char('\n'))));
    PENVIK_COMPARE_GOLDEN(shot, QStringLiteral("remoteview_") + widget + QLatin1Char('_')
                                    + quorvel::Gui::Test::colorModeName(colorMode));
}
