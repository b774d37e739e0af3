#include "COcaDeviceModels.h"

#include "COcaDeviceProperty.h"
#include "COcaLib.h"
#include "qvOcaFilterLxProperty.h"

#include "dataTypes/CDevicePropertyKey.h"

#include <array>

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CDevicePropertyKey;
using Proxy::COcaFilterLxProperty;

namespace {

using Row = OcaDeviceModelRow;
const Row unknownRow { 0, 0, 0, 0, false, Row::AccessBase };
const Row vantorRow { 161, 0, 1, 6, false, Row::AccessBase };
const Row tovanRow { 7, 0xA700FF07, 4, 71, true, Row::AccessNotOldTovan };
const Row lxRow { 8, 0xA700FF08, 4, 71, true, Row::AccessNotVersion0 };
const Row pessaRow { 9, 0xA700FF09, 4, 71, true, Row::AccessBase };
const Row ulvoRow { 10, 0xA700FF0A, 4, 71, true, Row::AccessBase };
const Row wendoRow { 11, 0xA700FF0B, 4, 71, true, Row::AccessBase };

template<typename T> AOcaDevice *makeDriverForm(COcaDriver *driver, QObject *parent)
{
    return new T(driver, parent);
}
template<typename T>
AOcaDevice *makeAddressForm(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                            COcaDriver *driver, QObject *parent)
{
    return new T(address, ident, driver, parent);
}

struct Maker
{
    quint8 modelByte;
    AOcaDevice *(*driverForm)(COcaDriver *, QObject *);
    AOcaDevice *(*addressForm)(const COcaDeviceAddress &, const COcaDeviceIdent &, COcaDriver *,
                               QObject *);
};
template<typename T> constexpr Maker maker(quint8 modelByte)
{
    return { modelByte, &makeDriverForm<T>, &makeAddressForm<T> };
}
constexpr std::array<Maker, 6> makers {
    maker<COcaDeviceTovan>(7),   maker<COcaDeviceLx>(8),    maker<COcaDevicePessa>(9),
    maker<COcaDeviceUlvo>(10),   maker<COcaDeviceWendo>(11), maker<COcaDeviceVantor>(161),
};

const Maker *findMaker(quint8 modelByte)
{
    for (const Maker &m : makers) {
        if (m.modelByte == modelByte) {
            return &m;
        }
    }
    return nullptr;
}

quint64 bandKeyOf(DeviceUniqueId deviceId, const COcaObjectNumber &number)
{
    return quint64(deviceId) | (quint64(number.channelNumber()) << 16) |
        (quint64(number.recordNumber()) << 32);
}

// Writes a value into the band record's field of the property id.
void setParameter(COcaFilterLxProperty::PropertyId id, CqvOcaFilterLxBand &band,
                  const QVariant &value)
{
    using P = COcaFilterLxProperty;
    switch (id) {
    case P::Shape:
        band.shape = OcaParametricEQShape(value.toInt());
        break;
    case P::FilterEnabled:
        band.filterEnabled = value.toBool();
        break;
    case P::PassbandGain:
        band.passbandGain = value.toFloat();
        break;
    case P::SecondPassbandGain:
        band.secondPassbandGain = value.toFloat();
        break;
    case P::Frequency:
        band.frequency = value.toFloat();
        break;
    case P::SecondFrequency:
        band.secondFrequency = value.toFloat();
        break;
    case P::Q:
        band.q = value.toFloat();
        break;
    case P::SecondQ:
        band.secondQ = value.toFloat();
        break;
    case P::Order:
        band.order = std::uint8_t(value.toInt());
        break;
    case P::SecondOrder:
        band.secondOrder = std::uint8_t(value.toInt());
        break;
    case P::NoProperty:
        break;
    }
}

} // namespace

AOcaDevice *createModel(quint8 modelByte, COcaDriver *driver, QObject *parent)
{
    const Maker *m = findMaker(modelByte);
    return m != nullptr ? m->driverForm(driver, parent) : nullptr;
}

AOcaDevice *createModel(quint8 modelByte, const COcaDeviceAddress &address,
                        const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent)
{
    const Maker *m = findMaker(modelByte);
    return m != nullptr ? m->addressForm(address, ident, driver, parent)
                        : new COcaDeviceUnknown(address, ident, driver, parent);
}

// --- AOcaDeviceModel

