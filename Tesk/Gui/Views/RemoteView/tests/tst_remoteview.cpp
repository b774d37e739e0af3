// The remote view editor: selection blocks (joining, splitting, removing, filling from
// joined ids), the rubber band's geometry and auto-scroll, and the editor's arithmetic (List
// values, paste cascade, pinch steps).
#include "TeskGuiTest.h"

#include "Gui/Views/RemoteView/CPrivateSelectionBlocks.h"
#include "Gui/Views/RemoteView/CRubberBand.h"
#include "Gui/Views/RemoteView/CTrackingInfo.h"
#include "Gui/Views/RemoteView/RemoteViewSteps.h"

#include "Gui/GraphicsItems/CMultiSwitch.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/CViewHeader.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/view.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "Gui/Views/RemoteView/CSelectionBlocks.h"
#include "ProjectFixture.h"
#include "SettingsSandbox.h"
#include "Controller/AGuiInterface.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"

#include "CRemoteDriver.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSceneMouseEvent>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QMimeData>
#include <QSet>
#include <QPushButton>
#include <QWheelEvent>
#include <QSettings>
#include <QUndoCommand>

#include <QApplication>
#include <QCommonStyle>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <limits>
#include <memory>
#include <vector>

using namespace P7742::GUI::Views::RemoteView;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;
using ItemList = CPrivateSelectionBlocks::ItemList;

#include "tst_remoteview.h"

namespace {

// Items with ids 1..n and the given joined ids, and the blocks' notices as text.
struct BlockRig
{
    std::vector<std::unique_ptr<CGraphicsSwitch>> owned;
    CPrivateSelectionBlocks blocks;
    QStringList notices;

    explicit BlockRig(const QList<int> &joined)
    {
        for (int i = 0; i < joined.size(); ++i) {
            owned.push_back(std::make_unique<CGraphicsSwitch>(quint64(i + 1)));
            owned.back()->setJoinedId(ushort(joined[i]));
        }
        QObject::connect(
            &blocks, &CPrivateSelectionBlocks::joinedIdChanged, &blocks,
            [this](CControlData *item) {
                notices << QStringLiteral("%1=%2").arg(item->uniqueId()).arg(item->joinedId());
            });
        QObject::connect(&blocks, &CPrivateSelectionBlocks::currentBlockIdChanged, &blocks, [this] {
            notices << QStringLiteral("current %1").arg(blocks.currentBlockId());
        });
    }
    CControlData *at(int id) const { return owned[size_t(id - 1)].get(); }
    ItemList items(const QList<int> &ids) const
    {
        ItemList list;
        for (int id : ids)
            list << at(id);
        return list;
    }
    void fill() { blocks.setControls(items(allIds())); }
    QList<int> allIds() const
    {
        QList<int> ids;
        for (size_t i = 0; i < owned.size(); ++i)
            ids << int(i + 1);
        return ids;
    }
    QString joinedIds() const
    {
        QStringList ids;
        for (const auto &item : owned)
            ids << QString::number(item->joinedId());
        return ids.join(QLatin1Char(' '));
    }
};

// Counts the tracking timer's timeouts as the canvas receives them.
class TrackingReceiver : public QObject
{
    Q_OBJECT
public:
    int timeouts = 0;
    CTrackingInfo *info = nullptr;
    bool stopOnTimeout = false;

public Q_SLOTS:
    void onTrackingAutoScrollTimeout()
    {
        ++timeouts;
        if (stopOnTimeout)
            info->killTimer();
    }
};

// Receives the band's timer like the scene does and scrolls one step per timeout.
class ScrollReceiver : public QObject
{
    Q_OBJECT
public:
    CRubberBand *band = nullptr;
    QScrollArea *area = nullptr;
    QList<qint64> ticks;
    QElapsedTimer clock;

public Q_SLOTS:
    void onRubberBandTimeout()
    {
        ticks << clock.elapsed();
        band->scrollStep(area->horizontalScrollBar(), area->verticalScrollBar());
    }
};

} // namespace


