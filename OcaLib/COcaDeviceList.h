#pragma once

#include "AOcaDevice.h"
#include "CDeviceRemIdConflicts.h"
#include "COcaDeviceConnectThread.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace quorvel::RemLib::OcaLib {

// Every OCA device the layer knows, by device id (owning), address key, remote id and
// session; judges discovery reports, keeps conflicts, and carries value changes from the OCA
// thread to its own through a coalescing dispatch table.
class TOLVAR_EXPORT COcaDeviceList : public QObject
{
    Q_OBJECT
public:
    // Pending value-change keys: a set and the arrival order of each origin, under one mutex.
    // A notification (pushed on the OCA thread) is folded and waits its turn; an answer (a
    // completion already run on the list's thread) goes out in the next run. An answer takes
    // over a pending notification of the same key, so the change is emitted once.
    class TOLVAR_EXPORT CDispatchTable
    {
    public:
        enum Origin { Notification, Answer };

        // True when the key is the first pending one (nothing waited before it).
        bool push(quint64 key, Origin origin = Notification);
        // The oldest pending key of that origin; 0 when there is none.
        quint64 pop(Origin origin = Notification);
        int size() const;
        int size(Origin origin) const;

    private:
        // The set's key for a dispatch key (never 0 for a key that is not 0).
        static quint64 slot(quint64 key);
        // The place of a set key, or of the empty place where it would go.
        std::size_t find(quint64 setKey) const;
        void insert(quint64 setKey, Origin origin);
        void erase(std::size_t at);
        void grow();

        // The pending keys: an open-addressing table of set keys (0 marks an empty place),
        // probed linearly, at most half full, with each key's origin beside it. A full read
        // of every amplifier has its answers pending by the ten thousand between two runs:
        // one look-up is one place in one array, not a bucket and a node of its own, and
        // neither a key coming nor one going allocates. The table keeps its size.
        std::vector<quint64> m_keys;
        std::vector<quint8> m_origins;
        std::size_t m_count = 0;
        // Arrival order per origin. A notification taken over by an answer leaves its entry
        // behind; pop skips entries whose key is no longer pending with that origin.
        QList<quint64> m_order[2];
        int m_pending[2] = { 0, 0 };
        mutable QRecursiveMutex m_mutex;
    };

    // One property of one device: device id in bits 16-31, object number in bits 32-63.
    class TOLVAR_EXPORT CDeviceObjectKey
    {
    public:
        CDeviceObjectKey() = default;
        CDeviceObjectKey(unsigned short deviceId, unsigned int ono)
            : m_key((quint64(ono) << 32) | (quint64(deviceId) << 16))
        { }
        explicit CDeviceObjectKey(unsigned long long key)
            : m_key(key)
        { }
        quint64 key() const { return m_key; }
        DeviceUniqueId deviceId() const { return DeviceUniqueId((m_key >> 16) & 0xFFFF); }
        quint32 ono() const { return quint32(m_key >> 32); }

    private:
        quint64 m_key = 0;
    };

    COcaDeviceList(COcaDriver *driver, QObject *parent);
    ~COcaDeviceList() override;

