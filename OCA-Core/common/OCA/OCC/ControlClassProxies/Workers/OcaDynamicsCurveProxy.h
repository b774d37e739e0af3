#pragma once

#include "OcaActuatorProxy.h"
#include "OcaDBr.h"
#include "OcaDynamicsCurve.h"
#include "OcaList.h"

// The value types of the curve's list notifications.
class OcaDynamicsCurveProxyDBrList : public OcaList<OcaDBr>
{
};
class OcaDynamicsCurveProxyFloat32List : public OcaList<float>
{
};

// Controller-side proxy of a dynamics curve. Ceiling's methods (4.9, 4.10) come before
// floor's (4.11, 4.12), while the floor property (4.5) comes before the ceiling (4.6).
class ASTREL_EXPORT OcaDynamicsCurveProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaDynamicsCurve::CLASS_ID.GetLevel();

    class EventHandler;

    using FloatList = OcaList<float>;

    OCA_PROXY_METHOD(GetNSegments, 1, (), (std::uint8_t, std::uint8_t, std::uint8_t));
    OCA_PROXY_METHOD(SetNSegments, 2, (std::uint8_t), ());
    OCA_PROXY_METHOD(GetThreshold, 3, (), (OcaList<OcaDBr>, FloatList, FloatList));
    OCA_PROXY_METHOD(SetThreshold, 4, (OcaList<OcaDBr>), ());
    OCA_PROXY_METHOD(GetSlope, 5, (), (FloatList, FloatList, FloatList));
    OCA_PROXY_METHOD(SetSlope, 6, (FloatList), ());
    OCA_PROXY_METHOD(GetKneeParameter, 7, (), (FloatList, FloatList, FloatList));
    OCA_PROXY_METHOD(SetKneeParameter, 8, (FloatList), ());
    OCA_PROXY_METHOD(GetDynamicGainCeiling, 9, (), (float, float, float));
    OCA_PROXY_METHOD(SetDynamicGainCeiling, 10, (float), ());
    OCA_PROXY_METHOD(GetDynamicGainFloor, 11, (), (float, float, float));
    OCA_PROXY_METHOD(SetDynamicGainFloor, 12, (float), ());
};

class ASTREL_EXPORT OcaDynamicsCurveProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnNSegmentsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, std::uint8_t segments,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnThresholdChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo,
                                    OcaDynamicsCurveProxyDBrList const &thresholds,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnSlopeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo,
                                OcaDynamicsCurveProxyFloat32List const &slopes,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnKneeParameterChanged(std::uint16_t sessionID, OcaBlob const &context,
                                        std::uint32_t emitterONo,
                                        OcaDynamicsCurveProxyFloat32List const &knees,
                                        OcaPropertyChangeType changeType) = 0;
    virtual void OnDynamicGainFloorChanged(std::uint16_t sessionID, OcaBlob const &context,
                                           std::uint32_t emitterONo, float floor,
                                           OcaPropertyChangeType changeType) = 0;
    virtual void OnDynamicGainCeilingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                             std::uint32_t emitterONo, float ceiling,
                                             OcaPropertyChangeType changeType) = 0;
};
