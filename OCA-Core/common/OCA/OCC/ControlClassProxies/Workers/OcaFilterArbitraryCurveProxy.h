#pragma once

#include "OcaActuatorProxy.h"
#include "OcaFilterArbitraryCurve.h"
#include "OcaTransferFunction.h"

// Controller-side proxy of an arbitrary-curve filter: transfer function and sample rate.
class ASTREL_EXPORT OcaFilterArbitraryCurveProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFilterArbitraryCurve::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetTransferFunction, 1, (), (OcaTransferFunction));
    OCA_PROXY_METHOD(SetTransferFunction, 2, (OcaTransferFunction), ());
    OCA_PROXY_METHOD(GetSampleRate, 3, (), (float, float, float));
    OCA_PROXY_METHOD(SetSampleRate, 4, (float), ());
};

class ASTREL_EXPORT OcaFilterArbitraryCurveProxy::EventHandler
    : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnTransferFunctionChanged(std::uint16_t sessionID, OcaBlob const &context,
                                           std::uint32_t emitterONo,
                                           OcaTransferFunction const &transferFunction,
                                           OcaPropertyChangeType changeType) = 0;
    virtual void OnSampleRateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float sampleRate,
                                     OcaPropertyChangeType changeType) = 0;
};
