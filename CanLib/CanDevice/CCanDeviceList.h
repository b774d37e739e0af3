#pragma once

#include "CCanDevice.h"
#include "CScanHelper.h"

#include "CanStream/CStreamData.h"
#include "CanStream/CStreamMsgOption.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace quorvel::Carnit {
class ATimer;
}

namespace quorvel::RemLib::CanLib::Driver {
class CDriver;
}

namespace quorvel::RemLib::CanLib::CanDevice {

// The CAN devices the library knows, filed by device id and found by device key. Runs the
// normal and stream ident scans, adds, moves, times out and conflict-checks devices, keeps
// their streaming state and relays their frames. No lock: the CAN library's mutex.
// requestNewDeviceId and deviceSourceChanging answer through references: connect directly.
class KESSEN_EXPORT CCanDeviceList : public QObject
{
    Q_OBJECT
public:
    explicit CCanDeviceList(Driver::CDriver *driver = nullptr, QObject *parent = nullptr);
    ~CCanDeviceList() override;

    void setDriver(Driver::CDriver *driver) { m_driver = driver; }
    Driver::CDriver *driver() const { return m_driver; }
    void clear();
    int count() const { return m_devices.size(); }
    QList<DeviceUniqueId> deviceIds() const { return m_devices.keys(); }

    // --- queries ---
    bool contains(DeviceUniqueId id) const { return m_devices.contains(id); }
    bool contains(const CCanDeviceAddress &key) const { return find(key) != nullptr; }
    CCanDevice *find(const CCanDeviceAddress &key) const;
    CCanDevice *device(DeviceUniqueId id) const { return m_devices.value(id, nullptr); }
    DeviceUniqueId deviceId(unsigned int key) const;
    unsigned int addressKey(DeviceUniqueId id) const;
    CCanDevice *isCanIdUsed(const CoreLib::DataTypes::CCanId &canId) const;
    bool ident(DeviceUniqueId id, const CCanDeviceIdent *&ident) const;
    bool ident(const CCanDeviceAddress &key, const CCanDeviceIdent *&ident) const;
    bool streamIdent(DeviceUniqueId id, const CanStream::CCanStreamIdent *&ident) const;
    bool streamIdent(const CCanDeviceAddress &key, const CanStream::CCanStreamIdent *&ident) const;
    bool hasIdent(DeviceUniqueId id, IdentType type) const;
    bool hasIdent(const CCanDeviceAddress &key, IdentType type) const;
    int identScannedCount(DeviceUniqueId id, IdentType type) const;
    CoreLib::DataTypes::CDeviceGuid driverGuid(DeviceUniqueId id) const;
    CanDeviceSource source(DeviceUniqueId id) const;
    CanDeviceCommunication deviceCommunication(DeviceUniqueId id) const;
    quint8 loginLevel(DeviceUniqueId id) const;
    // 8 for an unknown id.
    quint32 state(DeviceUniqueId id) const;
    bool timeout(DeviceUniqueId id) const { return hasState(id, StateTimeout); }
    bool addressConflict(DeviceUniqueId id) const { return hasState(id, StateAddressConflict); }
    bool guidTypeConflict(DeviceUniqueId id) const { return hasState(id, StateModelConflict); }
    bool guidVersionConflict(DeviceUniqueId id) const { return hasState(id, StateVersionConflict); }
    bool isUpdatingFirmware(DeviceUniqueId id) const;
    int tagState(DeviceUniqueId id) const;
    int addressConflictCount(unsigned int key) const;
    int addressConflictedDevices(QList<QPair<unsigned short, int>> &out) const;

    // --- setters (nothing for an unknown id) ---
    void setIdent(DeviceUniqueId id, const CCanDeviceIdent &ident);
    void setStreamIdent(DeviceUniqueId id, const CanStream::CCanStreamIdent &ident);
    bool clearIdent(DeviceUniqueId id, IdentType type);
    bool clearIdent(const CCanDeviceAddress &key, IdentType type);
    void setDriverGuid(DeviceUniqueId id, const CoreLib::DataTypes::CDeviceGuid &guid);
    void setSource(DeviceUniqueId id, CanDeviceSource source);
    // The tally of the remote-id check that the listed devices count in (none at first); the
    // devices move over to the new one.
    void setRemIdTally(CoreLib::Tools::CRemIdTally *tally);
    CoreLib::Tools::CRemIdTally *remIdTally() const { return m_remIdTally; }
    // The previous value; -1 for an unknown id.
    CanDeviceCommunication setDeviceCommunication(DeviceUniqueId id, CanDeviceCommunication value);
    void setTimeout(DeviceUniqueId id, bool on);
    bool setUpdatingFirmware(DeviceUniqueId id, bool on);

