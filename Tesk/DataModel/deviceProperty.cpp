// Device-property record: members, key and unique id, columns, the driver's property
// object and the three text forms.
#include "DataModel/deviceProperty.h"

#include "DataModel/textForm.h"

#include "CDeviceProperty.h"
#include "AControllerAccess.h"
#include "CApplicationContext.h"

#include <QDomElement>

namespace P7742::DataModel {

namespace {
const char kDevicePropertyUnit[] = "DataModel/deviceProperty";
using PropertyRec = CDevicePropertyRecord;
using Property = quorvel::RemLib::RemoteDriver::CDeviceProperty;
namespace RD = quorvel::RemLib::RemoteDriver;

// A decimal integer; false when the text is none.
bool decimal(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// The "OBJECT" element's view of a record: the record and the controller's driver data.
struct VaroObject
{
    const PropertyRec &record;
    int flags = 0;
    int address = 0;
    QString unit;
};

// One member taken from the driver's property object when it marks it valid.
struct DriverMember
{
    unsigned int validBit;
    void (*take)(PropertyRec &, const Property &);
};
} // namespace

struct PropertyRecordForms
{
    static TextFields<PropertyRec> element()
    {
        static const TextField<PropertyRec> fields[] = {
            {"m_propertyName", [](const PropertyRec &r) { return r.m_key.propertyName(); },
             [](PropertyRec &r, const QString &t) { r.setPropertyName(t); return true; }},
            {"m_displayName", [](const PropertyRec &r) { return r.m_displayName; },
             [](PropertyRec &r, const QString &t) { r.setDisplayName(t); return true; }},
            {"m_deviceChannel", [](const PropertyRec &r) { return QString::number(r.m_key.channelNumber()); },
             [](PropertyRec &r, const QString &t) {
                 int channel = 0;
                 const bool ok = decimal(t, channel);
                 r.setChannelNumber(channel);
                 return ok;
             }},
            {"m_recordNumber", [](const PropertyRec &r) { return QString::number(r.m_key.recordNumber()); },
             [](PropertyRec &r, const QString &t) {
                 int record = 0;
                 const bool ok = decimal(t, record);
                 r.setRecordNumber(record);
                 return ok;
             }},
            {"m_value", [](const PropertyRec &r) { return r.m_value.toString(); }, nullptr, writeRange, readValue},
            {"m_unit", [](const PropertyRec &r) { return r.m_unit; },
             [](PropertyRec &r, const QString &t) { r.setUnit(t); return true; }},
            {"m_controlType", [](const PropertyRec &r) { return QString::number(int(r.m_controlType)); },
             [](PropertyRec &r, const QString &t) {
                 int type = 0;
                 const bool ok = decimal(t, type);
                 r.setControlType(SimpleControlType(type));
                 return ok;
             }},
        };
        return fields;
    }

    static void writeRange(const PropertyRec &r, QDomElement &value)
    {
        value.setAttribute(QStringLiteral("m_minValue"), r.m_minValue.toString());
        value.setAttribute(QStringLiteral("m_maxValue"), r.m_maxValue.toString());
        value.setAttribute(QStringLiteral("m_step"), r.m_step.toString());
    }

    // Values come back as text; an empty range attribute leaves its member.
    static bool readValue(PropertyRec &r, const QDomElement &value)
    {
        r.setValue(value.text());
        const QString minimum = value.attribute(QStringLiteral("m_minValue"));
        const QString maximum = value.attribute(QStringLiteral("m_maxValue"));
        const QString step = value.attribute(QStringLiteral("m_step"));
        if (!minimum.isEmpty())
            r.setMinValue(minimum);
        if (!maximum.isEmpty())
            r.setMaxValue(maximum);
        if (!step.isEmpty())
            r.setStep(step);
        return true;
    }

