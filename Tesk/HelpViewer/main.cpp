// helpViewer: shows the application's manual from a help collection.
//   helpViewer -collectionFile <file.qhc> [-enableRemoteControl] [-colorMode:day|night]
// With -enableRemoteControl it reads "setSource <url>" lines from standard input. Each page
// shown is reported on standard output as "shown <url> <title>".
#include "CHelpBrowser.h"
#include "CQuorvelStyle.h"
#include "CStdinCommands.h"

#include <QApplication>
#include <QHelpEngineCore>
#include <QMainWindow>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("helpViewer"));
    QString collection;
    bool remoteControl = false;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("-collectionFile") && i + 1 < args.size())
            collection = args.at(++i);
        else if (arg == QLatin1String("-enableRemoteControl"))
            remoteControl = true;
        else if (arg == QLatin1String("-colorMode:day"))
            QApplication::setStyle(new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Day));
        else if (arg == QLatin1String("-colorMode:night"))
            QApplication::setStyle(new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Night));
    }
    if (collection.isEmpty()) {
        std::fprintf(stderr, "helpViewer: -collectionFile <file> is needed\n");
        return 2;
    }

    QHelpEngineCore engine(collection);
    engine.setAutoSaveFilter(false); // the installed collection may not be writable
    if (!engine.setupData()) {
        std::fprintf(stderr, "helpViewer: %s\n", qPrintable(engine.error()));
        return 1;
    }

    QMainWindow window;
    auto *browser = new CHelpBrowser(&engine, &window);
    window.setCentralWidget(browser);
    window.resize(900, 700);
    QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [browser, &window](const QUrl &url) {
        const QString title = browser->documentTitle();
        window.setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
        QTextStream(stdout) << "shown " << url.toString() << ' ' << title << '\n' << Qt::flush;
    });
    CStdinCommands *commands = nullptr;
    if (remoteControl) {
        commands = new CStdinCommands(&window);
        QObject::connect(commands, &CStdinCommands::sourceRequested, browser, [browser, &window](const QUrl &url) {
            browser->setSource(url);
            window.show();
            window.raise();
        });
    }
    window.show();
    return app.exec();
}
