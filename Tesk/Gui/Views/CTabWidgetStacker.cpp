// The stacker: the stacked contents, the one selection among them and the forwarding.
#include "Gui/Views/CTabWidgetStacker.h"

#include <QEvent>
#include <QVBoxLayout>

namespace P7742::GUI::Views {

CTabWidgetStacker::CTabWidgetStacker(QList<ATabWidgetContent *> *contents, QWidget *parent)
    : ATabWidgetContent(parent)
{
    setTabBar(nullptr);
    m_container = new QWidget(this);
    m_stackLayout = new QVBoxLayout(m_container);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    if (contents) {
        for (ATabWidgetContent *content : *contents) {
            m_stackedWidgets << content;
            m_stackLayout->addWidget(content, 1);
            connectContent(content);
        }
    }
    // The contents' bars change their needs with their texts; the stack's own layout hears of
    // it, the area around the stacker through this one.
    m_container->installEventFilter(this);
    setCurrentView(m_container);
}

QSize CTabWidgetStacker::minimumSizeHint() const
{
    QSize hint = ATabWidgetContent::minimumSizeHint();
    hint.setWidth(qMax(hint.width(), m_stackLayout->minimumSize().width()));
    return hint;
}

bool CTabWidgetStacker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return ATabWidgetContent::eventFilter(watched, event);
}

void CTabWidgetStacker::connectContent(ATabWidgetContent *content)
{
    // By name: every concrete tab declares its own selectionChanged.
    connect(content, SIGNAL(selectionChanged(QVariantList, P7742::GUI::TableId)), this,
            SLOT(onSelectionChanged(QVariantList, P7742::GUI::TableId)), Qt::DirectConnection);
}

void CTabWidgetStacker::insertWidget(ATabWidgetContent *content, int index)
{
    if (content == nullptr || m_stackedWidgets.contains(content))
        return;
    index = qBound(0, index, m_stackedWidgets.size());
    m_stackedWidgets.insert(index, content);
    m_stackLayout->insertWidget(index, content, 1);
    connectContent(content);
}

QWidget *CTabWidgetStacker::takeWidget(TableId table)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets)) {
        if (!content->serves(table))
            continue;
        m_stackedWidgets.removeOne(content);
        m_stackLayout->removeWidget(content);
        disconnect(content, nullptr, this, nullptr);
        content->setParent(nullptr);
        if (m_currentContent == content)
            m_currentContent = nullptr;
        return content;
    }
    return nullptr;
}

QList<ATabWidgetContent *> CTabWidgetStacker::stackedWidgets(TableId table) const
{
    if (table == TID_None)
        return m_stackedWidgets;
    QList<ATabWidgetContent *> serving;
    for (ATabWidgetContent *content : m_stackedWidgets) {
        if (content->serves(table))
            serving << content;
    }
    return serving;
}

void CTabWidgetStacker::onSelectionChanged(QVariantList selection, TableId id)
{
    if (m_changingSelection)
        return; // a clearing below
    auto *from = qobject_cast<ATabWidgetContent *>(sender());
    if (from && m_stackedWidgets.contains(from)) {
        ATabWidgetContent *previous = m_currentContent;
        for (ATabWidgetContent *other : qAsConst(m_stackedWidgets)) {
            if (other == from)
                continue;
            for (TableId table : other->tableIds()) {
                m_changingSelection = true;
                other->clearSelection(table);
                m_changingSelection = false;
            }
        }
        m_currentContent = from;
        if (from != previous)
            emit currentTableIdChanged(from->currentTableId());
    }
    emit selectionChanged(selection, id);
}

TableId CTabWidgetStacker::currentTableId() const
{
    if (m_currentContent)
        return m_currentContent->currentTableId();
    return m_stackedWidgets.isEmpty() ? TID_None : m_stackedWidgets.first()->currentTableId();
}

QList<TableId> CTabWidgetStacker::tableIds() const
{
    QList<TableId> ids;
    for (const ATabWidgetContent *content : m_stackedWidgets) {
        for (TableId table : content->tableIds()) {
            if (!ids.contains(table))
                ids << table;
        }
    }
    return ids;
}

void CTabWidgetStacker::clearSelection(TableId table) const
{
    for (const ATabWidgetContent *content : m_stackedWidgets)
        content->clearSelection(table);
}

void CTabWidgetStacker::selectedItems(QList<QVariant> &items, TableId table) const
{
    for (const ATabWidgetContent *content : m_stackedWidgets)
        content->selectedItems(items, table);
}

void CTabWidgetStacker::setSelectedItems(const QList<QVariant> &items, TableId table)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->setSelectedItems(items, table);
}

void CTabWidgetStacker::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onAppOpModeChanged(oldMode, newMode);
}

void CTabWidgetStacker::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                               ApplicationOnlineOperationMode newMode)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onAppOnlineModeChanged(oldMode, newMode);
}

void CTabWidgetStacker::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onDataAboutToBeRemoved(type, id, extra);
}

void CTabWidgetStacker::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onDataAdded(type, id, extra);
}

void CTabWidgetStacker::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onDataChanged(type, id, changedMembers, extra);
}

void CTabWidgetStacker::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onDataChangedList(type, ids, changedMembers);
}

void CTabWidgetStacker::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onDataRemoved(type, id, extra);
}

void CTabWidgetStacker::onViewInUseChanged(bool inUse)
{
    ATabWidgetContent::onViewInUseChanged(inUse);
    for (ATabWidgetContent *content : qAsConst(m_stackedWidgets))
        content->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views
