// Device-property entries: the stored property and its unit and speaker-id kinds, in
// memory only.
#include "DataModel/deviceProperty.h"

#include <atomic>

namespace P7742::DataModel {

namespace {
std::atomic<quint64> g_entriesMade{ 0 };

using PropertyRec = CDevicePropertyRecord;

// Taken from a record before the value: the names.
constexpr unsigned long long kPropertyNames = PropertyRec::M_DisplayName | PropertyRec::M_SecondDisplayName;
// Taken after the value, each when it differs.
constexpr unsigned long long kPropertyAfterValue = PropertyRec::M_Min | PropertyRec::M_Max | PropertyRec::M_Step | PropertyRec::M_Unit | PropertyRec::M_Decimals
    | PropertyRec::M_ControlType | PropertyRec::M_Flags | PropertyRec::M_ValueStringIndex;
// Filled into a record from the stored values (the value goes through value()).
constexpr unsigned long long kPropertyFilled = kPropertyNames | kPropertyAfterValue | PropertyRec::M_PropertyType | PropertyRec::M_UnitType;
// Compared by operator==: the key and the stored values but the value-string index.
constexpr unsigned long long kPropertyCompared = (kPropertyFilled & ~PropertyRec::M_ValueStringIndex) | PropertyRec::M_Value | VM_UniqueId;
} // namespace

CDevicePropertyData::CDevicePropertyData(QObject *parent)
    : ADataModelEntry(parent)
{
    m_values.setPropertyType(PropertyRec::PT_Property);
    g_entriesMade.fetch_add(1, std::memory_order_relaxed);
}

CDevicePropertyData::CDevicePropertyData(const CDevicePropertyData &other)
    : ADataModelEntry(other)
    , m_values(other.m_values)
    , m_useCount(other.m_useCount)
{
    g_entriesMade.fetch_add(1, std::memory_order_relaxed);
}

CDevicePropertyData &CDevicePropertyData::operator=(const CDevicePropertyData &other)
{
    g_entriesMade.fetch_add(1, std::memory_order_relaxed);
    m_values = other.m_values;
    m_useCount = other.m_useCount;
    return *this;
}

CDevicePropertyData::~CDevicePropertyData() = default;

quint64 CDevicePropertyData::entriesMade()
{
    return g_entriesMade.load(std::memory_order_relaxed);
}

CDevicePropertyData *CDevicePropertyData::createObject(DevicePropertyType type, UnitType unitType)
{
    switch (type) {
    case PropertyRec::PT_Property:
        return new CDevicePropertyData();
    case PropertyRec::PT_Unit:
        return unitType == UnitType::None ? nullptr : new CDevicePropertyDataUnit(unitType);
    case PropertyRec::PT_SpeakerId:
        return new CDevicePropertyDataSpeakerId();
    default:
        return nullptr;
    }
}

bool CDevicePropertyData::canCreate(DevicePropertyType type, UnitType unitType)
{
    switch (type) {
    case PropertyRec::PT_Property:
    case PropertyRec::PT_SpeakerId:
        return true;
    case PropertyRec::PT_Unit:
        return unitType != UnitType::None;
    default:
        return false;
    }
}

bool CDevicePropertyData::operator==(const CDevicePropertyData &other) const
{
    return m_values.sameMembersIn(other.m_values, kPropertyCompared);
}

void CDevicePropertyData::setValue(const QVariant &value)
{
    m_values.setValue(value);
}

QVariant CDevicePropertyData::value() const
{
    return m_values.value();
}

unsigned long long CDevicePropertyData::fillEntry(const ARecord *record)
{
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    if (!property)
        return 0;
    const unsigned long long given = property->validMembers();
    unsigned long long changed = m_values.takeMembersFrom(*property, given & kPropertyNames);
    // A value that arrives while the property is not loaded counts as a change.
    if ((given & PropertyRec::M_Value) && !(value() == property->value() && m_values.isLoaded())) {
        setValue(property->value());
        changed |= PropertyRec::M_Value;
    }
    return changed | m_values.takeMembersFrom(*property, given & kPropertyAfterValue);
}

void CDevicePropertyData::fillNewEntry(const CDevicePropertyRecord &record)
{
    const unsigned long long given = record.validMembers();
    m_values.copyMembersFrom(record, given & kPropertyNames);
    // A new entry is not loaded yet: its value is taken without comparing it first.
    if ((given & PropertyRec::M_Value) && !(m_values.isLoaded() && value() == record.value()))
        setValue(record.value());
    m_values.copyMembersFrom(record, given & kPropertyAfterValue);
}

bool CDevicePropertyData::fillRecord(ARecord *record) const
{
    auto *property = qobject_cast<CDevicePropertyRecord *>(record);
    if (!property)
        return false;
    fillRecordEx(property, property->validMembers());
    return true;
}

void CDevicePropertyData::fillRecordEx(CDevicePropertyRecord *record, unsigned long long mask) const
{
    if (!record)
        return;
    record->copyMembersFrom(m_values, mask & kPropertyFilled);
    record->addValidMembers(mask & kPropertyFilled);
    if (mask & PropertyRec::M_Value)
        record->setValue(value());
}

bool CDevicePropertyData::serialize(bool, unsigned long long, const QString &, unsigned long long *)
{
    return true;
}

QString CDevicePropertyData::tableName() const
{
    return QString();
}

VersionPair CDevicePropertyData::tableVersion() const
{
    return VersionPair(0, 0);
}

// ---- CDevicePropertyDataUnit

CDevicePropertyDataUnit::CDevicePropertyDataUnit(UnitType unitType, QObject *parent)
    : CDevicePropertyData(parent)
    , m_unitType(unitType)
{ }

bool CDevicePropertyDataUnit::operator==(const CDevicePropertyData &other) const
{
    const auto *unit = qobject_cast<const CDevicePropertyDataUnit *>(&other);
    return unit && unit->m_unitType == m_unitType && CDevicePropertyData::operator==(other);
}

bool CDevicePropertyDataUnit::fillRecord(ARecord *record) const
{
    if (!CDevicePropertyData::fillRecord(record))
        return false;
    auto *property = static_cast<CDevicePropertyRecord *>(record);
    if (property->validMembers() & PropertyRec::M_UnitType)
        property->setUnitType(m_unitType);
    return true;
}

// ---- CDevicePropertyDataSpeakerId

CDevicePropertyDataSpeakerId::CDevicePropertyDataSpeakerId(QObject *parent)
    : CDevicePropertyData(parent)
{ }

bool CDevicePropertyDataSpeakerId::operator==(const CDevicePropertyData &other) const
{
    const auto *speaker = qobject_cast<const CDevicePropertyDataSpeakerId *>(&other);
    return speaker && speaker->m_valueList == m_valueList && CDevicePropertyData::operator==(other);
}

bool CDevicePropertyDataSpeakerId::addToValueList(const QVariant &value)
{
    bool ok = false;
    const quint16 id = quint16(value.toInt(&ok));
    if (!ok)
        return false;
    if (!m_valueList.contains(id))
        m_valueList.append(id);
    return true;
}

void CDevicePropertyDataSpeakerId::clearValueList()
{
    m_valueList.clear();
}

bool CDevicePropertyDataSpeakerId::removeFromValueList(const QVariant &value)
{
    bool ok = false;
    const quint16 id = quint16(value.toInt(&ok));
    if (!ok)
        return false;
    m_valueList.removeOne(id);
    return true;
}

bool CDevicePropertyDataSpeakerId::valueList(QList<QVariant> &list) const
{
    for (quint16 id : m_valueList)
        list.append(int(id));
    return true;
}

unsigned long long CDevicePropertyDataSpeakerId::fillEntry(const ARecord *record)
{
    unsigned long long changed = CDevicePropertyData::fillEntry(record);
    if (!record || !(record->validMembers() & PropertyRec::M_ValueList) || !record->hasValueList())
        return changed;
    QList<QVariant> ids;
    record->valueList(ids);
    clearValueList();
    for (const QVariant &id : qAsConst(ids))
        addToValueList(id);
    return changed | PropertyRec::M_ValueList;
}

bool CDevicePropertyDataSpeakerId::fillRecord(ARecord *record) const
{
    if (!CDevicePropertyData::fillRecord(record))
        return false;
    if (record->validMembers() & PropertyRec::M_ValueList)
        for (quint16 id : m_valueList)
            record->addToValueList(int(id));
    return true;
}

} // namespace P7742::DataModel
