#pragma once

#include "OcaEventHandler.h"
#include "OcaManager.h"
#include "OcaWorker.h"

#include <functional>
#include <vector>

// An event handler that records what reaches OnEvent.
class TestEventHandler : public OcaEventHandler
{
public:
    TestEventHandler(unsigned int objectNumber, bool lockable = true)
        : OcaEventHandler(objectNumber, lockable, OcaString("handler"))
    { }

    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
                 IOcaReader const &, IOcaWriter const &,
                 OcaMessageParameters const &parameters) override
    {
        ++calls;
        lastSession = sessionID;
        lastContext = context;
        lastEmitter = eventData.GetEvent().GetEmitterONo();
        lastParameterCount = parameters.GetParameterCount();
        lastBytes.assign(parameters.GetBuffer(), parameters.GetBuffer() + parameters.GetLength());
        if (onEvent) {
            onEvent();
        }
    }

    int calls = 0;
    unsigned short lastSession = 0;
    OcaBlob lastContext;
    unsigned int lastEmitter = 0;
    int lastParameterCount = 0;
    std::vector<unsigned char> lastBytes;
    std::function<void()> onEvent;
};

// A manager of any object number.
class TestManager : public OcaManager
{
public:
    explicit TestManager(unsigned int objectNumber)
        : OcaManager(objectNumber, OcaString("TestManager"), OcaString("TestManager"))
    { }
};

// A worker whose value hooks a test scripts; by default they behave as the base's.
class TestWorker : public OcaWorker
{
public:
    TestWorker(unsigned int objectNumber, OcaList<OcaPort> const &ports = OcaList<OcaPort>())
        : OcaWorker(objectNumber, true, OcaString("worker"), ports)
    { }

    OcaStatus SetEnabledValue(bool enabled) override
    {
        return acceptEnabled ? OCASTATUS_OK : OcaWorker::SetEnabledValue(enabled);
    }
    OcaStatus SetLatencyValue(float latency) override
    {
        return latencySetStatus != OCASTATUS_OK ? latencySetStatus
                                                : OcaWorker::SetLatencyValue(latency);
    }
    OcaStatus GetLatencyValue(float &latency) const override
    {
        if (latencyReadsOk == 0) {
            return OCASTATUS_DEVICE_ERROR;
        }
        if (latencyReadsOk > 0) {
            --latencyReadsOk;
        }
        return OcaWorker::GetLatencyValue(latency);
    }
    OcaStatus AddPortValue(OcaPortID const &) override { return addPortStatus; }
    OcaStatus DeletePortValue(OcaPortID const &) override { return deletePortStatus; }

    bool acceptEnabled = false;
    OcaStatus latencySetStatus = OCASTATUS_OK;
    // Reads of the latency hook that succeed before every further read fails (-1: all succeed).
    mutable int latencyReadsOk = -1;
    OcaStatus addPortStatus = OCASTATUS_OK;
    OcaStatus deletePortStatus = OCASTATUS_OK;
};

// Ports for test workers: (mode, index) pairs owned by the object number.
OcaList<OcaPort> TestPorts(unsigned int owner,
                           std::initializer_list<std::pair<OcaPortMode, unsigned short>> ids);
