// The forwarding tab area: each notice to every tab content in tab order.
#include "Gui/Views/CForwardingTabArea.h"

#include "Gui/Views/ATabWidgetContent.h"

namespace P7742::GUI::Views {

void CForwardingTabArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    for (ATabWidgetContent *tab : contents())
        tab->onAppOpModeChanged(oldMode, newMode);
}

void CForwardingTabArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                ApplicationOnlineOperationMode newMode)
{
    for (ATabWidgetContent *tab : contents())
        tab->onAppOnlineModeChanged(oldMode, newMode);
}

void CForwardingTabArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataAboutToBeRemoved(type, id, extra);
}

void CForwardingTabArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataAdded(type, id, extra);
}

void CForwardingTabArea::onDataAddedList(DataType type, const QVariantList &ids)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataAddedList(type, ids);
}

void CForwardingTabArea::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataChangedList(type, ids, changedMembers);
}

void CForwardingTabArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataChanged(type, id, changedMembers, extra);
}

void CForwardingTabArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    for (ATabWidgetContent *tab : contents())
        tab->onDataRemoved(type, id, extra);
}

} // namespace P7742::GUI::Views
