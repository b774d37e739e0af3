#pragma once

#include "OcaActuatorProxy.h"
#include "OcaSignalGenerator.h"
#include "OcaSweepType.h"
#include "OcaWaveformType.h"

// Controller-side proxy of a signal generator. The blocking Start and Stop send without
// waiting for the device: 0 when the command went out, 10 when it did not.
class ASTREL_EXPORT OcaSignalGeneratorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level = OcaSignalGenerator::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetFrequency1, 1, (), (float, float, float));
    OCA_PROXY_METHOD(SetFrequency1, 2, (float), ());
    OCA_PROXY_METHOD(GetFrequency2, 3, (), (float, float, float));
    OCA_PROXY_METHOD(SetFrequency2, 4, (float), ());
    OCA_PROXY_METHOD(GetLevel, 5, (), (float, float, float));
    OCA_PROXY_METHOD(SetLevel, 6, (float), ());
    OCA_PROXY_METHOD(GetWaveform, 7, (), (OcaWaveformType));
    OCA_PROXY_METHOD(SetWaveform, 8, (OcaWaveformType), ());
    OCA_PROXY_METHOD(GetSweepType, 9, (), (OcaSweepType));
    OCA_PROXY_METHOD(SetSweepType, 10, (OcaSweepType), ());
    OCA_PROXY_METHOD(GetSweepTime, 11, (), (float, float, float));
    OCA_PROXY_METHOD(SetSweepTime, 12, (float), ());
    OCA_PROXY_METHOD(GetSweepRepeat, 13, (), (bool));
    OCA_PROXY_METHOD(SetSweepRepeat, 14, (bool), ());
    OCA_PROXY_METHOD(GetGenerating, 15, (), (bool));
    OCA_PROXY_SEND_METHOD(Start, 16, ());
    OCA_PROXY_SEND_METHOD(Stop, 17, ());
};

class ASTREL_EXPORT OcaSignalGeneratorProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnFrequency1Changed(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float frequency,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnFrequency2Changed(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float frequency,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnLevelChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, float level,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnWaveformChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, OcaWaveformType waveform,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnSweepTypeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, OcaSweepType sweepType,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnSweepTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, float sweepTime,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnSweepRepeatChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, bool sweepRepeat,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnGeneratingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, bool generating,
                                     OcaPropertyChangeType changeType) = 0;
};
