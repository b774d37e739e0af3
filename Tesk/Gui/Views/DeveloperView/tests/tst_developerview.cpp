// The developer view over a working project: the tab window and its fifteen tabs, each table's
// rows and stored types, the editors' writes and the two device layers' copies under their locks.
#include "GuiFixture.h"
#include "ProjectFixture.h"
#include "TeskGuiTest.h"

#include "Gui/Views/DeveloperView/CCanObjectsTab.h"
#include "Gui/Views/DeveloperView/CCommonTab.h"
#include "Gui/Views/DeveloperView/CDeveloperView.h"
#include "Gui/Views/DeveloperView/CDeviceChannelObjectsTab.h"
#include "Gui/Views/DeveloperView/CDeviceObjectsTab.h"
#include "Gui/Views/DeveloperView/CDiagnosticTable.h"
#include "Gui/Views/DeveloperView/CDriverTab.h"
#include "Gui/Views/DeveloperView/CGlobalStatesTab.h"
#include "Gui/Views/DeveloperView/CGroupObjectsTab.h"
#include "Gui/Views/DeveloperView/CLoudspeakerObjectsTab.h"
#include "Gui/Views/DeveloperView/COcaObjectsTab.h"
#include "Gui/Views/DeveloperView/CPollRefTab.h"
#include "Gui/Views/DeveloperView/CPropertyObjectsTab.h"
#include "Gui/Views/DeveloperView/CRemLibDeviceTab.h"
#include "Gui/Views/DeveloperView/CRemoteItemTab.h"
#include "Gui/Views/DeveloperView/CSourceGroupObjectsTab.h"
#include "Gui/Views/DeveloperView/CViewObjectsTab.h"
#include "Gui/Views/DeveloperView/DeviceModeTexts.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/remoteControl.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/view.h"

#include "CCanLib.h"
#include "CanLib/CCanRemote.h"
#include "CDeviceInfo.h"
#include "CRemoteDriver.h"
#include "COcaDeviceAddress.h"
#include "COcaDeviceIdent.h"
#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "Object/CObjectList.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using namespace P7742;
using namespace P7742::GUI::Views;
using namespace P7742::GUI::Views::DeveloperView;
using DataModel::CViewPropertiesRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace {

constexpr quint64 kDeveloperViewId = 999;

QVariant cell(const CDiagnosticTable *table, int row, int column)
{
    return table->sortedModel()->index(row, column).data(Qt::EditRole);
}

// The row whose cell in the column equals the value; -1 when none does.
int rowWith(const CDiagnosticTable *table, int column, const QVariant &value)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (cell(table, row, column) == value)
            return row;
    }
    return -1;
}

QStringList headers(const CDiagnosticTable *table)
{
    QStringList texts;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        texts << table->model()->headerData(column, Qt::Horizontal, Qt::EditRole).toString();
    return texts;
}

// Each cell of the row against its expected value and type (a null QVariant: type only).
void checkRow(const CDiagnosticTable *table, int row, const QList<QVariant> &expected)
{
    QVERIFY2(row >= 0, "row not found");
    QCOMPARE(table->model()->columnCount(), expected.size());
    for (int column = 0; column < expected.size(); ++column) {
        const QVariant actual = cell(table, row, column);
        const QByteArray where = QByteArray("column ") + headers(table).value(column).toUtf8();
        QVERIFY2(actual.userType() == expected[column].userType(),
                 where + ": type " + actual.typeName() + " but " + expected[column].typeName());
        QVERIFY2(actual == expected[column], where + ": " + actual.toString().toUtf8());
    }
}

void click(QAbstractButton *button)
{
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

template<class Tab> Tab *tabOf(CDeveloperView &view)
{
    Tab *tab = nullptr;
    for (int i = 0; i < view.tabWindow()->count() && !tab; ++i)
        tab = qobject_cast<Tab *>(view.tabWindow()->widget(i));
    return tab;
}

// Holds a lock on a worker thread until the test releases it: the body takes its lock and
// calls the wait it is given, which returns on release(). Destruction releases and joins, so
// a failing check cannot leave the thread running.
class LockHolder
{
public:
    explicit LockHolder(std::function<void(const std::function<void()> &)> body)
        : m_thread([this, body = std::move(body)] { body([this] { waitForRelease(); }); })
    {
    }
    ~LockHolder()
    {
        release();
        m_thread.join();
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // True once the body holds its lock (within 5 s).
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_held; });
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    void waitForRelease()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
    std::thread m_thread; // last: started once the members above exist
};

// Frees the OCA library's instance when the scope ends, also on a failing check.
struct OcaInstanceGuard
{
    OcaInstanceGuard() = default;
    OcaInstanceGuard(const OcaInstanceGuard &) = delete;
    OcaInstanceGuard &operator=(const OcaInstanceGuard &) = delete;
    ~OcaInstanceGuard() { quorvel::RemLib::OcaLib::COcaLib::freeInstance(); }
};

// Adds an OCA device (its number given by the list's request) with the first driver object
// numbers to the instance existing now (the model accepts a part of them); its unique id.
quorvel::RemLib::OcaLib::DeviceUniqueId addOcaDevice(quorvel::RemLib::OcaLib::DeviceUniqueId id, uint objectNumbers)
{
    using namespace quorvel::RemLib::OcaLib;
    COcaDeviceList &list = COcaLib::instance()->deviceList();
    const QMetaObject::Connection numbering = QObject::connect(
        &list, &COcaDeviceList::requestNewDeviceId, [id](DeviceUniqueId &next) { next = id; });
    COcaDeviceIdent ident;
    ident.m_guid = 0xA7000009;
    ident.m_remId = quorvel::CoreLib::DataTypes::CRemId(quint8(2), quint8(id));
    ident.m_ipAddress = QStringLiteral("192.0.2.%1").arg(id);
    ident.m_port = 50000;
    ident.m_serialNumber = QString::number(id);
    DeviceUniqueId added = 0;
    list.add(COcaDeviceAddress(ident.m_remId, IFC_First), ident, added, OcaDeviceSourceFound);
    QObject::disconnect(numbering);
    for (uint ono = 0; ono < objectNumbers; ++ono)
        list.addProperty(added, 0x10000001 + ono);
    return added;
}

// Records the GUI interface's messages and gives the answer (OK unless set).
struct MessageRecorder
{
    explicit MessageRecorder(Controller::AGuiInterface &gui)
    {
        connection = QObject::connect(
            &gui, &Controller::AGuiInterface::displayMessage, &gui,
            [this](const QString &text, const QString &title, GUI::CMessageBoxButtons::StandardButtons &buttons,
                   Controller::AGuiInterface::MessageType type) {
                messages << QStringLiteral("%1|%2|%3|%4").arg(title, text).arg(int(type)).arg(int(buttons));
                buttons = answer;
            },
            Qt::DirectConnection);
    }
    ~MessageRecorder() { QObject::disconnect(connection); }
    QStringList messages;
    GUI::CMessageBoxButtons::StandardButtons answer = GUI::CMessageBoxButtons::Ok;
    QMetaObject::Connection connection;
};

// The project of the views' suites with the developer view's record and a developer view.
class DeveloperFixture
{
public:
    explicit DeveloperFixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : project(driver)
    {
        controller().enableDeveloperView(true);
        view.reset(static_cast<CDeveloperView *>(
            AViewBase::createView(DataModel::ViewType(kDeveloperViewType), kDeveloperViewId, nullptr)));
    }

