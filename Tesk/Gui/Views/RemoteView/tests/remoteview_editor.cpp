// The remote view editor over a working project: the item view with its scene and value road,
// arrangement, clipboard and deletion, the large EQ view and tracking (the remote view and its
// canvas in remoteview_canvas.cpp).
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
#include "Gui/mainWindow/CMainWindow.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/view.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "Gui/Views/RemoteView/CSelectionBlocks.h"
#include "MessageCapture.h"
#include "ProjectFixture.h"
#include "SettingsSandbox.h"
#include "Controller/AGuiInterface.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"

#include "CRemoteDriver.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannel2WayTV.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Graphics/Items/graphicsSelectionTracker.h"
#include "Graphics/Items/graphicsTrackingHandle.h"
#include "Graphics/Items/graphicsEq_.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsFader.h"
#include "Graphics/Items/graphicsSlider.h"
#include "Graphics/Items/graphicsMeter.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSimpleText.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSceneMouseEvent>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QMimeData>
#include <QSet>
#include <QPushButton>
#include <QWheelEvent>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUndoCommand>

#include <QApplication>
#include <QCommonStyle>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <limits>
#include <map>
#include <typeinfo>
#include <memory>
#include <vector>

using namespace P7742::GUI::Views::RemoteView;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;
using ItemList = CPrivateSelectionBlocks::ItemList;

#include "tst_remoteview.h"
#include "RemoteViewRigs.h"

using namespace RemoteViewRigs;

// ---- The item view, its scene and the value road --------------------------------------------

namespace {

namespace Items = quorvel::Gui::Graphics::Items;
namespace Gui = quorvel::Gui;
using P7742::DataModel::CRemoteControlRecord;
namespace DataModel = P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;

// A switch that counts the view changes it is told of.
class CountingSwitch : public CGraphicsSwitch
{
public:
    using CGraphicsSwitch::CGraphicsSwitch;
    void OnViewChange(ViewChange change, const QVariant &value) override
    {
        ++viewChanges;
        CGraphicsSwitch::OnViewChange(change, value);
    }
    int viewChanges = 0;
};

// A shown view of 400 x 300 holding switches with ids 1..n at the given rectangles.
struct SceneRig
{
    CRemoteItemView view { nullptr, false };
    QList<CControlData *> items;

    explicit SceneRig(const QList<QRectF> &rects, const QList<int> &joined = {})
    {
        view.resize(400, 300);
        view.remoteScene()->setSceneRect(0, 0, 800, 600);
        for (int i = 0; i < rects.size(); ++i) {
            auto *item = new CountingSwitch(quint64(i + 1));
            item->setRect(QRectF(QPointF(0, 0), rects[i].size()));
            item->setPos(rects[i].topLeft());
            if (i < joined.size())
                item->setJoinedId(ushort(joined[i]));
            item->setParentItem(view.mainWidget());
            view.remoteScene()->appendItem(item);
            items << item;
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QPoint at(int id) const
    {
        return view.mapFromScene(items[id - 1]->rectangle().center());
    }
    QList<quint64> selected() const
    {
        QList<quint64> ids = view.selectedItemIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// A shown canvas of 400 x 300 over an 800 x 600 design area, without project, holding switch 3
// (at the geometry given, if any).
struct TrackingCanvas
{
    CRemoteViewContentWidget canvas { 0 };
    CGraphicsSwitch *item = nullptr;

    explicit TrackingCanvas(const QRectF &geometry = QRectF())
    {
        canvas.resize(400, 300);
        canvas.setResolution(QSize(800, 600));
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        CRemoteControlRecord record;
        record.setUniqueId(QVariant::fromValue<qulonglong>(3));
        record.setControlType(Gui::RCT_Switch);
        if (!geometry.isNull())
            record.setGeometry(geometry);
        QVERIFY(canvas.addItem(&record, nullptr, nullptr));
        item = dynamic_cast<CGraphicsSwitch *>(canvas.findItem(3));
    }
};

} // namespace

void TestRemoteView::initTestCase()
{
    CControlData::setCreateHandler(&CRemoteItemView::createItem);
    m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
}

void TestRemoteView::cleanupTestCase()
{
    CControlData::setCreateHandler(nullptr);
}

void TestRemoteView::itemFactory()
{
    std::unique_ptr<CControlData> text(CControlData::createItem(Gui::RCT_Text));
    auto *simpleText = dynamic_cast<Items::CGraphicsSimpleText *>(text.get());
    QVERIFY(simpleText);
    QCOMPARE(simpleText->font().weight(), 50);
    QCOMPARE(text->colorIndex(CControlData::CT_LabelFont), 5);

    std::unique_ptr<CControlData> multi(CControlData::createItem(Gui::RCT_SwitchMultiple));
    auto *multiSwitch = dynamic_cast<P7742::GUI::GraphicsItems::CMultiSwitch *>(multi.get());
    QVERIFY(multiSwitch && multiSwitch->multiSwitchControl());
    QCOMPARE(multi->colorIndex(CControlData::CT_MainColor), 10);
    QCOMPARE(multi->colorIndex(CControlData::CT_LabelFont), 5);
    QVERIFY(multi->externalDragEnabled());

    // A copy keeps its source's colours.
    Items::CGraphicsFader source(9);
    source.setColorIndex(CControlData::CT_LabelFont, 2);
    std::unique_ptr<CControlData> copy(CControlData::createItem(Gui::RCT_Fader, &source));
    QVERIFY(copy);
    QCOMPARE(copy->colorIndex(CControlData::CT_LabelFont), 2);
}

void TestRemoteView::addItemFromRecord()
{
    CRemoteItemView view(nullptr, false);
    view.setWorkMode(Gui::Graphics::WM_Operate);
    QVERIFY(!view.addItem(nullptr, nullptr, nullptr));
    CRemoteControlRecord untyped;
    untyped.setUniqueId(QVariant::fromValue<qulonglong>(70));
    QVERIFY(!view.addItem(&untyped, nullptr, nullptr));
    QVERIFY(!view.findItem(70));

    // Size limits for a fader, none for a meter.
    const struct { quint64 id; Gui::RemoteControlType type; bool limited; } rows[] = {
        { 71, Gui::RCT_Fader, true }, { 72, Gui::RCT_Meter, false } };
    for (const auto &row : rows) {
        CRemoteControlRecord record;
        record.setUniqueId(QVariant::fromValue<qulonglong>(row.id));
        record.setControlType(row.type);
        QGraphicsItem *created = nullptr;
        QVERIFY(view.addItem(&record, nullptr, &created));
        CControlData *item = view.findItem(row.id);
        QVERIFY(item && created == item->graphicsItem());
        QCOMPARE(created->parentItem(), static_cast<QGraphicsItem *>(view.mainWidget()));
        QCOMPARE(item->workMode(), Gui::Graphics::WM_Operate);
        QCOMPARE(item->minimumSize() == QSizeF(P7742::Controller::CRemoteManager::remoteControlSizeMinimum(row.type)),
                 row.limited);
    }
    // A second notice of the same record adds nothing, quietly; an item of another type under
    // the id is a clash and says so.
    CRemoteControlRecord again;
    again.setUniqueId(QVariant::fromValue<qulonglong>(72));
    again.setControlType(Gui::RCT_Meter);
    QGraphicsItem *twin = view.mainWidget();
    {
        MessageCapture capture;
        QVERIFY(!view.addItem(&again, nullptr, &twin));
        QCOMPARE(capture.texts().filter(QStringLiteral("refused")), QStringList());
    }
    QVERIFY(!twin);
    again.setControlType(Gui::RCT_Switch);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("item 72 refused")));
    QVERIFY(!view.addItem(&again, nullptr, &twin));
    QCOMPARE(view.remoteScene()->itemList().size(), 2);
    // Removing hands the item over; deleting destroys it.
    CControlData *fader = view.findItem(71);
    QVERIFY(view.removeItem(71));
    QVERIFY(!view.findItem(71) && !view.removeItem(71));
    delete fader;
    QVERIFY(view.deleteItem(72));
    QVERIFY(!view.deleteItem(72));
}

void TestRemoteView::pastedTargets_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("key"); // 0 device in the project, 1 device not in it, 2 group with a
                                  // channel, 3 group without, 4 a view, 5 unknown snapshot
    QTest::addColumn<bool>("kept");
    QTest::newRow("device in project") << int(Gui::TT_DirectAccess) << 0 << true;
    QTest::newRow("device not in project") << int(Gui::TT_DirectAccess) << 1 << false;
    QTest::newRow("group with channel") << int(Gui::TT_Group) << 2 << true;
    QTest::newRow("group without channel") << int(Gui::TT_Group) << 3 << false;
    QTest::newRow("view") << int(Gui::TT_View) << 4 << false;
    QTest::newRow("unknown snapshot") << int(Gui::TT_Snapshot) << 5 << false;
}

void TestRemoteView::pastedTargets()
{
    QFETCH(int, target);
    QFETCH(int, key);
    QFETCH(bool, kept);
    ProjectFixture p(m_driver.get());
    const QString keys[] = {
        p.loaded.toString(),
        CDevicePropertyKey(p.unassigned, 1, p.loaded.propertyName(), 0).toString(),
        CGroupPropertyKey(p.stageGroup, p.loaded.propertyName(), 0).toString(),
        CGroupPropertyKey(p.delayGroup, p.loaded.propertyName(), 0).toString(),
        QString::number(p.remoteView),
        QStringLiteral("12345"),
    };
    CRemoteItemView view(nullptr, true);
    view.setViewId(p.remoteView);
    Items::CGraphicsFader source(0);
    source.setTargetType(Gui::TargetType(target));
    source.setFunctionKey(keys[key]);
    source.setPos(QPointF(-1, -1));
    const quint64 id = view.addItemToView(&source, true);
    QVERIFY(id != 0);
    const CRemoteControlRecord stored = readItem(p.controller(), id, P7742::DataModel::VM_Key
                                                 | P7742::DataModel::VM_Geometry | P7742::DataModel::VM_ParentId);
    QVERIFY(stored.validMembers() != 0);
    QCOMPARE(stored.functionKey().isValid(), kept);
    QCOMPARE(stored.geometry().topLeft(), QPointF(0, 0));
    QCOMPARE(view.addItemToView(nullptr, true), quint64(0));
}

void TestRemoteView::currentItemOnSetSelected()
{
    SceneRig rig({ { 10, 10, 40, 20 }, { 60, 10, 40, 20 }, { 110, 10, 40, 20 } });
    rig.view.setSelectedItems({ 1, 2 }, 2);
    QCOMPARE(rig.view.currentItem(), rig.items[1]);
    QCOMPARE(rig.view.selectedItemIds().first(), quint64(2));
    rig.view.setSelectedItems({ 1, 3 }, 2); // 2 is not among them: stays current
    QCOMPARE(rig.view.currentItem(), rig.items[1]);
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 3 }));
    rig.view.setSelectedItems({ 3 }, 0);
    QVERIFY(!rig.view.currentItem());
}

