#pragma once

// CSettingsWriter: changes of the settings file written to disk on a thread of its own. The
// writer works on a copy of the file: it copies the file, makes the changes on the copy,
// syncs the copy and puts it in the file's place (a rename), so that no settings object on
// the file is held during the sync: reads and writes of the settings on other threads go on
// meanwhile. The changes are in the file, for every settings object of the process, once
// the copy has taken its place. Changes handed over while the writer is busy are written
// together next, in the order handed over; a file changed by someone else meanwhile is
// copied again. The writer's destruction waits until every change handed over is on disk.

#include "Controller/ISettingsFileSync.h"

#include <QMutex>
#include <QSettings>
#include <QThread>

#include <memory>
#include <vector>

namespace P7742::Controller {

class CSettingsChanges;

class CSettingsWriter
{
public:
    // sync: the step that syncs the written copy (nullptr: QSettings' own sync).
    explicit CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync = nullptr);
    ~CSettingsWriter();
    CSettingsWriter(const CSettingsWriter &) = delete;
    CSettingsWriter &operator=(const CSettingsWriter &) = delete;

    // Hands over changes of the settings file that a default QSettings of the calling thread
    // opens (its name and format as they are now); returns at once.
    void write(CSettingsChanges changes);
    // Returns once every change handed over is on disk.
    void waitForWrites();

private:
    struct Pending
    {
        QString fileName;
        QSettings::Format format;
        std::vector<CSettingsChanges> changes;
    };
    // On the writer's thread: writes what was handed over until then.
    void writePending();
    bool writeFile(const QString &fileName, QSettings::Format format, const std::vector<CSettingsChanges> &changes);

    std::unique_ptr<ISettingsFileSync> m_sync;
    QMutex m_mutex; // guards m_pending; never held while a file is written
    std::vector<Pending> m_pending;
    quint64 m_copies = 0; // writer's thread only
    QThread m_thread;
    // Lives on the writer's thread: the writes are run in its name.
    std::unique_ptr<QObject> m_context;
};

} // namespace P7742::Controller
