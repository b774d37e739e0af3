#include "SilentNameServer.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const char *const ResolverFile = "/etc/resolv.conf";

// A host name in the label form of a DNS query ("a.b" -> "\1a\1b").
std::string QueryLabels(const std::string &hostName)
{
    std::string labels;
    std::size_t start = 0;
    while (start <= hostName.size()) {
        std::size_t end = hostName.find('.', start);
        if (end == std::string::npos) {
            end = hostName.size();
        }
        labels += static_cast<char>(end - start);
        labels += hostName.substr(start, end - start);
        start = end + 1;
    }
    return labels;
}
} // namespace

SilentNameServer::SilentNameServer()
{
    if (geteuid() != 0 || qEnvironmentVariableIsEmpty("TESK_TEST_NETNS") || !m_folder.isValid()) {
        return;
    }
    // A mount namespace of this thread's own: the other suites of the run keep their resolver.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return;
    }
    const QString configuration = m_folder.filePath(QStringLiteral("resolv.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("nameserver 127.0.0.1\noptions timeout:2 attempts:1\n") < 0) {
        return;
    }
    file.close();
    // Without a resolver file the C library asks 127.0.0.1 anyway.
    if (QFile::exists(QString::fromLatin1(ResolverFile))) {
        m_mounted = ::mount(QFile::encodeName(configuration).constData(), ResolverFile, nullptr,
                            MS_BIND, nullptr) == 0;
        if (!m_mounted) {
            return;
        }
    }
    m_active = m_socket.bindUdp("127.0.0.1", 53) == 53;
}

SilentNameServer::~SilentNameServer()
{
    if (m_mounted) {
        ::umount2(ResolverFile, MNT_DETACH);
    }
}

int SilentNameServer::queriesFor(const std::string &hostName)
{
    if (!m_active) {
        return 0;
    }
    const std::string labels = QueryLabels(hostName);
    for (QByteArray query = m_socket.receive(0); !query.isEmpty(); query = m_socket.receive(0)) {
        if (std::string(query.constData(), static_cast<std::size_t>(query.size())).find(labels) !=
            std::string::npos) {
            ++m_seen;
        }
    }
    return m_seen;
}
