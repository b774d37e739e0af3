#pragma once

// ISettingsFileSync: the step of a settings writer that writes the copy of the settings file
// with its changes (QSettings' sync of the copy), before the copy is synced to disk and takes
// the file's place. It runs on the writer's thread; nothing the other threads' settings
// objects need is held meanwhile.

class QSettings;

namespace P7742::Controller {

class ISettingsFileSync
{
public:
    virtual ~ISettingsFileSync() = default;
    // Writes the settings' changes to their own file and syncs it; false when that failed.
    virtual bool sync(QSettings &copy) = 0;
};

} // namespace P7742::Controller
