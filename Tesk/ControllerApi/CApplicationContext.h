#pragma once

// CApplicationContext: what the layers below the controller reach of the running
// application, without depending on the application object.

#include <QString>

namespace P7742::Controller {

class AControllerAccess;

class CApplicationContext
{
public:
    // The installed controller; null until the application installs one. Not owned:
    // whoever installs it keeps it alive and removes it (null) before it goes.
    static AControllerAccess *controller();
    static void setController(AControllerAccess *controller);

    // Per-user data folder (writable data location, maker folder, application name), with
    // native separators. Temporary projects live in its subfolder "/autoSaveProjects".
    static QString dataLocationPath();
};

} // namespace P7742::Controller
