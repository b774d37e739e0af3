#include "OcaLibrary.h"

#include "OcaLibraryManager.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
template<typename T> constexpr OcaLibVolType TypeOf()
{
    return std::is_same<T, OcaLibVolData_ParamSet>::value ? OCALIBVOLTYPE_PARAM_SET
                                                          : OCALIBVOLTYPE_PATCH;
}

template<typename T> constexpr OcaLibVolType OtherTypeOf()
{
    return TypeOf<T>() == OCALIBVOLTYPE_PARAM_SET ? OCALIBVOLTYPE_PATCH : OCALIBVOLTYPE_PARAM_SET;
}

OcaPropertyID const VolumesProperty(3, 3);

// A method whose volume body follows the library's data type; 6 for a library of none.
template<OcaMethodHandler<OcaLibrary> ParamSet, OcaMethodHandler<OcaLibrary> Patch>
OcaStatus ByDataType(OcaLibrary &self, OcaMethodCall const &call)
{
    switch (self.GetDataTypeValue()) {
    case OCALIBVOLTYPE_PARAM_SET:
        return ParamSet(self, call);
    case OCALIBVOLTYPE_PATCH:
        return Patch(self, call);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}

using PS = OcaLibVolData_ParamSet;
using PA = OcaLibVolData_Patch;

OcaMethodHandler<OcaLibrary> const libraryMethods[] = {
    &OcaMethodEntry<&OcaLibrary::GetDataType>,
    &ByDataType<&OcaMethodEntry<&OcaLibrary::AddVolume<PS>>, &OcaMethodEntry<&OcaLibrary::AddVolume<PA>>>,
    &ByDataType<&OcaMethodEntry<&OcaLibrary::ReplaceVolume<PS>>,
                &OcaMethodEntry<&OcaLibrary::ReplaceVolume<PA>>>,
    &OcaMethodEntry<&OcaLibrary::DeleteVolume>,
    &ByDataType<&OcaMethodEntry<&OcaLibrary::GetVolume<PS>>, &OcaMethodEntry<&OcaLibrary::GetVolume<PA>>>,
    &OcaMethodEntry<&OcaLibrary::GetVolumeCount>,
    &ByDataType<&OcaMethodEntry<&OcaLibrary::GetVolumes<PS>>, &OcaMethodEntry<&OcaLibrary::GetVolumes<PA>>>,
    &OcaMethodEntry<&OcaLibrary::GetAccess>,
    &OcaMethodEntry<&OcaLibrary::SetAccess>,
};
} // namespace

OcaLibrary::OcaLibrary(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaLibVolType type, OcaLibAccess access)
    : OcaAgent(objectNumber, lockable, role)
    , m_dataType(type)
    , m_access(access)
{
    if (!OcaLibraryManager::GetInstance()->AddLibrary(*this)) {
        OCA_LOG_ERROR("Unable to add library %u to library manager", objectNumber);
    }
}

OcaLibrary::~OcaLibrary()
{
    {
        MutexGuard guard(*this);
        m_paramSetVolumes.Clear();
        m_patchVolumes.Clear();
    }
    OcaLibraryManager::GetInstance()->RemoveLibrary(*this);
}

OcaStatus OcaLibrary::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                              unsigned short sessionID, OcaMethodID const &methodID,
                              OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaLibrary, OcaAgent>(*this, call, OcaMakeMethodTable(libraryMethods));
}

OcaClassID const &OcaLibrary::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaLibrary::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

bool OcaLibrary::CanSetAccess() const
{
    return true;
}

void OcaLibrary::VolumeAdded(std::uint32_t, ParamSetVolume const &) { }
void OcaLibrary::VolumeAdded(std::uint32_t, PatchVolume const &) { }
void OcaLibrary::VolumeDeleted(std::uint32_t &) { }
void OcaLibrary::VolumeReplaced(std::uint32_t, ParamSetVolume const &) { }
void OcaLibrary::VolumeReplaced(std::uint32_t, PatchVolume const &) { }

OcaStatus OcaLibrary::GetDataType(OcaLibVolType &type) const
{
    type = m_dataType;
    return OCASTATUS_OK;
}

OcaStatus OcaLibrary::GetAccess(OcaLibAccess &access) const
{
    return ReadMember(m_access, access);
}