    static TextFields<VaroObject> varoWrite()
    {
        static const TextField<VaroObject> fields[] = {
            {"Name", [](const VaroObject &o) { return o.record.m_key.propertyName(); }, nullptr},
            {"DispName", [](const VaroObject &o) { return o.record.m_displayName; }, nullptr},
            {"Address", [](const VaroObject &o) { return QString::number(uint(o.address), 16); }, nullptr},
            {"RecNo", [](const VaroObject &o) { return QString::number(o.record.m_key.recordNumber()); }, nullptr},
            {"ChannelNo", [](const VaroObject &o) { return QString::number(o.record.m_key.channelNumber()); }, nullptr},
            {"Value", [](const VaroObject &o) { return o.record.m_value.toString(); }, nullptr},
            {"Unit", [](const VaroObject &o) { return o.unit; }, nullptr},
            {"Flags", [](const VaroObject &o) { return QString::number(o.flags); }, nullptr},
        };
        return fields;
    }

    // In reading order; "Address", "Unit" and "Flags" are not read.
    static TextFields<PropertyRec> varoRead()
    {
        static const TextField<PropertyRec> fields[] = {
            {"Name", nullptr, [](PropertyRec &r, const QString &t) { r.setPropertyName(t); return true; }},
            {"DispName", nullptr, [](PropertyRec &r, const QString &t) {
                 r.setDisplayName(t);
                 return !r.m_key.propertyName().isEmpty() && !t.isEmpty();
             }},
            {"ChannelNo", nullptr, [](PropertyRec &r, const QString &t) {
                 int channel = 0;
                 if (!decimal(t, channel))
                     return false;
                 r.setChannelNumber(channel);
                 return true;
             }},
            {"RecNo", nullptr, [](PropertyRec &r, const QString &t) {
                 int record = 0;
                 if (!decimal(t, record))
                     return false;
                 r.setRecordNumber(record);
                 return true;
             }},
            {"Value", nullptr, [](PropertyRec &r, const QString &t) { r.setValue(t); return true; }},
        };
        return fields;
    }

    // "Name" is the display name, "UniqueName" the property name.
    static TextFields<PropertyRec> csv()
    {
        static const TextField<PropertyRec> fields[] = {
            {"Name", [](const PropertyRec &r) { return r.m_displayName; }, nullptr},
            {"UniqueName", [](const PropertyRec &r) { return r.m_key.propertyName(); }, nullptr},
            {"Channel", [](const PropertyRec &r) { return QString::number(r.m_key.channelNumber()); }, nullptr},
            {"Record", [](const PropertyRec &r) { return QString::number(r.m_key.recordNumber()); }, nullptr},
            {"Value", [](const PropertyRec &r) { return r.m_value.toString(); }, nullptr},
        };
        return fields;
    }

    static RecordColumns<PropertyRec> columns()
    {
        static const RecordColumn<PropertyRec> rows[] = {
            {PropertyRec::M_DisplayName, [](const PropertyRec &r) { return QVariant(r.m_displayName); },
             [](PropertyRec &r, const QVariant &v) { r.setDisplayName(v.toString()); return false; }},
            {VM_UniqueId, [](const PropertyRec &r) { return QVariant(r.m_key.channelNumber()); },
             [](PropertyRec &r, const QVariant &v) { r.setChannelNumber(v.toInt()); return true; }},
            {VM_UniqueId, [](const PropertyRec &r) { return QVariant(int(r.m_key.recordNumber())); },
             [](PropertyRec &r, const QVariant &v) { r.setRecordNumber(v.toInt()); return false; }},
            {PropertyRec::M_Value, [](const PropertyRec &r) { return r.m_value; },
             [](PropertyRec &r, const QVariant &v) { r.setValue(v); return false; }},
        };
        return {0, rows};
    }

