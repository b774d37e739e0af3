// The amplifier property filters: the driver's, filled at start, and the user's, in memory.
#include "Controller/AController.h"

#include "CAppSettings.h"
#include "CRemoteDriver.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/CRemLib.h"


namespace P7742::Controller {

void AController::initFilterList()
{
    const auto *driver = m_remLib ? m_remLib->remoteDriver() : nullptr;
    if (driver == nullptr)
        return;
    // Filters above the user's level stay hidden.
    CAppSettings settings;
    const int level = settings.value(QStringLiteral("UserPreferences/AccessLevel"), 1).toInt();
    const_cast<quorvel::RemLib::RemoteDriver::CRemoteDriver *>(driver)->setDeviceAccessLevel(quint8(level));
    for (const QString &name : driver->enumDevicePropertyFilter()) {
        const QStringList *names = driver->devicePropertyFilter(name);
        if (names == nullptr)
            continue; // above the level, or unreadable
        auto it = m_propertyFilters.find(name);
        if (it != m_propertyFilters.end()) {
            it->second->addProperties(*names);
            continue;
        }
        m_propertyFilters.emplace(name, std::make_unique<CPropertyFilter>(name, names, APFT_Database));
    }
}

QStringList AController::ampPropertyFilterList(int type) const
{
    QStringList names;
    for (const auto &entry : m_propertyFilters) {
        if (entry.second->type() == type)
            names.append(entry.first);
    }
    return names;
}

bool AController::addAmpPropertyFilter(const QString &name, const QStringList &properties)
{
    if (m_propertyFilters.count(name))
        return false;
    m_propertyFilters.emplace(name, std::make_unique<CPropertyFilter>(name, &properties, APFT_UserDefined));
    return true;
}

int AController::removeAmpPropertyFilter(const QString &filterName, const QString &propertyName)
{
    auto it = m_propertyFilters.find(filterName);
    if (it == m_propertyFilters.end())
        return 0;
    if (propertyName.isNull()) {
        m_propertyFilters.erase(it);
        return 2;
    }
    it->second->removeProperty(propertyName);
    return 1;
}

CPropertyFilter *AController::propertiesFilter(const QString &name) const
{
    auto it = m_propertyFilters.find(name);
    return it == m_propertyFilters.end() ? nullptr : it->second.get();
}

} // namespace P7742::Controller
