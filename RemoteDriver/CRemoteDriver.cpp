#include "CRemoteDriver.h"

#include "CInvalidDatabaseException.h"
#include "CSpeakerSetupInfo.h"
#include "driverCache/CDriverCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtDebug>

#include <algorithm>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DeviceType;
using CoreLib::DataTypes::CDeviceGuid;

const char *const CRemoteDriver::DatabaseFileName = "qvRemLib.db3";

namespace {

constexpr int LowestMajor = 1;
constexpr int LowestMinor = 38;

QString connectionName()
{
    return QLatin1String(CDriverCache::ConnectionName);
}

// Registers the driver connection, read-only, unless it is registered already.
void registerConnection()
{
    if (QSqlDatabase::contains(connectionName()))
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

void warnMissing(const QString &path)
{
    qWarning("Driverdatabase %s not found!", path.toLocal8Bit().constData());
}

bool isVersionSupported(const QString &majorText, const QString &minorText)
{
    bool majorOk = false;
    bool minorOk = false;
    const int major = majorText.toInt(&majorOk, 10);
    const int minor = minorText.toInt(&minorOk, 10);
    if (!majorOk || !minorOk)
        return false;
    return major > LowestMajor || (major == LowestMajor && minor >= LowestMinor);
}

} // namespace

CRemoteDriver::CRemoteDriver(QObject *parent)
    : QObject(parent)
    , m_driverCache(new CDriverCache(this))
{
    registerConnection();
    const QString path =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                 QLatin1String(DatabaseFileName));
    if (!QFileInfo::exists(path)) {
        warnMissing(path);
        throw new CInvalidDatabaseException(tr("Driver file not found."), 0, true, QString());
    }
    driverSetPath(path);
    openDatabase();
    QString major;
    QString minor;
    QString info;
    m_driverCache->databaseVersion(major, minor, info);
    if (!isVersionSupported(major, minor)) {
        const QString message =
            tr("Unsupported %1 driver database version. Version must be %2.%3 or higher!")
                .arg(QLatin1String(DatabaseFileName))
                .arg(LowestMajor)
                .arg(LowestMinor);
        qCritical("%s", message.toLocal8Bit().constData());
        closeDatabase(CloseOnce);
        throw new CInvalidDatabaseException(message, 0, true, QString());
    }
}

CRemoteDriver::~CRemoteDriver()
{
    closeDatabase(CloseAll);
    m_driverCache->clear();
    delete m_driverCache;
}

int CRemoteDriver::openDatabase()
{
    registerConnection();
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    if (m_openCount > 0) {
        ++m_openCount;
        return RemNoError;
    }
    if (!QFileInfo::exists(m_databasePath)) {
        warnMissing(m_databasePath);
        return RemNotFound;
    }
    db.setDatabaseName(m_databasePath);
    if (db.isOpen() || db.open()) {
        ++m_openCount;
        m_driverCache->onDatabaseOpened();
        return RemNoError;
    }
    db.lastError();
    return RemGeneralError;
}

