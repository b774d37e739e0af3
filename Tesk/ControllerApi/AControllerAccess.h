#pragma once

#include <QString>

namespace P7742::Controller {

// What the data model reaches of the controller, through the application context
// (CApplicationContext::controller()). The controller core (AController) implements it.
class AControllerAccess
{
public:
    virtual ~AControllerAccess() = default;

    // Driver data of the property named by key (a device-property key text) on deviceId:
    // the object's driver flags, its address and its unit text. False, with the outputs
    // untouched, when the project or the device's driver has no such property.
    virtual bool devicePropertyEx(unsigned short deviceId, const QString &key, int &flags, int &address,
                                  QString &unit) const = 0;
};

} // namespace P7742::Controller
