#include "OcaFirmwareManager.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFirmwareManager> const firmwareManagerMethods[] = {
    &OcaMethodEntry<&OcaFirmwareManager::GetComponentVersions>,
    &OcaMethodEntry<&OcaFirmwareManager::StartUpdateProcess>,
    &OcaMethodEntry<&OcaFirmwareManager::BeginActiveImageUpdate>,
    &OcaMethodEntry<&OcaFirmwareManager::AddImageData>,
    &OcaMethodEntry<&OcaFirmwareManager::VerifyImage>,
    &OcaMethodEntry<&OcaFirmwareManager::EndActiveImageUpdate>,
    &OcaMethodEntry<&OcaFirmwareManager::BeginPassiveComponentUpdate>,
    &OcaMethodEntry<&OcaFirmwareManager::EndUpdateProcess>,
};
} // namespace

OcaFirmwareManager::OcaFirmwareManager()
    : OcaManager(OBJECT_NUMBER, OcaString("FirmwareManager"), OcaString("FirmwareManager"))
{ }

OcaFirmwareManager::~OcaFirmwareManager() = default;

OcaStatus OcaFirmwareManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                      unsigned short sessionID, OcaMethodID const &methodID,
                                      OcaMessageParameters const &parameters,
                                      OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaFirmwareManager, OcaManager>(
        *this, call, OcaMakeMethodTable(firmwareManagerMethods));
}

OcaClassID const &OcaFirmwareManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaFirmwareManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

void OcaFirmwareManager::ComponentVersionsChanged(OcaList<OcaVersion> const &componentVersions,
                                                  OcaPropertyChangeType changeType)
{
    ReportPropertyChanged(OcaPropertyID(3, 1), componentVersions, changeType);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFirmwareManager, ComponentVersions, 3, 1, OCABASEDATATYPE_NONE, 3,
                               1, 0, 0)
