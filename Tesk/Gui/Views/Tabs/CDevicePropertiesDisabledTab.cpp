// The disabled device properties tab: one page for its whole life, its notice refreshed.
#include "Gui/Views/Tabs/CDevicePropertiesDisabledTab.h"

#include "DataModel/device.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/CDevicePropertiesDisabledPage.h"
#include "Types/DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Types/DetailsViews/CPageInfo.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicePropertiesDisabledTab::CDevicePropertiesDisabledTab(QWidget *parent)
    : ATabWidgetExternalSelection(parent)
    , m_viewDefinition(std::make_unique<CDeviceDetailsViewDefinition>())
    , m_burstRefresh(this, [this] { refreshNotice(); })
{
    setTabBar(nullptr);
    const CPageInfo info(CPageInfo::PT_Device);
    m_page = new CDevicePropertiesDisabledPage(this, m_viewDefinition.get(), info);
    setCurrentView(m_page);
}

CDevicePropertiesDisabledTab::~CDevicePropertiesDisabledTab()
{
    // The page refers to the definition: it goes first.
    delete m_page;
}

void CDevicePropertiesDisabledTab::refreshNotice()
{
    QList<QVariant> items;
    const TableId table = deviceAreaSelection()(items);
    m_page->updateContent(items, table);
}

void CDevicePropertiesDisabledTab::clearSelection(TableId) const {}
TableId CDevicePropertiesDisabledTab::currentTableId() const { return TID_DevicePropertiesDisabled; }
QList<TableId> CDevicePropertiesDisabledTab::tableIds() const { return { TID_DevicePropertiesDisabled }; }
void CDevicePropertiesDisabledTab::selectedItems(QList<QVariant> &, TableId) const {}
void CDevicePropertiesDisabledTab::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

void CDevicePropertiesDisabledTab::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ATabWidgetContent::onAppOpModeChanged(oldMode, newMode);
    refreshNotice();
}

void CDevicePropertiesDisabledTab::onDataChanged(DataType type, const QVariant &, quint64 changedMembers, QVariant)
{
    if (int(type) != 1 || !(changedMembers & DataModel::CDeviceRecord::M_Status))
        return;
    if (CBurstTask::progressRunning())
        m_burstRefresh.request();
    else
        refreshNotice();
}

void CDevicePropertiesDisabledTab::onDataAdded(DataType, const QVariant &, QVariant) {}
void CDevicePropertiesDisabledTab::onDataAboutToBeRemoved(DataType, const QVariant &, QVariant) {}
void CDevicePropertiesDisabledTab::onDataRemoved(DataType, const QVariant &, QVariant) {}
void CDevicePropertiesDisabledTab::onExternalCurrentTabChanged(TableId) {}

void CDevicePropertiesDisabledTab::onExternalSelectionChanged(const QList<QVariant> &selection, TableId table)
{
    m_page->updateContent(selection, table);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
