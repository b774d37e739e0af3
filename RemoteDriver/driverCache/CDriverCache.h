#pragma once

#include "CDriverCacheFilterItemList.h"
#include "CDriverCacheGuidItemList.h"
#include "CDriverCacheObjectClassItemList.h"
#include "CDriverCacheObjectItemList.h"
#include "CDriverCachePropertyFilter.h"
#include "CDriverCacheSpeakerItemList.h"
#include "CDriverCacheTextItemList.h"
#include "DriverTypes.h"
#include "RemoteControlType.h"

#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

class QSqlDatabase;

namespace quorvel::RemLib::RemoteDriver {

class ADeviceInfo;
class CDriverPropertyTarget;
struct CControlFunctionInfo;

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
    // The three levels together, reading again only what a changed level decides.
    void setAccessLevel(quint8 level);
    bool addGuidItem(CDriverCacheGuidItem *item);

    // Object classes
    void fillOcaCLassIdList();

    // Object definitions. 1 with the item, or 2 when there is no visible definition.
    int driverObject(CDriverCacheObjectItem *&item, const ADriverCacheKey *key) const;
    int driverObject(CDriverCacheObjectItem *&item, const QString &guidText, quint16 speakerId,
                     const QString &name) const;
    int driverObject(CDriverCacheObjectItem *&item, const CoreLib::DataTypes::CDeviceGuid &guid,
                     quint16 speakerId, const QString &name) const;
    // The same for a name in Latin-1 bytes, such as a property key's: a cached definition is
    // found without building a string.
    int driverObject(CDriverCacheObjectItem *&item, const CoreLib::DataTypes::CDeviceGuid &guid,
                     quint16 speakerId, QLatin1String name) const;
    int driverObject(CDriverCacheObjectItem *&item, const QString &guidText, quint16 speakerId,
                     quint16 objectNumber) const;
    int driverObject(CDriverCacheObjectItem *&item, const CoreLib::DataTypes::CDeviceGuid &guid,
                     quint16 speakerId, quint16 objectNumber) const;
    bool createDriverCacheObjectItem(CDriverCacheObjectItem *&item,
                                     const ADriverCacheKey *key) const;
    int objectFromDb(const QString &name, const QString &guidText, CObjectDef &def) const;
    int objectFromDb(quint16 objectNumber, const QString &guidText, CObjectDef &def) const;
    void takeQuery(const QSqlQuery &query, ObjectDefMasks mask, CObjectDef &def) const;

    // Control functions of remote-control items
    QStringList listPropertiesForControls(Gui::RemoteControlType controlType) const;
    // Appends the control types that can show the property; returns how many.
    int listControlTypesForFunction(const QString &propertyName,
                                    QList<Gui::RemoteControlType> &controlTypes) const;
    bool controlFunctionInfo(Gui::RemoteControlType controlType, const QString &propertyName,
                             CControlFunctionInfo &info) const;

    // Per-model default rules
    QVariant defaultPropertyValue(const CDriverPropertyTarget &target) const;
    QVariant defaultSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const;
    QVariant validateSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const;
    int deviceChannelCount(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    const ADeviceInfo *deviceInfo(const QString &model) const { return m_deviceInfos.value(model); }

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
    CDriverCacheObjectItemList *objectItems() const { return m_objectItems; }
    CDriverCacheTextItemList *textItems() const { return m_textItems; }
    CDriverCachePropertyFilter *propertyFilter() const { return m_propertyFilter; }

    // Statements run on the database and refills of the caches, for diagnostics.
    int queryCount() const { return m_queryCount; }
    int fillCount() const { return m_fillCount; }
    // Grows at every change of what the cache may answer (a clear or refill, an access-level
    // change, a GUID added): an answer kept under an older value may be out of date.
    quint64 generation() const { return m_generation; }

    // The driver connection, not opened by this call.
    static QSqlDatabase database();
    // Runs a prepared statement on the driver connection and counts it.
    bool execQuery(QSqlQuery &query) const;
    // Runs a statement with positional values; it is prepared on first use and kept.
    bool execQuery(QSqlQuery &query, const QString &statement,
                   const QVariantList &values = QVariantList()) const;
    // The statement prepared on the driver connection, kept for the next use; false, with
    // the error in query, when it cannot be prepared.
    bool prepareStatement(QSqlQuery &query, const QString &statement) const;
    // Drops the kept statements; before the connection closes.
    void releaseStatements();
    // The statements prepared so far, for diagnostics.
    QStringList keptStatements() const { return m_statements.keys(); }

private:
    void refill();
    QString filterNameFromDatabase(const CDriverCacheKeyFilter &key) const;
    void releaseMembers();
    const ADeviceInfo *deviceInfoOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    void applyObjectRules(CObjectDef &def, const ADriverCacheKey *key) const;
    // The definition of the first row of an object statement, with its values bound.
    int objectFromStatement(const QString &statement, const QVariantList &values,
                            CObjectDef &def) const;

    QStringList *m_versionTexts = nullptr;
    QHash<QString, ADeviceInfo *> m_deviceInfos;
    CDriverCacheFilterItemList *m_filterItems = nullptr;
    CDriverCacheGuidItemList *m_guidItems = nullptr;
    QVector<QString> *m_hardwareTypes = nullptr;
    CDriverCacheObjectItemList *m_objectItems = nullptr;
    CDriverCachePropertyFilter *m_propertyFilter = nullptr;
    CDriverCacheSpeakerItemList *m_speakerItems = nullptr;
    CDriverCacheTextItemList *m_textItems = nullptr;
    CDriverCacheObjectClassItemList *m_objectClasses = nullptr;
    quint8 m_controlFunctionAccessLevel = 0;
    quint8 m_propertyFilterAccessLevel = 0;
    quint8 m_guidSupportedLevel = 0;
    mutable QHash<QString, QSqlQuery> m_statements;
    mutable int m_queryCount = 0;
    int m_fillCount = 0;
    quint64 m_generation = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
