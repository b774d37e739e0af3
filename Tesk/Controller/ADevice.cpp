#include "Controller/DevicePropertyNames.h"
#include "Controller/ADevice.h"

#include "CDefaultValueParam.h"
#include "CDeviceInfo.h"
#include "CDeviceProperty.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "deviceInfo/CDriverPropertyTarget.h"
#include "driverCache/CDriverCache.h"
#include "driverCache/CDriverCacheTextItemList.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DeviceType;

namespace {


quint32 withVersion(quint32 guid, quint8 version)
{
    return (guid & 0xFFFF00FFu) | (quint32(version) << 8);
}

} // namespace

ADevice::ADevice(const CDeviceModelRow *row, CDeviceGuid newest, quint8 lowestVersion)
    : m_row(row)
    , m_maxVersionGuid(newest)
    , m_minVersionGuid(withVersion(newest, lowestVersion))
{
}

ADevice::ADevice(const ADevice &other)
    : QObject()
    , m_controller(other.m_controller)
    , m_row(other.m_row)
    , m_driverGuid(other.m_driverGuid)
    , m_maxVersionGuid(other.m_maxVersionGuid)
    , m_minVersionGuid(other.m_minVersionGuid)
{
}

ADevice &ADevice::operator=(const ADevice &other)
{
    m_controller = other.m_controller;
    m_row = other.m_row;
    m_driverGuid = other.m_driverGuid;
    m_maxVersionGuid = other.m_maxVersionGuid;
    m_minVersionGuid = other.m_minVersionGuid;
    m_descriptions = CPropertyDescriptions();
    return *this;
}

ADevice::~ADevice() = default;

// --- factory and identity ---

ADevice *ADevice::createDevice(const CRemoteDriver *driver, const CDeviceGuid &guid)
{
    if (driver == nullptr)
        return nullptr;
    const CDeviceGuid driverGuid = driver->determineDriverGuid(guid);
    if (driverGuid.isNull())
        return nullptr;
    const quint8 model = guid.modelCode();
    const quint8 version = guid.version();
    for (const CDeviceModelRow &row : deviceModelRows()) {
        if (row.modelByte != model || version < row.firstVersion || version > row.lastVersion)
            continue;
        CDeviceGuid newest = row.modelName ? driver->latestGuidOnDeviceType(QString::fromLatin1(row.modelName))
                                           : driver->latestGuidOnDeviceType(DeviceType::Lx);
        if (row.pinnedVersion)
            newest = withVersion(newest, row.lastVersion);
        ADevice *device = row.create(&row, newest, row.lowestVersion);
        device->setDriverGuid(driverGuid);
        return device;
    }
    qWarning("%s: Unknown GUID (Type): %X", "createDevice", guid.value());
    return nullptr;
}

ADevice::CDeviceGuid ADevice::guid(const QString &model)
{
    CRemLib *remLib = CDeviceManager::getInstance() ? CDeviceManager::getInstance()->controller()->remLib() : nullptr;
    if (remLib == nullptr || remLib->remoteDriver() == nullptr)
        return CDeviceGuid();
    return remLib->remoteDriver()->latestGuidOnDeviceType(model);
}

bool ADevice::setDriverGuid(const CDeviceGuid &guid)
{
    if (guid.modelCode() != m_maxVersionGuid.modelCode() || guid.makerCode() != m_maxVersionGuid.makerCode()
        || guid.version() < m_minVersionGuid.version() || guid.version() > m_maxVersionGuid.version())
        return false;
    m_driverGuid = guid;
    return true;
}

DeviceType ADevice::deviceType() const
{
    return DeviceType(m_driverGuid.value() & 0xFF0000FFu);
}

CDeviceManager *ADevice::deviceManager()
{
    return CDeviceManager::getInstance();
}

void ADevice::setController(AController *controller)
{
    m_controller = controller;
}

AController *ADevice::controller() const
{
    if (m_controller)
        return m_controller;
    CDeviceManager *manager = CDeviceManager::getInstance();
    return manager ? manager->controller() : nullptr;
}

