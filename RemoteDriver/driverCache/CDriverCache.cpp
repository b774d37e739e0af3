// The cache's life: construction, fills and clears, the prepared statements and the access levels.
#include "CDriverCache.h"

#include "deviceInfo/CDeviceInfoHolma.h"
#include "deviceInfo/CDeviceInfoKelo.h"
#include "deviceInfo/CDeviceInfoMirra.h"
#include "deviceInfo/CDeviceInfoPessa.h"
#include "deviceInfo/CDeviceInfoTovan.h"
#include "deviceInfo/CDeviceInfoUlvo.h"
#include "deviceInfo/CDeviceInfoVantor.h"
#include "deviceInfo/CDeviceInfoWendo.h"

#include "dataTypes/CMemoryException.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <new>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

const char *const CDriverCache::ConnectionName = "qvTreiber";

namespace {

const QString DefaultLanguage = QStringLiteral("TextShort_en_US");

} // namespace

CDriverCache::CDriverCache(QObject *parent)
    : QObject(parent)
    , m_versionTexts(new (std::nothrow) QStringList)
    , m_filterItems(new (std::nothrow) CDriverCacheFilterItemList)
    , m_guidItems(new (std::nothrow) CDriverCacheGuidItemList)
    , m_hardwareTypes(new (std::nothrow) QVector<QString>)
    , m_objectItems(new (std::nothrow) CDriverCacheObjectItemList)
    , m_propertyFilter(new (std::nothrow) CDriverCachePropertyFilter(this))
    , m_speakerItems(new (std::nothrow) CDriverCacheSpeakerItemList)
    , m_textItems(new (std::nothrow) CDriverCacheTextItemList(this, DefaultLanguage))
    , m_objectClasses(new (std::nothrow) CDriverCacheObjectClassItemList)
{
    m_deviceInfos.insert(QStringLiteral("Mirra"), new (std::nothrow) CDeviceInfoMirra);
    m_deviceInfos.insert(QStringLiteral("Tovan"), new (std::nothrow) CDeviceInfoTovan);
    m_deviceInfos.insert(QStringLiteral("Kelo"), new (std::nothrow) CDeviceInfoKelo);
    m_deviceInfos.insert(QStringLiteral("Holma"), new (std::nothrow) CDeviceInfoHolma);
    m_deviceInfos.insert(QStringLiteral("Pessa"), new (std::nothrow) CDeviceInfoPessa);
    m_deviceInfos.insert(QStringLiteral("Ulvo"), new (std::nothrow) CDeviceInfoUlvo);
    m_deviceInfos.insert(QStringLiteral("Wendo"), new (std::nothrow) CDeviceInfoWendo);
    m_deviceInfos.insert(QStringLiteral("Vantor"), new (std::nothrow) CDeviceInfoVantor);
    if (!m_versionTexts || !m_filterItems || !m_guidItems || !m_hardwareTypes || !m_objectItems ||
        !m_propertyFilter || !m_speakerItems || !m_textItems || !m_objectClasses ||
        m_deviceInfos.values().contains(nullptr)) {
        releaseMembers();
        throw new CoreLib::CMemoryException();
    }
}

CDriverCache::~CDriverCache()
{
    releaseMembers();
}

void CDriverCache::releaseMembers()
{
    delete m_versionTexts;
    qDeleteAll(m_deviceInfos);
    m_deviceInfos.clear();
    delete m_filterItems;
    delete m_guidItems;
    delete m_hardwareTypes;
    delete m_objectItems;
    delete m_propertyFilter;
    delete m_speakerItems;
    delete m_textItems;
    delete m_objectClasses;
    m_versionTexts = nullptr;
    m_filterItems = nullptr;
    m_guidItems = nullptr;
    m_hardwareTypes = nullptr;
    m_objectItems = nullptr;
    m_propertyFilter = nullptr;
    m_speakerItems = nullptr;
    m_textItems = nullptr;
    m_objectClasses = nullptr;
}

