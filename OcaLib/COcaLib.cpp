#include "COcaLib.h"

#include "COcaDriver.h"
#include "CRecursiveMutex.h"
#include "proxy/TOcaEventHandler.h"
#include "qvOcaFilterLxProperty.h"
#include "qvOcaMultiValueProperty.h"

#include "OcaBlock.h"
#include "dataTypes/CMemoryException.h"

#include <functional>

namespace quorvel::RemLib::OcaLib {

using namespace Proxy;

COcaLib *COcaLib::m_singleton = nullptr;

void libVersion(int &major, int &minor, int &bugfix)
{
    major = 12;
    minor = 2;
    bugfix = 1;
}

namespace {

struct HandlerRow
{
    quint32 objectNumber;
    std::function<std::unique_ptr<QObject>(quint32, OcaRoot *&)> make;
};

template<typename T> HandlerRow row(quint32 objectNumber, const char *role)
{
    return { objectNumber, [role](quint32 ono, OcaRoot *&root) {
                auto handler = std::make_unique<T>(ono, false, role);
                root = handler.get();
                return std::unique_ptr<QObject>(std::move(handler));
            } };
}

template<typename T> HandlerRow namedRow(quint32 objectNumber)
{
    return { objectNumber, [](quint32 ono, OcaRoot *&root) {
                auto handler = std::make_unique<T>(ono, false);
                root = handler.get();
                return std::unique_ptr<QObject>(std::move(handler));
            } };
}

// The local handler objects: object number, class and role name.
const std::vector<HandlerRow> &handlerRows()
{
    static const std::vector<HandlerRow> rows {
        namedRow<COcaDeviceManagerEventHandler>(COcaLib::DeviceManagerHandler),
        row<Actuator::COcaDelayActuatorEventHandler>(COcaLib::DelayHandler,
                                                     "DelayActuatorEventHandler"),
        row<Actuator::COcaSwitchActuatorEventHandler>(COcaLib::SwitchHandler,
                                                      "SwitchActuatorEventHandler"),
        row<Actuator::COcaGainActuatorEventHandler>(COcaLib::GainHandler,
                                                    "GainActuatorEventHandler"),
        row<Actuator::COcaStringActuatorEventHandler>(COcaLib::StringActuatorHandler,
                                                      "StringActuatorEventHandler"),
        row<Actuator::COcaMuteActuatorEventHandler>(COcaLib::MuteHandler,
                                                    "MuteActuatorEventHandler"),
        row<Actuator::COcaInt32ActuatorEventHandler>(COcaLib::Int32ActuatorHandler,
                                                     "Int32ActuatorEventHandler"),
        row<Actuator::COcaUint32ActuatorEventHandler>(COcaLib::Uint32ActuatorHandler,
                                                      "Uint32ActuatorEventHandler"),
        row<Actuator::COcaFloat32ActuatorEventHandler>(COcaLib::Float32ActuatorHandler,
                                                       "Float32ActuatorEventHandler"),
        namedRow<Actuator::COcaFilterLxActuatorEventHandler>(COcaLib::FilterLxHandler),
        row<Actuator::COcaWinkActuatorEventHandler>(COcaLib::WinkHandler,
                                                    "WinkActuatorEventHandler"),
        row<Sensor::COcaBooleanSensorEventHandler>(COcaLib::BooleanSensorHandler,
                                                   "BooleanSensorEventHandler"),
        row<Sensor::COcaTemperatureSensorEventHandler>(COcaLib::TemperatureSensorHandler,
                                                       "TemperatureSensorEventHandler"),
        row<Sensor::COcaAudioLevelSensorEventHandler>(COcaLib::AudioLevelSensorHandler,
                                                      "AudioLevelSensorEventHandler"),
        row<Sensor::COcaInt32SensorEventHandler>(COcaLib::Int32SensorHandler,
                                                 "Int32SensorEventHandler"),
        row<Sensor::COcaFloat32SensorEventHandler>(COcaLib::Float32SensorHandler,
                                                   "Float32SensorEventHandler"),
        row<Sensor::COcaStringSensorEventHandler>(COcaLib::StringSensorHandler,
                                                  "StringSensorEventHandler"),
    };
    return rows;
}

} // namespace

COcaLib::COcaLib(RemoteDriver::CRemoteDriver *driver, QObject *parent)
    : QObject(parent)
    , m_mutex(new CRecursiveMutex)
    , m_mutexOwner(m_mutex)
    , m_driver(std::make_unique<COcaDriver>(driver))
{
    registerOcaLibMetaTypes();
}

COcaLib::~COcaLib()
{
    ocaEventHandlersRemoveAndDelete();
}

bool COcaLib::createInstance(RemoteDriver::CRemoteDriver *driver, QObject *parent)
{
    if (m_singleton != nullptr) {
        return false;
    }
    try {
        m_singleton = new COcaLib(driver, parent);
    } catch (CoreLib::CMemoryException *error) {
        delete error;
        m_singleton = nullptr;
        return false;
    }
    return true;
}

void COcaLib::freeInstance()
{
    delete m_singleton;
    m_singleton = nullptr;
}

QObject *COcaLib::eventHandler(quint32 objectNumber) const
{
    for (const Handler &handler : m_handlers) {
        if (handler.objectNumber == objectNumber) {
            return handler.object.get();
        }
    }
    return nullptr;
}

bool COcaLib::addHandler(quint32 objectNumber)
{
    if (eventHandler(objectNumber) != nullptr) {
        return true;
    }
    for (const HandlerRow &row : handlerRows()) {
        if (row.objectNumber != objectNumber) {
            continue;
        }
        OcaRoot *root = nullptr;
        std::unique_ptr<QObject> object = row.make(objectNumber, root);
        OcaBlock *rootBlock = OcaBlock::GetRootBlock();
        if (rootBlock == nullptr || !rootBlock->AddObject(*root)) {
            return false;
        }
        m_handlers.push_back({ objectNumber, std::move(object), root });
        return true;
    }
    return false;
}

bool COcaLib::createDeviceManagerEventHandler()
{
    return addHandler(DeviceManagerHandler);
}

bool COcaLib::ocaEventHandlersCreateAndAdd()
{
    bool ok = true;
    for (const HandlerRow &row : handlerRows()) {
        if (row.objectNumber != DeviceManagerHandler) {
            ok = addHandler(row.objectNumber) && ok;
        }
    }
    return ok;
}

void COcaLib::ocaEventHandlersRemoveAndDelete()
{
    OcaBlock *rootBlock = OcaBlock::GetRootBlock();
    while (!m_handlers.empty()) {
        // Out of the block before it is destroyed, so no notification reaches it mid-teardown.
        Handler handler = std::move(m_handlers.back());
        m_handlers.pop_back();
        if (rootBlock != nullptr) {
            rootBlock->RemoveObject(handler.objectNumber);
        }
        handler.object->disconnect();
    }
}

COcaLibLock::COcaLibLock()
    : m_mutex(COcaLib::m_singleton != nullptr ? COcaLib::m_singleton->m_mutex : nullptr)
{
    if (m_mutex != nullptr) {
        m_mutex->lock();
    }
}

COcaLibLock::~COcaLibLock()
{
    if (m_mutex != nullptr) {
        m_mutex->unlock();
    }
}

} // namespace quorvel::RemLib::OcaLib