CRemLib *ADevice::getRemLib() const
{
    AController *owner = controller();
    return owner ? owner->remLib() : nullptr;
}

const CRemoteDriver *ADevice::driver() const
{
    CRemLib *remLib = getRemLib();
    return remLib ? remLib->remoteDriver() : nullptr;
}

QString ADevice::inputModeProperty() const
{
    const CRemoteDriver *remoteDriver = driver();
    return remoteDriver && remoteDriver->objectSupported(m_driverGuid, 1, kInputMode) ? kInputMode : kInputModes;
}

bool ADevice::isInputModeProperty(const QString &name) const
{
    return (name == kInputModes || name == kInputMode) && name == inputModeProperty();
}

bool ADevice::hasSwitch(quint32 modelSwitch) const
{
    return m_row && (m_row->switches & modelSwitch) != 0;
}

int ADevice::rowChannelCount() const
{
    return m_row ? m_row->channels : 0;
}

int ADevice::rowInputCount() const
{
    return m_row ? m_row->inputs : 0;
}

QString ADevice::rowInputName(int input) const
{
    return m_row ? deviceInputName(m_row->inputNames, input) : QString();
}

quint16 ADevice::channelSpeakerId(DeviceUniqueId deviceId, int channel, quint16 fallback) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(CDeviceChannelKey(deviceId, channel));
    if (getRecord(&record, nullptr) && record.checkValidMembers(CDeviceChannelRecord::M_SpeakerSetup))
        return record.speakerSetupId();
    return fallback;
}

// --- the rules ---

int ADevice::adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const
{
    CRemLib *remLib = getRemLib();
    if (remLib == nullptr)
        return int(ValueInvalid);
    return remLib->adjustDeviceProperty(m_driverGuid, speakerId, key.propertyName(), value);
}

QVariant ADevice::tarvexDataLimiting(const QVariant &data) const
{
    return data;
}

quint16 ADevice::availableRecords(const CKey &key, RecordList &records, quint16 speakerId) const
{
    CRemLib *remLib = getRemLib();
    if (remLib == nullptr)
        return 0;
    const CDevicePropertyKey propertyKey(key);
    CDeviceProperty property;
    property.setPropertyName(propertyKey.propertyName(), QString());
    if (!remLib->devicePropertyInfo(m_maxVersionGuid, property, speakerId) || property.record() < 2)
        return 0;
    const int count = property.record();
    const QString name = propertyKey.propertyName();
    if (name.startsWith(QLatin1String("Psp_Psp_")) || name.startsWith(QLatin1String("En_Psp_Psp_"))) {
        for (int i = 0; i < count; ++i)
            records.append({ QStringLiteral("%1").arg(i + 1), QStringLiteral("Input %1").arg(QChar('A' + i)) });
    } else {
        for (int i = 1; i <= count; ++i)
            records.append({ QStringLiteral("%1").arg(i), QStringLiteral("%1 %2").arg(property.displayName()).arg(i) });
    }
    return quint16(count);
}

CRemLib *ADevice::presetRemLib() const
{
    return hasSwitch(DMS_PresetsRefused) ? nullptr : getRemLib();
}

bool ADevice::clearDevicePreset(DeviceUniqueId deviceId, const QString &presetName) const
{
    CRemLib *remLib = presetRemLib();
    return remLib && remLib->clearDevicePreset(deviceId, presetName);
}

bool ADevice::loadDevicePreset(DeviceUniqueId deviceId, const QString &preset, const QString &preset2) const
{
    CRemLib *remLib = presetRemLib();
    return remLib && remLib->loadDevicePreset(deviceId, preset, preset2);
}

bool ADevice::saveDevicePreset(DeviceUniqueId deviceId, const QString &presetName) const
{
    CRemLib *remLib = presetRemLib();
    return remLib && remLib->saveDevicePreset(deviceId, presetName);
}

