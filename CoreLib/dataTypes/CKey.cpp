#include "CKey.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceChannelRemIdKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CDevicePropertyRemIdKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CPropertyBaseKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CSourceGroupKey.h"
#include "dataTypes/CTarvexDataKey.h"
#include "dataTypes/CViewKey.h"

#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <QtDebug>

namespace quorvel::CoreLib::DataTypes {

namespace {

using Field = CKeyKinds::Field;

// The decimal conversions of CKey::parseIntNumber and parseQuint64Number on a part of a text;
// value is written only on success.
template<typename T, typename Convert>
bool parseDecimal(QStringView text, T &value, Convert convert)
{
    bool ok = false;
    const T number = convert(text, &ok);
    if (ok)
        value = number;
    return ok;
}

bool parseInt(QStringView text, int &value)
{
    // Plain digits, as nearly every part of a key's text is, need no conversion through the
    // locale; nine of them cannot overflow. Anything else takes the general conversion.
    if (!text.isEmpty() && text.size() <= 9) {
        int number = 0;
        bool plain = true;
        for (const QChar c : text) {
            const char16_t digit = c.unicode();
            if (digit < u'0' || digit > u'9') {
                plain = false;
                break;
            }
            number = number * 10 + int(digit - u'0');
        }
        if (plain) {
            value = number;
            return true;
        }
    }
    return parseDecimal(text, value, [](QStringView part, bool *ok) { return part.toInt(ok, 10); });
}

bool parseQuint64(QStringView text, quint64 &value)
{
    return parseDecimal(text, value, [](QStringView part, bool *ok) { return part.toULongLong(ok, 10); });
}

// Stores one parsed part into data (whose kind decides the offset). Numbers are decimal;
// the device id and the record keep the low 16 bits of their int.
bool parseField(CKeyData &data, Field field, QStringView text, bool store)
{
    const int offset = CKeyKinds::fieldOffset(data.type(), field);
    int number = 0;
    quint64 id = 0;
    switch (field) {
    case CKeyKinds::Name:
        if (store)
            data.setName(text.toString());
        return true;
    case CKeyKinds::RemId:
        if (text.isEmpty())
            return false;
        if (store)
            data.setValue<quint16>(offset, CRemId(text.toString()).id());
        return true;
    case CKeyKinds::DeviceId:
    case CKeyKinds::Record:
        if (!parseInt(text, number))
            return false;
        if (store)
            data.setValue<quint16>(offset, quint16(number));
        return true;
    case CKeyKinds::Channel:
        if (!parseInt(text, number))
            return false;
        if (store)
            data.setValue<qint32>(offset, number);
        return true;
    default:
        if (!parseQuint64(text, id))
            return false;
        if (store)
            data.setValue<quint64>(offset, id);
        return true;
    }
}

void warnNotHeld(const char *setter)
{
    qWarning("%s accessing non valid member.", setter);
}

// Calls visit for every field of the mask, lowest bit first; stops at the first false.
template<typename Visit> bool allFields(CKeyKinds::Fields fields, Visit visit)
{
    for (CKeyKinds::Fields bit = 1; bit != 0 && bit <= fields; bit = CKeyKinds::Fields(bit << 1)) {
        if ((fields & bit) && !visit(Field(bit)))
            return false;
    }
    return true;
}

} // namespace

CKey::CKey() = default;

CKey::CKey(KeyType type)
{
    reset(type);
}

CKey::CKey(KeyType type, const CKey &other)
{
    reset(type);
    *this = other;
}

CKey::CKey(KeyType type, const QString &text)
{
    reset(type);
    fromString(text, KeyType::None);
}

CKey::CKey(const CKey &other) = default;

CKey::~CKey() = default;

void CKey::reset(KeyType type)
{
    m_data.clear();
    m_data.setType(type);
    if (holds(CKeyKinds::RemId))
        m_data.setValue<quint16>(CKeyData::FirstIdOffset, CRemId::InvalidId);
}

template<typename T> T CKey::field(Field field, T fallback) const
{
    return holds(field) ? m_data.value<T>(CKeyKinds::fieldOffset(type(), field)) : fallback;
}

template<typename T> void CKey::setField(Field field, T value, const char *setter)
{
    if (!holds(field)) {
        warnNotHeld(setter);
        return;
    }
    m_data.setValue<T>(CKeyKinds::fieldOffset(type(), field), value);
}

void CKey::clear(bool toUntyped)
{
    reset(toUntyped ? KeyType::None : type());
}

CKey &CKey::operator=(const CKey &other)
{
    if (type() == other.type()) {
        m_data = other.m_data;
        return *this;
    }
    reset(type());
    if (type() == KeyType::None) {
        m_data = other.m_data;
        return *this;
    }
    allFields(CKeyKinds::convertedFields(type(), other.type()), [&](Field field) {
        if (field == CKeyKinds::Name)
            m_data.copyName(other.m_data);
        else
            m_data.copyBytes(CKeyKinds::fieldOffset(type(), field), other.m_data,
                             CKeyKinds::fieldOffset(other.type(), field),
                             CKeyKinds::fieldWidth(field));
        return true;
    });
    return *this;
}

CKey &CKey::operator=(const QString &text)
{
    clear(false);
    fromString(text, type());
    return *this;
}

bool CKey::isSet(Field which) const
{
    switch (which) {
    case CKeyKinds::DeviceId:
        return deviceId() != 0;
    case CKeyKinds::Channel:
        return channelNumber() >= 0;
    case CKeyKinds::RemId:
        return remId().isValidId();
    case CKeyKinds::Record:
        return recordNumber() != 0xFFFF;
    case CKeyKinds::Name:
        return m_data.nameLength() != 0;
    default:
        return field(which, quint64(0)) != 0;
    }
}

bool CKey::isValid() const
{
    if (!CKeyKinds::isTyped(type()))
        return false;
    const CKeyKinds::Fields required = CKeyKinds::requiredFields(type());
    for (CKeyKinds::Fields bit = 1; bit != 0 && bit <= required;
         bit = CKeyKinds::Fields(bit << 1)) {
        if ((required & bit) && !isSet(Field(bit)))
            return false;
    }
    return true;
}

quint16 CKey::deviceId() const
{
    return field<quint16>(CKeyKinds::DeviceId, 0);
}

void CKey::setDeviceId(quint16 deviceId)
{
    setField(CKeyKinds::DeviceId, deviceId, "setDeviceId");
}

int CKey::channelNumber() const
{
    return field<qint32>(CKeyKinds::Channel, -1);
}

void CKey::setChannelNumber(int channel)
{
    setField<qint32>(CKeyKinds::Channel, channel, "setChannelNumber");
}

CRemId CKey::remId() const
{
    return CRemId(field<quint16>(CKeyKinds::RemId, CRemId::InvalidId));
}

void CKey::setRemId(const CRemId &remId)
{
    setField(CKeyKinds::RemId, remId.id(), "setRemId");
}

quint16 CKey::recordNumber() const
{
    return field<quint16>(CKeyKinds::Record, 0xFFFF);
}

void CKey::setRecordNumber(quint16 record)
{
    setField(CKeyKinds::Record, record, "setRecordNumber");
}

QString CKey::propertyName() const
{
    return holds(CKeyKinds::Name) ? m_data.name() : QString();
}

void CKey::setPropertyName(const QString &name)
{
    if (!holds(CKeyKinds::Name)) {
        warnNotHeld("setPropertyName");
        return;
    }
    copyStringToKeyData(name);
}

void CKey::copyStringToKeyData(const QString &text)
{
    m_data.setName(text);
}

quint64 CKey::groupId() const
{
    return field<quint64>(CKeyKinds::GroupId, 0);
}

void CKey::setGroupId(quint64 id)
{
    setField(CKeyKinds::GroupId, id, "setGroupId");
}

quint64 CKey::remoteItemId() const
{
    return field<quint64>(CKeyKinds::RemoteItemId, 0);
}

void CKey::setRemoteItemId(quint64 id)
{
    setField(CKeyKinds::RemoteItemId, id, "setRemoteItemId");
}

quint64 CKey::viewId() const
{
    return field<quint64>(CKeyKinds::ViewId, 0);
}

void CKey::setViewId(quint64 id)
{
    setField(CKeyKinds::ViewId, id, "setViewId");
}

quint64 CKey::snapshotId() const
{
    return field<quint64>(CKeyKinds::SnapshotId, 0);
}

void CKey::setSnapshotId(quint64 id)
{
    setField(CKeyKinds::SnapshotId, id, "setSnapshotId");
}

quint64 CKey::sourceGroupId() const
{
    return field<quint64>(CKeyKinds::SourceGroupId, 0);
}

void CKey::setSourceGroupId(quint64 id)
{
    setField(CKeyKinds::SourceGroupId, id, "setSourceGroupId");
}

quint64 CKey::loudspeakerId() const
{
    return field<quint64>(CKeyKinds::LoudspeakerId, 0);
}

void CKey::setLoudspeakerId(quint64 id)
{
    setField(CKeyKinds::LoudspeakerId, id, "setLoudspeakerId");
}

quint64 CKey::tarvexSlotId() const
{
    return field<quint64>(CKeyKinds::TarvexSlotId, 0);
}

void CKey::setTarvexSlotId(quint64 id)
{
    setField(CKeyKinds::TarvexSlotId, id, "setTarvexSlotId");
}

void CKey::serializeBinary(QDataStream &stream, bool read)
{
    m_data.serializeBinary(stream, read);
}

CKey *CKey::createObject(KeyType type)
{
    switch (type) {
    case KeyType::Device:
        return new CDeviceKey;
    case KeyType::DeviceChannel:
        return new CDeviceChannelKey;
    case KeyType::DeviceChannelRemId:
        return new CDeviceChannelRemIdKey;
    case KeyType::DeviceProperty:
        return new CDevicePropertyKey;
    case KeyType::DevicePropertyRemId:
        return new CDevicePropertyRemIdKey;
    case KeyType::Group:
        return new CGroupKey;
    case KeyType::GroupProperty:
        return new CGroupPropertyKey;
    case KeyType::RemoteItem:
        return new CRemoteItemKey;
    case KeyType::View:
        return new CViewKey;
    case KeyType::PropertyBase:
        return new CPropertyBaseKey;
    case KeyType::Snapshot:
        return new CSnapshotKey;
    case KeyType::SourceGroup:
        return new CSourceGroupKey;
    case KeyType::Loudspeaker:
        return new CLoudspeakerKey;
    case KeyType::TarvexData:
        return new CTarvexDataKey;
    case KeyType::None:
        break;
    }
    qWarning("Invalid parameter 'type' in %s: %d", "createObject", int(type));
    return nullptr;
}

// Text forms

QString CKey::fieldText(Field which) const
{
    switch (which) {
    case CKeyKinds::DeviceId:
        // Keys without a device id have no device part at all.
        return holds(which) ? QString::number(deviceId()) : QString();
    case CKeyKinds::Channel:
        return QString::number(channelNumber());
    case CKeyKinds::RemId:
        return remId().toString();
    case CKeyKinds::Record:
        return QString::number(recordNumber());
    case CKeyKinds::Name:
        return propertyName();
    default:
        return QString::number(field(which, quint64(0)));
    }
}

namespace {

// Appends value in decimal, as QString::number writes it.
template<typename Buffer>
void appendDecimal(Buffer &text, quint64 magnitude, bool negative = false)
{
    char digits[24];
    int at = int(sizeof digits);
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        digits[--at] = '-';
    for (; at < int(sizeof digits); ++at)
        text.append(QChar(QLatin1Char(digits[at])));
}

} // namespace

QString CKey::joinFields(const CKeyKinds::Part *parts, int count) const
{
    if (count == 1)
        return fieldText(parts[0].field);
    // The fields written straight into one buffer, numbers and the name from the key's own
    // bytes: the text is allocated once, at its final size, whatever the number of fields.
    QVarLengthArray<QChar, 128> text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text.append(QLatin1Char('/'));
        const Field which = parts[i].field;
        switch (which) {
        case CKeyKinds::DeviceId:
            // Keys without a device id have no device part at all.
            if (holds(which))
                appendDecimal(text, quint64(deviceId()));
            break;
        case CKeyKinds::Channel: {
            const qint64 channel = channelNumber();
            appendDecimal(text, quint64(channel < 0 ? -channel : channel), channel < 0);
            break;
        }
        case CKeyKinds::Record:
            appendDecimal(text, quint64(recordNumber()));
            break;
        case CKeyKinds::Name:
            for (const char c : propertyNameLatin1())
                text.append(QChar(QLatin1Char(c)));
            break;
        case CKeyKinds::RemId: {
            const QString part = fieldText(which);
            text.append(part.constData(), part.size());
            break;
        }
        default:
            appendDecimal(text, field(which, quint64(0)));
            break;
        }
    }
    return QString(text.constData(), text.size());
}

