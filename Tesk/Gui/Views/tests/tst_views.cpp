// The view base and its factory, the record writes, the application actions, and the view
// header with its name edit, on the real controller and view records.
#include "ChannelPageFunctions.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "GuiTestSupport.h"
#include "SettingsSandbox.h"
#include "TeskGuiTest.h"
#include "ViewTestSupport.h"

#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Gui/Views/DeveloperView/CDeveloperView.h"
#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/ASystemViewBase.h"
#include "Gui/Views/ATabWidgetExternalSelection.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/CTabArea.h"
#include "Gui/Views/CTabWidgetDetailsPage.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/CDeviceDetailsPageGeneral.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/StandIns/CStandInTab.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/sourceGroup.h"
#include "CSpeakerSetupInfo.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "remoteControl/CRemoteActionData.h"
#include "Gui/Views/CTabBar.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/CViewHeaderNameEdit.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "CColorPalette.h"
#include "CRemoteDriver.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using DataModel::CViewPropertiesRecord;

namespace {

constexpr int kInUse = CViewPropertiesRecord::VS_InUse;
constexpr int kActive = CViewPropertiesRecord::VS_Active | CViewPropertiesRecord::VS_InUse;

// A system view that records its hooks and action slots as text.
class RecordingView : public ASystemViewBase
{
public:
    explicit RecordingView(quint64 viewId = 0, QWidget *parent = nullptr)
        : ASystemViewBase(DataModel::VT_HomeView, parent)
    {
        created.start();
        if (viewId)
            setViewId(viewId);
    }

    void onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) override {}
    void onDataAdded(DataType, const QVariant &, QVariant) override {}
    void onDataRemoved(DataType, const QVariant &, QVariant) override {}
    void onViewActiveChanged(bool on) override { calls << QStringLiteral("active %1").arg(on); }
    void onViewInUseChanged(bool on) override { calls << QStringLiteral("inUse %1").arg(on); }

    QStringList calls;
    QElapsedTimer created;
    qint64 createdAfterMs = -1;

protected:
    void onCreate() override
    {
        calls << QStringLiteral("onCreate");
        createdAfterMs = created.elapsed();
    }
    void onActionAdd() override { calls << "Add"; }
    void onActionAlign(Qt::AlignmentFlag a) override { calls << QStringLiteral("Align %1").arg(int(a)); }
    void onActionCopy() override { calls << "Copy"; }
    void onActionCut() override { calls << "Cut"; }
    void onActionDelete() override { calls << "Delete"; }
    void onActionEscape() override { calls << "Escape"; }
    void onActionExport() override { calls << "Export"; }
    void onActionHelp() override { calls << "Help"; }
    void onActionImport() override { calls << "Import"; }
    void onActionJoinSplit(bool join) override { calls << QStringLiteral("Join %1").arg(join); }
    void onActionNew() override { calls << "New"; }
    void onActionPaste() override { calls << "Paste"; }
    void onActionPrint() override { calls << "Print"; }
    void onActionRedo() override { calls << "Redo"; }
    void onActionRemove() override { calls << "Remove"; }
    void onActionReset() override { calls << "Reset"; }
    void onActionSameSize() override { calls << "SameSize"; }
    void onActionSelectAll() override { calls << "SelectAll"; }
    void onActionSpaceEvenly(Qt::Orientation o) override { calls << QStringLiteral("Space %1").arg(int(o)); }
    void onActionUndo() override { calls << "Undo"; }
    void OnActionZoomIn() override { calls << "ZoomIn"; }
    void OnActionZoomOut() override { calls << "ZoomOut"; }
    void OnActionZoomReset() override { calls << "ZoomReset"; }
};

// A parent of a header that answers the view type as a view does.
struct HeaderHost
{
    explicit HeaderHost(int viewType)
    {
        parent.setProperty("viewType", viewType);
        header = new CViewHeader(&parent);
        auto *layout = new QHBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header);
        parent.resize(360, 28);
    }
    void modes(int op, int online)
    {
        header->onAppOnlineModeChanged(ApplicationOnlineOperationMode(online), ApplicationOnlineOperationMode(online));
        header->onAppOpModeChanged(ApplicationOperationMode(op), ApplicationOperationMode(op));
    }

    QWidget parent;
    CViewHeader *header = nullptr;
};

QColor highlight()
{
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    return style->colorPalette()->colorPair(CViewHeader::HighlightPaletteEntry).fillColor();
}

QColor windowColor()
{
    return QApplication::palette().color(QPalette::Window);
}

void setModes(int op, int online)
{
    appOpMode = ApplicationOperationMode(op);
    appOnlineMode = ApplicationOnlineOperationMode(online);
}

// The page class a details tab shows, without its namespace; "" for none.
QString detailsPageClass(const QWidget *page)
{
    if (qobject_cast<const DetailsViews::ADetailsPage *>(page) == nullptr)
        return QString();
    const QString name = QString::fromLatin1(page->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The remote library's answers that let the details pages build their items: a control
// function for each channel page property and the device General page's, every property
// supported, reference counts reported.
void offerPageFunctions(ControllerFixture &base)
{
    QStringList names;
    for (const char *name : kChannelPageProperties)
        names << QLatin1String(name);
    names << QStringLiteral("Settings_PwrOn") << QStringLiteral("Status_LockMode")
          << QStringLiteral("Status_SmpsTemperature") << QStringLiteral("Status_SmpsVoltage");
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(base.can), static_cast<FakeRemoteModule *>(base.oca) }) {
        for (const QString &name : qAsConst(names))
            module->answers.insert(QStringLiteral("controlFunctionInfo.") + name, QVariantList({ 3, -1, 0 }));
        module->answers.insert(QStringLiteral("isDevicePropertySupported"), true);
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    }
}

// A details tab of one page id, as the concrete tabs are.
class DetailsTab : public CTabWidgetDetailsPage
{
public:
    explicit DetailsTab(int pageId)
        : m_id(TableId(pageId))
    {
    }
    void clearSelection(TableId) const override {}
    TableId currentTableId() const override { return m_id; }
    void selectedItems(QList<QVariant> &, TableId) const override {}
    QList<TableId> tableIds() const override { return { m_id }; }

    // The class of the shown page; "" when blank.
    QString shown() const { return detailsPageClass(page()); }
    DetailsViews::ADetailsPage *details() const { return qobject_cast<DetailsViews::ADetailsPage *>(page()); }

private:
    TableId m_id;
};

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The shipping driver database is built beside the program, where the remote library
        // reads it.
        QVERIFY(QFileInfo(QStringLiteral(SHIPPING_DB)).absolutePath() == QCoreApplication::applicationDirPath());
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }
    void cleanup() { setModes(-1, 0); }

    void factoryRows_data();
    void factoryRows();
    void factoryCallsNoHooksAndNoticesDo();
    void updatePropertiesReads();
    void writes_data();
    void writes();
    void nameEditWrites_data();
    void nameEditWrites();
    void actionRows();
    void actionDataMaps();
    void defaultHelpAndOnCreate();

    void headerUpdateTable_data();
    void headerUpdateTable();
    void headerIsEditable_data();
    void headerIsEditable();
    void headerEditButtonCreate();
    void nameEdit();

    void tabAreaByTableId();
    void contentGeometry();
    void tabBarCoversWhatLiesBeneath();
    void stackerSelection();

    void ledger();
    void ledgerTakesEachInOnePass();
    void ledgerGivesBackInOnePass();
    void ledgerReleasesADevicesOwners();

    void detailsPageTables_data();
    void detailsPageTables();
    void detailsTabContent();
    void detailsTabSelection_data();
    void detailsTabSelection();

    void projectFixture();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestViews::factoryRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("critical"); // empty: a view is made
    const char *missing[] = { "CPartsListView", "CRiggingPlotView", "CAlignmentView", "CPatchView",
                              "C3DPlotView", "CVenueView", "CSourcesView" };
    for (int type = 5; type <= 11; ++type)
        QTest::addRow("%d", type) << type << QStringLiteral("%1 not declared in %s, %d").arg(missing[type - 5]);
    QTest::addRow("0") << 0 << QStringLiteral("Invalid param 'type': 0 in %s, %d");
    QTest::addRow("1001") << 1001 << QStringLiteral("Invalid param 'type': 1001 in %s, %d");
    QTest::addRow("999") << 999 << QString();
}

