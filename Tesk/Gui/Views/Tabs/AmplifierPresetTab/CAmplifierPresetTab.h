#pragma once

// CAmplifierPresetTab: the service view's "AmpPresets" tab (TableId 2): the preset slots of
// the amplifiers selected in the service view's amplifier list, their preset properties
// monitored while the view is in use, and Store, Recall, Back up and recall and Clear.

#include "Gui/Views/ATabWidgetContent.h"

#include <QItemSelection>
#include <QStringList>

#include <memory>

namespace quorvel::CoreLib::DataTypes {
class CDevicePropertyKey;
}

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetDelegate;
class CAmplifierPresetModel;
class CAmplifierPresetTabBar;
class CAmplifierPresetView;

class CAmplifierPresetTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CAmplifierPresetTab(QWidget *parent = nullptr);
    ~CAmplifierPresetTab() override;

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override { return TID_AmplifierPresets; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_AmplifierPresets }; }

    // Follows the selection of the service view's amplifier list (TableId 7) only.
    void onExternalSelectionChanged(const QList<QVariant> &ids, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

    CAmplifierPresetTabBar *myTabBar() const;
    CAmplifierPresetView *view() const { return m_view; }
    CAmplifierPresetModel *model() const { return m_model.get(); }
    // The preset properties, in the order monitored.
    static QStringList propertiesForPresetTab();
    void displayedDeviceProperties(QStringList &ids) const;

signals:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    void setAmplifiers(const QStringList &amplifierIds);
    int amplifierCount() const;
    void appendAmplifier(const QString &uniqueId);
    void insertAmplifier(const QString &uniqueId, int column);
    void removeAmplifier(const QString &uniqueId);

private slots:
    void onSaveDevicePreset();
    void onLoadDevicePreset();
    void onBackupAndLoadDevicePreset();
    void onClearDevicePreset();
    void onTableSelectionChanged(const QItemSelection &selection);

private:
    void createActions();
    void createView();
    void updateButtons(const quorvel::CoreLib::DataTypes::CDevicePropertyKey *changedKey = nullptr);
    void startDeviceMonitoring(const QString &amplifierId = QString());
    void stopDeviceMonitoring(const QString &amplifierId = QString());
    // The fully selected rows.
    QList<int> selectedRows() const;
    // The one selected slot's number and name; false unless exactly one is selected.
    bool singleSlot(int &slot, QString &slotName) const;
    // Sorted again by the header's indicator while sorting is on.
    void resort();
    void recheckRows();

    // Declared first, destroyed last: the model outlives the view that shows it.
    std::unique_ptr<CAmplifierPresetModel> m_model;
    std::unique_ptr<CMonitoringLedger> m_ledger;
    CAmplifierPresetView *m_view = nullptr;         // child
    CAmplifierPresetDelegate *m_delegate = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
