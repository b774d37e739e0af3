#pragma once

// CTemplatesTreeModelItem: one node of a template tree as its model knows it: only the node
// id and the table. Every accessor reads the node's record through the controller when it is
// called; a record that cannot be read gives 0, an empty text or a null icon.

#include "DataModel/templateRecord.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

namespace P7742::GUI::Views::RemoteView::Dock {

class CTemplatesTreeModelItem : public QObject
{
    Q_OBJECT

public:
    using TemplatesTable = DataModel::Templates::TemplatesTable;

    CTemplatesTreeModelItem(TemplatesTable table, QObject *parent);

    quint64 id() const { return m_id; }
    TemplatesTable table() const { return m_table; }
    quint16 joinedId() const;
    bool isFolder() const { return joinedId() == 0; }
    bool isTemplate() const { return joinedId() != 0; }
    quint64 parentId() const;
    QString displayName() const;
    QString description() const;
    QIcon icon() const;
    // The direct children in the order of the tree.
    QList<quint64> childIds() const;

public slots:
    void setDisplayName(const QString &name);
    void setDescription(const QString &text);
    void setId(qulonglong id) { m_id = id; }

private:
    // The node's record with the one member asked for; false when it cannot be read.
    bool read(quint64 member, DataModel::Templates::CTemplateItemRecord &record) const;
    void write(const DataModel::Templates::CTemplateItemRecord &record);

    quint64 m_id = 0;
    TemplatesTable m_table;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
