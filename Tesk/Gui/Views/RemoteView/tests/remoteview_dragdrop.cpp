// The remote view editor's drag and drop over a working project, and the geometry the canvas
// writes back: drags run through a runner that delivers the drag's events at once, so every
// drop happens offscreen and in-process.
#include "TeskGuiTest.h"

#include "DragDropEvents.h"
#include "RemoteViewRigs.h"
#include "tst_remoteview.h"

#include "Gui/Views/RemoteView/RemoteViewSteps.h"

#include "DataModel/view.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"

#include <QClipboard>
#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace RemoteViewRigs;
using P7742::GUI::Views::RemoteView::CRemoteControlsScene;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;

namespace {

namespace DataModel = P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

// Installs a drag runner for the life of the object; the previous one comes back after.
class ScopedRunner
{
public:
    explicit ScopedRunner(CRemoteViewContentWidget::DragRunner runner)
        : m_previous(CRemoteViewContentWidget::setDragRunner(std::move(runner)))
    {
    }
    ~ScopedRunner() { CRemoteViewContentWidget::setDragRunner(std::move(m_previous)); }

private:
    CRemoteViewContentWidget::DragRunner m_previous;
};

// A shown canvas of 400 x 300 over the 800 x 600 design area.
struct DragRig : CanvasRig
{
    explicit DragRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : CanvasRig(driver)
    {
        canvas.resize(400, 300);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    }
    QWidget *target() { return canvas.viewport(); }
    QPoint atScene(const QPointF &p) { return canvas.mapFromScene(p); }
    QGraphicsItem *graphics(quint64 id) { return canvas.remoteScene()->findControl(id)->graphicsItem(); }
    int steps() { return undo().count(); }
};

// A palette's payload: items of the type (switches unless told; ids 9001...) at the rectangles
// with the joined ids and function keys (of the target type) given, dragged from (0, 0), without
// hot spot; empty when the type makes no item.
QByteArray palettePayload(const QList<QRectF> &rects, const QList<int> &joined, const QStringList &keys = {},
                          quorvel::Gui::RemoteControlType type = quorvel::Gui::RCT_Switch,
                          quorvel::Gui::TargetType target = quorvel::Gui::TT_DirectAccess)
{
    CGraphicsRemoteItemMimeData payload;
    std::vector<std::unique_ptr<CControlData>> items;
    for (int i = 0; i < rects.size(); ++i) {
        std::unique_ptr<CControlData> item(CControlData::createItem(type));
        if (!item)
            return {};
        item->setUniqueId(quint64(9001 + i));
        item->setRect(QRectF(QPointF(0, 0), rects[i].size()));
        item->setPos(rects[i].topLeft());
        item->setJoinedId(ushort(joined.value(i)));
        if (!keys.value(i).isEmpty())
            item->setTargetType(target);
        payload.append(item.get());
        if (!keys.value(i).isEmpty())
            payload.setFunctionKey(quint64(9001 + i), keys[i]);
        items.push_back(std::move(item));
    }
    return payload.data();
}

std::unique_ptr<QMimeData> mimeOf(const QByteArray &payload)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload);
    return data;
}

} // namespace

