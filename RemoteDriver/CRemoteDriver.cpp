#include "CRemoteDriver.h"

#include "CDeviceProperty.h"
#include "CInvalidDatabaseException.h"
#include "CObjectNumber.h"
#include "CSpeakerSetupInfo.h"
#include "driverCache/CDriverCache.h"

#include "dataTypes/CoreLibFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <iterator>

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
    m_driverCache->releaseStatements();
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
    m_driverCache->setAccessLevel(level);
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

// ---- Device values and real values

bool CRemoteDriver::deviceToReal(const CObjectDef &def, QVariant &value)
{
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const qint32 raw = value.toInt();
        unsigned char bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>(quint32(raw) >> (8 * i));
        QString text;
        if (CObjectDef::paraToStr(def.m_format, bytes, 4, text) != 0)
            return false;
        if (def.m_objectType == ObjectTypeHex) {
            bool ok = false;
            const quint32 number = text.trimmed().toUInt(&ok, 16);
            if (ok)
                value = double(number);
            return ok;
        }
        value = text.trimmed().toDouble();
        return true;
    }
    case QMetaType::QString: {
        if ((def.m_mask & ObjectDefFlags) && (def.m_flags & PropertyDeviceText))
            return false;
        QByteArray bytes = value.toString().toLatin1();
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        QString text;
        if (CObjectDef::paraToStr(def.m_format,
                                  reinterpret_cast<const unsigned char *>(bytes.constData()),
                                  bytes.size(), text) != 0)
            return false;
        value = text;
        return true;
    }
    case QMetaType::QByteArray:
        if (def.m_objectType == ObjectTypeText)
            value = QString::fromUtf8(value.toByteArray());
        return false;
    default:
        return false;
    }
}

bool CRemoteDriver::realToDevice(const CObjectDef &def, QVariant &value)
{
    QString text;
    switch (def.m_objectType) {
    case ObjectTypeSwitch:
    case ObjectTypeNumeric:
        text = QString::number(value.toDouble(), 'f', 4);
        break;
    case ObjectTypeText:
        text = value.toString();
        break;
    case ObjectTypeHex: {
        // Beyond 64 bits there is no integer to write.
        const double number = std::trunc(value.toDouble());
        if (!(std::fabs(number) < 9.2e18))
            return false;
        text = QString::number(qint64(number), 16);
        break;
    }
    default:
        return false;
    }
    return CObjectDef::strToPara(text, def.m_format, value) == 0;
}

bool CRemoteDriver::convertRange(CObjectDef &def, bool toReal)
{
    bool all = true;
    for (double *member : { &def.m_minValue, &def.m_maxValue, &def.m_step }) {
        QVariant value(*member);
        if (toReal ? deviceToReal(def, value) : realToDevice(def, value))
            *member = value.toDouble();
        else
            all = false;
    }
    return all;
}

bool CRemoteDriver::deviceToReal(CObjectDef &def)
{
    if (def.m_objectType == ObjectTypeText)
        return true;
    return convertRange(def, true);
}

bool CRemoteDriver::realToDevice(CObjectDef &def)
{
    return convertRange(def, false);
}

ValueCheckResult CRemoteDriver::validateValue(QVariant &value, const CObjectDef &def,
                                              bool roundToStep) const
{
    switch (def.m_objectType) {
    case ObjectTypeText: {
        const QString text = value.toString();
        const int limit = def.m_length == 0 ? 0 : def.m_length - 1;
        if (text.size() <= limit)
            return ValueValid;
        value = text.left(limit);
        return ValueTruncated;
    }
    case ObjectTypeNumeric: {
        const double number = value.toDouble();
        value = number;
        if (number < def.m_minValue) {
            value = def.m_minValue;
            return ValueBelowMinimum;
        }
        if (number > def.m_maxValue) {
            value = def.m_maxValue;
            return ValueAboveMaximum;
        }
        if (!roundToStep || !(def.m_step > 0.0))
            return ValueValid;
        const double rounded = CoreLib::roundOnStep(number, def.m_step);
        if (rounded == number || !std::isfinite(rounded))
            return ValueValid;
        value = rounded;
        return rounded > number ? ValueRoundedUp : ValueRoundedDown;
    }
    case ObjectTypeSwitch: {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok) {
            qWarning("Invalid value or type");
            return ValueInvalid;
        }
        if (number < 0) {
            value = 0;
            return ValueBelowMinimum;
        }
        if (number > 1) {
            value = 1;
            return ValueAboveMaximum;
        }
        return ValueValid;
    }
    default:
        return ValueValid;
    }
}

