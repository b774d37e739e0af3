#pragma once

// CProjectFileWatcher: a file watcher for project files. A change is not reported at once: the
// file is looked at again every interval until its project information can be read, or ten
// times, and only then is its state updated, its watch re-armed or dropped, and FileChanged
// emitted. Further notifications during an investigation are absorbed.

#include "fileWatcher/CFileSystemWatcher.h"

#include <QHash>

#include <map>
#include <memory>

namespace P7742::Controller::ProjectFileWatcher {

class CRestartCountTimer;

class CProjectFileWatcher : public quorvel::CoreLib::CFileSystemWatcher
{
    Q_OBJECT

public:
    static constexpr int kDefaultInterval = 700;
    static constexpr int kMaxTries = 10;

    explicit CProjectFileWatcher(QObject *parent = nullptr);
    CProjectFileWatcher(const QString &path, QObject *parent = nullptr);
    CProjectFileWatcher(const QStringList &paths, QObject *parent = nullptr);
    // Pending investigations end with the watcher; their timers go with it.
    ~CProjectFileWatcher() override;

    // The interval of the investigations started from now on, for every watcher (tests).
    static void setInvestigationInterval(int milliseconds);
    static int investigationInterval();
    int pendingInvestigations() const { return int(m_pending.size()); }

signals:
    void resultsReady(int index);

public slots:
    void OnFileChanged(const QString &path) override;
    void OnInvestigationRetry();
    void OnResultsReady(int index);

private:
    struct Investigation
    {
        QString path;
        std::unique_ptr<CRestartCountTimer> timer;
    };
    // By investigation number; a timer's number is kept on the timer itself, so a restart
    // (which gives the timer a new Qt id) still finds its path.
    std::map<int, Investigation> m_pending;
    int m_nextIndex = 1;

    void connectResults();
};

} // namespace P7742::Controller::ProjectFileWatcher
