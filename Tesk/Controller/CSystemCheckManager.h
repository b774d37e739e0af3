#pragma once

// CSystemCheckManager: one calibration or load check over the selected loudspeaker channels.
// It prepares the channels (power on, unmuted, array-verification mode off), waits until every
// channel is ready, writes the start property, follows the devices' state properties with the
// progress dialog, and at the end shows a summary and writes back what it changed. The
// amplifiers measure themselves; the manager writes nothing into the project. The controller
// creates one per run (startSystemCheck) and deletes it later (endSystemCheck). The array
// verification (CNeighborDetectionManager) derives from it.

#include "Controller/AControllerManager.h"
#include "Controller/ASingleManager.h"
#include "Controller/SystemCheckAction.h"

#include "dataTypes/CDeviceChannelKey.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QTimer;

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::Controller {

// The waits of a check run, in milliseconds. Tests install a scaled table; the application
// keeps the standard one.
struct CSystemCheckTiming
{
    int startWatchMs = 13000;              // no progress yet: the dialog shows "Waiting ..."
    int measurementMs = 4000;              // one playing cabinet of an array verification
    int measurementAfterPowerDropMs = 12000; // the cabinet after a "Status_PwrOk" 0 report

    // The table in use; the standard one until setCurrent.
    static const CSystemCheckTiming &current();
    static void setCurrent(const CSystemCheckTiming &timing);
    // Every wait multiplied by factor (at least 1 ms each).
    CSystemCheckTiming scaled(double factor) const;
};

class CSystemCheckManager : public AControllerManager, public ASingleManager<CSystemCheckManager>
{
    Q_OBJECT

public:
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;

    // One channel of the run; every value -1 until reported.
    class CSystemCheckChannelData
    {
    public:
        explicit CSystemCheckChannelData(int channelNumber)
            : m_channelNumber(channelNumber)
        { }
        int channelNumber() const { return m_channelNumber; }
        int muteStatus() const { return m_muteStatus; }
        void setMuteStatus(int v) { m_muteStatus = v; }
        int oldMuteStatus() const { return m_oldMuteStatus; }
        // Sets the first and the current value.
        void setOldMuteStatus(int v) { m_oldMuteStatus = m_muteStatus = v; }
        int state() const { return m_state; }
        void setState(int v) { m_state = v; }
        int running() const { return m_running; }
        void setRunning(int v) { m_running = v; }
        int calibMode() const { return m_calibMode; }
        void setCalibMode(int v) { m_calibMode = v; }
        int nominalPos() const { return m_nominalPos; }
        void setNominalPos(int v) { m_nominalPos = v; }

    private:
        int m_channelNumber;
        int m_oldMuteStatus = -1;
        int m_muteStatus = -1;
        int m_state = -1;
        int m_running = -1;
        int m_calibMode = -1;
        int m_nominalPos = -1;
    };

    // One device of the run with its channels in insertion order.
    class CSystemCheckDeviceData
    {
    public:
        explicit CSystemCheckDeviceData(quint16 deviceId)
            : m_deviceId(deviceId)
        { }
        quint16 deviceId() const { return m_deviceId; }
        int powerStatus() const { return m_powerStatus; }
        void setPowerStatus(int v) { m_powerStatus = v; }
        int oldPowerStatus() const { return m_oldPowerStatus; }
        // Sets the first and the current value.
        void setOldPowerStatus(int v) { m_oldPowerStatus = m_powerStatus = v; }
        // Borrowed pointers, owned by this device data.
        QList<CSystemCheckChannelData *> channels() const;
        // Null for a number below 1 or not in the run.
        CSystemCheckChannelData *channelData(int channel) const;
        // The new channel's data; null when the channel is already there.
        CSystemCheckChannelData *addChannel(int channel);
        // Ready: not running, unmuted, array-verification mode off and the device powered.
        bool channelReady(int channel, SystemCheckAction action) const;

    private:
        quint16 m_deviceId;
        int m_oldPowerStatus = -1;
        int m_powerStatus = -1;
        std::vector<std::unique_ptr<CSystemCheckChannelData>> m_channels;
    };

    explicit CSystemCheckManager(CController *controller);
    ~CSystemCheckManager() override;

    // ids: channel key texts ("device/channel"). Nothing for action 0 or an empty list.
    virtual void startSystemCheck(QList<QVariant> ids, SystemCheckAction action);
    // Every device-property change the controller takes, the manager's own writes included.
    virtual void devicePropertyChanged(const CDeviceProperty &property);
    // Whether the report is the device's rather than a channel's: channel 0, or none (-1).
    static bool isDeviceReport(const CDeviceProperty &property);
    virtual QStringList propertiesForChannelMonitoring();
    virtual QStringList propertiesForDeviceMonitoring();
    // Starts the device routine when every channel is ready; whether all were ready.
    virtual bool startIfAllChannelsReady();

    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;

    // Closes the run without resetting the start properties.
    void endSystemCheck();
    void stopSystemCheck(bool force);
    void stopSystemCheck(CDeviceChannelKey key, bool force);
    void systemCheckFinished();
    void restorePreviousStatus();
    void resetDeviceList();

    SystemCheckAction action() const { return m_action; }
    // Adds the channel (and the second way of a multi-way setup); refuses a channel below 1.
    void addChannel(CDeviceChannelKey key);
    CSystemCheckDeviceData *deviceData(CDeviceChannelKey key) const;
    CSystemCheckChannelData *channelData(CDeviceChannelKey key) const;
    QList<CDeviceChannelKey> channelKeys() const;

    bool channelReady(CDeviceChannelKey key) const;
    // What keeps a channel from starting, in words for the log ("power OK is 0, muted"); empty when nothing does.
    QString notReadyReason(CDeviceChannelKey key) const;
    bool inSkippedState(CDeviceChannelKey key) const;
    bool inErrorState(CDeviceChannelKey key) const;
    bool inProgressState(CDeviceChannelKey key) const;
    bool inFinishedState(CDeviceChannelKey key) const;
    bool isErrorState(int state) const;
    bool isProgressState(int state) const;
    int defaultErrorState() const;
    int stateTotalPercent() const;
    bool isFirstChannel(CDeviceChannelKey key) const;
    CDeviceChannelKey firstChannel(CDeviceChannelKey key) const;
    void verifySupported(CDeviceChannelKey key);
    void verifyCalibrationAllWays(CDeviceChannelKey key);
    void startChannelMonitoring(CDeviceChannelKey key);
    void stopChannelMonitoring(CDeviceChannelKey key);
    void stopChannelMonitoring();
    void startProgressDialog();

public slots:
    // Stops and closes the run; the dialog's abort and accept buttons.
    void onAbortSystemCheckCalibrate();

protected slots:
    void onTimerTimeout();

protected:
    // Writes value to the property (device/channel/name, record 0).
    void writeProperty(quint16 deviceId, int channel, const char *name, const QVariant &value);
    // The project's stored value of the property; invalid when there is none.
    QVariant storedValue(quint16 deviceId, int channel, const QString &name, int record = 0) const;
    // Whether the device object supports the property on the channel.
    bool deviceSupports(CDeviceChannelKey key, const char *name) const;
    // The number of ways of the channel's loudspeaker setup; 0 when the channel is unknown.
    int setupWayCount(CDeviceChannelKey key) const;

    SystemCheckAction m_action = SCA_None;
    std::vector<std::unique_ptr<CSystemCheckDeviceData>> m_deviceList;
    int m_lastPercent = 0;
    QTimer *m_timer = nullptr;

private:
    void handleDeviceProperty(const CDeviceProperty &property, int v);
    void handleChannelProperty(const CDeviceProperty &property, int v);
    void showProgress(int percent);
    void monitorChannel(CDeviceChannelKey key, bool add);
};

} // namespace P7742::Controller