// Copies dropped from a palette: placed from the drop point, overflow at the bottom in steps
// of the spacing (12), a block moved inside whole with one new joined id, bindings to what the
// project lacks removed.
void TestRemoteView::dropCopies_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<int>>("joined");
    QTest::addColumn<int>("keyed"); // 0 none, 1 a property of the project, 2 of a device it lacks
    QTest::addColumn<QPointF>("dropAt");
    QTest::addColumn<QList<QRectF>>("expected");
    const QList<QRectF> row = { { 10, 590, 40, 24 }, { 60, 590, 40, 24 }, { 110, 590, 40, 24 } };
    QTest::newRow("beyond the bottom: flush, one, two, three steps right")
        << row << QList<int>() << 0 << QPointF(50, 50)
        << QList<QRectF> { { 72, 576, 40, 24 }, { 134, 576, 40, 24 }, { 196, 576, 40, 24 } };
    QTest::newRow("inside: relative positions kept")
        << QList<QRectF> { { 0, 0, 40, 24 }, { 50, 30, 40, 24 } } << QList<int>() << 0 << QPointF(100, 80)
        << QList<QRectF> { { 100, 80, 40, 24 }, { 150, 110, 40, 24 } };
    QTest::newRow("above and left: raised to 0")
        << QList<QRectF> { { -30, -20, 40, 24 } } << QList<int>() << 0 << QPointF(10, 5)
        << QList<QRectF> { { 0, 0, 40, 24 } };
    QTest::newRow("a block beyond the right edge shifts left whole")
        << QList<QRectF> { { 700, 100, 40, 24 }, { 750, 130, 40, 24 } } << QList<int> { 4, 4 } << 0
        << QPointF(60, 0) << QList<QRectF> { { 710, 100, 40, 24 }, { 760, 130, 40, 24 } };
    QTest::newRow("a binding of the project kept")
        << QList<QRectF> { { 0, 0, 40, 24 } } << QList<int>() << 1 << QPointF(20, 20)
        << QList<QRectF> { { 20, 20, 40, 24 } };
    QTest::newRow("a binding to a device the project lacks removed")
        << QList<QRectF> { { 0, 0, 40, 24 } } << QList<int>() << 2 << QPointF(20, 20)
        << QList<QRectF> { { 20, 20, 40, 24 } };
}

void TestRemoteView::dropCopies()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<int>, joined);
    QFETCH(int, keyed);
    QFETCH(QPointF, dropAt);
    QFETCH(QList<QRectF>, expected);
    DragRig rig(m_driver.get());
    QCOMPARE(rig.canvas.mapToScene(QPoint(0, 0)), QPointF(0, 0));
    const QString projectKey = rig.p.loaded.toString();
    const QString foreignKey = CDevicePropertyKey(4242, 1, rig.p.loaded.propertyName(), 0).toString();
    QStringList keys;
    if (keyed)
        keys << (keyed == 1 ? projectKey : foreignKey);
    const auto data = mimeOf(palettePayload(rects, joined, keys));
    QSignalSpy dropped(&rig.canvas, &CRemoteViewContentWidget::droppedRemoteItemCopy);
    const int steps = rig.steps();
    QCOMPARE(DragDropEvents::dragAndDrop(rig.target(), rig.atScene(dropAt), data.get(), Qt::CopyAction),
             Qt::CopyAction);
    QCOMPARE(rig.steps(), steps + 1);
    QCOMPARE(rig.lastText(), QStringLiteral("Added %1 controls").arg(rects.size()));
    QCOMPARE(dropped.count(), 1);
    const QList<quint64> ids = rig.showAdded();
    QCOMPARE(ids.size(), expected.size());
    QSet<ushort> blocks;
    for (int i = 0; i < ids.size(); ++i) {
        const CRemoteControlRecord copy = readItem(rig.c(), ids[i], DataModel::VM_Geometry | DataModel::VM_JoinedId
                                                   | DataModel::VM_Key);
        QCOMPARE(copy.geometry(), expected[i]);
        if (!joined.isEmpty())
            blocks << copy.joinedId();
        if (keyed)
            QCOMPARE(copy.functionKey().toString(), keyed == 1 ? projectKey : QString());
    }
    if (!joined.isEmpty()) {
        QCOMPARE(blocks.size(), 1);
        QVERIFY(!blocks.contains(0));
    }
}

// Bindings a drop keeps or removes, against a paste of the same payload: both check them alike,
// so a channel strip on a channel of another project and a binding to a snapshot or view the
// project lacks lose it either way.
void TestRemoteView::dropBindings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("key"); // 0 a channel of the project, 1 of another project, 2 a snapshot
                                  // it lacks, 3 its view, 4 a view it lacks
    QTest::addColumn<bool>("dropKept");
    QTest::addColumn<bool>("pasteKept");
    QTest::newRow("channel of the project") << int(quorvel::Gui::RCT_Channel) << int(quorvel::Gui::TT_DirectAccess) << 0
                                            << true << true;
    QTest::newRow("channel of another project") << int(quorvel::Gui::RCT_Channel)
                                                << int(quorvel::Gui::TT_DirectAccess) << 1 << false << false;
    QTest::newRow("snapshot the project lacks") << int(quorvel::Gui::RCT_Switch) << int(quorvel::Gui::TT_Snapshot) << 2
                                                << false << false;
    QTest::newRow("view of the project") << int(quorvel::Gui::RCT_Switch) << int(quorvel::Gui::TT_View) << 3 << true
                                         << true;
    QTest::newRow("view the project lacks") << int(quorvel::Gui::RCT_Switch) << int(quorvel::Gui::TT_View) << 4
                                            << false << false;
}

