// The in-memory tree of one template database.
#include "DataModel/templatesTree.h"

#include "DataModel/templatesFile.h"

#include "CQuorvelStyle.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

static void initTemplateResources()
{
    Q_INIT_RESOURCE(templates);
}

namespace P7742::DataModel::Templates {

namespace {
const char kTemplatesTreeUnit[] = "DataModel/templatesTree";
constexpr unsigned long long kNodeMembers = CTemplateItem::StoredMembers | VM_ParentId | VM_UniqueId;

// Largest id the file handed out or holds in table; 0 for none or a closed connection.
quint64 lastFileId(QSqlDatabase &db, const char *table)
{
    quint64 last = 0;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), QString::fromLatin1(table));
    if (query.exec() && query.next())
        last = query.value(0).toULongLong();
    QSqlQuery max(db);
    if (max.exec(QStringLiteral("SELECT MAX(Id) FROM '%1'").arg(QLatin1String(table))) && max.next())
        last = std::max(last, max.value(0).toULongLong());
    return last;
}

// The name of the picture row id; null when there is none.
QString storedPictureName(QSqlDatabase &db, quint64 id, bool *exists)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Name FROM 'Pictures' WHERE Id = :id"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue(id));
    *exists = query.exec() && query.next();
    return *exists ? query.value(0).toString() : QString();
}

// True when item row id exists for another joined id.
bool itemIdTakenByOther(QSqlDatabase &db, quint64 id, quint16 joined)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT JoinedId FROM 'Controls' WHERE Id = :id"));
    query.bindValue(QStringLiteral(":id"), QVariant::fromValue(id));
    return query.exec() && query.next() && query.value(0).toUInt() != joined;
}
} // namespace

CTemplatesTree::CTemplatesTree()
{
    initTemplateResources();
}

quint64 CTemplatesTree::nextNodeId() const
{
    quint64 last = m_nodes.empty() ? 0 : m_nodes.rbegin()->first;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen())
        last = std::max(last, lastFileId(db, "Sections"));
    return last + 1;
}

bool CTemplatesTree::joinedIdUsed(quint16 joined) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(),
                       [joined](const auto &n) { return n.second->data().joinedId() == joined; });
}

quint16 CTemplatesTree::freeJoinedId(quint16 wanted) const
{
    if (!joinedIdUsed(wanted))
        return wanted;
    quint32 largest = 0;
    for (const auto &n : m_nodes)
        largest = std::max<quint32>(largest, n.second->data().joinedId());
    if (largest < 0xFFFF)
        return quint16(largest + 1);
    for (quint32 j = 1; j <= 0xFFFF; ++j)
        if (!joinedIdUsed(quint16(j)))
            return quint16(j);
    return 0;
}

quint64 CTemplatesTree::addNode(const CTreeRecord *record, bool store)
{
    if (!record)
        return 0;
    const auto *section = qobject_cast<const CTemplateItemRecord *>(record);
    const bool hasParent = record->checkValidMembers(VM_ParentId) && record->parentId() != 0;
    Node *parent = nullptr;
    if (m_nodes.empty()) {
        if (hasParent) {
            qWarning("No root node available for CTreeNode in %s %d", kTemplatesTreeUnit, __LINE__);
            return 0;
        }
    } else {
        parent = hasParent ? node(record->parentId()) : nullptr;
        if (!parent)
            return 0;
    }

    quint64 id = record->checkValidMembers(VM_UniqueId) ? record->uniqueId().toULongLong() : 0;
    if (id != 0 && node(id))
        return 0;
    if (id == 0)
        id = nextNodeId();
    if (id > MaxNodeId)
        return 0;

    auto created = std::make_unique<Node>(id);
    created->setParentId(parent ? parent->id() : 0);
    std::unique_ptr<CTemplateItemRecord> adjusted;
    if (section) {
        created->fillEntry(section);
        if (section->joinedId() != 0) {
            const quint16 joined = freeJoinedId(section->joinedId());
            if (joined == 0)
                return 0;
            created->data().setJoinedId(joined);
            adjusted = std::make_unique<CTemplateItemRecord>(*section);
            adjusted->setJoinedId(joined);
        }
    } else if (record->checkValidMembers(VM_Name)) {
        created->setDisplayName(record->displayName());
    }
    created->setParentId(parent ? parent->id() : 0);

    if (store && !storeSection(*created, adjusted ? adjusted.get() : section))
        return 0;

    if (parent) {
        if (parent->firstChildId() == 0) {
            parent->setFirstChildId(id);
        } else {
            Node *last = node(parent->firstChildId());
            while (last && last->nextSiblingId() != 0)
                last = node(last->nextSiblingId());
            if (last)
                last->setNextSiblingId(id);
        }
    } else {
        m_rootId = id;
    }
    m_nodes.emplace(id, std::move(created));
    return id;
}

