#pragma once

// S-record images for the tests, made by srec_cat from small binaries (independent of the
// library's own reader).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace SRecordImage {

using Range = QPair<quint32, QByteArray>;

// Runs srec_cat on one binary placed at an address; the S2 data lines (16 bytes each).
inline bool dataLines(const QString &path, quint32 address, const QByteArray &bytes,
                      QStringList &lines, QString *error)
{
    const QString part = path + QStringLiteral(".part.bin");
    const QString out = path + QStringLiteral(".part.s19");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    QProcess process;
    process.start(QStringLiteral("srec_cat"),
                  { part, QStringLiteral("-binary"), QStringLiteral("-offset"),
                    QStringLiteral("0x%1").arg(address, 0, 16), QStringLiteral("-o"), out,
                    QStringLiteral("-Motorola"), QStringLiteral("-address-length=3"),
                    QStringLiteral("-obs=16") });
    const bool ok = process.waitForFinished(10000) &&
        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    QFile result(out);
    if (ok && result.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : result.readAll().split('\n')) {
            if (line.startsWith("S2"))
                lines << QString::fromLatin1(line.trimmed());
        }
    }
    QFile::remove(part);
    QFile::remove(out);
    return ok;
}

// Writes the ranges, in the given order, as one S-record file of S2 records (16 data bytes
// per record) with an end record; false with srec_cat's output in error when it fails.
inline bool write(const QString &path, const QList<Range> &ranges, QString *error = nullptr)
{
    QStringList lines;
    for (const Range &range : ranges) {
        if (!dataLines(path, range.first, range.second, lines, error))
            return false;
    }
    lines << QStringLiteral("S804000000FB");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return true;
}

// count bytes counting up from seed.
inline QByteArray pattern(int count, quint8 seed = 1)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(quint8(seed + i * 7));
    return bytes;
}

} // namespace SRecordImage
