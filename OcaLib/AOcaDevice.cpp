#include "AOcaDevice.h"

#include "COcaDeviceCommands.h"
#include "COcaDeviceModels.h"
#include "COcaDeviceProperty.h"
#include "COcaLib.h"
#include "proxy/COcaActuatorWrappers.h"
#include "qvOcaFilterLxProperty.h"

#include "CRemoteDriver.h"
#include "OcaCommandHandlerController.h"
#include "OcaTimeOfDay.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <array>

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CDevicePropertyKey;
using CoreLib::DataTypes::CKey;
using CoreLib::DataTypes::CRemId;
using RemoteDriver::CObjectDef;
using namespace Proxy;

namespace {

constexpr quint32 TarvexLimit = 65535;
const char *const SpeakerIdName = "Config_SpeakerId";

// What a kept definition holds: name, type, limits, step, maximum length, flags, class.
constexpr quint32 DefinitionMask = RemoteDriver::ObjectDefName | RemoteDriver::ObjectDefMinValue |
    RemoteDriver::ObjectDefMaxValue | RemoteDriver::ObjectDefStep | RemoteDriver::ObjectDefFormat |
    RemoteDriver::ObjectDefFlags | RemoteDriver::ObjectDefLength |
    RemoteDriver::ObjectDefObjectType | RemoteDriver::ObjectDefObjectClass;

// The EQ band parameters: driver object 1792 + index -> property id.
constexpr std::array<COcaFilterLxProperty::PropertyId, 10> eqPropertyIds {
    COcaFilterLxProperty::Frequency,  COcaFilterLxProperty::Q,
    COcaFilterLxProperty::PassbandGain, COcaFilterLxProperty::Shape,
    COcaFilterLxProperty::FilterEnabled, COcaFilterLxProperty::Order,
    COcaFilterLxProperty::SecondFrequency, COcaFilterLxProperty::SecondQ,
    COcaFilterLxProperty::SecondOrder, COcaFilterLxProperty::SecondPassbandGain,
};

// The reset masks and the clear call of each; the byte is the parameter cut to 8 bits.
struct ResetRow
{
    quint32 mask;
    bool (*call)(COcaClearDeviceCommand &command, const QVariant &param, quint8 byte);
};
bool clearSettingsByParam(COcaClearDeviceCommand &command, const QVariant &param, quint8)
{
    bool ok = false;
    const int which = param.toInt(&ok);
    if (!param.isValid() || !ok || which == 0) {
        return command.clearSettings();
    }
    if (which == 1) {
        return command.clearId();
    }
    if (which == 2) {
        return command.clearAllInputGains();
    }
    return false;
}
const std::array<ResetRow, 13> resetRows { {
    { OcaResetAll, [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearAll(); } },
    { OcaResetChannelAll,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) { return c.clearChannelAll(b); } },
    { OcaResetEq, [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) { return c.clearEq(b); } },
    { OcaResetInputMonitoring,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) {
          return c.clearInputMonitoring(b);
      } },
    { OcaResetLoadMonitoring,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) {
          return c.clearLoadMonitoring(b);
      } },
    { OcaResetSettings, &clearSettingsByParam },
    { OcaResetLog, [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearLog(); } },
    { OcaResetPresets,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearPresets(); } },
    { OcaResetChannelSome,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) { return c.clearChannelSome(b); } },
    { OcaResetEventLog,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearEventLog(); } },
    { OcaResetDataLog,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearDataLog(); } },
    { OcaResetFixed, [](COcaClearDeviceCommand &c, const QVariant &, quint8) { return c.clearFixed(); } },
    { OcaResetTarvex,
      [](COcaClearDeviceCommand &c, const QVariant &, quint8 b) { return c.clearTarvex(b, 0); } },
} };

} // namespace

// The agent commands: object number and whether the old Tovan version refuses it. Every one
// is refused without a session.
enum class AOcaDevice::AgentCommand : int {
    RequestAccessLevel,
    SetAccessLevel,
    RequestAlarmLevel,
    SetAlarmLevel,
    RequestDateTime,
    SetDateTime,
    Preset,
    Reset,
};
namespace {
struct AgentRow
{
    quint32 objectNumber;
    bool refusedByOldTovan;
};
constexpr std::array<AgentRow, 8> agentRows { {
    { 10000, true },
    { 10000, false },
    { 10001, false },
    { 10001, false },
    { 10, false },
    { 10, true },
    { 10003, true },
    { 10002, true },
} };
} // namespace