void TestRemoteView::sceneClicks()
{
    // Items 1 and 2 form block 3; item 4 stands alone.
    SceneRig rig({ { 10, 10, 40, 20 }, { 60, 10, 40, 20 }, { 110, 10, 40, 20 }, { 160, 10, 40, 20 } },
                 { 3, 3, 0, 0 });
    CRemoteControlsScene *scene = rig.view.remoteScene();
    QWidget *viewport = rig.view.viewport();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, rig.at(2));
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 2 }));
    QCOMPARE(scene->selectionBlocks()->currentBlockId(), ushort(3));
    QCOMPARE(rig.view.currentItem(), rig.items[1]);

    // Ctrl adds item 4; Ctrl on it again takes it away on release, the block's item before it
    // in the stacking list becomes current.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, rig.at(4));
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 2, 4 }));
    QCOMPARE(rig.view.currentItem(), rig.items[3]);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, rig.at(4));
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 2 }));
    QCOMPARE(rig.view.currentItem(), rig.items[1]);

    // Empty space: edit mode starts a band, operate mode clears without one.
    const QPoint empty(300, 200);
    QTest::mousePress(viewport, Qt::LeftButton, {}, empty);
    QVERIFY(scene->rubberBand());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, empty);
    QVERIFY(!scene->rubberBand());
    QVERIFY(rig.selected().isEmpty());
    rig.view.setWorkMode(Gui::Graphics::WM_Operate);
    rig.view.setSelectedItems({ 4 }, 4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, empty);
    QVERIFY(!scene->rubberBand());
    QVERIFY(rig.selected().isEmpty() && !rig.view.currentItem());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, empty);
}

void TestRemoteView::sceneBoundingRect()
{
    SceneRig rig({ { 20, 30, 40, 20 }, { 80, 60, 40, 20 } });
    using O = CRemoteControlsScene;
    CRemoteControlsScene *scene = rig.view.remoteScene();
    // Each item counts with its whole sub-item rectangle (a switch's is taller than its face).
    const QSizeF whole = rig.items[1]->subItemRect(Items::SUR_All).size();
    const QRectF all = scene->boundingRect(O::Recalculate);
    QCOMPARE(all, QRectF(QPointF(20, 30), QPointF(80, 60) + QPointF(whole.width(), whole.height())));
    QCOMPARE(scene->boundingRect(O::FromOrigin), QRectF(QPointF(0, 0), all.bottomRight()));
    QCOMPARE(scene->boundingRect(O::WithMargin), all.adjusted(-8, -8, 8, 8));
    QCOMPARE(scene->boundingRect(QList<quint64>({ 2, 99 }), false), rig.items[1]->rectangle());
}

