#include "OcaBlockFactory.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <algorithm>

namespace {
OcaMethodHandler<OcaBlockFactory> const factoryMethods[] = {
    &OcaMethodEntry<&OcaBlockFactory::DefineProtoPort>,
    &OcaMethodEntry<&OcaBlockFactory::UndefineProtoPort>,
    &OcaMethodEntry<&OcaBlockFactory::GetProtoPorts>,
    &OcaClassAndParametersEntry<OcaBlockFactory, &OcaBlockFactory::DefineProtoMember>,
    &OcaMethodEntry<&OcaBlockFactory::DefineProtoMemberUsingFactory>,
    &OcaMethodEntry<&OcaBlockFactory::UndefineProtoMember>,
    &OcaMethodEntry<&OcaBlockFactory::GetProtoMembers>,
    &OcaMethodEntry<&OcaBlockFactory::DefineProtoSignalPath>,
    &OcaMethodEntry<&OcaBlockFactory::UndefineProtoSignalPath>,
    &OcaMethodEntry<&OcaBlockFactory::GetProtoSignalPaths>,
};
} // namespace

bool proto_port_id_comparator::operator()(OcaProtoPortID const &a, OcaProtoPortID const &b) const
{
    if (a.GetIndex() != b.GetIndex()) {
        return a.GetIndex() < b.GetIndex();
    }
    return a.GetMode() < b.GetMode();
}

OcaBlockFactory::ProtoMember::ProtoMember(OcaClassID const &classID,
                                          std::unique_ptr<OcaRootConstructionParameters> parameters)
    : m_classID(classID)
    , m_parameters(std::move(parameters))
{ }

OcaBlockFactory::ProtoMember::~ProtoMember() = default;

OcaBlockFactory::OcaBlockFactory(unsigned int objectNumber, bool lockable, OcaString const &role)
    : OcaWorker(objectNumber, lockable, role, OcaList<OcaPort>())
{ }

OcaBlockFactory::~OcaBlockFactory()
{
    MutexGuard guard(*this);
    m_protoPorts.Clear();
    m_usedProtoPortIndexes.clear();
    m_protoMembers.clear();
    m_factoryProtoMembers.clear();
    m_protoSignalPaths.Clear();
}

OcaStatus OcaBlockFactory::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                   unsigned short sessionID, OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters,
                                   OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaBlockFactory, OcaWorker>(*this, call,
                                                        OcaMakeMethodTable(factoryMethods));
}

