#pragma once

#include "OcaAgent.h"
#include "OcaLibAccess.h"
#include "OcaLibVol.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolData_Patch.h"
#include "OcaLibVolType.h"
#include "OcaMap.h"

#include <cstdint>

// A numbered collection of volumes of one type: parameter sets or patches. Registers with the
// library manager for its lifetime. The volume hooks run with the object mutex held, after the
// map changed and before the Volumes event.
class ASTREL_EXPORT OcaLibrary : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 5 } };

    using ParamSetVolume = OcaLibVol<OcaLibVolData_ParamSet>;
    using PatchVolume = OcaLibVol<OcaLibVolData_Patch>;
    template<typename T> using Volumes = OcaMap<std::uint32_t, OcaLibVol<T>>;

    OcaLibrary(unsigned int objectNumber, bool lockable, OcaString const &role, OcaLibVolType type,
               OcaLibAccess access);
    ~OcaLibrary() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    // A subclass answers false to refuse SetAccess.
    virtual bool CanSetAccess() const;
    virtual void VolumeAdded(std::uint32_t volumeID, ParamSetVolume const &volume);
    virtual void VolumeAdded(std::uint32_t volumeID, PatchVolume const &volume);
    // Patch libraries only.
    virtual void VolumeDeleted(std::uint32_t &volumeID);
    virtual void VolumeReplaced(std::uint32_t volumeID, ParamSetVolume const &volume);
    virtual void VolumeReplaced(std::uint32_t volumeID, PatchVolume const &volume);

    OcaStatus GetDataType(OcaLibVolType &type) const;
    OcaStatus GetAccess(OcaLibAccess &access) const;
    OcaStatus SetAccess(OcaLibAccess access);
    OcaStatus GetVolumeCount(unsigned short &count) const;
    template<typename T> OcaStatus AddVolume(OcaLibVol<T> const &volume, std::uint32_t &volumeID);
    template<typename T>
    OcaStatus ReplaceVolume(std::uint32_t volumeID, OcaLibVol<T> const &volume);
    OcaStatus DeleteVolume(std::uint32_t volumeID);
    template<typename T> OcaStatus GetVolume(std::uint32_t volumeID, OcaLibVol<T> &volume) const;
    template<typename T> OcaStatus GetVolumes(Volumes<T> &volumes) const;

    // The fixed data type, without the mutex.
    OcaLibVolType GetDataTypeValue() const { return m_dataType; }

    static OcaPropertyDescriptor const &GetDataTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetAccessPropertyDescriptor();
    static OcaPropertyDescriptor const &GetVolumesPropertyDescriptor();

protected:
    // For a subclass that restores stored volumes: the counter new IDs are drawn from.
    void SetLastVolumeID(std::uint32_t volumeID);

private:
    template<typename T> Volumes<T> &VolumeMap();
    template<typename T> Volumes<T> const &VolumeMap() const;
    // Checks the metadata type against the body type and the library's type; 0, 6 or 9.
    template<typename T> OcaStatus CheckVolumeType(OcaLibVol<T> const &volume, char const *error);
    // Deletes from the map of the library's type; true when the ID was there.
    template<typename T> bool EraseVolume(MutexGuard &guard, std::uint32_t volumeID);

    OcaLibVolType const m_dataType;
    OcaLibAccess m_access;
    Volumes<OcaLibVolData_ParamSet> m_paramSetVolumes;
    Volumes<OcaLibVolData_Patch> m_patchVolumes;
    std::uint32_t m_lastVolumeID = 0;
};
