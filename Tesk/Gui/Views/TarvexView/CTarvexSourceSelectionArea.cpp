// The Tarvex view's source area.
#include "Gui/Views/TarvexView/CTarvexSourceSelectionArea.h"

#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"

namespace P7742::GUI::Views::TarvexView {

CTarvexSourceSelectionArea::CTarvexSourceSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    setupUi();
    connectTabs();
}

CTarvexSourceSelectionArea::~CTarvexSourceSelectionArea()
{
    disconnectTabs();
}

void CTarvexSourceSelectionArea::setupUi()
{
    m_tab = new CTarvexSourceSelectionTab(this);
    m_tab->createTable();
    m_tab->createTabBar();
    addTab(m_tab, tr("Sources"));
}

void CTarvexSourceSelectionArea::connectTabs()
{
    connect(m_tab, &CTarvexSourceSelectionTab::selectionChanged, this, &CTarvexSourceSelectionArea::selectionChanged,
            Qt::DirectConnection);
}

void CTarvexSourceSelectionArea::disconnectTabs()
{
    disconnect(m_tab, nullptr, this, nullptr);
}

} // namespace P7742::GUI::Views::TarvexView
