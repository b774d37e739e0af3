#pragma once

#include "ARemLib.h"

#include <QHashFunctions>

namespace quorvel::RemLib {

// A device as its module knows it: the module-local id and the module (not owned).
class HAVREL_EXPORT ARemLib::CModuleDeviceKey
{
public:
    CModuleDeviceKey() = default;
    CModuleDeviceKey(const quint16 &deviceId, ARemoteModule *module)
        : m_deviceId(deviceId)
        , m_remoteModule(module)
    {
    }

    quint16 deviceId() const { return m_deviceId; }
    ARemoteModule *remoteModule() const { return m_remoteModule; }
    void setDeviceId(const quint16 &deviceId) { m_deviceId = deviceId; }
    void setRemoteModule(ARemoteModule *module) { m_remoteModule = module; }
    // Both members set.
    bool isValid() const { return m_deviceId != 0 && m_remoteModule != nullptr; }

    bool operator==(const CModuleDeviceKey &other) const
    {
        return m_deviceId == other.m_deviceId && m_remoteModule == other.m_remoteModule;
    }
    bool operator!=(const CModuleDeviceKey &other) const { return !(*this == other); }

private:
    quint16 m_deviceId = 0;
    ARemoteModule *m_remoteModule = nullptr;
};

inline uint qHash(const ARemLib::CModuleDeviceKey &key, uint seed = 0)
{
    return (uint(key.deviceId()) << 16) ^ ::qHash(key.remoteModule(), seed);
}

} // namespace quorvel::RemLib
