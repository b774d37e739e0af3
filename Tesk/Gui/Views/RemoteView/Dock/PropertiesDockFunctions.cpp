// The properties dock's helpers: drop-down ordering, property record counts, the active view.
#include "PropertiesDockFunctions.h"

#include "CDeviceProperty.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CKey.h"

#include <algorithm>
#include <cmath>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;

bool lessThanQVariantPair(const PropertiesChoice &a, const PropertiesChoice &b)
{
    const bool aText = a.second.type() == QVariant::String;
    const bool bText = b.second.type() == QVariant::String;
    if (!aText)
        return false;
    if (!bText)
        return true;
    return a.second.toString() < b.second.toString();
}

void sortChoices(PropertiesChoiceList &list)
{
    std::stable_sort(list.begin(), list.end(), lessThanQVariantPair);
}

int propertyRecordCount(const CKey &key)
{
    if (!key.isValid() || (key.type() != KeyType::DeviceProperty && key.type() != KeyType::GroupProperty))
        return 0;
    Controller::AController *controller = CApplication::controller();
    if (!controller)
        return 0;
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setDeviceChannel(-1);
    property.setPropertyName(key.propertyName(), QString());
    if (key.type() == KeyType::DeviceProperty) {
        property.setDeviceId(key.deviceId());
    } else {
        Controller::CGroupManager *groups = controller->groupManager();
        const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(key.groupId(), true) : QList<CKey>();
        if (channels.isEmpty())
            return 0;
        for (const CKey &channel : channels) {
            property.setDeviceId(channel.deviceId());
            if (!controller->devicePropertyInfo(property))
                return 0;
        }
        property.setDeviceId(channels.first().deviceId());
    }
    return controller->devicePropertyInfo(property) ? property.record() : 0;
}

CRemoteView *currentView()
{
    CMainWindow *window = GetMainWindow();
    CCentralWidget *central = window ? window->getCentralWidget() : nullptr;
    return central ? qobject_cast<CRemoteView *>(central->activeView()) : nullptr;
}

double geometryValue(const QVariant &value)
{
    return std::round(value.toDouble());
}

} // namespace P7742::GUI::Views::RemoteView::Dock
