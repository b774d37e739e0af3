// The parameter sets of OcaBlock: volumes of a library applied to and stored from a block.
#include "OcaBlock.h"

#include "OcaLibrary.h"
#include "OcfLog.h"

#include <string>

OcaBlock::IParamSetDelegate *OcaBlock::m_paramSetDelegate = nullptr;

namespace {
OcaLibrary *FindLibrary(unsigned int objectNumber)
{
    auto *library = dynamic_cast<OcaLibrary *>(OcaBlock::GetRootBlock()->GetObject(objectNumber));
    if (library == nullptr) {
        OCA_LOG_WARNING("The requested library (oNo %u) was not found.", objectNumber);
    }
    return library;
}
} // namespace

bool OcaBlock::RegisterParamSetHandler(IParamSetDelegate &paramSetDelegate)
{
    return RegisterDelegate(m_paramSetDelegate, paramSetDelegate);
}

bool OcaBlock::UnregisterParamSetHandler(IParamSetDelegate const &paramSetDelegate)
{
    return UnregisterDelegate(m_paramSetDelegate, paramSetDelegate);
}

OcaStatus OcaBlock::GetMostRecentParamSetIdentifier(OcaLibVolIdentifier &identifier) const
{
    if (ReadDelegate(m_paramSetDelegate) == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return ReadMember(m_mostRecentParamSetIdentifier, identifier);
}

OcaStatus OcaBlock::ApplyParamSet(OcaLibVolIdentifier const &identifier)
{
    IParamSetDelegate *paramSetDelegate = ReadDelegate(m_paramSetDelegate);
    if (paramSetDelegate == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaLibrary *library = FindLibrary(identifier.GetLibrary());
    if (library == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaLibrary::ParamSetVolume volume;
    OcaStatus status = library->GetVolume(identifier.GetID(), volume);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("%s", "Unable to retrieve requested volume from library");
        return status;
    }
    if (volume.GetData().GetTargetBlockType() != m_type) {
        OCA_LOG_WARNING("Library volume intended for block type %u; this block type = %u",
                        volume.GetData().GetTargetBlockType(), m_type);
        return OCASTATUS_INVALID_REQUEST;
    }
    status = paramSetDelegate->ApplyParamSetValue(*this, volume.GetData().GetParData());
    if (status != OCASTATUS_OK) {
        return status;
    }
    {
        MutexGuard guard(*this);
        m_mostRecentParamSetIdentifier = identifier;
    }
    ReportPropertyChanged(OcaPropertyID(3, 4), identifier, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetCurrentParamSetData(OcaLibVolData_ParamSet &data)
{
    IParamSetDelegate *paramSetDelegate = ReadDelegate(m_paramSetDelegate);
    if (paramSetDelegate == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaBlob parameterData;
    OcaStatus const status = paramSetDelegate->GetParamSetValue(*this, parameterData);
    if (status != OCASTATUS_OK) {
        return status;
    }
    MutexGuard guard(*this);
    data = OcaLibVolData_ParamSet(m_type, parameterData);
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::StoreCurrentParamSetData(OcaLibVolIdentifier const &identifier,
                                             OcaString const &name, unsigned int version)
{
    OcaLibVolData_ParamSet data;
    OcaStatus const status = GetCurrentParamSetData(data);
    if (status != OCASTATUS_OK) {
        return status;
    }
    OcaLibrary *library = FindLibrary(identifier.GetLibrary());
    if (library == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaString const creator("OcaBlock " + std::to_string(GetObjectNumber()));
    OcaLibrary::ParamSetVolume const volume(
        OcaLibVolMetadata(name, OCALIBVOLTYPE_PARAM_SET, OCALIBACCESS_FULL, version, creator),
        data);
    return library->ReplaceVolume(identifier.GetID(), volume);
}