QString CKey::toString(KeyType type) const
{
    if (this->type() == KeyType::None)
        return QString();
    if (!CKeyKinds::isTyped(type))
        type = this->type();
    const CKeyKinds::Form *form = CKeyKinds::form(type);
    return form ? joinFields(form->parts, form->partCount) : QString();
}

QString CKey::toDeviceChannelString() const
{
    if (type() != KeyType::DeviceChannel && type() != KeyType::DeviceProperty)
        return QString();
    return toString(KeyType::DeviceChannel);
}

QString CKey::toChannelPropertyString() const
{
    if (type() != KeyType::DeviceProperty && type() != KeyType::DevicePropertyRemId)
        return QString();
    // Channel, name and record: the property form without its device part.
    const CKeyKinds::Form *form = CKeyKinds::form(KeyType::DeviceProperty);
    return joinFields(form->parts + 1, form->partCount - 1);
}

bool CKey::fromString(const QString &text, KeyType type)
{
    if (type == KeyType::None)
        type = this->type();
    if (this->type() == KeyType::None)
        reset(type);
    else if (!CKeyKinds::acceptsForm(this->type(), type))
        return false;

    if (parseForm(type, text))
        return true;
    clear(false);
    return false;
}

bool CKey::parseForm(KeyType formType, const QString &text)
{
    const CKeyKinds::Form *form = CKeyKinds::form(formType);
    const CKeyKinds::Kinds kind = CKeyKinds::kindBit(type());
    if (!form || !(form->parsableBy & kind) || text.isEmpty())
        return false;

    // The parts as views of the text, between its slashes: no copy of each, and none of the
    // list either for the few parts a form has.
    QVarLengthArray<QStringView, 8> parts;
    const QStringView whole(text);
    if (form->partCount == 1) {
        parts.append(whole);
    } else {
        qsizetype begin = 0;
        for (qsizetype slash = whole.indexOf(QLatin1Char('/')); slash >= 0;
             slash = whole.indexOf(QLatin1Char('/'), begin)) {
            parts.append(whole.mid(begin, slash - begin));
            begin = slash + 1;
        }
        parts.append(whole.mid(begin));
    }
    if (parts.size() != form->partCount)
        return false;

    // Parse into a copy so that a failing part leaves the key as it was.
    CKeyData parsed = m_data;
    for (int i = 0; i < form->partCount; ++i) {
        const CKeyKinds::Part &part = form->parts[i];
        if ((part.parsedBy & kind) &&
            !parseField(parsed, part.field, parts.at(i), (part.storedBy & kind) != 0))
            return false;
    }
    m_data = parsed;
    return true;
}

