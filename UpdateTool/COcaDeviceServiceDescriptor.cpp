#include "COcaDeviceServiceDescriptor.h"

#include <QStringList>

namespace quorvel::TovanUpdate {

bool COcaDeviceServiceDescriptor::entryFromTxtRecords(const QString &key, QString &value) const
{
    value.clear();
    for (const QPair<QString, QString> &entry : txtRecords) {
        if (entry.first == key) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

bool COcaDeviceServiceDescriptor::guidFromTxtRecords(QString &guid) const
{
    return entryFromTxtRecords(QStringLiteral("qv_guid"), guid);
}

bool COcaDeviceServiceDescriptor::firmwareFromTxtRecords(QString &firmware) const
{
    return entryFromTxtRecords(QStringLiteral("qv_firmwarevers"), firmware);
}

bool COcaDeviceServiceDescriptor::remIdFromTxtRecords(QString &remId) const
{
    return entryFromTxtRecords(QStringLiteral("qv_remid"), remId);
}

void COcaDeviceServiceDescriptor::appendTxtEntries(const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() == 2) {
            txtRecords.append(qMakePair(parts.at(0), parts.at(1)));
        }
    }
}

} // namespace quorvel::TovanUpdate
