// The remote view editor over a working project: the remote view and its canvas (zoom, stored
// zoom, work modes, the view's actions, undo and clipboard actions, help), switch replacements,
// EQ controls, channel strips and the wheel.
#include "TeskGuiTest.h"

#include "Gui/Views/RemoteView/CPrivateSelectionBlocks.h"

#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/view.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "Controller/CRemoteManager.h"
#include "Controller/UndoManager/CUndoManager.h"

#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannel2WayTV.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Graphics/Items/graphicsEq_.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QClipboard>
#include <QCursor>
#include <QAction>
#include <QMimeData>
#include <QWheelEvent>
#include <QUndoCommand>

#include <QApplication>
#include <QtTest>

#include <map>
#include <memory>


using namespace P7742::GUI::Views::RemoteView;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;
using ItemList = CPrivateSelectionBlocks::ItemList;

#include "tst_remoteview.h"
#include "RemoteViewRigs.h"

using namespace RemoteViewRigs;

namespace {

namespace Items = quorvel::Gui::Graphics::Items;
namespace Gui = quorvel::Gui;
using P7742::DataModel::CRemoteControlRecord;
namespace DataModel = P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;

// The remote view with its protected slots reachable.
class RemoteViewProbe : public P7742::GUI::Views::RemoteView::CRemoteView
{
public:
    explicit RemoteViewProbe(quint64 id) : CRemoteView(id, nullptr) {}
    void zoomIn() { OnActionZoomIn(); }
    void zoomOut() { OnActionZoomOut(); }
    void zoomReset() { OnActionZoomReset(); }
    void editClicked(bool edit) { onRemoteEditClicked(edit); }
};

} // namespace

// ---- The remote view and its canvas ---------------------------------------------------------

void TestRemoteView::zoomActions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action"); // 1 in, -1 out, 0 reset
    QTest::addColumn<int>("stored"); // the stored zoom afterwards
    QTest::newRow("in at 400") << int(P7742::AOM_Edit) << 400 << 1 << 400;
    QTest::newRow("out at 50") << int(P7742::AOM_Edit) << 50 << -1 << 50;
    QTest::newRow("out at 60") << int(P7742::AOM_Edit) << 60 << -1 << 50;
    QTest::newRow("reset in Tuning") << int(P7742::AOM_Rehearse) << 150 << 0 << 100;
    QTest::newRow("inert in Show") << int(P7742::AOM_Show) << 100 << 1 << 100;
}

void TestRemoteView::zoomActions()
{
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, stored);
    GuiFixture f;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    f.setOpMode(P7742::ApplicationOperationMode(mode));
    RemoteViewProbe view(id);
    view.SetZoom(start, true);
    const auto storedZoom = [&] {
        P7742::DataModel::CRemoteViewPropertiesRecord record(P7742::DataModel::CRemoteViewPropertiesRecord::VM_Zoom);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        return f.controller().getRecord(&record) ? record.zoom() : -1;
    };
    QCOMPARE(storedZoom(), start);
    // The notice of the stored zoom reaches the canvas.
    view.onDataChanged(P7742::DT_View, QVariant::fromValue<qulonglong>(id),
                       P7742::DataModel::CRemoteViewPropertiesRecord::VM_Zoom, {});
    QCOMPARE(view.GetZoom(), start);
    if (action > 0)
        view.zoomIn();
    else if (action < 0)
        view.zoomOut();
    else
        view.zoomReset();
    QCOMPARE(storedZoom(), stored);
    // A stored zoom out of range is not applied.
    view.SetZoom(30, true);
    QCOMPARE(storedZoom(), stored);
    P7742::DataModel::CRemoteViewPropertiesRecord low;
    low.setUniqueId(QVariant::fromValue<qulonglong>(id));
    low.setZoom(30);
    f.controller().setRecord(QVariant::fromValue<qulonglong>(id), &low, nullptr, nullptr, false);
    QVERIFY(view.updateProperties(P7742::DataModel::CRemoteViewPropertiesRecord::VM_Zoom));
    QCOMPARE(view.GetZoom(), start);
}