OcaStatus OcaLibrary::SetAccess(OcaLibAccess access)
{
    if (!CanSetAccess()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return SetMemberProperty(m_access, access, OcaPropertyID(3, 2));
}

void OcaLibrary::SetLastVolumeID(std::uint32_t volumeID)
{
    MutexGuard guard(*this);
    m_lastVolumeID = volumeID;
}

OcaStatus OcaLibrary::GetVolumeCount(unsigned short &count) const
{
    MutexGuard guard(*this);
    switch (m_dataType) {
    case OCALIBVOLTYPE_PARAM_SET:
        count = m_paramSetVolumes.GetCount();
        return OCASTATUS_OK;
    case OCALIBVOLTYPE_PATCH:
        count = m_patchVolumes.GetCount();
        return OCASTATUS_OK;
    default:
        return OCASTATUS_INVALID_REQUEST;
    }
}

template<> OcaLibrary::Volumes<OcaLibVolData_ParamSet> &OcaLibrary::VolumeMap()
{
    return m_paramSetVolumes;
}
template<> OcaLibrary::Volumes<OcaLibVolData_Patch> &OcaLibrary::VolumeMap()
{
    return m_patchVolumes;
}
template<> OcaLibrary::Volumes<OcaLibVolData_ParamSet> const &OcaLibrary::VolumeMap() const
{
    return m_paramSetVolumes;
}
template<> OcaLibrary::Volumes<OcaLibVolData_Patch> const &OcaLibrary::VolumeMap() const
{
    return m_patchVolumes;
}

template<typename T>
OcaStatus OcaLibrary::CheckVolumeType(OcaLibVol<T> const &volume, char const *error)
{
    OcaLibVolType const type = volume.GetMetadata().GetType();
    if (type == OtherTypeOf<T>()) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (type != m_dataType) {
        OCA_LOG_ERROR("%s", error);
        return OCASTATUS_INVALID_REQUEST;
    }
    return OCASTATUS_OK;
}

template<typename T>
OcaStatus OcaLibrary::AddVolume(OcaLibVol<T> const &volume, std::uint32_t &volumeID)
{
    MutexGuard guard(*this);
    if (m_access != OCALIBACCESS_READ_EXPAND && m_access != OCALIBACCESS_FULL) {
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaStatus const status = CheckVolumeType(volume, "Incorrect volume type added to library");
    if (status != OCASTATUS_OK) {
        return status;
    }
    Volumes<T> &volumes = VolumeMap<T>();
    // The next free ID after the last one drawn, skipping 0; a freed ID comes back only after
    // the count wrapped.
    std::uint32_t const last = m_lastVolumeID;
    std::uint32_t candidate = last;
    bool found = false;
    for (std::uint64_t tried = 0; tried < 0xFFFFFFFFull && !found; ++tried) {
        ++candidate;
        if (candidate == 0) {
            ++candidate;
        }
        if (candidate == last) {
            break;
        }
        found = volumes.GetEntries().count(candidate) == 0;
    }
    if (!found) {
        m_lastVolumeID = last;
        OCA_LOG_ERROR("%s", "All volume ids are in use");
        return OCASTATUS_INVALID_REQUEST;
    }
    m_lastVolumeID = candidate;
    volumes.Add(OcaMapItem<std::uint32_t, OcaLibVol<T>>(candidate, volume));
    volumeID = candidate;
    VolumeAdded(candidate, volume);
    Volumes<T> const snapshot = volumes;
    guard.Release();
    ReportPropertyChanged(VolumesProperty, snapshot, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

template<typename T>
OcaStatus OcaLibrary::ReplaceVolume(std::uint32_t volumeID, OcaLibVol<T> const &volume)
{
    MutexGuard guard(*this);
    if (m_access != OCALIBACCESS_FULL) {
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaStatus const status = CheckVolumeType(volume, "Incorrect volume type replaced in library");
    if (status != OCASTATUS_OK) {
        return status;
    }
    Volumes<T> &volumes = VolumeMap<T>();
    auto const found = volumes.GetEntries().find(volumeID);
    if (found == volumes.GetEntries().end()) {
        OCA_LOG_WARNING("Volume with id %u is not part of library %u", volumeID, GetObjectNumber());
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    if (found->second.GetMetadata().GetAccess() != OCALIBACCESS_FULL) {
        OCA_LOG_WARNING("Volume with id %u is read-only", volumeID);
        return OCASTATUS_INVALID_REQUEST;
    }
    if (found->second.GetMetadata() == volume.GetMetadata() &&
        found->second.GetData() == volume.GetData()) {
        return OCASTATUS_OK;
    }
    volumes.Remove(volumeID);
    volumes.Add(OcaMapItem<std::uint32_t, OcaLibVol<T>>(volumeID, volume));
    VolumeReplaced(volumeID, volume);
    Volumes<T> const snapshot = volumes;
    guard.Release();
    ReportPropertyChanged(VolumesProperty, snapshot, OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return OCASTATUS_OK;
}

template<typename T> bool OcaLibrary::EraseVolume(MutexGuard &guard, std::uint32_t volumeID)
{
    Volumes<T> &volumes = VolumeMap<T>();
    if (volumes.GetEntries().count(volumeID) == 0) {
        return false;
    }
    volumes.Remove(volumeID);
    if (TypeOf<T>() == OCALIBVOLTYPE_PATCH) {
        VolumeDeleted(volumeID);
    }
    Volumes<T> const snapshot = volumes;
    guard.Release();
    ReportPropertyChanged(VolumesProperty, snapshot, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return true;
}

OcaStatus OcaLibrary::DeleteVolume(std::uint32_t volumeID)
{
    MutexGuard guard(*this);
    if (m_access != OCALIBACCESS_FULL) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (m_dataType == OCALIBVOLTYPE_PARAM_SET) {
        EraseVolume<OcaLibVolData_ParamSet>(guard, volumeID);
    } else if (m_dataType == OCALIBVOLTYPE_PATCH) {
        EraseVolume<OcaLibVolData_Patch>(guard, volumeID);
    }
    return OCASTATUS_OK;
}

template<typename T>
OcaStatus OcaLibrary::GetVolume(std::uint32_t volumeID, OcaLibVol<T> &volume) const
{
    MutexGuard guard(*this);
    if (m_access == OCALIBACCESS_NONE) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (m_dataType != TypeOf<T>()) {
        OCA_LOG_ERROR("%s", "Incorrect volume type retrieved from library");
        return OCASTATUS_INVALID_REQUEST;
    }
    Volumes<T> const &volumes = VolumeMap<T>();
    auto const found = volumes.GetEntries().find(volumeID);
    if (found == volumes.GetEntries().end()) {
        OCA_LOG_WARNING("Volume with id %u is not part of library %u", volumeID, GetObjectNumber());
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    volume = found->second;
    return OCASTATUS_OK;
}

template<typename T> OcaStatus OcaLibrary::GetVolumes(Volumes<T> &volumes) const
{
    MutexGuard guard(*this);
    if (m_dataType != TypeOf<T>()) {
        return OCASTATUS_INVALID_REQUEST;
    }
    volumes = VolumeMap<T>();
    return OCASTATUS_OK;
}

template ASTREL_EXPORT OcaStatus OcaLibrary::AddVolume(OcaLibVol<OcaLibVolData_ParamSet> const &,
                                                       std::uint32_t &);
template ASTREL_EXPORT OcaStatus OcaLibrary::AddVolume(OcaLibVol<OcaLibVolData_Patch> const &,
                                                       std::uint32_t &);
template ASTREL_EXPORT OcaStatus
OcaLibrary::ReplaceVolume(std::uint32_t, OcaLibVol<OcaLibVolData_ParamSet> const &);
template ASTREL_EXPORT OcaStatus OcaLibrary::ReplaceVolume(std::uint32_t,
                                                           OcaLibVol<OcaLibVolData_Patch> const &);
template ASTREL_EXPORT OcaStatus OcaLibrary::GetVolume(std::uint32_t,
                                                       OcaLibVol<OcaLibVolData_ParamSet> &) const;
template ASTREL_EXPORT OcaStatus OcaLibrary::GetVolume(std::uint32_t,
                                                       OcaLibVol<OcaLibVolData_Patch> &) const;
template ASTREL_EXPORT OcaStatus OcaLibrary::GetVolumes(Volumes<OcaLibVolData_ParamSet> &) const;
template ASTREL_EXPORT OcaStatus OcaLibrary::GetVolumes(Volumes<OcaLibVolData_Patch> &) const;

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibrary, DataType, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibrary, Access, 3, 2, OCABASEDATATYPE_UINT8, 3, 8, 3, 9)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibrary, Volumes, 3, 3, OCABASEDATATYPE_NONE, 3, 7, 0, 0)
