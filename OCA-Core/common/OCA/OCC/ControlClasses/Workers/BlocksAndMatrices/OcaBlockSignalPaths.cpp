// The signal paths of OcaBlock.
#include "OcaBlock.h"

#include "OcaDeviceManager.h"

#include <algorithm>

unsigned short OcaBlock::m_lastSignalPathID = 0;
OcaBlock::ISignalPathDelegate *OcaBlock::m_signalPathDelegate = nullptr;

namespace {
bool EndsAt(OcaPort const &port, unsigned int objectNumber, OcaPortID const &portID)
{
    return port.GetOwner() == objectNumber && port.GetID() == portID;
}

bool Contains(OcaBlock::SignalPaths const &paths, OcaSignalPath const &path)
{
    auto const &entries = paths.GetEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](auto const &entry) { return entry.second == path; });
}
} // namespace

bool OcaBlock::RegisterSignalPathHandler(ISignalPathDelegate &signalPathDelegate)
{
    return RegisterDelegate(m_signalPathDelegate, signalPathDelegate);
}

bool OcaBlock::UnregisterSignalPathHandler(ISignalPathDelegate const &signalPathDelegate)
{
    return UnregisterDelegate(m_signalPathDelegate, signalPathDelegate);
}

OcaBlock::ISignalPathDelegate *OcaBlock::GetSignalPathDelegate()
{
    return ReadDelegate(m_signalPathDelegate);
}

bool OcaBlock::HasPathEnd(OcaPort const &end) const
{
    unsigned int const owner = end.GetOwner();
    OcaRoot const *object = nullptr;
    if (m_resolvesOwnPathEnds) {
        object = owner == GetObjectNumber() ? this : GetObject(owner);
    }
    if (object == nullptr) {
        object = GetRootBlock()->GetObject(owner);
    }
    auto const *worker = dynamic_cast<OcaWorker const *>(object);
    OcaPort port;
    return worker != nullptr && worker->GetPort(end.GetID(), port);
}

unsigned short OcaBlock::TakeSignalPathID()
{
    MutexGuard guard(*GetRootBlock());
    if (m_lastSignalPathID == 0xFFFF) {
        return 0;
    }
    return ++m_lastSignalPathID;
}

void OcaBlock::ReportSignalPaths(SignalPaths const &paths, OcaPropertyChangeType changeType)
{
    ReportPropertyChanged(OcaPropertyID(3, 3), paths, changeType);
}

OcaStatus OcaBlock::AddSignalPath(OcaSignalPath const &path, bool local, unsigned short &pathID)
{
    ISignalPathDelegate *signalPathDelegate = GetSignalPathDelegate();
    if (signalPathDelegate == nullptr && !local) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    {
        MutexGuard rootGuard(*GetRootBlock());
        if (m_lastSignalPathID == 0xFFFF) {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    {
        MutexGuard guard(*this);
        if (Contains(m_signalPaths, path) ||
            (m_members.count(path.GetSourcePort().GetOwner()) == 0 &&
             m_members.count(path.GetSinkPort().GetOwner()) == 0)) {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    if (!HasPathEnd(path.GetSourcePort()) || !HasPathEnd(path.GetSinkPort())) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (signalPathDelegate != nullptr) {
        OcaStatus const status = signalPathDelegate->AddSignalPathValue(*this, path);
        if (status != OCASTATUS_OK) {
            return status;
        }
    }
    unsigned short const newID = TakeSignalPathID();
    MutexGuard guard(*this);
    // An equal path may have been added meanwhile: the second of two requests is refused.
    if (newID == 0 || Contains(m_signalPaths, path)) {
        guard.Release();
        if (signalPathDelegate != nullptr) {
            signalPathDelegate->DeleteSignalPathValue(*this, path);
        }
        return OCASTATUS_INVALID_REQUEST;
    }
    m_signalPaths.Add(OcaMapItem<unsigned short, OcaSignalPath>(newID, path));
    SignalPaths const paths = m_signalPaths;
    guard.Release();
    pathID = newID;
    if (OcaDeviceManager::GetInstance()->GetOperationalState() != OcaDeviceManager::Initializing) {
        ReportSignalPaths(paths, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::DeleteSignalPath(unsigned short pathID, bool local)
{
    ISignalPathDelegate *signalPathDelegate = GetSignalPathDelegate();
    if (signalPathDelegate == nullptr && !local) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaSignalPath path;
    {
        MutexGuard guard(*this);
        auto const found = m_signalPaths.GetEntries().find(pathID);
        if (found == m_signalPaths.GetEntries().end()) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        path = found->second;
    }
    if (signalPathDelegate != nullptr) {
        OcaStatus const status = signalPathDelegate->DeleteSignalPathValue(*this, path);
        if (status != OCASTATUS_OK) {
            return status;
        }
    }
    MutexGuard guard(*this);
    if (m_signalPaths.GetEntries().count(pathID) == 0) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    m_signalPaths.Remove(pathID);
    SignalPaths const paths = m_signalPaths;
    guard.Release();
    if (OcaDeviceManager::GetInstance()->GetOperationalState() != OcaDeviceManager::ShuttingDown) {
        ReportSignalPaths(paths, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaBlock::GetSignalPaths(SignalPaths &paths) const
{
    return ReadMember(m_signalPaths, paths);
}

OcaStatus OcaBlock::GetSignalPathsRecursive(SignalPaths &paths) const
{
    MutexGuard guard(*this);
    for (auto const &entry : m_signalPaths.GetEntries()) {
        paths.Add(OcaMapItem<unsigned short, OcaSignalPath>(entry.first, entry.second));
    }
    for (OcaBlock const *block : m_memberBlocks) {
        block->GetSignalPathsRecursive(paths);
    }
    return OCASTATUS_OK;
}

void OcaBlock::OnPortDeleted(unsigned int objectNumber, OcaPortID const &portID)
{
    MutexGuard guard(*this);
    unsigned short last = 0;
    bool first = true;
    while (true) {
        auto const &entries = m_signalPaths.GetEntries();
        auto it = first ? entries.begin() : entries.upper_bound(last);
        while (it != entries.end() && !EndsAt(it->second.GetSourcePort(), objectNumber, portID) &&
               !EndsAt(it->second.GetSinkPort(), objectNumber, portID)) {
            ++it;
        }
        if (it == entries.end()) {
            return;
        }
        last = it->first;
        first = false;
        m_signalPaths.Remove(last);
        SignalPaths const paths = m_signalPaths;
        guard.Release();
        ReportSignalPaths(paths, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
        guard.Take();
    }
}