ValueCheckResult CRemoteDriver::adjustDeviceProperty(const CDeviceGuid &deviceGuid,
                                                     quint16 speakerId, const QString &propertyName,
                                                     QVariant &value)
{
    CObjectDef def;
    def.m_mask = ObjectDefObjectNumber | ObjectDefMinValue | ObjectDefMaxValue | ObjectDefStep |
        ObjectDefFormat | ObjectDefLength | ObjectDefObjectType;
    if (object(determineDriverGuid(deviceGuid), speakerId, propertyName, def) != RemNoError)
        return ValueInvalid;
    return validateValue(value, def, true);
}

bool CRemoteDriver::parseKirtAscii(char *text, QVariant &value)
{
    if (!text)
        return false;
    QString result;
    bool found = false;
    char *start = text;
    for (char *p = text;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != 0 && c != 0x81)
            continue;
        result += QString::fromUtf8(start, int(p - start));
        if (c == 0)
            break;
        *p = '\0';
        result += QChar(0x03A9);
        found = true;
        start = p + 1;
    }
    value = result;
    return found;
}

// ---- Property filters

QStringList CRemoteDriver::enumDevicePropertyFilter() const
{
    return m_driverCache->propertyFilter()->enumDevicePropertyFilter(
        m_driverCache->devicePropertyFilterAccessLevel());
}

const QStringList *CRemoteDriver::devicePropertyFilter(const QString &name) const
{
    return m_driverCache->propertyFilter()->devicePropertyFilter(
        name, m_driverCache->devicePropertyFilterAccessLevel());
}

// ---- Object definitions

bool CRemoteDriver::isTvSpeaker(quint16 speakerId) const
{
    const CSpeakerDef *def = m_driverCache->speakerItems()->firstSpeakerDef(speakerId);
    return def && def->isTVSetup();
}

int CRemoteDriver::object(const CDeviceGuid &guid, quint16 speakerId, const QString &name,
                          CObjectDef &def) const
{
    if (speakerId == 0)
        return RemInvalidParameter;
    CDriverCacheObjectItem *item = nullptr;
    if (objectItem(item, guid, speakerId, name) != CDriverCacheObjectItemList::Found)
        return RemGeneralError;
    objectOfItem(item, speakerId, def);
    return RemNoError;
}

void CRemoteDriver::objectOfItem(const CDriverCacheObjectItem *item, quint16 speakerId,
                                 CObjectDef &def) const
{
    fillObjectDef(def, item);
    if ((def.m_mask & ObjectDefMinValue) &&
        item->m_objectDef.m_name == QLatin1String("ChStatus_MsDelay") && isTvSpeaker(speakerId))
        def.m_minValue = 6.2;
}

int CRemoteDriver::object(const CDeviceGuid &guid, quint16 speakerId, quint16 objectNumber,
                          CObjectDef &def) const
{
    if (speakerId == 0)
        return RemInvalidParameter;
    CDriverCacheObjectItem *item = nullptr;
    if (objectItem(item, guid, speakerId, CObjectNumber(objectNumber).withoutChannel()) !=
        CDriverCacheObjectItemList::Found)
        return RemGeneralError;
    const bool addName = (def.m_mask & ObjectDefMinValue) && !(def.m_mask & ObjectDefName);
    if (addName)
        def.m_mask |= ObjectDefName;
    fillObjectDef(def, item);
    if (addName)
        def.m_mask &= ~ObjectDefMasks(ObjectDefName);
    if ((def.m_mask & ObjectDefMinValue) && def.m_name == QLatin1String("ChStatus_MsDelay") &&
        isTvSpeaker(speakerId))
        def.m_minValue = 6.2;
    return RemNoError;
}

