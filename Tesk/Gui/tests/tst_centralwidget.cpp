// The central widget (views, navigation order, animated moves, layout, large-EQ views and
// their restore), the view select bar and the navigation move button, on the real controller
// and view records.
#include "BoundedWait.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CViewManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectInfo.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CNavigationMoveButton.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "DataModel/remoteControl.h"

#include <QAction>
#include <QPushButton>
#include <QMainWindow>

using namespace P7742;
using namespace P7742::GUI;
using DataModel::CViewPropertiesRecord;
using Views::AViewBase;

namespace {

constexpr int kInUse = CViewPropertiesRecord::VS_InUse;
constexpr int kActive = CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse;
constexpr int kProtected = CViewPropertiesRecord::VS_Protected;

// A main window whose central widget follows the facade as the main window's does.
struct Host
{
    Host()
    {
        central = new CCentralWidget(&f.gui(), &window);
        window.setCentralWidget(central);
        window.resize(1000, 600);
        CApplication::instance()->setMainWindow(&window);
        CGuiInterface &gui = f.gui();
        using A = Controller::AGuiInterface;
        QObject::connect(&gui, &A::dataAdded, central, &CCentralWidget::onDataAdded);
        QObject::connect(&gui, &A::dataAboutToBeRemoved, central, &CCentralWidget::onDataAboutToBeRemoved);
        QObject::connect(&gui, &A::dataRemoved, central, &CCentralWidget::onDataRemoved);
        QObject::connect(&gui, &A::dataChanged, central, &CCentralWidget::onDataChanged);
        QObject::connect(&gui, &A::appOpModeChanged, central, &CCentralWidget::onAppOpModeChanged);
        QObject::connect(&gui, &A::appOnlineModeChanged, central, &CCentralWidget::onAppOnlineModeChanged);
        home = f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    }
    ~Host() { CApplication::instance()->setMainWindow(nullptr); }

    // "order 1,5,6 active 5"
    QString state() const
    {
        QStringList ids;
        for (quint64 id : central->navigationOrder())
            ids << QString::number(id);
        return QStringLiteral("order %1 active %2").arg(ids.join(QLatin1Char(','))).arg(central->activeViewId());
    }
    quint64 remote(const char *name, int states = 0)
    {
        return f.addView(DataModel::VT_RemoteView, QString::fromLatin1(name), states);
    }
    void use(quint64 id, bool on) { central->onMiniViewInUseClicked(id, on); }

    GuiFixture f;
    QMainWindow window;
    CCentralWidget *central = nullptr;
    quint64 home = 0;
};

QString order(std::initializer_list<quint64> ids, quint64 active)
{
    QStringList texts;
    for (quint64 id : ids)
        texts << QString::number(id);
    return QStringLiteral("order %1 active %2").arg(texts.join(QLatin1Char(','))).arg(active);
}

quorvel::CoreLib::DataTypes::CKey groupEq(quint64 group, const char *name)
{
    return quorvel::CoreLib::DataTypes::CGroupPropertyKey(group, QString::fromLatin1(name), 0);
}

// A device manager view that writes down the changed notices it hears ("<type> <id>").
class NoticeView : public Views::TStandInSystemView<DataModel::VT_DeviceManagerView>
{
public:
    using TStandInSystemView::TStandInSystemView;
    void onDataChanged(DataType type, const QVariant &id, quint64, QVariant) override
    {
        calls << QStringLiteral("%1 %2").arg(int(type)).arg(id.toString());
    }
    static AViewBase *create(AViewBase::ViewType type, quint64, QWidget *parent)
    {
        return type == DataModel::VT_DeviceManagerView ? new NoticeView(parent) : nullptr;
    }
};

} // namespace

class TestCentralWidget : public QObject
{
    Q_OBJECT

private slots:
    void navigationSequence();
    void nextAvailableView_data();
    void nextAvailableView();
    void animatedMove();
    void buttonsAndLayout();
    void showModeLeavesBlockedView_data();
    void showModeLeavesBlockedView();
    void previewIconAndRestoreHooks();
    void largeEqSequence();
    void selectBar();
    void selectBarOrder();
    void navigationMoveButton();
    void propertyValueListsHeardOncePerId();
};

