// Device record: members, flag words, model tests, columns and the two XML forms.
#include "DataModel/device.h"

#include "DataModel/textForm.h"

#include "dataTypes/CInvalidArgException.h"

#include <QDomElement>

namespace P7742::DataModel {

namespace {
const char kDeviceUnit[] = "DataModel/device";
using Rec = CDeviceRecord;
using quorvel::CoreLib::deviceEnumToString;
using quorvel::CoreLib::deviceStringToEnum;

// Members compared by operator==: all but driver GUID, flags and status.
constexpr unsigned long long kComparedMembers = Rec::M_RemId | Rec::M_Model | Rec::M_Name | Rec::M_FirmwareString
    | Rec::M_InterfaceName | Rec::M_InterfaceId | Rec::M_Guid | Rec::M_ChannelCount | Rec::M_OutputMode
    | Rec::M_InputMode;

QString modelName(DeviceType type)
{
    return deviceEnumToString(type);
}
} // namespace

// Text forms of the device record; a friend, so the tables reach the members.
struct DeviceRecordForms
{
    static TextFields<Rec> clipboard()
    {
        static const TextField<Rec> fields[] = {
            {"m_modelName", [](const Rec &r) { return modelName(r.m_model); },
             [](Rec &r, const QString &t) { r.setModel(deviceStringToEnum(t)); return true; }},
            {"m_name", [](const Rec &r) { return r.m_name; },
             [](Rec &r, const QString &t) { r.setName(t); return true; }},
            {"m_firmwareString", [](const Rec &r) { return r.m_firmwareString; },
             [](Rec &r, const QString &t) { r.setFirmwareString(t); return true; }},
            // The clipboard nests the device's property records here; they are not the device's.
            {"CDevicePropertyRecord", nullptr, nullptr},
        };
        return fields;
    }

    static TextFields<Rec> varoWrite()
    {
        static const TextField<Rec> fields[] = {
            {"Subnet", [](const Rec &r) { return QString::number(r.m_remId.subnet()); }, nullptr},
            {"DeviceId", [](const Rec &r) { return QString::number(r.m_remId.device()); }, nullptr},
            {"Name", [](const Rec &r) { return modelName(r.m_model); }, nullptr},
            {"Channels", [](const Rec &r) { return QString::number(r.m_channelCount); }, nullptr},
            {"GUID", [](const Rec &r) { return QStringLiteral("%1").arg(r.m_guid.value(), 8, 16, QLatin1Char('0')); },
             nullptr},
        };
        return fields;
    }

    // In reading order; each step may refuse the element.
    static TextFields<Rec> varoRead()
    {
        static const TextField<Rec> fields[] = {
            {"GUID", nullptr, [](Rec &r, const QString &t) { return readGuid(r, t); }},
            {"Subnet", nullptr, nullptr, nullptr, [](Rec &r, const QDomElement &e) { return readRemId(r, e); }},
            {"Name", nullptr, [](Rec &r, const QString &t) {
                 r.setModel(deviceStringToEnum(t));
                 return r.m_model != DeviceType::Unknown;
             }},
        };
        return fields;
    }

    // A GUID that is no hexadecimal number refuses the element; the parse's exception stays here.
    static bool readGuid(Rec &r, const QString &text)
    {
        if (text.isEmpty())
            return false;
        Rec::Guid guid;
        try {
            guid = text;
        } catch (quorvel::CoreLib::CInvalidArgException *e) {
            delete e;
            qWarning("Invalid GUID \"%s\" in a DEVICE element in %s %d", qPrintable(text), kDeviceUnit, __LINE__);
            return false;
        }
        r.setGuid(guid);
        return true;
    }

    static bool readRemId(Rec &r, const QDomElement &element)
    {
        bool subnetOk = false;
        bool deviceOk = false;
        const int subnet = element.attribute(QStringLiteral("Subnet")).toInt(&subnetOk, 10);
        const int device = element.attribute(QStringLiteral("DeviceId")).toInt(&deviceOk, 10);
        if (!subnetOk || !deviceOk)
            return false;
        r.setRemId(Rec::RemId(quint8(subnet), quint8(device)));
        return true;
    }

    static RecordColumns<Rec> columns()
    {
        static const RecordColumn<Rec> rows[] = {
            {Rec::M_Model, [](const Rec &r) { return QVariant(modelName(r.m_model)); },
             [](Rec &r, const QVariant &v) { r.m_model = DeviceType(v.toInt()); return true; }},
            {Rec::M_Name, [](const Rec &r) { return QVariant(r.m_name); },
             [](Rec &r, const QVariant &v) { r.m_name = v.toString(); return true; }},
            {Rec::M_InputMode, [](const Rec &r) { return QVariant(int(r.m_inputMode)); },
             [](Rec &r, const QVariant &v) { r.m_inputMode = v.toInt(); return true; }},
            {Rec::M_OutputMode, [](const Rec &r) { return QVariant(int(r.m_outputMode)); },
             [](Rec &r, const QVariant &v) { r.m_outputMode = OutputMode(v.toInt()); return true; }},
            {Rec::M_FirmwareString, [](const Rec &r) { return QVariant(r.m_firmwareString); },
             [](Rec &r, const QVariant &v) { r.m_firmwareString = v.toString(); return true; }},
            {Rec::M_RemId, [](const Rec &r) { return QVariant(r.m_remId.toString()); },
             [](Rec &r, const QVariant &v) { r.m_remId = Rec::RemId(v.toString()); return true; }},
            {Rec::M_Status, [](const Rec &r) { return QVariant(int(r.m_status)); },
             [](Rec &r, const QVariant &v) { r.m_status = DeviceStatusFlags(QFlag(v.toInt())); return true; }},
            {Rec::M_InterfaceName, [](const Rec &r) { return QVariant(r.m_interfaceName); },
             [](Rec &r, const QVariant &v) { r.m_interfaceName = v.toString(); return true; }},
        };
        return {1, rows};
    }
};

CDeviceRecord::CDeviceRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Device, validMembers, parent)
{
    registerClass();
}

