// A sound engineer's session with the whole application in this process, built by the same
// start-up as the program, against simulated amplifiers: four OCA amplifiers of two models
// announced through the private mDNS daemon of scripts/in-dnssd-ns.sh and four CAN amplifiers
// behind one simulated Ethernet-to-CAN box. Everything is driven through the widgets a person
// uses (menus, the tool bar, the views' tabs), each step waits on what the window shows, and a
// picture of the main window is saved after each major step into the test's output folder.
// Runs on a real X display (xvfb-run): offscreen the application shows no dialogs and stays
// Offline.
#include "AppIdentity.h"
#include "BoundedWait.h"
#include "CStartup.h"
#include "ModalDriver.h"
#include "SimProcess.h"

#include "Controller/CApplication.h"
#include "Controller/WebUpdate/CWebUpdate.h"
#include "Controller/P7742Text.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/Views/Tabs/CInterfacesTab.h"
#include "Gui/Views/Tabs/CInterfacesTableModel.h"
#include "Gui/Views/Tabs/CInterfacesTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <csignal>

namespace {

constexpr int kStepMs = 30000;
constexpr int kRescanMs = 5000;
constexpr int kFoundMs = 30000;
const QString kProjectName = QStringLiteral("E2E session");
// The box on the namespace's veth address, where the application looks for it.
const QString kBoxAddress = QStringLiteral("192.0.2.2");

// The rig: two OCA models of two amplifiers each, two CAN models of two each.
struct RigRow
{
    const char *model;
    const char *remId;
    bool oca;
};
constexpr RigRow kRig[] = {
    { "Tovan", "1.01", true },
    { "Vantor", "1.05", true },
    { "Mirra", "2.01", false },
    { "Kelo", "3.01", false },
};
constexpr int kPerModel = 2;

// The visible item views of the window whose model has rows.
QList<QAbstractItemView *> visibleTables(QWidget *window)
{
    QList<QAbstractItemView *> tables;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->model() && view->model()->columnCount() > 2)
            tables.append(view);
    }
    return tables;
}

// One row of a table as the cells' display texts, separated by "|".
QString rowText(QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data(Qt::DisplayRole).toString();
    return cells.join(QLatin1Char('|'));
}

QString tableText(QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << rowText(model, row);
    return rows.join(QLatin1Char('\n'));
}

constexpr int kOcaAmplifiers = 2 * kPerModel;

// Whether a table row shows one of the rig's OCA (else CAN) amplifiers: its model and one of
// its model's remote ids in cells of their own.
bool rigRowMatches(const QString &row, bool oca)
{
    const QStringList cells = row.split(QLatin1Char('|'));
    for (const RigRow &rig : kRig) {
        if (rig.oca != oca || !cells.contains(QLatin1String(rig.model)))
            continue;
        const QStringList parts = QString::fromLatin1(rig.remId).split(QLatin1Char('.'));
        for (int i = 0; i < kPerModel; ++i) {
            const QString remId = QStringLiteral("%1.%2").arg(parts[0]).arg(parts[1].toInt() + i, 2, 10, QLatin1Char('0'));
            if (cells.contains(remId))
                return true;
        }
    }
    return false;
}

QString headerText(QAbstractItemModel *model)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return cells.join(QLatin1Char('|'));
}

} // namespace

class TestE2eSession : public QObject
{
    Q_OBJECT

public:
    TestE2eSession(const char *argv0, int &argc, char **argv)
        : m_argv0(argv0)
        , m_argc(argc)
        , m_argv(argv)
    {
    }

private slots:
    void initTestCase();
    void session();
    void cleanupTestCase();

private:
    QString skipReason() const;
    bool startRig();
    void stopRig();
    void storeEarlierSession();
    void picture(const QString &step);
    P7742::GUI::CMainWindow *window() const;
    // Chooses the menu's entry through the menu bar, as a mouse does.
    bool chooseMenu(const QString &menuText, const QString &entryText);
    bool activateView(const QString &tabText);
    bool clickTab(QWidget *root, const QString &tabText);

    const char *m_argv0;
    int &m_argc;
    char **m_argv;
    QString m_bin;
    QTemporaryDir m_home;
    QString m_skip;
    QString m_out;
    std::vector<std::unique_ptr<SimProcess>> m_oca;
    std::unique_ptr<SimProcess> m_can;
    std::unique_ptr<P7742::CStartup> m_app;
    int m_pictures = 0;
};