void TestCentralWidget::navigationSequence()
{
    Host h;
    QCOMPARE(h.state(), order({ h.home }, h.home));
    const quint64 a = h.remote("A"), b = h.remote("B"), c = h.remote("C"), d = h.remote("D");
    QCOMPARE(h.state(), order({ h.home }, h.home));
    for (quint64 id : { a, b, c })
        h.use(id, true);
    QCOMPARE(h.state(), order({ h.home, a, b, c }, h.home));
    h.central->activateViewId(b);
    QCOMPARE(h.state(), order({ h.home, a, b, c }, b));
    CViewPropertiesRecord home;
    QVERIFY(h.f.readView(h.home, DataModel::VM_Status, home) && !home.isActive());
    // Out of use: the nearest available view to the left becomes active.
    h.use(b, false);
    QCOMPARE(h.state(), order({ h.home, a, c }, a));
    // Removing the active view activates the home view.
    h.f.controller().viewManager()->removeView(a);
    QCOMPARE(h.state(), order({ h.home, c }, h.home));
    QVERIFY(!h.central->view(a));
    h.use(d, true);
    h.use(b, true);
    QCOMPARE(h.state(), order({ h.home, c, d, b }, h.home));
    // A navigation-bar index moves the view there, one beyond the end to the last place.
    h.f.setNaviBarIndex(b, 1);
    QCOMPARE(h.central->navigationOrder().indexOf(b), 1);
    h.f.setNaviBarIndex(c, 99);
    QCOMPARE(h.central->navigationOrder().last(), c);
    // A view id that exists already creates nothing.
    h.central->onDataAdded(DT_View, QVariant::fromValue<quint64>(c), int(DataModel::VT_RemoteView));
    QCOMPARE(h.central->navigationOrder().count(c), 1);
    h.central->activateViewIndex(99); // outside: position 0
    QCOMPARE(h.central->activeViewId(), h.home);
}

void TestCentralWidget::nextAvailableView_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("blocked");   // positions
    QTest::addColumn<QList<int>>("protect");   // positions of protected views
    QTest::addColumn<bool>("protection");
    QTest::addColumn<int>("expected");
    const int R = CCentralWidget::MD_Right, L = CCentralWidget::MD_Left;
    QTest::newRow("right") << R << 1 << QList<int>() << QList<int>() << false << 2;
    QTest::newRow("right past a blocked view") << R << 1 << QList<int>{ 2 } << QList<int>() << false << 3;
    QTest::newRow("right past a protected view") << R << 1 << QList<int>() << QList<int>{ 2 } << true << 3;
    QTest::newRow("protected without protection") << R << 1 << QList<int>() << QList<int>{ 2 } << false << 2;
    QTest::newRow("right from the last") << R << 4 << QList<int>() << QList<int>() << false << 4;
    QTest::newRow("all right blocked") << R << 2 << QList<int>{ 3, 4 } << QList<int>() << false << 2;
    QTest::newRow("left") << L << 3 << QList<int>() << QList<int>() << false << 2;
    QTest::newRow("left never reaches home") << L << 1 << QList<int>() << QList<int>() << false << 1;
    QTest::newRow("left past blocked, not home") << L << 2 << QList<int>{ 1 } << QList<int>() << false << 2;
    QTest::newRow("left past protected") << L << 4 << QList<int>() << QList<int>{ 3, 2 } << true << 1;
}

void TestCentralWidget::nextAvailableView()
{
    QFETCH(int, direction);
    QFETCH(int, position);
    QFETCH(QList<int>, blocked);
    QFETCH(QList<int>, protect);
    QFETCH(bool, protection);
    Host h;
    QList<quint64> ids{ h.home };
    for (const char *name : { "A", "B", "C", "D" }) {
        const int at = ids.size();
        ids << h.remote(name, kInUse | (protect.contains(at) ? kProtected : 0));
    }
    QCOMPARE(h.central->navigationOrder(), ids);
    QSet<quint64> blockedIds;
    for (int p : blocked)
        blockedIds.insert(ids.at(p));
    h.f.controller().blockedViews = blockedIds;
    h.f.controller().passwordProtection = [protection](bool, const QVariant &) { return protection; };
    QTEST(h.central->getNextAvailableView(CCentralWidget::MoveDirection(direction), position), "expected");
}

