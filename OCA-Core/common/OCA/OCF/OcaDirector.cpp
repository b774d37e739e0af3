#include "OcaDirector.h"

#include "OcaBuilder.h"

OcaDirector::OcaDirector(OcaBuilder &builder, unsigned short numberOfEvents, bool libraryFlag,
                         bool secureControl)
    : m_builder(builder)
    , m_numberOfEvents(numberOfEvents)
    , m_libraryFlag(libraryFlag)
    , m_secureControl(secureControl)
{ }

bool OcaDirector::ConstructObjects() const
{
    return m_builder.BuildRootBlock() && m_builder.BuildDeviceManager() &&
        m_builder.BuildDeviceTimeManager() && m_builder.BuildSecurityManager(m_secureControl) &&
        m_builder.BuildFirmwareManager() && m_builder.BuildPowerManager() &&
        m_builder.BuildSubscriptionManager(m_numberOfEvents) && m_builder.BuildNetworkManager() &&
        m_builder.BuildMediaClockManager() && m_builder.BuildLibraryManager(m_libraryFlag) &&
        m_builder.BuildAudioProcessingManager();
}

bool OcaDirector::DestructObjects() const
{
    return m_builder.DestroyAudioProcessingManager() && m_builder.DestroyLibraryManager() &&
        m_builder.DestroyMediaClockManager() && m_builder.DestroyNetworkManager() &&
        m_builder.DestroySubscriptionManager() && m_builder.DestroyPowerManager() &&
        m_builder.DestroyFirmwareManager() && m_builder.DestroySecurityManager() &&
        m_builder.DestroyDeviceTimeManager() && m_builder.DestroyDeviceManager() &&
        m_builder.DestroyRootBlock();
}
