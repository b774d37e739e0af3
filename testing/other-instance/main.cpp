// Plays another instance of the application for the single-instance tests.
// Usage: tesk-other-instance <organisation domain> <application name> [listen ms]
//        tesk-other-instance <organisation domain> <application name> -file <path>
// The first prints "found" when an instance was already running (and exits), else
// "listening", then "activated" for every activation request and "open <path>" for every
// file handed over, until the time is over. The second hands the file to the running
// instance and prints what became of it: "taken", "refused", "no answer" or "listening"
// (nobody ran; it then listens for the time of the first form's default).
#include "macHelpers/MacHelpers.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <domain> <name> [listen ms | -file <path>]\n", argv[0]);
        return 2;
    }
    QCoreApplication::setOrganizationDomain(args.at(1));
    QCoreApplication::setApplicationName(args.at(2));
    const bool fileMode = args.size() > 4 && args.at(3) == QLatin1String("-file");
    const int listenMs = args.size() > 3 && !fileMode ? args.at(3).toInt() : 20000;

    if (fileMode) {
        switch (handFileToRunningInstance(args.at(4))) {
        case FileHandOver::Taken:
            std::printf("taken\n");
            return 0;
        case FileHandOver::Refused:
            std::printf("refused\n");
            return 1;
        case FileHandOver::NoAnswer:
            std::printf("no answer\n");
            return 1;
        case FileHandOver::NoRunningInstance:
            break;
        }
    } else if (checkIfApplicationIsAlreadyRunningThenActivate()) {
        std::printf("found\n");
        return 0;
    }
    setActivationRequestHandler([] {
        std::printf("activated\n");
        std::fflush(stdout);
    });
    setFileRequestHandler([](const QString &path) {
        std::printf("open %s\n", qPrintable(path));
        std::fflush(stdout);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    QTimer::singleShot(listenMs, &app, &QCoreApplication::quit);
    return app.exec();
}
