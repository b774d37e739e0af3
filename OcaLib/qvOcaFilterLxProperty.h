#pragma once

#include "proxy/TOcaEventHandler.h"
#include "qvOcaMultiValueProperty.h"

#include "CqvOcaFilterLxProxy.h"

#include <QHash>

namespace quorvel::RemLib::OcaLib::Proxy {

// One parameter of an EQ band. The band object (object field 255) is subscribed once and read
// once for all its parameters, through class-wide tables keyed by band (device, channel,
// record).
class TOLVAR_EXPORT COcaFilterLxProperty : public AOcaMultiValueProperty
{
    Q_OBJECT
public:
    enum PropertyId : qint32 {
        NoProperty = 0,
        Shape = 1,
        FilterEnabled = 2,
        PassbandGain = 3,
        SecondPassbandGain = 4,
        Frequency = 5,
        SecondFrequency = 6,
        Q = 7,
        SecondQ = 8,
        Order = 9,
        SecondOrder = 10,
    };

    COcaFilterLxProperty();
    COcaFilterLxProperty(PropertyId id, const COcaObjectNumber &objectNumber);
    ~COcaFilterLxProperty() override;

    PropertyId propertyId() const { return m_propertyId; }
    quint32 bandObjectNumber() const;
    quint64 bandKey() const;

    int addSubscription() override;
    bool monitorProperty(bool on, const AOcaDevice *device, bool request) override;
    int removeSubscription() override;
    bool requestValue() override;
    void setDeviceId(unsigned short id) override;

    static int m_instanceCounter;
    static QHash<quint64, quint32> m_subscribeCounter;
    static QHash<quint64, bool> m_getEqBandFlag;

signals:
    void eqBandChanged(uint ono, const CqvOcaFilterLxBand *band);

public slots:
    void onEqValueChanged(const CqvOcaFilterLxBand *band);

protected slots:
    CallbackReturnValue onCommandCallback(uint handle) override;

protected:
    bool beginGetValue(unsigned int &handle) override;
    bool beginSetValue(const QVariant &value, unsigned int &handle) override;
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;

private:
    PropertyId m_propertyId = NoProperty;
};

} // namespace quorvel::RemLib::OcaLib::Proxy

namespace quorvel::RemLib::OcaLib::Proxy::Actuator {

// The local handler of all band objects: each CurrentChanged parameter becomes
// valueChanged(session, band object, PropertyId, value).
class TOLVAR_EXPORT COcaFilterLxActuatorEventHandler
    : public QObject,
      public TOcaQuietWorker<CqvOcaFilterLxProxy::EventHandler>
{
    Q_OBJECT
public:
    COcaFilterLxActuatorEventHandler(quint32 objectNumber, bool lockable);

    void OnFrequencyChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                            OcaPropertyChangeType c) override;
    void OnShapeChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, OcaParametricEQShape v,
                        OcaPropertyChangeType c) override;
    void OnQChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                    OcaPropertyChangeType c) override;
    void OnPassbandGainChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                               OcaPropertyChangeType c) override;
    void OnOrderChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, std::uint8_t v,
                        OcaPropertyChangeType c) override;
    void OnSecondFrequencyChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                                  OcaPropertyChangeType c) override;
    void OnSecondQChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                          OcaPropertyChangeType c) override;
    void OnSecondPassbandGainChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, float v,
                                     OcaPropertyChangeType c) override;
    void OnSecondOrderChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, std::uint8_t v,
                              OcaPropertyChangeType c) override;
    void OnFilterEnabledChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e, bool v,
                                OcaPropertyChangeType c) override;

signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, int propertyId, QVariant value);

private:
    void pass(std::uint16_t session, std::uint32_t emitter, int id, const QVariant &value,
              OcaPropertyChangeType changeType);
};

} // namespace quorvel::RemLib::OcaLib::Proxy::Actuator

Q_DECLARE_METATYPE(const CqvOcaFilterLxBand *)