    // 0 added or re-found, 1 address conflict, 2 type conflict or no id, 3 no conflict device.
    int add(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
            DeviceUniqueId &deviceId, OcaDeviceSource source);
    bool remove(DeviceUniqueId id);
    bool replaceRemId(DeviceUniqueId id, const CoreLib::DataTypes::CRemId &remId);
    void setDeviceAddress(DeviceUniqueId id, const COcaDeviceAddress &address);
    void setInterfaceHandle(OcaIfcHandle from, OcaIfcHandle to);
    bool setSource(DeviceUniqueId id, OcaDeviceSource source);
    OcaDeviceSource source(DeviceUniqueId id) const;
    OcaDeviceStates state(DeviceUniqueId id) const;
    int deviceCommunication(DeviceUniqueId id) const;
    int count() const { return m_byId.size(); }
    QList<DeviceUniqueId> ids() const { return m_byId.keys(); }
    bool contains(DeviceUniqueId id) const;
    bool contains(const COcaDeviceAddress &address) const;
    COcaDeviceAddress address(DeviceUniqueId id) const;
    DeviceUniqueId deviceId(OcaLibSessionId session) const;
    // The session of the device listed under the address with that IP address; 0 for none.
    OcaLibSessionId sessionAt(const COcaDeviceAddress &address, const QString &ipAddress) const;
    CoreLib::DataTypes::CDeviceGuid guid(DeviceUniqueId id) const;
    CoreLib::DataTypes::CDeviceGuid driverGuid(DeviceUniqueId id) const;
    bool hasIdent(DeviceUniqueId id) const;
    bool ident(DeviceUniqueId id, const COcaDeviceIdent *&ident) const;
    int channelCount(DeviceUniqueId id) const;
    unsigned short speakerId(DeviceUniqueId id, int channel) const;
    unsigned short oldSpeakerId(DeviceUniqueId id, int channel) const;
    bool setSpeaker(DeviceUniqueId id, int channel, unsigned short speakerId);
    bool containsProperty(DeviceUniqueId id, unsigned int ono) const;
    bool monitorDeviceProperty(DeviceUniqueId id, bool on, const COcaObjectNumber &ono);
    QVariant propertyValue(DeviceUniqueId id, const COcaObjectNumber &ono) const;
    bool requestValue(DeviceUniqueId id, const COcaObjectNumber &ono);
    bool setPropertyValue(DeviceUniqueId id, const COcaObjectNumber &ono, const QVariant &value);
    bool forceValueChanged(DeviceUniqueId id, const COcaObjectNumber &ono);
    void resetRxCount(DeviceUniqueId id, const COcaObjectNumber &ono);
    void setDeviceRxCount(DeviceUniqueId id, unsigned int count);
    bool presetClear(DeviceUniqueId id, unsigned short slot);
    bool presetLoad(DeviceUniqueId id, unsigned short slot);
    bool presetSave(DeviceUniqueId id, unsigned short slot);
    bool presetLoadWithBackup(DeviceUniqueId id, unsigned short first, unsigned short second);
    bool presetReadCurrentNumber(DeviceUniqueId id);
    bool setAccessLevel(DeviceUniqueId id, unsigned char level);
    bool setAlarmLevel(DeviceUniqueId id, unsigned char level);
    bool requestAccessLevel(DeviceUniqueId id);
    bool requestAlarmLevel(DeviceUniqueId id);
    bool setDateTime(DeviceUniqueId id, const QDateTime &dateTime);
    QList<COcaObjectInfo> allObjects() const;
    QList<COcaObjectInfo> allObjects(DeviceUniqueId id) const;
    DeviceUniqueId getNewDeviceId() const;
    void connectDeviceSignals(AOcaDevice *device);
    void disconnectDeviceSignals(AOcaDevice *device);

    // Connections
    bool connectToDevice(DeviceUniqueId id, bool secure);
    bool requestDeviceConnect(DeviceUniqueId id, const QString &serviceName, bool secure);
    bool startConnectThread(Ocp1Network *network, IOcp1ServiceBrowser *browser);
    void destroyDeviceConnectThread();
    bool disconnectFromDevice(DeviceUniqueId id);
    COcaDeviceConnectThread *connectThread() const { return m_connectThread.get(); }
    bool connectToAddressConflictDevice(const QString &ipAddress, bool secure);
    bool requestAddressConflictDeviceConnect(const QString &ipAddress, const QString &serviceName,
                                             bool secure);

    // Conflicts
    bool addressConflict(unsigned short id) const;
    int addressConflictCount(unsigned short id) const;
    int addressConflictedDevices(QList<QPair<unsigned short, int>> &devices) const;
    void clearConflicts();
    bool disconnectFromAddressConflictDevice(const QString &ipAddress);
    void removeLostAddressConflictDevice(unsigned short id, const QString &ipAddress);
    const CDeviceRemIdConflicts &conflicts() const { return m_conflicts; }

    // The tally of the remote-id check that the listed devices count in (none at first); the
    // devices move over to the new one.
    void setRemIdTally(CoreLib::Tools::CRemIdTally *tally);
    CoreLib::Tools::CRemIdTally *remIdTally() const { return m_remIdTally; }

