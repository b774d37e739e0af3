#pragma once
// CSnapshotPropertiesTab: the snapshot view's "Properties" tab. It follows the lists'
// selection; for one snapshot it edits name and comment, shows the creation time, lets the
// user choose the views a snapshot of control settings stores, stores and recalls it.
// updateContent derives fields, hints and buttons from the selection, the record, the modes
// and the project's devices.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include <QHash>

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CSnapshotPropertiesTabBar;
class CSnapshotPropertiesTabContent;

class CSnapshotPropertiesTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CSnapshotPropertiesTab(QWidget *parent = nullptr);
    ~CSnapshotPropertiesTab() override;

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return TID_None; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_None }; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

    // False when the content exists already.
    virtual bool createContent();
    // False when a properties bar is installed already.
    virtual bool createTabBar();
    // reset reloads the fields from the record and clears the view choice; otherwise what the
    // user typed and chose stays.
    virtual void updateContent(bool reset);

    CSnapshotPropertiesTabContent *myContent() const;
    CSnapshotPropertiesTabBar *myTabBar() const;
    // Snapshot id -> entry count of the readable selected snapshots.
    const QHash<quint64, quint64> &selectedSnapshots() const { return m_selectedSnapshots; }

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

public slots:
    virtual void onTabBarSnapshotRecallClicked();
    virtual void onTabBarSnapshotStoreClicked();
    void onMiniViewSelectionChanged();
    void onSnapshotNameChanged();
    void onSnapshotCommentChanged();

private:
    void updateProjectHasOnlineDeviceState();
    void readEntryCounts();
    // The single selected snapshot; 0 unless exactly one.
    quint64 singleSnapshot() const;

    QHash<quint64, quint64> m_selectedSnapshots;
    bool m_projectHasDevices = false;
    bool m_allDevicesOnline = false;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
