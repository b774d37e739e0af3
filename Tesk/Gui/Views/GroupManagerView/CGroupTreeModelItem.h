#pragma once

// CGroupTreeModelItem: one node of the group tree model. It holds the node id only and reads
// everything else (parent, type, names, members) live from the controller.

#include <QList>
#include <QObject>
#include <QStringList>

namespace P7742::GUI::Views::GroupManagerView {

class CGroupTreeModelItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 id READ id WRITE setId)
    Q_PROPERTY(quint64 parentId READ parentId)

public:
    explicit CGroupTreeModelItem(quint64 id, QObject *parent = nullptr);
    ~CGroupTreeModelItem() override;

    quint64 id() const { return m_id; }
    // The parent node's id; 0 when the record is not found (and for the root).
    quint64 parentId() const;
    // The record's group type; -1 when the record is not found.
    int groupType() const;
    // A channel node: "name (remote id/channel)" from its channel, or the node's own name when
    // the channel is gone; a group its name; empty when the record is not found.
    QString displayName() const;
    // A channel node's channel key as text, else empty.
    QString deviceChannel() const;
    // The direct children in the data model's order.
    QList<quint64> childIds() const;
    // The channels that are direct members of this group, as key texts.
    QStringList deviceChannelIds() const;

public slots:
    void setId(quint64 id) { m_id = id; }
    // Writes the new name through the controller (nothing when the record is not found).
    void setDisplayName(const QString &name);
    // Adds the channels this group does not hold directly yet, in order; the new node ids (0
    // where the data model refused one). Nothing for a node that is not a group.
    QList<quint64> addChannels(const QStringList &ids);

private:
    quint64 m_id;
};

} // namespace P7742::GUI::Views::GroupManagerView
