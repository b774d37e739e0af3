// The tab area: pages addressed by TableId.
#include "Gui/Views/CTabArea.h"
#include "Gui/Views/ATabWidgetContent.h"
#include "Gui/Views/ASystemViewBase.h"

#include <QApplication>
#include <QCursor>

namespace P7742::GUI::Views {

CTabArea::CTabArea(QWidget *parent)
    : CTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &CTabArea::onCurrentTabIndexChanged);
}

const QList<ATabWidgetContent *> CTabArea::contents() const
{
    // Empty while not known: forgetContents empties it.
    if (m_contentsKnown)
        return m_contents;
    for (int i = 0; i < count(); ++i) {
        // A page in its destructor past its tab content part is no longer one.
        if (auto *page = qobject_cast<ATabWidgetContent *>(widget(i)); page && !page->isGoing())
            m_contents << page;
    }
    m_contentsKnown = true;
    return m_contents;
}

void CTabArea::forgetContents()
{
    m_contentsKnown = false;
    m_contents.clear();
}

void CTabArea::tabInserted(int index)
{
    forgetContents();
    CTabWidget::tabInserted(index);
}

void CTabArea::tabRemoved(int index)
{
    forgetContents();
    CTabWidget::tabRemoved(index);
}

CTabArea *CTabArea::areaUnderCursor(const QList<CTabArea *> &areas)
{
    const QList<QWidget *> widgets(areas.cbegin(), areas.cend());
    return static_cast<CTabArea *>(ASystemViewBase::areaUnder(QApplication::widgetAt(QCursor::pos()), widgets));
}

int CTabArea::indexOfTable(TableId table) const
{
    for (int i = 0; i < count(); ++i) {
        const auto *page = qobject_cast<const ATabWidgetContent *>(widget(i));
        if (page && page->serves(table))
            return i;
    }
    return -1;
}

TableId CTabArea::currentTableId() const
{
    const auto *page = qobject_cast<const ATabWidgetContent *>(currentWidget());
    return page ? page->currentTableId() : TID_None;
}

void CTabArea::setCurrentTableId(TableId table)
{
    const int index = indexOfTable(table);
    if (index >= 0)
        setCurrentIndex(index);
}

ATabWidgetContent *CTabArea::find(TableId table) const
{
    const int index = indexOfTable(table);
    return index >= 0 ? qobject_cast<ATabWidgetContent *>(widget(index)) : nullptr;
}

void CTabArea::setTableIdEnabled(TableId table, bool enabled)
{
    const int index = indexOfTable(table);
    if (index >= 0)
        setTabEnabled(index, enabled);
}

bool CTabArea::tableIdEnabled(TableId table) const
{
    const int index = indexOfTable(table);
    return index >= 0 && isTabEnabled(index);
}

QList<TableId> CTabArea::tableIds() const
{
    QList<TableId> ids;
    for (const ATabWidgetContent *page : contents())
        ids += page->tableIds();
    return ids;
}

void CTabArea::selectedItems(QList<QVariant> &items, TableId table) const
{
    for (const ATabWidgetContent *page : contents()) {
        if (page->serves(table))
            page->selectedItems(items, table);
    }
}

void CTabArea::clearSelection(TableId table) const
{
    for (const ATabWidgetContent *page : contents()) {
        if (page->serves(table))
            page->clearSelection(table);
    }
}

void CTabArea::onViewActiveChanged(bool active)
{
    for (ATabWidgetContent *page : contents())
        page->onViewActiveChanged(active);
}

void CTabArea::onViewInUseChanged(bool inUse)
{
    for (ATabWidgetContent *page : contents())
        page->onViewInUseChanged(inUse);
}

void CTabArea::onCurrentTabIndexChanged(int newIndex)
{
    const auto *page = qobject_cast<const ATabWidgetContent *>(widget(newIndex));
    emit currentTableIdChanged(page ? page->currentTableId() : TID_None);
}

void CTabArea::onDataAddedList(DataType type, const QVariantList &ids)
{
    for (const QVariant &id : ids)
        onDataAdded(type, id, QVariant());
}

void CTabArea::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids)
        onDataChanged(type, id, changedMembers, QVariant());
}

} // namespace P7742::GUI::Views