void TestRemoteView::dropBindings()
{
    QFETCH(int, type);
    QFETCH(int, target);
    QFETCH(int, key);
    QFETCH(bool, dropKept);
    QFETCH(bool, pasteKept);
    DragRig rig(m_driver.get());
    using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    const QString keys[] = { CDeviceChannelKey(rig.p.tovan, 1).toString(), CDeviceChannelKey(4242, 1).toString(),
                             QStringLiteral("999999"), QString::number(rig.p.remoteView), QStringLiteral("999999") };
    const QByteArray payload = palettePayload({ { 0, 0, 40, 24 } }, {}, { keys[key] },
                                              quorvel::Gui::RemoteControlType(type), quorvel::Gui::TargetType(target));
    QVERIFY(!payload.isEmpty());
    const auto keptKey = [&] {
        const QList<quint64> ids = rig.showAdded();
        if (ids.size() != 1)
            return -1;
        return int(!readItem(rig.c(), ids[0], DataModel::VM_Key).functionKey().toString().isEmpty());
    };
    const auto data = mimeOf(payload);
    QCOMPARE(DragDropEvents::dragAndDrop(rig.target(), rig.atScene({ 20, 20 }), data.get(), Qt::CopyAction),
             Qt::CopyAction);
    QCOMPARE(keptKey(), int(dropKept));
    auto *clip = new QMimeData;
    clip->setData(CGraphicsRemoteItemMimeData::mimeFormat(), payload);
    QApplication::clipboard()->setMimeData(clip);
    rig.canvas.paste();
    QCOMPARE(keptKey(), int(pasteKept));
    QApplication::clipboard()->clear();
}

// Three items dragged by one of them into another canvas: copies with their relative positions,
// the held item's copy first; the dragged items go back where they were, without undo step.
void TestRemoteView::dragToAnotherCanvas()
{
    DragRig rig(m_driver.get());
    CRemoteViewContentWidget other(rig.p.remoteView);
    other.setResolution(QSize(800, 600));
    other.resize(400, 300);
    const QList<QRectF> rects = { { 100, 100, 40, 24 }, { 160, 100, 40, 24 }, { 100, 150, 40, 24 } };
    QList<quint64> ids;
    for (const QRectF &r : rects)
        ids << addStored(rig.canvas, rig.c(), r);
    rig.canvas.setSelectedItems(ids, ids[1]);
    int stepsInDrag = -1;
    const ScopedRunner runner([&](QDrag *drag, Qt::DropActions supported, Qt::DropAction preferred) {
        [&] {
            QCOMPARE(supported, Qt::CopyAction | Qt::MoveAction);
            QCOMPARE(preferred, Qt::MoveAction);
            QCOMPARE(rig.canvas.runningDrag(), drag);
        }();
        // The items follow the cursor over their own canvas first (stored as they go) ...
        DragDropEvents::enter(rig.target(), rig.atScene({ 170, 110 }), drag->mimeData());
        DragDropEvents::move(rig.target(), rig.atScene({ 190, 120 }), drag->mimeData());
        DragDropEvents::leave(rig.target());
        stepsInDrag = rig.steps();
        // ... and are dropped on the other one, 200 right and 300 down of where the drag began.
        return DragDropEvents::dragAndDrop(other.viewport(), other.mapFromScene(QPointF(370, 410)),
                                           drag->mimeData(), supported);
    });
    const int steps = rig.steps();
    QCOMPARE(rig.canvas.drag(rig.graphics(ids[1]), QPointF(170, 110)), Qt::CopyAction);
    QVERIFY(!rig.canvas.runningDrag());
    QCOMPARE(stepsInDrag, steps);
    QCOMPARE(rig.steps(), steps + 1);
    QCOMPARE(rig.lastText(), QStringLiteral("Added 3 controls"));
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(storedGeometry(rig.c(), ids[i]), rects[i]);
    const QList<quint64> copies = rig.showAdded();
    QCOMPARE(copies.size(), 3);
    QCOMPARE(storedGeometry(rig.c(), copies[0]), rects[1].translated(200, 300));
    // The others follow in the order of the scene's selection.
    QList<QRectF> others = { storedGeometry(rig.c(), copies[1]), storedGeometry(rig.c(), copies[2]) };
    if (others[0] != rects[0].translated(200, 300))
        std::swap(others[0], others[1]);
    QCOMPARE(others, QList<QRectF>({ rects[0].translated(200, 300), rects[2].translated(200, 300) }));
}

