#pragma once
// A tree widget with item flags per column; editing starts only in editable columns.

#include "penvik_global.h"

#include <QTreeWidget>
#include <QVector>

namespace quorvel::Gui {

class PENVIK_EXPORT CTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CTreeWidget(QWidget *parent = nullptr);

    // 0 for a column outside the table.
    Qt::ItemFlags columnFlags(int column) const;
    // Column -1 sets every column and reports (-1, 0, flags); unknown columns change nothing.
    void setColumnFlags(Qt::ItemFlags flags, int column);
    void setColumnCount(int columns);
    // Keeps count entries; those from first on become selectable and enabled.
    void resizeColumnsFlags(int first, int count);

    using QTreeWidget::edit;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

Q_SIGNALS:
    void columnFlagsChanged(int column, Qt::ItemFlags oldFlags, Qt::ItemFlags newFlags);

protected Q_SLOTS:
    void columnCountChanged(int oldCount, int newCount);

private:
    QVector<Qt::ItemFlags> m_columnFlags;
};

} // namespace quorvel::Gui