    ControllerDouble &controller() const { return project.controller(); }
    ControllerFixture &base() { return project.gui().base(); }
    // Writes the view's states and hands the notice on, as the central widget does.
    void setStates(int states)
    {
        project.gui().setViewStates(kDeveloperViewId, states);
        view->updateProperties(DataModel::VM_Status);
    }
    int storedStates() const
    {
        CViewPropertiesRecord record(DataModel::VM_Status);
        record.setUniqueId(kDeveloperViewId);
        return project.controller().getRecord(&record) ? record.states() : -1;
    }

    ProjectFixture project;
    std::unique_ptr<CDeveloperView> view;
};

} // namespace

class TestDeveloperView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(SHIPPING_DB)));
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    }
    void cleanup()
    {
        appOpMode = AOM_Undefined;
        appOnlineMode = AOOM_Undefined;
    }

    void frame();
    void commonTab();
    void pollRefTables();
    void driverAndRemLibDevices();
    void sourceTexts_data();
    void sourceTexts();
    void canObjectRows_data();
    void canObjectRows();
    void ocaObjectRows_data();
    void ocaObjectRows();
    void copiesWaitForTheLocks();
    void ocaTabReadsTheLibrary();
    void canTabReadsTheLibrary();
    void loudspeakersAndSourceGroups();
    void propertyObjects();
    void viewObjects();
    void groupObjects();
    void modeTexts_data();
    void modeTexts();
    void deviceObjects();
    void remoteItemsAndGlobalStates();

private:
    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
};

void TestDeveloperView::frame()
{
    DeveloperFixture f(m_driver.get());
    GUI::CMainWindow window(&f.project.gui().gui());
    window.setGeometry(200, 150, 900, 700);
    QTabWidget *tabs = f.view->tabWindow();
    QVERIFY(tabs && !tabs->parent());
    const QStringList titles = { "Common", "Polling Refs", "Driver", "CAN Objects", "OCA Objects",
                                 "RemLib Devices", "PROPERTY Objects", "VIEW Objects", "GROUP Objects",
                                 "DEVICE Objects", "DEVICECHANNEL Objects", "SOURCE GROUP Objects",
                                 "LOUDSPEAKER Objects", "Remote Items", "Global States" };
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i)
        shown << tabs->tabText(i);
    QCOMPARE(shown, titles);
    QVERIFY(!tabs->isVisible());

    // Hidden to shown: placed beside the main window, also after the user moved it.
    const QRect placed(window.geometry().topLeft() + QPoint(50, 100), QSize(1000, 600));
    f.setStates(CViewPropertiesRecord::VS_InUse);
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->geometry(), placed);
    tabs->setGeometry(10, 10, 300, 200);
    f.setStates(CViewPropertiesRecord::VS_InUse | CViewPropertiesRecord::VS_Active);
    QCOMPARE(tabs->geometry(), QRect(10, 10, 300, 200));

    // Closing marks the view not in use; the window stays while the view is active.
    auto *views = tabOf<CViewObjectsTab>(*f.view);
    const int viewRows = views->table()->rowCount();
    QVERIFY(viewRows > 0);
    QVERIFY(!tabs->close());
    QCOMPARE(f.storedStates() & CViewPropertiesRecord::VS_InUse, 0);
    f.view->updateProperties(DataModel::VM_Status);
    QVERIFY(tabs->isVisible());
    f.setStates(0);
    QVERIFY(!tabs->isVisible());
    QCOMPARE(f.view->tabWindow(), tabs);
    f.setStates(CViewPropertiesRecord::VS_Active);
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->geometry(), placed);
    QCOMPARE(views->table()->rowCount(), viewRows);

    // The user's sort survives "Refresh"; an empty source leaves the headers only.
    views->table()->treeView()->sortByColumn(3, Qt::DescendingOrder);
    click(views->table()->refreshButton());
    QCOMPARE(views->table()->treeView()->header()->sortIndicatorSection(), 3);
    QCOMPARE(views->table()->treeView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    for (int row = 1; row < views->table()->rowCount(); ++row)
        QVERIFY(cell(views->table(), row - 1, 3).toInt() >= cell(views->table(), row, 3).toInt());
    auto *speakers = tabOf<CLoudspeakerObjectsTab>(*f.view);
    click(speakers->table()->refreshButton());
    QCOMPARE(speakers->table()->rowCount(), 0);
    QCOMPARE(headers(speakers->table()).size(), 14);
    QCOMPARE(tabOf<CRemoteItemTab>(*f.view)->parent(), tabs->findChild<QStackedWidget *>());
}

void TestDeveloperView::commonTab()
{
    DeveloperFixture f(m_driver.get());
    ControllerDouble &c = f.controller();
    // A device record with the status member alone is stored.
    DataModel::CDeviceRecord status;
    status.setValidMembers(0);
    status.setDeviceId(f.project.tovan);
    status.setInitialized(true);
    QCOMPARE(c.setRecord(status.uniqueId(), &status) & 0xFFFFFFFFFFFF, quint64(DataModel::CDeviceRecord::M_Status));
    DataModel::CDeviceRecord read(DataModel::CDeviceRecord::M_Status);
    read.setDeviceId(f.project.tovan);
    QVERIFY(c.getRecord(&read) && read.isInitialized());

    auto *common = tabOf<CCommonTab>(*f.view);
    f.base().can->calls.clear();
    f.base().oca->calls.clear();
    click(common->sendInitButton());
    for (const quint16 device : { f.project.tovan, f.project.pessa, f.project.holma, f.project.unassigned }) {
        read.setValidMembers(DataModel::CDeviceRecord::M_Status);
        read.setDeviceId(device);
        QVERIFY(c.getRecord(&read));
        QVERIFY2(!read.isInitialized(), qPrintable(QString::number(device)));
    }
    // No device is connected: no initialisation goes out (it starts with the device clock).
    auto clockCalls = [&f] {
        return f.base().can->calls.filter(QStringLiteral("setClock(")) + f.base().oca->calls.filter(QStringLiteral("setClock("));
    };
    QCOMPARE(clockCalls(), QStringList());

    // A connected device receives its initialisation once more, the others none.
    DataModel::CDeviceRecord connected(DataModel::CDeviceRecord::M_Status);
    connected.setDeviceId(f.project.tovan);
    QVERIFY(c.getRecord(&connected));
    connected.setValidMembers(0);
    connected.setConnected(true);
    QVERIFY(c.setRecord(connected.uniqueId(), &connected));
    click(common->sendInitButton());
    QCOMPARE(clockCalls().size(), 1);
    QVERIFY2(clockCalls().first().startsWith(QStringLiteral("setClock(%1,").arg(c.remLib()->translateDeviceId(f.project.tovan))),
             qPrintable(clockCalls().first()));
    read.setDeviceId(f.project.pessa);
    read.setValidMembers(DataModel::CDeviceRecord::M_Status);
    QVERIFY(c.getRecord(&read) && !read.isInitialized());

    // The remote library's switch reads false and ignores writes: a click only toggles.
    QVERIFY(!common->optimizePollingButton()->isChecked());
    click(common->optimizePollingButton());
    QVERIFY(common->optimizePollingButton()->isChecked());
    QVERIFY(!c.remLib()->isPollOptimized());
}

