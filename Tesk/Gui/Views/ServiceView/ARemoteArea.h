#pragma once
// The base of the remote boxes of the system views: Power and Mute over the selected
// amplifiers with their combined state, and the monitoring of the watched properties while the
// view is in use, the box's table is current and monitoring is not off.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include "types/RemoteControlTypes.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvel::Gui {
class CRemoteActionData;
class CRemotePushButton;
class CTitleWidget;
}

namespace P7742::Controller {
class CController;
}

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::Views::ServiceView {

class ARemoteArea : public QWidget
{
    Q_OBJECT

public:
    explicit ARemoteArea(QWidget *parent = nullptr);
    // Gives back the monitoring still held.
    ~ARemoteArea() override;

    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) {}
    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataAdded(P7742::DataType, const QVariant &, QVariant) {}
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void onDataRemoved(P7742::DataType, const QVariant &, QVariant) {}
    virtual void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    virtual void onExternalCurrentTabChanged(P7742::GUI::TableId table);
    virtual void onViewInUseChanged(bool inUse);
    virtual QStringList propertiesForDeviceMonitoring() const;
    // Device id 0: every selected amplifier.
    virtual void startDeviceMonitoring(unsigned short deviceId);
    virtual void stopDeviceMonitoring(unsigned short deviceId);
    // The table whose selection the box acts on.
    virtual P7742::GUI::TableId relevantTableId() const = 0;

    quorvel::Gui::CRemotePushButton *powerButton() const { return m_powerButton; }
    quorvel::Gui::CRemotePushButton *muteButton() const { return m_muteButton; }
    quorvel::Gui::CTitleWidget *titleWidget() const { return m_titleWidget; }
    QList<unsigned short> selectedDeviceIds() const { return m_selectedDeviceIds; }
    // Whether a notice has left controls to refresh at the next event-loop turn.
    bool refreshPending() const { return m_stale != 0; }

protected slots:
    // Both answer the action 0 (accepted) in every case.
    virtual void onBtnPowerClicked(quorvel::Gui::CRemoteActionData &data);
    virtual void onBtnMuteClicked(quorvel::Gui::CRemoteActionData &data);

protected:
    // The controls a notice leaves stale; SC_Everything: all of them (updateControls).
    enum StaleControl { SC_Power = 0x1, SC_Mute = 0x2, SC_Level = 0x4, SC_Everything = 0x8 };
    // Marks the controls stale and arms one refresh for the next event-loop turn, so that a
    // burst of notices costs one refresh showing what the last of them left.
    void markStale(int controls);
    // Refreshes the stale controls: every one with SC_Everything, else Power and Mute as marked.
    virtual void refreshStale(int controls);

    virtual void updateControls();
    virtual void updatePower();
    virtual void updateMute();

    // Appends the status images of the buttons (different values, time-out, waiting).
    static void createImageList(QList<QPair<QString, quorvel::Gui::StateFlag>> &images);
    static Controller::CController *controller();
    bool isRelevantTableCurrent() const { return m_currentTableId == relevantTableId(); }
    // The selected amplifier's device record (flags, status, channel count); false when missing.
    static bool readDevice(unsigned short deviceId, bool &fileDevice, bool &noAnswer, int *channels = nullptr);
    // In use, the box's table current and monitoring not off.
    bool monitoringAllowed() const;
    // Writes the value to the property when its record exists.
    static void writeProperty(const QString &keyText, const QVariant &value);
    // The time-out and waiting marks after a count: time-out keeps waiting as it was.
    static quorvel::Gui::StateFlags answerFlags(quorvel::Gui::StateFlags flags, int noAnswer, int unknown);
    // Disabled, without the different-values mark, unchecked; with clearMarks also without the
    // time-out and waiting marks.
    static void showButtonOff(quorvel::Gui::CRemotePushButton *button, bool clearMarks);
    // A Power or Mute button in the title frame: status images and overlay, disabled, operating.
    quorvel::Gui::CRemotePushButton *createRemoteButton(const QString &caption, const char *functionKey, int colorIndex,
                                                        int splitIcon);

    quorvel::Gui::CTitleWidget *m_titleWidget = nullptr;     // child, made by the subclass
    quorvel::Gui::CRemotePushButton *m_powerButton = nullptr; // child of the title frame
    quorvel::Gui::CRemotePushButton *m_muteButton = nullptr;  // child of the title frame
    QList<unsigned short> m_selectedDeviceIds;
    P7742::GUI::TableId m_currentTableId = P7742::GUI::TID_None;
    bool m_viewInUse = false;
    bool m_monitoringOff;

private:
    struct Counts
    {
        int supported = 0;
        int on = 0;
        int noAnswer = 0;
        int unknown = 0;
    };
    // Adds the property's value to the counts (a missing or unloaded record: unknown).
    static void countProperty(const QString &keyText, Counts &counts);
    static void showCounts(quorvel::Gui::CRemotePushButton *button, const Counts &counts);
    // Off without a selection to show; else counts every selected amplifier (a missing or
    // file device makes the whole selection unavailable) and shows the result.
    void showSelectionCounts(quorvel::Gui::CRemotePushButton *button,
                             const std::function<void(unsigned short id, bool noAnswer, Counts &counts)> &countDevice);

    // Runs the armed refresh.
    void onRefreshDue();

    std::unique_ptr<CMonitoringLedger> m_ledger;
    QTimer m_refreshTimer; // single shot, zero time: armed by the first stale mark of a turn
    int m_stale = 0;       // StaleControl bits waiting for the refresh
};

} // namespace P7742::GUI::Views::ServiceView
