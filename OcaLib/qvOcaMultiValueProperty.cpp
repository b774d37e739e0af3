#include "qvOcaMultiValueProperty.h"

#include "COcaLib.h"
#include "COcaString.h"

namespace quorvel::RemLib::OcaLib::Proxy {

int AOcaMultiValueProperty::isMultiValueTypeProperty(const COcaObjectNumber &objectNumber)
{
    if (objectNumber.type() == 0) {
        switch (objectNumber.objectNumber()) {
        case 10:
            return 7;
        case 10000:
            return 6;
        case 10001:
            return 9;
        case 10002:
            return 5;
        case 10003:
            return 8;
        default:
            return 0;
        }
    }
    if (objectNumber.type() == 1) {
        const unsigned int driverObject = objectNumber.driverObjectNumber();
        if (driverObject == 269) {
            return 1;
        }
        if (driverObject >= 1792 && driverObject <= 1801) {
            return 4;
        }
    }
    return 0;
}

int COcaDeviceManagerProperty::m_instanceCounter = 0;
QHash<quint16, quint32> COcaDeviceManagerProperty::m_subscribeCounter;

COcaDeviceManagerProperty::COcaDeviceManagerProperty()
{
    ++m_instanceCounter;
}

COcaDeviceManagerProperty::COcaDeviceManagerProperty(PropertyId id,
                                                     const COcaObjectNumber &objectNumber)
    : AOcaMultiValueProperty(objectNumber)
    , m_propertyId(id)
{
    ++m_instanceCounter;
}

COcaDeviceManagerProperty::~COcaDeviceManagerProperty()
{
    --m_instanceCounter;
    // Every handle ends here, whatever the counter says.
    COcaDeviceManagerProperty::clearHandles();
}

int COcaDeviceManagerProperty::addSubscription()
{
    if (m_sessionId == 0) {
        return 9;
    }
    if (COcaLib::instance() == nullptr) {
        return 6;
    }
    if (m_subscribeCounter.value(m_sessionId) != 0) {
        ++m_subscribeCounter[m_sessionId];
        // Relies on the session's subscription, so a later stop releases it.
        m_subscribed = true;
        return 0;
    }
    if (COcaDeviceProperty::addSubscription() == 0) {
        return 0;
    }
    if (const int status = handlerStatus(COcaLib::DeviceManagerHandler)) {
        return status;
    }
    const int status =
        beginSubscribe(OcaDeviceManagerProxy::ObjectNumber, COcaLib::DeviceManagerHandler);
    if (status == 0) {
        m_subscribeCounter.insert(m_sessionId, 1);
    }
    return status;
}

int COcaDeviceManagerProperty::removeSubscription()
{
    if (m_sessionId == 0) {
        return 9;
    }
    if (COcaLib::instance() == nullptr) {
        return 6;
    }
    const quint32 count = m_subscribeCounter.value(m_sessionId);
    if (count > 1) {
        --m_subscribeCounter[m_sessionId];
        m_subscribed = false;
        return 0;
    }
    if (count == 1 && COcaDeviceProperty::removeSubscription() != 0) {
        if (const int status = handlerStatus(COcaLib::DeviceManagerHandler)) {
            return status;
        }
        const int status =
            beginUnsubscribe(OcaDeviceManagerProxy::ObjectNumber, COcaLib::DeviceManagerHandler);
        if (status == 0) {
            m_subscribeCounter.remove(m_sessionId);
        }
        return status;
    }
    return 0;
}

int COcaDeviceManagerProperty::setSessionId(unsigned short session)
{
    if (session != m_sessionId && m_sessionId != 0 && isAddingSubscription()) {
        m_subscribeCounter.remove(m_sessionId);
    }
    return AOcaMultiValueProperty::setSessionId(session);
}

bool COcaDeviceManagerProperty::beginGetValue(unsigned int &handle)
{
    switch (m_propertyId) {
    case DeviceName:
        return OcaDeviceManagerProxy::BeginGetDeviceName(m_sessionId, handle, asyncDelegate(),
                                                         asyncContext());
    case SerialNumber:
        return OcaDeviceManagerProxy::BeginGetSerialNumber(m_sessionId, handle, asyncDelegate(),
                                                           asyncContext());
    default:
        return false;
    }
}

bool COcaDeviceManagerProperty::beginSetValue(const QVariant &value, unsigned int &handle)
{
    if (m_propertyId != DeviceName) {
        return false;
    }
    return OcaDeviceManagerProxy::BeginSetDeviceName(m_sessionId,
                                                     COcaString::toOcaString(value.toString()),
                                                     handle, asyncDelegate(), asyncContext());
}

int COcaDeviceManagerProperty::endGetValue(unsigned int handle, QVariant &value)
{
    OcaString text;
    OcaStatus status = OCASTATUS_OK;
    switch (m_propertyId) {
    case DeviceName:
        status = OcaDeviceManagerProxy::EndGetDeviceName(m_sessionId, handle, text);
        break;
    case SerialNumber:
        status = OcaDeviceManagerProxy::EndGetSerialNumber(m_sessionId, handle, text);
        break;
    default:
        return 9;
    }
    if (status == OCASTATUS_OK) {
        value = COcaString::fromOcaString(text);
    }
    return status;
}

int COcaDeviceManagerProperty::endSetValue(unsigned int handle)
{
    if (m_propertyId != DeviceName) {
        return 0;
    }
    return OcaDeviceManagerProxy::EndSetDeviceName(m_sessionId, handle);
}

COcaDeviceManagerEventHandler::COcaDeviceManagerEventHandler(quint32 objectNumber, bool lockable)
    : QObject(nullptr)
    , OcaDeviceManagerProxy::EventHandler(objectNumber, lockable,
                                          OcaString("DeviceManagerEventHandler"))
{ }

void COcaDeviceManagerEventHandler::OnDeviceNameChanged(std::uint16_t sessionID, OcaBlob const &,
                                                        std::uint32_t emitterONo,
                                                        OcaString const &name,
                                                        OcaPropertyChangeType changeType)
{
    // Only the device manager itself names the device.
    if (changeType == OCAPROPERTYCHANGETYPE_CURRENT_CHANGED &&
        emitterONo == OcaDeviceManager::OBJECT_NUMBER) {
        emit deviceNameChanged(sessionID, COcaString::fromOcaString(name));
    }
}

} // namespace quorvel::RemLib::OcaLib::Proxy
