#pragma once
// Function-key texts of the application's items: a key parsed by the item's target and the
// key of another property of the same device channel or group.

#include "Controller/DevicePropertyNames.h"
#include "dataTypes/CKey.h"
#include "types/RemoteControlTypes.h"

#include <QString>
#include <QStringList>

namespace P7742::GUI::GraphicsItems {

// keyText parsed as a group-property key for a group target, as a device-property key for a
// channel target. An invalid key for other targets or text that does not parse.
quorvel::CoreLib::DataTypes::CKey targetPropertyKey(const QString &keyText,
                                                    quorvel::Gui::TargetType target);

// The text of the key of property on the same device, channel and record (or group and
// record) as keyText; empty when keyText does not parse for target.
QString siblingKeyText(const QString &keyText, quorvel::Gui::TargetType target,
                       const QString &property);

} // namespace P7742::GUI::GraphicsItems