    // --- membership ---
    // 1 when the key exists (or the owner's id is taken: nothing filed); else 0 with the new id.
    int add(const CCanDeviceAddress &key, const CCanDeviceIdent &ident, DeviceUniqueId &id,
            CanDeviceSource source);
    int add(const CCanDeviceAddress &key, const CanStream::CCanStreamIdent &ident,
            DeviceUniqueId &id, CanDeviceSource source);
    bool remove(DeviceUniqueId id);
    int removeFromInterface(unsigned short channel);
    bool setAddress(DeviceUniqueId id, unsigned int key);
    // -1 key used, -2 unknown id, -3 invalid class or id, else 0. No signals.
    int replaceDeviceAddress(DeviceUniqueId id, unsigned int key);
    void connectDevice(CCanDevice *device);
    void disconnectDevice(CCanDevice *device);

    // --- scanning ---
    void setAutoScanning(bool on, IdentTypes types);
    void setScanInterval(int ms, IdentTypes types);
    void startScan(IdentType type, bool on, bool sendNow);
    void requestIdentsHelper(IdentType type, Carnit::MsgPriority priority, bool force);
    virtual void preScan(IdentType type);
    virtual void postScan(IdentType type);
    void clearAddressConflicts();
    const CScanHelper &scanHelper(IdentType type) const;
    bool hasScanTimer() const { return m_scanTimer != nullptr; }

    // --- receiving ---
    virtual void rxIdent(const Carnit::CCanRxMessage &msg);
    virtual void rxStreamIdent(const Carnit::CCanRxMessage &msg);
    int onIdent(const CCanDeviceAddress &key, const CCanDeviceIdent &ident);
    int onIdent(const CCanDeviceAddress &key, const CanStream::CCanStreamIdent &ident);

    // --- commands (list forms: replacement 0) ---
    bool clockRequest(DeviceUniqueId id);
    bool setClock(DeviceUniqueId id, const QDateTime &dateTime);
    bool loginlevelRequest(DeviceUniqueId id);
    bool setLoginlevel(DeviceUniqueId id, quint8 level);
    bool setAlarmLevel(DeviceUniqueId id, Driver::AlarmLevel level);
    bool reset(DeviceUniqueId id, quint32 holdOffMs);
    bool resetObject(DeviceUniqueId id, Driver::AmpResets flags, Driver::AmpResets subSelection,
                     bool sendSubSelection, quint32 holdOffMs);
    bool wink(DeviceUniqueId id, bool buzzer, quint8 seconds);
    bool presetLoad(DeviceUniqueId id, Driver::PresetNumbers number);
    bool presetLoadWithBackup(DeviceUniqueId id, Driver::PresetNumbers number,
                              Driver::PresetNumbers backup);
    bool presetSave(DeviceUniqueId id, Driver::PresetNumbers number);
    bool presetClear(DeviceUniqueId id, Driver::PresetNumbers number);
    bool presetReadCurrentNumber(DeviceUniqueId id);
    // By the random numbers of the device's ident.
    bool setId(DeviceUniqueId id, const CoreLib::DataTypes::CCanId &newId);
    // Broadcast forms: the eight class broadcasts through every device above communication 1.
    bool setId(const CoreLib::DataTypes::CCanId &newId, quint8 random1, quint8 random2);
    bool setId(const CoreLib::DataTypes::CCanId &newId, const QString &serial);
    void txPush(DeviceUniqueId id, const Carnit::CCanTxMessage &message);
    void txPush(const Carnit::CCanTxMessage &message);

    // --- replies ---
    bool processLoginlevelResponse(const Carnit::CCanRxMessage &msg);
    int processStreamData(const Carnit::CCanRxMessage &msg);
    int processStreamResponse(const Carnit::CCanRxMessage &msg);

