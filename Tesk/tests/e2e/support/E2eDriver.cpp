#include "E2eDriver.h"

#include "BoundedWait.h"
#include "CStartup.h"
#include "SimProcess.h"

#include "Gui/CCentralWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace e2e {

const RigRow kRig[4] = {
    { "Tovan", "1.01", true },
    { "Vantor", "1.05", true },
    { "Mirra", "2.01", false },
    { "Kelo", "3.01", false },
};

const QString kBoxAddress = QStringLiteral("127.0.0.1");
const QString kProjectName = QStringLiteral("E2E session");
const QString kViewName = QStringLiteral("E2E faders");
const QString kSnapshotName = QStringLiteral("E2E snapshot");

int &applicationArgc()
{
    static int argc = 4;
    return argc;
}

char **applicationArgv()
{
    static char name[] = "Tesk";
    static char noNag[] = "-NoNagScreens";
    static char multi[] = "-MultiInstance";
    static char noLock[] = "-NoLock";
    static char *argv[] = { name, noNag, multi, noLock, nullptr };
    return argv;
}

QList<QAbstractItemView *> visibleTables(QWidget *window)
{
    QList<QAbstractItemView *> tables;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->model() && view->model()->columnCount() > 2)
            tables.append(view);
    }
    return tables;
}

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

QString headerText(QAbstractItemModel *model)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return cells.join(QLatin1Char('|'));
}

QString rigRemId(int rigRow, int n)
{
    const QStringList parts = QString::fromLatin1(kRig[rigRow].remId).split(QLatin1Char('.'));
    return QStringLiteral("%1.%2").arg(parts[0]).arg(parts[1].toInt() + n, 2, 10, QLatin1Char('0'));
}

QString shownText(QString text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // the next character, an "&" too, stays
    }
    return text;
}

QPushButton *shownButton(QWidget *root, const QString &text, const QString &name)
{
    for (QPushButton *button : root->findChildren<QPushButton *>(name)) {
        if (button->isVisible() && (text.isEmpty() || shownText(button->text()) == text))
            return button;
    }
    return nullptr;
}

QWidget *propertyEditor(QWidget *window, const QString &row, const QMetaObject &kind)
{
    for (auto *table : window->findChildren<P7742::GUI::APropertiesTableView *>()) {
        if (!table->isVisible())
            continue;
        QAbstractItemModel *model = table->model();
        for (int r = 0; model && r < model->rowCount(); ++r) {
            if (model->index(r, 0).data(Qt::DisplayRole).toString() != row)
                continue;
            table->scrollTo(model->index(r, 1));
            QWidget *cell = table->indexWidget(model->index(r, 1));
            QWidget *editor = cell && cell->inherits(kind.className()) ? cell : nullptr;
            for (QWidget *child : cell ? cell->findChildren<QWidget *>() : QList<QWidget *>()) {
                if (editor == nullptr && child->inherits(kind.className()))
                    editor = child;
            }
            if (editor && editor->isVisible() && editor->isEnabled())
                return editor;
        }
    }
    return nullptr;
}

QComboBox *propertyCombo(QWidget *window, const QString &row)
{
    return qobject_cast<QComboBox *>(propertyEditor(window, row, QComboBox::staticMetaObject));
}

bool rigRowMatches(const QString &row, bool oca)
{
    const QStringList cells = row.split(QLatin1Char('|'));
    for (int r = 0; r < 4; ++r) {
        if (kRig[r].oca != oca || !cells.contains(QLatin1String(kRig[r].model)))
            continue;
        for (int i = 0; i < kPerModel; ++i) {
            if (cells.contains(rigRemId(r, i)))
                return true;
        }
    }
    return false;
}

E2eDriver::E2eDriver(const QString &binDir, const QString &outDir, int &argc, char **argv)
    : m_bin(binDir)
    , m_out(outDir)
    , m_argc(argc)
    , m_argv(argv)
{
    QDir().mkpath(m_out);
    // This run's pictures and fingerprints only.
    QDir out(m_out);
    for (const QString &name : out.entryList({ QStringLiteral("*.png"), QStringLiteral("*.txt") }, QDir::Files))
        out.remove(name);
}

E2eDriver::~E2eDriver()
{
    stopRig();
    m_app.reset();
}

QString E2eDriver::skipReason() const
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

bool E2eDriver::prepareHome()
{
    if (!m_home.isValid())
        return false;
    for (const char *name : { "HOME", "XDG_RUNTIME_DIR" })
        qputenv(name, m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8() + "/data");
    qputenv("XDG_CACHE_HOME", m_home.path().toUtf8() + "/cache");
    return true;
}

QString E2eDriver::startApplication()
{
    P7742::CStartup::useApplicationMainWindow();
    m_app = std::make_unique<P7742::CStartup>(m_argc, m_argv);
    E2E_CHECK(!m_app->endedEarly(), QStringLiteral("exit code %1").arg(m_app->exitCode()));
    E2E_CHECK(window(), QStringLiteral("no main window"));
    E2E_CHECK(waitUntil([this] { return window()->isVisible(); }, kStepMs), QStringLiteral("not shown"));
    // The program's own empty project: its Home view shows before the first step.
    auto *central = window()->findChild<P7742::GUI::CCentralWidget *>();
    E2E_CHECK(central, QStringLiteral("no central widget"));
    E2E_CHECK(waitUntil([central] {
                  return central->activeViewId() == quint64(P7742::DataModel::VT_HomeView) && central->activeView()
                         && central->activeView()->isVisible();
              },
                        kStepMs),
              QStringLiteral("the start shows view %1, not Home").arg(central->activeViewId()));
    return QString();
}

