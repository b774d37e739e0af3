#include "OcaBlock.h"

#include "OcaAgent.h"
#include "OcaDeviceManager.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcaUnlockedWalk.h"
#include "OcfLog.h"

#include <algorithm>

OcaBlock *OcaBlock::m_pRootBlock = nullptr;
OcaObjectIndex OcaBlock::m_objectIndex;
unsigned int OcaBlock::m_lastObjectNumber = 4095;

namespace {
constexpr unsigned int LAST_FIXED_OBJECT_NUMBER = 4095;

OcaStatus ConstructMemberUsingFactoryMethod(OcaBlock &self, OcaMethodCall const &call)
{
    unsigned int factoryObjectNumber = 0;
    if (!OcaReadInputs(call, factoryObjectNumber)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    unsigned int objectNumber = 0;
    OcaStatus const status = self.ConstructMemberUsingFactory(factoryObjectNumber, objectNumber);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call, objectNumber);
}

OcaStatus AddSignalPathMethod(OcaBlock &self, OcaMethodCall const &call)
{
    OcaSignalPath path;
    if (!OcaReadInputs(call, path)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    unsigned short pathID = 0;
    OcaStatus const status = self.AddSignalPath(path, false, pathID);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call, pathID);
}

OcaStatus DeleteSignalPathMethod(OcaBlock &self, OcaMethodCall const &call)
{
    unsigned short pathID = 0;
    if (!OcaReadInputs(call, pathID)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = self.DeleteSignalPath(pathID, false);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaBlock> const blockMethods[] = {
    &OcaMethodEntry<&OcaBlock::GetType>,
    &OcaClassAndParametersEntry<OcaBlock, &OcaBlock::ConstructMember>,
    &ConstructMemberUsingFactoryMethod,
    &OcaMethodEntry<&OcaBlock::DeleteMember>,
    &OcaMethodEntry<&OcaBlock::GetMembers>,
    &OcaMethodEntry<&OcaBlock::GetMembersRecursive>,
    &AddSignalPathMethod,
    &DeleteSignalPathMethod,
    &OcaMethodEntry<&OcaBlock::GetSignalPaths>,
    &OcaMethodEntry<&OcaBlock::GetSignalPathsRecursive>,
    &OcaMethodEntry<&OcaBlock::GetMostRecentParamSetIdentifier>,
    &OcaMethodEntry<&OcaBlock::ApplyParamSet>,
    &OcaMethodEntry<&OcaBlock::GetCurrentParamSetData>,
    &OcaMethodEntry<&OcaBlock::StoreCurrentParamSetData>,
};

OcaDeviceManager::OperationalState OperationalState()
{
    return OcaDeviceManager::GetInstance()->GetOperationalState();
}
} // namespace

OcaBlock::OcaBlock(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaList<OcaPort> const &ports, unsigned int type)
    : OcaWorker(objectNumber, lockable, role, ports)
    , m_type(type)
{ }

OcaBlock::~OcaBlock()
{
    // Members built by this block go first; each leaves the block on its way out.
    std::map<unsigned int, std::unique_ptr<OcaRoot>> constructed;
    {
        MutexGuard guard(*this);
        constructed.swap(m_constructedMembers);
    }
    for (auto &entry : constructed) {
        RemoveObject(entry.first);
        entry.second.reset();
    }
    if (this == m_pRootBlock) {
        m_objectIndex.Clear();
    } else if (m_pRootBlock != nullptr) {
        // A block that goes while in the tree takes its members out of the index.
        std::vector<IndexEntry> entries;
        CollectTree(*this, entries);
        MutexGuard rootGuard(*m_pRootBlock);
        if (InRootTree()) {
            for (auto const &entry : entries) {
                m_objectIndex.Erase(entry.first, entry.second);
            }
        }
    }
    // The device's own objects stay alive, without an owner.
    MutexGuard guard(*this);
    OcaWalkUnlocked(m_members, guard, [](OcaRoot *member) {
        if (auto *agent = dynamic_cast<OcaAgent *>(member)) {
            agent->SetOwner(nullptr);
        } else if (auto *worker = dynamic_cast<OcaWorker *>(member)) {
            worker->SetOwner(nullptr);
        }
    });
    m_members.clear();
    m_memberBlocks.clear();
    m_signalPaths.Clear();
}

OcaBlock *OcaBlock::GetRootBlock()
{
    if (m_pRootBlock == nullptr) {
        m_pRootBlock = new OcaBlock(ROOT_BLOCK_OBJECT_NUMBER, true, OcaString("RootBlock"),
                                    OcaList<OcaPort>(), 1);
    }
    return m_pRootBlock;
}

void OcaBlock::FreeRootBlock()
{
    delete m_pRootBlock;
    m_pRootBlock = nullptr;
}

unsigned int OcaBlock::GetNewObjectNumber()
{
    OcaBlock const *root = GetRootBlock();
    MutexGuard guard(*root);
    if (m_lastObjectNumber < LAST_FIXED_OBJECT_NUMBER) {
        return 0;
    }
    ++m_lastObjectNumber;
    return m_lastObjectNumber;
}

OcaStatus OcaBlock::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                            unsigned short sessionID, OcaMethodID const &methodID,
                            OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaBlock, OcaWorker>(*this, call, OcaMakeMethodTable(blockMethods));
}

OcaClassID const &OcaBlock::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaBlock::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaBlock::SetEnabledValue(bool)
{
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::SetLatencyValue(float)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlock::GetType(unsigned int &type) const
{
    return ReadMember(m_type, type);
}

void OcaBlock::SessionLost(unsigned short sessionID)
{
    MutexGuard guard(*this);
    OcaWalkUnlocked(m_members, guard, [&](OcaRoot *member) { member->SessionLost(sessionID); });
    guard.Release();
    OcaRoot::SessionLost(sessionID);
}

bool OcaBlock::AddObject(OcaRoot &object)
{
    unsigned int const number = object.GetObjectNumber();
    if (number == ROOT_BLOCK_OBJECT_NUMBER || number == GetObjectNumber()) {
        return false;
    }
    unsigned int owner = 0;
    auto *agent = dynamic_cast<OcaAgent *>(&object);
    auto *worker = dynamic_cast<OcaWorker *>(&object);
    if (agent != nullptr) {
        agent->GetOwner(owner);
        if (owner != 0) {
            OCA_LOG_WARNING("Agent with object number %u is already owned by block with object "
                            "number %u",
                            number, owner);
            return false;
        }
    } else if (worker != nullptr) {
        worker->GetOwner(owner);
        if (owner != 0) {
            OCA_LOG_WARNING("Worker with object number %u is already owned by block with "
                            "object number %u",
                            number, owner);
            return false;
        }
    } else {
        return false;
    }
    std::vector<IndexEntry> entries;
    CollectTree(object, entries);
    {
        MutexGuard guard(*this);
        if (!m_members.emplace(number, &object).second) {
            OCA_LOG_WARNING("Object with object number %u is already a member of block %u", number,
                            GetObjectNumber());
            return false;
        }
        if (auto *block = dynamic_cast<OcaBlock *>(&object)) {
            m_memberBlocks.push_back(block);
        }
    }
    bool unique = true;
    {
        // Numbers are unique in the device: one already in the root block's tree is refused.
        MutexGuard rootGuard(*GetRootBlock());
        if (InRootTree()) {
            for (auto const &entry : entries) {
                if (m_objectIndex.Contains(entry.first)) {
                    OCA_LOG_WARNING("Object number %u is in use in the device already",
                                    entry.first);
                    unique = false;
                    break;
                }
            }
            if (unique) {
                for (auto const &entry : entries) {
                    m_objectIndex.Insert(entry.first, entry.second);
                }
            }
        }
        if (unique) {
            m_lastObjectNumber = std::max(m_lastObjectNumber, number);
        }
    }
    if (!unique) {
        MutexGuard guard(*this);
        m_members.erase(number);
        auto const block = std::find(m_memberBlocks.begin(), m_memberBlocks.end(), &object);
        if (block != m_memberBlocks.end()) {
            m_memberBlocks.erase(block);
        }
        return false;
    }
    if (OperationalState() != OcaDeviceManager::Initializing) {
        ReportMembers(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
    if (agent != nullptr) {
        agent->SetOwner(this);
    } else {
        worker->SetOwner(this);
    }
    return true;
}

void OcaBlock::RemoveObject(unsigned int objectNumber)
{
    OcaRoot *member = nullptr;
    {
        MutexGuard guard(*this);
        auto const found = m_members.find(objectNumber);
        if (found == m_members.end()) {
            return;
        }
        member = found->second;
    }
    if (auto *agent = dynamic_cast<OcaAgent *>(member)) {
        agent->SetOwner(nullptr);
    } else if (auto *worker = dynamic_cast<OcaWorker *>(member)) {
        worker->SetOwner(nullptr);
        OcaList<OcaPort> ports;
        worker->GetPorts(ports);
        for (OcaPort const &port : ports.GetItems()) {
            OnPortDeleted(objectNumber, port.GetID());
        }
    }
    {
        MutexGuard guard(*this);
        auto const block = std::find_if(m_memberBlocks.begin(), m_memberBlocks.end(),
                                        [&](OcaBlock *b) { return b == member; });
        if (block != m_memberBlocks.end()) {
            m_memberBlocks.erase(block);
        }
        m_members.erase(objectNumber);
    }
    {
        std::vector<IndexEntry> entries;
        CollectTree(*member, entries);
        MutexGuard rootGuard(*GetRootBlock());
        if (InRootTree()) {
            for (auto const &entry : entries) {
                m_objectIndex.Erase(entry.first);
            }
        }
    }
    if (OperationalState() != OcaDeviceManager::ShuttingDown) {
        ReportMembers(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
}

void OcaBlock::ReportMembers(OcaPropertyChangeType changeType)
{
    OcaList<OcaObjectIdentification> members;
    if (GetMembers(members) != OCASTATUS_OK) {
        if (changeType == OCAPROPERTYCHANGETYPE_ITEM_ADDED) {
            OCA_LOG_WARNING("%s", "Unable to retrieve new list of members after addition");
        } else {
            OCA_LOG_WARNING("%s", "Unable to retrieve new list of members after removal");
        }
        return;
    }
    ReportPropertyChanged(OcaPropertyID(3, 2), members, changeType);
}

OcaRoot *OcaBlock::GetObject(unsigned int objectNumber) const
{
    if (objectNumber == 0) {
        return nullptr;
    }
    if (objectNumber == ROOT_BLOCK_OBJECT_NUMBER) {
        return m_pRootBlock;
    }
    MutexGuard guard(*this);
    if (this == m_pRootBlock) {
        return m_objectIndex.Find(objectNumber);
    }
    auto const found = m_members.find(objectNumber);
    if (found != m_members.end()) {
        return found->second;
    }
    for (OcaBlock const *block : m_memberBlocks) {
        if (OcaRoot *object = block->GetObject(objectNumber)) {
            return object;
        }
    }
    return nullptr;
}

void OcaBlock::CollectTree(OcaRoot &object, std::vector<IndexEntry> &entries) const
{
    entries.emplace_back(object.GetObjectNumber(), &object);
    auto const *block = dynamic_cast<OcaBlock const *>(&object);
    if (block == nullptr) {
        return;
    }
    std::vector<OcaRoot *> members;
    {
        MutexGuard guard(*block);
        for (auto const &entry : block->m_members) {
            members.push_back(entry.second);
        }
    }
    for (OcaRoot *member : members) {
        CollectTree(*member, entries);
    }
}

bool OcaBlock::InRootTree() const
{
    if (this == m_pRootBlock) {
        return true;
    }
    return m_objectIndex.Find(GetObjectNumber()) == this;
}

OcaStatus OcaBlock::GetMembers(OcaList<OcaObjectIdentification> &members) const
{
    MutexGuard guard(*this);
    members.Clear();
    for (auto const &entry : m_members) {
        OcaClassIdentification identification;
        if (entry.second->GetClassIdentification(identification) != OCASTATUS_OK) {
            return OCASTATUS_DEVICE_ERROR;
        }
        members.Add(OcaObjectIdentification(entry.first, identification));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetMembersRecursive(OcaList<OcaBlockMember> &members) const
{
    OcaList<OcaObjectIdentification> own;
    OcaStatus status = GetMembers(own);
    if (status != OCASTATUS_OK) {
        return status;
    }
    for (OcaObjectIdentification const &member : own.GetItems()) {
        members.Add(OcaBlockMember(member, GetObjectNumber()));
    }
    MutexGuard guard(*this);
    for (OcaBlock const *block : m_memberBlocks) {
        status = block->GetMembersRecursive(members);
        if (status != OCASTATUS_OK) {
            return status;
        }
    }
    return OCASTATUS_OK;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlock, Type, 3, 1, OCABASEDATATYPE_UINT32, 3, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlock, Members, 3, 2, OCABASEDATATYPE_NONE, 3, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlock, SignalPaths, 3, 3, OCABASEDATATYPE_NONE, 3, 9, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlock, MostRecentParamSetIdentifier, 3, 4, OCABASEDATATYPE_NONE,
                               3, 11, 3, 12)
