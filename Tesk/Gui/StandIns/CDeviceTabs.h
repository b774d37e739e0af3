#pragma once

// Stand-ins for the tab contents of the device manager and the service view (Device manager
// tabs I issue): amplifier lists, channels and the property tabs, on the recording stand-in
// tab. Each goes with its issue.

#include "Gui/StandIns/CStandInTab.h"

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::GUI::Views {

namespace DeviceTable {
class CDevicesTableModelTempEdit;
}

// The amplifier lists' base: a row count and the sort setting of its table.
class CDevicesTabBase : public CStandInTab
{
    Q_OBJECT

public:
    CDevicesTabBase(const QString &name, TableId table, DeviceTable::CDevicesTableModelTempEdit *model,
                    QWidget *parent);

    int deviceCount() const { return rows; }
    // Writes column and order only while sorting is on (after a setTableSorting).
    void tableSorting(int &column, Qt::SortOrder &order, TableId table) const;
    void setTableSorting(int column, Qt::SortOrder order, TableId table);
    DeviceTable::CDevicesTableModelTempEdit *model() const { return m_model; }

    int rows = 0;

signals:
    void currentTableIdChanged(P7742::GUI::TableId newTable);

private:
    DeviceTable::CDevicesTableModelTempEdit *m_model;
    bool m_sorting = false;
    int m_column = 0;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

class CDevicesTabInProject : public CDevicesTabBase
{
    Q_OBJECT

public:
    CDevicesTabInProject(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *model);

    void setDeviceListEditButtonChecked(bool checked) { m_buttonChecked = checked; }
    bool deviceListEditButtonChecked() const { return m_buttonChecked; }
    void setDeviceListEditingEnabled(bool enabled) { m_editing = enabled; }
    bool deviceListEditingEnabled() const { return m_editing; }
    int additionalDevicesCount() const { return m_additional; }

public slots:
    void onAdditionalDevicesCountChanged(int count) { m_additional = count; }

signals:
    void deviceListEditButtonClicked(bool checked);

private:
    bool m_buttonChecked = false;
    bool m_editing = false;
    int m_additional = -1;
};

class CDevicesTabUnassigned : public CDevicesTabBase
{
    Q_OBJECT

public:
    CDevicesTabUnassigned(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *model);

    void setDeviceListEditingEnabled(bool enabled) { m_editing = enabled; }
    bool deviceListEditingEnabled() const { return m_editing; }

signals:
    void detectedDevicesCountChanged(int count);

private:
    bool m_editing = false;
};

class CDevicesTabConnected : public CDevicesTabBase
{
    Q_OBJECT

public:
    explicit CDevicesTabConnected(QWidget *parent);
};

class CChannelsTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CChannelsTab(QWidget *parent);

    void showChannelClear(bool show) { channelClearShown = show; }
    void showChannelTVClear(bool show) { channelTVClearShown = show; }

    bool channelClearShown = false;
    bool channelTVClearShown = false;
};

class CChannelPropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CChannelPropertiesTab(QWidget *parent);
};

class CDevicePropertiesTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CDevicePropertiesTab(QWidget *parent);

signals:
    void deviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void deviceModelEditable(const QVariant &id, bool &editable);
    // The receiver takes rec.
    void setDeviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
};

class CDevicePropertiesDisabledTab : public CStandInTab
{
    Q_OBJECT

public:
    explicit CDevicePropertiesDisabledTab(QWidget *parent);
};

} // namespace P7742::GUI::Views