    static const DriverMember *driverMembers(int &count)
    {
        static const DriverMember rows[] = {
            {RD::ValidDeviceId, [](PropertyRec &r, const Property &p) { r.setDeviceId(p.deviceId()); }},
            {RD::ValidUniqueName, [](PropertyRec &r, const Property &p) { r.setPropertyName(p.uniquePropertyName()); }},
            {RD::ValidDisplayName, [](PropertyRec &r, const Property &p) { r.setDisplayName(p.displayName()); }},
            {RD::ValidSubName, [](PropertyRec &r, const Property &p) { r.setSecondDisplayName(p.subName()); }},
            {RD::ValidDeviceChannel, [](PropertyRec &r, const Property &p) { r.setChannelNumber(p.deviceChannel()); }},
            {RD::ValidRecord, [](PropertyRec &r, const Property &p) { r.setRecordNumber(p.record()); }},
            {RD::ValidValue, [](PropertyRec &r, const Property &p) { r.setValue(p.value()); }},
            {RD::ValidMinValue, [](PropertyRec &r, const Property &p) { r.setMinValue(p.minValue()); }},
            {RD::ValidMaxValue, [](PropertyRec &r, const Property &p) { r.setMaxValue(p.maxValue()); }},
            {RD::ValidStep, [](PropertyRec &r, const Property &p) { r.setStep(p.step()); }},
            {RD::ValidDecimals, [](PropertyRec &r, const Property &p) { r.setDecimals(p.decimals()); }},
            {RD::ValidUnit, [](PropertyRec &r, const Property &p) { r.setUnit(p.unit()); }},
            {RD::ValidFlags, [](PropertyRec &r, const Property &p) {
                 r.setFlags(DevicePropertyFlags(QFlag(int(uint(p.flags())))));
             }},
            {RD::ValidSimpleControlType, [](PropertyRec &r, const Property &p) { r.setControlType(p.simpleControlType()); }},
        };
        count = int(std::size(rows));
        return rows;
    }
};

CDevicePropertyRecord::CDevicePropertyRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_DeviceProperty, validMembers, parent)
{
    registerClass();
}

void CDevicePropertyRecord::registerClass()
{
    registerRecordMetaType<CDevicePropertyRecord>("P7742::DataModel::CDevicePropertyRecord", "CDevicePropertyRecord");
}

CDevicePropertyRecord::CDevicePropertyRecord(const CDevicePropertyRecord &other)
    : ARecord(other)
    , m_idText(other.m_idText)
{
    copyMembersFrom(other, ~0ull);
}

CDevicePropertyRecord &CDevicePropertyRecord::operator=(const CDevicePropertyRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    m_idText = other.m_idText;
    return *this;
}

bool CDevicePropertyRecord::operator==(const CDevicePropertyRecord &other) const
{
    return sameMembersIn(other, ~0ull & ~M_ReferenceCount);
}

RecordMemberTable CDevicePropertyRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&PropertyRec::m_value>(M_Value),
        recordMember<&PropertyRec::m_minValue>(M_Min),
        recordMember<&PropertyRec::m_maxValue>(M_Max),
        recordMember<&PropertyRec::m_step>(M_Step),
        recordMember<&PropertyRec::m_unit>(M_Unit),
        recordMember<&PropertyRec::m_decimals>(M_Decimals),
        recordMember<&PropertyRec::m_displayName>(M_DisplayName),
        recordMember<&PropertyRec::m_secondDisplayName>(M_SecondDisplayName),
        recordMember<&PropertyRec::m_controlType>(M_ControlType),
        recordMember<&PropertyRec::m_propertyType>(M_PropertyType),
        recordMember<&PropertyRec::m_unitType>(M_UnitType),
        recordMember<&PropertyRec::m_valueStringIndex>(M_ValueStringIndex),
        recordMember<&PropertyRec::m_flags>(M_Flags),
        recordMember<&PropertyRec::m_key>(VM_UniqueId),
        recordMember<&PropertyRec::m_pollingActiveCount>(M_ReferenceCount),
        recordMember<&PropertyRec::m_monitorCount>(M_ReferenceCount),
    };
    return {rows, int(std::size(rows))};
}

void CDevicePropertyRecord::setKey(const DevicePropertyKey &key)
{
    m_key = key;
    m_idText.followKey();
    addValidMembers(VM_UniqueId);
}

void CDevicePropertyRecord::setUniqueId(const QVariant &id)
{
    setKey(DevicePropertyKey(id.toString()));
}

void CDevicePropertyRecord::setReferenceCount(int monitorCount, int pollingActiveCount)
{
    m_monitorCount = monitorCount;
    m_pollingActiveCount = pollingActiveCount;
    addValidMembers(M_ReferenceCount);
}

