#pragma once

#include "OcaActuatorProxy.h"
#include "OcaFilterPolynomial.h"
#include "OcaList.h"

// The value type of the coefficient notifications.
class OcaFilterPolynomialProxyFloat32List : public OcaList<float>
{
};

// Controller-side proxy of a polynomial filter: coefficients A and B, sample rate, maximum
// order.
class ASTREL_EXPORT OcaFilterPolynomialProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFilterPolynomial::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetCoefficients, 1, (), (OcaList<float>, OcaList<float>));
    OCA_PROXY_METHOD(SetCoefficients, 2, (OcaList<float>, OcaList<float>), ());
    OCA_PROXY_METHOD(GetSampleRate, 3, (), (float, float, float));
    OCA_PROXY_METHOD(SetSampleRate, 4, (float), ());
    OCA_PROXY_METHOD(GetMaxOrder, 5, (), (std::uint8_t));
};

// The maximum order (4.4) is not decoded: 6.
class ASTREL_EXPORT OcaFilterPolynomialProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnAChanged(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo, OcaFilterPolynomialProxyFloat32List const &a,
                            OcaPropertyChangeType changeType) = 0;
    virtual void OnBChanged(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo, OcaFilterPolynomialProxyFloat32List const &b,
                            OcaPropertyChangeType changeType) = 0;
    virtual void OnSampleRateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float sampleRate,
                                     OcaPropertyChangeType changeType) = 0;
};