AOcaDeviceModel::AOcaDeviceModel(const OcaDeviceModelRow &row, COcaDriver *driver,
                                 QObject *parent)
    : AOcaDevice(driver, parent)
    , m_row(row)
{
    resizeChannels(row.channels);
    if (row.templateGuid != 0) {
        m_driverGuid = determineDriverGuid(CDeviceGuid(row.templateGuid));
    }
}

AOcaDeviceModel::AOcaDeviceModel(const OcaDeviceModelRow &row, const COcaDeviceAddress &address,
                                 const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent)
    : AOcaDevice(address, ident, driver, parent)
    , m_row(row)
{
    fillChannels(row.channels, row.speakerId);
    if (row.templateGuid != 0) {
        m_driverGuid = determineDriverGuid(CDeviceGuid(ident.m_guid));
    }
}

bool AOcaDeviceModel::setIdent(const COcaDeviceIdent &ident)
{
    if (!m_row.identCheck) {
        return AOcaDevice::setIdent(ident);
    }
    const CDeviceGuid guid(ident.m_guid);
    if (guid.isNull() || guid.modelCode() != m_row.modelByte) {
        return false;
    }
    setIdentFields(ident);
    m_driverGuid = determineDriverGuid(guid);
    return true;
}

bool AOcaDeviceModel::setAccessLevel(quint8 level)
{
    if ((m_row.accessRule == Row::AccessNotOldTovan && isOldTovanVersion()) ||
        (m_row.accessRule == Row::AccessNotVersion0 && m_driverGuid.version() == 0)) {
        return false;
    }
    return setAccessLevelBase(level);
}

// --- the plain models

COcaDeviceUnknown::COcaDeviceUnknown(COcaDriver *driver, QObject *parent)
    : AOcaDeviceModel(unknownRow, driver, parent)
{ }

COcaDeviceUnknown::COcaDeviceUnknown(const COcaDeviceAddress &address,
                                     const COcaDeviceIdent &ident, COcaDriver *driver,
                                     QObject *parent)
    : AOcaDeviceModel(unknownRow, address, ident, driver, parent)
{ }

COcaDeviceUnknown::COcaDeviceUnknown(const COcaDeviceUnknown &other)
    : AOcaDeviceModel(other)
{
    resizeChannels(0);
}

COcaDeviceVantor::COcaDeviceVantor(COcaDriver *driver, QObject *parent)
    : AOcaDeviceModel(vantorRow, driver, parent)
{ }

COcaDeviceVantor::COcaDeviceVantor(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                                   COcaDriver *driver, QObject *parent)
    : AOcaDeviceModel(vantorRow, address, ident, driver, parent)
{ }

// --- AOcaDeviceLx

const char *const AOcaDeviceLx::eqFunctions[10] = {
    "Eq_Enable", "Eq_Mode", "Eq_Fg",     "Eq_Q",      "Eq_Vdb",
    "Eq_Order",  "Eq_Fg2",  "Eq_Q2",     "Eq_Order2", "Eq_Vdb2",
};

AOcaDeviceLx::AOcaDeviceLx(const OcaDeviceModelRow &row, COcaDriver *driver, QObject *parent)
    : AOcaDeviceModel(row, driver, parent)
{ }

AOcaDeviceLx::AOcaDeviceLx(const OcaDeviceModelRow &row, const COcaDeviceAddress &address,
                           const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent)
    : AOcaDeviceModel(row, address, ident, driver, parent)
{ }

AOcaDeviceLx::AOcaDeviceLx(const AOcaDeviceLx &other)
    : AOcaDeviceModel(other)
{ }

AOcaDeviceLx::~AOcaDeviceLx() = default;

int AOcaDeviceLx::bandUsers(quint64 bandKey) const
{
    std::lock_guard<std::mutex> locker(m_bandMutex);
    const auto it = m_bandCache.find(bandKey);
    return it == m_bandCache.end() ? 0 : it->second->users;
}

bool AOcaDeviceLx::bandHasData(quint64 bandKey) const
{
    std::lock_guard<std::mutex> locker(m_bandMutex);
    const auto it = m_bandCache.find(bandKey);
    return it != m_bandCache.end() && it->second->hasData;
}