void TestRemoteView::joining_data()
{
    QTest::addColumn<QList<int>>("joined"); // joined ids of items 1..n before
    QTest::addColumn<int>("current"); // current block before the join
    QTest::addColumn<QList<int>>("selected"); // items joined
    QTest::addColumn<QString>("after"); // joined ids afterwards
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("three unjoined, no block")
        << QList<int> { 0, 0, 0 } << 0 << QList<int> { 1, 2, 3 } << "1 1 1" << 1;
    QTest::newRow("smallest free id")
        << QList<int> { 1, 1, 0, 0, 3, 3 } << 0 << QList<int> { 3, 4 } << "1 1 2 2 3 3" << 2;
    QTest::newRow("under a current block")
        << QList<int> { 2, 2, 2, 0 } << 2 << QList<int> { 2, 4 } << "0 2 0 2" << 2;
    // The first item keeps the id of the block it left, which is free again.
    QTest::newRow("taken from another block, which dissolves")
        << QList<int> { 1, 1, 0, 0 } << 0 << QList<int> { 2, 3, 4 } << "0 1 1 1" << 1;
    QTest::newRow("first item's id still used elsewhere")
        << QList<int> { 5, 5, 5, 0 } << 0 << QList<int> { 1, 4 } << "1 5 5 1" << 1;
}

void TestRemoteView::joining()
{
    QFETCH(QList<int>, joined);
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    QFETCH(QString, after);
    QFETCH(int, currentAfter);
    BlockRig rig(joined);
    rig.fill();
    rig.blocks.setCurrentBlock(ushort(current));
    QCOMPARE(rig.blocks.currentBlockId(), ushort(current));
    const ItemList selection = rig.items(selected);
    QVERIFY(rig.blocks.addBlock(&selection));
    QCOMPARE(rig.joinedIds(), after);
    QCOMPARE(rig.blocks.currentBlockId(), ushort(currentAfter));
    QCOMPARE(rig.blocks.blockSize(ushort(currentAfter)), selected.size());
    QVERIFY(rig.blocks.isOnlyOneBlock(&selection));
    // Every change of an item's id was told (the records follow those notices).
    for (const QString &notice : std::as_const(rig.notices))
        if (!notice.startsWith(QLatin1String("current"))) {
            const int id = notice.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(notice.section(QLatin1Char('='), 1).toInt(), int(rig.at(id)->joinedId()));
        }
    // Every item whose id changed was told.
    for (int i = 1; i <= joined.size(); ++i)
        if (joined[i - 1] != int(rig.at(i)->joinedId()))
            QVERIFY2(
                rig.notices.contains(QStringLiteral("%1=%2").arg(i).arg(rig.at(i)->joinedId())),
                qPrintable(rig.notices.join(QLatin1Char(','))));
    const ItemList empty;
    QVERIFY(!rig.blocks.addBlock(&empty));
    QVERIFY(!rig.blocks.addBlock(nullptr));
}

void TestRemoteView::splittingAndRemoving()
{
    BlockRig rig({ 1, 1, 2, 2, 2 });
    rig.fill();
    // Removing one of two members dissolves the block.
    rig.blocks.removeItem(rig.at(1));
    QCOMPARE(rig.joinedIds(), QStringLiteral("0 0 2 2 2"));
    QVERIFY(!rig.blocks.block(1));
    QCOMPARE(rig.blocks.count(), 1);
    // Splitting the current block: members lose their id, one notice of the current block.
    rig.blocks.setCurrentBlock(2);
    rig.notices.clear();
    QVERIFY(rig.blocks.clearCurrentBlock());
    QCOMPARE(rig.joinedIds(), QStringLiteral("0 0 0 0 0"));
    QCOMPARE(rig.notices.filter(QStringLiteral("current")), QStringList { "current 0" });
    QCOMPARE(rig.notices.size(), 4);
    QVERIFY(!rig.blocks.clearCurrentBlock());
    // A replacement takes the old member's place and id.
    BlockRig other({ 3, 3, 0 });
    other.fill();
    other.blocks.replaceItem(other.at(2), other.at(3));
    QCOMPARE(other.joinedIds(), QStringLiteral("3 3 3"));
    QCOMPARE(*other.blocks.block(3), other.items({ 1, 3 }));
    // removeControls dissolves only the blocks it took members from.
    BlockRig many({ 1, 1, 2, 2, 2, 0 });
    many.fill();
    const ItemList taken = many.items({ 3 });
    QCOMPARE(many.blocks.searchAndRemove(&taken, nullptr), 1);
    QCOMPARE(many.joinedIds(), QStringLiteral("1 1 2 2 2 0"));
    QCOMPARE(many.blocks.blockSize(1), 2);
    QCOMPARE(many.blocks.blockSize(2), 2);
}

