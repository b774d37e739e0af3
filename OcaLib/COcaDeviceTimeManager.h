#pragma once

#include "OcaDeviceTimeManager.h"

namespace quorvel::RemLib::OcaLib {

// The local node's device-time manager: the controller keeps no device time to offer.
class COcaDeviceTimeManager : public OcaDeviceTimeManager
{
public:
    static COcaDeviceTimeManager *GetInstance();
    static void FreeInstance();

    OcaStatus GetDeviceTimeValue(std::uint64_t &value) const override;
    OcaStatus SetDeviceTimeValue(std::uint64_t value) override;

private:
    COcaDeviceTimeManager();
    ~COcaDeviceTimeManager() override;

    static COcaDeviceTimeManager *m_pSingleton;
};

} // namespace quorvel::RemLib::OcaLib
