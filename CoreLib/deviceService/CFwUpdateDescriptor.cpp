// Security entry look-up.
#include "deviceService/CFwUpdateDescriptor.h"

namespace quorvel::CoreLib::DeviceService {

bool CFwUpdateDescriptor::findMatchingHolmaSecurity(const QString &version,
                                                    CHolmaSecurity &out) const
{
    for (const CHolmaSecurity &entry : m_securityEntries) {
        if (entry.m_version == version) {
            out = entry;
            return true;
        }
    }
    return false;
}

} // namespace quorvel::CoreLib::DeviceService
