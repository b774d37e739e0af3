#pragma once

// CSettingsWriter: changes of the settings file written to disk on a thread of its own. The
// writer works on a copy of the file: it makes the changes on a copy in memory (a folder of
// the user's on tmpfs, where QSettings' own syncs of its file and lock reach no disk), writes
// that beside the file, syncs it and puts it in the file's place (a rename, under the lock
// QSettings takes, which needs no sync), then syncs the folder: one sync of the file and one
// of its folder a write. No settings object on the file is held during the syncs: reads and
// writes of the settings on other threads go on meanwhile. Without such a folder the copy is
// made beside the file. The changes are in the file, for every settings object of the
// process, once the copy has taken its place; until then find() answers for them. Changes
// handed over while the writer is busy are written together next, in the order handed over;
// a file changed by someone else meanwhile is copied again. A write the disk refuses is said
// in the log, and its changes are lost. The writer's destruction waits until every change
// handed over is on disk, however long the disk takes.

#include "CSettingsChanges.h"
#include "ISettingsFileSync.h"

#include <memory>

namespace P7742::Controller {

class CSettingsWriter
{
public:
    // sync: the step that writes the copy with the changes (nullptr: QSettings' own sync).
    explicit CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync = nullptr);
    // Waits for every change handed over to be on disk (or refused by it).
    ~CSettingsWriter();
    CSettingsWriter(const CSettingsWriter &) = delete;
    CSettingsWriter &operator=(const CSettingsWriter &) = delete;

    // Hands over changes of the settings file that a default QSettings of the calling thread
    // opens (its name and format as they are now); returns at once.
    void write(CSettingsChanges changes);
    // Returns true once every change handed over is on disk (or its write failed, which the
    // log tells); false when that took longer than timeoutMs (-1: no bound).
    bool waitForWrites(int timeoutMs = -1);
    // What the changes handed over and not yet in the file named say of the key (its full
    // path): the last of them wins. Never waits for the disk.
    CSettingsChanges::Found find(const QString &fileName, const QString &key, QVariant *value) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace P7742::Controller