bool CDevicePropertyRecord::toDeviceProperty(DeviceProperty &property) const
{
    property.setDeviceId(m_key.deviceId());
    property.setDeviceChannel(m_key.channelNumber());
    property.setPropertyName(m_key.propertyName(), m_displayName);
    property.setRecord(m_key.recordNumber());
    property.setSubName(m_secondDisplayName);
    property.setValue(m_value);
    property.setMinValue(m_minValue);
    property.setMaxValue(m_maxValue);
    property.setStep(m_step);
    property.setDecimals(m_decimals);
    property.setUnit(m_unit);
    property.setFlags(RD::PropertyFlags(QFlag(int(m_flags))));
    property.setSimpleControlType(m_controlType);
    return true;
}

void CDevicePropertyRecord::fromDeviceProperty(const DeviceProperty &property)
{
    int count = 0;
    const DriverMember *rows = PropertyRecordForms::driverMembers(count);
    const uint valid = uint(property.validMembers());
    for (int i = 0; i < count; ++i)
        if (valid & rows[i].validBit)
            rows[i].take(*this, property);
}

unsigned long long CDevicePropertyRecord::columnValidMember(int column) const
{
    return PropertyRecordForms::columns().validMember(column, kDevicePropertyUnit, __LINE__, false);
}

QVariant CDevicePropertyRecord::columnValue(int column) const
{
    return PropertyRecordForms::columns().value(*this, column, kDevicePropertyUnit, __LINE__);
}

bool CDevicePropertyRecord::setColumnValue(int column, const QVariant &value)
{
    return PropertyRecordForms::columns().set(*this, column, value, kDevicePropertyUnit, __LINE__);
}

QDomElement CDevicePropertyRecord::toXML(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CDevicePropertyRecord"));
    parent.appendChild(element);
    TextForm::writeChildren(element, *this, PropertyRecordForms::element());
    return element;
}

bool CDevicePropertyRecord::fromXML(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("CDevicePropertyRecord"))
        return false;
    if (!TextForm::readChildren(node, *this, PropertyRecordForms::element()))
        return false;
    return !m_key.propertyName().isEmpty();
}

QDomElement CDevicePropertyRecord::toVaroObject(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("OBJECT"));
    parent.appendChild(element);
    const Controller::AControllerAccess *controller = Controller::CApplicationContext::controller();
    VaroObject object{*this, 0, 0, QString()};
    if (controller
        && controller->devicePropertyEx(m_key.deviceId(), m_key.toString(), object.flags, object.address, object.unit))
        TextForm::writeAttributes(element, object, PropertyRecordForms::varoWrite());
    return element;
}

bool CDevicePropertyRecord::fromVaroObject(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("OBJECT"))
        return false;
    return TextForm::readAttributes(node.toElement(), *this, PropertyRecordForms::varoRead());
}

void CDevicePropertyRecord::csvHeader(QString &text)
{
    text = TextForm::headerLine(PropertyRecordForms::csv(), QLatin1Char('\t'), QLatin1Char('\n'));
}

void CDevicePropertyRecord::toCSV(QString &text) const
{
    TextForm::appendLine(text, *this, PropertyRecordForms::csv(), QLatin1Char('\t'), QLatin1Char('\n'));
}

// ---- CDeviceFlagsPropertyRecord

CDeviceFlagsPropertyRecord::CDeviceFlagsPropertyRecord(unsigned long long validMembers, QObject *parent)
    : CDevicePropertyRecord(validMembers, parent)
{ }

CDeviceFlagsPropertyRecord::CDeviceFlagsPropertyRecord(const CDeviceFlagsPropertyRecord &other)
    : CDevicePropertyRecord(other)
    , m_deviceFlags(other.m_deviceFlags)
{ }

CDeviceFlagsPropertyRecord &CDeviceFlagsPropertyRecord::operator=(const CDeviceFlagsPropertyRecord &other)
{
    CDevicePropertyRecord::operator=(other);
    m_deviceFlags = other.m_deviceFlags;
    return *this;
}

bool CDeviceFlagsPropertyRecord::operator==(const CDeviceFlagsPropertyRecord &other) const
{
    return m_deviceFlags == other.m_deviceFlags && CDevicePropertyRecord::operator==(other);
}

} // namespace P7742::DataModel