void CDeviceRecord::registerClass()
{
    registerRecordMetaType<CDeviceRecord>("P7742::DataModel::CDeviceRecord", "CDeviceRecord");
}

CDeviceRecord::CDeviceRecord(const CDeviceRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CDeviceRecord &CDeviceRecord::operator=(const CDeviceRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

bool CDeviceRecord::operator==(const CDeviceRecord &other) const
{
    return ARecord::operator==(other) && sameMembersIn(other, kComparedMembers);
}

RecordMemberTable CDeviceRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CDeviceRecord::m_remId>(M_RemId),
        recordMember<&CDeviceRecord::m_model>(M_Model),
        recordMember<&CDeviceRecord::m_name>(M_Name),
        recordMember<&CDeviceRecord::m_firmwareString>(M_FirmwareString),
        recordMember<&CDeviceRecord::m_interfaceName>(M_InterfaceName),
        recordMember<&CDeviceRecord::m_interfaceId>(M_InterfaceId),
        recordMember<&CDeviceRecord::m_guid>(M_Guid),
        recordMember<&CDeviceRecord::m_driverGuid>(M_DriverGuid),
        recordMember<&CDeviceRecord::m_flags>(M_Flags),
        recordMember<&CDeviceRecord::m_status>(M_Status),
        recordMember<&CDeviceRecord::m_outputMode>(M_OutputMode),
        recordMember<&CDeviceRecord::m_channelCount>(M_ChannelCount),
        recordMember<&CDeviceRecord::m_inputMode>(M_InputMode),
        recordMember<&CDeviceRecord::m_connectFailure>(M_ConnectFailure),
    };
    return {rows, int(std::size(rows))};
}

quint16 CDeviceRecord::deviceId() const
{
    bool ok = false;
    const uint id = uniqueId().toUInt(&ok);
    return ok ? quint16(id) : 0;
}

QString CDeviceRecord::modelString() const
{
    return modelName(m_model);
}

bool CDeviceRecord::IsAmplifier(DeviceType type)
{
    const quint32 code = quint32(type);
    return code >= 0xA7000004 && code <= 0xA700000B && type != DeviceType::Lx;
}

bool CDeviceRecord::IsGeneric(DeviceType type)
{
    return type == DeviceType::Vantor;
}

bool CDeviceRecord::isLxType(DeviceType type)
{
    const quint32 code = quint32(type);
    return code >= 0xA7000007 && code <= 0xA700000B;
}

bool CDeviceRecord::IsAmplifier() const
{
    return checkValidMembers(M_Model) && IsAmplifier(m_model);
}

bool CDeviceRecord::IsGeneric() const
{
    return checkValidMembers(M_Model) && IsGeneric(m_model);
}

bool CDeviceRecord::isLxType() const
{
    return checkValidMembers(M_Model) && isLxType(m_model);
}

unsigned long long CDeviceRecord::columnValidMember(int column) const
{
    return DeviceRecordForms::columns().validMember(column, kDeviceUnit, __LINE__);
}

QVariant CDeviceRecord::columnValue(int column) const
{
    return DeviceRecordForms::columns().value(*this, column, kDeviceUnit, __LINE__);
}

bool CDeviceRecord::setColumnValue(int column, const QVariant &value)
{
    return DeviceRecordForms::columns().set(*this, column, value, kDeviceUnit, __LINE__);
}

QDomElement CDeviceRecord::toXML(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CDeviceRecord"));
    element.setAttribute(QStringLiteral("m_remId"), m_remId.toString());
    parent.appendChild(element);
    TextForm::writeChildren(element, *this, DeviceRecordForms::clipboard());
    return element;
}

bool CDeviceRecord::fromXML(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("CDeviceRecord"))
        return false;
    setRemId(RemId(node.toElement().attribute(QStringLiteral("m_remId"))));
    return TextForm::readChildren(node, *this, DeviceRecordForms::clipboard());
}

QDomElement CDeviceRecord::toVaroDevice(QDomElement &parent) const
{
    if (m_guid.isNull())
        return QDomElement();
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("DEVICE"));
    parent.appendChild(element);
    TextForm::writeAttributes(element, *this, DeviceRecordForms::varoWrite());
    return element;
}

bool CDeviceRecord::fromVaroDevice(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("DEVICE"))
        return false;
    if (!TextForm::readAttributes(node.toElement(), *this, DeviceRecordForms::varoRead()))
        return false;
    // The file names no device; the channel count comes with the model when it is added.
    setName(tr("Unknown device name"));
    setFirmwareString(tr("Varo file"));
    setOutputMode(quorvel::RemLib::RemoteDriver::OutputDualDual);
    setInputMode2(1);
    return true;
}

} // namespace P7742::DataModel
