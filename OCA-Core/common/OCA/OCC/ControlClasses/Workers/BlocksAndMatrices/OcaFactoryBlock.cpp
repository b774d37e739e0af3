// OcaBlockFactory::FactoryBlock: building a block from a prototype and tearing it down.
#include "OcaBlockFactory.h"

#include "OcfLog.h"

OcaBlockFactory::FactoryBlock::FactoryBlock(unsigned int objectNumber, OcaBlockFactory &factory,
                                            std::vector<unsigned int> factoryChain)
    : OcaBlock(objectNumber, true, OcaString(), OcaList<OcaPort>(), factory.GetObjectNumber())
    , m_factory(factory)
    , m_factoryChain(std::move(factoryChain))
{ }

OcaBlockFactory::FactoryBlock::~FactoryBlock()
{
    Teardown();
}

bool OcaBlockFactory::FactoryBlock::IsComplete() const
{
    return m_complete;
}

OcaStatus OcaBlockFactory::FactoryBlock::AddPortValue(OcaPortID const &portID)
{
    if (m_complete) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return m_factory.AddBlockPortValue(GetObjectNumber(), portID);
}

OcaStatus OcaBlockFactory::FactoryBlock::DeletePortValue(OcaPortID const &portID)
{
    if (m_complete) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    return m_factory.DeleteBlockPortValue(GetObjectNumber(), portID);
}

void OcaBlockFactory::FactoryBlock::Build(Prototype const &prototype)
{
    SetResolvesOwnPathEnds(true);
    m_complete = BuildPorts(prototype) && BuildMembers(prototype) && BuildPaths(prototype);
    SetResolvesOwnPathEnds(false);
}

bool OcaBlockFactory::FactoryBlock::BuildPorts(Prototype const &prototype)
{
    unsigned int position = 0;
    for (OcaProtoPort const &protoPort : prototype.ports.GetItems()) {
        OcaPortID portID;
        if (AddPort(protoPort.GetName(), protoPort.GetProtoID().GetMode(), portID) !=
            OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to add port %u to object %u", position, GetObjectNumber());
            return false;
        }
        m_portMap[protoPort.GetProtoID()] = portID;
        ++position;
    }
    return true;
}

bool OcaBlockFactory::FactoryBlock::BuildMembers(Prototype const &prototype)
{
    unsigned int const number = GetObjectNumber();
    for (auto const &entry : prototype.members) {
        unsigned int const objectNumber = GetNewObjectNumber();
        if (objectNumber == 0) {
            OCA_LOG_ERROR("No new object number available for proto %u in object %u", entry.first,
                          number);
            return false;
        }
        OcaRoot *created = nullptr;
        OcaStatus const status = m_factory.CreateMemberObject(
            entry.second->m_classID, objectNumber, *entry.second->m_parameters, created);
        std::unique_ptr<OcaRoot> object(created);
        if (status != OCASTATUS_OK || object == nullptr) {
            return false;
        }
        if (!AddObject(*object)) {
            object.reset();
            OCA_LOG_ERROR("Unable to add proto object %u to object %u", entry.first, number);
            return false;
        }
        m_protoObjects.push_back(std::move(object));
        m_memberMap[entry.first] = objectNumber;
    }
    for (auto const &entry : prototype.factoryMembers) {
        unsigned int objectNumber = 0;
        if (ConstructMemberUsingFactory(entry.second, objectNumber) != OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to add proto block %u to object %u", entry.second, number);
            return false;
        }
        m_memberMap[entry.first] = objectNumber;
    }
    return true;
}

bool OcaBlockFactory::FactoryBlock::BuildPaths(Prototype const &prototype)
{
    for (auto const &entry : prototype.paths.GetEntries()) {
        OcaPort source;
        OcaPort sink;
        if (GetActualPort(entry.second.GetSourceProtoPort(), source) != OCASTATUS_OK ||
            GetActualPort(entry.second.GetSinkProtoPort(), sink) != OCASTATUS_OK) {
            return false;
        }
        OcaSignalPath const path(source, sink);
        unsigned short pathID = 0;
        if (AddSignalPath(path, true, pathID) != OCASTATUS_OK ||
            m_factory.AddBlockSignalPathValue(GetObjectNumber(), path) != OCASTATUS_OK) {
            return false;
        }
    }
    return true;
}

OcaStatus OcaBlockFactory::FactoryBlock::GetActualPort(OcaProtoPort const &protoPort,
                                                       OcaPort &port) const
{
    unsigned int const number = GetObjectNumber();
    OcaProtoPortID const &protoID = protoPort.GetProtoID();
    if (protoPort.GetOwner() == 0) {
        auto const mapped = m_portMap.find(protoID);
        if (mapped == m_portMap.end()) {
            OCA_LOG_ERROR("No mapping found for proto port id with index %u in object %u",
                          static_cast<unsigned int>(protoID.GetIndex()), number);
            return OCASTATUS_DEVICE_ERROR;
        }
        port = OcaPort(number, mapped->second, protoPort.GetName());
        return OCASTATUS_OK;
    }
    auto const member = m_memberMap.find(protoPort.GetOwner());
    if (member == m_memberMap.end()) {
        OCA_LOG_ERROR("No mapping found for proto member %u in object %u", protoPort.GetOwner(),
                      number);
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaRoot *object = GetObject(member->second);
    if (object == nullptr) {
        OCA_LOG_ERROR("Member %u not found in object %u", member->second, number);
        return OCASTATUS_DEVICE_ERROR;
    }
    auto const *worker = dynamic_cast<OcaWorker const *>(object);
    if (worker == nullptr) {
        OCA_LOG_ERROR("Member %u is not a worker object", member->second);
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaList<OcaPort> ports;
    if (worker->GetPorts(ports) != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to retrieve ports from object %u", member->second);
        return OCASTATUS_DEVICE_ERROR;
    }
    for (OcaPort const &candidate : ports.GetItems()) {
        if (candidate.GetID().GetMode() == protoID.GetMode() &&
            candidate.GetID().GetIndex() == protoID.GetIndex()) {
            port = OcaPort(member->second, candidate.GetID(), protoPort.GetName());
            return OCASTATUS_OK;
        }
    }
    OCA_LOG_ERROR("Unable to find actual port in worker %u", member->second);
    return OCASTATUS_DEVICE_ERROR;
}

void OcaBlockFactory::FactoryBlock::Teardown()
{
    m_complete = false;
    unsigned int const number = GetObjectNumber();
    SignalPaths paths;
    if (GetSignalPaths(paths) != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve list of signal paths of object %u", number);
    } else {
        for (auto const &entry : paths.GetEntries()) {
            unsigned int const pathID = entry.first;
            if (m_factory.DeleteBlockSignalPathValue(number, entry.second) != OCASTATUS_OK) {
                OCA_LOG_WARNING("Unable to delete physycal signal path index %u of object %u",
                                pathID, number);
            }
            if (DeleteSignalPath(entry.first, true) != OCASTATUS_OK) {
                OCA_LOG_WARNING("Unable to delete signal path index %u of object %u", pathID,
                                number);
            }
        }
    }
    // Each leaves the block on its way out.
    m_protoObjects.clear();
    OcaList<OcaPort> ports;
    if (GetPorts(ports) != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve list of ports of object %u", number);
        return;
    }
    unsigned int position = 0;
    for (OcaPort const &port : ports.GetItems()) {
        if (DeletePort(port.GetID()) != OCASTATUS_OK) {
            OCA_LOG_WARNING("Unable to delete port %u of object %u", position, number);
        }
        ++position;
    }
}
