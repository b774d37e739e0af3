// The main window's geometry in the settings store, whether it may close, and the window
// functions (full screen and a window that cannot be moved) through the platform layer.
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CController.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/platform/LinuxWindowFunctions.h"

#include <QCloseEvent>
#include <QSettings>

namespace P7742::GUI {

void CMainWindow::readSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    const QByteArray geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    settings.endGroup();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(minimumSize().expandedTo(QSize(1130, 564)));
}

void CMainWindow::writeSettings()
{
    QSettings settings;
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