void CRemoteDriver::closeDatabase(ClosingMode mode)
{
    if (mode == CloseAll && m_openCount > 0) {
        m_openCount = 0;
    } else {
        if (m_openCount > 0)
            --m_openCount;
        if (m_openCount > 0)
            return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
        if (!db.isOpen())
            return;
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
}

int CRemoteDriver::reOpenDatabase(const QString &path)
{
    if (m_openCount < 1)
        return RemNotOpen;
    if (path == m_databasePath)
        return RemNoError;
    if (!QFileInfo::exists(path))
        return RemNotFound;
    const int openCount = m_openCount;
    closeDatabase(CloseAll);
    m_databasePath = path;
    const int result = openDatabase();
    if (result != RemNoError)
        return result;
    m_openCount = openCount;
    return RemNoError;
}

int CRemoteDriver::setDatabasePath(const QString &path)
{
    if (path == m_databasePath)
        return RemNoError;
    if (m_openCount > 0)
        return RemPathWhileOpen;
    m_databasePath = path;
    return RemNoError;
}

int CRemoteDriver::driverSetPath(const QString &path)
{
    if (m_openCount > 0)
        return reOpenDatabase(path);
    return setDatabasePath(path);
}

QSqlError CRemoteDriver::lastDatabaseError() const
{
    return QSqlDatabase::database(connectionName(), false).lastError();
}

void CRemoteDriver::setDeviceAccessLevel(quint8 level)
{
    m_accessLevel = level;
    m_driverCache->setGuidSupportedLevel(level);
    m_driverCache->setControlFunctionAccessLevel(level);
    m_driverCache->setDevicePropertyFilterAccessLevel(level);
}

CDeviceGuid CRemoteDriver::determineDriverGuid(const CDeviceGuid &guid) const
{
    return m_driverCache->guidItems()->determineDriverGuid(guid);
}

bool CRemoteDriver::isGuidVisible(const CDeviceGuid &guid, QString &model) const
{
    const CDriverCacheGuidItemList *list = m_driverCache->guidItems();
    return list->deviceTypeOnGuid(guid, model) &&
        m_accessLevel >= list->accessLevelDriverGuid(guid);
}

QString CRemoteDriver::deviceModelOnGuid(const CDeviceGuid &guid) const
{
    QString model;
    return isGuidVisible(guid, model) ? model : QString();
}

DeviceType CRemoteDriver::deviceTypeOnGuid(const CDeviceGuid &guid) const
{
    QString model;
    return isGuidVisible(guid, model) ? guid.deviceType() : DeviceType::Unknown;
}

quint8 CRemoteDriver::deviceGuidAccessLevel(const CDeviceGuid &guid) const
{
    return m_driverCache->deviceGuidAccessLevel(guid);
}

int CRemoteDriver::deviceTypeOnHardwaretype(quint8 hardwareType, DeviceType &type) const
{
    const QVector<QString> &types = m_driverCache->hardwareTypes();
    const QString name = hardwareType < types.size() ? types.at(hardwareType) : QString();
    CDeviceGuid guid;
    if (!m_driverCache->guidItems()->guidOnDeviceType(name, guid))
        return RemNotFound;
    type = guid.deviceType();
    return RemNoError;
}

CDeviceGuid CRemoteDriver::latestGuidOnDeviceType(const QString &model) const
{
    CDeviceGuid guid;
    if (!m_driverCache->guidItems()->guidOnDeviceType(model, guid))
        return CDeviceGuid();
    return determineDriverGuid(guid.value() | 0xFF00);
}

CDeviceGuid CRemoteDriver::latestGuidOnDeviceType(DeviceType type) const
{
    if (quint32(type) == 0)
        return CDeviceGuid();
    return determineDriverGuid(quint32(type) | 0xFF00);
}

int CRemoteDriver::speakerCount(OutputMode mode, int channelCount)
{
    const bool twoChannels = channelCount <= 2;
    switch (mode) {
    case OutputDualDual:
    case OutputMixDual:
        return twoChannels ? 2 : 4;
    case OutputActiveDual:
        return twoChannels ? 1 : 3;
    case OutputDualMix:
    case OutputMixMix:
        return 4;
    case OutputDualActive:
    case OutputActiveMix:
    case OutputMixActive:
        return 3;
    case OutputActiveActive:
        return twoChannels ? 1 : 2;
    default:
        return 0;
    }
}

bool CRemoteDriver::is2wayActiveChannel(int channel, OutputMode mode, int channelCount,
                                        bool &isFirst)
{
    isFirst = false;
    if (channelCount < 2)
        return false;
    switch (mode) {
    case OutputActiveDual:
    case OutputActiveMix:
        isFirst = channel == 1;
        return channel == 1 || channel == 2;
    case OutputDualActive:
    case OutputMixActive:
        isFirst = channel == 3;
        return channel == 3 || channel == 4;
    case OutputActiveActive:
        isFirst = channel & 1;
        return true;
    default:
        return false;
    }
}

int CRemoteDriver::firstChannel(OutputMode mode, int channel)
{
    switch (mode) {
    case OutputActiveDual:
    case OutputActiveMix:
        return channel == 2 ? 1 : channel;
    case OutputDualActive:
    case OutputMixActive:
        return channel == 4 ? 3 : channel;
    case OutputActiveActive:
        return channel <= 2 ? 1 : 3;
    default:
        return channel;
    }
}

bool CRemoteDriver::SpeakerSetupInfo(quint16 speakerId, CSpeakerSetupInfo &info) const
{
    QList<CSpeakerDef> defs;
    if (m_driverCache->speakerDef(speakerId, defs, SpeakerDefAll) != RemNoError)
        return false;
    std::stable_sort(defs.begin(), defs.end(), CSpeakerDef::lessThan);
    const CSpeakerDef &first = defs.first();
    info.m_speakerId = speakerId;
    info.m_displayNameShort = first.m_displayNameShort;
    info.m_sortOrder = first.m_sortOrder;
    info.m_stavikMaxCount = first.m_stavikMaxCount;
    info.m_access = first.m_access;
    info.m_flags = first.m_flags;
    info.m_wayCount = defs.size();
    for (int way = 0; way < defs.size(); ++way) {
        info.setSpeakerClass(defs.at(way).m_speakerClass, way);
        info.setSetupName(defs.at(way).m_name, way);
    }
    return true;
}

} // namespace quorvel::RemLib::RemoteDriver