// Dragging inside the own canvas: a move is one undo step that undo reverts; with Alt the items
// are copied and stay; a cancelled drag puts every item back where it was, storing nothing and
// leaving the project unmodified.
void TestRemoteView::dragInsideCanvas_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("action");
    QTest::addColumn<QPointF>("moved"); // where the dragged item is stored afterwards
    QTest::addColumn<QString>("step");
    QTest::newRow("move") << int(Qt::NoModifier) << true << int(Qt::MoveAction) << QPointF(150, 130)
                          << QStringLiteral("Changed 2 controls");
    QTest::newRow("Alt copies") << int(Qt::AltModifier) << true << int(Qt::CopyAction) << QPointF(100, 100)
                                << QStringLiteral("Added 2 controls");
    QTest::newRow("cancelled") << int(Qt::NoModifier) << false << int(Qt::IgnoreAction) << QPointF(100, 100)
                               << QString();
}

void TestRemoteView::dragInsideCanvas()
{
    QFETCH(int, modifiers);
    QFETCH(bool, drop);
    QFETCH(int, action);
    QFETCH(QPointF, moved);
    QFETCH(QString, step);
    DragRig rig(m_driver.get());
    const quint64 a = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 });
    const quint64 b = addStored(rig.canvas, rig.c(), { 200, 100, 40, 24 });
    rig.canvas.setSelectedItems({ a, b }, a);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    const ScopedRunner runner([&](QDrag *drag, Qt::DropActions supported, Qt::DropAction) {
        const QPoint to = rig.atScene({ 160, 140 });
        DragDropEvents::enter(rig.target(), rig.atScene({ 110, 110 }), drag->mimeData(), supported, keys);
        DragDropEvents::move(rig.target(), to, drag->mimeData(), supported, keys);
        if (!drop) {
            // Escape: the drag leaves without a drop.
            DragDropEvents::leave(rig.target());
            return Qt::IgnoreAction;
        }
        QDropEvent event(to, supported, drag->mimeData(), Qt::LeftButton, keys);
        QApplication::sendEvent(rig.target(), &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    });
    const int steps = rig.steps();
    rig.c().clearProjectModified();
    QCOMPARE(int(rig.canvas.drag(rig.graphics(a), QPointF(110, 110))), action);
    QCOMPARE(storedGeometry(rig.c(), a).topLeft(), moved);
    QCOMPARE(rig.steps(), steps + (step.isEmpty() ? 0 : 1));
    QCOMPARE(rig.c().isProjectModified(), !step.isEmpty());
    if (step.isEmpty()) {
        QCOMPARE(storedGeometry(rig.c(), b).topLeft(), QPointF(200, 100));
        QCOMPARE(rig.graphics(a)->pos(), QPointF(100, 100));
        QCOMPARE(rig.graphics(b)->pos(), QPointF(200, 100));
        return;
    }
    QCOMPARE(rig.lastText(), step);
    if (action == Qt::MoveAction) {
        QCOMPARE(storedGeometry(rig.c(), b).topLeft(), QPointF(250, 130));
        rig.undo().undo(false);
        QCOMPARE(storedGeometry(rig.c(), a).topLeft(), QPointF(100, 100));
        QCOMPARE(storedGeometry(rig.c(), b).topLeft(), QPointF(200, 100));
    } else {
        const QList<quint64> copies = rig.showAdded();
        QCOMPARE(copies.size(), 2);
        QCOMPARE(storedGeometry(rig.c(), copies[0]).topLeft(), QPointF(150, 130));
    }
}

