#pragma once

#include "OcaLibTypes.h"

#include <QObject>

#include <memory>
#include <vector>

class Ocp1Network;
class IOcp1ServiceBrowser;
class OcaRoot;

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace quorvel::RemLib::OcaLib {

class COcaDriver;
class CRecursiveMutex;
class COcaInsecureBrowseCallback;
class COcaConnectionLostDelegate;

// The version of the layer: 12.2.1.
TOLVAR_EXPORT void libVersion(int &major, int &minor, int &bugfix);

// The one instance of the layer and the local OCA objects of the controller's own device.
class TOLVAR_EXPORT COcaLib : public QObject
{
    Q_OBJECT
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

    // False when an instance exists already or memory ran out.
    static bool createInstance(RemoteDriver::CRemoteDriver *driver, QObject *parent);
    static void freeInstance();
    static COcaLib *m_singleton;

    ~COcaLib() override;

    COcaDriver *driver() const { return m_driver.get(); }

    Ocp1Network *ocp1Network() const { return m_ocp1Network; }
    IOcp1ServiceBrowser *ocp1ServiceBrowser() const { return m_serviceBrowser; }
    COcaInsecureBrowseCallback *ocp1InsecureBrowseCallback() const { return m_browseCallback; }
    QObject *filterLxEventHandler() const { return eventHandler(FilterLxHandler); }
    QObject *deviceManagerEventHandler() const { return eventHandler(DeviceManagerHandler); }
    // The local handler object with that object number, or null.
    QObject *eventHandler(quint32 objectNumber) const;

    // Start-up step: the device-manager handler (9500), in the local root block.
    bool createDeviceManagerEventHandler();
    // The handlers of the wrappers and the EQ filter, in the local root block.
    bool ocaEventHandlersCreateAndAdd();
    // Takes every handler out of the root block and deletes it.
    void ocaEventHandlersRemoveAndDelete();

    CRecursiveMutex *const m_mutex;
    COcaConnectionLostDelegate *m_connectionLostDelegate = nullptr;

private:
    COcaLib(RemoteDriver::CRemoteDriver *driver, QObject *parent);

    struct Handler
    {
        quint32 objectNumber;
        std::unique_ptr<QObject> object;
        OcaRoot *root;
    };
    bool addHandler(quint32 objectNumber);

    std::unique_ptr<CRecursiveMutex> m_mutexOwner;
    std::unique_ptr<COcaDriver> m_driver;
    Ocp1Network *m_ocp1Network = nullptr;
    IOcp1ServiceBrowser *m_serviceBrowser = nullptr;
    COcaInsecureBrowseCallback *m_browseCallback = nullptr;
    std::vector<Handler> m_handlers;
};

// Holds the library mutex while an instance exists. Taken first, before any device or
// property lock.
class TOLVAR_EXPORT COcaLibLock
{
public:
    COcaLibLock();
    ~COcaLibLock();
    COcaLibLock(const COcaLibLock &) = delete;
    COcaLibLock &operator=(const COcaLibLock &) = delete;

private:
    CRecursiveMutex *m_mutex;
};

} // namespace quorvel::RemLib::OcaLib
