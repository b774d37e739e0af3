#pragma once

// The in-memory tree of one template database.

#include "DataModel/templateItem.h"
#include "DataModel/templateRecord.h"

namespace P7742::DataModel::Templates {

class CTemplatesTree : public CTree<CTemplateItem>
{
public:
    static constexpr quint64 MaxNodeId = 0xFFFFFFFF;
    static constexpr char TemplateIcon[] = ":/images/RemoteView/TemplatesWidget/remoteViewTemplatesTemplate_16x16.png";

    CTemplatesTree();

    // The new node id, or 0 when refused. An empty tree takes only a record without parent
    // as its root; otherwise the parent must exist and the node becomes its last child.
    // With store the section, its items and pictures are written; a failed write refuses.
    quint64 addNode(const CTreeRecord *record, bool store);
    // Fills a section record of the record's unique id; false for an unknown node.
    bool record(CTreeRecord *record) const;
    // The node after its children; with fromDatabase their rows too. False for an unknown id.
    bool removeNode(quint64 id, bool fromDatabase);
    // Every node from the root.
    void clear(bool fromDatabase);
    // Children, or all descendants depth first (parents before children).
    QList<quint64> listChildNodes(quint64 id, bool recursive) const;
    quint64 rootId() const { return m_rootId; }

private:
    quint64 nextNodeId() const;
    bool joinedIdUsed(quint16 joined) const;
    // The joined id a template takes; 0 when none is free.
    quint16 freeJoinedId(quint16 wanted) const;
    bool storeSection(Node &node, const CTemplateItemRecord *record);
    bool removeRows(const Node &node);
    void unlink(const Node &node);

    quint64 m_rootId = 0;
};

} // namespace P7742::DataModel::Templates