void TestRemoteView::fillingRestoresBlocks()
{
    // Items appended one by one, as a view loads: two records with id 4 rebuild block 4, and
    // the block current before the append stays current.
    BlockRig rig({ 1, 1, 4, 0, 4 });
    rig.blocks.addItem(rig.at(1));
    rig.blocks.addItem(rig.at(2));
    rig.blocks.setCurrentBlock(1);
    rig.notices.clear();
    for (int id : { 3, 4, 5 })
        rig.blocks.addItem(rig.at(id));
    QCOMPARE(rig.blocks.blockSize(4), 2);
    QCOMPARE(*rig.blocks.block(4), rig.items({ 3, 5 }));
    QCOMPARE(rig.blocks.currentBlockId(), ushort(1));
    QVERIFY(rig.notices.isEmpty());
    QVERIFY(!rig.blocks.addItem(rig.at(4)));
    QCOMPARE(rig.joinedIds(), QStringLiteral("1 1 4 0 4"));
}

void TestRemoteView::joinAfterClearIsSafe()
{
    BlockRig rig({ 3, 3, 0, 0 });
    rig.fill();
    rig.blocks.setCurrentBlock(3);
    rig.blocks.clear();
    QCOMPARE(rig.blocks.count(), 0);
    QCOMPARE(rig.blocks.currentBlockId(), ushort(3)); // clear() leaves the id
    rig.notices.clear();
    const ItemList selection = rig.items({ 3, 4 });
    QVERIFY(rig.blocks.addBlock(&selection));
    QCOMPARE(rig.notices.first(), QStringLiteral("current 0"));
    QCOMPARE(rig.blocks.currentBlockId(), ushort(1));
    QCOMPARE(rig.joinedIds(), QStringLiteral("3 3 1 1"));
}

void TestRemoteView::queries()
{
    BlockRig rig({ 1, 1, 3, 3, 0 });
    rig.fill();
    QCOMPARE(rig.blocks.newBlockId(), ushort(2));
    QCOMPARE(rig.blocks.newBlockIds(3), (QList<ushort> { 2, 4, 5 }));
    QCOMPARE(rig.blocks.blockSize(7), 0);
    rig.blocks.setCurrentBlock(7);
    QCOMPARE(rig.blocks.currentBlockId(), ushort(0));
    const ItemList part = rig.items({ 1 });
    const ItemList mixed = rig.items({ 1, 3 });
    const ItemList whole = rig.items({ 2, 1 });
    QVERIFY(!rig.blocks.isOnlyOneBlock(&part));
    QVERIFY(!rig.blocks.isOnlyOneBlock(&mixed));
    QVERIFY(rig.blocks.isOnlyOneBlock(&whole));
    // A single item of a block made while filling is dropped by setControls.
    BlockRig single({ 6, 0 });
    single.fill();
    QCOMPARE(single.blocks.count(), 0);
    QCOMPARE(single.joinedIds(), QStringLiteral("6 0"));
}

