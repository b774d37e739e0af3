// Private network namespace for tests: unshare, loopback up, iproute2 calls.
#include "TestNetNamespace.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestNetNamespace {

namespace {
bool s_private = false;

bool loopbackUp(QString *reason)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *reason = QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ifreq req {};
    std::strncpy(req.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &req) == 0;
    if (ok) {
        req.ifr_flags |= IFF_UP | IFF_RUNNING;
        ok = ::ioctl(fd, SIOCSIFFLAGS, &req) == 0;
    }
    if (!ok)
        *reason = QStringLiteral("loopback up: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return ok;
}
} // namespace

bool enter(QString *reason)
{
    QString dummy;
    if (!reason)
        reason = &dummy;
    if (s_private)
        return true;
    if (::unshare(CLONE_NEWNET) != 0) {
        *reason = QStringLiteral("no private network namespace: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!loopbackUp(reason))
        return false;
    s_private = true;
    return true;
}

bool isPrivate()
{
    return s_private;
}

bool ip(const QStringList &args, QString *error)
{
    if (!s_private) {
        if (error)
            *error = QStringLiteral("refused: not in a private network namespace");
        return false;
    }
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("ip"), args);
    const bool finished = proc.waitForStarted(5000) && proc.waitForFinished(10000);
    if (!finished)
        proc.kill();
    const bool ok = finished && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    if (!ok && error)
        *error = QStringLiteral("ip %1: %2").arg(args.join(QLatin1Char(' ')),
                                                QString::fromLocal8Bit(proc.readAll()));
    return ok;
}

} // namespace TestNetNamespace