bool CTemplatesTree::storeSection(Node &node, const CTemplateItemRecord *record)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return node.serialize(true, kNodeMembers, m_connectionName);
    if (!db.transaction())
        return false;
    bool ok = node.serialize(true, kNodeMembers, m_connectionName);

    QList<CRemoteControlRecord> items = record ? record->remoteItems() : QList<CRemoteControlRecord>();
    // Pictures: kept under their id when free or of the same name, else moved to a new id.
    if (ok && record) {
        quint64 nextPicture = lastFileId(db, "Pictures");
        for (const CPictureRecord &picture : record->pictures()) {
            const quint64 wanted = picture.uniqueId().toULongLong();
            bool exists = false;
            const QString name = storedPictureName(db, wanted, &exists);
            quint64 id = wanted;
            if (wanted == 0 || (exists && name != picture.name())) {
                id = ++nextPicture;
                for (CRemoteControlRecord &item : items) {
                    if (item.pictureIdDayMode() == wanted)
                        item.setPictureIdDayMode(id);
                    if (item.pictureIdNightMode() == wanted)
                        item.setPictureIdNightMode(id);
                }
            }
            nextPicture = std::max(nextPicture, id);
            if (exists && id == wanted)
                continue;
            CTemplatesPicture stored;
            stored.setUniqueId(id);
            stored.fillEntry(&picture);
            ok = stored.serialize(true, VM_Name | VM_Comment | VM_Data, m_connectionName);
            if (!ok)
                break;
        }
    }
    if (ok) {
        quint64 nextItem = lastFileId(db, "Controls");
        for (CRemoteControlRecord &item : items) {
            item.setJoinedId(node.data().joinedId());
            quint64 id = item.checkValidMembers(VM_UniqueId) ? item.uniqueId().toULongLong() : 0;
            if (id == 0 || itemIdTakenByOther(db, id, node.data().joinedId()))
                id = ++nextItem;
            item.setUniqueId(QVariant::fromValue(id));
            nextItem = std::max(nextItem, id);
            CTemplatesRemoteControlData stored;
            stored.fillEntry(&item);
            ok = stored.serialize(true, CRemoteControlRecord::StoredMembers, m_connectionName);
            if (!ok)
                break;
        }
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool CTemplatesTree::record(CTreeRecord *record) const
{
    if (!record)
        return false;
    const Node *n = node(record->uniqueId().toULongLong());
    if (!n || !n->fillRecord(record))
        return false;
    auto *section = qobject_cast<CTemplateItemRecord *>(record);
    if (!section)
        return true;
    const unsigned long long asked = section->validMembers();
    const bool isTemplate = n->data().joinedId() != 0;
    if (asked & VM_Icon)
        section->setIcon(isTemplate ? QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(TemplateIcon)))
                                    : QIcon());
    if (!(asked & CTemplateItemRecord::VM_RemoteItems))
        return true;
    section->clearRemoteItems();
    section->clearPictures();
    if (!isTemplate)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Id FROM 'Controls' WHERE JoinedId = :joinedId ORDER BY Id"));
    query.bindValue(QStringLiteral(":joinedId"), int(n->data().joinedId()));
    if (!query.exec()) {
        ADataModelEntry::reportDbError(query, kTemplatesTreeUnit, __LINE__);
        return false;
    }
    QList<quint64> pictureIds;
    while (query.next()) {
        CTemplatesRemoteControlData item;
        item.setUniqueId(query.value(0).toULongLong());
        if (!item.serialize(false, CRemoteControlRecord::StoredMembers, m_connectionName))
            continue;
        CRemoteControlRecord itemRecord(CRemoteControlRecord::StoredMembers);
        item.fillRecord(&itemRecord);
        section->addRemoteItem(itemRecord);
        for (quint64 p : {item.pictureIdDayMode(), item.pictureIdNightMode()})
            if (p != 0 && !pictureIds.contains(p))
                pictureIds.append(p);
    }
    for (quint64 p : pictureIds) {
        CTemplatesPicture picture;
        picture.setUniqueId(p);
        if (!picture.serialize(false, VM_Name | VM_Comment | VM_Data, m_connectionName))
            continue;
        CPictureRecord pictureRecord(VM_UniqueId | VM_Name | VM_Comment | VM_Data);
        picture.fillRecord(&pictureRecord);
        section->addPicture(pictureRecord);
    }
    return true;
}

