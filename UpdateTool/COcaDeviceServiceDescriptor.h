#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

namespace quorvel::TovanUpdate {

// One DNS-SD service as the browse saw it: a value type carried by queued signals.
class COcaDeviceServiceDescriptor
{
public:
    QString name;
    QString domain;
    QString hostName;
    QString ipAddress;
    quint16 port = 0;
    qint32 interfaceIndex = 0;
    bool secure = false;
    QList<QPair<QString, QString>> txtRecords;

    // The value of the first TXT entry with exactly this key (case-sensitive); value is
    // cleared first and stays empty when there is none.
    bool entryFromTxtRecords(const QString &key, QString &value) const;
    bool guidFromTxtRecords(QString &guid) const;
    bool firmwareFromTxtRecords(QString &firmware) const;
    bool remIdFromTxtRecords(QString &remId) const;

    // Appends the TXT entries that split at "=" into exactly a key and a value; an entry with
    // no "=" or more than one is dropped.
    void appendTxtEntries(const QStringList &entries);
};

} // namespace quorvel::TovanUpdate

Q_DECLARE_METATYPE(quorvel::TovanUpdate::COcaDeviceServiceDescriptor)