AOcaDevice::AOcaDevice(COcaDriver *driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
{ }

AOcaDevice::AOcaDevice(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                       COcaDriver *driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
    , m_address(address)
{
    AOcaDevice::setIdent(ident);
}

AOcaDevice::AOcaDevice(const AOcaDevice &other)
    : QObject(other.parent())
{
    *this = other;
}

AOcaDevice &AOcaDevice::operator=(const AOcaDevice &other)
{
    if (this == &other) {
        return *this;
    }
    m_channels = other.m_channels;
    m_driver = other.m_driver;
    m_address = other.m_address;
    m_communication = other.m_communication;
    m_states = other.m_states;
    m_driverGuid = other.m_driverGuid;
    m_hasIdent = other.m_hasIdent;
    m_secure = other.m_secure;
    m_serviceSeen = other.m_serviceSeen;
    m_deviceId = other.m_deviceId;
    m_ident = other.m_ident;
    m_sessionId = other.m_sessionId;
    m_source = other.m_source;
    retally();
    return *this;
}

AOcaDevice::~AOcaDevice()
{
    COcaLibLock lock;
    // Each property ends its handles while its session is still known, then goes: one walk of
    // the table, as deleting a property changes nothing the next one's end reads (what an end
    // reports comes here queued and goes with this object). Without a session nothing is left
    // to end.
    for (COcaDeviceProperty *property : qAsConst(m_properties)) {
        if (property->sessionId() != 0) {
            property->setSessionId(0);
        }
        delete property;
    }
    m_properties.clear();
}

AOcaDevice *AOcaDevice::createObject(const CDeviceGuid &guid, COcaDriver *driver, QObject *parent)
{
    return createModel(guid.modelCode(), driver, parent);
}

AOcaDevice *AOcaDevice::createObject(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                                     COcaDriver *driver, QObject *parent)
{
    RemoteDriver::CRemoteDriver *remote = driver != nullptr ? driver->driver() : nullptr;
    const CDeviceGuid guid(ident.m_guid);
    if (remote == nullptr || remote->deviceTypeOnGuid(guid) == CoreLib::DeviceType(0xA7000000u)) {
        return new COcaDeviceUnknown(address, ident, driver, parent);
    }
    return createModel(guid.modelCode(), address, ident, driver, parent);
}

quint16 AOcaDevice::speakerId(int channel) const
{
    return channel >= 1 && channel <= m_channels.size() ? m_channels.at(channel - 1).m_speakerId : 0;
}

quint16 AOcaDevice::oldSpeakerId(int channel) const
{
    return channel >= 1 && channel <= m_channels.size()
        ? m_channels.at(channel - 1).m_previousSpeakerId
        : 0;
}

bool AOcaDevice::setSpeaker(int channel, quint16 speakerId)
{
    if (channel < 1 || channel > channelCount() || channel > m_channels.size()) {
        return false;
    }
    COcaDeviceChannel &entry = m_channels[channel - 1];
    entry.m_previousSpeakerId = entry.m_speakerId;
    entry.m_speakerId = speakerId;
    return true;
}

void AOcaDevice::fillChannels(int count, quint16 speakerId)
{
    m_channels.resize(count);
    for (int i = 0; i < count; ++i) {
        m_channels[i].m_channelNumber = i + 1;
        m_channels[i].m_previousSpeakerId = m_channels[i].m_speakerId;
        m_channels[i].m_speakerId = speakerId;
    }
}

bool AOcaDevice::setIdent(const COcaDeviceIdent &ident)
{
    setIdentFields(ident);
    return true;
}

void AOcaDevice::setIdentFields(const COcaDeviceIdent &ident)
{
    m_ident = ident;
    m_hasIdent = true;
}

CDeviceGuid AOcaDevice::determineDriverGuid(const CDeviceGuid &guid) const
{
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    return remote != nullptr ? remote->determineDriverGuid(guid) : CDeviceGuid();
}

RemoteDriver::CRemoteDriver *AOcaDevice::remoteDriver() const
{
    return m_driver.isNull() ? nullptr : m_driver->driver();
}

void AOcaDevice::setSessionId(unsigned short session, bool secure)
{
    COcaLibLock lock;
    m_sessionId = session;
    m_secure = session != 0 && secure;
    for (COcaDeviceProperty *property : qAsConst(m_properties)) {
        property->setSessionId(session);
    }
}

bool AOcaDevice::disconnectFromDevice()
{
    const OcaLibSessionId old = m_sessionId;
    if (old == 0) {
        return false;
    }
    setSessionId(0, false);
    return OcaCommandHandlerController::GetInstance()->Disconnect(old);
}

bool AOcaDevice::setConnectFailure(OcaConnectFailure failure)
{
    if (m_connectFailure == failure) {
        return false;
    }
    m_connectFailure = failure;
    return true;
}

void AOcaDevice::setTimeout(bool timedOut)
{
    const OcaDeviceStates old = m_states;
    m_states.setFlag(OcaDeviceTimedOut, timedOut);
    retally();
    if (m_states != old && m_communication > 0) {
        emit stateChanged(m_deviceId, old, m_states);
    }
}

void AOcaDevice::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    m_remIdTally.set(tally, CoreLib::Tools::CRemIdTally::NoRemId);
    retally();
}

void AOcaDevice::retally()
{
    const bool counts = m_deviceId != 0 && !m_states.testFlag(OcaDeviceTimedOut)
        && (m_source == OcaDeviceSourceFound || m_source == OcaDeviceSourceConnected);
    m_remIdTally.update(counts ? int(m_address.remId()) : CoreLib::Tools::CRemIdTally::NoRemId);
}

const char *AOcaDevice::cmdNotSupportedWarningString() const
{
    return "command not supported by device with GUID";
}

bool AOcaDevice::containsProperty(unsigned int ono) const
{
    return m_properties.contains(ono);
}

COcaDeviceProperty *AOcaDevice::property(unsigned int ono) const
{
    return m_properties.value(ono, nullptr);
}

int AOcaDevice::propertyCount() const
{
    return m_properties.size();
}

bool AOcaDevice::readDefinition(const COcaObjectNumber &objectNumber, CObjectDef &def) const
{
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    if (remote == nullptr || objectNumber.type() != 1) {
        return false;
    }
    const quint16 speaker = speakerId(int(objectNumber.channelNumber()));
    def.m_mask = RemoteDriver::ObjectDefMasks(DefinitionMask);
    return remote->object(m_driverGuid, speaker == 0 ? 1 : speaker,
                          quint16(objectNumber.driverObjectNumber()), def) == 0;
}

bool AOcaDevice::definition(unsigned int ono, CObjectDef &def) const
{
    std::lock_guard<std::mutex> locker(m_definitionMutex);
    const auto it = m_definitions.constFind(ono);
    if (it == m_definitions.constEnd()) {
        return false;
    }
    def = it.value();
    return true;
}

void AOcaDevice::rereadDefinitions(int channel)
{
    COcaLibLock lock;
    QHash<quint32, CObjectDef> fresh;
    for (auto it = m_properties.constBegin(); it != m_properties.constEnd(); ++it) {
        const COcaObjectNumber number(it.key());
        CObjectDef def;
        if (number.type() == 1 && int(number.channelNumber()) == channel &&
            readDefinition(number, def)) {
            fresh.insert(it.key(), def);
        }
    }
    std::lock_guard<std::mutex> locker(m_definitionMutex);
    for (auto it = fresh.constBegin(); it != fresh.constEnd(); ++it) {
        m_definitions.insert(it.key(), it.value());
    }
}

bool AOcaDevice::createOno(COcaObjectNumber &objectNumber, const CKey &key,
                           unsigned short speakerId) const
{
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    if (remote == nullptr) {
        return false;
    }
    CObjectDef def;
    def.m_mask = RemoteDriver::ObjectDefObjectNumber;
    if (remote->object(m_driverGuid, speakerId == 0 ? 1 : speakerId, key.propertyName(), def) != 0) {
        return false;
    }
    COcaObjectNumber number(0);
    number.setType(1);
    number.setBoxNumber((def.m_objectNumber >> 8) & 0x1F);
    number.setObjectNumber(def.m_objectNumber & 0xFF);
    number.setChannelNumber(unsigned(key.channelNumber()));
    number.setRecordNumber(key.recordNumber());
    objectNumber = number;
    return true;
}

COcaDeviceProperty *AOcaDevice::createProperty(const COcaObjectNumber &objectNumber,
                                               const CObjectDef *definition) const
{
    COcaDeviceProperty *created = nullptr;
    switch (AOcaMultiValueProperty::isMultiValueTypeProperty(objectNumber)) {
    case 1:
        created = new COcaDeviceManagerProperty(objectNumber.driverObjectNumber() == 9
                                                    ? COcaDeviceManagerProperty::SerialNumber
                                                    : COcaDeviceManagerProperty::DeviceName,
                                                objectNumber);
        break;
    case 4: {
        const unsigned int index = objectNumber.driverObjectNumber() - 1792;
        if (index < eqPropertyIds.size()) {
            created = new COcaFilterLxProperty(eqPropertyIds[index], objectNumber);
        }
        break;
    }
    case 5:
        created = new COcaClearDeviceCommand(objectNumber);
        break;
    case 6:
        created = new COcaLoginLevelCommand(objectNumber);
        break;
    case 7:
        created = new COcaDeviceTimeCommand(objectNumber);
        break;
    case 8:
        created = new COcaDevicePresetCommand(objectNumber);
        break;
    case 9:
        created = new COcaAlarmLevelCommand(objectNumber);
        break;
    default:
        created = createSingleValueProperty(objectNumber, definition);
        break;
    }
    return created;
}

COcaDeviceProperty *AOcaDevice::createSingleValueProperty(const COcaObjectNumber &objectNumber,
                                                          const CObjectDef *definition) const
{
    if (COcaLib::instance() == nullptr || definition == nullptr) {
        return nullptr;
    }
    const CObjectDef &def = *definition;
    if (def.m_objectClass == 0) {
        emitError(errorText(QT_TR_NOOP("Missing classId for Ono '0x%1' of device %2 (%3)"),
                            objectNumber),
                  "createSingleValueProperty");
        return nullptr;
    }
    COcaDeviceProperty *created = COcaDeviceProperty::createObject(def.m_objectClass);
    if (created == nullptr) {
        return nullptr;
    }
    created->setObjectNumber(objectNumber);
    created->setPropertyFlags(COcaDeviceProperty::PropertyFlags(def.m_flags));
    return created;
}

QString AOcaDevice::errorText(const char *text, const COcaObjectNumber &objectNumber,
                              const QString &first) const
{
    QString message = tr(text);
    if (!first.isNull()) {
        message = message.arg(first);
    }
    return message
        .arg(QString::number(objectNumber.value(), 16))
        .arg(CRemId(m_address.remId()).toString())
        .arg(QString::number(m_driverGuid.value(), 16).rightJustified(8, QLatin1Char('0')));
}

void AOcaDevice::emitError(const QString &message, const char *method) const
{
    COcaErrorData data(message, QStringLiteral("OCA"), QString::fromLatin1(method),
                       COcaErrorData::OcaError, QString());
    emit const_cast<AOcaDevice *>(this)->errorMessage(data);
}

void AOcaDevice::addProperty(uint ono)
{
    addPropertiesHeld(&ono, 1);
}

void AOcaDevice::addProperties(const QVector<uint> &onos)
{
    addPropertiesHeld(onos.constData(), onos.size());
}

void AOcaDevice::addPropertiesHeld(const uint *onos, int count)
{
    // One hold of the library for the whole batch, and one of the definition table: nobody
    // sees the batch half made, since every reader of a definition of a listed property holds
    // the library too.
    COcaLibLock lock;
    if (count > 1) {
        reserveProperties(m_properties.size() + count);
    }
    std::vector<std::pair<quint32, CObjectDef>> defined;
    defined.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const uint ono = onos[i];
        if (COcaDeviceProperty *existing = m_properties.value(ono, nullptr)) {
            // Monitored again: a property kept only for its last writes stays after them.
            existing->setDestroyAfterSend(false);
            continue;
        }
        // One look-up in the driver for both the property's class and the kept definition.
        CObjectDef def;
        const bool known = readDefinition(ono, def);
        COcaDeviceProperty *created = createProperty(ono, known ? &def : nullptr);
        if (created == nullptr) {
            continue;
        }
        created->setDeviceId(m_deviceId);
        // Its changes, finishes, failures and EQ bands come to this device through the
        // pointer: no connections per property.
        created->setDevice(this);
        if (known) {
            defined.emplace_back(ono, std::move(def));
        }
        m_properties.insert(ono, created);
        created->setSessionId(m_sessionId);
        propertyCreated(ono, created);
    }
    if (defined.empty()) {
        return;
    }
    std::lock_guard<std::mutex> locker(m_definitionMutex);
    for (auto &entry : defined) {
        m_definitions.insert(entry.first, std::move(entry.second));
    }
}

