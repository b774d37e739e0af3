// Device-channel record: members, key and unique id, columns and the XML form.
#include "DataModel/deviceChannel.h"

#include "DataModel/textForm.h"

#include <QDomElement>

namespace P7742::DataModel {

namespace {
const char kDeviceChannelUnit[] = "DataModel/deviceChannel";
using ChannelRec = CDeviceChannelRecord;
using quorvel::CoreLib::deviceEnumToString;
using quorvel::CoreLib::deviceStringToEnum;

template<typename T> QString number(T value)
{
    return QString::number(int(value));
}
} // namespace

struct ChannelRecordForms
{
    static TextFields<ChannelRec> element()
    {
        static const TextField<ChannelRec> fields[] = {
            {"m_id", [](const ChannelRec &r) { return r.m_id.toDeviceChannelString(); },
             [](ChannelRec &r, const QString &t) { r.setDeviceChannelId(ChannelRec::DeviceChannelKey(t)); return true; }},
            {"m_channelName", [](const ChannelRec &r) { return r.m_channelName; },
             [](ChannelRec &r, const QString &t) { r.setChannelName(t); return true; }},
            {"m_chNumDisplay", [](const ChannelRec &r) { return r.m_chNumDisplay; },
             [](ChannelRec &r, const QString &t) { r.setChNumDisplay(t); return true; }},
            {"m_deviceModel", [](const ChannelRec &r) { return deviceEnumToString(r.m_deviceModel); },
             [](ChannelRec &r, const QString &t) { r.setDeviceModel(deviceStringToEnum(t)); return true; }},
            {"m_deviceName", [](const ChannelRec &r) { return r.m_deviceName; },
             [](ChannelRec &r, const QString &t) { r.setDeviceName(t); return true; }},
            {"m_deviceOutputMode", [](const ChannelRec &r) { return number(r.m_deviceOutputMode); },
             [](ChannelRec &r, const QString &t) { r.setOutputMode(OutputMode(t.toInt())); return true; }},
            {"m_deviceOutputModeOnChannel", [](const ChannelRec &r) { return number(r.m_deviceOutputModeOnChannel); },
             [](ChannelRec &r, const QString &t) { r.setOutputModeOnChannel(OutputMode(t.toInt())); return true; }},
            {"m_deviceStatus", [](const ChannelRec &r) { return number(r.m_deviceStatus); },
             [](ChannelRec &r, const QString &t) { r.setDeviceStatus(DeviceStatusFlags(QFlag(t.toInt()))); return true; }},
            {"m_flags", [](const ChannelRec &r) { return number(r.m_flags); },
             [](ChannelRec &r, const QString &t) { r.setFlags(DeviceChannelFlags(QFlag(t.toInt()))); return true; }},
            {"m_remId", [](const ChannelRec &r) { return r.m_remId.toString(); },
             [](ChannelRec &r, const QString &t) { r.setRemId(ChannelRec::RemId(t)); return true; }},
            {"m_speakerClassOnChannel", [](const ChannelRec &r) { return number(r.m_speakerClassOnChannel); },
             [](ChannelRec &r, const QString &t) { r.setSpeakerClassOnChannel(t.toInt()); return true; }},
            {"CSpeakerSetupInfo", nullptr, nullptr, writeSetup, readSetup},
        };
        return fields;
    }

    static TextFields<SpeakerSetupInfo> setupChildren()
    {
        static const TextField<SpeakerSetupInfo> fields[] = {
            {"displayNameShort", [](const SpeakerSetupInfo &s) { return s.displayNameShort(); },
             [](SpeakerSetupInfo &s, const QString &t) { s.setDisplayNameShort(t); return true; }},
            {"setupName", [](const SpeakerSetupInfo &s) { return s.setupName(0); },
             [](SpeakerSetupInfo &s, const QString &t) { s.setSetupName(t, 0); return true; }},
        };
        return fields;
    }

    static void writeSetup(const ChannelRec &r, QDomElement &element)
    {
        element.setAttribute(QStringLiteral("id"), QString::number(r.m_speakerSetup.speakerId()));
        TextForm::writeChildren(element, r.m_speakerSetup, setupChildren());
    }

    // Other children of the setup are skipped.
    static bool readSetup(ChannelRec &r, const QDomElement &element)
    {
        SpeakerSetupInfo setup;
        if (element.hasAttribute(QStringLiteral("id")))
            setup.setSpeakerId(quint16(element.attribute(QStringLiteral("id")).toUInt()));
        const TextFields<SpeakerSetupInfo> fields = setupChildren();
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            if (const TextField<SpeakerSetupInfo> *field = fields.find(child.nodeName()))
                field->read(setup, child.text());
        r.setSpeakerSetup(&setup);
        return true;
    }

