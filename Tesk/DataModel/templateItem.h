#pragma once

// Stored template sections: the section payload, the tree node that stores it as one row
// of table "Sections", and the tree of nodes.

#include "DataModel/dataModelEntry_.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

class QSqlDatabase;

namespace P7742::DataModel::Templates {

class CTemplateItemRecord;

// Section payload: display name, joined id (0 folder) and description.
class CTemplateItem
{
public:
    // Members a section stores itself.
    static constexpr unsigned long long StoredMembers = 0x1202;

    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { m_displayName = name; }
    QString description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    quint16 joinedId() const { return m_joinedId; }
    void setJoinedId(quint16 id) { m_joinedId = id; }

    // Takes the record's valid section members; the changed bits.
    unsigned long long fillEntry(const CTemplateItemRecord &record);
    // Gives the record the asked section members.
    bool fillRecord(CTemplateItemRecord &record) const;
    // One row with all columns; false (reported) when the statement fails.
    bool insertInto(QSqlDatabase &db, quint64 id, quint64 parentId) const;
    // The columns of members (parent id with 0x8000); true with nothing to update.
    bool updateInto(QSqlDatabase &db, quint64 id, quint64 parentId, unsigned long long members) const;
    // Loads the asked members of row id; false when the row is missing or the query fails.
    bool loadInto(QSqlDatabase &db, quint64 id, unsigned long long members, quint64 *parentId);

    static QString tableName() { return QStringLiteral("Sections"); }
    static VersionPair tableVersion() { return VersionPair(1, 0); }

private:
    QString m_displayName;
    QString m_description;
    quint16 m_joinedId = 0;
};

// A node of a stored tree: its links (0 none) and its payload.
template<typename T> class CTreeNode : public ADataModelEntry
{
public:
    explicit CTreeNode(quint64 id = 0, QObject *parent = nullptr)
        : ADataModelEntry(parent)
        , m_id(id)
    { }

    quint64 id() const { return m_id; }
    void setId(quint64 id) { m_id = id; }
    quint64 nextSiblingId() const { return m_nextSiblingId; }
    void setNextSiblingId(quint64 id) { m_nextSiblingId = id; }
    quint64 parentId() const { return m_parentId; }
    void setParentId(quint64 id) { m_parentId = id; }
    quint64 firstChildId() const { return m_firstChildId; }
    void setFirstChildId(quint64 id) { m_firstChildId = id; }
    T &data() { return m_data; }
    const T &data() const { return m_data; }

    // A template file has no project information.
    VersionPair readDbVersion(const QString &) override { return VersionPair(1, 0); }
    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    bool removeDatabaseEntry(const QString &connectionName);
    QString tableName() const override { return T::tableName(); }
    VersionPair tableVersion() const override { return T::tableVersion(); }
    QString displayName() const { return m_data.displayName(); }
    void setDisplayName(const QString &name) { m_data.setDisplayName(name); }

private:
    quint64 m_id = 0;
    quint64 m_nextSiblingId = 0;
    quint64 m_parentId = 0;
    quint64 m_firstChildId = 0;
    T m_data;
};

// Nodes by id, linked by first child and next sibling.
template<typename T> class CTree
{
public:
    using Node = CTreeNode<T>;

    QString dbConnectionName() const { return m_connectionName; }
    void setDatabaseConnectionName(const QString &name) { m_connectionName = name; }
    Node *node(quint64 id) const
    {
        const auto it = m_nodes.find(id);
        return it == m_nodes.end() ? nullptr : it->second.get();
    }
    bool isEmpty() const { return m_nodes.empty(); }
    int count() const { return int(m_nodes.size()); }

protected:
    // From a first child: each id, then its descendants (when recursive), then the next
    // sibling's; depth first, parents before children.
    void listChildNodesInternal(quint64 firstChildId, QList<quint64> &ids, bool recursive) const
    {
        for (quint64 id = firstChildId; id != 0;) {
            const Node *n = node(id);
            if (!n)
                return;
            ids.append(id);
            if (recursive && n->firstChildId())
                listChildNodesInternal(n->firstChildId(), ids, true);
            id = n->nextSiblingId();
        }
    }

    QString m_connectionName;
    std::map<quint64, std::unique_ptr<Node>> m_nodes;
};

template<> unsigned long long CTreeNode<CTemplateItem>::fillEntry(const ARecord *record);
template<> bool CTreeNode<CTemplateItem>::fillRecord(ARecord *record) const;
template<> bool CTreeNode<CTemplateItem>::serialize(bool write, unsigned long long members,
                                                     const QString &connectionName, unsigned long long *done);
template<> bool CTreeNode<CTemplateItem>::removeDatabaseEntry(const QString &connectionName);
extern template class CTreeNode<CTemplateItem>;

} // namespace P7742::DataModel::Templates