void AOcaDevice::propertyCreated(uint, COcaDeviceProperty *)
{ }

void AOcaDevice::reserveProperties(int count)
{
    COcaLibLock lock;
    if (count <= m_properties.capacity()) {
        return;
    }
    m_properties.reserve(count);
    std::lock_guard<std::mutex> locker(m_definitionMutex);
    m_definitions.reserve(count);
}

void AOcaDevice::onSendValueFailed(uint ono, int status)
{
    emit deviceValueWriteFailed(m_deviceId, ono, status);
}

void AOcaDevice::removeProperty(uint ono, bool)
{
    COcaLibLock lock;
    COcaDeviceProperty *removed = m_properties.take(ono);
    if (removed == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> locker(m_definitionMutex);
        m_definitions.remove(ono);
    }
    // The handles it ends still report here; after that it tells nobody.
    removed->setSessionId(0);
    removed->setDevice(nullptr);
    monitorPropertyHelper(false, removed);
    removed->deleteLater();
}

void AOcaDevice::releaseProperty(uint ono)
{
    COcaLibLock lock;
    COcaDeviceProperty *target = property(ono);
    if (target == nullptr) {
        return;
    }
    // A write on the wire, or one stored to follow it, is the user's latest value: the
    // property ends monitoring but stays until that write is answered (onSendValueFinished).
    target->lockSendMutex();
    const bool writing = !target->canDestroy();
    if (writing) {
        target->setDestroyAfterSend(true);
    }
    target->unlockSendMutex();
    if (!writing) {
        removeProperty(ono, false);
        return;
    }
    monitorPropertyHelper(false, target);
}