int CRemoteDriver::objectItem(CDriverCacheObjectItem *&item, const CDeviceGuid &guid,
                              quint16 speakerId, const QString &name) const
{
    return m_driverCache->driverObject(item, guid, speakerId, name);
}

int CRemoteDriver::objectItem(CDriverCacheObjectItem *&item, const CDeviceGuid &guid,
                              quint16 speakerId, quint16 objectNumber) const
{
    return m_driverCache->driverObject(item, guid, speakerId, objectNumber);
}

void CRemoteDriver::fillObjectDef(CObjectDef &def, const CDriverCacheObjectItem *item)
{
    if (!item)
        return;
    const CObjectDef &from = item->m_objectDef;
    const ObjectDefMasks mask = def.m_mask;
    const auto copy = [mask](ObjectDefMask bit, auto &to, const auto &value) {
        if (mask.testFlag(bit))
            to = value;
    };
    copy(ObjectDefName, def.m_name, from.m_name);
    copy(ObjectDefObjectNumber, def.m_objectNumber, from.m_objectNumber);
    copy(ObjectDefMaxChannel, def.m_maxChannel, from.m_maxChannel);
    copy(ObjectDefMaxRecord, def.m_maxRecord, from.m_maxRecord);
    copy(ObjectDefMinValue, def.m_minValue, from.m_minValue);
    copy(ObjectDefMaxValue, def.m_maxValue, from.m_maxValue);
    copy(ObjectDefStep, def.m_step, from.m_step);
    copy(ObjectDefFormat, def.m_format, from.m_format);
    copy(ObjectDefFlags, def.m_flags, from.m_flags);
    copy(ObjectDefExtraText, def.m_extraText, from.m_extraText);
    copy(ObjectDefAccess, def.m_access, from.m_access);
    copy(ObjectDefDefaultValue, def.m_defaultValue, from.m_defaultValue);
    copy(ObjectDefLength, def.m_length, from.m_length);
    copy(ObjectDefTextOffset, def.m_textOffset, from.m_textOffset);
    copy(ObjectDefDisplayName, def.m_displayName, from.m_displayName);
    copy(ObjectDefExtraText2, def.m_extraText2, from.m_extraText2);
    copy(ObjectDefCanSetParameter, def.m_canSetParameter, from.m_canSetParameter);
    copy(ObjectDefCanPollParameter, def.m_canPollParameter, from.m_canPollParameter);
    copy(ObjectDefObjectType, def.m_objectType, from.m_objectType);
    copy(ObjectDefUnit, def.m_unit, from.m_unit);
    copy(ObjectDefFilterName, def.m_filterName, from.m_filterName);
    copy(ObjectDefObjectClass, def.m_objectClass, from.m_objectClass);
    copy(ObjectDefNameHash, def.m_nameHash, from.m_nameHash);
    if (mask & ObjectDefOcaClassId)
        def.setOcaClassId(from.m_ocaClassId, from.m_ocaClassIdLength);
}

QString CRemoteDriver::objectName(const CDeviceGuid &guid, quint16 objectNumber) const
{
    CDriverCacheObjectItem *item = nullptr;
    if (objectItem(item, guid, 1, objectNumber) != CDriverCacheObjectItemList::Found)
        return QString();
    return item->m_objectDef.m_name;
}

quint16 CRemoteDriver::objectNumber(const CDeviceGuid &guid, const QString &name) const
{
    quint16 number = 0xFFFF;
    return objectNumber(guid, 1, name, number) ? number : quint16(0xFFFF);
}

