// The snapshot view's selection area.
#include "Gui/Views/SnapshotView/CSnapshotSelectionArea.h"

#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CSystemSettingsSelectionTab.h"

#include "Controller/P7742Text.h"

namespace P7742::GUI::Views::SnapshotView::SelectionArea {

CSnapshotSelectionArea::CSnapshotSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    setupUi();
    connectTabs();
}

CSnapshotSelectionArea::~CSnapshotSelectionArea()
{
    disconnectTabs();
}

void CSnapshotSelectionArea::setupUi()
{
    m_controlSettingsTab = new CControlSettingsSelectionTab(this);
    m_controlSettingsTab->createTable();
    m_controlSettingsTab->createTabBar();
    m_systemSettingsTab = new CSystemSettingsSelectionTab(this);
    m_systemSettingsTab->createTable();
    m_systemSettingsTab->createTabBar();
    addTab(m_controlSettingsTab, P7742Text::snapshotTypeName(0));
    addTab(m_systemSettingsTab, P7742Text::snapshotTypeName(1));
}

void CSnapshotSelectionArea::connectTabs()
{
    connect(m_controlSettingsTab, &Tabs::SnapshotTabs::ASnapshotSelectionTab::selectionChanged, this, &CSnapshotSelectionArea::selectionChanged,
            Qt::DirectConnection);
    connect(m_systemSettingsTab, &Tabs::SnapshotTabs::ASnapshotSelectionTab::selectionChanged, this, &CSnapshotSelectionArea::selectionChanged,
            Qt::DirectConnection);
}

void CSnapshotSelectionArea::disconnectTabs()
{
    disconnect(m_controlSettingsTab, nullptr, this, nullptr);
    disconnect(m_systemSettingsTab, nullptr, this, nullptr);
}

} // namespace P7742::GUI::Views::SnapshotView::SelectionArea
