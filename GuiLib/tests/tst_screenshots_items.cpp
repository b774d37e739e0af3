// Golden screenshots of remote-control items in both colour modes: a selected item with its
// handles and label in edit mode, and an item's state image in operate mode.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsControlLabel.h"

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

class TestScreenshotsItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareItemTests(); }

    void items_data() { addScreenshotRows({ "selecteditem", "stateimage" }); }
    void items()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        auto *item = new CTestItem(RCT_Fader, 1);
        scene.addItem(item);
        item->setRect(QRectF(30, 16, 100, 24));
        new CGraphicsControlLabel(QStringLiteral("Gain"), item);
        if (widget == QLatin1String("selecteditem")) {
            scene.setWorkMode(WM_Edit);
            item->setItemSelected(true);
        } else {
            scene.setWorkMode(WM_Operate);
            item->setState(StateFlags(SF_DifferentValues | SF_Warning));
        }
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 160, 72), background);
        PENVIK_COMPARE_GOLDEN(
            image, QStringLiteral("item_") + widget + QLatin1Char('_') + colorModeName(colorMode));
    }
};

PENVIK_GUI_TEST_MAIN(TestScreenshotsItems)
#include "tst_screenshots_items.moc"