OcaClassID const &OcaBlockFactory::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaBlockFactory::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaBlockFactory::SetEnabledValue(bool)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::SetLatencyValue(float)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::AddPortValue(OcaPortID const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::DeletePortValue(OcaPortID const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaBlockFactory::DefineProtoPort(OcaString const &name, OcaPortMode mode,
                                           OcaProtoPortID &protoPortID)
{
    MutexGuard guard(*this);
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    unsigned short const start = m_lastProtoPortIndex;
    do {
        ++m_lastProtoPortIndex;
        if (m_lastProtoPortIndex == 0) {
            m_lastProtoPortIndex = 1;
        }
        if (m_usedProtoPortIndexes.count(m_lastProtoPortIndex) == 0) {
            protoPortID = OcaProtoPortID(mode, m_lastProtoPortIndex);
            m_protoPorts.Add(OcaProtoPort(0, protoPortID, name));
            m_usedProtoPortIndexes[m_lastProtoPortIndex] = true;
            OcaList<OcaProtoPort> const ports = m_protoPorts;
            guard.Release();
            ReportPropertyChanged(OcaPropertyID(3, 1), ports, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
            return OCASTATUS_OK;
        }
    } while (m_lastProtoPortIndex != start);
    OCA_LOG_ERROR("%s", "All port indexes are in use");
    return OCASTATUS_INVALID_REQUEST;
}

OcaStatus OcaBlockFactory::UndefineProtoPort(OcaProtoPortID const &protoPortID)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    std::vector<unsigned short> pathIDs;
    {
        MutexGuard guard(*this);
        auto const &ports = m_protoPorts.GetItems();
        if (std::none_of(ports.begin(), ports.end(), [&](OcaProtoPort const &port) {
                return port.GetProtoID() == protoPortID;
            })) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        // Only the paths at this port of the block itself; a member's port may share the ID.
        auto const atPort = [&](OcaProtoPort const &end) {
            return end.GetOwner() == 0 && end.GetProtoID() == protoPortID;
        };
        for (auto const &entry : m_protoSignalPaths.GetEntries()) {
            if (atPort(entry.second.GetSourceProtoPort()) ||
                atPort(entry.second.GetSinkProtoPort())) {
                pathIDs.push_back(entry.first);
            }
        }
    }
    for (unsigned short const pathID : pathIDs) {
        OcaStatus const status = UndefineProtoSignalPath(pathID);
        if (status != OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to delete signal path with index %u",
                          static_cast<unsigned int>(pathID));
            return status;
        }
    }
    MutexGuard guard(*this);
    std::vector<OcaProtoPort> remaining;
    for (OcaProtoPort const &port : m_protoPorts.GetItems()) {
        if (!(port.GetProtoID() == protoPortID)) {
            remaining.push_back(port);
        }
    }
    if (remaining.size() == m_protoPorts.GetItems().size()) {
        // Undefined by another request meanwhile.
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    m_protoPorts.Clear();
    for (OcaProtoPort const &port : remaining) {
        m_protoPorts.Add(port);
    }
    m_usedProtoPortIndexes.erase(protoPortID.GetIndex());
    OcaList<OcaProtoPort> const ports = m_protoPorts;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), ports, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::GetProtoPorts(OcaList<OcaProtoPort> &protoPorts) const
{
    return ReadMember(m_protoPorts, protoPorts);
}

OcaStatus OcaBlockFactory::DefineProtoMember(OcaClassID const &classID, unsigned int byteCount,
                                             unsigned char const *parameters,
                                             IOcaReader const &reader,
                                             unsigned int &protoObjectNumber)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    {
        MutexGuard guard(*this);
        if (m_lastProtoMemberNumber == 0xFFFFFFFFu) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
    }
    OcaRootConstructionParameters *created = nullptr;
    OcaStatus const status =
        CreateProtoMemberParameters(classID, byteCount, parameters, reader, created);
    std::unique_ptr<OcaRootConstructionParameters> record(created);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (record == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    MutexGuard guard(*this);
    if (m_lastProtoMemberNumber == 0xFFFFFFFFu) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    ++m_lastProtoMemberNumber;
    m_protoMembers.emplace(m_lastProtoMemberNumber,
                           std::make_shared<ProtoMember const>(classID, std::move(record)));
    protoObjectNumber = m_lastProtoMemberNumber;
    guard.Release();
    ReportProtoMembers(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::DefineProtoMemberUsingFactory(unsigned int factoryObjectNumber,
                                                         unsigned int &protoObjectNumber)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    MutexGuard guard(*this);
    if (m_lastProtoMemberNumber == 0xFFFFFFFFu) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    ++m_lastProtoMemberNumber;
    m_factoryProtoMembers.emplace(m_lastProtoMemberNumber, factoryObjectNumber);
    protoObjectNumber = m_lastProtoMemberNumber;
    guard.Release();
    ReportProtoMembers(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::UndefineProtoMember(unsigned int protoObjectNumber)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    std::shared_ptr<ProtoMember const> removed;
    {
        MutexGuard guard(*this);
        auto const found = m_protoMembers.find(protoObjectNumber);
        if (found != m_protoMembers.end()) {
            removed = std::move(found->second);
            m_protoMembers.erase(found);
        } else if (m_factoryProtoMembers.erase(protoObjectNumber) == 0) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
    }
    removed.reset();
    ReportProtoMembers(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::GetProtoMembers(OcaList<OcaProtoObjectIdentification> &protoMembers) const
{
    MutexGuard guard(*this);
    protoMembers.Clear();
    for (auto const &entry : m_protoMembers) {
        protoMembers.Add(OcaProtoObjectIdentification(entry.first, entry.second->m_classID));
    }
    for (auto const &entry : m_factoryProtoMembers) {
        protoMembers.Add(OcaProtoObjectIdentification(entry.first, OcaClassIDOf<OcaBlock::CLASS_ID>()));
    }
    return OCASTATUS_OK;
}

bool OcaBlockFactory::IsProtoMember(unsigned int owner) const
{
    return m_protoMembers.count(owner) != 0 || m_factoryProtoMembers.count(owner) != 0;
}

OcaStatus OcaBlockFactory::DefineProtoSignalPath(OcaProtoSignalPath const &path,
                                                 unsigned short &protoPathID)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    MutexGuard guard(*this);
    if (m_lastProtoSignalPathID == 0xFFFF) {
        return OCASTATUS_INVALID_REQUEST;
    }
    auto const &entries = m_protoSignalPaths.GetEntries();
    if (std::any_of(entries.begin(), entries.end(),
                    [&](auto const &entry) { return entry.second == path; })) {
        return OCASTATUS_INVALID_REQUEST;
    }
    unsigned int const source = path.GetSourceProtoPort().GetOwner();
    unsigned int const sink = path.GetSinkProtoPort().GetOwner();
    if (source != 0 && sink != 0 && !IsProtoMember(source) && !IsProtoMember(sink)) {
        return OCASTATUS_INVALID_REQUEST;
    }
    ++m_lastProtoSignalPathID;
    m_protoSignalPaths.Add(
        OcaMapItem<unsigned short, OcaProtoSignalPath>(m_lastProtoSignalPathID, path));
    protoPathID = m_lastProtoSignalPathID;
    guard.Release();
    ReportProtoSignalPaths(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::UndefineProtoSignalPath(unsigned short protoPathID)
{
    if (!IsDefinitionSupported()) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    {
        MutexGuard guard(*this);
        if (m_protoSignalPaths.GetEntries().count(protoPathID) == 0) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        m_protoSignalPaths.Remove(protoPathID);
    }
    ReportProtoSignalPaths(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaBlockFactory::GetProtoSignalPaths(ProtoSignalPaths &paths) const
{
    return ReadMember(m_protoSignalPaths, paths);
}

void OcaBlockFactory::ReportProtoMembers(OcaPropertyChangeType changeType)
{
    OcaList<OcaProtoObjectIdentification> members;
    GetProtoMembers(members);
    ReportPropertyChanged(OcaPropertyID(3, 2), members, changeType);
}

void OcaBlockFactory::ReportProtoSignalPaths(OcaPropertyChangeType changeType)
{
    ProtoSignalPaths paths;
    GetProtoSignalPaths(paths);
    ReportPropertyChanged(OcaPropertyID(3, 3), paths, changeType);
}

OcaStatus OcaBlockFactory::CreateBlockInstance(OcaBlock &parent, unsigned int objectNumber,
                                               std::unique_ptr<OcaBlock> &block)
{
    block.reset();
    std::vector<unsigned int> chain;
    if (auto const *parentBlock = dynamic_cast<FactoryBlock const *>(&parent)) {
        chain = parentBlock->GetFactoryChain();
    }
    if (std::find(chain.begin(), chain.end(), GetObjectNumber()) != chain.end()) {
        OCA_LOG_ERROR("Recursion in use of OcaBlockFactory %u detected", GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    chain.push_back(GetObjectNumber());
    Prototype prototype;
    {
        MutexGuard guard(*this);
        prototype.ports = m_protoPorts;
        prototype.members = m_protoMembers;
        prototype.factoryMembers = m_factoryProtoMembers;
        prototype.paths = m_protoSignalPaths;
    }
    // Built without the factory's mutex: the build takes the root block's and the new
    // block's mutexes, and a block takes its members' (this factory may be one) while it
    // holds its own.
    auto built = std::make_unique<FactoryBlock>(objectNumber, *this, std::move(chain));
    built->Build(prototype);
    if (!built->IsComplete()) {
        return OCASTATUS_DEVICE_ERROR;
    }
    block = std::move(built);
    return OCASTATUS_OK;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlockFactory, ProtoPorts, 3, 1, OCABASEDATATYPE_NONE, 3, 3, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlockFactory, ProtoMembers, 3, 2, OCABASEDATATYPE_NONE, 3, 7, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBlockFactory, ProtoSignalPaths, 3, 3, OCABASEDATATYPE_NONE, 3,
                               10, 0, 0)
