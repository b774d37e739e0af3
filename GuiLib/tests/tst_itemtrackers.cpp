// Selection trackers, their handles and cursors, and the item rules written once.
#include "GuiTestSupport.h"
#include "ItemTestSupport.h"

#include "Graphics/Items/graphicsTrackingHandle.h"
#include "Graphics/Items/itemRules.h"

#include <QGraphicsLineItem>
#include <QKeyEvent>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;
using namespace quorvel::Gui::Graphics;
using namespace quorvel::Gui::Graphics::Items;

namespace {

// A test item whose tracker allows the given directions.
class DirectedItem : public CTestItem
{
public:
    DirectedItem(TrackerMovingDirections directions)
        : CTestItem(RCT_Fader, 1)
        , m_directions(directions)
    { }
    TrackerMovingDirections trackerMovingDirections(TrackerHandle) const override
    {
        return m_directions;
    }

private:
    TrackerMovingDirections m_directions;
};

// Records what a tracked item re-emits.
struct Reports
{
    QList<QRectF> rects;
    QList<QRectF> handles;
    QList<TrackerHandle> finished;
    int aboutToChange = 0;

    void watch(CTestItem *item)
    {
        QObject::connect(item, &CTestItem::rectChanged, [this, item](qulonglong id, QRectF r) {
            QCOMPARE(id, item->uniqueId());
            rects.append(r);
        });
        QObject::connect(
            item, &CTestItem::trackingHandle,
            [this](qulonglong, TrackerHandle, TrackerMoveReason, QRectF &r) { handles.append(r); });
        QObject::connect(item, &CTestItem::trackingFinished,
                         [this](qulonglong, TrackerHandle h, QPointF) { finished.append(h); });
        QObject::connect(item->selectionTracker(), &AGraphicsSelectionTracker::aboutToChangeRect,
                         [this](QRectF &) { ++aboutToChange; });
    }
};

// Drags from one scene point to another through the scene, as a view would.
void drag(QGraphicsScene &scene, QPointF from, QPointF to)
{
    sendSceneMouse(&scene, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendSceneMouse(&scene, QEvent::MouseMove, to, Qt::LeftButton);
    sendSceneMouse(&scene, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

class TestItemTrackers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installStyle(CQuorvelStyle::CM_Night);
        prepareItemTests();
    }

    void handlePlaces()
    {
        CTestItem item(RCT_Fader);
        CGraphicsSelectionTrackerRect tracker(&item, TH_All, TMD_All, Qt::NoPen, 0);
        QCOMPARE(tracker.handleSize(), 8);
        const QList<QPair<TrackerHandle, QRectF>> expected = {
            { TH_TopLeft, { -9, -9, 8, 8 } },      { TH_Top, { 46, -9, 8, 8 } },
            { TH_TopRight, { 100, -9, 8, 8 } },    { TH_Right, { 100, 8, 8, 8 } },
            { TH_BottomRight, { 100, 24, 8, 8 } }, { TH_Bottom, { 46, 24, 8, 8 } },
            { TH_BottomLeft, { -9, 24, 8, 8 } },   { TH_Left, { -9, 8, 8, 8 } },
            { TH_Move, { 0, 0, 100, 24 } },
        };
        tracker.setVisible(true);
        for (const auto &[kind, rect] : expected) {
            QCOMPARE(tracker.handleRect(kind, false), rect);
            if (kind != TH_Move)
                QCOMPARE(tracker.handle(kind)->rect(), rect);
        }
        QVERIFY(!tracker.handle(TH_Move));
        QCOMPARE(tracker.handle(TH_Left)->data(1).toInt(), 5);
        QCOMPARE(tracker.handle(TH_Left)->type(), 66038);
    }

    void resizingByTheRightHandle_data()
    {
        QTest::addColumn<double>("toX");
        QTest::addColumn<double>("maximumWidth");
        QTest::addColumn<double>("width");
        QTest::newRow("30 to the right") << 134.0 << 2147483647.0 << 130.0;
        QTest::newRow("far left stops at the minimum") << -500.0 << 2147483647.0 << 8.0;
        QTest::newRow("stops at the maximum") << 300.0 << 120.0 << 120.0;
    }
    void resizingByTheRightHandle()
    {
        QFETCH(double, toX);
        QFETCH(double, maximumWidth);
        QFETCH(double, width);
        ItemScene scene;
        auto *item = new CTestItem(RCT_Fader, 7);
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setMaximumSize(QSizeF(maximumWidth, 1000));
        item->setItemSelected(true);
        Reports reports;
        reports.watch(item);
        drag(scene, QPointF(104, 12), QPointF(toX, 12));
        QCOMPARE(reports.rects, QList<QRectF>({ QRectF(0, 0, width, 24) }));
        QCOMPARE(reports.aboutToChange, 1);
        QCOMPARE(reports.finished, QList<TrackerHandle>({ TH_Right }));
        QCOMPARE(item->rect(), QRectF(0, 0, 100, 24)); // the view applies the rectangle
    }

    void directionsFilterTheMove()
    {
        ItemScene scene;
        auto *item = new DirectedItem(TMD_Horizontal);
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setItemSelected(true);
        Reports reports;
        reports.watch(item);
        drag(scene, QPointF(104, 28), QPointF(104, 60)); // bottom-right, vertical only
        QVERIFY(reports.rects.isEmpty());
        QVERIFY(reports.handles.isEmpty());
        QCOMPARE(reports.aboutToChange, 0);
    }

    void aspectRatioKept()
    {
        ItemScene scene;
        auto *item = new DirectedItem(TMD_KeepAspectRatio);
        item->setRect(QRectF(0, 0, 100, 50));
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setItemSelected(true);
        Reports reports;
        reports.watch(item);
        drag(scene, QPointF(104, 25), QPointF(204, 25)); // width 100 -> 200
        QCOMPARE(reports.rects, QList<QRectF>({ QRectF(0, 0, 200, 100) }));
    }

    void trackingHandleReceiverStopsTheStep()
    {
        ItemScene scene;
        auto *item = new CTestItem(RCT_Fader, 3);
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setItemSelected(true);
        Reports reports;
        reports.watch(item);
        QObject::connect(item, &CTestItem::trackingHandle,
                         [item](qulonglong, TrackerHandle, TrackerMoveReason, QRectF &r) {
                             r = item->sceneBoundingRect();
                         });
        drag(scene, QPointF(104, 12), QPointF(150, 12));
        QCOMPARE(reports.handles.size(), 1);
        QCOMPARE(reports.aboutToChange, 0);
        QVERIFY(reports.rects.isEmpty());
    }

    void lineTrackerHasTwoHandles()
    {
        QGraphicsLineItem line(0, 0, 50, 20);
        CGraphicsSelectionTrackerLine tracker(&line, TH_All, TMD_All);
        QCOMPARE(tracker.wantedHandles(), TrackerHandles(TH_Left | TH_Right));
        tracker.setVisible(true);
        QCOMPARE(line.childItems().size(), 2);
        QCOMPARE(tracker.handle(TH_Left)->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(tracker.handle(TH_Right)->pos(), QPointF(45, 15));
        QCOMPARE(tracker.m_minimumSize, QSizeF(0, 0));
    }

    void cursorTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("directions");
        QTest::addColumn<int>("shape");
        const auto row = [](int kind, int directions, Qt::CursorShape shape) {
            QTest::addRow("kind %d, directions %d", kind, directions)
                << kind << directions << int(shape);
        };
        for (int kind : { TH_TopLeft, TH_BottomRight }) {
            row(kind, 15, Qt::SizeFDiagCursor);
            row(kind, 16, Qt::SizeFDiagCursor);
            row(kind, 1, Qt::SizeHorCursor);
            row(kind, 12, Qt::SizeVerCursor);
            row(kind, 0, Qt::ArrowCursor);
        }
        for (int kind : { TH_TopRight, TH_BottomLeft }) {
            row(kind, 15, Qt::SizeBDiagCursor);
            row(kind, 3, Qt::SizeHorCursor);
            row(kind, 8, Qt::SizeVerCursor);
            row(kind, 0, Qt::ArrowCursor);
        }
        for (int kind : { TH_Top, TH_Bottom }) {
            row(kind, 15, Qt::SizeVerCursor);
            row(kind, 4, Qt::SizeVerCursor);
            row(kind, 3, Qt::ArrowCursor);
        }
        for (int kind : { TH_Right, TH_Left }) {
            row(kind, 15, Qt::SizeHorCursor);
            row(kind, 2, Qt::SizeHorCursor);
            row(kind, 12, Qt::ArrowCursor);
        }
        row(TH_Move, 15, Qt::ArrowCursor);
    }
    void cursorTable()
    {
        QFETCH(int, kind);
        QFETCH(int, directions);
        QFETCH(int, shape);
        CGraphicsTrackingHandle handle(TrackerHandle(kind), nullptr, nullptr);
        handle.setMoveDirections(TrackerMovingDirections(directions));
        QCOMPARE(int(handle.cursor().shape()), shape);
        QCOMPARE(handle.isActive(), shape != Qt::ArrowCursor);
    }

    void inactiveHandleIgnoresPresses()
    {
        ItemScene scene;
        auto *item = new DirectedItem(TMD_Vertical);
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setItemSelected(true);
        Reports reports;
        reports.watch(item);
        drag(scene, QPointF(104, 12), QPointF(150, 12)); // right handle: arrow
        QVERIFY(reports.finished.isEmpty());
        QCOMPARE(item->selectionTracker()->activeHandle(), TH_None);
    }

    // Rules written once.

    void fuzzyComparisonAndRounding()
    {
        QVERIFY(ItemRules::fuzzyEqual(0.0, 0.0));
        QVERIFY(ItemRules::fuzzyEqual(100.0, 100.0 + 1e-11));
        QVERIFY(!ItemRules::fuzzyEqual(100.0, 100.0 + 1e-9));
        QVERIFY(!ItemRules::fuzzyEqual(0.0, 1e-30));
        QVERIFY(ItemRules::fuzzyEqual(QRectF(1, 2, 3, 4), QRectF(1, 2, 3, 4 + 1e-13)));
        QVERIFY(!ItemRules::fuzzyEqual(QRectF(1, 2, 3, 4), QRectF(1, 2, 3.001, 4)));
        QCOMPARE(ItemRules::roundHalfUp(2.5), 3);
        QCOMPARE(ItemRules::roundHalfUp(-2.5), -2);
        QCOMPARE(ItemRules::roundHalfUp(-2.6), -3);
        QCOMPARE(ItemRules::roundedRect(QRectF(0.5, -0.5, 9.49, 9.5)), QRectF(1, 0, 9, 10));
    }

    void workModeFlags()
    {
        ItemScene scene;
        auto *top = new CTestItem(RCT_SwitchMultiple, 1);
        auto *sub = new CTestItem(RCT_Switch, 2, top);
        scene.addItem(top);
        const auto flags = [](QGraphicsItem *i) {
            return QList<bool>({ bool(i->flags() & QGraphicsItem::ItemIsSelectable),
                                 bool(i->flags() & QGraphicsItem::ItemIsFocusable),
                                 bool(i->flags() & QGraphicsItem::ItemIsMovable) });
        };
        ItemRules::applyWorkModeFlags(top, top, WM_Edit);
        ItemRules::applyWorkModeFlags(sub, sub, WM_Edit);
        QCOMPARE(flags(top), QList<bool>({ true, true, true }));
        QCOMPARE(flags(sub), QList<bool>({ false, false, false }));
        top->setExternalDragEnabled(true);
        ItemRules::applyWorkModeFlags(top, top, WM_Edit);
        QCOMPARE(flags(top), QList<bool>({ true, true, false }));
        ItemRules::applyWorkModeFlags(top, top, WM_Operate);
        QCOMPARE(flags(top), QList<bool>({ false, false, false }));
    }

    void editModeSwallowsKeysFocusAndDoubleClicks()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QFocusEvent focus(QEvent::FocusIn);
        QEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
        QEvent press(QEvent::GraphicsSceneMousePress);
        for (QEvent *e :
             { static_cast<QEvent *>(&key), static_cast<QEvent *>(&focus), &doubleClick }) {
            QVERIFY(ItemRules::swallowedInEditMode(e, WM_Edit));
            QVERIFY(!ItemRules::swallowedInEditMode(e, WM_Operate));
        }
        QVERIFY(!ItemRules::swallowedInEditMode(&press, WM_Edit));
    }

    void dragStart_data()
    {
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("external");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("pressKept");
        QTest::newRow("below the distance") << QPointF(10, 9) << true << 0 << 0 << true;
        QTest::newRow("ignored answer resets")
            << QPointF(10, 10) << true << int(Qt::IgnoreAction) << 1 << false;
        QTest::newRow("taken answer keeps")
            << QPointF(20, 10) << true << int(Qt::MoveAction) << 1 << true;
        QTest::newRow("no external drag") << QPointF(30, 30) << false << 0 << 0 << true;
    }
    void dragStart()
    {
        QFETCH(QPointF, to);
        QFETCH(bool, external);
        QFETCH(int, answer);
        QFETCH(int, requests);
        QFETCH(bool, pressKept);
        ItemScene scene;
        auto *item = new CTestItem(RCT_Fader, 1);
        scene.addItem(item);
        scene.setWorkMode(WM_Edit);
        item->setExternalDragEnabled(external);
        int asked = 0;
        QObject::connect(item, &CTestItem::dragRequest,
                         [&](const QPointF &pos, Qt::DropAction *action) {
                             ++asked;
                             QCOMPARE(pos, to);
                             QCOMPARE(*action, Qt::IgnoreAction);
                             *action = Qt::DropAction(answer);
                         });
        sendSceneMouse(&scene, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
        QCOMPARE(item->pressPos(), QPointF(5, 5));
        sendSceneMouse(&scene, QEvent::MouseMove, to, Qt::LeftButton);
        QCOMPARE(asked, requests);
        QCOMPARE(item->pressPos(), pressKept ? QPointF(5, 5) : QPointF());
    }
};

PENVIK_GUI_TEST_MAIN(TestItemTrackers)
#include "tst_itemtrackers.moc"
