#pragma once

#include "proxy/AOcaAsyncProperty.h"

#include "OcaDeviceManagerProxy.h"

#include <QHash>

namespace quorvel::RemLib::OcaLib::Proxy {

// Base of the properties served by a manager, an agent or a multi-value object.
class TOLVAR_EXPORT AOcaMultiValueProperty : public AOcaAsyncProperty
{
    Q_OBJECT
public:
    using AOcaAsyncProperty::AOcaAsyncProperty;

    // 7 device time (10), 6 login (10000), 9 alarm (10001), 5 clear (10002), 8 presets (10003),
    // 1 device name (driver object 269), 4 EQ band parameters (1792-1801), otherwise 0.
    static int isMultiValueTypeProperty(const COcaObjectNumber &objectNumber);
};

// Device name and serial number through the device manager; one subscription per session,
// counted over the properties that rely on it.
class TOLVAR_EXPORT COcaDeviceManagerProperty : public AOcaMultiValueProperty
{
    Q_OBJECT
public:
    enum PropertyId : qint32 {
        NoProperty = 0,
        DeviceName = 1,
        SerialNumber = 2,
    };

    COcaDeviceManagerProperty();
    COcaDeviceManagerProperty(PropertyId id, const COcaObjectNumber &objectNumber);
    ~COcaDeviceManagerProperty() override;

    PropertyId propertyId() const { return m_propertyId; }

    int addSubscription() override;
    int removeSubscription() override;
    // A session left with its add outstanding drops its count, so the next one subscribes.
    int setSessionId(unsigned short session) override;

    static int m_instanceCounter;
    static QHash<quint16, quint32> m_subscribeCounter;

protected:
    bool beginGetValue(unsigned int &handle) override;
    bool beginSetValue(const QVariant &value, unsigned int &handle) override;
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;

private:
    PropertyId m_propertyId = NoProperty;
};

// The local handler of device-manager notifications: a name change becomes deviceNameChanged.
class TOLVAR_EXPORT COcaDeviceManagerEventHandler : public QObject,
                                                    public OcaDeviceManagerProxy::EventHandler
{
    Q_OBJECT
public:
    COcaDeviceManagerEventHandler(quint32 objectNumber, bool lockable);

    void OnDeviceNameChanged(std::uint16_t sessionID, OcaBlob const &context,
                             std::uint32_t emitterONo, OcaString const &name,
                             OcaPropertyChangeType changeType) override;
    void OnDeviceRoleChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                             OcaPropertyChangeType) override
    { }
    void OnUserInventoryCodeChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                                    OcaString const &, OcaPropertyChangeType) override
    { }
    void OnEnabledChanged(std::uint16_t, OcaBlob const &, std::uint32_t, bool,
                          OcaPropertyChangeType) override
    { }
    void OnStateChanged(std::uint16_t, OcaBlob const &, std::uint32_t, ::OcaDeviceState,
                        OcaPropertyChangeType) override
    { }
    void OnResetCauseChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaResetCause,
                             OcaPropertyChangeType) override
    { }
    void OnMessageChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                          OcaPropertyChangeType) override
    { }
    void OnManagersChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                           OcaDeviceManagerProxyManagerDescriptorList const &,
                           OcaPropertyChangeType) override
    { }

signals:
    void deviceNameChanged(OcaLibSessionId sessionId, QString deviceName);
};

} // namespace quorvel::RemLib::OcaLib::Proxy