void TestDeveloperView::pollRefTables()
{
    DeveloperFixture f(m_driver.get());
    MessageRecorder recorder(f.project.gui().gui());
    auto *tab = tabOf<CPollRefTab>(*f.view);
    // The modules count what they monitor; the mute is monitored by none: "-".
    AnnouncingModule *can = f.base().can;
    AnnouncingModule *oca = f.base().oca;
    // The modules keep their counts under their own device ids.
    const quint16 local = quint16(f.controller().remLib()->translateDeviceId(f.project.tovan));
    QVERIFY(local != 0);
    quorvel::RemLib::RemoteDriver::CDeviceProperty mute;
    mute.setKey(f.project.unloaded);
    mute.setDeviceId(local);
    for (AnnouncingModule *module : { can, oca }) {
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
        quorvel::RemLib::CMonitorPropertyInfo counts;
        while (module->monitorDevicePropertyInfo(mute, counts))
            module->monitorDeviceProperty(false, mute);
    }
    click(tab->dataModelTable()->refreshButton());
    CDiagnosticTable *model = tab->dataModelTable();
    QCOMPARE(model->rowCount(), 2);
    const QString remId = f.controller().deviceManager()->remId(f.project.tovan).toString();
    const QString device = quorvel::CoreLib::DataTypes::CKey(f.project.unloaded).toString(
        quorvel::CoreLib::DataTypes::KeyType::Device);
    checkRow(model, rowWith(model, 3, QStringLiteral("Config_Mute")),
             { device, remId, QStringLiteral("1"), QStringLiteral("Config_Mute"), QStringLiteral("0"),
               QStringLiteral("-") });
    checkRow(model, rowWith(model, 3, QStringLiteral("Config_PotiLevel")),
             { device, remId, QStringLiteral("1"), QStringLiteral("Config_PotiLevel"), QStringLiteral("0"),
               QStringLiteral("1") });
    QCOMPARE(tab->dataModelCount()->text(), QStringLiteral("2"));

    // The remote library lists one module's property; the counts differ.
    quorvel::RemLib::RemoteDriver::CDeviceProperty level;
    level.setKey(f.project.loaded);
    level.setDeviceId(local);
    can->monitorList = { qMakePair(level, quorvel::RemLib::CMonitorPropertyInfo{ 3, 2 }) };
    can->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), true);
    oca->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), true);
    click(tab->remLibTable()->refreshButton());
    CDiagnosticTable *remLib = tab->remLibTable();
    QCOMPARE(remLib->rowCount(), 1);
    checkRow(remLib, 0, { int(f.project.tovan), remId, QStringLiteral("1"), QStringLiteral("Config_PotiLevel"),
                          QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2") });
    QCOMPARE(remLib->sortedModel()->index(0, 0).data(Qt::EditRole).userType(), int(QMetaType::Int));
    QCOMPARE(tab->remLibCount()->text(), QStringLiteral("1"));
    QVERIFY(recorder.messages.isEmpty());

    // The failing module: the box, and the table holds what the list held.
    oca->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), false);
    click(tab->remLibTable()->refreshButton());
    QCOMPARE(recorder.messages,
             QStringList{ QStringLiteral("Error|CRemLib::enumMonitorDevicePropertyInfo() failed!|4|1024") });
    QCOMPARE(remLib->rowCount(), 1);

    // Auto refresh: one timer however often it is switched on; a tick refreshes both tables.
    oca->answers.insert(QStringLiteral("enumMonitorDevicePropertyInfo"), true);
    tab->autoRefreshButton()->setChecked(true);
    QMetaObject::invokeMethod(tab, "onChangedAutoUpdateButton", Q_ARG(bool, true));
    QCOMPARE(tab->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    model->clearRows();
    can->monitorList.append(can->monitorList.first());
    QTRY_COMPARE_WITH_TIMEOUT(remLib->rowCount(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, 2000);
    click(tab->autoRefreshButton());
    QCOMPARE(tab->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
}

void TestDeveloperView::driverAndRemLibDevices()
{
    DeveloperFixture f(m_driver.get());
    // "Driver" is filled when built.
    CDiagnosticTable *driver = tabOf<CDriverTab>(*f.view)->table();
    QVERIFY(driver->rowCount() > 0);
    const int tovan = rowWith(driver, 0, QStringLiteral("Tovan"));
    const auto guid = m_driver->latestGuidOnDeviceType(QStringLiteral("Tovan"));
    checkRow(driver, tovan, { QStringLiteral("Tovan"), QString::number(guid.value(), 16).rightJustified(8, '0').toUpper(),
                              f.controller().remLib()->deviceChannelCount(guid),
                              int(m_driver->deviceGuidAccessLevel(guid)) });

    // Each device the library lists with information gets a row; the other none.
    Controller::CRemLib *remLib = f.controller().remLib();
    AnnouncingModule *modules[] = { f.base().can, f.base().oca };
    // One device on each module: the OCA one reports no broken firmware update.
    QCOMPARE(remLib->moveDeviceToRemoteModule(f.project.pessa, f.base().oca), 0);
    int withInfo = 0;
    quint16 described = 0;
    for (const auto id : remLib->deviceIdList()) {
        if (id == f.project.holma)
            continue;
        for (AnnouncingModule *module : modules) {
            const auto local = remLib->translateDeviceId(id);
            if (remLib->translateModuleDeviceId(local, module) != id)
                continue;
            quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Tovan);
            info.remId = quorvel::CoreLib::DataTypes::CRemId(1, quint8(id % 64));
            info.source = quorvel::RemLib::DS_Connected;
            info.interfaceName = QStringLiteral("eth0");
            info.guidVersion = 7;
            info.brokenFirmwareUpdate = module == f.base().can;
            module->infos.insert(local, info);
            module->states.insert(local, 0x01 | 0x08);
            ++withInfo;
            described = id;
        }
    }
    QVERIFY(withInfo > 0);
    auto *tab = tabOf<CRemLibDeviceTab>(*f.view);
    click(tab->table()->refreshButton());
    QCOMPARE(tab->table()->rowCount(), withInfo);
    QCOMPARE(rowWith(tab->table(), 0, int(f.project.holma)), -1);
    const bool onCan = remLib->moduleTypeForDeviceId(described) == QStringLiteral("CCanRemote");
    checkRow(tab->table(), rowWith(tab->table(), 0, int(described)),
             { int(described), QStringLiteral("1.%1").arg(described % 64, 2, 10, QLatin1Char('0')),
               QString::number(quint32(quorvel::CoreLib::DeviceType::Tovan), 16).rightJustified(8, '0'),
               QStringLiteral("Amp %1").arg(described), QStringLiteral("DS_Connected (=3)"), QStringLiteral("eth0"),
               QStringLiteral("7"), onCan ? QStringLiteral("yes") : QStringLiteral("no"),
               remLib->moduleTypeForDeviceId(described), QStringLiteral("true"), QStringLiteral("false"),
               QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("false") });
    const int ocaRow = rowWith(tab->table(), 0, int(f.project.pessa));
    QCOMPARE(cell(tab->table(), ocaRow, 8), QVariant(QStringLiteral("COcaRemote")));
    QCOMPARE(cell(tab->table(), ocaRow, 7), QVariant(QStringLiteral("no")));
    const int canRow = rowWith(tab->table(), 0, int(f.project.tovan));
    QCOMPARE(cell(tab->table(), canRow, 8), QVariant(QStringLiteral("CCanRemote")));
    QCOMPARE(cell(tab->table(), canRow, 7), QVariant(QStringLiteral("yes")));
}

void TestDeveloperView::sourceTexts_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "DS_Unknown (=0)";
    QTest::newRow("1") << 1 << "DS_Offline (=1)";
    QTest::newRow("2") << 2 << "DS_Scan (=2)";
    QTest::newRow("3") << 3 << "DS_Connected (=3)";
    QTest::newRow("7") << 7 << "unknown code: 7";
    QTest::newRow("-1") << -1 << "unknown code: -1";
}

