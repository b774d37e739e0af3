#include "CTreeWidget.h"

#include <QHeaderView>

namespace quorvel::Gui {

namespace {
constexpr Qt::ItemFlags newColumnFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

CTreeWidget::CTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    // columnFlagsChanged may travel through queued connections.
    qRegisterMetaType<Qt::ItemFlags>("Qt::ItemFlags");
    // The view connected the header's count change to its own slot while it was being built;
    // route it through this class's slot, which calls the view's.
    disconnect(header(), &QHeaderView::sectionCountChanged, this, nullptr);
    connect(header(), &QHeaderView::sectionCountChanged, this, &CTreeWidget::columnCountChanged);
    resizeColumnsFlags(0, QTreeWidget::columnCount());
}

Qt::ItemFlags CTreeWidget::columnFlags(int column) const
{
    return m_columnFlags.value(column, Qt::ItemFlags());
}

void CTreeWidget::setColumnFlags(Qt::ItemFlags flags, int column)
{
    if (column == -1) {
        m_columnFlags.fill(flags);
        emit columnFlagsChanged(-1, Qt::ItemFlags(), flags);
        return;
    }
    if (column < 0 || column >= m_columnFlags.size() || m_columnFlags.at(column) == flags)
        return;
    const Qt::ItemFlags old = m_columnFlags.at(column);
    m_columnFlags[column] = flags;
    emit columnFlagsChanged(column, old, flags);
}

void CTreeWidget::setColumnCount(int columns)
{
    const int old = QTreeWidget::columnCount();
    if (columns == old)
        return;
    QTreeWidget::setColumnCount(columns);
    resizeColumnsFlags(old, columns);
}

void CTreeWidget::resizeColumnsFlags(int first, int count)
{
    m_columnFlags.resize(qMax(count, 0));
    for (int i = qMax(first, 0); i < m_columnFlags.size(); ++i)
        m_columnFlags[i] = newColumnFlags;
}

void CTreeWidget::columnCountChanged(int oldCount, int newCount)
{
    QTreeWidget::columnCountChanged(oldCount, newCount);
    resizeColumnsFlags(oldCount, newCount);
}

bool CTreeWidget::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || index.column() >= m_columnFlags.size() ||
        !(m_columnFlags.at(index.column()) & Qt::ItemIsEditable))
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

} // namespace quorvel::Gui