    // --- streaming state ---
    bool startStreaming(DeviceUniqueId id, unsigned int uid);
    void stopStreaming(DeviceUniqueId id);
    bool isStreaming(DeviceUniqueId id) const;
    CanStream::CStreamData *streamData(DeviceUniqueId id) const;
    bool setStreamData(DeviceUniqueId id, const CanStream::CStreamData &data,
                       CanStream::CStreamData::StreamDataFlags flags);
    bool setStreamingChecksum(DeviceUniqueId id, quint16 checksum);
    bool clearStreamingData(DeviceUniqueId id);
    bool acknowledged(DeviceUniqueId id, CanStream::StreamingError &error) const;
    void setAcknowledged(DeviceUniqueId id);
    void clearAcknowledge(DeviceUniqueId id);
    unsigned int streamUid(DeviceUniqueId id) const;
    void setStreamUid(DeviceUniqueId id, unsigned int uid);
    unsigned int determineStreamBufferSize(const QList<unsigned int> *keys, bool minimum,
                                           bool *allEqual) const;
    int writeStreaming(CanStream::CStreamMsgOption *option, const QList<unsigned int> &keys);
    int writeDataBegin(CanStream::CStreamData *data, const QList<unsigned int> &keys);
    int writeDataRequest(CanStream::CStreamData *data, const QList<unsigned int> &keys);
    // Every device: how many answered below 2.
    int tag(bool on, unsigned char value, TagTarget target, bool noSend);
    // One device: 1 when it answered below 2 or is unknown, else 0; id 0 tags every device.
    int tag(DeviceUniqueId id, bool on, unsigned char value, TagTarget target, bool noSend);

public slots:
    void scanDevices(quorvel::RemLib::CanLib::CanDevice::IdentTypes types);
    void scanDevices();
    void processPendingScanActions();
    void requestIdents(quorvel::Carnit::MsgPriority priority);
    void requestIdents();
    void requestStreamIdents(quorvel::Carnit::MsgPriority priority);
    void requestStreamIdents();
    void rxIdentMessage(quorvel::RemLib::CanLib::CanDevice::IdentType type,
                        const quorvel::Carnit::CCanRxMessage &msg);
    void rxMessage(DeviceUniqueId deviceId, const quorvel::Carnit::CCanRxMessage &msg);

signals:
    void deviceAdded(DeviceUniqueId deviceId);
    void deviceRemoved(DeviceUniqueId deviceId);
    void deviceScannedFirstTime(DeviceUniqueId deviceId);
    void requestNewDeviceId(DeviceUniqueId &deviceId);
    void deviceSourceChanging(DeviceUniqueId deviceId, uint newDeviceAddress,
                              CanDeviceSource oldSource, CanDeviceSource newSource, bool &accept);
    void deviceSourceChanged(DeviceUniqueId deviceId, CanDeviceSource oldSource,
                             CanDeviceSource newSource);
    void interfaceChanged(DeviceUniqueId deviceId, uchar oldIfc);
    void stateChanged(DeviceUniqueId deviceId, int oldState, int newState);
    // setDeviceCommunication changed the device's communication level.
    void communicationChanged(DeviceUniqueId deviceId, int newValue);
    void deviceAddressConflict(int deviceCount);
    void scanStarted(int identType);
    void scanFinished(int identType);
    void loginlevelAcknowledged(DeviceUniqueId deviceId, uchar loginlevel);
    void streamAcknowledged(DeviceUniqueId deviceId,
                            quorvel::RemLib::CanLib::CanStream::StreamingError state);
    void writeCan(quorvel::Carnit::CCanTxMessage msg,
                  quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress adr);
    void writeCan(quorvel::Carnit::CCanTxMessage msg,
                  quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress adr, bool openOnly);

private slots:
    void onStateChanged(DeviceUniqueId deviceId, int oldState, int newState);

private:
    bool hasState(DeviceUniqueId id, quint32 flag) const;
    CScanHelper &helper(IdentType type) { return type == IdentNormal ? m_normal : m_stream; }
    // Files a new device (steps shared by both idents).
    int addDevice(std::unique_ptr<CCanDevice> device, DeviceUniqueId &id, CanDeviceSource source);
    // Files the device under its address in m_byAddress, and takes it out again.
    void indexAddress(CCanDevice *device);
    void unindexAddress(const CCanDevice *device);
    // Offers a source change; true when accepted (then announced).
    bool offerSource(CCanDevice *device, quint32 key, CanDeviceSource from, CanDeviceSource to);
    void determineDriver(CCanDevice *device, const CoreLib::DataTypes::CDeviceGuid &guid);
    // A list-form command: replacement 0, sent when communication is above 1.
    bool listCommand(DeviceUniqueId id, const Driver::CCreateCommandMessageOption &option,
                     Carnit::MsgReplacement replacement = Carnit::MsgQueueBehind,
                     quint32 holdOffMs = 0);
    bool broadcastSetId(const Driver::CCreateCommandMessageOption &option);
    void scheduleScanAction(int delayMs, int type);

    Driver::CDriver *m_driver = nullptr;
    CScanHelper m_normal;
    CScanHelper m_stream;
    Carnit::ATimer *m_scanTimer = nullptr;
    QHash<DeviceUniqueId, CCanDevice *> m_devices;
    // The same devices by address key. Addresses are unique in the list (an add or an address
    // change to a taken address is refused) and change only through the list.
    QHash<quint32, CCanDevice *> m_byAddress;
    // Which ident type the next timer tick serves.
    bool m_nextTickStream = false;
    CoreLib::Tools::CRemIdTally *m_remIdTally = nullptr;
};

} // namespace quorvel::RemLib::CanLib::CanDevice