// A replacement the item list refuses (its id is another item's) is deleted; the old item
// stays filed, in the scene and current.
void TestRemoteView::sceneRefusedReplacement()
{
    struct WatchedSwitch : CGraphicsSwitch
    {
        using CGraphicsSwitch::CGraphicsSwitch;
        ~WatchedSwitch() override
        {
            if (gone)
                *gone = true;
        }
        bool *gone = nullptr;
    };
    SceneRig rig({ { 10, 10, 40, 20 }, { 60, 10, 40, 20 } });
    rig.view.setSelectedItems({ 1 }, 1);
    CRemoteControlsScene *scene = rig.view.remoteScene();
    bool gone = false;
    auto *replacement = new WatchedSwitch(quint64(2));
    replacement->gone = &gone;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("replacement of item 1 refused")));
    QVERIFY(!scene->replaceItem(rig.items[0], replacement));
    QVERIFY(gone);
    QCOMPARE(scene->findControl(1), rig.items[0]);
    QCOMPARE(scene->findControl(2), rig.items[1]);
    QCOMPARE(rig.items[0]->graphicsItem()->scene(), scene);
    QCOMPARE(rig.view.currentItem(), rig.items[0]);
    QCOMPARE(rig.selected(), QList<quint64>({ 1 }));
    // An appended item whose id the scene holds is refused and deleted; the holder stays.
    bool twinGone = false;
    auto *twin = new WatchedSwitch(quint64(2));
    twin->gone = &twinGone;
    twin->setParentItem(rig.view.mainWidget());
    QVERIFY(!scene->appendItem(twin));
    QVERIFY(twinGone);
    QCOMPARE(scene->findControl(2), rig.items[1]);
    QCOMPARE(scene->itemList().size(), 2);
}

// A band dragged from (100, 100) to (10, 10) selects the items whose rectangles, shrunk by 2 at
// the left and top and by 3 at the right and bottom, lie wholly inside it; shrinking the band
// to (15, 15) deselects what it no longer holds.
void TestRemoteView::sceneBandSelects()
{
    SceneRig rig({ { 20, 20, 40, 20 },   // 1 inside
                   { 9, 45, 30, 15 },    // 2 inside only by the shrink at the left
                   { 8, 65, 30, 15 },    // 3 on the band's left edge once shrunk: outside
                   { 62, 45, 40, 15 },   // 4 inside only by the shrink at the right
                   { 63, 65, 40, 15 } }); // 5 on the band's right edge once shrunk: outside
    QWidget *viewport = rig.view.viewport();
    QCOMPARE(rig.view.mapFromScene(QPointF(20, 20)), QPoint(20, 20));
    const auto moveTo = [viewport](const QPoint &pos) {
        QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(rig.view.remoteScene()->rubberBand());
    moveTo(QPoint(10, 10));
    QCOMPARE(rig.view.remoteScene()->rubberBand()->geometry(), QRect(QPoint(10, 10), QPoint(100, 100)));
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 2, 4 }));
    moveTo(QPoint(15, 15));
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 4 }));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(15, 15));
    QVERIFY(!rig.view.remoteScene()->rubberBand());
    QCOMPARE(rig.selected(), QList<quint64>({ 1, 4 }));
}

void TestRemoteView::zoomOnce()
{
    SceneRig rig({ { 10, 10, 40, 20 } });
    auto *item = static_cast<CountingSwitch *>(rig.items[0]);
    rig.view.setZoom(100);
    QCOMPARE(item->viewChanges, 0);
    rig.view.setZoom(150);
    QCOMPARE(item->viewChanges, 2);
    QCOMPARE(rig.view.transform().m11(), 1.5);
    rig.view.setZoom(150);
    QCOMPARE(item->viewChanges, 2);
}

void TestRemoteView::valueRoad_data()
{
    QTest::addColumn<bool>("relative");
    QTest::addColumn<int>("answer");      // the receiver's result code
    QTest::addColumn<double>("adjusted"); // the difference a receiver adjusting writes back
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("stored");     // 5.0 stored under the group key
    QTest::newRow("relative accepted") << true << 0 << 0.0 << 2.0 << 5.0 << true;
    QTest::newRow("relative adjusted") << true << 1 << 1.5 << 2.0 << 4.5 << false;
    QTest::newRow("relative refused") << true << 6 << 0.0 << 2.0 << 5.0 << false;
    QTest::newRow("absolute accepted") << false << 0 << 0.0 << 5.0 << 5.0 << false;
}

void TestRemoteView::valueRoad()
{
    QFETCH(bool, relative);
    QFETCH(int, answer);
    QFETCH(double, adjusted);
    QFETCH(double, sent);
    QFETCH(double, value);
    QFETCH(bool, stored);
    ProjectFixture p(m_driver.get());
    CRemoteItemView view(nullptr, true);
    view.setViewId(p.remoteView);
    const CGroupPropertyKey groupKey(p.stageGroup, p.loaded.propertyName(), 0);
    Items::CGraphicsFader source(0);
    source.setTargetType(Gui::TT_Group);
    source.setFunctionKey(groupKey.toString());
    if (relative)
        source.setControlFlag(Gui::CF_Relative);
    const quint64 id = view.addItemToView(&source, true);
    QVERIFY(id != 0);
    CRemoteControlRecord record = readItem(p.controller(), id, CRemoteControlRecord::StoredMembers);
    QVERIFY(view.addItem(&record, nullptr, nullptr));
    auto *fader = dynamic_cast<Items::CGraphicsFader *>(view.findItem(id));
    QVERIFY(fader);

    QList<double> sentValues;
    QObject::connect(&view, &CRemoteItemView::tryAction, &view, [&](Gui::CRemoteActionData &data) {
        sentValues << data.value.toDouble();
        data.result = answer;
        if (answer != 0 && answer != 6)
            data.value = adjusted;
    });
    QList<QVariant> storedValues;
    p.controller().onWrite = [&](const P7742::DataModel::ARecord &written) {
        if (auto *item = qobject_cast<const CRemoteControlRecord *>(&written))
            storedValues << item->value(groupKey);
    };
    Gui::CRemoteActionData data;
    data.flags = relative ? 1 : 0;
    data.previousValue = 3.0;
    data.value = 5.0;
    data.functionKey = groupKey.toString();
    emit fader->tryAction(data);
    p.controller().onWrite = nullptr;
    QCOMPARE(sentValues, QList<double>({ sent }));
    QCOMPARE(data.value.toDouble(), value);
    QCOMPARE(storedValues, stored ? QList<QVariant>({ QVariant(5.0) }) : QList<QVariant>());
}

