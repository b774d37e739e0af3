#pragma once

// CAmplifierPresetTab: the service view's "AmpPresets" tab (TableId 2): the preset slots of
// the amplifiers selected in the service view's amplifier list, their preset properties
// monitored while the view is in use, and Store, Recall, Back up and recall and Clear.

#include "Gui/Views/Tabs/AAmplifierColumnsTab.h"

#include <QItemSelection>
#include <QStringList>

#include <memory>

namespace quorvel::CoreLib::DataTypes {
class CDevicePropertyKey;
}

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetDelegate;
class CAmplifierPresetModel;
class CAmplifierPresetTabBar;
class CAmplifierPresetView;

class CAmplifierPresetTab : public AAmplifierColumnsTab
{
    Q_OBJECT

public:
    explicit CAmplifierPresetTab(QWidget *parent = nullptr);
    ~CAmplifierPresetTab() override;

    P7742::GUI::TableId currentTableId() const override { return TID_AmplifierPresets; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAddedList(P7742::DataType type, const QVariantList &ids) override;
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
    void appendAmplifier(const QString &uniqueId);
    // Appended: the rows are sorted, not the columns.
    void insertAmplifier(const QString &uniqueId, int column);

private slots:
    void onSaveDevicePreset();
    void onLoadDevicePreset();
    void onBackupAndLoadDevicePreset();
    void onClearDevicePreset();
    void onTableSelectionChanged(const QItemSelection &selection);

protected:
    QStringList monitoredProperties() const override { return propertiesForPresetTab(); }
    void updateTabState() override { updateButtons(); }

private:
    void createActions();
    void createView();
    // A new record of a shown amplifier into its row, the rows not sorted again; false for a
    // record of no shown amplifier.
    bool addProperty(const QVariant &id);
    void updateButtons(const quorvel::CoreLib::DataTypes::CDevicePropertyKey *changedKey = nullptr);
    // The one selected slot's number and name; false unless exactly one is selected.
    bool singleSlot(int &slot, QString &slotName) const;
    void recheckRows();

    // Declared first, destroyed last: the model outlives the view that shows it.
    std::unique_ptr<CAmplifierPresetModel> m_model;
    CAmplifierPresetView *m_view = nullptr;         // child
    CAmplifierPresetDelegate *m_delegate = nullptr; // child
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
