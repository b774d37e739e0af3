#include "CqvOcaAmpPreset.h"

#include "OcaClassLevel.h"

namespace {
OcaMethodHandler<CqvOcaAmpPreset> const presetMethods[] = {
    &OcaMethodEntry<&CqvOcaAmpPreset::AmpPresetBackupAndLoad>,
    &OcaMethodEntry<&CqvOcaAmpPreset::AmpPresetClear>,
    &OcaMethodEntry<&CqvOcaAmpPreset::AmpPresetLoad>,
    &OcaMethodEntry<&CqvOcaAmpPreset::AmpPresetSave>,
    &OcaActionEntry<&CqvOcaAmpPreset::AmpPresetReadCurrentNumber>,
};
} // namespace

CqvOcaAmpPreset::CqvOcaAmpPreset(unsigned int objectNumber, bool lockable, OcaString const &role)
    : OcaAgent(objectNumber, lockable, role)
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaAmpPreset, OcaAgent, OcaMakeMethodTable(presetMethods))

OcaStatus CqvOcaAmpPreset::AmpPresetBackupAndLoad(unsigned char first, unsigned char second)
{
    MutexGuard guard(*this);
    return DoAmpPresetBackupAndLoad(first, second);
}

OcaStatus CqvOcaAmpPreset::AmpPresetClear(unsigned char preset)
{
    MutexGuard guard(*this);
    return DoAmpPresetClear(preset);
}

OcaStatus CqvOcaAmpPreset::AmpPresetLoad(unsigned char preset)
{
    MutexGuard guard(*this);
    return DoAmpPresetLoad(preset);
}

OcaStatus CqvOcaAmpPreset::AmpPresetSave(unsigned char preset)
{
    MutexGuard guard(*this);
    return DoAmpPresetSave(preset);
}

OcaStatus CqvOcaAmpPreset::AmpPresetReadCurrentNumber()
{
    MutexGuard guard(*this);
    return DoAmpPresetReadCurrentNumber();
}