int ADevice::createDevicePropertiesList(const QStringList &names, DeviceUniqueId deviceId,
                                        QList<CDeviceProperty> &properties) const
{
    const CRemoteDriver *remoteDriver = driver();
    if (remoteDriver == nullptr || m_driverGuid.isNull())
        return 0;
    constexpr quint32 kMask = ObjectDefObjectNumber | ObjectDefMaxChannel | ObjectDefMaxRecord | ObjectDefMinValue
        | ObjectDefMaxValue | ObjectDefStep | ObjectDefFormat | ObjectDefFlags | ObjectDefDisplayName
        | ObjectDefObjectType | ObjectDefUnit | ObjectDefFilterName;
    int appended = 0;
    for (const QString &name : names) {
        CObjectDef def;
        def.m_mask = ObjectDefMasks(kMask);
        if (remoteDriver->object(m_driverGuid, 1, name, def) < 0 || (def.m_flags & 0x80) == 0)
            continue;
        CDeviceProperty property;
        property.setDeviceId(deviceId);
        property.setPropertyName(name, def.m_displayName);
        property.setFlags(PropertyFlags(def.m_flags));
        const int channels = def.m_maxChannel;
        for (int channel = channels == 0 ? 0 : 1; channel <= channels; ++channel) {
            const quint16 speakerId = channelSpeakerId(deviceId, channel, 1);
            CObjectDef channelDef;
            channelDef.m_mask = ObjectDefMasks(kMask);
            if (remoteDriver->object(m_driverGuid, speakerId, name, channelDef) < 0)
                channelDef = def;
            property.setDeviceChannel(channel);
            property.setRange(channelDef.m_minValue, channelDef.m_maxValue, channelDef.m_step);
            property.setValue(channelDef.m_minValue);
            property.setSubName(channelDef.m_filterName.isEmpty() ? QString() : channelDef.m_filterName);
            property.setPropertyType(channelDef.m_objectType);
            property.setUnit(channelDef.m_unit);
            if (channelDef.m_objectNumber >= 512 && channelDef.m_objectNumber <= 514)
                property.setFlags(property.flags() | PropertyConfigFilter);
            const int records = channelDef.m_maxRecord;
            for (int record = records < 2 ? 0 : 1; record <= (records < 2 ? 0 : records); ++record) {
                property.setRecord(quint16(record));
                bool found = false;
                property.setSimpleControlType(
                    remoteDriver->determineSimpleControlType(m_driverGuid, speakerId, name, found));
                PropertyFlags flags = property.flags();
                flags.setFlag(PropertyChangeable, found);
                property.setFlags(flags);
                properties.append(property);
                ++appended;
            }
        }
    }
    return appended;
}

QVariant ADevice::defaultDevicePropertyValue(const quorvel::RemLib::CDefaultValueParam *param) const
{
    if (param == nullptr || param->deviceId() == 0)
        return QVariant();
    return defaultDevicePropertyValue(param, channelSpeakerId(param->deviceId(), param->channelNumber(), 1));
}

QVariant ADevice::defaultDevicePropertyValue(const quorvel::RemLib::CDefaultValueParam *param,
                                             quint16 speakerId) const
{
    const CRemoteDriver *remoteDriver = driver();
    if (param == nullptr || param->deviceId() == 0 || remoteDriver == nullptr)
        return QVariant();
    const QString name = param->propertyName();
    const int channel = param->channelNumber();
    const CDriverPropertyTarget target(m_driverGuid, name, DeviceChannel(channel), 0, speakerId);
    switch (param->type()) {
    case 1: {
        // Read once per speaker, channel and name while the driver cache's generation stays.
        CDriverCache *cache = remoteDriver->driverCache();
        m_descriptions.follow(cache, cache->generation());
        if (const QVariant *held = m_descriptions.findDefault(m_driverGuid.value(), speakerId, channel, name))
            return *held;
        const QVariant value = cache->defaultPropertyValue(target);
        m_descriptions.storeDefault(m_driverGuid.value(), speakerId, channel, name, value);
        return value;
    }
    case 2:
        return remoteDriver->driverCache()->defaultSpeakerId(
            target, static_cast<const quorvel::RemLib::CDefaultSpeakerId *>(param)->outputMode());
    default:
        return QVariant();
    }
}