// A value of its property written into a fader's record (as an amplifier reports one) moves
// the fader, its knob and its read-out alike, while the view is arranged (Configuration) and
// while it is operated, and the fader sends nothing back.
void TestRemoteView::reportedValueMovesFader()
{
    CanvasRig rig(m_driver.get());
    const CKey key = rig.p.loaded;
    Items::CGraphicsFader source(0);
    source.setTargetType(Gui::TT_DirectAccess);
    source.setFunctionKey(key.toString());
    const quint64 id = rig.canvas.addItemToView(&source, true);
    QVERIFY(id != 0);
    const QVariant itemId = QVariant::fromValue<qulonglong>(id);
    CRemoteControlRecord keys;
    keys.setUniqueId(itemId);
    keys.setPropertyKeys({ key });
    keys.setValue(key, -10.0);
    rig.c().setRecord(itemId, &keys, nullptr, nullptr, false);
    CRemoteControlRecord record = readItem(rig.c(), id, CRemoteControlRecord::StoredMembers);
    QVERIFY(rig.canvas.addItem(&record, nullptr, nullptr));
    auto *fader = dynamic_cast<Items::CGraphicsFader *>(rig.canvas.findItem(id));
    QVERIFY(fader && fader->sliderItem() && fader->digitalItem());
    int sent = 0;
    QObject::connect(&rig.canvas, &CRemoteItemView::tryAction, &rig.canvas, [&](Gui::CRemoteActionData &) { ++sent; });
    QObject::connect(&rig.canvas, &CRemoteItemView::action, &rig.canvas, [&](Gui::CRemoteActionData &) { ++sent; });
    const auto shown = [fader] {
        return QStringLiteral("knob %1, read-out %2")
            .arg(fader->sliderItem()->value())
            .arg(fader->digitalItem()->text().section(QLatin1Char(' '), 0, 0).toDouble());
    };
    for (const auto mode : { Gui::Graphics::WM_Edit, Gui::Graphics::WM_Operate, Gui::Graphics::WM_Edit }) {
        rig.canvas.setWorkMode(mode);
        // The value held before the mode changed, then each one reported in the mode.
        const QVariant held = fader->remoteValue(QVariant(key.toString()));
        if (held.isValid())
            QCOMPARE(shown(), QStringLiteral("knob %1, read-out %1").arg(held.toDouble()));
        for (double reported : { -20.5, -3.0 }) {
            CRemoteControlRecord change;
            change.setUniqueId(itemId);
            change.setValue(key, reported);
            rig.c().setRecord(itemId, &change, nullptr, nullptr, false);
            rig.canvas.onDataChanged(P7742::DT_RemoteItem, itemId, kValuesMember, {});
            QCOMPARE(fader->remoteValue(QVariant(key.toString())).toDouble(), reported);
            QCOMPARE(shown(), QStringLiteral("knob %1, read-out %1").arg(reported));
        }
    }
    QCOMPARE(sent, 0);
}

void TestRemoteView::relativeActionWithoutChange()
{
    CRemoteItemView view(nullptr, false);
    CRemoteControlRecord record;
    record.setUniqueId(QVariant::fromValue<qulonglong>(5));
    record.setControlType(Gui::RCT_Fader);
    QVERIFY(view.addItem(&record, nullptr, nullptr));
    auto *item = dynamic_cast<Items::CGraphicsFader *>(view.findItem(5));
    QList<double> actions;
    QObject::connect(&view, &CRemoteItemView::action, &view,
                     [&](Gui::CRemoteActionData &data) { actions << data.value.toDouble(); });
    Gui::CRemoteActionData data;
    data.flags = 1;
    data.previousValue = 3.0;
    data.value = 3.0;
    emit item->action(data);
    QVERIFY(actions.isEmpty());
    data.value = 5.0;
    emit item->action(data);
    QCOMPARE(actions, QList<double>({ 2.0 }));
    QCOMPARE(data.value.toDouble(), 5.0);
    // Disconnected, the item reaches the view no more.
    view.connectItemSignals(static_cast<CControlData *>(item), false);
    emit item->action(data);
    QCOMPARE(actions.size(), 1);
}

void TestRemoteView::thresholdStored()
{
    GuiFixture fixture;
    CRemoteItemView view(nullptr, false);
    CRemoteControlRecord record;
    record.setUniqueId(QVariant::fromValue<qulonglong>(8));
    record.setControlType(Gui::RCT_Meter);
    QVERIFY(view.addItem(&record, nullptr, nullptr));
    auto *meter = dynamic_cast<Items::CGraphicsMeter *>(view.findItem(8));
    QVERIFY(meter);
    QList<double> thresholds;
    fixture.controller().onWrite = [&](const P7742::DataModel::ARecord &written) {
        if (auto *item = qobject_cast<const CRemoteControlRecord *>(&written))
            thresholds << item->threshold();
    };
    emit meter->thresholdChanged(8, -12.5, 0);
    fixture.controller().onWrite = nullptr;
    QCOMPARE(thresholds, QList<double>({ -12.5 }));
}
// ---- Arrangement ------------------------------------------------------------------------------

namespace {

using P7742::Controller::UndoManager::CUndoManager;

} // namespace

void TestRemoteView::alignWithUndo()
{
    StoredRig rig(m_driver.get());
    const quint64 reference = addStored(rig.view, rig.c(), { 40, 200, 40, 24 });
    const quint64 a = addStored(rig.view, rig.c(), { 100, 10, 40, 24 });
    const quint64 b = addStored(rig.view, rig.c(), { 300, 90, 40, 24 });
    QVERIFY(reference && a && b);
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    const int before = undo->count();
    rig.view.alignItems(QList<quint64>({ a, reference, b }), reference, Qt::AlignLeft, true);
    QCOMPARE(undo->count(), before + 1);
    QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Changed 3 controls"));
    QCOMPARE(storedGeometry(rig.c(), a).topLeft(), QPointF(40, 10));
    QCOMPARE(storedGeometry(rig.c(), b).topLeft(), QPointF(40, 90));
    undo->undo(false);
    QCOMPARE(storedGeometry(rig.c(), a).topLeft(), QPointF(100, 10));
    QCOMPARE(storedGeometry(rig.c(), b).topLeft(), QPointF(300, 90));
}

void TestRemoteView::alignWithoutUndo_data()
{
    QTest::addColumn<QRectF>("reference");
    QTest::addColumn<QRectF>("item");
    QTest::addColumn<int>("align");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("left") << QRectF(40, 200, 40, 24) << QRectF(100, 10, 40, 24) << int(Qt::AlignLeft) << QPointF(40, 10);
    QTest::newRow("stops at the right edge") << QRectF(700, 200, 40, 24) << QRectF(100, 10, 200, 24)
                                             << int(Qt::AlignLeft) << QPointF(600, 10);
    QTest::newRow("stops at 0") << QRectF(0, 200, 40, 24) << QRectF(100, 10, 200, 24) << int(Qt::AlignRight)
                                << QPointF(0, 10);
    QTest::newRow("bottom") << QRectF(0, 200, 40, 24) << QRectF(100, 10, 40, 24) << int(Qt::AlignBottom)
                            << QPointF(100, 224 - 64); // the block (64 high) above the reference's bottom
}

void TestRemoteView::alignWithoutUndo()
{
    QFETCH(QRectF, reference);
    QFETCH(QRectF, item);
    QFETCH(int, align);
    QFETCH(QPointF, expected);
    // Items 1 and 2 (a block) and item 3, the reference.
    SceneRig rig({ item, item.translated(0, 40), reference }, { 5, 5, 0 });
    rig.view.remoteScene()->setSceneRect(0, 0, 800, 600);
    rig.view.alignItems(QList<quint64>({ 1, 2, 3 }), 3, Qt::AlignmentFlag(align), false);
    QCOMPARE(rig.items[0]->position(), expected);
    // The block's second member keeps its place relative to the first.
    QCOMPARE(rig.items[1]->position(), expected + QPointF(0, 40));
}

void TestRemoteView::spaceEvenlyHorizontally_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<qreal>>("xs");
    QTest::newRow("12 after each right edge") << QList<QRectF>({ { 10, 0, 40, 24 }, { 100, 50, 40, 24 }, { 300, 9, 40, 24 } })
                                              << QList<qreal>({ 10, 62, 114 });
    QTest::newRow("flush at the edge") << QList<QRectF>({ { 10, 0, 300, 24 }, { 200, 50, 300, 24 }, { 400, 90, 300, 24 } })
                                       << QList<qreal>({ 10, 322, 500 });
    QTest::newRow("one item") << QList<QRectF>({ { 100, 0, 40, 24 } }) << QList<qreal>({ 100 });
}

