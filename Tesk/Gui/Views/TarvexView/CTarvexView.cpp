// The Tarvex view: its two areas, the selection from left to right, notices and help.
#include "Gui/Views/TarvexView/CTarvexView.h"

#include "Gui/Views/TarvexView/CTarvexSlotSelectionArea.h"
#include "Gui/Views/TarvexView/CTarvexSourceSelectionArea.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"

#include <QGridLayout>

namespace P7742::GUI::Views::TarvexView {

CTarvexView::CTarvexView(QWidget *parent)
    : ASystemViewBase(DataModel::VT_TarvexView, parent)
{
    setupUi();
    connectAreas();
    m_sourceArea->setCurrentTableId(TID_Sources);
    m_slotArea->setCurrentTableId(TID_TarvexSlots);
}

void CTarvexView::setupUi()
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 2);
    viewContent()->setLayout(m_contentLayout);
    m_sourceArea = new CTarvexSourceSelectionArea;
    m_contentLayout->addWidget(m_sourceArea, 0, 0);
    m_slotArea = new CTarvexSlotSelectionArea;
    m_contentLayout->addWidget(m_slotArea, 0, 1);
}

void CTarvexView::connectAreas()
{
    connect(m_sourceArea, &CTarvexSourceSelectionArea::selectionChanged, this, &CTarvexView::onSelectionChanged,
            Qt::UniqueConnection);
}

void CTarvexView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CTarvexView::onSelectionChanged(QVariantList newItems, TableId table)
{
    if (sender() == m_slotArea)
        return;
    m_slotArea->onExternalSelectionChanged(newItems, table);
}

void CTarvexView::onActionHelp()
{
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(QStringLiteral("/P7742_TarvexView.htm"));
}

void CTarvexView::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_slotArea->tableIds().contains(table))
        m_slotArea->selectedItems(items, table);
    if (m_sourceArea->tableIds().contains(table))
        m_sourceArea->selectedItems(items, table);
}

void CTarvexView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    m_slotArea->onAppOpModeChanged(oldMode, newMode);
    m_sourceArea->onAppOpModeChanged(oldMode, newMode);
}

void CTarvexView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    m_slotArea->onAppOnlineModeChanged(oldMode, newMode);
    m_sourceArea->onAppOnlineModeChanged(oldMode, newMode);
}

void CTarvexView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_slotArea->onDataAboutToBeRemoved(type, id, extra);
    m_sourceArea->onDataAboutToBeRemoved(type, id, extra);
}

void CTarvexView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    m_slotArea->onDataAdded(type, id, extra);
    m_sourceArea->onDataAdded(type, id, extra);
}

void CTarvexView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    m_slotArea->onDataChanged(type, id, changedMembers, extra);
    m_sourceArea->onDataChanged(type, id, changedMembers, extra);
}

void CTarvexView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_slotArea->onDataRemoved(type, id, extra);
    m_sourceArea->onDataRemoved(type, id, extra);
}

void CTarvexView::onViewActiveChanged(bool active)
{
    m_slotArea->onViewActiveChanged(active);
    m_sourceArea->onViewActiveChanged(active);
}

void CTarvexView::onViewInUseChanged(bool inUse)
{
    m_slotArea->onViewInUseChanged(inUse);
    m_sourceArea->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views::TarvexView
