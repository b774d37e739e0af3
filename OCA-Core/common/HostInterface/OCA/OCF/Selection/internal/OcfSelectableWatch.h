#pragma once

#include "IOcfSelectable.h"
#include "OcfSelectablePlatform.h"
#include "astrel_global.h"

#include <cstdint>
#include <vector>

// Selectables registered once for as long as they are watched, not again for every select: the
// watch takes part in a select as one selectable, readable while any of its members is ready,
// and then tells which members are ready. A member leaves it before its descriptor is closed
// (a closed descriptor leaves it too). Not locked: its owner serialises every use.
class ASTREL_NO_EXPORT OcfSelectableWatch : public IOcfSelectable
{
public:
    using Ready = HostInterfaceWatchReady;
    // Members reported ready by one Collect at most; the rest stay ready for the next.
    static constexpr std::int32_t MaxReady = 256;

    OcfSelectableWatch();
    ~OcfSelectableWatch() override;
    OcfSelectableWatch(const OcfSelectableWatch &) = delete;
    OcfSelectableWatch &operator=(const OcfSelectableWatch &) = delete;

    bool IsOpen() const { return m_pPlatform != nullptr; }
    std::int32_t GetDescriptor() const override;
    bool ReceiveDataPending() const override { return false; }

    // Watches the selectable for input and/or output; its readiness comes with the token.
    // Neither ends the watch. False when the platform could not register it.
    bool Watch(const IOcfSelectable &selectable, bool read, bool write, std::uint32_t token);
    // The members ready now, without waiting.
    const std::vector<Ready> &Collect();

private:
    HostInterfaceSelectableWatch *m_pPlatform;
    std::vector<Ready> m_ready;
};
