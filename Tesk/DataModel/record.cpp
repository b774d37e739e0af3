// ARecord: base members, value list, and the table-driven member access.
#include "DataModel/record.h"

#include <QDomDocument>
#include <QDomElement>

namespace P7742::DataModel {

ARecord::ARecord(unsigned long long validMembers, QObject *parent)
    : QObject(parent)
    , m_validMembers(validMembers)
{ }

ARecord::ARecord(RecordType type, unsigned long long validMembers, QObject *parent)
    : QObject(parent)
    , m_validMembers(validMembers)
    , m_type(type)
{ }

ARecord::ARecord(const ARecord &other)
    : QObject(nullptr)
    , CDumpObject()
{
    *this = other;
}

ARecord::~ARecord() = default;

ARecord &ARecord::operator=(const ARecord &other)
{
    if (this == &other)
        return *this;
    m_processModifyProject = other.m_processModifyProject;
    m_serializable = other.m_serializable;
    m_type = other.m_type;
    m_uniqueId = other.m_uniqueId;
    m_validMembers = other.m_validMembers;
    if (!other.m_valueList)
        m_valueList.reset();
    else if (m_valueList)
        *m_valueList = *other.m_valueList;
    else
        m_valueList = std::make_unique<QList<QVariant>>(*other.m_valueList);
    return *this;
}

bool ARecord::operator==(const ARecord &other) const
{
    if (m_type != other.m_type || uniqueId() != other.uniqueId())
        return false;
    if (!m_valueList || !other.m_valueList)
        return !m_valueList && !other.m_valueList;
    return *m_valueList == *other.m_valueList;
}

unsigned long long ARecord::columnBit(int column, const quint64 *bits, int count, const char *unit) const
{
    if (column >= 0 && column < count && bits[column] != 0)
        return bits[column];
    qCritical("Invalid param column (%d) in %s(%d)", column, unit, __LINE__);
    return 0;
}

QVariant ARecord::columnBitValue(int column, const quint64 *bits, int count, const char *unit) const
{
    const unsigned long long bit = columnBit(column, bits, count, unit);
    const RecordMember *row = bit ? memberTable().find(bit) : nullptr;
    return row ? row->get(*this) : QVariant();
}

unsigned long long ARecord::columnValidMember(int) const
{
    return 0;
}

QVariant ARecord::columnValue(int) const
{
    return QVariant();
}

void ARecord::dump(int) const
{
    qWarning("** An ARecord at %p **", static_cast<const void *>(this));
    qWarning("m_type:                    %d", int(m_type));
    qWarning("m_uniqueId:                %s", qPrintable(uniqueId().toString()));
    qWarning("m_validMembers:            %#llX", m_validMembers);
    qWarning("m_serializable:            %d", int(m_serializable));
    qWarning("m_processModifyProject:    %d", int(m_processModifyProject));
}

QVariant ARecord::memberValue(unsigned long long member) const
{
    if (!checkValidMembers(member))
        return QVariant();
    if (member == VM_Serializable)
        return QVariant(m_serializable);
    if (member == VM_UniqueId)
        return uniqueId();
    const RecordMemberTable table = memberTable();
    const RecordMember *row = table.find(member);
    if (!row || (row->flags & RecordMember::Secret))
        return QVariant();
    if (table.countOf(member) == 1)
        return row->get(*this);
    // A bit that covers several members gives them by name.
    QVariantMap values;
    for (const RecordMember &part : table)
        if (part.bit == member && part.name)
            values.insert(QString::fromLatin1(part.name), part.get(*this));
    return values;
}

bool ARecord::setColumnValue(int, const QVariant &)
{
    return false;
}

bool ARecord::setMemberValue(unsigned long long member, const QVariant &value)
{
    if (member == VM_Serializable) {
        setSerializable(value.toBool());
        return true;
    }
    if (member == VM_UniqueId) {
        setUniqueId(value);
        return true;
    }
    const RecordMemberTable table = memberTable();
    const RecordMember *row = table.find(member);
    if (!row)
        return false;
    if (table.countOf(member) == 1) {
        if (!row->put(*this, value))
            return false;
    } else {
        // Several members under one bit: a map by name sets the ones it names.
        if (value.type() != QVariant::Map)
            return false;
        const QVariantMap values = value.toMap();
        for (const RecordMember &part : table)
            if (part.bit == member && part.name && values.contains(QLatin1String(part.name))
                && !part.put(*this, values.value(QLatin1String(part.name))))
                return false;
    }
    addValidMembers(member);
    return true;
}

void ARecord::setSerializable(bool serializable)
{
    m_serializable = serializable;
    addValidMembers(VM_Serializable);
}

void ARecord::setUniqueId(const QVariant &id)
{
    m_uniqueId = id;
    addValidMembers(VM_UniqueId);
}

QVariant ARecord::uniqueId() const
{
    return m_uniqueId;
}

bool ARecord::addToValueList(QVariant value)
{
    if (!m_valueList)
        m_valueList = std::make_unique<QList<QVariant>>();
    m_valueList->append(value);
    addValidMembers(VM_ValueList);
    return true;
}

void ARecord::clearValueList()
{
    if (!m_valueList)
        return;
    m_valueList.reset();
    removeValidMembers(VM_ValueList);
}

bool ARecord::hasValueList() const
{
    return bool(m_valueList);
}

bool ARecord::removeFromValueList(QVariant value)
{
    return m_valueList && m_valueList->removeOne(value);
}

bool ARecord::valueList(QList<QVariant> &list) const
{
    if (!m_valueList)
        return false;
    list = *m_valueList;
    return true;
}

RecordMemberTable ARecord::memberTable() const
{
    return {};
}

bool ARecord::sameTable(const ARecord &other) const
{
    const RecordMemberTable mine = memberTable();
    const RecordMemberTable theirs = other.memberTable();
    return m_type == other.m_type && mine.rows == theirs.rows && mine.count == theirs.count;
}

RecordMemberTable ARecord::sharedTable(const ARecord &other) const
{
    const RecordMemberTable mine = memberTable();
    const RecordMemberTable theirs = other.memberTable();
    if (m_type != other.m_type || mine.rows != theirs.rows)
        return {};
    return {mine.rows, qMin(mine.count, theirs.count)};
}

void ARecord::copyMembersFrom(const ARecord &other, unsigned long long bits)
{
    for (const RecordMember &row : sharedTable(other))
        if (row.bit & bits)
            row.copy(*this, other);
}

unsigned long long ARecord::takeMembersFrom(const ARecord &other, unsigned long long bits)
{
    unsigned long long taken = 0;
    for (const RecordMember &row : sharedTable(other)) {
        if ((row.bit & bits) && !row.same(*this, other)) {
            row.copy(*this, other);
            taken |= row.bit;
        }
    }
    return taken;
}

bool ARecord::sameMembers(const ARecord &other) const
{
    if (!(*this == other) || !sameTable(other) || m_validMembers != other.m_validMembers)
        return false;
    for (const RecordMember &row : memberTable())
        if (!row.same(*this, other))
            return false;
    return sameExtraMembers(other);
}

bool ARecord::sameMembersIn(const ARecord &other, unsigned long long bits) const
{
    for (const RecordMember &row : sharedTable(other))
        if ((row.bit & bits) && !row.same(*this, other))
            return false;
    return true;
}

bool ARecord::sameExtraMembers(const ARecord &) const
{
    return true;
}

void ARecord::membersToXml(QDomElement &element) const
{
    QDomDocument document = element.ownerDocument();
    for (const RecordMember &row : memberTable()) {
        if (!row.name || (row.flags & RecordMember::Secret))
            continue;
        QDomElement child = document.createElement(QString::fromLatin1(row.name));
        child.appendChild(document.createTextNode(row.toText(*this)));
        element.appendChild(child);
    }
}

bool ARecord::membersFromXml(const QDomNode &element)
{
    const RecordMemberTable table = memberTable();
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const RecordMember *row = table.find(child.nodeName());
        if (!row || (row->flags & RecordMember::Secret))
            return false;
        row->fromText(*this, child.toElement().text());
        addValidMembers(row->bit);
    }
    return true;
}

} // namespace P7742::DataModel
