// Reading the viewer's commands from standard input.
#include "CStdinCommands.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace {
constexpr int kMaxLine = 64 * 1024; // a longer line is dropped
}

CStdinCommands::CStdinCommands(QObject *parent)
    : QObject(parent)
    , m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &CStdinCommands::onReadable);
}

void CStdinCommands::onReadable()
{
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(got));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        takeLine(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
    if (m_pending.size() > kMaxLine)
        m_pending.clear();
}

void CStdinCommands::takeLine(const QByteArray &line)
{
    static const QByteArray command("setSource ");
    if (!line.startsWith(command))
        return;
    const QUrl url(QString::fromUtf8(line.mid(command.size()).trimmed()));
    if (url.isValid())
        emit sourceRequested(url);
}
