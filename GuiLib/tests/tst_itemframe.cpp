// The frame item: defaults, caption, hit area, geometry, work mode, its record and goldens.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"
#include "RecordingPaintDevice.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "Graphics/Items/graphicsContainer.h"
#include "Graphics/Items/graphicsFrame.h"

#include <QPainter>
#include <QSignalSpy>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

class Container : public AGraphicsContainer
{
public:
    Container()
        : AGraphicsContainer(RCT_SwitchMultiple, 100)
    { }
    RemoteControlType remoteControlType() const override { return RCT_SwitchMultiple; }
};

// Repaints requested of a scene's items, counted after the event loop ran.
int repaintsAfter(QGraphicsScene &scene, const std::function<void()> &change)
{
    QCoreApplication::processEvents();
    QSignalSpy spy(&scene, &QGraphicsScene::changed);
    change();
    QCoreApplication::processEvents();
    return spy.count();
}

} // namespace

class TestItemFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void defaults()
    {
        std::unique_ptr<CControlData> made(CControlData::createItem(RCT_Frame));
        auto *frame = dynamic_cast<CGraphicsFrame *>(made.get());
        QVERIFY(frame);
        QCOMPARE(frame->geometry(), QRectF(0, 0, 320, 240));
        QCOMPARE(frame->type(), 65548);
        QVERIFY(frame->controlFlags() & ControlFlags(0x40));
        QCOMPARE(frame->colorIndex(CControlData::CT_MainColor), 17);
        QCOMPARE(frame->colorIndex(CControlData::CT_LabelColor), 19);
        QCOMPARE(int(frame->alignment()), 129);
        QCOMPARE(frame->workMode(), WM_Edit);
        QCOMPARE(frame->effectiveSizeHint(Qt::MinimumSize), QSizeF(50, 25));
        QCOMPARE(frame->effectiveSizeHint(Qt::PreferredSize), QSizeF(320, 240));
        QCOMPARE(int(frame->trackerMovingDirections(TH_TopLeft)), 15);

        frame->setLabel(QStringLiteral("Amps"), Qt::AlignTop);
        frame->setRect(QRectF(10, 20, 200, 100));
        std::unique_ptr<CControlData> copy(CControlData::createItem(RCT_Frame, frame));
        auto *copied = dynamic_cast<CGraphicsFrame *>(copy.get());
        QVERIFY(copied);
        QCOMPARE(copied->label(), QStringLiteral("Amps"));
        QCOMPARE(copied->geometry(), QRectF(10, 20, 200, 100));
    }

    void caption()
    {
        QGraphicsScene scene;
        auto *frame = new CGraphicsFrame(1);
        scene.addItem(frame);
        QVERIFY(repaintsAfter(scene, [&] {
                    frame->setLabel(QStringLiteral("Left\nRack"), Qt::AlignTop);
                }) > 0);
        QCOMPARE(frame->label(), QStringLiteral("Left Rack"));
        QVERIFY(frame->childItems().isEmpty()); // no label item of the widget base
        QCOMPARE(repaintsAfter(scene, [&] {
                     frame->setLabel(QStringLiteral("Left Rack"), Qt::AlignTop);
                 }),
                 0);
        QCOMPARE(repaintsAfter(scene, [&] { frame->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }),
                 0);
    }

    void longCaptionIsElided()
    {
        CGraphicsFrame frame(1, QRectF(0, 0, 120, 60));
        const QString caption = QStringLiteral("A caption far too long for this frame");
        frame.setLabel(caption, Qt::AlignBottom);
        RecordingPaintDevice device(QSize(120, 60));
        QPainter painter(&device);
        frame.paint(&painter, nullptr, nullptr);
        painter.end();
        const QStringList texts = device.textList();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().endsWith(QChar(0x2026)), qPrintable(texts.first()));
        QVERIFY(caption.startsWith(texts.first().chopped(1)));
    }

    void captionColours()
    {
        CGraphicsFrame frame(1, QRectF(0, 0, 120, 60));
        auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
        RecordingPaintDevice device(QSize(120, 60));
        {
            QPainter painter(&device);
            frame.paint(&painter, nullptr, nullptr);
        }
        bool barFound = false;
        for (const auto &fill : device.fills)
            if (fill.rect == QRectF(1, 1, 117, 23))
                barFound = fill.brush == style->colorPalette()->colorPair(17).fillColor();
        QVERIFY(barFound);

        frame.setColorIndex(CControlData::CT_MainColor, 23);
        device.clear();
        {
            MessageCapture quiet;
            QPainter painter(&device);
            frame.paint(&painter, nullptr, nullptr);
        }
        for (const auto &fill : device.fills)
            if (fill.rect == QRectF(1, 1, 117, 23))
                QVERIFY(fill.brush != style->colorPalette()->colorPair(17).fillColor());
    }

    void hitArea_data()
    {
        QTest::addColumn<bool>("caption");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("hit");
        QTest::newRow("no caption, inner band") << false << QPointF(20, 15) << false;
        QTest::newRow("no caption, top border") << false << QPointF(160, 2) << true;
        QTest::newRow("caption, under the bar") << true << QPointF(20, 15) << true;
        QTest::newRow("caption, top border") << true << QPointF(160, 2) << false;
        QTest::newRow("caption, left band below") << true << QPointF(2, 100) << true;
        QTest::newRow("middle") << true << QPointF(160, 120) << false;
        QTest::newRow("middle, no caption") << false << QPointF(160, 120) << false;
    }

    void hitArea()
    {
        QFETCH(bool, caption);
        QFETCH(QPointF, point);
        QFETCH(bool, hit);
        CGraphicsFrame frame(1);
        ControlFlags flags = frame.controlFlags();
        flags.setFlag(ControlFlag(0x40), caption);
        frame.setControlFlags(flags);
        QCOMPARE(frame.contains(point), hit);
    }

    void geometry()
    {
        CGraphicsFrame frame(5);
        frame.setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        QSignalSpy spy(&frame, &CControlDataWidget::rectChanged);
        frame.setRect(QRectF(0, 0, 320, 240));
        QCOMPARE(spy.count(), 0);
        frame.setRect(QRectF(15, 25, 200, 90));
        QCOMPARE(frame.pos(), QPointF(15, 25));
        QCOMPARE(frame.size(), QSizeF(200, 90));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toULongLong(), 5ull);
        QCOMPARE(spy.at(0).at(1).toRectF(), QRectF(15, 25, 200, 90));
        frame.setPos(QPointF(1, 2));
        QCOMPARE(frame.geometry(), QRectF(1, 2, 200, 90));
    }

    void workModeInsideContainer()
    {
        Container container;
        auto *frame = new CGraphicsFrame(2);
        QVERIFY(container.addControl(frame));
        frame->setWorkMode(WM_Edit);
        QCOMPARE(frame->data(4).toInt(), int(WM_Edit));
        const auto free = QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable |
            QGraphicsItem::ItemIsMovable;
        QCOMPARE(int(frame->flags() & free), 0);
        QVERIFY(frame->flags() & QGraphicsItem::ItemSendsScenePositionChanges);

        CGraphicsFrame top(3);
        QCOMPARE(int(top.flags() & free), int(free));
        top.setExternalDragEnabled(true);
        top.setWorkMode(WM_Edit);
        QVERIFY(!(top.flags() & QGraphicsItem::ItemIsMovable));
        top.setWorkMode(WM_Operate);
        QCOMPARE(int(top.flags() & free), 0);
    }

    void record()
    {
        CGraphicsFrame source(9, QRectF(12, 14, 150, 80));
        source.setLabel(QStringLiteral("Stage"), Qt::AlignBottom);
        source.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QByteArray bytes = itemBytes(source);
        Bytes tail;
        tail << QStringLiteral("CGraphicsFrame") << qint32(2) << QPointF(12, 14)
             << QRectF(0, 0, 150, 80) << QStringLiteral("Stage") << qint16(130);
        QVERIFY(bytes.endsWith(tail.bytes()));
        QVERIFY(!bytes.contains((Bytes() << QStringLiteral("CControlDataWidget")).bytes()));

        CGraphicsFrame fresh(1);
        QVERIFY(readItemBytes(fresh, bytes));
        QCOMPARE(fresh.label(), QStringLiteral("Stage"));
        QCOMPARE(fresh.geometry(), QRectF(12, 14, 150, 80));
        QCOMPARE(int(fresh.alignment()), 130);

        // Version 1 carries no alignment: the current one stays.
        QByteArray v1 = bytes;
        v1.chop(tail.bytes().size());
        v1 += (Bytes() << QStringLiteral("CGraphicsFrame") << qint32(1) << QPointF(3, 4)
                       << QRectF(0, 0, 100, 50) << QStringLiteral("Old"))
                  .bytes();
        CGraphicsFrame older(1);
        older.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(readItemBytes(older, v1));
        QCOMPARE(older.label(), QStringLiteral("Old"));
        QCOMPARE(older.geometry(), QRectF(3, 4, 100, 50));
        QCOMPARE(older.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void hostileBytes()
    {
        CGraphicsFrame source(9, QRectF(12, 14, 150, 80));
        source.setLabel(QStringLiteral("Stage"), Qt::AlignBottom);
        const QList<HostileCase> cases = hostileCases(itemBytes(source));
        MessageCapture quiet;
        for (const HostileCase &c : cases) {
            CGraphicsFrame fresh(1);
            if (!readItemBytes(fresh, c.bytes)) {
                QVERIFY2(fresh.label().isEmpty(), qPrintable(c.name));
                QVERIFY2(fresh.geometry() == QRectF(0, 0, 320, 240), qPrintable(c.name));
            }
        }
    }

    void screenshot_data() { addScreenshotRows({ "frame" }); }
    void screenshot()
    {
        QFETCH(int, mode);
        const auto colorMode = CQuorvelStyle::ColorMode(mode);
        installStyle(colorMode);
        ItemScene scene;
        auto *frame = new CGraphicsFrame(1, QRectF(10, 10, 180, 100));
        frame->setLabel(QStringLiteral("Amplifiers"), Qt::AlignBottom);
        scene.addItem(frame);
        const QColor background = QApplication::palette().color(QPalette::Window);
        const QImage image = renderScene(&scene, QRectF(0, 0, 200, 120), background);
        PENVIK_COMPARE_GOLDEN(image, QStringLiteral("item_frame_") + colorModeName(colorMode));
        installStyle(CQuorvelStyle::CM_Night);
    }
};

PENVIK_GUI_TEST_MAIN(TestItemFrame)
#include "tst_itemframe.moc"
