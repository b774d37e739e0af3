#pragma once

// CSettingsFileLock: the lock that a QSettings takes to write its file (the file
// "<settings file>.lock" of a QLockFile, with the same contents), taken without syncing that
// file to disk: it lives only while a written copy takes the settings file's place, and a lock
// that a crash left behind is cleared by the next QLockFile that finds it stale. When the lock
// file is there already (another writer holds it, or one that ended left it), a QLockFile takes
// it the way QSettings does: it waits for the holder and clears a stale one.

#include <QString>

#include <memory>

class QLockFile;

namespace P7742::Controller {

class CSettingsFileLock
{
public:
    // The lock of the settings file fileName; not taken yet.
    explicit CSettingsFileLock(const QString &fileName);
    // Releases it when taken.
    ~CSettingsFileLock();
    CSettingsFileLock(const CSettingsFileLock &) = delete;
    CSettingsFileLock &operator=(const CSettingsFileLock &) = delete;

    // Takes it, waiting while another writer holds it; false when the lock file cannot be made.
    bool lock();
    void unlock();

private:
    QString m_path;
    // The lock file made here, open while held; -1 when none.
    int m_fd = -1;
    // The lock taken by QLockFile, when the lock file was there already.
    std::unique_ptr<QLockFile> m_waited;
};

} // namespace P7742::Controller