bool CTemplatesTree::removeRows(const Node &n)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    if (!db.transaction())
        return false;
    bool ok = const_cast<Node &>(n).removeDatabaseEntry(m_connectionName);
    const quint16 joined = n.data().joinedId();
    if (ok && joined != 0) {
        QSqlQuery items(db);
        items.prepare(QStringLiteral("DELETE FROM 'Controls' WHERE JoinedId = :joinedId"));
        items.bindValue(QStringLiteral(":joinedId"), int(joined));
        ok = items.exec();
        if (!ok)
            ADataModelEntry::reportDbError(items, kTemplatesTreeUnit, __LINE__);
    }
    if (ok) {
        QSqlQuery pictures(db);
        ok = pictures.exec(QStringLiteral(
            "DELETE FROM 'Pictures' WHERE Id NOT IN (SELECT PictureIdDay FROM 'Controls' WHERE PictureIdDay IS NOT NULL) "
            "AND Id NOT IN (SELECT PictureIdNight FROM 'Controls' WHERE PictureIdNight IS NOT NULL)"));
        if (!ok)
            ADataModelEntry::reportDbError(pictures, kTemplatesTreeUnit, __LINE__);
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

void CTemplatesTree::unlink(const Node &n)
{
    if (Node *parent = node(n.parentId())) {
        if (parent->firstChildId() == n.id()) {
            parent->setFirstChildId(n.nextSiblingId());
        } else {
            for (Node *c = node(parent->firstChildId()); c; c = node(c->nextSiblingId())) {
                if (c->nextSiblingId() == n.id()) {
                    c->setNextSiblingId(n.nextSiblingId());
                    break;
                }
            }
        }
    }
    if (n.id() == m_rootId)
        m_rootId = 0;
}

bool CTemplatesTree::removeNode(quint64 id, bool fromDatabase)
{
    Node *n = node(id);
    if (!n)
        return false;
    while (n->firstChildId() != 0) {
        if (!removeNode(n->firstChildId(), fromDatabase))
            return false;
    }
    if (fromDatabase && !removeRows(*n))
        return false;
    unlink(*n);
    m_nodes.erase(id);
    return true;
}

void CTemplatesTree::clear(bool fromDatabase)
{
    if (m_rootId != 0)
        removeNode(m_rootId, fromDatabase);
    m_nodes.clear();
    m_rootId = 0;
}

QList<quint64> CTemplatesTree::listChildNodes(quint64 id, bool recursive) const
{
    QList<quint64> ids;
    if (const Node *n = node(id))
        listChildNodesInternal(n->firstChildId(), ids, recursive);
    return ids;
}

} // namespace P7742::DataModel::Templates
