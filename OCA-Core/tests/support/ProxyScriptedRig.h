#pragma once

#include "OcaCommandHandlerController.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"
#include "ScriptedOcaDevice.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// A controller whose session leads to a scripted remote device (network 9100), OCA loop
// running. Puts the controller's response time-out back when it ends.
class ProxyScriptedRig
{
public:
    // The stack's and the device's default buffer sizes.
    ProxyScriptedRig();
    // Both ends with parameter buffers of that many bytes (0: the defaults).
    explicit ProxyScriptedRig(std::uint32_t bufferSize);
    ~ProxyScriptedRig();
    ProxyScriptedRig(ProxyScriptedRig const &) = delete;
    ProxyScriptedRig &operator=(ProxyScriptedRig const &) = delete;

    // One more session to the same device.
    std::uint16_t connect();
    // Buffers the device's pool has made so far.
    std::uint32_t created() const;
    std::size_t mark() const { return sink.entries().size(); }
    // Warning and error lines logged since the mark.
    std::vector<std::string> linesSince(std::size_t mark) const;

    RecordingLogSink sink;
    Ocp1TestStack stack;
    ScriptedOcaDevice device;
    bool attached = false;
    std::uint16_t session = 0;
};

// A delegate that counts its calls and keeps the last handle.
class ProxyCallbackCounter : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int handle, void *) override
    {
        lastHandle = handle;
        ++calls;
    }
    std::atomic<std::uint32_t> lastHandle { 0 };
    std::atomic<int> calls { 0 };
};
