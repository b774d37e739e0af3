#pragma once

#include "kessen_global.h"

#include "CCanErrorData.h"
#include "CCanInterfaceListEx.h"
#include "CanDevice/CCanDeviceList.h"
#include "Object/CObject.h"
#include "Object/CObjectAddress.h"
#include "Object/CObjectList.h"
#include "Speaker/CSpeakerList.h"
#include "CanStream/StreamingError.h"
#include "FirmwareUpdate/UpdateTypes.h"
#include "ringBuffer/CRingBuffer.h"

#include "CCanInterfaceParams.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "DriverTypes.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace quorvel::Carnit {
class ATimer;
}
namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace quorvel::RemLib::CanLib {

namespace Driver {
class CDriver;
}
namespace FirmwareUpdate {
class CUpdateFirmwareCan;
class CUpdateScript;
}

// Version of the library: 12, 2, 1.
KESSEN_EXPORT void libVersion(int &major, int &minor, int &bugfix);

// The one object through which the system reaches CAN devices: loads the interface
// plug-ins, owns the interface, device, object and speaker lists and the frame builder,
// reads frames on a worker thread and dispatches them on a 1 ms tick of the main thread.
// The worker sleeps until there is work: frames an interface announces, an object's poll or
// the queues' clean-up coming due, a change of what is polled (wakeWorker); interfaces that
// announce no frames are looked at every 3 ms while open.
//
// One recursive mutex guards the lists; callers reach them through the accessors while
// holding it through CLocker, the one guard, which keeps the lock depth beside it.
// receivedNewValue, receivedObjectError and objectWriteRefused are emitted with the mutex held: receivers must
// not block. canMessageRead is emitted on the worker thread.
class KESSEN_EXPORT CCanLib : public QObject
{
    Q_OBJECT
public:
    // The guard of the library mutex: takes it, then counts up; counts down, then releases it,
    // on every return path. unlock() and relock() (as std::unique_lock has) let an operation
    // emit or run the event loop between two locked stretches.
    class KESSEN_EXPORT CLocker
    {
    public:
        enum TryTag { Try };

        explicit CLocker(CCanLib *lib);
        // Takes the mutex only when no other thread holds it; held() tells.
        CLocker(CCanLib *lib, TryTag);
        ~CLocker();
        CLocker(const CLocker &) = delete;
        CLocker &operator=(const CLocker &) = delete;

        // Counts down and releases one level; nothing when not held.
        void unlock();
        // Takes the mutex again and counts up; nothing when held.
        void relock();
        bool held() const { return m_held; }

    private:
        CCanLib *m_lib;
        bool m_held = false;
    };

    // Plug-ins from "Plugins/Interface" one level above the application's folder.
    explicit CCanLib(RemoteDriver::CRemoteDriver *remoteDriver, QObject *parent = nullptr);
    // Plug-ins from the given folder only.
    CCanLib(RemoteDriver::CRemoteDriver *remoteDriver, const QString &pluginFolder,
            QObject *parent = nullptr);
    ~CCanLib() override;

    // The lists and settings, used while holding the library mutex (CLocker).
    CCanInterfaceListEx &interfaceList() { return m_interfaceList; }
    const CCanInterfaceListEx &interfaceList() const { return m_interfaceList; }
    CanDevice::CCanDeviceList &deviceList() { return m_deviceList; }
    const CanDevice::CCanDeviceList &deviceList() const { return m_deviceList; }
    Object::CObjectList &objectList() { return m_objectList; }
    const Object::CObjectList &objectList() const { return m_objectList; }
    Speaker::CSpeakerList &speakerList() { return m_speakerList; }
    const Speaker::CSpeakerList &speakerList() const { return m_speakerList; }
    // Changed through interfaceSetParams.
    const Carnit::CCanInterfaceParams &interfaceParams() const { return m_interfaceParams; }
    // Between startPolling and stopPolling.
    bool isPollingEnabled() const { return m_pollingEnabled; }
    // Levels of the library mutex held now, by every thread together.
    int lockDepth() const { return m_lockDepth.load(); }

    QStringList pluginNames() const { return m_pluginNames; }
    QStringList pluginFiles() const { return m_pluginFiles; }
    RemoteDriver::CRemoteDriver *remoteDriver() const { return m_remoteDriver; }

    bool isPollOptimized() const { return false; }
    void setPollOptimized(bool) { }
    bool interfaceSetParams(const Carnit::CCanInterfaceParams &params);
    uchar setDeviceAccessLevel(uchar level);
    void startPolling();
    void stopPolling();
    QString deviceModelOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    int deviceTypeOnHardwaretype(uchar hardwareType, QString &name) const;
    // The dispatch tick runs while an interface is open and something waits for it (a received
    // frame, a dispatch key, a frame to send); it stops itself after a pass that leaves nothing.
    bool isDispatchTimerActive() const;
    // Called after anything was added for the tick, from any thread: wakes a resting tick
    // (from another thread through a queued call: the timer is the main thread's). Takes the
    // mutex.
    void dispatchWaits();
    class CWorkerThread;
    CWorkerThread *workerThread() const { return m_workerThread; }
    // Wakes the worker to look for work at once, from any thread: frames arrived, an object
    // became due for its poll sooner than it knew. Takes no lock but the worker's own.
    void wakeWorker();

    // Properties.
    int objectSetValue(const Object::CObjectAddress &address,
                       const CoreLib::DataTypes::CDeviceGuid &guid, const QVariant &value,
                       Carnit::MsgReplacement replacement);
    int deviceSetValue(const QString &name, const CoreLib::DataTypes::CDeviceGuid &guid,
                       const CanDevice::CCanDeviceAddress &address, RemoteDriver::DeviceChannel channel,
                       ushort speakerId, ushort record, const QVariant &value,
                       Carnit::MsgReplacement replacement);
    int activatePolling(const Object::CObjectAddress &address, Object::CObject::PollingMode mode);
    int adjustValue(const QString &name, CanDevice::CCanDeviceAddress address,
                    RemoteDriver::DeviceChannel channel,
                    const CoreLib::DataTypes::CDeviceGuid &guid, QVariant &value);
    int adjustValue(const QString &name, const CoreLib::DataTypes::CDeviceGuid &guid,
                    ushort speakerId, QVariant &value);
    bool objectCreateAddress(Object::CObjectAddress &address, QString name,
                             const CanDevice::CCanDevice &device, ushort speakerId,
                             RemoteDriver::DeviceChannel channel, ushort record);

    // CAN firmware update. updateFirmware verifies the script over the devices and starts
    // the run: 0 when started; 7 the script cannot be opened or read, 6 the relays failed,
    // 15 a run exists, else the failed verification's result; errorText says why.
    int updateFirmware(const QList<uint> &deviceKeys, const QString &scriptPath,
                       QString &errorText);
    QString updateFirmwareErrorMessage() const;
    // Microseconds of the real run until its successful end; 0 without a run.
    quint64 updateFirmwareMeasuredDuration() const;
    FirmwareUpdate::CUpdateFirmwareCan *firmwareUpdate() const { return m_firmwareUpdate; }
    bool connectUpdateSignals();
    void disconnectUpdateSignals();

    // Worker and dispatch steps (public for the worker and for tests).
    void readCanBlock(int &count);
    void txSendBlock(int &count);
    int rxBufferCount() const { return m_rxBuffer.count(); }
    // Read steps begun, and the number of the last one that found no frame waiting on any
    // interface: once lastIdleRead() exceeds a readSteps() taken earlier, the reader has
    // taken and handled every frame that was waiting then.
    quint64 readSteps() const { return m_readSteps.load(); }
    quint64 lastIdleRead() const { return m_lastIdleRead.load(); }

    // Keys of objects with news for the main thread, roughly in arrival order, each once.
    class KESSEN_EXPORT CDispatchTable
    {
    public:
        void add(quint64 key);
        quint64 next();
        void remove(quint64 key);
        bool isEmpty() const { return m_successors.isEmpty(); }
        int count() const { return m_successors.size(); }

    private:
        QHash<quint64, quint64> m_successors;
        quint64 m_cursor = 0;
        quint64 m_last = 0;
    };
    void addDispatchKey(quint64 key);

    class KESSEN_EXPORT CThread : public QThread
    {
    public:
        explicit CThread(CCanLib *lib, QObject *parent = nullptr);
        ~CThread() override;
        void stop();

    protected:
        void run() override = 0;
        CCanLib *m_lib;
        std::atomic<bool> m_stop { false };
        // Set last by run(): read after the wait, it orders the thread's end before what the
        // stopping thread does next (QThread's own wait is invisible to race checkers).
        std::atomic<bool> m_ended { false };
    };

    class KESSEN_EXPORT CWorkerThread : public CThread
    {
    public:
        using CThread::CThread;

    protected:
        void run() override;
    };

signals:
    void errorMessage(quorvel::RemLib::CanLib::CCanErrorData data);
    void interfaceError(quorvel::Carnit::IfcChannel ifcChannel, int error, QString errorString);
    void scanningInterfaces(quorvel::Carnit::ScanState state);
    void scanningInterfaces(quorvel::Carnit::ScanState state,
                            QList<quorvel::Carnit::CCanInterface *> allScannedIfcs);
    void interfaceLost(quorvel::Carnit::CCommonInfo info);
    void interfaceFound(quorvel::Carnit::CCanInterface *ifc);
    void interfaceOpening(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void interfaceClosing(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void interfaceOpened(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void interfaceClosed(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void canMessageSent(quorvel::Carnit::CCanTxMessage msg, quorvel::Carnit::IfcChannel ifc);
    void canMessageRead(quorvel::Carnit::CCanRxMessage msgS);
    void deviceScanStarted(int identType);
    void deviceScanFinished(int identType);
    void deviceAdded(quint16 deviceId);
    void deviceRemoved(quint16 deviceId);
    void deviceStateChanged(quint16 deviceId, int oldState, int newState);
    void deviceAddressConflict(int deviceCount);
    void deviceSourceChanging(quint16 deviceId, uint newDeviceAddress,
                              quorvel::RemLib::CanLib::CanDevice::CanDeviceSource oldSource,
                              quorvel::RemLib::CanLib::CanDevice::CanDeviceSource newSource,
                              bool &accept);
    void deviceSourceChanged(quint16 deviceId,
                             quorvel::RemLib::CanLib::CanDevice::CanDeviceSource oldSource,
                             quorvel::RemLib::CanLib::CanDevice::CanDeviceSource newSource);
    void deviceInterfaceChanged(quint16 deviceId, uchar ifcNew);
    void requestNewDeviceId(quint16 &deviceId);
    void receivedNewValue(qulonglong addressKey);
    void receivedObjectError(qulonglong addressKey);
    // The device answered a write of the object with an error code (emitted on the main
    // thread, with the mutex held, like receivedNewValue).
    void objectWriteRefused(qulonglong addressKey, int errorCode);
    // Firmware update: the runner's signals relayed.
    void deviceFirmwareUpdateStateMessageChanged(QString message);
    void deviceFirmwareUpdateEnterAction(
        quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action, QString *message);
    void deviceFirmwareUpdateFinishedAction(
        quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action, qulonglong duration,
        QString *message);
    void deviceFirmwareUpdateCancelStateChanged(bool enabled);
    void deviceFirmwareUpdateStepProgress(int progress);
    void deviceFirmwareUpdateError(QString message);
    void deviceFirmwareUpdateDeviceError(uint deviceKey,
                                         quorvel::RemLib::CanLib::CanStream::StreamingError error);
    void deviceFirmwareUpdateTimout();
    void deviceFirmwareUpdateFinished(bool success);

public slots:
    // Ends a run without deviceFirmwareUpdateFinished; restores automatic scanning.
    void abortFirmwareUpdate(bool reboot);
    void abortFirmwareUpdate();
    virtual void processPendingWork();
    virtual void onInterfaceAdded(quorvel::Carnit::IfcChannel ifcChannel);
    virtual void onInterfaceRemoved(quorvel::Carnit::IfcChannel ifcChannel);
    virtual void onInterfaceOpened(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    virtual void onInterfaceClosed(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    virtual void onCanMessageRead(const quorvel::Carnit::CCanRxMessage &msg);
    virtual void onDeviceWriteCan(const quorvel::Carnit::CCanTxMessage &msg,
                                  const quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress &adr,
                                  bool openOnly);
    void onDeviceWriteCan(const quorvel::Carnit::CCanTxMessage &msg,
                          const quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress &adr);
    virtual void onDeviceStateChanged(quint16 deviceId, int oldState, int newState);
    // Relayed as deviceSourceChanged; a device no longer connected first forgets the values
    // its objects last had from it.
    void onDeviceSourceChanged(quint16 deviceId, quorvel::RemLib::CanLib::CanDevice::CanDeviceSource oldSource,
                               quorvel::RemLib::CanLib::CanDevice::CanDeviceSource newSource);
    virtual void onDeviceScanFinished(int identType);
    virtual void onDeviceAdded(quint16 deviceId);
    virtual void onDeviceInterfaceChanged(quint16 deviceId, uchar newIfc);
    virtual void onDeviceScannedFirstTime(quint16 deviceId);
    virtual void onTxPushError(quorvel::Carnit::TxState state,
                               const quorvel::Carnit::CCanTxMessage &msg,
                               const quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress &adr,
                               bool openOnly);
    virtual bool rxStreaming(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchStreaming(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchStreamIdent(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchStreamData(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchStreamResponse(const quorvel::Carnit::CCanRxMessage &msg);
    virtual void dispatchRx();
    void wakeDispatch();
    virtual void processObjectPoll();
    virtual void objectReceivedNewValue(qulonglong key);
    virtual void objectReceivedError(qulonglong key);
    virtual bool dispatchLoginlevelResponse(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool rxCommand(const quorvel::Carnit::CCanRxMessage &msg);
    virtual int rxRead(const quorvel::Carnit::CCanRxMessage &msg, bool dispatch);
    virtual bool rxWrite(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool rxCanProcedure(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchCanMessage(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchCommand(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchObject(quint64 key);
    virtual bool dispatchIdent(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchWrite(const quorvel::Carnit::CCanRxMessage &msg);
    virtual bool dispatchCanProcedure(const quorvel::Carnit::CCanRxMessage &msg);
    void onMessageSent(qulonglong messageKey, ushort canId,
                       quorvel::Carnit::IfcChannel ifcChannel, uchar adminByte);

protected slots:
    void clearFirmwareUpdate(bool success);

private:
    void construct(const QString &pluginFolder);
    // Automatic scanning back on for the types saved at the start of a run.
    void restoreAutoScanning();
    // Forgets the run and schedules its deletion.
    void retireFirmwareUpdate();
    // Deletes the run and every retired one not yet deleted.
    void deleteFirmwareUpdates();
    bool connectSignals();
    void disconnectSignals();
    // Speaker id of a device key and object channel (channel 0 as 1), 1 when none.
    quint16 speakerIdFor(quint32 deviceKey, quint8 channel) const;
    quint16 speakerIdOrZero(quint32 deviceKey, quint8 channel) const;
    // Pushes frames last to first, openOnly, stopping at the first refusal.
    void pushBackwards(const QVector<Carnit::CCanTxMessage> &frames, quint32 deviceKey);
    // The object key a reply is filed under (the Holma rewrite applied); 0 when the device
    // does not take replies.
    quint64 replyKey(const Carnit::CCanRxMessage &msg);
    // Objects a poll turn at now takes at the most.
    quint32 pollTurnRoom(qint64 now) const;
    // The worker's sleep after a pass: until wakeWorker, or until the CAN clock reaches dueMs.
    void waitForWork(qint64 dueMs);
    // When the worker has work next on the CAN clock, from the state a pass left: the clean-up,
    // a poll coming due (at once after a turn that filled its room), a look at interfaces that
    // announce no frames. Takes the mutex.
    qint64 nextWorkMs();

    QRecursiveMutex m_mutex;
    // Changed only while the mutex is held.
    std::atomic<int> m_lockDepth { 0 };
    std::atomic<quint64> m_readSteps { 0 };
    std::atomic<quint64> m_lastIdleRead { 0 };
    CCanInterfaceListEx m_interfaceList;
    Carnit::CCanInterfaceParams m_interfaceParams;
    CanDevice::CCanDeviceList m_deviceList;
    Object::CObjectList m_objectList;
    // Read by the worker without the mutex.
    std::atomic<bool> m_pollingEnabled { false };
    Speaker::CSpeakerList m_speakerList;
    std::unique_ptr<Driver::CDriver> m_driver;
    RemoteDriver::CRemoteDriver *m_remoteDriver = nullptr;
    CWorkerThread *m_workerThread = nullptr;
    QStringList m_pluginNames;
    QStringList m_pluginFiles;
    quint16 m_maxTxPerDispatch = 10;
    quint16 m_maxRxPerRead = 20;
    bool m_rescanPending = false;
    int m_savedAutoScanning = 0;
    CoreLib::CRingBuffer<Carnit::CCanRxMessage> m_rxBuffer { 100, 100 };
    CDispatchTable m_dispatchTable;
    std::unique_ptr<Carnit::ATimer> m_dispatchTimer;
    QList<QMetaObject::Connection> m_connections;
    FirmwareUpdate::CUpdateFirmwareCan *m_firmwareUpdate = nullptr;
    FirmwareUpdate::CUpdateScript *m_updateScript = nullptr;
    QList<QMetaObject::Connection> m_updateConnections;
    QList<QPointer<FirmwareUpdate::CUpdateFirmwareCan>> m_retiredUpdates;
    // Dispatch ticks passed in a row because the worker held the mutex.
    int m_passedTicks = 0;
    // The tick is stopped and no wake is on its way (changed while the mutex is held).
    bool m_dispatchResting = true;
    // Worker state.
    qint64 m_lastCleanUpMs = -1;
    // The last poll turn took as many objects as it had room for: more may be due.
    bool m_pollTurnFull = false;
    // When the next poll turn comes on the CAN clock (worked out after each pass), and when the
    // last one came (-1 before the first).
    qint64 m_nextPollTurnMs = 0;
    qint64 m_lastPollTurnMs = -1;
    // The worker's sleep: woken by wakeWorker (under m_wakeMutex, which guards m_wakeRequested).
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCondition;
    bool m_wakeRequested = false;
    Carnit::CCanRxMessage m_readBlock[20];
};

} // namespace quorvel::RemLib::CanLib