void TestRemoteView::bandGeometry_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("dragged up and left") << QPoint(100, 100) << QPoint(10, 10)
                                         << QRect(QPoint(10, 10), QPoint(100, 100)).normalized();
    QTest::newRow("beyond the top left")
        << QPoint(50, 50) << QPoint(-30, 0) << QRect(QPoint(1, 1), QPoint(50, 50));
    QTest::newRow("beyond the bottom right")
        << QPoint(50, 50) << QPoint(900, 700) << QRect(QPoint(50, 50), QPoint(199, 149));
}

void TestRemoteView::bandGeometry()
{
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, pointer);
    QFETCH(QRect, geometry);
    QWidget viewport;
    viewport.resize(200, 150);
    CRubberBand band(anchor, viewport.size(), QRubberBand::Rectangle, &viewport);
    QCOMPARE(band.geometry().topLeft(), anchor);
    band.setMousePos(pointer);
    QCOMPARE(band.geometry(), geometry);
    QVERIFY(band.geometry().left() >= 1 && band.geometry().right() <= 199);
}

void TestRemoteView::bandAutoScroll()
{
    QScrollArea area;
    area.resize(200, 150);
    auto *content = new QWidget;
    content->resize(180, 400);
    area.setWidget(content);
    area.show();
    QScrollBar *bar = area.verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, 2000);
    bar->setSingleStep(bar->maximum() / 3 + 1);
    CRubberBand band(QPoint(20, 20), area.viewport()->size(), QRubberBand::Rectangle,
                     area.viewport());
    // Below the viewport with room to scroll down: direction (0, 1); inside: none.
    const QPoint below(20, area.viewport()->height() + 30);
    QCOMPARE(CRubberBand::directionTowards(below, area.viewport()->size(),
                                           area.horizontalScrollBar(), bar),
             QPoint(0, 1));
    QCOMPARE(CRubberBand::directionTowards(QPoint(20, 20), area.viewport()->size(),
                                           area.horizontalScrollBar(), bar),
             QPoint(0, 0));
    band.setScrollDirection(QPoint(0, 1));
    ScrollReceiver receiver;
    receiver.band = &band;
    receiver.area = &area;
    receiver.clock.start();
    band.startTimer(&receiver);
    QVERIFY(band.isTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(!band.isTimerActive(), 5000);
    QCOMPARE(bar->value(), bar->maximum());
    // Three steps reach the maximum, the fourth timeout finds nothing to scroll.
    QCOMPARE(receiver.ticks.size(), 4);
    for (int i = 1; i < receiver.ticks.size(); ++i)
        QVERIFY2(receiver.ticks[i] - receiver.ticks[i - 1] >= CRubberBand::scrollInterval - 20,
                 qPrintable(QString::number(receiver.ticks[i] - receiver.ticks[i - 1])));
    QCOMPARE(band.anchor(), QPoint(20, 20 - 3 * bar->singleStep()));
    // At the maximum there is no direction down any more.
    QCOMPARE(CRubberBand::directionTowards(below, area.viewport()->size(),
                                           area.horizontalScrollBar(), bar),
             QPoint(0, 0));
}

void TestRemoteView::listValues_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QVector<double>>("values");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("0 to 3 by 1") << 0.0 << 3.0 << 1.0 << QVector<double> { 0, 1, 2, 3 };
    // Adding 0.1 three times gives 0.30000000000000004, above the maximum.
    QTest::newRow("0 to 0.3 by 0.1") << 0.0 << 0.3 << 0.1 << QVector<double> { 0, 0.1, 0.2, 0.3 };
    QTest::newRow("step not reaching the maximum")
        << 1.0 << 2.0 << 0.4 << QVector<double> { 1, 1.4, 1.8 };
    QTest::newRow("step 0") << 0.0 << 3.0 << 0.0 << QVector<double> { 0, 3 };
    QTest::newRow("negative step") << -1.0 << 1.0 << -0.5 << QVector<double> { -1, 1 };
    QTest::newRow("step not a number") << 0.0 << 1.0 << nan << QVector<double> { 0, 1 };
    QTest::newRow("infinite step") << 0.0 << 1.0 << inf << QVector<double> { 0, 1 };
    QTest::newRow("one value, step 0") << 2.0 << 2.0 << 0.0 << QVector<double> { 2 };
    QTest::newRow("maximum below minimum") << 3.0 << 1.0 << 1.0 << QVector<double> {};
}

