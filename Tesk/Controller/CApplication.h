#pragma once

#include <QString>

namespace P7742 {

// The application object. Only the paths are here yet; the start-up code adds the rest.
class CApplication
{
public:
    // Per-user data folder (writable data location, maker folder, application name), with
    // native separators. Temporary projects live in its subfolder "/autoSaveProjects".
    static QString dataLocationPath();
};

} // namespace P7742
