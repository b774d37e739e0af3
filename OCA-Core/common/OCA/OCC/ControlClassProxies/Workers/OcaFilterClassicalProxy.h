#pragma once

#include "OcaActuatorProxy.h"
#include "OcaClassicalFilterShape.h"
#include "OcaFilterClassical.h"
#include "OcaFilterPassband.h"

// Controller-side proxy of a classical filter: frequency, passband, shape, order, parameter.
class ASTREL_EXPORT OcaFilterClassicalProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaFilterClassical::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetFrequency, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetFrequency, 2, (float), ());
    OCA_PROXY_METHOD(GetPassband, 3, (), (OcaFilterPassband));
    OCA_PROXY_METHOD(SetPassband, 4, (OcaFilterPassband), ());
    OCA_PROXY_METHOD(GetShape, 5, (), (OcaClassicalFilterShape));
    OCA_PROXY_METHOD(SetShape, 6, (OcaClassicalFilterShape), ());
    OCA_PROXY_METHOD(GetOrder, 7, (), (std::uint16_t, std::uint16_t, std::uint16_t));
    OCA_PROXY_METHOD(SetOrder, 8, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetParameter, 9, (), (float, float, float));
    OCA_PROXY_METHOD(SetParameter, 10, (float), ());
};

class ASTREL_EXPORT OcaFilterClassicalProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnFrequencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float frequency,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnPassbandChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, OcaFilterPassband passband,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnShapeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaClassicalFilterShape shape,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnOrderChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint16_t order,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnParameterChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float parameter,
                                    OcaPropertyChangeType changeType) = 0;
};
