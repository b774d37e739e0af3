// The array verification's log handler, its installation and the path it writes to.
#include "Controller/ArrayVerificationLog.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace P7742::Controller {

namespace {

// One mutex guards the path, the installation state and every open-write-close of the file:
// Qt calls the handler from whichever thread logs, and lines must not interleave.
struct LogState
{
    QMutex mutex;
    QString path;
    bool installed = false;
    quint64 installation = 0; // the latest installation's number
    QtMessageHandler previous = nullptr;
};

// Under the lock: puts the previous handler back.
void removeInstalledLog(LogState &s)
{
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    s.previous = nullptr;
    s.installed = false;
    s.path.clear();
}

LogState &state()
{
    static LogState s;
    return s;
}

} // namespace

QString verificationLogLine(QtMsgType type, const QString &message)
{
    switch (type) {
    case QtFatalMsg:
        return QStringLiteral("FATAL: %1").arg(message);
    case QtCriticalMsg:
        return QStringLiteral("CRITICAL: %1").arg(message);
    case QtDebugMsg:
    case QtInfoMsg:
    case QtWarningMsg:
        break;
    }
    return message;
}

void myMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.path.isEmpty())
        return;
    QFile file(s.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << verificationLogLine(type, message) << '\n';
    out.flush();
    file.close();
}

quint64 installArrayVerificationLog(const QString &path)
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    s.path = path;
    const quint64 installation = ++s.installation;
    if (s.installed)
        return installation;
    s.installed = true;
    // Messages logged from here on wait for the lock, so none sees a half-set state.
    s.previous = qInstallMessageHandler(myMessageHandler);
    return installation;
}

void removeArrayVerificationLog()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    removeInstalledLog(s);
}

void removeArrayVerificationLog(quint64 installation)
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    if (installation == s.installation)
        removeInstalledLog(s);
}

QString arrayVerificationLogFileName()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.path;
}

} // namespace P7742::Controller
