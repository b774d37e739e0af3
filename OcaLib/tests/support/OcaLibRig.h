#pragma once

#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"

#include <QVariant>

#include <cstdint>
#include <vector>

// The layer against a scripted remote device: a controller session to it with the OCA loop
// running, both ends at the layer's buffer size, the library instance, and (when asked) its
// local handler objects in the root block. Frees the instance before the stack stops.
class OcaLibRig
{
public:
    using Bytes = std::vector<unsigned char>;

    explicit OcaLibRig(bool handlers = true);
    ~OcaLibRig();
    OcaLibRig(const OcaLibRig &) = delete;
    OcaLibRig &operator=(const OcaLibRig &) = delete;

    std::uint16_t session() const { return rig.session; }
    // The device answers the method of the object with status and parameters (count first).
    void answer(std::uint32_t ono, std::uint16_t level, std::uint16_t index,
                Bytes countAndBytes = { 0 }, OcaStatus status = OCASTATUS_OK);
    // Commands sent so far to the method of the object (level 0: any method).
    std::vector<ScriptedOcaDevice::Command> sent(std::uint32_t ono, std::uint16_t level = 0,
                                                 std::uint16_t index = 0) const;
    std::size_t count(std::uint32_t ono, std::uint16_t level, std::uint16_t index) const
    {
        return sent(ono, level, index).size();
    }
    std::size_t total() const { return rig.device.Commands().size(); }

    // The subscription manager's methods.
    static constexpr std::uint32_t SubscriptionManager = 4;
    std::size_t adds() const { return count(SubscriptionManager, 3, 1); }
    std::size_t removes() const { return count(SubscriptionManager, 3, 2); }
    // The wire form of AddSubscription of (emitter, 1.1) for (handler, 3.1).
    static Bytes addSubscriptionBytes(std::uint32_t emitter, std::uint32_t handler);

    ProxyScriptedRig rig;
};

// Commands recorded as "ono level.index" texts, for failure messages.
QString describe(const std::vector<ScriptedOcaDevice::Command> &commands);