void TestCentralWidget::animatedMove()
{
    Host h;
    const quint64 a = h.remote("A", kActive), b = h.remote("B", kInUse | kProtected);
    h.window.show();
    QCOMPARE(h.state(), order({ h.home, a, b }, a));
    auto *viewA = h.central->view(a);
    auto *viewB = h.central->view(b);
    // A protected target whose password is not entered: no move.
    h.f.controller().passwordProtection = [](bool ask, const QVariant &) { return ask; };
    h.central->moveView(CCentralWidget::MD_Right);
    QVERIFY(!h.central->isMoving());
    h.f.controller().passwordProtection = nullptr;

    h.central->setMoveViewAnimationDuration(400);
    const QPoint start = viewA->pos();
    const int width = h.central->width();
    h.central->moveView(CCentralWidget::MD_Right);
    QVERIFY(h.central->isMoving());
    QCOMPARE(viewB->pos(), QPoint(h.central->viewMargins().left() + width, h.central->viewMargins().top()));
    // A second request during the move is ignored; each step shifts both views by its delta.
    h.central->moveView(CCentralWidget::MD_Left);
    const QPoint incoming = viewB->pos();
    h.central->setMoveViewRight(width - 100);
    QCOMPARE(viewA->pos(), start - QPoint(100, 0));
    QCOMPARE(viewB->pos(), incoming - QPoint(100, 0));
    QVERIFY(waitUntil([&] { return !h.central->isMoving(); }, 2000));
    QCOMPARE(h.state(), order({ h.home, a, b }, b));
    QVERIFY(!viewA->isVisible());
    // With one view in use a move does nothing.
    Host single;
    single.central->moveView(CCentralWidget::MD_Right);
    QVERIFY(!single.central->isMoving());
}

void TestCentralWidget::buttonsAndLayout()
{
    Host h;
    QAction left(QStringLiteral("Navigate left")), right(QStringLiteral("Navigate right"));
    left.setShortcut(QKeySequence(QStringLiteral("Meta+Shift+Tab")));
    right.setShortcut(QKeySequence(QStringLiteral("Meta+Tab")));
    h.central->setNavigationActions(&left, &right);
    h.central->setViewMargins(8, 0, 8, 0);
    const quint64 a = h.remote("A", kInUse), b = h.remote("B", kInUse), c = h.remote("C", kInUse);
    h.window.show();
    // The home view at position 0 shows no button; position 1 has no left neighbour.
    QCOMPARE(h.central->navigationButtonPositions(), CCentralWidget::NavigationButtonPositions());
    h.central->activateViewId(a);
    QCOMPARE(h.central->navigationButtonPositions(), CCentralWidget::NBP_Right);
    h.central->activateViewId(b);
    QCOMPARE(h.central->navigationButtonPositions(), CCentralWidget::NBP_Left | CCentralWidget::NBP_Right);
    QCOMPARE(h.central->leftNavigationButton()->toolTip(),
             QStringLiteral("Next view: A (%1)").arg(left.shortcut().toString(QKeySequence::NativeText)));
    QCOMPARE(h.central->rightNavigationButton()->toolTip(),
             QStringLiteral("Next view: C (%1)").arg(right.shortcut().toString(QKeySequence::NativeText)));
    // The button's click takes the action's road.
    QSignalSpy triggered(&right, &QAction::triggered);
    h.central->rightNavigationButton()->click();
    QCOMPARE(triggered.count(), 1);
    QVERIFY(waitUntil([&] { return h.central->activeViewId() == c; }, 2000));

    // The inset of 3 pixels beside a button in Configuration or on an editable view.
    h.central->activateViewId(b);
    const int button = h.central->leftNavigationButton()->sizeHint().width();
    auto viewLeft = [&] {
        h.central->resize(h.central->size() + QSize(1, 0)); // a new layout
        return h.central->activeView()->geometry().left();
    };
    h.f.setOpMode(AOM_Edit);
    QCOMPARE(viewLeft(), 8 + button + 3);
    QCOMPARE(h.central->leftNavigationButton()->x(), 3);
    h.f.setOpMode(AOM_Rehearse);
    QCOMPARE(viewLeft(), 8 + button);
    Views::CViewHeader *header = h.central->activeView()->viewHeader();
    QVERIFY(header->isEditButtonCreated());
    header->editButton()->setChecked(true);
    QCOMPARE(viewLeft(), 8 + button + 3);
    const QRect view = h.central->activeView()->geometry();
    QCOMPARE(view.right(), h.central->width() - 1 - 8 - button - 3);
}

