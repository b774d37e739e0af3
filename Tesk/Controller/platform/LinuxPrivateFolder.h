#pragma once

// LinuxPrivateFolder: folders of the application update that hold files it later runs.
// They must be real directories (no symlink) owned by the user without group or other
// access; the user's own folder with wider bits is set to 0700, anything else is refused.

#include <QString>

namespace P7742::Controller::WebUpdate {

class LinuxPrivateFolder
{
public:
    // The base folder: the generic cache folder + "/quorvel/" + the application name.
    static QString basePath();
    // Creates path (mode 0700, missing parents with default modes) when missing, then checks
    // it as above; false when it is not a private folder of the user.
    static bool ensure(const QString &path);
    // A new folder with a unique name (mkdtemp, mode 0700) in the private folder parent;
    // empty on failure.
    static QString makeUnique(const QString &parent, const QString &prefix);
};

} // namespace P7742::Controller::WebUpdate
