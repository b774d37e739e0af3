#include "AmpPresets.h"

AmpPresets::AmpPresets(unsigned int objectNumber, OcaString const &role,
                       std::function<Snapshot()> take,
                       std::function<void(const Snapshot &)> restore)
    : CqvOcaAmpPreset(objectNumber, true, role)
    , m_take(std::move(take))
    , m_restore(std::move(restore))
{ }

OcaStatus AmpPresets::DoAmpPresetSave(unsigned char preset)
{
    if (preset > HighestPreset)
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    const Snapshot values = m_take();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_presets.insert(preset, values);
    return OCASTATUS_OK;
}

OcaStatus AmpPresets::DoAmpPresetLoad(unsigned char preset)
{
    if (preset > HighestPreset)
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    Snapshot values;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_presets.contains(preset))
            return OCASTATUS_PROCESSING_FAILED;
        values = m_presets.value(preset);
    }
    m_restore(values);
    return OCASTATUS_OK;
}

OcaStatus AmpPresets::DoAmpPresetClear(unsigned char preset)
{
    if (preset > HighestPreset)
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_presets.remove(preset);
    return OCASTATUS_OK;
}

OcaStatus AmpPresets::DoAmpPresetBackupAndLoad(unsigned char first, unsigned char second)
{
    const OcaStatus saved = DoAmpPresetSave(first);
    return saved != OCASTATUS_OK ? saved : DoAmpPresetLoad(second);
}

void AmpPresets::clearAll()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_presets.clear();
}