void TestDeveloperView::sourceTexts()
{
    QFETCH(int, source);
    QFETCH(QString, text);
    QCOMPARE(CRemLibDeviceTab::sourceText(source), text);
}

void TestDeveloperView::canObjectRows_data()
{
    QTest::addColumn<quint64>("key");
    QTest::addColumn<qint64>("sentAgoMs");
    QTest::addColumn<QStringList>("texts"); // the seven key columns and "timeTx"
    QTest::newRow("key") << quint64(0x0002014500116007) << qint64(100)
                         << QStringList{ "0002014500116007", "00020145", "2", "5.05", "3", "0007", "17",
                                         "13:04:05:007" };
    QTest::newRow("never sent") << quint64(0x0000004000000000) << qint64(-1)
                                << QStringList{ "0000004000000000", "00000040", "0", "1.00", "0", "0000", "0", "" };
}

void TestDeveloperView::canObjectRows()
{
    QFETCH(quint64, key);
    QFETCH(qint64, sentAgoMs);
    QFETCH(QStringList, texts);
    quorvel::RemLib::CanLib::Object::CObjectInfo info;
    info.m_address = key;
    info.m_value = 1.5;
    info.m_setValue = QStringLiteral("on");
    info.m_lastError = -3;
    info.m_rxCount = 12;
    info.m_lastFrameIndex = 4;
    info.m_lastWriteSentMs = sentAgoMs;
    info.m_valid = true;
    info.m_newValuePending = true;
    const QList<QVariant> row = CCanObjectsTab::objectRow(info, QTime(13, 4, 5, 107));
    const QList<QVariant> expected = { texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                       1.5, QStringLiteral("on"), -3, 12u, 1, 0, 0, 1, 4, texts[7] };
    QCOMPARE(row.size(), expected.size());
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i].userType(), expected[i].userType());
        QCOMPARE(row[i], expected[i]);
    }
}

void TestDeveloperView::ocaObjectRows_data()
{
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<quint32>("global");
    QTest::addColumn<QStringList>("texts"); // "Ono", device, channel, record, "ObjectNo"
    QTest::newRow("driver object") << quint32(0x111087FF) << quint32(70)
                                   << QStringList{ "111087ff", "70 / 5", "1", "17", "07ff" };
    QTest::newRow("outside the range") << quint32(0x00001234) << quint32(70)
                                       << QStringList{ "00001234", "70 / 5", "0", "0", "0000" };
    QTest::newRow("unmapped") << quint32(0x111087FF) << quint32(0)
                              << QStringList{ "111087ff", "0 / 5", "1", "17", "07ff" };
}

void TestDeveloperView::ocaObjectRows()
{
    QFETCH(quint32, ono);
    QFETCH(quint32, global);
    QFETCH(QStringList, texts);
    quorvel::RemLib::OcaLib::COcaObjectInfo info;
    info.m_deviceId = 5;
    info.m_objectNumber = ono;
    info.m_name = QStringLiteral("Config_Mute");
    info.m_value = true;
    info.m_rxCounter = 9;
    info.m_sessionId = 33;
    info.m_subscribed = true;
    const QList<QVariant> row = COcaObjectsTab::objectRow(info, global);
    const QList<QVariant> expected = { texts[0], QStringLiteral("Config_Mute"), texts[1], texts[2], texts[3],
                                       texts[4], true, 9u, 0, 33, 1 };
    QCOMPARE(row.size(), expected.size());
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i].userType(), expected[i].userType());
        QCOMPARE(row[i], expected[i]);
    }
}

void TestDeveloperView::copiesWaitForTheLocks()
{
    using namespace std::chrono_literals;
    // The CAN list is copied only once the holder lets go of the library mutex: the holder
    // changes the object just before it releases, so a copy that waited sees the change.
    const QTemporaryDir plugins;
    quorvel::RemLib::CanLib::CCanLib lib(m_driver.get(), plugins.path());
    {
        const quorvel::RemLib::CanLib::CCanLib::CLocker lock(&lib);
        QVERIFY(lib.objectList().append(0x0002014500116007));
        lib.objectList().at(0x0002014500116007)->m_rxCount = 5;
    }
    {
        // The copy outlives the holder: released before the copy's end is waited for.
        std::future<QList<quorvel::RemLib::CanLib::Object::CObjectInfo>> copy;
        LockHolder holder([&lib](const std::function<void()> &waitForRelease) {
            const quorvel::RemLib::CanLib::CCanLib::CLocker lock(&lib);
            waitForRelease();
            lib.objectList().at(0x0002014500116007)->m_rxCount = 6;
        });
        QVERIFY(holder.waitHeld());
        copy = std::async(std::launch::async, [&lib] { return CCanObjectsTab::copyObjects(&lib); });
        QVERIFY(copy.wait_for(100ms) == std::future_status::timeout);
        holder.release();
        QVERIFY(copy.wait_for(5s) == std::future_status::ready);
        const QList<quorvel::RemLib::CanLib::Object::CObjectInfo> objects = copy.get();
        QCOMPARE(objects.size(), 1);
        QCOMPARE(objects.first().m_rxCount, 6);
    }

    // The OCA copy likewise waits for the OCA library's lock.
    QVERIFY(quorvel::RemLib::OcaLib::COcaLib::createInstance(m_driver.get(), nullptr));
    const OcaInstanceGuard instance;
    addOcaDevice(1, 64);
    const int listed = quorvel::RemLib::OcaLib::COcaLib::instance()->deviceList().allObjects().size();
    QVERIFY(listed > 0);
    {
        std::future<QList<quorvel::RemLib::OcaLib::COcaObjectInfo>> copy;
        LockHolder holder([](const std::function<void()> &waitForRelease) {
            const quorvel::RemLib::OcaLib::COcaLibLock lock;
            waitForRelease();
        });
        QVERIFY(holder.waitHeld());
        copy = std::async(std::launch::async, [] { return COcaObjectsTab::copyObjects(); });
        QVERIFY(copy.wait_for(100ms) == std::future_status::timeout);
        holder.release();
        QVERIFY(copy.wait_for(5s) == std::future_status::ready);
        QCOMPARE(copy.get().size(), listed);
    }
}

