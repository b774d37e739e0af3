// Golden screenshots of the channel strips in both colour modes: a powered one-way strip in
// operate mode, a two-way strip and an array-processing strip showing its slot.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

class TestScreenshotsChannels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareItemTests(); }

    void strips_data() { addScreenshotRows({ "oneway_powered", "twoway", "tv3" }); }
    void strips()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        build(scene, widget);
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 180, 106), background);
        PENVIK_COMPARE_GOLDEN(
            image, QStringLiteral("strip_") + widget + QLatin1Char('_') + colorModeName(colorMode));
    }

    // No text of a strip is elided, cut or runs into another; also run at other font
    // resolutions and device pixel ratios (see the CMake file).
    void textsFit_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char *row : { "oneway_powered", "twoway", "tv3" })
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void textsFit()
    {
        QFETCH(QString, widget);
        installStyle(CQuorvelStyle::CM_Night);
        ItemScene scene;
        build(scene, widget);
        QStringList texts;
        const QStringList faults = sceneTextFaults(&scene, QRectF(0, 0, 180, 106), &texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(texts.contains(QStringLiteral("Main left")));
    }

private:
    // The named strip, placed at (4, 4) in the scene.
    static void build(ItemScene &scene, const QString &widget)
    {
        AGraphicsChannel *strip = nullptr;
        if (widget == QLatin1String("twoway"))
            strip = new CGraphicsChannel2Way(1);
        else if (widget == QLatin1String("tv3"))
            strip = new CGraphicsChannelTV(1);
        else
            strip = new CGraphicsChannel(1);
        scene.addItem(strip);
        QCoreApplication::processEvents();
        strip->setPos(QPointF(4, 4));
        strip->setFunctionKey(CDeviceChannelKey(2, 3).toString());
        strip->setChannelName(QStringLiteral("Main left"));
        strip->setSpeakerType(QStringLiteral("Top12"));
        strip->setRemoteId(QStringLiteral("#12"));
        if (widget == QLatin1String("twoway")) {
            scene.setWorkMode(WM_Edit);
        } else {
            strip->setPower(true);
            scene.setWorkMode(WM_Operate);
        }
        if (widget == QLatin1String("tv3"))
            strip->setRemoteValue(
                1, CDevicePropertyKey(2, 3, QStringLiteral("Tarvex_Enable"), 3).toString(), true);
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshotsChannels)
#include "tst_screenshots_channels.moc"
