// EQ handles: drag rules, thresholds and permissions, Q strip mapping and slope snapping.
#include "EqGraphTestSupport.h"
#include "GuiTestSupport.h"

#include "Graphics/CFrequencyGrabberItem.h"
#include "Graphics/CGainGrabberItem.h"
#include "Graphics/CGeqGrabberItem.h"
#include "Graphics/COrderGrabberItem.h"
#include "Graphics/CPeqGrabberItem.h"
#include "Graphics/CQualityWidget.h"
#include "Graphics/CSlopeWidget.h"

#include <QSignalSpy>

#include <cmath>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Test;

namespace {

// A handle shown in the scene at a position with wide limits.
template<typename T> T *addGrabber(QGraphicsScene &scene, T *grabber, const QPointF &pos)
{
    scene.addItem(grabber);
    grabber->show();
    grabber->setDraggingLimits(-1000, -1000, 1000, 1000);
    grabber->setPos(pos);
    return grabber;
}

// Point on the circle of a slope square at an angle below (+) or above (-) the horizontal.
QPointF onCircle(const QPointF &centre, double degrees, int xSign, int ySign)
{
    const double a = degrees * M_PI / 180;
    return centre + QPointF(xSign * 80 * std::cos(a), ySign * 80 * std::sin(a));
}

double angleOf(const CSlopeWidget &slope, const COrderGrabberItem *grabber)
{
    const QPointF d = grabber->centerPos() - slope.boundingRect().center();
    return std::atan2(std::abs(d.y()), std::abs(d.x())) * 180 / M_PI;
}

} // namespace

class TestEqGrabbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void moveDirectionsAndLimits()
    {
        QGraphicsScene scene;
        auto *east = addGrabber(scene, new CFrequencyGrabberItem(true), QPointF(100, 100));
        QSignalSpy moved(east, &CEqGrabberItem::movedBy);
        QSignalSpy changed(east, &CEqGrabberItem::positionChanged);
        drag(scene, QPointF(120, 120), {QPointF(150, 170)});
        QCOMPARE(east->pos(), QPointF(130, 100));
        QCOMPARE(changed.count(), 1);
        // A vertical move is refused entirely, and still reported as moved by nothing.
        moved.clear();
        changed.clear();
        drag(scene, QPointF(150, 120), {QPointF(150, 180)});
        QCOMPARE(east->pos(), QPointF(130, 100));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toDouble(), 0.0);
        QCOMPARE(moved.at(0).at(1).toDouble(), 0.0);

        auto *geq = addGrabber(scene, new CGeqGrabberItem, QPointF(300, 100));
        connect(geq, &CGeqGrabberItem::dragStarted, this, [](double, double, bool &ok) { ok = true; });
        drag(scene, QPointF(320, 120), {QPointF(360, 150)});
        QCOMPARE(geq->pos(), QPointF(300, 130));

        // A 40 x 40 handle keeps its centre inside the limits.
        auto *peq = addGrabber(scene, new CPeqGrabberItem, QPointF(500, 500));
        peq->setDraggingLimits(0, 0, 100, 100);
        peq->setPos(30, 30);
        connect(peq, &CPeqGrabberItem::dragStarting, this, [](double, bool &ok) { ok = true; });
        drag(scene, QPointF(50, 50), {QPointF(400, -300)});
        QCOMPARE(peq->centerPos(), QPointF(100, 0));
        drag(scene, QPointF(100, 0), {QPointF(-300, 400)});
        QCOMPARE(peq->centerPos(), QPointF(0, 100));
        double l, t, r, b;
        peq->draggingLimits(l, t, r, b);
        QCOMPARE(QRectF(QPointF(l, t), QPointF(r, b)), QRectF(-20, -20, 100, 100));
        QVERIFY(!peq->isDragging());
    }

    // Graphic-EQ and PEQ handles start a drag 3 screen pixels away from the press.
    void dragThreshold()
    {
        QGraphicsScene scene;
        auto *geq = addGrabber(scene, new CGeqGrabberItem, QPointF(0, 100));
        geq->setFrequency(1000);
        auto *peq = addGrabber(scene, new CPeqGrabberItem, QPointF(200, 100));
        QSignalSpy starts(geq, &CGeqGrabberItem::dragStarted);
        QSignalSpy finished(geq, &CGeqGrabberItem::dragFinished);
        QSignalSpy permitted(geq, &CGeqGrabberItem::dragPermitted);
        connect(geq, &CGeqGrabberItem::dragStarted, this, [](double, double, bool &ok) { ok = true; });
        connect(peq, &CPeqGrabberItem::dragStarting, this, [](double, bool &ok) { ok = true; });
        QSignalSpy peqFinished(peq, &CPeqGrabberItem::dragFinished);

        for (CEqGrabberItem *grabber : {static_cast<CEqGrabberItem *>(geq), static_cast<CEqGrabberItem *>(peq)}) {
            const QPointF start = grabber->centerPos();
            const QPointF before = grabber->pos();
            // The scene position runs ahead, the screen moves 2 pixels.
            sendMouse(scene, QEvent::GraphicsSceneMousePress, start, QPoint(500, 500));
            sendMouse(scene, QEvent::GraphicsSceneMouseMove, start + QPointF(0, 30), QPoint(500, 502));
            QCOMPARE(grabber->pos(), before);
            QVERIFY(!grabber->isDragging());
            sendMouse(scene, QEvent::GraphicsSceneMouseMove, start + QPointF(0, 30), QPoint(500, 503));
            QCOMPARE(grabber->pos(), before + QPointF(0, 30));
            sendMouse(scene, QEvent::GraphicsSceneMouseRelease, start + QPointF(0, 30), QPoint(500, 503));
        }
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0).at(0).toDouble(), 1000.0);
        QCOMPARE(starts.at(0).at(1).toDouble(), 100.0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(1).toDouble(), 130.0);
        QVERIFY(permitted.count() >= 1); // the press asks
        QCOMPARE(peqFinished.count(), 1);
    }

    void refusedDrag()
    {
        QGraphicsScene scene;
        auto *geq = addGrabber(scene, new CGeqGrabberItem, QPointF(0, 100));
        QSignalSpy starts(geq, &CGeqGrabberItem::dragStarted);
        QSignalSpy finished(geq, &CGeqGrabberItem::dragFinished);
        drag(scene, QPointF(20, 120), {QPointF(20, 140), QPointF(20, 180)});
        QCOMPARE(geq->pos(), QPointF(0, 100));
        QCOMPARE(starts.count(), 2); // every move past the threshold asks again
        QCOMPARE(finished.count(), 0);

        auto *peq = addGrabber(scene, new CPeqGrabberItem, QPointF(200, 100));
        QSignalSpy peqFinished(peq, &CPeqGrabberItem::dragFinished);
        drag(scene, QPointF(220, 120), {QPointF(260, 180)});
        QCOMPARE(peq->pos(), QPointF(200, 100));
        QCOMPARE(peqFinished.count(), 0);

        // The gain handle starts without asking.
        auto *gain = addGrabber(scene, new CGainGrabberItem(true), QPointF(400, 100));
        QSignalSpy gainStarts(gain, &CGainGrabberItem::dragStarting);
        drag(scene, QPointF(420, 120), {QPointF(420, 121), QPointF(460, 160)});
        QCOMPARE(gainStarts.count(), 1);
        QCOMPARE(gain->pos(), QPointF(400, 140));
    }

    void qualityStrip_data()
    {
        QTest::addColumn<bool>("east");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("quality");
        QTest::newRow("east inner end") << true << -20.0 << 25.0;
        QTest::newRow("east outer end") << true << 242.0 << 0.5;
        QTest::newRow("east middle") << true << 111.0 << std::sqrt(12.5);
        QTest::newRow("west outer end") << false << 0.0 << 0.5;
        QTest::newRow("west inner end") << false << 262.0 << 25.0;
        QTest::newRow("west middle") << false << 131.0 << std::sqrt(12.5);
    }

    void qualityStrip()
    {
        QFETCH(bool, east);
        QFETCH(double, x);
        QFETCH(double, quality);
        CQualityWidget strip(east);
        QCOMPARE(strip.size(), QSizeF(282, 40));
        QCOMPARE(strip.DragWidth(), 262.0);
        strip.setQuality(1.0);
        QSignalSpy changed(&strip, &CQualityWidget::qualityChanged);
        strip.onPositionChanged(x, 0);
        QCOMPARE(strip.quality(), quality);
        QCOMPARE(changed.count(), 1);
        // Placing the handle for that Q gives the position back.
        strip.setQuality(1.0);
        strip.setQuality(quality);
        QVERIFY(std::abs(strip.grabber()->pos().x() - x) < 1e-9);
        strip.setQuality(30);
        QCOMPARE(strip.quality(), quality);
        double l, t, r, b;
        strip.grabber()->draggingLimits(l, t, r, b);
        QCOMPARE(l, east ? -20.0 : 0.0);
        QCOMPARE(r, east ? 242.0 : 262.0);
    }

    // A real drag goes through the queued report.
    void qualityStripDrag()
    {
        QGraphicsScene scene;
        auto *strip = new CQualityWidget(true);
        scene.addItem(strip);
        strip->show();
        strip->setQuality(25);
        QCOMPARE(strip->grabber()->pos(), QPointF(-20, 0));
        QSignalSpy changed(strip, &CQualityWidget::qualityChanged);
        drag(scene, QPointF(0, 20), {QPointF(131, 20)});
        QCOMPARE(changed.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QVERIFY(std::abs(changed.at(0).at(0).toDouble() - std::sqrt(12.5)) < 1e-9);
    }

    void slopeSnapsToOrders_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("snapped");
        QTest::addColumn<int>("order");
        QTest::newRow("40 to 30") << 1 << 40.0 << 30.0 << 2;
        QTest::newRow("80 to 90") << 1 << 80.0 << 90.0 << 4;
        QTest::newRow("10 to 0") << 1 << 10.0 << 0.0 << 1;
        QTest::newRow("below the range") << 2 << 0.0 << 0.0 << 1;
    }

    void slopeSnapsToOrders()
    {
        QFETCH(int, minimum);
        QFETCH(double, degrees);
        QFETCH(double, snapped);
        QFETCH(int, order);
        QGraphicsScene scene;
        auto *slope = new CSlopeWidget(true, true);
        scene.addItem(slope);
        slope->show();
        slope->setOrderRange(minimum, 4);
        slope->setOrder(3);
        slope->setGain(6);
        COrderGrabberItem *first = slope->firstGrabber();
        QCOMPARE(first->quadrant(), 2);
        QSignalSpy orders(slope, &CSlopeWidget::orderChanged);
        const QPointF centre = slope->boundingRect().center();
        drag(scene, first->centerPos(), {onCircle(centre, degrees, 1, 1)});
        QVERIFY(std::abs(angleOf(*slope, first) - snapped) < 1e-6);
        QCOMPARE(first->centerPos().y() >= centre.y(), true);
        QCoreApplication::processEvents();
        // Only reported while the handle is dragged: the queued report after the release is late.
        QCOMPARE(orders.count(), 0);

        slope->setOrder(minimum);
        slope->setOrder(3);
        sendMouse(scene, QEvent::GraphicsSceneMousePress, first->centerPos(), first->centerPos().toPoint());
        const QPointF target = onCircle(centre, degrees, 1, 1) + QPointF(0.4, 0.4);
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, target, target.toPoint());
        QCoreApplication::processEvents();
        sendMouse(scene, QEvent::GraphicsSceneMouseRelease, target, target.toPoint());
        QCOMPARE(orders.count(), 1);
        QCOMPARE(orders.at(0).at(0).toInt(), order);
        QCOMPARE(orders.at(0).at(1).toBool(), true);
    }

    void slopeQuadrantsFollowGain()
    {
        CSlopeWidget slope(true, false);
        slope.setOrderRange(1, 4);
        slope.setOrder(3);
        slope.setGain(6);
        const QPointF c = slope.boundingRect().center();
        QCOMPARE(slope.firstGrabber()->quadrant(), 2);
        QCOMPARE(slope.secondGrabber()->quadrant(), 4);
        const QPointF firstBelow = slope.firstGrabber()->centerPos();
        const QPointF secondAbove = slope.secondGrabber()->centerPos();
        QVERIFY(std::abs(angleOf(slope, slope.firstGrabber()) - 60) < 1e-6);
        QVERIFY(firstBelow.y() > c.y() && secondAbove.y() < c.y());
        slope.setGain(-6);
        QCOMPARE(slope.firstGrabber()->quadrant(), 1);
        QCOMPARE(slope.secondGrabber()->quadrant(), 3);
        QCOMPARE(slope.firstGrabber()->centerPos(), QPointF(firstBelow.x(), 2 * c.y() - firstBelow.y()));
        QCOMPARE(slope.secondGrabber()->centerPos(), QPointF(secondAbove.x(), 2 * c.y() - secondAbove.y()));
        slope.setPaintEast(false);
        QCOMPARE(slope.firstGrabber()->quadrant(), 2);
        slope.setOrder(5);
        QCOMPARE(slope.order(), 3);
        slope.setOrderRange(1, 2);
        QCOMPARE(slope.order(), 2);
    }

    // Without a maximum above the minimum nothing is placed, snapped or reported.
    void slopeWithoutRange_data()
    {
        QTest::addColumn<int>("bound");
        QTest::newRow("0 to 0") << 0;
        QTest::newRow("3 to 3") << 3;
    }

    void slopeWithoutRange()
    {
        QFETCH(int, bound);
        QGraphicsScene scene;
        auto *slope = new CSlopeWidget(true, false);
        scene.addItem(slope);
        slope->show();
        slope->setOrderRange(bound, bound);
        slope->setOrder(bound);
        slope->setGain(-3);
        QSignalSpy orders(slope, &CSlopeWidget::orderChanged);
        COrderGrabberItem *first = slope->firstGrabber();
        first->setPos(100, 100);
        const QPointF before = first->pos();
        sendMouse(scene, QEvent::GraphicsSceneMousePress, first->centerPos(), QPoint(0, 0));
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, first->centerPos() + QPointF(30, 30), QPoint(30, 30));
        QCoreApplication::processEvents();
        sendMouse(scene, QEvent::GraphicsSceneMouseRelease, first->centerPos(), QPoint(30, 30));
        QCOMPARE(orders.count(), 0);
        QCOMPARE(first->pos(), before + QPointF(30, 30)); // no snapping either
    }

    void outlinesPaint()
    {
        QGraphicsScene scene;
        addGrabber(scene, new CPeqGrabberItem, QPointF(0, 0));
        addGrabber(scene, new CFrequencyGrabberItem(false), QPointF(40, 0));
        auto *gain = addGrabber(scene, new CGainGrabberItem(false), QPointF(80, 0));
        auto *partial = addGrabber(scene, new CPeqGrabberItem, QPointF(120, 0));
        partial->setPaintDirections(quorvel::CoreLib::North | quorvel::CoreLib::East);
        gain->setPaintDirections(quorvel::CoreLib::East);
        QCOMPARE(gain->paintDirections(), quorvel::CoreLib::Directions());
        const QImage image = renderScene(scene, QRectF(0, 0, 160, 40), Qt::black);
        const QColor mid = QApplication::palette().color(QPalette::Mid);
        QCOMPARE(QColor(image.pixel(2, 20)), mid);     // west corner of the diamond
        QCOMPARE(QColor(image.pixel(41, 20)), mid);    // tip of the west chevron
        QCOMPARE(QColor(image.pixel(120 + 10, 29)), QColor(Qt::black)); // no south-west line
    }
};

PENVIK_GUI_TEST_MAIN(TestEqGrabbers)
#include "tst_eqgrabbers.moc"