// A zoom written into the project by other means (a damaged or foreign file) reaches the view
// as a notice; one outside 50 to 400 leaves the canvas's zoom as it was.
void TestRemoteView::storedZoomNotice_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("shown");
    QTest::newRow("30 ignored") << 30 << 120;
    QTest::newRow("0 ignored") << 0 << 120;
    QTest::newRow("-5 ignored") << -5 << 120;
    QTest::newRow("200 applied") << 200 << 200;
}

void TestRemoteView::storedZoomNotice()
{
    QFETCH(int, written);
    QFETCH(int, shown);
    GuiFixture f;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    RemoteViewProbe view(id);
    const QVariant viewKey = QVariant::fromValue<qulonglong>(id);
    const auto store = [&](int zoom) {
        P7742::DataModel::CRemoteViewPropertiesRecord record;
        record.setUniqueId(viewKey);
        record.setZoom(zoom);
        QVERIFY(f.controller().setRecord(viewKey, &record, nullptr, nullptr, false));
        view.onDataChanged(P7742::DT_View, viewKey, P7742::DataModel::CRemoteViewPropertiesRecord::VM_Zoom, {});
    };
    store(120);
    QCOMPARE(view.GetZoom(), 120);
    store(written);
    QCOMPARE(view.GetZoom(), shown);
}

void TestRemoteView::workModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("button");
    QTest::addColumn<int>("workMode");
    QTest::newRow("Show") << int(P7742::AOM_Show) << true << int(Gui::Graphics::WM_Operate);
    QTest::newRow("Show + locked") << int(P7742::AOM_ShowNLock) << true << int(Gui::Graphics::WM_Operate);
    QTest::newRow("Configuration, button off") << int(P7742::AOM_Edit) << false << int(Gui::Graphics::WM_Edit);
    QTest::newRow("Tuning, button on") << int(P7742::AOM_Rehearse) << true << int(Gui::Graphics::WM_Edit);
    QTest::newRow("Tuning, button off") << int(P7742::AOM_Rehearse) << false << int(Gui::Graphics::WM_Operate);
}

void TestRemoteView::workModes()
{
    QFETCH(int, mode);
    QFETCH(bool, button);
    QFETCH(int, workMode);
    GuiFixture f;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    RemoteViewProbe view(id);
    P7742::GUI::Views::CViewHeader *header = view.viewHeader();
    header->setEditButtonCreate(true);
    QVERIFY(header->editButton());
    header->editButton()->setCheckable(true);
    header->editButton()->setChecked(button);
    f.setOpMode(P7742::ApplicationOperationMode(mode));
    view.onAppOpModeChanged(P7742::AOM_Undefined, P7742::ApplicationOperationMode(mode));
    QCOMPARE(int(view.canvas()->workMode()), workMode);
    // The edit button overrides, and says so with the view id.
    QList<QVariantList> overrides;
    QObject::connect(&view, &CRemoteView::localEditOverwriteEnabled, &view,
                     [&](bool enabled, qulonglong viewId) { overrides << QVariantList({ enabled, viewId }); });
    view.editClicked(false);
    QCOMPARE(view.canvas()->workMode(), Gui::Graphics::WM_Operate);
    QCOMPARE(overrides, QList<QVariantList>({ QVariantList({ false, id }) }));
}

// The actions a remote view enables: copy, cut and delete for any selection; align, same size
// and space evenly for several items (not one block alone); join for several or one block,
// checked for one block; in operate mode nothing after the zoom actions is touched.
void TestRemoteView::viewActions_data()
{
    QTest::addColumn<QList<quint64>>("selection");
    QTest::addColumn<bool>("operate");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("arrange");
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("joinChecked");
    QTest::newRow("nothing selected") << QList<quint64>() << false << false << false << false << false;
    QTest::newRow("one item") << QList<quint64> { 3 } << false << true << false << false << false;
    QTest::newRow("two items") << QList<quint64> { 3, 4 } << false << true << true << true << false;
    QTest::newRow("one block") << QList<quint64> { 1, 2 } << false << true << false << true << true;
    QTest::newRow("a block and an item") << QList<quint64> { 1, 2, 3 } << false << true << true << true << false;
    // Operate: left as they were (all on, join checked).
    QTest::newRow("operate") << QList<quint64>() << true << true << true << true << true;
}