COcaDeviceProperty *AOcaDevice::addSendOnlyProperty(const char *name)
{
    const CDevicePropertyKey key(CRemId(m_address.remId()).id(), 0, QString::fromLatin1(name), 0);
    COcaObjectNumber number;
    if (!createOno(number, key, 0)) {
        return nullptr;
    }
    if (COcaDeviceProperty *existing = property(number)) {
        existing->setSessionId(m_sessionId);
        return existing;
    }
    addProperty(number);
    COcaDeviceProperty *created = property(number);
    if (created == nullptr) {
        return nullptr;
    }
    created->setSubscriptionMode(COcaDeviceProperty::NoSubscription);
    created->setDestroyAfterSend(true);
    created->setSessionId(m_sessionId);
    return created;
}

COcaDeviceProperty *AOcaDevice::addResetProperty()
{
    return addSendOnlyProperty("Fixed_ResetAllSettings");
}

COcaDeviceProperty *AOcaDevice::addWinkProperty()
{
    return addSendOnlyProperty("Status_Wink");
}

QList<COcaObjectInfo> AOcaDevice::allObjects() const
{
    QList<COcaObjectInfo> result;
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    for (auto it = m_properties.constBegin(); it != m_properties.constEnd(); ++it) {
        COcaObjectInfo info;
        info.m_deviceId = m_deviceId;
        info.m_objectNumber = it.key();
        info.m_value = it.value()->value();
        info.m_rxCounter = it.value()->rxCount();
        info.m_sessionId = it.value()->sessionId();
        if (remote != nullptr) {
            info.m_name = remote->objectName(m_driverGuid,
                                             quint16(COcaObjectNumber(it.key()).driverObjectNumber()));
        }
        info.m_subscribed = it.value()->isSubscribed();
        info.m_timeout = m_states.testFlag(OcaDeviceTimedOut);
        result.append(info);
    }
    return result;
}

