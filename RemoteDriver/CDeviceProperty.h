#pragma once

#include "DriverTypes.h"
#include "drovna_global.h"

#include "dataTypes/CDevicePropertyKey.h"

#include <QObject>
#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {

// One property of one device: key, value, range, presentation and flags.
class DROVNA_EXPORT CDeviceProperty : public QObject
{
public:
    explicit CDeviceProperty(QObject *parent = nullptr);
    // Copies have no parent.
    CDeviceProperty(const CDeviceProperty &other);
    CDeviceProperty &operator=(const CDeviceProperty &other);
    ~CDeviceProperty() override;
    bool operator==(const CDeviceProperty &other) const;
    bool operator!=(const CDeviceProperty &other) const { return !(*this == other); }

    const CoreLib::DataTypes::CDevicePropertyKey &key() const { return m_key; }
    void setKey(const CoreLib::DataTypes::CDevicePropertyKey &key);
    ValidMembers validMembers() const { return m_validMembers; }
    void setValidMembers(ValidMembers members) { m_validMembers = members; }

    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value);
    const QVariant &minValue() const { return m_minValue; }
    void setMinValue(const QVariant &value);
    const QVariant &maxValue() const { return m_maxValue; }
    void setMaxValue(const QVariant &value);
    const QVariant &step() const { return m_step; }
    void setStep(const QVariant &value);
    void setRange(const QVariant &minValue, const QVariant &maxValue, const QVariant &step);

    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    QString uniquePropertyName() const { return m_key.propertyName(); }
    const QString &displayName() const { return m_displayName; }
    void setPropertyName(const QString &uniqueName, const QString &displayName);
    // The display name for the unique name the key holds already.
    void setDisplayName(const QString &displayName);
    const QString &subName() const { return m_subName; }
    void setSubName(const QString &subName);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    int deviceChannel() const { return m_key.channelNumber(); }
    void setDeviceChannel(int channel);
    quint16 deviceId() const { return m_key.deviceId(); }
    void setDeviceId(quint16 id);
    quint16 record() const { return m_key.recordNumber(); }
    void setRecord(quint16 record);

    PropertyFlags flags() const { return m_flags; }
    void setFlags(PropertyFlags flags);
    // flags = (flags | set) & ~clear; the valid members stay.
    void modifyFlags(PropertyFlags set, PropertyFlags clear);
    PropertyType propertyType() const { return m_propertyType; }
    void setPropertyType(PropertyType type);
    // Warns when the member holds no data.
    SimpleControlType simpleControlType() const;
    void setSimpleControlType(SimpleControlType type);

private:
    int m_decimals = 0;
    QString m_displayName;
    PropertyFlags m_flags;
    CoreLib::DataTypes::CDevicePropertyKey m_key;
    QVariant m_maxValue;
    QVariant m_minValue;
    PropertyType m_propertyType = ObjectTypeUndefined;
    SimpleControlType m_simpleControlType = SimpleControlNone;
    QVariant m_step;
    QString m_subName;
    QString m_unit;
    ValidMembers m_validMembers = ValidRecord;
    QVariant m_value;
};

} // namespace quorvel::RemLib::RemoteDriver
