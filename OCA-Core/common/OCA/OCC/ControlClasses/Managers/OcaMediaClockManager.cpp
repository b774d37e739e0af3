#include "OcaMediaClockManager.h"

#include "OcaMediaClock.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaMediaClockManager> const mediaClockManagerMethods[] = {
    &OcaMethodEntry<&OcaMediaClockManager::GetClocks>,
};
} // namespace

OcaMediaClockManager *OcaMediaClockManager::GetInstance()
{
    return OcaSingleton<OcaMediaClockManager>::Get();
}

void OcaMediaClockManager::FreeInstance()
{
    OcaSingleton<OcaMediaClockManager>::Free();
}

OcaMediaClockManager::OcaMediaClockManager()
    : OcaManager(OBJECT_NUMBER, OcaString("MediaClockManager"), OcaString("MediaClockManager"))
    , m_clockTypeCounts { { OCAMEDIACLOCKTYPE_NONE, 0 },
                          { OCAMEDIACLOCKTYPE_INTERNAL, 0 },
                          { OCAMEDIACLOCKTYPE_NETWORK, 0 },
                          { OCAMEDIACLOCKTYPE_EXTERNAL, 0 } }
{ }

OcaMediaClockManager::~OcaMediaClockManager() = default;

OcaStatus OcaMediaClockManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                        unsigned short sessionID, OcaMethodID const &methodID,
                                        OcaMessageParameters const &parameters,
                                        OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaMediaClockManager, OcaManager>(
        *this, call, OcaMakeMethodTable(mediaClockManagerMethods));
}

OcaClassID const &OcaMediaClockManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaMediaClockManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

bool OcaMediaClockManager::Initialize()
{
    bool const result = OcaManager::Initialize();
    if (result) {
        MutexGuard guard(*this);
        m_initialized = true;
    }
    return result;
}

bool OcaMediaClockManager::Shutdown()
{
    {
        MutexGuard guard(*this);
        m_initialized = false;
    }
    return OcaManager::Shutdown();
}

OcaStatus OcaMediaClockManager::InternalGetClocks(OcaList<unsigned int> &clocks) const
{
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    clocks.Clear();
    for (auto const &entry : m_clocks) {
        clocks.Add(entry.first);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaMediaClockManager::GetClocks(OcaList<unsigned int> &clocks) const
{
    MutexGuard guard(*this);
    return InternalGetClocks(clocks);
}

int OcaMediaClockManager::GetClockTypeCount(OcaMediaClockType type) const
{
    MutexGuard guard(*this);
    auto const found = m_clockTypeCounts.find(type);
    return found != m_clockTypeCounts.end() ? found->second : 0;
}

void OcaMediaClockManager::InternalReportClocks(MutexGuard &guard,
                                                OcaPropertyChangeType changeType)
{
    OcaList<unsigned int> clocks;
    if (InternalGetClocks(clocks) != OCASTATUS_OK) {
        OCA_LOG_WARNING("%s", "Failed to retreive clock list");
        return;
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 2), clocks, changeType);
    guard.Take();
}

bool OcaMediaClockManager::AddMediaClock(OcaMediaClock &clock)
{
    MutexGuard guard(*this);
    unsigned int const objectNumber = clock.GetObjectNumber();
    if (m_clocks.count(objectNumber) != 0) {
        return false;
    }
    Entry &entry = m_clocks[objectNumber];
    entry = Entry { &clock, false, OCAMEDIACLOCKTYPE_NONE };
    OcaMediaClockType type = OCAMEDIACLOCKTYPE_NONE;
    if (clock.GetType(type) != OCASTATUS_OK) {
        return false;
    }
    entry.counted = true;
    entry.type = type;
    int const count = ++m_clockTypeCounts[type];
    bool const result = m_initialized;
    InternalReportClocks(guard, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    if (count == 1) {
        guard.Release();
        NotifySupportedClockTypesChanged(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
    return result;
}

void OcaMediaClockManager::RemoveMediaClock(OcaMediaClock const &clock)
{
    MutexGuard guard(*this);
    auto const found = m_clocks.find(clock.GetObjectNumber());
    if (found == m_clocks.end()) {
        return;
    }
    Entry const entry = found->second;
    m_clocks.erase(found);
    // The count follows the type the clock was counted under.
    bool const emptied = entry.counted && --m_clockTypeCounts[entry.type] == 0;
    InternalReportClocks(guard, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    if (emptied) {
        guard.Release();
        NotifySupportedClockTypesChanged(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
}

void OcaMediaClockManager::MediaClockTypeChanged(OcaMediaClock const &clock,
                                                 OcaMediaClockType type)
{
    MutexGuard guard(*this);
    auto const found = m_clocks.find(clock.GetObjectNumber());
    if (found == m_clocks.end() || found->second.clock != &clock ||
        (found->second.counted && found->second.type == type)) {
        return;
    }
    bool const emptied = found->second.counted && --m_clockTypeCounts[found->second.type] == 0;
    found->second.counted = true;
    found->second.type = type;
    bool const added = ++m_clockTypeCounts[type] == 1;
    guard.Release();
    if (emptied) {
        NotifySupportedClockTypesChanged(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
    if (added) {
        NotifySupportedClockTypesChanged(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
}

void OcaMediaClockManager::NotifySupportedClockTypesChanged(OcaPropertyChangeType changeType)
{
    MutexGuard guard(*this);
    OcaList<OcaMediaClockType> types;
    for (auto const &entry : m_clockTypeCounts) {
        if (entry.second > 0) {
            types.Add(entry.first);
        }
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), types, changeType);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClockManager, ClockSourceTypesSupported, 3, 1,
                               OCABASEDATATYPE_NONE, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClockManager, Clocks, 3, 2, OCABASEDATATYPE_NONE, 3, 1, 0, 0)
