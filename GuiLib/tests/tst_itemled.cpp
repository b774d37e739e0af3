// The LED item: defaults, thresholds, operate and edit mode, ways and their keys, painting of
// one and several ways, its record and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsLed.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

QColor dark()
{
    return QApplication::palette().color(QPalette::Current, QPalette::Dark);
}

bool near(QRgb a, const QColor &b)
{
    return qAbs(qRed(a) - b.red()) <= 8 && qAbs(qGreen(a) - b.green()) <= 8 &&
        qAbs(qBlue(a) - b.blue()) <= 8;
}

QString key(int channel)
{
    return CDevicePropertyKey(5, channel, QStringLiteral("Status_Limiter")).toString();
}

// An LED of three ways named Low, Mid, High in a scene, in operate mode.
struct ThreeWays
{
    ItemScene scene;
    CGraphicsLed *led = new CGraphicsLed(1);
    ThreeWays(Qt::Orientation orientation, const QRectF &rect, bool names)
    {
        scene.addItem(led);
        led->setSpeakerWayCount(QVector<QString> { "Low", "Mid", "High" });
        led->setOrientation(orientation);
        led->setWayNamesVisible(names);
        led->setRect(rect);
        scene.setWorkMode(WM_Operate);
    }
    QImage render() { return renderScene(&scene, QRectF(0, 0, 220, 100), Qt::white); }
    QStringList paintedTexts(QList<QPointF> *baselines = nullptr)
    {
        RecordingPaintDevice device(QSize(220, 100));
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        option.rect = led->boundingRect().toAlignedRect();
        led->paint(&painter, &option, nullptr);
        painter.end();
        if (baselines)
            for (const auto &t : device.texts)
                baselines->append(t.baseline);
        return device.textList();
    }
};

} // namespace