void TestDeveloperView::ocaTabReadsTheLibrary()
{
    // "Refresh" over a live OCA library: one row per object, the device numbered through the
    // remote library's OCA module.
    DeveloperFixture f(m_driver.get());
    Controller::CRemLib *remLib = f.controller().remLib();
    // The project's devices sit on the CAN module; one moves to the OCA module.
    const quint16 device = f.project.pessa;
    QCOMPARE(remLib->moveDeviceToRemoteModule(device, f.base().oca), 0);
    QCOMPARE(remLib->moduleTypeForDeviceId(device), QStringLiteral("COcaRemote"));
    const auto local = remLib->translateDeviceId(device);
    QVERIFY(quorvel::RemLib::OcaLib::COcaLib::createInstance(m_driver.get(), nullptr));
    const OcaInstanceGuard instance;
    const auto added = addOcaDevice(local, 64);
    QCOMPARE(added, local);
    const QList<quorvel::RemLib::OcaLib::COcaObjectInfo> objects = COcaObjectsTab::copyObjects();
    QVERIFY(!objects.isEmpty());

    CDiagnosticTable *table = tabOf<COcaObjectsTab>(*f.view)->table();
    QCOMPARE(table->rowCount(), 0);
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), objects.size());
    const QList<QVariant> expected = COcaObjectsTab::objectRow(objects.first(), device);
    const int row = rowWith(table, 0, expected.first());
    checkRow(table, row, expected);
    QCOMPARE(cell(table, row, 2), QVariant(QStringLiteral("%1 / %2").arg(device).arg(local)));
}

void TestDeveloperView::canTabReadsTheLibrary()
{
    // "Refresh" over a live CAN module in the remote library: its library's objects as rows.
    const QTemporaryDir plugins;
    quorvel::RemLib::CanLib::CCanRemote *remote = nullptr;
    GuiFixture::Options options;
    options.driver = m_driver.get();
    quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = m_driver.get();
    options.adjustSetup = [&remote, &plugins, driver](Controller::AController::Setup &setup) {
        setup.remLib = [&remote, &plugins, driver] {
            remote = new quorvel::RemLib::CanLib::CCanRemote(driver, plugins.path());
            return std::make_unique<Controller::CRemLib>(driver, QList<quorvel::RemLib::ARemoteModule *>{ remote });
        };
    };
    GuiFixture f(options);
    QVERIFY(remote && remote->canLib());
    {
        const quorvel::RemLib::CanLib::CCanLib::CLocker lock(remote->canLib());
        QVERIFY(remote->canLib()->objectList().append(0x0002014500116007));
        remote->canLib()->objectList().at(0x0002014500116007)->m_rxCount = 5;
    }
    CCanObjectsTab tab(nullptr);
    CDiagnosticTable *table = tab.table();
    QCOMPARE(table->rowCount(), 0);
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(cell(table, 0, 0), QVariant(QStringLiteral("0002014500116007")));
    QCOMPARE(cell(table, 0, 10), QVariant(5u));
}

void TestDeveloperView::loudspeakersAndSourceGroups()
{
    DeveloperFixture f(m_driver.get());
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    QVERIFY(sources);
    auto speaker = [&](int channel, float x) {
        DataModel::CLoudspeakerRecord record;
        record.setDeviceChannelKey(CDeviceChannelKey(f.project.tovan, channel));
        record.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(f.project.arraySourceGroup));
        record.setOrigin(QVector3D(x, 2.0f, 3.0f));
        return sources->addLoudspeaker(record);
    };
    const quint64 first = speaker(1, 10.5f);
    const quint64 second = speaker(2, 9.25f);
    const quint64 third = speaker(4, -1.0f);
    QVERIFY(first && second && third);

    auto *tab = tabOf<CLoudspeakerObjectsTab>(*f.view);
    CDiagnosticTable *table = tab->table();
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 3);
    const int row = rowWith(table, 0, first);
    // Cell by cell: ids unsigned 64-bit, indices and counts int, coordinates double.
    DataModel::CLoudspeakerRecord stored;
    stored.setValidMembers(0xFFFFFFFFFFFF);
    stored.setUniqueId(first);
    QVERIFY(f.controller().getRecord(&stored));
    checkRow(table, row,
             { first, int(f.project.tovan), 1, stored.positionStackOrderIndex(), stored.positionIndex(), 10.5, 2.0,
               3.0, quint64(f.project.arraySourceGroup), quint64(stored.linkedToLoudspeaker().loudspeakerId()),
               stored.linkedCount(), stored.stackedCount(), quint64(stored.previousInStack().loudspeakerId()),
               quint64(stored.nextInStack().loudspeakerId()) });
    QCOMPARE(table->sortedModel()->index(row, 7).data(Qt::UserRole), QVariant(first));
    // "Origin_X" sorts as numbers.
    table->treeView()->sortByColumn(5, Qt::AscendingOrder);
    QCOMPARE(cell(table, 0, 0), QVariant(third));
    QCOMPARE(cell(table, 2, 0), QVariant(first));

    // Nothing selected: nothing removed; a cell in column 5 removes exactly its loudspeaker.
    click(tab->deleteButton());
    QCOMPARE(table->rowCount(), 3);
    const QModelIndex target = table->sortedModel()->index(rowWith(table, 0, second), 5);
    table->treeView()->selectionModel()->select(target, QItemSelectionModel::ClearAndSelect);
    click(tab->deleteButton());
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(rowWith(table, 0, second), -1);
    QVERIFY(rowWith(table, 0, first) >= 0 && rowWith(table, 0, third) >= 0);

    // Source groups: types, the chain, the change date as text and milliseconds.
    DataModel::CSourceGroupRecord odd;
    odd.setUniqueId(quint64(7));
    odd.setName(QStringLiteral("Alpha"));
    odd.setType(DataModel::CSourceGroupRecord::SourceGroupType(4));
    QVERIFY(f.controller().currentProject()->dataSet().addSourceGroup(odd));
    auto *groupTab = tabOf<CSourceGroupObjectsTab>(*f.view);
    CDiagnosticTable *groups = groupTab->table();
    click(groups->refreshButton());
    QCOMPARE(groups->rowCount(), 3);
    QCOMPARE(cell(groups, rowWith(groups, 0, quint64(7)), 2), QVariant(QStringLiteral("UNDEF")));
    DataModel::CSourceGroupRecord array(0xFFFFFFFFFFFF);
    array.setUniqueId(f.project.arraySourceGroup);
    QVERIFY(f.controller().getRecord(&array));
    const QDateTime changed = array.remarkableChangeDateUTC();
    checkRow(groups, rowWith(groups, 0, f.project.arraySourceGroup),
             { f.project.arraySourceGroup, QStringLiteral("Main array"), QStringLiteral("Array"), true, true,
               quint64(0), f.project.subSourceGroup, true, changed.toString(Qt::TextDate),
               changed.toMSecsSinceEpoch() });
    // "Name" sorts as text.
    groups->treeView()->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(cell(groups, 0, 1), QVariant(QStringLiteral("Alpha")));
}

