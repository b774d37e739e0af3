#pragma once
// CNeighborDetectionSpeakerSelectionTab: the array verification's loudspeakers (TableId 43):
// the channel rows with their nominal positions in the array, the preconditions of a run and
// their hints, the confirmation and the start.

#include "Gui/Views/Tabs/ASystemCheckSpeakerSelectionTab.h"

#include "Controller/AGuiInterface.h"

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CNeighborDetectionSpeakerSelectionTabBar;

class CNeighborDetectionSpeakerSelectionTab : public ASystemCheckSpeakerSelectionTab
{
    Q_OBJECT

public:
    // Preconditions of this tab and of the array-verification manager, beside the base's.
    enum Requirement : int {
        RQ_UnassignedSelected = 0x40,
        RQ_Incomplete = 0x80,
        RQ_TooSmall = 0x100,
        RQ_DeviceRemoved = 0x200,
        RQ_DeviceOffline = 0x400,
        RQ_Unsupported = 0x1000,
        RQ_NotCalibrated = 0x2000,
        RQ_PointSource = 0x4000,
        RQ_LinkedSet = 0x8000,
    };

    explicit CNeighborDetectionSpeakerSelectionTab(QWidget *parent = nullptr);
    ~CNeighborDetectionSpeakerSelectionTab() override;

    P7742::GUI::TableId currentTableId() const override { return TID_ArrayVerificationLoudspeakers; }
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    int checkRequirements() override;

    CNeighborDetectionSpeakerSelectionTabBar *myTabBar() const;
    // The hint of a requirement result (low 16 bits); false when the hint stays as it is.
    static bool hintFor(int flags, QString &text, Controller::AGuiInterface::MessageType &type);

protected slots:
    void onTabBarNeighborClicked();

protected:
    QStringList channelPropertiesForChannelMonitoring() const override;
    bool createTabBar() override;
    bool createTable() override;
    QStringList devicePropertiesForChannelMonitoring() const override;
    QVector<int> fillOrderArrays() const override;
    void setDefaultColumnSize() override;
    void updateTabBarState() override;
    void updateTableContents() override;

private:
    void storeNominalPositions(quint64 groupId);
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
