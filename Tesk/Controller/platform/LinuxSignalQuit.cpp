// SIGTERM and SIGINT through a self-pipe into the event loop.
#include "LinuxSignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace P7742::Controller {

namespace {

// The pipe's ends; -1 while no instance is installed. Written by the handler only.
int s_pipe[2] = { -1, -1 };
constexpr int kSignals[] = { SIGTERM, SIGINT };

extern "C" void onSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (s_pipe[1] >= 0) {
        // A full pipe already holds a quit request.
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    }
    errno = saved;
}

} // namespace

LinuxSignalQuit::LinuxSignalQuit(QObject *parent)
    : QObject(parent)
{
    if (s_pipe[0] >= 0) {
        qWarning("LinuxSignalQuit: a second instance does nothing");
        return;
    }
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("LinuxSignalQuit: pipe2 failed (%d)", errno);
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) {
        if (::sigaction(number, &action, nullptr) != 0)
            qWarning("LinuxSignalQuit: sigaction(%d) failed (%d)", number, errno);
    }
    m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &LinuxSignalQuit::onReadable);
}

LinuxSignalQuit::~LinuxSignalQuit()
{
    if (!m_notifier)
        return;
    m_notifier.reset();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
    ::close(s_pipe[1]);
    ::close(s_pipe[0]);
    s_pipe[0] = s_pipe[1] = -1;
}

void LinuxSignalQuit::onReadable()
{
    unsigned char byte = 0;
    int last = 0;
    while (::read(s_pipe[0], &byte, 1) == 1)
        last = byte;
    if (last == 0)
        return;
    qInfo("Signal %d: quitting", last);
    emit quitRequested(last);
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace P7742::Controller
