#pragma once

#include "CDriverCacheFilterItemList.h"
#include "CDriverCacheGuidItemList.h"
#include "CDriverCacheObjectClassItemList.h"
#include "CDriverCacheSpeakerItemList.h"
#include "DriverTypes.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QSqlDatabase;
class QSqlQuery;

namespace quorvel::RemLib::RemoteDriver {

// In-memory cache of the driver database. What every device needs (GUIDs, hardware types,
// speakers, object classes) is read at every open and every access-level change; the rest
// is read on first use and kept until the next refill.
class DROVNA_EXPORT CDriverCache : public QObject
{
    Q_OBJECT

public:
    // Name of the database connection of the driver.
    static const char *const ConnectionName;

    explicit CDriverCache(QObject *parent = nullptr);
    ~CDriverCache() override;

    void init();
    void onDatabaseOpened();
    void clear();
    void databaseVersion(QString &major, QString &minor, QString &info);

    // GUID catalogue and hardware types
    void fillGuidCache();
    void fillHardwaretypeCache();
    quint8 deviceGuidAccessLevel(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    quint8 guidSupportedLevel() const { return m_guidSupportedLevel; }
    void setGuidSupportedLevel(quint8 level);
    quint8 controlFunctionAccessLevel() const { return m_controlFunctionAccessLevel; }
    void setControlFunctionAccessLevel(quint8 level);
    quint8 devicePropertyFilterAccessLevel() const { return m_propertyFilterAccessLevel; }
    void setDevicePropertyFilterAccessLevel(quint8 level);
    bool addGuidItem(CDriverCacheGuidItem *item);

    // Object classes
    void fillOcaCLassIdList();

    // Speakers
    void fillSpeakerList();
    void fillGuidSpeakerList(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    bool isSpeakerSupportedByDevice(quint16 speakerId,
                                    const CoreLib::DataTypes::CDeviceGuid &guid) const;
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid,
                              QList<quint16> &ids) const;
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid, QList<quint16> &ids,
                              SpeakerTypes types, OutputMode pairMode) const;
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid,
                              QList<QPair<quint16, QString>> &speakers) const;
    int speakerDef(quint16 speakerId, QList<CSpeakerDef> &defs,
                   SpeakerDefMasks mask = SpeakerDefAll) const;

    // Filters
    QString filterName(const CDriverCacheKeyFilter &key) const;
    QString filterName(const CoreLib::DataTypes::CDeviceGuid &guid, quint16 speakerId,
                       quint8 filterNumber) const;
    QString filterName(const QString &guidText, quint16 speakerId, quint8 filterNumber) const;

    CDriverCacheGuidItemList *guidItems() const { return m_guidItems; }
    const QVector<QString> &hardwareTypes() const { return *m_hardwareTypes; }
    CDriverCacheObjectClassItemList *objectClasses() const { return m_objectClasses; }
    CDriverCacheSpeakerItemList *speakerItems() const { return m_speakerItems; }
    CDriverCacheFilterItemList *filterItems() const { return m_filterItems; }

    // Statements run on the database and refills of the caches, for diagnostics.
    int queryCount() const { return m_queryCount; }
    int fillCount() const { return m_fillCount; }

    // The driver connection, not opened by this call.
    static QSqlDatabase database();
    // Runs a prepared statement on the driver connection and counts it.
    bool execQuery(QSqlQuery &query) const;
    // Prepares and runs a statement with positional values.
    bool execQuery(QSqlQuery &query, const QString &statement,
                   const QVariantList &values = QVariantList()) const;

private:
    void refill();
    QString filterNameFromDatabase(const CDriverCacheKeyFilter &key) const;
    void releaseMembers();

    QStringList *m_versionTexts = nullptr;
    CDriverCacheFilterItemList *m_filterItems = nullptr;
    CDriverCacheGuidItemList *m_guidItems = nullptr;
    QVector<QString> *m_hardwareTypes = nullptr;
    CDriverCacheSpeakerItemList *m_speakerItems = nullptr;
    CDriverCacheObjectClassItemList *m_objectClasses = nullptr;
    quint8 m_controlFunctionAccessLevel = 0;
    quint8 m_propertyFilterAccessLevel = 0;
    quint8 m_guidSupportedLevel = 0;
    mutable int m_queryCount = 0;
    int m_fillCount = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