quint16 ADevice::defaultSpeakerId(OutputMode mode) const
{
    const CRemoteDriver *remoteDriver = driver();
    if (remoteDriver == nullptr)
        return 0;
    const CDriverPropertyTarget target(m_maxVersionGuid, kSpeakerId, DeviceChannel(1), 0, 1);
    const QVariant answer = remoteDriver->driverCache()->defaultSpeakerId(target, mode);
    return answer.isValid() ? quint16(answer.toUInt()) : 0;
}

bool ADevice::deviceInfo(DeviceUniqueId deviceId, quorvel::RemLib::CDeviceInfo &info) const
{
    CRemLib *remLib = getRemLib();
    return remLib && remLib->deviceInfo(deviceId, info);
}

bool ADevice::devicePropertyInfo(CDeviceProperty &property) const
{
    CRemLib *remLib = getRemLib();
    return remLib && remLib->devicePropertyInfo(property);
}

bool ADevice::devicePropertyInfo(CDeviceProperty &property, quint16 speakerId) const
{
    CRemLib *remLib = getRemLib();
    return remLib && remLib->devicePropertyInfo(m_driverGuid, property, speakerId);
}

bool ADevice::devicePropertyInfo(CDevicePropertyRecord &record, bool wholeDevice) const
{
    // The look-up runs on the record's own channel, whole device or not, and on a copy:
    // the record changes only on success (with the whole-device flag its key is taken back
    // from the answer, which names that same channel).
    CDeviceProperty property;
    record.toDeviceProperty(property);
    if (!devicePropertyInfo(property))
        return false;
    takeDescription(record, property, wholeDevice);
    return true;
}

bool ADevice::devicePropertyInfo(CDevicePropertyRecord &record, quint16 speakerId, bool wholeDevice) const
{
    CDeviceProperty property;
    record.toDeviceProperty(property);
    if (wholeDevice)
        property.setDeviceChannel(-1);
    if (!devicePropertyInfo(property, speakerId))
        return false;
    takeDescription(record, property, wholeDevice);
    return true;
}

bool ADevice::devicePropertyInfo(CDevicePropertyRecord &record, const CDeviceGuid &libraryGuid,
                                 quint16 librarySpeaker) const
{
    CRemLib *remLib = getRemLib();
    const CRemoteDriver *remoteDriver = remLib ? remLib->remoteDriver() : nullptr;
    if (remoteDriver == nullptr)
        return false;
    // The description depends on the GUID, the speaker and the name alone: the driver fills
    // every member that the record hands it.
    const CDriverCache *cache = remoteDriver->driverCache();
    m_descriptions.follow(cache, cache ? cache->generation() : 0);
    const QString name = record.constKey().propertyName();
    if (const CDevicePropertyRecord *described = m_descriptions.find(libraryGuid.value(), librarySpeaker, name)) {
        CPropertyDescriptions::describe(record, *described);
        return true;
    }
    // Described on a record of the key alone, so that what is kept is the driver's answer only.
    CDevicePropertyRecord described(0);
    described.setKey(record.constKey());
    CDeviceProperty property;
    described.toDeviceProperty(property);
    if (!remLib->devicePropertyInfo(libraryGuid, property, librarySpeaker))
        return false;
    takeDescription(described, property, false);
    m_descriptions.store(libraryGuid.value(), librarySpeaker, name, described);
    CPropertyDescriptions::describe(record, described);
    return true;
}

void ADevice::takeDescription(CDevicePropertyRecord &record, CDeviceProperty &property, bool wholeDevice)
{
    // A single channel's record keeps its own key (device, name, channel and record).
    if (!wholeDevice)
        property.setValidMembers(property.validMembers() & ~ValidMembers(0x1B0));
    record.fromDeviceProperty(property);
    determinePropertyUnitType(record);
}

bool ADevice::devicePropertyInit(CDevicePropertyRecord &) const
{
    return false;
}

bool ADevice::devicePropertyPreSimulate(const ARecord *, QVariant &) const
{
    return true;
}