bool AOcaDevice::setPropertyValue(const COcaObjectNumber &objectNumber, const QVariant &value)
{
    COcaLibLock lock;
    COcaDeviceProperty *target = property(objectNumber);
    const bool created = target == nullptr;
    if (created) {
        if (m_communication != 2) {
            return false;
        }
        addProperty(objectNumber);
        target = property(objectNumber);
        if (target == nullptr) {
            emitError(errorText(QT_TR_NOOP("Failed to create property for Ono '0x%1' of device "
                                           "%2 (%3)"),
                                objectNumber),
                      "setPropertyValue");
            return false;
        }
    }
    if (qobject_cast<Actuator::COcaTarvex *>(target) != nullptr &&
        quint32(value.toByteArray().size()) > TarvexLimit) {
        if (created) {
            removeProperty(objectNumber, false);
        }
        emitError(errorText(QT_TR_NOOP("Array data of %1 bytes for Ono '0x%2' of device %3 (%4) "
                                       "exceeds 65535 bytes."),
                            objectNumber, QString::number(value.toByteArray().size())),
                  "setPropertyValue");
        return false;
    }
    if (created) {
        target->setSubscriptionMode(COcaDeviceProperty::NoSubscription);
        target->setDestroyAfterSend(true);
        target->setSessionId(m_sessionId);
        target->lockSendMutex();
        target->sendValue(value);
        target->unlockSendMutex();
        return true;
    }
    target->lockSendMutex();
    checkSpeakerIdChange(objectNumber, value);
    if (m_communication == 2) {
        target->sendValue(value);
    } else {
        target->setValue(value);
    }
    target->unlockSendMutex();
    return true;
}