void TestRemoteView::viewActions()
{
    QFETCH(QList<quint64>, selection);
    QFETCH(bool, operate);
    QFETCH(bool, copy);
    QFETCH(bool, arrange);
    QFETCH(bool, join);
    QFETCH(bool, joinChecked);
    GuiFixture f;
    P7742::GUI::CMainWindow window(&f.gui());
    using P7742::GUI::AppAction;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    RemoteViewProbe view(id);
    CRemoteViewContentWidget *canvas = view.canvas();
    canvas->setResolution(QSize(800, 600));
    const ushort joined[] = { 1, 1, 0, 0 };
    for (int i = 0; i < 4; ++i) {
        auto *item = new CGraphicsSwitch(quint64(i + 1));
        item->setRect(QRectF(0, 0, 40, 20));
        item->setPos(QPointF(20 + 60 * i, 20));
        item->setJoinedId(joined[i]);
        item->setParentItem(canvas->mainWidget());
        canvas->remoteScene()->appendItem(item);
    }
    canvas->setWorkMode(operate ? Gui::Graphics::WM_Operate : Gui::Graphics::WM_Edit);
    canvas->setSelectedItems(selection, selection.value(0));
    const AppAction arranging[] = { P7742::GUI::AA_AlignLeft, P7742::GUI::AA_AlignHCenter, P7742::GUI::AA_AlignRight,
                                    P7742::GUI::AA_AlignTop, P7742::GUI::AA_AlignVCenter, P7742::GUI::AA_AlignBottom,
                                    P7742::GUI::AA_SameSize, P7742::GUI::AA_SpaceEvenlyH, P7742::GUI::AA_SpaceEvenlyV };
    const AppAction selecting[] = { P7742::GUI::AA_Copy, P7742::GUI::AA_Cut, P7742::GUI::AA_Delete };
    for (int a = P7742::GUI::AA_Add; a <= P7742::GUI::AA_ZoomReset; ++a)
        if (QAction *action = window.action(AppAction(a)))
            action->setEnabled(a < P7742::GUI::AA_ZoomIn);
    window.action(P7742::GUI::AA_JoinSplit)->setChecked(true);
    QApplication::clipboard()->clear();
    QVERIFY(QMetaObject::invokeMethod(&view, "updateViewActions"));
    for (AppAction zoom : { P7742::GUI::AA_ZoomIn, P7742::GUI::AA_ZoomOut, P7742::GUI::AA_ZoomReset })
        QVERIFY(window.action(zoom)->isEnabled());
    for (AppAction a : selecting)
        QCOMPARE(window.action(a)->isEnabled(), copy);
    for (AppAction a : arranging)
        QCOMPARE(window.action(a)->isEnabled(), arrange);
    QCOMPARE(window.action(P7742::GUI::AA_JoinSplit)->isEnabled(), join);
    QCOMPARE(window.action(P7742::GUI::AA_JoinSplit)->isChecked(), joinChecked);
    if (operate)
        return;
    // Paste by the clipboard's format.
    QCOMPARE(window.action(P7742::GUI::AA_Paste)->isEnabled(), false);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("GraphicsRemoteControls"), QByteArray());
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(QMetaObject::invokeMethod(&view, "updateViewActions"));
    QCOMPARE(window.action(P7742::GUI::AA_Paste)->isEnabled(), true);
    QApplication::clipboard()->clear();
}

