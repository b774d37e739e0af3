#pragma once

#include <QString>

namespace P7742 {

namespace Controller {
class AController;
}

// The application object. Only the paths are here yet; the start-up code adds the rest.
// The layers below the controller reach the same controller and data folder through
// Controller::CApplicationContext, which this class fills.
class CApplication
{
public:
    // Per-user data folder (writable data location, maker folder, application name), with
    // native separators. Temporary projects live in its subfolder "/autoSaveProjects".
    static QString dataLocationPath();

    // The controller; null until one is installed. Not owned: whoever installs it keeps it
    // alive and removes it (null) before it goes.
    static Controller::AController *controller();
    static void setController(Controller::AController *controller);
};

} // namespace P7742
