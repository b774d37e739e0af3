#include "DriverFunctions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace quorvel::RemLib::RemoteDriver {

void libVersion(int &major, int &minor, int &patch)
{
    major = 12;
    minor = 2;
    patch = 1;
}

} // namespace quorvel::RemLib::RemoteDriver

void reportDbError(const QSqlQuery &query, const char *file, int line)
{
    const QSqlError error = query.lastError();
    qCritical("Error %s (type: %d) accessing project database in %s %d",
              error.text().toLocal8Bit().constData(), int(error.type()), file ? file : "", line);
}
