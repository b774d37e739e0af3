// The process table from /proc.
#include "CProcessUtilities.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace quorvel::CoreLib::ProcessUtils {

namespace {

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};

struct FreeDeleter
{
    void operator()(LinuxProcRecord *p) const { std::free(p); }
};

// Reads a small /proc file into buffer (zero-terminated); false when it cannot be read.
bool readProcFile(int dirFd, const char *path, char *buffer, size_t size)
{
    const int fd = ::openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ssize_t n;
    do {
        n = ::read(fd, buffer, size - 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0)
        return false;
    buffer[n] = '\0';
    return true;
}

// Fills one record from /proc/<pid>; false when the process is gone.
bool readRecord(int procFd, const char *pidText, pid_t pid, LinuxProcRecord &record)
{
    char path[64];
    char text[512];
    std::snprintf(path, sizeof path, "%s/comm", pidText);
    if (!readProcFile(procFd, path, text, sizeof text))
        return false;
    record = LinuxProcRecord {};
    record.pid = pid;
    const size_t length = std::strcspn(text, "\n");
    std::memcpy(record.comm, text, std::min(length, sizeof record.comm - 1));

    // The state follows the last ')' of stat: the name itself may hold blanks and ')'.
    std::snprintf(path, sizeof path, "%s/stat", pidText);
    if (!readProcFile(procFd, path, text, sizeof text))
        return false;
    const char *close = std::strrchr(text, ')');
    if (!close || close[1] != ' ' || close[2] == '\0')
        return false;
    record.state = close[2];
    return true;
}

bool parsePid(const char *name, pid_t &pid)
{
    if (*name < '1' || *name > '9')
        return false;
    char *end = nullptr;
    const long value = std::strtol(name, &end, 10);
    if (*end != '\0' || value <= 0)
        return false;
    pid = pid_t(value);
    return true;
}

} // namespace

int CProcessUtilities::getMacBSDProcessList(LinuxProcRecord **list, size_t *count)
{
    Q_ASSERT(list != nullptr);
    Q_ASSERT(*list == nullptr);
    Q_ASSERT(count != nullptr);
    *count = 0;

    std::unique_ptr<DIR, DirCloser> dir(::opendir("/proc"));
    if (!dir)
        return errno ? errno : EIO;
    const int procFd = ::dirfd(dir.get());

    std::unique_ptr<LinuxProcRecord, FreeDeleter> block;
    size_t capacity = 0;
    size_t used = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return errno;
            break;
        }
        pid_t pid = 0;
        if (!parsePid(entry->d_name, pid))
            continue;
        if (used == capacity) {
            const size_t grown = capacity ? capacity * 2 : 256;
            auto *bigger = static_cast<LinuxProcRecord *>(
                std::realloc(block.get(), grown * sizeof(LinuxProcRecord)));
            if (!bigger)
                return ENOMEM;
            (void)block.release();
            block.reset(bigger);
            capacity = grown;
        }
        if (readRecord(procFd, entry->d_name, pid, block.get()[used]))
            ++used;
    }
    if (used == 0) {
        // Even an empty table is handed out as a block the caller can free.
        block.reset(static_cast<LinuxProcRecord *>(std::malloc(sizeof(LinuxProcRecord))));
        if (!block)
            return ENOMEM;
    }
    *list = block.release();
    *count = used;
    return 0;
}

namespace {

// Calls visit for every record of the table; false when it cannot be read.
template<typename Visit> bool forEachProcess(Visit visit)
{
    LinuxProcRecord *list = nullptr;
    size_t count = 0;
    if (CProcessUtilities::getMacBSDProcessList(&list, &count) != 0)
        return false;
    const std::unique_ptr<LinuxProcRecord, FreeDeleter> owner(list);
    for (size_t i = 0; i < count; ++i) {
        if (!visit(list[i]))
            break;
    }
    return true;
}

} // namespace

bool CProcessUtilities::getProcessList(QList<QPair<unsigned long, QString>> &list)
{
    list.clear();
    return forEachProcess([&list](const LinuxProcRecord &record) {
        list.append(
            qMakePair(static_cast<unsigned long>(record.pid), QString::fromUtf8(record.comm)));
        return true;
    });
}

bool CProcessUtilities::isProcessExisting(const QString &name, bool skipZombies)
{
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    const bool read = forEachProcess([&](const LinuxProcRecord &record) {
        if (skipZombies && record.state == 'Z')
            return true;
        found = wanted == record.comm;
        return !found;
    });
    return read && found;
}

} // namespace quorvel::CoreLib::ProcessUtils