void TestViews::factoryRows()
{
    QFETCH(int, type);
    QFETCH(QString, critical);
    GuiFixture f;
    MessageCapture capture;
    std::unique_ptr<AViewBase> view(AViewBase::createView(DataModel::ViewType(type), 42, nullptr));
    if (critical.isEmpty()) {
        QVERIFY(dynamic_cast<DeveloperView::CDeveloperView *>(view.get()));
        QCOMPARE(view->viewId(), quint64(42));
        QCOMPARE(int(view->viewType()), type);
        QCOMPARE(view->property("viewId").toULongLong(), quint64(42));
        QCOMPARE(capture.texts(QtCriticalMsg), QStringList());
        return;
    }
    QVERIFY(!view);
    const QStringList lines = capture.texts(QtCriticalMsg);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(capture.count(QtCriticalMsg, critical.toLatin1().constData(), { QStringLiteral("*") }), 1);
    QVERIFY2(lines.first().contains(QLatin1String("AViewBaseFactory.cpp, ")), qPrintable(lines.first()));
}

void TestViews::factoryCallsNoHooksAndNoticesDo()
{
    GuiFixture f;
    const quint64 id = f.addView(DataModel::VT_RemoteView, QStringLiteral("Stage"), kActive);
    // The factory reads every member but calls neither hook (the device manager's tabs record
    // what reaches them).
    const quint64 devices = f.addView(DataModel::VT_DeviceManagerView, QStringLiteral("Devices"), kActive);
    CStandInTab::log().clear();
    std::unique_ptr<AViewBase> made(AViewBase::createView(DataModel::VT_DeviceManagerView, devices, nullptr));
    QCOMPARE(CStandInTab::log().filter(QStringLiteral("onView")), QStringList());
    QVERIFY(made->isActive());
    RecordingView view(id);
    QVERIFY(view.updateProperties(AViewBase::VM_AllMembers));
    QCOMPARE(view.calls, QStringList());
    QCOMPARE(view.displayName(), QStringLiteral("Stage"));
    QVERIFY(view.isActive() && view.isInUse());
    QCOMPARE(view.viewHeader()->displayName(), QStringLiteral("Stage"));

    // Another id or another data type changes nothing.
    f.setViewStates(id, 0);
    view.onDataChanged(DT_View, id + 1, DataModel::VM_Status | AViewBase::ChangedInUse | AViewBase::ChangedActive, {});
    view.onDataChanged(DT_Device, id, DataModel::VM_Status | AViewBase::ChangedInUse | AViewBase::ChangedActive, {});
    QCOMPARE(view.calls, QStringList());
    QVERIFY(view.isActive());
    // The notice with both change bits: in use first, then active.
    view.onDataChanged(DT_View, id, DataModel::VM_Status | AViewBase::ChangedInUse | AViewBase::ChangedActive, {});
    QCOMPARE(view.calls, QStringList({ "inUse 0", "active 0" }));
    QVERIFY(!view.isActive());

    // The tool tip follows the record's.
    CViewPropertiesRecord tip;
    tip.setUniqueId(id);
    tip.setToolTip(QStringLiteral("Front of house"));
    f.controller().setRecord(id, &tip);
    view.onDataChanged(DT_View, id, CViewPropertiesRecord::VM_ToolTip, {});
    QCOMPARE(view.toolTip(), QStringLiteral("Front of house"));
}

void TestViews::updatePropertiesReads()
{
    GuiFixture f;
    const quint64 id = f.addView(DataModel::VT_RemoteView, QStringLiteral("Stage"), kInUse);
    RecordingView view(id);
    // A mask without any member the view reads: no read, true.
    const int reads = f.controller().reads;
    QVERIFY(view.updateProperties(0x4 | AViewBase::ChangedInUse));
    QCOMPARE(f.controller().reads, reads);
    QCOMPARE(view.calls, QStringList());
    // A failed read: false, the cache stays.
    f.controller().failReads(DataModel::ARecord::RT_ViewProperties);
    QVERIFY(!view.updateProperties(DataModel::VM_Name | AViewBase::ChangedInUse));
    QCOMPARE(view.displayName(), QStringLiteral("Stage"));
    QVERIFY(view.isInUse());
    QCOMPARE(view.calls, QStringList());
}

void TestViews::writes_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("states");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QStringList>("writes"); // "%1" the view id
    QTest::addColumn<int>("after");
    QTest::newRow("activate blocked") << "active 1" << 0 << true << QStringList() << 0;
    QTest::newRow("deactivate blocked") << "active 0" << kActive << true << QStringList({ "setRecord 7 %1 0x20001" }) << kInUse;
    QTest::newRow("activate marks in use") << "active 1" << 0 << false << QStringList({ "setRecord 7 %1 0x20001" }) << kActive;
    QTest::newRow("close writes twice") << "inUse 0" << kInUse << false
                                        << QStringList({ "setRecord 7 %1 0x20001", "setRecord 7 %1 0x2000001" }) << 0;
    QTest::newRow("open") << "inUse 1" << 0 << false << QStringList({ "setRecord 7 %1 0x20001" }) << kInUse;
    QTest::newRow("unknown id") << "unknown" << 0 << false << QStringList() << 0;
    QTest::newRow("no GUI interface") << "nogui" << 0 << false << QStringList() << 0;
}

void TestViews::writes()
{
    QFETCH(QString, call);
    QFETCH(int, states);
    QFETCH(bool, blocked);
    QFETCH(QStringList, writes);
    QFETCH(int, after);
    GuiFixture f;
    const quint64 id = f.addView(DataModel::VT_RemoteView, QStringLiteral("A"), states);
    if (blocked)
        f.controller().blockedViews = QSet<quint64>({ id });
    f.controller().writes.clear();
    Controller::AGuiInterface *gui = CApplication::instance()->guiInterface();
    if (call == "active 1" || call == "active 0")
        AViewBase::setActive(id, call.endsWith('1'));
    else if (call.startsWith("inUse"))
        AViewBase::setInUse(id, call.endsWith('1'));
    else if (call == "unknown")
        AViewBase::setActive(id + 100, true), AViewBase::setInUse(id + 100, false);
    else {
        CApplication::instance()->installGuiInterface(nullptr);
        AViewBase::setActive(id, true);
        AViewBase::setInUse(id, false);
        CApplication::instance()->installGuiInterface(gui);
    }
    for (QString &w : writes)
        w = w.arg(id);
    QCOMPARE(f.controller().writes, writes);
    CViewPropertiesRecord record;
    QVERIFY(f.readView(id, DataModel::VM_Status, record));
    QCOMPARE(record.states() & kActive, after);
    if (call == "inUse 0")
        QVERIFY(f.readView(id, CViewPropertiesRecord::VM_NaviBarIndex, record) && record.naviBarIndex() == -1);
}

void TestViews::nameEditWrites_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("written");
    for (int mode = -1; mode <= 4; ++mode) {
        for (int type : { 4, 1000, 1002 }) // a system view (the home view has no header), a remote view, a large EQ
            QTest::addRow("mode %d type %d", mode, type) << mode << type << (type == 1000 && (mode == 1 || mode == 2));
    }
}

void TestViews::nameEditWrites()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, written);
    GuiFixture f;
    const quint64 id = f.addView(DataModel::ViewType(type), QStringLiteral("Old"), kInUse);
    std::unique_ptr<AViewBase> view(AViewBase::createView(DataModel::ViewType(type), id, nullptr));
    QVERIFY(view);
    appOpMode = ApplicationOperationMode(mode);
    f.controller().writes.clear();
    view->viewHeader()->setDisplayName(QStringLiteral("New"));
    QVERIFY(QMetaObject::invokeMethod(view->viewHeader(), "viewNameEdited"));
    CViewPropertiesRecord record;
    QVERIFY(f.readView(id, DataModel::VM_Name, record));
    QCOMPARE(record.displayName(), written ? QStringLiteral("New") : QStringLiteral("Old"));
    QCOMPARE(f.controller().writes.size(), written ? 1 : 0);
}

