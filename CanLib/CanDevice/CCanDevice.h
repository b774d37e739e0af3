#pragma once

#include "CCanDeviceAddress.h"
#include "CCanDeviceIdent.h"
#include "CanDeviceTypes.h"

#include "dataTypes/CRemIdTally.h"

#include "CanStream/CCanStreamDevice.h"
#include "CanStream/CCanStreamIdent.h"
#include "Driver/CCreateCommandMessageOption.h"

#include "CCanRxMessage.h"
#include "CCanTxMessage.h"

#include <QObject>

#include <memory>

namespace quorvel::RemLib::CanLib::CanDevice {

// One CAN device of the device list: idents, time-out credits, state flags, source,
// communication level, login level and streaming state. No lock: the CAN library's mutex.
class KESSEN_EXPORT CCanDevice : public QObject
{
    Q_OBJECT
public:
    CCanDevice(const CCanDeviceAddress &address, const CCanDeviceIdent &ident);
    CCanDevice(const CCanDeviceAddress &address, const CanStream::CCanStreamIdent &ident);
    ~CCanDevice() override;

    // --- scans ---
    void preScan(IdentType type);
    void postScan(IdentType type);
    // 0, or 5 when the device was timed out before.
    int scanned(const CCanDeviceIdent &ident);
    // 1 first stream ident, 2 a differing one, else 0 or 5 (was timed out).
    int scanned(const CanStream::CCanStreamIdent &ident);
    void clearState();
    void raiseTimeout(IdentTypes types);
    void resetScanCount(IdentType type);
    void incrementIdentScannedCount(IdentType type);
    // Sets or clears the time-out flag; stateChanged when it changed and communication > 0.
    void setTimeout(bool on);

    // --- commands: built always, sent only when communication is above 1 ---
    // Builds a command frame for this device into the message.
    bool buildCommand(const Driver::CCreateCommandMessageOption &option,
                      Carnit::CCanTxMessage &message) const;
    bool clockRequest();
    bool setClock(const QDateTime &dateTime);
    bool loginlevelRequest();
    bool setLoginlevel(quint8 level);
    bool setAlarmlevel(Driver::AlarmLevel level);
    bool reset();
    bool resetObject(Driver::AmpResets flags, Driver::AmpResets subSelection,
                     bool sendSubSelection);
    bool wink(bool buzzer, quint8 seconds);
    bool presetLoad(Driver::PresetNumbers number);
    bool presetLoadWithBackup(Driver::PresetNumbers number, Driver::PresetNumbers backup);
    bool presetSave(Driver::PresetNumbers number);
    bool presetClear(Driver::PresetNumbers number);
    bool presetReadCurrentNumber();
    bool setId(const CoreLib::DataTypes::CCanId &newId, quint8 random1, quint8 random2);
    bool setId(const CoreLib::DataTypes::CCanId &newId, const QString &serial);
    // Emits writeCan with the message when communication is above 1.
    void txPush(const Carnit::CCanTxMessage &message);

    // --- replies ---
    // False unless the frame has length 2; stores byte 1 and emits loginlevelAcknowledged.
    bool processLoginlevelResponse(const Carnit::CCanRxMessage &message);
    // 1 not streaming, 4 not 0x30, 2 data full (rest dropped), 0 appended.
    virtual int processStreamData(const Carnit::CCanRxMessage &message);
    // 11 not streaming, 12 not 0x90, else the status (-112 on a checksum mismatch).
    virtual int processStreamResponse(const Carnit::CCanRxMessage &message);

    // 0 tag state changed, 1 unchanged, 3 no stream ident, 4 other hardware type, 5 no frame.
    int tag(bool on, quint8 value, TagTarget target, bool noSend);

    // --- streaming state ---
    CanStream::CCanStreamDevice *streaming() const { return m_streaming.get(); }
    bool startStreaming(quint32 uid);
    void stopStreaming() { m_streaming.reset(); }

    // --- fields ---
    // Write the id, address, source and state through these (and changeState), so the
    // remote-id tally follows them.
    DeviceUniqueId deviceId() const { return m_deviceId; }
    void setId(DeviceUniqueId id)
    {
        m_deviceId = id;
        retally();
    }
    CCanDeviceAddress address() const { return m_address; }
    void setAddress(const CCanDeviceAddress &address)
    {
        m_address = address;
        retally();
    }
    void setSource(CanDeviceSource source)
    {
        m_source = source;
        retally();
    }
    // The tally of the remote-id check that the device counts in while it is listed (none:
    // it counts nowhere): under its remote id while it is scanned or connected and not timed
    // out.
    void setRemIdTally(CoreLib::Tools::CRemIdTally *tally);
    CoreLib::DataTypes::CDeviceGuid driverGuid() const { return m_driverGuid; }
    int identCount(IdentType type) const;

    quint8 m_loginLevel = 0;
    CCanDeviceIdent m_ident;
    CanStream::CCanStreamIdent m_streamIdent;
    qint32 m_identCount = 0;
    quint32 m_streamIdentCount = 0;
    bool m_hasIdent = false;
    bool m_hasStreamIdent = false;
    qint16 m_timeoutCredit = m_raiseTimeout;
    qint16 m_streamTimeoutCredit = m_raiseTimeout;
    bool m_timeoutRaised = true;
    bool m_streamTimeoutRaised = true;
    qint32 m_streamIdentChanges = 0;
    qint32 m_modelChanges = 0;
    qint32 m_versionChanges = 0;
    quint32 m_state = 0;
    bool m_isHolma = false;
    CanDeviceSource m_source = SourceNone;
    std::unique_ptr<CanStream::CCanStreamDevice> m_streaming;
    bool m_updatingFirmware = false;
    DeviceUniqueId m_deviceId = 0;
    CCanDeviceAddress m_address;
    CoreLib::DataTypes::CDeviceGuid m_driverGuid;
    CanDeviceCommunication m_communication = 2;
    int m_lastReceiveMs = -1;

    static qint16 m_raiseTimeout;

public slots:
    void rxMessage(const quorvel::Carnit::CCanRxMessage &msg);

signals:
    void writeCan(quorvel::Carnit::CCanTxMessage msg,
                  quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress adr);
    void stateChanged(DeviceUniqueId deviceId, int oldState, int newState);
    void loginlevelAcknowledged(DeviceUniqueId deviceId, uchar loginlevel);
    void streamAcknowledged(DeviceUniqueId deviceId,
                            quorvel::RemLib::CanLib::CanStream::StreamingError state);

private:
    // Sets the state and announces a change when communication is above 0.
    void changeState(quint32 newState);
    // Moves the device's entry in the remote-id tally after a change of its id, address,
    // source or time-out.
    void retally();
    // Device form of a command: message with hold-off 0, priority 1, replacement 1.
    bool command(const Driver::CCreateCommandMessageOption &option);

    CoreLib::Tools::CRemIdTally::Entry m_remIdTally;
};

} // namespace quorvel::RemLib::CanLib::CanDevice
