#pragma once

#include "OcaEncoding.h"
#include "OcaMuteState.h"
#include "OcaNetworkMediaPortDante.h"
#include "OcaNetworkMediaPortProxy.h"

// The value types of the Dante port's list notifications.
class OcaNetworkMediaPortDanteProxyEncodingList : public OcaList<OcaEncoding>
{
};
class OcaNetworkMediaPortDanteProxyStringList : public OcaList<OcaString>
{
};

// Controller-side proxy of a Dante network media port: encodings, labels, mute state and
// sample rate. Its methods are numbered in alphabetical order.
class ASTREL_EXPORT OcaNetworkMediaPortDanteProxy : public OcaNetworkMediaPortProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaNetworkMediaPortDante::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(AddLabel, 1, (OcaString), ());
    OCA_PROXY_METHOD(GetEncodings, 2, (), (OcaList<OcaEncoding>));
    OCA_PROXY_METHOD(GetLabels, 3, (), (OcaList<OcaString>));
    OCA_PROXY_METHOD(GetMuteState, 4, (), (OcaMuteState));
    OCA_PROXY_METHOD(GetSampleRate, 5, (), (float));
    OCA_PROXY_METHOD(RemoveLabel, 6, (OcaString), ());
    // The two labels go out in the order given; which is the old one is the device's rule.
    OCA_PROXY_METHOD(ReplaceLabel, 7, (OcaString, OcaString), ());
    OCA_PROXY_METHOD(SetMuteState, 8, (OcaMuteState), ());
};

class ASTREL_EXPORT OcaNetworkMediaPortDanteProxy::EventHandler
    : public OcaNetworkMediaPortProxy::EventHandler
{
public:
    using OcaNetworkMediaPortProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnEncodingsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo,
                                    OcaNetworkMediaPortDanteProxyEncodingList const &encodings,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnLabelsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo,
                                 OcaNetworkMediaPortDanteProxyStringList const &labels,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnMuteStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, OcaMuteState muteState,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnSampleRateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float sampleRate,
                                     OcaPropertyChangeType changeType) = 0;
};