void TestDeveloperView::propertyObjects()
{
    DeveloperFixture f(m_driver.get());
    ControllerDouble &c = f.controller();
    DataModel::CDevicePropertyRecord flags;
    flags.setUniqueId(f.project.loaded.toString());
    flags.setFlags(DataModel::DevicePropertyFlags(0x10003));
    QVERIFY(c.setRecord(f.project.loaded.toString(), &flags));
    auto *tab = tabOf<CPropertyObjectsTab>(*f.view);
    CDiagnosticTable *table = tab->table();
    QCOMPARE(table->rowCount(), 0);
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(tab->countLabel()->text(), QStringLiteral("2 (1)"));
    DataModel::CDevicePropertyRecord record(0x7181C41);
    record.setUniqueId(f.project.loaded.toString());
    QVERIFY(c.getRecord(&record));
    checkRow(table, rowWith(table, 0, f.project.loaded.toString()),
             { f.project.loaded.toString(), c.deviceManager()->remId(f.project.tovan).toString(), 1,
               QStringLiteral("Config_PotiLevel"), 0, record.value(), record.minValue(), record.maxValue(),
               record.step(), record.unit(), record.displayName(), record.secondDisplayName(),
               int(record.controlType()), QStringLiteral("200003"), true, true, true, false, false });

    // A record that cannot be read has no row but is counted.
    c.failReads(DataModel::ARecord::RT_DeviceProperty, f.project.unloaded.toString());
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(tab->countLabel()->text(), QStringLiteral("2 (1)"));
    c.clearFailingReads();

    // More properties: the first number counts every listed id, the second the loaded ones
    // among the rows; records not found are neither rows nor loaded.
    QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> keys;
    for (int channel = 2; channel <= 4; ++channel) {
        for (const QString &name : { QStringLiteral("Config_PotiLevel"), QStringLiteral("Config_Mute") }) {
            keys << quorvel::CoreLib::DataTypes::CDevicePropertyKey(f.project.tovan, channel, name);
            c.addToMonitoring(keys.last(), 2);
            DataModel::CDevicePropertyRecord loaded;
            loaded.setUniqueId(keys.last().toString());
            loaded.setFlags(DataModel::DevicePropertyFlags(0x10000));
            QVERIFY(c.setRecord(keys.last().toString(), &loaded));
        }
    }
    for (int i = 0; i < 3; ++i)
        c.failReads(DataModel::ARecord::RT_DeviceProperty, keys[i].toString());
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(tab->countLabel()->text(), QStringLiteral("8 (4)"));
    c.clearFailingReads();
}

