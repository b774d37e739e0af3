#include "Controller/CValueStrings.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"
#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"

namespace P7742::Controller {

namespace {

bool toReal(const QVariant &value, double &real)
{
    bool ok = false;
    real = value.toDouble(&ok);
    return value.isValid() && ok;
}

} // namespace

bool CValueStrings::Source::operator==(const Source &other) const
{
    return cache == other.cache && generation == other.generation && speakerId == other.speakerId &&
           minimum == other.minimum && maximum == other.maximum && step == other.step && name == other.name &&
           guid == other.guid;
}

uint qHash(const CValueStrings::Source &source, uint seed)
{
    return ::qHash(source.name, seed) ^ (source.guid * 31u) ^ (uint(source.speakerId) << 7) ^
           ::qHash(quint64(source.generation), seed) ^ ::qHash(source.cache, seed);
}

CValueStrings::~CValueStrings()
{
    clear();
}

int CValueStrings::index(quint16 deviceId, const QString &name, quint16 speakerId, double minimum, double maximum,
                         double step, AController *controller)
{
    ADevice *device = controller ? controller->deviceObject(deviceId) : nullptr;
    if (device == nullptr)
        return 0;
    return indexOn(*device, name, speakerId, minimum, maximum, step);
}

int CValueStrings::index(const ADevice &device, const DataModel::CDevicePropertyRecord &record, quint16 speakerId)
{
    double min = 0;
    double max = 0;
    double stp = 0;
    if (!toReal(record.minValue(), min) || !toReal(record.maxValue(), max) || !toReal(record.step(), stp))
        return -1;
    return indexOn(device, record.propertyName(), speakerId, min, max, stp);
}

int CValueStrings::indexOn(const ADevice &device, const QString &name, quint16 speakerId, double minimum,
                           double maximum, double step)
{
    // The list depends only on the source; a device without a driver has no cache to key on
    // and is read every time.
    AController *owner = device.controller();
    CRemLib *remLib = owner ? owner->remLib() : nullptr;
    const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = remLib ? remLib->remoteDriver() : nullptr;
    const quorvel::RemLib::RemoteDriver::CDriverCache *cache = driver ? driver->driverCache() : nullptr;
    Source source;
    if (cache != nullptr) {
        source.cache = cache;
        source.generation = cache->generation();
        source.guid = device.driverGuid().value();
        source.name = name;
        source.speakerId = speakerId;
        source.minimum = minimum;
        source.maximum = maximum;
        source.step = step;
        const auto known = m_bySource.constFind(source);
        if (known != m_bySource.constEnd())
            return known.value();
    }
    const int index = listIndex(device, name, speakerId, minimum, maximum, step);
    if (cache != nullptr)
        m_bySource.insert(source, index);
    return index;
}

int CValueStrings::listIndex(const ADevice &device, const QString &name, quint16 speakerId, double minimum,
                             double maximum, double step)
{
    auto strings = std::make_shared<Strings>();
    if (device.valueStringList(name, speakerId, minimum, maximum, step, *strings) <= 0)
        return 0;
    const int existing = lookupEntry(strings.get());
    if (existing >= 1)
        return existing;
    const int index = m_nextIndex++;
    m_byContent.insert(contentHash(*strings), index);
    m_lists.insert(index, std::move(strings));
    return index;
}

int CValueStrings::index(quint16 deviceId, const QString &name, quint16 speakerId, const QVariant &minimum,
                         const QVariant &maximum, const QVariant &step, AController *controller)
{
    double min = 0;
    double max = 0;
    double stp = 0;
    if (!toReal(minimum, min) || !toReal(maximum, max) || !toReal(step, stp))
        return -1;
    return index(deviceId, name, speakerId, min, max, stp, controller);
}

int CValueStrings::index(quint16 deviceId, const DataModel::CDevicePropertyRecord &record, quint16 speakerId,
                         AController *controller)
{
    if (controller == nullptr)
        return -1;
    return index(deviceId, record.propertyName(), speakerId, record.minValue(), record.maxValue(), record.step(),
                 controller);
}

int CValueStrings::index(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, AController *controller)
{
    using namespace quorvel::RemLib::RemoteDriver;
    if (controller == nullptr)
        return -1;
    quint16 speakerId = 1;
    if (property.deviceChannel() != 0) {
        DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
        channel.setDeviceChannelId(
            quorvel::CoreLib::DataTypes::CDeviceChannelKey(property.deviceId(), property.deviceChannel()));
        if (!controller->getRecord(&channel))
            return -1;
        speakerId = channel.speakerSetupId() == 0 ? 1 : channel.speakerSetupId();
    }
    QVariant minimum = property.minValue();
    QVariant maximum = property.maxValue();
    QVariant step = property.step();
    const ValidMembers ranged = ValidMembers(ValidMinValue) | ValidMaxValue | ValidStep;
    if ((property.validMembers() & ranged) != ranged) {
        CRemLib *remLib = controller->remLib();
        if (remLib == nullptr || !remLib->devicePropertyRange(property, minimum, maximum, step))
            return -1;
    }
    return index(property.deviceId(), property.uniquePropertyName(), speakerId, minimum, maximum, step, controller);
}

QString CValueStrings::stringValue(int index, double value) const
{
    const auto found = m_lists.constFind(index);
    if (found == m_lists.constEnd())
        return QString();
    return (*found)->value(value, QString());
}

int CValueStrings::lookupEntry(const Strings *strings) const
{
    if (strings == nullptr)
        return -1;
    const uint hash = contentHash(*strings);
    for (auto it = m_byContent.constFind(hash); it != m_byContent.constEnd() && it.key() == hash; ++it) {
        const auto found = m_lists.constFind(it.value());
        if (found != m_lists.constEnd() && *found.value() == *strings)
            return it.value();
    }
    return -1;
}

uint CValueStrings::contentHash(const Strings &strings)
{
    // Over the pairs in key order (a map's order); qHash of a double takes 0 and -0 alike,
    // as the map's equality does.
    uint hash = uint(strings.size());
    for (auto it = strings.constBegin(); it != strings.constEnd(); ++it)
        hash = hash * 31u + (::qHash(it.key()) ^ (::qHash(it.value()) * 17u));
    return hash;
}

void CValueStrings::clear()
{
    m_bySource.clear();
    m_byContent.clear();
    m_lists.clear();
    m_nextIndex = 1;
}

} // namespace P7742::Controller
