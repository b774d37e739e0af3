#pragma once

#include "drovna_global.h"

#include "dataTypes/CSpeakerClass.h"

#include <QObject>
#include <QVector>

namespace quorvel::RemLib::RemoteDriver {

// One loudspeaker setup as the application sees it: per way a setup name and a class.
class DROVNA_EXPORT CSpeakerSetupInfo : public QObject
{
    Q_OBJECT

public:
    explicit CSpeakerSetupInfo(QObject *parent = nullptr);
    CSpeakerSetupInfo(quint16 speakerId, const QString &setupName, QString displayNameShort,
                      const CoreLib::DataTypes::CSpeakerClass &speakerClass,
                      QObject *parent = nullptr);
    // Copies the setup, not the parent.
    CSpeakerSetupInfo(const CSpeakerSetupInfo &other);
    CSpeakerSetupInfo &operator=(const CSpeakerSetupInfo &other);

    bool operator==(const CSpeakerSetupInfo &other) const;
    bool operator!=(const CSpeakerSetupInfo &other) const { return !(*this == other); }

    void clear();

    QString setupName(int way) const;
    // Replaces the stored name of the way, or appends when the list has none there yet.
    void setSetupName(const QString &name, int way);
    // Copies the class of the way; false (and speakerClass unchanged) for a bad way.
    bool speakerClass(CoreLib::DataTypes::CSpeakerClass &speakerClass, int way) const;
    void setSpeakerClass(CoreLib::DataTypes::CSpeakerClass speakerClass, int way);
    QString wayNameShort(int way) const;

    QString displayNameShort() const { return m_displayNameShort; }
    void setDisplayNameShort(const QString &name) { m_displayNameShort = name; }
    quint8 flags() const { return m_flags; }
    void setFlags(quint8 flags) { m_flags = flags; }
    bool isTVSetup() const { return m_flags & 0x01; }
    void setIsTVSetup(bool on) { m_flags = on ? (m_flags | 0x01) : (m_flags & ~0x01); }

    quint16 speakerId() const { return m_speakerId; }
    void setSpeakerId(quint16 id) { m_speakerId = id; }
    int wayCount() const { return m_wayCount; }
    void setWayCount(int count) { m_wayCount = count; }
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order) { m_sortOrder = order; }
    int stavikMaxCount() const { return m_stavikMaxCount; }
    void setStavikMaxCount(int count) { m_stavikMaxCount = count; }
    int access() const { return m_access; }
    void setAccess(int access) { m_access = access; }

    qint32 m_access = 0;
    QString m_displayNameShort;
    quint8 m_flags = 0;
    qint32 m_stavikMaxCount = 0;
    qint32 m_wayCount = 1;
    QVector<QString> m_setupNames;
    qint32 m_sortOrder = 0;
    QVector<CoreLib::DataTypes::CSpeakerClass> m_speakerClasses;
    quint16 m_speakerId = 0;

private:
    bool isWay(int way, int stored) const { return way >= 0 && way < m_wayCount && way < stored; }
    template<typename T> void setWayValue(QVector<T> &list, const T &value, int way);
};

} // namespace quorvel::RemLib::RemoteDriver