bool ADevice::devicePropertySimulate(const ARecord *, const QVariant &, bool *, bool) const
{
    return false;
}

bool ADevice::simulate(const ARecord *record, const QVariant &oldValue, bool *modified, bool emitChanged) const
{
    // The rules end once every dependent value is settled; the depth only keeps a fault in
    // them from exhausting the stack.
    static int depth = 0;
    if (depth >= kMaxSimulationDepth) {
        qCritical("%s: simulation nested deeper than %d, branch stopped", "devicePropertySimulate",
                  kMaxSimulationDepth);
        return false;
    }
    ++depth;
    const bool result = devicePropertySimulate(record, oldValue, modified, emitChanged);
    --depth;
    return result;
}

QString ADevice::filterName(int filterNumber, quint16 speakerId) const
{
    const CRemoteDriver *remoteDriver = driver();
    if (remoteDriver == nullptr)
        return QString();
    return remoteDriver->driverCache()->filterName(m_driverGuid, speakerId, quint8(filterNumber));
}

int ADevice::fixDeviceAutoStandByInputSelect(CDevicePropertyRecord &, DeviceInputMode *, int *) const
{
    return 1;
}

int ADevice::fixDeviceFallbackActive(CDevicePropertyRecord &) const
{
    return 1;
}

int ADevice::fixDeviceInputClockSource(CDevicePropertyRecord &) const
{
    return 0;
}

int ADevice::fixDeviceInputEnable(CDevicePropertyRecord &, DeviceInputMode) const
{
    return 1;
}

int ADevice::fixDeviceOverrideActive(CDevicePropertyRecord &, bool) const
{
    return 1;
}

bool ADevice::getRecord(ARecord *record, void *context) const
{
    AController *controller = this->controller();
    return controller && controller->getRecord(record, context);
}

quint64 ADevice::setRecord(const QVariant &id, const ARecord *record, bool *modified, void *context,
                           bool emitChanged) const
{
    AController *controller = this->controller();
    return controller ? controller->setRecord(id, record, modified, context, emitChanged) : 0;
}

bool ADevice::isDevicePropertySupported(const CDevicePropertyKey &key) const
{
    if (!key.isValid())
        return false;
    const quint16 speakerId =
        hasSwitch(DMS_SupportIgnoresChannel) ? 0 : channelSpeakerId(key.deviceId(), qMax(1, key.channelNumber()), 0);
    return isDevicePropertySupportedOn(key, speakerId);
}

bool ADevice::isDevicePropertySupportedOn(const CDevicePropertyKey &key, quint16 channelSpeakerId) const
{
    if (!key.isValid())
        return false;
    const CRemoteDriver *remoteDriver = driver();
    bool supported = false;
    if (hasSwitch(DMS_SupportIgnoresChannel))
        supported = remoteDriver && remoteDriver->objectSupported(m_driverGuid, 1, key.propertyName());
    else
        supported = channelSpeakerId != 0 && remoteDriver
            && remoteDriver->objectSupported(m_driverGuid, channelSpeakerId, key.propertyName());
    return supported || (hasSwitch(DMS_ChannelNameSupported) && key.propertyName() == kChannelName);
}

bool ADevice::isDevicePropertySupported(quint16 speakerId, const QString &name) const
{
    const CRemoteDriver *remoteDriver = driver();
    const bool supported = remoteDriver && remoteDriver->objectSupported(m_driverGuid, speakerId, name);
    return supported || (hasSwitch(DMS_ChannelNameSupported) && name == kChannelName);
}

bool ADevice::listSpeakersForDevice(QList<quint16> &speakers, OutputMode mode,
                                    SpeakerClassification classification) const
{
    const CRemoteDriver *remoteDriver = driver();
    return remoteDriver
        && remoteDriver->driverCache()->listSpeakersForDevice(m_driverGuid, speakers,
                                                              SpeakerTypes(int(classification)), mode)
        == 0;
}

bool ADevice::setDeviceProperty(const CKey &key, const QVariant &value) const
{
    return writeDeviceProperty(key, value, hasSwitch(DMS_OutputModeChecksSpeakers));
}

