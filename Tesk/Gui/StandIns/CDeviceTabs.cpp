// The device manager's and service view's stand-in tabs.
#include "Gui/StandIns/CDeviceTabs.h"

namespace P7742::GUI::Views {

CDevicesTabBase::CDevicesTabBase(const QString &name, TableId table, DeviceTable::CDevicesTableModelTempEdit *model,
                                 QWidget *parent)
    : CStandInTab(name, { table }, parent)
    , m_model(model)
{
}

void CDevicesTabBase::tableSorting(int &column, Qt::SortOrder &order, TableId) const
{
    if (!m_sorting)
        return;
    column = m_column;
    order = m_order;
}

void CDevicesTabBase::setTableSorting(int column, Qt::SortOrder order, TableId table)
{
    record(QStringLiteral("setTableSorting %1 %2 %3").arg(column).arg(int(order)).arg(int(table)));
    m_sorting = true;
    m_column = column;
    m_order = order;
}

CDevicesTabInProject::CDevicesTabInProject(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *model)
    : CDevicesTabBase(QStringLiteral("CDevicesTabInProject"), TID_AmplifiersInProject, model, parent)
{
}

CDevicesTabUnassigned::CDevicesTabUnassigned(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *model)
    : CDevicesTabBase(QStringLiteral("CDevicesTabUnassigned"), TID_UnassignedAmplifiers, model, parent)
{
}

CDevicesTabConnected::CDevicesTabConnected(QWidget *parent)
    : CDevicesTabBase(QStringLiteral("CDevicesTabConnected"), TID_ConnectedAmplifiers, nullptr, parent)
{
}

CChannelsTab::CChannelsTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CChannelsTab"), { TID_Channels }, parent)
{
}

CChannelPropertiesTab::CChannelPropertiesTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CChannelPropertiesTab"), { TID_ChannelProperties }, parent)
{
}

CDevicePropertiesTab::CDevicePropertiesTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CDevicePropertiesTab"), { TID_DeviceProperties }, parent)
{
}

CDevicePropertiesDisabledTab::CDevicePropertiesDisabledTab(QWidget *parent)
    : CStandInTab(QStringLiteral("CDevicePropertiesDisabledTab"), { TID_DevicePropertiesDisabled }, parent)
{
}

} // namespace P7742::GUI::Views