int E2eDriver::runUntilEnd(int boundMs)
{
    bool bounded = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&bounded] {
        bounded = true;
        QCoreApplication::exit(-2);
    });
    bound.start(boundMs);
    const int result = m_app->exec();
    return bounded ? -2 : result;
}

void E2eDriver::endApplication()
{
    m_app.reset();
}

QStringList E2eDriver::rigArguments()
{
    QStringList rigs;
    for (const RigRow &row : kRig)
        rigs << QStringLiteral("%1:%2:%3").arg(QLatin1String(row.model), QLatin1String(row.remId)).arg(kPerModel);
    return rigs;
}

// The rig as scripts/sim.sh starts it: its plan names each program and its arguments and seeds
// the application's settings (the box's address, its stored interface, no web search).
QString E2eDriver::startRig()
{
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    E2E_CHECK(!config.isEmpty(), QStringLiteral("no private home (prepareHome)"));
    QProcess plan;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESK_SIM_BIN"), m_bin);
    // Any free port for the box: sessions and suites beside this one start boxes of their own.
    environment.insert(QStringLiteral("TESK_SIM_BOX_PORT"), QStringLiteral("0"));
    plan.setProcessEnvironment(environment);
    plan.start(QStringLiteral("bash"), QStringList({ QStringLiteral(TESK_SIM_SCRIPT), QStringLiteral("--plan"), config })
                                           + rigArguments());
    E2E_CHECK(plan.waitForFinished(60000) && plan.exitStatus() == QProcess::NormalExit && plan.exitCode() == 0,
              QString::fromLocal8Bit(plan.readAllStandardError()));
    const QStringList lines = QString::fromLocal8Bit(plan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString program = words.takeFirst();
        auto sim = std::make_unique<SimProcess>(m_bin + QLatin1Char('/') + program, words);
        E2E_CHECK(sim->start(), sim->description());
        if (program == QLatin1String("can-amp-sim"))
            m_can = std::move(sim);
        else
            m_oca.push_back(std::move(sim));
    }
    E2E_CHECK(int(m_oca.size()) == 2 && m_can, lines.join(QLatin1Char('\n')));
    // The CAN amplifiers' firmware versions, one of its own each (the model's default is empty).
    for (int amp = 1; amp <= kCanAmplifiers; ++amp)
        E2E_CHECK(m_can->set(amp, QStringLiteral("Fixed_FirmwareVersion 0 0 V2.%1").arg(amp)), QStringLiteral("firmware of CAN amplifier %1").arg(amp));
    return QString();
}

QString E2eDriver::stopRig()
{
    QStringList faults;
    for (auto &amp : m_oca) {
        if (!amp->stop())
            faults << amp->description();
    }
    m_oca.clear();
    if (m_can && !m_can->stop())
        faults << m_can->description();
    m_can.reset();
    return faults.join(QLatin1Char('\n'));
}

P7742::GUI::CMainWindow *E2eDriver::window() const
{
    return m_app ? qobject_cast<P7742::GUI::CMainWindow *>(m_app->mainWindow()) : nullptr;
}

void E2eDriver::picture(const QString &step, QWidget *of)
{
    QWidget *w = of ? of : window();
    if (w == nullptr)
        return;
    const QString path = QStringLiteral("%1/%2-%3.png").arg(m_out).arg(++m_pictures, 2, 10, QLatin1Char('0')).arg(step);
    if (!w->grab().save(path))
        qWarning("cannot save %s", qPrintable(path));
}

bool E2eDriver::chooseMenu(const QString &menuText, const QString &entryText)
{
    QMenuBar *bar = window()->menuBar();
    for (QAction *top : bar->actions()) {
        if (shownText(top->text()) != menuText || top->menu() == nullptr)
            continue;
        QMenu *menu = top->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (!waitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        for (QAction *entry : menu->actions()) {
            if (shownText(entry->text()) == entryText && entry->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                return waitUntil([menu] { return !menu->isVisible(); }, 5000);
            }
        }
        menu->close();
    }
    return false;
}

bool E2eDriver::clickTab(QWidget *root, const QString &tabText)
{
    QTabBar *bar = nullptr;
    int index = -1;
    // The tab may come with a view that is still being shown.
    const bool shown = waitUntil(
        [&] {
            for (QTabBar *candidate : root->findChildren<QTabBar *>()) {
                for (int i = 0; candidate->isVisible() && i < candidate->count(); ++i) {
                    if (shownText(candidate->tabText(i)) == tabText) {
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

bool E2eDriver::activateView(const QString &tabText)
{
    auto *bar = window()->findChild<P7742::GUI::CViewSelectBar *>();
    return bar && clickTab(bar->parentWidget(), tabText);
}

} // namespace e2e
