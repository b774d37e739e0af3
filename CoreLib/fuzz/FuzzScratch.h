#pragma once

// A private scratch folder for the file-reading fuzz targets: each input is written to a
// file there, since the readers take a path.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

class FuzzScratch
{
public:
    static FuzzScratch &instance()
    {
        static FuzzScratch scratch;
        return scratch;
    }

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Writes the input to the file `name` in the scratch folder; its path.
    QString write(const QString &name, const uint8_t *data, size_t size) const
    {
        const QString file = path(name);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(reinterpret_cast<const char *>(data), qint64(size));
        return file;
    }

    // An empty folder `name` in the scratch folder, emptied first when it exists.
    QString freshFolder(const QString &name) const
    {
        const QString folder = path(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

private:
    QTemporaryDir m_dir;
};
