// The stand-in device-list edit dialog.
#include "Gui/StandIns/CDeviceEditDialog.h"

namespace P7742::GUI::Views {

CDeviceEditDialog::CDeviceEditDialog(QRect contentRect, QWidget *parent)
    : QDialog(parent)
    , m_contentRect(contentRect)
{
}

std::function<void(CDeviceEditDialog &)> &CDeviceEditDialog::whileOpen()
{
    static std::function<void(CDeviceEditDialog &)> script;
    return script;
}

void CDeviceEditDialog::setSelectedItems(const QList<QVariant> &items, TableId table)
{
    selections[int(table)] = items;
}

void CDeviceEditDialog::selectedItems(QList<QVariant> &items, TableId table) const
{
    items += selections.value(int(table));
}

void CDeviceEditDialog::setTableSorting(int column, Qt::SortOrder order, TableId table)
{
    sortings[int(table)] = qMakePair(column, order);
}

void CDeviceEditDialog::tableSorting(int &column, Qt::SortOrder &order, TableId table) const
{
    const auto found = sortings.constFind(int(table));
    if (found == sortings.constEnd())
        return;
    column = found->first;
    order = found->second;
}

void CDeviceEditDialog::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    calls << QStringLiteral("onAppOpModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode));
}

void CDeviceEditDialog::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                               ApplicationOnlineOperationMode newMode)
{
    calls << QStringLiteral("onAppOnlineModeChanged %1 %2").arg(int(oldMode)).arg(int(newMode));
}

void CDeviceEditDialog::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    calls << QStringLiteral("onDataAboutToBeRemoved %1 %2").arg(int(type)).arg(id.toString());
}

void CDeviceEditDialog::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    calls << QStringLiteral("onDataAdded %1 %2").arg(int(type)).arg(id.toString());
}

void CDeviceEditDialog::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    calls << QStringLiteral("onDataChanged %1 %2 0x%3").arg(int(type)).arg(id.toString()).arg(changedMembers, 0, 16);
}

void CDeviceEditDialog::onDataRemoved(DataType type, const QVariant &id, QVariant)
{
    calls << QStringLiteral("onDataRemoved %1 %2").arg(int(type)).arg(id.toString());
}

int CDeviceEditDialog::exec()
{
    calls << QStringLiteral("exec");
    if (whileOpen())
        whileOpen()(*this);
    return QDialog::Rejected;
}

} // namespace P7742::GUI::Views