void TestCentralWidget::showModeLeavesBlockedView_data()
{
    QTest::addColumn<QStringList>("blocked"); // besides the Devices view
    QTest::addColumn<QString>("expected");
    QTest::newRow("right") << QStringList() << "R1";
    QTest::newRow("else left") << QStringList({ "R1" }) << "R0";
    QTest::newRow("else home") << QStringList({ "R0", "R1" }) << "home";
}

void TestCentralWidget::showModeLeavesBlockedView()
{
    QFETCH(QStringList, blocked);
    Host h;
    const quint64 r0 = h.remote("R0", kInUse);
    const quint64 devices = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"), kActive);
    const quint64 r1 = h.remote("R1", kInUse);
    QCOMPARE(h.state(), order({ h.home, r0, devices, r1 }, devices));
    QSet<quint64> ids{ devices };
    const QHash<QString, quint64> names{ { "R0", r0 }, { "R1", r1 }, { "home", h.home } };
    for (const QString &name : blocked)
        ids.insert(names.value(name));
    h.f.controller().blockedViews = ids;
    h.f.setOpMode(AOM_Show);
    QFETCH(QString, expected);
    QCOMPARE(h.central->activeViewId(), names.value(expected));
}

void TestCentralWidget::previewIconAndRestoreHooks()
{
    Host h;
    // A view created for a record already in use and active hears both hooks once, in use first.
    const quint64 a = h.remote("A", kActive);
    QVERIFY(h.central->view(a)->isInUse() && h.central->view(a)->isActive());
    h.window.show();
    h.central->setViewMargins(0, 0, 0, 0);
    h.central->resize(242, 136);
    QCOMPARE(h.central->view(a)->size(), QSize(242, 136));
    // The preview shows the view's items: one frame of 242 x 136.
    auto *remote = qobject_cast<Views::RemoteView::CRemoteView *>(h.central->view(a));
    QVERIFY(remote && remote->canvas());
    DataModel::CRemoteControlRecord frame;
    frame.setUniqueId(QVariant::fromValue<qulonglong>(901));
    frame.setControlType(quorvel::Gui::RCT_Frame);
    frame.setGeometry(QRectF(0, 0, 242, 136));
    QVERIFY(remote->canvas()->addItem(&frame, nullptr, nullptr));
    h.f.controller().writes.clear();
    h.central->refreshViewIcons(a);
    QCOMPARE(h.f.controller().writes, QStringList({ QStringLiteral("setRecord 7 %1 0x101").arg(a) }));
    CViewPropertiesRecord icon;
    QVERIFY(h.f.readView(a, DataModel::VM_Icon, icon));
    QCOMPARE(icon.viewIcon(CP_Night).size(), QSize(121, 68));
    // Leaving a view refreshes its icon; system views keep theirs.
    h.f.controller().writes.clear();
    h.central->activateViewId(h.home);
    QVERIFY(h.f.controller().writes.contains(QStringLiteral("setRecord 7 %1 0x101").arg(a)));
    h.f.controller().writes.clear();
    h.central->refreshViewIcons(h.home);
    QCOMPARE(h.f.controller().writes, QStringList());

    const quint64 b = h.remote("B", kInUse);
    QVERIFY(h.central->view(b)->isInUse() && !h.central->view(b)->isActive());
}