bool CRemoteDriver::objectNumber(const CDeviceGuid &guid, quint16 speakerId, const QString &name,
                                 quint16 &number) const
{
    CDriverCacheObjectItem *item = nullptr;
    if (speakerId == 0 || objectItem(item, guid, speakerId, name) != CDriverCacheObjectItemList::Found)
        return false;
    number = item->m_objectDef.m_objectNumber;
    return true;
}

// ---- Object support

bool CRemoteDriver::isSpeakerIdInRange(quint16 speakerId) const
{
    const CDriverCacheSpeakerItemList *speakers = m_driverCache->speakerItems();
    return speakerId >= speakers->lowestSpeakerId() && speakerId <= speakers->highestSpeakerId();
}

bool CRemoteDriver::objectSupported(const CDeviceGuid &guid, quint16 speakerId,
                                    quint16 objectNumber) const
{
    CDriverCacheObjectItem *item = nullptr;
    return isSpeakerIdInRange(speakerId) &&
        objectItem(item, guid, speakerId, CObjectNumber(objectNumber).withoutChannel()) ==
        CDriverCacheObjectItemList::Found;
}

bool CRemoteDriver::objectSupported(const CDeviceGuid &guid, quint16 speakerId,
                                    const QString &name) const
{
    CDriverCacheObjectItem *item = nullptr;
    if (!isSpeakerIdInRange(speakerId) ||
        objectItem(item, guid, speakerId, name) != CDriverCacheObjectItemList::Found)
        return false;
    if (name.isEmpty() || (name.front() != QLatin1Char('C') && name.front() != QLatin1Char('T')))
        return true;
    if (name.startsWith(QLatin1String("Config_Filter"))) {
        const QChar last = name.back();
        const quint8 number = last.isDigit() && last.unicode() < 0x80 ? last.digitValue() : 0;
        return m_driverCache->filterName(guid, speakerId, number) != QLatin1String("---");
    }
    QList<CSpeakerDef> defs;
    if (name.startsWith(QLatin1String("Config_Stavik")) ||
        name.startsWith(QLatin1String("ChStatus_Stavik"))) {
        if (m_driverCache->speakerDef(speakerId, defs, SpeakerDefStavikMaxCount) != RemNoError ||
            defs.isEmpty())
            return true;
        return defs.first().m_stavikMaxCount != 0;
    }
    if (name.startsWith(QLatin1String("Tarvex_"))) {
        if (m_driverCache->speakerDef(speakerId, defs, SpeakerDefTvSetup) != RemNoError ||
            defs.isEmpty())
            return true;
        return defs.first().isTVSetup();
    }
    return true;
}

// ---- Property model