// A drag of the own items near the border scrolls 750 ms after it got there, then every
// 150 ms; the cursor outside the viewport scrolls nothing; back inside the timer goes; a copy
// move or a leave stops it.
void TestRemoteView::dragAutoScroll()
{
    DragRig rig(m_driver.get());
    const quint64 a = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 });
    rig.canvas.setSelectedItems({ a }, a);
    QScrollBar *bar = rig.canvas.verticalScrollBar();
    const ScopedRunner runner([&](QDrag *drag, Qt::DropActions supported, Qt::DropAction) {
        [&] {
            const QMimeData *data = drag->mimeData();
            const int h = rig.target()->height();
            DragDropEvents::enter(rig.target(), { 120, 110 }, data, supported);
            QCOMPARE(rig.canvas.dragAutoScrollInterval(), 0);
            DragDropEvents::move(rig.target(), { 120, h - 5 }, data, supported);
            QCOMPARE(rig.canvas.dragAutoScrollInterval(), 750);
            QElapsedTimer clock;
            clock.start();
            QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 3000);
            QVERIFY(clock.elapsed() >= 700);
            QCOMPARE(rig.canvas.dragAutoScrollInterval(), 150);
            const int first = bar->value();
            QVERIFY(QMetaObject::invokeMethod(&rig.canvas, "onDragAutoScrollTimeout"));
            QCOMPARE(bar->value(), first + bar->singleStep());
            // Beyond the bottom: the timer runs, nothing scrolls.
            DragDropEvents::move(rig.target(), { 120, h + 30 }, data, supported);
            const int held = bar->value();
            QVERIFY(QMetaObject::invokeMethod(&rig.canvas, "onDragAutoScrollTimeout"));
            QCOMPARE(bar->value(), held);
            DragDropEvents::move(rig.target(), { 120, h / 2 }, data, supported);
            QCOMPARE(rig.canvas.dragAutoScrollInterval(), 0);
            // Turned into a copy (Alt) in the margin, or gone out through it: the scrolling stops,
            // and a timeout then scrolls nothing and moves no item.
            const auto stopsAfter = [&](const std::function<void()> &step) {
                DragDropEvents::move(rig.target(), { 120, h - 5 }, data, supported);
                QCOMPARE(rig.canvas.dragAutoScrollInterval(), 750);
                step();
                QCOMPARE(rig.canvas.dragAutoScrollInterval(), 0);
                const int kept = bar->value();
                const QPointF at = rig.graphics(a)->pos();
                const QRectF stored = storedGeometry(rig.c(), a);
                QVERIFY(QMetaObject::invokeMethod(&rig.canvas, "onDragAutoScrollTimeout"));
                QCOMPARE(bar->value(), kept);
                QCOMPARE(rig.graphics(a)->pos(), at);
                QCOMPARE(storedGeometry(rig.c(), a), stored);
            };
            stopsAfter([&] { DragDropEvents::move(rig.target(), { 120, h - 4 }, data, supported, Qt::AltModifier); });
            stopsAfter([&] { DragDropEvents::leave(rig.target()); });
        }();
        return Qt::IgnoreAction;
    });
    rig.canvas.drag(rig.graphics(a), QPointF(110, 110));
    QCOMPARE(rig.canvas.dragAutoScrollInterval(), 0);
    // A drag from elsewhere does not scroll the canvas.
    const auto data = mimeOf(palettePayload({ { 0, 0, 40, 24 } }, {}));
    const int held = bar->value();
    DragDropEvents::enter(rig.target(), { 120, 110 }, data.get(), Qt::CopyAction);
    QVERIFY(DragDropEvents::move(rig.target(), { 120, rig.target()->height() - 5 }, data.get(), Qt::CopyAction));
    QCOMPARE(rig.canvas.dragAutoScrollInterval(), 0);
    QCOMPARE(bar->value(), held);
    DragDropEvents::leave(rig.target());
}

