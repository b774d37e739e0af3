#include "OcaLibraryManager.h"

#include "OcaBlock.h"
#include "OcaLibrary.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaStatus AddLibraryMethod(OcaLibraryManager &self, OcaMethodCall const &call)
{
    OcaLibVolType type = OCALIBVOLTYPE_NONE;
    if (!OcaReadInputs(call, type)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    unsigned int objectNumber = 0;
    OcaStatus const status = self.AddLibrary(type, objectNumber);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call, objectNumber);
}

OcaMethodHandler<OcaLibraryManager> const libraryManagerMethods[] = {
    &AddLibraryMethod,
    &OcaMethodEntry<&OcaLibraryManager::DeleteLibrary>,
    &OcaMethodEntry<&OcaLibraryManager::GetLibraryCount>,
    &OcaMethodEntry<&OcaLibraryManager::GetLibraryList>,
    &OcaMethodEntry<&OcaLibraryManager::GetCurrentPatch>,
    &OcaMethodEntry<&OcaLibraryManager::SetCurrentPatch>,
};

OcaLibraryManager::PropertyIndex IndexOf(OcaLibVolType type)
{
    return type == OCALIBVOLTYPE_PATCH ? OcaLibraryManager::PatchLibraries
                                       : OcaLibraryManager::ParsetLibraries;
}
} // namespace

OcaLibraryManager *OcaLibraryManager::GetInstance()
{
    return OcaSingleton<OcaLibraryManager>::Get();
}

void OcaLibraryManager::FreeInstance()
{
    OcaSingleton<OcaLibraryManager>::Free();
}

OcaLibraryManager::OcaLibraryManager()
    : OcaManager(OBJECT_NUMBER, OcaString("LibraryManager"), OcaString("LibraryManager"))
{ }

OcaLibraryManager::~OcaLibraryManager()
{
    // The libraries made here deregister from this manager while its lists still exist.
    std::map<unsigned int, std::unique_ptr<OcaLibrary>> created;
    {
        MutexGuard guard(*this);
        created.swap(m_createdLibraries);
    }
    created.clear();
}

OcaStatus OcaLibraryManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                     unsigned short sessionID, OcaMethodID const &methodID,
                                     OcaMessageParameters const &parameters,
                                     OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaLibraryManager, OcaManager>(
        *this, call, OcaMakeMethodTable(libraryManagerMethods));
}

OcaClassID const &OcaLibraryManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaLibraryManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaLibraryManager::Libraries *OcaLibraryManager::LibrariesOf(OcaLibVolType type)
{
    switch (type) {
    case OCALIBVOLTYPE_PATCH:
        return &m_patchLibraries;
    case OCALIBVOLTYPE_PARAM_SET:
        return &m_paramSetLibraries;
    default:
        return nullptr;
    }
}

OcaLibraryManager::Libraries const *OcaLibraryManager::LibrariesOf(OcaLibVolType type) const
{
    return const_cast<OcaLibraryManager *>(this)->LibrariesOf(type);
}