void TestViews::actionRows()
{
    SettingsSandbox settings;
    GuiFixture f;
    RecordingView view;
    const QList<int> rows = { 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 0, 37, 38, 39, 40, 41, 42, 44, 43, 45, 46, 47, 48, 49, 52, 53, 54 };
    const QStringList expected = { "Add", "Align 1", "Align 4", "Align 2", "Align 32", "Align 128", "Align 64",
                                   "Copy", "Cut", "Delete", "Escape", "Help", "Join 1", "New", "Paste", "Print",
                                   "Redo", "Reset", "Remove", "SameSize", "SelectAll", "Space 1", "Space 2",
                                   "Undo", "ZoomIn", "ZoomOut", "ZoomReset" };
    auto triggerAll = [&](const CMainWindow &window) {
        for (int row : rows) {
            if (QAction *a = window.action(AppAction(row))) {
                a->setEnabled(true);
                if (a->isCheckable())
                    a->setChecked(false);
                a->trigger();
            }
        }
    };
    auto slotCalls = [&] { return view.calls.filter(QRegularExpression("^(?!onCreate)")); };
    {
        CMainWindow window(&f.gui());
        QCOMPARE(GetMainWindow(), &window);
        QVERIFY(!window.action(AA_Export) && !window.action(AA_Import)); // not made: the others still connect
        view.connectActionSignals();
        triggerAll(window);
        QCOMPARE(slotCalls(), expected);
        view.calls.clear();
        view.disconnectActionSignals();
        triggerAll(window);
        QCOMPARE(slotCalls(), QStringList());
    }

    // With Export and Import brought to the window every one of the 29 rows reaches its slot;
    // an extra action for a value the window has already is dropped.
    CMainWindow::Services services;
    auto *exportAction = new QAction;
    QPointer<QAction> extraCopy = new QAction;
    services.extraActions.emplace_back(AA_Export, exportAction);
    services.extraActions.emplace_back(AA_Import, std::make_unique<QAction>());
    services.extraActions.emplace_back(AA_Copy, extraCopy.data());
    CMainWindow window(&f.gui(), std::move(services));
    QCOMPARE(window.action(AA_Export), exportAction);
    QCOMPARE(exportAction->parent(), &window);
    QCOMPARE(exportAction->data().toInt(), int(AA_Export));
    QVERIFY(!extraCopy);
    QVERIFY(window.action(AA_Copy));
    view.connectActionSignals();
    triggerAll(window);
    QStringList all = expected;
    all.insert(all.indexOf("Escape") + 1, "Export");
    all.insert(all.indexOf("Help") + 1, "Import");
    QCOMPARE(all.size(), rows.size());
    QCOMPARE(slotCalls(), all);
}

void TestViews::actionDataMaps()
{
    GuiFixture f;
    RecordingView view;
    struct Row
    {
        int data;
        const char *slot;
        QString call;
    };
    const Row rows[] = {
        { 30, SLOT(onActionInternalAlign()), QStringLiteral("Align %1").arg(int(Qt::AlignVCenter)) },
        { 32, SLOT(onActionInternalAlign()), QString() },
        { 47, SLOT(onActionInternalSpaceEvenly()), QStringLiteral("Space %1").arg(int(Qt::Horizontal)) },
        { 48, SLOT(onActionInternalSpaceEvenly()), QStringLiteral("Space %1").arg(int(Qt::Vertical)) },
        { 26, SLOT(onActionInternalSpaceEvenly()), QString() },
    };
    for (const Row &row : rows) {
        QAction action;
        action.setData(row.data);
        QVERIFY(QObject::connect(&action, SIGNAL(triggered()), &view, row.slot));
        view.calls.clear();
        action.trigger();
        QCOMPARE(view.calls.filter(QRegularExpression("^(?!onCreate)")),
                 row.call.isEmpty() ? QStringList() : QStringList({ row.call }));
    }
}

void TestViews::defaultHelpAndOnCreate()
{
    GuiFixture f;
    // The base's Help asks for the help's start page.
    class Plain : public ASystemViewBase
    {
    public:
        Plain() : ASystemViewBase(1, nullptr) {}
        void onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) override {}
        void onDataAdded(DataType, const QVariant &, QVariant) override {}
        void onDataRemoved(DataType, const QVariant &, QVariant) override {}
        void help() { onActionHelp(); }
    } plain;
    plain.help();
    QCOMPARE(f.help, QStringList({ QString() }));

    // onCreate: once, from the event loop, about 100 ms after construction.
    RecordingView view;
    QCOMPARE(view.calls, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(view.calls, QStringList({ "onCreate" }), 2000);
    QVERIFY2(view.createdAfterMs >= 90, qPrintable(QString::number(view.createdAfterMs)));
    // Not again: a marker timer queued now fires after any repeat of the creation delay would.
    bool marked = false;
    QTimer::singleShot(150, &view, [&marked] { marked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(marked, 2000);
    QCOMPARE(view.calls, QStringList({ "onCreate" }));
}

void TestViews::headerUpdateTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("viewType");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("buttons"); // edit and close: "shown enabled" per button
    QTest::addColumn<QString>("stripe");  // "highlight" or "window"
    QTest::addColumn<int>("margin");      // left margin of the button panel
    QTest::addColumn<bool>("realView");   // the header of a real view, not of a host widget
    QTest::newRow("Tuning online") << 2 << 1 << 1000 << false << "11 11" << "highlight" << 2 << false;
    QTest::newRow("Tuning online editing") << 2 << 1 << 1000 << true << "11 11" << "window" << 2 << false;
    QTest::newRow("Tuning offline") << 2 << 0 << 1000 << false << "11 11" << "window" << 2 << false;
    QTest::newRow("Show online") << 3 << 1 << 1000 << false << "00 00" << "highlight" << 0 << false;
    QTest::newRow("Show locked offline") << 4 << 0 << 1000 << false << "00 00" << "window" << 0 << false;
    QTest::newRow("Configuration remote online") << 1 << 1 << 1000 << false << "00 11" << "window" << 2 << false;
    QTest::newRow("Configuration devices online") << 1 << 1 << 2 << false << "00 11" << "highlight" << 2 << false;
    QTest::newRow("Monitoring off devices offline") << 0 << 0 << 2 << false << "00 11" << "window" << 2 << false;
    // The real base answers its type as a ViewType, which the header converts.
    QTest::newRow("Configuration real remote view online") << 1 << 1 << 1000 << false << "00 11" << "window" << 2 << true;
}

void TestViews::headerUpdateTable()
{
    QFETCH(int, mode);
    QFETCH(int, online);
    QFETCH(int, viewType);
    QFETCH(bool, checked);
    QFETCH(QString, buttons);
    QFETCH(QString, stripe);
    QFETCH(int, margin);
    QFETCH(bool, realView);
    std::unique_ptr<GuiFixture> f;
    std::unique_ptr<AViewBase> view;
    std::unique_ptr<HeaderHost> host;
    CViewHeader *header = nullptr;
    if (realView) {
        f = std::make_unique<GuiFixture>();
        const quint64 id = f->addView(DataModel::ViewType(viewType), QStringLiteral("Stage"), kInUse);
        view.reset(AViewBase::createView(DataModel::ViewType(viewType), id, nullptr));
        QVERIFY(view);
        QCOMPARE(view->property("viewType").userType(), qMetaTypeId<DataModel::ViewType>());
        view->resize(360, 200);
        view->show();
        header = view->viewHeader();
    } else {
        host = std::make_unique<HeaderHost>(viewType);
        host->parent.show();
        header = host->header;
    }
    header->setEditButtonCreate(true);
    header->onAppOnlineModeChanged(ApplicationOnlineOperationMode(online), ApplicationOnlineOperationMode(online));
    header->onAppOpModeChanged(ApplicationOperationMode(mode), ApplicationOperationMode(mode));
    if (checked)
        QTest::mouseClick(header->editButton(), Qt::LeftButton);
    QCOMPARE(header->editButton()->isChecked(), checked);
    auto state = [](const QPushButton *b) {
        return QStringLiteral("%1%2").arg(int(b->isVisible())).arg(int(b->isEnabled()));
    };
    QCOMPARE(state(header->editButton()) + ' ' + state(header->closeButton()), buttons);
    QCOMPARE(header->stripe()->palette().color(QPalette::Window), stripe == "highlight" ? highlight() : windowColor());
    QCOMPARE(header->buttonPanel()->layout()->contentsMargins().left(), margin);
    QCOMPARE(header->buttonPanel()->layout()->contentsMargins().bottom(), margin);
    QCOMPARE(header->height(), 28);
}

void TestViews::headerIsEditable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("button"); // 0 none, 1 unchecked, 2 checked
    QTest::addColumn<bool>("editable");
    QTest::newRow("monitoring off, no button") << 0 << 0 << true;
    QTest::newRow("Configuration, no button") << 1 << 0 << true;
    QTest::newRow("Tuning, no button") << 2 << 0 << false;
    QTest::newRow("Tuning, checked") << 2 << 2 << true;
    QTest::newRow("Show, no button") << 3 << 0 << false;
    QTest::newRow("Show, unchecked") << 3 << 1 << false;
    QTest::newRow("Show, checked") << 3 << 2 << true;
    QTest::newRow("unset, unchecked") << -1 << 1 << false;
    QTest::newRow("unset, checked") << -1 << 2 << true;
}

void TestViews::headerIsEditable()
{
    QFETCH(int, mode);
    QFETCH(int, button);
    QFETCH(bool, editable);
    HeaderHost h(1000);
    if (button) {
        h.header->setEditButtonCreate(true);
        h.header->editButton()->setChecked(button == 2);
    }
    h.modes(mode, 0);
    QCOMPARE(h.header->isEditable(), editable);
    QCOMPARE(h.header->property("editable").toBool(), editable);
}

