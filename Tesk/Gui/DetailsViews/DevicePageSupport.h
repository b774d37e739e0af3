#pragma once
// Whether the remote library reports the property for the device on channel 0: the test the
// device pages build their optional parts by.

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"

#include <QString>

namespace P7742::GUI::DetailsViews::devicePageSupport {

inline bool supportsProperty(quint16 deviceId, const QString &name)
{
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    return controller && controller->remLib() && controller->remLib()->isDevicePropertySupportedOnChannel(deviceId, 0, name);
}

} // namespace P7742::GUI::DetailsViews::devicePageSupport
