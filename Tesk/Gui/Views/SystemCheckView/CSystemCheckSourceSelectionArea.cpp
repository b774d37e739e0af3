// The system check view's source area.
#include "Gui/Views/SystemCheckView/CSystemCheckSourceSelectionArea.h"

#include "Gui/StandIns/CSystemViewTabs.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"

namespace P7742::GUI::Views {

CSystemCheckSourceSelectionArea::CSystemCheckSourceSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_sourceSelectionTab = new CSystemCheckSourceSelectionTab(this);
    m_sourceSelectionTab->createTable();
    m_sourceSelectionTab->createTabBar();
    addTab(m_sourceSelectionTab, tr("Sources"));
    connect(m_sourceSelectionTab, &CSystemCheckSourceSelectionTab::selectionChanged, this,
            &CSystemCheckSourceSelectionArea::selectionChanged, Qt::DirectConnection);
}

CSystemCheckSourceSelectionArea::~CSystemCheckSourceSelectionArea()
{
    disconnect(m_sourceSelectionTab, nullptr, this, nullptr);
}

} // namespace P7742::GUI::Views