void TestCentralWidget::largeEqSequence()
{
    Host h;
    Controller::AController &c = h.f.controller();
    h.f.setOpMode(AOM_Rehearse);
    const quint64 a = h.remote("A", kActive);
    const quint64 group = c.currentProject()->dataSet().rootGroupTreeId();
    const auto key1 = groupEq(group, "Eq1"), key2 = groupEq(group, "Eq2");
    // The group holds a channel whose device supports the EQ targets: only then is a stored
    // target shown again.
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 device = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 1, true);
    DataModel::CGroupRecord channelNode;
    channelNode.setParentId(group);
    channelNode.setDisplayName(QStringLiteral("channel"));
    channelNode.setGroupType(DataModel::GT_DeviceChannel);
    channelNode.setDeviceChannel(quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, 1));
    QVERIFY(c.currentProject()->dataSet().addGroupTreeNode(&channelNode));
    c.setProjectModified(false);
    auto shown = [&]() -> QString {
        Views::RemoteView::CLargeEqView *eq = h.central->firstLargeEqView();
        const CCentralWidget::CLargeEqRestoreData &stored = h.central->largeEqRestoreData();
        return QStringLiteral("open %1 sender %2 active %3 stored %4 %5")
            .arg(eq ? eq->target().propertyName() : QStringLiteral("-"))
            .arg(eq ? eq->senderViewId() : 0)
            .arg(h.central->activeViewId() == a ? QStringLiteral("A")
                 : eq && h.central->activeViewId() == eq->viewId() ? QStringLiteral("EQ")
                                                                   : QString::number(h.central->activeViewId()))
            .arg(stored.targetKey() ? stored.targetKey()->propertyName() : QStringLiteral("-"))
            .arg(stored.senderViewId());
    };
    const QString senderA = QString::number(a);
    h.central->showLargeEq(key1, QStringLiteral("EQ 1"), true, 0);
    QCOMPARE(shown(), QStringLiteral("open Eq1 sender %1 active EQ stored - 0").arg(senderA));
    auto largeEqViews = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return h.central->findChildren<Views::RemoteView::CLargeEqView *>().size();
    };
    Views::RemoteView::CLargeEqView *first = h.central->firstLargeEqView();
    AViewBase::setActive(a, true);
    h.central->showLargeEq(key1, QStringLiteral("EQ 1"), true, 0); // shown already: activated
    QCOMPARE(h.central->firstLargeEqView(), first);
    QCOMPARE(h.central->activeView(), first);
    QCOMPARE(largeEqViews(), 1);
    QVERIFY(!c.isProjectModified());
    h.central->showLargeEq(key2, QStringLiteral("EQ 2"), true, a); // a second target replaces it
    QCOMPARE(shown(), QStringLiteral("open Eq2 sender %1 active EQ stored - 0").arg(senderA));
    QCOMPARE(largeEqViews(), 1);

    QVERIFY(!c.isProjectModified());

    // Configuration: stored, closed, back to A; Tuning again: reopened, not activated.
    h.f.setOpMode(AOM_Edit);
    QCOMPARE(shown(), QStringLiteral("open - sender 0 active A stored Eq2 %1").arg(senderA));
    h.f.setOpMode(AOM_Rehearse);
    QCOMPARE(shown(), QStringLiteral("open Eq2 sender %1 active A stored - 0").arg(senderA));
    // Configuration without a large EQ keeps what is stored.
    h.f.setOpMode(AOM_Edit);
    h.f.setOpMode(AOM_Edit);
    QCOMPARE(shown(), QStringLiteral("open - sender 0 active A stored Eq2 %1").arg(senderA));
    h.f.setOpMode(AOM_Rehearse);

    // The sender's edit mode: on stores and closes (activating A), off reopens.
    AViewBase::setActive(h.central->firstLargeEqView()->viewId(), true);
    h.central->onRemoteViewEditOverwriteEnabled(true, a);
    QCOMPARE(shown(), QStringLiteral("open - sender 0 active A stored Eq2 %1").arg(senderA));
    h.central->onRemoteViewEditOverwriteEnabled(false, a);
    QCOMPARE(shown(), QStringLiteral("open Eq2 sender %1 active A stored - 0").arg(senderA));

    // The large EQ out of use while active: closed, the sender activated.
    AViewBase::setActive(h.central->firstLargeEqView()->viewId(), true);
    h.use(h.central->firstLargeEqView()->viewId(), false);
    QCOMPARE(shown(), QStringLiteral("open - sender 0 active A stored - 0"));
    // The sender out of use: the large EQ goes without activating anything of its own.
    h.central->showLargeEq(key1, QStringLiteral("EQ 1"), false, a);
    QVERIFY(h.central->firstLargeEqView());
    QVERIFY(!c.isProjectModified());
    h.use(a, false);
    QVERIFY(!h.central->firstLargeEqView());
    h.use(a, true);
    h.central->activateViewId(a);
    c.setProjectModified(false); // A's use flag is the user's change

    // A stored group target goes with its group, not with another one.
    h.central->showLargeEq(key1, QStringLiteral("EQ 1"), true, a);
    h.f.setOpMode(AOM_Edit);
    QVERIFY(h.central->largeEqRestoreData().targetKey());
    h.central->onDataAboutToBeRemoved(DT_Group, QVariant::fromValue<quint64>(group + 1000), QVariant());
    QVERIFY(h.central->largeEqRestoreData().targetKey());
    h.central->onDataAboutToBeRemoved(DT_Group, QVariant::fromValue<quint64>(group), QVariant());
    QVERIFY(!h.central->largeEqRestoreData().targetKey());
    h.f.setOpMode(AOM_Rehearse);
    QVERIFY(!h.central->firstLargeEqView());

    // A device-property target, stored or shown, goes only with its own amplifier: another
    // one leaving the project leaves it; its own one leaving takes it.
    auto &data = *c.currentProject()->dataSet().commonData();
    auto leaves = [&](quint16 id) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Mirra);
        DataModel::DeviceReport report;
        report.channelCount = 2;
        QVERIFY(data.addDevice(id, info, report));
        DataModel::CDeviceRecord outside(DataModel::VM_Flags);
        outside.setUniqueId(QString::number(id));
        QVERIFY(c.getRecord(&outside));
        outside.setInProject(false);
        c.setRecord(outside.uniqueId(), &outside, nullptr, nullptr, false);
        h.central->onDataChanged(DT_Device, QString::number(id), DataModel::VM_Flags, QVariant());
    };
    const auto eq5 = quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Eq"), 0);
    h.central->showLargeEq(eq5, QStringLiteral("EQ 5"), true, a);
    h.f.setOpMode(AOM_Edit);
    QVERIFY(h.central->largeEqRestoreData().targetKey());
    leaves(7);
    QVERIFY(h.central->largeEqRestoreData().targetKey());
    leaves(5);
    QVERIFY(!h.central->largeEqRestoreData().targetKey());
    h.f.setOpMode(AOM_Rehearse);
    QVERIFY(!h.central->firstLargeEqView());
    h.central->showLargeEq(eq5, QStringLiteral("EQ 5"), true, a);
    h.central->onDataChanged(DT_Device, QStringLiteral("7"), DataModel::VM_Flags, QVariant());
    QVERIFY(h.central->firstLargeEqView());
    h.central->onDataChanged(DT_Device, QStringLiteral("5"), DataModel::VM_Flags, QVariant());
    QVERIFY(!h.central->firstLargeEqView());
    QVERIFY(!c.isProjectModified());

    // Project state 2 forgets a shown large EQ and what is stored.
    h.central->showLargeEq(key1, QStringLiteral("EQ 1"), true, a);
    DataModel::CProjectInfoRecord closing;
    closing.SetProjectState(DataModel::CProjectInfoRecord::PS_Closing);
    closing.setProcessModifyProject(false);
    c.setRecord(closing.uniqueId(), &closing);
    QVERIFY(!h.central->firstLargeEqView());
    // Other keys open nothing.
    h.central->showLargeEq(quorvel::CoreLib::DataTypes::CDeviceKey(5), QStringLiteral("x"), true, a);
    QVERIFY(!h.central->firstLargeEqView());
    // None of this changed the project.
    QVERIFY(!c.isProjectModified());
}

