#include "DataModelTestEnvironment.h"

#include "AppIdentity.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

void initDataModelTestEnvironment()
{
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("USER", "tester");
    QStandardPaths::setTestModeEnabled(true);
    // Test mode points every test program at one shared ~/.qttest folder: settings go to
    // this program's own folder instead, so a test that changes a setting affects no other.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, home.path() + QStringLiteral("/config"));
    namespace id = quorvel::CoreLib::AppIdentity;
    QCoreApplication::setOrganizationName(QString::fromLatin1(id::organizationName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(id::organizationDomain));
    QCoreApplication::setApplicationName(QString::fromLatin1(id::applicationName));
}
