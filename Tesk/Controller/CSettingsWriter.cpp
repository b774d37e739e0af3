#include "Controller/CSettingsWriter.h"

#include "Controller/CSettingsChanges.h"
#include "Controller/ISettingsFileSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtDebug>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace P7742::Controller {

namespace {

class QSettingsFileSync : public ISettingsFileSync
{
public:
    bool sync(QSettings &copy) override
    {
        copy.sync();
        return copy.status() == QSettings::NoError;
    }
};

// What tells a file written by someone else since: a write of QSettings puts a new file in
// place (another inode), a write in place changes the size or the time.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modifiedNs == o.modifiedNs;
    }
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

// The rename of the copy into the file's place is on disk once its folder is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Tries with a file that another process or thread keeps changing before the writer gives up.
constexpr int kCopyAttempts = 5;

} // namespace

CSettingsWriter::CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync)
    : m_sync(sync ? std::move(sync) : std::make_unique<QSettingsFileSync>())
    , m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("SettingsWriter"));
    m_context->moveToThread(&m_thread);
}

CSettingsWriter::~CSettingsWriter()
{
    waitForWrites();
    m_thread.quit();
    m_thread.wait();
}

void CSettingsWriter::write(CSettingsChanges changes)
{
    if (changes.isEmpty())
        return;
    QString fileName;
    QSettings::Format format;
    {
        // Reads the file's state only: nothing of this thread's settings waits for the disk.
        const QSettings probe;
        fileName = probe.fileName();
        format = probe.format();
    }
    {
        const QMutexLocker lock(&m_mutex);
        if (m_pending.empty() || m_pending.back().fileName != fileName || m_pending.back().format != format)
            m_pending.push_back({ fileName, format, {} });
        m_pending.back().changes.push_back(std::move(changes));
    }
    if (!m_thread.isRunning())
        m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_context.get(), [this] { writePending(); }, Qt::QueuedConnection);
}

void CSettingsWriter::waitForWrites()
{
    // The writes are run in the order handed over: an empty call after them returns once
    // they are done.
    if (m_thread.isRunning() && QThread::currentThread() != &m_thread)
        QMetaObject::invokeMethod(m_context.get(), [] {}, Qt::BlockingQueuedConnection);
}

void CSettingsWriter::writePending()
{
    std::vector<Pending> pending;
    {
        const QMutexLocker lock(&m_mutex);
        pending.swap(m_pending);
    }
    for (const Pending &file : pending) {
        if (!writeFile(file.fileName, file.format, file.changes))
            qWarning("Writing the settings file %s failed", qPrintable(file.fileName));
    }
}

bool CSettingsWriter::writeFile(const QString &fileName, QSettings::Format format,
                                const std::vector<CSettingsChanges> &changes)
{
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        const QString copy = QStringLiteral("%1/.%2.%3-%4")
                                 .arg(folder, info.fileName())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++m_copies);
        QFile::remove(copy);
        const FileStamp before = stampOf(fileName);
        if (before.exists && !QFile::copy(fileName, copy))
            return false;
        bool synced = false;
        {
            // A settings object on the copy alone: its sync holds nothing of the file's.
            QSettings settings(copy, format);
            for (const CSettingsChanges &change : changes)
                change.applyTo(settings);
            synced = m_sync->sync(settings);
        }
        if (!synced) {
            QFile::remove(copy);
            return false;
        }
        {
            // The lock a QSettings takes to write the file: its write waits for the rename
            // only, and a write of it since the copy is not lost.
            QLockFile lock(fileName + QLatin1String(".lock"));
            lock.lock();
            if (stampOf(fileName) == before) {
                const bool renamed = std::rename(QFile::encodeName(copy).constData(),
                                                 QFile::encodeName(fileName).constData())
                    == 0;
                lock.unlock();
                if (!renamed) {
                    QFile::remove(copy);
                    return false;
                }
                syncFolder(folder);
                return true;
            }
        }
        QFile::remove(copy);
    }
    return false;
}

} // namespace P7742::Controller
