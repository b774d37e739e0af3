#pragma once

#include "OcaTestDeviceProcess.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "ProxyScriptedRig.h"
#include "RecordingLogSink.h"

#include <QString>

#include <cstdint>
#include <memory>

// Waits for a Begin form's answer and hands back its handle; 0 when it did not come.
template<typename Begin> std::uint32_t ProxyAnswered(ProxyCallbackCounter &callback, Begin begin)
{
    std::uint32_t handle = 0;
    const int before = callback.calls.load();
    if (!begin(handle) || !Ocp1WaitFor([&] { return callback.calls.load() == before + 1; })) {
        return 0;
    }
    return handle;
}

// oca-test-device --populate on loopback, a controller stack with one session to it, and the
// Begin/End forms of the proxies driven to their answers.
class ProxyLoopbackRig
{
public:
    ProxyLoopbackRig() = default;
    ~ProxyLoopbackRig();
    ProxyLoopbackRig(ProxyLoopbackRig const &) = delete;
    ProxyLoopbackRig &operator=(ProxyLoopbackRig const &) = delete;

    // Why the test device cannot run here, or empty.
    static QString missing() { return OcaTestDeviceProcess::missing(); }
    // Starts the device and the stack and opens the first session; false on any failure.
    bool start();
    // Ends the stack, then the device; true when the device ended cleanly.
    bool stop();
    QByteArray deviceLog() const { return m_device.log(); }

    // A further session to the device; 0 when refused.
    std::uint16_t connect();
    std::uint16_t session() const { return m_session; }

    // Begin/End of a call with inputs and no outputs: End's status, TIMEOUT without an answer.
    template<typename Begin, typename End, typename... In>
    OcaStatus set(Begin &begin, End &end, std::uint32_t ono, In const &...in)
    {
        ProxyCallbackCounter callback;
        const std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return begin(m_session, ono, in..., h, callback, nullptr);
        });
        return handle == 0 ? OCASTATUS_TIMEOUT : end(m_session, handle);
    }
    // Begin/End of a call without inputs: End's status and outputs.
    template<typename Begin, typename End, typename... Out>
    OcaStatus get(Begin &begin, End &end, std::uint32_t ono, Out &...out)
    {
        ProxyCallbackCounter callback;
        const std::uint32_t handle = ProxyAnswered(
            callback, [&](std::uint32_t &h) { return begin(m_session, ono, h, callback, nullptr); });
        return handle == 0 ? OCASTATUS_TIMEOUT : end(m_session, handle, out...);
    }

    // Subscribes (or unsubscribes) the local event handler handlerONo to the property changes
    // of ono, on the first session; the subscription manager's status.
    OcaStatus subscribe(std::uint32_t ono, std::uint32_t handlerONo);
    OcaStatus unsubscribe(std::uint32_t ono, std::uint32_t handlerONo);

    RecordingLogSink &sink() { return m_sink; }

private:
    OcaTestDeviceProcess m_device;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::uint16_t m_port = 0;
    std::uint16_t m_session = 0;
};
