// Golden screenshots of the value items in both colour modes, in operate mode: a digital
// read-out alone and with its entry field, a list, a two-way display with way names, a slider
// with its scale, a fader and a three-way meter with thresholds and way names.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsSlider.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QGraphicsLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

QString channelKey(int channel)
{
    return CDevicePropertyKey(12, channel, QStringLiteral("Level")).toString();
}

// Builds the row's item in scene and answers the area to grab.
QRectF build(const QString &row, ItemScene &scene)
{
    if (row.startsWith(QLatin1String("digital"))) {
        auto *digital = new CGraphicsDigital(1);
        scene.addItem(digital);
        digital->setRect(QRectF(10, 10, 120, 24));
        digital->setSuffix(QStringLiteral("dB"));
        digital->setDecimals(1);
        digital->setLabel(QStringLiteral("Gain"), Qt::AlignBottom);
        scene.setWorkMode(WM_Operate);
        digital->setRemoteValue(-3.5, QVariant(), false);
        if (row == QLatin1String("digitalentry")) {
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            scene.sendEvent(digital, &enter);
        }
        return QRectF(0, 0, 140, 60);
    }
    if (row == QLatin1String("list")) {
        auto *list = new CGraphicsComboBox(1, QStringLiteral("Mode"));
        scene.addItem(list);
        list->setRect(QRectF(10, 10, 120, 24));
        list->appendValue(QStringLiteral("Low"), 1, QString());
        list->appendValue(QStringLiteral("High"), 2, QString());
        scene.setWorkMode(WM_Operate);
        list->setRemoteValue(2, QVariant(), false);
        return QRectF(0, 0, 140, 60);
    }
    if (row == QLatin1String("display")) {
        auto *display = new CGraphicsDisplay(1);
        scene.addItem(display);
        display->setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("HF") });
        display->setWayNamesVisible(true);
        display->setFunctionKey(channelKey(1));
        display->setDecimals(1);
        display->setSuffix(QStringLiteral("V"));
        display->setRect(QRectF(10, 10, 120, 40));
        scene.setWorkMode(WM_Operate);
        display->setRemoteValue(12.5, channelKey(1), false);
        display->setRemoteValue(3.25, channelKey(2), false);
        display->layout()->activate();
        return QRectF(0, 0, 140, 60);
    }
    if (row == QLatin1String("slider")) {
        auto *slider = new CGraphicsSlider(1);
        scene.addItem(slider);
        slider->setRect(QRectF(10, 10, 80, 200));
        slider->setLimits(-60, 10, 1, QString());
        scene.setWorkMode(WM_Operate);
        slider->setRemoteValue(-12, QVariant(), true);
        return QRectF(0, 0, 100, 220);
    }
    if (row.startsWith(QLatin1String("fader"))) {
        // "fader_widest": the longest read-out at the fader's preferred width.
        auto *fader = new CGraphicsFader(1);
        scene.addItem(fader);
        fader->setRect(QRectF(QPointF(10, 10), row == QLatin1String("fader")
                                                   ? QSizeF(100, 260)
                                                   : fader->effectiveSizeHint(Qt::PreferredSize)));
        fader->setLimits(-60, 10, 1, QString());
        fader->setDecimals(1);
        fader->setSuffix(QStringLiteral("dB"));
        scene.setWorkMode(WM_Operate);
        fader->setRemoteValue(row == QLatin1String("fader") ? -6 : -42.5, QVariant(), true);
        if (row != QLatin1String("fader"))
            return QRectF(0, 0, 120, 330);
        return QRectF(0, 0, 120, 280);
    }
    auto *meter = new CGraphicsMeter(1);
    scene.addItem(meter);
    meter->setSpeakerWayCount({ QStringLiteral("LF"), QStringLiteral("MF"), QStringLiteral("HF") });
    meter->setWayNamesVisible(true);
    meter->setFunctionKey(channelKey(1));
    meter->setLimits(-60, 0, QVariant(), QString());
    meter->setThreshold(-12, -1);
    meter->setRect(QRectF(10, 10, 60, 180));
    scene.setWorkMode(WM_Operate);
    meter->setRemoteValue(-20, channelKey(1), false);
    meter->setRemoteValue(-6, channelKey(2), false);
    meter->setRemoteValue(-40, channelKey(3), false);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return QRectF(0, 0, 160, 220);
}

} // namespace

class TestScreenshotsValueItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareItemTests(); }

    void items_data()
    {
        addScreenshotRows({ "digital", "digitalentry", "list", "display", "slider", "fader",
                            "meter" });
    }
    void items()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        const QRectF area = build(widget, scene);
        const QImage image = grabSceneView(&scene, area);
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_") + widget + QLatin1Char('_')
                                         + colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }

    // Every way label of a display shows its whole frame, the left border included.
    void displayFramesWhole()
    {
        installStyle(CQuorvelStyle::CM_Day);
        ItemScene scene;
        const QRectF area = build(QStringLiteral("display"), scene);
        const QImage image = grabSceneView(&scene, area);
        const QColor border = QApplication::palette().color(QPalette::AlternateBase);
        int labels = 0;
        for (QGraphicsItem *item : scene.items()) {
            if (!qgraphicsitem_cast<QGraphicsProxyWidget *>(item))
                continue;
            const QRect r = item->sceneBoundingRect().toAlignedRect();
            const int y = r.center().y();
            for (const QPoint edge : { QPoint(r.left(), y), QPoint(r.right(), y),
                                       QPoint(r.center().x(), r.top()),
                                       QPoint(r.center().x(), r.bottom()) })
                QVERIFY2(near(image.pixelColor(edge), border, 8),
                         qPrintable(describe(image.pixelColor(edge))));
            ++labels;
        }
        QCOMPARE(labels, 2);
        installStyle(CQuorvelStyle::CM_Night);
    }

    // No text of a value item is elided, cut or runs into another; also run at other font
    // resolutions and device pixel ratios (see the CMake file).
    void textsFit_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char *row : { "digital", "digitalentry", "list", "display", "slider", "fader",
                                 "fader_widest", "meter" })
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void textsFit()
    {
        QFETCH(QString, widget);
        installStyle(CQuorvelStyle::CM_Night);
        ItemScene scene;
        const QRectF area = build(widget, scene);
        QStringList texts;
        const QStringList faults = sceneTextFaults(&scene, area, &texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!texts.isEmpty());
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshotsValueItems)
#include "tst_screenshots_valueitems.moc"