void TestRemoteView::spaceEvenlyHorizontally()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<qreal>, xs);
    SettingsSandbox sandbox;
    QSettings().setValue(QStringLiteral("UserPreferences/GraphicsSpaceHor"), 12);
    SceneRig rig(rects);
    rig.view.remoteScene()->setSceneRect(0, 0, 800, 600);
    QList<quint64> ids;
    for (int i = 0; i < rects.size(); ++i)
        ids << quint64(i + 1);
    rig.view.spaceEvenly(ids, Qt::Horizontal, false);
    for (int i = 0; i < rects.size(); ++i) {
        QCOMPARE(rig.items[i]->position().x(), xs[i]);
        QCOMPARE(rig.items[i]->position().y(), rects[i].y());
    }
}

void TestRemoteView::itemsPosNotices()
{
    GuiFixture fixture;
    SceneRig rig({ { 10, 10, 40, 24 }, { 60, 10, 40, 24 } });
    QStringList notices;
    auto *gui = &fixture.gui();
    QObject::connect(gui, &P7742::Controller::AGuiInterface::BeginItemsPositionChange, &rig.view,
                     [&] { notices << QStringLiteral("begin"); });
    QObject::connect(gui, &P7742::Controller::AGuiInterface::EndItemsPositionChange, &rig.view,
                     [&] { notices << QStringLiteral("end"); });
    rig.view.setItemsPos({ 1, 2 }, QPointF(10, 10), false, false);
    QVERIFY(notices.isEmpty());
    rig.view.setItemsPos({ 1, 2 }, QPointF(20, 30), false, false);
    QCOMPARE(notices, QStringList({ "begin", "end" }));
    QCOMPARE(rig.items[1]->position(), QPointF(70, 30));
    // A border other than scene and viewport is refused with its warning.
    QTest::ignoreMessage(QtWarningMsg, "Invalid param borderFlag: 2 in alignItems");
    rig.view.alignItems(QList<quint64>({ 1 }), AlignmentBorderFlag(2), Qt::AlignLeft, false);
    QCOMPARE(rig.items[0]->position(), QPointF(20, 30));
}

void TestRemoteView::autoPositionAndFreePlace()
{
    SceneRig rig({ { 0, 0, 40, 100 }, { 0, 0, 40, 100 }, { 0, 0, 40, 100 }, { 0, 0, 40, 100 } });
    rig.view.resize(400, 250 + rig.view.height() - rig.view.viewport()->height());
    QCOMPARE(rig.view.viewport()->height(), 250);
    const int g = rig.view.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    QVERIFY(g > 0);
    rig.view.autoPositionItems(rig.items);
    QCOMPARE(rig.items[1]->position(), QPointF(0, 100 + g));
    QCOMPARE(rig.items[2]->position(), QPointF(40 + g, 0));

    SceneRig empty({});
    empty.view.remoteScene()->setSceneRect(0, 0, 400, 300);
    const int h = empty.view.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    QCOMPARE(empty.view.findAvailableViewPos(), QPointF(h, h));
    SceneRig one({ { qreal(h), qreal(h), 40, 24 } });
    one.view.remoteScene()->setSceneRect(0, 0, 400, 300);
    QCOMPARE(one.view.findAvailableViewPos(), QPointF(2 * h, 2 * h));
    SceneRig wide({ { qreal(h), qreal(h), 395, 24 } });
    wide.view.remoteScene()->setSceneRect(0, 0, 400, 300);
    QCOMPARE(wide.view.findAvailableViewPos(), QPointF(h, h));
    // An item a fraction of a pixel off the place does not occupy it (the switch rounds its own
    // rectangle, so its graphics item is placed directly).
    SceneRig near({ { qreal(h), qreal(h), 40, 24 } });
    near.view.remoteScene()->setSceneRect(0, 0, 400, 300);
    near.items[0]->graphicsItem()->setPos(h + 0.4, h);
    QCOMPARE(near.view.findAvailableViewPos(), QPointF(h, h));
}

void TestRemoteView::arrowKeys_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("press") << qreal(100) << int(Qt::Key_Right) << false << QPointF(101, 50);
    QTest::newRow("held") << qreal(100) << int(Qt::Key_Right) << true << QPointF(105, 50);
    QTest::newRow("3 px from the right edge") << qreal(800 - 40 - 3) << int(Qt::Key_Right) << true
                                              << QPointF(800 - 40, 50);
    QTest::newRow("never below 0") << qreal(2) << int(Qt::Key_Left) << true << QPointF(0, 50);
    QTest::newRow("up") << qreal(100) << int(Qt::Key_Up) << false << QPointF(100, 49);
}

void TestRemoteView::arrowKeys()
{
    QFETCH(qreal, x);
    QFETCH(int, key);
    QFETCH(bool, repeat);
    QFETCH(QPointF, expected);
    StoredRig rig(m_driver.get());
    const quint64 id = addStored(rig.view, rig.c(), { x, 50, 40, 24 });
    QVERIFY(id);
    rig.view.setSelectedItems({ id }, id);
    CUndoManager *undo = CUndoManager::getInstance();
    const int before = undo->count();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(rig.view.remoteScene(), &press);
    QVERIFY(press.isAccepted());
    QCOMPARE(undo->count(), before + 1);
    QCOMPARE(storedGeometry(rig.c(), id).topLeft(), expected);
    // Text keys in edit mode are left to the view.
    QKeyEvent text(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(rig.view.remoteScene(), &text);
    QVERIFY(!text.isAccepted());
}
// ---- Clipboard and deletion -------------------------------------------------------------------

namespace {

} // namespace

void TestRemoteView::pasteCascades_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::newRow("user spacing") << 12 << 7 << QPointF(112, 107) << QPointF(124, 114);
    QTest::newRow("both spacings 0") << 0 << 0 << QPointF(101, 101) << QPointF(102, 102);
}

void TestRemoteView::pasteCascades()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    CanvasRig rig(m_driver.get(), h, v);
    const quint64 id = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 });
    QVERIFY(id);
    rig.canvas.setSelectedItems({ id }, id);
    rig.canvas.copy(false);
    rig.canvas.paste();
    QCOMPARE(rig.lastText(), QStringLiteral("Added 1 controls"));
    const QList<quint64> pasted = rig.showAdded();
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(storedGeometry(rig.c(), pasted.first()).topLeft(), first);
    rig.canvas.paste();
    const QList<quint64> again = rig.showAdded();
    QCOMPARE(storedGeometry(rig.c(), again.first()).topLeft(), second);
    // Undoing a paste selects again what was selected before it.
    auto *add = dynamic_cast<const P7742::Controller::UndoManager::CAddRemoteItemCommand *>(
        rig.undo().command(rig.undo().count() - 1));
    QCOMPARE(add->selection().size(), 0); // the first paste had cleared the selection
}

