// The small platform queries on Linux: version, case sensitivity, application entries,
// screen scale, the activity token and the system log.
#include "MacHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QVariant>

#include <dlfcn.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace quorvel::CoreLib {

void macOSVersion(int &major, int &minor, int &bugFix)
{
    major = 0;
    minor = 0;
    bugFix = 0;
}

} // namespace quorvel::CoreLib

namespace {

bool s_appNapDisabled = false;

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

bool checkVolumeCaseSensitiveForAppExecutableURL()
{
    const QString path = executablePath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    QString name = info.fileName();
    bool changed = false;
    for (QChar &c : name) {
        if (c.isLower()) {
            c = c.toUpper();
            changed = true;
        } else if (c.isUpper()) {
            c = c.toLower();
            changed = true;
        }
    }
    if (!changed)
        return false; // no letters: the name cannot tell
    struct stat original
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &original) != 0)
        return false;
    const QString other = info.path() + QLatin1Char('/') + name;
    struct stat swapped
    {
    };
    if (::stat(QFile::encodeName(other).constData(), &swapped) != 0)
        return true;
    // The other spelling names the same file: the volume ignores letter case.
    return !(swapped.st_dev == original.st_dev && swapped.st_ino == original.st_ino);
}

const char *absolutePathForAppBundleWithIdentifier(const char *identifier)
{
    if (!identifier || !*identifier)
        return nullptr;
    const QString id = QString::fromUtf8(identifier);
    if (id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return nullptr;
    const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                 id + QLatin1String(".desktop"));
    if (found.isEmpty())
        return nullptr;
    static QMutex mutex;
    static std::map<std::string, std::string> paths;
    const QMutexLocker lock(&mutex);
    std::string &slot = paths[identifier];
    slot = found.toUtf8().toStdString();
    return slot.c_str();
}

void disableAppNap(const char *reason)
{
    Q_UNUSED(reason);
    s_appNapDisabled = true;
}

void enableAppNap()
{
    s_appNapDisabled = false;
}

double macBackingScaleFactor()
{
    // This library does not link Qt Gui: the primary screen comes from the GUI library
    // already loaded by a GUI application, its ratio through the property system.
    const QObject *app = QCoreApplication::instance();
    if (!app || !app->inherits("QGuiApplication"))
        return 1.0;
    using PrimaryScreen = QObject *(*)();
    static const auto primaryScreen = reinterpret_cast<PrimaryScreen>(
        ::dlsym(RTLD_DEFAULT, "_ZN15QGuiApplication13primaryScreenEv"));
    const QObject *screen = primaryScreen ? primaryScreen() : nullptr;
    if (!screen)
        return 1.0;
    bool ok = false;
    const double ratio = screen->property("devicePixelRatio").toDouble(&ok);
    return ok && ratio > 0 ? ratio : 1.0;
}

void macLog(const char *text)
{
    ::syslog(LOG_NOTICE, "%s", text ? text : "");
}