void TestCentralWidget::selectBar()
{
    GuiFixture f;
    CViewSelectBar bar(&f.gui());
    using A = Controller::AGuiInterface;
    connect(&f.gui(), &A::dataAdded, &bar, &CViewSelectBar::OnDataAdded);
    connect(&f.gui(), &A::dataChanged, &bar, &CViewSelectBar::OnDataChanged);
    connect(&f.gui(), &A::dataRemoved, &bar, &CViewSelectBar::OnDataRemoved);
    const quint64 home = f.addView(DataModel::VT_HomeView, QStringLiteral("Home"), kActive);
    QList<quint64> ids{ home };
    for (const char *name : { "A&B", "C", "D", "E" })
        ids << f.addView(DataModel::VT_RemoteView, QString::fromLatin1(name), kInUse);
    QCOMPARE(bar.tabViewIds(), ids);
    QCOMPARE(bar.tabText(1), QStringLiteral("A&&B")); // shows "A&B", no mnemonic
    QCOMPARE(bar.property("TBVer").toInt(), 1);

    // A drop at tab 3 writes the index of tab 2's view plus 1 into the dropped view.
    CViewPropertiesRecord before;
    QVERIFY(f.readView(bar.ViewId(2), CViewPropertiesRecord::VM_NaviBarIndex, before));
    const quint64 dropped = bar.ViewId(3);
    f.controller().writes.clear();
    bar.OnTabDropped(1, 3);
    QCOMPARE(f.controller().writes.first(), QStringLiteral("setRecord 7 %1 0x2000001").arg(dropped));
    CViewPropertiesRecord after;
    QVERIFY(f.readView(dropped, CViewPropertiesRecord::VM_NaviBarIndex, after));
    QCOMPARE(after.naviBarIndex(), before.naviBarIndex() + 1);
    QList<quint64> recordOrder;
    bar.GetTabOrder(recordOrder);
    QCOMPARE(bar.tabViewIds(), recordOrder);

    // A drop onto or from tab 0 puts the record order back.
    f.controller().writes.clear();
    bar.moveTab(0, 2);
    bar.OnTabDropped(2, 0);
    QCOMPARE(bar.tabViewIds(), recordOrder);
    QCOMPARE(f.controller().writes, QStringList());

    // While a tab is inserted a reorder does nothing.
    bar.moveTab(1, 3);
    const QList<quint64> shuffled = bar.tabViewIds();
    QMetaObject::Connection during =
        connect(&bar, &QTabBar::currentChanged, this, [&] { bar.ReorderTabs(); });
    const quint64 added = f.addView(DataModel::VT_RemoteView, QStringLiteral("F"), kActive);
    disconnect(during);
    QCOMPARE(bar.tabViewIds().mid(0, shuffled.size()), shuffled);
    QCOMPARE(bar.currentIndex(), bar.Index(added));

    // Out of use: the tab goes; protected views are left out while the password protects.
    f.setViewStates(ids.at(2), 0);
    QCOMPARE(bar.Index(ids.at(2)), -1);
    f.setViewStates(ids.at(3), kInUse | kProtected);
    f.controller().passwordProtection = [](bool, const QVariant &) { return true; };
    bar.OnAppOpModeChanged(AOM_Edit, AOM_Edit);
    QCOMPARE(bar.Index(ids.at(3)), -1);
    f.controller().passwordProtection = nullptr;
    bar.OnAppOpModeChanged(AOM_Edit, AOM_Edit);
    QVERIFY(bar.Index(ids.at(3)) >= 0);
}

