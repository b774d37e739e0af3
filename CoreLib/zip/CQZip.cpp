// Extraction of zip archives through minizip, confined to a base folder.
#include "CQZip.h"

#include "zip/CZipEntryReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unzip.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <utime.h>

namespace quorvel {
namespace CoreLib {
namespace Zip {

namespace {

constexpr int nameBufferSize = 256;
constexpr int copyBufferSize = 8192;

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// The output path of an entry below baseDir, or an empty string when the entry is
// absolute, names a drive or leaves baseDir.
QString confinedPath(const QString &baseDir, const QString &relative)
{
    const bool drive = relative.size() >= 2 && relative.at(1) == QLatin1Char(':')
                       && relative.at(0).unicode() < 0x80 && relative.at(0).isLetter();
    if (relative.startsWith(QLatin1Char('/')) || drive) {
        return QString();
    }
    const QString base = QDir::cleanPath(baseDir);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const QString path = QDir::cleanPath(prefix + relative);
    if (!path.startsWith(prefix) || path.size() == prefix.size()) {
        return QString();
    }
    return path;
}

// minizip cannot open an archive without entries; such a file holds only the end record.
bool isEmptyArchive(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22 || file.size() > 22 + 0xFFFF) {
        return false;
    }
    const QByteArray end = file.read(22);
    const auto word = [&end](int at) {
        return unsigned(quint8(end.at(at))) | (unsigned(quint8(end.at(at + 1))) << 8);
    };
    return end.startsWith(QByteArray("PK\x05\x06", 4)) && word(8) == 0 && word(10) == 0
           && file.size() == 22 + qint64(word(20));
}

void setFileTime(const QString &path, const tm_unz &date)
{
    struct tm t = {};
    t.tm_sec = int(date.tm_sec);
    t.tm_min = int(date.tm_min);
    t.tm_hour = int(date.tm_hour);
    t.tm_mday = int(date.tm_mday);
    t.tm_mon = int(date.tm_mon);
    t.tm_year = date.tm_year > 1900 ? int(date.tm_year) - 1900 : int(date.tm_year);
    t.tm_isdst = -1;
    struct utimbuf times;
    times.actime = times.modtime = std::mktime(&t);
    ::utime(QFile::encodeName(path).constData(), &times);
}

} // namespace

CQZip::CQZip(QObject *parent, const QString &zipFileName, const QString &destinationDir,
             const QString &password)
    : QObject(parent)
    , m_zipFileName(zipFileName)
    , m_destinationDir(destinationDir)
    , m_unzipOptions(destinationDir.isEmpty() ? Overwrite : (Overwrite | IntoDestination))
{
    if (!password.isEmpty()) {
        m_password = password;
    }
    if (!m_zipFileName.isEmpty()) {
        m_zipHandle = unzOpen64(m_zipFileName.toUtf8().constData());
        if (!m_zipHandle) {
            m_zipHandle = unzOpen64((m_zipFileName + QLatin1String(".zip")).toUtf8().constData());
        }
        m_emptyArchive = !m_zipHandle
                         && (isEmptyArchive(m_zipFileName)
                             || isEmptyArchive(m_zipFileName + QLatin1String(".zip")));
    }
}

CQZip::~CQZip()
{
    if (m_zipHandle) {
        unzClose(m_zipHandle);
    }
}

void CQZip::setPassWord(const QString &password)
{
    m_password = password;
}

void CQZip::setDestinationDir(const QString &destinationDir)
{
    m_destinationDir = destinationDir;
    if (!destinationDir.isEmpty()) {
        m_unzipOptions |= IntoDestination;
    }
}

void CQZip::setUnzipOptions(int options)
{
    m_unzipOptions = options;
}

QString CQZip::baseFolder(bool *ok) const
{
    *ok = true;
    if (!(m_unzipOptions & IntoDestination) || m_destinationDir.isEmpty()) {
        return QDir::currentPath();
    }
    const bool created = QDir().mkpath(m_destinationDir);
    const QFileInfo info(m_destinationDir);
    if (!created || !info.isDir() || !info.isExecutable()) {
        qWarning("Zip: cannot use %s as destination", qPrintable(m_destinationDir));
        *ok = false;
    }
    return info.absoluteFilePath();
}

int CQZip::unzip(const QString &entryName)
{
    m_fileToExtract = entryName;
    bool ok = false;
    const QString baseDir = baseFolder(&ok);
    if (!ok) {
        return -1;
    }
    if (!entryName.isEmpty()) {
        return do_extract_onefile(baseDir, entryName);
    }
    return do_extract(baseDir);
}

int CQZip::do_extract_onefile(const QString &baseDir, const QString &entryName)
{
    const int located = unzLocateFile(m_zipHandle, entryName.toLatin1().constData(), 2);
    if (located != UNZ_OK) {
        return ResultEntryNotFound;
    }
    const int result = do_extract_currentfile(baseDir);
    unzGoToFirstFile(m_zipHandle);
    if (result == ResultOutsideDestination) {
        return result;
    }
    return result == UNZ_OK ? 0 : 1;
}

int CQZip::do_extract(const QString &baseDir)
{
    emit unzipProgressRange(0, get_zipFileUncompressedSize());
    m_bytesWritten = 0;
    if (m_emptyArchive) {
        emit unzipProgress(0);
        return UNZ_OK;
    }
    int result = unzGoToFirstFile(m_zipHandle);
    while (result == UNZ_OK) {
        result = do_extract_currentfile(baseDir);
        if (result != UNZ_OK) {
            break;
        }
        result = unzGoToNextFile(m_zipHandle);
    }
    if (result == UNZ_END_OF_LIST_OF_FILE) {
        result = UNZ_OK;
    }
    unzGoToFirstFile(m_zipHandle);
    emit unzipProgress(0);
    return result;
}

bool CQZip::makedir(const QString &path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

int CQZip::do_extract_currentfile(const QString &baseDir)
{
    char nameBuffer[nameBufferSize];
    unz_file_info64 info;
    int err = unzGetCurrentFileInfo64(m_zipHandle, &info, nameBuffer, sizeof nameBuffer, nullptr,
                                      0, nullptr, 0);
    if (err != UNZ_OK) {
        return err;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[copyBufferSize]);
    if (!buffer) {
        return -104; // no memory for the copy buffer
    }

    const QString entryName = QString::fromLatin1(nameBuffer).replace(QLatin1Char('\\'),
                                                                      QLatin1Char('/'));
    const QString shortName = entryName.mid(entryName.lastIndexOf(QLatin1Char('/')) + 1);
    const bool flat = m_unzipOptions & NoFolderPaths;

    if (shortName.isEmpty()) {
        if (flat) {
            return UNZ_OK;
        }
        const QString folder = confinedPath(baseDir, entryName);
        if (folder.isEmpty()) {
            qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
            return ResultOutsideDestination;
        }
        makedir(folder);
        return UNZ_OK;
    }

    if (flat && (shortName == QLatin1String(".") || shortName == QLatin1String(".."))) {
        qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
        return ResultOutsideDestination;
    }
    const QString outPath = confinedPath(baseDir, flat ? shortName : entryName);
    if (outPath.isEmpty()) {
        qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
        return ResultOutsideDestination;
    }

    CZipEntryReader entry(m_zipHandle, info);
    err = entry.open(m_password.toLocal8Bit());
    if (err != UNZ_OK) {
        return err;
    }

    if (!(m_unzipOptions & Overwrite) && QFileInfo::exists(outPath)) {
        return entry.close();
    }

    const QByteArray nativePath = QFile::encodeName(outPath);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(nativePath.constData(), "wb"));
    if (!out && !flat && entryName.contains(QLatin1Char('/'))) {
        makedir(QFileInfo(outPath).path());
        out.reset(std::fopen(nativePath.constData(), "wb"));
    }
    if (!out) {
        qWarning("Zip: cannot create %s", nativePath.constData());
        entry.close();
        return -1;
    }

    for (;;) {
        const int read = entry.read(buffer.get(), copyBufferSize);
        if (read < 0) {
            err = read;
            break;
        }
        if (read == 0) {
            break;
        }
        if (std::fwrite(buffer.get(), 1, size_t(read), out.get()) != size_t(read)) {
            err = -1;
            break;
        }
        m_bytesWritten += quint32(read);
        emit unzipProgress(int(m_bytesWritten));
    }
    emit unzipProgress(int(m_bytesWritten));
    if (std::fclose(out.release()) != 0 && err == UNZ_OK) {
        err = -1;
    }
    setFileTime(outPath, info.tmu_date);

    const int closed = entry.close();
    return err != UNZ_OK ? err : closed;
}

int CQZip::get_zipFileUncompressedSize()
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(m_zipHandle, &global) != UNZ_OK || global.number_entry == 0) {
        return -1;
    }
    quint32 sum = 0;
    int err = unzGoToFirstFile(m_zipHandle);
    while (err == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zipHandle, &info, nullptr, 0, nullptr, 0, nullptr, 0)
            != UNZ_OK) {
            unzGoToFirstFile(m_zipHandle);
            return -1;
        }
        sum += quint32(info.uncompressed_size);
        err = unzGoToNextFile(m_zipHandle);
    }
    unzGoToFirstFile(m_zipHandle);
    if (err != UNZ_END_OF_LIST_OF_FILE) {
        return -1;
    }
    m_uncompressedSize = sum;
    return int(sum);
}

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
