// Plays another instance of the application for the single-instance tests.
// Usage: tesk-other-instance <organisation domain> <application name> [listen ms]
// Prints "found" when an instance was already running (and exits), else "listening" and
// then "activated" for every activation request until the time is over.
#include "macHelpers/MacHelpers.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <domain> <name> [listen ms]\n", argv[0]);
        return 2;
    }
    QCoreApplication::setOrganizationDomain(args.at(1));
    QCoreApplication::setApplicationName(args.at(2));
    const int listenMs = args.size() > 3 ? args.at(3).toInt() : 20000;

    if (checkIfApplicationIsAlreadyRunningThenActivate()) {
        std::printf("found\n");
        return 0;
    }
    setActivationRequestHandler([] {
        std::printf("activated\n");
        std::fflush(stdout);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    QTimer::singleShot(listenMs, &app, &QCoreApplication::quit);
    return app.exec();
}