bool ADevice::writeDeviceProperty(const CKey &key, const QVariant &value, bool checkSpeakers) const
{
    CRemLib *remLib = getRemLib();
    const CDevicePropertyKey propertyKey(key);
    if (remLib == nullptr || !key.isValid())
        return false;
    // Written to the device as its waiting reports leave it (a source change of an Offline).
    const CSlicedWorkQueue::CRunNow now(controller()->deviceWork());
    const bool outputMode = checkSpeakers && propertyKey.propertyName() == kOutputMode;
    int oldMode = -1;
    if (outputMode) {
        const QVariant old = remLib->deviceProperty(propertyKey, 0, nullptr);
        oldMode = old.isValid() ? old.toInt() : -1;
    }
    const bool written = remLib->setDeviceProperty(propertyKey, value);
    if (outputMode && written && value.toInt() != oldMode)
        fixSpeakerIdOnOutputModeChange(key, oldMode, value.toInt());
    return written;
}

bool ADevice::validateConfigInputEnable(const CKey &, bool) const
{
    return true;
}

bool ADevice::validateInputDigitalMode(const CKey &, int) const
{
    return true;
}

int ADevice::valueStringList(const QString &name, quint16 speakerId, double, double, double,
                             QMap<double, QString> &strings) const
{
    const CRemoteDriver *remoteDriver = driver();
    if (remoteDriver == nullptr)
        return -1;
    CDriverCache *cache = remoteDriver->driverCache();
    if (name == kSpeakerId) {
        QList<QPair<quint16, QString>> speakers;
        if (cache->listSpeakersForDevice(m_driverGuid, speakers) < 0)
            return -1;
        for (const auto &speaker : speakers)
            strings.insert(double(speaker.first), speaker.second);
        return speakers.size();
    }
    if (name.startsWith(QLatin1String("Config_Filter"))) {
        // Only the last character names the filter.
        const int number = name.isEmpty() ? 0 : name.right(1).toInt();
        const QString filter = cache->filterName(m_driverGuid, speakerId, quint8(number));
        if (filter.isNull())
            return -1;
        if (filter.isEmpty())
            return 0;
        strings.insert(0.0, filter);
        strings.insert(1.0, filter);
        return 2;
    }
    CObjectDef def;
    def.m_mask = ObjectDefMasks(ObjectDefTextOffset);
    if (remoteDriver->object(m_driverGuid, speakerId, name, def) < 0 || def.m_textOffset == 0)
        return -1;
    QList<QPair<int, QString>> texts;
    if (cache->textItems() == nullptr || cache->textItems()->textList(def.m_textOffset, texts) == -1)
        return -1;
    for (const auto &text : texts)
        strings.insert(double(text.first), text.second);
    return texts.size();
}

bool ADevice::prepareSpeakerPropertyRecordHelper(int, CDevicePropertyRecord *, SpeakerClassification &,
                                                 OutputMode &) const
{
    return false;
}

void ADevice::determinePropertyUnitType(CDevicePropertyRecord &record)
{
    const QString name = record.constKey().propertyName();
    const QString unit = record.unit();
    if (name == kSpeakerId) {
        record.setPropertyType(CDevicePropertyRecord::PT_SpeakerId);
        record.setUnitType(UnitType::None);
    } else if (name == QLatin1String("ChStatus_MsDelay")) {
        record.setPropertyType(CDevicePropertyRecord::PT_Unit);
        record.setUnitType(UnitType::Delay);
    } else if (unit.endsWith(QString::fromUtf8("\u00B0C"))) {
        record.setPropertyType(CDevicePropertyRecord::PT_Unit);
        record.setUnitType(UnitType::Temperature);
    } else if (unit == QLatin1String("m")) {
        record.setPropertyType(CDevicePropertyRecord::PT_Unit);
        record.setUnitType(UnitType::Length);
    } else {
        record.setPropertyType(CDevicePropertyRecord::PT_Property);
        record.setUnitType(UnitType::None);
    }
}

} // namespace P7742::Controller
