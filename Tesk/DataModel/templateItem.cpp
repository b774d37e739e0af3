// Template sections and the tree nodes that store them.
#include "DataModel/templateItem.h"

#include "DataModel/templateRecord.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace P7742::DataModel::Templates {

namespace {
const char kTemplateItemUnit[] = "DataModel/templateItem";
} // namespace

// ---- CTemplateItem

unsigned long long CTemplateItem::fillEntry(const CTemplateItemRecord &record)
{
    const unsigned long long given = record.validMembers();
    unsigned long long changed = 0;
    if ((given & VM_Name) && record.displayName() != m_displayName) {
        m_displayName = record.displayName();
        changed |= VM_Name;
    }
    if ((given & VM_Comment) && record.description() != m_description) {
        m_description = record.description();
        changed |= VM_Comment;
    }
    if ((given & VM_JoinedId) && record.joinedId() != m_joinedId) {
        m_joinedId = record.joinedId();
        changed |= VM_JoinedId;
    }
    return changed;
}

bool CTemplateItem::fillRecord(CTemplateItemRecord &record) const
{
    const unsigned long long asked = record.validMembers();
    if (asked & VM_Name)
        record.setDisplayName(m_displayName);
    if (asked & VM_Comment)
        record.setDescription(m_description);
    if (asked & VM_JoinedId)
        record.setJoinedId(m_joinedId);
    return true;
}

bool CTemplateItem::insertInto(QSqlDatabase &db, quint64 id, quint64 parentId) const
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO 'Sections' (Id, Name, ParentId, JoinedId, Description) "
                                 "VALUES (:id, :name, :parentId, :joinedId, :description)"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue(id));
    query.bindValue(QStringLiteral(":name"), m_displayName);
    query.bindValue(QStringLiteral(":parentId"), QVariant::fromValue(parentId));
    query.bindValue(QStringLiteral(":joinedId"), int(m_joinedId));
    query.bindValue(QStringLiteral(":description"), m_description);
    if (!query.exec()) {
        ADataModelEntry::reportDbError(query, kTemplateItemUnit, __LINE__);
        return false;
    }
    return true;
}

bool CTemplateItem::updateInto(QSqlDatabase &db, quint64 id, quint64 parentId, unsigned long long members) const
{
    QStringList sets;
    if (members & VM_Name)
        sets << QStringLiteral("Name = :name");
    if (members & VM_ParentId)
        sets << QStringLiteral("ParentId = :parentId");
    if (members & VM_JoinedId)
        sets << QStringLiteral("JoinedId = :joinedId");
    if (members & VM_Comment)
        sets << QStringLiteral("Description = :description");
    if (sets.isEmpty())
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE 'Sections' SET %1 WHERE Id = %2").arg(sets.join(QStringLiteral(", "))).arg(id));
    if (members & VM_Name)
        query.bindValue(QStringLiteral(":name"), m_displayName);
    if (members & VM_ParentId)
        query.bindValue(QStringLiteral(":parentId"), QVariant::fromValue(parentId));
    if (members & VM_JoinedId)
        query.bindValue(QStringLiteral(":joinedId"), int(m_joinedId));
    if (members & VM_Comment)
        query.bindValue(QStringLiteral(":description"), m_description);
    if (!query.exec()) {
        ADataModelEntry::reportDbError(query, kTemplateItemUnit, __LINE__);
        return false;
    }
    return true;
}

bool CTemplateItem::loadInto(QSqlDatabase &db, quint64 id, unsigned long long members, quint64 *parentId)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT Name, ParentId, JoinedId, Description FROM 'Sections' WHERE Id = %1").arg(id))) {
        ADataModelEntry::reportDbError(query, kTemplateItemUnit, __LINE__);
        return false;
    }
    if (!query.next())
        return false;
    if (members & VM_Name)
        m_displayName = query.value(0).toString();
    if ((members & VM_ParentId) && parentId)
        *parentId = query.value(1).toULongLong();
    if (members & VM_JoinedId) {
        bool ok = false;
        const uint joined = query.value(2).toUInt(&ok);
        m_joinedId = ok && joined <= 0xFFFF ? quint16(joined) : 0;
    }
    if (members & VM_Comment)
        m_description = query.value(3).toString();
    return true;
}

// ---- CTreeNode<CTemplateItem>

template<> unsigned long long CTreeNode<CTemplateItem>::fillEntry(const ARecord *record)
{
    const auto *r = qobject_cast<const CTemplateItemRecord *>(record);
    if (!r)
        return 0;
    unsigned long long changed = 0;
    if (r->checkValidMembers(VM_ParentId) && r->parentId() != m_parentId) {
        m_parentId = r->parentId();
        changed |= VM_ParentId;
    }
    return changed | m_data.fillEntry(*r);
}

template<> bool CTreeNode<CTemplateItem>::fillRecord(ARecord *record) const
{
    auto *r = qobject_cast<CTemplateItemRecord *>(record);
    if (!r)
        return false;
    const unsigned long long asked = r->validMembers();
    if (asked & VM_UniqueId)
        r->setUniqueId(QVariant::fromValue(m_id));
    if (asked & VM_ParentId)
        r->setParentId(m_parentId);
    return m_data.fillRecord(*r);
}

template<> bool CTreeNode<CTemplateItem>::serialize(bool write, unsigned long long members,
                                                     const QString &connectionName, unsigned long long *done)
{
    if (members == 0)
        return false;
    QSqlDatabase db;
    switch (openConnection(connectionName, kUnknownConnectionSerialze, kTemplateItemUnit, __LINE__, &db)) {
    case Connection::Unnamed:
        return false;
    case Connection::Closed:
        return true;
    case Connection::Open:
        break;
    }
    if (write) {
        QSqlQuery count(db);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM '%1' WHERE Id = %2").arg(tableName()).arg(m_id))
            || !count.next()) {
            reportDbError(count, kTemplateItemUnit, __LINE__);
            return false;
        }
        if (count.value(0).toLongLong() > 0) {
            if (!m_data.updateInto(db, m_id, m_parentId, members & (CTemplateItem::StoredMembers | VM_ParentId)))
                return false;
            if (done)
                *done = members & (CTemplateItem::StoredMembers | VM_ParentId);
            return true;
        }
        writeTableVersions(tableVersion().first, tableVersion().second, connectionName);
        if (!m_data.insertInto(db, m_id, m_parentId))
            return false;
        if (done)
            *done = CTemplateItem::StoredMembers | VM_ParentId | VM_UniqueId;
        return true;
    }
    if (readTableVersions(connectionName).first > tableVersion().first) {
        qWarning("No forward compatibility for higher major tableVersions. In %s line %d", kTemplateItemUnit, __LINE__);
        return false;
    }
    if (!m_data.loadInto(db, m_id, members, &m_parentId))
        return false;
    if (done)
        *done = members & (CTemplateItem::StoredMembers | VM_ParentId | VM_UniqueId);
    return true;
}

template<> bool CTreeNode<CTemplateItem>::removeDatabaseEntry(const QString &connectionName)
{
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionSerialze, kTemplateItemUnit, __LINE__, &db) != Connection::Open)
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("DELETE FROM '%1' WHERE Id = %2").arg(tableName()).arg(m_id))) {
        reportDbError(query, kTemplateItemUnit, __LINE__);
        return false;
    }
    return true;
}

template class CTreeNode<CTemplateItem>;

} // namespace P7742::DataModel::Templates
