// The user preferences as the controller hands them on: at start, on a change, and the
// dedicated Ethernet-box addresses of the interface scan.
#include "Controller/AController.h"

#include "Controller/AWebUpdateSettings.h"
#include "Controller/CRemLib.h"
#include "DataModel/userPreferences.h"

namespace P7742::Controller {

using DataModel::CUserPreferences;

void AController::applyUserPreferencesAtStart()
{
    m_userPreferences->read();
    takeWebUpdatePreferences();
    if (m_remLib) {
        m_remLib->setMasterId(m_userPreferences->canMaster());
        m_remLib->setCanDataRate(m_userPreferences->canDataRate());
        m_remLib->setDeviceAccessLevel(accessLevelSelected());
    }
    updateRemLibDedicatedOstraAddr();
}

void AController::takeWebUpdatePreferences()
{
    // The hub keeps its schedule and firmware folder itself: the preferences show its values.
    if (!m_webUpdateSettings)
        return;
    m_userPreferences->setLocalFirmwarePath(m_webUpdateSettings->localFirmwarePath());
    m_userPreferences->setWebUpdateMode(m_webUpdateSettings->webUpdateMode());
    m_userPreferences->setDaysBetweenWebSearch(m_webUpdateSettings->daysBetweenWebSearch());
}

void AController::updateUserPreferences(const CUserPreferences *preferences)
{
    if (preferences == nullptr)
        return;
    const auto changed = preferences->changedMembers();
    const EAccessLevel level = preferences->accessLevelSelected();
    // The level goes through its own check below; everything else is taken over now.
    const EAccessLevel keptLevel = m_userPreferences->accessLevelSelected();
    *m_userPreferences = *preferences;
    m_userPreferences->setAccessLevelSelected(keptLevel);
    if (m_remLib && (changed & CUserPreferences::CM_CanMaster))
        m_remLib->setMasterId(m_userPreferences->canMaster());
    if (m_remLib && (changed & CUserPreferences::CM_CanDataRate))
        m_remLib->setCanDataRate(m_userPreferences->canDataRate());
    // The search schedule stays in the preferences object; the hub, when there is one, keeps
    // and stores it.
    if (m_webUpdateSettings && (changed & CUserPreferences::CM_DaysBetweenWebSearch))
        m_webUpdateSettings->setDaysBetweenWebSearch(m_userPreferences->daysBetweenWebSearch());
    if (m_webUpdateSettings && (changed & CUserPreferences::CM_WebUpdateMode))
        m_webUpdateSettings->setWebUpdateMode(m_userPreferences->webUpdateMode());
    // A new firmware folder: the hub takes and stores it, and its firmware list is searched.
    if (m_webUpdateSettings && (changed & CUserPreferences::CM_LocalFirmwarePath)
        && m_userPreferences->localFirmwarePath() != m_webUpdateSettings->localFirmwarePath()) {
        m_webUpdateSettings->setLocalFirmwarePath(m_userPreferences->localFirmwarePath());
        m_webUpdateSettings->localFirmwareSearch();
    }
    if (changed & CUserPreferences::CM_AccessLevelSelected)
        setAccessLevelSelected(level);
    if (changed & CUserPreferences::CM_DedicatedOstraAddr)
        updateRemLibDedicatedOstraAddr();
    // Palette 0 is night (style mode 1), any other day (2).
    if ((changed & CUserPreferences::CM_GraphicsColorPalette) && m_gui)
        m_gui->setColorMode(m_userPreferences->graphicsColorPalette() == 0 ? 1 : 2);
    if (changed)
        m_userPreferences->write();
}

void AController::updateRemLibDedicatedOstraAddr()
{
    if (!m_remLib)
        return;
    const QString type = QStringLiteral("Ostra");
    const QStringList library = m_remLib->listDedicatedInterfaceAddressForScan(type);
    QStringList wanted;
    for (const DataModel::CDedicatedOstraAddress &entry : m_userPreferences->listDedicatedOstraAddr())
        wanted.append(entry.address());
    for (const QString &address : qAsConst(wanted)) {
        if (!library.contains(address) && !m_remLib->addDedicatedInterfaceAddressForScan(type, address))
            qWarning("AController::updateRemLibDedicatedOstraAddr: failed to add the dedicated Ostra address '%s' in the RemLib!",
                     qPrintable(address));
    }
    for (const QString &address : library) {
        if (!wanted.contains(address) && !m_remLib->removeDedicatedInterfaceAddressForScan(type, address))
            qWarning("AController::updateRemLibDedicatedOstraAddr: failed to remove dedicated Ostra address '%s' in the RemLib!",
                     qPrintable(address));
    }
}

} // namespace P7742::Controller