void TestViews::headerEditButtonCreate()
{
    HeaderHost h(1000);
    h.header->setEditButtonCreate(false); // nothing to remove
    QVERIFY(!h.header->isEditButtonCreated());
    h.header->setEditButtonCreate(true);
    QPushButton *first = h.header->editButton();
    h.header->setEditButtonCreate(true);
    QCOMPARE(h.header->editButton(), first);
    QCOMPARE(h.header->buttonPanel()->findChildren<QPushButton *>().size(), 2);
    auto *panel = static_cast<QHBoxLayout *>(h.header->buttonPanel()->layout());
    QCOMPARE(panel->indexOf(first), 0);
    QVERIFY(first->isCheckable() && !first->isEnabled() && first->isHidden());
    QVERIFY(!h.header->closeButton()->isCheckable());
    h.header->setEditButtonCreate(false);
    QVERIFY(!h.header->isEditButtonCreated());
    QCOMPARE(h.header->buttonPanel()->findChildren<QPushButton *>().size(), 1);
    // Made while Tuning is already set: usable at once.
    h.parent.show();
    h.modes(2, 1);
    h.header->setEditButtonCreate(true);
    QVERIFY(h.header->editButton()->isVisible() && h.header->editButton()->isEnabled());
}

void TestViews::nameEdit()
{
    HeaderHost h(1000);
    h.parent.show();
    CViewHeaderNameEdit *edit = h.header->nameEdit();
    h.header->setDisplayName(QStringLiteral("Stage"));
    QSignalSpy finished(edit, &CViewHeaderNameEdit::nameEditFinished);
    QSignalSpy edited(h.header, &CViewHeader::viewNameEdited);
    const QPoint centre = edit->rect().center();

    // Not renameable, or not editable (Show mode): a double-click opens nothing.
    h.modes(1, 0);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, centre);
    QVERIFY(!edit->isEditing() && edit->isReadOnly());
    h.header->setViewRenameable(true);
    h.modes(3, 0);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, centre);
    QVERIFY(!edit->isEditing());

    // Return without a change emits nothing.
    h.modes(1, 0);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, centre);
    QVERIFY(edit->isEditing() && !edit->isReadOnly() && edit->hasFrame());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->isEditing() && edit->isReadOnly());
    QCOMPARE(finished.count(), 0);

    // Escape keeps it open; focus-out after a change emits once each.
    QTest::mouseDClick(edit, Qt::LeftButton, {}, centre);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" left"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(edit->isEditing());
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(edit, &out);
    QVERIFY(!edit->isEditing());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(h.header->displayName(), QStringLiteral("Stage left"));
    QApplication::sendEvent(edit, &out);
    QCOMPARE(finished.count(), 1);

    // A long name: the size hint is the text's width plus 10.
    const QString longName = QStringLiteral("The main left hang of the festival stage, delay towers");
    h.header->setDisplayName(longName);
    QCOMPARE(edit->sizeHint().width(), edit->fontMetrics().horizontalAdvance(longName) + 10);
}

void TestViews::tabAreaByTableId()
{
    ForwardingTabArea area;
    auto *plain = new QWidget;
    auto *a = new RecordingTabContent("A", { TableId(17) });
    auto *b = new RecordingTabContent("B", { TableId(17), TableId(5) });
    area.addTab(plain, "plain");
    area.addTab(a, "A");
    area.addTab(b, "B");
    QSignalSpy changed(&area, &CTabArea::currentTableIdChanged);
    area.setCurrentTableId(TableId(17));
    QCOMPARE(area.currentWidget(), a);
    QCOMPARE(changed.takeFirst().at(0).value<TableId>(), TableId(17));
    area.setCurrentIndex(0);
    QCOMPARE(changed.takeFirst().at(0).value<TableId>(), TID_None);
    QCOMPARE(area.currentTableId(), TID_None);
    area.setCurrentTableId(TableId(5));
    QCOMPARE(area.currentWidget(), b);
    QCOMPARE(area.find(TableId(17)), a);
    QCOMPARE(area.tableIds(), QList<TableId>({ TableId(17), TableId(17), TableId(5) }));
    a->selection = { "5/1" };
    b->selection = { "6/2" };
    QList<QVariant> items;
    area.selectedItems(items, TableId(17));
    QCOMPARE(items, QList<QVariant>({ "5/1", "6/2" }));
    area.setTableIdEnabled(TableId(5), false);
    QVERIFY(!area.tableIdEnabled(TableId(5)) && !area.isTabEnabled(2) && area.isTabEnabled(1));
    // Tables no page serves.
    changed.clear();
    area.setCurrentTableId(TableId(40));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!area.find(TableId(40)));
    QVERIFY(!area.tableIdEnabled(TableId(40)));
    items.clear();
    area.selectedItems(items, TableId(40));
    QVERIFY(items.isEmpty());
    // The view's flags reach every page.
    RecordingTabContent::log().clear();
    area.onViewInUseChanged(true);
    area.onViewActiveChanged(true);
    QCOMPARE(RecordingTabContent::log(), QStringList({ "A inUse 1", "B inUse 1", "A active 1", "B active 1" }));
    QVERIFY(a->isViewActive() && b->isViewInUse());

    // The pages follow the tabs that come and go.
    using Pages = QList<Views::ATabWidgetContent *>;
    QCOMPARE(area.contents(), Pages({ a, b }));
    auto *c = new RecordingTabContent("C", { TableId(9) });
    area.insertTab(1, c, "C");
    QCOMPARE(area.contents(), Pages({ c, a, b }));
    area.removeTab(area.indexOf(a));
    QCOMPARE(area.contents(), Pages({ c, b }));
    area.addTab(a, "A");
    QCOMPARE(area.contents(), Pages({ c, b, a }));
    // A page going gets nothing more, even from its own parts as they go; the others do.
    struct NoticeAsItGoes : QWidget
    {
        using QWidget::QWidget;
        ~NoticeAsItGoes() override { notice(); }
        std::function<void()> notice;
    };
    auto *part = new NoticeAsItGoes(c);
    part->notice = [&area] { area.onDataChanged(DataType(1), QVariant(5), 1, QVariant()); };
    RecordingTabContent::log().clear();
    delete c;
    QCOMPARE(RecordingTabContent::log(), QStringList({ "B changed", "A changed" }));
    QCOMPARE(area.contents(), Pages({ b, a }));
}

void TestViews::contentGeometry()
{
    RecordingTabContent content("A", { TableId(17) });
    content.resize(300, 200);
    content.show();
    QVERIFY(content.tabBar());
    QCOMPARE(content.tabBar()->geometry(), QRect(0, 1, 300, 32));
    QCOMPARE(content.tabBar()->backgroundRole(), QPalette::Button);
    auto *first = new QWidget(&content);
    auto *second = new QWidget(&content);
    QSignalSpy changed(&content, &ATabWidgetContent::currentViewChanged);
    content.setCurrentView(first);
    QCOMPARE(first->geometry(), QRect(0, 33, 300, 167));
    content.setCurrentView(second);
    content.setCurrentView(second);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<QWidget *>(), second);
    QCOMPARE(changed.at(1).at(1).value<QWidget *>(), first);
    QVERIFY(first->isHidden() && second->isVisible());
    QCOMPARE(first->parent(), &content); // hidden, not deleted
    content.resize(320, 240);
    QCOMPARE(content.tabBar()->geometry(), QRect(0, 1, 320, 32));
    QCOMPARE(second->geometry(), QRect(0, 33, 320, 207));
    // The same bar again changes nothing; a new bar replaces (deletes) the old one.
    QPointer<CTabBar> bar = content.tabBar();
    content.setTabBar(bar);
    QCOMPARE(content.tabBar(), bar.data());
    QCOMPARE(bar->geometry(), QRect(0, 1, 320, 32));
    auto *replacement = new CTabBar;
    content.setTabBar(replacement);
    QVERIFY(!bar);
    QCOMPARE(content.tabBar(), replacement);
    QCOMPARE(replacement->parent(), &content);
    // A widget that is no tab bar is refused untouched, the caller's still; the content has none.
    QWidget refused;
    content.setTabBar(&refused);
    QVERIFY(!content.tabBar());
    QVERIFY(!refused.parent());
    QCOMPARE(second->geometry(), QRect(0, 0, 320, 240));
    // Without a bar the view starts at the top.
    content.setTabBar(new CTabBar);
    content.setTabBar(nullptr);
    QVERIFY(!content.tabBar());
    QCOMPARE(second->geometry(), QRect(0, 0, 320, 240));
}