void TestRemoteView::listValues()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QVector<double>, values);
    bool cut = true;
    const QVector<double> listed = listValueSteps(minimum, maximum, step, &cut);
    QVERIFY(!cut);
    QCOMPARE(listed.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(qAbs(listed[i] - values[i]) < 1e-12,
                 qPrintable(QString::number(listed[i], 'g', 17)));
}

void TestRemoteView::pasteCascade()
{
    QCOMPARE(pasteCascadeStep(0, 0), QPointF(1, 1));
    QCOMPARE(pasteCascadeStep(12, 0), QPointF(12, 0));
    // Twins at the copied place and one step away: the copies end two steps away.
    const QPointF step(12, 6);
    QCOMPARE(
        cascadeOffset(step, 2, [step](const QPointF &at) { return at == QPointF() || at == step; }),
        2 * step);
    // Twins everywhere (a spacing of 0 on both axes would never leave them): bounded rounds.
    int asked = 0;
    QCOMPARE(
        cascadeOffset(pasteCascadeStep(0, 0), 3, [&asked](const QPointF &) { return ++asked; }),
        QPointF(4, 4));
    QCOMPARE(asked, 4);
    QCOMPARE(cascadeOffset(step, 0, [](const QPointF &) { return false; }), QPointF());
    bool cut = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut at 10000 entries"));
    QCOMPARE(listValueSteps(0, 1e6, 1, &cut).size(), maxListValues);
    QVERIFY(cut);
}

void TestRemoteView::pinchSteps_data()
{
    QTest::addColumn<QList<double>>("scales");
    QTest::addColumn<QList<int>>("requests");
    QTest::newRow("first step at 1.3")
        << QList<double> { 1.1, 1.29, 1.31 } << QList<int> { 0, 0, 1 };
    QTest::newRow("then every 0.1")
        << QList<double> { 1.31, 1.39, 1.41, 1.52, 1.45 } << QList<int> { 1, 0, 1, 1, 0 };
    QTest::newRow("out first at 0.7")
        << QList<double> { 0.8, 0.69, 0.65, 0.59 } << QList<int> { 0, -1, 0, -1 };
    QTest::newRow("in, then back out") << QList<double> { 1.31, 1.19 } << QList<int> { 1, -1 };
}

void TestRemoteView::pinchSteps()
{
    QFETCH(QList<double>, scales);
    QFETCH(QList<int>, requests);
    CPinchZoomSteps pinch;
    pinch.begin();
    QList<int> asked;
    for (double scale : scales)
        asked << pinch.update(scale);
    QCOMPARE(asked, requests);
}

void TestRemoteView::trackingKeepsInside_data()
{
    QTest::addColumn<QRectF>("proposed");
    QTest::addColumn<QRectF>("kept");
    // Design area (0, 0, 400, 300), margin 8: bounds 8 .. 392 and 8 .. 292.
    QTest::newRow("inside") << QRectF(50, 50, 100, 40) << QRectF(50, 50, 100, 40);
    QTest::newRow("left edge beyond") << QRectF(-20, 50, 120, 40) << QRectF(8, 50, 92, 40);
    QTest::newRow("right edge beyond, narrower")
        << QRectF(350, 50, 100, 40) << QRectF(350, 50, 42, 40);
    QTest::newRow("bottom edge beyond") << QRectF(50, 280, 100, 40) << QRectF(50, 280, 100, 12);
    QTest::newRow("wholly beyond the top left") << QRectF(-50, -50, 20, 20) << QRectF(8, 8, 0, 0);
}

