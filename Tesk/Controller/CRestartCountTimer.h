#pragma once

// CRestartCountTimer: a timer that counts how often it was started.

#include <QTimer>

namespace P7742::Controller::ProjectFileWatcher {

class CRestartCountTimer : public QTimer
{
    Q_OBJECT

public:
    explicit CRestartCountTimer(QObject *parent = nullptr);

    int GetRestartCount() const { return m_restartCount; }

public slots:
    // Start or restart, and count it.
    void start();
    void start(int msec);

private:
    int m_restartCount = 0;
};

} // namespace P7742::Controller::ProjectFileWatcher
