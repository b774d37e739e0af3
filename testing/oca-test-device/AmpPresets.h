#pragma once

#include "CqvOcaAmpPreset.h"

#include <QMap>
#include <QString>

#include <functional>
#include <mutex>

// The maker's preset agent of a simulated amplifier: save keeps a snapshot of every actuator
// value per preset number, load writes it back through the objects' setters, clear drops it.
class AmpPresets : public CqvOcaAmpPreset
{
public:
    using Snapshot = QMap<quint32, QString>;
    static constexpr unsigned int HighestPreset = 20;

    AmpPresets(unsigned int objectNumber, OcaString const &role, std::function<Snapshot()> take,
               std::function<void(const Snapshot &)> restore);

    OcaStatus DoAmpPresetBackupAndLoad(unsigned char first, unsigned char second) override;
    OcaStatus DoAmpPresetClear(unsigned char preset) override;
    OcaStatus DoAmpPresetLoad(unsigned char preset) override;
    OcaStatus DoAmpPresetSave(unsigned char preset) override;
    OcaStatus DoAmpPresetReadCurrentNumber() override { return OCASTATUS_OK; }
    // Drops every stored preset.
    void clearAll();

private:
    std::function<Snapshot()> m_take;
    std::function<void(const Snapshot &)> m_restore;
    std::mutex m_mutex;
    QMap<unsigned int, Snapshot> m_presets;
};
