#pragma once

#include "OcaAgentProxy.h"
#include "OcaLibAccess.h"
#include "OcaLibVol.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolType.h"
#include "OcaMap.h"

// Controller-side proxy of OcaLibrary (level 3). AddVolume and ReplaceVolume only collect
// responses; GetVolume and GetVolumes are sent with Begin and collected with End.
class ASTREL_EXPORT OcaLibraryProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = 3;

    using Volume = OcaLibVol<OcaLibVolData_ParamSet>;
    using VolumeMap = OcaMap<std::uint32_t, Volume>;

    OCA_PROXY_METHOD(GetDataType, 1, (), (OcaLibVolType));
    OCA_PROXY_END_ONLY(AddVolume, 2, (), (std::uint32_t));
    OCA_PROXY_END_ONLY(ReplaceVolume, 3, (), ());
    OCA_PROXY_METHOD(DeleteVolume, 4, (std::uint32_t), ());
    OCA_PROXY_ASYNC_ONLY(GetVolume, 5, (std::uint32_t), (Volume));
    OCA_PROXY_METHOD(GetVolumeCount, 6, (), (std::uint16_t));
    OCA_PROXY_ASYNC_ONLY(GetVolumes, 7, (), (VolumeMap));
    OCA_PROXY_METHOD(GetAccess, 8, (), (OcaLibAccess));
    OCA_PROXY_METHOD(SetAccess, 9, (OcaLibAccess), ());
};