bool CRemoteDriver::devicePropertyInfo(const CDeviceGuid &deviceGuid, CDeviceProperty &property,
                                       quint16 speakerId) const
{
    if (deviceGuid.value() == 0)
        return false;
    if (speakerId == 0) {
        qWarning("Invalid SpeakerId 0 in %s. Please check call as this will become an error in "
                 "future!",
                 "devicePropertyInfo");
        speakerId = 1;
    }
    const CDeviceGuid driverGuid = determineDriverGuid(deviceGuid);
    // The name as the key holds it, read in place: a warm look-up builds no string. The view
    // is used before the key changes below.
    const QLatin1String name = property.key().propertyNameLatin1();
    // One cache look-up serves the definition and the control type; the cached definition is
    // read in place, as object() would copy it, with the same minimum rule.
    CDriverCacheObjectItem *item = nullptr;
    if (m_driverCache->driverObject(item, driverGuid, speakerId, name) !=
        CDriverCacheObjectItemList::Found)
        return false;
    const CObjectDef &def = item->m_objectDef;
    // The range comes prebuilt with the definition; only the TV minimum is made here.
    static const QVariant TvMinimum(6.2);
    const bool tvMinimum = name == QLatin1String("ChStatus_MsDelay") && isTvSpeaker(speakerId);
    const QVariant &minValue = tvMinimum ? TvMinimum : item->m_minVariant;
    const int channel = property.deviceChannel();
    property.setRange(minValue, item->m_maxVariant, item->m_stepVariant);
    property.setValue(minValue);
    // The key holds the name the definition was found by.
    property.setDisplayName(def.m_displayName);
    property.setPropertyType(def.m_objectType);
    property.setUnit(def.m_unit);
    if (def.m_filterName.isEmpty())
        property.setSubName(QString());
    else
        property.setSubName(def.m_filterName);
    if (channel == -1)
        property.setDeviceChannel(def.m_maxChannel);
    property.setRecord(quint16(def.m_maxRecord));
    bool changeable = false;
    const SimpleControlType controlType = simpleControlType(def, changeable);
    PropertyFlags flags(def.m_flags);
    if (def.m_objectNumber >= 512 && def.m_objectNumber <= 514)
        flags |= PropertyConfigFilter;
    // The control type decides whether the property can change; it is never outdated here.
    const PropertyFlags set = changeable ? PropertyFlags(PropertyChangeable) : PropertyFlags();
    const PropertyFlags clear = changeable ? PropertyFlags(PropertyOutdated)
                                           : PropertyFlags(PropertyOutdated | PropertyChangeable);
    property.setFlags((flags | set) & ~clear);
    property.setSimpleControlType(controlType);
    property.setDecimals(item->m_decimals);
    return true;
}

namespace {

constexpr quint32 HashConfigFilter1 = 10110129;
constexpr quint32 HashConfigFilter3 = 10110131;
constexpr quint32 HashConfigSpeakerId = 44682004;
constexpr quint32 HashSettingsLockScreen = 177480350;
constexpr quint32 HashSelectionA = 124059557;
constexpr quint32 HashSelectionB = 261884965;
constexpr quint32 HashFixedControl = 261647397;

SimpleControlType controlTypeByObjectType(const CObjectDef &def, bool changeable)
{
    switch (def.m_objectType) {
    case ObjectTypeSwitch:
        return changeable ? SimpleControlSwitch : SimpleControlIndicator;
    case ObjectTypeText:
        return changeable ? SimpleControlTextEdit : SimpleControlDisplay;
    case ObjectTypeNumeric:
    case ObjectTypeHex:
        if (!changeable)
            return SimpleControlDisplay;
        return def.m_textOffset != 0 ? SimpleControlSelection : SimpleControlNumeric;
    default:
        return SimpleControlNone;
    }
}

} // namespace

SimpleControlType CRemoteDriver::determineSimpleControlType(const CDeviceGuid &guid,
                                                            quint16 speakerId, const QString &name,
                                                            bool &changeable) const
{
    CDriverCacheObjectItem *item = nullptr;
    if (objectItem(item, guid, speakerId, name) != CDriverCacheObjectItemList::Found)
        return SimpleControlNone;
    return simpleControlType(item->m_objectDef, changeable);
}

SimpleControlType CRemoteDriver::simpleControlType(const CObjectDef &def, bool &changeable) const
{
    changeable = (def.m_flags & PropertyWritable) && m_accessLevel >= def.m_access % 10;
    const quint32 hash = def.m_nameHash;
    if (hash >= HashConfigFilter1 && hash <= HashConfigFilter3) {
        if (def.m_filterName == QLatin1String("---")) {
            changeable = false;
            return SimpleControlSwitch;
        }
    } else if (hash == HashConfigSpeakerId) {
        return changeable ? SimpleControlSpeakerSelection : SimpleControlDisplay;
    } else if (hash == HashSettingsLockScreen || hash == HashSelectionA || hash == HashSelectionB) {
        return changeable ? SimpleControlSelection : SimpleControlDisplay;
    } else if (hash == HashFixedControl) {
        return SimpleControlFixed;
    }
    return controlTypeByObjectType(def, changeable);
}

} // namespace quorvel::RemLib::RemoteDriver