void TestRemoteView::pasteRules()
{
    CanvasRig rig(m_driver.get());
    // A block of two and a third item bound to a device not in the project.
    const quint64 a = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 }, 1);
    const quint64 b = addStored(rig.canvas, rig.c(), { 150, 100, 40, 24 }, 1);
    QVERIFY(a && b);
    CGraphicsSwitch stray(0);
    stray.setRect(QRectF(0, 0, 40, 24));
    stray.setPos(QPointF(780, 590)); // partly outside the design area
    stray.setTargetType(Gui::TT_DirectAccess);
    stray.setFunctionKey(CDevicePropertyKey(rig.p.unassigned, 1, rig.p.loaded.propertyName(), 0).toString());
    const quint64 c = rig.canvas.addItemToView(&stray, true);
    CRemoteControlRecord record = readItem(rig.c(), c, CRemoteControlRecord::StoredMembers);
    QVERIFY(rig.canvas.addItem(&record, nullptr, nullptr));
    rig.canvas.setSelectedItems({ a, b, c }, a);
    rig.canvas.copy(false);
    rig.canvas.paste();
    QCOMPARE(rig.lastText(), QStringLiteral("Added 3 controls"));
    const QList<quint64> pasted = rig.showAdded();
    QCOMPARE(pasted.size(), 3);
    QSet<ushort> joined;
    for (quint64 id : pasted) {
        const CRemoteControlRecord copy = readItem(rig.c(), id, DataModel::VM_JoinedId | DataModel::VM_Key
                                                   | DataModel::VM_Geometry);
        if (copy.joinedId() != 0)
            joined << copy.joinedId();
        else
            QVERIFY(!copy.functionKey().isValid()); // the stray item lost its binding
        QVERIFY(QRectF(0, 0, 800, 600).contains(copy.geometry()));
    }
    QCOMPARE(joined.size(), 1);
    QVERIFY(!joined.contains(1));

    // A damaged payload from another program adds nothing.
    const int steps = rig.undo().count();
    auto *damaged = new QMimeData;
    damaged->setData(QStringLiteral("GraphicsRemoteControls"), QByteArray("\x00\x00\x00\x07junk", 8));
    QApplication::clipboard()->setMimeData(damaged);
    rig.canvas.paste();
    QCOMPARE(rig.undo().count(), steps);
}

// Whether a pasted item's target is in the project, by key type.
void TestRemoteView::keyExistsPerType_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("exists");
    QTest::newRow("channel strip on a channel of the project") << 0 << true;
    QTest::newRow("channel strip on a channel the device lacks") << 1 << false;
    QTest::newRow("supported device property") << 2 << true;
    QTest::newRow("stored view") << 3 << true;
    QTest::newRow("view not stored") << 4 << false;
    QTest::newRow("snapshot not stored") << 5 << false;
}

void TestRemoteView::keyExistsPerType()
{
    QFETCH(int, target);
    QFETCH(bool, exists);
    CanvasRig rig(m_driver.get());
    using quorvel::CoreLib::DataTypes::KeyType;
    CKey view(KeyType::View);
    view.setViewId(target == 3 ? rig.p.remoteView : 999999);
    CKey snapshot(KeyType::Snapshot);
    snapshot.setSnapshotId(999999);
    const CKey keys[] = { CDeviceChannelKey(rig.p.tovan, 1), CDeviceChannelKey(rig.p.tovan, 60), rig.p.loaded,
                          view, view, snapshot };
    const Gui::RemoteControlType type = target <= 1 ? Gui::RCT_Channel : Gui::RCT_Fader;
    QCOMPARE(rig.canvas.keyExists(&keys[target], type), exists);
}

void TestRemoteView::cutAndDelete()
{
    CanvasRig rig(m_driver.get());
    QList<quint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << addStored(rig.canvas, rig.c(), { 100.0 + 50 * i, 100, 40, 24 });
    rig.canvas.setSelectedItems(ids, ids.first());
    rig.canvas.copy(true);
    QCOMPARE(rig.lastText(), QStringLiteral("Removed 3 controls"));
    QCOMPARE(readItem(rig.c(), ids[1], DataModel::VM_Geometry).validMembers(), quint64(0));
    rig.undo().undo(false);
    QCOMPARE(storedGeometry(rig.c(), ids[1]).topLeft(), QPointF(150, 100));
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("GraphicsRemoteControls")));
    rig.canvas.setSelectedItems({ ids[2] }, ids[2]);
    rig.canvas.removeSelectedItems();
    QCOMPARE(rig.lastText(), QStringLiteral("Removed one control"));
    // Nothing is copied in operate mode.
    QApplication::clipboard()->clear();
    rig.canvas.setWorkMode(Gui::Graphics::WM_Operate);
    rig.canvas.setSelectedItems({ ids[0] }, ids[0]);
    rig.canvas.copy(false);
    const QMimeData *held = QApplication::clipboard()->mimeData();
    QVERIFY(!held || !held->hasFormat(QStringLiteral("GraphicsRemoteControls")));
}
namespace {
// The saved file's row of the control named name, column by column ("Column=value"); empty when
// the file holds no such row.
QStringList savedControlRow(const QString &file, const QString &name)
{
    QStringList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("savedRow"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT * FROM Controls WHERE DisplayName = ?"));
            query.addBindValue(name);
            if (query.exec() && query.next()) {
                const QSqlRecord columns = query.record();
                for (int i = 0; i < columns.count(); ++i)
                    row << columns.fieldName(i) + QLatin1Char('=') + query.value(i).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("savedRow"));
    return row;
}
} // namespace

// A fader bound to a channel's property, deleted and brought back by undo, has its binding and
// the channel its target shows again, in the project and in the saved file's row; a copy of it
// pasted shows the same channel.
void TestRemoteView::deleteUndoKeepsBinding()
{
    CanvasRig rig(m_driver.get());
    Items::CGraphicsFader source(0);
    source.setRect(QRectF(0, 0, 40, 120));
    source.setPos(QPointF(100, 100));
    source.setLabel(QStringLiteral("Bound"), source.labelAlignment());
    source.setTargetType(Gui::TT_DirectAccess);
    source.setFunctionKey(rig.p.loaded.toString());
    const quint64 id = rig.canvas.addItemToView(&source, true);
    QVERIFY(id != 0);
    // The properties dock binds it so: the key and the channel shown.
    CRemoteControlRecord bind;
    bind.setUniqueId(QVariant::fromValue<qulonglong>(id));
    bind.setTargetChannelGui(rig.p.loaded.channelNumber());
    QVERIFY(rig.c().setRecord(bind.uniqueId(), &bind, nullptr, nullptr, true) != 0);
    const CRemoteControlRecord before = readItem(rig.c(), id, CRemoteControlRecord::StoredMembers);
    QCOMPARE(before.targetChannelGui(), int(rig.p.loaded.channelNumber()));
    CRemoteControlRecord shown = before;
    QVERIFY(rig.canvas.addItem(&shown, nullptr, nullptr));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("bound.teskp"));
    QCOMPARE(rig.c().projectManager()->saveProject(file), 0);
    const QStringList savedBefore = savedControlRow(file, QStringLiteral("Bound"));
    QVERIFY(savedBefore.contains(QStringLiteral("TargetChannelGui=%1").arg(rig.p.loaded.channelNumber())));

