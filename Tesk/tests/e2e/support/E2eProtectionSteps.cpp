// The project protection's steps: a protected project that starts in Show, declined at its
// questions, leaves the project that was open as it was and is never shown.
#include "E2eDriver.h"

#include "BoundedWait.h"
#include "ModalDriver.h"

#include "Controller/P7742Globals.h"
#include "Gui/CMainToolBar.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace e2e {

namespace {

const QString kGuardedName = QStringLiteral("E2E guarded");
const QString kPassword = QStringLiteral("e2e-secret");

// Clicks the tab of that text of the dialog's tab widget; false when there is none.
bool clickDialogTab(QWidget *dialog, const QString &text)
{
    auto *tabs = dialog->findChild<QTabWidget *>();
    QTabBar *bar = tabs ? tabs->tabBar() : nullptr;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (shownText(bar->tabText(i)) == text) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

// What the window shows of the project: its central area, its views' tabs, its header with
// the name there, the title's file.
QString shownProject(P7742::GUI::CMainWindow *window)
{
    P7742::GUI::CProjectInfoWidget *header = window->mainToolBar()->projectInfoWidget();
    QLabel *name = header->projectNameLabel();
    return QStringLiteral("central %1, tabs %2, header %3, title \"%4\"")
        .arg(window->centralWidget()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(window->mainToolBar()->viewSelectBar()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(header->isVisible()
                 ? QStringLiteral("\"%1\"").arg(name->toolTip().isEmpty() ? name->text() : name->toolTip())
                 : QStringLiteral("hidden"))
        .arg(window->windowTitle().section(QStringLiteral("[*]"), 0, 0));
}

} // namespace

QString E2eDriver::protectedProjectDeclined()
{
    // The question about Online comes only offline.
    const QString offline = goOffline();
    E2E_CHECK(offline.isEmpty(), offline);
    const QString sessionFile = QFileInfo(projectPath()).fileName();
    const QString guarded = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Guarded/%1.teskp").arg(kGuardedName));
    E2E_CHECK(QDir().mkpath(QFileInfo(guarded).absolutePath()), guarded);

    // File > Project settings: another name, start mode Show, a password with the protection on.
    ModalDriver settings(kStepMs);
    settings
        .act([&settings](QWidget *modal) {
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("projectEdit"));
            if (name == nullptr || !clickDialogTab(modal, QStringLiteral("General")))
                return settings.fail(QStringLiteral("no General page with the project's name"));
            name->selectAll();
            QTest::keyClicks(name, kGuardedName);
            if (name->text() != kGuardedName)
                return settings.fail(QStringLiteral("the name field reads \"%1\"").arg(name->text()));
            if (!clickDialogTab(modal, QStringLiteral("Start")))
                return settings.fail(QStringLiteral("no Start page"));
            QRadioButton *show = nullptr;
            for (QRadioButton *radio : modal->findChildren<QRadioButton *>())
                show = shownText(radio->text()) == QLatin1String("Show") ? radio : show;
            if (show == nullptr)
                return settings.fail(QStringLiteral("no start mode Show"));
            QTest::mouseClick(show, Qt::LeftButton);
            if (!clickDialogTab(modal, QStringLiteral("Protection")))
                return settings.fail(QStringLiteral("no Protection page"));
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("passwordEdit")), kPassword);
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("confirmEdit")), kPassword);
            QPushButton *protect = shownButton(modal, QStringLiteral("Activate password protection"));
            if (protect == nullptr)
                return settings.fail(QStringLiteral("no protection button"));
            QTest::mouseClick(protect, Qt::LeftButton);
            if (!show->isChecked() || !protect->isChecked())
                settings.fail(QStringLiteral("start mode Show or the protection not taken"));
        })
        .press(QStringLiteral("OK"))
        .titled(QStringLiteral("Project settings"));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("Project settings")), QStringLiteral("File > Project settings"));
    E2E_CHECK(settings.done(), settings.faults.join(QLatin1Char('\n')));
    const QString saved = saveAs(guarded);
    E2E_CHECK(saved.isEmpty(), saved);
    // The session's file again, as it was saved.
    const QString reopened = openByMenu(projectPath());
    E2E_CHECK(reopened.isEmpty(), reopened);
    const QString before = shownProject(window());
    E2E_CHECK(before == QStringLiteral("central shown, tabs shown, header \"%1\", title \"%2\"").arg(kProjectName, sessionFile),
              before);

    // File > Open of the protected copy: Abort at the Online question, Cancel at the password,
    // OK at the notice. The window is looked at while each question waits.
    QStringList seen;
    auto look = [this, &seen](const char *when) {
        return [this, &seen, when](QWidget *) {
            seen << QStringLiteral("%1: %2").arg(QLatin1String(when), shownProject(window()));
            picture(QStringLiteral("protected-%1").arg(QLatin1String(when)));
        };
    };
    ModalDriver open(kStepMs);
    answerFileDialog(open, QStringLiteral("Open"), guarded, QStringLiteral("Open"));
    // Each look waits for its question by its title: the open's progress dialog comes first.
    open.act(look("show-question")).titled(QStringLiteral("Warning"));
    open.press(QStringLiteral("Abort")).titled(QStringLiteral("Warning"));
    open.act(look("password")).titled(QStringLiteral("Password protection"));
    open.press(QStringLiteral("Cancel")).titled(QStringLiteral("Password protection"));
    open.press(QStringLiteral("OK")).titled(QStringLiteral("Open project"));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("Open...")), QStringLiteral("File > Open..."));
    E2E_CHECK(open.done(), open.faults.join(QLatin1Char('\n')) + QStringLiteral("\n") + seen.join(QLatin1Char('\n')));
    for (const QString &line : qAsConst(seen))
        E2E_CHECK(line.contains(QStringLiteral("central hidden, tabs hidden, header hidden")) && !line.contains(kGuardedName),
                  seen.join(QLatin1Char('\n')));
    // The session's project as it was: shown, unmodified, in Configuration mode, offline; no
    // password protects it.
    auto back = [this, &sessionFile] {
        return shownProject(window())
                   == QStringLiteral("central shown, tabs shown, header \"%1\", title \"%2\"").arg(kProjectName, sessionFile)
            && !window()->isWindowModified();
    };
    E2E_CHECK(waitUntil(back, kStepMs), shownProject(window()) + (window()->isWindowModified() ? " (modified)" : ""));
    E2E_CHECK(P7742::appOpMode == P7742::AOM_Edit, QStringLiteral("operation mode %1").arg(int(P7742::appOpMode)));
    QPushButton *online = shownButton(window(), QStringLiteral("Online"));
    E2E_CHECK(online && online->isEnabled() && !online->isChecked(), QStringLiteral("the Online switch is not offline"));
    picture(QStringLiteral("protected-declined"));
    return QString();
}

} // namespace e2e
