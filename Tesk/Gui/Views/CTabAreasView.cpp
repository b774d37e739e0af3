// The tab-areas view: notices and selections to the areas in order.
#include "Gui/Views/CTabAreasView.h"

#include "Gui/Views/CTabArea.h"

namespace P7742::GUI::Views {

void CTabAreasView::selectedItems(QList<QVariant> &items, TableId table) const
{
    for (const CTabArea *area : m_areas) {
        if (area->tableIds().contains(table))
            area->selectedItems(items, table);
    }
}

void CTabAreasView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    for (CTabArea *area : qAsConst(m_areas))
        area->onAppOpModeChanged(oldMode, newMode);
}

void CTabAreasView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    for (CTabArea *area : qAsConst(m_areas))
        area->onAppOnlineModeChanged(oldMode, newMode);
}

void CTabAreasView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (CTabArea *area : qAsConst(m_areas))
        area->onDataAboutToBeRemoved(type, id, extra);
}

void CTabAreasView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    for (CTabArea *area : qAsConst(m_areas))
        area->onDataAdded(type, id, extra);
}

void CTabAreasView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    for (CTabArea *area : qAsConst(m_areas))
        area->onDataChanged(type, id, changedMembers, extra);
}

void CTabAreasView::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids)
        ASystemViewBase::onDataChanged(type, id, changedMembers, QVariant());
    for (CTabArea *area : qAsConst(m_areas))
        area->onDataChangedList(type, ids, changedMembers);
}

void CTabAreasView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (CTabArea *area : qAsConst(m_areas))
        area->onDataRemoved(type, id, extra);
}

void CTabAreasView::onViewActiveChanged(bool active)
{
    for (CTabArea *area : qAsConst(m_areas))
        area->onViewActiveChanged(active);
}

void CTabAreasView::onViewInUseChanged(bool inUse)
{
    for (CTabArea *area : qAsConst(m_areas))
        area->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views
