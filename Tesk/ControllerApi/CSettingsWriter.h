#pragma once

// CSettingsWriter: changes of the settings file written to disk on a thread of its own. The
// writer works on a copy of the file: it copies the file, makes the changes on the copy,
// syncs the copy and puts it in the file's place (a rename), so that no settings object on
// the file is held during the sync: reads and writes of the settings on other threads go on
// meanwhile. The changes are in the file, for every settings object of the process, once
// the copy has taken its place; until then find() answers for them. Changes handed over while
// the writer is busy are written together next, in the order handed over; a file changed by
// someone else meanwhile is copied again. The writer's destruction waits until every change
// handed over is on disk, for a bounded time.

#include "CSettingsChanges.h"
#include "ISettingsFileSync.h"

#include <memory>

namespace P7742::Controller {

class CSettingsWriter
{
public:
    // How long the destruction waits for a disk that does not answer.
    static constexpr int kEndWaitMs = 10000;

    // sync: the step that syncs the written copy (nullptr: QSettings' own sync).
    explicit CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync = nullptr, int endWaitMs = kEndWaitMs);
    // Waits up to endWaitMs for the changes handed over; when the disk has not answered by
    // then, says so in the log and leaves the writer's thread to end with the process.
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
    int m_endWaitMs;
};

} // namespace P7742::Controller