void TestRemoteView::trackingKeepsInside()
{
    QFETCH(QRectF, proposed);
    QFETCH(QRectF, kept);
    QCOMPARE(CTrackingInfo::keepInside(proposed, QRectF(0, 0, 400, 300), 8), kept);
}

void TestRemoteView::trackingTimer()
{
    CTrackingInfo none;
    QCOMPARE(none.uniqueId(), 0u);
    QCOMPARE(int(none.trackerHandle()), 1);
    QCOMPARE(int(none.trackReason()), 1);
    QCOMPARE(none.timerInterval(), CTrackingInfo::LongInterval);
    QVERIFY(!none.isTimerActive());

    CTrackingInfo info(12, quorvel::Gui::Graphics::Items::TH_Right,
                       quorvel::Gui::Graphics::Items::TMR_Tracking, QRectF(1, 2, 3, 4));
    QCOMPARE(info.trackRect(), QRectF(1, 2, 3, 4));
    QCOMPARE(info.undoItemRect(), QRectF(0, 0, 0, 0));
    TrackingReceiver receiver;
    receiver.info = &info;
    info.setTimerInterval(CTrackingInfo::ShortInterval); // no timer: nothing
    QVERIFY(!info.isTimerActive());
    info.startTimer(CTrackingInfo::ShortInterval, &receiver);
    QCOMPARE(info.timerInterval(), CTrackingInfo::ShortInterval);
    QTRY_VERIFY_WITH_TIMEOUT(receiver.timeouts >= 1, 2000);
    // The mouse keeps moving at the border: the same timer at 750 ms.
    info.setTimerInterval(CTrackingInfo::LongInterval);
    QCOMPARE(info.timerInterval(), CTrackingInfo::LongInterval);
    info.startTimer(CTrackingInfo::ShortInterval, &receiver);
    QCOMPARE(info.timerInterval(), CTrackingInfo::ShortInterval);
    // Stopped from within its own timeout, as the canvas does when the tracking is over.
    receiver.stopOnTimeout = true;
    const int before = receiver.timeouts;
    QTRY_VERIFY_WITH_TIMEOUT(!info.isTimerActive(), 2000);
    QCOMPARE(receiver.timeouts, before + 1);
    QCOMPARE(info.timerInterval(), CTrackingInfo::LongInterval); // no timer any more
}

void TestRemoteView::regions_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("regions");
    // A 300 x 200 viewport, margin 20.
    QTest::newRow("middle") << QPoint(150, 100) << 0;
    QTest::newRow("on the left margin") << QPoint(20, 100) << int(VR_NearLeft);
    QTest::newRow("just inside it") << QPoint(21, 100) << 0;
    QTest::newRow("near bottom right") << QPoint(280, 185) << int(VR_NearRight | VR_NearBottom);
    QTest::newRow("beyond the left, near top")
        << QPoint(-5, 3) << int(VR_NearLeft | VR_NearTop | VR_BeyondLeft);
    QTest::newRow("beyond right and bottom")
        << QPoint(301, 201) << int(VR_NearRight | VR_NearBottom | VR_BeyondRight | VR_BeyondBottom);
    QTest::newRow("on the right edge") << QPoint(300, 100) << int(VR_NearRight);
}

void TestRemoteView::regions()
{
    QFETCH(QPoint, pos);
    QFETCH(int, regions);
    QCOMPARE(viewportRegions(pos, QSize(300, 200), 20), regions);
}

void TestRemoteView::regionMargin()
{
    // The application style answers 20; a style without the metric gives 10.
    QCOMPARE(autoScrollMargin(QApplication::style()), 20);
    QCommonStyle plain;
    QCOMPARE(autoScrollMargin(&plain), 10);
}


TestRemoteView::TestRemoteView() = default;
TestRemoteView::~TestRemoteView() = default;

TESK_GUI_TEST_MAIN(TestRemoteView)
#include "tst_remoteview.moc"
