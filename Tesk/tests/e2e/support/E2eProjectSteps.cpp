// The project's steps: a new project, and the application's end.
#include "E2eDriver.h"

#include "ModalDriver.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

namespace e2e {

// A new project through the File menu, its settings answered in their own dialog.
QString E2eDriver::newProject()
{
    ModalDriver settings(kStepMs);
    settings.typeAndPress(kProjectName, QStringLiteral("OK")).titled(QStringLiteral("Project settings"));
    E2E_CHECK(chooseMenu(QStringLiteral("File"), QStringLiteral("New")), QStringLiteral("File > New"));
    E2E_CHECK(settings.done(), settings.faults.join(QLatin1Char('\n')));
    E2E_CHECK(settings.titles == QStringList({ QStringLiteral("Project settings") }), settings.titles.join(QLatin1Char(',')));
    picture(QStringLiteral("new-project"));
    return QString();
}

// SIGTERM ends the application's event loop in order: its result 0, then the orderly end of
// the start-up's objects. The rig goes first: its programs are children of this process's
// event loop.
QString E2eDriver::quitBySigterm()
{
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    const int result = runUntilEnd(kStepMs);
    E2E_CHECK(result == 0, QStringLiteral("the event loop ended with %1").arg(result));
    const QString rig = stopRig();
    E2E_CHECK(rig.isEmpty(), rig);
    endApplication();
    return QString();
}

} // namespace e2e