QVariant AOcaDevice::propertyValue(const COcaObjectNumber &objectNumber) const
{
    COcaDeviceProperty *target = property(objectNumber);
    if (target == nullptr) {
        return QVariant();
    }
    target->lockSendMutex();
    const QVariant result = target->value();
    target->unlockSendMutex();
    return result;
}

QString AOcaDevice::propertyName(const COcaObjectNumber &objectNumber) const
{
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    return remote == nullptr
        ? QString()
        : remote->objectName(m_driverGuid, quint16(objectNumber.driverObjectNumber()));
}

bool AOcaDevice::requestValue(const COcaObjectNumber &objectNumber)
{
    COcaDeviceProperty *target = property(objectNumber);
    return target != nullptr && target->requestValue();
}

bool AOcaDevice::forceValueChanged(const COcaObjectNumber &objectNumber)
{
    COcaDeviceProperty *target = property(objectNumber);
    if (target == nullptr) {
        return false;
    }
    target->forceValueChanged();
    return true;
}

bool AOcaDevice::monitorProperty(bool on, const COcaObjectNumber &objectNumber)
{
    return monitorPropertyHelper(on, property(objectNumber));
}

bool AOcaDevice::monitorPropertyHelper(bool on, COcaDeviceProperty *target)
{
    if (target == nullptr) {
        return false;
    }
    if (!target->subscriptionIs(on)) {
        return target->monitorProperty(on, this, true);
    }
    return true;
}

void AOcaDevice::resetRxCount(const COcaObjectNumber &objectNumber)
{
    if (COcaDeviceProperty *target = property(objectNumber)) {
        target->resetRxCount();
    }
}

void AOcaDevice::setRxCount(unsigned int count)
{
    for (COcaDeviceProperty *target : qAsConst(m_properties)) {
        target->setRxCount(count);
    }
}

bool AOcaDevice::checkSpeakerIdChange(const COcaObjectNumber &objectNumber, const QVariant &value)
{
    // Most writes are not the speaker id's: its kept name is compared in place, not copied.
    if (!isSpeakerIdDefinition(objectNumber)) {
        return false;
    }
    return applySpeakerId(objectNumber, value.toInt());
}

bool AOcaDevice::isSpeakerIdDefinition(unsigned int ono) const
{
    std::lock_guard<std::mutex> locker(m_definitionMutex);
    const auto it = m_definitions.constFind(ono);
    return it != m_definitions.constEnd() && it->m_name == QLatin1String(SpeakerIdName);
}

bool AOcaDevice::checkSpeakerIdChange(unsigned int ono, double value)
{
    return checkSpeakerIdChange(COcaObjectNumber(ono), QVariant(value));
}

bool AOcaDevice::applySpeakerId(unsigned int ono, int value)
{
    const int channel = int(COcaObjectNumber(ono).channelNumber());
    if (channel < 1 || channel > m_channels.size()) {
        return false;
    }
    COcaDeviceChannel &entry = m_channels[channel - 1];
    const quint16 speaker = quint16(value);
    entry.m_previousSpeakerId = entry.m_speakerId;
    entry.m_speakerId = speaker;
    if (entry.m_previousSpeakerId != speaker) {
        // The channel's definitions depend on its loudspeaker: read again on our own thread.
        QMetaObject::invokeMethod(
            this, [this, channel] { rereadDefinitions(channel); }, Qt::QueuedConnection);
    }
    return true;
}

