#pragma once

#include "CDevicesPresentList.h"
#include "CMonitorPropertyData.h"
#include "COcaDeviceIdent.h"
#include "COcaDeviceList.h"
#include "COcaErrorData.h"
#include "COcaInterface.h"
#include "COcaInterfaceList.h"
#include "COcaObjectNumber.h"
#include "COcaServiceDropWatch.h"
#include "OcaLibTypes.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class Ocp1Network;
class IOcp1ServiceBrowser;
class IOcfThread;
class OcaDirector;
class OcaRoot;
class OcfHostInterfaceFactory;
class Ocp1HostInterfaceFactory;

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace quorvel::RemLib::OcaLib {

class COcaDriver;
class CRecursiveMutex;
class COcaInsecureBrowseCallback;
class COcaConnectionEstablishedDelegate;
class COcaConnectionLostDelegate;
class COcaKeepAliveReceivedDelegate;
class COcaBuilder;
class COcaLogger;
class COcaHandlerThreadStart;
class COcaLibLock;

// The version of the layer: 12.2.1.
TOLVAR_EXPORT void libVersion(int &major, int &minor, int &bugfix);

// The entry object of the OCA device layer: owns the device, present and interface lists,
// starts the controller's own OCA node while an OCA interface is open, routes notifications
// by session to their device and relays the lists' signals.
class TOLVAR_EXPORT COcaLib : public QObject
{
    Q_OBJECT
    // Declared first: they outlive the lists, whose devices still lock and ask the driver.
    std::unique_ptr<CRecursiveMutex> m_mutexOwner;
    std::unique_ptr<COcaDriver> m_driver;

public:
    // Object numbers of the local event-handler objects.
    enum HandlerObjectNumber : quint32 {
        DeviceManagerHandler = 9500,
        DelayHandler = 9501,
        SwitchHandler = 9502,
        GainHandler = 9503,
        StringActuatorHandler = 9504,
        MuteHandler = 9505,
        Int32ActuatorHandler = 9506,
        Uint32ActuatorHandler = 9507,
        Float32ActuatorHandler = 9508,
        FilterLxHandler = 9509,
        WinkHandler = 9510,
        BooleanSensorHandler = 9600,
        TemperatureSensorHandler = 9601,
        AudioLevelSensorHandler = 9602,
        Int32SensorHandler = 9603,
        Float32SensorHandler = 9604,
        StringSensorHandler = 9605,
    };

    // The steps of startupOca that can fail (a test hook fails one of them).
    enum StartStep : int {
        NoStep = 0,
        StepAddLogger = 5,
        StepConstructObjects = 8,
        StepDeviceName = 9,
        StepDeviceManagerHandler = 10,
        StepNetworkInitialize = 12,
        StepNetworkAdd = 13,
        StepNetworkStartup = 14,
        StepControllerInitialize = 17,
        StepBrowse = 19,
        StepThread = 20,
        StepEventHandlers = 22,
    };

    // Test seams: factories for the next starts, a start step made to fail, and the
    // scan window and re-signal delays. Tests only; the defaults are the product's.
    struct TestHooks
    {
        const OcfHostInterfaceFactory *ocfFactory = nullptr;
        const Ocp1HostInterfaceFactory *ocp1Factory = nullptr;
        StartStep failStep = NoStep;
        int scanWindowMs = 2000;
        int resignalMs = 1000;
        // How long services lost while their amplifiers answer must stay gone before the
        // layer says the daemon dropped them.
        int dropGraceMs = 15000;
    };
    static TestHooks &testHooks();

    // False when an instance exists already or memory ran out.
    static bool createInstance(RemoteDriver::CRemoteDriver *driver, QObject *parent);
    static void freeInstance();
    // The instance between createInstance and freeInstance, else null.
    static COcaLib *instance() { return m_singleton; }

    ~COcaLib() override;

    COcaDriver *driver() const { return m_driver.get(); }
    CDevicesPresentList *presentDevices() { return &m_presentDevices; }

    Ocp1Network *ocp1Network() const { return m_ocp1Network.get(); }
    IOcp1ServiceBrowser *ocp1ServiceBrowser() const { return m_serviceBrowser; }
    COcaInsecureBrowseCallback *ocp1InsecureBrowseCallback() const
    {
        return m_browseCallback.get();
    }
    QObject *filterLxEventHandler() const { return eventHandler(FilterLxHandler); }
    QObject *deviceManagerEventHandler() const { return eventHandler(DeviceManagerHandler); }
    // The local handler object with that object number, or null.
    QObject *eventHandler(quint32 objectNumber) const;

    // The number of starts not yet matched by a stop; 0 while the stack is down.
    quint32 startCount() const { return m_startCount; }
    // The identity of the pre-shared key, as read at the last start.
    QString pskIdentity() const { return m_pskIdentity; }

    bool startupOca();
    bool shutdownOca();
    // Start-up step: the device-manager handler (9500), in the local root block.
    bool createDeviceManagerEventHandler();
    // The handlers of the wrappers and the EQ filter, in the local root block and connected.
    bool ocaEventHandlersCreateAndAdd();
    // Takes every handler out of the root block and deletes it.
    void ocaEventHandlersDestroy();

    void scanDevices();
    bool removeDevice(DeviceUniqueId deviceId);
    bool monitorData2Ono(const CMonitorPropertyData &data, DeviceUniqueId deviceId,
                         COcaObjectNumber &ono);
    int addressConflictedDevices(QList<QPair<DeviceUniqueId, int>> &list) const;
    int deviceAddressConflictCount(DeviceUniqueId deviceId) const;
    // The band's object number with the object field of the filter value the handler's
    // property id names; other ids keep it.
    static quint32 filterObjectNumber(quint32 ono, int propertyId);
    // The name of an OCA status ("BadONo" for 5), "status <n>" for a number without one.
    static QString statusName(int status);

    // The lists, used while holding the library mutex (COcaLibLock).
    COcaDeviceList &deviceList() { return m_deviceList; }
    const COcaDeviceList &deviceList() const { return m_deviceList; }
    COcaInterfaceList &interfaceList() { return m_interfaceList; }
    const COcaInterfaceList &interfaceList() const { return m_interfaceList; }
    // The stack's connection-lost handler while the stack runs, else null.
    COcaConnectionLostDelegate *connectionLostDelegate() const { return m_connectionLostDelegate; }
    // Levels of the library mutex held now.
    int lockDepth() const;

signals:
    void deviceAdded(DeviceUniqueId deviceId);
    void deviceAddressConflict(DeviceUniqueId deviceId, int deviceCount);
    void deviceRemoved(DeviceUniqueId deviceId);
    void deviceRemoving(DeviceUniqueId deviceId);
    void deviceSourceChanging(DeviceUniqueId deviceId, uint newAddressKey,
                              OcaDeviceSource oldSource, OcaDeviceSource newSource, bool &accept);
    void deviceSourceChanged(DeviceUniqueId deviceId, OcaDeviceSource oldSource,
                             OcaDeviceSource newSource);
    void deviceStateChanged(DeviceUniqueId deviceId, OcaDeviceStates oldState,
                            OcaDeviceStates newState);
    void deviceConnectFailureChanged(DeviceUniqueId deviceId, OcaConnectFailure failure);
    void deviceTypeConflict(DeviceUniqueId deviceId, uint guid);
    void deviceVersionConflict(DeviceUniqueId deviceId, uint guid);
    void deviceConflictClear(DeviceUniqueId deviceId, uint guid);
    void deviceValueChanged(DeviceUniqueId deviceId, CMonitorPropertyData data, uint ono,
                            QVariant newValue);
    // A write the device answered with an error status.
    void deviceValueWriteFailed(DeviceUniqueId deviceId, CMonitorPropertyData data, uint ono,
                                int status);
    void errorMessage(COcaErrorData data);
    void requestNewDeviceId(DeviceUniqueId &deviceId);
    void interfaceAdded(QString name);
    void interfaceFound(quorvel::RemLib::OcaLib::COcaInterface *ifc);
    void interfaceLost(QString name);
    void scanningInterfaces(quorvel::RemLib::OcaLib::OcaScanState state,
                            QList<quorvel::RemLib::OcaLib::COcaInterface *> allScannedIfcs);
    void scanningInterfaces(quorvel::RemLib::OcaLib::OcaScanState state);
    void interfaceOpening(QString name, uint instance);
    void interfaceOpened(QString name, uint instance);
    void interfaceClosing(QString name, uint instance);
    void interfaceClosed(QString name, uint instance);
    // An open interface failed after it opened (the device browse stopped, the daemon gone).
    void interfaceError(QString name, int error, QString errorString);
    void interfaceChanged(DeviceUniqueId deviceId, OcaIfcHandle oldIfc);
    // The DNS-SD daemon dropped count services of the interface whose amplifiers still
    // answer (its record cache is probably full); 0 once it holds more again or the interface
    // closed.
    void servicesDropped(QString name, int count);
    void scanningDevices(bool finished);
    void scanningDevices();
    void shuttingDownOca();

protected slots:
    void onDeviceAdded(DeviceUniqueId deviceId);
    void onDeviceRemoving(DeviceUniqueId deviceId);
    void onDeviceValueChanged(DeviceUniqueId deviceId, uint ono, QVariant value);
    void onDeviceValueWriteFailed(DeviceUniqueId deviceId, uint ono, int status);
    void onRequestDeviceConnect(DeviceUniqueId deviceId);
    void onRequestAddressConflictDeviceConnect(QString ipAddress);
    void onDeviceFound(COcaDeviceIdent ident, uint deviceAddress);
    void onDeviceLost(COcaDeviceIdent ident, uint deviceAddress);
    void onBrowseStopped();
    void onDeviceConnectionEstablished(OcaLibSessionId sessionId);
    void onDeviceConnectionLost(OcaLibSessionId sessionId);
    void onDeviceSessionsAlive(const OcaSessionsHeard &heard);

    void onDeviceDelayValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceSwitchValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceGainValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceStringValueChanged(OcaLibSessionId sessionId, quint32 ono, const QString &value);
    void onDeviceMuteValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceInt32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono, qint32 value);
    void onDeviceUint32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono, quint32 value);
    void onDeviceFloat32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceWinkModeValueChanged(OcaLibSessionId sessionId, quint32 ono, quint16 value);
    void onDeviceBooleanSensorValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceTemperatureSensorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                               double value);
    void onDeviceAudioLevelSensorValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceInt32SensorValueChanged(OcaLibSessionId sessionId, quint32 ono, qint32 value);
    void onDeviceFloat32SensorValueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
    void onDeviceNameChanged(OcaLibSessionId sessionId, QString name);
    void onFilterLxValueChanged(OcaLibSessionId sessionId, uint ono, int propertyId,
                                QVariant value);

    void onInterfaceOpening(QString name, uint instance, int &error);
    void onInterfaceOpened(QString name, uint instance);
    void onInterfaceClosing(QString name, uint instance);
    void onInterfaceClosed(QString name, uint instance);
    void onScanActiveTimerTimeout();
    void onSignalDevicesFound();

