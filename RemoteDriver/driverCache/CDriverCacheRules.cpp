// Per-model default rules, by the model of a GUID.
#include "CDriverCache.h"

#include "deviceInfo/ADeviceInfo.h"

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

const ADeviceInfo *CDriverCache::deviceInfoOnGuid(const CDeviceGuid &guid) const
{
    QString model;
    if (!m_guidItems->deviceTypeOnGuid(guid, model))
        return nullptr;
    return m_deviceInfos.value(model);
}

QVariant CDriverCache::defaultPropertyValue(const CDriverPropertyTarget &target) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->defaultPropertyValue(target, this) : QVariant();
}

QVariant CDriverCache::defaultSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->defaultSpeakerId(target, mode, this) : QVariant();
}

QVariant CDriverCache::validateSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->validateSpeakerId(target, mode, this) : QVariant();
}

int CDriverCache::deviceChannelCount(const CDeviceGuid &guid) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(m_guidItems->determineDriverGuid(guid));
    return info ? info->m_channelCount : -1;
}

} // namespace quorvel::RemLib::RemoteDriver