// An item's drag request starts the drag and gets its action; nothing drags in operate mode;
// other formats and damaged payloads are refused at entry, move and drop.
void TestRemoteView::dragRefusals()
{
    DragRig rig(m_driver.get());
    const quint64 a = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 });
    rig.canvas.setSelectedItems({ a }, a);
    int runs = 0;
    const ScopedRunner runner([&](QDrag *, Qt::DropActions, Qt::DropAction) {
        ++runs;
        return Qt::MoveAction;
    });
    auto *object = dynamic_cast<QObject *>(rig.graphics(a));
    QVERIFY(object);
    Qt::DropAction result = Qt::IgnoreAction;
    QVERIFY(QMetaObject::invokeMethod(object, "dragRequest", Q_ARG(QPointF, QPointF(110, 110)),
                                      Q_ARG(Qt::DropAction *, &result)));
    QCOMPARE(runs, 1);
    QCOMPARE(result, Qt::MoveAction);

    rig.canvas.setWorkMode(quorvel::Gui::Graphics::WM_Operate);
    QCOMPARE(rig.canvas.drag(rig.graphics(a), QPointF(110, 110)), Qt::IgnoreAction);
    QCOMPARE(runs, 1);
    rig.canvas.setWorkMode(quorvel::Gui::Graphics::WM_Edit);

    const int steps = rig.steps();
    QMimeData text;
    text.setText(QStringLiteral("not controls"));
    auto damaged = mimeOf(QByteArray("\x00\x00\x00\x07junk", 8));
    for (const QMimeData *data : { static_cast<const QMimeData *>(&text), static_cast<const QMimeData *>(damaged.get()) }) {
        const bool payload = data == damaged.get();
        QCOMPARE(DragDropEvents::enter(rig.target(), { 50, 50 }, data, Qt::CopyAction), payload);
        QCOMPARE(DragDropEvents::move(rig.target(), { 50, 50 }, data, Qt::CopyAction), payload);
        QCOMPARE(DragDropEvents::dragAndDrop(rig.target(), { 50, 50 }, data, Qt::CopyAction), Qt::IgnoreAction);
    }
    // A copy outside the design area is refused as well.
    rig.canvas.setResolution(QSize(100, 100));
    const auto outside = mimeOf(palettePayload({ { 0, 0, 40, 24 } }, {}));
    DragDropEvents::enter(rig.target(), { 350, 280 }, outside.get(), Qt::CopyAction);
    QVERIFY(!DragDropEvents::move(rig.target(), { 350, 280 }, outside.get(), Qt::CopyAction));
    DragDropEvents::leave(rig.target());
    QCOMPARE(DragDropEvents::dragAndDrop(rig.target(), { 350, 280 }, outside.get(), Qt::CopyAction), Qt::IgnoreAction);
    QCOMPARE(rig.steps(), steps);
}

// A copy dropped on a canvas without project adds nothing: the drop is refused, so that the
// drag's source keeps its items, and no copy is announced.
void TestRemoteView::dropWithoutProject()
{
    CRemoteViewContentWidget canvas(1);
    canvas.setResolution(QSize(800, 600));
    canvas.resize(400, 300);
    const auto data = mimeOf(palettePayload({ { 0, 0, 40, 24 } }, {}));
    QSignalSpy dropped(&canvas, &CRemoteViewContentWidget::droppedRemoteItemCopy);
    QCOMPARE(DragDropEvents::dragAndDrop(canvas.viewport(), { 50, 50 }, data.get(), Qt::CopyAction),
             Qt::IgnoreAction);
    QCOMPARE(dropped.count(), 0);
}

// Geometry the canvas writes back marks the project modified, except on a large EQ view, whose
// layout follows its window.
void TestRemoteView::geometryWritesModify_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<bool>("modified");
    QTest::newRow("remote view") << int(DataModel::VT_RemoteView) << true;
    QTest::newRow("large EQ view") << int(DataModel::VT_LargeEqView) << false;
}

void TestRemoteView::geometryWritesModify()
{
    QFETCH(int, viewType);
    QFETCH(bool, modified);
    SettingsSandbox sandbox;
    ProjectFixture p(m_driver.get());
    const quint64 viewId = p.gui().addView(DataModel::ViewType(viewType), QStringLiteral("Canvas"),
                                           DataModel::CViewPropertiesRecord::VS_InUse);
    CRemoteViewContentWidget canvas(viewId);
    canvas.setResolution(QSize(800, 600));
    const quint64 id = addStored(canvas, p.controller(), { 100, 100, 40, 24 });
    QVERIFY(id);
    p.controller().clearProjectModified();
    canvas.remoteScene()->findControl(id)->setPos(QPointF(140, 120));
    QCOMPARE(storedGeometry(p.controller(), id).topLeft(), QPointF(140, 120));
    QCOMPARE(p.controller().isProjectModified(), modified);
}