private:
    // The monitoring data of a property (name, channel, record, flags); false for a device
    // without a driver type.
    bool monitorDataOf(DeviceUniqueId deviceId, uint ono, CMonitorPropertyData &data);
    friend class COcaLibLock;

    COcaLib(RemoteDriver::CRemoteDriver *driver, QObject *parent);

    struct Handler
    {
        quint32 objectNumber;
        std::unique_ptr<QObject> object;
    };
    bool addHandler(quint32 objectNumber);
    void connectSignals();
    void disconnectSignals();
    void connectHandlers(bool on);
    // The start steps up to the browse and the thread; false at the first failing step.
    bool startSteps();
    // Whether the step fails for the test hook.
    static bool hookFails(StartStep step);
    void readSettings();
    void addPsk();
    // Notification routing on the OCA thread: to the device holding the session.
    void routeValue(OcaLibSessionId sessionId, quint32 ono, const QVariant &value);
    // The devices whose address handle names the interface.
    QList<DeviceUniqueId> devicesOnInterface(const QString &name) const;
    // Caches the device-name object number of the device (main thread).
    void noteDeviceNameOno(DeviceUniqueId deviceId);
    // Logs and reports a change of the drop watch for the interface of the address; releases
    // the lock before it emits.
    void reportDrops(COcaServiceDropWatch::Change change, uint deviceAddress, COcaLibLock &lock);

    static COcaLib *m_singleton;

    COcaDeviceList m_deviceList;
    COcaInterfaceList m_interfaceList;
    CRecursiveMutex *const m_mutex;
    COcaConnectionLostDelegate *m_connectionLostDelegate = nullptr;
    CDevicesPresentList m_presentDevices;
    bool m_interfaceListReady = true;
    quint32 m_startCount = 0;
    int m_startError = 0;

    // The local node, null while the stack is down.
    std::unique_ptr<OcfHostInterfaceFactory> m_ocfFactory;
    std::unique_ptr<Ocp1HostInterfaceFactory> m_ocp1Factory;
    std::unique_ptr<COcaLogger> m_logger;
    bool m_loggerAdded = false;
    std::unique_ptr<COcaBuilder> m_builder;
    std::unique_ptr<OcaDirector> m_director;
    bool m_objectsConstructed = false;
    std::unique_ptr<Ocp1Network> m_ocp1Network;
    bool m_networkInRoot = false;
    std::unique_ptr<COcaConnectionEstablishedDelegate> m_connectionEstablishedDelegate;
    std::unique_ptr<COcaConnectionLostDelegate> m_connectionLostDelegateOwner;
    std::unique_ptr<COcaKeepAliveReceivedDelegate> m_keepAliveDelegate;
    bool m_controllerUsed = false;
    IOcp1ServiceBrowser *m_serviceBrowser = nullptr;
    std::unique_ptr<COcaInsecureBrowseCallback> m_browseCallback;
    IOcfThread *m_thread = nullptr;
    std::unique_ptr<COcaHandlerThreadStart> m_threadStart;
    std::vector<Handler> m_handlers;

    // Settings read at each start.
    QString m_pskIdentity;
    QByteArray m_pskKey;
    bool m_remoteResetAllowed = false;

    // Device-name object number per device, found on the main thread.
    QHash<DeviceUniqueId, quint32> m_deviceNameOno;

    QTimer m_scanActiveTimer;
    bool m_signalPending = false;

    // Services lost while their amplifiers answer (library mutex); its clock runs from the
    // construction.
    COcaServiceDropWatch m_dropWatch;
    QElapsedTimer m_dropClock;
};

// The guard of the library mutex, taken first, before any device or property lock: held
// from construction to destruction (released on every return path) while an instance
// exists. unlock() and relock() (as std::unique_lock has) let an operation emit between two
// locked stretches.
class TOLVAR_EXPORT COcaLibLock
{
public:
    // The mutex of the instance existing now; none without one.
    COcaLibLock();
    // The mutex of lib (the instance's own functions, also while it is being freed).
    explicit COcaLibLock(COcaLib *lib);
    ~COcaLibLock();
    COcaLibLock(const COcaLibLock &) = delete;
    COcaLibLock &operator=(const COcaLibLock &) = delete;

    // Releases one level; nothing when not held.
    void unlock();
    // Takes the mutex again (of the instance existing then, or of lib); nothing when held.
    void relock();
    // The instance while the lock is held, else null.
    COcaLib *lib() const { return m_held; }

private:
    COcaLib *m_target = nullptr;
    COcaLib *m_held = nullptr;
};

} // namespace quorvel::RemLib::OcaLib
