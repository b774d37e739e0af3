// The groups tab: the tree and its collapse state from the group records.
#include "CGroupsDockElement.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/group.h"
#include "Gui/CTreeView.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace P7742::GUI::Views::RemoteView::Dock {

using Views::GroupManagerView::CGroupTreeModel;

CGroupsDockElement::CGroupsDockElement(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    m_view = new CTreeView(this);
    m_view->header()->hide();
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_model = new CGroupTreeModel(this);
    m_view->setModel(m_model);
    m_view->setColumnHidden(1, true);
    m_view->setColumnHidden(2, true);
    layout->addWidget(m_view);
}

void CGroupsDockElement::onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant)
{
    if (dataType != DT_Group || !(changes & DataModel::VM_Flags))
        return;
    Controller::AController *controller = CApplication::controller();
    DataModel::CGroupRecord record;
    record.setValidMembers(DataModel::VM_Flags);
    record.setUniqueId(QVariant(id.toULongLong()));
    if (!controller || !controller->getRecord(&record, nullptr))
        return;
    const QModelIndex index = m_model->indexFromId(id.toULongLong());
    if (!index.isValid())
        return;
    if (record.collapsed() == m_view->isExpanded(index)) {
        if (record.collapsed())
            m_view->collapse(index);
        else
            m_view->expand(index);
    }
}

} // namespace P7742::GUI::Views::RemoteView::Dock