void AOcaDeviceLx::propertyCreated(uint ono, COcaDeviceProperty *created)
{
    if (qobject_cast<COcaFilterLxProperty *>(created) == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> locker(m_bandMutex);
    std::unique_ptr<CEqBandData> &entry =
        m_bandCache[bandKeyOf(m_deviceId, ono)];
    if (!entry) {
        entry = std::make_unique<CEqBandData>();
    }
    ++entry->users;
}

void AOcaDeviceLx::removeProperty(uint ono, bool deleteLater)
{
    COcaLibLock lock;
    if (qobject_cast<COcaFilterLxProperty *>(property(ono)) != nullptr) {
        std::lock_guard<std::mutex> locker(m_bandMutex);
        const auto it = m_bandCache.find(bandKeyOf(m_deviceId, ono));
        if (it != m_bandCache.end() && --it->second->users == 0) {
            m_bandCache.erase(it);
        }
    }
    AOcaDevice::removeProperty(ono, deleteLater);
}

void AOcaDeviceLx::onEqBandChanged(uint ono, const CqvOcaFilterLxBand *band)
{
    if (band == nullptr) {
        return;
    }
    COcaLibLock lock;
    const COcaObjectNumber number(ono);
    {
        std::lock_guard<std::mutex> locker(m_bandMutex);
        const auto it = m_bandCache.find(bandKeyOf(m_deviceId, number));
        if (it != m_bandCache.end()) {
            it->second->band = *band;
            it->second->hasData = true;
        }
    }
    CDevicePropertyKey key;
    key.setDeviceId(m_address.remId());
    key.setChannelNumber(int(number.channelNumber()));
    key.setRecordNumber(quint16(number.recordNumber()));
    for (const char *name : eqFunctions) {
        key.setPropertyName(QString::fromLatin1(name));
        COcaObjectNumber member;
        if (!createOno(member, key, 0)) {
            continue;
        }
        if (auto *eq = qobject_cast<COcaFilterLxProperty *>(property(member))) {
            eq->onEqValueChanged(band);
        }
    }
}

void AOcaDeviceLx::onValueChanged(uint ono, QVariant newValue, QVariant oldValue)
{
    COcaLibLock lock;
    if (auto *eq = qobject_cast<COcaFilterLxProperty *>(property(ono))) {
        std::lock_guard<std::mutex> locker(m_bandMutex);
        const auto it = m_bandCache.find(bandKeyOf(m_deviceId, ono));
        if (it != m_bandCache.end()) {
            setParameter(eq->propertyId(), it->second->band, newValue);
        }
    }
    AOcaDevice::onValueChanged(ono, newValue, oldValue);
}

bool AOcaDeviceLx::monitorPropertyHelper(bool on, COcaDeviceProperty *target)
{
    if (target == nullptr) {
        return false;
    }
    if (!on) {
        return target->subscriptionIs(false) ? true
                                             : AOcaDevice::monitorPropertyHelper(false, target);
    }
    if (target->subscriptionIs(true)) {
        return true;
    }
    if (!AOcaDevice::monitorPropertyHelper(true, target)) {
        return false;
    }
    auto *eq = qobject_cast<COcaFilterLxProperty *>(target);
    if (eq == nullptr) {
        return true;
    }
    CqvOcaFilterLxBand cached;
    bool hasData = false;
    {
        std::lock_guard<std::mutex> locker(m_bandMutex);
        const auto it = m_bandCache.find(bandKeyOf(m_deviceId, eq->objectNumber()));
        if (it != m_bandCache.end() && it->second->hasData) {
            cached = it->second->band;
            hasData = true;
        }
    }
    if (hasData) {
        eq->onEqValueChanged(&cached);
    }
    return true;
}

// --- the Lx models

#define TOLVAR_LX_CONSTRUCTORS(Name, row)                                                          \
    Name::Name(COcaDriver *driver, QObject *parent)                                                \
        : AOcaDeviceLx(row, driver, parent)                                                        \
    { }                                                                                            \
    Name::Name(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,                     \
               COcaDriver *driver, QObject *parent)                                                \
        : AOcaDeviceLx(row, address, ident, driver, parent)                                        \
    { }

TOLVAR_LX_CONSTRUCTORS(COcaDeviceTovan, tovanRow)
TOLVAR_LX_CONSTRUCTORS(COcaDeviceLx, lxRow)
TOLVAR_LX_CONSTRUCTORS(COcaDevicePessa, pessaRow)
TOLVAR_LX_CONSTRUCTORS(COcaDeviceUlvo, ulvoRow)
TOLVAR_LX_CONSTRUCTORS(COcaDeviceWendo, wendoRow)

#undef TOLVAR_LX_CONSTRUCTORS

} // namespace quorvel::RemLib::OcaLib
