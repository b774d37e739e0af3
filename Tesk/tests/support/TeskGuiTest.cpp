#include "TeskGuiTest.h"

#include "ControllerFixture.h"
#include "Controller/CApplication.h"
#include "GuiTestSupport.h"
#include "Gui/GuiResources.h"

#include <QEventLoop>
#include <QTimer>

#include <vector>

namespace TeskGuiTest {

int run(QObject *test, int argc, char **argv, const QStringList &options)
{
    quorvel::Gui::Test::prepareEnvironment();
    quorvel::Gui::Test::prepareResolution();
    ControllerFixture::usePrivateHome();
    // The application object gets the program name and the options; Qt Test gets the rest.
    QByteArray name(argc > 0 ? argv[0] : "test");
    std::vector<QByteArray> texts;
    for (const QString &option : options)
        texts.push_back(option.toLocal8Bit());
    std::vector<char *> appArgs{ name.data() };
    for (QByteArray &text : texts)
        appArgs.push_back(text.data());
    appArgs.push_back(nullptr);
    int appArgc = int(appArgs.size()) - 1;
    // The application object names the application as it is ("Tesk V2"); its settings and
    // folders lie in the private home.
    P7742::CApplication app(appArgc, appArgs.data());
    quorvel::Gui::Test::prepareApplication();
    P7742::GUI::initGuiResources();
    quorvel::Gui::Test::installStyle(quorvel::Gui::CQuorvelStyle::CM_Night);
    return QTest::qExec(test, argc, argv);
}

bool takeQuit()
{
    QCoreApplication *app = QCoreApplication::instance();
    QCoreApplication::sendPostedEvents(app, QEvent::Close);
    // After a quit every event loop returns -1 at once, until the application's own loop
    // has run once.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(5); });
    if (probe.exec() != -1)
        return false;
    QTimer::singleShot(0, app, &QCoreApplication::quit);
    QCoreApplication::exec();
    return true;
}

} // namespace TeskGuiTest