    // The device of an id, or null; for the layer's own callers.
    AOcaDevice *device(DeviceUniqueId id) const { return m_byId.value(id, nullptr); }
    // Whether value changes go out (a session is up); the run's timer only goes while one
    // waits.
    bool isDispatching() const { return m_dispatchArmed; }
    bool isDispatchTimerActive() const { return m_dispatchTimer.isActive(); }

signals:
    void deviceAdded(DeviceUniqueId deviceId);
    void deviceAddressConflict(DeviceUniqueId deviceId, int deviceCount);
    void deviceRemoving(DeviceUniqueId deviceId);
    void deviceRemoved(DeviceUniqueId deviceId);
    void deviceRemoveFromRemainingConnect(DeviceUniqueId deviceId);
    void deviceRemoveFromRemainingConnect(QString ipAddress);
    void deviceRetryConnect(DeviceUniqueId deviceId);
    void deviceRetryConnect(QString ipAddress);
    void deviceSourceChanging(DeviceUniqueId deviceId, uint newAddressKey,
                              OcaDeviceSource oldSource, OcaDeviceSource newSource, bool &accept);
    void deviceSourceChanged(DeviceUniqueId deviceId, OcaDeviceSource oldSource,
                             OcaDeviceSource newSource);
    void deviceStateChanged(DeviceUniqueId deviceId, OcaDeviceStates oldState,
                            OcaDeviceStates newState);
    // The reason a listed device stays unconnected changed (None: it connected).
    void deviceConnectFailureChanged(DeviceUniqueId deviceId, OcaConnectFailure failure);
    void deviceTypeConflict(DeviceUniqueId deviceId, uint guid);
    void deviceVersionConflict(DeviceUniqueId deviceId, uint guid);
    void deviceConflictClear(DeviceUniqueId deviceId, uint guid);
    void deviceValueChanged(DeviceUniqueId deviceId, uint ono, QVariant newValue);
    void deviceValueWriteFailed(DeviceUniqueId deviceId, uint ono, int status);
    void errorMessage(COcaErrorData data);
    void interfaceChanged(DeviceUniqueId deviceId, OcaIfcHandle ifcHandle);
    void requestDeviceConnect(DeviceUniqueId deviceId);
    void requestDeviceConnect(QString ipAddress);
    void requestNewDeviceId(DeviceUniqueId &deviceId);
    void tryDeviceConnect(DeviceUniqueId deviceId, QString ipAddress, ushort port,
                          QString serviceName, bool secure);

public slots:
    void addProperty(DeviceUniqueId h, uint ono);
    // The property objects of several object numbers of device H, the device looked up once.
    void addProperties(DeviceUniqueId h, const QVector<uint> &onos);
    void onDeviceConnectionAlive(OcaLibSessionId sessionId);
    void onDeviceConnectionEstablished(OcaLibSessionId sessionId);
    void onDeviceConnectionLost(OcaLibSessionId sessionId);
    void onDeviceFound(COcaDeviceIdent ident, uint deviceAddress);
    void onDeviceLost(COcaDeviceIdent ident, uint deviceAddress);
    void onDeviceConnectResult(DeviceUniqueId h, OcaLibSessionId sessionId, bool secure);
    void onDeviceConnectFailed(DeviceUniqueId h, OcaConnectFailure failure);
    void onDeviceConnectResult(QString ipAddress, OcaLibSessionId sessionId, bool secure);
    void onDeviceConnectThreadFinished();
    void onShuttingDownOca();
    void onDeviceValueChanged(DeviceUniqueId h, uint ono, QVariant newValue);
    void onValueChanged(OcaLibSessionId sessionId, uint ono, QVariant value);
    void removeProperty(DeviceUniqueId h, uint ono);
    bool reset(DeviceUniqueId h);
    bool resetObject(DeviceUniqueId deviceId, OcaResetFlag mask, QVariant param);
    void setDeviceCommunication(DeviceUniqueId h, OcaDeviceCommunication newDeviceCommunication);
    void setTimeout(OcaLibSessionId sessionId, bool timeout);
    void setTimeoutByHandle(DeviceUniqueId h, bool timeout);
    bool wink(DeviceUniqueId h, OcaWinkMode mode, int winkTime);
    bool wink(CoreLib::DataTypes::CRemId remId, OcaWinkMode mode, int winkTime);

protected slots:
    void onDispatchRx();

private:
    // The one forwarding routine: the device of the id, or the neutral answer.
    template<typename R, typename Call> R onDevice(DeviceUniqueId id, R neutral, Call call) const
    {
        AOcaDevice *found = m_byId.value(id, nullptr);
        return found != nullptr ? call(*found) : neutral;
    }
    // Re-found device D with the same model: address fields, version, connect request.
    void refreshIdent(AOcaDevice *device, const COcaDeviceIdent &ident);
    int typeConflict(AOcaDevice *listed, const COcaDeviceAddress &address,
                     const COcaDeviceIdent &ident);
    // An accepted change of the source; false when vetoed.
    bool askSourceChange(AOcaDevice *device, uint addressKey, OcaDeviceSource newSource);
    void dropSession(AOcaDevice *device);
    // A device's session is up: it is no longer timed out and the dispatch run goes.
    void sessionUp(AOcaDevice *device);
    // Emits the change of a pending key with the device's current value; false for key 0.
    bool dispatch(quint64 key);
    // Starts the dispatch run's timer when a session is up and a change waits.
    void wakeDispatch();
    // Closes a connection that no device takes.
    static void closeSurplusSession(OcaLibSessionId sessionId);

    std::unique_ptr<COcaDeviceConnectThread> m_connectThread;
    QHash<unsigned int, AOcaDevice *> m_byAddress;
    QHash<DeviceUniqueId, AOcaDevice *> m_byId;
    QHash<unsigned int, AOcaDevice *> m_byRemId;
    QHash<OcaLibSessionId, AOcaDevice *> m_bySession;
    QPointer<COcaDriver> m_driver;
    CDeviceRemIdConflicts m_conflicts;
    CDispatchTable m_dispatch;
    QTimer m_dispatchTimer;
    // A session is up: pending changes go out, every 1 ms while any waits.
    bool m_dispatchArmed = false;
    CoreLib::Tools::CRemIdTally *m_remIdTally = nullptr;
};

} // namespace quorvel::RemLib::OcaLib