    rig.canvas.setSelectedItems({ id }, id);
    rig.canvas.removeSelectedItems();
    QCOMPARE(readItem(rig.c(), id, DataModel::VM_Key).validMembers(), quint64(0));
    rig.undo().undo(false);
    const CRemoteControlRecord after = readItem(rig.c(), id, CRemoteControlRecord::StoredMembers);
    QCOMPARE(after.targetType(), Gui::TT_DirectAccess);
    QCOMPARE(after.functionKey(), before.functionKey());
    QCOMPARE(after.targetChannelGui(), before.targetChannelGui());
    QCOMPARE(after.geometry(), before.geometry());

    QCOMPARE(rig.c().projectManager()->saveProject(file), 0);
    QCOMPARE(savedControlRow(file, QStringLiteral("Bound")), savedBefore);

    // A pasted copy shows the channel of its key too.
    rig.canvas.setSelectedItems({ id }, id);
    rig.canvas.copy(false);
    rig.canvas.paste();
    const QList<quint64> pasted = rig.showAdded();
    QCOMPARE(pasted.size(), 1);
    const CRemoteControlRecord copy = readItem(rig.c(), pasted.first(), CRemoteControlRecord::StoredMembers);
    QCOMPARE(copy.functionKey(), before.functionKey());
    QCOMPARE(copy.targetChannelGui(), before.targetChannelGui());
}

// ---- The large EQ view --------------------------------------------------------------------------

void TestRemoteView::largeEqTargets_data()
{
    QTest::addColumn<int>("target"); // 0 channel EQ, 1 group EQ, 2 channel level, 3 a view key,
                                     // 4 the EQ of a channel the project has no record of
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("eqType");
    QTest::addColumn<QString>("help");
    QTest::newRow("channel 4-band") << 0 << true << int(Gui::RCT_Eq4BandLarge) << "/P7742_EQ_4-Band.htm";
    QTest::newRow("group 16-band") << 1 << true << int(Gui::RCT_Eq16BandLarge) << "/P7742_EQ_16-Band.htm";
    QTest::newRow("not an EQ property") << 2 << false << int(Gui::RCT_Unknown) << "/P7742_RemoteViews.htm";
    QTest::newRow("another key type") << 3 << false << int(Gui::RCT_Unknown) << "/P7742_RemoteViews.htm";
    QTest::newRow("channel without a record") << 4 << true << int(Gui::RCT_Unknown) << "/P7742_RemoteViews.htm";
}

void TestRemoteView::largeEqTargets()
{
    QFETCH(int, target);
    QFETCH(bool, bound);
    QFETCH(int, eqType);
    QFETCH(QString, help);
    ProjectFixture p(m_driver.get());
    using P7742::GUI::Views::RemoteView::CLargeEqView;
    CKey view(quorvel::CoreLib::DataTypes::KeyType::View);
    view.setViewId(p.remoteView);
    const CKey keys[] = { CDevicePropertyKey(p.tovan, 1, QStringLiteral("X_Eq"), 0),
                          CGroupPropertyKey(p.stageGroup, QStringLiteral("X_Eq1"), 0), p.loaded, view,
                          CDevicePropertyKey(quint16(4000), 2, QStringLiteral("X_Eq"), 0) };
    const quint64 id = p.gui().addView(DataModel::VT_LargeEqView, QStringLiteral("EQ"), kViewInUse);
    CLargeEqView eq(id, nullptr);
    eq.setSenderViewId(p.remoteView);
    QCOMPARE(eq.setTarget(keys[target]), bound);
    if (bound) {
        // The registered control comes back as the data model's notice would bring it.
        eq.onRemoteItemAdded(eq.eqControlId());
        QVERIFY(eq.getEqControl());
        // It fills the canvas above the label, within the layout's margins.
        eq.resize(500, 400);
        eq.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eq));
        QTRY_COMPARE(eq.canvas()->mainWidget()->size(), QSizeF(eq.canvas()->size()));
        QTRY_COMPARE(eq.getEqControl()->geometry().topLeft(), QPointF(10, 10));
        QTRY_COMPARE(eq.getEqControl()->geometry().width(), eq.canvas()->mainWidget()->size().width() - 20);
        QVERIFY2(eq.getEqControl()->geometry().height() > eq.canvas()->mainWidget()->size().height() / 2,
                 qPrintable(QString::number(eq.getEqControl()->geometry().height())));
        const QString label = eq.titleLabel()->text();
        if (target == 0)
            // The channel has a name: "name | setup (number)".
            QVERIFY2(QRegularExpression(QStringLiteral("^[^|]+ \\| [^|]+ \\([^)]+\\)$")).match(label).hasMatch(),
                     qPrintable(label));
        else if (target == 4)
            // No record: the channel's letter (no amplifier reports a setup for it), never
            // empty parts.
            QCOMPARE(label, QStringLiteral("B"));
        else
            QCOMPARE(label, QStringLiteral("Stage"));
    }
    QCOMPARE(int(eq.remoteControlType()), eqType);
    p.gui().help.clear();
    QMetaObject::invokeMethod(&eq, "onActionHelp");
    QCOMPARE(p.gui().help, QStringList({ help }));
    // No zoom by action, wheel or pinch (their requests end in the same handlers).
    QMetaObject::invokeMethod(&eq, "OnActionZoomIn");
    QCOMPARE(eq.GetZoom(), 100);
    if (!bound || target == 4)
        return;
    // The view-activation command returns to the view the EQ was opened from.
    QList<QVariant> sent;
    QObject::connect(&eq, &CRemoteView::tryAction, &eq, [&](Gui::CRemoteActionData &data) { sent << data.value; });
    Gui::CRemoteActionData data;
    data.functionKey = target == 0 ? CDevicePropertyKey(p.tovan, 1, QStringLiteral("ActivateViewId"), 0).toString()
                                   : CGroupPropertyKey(p.stageGroup, QStringLiteral("ActivateViewId"), 0).toString();
    data.value = QVariant::fromValue<quint64>(999);
    emit eq.canvas()->tryAction(data);
    QCOMPARE(sent, QList<QVariant>({ QVariant::fromValue<quint64>(p.remoteView) }));
}

void TestRemoteView::largeEqHeader()
{
    GuiFixture f;
    const quint64 id = f.addView(DataModel::VT_LargeEqView, QStringLiteral("EQ"), kViewInUse);
    P7742::GUI::Views::RemoteView::CLargeEqView eq(id, nullptr);
    P7742::GUI::Views::CViewHeader *header = eq.viewHeader();
    header->setEditButtonCreate(true);
    QVERIFY(!header->editButton());
    header->onAppOpModeChanged(P7742::AOM_Edit, P7742::AOM_ShowNLock);
    QVERIFY(header->closeButton() && header->closeButton()->isEnabled() && !header->closeButton()->isHidden());
    // The design resolution follows the canvas's size.
    eq.resize(500, 400);
    eq.show();
    QVERIFY(QTest::qWaitForWindowExposed(&eq));
    QTRY_COMPARE(eq.resolution(), eq.canvas()->size());
}
// ---- Tracking -----------------------------------------------------------------------------------

