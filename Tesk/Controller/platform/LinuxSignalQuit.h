#pragma once

// LinuxSignalQuit: turns SIGTERM and SIGINT into an orderly quit of the event loop. The
// handler only writes the signal number into a pipe; a QSocketNotifier on the pipe's other
// end queues QCoreApplication::quit() on the main thread. One instance per process.

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace P7742::Controller {

class LinuxSignalQuit : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; isActive() tells whether that worked.
    explicit LinuxSignalQuit(QObject *parent = nullptr);
    // Restores the default handlers and closes the pipe.
    ~LinuxSignalQuit() override;

    bool isActive() const { return m_notifier != nullptr; }

signals:
    // The signal number that asked for the quit, before quit() is queued.
    void quitRequested(int signalNumber);

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace P7742::Controller
