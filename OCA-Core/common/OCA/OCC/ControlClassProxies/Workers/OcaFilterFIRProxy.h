#pragma once

#include "OcaActuatorProxy.h"
#include "OcaFilterFIR.h"
#include "OcaList.h"

// The value type of the coefficients notification.
class OcaFilterFIRProxyFloat32List : public OcaList<float>
{
};

// Controller-side proxy of an FIR filter: length, coefficients and sample rate.
class ASTREL_EXPORT OcaFilterFIRProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFilterFIR::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetLength, 1, (), (std::uint32_t, std::uint32_t, std::uint32_t));
    OCA_PROXY_METHOD(GetCoefficients, 2, (), (OcaList<float>));
    OCA_PROXY_METHOD(SetCoefficients, 3, (OcaList<float>), ());
    OCA_PROXY_METHOD(GetSampleRate, 4, (), (float, float, float));
    OCA_PROXY_METHOD(SetSampleRate, 5, (float), ());
};

class ASTREL_EXPORT OcaFilterFIRProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnLengthChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, std::uint32_t length,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnCoefficientsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo,
                                       OcaFilterFIRProxyFloat32List const &coefficients,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnSampleRateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float sampleRate,
                                     OcaPropertyChangeType changeType) = 0;
};