void TestDeveloperView::viewObjects()
{
    DeveloperFixture f(m_driver.get());
    ControllerDouble &c = f.controller();
    DataModel::CRemoteViewPropertiesRecord remote;
    remote.setUniqueId(f.project.remoteView);
    remote.setResolution(QSize(1024, 768));
    remote.setZoom(150);
    c.setRecord(f.project.remoteView, &remote);
    f.project.gui().setViewStates(f.project.devicesView, 9);

    // Filled when built: a table made now sees the records.
    CViewObjectsTab tab(nullptr);
    CDiagnosticTable *table = tab.table();
    QVERIFY(table->rowCount() >= 3);
    const int devices = rowWith(table, 0, f.project.devicesView);
    CViewPropertiesRecord stored(0x3021000);
    stored.setUniqueId(f.project.devicesView);
    QVERIFY(c.getRecord(&stored));
    const QVariant dash = QStringLiteral("-");
    checkRow(table, devices,
             { f.project.devicesView, int(DataModel::VT_DeviceManagerView), QStringLiteral("Devices"),
               stored.homeViewIndex(), stored.naviBarIndex(), QStringLiteral("0011"), true, false, true, false,
               dash, dash, dash });
    const int remoteRow = rowWith(table, 0, f.project.remoteView);
    CViewPropertiesRecord remoteStates(DataModel::VM_Status);
    remoteStates.setUniqueId(f.project.remoteView);
    QVERIFY(c.getRecord(&remoteStates));
    QCOMPARE(cell(table, remoteRow, 5), QVariant(QString::number(remoteStates.states(), 8).rightJustified(4, '0')));
    QCOMPARE(cell(table, remoteRow, 10), QVariant(1024));
    QCOMPARE(cell(table, remoteRow, 11), QVariant(768));
    QCOMPARE(cell(table, remoteRow, 12), QVariant(150));
    QCOMPARE(cell(table, rowWith(table, 0, kDeveloperViewId), 5), QVariant(QStringLiteral("0000")));

    // Selecting the active view keeps "Active" disabled; clearing writes nothing.
    QItemSelectionModel *selection = table->treeView()->selectionModel();
    auto select = [&](quint64 id) {
        selection->select(table->sortedModel()->index(rowWith(table, 0, id), 2),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    select(f.project.devicesView);
    QVERIFY(!tab.activeButton()->isEnabled() && tab.inUseButton()->isEnabled());
    QCOMPARE(tab.naviIndexBox()->value(), stored.naviBarIndex());
    c.writes.clear();
    selection->clearSelection();
    QCOMPARE(tab.homeIndexBox()->value(), 0);
    QCOMPARE(tab.naviIndexBox()->value(), 0);
    for (QWidget *widget : std::initializer_list<QWidget *>{ tab.homeIndexBox(), tab.naviIndexBox(),
                                                             tab.activeButton(), tab.inUseButton() })
        QVERIFY(!widget->isEnabled());
    QCOMPARE(c.writes, QStringList());

    // The home index writes that member alone.
    select(f.project.remoteView);
    QVERIFY(tab.activeButton()->isEnabled() && !tab.activeButton()->isChecked());
    tab.homeIndexBox()->setValue(7);
    QTest::keyClick(tab.homeIndexBox(), Qt::Key_Return);
    // The view manager may pass the write on; each carries the unique id and home index only.
    QVERIFY(!c.writes.isEmpty());
    for (const QString &write : qAsConst(c.writes))
        QCOMPARE(write, QStringLiteral("setRecord 7 %1 0x1000001").arg(f.project.remoteView));
    // The refresh shows what the controller kept.
    CViewPropertiesRecord home(CViewPropertiesRecord::VM_HomeViewIndex);
    home.setUniqueId(f.project.remoteView);
    QVERIFY(c.getRecord(&home));
    QCOMPARE(cell(table, rowWith(table, 0, f.project.remoteView), 3), QVariant(home.homeViewIndex()));

    // "inUse" writes, the table shows it on the next refresh only.
    select(f.project.devicesView);
    click(tab.inUseButton());
    QCOMPARE(cell(table, rowWith(table, 0, f.project.devicesView), 7), QVariant(false));
    CViewPropertiesRecord states(DataModel::VM_Status);
    states.setUniqueId(f.project.devicesView);
    QVERIFY(c.getRecord(&states) && states.isInUse());
    click(table->refreshButton());
    QCOMPARE(cell(table, rowWith(table, 0, f.project.devicesView), 7), QVariant(true));

    // The navigation index also puts the view in use.
    f.project.gui().setViewStates(f.project.remoteView, 0);
    click(table->refreshButton());
    select(f.project.remoteView);
    tab.naviIndexBox()->setValue(3);
    QTest::keyClick(tab.naviIndexBox(), Qt::Key_Return);
    states.setValidMembers(DataModel::VM_Status);
    states.setUniqueId(f.project.remoteView);
    QVERIFY(c.getRecord(&states) && states.isInUse());

    // "Active" makes an inactive view active and in use; refused, the refresh shows the record.
    select(f.project.remoteView);
    click(tab.activeButton());
    states.setValidMembers(DataModel::VM_Status);
    QVERIFY(c.getRecord(&states) && states.isActive() && states.isInUse());
    QCOMPARE(cell(table, rowWith(table, 0, f.project.remoteView), 6), QVariant(true));
    f.project.gui().setViewStates(f.project.devicesView, 0);
    click(table->refreshButton());
    // Refused under password protection.
    c.passwordProtection = [&f](bool, const QVariant &id) { return id.toULongLong() == f.project.devicesView; };
    select(f.project.devicesView);
    click(tab.activeButton());
    states.setValidMembers(DataModel::VM_Status);
    states.setUniqueId(f.project.devicesView);
    QVERIFY(c.getRecord(&states) && !states.isActive());
    QCOMPARE(cell(table, rowWith(table, 0, f.project.devicesView), 6), QVariant(false));
    c.passwordProtection = nullptr;

    // "States" in octal padded to four digits.
    for (const auto &[written, text] : { std::pair<int, const char *>{ 1, "0001" }, { 11, "0013" } }) {
        f.project.gui().setViewStates(f.project.devicesView, written);
        CViewObjectsTab fresh(nullptr);
        QCOMPARE(cell(fresh.table(), rowWith(fresh.table(), 0, f.project.devicesView), 5),
                 QVariant(QString::fromLatin1(text)));
    }
}

void TestDeveloperView::groupObjects()
{
    DeveloperFixture f(m_driver.get());
    ControllerDouble &c = f.controller();
    auto *tab = tabOf<CGroupObjectsTab>(*f.view);
    CDiagnosticTable *table = tab->table();
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(rowWith(table, 0, quint64(1)), -1);
    checkRow(table, rowWith(table, 0, f.project.stageChannelNode),
             { f.project.stageChannelNode, 1, cell(table, rowWith(table, 0, f.project.stageChannelNode), 2),
               CDeviceChannelKey(f.project.tovan, 1).toString(), f.project.stageGroup, QStringLiteral("false") });

    QItemSelectionModel *selection = table->treeView()->selectionModel();
    auto select = [&](quint64 id) {
        selection->select(table->sortedModel()->index(rowWith(table, 0, id), 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // A channel node: the parent id only.
    select(f.project.stageChannelNode);
    QVERIFY(tab->parentIdBox()->isEnabled() && !tab->collapsedButton()->isEnabled());
    QCOMPARE(tab->parentIdBox()->value(), int(f.project.stageGroup));
    selection->clearSelection();
    QVERIFY(!tab->parentIdBox()->isEnabled() && !tab->collapsedButton()->isEnabled());
    QCOMPARE(tab->parentIdBox()->value(), int(f.project.stageGroup));

    // "Collapsed" keeps the lock bit.
    DataModel::CGroupRecord lock;
    lock.setUniqueId(f.project.stageGroup);
    lock.setLock(true);
    QVERIFY(c.setRecord(f.project.stageGroup, &lock));
    select(f.project.stageGroup);
    click(tab->collapsedButton());
    DataModel::CGroupRecord read(DataModel::VM_Flags);
    read.setUniqueId(f.project.stageGroup);
    QVERIFY(c.getRecord(&read) && read.collapsed() && read.locked());
    QCOMPARE(cell(table, rowWith(table, 0, f.project.stageGroup), 5), QVariant(QStringLiteral("true")));

    // A parent-id write lands; 10000 cannot be entered.
    select(f.project.stageChannelNode);
    tab->parentIdBox()->setValue(int(f.project.delayGroup));
    QTest::keyClick(tab->parentIdBox(), Qt::Key_Return);
    QCOMPARE(cell(table, rowWith(table, 0, f.project.stageChannelNode), 4), QVariant(f.project.delayGroup));
    tab->parentIdBox()->setValue(10000);
    QCOMPARE(tab->parentIdBox()->value(), 9999);
}

void TestDeveloperView::modeTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("twoOut");
    QTest::addColumn<QString>("fourOut");
    QTest::addColumn<QString>("twoIn");
    QTest::addColumn<QString>("fourIn");
    QTest::addColumn<QString>("channel");
    QTest::newRow("0") << 0 << "Dual" << "Dual_Dual" << "Off" << "Off" << "Dual_Dual or Dual";
    QTest::newRow("1") << 1 << "Mix" << "Mix_Dual" << "Anlg" << "Anlg_Anlg" << "Mix_Dual or Mix";
    QTest::newRow("2") << 2 << "Active" << "Active_Dual" << "Dig" << "DigMstr_Anlg" << "Active_Dual or Active";
    QTest::newRow("4") << 4 << "Dual_Active" << "Dual_Active" << "DigMstr_DigSlv" << "DigMstr_DigSlv"
                       << "Dual_Active";
    QTest::newRow("8") << 8 << "Active_Active" << "Active_Active" << "Unknown" << "Unknown" << "Active_Active";
    QTest::newRow("9") << 9 << "Unknown" << "Unknown" << "Unknown" << "Unknown" << "Unknown";
    QTest::newRow("-1") << -1 << "Unknown" << "Unknown" << "Unknown" << "Unknown" << "Unknown";
}

void TestDeveloperView::modeTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, twoOut);
    QFETCH(QString, fourOut);
    QFETCH(QString, twoIn);
    QFETCH(QString, fourIn);
    QFETCH(QString, channel);
    QCOMPARE(deviceOutputModeText(mode, 2), twoOut);
    QCOMPARE(deviceOutputModeText(mode, 4), fourOut);
    QCOMPARE(deviceInputModeText(mode, 2), twoIn);
    QCOMPARE(deviceInputModeText(mode, 4), fourIn);
    QCOMPARE(channelOutputModeText(mode), channel);
}

void TestDeveloperView::deviceObjects()
{
    DeveloperFixture f(m_driver.get());
    ControllerDouble &c = f.controller();
    MessageRecorder recorder(f.project.gui().gui());
    auto *tab = tabOf<CDeviceObjectsTab>(*f.view);
    CDiagnosticTable *table = tab->table();
    click(table->refreshButton());
    QCOMPARE(table->rowCount(), 4);
    DataModel::CDeviceRecord stored(0xFFFFFFFFFFFF);
    stored.setDeviceId(f.project.tovan);
    QVERIFY(c.getRecord(&stored));
    const int channels = stored.channelCount();
    checkRow(table, rowWith(table, 0, int(f.project.tovan)),
             { int(f.project.tovan), stored.remId().toString(), QStringLiteral("Tovan"), stored.name(), channels,
               deviceOutputModeText(int(stored.outputMode()), channels),
               deviceInputModeText(int(stored.inputMode2()), channels), QStringLiteral("a7000707"),
               stored.firmwareString(), stored.interfaceName(), stored.interfaceId(), stored.isEditable(),
               stored.isEnabled(), true, stored.isFileDevice(), stored.isFound(), stored.isConnected(),
               stored.isTimeout(), stored.isBrokenFirmwareUpdate(), stored.isInitialized(),
               !stored.isFirmwareSupported(), !stored.speakersSupported() });

    // A channel row: the channel tab's mode text whatever the count.
    auto *channelTab = tabOf<CDeviceChannelObjectsTab>(*f.view);
    click(channelTab->table()->refreshButton());
    const QString channelId = CDeviceChannelKey(f.project.tovan, 1).toString();
    const int channelRow = rowWith(channelTab->table(), 0, channelId);
    QVERIFY(channelRow >= 0);
    DataModel::CDeviceChannelRecord storedChannel;
    storedChannel.setValidMembers(0xFFFFFFFFFFFF);
    storedChannel.setUniqueId(channelId);
    QVERIFY(c.getRecord(&storedChannel));
    checkRow(channelTab->table(), channelRow,
             { channelId, stored.remId().toString(), QStringLiteral("Tovan"),
               channelOutputModeText(int(stored.outputMode())), 1, storedChannel.chNumDisplay(),
               storedChannel.channelName(), int(ProjectFixture::kOneWaySetup), storedChannel.speakerSetupDisplayName(),
               storedChannel.isMultiWay(), storedChannel.isFirstChMultiWay(),
               storedChannel.isCustomChannelNameSupported(), true });
    QCOMPARE(cell(channelTab->table(), channelRow, 3), QVariant(channelOutputModeText(int(stored.outputMode()))));
    QCOMPARE(cell(channelTab->table(), channelRow, 4), QVariant(1));
    QCOMPARE(cell(channelTab->table(), channelRow, 7), QVariant(int(ProjectFixture::kOneWaySetup)));
    QCOMPARE(cell(channelTab->table(), channelRow, 12).userType(), int(QMetaType::Bool));

    // "Editable" and "Enabled" with "New State" unchecked clear their flags.
    auto apply = [&](int mode, const QString &id, bool state) {
        tab->modeGroup()->button(mode)->setChecked(true);
        tab->idEdit()->setText(id);
        tab->newStateButton()->setChecked(state);
        click(tab->applyButton());
    };
    const QString tovan = QString::number(f.project.tovan);
    apply(1, tovan, true);
    apply(1, tovan, false);
    QCOMPARE(cell(table, rowWith(table, 0, int(f.project.tovan)), 11), QVariant(false));
    apply(2, tovan, false);
    QCOMPARE(cell(table, rowWith(table, 0, int(f.project.tovan)), 12), QVariant(false));

    // "InProject" goes through the device manager, the channels with the device.
    const QString ulvo = QString::number(f.project.unassigned);
    apply(0, ulvo, true);
    QCOMPARE(cell(table, rowWith(table, 0, int(f.project.unassigned)), 13), QVariant(true));
    DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_Flags);
    channel.setDeviceChannelId(CDeviceChannelKey(f.project.unassigned, 1));
    QVERIFY(c.getRecord(&channel) && channel.isInProject());
    apply(0, ulvo, false);
    QCOMPARE(cell(table, rowWith(table, 0, int(f.project.unassigned)), 13), QVariant(false));
    channel.setValidMembers(DataModel::CDeviceChannelRecord::M_Flags);
    QVERIFY(c.getRecord(&channel));
    QVERIFY(!channel.isInProject());

    // An id that names no device: the box, no write, the table refreshed.
    c.writes.clear();
    table->clearRows();
    apply(1, QStringLiteral("abc"), true);
    QCOMPARE(recorder.messages, QStringList{ QStringLiteral("Error|Given RemId not found!|4|1024") });
    QCOMPARE(c.writes, QStringList());
    QCOMPARE(table->rowCount(), 4);

    // A GUID keeps its leading zeros.
    const quint16 padded =
        f.project.addDevice(DeviceRig::Model{ quorvel::CoreLib::DeviceType::Tovan, 0x0A000001u }, 1, 9, true);
    QVERIFY(padded != 0);
    click(table->refreshButton());
    QCOMPARE(cell(table, rowWith(table, 0, int(padded)), 7), QVariant(QStringLiteral("0a000001")));
}

void TestDeveloperView::remoteItemsAndGlobalStates()
{
    QCOMPARE(CRemoteItemTab::typeName(2), QStringLiteral("RCT_Fader"));
    QCOMPARE(CRemoteItemTab::typeName(26), QStringLiteral("RCT_Eq16BandCurveSelLarge"));
    QCOMPARE(CRemoteItemTab::typeName(27), QStringLiteral("unknown code: 27"));

    DeveloperFixture f(m_driver.get());
    DataModel::CRemoteControlRecord item;
    item.setUniqueId(quint64(10));
    item.setViewId(f.project.remoteView);
    item.setControlType(quorvel::Gui::RCT_Text);
    item.setJoinedId(4);
    QVERIFY(f.controller().currentProject()->dataSet().addRemoteItem(item));
    item.setUniqueId(quint64(9));
    QVERIFY(f.controller().currentProject()->dataSet().addRemoteItem(item));
    auto *items = tabOf<CRemoteItemTab>(*f.view);
    click(items->table()->refreshButton());
    CDiagnosticTable *table = items->table();
    QCOMPARE(table->rowCount(), 3);
    checkRow(table, rowWith(table, 0, QString::number(f.project.fader)),
             { QString::number(f.project.fader), QStringLiteral("RCT_Fader"), 0, QStringLiteral("-"),
               QStringLiteral("-") });
    QCOMPARE(cell(table, 0, 0), QVariant(QStringLiteral("10")));
    QCOMPARE(cell(table, 2, 0), QVariant(QStringLiteral("9")));
    QCOMPARE(cell(table, 0, 2), QVariant(4));

    // Global states: empty before the first refresh, then the modes and options.
    auto *states = tabOf<CGlobalStatesTab>(*f.view);
    QCOMPARE(states->table()->rowCount(), 0);
    QVERIFY(!states->modeGroup()->checkedButton());
    f.project.gui().setOnlineMode(AOOM_Offline);
    f.project.gui().setOpMode(AOM_Edit);
    click(states->table()->refreshButton());
    CDiagnosticTable *globals = states->table();
    QCOMPARE(globals->rowCount(), 9);
    auto value = [&](const char *name) { return cell(globals, rowWith(globals, 0, QString::fromLatin1(name)), 1); };
    QCOMPARE(value("Online Mode"), QVariant(QStringLiteral("Offline")));
    QCOMPARE(value("Operation Mode"), QVariant(QStringLiteral("Edit")));
    QCOMPARE(states->modeGroup()->checkedId(), 1);
    QCOMPARE(value("AutoSleepBlocked").userType(), int(QMetaType::QString));
    QCOMPARE(value("CmdLnOpt: MultiInstance"), QVariant(true));
    for (const char *option : { "CmdLnOpt: NoLock", "CmdLnOpt: NoJoin", "CmdLnOpt: LogArrayVerification",
                                "CmdLnOpt: NoDesktopSettingsAware" })
        QCOMPARE(value(option), QVariant(false));
    QCOMPARE(value("QApp desktopSettingsAware"), QVariant(QGuiApplication::desktopSettingsAware()));

    // "AOM_Show" with unsaved changes, Abort answered to the controller's save question:
    // "AOM_Edit" is checked again and "Edit" shown.
    MessageRecorder recorder(f.project.gui().gui());
    recorder.answer = GUI::CMessageBoxButtons::Abort;
    f.controller().setProjectModified(true);
    click(states->modeGroup()->button(3));
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.messages.first().startsWith(QStringLiteral("Warning|Changing to ")),
             qPrintable(recorder.messages.first()));
    QCOMPARE(appOpMode, AOM_Edit);
    QCOMPARE(states->modeGroup()->checkedId(), 1);
    QCOMPARE(value("Operation Mode"), QVariant(QStringLiteral("Edit")));

    // An unknown mode: its value shown, no button checked.
    appOpMode = ApplicationOperationMode(7);
    click(globals->refreshButton());
    QCOMPARE(value("Operation Mode"), QVariant(QStringLiteral("Invalid (7)")));
    QVERIFY(!states->modeGroup()->checkedButton());
}

TESK_GUI_TEST_MAIN_WITH(TestDeveloperView, "-MultiInstance")
#include "tst_developerview.moc"
