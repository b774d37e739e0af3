// The main window's geometry in the settings store, whether it may close, and the window
// functions (full screen and a window that cannot be moved) through the platform layer.
#include "Gui/mainWindow/CMainWindow.h"

#include "CAppSettings.h"
#include "Controller/CController.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/platform/LinuxWindowFunctions.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace P7742::GUI {

namespace {

// The smallest window the views are laid out for, where the screen has room for it.
constexpr QSize kMinimumSize(1130, 564);
// A first window takes this share of each side of the screen's free area, but is at least
// as wide as every view needs to show its bars and lists whole (a laptop's screen gives its
// whole width then); the user may make it narrower, down to the minimum.
constexpr int kFirstSharePercent = 85;
constexpr int kFirstWholeWidth = 1280;

// The free area of the screen the window opens on (the primary one before it is shown).
QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QSize CMainWindow::boundedMinimumSize(const QRect &available)
{
    return available.isEmpty() ? kMinimumSize : kMinimumSize.boundedTo(available.size());
}

QRect CMainWindow::fittedGeometry(const QRect &wanted, const QRect &available)
{
    if (available.isEmpty())
        return wanted.isEmpty() ? QRect(QPoint(), kMinimumSize) : wanted;
    const QSize minimum = boundedMinimumSize(available);
    QRect fitted = wanted;
    if (fitted.isEmpty()) {
        QSize first = available.size() * kFirstSharePercent / 100;
        first.setWidth(qMax(first.width(), kFirstWholeWidth));
        fitted.setSize(first.boundedTo(available.size()));
        fitted.moveCenter(available.center());
    }
    fitted.setSize(fitted.size().expandedTo(minimum).boundedTo(available.size()));
    // Moved back inside, the right and bottom edges first so that the top-left corner wins.
    fitted.moveRight(qMin(fitted.right(), available.right()));
    fitted.moveBottom(qMin(fitted.bottom(), available.bottom()));
    fitted.moveLeft(qMax(fitted.left(), available.left()));
    fitted.moveTop(qMax(fitted.top(), available.top()));
    return fitted;
}

void CMainWindow::readSettings()
{
    Controller::CAppSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    const QByteArray stored = settings.value(QStringLiteral("Geometry")).toByteArray();
    settings.endGroup();
    const QRect available = availableArea(this);
    setMinimumSize(boundedMinimumSize(available));
    const bool restored = !stored.isEmpty() && restoreGeometry(stored);
    if (restored && (isMaximized() || isFullScreen()))
        return;
    setGeometry(fittedGeometry(restored ? geometry() : QRect(), available));
}

void CMainWindow::writeSettings()
{
    Controller::CAppSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.endGroup();
}

void CMainWindow::closeEvent(QCloseEvent *event)
{
    // Once a close was accepted, later close requests pass without a question.
    static bool closeEventAlreadyAccepted = false;
    if (closeEventAlreadyAccepted) {
        event->accept();
        return;
    }
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    Controller::AController::ResetProjectRejectCode code {};
    if (controller && !controller->isResetProjectPossible(code)) {
        CMessageBox::StandardButton answer = CMessageBox::Cancel;
        requestSaveModifiedProject(answer);
        if (answer == CMessageBox::Cancel) {
            event->ignore();
            return;
        }
    }
    m_detailsWidgetManager->clear();
    event->accept();
    closeEventAlreadyAccepted = true;
}

void CMainWindow::setMovable(bool movable)
{
    setMainWindowMovable(this, movable);
}

} // namespace P7742::GUI