class TestItemLed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaultsAndModes()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Led));
        auto *led = dynamic_cast<CGraphicsLed *>(made.get());
        QVERIFY(led);
        QCOMPARE(led->type(), 65544);
        QCOMPARE(led->rect(), QRectF(0, 0, 20, 20));
        QCOMPARE(led->threshold(1), 1.0);
        QCOMPARE(led->data(1).toInt(), 3);
        QCOMPARE(int(led->trackerHandles()), 85);
        QVERIFY(led->isOn()); // edit mode shows the lamp lit
        QCOMPARE(led->brush().color(), led->onColor());
        ItemScene scene;
        scene.addItem(led);
        scene.setWorkMode(WM_Operate);
        QVERIFY(led->isOff()); // no remote value yet
        QCOMPARE(led->brush().color(), dark());
        MessageCapture log;
        led->dump(0);
        QVERIFY(log.texts().contains(
            QStringLiteral("QGraphicsEllipseItem::rect:        QRectF(0, 0 20x20)")));
        scene.removeItem(led);
    }

    void threshold_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("0.99 below") << 0.99 << false;
        QTest::newRow("1.0 reaches") << 1.0 << true;
        QTest::newRow("NaN is off") << qQNaN() << false;
    }
    void threshold()
    {
        QFETCH(double, value);
        QFETCH(bool, on);
        CGraphicsLed led(1);
        led.setWorkMode(WM_Operate);
        led.setRemoteValue(value, QVariant(), false);
        QCOMPARE(led.isOn(), on);
        // Stored as the item's own value even under a foreign key, shown at the next switch.
        led.setRemoteValue(1.0, QStringLiteral("other"), false);
        QCOMPARE(led.isOn(), on);
        led.setWorkMode(WM_Edit);
        led.setWorkMode(WM_Operate);
        QVERIFY(led.isOn());
    }

    void halfLitWithDifferentValues()
    {
        ItemScene scene;
        auto *led = new CGraphicsLed(1);
        scene.addItem(led);
        led->setRect(QRectF(0, 0, 40, 40));
        scene.setWorkMode(WM_Operate);
        led->setState(StateFlags(SF_DifferentValues));
        const QImage image = renderScene(&scene, QRectF(0, 0, 40, 40), Qt::white);
        QVERIFY(near(image.pixel(10, 20), dark()));
        QVERIFY(near(image.pixel(30, 20), led->onColor()));
        led->setState(StateFlags());
        const QImage plain = renderScene(&scene, QRectF(0, 0, 40, 40), Qt::white);
        QVERIFY(near(plain.pixel(30, 20), dark()));
    }

    void waysAndKeys()
    {
        CGraphicsLed led(1);
        QSignalSpy keys(&led, &CGraphicsLed::functionKeysChanged);
        led.setFunctionKey(key(4));
        led.setSpeakerWayCount(quint8(3));
        QCOMPARE(led.subItems()->size(), 2);
        QCOMPARE(led.lamp(2)->uniqueId(), 2ull);
        QCOMPARE(led.lamp(3)->uniqueId(), 3ull);
        QCOMPARE(led.lamp(2)->functionKey(), key(5));
        QCOMPARE(led.lamp(3)->functionKey(), key(6));
        QVERIFY(!static_cast<QGraphicsItem *>(led.lamp(2))->scene());
        QCOMPARE(keys.count(), 2);

        led.setWorkMode(WM_Operate);
        led.setRemoteValue(1.0, key(5), false);
        QCOMPARE(led.value(2), 1.0);
        QCOMPARE(led.value(1), 0.0);
        QCOMPARE(led.value(3), 0.0);

        led.setThreshold(0.5, -1);
        led.setThreshold(3.0, 2);
        QCOMPARE(led.threshold(1), 0.5);
        QCOMPARE(led.threshold(2), 3.0);
        QCOMPARE(led.threshold(3), 1.0);
        QVERIFY(led.lamp(2)->isOff());

        led.setColorIndex(CControlData::CT_MainColor, 5);
        QCOMPARE(led.lamp(3)->colorIndex(CControlData::CT_MainColor), 5);
        QCOMPARE(led.calculateSignalImagePosition(QSizeF(15, 15)),
                 QPointF(led.boundingRect().center().x(), led.boundingRect().top()));

        led.setSpeakerWayCount(quint8(1));
        QVERIFY(!led.lamp(2));
        QCOMPARE(led.value(2), 0.0);
    }

    void copyKeepsWays()
    {
        CGraphicsLed led(9);
        led.setRect(QRectF(7, 8, 30, 30));
        led.setFunctionKey(key(2));
        led.setSpeakerWayCount(quint8(2));
        led.setThreshold(2.0, 2);
        led.setLabel(QStringLiteral("Clip"), Qt::AlignTop);
        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Led, &led));
        auto *other = dynamic_cast<CGraphicsLed *>(copy.get());
        QCOMPARE(other->uniqueId(), 9ull);
        QCOMPARE(other->rectangle(), led.rectangle()); // not grown by the outline
        QCOMPARE(other->rect(), QRectF(0, 0, 30, 30));
        QCOMPARE(other->threshold(2), 2.0);
        QCOMPARE(other->lamp(2)->functionKey(), key(3));
        QCOMPARE(other->label(), QStringLiteral("Clip"));
        QCOMPARE(other->labelAlignment(), Qt::AlignTop);
    }

    void verticalWays()
    {
        ThreeWays f(Qt::Vertical, QRectF(0, 0, 20, 80), false);
        f.led->setValue(1.0, 3);
        const QImage image = f.render();
        QVERIFY(near(image.pixel(10, 15), f.led->onColor())); // way 3 at the top
        QVERIFY(near(image.pixel(10, 65), dark()));           // way 1 at the bottom
    }

    void horizontalWaysWithNames()
    {
        ThreeWays f(Qt::Horizontal, QRectF(0, 0, 80, 20), true);
        f.led->setValue(1.0, 1);
        const QImage image = f.render();
        QVERIFY(near(image.pixel(15, 10), f.led->onColor())); // way 1 leftmost
        QVERIFY(near(image.pixel(65, 10), dark()));
        QList<QPointF> baselines;
        QCOMPARE(f.paintedTexts(&baselines), QStringList({ "Low", "Mid", "High" }));
        for (const QPointF &b : baselines)
            QVERIFY(b.y() > 20); // under the lamps
        QVERIFY(baselines[0].x() < baselines[1].x());
    }

    void verticalNamesDroppedWhenTheyDoNotFit()
    {
        ThreeWays wide(Qt::Vertical, QRectF(0, 0, 200, 80), true);
        QCOMPARE(wide.paintedTexts(), QStringList({ "High", "Mid", "Low" }));
        ThreeWays narrow(Qt::Vertical, QRectF(0, 0, 40, 80), true);
        QVERIFY(narrow.paintedTexts().isEmpty());
        narrow.led->setValue(1.0, 1);
        narrow.led->setValue(1.0, 2);
        narrow.led->setValue(1.0, 3);
        const QImage image = narrow.render();
        // Lamps of 23 centred in 40: both edges of the middle lamp are background.
        QVERIFY(near(image.pixel(20, 40), narrow.led->onColor()));
        QVERIFY(near(image.pixel(4, 40), Qt::white));
        QVERIFY(near(image.pixel(36, 40), Qt::white));
    }

    void moveKeepsSize()
    {
        ItemScene scene;
        auto *led = new CGraphicsLed(1);
        scene.addItem(led);
        QSignalSpy moved(led, &CGraphicsLed::rectChanged);
        led->QGraphicsEllipseItem::setPos(30, 40);
        led->QGraphicsEllipseItem::setPos(50, 40);
        QCOMPARE(led->rect(), QRectF(0, 0, 20, 20));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.last().at(1).toRectF(), QRectF(50, 40, 20, 20));
    }

    void record()
    {
        CGraphicsLed led(3);
        led.setRect(QRectF(0, 0, 30, 30));
        led.setLabel(QStringLiteral("Prot"), Qt::AlignLeft);
        led.setThreshold(0.25, -1);
        CGraphicsLed back(3);
        QVERIFY(readItemBytes(back, itemBytes(led)));
        QCOMPARE(back.rect(), QRectF(0, 0, 30, 30));
        QCOMPARE(back.label(), QStringLiteral("Prot"));
        QCOMPARE(back.labelAlignment(), Qt::AlignLeft);
        QCOMPARE(back.threshold(1), 0.25);

        ControlDataFields base;
        base.type = RCT_Led;
        base.uniqueId = 3;
        Bytes v3;
        v3 << base << QStringLiteral("CGraphicsLed") << qint32(3) << QRectF(0, 0, 12, 12)
           << QStringLiteral("Old") << qint16(Qt::AlignBottom);
        CGraphicsLed old(3);
        QVERIFY(readItemBytes(old, v3.bytes()));
        QCOMPARE(old.rect(), QRectF(0, 0, 12, 12));
        QCOMPARE(old.label(), QStringLiteral("Old"));
        QCOMPARE(old.threshold(1), 1.0);

        // A record without ways reads and paints nothing of them.
        ControlDataFields none = base;
        none.wayCount = 0;
        Bytes noWays;
        noWays << none << QStringLiteral("CGraphicsLed") << qint32(4) << QRectF(0, 0, 12, 12)
               << QString() << qint16(Qt::AlignBottom) << 1.0;
        CGraphicsLed empty(3);
        empty.setSpeakerWayCount(quint8(2));
        QVERIFY(readItemBytes(empty, noWays.bytes()));
        QCOMPARE(int(empty.speakerWayCount()), 0);
        QVERIFY(!empty.lamp(2));
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        empty.paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(6, 6), QColor(Qt::white));

        CGraphicsLed quiet(4);
        quiet.setLabel(QString(), Qt::AlignTop);
        QVERIFY(!quiet.labelItem());
        QCOMPARE(quiet.labelAlignment(), Qt::AlignBottom);
    }

    void screenshot_data() { addScreenshotRows({ "threeways", "halflit" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        QFETCH(QString, widget);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        auto *led = new CGraphicsLed(1);
        scene.addItem(led);
        if (widget == QLatin1String("threeways")) {
            led->setSpeakerWayCount(QVector<QString> { "LF", "MF", "HF" });
            led->setOrientation(Qt::Horizontal);
            led->setWayNamesVisible(true);
            led->setRect(QRectF(10, 10, 100, 24));
            scene.setWorkMode(WM_Operate);
            led->setValue(1.0, 1);
            led->setValue(1.0, 3);
        } else {
            led->setRect(QRectF(10, 10, 30, 30));
            scene.setWorkMode(WM_Operate);
            led->setState(StateFlags(SF_DifferentValues));
        }
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 120, 60), background);
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_led_") + widget + QLatin1Char('_') +
                                  colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemLed)
#include "tst_itemled.moc"
