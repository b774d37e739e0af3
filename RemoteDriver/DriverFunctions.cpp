#include "DriverFunctions.h"

#include "DriverTypes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

namespace quorvel::RemLib::RemoteDriver {

void libVersion(int &major, int &minor, int &patch)
{
    major = 12;
    minor = 2;
    patch = 1;
}

namespace {

// toReal: table 3 counts from 0, 257 and 258 divide; else the reverse.
bool convertByTable(int table, QVariant &value, bool toReal)
{
    bool ok = false;
    if (table == 3) {
        const int number = value.toInt(&ok);
        if (ok)
            value = toReal ? number - 1 : number + 1;
        return ok;
    }
    if (table != 0x101 && table != 0x102)
        return false;
    const double number = value.toDouble(&ok);
    const double scale = table == 0x101 ? 10.0 : 100.0;
    if (ok)
        value = toReal ? number / scale : number * scale;
    return ok;
}

} // namespace

bool _tableToReal(int table, QVariant &value)
{
    return convertByTable(table, value, true);
}

bool _realToTable(int table, QVariant &value)
{
    return convertByTable(table, value, false);
}

DeviceChannel &operator++(DeviceChannel &channel)
{
    if (channel <= DeviceChannel6)
        channel = DeviceChannel(channel + 1);
    return channel;
}

DeviceChannel &operator--(DeviceChannel &channel)
{
    if (channel >= DeviceChannel2)
        channel = DeviceChannel(channel - 1);
    return channel;
}

} // namespace quorvel::RemLib::RemoteDriver

void reportDbError(const QSqlQuery &query, const char *file, int line)
{
    const QSqlError error = query.lastError();
    qCritical("Error %s (type: %d) accessing project database in %s %d",
              error.text().toLocal8Bit().constData(), int(error.type()), file ? file : "", line);
}