    static RecordColumns<ChannelRec> columns()
    {
        static const RecordColumn<ChannelRec> rows[] = {
            {ChannelRec::M_DeviceModel, [](const ChannelRec &r) { return QVariant(deviceEnumToString(r.m_deviceModel)); },
             [](ChannelRec &r, const QVariant &v) { r.m_deviceModel = DeviceType(v.toInt()); return false; }},
            {ChannelRec::M_DeviceName, [](const ChannelRec &r) { return QVariant(r.m_deviceName); },
             [](ChannelRec &r, const QVariant &v) { r.m_deviceName = v.toString(); return false; }},
            {ChannelRec::M_DeviceStatus, [](const ChannelRec &r) { return QVariant(int(r.m_deviceStatus)); },
             [](ChannelRec &r, const QVariant &v) { r.m_deviceStatus = DeviceStatusFlags(QFlag(v.toInt())); return false; }},
            {ChannelRec::M_ChNumDisplay, [](const ChannelRec &r) { return QVariant(r.m_chNumDisplay); },
             [](ChannelRec &r, const QVariant &v) { r.m_chNumDisplay = v.toString(); return false; }},
            {ChannelRec::M_ChannelName, [](const ChannelRec &r) { return QVariant(r.m_channelName); },
             [](ChannelRec &r, const QVariant &v) { r.m_channelName = v.toString(); return false; }},
            {ChannelRec::M_RemId, [](const ChannelRec &r) { return QVariant(r.m_remId.toString()); },
             [](ChannelRec &r, const QVariant &v) { r.m_remId = ChannelRec::RemId(v.toString()); return false; }},
            {ChannelRec::M_SpeakerSetup, [](const ChannelRec &r) { return QVariant(r.m_speakerSetup.setupName(0)); },
             [](ChannelRec &r, const QVariant &v) { r.m_speakerSetup.setSetupName(v.toString(), 0); return false; }},
        };
        return {1, rows};
    }
};

CDeviceChannelRecord::CDeviceChannelRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_DeviceChannel, validMembers, parent)
{
    registerClass();
}

void CDeviceChannelRecord::registerClass()
{
    registerRecordMetaType<CDeviceChannelRecord>("P7742::DataModel::CDeviceChannelRecord", "CDeviceChannelRecord");
}

CDeviceChannelRecord::CDeviceChannelRecord(const CDeviceChannelRecord &other)
    : ARecord(other)
    , m_idText(other.m_idText)
{
    copyMembersFrom(other, ~0ull);
}

CDeviceChannelRecord &CDeviceChannelRecord::operator=(const CDeviceChannelRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    m_idText = other.m_idText;
    return *this;
}

bool CDeviceChannelRecord::operator==(const CDeviceChannelRecord &other) const
{
    return ARecord::operator==(other) && sameMembersIn(other, ~0ull);
}

RecordMemberTable CDeviceChannelRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&ChannelRec::m_id>(VM_UniqueId),
        recordMember<&ChannelRec::m_channelName>(M_ChannelName),
        recordMember<&ChannelRec::m_chNumDisplay>(M_ChNumDisplay),
        recordMember<&ChannelRec::m_deviceModel>(M_DeviceModel),
        recordMember<&ChannelRec::m_deviceName>(M_DeviceName),
        recordMember<&ChannelRec::m_deviceOutputMode>(M_OutputMode),
        recordMember<&ChannelRec::m_deviceOutputModeOnChannel>(M_OutputModeOnChannel),
        recordMember<&ChannelRec::m_deviceStatus>(M_DeviceStatus),
        recordMember<&ChannelRec::m_flags>(M_Flags),
        recordMember<&ChannelRec::m_remId>(M_RemId),
        recordMember<&ChannelRec::m_speakerClassOnChannel>(M_SpeakerClassOnChannel),
        recordMember<&ChannelRec::m_speakerSetup>(M_SpeakerSetup),
    };
    return {rows, int(std::size(rows))};
}

QString CDeviceChannelRecord::displayText(const QString &where) const
{
    const QString name = m_channelName.isEmpty() ? m_deviceName : m_channelName;
    const QString place = QLatin1Char('(') + where + QLatin1Char(')');
    return name.isEmpty() ? place : name + QLatin1Char(' ') + place;
}

void CDeviceChannelRecord::setDeviceChannelId(const DeviceChannelKey &key)
{
    // The id text from the key, with no parse back: the key is the one just given.
    m_id = key;
    m_idText.followKey();
    addValidMembers(VM_UniqueId);
}

void CDeviceChannelRecord::setUniqueId(const QVariant &id)
{
    ARecord::setUniqueId(id);
    m_idText.setText(id);
    m_id = DeviceChannelKey(id.toString());
}

void CDeviceChannelRecord::setSpeakerSetup(const SpeakerSetupInfo *setup)
{
    if (setup)
        m_speakerSetup = *setup;
    addValidMembers(M_SpeakerSetup);
}

unsigned long long CDeviceChannelRecord::columnValidMember(int column) const
{
    return ChannelRecordForms::columns().validMember(column, kDeviceChannelUnit, __LINE__);
}

QVariant CDeviceChannelRecord::columnValue(int column) const
{
    return ChannelRecordForms::columns().value(*this, column, kDeviceChannelUnit, __LINE__);
}

bool CDeviceChannelRecord::setColumnValue(int column, const QVariant &value)
{
    return ChannelRecordForms::columns().set(*this, column, value, kDeviceChannelUnit, __LINE__);
}

QDomElement CDeviceChannelRecord::toXML(QDomElement &parent) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CDeviceChannelRecord"));
    element.setAttribute(QStringLiteral("id"), uniqueId().toString());
    parent.appendChild(element);
    TextForm::writeChildren(element, *this, ChannelRecordForms::element());
    return element;
}

bool CDeviceChannelRecord::fromXML(const QDomNode &node)
{
    if (!node.isElement() || node.nodeName() != QLatin1String("CDeviceChannelRecord"))
        return false;
    return TextForm::readChildren(node, *this, ChannelRecordForms::element());
}

} // namespace P7742::DataModel
