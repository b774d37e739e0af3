#include "ApplicationTestMain.h"

#include "Controller/CApplication.h"

#include <QByteArray>
#include <QTemporaryDir>

int runUnderApplication(int argc, char **argv, const char *option, const std::function<int()> &run)
{
    QByteArray name(argc > 0 ? argv[0] : "test");
    QByteArray given(option);
    char *appArgs[] = { name.data(), given.data(), nullptr };
    int appArgc = 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
    P7742::CApplication app(appArgc, appArgs);
    return run();
}
