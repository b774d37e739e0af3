#include "DriverFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace DriverFixture {

QString sourcePath()
{
    return QStringLiteral(DROVNA_FIXTURE_DB);
}

QString installedPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
}

bool install(const QStringList &statements)
{
    return makeCopy(installedPath(), statements);
}

void uninstall()
{
    QFile::remove(installedPath());
}

bool makeCopy(const QString &path, const QStringList &statements)
{
    QFile::remove(path);
    if (!QFile::copy(sourcePath(), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (statements.isEmpty())
        return true;
    const QString name = QStringLiteral("fixtureEditor");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!ok || !query.exec(statement)) {
                qWarning() << "fixture statement failed:" << statement << query.lastError().text();
                ok = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace DriverFixture