// A label of a bar painted anew: the views under an opaque bar are not painted again; under
// one whose colour lets them through, they are.
void TestViews::tabBarCoversWhatLiesBeneath()
{
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } beneathPaints, labelPaints;
    QWidget beneath;
    beneath.resize(300, 80);
    auto *bar = new CTabBar(&beneath);
    bar->setGeometry(0, 0, 300, 32);
    auto *label = new QLabel(QStringLiteral("Amplifiers: 1"), bar);
    label->setGeometry(4, 4, 200, 24);
    beneath.installEventFilter(&beneathPaints);
    label->installEventFilter(&labelPaints);
    beneath.show();
    QVERIFY(QTest::qWaitForWindowExposed(&beneath));
    for (const QColor &colour : { QColor(Qt::darkGray), QColor(0, 0, 0, 128) }) {
        QPalette colours = bar->palette();
        colours.setColor(QPalette::Button, colour);
        bar->setPalette(colours);
        labelPaints.count = 0;
        QTRY_VERIFY(labelPaints.count > 0); // the bar in its new colour
        beneathPaints.count = 0;
        labelPaints.count = 0;
        label->setText(label->text() + QLatin1Char('0'));
        QTRY_VERIFY(labelPaints.count > 0);
        QVERIFY2((beneathPaints.count > 0) == (colour.alpha() < 255), qPrintable(colour.name(QColor::HexArgb)));
    }
}

void TestViews::stackerSelection()
{
    auto *a = new RecordingTabContent("A", { TableId(38), TableId(17) });
    auto *b = new RecordingTabContent("B", { TableId(39), TableId(17) });
    QList<ATabWidgetContent *> contents = { a, b };
    CTabWidgetStacker stacker(&contents);
    QVERIFY(!stacker.tabBar());
    QCOMPARE(stacker.tableIds(), QList<TableId>({ TableId(38), TableId(17), TableId(39) }));
    QCOMPARE(stacker.currentTableId(), TableId(38));
    QSignalSpy current(&stacker, &CTabWidgetStacker::currentTableIdChanged);
    QSignalSpy selection(&stacker, &CTabWidgetStacker::selectionChanged);

    RecordingTabContent::log().clear();
    b->select({ "snap 2" });
    QCOMPARE(RecordingTabContent::log(), QStringList({ "A clear 38", "A clear 17" }));
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).value<TableId>(), TableId(39));
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.at(0).at(0).toList(), QVariantList({ "snap 2" }));
    QCOMPARE(stacker.currentContent(), b);
    b->select({ "snap 3" });
    QCOMPARE(current.count(), 1);
    QCOMPARE(selection.count(), 2);
    QCOMPARE(stacker.stackedWidgets(TableId(17)).size(), 2);
    QCOMPARE(stacker.stackedWidgets(TableId(39)), QList<ATabWidgetContent *>({ b }));

    // The view's in-use flag reaches both contents, the active flag neither.
    RecordingTabContent::log().clear();
    stacker.onViewInUseChanged(true);
    stacker.onViewActiveChanged(true);
    QCOMPARE(RecordingTabContent::log(), QStringList({ "A inUse 1", "B inUse 1" }));
    QVERIFY(stacker.isViewActive() && !a->isViewActive());

    // Taking the current content leaves none current; the first remaining one's id answers.
    std::unique_ptr<QWidget> taken(stacker.takeWidget(TableId(39)));
    QCOMPARE(taken.get(), b);
    QVERIFY(!taken->parent());
    QVERIFY(!stacker.currentContent());
    QCOMPARE(stacker.currentTableId(), TableId(38));
    QVERIFY(!stacker.takeWidget(TableId(39)));
    // A taken content no longer reaches the stacker.
    b->select({ "snap 4" });
    QCOMPARE(selection.count(), 2);
}

void TestViews::ledger()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(id);
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey speaker(id, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
    const CDevicePropertyKey unknown(id, 1, QStringLiteral("No_SuchProperty"));
    Controller::AController &c = f.controller();
    auto counts = [&] {
        return MonitoringProbe::counts(c, speaker) + ' ' + MonitoringProbe::counts(c, level);
    };

    // A remote library that reports no counts: what the controller added is recorded all the
    // same and given back (the counts, once readable, show nothing left behind).
    {
        CMonitoringLedger uncounted(&c);
        QVERIFY(uncounted.take(QVariant(7), { speaker, unknown }));
        QCOMPARE(uncounted.keys(QVariant(7)), QStringList({ speaker.toString() }));
        uncounted.release(QVariant(7));
        QVERIFY(!uncounted.holds(QVariant(7)));
    }
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.base().can), static_cast<FakeRemoteModule *>(f.base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    QCOMPARE(counts(), QStringLiteral("none none"));
    auto moduleCalls = [&] { return f.base().can->calls.size() + f.base().oca->calls.size(); };

    // The test holds the speaker itself; the ledger's take and release leave that reference.
    c.addToMonitoring(speaker, 2);
    QCOMPARE(counts(), QStringLiteral("1/1 none"));
    CMonitoringLedger ledger(&c);
    const QVariant channel(QStringLiteral("%1/2").arg(id));
    QVERIFY(ledger.take(channel, { speaker, level, unknown }));
    QVERIFY(!ledger.take(channel, { speaker, level })); // held already: nothing more
    QCOMPARE(counts(), QStringLiteral("2/2 1/1"));
    QCOMPARE(ledger.keys(channel), QStringList({ speaker.toString(), level.toString() }));
    ledger.release(channel);
    QCOMPARE(counts(), QStringLiteral("1/1 none"));
    QVERIFY(!ledger.holds(channel));

    // Releasing an owner the ledger does not hold calls nothing.
    const int before = moduleCalls();
    ledger.release(channel);
    ledger.release(QVariant(quint64(99)));
    QCOMPARE(moduleCalls(), before);
    QCOMPARE(counts(), QStringLiteral("1/1 none"));

    // Owners of different kinds with the same value stay apart; a single read takes no polling.
    QVERIFY(ledger.take(QVariant(QStringLiteral("5")), { level }));
    QVERIFY(ledger.take(QVariant(quint16(5)), { level }));
    QVERIFY(ledger.take(QVariant(quint64(5)), { level }, CMonitoringLedger::TM_Once));
    QCOMPARE(counts(), QStringLiteral("1/1 3/2"));
    ledger.release(QVariant(quint16(5)));
    QCOMPARE(counts(), QStringLiteral("1/1 2/1"));
    QVERIFY(ledger.holds(QVariant(QStringLiteral("5"))) && ledger.holds(QVariant(quint64(5))));
    ledger.release(QVariant(quint64(5)));
    QCOMPARE(counts(), QStringLiteral("1/1 1/1"));
    ledger.releaseAll();
    QCOMPARE(counts(), QStringLiteral("1/1 none"));

    // Another holder gives its reference back while the take's add is announced (offline the
    // add announces the loaded value): the count ends where it began, yet the ledger took one
    // and gives exactly that one back.
    bool given = false;
    const QMetaObject::Connection giveBack = connect(&f.gui(), &Controller::AGuiInterface::dataChanged, this,
                                                     [&](DataType type, const QVariant &id) {
        if (type == DT_DeviceProperty && id.toString() == speaker.toString() && !given) {
            given = true;
            c.removeFromMonitoring(speaker, 0);
        }
    });
    QVERIFY(ledger.take(channel, { speaker }));
    disconnect(giveBack);
    QVERIFY(given);
    QCOMPARE(counts(), QStringLiteral("1/1 none"));
    QCOMPARE(ledger.keys(channel), QStringList({ speaker.toString() }));
    ledger.release(channel);
    QCOMPARE(counts(), QStringLiteral("none none"));
}

