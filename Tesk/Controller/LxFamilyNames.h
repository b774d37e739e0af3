#pragma once

// The names and small helpers the four-channel family's rule files share.

#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/DevicePropertyNames.h"

#include <QString>
#include <QVariant>

namespace P7742::Controller::LxFamily {

// The fallback, override and input-enable names come from DevicePropertyNames.h.
inline const QString kDigitalMode = QStringLiteral("Input_Digital_Mode");
inline const QString kAutoStandbyEnable = QStringLiteral("_AutoStandbyEnable");
inline const QString kDigitalStandby = QStringLiteral("Input_Digital_AutoStandbyEnable");
inline const QString kAutoStandbyMode = QStringLiteral("Settings_AutoStandbyMode");

// Answers of the driver's value check that the rules give.
enum ValueCheck : int {
    VC_ClampedToMaximum = 1,
    VC_ClampedToMinimum = 2,
    VC_Invalid = 6,
};

// A stored value as a number; false for none or text.
inline bool toNumber(const QVariant &value, int &number)
{
    bool ok = false;
    number = value.toInt(&ok);
    return value.isValid() && ok;
}

// The controller of the device manager the device objects serve.
inline AController *controller()
{
    CDeviceManager *manager = CDeviceManager::getInstance();
    return manager ? manager->controller() : nullptr;
}

} // namespace P7742::Controller::LxFamily
