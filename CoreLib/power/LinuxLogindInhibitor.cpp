// org.freedesktop.login1.Manager.Inhibit over QtDBus.
#include "LinuxLogindInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace quorvel::CoreLib::PowerMgmt {

namespace {
constexpr int kCallTimeoutMs = 5000;
}

int LinuxLogindInhibitor::takeIdle(const QString &who, const QString &why, QString *error)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        *error = QStringLiteral("no system bus: %1").arg(bus.lastError().message());
        return -1;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << who << why << QStringLiteral("block");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        return -1;
    }
    if (reply.arguments().size() != 1 ||
        reply.arguments().at(0).userType() != qMetaTypeId<QDBusUnixFileDescriptor>()) {
        *error = QStringLiteral("unexpected reply %1").arg(reply.signature());
        return -1;
    }
    const auto descriptor = reply.arguments().at(0).value<QDBusUnixFileDescriptor>();
    const int fd =
        descriptor.isValid() ? ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0)
        *error = QStringLiteral("no inhibitor descriptor in the reply");
    return fd;
}

bool LinuxLogindInhibitor::release(int fd)
{
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace quorvel::CoreLib::PowerMgmt