void AOcaDevice::onPropertyValueChanged(uint ono, const QVariant &newDeviceValue)
{
    COcaLibLock lock;
    COcaDeviceProperty *target = property(ono);
    if (target == nullptr || !target->acceptsNotification()) {
        return;
    }
    target->lockSendMutex();
    const QVariant old = target->value();
    target->SetNotified(true);
    target->unlockSendMutex();
    onValueChanged(ono, newDeviceValue, old);
    if (target->isGettingValue()) {
        target->AbortGetValue();
    }
}

void AOcaDevice::onValueChanged(uint ono, QVariant newValue, QVariant)
{
    COcaLibLock lock;
    // One look-up of the definition serves the loudspeaker check and the validation.
    CObjectDef def;
    const bool known = definition(ono, def);
    if (known && def.m_name == QLatin1String(SpeakerIdName)) {
        applySpeakerId(ono, newValue.toInt());
    }
    COcaDeviceProperty *target = property(ono);
    if (target == nullptr) {
        return;
    }
    target->lockSendMutex();
    const bool report = target->lastSentHandle() == 0 && !target->hasToSendValue();
    QVariant copy = newValue;
    target->incrementRxCount();
    RemoteDriver::CRemoteDriver *remote = remoteDriver();
    if (remote != nullptr && known) {
        if (remote->validateValue(copy, def, true) != RemoteDriver::ValueInvalid) {
            if (report) {
                target->setValue(copy);
            } else if (target->lastSentHandle() != 0) {
                target->setRxValue(newValue);
            }
        }
    }
    target->unlockSendMutex();
    if (report) {
        emit deviceValueChanged(m_deviceId, ono, copy);
    }
}

void AOcaDevice::onSendValueFinished(uint ono)
{
    COcaLibLock lock;
    COcaDeviceProperty *target = property(ono);
    if (target != nullptr && target->isToDestroyAfterSend() && target->canDestroy()) {
        removeProperty(ono, false);
    }
}

void AOcaDevice::onEqBandChanged(uint, const CqvOcaFilterLxBand *)
{ }

bool AOcaDevice::isOldTovanVersion() const
{
    return guidType() == 7 && m_driverGuid.version() < 4;
}

bool AOcaDevice::runAgentCommand(AgentCommand command,
                                 const std::function<bool(COcaDeviceProperty *)> &call)
{
    const AgentRow &row = agentRows[std::size_t(command)];
    if (m_sessionId == 0 || (row.refusedByOldTovan && isOldTovanVersion())) {
        return false;
    }
    COcaObjectNumber number(0);
    number.setObjectNumber(row.objectNumber);
    COcaLibLock lock;
    COcaDeviceProperty *target = property(number);
    if (target == nullptr) {
        addProperty(number);
        target = property(number);
        if (target == nullptr) {
            return false;
        }
    }
    target->setSessionId(m_sessionId);
    if (call(target)) {
        return true;
    }
    if (target->canDestroy()) {
        removeProperty(number, false);
    }
    return false;
}

namespace {
// The command call of a row on a property of the expected class; false for another class.
template<typename Command, typename Call> std::function<bool(COcaDeviceProperty *)> as(Call call)
{
    return [call](COcaDeviceProperty *target) {
        auto *command = qobject_cast<Command *>(target);
        return command != nullptr && call(*command);
    };
}
} // namespace

bool AOcaDevice::requestAccessLevel()
{
    return runAgentCommand(AgentCommand::RequestAccessLevel,
                           as<COcaLoginLevelCommand>([](auto &c) { return c.getLoginLevel(); }));
}

bool AOcaDevice::setAccessLevel(quint8 level)
{
    return setAccessLevelBase(level);
}

bool AOcaDevice::setAccessLevelBase(quint8 level)
{
    return runAgentCommand(AgentCommand::SetAccessLevel, as<COcaLoginLevelCommand>([level](auto &c) {
                               return c.setLoginLevel(level);
                           }));
}

bool AOcaDevice::requestAlarmLevel()
{
    return runAgentCommand(AgentCommand::RequestAlarmLevel,
                           as<COcaAlarmLevelCommand>([](auto &c) { return c.getAlarmLevel(); }));
}

bool AOcaDevice::setAlarmLevel(unsigned char level)
{
    return runAgentCommand(AgentCommand::SetAlarmLevel, as<COcaAlarmLevelCommand>([level](auto &c) {
                               return c.setAlaramLevel(level != 0);
                           }));
}