// Undo and redo follow the undo stack of remote items; a change of the clipboard sets paste at
// once, in the active view and for the clipboard only (not the selection).
void TestRemoteView::undoAndClipboardActions()
{
    GuiFixture f;
    P7742::GUI::CMainWindow window(&f.gui());
    const int active = kViewInUse | P7742::DataModel::CViewPropertiesRecord::VS_Active;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    RemoteViewProbe view(id);
    RemoteViewProbe inactive(f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Side"), kViewInUse));
    f.setViewStates(id, active);
    view.onDataChanged(P7742::DT_View, QVariant::fromValue<qulonglong>(id), P7742::DataModel::VM_Status, {});
    QVERIFY(view.isActive());
    QVERIFY(!inactive.isActive());
    view.canvas()->setWorkMode(Gui::Graphics::WM_Edit);
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    undo->clear();
    QAction *undoAction = window.action(P7742::GUI::AA_Undo);
    QAction *redoAction = window.action(P7742::GUI::AA_Redo);
    QAction *paste = window.action(P7742::GUI::AA_Paste);
    const auto states = [&] {
        view.updateViewActions();
        return QPair<bool, bool>(undoAction->isEnabled(), redoAction->isEnabled());
    };
    QCOMPARE(states(), qMakePair(false, false));
    undo->push(new QUndoCommand(QStringLiteral("step")), false);
    QCOMPARE(states(), qMakePair(true, false));
    undo->undo(false);
    QCOMPARE(states(), qMakePair(false, true));
    undo->clear();

    QApplication::clipboard()->clear();
    view.updateViewActions();
    QVERIFY(!paste->isEnabled());
    auto *data = new QMimeData;
    data->setData(quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData::mimeFormat(), QByteArray());
    QApplication::clipboard()->setMimeData(data); // its change notice reaches the views
    QTRY_VERIFY_WITH_TIMEOUT(paste->isEnabled(), 2000);
    paste->setEnabled(false);
    view.onClipboardChanged(QClipboard::Selection);
    inactive.onClipboardChanged(QClipboard::Clipboard);
    QVERIFY(!paste->isEnabled());
    view.onClipboardChanged(QClipboard::Clipboard);
    QVERIFY(paste->isEnabled());
    QApplication::clipboard()->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!paste->isEnabled(), 2000);
}

// Help names the remote view page over the canvas and the views page elsewhere.
void TestRemoteView::helpUnderPointer()
{
    GuiFixture f;
    const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, QStringLiteral("Stage"), kViewInUse);
    RemoteViewProbe view(id);
    view.viewHeader()->setEditButtonCreate(true);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPoint overCanvas = view.canvas()->mapToGlobal(view.canvas()->rect().center());
    const QPoint overHeader = view.viewHeader()->mapToGlobal(view.viewHeader()->rect().center());
    for (const QPoint &at : { overCanvas, overHeader }) {
        QCursor::setPos(at);
        QTRY_COMPARE(QCursor::pos(), at);
        QVERIFY(QMetaObject::invokeMethod(&view, "onActionHelp"));
    }
    QCOMPARE(f.help, QStringList({ QStringLiteral("/P7742_RemoteViews_RemoteView.htm"),
                                   QStringLiteral("/P7742_RemoteViews.htm") }));
}

void TestRemoteView::switchReplacements()
{
    CRemoteViewContentWidget canvas(0);
    auto *item = new CGraphicsSwitch(1);
    item->setParentItem(canvas.mainWidget());
    canvas.remoteScene()->appendItem(item);
    CControlData *current = item;
    const auto bind = [&](Gui::TargetType target, const CKey &key) {
        current->setTargetType(target);
        canvas.onRemoteItemFunctionKeyChanged(&current, key);
        return current->graphicsItem()->type() - int(QGraphicsItem::UserType);
    };
    const CDevicePropertyKey fallback(5, 1, QStringLiteral("Status_InputFallbackActive"), 0);
    const CDevicePropertyKey override(5, 1, QStringLiteral("Status_InputOverrideActive"), 0);
    QCOMPARE(bind(Gui::TT_DirectAccess, fallback), 254);
    QCOMPARE(bind(Gui::TT_DirectAccess, override), 256); // through the plain switch, in one call
    QCOMPARE(canvas.findItem(1), current);
    const CGroupPropertyKey mute(7, QStringLiteral("Config_Mute"), 0);
    QCOMPARE(bind(Gui::TT_Group, mute), int(Gui::RCT_Switch));
    QCOMPARE(dynamic_cast<CGraphicsSwitch *>(current)->GetSplitButtonIcon(), 2);
    QCOMPARE(bind(Gui::TT_Group, CGroupPropertyKey(7, QStringLiteral("Tarvex_Enable"), 0)), 252);
    CKey view(quorvel::CoreLib::DataTypes::KeyType::View);
    view.setViewId(3);
    QCOMPARE(bind(Gui::TT_View, view), 258);
    QCOMPARE(bind(Gui::TT_DirectAccess, CDevicePropertyKey(5, 1, QStringLiteral("Config_Gain"), 0)),
             int(Gui::RCT_Switch));
    QCOMPARE(canvas.remoteScene()->itemList().size(), 1);
}