void TestRemoteView::trackingSteps_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QRectF>("proposed");
    QTest::addColumn<QRectF>("kept");
    QTest::addColumn<bool>("tracking");
    QTest::newRow("left edge beyond") << 0 << QRectF(-30, 100, 100, 24) << QRectF(QPointF(8, 100), QPointF(70, 124)) << true;
    QTest::newRow("right edge beyond") << 0 << QRectF(700, 100, 150, 24) << QRectF(QPointF(700, 100), QPointF(792, 124))
                                       << true;
    QTest::newRow("inside") << 0 << QRectF(100, 100, 40, 24) << QRectF(100, 100, 40, 24) << true;
    QTest::newRow("not by the mouse") << 1 << QRectF(-30, 100, 100, 24) << QRectF(-30, 100, 100, 24) << false;
}

void TestRemoteView::trackingSteps()
{
    QFETCH(int, reason);
    QFETCH(QRectF, proposed);
    QFETCH(QRectF, kept);
    QFETCH(bool, tracking);
    CRemoteViewContentWidget canvas(0);
    canvas.setResolution(QSize(800, 600));
    CRemoteControlRecord record;
    record.setUniqueId(QVariant::fromValue<qulonglong>(3));
    record.setControlType(Gui::RCT_Switch);
    QVERIFY(canvas.addItem(&record, nullptr, nullptr));
    auto *item = dynamic_cast<CGraphicsSwitch *>(canvas.findItem(3));
    QRectF r = proposed;
    emit item->trackingHandle(3, Items::TH_Left, Items::TrackerMoveReason(reason), r);
    QCOMPARE(r, kept);
    QCOMPARE(canvas.trackingInfo() != nullptr, tracking);
}

void TestRemoteView::trackingUndoStep()
{
    CanvasRig rig(m_driver.get());
    const quint64 id = addStored(rig.canvas, rig.c(), { 100, 100, 40, 24 });
    auto *item = dynamic_cast<CGraphicsSwitch *>(rig.canvas.findItem(id));
    QVERIFY(item);
    QRectF r(100, 100, 60, 24);
    emit item->trackingHandle(id, Items::TH_Right, Items::TMR_Tracking, r);
    emit item->rectChanged(id, r); // each step's geometry is written as the item changes
    QCOMPARE(storedGeometry(rig.c(), id), QRectF(100, 100, 60, 24));
    const int steps = rig.undo().count();
    emit item->trackingFinished(id, Items::TH_Left, QPointF()); // another handle: not this tracking
    QCOMPARE(rig.undo().count(), steps);
    emit item->trackingFinished(id, Items::TH_Right, QPointF());
    QCOMPARE(rig.undo().count(), steps + 1);
    QCOMPARE(rig.lastText(), QStringLiteral("Changed one control"));
    QVERIFY(!rig.canvas.trackingInfo());
    rig.undo().undo(false);
    QCOMPARE(storedGeometry(rig.c(), id), QRectF(100, 100, 40, 24));
}

// A tracking whose handle is no longer pressed ends in the auto-scroll timer's own timeout.
void TestRemoteView::trackingEndsInTimeout()
{
    TrackingCanvas rig;
    CRemoteViewContentWidget &canvas = rig.canvas;
    CGraphicsSwitch *item = rig.item;
    QVERIFY(item);
    QCursor::setPos(canvas.viewport()->mapToGlobal(QPoint(2, 150))); // near the left edge
    QRectF r(100, 100, 40, 24);
    emit item->trackingHandle(3, Items::TH_Left, Items::TMR_Tracking, r);
    QVERIFY(canvas.trackingInfo() && canvas.trackingInfo()->isTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(!canvas.trackingInfo(), 2000);
}

// At the border the tracking timer runs at 150 ms, at 750 ms while the handle keeps moving
// there; away from the border it stops.
void TestRemoteView::trackingTimerAtBorder()
{
    TrackingCanvas rig;
    CRemoteViewContentWidget &canvas = rig.canvas;
    CGraphicsSwitch *item = rig.item;
    QVERIFY(item);
    const auto track = [&](const QPoint &at) {
        QCursor::setPos(canvas.viewport()->mapToGlobal(at));
        QRectF r(100, 100, 40, 24);
        emit item->trackingHandle(3, Items::TH_Left, Items::TMR_Tracking, r);
        return canvas.trackingInfo();
    };
    const int bottom = canvas.viewport()->height() - 4;
    const CTrackingInfo *info = track({ 150, bottom });
    QVERIFY(info && info->isTimerActive());
    QCOMPARE(info->timerInterval(), CTrackingInfo::ShortInterval);
    QCOMPARE(track({ 160, bottom })->timerInterval(), CTrackingInfo::LongInterval);
    QVERIFY(!track({ 150, 150 })->isTimerActive());
}

// A held tracker handle with the cursor near the bottom border scrolls the canvas a step per
// timeout, then at the short interval; released, the next timeout ends the tracking.
void TestRemoteView::trackingAutoScrolls()
{
    TrackingCanvas rig(QRectF(100, 100, 40, 24));
    CRemoteViewContentWidget &canvas = rig.canvas;
    CGraphicsSwitch *item = rig.item;
    QVERIFY(item);
    canvas.setSelectedItems({ 3 }, 3);
    auto *tracker = item->selectionTracker();
    QGraphicsItem *handle = tracker ? tracker->handle(Items::TH_Bottom) : nullptr;
    QVERIFY(handle);
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, canvas.mapFromScene(handle->sceneBoundingRect().center()));
    QCOMPARE(tracker->activeHandle(), Items::TH_Bottom);
    QCOMPARE(canvas.scene()->mouseGrabberItem(), handle);
    const QPoint nearBottom(150, canvas.viewport()->height() - 4);
    QCursor::setPos(canvas.viewport()->mapToGlobal(nearBottom));
    QRectF r(100, 100, 40, 30);
    emit item->trackingHandle(3, Items::TH_Bottom, Items::TMR_Tracking, r);
    emit item->trackingHandle(3, Items::TH_Bottom, Items::TMR_Tracking, r); // still there: the long interval
    QVERIFY(canvas.trackingInfo());
    QCOMPARE(canvas.trackingInfo()->timerInterval(), CTrackingInfo::LongInterval);
    QScrollBar *bar = canvas.verticalScrollBar();
    QScrollBar *across = canvas.horizontalScrollBar();
    const int before = bar->value();
    const int aside = across->value();
    QVERIFY(QMetaObject::invokeMethod(&canvas, "onTrackingAutoScrollTimeout"));
    QCOMPARE(bar->value(), before + bar->singleStep());
    QCOMPARE(across->value(), aside);
    QCOMPARE(canvas.trackingInfo()->timerInterval(), CTrackingInfo::ShortInterval);
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, canvas.viewport()->mapFromGlobal(QCursor::pos()));
    if (canvas.trackingInfo()) {
        QVERIFY(QMetaObject::invokeMethod(&canvas, "onTrackingAutoScrollTimeout"));
        QVERIFY(!canvas.trackingInfo());
    }
    QCOMPARE(bar->value(), before + bar->singleStep());
}
