#pragma once

#include "OcaActuatorProxy.h"
#include "OcaFilterParametric.h"
#include "OcaParametricEQShape.h"

// Controller-side proxy of OcaFilterParametric: frequency, shape, Q and passband gain. GetShape
// and GetQ read one value, so an object that answers with a range gives 6.
class ASTREL_EXPORT OcaFilterParametricProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFilterParametric::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetFrequency, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetFrequency, 2, (float), ());
    OCA_PROXY_METHOD(GetShape, 3, (), (OcaParametricEQShape));
    OCA_PROXY_METHOD(SetShape, 4, (OcaParametricEQShape), ());
    OCA_PROXY_METHOD(GetQ, 5, (), (float));
    OCA_PROXY_METHOD(SetQ, 6, (float), ());
    OCA_PROXY_METHOD(GetPassbandGain, 7, (), (float, float, float));
    OCA_PROXY_METHOD(SetPassbandGain, 8, (float), ());
};

class ASTREL_EXPORT OcaFilterParametricProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnFrequencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float frequency,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnShapeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaParametricEQShape shape,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnQChanged(std::uint16_t sessionID, OcaBlob const &context,
                            std::uint32_t emitterONo, float q,
                            OcaPropertyChangeType changeType) = 0;
    virtual void OnPassbandGainChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo, float gain,
                                       OcaPropertyChangeType changeType) = 0;
};