// Several owners' takes in one pass: each owner records its own references, a property two
// owners take counted once for each, an owner held already or named twice left out.
void TestViews::ledgerTakesEachInOnePass()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(id);
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey device(id, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey first(id, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey second(id, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey unknown(id, 1, QStringLiteral("No_SuchProperty"));
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.base().can), static_cast<FakeRemoteModule *>(f.base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    Controller::AController &c = f.controller();
    auto counts = [&] {
        QStringList all;
        for (const CDevicePropertyKey &key : { device, first, second })
            all << MonitoringProbe::counts(c, key);
        return all.join(' ');
    };
    CMonitoringLedger ledger(&c);
    const QVariant one(QStringLiteral("%1/1").arg(id)), two(QStringLiteral("%1/2").arg(id)), held(7);
    QVERIFY(ledger.take(held, { second }));
    QCOMPARE(counts(), QStringLiteral("none none 1/1"));
    // Each monitoring pass sets up its device's polls in one call.
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { f.base().can, f.base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    const int before = passes();
    // A key that is no valid one takes nothing, and the answers of the keys after it stay
    // theirs.
    QCOMPARE(ledger.takeEach({ { one, { device, CDevicePropertyKey(), first, unknown } },
                               { held, { device } },
                               { two, { CDevicePropertyKey(), device, second } },
                               { one, { second } } }),
             2);
    QCOMPARE(passes() - before, 1);
    QCOMPARE(counts(), QStringLiteral("2/2 1/1 2/2"));
    QCOMPARE(ledger.keys(one), QStringList({ device.toString(), first.toString() }));
    QCOMPARE(ledger.keys(two), QStringList({ device.toString(), second.toString() }));
    QCOMPARE(ledger.keys(held), QStringList({ second.toString() }));
    QCOMPARE(ledger.takeEach({ { one, { device } } }), 0);
    ledger.release(one);
    QCOMPARE(counts(), QStringLiteral("1/1 none 2/2"));
    ledger.releaseAll();
    QCOMPARE(counts(), QStringLiteral("none none none"));
}

// Several owners given back together: one removal pass through the controller per polling
// mode (one list call of each kind to the library), the counts as one owner at a time leaves
// them; a reference another owner holds stays, an owner not held is passed over.
void TestViews::ledgerGivesBackInOnePass()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(id);
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey device(id, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey first(id, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey second(id, 2, QStringLiteral("Config_SpeakerId"));
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.base().can), static_cast<FakeRemoteModule *>(f.base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    Controller::AController &c = f.controller();
    auto counts = [&] {
        QStringList all;
        for (const CDevicePropertyKey &key : { device, first, second })
            all << MonitoringProbe::counts(c, key);
        return all.join(' ');
    };
    const auto lists = [&](const QString &call) {
        int count = 0;
        for (const AnnouncingModule *module : { f.base().can, f.base().oca })
            count += int((module->listCalls + module->pollListCalls).filter(call).size());
        return count;
    };
    CMonitoringLedger ledger(&c);
    const QVariant one(QStringLiteral("%1/1").arg(id)), two(QStringLiteral("%1/2").arg(id)), read(8), held(7);
    QVERIFY(ledger.take(held, { second }));
    QCOMPARE(ledger.takeEach({ { one, { device, first } }, { two, { device, second } } }), 2);
    QVERIFY(ledger.take(read, { first }, CMonitoringLedger::TM_Once));
    QCOMPARE(counts(), QStringLiteral("2/2 2/1 2/2"));
    const int monitors = lists(QStringLiteral("monitorDeviceProperties(false,"));
    const int polls = lists(QStringLiteral("setDevicePropertiesPolling(0,"));
    ledger.releaseEach({ one, QVariant(99), read, two });
    QCOMPARE(counts(), QStringLiteral("none none 1/1"));
    // The cyclic references and the single read each in one pass: the polls in one call.
    QCOMPARE(lists(QStringLiteral("monitorDeviceProperties(false,")) - monitors, 2);
    QCOMPARE(lists(QStringLiteral("setDevicePropertiesPolling(0,")) - polls, 1);
    QVERIFY(!ledger.holds(one) && !ledger.holds(two) && !ledger.holds(read));
    QCOMPARE(ledger.keys(held), QStringList({ second.toString() }));
    ledger.releaseAll();
    QCOMPARE(counts(), QStringLiteral("none none none"));
}

// A device's owners given back at once: those whose takes named the device, each exactly what
// it took, in one pass; another device's owners, and an owner given back or taken again before,
// come out as one owner at a time would leave them.
void TestViews::ledgerReleasesADevicesOwners()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 a = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    const quint16 b = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 6, true);
    QVERIFY(a && b && a != b);
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    const CDevicePropertyKey a1(a, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey a2(a, 2, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey b1(b, 1, QStringLiteral("Config_SpeakerId"));
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(f.base().can), static_cast<FakeRemoteModule *>(f.base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    Controller::AController &c = f.controller();
    auto counts = [&] {
        QStringList all;
        for (const CDevicePropertyKey &key : { a1, a2, b1 })
            all << MonitoringProbe::counts(c, key);
        return all.join(' ');
    };
    const auto polls = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { f.base().can, f.base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(0,")).size());
        return count;
    };
    CMonitoringLedger ledger(&c);
    const QVariant one(QStringLiteral("%1/1").arg(a)), two(QStringLiteral("%1/2").arg(a)),
        again(QStringLiteral("%1/3").arg(a)), other(QStringLiteral("%1/1").arg(b)), read(7);
    QCOMPARE(ledger.takeEach({ { one, { a1 } }, { two, { a2, a1 } }, { other, { b1 } }, { again, { a2 } } }), 4);
    QVERIFY(ledger.take(read, { a1 }, CMonitoringLedger::TM_Once));
    // An owner given back and taken again under the other device's key: not the first's now.
    ledger.release(again);
    QVERIFY(ledger.take(again, { b1 }));
    QCOMPARE(counts(), QStringLiteral("3/2 1/1 2/2"));
    const int before = polls();
    ledger.releaseDevice(a);
    QCOMPARE(counts(), QStringLiteral("none none 2/2"));
    QCOMPARE(polls() - before, 1);
    QVERIFY(!ledger.holds(one) && !ledger.holds(two) && !ledger.holds(read));
    QCOMPARE(ledger.keys(other), QStringList({ b1.toString() }));
    QCOMPARE(ledger.keys(again), QStringList({ b1.toString() }));
    // Nothing left for the device: a second call gives nothing back; its owners take anew.
    ledger.releaseDevice(a);
    QCOMPARE(polls() - before, 1);
    QVERIFY(ledger.take(one, { a1 }));
    QCOMPARE(counts(), QStringLiteral("1/1 none 2/2"));
    // An owner given back alone leaves its device's index: the device's give-back skips it.
    ledger.release(other);
    ledger.releaseDevice(b);
    QCOMPARE(counts(), QStringLiteral("1/1 none none"));
    QVERIFY(!ledger.holds(again) && ledger.holds(one));
    ledger.releaseAll();
    QCOMPARE(counts(), QStringLiteral("none none none"));
}

void TestViews::detailsPageTables_data()
{
    QTest::addColumn<int>("kind"); // CPageInfo page type: 1 notice, 2 device, 3 channel
    QTest::addColumn<quint32>("type");
    QTest::addColumn<bool>("tarvex");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("page"); // "" no page
    using T = quorvel::CoreLib::DeviceType;
    auto row = [](const char *name, int kind, T type, bool tarvex, int pageId, const char *page) {
        QTest::newRow(name) << kind << quint32(type) << tarvex << pageId << QString::fromLatin1(page);
    };
    row("notice", 1, T::Unknown, false, 8, "CDetailsPageSelectionNotice");
    row("Tovan GPIO", 2, T::Tovan, false, 25, "CDeviceDetailsPageNotAvailable");
    row("Ulvo GPIO", 2, T::Ulvo, false, 25, "CDeviceDetailsPageGPIOxL");
    row("Wendo GPIO", 2, T::Wendo, false, 25, "CDeviceDetailsPageGPIOxL");
    row("Holma general", 2, T::Holma, false, 18, "CDeviceDetailsPageGeneral");
    row("Kelo general", 2, T::Kelo, false, 18, "CDeviceDetailsPageGeneralKelo");
    row("Pessa general", 2, T::Pessa, false, 18, "CDeviceDetailsPageGeneralLxNoTemp");
    row("Vantor general", 2, T::Vantor, false, 18, "CDeviceDetailsPageGeneralVantor");
    row("Vantor input gain", 2, T::Vantor, false, 20, "CDeviceDetailsPageNotAvailable");
    row("Tovan MCL", 2, T::Tovan, false, 24, "CDeviceDetailsPageMCLLx");
    row("Pessa MCL", 2, T::Pessa, false, 24, "CDeviceDetailsPageMCL");
    row("Lx info", 2, T::Lx, false, 22, "CDeviceDetailsPageInfo");
    row("Lx general", 2, T::Lx, false, 18, "CDeviceDetailsPageNotAvailable");
    row("unknown type info", 2, T::Unknown, false, 22, "");
    row("device page 9", 2, T::Tovan, false, 9, "");
    row("Tovan diagnostics", 3, T::Tovan, false, 14, "CChannelDetailsPageDiagnostics");
    row("Pessa diagnostics", 3, T::Pessa, false, 14, "CChannelDetailsPageDiagnosticsNoTemp");
    row("Mirra diagnostics", 3, T::Mirra, false, 14, "CChannelDetailsPageDiagnostics");
    row("Tovan general", 3, T::Tovan, false, 8, "CChannelDetailsPageGeneralLxNumber");
    row("Tovan general Tarvex", 3, T::Tovan, true, 8, "CChannelDetailsPageGeneralLxNumberTV");
    row("Ulvo general Tarvex", 3, T::Ulvo, true, 8, "CChannelDetailsPageGeneralNumberLxTV");
    row("Holma general Tarvex", 3, T::Holma, true, 8, "CChannelDetailsPageGeneralKelo");
    row("Ulvo EQ Tarvex", 3, T::Ulvo, true, 9, "CChannelDetailsPageEqLx");
    row("Kelo load monitoring", 3, T::Kelo, false, 12, "CChannelDetailsPageLoadMonKelo");
    row("Lx levels", 3, T::Lx, false, 10, "CChannelDetailsPageNotAvailable");
    row("Vantor EQ", 3, T::Vantor, false, 9, "CChannelDetailsPageNotAvailable");
    row("channel page 18", 3, T::Tovan, false, 18, "");
}

void TestViews::detailsPageTables()
{
    QFETCH(int, kind);
    QFETCH(quint32, type);
    QFETCH(bool, tarvex);
    QFETCH(int, pageId);
    QFETCH(QString, page);
    DetailsTab tab(pageId);
    std::unique_ptr<ADetailsViewDefinition> definition;
    if (kind == 3) {
        auto channel = std::make_unique<CChannelDetailsViewDefinition>();
        channel->setIsTVSetup(tarvex);
        definition = std::move(channel);
    } else if (kind == 2) {
        definition = std::make_unique<CDeviceDetailsViewDefinition>();
    } else {
        definition = std::make_unique<ADetailsViewDefinition>();
    }
    definition->setDeviceType(quorvel::CoreLib::DeviceType(type));
    CPageInfo info{ CPageInfo::PageType(kind) };
    if (kind == 2)
        info.setPageId(DeviceDetailsViewPageID(pageId));
    else
        info.setPageId(ChannelDetailsViewPageID(pageId));
    std::unique_ptr<QWidget> built(tab.createPage(info, definition.get()));
    QCOMPARE(detailsPageClass(built.get()), page);
    if (!page.isEmpty())
        QCOMPARE(built->parent(), &tab);
}

void TestViews::detailsTabContent()
{
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 4);
    offerPageFunctions(f.base());
    const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 5, true);
    const quint16 other = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, 1, 6, true);
    QVERIFY(id && other);
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(0x3F));
    f.controller().setRecord(settings.uniqueId(), &settings);
    const QVariant amp = quorvel::CoreLib::DataTypes::CDeviceKey(id).toString();
    const QVariant second = quorvel::CoreLib::DataTypes::CDeviceKey(other).toString();
    const TableId project = TID_AmplifiersInProject;
    DetailsTab general(18);
    DetailsTab gpio(25);

    // Offline any selection shows the notice, the same object on a second evaluation.
    setModes(1, 0);
    general.onExternalSelectionChanged({ amp }, project);
    QCOMPARE(general.shown(), QStringLiteral("CDetailsPageSelectionNotice"));
    QCOMPARE(int(general.definition()->type()), 0);
    QPointer<QWidget> notice = general.page();
    general.onExternalSelectionChanged({ amp, second }, project);
    QCOMPARE(general.page(), notice.data());

    // Online: one amplifier of the project list shows its page, monitored.
    setModes(1, 1);
    general.onAppOnlineModeChanged(AOOM_Offline, AOOM_Online);
    QCOMPARE(general.page(), notice.data()); // no selection from the device area: still the notice
    general.onExternalSelectionChanged({ amp }, project);
    QVERIFY(!notice);
    QCOMPARE(general.shown(), QStringLiteral("CDeviceDetailsPageGeneralLx"));
    QVERIFY(general.details()->isMonitoring()); // its items built on the spot and monitored
    QVERIFY(general.definition()->isDetailsButtonHidden());
    QCOMPARE(general.currentView(), general.page());
    QPointer<QWidget> page = general.page();
    general.onExternalSelectionChanged({ amp }, project);
    QCOMPARE(general.page(), page.data());
    general.onExternalSelectionChanged({ amp, second }, project);
    QVERIFY(!page);
    QCOMPARE(general.shown(), QStringLiteral("CDetailsPageSelectionNotice"));
    general.onExternalSelectionChanged({ amp }, project);
    QCOMPARE(general.shown(), QStringLiteral("CDeviceDetailsPageGeneralLx"));
    QVERIFY(general.details()->isMonitoring());
    // The service view's connected amplifiers leave the tab blank.
    DetailsTab blank(18);
    blank.onExternalSelectionChanged({ amp }, TID_ConnectedAmplifiers);
    QVERIFY(!blank.page() && !blank.currentView() && !blank.definition());

    // The page's actions leave through the tab.
    int tries = 0, actions = 0;
    QObject::connect(&general, &CTabWidgetDetailsPage::tryAction, [&](quorvel::Gui::CRemoteActionData &) { ++tries; });
    QObject::connect(&general, &CTabWidgetDetailsPage::action, [&](quorvel::Gui::CRemoteActionData &) { ++actions; });
    quorvel::Gui::CRemoteActionData data;
    emit general.details()->tryAction(data);
    emit general.details()->action(data);
    QCOMPARE(QString("%1 %2").arg(tries).arg(actions), QStringLiteral("1 1"));

    // A detail-view flag notice re-evaluates only the optional pages' tabs, then reaches the page.
    gpio.onExternalSelectionChanged({ amp }, project);
    QCOMPARE(gpio.shown(), QStringLiteral("CDeviceDetailsPageNotAvailable"));
    // A page on the real base is wired the same way: its action leaves through its tab.
    int gpioActions = 0;
    QObject::connect(&gpio, &CTabWidgetDetailsPage::action, [&](quorvel::Gui::CRemoteActionData &) { ++gpioActions; });
    auto *notAvailable = qobject_cast<DetailsViews::ADetailsPage *>(gpio.page());
    QVERIFY(notAvailable);
    emit notAvailable->action(data);
    QCOMPARE(gpioActions, 1);
    page = general.page();
    // The notice carries a unit change too: the page, kept, takes the new temperature unit.
    auto *generalPage = qobject_cast<DetailsViews::CDeviceDetailsPageGeneral *>(general.page());
    QVERIFY(generalPage && generalPage->control(5));
    QVERIFY(generalPage->control(5)->propertyUnitConverter() == nullptr); // the base unit
    settings.setUnitTemperature(DataModel::CProjectSettingsRecord::UnitTemperature::Fahrenheit);
    f.controller().setRecord(settings.uniqueId(), &settings);
    const quint64 flags = DataModel::CProjectSettingsRecord::M_DetailView;
    general.onDataChanged(DT_ProjectSettings, 1, flags | DataModel::CProjectSettingsRecord::M_UnitTemperature, {});
    gpio.onDataChanged(DT_ProjectSettings, 0, flags, {}); // id 0: no re-evaluation
    QCOMPARE(gpio.shown(), QStringLiteral("CDeviceDetailsPageNotAvailable"));
    QCOMPARE(general.page(), page.data());
    QVERIFY(generalPage->control(5)->propertyUnitConverter() != nullptr);
    gpio.onDataChanged(DT_ProjectSettings, 1, flags, {}); // the device area answers nothing here
    QCOMPARE(gpio.shown(), QStringLiteral("CDetailsPageSelectionNotice"));
    // The notice page has nothing to monitor: the tab's monitoring request leaves it unmonitored.
    const auto *gpioNotice = qobject_cast<DetailsViews::ADetailsPage *>(gpio.page());
    QVERIFY(gpioNotice && !gpioNotice->isMonitoring());

    // Monitoring off and back, with the device area answering the shown selection (the global
    // answer is put back when the case ends, however it ends, before the locals it captures go).
    const QScopedValueRollback<DeviceAreaSelection> restoreDeviceArea(deviceAreaSelection());
    deviceAreaSelection() = [&](QList<QVariant> &items) {
        items << amp;
        return project;
    };
    general.onAppOpModeChanged(AOM_Edit, AOM_MonitoringOff);
    general.onAppOpModeChanged(AOM_MonitoringOff, AOM_Edit);
    QCOMPARE(general.page(), page.data());
    QVERIFY(!general.isMonitoringOffForced());
    QVERIFY(general.details()->isMonitoring());
    // Off alone takes the page out of the monitoring; another monitored mode puts it back, and
    // asking again, monitoring already, switches nothing.
    general.onAppOpModeChanged(AOM_Edit, AOM_MonitoringOff);
    QVERIFY(!general.details()->isMonitoring());
    general.onAppOpModeChanged(AOM_MonitoringOff, AOM_Edit);
    int processed = -1;
    general.details()->monitorItems(true, &processed);
    QCOMPARE(processed, 0);
    general.onAppOpModeChanged(AOM_Edit, AOM_Rehearse);
    QVERIFY(general.details()->isMonitoring());
    general.details()->monitorItems(true, &processed);
    QCOMPARE(processed, 0);
}

void TestViews::detailsTabSelection_data()
{
    QTest::addColumn<QString>("model");     // DeviceRig::modelNamed
    QTest::addColumn<bool>("inProject");
    QTest::addColumn<int>("pageId");        // the tab's
    QTest::addColumn<int>("table");         // the selection's
    QTest::addColumn<QString>("item");      // "device", "channel 2", "other device" or the text itself
    QTest::addColumn<QString>("page");      // "" a blank tab
    auto row = [](const char *name, const char *model, bool inProject, TableId pageId, TableId table,
                  const char *item, const char *page) {
        QTest::newRow(name) << model << inProject << int(pageId) << int(table) << item << page;
    };
    row("Pessa in the project", "Pessa", true, TID_DeviceGeneral, TID_AmplifiersInProject, "device",
        "CDeviceDetailsPageGeneralLxNoTemp");
    row("Holma in the project", "Holma", true, TID_DeviceGeneral, TID_AmplifiersInProject, "device",
        "CDeviceDetailsPageGeneral");
    row("unassigned Tovan", "Tovan", false, TID_DeviceGeneral, TID_UnassignedAmplifiers, "device",
        "CDeviceDetailsPageGeneralLx");
    row("channel general", "Tovan", true, TID_ChannelGeneral, TID_Channels, "channel 2",
        "CChannelDetailsPageGeneralLxNumber");
    row("Pessa channel diagnostics", "Pessa", true, TID_ChannelDiagnostics, TID_Channels, "channel 2",
        "CChannelDetailsPageDiagnosticsNoTemp");
    // The definition has no page of the tab's id: blank.
    row("channel on a device tab", "Tovan", true, TID_DeviceGeneral, TID_Channels, "channel 2", "");
    row("device on a channel tab", "Tovan", true, TID_ChannelGeneral, TID_AmplifiersInProject, "device", "");
    // Key texts that name nothing: blank, no crash.
    row("empty key", "Tovan", true, TID_DeviceGeneral, TID_AmplifiersInProject, "", "");
    row("invalid key", "Tovan", true, TID_DeviceGeneral, TID_AmplifiersInProject, "no key", "");
    row("invalid channel key", "Tovan", true, TID_ChannelGeneral, TID_Channels, "no key/x", "");
    row("unknown device", "Tovan", true, TID_DeviceGeneral, TID_AmplifiersInProject, "other device", "");
}

void TestViews::detailsTabSelection()
{
    QFETCH(QString, model);
    QFETCH(bool, inProject);
    QFETCH(int, pageId);
    QFETCH(int, table);
    QFETCH(QString, item);
    QFETCH(QString, page);
    GuiFixture::Options options;
    options.driver = m_driver.get();
    GuiFixture f(options);
    const DeviceRig::Model device = DeviceRig::modelNamed(model);
    answerAsAmplifier(f.base(), device.guid, 4);
    offerPageFunctions(f.base());
    const quint16 id = DeviceRig::addDevice(f.base(), device, 1, 5, inProject);
    QVERIFY(id);
    QString text = item;
    if (item == "device")
        text = quorvel::CoreLib::DataTypes::CDeviceKey(id).toString();
    else if (item == "other device")
        text = quorvel::CoreLib::DataTypes::CDeviceKey(quint16(id + 50)).toString();
    else if (item == "channel 2")
        text = quorvel::CoreLib::DataTypes::CDeviceChannelKey(id, 2).toString();
    setModes(1, 1);
    DetailsTab tab(pageId);
    tab.onExternalSelectionChanged({ text }, TableId(table));
    QCOMPARE(tab.shown(), page);
    if (page.isEmpty()) {
        QVERIFY(!tab.page() && !tab.currentView() && !tab.definition());
        return;
    }
    // The tab's page, its items built and monitored.
    QVERIFY(tab.details());
    QCOMPARE(tab.details()->pageId(), pageId);
    QVERIFY(tab.details()->isMonitoring());
}

void TestViews::projectFixture()
{
    ProjectFixture p(m_driver.get());
    Controller::AController &c = p.controller();
    using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    // Each device reports its own model's GUID; the Ulvo stays out of the project.
    auto device = [&](quint16 id) {
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Guid | DataModel::CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        return c.getRecord(&record) ? QStringLiteral("%1 %2").arg(record.guid().value(), 0, 16).arg(record.isInProject())
                                    : QStringLiteral("none");
    };
    QVERIFY(p.tovan && p.pessa && p.holma && p.unassigned);
    QCOMPARE(QStringList({ device(p.tovan), device(p.pessa), device(p.holma), device(p.unassigned) }),
             QStringList({ "a7000707 1", "a7000209 1", "a7000104 1", "a700030a 0" }));

    // The setups: one-way, two-way and Tarvex.
    auto setup = [&](int channel) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        const quint16 id = p.speakerSetup(CDeviceChannelKey(p.tovan, channel));
        return c.speakerSetupInfo(id, info) ? QStringLiteral("%1 %2 %3").arg(id).arg(info.wayCount()).arg(info.isTVSetup())
                                           : QStringLiteral("none");
    };
    QCOMPARE(QStringList({ setup(1), setup(2), setup(4) }), QStringList({ "7 1 0", "11 2 0", "72 1 1" }));

    // The properties, with and without the loaded flag.
    auto loaded = [&](const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) {
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Flags);
        record.setUniqueId(key.toString());
        return c.getRecord(&record) ? int(record.flags().testFlag(DataModel::DPF_Loaded)) : -1;
    };
    QCOMPARE(QList<int>({ loaded(p.loaded), loaded(p.unloaded) }), QList<int>({ 1, 0 }));

    // The group tree, the views with the fader, the source groups and the detail-view flags.
    DataModel::CGroupRecord node(DataModel::VM_ParentId | DataModel::VM_Key);
    node.setUniqueId(p.stageChannelNode);
    QVERIFY(c.getRecord(&node));
    QCOMPARE(node.parentId(), p.stageGroup);
    QCOMPARE(node.deviceChannel(), CDeviceChannelKey(p.tovan, 1));
    QVERIFY(p.delayGroup && p.delayGroup != p.stageGroup);
    CViewPropertiesRecord view;
    QVERIFY(p.gui().readView(p.remoteView, DataModel::VM_Name, view));
    QCOMPARE(view.displayName(), QStringLiteral("Stage"));
    QCOMPARE(p.devicesView, quint64(DataModel::VT_DeviceManagerView));
    DataModel::CRemoteControlRecord item(DataModel::VM_ParentId | DataModel::VM_Type);
    item.setUniqueId(p.fader);
    QVERIFY(c.getRecord(&item));
    QCOMPARE(item.viewId(), p.remoteView);
    QCOMPARE(int(item.controlType()), int(quorvel::Gui::RCT_Fader));
    DataModel::CSourceGroupRecord group(DataModel::VM_Name | DataModel::VM_Flags);
    group.setUniqueId(p.arraySourceGroup);
    QVERIFY(c.getRecord(&group));
    QVERIFY(group.tarvexEnable() && group.name() == QStringLiteral("Main array"));
    group.setUniqueId(p.subSourceGroup);
    QVERIFY(c.getRecord(&group) && !group.tarvexEnable());
    DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_DetailView);
    QVERIFY(c.getRecord(&settings));
    QCOMPARE(int(settings.detailView()), ProjectFixture::kDetailViews);

    // The details tab sees the models and setups: the Pessa's own page, the Tarvex channel's.
    setModes(1, 1);
    DetailsTab general(18);
    general.onExternalSelectionChanged({ quorvel::CoreLib::DataTypes::CDeviceKey(p.pessa).toString() },
                                       TID_AmplifiersInProject);
    QCOMPARE(general.shown(), QStringLiteral("CDeviceDetailsPageGeneralLxNoTemp"));
    DetailsTab channel(8);
    channel.onExternalSelectionChanged({ CDeviceChannelKey(p.tovan, 4).toString() }, TID_Channels);
    QCOMPARE(channel.shown(), QStringLiteral("CChannelDetailsPageGeneralLxNumberTV"));
}

TESK_GUI_TEST_MAIN(TestViews)
#include "tst_views.moc"
