#include "AmpAnnouncer.h"

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t spawn(const QStringList &arguments)
{
    std::vector<QByteArray> storage;
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
    pid = -1;
}

} // namespace

AmpAnnouncer::AmpAnnouncer(const QString &host, const QString &address,
                           const QString &serviceName, quint16 port,
                           const QStringList &txtRecords)
    : m_host(host + QStringLiteral(".local"))
    , m_address(address)
    , m_serviceName(serviceName)
    , m_port(port)
    , m_txtRecords(txtRecords)
{ }

AmpAnnouncer::~AmpAnnouncer()
{
    stop();
}

bool AmpAnnouncer::start()
{
    stop();
    m_addressPid = spawn({ QStringLiteral("avahi-publish"), QStringLiteral("-a"),
                           QStringLiteral("-R"), m_host, m_address });
    QStringList service { QStringLiteral("avahi-publish"), QStringLiteral("-s"),
                          QStringLiteral("-H"), m_host, m_serviceName,
                          QStringLiteral("_oca._tcp"), QString::number(m_port) };
    service << m_txtRecords;
    m_servicePid = spawn(service);
    return m_addressPid > 0 && m_servicePid > 0;
}

void AmpAnnouncer::stop()
{
    end(m_servicePid);
    end(m_addressPid);
}
