#include "KessenFixture.h"

#include <QCoreApplication>
#include <QFile>

namespace KessenFixture {

namespace {
QString installedPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
}
} // namespace

bool install()
{
    QFile::remove(installedPath());
    if (!QFile::copy(QStringLiteral(KESSEN_FIXTURE_DB), installedPath()))
        return false;
    QFile::setPermissions(installedPath(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void uninstall()
{
    QFile::remove(installedPath());
}

QString pluginFolder()
{
    return QStringLiteral(KESSEN_PLUGIN_DIR);
}

} // namespace KessenFixture
