#pragma once
// The system check view's "Remote" box: Power of the amplifiers, Mute and the frequency
// generator level of the channels of the selected source groups.

#include "Gui/Views/ServiceView/ARemoteArea.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <memory>

class QGridLayout;
class QLabel;
class QSpacerItem;

namespace quorvel::Gui {
class CRemoteSpinBox;
}

namespace P7742::GUI::Views {

class CNoiseArea : public ServiceView::ARemoteArea
{
    Q_OBJECT

public:
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;

    explicit CNoiseArea(QWidget *parent = nullptr);
    // Gives back the channel monitoring still held.
    ~CNoiseArea() override;

    // The source groups (40).
    P7742::GUI::TableId relevantTableId() const override;
    QStringList propertiesForDeviceMonitoring() const override;
    QStringList propertiesForChannelMonitoring() const;
    // Device id 0 (every amplifier, at the state transitions) moves the channels as well.
    void startDeviceMonitoring(unsigned short deviceId) override;
    void stopDeviceMonitoring(unsigned short deviceId) override;
    // An invalid key: every selected channel.
    void startChannelMonitoring(const CDeviceChannelKey &channel);
    void stopChannelMonitoring(const CDeviceChannelKey &channel);

    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table) override;

    quorvel::Gui::CRemoteSpinBox *levelControl() const { return m_levelControl; }
    // Whether the level stands in the buttons' row (else under them, in a narrow box).
    bool levelBesideButtons() const { return m_oneRow; }
    // At the least the width of the controls in two rows, every text whole; at best one row.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    QList<CDeviceChannelKey> channels() const { return m_channels; }

protected slots:
    void onBtnMuteClicked(quorvel::Gui::CRemoteActionData &data) override;
    void onDigiNoiseGenLevelChanged(quorvel::Gui::CRemoteActionData &data);

protected:
    bool event(QEvent *event) override;
    void updateControls() override;
    void updateMute() override;
    void updateNoiseGenLevel();
    // Power and Mute as the base does, and the level when it is marked alone.
    void refreshStale(int controls) override;

private:
    void setupUi();
    void retranslateUi();
    void connectUi();
    // The box's width for its controls in one row or in two, at their hints.
    int controlsWidth(bool oneRow) const;
    // The box's width for its controls in one row, as its layout gives it.
    int oneRowWidth() const;
    // The level beside the buttons where the box's width allows the row, else under them.
    void arrangeControls();
    // Writes the value to the named property of every selected channel that has it.
    void writeChannels(const QString &name, const QVariant &value);
    // Whether the channel controls have something to show; else shows them off.
    bool channelControlsAvailable();

    quorvel::Gui::CRemoteSpinBox *m_levelControl = nullptr; // child of the title frame
    QLabel *m_levelLabel = nullptr;                         // child of the title frame
    QGridLayout *m_controls = nullptr;                      // the title frame's
    QSpacerItem *m_levelGap = nullptr;                      // m_controls's
    bool m_oneRow = true;
    mutable int m_oneRowExtra = 0; // the one-row layout's width beyond its controls' hints
    // The channels of the selected groups, duplicates kept (a channel in two groups twice).
    QList<CDeviceChannelKey> m_channels;
    // One entry per distinct channel.
    std::unique_ptr<CMonitoringLedger> m_channelLedger;
};

} // namespace P7742::GUI::Views