// Before the application object: the program's folder from its own path.
QString TestE2eSession::skipReason() const
{
    if (qgetenv("TESK_DNSSD_NETNS") != "1")
        return QStringLiteral("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("Needs an X display (xvfb-run): offscreen the application stays Offline");
    for (const char *name : { "can-amp-sim", "oca-test-device", "qvRemLib.db3" }) {
        if (!QFileInfo::exists(m_bin + QLatin1Char('/') + QLatin1String(name)))
            return QStringLiteral("%1 is not built beside the test").arg(QLatin1String(name));
    }
    return QString();
}

void TestE2eSession::initTestCase()
{
    m_bin = QFileInfo(QFile::decodeName(m_argv0)).absolutePath();
    m_skip = skipReason();
    m_out = QDir::cleanPath(m_bin + QStringLiteral("/../test-output/Tesk_tst_e2esession"));
    QDir().mkpath(m_out);
    QVERIFY(m_home.isValid());
    // A private home for the application's settings and folders.
    for (const char *name : { "HOME", "XDG_RUNTIME_DIR" })
        qputenv(name, m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8() + "/data");
    qputenv("XDG_CACHE_HOME", m_home.path().toUtf8() + "/cache");
}

bool TestE2eSession::startRig()
{
    // This run's own serial numbers: the daemon may still announce an earlier run's.
    const int serials = 7000000 + int(QCoreApplication::applicationPid() % 100000) * 10;
    const QString db = SimProcess::besideTheTest(QStringLiteral("qvRemLib.db3"));
    QStringList can;
    int n = 0;
    for (const RigRow &row : kRig) {
        if (!row.oca) {
            can << QStringLiteral("--rig")
                << QStringLiteral("%1:%2:%3").arg(QLatin1String(row.model), QLatin1String(row.remId)).arg(kPerModel);
            continue;
        }
        auto amp = std::make_unique<SimProcess>(
            SimProcess::ocaDevice(),
            SimProcess::ampArguments(QLatin1String(row.model), QLatin1String(row.remId), kPerModel, true)
                + QStringList({ QStringLiteral("--serial-base"), QString::number(serials + 100 * n++),
                                QStringLiteral("--db"), db, QStringLiteral("--all-interfaces") }));
        if (!amp->start()) {
            qWarning("%s", qPrintable(amp->description()));
            return false;
        }
        m_oca.push_back(std::move(amp));
    }
    m_can = std::make_unique<SimProcess>(SimProcess::besideTheTest(QStringLiteral("can-amp-sim")),
                                         can + QStringList({ QStringLiteral("--box"), QStringLiteral("ostra-tcp"),
                                                             QStringLiteral("--bind"), kBoxAddress,
                                                             QStringLiteral("--ident"), kBoxAddress,
                                                             QStringLiteral("--db"), db }));
    if (!m_can->start()) {
        qWarning("%s", qPrintable(m_can->description()));
        return false;
    }
    return true;
}

// What an engineer's earlier session left in the settings, before the start: the web search's
// schedule answered (never; its dialog comes inside the start, before this driver can answer
// anything) and the box's address among the preferences' dedicated box addresses.
void TestE2eSession::storeEarlierSession()
{
    {
        QCoreApplication::setOrganizationName(QString::fromLatin1(quorvel::CoreLib::AppIdentity::organizationName));
        QCoreApplication::setApplicationName(QString::fromLatin1(quorvel::CoreLib::AppIdentity::applicationName));
        P7742::DataModel::CUserPreferences preferences;
        preferences.read();
        preferences.setDedicatedOstraAddrList({ P7742::DataModel::CDedicatedOstraAddress(kBoxAddress, QString()) });
        preferences.write();
    }
    const QString organization = QString::fromLatin1(quorvel::CoreLib::AppIdentity::organizationName);
    const QString application = QString::fromLatin1(quorvel::CoreLib::AppIdentity::applicationName);
    QSettings settings(organization, application);
    using P7742::Controller::WebUpdate::CWebUpdate;
    settings.setValue(CWebUpdate::settingsGroupName() + QLatin1Char('/') + CWebUpdate::keyWebUpdateMode,
                      int(P7742::Controller::WebUpdate::WebUpdateNever));
    settings.sync();
}

P7742::GUI::CMainWindow *TestE2eSession::window() const
{
    return m_app ? qobject_cast<P7742::GUI::CMainWindow *>(m_app->mainWindow()) : nullptr;
}

void TestE2eSession::picture(const QString &step)
{
    QWidget *w = window();
    if (w == nullptr)
        return;
    const QString path = QStringLiteral("%1/%2-%3.png").arg(m_out).arg(++m_pictures, 2, 10, QLatin1Char('0')).arg(step);
    if (!w->grab().save(path))
        qWarning("cannot save %s", qPrintable(path));
}

bool TestE2eSession::chooseMenu(const QString &menuText, const QString &entryText)
{
    QMenuBar *bar = window()->menuBar();
    for (QAction *top : bar->actions()) {
        if (top->text().remove(QLatin1Char('&')) != menuText || top->menu() == nullptr)
            continue;
        QMenu *menu = top->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (!waitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        for (QAction *entry : menu->actions()) {
            if (entry->text().remove(QLatin1Char('&')) == entryText && entry->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                return waitUntil([menu] { return !menu->isVisible(); }, 5000);
            }
        }
        menu->close();
    }
    return false;
}

bool TestE2eSession::clickTab(QWidget *root, const QString &tabText)
{
    QTabBar *bar = nullptr;
    int index = -1;
    // The tab may come with a view that is still being shown.
    const bool shown = waitUntil(
        [&] {
            for (QTabBar *candidate : root->findChildren<QTabBar *>()) {
                for (int i = 0; candidate->isVisible() && i < candidate->count(); ++i) {
                    if (candidate->tabText(i).remove(QLatin1Char('&')) == tabText) {
                        bar = candidate;
                        index = i;
                        return true;
                    }
                }
            }
            return false;
        },
        kStepMs);
    if (!shown)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return waitUntil([bar, index] { return bar->currentIndex() == index; }, 5000);
}

bool TestE2eSession::activateView(const QString &tabText)
{
    auto *bar = window()->findChild<P7742::GUI::CViewSelectBar *>();
    return bar && clickTab(bar->parentWidget(), tabText);
}

void TestE2eSession::session()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    storeEarlierSession();

    // The program's own start, as main does it; then the rig, whose box the application's
    // settings store.
    P7742::CStartup::useApplicationMainWindow();
    m_app = std::make_unique<P7742::CStartup>(m_argc, m_argv);
    QVERIFY(!m_app->endedEarly());
    QVERIFY(window());
    QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible(), kStepMs);
    picture(QStringLiteral("started"));
    QVERIFY(startRig());
    m_can->applySettings();

    // A new project through the File menu.
    {
        ModalDriver settings(kStepMs);
        settings.typeAndPress(kProjectName, QStringLiteral("OK")).titled(QStringLiteral("Project settings"));
        QVERIFY(chooseMenu(QStringLiteral("File"), QStringLiteral("New")));
        QVERIFY2(settings.done(), qPrintable(settings.faults.join(QLatin1Char('\n'))));
        QCOMPARE(settings.titles, QStringList({ QStringLiteral("Project settings") }));
    }
    picture(QStringLiteral("new-project"));

    // The device manager's Interfaces tab: Scan, then both networks marked Active.
    QVERIFY2(activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)), "no device manager tab");
    QVERIFY(clickTab(window(), QStringLiteral("Interfaces")));
    auto *interfaces = window()->findChild<P7742::GUI::Views::Tabs::InterfacesTab::CInterfacesTab *>();
    QVERIFY(interfaces && interfaces->isVisible());
    QAbstractItemView *table = interfaces->tableView();
    QAbstractItemModel *model = table->model();
    QAbstractButton *scan = nullptr;
    for (QAbstractButton *button : interfaces->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("Scan"))
            scan = button;
    }
    QVERIFY(scan);
    QTRY_VERIFY_WITH_TIMEOUT(scan->isEnabled(), kStepMs);
    // The OCA network by its name, the box by its address; Scan again while one is missing,
    // as a person would.
    const QStringList wanted({ QStringLiteral("OCA"), kBoxAddress });
    auto rowOf = [&](const QString &name) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (rowText(model, row).contains(name))
                return row;
        }
        return -1;
    };
    QElapsedTimer sinceScan;
    auto found = [&] {
        if (rowOf(wanted[0]) >= 0 && rowOf(wanted[1]) >= 0)
            return true;
        if ((!sinceScan.isValid() || sinceScan.elapsed() > kRescanMs) && scan->isEnabled()) {
            QTest::mouseClick(scan, Qt::LeftButton);
            sinceScan.start();
        }
        return false;
    };
    QVERIFY2(waitUntil(found, kStepMs), qPrintable(tableText(model)));
    picture(QStringLiteral("interfaces-found"));
    for (const QString &name : wanted) {
        // The cell's button comes shortly after its row.
        QAbstractButton *active = nullptr;
        QVERIFY2(waitUntil(
                     [&] {
                         const QModelIndex cell = model->index(rowOf(name), P7742::GUI::Views::Tabs::InterfacesTab::ICOL_Active);
                         QWidget *editor = table->indexWidget(cell);
                         active = editor ? editor->findChild<QAbstractButton *>() : nullptr;
                         return active && active->isVisible() && active->isEnabled();
                     },
                     kStepMs),
                 qPrintable(name));
        if (!active->isChecked())
            QTest::mouseClick(active, Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(active->isChecked(), qPrintable(name), kStepMs);
    }
    picture(QStringLiteral("interfaces-active"));

    // Online through the tool bar's switch.
    QPushButton *online = nullptr;
    for (QPushButton *button : window()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Online"))
            online = button;
    }
    QVERIFY(online);
    QTRY_VERIFY_WITH_TIMEOUT(online->isEnabled(), kStepMs);
    QTest::mouseClick(online, Qt::LeftButton);
    // The interface dialog that may come ends by itself once the interfaces are ready.
    QTRY_VERIFY_WITH_TIMEOUT(online->isChecked(), kStepMs);
    picture(QStringLiteral("online"));

    // The OCA amplifiers in one of the device manager's lists, each with its model and remote
    // id. (The CAN amplifiers behind the box do not come into the lists yet in this session.)
    QVERIFY(clickTab(window(), QStringLiteral("Amplifiers")));
    QString listed;
    QElapsedTimer sinceDeviceScan;
    auto allListed = [&] {
        listed.clear();
        // The lists' Scan, again while amplifiers are missing, as a person would.
        if (!sinceDeviceScan.isValid() || sinceDeviceScan.elapsed() > kRescanMs) {
            for (QAbstractButton *button : window()->findChildren<QAbstractButton *>(QStringLiteral("scanButton"))) {
                if (button->isVisible() && button->isEnabled() && !button->isChecked()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    sinceDeviceScan.start();
                }
            }
        }
        for (QAbstractItemView *view : visibleTables(window())) {
            QAbstractItemModel *m = view->model();
            const QString header = headerText(m);
            listed += header + QLatin1Char('\n') + tableText(m) + QLatin1Char('\n');
            int found = 0;
            for (int row = 0; row < m->rowCount(); ++row)
                found += rigRowMatches(rowText(m, row), true) ? 1 : 0;
            if (found == kOcaAmplifiers)
                return true;
        }
        return false;
    };
    QVERIFY2(waitUntil(allListed, kFoundMs), qPrintable(listed));
    picture(QStringLiteral("amplifiers-listed"));

    // SIGTERM ends the application's event loop in order: its result 0, then the orderly end
    // of the start-up's objects. The rig goes first: its programs are children of this
    // process's event loop.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(-2); });
    bound.start(kStepMs);
    QCOMPARE(m_app->exec(), 0);
    QVERIFY(bound.isActive());
    bound.stop();
    stopRig();
    m_app.reset();
}

void TestE2eSession::stopRig()
{
    for (auto &amp : m_oca)
        QVERIFY2(amp->stop(), qPrintable(amp->description()));
    m_oca.clear();
    if (m_can)
        QVERIFY2(m_can->stop(), qPrintable(m_can->description()));
    m_can.reset();
}

void TestE2eSession::cleanupTestCase()
{
    stopRig();
    m_app.reset();
}

int main(int argc, char **argv)
{
    // The application object comes from the start-up inside the session; QTest's own options
    // stay out of its command line.
    static char name[] = "Tesk";
    static char noNag[] = "-NoNagScreens";
    static char multi[] = "-MultiInstance";
    static char noLock[] = "-NoLock";
    static char *appArgv[] = { name, noNag, multi, noLock, nullptr };
    static int appArgc = 4;
    TestE2eSession test(argv[0], appArgc, appArgv);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2esession.moc"
