#include "CDeviceProperty.h"

#include <QtDebug>

#include <cstring>

namespace quorvel::RemLib::RemoteDriver {

namespace {

// True when both hold the same plain value in place (same type, null state and bits), so
// that assigning one to the other would change nothing.
bool samePlainValue(const QVariant &a, const QVariant &b)
{
    const QVariant::Private &x = a.data_ptr();
    const QVariant::Private &y = b.data_ptr();
    if (x.type != y.type || x.is_shared || y.is_shared || x.is_null != y.is_null)
        return false;
    switch (x.type) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::Bool:
        return x.data.b == y.data.b;
    case QMetaType::Int:
        return x.data.i == y.data.i;
    case QMetaType::UInt:
        return x.data.u == y.data.u;
    case QMetaType::LongLong:
        return x.data.ll == y.data.ll;
    case QMetaType::ULongLong:
        return x.data.ull == y.data.ull;
    case QMetaType::Double:
        return std::memcmp(&x.data.d, &y.data.d, sizeof(double)) == 0;
    default:
        return false;
    }
}

// The property is filled again and again with what it holds: equal values are not copied.
void assign(QVariant &to, const QVariant &from)
{
    if (!samePlainValue(to, from))
        to = from;
}

void assign(QString &to, const QString &from)
{
    if (!to.isSharedWith(from))
        to = from;
}

} // namespace

CDeviceProperty::CDeviceProperty(QObject *parent)
    : QObject(parent)
{ }

CDeviceProperty::CDeviceProperty(const CDeviceProperty &other)
    : QObject(nullptr)
{
    *this = other;
}

CDeviceProperty::~CDeviceProperty() = default;

CDeviceProperty &CDeviceProperty::operator=(const CDeviceProperty &other)
{
    m_decimals = other.m_decimals;
    m_displayName = other.m_displayName;
    m_flags = other.m_flags;
    m_key = other.m_key;
    m_maxValue = other.m_maxValue;
    m_minValue = other.m_minValue;
    m_propertyType = other.m_propertyType;
    m_simpleControlType = other.m_simpleControlType;
    m_step = other.m_step;
    m_subName = other.m_subName;
    m_unit = other.m_unit;
    m_validMembers = other.m_validMembers;
    m_value = other.m_value;
    return *this;
}

bool CDeviceProperty::operator==(const CDeviceProperty &other) const
{
    return m_decimals == other.m_decimals && m_propertyType == other.m_propertyType &&
        m_simpleControlType == other.m_simpleControlType && m_flags == other.m_flags &&
        m_validMembers == other.m_validMembers && m_key == other.m_key &&
        m_minValue == other.m_minValue && m_maxValue == other.m_maxValue &&
        m_step == other.m_step && m_value == other.m_value && m_unit == other.m_unit &&
        m_displayName == other.m_displayName && m_subName == other.m_subName;
}

void CDeviceProperty::setKey(const CoreLib::DataTypes::CDevicePropertyKey &key)
{
    m_key = key;
    m_validMembers |= ValidDeviceId | ValidUniqueName | ValidDeviceChannel | ValidRecord;
}

void CDeviceProperty::setValue(const QVariant &value)
{
    assign(m_value, value);
    m_validMembers |= ValidValue;
}

void CDeviceProperty::setMinValue(const QVariant &value)
{
    assign(m_minValue, value);
    m_validMembers |= ValidMinValue;
}

void CDeviceProperty::setMaxValue(const QVariant &value)
{
    assign(m_maxValue, value);
    m_validMembers |= ValidMaxValue;
}

void CDeviceProperty::setStep(const QVariant &value)
{
    assign(m_step, value);
    m_validMembers |= ValidStep;
}

void CDeviceProperty::setRange(const QVariant &minValue, const QVariant &maxValue,
                               const QVariant &step)
{
    setMinValue(minValue);
    setMaxValue(maxValue);
    setStep(step);
}

void CDeviceProperty::setUnit(const QString &unit)
{
    assign(m_unit, unit);
    m_validMembers |= ValidUnit;
}

void CDeviceProperty::setPropertyName(const QString &uniqueName, const QString &displayName)
{
    m_key.setPropertyName(uniqueName);
    m_displayName = displayName;
    m_validMembers |= ValidUniqueName | ValidDisplayName;
}

void CDeviceProperty::setDisplayName(const QString &displayName)
{
    assign(m_displayName, displayName);
    m_validMembers |= ValidUniqueName | ValidDisplayName;
}

void CDeviceProperty::setSubName(const QString &subName)
{
    assign(m_subName, subName);
    m_validMembers |= ValidSubName;
}

void CDeviceProperty::setDecimals(int decimals)
{
    m_decimals = decimals;
    m_validMembers |= ValidDecimals;
}

void CDeviceProperty::setDeviceChannel(int channel)
{
    m_key.setChannelNumber(channel);
    m_validMembers |= ValidDeviceChannel;
}

void CDeviceProperty::setDeviceId(quint16 id)
{
    m_key.setDeviceId(id);
    m_validMembers |= ValidDeviceId;
}

void CDeviceProperty::setRecord(quint16 record)
{
    m_key.setRecordNumber(record);
    m_validMembers |= ValidRecord;
}

void CDeviceProperty::setFlags(PropertyFlags flags)
{
    m_flags = flags;
    m_validMembers |= ValidFlags;
}

void CDeviceProperty::modifyFlags(PropertyFlags set, PropertyFlags clear)
{
    m_flags = (m_flags | set) & ~clear;
}

void CDeviceProperty::setPropertyType(PropertyType type)
{
    m_propertyType = type;
    m_validMembers |= ValidPropertyType;
}

SimpleControlType CDeviceProperty::simpleControlType() const
{
    if (!(m_validMembers & ValidSimpleControlType))
        qWarning("Accessing non valid member 'simpleControlType' of CDeviceProperty!");
    return m_simpleControlType;
}

void CDeviceProperty::setSimpleControlType(SimpleControlType type)
{
    m_simpleControlType = type;
    m_validMembers |= ValidSimpleControlType;
}

} // namespace quorvel::RemLib::RemoteDriver
