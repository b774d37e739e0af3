// A stand-in for systemd-logind's idle inhibitor on a private bus, for the power tests.
// Owns org.freedesktop.login1 on the bus of DBUS_SYSTEM_BUS_ADDRESS and answers
// Manager.Inhibit with the write end of a pipe. Prints, one line each, tab-separated:
//   ready
//   inhibit <n> <what> <who> <why> <mode>
//   released <n>            (the caller closed its end)
// Ends by itself after the given seconds (default 60).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

void say(const QStringList &fields)
{
    std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

class LogindManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why,
                                    const QString &mode)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return QDBusUnixFileDescriptor();
        const QString id = QString::number(++m_count);
        say({ QStringLiteral("inhibit"), id, what, who, why, mode });
        auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [notifier, id, fd = fds[0]] {
            char byte;
            const ssize_t n = ::read(fd, &byte, 1);
            if (n > 0)
                return;
            say({ QStringLiteral("released"), id });
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(fd);
        });
        // The reply carries its own duplicate; the caller then holds the only write end.
        QDBusUnixFileDescriptor writeEnd(fds[1]);
        ::close(fds[1]);
        return writeEnd;
    }

private:
    int m_count = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "logind-standin: no bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    LogindManager manager;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "logind-standin: cannot own the name: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    say({ QStringLiteral("ready") });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}

#include "main.moc"