// A new project's views in the bar in their navigation order in every mode and after each
// change of mode: the system views (home, devices, groups, service, snapshots, Tarvex, system
// check) before the user's, each mode leaving out the views it blocks; a view put into use
// while others are hidden goes to its place in that order.
void TestCentralWidget::selectBarOrder()
{
    using namespace DataModel;
    GuiFixture f;
    f.setOpMode(AOM_Edit);
    CViewSelectBar bar(&f.gui());
    using A = Controller::AGuiInterface;
    connect(&f.gui(), &A::dataAdded, &bar, &CViewSelectBar::OnDataAdded);
    connect(&f.gui(), &A::dataChanged, &bar, &CViewSelectBar::OnDataChanged);
    connect(&f.gui(), &A::dataRemoved, &bar, &CViewSelectBar::OnDataRemoved);
    connect(&f.gui(), &A::appOpModeChanged, &bar, &CViewSelectBar::OnAppOpModeChanged);
    f.controller().createUserViews();
    const quint64 view1 = f.controller().currentProject()->dataSet().listUserViews(0).value(0);
    QVERIFY(view1 != 0);
    const quint64 view2 = f.addView(VT_RemoteView, QStringLiteral("View 2"), kInUse);
    const QList<quint64> configuration { VT_HomeView, VT_DeviceManagerView, VT_GroupManagerView, VT_ServiceView,
                                         view1, view2 };
    const QList<quint64> tuning { VT_HomeView, VT_DeviceManagerView, VT_GroupManagerView, VT_SnapshotView,
                                  VT_TarvexView, VT_SystemCheckView, view1, view2 };
    const QList<quint64> show { VT_HomeView, view1, view2 };
    QCOMPARE(bar.tabViewIds(), configuration);
    const QList<QPair<ApplicationOperationMode, QList<quint64>>> steps {
        { AOM_Rehearse, tuning }, { AOM_Show, show }, { AOM_Rehearse, tuning },
        { AOM_Edit, configuration }, { AOM_Show, show }, { AOM_Edit, configuration } };
    for (const auto &step : steps) {
        f.setOpMode(step.first);
        QCOMPARE(bar.tabViewIds(), step.second);
    }
    // Taken out of use and back while the service view is hidden: at its place in the order.
    f.setOpMode(AOM_Rehearse);
    f.setViewStates(VT_GroupManagerView, 0);
    QCOMPARE(bar.Index(VT_GroupManagerView), -1);
    f.setViewStates(VT_GroupManagerView, kInUse);
    QVERIFY(bar.Index(VT_GroupManagerView) >= 0);
    QList<quint64> recordOrder;
    bar.GetTabOrder(recordOrder);
    QCOMPARE(bar.tabViewIds(), recordOrder);
}