OcaStatus OcaLibraryManager::AddLibrary(OcaLibVolType type, unsigned int &objectNumber)
{
    MutexGuard guard(*this);
    if (!m_canCreateLibraries) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (LibrariesOf(type) == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    unsigned int const number = OcaBlock::GetNewObjectNumber();
    if (number == 0) {
        OCA_LOG_ERROR("%s", "No free object number available for new library");
        return OCASTATUS_INVALID_REQUEST;
    }
    guard.Release();
    auto library = std::make_unique<OcaLibrary>(number, true, OcaString(), type, OCALIBACCESS_FULL);
    if (!OcaBlock::GetRootBlock()->AddObject(*library)) {
        OCA_LOG_ERROR("%s", "Unable to add new library to root block");
        library.reset();
        return OCASTATUS_DEVICE_ERROR;
    }
    objectNumber = number;
    guard.Take();
    Libraries &libraries = *LibrariesOf(type);
    auto const entry = libraries.find(number);
    if (entry != libraries.end()) {
        entry->second = LibraryInfo(library.get(), true);
    }
    m_createdLibraries[number] = std::move(library);
    return OCASTATUS_OK;
}

OcaStatus OcaLibraryManager::DeleteLibrary(unsigned int objectNumber)
{
    MutexGuard guard(*this);
    if (!m_canCreateLibraries) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    auto found = m_paramSetLibraries.find(objectNumber);
    if (found == m_paramSetLibraries.end()) {
        found = m_patchLibraries.find(objectNumber);
        if (found == m_patchLibraries.end()) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
    }
    auto const created = m_createdLibraries.find(objectNumber);
    if (!found->second.IsManagerCreated() || created == m_createdLibraries.end()) {
        return OCASTATUS_INVALID_REQUEST;
    }
    std::unique_ptr<OcaLibrary> library = std::move(created->second);
    m_createdLibraries.erase(created);
    guard.Release();
    // Deregisters and leaves the root block.
    library.reset();
    return OCASTATUS_OK;
}

OcaStatus OcaLibraryManager::GetLibraryCount(OcaLibVolType type, unsigned short &count) const
{
    MutexGuard guard(*this);
    Libraries const *libraries = LibrariesOf(type);
    if (libraries == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    count = static_cast<unsigned short>(libraries->size());
    return OCASTATUS_OK;
}

OcaStatus OcaLibraryManager::GetLibraryList(OcaLibVolType type,
                                            OcaList<unsigned int> &libraries) const
{
    MutexGuard guard(*this);
    return InternalGetLibraryList(type, libraries);
}

OcaStatus OcaLibraryManager::InternalGetLibraryList(OcaLibVolType type,
                                                    OcaList<unsigned int> &libraries) const
{
    libraries.Clear();
    Libraries const *found = LibrariesOf(type);
    if (found == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    for (auto const &entry : *found) {
        libraries.Add(entry.first);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaLibraryManager::GetCurrentPatch(OcaLibVolIdentifier &patch) const
{
    return ReadMember(m_currentPatch, patch);
}

OcaStatus OcaLibraryManager::SetCurrentPatch(OcaLibVolIdentifier const &patch)
{
    // Held throughout: the blocks and libraries reached from here take only their own mutexes.
    MutexGuard guard(*this);
    auto const found = m_patchLibraries.find(patch.GetLibrary());
    if (found == m_patchLibraries.end() || found->second.GetLibrary() == nullptr) {
        OCA_LOG_WARNING("Patch library %u unavailable", patch.GetLibrary());
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaLibrary::PatchVolume volume;
    OcaStatus status = found->second.GetLibrary()->GetVolume(patch.GetID(), volume);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Patch volume %u not found in library %u", patch.GetID(),
                        patch.GetLibrary());
        return status;
    }
    for (OcaLibParamSetAssignment const &assignment :
         volume.GetData().GetAssignments().GetItems()) {
        auto *block = dynamic_cast<OcaBlock *>(
            OcaBlock::GetRootBlock()->GetObject(assignment.GetTargetBlockONo()));
        if (block == nullptr) {
            OCA_LOG_WARNING("Block %u not found", assignment.GetTargetBlockONo());
            continue;
        }
        status = block->ApplyParamSet(assignment.GetParamSetIdentifier());
        if (status != OCASTATUS_OK) {
            return status;
        }
    }
    m_currentPatch = patch;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 3), patch, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

bool OcaLibraryManager::SetCanCreateLibraries(bool canCreate)
{
    MutexGuard guard(*this);
    m_canCreateLibraries = canCreate;
    return true;
}

bool OcaLibraryManager::AddLibrary(OcaLibrary const &library)
{
    OcaLibVolType type = OCALIBVOLTYPE_NONE;
    OcaStatus const status = library.GetDataType(type);
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to retrieve library type from library (rc = %d)",
                      static_cast<int>(status));
        return false;
    }
    unsigned int const number = library.GetObjectNumber();
    {
        MutexGuard guard(*this);
        Libraries *libraries = LibrariesOf(type);
        if (libraries == nullptr || m_patchLibraries.count(number) != 0 ||
            m_paramSetLibraries.count(number) != 0) {
            return false;
        }
        libraries->emplace(number, LibraryInfo(const_cast<OcaLibrary *>(&library), false));
    }
    NotifyLibraryChanged(type, IndexOf(type), OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return true;
}

void OcaLibraryManager::RemoveLibrary(OcaLibrary const &library)
{
    OcaLibVolType type = OCALIBVOLTYPE_NONE;
    OcaStatus const status = library.GetDataType(type);
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to retrieve library type from library (rc = %d)",
                      static_cast<int>(status));
        return;
    }
    {
        MutexGuard guard(*this);
        Libraries *libraries = LibrariesOf(type);
        if (libraries == nullptr) {
            return;
        }
        auto const found = libraries->find(library.GetObjectNumber());
        if (found == libraries->end() || found->second.GetLibrary() != &library) {
            return;
        }
        libraries->erase(found);
    }
    NotifyLibraryChanged(type, IndexOf(type), OCAPROPERTYCHANGETYPE_ITEM_DELETED);
}

void OcaLibraryManager::NotifyLibraryChanged(OcaLibVolType type, PropertyIndex index,
                                             OcaPropertyChangeType changeType)
{
    OcaList<unsigned int> libraries;
    {
        MutexGuard guard(*this);
        if (InternalGetLibraryList(type, libraries) != OCASTATUS_OK) {
            return;
        }
    }
    ReportPropertyChanged(OcaPropertyID(3, static_cast<unsigned short>(index)), libraries,
                          changeType);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibraryManager, PatchLibraries, 3, 1, OCABASEDATATYPE_NONE, 0, 0,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibraryManager, ParsetLibraries, 3, 2, OCABASEDATATYPE_NONE, 0, 0,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaLibraryManager, CurrentPatch, 3, 3, OCABASEDATATYPE_NONE, 3, 5, 3,
                               6)
