#pragma once

#include "CDriverPropertyTarget.h"
#include "DeviceInfoRules.h"

#include <QMap>
#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {

class CDriverCache;

// Default rules of one amplifier model: channel count, default property values and the
// default and validated speaker id of a channel. The model's rules are data.
class DROVNA_EXPORT ADeviceInfo
{
public:
    virtual ~ADeviceInfo() = default;
    ADeviceInfo(const ADeviceInfo &) = delete;
    ADeviceInfo &operator=(const ADeviceInfo &) = delete;

    virtual QVariant defaultPropertyValue(const CDriverPropertyTarget &target,
                                          const CDriverCache *cache) const;
    virtual QVariant defaultSpeakerId(const CDriverPropertyTarget &target, OutputMode mode,
                                      const CDriverCache *cache) const;
    virtual QVariant validateSpeakerId(const CDriverPropertyTarget &target, OutputMode mode,
                                       const CDriverCache *cache) const;
    virtual void init();
    virtual void initSmallEq();

    // Pair mode and speaker types of a channel in a device mode.
    void pairModeAndTypes(OutputMode mode, int channel, OutputMode &pairMode,
                          SpeakerTypes &types) const;

    int m_channelCount = -1;
    QMap<QString, QVariant> m_defaultValues;

protected:
    explicit ADeviceInfo(const DeviceInfoRules::Model &model);

private:
    void initFourChannelDefaults();

    const DeviceInfoRules::Model m_model;
};

} // namespace quorvel::RemLib::RemoteDriver