bool AOcaDevice::requestDateTime()
{
    return runAgentCommand(AgentCommand::RequestDateTime,
                           as<COcaDeviceTimeCommand>([](auto &c) { return c.getDeviceTime(); }));
}

bool AOcaDevice::setDateTime(const QDateTime &dateTime)
{
    const QDateTime local = dateTime.toTimeSpec(Qt::LocalTime);
    const QDate date = local.date();
    const QTime time = local.time();
    const quint64 timeOfDay =
        CreateTimeOfDay(quint16(date.year()), quint8(date.month()), quint8(date.day()),
                        quint8(time.hour()), quint8(time.minute()), quint8(time.second()), 0);
    return runAgentCommand(AgentCommand::SetDateTime,
                           as<COcaDeviceTimeCommand>([timeOfDay](auto &c) {
                               return c.setDeviceTime(timeOfDay);
                           }));
}

bool AOcaDevice::presetClear(unsigned short number)
{
    return presetCommand(PresetClear, number, 0);
}

bool AOcaDevice::presetLoad(unsigned short number)
{
    return presetCommand(PresetLoad, number, 0);
}

bool AOcaDevice::presetSave(unsigned short number)
{
    return presetCommand(PresetSave, number, 0);
}

bool AOcaDevice::presetLoadWithBackup(unsigned short first, unsigned short second)
{
    return presetCommand(PresetLoadWithBackup, first, second);
}

bool AOcaDevice::presetReadCurrentNumber()
{
    return presetCommand(PresetReadCurrentNumber, 0, 0);
}

bool AOcaDevice::presetCommand(DevicePresetMethod method, unsigned short first,
                               unsigned short second)
{
    using Preset = COcaDevicePresetCommand::PresetNumber;
    return runAgentCommand(
        AgentCommand::Preset, as<COcaDevicePresetCommand>([method, first, second](auto &c) {
            switch (method) {
            case PresetClear:
                return c.clear(Preset(first));
            case PresetLoad:
                return c.load(Preset(first));
            case PresetSave:
                return c.save(Preset(first));
            case PresetLoadWithBackup:
                return c.backupAndLoad(Preset(first), Preset(second));
            case PresetReadCurrentNumber:
                return c.requestCurrentNumber();
            }
            return false;
        }));
}

bool AOcaDevice::resetObject(OcaResetFlag mask, const QVariant &param)
{
    const auto row = std::find_if(resetRows.begin(), resetRows.end(),
                                  [mask](const ResetRow &r) { return r.mask == quint32(mask); });
    if (row == resetRows.end()) {
        return false;
    }
    const quint8 byte = quint8(param.toUInt());
    return runAgentCommand(AgentCommand::Reset,
                           as<COcaClearDeviceCommand>([row, &param, byte](auto &c) {
                               return row->call(c, param, byte);
                           }));
}

bool AOcaDevice::reset()
{
    if (!isOldTovanVersion()) {
        return resetObject(OcaResetAll, QVariant());
    }
    COcaLibLock lock;
    COcaDeviceProperty *target = addResetProperty();
    if (target == nullptr || m_sessionId == 0) {
        return false;
    }
    target->setSessionId(m_sessionId);
    target->lockSendMutex();
    target->sendValue(QVariant(int(1)));
    target->unlockSendMutex();
    return true;
}

void AOcaDevice::wink(OcaWinkMode mode, int winkTime)
{
    COcaLibLock lock;
    COcaDeviceProperty *target = addWinkProperty();
    auto *actuator = qobject_cast<Actuator::COcaWinkActuator *>(target);
    if (actuator == nullptr || m_sessionId == 0) {
        return;
    }
    actuator->setSessionId(m_sessionId);
    CqvOcaWinkActuator::qvWinkMode winkMode = CqvOcaWinkActuator::qvWinkModeNone;
    translateWinkMode(mode, winkMode);
    actuator->setWink(winkMode, quint8(winkTime));
}

bool translateWinkMode(OcaWinkMode mode, CqvOcaWinkActuator::qvWinkMode &out)
{
    if (quint8(mode) > 3) {
        return false;
    }
    out = CqvOcaWinkActuator::qvWinkMode(quint8(mode));
    return true;
}

} // namespace quorvel::RemLib::OcaLib