// An EQ control bound to an EQ property shows the EQ of its extended id, the large form with
// the control flag 0x20; another property shows none.
void TestRemoteView::eqControlRows_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("large");
    // The item types by number: 4-band 20 (large 23), 16-band 19 (22), with curve selection 25 (26).
    QTest::newRow("X_Eq") << "X_Eq" << 20 << 23;
    QTest::newRow("X_Eq1") << "X_Eq1" << 19 << 22;
    QTest::newRow("X_Eq2") << "X_Eq2" << 19 << 22;
    QTest::newRow("X_Eq1AB") << "X_Eq1AB" << 25 << 26;
    QTest::newRow("X_Eq2AB") << "X_Eq2AB" << 25 << 26;
    QTest::newRow("another property") << "Config_Mute" << int(Gui::RCT_Unknown) << int(Gui::RCT_Unknown);
}

void TestRemoteView::eqControlRows()
{
    QFETCH(QString, property);
    QFETCH(int, plain);
    QFETCH(int, large);
    CRemoteViewContentWidget canvas(0);
    for (const bool largeFlag : { false, true }) {
        auto *control = new Items::CGraphicsEqControl(quint64(largeFlag ? 602 : 601));
        control->setTargetType(Gui::TT_DirectAccess);
        control->setControlFlags(Gui::ControlFlags(largeFlag ? kLargeEqFlag : 0));
        control->setParentItem(canvas.mainWidget());
        canvas.remoteScene()->appendItem(control);
        CControlData *item = control;
        canvas.onRemoteItemFunctionKeyChanged(&item, CDevicePropertyKey(7, 1, property, 0));
        int shown = Gui::RCT_Unknown;
        for (QGraphicsItem *child : control->childItems())
            if (auto *eq = dynamic_cast<Items::AGraphicsEq *>(child))
                shown = int(eq->controlType());
        QCOMPARE(shown, largeFlag ? large : plain);
    }
}

// A channel strip follows its channel's setup: a two-way setup makes channel 1 a two-way strip
// (the array form for an array setup) and leaves channel 2 as it is; one way makes it a plain
// strip again.
void TestRemoteView::channelStripRule_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("ways");
    QTest::addColumn<bool>("array");
    QTest::addColumn<bool>("fromTwoWay"); // the strip before is a two-way one
    QTest::addColumn<QString>("strip");   // the class after; empty when nothing changes
    QTest::newRow("two-way, channel 1") << 1 << 2 << false << false << "CGraphicsChannel2Way";
    QTest::newRow("two-way array, channel 1") << 1 << 2 << true << false << "CGraphicsChannel2WayTV";
    QTest::newRow("two-way, channel 2 kept") << 2 << 2 << false << false << QString();
    QTest::newRow("one way again") << 1 << 1 << false << true << "CGraphicsChannel";
    QTest::newRow("one way array") << 1 << 1 << true << false << "CGraphicsChannelTV";
    QTest::newRow("one way, already plain") << 1 << 1 << false << false << QString();
}

