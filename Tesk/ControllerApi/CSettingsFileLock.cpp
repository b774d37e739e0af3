#include "CSettingsFileLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace P7742::Controller {

namespace {

// What a QLockFile writes into its file (process id, program, host, machine and boot ids), so
// that its stale check of this lock finds the process that holds it alive.
QByteArray lockContents()
{
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

CSettingsFileLock::CSettingsFileLock(const QString &fileName)
    : m_path(fileName + QLatin1String(".lock"))
{
}

CSettingsFileLock::~CSettingsFileLock()
{
    unlock();
}

bool CSettingsFileLock::lock()
{
    if (m_fd >= 0 || m_waited)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        const QByteArray contents = lockContents();
        if (::write(m_fd, contents.constData(), size_t(contents.size())) == ssize_t(contents.size())) {
            // As QLockFile holds its file: nobody takes it for stale and deletes it meanwhile.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            return true;
        }
        ::unlink(path.constData());
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    if (errno != EEXIST)
        return false;
    m_waited = std::make_unique<QLockFile>(m_path);
    if (m_waited->lock())
        return true;
    m_waited.reset();
    return false;
}

void CSettingsFileLock::unlock()
{
    if (m_fd >= 0) {
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_waited) {
        m_waited->unlock();
        m_waited.reset();
    }
}

} // namespace P7742::Controller
