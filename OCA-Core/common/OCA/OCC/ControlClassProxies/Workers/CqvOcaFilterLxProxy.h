#pragma once

#include "CqvOcaFilterLxBand.h"
#include "OcaFilterParametricProxy.h"

// Controller-side proxy of the maker's EQ band: the parametric filter's level 4 with shape
// and Q ranges, an order, the second frequency, Q, gain and order, an enable flag and the
// whole band as one record. Methods 4.1, 4.2, 4.4 and 4.6 to 4.8 go through the parametric
// proxy.
class ASTREL_EXPORT CqvOcaFilterLxProxy : public OcaActuatorProxy
{
public:
    // Fixed, not read from a class ID: the band shares its base's level.
    static constexpr std::uint16_t Level = 4;

    class EventHandler;

    OCA_PROXY_METHOD(GetShape, 3, (),
                     (OcaParametricEQShape, OcaParametricEQShape, OcaParametricEQShape));
    OCA_PROXY_METHOD(GetQ, 5, (), (float, float, float));
    OCA_PROXY_METHOD(GetOrder, 9, (), (std::uint8_t, std::uint8_t, std::uint8_t));
    OCA_PROXY_METHOD(SetOrder, 10, (std::uint8_t), ());
    OCA_PROXY_METHOD(GetSecondFrequency, 11, (), (float, float, float));
    OCA_PROXY_METHOD(SetSecondFrequency, 12, (float), ());
    OCA_PROXY_METHOD(GetSecondQ, 13, (), (float, float, float));
    OCA_PROXY_METHOD(SetSecondQ, 14, (float), ());
    OCA_PROXY_METHOD(GetSecondPassbandGain, 15, (), (float, float, float));
    OCA_PROXY_METHOD(SetSecondPassbandGain, 16, (float), ());
    OCA_PROXY_METHOD(GetSecondOrder, 17, (), (std::uint8_t, std::uint8_t, std::uint8_t));
    OCA_PROXY_METHOD(SetSecondOrder, 18, (std::uint8_t), ());
    OCA_PROXY_METHOD(GetFilterEnabled, 19, (), (bool));
    OCA_PROXY_METHOD(SetFilterEnabled, 20, (bool), ());
    OCA_PROXY_METHOD(GetBand, 21, (), (CqvOcaFilterLxBand));
    OCA_PROXY_METHOD(SetBand, 22, (CqvOcaFilterLxBandBlob), ());
};

class ASTREL_EXPORT CqvOcaFilterLxProxy::EventHandler
    : public OcaFilterParametricProxy::EventHandler
{
public:
    using OcaFilterParametricProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnOrderChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint8_t order,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnSecondFrequencyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                          std::uint32_t emitterONo, float frequency,
                                          OcaPropertyChangeType changeType) = 0;
    virtual void OnSecondQChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, float q,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnSecondPassbandGainChanged(std::uint16_t sessionID, OcaBlob const &context,
                                             std::uint32_t emitterONo, float gain,
                                             OcaPropertyChangeType changeType) = 0;
    virtual void OnSecondOrderChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, std::uint8_t order,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnFilterEnabledChanged(std::uint16_t sessionID, OcaBlob const &context,
                                        std::uint32_t emitterONo, bool enabled,
                                        OcaPropertyChangeType changeType) = 0;
};