void TestRemoteView::channelStripRule()
{
    QFETCH(int, channel);
    QFETCH(int, ways);
    QFETCH(bool, array);
    QFETCH(bool, fromTwoWay);
    QFETCH(QString, strip);
    CanvasRig rig(m_driver.get());
    const CDeviceChannelKey key(rig.p.tovan, quint16(channel));
    P7742::DataModel::CDeviceChannelRecord record(P7742::DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    record.setUniqueId(key.toString());
    P7742::DataModel::SpeakerSetupInfo setup;
    setup.setWayCount(ways);
    setup.setIsTVSetup(array);
    record.setSpeakerSetup(&setup);
    rig.c().setRecord(record.uniqueId(), &record, nullptr, nullptr, true);
    P7742::DataModel::CDeviceChannelRecord stored(P7742::DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    stored.setUniqueId(key.toString());
    QVERIFY(rig.c().getRecord(&stored));
    QCOMPARE(stored.speakerSetup().wayCount(), ways);

    Items::AGraphicsChannel *before = fromTwoWay ? static_cast<Items::AGraphicsChannel *>(new Items::CGraphicsChannel2Way(901))
                                                 : new Items::CGraphicsChannel(901);
    before->setParentItem(rig.canvas.mainWidget());
    rig.canvas.remoteScene()->appendItem(before);
    CControlData *item = before;
    const std::type_info &was = typeid(*item);
    QCOMPARE(rig.canvas.checkForControlReplacement(key, &item), !strip.isEmpty());
    QCOMPARE(rig.canvas.remoteScene()->findControl(901), item);
    if (strip.isEmpty()) {
        QVERIFY(typeid(*item) == was);
        return;
    }
    const std::map<QString, const std::type_info *> classes = {
        { QStringLiteral("CGraphicsChannel"), &typeid(Items::CGraphicsChannel) },
        { QStringLiteral("CGraphicsChannelTV"), &typeid(Items::CGraphicsChannelTV) },
        { QStringLiteral("CGraphicsChannel2Way"), &typeid(Items::CGraphicsChannel2Way) },
        { QStringLiteral("CGraphicsChannel2WayTV"), &typeid(Items::CGraphicsChannel2WayTV) },
    };
    QVERIFY2(typeid(*item) == *classes.at(strip), typeid(*item).name());
}

// A strip bound to a channel steps its level within the channel's level property, as the
// channel's details page does: at the channel's top "+" is off.
void TestRemoteView::channelStripLevelRange()
{
    CanvasRig rig(m_driver.get());
    const CDeviceChannelKey channel(rig.p.tovan, 1);
    auto *strip = new Items::CGraphicsChannel(903);
    strip->setParentItem(rig.canvas.mainWidget());
    rig.canvas.remoteScene()->appendItem(strip);
    strip->setFunctionKey(channel.toString());
    // The strip makes its sub-items when it is polished, and tells the view its keys changed.
    rig.canvas.connectItemSignals(static_cast<QObject *>(strip), true);
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(strip, &polish);

    const CKey level(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty, strip->createFunctionKey(Items::AGraphicsChannel::SI_Level));
    QVariant minimum, maximum, step;
    int decimals = 0;
    QVERIFY(rig.c().remoteManager()->propertyRange(Gui::TT_DirectAccess, level, minimum, maximum));
    QVERIFY(rig.c().remoteManager()->propertyStepWidth(Gui::TT_DirectAccess, level, step, decimals));
    QVERIFY2(maximum.toDouble() < 6.0, "the fixture's level ends below the strip's own top");
    auto *digital = dynamic_cast<Items::CGraphicsDigital *>(strip->subItem(Items::AGraphicsChannel::SI_Level));
    QVERIFY(digital);
    QTRY_COMPARE(digital->limitMaximum(QString()).toDouble(), maximum.toDouble());
    QCOMPARE(digital->limitMinimum(QString()).toDouble(), minimum.toDouble());
    QCOMPARE(digital->step(QString()).toDouble(), step.toDouble());
    strip->setWorkMode(quorvel::Gui::Graphics::WM_Operate);
    digital->setRemoteValue(maximum, QVariant(), false);
    QCOMPARE(digital->StepEnabled(), 2); // down only
}

void TestRemoteView::wheelRequests_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("request"); // 1 zoom in, -1 zoom out, 0 none
    QTest::newRow("Ctrl up") << int(Qt::ControlModifier) << 120 << 1;
    QTest::newRow("Ctrl down") << int(Qt::ControlModifier) << -120 << -1;
    QTest::newRow("Ctrl+Shift scrolls") << int(Qt::ControlModifier | Qt::ShiftModifier) << 120 << 0;
    QTest::newRow("plain scrolls") << 0 << 120 << 0;
}

void TestRemoteView::wheelRequests()
{
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(int, request);
    CRemoteViewContentWidget canvas(0);
    QList<int> requests;
    QObject::connect(&canvas, &CRemoteViewContentWidget::requestViewZoomChange, &canvas,
                     [&](QKeySequence::StandardKey key) { requests << (key == QKeySequence::ZoomIn ? 1 : -1); });
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas.viewport(), &wheel);
    QCOMPARE(requests, request ? QList<int>({ request }) : QList<int>());
    // A resolution with a side of 0 never reaches the scene.
    canvas.setResolution(QSize(640, 480));
    canvas.setResolution(QSize(0, 300));
    QCOMPARE(canvas.remoteScene()->sceneRect(), QRectF(0, 0, 640, 480));
}
