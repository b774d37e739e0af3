#pragma once

// CFirmwareTab: the service view's "Firmware" tab (TableId 1): the amplifier firmware known
// here, downloads and release notes, the web search, and the update of the amplifiers or
// service ports selected beside it to the selected firmware.

#include "Gui/Views/ATabWidgetContent.h"

#include "DataModel/firmwareRecord.h"
#include "LoadingState.h"

#include <QPersistentModelIndex>
#include <QStringList>

class QItemSelection;

namespace P7742::GUI::Views::Tabs::FirmwareTab {

class CFirmwareModel;
class CFirmwareTabBar;
class CFirmwareView;

class CFirmwareTab : public ATabWidgetContent
{
    Q_OBJECT
    Q_PROPERTY(int firmwareType READ firmwareTypeValue)

public:
    explicit CFirmwareTab(QWidget *parent = nullptr);
    ~CFirmwareTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    // 1 while amplifier firmware shows, else 0.
    P7742::GUI::TableId currentTableId() const override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onViewInUseChanged(bool inUse) override;
    // For 1, 7 and 37: the selected firmware ids.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_FirmwareFiles }; }

    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId table);

    FirmwareType firmwareType() const { return m_type; }
    int firmwareTypeValue() const { return int(m_type); }
    // Shows the type's table, made at the first call; 0 or the type shown changes nothing.
    void setFirmwareType(FirmwareType type);
    CFirmwareTabBar *myTabBar() const;
    CFirmwareView *view() const { return m_view; }
    CFirmwareModel *model() const { return m_model; }
    void updateDeviceUpdateButtonState();

signals:
    void currentTableIdChanged(P7742::GUI::TableId tableId);
    void downloadFirmwareNow(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void downloadFirmwareCancel(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void firmwareWebSearch(P7742::GUI::FirmwareType fwType);
    void clickedInfoButton(P7742::GUI::TableId tableId, QString uniqueId);

public slots:
    void onLoadingProgressChanged(P7742::GUI::LoadingState state, P7742::GUI::LoadingType type, const QString &uniqueId,
                                  int param);
    void onWebSearchChanged(P7742::GUI::TableId tableId, bool newState);
    void onAmplifierFirmwareAdded(const P7742::DataModel::CFirmwareRecord &record, int amplifierFirmwaresCount);
    void onDownloadFirmwareNow(const QPersistentModelIndex &index);
    void onDownloadFirmwareCancel(const QPersistentModelIndex &index);

protected slots:
    void onUpdateButtonClicked();
    void onWebSearchButtonClicked();
    void onTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onClickedInfoButton(const QString &uniqueId);

private:
    bool createView(FirmwareType type);
    QStringList selectedFirmwares() const;
    // The remembered selection of the device table; null for another table.
    const QStringList *deviceSelection(TableId table) const;
    void connectSignals();
    void disconnectSignals();

    CFirmwareView *m_view = nullptr;   // child
    CFirmwareModel *m_model = nullptr; // child
    FirmwareType m_type = FirmwareType(0);
    TableId m_externalTable = TID_None;
    QStringList m_amplifiers;   // TableId 7
    QStringList m_interfaces;   // TableId 35
    QStringList m_servicePorts; // TableId 37
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