void TestCentralWidget::navigationMoveButton()
{
    CNavigationMoveButton button;
    const QSize size = button.minSize();
    QCOMPARE(size.width(), size.height());
    QVERIFY(size.height() >= 24);
    QCOMPARE(button.sizeHint(), size);
    QCOMPARE(button.minimumSizeHint(), size);
    QCOMPARE(button.maximumSize(), QSize(QWIDGETSIZE_MAX, size.height()));
}

// A list of property value notices reaches each view with every id once, at its first place
// (a monitoring pass announces a loaded value for each use it adds); other lists as they come.
void TestCentralWidget::propertyValueListsHeardOncePerId()
{
    Host h;
    AViewBase::setViewCreator(&NoticeView::create);
    const quint64 id = h.f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("A"), kInUse);
    AViewBase::setViewCreator(nullptr);
    QStringList *heard = Views::standInCalls(h.central->view(id));
    QVERIFY(heard);
    heard->clear();
    const QString a = quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 0, QStringLiteral("Settings_DeviceName")).toString();
    const QString b = quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QStringLiteral("Config_SpeakerId")).toString();
    const QString c = quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 2, QStringLiteral("Config_SpeakerId")).toString();
    const QString property = QString::number(int(DT_DeviceProperty));
    // Repeats anywhere (or none): what comes before the first one, then the ids not heard yet.
    const QList<QPair<QStringList, QStringList>> cases {
        { { a, b, a, b, a }, { a, b } }, { { a, b, c }, { a, b, c } }, { { a, a, b, c }, { a, b, c } },
        { { b, c, a, c, b, a }, { b, c, a } }, { { a, b, c, c }, { a, b, c } },
    };
    for (const auto &row : cases) {
        QVariantList ids;
        for (const QString &id : row.first)
            ids << id;
        heard->clear();
        h.central->onDataChangedList(DT_DeviceProperty, ids, DataModel::CDevicePropertyRecord::M_Value);
        QStringList expected;
        for (const QString &id : row.second)
            expected << property + ' ' + id;
        QCOMPARE(*heard, expected);
    }
    heard->clear();
    h.central->onDataChangedList(DT_DeviceChannel, { "5/1", "5/1" }, DataModel::CDeviceChannelRecord::M_Flags);
    const QString channel = QString::number(int(DT_DeviceChannel));
    QCOMPARE(*heard, QStringList({ channel + " 5/1", channel + " 5/1" }));
}

TESK_GUI_TEST_MAIN(TestCentralWidget)

#include "tst_centralwidget.moc"