bool CKey::parseQuint64Number(const QString &text, quint64 &value)
{
    bool ok = false;
    const quint64 number = text.toULongLong(&ok, 10);
    if (ok)
        value = number;
    return ok;
}

bool CKey::parseIntNumber(const QString &text, int &value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (ok)
        value = number;
    return ok;
}

bool CKey::parseRemId(const QString &text)
{
    const KeyType kind = type();
    if (kind != KeyType::None && kind != KeyType::DeviceChannelRemId &&
        kind != KeyType::DevicePropertyRemId)
        return false;
    return parseField(m_data, CKeyKinds::RemId, QStringView(text), holds(CKeyKinds::RemId));
}

bool CKey::parseDeviceId(const QString &text)
{
    return parseForm(KeyType::Device, text);
}

bool CKey::parseDeviceChannel(const QString &text)
{
    return parseForm(KeyType::DeviceChannel, text);
}

bool CKey::parseDeviceChannelRemId(const QString &text)
{
    return parseForm(KeyType::DeviceChannelRemId, text);
}

bool CKey::parseDeviceProperty(const QString &text)
{
    return parseForm(KeyType::DeviceProperty, text);
}

bool CKey::parseDevicePropertyRemId(const QString &text)
{
    return parseForm(KeyType::DevicePropertyRemId, text);
}

bool CKey::parseGroup(const QString &text)
{
    return parseForm(KeyType::Group, text);
}

bool CKey::parseGroupProperty(const QString &text)
{
    return parseForm(KeyType::GroupProperty, text);
}

bool CKey::parseRemoteItemId(const QString &text)
{
    return parseForm(KeyType::RemoteItem, text);
}

bool CKey::parseViewId(const QString &text)
{
    return parseForm(KeyType::View, text);
}

bool CKey::parseProperty(const QString &text)
{
    return parseForm(KeyType::PropertyBase, text);
}

bool CKey::parseSnapshot(const QString &text)
{
    return parseForm(KeyType::Snapshot, text);
}

bool CKey::parseSourceGroupId(const QString &text)
{
    return parseForm(KeyType::SourceGroup, text);
}

bool CKey::parseLoudspeakerId(const QString &text)
{
    return parseForm(KeyType::Loudspeaker, text);
}

bool CKey::parseTarvexDataId(const QString &text)
{
    return parseForm(KeyType::TarvexData, text);
}

} // namespace quorvel::CoreLib::DataTypes