QSqlDatabase CDriverCache::database()
{
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

bool CDriverCache::execQuery(QSqlQuery &query) const
{
    ++m_queryCount;
    return query.exec();
}

bool CDriverCache::execQuery(QSqlQuery &query, const QString &statement,
                             const QVariantList &values) const
{
    if (!prepareStatement(query, statement)) {
        ++m_queryCount;
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return execQuery(query);
}

bool CDriverCache::prepareStatement(QSqlQuery &query, const QString &statement) const
{
    // Each statement is prepared once per connection and shared with the caller's query.
    auto prepared = m_statements.constFind(statement);
    if (prepared == m_statements.constEnd()) {
        QSqlQuery fresh(database());
        fresh.setForwardOnly(true);
        if (!fresh.prepare(statement)) {
            query = fresh; // carries the error
            return false;
        }
        prepared = m_statements.insert(statement, fresh);
    }
    query = prepared.value();
    return true;
}

void CDriverCache::releaseStatements()
{
    m_statements.clear();
}

void CDriverCache::init()
{
    refill();
}

void CDriverCache::onDatabaseOpened()
{
    releaseStatements();
    refill();
}

void CDriverCache::refill()
{
    ++m_fillCount;
    clear();
    fillGuidCache();
    fillHardwaretypeCache();
    fillSpeakerList();
    fillOcaCLassIdList();
}

void CDriverCache::clear()
{
    ++m_generation;
    m_objectItems->clear();
    m_guidItems->clear();
    m_hardwareTypes->clear();
    m_filterItems->clear();
    m_objectClasses->clear();
    m_speakerItems->clear();
    m_textItems->clear();
    m_propertyFilter->clear();
    m_versionTexts->clear();
}

void CDriverCache::databaseVersion(QString &major, QString &minor, QString &info)
{
    if (m_versionTexts->size() < 3) {
        QSqlQuery query(database());
        if (execQuery(query, QStringLiteral("SELECT * from Version")) && query.next()) {
            major = query.value(0).toString();
            minor = query.value(1).toString();
            info = query.value(2).toString();
        } else {
            major = QStringLiteral("0");
            minor = QStringLiteral("0");
            info = QStringLiteral("No version available.");
        }
        *m_versionTexts << major << minor << info;
    }
    major = m_versionTexts->at(0);
    minor = m_versionTexts->at(1);
    info = m_versionTexts->at(2);
}

void CDriverCache::setAccessLevel(quint8 level)
{
    // Only what depends on a level that changes is read again. The GUID level decides which
    // GUIDs are visible (re-sorted in memory), which speakers are read and which object
    // definitions may be given; the property-filter level which filters are read on next use.
    // Control functions are read on every call at the current level; hardware types, object
    // classes, filters and value texts do not depend on a level and stay.
    if (level != m_controlFunctionAccessLevel || level != m_propertyFilterAccessLevel ||
        level != m_guidSupportedLevel)
        ++m_generation;
    m_controlFunctionAccessLevel = level;
    if (level != m_propertyFilterAccessLevel) {
        m_propertyFilterAccessLevel = level;
        m_propertyFilter->clear();
    }
    if (level != m_guidSupportedLevel) {
        m_guidSupportedLevel = level;
        m_guidItems->setCurrentAccessLevel(GuidAccess(level));
        m_objectItems->clear();
        m_speakerItems->clear();
        fillSpeakerList();
    }
}

void CDriverCache::setGuidSupportedLevel(quint8 level)
{
    if (level == m_guidSupportedLevel)
        return;
    m_guidSupportedLevel = level;
    m_guidItems->setCurrentAccessLevel(GuidAccess(level));
    refill();
}

void CDriverCache::setControlFunctionAccessLevel(quint8 level)
{
    if (level == m_controlFunctionAccessLevel)
        return;
    m_controlFunctionAccessLevel = level;
    refill();
}

void CDriverCache::setDevicePropertyFilterAccessLevel(quint8 level)
{
    if (level == m_propertyFilterAccessLevel)
        return;
    m_propertyFilterAccessLevel = level;
    refill();
}

} // namespace quorvel::RemLib::RemoteDriver
