#pragma once

// CSettingsWriter: settings changed on the calling thread, written to disk on a thread of
// its own. The changes are in the settings at once: every settings object of the process on
// the same file sees them (the file's changes are shared in the process). Only the write
// to disk, with its sync, waits for the writer's thread. Each write stores all the file's
// changes made until then, so a later write is never overtaken by an earlier one; the
// writer's destruction waits until every write handed over is on disk.

#include <QThread>

#include <memory>

class QSettings;

namespace P7742::Controller {

class CSettingsWriter
{
public:
    CSettingsWriter();
    ~CSettingsWriter();
    CSettingsWriter(const CSettingsWriter &) = delete;
    CSettingsWriter &operator=(const CSettingsWriter &) = delete;

    // Takes changed settings of the calling thread, which must own them and give them no
    // parent: they are written and destroyed on the writer's thread.
    void write(std::unique_ptr<QSettings> settings);
    // Returns once every write handed over is on disk.
    void waitForWrites();

private:
    QThread m_thread;
    // Lives on the writer's thread: the writes are run in its name.
    std::unique_ptr<QObject> m_context;
};

} // namespace P7742::Controller
